// The gallery's template store: the map file, the template files with
// their pictures, and the resource files of the templates, all below the
// gallery folder of the launch directory.
#include "design/gallery.hpp"

#include "classes/classel.hpp"
#include "classes/memberel.hpp"
#include "connections/viewconn.hpp"
#include "project/projdata.hpp"
#include "project/project.hpp"

#include <kelapp.hpp>
#include <message.hpp>
#include <seq.hpp>
#include <table.hpp>
#include <tool.hpp>

#include <platform/afx_except.hpp>
#include <platform/kernel.hpp>

#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

// Starts as an empty function, so saveMapFile can call it without a test before a higher layer has
// filled it. constinit sets the slot at compile time, so another file's static initialiser can
// already assign it without being overwritten later.
constinit KelHookSlot<void (*)()> KelGalleryTool::fSaveTemplatePicturesFunc { []() { } };
// Answers true on success, as writeTableSafely expects. MOVEFILE_COPY_ALLOWED is not passed, so a
// move to another volume fails; the temporary file is therefore made beside its target.
constinit KelHookSlot<bool (*)(const char*, const char*)> KelGalleryTool::fMoveFileFunc {
    [](const char* from, const char* to) { return MoveFileEx(from, to, MOVEFILE_REPLACE_EXISTING) != FALSE; }
};

namespace {

namespace fs = std::filesystem;

// These names are the keys under which values are stored in the template files. Changing one makes
// the entries of files already written unreachable.
const KelAtom kProject("Project");
const KelAtom kName("Name");
const KelAtom kType("Type");
const KelAtom kDeployment("Default Deployment");
const KelAtom kLayout("Default Layout");
const KelAtom kPictureName("Template Picture Name");
const KelAtom kTypesList("Types List");
const KelAtom kPrimary("Is Primary Class");
// Not a real class: the pictures of the templates are filed in the project's picture manager under
// this name, each with its file's base name as the view name.
const KelAtom kTemplatePictures("KEL Template Class Pictures");
// Stays below the int limit of 2147483647, so that storeTemplate can add one to the count first
// and compare afterwards without overflow.
constexpr int kLargestCount = 2000000000;

// Turns a null character pointer into the empty string, because building a std::string from null
// is undefined. The helpers below rely on this when they look at the first characters of a name.
std::string plain(const KelString& value)
{
    const char* chars = value;
    return chars ? chars : "";
}

// The path with the disk's separators.
std::string disk(const KelFilePath& path)
{
    std::string name;
    for (const char* c = static_cast<const char*>(path); c && *c; ++c) {
        const char next = *c == '\\' ? '/' : *c;
        if (next == '/' && !name.empty() && name.back() == '/')
            continue;
        name.push_back(next);
    }
    return name;
}

// Works on a copy and changes only the file type, so the result lies in the same folder as the
// path given. writeTableSafely gets its two sibling files this way.
KelFilePath withType(const KelFilePath& path, const char* type)
{
    KelFilePath result(path);
    result.setType(type);
    return result;
}

KelString messageText(unsigned int id)
{
    KelString loaded;
    loaded.loadKpjString(id);
    return loaded;
}

void show(const KelString& text, unsigned int titleId, KelMessageBoxType icon)
{
    KelMessage box;
    box.display(nullptr, icon, kelOkButtons, static_cast<KelMessageBoxModality>(1), text, messageText(titleId), 0);
}

// The error code is fetched before anything else, because a later system call may overwrite it;
// callers must likewise ask before they clean up. FORMAT_MESSAGE_IGNORE_INSERTS is needed since no
// arguments are supplied for placeholders in the system's text. When there is no text for the
// code, its number is shown instead.
KelString lastErrorText()
{
    const DWORD error = GetLastError();
    char buffer[512] = {};
    if (FormatMessage(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, error, 0, buffer,
                      sizeof buffer, nullptr)
        == 0)
        std::snprintf(buffer, sizeof buffer, "System error %lu", static_cast<unsigned long>(error));
    return KelString(buffer);
}

// A missing file is left alone. CopyFile carries the attributes of its source along, so a copy of
// a read-only file could otherwise be neither deleted nor overwritten later.
void clearAttributes(const std::string& path)
{
    // Plain attributes: no longer read-only, hidden or a system file.
    if (GetFileAttributes(path.c_str()) != INVALID_FILE_ATTRIBUTES)
        SetFileAttributes(path.c_str(), FILE_ATTRIBUTE_NORMAL);
}

// Writes straight to the path given. A failure leaves as a thrown CException pointer, which the
// callers catch, report and release with Delete, as MFC requires.
void writeText(KelTable& table, const KelFilePath& path)
{
    // The writer's temporary sibling is named from the path as given, so
    // the path goes with the disk's separators.
    table.write(KelFilePath(disk(path).c_str()), kelTextTableFormat, true, '\t', 1);
}

// Answers null both for a missing key and for a value that is no table, so a caller needs just one
// test before using the entry.
KelTable* tableEntry(KelTable& table, const KelAtom& key)
{
    KelData value;
    if (!table.get(key, value) || value.getType() != kelTableType)
        return nullptr;
    return static_cast<KelTable*>(value);
}

// The file name of an item's template file: a bare name, or one below the
// gallery's own folder relative to the launch directory (as saving names
// it). Anything else is refused as the empty name.
KelString templateFileName(KelTabItem& item)
{
    if (item.fTemplateFile.getNumFiles() == 0)
        return KelString("");
    const KelFilePath stored = item.fTemplateFile.getFilePath(0);
    std::string folder = plain(stored.getDrivePath());
    for (char& c : folder)
        if (c == '/')
            c = '\\';
    if (!folder.empty() && folder != "TEMPLATE\\MFC\\" && folder != "TEMPLATE\\JAVA\\")
        return KelString("");
    return stored.getName();
}

// The item's template file in the gallery folder; false for a name that
// would lead out of it.
bool galleryFile(KelTabItem& item, KelFilePath& path)
{
    const KelString name = templateFileName(item);
    if (!KelGalleryTool::isBareFileName(name))
        return false;
    path = KelGalleryTool::getTemplatePath();
    path.setName(name);
    return true;
}

// Whether the folder is the gallery folder or its RESOURCE folder, where
// deletions are allowed.
bool insideGallery(const fs::path& folder)
{
    std::error_code error;
    const fs::path gallery = fs::weakly_canonical(disk(KelGalleryTool::getTemplatePath()), error);
    const fs::path wanted = fs::weakly_canonical(folder, error);
    if (error)
        return false;
    // A path ending in a separator has no file name and would not compare equal to the same folder
    // without the separator, so both sides lose it first.
    auto trimmed = [](fs::path p) { return p.has_filename() ? p : p.parent_path(); };
    const fs::path g = trimmed(gallery);
    const fs::path w = trimmed(wanted);
    return w == g || w == g / "RESOURCE";
}

// Slot 0 holds the file concerned. For a renaming, the caller adds the new path in slot 1.
KelFileInfo infoOf(const KelFilePath& path)
{
    KelFileInfo info;
    info.setFilePath(path, 0);
    return info;
}

// An empty prefix matches nothing. Without that test it would match every name, and
// deleteTemplateResources would empty the whole resource folder.
bool startsWithPrefix(const std::string& name, const std::string& prefix)
{
    return !prefix.empty() && name.size() >= prefix.size() && name.compare(0, prefix.size(), prefix) == 0;
}

// The gallery editor names an imported file relative to the gallery
// folder; it is read from there, never from the current directory.
KelFilePath fromGallery(const KelFilePath& path)
{
    const std::string named = plain(path);
    const bool absolute = !named.empty() && (named[0] == '/' || named[0] == '\\' || (named.size() > 1 && named[1] == ':'));
    if (absolute)
        return path;
    KelFilePath joined((plain(KelGalleryTool::getTemplatePath()) + named).c_str());
    joined.fullyQualifyPath();
    return joined;
}

} // namespace

