// The project wizard: composing the new project's path from the name and
// folder typed, checking them, and writing a personalised copy of the
// template as the new project file. The data sources offered to a new
// project are made here too.
#include "wizards/projwiz.hpp"

#include "design/tabItem.hpp"
#include "design/viewpict.hpp"
#include "glue/builderregister.hpp"
#include "project/projdata.hpp"
#include "project/project.hpp"
#include "project/tablefile.hpp"
#include "window/propobj.hpp"

#include <dialog.hpp>
#include <framewk.hpp>
#include <kelapp.hpp>
#include <kelenum.hpp>
#include <message.hpp>
#include <metaobj.hpp>
#include <table.hpp>
#include <tool.hpp>

#include <algorithm>
#include <filesystem>
#include <string>
#include <strings.h>

namespace {

constexpr unsigned short kFieldProbe = 1024;

// The builder's own messages of the wizard.
constexpr unsigned int kOccupiedFolder = 10993;
constexpr unsigned int kOccupiedFolderTitle = 10994;
constexpr unsigned int kNotWritten = 10995;
constexpr unsigned int kNotWrittenTitle = 10996;

// A KelString can convert to a null pointer, from which a std::string must not be built; null is
// read as the empty string.
std::string text(const KelString& value)
{
    const char* chars = value;
    return chars ? chars : "";
}

KelString messageText(unsigned int id)
{
    KelString loaded;
    loaded.loadKpjString(id);
    return loaded;
}

// Shown without a parent window and with a single OK button. validateNewProject and
// writeProjectFile both report their refusals through it.
void showError(const KelString& message, const KelString& title)
{
    KelMessage box;
    box.display(nullptr, kelExclamationIcon, kelOkButtons, kelApplicationModal, message, title, 0);
}

// Stores the number together with the name of its enumeration type, so the table holds a typed
// enumeration value and not a plain integer.
KelData enumValue(const char* type, long value)
{
    return KelData(KelEnum(static_cast<_KelAtomRecord*>(KelAtom(type)), value));
}

// Gives null both for a missing key and for an entry that is not a table, so a caller has one test
// to make before using the result.
KelTable* tableEntry(KelTable& table, const char* key)
{
    const KelAtom atom(key);
    if (!table.entryExists(atom) || table.getType(atom) != kelTableType)
        return nullptr;
    return static_cast<KelTable*>(table.get(atom));
}

bool isSeparator(char c)
{
    return c == '\\' || c == '/';
}

// The parts of a typed name: a drive ("C:"), a folder and the bare name.
struct TypedName {
    std::string drive;
    // Keeps its closing separator, so drive, folder and bare name joined again give the typed
    // text.
    std::string folder;
    std::string bare;
};

// Cuts by position and checks nothing on disk. "C:proj\app" gives drive "C:", folder "proj\" and
// bare name "app"; "app" alone fills just the bare name; "proj\" leaves the bare name empty.
TypedName splitName(const std::string& typed)
{
    TypedName parts;
    std::string rest = typed;
    // The drive has to come off first: in "C:app" there is no separator, and the colon would
    // otherwise stay in the bare name.
    if (rest.size() >= 2 && rest[1] == ':') {
        parts.drive = rest.substr(0, 2);
        rest.erase(0, 2);
    }
    const std::size_t slash = rest.find_last_of("\\/");
    if (slash != std::string::npos) {
        parts.folder = rest.substr(0, slash + 1);
        rest.erase(0, slash + 1);
    }
    parts.bare = rest;
    return parts;
}

// An empty folder stays empty, since a lone separator would turn it into the root. "D:\work"
// becomes "D:\work\", while "work/" already ends in a separator and is left alone.
std::string withSeparator(std::string folder)
{
    if (!folder.empty() && !isSeparator(folder.back()))
        folder += '\\';
    return folder;
}

// The default folder: "Projects" beside the builder's launch folder.
KelFilePath defaultFolder()
{
    KelFilePath folder = KEL::getLaunchPath();
    folder.setName("");
    folder.popSubDir();
    folder.appendSubDir("Projects");
    return folder;
}

// The default behind fDialogFunc. It waits until the dialog ends, and a result other than 0 counts
// as not confirmed. Before that, validateNewProject has its say on the entered name.
bool openDialog(KelProjectWizard& wizard)
{
    KelDialogArg arg(KelAtom("Project Wizard Dialog"));
    arg.fCaption = "New Project Wizard";
    KelFramework* frame = KelFramework::fMainFrame;
    arg.fParentDialog = frame ? frame->getFrameworkDialog() : nullptr;
    arg.fValidateFunc = &KelProjectWizard::validateNewProject;
    return wizard.createDialogWait(arg) == 0;
}

// The default behind fCloseProjectFunc. Without a main frame there is nothing to close, which
// counts as success. The response is read after the close tool has run, and Cancel is the one
// answer that stops the new project.
bool closeOpenProject()
{
    KelFramework* frame = KelFramework::fMainFrame;
    if (!frame)
        return true;
    frame->fCloseTool.activateAction();
    return frame->fCloseTool.messageResponse() != kelResponseCancel;
}

// Stands in the open hook until another function is installed, so processTemplate can call the
// hook without testing it.
void openNothing(KelFileInfo&, KelFilePath&) { }

// The old and new framework class names for replaceFrameworkAtom. They hold good for one
// traversal: personalise sets them just before it and clears them right after.
KelAtom gFrameworkFrom;
KelAtom gFrameworkTo;

// Changes entries whose value is an atom equal to the old name. Keys are not touched here, which
// is why personalise renames the key of the class itself separately.
bool replaceFrameworkAtom(KelTable* table, long index, void*)
{
    if (table->getType(index) != kelAtomType)
        return true;
    KelAtom value;
    table->get(index).getAtom(value);
    if (value == gFrameworkFrom)
        table->set(index, KelData(gFrameworkTo));
    return true;
}

// The project's folder holds another project's file: one found by "*.kpj"
// under another name than `file` (told apart without regard to case).
bool folderHoldsAnotherProject(const KelFilePath& file)
{
    // The error code form keeps the iterator from throwing. A folder that does not exist yet sets
    // the code, the loop is skipped and the answer is false, so a project in a new folder passes.
    std::error_code failed;
    const std::filesystem::path folder(kelDiskPath(file.getDrivePath()));
    const std::string own = text(file.getName());
    for (std::filesystem::directory_iterator entry(folder, failed), end; !failed && entry != end;
         entry.increment(failed)) {
        // The length test comes first because the suffix is found by stepping back four characters
        // from the end. With app.kpj as the own file, Other.KPJ counts as another project and
        // APP.kpj does not.
        const std::string name = entry->path().filename().string();
        if (name.size() < 4 || strcasecmp(name.c_str() + name.size() - 4, ".kpj") != 0)
            continue;
        if (strcasecmp(name.c_str(), own.c_str()) != 0)
            return true;
    }
    return false;
}

// Folders are kept in the framework's form, whichever separator came in.
KelFilePath asFolder(const KelFilePath& path)
{
    std::string folder = text(path);
    std::replace(folder.begin(), folder.end(), '/', '\\');
    KelFilePath result(folder.c_str());
    result.setName("");
    return result;
}

} // namespace

