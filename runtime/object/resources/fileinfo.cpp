// File information: the files, the current path and the filters, the parse
// of the file dialog's answer, and the class glue.
#include <fileinfo.hpp>

#include <kelsystem.hpp>
#include <objectregister.hpp>

#include <string>

namespace {

// Keeps the list of chosen files, a current path and the file filters for a file dialog. getFiles
// splits the dialog's answer into full paths, and each goes through appendFile into the list. The
// current path is a working copy shared by the accessors: getFilePath loads a list entry into it,
// and the directory and file name setters change it and write it back as entry 0. A probe on the
// multiple-selection flag cuts the list down to one file when the flag goes off.
KelDialog* noFileDialog(KelObject*, KelDialogArg&)
{
    return nullptr;
}

// Replaces a null text by an empty one, so the path setters are not handed a null pointer.
const char* textOf(const KelString& s)
{
    const char* text = s;
    return text ? text : "";
}

constexpr unsigned short kInternalProbe = 1024;

} // namespace

// constinit requires initialisation at compile time, so the slot is ready before any dynamic
// initialiser runs and cannot overwrite a function that one of them has installed.
constinit KelHookSlot<KelDialog* (*)(KelObject*, KelDialogArg&)> KelFileInfo::fNativeEditFunc { &noFileDialog };

KelFileInfo::KelFileInfo()
{
    // With no file chosen yet, this also makes "*.*" the current path.
    addFilter(KelString("All Files"), KelString("*.*"), KelString(""));
    watchMultipleSelect();
}

KelFileInfo::KelFileInfo(const KelFileInfo& other)
    : KelObject(other), fileNameList(other.fileNameList), allowMultipleSelect(other.allowMultipleSelect),
      fPath(other.fPath), fFilters(other.fFilters), fSelectedFilter(other.fSelectedFilter)
{
    // The copy has a flag of its own, so the probe is attached anew with the copy as its receiver.
    watchMultipleSelect();
}

KelFileInfo::~KelFileInfo()
{
    disconnect(true, true);
}

KelFileInfo& KelFileInfo::operator=(const KelFileInfo& other)
{
    KelProbeCompressor compress(*this, kelScopeDeep, true);
    if (&other != this) {
        KelObject::operator=(other);
        fileNameList = other.fileNameList;
        allowMultipleSelect = static_cast<bool>(other.allowMultipleSelect);
        fPath = other.fPath;
        fFilters = other.fFilters;
        fSelectedFilter = other.fSelectedFilter;
    }
    return *this;
}

void KelFileInfo::watchMultipleSelect()
{
    allowMultipleSelect.addProbe(static_cast<KelProbeCallback>(&KelFileInfo::allowMultipleSelectChanged), this,
                                 kInternalProbe);
}

KelFilePath KelFileInfo::getFilePath(long index)
{
    // Reading has a side effect: a valid index makes that file the current path. Any other index
    // leaves the current path alone and returns it.
    if (index >= 0 && index < fileNameList.length())
        fPath = KelString(fileNameList.elementAt(index));
    return fPath;
}

void KelFileInfo::setFilePath(const KelFilePath& path, long index)
{
    fPath = path;
    fileNameList.setAt(index, path.getWholePath());
}

void KelFileInfo::removeAllFiles()
{
    fPath = "";
    fileNameList.removeAll();
}

void KelFileInfo::getFilter(long index, KelString& display, KelString& pattern, KelString& unused)
{
    unused = "";
    if (index < 0 || index >= getNumFilters()) {
        display = "";
        pattern = "";
        return;
    }
    // Filters lie flat in one list, display text then pattern: filter 1 occupies elements 2 and 3.
    display = KelString(fFilters.elementAt(2 * index));
    pattern = KelString(fFilters.elementAt(2 * index + 1));
}

KelFileInfo& KelFileInfo::addFilter(const KelString& description, const KelString& pattern, const KelString&)
{
    // The pattern becomes part of the display text, so "All Files" with "*.*" is stored as "All
    // Files(*.*)". A filter whose display text is already listed is not added again, and the
    // current path then stays as it is.
    const KelString display = description + "(" + pattern + ")";
    for (long i = 0; i < fFilters.length(); ++i) {
        if (KelString(fFilters.elementAt(i)) == display)
            return *this;
    }
    fFilters.add(display);
    fFilters.add(pattern);
    // Only the path: the pattern is not a file that was chosen.
    if (fileNameList.length() == 0)
        fPath = pattern;
    return *this;
}

void KelFileInfo::removeFilter(long index)
{
    if (index < 0 || index >= getNumFilters())
        return;
    // The pattern goes first because it has the higher position; removing the display text first
    // would shift it down. For filter 1 that means element 3, then element 2.
    fFilters.removeAt(2 * index + 1);
    fFilters.removeAt(2 * index);
}

KelFileInfo& KelFileInfo::removeAllFilters()
{
    fFilters.removeAll();
    return *this;
}

KelString KelFileInfo::getDirectory()
{
    // Called for its effect alone: it loads the first file, if there is one, into fPath.
    getFilePath(0);
    return fPath.getDrivePath();
}

void KelFileInfo::setDirectory(const KelString& directory)
{
    fPath.setDrivePath(textOf(directory));
    // setFilePath takes a reference and assigns it to fPath, so it is given a copy and not fPath
    // itself.
    setFilePath(KelFilePath(fPath), 0);
    fireProbes();
}

