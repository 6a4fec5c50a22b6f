// The window manager: window classes, windows and their tree, window longs,
// texts and properties, placement, focus and activation, the default window
// procedure, and the fixed metrics and colours of the screen. It is headless:
// windows keep their whole state (rectangles, z-order, visibility, focus)
// without a display, and tests drive them through these calls.
//
// Handles. A window handle names its process and its slot in that process's
// table, with a generation: a handle from another process is recognised as
// foreign and never dereferenced, and the handle of a destroyed window stays
// invalid (its slot comes back only under another generation, after every
// free slot has been used), so a late call with it fails with
// ERROR_INVALID_WINDOW_HANDLE instead of reaching another window. Calls that
// change a foreign window fail with ERROR_ACCESS_DENIED; what another
// process's top-level windows show (class, title, thread) is read from the
// list in the runtime directory.
//
// Threads. A window belongs to the thread that created it: its messages are
// delivered there, and only that thread may destroy it, give it the focus or
// activate it (ERROR_ACCESS_DENIED otherwise). Sending to a window of another
// thread of the process waits until that thread has handled the message; the
// waiting thread handles messages sent to it meanwhile. When a thread ends,
// its windows go without messages.
#pragma once

#include <platform/gdi.hpp>
#include <platform/messages.hpp>
#include <platform/types.hpp>

// Error codes of this area, beside the kernel's (GetLastError).
inline constexpr DWORD ERROR_INVALID_WINDOW_HANDLE = 1400;
inline constexpr DWORD ERROR_TLW_WITH_WSCHILD = 1406;
inline constexpr DWORD ERROR_CANNOT_FIND_WND_CLASS = 1407;
inline constexpr DWORD ERROR_CLASS_ALREADY_EXISTS = 1410;
inline constexpr DWORD ERROR_CLASS_DOES_NOT_EXIST = 1411;
inline constexpr DWORD ERROR_CLASS_HAS_WINDOWS = 1412;
inline constexpr DWORD ERROR_INVALID_INDEX = 1413;

// --- Styles -------------------------------------------------------------------------------

inline constexpr DWORD WS_OVERLAPPED = 0x00000000;
inline constexpr DWORD WS_POPUP = 0x80000000;
inline constexpr DWORD WS_CHILD = 0x40000000;
inline constexpr DWORD WS_MINIMIZE = 0x20000000;
inline constexpr DWORD WS_VISIBLE = 0x10000000;
inline constexpr DWORD WS_DISABLED = 0x08000000;
inline constexpr DWORD WS_CLIPSIBLINGS = 0x04000000;
inline constexpr DWORD WS_CLIPCHILDREN = 0x02000000;
inline constexpr DWORD WS_MAXIMIZE = 0x01000000;
inline constexpr DWORD WS_CAPTION = 0x00C00000;
inline constexpr DWORD WS_BORDER = 0x00800000;
inline constexpr DWORD WS_DLGFRAME = 0x00400000;
inline constexpr DWORD WS_VSCROLL = 0x00200000;
inline constexpr DWORD WS_HSCROLL = 0x00100000;
inline constexpr DWORD WS_SYSMENU = 0x00080000;
inline constexpr DWORD WS_THICKFRAME = 0x00040000;
inline constexpr DWORD WS_GROUP = 0x00020000;
inline constexpr DWORD WS_TABSTOP = 0x00010000;
inline constexpr DWORD WS_MINIMIZEBOX = 0x00020000;
inline constexpr DWORD WS_MAXIMIZEBOX = 0x00010000;
inline constexpr DWORD WS_OVERLAPPEDWINDOW =
    WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX;
inline constexpr DWORD WS_POPUPWINDOW = WS_POPUP | WS_BORDER | WS_SYSMENU;

inline constexpr DWORD WS_EX_DLGMODALFRAME = 0x00000001;
inline constexpr DWORD WS_EX_NOPARENTNOTIFY = 0x00000004;
inline constexpr DWORD WS_EX_TOPMOST = 0x00000008;
inline constexpr DWORD WS_EX_TRANSPARENT = 0x00000020;
inline constexpr DWORD WS_EX_TOOLWINDOW = 0x00000080;
inline constexpr DWORD WS_EX_WINDOWEDGE = 0x00000100;
inline constexpr DWORD WS_EX_CLIENTEDGE = 0x00000200;
inline constexpr DWORD WS_EX_CONTEXTHELP = 0x00000400;
inline constexpr DWORD WS_EX_STATICEDGE = 0x00020000;

// Class styles. CS_DBLCLKS is read at the moment of each click, so changing
// it with SetClassLong takes effect at once.
inline constexpr UINT CS_VREDRAW = 0x0001;
inline constexpr UINT CS_HREDRAW = 0x0002;
inline constexpr UINT CS_DBLCLKS = 0x0008;
inline constexpr UINT CS_OWNDC = 0x0020;
inline constexpr UINT CS_CLASSDC = 0x0040;
inline constexpr UINT CS_PARENTDC = 0x0080;
inline constexpr UINT CS_NOCLOSE = 0x0200;
inline constexpr UINT CS_SAVEBITS = 0x0800;
inline constexpr UINT CS_GLOBALCLASS = 0x4000;

