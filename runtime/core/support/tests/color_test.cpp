// Geometry and colour values: point packing, rectangle construction, the
// intersection and union rules, inside tests, handles and their hit test,
// colour references, and the HSL readings and settings at their edges.
#include "color.hpp"

#include <gtest/gtest.h>

#include <ostream>

std::ostream& operator<<(std::ostream& out, const KelPoint& p)
{
    return out << "(" << p.x << ", " << p.y << ")";
}

std::ostream& operator<<(std::ostream& out, const KelRect& r)
{
    return out << "(" << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom << ")";
}

namespace {

unsigned long packed(const KelColor& c)
{
    return static_cast<unsigned long>(c);
}

TEST(KelPointTest, PacksAsSignedSixteenBitHalves)
{
    struct Case {
        unsigned long packed;
        long x;
        long y;
    };
    constexpr Case cases[] = {
        { 0xFFFF0001ul, 1, -1 },
        { 0x00020003ul, 3, 2 },
        { 0x8000FFFFul, -1, -32768 },
        { 0x7FFF8000ul, -32768, 32767 },
    };
    for (const Case& c : cases) {
        KelPoint p(c.packed);
        EXPECT_EQ(p, KelPoint(c.x, c.y)) << std::hex << c.packed;
        EXPECT_EQ(static_cast<unsigned long>(p), c.packed);
        KelPoint assigned;
        assigned = c.packed;
        EXPECT_EQ(assigned, p);
    }
    EXPECT_EQ(static_cast<unsigned long>(KelPoint(0x12345, -0x10001)), 0xFFFF2345ul)
        << "only the low 16 bits of each coordinate are packed";
}

TEST(KelPointTest, ArithmeticIsComponentwise)
{
    KelPoint p(3, -4);
    EXPECT_EQ(p + KelPoint(1, 1), KelPoint(4, -3));
    EXPECT_EQ(p - KelPoint(1, 1), KelPoint(2, -5));
    EXPECT_EQ(-p, KelPoint(-3, 4));
    EXPECT_EQ(KelPoint(p).offset(2), KelPoint(5, -2));
    EXPECT_EQ(KelPoint(p) -= KelPoint(3, -4), KelPoint());
    EXPECT_NE(p, KelPoint(3, 4));
    POINT raw { 7, 8 };
    EXPECT_EQ(KelPoint(raw), KelPoint(7, 8));
}

TEST(KelRectTest, Constructors)
{
    struct Case {
        KelRect built;
        KelRect expected;
    };
    const Case cases[] = {
        { KelRect(10, 10, 5, 5, true), KelRect(10, 10, 15, 15) },
        { KelRect(10, 10, 5, 5, false), KelRect(10, 10, 5, 5) },
        { KelRect(5, 5), KelRect(0, 0, 5, 5) },
        { KelRect(KelPoint(1, 2), KelPoint(3, 4)), KelRect(1, 2, 3, 4) },
        { KelRect(KelPoint(1, 2), 10, 20), KelRect(1, 2, 11, 22) },
        { KelRect(RECT { 1, 2, 3, 4 }), KelRect(1, 2, 3, 4) },
        { KelRect(), KelRect(0, 0, 0, 0) },
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.built, c.expected);
    EXPECT_EQ(KelEllipse(10, 10, 5, 5, true).bounds(), KelRect(10, 10, 15, 15));
    EXPECT_EQ(KelEllipse(KelPoint(1, 2), 3, 4).bounds(), KelRect(1, 2, 4, 6));
}

TEST(KelRectTest, SizeEmptinessAndValidity)
{
    KelRect r(1, 2, 4, 8);
    EXPECT_EQ(r.width(), 3);
    EXPECT_EQ(r.height(), 6);
    EXPECT_EQ(KelRect(r).width(10).height(1), KelRect(1, 2, 11, 3));

    EXPECT_FALSE(r.isEmpty());
    EXPECT_TRUE(KelRect(0, 0, 0, 5).isEmpty());
    EXPECT_TRUE(KelRect(0, 0, 5, -1).isEmpty());

    KelRect reversed(10, 20, 0, 5);
    EXPECT_FALSE(reversed.valid());
    EXPECT_TRUE(KelRect(3, 3, 3, 3).valid());
    EXPECT_EQ(reversed.validate(), KelRect(0, 5, 10, 20));
}

TEST(KelRectTest, MovingAndMemberwiseArithmetic)
{
    KelRect r(0, 0, 10, 10);
    EXPECT_EQ(r + KelPoint(1, 2), KelRect(1, 2, 11, 12));
    EXPECT_EQ(r - KelPoint(1, 2), KelRect(-1, -2, 9, 8));
    EXPECT_EQ(KelRect(r).offset(KelPoint(5, 5)), KelRect(5, 5, 15, 15));
    EXPECT_EQ(r + KelRect(1, 2, 3, 4), KelRect(1, 2, 13, 14));
    EXPECT_EQ(r - KelRect(1, 2, 3, 4), KelRect(-1, -2, 7, 6));
    EXPECT_EQ(-r, KelRect(0, 0, -10, -10));
    EXPECT_EQ(KelRect(r).inflate(KelPoint(1, 2)), KelRect(-1, -2, 11, 12));
    EXPECT_EQ(KelRect(r).deflate(KelPoint(1, 2)), KelRect(1, 2, 9, 8));
}

TEST(KelRectTest, IntersectionAndUnionRules)
{
    struct Case {
        KelRect a;
        KelRect b;
        KelRect overlap;     // a & b
        KelRect bounding;    // a | b
        KelRect unioned;     // unionRect(a, b)
        bool intersects;
        KelRect intersection;
    };
    const Case cases[] = {
        // Apart: no overlap at all.
        { { 0, 0, 10, 10 }, { 20, 20, 30, 30 }, { 0, 0, 0, 0 }, { 0, 0, 30, 30 }, { 0, 0, 30, 30 }, false, {} },
        // Overlapping.
        { { 0, 0, 10, 10 }, { 5, 5, 15, 15 }, { 5, 5, 10, 10 }, { 0, 0, 15, 15 }, { 0, 0, 15, 15 }, true,
          { 5, 5, 10, 10 } },
        // One inside the other.
        { { 0, 0, 10, 10 }, { 2, 3, 4, 5 }, { 2, 3, 4, 5 }, { 0, 0, 10, 10 }, { 0, 0, 10, 10 }, true, { 2, 3, 4, 5 } },
        // Touching edges: the overlap is a line, which intersects does not count.
        { { 0, 0, 10, 10 }, { 10, 0, 20, 10 }, { 10, 0, 10, 10 }, { 0, 0, 20, 10 }, { 0, 0, 20, 10 }, false, {} },
        // An empty rectangle still widens the bounding one but not the union.
        { {}, { 1, 1, 2, 2 }, { 0, 0, 0, 0 }, { 0, 0, 2, 2 }, { 1, 1, 2, 2 }, false, {} },
        { { 1, 1, 2, 2 }, { 5, 5, 5, 9 }, { 0, 0, 0, 0 }, { 1, 1, 5, 9 }, { 1, 1, 2, 2 }, false, {} },
        // An empty rectangle inside a full one does not intersect it.
        { { 0, 0, 10, 10 }, { 3, 3, 3, 6 }, { 3, 3, 3, 6 }, { 0, 0, 10, 10 }, { 0, 0, 10, 10 }, false, {} },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.a << " with " << c.b);
        EXPECT_EQ(c.a & c.b, c.overlap);
        EXPECT_EQ(c.a | c.b, c.bounding);
        KelRect target(99, 99, 99, 99);
        EXPECT_EQ(target.unionRect(c.a, c.b), c.unioned);
        KelRect out(99, 99, 99, 99);
        EXPECT_EQ(c.a.intersects(c.b, out), c.intersects);
        EXPECT_EQ(out, c.intersection);
        KelRect swapped(99, 99, 99, 99);
        EXPECT_EQ(c.b.intersects(c.a, swapped), c.intersects) << "intersection is symmetric";
    }
}

