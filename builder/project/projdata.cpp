// The builder's facade over the frame and the open project.
#include "project/projdata.hpp"

#include "frame/bldframe.hpp"
#include "project/project.hpp"
#include "project/selectmgr.hpp"

#include <framewk.hpp>
#include <metaobj.hpp>
#include <shell.hpp>
#include <tool.hpp>

#include <cctype>
#include <string>

namespace {

// Copies the characters into a std::string, with a null pointer becoming the empty string. The
// copy is what lets callers pass a temporary, such as the result of getBaseName(), and keep the
// text after the temporary is gone.
std::string text(const KelString& value)
{
    const char* chars = value;
    return chars ? chars : "";
}

// These two switches belong to the process and not to a project, so they keep their value when no
// frame exists.
bool gJavaEnabled = false;
bool gDatabaseEnabled = false;

// The starting value of the tag hook. Its null means that a type has no tags, so until another
// function is put in the slot, enumTagNameSpaceConflict finds no conflicts.
KelObjectDataArray* noTags(KelProjectElement&)
{
    return nullptr;
}

// Gives null both when there is no project and when the project has no adapter of that name;
// callers cannot tell the two apart.
KelObjectDataArray* adapterElements(const char* name)
{
    KelProjectInfoAdp* adapter = KelProjectData::getProjectInfoAdp(KelAtom(name));
    return adapter ? adapter->getView() : nullptr;
}

} // namespace

// constinit has the slot filled before any dynamic initialization runs. A static object elsewhere
// can thus use or replace the hook at startup, and no later initialization of this file puts
// noTags back over it.
constinit KelHookSlot<KelObjectDataArray* (*)(KelProjectElement&)> KelProjectData::fEnumerationTagsFunc { &noTags };

KelString kelGetProductName()
{
    KelString name;
    name.loadString(205);
    return name;
}

// --- frame and project

KelBuilderFramework* KelProjectData::getBuilderFramework()
{
    // The global pointer wins when it is set. Otherwise the application's main frame is tried, and
    // the cast below gives null if that frame is of another class, which is why the callers in
    // this file test the result.
    if (gBuilderFramework)
        return gBuilderFramework;
    // The inner cast turns the frame handle into a plain pointer, which dynamic_cast needs as its
    // operand.
    return dynamic_cast<KelBuilderFramework*>(static_cast<KelFramework*>(KelFramework::fMainFrame));
}

// The manager is a member of the frame, so the pointer is borrowed: it must not be deleted and is
// good only while the frame lives.
KelClassViewPictureMgr* KelProjectData::getPictureManager()
{
    KelBuilderFramework* frame = getBuilderFramework();
    return frame ? &frame->fViewManager : nullptr;
}

void KelProjectData::removeClassPictures(const KelAtom& className)
{
    if (KelClassViewPictureMgr* pictures = getPictureManager())
        pictures->removeClass(className, true);
}

KelTypeMgr* KelProjectData::getTypeManager()
{
    KelBuilderFramework* frame = getBuilderFramework();
    return frame ? &frame->fTypeManager : nullptr;
}

KelTable* KelProjectData::getBuilderInfoSection(const KelAtom& name)
{
    KelBuilderFramework* frame = getBuilderFramework();
    return frame ? frame->fInfo.getSection(name) : nullptr;
}

// The section is given away by this call, even when it fails: without a frame it is deleted here
// and the result is false. The caller must not delete it again or go on using it after that.
bool KelProjectData::setBuilderInfoSection(const KelAtom& name, KelTable* section, bool save)
{
    KelBuilderFramework* frame = getBuilderFramework();
    if (!frame) {
        delete section;
        return false;
    }
    return frame->fInfo.setSection(name, section, save);
}

// Without a frame the answer is true, so handles count as shown by default.
bool KelProjectData::getShowHandles()
{
    KelBuilderFramework* frame = getBuilderFramework();
    return frame ? frame->fShowHandles : true;
}

KelRect KelProjectData::getProjectWindowBounds()
{
    KelBuilderFramework* frame = getBuilderFramework();
    // The shell is held in a handle that can be empty even when the frame exists, so both the
    // frame and the window are tested before the bounds are asked for.
    KelShell* window = frame ? static_cast<KelShell*>(frame->fProjectWindowShell) : nullptr;
    return window ? window->getBounds() : KelRect();
}

KelShell* KelProjectData::getMainWindow()
{
    KelBuilderFramework* frame = getBuilderFramework();
    return frame ? static_cast<KelShell*>(frame->fProjectWindowShell) : nullptr;
}

