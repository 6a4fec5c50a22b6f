// The framework's own docking windows, which stand in for the class
// library's: KelDockBar on the sides of a frame, which lets the view tree
// see the mouse over it and keeps its rows as the bars were put, and
// KelMiniDockFrameView, the small frame a torn-off control bar floats in,
// which sizes with the bar's toolbar layout, stays on the screen and only
// hides its bar when closed.
#pragma once

#include <color.hpp>

#include <platform/afx_frame.hpp>

class KelControlBarView;

class KelMiniDockFrameView : public CMiniDockFrameWnd {
    DECLARE_DYNCREATE(KelMiniDockFrameView)
public:
    KelMiniDockFrameView();
    ~KelMiniDockFrameView() override;

    // The framework's control bar whose dock bar is this frame's own;
    // null when it holds none.
    KelControlBarView* getControlBar();
    // What the frame adds around its bar.
    CSize getRectDiff();

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    // --- message handlers
    void OnActivateApp(BOOL bActive, DWORD dwThreadID);
    void OnNcLButtonDown(UINT nHitTest, CPoint point);
    void OnLButtonUp(UINT nFlags, CPoint point);
    void OnShowWindow(BOOL bShow, UINT nStatus);
    void OnWindowPosChanging(WINDOWPOS* lpWndPos);
    void OnGetMinMaxInfo(MINMAXINFO* lpMMI);

    // A sizing drag started on the left or top part of the frame.
    bool fSizingFromTopLeft { false };
    // A position change was held back for the next one.
    bool fMovePending { false };
    KelPoint fPendingPosition;

protected:
    DECLARE_MESSAGE_MAP()
};

class KelDockBar : public CDockBar {
    DECLARE_DYNCREATE(KelDockBar)
public:
    KelDockBar();
    ~KelDockBar() override;

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    // The class library's layout, except that a bar beyond the end of its
    // row stays in it: rows break only where the bar list has a break.
    CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;

protected:
    BOOL WrapsBeyondRow() const override;
};
