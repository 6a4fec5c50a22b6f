// The file elements, the two file lists and the line parser the generators
// read old files with.
#include "window/fileview.hpp"

#include "classes/classel.hpp"
#include "glue/builderregister.hpp"
#include "project/projdata.hpp"
#include "project/project.hpp"
#include "window/projview.hpp"

#include <commandstack.hpp>
#include <ddrop.hpp>
#include <listbox.hpp>
#include <tool.hpp>

#include <platform/crt.hpp>

#include <cstdlib>
#include <istream>
#include <ostream>
#include <sstream>
#include <strings.h>
#include <typeinfo>

namespace {

// Keeps the project's files as elements that each hold the classes stored in them, inside one list
// for headers and one for sources. A class reports its file name to a list, which finds or creates
// the matching file element, and drops it again when its last class leaves. Renames and drops work
// the other way: the file element tells its classes their new file name. The line parser at the
// side copies old files up to a marker line and keeps that line in shared static state between
// calls, so it must be reset before another input is read.
std::string text(const KelString& value)
{
    // A null text becomes an empty one, because a std::string cannot be built from a null pointer.
    const char* chars = value;
    return chars ? chars : "";
}

// The path with `type`, in the element's own separators.
KelString withType(const KelFilePath& path, const char* type)
{
    // The type is set on a copy, so the caller's path stays without one.
    KelFilePath typed(path);
    typed.setType(type);
    return typed.getWholePath();
}

bool startsWith(const std::string& line, const char* prefix)
{
    // A line shorter than the prefix compares unequal. An empty prefix would match every line, so
    // the parser tests for an empty marker before it calls this.
    return line.compare(0, std::strlen(prefix), prefix) == 0;
}

} // namespace

// ==== the file element

KelFileEl::KelFileEl() = default;

// A type already present in the name is dropped and replaced by the given one. Derived
// constructors overwrite fType after this has run.
KelFileEl::KelFileEl(const KelString& fileName, const char* type)
{
    KelFilePath path(fileName);
    path.setType("");
    takeName(path, type);
    fType = 2;
}

KelFileEl::KelFileEl(const KelFileEl& other)
    : KelProjectElement(other), fTypes(other.fTypes), fPath(other.fPath)
{
}

KelFileEl::~KelFileEl() = default;

KelFileEl& KelFileEl::operator=(const KelFileEl& other)
{
    KelProjectElement::operator=(other);
    fTypes = other.fTypes;
    fPath = other.fPath;
    return *this;
}

// Keeps the three names in step: fName and the name atom carry the type, fPath does not. Code that
// changes one of them has to change all three.
void KelFileEl::takeName(const KelFilePath& pathWithoutType, const char* type)
{
    fName = withType(pathWithoutType, type);
    setNameAtom(KelAtom(static_cast<const char*>(fName)));
    fPath = pathWithoutType;
}

KelTable& KelFileEl::getProperties(bool)
{
    KelTable& table = *new KelTable;
    table.set(KelAtom("Name"), KelData(fPath.getWholePath()));
    return table;
}

KelFileListEl* KelFileEl::ownList()
{
    KelFileView* view = KelProjectData::getFileView();
    if (!view)
        return nullptr;
    // The two lists have different types, so one branch is cast to the common base. Whatever is
    // not a header gets the source list.
    return dynamic_cast<KelHPPEl*>(this) ? static_cast<KelFileListEl*>(&view->fHppFiles) : &view->fCppFiles;
}

