// The resource element base, the bitmap, icon and cursor elements and the
// font element: their saved tables, renaming, the file property, deletion
// through the manager and the class glue.
#include "resources/resel.hpp"

#include "connections/elemhelp.hpp"
#include "glue/builderregister.hpp"
#include "project/project.hpp"
#include "project/projdata.hpp"
#include "resources/resrces.hpp"

#include <dialog.hpp>
#include <fileinfo.hpp>
#include <framewk.hpp>
#include <kelapp.hpp>
#include <kelsystem.hpp>
#include <propobj.hpp>
#include <shell.hpp>
#include <tool.hpp>

#include <cctype>
#include <string>
#include <vector>

namespace {

// Constructing a std::string from a null pointer is undefined, so a KelString that yields null is
// read as empty.
std::string text(const KelString& value)
{
    const char* chars = value;
    return chars ? chars : "";
}

// Default of fFileChooserFunc while no real chooser is installed. Its null result makes
// addFileChooser leave the table as it is and createProjectElement add nothing.
KelPropertyObject* noFileChooser(const KelFilePath&, int, bool)
{
    return nullptr;
}

// Default of fChosenFilesFunc. Null means nothing was chosen, which takeChosenFile treats as
// success without a change.
KelFileInfo* noChosenFiles(KelObject*)
{
    return nullptr;
}

void noTemplateDeletion(const KelFilePath&, const KelFilePath&) { }

const KelAtom& nameKey()
{
    static const KelAtom key("Name");
    return key;
}

const KelAtom& sourceFileKey()
{
    static const KelAtom key("Source File");
    return key;
}

// A missing entry reads as an empty string, so a table that lacks it still loads.
KelString savedString(KelTable& saved, const char* key)
{
    const KelAtom atom(key);
    if (!saved.entryExists(atom))
        return KelString("");
    return KelString(saved.get(atom));
}

// A missing entry reads as 0, which the font constructor turns into false for its flags.
long savedLong(KelTable& saved, const char* key)
{
    const KelAtom atom(key);
    return saved.entryExists(atom) ? static_cast<long>(saved.get(atom)) : 0;
}

// The file kinds: the chooser of the kind's files on the stored path.
void addFileChooser(KelResourceEl& element, KelTable& table)
{
    KelPropertyObject* chooser
        = KelResourceEl::fFileChooserFunc(KelFilePath(element.fFileName), element.getResourceType(), false);
    // The chooser is stored as a KelProbeObject, the type from which takeChosenFile casts it back
    // when the property is set. Without a chooser the table gets no file entry.
    if (chooser)
        table.set(element.getFilePropertyName(), KelData(static_cast<const KelProbeObject*>(chooser)));
}

// A resource of a template project takes its file with it, and only then.
void deleteTemplateFile(const KelString& storedPath)
{
    // Project type 0 keeps its files. For the other types the stored path must also stay below its
    // starting folder, as kelTemplateResourceDeletable decides.
    if (KelProjectData::getProjectType() == 0 || !kelTemplateResourceDeletable(storedPath))
        return;
    kelDeleteResourceFromTemplateFunc(KelProjectData::getProjectPathName(), KelFilePath(storedPath));
}

// The file kinds' deletion: the manager's first, then the handle and, in a
// template, the file.
template <class Element>
bool deleteFileResource(Element& element, KelResource* resource, bool confirm)
{
    // The steps run from the refusable to the final: if this test or the manager says no, neither
    // the handle nor the file has been touched.
    if (!element.canDelete(confirm))
        return false;
    // Holds the element through the rest of the function. The manager may drop its own reference
    // during deletion, while fFileName and the resource are still needed afterwards.
    KelRef<Element> keep = &element;
    // The qualified call goes straight to the base version. A plain deleteSelf would run the
    // element's own override, which calls this template again without end.
    if (!element.KelResourceEl::deleteSelf(confirm))
        return false;
    if (resource)
        resource->destroy();
    deleteTemplateFile(element.fFileName);
    return true;
}

template <class Resource>
bool resourceLoads(const KelAtom& name)
{
    // The resource is built on the stack just to see whether it gets a handle, and is gone on
    // return.
    Resource probe(name);
    return probe.getResourceHandle() != nullptr;
}

// One window per element: a second inspection brings the first forward.
void inspectResource(KelProjectElement& element)
{
    if (KelShell* shell = element.getOpenShell()) {
        shell->bringToTop(true);
        return;
    }
    if (!KelProjectData::getBuilderFramework())
        return;
    KelDialogArg arg(element.getDefaultView(kelMFCDialogType));
    // Closing goes through the frame, which tells the element and takes
    // it off its open windows.
    arg.fValidateFunc = &kelValidateElementClose;
    arg.fPositionType = 2;
    arg.fZoneType = 0;
    arg.fUsePosition = 1;
    const KelRect window = KelProjectData::getProjectWindowBounds();
    // The window opens with its left edge at the project window's right edge and its top level
    // with it: a project window at left 100 with width 300 gives x = 400.
    arg.fPosition = KelPoint { window.left + window.width(), window.top };
    if (!element.createDialog(arg))
        return;
    KelShell* shell = KelShell::getMainView(&element);
    if (!shell)
        return;
    KelProjectData::addChildView(&element);
    // getOpenShell returns a reference, so this assignment records the window in the element. The
    // test at the top of the function relies on it, and shellBeingClosed resets it to null.
    element.getOpenShell() = shell;
    shell->setTitle(element.fName);
}

} // namespace

