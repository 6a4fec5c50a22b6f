// KelView, the base of every view: its bounds in the parent's drawable
// coordinates, the frame (border, margins, caption) whose thickness follows
// from its flags and its style, the sizes containers lay it out by, the road
// of layout requests up the parents, and the compression that turns a group
// of changes into one request, no intermediate updates and no damage.
#pragma once

#include <color.hpp>
#include <ddrop.hpp>
#include <dialog.hpp>
#include <geometry.hpp>
#include <inputinfo.hpp>
#include <interact.hpp>
#include <kelref.hpp>
#include <sizeprop.hpp>
#include <style.hpp>
#include <viewsglue.hpp>

#include <platform/afx_wnd.hpp>
#include <platform/window.hpp>

#include <vector>

class KelBitmap;
class KelCommandStack;
class KelContainer;
class KelCursor;
class KelDC;
class KelDragDropData;
class KelPolygon;
class KelRRInfo;
class KelShell;
class KelViewCommand;


enum KelPositionType : int {
    kelPositionByZone = 0,
    kelPositionAtMouse = 1,
    kelPositionAtPoint = 2,
};

enum KelOrientation : int {
    kelHorizontal = 0,
    kelVertical = 1,
    kelSameAsParent = 2,
    kelOppositeToParent = 3,
    kelHorizontalToo = 4,
};

enum KelAxis : int {
    kelXAxis = 0,
    kelYAxis = 1,
};

// The view's own states, after the interactor's four.
inline constexpr KelInteractorState kelRearrangeState = static_cast<KelInteractorState>(4);
inline constexpr KelInteractorState kelUndeterminedState = static_cast<KelInteractorState>(5);
inline constexpr KelInteractorState kelSuperSelectState = static_cast<KelInteractorState>(6);

enum KelCompressType : int {
    kelGeometryCompress = 0,
    kelUpdateCompress = 1,
    kelDamageCompress = 2,
};

class KelView : public KelInteractor {
public:
    KelView();
    KelView(const KelView& other);
    // As the copy, under a compressor on the view; the parent, the window
    // and the view's own style instance stay the target's own.
    KelView& operator=(const KelView& other);
    ~KelView() override;

    KEL_GET_SDO(KelView)
    KEL_SET_EQUALTO(KelView)

    // A view that is going neither counts nor frees again: the window it
    // takes down sends it messages, and each message takes a handle on it.
    unsigned long incrementRefCount() override;
    unsigned long decrementRefCount() override;
    bool isGoing() const { return fGoing; }

    // --- what the view is, for palettes and the builder
    // 2 a control, 0 a container, 1 anything else (a decoration).
    short getViewKind() const;
    // The title, or the interactor name when the title is empty or the
    // default one.
    KelAtomString getViewName() const;
    // A container chosen in the builder's tree at the top (no parent
    // object) is selected for rearranging.
    static void nodeSelected(KelObject& node, KelObject& parentObject, long indexInParent);
    bool isContainerView() const { return fIsContainerView; }
    bool isControlView() const { return fIsControlView; }
    bool isDecorationView() const { return !fIsContainerView && !fIsControlView; }
    // A placeholder (an empty view) that stands where a child is missing.
    bool isEmptyView() const { return fIsEmptyView; }
    // A spacer: a box gives it its whole cross extent and never justifies it.
    bool isGlue() const { return fIsGlue; }
    void isControlView(bool on) { fIsControlView = on; }

    // --- tool-tip text, kept by the view's bridge
    // Nothing without a bridge; with one, the tool is registered.
    void setToolTipText(KelString& text);
    // The shell shows tool tips once a view in it has a text.
    void registerTool();

    // The super-selected view of rearrange mode.
    static KelRef<KelView> fSuperSelectedView;

    // The view's style, or the style list's first one when it has none.
    KelStyle* getStyle() const;
    void setStyle(KelStyle* style) { fStyle = style; }

    // --- property tables
    // A new table: the interactor's, with the view's flags; unless `all`,
    // a flag equal to its default is left out and the style is added.
    KelTable& getProperties(bool all) override;
    using KelInteractor::setProperties;
    void setProperties(KelTable& properties, KelTable& local, bool reconfigure) override;
    void getStyleProperty(KelTable& table, const KelAtom& defaultName);
    void setStyleProperty(KelType type, KelData& value);
    // The value under the new name, else under the old one, else the default.
    static KelData propertyNameChanged(const KelAtom& oldName, const KelAtom& newName, KelTable& table,
                                       const KelData& defaultValue);
    // The style the name resolves to, through the parent for "Same As
    // Parent"; whether it changed (or `force`).
    bool calcStyle(bool force);
    void setStyle(const KelAtom& name);
    const KelAtom& getStyleName() const { return fStyleName; }

    // The parent container, null at the top.
    KelContainer* getParentContainer() const;
    KelInteractor* getParentShell(bool top) override;
    // The parent container, and setting it. The link holds no count: the
    // container holds its children, and clears their links as it goes.
    KelInteractor* getParent() override { return fParentLink; }
    void setParent(KelInteractor* parent) override { fParentLink = parent; }
    // An editor view inside a container that is not a shell; false when
    // `ignore` is set.
    bool isEmbeddedView(bool ignore) override;
    // The interactor's.
    KelTable* localProperties() override { return KelInteractor::localProperties(); }
    bool isShell() const { return fIsShell; }
    bool isTopLevelShell() const { return fIsShell && !getParentView(); }
    KelView* getParentView() const;

    // --- frame thickness: see the virtual operations below
    long getScrollBarWidth() const { return GetSystemMetrics(SM_CXVSCROLL); }
    long getScrollBarHeight() const { return GetSystemMetrics(SM_CYHSCROLL); }

    // --- orientation and placement by the parent
    // Whether the orientation changed; values above 4 change nothing.
    bool calcOrientation(KelOrientation orientation);
    bool parentIsProportional() const;

    // --- coordinates
    // For the parent or the view itself as target; any other is refused.
    bool translateToDrawable(KelContainer* target, KelPoint& point);
    // A point of `inner` in `outer`'s coordinates.
    static void translateToView(KelView* outer, KelView* inner, KelPoint& point);

    // --- drawable area
    long drawableWidth();
    long drawableHeight();
    KelRect getDrawableBounds();
    KelPoint getDrawableOffset();
    KelPoint getBoundsOffset() const { return { fBounds.left, fBounds.top }; }

