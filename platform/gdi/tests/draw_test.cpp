// Lines and figures pixel by pixel: where a pen's line ends, how a figure's
// outline and inside share its box, styled and wide pens, brushes, mapping
// modes, pixels and flood fills.
#include "canvas.hpp"

#include <platform/kernel.hpp>

#include <gtest/gtest.h>

using namespace tw::gdi::test;

TEST(Lines, TheEndPointIsNotDrawnAndThePositionMoves)
{
    Canvas canvas(6, 3);
    MoveToEx(canvas.dc(), 0, 1, nullptr);
    LineTo(canvas.dc(), 4, 1);
    EXPECT_EQ(canvas.picture(), "......|####..|......");
    POINT at {};
    GetCurrentPositionEx(canvas.dc(), &at);
    EXPECT_EQ(at.x, 4);
    EXPECT_EQ(at.y, 1);
    // Going on from there draws the old end point.
    LineTo(canvas.dc(), 4, 3);
    // The second line starts at (4, 1), the end point left out before, and adds (4, 2); its own
    // end (4, 3) is left out and lies below the canvas anyway.
    EXPECT_EQ(canvas.picture(), "......|#####.|....#.");
}

TEST(Lines, DiagonalsStepOnePixelAtATime)
{
    Canvas canvas(5, 3);
    MoveToEx(canvas.dc(), 0, 0, nullptr);
    LineTo(canvas.dc(), 4, 2);
    // Four steps in x share two in y, and a half rounds back: x 1 at y 0.5 stays on row 0, x 3 at
    // y 1.5 stays on row 1.
    EXPECT_EQ(canvas.picture(), "##...|..##.|.....");
    const POINT vee[] = { { 0, 0 }, { 2, 2 }, { 5, -1 } };
    canvas.clear();
    Polyline(canvas.dc(), vee, 3);
    // The corner (2, 2) is left out as the end of the first segment but drawn as the start of the
    // second. The last point lies above the canvas and is not drawn, so (4, 0) is the final pixel.
    EXPECT_EQ(canvas.picture(), "#...#|.#.#.|..#..");
}

TEST(Lines, StyledPensLeaveGapsInTheBackgroundColourWhenOpaque)
{
    Canvas canvas(12, 1);
    Owned<HPEN> dotted(CreatePen(PS_DOT, 1, RGB(0, 0, 0)));
    Selected selected(canvas.dc(), dotted);
    SetBkColor(canvas.dc(), RGB(255, 0, 0));
    MoveToEx(canvas.dc(), 0, 0, nullptr);
    LineTo(canvas.dc(), 12, 0);
    // The dot pattern is three pixels of pen and three of gap. Red is neither ink nor white, so
    // the filled gaps show as '?'.
    EXPECT_EQ(canvas.picture(), "###???###???");
    EXPECT_EQ(canvas.at(4, 0), 0xFF0000u);

    canvas.clear();
    // With a transparent background the gaps are not touched, and the cleared white shows through
    // as '.'.
    SetBkMode(canvas.dc(), TRANSPARENT);
    MoveToEx(canvas.dc(), 0, 0, nullptr);
    LineTo(canvas.dc(), 12, 0);
    EXPECT_EQ(canvas.picture(), "###...###...");
}

TEST(Lines, WidePensAreCentredOnTheLine)
{
    Canvas canvas(5, 5);
    Owned<HPEN> wide(CreatePen(PS_SOLID, 2, RGB(0, 0, 0)));
    Selected selected(canvas.dc(), wide);
    MoveToEx(canvas.dc(), 1, 2, nullptr);
    LineTo(canvas.dc(), 4, 2);
    // An even width has no middle row: on y 2 the pen covers rows 1 and 2, the extra row being
    // above. Columns 1 to 3 show that the width adds nothing at the ends.
    EXPECT_EQ(canvas.picture(), ".....|.###.|.###.|.....|.....");
}

