// The reader of device-independent images, and the GDI calls that make
// bitmaps from them: CreateDIBitmap, bitmap resources and bitmap files, the
// system's bitmaps, and copies of images. Its run-length decoder is also the
// one other readers of image files call (twExpandRunLengthBits).
#include "dib.hpp"
#include "dc.hpp"

#include <platform/kernel.hpp>
#include <platform/resource.hpp>

#include <algorithm>
#include <array>
#include <fstream>
#include <iterator>
#include <string>

namespace tw::gdi {

namespace {

// Bounds on what a header may ask for: a side of at most 32768 pixels and 64 Mi pixels in all.
// Both are needed, since 8192 x 8192 just fits while 32768 x 32768 passes the side check and is
// refused by the area.
constexpr int kLargestSide = 32768;
constexpr long long kLargestImage = 64LL * 1024 * 1024;
constexpr std::size_t kInfoHeaderSize = 40;

// Which bits of a 16-bit or 32-bit pixel value hold each colour.
struct Masks {
    std::uint32_t red;
    std::uint32_t green;
    std::uint32_t blue;
};

// Counts the zero bits below the mask's lowest set bit: 0x7C00 gives 10. The test for a zero mask
// is what ends the loop when no bit is set; the result is then 0.
int shiftOf(std::uint32_t mask)
{
    int shift = 0;
    while (mask && !(mask & 1)) {
        mask >>= 1;
        ++shift;
    }
    return shift;
}

// Extracts one colour and stretches it to 0..255 by the largest value its mask can hold. With the
// mask 0x03E0 that is 31, so a field of 31 gives 255 and one of 16 gives 16 * 255 / 31 = 131. An
// empty mask gives 0, which leaves that colour dark.
std::uint32_t channel(std::uint32_t value, std::uint32_t mask)
{
    if (!mask)
        return 0;
    std::uint32_t v = (value & mask) >> shiftOf(mask);
    std::uint32_t top = mask >> shiftOf(mask);
    return top ? v * 255 / top : 0;
}

// Packs the three colours as 0xRRGGBB, the order a surface pixel has here. With the 5-5-5 masks,
// 0x7C00 becomes 0xFF0000.
std::uint32_t maskedPixel(std::uint32_t value, const Masks& m)
{
    return channel(value, m.red) << 16 | channel(value, m.green) << 8 | channel(value, m.blue);
}

// A view of a colour table in the caller's memory: it owns nothing, so that memory must outlive
// it. An index past `count` reads as black, which lets an image with a shortened table hold larger
// indices without a read beyond it.
struct Palette {
    const BYTE* table { nullptr };
    std::size_t count { 0 };
    std::uint32_t at(std::size_t index) const
    {
        if (index >= count)
            return kBlack;
        // Entries are four bytes long: blue, green, red and one that is not used.
        const BYTE* q = table + 4 * index;
        return static_cast<std::uint32_t>(q[2]) << 16 | static_cast<std::uint32_t>(q[1]) << 8 | q[0];
    }
};

// Reads pixel `x` of one uncompressed row as 0xRRGGBB. The caller must have checked that the row
// holds `x`, because nothing here knows its length.
std::uint32_t rowPixel(const BYTE* row, int x, int bits, const Palette& palette, const Masks& masks)
{
    switch (bits) {
    case 1:
        // The leftmost pixel is the highest bit: x = 5 reads bit 2 of byte 0.
        return palette.at((row[x / 8] >> (7 - x % 8)) & 1);
    case 4:
        // The even pixel of a pair is in the high half of the byte, the odd one in the low half.
        return palette.at((row[x / 2] >> (x % 2 ? 0 : 4)) & 0xF);
    case 8:
        return palette.at(row[x]);
    case 16:
        return maskedPixel(static_cast<std::uint32_t>(row[2 * x] | row[2 * x + 1] << 8), masks);
    case 24:
        return static_cast<std::uint32_t>(row[3 * x + 2]) << 16 | static_cast<std::uint32_t>(row[3 * x + 1]) << 8
            | row[3 * x];
    case 32:
        return maskedPixel(ByteReader(row + 4 * x, 4).dword(0), masks);
    default:
        return 0;
    }
}

// Where run-length pixels go: the uncompressed rows of the image's depth,
// bottom row first. The position may reach the right edge, and the row above
// the last (after the last row's end of line), never beyond; a pixel outside
// the image is damage, so every step says whether it fits.
class RunLengthRows {
public:
    // `rows` must hold stride * height bytes, all of which are cleared first. Pixels that the data
    // jumps over, by a move or by an early end of line or of bitmap, therefore come out as index
    // 0.
    RunLengthRows(BYTE* rows, bool four, int width, int height)
        : fRows(rows), fStride(dibStride(width, four ? 4 : 8)), fFour(four), fWidth(width), fHeight(height)
    {
        std::fill(fRows, fRows + fStride * static_cast<std::size_t>(fHeight), BYTE { 0 });
    }

