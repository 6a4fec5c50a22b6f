// Files and directories by path: the current directory, attributes, and
// creating, removing, renaming and replacing directories and files, and
// OpenFile's test for a file.
#include "pathname.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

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
    // diskPath leaves its reason in errno. There is no resolved path to hand to errorForPath, so
    // the plain translation is used.
    if (!resolved)
        SetLastError(twErrorFromErrno(errno));
    return resolved;
}

// The path without its trailing separator, as the system calls want it.
std::string withoutTrailingSeparator(std::string path)
{
    // The length test keeps the root "/" from becoming an empty path.
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    return path;
}

// Reads errno, so it must run before another call can change it. It returns FALSE so that a caller
// can fail in one statement.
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
    // The result has two meanings. For "/home" a buffer of 6 is filled and 5 is returned, the
    // length without the terminator; a smaller or null buffer is left alone and 6 is returned, the
    // size to provide.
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
    // The current directory belongs to the process, so this changes how relative paths resolve in
    // all threads.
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
    // The last component goes along with the stat data. Without the trimming, "/a/b/" would give
    // an empty name instead of "b"; the root still gives an empty one.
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
    // ENOTDIR may mean the target itself or a component on the way to it. lstat succeeds only if
    // the way is good, so a success on something other than a directory puts the blame on the
    // target. A symbolic link to a directory ends up here too.
    if (errno == ENOTDIR && lstat(target.c_str(), &info) == 0 && !S_ISDIR(info.st_mode)) {
        SetLastError(ERROR_DIRECTORY);
        return FALSE;
    }
    // POSIX lets rmdir report a directory with entries by either number; folding them into one
    // gives callers a single error.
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
    // The part up to the last separator: "/a/b" gives "/a/". Without a separator rfind gives npos,
    // which plus 1 wraps to 0, so the directory is empty and "." is opened.
    std::string directory = path.substr(0, path.rfind('/') + 1);
    int fd = open(directory.empty() ? "." : directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    bool synced = fsync(fd) == 0;
    // The caller reads errno after a failed fsync, and close could overwrite it.
    int savedErrno = errno;
    close(fd);
    errno = savedErrno;
    return synced;
}

} // namespace

// Renames within one file system. Flags are checked first, then both paths are resolved, then an
// existing target is judged, so nothing on disk has changed if one of these steps fails. The final
// flush applies only with MOVEFILE_WRITE_THROUGH, and if it fails the rename has already happened.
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
    // lstat does not follow links, so a symbolic link is moved itself, even if it leads nowhere.
    if (lstat(source.c_str(), &info) != 0)
        return failFor(source);
    struct stat present;
    // rename would silently replace an existing file, so the check has to come before it. Equal
    // paths skip the check: moving a file onto itself succeeds without the replace flag.
    if (lstat(target.c_str(), &present) == 0 && source != target) {
        if (!(flags & MOVEFILE_REPLACE_EXISTING)) {
            SetLastError(ERROR_ALREADY_EXISTS);
            return FALSE;
        }
        // A directory is never replaced, not even an empty one, which rename could accept for a
        // directory source.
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

namespace {

// Gives the replacement the identity of the file it replaces: owner and
// group where the process may (a process that may not keeps its own), then
// the permission bits, which a change of owner may have cleared.
bool takeIdentity(int fd, const struct stat& of)
{
    // An owner of -1 leaves the owner as it is, so the second try changes the group alone. Its
    // result is dropped on purpose: failing to take over the owner or group does not fail the
    // replacement.
    if (fchown(fd, of.st_uid, of.st_gid) != 0)
        (void)!fchown(fd, static_cast<uid_t>(-1), of.st_gid);
    return fchmod(fd, of.st_mode & 07777) == 0;
}

bool takeIdentity(const std::string& path, const struct stat& of)
{
    // The identity is changed through a descriptor, so both changes reach the same file.
    // O_NOFOLLOW refuses a symbolic link as the last component, and O_NONBLOCK keeps a FIFO from
    // blocking the open.
    int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0)
        return false;
    bool taken = takeIdentity(fd, of);
    int savedErrno = errno;
    close(fd);
    errno = savedErrno;
    return taken;
}

// Copies the file at `source` into a new file beside `target`, with the
// identity `of`, and renames it over `target`; the source goes once it has.
// False with errno set, nothing left behind.
bool copyOver(const std::string& source, const std::string& target, const struct stat& of)
{
    int in = open(source.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0)
        return false;
    // A temporary in the target's own directory is on the target's file system, so the rename
    // below cannot fail with EXDEV as the first one did.
    std::string temp = target + ".twXXXXXX";
    int out = mkostemp(temp.data(), O_CLOEXEC);
    if (out < 0) {
        int savedErrno = errno;
        close(in);
        errno = savedErrno;
        return false;
    }
    bool ok = true;
    char buffer[65536];
    for (;;) {
        ssize_t got = read(in, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0) {
            // 0 is the end of the file and leaves ok true; a negative count is a read error whose
            // errno is kept below.
            ok = got == 0;
            break;
        }
        for (ssize_t done = 0; ok && done < got;) {
            ssize_t n = write(out, buffer + done, static_cast<std::size_t>(got - done));
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0) {
                if (n == 0)
                    errno = ENOSPC;
                ok = false;
                break;
            }
            done += n;
        }
        if (!ok)
            break;
    }
    // The contents and identity reach the disk before the rename, so the target's name never leads
    // to a half-written file. The steps stop at the first failure, which keeps its errno.
    ok = ok && takeIdentity(out, of) && fsync(out) == 0;
    int savedErrno = errno;
    close(in);
    // close can report a late write error. It counts only if nothing failed earlier, so that the
    // first cause is the one returned.
    if (close(out) != 0 && ok) {
        ok = false;
        savedErrno = errno;
    }
    if (ok && rename(temp.c_str(), target.c_str()) != 0) {
        ok = false;
        savedErrno = errno;
    }
    if (!ok) {
        unlink(temp.c_str());
        errno = savedErrno;
        return false;
    }
    // The replacement has already succeeded, so a source that cannot be removed does not turn it
    // into a failure.
    unlink(source.c_str());
    return true;
}

} // namespace