TEST(Figures, OutlineAndInsideShareTheBox)
{
    struct Case {
        const char* what;
        int penStyle;
        int penWidth;
        const char* picture;
    };
    // '#' is the black pen, '?' the grey brush, '.' untouched.
    const Case cases[] = {
        { "one-pixel pen", PS_SOLID, 1, "#####.|#???#.|#???#.|#####.|......" },
        { "null pen: one pixel smaller", PS_NULL, 1, "????..|????..|????..|......|......" },
        { "inside frame keeps a wide pen inside", PS_INSIDEFRAME, 2,
          "#####.|#####.|#####.|#####.|......" },
        { "a wide pen straddles the edge", PS_SOLID, 3, "######|######|######|######|######" },
    };
    for (const Case& c : cases) {
        Canvas canvas(6, 5);
        Owned<HPEN> pen(CreatePen(c.penStyle, c.penWidth, RGB(0, 0, 0)));
        Owned<HBRUSH> brush(CreateSolidBrush(RGB(128, 128, 128)));
        // The selections are declared after the pen and brush, so they are undone before either is
        // deleted.
        Selected p(canvas.dc(), pen);
        Selected b(canvas.dc(), brush);
        EXPECT_TRUE(Rectangle(canvas.dc(), 0, 0, 5, 4));
        EXPECT_EQ(canvas.picture(), c.picture) << c.what;
    }
}

TEST(Figures, TheNullBrushLeavesTheInside)
{
    Canvas canvas(5, 4);
    // A ground that is neither the pen's black nor white tells an untouched inside from one filled
    // with the default white brush.
    canvas.clear(RGB(10, 20, 30));
    Selected brush(canvas.dc(), GetStockObject(NULL_BRUSH));
    Rectangle(canvas.dc(), 0, 0, 5, 4);
    EXPECT_EQ(canvas.at(0, 0), 0u);
    EXPECT_EQ(canvas.at(2, 2), 0x0A141Eu);
}

TEST(Figures, EllipsesArcsAndPiesStayInTheirBox)
{
    Canvas canvas(11, 11);
    Selected brush(canvas.dc(), GetStockObject(BLACK_BRUSH));
    Ellipse(canvas.dc(), 0, 0, 11, 11);
    // Symmetric about both axes and touching every side of the box.
    for (int y = 0; y < 11; ++y) {
        // Each pixel is compared with the one opposite it through the centre (5, 5), such as (2,
        // 3) with (8, 7).
        for (int x = 0; x < 11; ++x)
            EXPECT_EQ(canvas.at(x, y), canvas.at(10 - x, 10 - y)) << x << "," << y;
    }
    EXPECT_EQ(canvas.at(5, 0), 0u);
    EXPECT_EQ(canvas.at(0, 5), 0u);
    EXPECT_EQ(canvas.at(0, 0), 0xFFFFFFu);

    // A quarter pie from three o'clock to twelve, counter-clockwise: the upper
    // right quarter.
    canvas.clear();
    // The last four numbers are two points that only give directions from the centre (5, 5): (11,
    // 5) lies to the right and (5, 0) straight up. The figure runs counter-clockwise from the
    // first to the second, so swapping them would draw the other three quarters.
    Pie(canvas.dc(), 0, 0, 11, 11, 11, 5, 5, 0);
    EXPECT_EQ(canvas.at(8, 2), 0u);
    EXPECT_EQ(canvas.at(2, 2), 0xFFFFFFu);
    EXPECT_EQ(canvas.at(2, 8), 0xFFFFFFu);
    EXPECT_EQ(canvas.at(8, 8), 0xFFFFFFu);
    // The arc of the same angles draws only the upper right outline.
    canvas.clear();
    Arc(canvas.dc(), 0, 0, 11, 11, 11, 5, 5, 0);
    // This pixel was black in the pie; an arc has no inside, so the selected black brush does not
    // reach it.
    EXPECT_EQ(canvas.at(8, 2), 0xFFFFFFu);
    EXPECT_EQ(canvas.at(10, 4), 0u);
    EXPECT_EQ(canvas.at(0, 5), 0xFFFFFFu);
}

TEST(Brushes, HatchesShowTheBackgroundOnlyWhenOpaque)
{
    Canvas canvas(8, 2);
    canvas.clear(RGB(0, 0, 255));
    Owned<HBRUSH> hatch(CreateHatchBrush(HS_VERTICAL, RGB(0, 0, 0)));
    RECT r { 0, 0, 8, 2 };
    SetBkMode(canvas.dc(), TRANSPARENT);
    FillRect(canvas.dc(), &r, hatch);
    // The hatch line falls on column 0, so column 1 lies in the gap and tells whether the
    // background was painted.
    EXPECT_EQ(canvas.at(0, 0), 0u);
    EXPECT_EQ(canvas.at(1, 0), 0x0000FFu);
    SetBkMode(canvas.dc(), OPAQUE);
    FillRect(canvas.dc(), &r, hatch);
    // The gap is now white, the context's default background colour, over the blue.
    EXPECT_EQ(canvas.at(1, 0), 0xFFFFFFu);
}