// --- Window classes -------------------------------------------------------------------------

struct WNDCLASS {
    UINT style;
    WNDPROC lpfnWndProc;
    int cbClsExtra;
    int cbWndExtra;
    HINSTANCE hInstance;
    HICON hIcon;
    HCURSOR hCursor;
    HBRUSH hbrBackground;
    LPCSTR lpszMenuName;
    LPCSTR lpszClassName;
};
static_assert(sizeof(WNDCLASS) == 40);

struct WNDCLASSEX {
    UINT cbSize;
    UINT style;
    WNDPROC lpfnWndProc;
    int cbClsExtra;
    int cbWndExtra;
    HINSTANCE hInstance;
    HICON hIcon;
    HCURSOR hCursor;
    HBRUSH hbrBackground;
    LPCSTR lpszMenuName;
    LPCSTR lpszClassName;
    HICON hIconSm;
};
static_assert(sizeof(WNDCLASSEX) == 48);

#define MAKEINTATOM(i) (reinterpret_cast<LPCSTR>(static_cast<ULONG_PTR>(static_cast<WORD>(i))))

// Classes are the process's own. A class is named by its name (compared
// without regard to ASCII case) and module; CreateWindowEx and GetClassInfo
// look for the module's class first, then for an application class of that
// name from any module, then for the system's. The answer is the class's
// atom, which names it in place of its name (MAKEINTATOM). A class of that
// name and module that exists already fails with ERROR_CLASS_ALREADY_EXISTS;
// a structure of the wrong size, or class extra bytes or window extra bytes
// outside 0..40 or not a multiple of 4, with ERROR_INVALID_PARAMETER.
ATOM RegisterClass(const WNDCLASS* windowClass);
// cbSize must be 48.
ATOM RegisterClassEx(const WNDCLASSEX* windowClass);
// Fails with ERROR_CLASS_HAS_WINDOWS while windows of the class exist, and
// with ERROR_CLASS_DOES_NOT_EXIST for a class of no such name and module.
// The system's classes cannot be unregistered.
BOOL UnregisterClass(LPCSTR className, HINSTANCE instance);
// The system's classes ("Button", "Edit", "Static", "ListBox", "ComboBox",
// "ScrollBar") are found with a null module, for superclassing. The answered
// menu and class names point into the class and stay good while it exists.
BOOL GetClassInfo(HINSTANCE instance, LPCSTR className, WNDCLASS* windowClass);
BOOL GetClassInfoEx(HINSTANCE instance, LPCSTR className, WNDCLASSEX* windowClass);

inline constexpr int GCL_MENUNAME = -8;
inline constexpr int GCL_HBRBACKGROUND = -10;
inline constexpr int GCL_HCURSOR = -12;
inline constexpr int GCL_HICON = -14;
inline constexpr int GCL_HMODULE = -16;
inline constexpr int GCL_CBWNDEXTRA = -18;
inline constexpr int GCL_CBCLSEXTRA = -20;
inline constexpr int GCL_WNDPROC = -24;
inline constexpr int GCL_STYLE = -26;
inline constexpr int GCW_ATOM = -32;
inline constexpr int GCL_HICONSM = -34;

// The class of the window; a non-negative index reads and writes the class's
// extra bytes. A bad index fails with ERROR_INVALID_INDEX. Setting answers
// the previous value. GCL_MENUNAME, GCL_CBWNDEXTRA, GCL_CBCLSEXTRA and
// GCW_ATOM cannot be set.
DWORD GetClassLong(HWND window, int index);
DWORD SetClassLong(HWND window, int index, LONG value);
// Copies the class name as registered (at most size - 1 characters and a
// zero); answers the characters copied. For another process's top-level
// window the name comes from the runtime directory's list.
int GetClassName(HWND window, LPSTR name, int size);

// --- Creation and destruction -----------------------------------------------------------------

inline constexpr int CW_USEDEFAULT = static_cast<int>(0x80000000);
#define HWND_DESKTOP (static_cast<HWND>(nullptr))
// The desktop: one handle the same in every process, a window as large as
// the screen whose client coordinates are the screen's. IsWindow and
// IsWindowVisible answer TRUE for it, its rectangles are the screen's, it
// maps points as the screen does, its contexts draw on every top-level
// window of the process (docs/gdi.md), and RedrawWindow on it with
// RDW_ALLCHILDREN redraws what of each top-level window of the process
// lies in the area (in screen coordinates). It has no parent, children or
// messages of its own.
HWND GetDesktopWindow();

