// How the builder writes its table files (projects and meta files): in the
// text table format, through the core's writer, which writes beside the
// target and puts the new file in its place in one step, so that a failed
// or interrupted write leaves the old file as it was.
#pragma once

#include <filepath.hpp>
#include <string.hpp>
#include <table.hpp>

// Writes the table to the path, indented with one tab a level. A failure
// leaves whatever lay at the path untouched and is thrown as a KelString
// that names the path and the system's reason.
void kelWriteTableFile(KelTable& table, const KelFilePath& path);

// The text with every character that no file name may hold (the separators,
// ':', '*', '?', '"', '<', '>', '|' and the control characters) replaced by
// '_'.
KelString kelMakeValidFileName(const KelString& name);