// Renames the file, or merges it into another one that already has the name. If "b.hpp" exists,
// renaming "a.hpp" to "b" sends each class of a to b and leaves a's own name alone; otherwise this
// element takes the name and its classes follow. Keys other than "Name" are ignored, and the
// answer is true in every case.
bool KelFileEl::setProperty(const KelAtom& key, KelData& value)
{
    if (key != KelAtom("Name"))
        return true;
    // Moving the last class away drops this element from its list.
    KelRef<KelFileEl> hold(this);
    const bool header = dynamic_cast<KelHPPEl*>(this) != nullptr;
    const char* type = header ? "hpp" : "cpp";
    KelFilePath path(static_cast<KelString>(value));
    path.setType("");
    if (!KelSaveAsTool::fCurrentFilePath.isEmpty())
        path.makePathRelativeTo(KelSaveAsTool::fCurrentFilePath);
    KelFileListEl* list = ownList();
    KelFileEl* other = list ? list->findFile(withType(path, type)) : nullptr;
    // File names compare without regard to case, so a new name that differs only in case finds
    // this same element and changes nothing.
    if (other == this)
        return true;
    // The name is taken before the classes are told, so a search of the list during the loop finds
    // this element under its new name.
    if (!other)
        takeName(path, type);

    fRenaming = true;
    // Loops over a copy, because a class that changes its file can be removed from fTypes on the
    // way, which would shift the indexes.
    KelArray<KelClassEl> classes(fTypes);
    for (long i = 0; i < classes.length(); ++i) {
        KelClassEl* cls = classes[i];
        if (!cls)
            continue;
        if (other) {
            cls->changeFileName(other->fileName(), header);
        } else if (header) {
            cls->headerFile(path.getWholePath());
            cls->dirtyFileChangedDependencies();
        } else {
            cls->implementationFile(path.getWholePath());
        }
        cls->isDirty(true);
    }
    isDirty(true);
    fRenaming = false;
    return true;
}

namespace {

// A tree row stands for its element.
KelProjectElement* standsFor(KelObject* object)
{
    // A null object passes both casts and comes out as null.
    if (auto* row = dynamic_cast<KelProjViewEl*>(object))
        return row->getProjectElement();
    return dynamic_cast<KelProjectElement*>(object);
}

// The elements behind the first dragged item; all three stay null when nothing is dragged.
struct DropParts {
    KelProjectElement* item { nullptr };
    KelProjectElement* sourceParent { nullptr };
    KelProjectElement* destinationParent { nullptr };
};

DropParts partsOf(KelDragDropData& data)
{
    DropParts parts;
    if (!data.fItems || data.fItems->getLength() == 0)
        return parts;
    // Only the first item is looked at, so a drag of several is judged by that one.
    KelDragDropList::Data& first = data.fItems->getItem(0);
    parts.item = standsFor(dynamic_cast<KelObject*>(static_cast<KelProbeObject*>(first.fValue)));
    parts.sourceParent = standsFor(first.fFirstSource);
    parts.destinationParent = standsFor(first.fFirstDestination);
    return parts;
}

void setMove(KelDragDropData& data, bool move)
{
    data.fStateFlags[kelDragMoveFlag] = move ? 1 : 0;
}

bool fromTypesTab(const DropParts& parts)
{
    // The null test comes first, since a missing source would otherwise equal a missing types
    // view.
    return parts.sourceParent && parts.sourceParent == KelProjectData::getTypesView();
}

} // namespace

bool KelFileEl::isDragSource(KelDragDropData& data)
{
    // A file is moved only within its own tree.
    return data.fSourceView == data.fDestinationView;
}

// Accepts two kinds of drag: an entry of the types view, which creates something and is no move,
// and a class from another file of the same kind, which is a move. The move flag is set here to
// match.
bool KelFileEl::mightAcceptDrop(KelDragDropData& data)
{
    if (isReadOnly())
        return false;
    const DropParts parts = partsOf(data);
    if (fromTypesTab(parts)) {
        setMove(data, false);
        if (!data.fSourceView || !dynamic_cast<KelListbox*>(data.fSourceView))
            return false;
        // A drop among this file's own classes is decided by the class at the drop index; an index
        // outside the list is refused.
        if (parts.destinationParent == this) {
            KelClassEl* target = data.fDropIndex >= 0 && data.fDropIndex < fTypes.length() ? fTypes[data.fDropIndex] : nullptr;
            return target && target->mightAcceptDrop(data);
        }
        // A drop on the file itself takes just the entry named "Class".
        return parts.item && text(parts.item->fName) == "Class";
    }
    // typeid compares the exact types, so a header takes classes from headers and a source from
    // sources, and a file never takes from itself.
    const bool sameKind = parts.sourceParent && parts.sourceParent != this &&
                          typeid(*parts.sourceParent) == typeid(*this);
    if (sameKind && dynamic_cast<KelClassEl*>(parts.item)) {
        setMove(data, true);
        return true;
    }
    return false;
}

