// Top-level windows without a display: a table of the windows made, each with
// its class, title, styles, rectangle, visibility and place in the z-order, and
// the screen's fixed metrics (its capabilities and contexts are the GDI's).
// One lock guards it all, so windows may be made from any thread.
#include <platform/gdi.hpp>
#include <platform/kernel.hpp>
#include <platform/user.hpp>
#include <platform/window.hpp>

#include <algorithm>
#include <array>
#include <mutex>
#include <string_view>

namespace {

// Compared through sameClass, so "static" and "Static" are accepted as well.
constexpr std::array<std::string_view, 1> kKnownClasses = { "STATIC" };

constexpr int kScreenWidth = 1024;
constexpr int kScreenHeight = 768;
constexpr int kFrame = 4;

// GetSystemMetrics answers 0 for an index that has no entry in the table.
struct Metric {
    int index;
    int value;
};
constexpr std::array<Metric, 4> kMetrics = { {
    { SM_CXSCREEN, kScreenWidth },
    { SM_CYSCREEN, kScreenHeight },
    { SM_CXMAXIMIZED, kScreenWidth + 2 * kFrame },
    { SM_CYMAXIMIZED, kScreenHeight + 2 * kFrame },
} };

// Handles count up from here and are never reused, so a stale handle never
// names a newer window.
constexpr std::uintptr_t kFirstHandle = 0x10010;
// The first handles are 0x10010, 0x10014 and 0x10018.
constexpr std::uintptr_t kHandleStep = 4;

struct Windows {
    // std::mutex is not recursive. The public functions take it and pass the state on to the
    // helpers, which must not lock it again.
    std::mutex lock;
    // In order of creation. Destroyed windows stay here, marked, until twResetWindows.
    std::vector<TwWindowRecord> records;
    // Live windows, top first; topmost ones lead.
    std::vector<HWND> zOrder;
    std::uintptr_t nextHandle { kFirstHandle };
};

Windows& windows()
{
    static Windows* state = new Windows; // outlives every static destructor that destroys a window
    return *state;
}

bool sameClass(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
               return lower(x) == lower(y);
           });
}

// The pointer leads into the records vector, so it holds only under the lock and until a record is
// added or the list is cleared.
TwWindowRecord* liveRecord(Windows& state, HWND window)
{
    for (TwWindowRecord& record : state.records) {
        if (record.window == window && !record.destroyed)
            return &record;
    }
    return nullptr;
}

void removeFromZOrder(Windows& state, HWND window)
{
    state.zOrder.erase(std::remove(state.zOrder.begin(), state.zOrder.end(), window), state.zOrder.end());
}

// Where a window of the given kind goes when it comes to the top of its band.
std::size_t topOfBand(Windows& state, bool topmost)
{
    if (topmost)
        return 0;
    std::size_t i = 0;
    // Dereferences without a null test, which relies on zOrder holding live windows only:
    // DestroyWindow marks the record and removes the handle under one lock.
    while (i < state.zOrder.size() && liveRecord(state, state.zOrder[i])->topmost)
        ++i;
    return i;
}

void placeInZOrder(Windows& state, TwWindowRecord& record, HWND insertAfter)
{
    // Taken out first, so that the positions worked out below refer to the list without this
    // window.
    removeFromZOrder(state, record.window);
    if (insertAfter == HWND_TOPMOST)
        record.topmost = true;
    else if (insertAfter == HWND_NOTOPMOST)
        record.topmost = false;

    // Needs the topmost flag already updated, since the flag decides which band is searched. In
    // the order t, a, b with t topmost, an ordinary window gets 1 and a topmost one 0.
    std::size_t at = topOfBand(state, record.topmost);
    // The very end belongs to the ordinary band, so a topmost window sent there gives up its flag.
    if (insertAfter == HWND_BOTTOM) {
        record.topmost = false;
        at = state.zOrder.size();
    } else if (insertAfter != HWND_TOP && insertAfter != HWND_TOPMOST && insertAfter != HWND_NOTOPMOST) {
        auto behind = std::find(state.zOrder.begin(), state.zOrder.end(), insertAfter);
        // A handle not in the list is no failure; the window then goes to the top of its band.
        if (behind != state.zOrder.end()) {
            at = static_cast<std::size_t>(behind - state.zOrder.begin()) + 1;
            // Takes over the flag of the window it now follows, which keeps the topmost ones
            // together at the front.
            record.topmost = liveRecord(state, insertAfter)->topmost;
        }
    }
    state.zOrder.insert(state.zOrder.begin() + static_cast<std::ptrdiff_t>(at), record.window);
}

// Returns false so that callers can set the error and fail in a single return statement.
bool failWindow()
{
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return false;
}

} // namespace

