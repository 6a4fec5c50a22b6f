// The property list view's editor controls: the edit control over the
// current row's value, the drop-down choice list and the editor button,
// each handing its decisions back to the view; and what they decide on
// their own: the character filter of text rows, the range check of typed
// numbers and the double-click test.
#include <propctrls.hpp>

#include <proplist.hpp>

#include <cursor.hpp>
#include <helpview.hpp>
#include <strtype.hpp>

#include <framewk.hpp>

#include <kelconst.hpp>
#include <keldata.hpp>
#include <kelmessages.hpp>

#include <platform/afx_dc.hpp>
#include <platform/input.hpp>
#include <platform/messages.hpp>
#include <platform/window.hpp>

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <vector>

namespace {

// Ctrl+A, Ctrl+C, Ctrl+V, Ctrl+X, Ctrl+Z.
bool isClipboardKey(UINT ch)
{
    return ch == 1 || ch == 3 || ch == 22 || ch == 24 || ch == 26;
}

bool isUnsignedType(int type)
{
    return type == kelUCharType || type == kelUShortType || type == kelUIntType || type == kelULongType;
}

bool startsWithSign(const KelString& text)
{
    return text.length() > 0 && (text.get(0) == '-' || text.get(0) == '+');
}

struct Range {
    int fType;
    double fLow;
    double fHigh;
};

constexpr double kFloatMax = 3.4028234663852886e38;

constexpr Range kRanges[] = {
    { kelCharType, -128.0, 127.0 },
    { kelUCharType, 0.0, 255.0 },
    { kelShortType, -32768.0, 32767.0 },
    { kelUShortType, 0.0, 65535.0 },
    { kelIntType, -2147483648.0, 2147483647.0 },
    { kelLongType, -2147483648.0, 2147483647.0 },
    { kelUIntType, 0.0, 4294967295.0 },
    { kelULongType, 0.0, 4294967295.0 },
    { kelFloatType, -kFloatMax, kFloatMax },
    { kelDoubleType, -std::numeric_limits<double>::max(), std::numeric_limits<double>::max() },
};

// The edit control's text and its selection.
KelString controlText(const CEdit& edit, long& start, long& end)
{
    std::vector<char> chars(static_cast<size_t>(edit.GetWindowTextLength()) + 1, '\0');
    edit.GetWindowText(chars.data(), static_cast<int>(chars.size()));
    int first = 0;
    int last = 0;
    edit.GetSel(first, last);
    start = first;
    end = last;
    return KelString(chars.data());
}

} // namespace

bool kelPropertyKeyAccepted(int type, const KelString& text, long start, long end, UINT ch)
{
    if (isClipboardKey(ch))
        return true;
    if (type == kelAtomType || type == kelStringType)
        return true;
    if (ch == '.')
        return type >= kelFloatType && kelNumericCharAllowed(text, start, end, '.', false);
    if (ch == '-')
        return !isUnsignedType(type) && kelNumericCharAllowed(text, start, end, '-', true);
    if (ch >= '0' && ch <= '9') {
        // A digit in front of the sign would make no number.
        return !(start == 0 && end == 0 && startsWithSign(text));
    }
    return ch == 8;
}

bool kelPropertyDataOverflows(const KelString& text, int type)
{
    const Range* range = nullptr;
    for (const Range& each : kRanges)
        if (each.fType == type)
            range = &each;
    if (!range)
        return false;
    const char* chars = text;
    if (!chars || !*chars)
        return true;
    char* rest = nullptr;
    const double value = std::strtod(chars, &rest);
    if (rest == chars)
        return true;
    while (*rest && std::isspace(static_cast<unsigned char>(*rest)))
        ++rest;
    // Trailing characters: the text is no number, and taking the number in
    // front of them would store a value the user did not type.
    if (*rest || !std::isfinite(value))
        return true;
    return value < range->fLow || value > range->fHigh;
}

bool kelPropertySecondClick(DWORD firstPressTime, DWORD pressTime, UINT doubleClickTime)
{
    // Unsigned difference: right across the wrap of the message clock.
    return static_cast<DWORD>(pressTime - firstPressTime) <= doubleClickTime;
}

// ==== the members

bool KelEditControl::useKey(UINT ch)
{
    if (!fListView || !fListView->fCurrentNode)
        return false;
    long start = 0;
    long end = 0;
    const KelString text(controlText(*this, start, end));
    return kelPropertyKeyAccepted(fListView->fCurrentNode->getType(), text, start, end, ch);
}

