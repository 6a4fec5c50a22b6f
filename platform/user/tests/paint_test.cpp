// Window contexts and painting: what a window's context may draw on (its
// styles, flags, ancestors and siblings decide), the surface it draws on, the
// update region and what adds to it or takes from it, the background and the
// frame, redrawing switched off, placements and scrolling; and a scene of
// clipped child windows compared with a golden picture.
#include "wintest.hpp"

#include "../../gdi/tests/canvas.hpp"

#include <platform/gdi.hpp>

#include <atomic>
#include <thread>

using tw::gdi::test::Owned;

namespace {

// Pixels read from a surface are 0xRRGGBB, whereas a COLORREF keeps red in its low byte: RGB(255,
// 0, 0) is 0x0000FF but reads back as kRed. Compare snapshots with these constants and GetPixel
// results with RGB.
constexpr std::uint32_t kWhite = 0xFFFFFF;
constexpr std::uint32_t kRed = 0xFF0000;
constexpr std::uint32_t kBlue = 0x0000FF;

// Rows lie one after another from the top, without padding: in a picture 30 wide, (19, 9) is
// element 9 * 30 + 19 = 289. Nothing checks the coordinates, so they must lie within width and
// height.
struct Pixels {
    int width { 0 };
    int height { 0 };
    std::vector<std::uint32_t> data;
    std::uint32_t at(int x, int y) const { return data[static_cast<std::size_t>(y) * width + x]; }
};

// The pixels are copied out, so drawing done later needs a new snapshot to be seen.
Pixels pixelsOf(HWND window)
{
    Pixels p;
    EXPECT_TRUE(twWindowPixels(window, &p.width, &p.height, &p.data));
    return p;
}

// The default area reaches far past the small windows used here, so it is clipping alone that
// decides what changes colour. It starts at negative coordinates because a child's context may
// reach its parent's area to the left of and above the child's own origin.
void fillWith(HDC dc, COLORREF color, RECT area = RECT { -500, -500, 500, 500 })
{
    Owned<HBRUSH> brush(CreateSolidBrush(color));
    FillRect(dc, &area, brush);
}

// Gives the bounding box of the update region in client coordinates, as in "10,10-20,20". FALSE
// keeps the query from erasing the background, so a test can ask without changing what it
// measures.
std::string updateText(HWND window)
{
    RECT box {};
    if (!GetUpdateRect(window, &box, FALSE))
        return "none";
    return text(box);
}

// Handlers installed by paintWith report through the two fields below, which a test reads after
// pumping the queue. All windows of a test write to the same pair, so with several windows the
// fields tell of the latest paint and the total.
class Painting : public WindowTest {
protected:
    // A WM_PAINT handler that paints through BeginPaint, filling what it may
    // with `color` (CLR_INVALID: nothing), and keeps what BeginPaint answered.
    void paintWith(HWND window, COLORREF color)
    {
        // The handler keeps a pointer to the fixture, so it must not be called once the fixture is
        // gone.
        handle(window, [this, color](HWND w, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
            if (message != WM_PAINT)
                return std::nullopt;
            PAINTSTRUCT paint {};
            BeginPaint(w, &paint);
            if (color != CLR_INVALID)
                fillWith(paint.hdc, color);
            // The copy serves for its rectangle and flags only; EndPaint gives up the context it
            // names.
            fLastPaint = paint;
            ++fPaints;
            EndPaint(w, &paint);
            return 0;
        });
    }