    // Stores one index and steps right. A run does not wrap: at the right edge the next pixel
    // fails until an end of line or a move changes the position.
    bool put(BYTE index)
    {
        if (fX >= fWidth || fY >= fHeight)
            return false;
        BYTE* at = fRows + fStride * static_cast<std::size_t>(fY) + (fFour ? fX / 2 : fX);
        // A 4-bit pixel replaces only its own half of the byte, since the other half belongs to
        // its neighbour.
        if (!fFour)
            *at = index;
        else if (fX % 2 == 0)
            *at = static_cast<BYTE>((*at & 0x0F) | index << 4);
        else
            *at = static_cast<BYTE>((*at & 0xF0) | (index & 0x0F));
        ++fX;
        return true;
    }
    bool endOfLine()
    {
        // The end of the last row is accepted and leaves fY equal to fHeight; a second one there
        // fails, as does any pixel.
        if (fY >= fHeight)
            return false;
        fX = 0;
        ++fY;
        return true;
    }
    bool move(int right, int up)
    {
        // Compares with the room that is left, so a move may land exactly on the right edge or
        // just above the last row. Both steps come from unsigned bytes, so the position never goes
        // back.
        if (right > fWidth - fX || up > fHeight - fY)
            return false;
        fX += right;
        fY += up;
        return true;
    }

private:
    BYTE* fRows;
    std::size_t fStride;
    bool fFour;
    int fWidth;
    int fHeight;
    int fX { 0 };
    int fY { 0 };
};

// The index of pixel `i` of a run: a 4-bit run alternates the high and the
// low half of its byte.
BYTE runIndex(BYTE value, bool four, std::size_t i)
{
    if (!four)
        return value;
    // The byte 0x5A gives 5, 10, 5, 10 and so on.
    return static_cast<BYTE>(i % 2 ? value & 0x0F : value >> 4);
}

// BI_RLE8 or BI_RLE4 bits into the image's uncompressed rows; false for data
// that is damaged or cut short. Only the end-of-bitmap mark ends the data
// well: without it the bits were cut, and a part of an image is not shown as
// the whole.
bool expandRunLength(const BYTE* data, std::size_t size, bool four, int width, int height, BYTE* rows)
{
    ByteReader in(data, size);
    RunLengthRows out(rows, four, width, height);
    std::size_t at = 0;
    // Each code starts with two bytes. When fewer remain, the loop ends without the end mark and
    // the data is refused below.
    while (in.has(at, 2)) {
        BYTE count = data[at];
        BYTE value = data[at + 1];
        at += 2;
        // A nonzero count is a run: the bytes 03 05 in 8-bit data put index 5 three times.
        if (count > 0) {
            for (std::size_t i = 0; i < count; ++i) {
                if (!out.put(runIndex(value, four, i)))
                    return false;
            }
            continue;
        }
        // After a zero count the second byte is a command: 0 ends the line, 1 ends the bitmap, 2
        // moves, and 3 or more is the number of literal pixels that follow.
        switch (value) {
        case 0:
            if (!out.endOfLine())
                return false;
            break;
        // Bytes after the mark are ignored, and rows not reached keep index 0.
        case 1:
            return true;
        case 2:
            if (!in.has(at, 2) || !out.move(data[at], data[at + 1]))
                return false;
            at += 2;
            break;
        default: {
            // Two 4-bit pixels share a byte, so five of them take (5 + 1) / 2 = 3 bytes. With the
            // padding added after the loop, `at` advances by 4.
            std::size_t bytes = four ? (value + 1u) / 2 : value;
            if (!in.has(at, bytes))
                return false;
            for (std::size_t i = 0; i < value; ++i) {
                if (!out.put(four ? runIndex(data[at + i / 2], true, i) : data[at + i]))
                    return false;
            }
            // An absolute run ends on a 16-bit boundary.
            at += bytes + bytes % 2;
            break;
        }
        }
    }
    return false;
}

} // namespace

// Bytes in a row, rounded up to a multiple of four. Five pixels of 24 bits are 120 bits: (120 +
// 31) / 32 = 4 words, or 16 bytes.
std::size_t dibStride(int width, int bitCount)
{
    return static_cast<std::size_t>((static_cast<long long>(width) * bitCount + 31) / 32) * 4;
}

// Checks the header, picks a palette or masks, expands run-length data if there is any, then
// converts row by row into a colour surface. Anything that does not fit gives null without setting
// an error code, which is left to the callers.
std::shared_ptr<Surface> decodeDib(const BITMAPINFOHEADER& h, const BYTE* colours, std::size_t colourBytes,
                                   const BYTE* bits, std::size_t bitsSize)
{
    // The height is bounded on both sides before it is negated below, so the negation cannot
    // overflow.
    if (h.biSize < kInfoHeaderSize || h.biPlanes != 1 || h.biWidth <= 0 || h.biWidth > kLargestSide
        || h.biHeight == 0 || h.biHeight < -kLargestSide || h.biHeight > kLargestSide)
        return nullptr;
    int width = static_cast<int>(h.biWidth);
    int height = static_cast<int>(h.biHeight < 0 ? -h.biHeight : h.biHeight);
    // A negative height means that the first row in memory is the top one.
    bool topDown = h.biHeight < 0;
    if (static_cast<long long>(width) * height > kLargestImage)
        return nullptr;
    int bitCount = h.biBitCount;
    static constexpr std::array<int, 6> kDepths = { 1, 4, 8, 16, 24, 32 };
    if (std::find(kDepths.begin(), kDepths.end(), bitCount) == kDepths.end())
        return nullptr;
    bool rle = h.biCompression == BI_RLE8 || h.biCompression == BI_RLE4;
    // Each compression goes only with its own depths. Run-length data must be bottom up, because
    // its moves and line ends count rows upwards.
    if ((h.biCompression == BI_RLE8 && bitCount != 8) || (h.biCompression == BI_RLE4 && bitCount != 4)
        || (h.biCompression == BI_BITFIELDS && bitCount != 16 && bitCount != 32)
        || h.biCompression > BI_BITFIELDS || (rle && topDown))
        return nullptr;

    Palette palette;
    // The layouts used when the image brings no masks: 5-5-5 for 16 bits, and for 32 bits the low
    // three bytes, with the top byte ignored.
    Masks masks = bitCount == 16 ? Masks { 0x7C00, 0x03E0, 0x001F } : Masks { 0xFF0000, 0xFF00, 0xFF };
    if (h.biCompression == BI_BITFIELDS) {
        if (colourBytes < 12)
            return nullptr;
        ByteReader r(colours, colourBytes);
        masks = { r.dword(0), r.dword(4), r.dword(8) };
    } else if (bitCount <= 8) {
        // A biClrUsed of 0 stands for the full table, 16 entries at 4 bits. More entries than the
        // depth can index, or than the caller's bytes hold, are refused.
        std::size_t count = h.biClrUsed ? h.biClrUsed : (1u << bitCount);
        if (count > (1u << bitCount) || count * 4 > colourBytes)
            return nullptr;
        palette = { colours, count };
    }

    std::size_t stride = dibStride(width, bitCount);
    std::vector<BYTE> expanded;
    if (rle) {
        expanded.resize(stride * static_cast<std::size_t>(height));
        if (!expandRunLength(bits, bitsSize, bitCount == 4, width, height, expanded.data()))
            return nullptr;
        // From here on the expanded rows stand in for the input, so the size check and the loop
        // below serve both cases. `expanded` has to live as long as `bits` is read.
        bits = expanded.data();
        bitsSize = expanded.size();
    }
    // This one check covers every row read below.
    if (stride * static_cast<std::size_t>(height) > bitsSize)
        return nullptr;
    auto surface = std::make_shared<Surface>(width, height, false, kBlack);
    for (int row = 0; row < height; ++row) {
        const BYTE* line = bits + stride * static_cast<std::size_t>(row);
        // Bottom-up rows are turned over: with a height of 3, row 0 in memory lands at y = 2.
        int y = topDown ? row : height - 1 - row;
        for (int x = 0; x < width; ++x)
            surface->at(x, y) = rowPixel(line, x, bitCount, palette, masks);
    }
    return surface;
}

// Takes an image whose header, colours and bits lie one after another, works out where each part
// starts and hands them to decodeDib. When `mask` is given it also receives a monochrome surface
// of the image's size, but only if the image itself decoded.
std::shared_ptr<Surface> decodePackedDib(const void* data, std::size_t size, int heightDivisor,
                                         std::shared_ptr<Surface>* mask)
{
    ByteReader r(data, size);
    if (!r.has(0, kInfoHeaderSize))
        return nullptr;
    // The fields are read through the reader one by one, so `data` needs no alignment. Those not
    // copied stay 0.
    BITMAPINFOHEADER h {};
    std::uint32_t headerSize = r.dword(0);
    if (headerSize < kInfoHeaderSize || !r.has(0, headerSize))
        return nullptr;
    h.biSize = headerSize;
    h.biWidth = static_cast<LONG>(r.dword(4));
    h.biHeight = static_cast<LONG>(r.dword(8));
    h.biPlanes = r.word(12);
    h.biBitCount = r.word(14);
    h.biCompression = r.dword(16);
    h.biSizeImage = r.dword(20);
    h.biClrUsed = r.dword(32);
    // With a divisor of 2 the header's height counts the colour rows and the mask rows together:
    // 64 stands for an image 32 high. An odd or non-positive height cannot be split that way and
    // is refused.
    if (heightDivisor == 2) {
        if (h.biHeight <= 0 || h.biHeight % 2 != 0)
            return nullptr;
        h.biHeight /= 2;
    }
    // `colourBytes` is what lies between the header and the bits; `coloursAt` is where decodeDib
    // finds its colours or masks. They part ways when the masks are inside a longer header: the
    // masks are then at byte 40, and the bits follow the header directly.
    std::size_t colourBytes = 0;
    std::size_t coloursAt = headerSize;
    // Bit-field masks follow a short header and lie inside a longer one.
    if (h.biCompression == BI_BITFIELDS && headerSize == kInfoHeaderSize)
        colourBytes = 12;
    else if (h.biCompression == BI_BITFIELDS && headerSize >= kInfoHeaderSize + 12)
        coloursAt = kInfoHeaderSize;
    else if (h.biBitCount <= 8 && h.biBitCount > 0)
        colourBytes = 4 * static_cast<std::size_t>(h.biClrUsed && h.biClrUsed <= 256u ? h.biClrUsed : (1u << std::min<int>(h.biBitCount, 8)));
    // This must pass before the subtraction below, which would otherwise wrap around when the data
    // ends within the colours.
    if (!r.has(headerSize, colourBytes))
        return nullptr;
    const BYTE* colours = r.at(coloursAt);
    std::size_t bitsAt = headerSize + colourBytes;
    std::size_t bitsSize = size - bitsAt;
    // Masks inside the header are not counted in `colourBytes`, so their 12 bytes are passed
    // explicitly.
    std::shared_ptr<Surface> image
        = decodeDib(h, colours, coloursAt == headerSize ? colourBytes : 12, r.at(bitsAt), bitsSize);
    if (!image || !mask)
        return image;
    // The AND mask: monochrome rows, bottom up, after the colour rows.
    std::size_t colourSize = dibStride(image->width, h.biBitCount) * static_cast<std::size_t>(image->height);
    // A 32 x 32 image of 4 bits has 16 * 32 = 512 bytes of colour rows, and then 4 * 32 = 128
    // bytes of mask.
    std::size_t maskStride = dibStride(image->width, 1);
    // The mask starts all black and stays so when the image is compressed or its data ends before
    // the mask does; neither makes the call fail.
    auto made = std::make_shared<Surface>(image->width, image->height, true, kBlack);
    if (h.biCompression == BI_RGB && r.has(bitsAt + colourSize, maskStride * static_cast<std::size_t>(image->height))) {
        const BYTE* rows = r.at(bitsAt + colourSize);
        for (int row = 0; row < image->height; ++row) {
            const BYTE* line = rows + maskStride * static_cast<std::size_t>(row);
            for (int x = 0; x < image->width; ++x)
                made->at(x, image->height - 1 - row) = (line[x / 8] >> (7 - x % 8)) & 1 ? kWhite : kBlack;
        }
    }
    *mask = made;
    return image;
}

// Wraps a surface in a new bitmap object and returns its handle. `bitsPerPixel` is only recorded
// beside the surface and does not convert its pixels.
HBITMAP bitmapOf(std::shared_ptr<Surface> surface, int bitsPerPixel)
{
    auto bitmap = std::make_shared<Bitmap>();
    bitmap->surface = std::move(surface);
    bitmap->bitsPerPixel = bitsPerPixel;
    return static_cast<HBITMAP>(insert(bitmap));
}

} // namespace tw::gdi