// ==== KelDBDrivers

KelDBDrivers::KelDBDrivers()
{
    // Null when no data source is in use; then no class matches below and the first source listed
    // becomes the choice at the end.
    KelDataSource* inUse = KelProjectData::getDataSource();
    const KelAtom current = inUse ? inUse->getClassName() : KelAtom();
    const KelAtom base("KelDataSource");
    bool mark = false;
    for (KelMetaObjectIterator it; !it.isDone(); it.next()) {
        KelMetaObject* meta = it.getCurrentMetaObject();
        if (!meta || !meta->inheritsFrom(base))
            continue;
        KelRef<KelDataSource> source;
        // For the class in use the live object itself goes into the list rather than a new one, so
        // the settings it already has are the ones offered.
        if (inUse && meta->className() == current) {
            source = inUse;
            mark = true;
        } else {
            // What was made has to be released according to its kind: a data source is held by the
            // reference, another KelObject is handed to a temporary reference that lets it go at
            // once, and the rest is deleted, which does nothing for null.
            KelProbeObject* made = KelProbeObject::createFromName(meta->className(), nullptr);
            if (auto* typed = dynamic_cast<KelDataSource*>(made))
                source = typed;
            else if (auto* object = dynamic_cast<KelObject*>(made))
                KelRef<KelObject> dropped(object);
            else
                delete made;
        }
        if (!source || text(source->fName).empty())
            continue;
        // Stored as a KelProbeObject pointer because sourceAt reads the entry back as one and
        // casts it down again.
        fDataSources.addData(KelData(static_cast<const KelProbeObject*>(static_cast<KelDataSource*>(source))));
        if (mark) {
            // The source in use is the chosen one from the start, not only
            // once the list is clicked.
            fDataSources.singleSelectAt(fDataSources.length() - 1);
            // Set by hand because the selection probe is not connected until the list is complete,
            // so selecting the entry above does not reach dataSourceSelected.
            fCurrentDataSource = source;
            mark = false;
        }
    }
    // Connected before the fallback selection below, so that choosing entry 0 runs the probe and
    // sets fCurrentDataSource as a click would.
    connectSelection();
    if (hasDataSources() && static_cast<long>(fDataSources.fSelectedAt) < 0)
        fDataSources.singleSelectAt(0);
}