// In this order the window receives: the creation hook's attention (see
// windowhooks.hpp), WM_GETMINMAXINFO (only a window that can be sized: a
// thick frame, or neither WS_POPUP nor WS_CHILD; the size is kept within the
// answered tracking sizes), WM_NCCREATE (FALSE ends the creation with one
// WM_NCDESTROY), WM_NCCALCSIZE (which decides the client area), WM_CREATE
// (-1 ends it with WM_DESTROY and WM_NCDESTROY), WM_SIZE and WM_MOVE; then
// the parent chain receives WM_PARENTNOTIFY, a WS_MAXIMIZE or WS_MINIMIZE
// window is maximised or minimised, and a WS_VISIBLE one is shown as by
// ShowWindow(SW_SHOW). An overlapped window (neither WS_POPUP nor WS_CHILD)
// always gets WS_CAPTION and WS_CLIPSIBLINGS; a window with a thick frame,
// a dialog frame or WS_EX_DLGMODALFRAME gets WS_EX_WINDOWEDGE. CW_USEDEFAULT
// as x places a top-level window on a cascade from (16, 16) in steps of 20;
// as width it gives three quarters of the screen; a child gets 0 for both. A
// negative size counts as 0. For a window that is not a child, `parent`
// names its owner (the owner's top-level window owns it); for a child,
// `menu` is its control identifier.
// Fails with ERROR_CANNOT_FIND_WND_CLASS for an unknown class,
// ERROR_TLW_WITH_WSCHILD for a child without parent, and
// ERROR_INVALID_WINDOW_HANDLE or ERROR_ACCESS_DENIED for a parent that is
// not a live window of this process.
HWND CreateWindowEx(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, int x, int y,
                    int width, int height, HWND parent, HMENU menu, HINSTANCE instance,
                    LPVOID param);
inline HWND CreateWindow(LPCSTR className, LPCSTR windowName, DWORD style, int x, int y, int width,
                         int height, HWND parent, HMENU menu, HINSTANCE instance, LPVOID param)
{
    return CreateWindowEx(0, className, windowName, style, x, y, width, height, parent, menu,
                          instance, param);
}
// In this order: the parent chain receives WM_PARENTNOTIFY (when it was told
// of the window's creation), the windows it owns are destroyed, a visible
// window is hidden (which activates another window when it was the active
// one), a focus inside it moves to its parent (or goes), then WM_DESTROY
// reaches the window and then each child as it is destroyed, and
// WM_NCDESTROY each window once after its children: children first. Its
// timers and the messages posted to it go with it.
BOOL DestroyWindow(HWND window);
// True from creation until WM_NCDESTROY has returned; for another process's
// window, while it is listed.
BOOL IsWindow(HWND window);

// --- The tree -------------------------------------------------------------------------------

// A child's parent; for a top-level window, its owner (null when it has none).
HWND GetParent(HWND window);
// Moves a window under another parent (null: the top level), to the top of
// its new siblings, keeping its position in its parent's coordinates. Answers
// the previous parent. A window cannot be put under itself or its descendants
// (ERROR_INVALID_PARAMETER).
HWND SetParent(HWND child, HWND newParent);
BOOL IsChild(HWND parent, HWND window);

inline constexpr UINT GW_HWNDFIRST = 0;
inline constexpr UINT GW_HWNDLAST = 1;
inline constexpr UINT GW_HWNDNEXT = 2;
inline constexpr UINT GW_HWNDPREV = 3;
inline constexpr UINT GW_OWNER = 4;
inline constexpr UINT GW_CHILD = 5;
inline constexpr UINT GW_ENABLEDPOPUP = 6;
// Siblings are in z-order, the top first. A new child goes to the bottom of
// its siblings, a new top-level window to the top of its band (topmost
// windows above the others, owned windows above their owner).
HWND GetWindow(HWND window, UINT relation);
// The topmost child; with a null window, the topmost top-level window.
HWND GetTopWindow(HWND window);

typedef BOOL(CALLBACK* WNDENUMPROC)(HWND, LPARAM);
// Every descendant in z-order, each window before its own children; FALSE
// from the procedure stops. Windows that go during the walk are skipped.
BOOL EnumChildWindows(HWND parent, WNDENUMPROC proc, LPARAM data);
// Every top-level window: this process's in z-order, then those listed by
// the other processes of the user.
BOOL EnumWindows(WNDENUMPROC proc, LPARAM data);
// The first top-level window, this process's first, whose class name and
// title match (each without regard to ASCII case; null matches any).
HWND FindWindow(LPCSTR className, LPCSTR windowName);
// The thread that owns the window; its process into `processId` when given.
// 0 for a window that is not known.
DWORD GetWindowThreadProcessId(HWND window, LPDWORD processId);

// The child whose control identifier is `id` (the first in z-order).
HWND GetDlgItem(HWND parent, int id);
int GetDlgCtrlID(HWND window);

// --- Window longs, text and properties ----------------------------------------------------------

inline constexpr int GWL_WNDPROC = -4;
inline constexpr int GWL_HINSTANCE = -6;
inline constexpr int GWL_HWNDPARENT = -8;
inline constexpr int GWL_ID = -12;
inline constexpr int GWL_STYLE = -16;
inline constexpr int GWL_EXSTYLE = -20;
inline constexpr int GWL_USERDATA = -21;

