// The make-project model's reading and writing. Lines are read as the IDE's
// platform reads a text file (its CR LF ends a line and is no part of it) and
// written with CR LF, so an unchanged file comes back byte for byte.
#include "codegen/makeproj.hpp"

#include "codegen/makefilegenadp.hpp"
#include "codegen/textlines.hpp"
#include "glue/builderregister.hpp"

#include <platform/afx_except.hpp>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <istream>
#include <ostream>
#include <string>

using namespace kel::textlines;

// Turns an IDE project file into a tree of groups and source entries and turns the tree back into
// text. Reading starts in readProjectFile, which hands the stream to readGroupData; that method
// recurses for nested groups and lets readFileData take over inside a source entry. Groups and
// entries keep their raw lines, and writing replays those lines, so the parsed names and paths
// serve for searching and not for output. In a group's lines one marker line stands for all its
// children, and writeGroupData expands it. Entries and groups made by the builder have no lines
// until makeDefault supplies them, and the settings methods then edit those lines in place.
template class KelArray<KelMakeProjectFile>;
template class KelArray<KelMakeProjectGroup>;

namespace {

constexpr const char* kBeginGroup = "# Begin Group";
constexpr const char* kEndGroup = "# End Group";
constexpr const char* kBeginFile = "# Begin Source File";
constexpr const char* kEndFile = "# End Source File";
constexpr const char* kSource = "SOURCE=";
constexpr const char* kFilter = "# PROP Default_Filter";
// The trailing blank is part of the prefix that changeSettings tests, so a longer word that begins
// with "CPP" does not match.
constexpr const char* kAddCpp = "# ADD CPP ";
constexpr const char* kSubtractCpp = "# SUBTRACT CPP ";

// The filters of groups the builder makes; any other name gets none.
struct DefaultFilter {
    const char* group;
    const char* filter;
};
// Names are compared exactly and with case: "Source Files" finds its filter, "source files" does
// not.
constexpr DefaultFilter kDefaultFilters[] = {
    { "Source Files", "cpp;c;cxx;rc;def;r;odl;hpj;bat;for;f90" },
    { "Header Files", "h;hpp;hxx;fi;fd" },
    { "Resource Files", "ico;cur;bmp;rc2;cnt;rtf;rct" },
};

// The path of a "SOURCE=" line: what follows its first "=", without the
// blanks around it and without one quote at each end.
KelFilePath sourcePath(const KelString& line)
{
    std::string text(static_cast<const char*>(line));
    // Without a "=" find gives npos, and npos + 1 wraps to 0, so nothing is erased and the whole
    // line counts as the path.
    text.erase(0, text.find('=') + 1);
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string::npos)
        return KelFilePath("");
    // Blanks go before the quotes are tested; a blank after the closing quote would otherwise hide
    // it. Example: SOURCE= ".\a b.cpp" followed by a blank gives .\a b.cpp, with the inner blank
    // kept.
    text = text.substr(first, text.find_last_not_of(" \t") - first + 1);
    if (!text.empty() && text.front() == '"')
        text.erase(0, 1);
    // The second emptiness test matters when the text was a single quote: the step above has then
    // removed it, and back() on an empty string is undefined.
    if (!text.empty() && text.back() == '"')
        text.pop_back();
    return KelFilePath(text.c_str());
}

// The text between the first and the last double quote; empty without two.
KelAtom groupName(const KelString& line)
{
    const std::string text(static_cast<const char*>(line));
    const auto first = text.find('"');
    const auto last = text.rfind('"');
    // Equal positions mean a single quote. Past this test last is greater than first, so the
    // length last - first - 1 cannot go below 0; a pair of adjacent quotes gives an empty text.
    if (first == std::string::npos || last == first)
        return KelAtom();
    return KelAtom(text.substr(first + 1, last - first - 1).c_str());
}