// Returns what the frame's list answers for the added object, or -1 when there is no frame or the
// object is null; in that case nothing is added.
long KelProjectData::addChildView(KelObject* viewObject)
{
    KelBuilderFramework* frame = getBuilderFramework();
    return frame && viewObject ? frame->fChildViewList.add(viewObject) : -1;
}

void KelProjectData::enableDeleteTool(bool on)
{
    if (KelBuilderFramework* frame = getBuilderFramework())
        frame->fDeleteTool.fEnabled = on;
}

void KelProjectData::viewNameChanged(const KelAtom& className, const KelAtom& oldName, const KelAtom& newName)
{
    if (KelBuilderFramework* frame = getBuilderFramework())
        frame->fViewManager.viewNameChanged(className, oldName, newName);
}

// The project is a member of the frame, so null here means that there is no frame, not that no
// project has been opened. The project accessors below rest on this and fall back to 0, false,
// null or an empty string.
KelProject* KelProjectData::getProject()
{
    KelBuilderFramework* frame = getBuilderFramework();
    return frame ? &frame->fProject : nullptr;
}

// Starts the frame's save tool instead of writing anything here, so a save asked for in code takes
// the same path as the tool's own action.
void KelProjectData::saveProject()
{
    if (KelBuilderFramework* frame = getBuilderFramework())
        frame->fSaveTool.startAction();
}

KelProjElSelectMgr* KelProjectData::getSelectManager()
{
    KelProject* project = getProject();
    return project ? static_cast<KelProjElSelectMgr*>(project->fSelectManager) : nullptr;
}

// The current factory is a static member of KelProject, so setting and reading it works without a
// frame, unlike most of the project's other data.
void KelProjectData::setCurrentFactory(KelObjectDataArray* factory)
{
    KelProject::fCurrentFactory = factory;
}

KelObjectDataArray* KelProjectData::getCurrentFactory()
{
    return KelProject::fCurrentFactory;
}

void KelProjectData::saveCustomColorList()
{
    if (KelProject* project = getProject())
        project->saveColorList();
}

KelProjectInfoAdp* KelProjectData::getProjectInfoAdp(const KelAtom& name)
{
    KelProject* project = getProject();
    return project ? project->getProjInfoAdp(name) : nullptr;
}

KelDataSource* KelProjectData::getDataSource()
{
    KelProject* project = getProject();
    return project ? static_cast<KelDataSource*>(project->fCurrentDataSource) : nullptr;
}

int KelProjectData::getDevEnviron()
{
    KelProject* project = getProject();
    return project ? static_cast<int>(project->fDevEnviron) : 0;
}

int KelProjectData::getDefaultLayout()
{
    return KelProject::fDefaultLayout;
}

// Zero stands for three cases besides a stored 0: no project, no project table, and a table
// without a "Type" entry.
int KelProjectData::getProjectType()
{
    KelProject* project = getProject();
    KelTable* info = project ? project->getProjectInfoTable() : nullptr;
    if (!info)
        return 0;
    return static_cast<int>(info->getOrDefault(KelAtom("Type"), KelData(0)));
}

bool KelProjectData::isDLLProject()
{
    KelProject* project = getProject();
    return project && project->isDLLProject();
}

bool KelProjectData::isOurProject()
{
    KelProject* project = getProject();
    return project && project->isOurProject();
}

KelString KelProjectData::getProjectName()
{
    KelProject* project = getProject();
    return project ? KelString(project->fName) : KelString("");
}

KelString KelProjectData::getProjectDefName()
{
    std::string name = text(getProjectName());
    // toupper is defined only for unsigned char values and EOF, so a negative char has to be
    // converted first. The change goes byte by byte: "Order1" becomes "ORDER1", and digits and
    // punctuation stay as they are.
    for (char& c : name)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return KelString(name.c_str());
}

// Built on the upper-case name: a project called "Order" gives "ORDER_CLASS". With no project the
// name is empty and only "_CLASS" is left.
KelString KelProjectData::getClassExportTag()
{
    return KelString((text(getProjectDefName()) + "_CLASS").c_str());
}

KelString KelProjectData::getJavaPackageName()
{
    KelProject* project = getProject();
    return project ? project->getJavaPackageName() : KelString("");
}

KelString KelProjectData::getCopyrightMsg()
{
    KelProject* project = getProject();
    return project ? project->copyrightMsg() : KelString("");
}

KelString KelProjectData::getCompanyName()
{
    KelProject* project = getProject();
    return project ? project->companyName() : KelString("");
}

KelString KelProjectData::getProductName()
{
    KelProject* project = getProject();
    return project ? project->productName() : KelString("");
}

KelString KelProjectData::getVersion()
{
    KelProject* project = getProject();
    return project ? project->version() : KelString("");
}

// --- paths

