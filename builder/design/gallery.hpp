// The gallery tool: the builder's tool window from which views are put into
// the dialogs being designed. Its first tab lists the palette controls that
// can show the project element now selected; every further tab holds saved
// templates. An armed item decides, when the views library is about to
// create a control, whether a plain control is made or a wizard places it.
#pragma once

#include "design/galltab.hpp"
#include "design/layouttl.hpp"
#include "design/tabItem.hpp"
#include "design/viewpict.hpp"
#include "project/selectmgr.hpp"

#include <atom.hpp>
#include <filepath.hpp>
#include <hookslot.hpp>
#include <kelnum.hpp>
#include <kelref.hpp>
#include <string.hpp>
#include <typedarray.hpp>

#include <vector>

class KelClassEl;
class KelClassViewPictureMgr;
class KelFieldEl;
class KelFunctionEl;
class KelObjectDataArray;
class KelResourceEl;
class KelViewPicture;
class KelConnectionDescriptor;
class KelShell;
class KelViewConnection;
class KelControlDescriptor;
class KelDragDropData;
class KelMetaObject;
class KelTable;

extern template class KelArray<KelTab>;

class KelGalleryTool : public KelLayoutTool {
public:
    // The control families of the first tab, as the palette's descriptors
    // name them.
    enum ControlFamily : int { kelPlainControls = 0, kelMenuControls = 1, kelJavaControls = 3 };

    static constexpr long kSmallestItemSize = 23;
    static constexpr long kLargestItemSize = 103;
    static constexpr long kItemSizeStep = 8;
    // The picture of a first-tab item that no palette control supplies.
    static constexpr unsigned long kDefaultControlPicture = 20;

    KelGalleryTool();
    // Everything but the armed item, which starts empty.
    KelGalleryTool(const KelGalleryTool& other);
    ~KelGalleryTool() override;
    KelGalleryTool& operator=(const KelGalleryTool& other);

    KEL_GET_SDO(KelGalleryTool)
    KEL_SET_EQUALTO(KelGalleryTool)

    // --- the commands, called by name
    // The selected item's loaded table back to its file; and loading it,
    // false without a current tab or a selected item, or when it fails.
    void saveTemplate();
    bool loadTemplate();
    // The gallery type chose the map file: the template tabs start afresh
    // behind the first tab, which is selected.
    void configure(const KelString& mapFileName);
    bool isDragSource(KelDragDropData* dragData);
    bool mightAcceptDrop(KelDragDropData* dragData);
    bool acceptDrop(KelDragDropData* dragData);
    void addTemplate();
    void deleteTemplate();
    void inspect();
    void decreaseTemplateSize();
    void increaseTemplateSize();
    void tabSelected(KelNum<long>& index);
    void selectionModeTriggered();
    void templateSelected(KelNum<long>& index);

    // Puts the tool's probes on the project's selection and on the
    // rearrangement record (creation requests, creations, removals and
    // selection changes of the dialogs in rearrange mode); the tool then
    // answers the gallery items' question of the control family.
    void init();
    // A view was made in the dialog: the dialog's view connection stores
    // it, the project is to be saved and the item is disarmed.
    void controlCreated(KelSignal& signal);
    // A view was taken out of the dialog: its control element goes with it
    // and nothing stays selected.
    void controlRemoved(KelSignal& signal);
    // A dialog in rearrange mode fixes the control family of the first tab.
    void dialogSelectionChanged(KelSignal& signal);
    // The tabs of a map file's table, after the first tab.
    void readMapTable(KelTable& map);
    // The gallery's folder of the current map file, and the map file in it.
    static KelFilePath getTemplatePath();
    static KelFilePath mapFilePath();
    // The gallery the builder shows (the one initialised last); null
    // before one is, and once it is gone.
    static KelGalleryTool* shownGallery();
    // Make the folder and the map file when missing.
    virtual void checkForTemlateDirectory();
    virtual void checkForTemlateMapFile();

    // Arms a first-tab item: the rearrangement record receives the
    // candidate the item makes for the selected element.
    void controlSelected(KelNum<bool> selected, KelTabItem& item);
    // What the armed item asks the views library to create.
    void getControl(KelAtom& objectClass, KelAtom& connectionName, KelAtom& arrayClass);