    // --- sizes, as containers ask for them
    long minWidth();
    long maxWidth();
    long desiredWidth();
    long minHeight();
    long maxHeight();
    long desiredHeight();

    // --- bounds and layout requests
    const KelRect& getBounds() const { return fBounds; }
    long getWidth() const { return fBounds.width(); }
    long getHeight() const { return fBounds.height(); }
    void setBoundsValue(const KelRect& bounds) { fBounds = bounds; }
    // The bounds' width or height alone; nothing is redrawn or laid out.
    void setWidth(long width) { fBounds.width(width); }
    void setHeight(long height) { fBounds.height(height); }
    bool isResizing() const { return fIsResizing; }
    void isResizing(bool on) { fIsResizing = on; }

    // The view's own window, else the window it draws in (its parent's).
    HWND getHWND() const;
    CWnd* getCWnd() const;
    void setCWnd(CWnd* window) { fCWnd = window; }
    // The device context of the paint in progress, if any.
    HDC getHDC() const { return fHDC; }
    void setHDC(HDC dc) { fHDC = dc; }
    // The window's style and extended style; 0 without a window.
    unsigned long getWindowStyle() const;
    unsigned long getWindowExtendedStyle() const;
    // Makes the window of a view's class-library object as CWnd::CreateEx
    // does, through the given pre-create and clean-up members, except that
    // WS_EX_CLIENTEDGE stays as the caller gave it. 1 when a window was made.
    using PreCreateMember = BOOL (CWnd::*)(CREATESTRUCT&);
    using CleanUpMember = void (CWnd::*)();
    static int kelCreateCWnd(CWnd* wnd, PreCreateMember preCreate, CleanUpMember cleanUp, DWORD exStyle,
                             LPCSTR className, LPCSTR windowName, DWORD style, int x, int y, int width, int height,
                             HWND parent, HMENU menu, LPVOID parameter);
    static bool beginDeferSetBounds(long count);
    static bool endDeferSetBounds();

    // --- screen zones
    static KelRect getZoneRect(KelRectPos position, const KelRect& centre);
    KelRect getZone(KelRectPos position, bool screen);
    static void getZonePoint(const KelRect& zone, KelPoint& origin, KelPoint offset, KelRectPos align, KelPoint size);
    void setPosition(KelRectPos zone, KelRectPos align, KelPoint point, KelPositionType type, bool screen,
                     bool offsetFromMouse);
    void updatePositionToScreen(KelPoint& point);

    // --- compression, counted per view and kind
    void compress(KelCompressType type, bool on);
    bool geometryIsCompressed() const { return fGeometryIsCompressed; }
    bool noUpdate() const { return fNoUpdate; }
    long damageState() const { return fDamageState; }
    bool viewIsShowing();
    bool viewIsEnabled() { return state(kelEnableState); }
    bool viewIsSelected() { return state(kelSelectState); }
    bool viewIsRearranging() const { return fIsRearranging && fCanRearrange; }

    // --- states: the interactor's, and the view's rearranging, undetermined
    // and super-selected states (4, 5, 6). A changed state reaches the
    // window and, while parents are notified, the parent.
    using KelInteractor::state;
    bool state(KelInteractorState which, bool value) override;
    static void notifyParent(bool on) { fNotifyParent = on; }

    // --- joining and leaving a parent: see the virtual operations below
    using KelInteractor::mapParent;
    using KelInteractor::unmapParent;
    void setTitle(const KelString& title) override;
    bool enableView() { return state(kelEnableState, true); }
    bool disableView() { return state(kelEnableState, false); }
    bool showView() { return state(kelShowState, true); }
    bool hideView() { return state(kelShowState, false); }
    bool selectView() { return state(kelSelectState, true); }
    bool deselectView() { return state(kelSelectState, false); }
    bool rearrangeView() { return state(kelRearrangeState, true); }
    bool noRearrangeView() { return state(kelRearrangeState, false); }
    bool undeterminedView() { return state(kelUndeterminedState, true); }
    bool noUndeterminedView() { return state(kelUndeterminedState, false); }
    bool superSelectView() { return state(kelSuperSelectState, true); }
    bool noSuperSelectView() { return state(kelSuperSelectState, false); }
    bool getDrawRearrangeHints() const { return fDrawRearrangeHints; }
    bool canRearrange() const { return fCanRearrange; }
    void canRearrange(bool on) { fCanRearrange = on; }

    // --- drawing and invalidation
    // The frame, then the content where the area meets the drawable area.
    void drawView(KelRect area);
    // Nothing without a window, while damage is suspended for the view or an
    // ancestor, or while the view is hidden.
    void invalidateView(bool erase);
    // In the view's coordinates.
    void invalidateView(const KelRect& rect, bool erase);
    // In the coordinates of the view's window; while rearranging, 8 pixels
    // around the view count as its own (room for the handles).
    void invalidateViewAbsolute(const KelRect& rect, bool erase);
    void invalidateDrawable(const KelRect& rect, bool erase);
    void invalidateDrawable(bool erase);
    void update() override;
    // The previous process-wide damage state; 2 only reads it.
    static long setDamage(long state);
    bool damageSuspended() const;
    // The shared scratch region: clips of contexts, update regions.
    static HRGN getCurrentClipView();
    static bool getPaintBackground() { return fPaintBackground; }
    static bool getRedrawRect() { return fRedrawRect; }
    static bool metaFileDraw() { return fMetaFileDraw; }
    static void metaFileDraw(bool on) { fMetaFileDraw = on; }
    // --- frame flags
    bool borderIsShowing() const { return fBorderIsShowing; }
    void borderIsShowing(bool on) { fBorderIsShowing = on; }
    bool borderHeightIsShowing() const { return fBorderHeightIsShowing; }
    void borderHeightIsShowing(bool on) { fBorderHeightIsShowing = on; }
    bool filledHeightIsShowing() const { return fFilledHeightIsShowing; }
    void filledHeightIsShowing(bool on) { fFilledHeightIsShowing = on; }
    bool marginIsShowing() const { return fMarginIsShowing; }
    void marginIsShowing(bool on) { fMarginIsShowing = on; }
    bool internalMarginIsShowing() const { return fInternalMarginIsShowing; }
    void internalMarginIsShowing(bool on) { fInternalMarginIsShowing = on; }
    bool titleIsShowing() const { return fTitleIsShowing; }
    void titleIsShowing(bool on) { fTitleIsShowing = on; }
    // Kept for derived views; the frame itself does not read it.
    bool titleHeightIsShowing() const { return fTitleHeightIsShowing; }
    void titleHeightIsShowing(bool on) { fTitleHeightIsShowing = on; }
    bool filledIsShowing() const { return fFilledIsShowing; }
    void filledIsShowing(bool on) { fFilledIsShowing = on; }
    bool selectHintIsShowing() const { return fSelectHintIsShowing; }
    void selectHintIsShowing(bool on) { fSelectHintIsShowing = on; }
    bool isVertical() const { return fIsVertical; }
    void isVertical(bool on) { fIsVertical = on; }
    bool ownWindowDrawIsFrozen() const { return fOwnWindowDrawIsFrozen; }
    void ownWindowDrawIsFrozen(bool on) { fOwnWindowDrawIsFrozen = on; }
    bool isOwnWindow() const { return fIsOwnWindow; }
    void isOwnWindow(bool on) { fIsOwnWindow = on; }
    // The check state menu items and buttons keep.
    bool isChecked() const { return fIsChecked; }
    void isChecked(bool on) { fIsChecked = on; }
    bool isSystemControl() const { return fIsSystemControl; }
    void isSystemControl(bool on) { fIsSystemControl = on; }
    bool resizeHorizontal() const { return fResizeHorizontal; }
    void resizeHorizontal(bool on) { fResizeHorizontal = on; }
    bool resizeVertical() const { return fResizeVertical; }
    void resizeVertical(bool on) { fResizeVertical = on; }