using namespace tw::gdi;

namespace {

// Sets the error and returns null in one step, for the calls below to return directly.
HBITMAP refuse()
{
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
}

} // namespace

// Binary mode keeps the bytes as they are on disk. An empty file counts as read, so callers must
// check the length themselves.
bool tw::gdi::readFile(const char* path, std::string& bytes)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

namespace {

// The system's bitmaps: light grey faces with black marks, drawn here.
HBITMAP systemBitmap(int id)
{
    constexpr std::uint32_t kFace = 0xC0C0C0;
    constexpr std::uint32_t kLight = 0xFFFFFF;
    constexpr std::uint32_t kShadow = 0x808080;
    // A raised button face. The columns are drawn after the rows and so decide the corners: the
    // top right one ends up black, the top left one light.
    auto raised = [&](int w, int h) {
        auto s = std::make_shared<Surface>(w, h, false, kFace);
        for (int x = 0; x < w; ++x) {
            s->at(x, 0) = kLight;
            s->at(x, h - 1) = kBlack;
            if (h > 2)
                s->at(x, h - 2) = x > 0 && x < w - 1 ? kShadow : s->at(x, h - 2);
        }
        for (int y = 0; y < h; ++y) {
            s->at(0, y) = y < h - 1 ? kLight : kBlack;
            s->at(w - 1, y) = kBlack;
        }
        return s;
    };
    // A filled triangle of `size` rows pointing `dx`, `dy`, centred.
    auto arrow = [&](Surface& s, int dx, int dy, int size) {
        int cx = s.width / 2;
        int cy = s.height / 2;
        for (int i = 0; i < size; ++i) {
            for (int j = -i; j <= i; ++j) {
                int along = (size - 1) / 2 - i;
                int x = dx ? cx - dx * along : cx + j;
                int y = dx ? cy + j : cy - dy * along;
                if (s.inside(x, y))
                    s.at(x, y) = kBlack;
            }
        }
    };
    std::shared_ptr<Surface> s;
    switch (id) {
    case OBM_UPARROW:
    case OBM_DNARROW:
    case OBM_LFARROW:
    case OBM_RGARROW:
    case OBM_COMBO:
        s = raised(16, 16);
        arrow(*s, id == OBM_LFARROW ? -1 : id == OBM_RGARROW ? 1 : 0,
              id == OBM_UPARROW ? -1 : (id == OBM_DNARROW || id == OBM_COMBO) ? 1 : 0, 4);
        break;
    case OBM_CLOSE:
        s = raised(16, 14);
        // Two strokes, each two pixels wide, run through rows 3 to 10 and meet in row 6 at columns
        // 7 and 8.
        for (int i = 3; i < 11; ++i) {
            s->at(i + 1, i) = kBlack;
            s->at(i + 2, i) = kBlack;
            s->at(14 - i - 1, i) = kBlack;
            s->at(14 - i, i) = kBlack;
        }
        break;
    case OBM_CHECK:
        s = std::make_shared<Surface>(13, 13, false, kWhite);
        // Seven columns, each three pixels tall, whose tops run 6, 7, 8, 7, 6, 5, 4: a short
        // stroke down and a longer one up.
        for (int i = 0; i < 7; ++i) {
            int x = 3 + i;
            int y = i < 2 ? 6 + i : 8 - (i - 2);
            for (int t = 0; t < 3; ++t)
                s->at(x, y + t) = kBlack;
        }
        break;
    case OBM_CHECKBOXES:
        // Four states of a box in a row: clear, checked, pressed, grey.
        s = std::make_shared<Surface>(52, 13, false, kWhite);
        // Each box is 13 pixels wide, so box 2 starts at x = 26.
        for (int box = 0; box < 4; ++box) {
            for (int i = 0; i < 13; ++i) {
                s->at(box * 13 + i, 0) = kShadow;
                s->at(box * 13, i) = kShadow;
                s->at(box * 13 + i, 12) = kLight;
                s->at(box * 13 + 12, i) = kLight;
            }
            if (box == 1 || box == 3) {
                for (int i = 0; i < 7; ++i)
                    s->at(box * 13 + 3 + i, i < 2 ? 6 + i : 8 - (i - 2)) = box == 3 ? kShadow : kBlack;
            }
        }
        break;
    default:
        // An unknown id gives null with no error set; LoadBitmap sets it.
        return nullptr;
    }
    return bitmapOf(s, 32);
}

} // namespace

