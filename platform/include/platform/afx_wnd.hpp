// The class library's window object CWnd: one C++ object per window, found
// from the handle through the thread's handle map, which receives the
// window's messages through its message map.
//
// A CWnd made with Create or CreateEx is attached before the window's first
// message (through the window manager's creation hook) and its window runs
// AfxWndProc, which calls WindowProc: OnWndMsg looks the message up in the
// message maps, from the object's class to CWnd; what no map handles goes to
// DefWindowProc, that is the window's procedure from before (the class's, or
// the one SubclassWindow replaced). Handlers are called with the thread's
// last-sent-message record set to the message (Default() sends it on).
//
// Reflection: a control's notifications to its parent (WM_COMMAND,
// WM_NOTIFY, WM_DRAWITEM, WM_MEASUREITEM, WM_COMPAREITEM, WM_DELETEITEM,
// WM_CHARTOITEM, WM_VKEYTOITEM, WM_PARENTNOTIFY for its creation and
// destruction, WM_CTLCOLOR..., WM_HSCROLL, WM_VSCROLL) are first offered to
// the control's own object as WM_REFLECT_BASE + the message (its
// ON_..._REFLECT entries); what it takes there is not handled by the parent.
// Commands and notifications are offered before the parent's own map, the
// other messages when the parent's map has no entry for them (the parent's
// handler may call the CWnd handler, which reflects). Only windows of this
// process that are alive and have a permanent object take part: a WM_NOTIFY
// whose hwndFrom is not a live window of this process is ignored.
//
// The end of a window: WM_NCDESTROY ends the object's modal loops, lets the
// thread's main window go (the thread is asked to quit), puts back the
// window procedure it replaced, detaches the object and calls PostNcDestroy
// (nothing here; classes that own themselves delete themselves there). An
// object that goes while its window lives destroys the window.
#pragma once

#include <platform/afx_app.hpp>
#include <platform/afx_dc.hpp>
#include <platform/afx_geometry.hpp>
#include <platform/afx_menu.hpp>
#include <platform/afx_module.hpp>
#include <platform/afx_object.hpp>
#include <platform/commctrl.hpp>
#include <platform/input.hpp>
#include <platform/messages.hpp>
#include <platform/ole.hpp>
#include <platform/user.hpp>
#include <platform/window.hpp>

class CWnd;
class CFile;
class COleControlContainer;
struct SCROLLINFO;
class COleControlSite;
struct CCreateContext;

// --- The class library's own messages -------------------------------------------------------

// Sent to the main window and its descendants at the first idle step, so
// that they bring their commands' states up to date (wParam TRUE).
inline constexpr UINT WM_IDLEUPDATECMDUI = 0x0363;
// Sent by a modal loop to its window while the queue is empty, with the idle
// count in lParam; an answer of 0 ends the idle steps.
inline constexpr UINT WM_KICKIDLE = 0x036A;
// The floating frames' status (wParam: the FS_ flags).
inline constexpr UINT WM_FLOATSTATUS = 0x036D;
// A control is asked whether it draws in three dimensions.
inline constexpr UINT WM_QUERY3DCONTROLS = 0x036F;
// Reflected messages: a control receives its parent's notification about it
// as this plus the message.
inline constexpr UINT WM_REFLECT_BASE = 0xBC00;

inline constexpr WPARAM FS_SHOW = 0x01;
inline constexpr WPARAM FS_HIDE = 0x02;
inline constexpr WPARAM FS_ACTIVATE = 0x04;
inline constexpr WPARAM FS_DEACTIVATE = 0x08;
inline constexpr WPARAM FS_ENABLE = 0x10;
inline constexpr WPARAM FS_DISABLE = 0x20;
inline constexpr WPARAM FS_SYNCACTIVE = 0x40;

// RunModalLoop: no WM_ENTERIDLE to the parent, no WM_KICKIDLE, show the
// window when the loop first goes idle.
inline constexpr DWORD MLF_NOIDLEMSG = 0x0001;
inline constexpr DWORD MLF_NOKICKIDLE = 0x0002;
inline constexpr DWORD MLF_SHOWONIDLE = 0x0004;

// CWnd::m_nFlags
inline constexpr UINT WF_TOOLTIPS = 0x0001;
inline constexpr UINT WF_MODALLOOP = 0x0008;
inline constexpr UINT WF_CONTINUEMODAL = 0x0010;

// What WM_REFLECT_BASE + WM_CTLCOLOR carries: the reflected WM_CTLCOLOR...
// messages share this one number.
inline constexpr UINT WM_CTLCOLOR = 0x0019;
struct AFX_CTLCOLOR {
    HWND hWnd;
    HDC hDC;
    UINT nCtlType;  // the message less WM_CTLCOLORMSGBOX (CTLCOLOR_MSGBOX 0 ... CTLCOLOR_STATIC 6)
};
inline constexpr UINT CTLCOLOR_MSGBOX = 0;
inline constexpr UINT CTLCOLOR_EDIT = 1;
inline constexpr UINT CTLCOLOR_LISTBOX = 2;
inline constexpr UINT CTLCOLOR_BTN = 3;
inline constexpr UINT CTLCOLOR_DLG = 4;
inline constexpr UINT CTLCOLOR_SCROLLBAR = 5;
inline constexpr UINT CTLCOLOR_STATIC = 6;

// --- The thread's state --------------------------------------------------------------------------

struct AFX_THREAD_STATE {
    // The message the thread's window procedures are handling now: window,
    // message and parameters (AfxCallWndProc sets it around each call).
    MSG m_lastSentMsg {};
    // The object the next window created on the thread is attached to.
    CWnd* m_pWndInit { nullptr };
    // Tool tips: the thread's tool-tip control, the window and hit code of
    // the last hit, and its tool.
    CWnd* m_pToolTip { nullptr };
    CWnd* m_pLastHit { nullptr };
    int m_nLastHit { -1 };
    TOOLINFO m_lastInfo {};
    CWnd* m_pLastInfo { nullptr };
};
AFX_THREAD_STATE* AfxGetThreadState();

// The window procedure of the class library's windows.
LRESULT CALLBACK AfxWndProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
// The current module state's window procedure (m_pfnAfxWndProc), else
// AfxWndProc.
WNDPROC AfxGetAfxWndProc();
// Calls the object's WindowProc with the thread's last-sent-message record
// set to the message, and puts the record back afterwards.
LRESULT AfxCallWndProc(CWnd* pWnd, HWND hWnd, UINT message, WPARAM wParam = 0, LPARAM lParam = 0);

// Registers (once) a class of the current module with the class library's
// window procedure base and answers its name, "Afx:" followed by the module,
// style, cursor, brush and icon in hexadecimal; the text lasts as long as the
// process.
LPCSTR AfxRegisterWndClass(UINT nClassStyle, HCURSOR hCursor = nullptr, HBRUSH hbrBackground = nullptr,
                           HICON hIcon = nullptr);
// The class CWnd::PreCreateWindow gives a window that names none: CS_DBLCLKS,
// the arrow cursor, no background.
inline constexpr char AFX_WND_CLASS[] = "AfxWnd";