    // --- input: the process-wide state the window procedures keep
    // Enabled and not rearranging: the view takes the mouse and the keys.
    bool viewAllowsInput() { return viewIsEnabled() && !viewIsRearranging(); }
    static KelView* currentView() { return fCurrentView; }
    static KelView* getCurrentFocusView() { return fCurrentFocusView; }
    static KelView* getCurrentSelectedView() { return fCurrentSelectedView; }
    // The command stack hears of the new selected view first.
    static void setCurrentSelectedView(KelView* view);
    static bool isDownKey(unsigned short virtualKey);
    static bool isDownMouse(KelMouseDownState button) { return (fIsDownState & button) != 0; }
    static void getCursorPosition(KelPoint& point);
    // Keeps the cursor and its handle and shows it.
    static void setCursor(const KelRef<KelCursor>& cursor);
    // The cursor in force; the system arrow until another is set.
    static KelCursor* getCursor();
    static HCURSOR getCurrentCursorHandle() { return fCurrentCursorHandle; }
    // The double arrows of a stretch handle become the cursor; the centre
    // leaves the cursor as it is.
    static void setStretchCursor(KelRectPos position);
    // When no view holds the capture: the view's window takes it, and the
    // view is the current view. releaseMouse gives it back.
    void captureMouse();
    void releaseMouse();
    static bool mouseIsCaptured() { return fMouseIsCaptured; }
    // WM_CAPTURECHANGED: `window` lost the capture to `newCapture`. When
    // that was the views' capture, it is gone (the next captureMouse works)
    // and every tracked mouse command ends.
    static void mouseCaptureChanged(HWND window, HWND newCapture);
    // The library's one command stack.
    static KelCommandStack& getCommandStack();
    // The nearest rearrange initiator, from the view itself when it is a
    // container, else from its parent; none unless the view is rearranging.
    KelContainer* getRearrangeInitiator();
    // The keyboard focus to this view: its own window takes the window
    // system's focus, a windowless view is told it gained it.
    void setFocus();
    // A view that is not the focus view takes the focus.
    bool handleAccelerator(KelAccSymbol& symbol, KelAccDirection direction) override;
    // Whether the address is that of a view alive in this process; an
    // address that came in a message is taken as a view only then.
    static bool isLiveView(const void* address);
    // Told of every view as it goes (the rearrangement forgets it).
    static void (*fViewGoingHook)(KelView* view);

    // --- hit testing for rearranging and the shapes of derived views; the
    // shapes compute in fixed point with 8 fraction bits
    // The point lies in the 6 by 6 square whose top-left corner is given.
    static bool isInHandle(KelPoint corner, KelPoint point);
    // A single selected view of the rearrange initiator whose handle holds
    // the point.
    bool rrStretchHitTest(KelPoint point, KelRef<KelView>& view, KelRectPos& position);
    // The nearest ancestor that is an embedded view, else the first view of
    // the shell; none without either.
    KelRef<KelView> getEmbeddingView();
    // The object the embedding view's editor edits; none without one.
    KelObject* getParentObject();

    // --- popups over the view
    // Shows the object's description `name` (its dialog prefix added) at
    // the screen point: a menu description as a popup menu, tracked at
    // once; a dialog description, unless `menuOnly`, as a dialog the view
    // holds until it finishes (while it holds one, no second is made).
    // False for no object, an object without meta-object, a name the
    // class does not describe, or nothing shown.
    bool popup(const KelAtom& name, const KelRef<KelObject>& object, const KelPoint& screenPoint, bool menuOnly);
    // The popup dialog's finish callback: `view` lets its dialog go. A view
    // that went hears nothing.
    static void popupDialogCallback(void* view, KelObject* object, KelDialogReason reason);
    void popupDialogFinished(KelDialogReason reason);
    KelDialog* getPopupDialog() const { return fPopupDialog; }
    // The object the last listing of the view's sheet made; its setTable
    // reads the edited sizes back.
    KelSizePropertyObject* getSizeProperty() const { return fSizeProperty; }
    void setSizeProperty(KelSizePropertyObject* object) { fSizeProperty = object; }
    // The sheet's listing: `object` becomes the view's size property object
    // (replacing an earlier one) and writes its sizes into the table.
    void listSizeProperty(KelTable& table, KelSizePropertyObject* object);
    // The edited sheet: the view's size property object reads its sizes
    // back; nothing when no listing made one.
    void readSizeProperty(KelTable& table);
    // Strictly inside.
    static bool inSizeRect(KelPoint point, const KelRect& rect);
    // An ellipse of no width or height holds no point.
    static bool inEllipse(KelPoint point, const KelRect& rect);
    static bool onEllipse(KelPoint point, const KelRect& rect, short tolerance);
    static bool onLine(KelPoint point, KelPoint a, KelPoint b, short tolerance);
    static bool inPolygon(const KelPolygon& polygon, KelPoint point);

