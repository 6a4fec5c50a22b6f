// The numeric range shown by the common controls: KelProgressCtrl (a
// progress bar, display only), KelSliderCtrl (a trackbar) and
// KelSpinButtonCtrl (an up-down control). The range view holds the value;
// each class builds its native window from its properties, pushes the
// range and the position into it, turns the control's scroll notifications
// back into steps and positions (slider and spin), keeps edge and size
// settings, and draws a picture of itself into a metafile.
#pragma once

#include <drawcontext.hpp>
#include <geometry.hpp>
#include <interact.hpp>
#include <numrange.hpp>
#include <viewsglue.hpp>

#include <platform/afx_cmn.hpp>

class KelProgressCtrl : public KelNumericRangeView, public KelBridge, public CProgressCtrl {
    DECLARE_DYNAMIC(KelProgressCtrl)
public:
    KelProgressCtrl();
    // Every setting and both geometries; no window.
    KelProgressCtrl(const KelProgressCtrl& other);
    KelProgressCtrl& operator=(const KelProgressCtrl& other);
    // Disconnects the object first: its dialogs close, its connections go.
    ~KelProgressCtrl() override;

    KEL_GET_SDO(KelProgressCtrl)
    KEL_SET_EQUALTO(KelProgressCtrl)

    // --- the view's operations
    using KelView::getProperties;
    KelTable& getProperties(bool sheet) override;
    KelBridge* getBridge() override { return this; }
    using KelView::setProperties;
    void setProperties(KelTable& instance, KelTable& local, bool sheet) override;
    long getBorderThickness() override;
    KelString getPrettyName() override;
    long minDrawableWidth() override;
    long maxDrawableWidth() override;
    long minDrawableHeight() override;
    long maxDrawableHeight() override;
    long desiredDrawableWidth() override;
    long desiredDrawableHeight() override;
    bool canBeBiggerThanMax(KelAxis) override { return true; }
    void computeDesired() override;
    // Only into a metafile; on screen the control paints itself.
    void draw(KelRect area) override;
    using KelView::mapParent;
    void mapParent(KelContainer* parent, KelTypedSeq* tabList, KelTypedSeq* environment) override;

    // --- the range view's control hooks; each answers 1
    long setRange(int minPosition, int maxPosition) override;
    long setRangeRedraw(int minPosition, int maxPosition) override;
    int setPositionRedraw(int position, bool redraw) override;

    // --- the bridge's operations
    KelInteractor* getInteractor() override { return this; }

    // The window again, from the properties; false when none was made.
    bool createWindow();

    bool fClientEdge { false };
    bool fWindowEdge { false };
    KelGeometry fWidthGeometry { 30, 2000, 30 };
    KelGeometry fHeightGeometry { 30, 30, 30 };

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
};

// Where a slider's ticks are.
enum KelSliderTicPosStyle : short {
    kelTicsBottomRight = 0,
    kelTicsTopLeft = 1,
    kelTicsBoth = 2,
};

class KelSliderCtrl : public KelNumericRangeView, public KelBridge, public CSliderCtrl {
    DECLARE_DYNAMIC(KelSliderCtrl)
public:
    KelSliderCtrl();
    KelSliderCtrl(const KelSliderCtrl& other);
    KelSliderCtrl& operator=(const KelSliderCtrl& other);
    ~KelSliderCtrl() override;

    KEL_GET_SDO(KelSliderCtrl)
    KEL_SET_EQUALTO(KelSliderCtrl)

    // --- the view's operations
    using KelView::getProperties;
    KelTable& getProperties(bool sheet) override;
    KelBridge* getBridge() override { return this; }
    using KelView::setProperties;
    void setProperties(KelTable& instance, KelTable& local, bool sheet) override;
    long getBorderThickness() override;
    KelString getPrettyName() override;
    long minDrawableWidth() override;
    long maxDrawableWidth() override;
    long minDrawableHeight() override;
    long maxDrawableHeight() override;
    long desiredDrawableWidth() override;
    long desiredDrawableHeight() override;
    bool canBeBiggerThanMax(KelAxis) override { return true; }
    void computeDesired() override;
    void draw(KelRect area) override;
    void parentChanged() override;
    using KelView::mapParent;
    void mapParent(KelContainer* parent, KelTypedSeq* tabList, KelTypedSeq* environment) override;
    // The control's scroll notifications (the flag set) move the value.
    bool handleEvent(LRESULT& result, HWND window, UINT message, WPARAM wParam, LPARAM lParam, bool flag) override;