HBITMAP CreateDIBitmap(HDC dc, const BITMAPINFOHEADER* header, DWORD init, LPCVOID bits, const BITMAPINFO* info,
                       UINT usage)
{
    // findDC needs the lock held.
    Lock lock;
    if (!findDC(dc) || !header)
        return nullptr;
    // Bounded before the negation below, as in decodeDib.
    if (header->biWidth <= 0 || header->biWidth > 32768 || header->biHeight == 0 || header->biHeight > 32768
        || header->biHeight < -32768)
        return refuse();
    int width = static_cast<int>(header->biWidth);
    int height = static_cast<int>(header->biHeight < 0 ? -header->biHeight : header->biHeight);
    // Without CBM_INIT, `bits` and `info` are not looked at and the new bitmap is black.
    if (!(init & CBM_INIT)) {
        std::shared_ptr<Surface> blank = makeSurface(width, height, false, kBlack);
        return blank ? bitmapOf(std::move(blank), GetDeviceCaps(dc, BITSPIXEL)) : nullptr;
    }
    if (!bits || !info || usage != DIB_RGB_COLORS)
        return refuse();
    const BITMAPINFOHEADER& h = info->bmiHeader;
    // The call is given no lengths, so both sizes are worked out from the header. The caller's
    // memory must really hold that much.
    std::size_t colourBytes = h.biCompression == BI_BITFIELDS ? 12
        : h.biBitCount <= 8                                   ? 4 * static_cast<std::size_t>(h.biClrUsed ? h.biClrUsed : 1u << h.biBitCount)
                                                              : 0;
    // The length of run-length data does not follow from the image's size, so biSizeImage has to
    // give it. If it is 0, no end mark is found and the image is refused.
    std::size_t bitsSize = h.biCompression == BI_RLE8 || h.biCompression == BI_RLE4
        ? h.biSizeImage
        : dibStride(static_cast<int>(h.biWidth), h.biBitCount) * static_cast<std::size_t>(h.biHeight < 0 ? -h.biHeight : h.biHeight);
    const BYTE* colours = reinterpret_cast<const BYTE*>(info) + h.biSize;
    std::shared_ptr<Surface> image = decodeDib(h, colours, colourBytes, static_cast<const BYTE*>(bits), bitsSize);
    if (!image)
        return refuse();
    // The pixels are kept in full colour; the depth recorded is the device's.
    return bitmapOf(image, GetDeviceCaps(dc, BITSPIXEL));
}