// ==== paths and names

KelFilePath KelGalleryTool::qualifyTemplatePath(KelFilePath path, bool defaults)
{
    std::string folder = defaults ? "DEFAULT_" : "";
    folder += plain(fCurrentMapFile) == "JavaTemplate.map" ? "JAVA" : "MFC";
    path.appendSubDir(folder.c_str());
    return path;
}

KelFilePath KelGalleryTool::getTemplateDefaultsPath()
{
    KelFilePath path(KEL::getLaunchPath().getDrivePath());
    path.appendSubDir("TEMPLATE");
    return qualifyTemplatePath(path, true);
}

// Refuses empty names, control characters, separators, the colon and the characters Windows
// forbids in file names. Two dots in a row are refused anywhere, so "a..b" fails as well, whereas
// "temp3_Order.kpj" passes. The characters are read as unsigned, so letters above 127 are not
// mistaken for control characters.
bool KelGalleryTool::isBareFileName(const KelString& name)
{
    const std::string text = plain(name);
    if (text.empty() || text == "." || text == "..")
        return false;
    for (unsigned char c : text)
        if (c < 32 || std::string("\\/:*?\"<>|").find(static_cast<char>(c)) != std::string::npos)
            return false;
    return text.find("..") == std::string::npos;
}

// Splits a base name of the form "temp", digits, underscore, rest. "temp12_Order.kpj" gives
// "temp12_" with keepPrefix and "Order" without. A name of another form, such as "Shipping.kpj",
// gives "Shipping_" or the empty string. The kept prefix ends in an underscore in either case,
// which the matching of resource files relies on.
KelString KelGalleryTool::stripTemplateInformationFromName(KelFilePath path, bool keepPrefix)
{
    const std::string base = plain(path.getBaseName());
    // compare shortens the range to the length of the name, so a base name of fewer than four
    // characters is simply unequal and nothing is read past its end.
    if (base.compare(0, 4, "temp") == 0) {
        std::size_t at = 4;
        while (at < base.size() && base[at] >= '0' && base[at] <= '9')
            ++at;
        // At least one digit must follow "temp" and an underscore must follow the digits;
        // "temp_Order" and "temp12" therefore count as names without a template number.
        if (at > 4 && at < base.size() && base[at] == '_')
            return KelString((keepPrefix ? base.substr(0, at + 1) : base.substr(at + 1)).c_str());
    }
    return KelString(keepPrefix ? (base + "_").c_str() : "");
}

