// The original run-time's path splitting, assembly and completion. Splitting
// and assembly are pure text rules on either separator; completion makes the
// path absolute in the system's form.
#include <platform/crt.hpp>

#include "pathname.hpp"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

namespace {

// Cuts a path into four parts and joins such parts again, without looking at the disk; only
// _fullpath asks the system. The parts are views into the caller's text, which must outlive them.
// Both splitting functions share splitPath, and both joining ones share makePath. They differ in
// what happens when a buffer is too small: the plain forms cut the text, the _s forms return
// ERANGE and leave empty strings.
struct PathParts {
    std::string_view drive;
    std::string_view dir;
    std::string_view fname;
    std::string_view ext;
};

// "C:\dir\a.tar.gz" gives "C:", "\dir\", "a.tar" and ".gz". Joining the four in order gives the
// input back.
PathParts splitPath(std::string_view path)
{
    PathParts parts;
    if (path.size() >= 2 && path[1] == ':') {
        parts.drive = path.substr(0, 2);
        path.remove_prefix(2);
    }
    std::size_t separator = path.find_last_of("\\/");
    if (separator != std::string_view::npos) {
        parts.dir = path.substr(0, separator + 1);
        path.remove_prefix(separator + 1);
    }
    // The directory is gone by now, so a dot in a directory name cannot start an extension. With
    // no dot, substr takes the whole rest as the name; ".profile" is all extension.
    std::size_t dot = path.rfind('.');
    parts.fname = path.substr(0, dot);
    if (dot != std::string_view::npos)
        parts.ext = path.substr(dot);
    return parts;
}

std::string makePath(const char* drive, const char* dir, const char* fname, const char* ext)
{
    std::string path;
    // Only the first character counts, so "C" and "C:" mean the same. No separator follows the
    // colon unless dir begins with one: "C", "dir", "a" and "txt" make "C:dir\a.txt".
    if (drive && *drive) {
        path += drive[0];
        path += ':';
    }
    if (dir && *dir) {
        path += dir;
        if (path.back() != '\\' && path.back() != '/')
            path += '\\';
    }
    if (fname)
        path += fname;
    if (ext && *ext) {
        if (*ext != '.')
            path += '.';
        path += ext;
    }
    return path;
}

// Copies at most size - 1 characters and the terminator.
void copyCut(char* out, std::size_t size, std::string_view text)
{
    if (!out || size == 0)
        return;
    // Text of 5 characters in a buffer of 5 is cut to 4, leaving room for the terminator.
    std::size_t length = text.size() < size ? text.size() : size - 1;
    // An empty view may hold a null pointer, which memcpy must not be given.
    if (length > 0)
        std::memcpy(out, text.data(), length);
    out[length] = '\0';
}

// A part is either unwanted, with null and 0, or wanted, with a buffer and a size; a mixed pair is
// an error.
bool isPairValid(const char* buffer, std::size_t size)
{
    return (buffer == nullptr) == (size == 0);
}

} // namespace

// No sizes are passed, so each buffer that is not null must hold its _MAX_ constant. A null buffer
// skips that part.
void _splitpath(const char* path, char* drive, char* dir, char* fname, char* ext)
{
    PathParts parts = splitPath(path ? path : "");
    copyCut(drive, _MAX_DRIVE, parts.drive);
    copyCut(dir, _MAX_DIR, parts.dir);
    copyCut(fname, _MAX_FNAME, parts.fname);
    copyCut(ext, _MAX_EXT, parts.ext);
}

errno_t _splitpath_s(const char* path, char* drive, std::size_t driveSize, char* dir,
                     std::size_t dirSize, char* fname, std::size_t fnameSize, char* ext,
                     std::size_t extSize)
{
    if (!path || !isPairValid(drive, driveSize) || !isPairValid(dir, dirSize) ||
        !isPairValid(fname, fnameSize) || !isPairValid(ext, extSize))
        return EINVAL;
    PathParts parts = splitPath(path);
    struct Output {
        char* buffer;
        std::size_t size;
        std::string_view part;
    };
    const Output outputs[] = { { drive, driveSize, parts.drive },
                               { dir, dirSize, parts.dir },
                               { fname, fnameSize, parts.fname },
                               { ext, extSize, parts.ext } };
    // The fit of all parts is settled before anything is written, so one short buffer empties
    // every output and no caller sees half a result.
    bool fits = true;
    for (const Output& output : outputs)
        fits = fits && (!output.buffer || output.part.size() < output.size);
    for (const Output& output : outputs)
        copyCut(output.buffer, output.size, fits ? output.part : std::string_view());
    return fits ? 0 : ERANGE;
}

void _makepath(char* path, const char* drive, const char* dir, const char* fname, const char* ext)
{
    copyCut(path, _MAX_PATH, makePath(drive, dir, fname, ext));
}

errno_t _makepath_s(char* path, std::size_t size, const char* drive, const char* dir,
                    const char* fname, const char* ext)
{
    if (!path || size == 0)
        return EINVAL;
    std::string whole = makePath(drive, dir, fname, ext);
    // A length equal to size is already too long, because of the terminator.
    if (whole.size() >= size) {
        path[0] = '\0';
        return ERANGE;
    }
    copyCut(path, size, whole);
    return 0;
}

// With a null absPath the result is a malloc block that the caller must free, and maxLength is not
// looked at. Otherwise a path that does not fit gives ERANGE and leaves absPath untouched.
char* _fullpath(char* absPath, const char* relPath, std::size_t maxLength)
{
    std::optional<std::string> whole = tw::kernel::absolutePath(relPath && *relPath ? relPath : ".");
    if (!whole)
        return nullptr;
    if (!absPath) {
        auto* block = static_cast<char*>(std::malloc(whole->size() + 1));
        if (!block) {
            errno = ENOMEM;
            return nullptr;
        }
        std::memcpy(block, whole->c_str(), whole->size() + 1);
        return block;
    }
    if (whole->size() >= maxLength) {
        errno = ERANGE;
        return nullptr;
    }
    std::memcpy(absPath, whole->c_str(), whole->size() + 1);
    return absPath;
}
