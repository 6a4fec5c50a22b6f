// Raster operations: the mix modes of pens and brushes, the ternary codes of
// block transfers, and drawing with an exclusive-or mix twice, which must give
// back every pixel.
#include "canvas.hpp"

#include <platform/kernel.hpp>

#include <gtest/gtest.h>

#include <functional>

using namespace tw::gdi::test;

namespace {

// The red bytes 0xF0 and 0xCC already hold all four pairs of a pen bit and a destination bit, so
// the sixteen mix modes give sixteen different results. The three channels differ as well, so
// swapped channels would show.
constexpr COLORREF kPen = RGB(0xF0, 0x0F, 0x33);
constexpr COLORREF kDest = RGB(0xCC, 0xAA, 0x55);

// A COLORREF has red in its low byte, while the canvas answers with red in the high one. RGB(0xCC,
// 0xAA, 0x55) is 0x55AACC and becomes 0xCCAA55.
std::uint32_t pixel(COLORREF c)
{
    return (c & 0xFF) << 16 | (c & 0xFF00) | ((c >> 16) & 0xFF);
}

} // namespace

TEST(RasterOperations, MixModesCombineThePenWithTheDestination)
{
    const std::uint32_t p = pixel(kPen);
    const std::uint32_t d = pixel(kDest);
    // Complementing a 32-bit value also sets the eight bits above the colour; the mask removes
    // them again.
    const std::uint32_t m = 0xFFFFFF;
    struct Case {
        int mode;
        std::uint32_t result;
    };
    const Case cases[] = {
        { R2_BLACK, 0 },
        { R2_NOTMERGEPEN, ~(p | d) & m },
        { R2_MASKNOTPEN, ~p & d & m },
        { R2_NOTCOPYPEN, ~p & m },
        { R2_MASKPENNOT, p & ~d & m },
        { R2_NOT, ~d & m },
        { R2_XORPEN, p ^ d },
        { R2_NOTMASKPEN, ~(p & d) & m },
        { R2_MASKPEN, p & d },
        { R2_NOTXORPEN, ~(p ^ d) & m },
        { R2_NOP, d },
        { R2_MERGENOTPEN, (~p | d) & m },
        { R2_COPYPEN, p },
        { R2_MERGEPENNOT, (p | ~d) & m },
        { R2_MERGEPEN, p | d },
        { R2_WHITE, m },
    };
    // A fresh canvas for each mode gives an untouched destination and a context still in its first
    // mode, which SetROP2 answers with as the previous one.
    for (const Case& c : cases) {
        Canvas canvas(3, 3);
        canvas.clear(kDest);
        Owned<HPEN> pen(CreatePen(PS_SOLID, 1, kPen));
        Selected selected(canvas.dc(), pen);
        EXPECT_EQ(SetROP2(canvas.dc(), c.mode), R2_COPYPEN);
        MoveToEx(canvas.dc(), 0, 1, nullptr);
        // A line leaves out its end point, so going to x = 3 colours pixels 0 to 2 of row 1. Row 0
        // must keep the destination's colour.
        LineTo(canvas.dc(), 3, 1);
        EXPECT_EQ(canvas.at(1, 1), c.result) << "mode " << c.mode;
        EXPECT_EQ(canvas.at(1, 0), d) << "mode " << c.mode;
    }
    Canvas canvas(1, 1);
    // The modes run from 1 to 16. A value on either side is answered with 0 and leaves the current
    // mode as it was.
    EXPECT_EQ(SetROP2(canvas.dc(), 0), 0);
    EXPECT_EQ(SetROP2(canvas.dc(), 17), 0);
    EXPECT_EQ(GetROP2(canvas.dc()), R2_COPYPEN);
}

