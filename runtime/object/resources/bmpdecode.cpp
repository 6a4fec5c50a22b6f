// The bitmap file reader. Every size read from the file is checked against
// the bytes there are before it is used: the file is outside input.
#include "bmpdecode.hpp"

#include <cstdint>
#include <cstring>

namespace {

constexpr std::size_t kFileHeaderSize = 14;
constexpr std::size_t kCoreHeaderSize = 12;
constexpr std::size_t kInfoHeaderSize = 40;
constexpr std::size_t kV4HeaderSize = 108;
constexpr std::size_t kV5HeaderSize = 124;
// Larger images are refused rather than allocated on a file's word.
constexpr long kMaxSide = 32768;
constexpr std::size_t kMaxImageBytes = 64u << 20;

template <typename T> T readAt(const unsigned char* data, std::size_t offset)
{
    T value;
    std::memcpy(&value, data + offset, sizeof value);
    return value;
}

std::size_t colourCount(const BITMAPINFOHEADER& header)
{
    if (header.biClrUsed != 0)
        return header.biClrUsed;
    switch (header.biBitCount) {
    case 1:
        return 2;
    case 4:
        return 16;
    case 8:
        return 256;
    default:
        return 0;
    }
}

} // namespace

std::size_t kelBmpRowBytes(long width, unsigned bitCount)
{
    return ((static_cast<std::size_t>(width) * bitCount + 31) / 32) * 4;
}

bool kelBmpDecompress(const unsigned char* src, std::size_t srcSize, unsigned char* dst, std::size_t dstSize,
                      const BITMAPINFOHEADER& header)
{
    // The platform's decoder, so that a file and a resource read the same.
    return twExpandRunLengthBits(&header, src, srcSize, dst, dstSize) != FALSE;
}

namespace {

// The information header's sizes a file may have: the old 12-byte core
// header, whose colour table has entries of 3 bytes, and the 40-, 108- and
// 124-byte headers, which begin alike and whose table of 4-byte entries
// follows the whole header.
struct InfoHeader {
    BITMAPINFOHEADER header {};
    std::size_t size { 0 };
    std::size_t entryBytes { 4 };
};

bool readInfoHeader(const unsigned char* data, std::size_t size, InfoHeader& out)
{
    const std::uint32_t headerSize = readAt<std::uint32_t>(data, kFileHeaderSize);
    if (headerSize != kCoreHeaderSize && headerSize != kInfoHeaderSize && headerSize != kV4HeaderSize
        && headerSize != kV5HeaderSize)
        return false;
    if (headerSize > size - kFileHeaderSize)
        return false;
    out.size = headerSize;
    if (headerSize != kCoreHeaderSize) {
        out.header = readAt<BITMAPINFOHEADER>(data, kFileHeaderSize);
        out.entryBytes = 4;
        return true;
    }
    out.header = BITMAPINFOHEADER {};
    out.header.biSize = kInfoHeaderSize;
    out.header.biWidth = readAt<std::uint16_t>(data, kFileHeaderSize + 4);
    out.header.biHeight = readAt<std::uint16_t>(data, kFileHeaderSize + 6);
    out.header.biPlanes = readAt<std::uint16_t>(data, kFileHeaderSize + 8);
    out.header.biBitCount = readAt<std::uint16_t>(data, kFileHeaderSize + 10);
    out.header.biCompression = BI_RGB;
    out.entryBytes = 3;
    return true;
}

} // namespace

bool kelReadBmp(const unsigned char* data, std::size_t size, KelBmpImage& out)
{
    if (!data || size < kFileHeaderSize + kCoreHeaderSize)
        return false;
    const BITMAPFILEHEADER file = readAt<BITMAPFILEHEADER>(data, 0);
    if (file.bfType != 0x4D42)
        return false;
    InfoHeader info;
    if (!readInfoHeader(data, size, info))
        return false;
    const BITMAPINFOHEADER& header = info.header;
    const unsigned bitCount = header.biBitCount;
    if (bitCount != 1 && bitCount != 4 && bitCount != 8 && bitCount != 24 && bitCount != 32)
        return false;
    const bool compressed = header.biCompression != BI_RGB;
    if (compressed && !((header.biCompression == BI_RLE8 && bitCount == 8)
                        || (header.biCompression == BI_RLE4 && bitCount == 4)))
        return false;
    // Run-length images are stored bottom up only.
    if (header.biWidth <= 0 || header.biWidth > kMaxSide || header.biHeight == 0 || header.biHeight > kMaxSide
        || header.biHeight < -kMaxSide || (compressed && header.biHeight < 0))
        return false;
    // In 64 bits: the largest image allowed has 2^32 bytes, which a 32-bit
    // size would wrap to 0.
    const std::uint64_t rows = static_cast<std::uint64_t>(header.biHeight < 0 ? -header.biHeight : header.biHeight);
    const std::uint64_t rowBytes = ((static_cast<std::uint64_t>(header.biWidth) * bitCount + 31) / 32) * 4;
    const std::uint64_t imageBytes64 = rowBytes * rows;
    if (imageBytes64 > kMaxImageBytes)
        return false;
    const std::size_t imageBytes = static_cast<std::size_t>(imageBytes64);

    const std::size_t tableStart = kFileHeaderSize + info.size;
    const std::size_t colours = colourCount(header);
    if (colours > 256 || colours * info.entryBytes > size - tableStart)
        return false;
    const std::size_t tableEnd = tableStart + colours * info.entryBytes;
    if (file.bfOffBits > size || file.bfOffBits < tableEnd)
        return false;

    KelBmpImage image;
    image.info.assign(kInfoHeaderSize + 4 * colours, 0);
    std::memcpy(image.info.data(), &header, kInfoHeaderSize);
    for (std::size_t k = 0; k < colours; ++k)
        std::memcpy(image.info.data() + kInfoHeaderSize + 4 * k, data + tableStart + info.entryBytes * k, 3);
    BITMAPINFOHEADER& stored = *reinterpret_cast<BITMAPINFOHEADER*>(image.info.data());
    stored.biSize = kInfoHeaderSize;
    stored.biClrUsed = static_cast<DWORD>(colours);

    // The pixel data runs to the size the file header claims, which may not
    // pass the file's end.
    std::size_t dataEnd = file.bfSize != 0 ? file.bfSize : file.bfOffBits + static_cast<std::size_t>(header.biSizeImage);
    if (dataEnd < file.bfOffBits || dataEnd > size)
        dataEnd = size;
    const unsigned char* pixels = data + file.bfOffBits;
    const std::size_t pixelBytes = dataEnd - file.bfOffBits;

    if (compressed) {
        image.bits.assign(imageBytes, 0);
        if (!kelBmpDecompress(pixels, pixelBytes, image.bits.data(), image.bits.size(), stored))
            return false;
        stored.biCompression = BI_RGB;
        stored.biSizeImage = 0;
    } else {
        if (pixelBytes < imageBytes)
            return false;
        image.bits.assign(pixels, pixels + imageBytes);
    }
    out = std::move(image);
    return true;
}