// What the class library knows of the system it runs on. bWin4: the system
// has the Windows 4 user interface (version 4 or later, as GetVersion
// reports), so frames get sunken client edges and prefixed titles.
// cxBorder2, cyBorder2: twice the system's border, the width of a control
// bar's border line pair.
struct AUX_DATA {
    BOOL bWin4;
    int cxBorder2;
    int cyBorder2;
};
extern const AUX_DATA afxData;

// The class id of a text: the registry form "{xxxxxxxx-xxxx-xxxx-xxxx-
// xxxxxxxxxxxx}" (hexadecimal digits of either case) gives its class id and
// S_OK; any other text is taken as a program id ("Library.Control") and gives
// the class id the registry store names for it (CLSIDFromProgID). Anything
// else answers CO_E_CLASSSTRING and a zero class id.
HRESULT AfxGetClassIDFromString(LPCSTR lpsz, LPCLSID lpClsID);

// The temporary objects of the thread's handle maps live until the maps are
// unlocked as often as they were locked and AfxUnlockTempMaps is told to
// delete them (the idle processing does so). Answers TRUE when it deleted.
void AfxLockTempMaps();
BOOL AfxUnlockTempMaps(BOOL bDeleteTemps = TRUE);

// --- CWnd -------------------------------------------------------------------------------------

class CWnd : public CCmdTarget {
    DECLARE_DYNCREATE(CWnd)
public:
    CWnd() = default;
    ~CWnd() override;

    HWND m_hWnd { nullptr };
    operator HWND() const { return GetSafeHwnd(); }
    // Also for a null object.
    HWND GetSafeHwnd() const;

    // The permanent object of the window on this thread, else a temporary
    // one (null for no window).
    static CWnd* FromHandle(HWND hWnd);
    static CWnd* FromHandlePermanent(HWND hWnd);
    // Refuses a null or dead window and one that has a permanent object.
    BOOL Attach(HWND hWndNew);
    HWND Detach();
    // Attaches and gives the window AfxWndProc; the procedure it had becomes
    // *GetSuperWndProcAddr() when that is empty. Refuses a window that has an
    // object already.
    BOOL SubclassWindow(HWND hWnd);
    BOOL SubclassDlgItem(UINT nID, CWnd* pParent);
    // Puts back the procedure from before and detaches.
    HWND UnsubclassWindow();

    virtual BOOL Create(LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                        CWnd* pParentWnd, UINT nID, CCreateContext* pContext = nullptr);
    // PreCreateWindow may change the values; when it refuses, or the window
    // cannot be made, PostNcDestroy is called (a window made and refused in
    // WM_NCCREATE or WM_CREATE has had WM_NCDESTROY already).
    BOOL CreateEx(DWORD dwExStyle, LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle, int x, int y,
                  int nWidth, int nHeight, HWND hWndParent, HMENU nIDorHMenu, LPVOID lpParam = nullptr);
    BOOL CreateEx(DWORD dwExStyle, LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                  CWnd* pParentWnd, UINT nID, LPVOID lpParam = nullptr);
    virtual BOOL DestroyWindow();