TEST(KelRectTest, InsideTestsTreatTheFarEdgesDifferently)
{
    KelRect r(0, 0, 10, 10);
    struct Case {
        KelPoint p;
        bool inside;
        KelPoint constrained;
    };
    const Case cases[] = {
        { { 0, 0 }, true, { 0, 0 } },
        { { 9, 9 }, true, { 9, 9 } },
        { { 10, 5 }, false, { 10, 5 } },
        { { 5, 10 }, false, { 5, 10 } },
        { { -1, 5 }, false, { 0, 5 } },
        { { 20, -5 }, false, { 10, 0 } },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(r.pointInRect(c.p), c.inside) << c.p;
        KelPoint p = c.p;
        r.constrain(p);
        EXPECT_EQ(p, c.constrained) << c.p;
    }
    EXPECT_TRUE(r.contains(r));
    EXPECT_TRUE(r.contains(KelRect(0, 5, 10, 10)));
    EXPECT_FALSE(r.contains(KelRect(0, 5, 11, 10)));
    EXPECT_FALSE(r.contains(KelRect(-1, 0, 5, 5)));
}

TEST(KelRectTest, HandlePoints)
{
    KelRect r(0, 0, 11, 11);
    const KelPoint expected[] = { { 0, 0 }, { 5, 0 }, { 11, 0 }, { 0, 5 }, { 5, 5 },
                                  { 11, 5 }, { 0, 11 }, { 5, 11 }, { 11, 11 } };
    for (int pos = 0; pos < 9; ++pos)
        EXPECT_EQ(r[static_cast<KelRectPos>(pos)], expected[pos]) << "position " << pos;
    EXPECT_EQ(KelRect(0, 0, -3, -3)[kelRectCenter], KelPoint(-2, -2)) << "halves round down";
    EXPECT_EQ(KelRect(2, 4, 8, 9)[static_cast<KelRectPos>(9)], KelPoint(2, 4));
    EXPECT_EQ(KelRect(2, 4, 8, 9)[static_cast<KelRectPos>(-1)], KelPoint(2, 4));
}