// Carries out what mightAcceptDrop allowed, without repeating its tests for read-only files or
// matching kinds. The move flag is cleared first, because changeFileName does the moving itself.
// The answer is false even after a class was moved or created; only a class that takes the drop
// itself can answer true.
bool KelFileEl::acceptDrop(KelDragDropData& data)
{
    setMove(data, false);
    const DropParts parts = partsOf(data);
    if (fromTypesTab(parts)) {
        if (parts.destinationParent == this) {
            KelClassEl* target = data.fDropIndex >= 0 && data.fDropIndex < fTypes.length() ? fTypes[data.fDropIndex] : nullptr;
            return target && target->acceptDrop(data);
        }
        if (KelFileView* view = KelProjectData::getFileView())
            view->createProjectElement(this, nullptr, true);
        return false;
    }
    if (auto* cls = dynamic_cast<KelClassEl*>(parts.item)) {
        // Keeps the class alive while its old file lets go of it.
        KelRef<KelClassEl> hold(cls);
        cls->changeFileName(fPath, dynamic_cast<KelHPPEl*>(this) != nullptr);
    }
    return false;
}

// A file also counts as dirty when it is new, when it is missing on disk or when one of its
// classes is dirty or new. The cheap flags are tested before the disk.
bool KelFileEl::isDirty()
{
    if (KelProjectElement::isDirty() || isNew() || !fileExists())
        return true;
    for (long i = 0; i < fTypes.length(); ++i) {
        KelClassEl* cls = fTypes[i];
        if (cls && (cls->isDirty() || cls->isNew()))
            return true;
    }
    return false;
}

// These defaults stand for files that build nothing; KelCPPEl overrides those that a compiled
// source needs.
bool KelFileEl::needsAppObject() { return false; }
KelString KelFileEl::getBuildTargetName() { return KelString(); }
KelString KelFileEl::getBuildCommands() { return KelString(); }
bool KelFileEl::doBrowserTarget() { return false; }
KelString KelFileEl::getBrowserTargetName() { return KelString(); }

void KelFileEl::getFilePath(KelFilePath& out)
{
    KelFilePath whole(fName);
    // The stored name is relative to the project, so the project's path goes in front before it is
    // resolved.
    whole.prefixSubDir(KelProjectData::getProjectPath());
    // The system sizes the answer itself, so a long path is never cut; one
    // it cannot resolve leaves the answer empty.
    char* resolved = _fullpath(nullptr, whole, 0);
    if (!resolved) {
        out = "";
        return;
    }
    out = resolved;
    // With a null buffer _fullpath allocates the result with malloc, so it is released with free
    // once it has been copied.
    std::free(resolved);
}

// Tells whether the file has to exist on disk at all. Without such a class, fileExists and
// checkFileAccessiblity both answer true and never touch the disk.
bool KelFileEl::hasComplexType()
{
    for (long i = 0; i < fTypes.length(); ++i) {
        KelClassEl* cls = fTypes[i];
        if (cls && (cls->isClass() || cls->getKind() == kelOtherClassKind))
            return true;
    }
    return false;
}

bool KelFileEl::fileExists()
{
    if (!hasComplexType())
        return true;
    KelFilePath path;
    getFilePath(path);
    // A path that could not be resolved is empty and counts as missing.
    return !path.isEmpty() && path.fileExists();
}

// Judges the name alone, without asking the disk, so links are not followed. An empty name counts
// as inside.
bool KelFileEl::isOutsideProject() const
{
    std::string name = text(fName);
    for (char& c : name)
        if (c == '\\')
            c = '/';
    if (name.empty())
        return false;
    // A leading slash or a drive letter makes the path absolute, which counts as outside even if
    // it points into the project.
    if (name[0] == '/' || (name.size() > 1 && name[1] == ':'))
        return true;
    std::istringstream parts(name);
    long depth = 0;
    for (std::string part; std::getline(parts, part, '/');) {
        if (part == "..")
            --depth;
        else if (!part.empty() && part != ".")
            ++depth;
        // Tested after each part, not at the end: "a/../b" runs 1, 0, 1 and stays inside, while
        // "a/../../b" runs 1, 0, -1 and is outside. "../x/b" is outside at its first part,
        // wherever it leads.
        if (depth < 0)
            return true;
    }
    return false;
}

// Shared by all file elements; writing outside the project is refused until it is set.
bool KelFileEl::fWriteOutsideProjectAllowed = false;

