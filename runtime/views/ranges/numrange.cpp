// The numeric range model: the value against the control's position, the
// float range carried as 0 to 32,767, stepping, and the thumb geometry of
// controls the framework draws.
#include <numrange.hpp>

#include <viewsregister.hpp>

#include <platform/controls.hpp>
#include <platform/gdi.hpp>

#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace {

// The 16-bit mirror of a position across the range.
unsigned short mirrored(unsigned short max, unsigned short min, unsigned short p)
{
    // The sum is taken in int and cut to 16 bits at the end, so max + min may pass 65,535 on the
    // way. A range of 10 to 110 turns 30 into 90, and 90 back into 30: mirroring twice returns the
    // starting position.
    return static_cast<unsigned short>(max + min - p);
}

} // namespace

KelNumericRangeView::KelNumericRangeView()
{
    fBarThickness = GetSystemMetrics(isVertical() ? SM_CYHSCROLL : SM_CXVSCROLL);
}

KelNumericRangeView::KelNumericRangeView(const KelNumericRangeView& other) : KelView(other)
{
    // Copy construction and assignment share copySettings, so a setting added to the class has to
    // be added there to survive a copy.
    copySettings(other);
}

KelNumericRangeView& KelNumericRangeView::operator=(const KelNumericRangeView& other)
{
    if (&other == this)
        return *this;
    // The scope object lives until the return, so it spans both the base class's copying and the
    // settings after it. Self-assignment has left before it opens.
    KelProbeCompressor compress(*this, kelScopeDeep, true);
    KelView::operator=(other);
    copySettings(other);
    return *this;
}

KelNumericRangeView::~KelNumericRangeView() = default;

// Assigns the fields directly and calls no setter: the receiving view's control is not told of the
// copied range or position, and visibility is not resolved here.
void KelNumericRangeView::copySettings(const KelNumericRangeView& other)
{
    fOrientation = other.fOrientation;
    fReverseScroll = other.fReverseScroll;
    fCurValue = other.fCurValue;
    fMaxRange = other.fMaxRange;
    fMinRange = other.fMinRange;
    fPageSize = other.fPageSize;
    fStepSize = other.fStepSize;
    fDesiredBarLength = other.fDesiredBarLength;
    fMaxBarLength = other.fMaxBarLength;
    fMinBarLength = other.fMinBarLength;
    fBarThickness = other.fBarThickness;
    fTrackThumb = other.fTrackThumb;
    fRawMessages = other.fRawMessages;
    fHideWithNoRange = other.fHideWithNoRange;
    fInNotification = other.fInNotification;
    fFloatMode = other.fFloatMode;
    fFloatPosition = other.fFloatPosition;
    fFloatMin = other.fFloatMin;
    fFloatMax = other.fFloatMax;
}

// ==== control hooks: no control here

long KelNumericRangeView::setRange(int, int)
{
    // The model calls this hook after a range change whether or not there is a control.
    // KelScrollView has its own version that reaches the bar.
    return 0;
}

long KelNumericRangeView::setRangeRedraw(int, int)
{
    return 0;
}

int KelNumericRangeView::setPositionRedraw(int, bool)
{
    return 0;
}

// Neither argument is written, so a caller has to give both a value first.
void KelNumericRangeView::getRange(int&, int&)
{
}

bool KelNumericRangeView::enableArrows(short)
{
    return false;
}

// ==== the range and the value

void KelNumericRangeView::setMinRange(unsigned short min)
{
    // The bound is stored before the two calls because resolveHideWithNoRange compares the fields
    // and setRange is handed them.
    fMinRange = min;
    resolveHideWithNoRange();
    setRange(fMinRange, fMaxRange);
}

void KelNumericRangeView::setMaxRange(unsigned short max)
{
    // The current value is not clipped to the new bound: a value of 80 stays 80 when the maximum
    // drops to 50, until a position is set.
    fMaxRange = max;
    resolveHideWithNoRange();
    setRange(fMinRange, fMaxRange);
}