TEST(RasterOperations, TernaryCodesCombinePatternSourceAndDestination)
{
    // Taken bit by bit, 0xF0, 0xCC and 0xAA hold all eight combinations of pattern, source and
    // destination. The result's byte is thus the code's own truth table: for 0x00FA0089, 0xF0 |
    // 0xAA = 0xFA, which is the code's third byte.
    const std::uint32_t p = 0xF0F0F0;
    const std::uint32_t s = 0xCCCCCC;
    const std::uint32_t d = 0xAAAAAA;
    const std::uint32_t m = 0xFFFFFF;
    struct Case {
        const char* name;
        DWORD rop;
        std::uint32_t result;
    };
    const Case cases[] = {
        { "SRCCOPY", SRCCOPY, s },
        { "SRCPAINT", SRCPAINT, s | d },
        { "SRCAND", SRCAND, s & d },
        { "SRCINVERT", SRCINVERT, s ^ d },
        { "SRCERASE", SRCERASE, s & ~d & m },
        { "NOTSRCCOPY", NOTSRCCOPY, ~s & m },
        { "NOTSRCERASE", NOTSRCERASE, ~(s | d) & m },
        { "MERGECOPY", MERGECOPY, p & s },
        { "MERGEPAINT", MERGEPAINT, (~s | d) & m },
        { "PATCOPY", PATCOPY, p },
        { "PATPAINT", PATPAINT, (p | ~s | d) & m },
        { "PATINVERT", PATINVERT, p ^ d },
        { "DSTINVERT", DSTINVERT, ~d & m },
        { "BLACKNESS", BLACKNESS, 0 },
        { "WHITENESS", WHITENESS, m },
        { "destination or pattern", 0x00FA0089, p | d },
        { "pattern and destination", 0x00A000C9, p & d },
    };
    for (const Case& c : cases) {
        Canvas target(2, 2);
        Canvas source(2, 2);
        target.clear(RGB(0xAA, 0xAA, 0xAA));
        source.clear(RGB(0xCC, 0xCC, 0xCC));
        Owned<HBRUSH> brush(CreateSolidBrush(RGB(0xF0, 0xF0, 0xF0)));
        Selected selected(target.dc(), brush);
        // The block is one pixel wide on a canvas of two, so column 0 shows the result while
        // column 1 has to keep the destination.
        EXPECT_TRUE(BitBlt(target.dc(), 0, 0, 1, 2, source.dc(), 0, 0, c.rop)) << c.name;
        EXPECT_EQ(target.at(0, 1), c.result) << c.name;
        EXPECT_EQ(target.at(1, 1), d) << c.name;
    }
}

TEST(RasterOperations, PatBltRefusesCodesThatReadASource)
{
    Canvas canvas(4, 4);
    SetLastError(0);
    // PatBlt has no source to offer, so a code whose result depends on one is an invalid
    // parameter.
    EXPECT_FALSE(PatBlt(canvas.dc(), 0, 0, 4, 4, SRCCOPY));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
    EXPECT_TRUE(PatBlt(canvas.dc(), 0, 0, 4, 4, BLACKNESS));
    EXPECT_EQ(canvas.at(3, 3), 0u);
    // A negative extent covers the pixels before the point and the point.
    EXPECT_TRUE(PatBlt(canvas.dc(), 3, 3, -2, -2, WHITENESS));
    // From 3 with an extent of -2 the block covers 2 and 3 both ways, so the lower right quarter
    // turns white in a canvas that was black.
    EXPECT_EQ(canvas.picture(), "####|####|##..|##..");
}

TEST(RasterOperations, TheDisablePatternLightensEveryOtherPixel)
{
    // A checkerboard of 8 x 8 monochrome pixels, rows padded to 16 bits.
    const BYTE rows[16] = { 0xAA, 0, 0x55, 0, 0xAA, 0, 0x55, 0, 0xAA, 0, 0x55, 0, 0xAA, 0, 0x55, 0 };
    // A row is one byte of pixels and one of padding. The highest bit is the leftmost pixel, so
    // 0xAA starts with a 1 and 0x55 with a 0.
    Owned<HBITMAP> checker(CreateBitmap(8, 8, 1, 1, rows));
    Owned<HBRUSH> brush(CreatePatternBrush(checker));
    Canvas canvas(4, 2);
    canvas.clear(RGB(0x20, 0x40, 0x60));
    SetTextColor(canvas.dc(), RGB(0, 0, 0));
    SetBkColor(canvas.dc(), RGB(0xC0, 0xC0, 0xC0));
    Selected selected(canvas.dc(), brush);
    // This code ORs pattern and destination. Under a 1 bit 0x20 | 0xC0 = 0xE0, 0x40 | 0xC0 = 0xC0
    // and 0x60 | 0xC0 = 0xE0, which is the 0xE0C0E0 expected below.
    EXPECT_TRUE(PatBlt(canvas.dc(), 0, 0, 4, 2, 0x00FA0089));
    // 1 bits take the background colour: OR-ed with it they lighten; 0 bits
    // take the black text colour and leave the destination.
    EXPECT_EQ(canvas.at(0, 0), 0xE0C0E0u);
    EXPECT_EQ(canvas.at(1, 0), 0x204060u);
    EXPECT_EQ(canvas.at(0, 1), 0x204060u);
    EXPECT_EQ(canvas.at(1, 1), 0xE0C0E0u);

    // The brush origin moves the pattern.
    SetBrushOrgEx(canvas.dc(), 1, 0, nullptr);
    // Painted afresh, because pixels lightened by the first pass would stay light whatever the
    // second one did.
    canvas.clear(RGB(0x20, 0x40, 0x60));
    PatBlt(canvas.dc(), 0, 0, 4, 2, 0x00FA0089);
    EXPECT_EQ(canvas.at(0, 0), 0x204060u);
    EXPECT_EQ(canvas.at(1, 0), 0xE0C0E0u);
}

