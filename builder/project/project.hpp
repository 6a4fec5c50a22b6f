// The open project, KelProject: one object for the builder's whole run,
// reused for every project. It owns the table read from the project file
// and the sub-tables taken out of it, the project-wide settings of the
// "Project" sub-table, its listeners and its adapter lists; it builds the
// table written back to the file (getProjectProperties), writes it
// (saveProject), empties itself (closeProject), serves the project's
// property sheet and checks a new project's name. KelProjectListener is
// told what happens to the project.
#pragma once

#include "project/projectadp.hpp"
#include "project/projel.hpp"
#include "project/selectmgr.hpp"

#include <datasource.hpp>
#include <dialog.hpp>
#include <helpview.hpp>

class KelClassEl;
class KelConnectionEl;
class KelDialog;
class KelMemberEl;
class KelProjViewEl;
class KelShell;
class KelStyleEl;
class KelViewConnection;

// Why a project table could not be opened; the text is for the user.
class KelProjectOpenException : public KelMessageException<KelProjectOpenException> { };

class KelProjectListener : public KelObject {
public:
    KelProjectListener() = default;
    KelProjectListener(const KelProjectListener& other) : KelObject(other) { }
    ~KelProjectListener() override;
    KelProjectListener& operator=(const KelProjectListener& other);

    KEL_GET_SDO(KelProjectListener)
    KEL_SET_EQUALTO(KelProjectListener)

    virtual void openProjectBegin(KelTable& projectTable);
    virtual void openProjectEnd();
    virtual void saveProjectBegin();
    virtual void saveProjectEnd();
    virtual void closeProjectBegin();
    virtual void closeProjectEnd();
    virtual void generateProjectBegin();
    virtual void generateProjectEnd();
    virtual void addClass(KelClassEl* cls);
    virtual void removeClass(KelClassEl* cls);
    virtual void renameClass(KelClassEl* cls, KelString& newName);
    virtual void reparentClass(KelClassEl* cls, KelClassEl* newParent);
    virtual void classSetPropertyBegin(KelClassEl* cls, const KelAtom& key, KelData& value);
    virtual void classSetPropertyEnd(KelClassEl* cls, const KelAtom& key, KelData& value);
    virtual void addMember(KelMemberEl* member);
    virtual void removeMember(KelMemberEl* member);
    virtual void renameMember(KelMemberEl* member, KelString& newName);
    virtual void memberSetPropertyBegin(KelMemberEl* member, const KelAtom& key, KelData& value);
    virtual void memberSetPropertyEnd(KelMemberEl* member, const KelAtom& key, KelData& value);
};

class KelProject : public KelProjectElement {
public:
    enum javaErrorMsgLevel : int {
        kelJavaErrorsOff = 0,
        kelJavaErrorsToConsole = 1,
        kelJavaErrorsShown = 2,
    };

    KelProject();
    // The element part and the custom colours; nothing attached.
    KelProject(const KelProject& other);
    ~KelProject() override;
    KelProject& operator=(const KelProject& other);

    KEL_GET_SDO(KelProject)
    KEL_SET_EQUALTO(KelProject)

    using KelProjectElement::addElement;
    using KelProjectElement::isReadOnly;
    using KelProjectElement::setProperty;

    // --- the element's operations
    KelTable& getProperties(bool forDisplay) override;
    KelString getValidDropName() override;
    bool setProperty(const KelAtom& key, KelData& value) override;
    bool propertyChanged(KelTypedSeq& path, KelData& oldValue, const KelAtom& key, KelData& newValue) override;
    // Writes the project file; the adapters that keep files of their own
    // write them first. A write that fails leaves the old file, is
    // reported, and leaves the project needing a save.
    void saveProject(KelFilePath path) override;
    void computeDependencies(bool flag) override;
    void isReadOnly(bool readOnly) override;
    // Deletes a class: unless quiet, after the user confirmed its dead
    // list; false, with nothing deleted, when refused.
    bool deleteElement(KelProjectElement* cls, bool quiet) override;
    virtual bool deleteClassElement(KelProjectElement* cls);
    virtual bool deleteStyleElement(KelProjectElement* style);