// constinit makes the default part of static initialization, which precedes every dynamic
// initializer. An object in another file whose constructor installs a hook can therefore run in
// any order, and its function is not overwritten by the default later.
constinit KelHookSlot<KelPropertyObject* (*)(const KelFilePath&, int, bool)> KelResourceEl::fFileChooserFunc {
    &noFileChooser
};
constinit KelHookSlot<KelFileInfo* (*)(KelObject*)> KelResourceEl::fChosenFilesFunc { &noChosenFiles };
constinit KelHookSlot<void (*)(const KelFilePath&, const KelFilePath&)> kelDeleteResourceFromTemplateFunc {
    &noTemplateDeletion
};

// Accepts only a relative path that names something below its starting folder. The path is judged
// by its text alone, and the disk is not consulted. "images\logo.bmp" reaches depth 2 and is
// accepted; "images/.." ends at depth 0 and is refused.
bool kelTemplateResourceDeletable(const KelString& storedPath)
{
    std::string path = text(storedPath);
    // With a single kind of separator the checks below need only one form; a path that starts with
    // two backslashes is caught by the test for a leading slash.
    for (char& c : path) {
        if (c == '\\')
            c = '/';
    }
    if (path.empty() || path.front() == '/')
        return false;
    // Any drive letter is refused, even without a slash after it: "C:logo.bmp" is relative to that
    // drive's current folder, not to the project.
    if (path.size() >= 2 && path[1] == ':' && std::isalpha(static_cast<unsigned char>(path[0])))
        return false;
    long depth = 0;
    std::string last;
    std::size_t start = 0;
    // The loop includes start == size, so the piece after a trailing slash is seen as empty and
    // skipped. The end is clipped to the size, and start then becomes size + 1, which stops the
    // loop.
    while (start <= path.size()) {
        const std::size_t end = std::min(path.find('/', start), path.size());
        const std::string part = path.substr(start, end - start);
        start = end + 1;
        // Empty pieces and "." change neither the depth nor the last name, so "a//b/." is judged
        // like "a/b".
        if (part.empty() || part == ".")
            continue;
        if (part == "..") {
            // The depth is tested at each step, not just at the end. "../x/y" would finish at -1 +
            // 2 = 1 and look acceptable, although it has left the starting folder on the way.
            if (--depth < 0)
                return false;
        } else {
            ++depth;
        }
        last = part;
    }
    // Depth 0 is the starting folder itself. A path that ends in ".." names a folder even when it
    // stays inside: "a/b/.." finishes at depth 1 and is still refused.
    return depth > 0 && last != "..";
}

// ==== KelResourceEl

KelResourceEl::KelResourceEl(const KelAtom& name, const KelAtom& file) : fFileName(file.str())
{
    fName = name.str();
    setNameAtom(name);
    // Constructors of derived kinds run after this and put their own code over it.
    fType = 2;
}