TEST(RasterOperations, ExclusiveOrDrawnTwiceRestoresEveryPixel)
{
    // The lambdas in the table capture these arrays by reference, so the arrays must live as long
    // as the table.
    const POINT triangle[] = { { 3, 3 }, { 40, 8 }, { 12, 30 } };
    const POINT zigzag[] = { { 2, 30 }, { 10, 20 }, { 18, 30 }, { 26, 20 }, { 34, 30 } };
    struct Case {
        const char* what;
        std::function<void(HDC)> draw;
    };
    const Case cases[] = {
        { "line", [](HDC dc) { MoveToEx(dc, 1, 1, nullptr); LineTo(dc, 40, 25); } },
        { "rectangle", [](HDC dc) { Rectangle(dc, 4, 4, 30, 20); } },
        { "round rectangle", [](HDC dc) { RoundRect(dc, 4, 4, 40, 30, 12, 8); } },
        { "ellipse", [](HDC dc) { Ellipse(dc, 2, 3, 41, 28); } },
        { "arc", [](HDC dc) { Arc(dc, 2, 2, 40, 30, 40, 2, 2, 30); } },
        { "chord", [](HDC dc) { Chord(dc, 2, 2, 40, 30, 40, 2, 2, 30); } },
        { "pie", [](HDC dc) { Pie(dc, 2, 2, 40, 30, 40, 16, 21, 2); } },
        { "polygon", [&](HDC dc) { Polygon(dc, triangle, 3); } },
        { "polyline", [&](HDC dc) { Polyline(dc, zigzag, 5); } },
    };
    // Both modes undo themselves. With the pen's green 0x80 over 0x07, exclusive-or gives 0x87 and
    // then 0x07 again; its complement gives 0x78 and then 0x07 again. This works only if the
    // second drawing touches exactly the pixels of the first, for thin and wide pens alike.
    for (int width : { 1, 3 }) {
        for (int rop : { R2_XORPEN, R2_NOTXORPEN }) {
            for (const Case& c : cases) {
                Canvas canvas(44, 34);
                // A background of many colours, so a lost or doubled pixel shows.
                for (int y = 0; y < 34; ++y) {
                    // Red reaches 43 x 5 = 215 and green 33 x 7 = 231, so both fit a byte; the
                    // product for blue can reach 1419 and is masked.
                    for (int x = 0; x < 44; ++x)
                        SetPixel(canvas.dc(), x, y, RGB(x * 5, y * 7, (x * y) & 0xFF));
                }
                std::vector<std::uint32_t> before = canvas.pixels();
                Owned<HPEN> pen(CreatePen(PS_SOLID, width, RGB(0x12, 0x80, 0xF0)));
                Owned<HBRUSH> brush(CreateHatchBrush(HS_DIAGCROSS, RGB(0x70, 0x07, 0x11)));
                // Pen and brush are both selected, so outlines and hatched interiors go through
                // the mix mode together.
                Selected p(canvas.dc(), pen);
                Selected b(canvas.dc(), brush);
                SetROP2(canvas.dc(), rop);
                c.draw(canvas.dc());
                // A figure that drew nothing would pass the comparison below for free, so a
                // visible change is required first.
                EXPECT_NE(canvas.pixels(), before) << c.what << " drew nothing";
                c.draw(canvas.dc());
                EXPECT_EQ(canvas.pixels(), before) << c.what << ", width " << width << ", mode " << rop;
            }
        }
    }
}