// Puts the replacement in place of an existing file, which lends it its owner, group and
// permissions. A rename is tried first, and copyOver steps in only when the two lie on different
// file systems. Backups are not supported, so asking for one is a parameter error.
BOOL ReplaceFile(LPCSTR replaced, LPCSTR replacement, LPCSTR backup, DWORD flags, LPVOID exclude,
                 LPVOID reserved)
{
    if (backup || exclude || reserved || (flags & ~(REPLACEFILE_WRITE_THROUGH | REPLACEFILE_IGNORE_MERGE_ERRORS))) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    std::optional<std::string> from = diskPathOrFail(replacement);
    if (!from)
        return FALSE;
    std::optional<std::string> named = diskPathOrFail(replaced);
    if (!named)
        return FALSE;
    std::string source = withoutTrailingSeparator(*from);
    struct stat incoming;
    if (lstat(source.c_str(), &incoming) != 0)
        return failFor(source);
    // The file the name leads to, through its symbolic links.
    std::string name = withoutTrailingSeparator(*named);
    // realpath fails if the file to be replaced does not exist. Renaming over the resolved path
    // keeps a symbolic link in place and replaces what it leads to. The string comes from malloc
    // and has to be freed.
    char* real = realpath(name.c_str(), nullptr);
    if (!real)
        return failFor(name);
    std::string target = real;
    std::free(real);
    struct stat present;
    if (stat(target.c_str(), &present) != 0)
        return failFor(target);
    // rename needs write permission on the directory, not on the file, so a read-only target has
    // to be refused here.
    if (!S_ISREG(incoming.st_mode) || !S_ISREG(present.st_mode) || !(present.st_mode & S_IWUSR)) {
        SetLastError(ERROR_ACCESS_DENIED);
        return FALSE;
    }
    // Done before the rename, so the file never appears under the target's name with the wrong
    // permissions. If the rename then fails, the source keeps the new identity.
    if (!takeIdentity(source, present))
        return failFor(source);
    if (rename(source.c_str(), target.c_str()) != 0) {
        // copyOver runs only after EXDEV. Either way errno holds the cause of the last failure
        // when failFor reads it.
        if (errno != EXDEV || !copyOver(source, target, present))
            return failFor(target);
    }
    if ((flags & REPLACEFILE_WRITE_THROUGH) && !syncDirectoryOf(target))
        return failFor(target);
    return TRUE;
}

// ==== OpenFile's test for a file ==================================================================