KelResourceEl::KelResourceEl(const KelResourceEl& other) : KelProjectElement(other), fFileName(other.fFileName)
{
}

KelResourceEl::~KelResourceEl() = default;

KelResourceEl& KelResourceEl::operator=(const KelResourceEl& other)
{
    KelProbeCompressor compressor(*this, kelScopeDeep, true);
    KelProjectElement::operator=(other);
    fFileName = other.fFileName;
    return *this;
}

KelResourceElMgr* KelResourceEl::getList()
{
    // The base kind belongs to no manager. Deletion and drops test for this null and answer false.
    return nullptr;
}

// Changes the name if the base class, the runtime and validName all agree. On a refusal by the
// checks here it beeps and writes the current name back into the caller's value, so that the
// caller does not go on with the rejected one.
bool KelResourceEl::nameChanged(KelData& newName)
{
    if (!KelProjectElement::nameChanged(newName))
        return false;
    const KelString wanted(newName);
    const KelAtom wantedAtom(wanted);
    // An unchanged name skips both checks. The element's own resource already answers to it, so
    // resourceExists could otherwise report the element as a clash with itself.
    if (text(wanted) != text(fName) && (resourceExists(wantedAtom) || !validName(wanted))) {
        kelBeep(kelSimpleBeep);
        newName = KelData(elementName());
        return false;
    }
    // The dependents have to be told first: elementName() still gives the old name here, and
    // setNameAtom on the next line replaces it.
    updateNameDependency(elementName(), wantedAtom);
    setNameAtom(wantedAtom);
    fName = wanted;
    if (KelResource* resource = getSystemResource()) {
        resource->changeName(wantedAtom);
        markModified();
    }
    return true;
}

bool KelResourceEl::validName(const KelString& name)
{
    return text(name).find(' ') == std::string::npos;
}

KelResource* KelResourceEl::getSystemResource()
{
    return nullptr;
}

KelType KelResourceEl::getResourceType()
{
    return kelVoidType;
}

KelAtom KelResourceEl::getFilePropertyName()
{
    // Nil stands for a kind without a file property; setProperty then acts on the name alone.
    return KEL_NIL_ATOM;
}

bool KelResourceEl::resourceExists(const KelAtom&)
{
    return false;
}

KelTable& KelResourceEl::getProperties(bool forBuilder)
{
    // Each call makes a new table, so the derived versions can add and remove entries in the one
    // they get from here without touching an earlier result.
    auto* table = new KelTable(8);
    // The builder's table carries the name to edit; the other one carries the stored file path
    // under the key that the saved-table constructors read.
    if (forBuilder)
        table->set(nameKey(), KelData(elementName()));
    else
        table->set(sourceFileKey(), KelData(KelString(fFileName)));
    return *table;
}

bool KelResourceEl::setProperty(const KelAtom& key, KelData& value)
{
    if (key == nameKey())
        return nameChanged(value);
    const KelAtom fileProperty = getFilePropertyName();
    // The nil test matters for kinds without a file property: a nil key would otherwise equal
    // their nil property name and be taken for a chosen file.
    if (fileProperty != KEL_NIL_ATOM && key == fileProperty)
        return takeChosenFile(value);
    // Keys that mean nothing here are accepted silently; false is kept for a refused value.
    return true;
}

bool KelResourceEl::takeChosenFile(KelData& value)
{
    // The value holds the chooser, not a path. The dynamic cast gives null when the object is
    // absent or of another type, and that is handled below like an empty choice.
    auto* chooser = dynamic_cast<KelObject*>(static_cast<KelProbeObject*>(value));
    KelFileInfo* files = chooser ? fChosenFilesFunc(chooser) : nullptr;
    if (!files || files->getNumFiles() == 0)
        return true;
    // Only the first file counts, however many were chosen, since the element stores a single
    // path.
    KelFilePath path = files->getFilePath(0);
    // Once the project has a file, the path is stored relative to it. While fCurrentFilePath is
    // empty there is nothing to relate it to, and the path stays as chosen.
    if (!KelSaveAsTool::fCurrentFilePath.isEmpty())
        path.makePathRelativeTo(KelSaveAsTool::fCurrentFilePath);
    fFileName = path.getWholePath();
    // A resource already loaded is loaded again under the unchanged name. Before loadResource has
    // run there is none, and just the path is stored.
    if (KelResource* resource = getSystemResource())
        resource->loadResource(elementName());
    markModified();
    return true;
}

