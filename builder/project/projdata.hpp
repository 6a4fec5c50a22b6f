// The builder's static facade, KelProjectData: the one place through which
// the rest of the builder reaches the frame, the open project, its element
// lists, its derived file paths and a few builder-wide flags. Every call
// looks the frame up anew, so it always works on the current frame and
// project. Beside it, the product's name that titles and prompts show.
#pragma once

#include "project/projel.hpp"

#include <filepath.hpp>
#include <color.hpp>
#include <hookslot.hpp>

class KelBuilderFramework;
class KelClassViewPictureMgr;
class KelDataSource;
class KelProject;
class KelProjectInfoAdp;
class KelProjElSelectMgr;
class KelClassEl;
class KelProjectView;
class KelProjViewTreeAdp;
class KelResourceElMgr;
class KelFileView;
class KelResources;
class KelTable;
class KelTypeMgr;

// The product's name: string 205 of the core's string table.
KelString kelGetProductName();

class KelProjectData {
public:
    KelProjectData() = delete;

    // --- frame and project
    static KelBuilderFramework* getBuilderFramework();
    // The frame's picture manager; null without a frame.
    static KelClassViewPictureMgr* getPictureManager();
    static KelProject* getProject();
    static void saveProject();
    static KelProjectInfoAdp* getProjectInfoAdp(const KelAtom& name);
    // The open project's selection manager; null without a frame.
    static KelProjElSelectMgr* getSelectManager();
    // The frame's type manager; null without a frame.
    static KelTypeMgr* getTypeManager();
    // A section of the builder information, made empty when missing; null
    // without a frame.
    static KelTable* getBuilderInfoSection(const KelAtom& name);
    // The information takes the section; with `save` it is written to
    // "bldinfo.tbl". False when the file could not be written (the failure
    // was shown and the old file kept) or there is no frame.
    static bool setBuilderInfoSection(const KelAtom& name, KelTable* section, bool save);
    // The project window's tab in front, its tree adapter, and the types
    // and styles tabs; null without them. Defined with the tabs.
    static KelProjectView* getCurrentProjectView();
    static KelProjViewTreeAdp* getCurrentTreeAdapter();
    static KelProjectView* getTypesView();
    static KelProjectView* getStylesView();
    // The factory list new project elements are made from.
    static void setCurrentFactory(KelObjectDataArray* factory);
    static KelObjectDataArray* getCurrentFactory();
    // The project keeps the colour dialog's custom colours.
    static void saveCustomColorList();
    static KelDataSource* getDataSource();
    static int getDevEnviron();
    static int getDefaultLayout();
    // The "Type" of the project information table; 0 without one.
    static int getProjectType();
    static bool isDLLProject();
    static bool isOurProject();
    static KelString getProjectName();
    static KelString getProjectDefName();
    static KelString getClassExportTag();
    static KelString getJavaPackageName();
    static KelString getCopyrightMsg();
    static KelString getCompanyName();
    static KelString getProductName();
    static KelString getVersion();

    // --- paths, each derived from the project file's path
    static KelString getProjectPath();
    static KelFilePath getProjectPathName();
    static KelFilePath getProjectRuntimeTablePathName();
    static KelFilePath getProjectResourceForkPathName();
    static KelFilePath getProjectCPPPathName();
    static KelFilePath getProjectMakeFilePathName();
    static KelFilePath getProjectDllMainPathName();
    // Titles the framework dialog and the builder's main dialog with the
    // product name and the path's base name.
    static void pathChanged(KelFilePath& path);

    // --- the design shells of open views
    // Whether design views show rearrange hints; true without a frame.
    static bool getShowHandles();
    // The project window's bounds, by which design shells are placed;
    // empty without one.
    static KelRect getProjectWindowBounds();
    // The window design shells pop up over; null without one.
    static KelShell* getMainWindow();
    // The frame lists the view object among its open child views and
    // answers its index there; -1 without a frame.
    static long addChildView(KelObject* viewObject);
    static void enableDeleteTool(bool on);
    // The pictures of the class's view follow its rename.
    static void viewNameChanged(const KelAtom& className, const KelAtom& oldName, const KelAtom& newName);

