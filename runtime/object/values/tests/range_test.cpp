// Range values: a copy between ranges fires each changed value's listeners
// once, after all three are copied; values out of order stay as they are.
#include "tests/objecttesting.hpp"

#include <range.hpp>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using objecttesting::Listener;

namespace {

template <class Range>
void expectCopiesFireOnceAtTheEnd()
{
    using Value = decltype(static_cast<double>(Range().fCurrent));
    Range target;
    Range source;
    source.fCurrent = Value(5);
    source.fMin = Value(10);
    source.fMax = Value(1);
    std::vector<std::string> log;
    Listener current("current", log);
    Listener max("max", log);
    // Each listener reads all three: they are copied before any fires.
    std::vector<double> seen;
    max.fAction = [&] { seen = { double(target.fCurrent), double(target.fMin), double(target.fMax) }; };
    current.listenTo(target.fCurrent);
    max.listenTo(target.fMax);

    target = source;
    EXPECT_EQ(log, (std::vector<std::string> { "current", "max" }));
    EXPECT_EQ(seen, (std::vector<double> { 5, 10, 1 })) << "a minimum above the maximum is kept";

    log.clear();
    target = target;
    EXPECT_TRUE(log.empty()) << "assigning a range to itself fires nothing";
    Range copy(source);
    EXPECT_EQ(double(copy.fMin), 10);
    current.forget();
    max.forget();
}

} // namespace

TEST(Ranges, CopiesFireEachChangedValueOnceAfterAllThree)
{
    expectCopiesFireOnceAtTheEnd<KelRange>();
    expectCopiesFireOnceAtTheEnd<KelRealRange>();
    KelRealRange real;
    real.fCurrent = 0.25;
    EXPECT_EQ(static_cast<double>(real.fCurrent), 0.25) << "real ranges keep fractions";
}
