// The numeric range model: the value against the control's position with
// and without reversal, the page and step sizes, stepping at the ends, the
// float range carried as 0 to 32,767, the thumb geometry on ranges longer
// and shorter than the track, hiding on an empty range, and copies.
#include <numrange.hpp>
#include <style.hpp>

#include "tests/fixtures/changecounter.hpp"

#include <platform/window.hpp>

#include <gtest/gtest.h>

#include <utility>

namespace {

// A range view whose control is a number: the last position pushed to it.
class LoggedRange : public KelNumericRangeView {
public:
    // Plays the control's part: it takes the pushed position and answers the one it replaced,
    // ignoring the redraw flag. Model code reaches the control through this override, so fControl
    // shows what a real bar would have been told.
    int setPositionRedraw(int position, bool) override
    {
        const int previous = fControl;
        fControl = position;
        ++fPushes;
        return previous;
    }
    // Reads back the number that setPositionRedraw stored, so the model sees a control that stays
    // where it was put.
    int getThumbPosition() override { return fControl; }

    // A drawable area of exactly width x height.
    void drawable(long width, long height)
    {
        // The outline is added because the bounds include it and the drawable area does not, so
        // the geometry cases can use round numbers.
        setBoundsValue(KelRect(0, 0, width + getOutlineWidth(), height + getOutlineHeight()));
    }
    void model(unsigned short min, unsigned short max, unsigned short value, bool reversed)
    {
        // The fields are written directly and not through the setters, because the mapping done by
        // the setters is what the tests check.
        fMinRange = min;
        fMaxRange = max;
        fReverseScroll = reversed;
        fCurValue = value;
        // Reversal mirrors the value inside the range: with 10 to 60, value 10 puts the control at
        // 60 + 10 - 10 = 60. The same sum turns a position back into a value. The value must lie
        // within the range, or the control starts outside it.
        fControl = reversed ? max + min - value : value;
    }

    int fControl { 0 };
    int fPushes { 0 };
};

// The style list is reached through static calls and outlives a test, so every test builds its own
// list and removes it afterwards.
class NumericRange : public ::testing::Test {
public:
    void SetUp() override
    {
        twResetWindows();
        // A list left over from earlier goes first, so that the new one starts from nothing.
        KelStyle::deleteStyleList();
        KelStyle::initializeStyleList();
        KelStyle::updateSystemStyle();
    }
    void TearDown() override
    {
        KelStyle::deleteStyleList();
        twResetWindows();
    }
};

} // namespace

TEST_F(NumericRange, StartsWithItsDocumentedModel)
{
    // The plain base class is used here and not LoggedRange, so that no override hides what the
    // hooks answer without a control.
    KelNumericRangeView range;
    EXPECT_EQ(range.getOrientation(), kelVertical);
    EXPECT_FALSE(static_cast<bool>(range.getReverseScroll()));
    EXPECT_EQ(range.getPosition(), 0);
    EXPECT_EQ(range.getMinRange(), 0);
    EXPECT_EQ(range.getMaxRange(), 100);
    EXPECT_EQ(range.getPageSize(), 10.0f);
    EXPECT_EQ(range.getStepSize(), 1.0f);
    EXPECT_EQ(range.barLength(0), 65);
    EXPECT_EQ(range.barLength(1), 150);
    EXPECT_EQ(range.barLength(2), 1600);
    EXPECT_TRUE(range.trackThumb());
    // This has to be asked before any float getter is called, since reading a float bound switches
    // the mode on.
    EXPECT_FALSE(range.floatMode());
    // No control: the hooks answer nothing.
    EXPECT_EQ(range.setRange(0, 5), 0);
    EXPECT_EQ(range.getThumbPosition(), 0);
    EXPECT_FALSE(range.enableArrows(3));
}