    // --- element lists
    // The element array of the "Type Adapter"; null without one.
    static KelArray<KelProjectElement>* getProjectTypes();
    // The element array of the "Style Adapter"; null without one.
    static KelObjectDataArray* getProjectStyles();
    static KelProjectElement* getClassEl(KelAtom name);
    // The builder's primitive types page and the system types tab's
    // business types; null without them. Defined with the tabs.
    static KelArray<KelProjectElement>* getSysPrimTypes();
    static KelArray<KelProjectElement>* getSysBusTypes();
    // A new project class of the name, under `superClass` when one is
    // given, registered but not yet in the project; null without an open
    // project that may change, or when a class of the name exists. Defined
    // with the tabs.
    static KelClassEl* createNewClass(KelAtom name, KelClassEl* superClass, bool isEnumeration);
    // The types tab adds the class to the project's types.
    static void addNewClassToProject(KelClassEl* cls, bool select);
    // A class leaves the project through the types tab (its tree, the
    // class list and its meta-object); without the tab, the class list.
    static void removeClassEl(KelProjectElement* cls);
    // A class whose superclass is no project class joins the tab's
    // hierarchy roots.
    static void addRootClassEl(KelClassEl* cls);
    // The view pictures kept for the class are discarded.
    static void removeClassPictures(const KelAtom& className);
    // The project's enumeration entry of that name goes; defined with the
    // resource managers.
    static void removeEnumEntry(const KelAtom& name);
    // The open project's resource managers by kind; null without them.
    // Defined with the managers.
    static KelResources* getProjectResources();
    static KelResourceElMgr* getProjectBitmaps();
    static KelResourceElMgr* getProjectIcons();
    static KelResourceElMgr* getProjectCursors();
    static KelResourceElMgr* getProjectFonts();
    static KelResourceElMgr* getProjectStringSeqs();
    static KelResourceElMgr* getProjectColorSeqs();
    static KelResourceElMgr* getProjectEnums();
    static KelResourceElMgr* getProjectImageLists();
    static void selectChildView(KelProjectElement* element);
    static short getProjectGalleryType();
    static void setProjectGalleryType(short type);
    static int projectAppType();

    // --- connection templates, kept by the frame beside the launcher
    // The group's templates; null when the group has none or there is no
    // frame.
    static KelTable* getConnectionTemplateList(const KelAtom& group);
    // Stores the template (the table takes it) and marks the templates
    // changed.
    static void addConnectionTemplate(const KelAtom& group, const KelAtom& name, KelTable* templateTable);
    static void removeConnectionTemplate(const KelAtom& group, const KelAtom& name);
    // The whole table, keyed by group; null without a frame.
    static KelTable* getConnectionTemplates();

    // --- names
    static bool enumTagNameSpaceConflict(KelString tag, KelString& enumName);
    static KelAtom getUniqueEnumTagName(KelString tag);

    // --- flags
    static void enableJava(bool on);
    static bool javaEnabled();
    static void enableDatabase(bool on);
    static bool databaseEnabled();

    // The tag elements of an enumeration of the project; the class
    // elements, which keep them, fill it. None until then.
    static KelHookSlot<KelObjectDataArray* (*)(KelProjectElement& enumeration)> fEnumerationTagsFunc;

    // The dependency tool shows its element again (after a rename); nothing
    // without a frame or a tool.
    static void refreshDependencyTool();

    // The project's file tab and whether the generators write the
    // application object (a project that is no DLL and whose framework
    // class has no source file yet). Defined with the file tab.
    static KelFileView* getFileView();
    static bool generateAppObject();

    // False for a name of the frame's list of connection names; true
    // without a frame. Defined with the dialog conversion.
    static bool isValidConnectionName(const KelAtom& name);

private:
    static KelFilePath derivedPath(const char* type, const char* baseSuffix);
};
