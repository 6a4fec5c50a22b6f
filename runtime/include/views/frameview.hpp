// The two plain kinds of top-level window a shell can have: KelFrameView, a
// shell in a frame window (the default), and KelCWndShellView, a shell in a
// plain window without frame services. Each makes its native window when
// the shell is mapped and hands every window message to the view layer
// first. The window object belongs to the view: the class library never
// deletes it when the window goes.
#pragma once

#include <shell.hpp>
#include <viewsglue.hpp>

#include <objectglue.hpp>

#include <platform/afx_frame.hpp>

// The mapping steps the frame classes share (frameview.cpp).
template <class Frame>
struct KelFrameMapping;

class KelFrameView : public KelShell, public CFrameWnd {
    DECLARE_DYNAMIC(KelFrameView)
public:
    KelFrameView();
    ~KelFrameView() override;

    KEL_IMPLEMENT_NEW_DELETE_PO(KelFrameView)

    // --- the shell's operations, in this order
    COleControlContainer* getControlContainer() override;
    void initControlContainer() override;
    // Dock bars on the sides the style names (CBRS_ALIGN_ANY and
    // CBRS_FLOAT_MULTI only), one per side however often it is called; torn
    // off bars float in the framework's mini frames.
    void enableDocking(unsigned long dockStyle) override;
    // Saves or loads the control bars' places under the shell's window name,
    // only when the shell keeps a window position.
    void barState(bool load) override;
    // With frameOnly the class library's frame layout alone, else the whole
    // layout.
    void computeLayout(bool frameOnly) override;
    void doMapping(const KelRef<KelShell>& popupParent, const KelRef<KelContainer>& parent, KelTypedSeq* editorViews,
                   KelTypedSeq* environment) override;

    // --- the class library's
    int OnToolHitTest(CPoint point, TOOLINFO* pTI) const override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    // Not while the shell closes, nor again while a layout of this frame
    // runs: the bars, then the shell's content and docked views.
    void RecalcLayout(BOOL bNotify = TRUE) override;

protected:
    void PostNcDestroy() override;
    // The framework's menu objects update their items themselves.
    void OnInitMenuPopup(CMenu* pPopupMenu, UINT nIndex, BOOL bSysMenu);
    BOOL OnEraseBkgnd(CDC* pDC);

    DECLARE_MESSAGE_MAP()

private:
    friend struct KelFrameMapping<KelFrameView>;
    bool fInFrameLayout { false };
};

class KelCWndShellView : public KelShell, public CWnd {
    DECLARE_DYNAMIC(KelCWndShellView)
public:
    KelCWndShellView();
    ~KelCWndShellView() override;

    KEL_IMPLEMENT_NEW_DELETE_PO(KelCWndShellView)

    // --- the shell's operations, in this order
    const KelAtom& getClassName() const override;
    COleControlContainer* getControlContainer() override;
    void initControlContainer() override;
    // A plain window has no status bar.
    void setUpStatusBarControl() override { }
    void setUpStatusBar() override { }
    void doMapping(const KelRef<KelShell>& popupParent, const KelRef<KelContainer>& parent, KelTypedSeq* editorViews,
                   KelTypedSeq* environment) override;

    // --- the class library's
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    int OnToolHitTest(CPoint point, TOOLINFO* pTI) const override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

protected:
    void PostNcDestroy() override;
    void OnInitMenuPopup(CMenu* pPopupMenu, UINT nIndex, BOOL bSysMenu);
    BOOL OnEraseBkgnd(CDC* pDC);

    DECLARE_MESSAGE_MAP()

private:
    friend struct KelFrameMapping<KelCWndShellView>;
};

// The shell class a dialog's "kelShellType" names: a type registered by a
// higher layer (the control bar, the mini frame, the MDI classes), a plain
// window for "KelCWndShellView", a frame for anything else ("Kel FrameView"
// is the default).
KelShell* kelNewShellOfType(const KelAtom& shellType);

// Makes a new shell of a registered type. The layers above the frames
// register their shell classes at load, so that the shell of a description
// can be one of them without this layer knowing them.
using KelShellMaker = KelShell* (*)();
void kelRegisterShellType(const KelAtom& shellType, KelShellMaker make);

// The docking windows a frame makes: the dock bars on its sides and the
// class its bars float in. The docking layer, above, puts in the
// framework's own as the library loads; until then the class library's.
struct KelDockingClasses {
    CDockBar* (*newDockBar)();
    CRuntimeClass* floatingFrame;
};
KelDockingClasses& kelDockingClasses();

// What every shell's frame does to dock: dock bars on the sides the style
// names (CBRS_ALIGN_ANY and CBRS_FLOAT_MULTI only), one per side however
// often it is called, and torn-off bars floating in the floating class. A
// dock bar that cannot be made throws the resource exception.
void kelEnableDocking(CFrameWnd& frame, unsigned long dockStyle);
// Saves or loads the frame's bar places under the shell's window name,
// only when the shell keeps a window position; loading lays the shell out.
void kelFrameBarState(KelShell& shell, CFrameWnd& frame, bool load);
