// The adapter configuration: which adapters (code generators, project
// types, property and dependency handlers, make-file generators, pseudo
// objects) the builder works with. A configuration category derives from
// KelAdapterConfig; the builder's own are KelAdvancedConfig and
// KelProjViewConfig (the tabs of the project window), and plug-ins may
// register more. KelAdapterTool, the Options tool, finds every
// registered category, gives each its stored settings (the registry
// table's "Plugins") or the installed product's defaults, and makes them
// current: once at start-up and after each confirmed Options dialog.
#pragma once

#include "glue/bldenums.hpp"
#include "project/projel.hpp"
#include "window/projview.hpp"

#include <listmgr.hpp>
#include <kelnum.hpp>
#include <tool.hpp>
#include <typedarray.hpp>

#include <string>
#include <vector>

class KelBuilderFramework;
class KelFramework;

class KelAdapterConfig : public KelAdapter {
public:
    KelAdapterConfig() = default;
    KelAdapterConfig(const KelAdapterConfig& other) : KelAdapter(other) { }
    ~KelAdapterConfig() override;
    KelAdapterConfig& operator=(const KelAdapterConfig& other);

    KEL_GET_SDO(KelAdapterConfig)
    KEL_SET_EQUALTO(KelAdapterConfig)

    using KelProjectElement::setProperties;

    // The category's settings, a new table the caller owns; the base has
    // none.
    KelTable& getProperties(bool forBuilder) override;
    // Replaces the settings from the table; the base keeps nothing.
    void setProperties(KelTable& table) override;

    // --- the category's own, in this order
    // The node's children in the Options tree; null when none.
    virtual KelObjectDataArray* getConfigChildren();
    virtual KelString getConfigName();
    // The node was selected; index is its place under its parent.
    virtual void activate(long index);
    // A new table of the named product's defaults, owned by the caller.
    virtual KelTable* getDefaultProperties(const KelString& product);
    virtual void prepareConfig();
    // Makes the settings the builder's current ones; true at start-up,
    // false after a confirmed dialog.
    virtual void setCurrentConfig(bool startup);
    // Whether the edited settings take effect only after a restart.
    virtual bool mustRestart();
};

class KelAdvancedConfig;

// One node under "Advanced" in the Options tree: one kind of adapter, its
// candidates and its active list.
class KelAdvItem : public KelListMgr {
public:
    KelAdvItem() = default;
    KelAdvItem(const KelAdvItem& other);
    ~KelAdvItem() override;
    KelAdvItem& operator=(const KelAdvItem& other);

    KEL_GET_SDO(KelAdvItem)
    KEL_SET_EQUALTO(KelAdvItem)

    virtual KelString getConfigName() { return fConfigName; }
    // Selects the item's kind in its owner, whatever the index.
    virtual void activate(long index);
    KelString getConfigHelp() { return fConfigHelp; }

    void setup(const KelString& name, const KelString& help, KelArray<KelAdapter>* allPlugins,
               KelArray<KelAdapter>* currentPlugins, KelAdvancedConfig* owner, int type);

    // --- the published fields, in this order
    KelString fConfigName;
    KelString fConfigHelp;
    // The kind's edited list and the owner's candidates, both the owner's.
    KelRef<KelObjectDataArray> fCurrentPlugins;
    KelRef<KelObjectDataArray> fAllPlugins;

private:
    KelAdvancedConfig* fOwner { nullptr };
    int fType { codeGen };
};

class KelAdvancedConfig : public KelAdapterConfig {
public:
    static constexpr int kPluginTypes = 7;

    KelAdvancedConfig();
    KelAdvancedConfig(const KelAdvancedConfig& other);
    ~KelAdvancedConfig() override;
    KelAdvancedConfig& operator=(const KelAdvancedConfig& other);

    KEL_GET_SDO(KelAdvancedConfig)
    KEL_SET_EQUALTO(KelAdvancedConfig)

    using KelAdapterConfig::setProperties;

    // Marks the edited lists clean too, so that a later change of the
    // project types is seen.
    void markClean(KelProbeObjectScope scope) override;
    // The seven kinds' tables of class names, "1" to "n".
    KelTable& getProperties(bool forBuilder) override;
    // Each kind's list made anew from its table; a name that makes no
    // adapter of the kind is left out.
    void setProperties(KelTable& table) override;
    KelObjectDataArray* getConfigChildren() override;
    KelString getConfigName() override { return KelString("Advanced"); }
    void activate(long index) override;
    KelTable* getDefaultProperties(const KelString& product) override;
    void prepareConfig() override;
    void setCurrentConfig(bool startup) override;
    // True exactly when the project types changed since markClean: the
    // project takes them only at start-up.
    bool mustRestart() override;
    KelString getConfigHelp() { return KelString("Choose specific plugins"); }

    // Fills the list from a table of class names under "1" to its length.
    void buildPluginList(KelArray<KelAdapter>& list, KelTable& table);
    // fPluginList becomes the registered subclasses of the base class that
    // are not in fCurrentList.
    void buildPluginList(const KelAtom& baseClass);
    // A new table of the list's class names, "1" to "n".
    KelTable* getPluginListProperties(KelArray<KelAdapter>& list);
    bool inCurrentList(const KelAtom& className);