    // Message handling.
    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    virtual BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);
    virtual LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    // Where the procedure from before subclassing is kept: m_pfnSuper here;
    // a class may keep one for all its windows.
    virtual WNDPROC* GetSuperWndProcAddr();
    virtual BOOL PreTranslateMessage(MSG* pMsg);
    // Offers the message to the window and its parents up to hWndStop (each
    // one's PreTranslateMessage); TRUE when one took it.
    static BOOL WalkPreTranslateTree(HWND hWndStop, MSG* pMsg);
    // The message being handled, as the thread's last-sent-message record has it.
    static const MSG* GetCurrentMessage();
    // DefWindowProc with the message being handled.
    LRESULT Default();

    // Reflection: the control's side.
    virtual BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);
    BOOL ReflectChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);
    // Offers the thread's last sent message to the child's permanent object
    // (OnChildNotify); FALSE when the child has none.
    static BOOL ReflectLastMsg(HWND hWndChild, LRESULT* pResult = nullptr);
    BOOL SendChildNotifyLastMsg(LRESULT* pResult = nullptr);

    // Modal loops: pumps the thread's messages (with WM_KICKIDLE to the
    // window while the queue is empty) until EndModalLoop, the window's
    // destruction, the object's end or the quit message (posted again; the
    // answer is then -1). Answers the result EndModalLoop gave (-1 without).
    virtual int RunModalLoop(DWORD dwFlags = 0);
    virtual BOOL ContinueModal();
    virtual void EndModalLoop(int nResult);

    // Tool tips: EnableToolTips offers this window's messages to the module
    // state's tool-tip filter (the class library's own, FilterToolTipMessage,
    // unless another was installed); OnToolHitTest answers the tool at a
    // point (here: the child window under it, by its identifier, with a text
    // asked for later), -1 for none.
    BOOL EnableToolTips(BOOL bEnable = TRUE);
    static void CancelToolTips(BOOL bKeys = FALSE);
    void FilterToolTipMessage(MSG* pMsg);
    virtual int OnToolHitTest(CPoint point, TOOLINFO* pTI) const;

    // OLE controls (afx_ole.hpp): InitControlContainer gives the window its
    // control container (once; it goes with the object). CreateControl makes
    // the control of that class in the parent's container, attached to this
    // object; FALSE leaves the object without a window. The control's
    // properties are read and written by dispatch id through its site.
    BOOL InitControlContainer();
    BOOL CreateControl(REFCLSID clsid, LPCSTR pszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
                       UINT nID, CFile* pPersist = nullptr, BOOL bStorage = FALSE, BSTR bstrLicKey = nullptr);
    // The hosted control's object (null when this is no control's window).
    IUnknown* GetControlUnknown();
    void GetProperty(DISPID dwDispID, VARTYPE vtProp, void* pvProp) const;
    template <class... Value>
    void SetProperty(DISPID dwDispID, VARTYPE vtProp, Value... value)
    {
        twSetProperty(dwDispID, vtProp, value...);
    }
    void twSetProperty(DISPID dwDispID, unsigned vtProp, ...);
    void InvokeHelper(DISPID dwDispID, WORD wFlags, VARTYPE vtRet, void* pvRet, const BYTE* pbParamInfo, ...);
    COleControlContainer* m_pCtrlCont { nullptr };
    COleControlSite* m_pCtrlSite { nullptr };

    // The window's top-level parent or owner, and bringing it to the
    // foreground unless this window or one of its ancestors is there.
    CWnd* GetTopLevelParent() const;
    CWnd* GetParentOwner() const;
    void ActivateTopParent();

    // --- The window system's calls on the window ---
    DWORD GetStyle() const;
    DWORD GetExStyle() const;
    // Changes the style bits; with nFlags, SetWindowPos with those flags and
    // SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE follows.
    BOOL ModifyStyle(DWORD dwRemove, DWORD dwAdd, UINT nFlags = 0);
    BOOL ModifyStyleEx(DWORD dwRemove, DWORD dwAdd, UINT nFlags = 0);
    CWnd* GetParent() const;
    CWnd* SetParent(CWnd* pWndNewParent);
    CWnd* GetOwner() const;
    void SetOwner(CWnd* pOwnerWnd);
    CWnd* GetWindow(UINT nCmd) const;
    CWnd* GetTopWindow() const;
    CWnd* GetDlgItem(int nID) const;
    // The descendant with the identifier (bOnlyPerm: one with a permanent
    // object), depth first.
    CWnd* GetDescendantWindow(int nID, BOOL bOnlyPerm = FALSE) const;
    int GetDlgCtrlID() const;
    int SetDlgCtrlID(int nID);
    BOOL IsChild(const CWnd* pWnd) const;
    BOOL ShowWindow(int nCmdShow);
    BOOL IsWindowVisible() const;
    BOOL IsWindowEnabled() const;
    BOOL EnableWindow(BOOL bEnable = TRUE);
    BOOL IsIconic() const;
    BOOL IsZoomed() const;
    void MoveWindow(int x, int y, int nWidth, int nHeight, BOOL bRepaint = TRUE);
    void MoveWindow(const RECT* lpRect, BOOL bRepaint = TRUE);
    BOOL SetWindowPos(const CWnd* pWndInsertAfter, int x, int y, int cx, int cy, UINT nFlags);
    void BringWindowToTop();
    BOOL ShowOwnedPopups(BOOL bShow = TRUE);
    void GetWindowRect(LPRECT lpRect) const;
    void GetClientRect(LPRECT lpRect) const;
    void ClientToScreen(LPPOINT lpPoint) const;
    void ClientToScreen(LPRECT lpRect) const;
    void ScreenToClient(LPPOINT lpPoint) const;
    void ScreenToClient(LPRECT lpRect) const;
    void MapWindowPoints(CWnd* pwndTo, LPPOINT lpPoint, UINT nCount) const;
    void MapWindowPoints(CWnd* pwndTo, LPRECT lpRect) const;
    BOOL GetWindowPlacement(WINDOWPLACEMENT* lpwndpl) const;
    BOOL SetWindowPlacement(const WINDOWPLACEMENT* lpwndpl);
    void SetWindowText(LPCSTR lpszString);
    int GetWindowText(LPSTR lpszStringBuf, int nMaxCount) const;
    int GetWindowTextLength() const;
    CWnd* SetFocus();
    static CWnd* GetFocus();
    CWnd* SetCapture();
    static CWnd* GetCapture();
    CWnd* SetActiveWindow();
    static CWnd* GetActiveWindow();
    BOOL SetForegroundWindow();
    static CWnd* GetForegroundWindow();
    static CWnd* WindowFromPoint(POINT point);
    CWnd* ChildWindowFromPoint(POINT point) const;
    LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;
    BOOL PostMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;
    // To every descendant (bDeep) or child: with bOnlyPerm only to windows
    // with a permanent object, through AfxCallWndProc.
    void SendMessageToDescendants(UINT message, WPARAM wParam = 0, LPARAM lParam = 0, BOOL bDeep = TRUE,
                                  BOOL bOnlyPerm = FALSE);
    UINT_PTR SetTimer(UINT_PTR nIDEvent, UINT nElapse, TIMERPROC lpfnTimer);
    BOOL KillTimer(UINT_PTR nIDEvent);
    CDC* GetDC();
    CDC* GetWindowDC();
    CDC* GetDCEx(CRgn* prgnClip, DWORD flags);
    int ReleaseDC(CDC* pDC);
    // Painting: the window manager's calls of the same names on this window.
    void Invalidate(BOOL bErase = TRUE);
    void InvalidateRect(const RECT* lpRect, BOOL bErase = TRUE);
    void InvalidateRgn(CRgn* pRgn, BOOL bErase = TRUE);
    void ValidateRect(const RECT* lpRect);
    void ValidateRgn(CRgn* pRgn);
    void UpdateWindow();
    BOOL RedrawWindow(const RECT* lpRectUpdate = nullptr, CRgn* prgnUpdate = nullptr,
                      UINT flags = RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE);
    BOOL GetUpdateRect(RECT* lpRect, BOOL bErase = FALSE);
    CDC* BeginPaint(PAINTSTRUCT* lpPaint);
    void EndPaint(const PAINTSTRUCT* lpPaint);
    void ScrollWindow(int xAmount, int yAmount, const RECT* lpRect = nullptr, const RECT* lpClipRect = nullptr);
    // The window's own scroll bars (SB_HORZ, SB_VERT; SB_BOTH to show and
    // enable): the window manager's calls of the same names.
    int SetScrollPos(int nBar, int nPos, BOOL bRedraw = TRUE);
    int GetScrollPos(int nBar) const;
    void SetScrollRange(int nBar, int nMinPos, int nMaxPos, BOOL bRedraw = TRUE);
    void GetScrollRange(int nBar, int* lpMinPos, int* lpMaxPos) const;
    void ShowScrollBar(UINT nBar, BOOL bShow = TRUE);
    BOOL EnableScrollBar(int nSBFlags, UINT nArrowFlags = 0);
    BOOL SetScrollInfo(int nBar, SCROLLINFO* lpScrollInfo, BOOL bRedraw = TRUE);
    BOOL GetScrollInfo(int nBar, SCROLLINFO* lpScrollInfo, UINT nMask = 0x17);
    void SetFont(CFont* pFont, BOOL bRedraw = TRUE);
    CFont* GetFont() const;
    // Lays out the children with identifiers nIDFirst to nIDLast (each takes
    // its part through WM_SIZEPARENT, in the children's order) and puts the
    // child nIDLeftOver over what is left. reposQuery only measures: the
    // rectangle left goes into lpRectParam. reposExtra takes lpRectParam's
    // borders off the rectangle left too. lpRectClient: the rectangle to
    // lay out in, else the client area.
    enum RepositionFlags { reposDefault = 0, reposQuery = 1, reposExtra = 2 };
    // Lines up the window's minimised children along its bottom edge; the
    // height of a row of icons (ArrangeIconicWindows of platform/mdi.hpp).
    UINT ArrangeIconicWindows();
    void RepositionBars(UINT nIDFirst, UINT nIDLast, UINT nIDLeftOver, UINT nFlag = reposDefault,
                        LPRECT lpRectParam = nullptr, LPCRECT lpRectClient = nullptr, BOOL bStretch = TRUE);
    CMenu* GetMenu() const;
    BOOL SetMenu(CMenu* pMenu);

    // The procedure from before subclassing (GetSuperWndProcAddr's default).
    WNDPROC m_pfnSuper { nullptr };
    UINT m_nFlags { 0 };
    int m_nModalResult { -1 };

