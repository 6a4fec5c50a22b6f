// The callers of message map entries: each casts the entry's member function
// back to its shape, cracks the message's parameters for it and gives its
// answer as the message's result.
#include <platform/afx_wnd.hpp>

namespace twafx {

namespace {

template <class Function>
Function memberOf(const AFX_MSGMAP_ENTRY& entry)
{
    return twFromPmsg<Function>(entry.pfn);
}

CWnd* wnd(CCmdTarget* target)
{
    return static_cast<CWnd*>(target);
}

CPoint pointOf(LPARAM lParam)
{
    return CPoint(static_cast<DWORD>(lParam));
}

} // namespace

BOOL call_v(const AFX_MSGMAP_ENTRY& entry, CCmdTarget* target, WPARAM, LPARAM, LRESULT* result)
{
    (wnd(target)->*memberOf<void (CWnd::*)()>(entry))();
    *result = 0;
    return TRUE;
}

BOOL call_b(const AFX_MSGMAP_ENTRY& entry, CCmdTarget* target, WPARAM, LPARAM, LRESULT* result)
{
    *result = (wnd(target)->*memberOf<BOOL (CWnd::*)()>(entry))();
    return TRUE;
}

BOOL call_iCreate(const AFX_MSGMAP_ENTRY& entry, CCmdTarget* target, WPARAM, LPARAM lParam, LRESULT* result)
{
    *result = (wnd(target)->*memberOf<int (CWnd::*)(LPCREATESTRUCT)>(entry))(reinterpret_cast<LPCREATESTRUCT>(lParam));
    return TRUE;
}

BOOL call_bCreate(const AFX_MSGMAP_ENTRY& entry, CCmdTarget* target, WPARAM, LPARAM lParam, LRESULT* result)
{
    *result = (wnd(target)->*memberOf<BOOL (CWnd::*)(LPCREATESTRUCT)>(entry))(reinterpret_cast<LPCREATESTRUCT>(lParam));
    return TRUE;
}

BOOL call_bDC(const AFX_MSGMAP_ENTRY& entry, CCmdTarget* target, WPARAM wParam, LPARAM, LRESULT* result)
{
    *result = (wnd(target)->*memberOf<BOOL (CWnd::*)(CDC*)>(entry))(CDC::FromHandle(reinterpret_cast<HDC>(wParam)));
    return TRUE;
}

BOOL call_vSize(const AFX_MSGMAP_ENTRY& entry, CCmdTarget* target, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    (wnd(target)->*memberOf<void (CWnd::*)(UINT, int, int)>(entry))(UINT(wParam), SHORT(LOWORD(lParam)),
                                                                       SHORT(HIWORD(lParam)));
    *result = 0;
    return TRUE;
}

BOOL call_vMove(const AFX_MSGMAP_ENTRY& entry, CCmdTarget* target, WPARAM, LPARAM lParam, LRESULT* result)
{
    (wnd(target)->*memberOf<void (CWnd::*)(int, int)>(entry))(SHORT(LOWORD(lParam)), SHORT(HIWORD(lParam)));
    *result = 0;
    return TRUE;
}

BOOL call_vwPoint(const AFX_MSGMAP_ENTRY& entry, CCmdTarget* target, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    (wnd(target)->*memberOf<void (CWnd::*)(UINT, CPoint)>(entry))(UINT(wParam), pointOf(lParam));
    *result = 0;
    return TRUE;
}

BOOL call_vWw(const AFX_MSGMAP_ENTRY& entry, CCmdTarget* target, WPARAM wParam, LPARAM, LRESULT* result)
{
    (wnd(target)->*memberOf<void (CWnd::*)(CWnd*)>(entry))(CWnd::FromHandle(reinterpret_cast<HWND>(wParam)));
    *result = 0;
    return TRUE;
}

BOOL call_vWl(const AFX_MSGMAP_ENTRY& entry, CCmdTarget* target, WPARAM, LPARAM lParam, LRESULT* result)
{
    (wnd(target)->*memberOf<void (CWnd::*)(CWnd*)>(entry))(CWnd::FromHandle(reinterpret_cast<HWND>(lParam)));
    *result = 0;
    return TRUE;
}

BOOL call_vActivate(const AFX_MSGMAP_ENTRY& entry, CCmdTarget* target, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    (wnd(target)->*memberOf<void (CWnd::*)(UINT, CWnd*, BOOL)>(entry))(
        LOWORD(wParam), CWnd::FromHandle(reinterpret_cast<HWND>(lParam)), HIWORD(wParam) != 0);
    *result = 0;
    return TRUE;
}

BOOL call_vbl(const AFX_MSGMAP_ENTRY& entry, CCmdTarget* target, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    (wnd(target)->*memberOf<void (CWnd::*)(BOOL, DWORD)>(entry))(BOOL(wParam), DWORD(lParam));
    *result = 0;
    return TRUE;
}

BOOL call_iMouseActivate(const AFX_MSGMAP_ENTRY& entry, CCmdTarget* target, WPARAM wParam, LPARAM lParam,
                         LRESULT* result)
{
    *result = (wnd(target)->*memberOf<int (CWnd::*)(CWnd*, UINT, UINT)>(entry))(
        CWnd::FromHandle(reinterpret_cast<HWND>(wParam)), UINT(SHORT(LOWORD(lParam))), HIWORD(lParam));
    return TRUE;
}

BOOL call_bSetCursor(const AFX_MSGMAP_ENTRY& entry, CCmdTarget* target, WPARAM wParam, LPARAM lParam,
                     LRESULT* result)
{
    *result = (wnd(target)->*memberOf<BOOL (CWnd::*)(CWnd*, UINT, UINT)>(entry))(
        CWnd::FromHandle(reinterpret_cast<HWND>(wParam)), UINT(SHORT(LOWORD(lParam))), HIWORD(lParam));
    return TRUE;
}

BOOL call_uPoint(const AFX_MSGMAP_ENTRY& entry, CCmdTarget* target, WPARAM, LPARAM lParam, LRESULT* result)
{
    *result = LRESULT(int((wnd(target)->*memberOf<UINT (CWnd::*)(CPoint)>(entry))(pointOf(lParam))));
    return TRUE;
}

BOOL call_vNcCalcSize(const AFX_MSGMAP_ENTRY& entry, CCmdTarget* target, WPARAM wParam, LPARAM lParam,
                      LRESULT* result)
{
    (wnd(target)->*memberOf<void (CWnd::*)(BOOL, NCCALCSIZE_PARAMS*)>(entry))(
        BOOL(wParam), reinterpret_cast<NCCALCSIZE_PARAMS*>(lParam));
    *result = 0;
    return TRUE;
}

BOOL call_bb(const AFX_MSGMAP_ENTRY& entry, CCmdTarget* target, WPARAM wParam, LPARAM, LRESULT* result)
{
    *result = (wnd(target)->*memberOf<BOOL (CWnd::*)(BOOL)>(entry))(BOOL(wParam));
    return TRUE;
}

BOOL call_vb(const AFX_MSGMAP_ENTRY& entry, CCmdTarget* target, WPARAM wParam, LPARAM, LRESULT* result)
{
    (wnd(target)->*memberOf<void (CWnd::*)(BOOL)>(entry))(BOOL(wParam));
    *result = 0;
    return TRUE;
}

BOOL call_vbw(const AFX_MSGMAP_ENTRY& entry, CCmdTarget* target, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    (wnd(target)->*memberOf<void (CWnd::*)(BOOL, UINT)>(entry))(BOOL(wParam), UINT(lParam));
    *result = 0;
    return TRUE;
}

BOOL call_vKey(const AFX_MSGMAP_ENTRY& entry, CCmdTarget* target, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    (wnd(target)->*memberOf<void (CWnd::*)(UINT, UINT, UINT)>(entry))(UINT(wParam), LOWORD(lParam), HIWORD(lParam));
    *result = 0;
    return TRUE;
}

BOOL call_u(const AFX_MSGMAP_ENTRY& entry, CCmdTarget* target, WPARAM, LPARAM, LRESULT* result)
{
    *result = LRESULT((wnd(target)->*memberOf<UINT (CWnd::*)()>(entry))());
    return TRUE;
}

BOOL call_vContext(const AFX_MSGMAP_ENTRY& entry, CCmdTarget* target, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    (wnd(target)->*memberOf<void (CWnd::*)(CWnd*, CPoint)>(entry))(CWnd::FromHandle(reinterpret_cast<HWND>(wParam)),
                                                                    pointOf(lParam));
    *result = 0;
    return TRUE;
}

BOOL call_vw(const AFX_MSGMAP_ENTRY& entry, CCmdTarget* target, WPARAM wParam, LPARAM, LRESULT* result)
{
    (wnd(target)->*memberOf<void (CWnd::*)(UINT_PTR)>(entry))(UINT_PTR(wParam));
    *result = 0;
    return TRUE;
}

BOOL call_vwl(const AFX_MSGMAP_ENTRY& entry, CCmdTarget* target, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    (wnd(target)->*memberOf<void (CWnd::*)(UINT, LPARAM)>(entry))(UINT(wParam), lParam);
    *result = 0;
    return TRUE;
}

BOOL call_vMenuPopup(const AFX_MSGMAP_ENTRY& entry, CCmdTarget* target, WPARAM wParam, LPARAM lParam,
                     LRESULT* result)
{
    (wnd(target)->*memberOf<void (CWnd::*)(CMenu*, UINT, BOOL)>(entry))(
        CMenu::FromHandle(reinterpret_cast<HMENU>(wParam)), LOWORD(lParam), HIWORD(lParam) != 0);
    *result = 0;
    return TRUE;
}

BOOL call_vwRect(const AFX_MSGMAP_ENTRY& entry, CCmdTarget* target, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    (wnd(target)->*memberOf<void (CWnd::*)(UINT, LPRECT)>(entry))(UINT(wParam), reinterpret_cast<LPRECT>(lParam));
    *result = TRUE;
    return TRUE;
}

BOOL call_hCtlColor(const AFX_MSGMAP_ENTRY& entry, CCmdTarget* target, WPARAM wParam, LPARAM lParam,
                    LRESULT* result)
{
    UINT ctlType = AfxGetThreadState()->m_lastSentMsg.message - WM_CTLCOLORMSGBOX;
    HBRUSH brush = (wnd(target)->*memberOf<HBRUSH (CWnd::*)(CDC*, CWnd*, UINT)>(entry))(
        CDC::FromHandle(reinterpret_cast<HDC>(wParam)), CWnd::FromHandle(reinterpret_cast<HWND>(lParam)), ctlType);
    *result = reinterpret_cast<LRESULT>(brush);
    return TRUE;
}

BOOL call_lwl(const AFX_MSGMAP_ENTRY& entry, CCmdTarget* target, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    *result = (wnd(target)->*memberOf<LRESULT (CWnd::*)(WPARAM, LPARAM)>(entry))(wParam, lParam);
    return TRUE;
}

// --- Commands and notifications -------------------------------------------------------------------

BOOL call_cmd(const AFX_MSGMAP_ENTRY& entry, CCmdTarget* target, WPARAM, LPARAM, LRESULT*)
{
    (target->*memberOf<void (CCmdTarget::*)()>(entry))();
    return TRUE;
}

BOOL call_cmdEx(const AFX_MSGMAP_ENTRY& entry, CCmdTarget* target, WPARAM wParam, LPARAM, LRESULT*)
{
    return (target->*memberOf<BOOL (CCmdTarget::*)(UINT)>(entry))(UINT(wParam));
}

BOOL call_cmdRange(const AFX_MSGMAP_ENTRY& entry, CCmdTarget* target, WPARAM wParam, LPARAM, LRESULT*)
{
    (target->*memberOf<void (CCmdTarget::*)(UINT)>(entry))(UINT(wParam));
    return TRUE;
}

BOOL call_cmdUI(const AFX_MSGMAP_ENTRY& entry, CCmdTarget* target, WPARAM, LPARAM lParam, LRESULT*)
{
    // A control's notification of the same code carries no item.
    auto* item = reinterpret_cast<CCmdUI*>(lParam);
    if (!item)
        return FALSE;
    item->m_bContinueRouting = FALSE;
    (target->*memberOf<void (CCmdTarget::*)(CCmdUI*)>(entry))(item);
    return !item->m_bContinueRouting;
}

BOOL call_notify(const AFX_MSGMAP_ENTRY& entry, CCmdTarget* target, WPARAM, LPARAM lParam, LRESULT*)
{
    auto* notify = reinterpret_cast<AFX_NOTIFY*>(lParam);
    if (!notify)
        return FALSE;
    (target->*memberOf<void (CCmdTarget::*)(NMHDR*, LRESULT*)>(entry))(notify->pNMHDR, notify->pResult);
    return TRUE;
}

BOOL call_notifyEx(const AFX_MSGMAP_ENTRY& entry, CCmdTarget* target, WPARAM wParam, LPARAM lParam, LRESULT*)
{
    auto* notify = reinterpret_cast<AFX_NOTIFY*>(lParam);
    if (!notify)
        return FALSE;
    return (target->*memberOf<BOOL (CCmdTarget::*)(UINT, NMHDR*, LRESULT*)>(entry))(UINT(wParam), notify->pNMHDR,
                                                                                    notify->pResult);
}

BOOL call_notifyReflectEx(const AFX_MSGMAP_ENTRY& entry, CCmdTarget* target, WPARAM, LPARAM lParam, LRESULT*)
{
    auto* notify = reinterpret_cast<AFX_NOTIFY*>(lParam);
    if (!notify)
        return FALSE;
    return (target->*memberOf<BOOL (CCmdTarget::*)(NMHDR*, LRESULT*)>(entry))(notify->pNMHDR, notify->pResult);
}

// --- Reflected item messages ----------------------------------------------------------------------

BOOL call_vDrawItem(const AFX_MSGMAP_ENTRY& entry, CCmdTarget* target, WPARAM, LPARAM lParam, LRESULT* result)
{
    (wnd(target)->*memberOf<void (CWnd::*)(LPDRAWITEMSTRUCT)>(entry))(reinterpret_cast<LPDRAWITEMSTRUCT>(lParam));
    *result = TRUE;
    return TRUE;
}

BOOL call_vMeasureItem(const AFX_MSGMAP_ENTRY& entry, CCmdTarget* target, WPARAM, LPARAM lParam, LRESULT* result)
{
    (wnd(target)->*memberOf<void (CWnd::*)(LPMEASUREITEMSTRUCT)>(entry))(
        reinterpret_cast<LPMEASUREITEMSTRUCT>(lParam));
    *result = TRUE;
    return TRUE;
}

BOOL call_iCompareItem(const AFX_MSGMAP_ENTRY& entry, CCmdTarget* target, WPARAM, LPARAM lParam, LRESULT* result)
{
    *result = (wnd(target)->*memberOf<int (CWnd::*)(LPCOMPAREITEMSTRUCT)>(entry))(
        reinterpret_cast<LPCOMPAREITEMSTRUCT>(lParam));
    return TRUE;
}

BOOL call_vDeleteItem(const AFX_MSGMAP_ENTRY& entry, CCmdTarget* target, WPARAM, LPARAM lParam, LRESULT* result)
{
    (wnd(target)->*memberOf<void (CWnd::*)(LPDELETEITEMSTRUCT)>(entry))(reinterpret_cast<LPDELETEITEMSTRUCT>(lParam));
    *result = TRUE;
    return TRUE;
}

BOOL call_iww(const AFX_MSGMAP_ENTRY& entry, CCmdTarget* target, WPARAM wParam, LPARAM, LRESULT* result)
{
    *result = (wnd(target)->*memberOf<int (CWnd::*)(UINT, UINT)>(entry))(LOWORD(wParam), HIWORD(wParam));
    return TRUE;
}

BOOL call_vww(const AFX_MSGMAP_ENTRY& entry, CCmdTarget* target, WPARAM wParam, LPARAM, LRESULT* result)
{
    (wnd(target)->*memberOf<void (CWnd::*)(UINT, UINT)>(entry))(LOWORD(wParam), HIWORD(wParam));
    *result = 0;
    return TRUE;
}

BOOL call_hCtlColorReflect(const AFX_MSGMAP_ENTRY& entry, CCmdTarget* target, WPARAM, LPARAM lParam,
                           LRESULT* result)
{
    auto* colour = reinterpret_cast<AFX_CTLCOLOR*>(lParam);
    if (!colour)
        return FALSE;
    HBRUSH brush = (wnd(target)->*memberOf<HBRUSH (CWnd::*)(CDC*, UINT)>(entry))(CDC::FromHandle(colour->hDC),
                                                                               colour->nCtlType);
    // A null brush leaves the colours to the parent.
    if (!brush)
        return FALSE;
    *result = reinterpret_cast<LRESULT>(brush);
    return TRUE;
}

} // namespace twafx
