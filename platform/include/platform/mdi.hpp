// The window manager's multiple-document interface: the system class
// "mdiclient", which holds a frame's document windows (its MDI children),
// activates, arranges and lists them, and the default procedures of the
// frame and of a child.
//
// A client is made with a CLIENTCREATESTRUCT (the window menu, where the
// children are listed, and the first child identifier); children are made by
// WM_MDICREATE with an MDICREATESTRUCT and numbered from the first
// identifier in the order they were made, renumbered when one goes. The
// active child is the one on top of the others.
#pragma once

#include <platform/messages.hpp>
#include <platform/window.hpp>

inline constexpr char MDICLIENT_CLASS[] = "mdiclient";

inline constexpr UINT WM_MDICREATE = 0x0220;
inline constexpr UINT WM_MDIDESTROY = 0x0221;
inline constexpr UINT WM_MDIACTIVATE = 0x0222;
inline constexpr UINT WM_MDIRESTORE = 0x0223;
inline constexpr UINT WM_MDINEXT = 0x0224;
inline constexpr UINT WM_MDIMAXIMIZE = 0x0225;
inline constexpr UINT WM_MDITILE = 0x0226;
inline constexpr UINT WM_MDICASCADE = 0x0227;
inline constexpr UINT WM_MDIICONARRANGE = 0x0228;
inline constexpr UINT WM_MDIGETACTIVE = 0x0229;
inline constexpr UINT WM_MDISETMENU = 0x0230;
inline constexpr UINT WM_MDIREFRESHMENU = 0x0234;

// WM_MDITILE and WM_MDICASCADE: side by side (columns), one above the other
// (rows), leaving disabled children where they are.
inline constexpr WPARAM MDITILE_VERTICAL = 0x0000;
inline constexpr WPARAM MDITILE_HORIZONTAL = 0x0001;
inline constexpr WPARAM MDITILE_SKIPDISABLED = 0x0002;

// The client's style: children keep the style they are made with (else
// they get the overlapped child look).
inline constexpr DWORD MDIS_ALLCHILDSTYLES = 0x0001;
inline constexpr DWORD WS_EX_MDICHILD = 0x00000040;

struct CLIENTCREATESTRUCT {
    HMENU hWindowMenu;
    UINT idFirstChild;
};

// What WM_MDICREATE makes; the child's CREATESTRUCT::lpCreateParams points
// to it, and lParam is the caller's own.
struct MDICREATESTRUCT {
    LPCSTR szClass;
    LPCSTR szTitle;
    HANDLE hOwner;
    int x;
    int y;
    int cx;
    int cy;
    DWORD style;
    LPARAM lParam;
};

// The frame's default procedure: WM_COMMAND of a window-menu item activates
// that child, WM_SIZE gives the client the whole client area, the rest is
// DefWindowProc's.
LRESULT DefFrameProc(HWND frame, HWND client, UINT message, WPARAM wParam, LPARAM lParam);
// A child's default procedure: WM_CHILDACTIVATE and a click activate the
// child through its client; WM_CLOSE destroys it through the client.
LRESULT DefMDIChildProc(HWND child, UINT message, WPARAM wParam, LPARAM lParam);
// Lines up the minimised children of a window along its bottom edge, from
// the left, SM_CXMINSPACING apart; answers the height of a row of icons (0
// when there is none).
UINT ArrangeIconicWindows(HWND window);

// Where a child of the client made with CW_USEDEFAULT goes: the next place
// of the cascade (a step of SM_CYCAPTION + SM_CYFRAME per child made, eight
// places round), three quarters of the client area large. Values other than
// CW_USEDEFAULT are left as they are.
void twMdiDefaultPlacement(HWND client, int* x, int* y, int* cx, int* cy);
