// The builder's main frame, KelBuilderFramework: one per builder process,
// made by name from the launcher's fork. It owns the open project and the
// builder's tools, installs the builder's hooks into the core (the builder
// runtime, simulation, pseudo objects and the meta-object iterators), and
// is named by gBuilderFramework from the end of its construction to the
// start of its destruction. KelBuilderAbout is its about box.
#pragma once

#include "frame/adpconfig.hpp"
#include "frame/bldinfo.hpp"
#include "frame/bldtools.hpp"
#include "frame/loaddll.hpp"
#include "frame/newdialog.hpp"
#include "codegen/gentool.hpp"
#include "design/cntrlpal.hpp"
#include "design/galledit.hpp"
#include "design/gallery.hpp"
#include "design/layouttl.hpp"
#include "design/viewpict.hpp"
#include "glue/builderdll.hpp"
#include "project/project.hpp"
#include "window/psheet.hpp"
#include "window/styletl.hpp"
#include "window/typemgr.hpp"

#include <aboutbox.hpp>
#include <docframe.hpp>
#include <kelnum.hpp>
#include <typedarray.hpp>

#include <platform/afx_coll.hpp>

#include <vector>

class KelControlDescriptor;
class KelDialog;
class KelOptions;
class KelShell;
class KelSignal;
class KelTypedSeq;
class KelViewConnection;

class KelBuilderAbout : public KelAboutBox {
public:
    KelBuilderAbout() = default;
    KelBuilderAbout(const KelBuilderAbout& other) : KelAboutBox(other) { }
    ~KelBuilderAbout() override;
    KelBuilderAbout& operator=(const KelBuilderAbout& other);

    KEL_GET_SDO(KelBuilderAbout)
    KEL_SET_EQUALTO(KelBuilderAbout)

    // The product name, version and copyright of the core's string table.
    void loadProductInformation();
};

class KelBuilderFramework : public KelMultiDocFrame {
public:
    KelBuilderFramework();
    // The shell references, fExiting and fResetConnectionMode; every other
    // member fresh.
    KelBuilderFramework(const KelBuilderFramework& other);
    // Disconnects, stops naming this frame, then the members go in the
    // reverse order of their construction.
    ~KelBuilderFramework() override;
    KelBuilderFramework& operator=(const KelBuilderFramework& other);

    KEL_GET_SDO(KelBuilderFramework)
    KEL_SET_EQUALTO(KelBuilderFramework)

    // --- the frame's operations
    bool currentFileNeedsSaving() override;
    bool onIdle(long count) override;
    void childSelected(long index) override;
    // A view object's design shell closes: the selection is cleared and the
    // object told; any other object is a project element whose shell goes.
    // Either way it leaves the list of open child views.
    bool childMDIViewClosing(KelObject* object) override;

    // Loads the plug-ins, configures the adapters they and the builder
    // offer, merges their menus, fills the type manager, then makes the
    // control pictures and reads the template and runtime pictures.
    bool init() override;

    // --- the operations it adds, in this order
    // Each shows its tool window again, brought to the top, in the place it
    // was left; a window never made is not made here.
    virtual void editPropertySheet();
    virtual void editProject();

    // --- the main window and the tool windows
    // The main window, maximised, then the property sheet, the dependencies
    // window (hidden) and the project window at their places.
    void editFramework() override;
    // With `create`, makes the object's dialog `viewName` (its default view
    // for the nil name) as a tool window of the main window and keeps its
    // shell; a position whose x is 0 is left to the window. Without, shows
    // the shell made before and brings it to the top.
    void viewWindow(KelRef<KelShell>& shell, KelObject* object, KelPoint& position, bool create,
                    bool initiallyHidden, long owner, int zonePosition, int zonePositionType,
                    const KelAtom& viewName);
    void editDependencies();
    // No part of the builder makes the gallery's window: nothing shows.
    void editGalleryTool();
    // The customize tool's dialog, waited for; the type manager is saved.
    void editCustomize();
    // These do nothing in this builder.
    void editControlPalette();
    void editOptions(KelOptions& options);
    void generateProjectClassViews();
    void generateTemplateViews();
    void simulateJavaClient();
    void importActiveX();
    // Standard, Pixel Layout (hidden), Geometry and Style.
    void initToolbar() override;
    void addNewToolbar(KelString& title, long barId, KelObject& object, const KelAtom& viewName, int value,
                       long x, long y, bool shown);
    // Minimised, the main window gets its system menu and its minimise and
    // maximise boxes; restored, it loses them again.
    void shellMinimized(KelSignal& signal);
    void shellRestored(KelNum<bool>& restored);
    // The main window's shell; null before editFramework.
    KelShell* mainShell() const;