// Name and extension, byte for byte: the IDE keeps the case it was given.
bool sameFileName(const KelFilePath& a, const KelFilePath& b)
{
    return std::strcmp(a.getName(), b.getName()) == 0;
}

// Reports whatever errno holds at this moment, so call it directly after the failed operation,
// before another library call can change the value.
[[noreturn]] void throwFileError(const KelFilePath& path)
{
    CFileException::ThrowErrno(errno, static_cast<const char*>(path));
}

} // namespace

// ==== a file entry

KelMakeProjectFile::KelMakeProjectFile(const KelMakeProjectFile& other)
    : KelObject(other), fFilePath(other.fFilePath), fLines(other.fLines), fOwner(other.fOwner)
{
}

KelMakeProjectFile::KelMakeProjectFile(KelMakeProjectGroup* owner, const KelFilePath& path)
    : fFilePath(path), fOwner(owner)
{
    // The constructor does the joining itself, so a caller that also passes the new entry to
    // addFile would list it twice. A null owner leaves the entry outside every group.
    if (owner)
        owner->addFile(this);
}

KelMakeProjectFile::~KelMakeProjectFile() = default;

KelMakeProjectFile& KelMakeProjectFile::operator=(const KelMakeProjectFile& other)
{
    KelObject::operator=(other);
    fFilePath = other.fFilePath;
    fLines = other.fLines;
    // Takes over the owner pointer without calling addFile, so assignment does not enter this
    // object in the owner's list.
    fOwner = other.fOwner;
    return *this;
}

// Replaces all lines, including settings added earlier, with a four-line entry: begin, blank,
// SOURCE and end. The path is copied into the text here, so a later change of fFilePath does not
// reach the written file unless this runs again.
void KelMakeProjectFile::makeDefault()
{
    fLines.removeAll();
    fLines.add(KelString(kBeginFile));
    fLines.add(KelString(""));
    KelString source;
    source.format("%s\"%s\"", kSource, static_cast<const char*>(fFilePath));
    fLines.add(source);
    fLines.add(KelString(kEndFile));
}

void KelMakeProjectFile::addSettings(const KelString& settings, const KelAtom& configuration)
{
    changeSettings(kAddCpp, settings, configuration);
}

// Nothing is erased from an existing "# ADD CPP" line; the options are recorded on a "# SUBTRACT
// CPP" line of their own.
void KelMakeProjectFile::removeSettings(const KelString& settings, const KelAtom& configuration)
{
    changeSettings(kSubtractCpp, settings, configuration);
}

void KelMakeProjectFile::changeSettings(const char* prefix, const KelString& settings, const KelAtom& configuration)
{
    if (fLines.length() == 0)
        makeDefault();
    long start = -1;
    if (configuration != KelAtom()) {
        // Block conditions carry the project's name, which is the name of the topmost group. An
        // entry without owner searches with an empty name.
        const KelString project = fOwner ? KelString(fOwner->getRoot()->fName) : KelString("");
        // The IDE opens the first configuration's block with "!IF" and every
        // later one with "!ELSEIF"; either is the configuration's own block.
        for (const char* opening : { "!IF", "!ELSEIF" }) {
            KelString block;
            // The two blanks after the opening word belong to the file format and must stay for
            // the text to match. For project Demo and configuration Debug the first try is !IF
            // "$(CFG)" == "Demo - Win32 Debug".
            block.format("%s  \"$(CFG)\" == \"%s - Win32 %s\"", opening, static_cast<const char*>(project),
                         configuration.str());
            const long found = findLine(fLines, block);
            if (found >= 0 && (start < 0 || found < start))
                start = found;
        }
    }
    // The nil atom, and a configuration that has no block in this entry, both start from the
    // SOURCE= line.
    if (start < 0)
        start = findLine(fLines, kSource);
    if (start < 0)
        return;
    // The first line after the start that begins with "#" or "!" settles the matter: it is either
    // extended or gets the new line put before it. This keeps the search from running on into the
    // next configuration's block.
    for (long i = start + 1; i < fLines.length(); ++i) {
        KelString& line = lineAt(fLines, i);
        if (startsWith(line, prefix)) {
            KelString appended(line);
            appended.concat(" ");
            appended.concat(settings);
            fLines.setAt(i, appended);
            return;
        }
        if (startsWith(line, "!") || startsWith(line, "#")) {
            KelString inserted;
            inserted.format("%s %s", prefix, static_cast<const char*>(settings));
            fLines.insertAt(i, inserted);
            return;
        }
    }
}