TEST_F(NumericRange, SetPositionMapsValueAndControlPosition)
{
    // Traced for 10 to 60 reversed: setting 10 stores value 10 and pushes 60 + 10 - 10 = 60, while
    // a notified 60 is mirrored to value 10 and leaves the control at 60. Without reversal both
    // kinds of call store the argument as it is.
    struct Case {
        unsigned short min, max;
        bool reversed, notification;
        unsigned short argument, value, control;
    } cases[] = {
        { 0, 100, true, false, 30, 30, 70 },   // from the application: a value
        { 0, 100, true, true, 70, 30, 70 },    // from the control: its position
        { 0, 100, false, false, 30, 30, 30 },
        { 0, 100, false, true, 30, 30, 30 },
        { 0, 100, true, false, 0, 0, 100 },
        { 0, 100, true, false, 100, 100, 0 },
        { 10, 60, true, false, 10, 10, 60 },
        { 10, 60, true, true, 60, 10, 60 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.min << ".." << c.max << (c.reversed ? " reversed" : "")
                                        << (c.notification ? " notified " : " set ") << c.argument);
        LoggedRange range;
        // In the 10 to 60 rows the start value 0 puts the control at 70, outside the range, so the
        // expected 60 can only come from a push by setPosition.
        range.model(c.min, c.max, 0, c.reversed);
        range.inNotification(c.notification);
        range.setPosition(c.argument);
        EXPECT_EQ(range.fCurValue, c.value);
        EXPECT_EQ(range.fControl, c.control);
    }
}

TEST_F(NumericRange, WatchersOfTheValueHearEachChange)
{
    LoggedRange range;
    ViewsChangeCounter counter;
    // The counter listens to the value itself and not to the view, so an absolute set and a
    // relative move must both write through fCurValue: 0 to 40, then 40 to 45, makes two notices.
    counter.listenTo(range.fCurValue);
    range.setPosition(40);
    range.moveThumbRel(5);
    EXPECT_EQ(counter.fHeard, 2);
    EXPECT_EQ(range.fCurValue, 45);
    // The counter is declared after the range and is destroyed first, so it is taken off the value
    // while both still exist.
    counter.forget(range.fCurValue);
}

TEST_F(NumericRange, PageAndStepSizesOfZeroBecomeUsable)
{
    // The rows sit on both sides of the switch: with a minimum of 0, a maximum of 10 still gives
    // pages of 1, and 11 gives pages of 10. A size other than zero is kept, as 5 is.
    struct Case {
        unsigned short min, max;
        float given, page;
    } cases[] = {
        { 0, 8, 0.0f, 1.0f }, { 0, 10, 0.0f, 1.0f }, { 0, 11, 0.0f, 10.0f },
        { 0, 100, 0.0f, 10.0f }, { 0, 100, 5.0f, 5.0f },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.min << ".." << c.max << " page " << c.given);
        KelNumericRangeView range;
        // The bounds go in first, because setPageSize picks its replacement for zero from the
        // range as it stands at the call.
        range.fMinRange = c.min;
        range.fMaxRange = c.max;
        range.setPageSize(c.given);
        EXPECT_EQ(range.getPageSize(), c.page);
    }
    KelNumericRangeView range;
    // A zero step would never move the value, so it becomes 1; a fraction such as 2.5 is kept
    // unrounded.
    range.setStepSize(0.0f);
    EXPECT_EQ(range.getStepSize(), 1.0f);
    range.setStepSize(2.5f);
    EXPECT_EQ(range.getStepSize(), 2.5f);
}

