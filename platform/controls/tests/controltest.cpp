// The controls' test fixture.
#include "controltest.hpp"

#include "../../gdi/tests/canvas.hpp"

#include <cctype>

// Makes the parent whose window procedure is the recorder. The base's set-up runs first.
void ControlTest::SetUp()
{
    WindowTest::SetUp();
    fParent = makeWith(
        [this](HWND, UINT message, WPARAM wParam, LPARAM lParam) -> std::optional<LRESULT> {
            // A test's own answer comes first. If it gives a value, the message ends there and is
            // not recorded; with nullopt the default below records and answers it.
            if (fParentAnswer) {
                if (std::optional<LRESULT> answer = fParentAnswer(message, wParam, lParam))
                    return answer;
            }
            switch (message) {
            case WM_COMMAND:
                // The code is read as signed, so CBN_ERRSPACE is written as -1; codes() undoes
                // this with a mask.
                fRecord.push_back("command " + std::to_string(LOWORD(wParam)) + " "
                                  + std::to_string(short(HIWORD(wParam))));
                return 0;
            case WM_DRAWITEM: {
                auto* item = reinterpret_cast<DRAWITEMSTRUCT*>(lParam);
                fRecord.push_back("draw " + std::to_string(int(item->itemID)) + " " + std::to_string(item->itemAction)
                                  + " " + std::to_string(item->itemState));
                return TRUE;
            }
            case WM_MEASUREITEM: {
                auto* item = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
                fRecord.push_back("measure " + std::to_string(item->CtlID) + " " + std::to_string(int(item->itemID)));
                // The item data is added so that items can differ in height: 20 with data 3 gives
                // 23. With 0 the height already in the struct stays.
                if (fMeasuredHeight)
                    item->itemHeight = fMeasuredHeight + UINT(item->itemData);
                return TRUE;
            }
            case WM_DELETEITEM: {
                auto* item = reinterpret_cast<DELETEITEMSTRUCT*>(lParam);
                fRecord.push_back("delete " + std::to_string(item->itemID) + " " + std::to_string(item->itemData));
                return TRUE;
            }
            case WM_VKEYTOITEM:
                fRecord.push_back("vkey " + std::to_string(LOWORD(wParam)) + " " + std::to_string(HIWORD(wParam)));
                // The starting value -1 tells the list box to do its usual action for the key.
                return fVKeyAnswer;
            case WM_HSCROLL:
            case WM_VSCROLL:
                // lParam is the scroll bar control's window, or null when the bar belongs to the
                // window itself.
                fRecord.push_back(std::string("scroll ") + (message == WM_HSCROLL ? "h " : "v ")
                                  + std::to_string(LOWORD(wParam)) + " " + std::to_string(short(HIWORD(wParam)))
                                  + (lParam ? " ctl" : " self"));
                // Counted after the line is recorded, so a thread that sees the new count knows
                // the step has been written down.
                fScrollsTold.fetch_add(1);
                return 0;
            default:
                return std::nullopt;
            }
        },
        "parent", WS_OVERLAPPED | WS_VISIBLE | WS_CLIPCHILDREN, 20, 20, 400, 300);
    ASSERT_NE(fParent, nullptr);
}

HWND ControlTest::control(const char* className, const char* text, DWORD style, int x, int y, int width, int height,
                          UINT id)
{
    return CreateWindowEx(0, className, text, WS_CHILD | WS_VISIBLE | style, x, y, width, height, fParent,
                          reinterpret_cast<HMENU>(static_cast<ULONG_PTR>(id)), GetModuleHandle(nullptr), nullptr);
}

std::vector<std::string> ControlTest::taken()
{
    std::vector<std::string> record;
    // The swap leaves the record empty, so what follows starts a new one.
    record.swap(fRecord);
    return record;
}

// Goes through taken(), so draw, scroll and other lines are lost too, although they are not
// returned. A test that wants both must call taken() itself.
std::vector<std::string> ControlTest::codes(const std::vector<std::pair<UINT, const char*>>& names)
{
    std::vector<std::string> named;
    for (const std::string& line : taken()) {
        if (line.rfind("command ", 0) != 0)
            continue;
        // The code is the last number of the line. "command 4 -1" gives -1, masked to 65535, and
        // the names' values are masked alike so that negative codes match.
        UINT code = UINT(std::stoi(line.substr(line.rfind(' ') + 1))) & 0xFFFF;
        // A code without a name stays as its number, so an unexpected notification shows up in the
        // comparison.
        std::string name = std::to_string(code);
        for (const auto& [value, text] : names) {
            if ((value & 0xFFFF) == code)
                name = text;
        }
        named.push_back(name);
    }
    return named;
}

void ControlTest::press(HWND window, int x, int y, WPARAM keys)
{
    SendMessage(window, WM_LBUTTONDOWN, keys, MAKELPARAM(x, y));
}

void ControlTest::move(HWND window, int x, int y, WPARAM keys)
{
    SendMessage(window, WM_MOUSEMOVE, keys, MAKELPARAM(x, y));
}

void ControlTest::release(HWND window, int x, int y, WPARAM keys)
{
    SendMessage(window, WM_LBUTTONUP, keys, MAKELPARAM(x, y));
}

// Sends the two messages directly, so no WM_CHAR follows and the key state does not change. In the
// second lParam the two top bits mark a key that was down and is being released.
void ControlTest::key(HWND window, int vk)
{
    SendMessage(window, WM_KEYDOWN, WPARAM(vk), 1);
    SendMessage(window, WM_KEYUP, WPARAM(vk), LPARAM(0xC0000001));
}

