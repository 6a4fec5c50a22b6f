// How the platform's file functions read a path: either separator, a drive
// dropped, made absolute, and matched to the disk without regard to case.
#pragma once

#include <platform/kernel.hpp>

#include <dirent.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>

struct stat;

namespace tw::kernel {

struct DirCloser {
    void operator()(DIR* dir) const { closedir(dir); }
};
// An open directory, closed when it goes.
using DirHandle = std::unique_ptr<DIR, DirCloser>;

// Opens the directory, or answers null with errno set.
inline DirHandle openDirectory(const std::string& path)
{
    return DirHandle(opendir(path.c_str()));
}

bool equalsIgnoringCase(std::string_view left, std::string_view right);

// The absolute form of the path ('/' separators, "." and ".." resolved, a
// trailing separator kept); empty when the current directory is unknown.
std::optional<std::string> absolutePath(std::string_view path);

// The absolute path as it stands on disk: each component as written when it
// exists, else the one entry of its directory that matches it without regard
// to case. Components that cannot be matched stay as written.
std::optional<std::string> diskPath(std::string_view path);

// The error code for a failed call on `path` (an absolute path): ENOENT is
// ERROR_PATH_NOT_FOUND when the path's directory is missing too.
DWORD errorForPath(int errnoValue, const std::string& path);

// Whether a file name matches a search pattern: '*' any run of characters,
// '?' one character, letters without regard to case; a pattern ending in ".*"
// also matches what it matches without that ending, and one ending in a point
// also matches the names without a point that it matches without that point.
bool matchesWildcard(std::string_view pattern, std::string_view name);

// The attribute word of a file or directory called `name`.
DWORD fileAttributes(const struct stat& info, std::string_view name);

} // namespace tw::kernel