    // --- window procedures
    // A handler of a window message: true when the message is handled and
    // `result` is the answer. It may point `view` at another view.
    using MessageHandler = bool (*)(LRESULT& result, KelRef<KelView>& view, HWND window, UINT message, WPARAM wParam,
                                    LPARAM lParam);
    // For the windows of native controls that views wrap, and for the
    // windows views make for themselves: "KEL_GET_VIEW" answers the view,
    // other messages go through the map of the procedure, and a message
    // without handler to the view's handleEvent. False: not handled, the
    // window's class goes on with its default processing.
    static bool kelSystemWinProc(LRESULT& result, HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                 KelRef<KelView>& view);
    static bool kelWinProc(LRESULT& result, HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                           KelRef<KelView>& view);
    // Must not be called.
    static bool callKelWinProc(LRESULT& result, HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                               KelRef<KelView>& view);
    // The view of a window of this process; none for another process's
    // window (nothing is sent to it) or an answer that names no live view.
    static KelView* getViewFromWindow(HWND window);
    // Nothing: the window's class keeps its view.
    static void setViewForWindow(HWND, KelView*) { }
    // The handler put in its place (null: to handleEvent); answers the
    // handler it replaced.
    static MessageHandler setSystemMessageHandler(MessageHandler handler, UINT message);
    static MessageHandler setOwnMessageHandler(MessageHandler handler, UINT message);
    // The tool-tip filter the views install for their thread.
    static void _kelHandleToolTipMessage(MSG* message, CWnd* window);

    // The view whose window is being made, for the window's procedure to
    // answer before the window's class knows its view: set for one
    // creation, put back when it ends, made or failed.
    static KelView* getCreateView() { return fCreateView; }
    class CreateScope {
    public:
        explicit CreateScope(KelView* view) : fPrevious(fCreateView) { fCreateView = view; }
        // A previous view that went meanwhile is not named again.
        ~CreateScope() { fCreateView = isLiveView(fPrevious) ? fPrevious : nullptr; }
        CreateScope(const CreateScope&) = delete;
        CreateScope& operator=(const CreateScope&) = delete;

    private:
        KelView* fPrevious;
    };

    static KelRef<KelView> fCurrentView;
    static KelRef<KelView> fCurrentFocusView;
    // False once the two handles above are being taken down at exit.
    static bool fInputStatesAlive;
    static HWND fCurrentWindow;
    static KelPoint fMouse;
    // The button and key bits (KelMouseDownState) of the last mouse message.
    static unsigned long fIsDownState;
    static bool fMouseIsCaptured;
    static bool fInMenuLoop;
    static bool fInDrag;
    static bool fNoRedraw;
    static bool fDestroyChildWindows;
    // The window procedure the views' window classes replaced, and the
    // extra bytes of their windows.
    static WNDPROC fFunc;
    static int fWindowExtraBytes;

    // ---------------------------------------------------------------------
    // The view's own virtual operations, in the order of its table: derived
    // views and generated code rely on this order, and the containers
    // continue the table after adjustDimension. Add no virtual operation
    // above the end of this list.