// Answers what stands between "temp" and the first underscore or dot, so "temp12_Order.kpj" gives
// "12". A name that does not begin with "temp" gives the empty string.
KelString KelGalleryTool::extractTemplateNumberFromName(KelFilePath path)
{
    const std::string name = plain(path.getName());
    if (name.compare(0, 4, "temp") != 0)
        return KelString("");
    const std::size_t end = name.find_first_of("_.", 4);
    return KelString(name.substr(4, end == std::string::npos ? std::string::npos : end - 4).c_str());
}

// Uses the count as it stands and does not advance it; storeTemplate does that. Two calls with no
// template stored between them give the same name.
KelString KelGalleryTool::getTemplateFileBaseName()
{
    return KelString(("temp" + std::to_string(fTemplateCount)).c_str());
}

// Reads the name that markProject put into the "Project" table, stored either as a string or as an
// atom. Spaces are dropped because the result becomes part of a file name: "Order Entry" gives
// "OrderEntry". A table without a name gives the empty string.
KelString KelGalleryTool::getTemplateNameFromTable(KelTable& table)
{
    KelTable* project = tableEntry(table, kProject);
    KelData value;
    std::string name;
    if (project && project->get(kName, value)) {
        if (value.getType() == kelStringType)
            name = plain(static_cast<KelString>(value));
        else if (value.getType() == kelAtomType)
            name = static_cast<KelAtom>(value).str();
    }
    std::string compact;
    for (char c : name)
        if (c != ' ')
            compact.push_back(c);
    return KelString(compact.c_str());
}

// ==== the folder and the map file

void KelGalleryTool::checkForTemlateDirectory()
{
    KelFilePath resources = getTemplatePath();
    resources.appendSubDir("RESOURCE");
    std::error_code error;
    fs::create_directories(disk(resources), error);
}

// An existing map file is left as it is. Otherwise the numbering starts again at 0 and a map
// without tabs is written. The gallery folder must exist by then, since this method does not make
// it.
void KelGalleryTool::checkForTemlateMapFile()
{
    const KelFilePath path = mapFilePath();
    if (path.fileExists())
        return;
    fTemplateCount = 0;
    KelTable map(4);
    map.set(KelAtom("Count"), KelData(0));
    map.set(KelAtom("Tab List"), KelData(new KelTypedSeq(kelTableType, 1, true)));
    try {
        writeText(map, path);
    } catch (CException* error) {
        error->ReportError();
        error->Delete();
    }
}

// Writes the table to the temporary sibling first, so a failing write leaves the target untouched.
// An existing target is then copied to the backup and deleted before the move; if either step or
// the move itself fails, the user is told and the backup is copied back. A target that did not
// exist needs no backup and is not restored.
bool KelGalleryTool::writeTableSafely(const KelFilePath& path, KelTable& table)
{
    const std::string target = disk(path);
    const std::string temporary = disk(withType(path, "~~~"));
    const std::string backup = disk(withType(path, "@@@"));
    try {
        writeText(table, KelFilePath(temporary.c_str()));
    } catch (CException* error) {
        error->ReportError();
        error->Delete();
        return false;
    }
    bool backedUp = false;
    bool moved = false;
    if (GetFileAttributes(target.c_str()) != INVALID_FILE_ATTRIBUTES) {
        if (CopyFile(target.c_str(), backup.c_str(), FALSE)) {
            backedUp = true;
            // The backup inherits the target's attributes; a read-only one could not be deleted at
            // the end.
            clearAttributes(backup);
            if (DeleteFile(target.c_str()))
                moved = fMoveFileFunc(temporary.c_str(), target.c_str());
        }
    } else {
        moved = fMoveFileFunc(temporary.c_str(), target.c_str());
    }
    // The error text is taken before the temporary file is deleted, because that call may replace
    // the last error code.
    const KelString failure = moved ? KelString("") : lastErrorText();
    // After a successful move there is nothing left under this name and the call does nothing;
    // after a failure it removes the leftover.
    DeleteFile(temporary.c_str());
    if (!moved) {
        KelString text;
        text.formatKpjMessage(10051, target.c_str(), static_cast<const char*>(failure));
        show(text, 10052, kelInformationIcon);
        if (backedUp)
            CopyFile(backup.c_str(), target.c_str(), FALSE);
    }
    if (backedUp)
        DeleteFile(backup.c_str());
    return moved;
}

