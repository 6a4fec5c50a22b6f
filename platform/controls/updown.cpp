// "msctls_updown32": two arrow buttons, one above the other or (UDS_HORZ)
// side by side, that step a position within a range. A press asks the parent
// UDN_DELTAPOS, then tells it the new position as SB_THUMBPOSITION in
// WM_VSCROLL (WM_HSCROLL), and SB_ENDSCROLL at the release. A buddy window
// may show the position as its text (UDS_SETBUDDYINT).
#include "control.hpp"

#include <platform/commctrl.hpp>
#include <platform/kernel.hpp>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

namespace tw::controls {

namespace {

// A held arrow steps again after the first delay, then at each repeat.
constexpr UINT_PTR kRepeatTimer = 0x5D01;
constexpr UINT kFirstRepeat = 400;
constexpr UINT kRepeat = 100;

// The state of one control window, kept in upDowns() from WM_NCCREATE until WM_NCDESTROY. The
// bounds may stand in either order, so code that compares against them first takes their minimum
// and maximum.
struct UpDown {
    // The arrow toward `upper` is the up (right) one, whichever bound is larger.
    int lower { 0 };
    int upper { 100 };
    // Stays between the two bounds: a new range, a set position, a number read from the buddy and
    // a step are each brought back inside them.
    int position { 0 };
    int base { 10 };
    // The handle is held but not owned; the buddy can be destroyed first, which is why its text is
    // touched only after an IsWindow check.
    HWND buddy { nullptr };
    // Has at least one entry, since UDM_SETACCEL refuses an empty table. The default entry steps
    // by 1 from the first moment.
    std::vector<UDACCEL> accel { UDACCEL { 0, 1 } };
    // The arrow held down: 1 toward upper, -1 toward lower, 0 none; since
    // when, and whether the mouse is still over it.
    int pressed { 0 };
    DWORD pressedAt { 0 };
    bool over { false };
};

StateTable<UpDown>& upDowns()
{
    // Allocated once and not deleted, so the table can still be looked up while other static
    // objects are destroyed at exit.
    static auto* table = new StateTable<UpDown>;
    return *table;
}

// Tells whether a reference taken before a call into the parent still belongs to this window. It
// compares the address alone and does not read the control, so it can be asked after the state has
// been dropped.
bool alive(HWND window, const UpDown& control)
{
    return upDowns().find(window) == &control;
}

bool horizontal(HWND window)
{
    return hasStyle(window, UDS_HORZ);
}

int clampTo(const UpDown& control, int value)
{
    return std::clamp(value, std::min(control.lower, control.upper), std::max(control.lower, control.upper));
}

// The arrow under a client point: 1 the up (right) one, -1 the other.
int arrowAt(HWND window, POINT point)
{
    RECT client {};
    GetClientRect(window, &client);
    // The halves meet at the integer midpoint, the same split that paint draws. In a client area
    // 21 high the midpoint is 10, so y 9 is the up arrow and y 10 the down arrow.
    if (horizontal(window))
        return point.x >= client.right / 2 ? 1 : -1;
    return point.y < client.bottom / 2 ? 1 : -1;
}

void showInBuddy(HWND window, const UpDown& control)
{
    if (!control.buddy || !hasStyle(window, UDS_SETBUDDYINT) || !IsWindow(control.buddy))
        return;
    char text[40];
    // Hexadecimal text has a prefix and at least four digits, so 255 shows as 0x00FF in base 16
    // and as 255 in base 10.
    if (control.base == 16)
        std::snprintf(text, sizeof text, "0x%04X", unsigned(control.position) & 0xFFFFu);
    else
        std::snprintf(text, sizeof text, "%d", control.position);
    SetWindowText(control.buddy, text);
}

// Reads the buddy's number into the position; false when it holds none.
bool readBuddy(HWND window, UpDown& control)
{
    // Without a buddy to read, the stored position is already the answer, so this counts as
    // success.
    if (!control.buddy || !hasStyle(window, UDS_SETBUDDYINT) || !IsWindow(control.buddy))
        return true;
    char text[64] = {};
    GetWindowText(control.buddy, text, sizeof text);
    std::string digits;
    // Commas are dropped as group separators, so "1,234" reads as 1234.
    for (const char* c = text; *c; ++c) {
        if (*c != ',')
            digits += *c;
    }
    char* end = nullptr;
    long value = std::strtol(digits.c_str(), &end, control.base == 16 ? 16 : 10);
    // The whole text has to be a number: "12a" leaves end at the 'a' and is refused, and the
    // stored position stays as it was. In base 16 strtol accepts the 0x prefix that showInBuddy
    // writes.
    if (digits.empty() || (end && *end))
        return false;
    control.position = clampTo(control, int(value));
    return true;
}

// The increment of an arrow held for `seconds`: the last accelerator due.
int increment(const UpDown& control, DWORD seconds)
{
    int step = 1;
    for (const UDACCEL& accel : control.accel) {
        if (accel.nSec <= seconds)
            step = int(accel.nInc);
    }
    return step;
}

// One step of the arrow `toward` (1 up, -1 down), as the parent allows.
void stepBy(HWND window, UpDown& control, int toward, DWORD seconds = 0)
{
    // Takes over what the user typed in the buddy, so the step starts from the number on show. If
    // the text is no number, the step starts from the stored position.
    readBuddy(window, control);
    // With lower 100 and upper 0 the sign is -1, so the up arrow takes 50 to 49, still toward
    // upper.
    int sign = control.upper >= control.lower ? 1 : -1;
    int delta = toward * sign * increment(control, seconds);
    NMUPDOWN note {};
    note.iPos = control.position;
    note.iDelta = delta;
    // A nonzero answer from the parent cancels the step. The parent's handler may also destroy
    // this window, and then control must not be touched again.
    if (notifyParent(window, note.hdr, UDN_DELTAPOS) || !alive(window, control))
        return;
    int low = std::min(control.lower, control.upper);
    int high = std::max(control.lower, control.upper);
    // The delta is read back from the note, so a change the parent made to iDelta takes effect.
    int next = control.position + note.iDelta;
    // Wrapping lands on the opposite bound and drops the excess: in 0 to 100, a step of 5 from 98
    // gives 103 and then 0. Without UDS_WRAP the same step stops at 100.
    if (next > high || next < low) {
        if (hasStyle(window, UDS_WRAP))
            next = next > high ? low : high;
        else
            next = std::clamp(next, low, high);
    }
    // At a bound without wrapping nothing moved, so neither the buddy nor the parent hears of it.
    if (next == control.position)
        return;
    control.position = next;
    showInBuddy(window, control);
    if (HWND parent = GetParent(window))
        SendMessage(parent, horizontal(window) ? WM_HSCROLL : WM_VSCROLL,
                    MAKEWPARAM(SB_THUMBPOSITION, control.position), reinterpret_cast<LPARAM>(window));
}

// Ends a series of steps for the parent. The callers do this last, as the parent may destroy the
// window while handling it.
void endScroll(HWND window, const UpDown& control)
{
    if (HWND parent = GetParent(window))
        SendMessage(parent, horizontal(window) ? WM_HSCROLL : WM_VSCROLL, MAKEWPARAM(SB_ENDSCROLL, control.position),
                    reinterpret_cast<LPARAM>(window));
}

// With UDS_ALIGNRIGHT or UDS_ALIGNLEFT the control sits inside the buddy's
// edge, the buddy narrowed by the control's width.
void alignToBuddy(HWND window, const UpDown& control)
{
    if (!control.buddy || !(hasStyle(window, UDS_ALIGNRIGHT) || hasStyle(window, UDS_ALIGNLEFT)))
        return;
    HWND parent = GetParent(window);
    RECT buddy {};
    GetWindowRect(control.buddy, &buddy);
    // The window rectangle is in screen coordinates, while MoveWindow expects those of the parent.
    // The RECT is mapped as its two corner points.
    MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&buddy), 2);
    RECT own {};
    GetWindowRect(window, &own);
    int width = own.right - own.left;
    int height = buddy.bottom - buddy.top;
    // For a buddy from 10 to 110 and a control 16 wide, the buddy becomes 10 to 94 and the control
    // takes 94 to 110. The left case mirrors this, and both take the buddy's height.
    if (hasStyle(window, UDS_ALIGNRIGHT)) {
        MoveWindow(control.buddy, buddy.left, buddy.top, buddy.right - buddy.left - width, height, TRUE);
        MoveWindow(window, buddy.right - width, buddy.top, width, height, TRUE);
    } else {
        MoveWindow(control.buddy, buddy.left + width, buddy.top, buddy.right - buddy.left - width, height, TRUE);
        MoveWindow(window, buddy.left, buddy.top, width, height, TRUE);
    }
}

