// The bitmap file reader. Every size read from the file is checked against
// the bytes there are before it is used: the file is outside input.
#include "bmpdecode.hpp"

#include <cstring>

namespace {

constexpr std::size_t kFileHeaderSize = 14;
constexpr std::size_t kInfoHeaderSize = 40;
constexpr std::size_t kHeadersSize = kFileHeaderSize + kInfoHeaderSize;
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

bool kelReadBmp(const unsigned char* data, std::size_t size, KelBmpImage& out)
{
    if (!data || size < kHeadersSize)
        return false;
    const BITMAPFILEHEADER file = readAt<BITMAPFILEHEADER>(data, 0);
    if (file.bfType != 0x4D42)
        return false;
    const BITMAPINFOHEADER header = readAt<BITMAPINFOHEADER>(data, kFileHeaderSize);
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
    const std::size_t rows = static_cast<std::size_t>(header.biHeight < 0 ? -header.biHeight : header.biHeight);
    const std::size_t rowBytes = kelBmpRowBytes(header.biWidth, bitCount);
    const std::size_t imageBytes = rowBytes * rows;
    if (imageBytes > kMaxImageBytes)
        return false;

    const std::size_t colours = colourCount(header);
    if (colours > 256 || colours * 4 > size - kHeadersSize)
        return false;
    if (file.bfOffBits > size || file.bfOffBits < kHeadersSize)
        return false;

    KelBmpImage image;
    image.info.assign(kInfoHeaderSize + 4 * colours, 0);
    std::memcpy(image.info.data(), &header, kInfoHeaderSize);
    std::memcpy(image.info.data() + kInfoHeaderSize, data + kHeadersSize, 4 * colours);
    BITMAPINFOHEADER& stored = *reinterpret_cast<BITMAPINFOHEADER*>(image.info.data());
    stored.biSize = kInfoHeaderSize;

    // The pixel data runs to the size the file header claims, which may not
    // pass the file's end.
    std::size_t dataEnd = file.bfSize != 0 ? file.bfSize : file.bfOffBits + static_cast<std::size_t>(header.biSizeImage);
    if (dataEnd < file.bfOffBits || dataEnd > size)
        dataEnd = size;
    const unsigned char* pixels = data + file.bfOffBits;
    const std::size_t pixelBytes = dataEnd - file.bfOffBits;

    if (compressed) {
        image.bits.assign(imageBytes, 0);
        if (!kelBmpDecompress(pixels, pixelBytes, image.bits.data(), image.bits.size(), header))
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
