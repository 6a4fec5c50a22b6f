// The desktop: its context draws across the process's top-level windows,
// each pixel on the topmost window where it lies on the screen, and redrawing
// the desktop's area repaints what of each window lies there. Pens of
// ExtCreatePen, which draw the wires across windows.
#include "../../user/tests/wintest.hpp"
#include "canvas.hpp"

#include <platform/gdi.hpp>
#include <platform/window.hpp>

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

using tw::gdi::test::Canvas;
using tw::gdi::test::Owned;
using tw::gdi::test::Selected;

constexpr std::uint32_t kBlack = 0x000000;
constexpr std::uint32_t kWhitePixel = 0xFFFFFF;

// A solid black geometric pen. Its flat caps keep a wire from reaching past its ends, and the
// caller owns the handle.
HPEN wirePen(DWORD width)
{
    LOGBRUSH brush { BS_SOLID, RGB(0, 0, 0), 0 };
    return ExtCreatePen(PS_GEOMETRIC | PS_SOLID | PS_ENDCAP_FLAT | PS_JOIN_BEVEL, width, &brush, 0, nullptr);
}

std::uint32_t pixelOf(HWND window, int x, int y)
{
    int w = 0, h = 0;
    std::vector<std::uint32_t> pixels;
    EXPECT_TRUE(twWindowPixels(window, &w, &h, &pixels));
    // A failed EXPECT_TRUE does not stop the function; at() then throws on the empty or too small
    // vector instead of reading past its end.
    return pixels.at(static_cast<std::size_t>(y) * w + x);
}

// Two white popups without frames, so a window's coordinates are the screen's less its corner. A
// covers x 10 to 109 and y 10 to 69, B covers x 60 to 159 and y 40 to 99; they share x 60 to 109
// and y 40 to 69. The tests' expected pixels follow from these numbers.
class Desktop : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        registerTestClass("TwWhitePane", 0, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
        // B lies over A's right part.
        fA = makeOf("TwWhitePane", "A", WS_POPUP | WS_VISIBLE, 10, 10, 100, 60);
        fB = makeOf("TwWhitePane", "B", WS_POPUP | WS_VISIBLE, 60, 40, 100, 60);
        pump();
    }
    HWND fA { nullptr };
    HWND fB { nullptr };
};

TEST_F(Desktop, IsAWindowAsLargeAsTheScreen)
{
    HWND desktop = GetDesktopWindow();
    ASSERT_NE(desktop, nullptr);
    EXPECT_TRUE(IsWindow(desktop));
    EXPECT_TRUE(IsWindowVisible(desktop));
    RECT r {};
    ASSERT_TRUE(GetWindowRect(desktop, &r));
    EXPECT_EQ(r.right, GetSystemMetrics(SM_CXSCREEN));
    EXPECT_EQ(r.bottom, GetSystemMetrics(SM_CYSCREEN));
    // B's corner is at (60, 40), so its point (5, 6) is (65, 46) on the screen, and the desktop's
    // coordinates are the screen's.
    POINT p { 5, 6 };
    MapWindowPoints(fB, desktop, &p, 1);
    EXPECT_EQ(p.x, 65);
    EXPECT_EQ(p.y, 46);
}