TEST(KelRectTest, CenterOnPointTruncatesHalves)
{
    EXPECT_EQ(KelRect(0, 0, 11, 11).centerOnPoint(KelPoint(0, 0)), KelRect(-5, -5, 5, 5));
    EXPECT_EQ(KelRect(3, 3, 13, 7).centerOnPoint(KelPoint(100, 50)), KelRect(95, 48, 105, 52));
    EXPECT_EQ(KelRect(0, 0, -3, -3).centerOnPoint(KelPoint(0, 0)), KelRect(1, 1, -1, -1));
}

TEST(KelRectTest, HandleHitTest)
{
    KelRect r(0, 0, 10, 10);
    struct Case {
        KelPoint p;
        KelPoint tolerance;
        bool hit;
        KelRectPos pos;
    };
    const Case cases[] = {
        { { 12, 1 }, { 3, 3 }, true, kelRectTopRight },
        { { 5, 5 }, { 3, 3 }, true, kelRectCenter },
        { { 20, 20 }, { 3, 3 }, false, kelRectMiddleLeft },
        { { 10, 10 }, { -2, -2 }, true, kelRectBottomRight }, // the tolerance counts by its size
        { { 3, 3 }, { 3, 3 }, true, kelRectTopLeft },       // handle boxes overlap: the lowest wins
        { { 8, 11 }, { 3, 3 }, true, kelRectBottomCenter },
    };
    for (const Case& c : cases) {
        KelRectPos pos = kelRectMiddleLeft;
        EXPECT_EQ(r.pointInRectHandle(c.p, c.tolerance, pos), c.hit) << c.p;
        EXPECT_EQ(pos, c.pos) << c.p;
    }
}

TEST(KelColorTest, ColourReferencesFillTheHighBytes)
{
    KelColor c(0x336699ul);
    EXPECT_EQ(c.red(), 0x99);
    EXPECT_EQ(c.green(), 0x66);
    EXPECT_EQ(c.blue(), 0x33);
    EXPECT_EQ(packed(c), 0x336699ul);
    EXPECT_EQ(c, KelColor(0x99, 0x66, 0x33));
    EXPECT_EQ(packed(KelColor(0xFF336699ul)), 0x336699ul) << "the top byte is not a channel";

    KelColor assigned;
    EXPECT_EQ(packed(assigned), 0ul);
    assigned = 0x010203ul;
    EXPECT_EQ(assigned, KelColor(3, 2, 1));

    c.red(0x1FF);
    c.green(0x42);
    EXPECT_EQ(c.red(), 0xFF) << "only the low byte of a channel value counts";
    EXPECT_EQ(packed(c), 0x3342FFul);
    c.set(1, 2, 3);
    EXPECT_NE(c, KelColor(1, 2, 4));
}