void KelNumericRangeView::setPosition(unsigned short position)
{
    const bool reversed = fReverseScroll;
    // With a reversed range of 0 to 100, a notification at 30 keeps control 30 and gives value 70,
    // while an application's 30 gives value 30 and moves the control to 70. Without reversal both
    // numbers are the same.
    const unsigned short other = reversed ? mirrored(fMaxRange, fMinRange, position) : position;
    // In a notification the argument is where the control stands; from the
    // application it is the value.
    const unsigned short value = fInNotification ? other : position;
    const unsigned short control = fInNotification ? position : other;
    resolveHideWithNoRange();
    // The position is passed on unclipped, so callers that can leave the range clip first, as
    // moveThumbRel and stepBy do. While the control is being moved fCurValue still holds the old
    // value.
    setPositionRedraw(control, true);
    // Only the 16-bit value is stored here. fFloatPosition is set by setFloatPosition before it
    // calls this method.
    fCurValue = value;
}

// Hides the view when the two bounds meet and shows it when they part, calling the state setter
// only on a real change. With the option on, bounds 0 and 0 hide a shown view, and a maximum of 10
// brings it back.
void KelNumericRangeView::resolveHideWithNoRange()
{
    if (!fHideWithNoRange || viewIsRearranging())
        return;
    const bool showing = state(kelShowState);
    if (fMinRange == fMaxRange && showing)
        state(kelShowState, false);
    else if (fMinRange != fMaxRange && !showing)
        state(kelShowState, true);
}

// Takes an int so that a sum such as 5 - 10, or one above 65,535, can be compared before it is
// narrowed; with a minimum of 0 the first gives 0. The maximum is tested first and wins if the
// bounds are crossed.
unsigned short KelNumericRangeView::clipValue(int v)
{
    if (v > fMaxRange)
        return fMaxRange;
    if (v < fMinRange)
        return fMinRange;
    return static_cast<unsigned short>(v);
}

// The delta is in the value's terms, not the control's. Clipping has to come before setPosition,
// whose 16-bit argument would wrap a negative sum to a large number.
void KelNumericRangeView::moveThumbRel(int delta)
{
    setPosition(clipValue(fCurValue + delta));
}

void KelNumericRangeView::setStepSize(float stepSize)
{
    fStepSize = stepSize;
    // A step of 0 would leave stepUp and stepDown standing still, so it becomes 1. A negative size
    // is kept and swaps their directions.
    if (fStepSize == 0.0f)
        fStepSize = 1.0f;
}

void KelNumericRangeView::setPageSize(float pageSize)
{
    fPageSize = pageSize;
    // A page of 0 is replaced by a size fitted to the range at this moment: 1 for 0 to 8, 10 for 0
    // to 100. A later change of range does not choose again.
    if (fPageSize == 0.0f)
        fPageSize = std::abs(fMaxRange - fMinRange) <= 10 ? 1.0f : 10.0f;
}

// ==== the float range

double KelNumericRangeView::transformToFloat(int i)
{
    // Written as a negated comparison so that a bound that is not a number is refused along with
    // an empty or crossed range; the division below then has a positive span.
    if (!(fFloatMax > fFloatMin))
        return 0.0;
    // Step 0 is the minimum and step 32,767 the maximum. Over 0 to 100, step 16,384 gives about
    // 50.0015. The step itself is not clipped.
    return fFloatMin + (fFloatMax - fFloatMin) / kFloatSteps * i;
}

// The inverse of transformToFloat, limited to 0 through kFloatSteps. The fraction is dropped: over
// 0 to 100, 50 gives 16,383.5 and so step 16,383.
int KelNumericRangeView::transformToIntegral(double v)
{
    if (!(fFloatMax > fFloatMin))
        return 0;
    const double r = (v - fFloatMin) * (kFloatSteps / (fFloatMax - fFloatMin));
    // Anything past the last step but one snaps to the end, so the maximum lands on the top step
    // even if the product rounds low. Over 0 to 100, 99.998 gives about 32,766.3 and returns
    // 32,767.
    if (r > kFloatSteps - 1)
        return kFloatSteps;
    if (r < 0)
        return 0;
    // A millionth of a step keeps a position read back from
    // transformToFloat on itself: (max - min) / 32767 rounds, and the
    // product can fall just short of the whole number.
    return static_cast<int>(r + 1e-6);
}

