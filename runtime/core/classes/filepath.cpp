// File paths and the directory walk. Paths are split and assembled on whole
// strings, never in fixed buffers, since paths from projects and command
// lines may be longer than the platform's limits; only the C-string helpers
// cut their outputs to those limits.
#include "filepath.hpp"

#include "classregister.hpp"

#include <platform/crt.hpp>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

namespace {

bool isSeparator(char c)
{
    return c == '\\' || c == '/';
}

struct Parts {
    std::string drive;
    std::string dir;
    std::string base;
    std::string ext;
};

Parts split(std::string_view path)
{
    Parts parts;
    if (path.size() >= 2 && path[1] == ':') {
        parts.drive = path.substr(0, 2);
        path.remove_prefix(2);
    }
    std::size_t lastSeparator = path.find_last_of("\\/");
    if (lastSeparator != std::string_view::npos) {
        parts.dir = path.substr(0, lastSeparator + 1);
        path.remove_prefix(lastSeparator + 1);
    }
    std::size_t dot = path.rfind('.');
    if (dot == std::string_view::npos) {
        parts.base = path;
    } else {
        parts.base = path.substr(0, dot);
        parts.ext = path.substr(dot);
    }
    return parts;
}

std::string assemble(std::string_view drive, std::string_view dir, std::string_view base, std::string_view ext)
{
    std::string out;
    if (!drive.empty()) {
        out += drive[0];
        out += ':';
    }
    if (!dir.empty()) {
        out += dir;
        if (!isSeparator(dir.back()))
            out += '\\';
    }
    out += base;
    if (!ext.empty()) {
        if (ext.front() != '.')
            out += '.';
        out += ext;
    }
    return out;
}

std::string text(const KelString& s)
{
    return std::string(static_cast<const char*>(s), s.length());
}

std::string withoutTrailingSeparators(std::string path)
{
    while (path.size() > 1 && isSeparator(path.back()))
        path.pop_back();
    return path;
}

void copyCut(char* out, std::string_view part, std::size_t limit)
{
    if (!out)
        return;
    std::size_t n = std::min(part.size(), limit - 1);
    std::memcpy(out, part.data(), n);
    out[n] = 0;
}

bool equalIgnoringCase(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && _strnicmp(a.data(), b.data(), a.size()) == 0;
}

bool exists(const std::string& path)
{
    return GetFileAttributes(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

} // namespace

const KelString KelFilePath::pathDelim("\\");
const KelString KelFilePath::driveDelim(":");
const KelString KelFilePath::typeDelim(".");

KelFilePath::~KelFilePath() = default;

KelFilePath* KelFilePath::_kelCreateObject(const KelFilePath* source)
{
    return source ? new KelFilePath(*source) : new KelFilePath();
}

void KelFilePath::setEqualTo(const KelProbeObject& other)
{
    if (const auto* path = dynamic_cast<const KelString*>(&other))
        setValue(path->getValue(nullptr), nullptr);
}

KelData& KelFilePath::getKelData(KelData& value) const
{
    value = &getValue(nullptr);
    return value;
}

void KelFilePath::setKelData(const KelData& value)
{
    setValue(KelString(value), nullptr);
}

KEL_IMPLEMENT_CLASS(KelFilePath, KelString, "KelFilePath", kelCoreModuleName, KelMetaObject::kelMetaPrimitive)

// --- parts -------------------------------------------------------------------------

KelString KelFilePath::getDrive() const
{
    return KelString(split(text(*this)).drive.c_str());
}

KelString KelFilePath::getPath() const
{
    std::string dir = split(text(*this)).dir;
    if (!dir.empty() && dir.back() != '\\')
        dir += '\\';
    return KelString(dir.c_str());
}

KelString KelFilePath::getBaseName() const
{
    return KelString(split(text(*this)).base.c_str());
}

KelString KelFilePath::getType() const
{
    std::string ext = split(text(*this)).ext;
    if (!ext.empty() && ext.front() != '.')
        ext.insert(ext.begin(), '.');
    return KelString(ext.c_str());
}

KelString KelFilePath::getName() const
{
    Parts parts = split(text(*this));
    return KelString((parts.base + parts.ext).c_str());
}

KelString KelFilePath::getDrivePath() const
{
    return getDrive() + getPath();
}

KelString KelFilePath::getDirectoryName() const
{
    std::string drivePath = text(getDrivePath());
    if (!drivePath.empty())
        drivePath.pop_back();
    return KelString(drivePath.c_str());
}

KelString KelFilePath::getDrivePathBase() const
{
    return getDrivePath() + getBaseName();
}

// --- replacing parts -----------------------------------------------------------------

KelFilePath& KelFilePath::setDrive(const char* drive)
{
    Parts p = split(text(*this));
    *this = assemble(drive ? drive : "", text(getPath()), p.base, p.ext).c_str();
    return *this;
}

KelFilePath& KelFilePath::setPath(const char* path)
{
    Parts p = split(text(*this));
    *this = assemble(p.drive, path ? path : "", p.base, p.ext).c_str();
    return *this;
}

KelFilePath& KelFilePath::setBaseName(const char* base)
{
    Parts p = split(text(*this));
    *this = assemble(p.drive, text(getPath()), base ? base : "", p.ext).c_str();
    return *this;
}

KelFilePath& KelFilePath::setType(const char* type)
{
    Parts p = split(text(*this));
    *this = assemble(p.drive, text(getPath()), p.base, type ? type : "").c_str();
    return *this;
}

KelFilePath& KelFilePath::setName(const char* name)
{
    Parts p = split(text(*this));
    *this = assemble(p.drive, text(getPath()), name ? name : "", "").c_str();
    return *this;
}

KelFilePath& KelFilePath::setDrivePath(const char* drivePath)
{
    Parts p = split(text(*this));
    *this = assemble("", drivePath ? drivePath : "", p.base, p.ext).c_str();
    return *this;
}

KelFilePath& KelFilePath::setDrivePathBase(const char* drivePathBase)
{
    Parts p = split(text(*this));
    *this = assemble("", "", drivePathBase ? drivePathBase : "", p.ext).c_str();
    return *this;
}

KelFilePath& KelFilePath::appendSubDir(const char* subDir)
{
    std::string dir = assemble("", text(getPath()), subDir ? subDir : "", "");
    return setPath(dir.c_str());
}

KelFilePath& KelFilePath::prefixSubDir(const char* subDir)
{
    std::string dir = assemble("", subDir ? subDir : "", text(getPath()), "");
    return setPath(dir.c_str());
}

KelFilePath& KelFilePath::popSubDir()
{
    std::string dir = text(getPath());
    if (dir.size() <= 1)
        return *this;
    // Either separator ends a directory name: a path written with slashes
    // loses one level, not all of them.
    std::string popped = dir;
    while (!popped.empty() && isSeparator(popped.back()))
        popped.pop_back();
    if (popped.empty())
        return *this; // a root directory stays
    while (!popped.empty() && !isSeparator(popped.back()))
        popped.pop_back();
    return setPath(popped.c_str());
}

KelFilePath& KelFilePath::fullyQualifyPath()
{
    if (isEmpty())
        return *this;
    char* resolved = _fullpath(nullptr, *this, 0);
    if (!resolved)
        return *this;
    std::string path(resolved);
    std::free(resolved);
    std::replace(path.begin(), path.end(), '/', '\\');
    *this = path.c_str();
    return *this;
}

// --- the file system -----------------------------------------------------------------

bool KelFilePath::fileExists() const
{
    return exists(withoutTrailingSeparators(text(*this)));
}

bool KelFilePath::fileIsWritable() const
{
    std::string path = withoutTrailingSeparators(text(*this));
    if (!exists(path))
        return true;
    std::FILE* file = std::fopen(kelDiskPath(path.c_str()).c_str(), "r+b");
    if (!file)
        return false;
    std::fclose(file);
    return true;
}

bool KelFilePath::directoryExists() const
{
    return exists(withoutTrailingSeparators(text(getDrivePath())));
}

bool KelFilePath::createDirectory(bool withParents)
{
    std::string full = withoutTrailingSeparators(text(getDrivePath()));
    if (full.empty())
        return false;
    if (!withParents)
        return CreateDirectory(full.c_str(), nullptr) != FALSE;
    // Each pass creates the outermost missing ancestor; the pass that creates
    // the full directory ends the work.
    for (;;) {
        KelFilePath attempt(getDrivePath());
        for (;;) {
            std::string dir = withoutTrailingSeparators(text(attempt.getDrivePath()));
            if (CreateDirectory(dir.c_str(), nullptr)) {
                if (dir == full)
                    return true;
                break;
            }
            attempt.popSubDir();
            if (attempt.getPath().length() < 2)
                return false;
        }
    }
}

bool KelFilePath::deleteFile()
{
    fullyQualifyPath();
    return DeleteFile(*this) != FALSE;
}

void KelFilePath::makePathRelativeTo(const KelFilePath& base)
{
    // The base is taken absolute and with backslashes, so that its directory
    // compares with this path's however the base was written.
    KelFilePath absoluteBase(base);
    absoluteBase.fullyQualifyPath();
    std::string b = text(absoluteBase.getDrivePath());

    // A relative path names a file beside the base. It is joined to the
    // base's folder rather than resolved from a moved current directory,
    // which every other thread of the process would see move too.
    std::string own = text(*this);
    std::string_view rest(own);
    if (rest.size() >= 2 && rest[1] == ':')
        rest.remove_prefix(2);
    if (!rest.empty() && !isSeparator(rest.front()))
        *this = (b + std::string(rest)).c_str();
    fullyQualifyPath();
    KelFilePath p(*this);
    std::size_t n = text(p.getDrivePath()).size();

    if (text(getDrivePath()) == b) {
        setDrivePath("");
        return;
    }
    std::string baseDrive = text(absoluteBase.getDrive());
    std::string drive = text(p.getDrive());
    if (!drive.empty() && !equalIgnoringCase(drive, baseDrive))
        return;
    p.setDrive(baseDrive.c_str());
    n = text(p.getDrivePath()).size();
    while (n > 0) {
        std::string ancestor = text(p.getDrivePath());
        if (b.size() >= n && equalIgnoringCase(std::string_view(b).substr(0, n), ancestor)) {
            std::string d = text(getDrivePath());
            d.erase(0, std::min(n, d.size()));
            setDrivePath(b.c_str());
            while (!equalIgnoringCase(text(getDrivePath()), ancestor)) {
                std::size_t before = text(getDrivePath()).size();
                d.insert(0, "..\\");
                popSubDir();
                if (text(getDrivePath()).size() == before)
                    break;
            }
            setDrivePath(d.c_str());
            return;
        }
        p.popSubDir();
        std::size_t shorter = text(p.getDrivePath()).size();
        if (shorter == n)
            return;
        n = shorter;
    }
}

void KelFilePath::disassemblePath(const char* path, char* drive, char* dir, char* name, char* ext)
{
    Parts p = split(path ? path : "");
    copyCut(drive, p.drive, _MAX_DRIVE);
    copyCut(dir, p.dir, _MAX_DIR);
    copyCut(name, p.base, _MAX_FNAME);
    copyCut(ext, p.ext, _MAX_EXT);
}

void KelFilePath::assemblePath(char* out, const char* drive, const char* dir, const char* name, const char* ext)
{
    copyCut(out, assemble(drive ? drive : "", dir ? dir : "", name ? name : "", ext ? ext : ""), _MAX_PATH);
}

std::string kelDiskPath(const char* path)
{
    std::string rest = path ? path : "";
    if (rest.size() >= 2 && rest[1] == ':')
        rest.erase(0, 2);
    std::replace(rest.begin(), rest.end(), '\\', '/');
    std::string out;
    std::size_t at = 0;
    if (!rest.empty() && rest[0] == '/') {
        out = "/";
        at = 1;
    }
    while (at <= rest.size()) {
        std::size_t end = rest.find('/', at);
        if (end == std::string::npos)
            end = rest.size();
        std::string component = rest.substr(at, end - at);
        if (!component.empty()) {
            std::string candidate = out + component;
            // Without wildcards the search names one entry, spelt as on disk.
            WIN32_FIND_DATA data;
            bool wild = component.find_first_of("*?") != std::string::npos;
            HANDLE search = wild || component == "." || component == ".." ? INVALID_HANDLE_VALUE
                                                                          : FindFirstFile(candidate.c_str(), &data);
            if (search != INVALID_HANDLE_VALUE) {
                FindClose(search);
                candidate = out + data.cFileName;
            }
            out = candidate;
        }
        if (end < rest.size())
            out += '/';
        at = end + 1;
    }
    return out;
}

// --- the directory walk ----------------------------------------------------------------

void KelFileIterator::Search::close()
{
    if (fHandle != INVALID_HANDLE_VALUE)
        FindClose(fHandle);
    fHandle = INVALID_HANDLE_VALUE;
}

KelFileIterator::KelFileIterator(const KelFilePath& pattern)
    : fPattern(pattern)
{
    reset();
}

KelFileIterator::KelFileIterator(const KelFileIterator& other)
    : KelIterator(other)
    , fPattern(other.fPattern)
{
    copyFrom(other);
}

KelFileIterator& KelFileIterator::operator=(const KelFileIterator& other)
{
    if (&other == this)
        return *this;
    fPattern = other.fPattern;
    copyFrom(other);
    return *this;
}

KelFileIterator::~KelFileIterator() = default;

void KelFileIterator::copyFrom(const KelFileIterator& other)
{
    // Sharing the other's search would close it twice and let either walk
    // move the other; the copy replays the walk up to the same entry.
    reset();
    while (!fDone && fPosition < other.fPosition)
        next();
    if (other.fDone) {
        fSearch.close();
        fDone = true;
    }
    fPosition = other.fPosition;
    fCurrent = other.fCurrent;
    fFindData = other.fFindData;
}

void KelFileIterator::takeEntry()
{
    fCurrent = fPattern;
    fCurrent.setName(fFindData.cFileName);
}

void KelFileIterator::reset()
{
    fSearch.close();
    fPosition = 0;
    fCurrent = "";
    fDone = false;
    fFindData = {};
    HANDLE search = FindFirstFile(fPattern, &fFindData);
    if (search == INVALID_HANDLE_VALUE) {
        // A missing directory is reported by one empty step before the end.
        if (GetLastError() == ERROR_FILE_NOT_FOUND)
            fDone = true;
        return;
    }
    fSearch.open(search);
    takeEntry();
}

void KelFileIterator::next()
{
    for (;;) {
        if (!fSearch.isOpen() || !FindNextFile(fSearch.get(), &fFindData)) {
            fSearch.close();
            fDone = true;
            return;
        }
        fDone = false;
        ++fPosition;
        takeEntry();
        // Plain directories are skipped; those with further attributes are
        // handed out.
        if (fFindData.dwFileAttributes != FILE_ATTRIBUTE_DIRECTORY)
            return;
    }
}
