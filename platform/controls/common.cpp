// The controls' shared pieces: the class table, notifications, colours,
// fonts, painting contexts and the plain 3-D look.
#include "control.hpp"

#include "../user/syscontrols.hpp"

#include <platform/commctrl.hpp>

#include <array>
#include <atomic>
#include <cctype>

namespace tw::controls {

namespace {

// Fields not set here stay zero, so a class has no icon, menu, background brush or extra bytes.
WNDCLASSEX classOf(const char* name, UINT style, WNDPROC proc, HCURSOR cursor = nullptr)
{
    WNDCLASSEX made {};
    made.cbSize = sizeof made;
    made.style = style;
    made.lpfnWndProc = proc;
    made.hCursor = cursor;
    made.lpszClassName = name;
    return made;
}

} // namespace

// The classes are built once, on the first call, and the span stays valid for the rest of the
// program. The array's size must follow its entries: one too many does not compile, but one too
// few would leave a zeroed class without a name at the end.
std::span<const WNDCLASSEX> systemClasses()
{
    // "ComboLBox" is the drop-down list of a combo box; it is saved from
    // being drawn under other windows by being a top-level pop-up.
    static const std::array<WNDCLASSEX, 15> classes {
        classOf("Button", CS_DBLCLKS | CS_PARENTDC | CS_HREDRAW | CS_VREDRAW, buttonProc),
        classOf("Edit", CS_DBLCLKS | CS_PARENTDC, editProc),
        classOf("Static", CS_DBLCLKS | CS_PARENTDC, staticProc),
        classOf("ListBox", CS_DBLCLKS | CS_PARENTDC, listBoxProc),
        classOf("ComboBox", CS_DBLCLKS | CS_PARENTDC | CS_HREDRAW | CS_VREDRAW, comboBoxProc),
        classOf("ComboLBox", CS_DBLCLKS | CS_SAVEBITS, listBoxProc),
        classOf("ScrollBar", CS_DBLCLKS | CS_PARENTDC | CS_HREDRAW | CS_VREDRAW, scrollBarProc),
        // The common controls.
        classOf("tooltips_class32", CS_DBLCLKS | CS_SAVEBITS, toolTipProc),
        classOf("SysHeader32", CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW, headerProc),
        classOf("SysListView32", CS_DBLCLKS, listViewProc),
        classOf("msctls_progress32", CS_HREDRAW | CS_VREDRAW, progressProc),
        classOf("msctls_trackbar32", CS_HREDRAW | CS_VREDRAW, trackbarProc),
        classOf("msctls_updown32", CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW, upDownProc),
        classOf("SysTabControl32", CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW, tabControlProc),
        classOf("SysTreeView32", CS_DBLCLKS, treeViewProc),
    };
    return classes;
}

// Packs the control id in the low word and the code in the high word: id 5 with code 1 gives
// 0x00010005. The parent handles it before this returns and may destroy the control, so a caller
// that goes on using its state has to check the window first.
void notifyParent(HWND control, UINT code)
{
    HWND parent = GetParent(control);
    if (!parent)
        return;
    WPARAM wParam = MAKELONG(GetDlgCtrlID(control) & 0xFFFF, code & 0xFFFF);
    SendMessage(parent, WM_COMMAND, wParam, reinterpret_cast<LPARAM>(control));
}

bool parentWantsWide(HWND control)
{
    HWND parent = GetParent(control);
    return parent
        && SendMessage(parent, WM_NOTIFYFORMAT, reinterpret_cast<WPARAM>(control), NF_QUERY) == NFR_UNICODE;
}

// The header is normally the first member of a larger structure, so its address gives the parent
// the whole of it, and the parent may write answers there. The return value is the parent's, or 0
// without a parent.
LRESULT notifyParent(HWND control, NMHDR& header, UINT code)
{
    header.hwndFrom = control;
    header.idFrom = UINT_PTR(GetDlgCtrlID(control));
    header.code = code;
    HWND parent = GetParent(control);
    return parent ? SendMessage(parent, WM_NOTIFY, header.idFrom, reinterpret_cast<LPARAM>(&header)) : 0;
}

// The parent may also set the text and background colours of dc while answering, so ask before
// drawing text. If it gives no brush, the default for that message is used. The caller must not
// delete the brush.
HBRUSH askColour(HWND control, HDC dc, UINT message)
{
    HWND parent = GetParent(control);
    HBRUSH brush = nullptr;
    if (parent)
        brush = reinterpret_cast<HBRUSH>(
            SendMessage(parent, message, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(control)));
    return brush ? brush : tw::user::defaultControlColour(message, dc);
}

HFONT fontOr(HFONT font)
{
    return font ? font : static_cast<HFONT>(GetStockObject(SYSTEM_FONT));
}

std::string windowText(HWND window)
{
    // Room for the terminating zero is added for GetWindowText, and the string is then cut to the
    // length really copied, which can be less than the length first reported.
    std::string text(std::size_t(GetWindowTextLength(window)) + 1, '\0');
    text.resize(std::size_t(GetWindowText(window, text.data(), int(text.size()))));
    return text;
}

void drawWindowText(HWND window, HDC dc, RECT& area, UINT format, HFONT font)
{
    HGDIOBJ previous = SelectObject(dc, fontOr(font));
    SetBkMode(dc, TRANSPARENT);
    // An enabled control keeps whatever text colour the parent chose in askColour(); only a
    // disabled one is overruled with grey.
    if (!IsWindowEnabled(window))
        SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
    std::string text = windowText(window);
    DrawText(dc, text.c_str(), int(text.size()), &area, format);
    SelectObject(dc, previous);
}

// Called from the subclass procedure of an edit laid over a label. Enter keeps the text, Escape
// discards it and losing the focus keeps it. Since end may destroy the edit, nothing touches the
// edit after calling it; destroying it while it has the focus can bring WM_KILLFOCUS and so a
// second call, which end has to bear.
LRESULT labelEditMessage(HWND edit, UINT message, WPARAM wParam, LPARAM lParam, WNDPROC previous,
                         const std::function<void(bool keep)>& end)
{
    switch (message) {
    case WM_GETDLGCODE:
        // Asks a surrounding dialog to hand over all keys; otherwise it would take Enter and
        // Escape for its own buttons.
        return DLGC_WANTALLKEYS | CallWindowProc(previous, edit, message, wParam, lParam);
    case WM_KEYDOWN:
        if (wParam == VK_RETURN || wParam == VK_ESCAPE) {
            end(wParam == VK_RETURN);
            return 0;
        }
        break;
    case WM_CHAR:
        // The characters that belong to the Enter and Escape already handled as keys; passed on, a
        // single-line edit would beep at them.
        if (wParam == '\r' || wParam == 27)
            return 0;
        break;
    case WM_KILLFOCUS: {
        // The edit's own procedure goes first, as the edit may no longer exist after end.
        LRESULT result = CallWindowProc(previous, edit, message, wParam, lParam);
        end(true);
        return result;
    }
    default:
        break;
    }
    return CallWindowProc(previous, edit, message, wParam, lParam);
}

void destroyLabelEdit(HWND control, HWND edit)
{
    // Must be read before the edit is destroyed, since destroying it takes the focus away. The
    // control gets the focus only if the edit had it, so a user who has moved elsewhere is not
    // pulled back.
    bool hadFocus = GetFocus() == edit;
    if (IsWindow(edit))
        DestroyWindow(edit);
    if (hadFocus)
        SetFocus(control);
}

// Measures in a memory DC of its own, so no window is needed. cx is the average character width
// and cy the full height; a null font measures the system font. The old font goes back before the
// DC is deleted, so the caller's font is not left selected.
SIZE fontCell(HFONT font)
{
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ previous = SelectObject(dc, fontOr(font));
    TEXTMETRICA metrics {};
    GetTextMetrics(dc, &metrics);
    SelectObject(dc, previous);
    DeleteDC(dc);
    return SIZE { metrics.tmAveCharWidth, metrics.tmHeight };
}

bool hasStyle(HWND window, DWORD bits)
{
    // All the bits must be set, not just one of them, and for bits of 0 the answer is true.
    return (DWORD(GetWindowLong(window, GWL_STYLE)) & bits) == bits;
}

// With a DC given in WM_PAINT's wParam the control draws there and calls no BeginPaint; that DC
// stays the sender's. Otherwise painting begins here and the destructor ends it, which fBegun
// keeps track of.
PaintContext::PaintContext(HWND window, WPARAM given) : fWindow(window)
{
    if (given) {
        fDC = reinterpret_cast<HDC>(given);
        return;
    }
    fDC = BeginPaint(window, &fPaint);
    fBegun = true;
}

PaintContext::~PaintContext()
{
    if (fBegun)
        EndPaint(fWindow, &fPaint);
}

void fillSys(HDC dc, const RECT& rect, int colour)
{
    // FillRect takes a system colour number plus one in place of a brush, so that colour 0 is not
    // mistaken for a null handle.
    FillRect(dc, &rect, reinterpret_cast<HBRUSH>(static_cast<ULONG_PTR>(colour + 1)));
}

// Draws a one-pixel frame and shrinks r to its inside, so calls can be nested. The bottom and
// right lines come last and own the shared corners: in a 10 by 10 rectangle the pixels 9, 0 and 0,
// 9 get bottomRight, and r becomes 1, 1, 9, 9. An empty rectangle is left alone.
void edgeSys(HDC dc, RECT& r, int topLeft, int bottomRight)
{
    if (r.right <= r.left || r.bottom <= r.top)
        return;
    fillSys(dc, RECT { r.left, r.top, r.right, r.top + 1 }, topLeft);
    fillSys(dc, RECT { r.left, r.top, r.left + 1, r.bottom }, topLeft);
    fillSys(dc, RECT { r.left, r.bottom - 1, r.right, r.bottom }, bottomRight);
    fillSys(dc, RECT { r.right - 1, r.top, r.right, r.bottom }, bottomRight);
    r = RECT { r.left + 1, r.top + 1, r.right - 1, r.bottom - 1 };
}

// Two nested frames, light at the top left; rect comes back 2 pixels smaller on each side, ready
// to be filled.
void raised(HDC dc, RECT& rect)
{
    edgeSys(dc, rect, COLOR_3DHIGHLIGHT, COLOR_3DDKSHADOW);
    edgeSys(dc, rect, COLOR_3DLIGHT, COLOR_3DSHADOW);
}

void sunken(HDC dc, RECT& rect)
{
    edgeSys(dc, rect, COLOR_3DSHADOW, COLOR_3DHIGHLIGHT);
    edgeSys(dc, rect, COLOR_3DDKSHADOW, COLOR_3DLIGHT);
}

// Direction 0 points up, 1 down, 2 left and anything else right. Around a centre of 10, 10 the
// down arrow starts with a row 7 pixels wide, from 7 to 13 at y 9, and narrows by 2 a row to the
// single pixel 10, 12.
void arrow(HDC dc, const RECT& r, int direction, int colour)
{
    // A triangle of four rows (or columns), its tip toward the direction.
    int cx = (r.left + r.right) / 2;
    int cy = (r.top + r.bottom) / 2;
    for (int step = 0; step < 4; ++step) {
        RECT line {};
        switch (direction) {
        case 0:
            line = RECT { cx - step, cy - 2 + step, cx + step + 1, cy - 1 + step };
            break;
        case 1:
            line = RECT { cx - 3 + step, cy - 1 + step, cx + 4 - step, cy + step };
            break;
        case 2:
            line = RECT { cx - 2 + step, cy - step, cx - 1 + step, cy + step + 1 };
            break;
        default:
            line = RECT { cx - 1 + step, cy - 3 + step, cx + step, cy + 4 - step };
            break;
        }
        fillSys(dc, line, colour);
    }
}

namespace {

// The largest count roomFor() accepts; a negative value, as at the start, means no limit.
std::atomic<long> gSpaceQuota { -1 };

} // namespace

bool roomFor(std::size_t count)
{
    long quota = gSpaceQuota.load();
    // The sign is tested before the cast, which would turn a negative quota into a huge number. A
    // quota of 0 lets only a count of 0 through.
    return quota < 0 || count <= std::size_t(quota);
}

// Compares without regard to case, byte by byte. With length npos the whole strings must match;
// otherwise both need at least length characters and only those count: "Item" and "ITEMS" differ
// as a whole but match for a length of 4.
bool sameText(const std::string& a, const std::string& b, std::size_t length)
{
    std::size_t n = length == std::string::npos ? std::max(a.size(), b.size()) : length;
    if (length == std::string::npos && a.size() != b.size())
        return false;
    if (a.size() < n || b.size() < n)
        return false;
    for (std::size_t i = 0; i < n; ++i) {
        // The cast to unsigned char is required: std::tolower is undefined for the negative values
        // that a plain char above 127 can have.
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    }
    return true;
}

} // namespace tw::controls

// Returns the quota that was in force, so a caller can put it back afterwards.
long twSetControlSpaceQuota(long quota)
{
    return tw::controls::gSpaceQuota.exchange(quota);
}

// Constant-initialized, so the pointers are in place before any code runs at start-up, whatever
// the order in which other globals are set up; the class table itself is built only when classes
// is first called.
constinit const tw::user::Controls tw::user::kControls {
    .classes = &tw::controls::systemClasses,
    .drawWindowScrollBar = &tw::controls::drawWindowScrollBar,
    .trackWindowScrollBar = &tw::controls::trackWindowScrollBar,
};