double KelNumericRangeView::getFloatPosition()
{
    // Even a read switches the view to float mode. From then on stepping, home, end and thumb
    // notifications work on the float fields instead of the integer range.
    fFloatMode = true;
    return fFloatPosition;
}

void KelNumericRangeView::setFloatPosition(double position)
{
    fFloatMode = true;
    // In a notification from a reversed control the argument is the control's place, so the stored
    // float is mirrored: over 0 to 100, 30 is kept as 70. The number is not clipped, unlike the
    // step derived from it.
    fFloatPosition = fInNotification && fReverseScroll ? fFloatMax - position + fFloatMin : position;
    // The unmirrored argument is passed on because setPosition does its own mirroring. Passing
    // fFloatPosition would mirror a reversed notification twice.
    setPosition(static_cast<unsigned short>(transformToIntegral(position)));
}

double KelNumericRangeView::getFloatMin()
{
    fFloatMode = true;
    return fFloatMin;
}

void KelNumericRangeView::setFloatMin(double min)
{
    fFloatMode = true;
    // The bound has to be in place before setFloatRange, which derives the integer range from both
    // float bounds.
    fFloatMin = min;
    setFloatRange();
}

double KelNumericRangeView::getFloatMax()
{
    fFloatMode = true;
    return fFloatMax;
}

void KelNumericRangeView::setFloatMax(double max)
{
    fFloatMode = true;
    fFloatMax = max;
    setFloatRange();
}

void KelNumericRangeView::setFloatRange()
{
    // With the maximum above the minimum this yields the integer range 0 to 32,767; otherwise both
    // ends become 0 and the range is empty. Setting the minimum to 10 while the maximum is 1 gives
    // 0 and 0 until the maximum is raised. The current position is not rescaled.
    setMaxRange(static_cast<unsigned short>(transformToIntegral(fFloatMax)));
    setMinRange(static_cast<unsigned short>(transformToIntegral(fFloatMin)));
}

// ==== stepping

void KelNumericRangeView::applyControlPosition(double position)
{
    // Outside a notification setPosition takes values, so a reversed step
    // made in the control's terms is mirrored back first.
    if (fReverseScroll && !fInNotification)
        position = fFloatMode ? fFloatMax - position + fFloatMin : mirrored(fMaxRange, fMinRange,
                                                                           static_cast<unsigned short>(position));
    // The setter for the active mode finishes the move and, in a notification, does the mirroring
    // skipped above. In integer mode the fraction is dropped, so 12.7 becomes 12.
    if (fFloatMode)
        setFloatPosition(position);
    else
        setPosition(static_cast<unsigned short>(static_cast<int>(position)));
}

// Moves by d in the control's terms, a negative d toward its low end, and stops at the bound on
// that side. Reversed over 0 to 100 with value 30, an application's step of +5 starts at 70,
// reaches 75, and is mirrored back to value 25.
int KelNumericRangeView::stepBy(double d)
{
    const bool reversed = fReverseScroll;
    double start;
    double limit;
    if (fFloatMode) {
        // The start is put in the control's terms, the same as d and the limit, so one comparison
        // below serves both directions of scrolling.
        start = reversed ? fFloatMax - fFloatPosition + fFloatMin : fFloatPosition;
        limit = d > 0 ? fFloatMax : fFloatMin;
    } else {
        if (!reversed)
            start = fCurValue;
        else if (fInNotification)
            start = getCurrentReversePos(fCurValue);
        else
            start = mirrored(fMaxRange, fMinRange, fCurValue);
        limit = d > 0 ? fMaxRange : fMinRange;
    }
    const double moved = start + d;
    // The test follows the sign of d: from 95, a page of 10 passes 100 and lands on 100. At the
    // bound the position is still applied, so the control is set again even when nothing moves.
    const bool past = d > 0 ? moved > limit : moved < limit;
    applyControlPosition(past || start == limit ? limit : moved);
    // The result is the 16-bit value in float mode too, a step between 0 and 32,767 and not the
    // float position.
    return fCurValue;
}

