// The class library's frames and control bars: CFrameWnd, which lays its
// control bars out around the client area and docks and floats them; the
// control bars (CControlBar, the dock bars on a frame's sides, CDockBar, and
// the status bar, CStatusBar); the dragging of a bar (CDockContext); the
// mini frames with their small caption (CMiniFrameWnd), the one a floating
// bar lives in (CMiniDockFrameWnd); and the multiple-document frames
// (CMDIFrameWnd with its "mdiclient" window, CMDIChildWnd).
//
// Layout: RecalcLayout sends WM_SIZEPARENT to the frame's children in their
// order (the first made is the outermost); each visible bar takes its
// height (or width) from the side it is aligned to, and the pane (the child
// with identifier AFX_IDW_PANE_FIRST) gets what is left. A bar's CBRS_
// border bits narrow its client area by two pixels on each side named.
//
// Frames delete themselves when their window goes (PostNcDestroy); bars and
// dock bars do not, unless m_bAutoDelete says so.
#pragma once

#include <platform/afx_coll.hpp>
#include <platform/afx_except.hpp>
#include <platform/afx_string.hpp>
#include <platform/afx_wnd.hpp>
#include <platform/commctrl.hpp>  // WM_NOTIFYFORMAT's answers
#include <platform/mdi.hpp>

class CControlBar;
class CControlBarInfo;
class CDockBar;
class CDockState;
class CDockContext;
class CFrameWnd;
class CMiniDockFrameWnd;

// --- Identifiers, styles and modes -------------------------------------------------------------

// Child windows of a frame.
inline constexpr UINT AFX_IDW_CONTROLBAR_FIRST = 0xE800;
inline constexpr UINT AFX_IDW_CONTROLBAR_LAST = 0xE8FF;
inline constexpr UINT AFX_IDW_TOOLBAR = 0xE800;
inline constexpr UINT AFX_IDW_STATUS_BAR = 0xE801;
inline constexpr UINT AFX_IDW_DOCKBAR_TOP = 0xE81B;
inline constexpr UINT AFX_IDW_DOCKBAR_LEFT = 0xE81C;
inline constexpr UINT AFX_IDW_DOCKBAR_RIGHT = 0xE81D;
inline constexpr UINT AFX_IDW_DOCKBAR_BOTTOM = 0xE81E;
inline constexpr UINT AFX_IDW_DOCKBAR_FLOAT = 0xE81F;
inline constexpr UINT AFX_IDW_PANE_FIRST = 0xE900;
inline constexpr UINT AFX_IDW_PANE_LAST = 0xE9FF;
// The first identifier of the MDI children (the window menu's entries).
inline constexpr UINT AFX_IDM_FIRST_MDICHILD = 0xFF00;
// The window menu's own commands; GetWindowMenuPopup finds the pop-up by
// one of them.
inline constexpr UINT AFX_IDM_WINDOW_FIRST = 0xE130;
inline constexpr UINT AFX_IDM_WINDOW_LAST = 0xE13F;
inline constexpr UINT ID_WINDOW_NEW = 0xE130;
inline constexpr UINT ID_WINDOW_ARRANGE = 0xE131;
inline constexpr UINT ID_WINDOW_CASCADE = 0xE132;
inline constexpr UINT ID_WINDOW_TILE_HORZ = 0xE133;
inline constexpr UINT ID_WINDOW_TILE_VERT = 0xE134;

// The status bar's standard panes (their texts are the platform's strings
// of the same numbers).
inline constexpr UINT ID_SEPARATOR = 0;
inline constexpr UINT ID_INDICATOR_EXT = 0xE700;
inline constexpr UINT ID_INDICATOR_CAPS = 0xE701;
inline constexpr UINT ID_INDICATOR_NUM = 0xE702;
inline constexpr UINT ID_INDICATOR_SCRL = 0xE703;
inline constexpr UINT ID_INDICATOR_OVR = 0xE704;
inline constexpr UINT ID_INDICATOR_REC = 0xE705;
inline constexpr UINT ID_INDICATOR_KANA = 0xE706;

// The bitmap of the mini frame's caption: its height is the caption's.
inline constexpr UINT AFX_IDB_MINIFRAME_MENU = 30994;