    // --- plug-in libraries of the launch directory
    // Each file that may be loaded, in name order.
    void loadDLLs();
    // True when the library is loaded, now or before; a failure is shown.
    bool loadDLL(const KelFilePath& path);
    // The files of the launch directory left unloaded, with why, in the
    // order met.
    struct SkippedDLL {
        KelString fPath;
        KelString fReason;
    };
    const std::vector<SkippedDLL>& skippedDLLs() const { return fSkippedDLLs; }

    // The plug-ins' IDL dependency adapter and IDL and object-database
    // property adapters join the project when a library registered them.
    void addPluginAdapters();
    // The top-level menus of the plug-ins whose information adapters a
    // loaded library registered ("KelViraravInfoAdp", then "KelIDLInfoAdp"),
    // merged into the class's "MFC Builder Menu" after "&Project"; those an
    // earlier start merged leave it first, and the frame takes its own out
    // as it goes, with the plug-ins.
    void mergePluginMenus();
    // Fills the runtime's resource-lookup slots that are still empty with
    // look-ups in the open project.
    void initResourceFuncs();

    // --- control pictures, from the type manager's two descriptor lists
    void loadControlPictureFile();
    // "KEL Control Class Pictures" made anew: a descriptor that uses its
    // image id shows that image, any other its control drawn.
    void createControlViewList();
    // The control drawn into a metafile at its class's size; null for a
    // descriptor that is no plain control or container, or a class that
    // makes no view.
    KelViewPicture* generateControlMetaFile(KelControlDescriptor* d);
    // Asks, then makes the control pictures anew.
    void generateControlListViews();
    // Control pictures are made at every start: nothing is kept.
    void saveOutControlPictureFile();
    // The descriptor lists the pictures are made from: the type manager's
    // controls and decorations.
    KelObjectDataArray* fControlDescriptorLists[2] { nullptr, nullptr };

    // --- template pictures and connection templates
    // The template picture file of the current gallery type.
    KelFilePath templatePictureFilePath() const;
    void loadTemplatePictureFile();
    void saveOutTemplatePictureFile();
    // Switches the template pictures to the kind in fGalleryType.
    void galleryTypeChanged();
    // The map file the gallery was configured with last ("MFCTemplate.map"
    // or "JavaTemplate.map"); empty before the first switch.
    const KelString& galleryMapFile() const { return fGalleryMapFile; }
    KelTable* getTemplateTable();
    // Writes the table when it changed, then drops it.
    void saveTemplateTable();

    // The plug-ins, in load order. First of the members, so that they are
    // freed last: the project, the tools and the pictures may hold objects
    // of their classes until they go.
    CArray<KelBuilderDLL, KelBuilderDLL&> fLoadedDLLs;

    // --- published fields; the class's tables list them in their own
    // order (fInfo, fTypeManager and fCustomizeTool first), the members
    // stand here in the order they must be built and freed in
    KelProject fProject;
    KelPropertySheetTool fPropertySheetTool;
    KelControlPaletteTool fControlPaletteTool;
    KelLayoutTool fLayoutTool;
    KelGenerateTool fGenerateTool;
    KelStyleTool fStyleTool;
    KelArray<KelObject> fChildViewList;
    KelPrimitiveArray<KelString> fWindowList;
    KelNum<bool> fTemplateIsLoaded;
    KelNum<short> fGalleryType;
    KelNum<bool> fEnableGalleryChoice;
    KelNum<bool> fViewSelected { false };
    KelNum<bool> fClassSelected { false };
    KelNum<bool> fViraravInstalled { false };

    // --- the rest of the state
    // The builder-wide sections kept between runs.
    KelBuilderInfo fInfo;
    // The classes the builder offers, by kind; filled from fInfo at start.
    KelTypeMgr fTypeManager;
    KelDeleteTool fDeleteTool;
    KelCustomizeTool fCustomizeTool;
    KelLoadDLLTool fLoadDLLTool;
    // The Options tool, which chooses the adapters.
    KelAdapterTool fOptions;
    // Follows the selection; its tool view is the edit-dependencies
    // command's.
    KelRef<KelDependencyTool> fDependencyTool;
    KelRef<KelShell> fProjectWindowShell;
    KelRef<KelShell> fPropertySheetShell;
    KelRef<KelShell> fGalleryShell;
    KelRef<KelShell> fDependencyShell;
    KelRef<KelDialog> fMainDialog;
    bool fExiting { false };
    // Whether the design shells of open views show rearrange hints.
    bool fShowHandles { true };
    bool fTemplatesChanged { false };
    bool fResetConnectionMode { true };
    KelPrimitiveArray<KelAtom> fConnectionNames;
    KelTable* fTemplateTable { nullptr };
    // The pictures of the open project, the runtime classes and the gallery.
    KelClassViewPictureMgr fViewManager;

