// Bringing a command's item up to date: asking the target's update handlers
// and, for a menu entry or a control, showing what they said.
#include <platform/afx_wnd.hpp>
#include <platform/controls.hpp>
#include <platform/menu.hpp>

void CCmdUI::Enable(BOOL bOn)
{
    m_bEnableChanged = TRUE;
    if (m_pMenu && m_pMenu->m_hMenu) {
        ::EnableMenuItem(m_pMenu->m_hMenu, m_nIndex, MF_BYPOSITION | (bOn ? MF_ENABLED : MF_DISABLED | MF_GRAYED));
        return;
    }
    if (m_pOther && m_pOther->m_hWnd)
        m_pOther->EnableWindow(bOn);
}

void CCmdUI::SetCheck(int nCheck)
{
    if (m_pMenu && m_pMenu->m_hMenu) {
        ::CheckMenuItem(m_pMenu->m_hMenu, m_nIndex, MF_BYPOSITION | (nCheck ? MF_CHECKED : MF_UNCHECKED));
        return;
    }
    // Only a button can show a check.
    if (m_pOther && m_pOther->m_hWnd && (m_pOther->SendMessage(WM_GETDLGCODE) & DLGC_BUTTON))
        m_pOther->SendMessage(BM_SETCHECK, WPARAM(nCheck));
}

void CCmdUI::SetRadio(BOOL bOn)
{
    SetCheck(bOn ? 1 : 0);
}

void CCmdUI::SetText(LPCSTR lpszText)
{
    if (!lpszText)
        lpszText = "";
    if (m_pMenu && m_pMenu->m_hMenu) {
        // The entry keeps its state; only its text changes.
        UINT state = ::GetMenuState(m_pMenu->m_hMenu, m_nIndex, MF_BYPOSITION);
        if (state == UINT(-1))
            return;
        ::ModifyMenu(m_pMenu->m_hMenu, m_nIndex,
                     MF_BYPOSITION | MF_STRING | (state & (MF_GRAYED | MF_DISABLED | MF_CHECKED)), m_nID, lpszText);
        return;
    }
    if (m_pOther && m_pOther->m_hWnd)
        m_pOther->SetWindowText(lpszText);
}

BOOL CCmdUI::DoUpdate(CCmdTarget* pTarget, BOOL bDisableIfNoHndler)
{
    if (!pTarget || m_nID == 0 || LOWORD(m_nID) == 0xFFFF)
        return TRUE;
    m_bEnableChanged = FALSE;
    BOOL handled = pTarget->OnCmdMsg(m_nID, MAKELONG(CN_UPDATE_COMMAND_UI, WM_COMMAND), this, nullptr);
    if (!handled && bDisableIfNoHndler && !m_bEnableChanged) {
        AFX_CMDHANDLERINFO info { nullptr, nullptr };
        if (!pTarget->OnCmdMsg(m_nID, MAKELONG(CN_COMMAND, WM_COMMAND), nullptr, &info))
            Enable(FALSE);
    }
    return handled;
}
