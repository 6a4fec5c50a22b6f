// Writing the builder's own table files beside the launcher: a file is
// replaced only by a complete new one.
#pragma once

#include <filepath.hpp>
#include <string.hpp>
#include <table.hpp>

#include <string>

// The path with the disk's separators, as the system calls and the
// messages take it.
std::string kelDiskName(const KelFilePath& path);

// Writes the table as text (one tab per level) to a temporary file in the
// target's directory and renames it over the target. False when that
// failed, with the cause in `failure`; the old file is then untouched.
bool kelWriteTableAtomically(KelTable& table, const KelFilePath& path, KelString& failure);
