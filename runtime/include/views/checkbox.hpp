// KelCheckboxView, a native check box ("BUTTON") as a control view. Its
// value is its own observable field fValue, 0 unchecked and 1 checked: a
// click toggles the box and assigns the field, which tells every probe on
// it; a value set from outside through setValue moves the check mark. The
// value button derives from it as a radio or check button for one value.
#pragma once

#include <interact.hpp>
#include <keldata.hpp>
#include <kelnum.hpp>
#include <view.hpp>
#include <viewsglue.hpp>

#include <platform/afx_ctrl.hpp>

// Where the caption lies beside the box ("KelTextPlacement").
enum KelTextPlacement : long {
    kelLeftText = 0,
    kelRightText = 1,
};

class KelCheckboxView : public KelView, public KelBridge, public CButton {
    DECLARE_DYNAMIC(KelCheckboxView)
public:
    KelCheckboxView();
    // Every setting and the bridge part; no window.
    KelCheckboxView(const KelCheckboxView& other);
    // The same, under a compressor, so that probes fire once.
    KelCheckboxView& operator=(const KelCheckboxView& other);
    ~KelCheckboxView() override;

    KEL_GET_SDO(KelCheckboxView)
    KEL_SET_EQUALTO(KelCheckboxView)

    // --- the view's operations
    using KelView::getProperties;
    KelTable& getProperties(bool sheet) override;
    KelBridge* getBridge() override { return this; }
    using KelView::setProperties;
    void setProperties(KelTable& instance, KelTable& local, bool sheet) override;
    long getBorderThickness() override;
    long getMarginWidth() override { return KelView::getMarginWidth(); }
    long getMarginHeight() override { return KelView::getMarginHeight(); }
    KelString getPrettyName() override;
    void requestNewBounds(KelView* requester, bool fromParent) override;
    long desiredDrawableWidth() override { return fDesiredWidth; }
    long desiredDrawableHeight() override;
    bool canBeBiggerThanMax(KelAxis) override { return false; }
    // Only into a metafile; on screen the native box paints itself.
    void draw(KelRect area) override;
    using KelView::mapParent;
    void mapParent(KelContainer* parent, KelTypedSeq* tabList, KelTypedSeq* environment) override;
    using KelView::unmapParent;
    void unmapParent() override { KelView::unmapParent(); }
    // A reflected BN_CLICKED presses the box; the box's own messages go to
    // the control's default processing.
    bool handleEvent(LRESULT& result, HWND window, UINT message, WPARAM wParam, LPARAM lParam, bool flag) override;

    // --- the bridge's operations
    KelInteractor* getInteractor() override { return this; }
    // The native check state as a bool.
    KelData getData() override;
    // Nothing: values reach the box through fValue and setValue.
    // The member's value moves the check mark (checked when not 0).
    void receiveFromEditor(const KelData& value) override;

    // --- the check box's own virtual operations, in this order
    virtual void setValue(KelNum<double> value);
    virtual KelNum<double> getValue() { return fValue; }
    // Checked when the value converts to true.
    virtual void updateCheck(const KelData& value);
    // Toggles the box and publishes the new value.
    virtual void buttonPressed();

    // BM_GETCHECK and BM_SETCHECK; 0 without a window.
    long getCheck();
    long setCheck(short state);
    // Rebuilds an existing window, so that caption position and button
    // type take effect.
    void setButtonStyle();
    void createWindow();

    KelNum<double> fValue { 0.0 };
    long fCaptionPosition { kelRightText };
    // 0 a check box, otherwise a radio button.
    long fButtonType { 0 };
    long fDesiredWidth { 0 };
    bool fRecreateOnStyle { true };
    bool fClientEdge { false };
    bool fWindowEdge { false };

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void copySettings(const KelCheckboxView& other);
};