// Up means toward the control's low end. On a reversed range the value therefore rises: value 30
// with a step of 5 becomes 35.
int KelNumericRangeView::stepUp()
{
    return stepBy(-static_cast<double>(fStepSize));
}

int KelNumericRangeView::stepDown()
{
    return stepBy(fStepSize);
}

int KelNumericRangeView::pageUp()
{
    return stepBy(-static_cast<double>(fPageSize));
}

int KelNumericRangeView::pageDown()
{
    return stepBy(fPageSize);
}

int KelNumericRangeView::home()
{
    const double max = fFloatMode ? fFloatMax : static_cast<double>(fMaxRange);
    const double min = fFloatMode ? fFloatMin : static_cast<double>(fMinRange);
    // The position is given in the control's terms, so a reversed range passes its maximum.
    // Mirroring, here or in setPosition, then leaves the value at the minimum either way.
    applyControlPosition(fReverseScroll ? max : min);
    return fCurValue;
}

int KelNumericRangeView::end()
{
    const double max = fFloatMode ? fFloatMax : static_cast<double>(fMaxRange);
    const double min = fFloatMode ? fFloatMin : static_cast<double>(fMinRange);
    // The counterpart of home: the value ends at the maximum, with a reversed control standing at
    // its low end.
    applyControlPosition(fReverseScroll ? min : max);
    return fCurValue;
}

// ==== geometry

int KelNumericRangeView::track(int thumbWidth, int thumbHeight)
{
    // The distance the thumb can slide: a drawable length of 220 and a thumb of 20 leave 200. It
    // is 0 or negative when the thumb fills or exceeds the area.
    return static_cast<int>(isVertical() ? drawableHeight() - thumbHeight : drawableWidth() - thumbWidth);
}

int KelNumericRangeView::computePos(int value, int thumbWidth, int thumbHeight)
{
    // Over 0 to 100 with a track of 200, value 25 gives offset 50, or 150 when reversed. The
    // product is formed in 64 bits because a 16-bit range times a long track can exceed 32. An
    // empty range counts as offset 0 before reversal.
    const int length = track(thumbWidth, thumbHeight);
    const int range = fMaxRange - fMinRange;
    // One product, divided last: a quotient of the track by the range taken
    // first is 0 whenever the range is longer than the track.
    const int m = range == 0 ? 0
                             : static_cast<int>(static_cast<std::int64_t>(value - fMinRange) * length / range);
    return fReverseScroll ? length - m : m;
}

void KelNumericRangeView::computePos(KelPoint& point, int value, int thumbWidth, int thumbHeight)
{
    const int m = computePos(value, thumbWidth, thumbHeight);
    point = isVertical() ? KelPoint(0, m) : KelPoint(m, 0);
}

unsigned short KelNumericRangeView::computeVal(KelPoint& point, int thumbWidth, int thumbHeight)
{
    int length = track(thumbWidth, thumbHeight);
    // A thumb as long as the drawable area leaves one pixel to slide on.
    if (length <= 0)
        length = 1;
    const short thumb = static_cast<short>(isVertical() ? thumbHeight : thumbWidth);
    // The pointer is taken as the middle of the thumb. With a thumb of 20, a track of 200 and a
    // range of 0 to 100, a pointer at 60 gives p = 50 and value 25, or 75 reversed.
    long p = (isVertical() ? point.y : point.x) - thumb / 2;
    if (p < 0)
        p = 0;
    // Clamping both ends lets a pointer dragged outside the area settle on a bound of the range.
    if (p > length)
        p = length;
    const int range = fMaxRange - fMinRange;
    const auto k = static_cast<int>(static_cast<std::int64_t>(range) * p / length);
    return static_cast<unsigned short>(fReverseScroll ? fMaxRange - k : fMinRange + k);
}