    // --- the File commands: "a file" is the project file
    bool initOpenFile(KelFileInfo& info) override;
    bool initSaveFile(KelFileInfo& info, bool saveAs) override;
    bool validateFileOpen(KelFileInfo& info) override;
    bool validateFileSave(KelFileInfo& info, bool saveAs) override;
    // Opens the project file named by `info`. A file that is no table, a
    // Java project without Java, or a table the project refuses is
    // reported and leaves the open project as it was.
    void openFile(KelFileInfo& info, bool addToHistory) override;
    void doOpenFile(KelFileInfo& info, KelFilePath& path);
    bool saveFile(KelFileInfo& info, bool addToHistory, bool saveAs) override;
    void saveAll() override;
    void closeFile() override;
    void closeAll() override;
    void enableFileTools() override;
    void disableFileTools() override;
    void historyListSelected(KelString& path) override;
    // Inspects the project's selected element.
    void inspect() override;
    void startup() override;
    bool canExitApplication() override;
    // Lets go of the builder-wide lists and references, then the base's
    // exit.
    void exitApplication() override;
    void setupApplicationInfo(KelString& company, KelString& application, KelString& version) override;

    // --- converting dialogs between the MFC and Java kinds
    void translateAllViews();
    void translateSelectedView();
    void convertDialogEl(KelRef<KelViewConnection>& dialog, int type, bool selectResult);
    // One dialog element per entry of the conversions, made in its class.
    void createDialogs(KelTypedSeq* conversions, int type, const KelAtom& className, bool selectResult);
    // True when every class concerned (every project class without
    // conversions) may be written; else the read-only ones are listed.
    bool computeClassWriteStatus(KelTypedSeq* conversions);
    bool getIsDefault(const KelAtom& className, const KelAtom& viewName, int javaKind);
    // The connection names of interactor type 2 of the libraries and the
    // project, sorted; a project may not reuse them.
    void buildInteractorNamesList();
    bool isValidConnectionName(const KelAtom& name);

    // --- File New, the gallery editor and opening a template
    virtual void newFile();
    // The New dialog over the gallery's project and class templates; the
    // item chosen with OK goes to the gallery, which builds it.
    void newDialogTool();
    bool configureNewDilaog();
    // A page of the tab's project and class templates; null without any.
    KelListObject* addThisTab(KelTab* tab);
    // The gallery editor over a copy of the template tabs; with OK the
    // gallery takes the edited tabs back.
    void invokeGalleryEditor();
    bool configureGalleryEditor();
    // Opens the template for editing after the save question; the item
    // hands its table over only when the project opened from it.
    void inspectGivenGalleryTabItem(KelTabItem* item);

    KelGalleryTool fGalleryTool;
    KelNewDialog fNewDialogTool;
    KelGalleryEditor fGalleryEditor;

    // --- about, help and plug-in commands
    // The about box titled "About <product>".
    void about();
    // Each only with a help viewer: the default help file's contents,
    // search, the help on help and technical support topics, and the
    // contents of the API, getting-started and tutorial files.
    void helpContents();
    void searchOnHelp();
    void helpOnHelp();
    void technicalSupport();
    void apiReference();
    void getStart();
    void tutorial();
    // The launch directory's "docs/index.htm" in the web browser.
    void onlineBooks();
    // Each makes its plug-in's tool once, by class name, and starts it;
    // nothing without the plug-in.
    void importIDLFile();
    void createCProxy();
    void configureKBaseVirarav();
    void importObjectVirarav();
    // The project's "Virarav Project Info" adapter evolves the schema.
    void fullSchemaEvolutionVirarav();
    void classSchemaEvolutionVirarav();

private:
    // Whether the file may be loaded at all; otherwise it is recorded.
    bool mayLoad(const KelFilePath& path);
    void skip(const KelFilePath& path, const char* reason);
    std::vector<SkippedDLL> fSkippedDLLs;
    KelString fGalleryMapFile;

    // The top-level menus of the class's menu bar; null without one.
    KelTypedSeq* menuBarMenus();
    void removeMergedMenus();

    void installHooks();
    // Binds a dock view manager of the main window to the toolbar tool's
    // list, so that every toolbar added so far gets its bar.
    void dockToolbars(KelShell& shell);
    void watchMainShell(KelShell& shell);
    void unwatchMainShell();
    void mainShellMinimizing(KelProbeObject*);
    void mainShellSized(KelProbeObject*);
    // The shell whose state the frame follows, held while it does.
    KelRef<KelShell> fWatchedShell;
    // Minimised and not yet restored.
    bool fMinimized { false };
    bool (*fFormerHelpFilter)(const KelString&) { nullptr };
    // The picture manager reads a project's pictures when it has opened and
    // writes them when it closes.
    void followProjectWithPictures();
    void watchChildViews();
    void childViewSelected(KelProbeObject* index);
};

// Lets go of the plug-in tools the commands made.
void kelReleaseBuilderPluginTools();

// The frame from the end of its construction to the start of its
// destruction.
extern KelBuilderFramework* gBuilderFramework;
