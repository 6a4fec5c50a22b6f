// Golden pictures: scenes drawn with every primitive, compared pixel by pixel
// with data/*.png (TW_REGENERATE_GOLDEN=1 rewrites them); snapshots written
// and read back.
#include "canvas.hpp"

#include <platform/kernel.hpp>

#include <gtest/gtest.h>

#include "tempfolder.hpp"

#include <filesystem>

using namespace tw::gdi::test;

namespace {

// Draws the upper part of the picture. Later figures paint over earlier ones and take whatever pen
// and brush were selected last, so moving a line can change the golden picture. The objects made
// here end with the function.
void drawShapes(HDC dc)
{
    Owned<HPEN> blue(CreatePen(PS_SOLID, 1, RGB(0, 0, 160)));
    Owned<HPEN> wide(CreatePen(PS_SOLID, 3, RGB(160, 0, 0)));
    Owned<HPEN> inside(CreatePen(PS_INSIDEFRAME, 4, RGB(0, 120, 0)));
    Owned<HPEN> dotted(CreatePen(PS_DOT, 1, RGB(0, 0, 0)));
    Owned<HPEN> dashed(CreatePen(PS_DASH, 1, RGB(90, 0, 90)));
    Owned<HBRUSH> yellow(CreateSolidBrush(RGB(240, 220, 60)));
    Owned<HBRUSH> teal(CreateSolidBrush(RGB(40, 160, 160)));

    // Lines: solid, wide, dotted on an opaque background, dashed.
    SelectObject(dc, blue);
    MoveToEx(dc, 4, 4, nullptr);
    LineTo(dc, 60, 20);
    SelectObject(dc, wide);
    MoveToEx(dc, 4, 12, nullptr);
    LineTo(dc, 60, 12);
    SelectObject(dc, dotted);
    SetBkColor(dc, RGB(255, 200, 200));
    MoveToEx(dc, 4, 24, nullptr);
    LineTo(dc, 60, 24);
    // The pink is meant for the gaps of the dotted line only; white goes back before the drawing
    // that follows.
    SetBkColor(dc, RGB(255, 255, 255));
    SelectObject(dc, dashed);
    SetBkMode(dc, TRANSPARENT);
    MoveToEx(dc, 4, 28, nullptr);
    LineTo(dc, 60, 40);
    SetBkMode(dc, OPAQUE);

    // Figures with pens and brushes.
    SelectObject(dc, blue);
    SelectObject(dc, yellow);
    Rectangle(dc, 66, 4, 96, 24);
    SelectObject(dc, inside);
    RoundRect(dc, 100, 4, 136, 28, 12, 12);
    SelectObject(dc, blue);
    SelectObject(dc, teal);
    Ellipse(dc, 140, 4, 176, 30);
    // The outline runs counter-clockwise between the directions of the last two points, seen from
    // the centre (22, 60): from the upper right over the top to the left. The chord and the arc
    // below read their last points the same way.
    Pie(dc, 4, 44, 40, 76, 40, 44, 4, 60);
    Chord(dc, 44, 44, 80, 76, 80, 76, 44, 44);
    SelectObject(dc, wide);
    Arc(dc, 84, 44, 120, 76, 120, 60, 84, 60);
    // Without a pen the rectangle is one pixel smaller each way: 15 by 15 from a box of 16 by 16.
    SelectObject(dc, GetStockObject(NULL_PEN));
    SelectObject(dc, yellow);
    Rectangle(dc, 124, 44, 140, 60);

    // A star filled by winding, outlined.
    const POINT star[] = { { 158, 36 }, { 170, 74 }, { 140, 50 }, { 176, 50 }, { 146, 74 } };
    SelectObject(dc, blue);
    SelectObject(dc, teal);
    // The star's outline crosses itself and winds twice round the middle. Winding fills that
    // middle, where the alternate mode would leave it empty.
    SetPolyFillMode(dc, WINDING);
    Polygon(dc, star, 5);
    const POINT zigzag[] = { { 124, 64 }, { 128, 76 }, { 132, 64 }, { 136, 76 } };
    Polyline(dc, zigzag, 4);

    // Stock objects take the places of the local pen and brush, which are deleted when the
    // function returns and must not stay selected.
    SelectObject(dc, GetStockObject(BLACK_PEN));
    SelectObject(dc, GetStockObject(WHITE_BRUSH));
}

void drawBrushesAndBlocks(HDC dc)
{
    // Every hatch, with an opaque background.
    SetBkColor(dc, RGB(230, 230, 255));
    // The hatch constants are consecutive numbers from 0 to 5, and the number also places the box:
    // hatch 5 fills x 104 to 121.
    for (int hatch = HS_HORIZONTAL; hatch <= HS_DIAGCROSS; ++hatch) {
        Owned<HBRUSH> brush(CreateHatchBrush(hatch, RGB(0, 0, 120)));
        RECT r { 4 + hatch * 20, 80, 22 + hatch * 20, 96 };
        FillRect(dc, &r, brush);
    }
    SetBkColor(dc, RGB(255, 255, 255));

    // A colour pattern with its origin moved, through a region.
    Owned<HBITMAP> tile(CreateBitmap(4, 4, 1, 32, nullptr));
    HDC tileDC = CreateCompatibleDC(dc);
    HGDIOBJ previous = SelectObject(tileDC, tile);
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x)
            SetPixel(tileDC, x, y, (x + y) % 2 ? RGB(200, 0, 0) : RGB(250, 180, 0));
    }
    Owned<HBRUSH> pattern(CreatePatternBrush(tile));
    Owned<HRGN> ellipse(CreateEllipticRgn(124, 80, 176, 112));
    // The origin must be set before the fill. The moved pattern takes tile pixel (x - 1, y - 2),
    // and as the shift adds up to 3, an odd number, the two colours of the chequerboard change
    // places.
    SetBrushOrgEx(dc, 1, 2, nullptr);
    FillRgn(dc, ellipse, pattern);
    SetBrushOrgEx(dc, 0, 0, nullptr);
    // The frame comes after the fill, which would otherwise cover it.
    FrameRgn(dc, ellipse, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)), 1, 1);

    // Blocks: a copy, a stretched copy, an inversion and a pattern XOR.
    BitBlt(dc, 4, 100, 4, 4, tileDC, 0, 0, SRCCOPY);
    // The 4 by 4 tile becomes 16 by 12, so a tile pixel turns into a block 4 wide and 3 high.
    StretchBlt(dc, 12, 100, 16, 12, tileDC, 0, 0, 4, 4, SRCCOPY);
    // The tile stays selected until both copies are done, then comes out, since a bitmap still in
    // a context cannot be deleted.
    SelectObject(tileDC, previous);
    DeleteDC(tileDC);
    RECT inverted { 32, 100, 48, 112 };
    FillRect(dc, &inverted, static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH)));
    InvertRect(dc, &inverted);
    Owned<HBRUSH> green(CreateSolidBrush(RGB(0, 200, 0)));
    HGDIOBJ oldBrush = SelectObject(dc, green);
    // The brush is combined with what is there by exclusive or: on white, RGB(0, 200, 0) gives
    // RGB(255, 55, 255).
    PatBlt(dc, 52, 100, 20, 12, PATINVERT);
    SelectObject(dc, oldBrush);
    RECT focus { 76, 100, 96, 112 };
    DrawFocusRect(dc, &focus);
    for (int i = 0; i < 10; ++i)
        SetPixel(dc, 100 + i * 2, 104 + (i % 3), RGB(255, 0, 255));
}