void KelResourceEl::markModified()
{
    KelProject::setProjectModified(true);
    KelFramework::fFileNeedsSaving = true;
}

bool KelResourceEl::mightAcceptDrop(KelDragDropData& data)
{
    KelResourceElMgr* manager = getList();
    return manager && manager->mightAcceptDrop(data);
}

bool KelResourceEl::acceptDrop(KelDragDropData& data)
{
    KelResourceElMgr* manager = getList();
    return manager && manager->acceptDrop(data);
}

KelObjectDataArray* KelResourceEl::getDependencies()
{
    // The array is made on the first request, so callers get one to work with even when nothing
    // depends on the element yet.
    if (!fDependencies)
        fDependencies = new KelObjectDataArray;
    return fDependencies;
}

KelObjectDataArray* KelResourceEl::getDeadDependencies()
{
    if (!fDeadDependencies)
        fDeadDependencies = new KelObjectDataArray;
    return fDeadDependencies;
}

bool KelResourceEl::canDelete(bool)
{
    // The confirm flag plays no part here: being read-only is the one reason for the base to
    // refuse.
    return !isReadOnly();
}

bool KelResourceEl::deleteSelf(bool confirm)
{
    if (!canDelete(confirm))
        return false;
    KelResourceElMgr* manager = getList();
    // The manager does the actual removal, and its answer is the result. The file kinds come here
    // through deleteFileResource, which follows up with the handle and the file.
    return manager && manager->deleteResource(this);
}

KelRef<KelProjectElement> KelResourceEl::createProjectElement(KelProjectElement* prototype, bool select)
{
    // The prototype is used for this type test alone; null or an element that is no resource gives
    // an empty reference.
    if (!dynamic_cast<KelResourceEl*>(prototype))
        return KelRef<KelProjectElement>();
    // One start folder for every kind, for the whole run.
    static KelFilePath folder = KEL::getLaunchPath();
    KelResourceElMgr* manager = getList();
    KelRef<KelPropertyObject> chooser = fFileChooserFunc(folder, getResourceType(), true);
    // Nothing is added, and the start folder stays, if there is no chooser or its activation
    // returns false.
    if (chooser && chooser->activate()) {
        // The folder of the first chosen file becomes the start for the next call, whatever kind
        // of resource that call creates.
        if (KelFileInfo* files = fChosenFilesFunc(chooser); files && files->getNumFiles() > 0)
            folder = KelFilePath(files->getFilePath(0).getDrivePath());
        if (manager)
            manager->addResource(chooser, select, 0);
    }
    // The result is the manager, whether or not anything was added, so it does not tell the caller
    // if the user chose a file.
    return KelRef<KelProjectElement>(manager);
}

// ==== KelBitmapEl, KelIconEl, KelCursorEl

KelBitmapEl::KelBitmapEl()
{
    fType = 12;
}

KelBitmapEl::KelBitmapEl(const KelAtom& name) : KelResourceEl(name, KEL_NIL_ATOM)
{
    fType = 12;
}

KelBitmapEl::KelBitmapEl(const KelAtom& name, KelTable& saved) : KelBitmapEl(name)
{
    // The delegated constructor has set the name and type with a nil file, so the path from the
    // table has to be stored afterwards.
    fFileName = savedString(saved, "Source File");
}

KelBitmapEl::KelBitmapEl(const KelAtom& name, const KelAtom& file) : KelResourceEl(name, file)
{
    fType = 12;
}

KelBitmapEl::KelBitmapEl(const KelBitmapEl& other) : KelResourceEl(other) { }

KelBitmapEl::~KelBitmapEl() = default;

KelBitmapEl& KelBitmapEl::operator=(const KelBitmapEl& other)
{
    KelProbeCompressor compressor(*this, kelScopeDeep, true);
    KelResourceEl::operator=(other);
    return *this;
}

KelResourceElMgr* KelBitmapEl::getList()
{
    return KelProjectData::getProjectBitmaps();
}