    // --- the project's own, in this order
    virtual void projectViewChanged(int tab);
    virtual void currentProjectViewChanged();

    // --- the factory lists: each makes its list the current factory when
    // its selection is turned on; the others lose their selected entry
    void primitiveSelected(KelNum<bool>& on);
    // Only a change in selection set 10, the project list's own.
    void projectSelected(KelNum<bool>& on);
    void runtimeSelected(KelNum<bool>& on);
    void extensionSelected(KelNum<bool>& on);
    void candidateSelected(KelNum<bool>& on);
    static bool projectModified() { return fProjectModified; }
    static void setProjectModified(bool modified) { fProjectModified = modified; }
    bool getIsLegacyDB() const { return static_cast<bool>(fIsLegacy); }
    // The database desk's source is valid when there is one and it is an
    // ODBC source.
    void dataSourceChanged();
    // The project window's tab of that name; null when none.
    KelProjectElement* getProjectView(const KelAtom& name);
    // The project's own tab of a project-view class, made by class name the
    // first time it is asked for and kept as long as the project: the tab
    // classes sit above the project. Null for a class that is no project
    // view or made nothing.
    KelProjectElement* ownView(const KelAtom& className);
    // The legacy type mapping and the form wizard are the database desk's.
    void resolveTypes();
    void invokeFormWizard();

    // The project window's five factory lists, which the project views
    // keep; null until they exist.
    struct FactoryLists {
        KelObjectDataArray* fProjElFactory { nullptr };
        KelObjectDataArray* fProjects { nullptr };
        KelObjectDataArray* fRuntimes { nullptr };
        KelObjectDataArray* fExtensions { nullptr };
        KelObjectDataArray* fCandidates { nullptr };
    };
    static FactoryLists fFactoryLists;
    // The list new project elements are made from: the one used last.
    static KelObjectDataArray* fCurrentFactory;
    virtual void closeProject();
    virtual void newProject();
    virtual void newTemplateProject();
    // The table for the file (forDisplay false, owned by the caller) or for
    // the property sheet.
    virtual KelTable& getProjectProperties(bool forDisplay, bool multiUser);

    // --- listeners, in list order
    void attach(KelProjectListener* listener);
    void remove(KelProjectListener* listener);
    void openProjectBegin(KelTable& projectTable);
    void openProjectEnd();
    void saveProjectBegin();
    void saveProjectEnd();
    void closeProjectBegin();
    void closeProjectEnd();
    void generateProjectBegin();
    void generateProjectEnd();
    void addClass(KelClassEl* cls);
    void removeClass(KelClassEl* cls);
    void reparentClass(KelClassEl* cls, KelClassEl* newParent);
    void renameClass(KelClassEl* cls, KelString& newName);
    void classSetPropertyBegin(KelClassEl* cls, const KelAtom& key, KelData& value);
    void classSetPropertyEnd(KelClassEl* cls, const KelAtom& key, KelData& value);
    void addMember(KelMemberEl* member);
    void removeMember(KelMemberEl* member);
    void renameMember(KelMemberEl* member, KelString& newName);
    void memberSetPropertyBegin(KelMemberEl* member, const KelAtom& key, KelData& value);
    void memberSetPropertyEnd(KelMemberEl* member, const KelAtom& key, KelData& value);

    // --- adapters
    void addProjInfoAdp(KelProjectInfoAdp* adapter);
    // The first of that name; null when none.
    KelProjectInfoAdp* getProjInfoAdp(const KelAtom& name);
    bool propertyChangedAdp(KelProjectElement* element, const KelAtom& key, KelData& value);
    bool propertyChangedAdp(KelProjectElement* element, KelTypedSeq& path, KelData& oldValue, const KelAtom& key,
                            KelData& newValue);
    void filterPropertyAdp(KelProjectElement* element, KelTable& table);
    void computeAdpDependencies(KelProjectElement* element, bool flag);
    void elementRemoved(KelProjectElement* element);