TEST(Brushes, FrameRectDrawsOnePixelWithTheBrush)
{
    Canvas canvas(5, 4);
    RECT r { 0, 0, 4, 4 };
    EXPECT_EQ(FrameRect(canvas.dc(), &r, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH))), 1);
    // The right and bottom edges are exclusive, so the frame ends at column 3 and row 3 and column
    // 4 stays white.
    EXPECT_EQ(canvas.picture(), "####.|#..#.|#..#.|####.");
    EXPECT_EQ(FillRect(canvas.dc(), &r, nullptr), 0);
}

TEST(Objects, HandlesEndOnceAndStayInvalid)
{
    // The count covers the whole process, so the test compares with this starting value instead of
    // zero.
    int before = twLiveGdiObjectCount();
    HPEN pen = CreatePen(PS_SOLID, 1, RGB(1, 2, 3));
    HBRUSH brush = CreateSolidBrush(RGB(1, 2, 3));
    HBITMAP bitmap = CreateBitmap(2, 2, 1, 32, nullptr);
    EXPECT_EQ(twLiveGdiObjectCount(), before + 3);
    EXPECT_EQ(GetObjectType(pen), static_cast<DWORD>(OBJ_PEN));
    EXPECT_EQ(GetObjectType(brush), static_cast<DWORD>(OBJ_BRUSH));
    EXPECT_EQ(GetObjectType(bitmap), static_cast<DWORD>(OBJ_BITMAP));
    // Handles are 32-bit numbers, never kernel handles.
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(pen) & 3u, 2u);

    EXPECT_TRUE(DeleteObject(pen));
    // The error is cleared so that the code read below must come from the second deletion.
    SetLastError(0);
    EXPECT_FALSE(DeleteObject(pen));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
    EXPECT_EQ(GetObjectType(pen), 0u);
    // A new object does not take the stale handle.
    HPEN again = CreatePen(PS_SOLID, 1, RGB(1, 2, 3));
    EXPECT_NE(again, pen);
    EXPECT_TRUE(DeleteObject(again));
    EXPECT_TRUE(DeleteObject(brush));
    EXPECT_TRUE(DeleteObject(bitmap));
    EXPECT_EQ(twLiveGdiObjectCount(), before);

    // Stock objects are never deleted.
    HGDIOBJ black = GetStockObject(BLACK_PEN);
    // Deleting a stock object reports success yet does nothing: the handle still answers as a pen.
    EXPECT_TRUE(DeleteObject(black));
    EXPECT_EQ(GetObjectType(black), static_cast<DWORD>(OBJ_PEN));
    EXPECT_EQ(GetStockObject(99), nullptr);
}

TEST(Objects, ObjectsDeletedWhileSelectedDrawOnButABitmapIsRefused)
{
    Canvas canvas(4, 1);
    HPEN red = CreatePen(PS_SOLID, 1, RGB(255, 0, 0));
    HGDIOBJ previous = SelectObject(canvas.dc(), red);
    // Deleting a selected pen succeeds, but the context goes on drawing with it.
    EXPECT_TRUE(DeleteObject(red));
    MoveToEx(canvas.dc(), 0, 0, nullptr);
    LineTo(canvas.dc(), 2, 0);
    EXPECT_EQ(canvas.at(1, 0), 0xFF0000u);
    // The context still names the deleted pen as its old one. Once it is out, the handle is dead
    // and a second deletion fails.
    EXPECT_EQ(SelectObject(canvas.dc(), previous), red);
    EXPECT_FALSE(DeleteObject(red));

    SetLastError(0);
    // Unlike a pen, a selected bitmap is refused outright and stays usable, so the canvas can
    // still delete it at the end.
    EXPECT_FALSE(DeleteObject(canvas.bitmap()));
    EXPECT_EQ(GetLastError(), ERROR_BUSY);
    // A bitmap goes into one context at a time.
    HDC other = CreateCompatibleDC(nullptr);
    EXPECT_EQ(SelectObject(other, canvas.bitmap()), nullptr);
    DeleteDC(other);
}