    PAINTSTRUCT fLastPaint {};
    int fPaints { 0 };
};

// --- Window contexts -----------------------------------------------------------------------

// A 100 x 100 pop-up with two children, a (0,0)-(60,60) above b (30,30)-(90,90),
// and g filling b. Each case draws red everywhere through one context and
// reads four points: the parent alone, a alone, where a and b overlap, b
// alone.
TEST_F(Painting, AContextDrawsWhereItsStylesAndFlagsLetIt)
{
    // A class of its own is needed because CS_PARENTDC is a class style and cannot be given to a
    // single window.
    registerTestClass("TwParentDC", CS_PARENTDC, nullptr);
    enum Who { Parent, A, B, G };
    enum How { Dc, DcEx, WindowDc };
    struct Case {
        const char* name;
        Who who;
        How how;
        DWORD flags;
        DWORD parentStyle;
        DWORD aStyle;
        DWORD bStyle;
        bool bParentDC;
        int cut;  // 1: DCX_INTERSECTRGN, 2: DCX_EXCLUDERGN of (0,0)-(30,30) in b's units
        const char* expected;
    };
    const DWORD kShown = WS_VISIBLE;
    // The expected text has one letter for each probe, in the order parent, a, overlap, b: x where
    // red arrived, a dot where the white stayed. With WS_CLIPSIBLINGS, b could reach the last two
    // but loses the overlap to a: "...x". The cut (0,0)-(30,30) in b's units is (30,30)-(60,60) in
    // the parent, which holds only the probe at (45,45), so intersecting gives "..x.".
    const Case cases[] = {
        { "parent over its children", Parent, Dc, 0, 0, kShown, kShown, false, 0, "xxxx" },
        { "WS_CLIPCHILDREN leaves the children out", Parent, Dc, 0, WS_CLIPCHILDREN, kShown, kShown, false, 0, "x..." },
        { "DCX_CLIPCHILDREN does it without the style", Parent, DcEx, DCX_CLIPCHILDREN, 0, kShown, kShown, false, 0, "x..." },
        { "GetDCEx follows its flags, not the style", Parent, DcEx, DCX_CACHE, WS_CLIPCHILDREN, kShown, kShown, false, 0, "xxxx" },
        { "a hidden child is not left out", Parent, Dc, 0, WS_CLIPCHILDREN, kShown, 0, false, 0, "x..x" },
        { "b under a without WS_CLIPSIBLINGS", B, Dc, 0, 0, kShown, kShown, false, 0, "..xx" },
        { "b with WS_CLIPSIBLINGS", B, Dc, 0, 0, kShown, kShown | WS_CLIPSIBLINGS, false, 0, "...x" },
        { "b with DCX_CLIPSIBLINGS", B, DcEx, DCX_CLIPSIBLINGS, 0, kShown, kShown, false, 0, "...x" },
        { "a, on top, loses nothing to its siblings", A, Dc, 0, 0, kShown | WS_CLIPSIBLINGS, kShown, false, 0, ".xx." },
        { "a hidden sibling clips nothing", B, Dc, 0, 0, 0, kShown | WS_CLIPSIBLINGS, false, 0, "..xx" },
        { "DCX_PARENTCLIP draws on the parent's area", B, DcEx, DCX_CACHE | DCX_PARENTCLIP, 0, kShown, kShown, false, 0, "xxxx" },
        { "DCX_PARENTCLIP ignores the parent's WS_CLIPCHILDREN", B, DcEx, DCX_PARENTCLIP, WS_CLIPCHILDREN, kShown, kShown, false, 0, "xxxx" },
        { "a CS_PARENTDC class", B, Dc, 0, 0, kShown, kShown, true, 0, "xxxx" },
        { "a hidden window draws nothing", B, Dc, 0, 0, kShown, 0, false, 0, "...." },
        { "g inside b", G, Dc, 0, 0, kShown, kShown, false, 0, "..xx" },
        { "g kept out of a by its parent's WS_CLIPSIBLINGS", G, Dc, 0, 0, kShown, kShown | WS_CLIPSIBLINGS, false, 0, "...x" },
        { "DCX_INTERSECTRGN", B, DcEx, DCX_INTERSECTRGN, 0, kShown, kShown, false, 1, "..x." },
        { "DCX_EXCLUDERGN", B, DcEx, DCX_EXCLUDERGN, 0, kShown, kShown, false, 2, "...x" },
        { "the whole window of b", B, WindowDc, 0, 0, kShown, kShown | WS_CLIPSIBLINGS, false, 0, "...x" },
    };
    const POINT probes[] = { { 5, 95 }, { 10, 10 }, { 45, 45 }, { 80, 80 } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // New windows for every case, since a new surface starts white and red left by an earlier
        // case would be taken for a hit.
        HWND parent = make("parent", WS_POPUP | WS_VISIBLE | c.parentStyle, 0, 0, 100, 100);
        HWND a = make("a", WS_CHILD | c.aStyle, 0, 0, 60, 60, parent);
        HWND b = c.bParentDC ? makeOf("TwParentDC", "b", WS_CHILD | c.bStyle, 30, 30, 60, 60, parent)
                             : make("b", WS_CHILD | c.bStyle, 30, 30, 60, 60, parent);
        // g covers the whole of b, but no case gives b WS_CLIPCHILDREN, so b still draws across
        // it.
        HWND g = make("g", WS_CHILD | WS_VISIBLE, 0, 0, 60, 60, b);
        ASSERT_TRUE(parent && a && b && g);
        HWND drawer = c.who == Parent ? parent : c.who == A ? a : c.who == B ? b : g;
        Owned<HRGN> cut(CreateRectRgn(0, 0, 30, 30));
        // The region is passed whenever the case has a cut; whether it is kept or left out is
        // decided by the flag, not by the value of cut.
        HDC dc = c.how == Dc         ? GetDC(drawer)
            : c.how == WindowDc ? GetWindowDC(drawer)
                                : GetDCEx(drawer, c.cut ? cut.get() : nullptr, c.flags);
        ASSERT_NE(dc, nullptr);
        fillWith(dc, RGB(255, 0, 0));
        EXPECT_EQ(ReleaseDC(drawer, dc), 1);
        Pixels seen = pixelsOf(parent);
        std::string got;
        // A question mark stands for any third colour, so a pixel drawn wrongly is not mistaken
        // for one left alone.
        for (const POINT& p : probes)
            got += seen.at(p.x, p.y) == kRed ? 'x' : seen.at(p.x, p.y) == kWhite ? '.' : '?';
        EXPECT_EQ(got, c.expected);
        DestroyWindow(parent);
    }
}

TEST_F(Painting, AChildDrawsOnlyWithinItsAncestorsClientAreas)
{
    HWND top = make("top", WS_POPUP | WS_VISIBLE, 0, 0, 100, 100);
    // The border is one pixel wide, so this child's client area is (11,11)-(49,49) in the top
    // window. The inner window starts at (31,31) there and would run on to 131, but is cut at 49:
    // (48,48) is the last red pixel on the diagonal and (49,49) is border.
    HWND framed = make("framed", WS_CHILD | WS_VISIBLE | WS_BORDER, 10, 10, 40, 40, top);
    HWND inner = make("inner", WS_CHILD | WS_VISIBLE, 20, 20, 100, 100, framed);
    HDC dc = GetDC(inner);
    fillWith(dc, RGB(255, 0, 0));
    ReleaseDC(inner, dc);
    Pixels seen = pixelsOf(top);
    EXPECT_EQ(seen.at(31, 31), kRed) << "inside the framed child's client area";
    EXPECT_EQ(seen.at(48, 48), kRed);
    EXPECT_EQ(seen.at(49, 49), kWhite) << "the framed child's border";
    EXPECT_EQ(seen.at(70, 70), kWhite) << "beyond the framed child";
}

TEST_F(Painting, TheClientContextStartsInsideTheFrameAndTheWindowContextAtTheCorner)
{
    HWND window = make("window", WS_POPUP | WS_VISIBLE | WS_BORDER, 0, 0, 20, 20);
    // The one-pixel border puts client (0,0) at window (1,1), and the blue square at client (5,5)
    // at window (6,6).
    HDC client = GetDC(window);
    SetPixel(client, 0, 0, RGB(255, 0, 0));
    fillWith(client, RGB(0, 0, 255), RECT { 5, 5, 6, 6 });
    ReleaseDC(window, client);
    HDC whole = GetWindowDC(window);
    // This corner belongs to the border, which the client context cannot reach.
    SetPixel(whole, 19, 19, RGB(255, 0, 0));
    EXPECT_EQ(GetPixel(whole, 1, 1), RGB(255, 0, 0)) << "the window context reads what the client context drew";
    ReleaseDC(window, whole);
    Pixels seen = pixelsOf(window);
    EXPECT_EQ(seen.at(1, 1), kRed);
    EXPECT_EQ(seen.at(6, 6), kBlue);
    EXPECT_EQ(seen.at(0, 0), kWhite);
    EXPECT_EQ(seen.at(19, 19), kRed);
}

TEST_F(Painting, AContextKeptWhileItsWindowChangesFollowsIt)
{
    // Taken while the window is hidden and has no size, used once it is shown.
    HWND window = make("window", WS_POPUP | WS_BORDER, 0, 0, 0, 0);
    // The context has to work out its origin and clipping anew after each change. With values
    // fixed here, for a hidden window without size, it would never draw anything.
    HDC kept = GetDC(window);
    ASSERT_NE(kept, nullptr);
    // 22 x 12 less a one-pixel border leaves a client area of 20 x 10, which is (1,1) to (20,10)
    // in the window; the checks read both of its corners.
    SetWindowPos(window, nullptr, 10, 10, 22, 12, SWP_NOZORDER | SWP_NOACTIVATE);
    ShowWindow(window, SW_SHOW);
    fillWith(kept, RGB(255, 0, 0));
    Pixels seen = pixelsOf(window);
    EXPECT_EQ(seen.at(1, 1), kRed);
    EXPECT_EQ(seen.at(20, 10), kRed);
    EXPECT_EQ(seen.at(0, 0), kWhite) << "the border";

    HWND child = make("child", WS_CHILD | WS_VISIBLE, 0, 0, 4, 4, window);
    HDC childDC = GetDC(child);
    // The child's corner is now at client (10,5) of its parent, hence at (11,6) in the snapshot,
    // which includes the border.
    MoveWindow(child, 10, 5, 4, 4, FALSE);
    SetPixel(childDC, 0, 0, RGB(0, 0, 255));
    EXPECT_EQ(pixelsOf(window).at(11, 6), kBlue) << "the child's context moved with it";
    ReleaseDC(child, childDC);

    // The context outlives its window: drawing through it does nothing and reading gives
    // CLR_INVALID, but it still has to be released, and that succeeds.
    DestroyWindow(window);
    fillWith(kept, RGB(0, 0, 255));
    EXPECT_EQ(GetPixel(kept, 1, 1), CLR_INVALID) << "the context of a window that went draws nothing";
    EXPECT_EQ(ReleaseDC(window, kept), 1);
}

TEST_F(Painting, ContextsAreReleasedOnceToTheirOwnWindow)
{
    // Counted before the windows are made and compared while both still exist, so neither a live
    // window nor a refused call may leave a GDI object behind.
    int before = twLiveGdiObjectCount();
    HWND one = make("one", WS_POPUP | WS_VISIBLE, 0, 0, 20, 20);
    HWND other = make("other", WS_POPUP | WS_VISIBLE, 0, 0, 20, 20);
    HDC dc = GetDC(one);
    ASSERT_NE(dc, nullptr);
    // This refusal and the next must leave the context as it was, since releasing it to its own
    // window succeeds afterwards.
    EXPECT_EQ(DeleteDC(dc), FALSE) << "a window's context is released, not deleted";
    EXPECT_EQ(ReleaseDC(other, dc), 0) << "released to another window";
    EXPECT_EQ(ReleaseDC(one, dc), 1);
    EXPECT_EQ(ReleaseDC(one, dc), 0) << "released twice";
    EXPECT_EQ(twLiveGdiObjectCount(), before);

    DestroyWindow(other);
    SetLastError(0);
    EXPECT_EQ(GetDC(other), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_WINDOW_HANDLE);
    // A null window gives a context for the screen, which must be released with a null window too.
    HDC screen = GetDC(nullptr);
    EXPECT_EQ(GetDeviceCaps(screen, HORZRES), 1024);
    EXPECT_EQ(GetPixel(screen, 1000, 700), CLR_INVALID) << "no window of the process lies there";
    EXPECT_EQ(ReleaseDC(nullptr, screen), 1);
}

TEST_F(Painting, AGrownWindowKeepsWhatItShowed)
{
    HWND window = make("window", WS_POPUP | WS_VISIBLE, 0, 0, 20, 20);
    HDC dc = GetDC(window);
    fillWith(dc, RGB(255, 0, 0));
    ReleaseDC(window, dc);
    // The window moves as well as changing size. What survives is the part common to both sizes,
    // 20 x 10 from the corner: (19,9) is its last pixel and (20,0) the first one gained.
    SetWindowPos(window, nullptr, 50, 50, 30, 10, SWP_NOZORDER | SWP_NOACTIVATE);
    Pixels seen = pixelsOf(window);
    ASSERT_EQ(seen.width, 30);
    ASSERT_EQ(seen.height, 10);
    EXPECT_EQ(seen.at(19, 9), kRed);
    EXPECT_EQ(seen.at(20, 0), kWhite) << "the part gained starts white";
}

TEST_F(Painting, AHugeWindowKeepsOnlyWhatASurfaceHolds)
{
    // At four bytes a pixel, a surface of 1048576 x 1048576 would need 4 TiB, so the window is
    // made at that size but its surface is held to a width of 4096.
    HWND huge = make("huge", WS_POPUP | WS_VISIBLE, 0, 0, 1 << 20, 1 << 20);
    ASSERT_NE(huge, nullptr);
    HDC dc = GetDC(huge);
    ASSERT_NE(dc, nullptr);
    EXPECT_EQ(SetPixel(dc, 10, 10, RGB(255, 0, 0)), RGB(255, 0, 0));
    // SetPixel answers CLR_INVALID for a point outside what can be drawn on; 5000 is beyond 4096
    // although well within the window.
    EXPECT_EQ(SetPixel(dc, 5000, 10, RGB(255, 0, 0)), CLR_INVALID) << "beyond what the surface keeps";
    ReleaseDC(huge, dc);
    Pixels seen = pixelsOf(huge);
    EXPECT_EQ(seen.width, 4096);
    EXPECT_EQ(seen.at(10, 10), kRed);
}

TEST_F(Painting, AWindowSnapshotIsItsRectangleOnItsTopLevelSurface)
{
    HWND top = make("top", WS_POPUP | WS_VISIBLE, 0, 0, 60, 40);
    HWND child = make("child", WS_CHILD | WS_VISIBLE, 10, 5, 20, 10, top);
    HDC dc = GetDC(child);
    SetPixel(dc, 0, 0, RGB(255, 0, 0));
    ReleaseDC(child, dc);
    // The child draws on the surface of the top window, at (10,5) there. Its snapshot is cut out
    // of that surface, so (0,0) is the child's own corner again.
    Pixels seen = pixelsOf(child);
    EXPECT_EQ(seen.width, 20);
    EXPECT_EQ(seen.height, 10);
    EXPECT_EQ(seen.at(0, 0), kRed);

    std::string path = fDirectory + "/child.png";
    ASSERT_TRUE(twWriteWindowPng(child, path.c_str()));
    Pixels read;
    // Reading the file back must give the very same pixels, so the picture is written without
    // loss.
    ASSERT_TRUE(twReadPng(path.c_str(), &read.width, &read.height, &read.data));
    EXPECT_EQ(read.data, seen.data);
    // Destroying the top window takes the child with it, and a window that is gone cannot be
    // written.
    DestroyWindow(top);
    EXPECT_FALSE(twWriteWindowPng(child, path.c_str()));
}

// --- The update region ---------------------------------------------------------------------

TEST_F(Painting, TheUpdateRegionGrowsAndShrinks)
{
    HWND window = make("window", WS_POPUP | WS_VISIBLE, 0, 0, 100, 100);
    // A new window waits to be painted whole. Emptying the queue first means that the steps below
    // start from an empty update region.
    pump();
    ASSERT_EQ(updateText(window), "none") << "painted when the queue was emptied";
    struct Step {
        const char* what;
        std::function<void()> act;
        const char* box;
        int kind;
    };
    Owned<HRGN> ellipse(CreateEllipticRgn(20, 20, 40, 40));
    const RECT small { 10, 10, 20, 20 };
    const RECT far { 50, 50, 60, 60 };
    const RECT across { -10, -10, 5, 5 };
    // The steps build on each other: each starts with the region the one before left, so their
    // order matters. Two rectangles apart have the box 10,10-60,60, and only COMPLEXREGION tells
    // them from a single rectangle of that size. The ellipse joins 0,0-5,5, left from the step
    // before it, for a box of 0,0-40,40; validating it leaves 0,0-5,5 again.
    const Step steps[] = {
        { "a rectangle", [&] { InvalidateRect(window, &small, FALSE); }, "10,10-20,20", SIMPLEREGION },
        { "a second one apart", [&] { InvalidateRect(window, &far, FALSE); }, "10,10-60,60", COMPLEXREGION },
        { "the first validated", [&] { ValidateRect(window, &small); }, "50,50-60,60", SIMPLEREGION },
        { "all validated", [&] { ValidateRect(window, nullptr); }, "none", NULLREGION },
        { "a rectangle reaching outside, cut to the client area", [&] { InvalidateRect(window, &across, TRUE); },
          "0,0-5,5", SIMPLEREGION },
        { "a region", [&] { InvalidateRgn(window, ellipse, FALSE); }, "0,0-40,40", COMPLEXREGION },
        { "the region validated", [&] { ValidateRgn(window, ellipse); }, "0,0-5,5", SIMPLEREGION },
        { "the whole window", [&] { InvalidateRect(window, nullptr, FALSE); }, "0,0-100,100", SIMPLEREGION },
    };
    Owned<HRGN> copy(CreateRectRgn(0, 0, 0, 0));
    for (const Step& step : steps) {
        step.act();
        EXPECT_EQ(updateText(window), step.box) << step.what;
        EXPECT_EQ(GetUpdateRgn(window, copy, FALSE), step.kind) << step.what;
    }
    // The copy still holds the region of the last step, the whole client area. Comparing regions
    // is stricter than comparing boxes, as it would show a hole.
    Owned<HRGN> whole(CreateRectRgn(0, 0, 100, 100));
    EXPECT_TRUE(EqualRgn(copy, whole));
    EXPECT_EQ(GetUpdateRgn(window, reinterpret_cast<HRGN>(0x1234), FALSE), ERROR);
}

TEST_F(Painting, ManyInvalidationsGiveOnePaintOfTheirUnion)
{
    HWND window = make("window", WS_POPUP | WS_VISIBLE, 0, 0, 100, 100);
    pump();
    // Installed after the first pump, so the paint every new window gets is not counted.
    paintWith(window, RGB(255, 0, 0));
    const RECT first { 10, 10, 20, 20 };
    const RECT second { 60, 70, 80, 90 };
    InvalidateRect(window, &first, FALSE);
    InvalidateRect(window, &second, FALSE);
    pump();
    EXPECT_EQ(fPaints, 1);
    // The rectangle given to the handler is the box around both areas, though the context is cut
    // to the areas themselves: (40,40) lies in the box but in neither area, and stays white.
    EXPECT_EQ(text(fLastPaint.rcPaint), "10,10-80,90");
    EXPECT_FALSE(fLastPaint.fErase) << "no erasing was asked for";
    Pixels seen = pixelsOf(window);
    EXPECT_EQ(seen.at(15, 15), kRed);
    EXPECT_EQ(seen.at(70, 80), kRed);
    EXPECT_EQ(seen.at(40, 40), kWhite) << "the paint context is cut to the update region";
    // WM_PAINT is not queued like other messages but offered for as long as an update region
    // remains, so a window left unvalidated would be offered one here.
    MSG msg;
    EXPECT_FALSE(PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE)) << "painting validated the window";
}