    // --- accessors and queries
    KelTable* getProjectTable() const { return fProjectTable; }
    KelTable* getEnumTable() const { return fEnumTable; }
    // Frees the table held so far.
    void setEnumTable(KelTable* table);
    KelTable* getProjectInfoTable() const { return fProjectInfoTable; }
    KelTable* getViewPairList() const { return fViewPairList; }
    KelArray<KelDependencyAdp>& getDependencyAdpList() { return fDependencyAdpList; }
    KelArray<KelPropertyAdp>& getPropertyAdpList() { return fPropertyAdpList; }
    KelAtom& getDefaultFrameworkName() { return fDefaultFrameworkName; }
    KelString companyName() const { return fCompanyName; }
    KelString productName() const { return fProductName; }
    KelString version() const { return fVersion; }
    KelString copyrightMsg() const { return fCopyrightMsg; }
    bool isMultiUser() const { return fMultiUser; }
    bool getAppletIsEmbedded() const { return fAppletIsEmbedded; }
    javaErrorMsgLevel getJavaErrorMsgLevel() const { return fJavaErrorMsgLevel; }
    bool javaPackageNameModified() const { return fJavaPackageNameModified; }
    void javaPackageNameModified(bool modified) { fJavaPackageNameModified = modified; }
    bool javaErrorMsgLevelModified() const { return fJavaErrorMsgLevelModified; }
    void javaErrorMsgLevelModified(bool modified) { fJavaErrorMsgLevelModified = modified; }
    bool olderThan2Dot2() const { return fOlderThan2Dot2; }
    void notOlderThan2Dot2() { fOlderThan2Dot2 = false; }
    bool isDLLProject();
    bool isOurProject();
    KelString getJavaPackageName();
    long getNewProjectId();
    // The class element of that name: the project's first, then the system
    // types tab's lists, the library classes' elements and the extension
    // types; null when the name found is no class element.
    KelClassEl* getClassElement(const KelAtom& name);
    // The project's own class of that name, as an element, or null: the
    // facade's and the lower units' lookup, which must not take a library
    // class (say KelObject's element) for a class of the project.
    KelProjectElement* findClassElement(const KelAtom& name);
    void setFrameworkClassName(const KelAtom& name);
    // Marks the project modified (and the file as needing a save).
    void projectModified(bool modified);
    bool doNewProject();
    // Whether the last saveProject failed to write (it was reported).
    bool saveFailed() const { return fLastSaveFailed; }
    // The custom colours become a copy of the colour dialog's.
    void saveColorList();
    // Tables the project takes over from an opened file (the open step
    // hands them over; the project frees them).
    void takeTables(KelTable* projectTable, KelTable* versionTable, KelTable* projectInfoTable);