HWND CreateWindowEx(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, int x, int y,
                    int width, int height, HWND parent, HMENU menu, HINSTANCE instance, LPVOID param)
{
    // The refusals come before the lock and the handle counter, so a refused call uses up no
    // handle.
    if (parent || menu) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    // Null and atom values are turned away before className is read as a string.
    if (!className || IS_INTRESOURCE(className)
        || std::none_of(kKnownClasses.begin(), kKnownClasses.end(),
                        [&](std::string_view known) { return sameClass(known, className); })) {
        SetLastError(ERROR_CANNOT_FIND_WND_CLASS);
        return nullptr;
    }
    Windows& state = windows();
    std::lock_guard guard(state.lock);
    TwWindowRecord record {};
    record.window = reinterpret_cast<HWND>(state.nextHandle);
    state.nextHandle += kHandleStep;
    record.className = className;
    record.title = windowName ? windowName : "";
    record.style = style;
    record.exStyle = exStyle;
    // A negative size counts as 0: x = 10 with width -5 gives left and right both 10.
    record.rect = { x, y, x + std::max(width, 0), y + std::max(height, 0) };
    record.visible = (style & WS_VISIBLE) != 0;
    record.topmost = (exStyle & WS_EX_TOPMOST) != 0;
    // The record must be in the list before it is placed, and the reference passed on is to the
    // stored copy, so a change of the topmost flag is kept.
    state.records.push_back(record);
    placeInZOrder(state, state.records.back(), HWND_TOP);
    return record.window;
}

BOOL DestroyWindow(HWND window)
{
    Windows& state = windows();
    std::lock_guard guard(state.lock);
    TwWindowRecord* record = liveRecord(state, window);
    if (!record)
        return failWindow();
    record->destroyed = true;
    record->visible = false;
    removeFromZOrder(state, window);
    return TRUE;
}

BOOL IsWindow(HWND window)
{
    Windows& state = windows();
    std::lock_guard guard(state.lock);
    return liveRecord(state, window) != nullptr;
}

BOOL SetWindowPos(HWND window, HWND insertAfter, int x, int y, int width, int height, UINT flags)
{
    Windows& state = windows();
    std::lock_guard guard(state.lock);
    TwWindowRecord* record = liveRecord(state, window);
    // A window cannot be put behind itself: placeInZOrder removes it first and would no longer
    // find it.
    if (!record || insertAfter == window)
        return failWindow();
    // The move keeps the size and the sizing starts from the new corner, so moving must come
    // first. From an empty rectangle, position 10, 20 and size 30 by 40 give 10, 20, 40, 60.
    if (!(flags & SWP_NOMOVE)) {
        LONG w = record->rect.right - record->rect.left;
        LONG h = record->rect.bottom - record->rect.top;
        record->rect = { x, y, x + w, y + h };
    }
    if (!(flags & SWP_NOSIZE)) {
        record->rect.right = record->rect.left + std::max(width, 0);
        record->rect.bottom = record->rect.top + std::max(height, 0);
    }
    if (!(flags & SWP_NOZORDER))
        placeInZOrder(state, *record, insertAfter);
    if (flags & SWP_SHOWWINDOW)
        record->visible = true;
    // Tested last, so hiding wins when both flags are given.
    if (flags & SWP_HIDEWINDOW)
        record->visible = false;
    return TRUE;
}

BOOL ShowWindow(HWND window, int command)
{
    Windows& state = windows();
    std::lock_guard guard(state.lock);
    TwWindowRecord* record = liveRecord(state, window);
    if (!record)
        return failWindow();
    bool wasVisible = record->visible;
    // Any command other than SW_HIDE shows the window; minimized and maximized states are not told
    // apart.
    record->visible = command != SW_HIDE;
    return wasVisible;
}

BOOL GetWindowRect(HWND window, RECT* rect)
{
    Windows& state = windows();
    std::lock_guard guard(state.lock);
    TwWindowRecord* record = liveRecord(state, window);
    if (!record || !rect)
        return failWindow();
    *rect = record->rect;
    return TRUE;
}

HWND GetActiveWindow()
{
    // No active window is tracked, so the answer is null even while windows are visible.
    return nullptr;
}

int GetSystemMetrics(int index)
{
    for (const Metric& metric : kMetrics) {
        if (metric.index == index)
            return metric.value;
    }
    return 0;
}

// Works out the z-order places on a copy made under the lock. The stored records do not carry
// current places, so zOrder is to be read from this result.
std::vector<TwWindowRecord> twLastWindows()
{
    Windows& state = windows();
    std::lock_guard guard(state.lock);
    std::vector<TwWindowRecord> records = state.records;
    for (TwWindowRecord& record : records) {
        auto at = std::find(state.zOrder.begin(), state.zOrder.end(), record.window);
        record.zOrder = at == state.zOrder.end() ? -1 : static_cast<int>(at - state.zOrder.begin());
    }
    return records;
}

// nextHandle is left as it is, so a handle from before the reset does not come to name a window
// made after it.
void twResetWindows()
{
    Windows& state = windows();
    std::lock_guard guard(state.lock);
    state.records.clear();
    state.zOrder.clear();
    twSetScreenBitsPerPixel(32);
}
