// The drawn dialog's window, its layout helpers and its modal loop with the
// dialog keys; and the message box built on it, which the window manager
// reaches through its table (user/drawnboxes.hpp).
#include "dialogwindow.hpp"

#include "../user/drawnboxes.hpp"
#include "../user/modal.hpp"

#include <platform/commdlg.hpp>
#include <platform/controls.hpp>
#include <platform/input.hpp>
#include <platform/window.hpp>
#include <platform/windowhooks.hpp>

#include <algorithm>
#include <array>
#include <atomic>
#include <cctype>

namespace tw::dialogs {

namespace {

constexpr const char* kDialogClass = "twDialog";

// Atomic because the switch may be set on one thread while another asks dialogsDrawn().
std::atomic<bool> gWithoutDisplay { false };

LRESULT CALLBACK dialogProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Messages sent while CreateWindowEx is still running arrive before the constructor has stored
    // the object, so self is null and they get the default handling. The same holds once the
    // destructor has cleared it.
    auto* self = reinterpret_cast<DialogWindow*>(GetWindowLong(window, GWL_USERDATA));
    if (self && message == WM_COMMAND && self->onCommand) {
        self->onCommand(LOWORD(wParam), HIWORD(wParam), reinterpret_cast<HWND>(lParam));
        return 0;
    }
    // Closing the window is reported as a click on Cancel and not passed on, because the default
    // handling would destroy the window while run() still uses it.
    if (self && message == WM_CLOSE) {
        if (self->onCommand)
            self->onCommand(IDCANCEL, BN_CLICKED, nullptr);
        return 0;
    }
    return DefWindowProc(window, message, wParam, lParam);
}

void registerDialogClass()
{
    WNDCLASSEX windowClass {};
    windowClass.cbSize = sizeof windowClass;
    if (GetClassInfoEx(nullptr, kDialogClass, &windowClass))
        return;
    windowClass = WNDCLASSEX {};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = dialogProcedure;
    // A system colour index plus one is the Win32 way to name a class background without creating
    // a brush.
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<ULONG_PTR>(COLOR_BTNFACE + 1));
    windowClass.lpszClassName = kDialogClass;
    twRegisterSystemClass(&windowClass);
}

std::string classOf(HWND window)
{
    char name[64] = {};
    GetClassName(window, name, sizeof name);
    return name;
}

bool isButton(HWND window)
{
    return classOf(window) == "Button";
}

bool isPushButton(HWND window)
{
    if (!isButton(window))
        return false;
    // The low four bits of the style hold the kind of button. Check boxes share the "Button" class
    // but fail here, so Enter on one of them goes to the default button.
    DWORD kind = static_cast<DWORD>(GetWindowLong(window, GWL_STYLE)) & 0x0F;
    return kind == BS_PUSHBUTTON || kind == BS_DEFPUSHBUTTON;
}

// The letter after a single '&' of a label, lower case; 0 when none.
char mnemonicOf(const std::string& text)
{
    // Stops before the last character, so a trailing '&' has no letter. A doubled '&' is a literal
    // one and is skipped as a pair: "A && &B" gives 'b'.
    for (std::size_t i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != '&')
            continue;
        if (text[i + 1] == '&') {
            ++i;
            continue;
        }
        return static_cast<char>(std::tolower(static_cast<unsigned char>(text[i + 1])));
    }
    return 0;
}

bool takesFocus(HWND control)
{
    return IsWindowVisible(control) && IsWindowEnabled(control)
        && (static_cast<DWORD>(GetWindowLong(control, GWL_STYLE)) & WS_TABSTOP);
}

} // namespace

bool dialogsDrawn()
{
    return gWithoutDisplay || twDisplayIsOpen();
}