    // --- moving and copying classes in the class tree
    // The new parent becomes the class's superclass, after the user
    // confirmed what the move leaves without what it relies on; false, with
    // nothing moved, when that is declined or the new parent is the class
    // itself or one of its subclasses.
    bool moveElement(KelProjectElement* element, KelProjectElement* newParent) override;
    // Always true; the old parent is not used.
    bool moveClass(KelClassEl* cls, KelClassEl* oldParent, KelClassEl* newParent);
    // A copy under the next name made from the class's that no class of
    // the project has, placed under the new parent.
    void copyElement(KelProjectElement* element, KelProjectElement* newParent) override;
    // Appends a class to the project's classes and tells the types tab.
    void addElement(KelProjectElement* element, bool flag) override;
    KelClassEl* getProjectClassElement(const KelAtom& name);
    KelAtom getDefaultClassName(const KelString& base);
    KelAtom getDefaultName(const KelString& base) override;
    // Tells one tab that a class joined the project; the tabs fill it.
    static KelHookSlot<void (*)(KelProjectElement& view, KelProjectElement* added)> fViewElementAddedFunc;
    // The project's style of that name, or null. Defined with the styles.
    KelStyleEl* getStyleElement(const KelAtom& name);
    KelAtom getDefaultStyleName(const KelString& base);
    // Opens the property sheet of the selected element.
    void inspect() override;
    // Only the factory's "Class" entry dragged from the types tab, and only
    // while the project may change.
    bool mightAcceptDrop(KelDragDropData& data) override;
    // Makes the new class through the current tab; always false, so the
    // drag does nothing further.
    bool acceptDrop(KelDragDropData& data) override;
    // The tabs' class lists searched after the project's own: the system
    // types tab's business types (kelBusinessTypes) and its other type
    // list (kelSystemTypes), the types tab's extension types
    // (kelExtensionTypes); null when missing. The tabs fill it.
    enum TabTypeList : int {
        kelBusinessTypes = 0,
        kelSystemTypes = 1,
        kelExtensionTypes = 2,
    };
    static KelHookSlot<KelObjectDataArray* (*)(TabTypeList list)> fTabTypeListFunc;

    // --- a new project
    void projectPathChanged();
    static bool isValidProjectName(KelString& name);
    static bool validateNewProject(void* userData, KelDialog* dialog, KelObject* shown, KelDialogReason reason);
    static void stripTemplateProperties(KelTable& table);

    // --- published fields, in the order of the class's table
    // The project's own tabs of those classes (see ownView); null until
    // one is asked for.
    KelRef<KelProjectElement> fViewsView;
    KelRef<KelProjectElement> fTypesView;
    KelRef<KelProjectElement> fStylesView;
    KelRef<KelProjectElement> fResourcesView;
    KelRef<KelProjectElement> fSystemTypesView;
    KelRef<KelProjectElement> fFileView;
    KelNum<int> fProjectViewType;
    KelNum<int> fAppType;
    KelNum<int> fProjectType;
    static KelNum<int> fDefaultLayout;
    KelNum<int> fDevEnviron { 1 };
    KelString fLocation;
    KelString fTotalPath;
    KelNum<bool> fJavaBased;
    KelArray<KelProjectListener> fListeners;
    // The database desk (a KelDBManager, made by class name: it sits above
    // the project), from construction on; its commands choose the data
    // source and run the form wizard, its flags enable them.
    KelRef<KelObject> fDBManager;
    KelRef<KelDataSource> fCurrentDataSource;
    KelNum<bool> fIsLegacy;
    KelArray<KelProjectInfoAdp> fProjInfoList;

    // The project window's tabs, in their order; the project-view
    // configuration fills it. The project closes them when it closes, and
    // they forget it when it goes.
    KelArray<KelProjectElement> fProjectViewList;
    // The tab in front.
    KelRef<KelProjectElement> fCurrentProjectView;
    // The tabs `ownView` made, one of each class.
    KelArray<KelProjectElement> fOwnViews;

    // --- the rest of the state
    KelTable* fProjectTable { nullptr };
    KelTable* fVersionTable { nullptr };
    KelTable* fEnumTable { nullptr };
    KelTable* fProjectInfoTable { nullptr };
    KelTable* fViewList { nullptr };
    KelTable* fComposerList { nullptr };
    KelTable* fBuilderInfo { nullptr };
    KelTable* fViewPairList { nullptr };
    KelTypedSeq fCustomColorList { kelColorType, 4, true };
    KelArray<KelDependencyAdp> fDependencyAdpList;
    KelArray<KelPropertyAdp> fPropertyAdpList;
    KelAtom fDefaultFrameworkName { "KelFramework" };
    KelAtom fHelpViewerName { "(None)" };
    KelRef<KelObject> fHelpViewer;
    KelString fJavaPackageName;
    KelString fDefaultHelpFile;
    KelString fCompanyName;
    KelString fProductName;
    KelString fVersion;
    KelString fCopyrightMsg;
    long fElementCount { 0 };
    KelRef<KelProjectListener> fDBListener;
    KelRef<KelProjectListener> fWatchListener;
    bool fJavaPackageNameModified { false };
    bool fOlderThan2Dot2 { false };
    bool fJavaErrorMsgLevelModified { false };
    bool fMultiUser { false };
    javaErrorMsgLevel fJavaErrorMsgLevel { kelJavaErrorsShown };
    bool fAppletIsEmbedded { true };
    // This project made the selection manager.
    bool fOwnsSelectManager { false };
    KelAtom fFirstObjectClass;
    KelDialogArg fInitialDialogArg;
    // The builder's one selection manager, made by the first project built
    // while there is none; that project lets go of it as it goes.
    static KelRef<KelProjElSelectMgr> fSelectManager;