namespace {

bool isRegularFile(const std::string& path)
{
    std::optional<std::string> resolved = diskPath(path);
    struct stat info;
    return resolved && stat(resolved->c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

// Where a bare name is looked for, in order.
std::vector<std::string> searchDirectories()
{
    std::vector<std::string> directories;
    char program[MAX_PATH] = {};
    DWORD length = GetModuleFileName(nullptr, program, MAX_PATH);
    // 0 is a failure and MAX_PATH a name that was cut; in both cases the program's directory is
    // left out.
    if (length > 0 && length < MAX_PATH) {
        std::string path(program, length);
        directories.push_back(path.substr(0, path.find_last_of("\\/") + 1));
    }
    directories.emplace_back("./");
    if (const char* searchPath = std::getenv("PATH")) {
        std::string list(searchPath);
        // Empty entries are skipped: "a::b" gives "a/" and "b/". Moving start past the colon, or
        // past the end of the list, ends the loop.
        for (std::size_t start = 0; start <= list.size();) {
            std::size_t end = list.find(':', start);
            if (end == std::string::npos)
                end = list.size();
            if (end > start)
                directories.push_back(list.substr(start, end - start) + "/");
            start = end + 1;
        }
    }
    return directories;
}

// Records the error both in the structure and as the last error. info may be null, since OpenFile
// also comes here when it was given none.
HFILE openFileFails(OFSTRUCT* info, DWORD error)
{
    if (info)
        info->nErrCode = static_cast<WORD>(error);
    SetLastError(error);
    return HFILE_ERROR;
}

} // namespace

HFILE OpenFile(LPCSTR name, OFSTRUCT* info, UINT style)
{
    if (!name || !info || style != OF_EXIST)
        return openFileFails(info, ERROR_INVALID_PARAMETER);
    std::memset(info, 0, sizeof(*info));
    info->cBytes = sizeof(*info);
    const std::string given(name);
    std::vector<std::string> candidates;
    // A name with a separator or colon is tested only as given; a bare name is tried in each
    // search directory, and the first regular file wins.
    if (given.find_first_of("\\/:") != std::string::npos) {
        candidates.push_back(given);
    } else {
        for (const std::string& directory : searchDirectories())
            candidates.push_back(directory + given);
    }
    for (const std::string& candidate : candidates) {
        if (given.empty() || !isRegularFile(candidate))
            continue;
        std::optional<std::string> whole = diskPath(candidate);
        // The path must fit with its terminator. A file found under too long a path ends the
        // search instead of giving way to a later candidate.
        if (!whole || whole->size() >= sizeof(info->szPathName))
            return openFileFails(info, ERROR_FILENAME_EXCED_RANGE);
        std::memcpy(info->szPathName, whole->c_str(), whole->size() + 1);
        // Nothing is opened: 1 only says that the file exists, and is not a descriptor to read or
        // close.
        return 1;
    }
    return openFileFails(info, ERROR_FILE_NOT_FOUND);
}

BOOL CopyFile(LPCSTR existing, LPCSTR newName, BOOL failIfExists)
{
    std::optional<std::string> from = diskPathOrFail(existing);
    if (!from)
        return FALSE;
    std::optional<std::string> to = diskPathOrFail(newName);
    if (!to)
        return FALSE;
    int source = open(from->c_str(), O_RDONLY | O_CLOEXEC);
    if (source < 0)
        return failFor(*from);
    struct stat info;
    if (fstat(source, &info) != 0 || !S_ISREG(info.st_mode)) {
        close(source);
        SetLastError(ERROR_ACCESS_DENIED);
        return FALSE;
    }
    struct stat present;
    // stat follows links, so the checks apply to the file a link leads to. A target that is
    // missing, or that stat cannot reach, passes on to the copy, where a real obstacle shows up.
    if (stat(to->c_str(), &present) == 0) {
        if (failIfExists || !S_ISREG(present.st_mode) || (present.st_mode & S_IWUSR) == 0) {
            close(source);
            SetLastError(failIfExists ? ERROR_ALREADY_EXISTS : ERROR_ACCESS_DENIED);
            return FALSE;
        }
    }
    // Written beside the target and renamed over it: a reader sees the old
    // file or the whole copy.
    std::string temporary = *to + ".XXXXXX";
    // mkstemp writes the chosen name over the X's, so it needs a writable, terminated buffer;
    // rename and unlink use that name later.
    std::vector<char> name(temporary.begin(), temporary.end());
    name.push_back('\0');
    int target = mkstemp(name.data());
    if (target < 0) {
        int saved = errno;
        close(source);
        errno = saved;
        return failFor(*to);
    }
    // Holds the first error number, 0 while things go well. Keeping it apart from errno lets the
    // calls to close run without losing the cause.
    int failure = 0;
    char buffer[65536];
    while (failure == 0) {
        ssize_t got = read(source, buffer, sizeof buffer);
        if (got == 0)
            break;
        if (got < 0) {
            if (errno != EINTR)
                failure = errno;
            continue;
        }
        for (ssize_t done = 0; done < got && failure == 0;) {
            ssize_t put = write(target, buffer + done, static_cast<size_t>(got - done));
            // An interrupted write matches neither branch and is tried again from the same place.
            if (put > 0)
                done += put;
            else if (put == 0 || errno != EINTR)
                failure = put == 0 ? ENOSPC : errno;
        }
    }
    close(source);
    // mkstemp creates the file for its owner alone; the source's permission bits are given once
    // the data is complete.
    if (failure == 0 && fchmod(target, info.st_mode & 07777) != 0)
        failure = errno;
    if (close(target) != 0 && failure == 0)
        failure = errno;
    if (failure == 0 && rename(name.data(), to->c_str()) != 0)
        failure = errno;
    if (failure != 0) {
        unlink(name.data());
        errno = failure;
        return failFor(*to);
    }
    return TRUE;
}

BOOL SetFileAttributes(LPCSTR path, DWORD attributes)
{
    std::optional<std::string> resolved = diskPathOrFail(path);
    if (!resolved)
        return FALSE;
    struct stat info;
    if (stat(resolved->c_str(), &info) != 0)
        return failFor(*resolved);
    mode_t mode = info.st_mode & 07777;
    // Setting takes the write bit from owner, group and others; clearing gives it back to the
    // owner alone. So 0664 becomes 0444 and then 0644, without the group's write bit.
    if (attributes & FILE_ATTRIBUTE_READONLY)
        mode &= ~static_cast<mode_t>(S_IWUSR | S_IWGRP | S_IWOTH);
    else
        mode |= S_IWUSR;
    if (chmod(resolved->c_str(), mode) != 0)
        return failFor(*resolved);
    return TRUE;
}