void paint(HWND window, const UpDown& control, HDC dc)
{
    RECT client {};
    GetClientRect(window, &client);
    bool across = horizontal(window);
    // Both halves start as the full client area and are then cut at the midpoint, so an odd pixel
    // goes to the second half.
    RECT halves[2] = { client, client };
    if (across) {
        halves[0].right = client.right / 2;
        halves[1].left = client.right / 2;
    } else {
        halves[0].bottom = client.bottom / 2;
        halves[1].top = client.bottom / 2;
    }
    bool enabled = IsWindowEnabled(window);
    for (int i = 0; i < 2; ++i) {
        // halves[0] is the up (left) arrow: toward upper when vertical, lower when horizontal.
        int toward = across ? (i == 0 ? -1 : 1) : (i == 0 ? 1 : -1);
        RECT face = halves[i];
        if (control.pressed == toward)
            sunken(dc, face);
        else
            raised(dc, face);
        fillSys(dc, face, COLOR_3DFACE);
        // The arrow codes used here are 0 and 1 for the upper and lower half, 2 and 3 for the left
        // and right one.
        int direction = across ? (i == 0 ? 2 : 3) : (i == 0 ? 0 : 1);
        // The glyph of a held arrow moves one pixel right and down, so that it seems to sink with
        // its face.
        if (control.pressed == toward)
            OffsetRect(&face, 1, 1);
        arrow(dc, face, direction, enabled ? COLOR_BTNTEXT : COLOR_GRAYTEXT);
    }
}

} // namespace

