// The fixed tables of the screen: system metrics, system parameters, system
// colours and the double-click time, the same on every machine so that
// layouts and pixels are too. (The screen's capabilities are the drawing
// layer's, with its device contexts.)
#include "wm.hpp"

#include <platform/window.hpp>

#include <algorithm>

namespace tw::user {

namespace {

// Answers questions about the screen from constant tables, and keeps the few values that can be
// changed (drag size, dragging full windows, replaced colours) in the window manager's state under
// its mutex. Readers take a changeable value from that state and the rest from the tables. Setters
// change the state under the lock, give the lock up, and only then tell the top-level windows, so
// that a window handling the message can call back into these functions.
constexpr int kScreenWidth = 1024;
constexpr int kScreenHeight = 768;
// The frame counts once on each side of a maximized window, so SM_CXMAXIMIZED is 1024 + 2 * 4 =
// 1032.
constexpr int kFrame = 4;
// Comes off the screen's height for SM_CYFULLSCREEN: 768 - 19 = 749.
constexpr int kCaption = 19;

struct Metric {
    int index;
    int value;
};

constexpr Metric kMetrics[] = {
    { SM_CXSCREEN, kScreenWidth },
    { SM_CYSCREEN, kScreenHeight },
    { SM_CXVSCROLL, 16 },
    { SM_CYHSCROLL, 16 },
    { SM_CYCAPTION, kCaption },
    { SM_CXBORDER, 1 },
    { SM_CYBORDER, 1 },
    { SM_CXDLGFRAME, 3 },
    { SM_CYDLGFRAME, 3 },
    { SM_CYVTHUMB, 16 },
    { SM_CXHTHUMB, 16 },
    { SM_CXICON, 32 },
    { SM_CYICON, 32 },
    { SM_CXCURSOR, 32 },
    { SM_CYCURSOR, 32 },
    { SM_CYMENU, 19 },
    { SM_CXFULLSCREEN, kScreenWidth },
    { SM_CYFULLSCREEN, kScreenHeight - kCaption },
    { SM_CYKANJIWINDOW, 0 },
    { SM_MOUSEPRESENT, 1 },
    { SM_CYVSCROLL, 16 },
    { SM_CXHSCROLL, 16 },
    { SM_DEBUG, 0 },
    { SM_SWAPBUTTON, 0 },
    { SM_CXMIN, 112 },
    { SM_CYMIN, 27 },
    { SM_CXSIZE, 18 },
    { SM_CYSIZE, 18 },
    { SM_CXFRAME, kFrame },
    { SM_CYFRAME, kFrame },
    { SM_CXMINTRACK, 112 },
    { SM_CYMINTRACK, 27 },
    { SM_CXDOUBLECLK, 4 },
    { SM_CYDOUBLECLK, 4 },
    { SM_CXICONSPACING, 75 },
    { SM_CYICONSPACING, 75 },
    { SM_MENUDROPALIGNMENT, 0 },
    { SM_DBCSENABLED, 0 },
    { SM_CMOUSEBUTTONS, 3 },
    { SM_CXEDGE, 2 },
    { SM_CYEDGE, 2 },
    { SM_CXMINSPACING, 160 },
    { SM_CYMINSPACING, 24 },
    { SM_CXSMICON, 16 },
    { SM_CYSMICON, 16 },
    { SM_CYSMCAPTION, 15 },
    { SM_CXSMSIZE, 12 },
    { SM_CYSMSIZE, 14 },
    { SM_CXMENUSIZE, 18 },
    { SM_CYMENUSIZE, 18 },
    { SM_ARRANGE, 8 },
    { SM_CXMINIMIZED, 160 },
    { SM_CYMINIMIZED, 24 },
    { SM_CXMAXTRACK, kScreenWidth + 12 },
    { SM_CYMAXTRACK, kScreenHeight + 12 },
    { SM_CXMAXIMIZED, kScreenWidth + 2 * kFrame },
    { SM_CYMAXIMIZED, kScreenHeight + 2 * kFrame },
    { SM_NETWORK, 1 },
    { SM_CLEANBOOT, 0 },
    { SM_SHOWSOUNDS, 0 },
    { SM_CXMENUCHECK, 13 },
    { SM_CYMENUCHECK, 13 },
    { SM_SLOWMACHINE, 0 },
    { SM_MIDEASTENABLED, 0 },
};

// Packs red into the lowest byte, then green, then blue: rgb(0, 128, 128) gives 0x808000. Each
// part must be at most 255, or it runs into the next one's byte.
constexpr DWORD rgb(unsigned red, unsigned green, unsigned blue)
{
    return DWORD(red) | DWORD(green) << 8 | DWORD(blue) << 16;
}

// By index, COLOR_SCROLLBAR to COLOR_INFOBK.
constexpr std::array<DWORD, 25> kSysColors = {
    rgb(192, 192, 192), rgb(0, 128, 128),   rgb(0, 0, 128),     rgb(128, 128, 128), rgb(192, 192, 192),
    rgb(255, 255, 255), rgb(0, 0, 0),       rgb(0, 0, 0),       rgb(0, 0, 0),       rgb(255, 255, 255),
    rgb(192, 192, 192), rgb(192, 192, 192), rgb(128, 128, 128), rgb(0, 0, 128),     rgb(255, 255, 255),
    rgb(192, 192, 192), rgb(128, 128, 128), rgb(128, 128, 128), rgb(0, 0, 0),       rgb(192, 192, 192),
    rgb(255, 255, 255), rgb(0, 0, 0),       rgb(223, 223, 223), rgb(0, 0, 0),       rgb(255, 255, 225),
};

constexpr UINT kDoubleClickTime = 500;

void sendToTopLevelWindows(UINT message, WPARAM wParam, LPARAM lParam)
{
    // The handles are copied under the lock and the messages sent after it, since a handler may
    // take the lock itself or change the list of top-level windows.
    std::vector<HWND> windows;
    {
        Lock lock(wm().mutex);
        for (Window* window : wm().topLevel)
            windows.push_back(window->handle);
    }
    for (HWND window : windows)
        sendLocal(window, message, wParam, lParam);
}

} // namespace

} // namespace tw::user