// Makes a bitmap from a packed image with no file header, the form that both bitmap resources and
// the rest of a bitmap file are passed in. Null or undecodable data gives ERROR_INVALID_PARAMETER.
HBITMAP twCreateBitmapFromPackedDIB(const void* data, std::size_t size)
{
    if (!data)
        return refuse();
    std::shared_ptr<Surface> image = decodePackedDib(data, size);
    if (!image)
        return refuse();
    return bitmapOf(image, 32);
}

HBITMAP LoadBitmap(HINSTANCE module, LPCSTR name)
{
    // Without a module the name is the number of a system bitmap, so a string is refused.
    if (!module) {
        if (!IS_INTRESOURCE(name))
            return refuse();
        HBITMAP made = systemBitmap(LOWORD(name));
        if (!made)
            SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
        return made;
    }
    HRSRC found = FindResource(module, name, RT_BITMAP);
    if (!found) {
        SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
        return nullptr;
    }
    return twCreateBitmapFromPackedDIB(LockResource(LoadResource(module, found)), SizeofResource(module, found));
}

HBITMAP tw::gdi::loadBitmapFile(const char* path)
{
    std::string bytes;
    // A null path and a file that cannot be read give the same error.
    if (!path || !readFile(path, bytes)) {
        SetLastError(ERROR_FILE_NOT_FOUND);
        return nullptr;
    }
    // The file header is checked for its length and its two letters, then skipped; the rest is
    // read as a packed image, with the pixels expected right after the colours.
    constexpr std::size_t kFileHeader = 14;
    if (bytes.size() < kFileHeader || bytes[0] != 'B' || bytes[1] != 'M')
        return refuse();
    return twCreateBitmapFromPackedDIB(bytes.data() + kFileHeader, bytes.size() - kFileHeader);
}