LRESULT CALLBACK upDownProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    // The state has to exist before the lookup below, so that WM_NCCREATE and what follows find
    // it. Messages that come before it or after WM_NCDESTROY go to DefWindowProc.
    if (message == WM_NCCREATE)
        upDowns().make(window);
    UpDown* control = upDowns().find(window);
    if (!control)
        return DefWindowProc(window, message, wParam, lParam);
    switch (message) {
    case WM_NCDESTROY:
        upDowns().drop(window);
        return DefWindowProc(window, message, wParam, lParam);
    case WM_CREATE:
        if (hasStyle(window, UDS_AUTOBUDDY)) {
            // The automatic buddy is the window just before this one in the Z order, normally the
            // sibling created before it.
            control->buddy = GetWindow(window, GW_HWNDPREV);
            alignToBuddy(window, *control);
        }
        return 0;
    case WM_ERASEBKGND:
        // Claims the background as erased, because paint fills both halves itself.
        return 1;
    case WM_PAINT: {
        PaintContext paintContext(window, wParam);
        paint(window, *control, paintContext.dc());
        return 0;
    }
    case WM_LBUTTONDOWN:
    // The second press of a quick pair arrives as a double click; handling it alike lets fast
    // clicking step each time.
    case WM_LBUTTONDBLCLK: {
        if (control->pressed)
            return 0;
        // The casts to short keep the sign, as captured mouse coordinates can be negative.
        POINT point { short(LOWORD(lParam)), short(HIWORD(lParam)) };
        // The pressed state and the capture are set before the first step, since that step runs
        // the parent's code, which may take the capture away or destroy the window. Hence the
        // timer starts only if the window is alive and the arrow still held.
        control->pressed = arrowAt(window, point);
        control->pressedAt = GetTickCount();
        control->over = true;
        SetCapture(window);
        InvalidateRect(window, nullptr, TRUE);
        stepBy(window, *control, control->pressed);
        if (alive(window, *control) && control->pressed)
            SetTimer(window, kRepeatTimer, kFirstRepeat, nullptr);
        return 0;
    }
    case WM_MOUSEMOVE:
        if (control->pressed) {
            RECT client {};
            GetClientRect(window, &client);
            POINT point { short(LOWORD(lParam)), short(HIWORD(lParam)) };
            control->over = PtInRect(&client, point) && arrowAt(window, point) == control->pressed;
        }
        return 0;
    case WM_TIMER:
        if (wParam != kRepeatTimer)
            return DefWindowProc(window, message, wParam, lParam);
        if (!control->pressed) {
            KillTimer(window, kRepeatTimer);
            return 0;
        }
        // Setting the same timer id again replaces the first delay of 400 ms with the 100 ms
        // repeat. It is done before the step, after which control may be gone.
        SetTimer(window, kRepeatTimer, kRepeat, nullptr);
        // Off the arrow the repeat waits for the mouse to come back.
        if (control->over)
            stepBy(window, *control, control->pressed, (GetTickCount() - control->pressedAt) / 1000);
        return 0;
    case WM_LBUTTONUP:
    case WM_CAPTURECHANGED: {
        // Clearing pressed first makes the end of a press run once: ReleaseCapture below sends
        // WM_CAPTURECHANGED back into this procedure, which then finds 0 and returns.
        if (!std::exchange(control->pressed, 0))
            return 0;
        KillTimer(window, kRepeatTimer);
        if (message == WM_LBUTTONUP && GetCapture() == window)
            ReleaseCapture();
        InvalidateRect(window, nullptr, TRUE);
        endScroll(window, *control);
        return 0;
    }
    case WM_KEYDOWN: {
        bool across = horizontal(window);
        int toward = 0;
        if (wParam == WPARAM(across ? VK_RIGHT : VK_UP))
            toward = 1;
        else if (wParam == WPARAM(across ? VK_LEFT : VK_DOWN))
            toward = -1;
        if (!toward)
            return DefWindowProc(window, message, wParam, lParam);
        // A key press is a complete action, one step at the initial increment followed by the end
        // of the scroll. Holding the key repeats both through further WM_KEYDOWN messages.
        stepBy(window, *control, toward);
        if (alive(window, *control))
            endScroll(window, *control);
        return 0;
    }
    case UDM_SETRANGE:
        // The upper bound in the low word, the lower in the high word.
        control->upper = short(LOWORD(lParam));
        control->lower = short(HIWORD(lParam));
        control->position = clampTo(*control, control->position);
        return 0;
    case UDM_GETRANGE:
        // Each bound is cut to 16 bits here; UDM_GETRANGE32 gives them whole.
        return MAKELONG(control->upper, control->lower);
    case UDM_SETRANGE32:
        control->lower = int(wParam);
        control->upper = int(lParam);
        control->position = clampTo(*control, control->position);
        return 0;
    case UDM_GETRANGE32:
        // Either pointer may be null when the caller wants just one bound.
        if (auto* low = reinterpret_cast<int*>(wParam))
            *low = control->lower;
        if (auto* high = reinterpret_cast<int*>(lParam))
            *high = control->upper;
        return 0;
    case UDM_SETPOS: {
        int old = control->position;
        control->position = clampTo(*control, short(LOWORD(lParam)));
        showInBuddy(window, *control);
        return short(old);
    }
    case UDM_GETPOS: {
        // The buddy's text is read first, so a typed number counts. A high word of 1 reports that
        // the text held no number, and the low word is then the last known position.
        bool number = readBuddy(window, *control);
        return MAKELONG(control->position, number ? 0 : 1);
    }
    case UDM_SETBUDDY: {
        // The new buddy is stored before aligning and showing, as both work on control->buddy. The
        // former one is returned and keeps the size it had.
        HWND old = std::exchange(control->buddy, reinterpret_cast<HWND>(wParam));
        alignToBuddy(window, *control);
        showInBuddy(window, *control);
        return reinterpret_cast<LRESULT>(old);
    }
    case UDM_GETBUDDY:
        return reinterpret_cast<LRESULT>(control->buddy);
    case UDM_SETBASE: {
        // Only decimal and hexadecimal are known; another base is refused.
        if (wParam != 10 && wParam != 16)
            return 0;
        // Returns the former base, so 0 can only mean a refusal. The buddy is rewritten at once
        // because readBuddy parses its text in the new base.
        int old = std::exchange(control->base, int(wParam));
        showInBuddy(window, *control);
        return old;
    }
    case UDM_GETBASE:
        return control->base;
    case UDM_SETACCEL: {
        auto* table = reinterpret_cast<const UDACCEL*>(lParam);
        if (!table || wParam == 0)
            return FALSE;
        // The entries are copied, so the caller's table need not outlive the message.
        control->accel.assign(table, table + wParam);
        return TRUE;
    }
    case UDM_GETACCEL: {
        auto* table = reinterpret_cast<UDACCEL*>(lParam);
        std::size_t room = wParam;
        // Copies no more than the caller has room for but returns the full count, so a null table
        // can be used to ask for the size.
        if (table)
            std::copy_n(control->accel.begin(), std::min(room, control->accel.size()), table);
        return LRESULT(control->accel.size());
    }
    default:
        return DefWindowProc(window, message, wParam, lParam);
    }
}

} // namespace tw::controls
