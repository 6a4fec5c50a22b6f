// Enhanced metafiles: what is recorded plays back as the same pixels as
// drawing directly, on any background (golden picture of the scene); the
// stored form survives a round trip and damaged bytes are refused; scaled
// playback and frames.
#include "canvas.hpp"

#include <platform/kernel.hpp>

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

using tw::gdi::test::Canvas;
using tw::gdi::test::Owned;
using tw::gdi::test::Selected;

// Both sides are multiples of 8, so the background's 8 x 8 tiles cover the canvas exactly, 15
// across and 12 down.
constexpr int kWidth = 120;
constexpr int kHeight = 96;

// A background with every kind of pixel under the scene, so that the mix
// modes and masks have something to work on.
void paintBackground(HDC dc)
{
    // Each tile's colour follows from its corner: the one at (8, 16) gets RGB(16, 48, 120). The
    // masks keep a channel in its byte where the product outgrows it, as for the blue at (112,
    // 88), where 200 x 5 = 1000 becomes 232.
    for (int y = 0; y < kHeight; y += 8) {
        for (int x = 0; x < kWidth; x += 8) {
            Owned<HBRUSH> brush(CreateSolidBrush(RGB((x * 2) & 255, (y * 3) & 255, ((x + y) * 5) & 255)));
            RECT r { x, y, x + 8, y + 8 };
            FillRect(dc, &r, brush);
        }
    }
}

// Lines, figures, hatches, mix modes, text, a clip, a block transfer, an
// icon and a region: every way the GDI paints.
void drawScene(HDC dc)
{
    // The pens and the brush are declared outside the inner blocks so that they outlive the
    // Selected objects that use them. Nothing here asks which kind of context it was given, so the
    // same calls serve for drawing directly and for recording.
    Owned<HPEN> wide(CreatePen(PS_SOLID, 3, RGB(200, 20, 20)));
    Owned<HPEN> dash(CreatePen(PS_DASH, 1, RGB(0, 0, 160)));
    Owned<HBRUSH> hatch(CreateHatchBrush(HS_DIAGCROSS, RGB(0, 120, 0)));
    {
        Selected pen(dc, wide);
        Selected brush(dc, hatch);
        SetBkMode(dc, TRANSPARENT);
        Rectangle(dc, 4, 4, 50, 40);
        Ellipse(dc, 56, 6, 110, 44);
    }
    {
        Selected pen(dc, dash);
        SetBkMode(dc, OPAQUE);
        SetBkColor(dc, RGB(255, 255, 0));
        MoveToEx(dc, 2, 90, nullptr);
        LineTo(dc, 118, 50);
    }
    // The mix mode belongs to the context and not to the pen, so it outlives the block below and
    // has to be set back by hand afterwards.
    SetROP2(dc, R2_XORPEN);
    {
        Owned<HPEN> white(CreatePen(PS_SOLID, 2, RGB(255, 255, 255)));
        Selected pen(dc, white);
        // The zigzag's corner at (30, 80) meets the dashed line, which is at 90 - 28 x 40 / 116,
        // about 80, there. The exclusive-or therefore also works on pixels that the scene itself
        // drew, and playback has to keep the order of the calls.
        POINT zig[] = { { 10, 60 }, { 30, 80 }, { 50, 60 }, { 70, 80 } };
        Polyline(dc, zig, 4);
    }
    SetROP2(dc, R2_COPYPEN);
    SetTextColor(dc, RGB(0, 0, 0));
    SetBkColor(dc, RGB(220, 220, 255));
    TextOut(dc, 60, 50, "Metafile", 8);
    // The clip lets only 80..100 by 66..90 of the blue rectangle through. RestoreDC with -1 takes
    // back the latest saved state, so the InvertRect after it covers the whole of `big`, 48 x 34
    // pixels, both the blue part and the untouched rim.
    SaveDC(dc);
    IntersectClipRect(dc, 80, 66, 100, 90);
    Owned<HBRUSH> blue(CreateSolidBrush(RGB(30, 60, 200)));
    RECT big { 70, 60, 118, 94 };
    FillRect(dc, &big, blue);
    RestoreDC(dc, -1);
    InvertRect(dc, &big);

    // A block of a bitmap of its own, with a mask operation.
    HDC memory = CreateCompatibleDC(dc);
    Owned<HBITMAP> bits(CreateBitmap(8, 8, 1, 32, nullptr));
    {
        // This block ends the selection while the memory context still exists; DeleteDC comes
        // after it, and the bitmap goes last, at the end of the function.
        Selected selected(memory, bits);
        for (int i = 0; i < 8; ++i)
            SetPixel(memory, i, i, RGB(255, 128, 0));
        BitBlt(dc, 100, 4, 8, 8, memory, 0, 0, SRCPAINT);
        // Stretching 8 x 8 to 16 x 16 turns each source pixel into a 2 x 2 block, so one source
        // pixel changes several destination pixels.
        StretchBlt(dc, 4, 44, 16, 16, memory, 0, 0, 8, 8, SRCINVERT);
    }
    DeleteDC(memory);
    DrawIcon(dc, 20, 62, LoadIcon(nullptr, IDI_EXCLAMATION));
    Owned<HRGN> region(CreateEllipticRgn(90, 20, 118, 48));
    Owned<HBRUSH> grey(CreateHatchBrush(HS_CROSS, RGB(90, 90, 90)));
    FrameRgn(dc, region, grey, 2, 2);
    SetPixel(dc, 1, 1, RGB(9, 8, 7));
}