// Control-bar styles (CControlBar::m_dwStyle).
inline constexpr DWORD CBRS_ALIGN_LEFT = 0x1000;
inline constexpr DWORD CBRS_ALIGN_TOP = 0x2000;
inline constexpr DWORD CBRS_ALIGN_RIGHT = 0x4000;
inline constexpr DWORD CBRS_ALIGN_BOTTOM = 0x8000;
inline constexpr DWORD CBRS_ALIGN_ANY = 0xF000;
inline constexpr DWORD CBRS_BORDER_LEFT = 0x0100;
inline constexpr DWORD CBRS_BORDER_TOP = 0x0200;
inline constexpr DWORD CBRS_BORDER_RIGHT = 0x0400;
inline constexpr DWORD CBRS_BORDER_BOTTOM = 0x0800;
inline constexpr DWORD CBRS_BORDER_ANY = 0x0F00;
inline constexpr DWORD CBRS_BORDER_3D = 0x0080;
inline constexpr DWORD CBRS_FLOAT_MULTI = 0x0040;
inline constexpr DWORD CBRS_FLYBY = 0x0020;
inline constexpr DWORD CBRS_TOOLTIPS = 0x0010;
inline constexpr DWORD CBRS_SIZE_DYNAMIC = 0x0004;
inline constexpr DWORD CBRS_SIZE_FIXED = 0x0002;
inline constexpr DWORD CBRS_FLOATING = 0x0001;
inline constexpr DWORD CBRS_ORIENT_HORZ = CBRS_ALIGN_TOP | CBRS_ALIGN_BOTTOM;
inline constexpr DWORD CBRS_ORIENT_VERT = CBRS_ALIGN_LEFT | CBRS_ALIGN_RIGHT;
inline constexpr DWORD CBRS_ORIENT_ANY = CBRS_ORIENT_HORZ | CBRS_ORIENT_VERT;
inline constexpr DWORD CBRS_ALL = 0xFFFF;
inline constexpr DWORD CBRS_NOALIGN = 0;
inline constexpr DWORD CBRS_LEFT = CBRS_ALIGN_LEFT | CBRS_BORDER_RIGHT;
inline constexpr DWORD CBRS_TOP = CBRS_ALIGN_TOP | CBRS_BORDER_BOTTOM;
inline constexpr DWORD CBRS_RIGHT = CBRS_ALIGN_RIGHT | CBRS_BORDER_LEFT;
inline constexpr DWORD CBRS_BOTTOM = CBRS_ALIGN_BOTTOM | CBRS_BORDER_TOP;

// CalcDynamicLayout's modes.
inline constexpr DWORD LM_STRETCH = 0x01;
inline constexpr DWORD LM_HORZ = 0x02;
inline constexpr DWORD LM_MRUWIDTH = 0x04;
inline constexpr DWORD LM_HORZDOCK = 0x08;
inline constexpr DWORD LM_VERTDOCK = 0x10;
inline constexpr DWORD LM_LENGTHY = 0x20;
inline constexpr DWORD LM_COMMIT = 0x40;

// Status-bar pane styles.
inline constexpr UINT SBPS_NORMAL = 0x0000;
inline constexpr UINT SBPS_NOBORDERS = 0x0100;
inline constexpr UINT SBPS_POPOUT = 0x0200;
inline constexpr UINT SBPS_OWNERDRAW = 0x1000;
inline constexpr UINT SBPS_DISABLED = 0x04000000;
inline constexpr UINT SBPS_STRETCH = 0x08000000;
inline constexpr UINT SBPF_UPDATE = 0x0001;

// Mini frame styles (the low word of the window style).
inline constexpr DWORD MFS_SYNCACTIVE = 0x0100;
inline constexpr DWORD MFS_4THICKFRAME = 0x0200;
inline constexpr DWORD MFS_THICKFRAME = 0x0400;
inline constexpr DWORD MFS_MOVEFRAME = 0x0800;
inline constexpr DWORD MFS_BLOCKSYSMENU = 0x1000;

// A frame that sizes itself to its floating bars.
inline constexpr DWORD FWS_ADDTOTITLE = 0x00008000;
inline constexpr DWORD FWS_PREFIXTITLE = 0x00004000;
inline constexpr DWORD FWS_SNAPTOBARS = 0x00002000;