    static KelProjectElement* fCurrentDeleted;
    static KelFilePath fSavedFilePath;
    static bool fProjectModified;
    static bool fProjectOpen;
    // The connection wizard one of whose dialogs is open; null while none
    // is.
    static KelRef<KelObject> fCurrentConnectionWizard;

    // Makes the directory-watch listener the project attaches at
    // construction; until the watcher is there, none is made.
    static KelHookSlot<KelProjectListener* (*)()> fCreateWatchListenerFunc;
    // Makes the database listener the project attaches at construction and
    // again at every open; until the database layer is there, none is made.
    static KelHookSlot<KelProjectListener* (*)()> fCreateDBListenerFunc;
    // Resolves the types of a legacy database into "Legacy Types"; the
    // database layer fills it, until then nothing opens.
    static KelHookSlot<void (*)(KelProject& project)> fResolveTypesFunc;
    // Tells one tab that an element left the project; the tabs, which sit
    // above the project model, fill it. Until then nobody is told.
    static KelHookSlot<void (*)(KelProjectElement& view, KelProjectElement* removed)> fViewElementRemovedFunc;
    // Closes one tab, which lets go of its rows and so of every element it
    // showed; tells one tab that it came to front; and has a tab forget the
    // project, which goes before it. The tabs fill them; until then a tab
    // is a plain element.
    static KelHookSlot<void (*)(KelProjectElement& view)> fViewCloseFunc;
    static KelHookSlot<void (*)(KelProjectElement& view)> fViewSelectedFunc;
    static KelHookSlot<void (*)(KelProjectElement& view)> fViewForgetProjectFunc;

    // --- Java views in project and template tables
    // True when an entry "Constructor" anywhere in the table's tree holds
    // the atom "KelJavaEmbeddedView".
    static bool tableHasJavaViews(const KelTable& table);
    // Says why Java views cannot come in: 0 this build has no Java, 1 the
    // project's type has none, 2 the project cannot be opened for it; any
    // other kind says nothing.
    static void reportJavaRestriction(int kind);

    // --- deleting classes
    // A class's superclass element (null when none), and the start of a
    // dead-list computation on a class under it; the class elements, which
    // sit above the project, fill them. Until then a class has no
    // superclass and starting does nothing.
    static KelHookSlot<KelProjectElement* (*)(KelProjectElement& cls)> fSuperClassElFunc;
    static KelHookSlot<void (*)(KelProjectElement& cls, KelProjectElement* superClass)> fSetUpComputeFunc;
    // Forgets what one dead-list computation keeps in statics.
    static KelHookSlot<void (*)()> fEndComputeFunc;
    // Held over a whole delete or move of a class: when the outermost one
    // ends, confirmed or not, fCurrentDeleted and the computation's
    // statics are cleared, so that nothing points at a class the delete
    // freed.
    class ComputeScope {
    public:
        ComputeScope() { ++fDepth; }
        ~ComputeScope();
        ComputeScope(const ComputeScope&) = delete;
        ComputeScope& operator=(const ComputeScope&) = delete;

