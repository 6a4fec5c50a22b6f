// The directory search: the names of a directory that match a pattern, taken
// when the search starts and handed out one by one, each with the attributes,
// times and size it has when it is handed out.
#include "handle.hpp"
#include "pathname.hpp"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>
#include <mutex>
#include <vector>

using namespace tw::kernel;

namespace {

bool hasWildcard(std::string_view pattern)
{
    return pattern.find_first_of("*?") != std::string_view::npos;
}

char lowerAscii(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool matchesPlain(std::string_view pattern, std::string_view name)
{
    // Iterative matching with one back-track point: the latest '*'.
    std::size_t p = 0;
    std::size_t n = 0;
    std::size_t star = std::string_view::npos;
    std::size_t resume = 0;
    while (n < name.size()) {
        if (p < pattern.size() && pattern[p] == '*') {
            star = p++;
            resume = n;
        } else if (p < pattern.size() &&
                   (pattern[p] == '?' || lowerAscii(pattern[p]) == lowerAscii(name[n]))) {
            ++p;
            ++n;
        } else if (star != std::string_view::npos) {
            p = star + 1;
            n = ++resume;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*')
        ++p;
    return p == pattern.size();
}

FILETIME fileTimeOf(const timespec& time)
{
    // FILETIME counts 100-nanosecond steps from 1601-01-01.
    constexpr long long kSecondsFrom1601To1970 = 11644473600LL;
    long long steps = (static_cast<long long>(time.tv_sec) + kSecondsFrom1601To1970) * 10000000LL +
                      time.tv_nsec / 100;
    auto value = static_cast<unsigned long long>(steps);
    return FILETIME { static_cast<DWORD>(value & 0xFFFFFFFFu), static_cast<DWORD>(value >> 32) };
}

class FileSearch final : public KernelObject {
public:
    FileSearch(std::string directory, std::vector<std::string> names)
        : fDirectory(std::move(directory)), fNames(std::move(names))
    {
    }

    bool isClosedByCloseHandle() const override { return false; }

    // The next entry that still exists; false at the end.
    bool next(WIN32_FIND_DATA& data)
    {
        std::lock_guard<std::mutex> guard(fMutex);
        while (fNext < fNames.size()) {
            const std::string& name = fNames[fNext++];
            if (describe(name, data))
                return true;
        }
        return false;
    }

private:
    bool describe(const std::string& name, WIN32_FIND_DATA& data) const
    {
        std::string path = fDirectory + "/" + name;
        struct stat info;
        if (stat(path.c_str(), &info) != 0 && lstat(path.c_str(), &info) != 0)
            return false;
        data = WIN32_FIND_DATA {};
        data.dwFileAttributes = fileAttributes(info, name);
        data.ftLastWriteTime = fileTimeOf(info.st_mtim);
        data.ftCreationTime = data.ftLastWriteTime;
        data.ftLastAccessTime = fileTimeOf(info.st_atim);
        if (!S_ISDIR(info.st_mode)) {
            auto size = static_cast<unsigned long long>(info.st_size);
            data.nFileSizeLow = static_cast<DWORD>(size & 0xFFFFFFFFu);
            data.nFileSizeHigh = static_cast<DWORD>(size >> 32);
        }
        std::strncpy(data.cFileName, name.c_str(), MAX_PATH - 1);
        return true;
    }

    std::mutex fMutex;
    std::string fDirectory;
    std::vector<std::string> fNames;
    std::size_t fNext { 0 };
};

// "." and ".." first, then by name without regard to case.
bool comesBefore(const std::string& left, const std::string& right)
{
    auto rank = [](const std::string& name) { return name == "." ? 0 : name == ".." ? 1 : 2; };
    if (rank(left) != rank(right))
        return rank(left) < rank(right);
    auto lower = [](const std::string& name) {
        std::string folded(name);
        std::transform(folded.begin(), folded.end(), folded.begin(), lowerAscii);
        return folded;
    };
    std::string a = lower(left);
    std::string b = lower(right);
    return a != b ? a < b : left < right;
}

// For a plain name: whether the directory has an entry spelt exactly so,
// told without reading the directory. An exact entry is the one a plain name
// names, whatever else matches it without regard to case. A file system that
// folds case finds any spelling, so there the answer holds only when the name
// spelt with its letters' case turned finds nothing or another file; else
// the directory is read.
bool hasExactEntry(const std::string& directory, std::string_view name)
{
    const std::string base = directory == "/" ? std::string() : directory;
    const std::string exact = base + "/" + std::string(name);
    struct stat info;
    if (lstat(exact.c_str(), &info) != 0)
        return false;
    std::string turned = exact;
    bool hasLetters = false;
    for (std::size_t i = base.size() + 1; i < turned.size(); ++i) {
        char& c = turned[i];
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
        else if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
        else
            continue;
        hasLetters = true;
    }
    if (!hasLetters)
        return true;
    struct stat other;
    return lstat(turned.c_str(), &other) != 0 || other.st_ino != info.st_ino || other.st_dev != info.st_dev;
}

// The matching names of the directory; nothing with the last error set when
// the directory cannot be read.
std::optional<std::vector<std::string>> matchingNames(const std::string& directory,
                                                      std::string_view pattern)
{
    if (!hasWildcard(pattern) && hasExactEntry(directory, pattern))
        return std::vector<std::string> { std::string(pattern) };
    DirHandle dir = openDirectory(directory);
    if (!dir) {
        SetLastError(errno == ENOENT || errno == ENOTDIR ? ERROR_PATH_NOT_FOUND
                                                         : twErrorFromErrno(errno));
        return std::nullopt;
    }
    std::vector<std::string> names;
    while (dirent* entry = readdir(dir.get())) {
        if (matchesWildcard(pattern, entry->d_name))
            names.emplace_back(entry->d_name);
    }
    if (!hasWildcard(pattern) && names.size() > 1) {
        // A plain name names one entry: the one written so, else none.
        auto exact = std::find(names.begin(), names.end(), std::string(pattern));
        names = exact != names.end() ? std::vector<std::string> { *exact } : std::vector<std::string> {};
    }
    std::sort(names.begin(), names.end(), comesBefore);
    return names;
}

} // namespace

bool tw::kernel::matchesWildcard(std::string_view pattern, std::string_view name)
{
    if (pattern.empty())
        return false;
    if (matchesPlain(pattern, name))
        return true;
    // "x.*" also means "x with no extension", so "*.*" lists every name.
    if (pattern.size() >= 2 && pattern.substr(pattern.size() - 2) == ".*")
        return matchesPlain(pattern.substr(0, pattern.size() - 2), name);
    // A trailing point asks for names without an extension: "*." lists the
    // names that have no point at all.
    if (pattern.back() == '.' && name.find('.') == std::string_view::npos)
        return matchesPlain(pattern.substr(0, pattern.size() - 1), name);
    return false;
}

HANDLE FindFirstFile(LPCSTR pattern, LPWIN32_FIND_DATA data)
{
    if (!pattern || !data) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return INVALID_HANDLE_VALUE;
    }
    std::string_view whole(pattern);
    if (whole.size() >= 2 && whole[1] == ':')
        whole.remove_prefix(2);
    std::size_t separator = whole.find_last_of("\\/");
    std::string_view directoryPart =
        separator == std::string_view::npos ? std::string_view(".") : whole.substr(0, separator + 1);
    std::string_view namePart = separator == std::string_view::npos ? whole : whole.substr(separator + 1);
    if (namePart.empty()) {
        SetLastError(ERROR_FILE_NOT_FOUND);
        return INVALID_HANDLE_VALUE;
    }

    std::optional<std::string> directory = diskPath(directoryPart);
    if (!directory) {
        SetLastError(twErrorFromErrno(errno));
        return INVALID_HANDLE_VALUE;
    }
    while (directory->size() > 1 && directory->back() == '/')
        directory->pop_back();
    std::optional<std::vector<std::string>> names = matchingNames(*directory, namePart);
    if (!names)
        return INVALID_HANDLE_VALUE;

    auto* search = new FileSearch(*directory == "/" ? std::string() : *directory, std::move(*names));
    if (!search->next(*data)) {
        search->release();
        SetLastError(ERROR_FILE_NOT_FOUND);
        return INVALID_HANDLE_VALUE;
    }
    HANDLE handle = insertObject(search);
    return handle ? handle : INVALID_HANDLE_VALUE;
}

BOOL FindNextFile(HANDLE search, LPWIN32_FIND_DATA data)
{
    ObjectRef<FileSearch> object = referenceObject<FileSearch>(search);
    if (!object)
        return FALSE;
    if (!data) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    if (!object->next(*data)) {
        SetLastError(ERROR_NO_MORE_FILES);
        return FALSE;
    }
    return TRUE;
}

BOOL FindClose(HANDLE search)
{
    return closeObject(search, [](const KernelObject& object) {
        return dynamic_cast<const FileSearch*>(&object) != nullptr;
    });
}