// Writes the count along with the tabs, so that numbers already given to template files are not
// handed out again in a later session. Methods that change the items or the count call this last.
void KelGalleryTool::saveMapFile()
{
    KelTable map(4);
    map.set(KelAtom("Count"), KelData(fTemplateCount));
    auto* tabs = new KelTypedSeq(kelTableType, 1, true);
    // Starts at 1 because the first tab is built from the palette and does not belong in the map
    // file.
    for (long i = 1; i < fTabs.length(); ++i)
        tabs->pushValue(KelData(&fTabs[i]->getProperties(false)));
    map.set(KelAtom("Tab List"), KelData(tabs));
    writeTableSafely(mapFilePath(), map);
    fSaveTemplatePicturesFunc();
}

// ==== saving an element as a template

void KelGalleryTool::insertTemplateIntoGallery(KelProjectElement* element, long position)
{
    if (!element) {
        show(messageText(10055), 10056, kelInformationIcon);
        return;
    }
    if (element->isA(KelAtom("KelTypesView")))
        saveProjectToDisk(element, position);
    else if (element->isA(KelAtom("KelClassEl")))
        saveClassToDisk(element, position);
    else if (element->isA(KelAtom("KelFieldEl")))
        saveFieldToDisk(element, position);
    else if (element->isA(KelAtom("KelFunctionEl")))
        saveFunctionToDisk(element, position);
    else
        show(messageText(10065), 10066, kelInformationIcon);
}

namespace {

KelTab* currentTab(KelGalleryTool& tool)
{
    return tool.fCurrentTab ? static_cast<KelTab*>(tool.fCurrentTab) : nullptr;
}

// A position outside the list appends: with three items, 1 puts the new one in second place, while
// -1 and 3 put it at the end. Without a current tab nothing is inserted.
void insertItem(KelGalleryTool& tool, KelRef<KelTabItem> item, long position)
{
    KelTab* tab = currentTab(tool);
    if (!tab)
        return;
    const KelData value(static_cast<const KelProbeObject*>(static_cast<KelTabItem*>(item)));
    if (position < 0 || position >= tab->fItems.length())
        tab->fItems.addData(value);
    else
        tab->fItems.insertDataAt(position, value);
}

// What every saved item shares: its table is read again on demand and its
// picture is kept under the template pseudo class by its file's base name.
void finishItem(KelTabItem& item, const KelFilePath& file)
{
    item.fTemplateFile.removeAllFiles();
    item.fTemplateFile.setFilePath(file, 0);
    item.fTemplateTable.reset();
    item.fToolTipText = item.fName;
    item.fClassName = kTemplatePictures;
    item.fViewName = KelAtom(static_cast<const char*>(file.getBaseName()));
}

short galleryType()
{
    return KelGalleryTool::fJavaGalleryFunc() ? 1 : 0;
}

// Must run before saveTemplateFile, which forms the file name from the name set here. The type, 1
// to 4, must not be 0, because isTableATemplateProject takes a table with 0 for an ordinary
// project.
void markProject(KelTable& table, int type, const KelString& name)
{
    KelTable* project = table.getOrCreate(kProject);
    project->set(kType, KelData(type));
    project->set(kDeployment, KelData(galleryType()));
    project->set(kLayout, KelData(static_cast<int>(KelProject::fDefaultLayout)));
    project->set(kName, KelData(name));
}

KelPictureUnion image(long id)
{
    KelPictureUnion picture;
    picture.fImageId = id;
    return picture;
}

// Call it only after saveTemplateFile, which still writes the template's pictures through the
// manager.
void dropManager(KelClassViewPictureMgr* manager)
{
    if (!manager)
        return;
    // The lists were lent by the project's manager.
    manager->removeAll(false, true);
    delete manager;
}

} // namespace

// Saves the project that is open and ignores the element. The picture manager passed on is the
// project's own, so unlike the temporary managers of the other saving methods it is not dropped
// afterwards.
void KelGalleryTool::saveProjectToDisk(KelProjectElement*, long position)
{
    KelProject* project = KelProjectData::getProject();
    if (!project)
        return;
    // The table of properties is made for the caller, and the unique_ptr frees it on leaving.
    std::unique_ptr<KelTable> table(&project->getProperties(false));
    addProjectResourceFiles(table.get());
    KelRef<KelTabItem> item(new KelTabItem);
    item->fPicture = 30UL;
    KelString projectName;
    KelData value;
    if (KelTable* info = tableEntry(*table, kProject); info && info->get(kName, value)) {
        if (value.getType() == kelStringType)
            projectName = static_cast<KelString>(value);
        else if (value.getType() == kelAtomType)
            projectName = KelString(static_cast<KelAtom>(value).str());
    }
    // A project made from a template drops the template's number.
    std::string itemName = plain(projectName);
    // A project named "temp12_Order" becomes "Order" here, so its new file is not called something
    // like "temp15_temp12_Order". "temp12_" leaves nothing and becomes "Default". The file type is
    // added for the call because the method cuts it off again to get the base name.
    if (itemName.compare(0, 4, "temp") == 0) {
        itemName = plain(stripTemplateInformationFromName(KelFilePath((itemName + ".kpj").c_str()), false));
        if (itemName.empty())
            itemName = "Default";
    }
    item->fName = KelString(itemName.c_str());
    markProject(*table, 1, item->fName);
    item->fType = 1;
    item->fWizardName = KelAtom("KelProjectWizard");
    const KelFilePath file
        = saveTemplateFile(*table, KelProjectData::getPictureManager(), image(52), kelSystemImagePicture);
    finishItem(*item, file);
    insertItem(*this, item, position);
    saveMapFile();
}

