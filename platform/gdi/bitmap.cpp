// Device-dependent bitmaps: made from rows of bits, compatible with a context,
// and copied or stretched into new ones.
#include "dc.hpp"

#include <platform/kernel.hpp>

#include <algorithm>
#include <cstring>
#include <vector>

using namespace tw::gdi;

namespace {

// Bounds each side, which also keeps the int product of width and depth small: 32768 * 32 is
// 1048576 bits a row.
constexpr int kLargestSide = 32768;

HBITMAP refuse()
{
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
}

// Reads pixel x of a packed row as 0xRRGGBB. Colour bytes lie in the order blue, green, red, and
// the fourth byte at 32 bits is ignored. A depth outside the four cases reads as 0, so
// CreateBitmap checks the depth before it calls this.
std::uint32_t rowPixel(const BYTE* row, int x, int bits)
{
    switch (bits) {
    case 1:
        // The leftmost pixel sits in the highest bit of its byte: x = 10 reads bit 5 of row[1]. A
        // set bit is white.
        return (row[x / 8] >> (7 - x % 8)) & 1 ? kWhite : kBlack;
    case 16: {
        unsigned v = row[2 * x] | row[2 * x + 1] << 8;
        // Widens five bits to eight by repeating the top three at the bottom, so the full range is
        // reached: 31 becomes 255 and 16 becomes 132.
        auto five = [](unsigned c) { return (c << 3) | (c >> 2); };
        return five((v >> 10) & 31) << 16 | five((v >> 5) & 31) << 8 | five(v & 31);
    }
    case 24:
        return static_cast<std::uint32_t>(row[3 * x + 2]) << 16 | static_cast<std::uint32_t>(row[3 * x + 1]) << 8
            | row[3 * x];
    case 32:
        return static_cast<std::uint32_t>(row[4 * x + 2]) << 16 | static_cast<std::uint32_t>(row[4 * x + 1]) << 8
            | row[4 * x];
    default:
        return 0;
    }
}

// The inverse of rowPixel: the pixel written at its depth.
void putRowPixel(BYTE* row, int x, int bits, std::uint32_t pixel)
{
    const BYTE red = static_cast<BYTE>(pixel >> 16);
    const BYTE green = static_cast<BYTE>(pixel >> 8);
    const BYTE blue = static_cast<BYTE>(pixel);
    switch (bits) {
    case 1:
        // This can set a bit but not clear one, so the caller must hand in a zeroed row. Any
        // colour other than exact white stays a 0 bit.
        if ((pixel & 0xFFFFFFu) == kWhite)
            row[x / 8] = static_cast<BYTE>(row[x / 8] | (0x80 >> (x % 8)));
        break;
    case 16: {
        // Dropping the low three bits undoes the widening in rowPixel: 132 >> 3 is 16 again.
        unsigned v = (red >> 3) << 10 | (green >> 3) << 5 | (blue >> 3);
        row[2 * x] = static_cast<BYTE>(v);
        row[2 * x + 1] = static_cast<BYTE>(v >> 8);
        break;
    }
    case 24:
    case 32: {
        const int size = bits / 8;
        row[size * x] = blue;
        row[size * x + 1] = green;
        row[size * x + 2] = red;
        break;
    }
    default:
        break;
    }
}

} // namespace

