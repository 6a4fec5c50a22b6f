// Drawing contexts on the platform's headless surfaces: the shaded boxes,
// bands, ellipses and text pixel by pixel and as golden pictures, triangles
// and the disable pattern, XOR feedback undone by drawing it again, and who
// makes, selects back, releases and deletes each device context and GDI
// object, copies included.
#include <drawcontext.hpp>
#include <polygon.hpp>
#include <region.hpp>
#include <shadeddc.hpp>
#include <style.hpp>
#include <textmetric.hpp>
#include <view.hpp>

#include "reportcapture.hpp"
#include "tests/fixtures/golden.hpp"
#include "tests/fixtures/headless.hpp"

#include <bitmap.hpp>
#include <icon.hpp>
#include <string.hpp>

#include <platform/gdi.hpp>
#include <platform/window.hpp>

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

const KelColor kWhite(255, 255, 255);
// Each shade has a colour of its own, so picture() can tell by its letter which part of a shape
// painted a pixel. Two equal colours here would leave the expected pictures ambiguous.
const KelColor kLine(0, 0, 0);
const KelColor kLineHilight(255, 0, 0);
const KelColor kLineShadow(0, 0, 255);
const KelColor kFill(0, 255, 0);
const KelColor kFillHilight(255, 255, 0);
const KelColor kFillShadow(255, 0, 255);

class Drawing : public HeadlessTest {
protected:
    void SetUp() override
    {
        HeadlessTest::SetUp();
        // The shared scratch region lives for the process: made before any
        // count of live objects is taken.
        KelView::getCurrentClipView();
    }
    void TearDown() override
    {
        HeadlessTest::TearDown();
    }

    // A white memory context of the given size with the test's colours and
    // shading heights set.
    static void paintWhite(KelDC& dc, long width, long height)
    {
        // The fill goes straight to the system context with a brush that is made and deleted here.
        // The brushes KelDC keeps are left alone, and no object remains to upset a count of live
        // GDI objects. FillRect leaves out the right and bottom edges, so width and height cover
        // the bitmap exactly.
        HBRUSH white = CreateSolidBrush(RGB(255, 255, 255));
        RECT all { 0, 0, width, height };
        FillRect(dc.getSystemContext(), &all, white);
        DeleteObject(white);
    }
    // The arguments are line thickness, line shading height and fill shading height. A negative
    // height sinks the shape, which swaps the sides of highlight and shadow. Text colours and the
    // filled display flag are not touched, so tests that need them set them separately.
    static void colour(KelShadedDC& dc, long t, long hl, long hf)
    {
        dc.setLineThickness(t);
        dc.setLineShadedHeight(hl);
        dc.setFilledShadedHeight(hf);
        dc.setLineColor(kLine);
        dc.setFilledColor(kFill);
        dc.setLineHilightColor(kLineHilight);
        dc.setLineShadowColor(kLineShadow);
        dc.setFilledHilightColor(kFillHilight);
        dc.setFilledShadowColor(kFillShadow);
    }

    // One character per pixel of the rows: the test's colours by letter.
    static std::string picture(KelDC& dc, const KelRect& area)
    {
        // A pixel in any colour outside this table comes out as '?', so a blended or inverted
        // colour is never mistaken for one of the test's own.
        const std::map<COLORREF, char> names {
            { RGB(255, 255, 255), '.' }, { RGB(0, 0, 0), 'K' },   { RGB(255, 0, 0), 'R' }, { RGB(0, 0, 255), 'B' },
            { RGB(0, 255, 0), 'G' },     { RGB(255, 255, 0), 'Y' }, { RGB(255, 0, 255), 'M' },
        };
        std::string out;
        // Rows are joined by '|' with none after the last, so in an area W wide row n starts at n
        // * (W + 1). An area one pixel wide gives a separator between every two pixels, which
        // callers erase before indexing by row.
        for (long y = area.top; y < area.bottom; ++y) {
            if (y > area.top)
                out += '|';
            for (long x = area.left; x < area.right; ++x) {
                const auto found = names.find(static_cast<COLORREF>(static_cast<unsigned long>(dc.getPoint(KelPoint(x, y)))));
                out += found == names.end() ? '?' : found->second;
            }
        }
        return out;
    }
};