// Sent by RepositionBars to the children to be laid out; lParam is the
// AFX_SIZEPARENTPARAMS whose rectangle each takes its part of.
inline constexpr UINT WM_SIZEPARENT = 0x0361;
struct AFX_SIZEPARENTPARAMS {
    HDWP hDWP;        // null: only measure
    RECT rect;        // what is left
    SIZE sizeTotal;   // what the bars took
    BOOL bStretch;    // bars stretch across the frame
};

// Moves the window to the rectangle (its parent's client coordinates) among
// the layout's deferred positions; nothing while the layout only measures.
void AfxRepositionWindow(AFX_SIZEPARENTPARAMS* lpLayout, HWND hWnd, LPCRECT lpRect);

// --- Control bars --------------------------------------------------------------------------------

class CControlBar : public CWnd {
    DECLARE_DYNAMIC(CControlBar)
public:
    CControlBar();
    ~CControlBar() override;

    // The CBRS_ styles (the window keeps the rest of the style).
    DWORD GetBarStyle() const { return m_dwStyle; }
    void SetBarStyle(DWORD dwStyle);
    // Lets the bar dock on the sides in dwDockStyle (CBRS_ALIGN_ bits,
    // CBRS_FLOAT_MULTI); makes its dock context on first use. 0 stops it.
    void EnableDocking(DWORD dwDockStyle);
    BOOL IsFloating() const;
    CFrameWnd* GetDockingFrame() const;
    int GetCount() const { return m_nCount; }

    // The bar's size in a layout: a docked bar along its side (bStretch: as
    // long as the frame) with its borders; a bar of its own draws more.
    virtual CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz);
    // nLength: the length asked for (-1: none), nMode: the LM_ bits. Here
    // the fixed layout of the mode's stretch and orientation.
    virtual CSize CalcDynamicLayout(int nLength, DWORD nMode);
    // Called at the idle time by the frame: the bar brings its items up to
    // date.
    virtual void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) = 0;
    // The client rectangle less the CBRS_ borders and the bar's margins.
    virtual void CalcInsideRect(CRect& rect, BOOL bHorz) const;
    // The bar's record in a dock state, and putting a record back: its
    // width, visibility and place in its dock bar (a dock bar: its rows,
    // the bars named found in pFrameWnd).
    virtual void GetBarInfo(CControlBarInfo* pInfo);
    virtual void SetBarInfo(CControlBarInfo* pInfo, CFrameWnd* pFrameWnd);
    // Draws the borders of the CBRS_ bits in the window's context.
    void DrawBorders(CDC* pDC, CRect& rect);
    void EraseNonClient();
    virtual void DelayShow(BOOL bShow);
    virtual BOOL IsVisible() const;
    virtual BOOL IsDockBar() const { return FALSE; }
    DWORD RecalcDelayShow(AFX_SIZEPARENTPARAMS* lpLayout);

    // Margins inside the borders.
    int m_cxLeftBorder { 6 };
    int m_cxRightBorder { 6 };
    int m_cyTopBorder { 2 };
    int m_cyBottomBorder { 2 };
    int m_cxDefaultGap { 2 };
    // The width the bar had when last floating (the dynamic layouts' most
    // recently used width).
    int m_nMRUWidth { 32767 };
    BOOL m_bAutoDelete { FALSE };
    int m_nCount { 0 };

    DWORD m_dwStyle { 0 };
    DWORD m_dwDockStyle { 0 };
    CFrameWnd* m_pDockSite { nullptr };
    CDockBar* m_pDockBar { nullptr };
    CDockContext* m_pDockContext { nullptr };
    // SWP_SHOWWINDOW or SWP_HIDEWINDOW, done at the next layout.
    DWORD m_nStateFlags { 0 };
    enum StateFlags { delayHide = 1, delayShow = 2, tempHide = 4, statusSet = 8 };

