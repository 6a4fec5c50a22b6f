// The multiple-document windows: KelMDIFrameView, a shell in an MDI frame
// window, and KelMDIChildView, a shell in an MDI child window. The frame's
// client area is no fixed part of it: it is the MDI list view (KelMLI) of
// its content, found when the client area is made, and the children live
// in it. Every child shares its frame's menu bar. The window objects
// belong to the views: the class library never deletes them when their
// windows go.
#pragma once

#include <kelref.hpp>
#include <shell.hpp>
#include <viewsglue.hpp>

#include <objectglue.hpp>

#include <platform/afx_frame.hpp>

class KelMLI;

template <class Frame>
struct KelFrameMapping;

class KelMDIFrameView : public KelShell, public CMDIFrameWnd {
    DECLARE_DYNCREATE(KelMDIFrameView)
public:
    KelMDIFrameView();
    ~KelMDIFrameView() override;

    KEL_IMPLEMENT_NEW_DELETE_PO(KelMDIFrameView)

    // --- the shell's operations, in this order
    COleControlContainer* getControlContainer() override;
    void initControlContainer() override;
    void enableDocking(unsigned long dockStyle) override;
    void barState(bool load) override;
    void computeLayout(bool frameOnly) override;
    // As a frame, with a menu always (an empty one while rearranged) that
    // is also the frame's default menu.
    void doMapping(const KelRef<KelShell>& popupParent, const KelRef<KelContainer>& parent, KelTypedSeq* editorViews,
                   KelTypedSeq* environment) override;

    // The first MDI list view of the container tree, depth first, becomes
    // the frame's; none leaves it empty.
    void getMLIView(KelContainer* container);
    KelMLI* getMLI() const;

    // --- the class library's
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    int OnToolHitTest(CPoint point, TOOLINFO* pTI) const override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    // Not while mapped or closing, nor again while a layout of it runs.
    void RecalcLayout(BOOL bNotify = TRUE) override;
    // Finds the list view (a default one, with a warning, when there is
    // none) and takes its scroll bars and border for the client.
    BOOL OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext* pContext) override;
    BOOL CreateClient(LPCREATESTRUCT lpCreateStruct, CMenu* pWindowMenu) override;
    // The pop-up titled by the list's window list name, of the bar whose
    // native menu is the handle; null when there is none.
    HMENU GetWindowMenuPopup(HMENU hMenuBar) override;

protected:
    void PostNcDestroy() override;
    void OnInitMenuPopup(CMenu* pPopupMenu, UINT nIndex, BOOL bSysMenu);
    BOOL OnEraseBkgnd(CDC* pDC);

    DECLARE_MESSAGE_MAP()

    KelRef<KelMLI> fMLI;

private:
    friend struct KelFrameMapping<KelMDIFrameView>;
    bool findMLI(KelContainer* container);
    bool fInFrameLayout { false };
};

class KelMDIChildView : public KelShell, public CMDIChildWnd {
    DECLARE_DYNCREATE(KelMDIChildView)
public:
    KelMDIChildView();
    ~KelMDIChildView() override;

    KEL_IMPLEMENT_NEW_DELETE_PO(KelMDIChildView)

    // --- the shell's operations, in this order
    // Lets go of the frame's menu bar (never destroys it) and destroys the
    // window.
    void unmapParent() override;
    COleControlContainer* getControlContainer() override;
    void initControlContainer() override;
    void enableDocking(unsigned long dockStyle) override;
    void barState(bool load) override;
    void computeLayout(bool frameOnly) override;
    // A child of the frame's MDI client, with the frame's menu bar, opened
    // maximised when the active child is and at the default place when the
    // list asks for it.
    void doMapping(const KelRef<KelShell>& popupParent, const KelRef<KelContainer>& parent, KelTypedSeq* editorViews,
                   KelTypedSeq* environment) override;

    // Maps the child again under the list view.
    void mapMLIParent(KelMLI* list);

    // --- the class library's
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    int OnToolHitTest(CPoint point, TOOLINFO* pTI) const override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void RecalcLayout(BOOL bNotify = TRUE) override;
    // Activating: the shared menu with the frame's window list; the last
    // child going: the menu stays; else the window list is refreshed.
    void OnUpdateFrameMenu(BOOL bActive, CWnd* pActivateWnd, HMENU hMenuAlt) override;

protected:
    void PostNcDestroy() override;
    void OnInitMenuPopup(CMenu* pPopupMenu, UINT nIndex, BOOL bSysMenu);
    BOOL OnEraseBkgnd(CDC* pDC);

    DECLARE_MESSAGE_MAP()

private:
    friend struct KelFrameMapping<KelMDIChildView>;
    bool fInFrameLayout { false };
};
