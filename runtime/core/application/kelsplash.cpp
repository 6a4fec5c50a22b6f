// The splash screen: a bordered pop-up of the program's "SPLASH" bitmap
// ("SPLASH16" on a palette screen), centred, painted from a memory context
// by a window procedure of its own that keeps it in front while the program
// is active.
#include "kelsplash.hpp"

#include "kelapp.hpp"
#include "kelsystem.hpp"

#include <platform/afx_module.hpp>
#include <platform/gdi.hpp>
#include <platform/kernel.hpp>
#include <platform/user.hpp>
#include <platform/window.hpp>

#include <memory>

namespace {

// What the window procedure reads, set while a splash is shown.
struct Painting {
    HWND window { nullptr };
    HDC memory { nullptr };
    SIZE size {};
    WNDPROC previous { nullptr };
};
constinit Painting gPainting {};

LRESULT CALLBACK splashProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// The splash's window, its context, the memory context with the bitmap and
// what that replaced; the destructor takes them down in the reverse order.
class SplashScreen {
public:
    SplashScreen(HWND window, HBITMAP bitmap) : fWindow(window), fBitmap(bitmap)
    {
        gPainting.window = window;
        gPainting.previous = reinterpret_cast<WNDPROC>(
            SetWindowLong(window, GWL_WNDPROC, reinterpret_cast<LONG>(&splashProc)));
        fWindowDC = GetDC(window);
        fMemory = CreateCompatibleDC(fWindowDC);
        fPrevious = SelectObject(fMemory, fBitmap);
        BITMAP info {};
        GetObject(fBitmap, sizeof info, &info);
        gPainting.memory = fMemory;
        gPainting.size = SIZE { info.bmWidth, info.bmHeight };
    }
    SplashScreen(const SplashScreen&) = delete;
    SplashScreen& operator=(const SplashScreen&) = delete;
    ~SplashScreen()
    {
        SelectObject(fMemory, fPrevious);
        DeleteDC(fMemory);
        ReleaseDC(fWindow, fWindowDC);
        DeleteObject(fBitmap);
        DestroyWindow(fWindow);
        gPainting = Painting {};
    }

    HDC windowDC() const { return fWindowDC; }

private:
    HWND fWindow;
    HBITMAP fBitmap;
    HDC fWindowDC { nullptr };
    HDC fMemory { nullptr };
    HGDIOBJ fPrevious { nullptr };
};

std::unique_ptr<SplashScreen> gSplash;
bool gSplashShownOnce = false;

void copyBitmap(HDC dc)
{
    BitBlt(dc, 0, 0, gPainting.size.cx, gPainting.size.cy, gPainting.memory, 0, 0, SRCCOPY);
}

void redrawNow(HWND window)
{
    RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
}

LRESULT CALLBACK splashProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    AFX_MANAGE_STATE(KEL_GET_MODULE_STATE());
    if (window == gPainting.window) {
        switch (message) {
        case WM_ACTIVATE:
        case WM_ACTIVATEAPP:
            if (wParam) {
                SetWindowPos(window, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
                redrawNow(window);
                return 0;
            }
            if (message == WM_ACTIVATEAPP) {
                // Behind the topmost windows, in front of the others.
                SetWindowPos(window, HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
                redrawNow(window);
                return 0;
            }
            break;
        case WM_PAINT: {
            PAINTSTRUCT paint {};
            HDC dc = BeginPaint(window, &paint);
            copyBitmap(dc);
            EndPaint(window, &paint);
            return 0;
        }
        case WM_ERASEBKGND:
            return 1;
        default:
            break;
        }
    }
    return CallWindowProc(gPainting.previous ? gPainting.previous : DefWindowProc, window, message, wParam, lParam);
}

// The bitmap for the screen's depth; a palette screen never gets the
// full-colour one.
HBITMAP splashBitmap(HINSTANCE module)
{
    HDC screen = GetDC(nullptr);
    int bits = GetDeviceCaps(screen, BITSPIXEL);
    ReleaseDC(nullptr, screen);
    if (bits >= 16) {
        if (HBITMAP full = LoadBitmap(module, "SPLASH"))
            return full;
    }
    return LoadBitmap(module, "SPLASH16");
}

bool programHasMainWindow()
{
    CWinApp* app = AfxGetApp();
    return app && app->m_pMainWnd;
}

} // namespace

void kelShowSplashOnce()
{
    if (gSplashShownOnce || programHasMainWindow())
        return;
    gSplashShownOnce = true;
    kelShowSplash(GetModuleHandle(nullptr));
}

bool kelShowSplash(HINSTANCE module)
{
    kelKillSplash();
    HBITMAP bitmap = splashBitmap(module);
    if (!bitmap)
        return false;
    HWND window = CreateWindowEx(WS_EX_TOOLWINDOW, "STATIC", "", WS_POPUP | WS_BORDER, 0, 0, 0, 0, nullptr, nullptr,
                                 module, nullptr);
    if (!window) {
        DeleteObject(bitmap);
        return false;
    }
    SetWindowPos(window, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    gSplash = std::make_unique<SplashScreen>(window, bitmap);

    bool newShell = kelIsWin95Interface();
    int areaWidth = GetSystemMetrics(newShell ? SM_CXMAXIMIZED : SM_CXSCREEN);
    int areaHeight = GetSystemMetrics(newShell ? SM_CYMAXIMIZED : SM_CYSCREEN);
    SIZE size = gPainting.size;
    SetWindowPos(window, nullptr, (areaWidth - size.cx - 2) / 2, (areaHeight - size.cy - 2) / 2, size.cx + 2,
                 size.cy + 2, SWP_NOZORDER);
    ShowWindow(window, SW_SHOW);
    copyBitmap(gSplash->windowDC());
    UpdateWindow(window);
    return true;
}

void kelKillSplash()
{
    gSplash.reset();
}