KelResource* KelBitmapEl::getSystemResource()
{
    return fBitmap;
}

KelAtom KelBitmapEl::getFilePropertyName()
{
    // This is the key under which addFileChooser offers the chooser and setProperty accepts it
    // back. In the runtime's table the same key holds an owner marker instead.
    return KelAtom("Bitmap");
}

bool KelBitmapEl::resourceExists(const KelAtom& name)
{
    return resourceLoads<KelBitmap>(name);
}

KelTable& KelBitmapEl::getProperties(bool forBuilder)
{
    KelTable& table = KelResourceEl::getProperties(forBuilder);
    if (forBuilder) {
        // The builder edits the file through the chooser and gets no corners, so the table is
        // complete at this point.
        addFileChooser(*this, table);
        return table;
    }
    // The running application reads "Kel Owner" as a bitmap that owns its
    // file; the corners locate the image in it.
    const KelRect rect = fBitmap ? fBitmap->getRect() : fRect;
    table.set(KelAtom("Bitmap"), KelData(KelAtom("Kel Owner")));
    table.set(KelAtom("Left"), KelData(rect.left));
    table.set(KelAtom("Top"), KelData(rect.top));
    table.set(KelAtom("Right"), KelData(rect.right));
    table.set(KelAtom("Bottom"), KelData(rect.bottom));
    return table;
}

bool KelBitmapEl::deleteSelf(bool confirm)
{
    return deleteFileResource(*this, fBitmap, confirm);
}

void KelBitmapEl::inspect()
{
    inspectResource(*this);
}

void KelBitmapEl::shellBeingClosed()
{
    // Forgetting the window lets the next inspect open a new one; otherwise it would try to bring
    // a closed window to the front.
    getOpenShell() = nullptr;
}

namespace {

// A view or a style may have asked the runtime for this name before the
// project described it and been given the fallback, which the runtime keeps
// under the name: it is made again from the description now known.
template <class Resource>
void reloadCached(const KelAtom& name)
{
    KelRef<KelResource> cached;
    // The temporary Resource serves only to name the list to search. A nil name or one that the
    // runtime does not hold needs no reload.
    if (name != KEL_NIL_ATOM && KelResource::lookupResourceByName(name, cached, Resource().getResourceList()))
        cached->loadResource(name);
}

} // namespace

void KelBitmapEl::loadResource()
{
    // The reload comes before the new bitmap is made from the same name, so that the new object
    // does not take up a cached fallback.
    reloadCached<KelBitmap>(elementName());
    fBitmap = new KelBitmap(elementName());
    // Keeps the size for getProperties, which falls back on it when there is no bitmap object.
    fRect = fBitmap->getRect();
}

KelIconEl::KelIconEl()
{
    fType = 24;
}

KelIconEl::KelIconEl(const KelAtom& name) : KelResourceEl(name, KEL_NIL_ATOM)
{
    fType = 24;
}

KelIconEl::KelIconEl(const KelAtom& name, KelTable& saved) : KelIconEl(name)
{
    fFileName = savedString(saved, "Source File");
}

KelIconEl::KelIconEl(const KelAtom& name, const KelAtom& file) : KelResourceEl(name, file)
{
    fType = 24;
}

KelIconEl::KelIconEl(const KelIconEl& other) : KelResourceEl(other) { }

KelIconEl::~KelIconEl() = default;

KelIconEl& KelIconEl::operator=(const KelIconEl& other)
{
    KelProbeCompressor compressor(*this, kelScopeDeep, true);
    KelResourceEl::operator=(other);
    return *this;
}

KelResourceElMgr* KelIconEl::getList()
{
    return KelProjectData::getProjectIcons();
}

KelResource* KelIconEl::getSystemResource()
{
    return fIcon;
}

KelAtom KelIconEl::getFilePropertyName()
{
    return KelAtom("Icon");
}

bool KelIconEl::resourceExists(const KelAtom& name)
{
    return resourceLoads<KelIcon>(name);
}

KelTable& KelIconEl::getProperties(bool forBuilder)
{
    KelTable& table = KelResourceEl::getProperties(forBuilder);
    // For the running application the base's table, with the file path, is enough; an icon adds no
    // rectangle as a bitmap does.
    if (forBuilder)
        addFileChooser(*this, table);
    return table;
}