    void unselectControl();
    void computeControlType();

    // The first tab, built for the type the selection shows.
    virtual void buildMemberList();
    virtual void buildControlList(const KelAtom& typeName);
    // The same against given connections, so that a caller with connection
    // tables of its own (or a test) can build the list.
    void buildControlListFrom(KelMetaObject* meta, std::vector<KelConnectionDescriptor>& connections);
    virtual bool isUserDefinedControl(KelConnectionDescriptor& connection);
    virtual bool isImportedControl(KelMetaObject* meta, KelControlDescriptor& control,
                                   KelConnectionDescriptor& connection);
    virtual void addGalleryItem(KelMetaObject* meta, KelControlDescriptor* control,
                                KelConnectionDescriptor& connection, bool fromConnection);

    // --- creating in a dialog in rearrange mode
    // The views library is about to create the candidate: the armed item
    // decides whether it does, or a wizard places the item, or nothing is
    // created.
    void controlToBeCreated(KelSignal& signal);
    // The double-click: places the item in the current dialog at once.
    void templateSuperSelect(KelNum<long>& index);
    virtual bool processSuperSelectItem(KelRef<KelTabItem> item);
    // Both need the dialog in rearrange mode: a control a selected project
    // element, a member template a project class behind the dialog.
    virtual bool processSystemControlSuperSelect(KelRef<KelTabItem> item);
    virtual bool processMemberTemplateSuperSelect(KelRef<KelTabItem> item);

    // --- the template store: the map file, template files, their pictures
    // and resources, below the gallery folder of the launch directory.
    virtual void saveMapFile();
    virtual bool removeTemplateFiles(KelRef<KelTabItem> item);
    virtual void insertTemplateIntoGallery(KelProjectElement* element, long position);
    virtual bool loadTemplate(KelRef<KelTabItem> item, bool report);
    virtual bool loadTemplate(long index);
    virtual void saveProjectToDisk(KelProjectElement* element, long position);
    virtual void saveClassToDisk(KelProjectElement* element, long position);
    virtual void saveFieldToDisk(KelProjectElement* element, long position);
    virtual void saveFunctionToDisk(KelProjectElement* element, long position);
    // The two member templates: the member in the member composer's
    // container class, with what it needs.
    void saveMemberToDisk(KelProjectElement* element, long position, bool isField);
    // A new template file for the table; answers its path relative to the
    // launch directory.
    virtual KelFilePath saveTemplateFile(KelTable& table, KelClassViewPictureMgr* manager, KelPictureUnion picture,
                                         KelPictureType kind);
    virtual KelFilePath saveTemplateFile(KelTable& table, KelClassViewPictureMgr* manager, KelNum<int> type);
    // Renames the item's template (a null name only rewrites it); the new
    // file is written before the old one goes, so a failure loses nothing.
    virtual KelFilePath saveTemplateFile(KelRef<KelTabItem> item, KelString newName);
    virtual KelViewPicture* extractPictureFromProjectTable(KelTable& table, KelAtom name, KelNum<int> type);
    virtual KelPictureUnion getClassDefaultPicture(KelClassEl* classElement, KelPictureType& kind);
    virtual void importTemplateToGallery(KelRef<KelTabItem> item);
    virtual void importDefaultTemplateFilesToGallery(KelArray<KelTab>& tabs, KelClassViewPictureMgr* defaults);
    virtual void deleteTemplateResources(KelRef<KelTabItem> item, KelFilePath directory);
    virtual void copyResourceFileToGallery(KelFilePath source, KelFilePath target);
    virtual void copyResourceFileSrcToDest(KelFilePath source, KelFilePath target);
    virtual void copyTemplateResourceFiles(KelString& prefix, KelFilePath& from, KelFilePath& to);
    virtual void relocateTemplateResourceFiles(KelRef<KelTabItem> item, KelFilePath target);
    virtual void importResourceToTemplate(KelFilePath templateFile, KelFilePath& resource, KelAtom& name);
    virtual void deleteResourceFromTemplate(KelFilePath directory, KelFilePath resource);
    virtual KelString stripTemplateInformationFromName(KelFilePath path, bool keepPrefix);
    virtual KelString extractTemplateNumberFromName(KelFilePath path);
    virtual KelString getTemplateFileBaseName();
    virtual KelString getTemplateNameFromTable(KelTable& table);