DialogWindow::DialogWindow(HWND owner, const char* title, int clientWidth, int clientHeight)
{
    registerDialogClass();
    fOwner = owner && IsWindow(owner) ? twTopLevelWindowOf(owner) : nullptr;
    fFont = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
    DWORD style = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
    // The given size is that of the client area, so control positions do not depend on the caption
    // and the frame, which are added here.
    RECT frame { 0, 0, clientWidth, clientHeight };
    AdjustWindowRectEx(&frame, style, FALSE, WS_EX_DLGMODALFRAME);
    int width = frame.right - frame.left;
    int height = frame.bottom - frame.top;
    // Centred on the owner, else on the screen, and kept on the screen.
    RECT around { 0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN) };
    if (fOwner)
        GetWindowRect(fOwner, &around);
    // With an owner from 100 to 500 and a width of 340, x is (600 - 340) / 2 = 130. The inner max
    // keeps the upper bound from going below 0 for a dialog wider than the screen, which
    // std::clamp requires; such a dialog starts at 0.
    int x = std::clamp<int>((around.left + around.right - width) / 2, 0,
                            std::max(0, GetSystemMetrics(SM_CXSCREEN) - width));
    int y = std::clamp<int>((around.top + around.bottom - height) / 2, 0,
                            std::max(0, GetSystemMetrics(SM_CYSCREEN) - height));
    fWindow = CreateWindowEx(WS_EX_DLGMODALFRAME, kDialogClass, title ? title : "", style, x, y, width, height,
                             fOwner, nullptr, nullptr, nullptr);
    SetWindowLong(fWindow, GWL_USERDATA, reinterpret_cast<LONG>(this));
}

DialogWindow::~DialogWindow()
{
    if (IsWindow(fWindow)) {
        // Detached first, so messages sent during DestroyWindow no longer reach this object or its
        // onCommand.
        SetWindowLong(fWindow, GWL_USERDATA, 0);
        DestroyWindow(fWindow);
    }
}

// For a child window the menu parameter carries the control id. The order of the calls matters: it
// is the order in which Tab and the label letters walk the controls.
HWND DialogWindow::add(const char* className, const char* text, DWORD style, int x, int y, int width, int height,
                       int id)
{
    HWND control = CreateWindowEx(0, className, text ? text : "", WS_CHILD | WS_VISIBLE | style, x, y, width, height,
                                  fWindow, reinterpret_cast<HMENU>(static_cast<ULONG_PTR>(id)), nullptr, nullptr);
    SendMessage(control, WM_SETFONT, reinterpret_cast<WPARAM>(fFont), FALSE);
    return control;
}

int DialogWindow::textWidth(const std::string& text)
{
    HDC dc = GetDC(nullptr);
    HGDIOBJ previous = SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
    SIZE extent {};
    GetTextExtentPoint32(dc, text.c_str(), static_cast<int>(text.size()), &extent);
    // The previous font goes back in before the screen's DC is released.
    SelectObject(dc, previous);
    ReleaseDC(nullptr, dc);
    return extent.cx;
}

int DialogWindow::lineHeight()
{
    HDC dc = GetDC(nullptr);
    HGDIOBJ previous = SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
    TEXTMETRICA metrics {};
    GetTextMetrics(dc, &metrics);
    SelectObject(dc, previous);
    ReleaseDC(nullptr, dc);
    return metrics.tmHeight;
}

int DialogWindow::buttonWidth(const char* text)
{
    // Measures the label as it appears, without its mnemonic marks: "&Yes" counts as "Yes", and
    // "A&&B" as "A&B", because the first '&' of a pair is kept and the second dropped.
    std::string shown;
    for (const char* p = text; *p; ++p) {
        if (*p != '&' || p[1] == '&')
            shown += *p;
    }
    return std::max(kMinButtonWidth, textWidth(shown) + 16);
}

HWND DialogWindow::addButton(const char* text, int id, int x, int y, bool isDefault)
{
    // Remembered for dialogKey(), which presses this id on Enter. If several buttons are added as
    // default, the last one counts.
    if (isDefault)
        fDefault = id;
    return add("Button", text, WS_TABSTOP | (isDefault ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON), x, y, buttonWidth(text),
               kButtonHeight, id);
}

std::string DialogWindow::textOf(HWND control)
{
    int length = GetWindowTextLength(control);
    // One character more than the length, for the terminator that GetWindowText writes; it is cut
    // off again below.
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    GetWindowText(control, text.data(), length + 1);
    text.resize(static_cast<std::size_t>(length));
    return text;
}

// Only marks the loop as finished; run() leaves after the current message. The window and its
// controls stay until the destructor, so callers can still use them after run().
void DialogWindow::end(int code)
{
    fEnded = true;
    fCode = code;
}

void DialogWindow::press(HWND control)
{
    SetFocus(control);
    if (isButton(control))
        SendMessage(control, BM_CLICK, 0, 0);
}