bool KelIconEl::deleteSelf(bool confirm)
{
    // The override is needed because the base version stops at the manager and would leave the
    // icon's handle and a template's file behind.
    return deleteFileResource(*this, fIcon, confirm);
}

void KelIconEl::inspect()
{
    inspectResource(*this);
}

void KelIconEl::shellBeingClosed()
{
    getOpenShell() = nullptr;
}

void KelIconEl::loadResource()
{
    fIcon = new KelIcon(elementName());
}

KelCursorEl::KelCursorEl()
{
    fType = 34;
}

KelCursorEl::KelCursorEl(const KelAtom& name) : KelResourceEl(name, KEL_NIL_ATOM)
{
    fType = 34;
}

KelCursorEl::KelCursorEl(const KelAtom& name, KelTable& saved) : KelCursorEl(name)
{
    // As with the other file kinds, a table without this entry leaves the path empty instead of
    // failing.
    fFileName = savedString(saved, "Source File");
}

KelCursorEl::KelCursorEl(const KelAtom& name, const KelAtom& file) : KelResourceEl(name, file)
{
    fType = 34;
}

KelCursorEl::KelCursorEl(const KelCursorEl& other) : KelResourceEl(other) { }

KelCursorEl::~KelCursorEl() = default;

KelCursorEl& KelCursorEl::operator=(const KelCursorEl& other)
{
    KelProbeCompressor compressor(*this, kelScopeDeep, true);
    KelResourceEl::operator=(other);
    return *this;
}

KelResourceElMgr* KelCursorEl::getList()
{
    return KelProjectData::getProjectCursors();
}

KelResource* KelCursorEl::getSystemResource()
{
    // Null until loadResource has run. Callers such as nameChanged and takeChosenFile test for
    // that and then skip the runtime's side.
    return fCursor;
}

KelAtom KelCursorEl::getFilePropertyName()
{
    return KelAtom("Cursor");
}

bool KelCursorEl::resourceExists(const KelAtom& name)
{
    return resourceLoads<KelCursor>(name);
}

KelTable& KelCursorEl::getProperties(bool forBuilder)
{
    KelTable& table = KelResourceEl::getProperties(forBuilder);
    if (forBuilder)
        addFileChooser(*this, table);
    return table;
}

bool KelCursorEl::deleteSelf(bool confirm)
{
    // The cursor is passed along separately because the shared template does not know which member
    // of the element holds the handle.
    return deleteFileResource(*this, fCursor, confirm);
}

void KelCursorEl::loadResource()
{
    fCursor = new KelCursor(elementName());
}

// ==== KelFontEl

namespace {

// "Arial 9Pt.": the face, one blank, the point size.
KelString displayName(const KelString& face, int points)
{
    // getPointSize reads the number back out of this text, so the size has to stay in it as plain
    // digits.
    return KelString((text(face) + " " + std::to_string(points) + "Pt.").c_str());
}

struct FontEntry {
    const char* key;
    KelType type;
};

// The order is tied to the values array in KelFontEl::getProperties, which pairs key and value by
// position. An entry added, removed or moved here needs the same change there, or values land
// under the wrong keys.
constexpr FontEntry kFontEntries[] = {
    { "Font Underline", kelBooleanType }, { "Font Strikeout", kelBooleanType }, { "Font Size", kelIntType },
    { "Character Set", kelIntType },     { "Font Style", kelIntType },         { "Font Typename", kelStringType },
    { "Is TrueType", kelBooleanType },   { "Font Name", kelStringType },
};

} // namespace

KelFontEl::KelFontEl(KelFontInfo& info)
    : fUnderline(info.underline), fStrikeout(info.strikeout), fSize(info.size), fCharSet(info.charSet),
      fStyle(info.style), fPointSize(info.pointSize), fTypeName(info.name), fIsTrueType(info.isTrueType)
{
    // A temporary font builds the name by which the runtime knows this description. The element
    // takes that as its atom, while fName gets the readable form, so the two differ.
    KelFont named;
    named.buildName(&info);
    setNameAtom(named.getName());
    fName = displayName(info.name, info.pointSize);
    fType = 2;
}