protected:
    virtual BOOL PreCreateWindow(CREATESTRUCT& cs);
    virtual void PreSubclassWindow();
    virtual void PostNcDestroy();
    virtual BOOL OnCommand(WPARAM wParam, LPARAM lParam);
    virtual BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult);

    // Handlers of the message map entries (ON_WM_...); each gives the message
    // to Default() unless said otherwise.
    int OnCreate(LPCREATESTRUCT lpCreateStruct);
    BOOL OnNcCreate(LPCREATESTRUCT lpCreateStruct);
    void OnDestroy();
    // The end of the window and of the object's hold on it (above).
    void OnNcDestroy();
    void OnClose();
    void OnSize(UINT nType, int cx, int cy);
    void OnMove(int x, int y);
    void OnPaint();
    BOOL OnEraseBkgnd(CDC* pDC);
    void OnNcPaint();
    void OnNcCalcSize(BOOL bCalcValidRects, NCCALCSIZE_PARAMS* lpncsp);
    UINT OnNcHitTest(CPoint point);
    BOOL OnNcActivate(BOOL bActive);
    void OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized);
    void OnActivateApp(BOOL bActive, DWORD dwThreadID);
    int OnMouseActivate(CWnd* pDesktopWnd, UINT nHitTest, UINT message);
    void OnSetFocus(CWnd* pOldWnd);
    void OnKillFocus(CWnd* pNewWnd);
    void OnEnable(BOOL bEnable);
    void OnShowWindow(BOOL bShow, UINT nStatus);
    void OnWindowPosChanging(WINDOWPOS* lpwndpos);
    void OnWindowPosChanged(WINDOWPOS* lpwndpos);
    void OnGetMinMaxInfo(MINMAXINFO* lpMMI);
    void OnSizing(UINT fwSide, LPRECT pRect);
    void OnMoving(UINT fwSide, LPRECT pRect);
    BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    void OnMouseMove(UINT nFlags, CPoint point);
    void OnLButtonDown(UINT nFlags, CPoint point);
    void OnLButtonUp(UINT nFlags, CPoint point);
    void OnLButtonDblClk(UINT nFlags, CPoint point);
    void OnRButtonDown(UINT nFlags, CPoint point);
    void OnRButtonUp(UINT nFlags, CPoint point);
    void OnRButtonDblClk(UINT nFlags, CPoint point);
    void OnMButtonDown(UINT nFlags, CPoint point);
    void OnMButtonUp(UINT nFlags, CPoint point);
    void OnMButtonDblClk(UINT nFlags, CPoint point);
    void OnNcMouseMove(UINT nHitTest, CPoint point);
    void OnNcLButtonDown(UINT nHitTest, CPoint point);
    void OnNcLButtonUp(UINT nHitTest, CPoint point);
    void OnNcLButtonDblClk(UINT nHitTest, CPoint point);
    void OnNcRButtonDown(UINT nHitTest, CPoint point);
    void OnNcRButtonUp(UINT nHitTest, CPoint point);
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    void OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags);
    void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
    void OnSysKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    void OnSysKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags);
    void OnSysChar(UINT nChar, UINT nRepCnt, UINT nFlags);
    UINT OnGetDlgCode();
    void OnContextMenu(CWnd* pWnd, CPoint pos);
    void OnCaptureChanged(CWnd* pWnd);
    void OnCancelMode();
    void OnTimer(UINT_PTR nIDEvent);
    void OnSysCommand(UINT nID, LPARAM lParam);
    void OnInitMenuPopup(CMenu* pPopupMenu, UINT nIndex, BOOL bSysMenu);
    void OnSysColorChange();
    // These reflect to the control first (see above), then Default().
    void OnDrawItem(int nIDCtl, LPDRAWITEMSTRUCT lpDrawItemStruct);
    void OnMeasureItem(int nIDCtl, LPMEASUREITEMSTRUCT lpMeasureItemStruct);
    int OnCompareItem(int nIDCtl, LPCOMPAREITEMSTRUCT lpCompareItemStruct);
    void OnDeleteItem(int nIDCtl, LPDELETEITEMSTRUCT lpDeleteItemStruct);
    void OnParentNotify(UINT message, LPARAM lParam);
    HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);

    DECLARE_MESSAGE_MAP()

private:
    friend struct TwModalLoop;
    friend BOOL twReflectToChild(CWnd* parent, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);
    friend LRESULT AfxWndProc(HWND, UINT, WPARAM, LPARAM);
    void letGoOfWindow();
    struct TwModalLoop* m_pModalLoop { nullptr };
};

// --- Message map entries --------------------------------------------------------------------