// The scene's frame: 120 x 96 pixels in hundredths of a millimetre.
constexpr RECT kFrame { 0, 0, 3175, 2540 };

// Runs the same drawScene on a recording context, so a difference after playback comes from
// recording or playing and not from the scene. At 96 pixels per inch, 120 x 2540 / 96 = 3175 and
// 96 x 2540 / 96 = 2540, which makes the frame as large as the scene. The caller owns the handle
// and has to delete it. The checks are EXPECT because ASSERT needs a function that returns void.
HENHMETAFILE recordScene()
{
    HDC dc = CreateEnhMetaFile(nullptr, nullptr, &kFrame, "Scene");
    EXPECT_NE(dc, nullptr);
    EXPECT_EQ(GetObjectType(dc), static_cast<DWORD>(OBJ_ENHMETADC));
    drawScene(dc);
    HENHMETAFILE metafile = CloseEnhMetaFile(dc);
    EXPECT_NE(metafile, nullptr);
    EXPECT_EQ(GetObjectType(dc), 0u) << "the context goes when the recording ends";
    return metafile;
}

// Asks for the size with a null buffer first, then fetches exactly that many bytes; the second
// answer must equal the first.
std::vector<BYTE> bitsOf(HENHMETAFILE metafile)
{
    UINT size = GetEnhMetaFileBits(metafile, 0, nullptr);
    std::vector<BYTE> bytes(size);
    EXPECT_EQ(GetEnhMetaFileBits(metafile, size, bytes.data()), size);
    return bytes;
}