KelFontEl::KelFontEl(const KelAtom& name, KelTable& saved)
{
    setNameAtom(name);
    fName = savedString(saved, "Font Name");
    fUnderline = savedLong(saved, "Font Underline") != 0;
    fStrikeout = savedLong(saved, "Font Strikeout") != 0;
    fSize = static_cast<int>(savedLong(saved, "Font Size"));
    fCharSet = static_cast<int>(savedLong(saved, "Character Set"));
    fStyle = static_cast<int>(savedLong(saved, "Font Style"));
    fTypeName = savedString(saved, "Font Typename");
    fIsTrueType = savedLong(saved, "Is TrueType") != 0;
    // This must come after fName is loaded, because the size is not saved as a number of its own
    // but parsed from that name. A table without "Font Name" gives 0.
    fPointSize = getPointSize();
}

KelFontEl::KelFontEl(const KelFontEl& other)
    : KelResourceEl(other), fUnderline(other.fUnderline), fStrikeout(other.fStrikeout), fSize(other.fSize),
      fCharSet(other.fCharSet), fStyle(other.fStyle), fPointSize(other.fPointSize), fTypeName(other.fTypeName),
      fIsTrueType(other.fIsTrueType)
{
}

KelFontEl::~KelFontEl() = default;

KelFontEl& KelFontEl::operator=(const KelFontEl& other)
{
    KelProbeCompressor compressor(*this, kelScopeDeep, true);
    KelResourceEl::operator=(other);
    fUnderline = other.fUnderline;
    fStrikeout = other.fStrikeout;
    fSize = other.fSize;
    fCharSet = other.fCharSet;
    fStyle = other.fStyle;
    fPointSize = other.fPointSize;
    fTypeName = other.fTypeName;
    fIsTrueType = other.fIsTrueType;
    return *this;
}

KelResourceElMgr* KelFontEl::getList()
{
    return KelProjectData::getProjectFonts();
}

bool KelFontEl::setProperty(const KelAtom&, KelData&)
{
    // A font's properties cannot be changed here: every key is accepted and ignored, the name
    // included, so the base's rename is not reached.
    return true;
}

KelTable& KelFontEl::getProperties(bool forBuilder)
{
    KelTable& table = KelResourceEl::getProperties(forBuilder);
    // Same order and same length as kFontEntries: the loop below runs over the keys and uses the
    // index for both.
    const KelData values[] = { KelData(fUnderline), KelData(fStrikeout), KelData(fSize),
                               KelData(fCharSet),   KelData(fStyle),     KelData(fTypeName),
                               KelData(fIsTrueType), KelData(fName) };
    for (std::size_t i = 0; i < std::size(kFontEntries); ++i)
        table.set(KelAtom(kFontEntries[i].key), values[i]);
    // A font comes from no file, so the entry that the base adds for the running application is
    // removed. The builder's table does not have it.
    table.delIfExists(sourceFileKey());
    return table;
}

// Takes the first run of digits in the display name: "Arial 9Pt." gives "9" and so 9. A name
// without digits gives 0.
int KelFontEl::getPointSize() const
{
    const std::string name = text(fName);
    const std::size_t first = name.find_first_of("0123456789");
    if (first == std::string::npos)
        return 0;
    std::string digits;
    // isdigit is undefined for negative values, and a plain char above 127 may be negative, hence
    // the cast.
    for (std::size_t i = first; i < name.size() && std::isdigit(static_cast<unsigned char>(name[i])); ++i) {
        // At most 79 digits are gathered. A run that long is far beyond an int anyway, so the cut
        // does not change the result of 0.
        if (digits.size() == 79)
            break;
        digits += name[i];
    }
    // A run too long for a number is no point size anyone chose.
    try {
        // The text has at least one digit and nothing else, so stoi can fail only by range:
        // "99999999999" throws out_of_range and ends as 0.
        return std::stoi(digits);
    } catch (const std::out_of_range&) {
        return 0;
    }
}

void KelFontEl::loadResource()
{
    // As with bitmaps, the cached entry is renewed first, so that the font made from the name on
    // the next line uses the project's description.
    reloadCached<KelFont>(elementName());
    fFont = new KelFont(elementName());
}