// Fill box, fill, raised line box, the line, the sunken inner box: from the
// outside in.
TEST_F(Drawing, AShadedRectangleIsItsFiveBoxesFromTheOutsideIn)
{
    KelShadedDC dc(KelPoint(10, 10));
    paintWhite(dc, 10, 10);
    colour(dc, 1, 1, 1);
    // With all three sizes 1, each box takes one ring: fill shading at 0, raised line shading at
    // 1, the line at 2, the sunken inner shading at 3, and the 2 x 2 fill at 4 to 5. Where a light
    // and a dark side meet, at the upper right and lower left, the corner belongs to the vertical
    // side.
    dc.drawRect(KelRect(0, 0, 10, 10));
    EXPECT_EQ(picture(dc, KelRect(0, 0, 10, 10)),
              "YYYYYYYYYM|"
              "YRRRRRRRBM|"
              "YRKKKKKKBM|"
              "YRKBBBRKBM|"
              "YRKBGGRKBM|"
              "YRKBGGRKBM|"
              "YRKBRRRKBM|"
              "YRKKKKKKBM|"
              "YRBBBBBBBM|"
              "YMMMMMMMMM");
    expectViewsGolden(dc.getBitmap(), "shaded-rect");
}

TEST_F(Drawing, ShadedLinesAreBandsAcrossStraightLinesAndPlainOtherwise)
{
    struct Case {
        long t;
        long hl;
        KelPoint from;
        KelPoint to;
        const char* column; // x = 5, y = 6 .. 14
    };
    const Case cases[] = {
        // Highlight 2 wide centred at 9, the line at 10, shadow 2 wide at 12.
        { 1, 2, { 0, 10 }, { 20, 10 }, "..RRKBB.." },
        { 1, -1, { 0, 10 }, { 20, 10 }, "...BKR..." },
        { 0, 0, { 0, 10 }, { 20, 10 }, "........." },
        { 1, 2, { 0, 5 }, { 20, 15 }, "?........" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.t) + " " + std::to_string(c.hl));
        KelShadedDC dc(KelPoint(20, 20));
        paintWhite(dc, 20, 20);
        colour(dc, c.t, c.hl, 0);
        dc.drawLine(c.from, c.to);
        // A strip one pixel wide at x = 5 is enough, because a horizontal line looks the same all
        // along its length.
        std::string column = picture(dc, KelRect(5, 6, 6, 15));
        std::erase(column, '|');
        if (c.column[0] == '?') {
            // A slanted line is drawn once with the line pen, unshaded.
            EXPECT_EQ(picture(dc, KelRect(0, 5, 20, 15)).find('K') != std::string::npos, true);
            // The whole surface is searched, not the one column, since shading of a slanted line
            // could land anywhere beside it.
            EXPECT_EQ(picture(dc, KelRect(0, 0, 20, 20)).find_first_of("RB"), std::string::npos);
            continue;
        }
        EXPECT_EQ(column, c.column);
    }
    KelShadedDC dc(KelPoint(20, 20));
    paintWhite(dc, 20, 20);
    colour(dc, 1, 2, 0);
    dc.drawLine(KelPoint(0, 10), KelPoint(20, 10));
    expectViewsGolden(dc.getBitmap(), "shaded-line");
}

TEST_F(Drawing, AnOutlinedEllipseSunkenByOneHasItsShadowUpLeftAndItsHighlightDownRight)
{
    KelShadedDC dc(KelPoint(20, 20));
    paintWhite(dc, 20, 20);
    colour(dc, 1, -1, 0);
    dc.setDisplayFilled(false);
    dc.drawEllipse(KelRect(3, 3, 17, 17));
    // At x = 10, the middle of the ellipse, the outline runs level, so the shades lie directly
    // above and below it. The strip starts at y = 1, which makes index 1 the pixel at y = 2.
    std::string column = picture(dc, KelRect(10, 1, 11, 19));
    std::erase(column, '|');
    // Shadow one up, the line in place, the highlight one down; mirrored at
    // the bottom.
    EXPECT_EQ(column.substr(1, 3), "BKR");
    // Indices 14 to 16 are y = 15 to 17, with the line on 16, the last row inside the rectangle.
    // The order is the same as at the top because both shades are the whole outline shifted along
    // the diagonal, not grown towards or away from the centre.
    EXPECT_EQ(column.substr(14, 3), "BKR");
    expectViewsGolden(dc.getBitmap(), "shaded-ellipse");

    // Filled with a line: no fill shading, only the line and the fill.
    KelShadedDC filled(KelPoint(20, 20));
    paintWhite(filled, 20, 20);
    // The fill shading height is 2 and would show if the line thickness were 0; the thickness of 1
    // is what suppresses it.
    colour(filled, 1, 0, 2);
    filled.drawEllipse(KelRect(3, 3, 17, 17));
    EXPECT_EQ(picture(filled, KelRect(0, 0, 20, 20)).find_first_of("YM"), std::string::npos);
    EXPECT_EQ(filled.getPoint(KelPoint(10, 10)), kFill);
}