// A non-negative index reads and writes the window's extra bytes (the
// class's cbWndExtra). Setting answers the previous value. GWL_STYLE and
// GWL_EXSTYLE send WM_STYLECHANGING (which may change the new value) and
// WM_STYLECHANGED; WS_VISIBLE and WS_DISABLED change the state directly.
// GWL_WNDPROC subclasses the window: the answer is the procedure to pass to
// CallWindowProc. GWL_HWNDPARENT of a top-level window is its owner.
LONG GetWindowLong(HWND window, int index);
LONG SetWindowLong(HWND window, int index, LONG value);
LRESULT CallWindowProc(WNDPROC proc, HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Through WM_SETTEXT and WM_GETTEXT of the window (another process's
// top-level window answers its listed title). The answer of GetWindowText is
// the characters copied, at most size - 1.
BOOL SetWindowText(HWND window, LPCSTR text);
int GetWindowText(HWND window, LPSTR text, int size);
int GetWindowTextLength(HWND window);

// Named values of a window; names compare without regard to ASCII case and
// may be atoms (MAKEINTATOM). Properties go with the window.
BOOL SetProp(HWND window, LPCSTR name, HANDLE value);
HANDLE GetProp(HWND window, LPCSTR name);
// Answers the value that was removed.
HANDLE RemoveProp(HWND window, LPCSTR name);

// The window's menu (top-level windows only: a child's is its identifier).
// Menus are made and edited through menu.hpp; SetMenu refuses a handle that
// is no menu (ERROR_INVALID_MENU_HANDLE) and recomputes the frame. A
// window's menu is destroyed with the window.
HMENU GetMenu(HWND window);
BOOL SetMenu(HWND window, HMENU menu);

// --- Placement --------------------------------------------------------------------------------

#define HWND_TOP (reinterpret_cast<HWND>(0))
#define HWND_BOTTOM (reinterpret_cast<HWND>(1))
#define HWND_TOPMOST (reinterpret_cast<HWND>(-1))
#define HWND_NOTOPMOST (reinterpret_cast<HWND>(-2))

inline constexpr UINT SWP_NOSIZE = 0x0001;
inline constexpr UINT SWP_NOMOVE = 0x0002;
inline constexpr UINT SWP_NOZORDER = 0x0004;
inline constexpr UINT SWP_NOREDRAW = 0x0008;
inline constexpr UINT SWP_NOACTIVATE = 0x0010;
inline constexpr UINT SWP_FRAMECHANGED = 0x0020;
inline constexpr UINT SWP_SHOWWINDOW = 0x0040;
inline constexpr UINT SWP_HIDEWINDOW = 0x0080;
inline constexpr UINT SWP_NOCOPYBITS = 0x0100;
inline constexpr UINT SWP_NOOWNERZORDER = 0x0200;
inline constexpr UINT SWP_NOSENDCHANGING = 0x0400;
// In WM_WINDOWPOSCHANGED: the client area kept its size or its place, so the
// default procedure sends no WM_SIZE or WM_MOVE.
inline constexpr UINT SWP_NOCLIENTSIZE = 0x0800;
inline constexpr UINT SWP_NOCLIENTMOVE = 0x1000;

// In this order: WM_WINDOWPOSCHANGING (the window may edit the WINDOWPOS: what
// it leaves there is applied; its default procedure keeps the size within the
// WM_GETMINMAXINFO tracking sizes for a window that can be sized),
// WM_NCCALCSIZE when the window moves, changes size or gets
// SWP_FRAMECHANGED, then the change, the activation of a top-level window
// without SWP_NOACTIVATE, and WM_WINDOWPOSCHANGED (whose default procedure
// sends WM_SIZE and WM_MOVE). Coordinates are the parent's client
// coordinates. `insertAfter` is HWND_TOP, HWND_BOTTOM, HWND_TOPMOST,
// HWND_NOTOPMOST or a sibling to go just behind.
BOOL SetWindowPos(HWND window, HWND insertAfter, int x, int y, int width, int height, UINT flags);
BOOL MoveWindow(HWND window, int x, int y, int width, int height, BOOL repaint);

// A batch of placements of windows that share one parent, applied at once:
// first every WM_WINDOWPOSCHANGING, then every WM_NCCALCSIZE, the changes,
// and every WM_WINDOWPOSCHANGED, each in the order of the batch. A second
// entry for a window replaces its first. A failed DeferWindowPos frees the
// batch and answers null.
struct HDWP__;
typedef HDWP__* HDWP;
HDWP BeginDeferWindowPos(int count);
HDWP DeferWindowPos(HDWP batch, HWND window, HWND insertAfter, int x, int y, int width, int height,
                    UINT flags);
BOOL EndDeferWindowPos(HDWP batch);

inline constexpr int SW_HIDE = 0;
inline constexpr int SW_SHOWNORMAL = 1;
inline constexpr int SW_NORMAL = SW_SHOWNORMAL;
inline constexpr int SW_SHOWMINIMIZED = 2;
inline constexpr int SW_SHOWMAXIMIZED = 3;
inline constexpr int SW_MAXIMIZE = SW_SHOWMAXIMIZED;
inline constexpr int SW_SHOWNOACTIVATE = 4;
inline constexpr int SW_SHOW = 5;
inline constexpr int SW_MINIMIZE = 6;
inline constexpr int SW_SHOWMINNOACTIVE = 7;
inline constexpr int SW_SHOWNA = 8;
inline constexpr int SW_RESTORE = 9;
inline constexpr int SW_SHOWDEFAULT = 10;
inline constexpr int SW_FORCEMINIMIZE = 11;

// WM_SHOWWINDOW first when the visibility changes, then the placement as by
// SetWindowPos. Maximising takes the WM_GETMINMAXINFO maximised size and
// place; minimising puts the window at the bottom left of its parent
// (SM_CXMINIMIZED by SM_CYMINIMIZED) unless a minimised place was set;
// restoring goes back to the normal rectangle, or to the maximised one for a
// window minimised from there. SW_MINIMIZE activates the next top-level
// window. Answers whether the window was visible before.
BOOL ShowWindow(HWND window, int command);
// Hides (WM_SHOWWINDOW FALSE, SW_PARENTCLOSING) or shows again (TRUE,
// SW_PARENTOPENING) the pop-ups the window owns; showing brings back only
// those this call hid.
BOOL ShowOwnedPopups(HWND owner, BOOL show);
// Visible: the window and every ancestor have WS_VISIBLE.
BOOL IsWindowVisible(HWND window);
BOOL IsIconic(HWND window);
BOOL IsZoomed(HWND window);

inline constexpr UINT WPF_SETMINPOSITION = 0x0001;
inline constexpr UINT WPF_RESTORETOMAXIMIZED = 0x0002;

// Positions in the parent's client coordinates (the screen's, with no task
// bar, for a top-level window).
struct WINDOWPLACEMENT {
    UINT length;
    UINT flags;
    UINT showCmd;
    POINT ptMinPosition;
    POINT ptMaxPosition;
    RECT rcNormalPosition;
};
static_assert(sizeof(WINDOWPLACEMENT) == 44);

// showCmd answers the window's state (SW_SHOWNORMAL, SW_SHOWMINIMIZED or
// SW_SHOWMAXIMIZED) whether or not it is visible; length is set to 44.
BOOL GetWindowPlacement(HWND window, WINDOWPLACEMENT* placement);
// Sets the normal rectangle (applied at once to a window in the normal
// state), the minimised place when WPF_SETMINPOSITION is given, the
// maximised place, and shows the window with showCmd. length must be 44.
BOOL SetWindowPlacement(HWND window, const WINDOWPLACEMENT* placement);

// The window's rectangle in screen coordinates; the client rectangle is
// (0, 0, width, height).
BOOL GetWindowRect(HWND window, RECT* rect);
BOOL GetClientRect(HWND window, RECT* rect);
BOOL ClientToScreen(HWND window, POINT* point);
BOOL ScreenToClient(HWND window, POINT* point);
// From one window's client coordinates to another's (null: the screen).
// Answers the horizontal offset in the low word and the vertical one in the
// high word.
int MapWindowPoints(HWND from, HWND to, POINT* points, UINT count);

// The window rectangle that has `rect` as its client area under the default
// non-client layout, exactly as WM_NCCALCSIZE of DefWindowProc computes it
// (scroll bars are not counted, as the original does not count them): a
// frame (WS_THICKFRAME: SM_CXFRAME; a dialog frame, WS_CAPTION or
// WS_EX_DLGMODALFRAME: SM_CXDLGFRAME; WS_BORDER: SM_CXBORDER),
// WS_EX_STATICEDGE (SM_CXBORDER) and WS_EX_CLIENTEDGE (SM_CXEDGE) on every
// side, the caption (SM_CYCAPTION, SM_CYSMCAPTION for WS_EX_TOOLWINDOW) and
// the menu row (SM_CYMENU) at the top.
BOOL AdjustWindowRect(RECT* rect, DWORD style, BOOL menu);
BOOL AdjustWindowRectEx(RECT* rect, DWORD style, BOOL menu, DWORD exStyle);

// --- Focus, activation and enabling ---------------------------------------------------------------

// WM_KILLFOCUS to the window losing the focus (wParam: the one gaining it),
// then WM_SETFOCUS to the one gaining it (wParam: the one losing it). The
// top-level window of the new focus is activated first. A disabled window,
// or one of another thread, cannot take it. Answers the previous focus.
HWND SetFocus(HWND window);
// The calling thread's focus and active window.
HWND GetFocus();
// Activation sends, to the window losing it, WM_NCACTIVATE(FALSE) and
// WM_ACTIVATE(WA_INACTIVE, the other); when the activation passes to another
// thread's window, WM_ACTIVATEAPP to the top-level windows of both threads;
// then to the new window WM_NCACTIVATE(TRUE) and WM_ACTIVATE(WA_ACTIVE, the
// other), whose default procedure gives it the focus. Only a top-level
// window of the calling thread can be activated; it goes to the top of its
// band. Answers the previous active window.
HWND SetActiveWindow(HWND window);
HWND GetActiveWindow();
// Activates the window on its own thread and makes that thread the
// foreground one. False for a window of another process.
BOOL SetForegroundWindow(HWND window);
HWND GetForegroundWindow();
// Sets or clears WS_DISABLED and sends WM_ENABLE when it changes; a disabled
// window loses the focus it holds. Answers whether it was disabled before.
BOOL EnableWindow(HWND window, BOOL enable);
BOOL IsWindowEnabled(HWND window);
// The deepest visible and enabled window at a screen point, children before
// their parents, higher siblings first; null where there is none.
HWND WindowFromPoint(POINT point);
// The child of `parent` at a point of its client area (hidden and disabled
// children included), the parent itself where no child is, null outside it.
HWND ChildWindowFromPoint(HWND parent, POINT point);

// --- Painting -------------------------------------------------------------------------------------

// Each window keeps an update region (in its client coordinates) and whether
// its background and its frame wait to be drawn. Invalidating adds to them
// and wakes the window's thread; WM_PAINT comes when the queue holds nothing
// else, for a visible window whose update region is not empty or whose frame
// waits, until it is validated (BeginPaint, ValidateRect). Several
// invalidations before that give one WM_PAINT for their union. A window that
// cannot be seen (it or an ancestor hidden, or its redrawing switched off with
// WM_SETREDRAW) takes no invalidation; showing it invalidates it whole, frame
// and background included, with its visible descendants.
//
// The system invalidates for its own changes: a child that is moved, sized,
// hidden or raised has the parent's area it left and the area it covers now
// invalidated (children included, erased); a top-level window that grows has
// its frame and new parts invalidated (its whole client area when its class
// has CS_HREDRAW or CS_VREDRAW for the side that changed). SWP_NOREDRAW
// leaves all of it out.

inline constexpr UINT RDW_INVALIDATE = 0x0001;
inline constexpr UINT RDW_ERASE = 0x0004;
inline constexpr UINT RDW_VALIDATE = 0x0008;
inline constexpr UINT RDW_NOERASE = 0x0020;
inline constexpr UINT RDW_NOCHILDREN = 0x0040;
inline constexpr UINT RDW_ALLCHILDREN = 0x0080;
inline constexpr UINT RDW_UPDATENOW = 0x0100;
inline constexpr UINT RDW_ERASENOW = 0x0200;
inline constexpr UINT RDW_FRAME = 0x0400;
inline constexpr UINT RDW_NOFRAME = 0x0800;
// RDW_INVALIDATE adds the rectangle or region (client coordinates; neither:
// the whole client area) to the update region; RDW_ERASE asks for
// WM_ERASEBKGND, RDW_NOERASE cancels one that waits; RDW_FRAME invalidates
// the frame too (when the area reaches beyond the client area, or is the
// whole window). RDW_VALIDATE takes the area away (the whole window: frame and
// background too; RDW_NOFRAME the frame, RDW_NOERASE the background).
// Children take part with RDW_ALLCHILDREN, never with RDW_NOCHILDREN, and
// otherwise when the window lacks WS_CLIPCHILDREN: each in the part of the
// area it covers, its frame too where the area reaches it. Then RDW_UPDATENOW
// sends WM_PAINT now to each window of the operation that needs it, parents
// first; RDW_ERASENOW only sends what waits of WM_NCPAINT and WM_ERASEBKGND.
// A null window is every top-level window of the process.
BOOL RedrawWindow(HWND window, const RECT* rect, HRGN region, UINT flags);
// RedrawWindow with RDW_INVALIDATE, and RDW_ERASE when `erase` is TRUE; a null
// rectangle is the whole client area, a null window every top-level window
// (with its frame and children).
BOOL InvalidateRect(HWND window, const RECT* rect, BOOL erase);
BOOL InvalidateRgn(HWND window, HRGN region, BOOL erase);
// The window alone; a null rectangle validates the whole window.
BOOL ValidateRect(HWND window, const RECT* rect);
BOOL ValidateRgn(HWND window, HRGN region);
// Sends WM_PAINT now to the window and to each of its descendants that needs
// it, parents first; nothing for those that need none.
BOOL UpdateWindow(HWND window);
// The smallest rectangle around the update region (client coordinates;
// empty when there is none) and whether it is not empty. With `erase`, what
// waits of WM_NCPAINT and WM_ERASEBKGND is sent first; the region stays.
BOOL GetUpdateRect(HWND window, RECT* rect, BOOL erase);
// Copies the update region into `region` and answers its kind (ERROR for a
// bad window or region).
int GetUpdateRgn(HWND window, HRGN region, BOOL erase);

struct PAINTSTRUCT {
    HDC hdc;
    BOOL fErase;
    RECT rcPaint;
    BOOL fRestore;
    BOOL fIncUpdate;
    BYTE rgbReserved[32];
};
static_assert(sizeof(PAINTSTRUCT) == 64);

// Takes the update region and validates the window: a frame that waits is
// drawn first (WM_NCPAINT, wParam 1: all of it), then the context is made,
// clipped as GetDC's and further to the update region, and a background that
// waits is erased with it (WM_ERASEBKGND; fErase is TRUE when that answered
// 0, so that the caller erases). rcPaint is the box around the update region.
HDC BeginPaint(HWND window, PAINTSTRUCT* paint);
// Releases the context; a display shows what was drawn.
BOOL EndPaint(HWND window, const PAINTSTRUCT* paint);

inline constexpr UINT SW_SCROLLCHILDREN = 0x0001;
inline constexpr UINT SW_INVALIDATE = 0x0002;
inline constexpr UINT SW_ERASE = 0x0004;
// Moves the pixels of `scroll` (client coordinates; null: the client area) by
// dx, dy, changing only what lies in `clip` (null: the client area). What the
// move uncovers, and what came from a part that could not be seen, is
// answered in `update` and `updateRect` and, with SW_INVALIDATE, invalidated
// (erased with SW_ERASE); what waited of the update region in `scroll` moves
// with the pixels. SW_SCROLLCHILDREN moves the children that meet `scroll`
// (every child when it is null), as SetWindowPos without redrawing; the parts
// of them the moved pixels do not cover are invalidated. Answers the kind of
// the uncovered region, ERROR for a bad window.
int ScrollWindowEx(HWND window, int dx, int dy, const RECT* scroll, const RECT* clip, HRGN update,
                   RECT* updateRect, UINT flags);
// ScrollWindowEx with SW_INVALIDATE and SW_ERASE that moves every child window
// whatever `scroll` and `clip` say, even when nothing is left to draw.
BOOL ScrollWindow(HWND window, int dx, int dy, const RECT* scroll, const RECT* clip);

// --- The default window procedure ------------------------------------------------------------------

// What every window gets unless its procedure does otherwise:
//   WM_NCCREATE takes the title; WM_NCCALCSIZE gives the default non-client
//   layout (see AdjustWindowRectEx; scroll bars are taken off too; a
//   minimised window has an empty client area); WM_NCHITTEST answers the
//   hit code of that layout; WM_WINDOWPOSCHANGING keeps a sizable window
//   within its WM_GETMINMAXINFO tracking sizes; WM_WINDOWPOSCHANGED sends
//   WM_MOVE and WM_SIZE; WM_SETTEXT, WM_GETTEXT and WM_GETTEXTLENGTH keep the
//   title; WM_CLOSE destroys the window; WM_SYSCOMMAND SC_CLOSE sends
//   WM_CLOSE and SC_MINIMIZE, SC_MAXIMIZE and SC_RESTORE show the window so;
//   WM_ACTIVATE gives the focus to an activated window that is not
//   minimised; WM_SETCURSOR and WM_MOUSEACTIVATE of a child ask the parent
//   first (its non-zero answer is the answer); WM_QUERYOPEN and
//   WM_QUERYENDSESSION answer TRUE; WM_NCACTIVATE draws the caption as active
//   or inactive at once and answers TRUE; WM_PAINT paints nothing between
//   BeginPaint and EndPaint, or with a context in wParam fills its clip box
//   with the class background and validates nothing; WM_ERASEBKGND fills the
//   context's clip box with the class background (a brush or COLOR_xxx + 1)
//   and answers 1, or 0 when the class has none; WM_NCPAINT draws the frame
//   (borders, edges, caption with its title and buttons, menu row and scroll
//   bars in the system colours) within the region wParam gives in screen
//   coordinates (1: all of it); WM_SETREDRAW switches redrawing off or on
//   (switching it on invalidates nothing: the caller does).
LRESULT DefWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// --- Screen metrics, system parameters and colours --------------------------------------------------

inline constexpr int SM_CXSCREEN = 0;
inline constexpr int SM_CYSCREEN = 1;
inline constexpr int SM_CXVSCROLL = 2;
inline constexpr int SM_CYHSCROLL = 3;
inline constexpr int SM_CYCAPTION = 4;
inline constexpr int SM_CXBORDER = 5;
inline constexpr int SM_CYBORDER = 6;
inline constexpr int SM_CXDLGFRAME = 7;
inline constexpr int SM_CYDLGFRAME = 8;
inline constexpr int SM_CYVTHUMB = 9;
inline constexpr int SM_CXHTHUMB = 10;
inline constexpr int SM_CXICON = 11;
inline constexpr int SM_CYICON = 12;
inline constexpr int SM_CXCURSOR = 13;
inline constexpr int SM_CYCURSOR = 14;
inline constexpr int SM_CYMENU = 15;
inline constexpr int SM_CXFULLSCREEN = 16;
inline constexpr int SM_CYFULLSCREEN = 17;
inline constexpr int SM_CYKANJIWINDOW = 18;
inline constexpr int SM_MOUSEPRESENT = 19;
inline constexpr int SM_CYVSCROLL = 20;
inline constexpr int SM_CXHSCROLL = 21;
inline constexpr int SM_DEBUG = 22;
inline constexpr int SM_SWAPBUTTON = 23;
inline constexpr int SM_CXMIN = 28;
inline constexpr int SM_CYMIN = 29;
inline constexpr int SM_CXSIZE = 30;
inline constexpr int SM_CYSIZE = 31;
inline constexpr int SM_CXFRAME = 32;
inline constexpr int SM_CYFRAME = 33;
inline constexpr int SM_CXMINTRACK = 34;
inline constexpr int SM_CYMINTRACK = 35;
inline constexpr int SM_CXDOUBLECLK = 36;
inline constexpr int SM_CYDOUBLECLK = 37;
inline constexpr int SM_CXICONSPACING = 38;
inline constexpr int SM_CYICONSPACING = 39;
inline constexpr int SM_MENUDROPALIGNMENT = 40;
inline constexpr int SM_DBCSENABLED = 42;
inline constexpr int SM_CMOUSEBUTTONS = 43;
inline constexpr int SM_CXFIXEDFRAME = SM_CXDLGFRAME;
inline constexpr int SM_CYFIXEDFRAME = SM_CYDLGFRAME;
inline constexpr int SM_CXSIZEFRAME = SM_CXFRAME;
inline constexpr int SM_CYSIZEFRAME = SM_CYFRAME;
inline constexpr int SM_CXEDGE = 45;
inline constexpr int SM_CYEDGE = 46;
inline constexpr int SM_CXMINSPACING = 47;
inline constexpr int SM_CYMINSPACING = 48;
inline constexpr int SM_CXSMICON = 49;
inline constexpr int SM_CYSMICON = 50;
inline constexpr int SM_CYSMCAPTION = 51;
inline constexpr int SM_CXSMSIZE = 52;
inline constexpr int SM_CYSMSIZE = 53;
inline constexpr int SM_CXMENUSIZE = 54;
inline constexpr int SM_CYMENUSIZE = 55;
inline constexpr int SM_ARRANGE = 56;
inline constexpr int SM_CXMINIMIZED = 57;
inline constexpr int SM_CYMINIMIZED = 58;
inline constexpr int SM_CXMAXTRACK = 59;
inline constexpr int SM_CYMAXTRACK = 60;
inline constexpr int SM_CXMAXIMIZED = 61;
inline constexpr int SM_CYMAXIMIZED = 62;
inline constexpr int SM_NETWORK = 63;
inline constexpr int SM_CLEANBOOT = 67;
inline constexpr int SM_CXDRAG = 68;
inline constexpr int SM_CYDRAG = 69;
inline constexpr int SM_SHOWSOUNDS = 70;
inline constexpr int SM_CXMENUCHECK = 71;
inline constexpr int SM_CYMENUCHECK = 72;
inline constexpr int SM_SLOWMACHINE = 73;
inline constexpr int SM_MIDEASTENABLED = 74;

// A fixed table, the same on every machine: a 1024 x 768 screen without a
// task bar (a maximised sizable window is the screen plus its 4-pixel frame
// on every side), 19-pixel captions and menu rows, 16-pixel scroll bars.
// SM_CXDRAG and SM_CYDRAG are 4 until SPI_SETDRAGWIDTH or SPI_SETDRAGHEIGHT
// change them. 0 for an index not in the table.
int GetSystemMetrics(int index);

inline constexpr UINT SPI_GETWORKAREA = 48;
inline constexpr UINT SPI_SETDRAGFULLWINDOWS = 37;
inline constexpr UINT SPI_GETDRAGFULLWINDOWS = 38;
inline constexpr UINT SPI_SETDRAGWIDTH = 76;
inline constexpr UINT SPI_SETDRAGHEIGHT = 77;
inline constexpr UINT SPIF_UPDATEINIFILE = 0x0001;
inline constexpr UINT SPIF_SENDCHANGE = 0x0002;

// SPI_GETWORKAREA: the screen (a RECT at `data`); SPI_GETDRAGFULLWINDOWS:
// a BOOL at `data`, FALSE until SPI_SETDRAGFULLWINDOWS sets `value`;
// SPI_SETDRAGWIDTH and SPI_SETDRAGHEIGHT take `value`. With SPIF_SENDCHANGE
// a change sends WM_SETTINGCHANGE (wParam: the action) to this process's
// top-level windows. Other actions fail with ERROR_INVALID_PARAMETER.
BOOL SystemParametersInfo(UINT action, UINT value, LPVOID data, UINT winIni);

// The classic grey scheme as 0x00BBGGRR: the button face is light grey, the
// window white, text black. 0 for an index outside the table (the indices,
// COLOR_xxx, are in gdi.hpp).
DWORD GetSysColor(int index);
// 500 milliseconds.
UINT GetDoubleClickTime();

// --- For tests --------------------------------------------------------------------------------

// Destroys every window of the process without messages, unregisters the
// application classes, forgets timers, focus and activation, sets the
// metrics, parameters, colours and the screen's depth (twSetScreenBitsPerPixel)
// back, stops and empties the
// message recorder, and binds the process again to the runtime directory as
// it is now (so that a test may point TW_RUNTIME_DIR elsewhere first).
void twResetWindows();

// Changes system colours, then sends WM_SYSCOLORCHANGE to this process's
// top-level windows.
void twSetSysColors(int count, const int* indexes, const DWORD* colours);

// Makes another application the active one: the active window of the
// foreground thread is deactivated (WM_NCACTIVATE, WM_ACTIVATE, then
// WM_ACTIVATEAPP FALSE to the thread's top-level windows) and no window of
// this process is in the foreground until one is activated again.
void twActivateOtherApplication();