// Collects the classes this one depends on, then lets processClassList enter them into the types
// list with this class as the primary one. Its manager holds the pictures of just these classes.
// An element that is no class, or a missing composer template, ends the method with nothing
// stored.
void KelGalleryTool::saveClassToDisk(KelProjectElement* element, long position)
{
    auto* cls = dynamic_cast<KelClassEl*>(element);
    KelTable* composer = KEL::getComposerTemplate(KelAtom("Class Template Default"));
    if (!cls || !composer)
        return;
    // Works on a copy, so the composer's template stays unchanged for the next class.
    KelTable table(*composer);
    KelTable classes(4);
    getProjectClassDependencies(&classes, cls->elementName());
    KelClassViewPictureMgr* manager
        = processClassList(&classes, table.getOrCreate(kTypesList), cls->elementName());
    getResourceData(&table);
    KelRef<KelTabItem> item(new KelTabItem);
    item->fPicture = 32UL;
    item->fName = KelString(cls->elementName().str());
    markProject(table, 2, item->fName);
    item->fType = 2;
    item->fWizardName = KelAtom("KelClassWizard");
    KelPictureType kind = kelSystemImagePicture;
    const KelPictureUnion picture = getClassDefaultPicture(cls, kind);
    const KelFilePath file = saveTemplateFile(table, manager, picture, kind);
    dropManager(manager);
    finishItem(*item, file);
    insertItem(*this, item, position);
    saveMapFile();
}

namespace {

// The member template's skeleton and its container class.
KelTable* memberSkeleton(std::unique_ptr<KelTable>& table)
{
    const bool java = galleryType() == 1;
    KelTable* composer
        = KEL::getComposerTemplate(KelAtom(java ? "JAVA Member Template Default" : "MFC Member Template Default"));
    if (!composer)
        return nullptr;
    table = std::make_unique<KelTable>(*composer);
    KelTable* container = table->getOrCreate(kTypesList)->getOrCreate(
        KelAtom(java ? "JAVA Member Template Container Class" : "MFC Member Template Container Class"));
    container->set(kPrimary, KelData(true));
    return container;
}

} // namespace

void KelGalleryTool::saveFieldToDisk(KelProjectElement* element, long position)
{
    saveMemberToDisk(element, position, true);
}

void KelGalleryTool::saveFunctionToDisk(KelProjectElement* element, long position)
{
    saveMemberToDisk(element, position, false);
}

// Exactly one of field and function is set when the element is of the expected kind; otherwise no
// skeleton is made and the null container ends the method. The dependencies go into three tables:
// the classes needed, and the functions and fields added to the container class.
void KelGalleryTool::saveMemberToDisk(KelProjectElement* element, long position, bool isField)
{
    auto* field = isField ? dynamic_cast<KelFieldEl*>(element) : nullptr;
    auto* function = isField ? nullptr : dynamic_cast<KelFunctionEl*>(element);
    std::unique_ptr<KelTable> table;
    KelTable* container = field || function ? memberSkeleton(table) : nullptr;
    if (!container)
        return;
    KelTable classes(4);
    KelTable* functions = container->getOrCreate(KelAtom("Functions"));
    KelTable* fields = container->getOrCreate(KelAtom("Fields"));
    if (field)
        processFieldDependencies(field, &classes, functions, fields);
    else
        processFunctionDependencies(function, &classes, functions, fields);
    // No primary class is named, because memberSkeleton has already marked the container class as
    // the primary one.
    KelClassViewPictureMgr* manager = processClassList(&classes, table->getOrCreate(kTypesList), KEL_NIL_ATOM);
    getResourceData(table.get());
    KelRef<KelTabItem> item(new KelTabItem);
    item->fPicture = isField ? 31UL : 33UL;
    item->fName = KelString(element->elementName().str());
    markProject(*table, isField ? 3 : 4, item->fName);
    item->fType = isField ? 3 : 4;
    item->fWizardName = KelAtom("KelMemberWizard");
    const KelFilePath file = saveTemplateFile(*table, manager, image(51), kelSystemImagePicture);
    dropManager(manager);
    finishItem(*item, file);
    insertItem(*this, item, position);
    saveMapFile();
}