TEST_F(Desktop, ItsContextDrawsOnTheTopmostWindowAtEachPoint)
{
    HDC dc = GetDCEx(GetDesktopWindow(), nullptr, DCX_WINDOW | DCX_CACHE);
    ASSERT_NE(dc, nullptr);
    {
        // The block ends before ReleaseDC: the old pen goes back first, then the wire's pen is
        // deleted, while the context is still held.
        Owned<HPEN> pen(wirePen(1));
        Selected selected(dc, pen);
        // A horizontal wire at screen row 50 from x 20 to 199, and off every window.
        MoveToEx(dc, 20, 50, nullptr);
        LineTo(dc, 200, 50);
        // This second wire has no pixel to check; it runs the drawing where no window can take it.
        MoveToEx(dc, 300, 300, nullptr);
        LineTo(dc, 320, 300);
    }
    EXPECT_EQ(ReleaseDC(GetDesktopWindow(), dc), 1);
    struct Case {
        const char* where;
        HWND window;
        int x;
        int y;
        std::uint32_t pixel;
    };
    // Points are in window coordinates. Screen row 50 is row 40 of A (50 - 10) and row 10 of B (50
    // - 40). B starts at screen x 60, which is A's column 50, so column 49 is the last of A that
    // the wire may mark.
    const Case cases[] = {
        { "A where nothing covers it", fA, 10, 40, kBlack },
        { "A's last uncovered column", fA, 49, 40, kBlack },
        { "A under B is left alone", fA, 50, 40, kWhitePixel },
        { "A under B, further", fA, 99, 40, kWhitePixel },
        { "B from its left edge", fB, 0, 10, kBlack },
        { "B to its right edge", fB, 99, 10, kBlack },
        { "the row above the wire", fB, 0, 9, kWhitePixel },
    };
    for (const Case& c : cases)
        EXPECT_EQ(pixelOf(c.window, c.x, c.y), c.pixel) << c.where;

    // Redrawing the area the wire covered, on the desktop, puts the windows back.
    RECT covered { 20, 49, 200, 51 };
    // The rectangle takes in rows 49 and 50, its bottom being exclusive, so the wire's row is
    // inside. RDW_ALLCHILDREN carries the redraw from the desktop to the windows, and
    // RDW_UPDATENOW has them painted before the call returns, so the pixels can be read without
    // pumping messages.
    ASSERT_TRUE(RedrawWindow(GetDesktopWindow(), &covered, nullptr,
                             RDW_FRAME | RDW_ERASENOW | RDW_UPDATENOW | RDW_ALLCHILDREN | RDW_ERASE | RDW_INVALIDATE));
    for (const Case& c : cases)
        EXPECT_EQ(pixelOf(c.window, c.x, c.y), kWhitePixel) << c.where << " after the redraw";
}

TEST_F(Desktop, ItsContextFollowsTheWindows)
{
    // The context is taken before B moves and A hides, so the test shows that the windows are
    // looked up when drawing, not when the context is obtained.
    HDC dc = GetDC(nullptr);
    MoveWindow(fB, 200, 200, 100, 60, TRUE);
    // The repainting that the move causes is handled before the line is drawn; coming later, it
    // could erase the line from A.
    pump();
    Owned<HPEN> pen(wirePen(1));
    Selected selected(dc, pen);
    MoveToEx(dc, 70, 50, nullptr);
    LineTo(dc, 80, 50);
    // Screen (70, 50) is (60, 40) in A, a point B covered until it moved.
    EXPECT_EQ(pixelOf(fA, 60, 40), kBlack) << "B no longer covers A there";
    ShowWindow(fA, SW_HIDE);
    MoveToEx(dc, 70, 52, nullptr);
    LineTo(dc, 80, 52);
    // The second line is two rows lower, at A's row 42, so the black left by the first one cannot
    // be mistaken for it.
    EXPECT_EQ(pixelOf(fA, 60, 42), kWhitePixel) << "a hidden window is not drawn on";
    EXPECT_EQ(ReleaseDC(nullptr, dc), 1);
}