    private:
        static int fDepth;
    };

    // --- opening a project and converting older tables
    // Takes the table over and opens the project from it, after carrying
    // it up to the current version. A table that cannot be opened (a
    // version no step knows, a key a step needs that is missing, a failing
    // step) throws KelProjectOpenException before anything changes: the
    // project is as it was and the table is still the caller's.
    virtual void openProject(KelTable& table);
    void getProjectTableVersion(short& major, short& minor);
    // 3 when the framework class's views hold Java embedded views, else 0.
    static int detectJavaViews(KelTable& projectInfo, KelTable& typesList);
    static void convertPrimitiveTypeNames(KelTable& table);
    // Opens one tab; renames the dialogs of a 2.0 to 2.8 project; rebuilds
    // the frame's interactor names; whether a gallery template is loaded;
    // saves the frame's history list. Layers above fill them.
    static KelHookSlot<void (*)(KelProjectElement& view)> fViewOpenFunc;
    static KelHookSlot<void (*)(KelProject& project)> fDialogNamesFunc;
    static KelHookSlot<void (*)()> fInteractorNamesFunc;
    static KelHookSlot<bool (*)()> fTemplateLoadedFunc;
    static KelHookSlot<void (*)()> fSaveHistoryFunc;
    // True while an open or a save runs: each hands the message loop time
    // between its steps, and commands that change, save, close or generate
    // the project must not run into the middle of it.
    bool isBusy() const { return fBusy; }
    // The deployment worked out by the last open.
    short openedDeployment() const { return fOpenedDeployment; }

protected:
    void factorySelected(KelObjectDataArray* factory);
    void loadTable(KelTable& table, const KelAtom& key, KelTable*& out);
    void projectTableVersion(short major, short minor);
    void convertProject();
    void convertProjectFrom0_6to1_1();
    void convertProjectFrom1_1to1_2();
    void convertProjectFrom1_2to1_3();
    void convertProjectFrom1_3to1_4();
    void convertProjectFrom1_4to1_5();
    void convertProjectFrom1_5to1_6();
    void convertProjectFrom1_6to1_7();
    void convertProjectFrom1_7to1_8();
    void convertProjectFrom1_8to1_9();
    void convertProjectFrom1_9to2_0();
    void convertProjectFrom2_0to2_1();
    void convertProjectFrom2_0to2_5();
    void convertProjectFrom2_0to2_6();
    void convertProjectFrom2_0to2_7();
    void convertProjectFrom2_0to2_8();
    void convertProjectTo_2_10();
    void updateDialogNames(short major, short minor);
    // Gives a dialog or menu of an older project its prefixed name; one
    // that holds the prefix already is left alone. Defined with the
    // connections, which fill fDialogNamesFunc.
    void processDialogNameChange(KelClassEl* cls, KelConnectionEl* connection, const KelString& prefix);
    friend struct KelProjectDialogNames;

private:
    KelHelpViewer* helpViewer() const;

    bool fLastSaveFailed { false };
    bool fConvertedOlderThan2Dot2 { false };
    bool fBusy { false };
    short fOpenedDeployment { 0 };
    KelTable& typesList();
    void checkOpenable(KelTable& table);
    void convertTable(KelTable& table);
    static void reportNotOfKind(const KelAtom& className, const char* kind);
    void freeTables();
    template <class Call>
    void tellListeners(Call call);
};

// The view connection whose design shell is `shell`, among the builder
// frame's open views, and the class that owns it; null when none. Defined
// with the view connections.
KelViewConnection* kelFindViewConnection(KelShell* shell);
KelClassEl* kelFindViewConnectionClass(KelShell* shell);
// The first child row of `node` whose element has that name: its index
// (-1 when none) or the row (null). Defined with the tree rows.
long kelFindProjViewChildIndex(KelProjViewEl* node, const KelAtom& name);
KelProjViewEl* kelFindProjViewChild(KelProjViewEl* node, const KelAtom& name);