void KelNumericRangeView::computeRect(KelRect& rect, int pos, int size, int thumbWidth, int thumbHeight)
{
    // The offset is mirrored before size is looked at, because a negative size takes its length
    // from the mirrored offset.
    if (fReverseScroll)
        pos = track(thumbWidth, thumbHeight) - pos;
    // A negative size asks for the whole stretch from the starting edge to pos: offset 50 gives 0
    // to 50, while size 20 gives 30 to 50.
    if (size < 0)
        size = pos;
    const long width = drawableWidth();
    const long height = drawableHeight();
    if (isVertical()) {
        // When reversed, the rectangle is measured from the far edge. With height 220 and a thumb
        // of 20, offset 150 becomes 50, and a negative size fills 170 to 220.
        rect.top = fReverseScroll ? height - pos : pos - size;
        rect.bottom = rect.top + size;
        rect.left = 0;
        rect.right = width;
    } else {
        rect.left = fReverseScroll ? width - pos : pos - size;
        rect.right = rect.left + size;
        rect.top = 0;
        rect.bottom = height;
    }
}

// ==== class glue

// ==== the controls' notifications

bool KelNumericRangeView::handleScrollNotification(LRESULT& result, HWND window, UINT message, WPARAM wParam,
                                                   LPARAM lParam)
{
    // A trackbar's codes are the scroll bar's (TB_LINEUP is SB_LINEUP ...).
    const int code = LOWORD(wParam);
    // The message carries 16 bits of position. Read as signed, they cover the float range's 0 to
    // 32,767; a larger integer position turns negative here and is restored by the unsigned cast
    // below.
    const int position = static_cast<short>(HIWORD(wParam));
    // Opened before the switch and held until the return, so the steps and positions below run
    // inside it. They consult fInNotification to decide whose terms a position is in.
    NotificationScope notifying(*this);
    switch (code) {
    case SB_LINEUP:
        stepUp();
        break;
    case SB_LINEDOWN:
        stepDown();
        break;
    case SB_PAGEUP:
        pageUp();
        break;
    case SB_PAGEDOWN:
        pageDown();
        break;
    case SB_THUMBTRACK:
        // Without live tracking a drag goes to the base class and the value stays put until
        // SB_THUMBPOSITION reports the drop. The flag is false so that it is not taken for a
        // notification again.
        if (!fTrackThumb)
            return KelView::handleEvent(result, window, message, wParam, lParam, false);
        [[fallthrough]];
    case SB_THUMBPOSITION:
        // In float mode the step is turned into a float and back; the small allowance in
        // transformToIntegral keeps it on the same step.
        if (fFloatMode)
            setFloatPosition(transformToFloat(position));
        else
            setPosition(static_cast<unsigned short>(position));
        break;
    case SB_TOP:
        home();
        break;
    case SB_BOTTOM:
        end();
        break;
    // Other codes, such as SB_ENDSCROLL, change nothing but are still reported as handled with
    // result 0.
    default:
        break;
    }
    result = 0;
    return true;
}