TEST(Metafiles, PlaybackGivesThePixelsOfDrawingDirectly)
{
    // The count is taken before the inner block and compared after it, when the canvases and other
    // locals are gone. A handle left over from recording, playing or copying would show as a
    // difference.
    int live = twLiveGdiObjectCount();
    {
    Canvas direct(kWidth, kHeight);
    paintBackground(direct.dc());
    drawScene(direct.dc());
    // The golden picture pins down direct drawing itself. The checks below only compare playback
    // with direct drawing, so a mistake common to both would show up here alone.
    tw::gdi::test::expectMatchesGolden(direct.bitmap(), "metafile_scene");

    HENHMETAFILE metafile = recordScene();
    Canvas played(kWidth, kHeight);
    paintBackground(played.dc());
    // As large as the frame in pixels, so this playback does not scale.
    RECT whole { 0, 0, kWidth, kHeight };
    ASSERT_TRUE(PlayEnhMetaFile(played.dc(), metafile, &whole));
    EXPECT_EQ(played.pixels(), direct.pixels());

    // On another background too: each pixel changes as the call changed it.
    Canvas white(kWidth, kHeight);
    Canvas whiteDirect(kWidth, kHeight);
    drawScene(whiteDirect.dc());
    ASSERT_TRUE(PlayEnhMetaFile(white.dc(), metafile, &whole));
    EXPECT_EQ(white.pixels(), whiteDirect.pixels());

    // Through the stored form and a copy.
    std::vector<BYTE> bytes = bitsOf(metafile);
    // The picture is rebuilt from its bytes and then copied. Comparing the copy's bytes with the
    // first ones tests more than equal pixels: nothing in the stored form may change on the way.
    HENHMETAFILE again = SetEnhMetaFileBits(static_cast<UINT>(bytes.size()), bytes.data());
    ASSERT_NE(again, nullptr);
    HENHMETAFILE copy = CopyEnhMetaFile(again, nullptr);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(bitsOf(copy), bytes);
    Canvas fromBits(kWidth, kHeight);
    paintBackground(fromBits.dc());
    ASSERT_TRUE(PlayEnhMetaFile(fromBits.dc(), copy, &whole));
    EXPECT_EQ(fromBits.pixels(), direct.pixels());

    // The three handles are separate metafiles, and each needs a delete of its own. Afterwards the
    // first one is stale: a second delete fails and its size is 0.
    for (HENHMETAFILE m : { metafile, again, copy })
        EXPECT_TRUE(DeleteEnhMetaFile(m));
    EXPECT_FALSE(DeleteEnhMetaFile(metafile));
    EXPECT_EQ(GetEnhMetaFileBits(metafile, 0, nullptr), 0u);
    }
    EXPECT_EQ(twLiveGdiObjectCount(), live);
}

TEST(Metafiles, ThePictureFollowsTheRectangleAndTheClip)
{
    // Without a frame the picture's frame is what was drawn.
    HDC dc = CreateEnhMetaFile(nullptr, nullptr, nullptr, nullptr);
    Owned<HBRUSH> black(CreateSolidBrush(RGB(0, 0, 0)));
    // The square covers pixels 10 and 11 both ways and the single pixel is at (13, 12), so what
    // was drawn spans 10..13 by 10..12, a picture of 4 x 3.
    RECT square { 10, 10, 12, 12 };
    FillRect(dc, &square, black);
    SetPixel(dc, 13, 12, RGB(0, 0, 0));
    EXPECT_EQ(GetPixel(dc, 10, 10), CLR_INVALID) << "a metafile reads nothing back";
    HENHMETAFILE metafile = CloseEnhMetaFile(dc);
    ASSERT_NE(metafile, nullptr);

    // `rect` is where the picture is played, and `picture` is the whole canvas afterwards, with
    // '#' for a dark pixel and rows joined by '|'.
    struct Case {
        const char* name;
        RECT rect;
        RECT clip; // empty: none
        const char* picture;
    };
    // Played into (1, 1, 5, 4), which is 4 x 3 again, the square lands on (1, 1) to (2, 2) and the
    // pixel on (4, 3). Into 8 x 6 everything doubles: the square becomes 4 x 4 and the pixel a 2 x
    // 2 block at (6, 4). The clip from x = 2 cuts off the square's left column and nothing else.
    const Case cases[] = {
        { "at its size, moved to the rectangle", { 1, 1, 5, 4 }, {}, "......|.##...|.##...|....#.|......" },
        { "twice the size", { 0, 0, 8, 6 }, {},
          "####....|####....|####....|####....|......##|......##" },
        { "clipped", { 1, 1, 5, 4 }, { 2, 0, 6, 6 }, "......|..#...|..#...|....#.|......" },
    };
    for (const Case& c : cases) {
        // Gives 6 x 5 for the rectangles that end at (5, 4) and 8 x 6 for the one that ends at (8,
        // 6), the sizes of the expected pictures.
        Canvas canvas(c.rect.right + 1 < 8 ? 6 : 8, c.rect.bottom + 1 < 6 ? 5 : 6);
        if (c.clip.right)
            IntersectClipRect(canvas.dc(), c.clip.left, c.clip.top, c.clip.right, c.clip.bottom);
        ASSERT_TRUE(PlayEnhMetaFile(canvas.dc(), metafile, &c.rect)) << c.name;
        EXPECT_EQ(canvas.picture(), c.picture) << c.name;
    }
    DeleteEnhMetaFile(metafile);
}