TEST_F(Painting, ChildrenTakePartAsTheFlagsAndTheParentsStyleSay)
{
    struct Case {
        DWORD parentStyle;
        UINT flags;
        RECT area;
        const char* child;
    };
    // The child's border puts its client corner at (21,21) in the parent, so an area ending at 30
    // reaches 9 pixels into it: "0,0-9,9". WS_CLIPCHILDREN on the parent keeps the child out
    // unless RDW_ALLCHILDREN asks for it. The last area starts at 70, past the child's end at 60.
    const Case cases[] = {
        { 0, RDW_INVALIDATE, { 0, 0, 30, 30 }, "0,0-9,9" },
        { WS_CLIPCHILDREN, RDW_INVALIDATE, { 0, 0, 30, 30 }, "none" },
        { WS_CLIPCHILDREN, RDW_INVALIDATE | RDW_ALLCHILDREN, { 0, 0, 30, 30 }, "0,0-9,9" },
        { 0, RDW_INVALIDATE | RDW_NOCHILDREN, { 0, 0, 30, 30 }, "none" },
        { 0, RDW_INVALIDATE, { 70, 70, 90, 90 }, "none" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.parentStyle << " " << c.flags << " " << text(c.area));
        HWND parent = make("parent", WS_POPUP | WS_VISIBLE | c.parentStyle, 0, 0, 100, 100);
        HWND child = make("child", WS_CHILD | WS_VISIBLE | WS_BORDER, 20, 20, 40, 40, parent);
        pump();
        ASSERT_TRUE(RedrawWindow(parent, &c.area, nullptr, c.flags));
        EXPECT_EQ(updateText(child), c.child);
        EXPECT_EQ(twNeedsPaint(child), std::string(c.child) != "none") << "the child's border waits too";
        DestroyWindow(parent);
    }
}