// The first view connection with a picture in the project's manager decides; later ones are not
// tried, even if that picture cannot be used. The kind is set on every path and must be kept with
// the picture, as it tells which member of the union is valid. Image 53 is the answer when no
// picture can be taken.
KelPictureUnion KelGalleryTool::getClassDefaultPicture(KelClassEl* cls, KelPictureType& kind)
{
    kind = kelSystemImagePicture;
    KelClassViewPictureMgr* pictures = KelProjectData::getPictureManager();
    if (!cls || !pictures)
        return image(53);
    const KelAtom className = cls->elementName();
    for (long i = 0; i < cls->fConnections.length(); ++i) {
        auto* connection = dynamic_cast<KelViewConnection*>(static_cast<KelProjectElement*>(cls->fConnections[i]));
        if (!connection)
            continue;
        const KelAtom viewName = connection->elementName();
        KelViewPicture* found = pictures->lookup(className, viewName);
        if (!found)
            continue;
        // The template keeps a picture of its own: a metafile is copied, a
        // bitmap is shared through its count.
        kind = found->getPictureType();
        KelPictureUnion taken = found->getPicture();
        if (kind == kelMetaFilePicture && taken.fMetaFile) {
            // The copy gets a name of its own made from class and view, for example "Order::Main",
            // so the template's metafile is separate from the project's.
            taken.fMetaFile = new KelMetaFile(*taken.fMetaFile);
            taken.fMetaFile->setMetaFileName(KelAtom((std::string(className.str()) + "::" + viewName.str()).c_str()));
            return taken;
        }
        if ((kind == kelBitmapPicture && taken.fBitmap) || kind == kelSystemImagePicture)
            return taken;
        kind = kelSystemImagePicture;
        return image(53);
    }
    return image(53);
}

namespace {

// Writes the template under the name its picture was made with, and
// answers its path relative to the launch directory. The project's picture
// manager keeps the picture; a manager of the template's own classes
// writes them into the template's picture file.
KelFilePath storeTemplate(KelGalleryTool& tool, KelTable& table, KelClassViewPictureMgr* manager,
                          const std::string& name, KelViewPicture* shown)
{
    // Two paths are built for one file: the full one to write to, and one relative to the launch
    // directory, which the item keeps and templateFileName accepts.
    KelFilePath path = KelGalleryTool::getTemplatePath();
    path.setName((name + ".kpj").c_str());
    KelFilePath relative("TEMPLATE\\");
    relative = KelGalleryTool::qualifyTemplatePath(relative, false);
    relative.setName((name + ".kpj").c_str());
    // The name was formed from the old count, so the next template gets a fresh number. When the
    // count passes the limit it goes back to 0 below.
    ++tool.fTemplateCount;
    // The picture's properties are already in the table, so the object itself is needed only by
    // the project's manager. Without one it is freed here, which means the caller must not use it
    // after this call.
    if (KelClassViewPictureMgr* pictures = KelProjectData::getPictureManager())
        pictures->addView(kTemplatePictures, shown);
    else
        delete shown;
    try {
        writeText(table, path);
    } catch (CException* error) {
        error->ReportError();
        error->Delete();
    }
    if (tool.fTemplateCount > kLargestCount)
        tool.fTemplateCount = 0;
    if (manager) {
        KelFileInfo info = infoOf(path);
        manager->closeProject(info, false);
    }
    return relative;
}

} // namespace

// With a count of 12 and a template named "Order Entry" the file becomes "temp12_OrderEntry.kpj".
// The picture's properties go into the table before it is written, so the file carries its own
// picture.
KelFilePath KelGalleryTool::saveTemplateFile(KelTable& table, KelClassViewPictureMgr* manager,
                                             KelPictureUnion picture, KelPictureType kind)
{
    const std::string name = plain(getTemplateFileBaseName()) + "_" + plain(getTemplateNameFromTable(table));
    auto* shown = new KelViewPicture(KelAtom(name.c_str()), picture, kind);
    table.set(kPictureName, KelData(shown->getProperties()));
    return storeTemplate(*this, table, manager, name, shown);
}

// For an imported table, which usually brings its picture along; the type only chooses a
// substitute when it does not.
KelFilePath KelGalleryTool::saveTemplateFile(KelTable& table, KelClassViewPictureMgr* manager, KelNum<int> type)
{
    const std::string name = plain(getTemplateFileBaseName()) + "_" + plain(getTemplateNameFromTable(table));
    KelViewPicture* shown = extractPictureFromProjectTable(table, KelAtom(name.c_str()), type);
    return storeTemplate(*this, table, manager, name, shown);
}

KelViewPicture* KelGalleryTool::extractPictureFromProjectTable(KelTable& table, KelAtom name, KelNum<int> type)
{
    auto* picture = new KelViewPicture(name);
    if (KelTable* stored = tableEntry(table, kPictureName)) {
        picture->setProperties(*stored);
        // The name is set after the stored properties, so the new one holds even if they carry the
        // name of the file the table came from.
        picture->setViewName(name);
        return picture;
    }
    const int kind = type;
    // The same images the saving methods use: 52 for a project, 53 for a class, 51 for a field or
    // function, and 50 for any other type. The substitute is also put into the table, so the file
    // about to be written contains it.
    const long id = kind == 1 ? 52 : kind == 2 ? 53 : (kind == 3 || kind == 4) ? 51 : 50;
    picture->setPicture(image(id), kelSystemImagePicture);
    table.set(kPictureName, KelData(picture->getProperties()));
    return picture;
}

