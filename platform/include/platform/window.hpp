// The least of a window system the platform layer has so far: top-level
// windows that exist, have a place, a size, a visibility and a z-order, and
// are destroyed; a screen of fixed metrics whose colour depth tests may set;
// and a record of the windows made, so that tests see what the framework
// asked for. Nothing is drawn and no message reaches a window yet: with no
// display a window shows no pixels. Window classes: only "STATIC" is known.
#pragma once

#include <platform/gdi.hpp>
#include <platform/types.hpp>

#include <string>
#include <vector>

struct HMENU__;
typedef HMENU__* HMENU;

// Error codes of this area, beside the kernel's (GetLastError).
inline constexpr DWORD ERROR_CANNOT_FIND_WND_CLASS = 1407;

inline constexpr DWORD WS_POPUP = 0x80000000;
inline constexpr DWORD WS_VISIBLE = 0x10000000;
inline constexpr DWORD WS_BORDER = 0x00800000;
inline constexpr DWORD WS_EX_TOPMOST = 0x00000008;
inline constexpr DWORD WS_EX_TOOLWINDOW = 0x00000080;

// Windows are top-level here: a parent or menu is refused
// (ERROR_INVALID_PARAMETER), an unknown class fails with
// ERROR_CANNOT_FIND_WND_CLASS. A negative size counts as 0.
HWND CreateWindowEx(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, int x, int y,
                    int width, int height, HWND parent, HMENU menu, HINSTANCE instance,
                    LPVOID param);
// ERROR_INVALID_WINDOW_HANDLE for a handle that names no live window. Handles
// are never handed out twice in a process.
BOOL DestroyWindow(HWND window);
BOOL IsWindow(HWND window);

#define HWND_TOP (reinterpret_cast<HWND>(0))
#define HWND_BOTTOM (reinterpret_cast<HWND>(1))
#define HWND_TOPMOST (reinterpret_cast<HWND>(-1))
#define HWND_NOTOPMOST (reinterpret_cast<HWND>(-2))

inline constexpr UINT SWP_NOSIZE = 0x0001;
inline constexpr UINT SWP_NOMOVE = 0x0002;
inline constexpr UINT SWP_NOZORDER = 0x0004;
inline constexpr UINT SWP_NOACTIVATE = 0x0010;
inline constexpr UINT SWP_SHOWWINDOW = 0x0040;
inline constexpr UINT SWP_HIDEWINDOW = 0x0080;

// Place, size and z-order in one call. `insertAfter` is HWND_TOP, HWND_BOTTOM,
// HWND_TOPMOST, HWND_NOTOPMOST or a window to go just behind; topmost windows
// stay above the others.
BOOL SetWindowPos(HWND window, HWND insertAfter, int x, int y, int width, int height, UINT flags);

inline constexpr int SW_HIDE = 0;
inline constexpr int SW_SHOWNORMAL = 1;
inline constexpr int SW_SHOW = 5;
inline constexpr int SW_SHOWNA = 8;

// Answers whether the window was visible before.
BOOL ShowWindow(HWND window, int command);
BOOL GetWindowRect(HWND window, RECT* rect);
// No window is ever activated yet: null.
HWND GetActiveWindow();

// Screen metrics: a 1024 x 768 screen without a task bar, so a maximised
// window is the screen plus a 4-pixel frame on every side.
inline constexpr int SM_CXSCREEN = 0;
inline constexpr int SM_CYSCREEN = 1;
inline constexpr int SM_CXMAXIMIZED = 61;
inline constexpr int SM_CYMAXIMIZED = 62;
// 0 for a metric not in the table.
int GetSystemMetrics(int index);

// --- For tests -------------------------------------------------------------------------

// Every window made since the last reset, in creation order, with its state
// now (the last place and size of a destroyed one).
struct TwWindowRecord {
    HWND window;
    std::string className;
    std::string title;
    DWORD style;
    DWORD exStyle;
    RECT rect;
    bool visible;
    bool topmost;
    // 0 for the top of the z-order; -1 once destroyed.
    int zOrder;
    bool destroyed;
};
std::vector<TwWindowRecord> twLastWindows();
// Destroys the live windows, forgets the records and sets the screen back to
// 32 bits per pixel (twSetScreenBitsPerPixel).
void twResetWindows();