// These tables are matched by position: signature 13, void (int), belongs to moveThumbRel, the
// fourteenth name. Adding or moving a method means changing its signature index, its name entry,
// the plain index list and the count of 30 together. The seven fields further down follow the same
// pattern with indexes 0 to 6.
KEL_FNOFT_H(KelNumericRangeView)
KEL_FNOFT_V(KelNumericRangeView, bool, (short), 0)
KEL_FNOFT_V(KelNumericRangeView, long, (int, int), 1)
KEL_FNOFT_V(KelNumericRangeView, long, (int, int), 2)
KEL_FNOFT_V(KelNumericRangeView, short, (), 3)
KEL_FNOFT_V(KelNumericRangeView, void, (short), 4)
KEL_FNOFT_V(KelNumericRangeView, KelNum<bool>, (), 5)
KEL_FNOFT_V(KelNumericRangeView, void, (KelNum<bool>), 6)
KEL_FNOFT_V(KelNumericRangeView, int, (), 7)
KEL_FNOFT_V(KelNumericRangeView, int, (), 8)
KEL_FNOFT_V(KelNumericRangeView, int, (), 9)
KEL_FNOFT_V(KelNumericRangeView, int, (), 10)
KEL_FNOFT_V(KelNumericRangeView, int, (), 11)
KEL_FNOFT_V(KelNumericRangeView, int, (), 12)
KEL_FNOFT_V(KelNumericRangeView, void, (int), 13)
KEL_FNOFT_V(KelNumericRangeView, unsigned short, (), 14)
KEL_FNOFT_V(KelNumericRangeView, void, (unsigned short), 15)
KEL_FNOFT_V(KelNumericRangeView, unsigned short, (), 16)
KEL_FNOFT_V(KelNumericRangeView, void, (unsigned short), 17)
KEL_FNOFT_V(KelNumericRangeView, unsigned short, (), 18)
KEL_FNOFT_V(KelNumericRangeView, void, (unsigned short), 19)
KEL_FNOFT_V(KelNumericRangeView, float, (), 20)
KEL_FNOFT_V(KelNumericRangeView, float, (), 21)
KEL_FNOFT_V(KelNumericRangeView, void, (float), 22)
KEL_FNOFT_V(KelNumericRangeView, void, (float), 23)
KEL_FNOFT_V(KelNumericRangeView, double, (), 24)
KEL_FNOFT_V(KelNumericRangeView, void, (double), 25)
KEL_FNOFT_V(KelNumericRangeView, double, (), 26)
KEL_FNOFT_V(KelNumericRangeView, void, (double), 27)
KEL_FNOFT_V(KelNumericRangeView, double, (), 28)
KEL_FNOFT_V(KelNumericRangeView, void, (double), 29)
KEL_FNOFT_T(KelNumericRangeView)
KEL_FNOFT_E(KelNumericRangeView, enableArrows, kelAdapter)
KEL_FNOFT_E(KelNumericRangeView, setRange, kelAdapter)
KEL_FNOFT_E(KelNumericRangeView, setRangeRedraw, kelAdapter)
KEL_FNOFT_E(KelNumericRangeView, getOrientation, kelAdapter)
KEL_FNOFT_E(KelNumericRangeView, setOrientation, kelAdapter)
KEL_FNOFT_E(KelNumericRangeView, getReverseScroll, kelAdapter)
KEL_FNOFT_E(KelNumericRangeView, setReverseScroll, kelAdapter)
KEL_FNOFT_E(KelNumericRangeView, stepUp, kelAdapter)
KEL_FNOFT_E(KelNumericRangeView, stepDown, kelAdapter)
KEL_FNOFT_E(KelNumericRangeView, pageUp, kelAdapter)
KEL_FNOFT_E(KelNumericRangeView, pageDown, kelAdapter)
KEL_FNOFT_E(KelNumericRangeView, home, kelAdapter)
KEL_FNOFT_E(KelNumericRangeView, end, kelAdapter)
KEL_FNOFT_E(KelNumericRangeView, moveThumbRel, kelAdapter)
KEL_FNOFT_E(KelNumericRangeView, getPosition, kelAdapter)
KEL_FNOFT_E(KelNumericRangeView, setPosition, kelAdapter)
KEL_FNOFT_E(KelNumericRangeView, getMinRange, kelAdapter)
KEL_FNOFT_E(KelNumericRangeView, setMinRange, kelAdapter)
KEL_FNOFT_E(KelNumericRangeView, getMaxRange, kelAdapter)
KEL_FNOFT_E(KelNumericRangeView, setMaxRange, kelAdapter)
KEL_FNOFT_E(KelNumericRangeView, getPageSize, kelAdapter)
KEL_FNOFT_E(KelNumericRangeView, getStepSize, kelAdapter)
KEL_FNOFT_E(KelNumericRangeView, setPageSize, kelAdapter)
KEL_FNOFT_E(KelNumericRangeView, setStepSize, kelAdapter)
KEL_FNOFT_E(KelNumericRangeView, getFloatPosition, kelAdapter)
KEL_FNOFT_E(KelNumericRangeView, setFloatPosition, kelAdapter)
KEL_FNOFT_E(KelNumericRangeView, getFloatMin, kelAdapter)
KEL_FNOFT_E(KelNumericRangeView, setFloatMin, kelAdapter)
KEL_FNOFT_E(KelNumericRangeView, getFloatMax, kelAdapter)
KEL_FNOFT_E(KelNumericRangeView, setFloatMax, kelAdapter)
KEL_FNOFT_ET(KelNumericRangeView)
KEL_FNOPT_H(KelNumericRangeView, KelView, 30)
KEL_FNOPT_E(KelNumericRangeView, 0)
KEL_FNOPT_E(KelNumericRangeView, 1)
KEL_FNOPT_E(KelNumericRangeView, 2)
KEL_FNOPT_E(KelNumericRangeView, 3)
KEL_FNOPT_E(KelNumericRangeView, 4)
KEL_FNOPT_E(KelNumericRangeView, 5)
KEL_FNOPT_E(KelNumericRangeView, 6)
KEL_FNOPT_E(KelNumericRangeView, 7)
KEL_FNOPT_E(KelNumericRangeView, 8)
KEL_FNOPT_E(KelNumericRangeView, 9)
KEL_FNOPT_E(KelNumericRangeView, 10)
KEL_FNOPT_E(KelNumericRangeView, 11)
KEL_FNOPT_E(KelNumericRangeView, 12)
KEL_FNOPT_E(KelNumericRangeView, 13)
KEL_FNOPT_E(KelNumericRangeView, 14)
KEL_FNOPT_E(KelNumericRangeView, 15)
KEL_FNOPT_E(KelNumericRangeView, 16)
KEL_FNOPT_E(KelNumericRangeView, 17)
KEL_FNOPT_E(KelNumericRangeView, 18)
KEL_FNOPT_E(KelNumericRangeView, 19)
KEL_FNOPT_E(KelNumericRangeView, 20)
KEL_FNOPT_E(KelNumericRangeView, 21)
KEL_FNOPT_E(KelNumericRangeView, 22)
KEL_FNOPT_E(KelNumericRangeView, 23)
KEL_FNOPT_E(KelNumericRangeView, 24)
KEL_FNOPT_E(KelNumericRangeView, 25)
KEL_FNOPT_E(KelNumericRangeView, 26)
KEL_FNOPT_E(KelNumericRangeView, 27)
KEL_FNOPT_E(KelNumericRangeView, 28)
KEL_FNOPT_E(KelNumericRangeView, 29)
KEL_FNOPT_T(KelNumericRangeView)
KEL_FIOFT_H(KelNumericRangeView)
KEL_FIOFT_V(KelNumericRangeView, KelNum<short>, 0)
KEL_FIOFT_V(KelNumericRangeView, KelNum<bool>, 1)
KEL_FIOFT_V(KelNumericRangeView, KelNum<unsigned short>, 2)
KEL_FIOFT_V(KelNumericRangeView, KelNum<unsigned short>, 3)
KEL_FIOFT_V(KelNumericRangeView, KelNum<unsigned short>, 4)
KEL_FIOFT_V(KelNumericRangeView, KelNum<float>, 5)
KEL_FIOFT_V(KelNumericRangeView, KelNum<float>, 6)
KEL_FIOFT_T(KelNumericRangeView)
KEL_FIOFT_E(KelNumericRangeView, fOrientation)
KEL_FIOFT_E(KelNumericRangeView, fReverseScroll)
KEL_FIOFT_E(KelNumericRangeView, fCurValue)
KEL_FIOFT_E(KelNumericRangeView, fMaxRange)
KEL_FIOFT_E(KelNumericRangeView, fMinRange)
KEL_FIOFT_E(KelNumericRangeView, fPageSize)
KEL_FIOFT_E(KelNumericRangeView, fStepSize)
KEL_FIOFT_ET(KelNumericRangeView)
KEL_FIOPT_H(KelNumericRangeView, KelView, 7)
KEL_FIOPT_E(KelNumericRangeView, 0, 0)
KEL_FIOPT_E(KelNumericRangeView, 1, 0)
KEL_FIOPT_E(KelNumericRangeView, 2, 0)
KEL_FIOPT_E(KelNumericRangeView, 3, 0)
KEL_FIOPT_E(KelNumericRangeView, 4, 0)
KEL_FIOPT_E(KelNumericRangeView, 5, 0)
KEL_FIOPT_E(KelNumericRangeView, 6, 0)
KEL_FIOPT_T(KelNumericRangeView)

KEL_CTC(KelNumericRangeView, 0, KEL_VIEWS)
KEL_CREATE(KelNumericRangeView)
KEL_GET_MO(KelNumericRangeView)
