// The bitmap file reader. Every size read from the file is checked against
// the bytes there are before it is used: the file is outside input.
#include "bmpdecode.hpp"

#include <cstring>

namespace {

constexpr std::size_t kFileHeaderSize = 14;
constexpr std::size_t kInfoHeaderSize = 40;
// The two headers together take 54 bytes, and the colour table is read from that offset.
constexpr std::size_t kHeadersSize = kFileHeaderSize + kInfoHeaderSize;
// Larger images are refused rather than allocated on a file's word.
constexpr long kMaxSide = 32768;
constexpr std::size_t kMaxImageBytes = 64u << 20;
// The decoder's slack after the last row, as the format's readers keep it.
constexpr std::size_t kSpareBytes = 5;

// Copies the bytes out instead of casting the pointer, because the info header starts at offset
// 14, which need not suit the alignment of T. The caller must already know that offset plus the
// size of T lies within the data.
template <typename T> T readAt(const unsigned char* data, std::size_t offset)
{
    T value;
    std::memcpy(&value, data + offset, sizeof value);
    return value;
}

// A nonzero count in the header wins over the bit depth, and the caller still has to bound it.
// With a zero count, a depth of 4 gives 16 colours, while 24 and 32 bits give none.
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

// Writes decoded pixels into rows of a fixed byte width, one byte or half a byte per pixel. The
// buffer belongs to the caller and must start zeroed, since half-byte pixels are merged in with
// OR.
class RleWriter {
public:
    RleWriter(unsigned char* dst, std::size_t size, std::size_t rowBytes, bool nibbles)
        : fDst(dst), fSize(size), fRowBytes(rowBytes), fNibbles(nibbles)
    {
    }

    bool put(unsigned char pixel)
    {
        // The one bounds check for writing. An end-of-line may move the position past the buffer,
        // and the next pixel is then refused here.
        if (fPos >= fSize)
            return false;
        if (!fNibbles) {
            fDst[fPos++] = pixel;
            return true;
        }
        // The first pixel of a byte goes into the high half and the position stays; the second
        // fills the low half and moves on. Pixels 1 and 2 give 0x12.
        if (!fLow) {
            fDst[fPos] |= static_cast<unsigned char>((pixel & 0x0F) << 4);
        } else {
            fDst[fPos] |= static_cast<unsigned char>(pixel & 0x0F);
            ++fPos;
        }
        fLow = !fLow;
        return true;
    }

    // Jumps to the start of the next row wherever the current one stopped, so a short row keeps
    // the zeros it was given. With 8-byte rows, ending row 0 after 3 bytes continues at byte 8.
    void endOfLine()
    {
        ++fRow;
        fPos = fRow * fRowBytes;
        fLow = false;
    }

private:
    unsigned char* fDst;
    std::size_t fSize;
    std::size_t fRowBytes;
    bool fNibbles;
    std::size_t fPos { 0 };
    std::size_t fRow { 0 };
    bool fLow { false };
};

} // namespace

// Rounds a row up to whole 32-bit units. A width of 10 at 4 bits is 40 bits, which gives 71 / 32 =
// 2 units, or 8 bytes.
std::size_t kelBmpRowBytes(long width, unsigned bitCount)
{
    return ((static_cast<std::size_t>(width) * bitCount + 31) / 32) * 4;
}