    // The picture that stands for the view in a palette; null when none is
    // found (the view's kind unknown, no bitmap resource).
    virtual KelBitmap* getInteractorBitmap();
    // The bridge's tool-tip text; none without a bridge.
    virtual bool hasToolTipText();
    virtual KelString getToolTipText();
    // --- frame thickness
    virtual long getBorderThickness();
    virtual long getMarginWidth();
    virtual long getMarginHeight();
    virtual long getOutlineWidth();
    virtual long getOutlineHeight();
    virtual long getTitleHeight();
    virtual long getInternalMarginSize();
    // The interactor name.
    virtual KelString getPrettyName();
    virtual long getTextWidth(const KelString& text, long count, bool prefix);
    // Tool tips of the view's window on or off; on installs the views'
    // tool-tip filter for the thread's messages.
    virtual void enableToolTips(bool on);
    // One message offered to the tool-tip filter: keeps the thread's
    // tool-tip control told of the tool under the mouse.
    virtual void handleToolTipMessage(MSG* message);
    // Stores the bounds and places an own window: in the open deferred batch
    // if there is one, else at once, moving or resizing only as asked.
    virtual void setBounds(const KelRect& bounds, bool move, bool resize, bool noInvalidate);
    // While the view's geometry is compressed only noted; otherwise marks
    // the view resizing (unless `fromParent`) and passes the request up.
    virtual void requestNewBounds(KelView* requester, bool fromParent);
    virtual KelPoint getDesiredPosition() const { return getBoundsOffset(); }
    virtual void setDrawRearrangeHints(bool on) { fDrawRearrangeHints = on; }
    virtual long minDrawableWidth() { return desiredDrawableWidth(); }
    virtual long maxDrawableWidth() { return desiredDrawableWidth(); }
    virtual long minDrawableHeight() { return desiredDrawableHeight(); }
    virtual long maxDrawableHeight() { return desiredDrawableHeight(); }
    virtual long desiredDrawableWidth() { return drawableWidth(); }
    virtual long desiredDrawableHeight() { return drawableHeight(); }
    virtual bool canBeBiggerThanMax(KelAxis) { return true; }
    virtual void computeDesired() { }
    // Background box, border, edge, selection hint and caption, from the
    // view's flags and style; an own window draws its own.
    virtual void drawNonClient(KelRect area);
    virtual void drawTitle(KelDC& context, KelRect frame);
    virtual void draw(KelRect area);
    // --- input; each answers whether the view took the event
    // The mouse entered (the cursor, the prompt) or left the view.
    virtual bool notify(KelNotifyInfo& info);
    // A press selects the view and goes on to the window's default
    // handling; a double click asks the parent to super-select it.
    virtual bool mouse(KelMouseInfo& info);
    // F1 help, Enter to the default button, Escape to cancel, the rest up
    // the parents.
    virtual bool key(KelKeyInfo& info);
    // The view gained or lost the focus.
    virtual void focus(KelFocusType type);
    // --- joining and leaving a parent
    // The style again (new bounds when it changed) and the window the view
    // draws in; an own window moves under the parent's, at the bottom.
    virtual void parentChanged();
    virtual void mapParent(KelContainer* parent, KelTypedSeq* tabList, KelTypedSeq* environment);
    // An own window is destroyed; the parent is left.
    virtual void unmapParent();
    // --- hit testing, popups, rearranging
    // The bounds hold the point (in the parent's coordinates).
    virtual bool hitTest(KelPoint point) { return fBounds.pointInRect(point); }
    // A stretch handle of the view's frame, in its shell's coordinates,
    // where the view may change size that way.
    virtual bool hitHandle(KelPoint point, KelRectPos& position);
    // The parent's answer; false at the top.
    virtual bool popupMenu(KelPoint point);
    // The rearrange popup menu over the view.
    virtual bool rrPopupMenu(KelPoint point);
    // The hatched frame of a selected view and, with `handles`, its handles.
    virtual void rrDrawSelect(KelDC& context, bool handles);
    // Puts the command on the library's command stack with the view's
    // shell; true. A null command is the caller's fault (the debug flavour
    // says so).
    virtual bool handleViewCommand(KelViewCommand* command);
    virtual void adjustSize(long width, long height);
    // Neither here.
    virtual void canCopyOrPaste(bool& canCopy, bool& canPaste);
    // The rearrange initiator's answer; neither without one.
    virtual void rrCanCopyOrPaste(bool& canCopy, bool& canPaste);
    // The shell the view lies in, asked of the parents; with `top`, the
    // outermost one. None without a parent; shells answer themselves.
    virtual KelShell* getShell(bool top);
    // The same shell as the container it is, for the layers below the
    // shell's own, which see the shell only as a container.
    KelContainer* getShellView(bool top);
    // The deepest view under the point, the point moved into its
    // coordinates; null when the point is outside the view.
    virtual KelView* getViewFromPoint(KelPoint& point, bool deep);
    // --- focus and tab order
    // A windowless view may take the input of its parent's window.
    virtual bool canPreemptInput() { return !fIsOwnWindow; }
    // Shown, enabled and in the tab order (0 or more).
    virtual bool canReceiveFocus();
    // Moves the focus to the next view the traversal finds; answers it.
    virtual KelView* tabToNextView(KelAccDirection direction, KelView*& next);
    // A child of a container gained or lost the focus; nothing here.
    virtual void currentFocusView(KelView*, KelFocusType) { }
    // `next` becomes this view; from the focus view the parents decide.
    virtual bool computeFocusView(KelAccDirection direction, KelView*& next, bool fromFocus);
    // The parent's answer; false at the top.
    virtual bool getNextFocusView(KelAccDirection direction, KelView*& next);
    // Takes the focus.
    virtual bool handleTabIn();
    virtual bool handleTabOut() { return true; }
    virtual bool isChild(KelView*) { return false; }
    // --- drag and drop
    virtual KelDragState getDragDropState(const KelMouseInfo&) { return kelAllowNone; }
    virtual void dragMouseEvent(const KelMouseInfo&) { }
    // Starts a drag-and-drop command at the mouse point.
    virtual bool initiateDragCommand(const KelMouseInfo& info);
    virtual void terminateDragCommand(KelDragDropData& data);
    // The rearrange initiator's keys; false without one.
    virtual bool initiateKeyCommand(KelKeyInfo& info);
    // A stretch of the one selected view; a beep and false otherwise.
    virtual bool initiateStretchCommand(const KelMouseInfo& info, KelRectPos position);
    // The style's cursors: illegal drop, drag, drag-move.
    virtual void getDragDropCursors(KelRef<KelCursor>& illegal, KelRef<KelCursor>& drag, KelRef<KelCursor>& move,
                                    bool multiple);
    // While rearranging, the data is a rearrangement (drag kind 1, the drop
    // decided by "mightAcceptDrop" and "acceptDrop"); the command stack's
    // edits run through these. Nothing is removed here; a palette item
    // dropped starts its placement (and answers false); an undo takes the
    // items out of their target arrays again (and back into their sources
    // after a move).
    virtual void getDragDropData(KelDragDropData& data);
    virtual void removeDragDropData(KelDragDropData& data);
    virtual bool isDragSource(KelDragDropData&) { return false; }
    // While rearranging, a palette item the initiator may take; otherwise
    // bridges of related classes.
    virtual bool mightAcceptDrop(KelDragDropData& data);
    virtual bool acceptDrop(KelDragDropData& data);
    virtual bool undoDrop(KelDragDropData& data);
    // No row, column or object.
    virtual KelObject* getParentObjectAndIndexesFromPoint(KelPoint, long& row, long& column, KelObject*& object)
    {
        row = column = -1;
        object = nullptr;
        return nullptr;
    }
    virtual void drawDropHint(KelDragDropData&, bool) { }
    virtual bool hasTypeCompatibleWith(KelRef<KelView> other);
    // The two answers of handleEvent.
    static constexpr bool HANDLED = true;
    static constexpr bool NOT_HANDLED = false;
    // A window message offered to the view before its window handles it;
    // HANDLED when the view took it. None here.
    virtual bool handleEvent(LRESULT& result, HWND window, UINT message, WPARAM wParam, LPARAM lParam, bool flag);
    virtual void adjustDimension(long value, KelGeometry& geometry);
    // The table's last rows are this library's own, ahead of the
    // containers' operations.
    virtual long numChildren() const { return 0; }
    virtual KelView* childView(long) const { return nullptr; }
    virtual void clientToScreen(KelPoint&) { }
    virtual void screenToClient(KelPoint&) { }
    // --- end of the view's own virtual operations
    // ---------------------------------------------------------------------

protected:
    friend class KelViewCompress;
    friend struct KelViewFlagTable;
    // The first step of a destructor that takes a window down: a view
    // deleted without a handle is going from here on.
    void markGoing() { fGoing = true; }
    void copyView(const KelView& other);
    // Ends one compression this view counted, whatever its state now.
    void releaseCompress(KelCompressType type);
    bool holdCompress(KelCompressType type);
    void applyFont();
    // invalidateViewAbsolute without asking whether the view is shown.
    void invalidateAt(const KelRect& rect, bool erase);