TEST(Metafiles, RefusesWhatItCannotDo)
{
    // Cleared first, so that the code read below can only come from the refused call.
    SetLastError(0);
    EXPECT_EQ(CreateEnhMetaFile(nullptr, "picture.emf", nullptr, nullptr), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NOT_SUPPORTED));
    HDC dc = CreateEnhMetaFile(nullptr, nullptr, nullptr, "d");
    // A flood fill has to read pixels to find where to stop, and a recording context has none to
    // read. The refusal leaves the context usable: it still closes into a metafile.
    EXPECT_FALSE(FloodFill(dc, 0, 0, RGB(0, 0, 0)));
    HENHMETAFILE metafile = CloseEnhMetaFile(dc);
    EXPECT_EQ(CopyEnhMetaFile(metafile, "copy.emf"), nullptr);
    BYTE small[4];
    // A buffer that is too small gets the answer 0 and not a part of the bytes.
    EXPECT_EQ(GetEnhMetaFileBits(metafile, sizeof small, small), 0u);
    Canvas canvas(4, 4);
    EXPECT_FALSE(PlayEnhMetaFile(canvas.dc(), metafile, nullptr));
    RECT r { 0, 0, 4, 4 };
    EXPECT_TRUE(PlayEnhMetaFile(canvas.dc(), metafile, &r)) << "an empty picture draws nothing";
    EXPECT_FALSE(DeleteObject(metafile)) << "a metafile is deleted as a metafile";
    DeleteEnhMetaFile(metafile);
    EXPECT_EQ(CloseEnhMetaFile(canvas.dc()), nullptr) << "only a metafile's context closes";
}

// A small metafile: two records, one span of one effect and one of three.
std::vector<BYTE> smallMetafile()
{
    HDC dc = CreateEnhMetaFile(nullptr, nullptr, nullptr, "ab");
    SetPixel(dc, 2, 1, RGB(1, 2, 3));
    Owned<HBITMAP> bits(CreateBitmap(3, 1, 1, 32, nullptr));
    HDC memory = CreateCompatibleDC(nullptr);
    {
        Selected selected(memory, bits);
        // The white pixel in the middle is there to make the copied row uneven, so that its span
        // carries three effects and not one.
        SetPixel(memory, 1, 0, RGB(255, 255, 255));
        BitBlt(dc, 1, 2, 3, 1, memory, 0, 0, SRCCOPY);
    }
    DeleteDC(memory);
    HENHMETAFILE metafile = CloseEnhMetaFile(dc);
    std::vector<BYTE> bytes = bitsOf(metafile);
    DeleteEnhMetaFile(metafile);
    return bytes;
}

// Writes the value low byte first, as the stored form has it: 5000, or 0x1388, becomes 88 13 00
// 00. There is no range check, so `at` + 3 must lie within the bytes.
void put32(std::vector<BYTE>& bytes, std::size_t at, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        bytes[at + i] = static_cast<BYTE>(value >> (8 * i));
}