bool KelEditControl::canReplaceChar(char ch, bool isSign)
{
    long start = 0;
    long end = 0;
    const KelString text(controlText(*this, start, end));
    return kelNumericCharAllowed(text, start, end, ch, isSign);
}

bool KelPropertyListView::dataOverflows(KelString& text, int type)
{
    return kelPropertyDataOverflows(text, type);
}

void KelPropertyListView::askForHelp()
{
    KelFramework* framework = KelFramework::fMainFrame;
    if (KelHelpViewer* viewer = framework ? framework->getHelpViewer() : nullptr)
        viewer->displayHelp(KelRef<KelView>(this));
}

// ==== what the three controls ask of the view

namespace {

enum EditorKind { kTextRow = 0, kChoiceRow = 1, kPopupRow = 2 };

bool isDown(int key)
{
    return GetKeyState(key) < 0;
}

bool isUpOrDown(UINT key)
{
    return key == VK_UP || key == VK_DOWN;
}

bool isEnterOrTab(UINT key)
{
    return key == VK_RETURN || key == VK_TAB;
}

// A key down that names a character of a choice: a letter or a digit. The
// codes of the other keys read as characters too (F4 is 's', F1 'p'), and
// would pick a choice by a letter nobody typed.
bool namesACharacter(UINT key)
{
    return (key >= '0' && key <= '9') || (key >= 'A' && key <= 'Z');
}

// A key message for a key that was already down: the keyboard's repeat.
bool isRepeat(LPARAM lParam)
{
    return (lParam & (LPARAM(1) << 30)) != 0;
}

LRESULT viewOf(KelPropertyListView* view)
{
    return reinterpret_cast<LRESULT>(static_cast<KelView*>(view));
}

void setCursorNamed(const KelAtom& name)
{
    if (KelCursor* cursor = KelCursor::getResource(name))
        KelView::setCursor(KelRef<KelCursor>(cursor));
}

// The current row of the view as the controls see it.
struct Row {
    explicit Row(KelPropertyListView* view) : fView(view) { }

    int kind() const { return fView ? static_cast<int>(fView->fInterfaceType) : kTextRow; }
    bool isText() const { return kind() == kTextRow; }
    bool isChoice() const { return kind() == kChoiceRow; }
    bool isPopup() const { return kind() == kPopupRow; }
    bool hasButton() const { return !isText(); }
    KelPropertyNode* node() const { return fView ? static_cast<KelPropertyNode*>(fView->fCurrentNode) : nullptr; }
    bool canEditString() const { return node() && node()->canEditString(); }
    bool canEditObject() const { return node() && node()->canEditObject(); }
    bool isObject() const { return node() && node()->getType() == kelObjectType; }
    bool disabled() const { return !fView || fView->currentDisabled(); }
    bool buttonPressed() const { return fView && fView->fButton.fPressed; }
    // A popup row whose text the edit control does not take: its button is
    // the only way to edit it.
    bool popupOnlyByButton() const { return isPopup() && canEditObject() && !canEditString(); }

    KelPropertyListView* fView;
};

} // namespace

// ==== the edit control

BEGIN_MESSAGE_MAP(KelEditControl, CEdit)
    ON_WM_CHAR()
    ON_WM_KEYDOWN()
    ON_WM_KEYUP()
    ON_WM_KILLFOCUS()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_SETFOCUS()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_MOUSEMOVE()
    ON_WM_SETCURSOR()
    ON_WM_GETDLGCODE()
END_MESSAGE_MAP()

BOOL KelEditControl::PreTranslateMessage(MSG* message)
{
    if (CEdit::PreTranslateMessage(message))
        return TRUE;
    if (!message || !m_hWnd)
        return FALSE;
    const UINT kind = message->message;
    // Delete (and the '.' typed, which has the same code) goes straight to
    // the control, so that no accelerator eats it.
    if ((kind == WM_KEYDOWN || kind == WM_CHAR || kind == WM_KEYUP) && message->wParam == VK_DELETE) {
        SendMessage(kind, message->wParam, message->lParam);
        return TRUE;
    }
    if (kind != WM_KEYDOWN || !isDown(VK_CONTROL))
        return FALSE;
    struct Shortcut {
        WPARAM fKey;
        UINT fCommand;
    };
    // The letter keys' codes only: their lower-case characters are the
    // codes of other keys (F11, F7, the numeric pad's 3, F9).
    static constexpr Shortcut kShortcuts[] = {
        { 'Z', WM_UNDO },
        { 'V', WM_PASTE },
        { 'C', WM_COPY },
        { 'X', WM_CUT },
    };
    for (const Shortcut& each : kShortcuts) {
        if (message->wParam == each.fKey) {
            SendMessage(each.fCommand, 0, 0);
            return TRUE;
        }
    }
    return FALSE;
}