// Without a line, the fill's highlight lies offset up-left and its shadow
// down-right, the fill drawn over them in place.
TEST_F(Drawing, AFilledShapeWithoutALineShowsItsFillShading)
{
    KelShadedDC dc(KelPoint(20, 20));
    paintWhite(dc, 20, 20);
    colour(dc, 0, 0, 2);
    dc.drawEllipse(KelRect(4, 4, 16, 16));
    std::string column = picture(dc, KelRect(10, 0, 11, 20));
    std::erase(column, '|');
    const std::size_t first = column.find_first_not_of('.');
    const std::size_t last = column.find_last_not_of('.');
    // The test must stop here if nothing was drawn, since the lines below index the string with
    // these positions.
    ASSERT_NE(first, std::string::npos);
    EXPECT_EQ(column[first], 'Y') << "the highlight above";
    EXPECT_EQ(column[last], 'M') << "the shadow below";
    // The unshifted ellipse covers rows 4 to 15, so a first row below 4 and a last row above 15
    // can only come from the shading.
    EXPECT_LT(first, 4u) << "the highlight reaches above the shape";
    EXPECT_GT(last, 15u) << "the shadow reaches below the shape";
    EXPECT_EQ(dc.getPoint(KelPoint(10, 10)), kFill);
    expectViewsGolden(dc.getBitmap(), "shaded-filled-ellipse");
}

TEST_F(Drawing, ShadedTextIsDrawnInBothShadesAndThenInItsColour)
{
    KelShadedDC dc(KelPoint(40, 20));
    paintWhite(dc, 40, 20);
    dc.setTextShadedHeight(1);
    dc.setTextHilightColor(kLineHilight);
    dc.setTextShadowColor(kLineShadow);
    dc.setTextColor(kLine);
    dc.setBackgroundMode(false);
    dc.drawText(KelString("Ab"), KelPoint(4, 4));
    const std::string all = picture(dc, KelRect(0, 0, 40, 20));
    // Only the presence of each colour is asked for, because the exact pixels depend on the font's
    // glyphs. An upper shade hidden completely by the final pass would fail here.
    for (char c : { 'R', 'B', 'K' })
        EXPECT_NE(all.find(c), std::string::npos) << c;
    expectViewsGolden(dc.getBitmap(), "shaded-text");

    // A prefix character not shown takes one ampersand's width away.
    KelDC plain(KelPoint(4, 4));
    // The third argument says that '&' is a prefix. The count of -1 measures the whole string.
    EXPECT_EQ(plain.getTextWidth(KelString("&File"), -1, true),
              plain.getTextWidth(KelString("&File")) - plain.getTextWidth(KelString("&")));
    // Of a doubled ampersand one is still shown, so again just one width is taken away, not two.
    EXPECT_EQ(plain.getTextWidth(KelString("&&ab"), -1, true),
              plain.getTextWidth(KelString("&&ab")) - plain.getTextWidth(KelString("&")));
    // A count of 3 measures the first three characters and ignores the rest of the string.
    EXPECT_EQ(plain.getTextWidth(KelString("abcdef"), 3), plain.getTextWidth(KelString("abc")));
}

TEST_F(Drawing, TrianglesSpanTheirExtentAtNoMarginAndMeetAtHalf)
{
    KelDC dc(KelPoint(60, 12));
    paintWhite(dc, 60, 12);
    dc.setLineThickness(1);
    dc.setLineColor(kLine);
    // The lines widen by one on each side per row, past the rectangle.
    dc.drawPropTriangle(KelRect(10, 0, 21, 11), KelDC::kelApexUp, 0);
    // A margin of 50 on both sides leaves no width between them, so this triangle must not draw at
    // all. It stands in the right half of the surface so that the two can be checked apart.
    dc.drawPropTriangle(KelRect(40, 0, 51, 11), KelDC::kelApexUp, 50);
    const std::string left = picture(dc, KelRect(0, 0, 30, 11));
    EXPECT_EQ(left.substr(0, 30).find('K'), std::string::npos) << "the apex line has no length";
    // A row here is 30 pixels and a separator, so the second one starts at 31. The position found
    // is then x itself: 15, the middle of 10 to 21.
    EXPECT_EQ(left.substr(31, 30).find('K'), 15u) << "the second row from the apex";
    EXPECT_NE(left.substr(31 * 10, 30).find('K'), std::string::npos) << "the last line lies on the bottom row";
    EXPECT_EQ(picture(dc, KelRect(30, 0, 60, 11)).find('K'), std::string::npos) << "the margins meet";
    expectViewsGolden(dc.getBitmap(), "triangles");
}

TEST_F(Drawing, TheDisablePatternLightensAFilledRectangleToACheckerboard)
{
    KelDC dc(KelPoint(8, 8));
    paintWhite(dc, 8, 8);
    dc.setFilledColor(kLine);
    dc.fillRect(KelRect(0, 0, 8, 8));
    dc.drawDisablePattern(KelRect(0, 0, 8, 8));
    // Every other pixel takes the background colour; the rest stay black.
    for (long y = 0; y < 8; ++y) {
        for (long x = 0; x < 8; ++x) {
            // The pixel at (0, 0) has an even sum and takes the background colour, while (1, 0)
            // and (0, 1) stay black. The check fixes the phase of the pattern as well as its
            // density.
            const bool black = dc.getPoint(KelPoint(x, y)) == kLine;
            EXPECT_EQ(black, (x + y) % 2 == 1) << x << "," << y;
        }
    }
    EXPECT_TRUE(dc.getStorage().fFilledIsPattern) << "the brush stays the pattern";
    expectViewsGolden(dc.getBitmap(), "disable-pattern");
}