// The list, the chosen source and the legacy flag are taken over, but the probe is registered
// anew: its callback has to reach this object and not the one copied from.
KelDBDrivers::KelDBDrivers(const KelDBDrivers& other)
    : KelObject(other), fDataSources(other.fDataSources), fCurrentDataSource(other.fCurrentDataSource),
      fIsLegacy(other.fIsLegacy)
{
    connectSelection();
}

// This object's probe has been connected since construction, so it is not added again. The current
// source is assigned after the list, so it overrides whatever the probe may have set while the
// list was changing.
KelDBDrivers& KelDBDrivers::operator=(const KelDBDrivers& other)
{
    if (&other == this)
        return *this;
    KelObject::operator=(other);
    fDataSources = other.fDataSources;
    fCurrentDataSource = other.fCurrentDataSource;
    fIsLegacy = other.fIsLegacy;
    return *this;
}

// Takes back the same callback and object pair that connectSelection registered; otherwise the
// field would keep a callback to an object being destroyed.
KelDBDrivers::~KelDBDrivers()
{
    fDataSources.fSelectedAt.removeProbe(static_cast<KelProbeCallback>(&KelDBDrivers::selectionProbe), this);
}

void KelDBDrivers::connectSelection()
{
    fDataSources.fSelectedAt.addProbe(static_cast<KelProbeCallback>(&KelDBDrivers::selectionProbe), this, kFieldProbe);
}

// Works on a copy of the index, as dataSourceSelected takes its argument by reference and is also
// published as a function for the dialog.
void KelDBDrivers::selectionProbe(KelProbeObject*)
{
    KelNum<long> index(static_cast<long>(fDataSources.fSelectedAt));
    dataSourceSelected(index);
}

// With three sources, 0 to 2 are valid. An index outside the list, or an entry that is no data
// source, gives null.
KelDataSource* KelDBDrivers::sourceAt(long index)
{
    if (index < 0 || index >= fDataSources.length())
        return nullptr;
    return dynamic_cast<KelDataSource*>(static_cast<KelProbeObject*>(fDataSources.elementAt(index)));
}

// A negative index means nothing is selected and leaves the current source as it was. An index
// past the end is different: sourceAt gives null and the current source is cleared.
void KelDBDrivers::dataSourceSelected(KelNum<long>& index)
{
    if (static_cast<long>(index) >= 0)
        fCurrentDataSource = sourceAt(static_cast<long>(index));
}

// ==== KelProjectWizard

constinit KelHookSlot<bool (*)(KelProjectWizard&)> KelProjectWizard::fDialogFunc { &openDialog };
// constinit puts the default in before run-time initialisers start, so a replacement installed by
// a static object in another file is not overwritten afterwards.
constinit KelHookSlot<bool (*)()> KelProjectWizard::fCloseProjectFunc { &closeOpenProject };
constinit KelHookSlot<void (*)(KelFileInfo&, KelFilePath&)> KelProjectWizard::fOpenProjectFunc { &openNothing };

// The driver list is a member and therefore complete before this body runs, so the flag can be
// taken from it directly.
KelProjectWizard::KelProjectWizard()
{
    fDBDriversExist = fDBDrivers.hasDataSources();
    connectFields();
}

// Beyond the base part only fCreateNameDir is copied. The name, the paths and the driver list
// start as in a new wizard, so the flag is worked out again from this object's own list.
KelProjectWizard::KelProjectWizard(const KelProjectWizard& other)
    : KelTemplateWizard(other), fCreateNameDir(other.fCreateNameDir)
{
    fDBDriversExist = fDBDrivers.hasDataSources();
    connectFields();
}