bool KelFileEl::checkFileAccessiblity()
{
    if (!hasComplexType())
        return true;
    if (isOutsideProject() && !fWriteOutsideProjectAllowed)
        return false;
    KelFilePath path;
    getFilePath(path);
    if (path.isEmpty())
        return false;
    // A file that does not exist yet passes, since it can still be created; an existing one must
    // be writable.
    return !path.fileExists() || path.fileIsWritable();
}

// ==== the line parser

namespace {

// The line a found search left behind; `holding` also covers an empty one.
struct PendingLine {
    std::string text;
    bool holding { false };
};

// One line for the whole program, so two inputs cannot be parsed in turns: each would flush the
// line the other left behind.
PendingLine& pendingLine()
{
    static PendingLine line;
    return line;
}

} // namespace

// Recognized by its address, not its text. Callers must pass this very array; any other empty
// string asks for a blank line.
const char KelFileEl::fRestOfFile[] = "";

// Drops a line still held from an earlier input, which the next flushing call would otherwise
// write into the wrong output.
void KelFileEl::resetParser()
{
    pendingLine() = PendingLine();
}

namespace {

// A line without its newline; false at the end of input with nothing read.
bool readLine(std::istream& in, std::string& line)
{
    line.clear();
    // Tells an empty line from the end of input: "a\nb" gives "a", then "b" although no newline
    // follows it, then false.
    bool any = false;
    for (int c; (c = in.get()) != EOF;) {
        any = true;
        if (c == '\n')
            return true;
        line += static_cast<char>(c);
    }
    return any;
}

} // namespace

// Reads lines until one begins with `start` or `stop`, leading blanks ignored, and writes those
// before it to `out` when `copy` is set. The line found is held back, not written; the next call
// with `flush` writes it first. With start "//", the input "a", "  // x", "b" writes "a", holds "
// // x" and leaves "b" unread. `found` is true only for a start line, so a stop line and the end
// of input both give false.
void KelFileEl::parseLookingFor(std::istream& in, std::ostream& out, const char* start, const char* stop, bool copy,
                                bool flush, bool* found)
{
    PendingLine& pending = pendingLine();
    if (flush && pending.holding) {
        out << pending.text << '\n';
        pending = PendingLine();
    }
    bool local = false;
    // Binds to the caller's flag or to a local one, so the code below needs no null test.
    bool& hit = found ? *found : local;
    hit = false;
    const bool everything = start == fRestOfFile;
    for (std::string line; readLine(in, line);) {
        if (!everything) {
            // The carriage return is among the skipped characters, so a blank line with Windows
            // line ends still counts as blank.
            const std::size_t lead = line.find_first_not_of(" \t\r\f\v");
            const std::string body = lead == std::string::npos ? std::string() : line.substr(lead);
            // With neither marker, the first line that is not blank is the start. An empty marker
            // means a blank line, and a null start beside a given stop never matches.
            const bool isStart = !start && !stop ? !body.empty() : start && (*start ? startsWith(body, start) : body.empty());
            const bool isStop = stop && (*stop ? startsWith(body, stop) : body.empty());
            if (isStart || isStop) {
                pending.text = line;
                pending.holding = true;
                // A line that fits both markers counts as the start.
                hit = isStart;
                return;
            }
        }
        if (copy)
            out << line << '\n';
    }
}

// ==== the three kinds of file

KelHPPEl::KelHPPEl() { fType = 5; }
// The base constructor has just set fType to 2, so the header's 5 is assigned in the body, after
// it.
KelHPPEl::KelHPPEl(const KelString& fileName) : KelFileEl(fileName, "hpp") { fType = 5; }
KelHPPEl::~KelHPPEl() = default;
KelHPPEl& KelHPPEl::operator=(const KelHPPEl& other)
{
    KelFileEl::operator=(other);
    return *this;
}

KelCPPEl::KelCPPEl() { fType = 2; }
KelCPPEl::KelCPPEl(const KelString& fileName) : KelFileEl(fileName, "cpp") { fType = 2; }
KelCPPEl::~KelCPPEl() = default;
KelCPPEl& KelCPPEl::operator=(const KelCPPEl& other)
{
    KelFileEl::operator=(other);
    return *this;
}

// True for the one kind of source that holds the project's default framework class, and only while
// the project generates an application object.
bool KelCPPEl::needsAppObject()
{
    if (!KelProjectData::generateAppObject())
        return false;
    KelProject* project = KelProjectData::getProject();
    if (!project)
        return false;
    KelProjectElement* framework = KelProjectData::getClassEl(project->getDefaultFrameworkName());
    return framework && getElementIndex(fTypes, framework) >= 0;
}

