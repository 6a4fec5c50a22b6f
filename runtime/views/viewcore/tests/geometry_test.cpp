// The size records: the three-argument constructor takes minimum, maximum,
// desired.
#include <geometry.hpp>

#include <gtest/gtest.h>

// Checks that distinct arguments reach their own members, that default records are all zero, and
// that a current geometry can take its base part by assignment.
TEST(ViewsGeometry, TheConstructorTakesMinimumMaximumDesired)
{
    const KelGeometry geometry(0, 1000, 500);
    EXPECT_EQ(geometry.fMinimum, 0);
    EXPECT_EQ(geometry.fDesired, 500);
    EXPECT_EQ(geometry.fMaximum, 1000);

    const KelGeometry none;
    EXPECT_EQ(none.fMinimum, 0);
    EXPECT_EQ(none.fDesired, 0);
    EXPECT_EQ(none.fMaximum, 0);

    KelCurrentGeometry current;
    EXPECT_EQ(current.fCurrent, 0);
    EXPECT_EQ(current.fMaximum, 0);
    // Assigns only the KelGeometry part; fCurrent is not touched and gets its value separately.
    static_cast<KelGeometry&>(current) = geometry;
    current.fCurrent = 250;
    const KelCurrentGeometry copy = current;
    EXPECT_EQ(copy.fDesired, 500);
    EXPECT_EQ(copy.fCurrent, 250);
}