KelProjectWizard& KelProjectWizard::operator=(const KelProjectWizard& other)
{
    if (&other == this)
        return *this;
    KelTemplateWizard::operator=(other);
    fCreateNameDir = other.fCreateNameDir;
    return *this;
}

// Both probes from connectFields are removed while the two fields still exist; members are
// destroyed after this body.
KelProjectWizard::~KelProjectWizard()
{
    fName.removeProbe(static_cast<KelProbeCallback>(&KelProjectWizard::nameProbe), this);
    fCreateNameDir.removeProbe(static_cast<KelProbeCallback>(&KelProjectWizard::createNameProbe), this);
}

// Watches the two fields that change the composed path from the dialog. fFolderPath has no probe,
// so code that sets it must see to nameChanged itself, as setFolderPath does.
void KelProjectWizard::connectFields()
{
    fName.addProbe(static_cast<KelProbeCallback>(&KelProjectWizard::nameProbe), this, kFieldProbe);
    fCreateNameDir.addProbe(static_cast<KelProbeCallback>(&KelProjectWizard::createNameProbe), this, kFieldProbe);
}

void KelProjectWizard::nameProbe(KelProbeObject*)
{
    nameChanged();
}

void KelProjectWizard::createNameProbe(KelProbeObject*)
{
    createNameChanged();
}

// The order matters: nameChanged builds on fFolderPath, so the folder has to be in place first.
void KelProjectWizard::setFolderPath(const KelFilePath& folder)
{
    fFolderPath = asFolder(folder);
    nameChanged();
}

void KelProjectWizard::nameChanged()
{
    const TypedName typed = splitName(text(fName));
    std::string bare = typed.bare;
    // One closing dot is dropped, so "app." proposes app.kpj; of two dots the first remains.
    if (!bare.empty() && bare.back() == '.')
        bare.pop_back();
    KelFilePath result;
    result.setDrivePath(static_cast<const char*>(fFolderPath.getDrivePath()));
    if (!typed.drive.empty()) {
        // "C:proj\" names the folder proj at the drive's root.
        std::string folder = typed.drive;
        // "D:" alone and "D:proj\" get a separator after the drive, while "D:\proj\" already has
        // one and must not get a second.
        if (typed.folder.empty() || !isSeparator(typed.folder.front()))
            folder += '\\';
        folder = withSeparator(folder + typed.folder);
        result.setDrivePath(folder.c_str());
        // The base folder changes too, so it outlives this name: after "D:\work\app", typing just
        // "other" is still placed under D:\work\.
        fFolderPath.setDrivePath(folder.c_str());
    } else if (!typed.folder.empty() && isSeparator(typed.folder.front())) {
        // Linux paths carry no drive: a folder from the root names itself.
        const std::string folder = withSeparator(typed.folder);
        result.setDrivePath(folder.c_str());
        fFolderPath.setDrivePath(folder.c_str());
    } else if (!typed.folder.empty()) {
        // A relative folder goes into the result and not into fFolderPath. Otherwise each further
        // change of the name would add it again, as sub\sub\app.kpj.
        result.appendSubDir(typed.folder.c_str());
    }
    // A folder named after the project is added only when none was typed; a drive without a folder
    // still gets one, so "D:app" gives D:\app\app.kpj.
    if (static_cast<bool>(fCreateNameDir) && typed.folder.empty() && !bare.empty())
        result.appendSubDir(bare.c_str());
    if (!bare.empty()) {
        result.setBaseName(bare.c_str());
        result.setType("kpj");
    }
    // The location shows the base folder without the added subfolders; the full path includes them
    // and is what validation and writing work from.
    fLocation = fFolderPath.getDrivePath();
    fFullPath = result.getWholePath();
    fProjectFileInfo.setFilePath(result, 0);
}

// Takes over the folder picked in the file browser and recomposes the path. The browser
// contributes the folder alone; the project's name stays the typed one.
void KelProjectWizard::assignProjectFolder(KelFileInfo& file)
{
    const TypedName typed = splitName(text(fName));
    const KelFilePath chosen = asFolder(KelFilePath(file.getDirectory()));
    fFolderPath = chosen;
    fLocation = chosen.getDrivePath();
    const std::string chosenFolder = text(chosen.getDrivePath());
    if (!typed.drive.empty() && withSeparator(typed.drive + typed.folder) != chosenFolder)
        fName = KelString(typed.bare.c_str());
    else
        nameChanged();
}