    KelAtom fStyleName;
    KelRef<KelStyle> fStyle;
    bool fIsVertical { false };
    bool fIsShell { false };
    bool fIsOwnWindow { false };
    bool fIsSystemControl { false };
    bool fIsResizing { true };
    bool fBorderIsShowing { false };
    bool fBorderHeightIsShowing { true };
    bool fMarginIsShowing { false };
    bool fInternalMarginIsShowing { false };
    bool fTitleIsShowing { false };
    bool fTitleHeightIsShowing { false };
    bool fFilledIsShowing { true };
    bool fFilledHeightIsShowing { false };
    bool fSelectHintIsShowing { false };
    bool fResizeHorizontal { true };
    bool fResizeVertical { true };
    bool fGeometryIsCompressed { false };
    bool fGeometryRequestPending { false };
    bool fNoUpdate { false };
    long fDamageState { 0 };
    bool fIsChecked { false };
    bool fIsRearranging { false };
    bool fCanRearrange { true };
    bool fDrawRearrangeHints { true };
    bool fOwnWindowDrawIsFrozen { false };
    bool fIsUndetermined { false };
    bool fIsSuperSelected { false };
    bool fIsContainerView { false };
    bool fIsControlView { false };
    bool fIsEmptyView { false };
    bool fIsGlue { false };
    KelRect fBounds;
    // The pretty name the view had when it was first configured.
    KelAtom fConfiguredName;
    // Set by each concrete view class in its constructor; 0 in the base.
    long fViewClassCode { 0 };
    CWnd* fCWnd { nullptr };
    HDC fHDC { nullptr };
    KelInteractor* fParentLink { nullptr };
    // The dialog popup() opened; a view that goes takes its callbacks away.
    KelRef<KelDialog> fPopupDialog;
    // Made afresh by each listing for the sheet; not copied.
    KelRef<KelSizePropertyObject> fSizeProperty;
    static HDWP fBoundsStruct;
    static long fSharedDamageState;
    static bool fPaintBackground;
    static bool fRedrawRect;
    static bool fMetaFileDraw;
    static bool fNotifyParent;
    static HRGN fCurrentClipView;
    static KelView* fCurrentSelectedView;
    static KelView* fCreateView;
    static KelRef<KelCursor> fCurrentCursor;
    static HCURSOR fCurrentCursorHandle;
    // One nesting count per kind for this view: scopes on different views
    // interleave without taking each other's requests.
    unsigned short fCompressCount[3] { 0, 0, 0 };

private:
    bool fGoing { false };
};

// Views are passed as plain pointers until the view classes have their
// registration and their exported handles.

// Compression for one scope: on in the order geometry, update, damage at
// construction, off in the reverse order at destruction. Only what was
// switched on is switched off, so damage opened on a shown view is closed
// even when the view was hidden meanwhile.
class KelViewCompress {
public:
    KelViewCompress(KelView* view, bool geometry, bool update, bool damage);
    ~KelViewCompress();
    KelViewCompress(const KelViewCompress&) = delete;
    KelViewCompress& operator=(const KelViewCompress&) = delete;

private:
    KelView* fView;
    bool fGeometry;
    bool fUpdate;
    bool fDamage;
};

// What a container's combine folds (a size of each child) and how.
enum KelContainerEntry : int {
    kelMinWidthEntry = 0,
    kelMinHeightEntry = 1,
    kelDesiredWidthEntry = 2,
    kelDesiredHeightEntry = 3,
    kelMaxWidthEntry = 4,
    kelMaxHeightEntry = 5,
};

enum KelContainerFunc : int {
    kelMinFunc = 0,
    kelMaxFunc = 1,
    kelSumFunc = 2,
};

class COleControlContainer;
class KelObjectDataArray;
class KelRegistryTable;
class KelSeq;
class KelViewTracker;

// The base of every view with children: an ordered list of child views,
// each entry holding one count on its view, with this container as the
// child's parent. A parent link holds no count: a container that goes frees
// its children and clears their links. The plain container places nothing:
// each child keeps the bounds it was given.
class KelContainer : public KelView {
public:
    KelContainer();
    // The settings and copies of the other's children (copies are neither
    // told of their parent nor mapped).
    KelContainer(const KelContainer& other);
    // As the copy, under a compressor; the copies join the children the
    // container has.
    KelContainer& operator=(const KelContainer& other);
    ~KelContainer() override;

    KEL_GET_SDO(KelContainer)
    KEL_SET_EQUALTO(KelContainer)

    // --- the child list: counts and entries in step, no range checks
    long childListAdd(KelView* view);
    void childListInsert(long index, KelView* view);
    // Releases the entry it replaces when there is one.
    void childListSet(long index, KelView* view);
    void childListRemove(long index);
    void childListRemoveAll();
    long childListLength() const;
    KelView* childListGet(long index) const;
    // Takes the other sequence's entries and the counts they hold.
    void childListAssign(KelSeq& views);

    void setLastIndex(long index) { fLastIndex = index; }
    long getLastIndex() const { return fLastIndex; }
    bool isRearrangeInitiator() const { return fRearrangeInitiator; }
    // Children keep absolute positions (bulletin boards).
    bool childrenPlacedFreely() const { return fAbsolutePositions; }
    // A view's bounds were changed from outside a rearrangement (its
    // sheet): the rearrangement's resized signal fires, so that open
    // property sheets refresh.
    static void runTimeGeometryChanged();
    void childrenPlacedFreely(bool on) { fAbsolutePositions = on; }
    bool fixedChildren() const { return fFixedChildren; }
    void fixedChildren(bool on) { fFixedChildren = on; }
    bool localChildren() const { return fLocalChildren; }
    void localChildren(bool on) { fLocalChildren = on; }
    bool descriptorChildren() const { return fDescriptorChildren; }
    void descriptorChildren(bool on) { fDescriptorChildren = on; }
    bool handleOwnGeometry() const { return fHandleOwnGeometry; }
    void handleOwnGeometry(bool on) { fHandleOwnGeometry = on; }
    const KelAtom& getRegistryName() const { return fRegistryName; }
    void setRegistryName(const KelAtom& name) { fRegistryName = name; }
    long getMinContainerWidth() const { return fMinContainerWidth; }
    long getMinContainerHeight() const { return fMinContainerHeight; }
    long getTitleWidth() const { return fTitleWidth; }

    // --- geometry requests in a batch: one request when switched off,
    // when any came meanwhile
    void compressGeometryRequest(bool on);
    // False when off; otherwise the request is noted as pending.
    bool geometryIsCompressed();
    // From 0, 0 with the drawable width and height.
    void getClientRect(KelRect& rect);
    KelRect getMetaRect(KelRect& rect) { return rect; }