LRESULT KelEditControl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == KEL_GET_VIEW)
        return viewOf(fListView);
    if (message == WM_QUERY3DCONTROLS)
        return 0;
    const Row row(fListView);
    if ((message == WM_SYSKEYDOWN || message == WM_SYSKEYUP) && isUpOrDown(UINT(wParam)) && isDown(VK_MENU)
        && row.isChoice()) {
        if (message == WM_SYSKEYDOWN && !row.buttonPressed()) {
            fListView->fButton.capture(false);
            return 0;
        }
        if (message == WM_SYSKEYUP && row.buttonPressed()) {
            fListView->fButton.release(true);
            return 0;
        }
    }
    // No Shift+Insert paste where the text is not the user's to type.
    if ((message == WM_KEYDOWN || message == WM_KEYUP || message == WM_CHAR) && wParam == VK_INSERT
        && isDown(VK_SHIFT) && (row.isChoice() || (row.isPopup() && !row.canEditString())))
        return 0;
    return CEdit::WindowProc(message, wParam, lParam);
}

BOOL KelEditControl::OnSetCursor(CWnd*, UINT, UINT)
{
    const Row row(fListView);
    setCursorNamed(row.isChoice() && !row.disabled() ? KEL_ARROW : KEL_TEXT_BEAM);
    return TRUE;
}

void KelEditControl::OnSetFocus(CWnd* oldWindow)
{
    if (fListView)
        fListView->fEditHasFocus = true;
    long start = 0;
    long end = 0;
    fFocusText = controlText(*this, start, end);
    CEdit::OnSetFocus(oldWindow);
}

void KelEditControl::OnKillFocus(CWnd* newWindow)
{
    KelPropertyListView* view = fListView;
    const HWND to = newWindow ? newWindow->GetSafeHwnd() : nullptr;
    if (view && view->fEditHasFocus && (to != view->GetSafeHwnd() || view->fLeaveEditForView)) {
        view->editControlKillFocus();
        if (to != view->fDropDown.GetSafeHwnd() && to != view->fButton.GetSafeHwnd())
            view->hideListControl();
        view->fEditInvalid = false;
    }
    CEdit::OnKillFocus(newWindow);
}

void KelEditControl::OnChar(UINT ch, UINT repeat, UINT flags)
{
    const Row row(fListView);
    if (isEnterOrTab(ch))
        return;
    if ((row.isText() && useKey(ch)) || (row.isPopup() && row.canEditString()))
        CEdit::OnChar(ch, repeat, flags);
}

void KelEditControl::OnKeyDown(UINT key, UINT repeat, UINT flags)
{
    const Row row(fListView);
    if (!fListView)
        return;
    if (key == VK_SPACE && !row.buttonPressed() && !fListView->fDropDownShown
        && (row.isChoice() || row.popupOnlyByButton())) {
        fListView->fButton.capture(true);
        return;
    }
    if ((row.isPopup() && !row.isObject()) || row.disabled()) {
        if (isEnterOrTab(key)) {
            fListView->fLeaveEditForView = true;
            fListView->SetFocus();
        }
        return;
    }
    if (row.isPopup() && !row.canEditString() && key == VK_DELETE) {
        if (KelPropertyNode* node = row.node()) {
            node->clearData();
            SetWindowText(node->getStringFromData());
        }
        SetFocus();
        SetSel(0, -1);
        return;
    }
    if (!isEnterOrTab(key)) {
        if (!row.isChoice())
            CEdit::OnKeyDown(key, repeat, flags);
        else if (isUpOrDown(key) || key == VK_LEFT || key == VK_RIGHT || namesACharacter(key))
            fListView->selectIfPossible(key);
        return;
    }
    if (row.isChoice() && fListView->fDropDownShown)
        fListView->selectionChanged(false);
    // The list takes the focus, and the edit control's losing it commits.
    fListView->fLeaveEditForView = true;
    fListView->SetFocus();
}

void KelEditControl::OnKeyUp(UINT key, UINT repeat, UINT flags)
{
    const Row row(fListView);
    if (!fListView)
        return;
    if (key == VK_F1) {
        fListView->askForHelp();
        return;
    }
    if (row.isChoice() && isUpOrDown(key)) {
        // Alt let go before the arrow: the arrow's release comes without
        // Alt and still lets the button up, which would stay pushed and
        // hold the mouse.
        if (row.buttonPressed())
            fListView->fButton.release(true);
        return;
    }
    if (key == VK_SPACE || isUpOrDown(key)) {
        if (row.hasButton() && row.buttonPressed() && (!row.isPopup() || row.popupOnlyByButton()))
            fListView->fButton.release(true);
        return;
    }
    if (!row.isChoice())
        CEdit::OnKeyUp(key, repeat, flags);
}

