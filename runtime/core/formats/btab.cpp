// What reader and writer of the binary table format share: the header of an
// image, the low-level output (buffered, or as hexadecimal text), and the
// walk over a tree in the order in which an image lists its nested
// containers, strings and bit arrays.
#include "btab.hpp"

#include "btablayout.hpp"

#include <platform/crt.hpp>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <ostream>
#include <string>

using namespace kelbtab;

const char* const kelResForkNameFormat = "KEL_%s_RESOURCE_FORK";
const char* const kelBaseTableName = "KEL_BASE_TABLE";
const char* const kelDefaultResForkType = "KEL_RESOURCE_FORK";

namespace {

constexpr std::size_t kOutputChunk = 64 * 1024;

} // namespace

// Visits every element of the container, then descends into each nested
// container in index order; false when the tree is nested too deeply.
bool kelbtab::walkTree(KelSeq* container, bool isTable, int depth,
              bool (*visit)(void*, KelType, void*, long, void*), void* user)
{
    // The root is at depth 0 and kMaxNesting itself is still accepted; the reader's fixupTable()
    // and fixupSeq() apply the same limit.
    if (depth > kMaxNesting)
        return false;
    const long length = container->getLength();
    // An empty container has no element 0 whose address could start the walk.
    if (length == 0)
        return true;
    const KelType kind = isTable ? kelTableType : kelSeqType;
    // The elements lie one after another: the walk steps through them.
    auto* const first = static_cast<unsigned char*>(container->get(0));
    const std::size_t size = container->elementSize();
    // The whole container is visited before any descent, because the reader hands out string
    // records and nested headers in that same order. What `visit` returns is ignored: only the
    // depth limit ends the walk early.
    for (long i = 0; i < length; ++i)
        visit(container, kind, first + i * size, i, user);
    // Table elements carry a kind each, while a sequence has one kind for all its elements, so the
    // cast is valid only for a sequence.
    const unsigned seqKind = isTable ? 0 : static_cast<KelTypedSeq*>(container)->getType();
    for (long i = 0; i < length; ++i) {
        bool childIsTable = false;
        KelSeq* child = nestedOf(first + i * size, isTable, seqKind, childIsTable);
        if (child && !walkTree(child, childIsTable, depth + 1, visit, user))
            return false;
    }
    return true;
}

KelBinTabIO::KelBinTabIO()
{
    std::memset(fHeader, 0, sizeof fHeader);
}

KelBinTabIO::~KelBinTabIO()
{
    close();
}

// The base opens nothing and reports a bad handle; KelBinTabIn has an open() of its own that opens
// a file.
int KelBinTabIO::open(const KelFilePath&)
{
    fError = EBADF;
    return -1;
}

// One record serves the whole process: clear() stamps its date and the reader's verify() compares
// an image's major and minor numbers with it.
_ver& KelBinTabIO::kelBinTV()
{
    static _ver version { 1, 0, 0 };
    return version;
}

// Offsets count from the start of the image, prefix included, while fHeader holds only what
// follows the prefix; hence the subtraction. The other header accessors keep the same rule.
std::uint32_t KelBinTabIO::headerWord(int offset) const
{
    return load32(fHeader + offset - kPrefixSize);
}

void KelBinTabIO::setHeaderWord(int offset, std::uint32_t value)
{
    store32(fHeader + offset - kPrefixSize, value);
}

std::uint16_t KelBinTabIO::headerHalf(int offset) const
{
    return load16(fHeader + offset - kPrefixSize);
}

void KelBinTabIO::setHeaderHalf(int offset, std::uint16_t value)
{
    store16(fHeader + offset - kPrefixSize, value);
}

void KelBinTabIO::clear()
{
    close();
    std::memset(fHeader, 0, sizeof fHeader);
    std::time_t now = std::time(nullptr);
    std::tm utc {};
    gmtime_r(&now, &utc);
    _ver& version = kelBinTV();
    // Years since 1900 times 1000, plus the day of the year counted from 0: 1 February 2024 gives
    // 124 * 1000 + 31 = 124031.
    version.date = static_cast<std::uint32_t>(utc.tm_year * 1000 + utc.tm_yday);
    setHeaderWord(hHeaderSize, kHeaderSize);
    setHeaderHalf(hMajor, version.major);
    setHeaderHalf(hMinor, version.minor);
    setHeaderWord(hDate, version.date);
    setHeaderWord(hIntSize, 4);
    setHeaderWord(hIdWidth, kIdWidth);
    fStoredSize = 0;
    fOffset = 0;
    fColumn = 0;
    fError = 0;
    fOutput.clear();
}