TEST(ExtCreatePen, GeometricPensDrawAsTheGdisWideLines)
{
    LOGBRUSH brush { BS_SOLID, RGB(10, 20, 30), 0 };
    Owned<HPEN> extended(ExtCreatePen(PS_GEOMETRIC | PS_SOLID | PS_ENDCAP_FLAT | PS_JOIN_BEVEL, 2, &brush, 0, nullptr));
    ASSERT_NE(extended.get(), nullptr);
    EXTLOGPEN description {};
    ASSERT_EQ(GetObject(extended, sizeof description, &description), int(sizeof description));
    EXPECT_EQ(description.elpPenStyle, PS_GEOMETRIC | PS_SOLID | PS_ENDCAP_FLAT | PS_JOIN_BEVEL);
    EXPECT_EQ(description.elpWidth, 2u);
    EXPECT_EQ(description.elpColor, RGB(10, 20, 30));
    EXPECT_EQ(description.elpBrushStyle, BS_SOLID);

    Owned<HPEN> plain(CreatePen(PS_SOLID, 2, RGB(10, 20, 30)));
    // The path has two level runs and an upright one, so corners are compared as well as ends.
    const POINT wire[] = { { 2, 10 }, { 12, 10 }, { 12, 3 }, { 28, 3 } };
    std::vector<std::uint32_t> drawn[2];
    HPEN pens[2] = { extended, plain };
    for (int i = 0; i < 2; ++i) {
        Canvas canvas(32, 16);
        // Declared after the canvas, this goes first, so the pen is out of the context before the
        // context is deleted.
        Selected selected(canvas.dc(), pens[i]);
        Polyline(canvas.dc(), wire, 4);
        drawn[i] = canvas.pixels();
        if (i == 0) {
            // A pen two pixels wide on y 10 covers rows 9 and 10; row 9 is the one a single-pixel
            // pen would miss. RGB(10, 20, 30) reads as 0x0A141E.
            EXPECT_EQ(canvas.at(2, 9), 0x0A141Eu) << "flat start, two pixels wide";
            EXPECT_EQ(canvas.at(1, 9), 0xFFFFFFu) << "nothing before the start";
        }
    }
    EXPECT_EQ(drawn[0], drawn[1]);
}

TEST(ExtCreatePen, RefusesWhatItCannotDraw)
{
    LOGBRUSH solid { BS_SOLID, RGB(0, 0, 0), 0 };
    LOGBRUSH hatched { BS_HATCHED, RGB(0, 0, 0), HS_CROSS };
    const DWORD dashes[] = { 3, 1 };
    struct Case {
        const char* name;
        DWORD style;
        DWORD width;
        const LOGBRUSH* brush;
        DWORD count;
        const DWORD* styles;
        DWORD error;
    };
    // The errors fall into two kinds: ERROR_INVALID_PARAMETER for requests that are malformed, and
    // ERROR_NOT_SUPPORTED for well-formed pens that this GDI does not draw.
    const Case cases[] = {
        { "a wide cosmetic pen", PS_COSMETIC | PS_SOLID, 3, &solid, 0, nullptr, ERROR_INVALID_PARAMETER },
        { "caps on a cosmetic pen", PS_COSMETIC | PS_ENDCAP_FLAT, 1, &solid, 0, nullptr, ERROR_INVALID_PARAMETER },
        { "an unknown type", 0x00020000, 1, &solid, 0, nullptr, ERROR_INVALID_PARAMETER },
        { "unknown bits", PS_GEOMETRIC | 0x00100000, 1, &solid, 0, nullptr, ERROR_INVALID_PARAMETER },
        { "no brush", PS_GEOMETRIC, 1, nullptr, 0, nullptr, ERROR_INVALID_PARAMETER },
        { "a hatched brush", PS_GEOMETRIC, 4, &hatched, 0, nullptr, ERROR_NOT_SUPPORTED },
        { "user styles", PS_GEOMETRIC | PS_USERSTYLE, 1, &solid, 2, dashes, ERROR_NOT_SUPPORTED },
        { "alternate dots", PS_COSMETIC | PS_ALTERNATE, 1, &solid, 0, nullptr, ERROR_NOT_SUPPORTED },
    };
    int live = twLiveGdiObjectCount();
    for (const Case& c : cases) {
        // The error is cleared for each case, since neighbouring cases expect the same code and a
        // leftover one would pass.
        SetLastError(0);
        EXPECT_EQ(ExtCreatePen(c.style, c.width, c.brush, c.count, c.styles), nullptr) << c.name;
        EXPECT_EQ(GetLastError(), c.error) << c.name;
    }
    // A refused pen must leave no object behind.
    EXPECT_EQ(twLiveGdiObjectCount(), live);
    // A styled cosmetic pen of width 1 is accepted, so the refusals above are not of cosmetic pens
    // as such.
    HPEN cosmetic = ExtCreatePen(PS_COSMETIC | PS_DOT, 1, &solid, 0, nullptr);
    ASSERT_NE(cosmetic, nullptr);
    DeleteObject(cosmetic);
}

} // namespace
