// Files and directories by path: the current directory, attributes, and
// creating, removing and renaming directories and files.
#include "pathname.hpp"

#include <fcntl.h>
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

namespace {

// Puts the directory's entries (a rename in it) on the disk.
bool syncDirectoryOf(const std::string& path)
{
    std::string directory = path.substr(0, path.rfind('/') + 1);
    int fd = open(directory.empty() ? "." : directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    bool synced = fsync(fd) == 0;
    int savedErrno = errno;
    close(fd);
    errno = savedErrno;
    return synced;
}

} // namespace

BOOL MoveFileEx(LPCSTR existing, LPCSTR newName, DWORD flags)
{
    if (flags & MOVEFILE_COPY_ALLOWED) {
        SetLastError(ERROR_NOT_SAME_DEVICE);
        return FALSE;
    }
    if (flags & ~(MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    std::optional<std::string> from = diskPathOrFail(existing);
    if (!from)
        return FALSE;
    std::optional<std::string> to = diskPathOrFail(newName);
    if (!to)
        return FALSE;
    std::string source = withoutTrailingSeparator(*from);
    std::string target = withoutTrailingSeparator(*to);
    struct stat info;
    if (lstat(source.c_str(), &info) != 0)
        return failFor(source);
    struct stat present;
    if (lstat(target.c_str(), &present) == 0 && source != target) {
        if (!(flags & MOVEFILE_REPLACE_EXISTING)) {
            SetLastError(ERROR_ALREADY_EXISTS);
            return FALSE;
        }
        if (S_ISDIR(present.st_mode)) {
            SetLastError(ERROR_ACCESS_DENIED);
            return FALSE;
        }
    }
    if (rename(source.c_str(), target.c_str()) != 0) {
        if (errno == EXDEV) {
            SetLastError(ERROR_NOT_SAME_DEVICE);
            return FALSE;
        }
        return failFor(target);
    }
    if ((flags & MOVEFILE_WRITE_THROUGH) && !syncDirectoryOf(target))
        return failFor(target);
    return TRUE;
}