// Succeeds when the end-of-bitmap mark is reached, even if rows are left unwritten. After a
// failure dst may hold part of the image. The width in the header must be positive, which
// kelReadBmp checks before calling.
bool kelBmpDecompress(const unsigned char* src, std::size_t srcSize, unsigned char* dst, std::size_t dstSize,
                      const BITMAPINFOHEADER& header)
{
    const bool nibbles = header.biCompression == BI_RLE4;
    if (!nibbles && header.biCompression != BI_RLE8)
        return false;
    RleWriter out(dst, dstSize, kelBmpRowBytes(header.biWidth, nibbles ? 4 : 8), nibbles);
    std::size_t in = 0;
    while (in + 2 <= srcSize) {
        const unsigned count = src[in];
        const unsigned value = src[in + 1];
        in += 2;
        // A nonzero count repeats the value. In 4-bit data its two halves alternate, high half
        // first: count 5 with value 0x12 gives 1, 2, 1, 2, 1.
        if (count != 0) {
            for (unsigned i = 0; i < count; ++i) {
                const unsigned char pixel = !nibbles ? static_cast<unsigned char>(value)
                                            : (i % 2 == 0) ? static_cast<unsigned char>(value >> 4)
                                                           : static_cast<unsigned char>(value & 0x0F);
                if (!out.put(pixel))
                    return false;
            }
            continue;
        }
        switch (value) {
        case 0:
            out.endOfLine();
            break;
        case 1:
            return true;
        case 2:
            // Deltas are not supported: their two bytes are read as the next pair.
            break;
        default: {
            // Two 4-bit pixels share a byte, so 5 pixels take 3 bytes and one padding byte
            // follows. The loop condition keeps the read position within srcSize, so the
            // subtraction below cannot wrap.
            const std::size_t bytes = nibbles ? (value + 1) / 2 : value;
            if (bytes > srcSize - in)
                return false;
            for (unsigned i = 0; i < value; ++i) {
                const unsigned char byte = src[in + (nibbles ? i / 2 : i)];
                const unsigned char pixel = !nibbles ? byte
                                            : (i % 2 == 0) ? static_cast<unsigned char>(byte >> 4)
                                                           : static_cast<unsigned char>(byte & 0x0F);
                if (!out.put(pixel))
                    return false;
            }
            in += bytes;
            // Absolute runs end on a 16-bit boundary of the pixel data.
            if (in % 2 != 0)
                ++in;
            break;
        }
        }
    }
    // The data ended without its end-of-bitmap mark.
    return false;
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
    // A negative height marks rows stored top down. The count is its absolute value, while the
    // sign stays in the copied header.
    const std::size_t rows = static_cast<std::size_t>(header.biHeight < 0 ? -header.biHeight : header.biHeight);
    const std::size_t rowBytes = kelBmpRowBytes(header.biWidth, bitCount);
    const std::size_t imageBytes = rowBytes * rows;
    // The side limit alone is not enough: 32768 by 32768 at 8 bits would already need 1 GiB.
    if (imageBytes > kMaxImageBytes)
        return false;

    const std::size_t colours = colourCount(header);
    // The count is bounded first, which keeps the product small, and the size check at the top
    // keeps the subtraction from wrapping.
    if (colours > 256 || colours * 4 > size - kHeadersSize)
        return false;
    if (file.bfOffBits > size || file.bfOffBits < kHeadersSize)
        return false;

    KelBmpImage image;
    image.info.assign(kInfoHeaderSize + 4 * colours, 0);
    std::memcpy(image.info.data(), &header, kInfoHeaderSize);
    std::memcpy(image.info.data() + kInfoHeaderSize, data + kHeadersSize, 4 * colours);
    // This reference points into the vector, so info must not be resized while it is in use.
    BITMAPINFOHEADER& stored = *reinterpret_cast<BITMAPINFOHEADER*>(image.info.data());
    stored.biSize = kInfoHeaderSize;

    // The pixel data runs to the size the file header claims, which may not
    // pass the file's end.
    std::size_t dataEnd = file.bfSize != 0 ? file.bfSize : file.bfOffBits + static_cast<std::size_t>(header.biSizeImage);
    // An end before the pixel offset, or past the file, falls back to the real size, so the length
    // computed below cannot wrap.
    if (dataEnd < file.bfOffBits || dataEnd > size)
        dataEnd = size;
    const unsigned char* pixels = data + file.bfOffBits;
    const std::size_t pixelBytes = dataEnd - file.bfOffBits;

    if (compressed) {
        // The zero fill is required by the half-byte writes and also supplies the pixels that the
        // run-length data skips. The spare bytes are cut off again after decoding.
        image.bits.assign(imageBytes + kSpareBytes, 0);
        if (!kelBmpDecompress(pixels, pixelBytes, image.bits.data(), image.bits.size(), header))
            return false;
        image.bits.resize(imageBytes);
        // The stored header must describe the expanded rows, no longer the run-length data they
        // came from.
        stored.biCompression = BI_RGB;
        stored.biSizeImage = 0;
    } else {
        if (pixelBytes < imageBytes)
            return false;
        image.bits.assign(pixels, pixels + imageBytes);
    }
    // The caller's image is replaced here and nowhere earlier, so a refused file leaves it as it
    // was.
    out = std::move(image);
    return true;
}
