// Path reading shared by the file, search and module functions.
#include "pathname.hpp"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <memory>
#include <vector>

namespace tw::kernel {
namespace {

// Turns a path as a caller writes it into one the disk knows, and turns errno values and stat data
// into platform codes. absolutePath works on the text alone, asking the system only for the
// current directory. diskPath takes that result and probes the disk component by component,
// listing a directory only where the exact spelling is missing. No state is kept between calls, so
// an answer holds only for the disk as it was when asked.
char lowerAscii(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// lstat does not follow a final symbolic link, so a link whose target is gone still counts as an
// entry.
bool exists(const std::string& path)
{
    struct stat info;
    return lstat(path.c_str(), &info) == 0;
}

bool isSeparator(char c)
{
    return c == '/' || c == '\\';
}

std::optional<std::string> currentDirectory()
{
    std::unique_ptr<char, decltype(&std::free)> cwd(getcwd(nullptr, 0), &std::free);
    if (!cwd)
        return std::nullopt;
    return std::string(cwd.get());
}

// The one entry of `directory` that matches `name` without regard to case.
std::optional<std::string> uniqueMatch(const std::string& directory, std::string_view name)
{
    // diskPath starts from an empty prefix that stands for the root, and opendir fails on an empty
    // string.
    DirHandle dir = openDirectory(directory.empty() ? std::string("/") : directory);
    if (!dir)
        return std::nullopt;
    std::optional<std::string> found;
    while (dirent* entry = readdir(dir.get())) {
        if (!equalsIgnoringCase(entry->d_name, name))
            continue;
        // With Readme and README both present, readme has no single answer; giving up keeps the
        // result independent of the listing order.
        if (found)
            return std::nullopt;
        found = entry->d_name;
    }
    return found;
}

} // namespace

// Only A to Z are folded; bytes outside ASCII must be identical.
bool equalsIgnoringCase(std::string_view left, std::string_view right)
{
    if (left.size() != right.size())
        return false;
    for (std::size_t i = 0; i < left.size(); ++i) {
        if (lowerAscii(left[i]) != lowerAscii(right[i]))
            return false;
    }
    return true;
}

std::optional<std::string> absolutePath(std::string_view path)
{
    // C:notes.txt becomes notes.txt and is then taken from the current directory, whatever the
    // drive letter.
    if (path.size() >= 2 && path[1] == ':')
        path.remove_prefix(2);

    std::string whole;
    if (path.empty() || !isSeparator(path.front())) {
        std::optional<std::string> cwd = currentDirectory();
        if (!cwd)
            return std::nullopt;
        whole = *cwd + "/";
    }
    whole += path;

    // The components are views into `whole`, which must stay unchanged until the result is built.
    std::vector<std::string_view> components;
    std::string_view rest(whole);
    while (!rest.empty()) {
        std::size_t end = 0;
        while (end < rest.size() && !isSeparator(rest[end]))
            ++end;
        std::string_view component = rest.substr(0, end);
        rest.remove_prefix(end < rest.size() ? end + 1 : end);
        if (component.empty() || component == ".")
            continue;
        if (component == "..") {
            // At the root there is nothing to drop, so /a/../../b gives /b.
            if (!components.empty())
                components.pop_back();
            continue;
        }
        components.push_back(component);
    }

    std::string result;
    for (std::string_view component : components) {
        result += '/';
        result += component;
    }
    if (result.empty() || (!path.empty() && isSeparator(path.back())))
        result += '/';
    return result;
}

std::optional<std::string> diskPath(std::string_view path)
{
    std::optional<std::string> absolute = absolutePath(path);
    if (!absolute || exists(*absolute))
        return absolute;

    bool trailing = absolute->size() > 1 && absolute->back() == '/';
    std::string resolved;
    std::string_view rest(*absolute);
    rest.remove_prefix(1);
    // For /Data/LOG.txt on a disk holding /data/log.txt, the first round turns the empty prefix
    // into /data, and the second looks for LOG.txt there and gives /data/log.txt.
    while (!rest.empty()) {
        std::size_t end = rest.find('/');
        std::string_view component = rest.substr(0, end);
        rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
        if (component.empty())
            continue;
        std::string exact = resolved + "/" + std::string(component);
        if (exists(exact)) {
            resolved = exact;
            continue;
        }
        std::optional<std::string> match = uniqueMatch(resolved, component);
        if (!match) {
            // Nothing further can be found on disk: the rest stays as written.
            resolved = exact;
            if (!rest.empty())
                resolved += "/" + std::string(rest);
            rest = {};
            break;
        }
        resolved += "/" + *match;
    }
    // The loop drops a final separator, except where an unmatched rest was appended whole, hence
    // the look at the last character.
    if (resolved.empty() || (trailing && resolved.back() != '/'))
        resolved += '/';
    return resolved;
}

DWORD errorForPath(int errnoValue, const std::string& path)
{
    if (errnoValue != ENOENT)
        return twErrorFromErrno(errnoValue);
    // For /a/b/ the final separator goes first, so the directory tested is /a and not /a/b itself.
    std::string directory = path;
    while (directory.size() > 1 && directory.back() == '/')
        directory.pop_back();
    std::size_t slash = directory.rfind('/');
    if (slash == std::string::npos)
        directory = ".";
    else
        directory.resize(slash == 0 ? 1 : slash);
    struct stat info;
    if (stat(directory.c_str(), &info) == 0 && S_ISDIR(info.st_mode))
        return ERROR_FILE_NOT_FOUND;
    return ERROR_PATH_NOT_FOUND;
}

DWORD fileAttributes(const struct stat& info, std::string_view name)
{
    DWORD attributes = 0;
    if (S_ISDIR(info.st_mode))
        attributes |= FILE_ATTRIBUTE_DIRECTORY;
    if ((info.st_mode & S_IWUSR) == 0)
        attributes |= FILE_ATTRIBUTE_READONLY;
    // The length test leaves out "." and the last one "..", which are not hidden names.
    if (name.size() > 1 && name.front() == '.' && name != "..")
        attributes |= FILE_ATTRIBUTE_HIDDEN;
    return attributes ? attributes : FILE_ATTRIBUTE_NORMAL;
}

} // namespace tw::kernel
