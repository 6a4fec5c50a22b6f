// Files and directories by path: the current directory, attributes, and
// creating and removing directories and files.
#include "pathname.hpp"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

using namespace tw::kernel;

namespace {

// The path on disk, or nothing with the last error set.
std::optional<std::string> diskPathOrFail(LPCSTR path)
{
    if (!path) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return std::nullopt;
    }
    std::optional<std::string> resolved = diskPath(path);
    if (!resolved)
        SetLastError(twErrorFromErrno(errno));
    return resolved;
}

// The path without its trailing separator, as the system calls want it.
std::string withoutTrailingSeparator(std::string path)
{
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    return path;
}

BOOL failFor(const std::string& path)
{
    SetLastError(errorForPath(errno, path));
    return FALSE;
}

} // namespace

DWORD GetCurrentDirectory(DWORD size, LPSTR buffer)
{
    std::optional<std::string> cwd = absolutePath(".");
    if (!cwd) {
        SetLastError(twErrorFromErrno(errno));
        return 0;
    }
    std::string current = withoutTrailingSeparator(*cwd);
    DWORD needed = static_cast<DWORD>(current.size() + 1);
    if (!buffer || size < needed)
        return needed;
    std::memcpy(buffer, current.c_str(), needed);
    return needed - 1;
}

BOOL SetCurrentDirectory(LPCSTR path)
{
    std::optional<std::string> resolved = diskPathOrFail(path);
    if (!resolved)
        return FALSE;
    if (chdir(resolved->c_str()) != 0)
        return failFor(*resolved);
    return TRUE;
}

DWORD GetFileAttributes(LPCSTR path)
{
    std::optional<std::string> resolved = diskPathOrFail(path);
    if (!resolved)
        return INVALID_FILE_ATTRIBUTES;
    struct stat info;
    if (stat(resolved->c_str(), &info) != 0) {
        failFor(*resolved);
        return INVALID_FILE_ATTRIBUTES;
    }
    std::string trimmed = withoutTrailingSeparator(*resolved);
    return fileAttributes(info, trimmed.substr(trimmed.rfind('/') + 1));
}

BOOL CreateDirectory(LPCSTR path, LPSECURITY_ATTRIBUTES)
{
    std::optional<std::string> resolved = diskPathOrFail(path);
    if (!resolved)
        return FALSE;
    std::string target = withoutTrailingSeparator(*resolved);
    if (mkdir(target.c_str(), 0777) != 0)
        return failFor(target);
    return TRUE;
}

BOOL RemoveDirectory(LPCSTR path)
{
    std::optional<std::string> resolved = diskPathOrFail(path);
    if (!resolved)
        return FALSE;
    std::string target = withoutTrailingSeparator(*resolved);
    if (rmdir(target.c_str()) == 0)
        return TRUE;
    struct stat info;
    if (errno == ENOTDIR && lstat(target.c_str(), &info) == 0 && !S_ISDIR(info.st_mode)) {
        SetLastError(ERROR_DIRECTORY);
        return FALSE;
    }
    if (errno == EEXIST)
        errno = ENOTEMPTY;
    return failFor(target);
}

BOOL DeleteFile(LPCSTR path)
{
    std::optional<std::string> resolved = diskPathOrFail(path);
    if (!resolved)
        return FALSE;
    if (unlink(resolved->c_str()) != 0)
        return failFor(*resolved);
    return TRUE;
}