// Angles count counter-clockwise from three o'clock; the quadrants a sweep
// passes through are drawn and no others.
TEST_F(Drawing, AnArcByCentreRadiusAndAnglesCoversTheQuadrantsItsSweepPasses)
{
    struct Case {
        long radius;
        float start;
        float sweep;
        const char* quadrants; // upper right, upper left, lower left, lower right
    };
    // A sweep of -180 from 180 runs clockwise from nine o'clock over the top to three o'clock,
    // hence "XX..". Sweeps of 0 and 360 both end where they start, and GDI draws a full ellipse
    // for equal end points, so the empty sweep has to be told apart from the full one. A radius of
    // 0 draws nothing either.
    const Case cases[] = {
        { 6, 0, 90, "X..." },     { 6, 0, -90, "...X" },   { 6, 90, 180, ".XX." },
        { 6, 180, -180, "XX.." }, { 6, 45, 360, "XXXX" },  { 6, 270, 90, "...X" },
        { 6, 0, 0, "...." },      { 0, 0, 90, "...." },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.radius) + " " + std::to_string(c.start) + " " + std::to_string(c.sweep));
        KelDC dc(KelPoint(20, 20));
        paintWhite(dc, 20, 20);
        dc.setLineThickness(1);
        dc.setLineColor(kLine);
        dc.drawArc(KelPoint(10, 10), c.radius, c.start, c.sweep);
        // The axes are left out: an arc ending on one may touch it.
        const KelRect quadrants[] = { { 12, 0, 20, 9 }, { 0, 0, 9, 9 }, { 0, 12, 9, 20 }, { 12, 12, 20, 20 } };
        // The rectangles are visited in the order of the letters in Case::quadrants, so the two
        // strings can be compared directly.
        std::string drawn;
        for (const KelRect& q : quadrants)
            drawn += picture(dc, q).find('K') == std::string::npos ? '.' : 'X';
        EXPECT_EQ(drawn, c.quadrants);
    }

    // Through the shaded rectangle form: the outline carries its shading.
    KelShadedDC dc(KelPoint(30, 20));
    paintWhite(dc, 30, 20);
    colour(dc, 1, -1, 0);
    dc.setDisplayFilled(false);
    // With radius 6 the arcs span x = 2 to 14 and 16 to 28, which leaves room for shading one
    // pixel wide between them.
    dc.drawArc(KelPoint(8, 10), 6, 0, 180);
    // Going 270 degrees clockwise from 45 ends at 135, so this arc is open at the top between
    // those two angles.
    dc.drawArc(KelPoint(22, 10), 6, 45, -270);
    const std::string all = picture(dc, KelRect(0, 0, 30, 20));
    for (char shade : { 'R', 'B', 'K' })
        EXPECT_NE(all.find(shade), std::string::npos) << shade;
    expectViewsGolden(dc.getBitmap(), "arcs");
}

