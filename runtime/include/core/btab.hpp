// The binary table format "KELBIN": a tree of tables stored as an image of
// its in-memory layout, with atoms replaced by identifiers listed in an atom
// table at the front and strings and bit arrays moved into blocks of their
// own. This header holds what reader and writer share: the version, the
// names of resource forks, and KelBinTabIO with the image's header and the
// low-level output. KelBinTabOut (btabout.hpp) writes images, KelBinTabIn
// (btabin.hpp) reads them, and their failures are in btabexcept.hpp.
#pragma once

#include "kelfwd.hpp"

#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

// The version that the writer stamps and the reader accepts.
struct _ver {
    std::uint16_t major;
    std::uint16_t minor;
    std::uint32_t date;
};

class KelVersionNo {
public:
    std::uint16_t fMajor { 0 };
    std::uint16_t fMinor { 87 };
};

// The resource type format of a module's fork ("KEL_%s_RESOURCE_FORK" with the
// module name in upper case), the base table's resource name, and the type a
// reader takes when it is given none.
extern const char* const kelResForkNameFormat;
extern const char* const kelBaseTableName;
extern const char* const kelDefaultResForkType;

class KelBinTabIO {
public:
    static constexpr int kHeaderSize = 256;
    static constexpr int kPrefixSize = 16;

    KelBinTabIO();
    KelBinTabIO(const KelBinTabIO&) = delete;
    KelBinTabIO& operator=(const KelBinTabIO&) = delete;
    virtual ~KelBinTabIO();

    // The platform's file descriptor for the path, or -1 with the C library's
    // error number kept.
    virtual int open(const KelFilePath& path);

    // A fresh header: sizes, version and today's date stamp; no file.
    void clear();
    // Rounds the element areas to 16 bytes, sets the record sizes and the
    // stored size.
    void computeFileSize();
    // The count written, or -1; in hex mode the bytes go to the text stream.
    long writeData(const void* data, long n);
    long readData(void* data, long n);
    long makePageAlignment(long length, long unit);
    long makeSegAlignment(long offset, long unit);
    void close();

    static _ver& kelBinTV();

protected:
    std::uint32_t headerWord(int offset) const;
    void setHeaderWord(int offset, std::uint32_t value);
    std::uint16_t headerHalf(int offset) const;
    void setHeaderHalf(int offset, std::uint16_t value);
    // Writes `n` filler bytes.
    long writeFiller(long n);
    // Sends buffered output to the file; false when the file refused it.
    bool flushOutput();

    int fHandle { -1 };
    bool fOwnsHandle { false };
    std::string fPath;
    int fError { 0 };
    std::ostream* fHexStream { nullptr };
    std::int16_t fHexWidth { 80 };
    std::int16_t fColumn { 0 };
    std::uint32_t fStoredSize { 0 };
    // The 256-byte header, addressed by offsets from the start of the image.
    unsigned char fHeader[kHeaderSize] {};
    long fOffset { 0 };
    std::vector<unsigned char> fOutput;
};