void drawClipped(HDC dc)
{
    // Drawing through a clip of two ellipses less a bar.
    Owned<HRGN> a(CreateEllipticRgn(4, 116, 60, 156));
    Owned<HRGN> b(CreateEllipticRgn(40, 116, 96, 156));
    Owned<HRGN> bar(CreateRectRgn(0, 132, 180, 138));
    // CombineRgn needs an existing region to write to, so an empty one is made first.
    Owned<HRGN> clip(CreateRectRgn(0, 0, 0, 0));
    // Exclusive or keeps what lies in just one ellipse, so the part they share, between x 40 and
    // 60, is left out. The bar then removes rows 132 to 137.
    CombineRgn(clip, a, b, RGN_XOR);
    CombineRgn(clip, clip, bar, RGN_DIFF);
    SelectClipRgn(dc, clip);
    Owned<HBRUSH> brush(CreateHatchBrush(HS_CROSS, RGB(160, 0, 0)));
    RECT all { 0, 112, 180, 160 };
    FillRect(dc, &all, brush);
    // A null region lifts the clip, so the rubber band and the mapped figures are drawn whole.
    SelectClipRgn(dc, nullptr);

    // An exclusive-or rubber band over what is there.
    Owned<HPEN> dotted(CreatePen(PS_DOT, 1, RGB(0, 0, 0)));
    HGDIOBJ oldPen = SelectObject(dc, dotted);
    // The raster operation below applies to a figure's inside too, so the null brush limits it to
    // the outline.
    HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(NULL_BRUSH));
    // The result is the inverse of pen exclusive-or ground: black dots invert what is there, and
    // the white gaps leave it as it was.
    SetROP2(dc, R2_NOTXORPEN);
    Rectangle(dc, 20, 120, 80, 150);
    SetROP2(dc, R2_COPYPEN);
    SelectObject(dc, oldPen);
    SelectObject(dc, oldBrush);

    // Under a mapping mode: the same rectangle twice as big, moved.
    SetMapMode(dc, MM_ANISOTROPIC);
    SetWindowExtEx(dc, 1, 1, nullptr);
    SetViewportExtEx(dc, 2, 2, nullptr);
    SetViewportOrgEx(dc, 100, 116, nullptr);
    Owned<HBRUSH> blue(CreateSolidBrush(RGB(60, 60, 220)));
    oldBrush = SelectObject(dc, blue);
    Rectangle(dc, 0, 0, 20, 10);
    Ellipse(dc, 22, 0, 38, 20);
    SelectObject(dc, oldBrush);
    SetMapMode(dc, MM_TEXT);
    // Setting the mode back to MM_TEXT does not reset the origin, so that is done separately.
    SetViewportOrgEx(dc, 0, 0, nullptr);
}

} // namespace