// Stores lines up to and including the end line, which leaves the stream at the line after the
// entry. If the stream ends first, the entry keeps what it has and no error is raised.
void KelMakeProjectFile::readFileData(std::istream& in)
{
    KelString line;
    while (readLine(in, line)) {
        if (startsWith(line, kEndFile)) {
            fLines.add(line);
            return;
        }
        // The path is only extracted for lookups; the line itself is stored unchanged below, with
        // its quotes and blanks. Should several such lines occur, the last one sets the path.
        if (startsWith(line, kSource))
            fFilePath = sourcePath(line);
        fLines.add(line);
    }
}

void KelMakeProjectFile::writeFileData(std::ostream& out)
{
    // An entry built from a path alone gets its lines here, so calling makeDefault beforehand is
    // optional.
    if (fLines.length() == 0)
        makeDefault();
    for (long i = 0; i < fLines.length(); ++i)
        writeLine(out, lineAt(fLines, i));
}

// ==== a group

KelMakeProjectGroup::KelMakeProjectGroup(const KelMakeProjectGroup& other)
    : KelObject(other), fFiles(other.fFiles), fGroups(other.fGroups), fName(other.fName), fLines(other.fLines),
      fParent(other.fParent)
{
}

KelMakeProjectGroup::KelMakeProjectGroup(KelMakeProjectGroup* parent, const KelAtom& name)
    : fName(name), fParent(parent)
{
    // Joins the parent's list here, so the caller must not call addGroup for the same object
    // again.
    if (parent)
        parent->addGroup(this);
}

KelMakeProjectGroup::~KelMakeProjectGroup() = default;

KelMakeProjectGroup& KelMakeProjectGroup::operator=(const KelMakeProjectGroup& other)
{
    KelObject::operator=(other);
    fFiles = other.fFiles;
    fGroups = other.fGroups;
    fName = other.fName;
    fLines = other.fLines;
    // As with a file entry, the pointer is copied but the parent's list is not touched.
    fParent = other.fParent;
    return *this;
}

void KelMakeProjectGroup::addGroup(KelMakeProjectGroup* group)
{
    fGroups.add(group);
}

// Drops the first direct subgroup with that name; a later one of the same name stays, and an
// unknown name changes nothing.
void KelMakeProjectGroup::removeGroup(const KelAtom& name, bool)
{
    for (long i = 0; i < fGroups.length(); ++i) {
        if (KelAtom(fGroups[i]->fName) == name) {
            fGroups.removeAt(i);
            return;
        }
    }
}

KelMakeProjectGroup* KelMakeProjectGroup::findGroup(const KelAtom& name)
{
    for (long i = 0; i < fGroups.length(); ++i) {
        if (KelAtom(fGroups[i]->fName) == name)
            return fGroups[i];
    }
    return nullptr;
}

// The reader builds subgroups through this virtual method, so an override decides which type a
// parsed file yields. The result is already in the parent's list.
KelMakeProjectGroup* KelMakeProjectGroup::createNewGroup(KelMakeProjectGroup* parent, const KelAtom& name)
{
    return new KelMakeProjectGroup(parent, name);
}