    // --- what a template carries
    virtual void getProjectClassDependencies(KelTable* classes, KelAtom typeName);
    virtual KelClassViewPictureMgr* processClassList(KelTable* classes, KelTable* typesList, KelAtom primaryClass);
    virtual void processFieldDependencies(KelFieldEl* field, KelTable* classes, KelTable* functions,
                                          KelTable* fields);
    virtual void processFunctionDependencies(KelFunctionEl* function, KelTable* classes, KelTable* functions,
                                             KelTable* fields);
    virtual void getSiblingDependencies(KelClassEl* classElement, KelTable* classes, KelTable* memberProperties,
                                        KelTable* functions, KelTable* fields);
    virtual void getResourceData(KelTable* table);
    virtual void getResource(KelType type, KelTable* table, KelTable* list);
    virtual void getImageResource(KelAtom key, KelTable* table);
    virtual void getStyleResources(KelTable* table);
    // Collecting stops at a style already in the table, so a loop of super
    // styles ends.
    virtual void getStyleDependencies(KelObjectDataArray* styles, KelTable* styleTable, KelAtom name);
    // The style element (of the project's style list) of that name.
    virtual KelProjectElement* findStyle(KelAtom name, KelObjectDataArray* styles);
    // The element's properties; a file it names is copied into the gallery
    // and the table names the copy.
    virtual KelTable* handleAnyResourceFile(KelResourceEl* element);
    virtual void addProjectResourceFiles(KelTable* table);
    virtual void addResourceListFiles(KelTable* list);

    // The defaults shipped with the builder, beside the gallery folder.
    static KelFilePath getTemplateDefaultsPath();
    // The path with "MFC" or "JAVA" (after "DEFAULT_" for the defaults)
    // appended, by the current map file.
    static KelFilePath qualifyTemplatePath(KelFilePath path, bool defaults);
    // Writes through a "~~~" sibling and an "@@@" backup; false after
    // message 10051, with the old file back in place.
    static bool writeTableSafely(const KelFilePath& path, KelTable& table);
    // Whether a name read from a map file or typed by the user is a plain
    // file name that stays inside the gallery folder.
    static bool isBareFileName(const KelString& name);
    // Writes the template picture file of the builder framework, a layer
    // above, after every map write; nothing until it fills it.
    static KelHookSlot<void (*)()> fSaveTemplatePicturesFunc;
    // The move that puts a written file in place; a test may make it fail.
    static KelHookSlot<bool (*)(const char* from, const char* to)> fMoveFileFunc;

    // The wizard an item names, made only when that class is a template
    // wizard; null (after a beep) for any other class, so that an item
    // cannot make the builder construct an arbitrary registered object.
    KelRef<KelProbeObject> createWizard(const KelTabItem& item);

    // Runs a template wizard on the item; the wizards, a layer above, fill
    // it. Until then nothing is placed, and that is a failure.
    static KelHookSlot<bool (*)(KelProbeObject& wizard, KelRef<KelTabItem> item, KelContainer* container,
                                KelRect& rect, bool flag)>
        fProcessTemplateFunc;

    // Binds a member-bound control to the selected class or field; the
    // class wizard, a layer above, fills it. Until then nothing is placed.
    static KelHookSlot<void (*)(KelRef<KelTabItem> item, KelContainer* container, KelRect& rect, bool flag,
                                KelProjectElement* element)>
        fEmbeddedFieldFunc;
    // Tells a class template's wizard that there is no dialog to place into
    // (a double-click); the wizards fill it.
    static KelHookSlot<void (*)(KelProbeObject& wizard)> fWithoutTargetFunc;
    // Whether the first tab is the one chosen; the wizards place a control
    // from it bound along the rearrangement's path.
    bool firstTabSelected() { return selectedTab() == 0; }

    // Drops the items of a tab's stored table whose caption names a class
    // this builder does not have.
    static void filterTabTable(KelTable& tab);