    // Selects a kind; every store into fPluginType runs typeChanged.
    void setPluginType(int type);
    void typeChanged();
    void codeGenChanged();
    void vendorCodeGenChanged();
    void projectTypeChanged();
    void propertyTypeChanged();
    void dependencyTypeChanged();
    void makGenTypeChanged();
    void pseudoTypeChanged();

    // The edited list of a kind.
    KelArray<KelAdapter>& editedList(int type) { return fEdited[type]; }
    // The current list of a kind, which the rest of the builder uses.
    static KelArray<KelAdapter>& currentList(int type);
    // Empties the seven current lists, as the builder does when it exits.
    static void clearCurrentLists();

    // --- the published fields, in this order
    KelArray<KelAdapter> fPluginList;
    static KelArray<KelAdapter> fCodeGenList;
    static KelArray<KelAdapter> fVendorCodeGenList;
    static KelArray<KelAdapter> fProjectTypeList;
    static KelArray<KelAdapter> fPropertyList;
    static KelArray<KelAdapter> fDependencyList;
    static KelArray<KelAdapter> fMakGenList;
    KelListMgr fListMgr;
    KelEnumT<KelPluginType> fPluginType { codeGen };
    // The selected kind's edited list, one of this object's own.
    KelRef<KelObjectDataArray> fCurrentList;
    static KelArray<KelAdapter> fPseudoObjectList;

    // The selected kind's edited list as the adapters it holds; null before
    // a kind is selected.
    KelArray<KelAdapter>* currentEditedList() const;

private:
    void kindChanged(int type);
    static std::vector<std::string> classNames(KelArray<KelAdapter>& list);

    KelArray<KelAdapter> fEdited[kPluginTypes];
    KelArray<KelAdvItem> fChildren;
    std::vector<std::string> fCleanProjectTypes;
};

// Which project views are the tabs of the project window, in which order.
// The settings are the class names of the active views under "1" to "n".
class KelProjViewConfig : public KelAdapterConfig {
public:
    KelProjViewConfig();
    // The lists are the copy's own.
    KelProjViewConfig(const KelProjViewConfig& other);
    // Closes every open view it offered.
    ~KelProjViewConfig() override;
    KelProjViewConfig& operator=(const KelProjViewConfig& other);

    KEL_GET_SDO(KelProjViewConfig)
    KEL_SET_EQUALTO(KelProjViewConfig)

    using KelAdapterConfig::setProperties;

    KelTable& getProperties(bool forBuilder) override;
    // The active views made anew from the class names; a name that makes
    // no project view with a name to show is left out.
    void setProperties(KelTable& table) override;
    KelString getConfigName() override { return KelString("Project Views"); }
    KelTable* getDefaultProperties(const KelString& product) override;
    // The registered project views that are not active become candidates.
    void prepareConfig() override;
    // The active views become the project's tabs: opened when a project is
    // open, else only attached to the project.
    void setCurrentConfig(bool startup) override;
    KelString getConfigHelp() { return KelString("Select visible project view tabs"); }

    bool inUsedList(const KelAtom& className);

    // --- the published fields, in this order
    KelArray<KelProjectView> fAllViews;
    KelArray<KelProjectView> fUsedViews;
    KelListMgr fListMgr;

private:
    void manageLists();
    void closeOpenViews(KelArray<KelProjectView>& views);
};

// The Options tool: the root of the Options tree, the categories below it.
class KelAdapterTool : public KelTaskTool {
public:
    KelAdapterTool();
    KelAdapterTool(const KelAdapterTool& other);
    ~KelAdapterTool() override;
    KelAdapterTool& operator=(const KelAdapterTool& other);

    KEL_GET_SDO(KelAdapterTool)
    KEL_SET_EQUALTO(KelAdapterTool)

    // Runs the Options dialog: OK stores and applies the edited settings
    // (and quits when one needs a restart); Cancel keeps nothing.
    void activateAction() override;

    // --- the tool's own, in this order
    virtual KelObjectDataArray* getConfigChildren() { return &fConfigs; }
    virtual KelString getConfigName() { return KelString("Tarnwick Internet"); }
    virtual void setCurrentSelect(KelObject* currentObject, KelObject* parentObject, long arrayIndex);
    virtual void activate(long index);
    // At start-up, once the plug-ins are loaded: reads or defaults the
    // settings and makes them current. (With the frame's start-up code.)
    virtual void initOptions(KelBuilderFramework& frame);
    // The steps of initOptions, on the frame's registry table.
    void initOptionsWith(KelFramework& frame);

    KelString getConfigHelp() { return KelString("Choose default settings"); }
    // Applies the selected product's defaults to the categories, storing
    // nothing; with no product selected, does nothing.
    void setProductDefaults();

    // --- the steps
    // One instance of every registered category class.
    void setupConfig();
    // Gives each category its stored settings; without any, the product's
    // defaults, which are stored at once.
    void setupPlugins();
    void prepareConfigs();
    void setConfigs(bool startup);
    void saveConfigs();
    bool mustRestart();

    // --- the published fields, in this order
    KelArray<KelAdapterConfig> fConfigs;
    KelRef<KelObject> fCurrentConfig;
    KelRef<KelObject> fRoot;
    KelString fCurrentCategory { "Select Category" };
    KelString fCategoryDetail;
    KelPrimitiveArray<KelString> fProductNames;
    KelString fCurrentProduct;

private:
    void rootAtSelf();

    // The framework whose registry table and exit tool the tool uses.
    KelFramework* fFrame { nullptr };
};