void KelMakeProjectGroup::setExtensions(const KelString& extensions)
{
    if (fLines.length() == 0)
        makeDefault();
    KelString filter;
    filter.format("%s \"%s\"", kFilter, static_cast<const char*>(extensions));
    const long existing = findLine(fLines, kFilter);
    if (existing >= 0) {
        fLines.setAt(existing, filter);
        return;
    }
    // A group read without a filter line keeps all its lines: the filter
    // goes where the IDE puts it, before the group's entries.
    const long location = findLine(fLines, kelMakeGroupLocation);
    // Inserting at the marker's index pushes the marker down by one, so the filter precedes the
    // children. Without a marker the line goes to the end.
    fLines.insertAt(location >= 0 ? location : fLines.length(), filter);
}

void KelMakeProjectGroup::addFile(KelMakeProjectFile* file)
{
    fFiles.add(file);
}

// Directories are ignored: asking for main.cpp also removes an entry for .\src\main.cpp. The first
// match goes and the loop stops at once, because the removal shifts the later indexes.
void KelMakeProjectGroup::removeFile(const KelFilePath& path)
{
    for (long i = 0; i < fFiles.length(); ++i) {
        if (sameFileName(fFiles[i]->fFilePath, path)) {
            fFiles.removeAt(i);
            return;
        }
    }
}

// The group's own entries are checked before any subgroup, so on equal file names the one nearest
// to this group wins. Subgroups are then searched depth first.
KelMakeProjectFile* KelMakeProjectGroup::findFile(const KelFilePath& path)
{
    for (long i = 0; i < fFiles.length(); ++i) {
        if (sameFileName(fFiles[i]->fFilePath, path))
            return fFiles[i];
    }
    for (long i = 0; i < fGroups.length(); ++i) {
        if (KelMakeProjectFile* found = fGroups[i]->findFile(path))
            return found;
    }
    return nullptr;
}

KelMakeProjectFile* KelMakeProjectGroup::createNewFile(KelMakeProjectGroup* owner, const KelFilePath& path)
{
    return new KelMakeProjectFile(owner, path);
}

// Rebuilds the group's own lines and leaves its lists of files and subgroups alone. A name outside
// the table yields an empty filter, written as a pair of quotes.
void KelMakeProjectGroup::makeDefault()
{
    const KelAtom name(fName);
    const char* filter = "";
    for (const DefaultFilter& known : kDefaultFilters) {
        if (std::strcmp(known.group, name.str()) == 0)
            filter = known.filter;
    }
    fLines.removeAll();
    KelString begin;
    begin.format("%s \"%s\"", kBeginGroup, name.str());
    fLines.add(begin);
    fLines.add(KelString(""));
    KelString filterLine;
    filterLine.format("%s \"%s\"", kFilter, filter);
    fLines.add(filterLine);
    // The marker has to precede the end line, or the children would be written after their group
    // had closed.
    fLines.add(KelString(kelMakeGroupLocation));
    fLines.add(KelString(kEndGroup));
}

KelMakeProjectGroup* KelMakeProjectGroup::getRoot()
{
    KelMakeProjectGroup* root = this;
    while (root->fParent)
        root = root->fParent;
    return root;
}

// The first call fixes the place of all children; later calls find the marker and do nothing. A
// group with two entries thus holds begin, blank, filter, marker, end.
void KelMakeProjectGroup::addLocationOnce()
{
    if (findLine(fLines, kelMakeGroupLocation) < 0)
        fLines.add(KelString(kelMakeGroupLocation));
}

// Consumes lines until this group's end or the end of the stream. Each nested group or entry reads
// its own closing line, so this loop resumes right behind it. Lines are appended to what the group
// already holds; nothing is cleared first.
void KelMakeProjectGroup::readGroupData(std::istream& in)
{
    KelString line;
    while (readLine(in, line)) {
        if (startsWith(line, kBeginGroup)) {
            addLocationOnce();
            KelMakeProjectGroup* group = createNewGroup(this, groupName(line));
            group->fLines.add(line);
            group->readGroupData(in);
        } else if (startsWith(line, kEndGroup) && fParent) {
            // Covers a group that was read without children: the marker goes in before the end
            // line, so entries added later have a place to be written.
            addLocationOnce();
            fLines.add(line);
            return;
        } else if (startsWith(line, kBeginFile)) {
            addLocationOnce();
            KelMakeProjectFile* file = createNewFile(this, KelFilePath(""));
            // readFileData expects the begin line to be stored already, and this loop has consumed
            // it from the stream.
            file->getLines().add(line);
            file->readFileData(in);
        } else {
            // A stray group end at project level is kept as one of its lines,
            // and the rest of the file is read as usual.
            fLines.add(line);
        }
    }
}