TEST_F(Painting, RedrawingSwitchedOffTakesNoInvalidationAndPaintsNothing)
{
    HWND window = make("window", WS_POPUP | WS_VISIBLE, 0, 0, 50, 50);
    pump();
    const RECT waiting { 0, 0, 10, 10 };
    // This waits from before redrawing is switched off, so it tells apart refusing new areas from
    // dropping old ones.
    InvalidateRect(window, &waiting, FALSE);
    SendMessage(window, WM_SETREDRAW, FALSE, 0);
    EXPECT_TRUE(IsWindowVisible(window)) << "the window stays visible";
    InvalidateRect(window, nullptr, TRUE);
    EXPECT_EQ(updateText(window), "0,0-10,10") << "the invalidation was not taken";
    MSG msg;
    // The filter asks for WM_PAINT alone, so another message in the queue cannot confuse the
    // answer.
    EXPECT_FALSE(PeekMessage(&msg, nullptr, WM_PAINT, WM_PAINT, PM_NOREMOVE)) << "no WM_PAINT while off";
    HDC dc = GetDC(window);
    fillWith(dc, RGB(255, 0, 0));
    ReleaseDC(window, dc);
    EXPECT_EQ(pixelsOf(window).at(20, 20), kWhite) << "a context draws nothing while off";

    SendMessage(window, WM_SETREDRAW, TRUE, 0);
    // What was refused or not drawn meanwhile is not made up for: after switching on, a program
    // has to invalidate whatever it changed.
    EXPECT_EQ(updateText(window), "0,0-10,10") << "switching on invalidates nothing";
    EXPECT_TRUE(PeekMessage(&msg, nullptr, WM_PAINT, WM_PAINT, PM_NOREMOVE)) << "what waited is painted";
}

