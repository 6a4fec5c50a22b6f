// The splash screen. With no display the window shows no pixels; it is made,
// placed, shown and destroyed all the same, so that the platform sees the
// framework's request. The bitmap is read from the module's resources only for
// its size: nothing is drawn yet.
#include "kelsplash.hpp"

#include "kelsystem.hpp"

#include <platform/afx_module.hpp>
#include <platform/kernel.hpp>
#include <platform/resource.hpp>
#include <platform/window.hpp>

#include <cstdint>
#include <cstring>
#include <optional>

namespace {

struct BitmapSize {
    int width;
    int height;
};

// A bitmap resource starts with its 40-byte information header: its size,
// then the width and the height (negative for a top-down bitmap), little
// endian.
constexpr DWORD kInfoHeaderSize = 40;

std::int32_t readInt32(const BYTE* p)
{
    return static_cast<std::int32_t>(std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8
                                     | std::uint32_t(p[2]) << 16 | std::uint32_t(p[3]) << 24);
}

std::optional<BitmapSize> bitmapSize(HINSTANCE module, const char* name)
{
    HRSRC found = FindResource(module, name, RT_BITMAP);
    if (!found)
        return std::nullopt;
    DWORD size = SizeofResource(module, found);
    auto data = static_cast<const BYTE*>(LockResource(LoadResource(module, found)));
    if (!data || size < kInfoHeaderSize || readInt32(data) < static_cast<std::int32_t>(kInfoHeaderSize))
        return std::nullopt;
    std::int32_t width = readInt32(data + 4);
    std::int32_t height = readInt32(data + 8);
    if (width <= 0 || height == 0 || height == INT32_MIN)
        return std::nullopt;
    return BitmapSize { width, height < 0 ? -height : height };
}

// The bitmap for the screen's depth; a palette screen never gets the
// full-colour one.
std::optional<BitmapSize> splashBitmap(HINSTANCE module)
{
    HDC screen = GetDC(nullptr);
    int bits = GetDeviceCaps(screen, BITSPIXEL);
    ReleaseDC(nullptr, screen);
    if (bits >= 16) {
        if (auto full = bitmapSize(module, "SPLASH"))
            return full;
    }
    return bitmapSize(module, "SPLASH16");
}

class SplashWindow {
public:
    explicit SplashWindow(HWND window) : fWindow(window) { }
    SplashWindow(const SplashWindow&) = delete;
    SplashWindow& operator=(const SplashWindow&) = delete;
    ~SplashWindow() { DestroyWindow(fWindow); }

    HWND handle() const { return fWindow; }

private:
    HWND fWindow;
};

std::optional<SplashWindow> gSplash;
bool gSplashShownOnce = false;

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
    std::optional<BitmapSize> bitmap = splashBitmap(module);
    if (!bitmap)
        return false;
    HWND window = CreateWindowEx(WS_EX_TOOLWINDOW, "STATIC", "", WS_POPUP | WS_BORDER, 0, 0, 0, 0,
                                 nullptr, nullptr, module, nullptr);
    if (!window)
        return false;
    gSplash.emplace(window);
    SetWindowPos(window, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);

    bool newShell = kelIsWin95Interface();
    int areaWidth = GetSystemMetrics(newShell ? SM_CXMAXIMIZED : SM_CXSCREEN);
    int areaHeight = GetSystemMetrics(newShell ? SM_CYMAXIMIZED : SM_CYSCREEN);
    SetWindowPos(window, nullptr, (areaWidth - bitmap->width - 2) / 2,
                 (areaHeight - bitmap->height - 2) / 2, bitmap->width + 2, bitmap->height + 2,
                 SWP_NOZORDER);
    ShowWindow(window, SW_SHOW);
    return true;
}

void kelKillSplash()
{
    gSplash.reset();
}