TEST(Objects, DescriptionsComeBackAsTheyWereMade)
{
    Owned<HPEN> pen(CreatePen(PS_DOT, 3, RGB(1, 2, 3)));
    LOGPEN lp {};
    EXPECT_EQ(GetObject(pen, sizeof lp, &lp), static_cast<int>(sizeof lp));
    EXPECT_EQ(lp.lopnStyle, static_cast<UINT>(PS_DOT));
    EXPECT_EQ(lp.lopnWidth.x, 3);
    EXPECT_EQ(lp.lopnColor, RGB(1, 2, 3));

    Owned<HBRUSH> hatch(CreateHatchBrush(HS_CROSS, RGB(4, 5, 6)));
    LOGBRUSH lb {};
    GetObject(hatch, sizeof lb, &lb);
    EXPECT_EQ(lb.lbStyle, BS_HATCHED);
    EXPECT_EQ(lb.lbHatch, static_cast<ULONG_PTR>(HS_CROSS));

    Owned<HBITMAP> bitmap(CreateBitmap(13, 7, 1, 1, nullptr));
    BITMAP bm {};
    // With no buffer, GetObject answers the size it would need.
    EXPECT_EQ(GetObject(bitmap, 0, nullptr), static_cast<int>(sizeof bm));
    GetObject(bitmap, sizeof bm, &bm);
    EXPECT_EQ(bm.bmWidth, 13);
    EXPECT_EQ(bm.bmHeight, 7);
    // Rows are padded to 16 bits: 13 pixels of one bit need 13 bits, which round up to 2 bytes.
    EXPECT_EQ(bm.bmWidthBytes, 2);
    EXPECT_EQ(bm.bmBitsPixel, 1);

    LOGFONTA lf {};
    GetObject(GetStockObject(DEFAULT_GUI_FONT), sizeof lf, &lf);
    EXPECT_STREQ(lf.lfFaceName, "MS Sans Serif");
    EXPECT_EQ(lf.lfHeight, -11);
}

TEST(Contexts, CapabilitiesAreTheScreensAndSavedStatesStack)
{
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    EXPECT_EQ(GetDeviceCaps(memory, BITSPIXEL), 32);
    EXPECT_EQ(GetDeviceCaps(memory, LOGPIXELSY), 96);
    // The change shows at once in a context that is already open. The depth belongs to the screen
    // and outlives this test, so it is put back to 32 below.
    twSetScreenBitsPerPixel(8);
    EXPECT_EQ(GetDeviceCaps(screen, BITSPIXEL), 8);
    twSetScreenBitsPerPixel(32);
    // A handle that names no context answers 0.
    EXPECT_EQ(GetDeviceCaps(reinterpret_cast<HDC>(0x1234), BITSPIXEL), 0);

    SetTextColor(memory, RGB(1, 1, 1));
    EXPECT_EQ(SaveDC(memory), 1);
    SetTextColor(memory, RGB(2, 2, 2));
    EXPECT_EQ(SaveDC(memory), 2);
    SetTextColor(memory, RGB(3, 3, 3));
    // Going back to level 1 also drops level 2, and the colour is the one held at the first
    // SaveDC. The restore uses up the level itself, which is why a second one fails.
    EXPECT_TRUE(RestoreDC(memory, 1));
    EXPECT_EQ(GetTextColor(memory), RGB(1, 1, 1));
    EXPECT_FALSE(RestoreDC(memory, 1));

    EXPECT_TRUE(DeleteDC(memory));
    EXPECT_FALSE(DeleteDC(memory));
    EXPECT_EQ(ReleaseDC(nullptr, screen), 1);
    EXPECT_EQ(ReleaseDC(nullptr, screen), 0);
}

