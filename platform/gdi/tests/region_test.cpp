// Regions: combinations and their answers, boxes, tests of points and
// rectangles, the shapes, and clip regions of contexts.
#include "canvas.hpp"

#include <platform/kernel.hpp>

#include <gtest/gtest.h>

using namespace tw::gdi::test;

namespace {

// Right and bottom are exclusive, as in a RECT: { 0, 0, 5, 5 } covers pixels 0 to 4 both ways.
struct Box {
    int left, top, right, bottom;
};

// Turns a box into one string, so a single comparison covers all four edges and a failure prints
// both boxes in full.
std::string boxText(const RECT& r)
{
    return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + ","
        + std::to_string(r.bottom);
}

// The region's pixels in the 0..10 square, as '#' and '.', rows joined by '|'.
std::string pixelsOf(HRGN region, int size = 10)
{
    // Each pixel is asked for on its own through PtInRegion, so the string shows what the region
    // covers and not how it is stored. The separator goes before each row but the first, so none
    // is left at the end.
    std::string out;
    for (int y = 0; y < size; ++y) {
        if (y > 0)
            out += '|';
        for (int x = 0; x < size; ++x)
            out += PtInRegion(region, x, y) ? '#' : '.';
    }
    return out;
}

} // namespace

TEST(Regions, CombinationsAnswerTheKindOfTheResult)
{
    // `kind` is expected twice, from CombineRgn and from GetRgnBox on the result, so the two
    // answers have to agree. `box` is in the form of boxText.
    struct Case {
        const char* what;
        Box a;
        Box b;
        int mode;
        int kind;
        const char* box;
    };
    // Boxes that touch at x = 5 share no pixel, so their intersection is empty, yet their union is
    // again one rectangle and must be answered as simple. A hole or a missing corner makes the
    // result complex while its box can stay as it was. RGN_COPY ignores the second operand:
    // copying a box of width 0 gives an empty region although `b` is not empty.
    const Case cases[] = {
        { "overlapping and", { 0, 0, 10, 10 }, { 5, 5, 15, 15 }, RGN_AND, SIMPLEREGION, "5,5,10,10" },
        { "disjoint and", { 0, 0, 5, 5 }, { 6, 6, 9, 9 }, RGN_AND, NULLREGION, "0,0,0,0" },
        { "touching and", { 0, 0, 5, 5 }, { 5, 0, 9, 5 }, RGN_AND, NULLREGION, "0,0,0,0" },
        { "overlapping or", { 0, 0, 10, 10 }, { 5, 5, 15, 15 }, RGN_OR, COMPLEXREGION, "0,0,15,15" },
        { "side by side or", { 0, 0, 5, 5 }, { 5, 0, 9, 5 }, RGN_OR, SIMPLEREGION, "0,0,9,5" },
        { "stacked or", { 0, 0, 5, 5 }, { 0, 5, 5, 9 }, RGN_OR, SIMPLEREGION, "0,0,5,9" },
        { "contained or", { 0, 0, 10, 10 }, { 2, 2, 4, 4 }, RGN_OR, SIMPLEREGION, "0,0,10,10" },
        { "equal xor", { 0, 0, 10, 10 }, { 0, 0, 10, 10 }, RGN_XOR, NULLREGION, "0,0,0,0" },
        { "overlapping xor", { 0, 0, 10, 10 }, { 5, 5, 15, 15 }, RGN_XOR, COMPLEXREGION, "0,0,15,15" },
        { "half diff", { 0, 0, 10, 10 }, { 5, 0, 10, 10 }, RGN_DIFF, SIMPLEREGION, "0,0,5,10" },
        { "hole diff", { 0, 0, 10, 10 }, { 2, 2, 4, 4 }, RGN_DIFF, COMPLEXREGION, "0,0,10,10" },
        { "all diff", { 2, 2, 4, 4 }, { 0, 0, 10, 10 }, RGN_DIFF, NULLREGION, "0,0,0,0" },
        { "copy", { 1, 2, 3, 4 }, { 0, 0, 0, 0 }, RGN_COPY, SIMPLEREGION, "1,2,3,4" },
        { "copy of empty", { 3, 3, 3, 9 }, { 0, 0, 5, 5 }, RGN_COPY, NULLREGION, "0,0,0,0" },
    };
    for (const Case& c : cases) {
        Owned<HRGN> a(CreateRectRgn(c.a.left, c.a.top, c.a.right, c.a.bottom));
        Owned<HRGN> b(CreateRectRgn(c.b.left, c.b.top, c.b.right, c.b.bottom));
        // CombineRgn writes into a region that exists already and does not make one, so an empty
        // one is prepared.
        Owned<HRGN> result(CreateRectRgn(0, 0, 0, 0));
        EXPECT_EQ(CombineRgn(result, a, b, c.mode), c.kind) << c.what;
        RECT box {};
        EXPECT_EQ(GetRgnBox(result, &box), c.kind) << c.what;
        EXPECT_EQ(boxText(box), c.box) << c.what;
    }
}