void ControlTest::type(HWND window, const std::string& characters)
{
    // The cast keeps characters above 127 from turning into negative values.
    for (char c : characters)
        SendMessage(window, WM_CHAR, WPARAM(static_cast<unsigned char>(c)), 1);
}

namespace {

// Names are matched exactly, case included. Any other name counts by its first character in upper
// case, which for letters and digits is the virtual key code: "z" gives 0x5A.
int keyCode(const std::string& name)
{
    const std::pair<const char*, int> keys[] = {
        { "Left", VK_LEFT }, { "Right", VK_RIGHT }, { "Up", VK_UP },      { "Down", VK_DOWN },
        { "Home", VK_HOME }, { "End", VK_END },     { "Del", VK_DELETE }, { "BS", VK_BACK },
        { "Ret", VK_RETURN }, { "Ins", VK_INSERT }, { "Space", VK_SPACE }, { "PgUp", VK_PRIOR },
        { "PgDn", VK_NEXT },   { "Esc", VK_ESCAPE }, { "F4", VK_F4 },
    };
    for (const auto& [text, code] : keys) {
        if (name == text)
            return code;
    }
    return std::toupper(static_cast<unsigned char>(name[0]));
}

} // namespace

void ControlTest::play(HWND window, const std::string& script)
{
    SetFocus(window);
    for (std::size_t i = 0; i < script.size(); ++i) {
        if (script[i] != '<') {
            SendMessage(window, WM_CHAR, WPARAM(static_cast<unsigned char>(script[i])), 1);
            continue;
        }
        // For "<S-Left>" at 0 the end is 7 and the name "S-Left"; the loop then goes on after the
        // bracket. Each "<" needs its ">".
        std::size_t end = script.find('>', i);
        std::string name = script.substr(i + 1, end - i - 1);
        i = end;
        // Shift is looked for before Control, so a key with both is written "<S-C-Home>", in that
        // order.
        bool shift = name.rfind("S-", 0) == 0;
        if (shift)
            name = name.substr(2);
        bool control = name.rfind("C-", 0) == 0;
        if (control)
            name = name.substr(2);
        stroke(keyCode(name), shift, control);
    }
}

// The modifiers go down before the key and up after it, in reverse order, so that the key is seen
// with them held.
void ControlTest::stroke(int vk, bool shift, bool control)
{
    if (shift)
        twInjectKey(VK_SHIFT, TRUE);
    if (control)
        twInjectKey(VK_CONTROL, TRUE);
    twInjectKey(vk, TRUE);
    twInjectKey(vk, FALSE);
    if (control)
        twInjectKey(VK_CONTROL, FALSE);
    if (shift)
        twInjectKey(VK_SHIFT, FALSE);
    MSG msg;
    // Injected keys wait in the queue, so they are dispatched here before returning;
    // TranslateMessage makes the WM_CHAR that edits need.
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
}

void ControlTest::drag(POINT from, POINT to, int steps)
{
    twInjectMouseMove(from.x, from.y);
    twInjectMouseButton(VK_LBUTTON, TRUE);
    // Multiplying before dividing makes the last step land exactly on the end: 10 to 50 in 4 steps
    // gives 20, 30, 40, 50. With 0 steps the loop and its division are skipped, which is how
    // clickAt() makes a plain click.
    for (int i = 1; i <= steps; ++i)
        twInjectMouseMove(from.x + (to.x - from.x) * i / steps, from.y + (to.y - from.y) * i / steps);
    twInjectMouseButton(VK_LBUTTON, FALSE);
    pump();
}

void ControlTest::clickAt(POINT screen)
{
    drag(screen, screen, 0);
}

void expectWindowMatches(HWND window, const std::string& name)
{
    // Pending painting is finished first, or the picture would show an older state.
    UpdateWindow(window);
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;
    ASSERT_TRUE(twWindowPixels(window, &width, &height, &pixels));
    tw::gdi::test::expectMatchesGoldenIn(TW_CONTROLS_DATA_DIR, width, height, pixels, name);
}

// 16 by 16 and 32 by 32 images: a square of the image's colour on the
// transparent teal.
HIMAGELIST imageSquares(int size)
{
    const COLORREF colours[] = { RGB(200, 0, 0), RGB(0, 150, 0), RGB(0, 0, 200) };
    // The screen's DC is used because a bitmap compatible with a new memory DC would be
    // monochrome.
    HDC screen = GetDC(nullptr);
    HBITMAP strip = CreateCompatibleBitmap(screen, 3 * size, size);
    ReleaseDC(nullptr, screen);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ previous = SelectObject(dc, strip);
    // A COLORREF has blue in the high byte, so this is green and blue at half strength without
    // red.
    HBRUSH teal = CreateSolidBrush(0x808000);
    RECT all { 0, 0, 3 * size, size };
    FillRect(dc, &all, teal);
    DeleteObject(teal);
    for (int i = 0; i < 3; ++i) {
        HBRUSH brush = CreateSolidBrush(colours[i]);
        // The middle half of the image in both directions: at size 16 the second square runs from
        // 20, 4 to 28, 12.
        RECT square { i * size + size / 4, size / 4, i * size + 3 * size / 4, 3 * size / 4 };
        FillRect(dc, &square, brush);
        DeleteObject(brush);
    }
    // The strip has to be out of the DC before the image list reads it and before it is deleted.
    SelectObject(dc, previous);
    DeleteDC(dc);
    HIMAGELIST list = ImageList_Create(size, size, ILC_COLOR24 | ILC_MASK, 3, 1);
    // The mask colour must be the very teal of the ground. The strip is cut by width, 48 / 16 = 3
    // images, and copied, so it can be deleted afterwards.
    ImageList_AddMasked(list, strip, 0x808000);
    DeleteObject(strip);
    return list;
}