TEST(Contexts, MappingModesScaleAndMove)
{
    Canvas canvas(20, 20);
    HDC dc = canvas.dc();
    SetViewportOrgEx(dc, 5, 5, nullptr);
    POINT p { 1, 1 };
    LPtoDP(dc, &p, 1);
    EXPECT_EQ(p.x, 6);
    EXPECT_EQ(p.y, 6);

    EXPECT_EQ(SetMapMode(dc, MM_ANISOTROPIC), MM_TEXT);
    SetWindowExtEx(dc, 10, 10, nullptr);
    SetViewportExtEx(dc, 20, -10, nullptr);
    // x is 3 * 20 / 10 + 5 = 11 and y is 4 * -10 / 10 + 5 = 1; the negative extent turns the y
    // axis over.
    p = { 3, 4 };
    LPtoDP(dc, &p, 1);
    EXPECT_EQ(p.x, 11);
    EXPECT_EQ(p.y, 1);
    DPtoLP(dc, &p, 1);
    EXPECT_EQ(p.x, 3);
    EXPECT_EQ(p.y, 4);

    // MM_ISOTROPIC keeps one scale: the larger is brought down.
    SetMapMode(dc, MM_ISOTROPIC);
    // The window extent goes first, because the isotropic mode adjusts the viewport against it.
    // The scales asked for are 20 / 10 and 10 / 10, so the x extent comes down to 10.
    SetWindowExtEx(dc, 10, 10, nullptr);
    SetViewportExtEx(dc, 20, 10, nullptr);
    SIZE extent {};
    GetViewportExtEx(dc, &extent);
    EXPECT_EQ(extent.cx, 10);
    EXPECT_EQ(extent.cy, 10);

    // Drawing follows the mapping.
    SetMapMode(dc, MM_TEXT);
    SetViewportOrgEx(dc, 0, 0, nullptr);
    SetWindowOrgEx(dc, -2, -3, nullptr);
    SetPixel(dc, 0, 0, RGB(0, 0, 0));
    // The origin goes back before the check, because at() reads through GetPixel, which takes
    // logical coordinates as well. The pixel went to 0 - (-2) = 2 and 0 - (-3) = 3.
    SetWindowOrgEx(dc, 0, 0, nullptr);
    EXPECT_EQ(canvas.at(2, 3), 0u);

    // The metric modes have y growing upwards.
    SetMapMode(dc, MM_LOENGLISH);
    p = { 100, 100 };
    LPtoDP(dc, &p, 1);
    EXPECT_EQ(p.x, 96);
    EXPECT_EQ(p.y, -96);
}

TEST(Pixels, SetAndGetAnswerOnlyInsideTheBitmap)
{
    Canvas canvas(3, 3);
    EXPECT_EQ(SetPixel(canvas.dc(), 1, 1, RGB(9, 8, 7)), RGB(9, 8, 7));
    EXPECT_EQ(GetPixel(canvas.dc(), 1, 1), RGB(9, 8, 7));
    EXPECT_EQ(SetPixel(canvas.dc(), 3, 1, RGB(9, 8, 7)), CLR_INVALID);
    EXPECT_EQ(GetPixel(canvas.dc(), -1, 1), CLR_INVALID);

    HDC screen = GetDC(nullptr);
    // The screen's context has no pixels to read here, even at a point inside the screen.
    EXPECT_EQ(GetPixel(screen, 1, 1), CLR_INVALID);
    ReleaseDC(nullptr, screen);
}

TEST(Pixels, FloodFillsStopAtTheBorderOrTheSurface)
{
    Canvas canvas(6, 4);
    Selected brush(canvas.dc(), GetStockObject(GRAY_BRUSH));
    Rectangle(canvas.dc(), 0, 0, 4, 4);
    Owned<HBRUSH> red(CreateSolidBrush(RGB(255, 0, 0)));
    SelectObject(canvas.dc(), red);
    // A border fill spreads over whatever is not black, so the grey inside turns red and the black
    // outline holds it in.
    EXPECT_TRUE(ExtFloodFill(canvas.dc(), 1, 1, RGB(0, 0, 0), FLOODFILLBORDER));
    EXPECT_EQ(canvas.at(2, 2), 0xFF0000u);
    EXPECT_EQ(canvas.at(5, 2), 0xFFFFFFu);
    SelectObject(canvas.dc(), GetStockObject(BLACK_BRUSH));
    // A surface fill spreads only over the colour it is given: from (5, 0) it takes the white
    // columns 4 and 5 and stops at the outline.
    EXPECT_TRUE(ExtFloodFill(canvas.dc(), 5, 0, RGB(255, 255, 255), FLOODFILLSURFACE));
    EXPECT_EQ(canvas.at(4, 3), 0u);
    EXPECT_EQ(canvas.at(2, 2), 0xFF0000u);
    // The starting pixel is red, not the blue asked for, so the call fails and fills nothing.
    EXPECT_FALSE(ExtFloodFill(canvas.dc(), 2, 2, RGB(0, 0, 255), FLOODFILLSURFACE));
}