TEST_F(NumericRange, SteppingStopsAtTheEnds)
{
    // Up and down are the control's directions: without reversal, stepping up lowers the value and
    // stepping down raises it.
    enum Op { kStepUp, kStepDown, kPageUp, kPageDown, kHome, kEnd };
    struct Case {
        const char* name;
        bool reversed, notification;
        unsigned short value;
        // Steps are fractions while the value is an unsigned short, so the limit must be applied
        // before narrowing: 1 - 1.5 = -0.5 has to end at 0 and not wrap, and 99 + 1.5 = 100.5 has
        // to end at 100.
        float step;
        Op op;
        unsigned short value2, control;
    } cases[] = {
        { "down at the maximum", false, false, 100, 1.0f, kStepDown, 100, 100 },
        { "up at the minimum", false, false, 0, 1.0f, kStepUp, 0, 0 },
        { "up by 1.5 from 1", false, false, 1, 1.5f, kStepUp, 0, 0 },
        { "down by 1.5 from 99", false, false, 99, 1.5f, kStepDown, 100, 100 },
        { "down by one", false, false, 50, 1.0f, kStepDown, 51, 51 },
        { "page down near the end", false, false, 95, 1.0f, kPageDown, 100, 100 },
        { "page up near the start", false, false, 5, 1.0f, kPageUp, 0, 0 },
        { "home", false, false, 40, 1.0f, kHome, 0, 0 },
        { "end", false, false, 40, 1.0f, kEnd, 100, 100 },
        // Reversed: the control moves the other way from the value.
        { "reversed, notified down", true, true, 30, 1.0f, kStepDown, 29, 71 },
        { "reversed, notified up", true, true, 30, 1.0f, kStepUp, 31, 69 },
        { "reversed, notified down at the end", true, true, 0, 1.0f, kStepDown, 0, 100 },
        { "reversed, called down", true, false, 30, 1.0f, kStepDown, 29, 71 },
        { "reversed, called page up", true, false, 95, 1.0f, kPageUp, 100, 0 },
        { "reversed, notified home", true, true, 40, 1.0f, kHome, 0, 100 },
        { "reversed, called end", true, false, 40, 1.0f, kEnd, 100, 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LoggedRange range;
        range.model(0, 100, c.value, c.reversed);
        range.setStepSize(c.step);
        // Unlike setPosition, a step gives the same result inside and outside a notification:
        // reversed from 30, stepping down gives value 29 and control 100 - 29 = 71 both times.
        range.inNotification(c.notification);
        int answer = 0;
        switch (c.op) {
        case kStepUp: answer = range.stepUp(); break;
        case kStepDown: answer = range.stepDown(); break;
        case kPageUp: answer = range.pageUp(); break;
        case kPageDown: answer = range.pageDown(); break;
        case kHome: answer = range.home(); break;
        case kEnd: answer = range.end(); break;
        }
        EXPECT_EQ(range.fCurValue, c.value2);
        // The answer is the new value and not the control's position: a reversed home answers 0
        // although the control stands at 100.
        EXPECT_EQ(answer, c.value2);
        EXPECT_EQ(range.fControl, c.control);
    }
}

TEST_F(NumericRange, MoveThumbRelStaysInsideTheRange)
{
    LoggedRange range;
    range.model(10, 90, 85, false);
    // 85 + 10 = 95 is held at 90. The next move, 90 - 200 = -110, is held at the minimum of 10 and
    // not at zero, and must not wrap in the unsigned value.
    range.moveThumbRel(10);
    EXPECT_EQ(range.fCurValue, 90);
    range.moveThumbRel(-200);
    EXPECT_EQ(range.fCurValue, 10);
    range.moveThumbRel(-1);
    EXPECT_EQ(range.fCurValue, 10);
}

TEST_F(NumericRange, FloatRangeTravelsAsZeroTo32767)
{
    // The position is scaled by its share of the range: 0.5 of 32,767 is 16,383.5 and comes out as
    // 16,383. In -1 to 1, position 0 is also halfway and gives the same number. The range 2 to 2
    // has no length to divide by and must give 0.
    struct Case {
        double min, max, position;
        int integral;
    } cases[] = {
        { 0.0, 1.0, 0.5, 16383 }, { 0.0, 1.0, 2.0, 32767 }, { 0.0, 1.0, 1.0, 32767 },
        { 0.0, 1.0, 0.0, 0 },     { 0.0, 1.0, -1.0, 0 },    { 2.0, 2.0, 2.0, 0 },
        { -1.0, 1.0, 0.0, 16383 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.min << ".." << c.max << " at " << c.position);
        LoggedRange range;
        range.setFloatMin(c.min);
        range.setFloatMax(c.max);
        range.setFloatPosition(c.position);
        EXPECT_EQ(range.fControl, c.integral);
        EXPECT_EQ(range.fCurValue, c.integral);
        // The float position is kept as given even outside the range: 2.0 over 0 to 1 reads back
        // as 2.0, while its integral form is held at 32,767.
        EXPECT_EQ(range.getFloatPosition(), c.position);
    }
    LoggedRange range;
    // One float bound is enough to replace the default integral range of 0 to 100.
    range.setFloatMax(1.0);
    EXPECT_EQ(range.getMinRange(), 0);
    EXPECT_EQ(range.getMaxRange(), 32767);
    EXPECT_DOUBLE_EQ(range.transformToFloat(32767), 1.0);
    EXPECT_DOUBLE_EQ(range.transformToFloat(0), 0.0);
}

TEST_F(NumericRange, ControlPositionsComeBackFromTheFloatRange)
{
    // A notified position becomes a float value and then the control's
    // position again; it must not slip back by one on the way.
    const std::pair<double, double> ranges[] = { { 0.0, 1.0 }, { 0.0, 10.0 }, { -3.0, 7.5 }, { 0.1, 0.7 } };
    for (const auto& [min, max] : ranges) {
        SCOPED_TRACE(testing::Message() << min << ".." << max);
        LoggedRange range;
        range.setFloatMin(min);
        range.setFloatMax(max);
        // Mismatches are counted and expected once for each range, so that a faulty conversion
        // does not report a failure for every position.
        int slipped = 0;
        // Bounds such as 0.1 and 0.7 have no exact binary form, so the way back can land a hair
        // below a whole number. Simply cutting off the fraction would then give i - 1, which is
        // why every position is walked and not a sample.
        for (int i = 0; i <= KelNumericRangeView::kFloatSteps; ++i) {
            if (range.transformToIntegral(range.transformToFloat(i)) != i)
                ++slipped;
        }
        EXPECT_EQ(slipped, 0);
    }
}

TEST_F(NumericRange, FloatModeStepsInTheFloatRange)
{
    LoggedRange range;
    EXPECT_FALSE(range.floatMode());
    // Called only for its side effect, with the result dropped. Code that merely wants to know the
    // mode must ask floatMode() and not read a bound.
    range.getFloatMin();
    EXPECT_TRUE(range.floatMode()) << "a float getter switches float mode on";
    range.setFloatMax(10.0);
    range.setFloatPosition(9.5);
    range.setStepSize(1.0f);
    // The step counts in float units: 9.5 + 1.0 = 10.5 is held at the maximum of 10.0, and a
    // second step stays there.
    range.stepDown();
    EXPECT_EQ(range.getFloatPosition(), 10.0);
    range.stepDown();
    EXPECT_EQ(range.getFloatPosition(), 10.0);
    range.home();
    EXPECT_EQ(range.getFloatPosition(), 0.0);
    EXPECT_EQ(range.fCurValue, 0);
}

TEST_F(NumericRange, ThumbGeometryScalesAsOneProduct)
{
    // The track is the drawable length less the thumb: 110 - 10 = 100.
    struct Case {
        // The position is (value - min) * track / (max - min): 150 in 100 to 300 gives 50 * 100 /
        // 200 = 25, and reversed 100 - 25 = 75. Multiplying comes first, because in whole numbers
        // 100 / 1000 is already 0 and would pin the thumb to the start. An empty range must answer
        // 0 without dividing.
        bool vertical, reversed;
        unsigned short min, max;
        int value, pos;
    } cases[] = {
        { true, false, 0, 1000, 500, 50 },  // a range longer than the track
        { true, false, 0, 1000, 1000, 100 },
        { true, false, 0, 1000, 0, 0 },
        { true, true, 0, 1000, 500, 50 },
        { true, true, 0, 1000, 0, 100 },
        { true, false, 0, 10, 3, 30 },      // a range shorter than the track
        { false, false, 100, 300, 150, 25 },
        { false, true, 100, 300, 150, 75 },
        { true, false, 5, 5, 5, 0 },        // an empty range
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.vertical ? "vertical " : "horizontal ") << (c.reversed ? "reversed " : "")
                                        << c.min << ".." << c.max << " value " << c.value);
        LoggedRange range;
        range.calcOrientation(c.vertical ? kelVertical : kelHorizontal);
        range.drawable(c.vertical ? 20 : 110, c.vertical ? 110 : 20);
        range.model(c.min, c.max, c.min, c.reversed);
        EXPECT_EQ(range.computePos(c.value, 10, 10), c.pos);
        KelPoint point;
        // The point form sets the coordinate along the bar and leaves the other at 0.
        range.computePos(point, c.value, 10, 10);
        EXPECT_EQ(point, c.vertical ? KelPoint(0, c.pos) : KelPoint(c.pos, 0));
        // Back from where the thumb's middle stands.
        KelPoint middle = c.vertical ? KelPoint(0, c.pos + 5) : KelPoint(c.pos + 5, 0);
        if (c.min != c.max) {
            // Half the thumb is taken off again before scaling: for position 25 the middle is 30,
            // 30 - 5 = 25, and 100 + 25 * 200 / 100 = 150.
            EXPECT_EQ(range.computeVal(middle, 10, 10), c.value);
        }
    }
}