using namespace tw::user;

int GetSystemMetrics(int index)
{
    // The drag sizes can be set through SystemParametersInfo, so they are read from the shared
    // state and have no row in kMetrics.
    if (index == SM_CXDRAG || index == SM_CYDRAG) {
        Lock lock(wm().mutex);
        return index == SM_CXDRAG ? wm().dragWidth : wm().dragHeight;
    }
    for (const Metric& metric : kMetrics) {
        if (metric.index == index)
            return metric.value;
    }
    // An unknown index answers 0 and sets no error, so a caller cannot tell it from a metric whose
    // value is 0, such as SM_DEBUG.
    return 0;
}

BOOL SystemParametersInfo(UINT action, UINT value, LPVOID data, UINT winIni)
{
    Wm& state = wm();
    {
        Lock lock(state.mutex);
        switch (action) {
        case SPI_GETWORKAREA:
            // A null pointer leaves the switch for the same error exit as an unknown action.
            if (!data)
                break;
            *static_cast<RECT*>(data) = RECT { 0, 0, kScreenWidth, kScreenHeight };
            return TRUE;
        case SPI_GETDRAGFULLWINDOWS:
            if (!data)
                break;
            *static_cast<BOOL*>(data) = state.dragFullWindows ? TRUE : FALSE;
            return TRUE;
        case SPI_SETDRAGFULLWINDOWS:
        case SPI_SETDRAGWIDTH:
        case SPI_SETDRAGHEIGHT:
            if (action == SPI_SETDRAGFULLWINDOWS)
                state.dragFullWindows = value != 0;
            else
                (action == SPI_SETDRAGWIDTH ? state.dragWidth : state.dragHeight) = static_cast<int>(value);
            // Given up before sending: a window that handles WM_SETTINGCHANGE may well ask for the
            // new drag size, which needs this mutex.
            lock.unlock();
            if (winIni & SPIF_SENDCHANGE)
                sendToTopLevelWindows(WM_SETTINGCHANGE, action, 0);
            return TRUE;
        default:
            break;
        }
    }
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
}

DWORD GetSysColor(int index)
{
    // An index outside 0 to 24 answers 0, the same value as black.
    if (index < 0 || std::size_t(index) >= kSysColors.size())
        return 0;
    Lock lock(wm().mutex);
    // A separate flag marks a replaced colour, because 0 is a valid colour and could not stand for
    // "not set".
    return wm().sysColorSet[std::size_t(index)] ? wm().sysColors[std::size_t(index)] : kSysColors[std::size_t(index)];
}

void twSetSysColors(int count, const int* indexes, const DWORD* colours)
{
    {
        Lock lock(wm().mutex);
        for (int i = 0; i < count && indexes && colours; ++i) {
            // A bad index is skipped and the others still apply; when an index comes twice, the
            // later colour stays.
            if (indexes[i] < 0 || std::size_t(indexes[i]) >= kSysColors.size())
                continue;
            wm().sysColors[std::size_t(indexes[i])] = colours[i];
            wm().sysColorSet[std::size_t(indexes[i])] = true;
        }
    }
    // Sent even when no colour was changed, for instance with a null array.
    sendToTopLevelWindows(WM_SYSCOLORCHANGE, 0, 0);
}

UINT GetDoubleClickTime()
{
    return kDoubleClickTime;
}