// Children are written through the marker alone: a group whose lines lack it writes none of them,
// and one without lines writes nothing. Unlike a file entry, a group does not call makeDefault
// here.
void KelMakeProjectGroup::writeGroupData(std::ostream& out)
{
    for (long i = 0; i < fLines.length(); ++i) {
        const KelString& line = lineAt(fLines, i);
        if (line.compare(kelMakeGroupLocation) != 0) {
            writeLine(out, line);
            continue;
        }
        // Subgroups come before the group's own entries, each list in its stored order.
        for (long g = 0; g < fGroups.length(); ++g)
            fGroups[g]->writeGroupData(out);
        for (long f = 0; f < fFiles.length(); ++f)
            fFiles[f]->writeFileData(out);
    }
}

// ==== a project

KelMakeProject::KelMakeProject(const KelMakeProject& other)
    : KelMakeProjectGroup(other), fFilePath(other.fFilePath), fWorkspace(other.fWorkspace), fLoaded(other.fLoaded)
{
}

// Passing no parent makes the project the root that getRoot finds, and its name the one
// changeSettings expects in configuration conditions.
KelMakeProject::KelMakeProject(KelMakeFileGenAdp* workspace, const KelString& name, const KelFilePath& path, int)
    : KelMakeProjectGroup(nullptr, KelAtom(name)), fFilePath(path), fWorkspace(workspace)
{
}

KelMakeProject::~KelMakeProject() = default;

KelMakeProject& KelMakeProject::operator=(const KelMakeProject& other)
{
    KelMakeProjectGroup::operator=(other);
    fFilePath = other.fFilePath;
    fWorkspace = other.fWorkspace;
    fLoaded = other.fLoaded;
    return *this;
}

void KelMakeProject::readProjectFile(const KelFilePath& path)
{
    // Cleared before anything can fail, so a missing file or an exception leaves isLoaded false,
    // even after an earlier successful read.
    fLoaded = false;
    if (!path.fileExists())
        return;
    // Binary mode hands the line ends to readLine as they stand in the file.
    std::ifstream in(kelDiskPath(static_cast<const char*>(path)), std::ios::binary);
    if (!in)
        throwFileError(path);
    readGroupData(in);
    // Reaching the end of the file normally sets the eof and fail bits, so testing the stream as a
    // whole would report an error after a good read. The bad bit stands for a real read error.
    if (in.bad())
        throwFileError(path);
    fLoaded = true;
}

void KelMakeProject::writeProjectFile(const KelFilePath& path)
{
    // The progress message needs a workspace; a project without one is written silently.
    if (fWorkspace) {
        KelString progress;
        progress.formatKpjMessage(10960, static_cast<const char*>(path));
        fWorkspace->printMessage(progress);
    }
    // Cleared so that a failure below does not report an errno left by some earlier call.
    errno = 0;
    std::ofstream out(kelDiskPath(static_cast<const char*>(path)), std::ios::binary | std::ios::trunc);
    if (!out)
        throwFileError(path);
    writeGroupData(out);
    // Closing flushes the buffer, and a full disk may show up only then. The state is therefore
    // tested after close, not after the last line.
    out.close();
    if (!out)
        throwFileError(path);
}

// ==== glue

