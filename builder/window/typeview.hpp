// The project window's class tabs. KelTypesView is the types tab: the
// project's classes alphabetically or as an inheritance hierarchy, the
// place where classes and enumerations are made from the factory (button,
// double click or drop), and, while it is in front, the source of the
// factory's lists. KelSystemTypesView is the read-only tab of the
// framework's own classes. KelTypeTreeAdp decides the children of their
// rows under the member filters and fills the "Primitives" page.
// KelTypesInfoAdp owns the project's classes: it reads them when a project
// opens, keeps the class register in step and, in a multi-user project,
// follows the class files that other users change.
#pragma once

#include "project/projectadp.hpp"
#include "window/projview.hpp"

class KelTypesInfoIterator;

class KelTypesView : public KelProjectView {
public:
    KelTypesView();
    // The tab part only: the lists start empty.
    KelTypesView(const KelTypesView& other);
    // Clears the connections' references to themselves, last first.
    ~KelTypesView() override;
    KelTypesView& operator=(const KelTypesView& other);

    KEL_GET_SDO(KelTypesView)
    KEL_SET_EQUALTO(KelTypesView)

    using KelProjectElement::getProperties;
    using KelProjectElement::propertyChanged;
    using KelProjectElement::setProperty;
    using KelProjectView::createProjectElement;

    // --- the element's operations: the tab's sheet edits the project
    KelTable& getProperties(bool forSheet) override;
    bool setProperty(const KelAtom& key, KelData& value) override;
    bool propertyChanged(KelTypedSeq& path, KelData& oldValue, const KelAtom& key, KelData& newValue) override;
    bool isDragSource(KelDragDropData& data) override;
    bool mightAcceptDrop(KelDragDropData& data) override;
    bool acceptDrop(KelDragDropData& data) override;
    void computeName() override;
    // A class or enumeration from a factory template; any other item is
    // refused with a hint.
    KelRef<KelProjectElement> createProjectElement(KelProjectElement* prototype, bool select) override;

    // --- the tab's
    KelObjectDataArray* getHierarchyView() override { return &fHierachyView; }
    KelObjectDataArray* getAlphabeticalView() override { return getTypesList(); }
    KelObjectDataArray* getCustomView() override { return &fCustomView; }
    void setCurrentSelect(KelObject* current, KelProjectElement* parent, long index) override;
    void setProject(KelProject* project) override;
    void openProject() override;
    void closeProject() override;
    void projectViewSelected() override;
    KelRef<KelProjectElement> createProjectElement(KelProjectElement* prototype, KelClassEl* parent,
                                                   bool select) override;
    void projectElementAdded(KelProjectElement* element) override;
    void removeProjectElement(KelProjectElement* element) override;
    KelProjViewTreeAdp* getTreeAdapter() override { return fTreeAdapter; }

    // --- the types tab's own, in this order
    virtual void factoryTypeChanged(int type);
    virtual void initExtensionTypes();

    void addNewClassToProject(KelClassEl* cls, bool select);
    void showSuperClassChanged();
    // Java dialogs are offered when the Java view class is registered.
    static void initJavaDialogSetting();
    // Whether the inheritance view is shown.
    bool inheritanceView();

    // --- published fields, in this order
    KelArray<KelProjectElement> fHierachyView;
    // Null: the alphabetical view is the project's type list itself.
    KelRef<KelArray<KelProjectElement>> fAlphabeticalView;
    KelArray<KelProjectElement> fCustomView;
    KelArray<KelProjectElement> fExtensionTypes;
    KelNum<int> fConnectionMode { 0 };

protected:
    // The list the tab shows: the project's classes.
    virtual KelArray<KelProjectElement>* getTypesList();

private:
    void showSuperClassProbe(KelProbeObject*);

    KelArray<KelProjectElement> fConnectionElements;
};

class KelSystemTypesView : public KelTypesView {
public:
    KelSystemTypesView();
    KelSystemTypesView(const KelSystemTypesView& other);
    ~KelSystemTypesView() override;
    KelSystemTypesView& operator=(const KelSystemTypesView& other);

    KEL_GET_SDO(KelSystemTypesView)
    KEL_SET_EQUALTO(KelSystemTypesView)

    using KelTypesView::createProjectElement;