    // --- registry bounds, under the shell's registry entry in the key
    // named by "Registry Name": "ContainerBounds" and "Child<i>", each
    // "left#right#top#bottom"
    static KelString getBoundsString(const KelRect& rect);
    // "left#right#top#bottom", each number read up to its first non-digit;
    // false, and `rect` unchanged, for a text with fewer than four fields
    // or a number beyond 32 bits.
    static bool parseBoundsString(const char* text, KelRect& rect);
    static KelRect getBoundsFromString(KelString& text);
    bool registryValid();
    void loadBoundsFromRegistry();
    void saveBoundsInRegistry();
    // Each leaves the rectangle or the child's bounds as they are when
    // the value does not read.
    void getRegistryRect(KelRect& rect, KelRef<KelRegistryTable>& table);
    void loadRegisteredChild(KelRef<KelView>& child, long index, KelRef<KelRegistryTable>& table);
    void saveRegisteredChild(KelRef<KelView>& child, long index, KelRef<KelRegistryTable>& table);
    // Set by the shell while it sizes a window that may take its sizes
    // from the registry.
    static bool fRegistrySize;
    // Set while a top-level shell handles WM_SIZE: boxes then grow no
    // child smaller.
    static bool fInWmSize;

    // --- rearrangement: the library's one record, and the selection list
    static KelRRInfo fRRInfo;
    long getNumSelect();
    KelView* getSelect(long index);
    bool findSelect(KelRef<KelView> view);
    // Through the tracker operations: the set holds trackers only.
    void addSelect(KelRef<KelView> view);
    void removeSelect(KelRef<KelView> view);
    void removeAllSelect();
    void damageSelect(KelView* view);

    // --- overrides of the view's operations
    KelTable& getProperties(bool forSheet) override;
    using KelView::setProperties;
    void setProperties(KelTable& descriptor, KelTable& local, bool forSheet) override;
    KelTable* localProperties() override;
    void clearMapTable() override;
    using KelView::state;
    bool state(KelInteractorState which, bool value) override;
    void traverse(TraverseFunction function, void* data, bool bridgesOnly) override;
    bool isChild(KelView* view) override;
    bool initiateKeyCommand(KelKeyInfo& info) override;
    long numChildren() const override;
    KelView* childView(long index) const override;
    void setBounds(const KelRect& bounds, bool move, bool resize, bool noInvalidate) override;
    void requestNewBounds(KelView* requester, bool fromParent) override;
    void setDrawRearrangeHints(bool on) override;
    long minDrawableWidth() override;
    long maxDrawableWidth() override;
    long minDrawableHeight() override;
    long maxDrawableHeight() override;
    long desiredDrawableWidth() override;
    long desiredDrawableHeight() override;
    bool canBeBiggerThanMax(KelAxis) override { return false; }
    void computeDesired() override { }
    void draw(KelRect area) override;
    bool notify(KelNotifyInfo& info) override;
    bool mouse(KelMouseInfo& info) override { return KelView::mouse(info); }
    bool key(KelKeyInfo& info) override { return KelView::key(info); }
    void focus(KelFocusType type) override;
    void parentChanged() override;
    void mapParent(KelContainer* parent, KelTypedSeq* tabList, KelTypedSeq* environment) override;
    void unmapParent() override;
    bool popupMenu(KelPoint point) override;
    bool rrPopupMenu(KelPoint point) override { return KelView::rrPopupMenu(point); }
    void adjustSize(long width, long height) override { KelView::adjustSize(width, height); }
    // Both at the initiator; elsewhere the view's answer.
    void rrCanCopyOrPaste(bool& canCopy, bool& canPaste) override;
    KelView* getViewFromPoint(KelPoint& point, bool all) override;
    bool canReceiveFocus() override;
    void currentFocusView(KelView* view, KelFocusType type) override;
    bool computeFocusView(KelAccDirection direction, KelView*& view, bool leaving) override;
    bool getNextFocusView(KelAccDirection direction, KelView*& view) override;

    // ---------------------------------------------------------------------
    // The container's own virtual operations, continuing the view's table
    // in this order (derived views and generated code rely on it).
    // Hooks for subclasses, also called by name; an index outside the
    // child list is refused.
    virtual void insertChildView(long index, KelView& view);
    virtual void selectChildView(long index, bool isSelected);
    // The child becomes the library's super-selected view.
    virtual void superSelectChildView(long index);
    // --- rearrangement's drag and drop
    virtual bool rrIsDragSource(KelDragDropData&) { return true; }
    virtual bool rrMightAcceptDrop(KelDragDropData& data);
    virtual bool rrAcceptDrop(KelDragDropData& data);
    // Rearrangement hears of a removed child (unless a drop is under way).
    virtual void removeChildView(long index, KelView& view);
    virtual bool rrUndoDrop(KelDragDropData& data);
    // None here.
    virtual KelObjectDataArray* getView() { return nullptr; }
    // The control container of the view's shell; none without a shell.
    virtual COleControlContainer* getControlContainer();
    virtual void initControlContainer();