// ==== reading back

bool KelGalleryTool::loadTemplate(KelRef<KelTabItem> item, bool report)
{
    if (!item)
        return false;
    KelFilePath path;
    const bool named = galleryFile(*item, path);
    if (!named) {
        // The name was refused, so this path serves the message alone; the file is not opened,
        // because the format stays unknown.
        path = getTemplatePath();
        path.setName(templateFileName(*item));
    }
    auto table = std::make_unique<KelTable>(4);
    const KelTableFormat format = named && path.fileExists() ? KelTable::detectFormat(path) : kelUnknownTableFormat;
    if (format != kelUnknownTableFormat && static_cast<long>(item->fType) != -1) {
        try {
            table->read(KelFilePath(disk(path).c_str()));
            // The item's caption takes the place of the name stored in the file, so the loaded
            // table agrees with what the gallery shows.
            table->getOrCreate(kProject)->set(kName, KelData(item->fName));
            item->fTemplateTable = std::move(table);
            return true;
        } catch (...) {
            // Unreadable: reported as a missing file below.
        }
    }
    if (report) {
        KelString text;
        text.formatKpjMessage(10053, disk(path).c_str(), plain(item->fName).c_str());
        show(text, 10054, kelExclamationIcon);
    }
    item->fType = -1;
    return false;
}

bool KelGalleryTool::loadTemplate(long index)
{
    KelTab* tab = currentTab(*this);
    KelTabItem* item = tab ? itemAt(*tab, index) : nullptr;
    return item && loadTemplate(KelRef<KelTabItem>(item), true);
}

bool KelGalleryTool::loadTemplate()
{
    KelTab* tab = currentTab(*this);
    return tab && loadTemplate(static_cast<long>(tab->fItems.fSelectedAt));
}

// Does nothing unless the selected item's table was loaded before and its file name is accepted.
void KelGalleryTool::saveTemplate()
{
    KelTab* tab = currentTab(*this);
    KelTabItem* item = tab ? itemAt(*tab, tab->fItems.fSelectedAt) : nullptr;
    KelFilePath path;
    if (!item || !item->fTemplateTable || !galleryFile(*item, path))
        return;
    try {
        writeText(*item->fTemplateTable, path);
    } catch (CException* error) {
        error->ReportError();
        error->Delete();
    }
}

// Answers the new path after a successful renaming, the old one when the name is refused or the
// write fails, and an empty path for an item without a loaded table or an accepted file name. The
// map file is saved in each of these cases.
KelFilePath KelGalleryTool::saveTemplateFile(KelRef<KelTabItem> item, KelString newName)
{
    KelFilePath result;
    KelFilePath path;
    if (item && item->fTemplateTable && galleryFile(*item, path)) {
        result = path;
        KelFilePath target = path;
        const bool renaming = !newName.isEmpty();
        if (renaming) {
            // The number stays with the template: "temp12_Order.kpj" renamed to "Invoice" becomes
            // "temp12_Invoice.kpj". Its resource files are found by the prefix "temp12_" and so
            // need no renaming.
            const std::string base = plain(stripTemplateInformationFromName(path, true)) + plain(newName);
            if (!isBareFileName(newName) || !isBareFileName(KelString((base + ".kpj").c_str()))) {
                saveMapFile();
                return result;
            }
            target.setBaseName(base.c_str());
        }
        // The new file first: the old one goes only once it is written.
        if (writeTableSafely(target, *item->fTemplateTable) && renaming && disk(target) != disk(path)) {
            DeleteFile(disk(path).c_str());
            const KelAtom oldBase(static_cast<const char*>(path.getBaseName()));
            const KelAtom newBase(static_cast<const char*>(target.getBaseName()));
            // The item, the picture in the manager and the picture file must change together,
            // since the picture is looked up by the file's base name.
            item->fViewName = newBase;
            KelClassViewPictureMgr* pictures = KelProjectData::getPictureManager();
            if (pictures) {
                pictures->viewNameChanged(kTemplatePictures, oldBase, newBase);
                KelFileInfo info = infoOf(path);
                info.setFilePath(target, 1);
                pictures->changePictureFileName(info);
            }
            item->fTemplateFile.removeAllFiles();
            // Only the bare name is kept, with no folder; templateFileName accepts that form and
            // galleryFile adds the gallery folder.
            item->fTemplateFile.setFilePath(KelFilePath(target.getName()), 0);
            result = target;
        }
    }
    saveMapFile();
    return result;
}

// ==== removing