// The callers that crack the parameters for each handler shape; the entries
// below name them.
namespace twafx {
BOOL call_v(const AFX_MSGMAP_ENTRY&, CCmdTarget*, WPARAM, LPARAM, LRESULT*);
BOOL call_b(const AFX_MSGMAP_ENTRY&, CCmdTarget*, WPARAM, LPARAM, LRESULT*);
BOOL call_iCreate(const AFX_MSGMAP_ENTRY&, CCmdTarget*, WPARAM, LPARAM, LRESULT*);
BOOL call_bCreate(const AFX_MSGMAP_ENTRY&, CCmdTarget*, WPARAM, LPARAM, LRESULT*);
BOOL call_bDC(const AFX_MSGMAP_ENTRY&, CCmdTarget*, WPARAM, LPARAM, LRESULT*);
BOOL call_vSize(const AFX_MSGMAP_ENTRY&, CCmdTarget*, WPARAM, LPARAM, LRESULT*);
BOOL call_vMove(const AFX_MSGMAP_ENTRY&, CCmdTarget*, WPARAM, LPARAM, LRESULT*);
BOOL call_vwPoint(const AFX_MSGMAP_ENTRY&, CCmdTarget*, WPARAM, LPARAM, LRESULT*);
BOOL call_vWw(const AFX_MSGMAP_ENTRY&, CCmdTarget*, WPARAM, LPARAM, LRESULT*);
BOOL call_vWl(const AFX_MSGMAP_ENTRY&, CCmdTarget*, WPARAM, LPARAM, LRESULT*);
BOOL call_vActivate(const AFX_MSGMAP_ENTRY&, CCmdTarget*, WPARAM, LPARAM, LRESULT*);
BOOL call_vbl(const AFX_MSGMAP_ENTRY&, CCmdTarget*, WPARAM, LPARAM, LRESULT*);
BOOL call_iMouseActivate(const AFX_MSGMAP_ENTRY&, CCmdTarget*, WPARAM, LPARAM, LRESULT*);
BOOL call_bSetCursor(const AFX_MSGMAP_ENTRY&, CCmdTarget*, WPARAM, LPARAM, LRESULT*);
BOOL call_uPoint(const AFX_MSGMAP_ENTRY&, CCmdTarget*, WPARAM, LPARAM, LRESULT*);
BOOL call_vNcCalcSize(const AFX_MSGMAP_ENTRY&, CCmdTarget*, WPARAM, LPARAM, LRESULT*);
BOOL call_bb(const AFX_MSGMAP_ENTRY&, CCmdTarget*, WPARAM, LPARAM, LRESULT*);
BOOL call_vb(const AFX_MSGMAP_ENTRY&, CCmdTarget*, WPARAM, LPARAM, LRESULT*);
BOOL call_vbw(const AFX_MSGMAP_ENTRY&, CCmdTarget*, WPARAM, LPARAM, LRESULT*);
BOOL call_vKey(const AFX_MSGMAP_ENTRY&, CCmdTarget*, WPARAM, LPARAM, LRESULT*);
BOOL call_u(const AFX_MSGMAP_ENTRY&, CCmdTarget*, WPARAM, LPARAM, LRESULT*);
BOOL call_vContext(const AFX_MSGMAP_ENTRY&, CCmdTarget*, WPARAM, LPARAM, LRESULT*);
BOOL call_vw(const AFX_MSGMAP_ENTRY&, CCmdTarget*, WPARAM, LPARAM, LRESULT*);
BOOL call_vwl(const AFX_MSGMAP_ENTRY&, CCmdTarget*, WPARAM, LPARAM, LRESULT*);
BOOL call_vMenuPopup(const AFX_MSGMAP_ENTRY&, CCmdTarget*, WPARAM, LPARAM, LRESULT*);
BOOL call_vwRect(const AFX_MSGMAP_ENTRY&, CCmdTarget*, WPARAM, LPARAM, LRESULT*);
BOOL call_hCtlColor(const AFX_MSGMAP_ENTRY&, CCmdTarget*, WPARAM, LPARAM, LRESULT*);
BOOL call_lwl(const AFX_MSGMAP_ENTRY&, CCmdTarget*, WPARAM, LPARAM, LRESULT*);
// Commands and notifications through OnCmdMsg: wParam is the identifier and
// lParam the AFX_NOTIFY (notifications) or null.
BOOL call_cmd(const AFX_MSGMAP_ENTRY&, CCmdTarget*, WPARAM, LPARAM, LRESULT*);
BOOL call_cmdEx(const AFX_MSGMAP_ENTRY&, CCmdTarget*, WPARAM, LPARAM, LRESULT*);
BOOL call_cmdRange(const AFX_MSGMAP_ENTRY&, CCmdTarget*, WPARAM, LPARAM, LRESULT*);
// Update handlers: lParam is the CCmdUI (none: not taken).
BOOL call_cmdUI(const AFX_MSGMAP_ENTRY&, CCmdTarget*, WPARAM, LPARAM, LRESULT*);
BOOL call_notify(const AFX_MSGMAP_ENTRY&, CCmdTarget*, WPARAM, LPARAM, LRESULT*);
BOOL call_notifyEx(const AFX_MSGMAP_ENTRY&, CCmdTarget*, WPARAM, LPARAM, LRESULT*);
BOOL call_notifyReflectEx(const AFX_MSGMAP_ENTRY&, CCmdTarget*, WPARAM, LPARAM, LRESULT*);
// Reflected item messages, for the control's own handlers.
BOOL call_vDrawItem(const AFX_MSGMAP_ENTRY&, CCmdTarget*, WPARAM, LPARAM, LRESULT*);
BOOL call_vMeasureItem(const AFX_MSGMAP_ENTRY&, CCmdTarget*, WPARAM, LPARAM, LRESULT*);
BOOL call_iCompareItem(const AFX_MSGMAP_ENTRY&, CCmdTarget*, WPARAM, LPARAM, LRESULT*);
BOOL call_vDeleteItem(const AFX_MSGMAP_ENTRY&, CCmdTarget*, WPARAM, LPARAM, LRESULT*);
BOOL call_iww(const AFX_MSGMAP_ENTRY&, CCmdTarget*, WPARAM, LPARAM, LRESULT*);
BOOL call_vww(const AFX_MSGMAP_ENTRY&, CCmdTarget*, WPARAM, LPARAM, LRESULT*);
BOOL call_hCtlColorReflect(const AFX_MSGMAP_ENTRY&, CCmdTarget*, WPARAM, LPARAM, LRESULT*);
// The item handlers of the parent: the identifier and the structure.
template <class Struct>
BOOL call_vItem(const AFX_MSGMAP_ENTRY& entry, CCmdTarget* target, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    auto pfn = twFromPmsg<void (CWnd::*)(int, Struct*)>(entry.pfn);
    (static_cast<CWnd*>(target)->*pfn)(int(wParam), reinterpret_cast<Struct*>(lParam));
    *result = TRUE;
    return TRUE;
}
// The handlers that take the message's structure alone.
template <class Struct>
BOOL call_vStruct(const AFX_MSGMAP_ENTRY& entry, CCmdTarget* target, WPARAM, LPARAM lParam, LRESULT* result)
{
    auto pfn = twFromPmsg<void (CWnd::*)(Struct*)>(entry.pfn);
    (static_cast<CWnd*>(target)->*pfn)(reinterpret_cast<Struct*>(lParam));
    *result = 0;
    return TRUE;
}
inline BOOL call_iCompare(const AFX_MSGMAP_ENTRY& entry, CCmdTarget* target, WPARAM wParam, LPARAM lParam,
                          LRESULT* result)
{
    auto pfn = twFromPmsg<int (CWnd::*)(int, LPCOMPAREITEMSTRUCT)>(entry.pfn);
    *result = (static_cast<CWnd*>(target)->*pfn)(int(wParam), reinterpret_cast<LPCOMPAREITEMSTRUCT>(lParam));
    return TRUE;
}
} // namespace twafx

// One entry: the message, the caller of its handler shape, the handler's type
// as a member of CWnd and the handler's name in the class.
#define TW_ON_ENTRY(message, code, id, lastId, caller, type, member)                                   \
    { message, code, id, lastId, &twafx::caller, twToPmsg(static_cast<type>(&ThisClass::member)), nullptr },

#define TW_ON_WM(message, caller, type, member) TW_ON_ENTRY(message, 0, 0, 0, caller, type, member)

#define ON_WM_CREATE() TW_ON_WM(WM_CREATE, call_iCreate, int (CWnd::*)(LPCREATESTRUCT), OnCreate)
#define ON_WM_NCCREATE() TW_ON_WM(WM_NCCREATE, call_bCreate, BOOL (CWnd::*)(LPCREATESTRUCT), OnNcCreate)
#define ON_WM_DESTROY() TW_ON_WM(WM_DESTROY, call_v, void (CWnd::*)(), OnDestroy)
#define ON_WM_NCDESTROY() TW_ON_WM(WM_NCDESTROY, call_v, void (CWnd::*)(), OnNcDestroy)
#define ON_WM_CLOSE() TW_ON_WM(WM_CLOSE, call_v, void (CWnd::*)(), OnClose)
#define ON_WM_SIZE() TW_ON_WM(WM_SIZE, call_vSize, void (CWnd::*)(UINT, int, int), OnSize)
#define ON_WM_MOVE() TW_ON_WM(WM_MOVE, call_vMove, void (CWnd::*)(int, int), OnMove)
#define ON_WM_PAINT() TW_ON_WM(WM_PAINT, call_v, void (CWnd::*)(), OnPaint)
#define ON_WM_ERASEBKGND() TW_ON_WM(WM_ERASEBKGND, call_bDC, BOOL (CWnd::*)(CDC*), OnEraseBkgnd)
#define ON_WM_NCPAINT() TW_ON_WM(WM_NCPAINT, call_v, void (CWnd::*)(), OnNcPaint)
#define ON_WM_NCCALCSIZE() \
    TW_ON_WM(WM_NCCALCSIZE, call_vNcCalcSize, void (CWnd::*)(BOOL, NCCALCSIZE_PARAMS*), OnNcCalcSize)
