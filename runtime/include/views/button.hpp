// KelButtonView, a native push button ("BUTTON") in the view tree. It sizes
// itself in characters and lines of its style's font, takes part in its
// shell's default-button handling (the button Enter presses), and offers
// press, highlight, style and default-identifier operations by name. Its
// press hooks do nothing here: the function and signal buttons fill them.
#pragma once

#include <decorati.hpp>
#include <keldata.hpp>
#include <viewsglue.hpp>

#include <platform/afx_ctrl.hpp>

class KelButtonView : public KelDecoration, public CButton {
    DECLARE_DYNAMIC(KelButtonView)
public:
    KelButtonView();
    // Every setting; no window.
    KelButtonView(const KelButtonView& other);
    // Every setting, under a compressor, so that probes fire once.
    KelButtonView& operator=(const KelButtonView& other);
    ~KelButtonView() override;

    KEL_GET_SDO(KelButtonView)
    KEL_SET_EQUALTO(KelButtonView)

    // --- called by name
    // Non-zero while the button is shown pushed.
    long getHiLite();
    void setHiLite(bool state);
    void setStyle(long style, bool redraw);
    long getDefaultID();
    long setDefaultID(long idControl);

    // --- the view's operations
    using KelView::getProperties;
    KelTable& getProperties(bool sheet) override;
    using KelView::setProperties;
    void setProperties(KelTable& instance, KelTable& local, bool sheet) override;
    // Presses the button after the view core's handling.
    bool handleAccelerator(KelAccSymbol& symbol, KelAccDirection direction) override;
    long getBorderThickness() override;
    long getMarginWidth() override { return fMarginWidth; }
    long getMarginHeight() override { return fMarginHeight; }
    void requestNewBounds(KelView* requester, bool fromParent) override;
    long minDrawableWidth() override { return fMinDrawableWidth; }
    long maxDrawableWidth() override { return fMaxDrawableWidth; }
    long minDrawableHeight() override { return fMinDrawableHeight; }
    long maxDrawableHeight() override { return fMaxDrawableHeight; }
    long desiredDrawableWidth() override { return fDesiredDrawableWidth; }
    long desiredDrawableHeight() override { return fDesiredDrawableHeight; }
    // Only vertical growth past one line is refused.
    bool canBeBiggerThanMax(KelAxis axis) override;
    void computeDesired() override;
    // Only into a metafile; on screen the native button paints itself.
    void draw(KelRect area) override;
    // Kinds 4 (now the default) and 5 (no longer) restyle the window.
    bool notify(KelNotifyInfo& info) override;
    // Enter presses the button.
    bool key(KelKeyInfo& info) override;
    void focus(KelFocusType type) override;
    using KelView::mapParent;
    void mapParent(KelContainer* parent, KelTypedSeq* tabList, KelTypedSeq* environment) override;
    using KelView::unmapParent;
    void unmapParent() override;
    void adjustSize(long width, long height) override;
    // A reflected BN_CLICKED presses the button; nothing else is handled.
    bool handleEvent(LRESULT& result, HWND window, UINT message, WPARAM wParam, LPARAM lParam, bool flag) override;

    // --- the button's own virtual operations, in this order
    virtual void click() { }
    // The size keys (stored form) or the size property object (sheet).
    virtual void setupSizeProperty(KelTable& table, bool sheet);
    virtual void buttonPressed() { }
    // The long 0 here.
    virtual KelData getData();
    virtual void receiveFromEditor(const KelData&) { }

    bool isDefaultButton() const { return fIsDefaultButton; }
    bool usesDefaultButton() const { return fUsesDefaultButton; }

    long fMarginWidth { 5 };
    long fMarginHeight { 4 };
    long fMaxDrawableWidth { 100 };
    long fMaxDrawableHeight { 0 };
    long fDesiredDrawableWidth { 40 };
    long fDesiredDrawableHeight { 30 };
    long fMinDrawableWidth { 40 };
    long fMinDrawableHeight { 30 };
    long fMinChars { 15 };
    long fDesiredChars { 15 };
    long fMaxChars { 15 };
    // Stored and written back only: the minimum height is one line.
    long fMinLines { 1 };
    long fDesiredLines { 1 };
    long fMaxLines { 1 };
    bool fIsDefaultButton { false };
    bool fUsesDefaultButton { true };
    bool fClientEdge { false };
    bool fWindowEdge { false };

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void copySettings(const KelButtonView& other);
    // Sends the style through the window's own procedure, so that a
    // disabled window refuses the default frame.
    void sendStyle(DWORD style);
};
