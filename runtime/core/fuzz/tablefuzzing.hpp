// Shared by the fuzz targets of the table readers: what any table a reader
// gave must survive. Each writer either refuses the table (the class
// library's way, with the table exception) or writes it so that its reader
// reads it back, and writing what was read back gives the same bytes again:
// what the writers write, the readers read, and nothing is lost between.
#pragma once

#include "btabin.hpp"
#include "btabout.hpp"
#include "filepath.hpp"
#include "table.hpp"
#include "ttab.hpp"

#include <platform/crt.hpp>

#include <sys/mman.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

namespace tablefuzz {

// A file in memory holding the bytes, positioned at its start.
inline int memoryFile(const void* data, std::size_t size)
{
    int fd = memfd_create("table", MFD_CLOEXEC);
    if (fd < 0)
        std::abort();
    if (size && _write(fd, data, static_cast<unsigned>(size)) != static_cast<int>(size))
        std::abort();
    _lseek(fd, 0, SEEK_SET);
    return fd;
}

inline std::vector<unsigned char> contentsOf(int fd)
{
    std::vector<unsigned char> bytes(static_cast<std::size_t>(_filelength(fd)));
    _lseek(fd, 0, SEEK_SET);
    if (!bytes.empty() && _read(fd, bytes.data(), static_cast<unsigned>(bytes.size())) != static_cast<int>(bytes.size()))
        std::abort();
    return bytes;
}

// The image of the table, or false when the writer refuses it. The date
// stamp is cleared: two images of one table differ only there.
inline bool binaryImage(KelTable& table, std::vector<unsigned char>& image)
{
    int fd = memoryFile(nullptr, 0);
    try {
        KelBinTabOut().write(table, fd);
    } catch (KelTableException*) {
        _close(fd);
        return false;
    }
    image = contentsOf(fd);
    _close(fd);
    if (image.size() < 28)
        std::abort();
    std::memset(image.data() + 24, 0, 4);
    return true;
}

inline void readImage(const std::vector<unsigned char>& image, KelTable& table)
{
    int fd = memoryFile(image.data(), image.size());
    // Anything thrown here is a fault: the writer wrote it.
    KelBinTabIn().readFromFile(table, fd, KelFilePath("written.kelbin"));
    _close(fd);
}

// The text of the table, or false when the writer refuses it.
inline bool text(KelTable& table, std::string& out)
{
    std::ostringstream stream;
    try {
        KelTextTabOut().write(table, stream, KelFilePath("written.kpj"));
    } catch (KelTableException*) {
        return false;
    }
    out = stream.str();
    return true;
}

inline void readText(const std::string& text, KelTable& table)
{
    FILE* file = fmemopen(const_cast<char*>(text.data()), text.size(), "r");
    if (!file)
        std::abort();
    // Anything thrown here is a fault: the writer wrote it.
    KelTextTabIn().read(&table, file, KelFilePath("written.kpj"));
    std::fclose(file);
}

// Writes the table in both formats, reads each back and writes it again.
// The root header of an image is the root table's own, which says how the
// table holds its elements; so images compare once both were written from
// tables read from an image.
inline void checkRoundTrips(KelTable& table)
{
    std::vector<unsigned char> image;
    if (binaryImage(table, image)) {
        KelTable back;
        readImage(image, back);
        std::vector<unsigned char> second;
        if (!binaryImage(back, second))
            std::abort();
        KelTable again;
        readImage(second, again);
        std::vector<unsigned char> third;
        if (!binaryImage(again, third) || third != second)
            std::abort();
    }
    // A text keeps one element of a key that a damaged image holds twice;
    // from then on the texts compare.
    std::string written;
    if (text(table, written)) {
        KelTable back;
        readText(written, back);
        std::string second;
        if (!text(back, second))
            std::abort();
        KelTable again;
        readText(second, again);
        std::string third;
        if (!text(again, third) || third != second)
            std::abort();
    }
}

} // namespace tablefuzz