TEST(RasterOperations, FocusRectanglesComeAndGo)
{
    Canvas canvas(6, 5);
    RECT r { 0, 0, 6, 5 };
    EXPECT_TRUE(DrawFocusRect(canvas.dc(), &r));
    // The border's pixels are set where x + y is even. On the right edge, x = 5, these are rows 1
    // and 3; on the left edge they are the even rows. The second call gives back the white canvas.
    EXPECT_EQ(canvas.picture(), "#.#.#.|.....#|#.....|.....#|#.#.#.");
    DrawFocusRect(canvas.dc(), &r);
    EXPECT_EQ(canvas.picture(), "......|......|......|......|......");
}

TEST(RasterOperations, BlocksCopyWithStretchingMirroringAndColourConversion)
{
    // Four different corners, so that each pixel of a result tells which source pixel it came
    // from.
    Canvas source(2, 2);
    SetPixel(source.dc(), 0, 0, RGB(255, 0, 0));
    SetPixel(source.dc(), 1, 0, RGB(0, 255, 0));
    SetPixel(source.dc(), 0, 1, RGB(0, 0, 255));
    SetPixel(source.dc(), 1, 1, RGB(0, 0, 0));

    Canvas doubled(4, 4);
    // Each source pixel fills a 2 x 2 block: (1, 1) still belongs to source (0, 0), while (2, 1)
    // comes from (1, 0) and (1, 2) from (0, 1).
    EXPECT_TRUE(StretchBlt(doubled.dc(), 0, 0, 4, 4, source.dc(), 0, 0, 2, 2, SRCCOPY));
    EXPECT_EQ(doubled.at(1, 1), 0xFF0000u);
    EXPECT_EQ(doubled.at(2, 1), 0x00FF00u);
    EXPECT_EQ(doubled.at(1, 2), 0x0000FFu);
    EXPECT_EQ(doubled.at(3, 3), 0x000000u);

    Canvas mirrored(2, 2);
    // A negative width starts at x = 1 and runs to the left. Source column 0 lands on column 1 and
    // column 1 on column 0, which mirrors the block.
    EXPECT_TRUE(StretchBlt(mirrored.dc(), 1, 0, -2, 2, source.dc(), 0, 0, 2, 2, SRCCOPY));
    EXPECT_EQ(mirrored.at(0, 0), 0x00FF00u);
    EXPECT_EQ(mirrored.at(1, 0), 0xFF0000u);

    // Colour to monochrome: the source's background colour becomes white.
    HDC monoDC = CreateCompatibleDC(nullptr);
    Owned<HBITMAP> mono(CreateBitmap(2, 2, 1, 1, nullptr));
    // The old bitmap is kept so that it can be selected again before the context goes; `mono` is
    // freed only at the end of the test and must not be selected anywhere by then.
    HGDIOBJ previous = SelectObject(monoDC, mono);
    // Green is the colour of source pixel (1, 0), so that pixel alone becomes white and the others
    // black. The copy back to colour below relies on this 0 at (0, 0) and 1 at (1, 0).
    SetBkColor(source.dc(), RGB(0, 255, 0));
    EXPECT_TRUE(BitBlt(monoDC, 0, 0, 2, 2, source.dc(), 0, 0, SRCCOPY));
    EXPECT_EQ(GetPixel(monoDC, 1, 0), RGB(255, 255, 255));
    EXPECT_EQ(GetPixel(monoDC, 0, 0), RGB(0, 0, 0));
    // Monochrome to colour: 0 takes the text colour, 1 the background colour.
    Canvas coloured(2, 2);
    SetTextColor(coloured.dc(), RGB(1, 2, 3));
    SetBkColor(coloured.dc(), RGB(4, 5, 6));
    EXPECT_TRUE(BitBlt(coloured.dc(), 0, 0, 2, 2, monoDC, 0, 0, SRCCOPY));
    EXPECT_EQ(coloured.at(0, 0), 0x010203u);
    EXPECT_EQ(coloured.at(1, 0), 0x040506u);
    SelectObject(monoDC, previous);
    DeleteDC(monoDC);

    // A block moved within one bitmap reads what was there before.
    Canvas strip(4, 1);
    SetPixel(strip.dc(), 0, 0, RGB(0, 0, 0));
    // The old pixels 0 to 2, black, white, white, move to 1 to 3 and give "##..". Copying from
    // left to right in place would read the black it had just written and smear it over the whole
    // strip.
    BitBlt(strip.dc(), 1, 0, 3, 1, strip.dc(), 0, 0, SRCCOPY);
    EXPECT_EQ(strip.picture(), "##..");
}