bool KelProjectWizard::filesInit(KelFileInfo& file)
{
    // Old filters go first, so opening the browser repeatedly does not pile up the same entry.
    file.removeAllFilters();
    file.addFilter(messageText(10019), KelString("*.kpj"), KelString(""));
    // The browser starts in the proposed folder; the process's current
    // directory, which every thread shares, is left alone.
    file.setFilePath(KelFilePath(fFullPath), 0);
    file.allowMultipleSelect = false;
    return true;
}

// A pick is accepted as it is, because the composed path is checked later in validateNewProject.
bool KelProjectWizard::fileValidate(KelFileInfo&, KelDialog&)
{
    return true;
}

// Passed to the dialog as its check; false refuses the entry. Cancel passes unchecked, so a bad
// name cannot hold the user in the dialog. The path comes from fFullPath, the composed value, and
// not from the raw typed name.
bool KelProjectWizard::validateNewProject(void*, KelDialog*, KelObject* shown, KelDialogReason reason)
{
    if (reason == kelCancelCallback)
        return true;
    auto* wizard = dynamic_cast<KelProjectWizard*>(shown);
    if (!wizard)
        return false;
    const KelFilePath file(wizard->fFullPath);
    KelString name = file.getBaseName();
    if (!KelProject::isValidProjectName(name)) {
        KelString message;
        message.formatKpjMessage(10026, static_cast<const char*>(name));
        showError(message, messageText(10027));
        return false;
    }
    // The name must also do as a class name, since personalise derives the frame class from it, as
    // appFrame from app.
    KelString refusal;
    if (!KelTypePropertyObject::isGoodClassName(name, KelProjectElement::ProjectKind(1), refusal, true, true))
        return false;
    // When the file is already there, the answer to the overwrite question decides alone: the
    // search for another project in the folder below is not reached.
    if (file.fileExists()) {
        KelString question;
        const KelString folder = file.getDrivePath();
        question.formatKpjMessage(10028, static_cast<const char*>(name), static_cast<const char*>(folder));
        KelMessage box;
        return box.display(nullptr, kelQuestionIcon, kelYesNoButtons, kelApplicationModal, question,
                           messageText(10029), 0)
               == kelResponseYes;
    }
    if (folderHoldsAnotherProject(file)) {
        KelString message;
        const KelString folder = file.getDrivePath();
        message.formatKpjMessage(kOccupiedFolder, static_cast<const char*>(folder));
        showError(message, messageText(kOccupiedFolderTitle));
        return false;
    }
    return true;
}

// Runs the whole creation: dialog, closing the open project, personalising a copy, writing it and
// opening the result. False means that no new project was opened, whether by refusal, cancel or a
// failed write.
bool KelProjectWizard::processTemplate(KelRef<KelTabItem> item, KelRef<KelContainer> container, KelRect& rect,
                                       bool insert)
{
    if (!item || !item->fTemplateTable)
        return false;
    KelTable& templateTable = *item->fTemplateTable;
    // Tested before the dialog appears and the fields are reset, so a refused template leaves the
    // wizard's entries as they were.
    if (!KelProjectData::javaEnabled() && KelProject::tableHasJavaViews(templateTable)) {
        KelProject::reportJavaRestriction(0);
        return false;
    }
    KelTemplateWizard::processTemplate(item, container, rect, insert);

    // Clears what an earlier run left. setFolderPath comes last because it ends in nameChanged,
    // which then sees the emptied name and the reset flag.
    fName = KelString("");
    fCreateNameDir = true;
    setFolderPath(defaultFolder());
    KelTable* info = tableEntry(templateTable, "Project");
    const KelAtom layoutKey("Default Layout");
    fDefaultLayout = info && info->entryExists(layoutKey) ? static_cast<int>(static_cast<long>(info->get(layoutKey)))
                                                         : KelProjectData::getDefaultLayout();

    const bool confirmed = fDialogFunc(*this);
    const KelString name = KelFilePath(fFullPath).getBaseName();
    if (!confirmed)
        return false;
    // The open project is closed only after the new one is confirmed. A cancel here ends the run
    // before the project file is written.
    if (!fCloseProjectFunc())
        return false;

    // The gallery's table keeps the template as it is.
    KelTable copy(templateTable);
    personalise(copy, name);

    KelFilePath path(fFullPath);
    // The current save path names the new project while its resources and file are written. It is
    // put back before the result is tested, so a failed write leaves the old path in force too.
    const KelFilePath previous = KelSaveAsTool::fCurrentFilePath;
    KelSaveAsTool::fCurrentFilePath = path;
    processTemplateResources(item);
    const bool written = writeProjectFile(copy);
    KelSaveAsTool::fCurrentFilePath = previous;
    if (!written)
        return false;

    fOpenProjectFunc(fProjectFileInfo, path);
    // Cleared after the opener has run, so a mark set while opening does not make the fresh
    // project look changed.
    KelFramework::fFileNeedsSaving = false;
    return true;
}