void KelBinTabIO::computeFileSize()
{
    // Both element areas are rounded up to a multiple of 16 before the sum below reads them back,
    // so a sequence area of 20 counts as 32. The reader rejects areas that are not such multiples.
    // The prefix is not part of the size.
    std::uint32_t tableArea = headerWord(hTableArea);
    std::uint32_t seqArea = headerWord(hSeqArea);
    setHeaderWord(hTableArea, tableArea + padTo16(tableArea));
    setHeaderWord(hSeqArea, seqArea + padTo16(seqArea));
    setHeaderWord(hTableHeaderSize, kContainerHeaderSize);
    setHeaderWord(hSeqHeaderSize, kContainerHeaderSize);
    setHeaderWord(hBitHeaderSize, kBitHeaderSize);
    setHeaderWord(hBinaryHeaderSize, kBinaryHeaderSize);
    std::uint64_t size = kHeaderSize + std::uint64_t(headerWord(hAtomSize)) + headerWord(hTableStrings)
                         + headerWord(hSeqStrings) + headerWord(hBitBytes) + headerWord(hTableArea)
                         + headerWord(hSeqArea) + std::uint64_t(kBitHeaderSize) * headerWord(hBitCount)
                         + std::uint64_t(kContainerHeaderSize) * headerWord(hTableCount)
                         + std::uint64_t(kContainerHeaderSize) * headerWord(hSeqCount)
                         + std::uint64_t(kBinaryHeaderSize) * headerWord(hBinaryCount)
                         + headerWord(hBinaryBytes) + headerWord(hObjectBytes);
    fStoredSize = static_cast<std::uint32_t>(size);
}

// The buffer is emptied even when the write fails, so a later flush does not repeat those bytes. A
// partial write counts as a failure.
bool KelBinTabIO::flushOutput()
{
    const auto size = static_cast<unsigned>(fOutput.size());
    const bool written = size == 0 || _write(fHandle, fOutput.data(), size) == static_cast<int>(size);
    if (!written)
        fError = errno;
    fOutput.clear();
    return written;
}

long KelBinTabIO::writeData(const void* data, long n)
{
    if (n <= 0)
        return 0;
    const auto* bytes = static_cast<const unsigned char*>(data);
    if (fHexStream) {
        static const char kDigits[] = "0123456789abcdef";
        std::string text;
        // Four characters for each byte, and three more for each line: two quotes and a line feed.
        // At a width of 64, 32 bytes reserve 128 + 6 + 4 characters.
        text.reserve(static_cast<std::size_t>(n) * 4 + static_cast<std::size_t>(n) * 4 / fHexWidth * 3 + 4);
        for (long i = 0; i < n; ++i) {
            if (fColumn == 0)
                text += '"';
            text += "\\x";
            text += kDigits[bytes[i] >> 4];
            text += kDigits[bytes[i] & 15];
            // The column counts characters, not bytes, and outlives the call: at a width of 64 a
            // line closes after 16 bytes, even when they come from several calls.
            fColumn = static_cast<std::int16_t>(fColumn + 4);
            if (fColumn >= fHexWidth) {
                text += "\"\n";
                fColumn = 0;
            }
        }
        fHexStream->write(text.data(), static_cast<std::streamsize>(text.size()));
        return n;
    }
    if (fHandle < 0)
        return -1;
    // The extra quarter lets a write of up to 16 KiB cross the flush threshold without a
    // reallocation.
    if (fOutput.capacity() < kOutputChunk)
        fOutput.reserve(kOutputChunk + kOutputChunk / 4);
    // From here on success may mean buffered rather than written, so a write error can surface in
    // a later call or in flushOutput().
    fOutput.insert(fOutput.end(), bytes, bytes + n);
    if (fOutput.size() >= kOutputChunk && !flushOutput())
        return -1;
    return n;
}

// Repeats _read(), since one call may deliver less than was asked. A result below `n` means the
// data ended, and -1 an error kept in fError. While a hexadecimal stream is set, nothing is read
// and `data` stays untouched.
long KelBinTabIO::readData(void* data, long n)
{
    if (fHexStream)
        return n;
    long done = 0;
    auto* bytes = static_cast<unsigned char*>(data);
    while (done < n) {
        const int got = _read(fHandle, bytes + done, static_cast<unsigned>(n - done));
        if (got < 0) {
            fError = errno;
            return -1;
        }
        if (got == 0)
            break;
        done += got;
    }
    return done;
}

// Repeats kFiller from its first byte: 40 bytes become two runs of 16 and one of 8.
long KelBinTabIO::writeFiller(long n)
{
    long done = 0;
    while (done < n) {
        long chunk = std::min<long>(n - done, kFillerSize);
        if (writeData(kFiller, chunk) != chunk)
            return -1;
        done += chunk;
    }
    return n;
}

// Writes what is missing up to the next multiple of `unit`: a length of 70 with a unit of 16
// leaves 6 over, so 10 bytes follow. Returns that count, 0 when already aligned, or -1 on failure.
long KelBinTabIO::makePageAlignment(long length, long unit)
{
    if (unit <= 0 || length % unit == 0)
        return 0;
    return writeFiller(unit - length % unit);
}

long KelBinTabIO::makeSegAlignment(long offset, long unit)
{
    return makePageAlignment(offset, unit);
}

// Closes the handle only when this object owns it; a borrowed one is merely forgotten. Nothing is
// flushed here, so buffered output has to go through flushOutput() before.
void KelBinTabIO::close()
{
    if (fHandle >= 0 && fOwnsHandle)
        _close(fHandle);
    fHandle = -1;
    fOwnsHandle = false;
}