void DialogWindow::moveFocus(bool backwards)
{
    std::vector<HWND> stops;
    for (HWND child = GetWindow(fWindow, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        if (takesFocus(child))
            stops.push_back(child);
    }
    if (stops.empty())
        return;
    HWND focus = GetFocus();
    // The focus may be inside a control (a combo box's edit).
    while (focus && GetParent(focus) && GetParent(focus) != fWindow)
        focus = GetParent(focus);
    auto at = std::find(stops.begin(), stops.end(), focus);
    std::size_t index = at == stops.end() ? 0 : static_cast<std::size_t>(at - stops.begin());
    // Wraps at both ends: with three stops, forwards from 2 goes to (2 + 1) % 3 = 0 and backwards
    // from 0 to (0 + 2) % 3 = 2. A focus outside the list enters at the first stop, or at the last
    // when going backwards.
    std::size_t next = at == stops.end() ? (backwards ? stops.size() - 1 : 0)
                     : backwards          ? (index + stops.size() - 1) % stops.size()
                                          : (index + 1) % stops.size();
    SetFocus(stops[next]);
    if (classOf(stops[next]) == "Edit")
        SendMessage(stops[next], EM_SETSEL, 0, -1);
}

// A button of that letter is pressed; a label's letter moves the focus to
// the first control after it that takes the focus.
bool DialogWindow::pressMnemonic(char letter)
{
    letter = static_cast<char>(std::tolower(static_cast<unsigned char>(letter)));
    for (HWND child = GetWindow(fWindow, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        if (!IsWindowVisible(child) || !IsWindowEnabled(child) || mnemonicOf(textOf(child)) != letter)
            continue;
        if (isButton(child)) {
            press(child);
            return true;
        }
        // Reached for a label. If nothing after it takes the focus, the outer loop goes on to look
        // for another control with the same letter.
        for (HWND next = GetWindow(child, GW_HWNDNEXT); next; next = GetWindow(next, GW_HWNDNEXT)) {
            if (takesFocus(next)) {
                SetFocus(next);
                if (classOf(next) == "Edit")
                    SendMessage(next, EM_SETSEL, 0, -1);
                return true;
            }
        }
    }
    return false;
}

// Returns true when the message is used up, and run() then neither translates nor dispatches it.
// Messages for windows outside this dialog are left alone.
bool DialogWindow::dialogKey(const MSG& msg)
{
    if (msg.hwnd != fWindow && !IsChild(fWindow, msg.hwnd))
        return false;
    int key = static_cast<int>(msg.wParam);
    // Alt with a letter or digit is consumed even when no control has that mnemonic.
    if (msg.message == WM_SYSKEYDOWN && std::isalnum(key)) {
        pressMnemonic(static_cast<char>(key));
        return true;
    }
    // Alt alone would open the dialog's (empty) window menu.
    if ((msg.message == WM_SYSKEYUP || msg.message == WM_SYSKEYDOWN) && (key == VK_MENU || key == VK_F10))
        return true;
    if (msg.message != WM_KEYDOWN)
        return false;
    HWND focus = GetFocus();
    switch (key) {
    case VK_TAB:
        moveFocus(GetKeyState(VK_SHIFT) < 0);
        return true;
    case VK_ESCAPE:
        if (onCommand)
            onCommand(IDCANCEL, BN_CLICKED, nullptr);
        return true;
    case VK_RETURN:
        // A focused push button takes Enter ahead of the default one. Anywhere else the default
        // button's command is reported, and without a default the key is swallowed.
        if (focus && isPushButton(focus)) {
            press(focus);
            return true;
        }
        if (fDefault && onCommand)
            onCommand(fDefault, BN_CLICKED, GetDlgItem(fWindow, fDefault));
        return true;
    default:
        break;
    }
    // A bare letter works as a mnemonic only while a button has the focus, so typing in an edit or
    // a list still reaches that control. Holding Ctrl turns this off.
    if (focus && isButton(focus) && std::isalnum(key) && GetKeyState(VK_CONTROL) >= 0)
        return pressMnemonic(static_cast<char>(key));
    return false;
}

int DialogWindow::run(HWND focus)
{
    // Reset so that an earlier end() does not stop this loop before its first message.
    fEnded = false;
    ShowWindow(fWindow, SW_SHOW);
    SetActiveWindow(fWindow);
    SetFocus(focus ? focus : fWindow);
    if (focus && classOf(focus) == "Edit")
        SendMessage(focus, EM_SETSEL, 0, -1);
    UpdateWindow(fWindow);
    {
        tw::user::ModalScope modal(fOwner, false);
        MSG msg;
        while (!fEnded) {
            BOOL got = GetMessage(&msg, nullptr, 0, 0);
            // WM_QUIT is meant for the program's own loop, so it is posted again with its exit
            // code, and the dialog ends as cancelled.
            if (got == 0) {
                PostQuitMessage(static_cast<int>(msg.wParam));
                fCode = IDCANCEL;
                break;
            }
            if (got < 0 || dialogKey(msg))
                continue;
            TranslateMessage(&msg);
            DispatchMessage(&msg);
        }
    }
    return fCode;
}

} // namespace tw::dialogs

// --- The message box ---------------------------------------------------------------------------

namespace {

using tw::dialogs::DialogWindow;

struct BoxButton {
    int answer;
    const char* label;
};

constexpr std::array<BoxButton, 7> kBoxButtons = { {
    { IDOK, "OK" },
    { IDCANCEL, "Cancel" },
    { IDABORT, "&Abort" },
    { IDRETRY, "&Retry" },
    { IDIGNORE, "&Ignore" },
    { IDYES, "&Yes" },
    { IDNO, "&No" },
} };

// An answer without an entry gets an empty label, and its button then has the minimum width.
const char* labelOf(int answer)
{
    for (const BoxButton& button : kBoxButtons) {
        if (button.answer == answer)
            return button.label;
    }
    return "";
}

// The text wrapped at 360 pixels at most, the buttons centred below it.
int drawnMessageBox(HWND owner, const char* text, const char* caption, const int* buttons, int count,
                    int defaultAnswer)
{
    using namespace tw::dialogs;
    constexpr int kMostTextWidth = 360;
    HDC dc = GetDC(nullptr);
    HGDIOBJ previous = SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
    RECT textRect { 0, 0, kMostTextWidth, 0 };
    // Only measures: DT_CALCRECT draws nothing and sets the rectangle to the size of the wrapped
    // text, from which the box and its static control are laid out.
    DrawText(dc, text, -1, &textRect, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
    SelectObject(dc, previous);
    ReleaseDC(nullptr, dc);
    int rowWidth = 0;
    // The gap is added before every button but the first, so three buttons count two gaps. The row
    // is centred later with this width.
    for (int i = 0; i < count; ++i)
        rowWidth += DialogWindow::buttonWidth(labelOf(buttons[i])) + (i ? kGap : 0);
    int width = std::max<int>(textRect.right, rowWidth) + 2 * kMargin;
    int height = kMargin + textRect.bottom + 2 * kGap + kButtonHeight + kMargin;
    DialogWindow box(owner, caption, width, height);
    box.add("Static", text, SS_LEFT | SS_NOPREFIX, kMargin, kMargin, textRect.right, textRect.bottom, 0xFFFF);
    bool cancels = false;
    HWND focus = nullptr;
    int x = (width - rowWidth) / 2;
    for (int i = 0; i < count; ++i) {
        HWND button = box.addButton(labelOf(buttons[i]), buttons[i], x, height - kMargin - kButtonHeight,
                                    buttons[i] == defaultAnswer);
        // If no button matches the default answer, focus stays null and run() gives the focus to
        // the box itself.
        if (buttons[i] == defaultAnswer)
            focus = button;
        cancels = cancels || buttons[i] == IDCANCEL;
        x += box.buttonWidth(labelOf(buttons[i])) + kGap;
    }
    // Escape answers Cancel, or OK when that is the only button.
    int escape = cancels ? IDCANCEL : count == 1 ? buttons[0] : 0;
    box.onCommand = [&](int id, int code, HWND) {
        if (code != BN_CLICKED)
            return;
        // A box with, say, Yes and No has no answer for Escape or the close button, so both are
        // ignored and the box stays open.
        if (id == IDCANCEL && !escape)
            return;
        // Where OK is the only button, Escape arrives as IDCANCEL and is answered as IDOK; other
        // buttons answer with their own id.
        box.end(id == IDCANCEL ? escape : id);
    };
    return box.run(focus);
}

bool drawn()
{
    return tw::dialogs::dialogsDrawn();
}

} // namespace

namespace tw::user {

const DrawnBoxes kDrawnBoxes { drawn, drawnMessageBox };

} // namespace tw::user

// While on, dialogsDrawn() is true even with no display open. Turning it off leaves the decision
// to whether a display is open.
void twDrawDialogsWithoutDisplay(bool on)
{
    tw::dialogs::gWithoutDisplay = on;
}