void KelGalleryTool::deleteTemplateResources(KelRef<KelTabItem> item, KelFilePath directory)
{
    if (!item)
        return;
    const fs::path folder = fs::path(disk(KelFilePath(directory.getDrivePath()))) / "RESOURCE";
    if (!insideGallery(folder))
        return;
    // The underscore at the end of the prefix separates the numbers: "temp1_" matches
    // "temp1_logo.bmp" but not "temp12_logo.bmp".
    const std::string prefix = plain(stripTemplateInformationFromName(KelFilePath(templateFileName(*item)), true));
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(folder, error))
        if (entry.is_regular_file() && startsWithPrefix(entry.path().filename().string(), prefix))
            fs::remove(entry.path(), error);
}

// False means there was no item or its name was refused, and then nothing is touched. True does
// not depend on the file having existed. The item stays in its tab and the map file is not saved;
// both are left to the caller.
bool KelGalleryTool::removeTemplateFiles(KelRef<KelTabItem> item)
{
    KelFilePath path;
    if (!item || !galleryFile(*item, path))
        return false;
    deleteTemplateResources(item, path);
    if (path.fileExists())
        DeleteFile(disk(path).c_str());
    if (KelClassViewPictureMgr* pictures = KelProjectData::getPictureManager()) {
        KelFileInfo info = infoOf(path);
        pictures->removePictureFile(info);
        pictures->removeView(static_cast<KelAtom>(item->fClassName), static_cast<KelAtom>(item->fViewName), true);
    }
    return true;
}

// ==== importing

void KelGalleryTool::importTemplateToGallery(KelRef<KelTabItem> item)
{
    if (!item || !item->fTemplateTable || item->fTemplateFile.getNumFiles() == 0)
        return;
    const KelFilePath saved = KelSaveAsTool::fCurrentFilePath;
    const KelFilePath outside = fromGallery(item->fTemplateFile.getFilePath(0));
    KelSaveAsTool::fCurrentFilePath = outside;
    addProjectResourceFiles(item->fTemplateTable.get());
    // This manager reads its own picture lists from the imported project, so it is deleted
    // directly, without dropManager, and only after saveTemplateFile has written through it.
    auto* manager = new KelClassViewPictureMgr;
    manager->setQuiet(true);
    KelFileInfo info = infoOf(outside);
    manager->openProject(info);
    const KelFilePath file = saveTemplateFile(*item->fTemplateTable, manager, KelNum<int>(static_cast<int>(item->fType)));
    item->fTemplateFile.removeAllFiles();
    item->fTemplateFile.setFilePath(file, 0);
    item->fEditorPicture = false;
    item->fClassName = kTemplatePictures;
    item->fViewName = KelAtom(static_cast<const char*>(file.getBaseName()));
    delete manager;
    KelSaveAsTool::fCurrentFilePath = saved;
}

// Copies each default template with its picture file and resources under an unchanged name,
// overwriting files of that name, and then takes over the shipped pictures. Items whose names are
// refused are skipped. The tabs themselves are not added to the gallery here.
void KelGalleryTool::importDefaultTemplateFilesToGallery(KelArray<KelTab>& tabs, KelClassViewPictureMgr* defaults)
{
    const KelFilePath source = getTemplateDefaultsPath();
    const KelFilePath target = getTemplatePath();
    KelClassViewPictureMgr* pictures = KelProjectData::getPictureManager();
    for (long t = 0; t < tabs.length(); ++t) {
        KelTab* tab = tabs[t];
        for (long i = 0; tab && i < tab->fItems.length(); ++i) {
            KelTabItem* item = itemAt(*tab, i);
            if (!item)
                continue;
            item->fEditorPicture = false;
            const KelString name = templateFileName(*item);
            if (!isBareFileName(name))
                continue;
            KelFilePath from = source;
            from.setName(name);
            KelFilePath to = target;
            to.setName(name);
            // Shipped files may be read-only and the copy would be too, which would block later
            // writing or deleting.
            if (CopyFile(disk(from).c_str(), disk(to).c_str(), FALSE))
                clearAttributes(disk(to));
            if (pictures)
                pictures->copyPictureFile(from, to);
            KelString prefix = stripTemplateInformationFromName(from, true);
            KelFilePath fromResources = source;
            fromResources.appendSubDir("RESOURCE");
            fromResources.setName("x");
            KelFilePath toResources = target;
            toResources.appendSubDir("RESOURCE");
            toResources.setName("x");
            copyTemplateResourceFiles(prefix, fromResources, toResources);
        }
    }
    if (!defaults || !pictures)
        return;
    KelViewPictureList* shipped = defaults->lookup(kTemplatePictures);
    if (!shipped)
        return;
    // With a picture list of its own, the project's manager gets the shipped views copied into it,
    // and the shipped list is then removed from the defaults.
    if (KelViewPictureList* own = pictures->lookup(kTemplatePictures)) {
        shipped->copyViewListTo(*own, false);
        defaults->removeClass(kTemplatePictures, true);
    } else {
        // The list is taken out of the defaults with false, so that it survives, and is then
        // handed over whole. Detaching it first keeps it from belonging to two managers at once.
        defaults->removeClass(kTemplatePictures, false);
        pictures->addClass(kTemplatePictures, shipped);
    }
}