// The icon's mask lets what is drawn show through; elsewhere its colours.
TEST_F(Drawing, AnIconIsDrawnAtItsOwnSizeThroughItsMask)
{
    KelDC dc(KelPoint(10, 8));
    paintWhite(dc, 10, 8);
    // 4 x 4: the top-left 2 x 2 transparent, the rest red.
    const unsigned char maskRows[] = { 0xC0, 0, 0xC0, 0, 0, 0, 0, 0 };
    // CreateBitmap expects each row padded to a 16-bit boundary, so four pixels of one bit still
    // take two bytes a row.
    HBITMAP mask = CreateBitmap(4, 4, 1, 1, maskRows);
    HBITMAP colours = CreateCompatibleBitmap(dc.getSystemContext(), 4, 4);
    {
        HDC memory = CreateCompatibleDC(dc.getSystemContext());
        HGDIOBJ previous = SelectObject(memory, colours);
        HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
        // The colours under the transparent part must be black. Drawing an icon combines them by
        // XOR with what the mask let through, and any other value would change the background
        // there.
        HBRUSH black = CreateSolidBrush(RGB(0, 0, 0));
        const RECT whole { 0, 0, 4, 4 };
        const RECT clear { 0, 0, 2, 2 };
        FillRect(memory, &whole, red);
        FillRect(memory, &clear, black);
        DeleteObject(red);
        DeleteObject(black);
        // The bitmap has to be out of the memory context before CreateIconIndirect uses it and
        // before it is deleted.
        SelectObject(memory, previous);
        DeleteDC(memory);
    }
    ICONINFO info { TRUE, 2, 2, mask, colours };
    HICON handle = CreateIconIndirect(&info);
    // CreateIconIndirect copies both bitmaps into the icon, so the originals remain the test's to
    // delete, whether or not the icon was made.
    DeleteObject(mask);
    DeleteObject(colours);
    ASSERT_NE(handle, nullptr);
    KelRef<KelIcon> icon = new KelIcon;
    *static_cast<KelIcon*>(icon) = static_cast<void*>(handle);

    // The point is the icon's upper left corner: it covers x = 3 to 6 and y = 2 to 5, and the
    // transparent quarter leaves x = 3 to 4, y = 2 to 3 white.
    dc.drawIcon(KelPoint(3, 2), icon);
    // An icon without a handle draws nothing.
    dc.drawIcon(KelPoint(0, 0), KelRef<KelIcon>(new KelIcon));
    EXPECT_EQ(picture(dc, KelRect(0, 0, 10, 8)),
              "..........|"
              "..........|"
              ".....RR...|"
              ".....RR...|"
              "...RRRR...|"
              "...RRRR...|"
              "..........|"
              "..........");
    expectViewsGolden(dc.getBitmap(), "icon");
    // The reference is dropped first, so the icon object does not outlive the handle it was given.
    // The handle itself is destroyed by the test that made it.
    icon = nullptr;
    DestroyIcon(handle);
}

TEST_F(Drawing, XorFeedbackDrawnTwiceRestoresEveryPixel)
{
    KelShadedDC dc(KelPoint(30, 30));
    paintWhite(dc, 30, 30);
    colour(dc, 1, 1, 1);
    dc.drawRect(KelRect(2, 2, 20, 20));
    const std::string before = picture(dc, KelRect(0, 0, 30, 30));

    // The copy draws on the same system context as dc, so picture(dc) sees what feedback draws.
    // The settings below belong to the copy.
    KelDC feedback(dc);
    feedback.setLineMode(kelXorLine);
    feedback.setLineThickness(1);
    // XOR with white inverts every bit of a pixel. Red turns to cyan, which picture() shows as
    // '?', and a second XOR turns it back to red.
    feedback.setLineColor(KelColor(255, 255, 255));
    feedback.setDisplayFilled(false);
    // The shapes overlap on purpose. XOR does not depend on order, so a pixel crossed by several
    // of them returns as long as each shape hits the same pixels in both passes.
    for (int pass = 0; pass < 2; ++pass) {
        feedback.drawRect(KelRect(5, 5, 25, 25));
        feedback.drawLine(KelPoint(0, 0), KelPoint(29, 17));
        feedback.drawEllipse(KelRect(1, 8, 28, 26));
        feedback.drawFocusRect(KelRect(3, 3, 27, 12));
        // DSTINVERT inverts the destination and takes no account of the brush, so it undoes itself
        // like the XOR pen does.
        feedback.drawPattern(KelRect(10, 10, 16, 16), DSTINVERT);
        // Without this check, feedback that draws nothing at all would pass the comparison at the
        // end.
        if (pass == 0) {
            EXPECT_NE(picture(dc, KelRect(0, 0, 30, 30)), before);
        }
    }
    EXPECT_EQ(picture(dc, KelRect(0, 0, 30, 30)), before);
}

// A window of its own for a view, made and put away by the test.
class ViewWindow : public Drawing {
protected:
    void SetUp() override
    {
        Drawing::SetUp();
        WNDCLASS wc {};
        wc.lpfnWndProc = DefWindowProc;
        wc.lpszClassName = "ViewsDrawingTest";
        RegisterClass(&wc);
        fWindow = CreateWindowEx(0, "ViewsDrawingTest", "", WS_POPUP | WS_VISIBLE, 0, 0, 60, 40, nullptr, nullptr,
                                 nullptr, nullptr);
        fWnd.Attach(fWindow);
        fView = new KelView;
        // The view is held by a raw pointer, so the test counts its own reference by hand.
        // TearDown gives it back.
        fView->incrementRefCount();
        fView->isOwnWindow(true);
        fView->setCWnd(&fWnd);
        fView->setBoundsValue(KelRect(0, 0, 60, 40));
    }
    void TearDown() override
    {
        // The view goes before the handle is detached, because it was given a pointer to fWnd in
        // SetUp.
        fView->decrementRefCount();
        fWnd.Detach();
        Drawing::TearDown();
    }

    HWND fWindow { nullptr };
    CWnd fWnd;
    KelView* fView { nullptr };
};

