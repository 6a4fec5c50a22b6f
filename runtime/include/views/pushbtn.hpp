// KelPushButton, the framework's own push button: a decoration without a
// window that draws a border part, a draw part (a picture, empty here) and a
// text part, fires sButtonPushed on every press and, as a bridge, shows and
// sends a boolean value. The picture, toggle, value and object buttons
// derive from it and replace the draw part, the title and the press.
#pragma once

#include <decorati.hpp>
#include <interact.hpp>
#include <kelref.hpp>
#include <viewsglue.hpp>

#include <ddrop.hpp>
#include <enumt.hpp>
#include <signal.hpp>

class KelShadedDC;

// The look of the button: up or down.
enum KelPushButtonState : int {
    kelPushButtonUp = 0,
    kelPushButtonDown = 1,
};

// Where the text lies against the picture.
enum KelPushButtonStyle : int {
    kelTextTop = 0,
    kelTextLeft = 1,
    kelTextRight = 2,
    kelTextBottom = 3,
    kelTextCenter = 4,
};
KEL_DECLARE_ENUM_T(KelPushButtonStyle)

class KelPushButton : public KelDecoration, public KelBridge {
public:
    KelPushButton();
    // Every flag, the style, the state and the sizes but the desired text
    // width and count and the justification; drag settings copied into new
    // drag data of its own.
    KelPushButton(const KelPushButton& other);
    // The same, under a compressor, so that probes fire once.
    KelPushButton& operator=(const KelPushButton& other);
    ~KelPushButton() override;

    KEL_GET_SDO(KelPushButton)
    KEL_SET_EQUALTO(KelPushButton)

    // --- called by name: the look follows the value from now on.
    void setPushButtonState(KelNum<bool> state);

    // --- the view's operations
    using KelView::getProperties;
    KelTable& getProperties(bool sheet) override;
    using KelView::setProperties;
    void setProperties(KelTable& instance, KelTable& local, bool sheet) override;
    KelBridge* getBridge() override { return this; }
    KelString getPrettyName() override;
    // The view core's answer; the press runs in every case.
    bool handleAccelerator(KelAccSymbol& symbol, KelAccDirection direction) override;
    // The text metrics of the style first.
    void requestNewBounds(KelView* requester, bool fromParent) override;
    long minDrawableWidth() override { return KelDecoration::minDrawableWidth(); }
    long minDrawableHeight() override { return KelDecoration::minDrawableHeight(); }
    long desiredDrawableWidth() override { return desiredDrawableWidth(true); }
    long desiredDrawableHeight() override { return desiredDrawableHeight(true); }
    // With text, the "Max Chars" width.
    long maxDrawableWidth() override { return desiredDrawableWidth(!fShowText); }
    long maxDrawableHeight() override { return desiredDrawableHeight(); }
    // Wider, never taller.
    bool canBeBiggerThanMax(KelAxis axis) override { return axis == kelXAxis; }
    // The current width as character counts.
    void computeDesired() override;
    void draw(KelRect area) override;
    // The fly-by hover.
    bool notify(KelNotifyInfo& info) override;
    bool mouse(KelMouseInfo& info) override;
    bool key(KelKeyInfo& info) override;
    void focus(KelFocusType type) override;
    bool canPreemptInput() override { return !viewAllowsInput(); }
    KelDragState getDragDropState(const KelMouseInfo& info) override;
    // Lets the mouse go first.
    bool initiateDragCommand(const KelMouseInfo& info) override;
    // A drag that lands nowhere or on the button itself is a click.
    void terminateDragCommand(KelDragDropData& data) override;
    void getDragDropCursors(KelRef<KelCursor>& illegal, KelRef<KelCursor>& drag, KelRef<KelCursor>& move,
                            bool multiple) override;
    void getDragDropData(KelDragDropData& data) override;
    // Only when the bridge's data type names a class.
    bool isDragSource(KelDragDropData& data) override;
    bool mightAcceptDrop(KelDragDropData&) override { return false; }
    bool acceptDrop(KelDragDropData&) override { return false; }

    // --- the bridge's operations
    KelInteractor* getInteractor() override { return this; }
    // The value as a boolean.
    KelData getData() override;
    // A primitive value sets the value; others are ignored.
    void receiveFromEditor(const KelData& value) override;

    // --- the button's own virtual operations, in this order
    virtual void setPushButtonState(KelPushButtonState state);
    virtual void setPushButtonStyle(KelPushButtonStyle style);
    // The size keys (stored form) or the size property object (sheet).
    virtual void setupSizeProperty(KelTable& table, bool asObject);
    // The draw and text rectangles in the drawable area; a part not shown
    // keeps the rectangle given.
    virtual void calculatePosition(KelRect& draw, KelRect& text);
    virtual bool inPushButton(long x, long y);
    virtual void redrawTextPart(KelRect& rect, KelShadedDC& dc);
    virtual void redrawDrawPart(KelRect&, KelShadedDC&) { }
    virtual void redrawBorderPart(KelShadedDC& dc);
    virtual long drawPartWidth() { return 0; }
    virtual long drawPartHeight() { return 0; }
    virtual long textPartWidth(bool min);
    virtual long textPartHeight() { return fShowText ? fTextHeight : 0; }
    virtual long pbBorderThickness();
    virtual long pbSpacerThickness() { return fShowDrawPart && fShowText ? 2 : 0; }
    virtual long pbmarginWidth() { return fShowMargin ? 2 : 0; }
    virtual long pbMarginHeight() { return fShowMargin ? 1 : 0; }
    // Repaints the whole button, or only its draw part when nothing else
    // changes with the state.
    virtual void damageButtonPart(bool all);
    virtual KelString getAlternateTitle();
    virtual KelString getButtonTitle();
    virtual bool pushButtonValue() { return fPushValue; }
    virtual void pushButtonValue(bool value);
    virtual void showText(bool show);
    // Sends the value to the editor and fires sButtonPushed.
    virtual void pushButtonPressed();

    // The sizes at the minimum (`min`) or the maximum text width.
    long desiredDrawableWidth(bool min);
    long desiredDrawableHeight(bool);

    KelSignal sButtonPushed { -1 };
    bool fInside { false };
    bool fTracking { false };
    bool fShowBorder { true };
    bool fShowText { true };
    bool fShowDrawPart { false };
    bool fShowMargin { true };
    bool fToggleMode { false };
    bool fPushValue { false };
    bool fShiftOnPress { true };
    bool fFocusDrawn { false };
    bool fHasFocus { false };
    bool fWideBorder { true };
    bool fShowAlternateTitle { false };
    bool fStayDown { false };
    bool fUseWaitCursor { true };
    bool fFocusHintVisible { true };
    bool fFlyby { false };
    bool fHover { false };
    long fTextHeight { 0 };
    long fMinTextWidth { 0 };
    long fDesiredTextWidth { 0 };
    long fMaxTextWidth { 0 };
    long fMinChars { 8 };
    long fDesiredChars { 8 };
    long fMaxChars { 16 };
    KelPushButtonState fState { kelPushButtonUp };
    KelPushButtonStyle fStyle { kelTextBottom };
    long fJustification { 0 };
    KelRef<KelDragDropData> fDragDropData;

private:
    void copySettings(const KelPushButton& other);
    // The end of a press, drag or key: up unless the look follows the
    // value; repainted when anything changed.
    void comeUp(bool changed);
};