protected:
    // Makes the window (the class library's control-bar class) and joins
    // the frame's bar list.
    BOOL CreateBar(LPCSTR lpszClassName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
    void PostNcDestroy() override;
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;

    LRESULT OnSizeParent(WPARAM wParam, LPARAM lParam);
    void OnNcCalcSize(BOOL bCalcValidRects, NCCALCSIZE_PARAMS* lpncsp);
    void OnNcPaint();
    void OnPaint();
    BOOL OnEraseBkgnd(CDC* pDC);
    int OnCreate(LPCREATESTRUCT lpCreateStruct);
    void OnDestroy();
    void OnLButtonDown(UINT nFlags, CPoint point);
    void OnLButtonDblClk(UINT nFlags, CPoint point);
    LRESULT OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam);
    void OnWindowPosChanging(WINDOWPOS* lpWndPos);
    // The bar's content, in its client area less CalcInsideRect.
    virtual void DoPaint(CDC* pDC);

    DECLARE_MESSAGE_MAP()
};

// A frame's side where bars dock (and the one bar of a floating frame).
// m_arrBars holds the bars in rows, a null between rows, a null first and
// last; a bar's docked place is its window's place in the dock bar.
class CDockBar : public CControlBar {
    DECLARE_DYNCREATE(CDockBar)
public:
    explicit CDockBar(BOOL bFloating = FALSE);
    ~CDockBar() override;

    BOOL Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID);
    CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;
    void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) override;
    BOOL IsDockBar() const override { return TRUE; }

    // Docks the bar: with a rectangle (screen coordinates), in the row it
    // meets and at its place along the row; without, in a new last row.
    void DockControlBar(CControlBar* pBar, LPCRECT lpRect = nullptr);
    // Takes the bar out; its row goes when it held nothing else. With
    // nAddPlaceHolder 1 the bar's slot stays as a place holder (its
    // identifier) for it to come back to. FALSE for a bar not here.
    BOOL RemoveControlBar(CControlBar* pBar, int nPosExclude = -1, int nAddPlaceHolder = 0);
    void RemovePlaceHolder(CControlBar* pBar);
    int FindBar(CControlBar* pBar, int nPosExclude = -1);
    int GetDockedCount() const;
    int GetDockedVisibleCount() const;
    // The bar in a slot (null for a row break or place holder).
    CControlBar* GetDockedControlBar(int nPos) const;
    void ShowAll(BOOL bShow);
    void GetBarInfo(CControlBarInfo* pInfo) override;
    // The rows become the record's; a bar docked here that the record does
    // not name keeps a row of its own after them.
    void SetBarInfo(CControlBarInfo* pInfo, CFrameWnd* pFrameWnd) override;

    CPtrArray m_arrBars;
    BOOL m_bFloating;
    // The layout only measures (no bar moves).
    BOOL m_bLayoutQuery { FALSE };
    // The rectangle the last layout was made for.
    CRect m_rectLayout;

protected:
    // The slot where a bar dropped at rect (client coordinates) goes.
    int Insert(CControlBar* pBar, CRect rect, CPoint ptMid);
    void TakeSideStyle(CControlBar* pBar);
    // When a bar starts beyond the end of its row it goes to a new row (the
    // layout puts a row break before it). A dock bar that answers FALSE
    // keeps one row: a bar that would pass the far edge is pulled back to
    // end there, over the bars before it.
    virtual BOOL WrapsBeyondRow() const { return TRUE; }
    void OnDestroy();
    void OnNcCalcSize(BOOL bCalcValidRects, NCCALCSIZE_PARAMS* lpncsp);
    void OnPaint();
    LRESULT OnSizeParent(WPARAM wParam, LPARAM lParam);
    void OnWindowPosChanging(WINDOWPOS* lpWndPos);

    DECLARE_MESSAGE_MAP()
};

// Dragging a bar to dock it elsewhere or float it, and switching it between
// docked and floating. What it remembers of the last docked and floating
// places (MRU) is where a switch puts the bar back.
class CDockContext {
public:
    explicit CDockContext(CControlBar* pBar);
    virtual ~CDockContext() = default;

    // Follows the mouse (captured) from a press at pt (screen) until the
    // release, which docks the bar on the side under the mouse or floats it
    // there, or Escape, which leaves it where it was. No outline is drawn
    // while dragging.
    virtual void StartDrag(CPoint pt);
    // Docked: floats the bar at its last floating place; floating: docks
    // it where it was last docked.
    virtual void ToggleDocking();
    // Ends a drag as the release at pt does (screen coordinates): the bar
    // moved as far as the mouse since m_ptLast.
    void EndDrag(CPoint pt);

