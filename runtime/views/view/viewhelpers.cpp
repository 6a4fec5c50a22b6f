// Helpers on a view's window and bounds.
#include <viewhelpers.hpp>

#include <view.hpp>

#include <platform/controls.hpp>
#include <platform/messages.hpp>
#include <platform/user.hpp>

namespace {

long withBits(long value, bool set, long bits)
{
    return set ? (value | bits) : (value & ~bits);
}

} // namespace

void kelSetWindowStyle(HWND window, bool set, long bits)
{
    SetWindowLong(window, GWL_STYLE, withBits(GetWindowLong(window, GWL_STYLE), set, bits));
}

void kelSetWindowExStyle(HWND window, bool set, long bits)
{
    SetWindowLong(window, GWL_EXSTYLE, withBits(GetWindowLong(window, GWL_EXSTYLE), set, bits));
}

void kelSetClassStyle(HWND window, bool set, long bits)
{
    SetClassLong(window, GCL_STYLE, withBits(static_cast<long>(GetClassLong(window, GCL_STYLE)), set, bits));
}

LRESULT kelSetButtonStyle(KelView* view, unsigned style)
{
    HWND window = view ? view->getHWND() : nullptr;
    if (!window)
        return 0;
    return SendMessage(window, BM_SETSTYLE, style & 0xFFFF, TRUE);
}

void kelSetWindowTextFromView(KelView* view)
{
    HWND window = view ? view->getHWND() : nullptr;
    if (!window)
        return;
    SendMessage(window, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(static_cast<const char*>(view->getTitle())));
}

short kelClassifyBoundsInRect(KelView* view, KelRect area)
{
    if (!view)
        return 0;
    const KelRect& b = view->getBounds();
    if (b.left >= area.left && b.top >= area.top && b.right <= area.right && b.bottom <= area.bottom)
        return 1;
    if (b.right >= area.left && b.bottom >= area.top && area.right >= b.left && area.bottom >= b.top)
        return 2;
    return 0;
}