void KelEditControl::OnLButtonDown(UINT flags, CPoint point)
{
    const Row row(fListView);
    if (!fListView) {
        CEdit::OnLButtonDown(flags, point);
        return;
    }
    // Message times, in milliseconds: the second press of a double click
    // begun on the list.
    const bool second = fListView->fMouseDownTimed
        && kelPropertySecondClick(static_cast<DWORD>(fListView->fMouseDownTicks),
                                  static_cast<DWORD>(GetMessageTime()), GetDoubleClickTime());
    fListView->fMouseDownTimed = false;
    fListView->hideListControl();
    if (second) {
        if (row.isPopup() && row.canEditString())
            fListView->editControlSetFocus();
        else
            fListView->doubleClick(-1);
        return;
    }
    if (row.isChoice() && !row.disabled())
        return;
    CEdit::OnLButtonDown(flags, point);
}

void KelEditControl::OnLButtonUp(UINT flags, CPoint point)
{
    const Row row(fListView);
    if (row.isChoice() && !row.disabled())
        return;
    CEdit::OnLButtonUp(flags, point);
}

void KelEditControl::OnLButtonDblClk(UINT flags, CPoint point)
{
    const Row row(fListView);
    if (row.isText() || (row.isPopup() && row.canEditString()) || !fListView) {
        CEdit::OnLButtonDblClk(flags, point);
        return;
    }
    fListView->doubleClick(-1);
}

void KelEditControl::OnMouseMove(UINT flags, CPoint point)
{
    CEdit::OnMouseMove(flags, point);
}

UINT KelEditControl::OnGetDlgCode()
{
    return DLGC_WANTALLKEYS;
}

// ==== the drop-down list

LRESULT KelListBoxControl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == KEL_GET_VIEW)
        return viewOf(fListView);
    if (message == WM_QUERY3DCONTROLS)
        return 0;
    if (!fListView || !m_hWnd)
        return CListBox::WindowProc(message, wParam, lParam);
    switch (message) {
    case WM_LBUTTONUP: {
        const LRESULT result = CListBox::WindowProc(message, wParam, lParam);
        RECT client {};
        GetClientRect(&client);
        const POINT point { static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)) };
        KelPropertyListView* view = fListView;
        if (PtInRect(&client, point))
            view->selectionChanged(false);
        view->hideListControl();
        view->SetFocus();
        return result;
    }
    case WM_KILLFOCUS:
        if (reinterpret_cast<HWND>(wParam) != m_hWnd) {
            fListView->hideListControl();
            return 0;
        }
        break;
    case WM_MOUSEMOVE:
        if (!(wParam & MK_LBUTTON)) {
            const int height = GetItemHeight(0);
            const int y = static_cast<short>(HIWORD(lParam));
            if (height > 0 && y >= 0) {
                const int index = GetTopIndex() + y / height;
                if (index < GetCount() && index != GetCurSel())
                    SetCurSel(index);
            }
            return 0;
        }
        break;
    case WM_KEYUP:
        if (wParam == VK_F1)
            fListView->askForHelp();
        return 0;
    default:
        break;
    }
    return CListBox::WindowProc(message, wParam, lParam);
}

// ==== the editor button

void KelBitmapButtonControl::capture(bool takeFocus)
{
    if (fMouseTracking || !m_hWnd)
        return;
    fPressed = true;
    SetState(TRUE);
    SetCapture();
    if (takeFocus)
        SetFocus();
    if (fListView)
        fListView->buttonDown();
}

void KelBitmapButtonControl::release(bool click)
{
    if (fMouseTracking || !m_hWnd)
        return;
    fPressed = false;
    SetState(FALSE);
    // Only our own capture: a drag elsewhere keeps its own.
    if (::GetCapture() == m_hWnd)
        ::ReleaseCapture();
    // Last: the click may run a modal editor, and the button is up and the
    // mouse free while it does.
    if (click && fListView)
        fListView->buttonClicked(true);
}

long KelBitmapButtonControl::getButtonWidth(bool force)
{
    return fListView && (force || fListView->fInterfaceType != kTextRow) ? fListView->fButtonWidth : 0;
}