    CControlBar* m_pBar;
    CFrameWnd* m_pDockSite;
    DWORD m_dwDockStyle { 0 };
    DWORD m_dwStyle { 0 };
    BOOL m_bDragging { FALSE };
    BOOL m_bFlip { FALSE };
    BOOL m_bForceFrame { FALSE };
    // The press that started the drag (screen).
    CPoint m_ptLast;
    CPoint m_ptMRUFloatPos;
    CRect m_rectMRUDockPos;
    UINT m_uMRUDockID { 0 };
    DWORD m_dwMRUFloatStyle { 0 };
    // The dragged rectangle relative to the press.
    CRect m_rectDragHorz;
    CRect m_rectDragVert;
    CRect m_rectFrameDragHorz;
};

// One bar's record in a dock state.
class CControlBarInfo {
public:
    CControlBarInfo() = default;
    CControlBarInfo(const CControlBarInfo&) = delete;
    CControlBarInfo& operator=(const CControlBarInfo&) = delete;

    // Reads and writes record nIndex under the profile (barstate.cpp says
    // where). Reading answers FALSE when the record is not there.
    BOOL LoadState(LPCSTR lpszProfileName, int nIndex);
    BOOL SaveState(LPCSTR lpszProfileName, int nIndex) const;

    UINT m_nBarID { 0 };
    BOOL m_bVisible { TRUE };
    BOOL m_bFloating { FALSE };
    BOOL m_bHorz { TRUE };
    BOOL m_bDockBar { FALSE };
    // A docked bar's place in its dock bar; a floating dock bar's frame's
    // place on the screen.
    CPoint m_pointPos;
    int m_nMRUWidth { 32767 };
    // A dock bar's slots in order: the bars' identifiers, 0 between rows.
    CArray<UINT, UINT> m_arrBarID;
    // The bar the record is put back on (bound by SetDockState).
    CControlBar* m_pBar { nullptr };
};

// The bars of a frame as records (CControlBarInfo*, owned), and their
// round trip through the registry store.
class CDockState : public CObject {
public:
    CDockState() = default;
    CDockState(const CDockState&) = delete;
    CDockState& operator=(const CDockState&) = delete;
    ~CDockState() override { Clear(); }

    // Replaces the records with those stored under the profile (none when
    // nothing is).
    void LoadState(LPCSTR lpszProfileName);
    void SaveState(LPCSTR lpszProfileName) const;
    void Clear();

    CPtrArray m_arrBarInfo;
};

// The status bar: panes of text with an identifier and a style, the first
// usually stretched over what the others leave.
struct AFX_STATUSPANE {
    UINT nID { 0 };
    UINT nStyle { 0 };
    // SBPF_UPDATE: the pane's text changed since it was last drawn.
    UINT nFlags { 0 };
    int cxText { 0 };
    CString strText;
    // The pane's rectangle in the client area (UpdateAllPanes).
    CRect rect;
};

class CStatusBar : public CControlBar {
    DECLARE_DYNAMIC(CStatusBar)
public:
    CStatusBar();
    ~CStatusBar() override;

    BOOL Create(CWnd* pParentWnd, DWORD dwStyle = WS_CHILD | WS_VISIBLE | CBRS_BOTTOM,
                UINT nID = AFX_IDW_STATUS_BAR);
    // One pane per identifier; a pane takes the text of its identifier's
    // string resource (the standard indicators' are the platform's) and is
    // as wide as that text. ID_SEPARATOR is the message pane, a quarter of
    // the screen wide; the first pane stretches. NULL ids: empty panes.
    BOOL SetIndicators(const UINT* lpIDArray, int nIDCount);
    int CommandToIndex(UINT nIDFind) const;
    UINT GetItemID(int nIndex) const;
    void GetItemRect(int nIndex, LPRECT lpRect) const;
    void GetPaneInfo(int nIndex, UINT& nID, UINT& nStyle, int& cxWidth) const;
    void SetPaneInfo(int nIndex, UINT nID, UINT nStyle, int cxWidth);
    UINT GetPaneStyle(int nIndex) const;
    void SetPaneStyle(int nIndex, UINT nStyle);
    void GetPaneText(int nIndex, CString& rString) const;
    CString GetPaneText(int nIndex) const;
    // FALSE for an index out of range.
    BOOL SetPaneText(int nIndex, LPCSTR lpszNewText, BOOL bUpdate = TRUE);
    // Lays the panes out again (bUpdateRects) and repaints their texts
    // (bUpdateText).
    void UpdateAllPanes(BOOL bUpdateRects, BOOL bUpdateText);

    CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;
    // Each pane but the separators goes through the command-update route:
    // the bar's own update handlers first, then pTarget's (the frame's
    // enable the key indicators). A handler's Enable sets or clears
    // SBPS_DISABLED, SetText the text, SetCheck SBPS_POPOUT. A pane no
    // handler speaks for is left as it is, whatever bDisableIfNoHndler.
    void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) override;
    void CalcInsideRect(CRect& rect, BOOL bHorz) const override;

    // The text of a standard indicator, else null.
    static LPCSTR DefaultIndicatorText(UINT nID);

    HFONT m_hFont { nullptr };
    int m_cxSizeBox { 0 };

protected:
    AFX_STATUSPANE* GetPanePtr(int nIndex) const;
    BOOL AllocElements(int nElements);
    void DoPaint(CDC* pDC) override;
    LRESULT OnSetFont(WPARAM wParam, LPARAM lParam);
    LRESULT OnGetFont(WPARAM wParam, LPARAM lParam);
    LRESULT OnSetText(WPARAM wParam, LPARAM lParam);
    LRESULT OnGetText(WPARAM wParam, LPARAM lParam);
    void OnSize(UINT nType, int cx, int cy);

    AFX_STATUSPANE* m_pPanes { nullptr };

    DECLARE_MESSAGE_MAP()
};

// --- Frames --------------------------------------------------------------------------------------

class CFrameWnd : public CWnd {
    DECLARE_DYNCREATE(CFrameWnd)
public:
    CFrameWnd();
    ~CFrameWnd() override;

    static const CRect rectDefault;

    virtual BOOL Create(LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle = WS_OVERLAPPEDWINDOW,
                        const RECT& rect = rectDefault, CWnd* pParentWnd = nullptr, LPCSTR lpszMenuName = nullptr,
                        DWORD dwExStyle = 0, CCreateContext* pContext = nullptr);

    // Lays the bars out around the client area and gives the pane the
    // rest; not again while a layout of this frame runs.
    virtual void RecalcLayout(BOOL bNotify = TRUE);
    // The client area less the borders the bars took (m_rectBorder).
    virtual void GetMessageString(UINT nID, CString& rMessage) const;
    virtual CFrameWnd* GetActiveFrame();
    BOOL IsFrameWnd() const { return TRUE; }
    // A command goes to the frame's view (its pane, AFX_IDW_PANE_FIRST, when
    // that is a window of the class library) first, then to the frame.
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;

    // Docking: dock bars on the sides dwDockStyle names (top, bottom, left,
    // right, made once each), and the floating frames' class. A dock bar
    // that cannot be made throws a CResourceException.
    void EnableDocking(DWORD dwDockStyle);
    void DockControlBar(CControlBar* pBar, UINT nDockBarID = 0, LPCRECT lpRect = nullptr);
    void DockControlBar(CControlBar* pBar, CDockBar* pDockBar, LPCRECT lpRect = nullptr);
    // Floats the bar in a new floating frame whose top left corner is at
    // point (screen); dwStyle gives its orientation.
    void FloatControlBar(CControlBar* pBar, CPoint point, DWORD dwStyle = CBRS_ALIGN_TOP);
    void ShowControlBar(CControlBar* pBar, BOOL bShow, BOOL bDelay);
    CControlBar* GetControlBar(UINT nID);
    void AddControlBar(CControlBar* pBar);
    void RemoveControlBar(CControlBar* pBar);
    // The dock bar allowed by dwDockStyle whose side rect meets (screen),
    // else 0.
    DWORD CanDock(CRect rect, DWORD dwDockStyle, CDockBar** ppDockBar = nullptr);
    // Null when the floating frames' class is not a CMiniDockFrameWnd; a
    // window that cannot be made throws a CResourceException.
    virtual CMiniDockFrameWnd* CreateFloatingFrame(DWORD dwStyle);
    void ReDockControlBar(CControlBar* pBar, CDockBar* pDockBar, LPCRECT lpRect = nullptr);
    // The bars' docked places, floating frames and visibility under the
    // profile name in the registry store (barstate.cpp says where), and
    // putting them back: records of bars the frame no longer has are passed
    // over.
    void SaveBarState(LPCSTR lpszProfileName) const;
    void LoadBarState(LPCSTR lpszProfileName);
    // The same as records: one per bar of m_listControlBars that has its
    // window; putting them back makes a floating frame per floating dock
    // bar's record, binds the others to the frame's bars of their
    // identifiers and lays the frame out.
    void GetDockState(CDockState& state) const;
    void SetDockState(const CDockState& state);

