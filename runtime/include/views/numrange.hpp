// KelNumericRangeView, the view base of every control that shows a position
// inside a numeric range (scroll bars, gauges, sliders): the range model in
// registered fields whose watchers hear every change, the mapping between
// the model's value and the control's position (reversal), a floating-point
// range carried by controls as 0 to 32,767, and the geometry that turns
// values into thumb positions for controls the framework draws. It has no
// window: the control hooks do nothing here.
#pragma once

#include <geometry.hpp>
#include <kelnum.hpp>
#include <view.hpp>
#include <viewsglue.hpp>

class KelNumericRangeView : public KelView {
public:
    // The integral range native controls carry in float mode.
    static constexpr int kFloatSteps = 32767;

    KelNumericRangeView();
    // Every field and member.
    KelNumericRangeView(const KelNumericRangeView& other);
    KelNumericRangeView& operator=(const KelNumericRangeView& other);
    ~KelNumericRangeView() override;

    KEL_GET_SDO(KelNumericRangeView)
    KEL_SET_EQUALTO(KelNumericRangeView)

    // --- the range view's virtual operations, in this order after the view's
    // Control hooks: here they do nothing and answer 0.
    virtual long setRange(int minPosition, int maxPosition);
    virtual long setRangeRedraw(int minPosition, int maxPosition);
    virtual short getOrientation() { return fOrientation; }
    virtual void setOrientation(short orientation) { fOrientation = orientation; }
    virtual KelNum<bool> getReverseScroll() { return fReverseScroll; }
    virtual void setReverseScroll(KelNum<bool> reverse) { fReverseScroll = static_cast<bool>(reverse); }
    // Up and page up decrease, down and page down increase; each answers
    // fCurValue afterwards.
    virtual int stepUp();
    virtual int stepDown();
    virtual int pageUp();
    virtual int pageDown();
    // The minimum and the maximum value.
    virtual int home();
    virtual int end();
    virtual void moveThumbRel(int delta);
    virtual unsigned short getPosition() { return fCurValue; }
    // Inside a control's notification the argument is the control's
    // position, else the value.
    virtual void setPosition(unsigned short position);
    virtual unsigned short getMinRange() { return fMinRange; }
    virtual void setMinRange(unsigned short min);
    virtual unsigned short getMaxRange() { return fMaxRange; }
    virtual void setMaxRange(unsigned short max);
    // The control's own position; the argument is not used.
    virtual int getCurrentReversePos(double) { return getThumbPosition(); }
    // The previous position.
    virtual int setPositionRedraw(int position, bool redraw);
    virtual void getRange(int& min, int& max);
    virtual int getThumbPosition() { return 0; }

    // --- registered, not virtual
    bool enableArrows(short enableType);
    float getPageSize() { return fPageSize; }
    float getStepSize() { return fStepSize; }
    // 0 becomes 1 on a range of at most 10, else 10.
    void setPageSize(float pageSize);
    // 0 becomes 1.
    void setStepSize(float stepSize);
    // The float operations, getters included, switch float mode on for good.
    double getFloatPosition();
    void setFloatPosition(double position);
    double getFloatMin();
    void setFloatMin(double min);
    double getFloatMax();
    void setFloatMax(double max);

    // --- the model
    void setTrackThumb(bool on) { fTrackThumb = on; }
    bool trackThumb() const { return fTrackThumb; }
    bool hideWithNoRange() const { return fHideWithNoRange; }
    void hideWithNoRange(bool on) { fHideWithNoRange = on; }
    bool inNotification() const { return fInNotification; }
    void inNotification(bool on) { fInNotification = on; }
    bool floatMode() const { return fFloatMode; }
    bool rawMessages() const { return fRawMessages; }
    long barLength(int which) const { return which == 0 ? fMinBarLength : which == 1 ? fDesiredBarLength : fMaxBarLength; }
    long barThickness() const { return fBarThickness; }
    // v inside [fMinRange, fMaxRange].
    unsigned short clipValue(int v);
    // Switches the show state after the range when hide with no range is
    // set and the view is not rearranged.
    void resolveHideWithNoRange();
    // Between the float range and 0 .. 32,767; 0 on an empty float range.
    double transformToFloat(int i);
    int transformToIntegral(double v);
    void setFloatRange();

    // --- geometry for controls the framework draws: the track is the
    // drawable length along the orientation less the thumb.
    int computePos(int value, int thumbWidth, int thumbHeight);
    void computePos(KelPoint& point, int value, int thumbWidth, int thumbHeight);
    unsigned short computeVal(KelPoint& point, int thumbWidth, int thumbHeight);
    void computeRect(KelRect& rect, int pos, int size, int thumbWidth, int thumbHeight);

    KelNum<short> fOrientation { static_cast<short>(kelVertical) };
    KelNum<bool> fReverseScroll { false };
    KelNum<unsigned short> fCurValue { 0 };
    KelNum<unsigned short> fMaxRange { 100 };
    KelNum<unsigned short> fMinRange { 0 };
    KelNum<float> fPageSize { 10.0f };
    KelNum<float> fStepSize { 1.0f };

    // Sets the from-the-control flag for one scope, cleared on every way out.
    class NotificationScope {
    public:
        explicit NotificationScope(KelNumericRangeView& view) : fView(view) { fView.inNotification(true); }
        ~NotificationScope() { fView.inNotification(false); }
        NotificationScope(const NotificationScope&) = delete;
        NotificationScope& operator=(const NotificationScope&) = delete;

    private:
        KelNumericRangeView& fView;
    };

protected:
    // A scroll notification of the control (low word of wParam the code,
    // high word the position): steps, pages, the thumb and the ends. An
    // untracked thumb drag goes to the view core as an ordinary message.
    bool handleScrollNotification(LRESULT& result, HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    void copySettings(const KelNumericRangeView& other);
    int track(int thumbWidth, int thumbHeight);
    // Moves by d (negative: towards the minimum) from the current value, or
    // from the control's position when reversed.
    int stepBy(double d);
    // A new position in the control's terms (a value when not reversed).
    void applyControlPosition(double position);

    long fDesiredBarLength { 150 };
    long fMaxBarLength { 1600 };
    long fMinBarLength { 65 };
    long fBarThickness { 0 };
    bool fTrackThumb { true };
    bool fRawMessages { true };
    bool fHideWithNoRange { false };
    bool fInNotification { false };
    bool fFloatMode { false };
    double fFloatPosition { 0.0 };
    double fFloatMin { 0.0 };
    double fFloatMax { 100.0 };
};
