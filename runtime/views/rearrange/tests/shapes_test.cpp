// The shape tests of derived views, as tables: ellipses (in 64 bits, none
// of zero extent), the ring of an ellipse, lines, polygons with vertices
// on the point's vertical, directions, and the stretch handles of a view.
#include "rearrange/tests/rrfixture.hpp"

#include <polygon.hpp>
#include <rrview.hpp>

#include <gtest/gtest.h>

#include <vector>

namespace {

using rrtest::RRDialog;

TEST(RRShapes, InsideARectangleOrAnEllipse)
{
    struct Case {
        const char* name;
        KelPoint p;
        KelRect r;
        bool sizeRect;
        bool ellipse;
    };
    // The edges count as outside for both shapes, so a rectangle without width or height holds no
    // point. The ellipse in 0,0-10,10 has its centre at 5,5 and half axes of 5: 1,5 gives 16/25
    // and is in, 1,1 gives 32/25 and is out. At the long ellipse's tip, 999/1000 squared plus 5/50
    // squared is about 1.008, just out.
    const Case cases[] = {
        { "centre", { 5, 5 }, { 0, 0, 10, 10 }, true, true },
        { "left edge", { 0, 5 }, { 0, 0, 10, 10 }, false, false },
        { "one in from the left", { 1, 5 }, { 0, 0, 10, 10 }, true, true },
        { "one in from the right", { 9, 5 }, { 0, 0, 10, 10 }, true, true },
        { "right edge", { 10, 5 }, { 0, 0, 10, 10 }, false, false },
        { "near the corner: in the rectangle, not the ellipse", { 1, 1 }, { 0, 0, 10, 10 }, true, false },
        { "no width", { 5, 10 }, { 5, 5, 5, 15 }, false, false },
        { "no height", { 10, 5 }, { 5, 5, 15, 5 }, false, false },
        // 128 x 2000 squared passes 32 bits.
        { "a big ellipse's centre", { 1000, 1000 }, { 0, 0, 2000, 2000 }, true, true },
        { "a big ellipse one in from its edge", { 1, 1000 }, { 0, 0, 2000, 2000 }, true, true },
        { "a big ellipse's corner", { 2, 2 }, { 0, 0, 2000, 2000 }, true, false },
        { "just outside a long ellipse's tip", { 1, 45 }, { 0, 0, 2000, 100 }, true, false },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(KelView::inSizeRect(c.p, c.r), c.sizeRect) << c.name;
        EXPECT_EQ(KelView::inEllipse(c.p, c.r), c.ellipse) << c.name;
    }
}

TEST(RRShapes, OnTheRingOfAnEllipseAndOnALine)
{
    struct Ring {
        KelPoint p;
        short tolerance;
        bool expected;
    };
    const KelRect r(0, 0, 20, 20);
    // The ring has its centre at 10,10 and a radius of 10. The point 1,10 is one pixel inside it
    // and hits with a tolerance of 2. A tolerance of 0 hits nothing here, not even 0,10, which
    // lies exactly on the ring.
    const Ring rings[] = {
        { { 1, 10 }, 2, true },  { { 10, 10 }, 2, false }, { { 30, 10 }, 2, false },
        { { 1, 10 }, 0, false }, { { 0, 10 }, 0, false },  { { 10, 10 }, 0, false },
    };
    for (const Ring& c : rings)
        EXPECT_EQ(KelView::onEllipse(c.p, r, c.tolerance), c.expected)
            << c.p.x << "," << c.p.y << " tolerance " << c.tolerance;

    struct Line {
        const char* name;
        KelPoint p;
        KelPoint a;
        KelPoint b;
        short tolerance;
        bool expected;
    };
    // The distance has to be under the tolerance: 5,6 is one row off the diagonal and misses at 1
    // but hits at 2. The tolerance does not widen the range between the ends, so a level line at
    // height 5 takes no point at height 6, even with a tolerance of 2.
    const Line lines[] = {
        { "on the diagonal", { 5, 5 }, { 0, 0 }, { 10, 10 }, 1, true },
        { "one off the diagonal", { 5, 6 }, { 0, 0 }, { 10, 10 }, 1, false },
        { "one off, with room for it", { 5, 6 }, { 0, 0 }, { 10, 10 }, 2, true },
        { "the first end", { 0, 0 }, { 0, 0 }, { 10, 10 }, 1, true },
        { "the second end", { 10, 10 }, { 0, 0 }, { 10, 10 }, 1, true },
        { "beyond the second end", { 11, 11 }, { 0, 0 }, { 10, 10 }, 1, false },
        { "off a level line is outside its heights", { 10, 6 }, { 0, 5 }, { 20, 5 }, 2, false },
        { "on a level line", { 10, 5 }, { 0, 5 }, { 20, 5 }, 1, true },
    };
    for (const Line& c : lines)
        EXPECT_EQ(KelView::onLine(c.p, c.a, c.b, c.tolerance), c.expected) << c.name;
}

KelPolygon polygon(const std::vector<KelPoint>& points)
{
    KelPolygon shape;
    // The number of points is set first, as they are then stored by index. The outline closes by
    // itself: the square below is given 4 points, not 5.
    shape.numPoints(static_cast<long>(points.size()));
    for (long i = 0; i < static_cast<long>(points.size()); ++i)
        shape.setPoint(i, points[static_cast<std::size_t>(i)]);
    return shape;
}

TEST(RRShapes, InsideAPolygonWithVerticesOnThePointsVertical)
{
    const KelPolygon square = polygon({ { 0, 0 }, { 10, 0 }, { 10, 10 }, { 0, 10 } });
    const KelPolygon diamond = polygon({ { 5, 0 }, { 10, 5 }, { 5, 10 }, { 0, 5 } });
    // The top edge dips to a vertex at (5, 3) and goes on rising.
    const KelPolygon notched = polygon({ { 0, 0 }, { 5, 3 }, { 10, 0 }, { 10, 10 }, { 0, 10 } });
    struct Case {
        const char* name;
        const KelPolygon* shape;
        KelPoint p;
        bool expected;
    };
    // The points at x = 5 share their vertical with vertices of the diamond and the notch, where
    // two edges meet. A vertex the outline goes on across has to count as one crossing: over 5,5
    // in the notched shape there is just the vertex 5,3, so the point is in, while 5,1 lies above
    // it and is out. A point on the square's top edge is in, unlike one on an edge in
    // inSizeRect().
    const Case cases[] = {
        { "square, centre", &square, { 5, 5 }, true },
        { "square, beside it", &square, { 15, 5 }, false },
        { "square, on its top edge", &square, { 5, 0 }, true },
        { "diamond, below its top vertex", &diamond, { 5, 5 }, true },
        { "diamond, under its bottom vertex", &diamond, { 5, 12 }, false },
        { "diamond, over its top vertex", &diamond, { 5, -3 }, false },
        { "notch, under the vertex the edge goes on across", &notched, { 5, 5 }, true },
        { "notch, over that vertex", &notched, { 5, 1 }, false },
    };
    for (const Case& c : cases)
        EXPECT_EQ(KelView::inPolygon(*c.shape, c.p), c.expected) << c.name;
    EXPECT_FALSE(KelView::inPolygon(polygon({ { 0, 0 }, { 10, 0 } }), KelPoint(5, 0))) << "two points are no area";
}

TEST(RRShapes, DirectionsInEightWaysAndOnTheDiagonal)
{
    struct Case {
        KelPoint v;
        long angle;
    };
    // A quarter turn from x towards y is 402 and a half turn 804, so opposite directions differ by
    // 804: 1,1 gives 186 and -1,-1 gives 990. Length does not count, as -1,1 and -3,3 both give
    // 603. The zero vector gives 603 too, so a caller that must tell it apart has to test for it
    // first.
    const Case cases[] = {
        { { 1, 0 }, 0 },     { { 1, 1 }, 186 },    { { 0, 1 }, 402 },   { { -1, 1 }, 603 },
        { { -1, 0 }, 804 },  { { -1, -1 }, 990 },  { { 0, -1 }, 1206 }, { { 1, -1 }, 1407 },
        { { -3, 3 }, 603 },  { { 2, -2 }, 1407 },  { { 0, 0 }, 603 },   { { 2, -1 }, 1489 },
        { { -1, 2 }, 521 },  { { 1, 2 }, 283 },    { { -2, 1 }, 685 },  { { 1, -2 }, 1325 },
    };
    for (const Case& c : cases)
        EXPECT_EQ(kelAngle(c.v), c.angle) << c.v.x << "," << c.v.y;
    EXPECT_TRUE(kelAngleGreater(KelPoint(-1, 1), KelPoint(1, 1)));
    EXPECT_FALSE(kelAngleGreater(KelPoint(1, 1), KelPoint(-1, 1)));
    EXPECT_TRUE(kelAngleGreater(KelPoint(1, 2), KelPoint(2, 1))) << "within one quadrant";
    EXPECT_TRUE(kelPointInAngle(KelPoint(1, 1), KelPoint(1, 0), KelPoint(0, 1)));
    EXPECT_FALSE(kelPointInAngle(KelPoint(-1, -1), KelPoint(1, 0), KelPoint(0, 1)));
    // The range starts at 0,-1 (angle 1206) and ends at 0,1 (402), so it runs through zero, and
    // 1,0 with its angle of 0 lies in it although that is below the start.
    EXPECT_TRUE(kelPointInAngle(KelPoint(1, 0), KelPoint(0, -1), KelPoint(0, 1))) << "across the x axis";
}

TEST_F(RRDialog, AHandleHitsOnlyWhereTheViewStretchesThatWay)
{
    // a lies at 10,10 - 50,40: its grown frame is 4,4 - 56,46.
    struct Case {
        const char* name;
        bool stretchX;
        bool stretchY;
        KelPoint at;
        bool hit;
        KelRectPos position;
    };
    // The frame is 6 pixels wide on each side, so the top left handle covers 4 to 9 both ways, and
    // 4,4 and 9,9 hit. A corner needs both directions, a side handle the one it moves in.
    const Case cases[] = {
        { "top left, both ways", true, true, { 4, 4 }, true, kelRectTopLeft },
        { "top left, last pixel", true, true, { 9, 9 }, true, kelRectTopLeft },
        { "top", true, true, { 30, 5 }, true, kelRectTopCenter },
        { "right", true, true, { 52, 24 }, true, kelRectMiddleRight },
        { "bottom right", true, true, { 55, 45 }, true, kelRectBottomRight },
        { "a corner needs both ways", true, false, { 4, 4 }, false, kelRectCenter },
        { "left, across only", true, false, { 5, 24 }, true, kelRectMiddleLeft },
        { "top, across only", true, false, { 30, 5 }, false, kelRectCenter },
        { "inside the view", true, true, { 30, 25 }, false, kelRectCenter },
        { "beside the frame", true, true, { 57, 24 }, false, kelRectCenter },
    };
    for (const Case& c : cases) {
        fA->fStretchX = c.stretchX;
        fA->fStretchY = c.stretchY;
        KelRectPos position = kelRectCenter;
        EXPECT_EQ(fA->hitHandle(c.at, position), c.hit) << c.name;
        EXPECT_EQ(position, c.position) << c.name;
    }
    // One selected view answers for the initiator's stretch test; two do not.
    fA->fStretchX = fA->fStretchY = true;
    fShell->rrAddSelectedView(fA, false);
    KelRef<KelView> found;
    KelRectPos position = kelRectCenter;
    // The question goes to b, but the answer is a, the one selected view. Once b is selected as
    // well, the same point finds nothing.
    EXPECT_TRUE(fB->rrStretchHitTest(KelPoint(4, 4), found, position));
    EXPECT_EQ(found, fA);
    fShell->rrAddSelectedView(fB, false);
    EXPECT_FALSE(fB->rrStretchHitTest(KelPoint(4, 4), found, position));
    KelMouseInfo press;
    press.fPoint = KelPoint(5, 5);
    // Clears earlier beeps, so the count below is that of the refused stretch alone.
    twResetMessageBoxes();
    EXPECT_FALSE(fB->initiateStretchCommand(press, kelRectTopLeft));
    EXPECT_EQ(twLastBeeps().size(), 1u) << "two selected views: a beep";
}

} // namespace
