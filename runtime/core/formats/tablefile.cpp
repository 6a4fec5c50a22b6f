// The file entry points of tables: format detection by the first bytes or by
// the extension, and reading and writing through the binary and text table
// formats.
#include "table.hpp"

#include "btabin.hpp"
#include "btabout.hpp"
#include "filepath.hpp"
#include "regularfile.hpp"
#include "ttab.hpp"

#include <platform/afx_except.hpp>
#include <platform/crt.hpp>

#include <cstdio>
#include <cstring>

namespace {

// The descriptor is the file the format was detected on.
void readBinaryFile(KelTable& table, int fd, const KelFilePath& path) { KelBinTabIn().readFromFile(table, fd, path); }

// A null name reads every table of the module's fork joined; otherwise the
// named one.
void readResourceFork(KelTable& table, const char* name)
{
    if (name)
        KelBinTabIn().readFromResFork(table, name, nullptr, nullptr);
    else
        KelBinTabIn().readFromResFork(table, nullptr, nullptr);
}

void readTextFile(KelTable& table, const KelFilePath& path) { KelTextTabIn().read(&table, path); }

void writeBinaryFile(KelTable& table, const KelFilePath& path) { KelBinTabOut().write(table, path); }

void writeTextFile(KelTable& table, const KelFilePath& path, bool indent, char indentChar, int step)
{
    KelTextTabOut(indent, indentChar, static_cast<short>(step)).write(table, path);
}

} // namespace

namespace {

KelTableFormat formatOf(int fd)
{
    char magic[4] = {};
    if (_read(fd, magic, sizeof magic) != static_cast<int>(sizeof magic))
        return kelUnknownTableFormat;
    if (std::memcmp(magic, "eTab", 4) == 0)
        return kelTextTableFormat;
    if (std::memcmp(magic, "KELB", 4) == 0)
        return kelBinaryTableFormat;
    return kelUnknownTableFormat;
}

} // namespace

KelTableFormat KelTable::detectFormat(const KelFilePath& path)
{
    int fd = kelOpenRegularFile(kelDiskPath(path).c_str());
    if (fd < 0)
        return kelUnknownTableFormat;
    KelFileCloser closer(fd);
    return formatOf(fd);
}

KelTableFormat KelTable::getFormatFromFileName(KelFilePath& path)
{
    return _stricmp(path.getType(), ".kpj") == 0 ? kelTextTableFormat : kelBinaryTableFormat;
}

void KelTable::read(const KelFilePath& path)
{
    emptyStorage();

    if (path.isEmpty()) {
        readResourceFork(*this, nullptr);
        return;
    }
    if (path == "KEL_BASE_TABLE") {
        readResourceFork(*this, "KEL_BASE_TABLE");
        return;
    }
    // A file that cannot be read is a file error, not a file of another kind.
    const char* name = static_cast<const char*>(path);
    int fd = kelOpenRegularFile(kelDiskPath(path).c_str());
    if (fd < 0)
        CFileException::ThrowErrno(errno, name);
    KelFileCloser closer(fd);
    switch (formatOf(fd)) {
    case kelBinaryTableFormat:
        readBinaryFile(*this, fd, path);
        return;
    case kelTextTableFormat:
        readTextFile(*this, path);
        return;
    default: {
        KelString message;
        message.formatKpjMessage(2017, static_cast<const char*>(path));
        KelTableException::raise(message);
    }
    }
}

void KelTable::write(const KelFilePath& path, KelTableFormat format, bool indent, char indentChar, int indentStep)
{
    switch (format) {
    case kelTextTableFormat:
        sort();
        writeTextFile(*this, path, indent, indentChar, indentStep);
        return;
    case kelBinaryTableFormat:
        writeBinaryFile(*this, path);
        return;
    default: {
        KelString message;
        message.formatKpjMessage(2018, static_cast<int>(format));
        KelTableException::raise(message);
    }
    }
}