    // The tab's own properties, not the project's.
    KelTable& getProperties(bool forSheet) override;
    bool setProperty(const KelAtom& key, KelData& value) override;
    // A drag only within the tab; nothing is dropped on it.
    bool isDragSource(KelDragDropData& data) override;
    bool mightAcceptDrop(KelDragDropData& data) override;
    bool acceptDrop(KelDragDropData& data) override;
    void computeName() override;
    void openProject() override;
    void closeProject() override;
    void projectViewSelected() override;
    void removeProjectElement(KelProjectElement* element) override;
    void factoryTypeChanged(int type) override;
    void initExtensionTypes() override;

    KelArray<KelProjectElement> fBusinessTypes;

protected:
    KelArray<KelProjectElement>* getTypesList() override { return &fTypesList; }

private:
    void releasePrimitives();

    KelArray<KelProjectElement> fPrimitiveList;
    KelArray<KelProjectElement> fTypesList;
};

class KelTypeTreeAdp : public KelProjViewTreeAdp {
public:
    KelTypeTreeAdp() = default;
    KelTypeTreeAdp(const KelTypeTreeAdp& other) : KelProjViewTreeAdp(other) { }
    ~KelTypeTreeAdp() override;
    KelTypeTreeAdp& operator=(const KelTypeTreeAdp& other);

    KEL_GET_SDO(KelTypeTreeAdp)
    KEL_SET_EQUALTO(KelTypeTreeAdp)

    using KelProjViewTreeAdp::expandChildren;

    void filterChanged() override;
    void initRoot(KelRef<KelProjViewEl>& root) override;
    void buildFactoryPrimitiveTypes(KelArray<KelProjectElement>& list) override;
    KelArray<KelProjectElement>* buildFactoryProjectTypes() override;
    void expandChildren(KelProjViewEl* row, KelControlConnection* element) override;
    void expandChildren(KelProjViewEl* row, KelMFCControlConnection* element) override;
    void expandChildren(KelProjViewEl* row, KelJavaControlConnection* element) override;
    void expandChildren(KelProjViewEl* row, KelObjectConnection* element) override;
    void expandChildren(KelProjViewEl* row, KelJavaDialogEl* element) override;
    void expandChildren(KelProjViewEl* row, KelMenuEl* element) override;
    void expandChildren(KelProjViewEl* row, KelDialogEl* element) override;
    void expandChildren(KelProjViewEl* row, KelTypesView* element) override;
    void expandChildren(KelProjViewEl* row, KelFieldEl* element) override;
    void expandChildren(KelProjViewEl* row, KelClassEl* element) override;
    // The tabs themselves, beside what the base dispatches.
    void expandChildren(const KelAtom& className, KelProjViewEl* row) override;
    void processNewProjViewEl(KelProjViewEl* row, KelProjectElement* element) override;
    void processRemovedProjViewEl(KelProjViewEl* row, KelProjectElement* element) override;

    // The builder's primitive factory list, which the types tabs share.
    static KelArray<KelProjectElement>& sysPrimTypes();
};

class KelTypesInfoAdp : public KelProjectInfoAdp {
public:
    KelTypesInfoAdp();
    KelTypesInfoAdp(const KelTypesInfoAdp& other);
    ~KelTypesInfoAdp() override;
    KelTypesInfoAdp& operator=(const KelTypesInfoAdp& other);

    KEL_GET_SDO(KelTypesInfoAdp)
    KEL_SET_EQUALTO(KelTypesInfoAdp)

    using KelProjectInfoAdp::isReadOnly;

    KelObjectDataArray* getView() override { return &fClasses; }
    void computeDependencies(bool propagate) override;
    void isReadOnly(bool readOnly) override;
    bool isReadOnly() override;
    // Reads the "Types List"; in a multi-user project each class from its
    // own file inside the project folder.
    void openProject(KelTable& projectTable) override;
    void closeProject() override;
    KelProjInfoIterator& getProjInfoIterator() override;
    bool monitorChanges() override;
    KelFilePath& getMonitoredDirectory(KelFilePath& path, unsigned long& filter, bool& subtree) override;
    // A class file changed outside the builder: its read-only state
    // follows, a rewrite asks whether to reload.
    void changeNotification(const KelFilePath& file, unsigned long change) override;
    void generate(KelString&) { }

    // The project's classes and enumerations.
    KelArray<KelProjectElement> fClasses;

protected:
    void classInserted(KelProbeObject*);
    void classRemoved(KelProbeObject*);

private:
    void installSuperSelectProbe();
    void superSelected(KelProbeObject*);
    void reselect();

    KelTypesInfoIterator* fIterator;
    long fInsertProbe { -1 };
    long fRemoveProbe { -1 };
};