// Turns the copied template table into the new project's table, in place. For the name app it sets
// the company "app Company, Inc.", the product app at version 0.0 and, where the template names a
// framework class, renames that class to appFrame.
void KelProjectWizard::personalise(KelTable& copy, const KelString& name)
{
    KelTable* info = copy.getOrCreate(KelAtom("Project"));
    info->delIfExists(KelAtom("Type"));
    copy.delIfExists(KelAtom("Template Picture Name"));

    const std::string bare = text(name);
    const std::string company = bare + " Company, Inc.";
    info->set(KelAtom("Default Layout"), enumValue("Default Layout", static_cast<int>(fDefaultLayout)));
    info->set(KelAtom("Project Type"), KelData(static_cast<int>(fProjectType)));
    info->set(KelAtom("Name"), KelData(KelAtom(bare.c_str())));
    info->set(KelAtom("Company Name"), KelData(KelString(company.c_str())));
    info->set(KelAtom("Product Name"), KelData(KelString(bare.c_str())));
    info->set(KelAtom("Product Version"), KelData(KelString("0.0")));
    info->set(KelAtom("Copyright Message"),
              KelData(KelString(("Copyright (C) " + company + "   All Rights Reserved.").c_str())));
    info->set(KelAtom("Environment"), KelData(1));
    info->set(KelAtom("Project Element Count"), KelData(0L));

    // The data source's own table: what it keeps of a logon is its own
    // choice (a password only sealed, and only when it is to be saved).
    KelDataSource* source = fDBDrivers.fCurrentDataSource;
    // The tests run from left to right, so the source is validated only when a database was asked
    // for and one is chosen. If one fails, no new database entry is written.
    if (static_cast<bool>(fDatabase) && source && source->validateDataSource()) {
        info->set(KelAtom("Database"), KelData(&source->getProperties()));
        info->setOrDefault(KelAtom("Using Legacy Database"), KelData(static_cast<bool>(fDBDrivers.fIsLegacy)),
                           KelData(false), false);
    }

    KelAtom from;
    const KelAtom frameworkKey("KelFramework");
    if (info->entryExists(frameworkKey))
        info->get(frameworkKey).getAtom(from);
    // A template that names no framework class ends here: nothing is renamed, and "Default
    // Deployment" is not set either.
    if (from == KelAtom())
        return;
    const std::string toName = bare + "Frame";
    const KelAtom to(toName.c_str());
    info->set(frameworkKey, KelData(to));
    KelTable* typesList = tableEntry(copy, "Types List");
    if (typesList) {
        if (typesList->entryExists(from)) {
            const long index = typesList->getIndexFromAtom(from);
            // The key is changed inside the existing entry, so the class keeps its position and
            // its table. The lookup by the new name just below works only after this.
            typesList->getElementAddress(index)->fAtom = to;
            if (KelTable* cls = tableEntry(*typesList, toName.c_str())) {
                cls->set(KelAtom("Header File"), KelData(KelString(toName.c_str())));
                cls->set(KelAtom("Implementation File"), KelData(KelString(toName.c_str())));
            }
        }
    }
    if (fPictureMgr)
        fPictureMgr->classNameChanged(from, to);
    int appType = 0;
    const KelAtom appTypeKey("App Type");
    // A type stated by the template is taken as it stands; only without one is it worked out from
    // the views in the types list.
    if (info->entryExists(appTypeKey)) {
        appType = static_cast<int>(static_cast<long>(info->get(appTypeKey)));
    } else if (typesList) {
        appType = KelProject::detectJavaViews(*info, *typesList);
    }
    if (typesList) {
        gFrameworkFrom = from;
        gFrameworkTo = to;
        // Reaches the references to the class inside the types list, such as an atom value naming
        // the old framework class. The project table's own entry was set above, as it lies outside
        // this list.
        typesList->recursiveTraverse(nullptr, false, false, false, &replaceFrameworkAtom, nullptr);
        gFrameworkFrom = KelAtom();
        gFrameworkTo = KelAtom();
    }
    // The type is reduced to two values: 0 stays 0 and any other number becomes 1.
    info->set(KelAtom("Default Deployment"), enumValue("KelProjectGalleryType", appType != 0 ? 1 : 0));
}