    // A child's changed state, passed up with this container as the child
    // and the reporting child as the origin; false at the top.
    virtual bool childStateChanged(KelInteractorState which, bool value, KelRef<KelView> child,
                                   KelRef<KelView> origin);
    virtual bool numChildrenChanges() { return true; }
    // Each answers the child's index, -1 when refused: an empty handle,
    // the container itself, or an index outside 0 ... length (the length
    // appends).
    virtual long insertChild(KelRef<KelView> child, long index);
    // The child dropped at the point goes into the last child there that
    // takes it, else here (placed at `offset` when `place`).
    virtual long insertChild(KelRef<KelView> child, KelPoint point, KelPoint offset, bool place);
    virtual long insertChild(KelRef<KelView> child);
    virtual long setChild(KelRef<KelView> child, long index);
    // The removed child, with no parent; empty when it is none.
    virtual KelRef<KelView> deleteChild(KelRef<KelView> child);
    virtual KelRef<KelView> deleteChild(long index);
    // Rubber-band selection: children inside the rectangle go to `found`,
    // containers it overlaps are asked in turn.
    virtual KelRef<KelView> selectChild(long x, long y, long width, long height, KelSeq* found);
    // The child a click at the point selects, through nested containers;
    // the container itself when none.
    virtual KelRef<KelView> selectChild(KelPoint point);
    virtual long childIndex(KelRef<KelView> view) const;
    virtual bool canAcceptChild(KelRef<KelView>, long, long, bool, long) { return true; }
    virtual bool childPositionUsed() { return false; }
    virtual KelRef<KelView> child(long index) const;
    // Folds one size of every child; widths are raised to the title width
    // and "Min Container Width", heights to "Min Container Height".
    virtual long combine(KelContainerEntry entry, KelContainerFunc func, bool withPositions,
                         bool (*filter)(KelView*), int* visibleCount);
    virtual long getFirstChildIndex() { return 0; }
    virtual long getNumVisibleChildren() { return numChildren(); }
    // Whether focus traversal descends into the children.
    virtual bool handlesOwnChildren() { return false; }
    virtual bool getOverlapInternalEdges() { return false; }
    // The union of the bounds of all children, or of the shown ones only;
    // empty without any.
    virtual void getChildrenUnionRect(KelRect& rect, bool all);
    // --- rearrangement (the selected set, its mouse and its drops)
    // Both indexes 0 and the container as parent; layouts compute more.
    virtual KelObject* rrGetParentObjectAndIndexesFromPoint(const KelPoint& point, long& hintIndex,
                                                            long& insertIndex, KelObject*& parent);
    // Drawn exclusive-or: drawing it again erases it.
    virtual void rrDrawDropHint(KelDragDropData& data, bool atCurrentPoint);
    virtual KelDragState rrGetDragDropState(const KelMouseInfo&)
    {
        return viewIsRearranging() ? kelAllowBoth : kelAllowNone;
    }
    virtual void rrGetDragDropCursors(KelRef<KelCursor>& illegal, KelRef<KelCursor>& drag, KelRef<KelCursor>& move,
                                      bool multiple)
    {
        getDragDropCursors(illegal, drag, move, multiple);
    }
    virtual void rrGetDragDropData(KelDragDropData& data);
    virtual void rrRemoveDragDropData(KelDragDropData& data);
    // Nothing here: containers that select children while a drag starts
    // override it.
    virtual void rrChildViewSelectState(KelRef<KelView> view, bool select, bool notify);
    virtual void rrComputeSelectedView(KelDragDropData& data);
    virtual void rrChildViewRemoved(KelRef<KelView> view);
    virtual void rrMouseDown(KelView* view, KelPoint point);
    virtual void rrMouseDoubleClick(KelView* view, KelPoint point);
    virtual long rrGetSelectedIndex(KelView* view);
    virtual KelViewTracker* rrGetViewTracker(long index);
    virtual void rrRemoveSelectedView(long index);
    virtual void rrRemoveSelectedView(KelView* view);
    virtual void rrRemoveAllSelectedViews(bool redraw);
    // The new tracker's index; -1 for a null view (or one selected already).
    virtual long rrAddSelectedView(KelView* view, bool redraw);
    virtual KelSeq* rrGetSelectedSet() { return fSelectedSet; }
    virtual void rrStretchSelectedSet(int handle);
    virtual void rrMoveSelectedSet(KelContainer* target);
    virtual void rrSetCursor(UINT hitTest);
    virtual KelViewTracker* getHitTracker(int& hit, CPoint& point);
    virtual KelViewTracker* getOldHitTracker(CPoint& point);
    virtual void rrMoveChild(KelPoint&, KelRef<KelView>&, KelRect&) { }
    virtual void rrInsertChild(KelPoint&, KelRef<KelView>&, KelRect&) { }
    virtual void gridIsShowing(bool) { }
    virtual bool gridIsShowing() const { return false; }
    virtual void gridSize(KelPoint& size) { size = KelPoint(); }
    virtual void rrChildSelected(KelNum<long>&) { }
    // The title in the rectangle, placed as the style's title
    // justification says; `prefix` lets "&" mark an accelerator.
    virtual void drawNonClientTitle(KelDC& context, KelRect& rect, bool prefix);
    virtual bool drawSelect(KelRef<KelView>) { return false; }
    virtual bool damageSelect(KelRef<KelView>, bool) { return false; }
    // The editor list last passed to mapParent (the shell's).
    virtual KelTypedSeq* getEditorViewList() { return fEditorViewList; }
    virtual bool isJava() { return false; }
    // The library's own, after the table: marks the container as where
    // rearranging starts and sets its rearranging state; on, a new empty
    // selected set, off, the set's trackers destroyed.
    virtual void setRearrangeMode(bool on);
    // --- end of the container's own virtual operations
    // ---------------------------------------------------------------------

protected:
    // "View Children" of the table: one descriptor per child, with "X",
    // "Y", "Width", "Height" for absolute positions.
    void getDescriptorChildren(KelTable* table);
    // The children again from "View Children"; a child that cannot be
    // built is an empty view at its index.
    void setDescriptorChildren(KelTable* table, KelSeq* unused);

    bool fFixedChildren { false };
    bool fAbsolutePositions { false };
    bool fLocalChildren { false };
    bool fDescriptorChildren { true };
    bool fHandleOwnGeometry { false };
    bool fClipRealWindowChildren { false };
    bool fRearrangeInitiator { false };
    KelSeq* fChildren { nullptr };
    KelSeq* fSelectedSet { nullptr };
    KelAtom fRegistryName;
    long fLastIndex { 0 };
    KelGeometry fWidthGeometry;
    KelGeometry fHeightGeometry;
    long fTitleWidth { 0 };
    long fMinContainerWidth { 0 };
    long fMinContainerHeight { 0 };
    long fFocusIndex { -1 };
    KelTypedSeq* fEditorViewList { nullptr };

private:
    void copyChildren(const KelContainer& other);
    void copySettings(const KelContainer& other);
    // The container's own keys of its properties.
    [[gnu::noinline]] void setOwnProperties(KelTable& descriptor);
    // The focus index from which the next step in the direction starts
    // at the first (forward) or last (backward) child.
    void resetFocusIndex(KelAccDirection direction);
    KelRef<KelRegistryTable> openRegistryKey();
};

// Set while a container carries out a drop or picks the view a drag starts
// on: the children it removes meanwhile are not reported as removed.
extern bool kelDuringADrop;