TEST_F(NumericRange, ComputeValClampsToTheTrack)
{
    // With a track of 100, y 30 less half the thumb is 25, which gives 25 * 1000 / 100 = 250. At y
    // 0 the result is -5 and is held at 0; y 5000 is held at 100. Reversal swaps the two ends.
    struct Case {
        bool reversed;
        long y;
        unsigned short value;
    } cases[] = {
        { false, 0, 0 },  { false, 5, 0 },     { false, 105, 1000 }, { false, 5000, 1000 },
        { true, 0, 1000 }, { true, 5000, 0 },  { false, 30, 250 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.reversed ? "reversed " : "") << "y " << c.y);
        LoggedRange range;
        range.calcOrientation(kelVertical);
        range.drawable(20, 110);
        range.model(0, 1000, 0, c.reversed);
        KelPoint point(0, c.y);
        EXPECT_EQ(range.computeVal(point, 10, 10), c.value);
    }
    // A thumb as long as the drawable area leaves a track of one pixel.
    LoggedRange range;
    range.calcOrientation(kelVertical);
    range.drawable(20, 10);
    range.model(0, 1000, 0, false);
    KelPoint point(0, 100);
    // The drawable length less the thumb is 10 - 10 = 0, which could not be divided by. With one
    // pixel, 100 - 5 = 95 is held at 1 and gives the maximum.
    EXPECT_EQ(range.computeVal(point, 10, 10), 1000);
}

