// The bitmap file reader over the corpus: every well-formed file, of each
// depth and compression, gives the pixels it was written with, and every
// malformed one is refused; the run-length decoder's escapes place their
// pixels where they belong and never write past the image.
#include "resources/bmpdecode.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// A file that cannot be opened gives an empty vector, so callers must check for that before they
// trust a result.
std::vector<unsigned char> corpusFile(const std::string& name)
{
    std::ifstream in(std::string(TW_BMP_CORPUS_DIR) + "/" + name, std::ios::binary);
    return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The palette the corpus writer uses (makecorpus.py).
COLORREF corpusColour(int i)
{
    // Each channel wraps at 256: index 1 gives (37, 101, 242), and the indices in use give
    // distinct colours.
    return RGB((i * 37) & 255, (i * 91 + 10) & 255, (255 - i * 13) & 255);
}

BITMAPINFOHEADER rleHeader(long width, long height, DWORD compression)
{
    BITMAPINFOHEADER header {};
    header.biSize = 40;
    header.biWidth = width;
    header.biHeight = height;
    header.biPlanes = 1;
    // Everything but BI_RLE4 gets 8 bits, including the unsupported compression passed in the last
    // check below.
    header.biBitCount = compression == BI_RLE4 ? 4 : 8;
    header.biCompression = compression;
    return header;
}

} // namespace

// Each corpus image is 5 by 3 pixels, and pixel (x, y) has colour index (x + 3y) modulo the colour
// count. At (4, 2) that is 10, so index 10 with 16 colours and index 0 with 2.
TEST(BmpReader, WellFormedFilesGiveTheirPixels)
{
    struct Case {
        const char* file;
        int colours;
    };
    const Case cases[] = {
        { "good-1bit.bmp", 2 }, { "good-4bit.bmp", 16 }, { "good-8bit.bmp", 16 },
        // The colour table follows the information header the file has.
        { "good-8bit-core.bmp", 16 }, { "good-8bit-v4.bmp", 16 }, { "good-8bit-v5.bmp", 16 },
        { "good-4bit-v5.bmp", 16 }, { "good-24bit.bmp", 16 }, { "good-rle8.bmp", 16 }, { "good-rle4.bmp", 16 }, { "good-rle8-delta.bmp", 16 },
    };
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    for (const Case& c : cases) {
        const std::vector<unsigned char> file = corpusFile(c.file);
        ASSERT_FALSE(file.empty()) << c.file;
        KelBmpImage image;
        ASSERT_TRUE(kelReadBmp(file.data(), file.size(), image)) << c.file;
        // Run-length files must come out already decompressed, so one way of building the bitmap
        // serves each case.
        EXPECT_EQ(image.header().biCompression, BI_RGB) << c.file;
        HBITMAP bitmap = CreateDIBitmap(screen, &image.header(), CBM_INIT, image.bits.data(),
                                        reinterpret_cast<const BITMAPINFO*>(image.info.data()), DIB_RGB_COLORS);
        ASSERT_NE(bitmap, nullptr) << c.file;
        // GetPixel reads through a device context, so the bitmap has to be selected into one
        // first.
        HGDIOBJ previous = SelectObject(memory, bitmap);
        for (int y = 0; y < 3; ++y) {
            for (int x = 0; x < 5; ++x)
                EXPECT_EQ(GetPixel(memory, x, y), corpusColour((x + 3 * y) % c.colours)) << c.file << " at " << x << "," << y;
        }
        // The bitmap must be out of the context before it is deleted, since a selected bitmap
        // cannot be deleted.
        SelectObject(memory, previous);
        DeleteObject(bitmap);
    }
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
}

TEST(BmpReader, MalformedFilesAreRefused)
{
    int seen = 0;
    for (const auto& entry : std::filesystem::directory_iterator(TW_BMP_CORPUS_DIR)) {
        const std::string name = entry.path().filename().string();
        // Only names that start with "bad-" count; the good files in the same folder are passed
        // over.
        if (name.rfind("bad-", 0) != 0)
            continue;
        ++seen;
        const std::vector<unsigned char> file = corpusFile(name);
        KelBmpImage image;
        // Three sevens serve as a marker: if they are still there afterwards, the refused read did
        // not touch the result.
        image.bits.assign(3, 7);
        EXPECT_FALSE(kelReadBmp(file.data(), file.size(), image)) << name;
        EXPECT_EQ(image.bits, std::vector<unsigned char>(3, 7)) << name << ": a refusal leaves the result alone";
    }
    // Without this check an empty folder would let the loop pass without testing anything.
    EXPECT_GT(seen, 0) << "the corpus is there";
    // Every prefix of a good file is refused too: none holds all its pixels.
    const std::vector<unsigned char> good = corpusFile("good-rle4.bmp");
    // Starts at the empty file and stops one byte short of the full size, because the complete
    // file is a good one.
    for (std::size_t size = 0; size < good.size(); ++size) {
        KelBmpImage image;
        EXPECT_FALSE(kelReadBmp(good.data(), size, image)) << size;
    }
}