TEST_F(ViewWindow, EachContextAndObjectIsReleasedOrDeletedOnceByItsOwner)
{
    // The count is taken after SetUp, so it includes what the view and its style already hold. Any
    // later difference comes from the contexts made here.
    const int baseline = twLiveGdiObjectCount();
    HBRUSH styleBrush = fView->getStyle()->getStorage().fFilledBrush;
    HDC taken = nullptr;
    HBRUSH first = nullptr;
    HBRUSH second = nullptr;
    HBRUSH copyBrush = nullptr;
    {
        KelDC dc(*fView, false);
        taken = dc.getSystemContext();
        ASSERT_NE(taken, nullptr) << "a cached context of the view's window";
        dc.setFilledColor(kFill);
        // Handles are noted while they are alive and looked up later: GetObjectType gives 0 for a
        // handle that no longer names an object.
        first = dc.getStorage().fFilledBrush;
        dc.setFilledColor(kFillShadow);
        second = dc.getStorage().fFilledBrush;
        EXPECT_EQ(GetObjectType(first), 0u) << "the first brush the context made is gone at the second";
        EXPECT_EQ(GetObjectType(styleBrush), static_cast<DWORD>(OBJ_BRUSH));
        {
            KelDC copy(dc);
            copy.setFilledColor(kFillHilight);
            copyBrush = copy.getStorage().fFilledBrush;
            // Source and copy share one system context, so the copy's brush displaces the source's
            // there for as long as the copy lives. On its way out the copy must select the
            // source's brush again before it deletes its own, as GDI does not delete a selected
            // brush properly.
            EXPECT_EQ(GetCurrentObject(taken, OBJ_BRUSH), copyBrush);
        }
        EXPECT_EQ(GetObjectType(copyBrush), 0u) << "the copy deletes the brush it made";
        EXPECT_EQ(GetObjectType(second), static_cast<DWORD>(OBJ_BRUSH)) << "and not the source's";
        EXPECT_EQ(GetCurrentObject(taken, OBJ_BRUSH), second) << "the source's brush is selected again";
        EXPECT_EQ(GetObjectType(taken), static_cast<DWORD>(OBJ_DC)) << "the copy releases no context";
        // The source still has to be able to draw after its copy has gone.
        dc.fillRect(KelRect(0, 0, 4, 4));
    }
    EXPECT_EQ(GetObjectType(taken), 0u) << "released with the context";
    EXPECT_EQ(GetObjectType(second), 0u);
    EXPECT_EQ(GetObjectType(styleBrush), static_cast<DWORD>(OBJ_BRUSH)) << "the style's brush stays";
    EXPECT_EQ(twLiveGdiObjectCount(), baseline);

    // A paint context is the view's: drawn on, its objects put back, kept.
    HDC screen = GetDC(nullptr);
    HDC paint = CreateCompatibleDC(screen);
    ReleaseDC(nullptr, screen);
    // These are the objects the context had before KelDC touched it; the same two handles must be
    // selected again at the end.
    HGDIOBJ pen = GetCurrentObject(paint, OBJ_PEN);
    HGDIOBJ brush = GetCurrentObject(paint, OBJ_BRUSH);
    fView->setHDC(paint);
    {
        KelDC dc(*fView, false);
        EXPECT_EQ(dc.getSystemContext(), paint);
        // Changing the thickness makes the context need another pen, so there is something to put
        // back.
        dc.setLineThickness(2);
    }
    // The view lets go of the context before DeleteDC, so it is never left with a dead handle.
    fView->setHDC(nullptr);
    EXPECT_EQ(GetObjectType(paint), static_cast<DWORD>(OBJ_MEMDC));
    EXPECT_EQ(GetCurrentObject(paint, OBJ_PEN), pen);
    EXPECT_EQ(GetCurrentObject(paint, OBJ_BRUSH), brush);
    DeleteDC(paint);
    EXPECT_EQ(twLiveGdiObjectCount(), baseline);
}

TEST_F(ViewWindow, TextOfADisabledViewIsGreyAndStaysSo)
{
    const COLORREF grey = RGB(128, 128, 128);
    for (bool enabled : { true, false }) {
        SCOPED_TRACE(enabled);
        fView->showView();
        enabled ? fView->enableView() : fView->disableView();
        KelDC dc(*fView, false);
        paintWhite(dc, 60, 40);
        // Black is set in both rounds. For the disabled view the drawing call itself overrides it
        // with grey, which picture() shows as '?', so no 'K' appears.
        dc.setTextColor(kLine);
        dc.setBackgroundMode(false);
        dc.drawTextOnAngle(KelString("Hg"), KelPoint(2, 2), 0);
        const std::string all = picture(dc, KelRect(0, 0, 30, 20));
        EXPECT_EQ(all.find('K') != std::string::npos, enabled);
        // Whoever draws further text in another colour after this must set that colour again,
        // since the system context still has grey selected.
        EXPECT_EQ(GetTextColor(dc.getSystemContext()) == grey, !enabled) << "the colour is not put back";
    }
}