HBITMAP CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, LPCVOID bits)
{
    if (width < 0 || height < 0 || width > kLargestSide || height > kLargestSide || planes != 1)
        return refuse();
    if (bitsPerPixel != 1 && bitsPerPixel != 16 && bitsPerPixel != 24 && bitsPerPixel != 32)
        return refuse();
    // An empty size is not an error: it yields a black 1 by 1 monochrome bitmap. The caller's bits
    // are dropped because they need not hold even one pixel.
    if (width == 0 || height == 0) {
        width = 1;
        height = 1;
        bitsPerPixel = 1;
        bits = nullptr;
    }
    bool mono = bitsPerPixel == 1;
    std::shared_ptr<Bitmap> bitmap = makeBitmap(width, height, mono, kBlack);
    if (!bitmap)
        return nullptr;
    bitmap->bitsPerPixel = static_cast<int>(bitsPerPixel);
    if (bits) {
        // Rows are padded to whole 16-bit words: 3 pixels at 24 bits are 72 bits, hence 5 words or
        // 10 bytes. GetBitmapBits must use the same formula for its output to be readable here.
        std::size_t rowBytes = static_cast<std::size_t>((width * static_cast<int>(bitsPerPixel) + 15) / 16) * 2;
        const auto* data = static_cast<const BYTE*>(bits);
        for (int y = 0; y < height; ++y) {
            const BYTE* row = data + rowBytes * static_cast<std::size_t>(y);
            for (int x = 0; x < width; ++x)
                bitmap->surface->at(x, y) = rowPixel(row, x, static_cast<int>(bitsPerPixel));
        }
    }
    return static_cast<HBITMAP>(insert(bitmap));
}

HBITMAP CreateBitmapIndirect(const BITMAP* bitmap)
{
    if (!bitmap)
        return refuse();
    return CreateBitmap(bitmap->bmWidth, bitmap->bmHeight, bitmap->bmPlanes, bitmap->bmBitsPixel, bitmap->bmBits);
}

HBITMAP CreateCompatibleBitmap(HDC handle, int width, int height)
{
    Lock lock;
    std::shared_ptr<DeviceContext> dc = findDC(handle);
    if (!dc)
        return nullptr;
    if (width < 0 || height < 0 || width > kLargestSide || height > kLargestSide)
        return refuse();
    // Tested after the handle lookup, so an unknown context still fails when the size is empty.
    if (width == 0 || height == 0)
        return CreateBitmap(0, 0, 1, 1, nullptr);
    // A memory context that still holds its first bitmap is monochrome.
    bool mono = dc->type == DCType::Memory && dc->bitmap && dc->bitmap->surface->mono;
    std::shared_ptr<Bitmap> bitmap = makeBitmap(width, height, mono, kBlack);
    if (!bitmap)
        return nullptr;
    // GetDeviceCaps takes the lock again while it is held here, so Lock has to allow nesting on
    // one thread.
    bitmap->bitsPerPixel = mono ? 1 : GetDeviceCaps(handle, BITSPIXEL);
    return static_cast<HBITMAP>(insert(bitmap));
}

LONG GetBitmapBits(HBITMAP handle, LONG count, LPVOID bits)
{
    Lock lock;
    std::shared_ptr<Bitmap> bitmap = findBitmap(handle);
    if (!bitmap || !bits || count <= 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    const int width = bitmap->surface->width;
    const int height = bitmap->surface->height;
    const int depth = bitmap->bitsPerPixel;
    const std::size_t rowBytes = static_cast<std::size_t>((width * depth + 15) / 16) * 2;
    // The caller's count caps the copy and may cut a row short: with 10-byte rows and a count of
    // 25, two full rows and half of the third are written.
    const std::size_t total = std::min(rowBytes * static_cast<std::size_t>(height), static_cast<std::size_t>(count));
    std::vector<BYTE> row(rowBytes);
    auto* out = static_cast<BYTE*>(bits);
    std::size_t written = 0;
    for (int y = 0; y < height && written < total; ++y) {
        // The buffer is reused for each row, so it is cleared to drop the previous row's 1 bits
        // and to leave padding bytes zero.
        std::fill(row.begin(), row.end(), BYTE { 0 });
        for (int x = 0; x < width; ++x)
            putRowPixel(row.data(), x, depth, bitmap->surface->at(x, y));
        const std::size_t n = std::min(rowBytes, total - written);
        std::memcpy(out + written, row.data(), n);
        written += n;
    }
    return static_cast<LONG>(written);
}