// Creates the folder if needed and writes the table. A failure of either step ends in one message
// with its reason and the result false, so processTemplate does not open the file.
bool KelProjectWizard::writeProjectFile(KelTable& table)
{
    KelFilePath path(fFullPath);
    KelFilePath folder;
    folder.setDrivePath(static_cast<const char*>(path.getDrivePath()));
    std::string reason;
    std::error_code failed;
    const std::filesystem::path onDisk(kelDiskPath(folder.getDrivePath()));
    // An existing folder is tested for first because create_directories also returns false when
    // there was nothing to create.
    if (!std::filesystem::is_directory(onDisk, failed) && !std::filesystem::create_directories(onDisk, failed)) {
        reason = "Unable to create the folder '" + text(folder.getDrivePath()) + "': " + failed.message();
    } else {
        try {
            // The writer reports a refusal by throwing a KelString, whose text becomes the reason
            // shown below.
            kelWriteTableFile(table, path);
            return true;
        } catch (const KelString& refused) {
            reason = text(refused);
        }
    }
    KelString message;
    message.formatKpjMessage(kNotWritten, static_cast<const char*>(fFullPath), reason.c_str());
    showError(message, messageText(kNotWrittenTitle));
    return false;
}

// The numbers tie the lists together: a type's number is the position of its entry in the list of
// names, and the header macro holds the count. KelProjectWizard has functions 0 to 4 with count 5
// and fields 0 to 10 with count 11, so adding or moving a member means changing these places
// together.
KEL_FNOFT_H(KelDBDrivers)
KEL_FNOFT_V(KelDBDrivers, void, (KelNum<long>&), 0)
KEL_FNOFT_T(KelDBDrivers)
KEL_FNOFT_E(KelDBDrivers, dataSourceSelected, kelAdapter)
KEL_FNOFT_ET(KelDBDrivers)
KEL_FNOPT_H(KelDBDrivers, KelObject, 1)
KEL_FNOPT_E(KelDBDrivers, 0)
KEL_FNOPT_T(KelDBDrivers)
KEL_FIOFT_H(KelDBDrivers)
KEL_FIOFT_V(KelDBDrivers, KelObjectDataArray, 0)
KEL_FIOFT_V(KelDBDrivers, KelRef<KelDataSource>, 1)
KEL_FIOFT_V(KelDBDrivers, KelNum<bool>, 2)
KEL_FIOFT_T(KelDBDrivers)
KEL_FIOFT_E(KelDBDrivers, fDataSources)
KEL_FIOFT_E(KelDBDrivers, fCurrentDataSource)
KEL_FIOFT_E(KelDBDrivers, fIsLegacy)
KEL_FIOFT_ET(KelDBDrivers)
KEL_FIOPT_H(KelDBDrivers, KelObject, 3)
KEL_FIOPT_E(KelDBDrivers, 0, 0)
KEL_FIOPT_E(KelDBDrivers, 1, 0)
KEL_FIOPT_E(KelDBDrivers, 2, 0)
KEL_FIOPT_T(KelDBDrivers)
KEL_CTC(KelDBDrivers, 0, KEL_BUILDER)
KEL_CREATE(KelDBDrivers)
KEL_GET_MO(KelDBDrivers)
KEL_BUILDER_FORCE_INSTANTIATE(KelDBDrivers)