KelString KelFileInfo::getFilename()
{
    getFilePath(0);
    return fPath.getName();
}

void KelFileInfo::setFilename(const KelString& name)
{
    fPath.setName(textOf(name));
    setFilePath(KelFilePath(fPath), 0);
    fireProbes();
}

KelDialog* KelFileInfo::createDialog(KelDialogArg& arg)
{
    return fNativeEditFunc(this, arg);
}

void KelFileInfo::appendFile(KelFilePath path)
{
    // The path is a by-value parameter, so qualifying it leaves the caller's working path ready
    // for the next name.
    path.fullyQualifyPath();
    fileNameList.add(path.getWholePath());
}

void KelFileInfo::getFiles(const char* buffer)
{
    // New files are added behind those already listed; a caller wanting only the new ones has to
    // empty the list first.
    if (!buffer)
        return;
    const bool nulSeparated = kelIsWin95Interface();
    const char separator = nulSeparated ? '\0' : ' ';
    // Tokens are kept whole, however long: a path is never cut.
    std::string token;
    KelFilePath working;
    bool metSeparator = false;
    for (const char* p = buffer;; ++p) {
        // In the NUL-separated form a single NUL only ends a token and two in a row end the list,
        // so the buffer must close with both.
        const bool atEnd = nulSeparated ? p[0] == '\0' && p[1] == '\0' : p[0] == '\0';
        if (atEnd)
            break;
        if (*p != separator) {
            token += *p;
            continue;
        }
        // A first token followed by a separator is the directory, and the later ones are names in
        // it. "C:\dir", "a.txt", "b.txt" give C:\dir\a.txt and C:\dir\b.txt. The backslash is
        // added unless already there, as in "C:\".
        if (!metSeparator) {
            std::string directory = token;
            if (!directory.empty() && directory.back() != '\\' && directory.back() != '/')
                directory += '\\';
            working.setDrivePath(directory.c_str());
            metSeparator = true;
        } else if (!token.empty()) {
            working.setName(token.c_str());
            appendFile(working);
        }
        token.clear();
    }
    // The last token has no separator handled after it, so it is still pending here. An empty
    // buffer or a trailing space leaves none.
    if (token.empty())
        return;
    // No separator was met, so the only token is a complete path and not a directory.
    if (!metSeparator) {
        appendFile(KelFilePath(token.c_str()));
        return;
    }
    working.setName(token.c_str());
    appendFile(working);
}

void KelFileInfo::allowMultipleSelectChanged(KelProbeObject*)
{
    if (allowMultipleSelect || fileNameList.length() == 0)
        return;
    const KelString first(fileNameList.elementAt(0));
    // Removes everything behind the first entry: of four files, three are removed from position 1
    // on.
    if (fileNameList.length() > 1)
        fileNameList.removeAt(1, fileNameList.length() - 1);
    fPath = first;
}

KelFilePath KelFileInfoIterator::getCurrentPath()
{
    // The iterator must stand on an element, since the current pointer is dereferenced as a
    // KelData directly.
    return KelFilePath(KelString(*static_cast<KelData*>(getLowLevelCurrent())));
}

// ==== class glue: the files and the multiple-selection flag; the parts of
// the first file's path

KEL_BND()

KEL_FNOFT_H(KelFileInfo)
KEL_FNOFT_V(KelFileInfo, KelString, (), 0)
KEL_FNOFT_V(KelFileInfo, void, (const KelString&), 1)
KEL_FNOFT_V(KelFileInfo, KelString, (), 2)
KEL_FNOFT_V(KelFileInfo, void, (const KelString&), 3)
KEL_FNOFT_T(KelFileInfo)
KEL_FNOFT_E(KelFileInfo, getDirectory, kelAdapter)
KEL_FNOFT_E(KelFileInfo, setDirectory, kelAdapter)
KEL_FNOFT_E(KelFileInfo, getFilename, kelAdapter)
KEL_FNOFT_E(KelFileInfo, setFilename, kelAdapter)
KEL_FNOFT_ET(KelFileInfo)
KEL_FNOPT_H(KelFileInfo, KelObject, 4)
KEL_FNOPT_E(KelFileInfo, 0)
KEL_FNOPT_E(KelFileInfo, 1)
KEL_FNOPT_E(KelFileInfo, 2)
KEL_FNOPT_E(KelFileInfo, 3)
KEL_FNOPT_T(KelFileInfo)
KEL_FIOFT_H(KelFileInfo)
KEL_FIOFT_V(KelFileInfo, KelPrimitiveArray<KelString>, 0)
KEL_FIOFT_V(KelFileInfo, KelNum<bool>, 1)
KEL_FIOFT_T(KelFileInfo)
KEL_FIOFT_E(KelFileInfo, fileNameList)
KEL_FIOFT_E(KelFileInfo, allowMultipleSelect)
KEL_FIOFT_ET(KelFileInfo)
KEL_FIOPT_H(KelFileInfo, KelObject, 2)
KEL_FIOPT_E(KelFileInfo, 0, 0)
KEL_FIOPT_E(KelFileInfo, 1, 0)
KEL_FIOPT_T(KelFileInfo)

KEL_CTC(KelFileInfo, 0, KEL_OBJECT)
KEL_CREATE(KelFileInfo)
KEL_GET_MO(KelFileInfo)
