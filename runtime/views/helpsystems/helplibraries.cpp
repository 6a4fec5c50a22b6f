// Where the help viewers find the outside libraries they load by name: the
// directory the views library was loaded from.
#include "helpsystems/helplibraries.hpp"

#include <platform/kernel.hpp>

#include <string>

KelHelpLibraryNames& kelHelpLibraryNames()
{
    static KelHelpLibraryNames names { "libtwhtmlhelp.so", "libkelmmv32.so" };
    return names;
}

KelFilePath kelHelpLibraryPath(const char* fileName)
{
    static const char anchor = 0;
    char path[4096] = {};
    const DWORD length = GetModuleFileName(twModuleFromAddress(&anchor), path, sizeof path);
    std::string directory(path, length < sizeof path ? length : 0);
    const std::size_t slash = directory.find_last_of("/\\");
    // Without a directory of its own there is no place to load from: an
    // empty path, which nothing loads.
    if (slash == std::string::npos || !fileName || !*fileName)
        return KelFilePath();
    directory.resize(slash + 1);
    return KelFilePath((directory + fileName).c_str());
}