KEL_FNOFT_H(KelProjectWizard)
KEL_FNOFT_V(KelProjectWizard, void, (KelFileInfo&), 0)
KEL_FNOFT_V(KelProjectWizard, bool, (KelFileInfo&), 1)
KEL_FNOFT_V(KelProjectWizard, bool, (KelFileInfo&, KelDialog&), 2)
KEL_FNOFT_V(KelProjectWizard, void, (), 3)
KEL_FNOFT_V(KelProjectWizard, void, (), 4)
KEL_FNOFT_T(KelProjectWizard)
KEL_FNOFT_E(KelProjectWizard, assignProjectFolder, kelAdapter)
KEL_FNOFT_E(KelProjectWizard, filesInit, kelAdapter)
KEL_FNOFT_E(KelProjectWizard, fileValidate, kelAdapter)
KEL_FNOFT_E(KelProjectWizard, nameChanged, kelAdapter)
KEL_FNOFT_E(KelProjectWizard, createNameChanged, kelAdapter)
KEL_FNOFT_ET(KelProjectWizard)
KEL_FNOPT_H(KelProjectWizard, KelTemplateWizard, 5)
KEL_FNOPT_E(KelProjectWizard, 0)
KEL_FNOPT_E(KelProjectWizard, 1)
KEL_FNOPT_E(KelProjectWizard, 2)
KEL_FNOPT_E(KelProjectWizard, 3)
KEL_FNOPT_E(KelProjectWizard, 4)
KEL_FNOPT_T(KelProjectWizard)
KEL_FIOFT_H(KelProjectWizard)
KEL_FIOFT_V(KelProjectWizard, KelFileInfo, 0)
KEL_FIOFT_V(KelProjectWizard, KelString, 1)
KEL_FIOFT_V(KelProjectWizard, KelString, 2)
KEL_FIOFT_V(KelProjectWizard, KelString, 3)
KEL_FIOFT_V(KelProjectWizard, KelNum<bool>, 4)
KEL_FIOFT_V(KelProjectWizard, KelNum<int>, 5)
KEL_FIOFT_V(KelProjectWizard, KelNum<int>, 6)
KEL_FIOFT_V(KelProjectWizard, KelNum<bool>, 7)
KEL_FIOFT_V(KelProjectWizard, KelNum<bool>, 8)
KEL_FIOFT_V(KelProjectWizard, KelDBDrivers, 9)
KEL_FIOFT_V(KelProjectWizard, KelNum<bool>, 10)
KEL_FIOFT_T(KelProjectWizard)
KEL_FIOFT_E(KelProjectWizard, fProjectFileInfo)
KEL_FIOFT_E(KelProjectWizard, fName)
KEL_FIOFT_E(KelProjectWizard, fLocation)
KEL_FIOFT_E(KelProjectWizard, fFullPath)
KEL_FIOFT_E(KelProjectWizard, fCreateNameDir)
KEL_FIOFT_E(KelProjectWizard, fDefaultLayout)
KEL_FIOFT_E(KelProjectWizard, fProjectType)
KEL_FIOFT_E(KelProjectWizard, fDatabase)
KEL_FIOFT_E(KelProjectWizard, fDBDriversExist)
KEL_FIOFT_E(KelProjectWizard, fDBDrivers)
KEL_FIOFT_E(KelProjectWizard, fClearDatabase)
KEL_FIOFT_ET(KelProjectWizard)
KEL_FIOPT_H(KelProjectWizard, KelTemplateWizard, 11)
KEL_FIOPT_E(KelProjectWizard, 0, 0)
KEL_FIOPT_E(KelProjectWizard, 1, 0)
KEL_FIOPT_E(KelProjectWizard, 2, 0)
KEL_FIOPT_E(KelProjectWizard, 3, 0)
KEL_FIOPT_E(KelProjectWizard, 4, 0)
KEL_FIOPT_E(KelProjectWizard, 5, 0)
KEL_FIOPT_E(KelProjectWizard, 6, 0)
KEL_FIOPT_E(KelProjectWizard, 7, 0)
KEL_FIOPT_E(KelProjectWizard, 8, 0)
KEL_FIOPT_E(KelProjectWizard, 9, 0)
KEL_FIOPT_E(KelProjectWizard, 10, 0)
KEL_FIOPT_T(KelProjectWizard)
KEL_CTC(KelProjectWizard, 0, KEL_BUILDER)
KEL_CREATE(KelProjectWizard)
KEL_GET_MO(KelProjectWizard)
KEL_BUILDER_FORCE_INSTANTIATE(KelProjectWizard)