TEST(Regions, OperandsStayUnchangedAndTheResultMayBeOne)
{
    Owned<HRGN> a(CreateRectRgn(0, 0, 10, 10));
    Owned<HRGN> b(CreateRectRgn(5, 5, 15, 15));
    Owned<HRGN> result(CreateRectRgn(0, 0, 0, 0));
    CombineRgn(result, a, b, RGN_AND);
    RECT box {};
    GetRgnBox(a, &box);
    EXPECT_EQ(boxText(box), "0,0,10,10");
    GetRgnBox(b, &box);
    EXPECT_EQ(boxText(box), "5,5,15,15");

    // Here `a` is both an operand and the result. Taking the corner from (5, 5) out of it leaves
    // an L shape: (0, 9) stays and (7, 7) goes.
    EXPECT_EQ(CombineRgn(a, a, b, RGN_DIFF), COMPLEXREGION);
    EXPECT_TRUE(PtInRegion(a, 0, 9));
    EXPECT_FALSE(PtInRegion(a, 7, 7));
}

TEST(Regions, EqualityIsByPixelsNotByHowTheyWereMade)
{
    Owned<HRGN> whole(CreateRectRgn(0, 0, 10, 4));
    Owned<HRGN> left(CreateRectRgn(0, 0, 4, 4));
    Owned<HRGN> right(CreateRectRgn(4, 0, 10, 4));
    Owned<HRGN> joined(CreateRectRgn(0, 0, 0, 0));
    // Two regions that meet at x = 4 are joined to cover the same pixels as `whole`.
    CombineRgn(joined, left, right, RGN_OR);
    EXPECT_TRUE(EqualRgn(whole, joined));
    OffsetRgn(joined, 1, 0);
    EXPECT_FALSE(EqualRgn(whole, joined));
    // Shifting back by the same amount restores equality, and the answer is still simple, so the
    // joined halves count as one rectangle.
    EXPECT_EQ(OffsetRgn(joined, -1, 0), SIMPLEREGION);
    EXPECT_TRUE(EqualRgn(whole, joined));
}

TEST(Regions, PointAndRectangleTestsUseHalfOpenEdges)
{
    // Covers pixels 2 to 5 both ways: (5, 5) is the last one inside, and 6 is already outside on
    // either axis.
    Owned<HRGN> region(CreateRectRgn(2, 2, 6, 6));
    EXPECT_TRUE(PtInRegion(region, 2, 2));
    EXPECT_TRUE(PtInRegion(region, 5, 5));
    EXPECT_FALSE(PtInRegion(region, 6, 5));
    EXPECT_FALSE(PtInRegion(region, 5, 6));
    // Starts at x = 6, the first column the region leaves out, so the two only touch. The
    // rectangle after it shares the single pixel (5, 5), and that is enough.
    RECT touching { 6, 0, 9, 9 };
    RECT overlapping { 5, 5, 9, 9 };
    EXPECT_FALSE(RectInRegion(region, &touching));
    EXPECT_TRUE(RectInRegion(region, &overlapping));
}

TEST(Regions, ShapesCoverTheirPixels)
{
    Owned<HRGN> ellipse(CreateEllipticRgn(0, 0, 10, 10));
    EXPECT_EQ(pixelsOf(ellipse), "...####...|.########.|.########.|##########|##########|"
                                 "##########|##########|.########.|.########.|...####...");
    Owned<HRGN> round(CreateRoundRectRgn(0, 0, 10, 6, 4, 4));
    // Only the top row is compared: with corner ellipses of 4 x 4 it loses one pixel at each end.
    EXPECT_EQ(pixelsOf(round).substr(0, 10), ".########.");

    // A five-pointed star: its centre is outside with ALTERNATE, inside with
    // WINDING.
    const POINT star[] = { { 5, 0 }, { 8, 10 }, { 0, 4 }, { 10, 4 }, { 2, 10 } };
    // The star's outline runs twice around its centre. An even count is outside under ALTERNATE,
    // while WINDING takes any count but zero as inside. The tip at (5, 2) is enclosed once, so it
    // is inside either way.
    Owned<HRGN> alternate(CreatePolygonRgn(star, 5, ALTERNATE));
    Owned<HRGN> winding(CreatePolygonRgn(star, 5, WINDING));
    EXPECT_FALSE(PtInRegion(alternate, 5, 5));
    EXPECT_TRUE(PtInRegion(winding, 5, 5));
    EXPECT_TRUE(PtInRegion(alternate, 5, 2));
    EXPECT_EQ(GetRgnBox(winding, nullptr), ERROR);
}