TEST_F(Painting, TheBackgroundIsErasedWithTheClassBrush)
{
    Owned<HBRUSH> red(CreateSolidBrush(RGB(255, 0, 0)));
    struct Case {
        const char* className;
        HBRUSH background;
        std::uint32_t expected;
        BOOL erase;
    };
    // A class may name a system colour in place of a brush, as the colour's index plus one; the
    // one added keeps index 0 from looking like no brush at all. With no brush nothing is erased:
    // the surface stays white and fErase remains set, which leaves the erasing to the handler.
    const Case cases[] = {
        { "TwBrushBackground", red.get(), kRed, FALSE },
        { "TwSystemColourBackground", reinterpret_cast<HBRUSH>(COLOR_HIGHLIGHT + 1), 0x000080, FALSE },
        { "TwNoBackground", nullptr, kWhite, TRUE },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.className);
        ASSERT_NE(registerTestClass(c.className, 0, c.background), 0);
        HWND window = makeOf(c.className, "window", WS_POPUP | WS_VISIBLE, 0, 0, 30, 30);
        // The handler draws nothing itself, so the pixel read below shows only what the erasing
        // did.
        paintWith(window, CLR_INVALID);
        pump();
        EXPECT_EQ(pixelsOf(window).at(10, 10), c.expected);
        EXPECT_EQ(fLastPaint.fErase, c.erase) << "fErase tells the window that it must erase";
        DestroyWindow(window);
    }
    // A system colour is read when the background is erased.
    HWND window = makeOf("TwSystemColourBackground", "window", WS_POPUP | WS_VISIBLE, 0, 0, 30, 30);
    pump();
    const int index = COLOR_HIGHLIGHT;
    const DWORD green = RGB(0, 128, 0);
    // The class is not registered again, so the new colour can only appear if the index is looked
    // up at the time of erasing.
    twSetSysColors(1, &index, &green);
    // TRUE asks for the background to be erased again; with FALSE the old colour would remain.
    InvalidateRect(window, nullptr, TRUE);
    pump();
    EXPECT_EQ(pixelsOf(window).at(10, 10), 0x008000u);
}

TEST_F(Painting, APaintMessageWithAContextPaintsIntoThatContextAndValidatesNothing)
{
    Owned<HBRUSH> red(CreateSolidBrush(RGB(255, 0, 0)));
    ASSERT_NE(registerTestClass("TwRed", 0, red.get()), 0);
    // The queue is not pumped after this, so the window still waits to be painted whole, which the
    // last check relies on.
    HWND window = makeOf("TwRed", "window", WS_POPUP | WS_VISIBLE, 0, 0, 30, 30);
    tw::gdi::test::Canvas canvas(8, 8);
    // A context passed in wParam takes the place of the one BeginPaint would give. The class
    // background fills the 8 x 8 canvas up to its last pixel, and the window's surface and update
    // region are left alone.
    EXPECT_EQ(SendMessage(window, WM_PAINT, reinterpret_cast<WPARAM>(canvas.dc()), 0), 0);
    EXPECT_EQ(canvas.at(7, 7), kRed);
    EXPECT_EQ(pixelsOf(window).at(5, 5), kWhite) << "the window itself is not painted";
    EXPECT_EQ(updateText(window), "0,0-30,30") << "nor validated";
}