void KelBitmapButtonControl::DrawItem(LPDRAWITEMSTRUCT item)
{
    if (!item)
        return;
    CBitmap* bitmap = (item->itemState & ODS_SELECTED) && m_bitmapSel.m_hObject ? &m_bitmapSel : &m_bitmap;
    BITMAP info {};
    if (!bitmap->m_hObject || !bitmap->GetBitmap(&info))
        return;
    CDC* target = CDC::FromHandle(item->hDC);
    CDC source;
    if (!target || !source.CreateCompatibleDC(target))
        return;
    CBitmap* previous = source.SelectObject(bitmap);
    const RECT& rect = item->rcItem;
    target->StretchBlt(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, &source, 0, 0,
                       info.bmWidth, info.bmHeight, SRCCOPY);
    source.SelectObject(previous);
}

LRESULT KelBitmapButtonControl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == KEL_GET_VIEW)
        return viewOf(fListView);
    if (message == WM_QUERY3DCONTROLS)
        return 0;
    KelPropertyListView* view = fListView;
    if (!view || !m_hWnd)
        return CBitmapButton::WindowProc(message, wParam, lParam);
    const Row row(view);
    const POINT point { static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)) };
    switch (message) {
    case WM_SETCURSOR:
        setCursorNamed(KEL_ARROW);
        return 1;
    case WM_MOUSEACTIVATE:
        view->fButtonActivating = true;
        break;
    case WM_LBUTTONDOWN:
        fMouseTracking = true;
        if (fPressed) {
            SetState(FALSE);
            return 0;
        }
        if (view->fDropDownShown) {
            view->hideListControl();
            // No capture is taken, so the release may come up anywhere:
            // nothing is tracked, or the keyboard could press it no more.
            fMouseTracking = false;
            return 0;
        }
        view->buttonDown();
        break;
    case WM_CAPTURECHANGED:
        // The mouse went elsewhere (cancelled, another window took it):
        // its release will not come here.
        if (reinterpret_cast<HWND>(lParam) != m_hWnd)
            fMouseTracking = false;
        break;
    case WM_MOUSEMOVE: {
        setCursorNamed(KEL_ARROW);
        HWND list = view->fDropDown.GetSafeHwnd();
        if (!(wParam & MK_LBUTTON) || fPressed || !list || !view->fDropDownShown)
            break;
        POINT inList = point;
        ::ClientToScreen(m_hWnd, &inList);
        ::ScreenToClient(list, &inList);
        RECT client {};
        ::GetClientRect(list, &client);
        if (!PtInRect(&client, inList))
            break;
        // The press dragged into the open list goes on there, as if it had
        // started in the list.
        if (::GetCapture() == m_hWnd)
            ::ReleaseCapture();
        fMouseTracking = false;
        SetState(FALSE);
        view->buttonClicked(false);
        ::SendMessage(list, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(inList.x, inList.y));
        return 0;
    }
    case WM_LBUTTONUP: {
        fMouseTracking = false;
        if (fPressed) {
            SetState(TRUE);
            return 0;
        }
        RECT client {};
        GetClientRect(&client);
        const bool click = PtInRect(&client, point) || row.isChoice();
        // The button's own release first (the capture goes, the button
        // shows up): the click may run a modal editor, or take the view
        // away with it.
        const LRESULT result = CBitmapButton::WindowProc(message, wParam, lParam);
        view->fButtonActivating = false;
        if (click)
            view->buttonClicked(true);
        return result;
    }
    case WM_KILLFOCUS:
        if (fPressed) {
            if (view->fDropDownShown)
                view->hideListControl();
            // Up and the mouse free again: a button left pushed would keep
            // every click of the program.
            release(false);
        }
        break;
    case WM_CANCELMODE:
        view->hideListControl();
        release(false);
        break;
    case WM_KEYUP:
        if (wParam == VK_F1) {
            if (fPressed)
                release(true);
            view->askForHelp();
            return 0;
        }
        if (fPressed) {
            release(true);
            return 0;
        }
        if (wParam == VK_TAB) {
            if (isDown(VK_SHIFT))
                view->editControlSetFocus();
            else
                view->SetFocus();
            return 0;
        }
        break;
    case WM_KEYDOWN: {
        const bool presses = wParam == VK_SPACE || (row.isChoice() && isUpOrDown(UINT(wParam)));
        if (presses && !fPressed) {
            capture(true);
            return 0;
        }
        // Holding the key that pressed it repeats it: no click until it
        // comes up.
        if (presses && isRepeat(lParam))
            return 0;
        if (fPressed) {
            release(true);
            return 0;
        }
        break;
    }
    default:
        break;
    }
    const LRESULT result = CBitmapButton::WindowProc(message, wParam, lParam);
    view->fButtonActivating = false;
    return result;
}
