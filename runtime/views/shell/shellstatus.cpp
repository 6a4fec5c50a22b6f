// The shell's status bar: made as a child window of the shell's window
// when the shell names the field of its object that the bar shows, and
// bound to that object's status object.
#include <shell.hpp>

#include <platform/window.hpp>

void KelShell::statusBarPlace(long& height, bool& atTop)
{
    height = 0;
    atTop = false;
    CWnd* bar = fStatusBar ? fStatusBar->getCWnd() : nullptr;
    HWND window = bar ? bar->GetSafeHwnd() : nullptr;
    if (!window || !IsWindow(window))
        return;
    RECT rect {};
    GetWindowRect(window, &rect);
    height = rect.bottom - rect.top;
}

void KelShell::updateStatusBarPanes() { }

void KelShell::setUpStatusBarControl() { }

void KelShell::setUpStatusBar() { }