TEST(BmpReader, RunLengthEscapes)
{
    struct Case {
        const char* name;
        DWORD compression;
        long width;
        std::vector<unsigned char> input;
        std::vector<unsigned char> expected;  // the first bytes of the image
    };
    // In the second case the first run fills the high nibble with 3, so the next run puts 4 in the
    // low nibble (0x34) and 5 in the next byte (0x50). In the fourth, three pixels take two bytes,
    // already an even number, so the byte 1 after them starts a run. In the delta case, x is 1
    // after the first run; moving 2 right and 1 up gives 3 in the second row, and with rows of 8
    // bytes that is byte 11.
    const Case cases[] = {
        { "4-bit run alternates the nibbles", BI_RLE4, 5, { 5, 0x12, 0, 1 }, { 0x12, 0x12, 0x10, 0 } },
        { "4-bit run after an odd start goes on in the low nibble", BI_RLE4, 8, { 1, 0x30, 2, 0x45, 0, 1 },
          { 0x34, 0x50 } },
        { "8-bit absolute run of 3 skips its pad byte", BI_RLE8, 5, { 0, 3, 1, 2, 3, 0xEE, 2, 9, 0, 1 },
          { 1, 2, 3, 9, 9, 0 } },
        { "4-bit absolute run of 3 pixels takes 2 bytes, then pads", BI_RLE4, 8, { 0, 3, 0x12, 0x3F, 1, 0x50, 0, 1 },
          { 0x12, 0x35, 0 } },
        { "end of line moves to the next 32-bit row", BI_RLE8, 5, { 1, 4, 0, 0, 1, 6, 0, 1 },
          { 4, 0, 0, 0, 0, 0, 0, 0, 6, 0 } },
        { "a delta moves right and up", BI_RLE8, 5, { 1, 4, 0, 2, 2, 1, 1, 6, 0, 1 },
          { 4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 6, 0 } },
    };
    for (const Case& c : cases) {
        const BITMAPINFOHEADER header = rleHeader(c.width, 2, c.compression);
        // Two rows and five spare bytes: a width of 5 at 8 bits pads to 8 bytes a row, so 21 in
        // all, enough for the longest expected list of 13.
        std::vector<unsigned char> image(kelBmpRowBytes(c.width, header.biBitCount) * 2 + 5, 0);
        ASSERT_TRUE(kelBmpDecompress(c.input.data(), c.input.size(), image.data(), image.size(), header)) << c.name;
        EXPECT_EQ(std::vector<unsigned char>(image.begin(), image.begin() + c.expected.size()), c.expected) << c.name;
    }

    // A run past its row's right edge is refused, and nothing is written past
    // the image; a buffer short of the image is refused too.
    const BITMAPINFOHEADER header = rleHeader(5, 1, BI_RLE8);
    // The first 8 bytes are the one padded row that the decoder is told about; the other 8 are a
    // guard that must keep its 0xAA.
    std::vector<unsigned char> guarded(16, 0xAA);
    // A run of 6 pixels in a row of 5. The padded row would have room for the sixth byte, so the
    // refusal must come from the width and not from the buffer size.
    const unsigned char overflow[] = { 6, 1, 0, 1 };
    EXPECT_FALSE(kelBmpDecompress(overflow, sizeof overflow, guarded.data(), 8, header));
    EXPECT_EQ(std::vector<unsigned char>(guarded.begin() + 8, guarded.end()), std::vector<unsigned char>(8, 0xAA));
    const unsigned char fits[] = { 5, 1, 0, 1 };
    EXPECT_TRUE(kelBmpDecompress(fits, sizeof fits, guarded.data(), 8, header));
    // The 5 pixels would fit in 7 bytes, but the buffer must hold the whole padded row of 8.
    EXPECT_FALSE(kelBmpDecompress(fits, sizeof fits, guarded.data(), 7, header));
    const unsigned char unknown[] = { 0, 1 };
    // The input is valid and 10 bytes are enough for the row, which leaves the compression as the
    // reason for the refusal.
    EXPECT_FALSE(kelBmpDecompress(unknown, sizeof unknown, guarded.data(), 10, rleHeader(5, 1, BI_BITFIELDS)));
}
