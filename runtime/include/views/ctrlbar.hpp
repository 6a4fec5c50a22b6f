// KelControlBarView, a shell in a control bar of the class library: the
// window of a dockable toolbar. The dock view manager builds one for each
// toolbar object of a frame; its content is a KelToolbarEmbeddedView with
// the toolbar's views. The bar docks at the frame's sides or floats in a
// mini dock frame; its size follows its content by the shell's "Toolbar
// Layout", and showing or hiding it reaches the manager.
#pragma once

#include <shell.hpp>
#include <viewsglue.hpp>

#include <objectglue.hpp>

#include <platform/afx_frame.hpp>

class KelControlBarView;
class KelDockViewManager;

// What the bar asks of the dock view manager, which is built on the bar:
// slots the manager fills as the library loads. Until then a bar takes a
// default toolbar's title, style and id, and reports to no one.
struct KelControlBarLinks {
    // The title, style and id of the toolbar whose bar is being built.
    KelString (*dockTitle)() { nullptr };
    unsigned long (*dockBarStyle)() { nullptr };
    unsigned int (*dockID)() { nullptr };
    // The bar was shown, or closed while floating.
    void (*barShown)(KelDockViewManager* manager, KelControlBarView* bar) { nullptr };
    void (*barHidden)(KelDockViewManager* manager, KelControlBarView* bar) { nullptr };
};
KelControlBarLinks& kelControlBarLinks();

class KelControlBarView : public KelShell, public CControlBar {
    DECLARE_DYNAMIC(KelControlBarView)
public:
    // The shell's "Toolbar Layout".
    enum KelToolbarType : long { kelToolbarFixed = 0, kelToolbarDynamic = 1, kelToolbarDynamicWrap = 2 };

    KelControlBarView();
    ~KelControlBarView() override;

    KEL_IMPLEMENT_NEW_DELETE_PO(KelControlBarView)

    // --- the shell's operations, in this order
    long getBorderThickness() override;
    // Twice the border thickness and the margin.
    long getOutlineWidth() override;
    long getOutlineHeight() override;
    long getTitleHeight() override { return 0; }
    void requestNewBounds(KelView* view, bool noResize) override;
    // With `outer` and a dock site, the frame's shell.
    KelShell* getShell(bool outer) override;
    bool handleEvent(LRESULT& result, HWND window, UINT message, WPARAM wParam, LPARAM lParam, bool flag) override;
    COleControlContainer* getControlContainer() override;
    void initControlContainer() override;
    // A child shown or hidden relays the bar's frame out once.
    bool childStateChanged(KelInteractorState which, bool value, KelRef<KelView> child,
                           KelRef<KelView> origin) override;
    // The shell's window name and "-Toolbar".
    KelString getWindowName() override;
    void doMapping(const KelRef<KelShell>& popupParent, const KelRef<KelContainer>& parent, KelTypedSeq* editorViews,
                   KelTypedSeq* environment) override;
    bool adjustBorderSizes() override;

    // --- own operations
    KelToolbarType getToolbarType() const { return static_cast<KelToolbarType>(fToolbarType); }
    // The client rectangle sized to the fixed layout.
    void getRect(KelRect& rect);
    // The point (client coordinates) lies on the bar's background, not on
    // one of its controls.
    bool pointOnControlBar(KelPoint point);
    // The current bounds' size (the arguments do not matter).
    KelPoint getNewEmbeddedSize(long length, unsigned long mode);
    // The size clamped to the geometry, plus the borders unless noBorder.
    KelPoint getEmbeddedViewSize(long width, long height, bool noBorder);

    // --- the class library's
    int OnToolHitTest(CPoint point, TOOLINFO* pTI) const override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;
    CSize CalcDynamicLayout(int nLength, DWORD nMode) override;
    // The bar's command states are never updated by the class library.
    void OnUpdateCmdUI(CFrameWnd*, BOOL) override { }

    // Not owned: the manager that built the bar.
    KelDockViewManager* fDockViewManager { nullptr };
    // Set by the mini dock frame when the user starts sizing a "Dynamic
    // Wrap" bar by the frame's border; the next committing layout clears it.
    bool fSizingFromFrame { false };
    bool fInLayout { false };
    bool fChildChanging { false };
    // Some bar relays its frame out because a child was shown or hidden.
    static bool fChildChanged;

protected:
    void PostNcDestroy() override { }
    void OnInitMenuPopup(CMenu*, UINT, BOOL) { }
    void OnWindowPosChanging(WINDOWPOS* lpWndPos);
    void OnNcCalcSize(BOOL bCalcValidRects, NCCALCSIZE_PARAMS* lpncsp);
    void OnNcPaint();
    void OnLButtonDown(UINT nFlags, CPoint point);
    void OnLButtonDblClk(UINT nFlags, CPoint point);

    DECLARE_MESSAGE_MAP()

private:
    bool isFloating() const;
    bool isHorizontal() const;
    // The bar's frame (or dock site) lays itself out again.
    void relayoutFrame();
};