TEST(Metafiles, DamagedBytesAreRefusedWithoutReadingBeyondThem)
{
    const std::vector<BYTE> good = smallMetafile();
    // Header 54 bytes with the description; record 1 at 54 (12 + 13 + 6 = 31
    // bytes), record 2 at 85 (12 + 13 + 18 = 43 bytes).
    ASSERT_EQ(good.size(), 128u);
    // The undamaged bytes have to be accepted first; otherwise the refusals below would prove
    // nothing about the damage. The size check before this guards the fixed offsets in the table,
    // which hold only for this layout.
    ASSERT_NE(SetEnhMetaFileBits(static_cast<UINT>(good.size()), good.data()), nullptr);
    // `at` is an offset into the good bytes. With `byte` set, only that one byte is replaced by
    // `value`; otherwise four bytes are.
    struct Case {
        const char* name;
        std::size_t at;
        std::uint32_t value;
        bool byte;
    };
    // Record 1 has its kind at 54, its size at 58 and its span count at 62; its span follows with
    // the row at 66, the column at 70, the pixel count at 74 and the form at 78. A size of 30 is
    // one short of the record's 31 bytes. A count of 4095 from column 2 would end at 4097. Record
    // 2 starts at 85, so its span's pixel count is at 85 + 12 + 8 = 105; at 6 bytes an effect,
    // 0xFFFFFFFF of them would overflow a 32-bit size.
    const Case cases[] = {
        { "magic", 0, 'X', true },
        { "version", 4, 2, false },
        { "total size", 8, 127, false },
        { "record count too high", 12, 3, false },
        { "record count too low", 12, 1, false },
        { "frame beyond the canvas", 24, 5000, false },
        { "frame inside out", 16, 9, false },
        { "description longer than the bytes", 48, 1000, false },
        { "record kind", 54, 2, false },
        { "record size beyond the end", 58, 200, false },
        { "record size below its head", 58, 4, false },
        { "record size cutting its span", 58, 30, false },
        { "span count", 62, 2, false },
        { "span row beyond the canvas", 66, 4096, false },
        { "span row negative", 66, 0xFFFFFFFF, false },
        { "span column negative", 70, 0x80000000, false },
        { "span without pixels", 74, 0, false },
        { "span past the canvas's edge", 74, 4095, false },
        { "span form", 78, 2, true },
        { "second span pixel count beyond its effects", 85 + 20, 4, false },
        { "second span count wrapping", 85 + 20, 0xFFFFFFFF, false },
    };
    for (const Case& c : cases) {
        std::vector<BYTE> bad = good;
        if (c.byte)
            bad[c.at] = static_cast<BYTE>(c.value);
        else
            put32(bad, c.at, c.value);
        // Exactly as many bytes as given: the sanitizers see any read beyond.
        std::vector<BYTE> exact(bad);
        EXPECT_EQ(SetEnhMetaFileBits(static_cast<UINT>(exact.size()), exact.data()), nullptr) << c.name;
    }
    // Tries each shorter length from 0 to 127. The header still says 128, and the vector holds
    // only the bytes that are left, so a read past the cut would leave its allocation.
    for (std::size_t length = 0; length < good.size(); ++length) {
        std::vector<BYTE> cut(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(length));
        EXPECT_EQ(SetEnhMetaFileBits(static_cast<UINT>(cut.size()), cut.data()), nullptr) << length;
    }
    // The total size at offset 8 is raised to 129 to agree with the length, so the extra byte that
    // belongs to no record is the only thing left to refuse.
    std::vector<BYTE> longer = good;
    longer.push_back(0);
    put32(longer, 8, static_cast<std::uint32_t>(longer.size()));
    EXPECT_EQ(SetEnhMetaFileBits(static_cast<UINT>(longer.size()), longer.data()), nullptr) << "trailing bytes";
    SetLastError(0);
    EXPECT_EQ(SetEnhMetaFileBits(0, nullptr), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_DATA));
}

} // namespace