    // --- the range view's control hooks
    long setRange(int minPosition, int maxPosition) override;
    long setRangeRedraw(int minPosition, int maxPosition) override;
    int getCurrentReversePos(double value) override;
    int setPositionRedraw(int position, bool redraw) override;
    void getRange(int& min, int& max) override;
    int getThumbPosition() override;

    KelInteractor* getInteractor() override { return this; }

    bool createWindow();
    // The style bits the settings give the window.
    DWORD windowStyleBits() const;

    bool fClientEdge { false };
    bool fWindowEdge { false };
    KelGeometry fWidthGeometry { 30, 2000, 30 };
    KelGeometry fHeightGeometry { 30, 30, 30 };
    short fPointStyle { kelTicsBottomRight };
    bool fShowSelectRange { false };
    bool fHideThumb { false };
    bool fShowTicks { false };
    bool fUseAutoTicks { false };

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
};

class KelSpinButtonCtrl : public KelNumericRangeView, public KelBridge, public CSpinButtonCtrl {
    DECLARE_DYNAMIC(KelSpinButtonCtrl)
public:
    KelSpinButtonCtrl();
    KelSpinButtonCtrl(const KelSpinButtonCtrl& other);
    KelSpinButtonCtrl& operator=(const KelSpinButtonCtrl& other);
    ~KelSpinButtonCtrl() override;

    KEL_GET_SDO(KelSpinButtonCtrl)
    KEL_SET_EQUALTO(KelSpinButtonCtrl)

    // --- the view's operations
    using KelView::getProperties;
    KelTable& getProperties(bool sheet) override;
    KelBridge* getBridge() override { return this; }
    using KelView::setProperties;
    void setProperties(KelTable& instance, KelTable& local, bool sheet) override;
    long getBorderThickness() override;
    KelString getPrettyName() override;
    void setBounds(const KelRect& bounds, bool move, bool resize, bool noInvalidate) override;
    long minDrawableWidth() override;
    long maxDrawableWidth() override;
    long minDrawableHeight() override;
    long maxDrawableHeight() override;
    long desiredDrawableWidth() override;
    long desiredDrawableHeight() override;
    bool canBeBiggerThanMax(KelAxis) override { return true; }
    void computeDesired() override;
    void draw(KelRect area) override;
    void parentChanged() override;
    using KelView::mapParent;
    void mapParent(KelContainer* parent, KelTypedSeq* tabList, KelTypedSeq* environment) override;
    bool handleEvent(LRESULT& result, HWND window, UINT message, WPARAM wParam, LPARAM lParam, bool flag) override;

    // --- the range view's control hooks
    // Bound to an enumeration, the range is its values whatever is asked.
    long setRange(int minPosition, int maxPosition) override;
    long setRangeRedraw(int minPosition, int maxPosition) override;
    int setPositionRedraw(int position, bool redraw) override;
    void getRange(int& min, int& max) override;

    // --- the spin's own virtual operation, after the range view's
    // One raised button of the metafile picture.
    virtual void drawButton(KelDC& dc, const KelRect& rect);

    KelInteractor* getInteractor() override { return this; }

    bool createWindow();
    // The largest value of the bound enumeration: its value count less
    // one, and 0 for an enumeration without values.
    int enumerationMax() const;

    bool fClientEdge { false };
    bool fWindowEdge { false };
    KelGeometry fWidthGeometry { 30, 30, 30 };
    KelGeometry fHeightGeometry { 30, 30, 30 };
    bool fWrap { false };
    bool fEnumerationData { false };

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
};
