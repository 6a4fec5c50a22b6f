// What the common controls and their users share, as far as the window
// system's other areas need it: the tool record of the tool-tip control
// ("tooltips_class32") and the messages the class library sends it. The
// controls themselves are the controls area's.
#pragma once

#include <platform/messages.hpp>
#include <platform/types.hpp>

inline constexpr char TOOLTIPS_CLASS[] = "tooltips_class32";

// The tool-tip control's style: tips show even when the window is inactive.
inline constexpr DWORD TTS_ALWAYSTIP = 0x01;

// A tool: a window (TTF_IDISHWND: uId is the tool's window) or a rectangle
// of one. cbSize is 44.
struct TOOLINFO {
    UINT cbSize;
    UINT uFlags;
    HWND hwnd;
    UINT_PTR uId;
    RECT rect;
    HINSTANCE hinst;
    LPSTR lpszText;
    LPARAM lParam;
};
static_assert(sizeof(TOOLINFO) == 44, "the tool record is 44 bytes");

inline constexpr UINT TTF_IDISHWND = 0x0001;
inline constexpr UINT TTF_CENTERTIP = 0x0002;
inline constexpr UINT TTF_SUBCLASS = 0x0010;
// The class library's own flags of a tool that its hit test answers: the
// tip shows even when the window is not active, and the tool is no button.
inline constexpr UINT TTF_ALWAYSTIP = 0x40000000;
inline constexpr UINT TTF_NOTBUTTON = 0x80000000;

// The text is asked for when it is shown.
#define LPSTR_TEXTCALLBACK (reinterpret_cast<LPSTR>(static_cast<LONG_PTR>(-1)))

inline constexpr UINT TTM_ACTIVATE = WM_USER + 1;
inline constexpr UINT TTM_ADDTOOL = WM_USER + 4;
inline constexpr UINT TTM_DELTOOL = WM_USER + 5;
inline constexpr UINT TTM_RELAYEVENT = WM_USER + 7;
inline constexpr UINT TTM_GETTOOLINFO = WM_USER + 8;
inline constexpr UINT TTM_WINDOWFROMPOINT = WM_USER + 16;
inline constexpr UINT TTM_POP = WM_USER + 28;