    CPtrList m_listControlBars;
    CRuntimeClass* m_pFloatingFrameClass { nullptr };
    // The space the bars took last layout.
    CRect m_rectBorder;
    HMENU m_hMenuDefault { nullptr };
    BOOL m_bInRecalcLayout { FALSE };
    UINT m_nIdleFlags { 0 };
    enum IdleFlags { idleMenu = 1, idleTitle = 2, idleNotify = 4, idleLayout = 8 };

protected:
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    void PostNcDestroy() override;
    virtual BOOL OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext* pContext);

    int OnCreate(LPCREATESTRUCT lpCreateStruct);
    void OnDestroy();
    void OnSize(UINT nType, int cx, int cy);
    LRESULT OnNotifyFormat(WPARAM wParam, LPARAM lParam);
    LRESULT OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam);
    BOOL OnEraseBkgnd(CDC* pDC);
    // The key indicators' panes are enabled while their key is toggled on.
    void OnUpdateKeyIndicator(CCmdUI* pCmdUI);

    DECLARE_MESSAGE_MAP()
};

// A frame with a small caption of its own: the caption is as high as the
// class library's caption bitmap, shows the text m_strCaption and a close
// box at the right that answers HTSYSMENU; a click there and a release on
// it close the frame (SC_CLOSE).
class CMiniFrameWnd : public CFrameWnd {
    DECLARE_DYNCREATE(CMiniFrameWnd)
public:
    CMiniFrameWnd();
    ~CMiniFrameWnd() override;

    BOOL Create(LPCSTR lpClassName, LPCSTR lpWindowName, DWORD dwStyle, const RECT& rect,
                CWnd* pParentWnd = nullptr, UINT nID = 0);
    // The parameters are CWnd's own, so that this one hides CWnd's rectangle
    // form instead of standing beside it.
    BOOL CreateEx(DWORD dwExStyle, LPCSTR lpClassName, LPCSTR lpWindowName, DWORD dwStyle, const RECT& rect,
                  CWnd* pParentWnd = nullptr, UINT nID = 0, LPVOID lpParam = nullptr);
    using CWnd::CreateEx;

    // The caption's height: the bitmap's, read once.
    static int CaptionHeight();
    // The close box in window coordinates.
    CRect CloseBoxRect() const;
    // The frame's border on each side for the style.
    CSize BorderSize() const;

    CString m_strCaption;
    BOOL m_bSysTracking { FALSE };
    BOOL m_bInSys { FALSE };
    BOOL m_bActive { FALSE };

protected:
    void OnNcCalcSize(BOOL bCalcValidRects, NCCALCSIZE_PARAMS* lpncsp);
    UINT OnNcHitTest(CPoint point);
    void OnNcPaint();
    BOOL OnNcActivate(BOOL bActive);
    void OnNcLButtonDown(UINT nHitTest, CPoint point);
    void OnLButtonUp(UINT nFlags, CPoint point);
    void OnMouseMove(UINT nFlags, CPoint point);
    LRESULT OnSetText(WPARAM wParam, LPARAM lParam);
    LRESULT OnFloatStatus(WPARAM wParam, LPARAM lParam);
    void InvertSysMenu();