KelString KelCPPEl::getBuildTargetName()
{
    return KelString((text(fileName().getBaseName()) + ".obj").c_str());
}

KelString KelCPPEl::getBuildCommands()
{
    // The macros stay as text here; the make tool expands them.
    return KelString("$(CPP) $(CPP_PROJ) $(SOURCE)");
}

KelString KelCPPEl::getBrowserTargetName()
{
    return KelString((text(fileName().getBaseName()) + ".sbr").c_str());
}

KelMakeFileEl::KelMakeFileEl() : KelFileEl(KelString("makefile"), "mak") { fType = 8; }
KelMakeFileEl::~KelMakeFileEl() = default;
KelMakeFileEl& KelMakeFileEl::operator=(const KelMakeFileEl& other)
{
    KelFileEl::operator=(other);
    return *this;
}

// True when the names are equal, unlike strcasecmp itself, which answers 0 then.
bool compareFileNames(const KelFileEl& a, const KelFileEl& b)
{
    return strcasecmp(text(KelString(a.elementName())).c_str(), text(KelString(b.elementName())).c_str()) == 0;
}

// ==== the file lists

KelFileListEl::KelFileListEl()
{
    fType = 0;
    watchSuperSelection();
}

KelFileListEl::KelFileListEl(const KelFileListEl& other)
    : KelProjectElement(other), fFiles(other.fFiles), fSelectAdded(other.fSelectAdded)
{
    // A probe is tied to one list element, so a copy registers its own.
    watchSuperSelection();
}

KelFileListEl::~KelFileListEl()
{
    // Removed with the same callback and object it was added with. fFiles still exists here,
    // because members are destroyed after the destructor's body.
    fFiles.fSuperSelectedAt.removeProbe(static_cast<KelProbeCallback>(&KelFileListEl::superSelected), this);
}

// Super-selecting a file of the list inspects the project.
void KelFileListEl::watchSuperSelection()
{
    constexpr unsigned short kListProbe = 1024;
    fFiles.fSuperSelectedAt.addProbe(static_cast<KelProbeCallback>(&KelFileListEl::superSelected), this,
                                     kListProbe);
}

void KelFileListEl::superSelected(KelProbeObject*)
{
    projectElementSuperSelected(&fFiles.fSuperSelectedAt);
}

KelFileListEl& KelFileListEl::operator=(const KelFileListEl& other)
{
    KelProjectElement::operator=(other);
    fFiles = other.fFiles;
    fSelectAdded = other.fSelectAdded;
    return *this;
}

KelAtom KelFileListEl::getDefaultName(const KelString& prefix)
{
    return getDefaultListName(fFiles, prefix);
}

bool KelFileListEl::mightAcceptDrop(KelDragDropData& data)
{
    // The drop index picks the file that decides; an index outside the list, or an empty entry,
    // refuses the drop.
    KelFileEl* file = data.fDropIndex >= 0 && data.fDropIndex < fFiles.length() ? fFiles[data.fDropIndex] : nullptr;
    return file && file->mightAcceptDrop(data);
}

bool KelFileListEl::acceptDrop(KelDragDropData& data)
{
    KelFileEl* file = data.fDropIndex >= 0 && data.fDropIndex < fFiles.length() ? fFiles[data.fDropIndex] : nullptr;
    return file && file->acceptDrop(data);
}

void KelFileListEl::isReadOnly(bool readOnly)
{
    KelProjectElement::isReadOnly(readOnly);
    for (long i = 0; i < fFiles.length(); ++i)
        if (KelFileEl* file = fFiles[i])
            file->isReadOnly(readOnly);
}

void KelFileListEl::closeProject()
{
    fFiles.removeAll();
}

// The plain list records nothing; the header and source lists override this with recordIn.
void KelFileListEl::updateDependency(KelProjectElement&, const KelString&, bool) { }

KelFileEl* KelFileListEl::findFile(const KelString& fileName)
{
    // A temporary element brings the name into the form the stored ones have, so "a" and "a.hpp"
    // find the same header.
    KelFileEl probe(fileName, holdsHeaders() ? "hpp" : "cpp");
    for (long i = 0; i < fFiles.length(); ++i) {
        KelFileEl* file = fFiles[i];
        if (file && compareFileNames(*file, probe))
            return file;
    }
    return nullptr;
}