TEST(KelColorTest, HueSaturationAndLightnessReadings)
{
    struct Case {
        unsigned char r, g, b;
        unsigned short hue, sat, lum;
    };
    constexpr Case cases[] = {
        { 0, 0, 0, 0, 0, 0 },
        { 128, 128, 128, 0, 0, 32768 },
        { 255, 255, 255, 0, 0, 65280 },
        { 255, 0, 0, 0, 65534, 32640 },
        { 0, 255, 0, 21845, 65534, 32640 },
        { 0, 0, 255, 43690, 65534, 32640 },
        { 255, 255, 0, 10922, 65534, 32640 }, // red wins the tie with green
        { 0, 255, 255, 32767, 65534, 32640 }, // green wins the tie with blue
        { 255, 0, 255, 54613, 65534, 32640 }, // a negative hue turns once
        { 255, 128, 128, 0, 64521, 49024 },   // light colours use the upper formula
        { 0x99, 0x66, 0x33, 5461, 32766, 26112 },
    };
    for (const Case& c : cases) {
        KelColor color(c.r, c.g, c.b);
        SCOPED_TRACE(::testing::Message() << int(c.r) << "," << int(c.g) << "," << int(c.b));
        EXPECT_EQ(color.hue(), c.hue);
        EXPECT_EQ(color.sat(), c.sat);
        EXPECT_EQ(color.lum(), c.lum);
    }
}

TEST(KelColorTest, NearGreysAreUnsaturated)
{
    // Channels one apart around mid-grey: the saturation quotient is below 1
    // and must not wrap to nearly full.
    KelColor nearGrey;
    nearGrey.setHSL(43690, 1, 30000);
    EXPECT_EQ(nearGrey.lum(), 29999);
    EXPECT_EQ(nearGrey.hue(), 43690) << "blue is one above the others, so this is not a plain grey";
    EXPECT_EQ(nearGrey.sat(), 0);

    // A quotient of exactly 1 is the smallest that still gives 0.
    KelColor darker;
    darker.setHSL(43690, 1, 16384);
    EXPECT_EQ(darker.hue(), 43690);
    EXPECT_EQ(darker.sat(), 0);
}

TEST(KelColorTest, SettingFromHueSaturationAndLightness)
{
    KelColor red;
    red.setHSL(0, 65535, 32767);
    EXPECT_EQ(red.red(), 0xFF);
    EXPECT_EQ(red.green(), 0);
    EXPECT_EQ(red.blue(), 0);
    EXPECT_EQ(packed(red), 0xFFul) << "the packed form takes each channel's high byte";

    struct Case {
        unsigned short hue;
        unsigned long colorref;
    };
    constexpr Case sectors[] = {
        { 10922, 0x00FFFFul }, { 21845, 0x00FF00ul }, { 32767, 0xFFFF00ul },
        { 43690, 0xFF0000ul }, { 54613, 0xFF00FFul },
    };
    for (const Case& c : sectors) {
        KelColor color;
        color.setHSL(c.hue, 65535, 32767);
        EXPECT_EQ(packed(color), c.colorref) << "hue " << c.hue;
    }

    for (unsigned short hue : { 0, 20000, 65535 }) {
        KelColor black(0xFFFFFFul);
        black.setHSL(hue, 65535, 0);
        EXPECT_EQ(packed(black), 0ul) << "hue " << hue;
    }

    KelColor grey;
    grey.setHSL(12345, 0, 32768);
    EXPECT_EQ(grey, KelColor(128, 128, 128));
}

TEST(KelColorTest, AFullTurnOfHueChangesNothing)
{
    for (unsigned short lightness : { 1, 32767, 65535 }) {
        KelColor turned(0x123456ul);
        turned.setHSL(65535, 65535, lightness);
        EXPECT_EQ(turned, KelColor(0x123456ul)) << "lightness " << lightness;
    }
    KelColor almost(0x123456ul);
    almost.setHSL(65534, 65535, 32767);
    EXPECT_EQ(packed(almost), 0xFFul) << "the last hue below a full turn is still red";
}

TEST(KelColorTest, SingleComponentSettersKeepTheOtherTwo)
{
    KelColor c(255, 0, 0);
    c.lum(0);
    EXPECT_EQ(packed(c), 0ul);

    KelColor desaturated(200, 100, 100);
    unsigned short lum = desaturated.lum();
    desaturated.sat(0);
    EXPECT_EQ(desaturated.sat(), 0);
    EXPECT_EQ(desaturated.red(), desaturated.green());
    EXPECT_EQ(desaturated.green(), desaturated.blue());
    EXPECT_NEAR(desaturated.lum(), lum, 1);

    KelColor shifted(255, 0, 0);
    shifted.hue(43690);
    EXPECT_EQ(shifted.red(), 0);
    EXPECT_EQ(shifted.green(), 0);
    EXPECT_GE(shifted.blue(), 0xFE);
}

} // namespace