TEST(Regions, SelectingAClipCopiesTheRegion)
{
    Canvas canvas(10, 10);
    Owned<HRGN> clip(CreateRectRgn(0, 0, 5, 10));
    EXPECT_EQ(SelectClipRgn(canvas.dc(), clip), SIMPLEREGION);
    // Changing the region afterwards does not change the clip.
    SetRectRgn(clip, 0, 0, 10, 10);
    RECT all { 0, 0, 10, 10 };
    Owned<HBRUSH> black(CreateSolidBrush(RGB(0, 0, 0)));
    FillRect(canvas.dc(), &all, black);
    EXPECT_EQ(canvas.at(4, 4), 0x000000u);
    EXPECT_EQ(canvas.at(5, 4), 0xFFFFFFu);
    // GetPixel goes through the context and refuses a point outside its clip, while canvas.at
    // above reads the same pixel as white.
    EXPECT_EQ(GetPixel(canvas.dc(), 5, 4), CLR_INVALID);

    RECT box {};
    EXPECT_EQ(GetClipBox(canvas.dc(), &box), SIMPLEREGION);
    EXPECT_EQ(boxText(box), "0,0,5,10");
    Owned<HRGN> copy(CreateRectRgn(0, 0, 0, 0));
    // The answer is 1 when the context has a clip, which is then copied into the given region, and
    // 0 when it has none, as after the null region below removes it.
    EXPECT_EQ(GetClipRgn(canvas.dc(), copy), 1);
    Owned<HRGN> expected(CreateRectRgn(0, 0, 5, 10));
    EXPECT_TRUE(EqualRgn(copy, expected));
    EXPECT_EQ(SelectClipRgn(canvas.dc(), nullptr), SIMPLEREGION);
    EXPECT_EQ(GetClipRgn(canvas.dc(), copy), 0);
}

TEST(Regions, ExtSelectClipRgnCombinesWithTheCurrentClip)
{
    // `inside` and `outside` are the expected answers of PtVisible for the two points and say
    // nothing of the canvas's edge.
    struct Case {
        int mode;
        const char* box;
        bool inside;
        bool outside;
    };
    // The clip starts as (0, 0, 6, 6); the region is (4, 4, 10, 10). `inside`
    // is (5, 5), `outside` is (8, 8).
    const Case cases[] = {
        { RGN_AND, "4,4,6,6", true, false },
        { RGN_OR, "0,0,10,10", true, true },
        { RGN_XOR, "0,0,10,10", false, true },
        { RGN_DIFF, "0,0,6,6", false, false },
        { RGN_COPY, "4,4,10,10", true, true },
    };
    // Each mode changes the clip it finds, so each gets a new canvas and the same starting clip.
    // The point (5, 5) lies in both regions, so RGN_XOR and RGN_DIFF drop it. RGN_DIFF only cuts a
    // corner off the old clip, which leaves its box at (0, 0, 6, 6).
    for (const Case& c : cases) {
        Canvas canvas(10, 10);
        Owned<HRGN> start(CreateRectRgn(0, 0, 6, 6));
        Owned<HRGN> region(CreateRectRgn(4, 4, 10, 10));
        SelectClipRgn(canvas.dc(), start);
        EXPECT_NE(ExtSelectClipRgn(canvas.dc(), region, c.mode), ERROR) << c.mode;
        RECT box {};
        GetClipBox(canvas.dc(), &box);
        EXPECT_EQ(boxText(box), c.box) << c.mode;
        EXPECT_EQ(PtVisible(canvas.dc(), 5, 5), c.inside) << c.mode;
        EXPECT_EQ(PtVisible(canvas.dc(), 8, 8), c.outside) << c.mode;
    }
    Canvas canvas(10, 10);
    // A null region has a meaning only for RGN_COPY, where it takes the clip away; the other mode
    // tried here is refused.
    EXPECT_EQ(ExtSelectClipRgn(canvas.dc(), nullptr, RGN_AND), ERROR);
    EXPECT_EQ(ExtSelectClipRgn(canvas.dc(), nullptr, RGN_COPY), SIMPLEREGION);
}