// Puts a class into the file of the given name, creating the file when needed, or with `remove`
// takes it out. When a file holds two classes, removing the first marks the file dirty and
// removing the second drops the file from the list.
void KelFileListEl::recordIn(KelProjectElement& element, const KelString& fileName, bool remove)
{
    // Sets the tree's static flag for this call. The destructor puts it back to true on every way
    // out, the early returns included, whatever it was before.
    struct SelectAdded {
        explicit SelectAdded(bool on) { KelProjViewTreeAdp::fSelectAddedElements = on; }
        ~SelectAdded() { KelProjViewTreeAdp::fSelectAddedElements = true; }
    } select(fSelectAdded);

    // Holds the element, since taking it out of the file may release the last other reference.
    KelRef<KelProjectElement> hold(&element);
    KelFileEl* file = findFile(fileName);
    if (!remove) {
        if (!file) {
            file = newFile(fileName);
            if (!file)
                return;
            addElement(fFiles, file, -1);
        }
        // Recording the same class twice adds it once, and elements that are not classes are never
        // listed in a file.
        if (getElementIndex(file->fTypes, &element) < 0 && dynamic_cast<KelClassEl*>(&element))
            file->addElement(file->fTypes, &element, -1);
    }
    if (!file)
        return;
    // Keeps the file alive to the end of the call, even if it leaves the list below.
    KelRef<KelFileEl> keep(file);
    file->updateDependency(element, remove);
    if (!remove)
        return;
    file->removeElement(file->fTypes, &element, true);
    // The remaining classes still need the file, so it is marked for writing without the one
    // removed.
    if (file->fTypes.length() > 0)
        file->isDirty(true);
    else
        removeElement(fFiles, file, true);
}

KelHPPFileListEl::KelHPPFileListEl()
{
    fName = "Header Files";
}

KelHPPFileListEl::~KelHPPFileListEl() = default;

KelHPPFileListEl& KelHPPFileListEl::operator=(const KelHPPFileListEl& other)
{
    KelFileListEl::operator=(other);
    return *this;
}

void KelHPPFileListEl::updateDependency(KelProjectElement& element, const KelString& fileName, bool remove)
{
    recordIn(element, fileName, remove);
}

KelCPPFileListEl::KelCPPFileListEl()
{
    fName = "Source Files";
}

KelCPPFileListEl::~KelCPPFileListEl() = default;

KelCPPFileListEl& KelCPPFileListEl::operator=(const KelCPPFileListEl& other)
{
    KelFileListEl::operator=(other);
    return *this;
}

void KelCPPFileListEl::updateDependency(KelProjectElement& element, const KelString& fileName, bool remove)
{
    // Classes of this kind are left out of the source files; the header list still records them.
    if (element.getKind() == kelOtherClassKind)
        return;
    recordIn(element, fileName, remove);
}

KEL_GLUE_WITHOUT_MEMBERS(KelFileEl, KelProjectElement, KEL_BUILDER)
KEL_BUILDER_FORCE_INSTANTIATE(KelFileEl)
KEL_GLUE_WITHOUT_MEMBERS(KelHPPEl, KelFileEl, KEL_BUILDER)
KEL_BUILDER_FORCE_INSTANTIATE(KelHPPEl)
KEL_GLUE_WITHOUT_MEMBERS(KelCPPEl, KelFileEl, KEL_BUILDER)
KEL_BUILDER_FORCE_INSTANTIATE(KelCPPEl)
KEL_GLUE_WITHOUT_MEMBERS(KelMakeFileEl, KelFileEl, KEL_BUILDER)
KEL_BUILDER_FORCE_INSTANTIATE(KelMakeFileEl)
KEL_GLUE_WITHOUT_MEMBERS(KelFileListEl, KelProjectElement, KEL_BUILDER)
KEL_BUILDER_FORCE_INSTANTIATE(KelFileListEl)
KEL_GLUE_WITHOUT_MEMBERS(KelHPPFileListEl, KelFileListEl, KEL_BUILDER)
KEL_BUILDER_FORCE_INSTANTIATE(KelHPPFileListEl)
KEL_GLUE_WITHOUT_MEMBERS(KelCPPFileListEl, KelFileListEl, KEL_BUILDER)
KEL_BUILDER_FORCE_INSTANTIATE(KelCPPFileListEl)
