// The builder's table files. The core's text writer already writes beside
// the target and puts the new file in its place in one step, with the old
// file's mode and owner; what is left here is to turn its failures, which
// come as the class library's file exceptions, into one report.
#include "project/tablefile.hpp"

#include <platform/afx_except.hpp>

#include <algorithm>
#include <cstring>
#include <string>

namespace {

std::string text(const KelString& value)
{
    const char* chars = value;
    return chars ? chars : "";
}

[[noreturn]] void refuse(const KelFilePath& path, const std::string& reason)
{
    throw KelString(("Unable to write '" + text(path) + "': " + reason).c_str());
}

} // namespace

void kelWriteTableFile(KelTable& table, const KelFilePath& path)
{
    // The writer's file beside the target is named from the path as given;
    // with the separators the disk uses, both lie in the same folder.
    std::string onDisk = text(path);
    std::replace(onDisk.begin(), onDisk.end(), '\\', '/');
    try {
        table.write(KelFilePath(onDisk.c_str()), kelTextTableFormat, true, '\t', 1);
    } catch (CException* failure) {
        char reason[512] = {};
        if (!failure->GetErrorMessage(reason, sizeof reason))
            std::strcpy(reason, "the file could not be written");
        failure->Delete();
        refuse(path, reason);
    } catch (const KelTableException& failure) {
        refuse(path, text(failure.message()));
    }
}

KelString kelMakeValidFileName(const KelString& name)
{
    std::string valid = text(name);
    for (char& c : valid) {
        const unsigned char u = static_cast<unsigned char>(c);
        if (u < 32 || std::strchr("\\/:*?\"<>|", c))
            c = '_';
    }
    return KelString(valid.c_str());
}