KelString KelProjectData::getProjectPath()
{
    // The path comes from a static member of the save-as tool, so the path functions need neither
    // a frame nor a project object.
    return KelSaveAsTool::fCurrentFilePath.getDrivePath();
}

KelFilePath KelProjectData::getProjectPathName()
{
    return KelSaveAsTool::fCurrentFilePath;
}

// Works on a copy, so the current project path stays unchanged. The suffix goes onto the base name
// before the type is set: for a project file with the base name shop, "cpp" and "_dllmain" give
// shop_dllmain.cpp, and a null suffix gives shop.cpp in the same place.
KelFilePath KelProjectData::derivedPath(const char* type, const char* baseSuffix)
{
    KelFilePath path(KelSaveAsTool::fCurrentFilePath);
    if (baseSuffix)
        path.setBaseName((text(path.getBaseName()) + baseSuffix).c_str());
    path.setType(type);
    return path;
}

KelFilePath KelProjectData::getProjectRuntimeTablePathName()
{
    return derivedPath("tbl", nullptr);
}

KelFilePath KelProjectData::getProjectResourceForkPathName()
{
    return derivedPath("rc", nullptr);
}

KelFilePath KelProjectData::getProjectCPPPathName()
{
    return derivedPath("cpp", nullptr);
}

KelFilePath KelProjectData::getProjectMakeFilePathName()
{
    return derivedPath("dsp", nullptr);
}

KelFilePath KelProjectData::getProjectDllMainPathName()
{
    // The suffix keeps this file apart from the one of getProjectCPPPathName, which has the same
    // type and would otherwise have the same path.
    return derivedPath("cpp", "_dllmain");
}

// Puts the product name, and the base name of the given path if it has one, into the window
// titles. The title is built from the argument and not from the save-as tool's current path.
// Without a framework dialog nothing is changed, not even the main dialog's title.
void KelProjectData::pathChanged(KelFilePath& path)
{
    KelBuilderFramework* frame = getBuilderFramework();
    KelDialog* dialog = frame ? frame->getFrameworkDialog() : nullptr;
    if (!dialog)
        return;
    std::string title = text(kelGetProductName());
    const std::string base = text(path.getBaseName());
    // A path without a base name leaves the product name alone, without a trailing dash.
    if (!base.empty())
        title += " - " + base;
    const KelString shown(title.c_str());
    dialog->setTitle(shown);
    if (frame->fMainDialog)
        frame->fMainDialog->setTitle(shown);
}

// --- element lists

KelArray<KelProjectElement>* KelProjectData::getProjectTypes()
{
    // The adapter's view is a general array, so the cast checks that it really is an array of
    // project elements. Null can therefore mean no project, no adapter, or a view of another type,
    // and callers must test it.
    return dynamic_cast<KelArray<KelProjectElement>*>(adapterElements("Type Adapter"));
}

KelObjectDataArray* KelProjectData::getProjectStyles()
{
    return adapterElements("Style Adapter");
}

KelProjectElement* KelProjectData::getClassEl(KelAtom name)
{
    KelProject* project = getProject();
    return project ? project->findClassElement(name) : nullptr;
}

void KelProjectData::selectChildView(KelProjectElement* element)
{
    // An element whose view is not open has no shell, and then the call does nothing; it does not
    // open one.
    if (element && element->getOpenShell())
        element->getOpenShell()->bringToTop(false);
}

short KelProjectData::getProjectGalleryType()
{
    KelBuilderFramework* frame = getBuilderFramework();
    return frame ? static_cast<short>(frame->fGalleryType) : 0;
}

void KelProjectData::setProjectGalleryType(short type)
{
    if (KelBuilderFramework* frame = getBuilderFramework())
        frame->fGalleryType = type;
}

int KelProjectData::projectAppType()
{
    // Folds the gallery type into two answers: 0 stays 0 and any other value gives 3. Without a
    // frame the gallery type is 0, and so is the answer.
    return getProjectGalleryType() != 0 ? 3 : 0;
}

// --- names

bool KelProjectData::enumTagNameSpaceConflict(KelString tag, KelString& enumName)
{
    // Cleared first, so a caller that gets false finds an empty name and not one left from an
    // earlier call.
    enumName = KelString("");
    KelArray<KelProjectElement>* types = getProjectTypes();
    if (!types)
        return false;
    // The tag is made an atom once, ahead of the loops, because element names are compared as
    // atoms.
    const KelAtom sought(tag);
    for (long i = 0; i < types->length(); ++i) {
        KelProjectElement* type = (*types)[i];
        // Only types of this one kind are asked for tags; empty slots in the list are passed over
        // as well.
        if (!type || type->getKind() != KelProjectElement::kelOtherClassKind)
            continue;
        // The tags come through the hook, and a null answer just means that this type has none, so
        // the search goes on with the next type.
        KelObjectDataArray* tags = fEnumerationTagsFunc(*type);
        if (!tags)
            continue;
        for (long k = 0; k < tags->length(); ++k) {
            KelProjectElement* element = KelProjectElement::elementAt(*tags, k);
            if (element && element->elementName() == sought) {
                // The first match ends the search: enumName gets the type that owns the tag, and
                // later types with the same tag are not reported.
                enumName = KelString(type->elementName());
                return true;
            }
        }
    }
    return false;
}