#define ON_WM_NCHITTEST() TW_ON_WM(WM_NCHITTEST, call_uPoint, UINT (CWnd::*)(CPoint), OnNcHitTest)
#define ON_WM_NCACTIVATE() TW_ON_WM(WM_NCACTIVATE, call_bb, BOOL (CWnd::*)(BOOL), OnNcActivate)
#define ON_WM_ACTIVATE() TW_ON_WM(WM_ACTIVATE, call_vActivate, void (CWnd::*)(UINT, CWnd*, BOOL), OnActivate)
#define ON_WM_ACTIVATEAPP() TW_ON_WM(WM_ACTIVATEAPP, call_vbl, void (CWnd::*)(BOOL, DWORD), OnActivateApp)
#define ON_WM_MOUSEACTIVATE() \
    TW_ON_WM(WM_MOUSEACTIVATE, call_iMouseActivate, int (CWnd::*)(CWnd*, UINT, UINT), OnMouseActivate)
#define ON_WM_SETFOCUS() TW_ON_WM(WM_SETFOCUS, call_vWw, void (CWnd::*)(CWnd*), OnSetFocus)
#define ON_WM_KILLFOCUS() TW_ON_WM(WM_KILLFOCUS, call_vWw, void (CWnd::*)(CWnd*), OnKillFocus)
#define ON_WM_ENABLE() TW_ON_WM(WM_ENABLE, call_vb, void (CWnd::*)(BOOL), OnEnable)
#define ON_WM_SHOWWINDOW() TW_ON_WM(WM_SHOWWINDOW, call_vbw, void (CWnd::*)(BOOL, UINT), OnShowWindow)
#define ON_WM_WINDOWPOSCHANGING() \
    TW_ON_WM(WM_WINDOWPOSCHANGING, call_vStruct<WINDOWPOS>, void (CWnd::*)(WINDOWPOS*), OnWindowPosChanging)
#define ON_WM_WINDOWPOSCHANGED() \
    TW_ON_WM(WM_WINDOWPOSCHANGED, call_vStruct<WINDOWPOS>, void (CWnd::*)(WINDOWPOS*), OnWindowPosChanged)
#define ON_WM_GETMINMAXINFO() \
    TW_ON_WM(WM_GETMINMAXINFO, call_vStruct<MINMAXINFO>, void (CWnd::*)(MINMAXINFO*), OnGetMinMaxInfo)
#define ON_WM_SIZING() TW_ON_WM(WM_SIZING, call_vwRect, void (CWnd::*)(UINT, LPRECT), OnSizing)
#define ON_WM_MOVING() TW_ON_WM(WM_MOVING, call_vwRect, void (CWnd::*)(UINT, LPRECT), OnMoving)
#define ON_WM_SETCURSOR() \
    TW_ON_WM(WM_SETCURSOR, call_bSetCursor, BOOL (CWnd::*)(CWnd*, UINT, UINT), OnSetCursor)
#define ON_WM_MOUSEMOVE() TW_ON_WM(WM_MOUSEMOVE, call_vwPoint, void (CWnd::*)(UINT, CPoint), OnMouseMove)
#define ON_WM_LBUTTONDOWN() TW_ON_WM(WM_LBUTTONDOWN, call_vwPoint, void (CWnd::*)(UINT, CPoint), OnLButtonDown)
#define ON_WM_LBUTTONUP() TW_ON_WM(WM_LBUTTONUP, call_vwPoint, void (CWnd::*)(UINT, CPoint), OnLButtonUp)
#define ON_WM_LBUTTONDBLCLK() \
    TW_ON_WM(WM_LBUTTONDBLCLK, call_vwPoint, void (CWnd::*)(UINT, CPoint), OnLButtonDblClk)
#define ON_WM_RBUTTONDOWN() TW_ON_WM(WM_RBUTTONDOWN, call_vwPoint, void (CWnd::*)(UINT, CPoint), OnRButtonDown)
#define ON_WM_RBUTTONUP() TW_ON_WM(WM_RBUTTONUP, call_vwPoint, void (CWnd::*)(UINT, CPoint), OnRButtonUp)
#define ON_WM_RBUTTONDBLCLK() \
    TW_ON_WM(WM_RBUTTONDBLCLK, call_vwPoint, void (CWnd::*)(UINT, CPoint), OnRButtonDblClk)
#define ON_WM_MBUTTONDOWN() TW_ON_WM(WM_MBUTTONDOWN, call_vwPoint, void (CWnd::*)(UINT, CPoint), OnMButtonDown)
#define ON_WM_MBUTTONUP() TW_ON_WM(WM_MBUTTONUP, call_vwPoint, void (CWnd::*)(UINT, CPoint), OnMButtonUp)
#define ON_WM_MBUTTONDBLCLK() \
    TW_ON_WM(WM_MBUTTONDBLCLK, call_vwPoint, void (CWnd::*)(UINT, CPoint), OnMButtonDblClk)
#define ON_WM_NCMOUSEMOVE() TW_ON_WM(WM_NCMOUSEMOVE, call_vwPoint, void (CWnd::*)(UINT, CPoint), OnNcMouseMove)
#define ON_WM_NCLBUTTONDOWN() \
    TW_ON_WM(WM_NCLBUTTONDOWN, call_vwPoint, void (CWnd::*)(UINT, CPoint), OnNcLButtonDown)
#define ON_WM_NCLBUTTONUP() TW_ON_WM(WM_NCLBUTTONUP, call_vwPoint, void (CWnd::*)(UINT, CPoint), OnNcLButtonUp)
#define ON_WM_NCLBUTTONDBLCLK() \
    TW_ON_WM(WM_NCLBUTTONDBLCLK, call_vwPoint, void (CWnd::*)(UINT, CPoint), OnNcLButtonDblClk)
#define ON_WM_NCRBUTTONDOWN() \
    TW_ON_WM(WM_NCRBUTTONDOWN, call_vwPoint, void (CWnd::*)(UINT, CPoint), OnNcRButtonDown)
