// The mapping steps the shell's window classes share: before the window
// (registration, the view tree, the owner or parent window, the styles,
// the size and the modality) and after it (the edges, the content). The
// window classes of the layers above use them too, as friends.
#pragma once

#include <containe.hpp>
#include <shell.hpp>
#include <viewhelpers.hpp>

#include "shell/shelllinks.hpp"

#include <platform/afx_geometry.hpp>
#include <platform/window.hpp>

// The window's icon: the shell's, and in design mode a presentable one: a
// copy of the shell's handle, or of the company icon's for none. A shell
// without an icon object gets one naming the company icon; an existing
// object keeps its own name.
HICON kelShellWindowIcon(KelShell& shell);

struct KelWindowPlan {
    DWORD style { 0 };
    DWORD exStyle { 0 };
    CRect rect;
    HWND owner { nullptr };
    // The shell's menu bar, mapped.
    HMENU menu { nullptr };
};

template <class Frame>
struct KelFrameMapping {
    // Steps before the window: registration, the view tree, the owner or
    // parent window, the styles, the size and the modality.
    static KelWindowPlan plan(Frame& shell, const KelRef<KelShell>& popupParent, const KelRef<KelContainer>& parent,
                           KelTypedSeq* editorViews, KelTypedSeq* environment)
    {
        KelWindowPlan plan;
        shell.fMapping = true;
        KelShell::addMainView(&shell);
        shell.KelView::mapParent(parent, editorViews, environment);
        shell.fOwnerShell = popupParent;
        if (popupParent)
            plan.owner = popupParent->getHWND();
        // A shell placed inside another view is a child of that view's
        // window and has no popup parent.
        if (KelContainer* container = shell.getParentContainer()) {
            shell.fOwnerShell = nullptr;
            plan.owner = container->getHWND();
        }
        unsigned long style = 0;
        unsigned long exStyle = 0;
        shell.computeWindowStyle(style, exStyle);
        plan.style = style;
        plan.exStyle = exStyle;
        shell.adjustDimensions();
        shell.adjustBorderSizes();
        const KelRect& bounds = shell.getBounds();
        long width = shell.getFrameWidth();
        long height = shell.getFrameHeight();
        if (shell.child(0) && shell.getWidth() == 0) {
            width += shell.desiredWidth();
            height += shell.desiredHeight();
        } else {
            width += shell.getWidth();
            height += shell.getHeight();
        }
        // A window inside another view has no menu of its own.
        if (!shell.getParentContainer())
            plan.menu = kelMenuMap(&shell, editorViews, environment);
        plan.rect = CRect(int(bounds.left), int(bounds.top), int(bounds.left + width), int(bounds.top + height));
        shell.setupModal();
        return plan;
    }

    // The edges follow the shell's settings, whatever the creation gave.
    static void applyEdges(Frame& shell)
    {
        if (!shell.m_hWnd)
            return;
        kelSetWindowExStyle(shell.m_hWnd, shell.fClientEdge, WS_EX_CLIENTEDGE);
        kelSetWindowExStyle(shell.m_hWnd, shell.fWindowEdge, WS_EX_WINDOWEDGE);
    }

    // The content laid out in the new window, which is shown.
    static void showContent(Frame& shell, KelTypedSeq* environment)
    {
        KelRef<KelView> content = shell.child(0);
        shell.updateShellWindow(content, environment);
    }
};
