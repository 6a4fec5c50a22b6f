/*
 * Turns builder paths into disk names and replaces table files in one step. The writer converts
 * the path, checks that an existing target may be written, fills a temporary file and renames it
 * over the target.
 */
#include "frame/fileutil.hpp"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

std::string kelDiskName(const KelFilePath& path)
{
    std::string name;
    // Backslashes become slashes and a run of separators shrinks to one, also at the start: a\\b
    // and a//b both give a/b.
    for (const char* c = static_cast<const char*>(path); *c; ++c) {
        const char next = *c == '\\' ? '/' : *c;
        if (next == '/' && !name.empty() && name.back() == '/')
            continue;
        name.push_back(next);
    }
    return name;
}

bool kelWriteTableAtomically(KelTable& table, const KelFilePath& path, KelString& failure)
{
    const std::string target = kelDiskName(path);
    // A file made read-only (no write permission for anyone) stays as it
    // is, though its directory would let a new one take its place, and
    // whoever runs the builder.
    struct stat status {};
    if (stat(target.c_str(), &status) == 0
        && ((status.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0 || access(target.c_str(), W_OK) != 0)) {
        failure = KelString(std::strerror(EACCES));
        return false;
    }
    // In the target's own directory, so that the rename stays within one file system.
    std::string temporary = target + ".XXXXXX";
    const int descriptor = mkstemp(temporary.data());
    if (descriptor < 0) {
        failure = KelString(std::strerror(errno));
        return false;
    }
    // Only the unique name is needed, as the table opens the file by path.
    close(descriptor);
    try {
        table.write(KelFilePath(temporary.c_str()), kelTextTableFormat, true, '\t', 1);
    } catch (KelTableException* exception) {
        failure = exception->message();
        std::remove(temporary.c_str());
        return false;
    } catch (...) {
        failure = KelString("the table could not be written");
        std::remove(temporary.c_str());
        return false;
    }
    if (std::rename(temporary.c_str(), target.c_str()) != 0) {
        failure = KelString(std::strerror(errno));
        std::remove(temporary.c_str());
        return false;
    }
    return true;
}