    // A project table is a template when its "Project" table has a "Type"
    // other than 0 (1 project, 2 class, 3 field, 4 function).
    static bool isTableATemplateProject(KelTable* table);

    KelTab& firstTab();
    // Whether the tab is one of the gallery's.
    bool showsTab(KelTab& tab);
    KelTab* tabAt(long index);
    KelTabItem* itemAt(KelTab& tab, long index);
    // The kind of the dialog being edited, which the wizards match their
    // views against: 0 MFC dialog, 1 MFC menu, 2 Java menu, 3 Java dialog,
    // -1 for none.
    static int currentDialogViewType();

    // The palette's control descriptors, in the type manager's order; the
    // builder framework's own unless a caller set others.
    KelArray<KelControlDescriptor>* fControlSource { nullptr };

    // What the builder framework, a layer above, answers: the type
    // manager's control descriptors, whether the project's gallery is the
    // Java one, and whether the builder is exiting. Until it fills them:
    // none, no, no.
    static KelHookSlot<KelArray<KelControlDescriptor>* (*)()> fPaletteControlsFunc;
    static KelHookSlot<bool (*)()> fJavaGalleryFunc;
    static KelHookSlot<bool (*)()> fExitingFunc;
    // Opens an inspected template in the builder, as the builder framework
    // does it; nothing until the framework fills it.
    static KelHookSlot<void (*)(KelTabItem* item)> fInspectItemFunc;

    // --- published fields, in this order
    KelArray<KelTab> fTabs;
    KelRef<KelTab> fCurrentTab;
    KelNum<bool> fSelectMode { true };
    KelNum<long> fGalleryItemSize { kSmallestItemSize };

    int fControlType { kelPlainControls };
    KelAtom fMemberTypeName;
    KelRef<KelTabItem> fSelectedItem;
    KelRef<KelTabItem> fInspectedItem;
    int fTemplateCount { 0 };
    static KelString fCurrentMapFile;

protected:
    // What the creation asks of the project and the dialog; each answers
    // from the open project and the rearrangement record.
    virtual bool projectIsOpen();
    virtual KelProjectElement* selectedElement();
    // The project class behind the dialog in rearrange mode; null for none.
    virtual KelClassEl* dialogClass();
    // Whether the class the dialog shows may not be changed.
    virtual bool dialogClassIsReadOnly();
    // The dialog's interactor name without its dialog prefix.
    virtual KelAtom dialogViewName();
    virtual bool isEmptyEnumeration(const KelAtom& typeName);
    // A member-bound control for a field or class: the class wizard binds
    // it.
    virtual void processEmbeddedField(KelRef<KelTabItem> item, KelContainer* container, KelRect& rect, bool flag,
                                      KelProjectElement* element);
    // The wizard places the item; its answer.
    virtual bool applyTemplate(KelProbeObject& wizard, KelRef<KelTabItem> item, KelContainer* container,
                               KelRect& rect, bool flag);
    // Whether the project can take the template's table.
    virtual bool projectAcceptsTemplate(KelTabItem& item);
    // The candidate made in the dialog at the double-click's place, after
    // the dialog's selection is cleared; the view made is selected when
    // asked and the library made it. False without a dialog whose
    // rearranging container is there.
    virtual bool placeCandidate(KelRect rect, bool selectCreated);
    // The view connection that edits the dialog open in the shell; null
    // for a shell that edits none.
    virtual KelViewConnection* dialogConnection(KelShell* shell);

private:
    // A drag that starts in the project tree.
    bool fromProjectTree(KelDragDropData* dragData);
    void createRequestProbe(KelProbeObject*);
    void createdProbe(KelProbeObject*);
    void removedProbe(KelProbeObject*);
    void selectionChangedProbe(KelProbeObject*);
    void projectSelectionProbe(KelProbeObject*);
    bool fProbesAttached { false };
    // The selection manager whose element the tool follows.
    KelRef<KelProjElSelectMgr> fWatchedSelection;
    void refuseCreation();
    KelArray<KelControlDescriptor>* controls();
    long selectedTab();
    void setFirstTab();
};