TEST_F(NumericRange, ComputeRectRunsFromEitherEnd)
{
    LoggedRange range;
    range.calcOrientation(kelVertical);
    range.drawable(20, 100);
    range.model(0, 100, 0, false);
    KelRect rect;
    // The rectangle spans the whole thickness of 20 and runs from the top for 40. Reversed, the
    // same 40 lies against the far end, from 60 to 100.
    range.computeRect(rect, 40, 40, 0, 0);
    EXPECT_EQ(rect, KelRect(0, 0, 20, 40));
    range.computeRect(rect, 40, -1, 0, 0);
    EXPECT_EQ(rect, KelRect(0, 0, 20, 40)) << "a negative size takes the position";
    range.fReverseScroll = true;
    range.computeRect(rect, 60, 40, 0, 0);
    EXPECT_EQ(rect, KelRect(0, 60, 20, 100));
    range.calcOrientation(kelHorizontal);
    // The drawable area is set again after the turn, because the bounds do not swap their sides
    // with the orientation.
    range.drawable(100, 20);
    range.computeRect(rect, 60, 40, 0, 0);
    EXPECT_EQ(rect, KelRect(60, 0, 100, 20));
}

TEST_F(NumericRange, HideWithNoRangeFollowsTheRange)
{
    LoggedRange range;
    range.showView();
    range.setMaxRange(0);
    EXPECT_TRUE(range.state(kelShowState)) << "only with hide with no range";
    range.hideWithNoRange(true);
    // The bound is already 0, so hiding must work even when the setter brings no new number.
    range.setMaxRange(0);
    EXPECT_FALSE(range.state(kelShowState));
    range.setMinRange(0);
    EXPECT_FALSE(range.state(kelShowState));
    // 0 to 5 is a range again, and the setter alone brings the view back without a call to
    // showView.
    range.setMaxRange(5);
    EXPECT_TRUE(range.state(kelShowState));
}

TEST_F(NumericRange, CopiesCarryTheWholeModel)
{
    KelNumericRangeView source;
    // The model is set away from its defaults, so that a member left out of a copy shows up as a
    // difference.
    source.fOrientation = static_cast<short>(kelHorizontal);
    source.fReverseScroll = true;
    source.fMinRange = 3;
    source.fMaxRange = 9;
    source.fCurValue = 4;
    source.setPageSize(2.0f);
    source.setStepSize(0.5f);
    source.setTrackThumb(false);
    source.hideWithNoRange(true);
    source.setFloatMax(7.0);
    source.setFloatPosition(1.0);
    auto expectSame = [&source](KelNumericRangeView& copy) {
        EXPECT_EQ(copy.getOrientation(), kelHorizontal);
        EXPECT_TRUE(static_cast<bool>(copy.fReverseScroll));
        // The range and value are compared with the source and not with 3, 9 and 4, because the
        // float calls made after those assignments move them.
        EXPECT_EQ(copy.fMinRange, source.fMinRange);
        EXPECT_EQ(copy.fMaxRange, source.fMaxRange);
        EXPECT_EQ(copy.fCurValue, source.fCurValue);
        EXPECT_EQ(copy.getPageSize(), 2.0f);
        EXPECT_EQ(copy.getStepSize(), 0.5f);
        EXPECT_FALSE(copy.trackThumb());
        EXPECT_TRUE(copy.hideWithNoRange());
        EXPECT_TRUE(copy.floatMode());
        EXPECT_EQ(copy.getFloatMax(), 7.0);
        EXPECT_EQ(copy.getFloatPosition(), 1.0);
    };
    KelNumericRangeView copied(source);
    expectSame(copied);
    // Assignment starts from a view that already holds default values, and must overwrite them
    // just as the copy constructor fills them in.
    KelNumericRangeView assigned;
    assigned = source;
    expectSame(assigned);
}