// Copies a bitmap, scaled if asked. A width or height of 0 keeps the source's, a negative one is
// refused, and a monochrome source stays monochrome whatever the flags.
HBITMAP tw::gdi::copyBitmap(HBITMAP handle, int width, int height, UINT flags)
{
    Lock lock;
    std::shared_ptr<Bitmap> source = findBitmap(handle);
    if (!source)
        return nullptr;
    const Surface& from = *source->surface;
    int w = width > 0 ? width : from.width;
    int h = height > 0 ? height : from.height;
    if (w > 32768 || h > 32768 || width < 0 || height < 0)
        return refuse();
    // The caller gets its own handle back here, not a new one, and LR_COPYDELETEORG has no effect.
    if ((flags & LR_COPYRETURNORG) && w == from.width && h == from.height)
        return handle;
    std::shared_ptr<Surface> to = makeSurface(w, h, from.mono || (flags & LR_MONOCHROME), kBlack);
    if (!to)
        return nullptr;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // Takes the source pixel under the centre of each target pixel. From 4 pixels to 2, x
            // = 0 and 1 read columns 1 and 3; from 2 to 4, the columns are 0, 0, 1, 1. As 2x + 1
            // is less than 2w, the result stays inside the source.
            std::uint32_t p = from.at(static_cast<int>((2LL * x + 1) * from.width / (2LL * w)),
                                      static_cast<int>((2LL * y + 1) * from.height / (2LL * h)));
            // Only a colour source going to a monochrome copy needs converting.
            to->at(x, y) = to->mono && !from.mono ? monoOfColour(p) : p;
        }
    }
    HBITMAP copy = bitmapOf(to, to->mono ? 1 : source->bitsPerPixel);
    // The original goes only once the copy has a handle, so a failure leaves it in place.
    if (copy && (flags & LR_COPYDELETEORG))
        DeleteObject(handle);
    return copy;
}