TEST(Golden, EveryPrimitive)
{
    // The objects are counted around an inner block, so the canvas is already gone at the second
    // count and whatever remains was leaked by the drawing.
    int before = twLiveGdiObjectCount();
    {
        Canvas canvas(180, 160);
        drawShapes(canvas.dc());
        drawBrushesAndBlocks(canvas.dc());
        drawClipped(canvas.dc());
        expectMatchesGolden(canvas.bitmap(), "primitives");
    }
    EXPECT_EQ(twLiveGdiObjectCount(), before);
}

namespace {

// A rectangle framed one pixel outside, with text drawn into it.
void framedText(HDC dc, const char* text, RECT r, UINT format)
{
    // The frame lies outside r, so it neither covers the text nor hides where the text is cut off
    // at r.
    RECT frame { r.left - 1, r.top - 1, r.right + 1, r.bottom + 1 };
    Owned<HBRUSH> grey(CreateSolidBrush(RGB(180, 180, 180)));
    FrameRect(dc, &frame, grey);
    DrawText(dc, text, -1, &r, format);
}

HFONT styled(int height, int weight, bool italic, bool underline, bool strikeOut)
{
    // The negative height asks for the height of the characters, not of the whole cell; the zero
    // width leaves the proportions to the font.
    return CreateFont(height, 0, 0, 0, weight, italic, underline, strikeOut, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                      CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, "MS Sans Serif");
}

} // namespace