// --- Placement -------------------------------------------------------------------------------

TEST_F(Painting, AChildMovedOrHiddenUncoversItsParent)
{
    struct Case {
        const char* what;
        std::function<void(HWND)> act;
        const char* parent;
        const char* child;
        const char* sibling;
    };
    // The returned action copies the numbers, as it runs long after place has returned. Each
    // action takes the child as its argument because the windows are made anew for every case.
    auto place = [](int x, int y, int cx, int cy, UINT flags) {
        return [=](HWND child) { SetWindowPos(child, nullptr, x, y, cx, cy, SWP_NOZORDER | SWP_NOACTIVATE | flags); };
    };
    // The parent's region covers both where the child was and where it is now. Moving it from
    // (10,10)-(50,50) to (60,10)-(100,50) gives a box of 10,10-100,50. Moved to (100,100), it
    // shares its place with the sibling, which must then repaint that part, 0,0-40,40 in its own
    // units. SWP_NOREDRAW and a placement that changes nothing invalidate no window.
    const Case cases[] = {
        { "moved", place(60, 10, 0, 0, SWP_NOSIZE), "10,10-100,50", "0,0-40,40", "none" },
        { "moved without redrawing", place(60, 10, 0, 0, SWP_NOSIZE | SWP_NOREDRAW), "none", "none", "none" },
        { "sized", place(0, 0, 80, 80, SWP_NOMOVE), "10,10-90,90", "0,0-80,80", "none" },
        { "moved onto the sibling", place(100, 100, 0, 0, SWP_NOSIZE), "10,10-140,140", "0,0-40,40", "0,0-40,40" },
        { "hidden", [](HWND child) { ShowWindow(child, SW_HIDE); }, "10,10-50,50", "none", "none" },
        { "sent below its sibling",
          [](HWND child) { SetWindowPos(child, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE); },
          "10,10-50,50", "0,0-40,40", "none" },
        { "placed without a change", place(10, 10, 40, 40, 0), "none", "none", "none" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HWND parent = make("parent", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, 200, 200);
        HWND child = make("child", WS_CHILD | WS_VISIBLE, 10, 10, 40, 40, parent);
        HWND sibling = make("sibling", WS_CHILD | WS_VISIBLE, 100, 100, 50, 50, parent);
        // Paints the three new windows, so that what is found afterwards comes from the action
        // alone.
        pump();
        c.act(child);
        EXPECT_EQ(updateText(parent), c.parent);
        EXPECT_EQ(updateText(child), c.child);
        EXPECT_EQ(updateText(sibling), c.sibling);
        DestroyWindow(parent);
    }
}

TEST_F(Painting, ASiblingWaitingToBePaintedPassesWhatIsUncoveredToItsChildren)
{
    HWND parent = make("parent", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, 200, 200);
    HWND waiting = make("waiting", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, 100, 100, 50, 50, parent);
    HWND inner = make("inner", WS_CHILD | WS_VISIBLE, 0, 0, 20, 20, waiting);
    HWND mover = make("mover", WS_CHILD | WS_VISIBLE, 100, 100, 30, 30, parent);
    pump();
    // The waiting window clips its children, so this leaves the inner one valid: the starting
    // point the two assertions pin down.
    InvalidateRect(waiting, nullptr, TRUE);
    ASSERT_EQ(updateText(waiting), "0,0-50,50");
    ASSERT_EQ(updateText(inner), "none");
    // The mover leaves (100,100)-(130,130), which takes in all of the inner window. The waiting
    // window is invalid as a whole already and cannot show the difference; stopping there because
    // nothing is added to it would leave the inner window unpainted.
    SetWindowPos(mover, nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    EXPECT_EQ(updateText(waiting), "0,0-50,50");
    EXPECT_EQ(updateText(inner), "0,0-20,20") << "the child of a window that waits whole is uncovered too";
    DestroyWindow(parent);
}

TEST_F(Painting, AGrownTopLevelWindowPaintsWhatItGained)
{
    registerTestClass("TwHRedraw", CS_HREDRAW, nullptr);
    struct Case {
        const char* className;
        int width;
        int height;
        RECT expected[2];  // the update region as rectangles
    };
    // From 100 x 100, a size of 150 x 120 gains a strip on the right and one below across the full
    // new width. Getting narrower gains nothing, so 80 x 120 leaves only the strip below.
    // CS_HREDRAW invalidates everything when the width changes, but not when only the height does.
    const Case cases[] = {
        { kTestClass, 150, 120, { { 100, 0, 150, 100 }, { 0, 100, 150, 120 } } },
        { kTestClass, 80, 120, { { 0, 100, 80, 120 }, {} } },
        { "TwHRedraw", 150, 100, { { 0, 0, 150, 100 }, {} } },
        { "TwHRedraw", 100, 120, { { 0, 100, 100, 120 }, {} } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.className << " " << c.width << "x" << c.height);
        HWND window = makeOf(c.className, "window", WS_POPUP | WS_VISIBLE, 0, 0, 100, 100);
        pump();
        SetWindowPos(window, nullptr, 0, 0, c.width, c.height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        Owned<HRGN> expected(CreateRectRgnIndirect(&c.expected[0]));
        // An empty second rectangle adds nothing to the union, so cases with one strip need no
        // special treatment.
        Owned<HRGN> second(CreateRectRgnIndirect(&c.expected[1]));
        CombineRgn(expected, expected, second, RGN_OR);
        Owned<HRGN> update(CreateRectRgn(0, 0, 0, 0));
        GetUpdateRgn(window, update, FALSE);
        // The regions are compared, not their boxes: the two strips of the first case have the box
        // 0,0-150,120, the same as the whole window.
        EXPECT_TRUE(EqualRgn(update, expected)) << updateText(window);
        DestroyWindow(window);
    }
}

// --- Scrolling -------------------------------------------------------------------------------

class Scrolling : public Painting {
protected:
    void SetUp() override
    {
        Painting::SetUp();
        fWindow = make("window", WS_POPUP | WS_VISIBLE, 0, 0, 100, 100);
        fChild = make("child", WS_CHILD | WS_VISIBLE, 10, 10, 20, 20, fWindow);
        pump();
        HDC dc = GetDC(fWindow);
        fillWith(dc, RGB(255, 0, 0), RECT { 0, 0, 100, 50 });
        fillWith(dc, RGB(0, 0, 255), RECT { 0, 50, 100, 100 });
        ReleaseDC(fWindow, dc);
    }

    HWND fWindow { nullptr };
    HWND fChild { nullptr };
};

TEST_F(Scrolling, ThePixelsMoveAndWhatIsUncoveredIsInvalidated)
{
    // An area already waiting has to travel with the pixels it stands for, or the stale part would
    // be left unpainted in its new place: rows 60 to 70 become 50 to 60.
    const RECT waiting { 0, 60, 10, 70 };
    InvalidateRect(fWindow, &waiting, FALSE);
    // A negative distance moves up: the colour line goes from row 50 to row 40, and the bottom ten
    // rows, 90 to 100, are left without content.
    ASSERT_TRUE(ScrollWindow(fWindow, 0, -10, nullptr, nullptr));
    Pixels seen = pixelsOf(fWindow);
    EXPECT_EQ(seen.at(50, 39), kRed);
    EXPECT_EQ(seen.at(50, 40), kBlue) << "the blue half moved up by ten";
    Owned<HRGN> update(CreateRectRgn(0, 0, 0, 0));
    GetUpdateRgn(fWindow, update, FALSE);
    Owned<HRGN> expected(CreateRectRgn(0, 90, 100, 100));
    Owned<HRGN> moved(CreateRectRgn(0, 50, 10, 60));
    CombineRgn(expected, expected, moved, RGN_OR);
    EXPECT_TRUE(EqualRgn(update, expected)) << "the uncovered strip, and what waited moved with the pixels: "
                                            << updateText(fWindow);
    EXPECT_EQ(text(rectOf(fChild)), "10,0-30,20") << "the child moved with them";
}

TEST_F(Scrolling, ChildrenMoveEvenWhenNothingIsLeftToDraw)
{
    const RECT nothing { 0, 0, 0, 0 };
    // The clip rectangle is empty, so no pixel may move, but the child is still shifted by (5,7).
    ASSERT_TRUE(ScrollWindow(fWindow, 5, 7, nullptr, &nothing));
    EXPECT_EQ(text(rectOf(fChild)), "15,17-35,37");
    // Had the pixels moved down by seven, this point would show what was at row 45, which is red.
    EXPECT_EQ(pixelsOf(fWindow).at(50, 52), kBlue) << "no pixel changed";
    EXPECT_EQ(updateText(fWindow), "none");
    EXPECT_EQ(updateText(fChild), "0,0-20,20") << "the child must draw itself where it went";
}

TEST_F(Scrolling, ScrollWindowExAnswersTheUncoveredAreaAndMovesTheChildrenItIsAskedTo)
{
    const RECT right { 50, 0, 100, 100 };
    Owned<HRGN> uncovered(CreateRectRgn(0, 0, 0, 0));
    RECT box {};
    // Only the right half scrolls, by 20 to the right, so the uncovered area is the strip from 50
    // to 70. It comes back both as a region and as a box; the answer is the kind of that region.
    EXPECT_EQ(ScrollWindowEx(fWindow, 20, 0, &right, nullptr, uncovered, &box, SW_SCROLLCHILDREN), SIMPLEREGION);
    EXPECT_EQ(text(box), "50,0-70,100");
    EXPECT_EQ(updateText(fWindow), "none") << "without SW_INVALIDATE nothing is invalidated";
    EXPECT_EQ(text(rectOf(fChild)), "10,10-30,30") << "the child lies outside the scrolled rectangle";
    // With no rectangle given the whole client area scrolls, so this time the child goes along.
    // SW_INVALIDATE hands the uncovered top ten rows to the update region, which the first call
    // left empty.
    EXPECT_EQ(ScrollWindowEx(fWindow, 0, 10, nullptr, nullptr, nullptr, nullptr, SW_SCROLLCHILDREN | SW_INVALIDATE),
              SIMPLEREGION);
    EXPECT_EQ(text(rectOf(fChild)), "10,20-30,40");
    EXPECT_EQ(updateText(fWindow), "0,0-100,10");
    EXPECT_EQ(ScrollWindowEx(nullptr, 0, 10, nullptr, nullptr, nullptr, nullptr, 0), ERROR);
}

// --- The frame ------------------------------------------------------------------------------

TEST_F(Painting, TheFrameIsDrawnWithinTheRegionItIsGivenAndNeverOnTheClientArea)
{
    HWND window = make("window", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 100, 120, 80);
    pump();
    HDC whole = GetWindowDC(window);
    // Everything is painted blue first, frame included, so any pixel of another colour later was
    // drawn by WM_NCPAINT.
    fillWith(whole, RGB(0, 0, 255));
    ReleaseDC(window, whole);
    // The left half of the caption, in screen coordinates.
    Owned<HRGN> region(CreateRectRgn(100, 100, 160, 130));
    // The region is in screen coordinates and the window stands at (100,100), so in the window it
    // covers (0,0)-(60,30): the point (40,10) is inside and (80,10) outside.
    SendMessage(window, WM_NCPAINT, reinterpret_cast<WPARAM>(region.get()), 0);
    Pixels seen = pixelsOf(window);
    EXPECT_NE(seen.at(40, 10), kBlue) << "the caption within the region";
    EXPECT_EQ(seen.at(80, 10), kBlue) << "the caption beyond it";
    // The value 1 in place of a region asks for the whole frame.
    SendMessage(window, WM_NCPAINT, 1, 0);
    seen = pixelsOf(window);
    EXPECT_NE(seen.at(80, 10), kBlue) << "all of the frame";
    EXPECT_EQ(seen.at(60, 50), kBlue) << "the client area";
}

TEST_F(Painting, TheCaptionShowsWhetherTheWindowIsActive)
{
    HWND window = make("window", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 120, 80);
    pump();
    // Takes a new snapshot on each call, so the same point in the caption can be read before and
    // after the change.
    auto caption = [&] { return pixelsOf(window).at(60, 5); };
    EXPECT_EQ(caption(), 0x000080u) << "COLOR_ACTIVECAPTION";
    // Making this window activates it. The queue is not pumped before the next reading, so the
    // first window's caption must have been redrawn during the activation itself.
    HWND other = make("other", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 200, 0, 120, 80);
    ASSERT_EQ(GetActiveWindow(), other);
    EXPECT_EQ(caption(), 0x808080u) << "COLOR_INACTIVECAPTION, drawn at once";
}

// --- Threads --------------------------------------------------------------------------------

TEST_F(Painting, AnInvalidationFromAnotherThreadWakesTheWindowsThread)
{
    HWND window = make("window", WS_POPUP | WS_VISIBLE, 0, 0, 50, 50);
    pump();
    std::thread other([window] {
        const RECT area { 1, 2, 3, 4 };
        InvalidateRect(window, &area, FALSE);
    });
    MSG msg {};
    // The thread may already be asleep in this call when the area is invalidated, and must be
    // woken for it; if it were not, the test would hang here.
    ASSERT_TRUE(GetMessage(&msg, nullptr, 0, 0));
    EXPECT_EQ(msg.message, WM_PAINT);
    EXPECT_EQ(msg.hwnd, window);
    // The message was taken but not dispatched, so nothing has painted yet and the update region
    // is still there to be read.
    EXPECT_EQ(updateText(window), "1,2-3,4");
    other.join();
}

// --- A scene ----------------------------------------------------------------------------------

// A frame window that clips its children, with overlapping children that do
// and do not clip their siblings, a child with edges and scroll bars, and a
// grandchild cut by its parent's client area; each names itself in its
// background colour.
TEST_F(Painting, ClippedChildWindowsMatchTheirGoldenPicture)
{
    Owned<HBRUSH> sand(CreateSolidBrush(RGB(230, 210, 160)));
    Owned<HBRUSH> teal(CreateSolidBrush(RGB(60, 160, 160)));
    Owned<HBRUSH> rose(CreateSolidBrush(RGB(220, 140, 160)));
    Owned<HBRUSH> sky(CreateSolidBrush(RGB(150, 190, 240)));
    registerTestClass("TwSceneFrame", 0, reinterpret_cast<HBRUSH>(COLOR_APPWORKSPACE + 1));
    registerTestClass("TwSceneSand", 0, sand.get());
    registerTestClass("TwSceneTeal", 0, teal.get());
    registerTestClass("TwSceneRose", 0, rose.get());
    registerTestClass("TwSceneSky", 0, sky.get());
    registerTestClass("TwSceneWindow", 0, reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1));

    // The frame is made without WS_VISIBLE, so none of its children can be painted before their
    // handlers are in place.
    HWND frame = makeOf("TwSceneFrame", "Clipped children", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, 10, 10, 260, 200);
    HWND under = makeOf("TwSceneSand", "under", WS_CHILD | WS_VISIBLE | WS_BORDER, 10, 10, 110, 70, frame);
    HWND over = makeOf("TwSceneTeal", "over", WS_CHILD | WS_VISIBLE | WS_BORDER | WS_CLIPSIBLINGS, 60, 40, 110, 60,
                       frame);
    HWND edged = makeOf("TwSceneWindow", "edged", WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_HSCROLL, 10, 100, 130, 70,
                        frame, WS_EX_CLIENTEDGE);
    HWND holder = makeOf("TwSceneRose", "holder", WS_CHILD | WS_VISIBLE | WS_BORDER | WS_CLIPCHILDREN, 150, 90, 90,
                         70, frame);
    // At (40,30) with a size of 80 x 60 it would reach (120,90), but the holder's client area is
    // only 88 x 68, so its right and bottom edges are cut off.
    HWND cut = makeOf("TwSceneSky", "cut", WS_CHILD | WS_VISIBLE | WS_BORDER, 40, 30, 80, 60, holder);
    HWND loose = makeOf("TwSceneSand", "loose", WS_CHILD | WS_VISIBLE | WS_BORDER, 130, 20, 100, 40, frame);
    ASSERT_TRUE(frame && under && over && edged && holder && cut && loose);
    // Each child made lies below those made before it, and they are painted
    // from the top down: "over" clips its siblings and keeps out of "under",
    // "loose" does not and paints over "over".
    for (HWND window : { under, over, edged, holder, cut, loose }) {
        handle(window, [](HWND w, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
            if (message != WM_PAINT)
                return std::nullopt;
            PAINTSTRUCT paint {};
            HDC dc = BeginPaint(w, &paint);
            char title[32] {};
            GetWindowText(w, title, sizeof title);
            RECT client {};
            GetClientRect(w, &client);
            // A transparent background mode leaves the class colour behind the letters, so the
            // erased background stays visible in the picture.
            SetBkMode(dc, TRANSPARENT);
            DrawText(dc, title, -1, &client, DT_SINGLELINE | DT_CENTER | DT_VCENTER);
            // The diagonal crosses the whole client area, so the picture shows where clipping
            // breaks it off.
            MoveToEx(dc, 0, 0, nullptr);
            LineTo(dc, client.right, client.bottom);
            EndPaint(w, &paint);
            return 0;
        });
    }
    // Showing the frame makes its children visible too, and the pump then lets each window paint
    // before the picture is taken.
    ShowWindow(frame, SW_SHOW);
    pump();
    // The snapshot covers the whole frame window, so its caption and borders are compared along
    // with the children.
    Pixels seen = pixelsOf(frame);
    tw::gdi::test::expectMatchesGolden(seen.width, seen.height, seen.data, "childwindows");
}

} // namespace