TEST_F(Drawing, MemoryContextsDeleteWhatTheyMadeAndLeaveAGivenBitmap)
{
    const int baseline = twLiveGdiObjectCount();
    HBITMAP made = nullptr;
    {
        KelDC dc(KelPoint(5, 5));
        made = dc.getBitmap();
        {
            KelDC copy(dc);
            // A context made from another one and a size must free whatever it makes for itself,
            // which the count at the end shows, and leave the source's bitmap and context alone.
            KelDC sibling(dc, KelPoint(3, 3));
        }
        EXPECT_EQ(GetObjectType(made), static_cast<DWORD>(OBJ_BITMAP)) << "a copy deletes no bitmap";
        EXPECT_EQ(GetObjectType(dc.getSystemContext()), static_cast<DWORD>(OBJ_MEMDC)) << "nor the context";
    }
    EXPECT_EQ(GetObjectType(made), 0u);
    KelRef<KelBitmap> given = new KelBitmap(4, 4);
    HBITMAP handle = static_cast<HBITMAP>(static_cast<KelBitmap*>(given)->getResourceHandle());
    {
        // Here the bitmap comes from outside, so the context only selects it and must not delete
        // it.
        KelDC dc(given);
        EXPECT_EQ(dc.getBitmap(), handle);
    }
    EXPECT_EQ(GetObjectType(handle), static_cast<DWORD>(OBJ_BITMAP));
    // The bitmap is freed with its reference, after the context that had it selected is gone; only
    // then can the count be back at the baseline.
    given = nullptr;
    EXPECT_EQ(twLiveGdiObjectCount(), baseline);
}

TEST_F(Drawing, RegionOperatorsMakeNewRegionsAndTheInPlaceFormsChangeTheirLeftSide)
{
    KelRegion a(KelRect(0, 0, 10, 10));
    KelRegion b(KelRect(5, 5, 15, 15));
    KelRegion both = a & b;
    KelRect box;
    EXPECT_EQ(both.getRect(box), KelRegion::kelSimpleRegion);
    EXPECT_EQ(box, KelRect(5, 5, 10, 10));
    a.getRect(box);
    EXPECT_EQ(box, KelRect(0, 0, 10, 10)) << "a stays";
    b.getRect(box);
    EXPECT_EQ(box, KelRect(5, 5, 15, 15)) << "b stays";
    a &= b;
    EXPECT_TRUE(a == both);
    // Taking a region from its equal leaves an empty region, which is legal and has a type of its
    // own. It is not the error type that a region without a handle gives below.
    EXPECT_EQ((a - both).getType(), KelRegion::kelNullRegion);
    KelRegion none;
    EXPECT_FALSE(none.isLegal());
    // Capturing starts after isLegal() was asked, so the two reports counted are those of
    // getRect() and pointIn().
    ReportCapture reports;
    EXPECT_EQ(none.getRect(box), KelRegion::kelErrorRegion);
    EXPECT_FALSE(none.pointIn(KelPoint(0, 0)));
    EXPECT_EQ(reports.all().size(), debugReports(2)) << "each use of a region without a handle is reported";
}

TEST_F(Drawing, PolygonsKeepTheirPointsAndDrawShadedOrFillARegion)
{
    KelPolygon empty(0);
    EXPECT_EQ(empty.capacity(), 8) << "0 reserves room for 8";
    EXPECT_EQ(empty.numPoints(), 0);
    KelPolygon triangle;
    // The + operator appends to the polygon on its left and hands it on for chaining; the result
    // is dropped here, yet the triangle has changed. Inserting at 1 then moves (17, 2) from index
    // 1 to 2.
    triangle + KelPoint(2, 2) + KelPoint(17, 2);
    triangle.insertPoint(1, KelPoint(9, 17));
    KelPoint p;
    EXPECT_TRUE(triangle.getPoint(1, p));
    EXPECT_EQ(p, KelPoint(9, 17));
    // With three points the last index is 2, so 3 is refused and the output point is not written.
    EXPECT_FALSE(triangle.getPoint(3, p));
    EXPECT_EQ(p, KelPoint(9, 17)) << "left as it was";
    KelPolygon moved(triangle);
    moved.offset(KelPoint(1, 1));
    moved.getPoint(0, p);
    EXPECT_EQ(p, KelPoint(3, 3));
    triangle.getPoint(0, p);
    EXPECT_EQ(p, KelPoint(2, 2)) << "the copy has points of its own";

    KelRegion inside(triangle, kelAlternateFill);
    EXPECT_TRUE(inside.pointIn(KelPoint(9, 6)));
    // The point lies within the triangle's bounding box but left of its slanted edge, which at y =
    // 16 is near x = 8.5. A region made from the box alone would fail.
    EXPECT_FALSE(inside.pointIn(KelPoint(2, 16)));

    KelShadedDC dc(KelPoint(20, 20));
    paintWhite(dc, 20, 20);
    colour(dc, 1, -1, 0);
    dc.setDisplayFilled(false);
    dc.drawPolygon(triangle);
    // The top edge runs along y = 2 and x = 9 crosses it well away from the corners, so the strip
    // reads shadow at 1, line at 2 and highlight at 3.
    std::string column = picture(dc, KelRect(9, 0, 10, 5));
    std::erase(column, '|');
    EXPECT_EQ(column.substr(1, 3), "BKR") << "shadow up-left, the line, highlight down-right";
}