KelFontInfo* KelFontEl::getFontInfo()
{
    // One object serves every font element and is filled again on each call. A caller that needs
    // the values after another call must copy them, and must not delete the pointer.
    static KelFontInfo* shared = new KelFontInfo;
    shared->underline = fUnderline;
    shared->strikeout = fStrikeout;
    shared->size = fSize;
    shared->charSet = fCharSet;
    shared->style = fStyle;
    shared->name = fTypeName;
    shared->pointSize = fPointSize;
    return shared;
}

// ==== class glue

KEL_GLUE_WITHOUT_MEMBERS(KelResourceEl, KelProjectElement, KEL_BUILDER)
KEL_BUILDER_FORCE_INSTANTIATE(KelResourceEl)
KEL_FNOFT_H(KelBitmapEl)
KEL_FNOFT_T(KelBitmapEl)
KEL_FNOFT_ET(KelBitmapEl)
KEL_FNOPT_H(KelBitmapEl, KelResourceEl, 0)
KEL_FNOPT_T(KelBitmapEl)
KEL_FIOFT_H(KelBitmapEl)
KEL_FIOFT_V(KelBitmapEl, KelRef<KelBitmap>, 0)
KEL_FIOFT_T(KelBitmapEl)
KEL_FIOFT_E(KelBitmapEl, fBitmap)
KEL_FIOFT_ET(KelBitmapEl)
KEL_FIOPT_H(KelBitmapEl, KelResourceEl, 1)
KEL_FIOPT_E(KelBitmapEl, 0, 0)
KEL_FIOPT_T(KelBitmapEl)
KEL_CTC(KelBitmapEl, 0, KEL_BUILDER)
KEL_CREATE(KelBitmapEl)
KEL_GET_MO(KelBitmapEl)
KEL_BUILDER_FORCE_INSTANTIATE(KelBitmapEl)
KEL_FNOFT_H(KelIconEl)
KEL_FNOFT_T(KelIconEl)
KEL_FNOFT_ET(KelIconEl)
KEL_FNOPT_H(KelIconEl, KelResourceEl, 0)
KEL_FNOPT_T(KelIconEl)
KEL_FIOFT_H(KelIconEl)
KEL_FIOFT_V(KelIconEl, KelRef<KelIcon>, 0)
KEL_FIOFT_T(KelIconEl)
KEL_FIOFT_E(KelIconEl, fIcon)
KEL_FIOFT_ET(KelIconEl)
KEL_FIOPT_H(KelIconEl, KelResourceEl, 1)
KEL_FIOPT_E(KelIconEl, 0, 0)
KEL_FIOPT_T(KelIconEl)
KEL_CTC(KelIconEl, 0, KEL_BUILDER)
KEL_CREATE(KelIconEl)
KEL_GET_MO(KelIconEl)
KEL_BUILDER_FORCE_INSTANTIATE(KelIconEl)
KEL_FNOFT_H(KelCursorEl)
KEL_FNOFT_T(KelCursorEl)
KEL_FNOFT_ET(KelCursorEl)
KEL_FNOPT_H(KelCursorEl, KelResourceEl, 0)
KEL_FNOPT_T(KelCursorEl)
KEL_FIOFT_H(KelCursorEl)
KEL_FIOFT_V(KelCursorEl, KelRef<KelCursor>, 0)
KEL_FIOFT_T(KelCursorEl)
KEL_FIOFT_E(KelCursorEl, fCursor)
KEL_FIOFT_ET(KelCursorEl)
KEL_FIOPT_H(KelCursorEl, KelResourceEl, 1)
KEL_FIOPT_E(KelCursorEl, 0, 0)
KEL_FIOPT_T(KelCursorEl)
KEL_CTC(KelCursorEl, 0, KEL_BUILDER)
KEL_CREATE(KelCursorEl)
KEL_GET_MO(KelCursorEl)
KEL_BUILDER_FORCE_INSTANTIATE(KelCursorEl)
KEL_GLUE_WITHOUT_MEMBERS(KelFontEl, KelResourceEl, KEL_BUILDER)
KEL_BUILDER_FORCE_INSTANTIATE(KelFontEl)