TEST(Golden, TextInEveryDrawTextMode)
{
    int before = twLiveGdiObjectCount();
    {
        Canvas canvas(260, 200);
        HDC dc = canvas.dc();
        SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, RGB(0, 0, 128));
        // The vertical placements and the ellipses at a line's end are for single lines, so this
        // flag goes with them; the two word-breaking boxes do without it.
        const UINT single = DT_SINGLELINE;
        framedText(dc, "Left", { 4, 4, 84, 20 }, single);
        framedText(dc, "Centre", { 90, 4, 170, 20 }, single | DT_CENTER);
        framedText(dc, "Right", { 176, 4, 256, 20 }, single | DT_RIGHT);
        framedText(dc, "Middle", { 4, 26, 84, 50 }, single | DT_VCENTER | DT_CENTER);
        framedText(dc, "Bottom", { 90, 26, 170, 50 }, single | DT_BOTTOM | DT_RIGHT);
        framedText(dc, "Clipped at the edge", { 176, 26, 256, 50 }, single);
        framedText(dc, "Words break at blanks in a narrow box", { 4, 56, 84, 110 }, DT_WORDBREAK);
        framedText(dc, "Centred words\r\nand lines", { 90, 56, 170, 110 }, DT_WORDBREAK | DT_CENTER);
        // A single ampersand underlines the letter after it and a double one prints as one; the
        // next box turns this off and shows the sign itself.
        framedText(dc, "&File && &Edit", { 176, 56, 256, 72 }, single);
        framedText(dc, "&No prefix", { 176, 78, 256, 94 }, single | DT_NOPREFIX);
        framedText(dc, "An ending cut short", { 4, 116, 84, 132 }, single | DT_END_ELLIPSIS);
        framedText(dc, "C:\\path\\to\\file.txt", { 90, 116, 170, 132 }, single | DT_PATH_ELLIPSIS);
        framedText(dc, "Word ellipsis here", { 176, 116, 256, 132 }, single | DT_WORD_ELLIPSIS | DT_VCENTER);

        // Styles and sizes through TextOut, and an opaque clipped ExtTextOut.
        Owned<HFONT> bold(styled(-11, FW_BOLD, false, false, false));
        Owned<HFONT> italic(styled(-11, FW_NORMAL, true, false, false));
        Owned<HFONT> lined(styled(-11, FW_NORMAL, false, true, true));
        Owned<HFONT> large(styled(-22, FW_NORMAL, false, false, false));
        HGDIOBJ previous = SelectObject(dc, bold);
        TextOut(dc, 4, 140, "Bold", 4);
        SelectObject(dc, italic);
        TextOut(dc, 40, 140, "Italic", 6);
        SelectObject(dc, lined);
        TextOut(dc, 84, 140, "Lined", 5);
        SelectObject(dc, large);
        TextOut(dc, 124, 136, "Large", 5);
        // The stock font goes back in, so none of the four local fonts is selected when it is
        // deleted, and the last two texts use the stock font.
        SelectObject(dc, previous);
        SetBkColor(dc, RGB(255, 240, 160));
        SetTextColor(dc, RGB(128, 0, 0));
        RECT band { 4, 170, 120, 190 };
        // ETO_OPAQUE fills the band with the background colour although the mode is still
        // transparent. The text is longer than the band and is cut at x 120.
        ExtTextOut(dc, 8, 174, ETO_OPAQUE | ETO_CLIPPED, &band, "Opaque, clipped to its band of colour", 37,
                   nullptr);
        // From here the background is painted behind the characters' own cells, without a
        // rectangle.
        SetBkMode(dc, OPAQUE);
        TextOut(dc, 130, 174, "Opaque cells", 12);
        expectMatchesGolden(canvas.bitmap(), "drawtext");
    }
    EXPECT_EQ(twLiveGdiObjectCount(), before);
}

TEST(Snapshots, PicturesRoundTripAndDamagedFilesAreRefused)
{
    Canvas canvas(7, 5);
    SetPixel(canvas.dc(), 3, 2, RGB(10, 20, 30));
    const std::string folder
        = testing_support::makeTempFolder((std::filesystem::temp_directory_path() / "tw-gdi-snapshot-XXXXXX").string());
    std::string path = folder + "/snapshot.png";
    ASSERT_TRUE(twWriteDCPng(canvas.dc(), path.c_str()));
    int w = 0;
    int h = 0;
    std::vector<std::uint32_t> read;
    ASSERT_TRUE(twReadPng(path.c_str(), &w, &h, &read));
    EXPECT_EQ(w, 7);
    EXPECT_EQ(h, 5);
    // Both sides are 0x00RRGGBB words with the top row first, so the vectors can be compared
    // directly; the one coloured pixel, off the centre line of neither axis, fixes the value.
    EXPECT_EQ(read, canvas.pixels());

    // Cut short, the file is refused (libpng's error path, no crash).
    std::filesystem::resize_file(path, std::filesystem::file_size(path) / 2);
    EXPECT_FALSE(twReadPng(path.c_str(), &w, &h, &read));

    // The error is cleared so that the code checked below comes from the failed write.
    SetLastError(0);
    EXPECT_FALSE(twWriteBitmapPng(canvas.bitmap(), "/nonexistent-directory/x.png"));
    EXPECT_EQ(GetLastError(), ERROR_PATH_NOT_FOUND);
    HDC screen = GetDC(nullptr);
    // The screen's context has no bitmap of its own to write, so the call is refused.
    EXPECT_FALSE(twWriteDCPng(screen, path.c_str()));
    ReleaseDC(nullptr, screen);
    std::filesystem::remove_all(folder);
}
