// KelMiniFrameView: a shell in a small floating frame with a thin caption
// of its own (a palette or tool window). The window part handles the window
// messages, the shell part the view tree, properties, modality and OK and
// Cancel; bars dock on its sides in the framework's dock bars and float in
// its floating frames. The window object belongs to the view: the class
// library never deletes it when the window goes.
#pragma once

#include <shell.hpp>
#include <viewsglue.hpp>

#include <objectglue.hpp>

#include <platform/afx_frame.hpp>

template <class Frame>
struct KelFrameMapping;

class KelMiniFrameView : public KelShell, public CMiniFrameWnd {
    DECLARE_DYNCREATE(KelMiniFrameView)
public:
    KelMiniFrameView();
    ~KelMiniFrameView() override;

    KEL_IMPLEMENT_NEW_DELETE_PO(KelMiniFrameView)

    // --- the shell's operations
    // The mini frame keeps the styles it was made with.
    void recomputeWindowStyles() override { }
    COleControlContainer* getControlContainer() override;
    void initControlContainer() override;
    void doMapping(const KelRef<KelShell>& popupParent, const KelRef<KelContainer>& parent, KelTypedSeq* editorViews,
                   KelTypedSeq* environment) override;
    // The system's frame for the style; the caption is the mini caption.
    void adjustWindowRect(unsigned long& style, unsigned long& exStyle) override;
    // The caption follows the title at once.
    using KelShell::setProperties;
    void setProperties(KelTable& local, KelTable& parent, bool reapply) override;
    // Dock bars on the sides the style names (CBRS_ALIGN_ANY and
    // CBRS_FLOAT_MULTI only), one per side however often it is called.
    void enableDocking(unsigned long dockStyle) override;
    // With frameOnly the class library's frame layout alone, else the whole
    // layout.
    void computeLayout(bool frameOnly) override;
    // Saves or loads the control bars' places under the shell's window
    // name, only when the shell keeps a window position.
    void barState(bool load) override;

    // The height of the mini caption, measured once for the process.
    static long miniCaptionHeight();

    // --- the class library's
    // Not while the shell is mapped or closes, nor again while a layout of
    // this frame runs: the bars, then the shell's content.
    void RecalcLayout(BOOL bNotify = TRUE) override;
    int OnToolHitTest(CPoint point, TOOLINFO* pTI) const override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

protected:
    void PostNcDestroy() override;
    // The framework's menu objects update their items themselves.
    void OnInitMenuPopup(CMenu* pPopupMenu, UINT nIndex, BOOL bSysMenu);
    BOOL OnEraseBkgnd(CDC* pDC);
    // A release over the tracked close box confirms the shell (OK).
    void OnLButtonUp(UINT nFlags, CPoint point);

    DECLARE_MESSAGE_MAP()

private:
    friend struct KelFrameMapping<KelMiniFrameView>;
    bool fInFrameLayout { false };
};
