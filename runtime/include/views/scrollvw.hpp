// KelScrollView, the numeric range shown as a native "SCROLLBAR" control:
// the bar's notifications move the range model, the model's range and
// position are pushed to the bar. It is a bridge whose data is the current
// value. Its length follows the bar-length properties, its thickness the
// system's scroll-bar thickness; into a metafile it draws a picture of a
// scroll bar itself.
#pragma once

#include <drawcontext.hpp>
#include <interact.hpp>
#include <numrange.hpp>
#include <viewsglue.hpp>

#include <platform/afx_ctrl.hpp>

class KelScrollView : public KelNumericRangeView, public KelBridge, public CScrollBar {
    DECLARE_DYNAMIC(KelScrollView)
public:
    KelScrollView();
    // The range view and bridge parts; no window.
    KelScrollView(const KelScrollView& other);
    KelScrollView& operator=(const KelScrollView& other);
    ~KelScrollView() override;

    KEL_GET_SDO(KelScrollView)
    KEL_SET_EQUALTO(KelScrollView)

    // --- the view's operations it overrides
    bool handleEvent(LRESULT& result, HWND window, UINT message, WPARAM wParam, LPARAM lParam, bool flag) override;
    using KelView::state;
    // While hide with no range is set and the range is empty, showing is
    // refused.
    bool state(KelInteractorState which, bool value) override;
    long getBorderThickness() override { return KelView::getBorderThickness(); }
    // Only along the bar's length.
    bool canBeBiggerThanMax(KelAxis axis) override;
    void computeDesired() override;
    long minDrawableWidth() override { return isVertical() ? fBarThickness : fMinBarLength; }
    long desiredDrawableWidth() override { return isVertical() ? fBarThickness : fDesiredBarLength; }
    long maxDrawableWidth() override { return isVertical() ? fBarThickness : fMaxBarLength; }
    long minDrawableHeight() override { return isVertical() ? fMinBarLength : fBarThickness; }
    long desiredDrawableHeight() override { return isVertical() ? fDesiredBarLength : fBarThickness; }
    long maxDrawableHeight() override { return isVertical() ? fMaxBarLength : fBarThickness; }
    // Only into a metafile; on screen the control paints itself.
    void draw(KelRect area) override;
    bool key(KelKeyInfo& info) override { return KelView::key(info); }
    using KelView::mapParent;
    void mapParent(KelContainer* parent, KelTypedSeq* tabList, KelTypedSeq* environment) override;
    using KelView::unmapParent;
    void unmapParent() override { KelView::unmapParent(); }
    using KelView::getProperties;
    KelTable& getProperties(bool sheet) override;
    using KelView::setProperties;
    void setProperties(KelTable& instance, KelTable& local, bool sheet) override;
    void parentChanged() override;
    KelString getPrettyName() override;
    KelBridge* getBridge() override { return this; }

    // --- the range view's control hooks
    long setRange(int minPosition, int maxPosition) override;
    long setRangeRedraw(int minPosition, int maxPosition) override;
    int setPositionRedraw(int position, bool redraw) override;
    void getRange(int& min, int& max) override;
    int getThumbPosition() override;
    // EnableScrollBar with the ESB_ flags; true when it succeeded.
    bool enableArrows(short flags);

    // --- the scroll view's virtual operations, in this order
    // The stored form writes the bar lengths; the sheet's size property
    // object comes with the property views.
    virtual void setupSizeProperty(KelTable& table, bool sheet);
    // The bar again, after the orientation; false when no window was made.
    virtual bool createScrollBar();
    // A raised button in the rectangle, which shrinks to its content.
    virtual void drawButton(KelDC dc, KelRect& rect);

    // --- the bridge's operations
    KelInteractor* getInteractor() override { return this; }
    // The current value.
    KelData getData() override { return KelData(static_cast<long>(static_cast<unsigned short>(fCurValue))); }
    void receiveFromEditor(const KelData&) override { }

    static WNDPROC& func() { return fFunc; }
    bool ownsWindow() const;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    static WNDPROC fFunc;
};