#define ON_WM_NCRBUTTONUP() TW_ON_WM(WM_NCRBUTTONUP, call_vwPoint, void (CWnd::*)(UINT, CPoint), OnNcRButtonUp)
#define ON_WM_KEYDOWN() TW_ON_WM(WM_KEYDOWN, call_vKey, void (CWnd::*)(UINT, UINT, UINT), OnKeyDown)
#define ON_WM_KEYUP() TW_ON_WM(WM_KEYUP, call_vKey, void (CWnd::*)(UINT, UINT, UINT), OnKeyUp)
#define ON_WM_CHAR() TW_ON_WM(WM_CHAR, call_vKey, void (CWnd::*)(UINT, UINT, UINT), OnChar)
#define ON_WM_SYSKEYDOWN() TW_ON_WM(WM_SYSKEYDOWN, call_vKey, void (CWnd::*)(UINT, UINT, UINT), OnSysKeyDown)
#define ON_WM_SYSKEYUP() TW_ON_WM(WM_SYSKEYUP, call_vKey, void (CWnd::*)(UINT, UINT, UINT), OnSysKeyUp)
#define ON_WM_SYSCHAR() TW_ON_WM(WM_SYSCHAR, call_vKey, void (CWnd::*)(UINT, UINT, UINT), OnSysChar)
#define ON_WM_GETDLGCODE() TW_ON_WM(WM_GETDLGCODE, call_u, UINT (CWnd::*)(), OnGetDlgCode)
#define ON_WM_CONTEXTMENU() \
    TW_ON_WM(WM_CONTEXTMENU, call_vContext, void (CWnd::*)(CWnd*, CPoint), OnContextMenu)
#define ON_WM_CAPTURECHANGED() TW_ON_WM(WM_CAPTURECHANGED, call_vWl, void (CWnd::*)(CWnd*), OnCaptureChanged)
#define ON_WM_CANCELMODE() TW_ON_WM(WM_CANCELMODE, call_v, void (CWnd::*)(), OnCancelMode)
#define ON_WM_TIMER() TW_ON_WM(WM_TIMER, call_vw, void (CWnd::*)(UINT_PTR), OnTimer)
#define ON_WM_SYSCOMMAND() TW_ON_WM(WM_SYSCOMMAND, call_vwl, void (CWnd::*)(UINT, LPARAM), OnSysCommand)
#define ON_WM_INITMENUPOPUP() \
    TW_ON_WM(WM_INITMENUPOPUP, call_vMenuPopup, void (CWnd::*)(CMenu*, UINT, BOOL), OnInitMenuPopup)
#define ON_WM_SYSCOLORCHANGE() TW_ON_WM(WM_SYSCOLORCHANGE, call_v, void (CWnd::*)(), OnSysColorChange)
#define ON_WM_DRAWITEM() \
    TW_ON_WM(WM_DRAWITEM, call_vItem<DRAWITEMSTRUCT>, void (CWnd::*)(int, LPDRAWITEMSTRUCT), OnDrawItem)
#define ON_WM_MEASUREITEM()                                                                        \
    TW_ON_WM(WM_MEASUREITEM, call_vItem<MEASUREITEMSTRUCT>, void (CWnd::*)(int, LPMEASUREITEMSTRUCT), \
             OnMeasureItem)
#define ON_WM_COMPAREITEM() \
    TW_ON_WM(WM_COMPAREITEM, call_iCompare, int (CWnd::*)(int, LPCOMPAREITEMSTRUCT), OnCompareItem)
#define ON_WM_DELETEITEM()                                                                                \
    TW_ON_WM(WM_DELETEITEM, call_vItem<DELETEITEMSTRUCT>, void (CWnd::*)(int, LPDELETEITEMSTRUCT), OnDeleteItem)
#define ON_WM_PARENTNOTIFY() TW_ON_WM(WM_PARENTNOTIFY, call_vwl, void (CWnd::*)(UINT, LPARAM), OnParentNotify)
#define ON_WM_CTLCOLOR()                                                                            \
    TW_ON_WM(WM_CTLCOLORMSGBOX, call_hCtlColor, HBRUSH (CWnd::*)(CDC*, CWnd*, UINT), OnCtlColor)    \
    TW_ON_WM(WM_CTLCOLOREDIT, call_hCtlColor, HBRUSH (CWnd::*)(CDC*, CWnd*, UINT), OnCtlColor)      \
    TW_ON_WM(WM_CTLCOLORLISTBOX, call_hCtlColor, HBRUSH (CWnd::*)(CDC*, CWnd*, UINT), OnCtlColor)   \
    TW_ON_WM(WM_CTLCOLORBTN, call_hCtlColor, HBRUSH (CWnd::*)(CDC*, CWnd*, UINT), OnCtlColor)       \
    TW_ON_WM(WM_CTLCOLORDLG, call_hCtlColor, HBRUSH (CWnd::*)(CDC*, CWnd*, UINT), OnCtlColor)       \
    TW_ON_WM(WM_CTLCOLORSCROLLBAR, call_hCtlColor, HBRUSH (CWnd::*)(CDC*, CWnd*, UINT), OnCtlColor) \
    TW_ON_WM(WM_CTLCOLORSTATIC, call_hCtlColor, HBRUSH (CWnd::*)(CDC*, CWnd*, UINT), OnCtlColor)

// LRESULT handler(WPARAM, LPARAM).
#define ON_MESSAGE(message, memberFxn) TW_ON_WM(message, call_lwl, LRESULT (CWnd::*)(WPARAM, LPARAM), memberFxn)
#define ON_REGISTERED_MESSAGE(nMessageVariable, memberFxn)                                                  \
    { 0xC000, 0, 0, 0, &twafx::call_lwl, twToPmsg(static_cast<LRESULT (CWnd::*)(WPARAM, LPARAM)>(&ThisClass::memberFxn)), \
      &nMessageVariable },

// Commands: void handler(), or BOOL handler(UINT id) for the _EX forms
// (FALSE passes the command on); ranges call void handler(UINT id).
#define ON_COMMAND(id, memberFxn) \
    TW_ON_ENTRY(WM_COMMAND, CN_COMMAND, UINT(id), UINT(id), call_cmd, void (CCmdTarget::*)(), memberFxn)
#define ON_COMMAND_EX(id, memberFxn) \
    TW_ON_ENTRY(WM_COMMAND, CN_COMMAND, UINT(id), UINT(id), call_cmdEx, BOOL (CCmdTarget::*)(UINT), memberFxn)
#define ON_COMMAND_RANGE(id, idLast, memberFxn)                                                             \
    TW_ON_ENTRY(WM_COMMAND, CN_COMMAND, UINT(id), UINT(idLast), call_cmdRange, void (CCmdTarget::*)(UINT), \
                memberFxn)
// Update handlers: void handler(CCmdUI*); a handler that calls
// ContinueRouting lets the next target see the item too.
#define ON_UPDATE_COMMAND_UI(id, memberFxn)                                                              \
    TW_ON_ENTRY(WM_COMMAND, CN_UPDATE_COMMAND_UI, UINT(id), UINT(id), call_cmdUI, void (CCmdTarget::*)(CCmdUI*), \
                memberFxn)
#define ON_UPDATE_COMMAND_UI_RANGE(id, idLast, memberFxn)                                                    \
    TW_ON_ENTRY(WM_COMMAND, CN_UPDATE_COMMAND_UI, UINT(id), UINT(idLast), call_cmdUI,                        \
                void (CCmdTarget::*)(CCmdUI*), memberFxn)