KEL_FNOFT_H(KelMakeProjectFile)
KEL_FNOFT_T(KelMakeProjectFile)
KEL_FNOFT_ET(KelMakeProjectFile)
KEL_FNOPT_H(KelMakeProjectFile, KelObject, 0)
KEL_FNOPT_T(KelMakeProjectFile)
KEL_FIOFT_H(KelMakeProjectFile)
KEL_FIOFT_V(KelMakeProjectFile, KelFilePath, 0)
KEL_FIOFT_T(KelMakeProjectFile)
KEL_FIOFT_E(KelMakeProjectFile, fFilePath)
KEL_FIOFT_ET(KelMakeProjectFile)
KEL_FIOPT_H(KelMakeProjectFile, KelObject, 1)
KEL_FIOPT_E(KelMakeProjectFile, 0, 0)
KEL_FIOPT_T(KelMakeProjectFile)
KEL_CTC(KelMakeProjectFile, 0, KEL_BUILDER)
KEL_CREATE(KelMakeProjectFile)
KEL_GET_MO(KelMakeProjectFile)
KEL_BUILDER_FORCE_INSTANTIATE(KelMakeProjectFile)

KEL_FNOFT_H(KelMakeProjectGroup)
KEL_FNOFT_T(KelMakeProjectGroup)
KEL_FNOFT_ET(KelMakeProjectGroup)
KEL_FNOPT_H(KelMakeProjectGroup, KelObject, 0)
KEL_FNOPT_T(KelMakeProjectGroup)
KEL_FIOFT_H(KelMakeProjectGroup)
KEL_FIOFT_V(KelMakeProjectGroup, KelArray<KelMakeProjectFile>, 0)
KEL_FIOFT_V(KelMakeProjectGroup, KelArray<KelMakeProjectGroup>, 1)
KEL_FIOFT_V(KelMakeProjectGroup, KelAtomString, 2)
KEL_FIOFT_T(KelMakeProjectGroup)
KEL_FIOFT_E(KelMakeProjectGroup, fFiles)
KEL_FIOFT_E(KelMakeProjectGroup, fGroups)
KEL_FIOFT_E(KelMakeProjectGroup, fName)
KEL_FIOFT_ET(KelMakeProjectGroup)
KEL_FIOPT_H(KelMakeProjectGroup, KelObject, 3)
KEL_FIOPT_E(KelMakeProjectGroup, 0, 0)
KEL_FIOPT_E(KelMakeProjectGroup, 1, 0)
KEL_FIOPT_E(KelMakeProjectGroup, 2, 0)
KEL_FIOPT_T(KelMakeProjectGroup)
KEL_CTC(KelMakeProjectGroup, 0, KEL_BUILDER)
KEL_CREATE(KelMakeProjectGroup)
KEL_GET_MO(KelMakeProjectGroup)
KEL_BUILDER_FORCE_INSTANTIATE(KelMakeProjectGroup)

KEL_FNOFT_H(KelMakeProject)
KEL_FNOFT_T(KelMakeProject)
KEL_FNOFT_ET(KelMakeProject)
KEL_FNOPT_H(KelMakeProject, KelMakeProjectGroup, 0)
KEL_FNOPT_T(KelMakeProject)
KEL_FIOFT_H(KelMakeProject)
KEL_FIOFT_V(KelMakeProject, KelFilePath, 0)
KEL_FIOFT_T(KelMakeProject)
KEL_FIOFT_E(KelMakeProject, fFilePath)
KEL_FIOFT_ET(KelMakeProject)
KEL_FIOPT_H(KelMakeProject, KelMakeProjectGroup, 1)
KEL_FIOPT_E(KelMakeProject, 0, 0)
KEL_FIOPT_T(KelMakeProject)
KEL_CTC(KelMakeProject, 0, KEL_BUILDER)
KEL_CREATE(KelMakeProject)
KEL_GET_MO(KelMakeProject)
KEL_BUILDER_FORCE_INSTANTIATE(KelMakeProject)