// Expands run-length bits into rows the caller provides, bottom row first and still as palette
// indices. Bad arguments give ERROR_INVALID_PARAMETER, damaged data ERROR_INVALID_DATA. Null
// `bits` with a size of 0 passes the first check but then fails as data without an end mark.
BOOL twExpandRunLengthBits(const BITMAPINFOHEADER* header, const void* bits, std::size_t size, void* rows,
                           std::size_t rowsSize)
{
    if (!header || (!bits && size) || !rows) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    const BITMAPINFOHEADER& h = *header;
    bool four = h.biCompression == BI_RLE4;
    bool shape = (h.biCompression == BI_RLE8 && h.biBitCount == 8) || (four && h.biBitCount == 4);
    // The room in `rows` must be checked before expanding, because all the rows are cleared at the
    // start. A negative height is refused here, as run-length rows are bottom up.
    if (!shape || h.biWidth <= 0 || h.biWidth > kLargestSide || h.biHeight <= 0 || h.biHeight > kLargestSide
        || static_cast<long long>(h.biWidth) * h.biHeight > kLargestImage
        || rowsSize < dibStride(h.biWidth, h.biBitCount) * static_cast<std::size_t>(h.biHeight)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    // On failure `rows` has already been cleared and may hold the pixels decoded before the
    // damage.
    if (!expandRunLength(static_cast<const BYTE*>(bits), size, four, h.biWidth, h.biHeight, static_cast<BYTE*>(rows))) {
        SetLastError(ERROR_INVALID_DATA);
        return FALSE;
    }
    return TRUE;
}