#define ON_CONTROL(wNotifyCode, id, memberFxn)                                                        \
    TW_ON_ENTRY(WM_COMMAND, UINT(WORD(wNotifyCode)), UINT(id), UINT(id), call_cmd, void (CCmdTarget::*)(), \
                memberFxn)
#define ON_CONTROL_REFLECT(wNotifyCode, memberFxn)                                                          \
    TW_ON_ENTRY(WM_REFLECT_BASE + WM_COMMAND, UINT(WORD(wNotifyCode)), 0, 0, call_cmd, void (CCmdTarget::*)(), \
                memberFxn)
#define ON_CONTROL_REFLECT_EX(wNotifyCode, memberFxn)                                                  \
    TW_ON_ENTRY(WM_REFLECT_BASE + WM_COMMAND, UINT(WORD(wNotifyCode)), 0, 0, call_cmdEx,               \
                BOOL (CCmdTarget::*)(UINT), memberFxn)

// Notifications: void handler(NMHDR*, LRESULT*); BOOL handler(UINT id, NMHDR*,
// LRESULT*) for ON_NOTIFY_EX; BOOL handler(NMHDR*, LRESULT*) for the
// reflected _EX form (FALSE lets the parent handle it too).
#define ON_NOTIFY(wNotifyCode, id, memberFxn)                                                      \
    TW_ON_ENTRY(WM_NOTIFY, UINT(WORD(wNotifyCode)), UINT(id), UINT(id), call_notify,              \
                void (CCmdTarget::*)(NMHDR*, LRESULT*), memberFxn)
#define ON_NOTIFY_EX(wNotifyCode, id, memberFxn)                                                   \
    TW_ON_ENTRY(WM_NOTIFY, UINT(WORD(wNotifyCode)), UINT(id), UINT(id), call_notifyEx,            \
                BOOL (CCmdTarget::*)(UINT, NMHDR*, LRESULT*), memberFxn)
#define ON_NOTIFY_REFLECT(wNotifyCode, memberFxn)                                                  \
    TW_ON_ENTRY(WM_REFLECT_BASE + WM_NOTIFY, UINT(WORD(wNotifyCode)), 0, 0, call_notify,         \
                void (CCmdTarget::*)(NMHDR*, LRESULT*), memberFxn)
#define ON_NOTIFY_REFLECT_EX(wNotifyCode, memberFxn)                                               \
    TW_ON_ENTRY(WM_REFLECT_BASE + WM_NOTIFY, UINT(WORD(wNotifyCode)), 0, 0, call_notifyReflectEx, \
                BOOL (CCmdTarget::*)(NMHDR*, LRESULT*), memberFxn)

// The control's side of reflected messages; handlers by the class library's
// names: DrawItem(LPDRAWITEMSTRUCT), MeasureItem(LPMEASUREITEMSTRUCT), int
// CompareItem(LPCOMPAREITEMSTRUCT), DeleteItem(LPDELETEITEMSTRUCT), int
// CharToItem(UINT key, UINT index), int VKeyToItem(UINT key, UINT index),
// ParentNotify(UINT message, LPARAM), HBRUSH CtlColor(CDC*, UINT ctlType),
// HScroll and VScroll(UINT code, UINT position).
#define ON_WM_DRAWITEM_REFLECT() \
    TW_ON_WM(WM_REFLECT_BASE + WM_DRAWITEM, call_vDrawItem, void (CWnd::*)(LPDRAWITEMSTRUCT), DrawItem)
#define ON_WM_MEASUREITEM_REFLECT() \
    TW_ON_WM(WM_REFLECT_BASE + WM_MEASUREITEM, call_vMeasureItem, void (CWnd::*)(LPMEASUREITEMSTRUCT), MeasureItem)
#define ON_WM_COMPAREITEM_REFLECT() \
    TW_ON_WM(WM_REFLECT_BASE + WM_COMPAREITEM, call_iCompareItem, int (CWnd::*)(LPCOMPAREITEMSTRUCT), CompareItem)
#define ON_WM_DELETEITEM_REFLECT() \
    TW_ON_WM(WM_REFLECT_BASE + WM_DELETEITEM, call_vDeleteItem, void (CWnd::*)(LPDELETEITEMSTRUCT), DeleteItem)
#define ON_WM_CHARTOITEM_REFLECT() \
    TW_ON_WM(WM_REFLECT_BASE + WM_CHARTOITEM, call_iww, int (CWnd::*)(UINT, UINT), CharToItem)
#define ON_WM_VKEYTOITEM_REFLECT() \
    TW_ON_WM(WM_REFLECT_BASE + WM_VKEYTOITEM, call_iww, int (CWnd::*)(UINT, UINT), VKeyToItem)
#define ON_WM_PARENTNOTIFY_REFLECT() \
    TW_ON_WM(WM_REFLECT_BASE + WM_PARENTNOTIFY, call_vwl, void (CWnd::*)(UINT, LPARAM), ParentNotify)
#define ON_WM_CTLCOLOR_REFLECT() \
    TW_ON_WM(WM_REFLECT_BASE + WM_CTLCOLOR, call_hCtlColorReflect, HBRUSH (CWnd::*)(CDC*, UINT), CtlColor)
#define ON_WM_HSCROLL_REFLECT() TW_ON_WM(WM_REFLECT_BASE + WM_HSCROLL, call_vww, void (CWnd::*)(UINT, UINT), HScroll)
#define ON_WM_VSCROLL_REFLECT() TW_ON_WM(WM_REFLECT_BASE + WM_VSCROLL, call_vww, void (CWnd::*)(UINT, UINT), VScroll)

// --- Command items ----------------------------------------------------------------------------

// One command's item being brought up to date: a menu entry (m_pMenu, at
// m_nIndex), a control (m_pOther), or whatever a derived class stands for
// (a status pane). The update handler of m_nID says what it should show.
class CCmdUI {
public:
    CCmdUI() = default;
    virtual ~CCmdUI() = default;

    virtual void Enable(BOOL bOn = TRUE);
    // 0 unchecked, 1 checked (2, indeterminate, for a button that has it).
    virtual void SetCheck(int nCheck = 1);
    virtual void SetRadio(BOOL bOn = TRUE);
    virtual void SetText(LPCSTR lpszText);
    void ContinueRouting() { m_bContinueRouting = TRUE; }

    // Asks pTarget's update handlers; when none took the item and
    // bDisableIfNoHndler, it is disabled unless pTarget handles the command
    // itself. Separators (0) and pop-ups (0xFFFF) are left alone. Answers
    // whether a handler took it.
    BOOL DoUpdate(CCmdTarget* pTarget, BOOL bDisableIfNoHndler);

    UINT m_nID { 0 };
    UINT m_nIndex { 0 };
    UINT m_nIndexMax { 0 };
    CMenu* m_pMenu { nullptr };
    CWnd* m_pOther { nullptr };
    // Set by Enable: a handler said something about the item's state.
    BOOL m_bEnableChanged { FALSE };
    BOOL m_bContinueRouting { FALSE };
};