TEST(Regions, ClipRectanglesAreInLogicalUnitsOfTheMapping)
{
    // IntersectClipRect (0, 0, 10, 10) in logical units under each origin:
    // the pixels drawn are where the mapping puts it, and GetClipBox answers
    // in logical units what of the bitmap can be drawn on, before and after.
    struct Case {
        const char* what;
        POINT viewport;
        POINT window;
        const char* unclipped;
        const char* clipped;
        RECT drawn;  // in the bitmap's pixels
    };
    // A pixel is the logical coordinate minus the window origin plus the viewport origin. With
    // both set, the left edge is 0 - 3 + 7 = 4 and the top 0 - 5 + 4 = -1, which the bitmap cuts
    // to 0; the bottom is 10 - 5 + 4 = 9. Going back, pixel row 0 is logical 0 + 5 - 4 = 1, hence
    // the "0,1,10,10".
    const Case cases[] = {
        { "no origin", { 0, 0 }, { 0, 0 }, "0,0,30,30", "0,0,10,10", { 0, 0, 10, 10 } },
        { "a viewport origin", { 7, 4 }, { 0, 0 }, "-7,-4,23,26", "0,0,10,10", { 7, 4, 17, 14 } },
        { "a window origin", { 0, 0 }, { 3, 5 }, "3,5,33,35", "3,5,10,10", { 0, 0, 7, 5 } },
        { "both", { 7, 4 }, { 3, 5 }, "-4,1,26,31", "0,1,10,10", { 4, 0, 14, 9 } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Canvas canvas(30, 30);
        SetViewportOrgEx(canvas.dc(), c.viewport.x, c.viewport.y, nullptr);
        SetWindowOrgEx(canvas.dc(), c.window.x, c.window.y, nullptr);
        RECT box {};
        EXPECT_EQ(GetClipBox(canvas.dc(), &box), SIMPLEREGION);
        EXPECT_EQ(boxText(box), c.unclipped);
        EXPECT_EQ(IntersectClipRect(canvas.dc(), 0, 0, 10, 10), SIMPLEREGION);
        EXPECT_EQ(GetClipBox(canvas.dc(), &box), SIMPLEREGION);
        EXPECT_EQ(boxText(box), c.clipped);
        // Large enough to cover the whole bitmap under each of the origins, so the clip alone
        // decides which pixels turn black.
        RECT all { -50, -50, 50, 50 };
        Owned<HBRUSH> black(CreateSolidBrush(RGB(0, 0, 0)));
        FillRect(canvas.dc(), &all, black);
        std::string expected;
        for (int y = 0; y < 30; ++y) {
            expected += y > 0 ? "|" : "";
            for (int x = 0; x < 30; ++x) {
                bool inside = x >= c.drawn.left && x < c.drawn.right && y >= c.drawn.top && y < c.drawn.bottom;
                expected += inside ? '#' : '.';
            }
        }
        EXPECT_EQ(canvas.picture(), expected);
    }
}

TEST(Regions, ClipRectanglesAndSavedStates)
{
    Canvas canvas(10, 10);
    // SaveDC answers with the depth of the saved state, 1 for the first, and RestoreDC takes that
    // number or a negative one counted back from the latest.
    int saved = SaveDC(canvas.dc());
    EXPECT_EQ(saved, 1);
    EXPECT_EQ(IntersectClipRect(canvas.dc(), 2, 2, 8, 8), SIMPLEREGION);
    // Cutting the middle out of the clip leaves a ring, which is no longer one rectangle.
    EXPECT_EQ(ExcludeClipRect(canvas.dc(), 4, 4, 6, 6), COMPLEXREGION);
    EXPECT_FALSE(PtVisible(canvas.dc(), 5, 5));
    EXPECT_TRUE(PtVisible(canvas.dc(), 3, 3));
    // Restoring brings back the state from before both clip calls, when there was no clip, so the
    // hole at (5, 5) can be drawn on again.
    EXPECT_TRUE(RestoreDC(canvas.dc(), saved));
    EXPECT_TRUE(PtVisible(canvas.dc(), 5, 5));
    // The only saved state has been used up, so there is none left to go back to.
    EXPECT_FALSE(RestoreDC(canvas.dc(), -1));
}