    DECLARE_MESSAGE_MAP()
};

// The frame a floating bar lives in: its one dock bar (m_wndDockBar,
// identifier AFX_IDW_DOCKBAR_FLOAT) holds the bar, and the frame is sized to
// it. Closing it hides the bar; a double click on the caption docks the bar
// again.
class CMiniDockFrameWnd : public CMiniFrameWnd {
    DECLARE_DYNCREATE(CMiniDockFrameWnd)
public:
    CMiniDockFrameWnd();
    ~CMiniDockFrameWnd() override;

    virtual BOOL Create(CWnd* pParent, DWORD dwBarStyle);
    void RecalcLayout(BOOL bNotify = TRUE) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    CDockBar m_wndDockBar;

protected:
    void OnClose();
    void OnNcLButtonDown(UINT nHitTest, CPoint point);
    void OnNcLButtonDblClk(UINT nHitTest, CPoint point);
    void OnSize(UINT nType, int cx, int cy);

    DECLARE_MESSAGE_MAP()
};

// Posted to a floating frame whose dock bar was left without bars: the
// frame goes then, not while its own handlers may be running.
UINT twFloatingFrameEmptyMessage();

// --- Multiple documents --------------------------------------------------------------------------

class CMDIChildWnd;

class CMDIFrameWnd : public CFrameWnd {
    DECLARE_DYNCREATE(CMDIFrameWnd)
public:
    CMDIFrameWnd();

    // Makes the "mdiclient" window (identifier AFX_IDW_PANE_FIRST, children
    // from AFX_IDM_FIRST_MDICHILD, every child style kept).
    virtual BOOL CreateClient(LPCREATESTRUCT lpCreateStruct, CMenu* pWindowMenu);
    // The pop-up of the bar that holds a window-menu command
    // (AFX_IDM_WINDOW_FIRST...), from the right; null when none does.
    virtual HMENU GetWindowMenuPopup(HMENU hMenuBar);
    CFrameWnd* GetActiveFrame() override;
    // A command goes to the active child (and through it to its view) first,
    // then to the frame.
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;

    void MDIActivate(CWnd* pWndActivate);
    CMDIChildWnd* MDIGetActive(BOOL* pbMaximized = nullptr) const;
    void MDIIconArrange();
    void MDIMaximize(CWnd* pWnd);
    void MDINext();
    void MDIPrev();
    void MDIRestore(CWnd* pWnd);
    CMenu* MDISetMenu(CMenu* pFrameMenu, CMenu* pWindowMenu);
    void MDITile();
    void MDITile(int nType);
    void MDICascade();
    void MDICascade(int nType);

    HWND m_hWndMDIClient { nullptr };

protected:
    BOOL OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext* pContext) override;
    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnDestroy();

    DECLARE_MESSAGE_MAP()
};

class CMDIChildWnd : public CFrameWnd {
    DECLARE_DYNCREATE(CMDIChildWnd)
public:
    CMDIChildWnd();

    // Made by the frame's client (WM_MDICREATE); CW_USEDEFAULT places it
    // where the client's next cascade place is.
    virtual BOOL Create(LPCSTR lpszClassName, LPCSTR lpszWindowName,
                        DWORD dwStyle = WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW,
                        const RECT& rect = rectDefault, CMDIFrameWnd* pParentWnd = nullptr,
                        CCreateContext* pContext = nullptr);
    BOOL DestroyWindow() override;
    CMDIFrameWnd* GetMDIFrame() const;
    void MDIDestroy();
    void MDIActivate();
    void MDIMaximize();
    void MDIRestore();
    // Puts this child's menu (hMenuAlt, else m_hMenuShared) on the frame
    // when it becomes active, the frame's default menu when the last child
    // goes, and refreshes the window list otherwise.
    virtual void OnUpdateFrameMenu(BOOL bActive, CWnd* pActivateWnd, HMENU hMenuAlt);

    HMENU m_hMenuShared { nullptr };

protected:
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnMDIActivateMessage(WPARAM wParam, LPARAM lParam);
    void OnMDIActivate(BOOL bActivate, CWnd* pActivateWnd, CWnd* pDeactivateWnd);

    DECLARE_MESSAGE_MAP()
};