// Tries the tag as given, then with 1, 2 and so on until no type has it. If "Red" and "Red1" are
// taken, the result is "Red2". With no list of types there can be no conflict and the tag comes
// back unchanged. The name is not reserved, so a second call before the tag is added gives the
// same answer.
KelAtom KelProjectData::getUniqueEnumTagName(KelString tag)
{
    KelString candidate = tag;
    KelString ignored;
    // The number is put on the original tag and not on the last candidate, so the third try is
    // "Red2" and not "Red12".
    for (long counter = 1; enumTagNameSpaceConflict(candidate, ignored); ++counter)
        candidate = KelString((text(tag) + std::to_string(counter)).c_str());
    return KelAtom(candidate);
}

// --- flags

void KelProjectData::enableJava(bool on)
{
    gJavaEnabled = on;
}

bool KelProjectData::javaEnabled()
{
    return gJavaEnabled;
}

void KelProjectData::enableDatabase(bool on)
{
    // The drivers' list of data sources joins the condition with the
    // database wizard's drivers.
    gDatabaseEnabled = on && KelMetaObject::getMetaObject(KelAtom("KelDataSource"), true) != nullptr;
    // The desk's "Select Source" command follows it.
    if (KelProject* project = getProject(); project && project->fDBManager)
        project->fDBManager->setFieldByName(KelAtom("fEnableDatabase"), KelData(gDatabaseEnabled));
}

bool KelProjectData::databaseEnabled()
{
    // This can be false after enableDatabase(true), because the switch also needs the
    // KelDataSource class to be present at the time of that call.
    return gDatabaseEnabled;
}

// ==== connection templates

KelTable* KelProjectData::getConnectionTemplateList(const KelAtom& group)
{
    KelBuilderFramework* frame = getBuilderFramework();
    if (!frame)
        return nullptr;
    KelTable* templates = frame->getTemplateTable();
    // The entry must exist and must be a table before the cast below is right; a group name that
    // holds a plain value is treated as a missing group.
    if (!templates->entryExists(group) || templates->getType(group) != kelTableType)
        return nullptr;
    return static_cast<KelTable*>(templates->get(group));
}

void KelProjectData::addConnectionTemplate(const KelAtom& group, const KelAtom& name, KelTable* templateTable)
{
    KelBuilderFramework* frame = getBuilderFramework();
    if (!frame) {
        // The template table is handed over by the caller, so it is deleted here when there is no
        // frame to hold it.
        delete templateTable;
        return;
    }
    // A group that does not exist yet is created on the way, so the first template of a group
    // needs no preparation.
    frame->getTemplateTable()->getOrCreate(group)->set(name, KelData(templateTable));
    frame->fTemplatesChanged = true;
}

// A missing group, or no frame, ends the call without marking the templates as changed. Once the
// group is found they are marked, whether or not it held the name.
void KelProjectData::removeConnectionTemplate(const KelAtom& group, const KelAtom& name)
{
    KelTable* list = getConnectionTemplateList(group);
    if (!list)
        return;
    list->delIfExists(name);
    // The frame needs no test here, because getConnectionTemplateList gives a list only when there
    // is a frame.
    getBuilderFramework()->fTemplatesChanged = true;
}

void KelProjectData::refreshDependencyTool()
{
    KelBuilderFramework* frame = getBuilderFramework();
    // The tool is held through a pointer or handle of its own and may be absent while the frame
    // exists, so both are tested before it is dereferenced.
    if (!frame || !frame->fDependencyTool)
        return;
    // Assigning the handle its own element announces the change to its
    // listeners, which redraw.
    KelDependencyTool& tool = *frame->fDependencyTool;
    tool.fProjectEl = static_cast<KelProjectElement*>(tool.fProjectEl);
}

// Gives the whole table with its groups, still held by the frame; getConnectionTemplateList picks
// a single group out of it.
KelTable* KelProjectData::getConnectionTemplates()
{
    KelBuilderFramework* frame = getBuilderFramework();
    return frame ? frame->getTemplateTable() : nullptr;
}
