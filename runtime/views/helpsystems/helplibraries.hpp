// The outside libraries the help viewers load by name: the help bridge and
// the multimedia viewer library. Each is loaded from the directory of the
// views library itself, never through the current directory or a search
// path, so a file of that name elsewhere cannot stand in for it.
#pragma once

#include <filepath.hpp>

struct KelHelpLibraryNames {
    const char* bridge;
    const char* multimedia;
};

// The names in force; a test may change one and must put it back.
KelHelpLibraryNames& kelHelpLibraryNames();

// The whole path of the file of that name beside the views library.
KelFilePath kelHelpLibraryPath(const char* fileName);
