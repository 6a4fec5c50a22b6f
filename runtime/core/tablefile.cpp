// The file entry points of tables: format detection by the first bytes or by
// the extension, and reading and writing through the binary and text table
// formats.
#include "table.hpp"

#include "filepath.hpp"

#include <platform/crt.hpp>

#include <cstdio>
#include <cstring>

namespace {

[[noreturn]] void throwTableException(const KelString& message)
{
    KelTableException& exception = KelTableException::instance();
    exception.setMessage(message);
    throw &exception;
}

[[noreturn]] void formatMissing(const char* what)
{
    KelString message("The ");
    message += what;
    message += " table format is not available";
    throwTableException(message);
}

// Stand-ins until the binary and text table formats exist: each fails with
// the table exception instead of reading or writing anything.
void readBinaryFile(KelTable&, const KelFilePath&) { formatMissing("binary"); }
void readResourceFork(KelTable&, const char*) { formatMissing("binary"); }
void readTextFile(KelTable&, const KelFilePath&) { formatMissing("text"); }
void writeBinaryFile(KelTable&, const KelFilePath&) { formatMissing("binary"); }
void writeTextFile(KelTable&, const KelFilePath&, bool, char, int) { formatMissing("text"); }

} // namespace

KelTableFormat KelTable::detectFormat(const KelFilePath& path)
{
    std::FILE* file = std::fopen(kelDiskPath(path).c_str(), "rb");
    if (!file)
        return kelUnknownTableFormat;
    char magic[4] = {};
    std::size_t n = std::fread(magic, 1, sizeof magic, file);
    std::fclose(file);
    if (n == sizeof magic && std::memcmp(magic, "eTab", 4) == 0)
        return kelTextTableFormat;
    if (n == sizeof magic && std::memcmp(magic, "KELB", 4) == 0)
        return kelBinaryTableFormat;
    return kelUnknownTableFormat;
}

KelTableFormat KelTable::getFormatFromFileName(KelFilePath& path)
{
    return _stricmp(path.getType(), ".kpj") == 0 ? kelTextTableFormat : kelBinaryTableFormat;
}

void KelTable::read(const KelFilePath& path)
{
    setLength(0);
    // The old storage goes: an owned image with its pointers, an owned
    // buffer; the table then borrows a marker until the reader fills it.
    releaseStorage();
    borrowMarker("DELETED");
    fPebble = 0;

    if (path.isEmpty()) {
        readResourceFork(*this, nullptr);
        return;
    }
    if (path == "KEL_BASE_TABLE") {
        readResourceFork(*this, "KEL_BASE_TABLE");
        return;
    }
    switch (detectFormat(path)) {
    case kelBinaryTableFormat:
        readBinaryFile(*this, path);
        return;
    case kelTextTableFormat:
        readTextFile(*this, path);
        return;
    default: {
        KelString message;
        message.formatKpjMessage(2017, static_cast<const char*>(path));
        throwTableException(message);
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
        throwTableException(message);
    }
    }
}