TEST_F(Drawing, AStylesTextMetricsCarryItsTextShadingOnTheHeightAndBothWidths)
{
    KelStyle* style = KelStyle::getStyleByIndex(0);
    KelDC dc(KelPoint(4, 4));
    // The unshaded measures come from a new context's font. The comparisons below hold only while
    // style 0 uses that same font.
    const KelTextMetric plain(dc.getSystemContext());
    ASSERT_GT(plain.getHeight(), 0);
    style->setTextHeight(-2);
    style->updateStyle();
    const KelTextMetric shaded(*style);
    // The shading height is added with its sign, so a sunken style of -2 measures smaller than its
    // font.
    EXPECT_EQ(shaded.getHeight(), plain.getHeight() - 2);
    EXPECT_EQ(shaded.getAverageCharWidth(), plain.getAverageCharWidth() - 2);
    EXPECT_EQ(shaded.getMaxCharWidth(), plain.getMaxCharWidth() - 2);
    EXPECT_EQ(shaded.getAscent(), plain.getAscent()) << "the others as the font has them";
    EXPECT_EQ(shaded.getDescent(), plain.getDescent());
}

} // namespace

// The four-point mapping sets mode, origins and extents; the rectangle form
// passes corners and sizes; conversions go both ways by the two corners.
TEST_F(Drawing, AMappingConvertsDeviceAndLogicalCoordinatesBothWays)
{
    KelDC dc(KelPoint(40, 40));
    // The first rectangle is in device units, the second in logical ones. 100 by 200 device units
    // over 50 by 50 logical ones make a scale of 2 across and 4 down.
    dc.setMapping(KelDC::kelAnisotropic, KelRect(10, 20, 110, 220), KelRect(0, 0, 50, 50));
    EXPECT_EQ(dc.getMapMode(), KelDC::kelAnisotropic);
    EXPECT_EQ(dc.getViewportOrigin(), KelPoint(10, 20));
    EXPECT_EQ(dc.getViewportExtent(), KelPoint(100, 200));
    EXPECT_EQ(dc.getWindowOrigin(), KelPoint(0, 0));
    EXPECT_EQ(dc.getWindowExtent(), KelPoint(50, 50));

    KelRect device(10, 20, 110, 220);
    dc.viewportToWindow(device);
    EXPECT_EQ(device, KelRect(0, 0, 50, 50));
    KelPoint logical(25, 25);
    // 25 * 2 + 10 = 60 and 25 * 4 + 20 = 120: the scale is applied first, then the viewport
    // origin.
    dc.windowToViewport(logical);
    EXPECT_EQ(logical, KelPoint(60, 120));

    dc.offsetWindowOrigin(KelPoint(5, 5));
    // The arguments are numerator and denominator for x, then for y, so 100 by 200 is halved to 50
    // by 100.
    dc.scaleViewportExtent(1, 2, 1, 2);
    EXPECT_EQ(dc.getWindowOrigin(), KelPoint(5, 5));
    EXPECT_EQ(dc.getViewportExtent(), KelPoint(50, 100));
    dc.setMapMode(KelDC::kelText);
    EXPECT_EQ(dc.getMapMode(), KelDC::kelText);
}

// A combination the system makes narrows the clip; one it refuses (an
// operator out of range) leaves the region as the clip.
TEST_F(Drawing, AClipCombinationNarrowsTheClipOrFallsBackToTheRegion)
{
    KelDC dc(KelPoint(40, 40));
    dc.setClip(KelRect(0, 0, 20, 20));
    // The region is a temporary that ends with this statement, while the clip read below must
    // still hold.
    dc.setClipOp(KelRegion(KelRect(10, 10, 30, 30)), KelRegion::kelAnd);
    KelRect clip;
    dc.getClip(clip);
    EXPECT_EQ(clip, KelRect(10, 10, 20, 20));

    // The earlier clip is replaced, not narrowed: an intersection with it would have given 10 to
    // 15 on both axes instead of 5 to 15.
    dc.setClipOp(KelRegion(KelRect(5, 5, 15, 15)), static_cast<KelRegion::OperatorType>(9));
    dc.getClip(clip);
    EXPECT_EQ(clip, KelRect(5, 5, 15, 15));
}
