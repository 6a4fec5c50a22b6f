// The property list view's in-place editing: which editor the current row
// gets, where the edit control, the editor button, a colour's swatch and
// the drop-down list are placed, choosing from the drop-down, the popup
// editors behind the button, committing typed text with its checks, the
// pop-down protocol, the disabled state, and the keys and presses on the
// list that reach the editors.
#include <proplist.hpp>

#include "propviews/proptext.hpp"

#include <collview.hpp>
#include <drawcontext.hpp>
#include <mfcdialog.hpp>
#include <shell.hpp>
#include <style.hpp>

#include <colorobj.hpp>
#include <dialog.hpp>
#include <font.hpp>
#include <message.hpp>
#include <propobj.hpp>

#include <enumvalue.hpp>
#include <kelenum.hpp>
#include <keldata.hpp>
#include <kelsystem.hpp>
#include <seq.hpp>

#include <platform/input.hpp>
#include <platform/messages.hpp>
#include <platform/user.hpp>

#include <algorithm>
#include <vector>

// Shared by all views. editControlKillFocus clears it before a commit and reads it afterwards to
// learn whether a message came up meanwhile.
bool KelPropertyListView::fMessageDisplayed = false;

namespace {

// The numbers are stored in fInterfaceType, and drawItem compares that field with a plain 1, so
// kChoiceRow must keep its value.
enum EditorKind { kTextRow = 0, kChoiceRow = 1, kPopupRow = 2 };

constexpr int kEditId = 102;
constexpr long kLongDoubleType = 12;
constexpr unsigned kDataEntryErrorTitle = 3031;
constexpr unsigned kDataOutOfRangeText = 3032;
const KelColor kSwatchOutline(128, 128, 128);

// Guards hideCurrentDropDown against the nested CB_SHOWDROPDOWN that a
// message box shown by its commit sends.
bool gHidingDropDown = false;

KelString messageText(unsigned id)
{
    KelString text;
    text.loadKpjString(id);
    return text;
}

KelString windowText(CWnd& window)
{
    if (!window.GetSafeHwnd())
        return KelString();
    std::vector<char> chars(static_cast<size_t>(window.GetWindowTextLength()) + 1, '\0');
    window.GetWindowText(chars.data(), static_cast<int>(chars.size()));
    return KelString(chars.data());
}

void setWindowRedraw(CWnd& window, bool on)
{
    if (window.GetSafeHwnd())
        window.SendMessage(WM_SETREDRAW, on ? TRUE : FALSE, 0);
}

// A range test: it depends on the type numbers from kelCharType up to 12 belonging to numeric
// types.
bool isNumericType(int type)
{
    return type >= kelCharType && type <= kLongDoubleType;
}

bool holdsTexts(KelTypedSeq* seq)
{
    return seq && (seq->getType() == kelAtomType || seq->getType() == kelStringType);
}

// What a modal editor's dialog ended with. The standard dialogs run at
// once and make no dialog, so a wait answers that none was made; the
// reason their callback told is the one that counts.
struct Finish {
    bool fHeard { false };
    KelDialogReason fReason { kelNoDialogReason };
};

void heardFinish(void* data, KelObject*, KelDialogReason reason)
{
    auto* finish = static_cast<Finish*>(data);
    finish->fHeard = true;
    finish->fReason = reason;
}

// Edits the object modally with the named view (its default view without
// a name); true when the dialog ended with anything but a cancel. A dialog
// that could not be made edited nothing.
bool editModally(KelObject* object, KelAtom view)
{
    if (!object)
        return false;
    if (view == KelAtom())
        view = object->getDefaultView(kelMFCDialogType);
    KelDialogArg arg(view);
    Finish finish;
    arg.fUserData = &finish;
    arg.fCallback = &heardFinish;
    KelDialogReason reason = object->createDialogWait(arg);
    if (finish.fHeard)
        reason = finish.fReason;
    return reason != kelCancelCallback && reason != kelCreateFailed && reason != kelNoDialogReason;
}

// Ends a change however its scope is left.
class ChangeScope {
public:
    // The destructor balances beginChange on early returns too, so code that changes a value can
    // leave from the middle. The view must outlive the scope.
    explicit ChangeScope(KelPropertyListView& view) : fView(view) { fView.beginChange(); }
    ~ChangeScope() { fView.endChange(); }
    ChangeScope(const ChangeScope&) = delete;
    ChangeScope& operator=(const ChangeScope&) = delete;

private:
    KelPropertyListView& fView;
};

} // namespace

// ==== the editor kind

int KelPropertyListView::getInterfaceType(KelData& value)
{
    // The value's type alone decides here. Whether a popup row really gets a button is settled
    // later by canEditObject.
    switch (value.getType()) {
    case kelBooleanType:
    case kelEnumType:
    case kelSeqType:
        return kChoiceRow;
    case kelColorType:
    case kelFontType:
    case kelBitmapType:
    case kelIconType:
    case kelCursorType:
    case kelVideoType:
    case kelSoundType:
    case kelTableType:
    case kelObjectType:
    case kelResourceSeqType:
    case kelDrawScriptType:
        return kPopupRow;
    // Numbers, strings and atoms land here, and so do unknown types, whose typed text
    // editControlKillFocus refuses.
    default:
        return kTextRow;
    }
}

bool KelPropertyListView::currentDisabled()
{
    return static_cast<bool>(fDisabled) || (fCurrentNode && fCurrentNode->readOnly());
}

// ==== placing the editors

void KelPropertyListView::drawControls(KelRect& column)
{
    KelRef<KelPropertyNode> node(fCurrentNode);
    if (!node)
        return;
    // A text row has no button, nor does a popup row whose node cannot edit its object; the edit
    // field then takes the whole width.
    long buttonWidth = fInterfaceType != kTextRow ? fButtonWidth : 0;
    if (fInterfaceType == kPopupRow && !node->canEditObject())
        buttonWidth = 0;
    const bool disabled = currentDisabled();
    const bool colour = node->getType() == kelColorType;
    KelRect rest = column;
    // A colour row gives up two widths, for swatch and button. With a button of 16 and a column
    // from 104 to 300, the edit field ends at 268, the swatch spans 268 to 284 and the button 284
    // to 300.
    if (!disabled)
        rest.right -= colour ? 2 * buttonWidth : buttonWidth;
    drawEditControl(rest);
    if (disabled)
        return;
    if (fInterfaceType != kTextRow && buttonWidth != 0) {
        if (colour)
            rest.right += buttonWidth;
        drawButton(rest);
    }
    if (colour && fDC) {
        // Edit text, swatch, button.
        KelRect swatch(rest.right - buttonWidth, fSelectedRect.top, rest.right, fSelectedRect.bottom - 1);
        swatch.left = std::max(swatch.left, fSeparatorPosition);
        swatch.right = std::max(swatch.right, fSeparatorPosition);
        const KelColor line = fDC->getLineColor();
        const KelColor fill = fDC->getFilledColor();
        const bool filled = fDC->getDisplayFilled();
        fDC->setFilledColor(KelColor(static_cast<unsigned long>(node->getData())));
        fDC->setLineColor(kSwatchOutline);
        fDC->setDisplayFilled(true);
        fDC->drawRect(swatch);
        fDC->setFilledColor(getStyle() ? getStyle()->getCtrlFilledColor() : fill);
        fDC->setLineColor(line);
        fDC->setDisplayFilled(filled);
    }
}

// Keeps the existing edit field when it still stands in the right place with the right style, and
// otherwise builds a new one and places it. The background is painted first because the field does
// not fill the whole column.
void KelPropertyListView::drawEditControl(KelRect& column)
{
    KelRef<KelPropertyNode> node(fCurrentNode);
    if (!node || !GetSafeHwnd())
        return;
    if (fPlacedSeparator < 0)
        fPlacedSeparator = fSeparatorPosition;
    const bool readOnly = currentDisabled() || !node->canEditString();
    if (fDC && fSeparatorPosition + 1 < column.right) {
        const KelColor line = fDC->getLineColor();
        const KelColor fill = fDC->getFilledColor();
        const bool filled = fDC->getDisplayFilled();
        const KelColor back(static_cast<unsigned long>(::GetSysColor(readOnly ? COLOR_MENU : COLOR_WINDOW)));
        fDC->setFilledColor(back);
        fDC->setLineColor(back);
        fDC->setDisplayFilled(true);
        fDC->drawRect(KelRect(fSeparatorPosition + 1, column.top, column.right, column.bottom));
        fDC->setFilledColor(fill);
        fDC->setLineColor(line);
        fDC->setDisplayFilled(filled);
    }
    HWND list = GetSafeHwnd();
    HWND edit = fEdit.GetSafeHwnd();
    if (edit) {
        ::EnableWindow(edit, TRUE);
        // GetWindowRect answers in screen coordinates, while the column is in the list's client
        // coordinates, so both corners are converted before comparing.
        RECT placed {};
        ::GetWindowRect(edit, &placed);
        POINT corners[2] = { { placed.left, placed.top }, { placed.right, placed.bottom } };
        ::ScreenToClient(list, &corners[0]);
        ::ScreenToClient(list, &corners[1]);
        // Read-only is a creation style here, so a field whose state no longer fits is rebuilt and
        // not adjusted.
        const bool styleFits = ((::GetWindowLong(edit, GWL_STYLE) & ES_READONLY) != 0) == readOnly;
        // In place: only repaint, so the text typed so far stays.
        if (::IsWindowVisible(edit) && corners[0].y == column.top + 3 && corners[1].x - corners[0].x == column.width()
            && fPlacedSeparator == fSeparatorPosition && styleFits) {
            ::UpdateWindow(edit);
            KelCombobox::setCurrentPopdownWindow(list);
            return;
        }
    }
    // Made anew while the user types in it (the row moved or changed its
    // width): the typed text and the focus go over to the new field, and
    // the old one's going commits nothing.
    const bool typing = edit && fEditHasFocus && ::GetFocus() == edit && !readOnly;
    // Read now, because createEditControl destroys the window that holds it.
    const KelString typed = typing ? windowText(fEdit) : KelString();
    const KelString focusText = typing ? fEdit.fFocusText : KelString();
    if (typing)
        fEditHasFocus = false;
    createEditControl(readOnly);
    edit = fEdit.GetSafeHwnd();
    if (!edit)
        return;
    // During a commit the text is left alone, as editControlKillFocus writes the final text itself
    // at its end.
    if (typing)
        fEdit.SetWindowText(typed);
    else if (!fCommitting)
        fEdit.SetWindowText(node->getStringFromData());
    ::SetWindowPos(edit, nullptr, static_cast<int>(column.left), static_cast<int>(column.top + 3),
                   static_cast<int>(std::max<long>(column.width(), 0)),
                   static_cast<int>(std::max<long>(column.height() - 4, 0)),
                   SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    // Remembered so that a later move of the separator fails the in-place test above and rebuilds
    // the field.
    fPlacedSeparator = fSeparatorPosition;
    setWindowRedraw(fEdit, true);
    ::UpdateWindow(edit);
    KelCombobox::setCurrentPopdownWindow(list);
    if (typing) {
        fEdit.SetFocus();
        // Put back after the focus has moved. The commit compares with this text, so it must be
        // the one from before typing began; the half-typed text would look unchanged and be
        // dropped.
        fEdit.fFocusText = focusText;
        fEdit.SetSel(static_cast<int>(typed.length()), static_cast<int>(typed.length()));
    }
}

void KelPropertyListView::createEditControl(bool readOnly)
{
    if (!GetSafeHwnd())
        return;
    // Destroying a focused edit commits it (its focus goes first).
    if (fEdit.GetSafeHwnd())
        fEdit.DestroyWindow();
    // Made without WS_VISIBLE and with an empty rectangle; drawEditControl shows it once it has
    // its text and place.
    DWORD style = WS_CHILD | ES_AUTOVSCROLL | ES_AUTOHSCROLL;
    if (readOnly)
        style |= ES_READONLY;
    if (!fEdit.Create(style, CRect(0, 0, 0, 0), this, kEditId))
        return;
    if (KelStyle* viewStyle = getStyle())
        if (KelRef<KelFont> font = viewStyle->getFont())
            fEdit.SendMessage(WM_SETFONT, WPARAM(font->getResourceHandle()), 0);
    // Zero for both margins makes the text start at the field's edge.
    if (kelIsWin95Interface())
        fEdit.SendMessage(EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, 0);
}

void KelPropertyListView::drawButton(KelRect& column)
{
    HWND button = fButton.GetSafeHwnd();
    if (!button)
        return;
    if (fInterfaceType == kPopupRow)
        fButton.LoadBitmaps("POPUPUP", "POPUPDW");
    else
        fButton.LoadBitmaps("POPDWUP", "POPDWDW");
    // column.right is where the edit field ends. In a narrow list the button stops at the
    // separator and does not slide into the name column.
    const long x = std::max(column.right, fSeparatorPosition);
    ::SetWindowPos(button, HWND_TOP, static_cast<int>(x), static_cast<int>(column.top + 1),
                   static_cast<int>(fButtonWidth), static_cast<int>(std::max<long>(column.height() - 2, 0)),
                   SWP_NOACTIVATE | SWP_SHOWWINDOW);
    // hideWindows turns the button's drawing off, so it has to be turned on again before the
    // repaint.
    setWindowRedraw(fButton, true);
    ::InvalidateRect(button, nullptr, FALSE);
    ::UpdateWindow(button);
}

void KelPropertyListView::drawListControl(KelRect& row)
{
    HWND list = GetSafeHwnd();
    HWND drop = fDropDown.GetSafeHwnd();
    if (!list || !drop)
        return;
    const long itemHeight = std::max<long>(fDropDown.GetItemHeight(0), 1);
    const long rowHeight = std::max<long>(row.height(), 1);
    // Room for 2 to 10 entries: one entry still gets two lines, and 25 entries get ten. At 16 a
    // line, 5 entries need 80, plus 4 on the Win95 interface.
    const long shown = std::clamp<long>(fDropDown.GetCount(), 2, 10);
    const bool win95 = kelIsWin95Interface();
    const long height = itemHeight * shown + (win95 ? 4 : 0);
    POINT topLeft { static_cast<LONG>(fSeparatorPosition), static_cast<LONG>(row.bottom - 2) };
    POINT bottomRight { static_cast<LONG>(row.right + 1), static_cast<LONG>(row.bottom - 2 + height) };
    ::ClientToScreen(list, &topLeft);
    ::ClientToScreen(list, &bottomRight);
    RECT frame {};
    ::GetWindowRect(list, &frame);
    // A row cut off by the list's lower edge would open the drop-down below the frame. With the
    // top at 510 and a frame bottom of 500 it moves up 11, to 499.
    if (topLeft.y > frame.bottom) {
        const LONG up = topLeft.y - (frame.bottom - 1);
        topLeft.y -= up;
        bottomRight.y -= up;
    }
    // A drop-down 84 high over a row of 23 moves up 84 + 23 + 2 = 109 on Win95. This test comes
    // second, so it measures from the place already corrected above.
    if (bottomRight.y > ::GetSystemMetrics(SM_CYSCREEN)) {
        // Opens above its row: up by its own height and the row's.
        const LONG up = static_cast<LONG>(height + rowHeight + (win95 ? 2 : 6));
        topLeft.y -= up;
        bottomRight.y -= up;
    }
    ::SetWindowPos(drop, nullptr, topLeft.x, topLeft.y, bottomRight.x - topLeft.x, bottomRight.y - topLeft.y,
                   SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    fDropDownShown = true;
    // Names this view as owner of the open pop-down; hideListControl and hideWindows withdraw it.
    KelCombobox::setCurrentPopdownWindow(list);
}

void KelPropertyListView::hideListControl()
{
    if (!fDropDownShown)
        return;
    if (fDropDown.GetSafeHwnd())
        fDropDown.ShowWindow(SW_HIDE);
    fDropDownShown = false;
    if (GetSafeHwnd() && KelCombobox::getCurrentPopdownWindow() == GetSafeHwnd())
        KelCombobox::setCurrentPopdownWindow(nullptr);
}

void KelPropertyListView::hideWindows()
{
    if (fEdit.GetSafeHwnd()) {
        setWindowRedraw(fEdit, false);
        fEdit.ShowWindow(SW_HIDE);
    }
    if (fButton.GetSafeHwnd()) {
        setWindowRedraw(fButton, false);
        fButton.ShowWindow(SW_HIDE);
    }
    if (fDropDown.GetSafeHwnd()) {
        // drawListControl does not turn drawing on, so it is restored here at once; the edit field
        // and the button get theirs back when they are next placed.
        setWindowRedraw(fDropDown, false);
        fDropDown.ShowWindow(SW_HIDE);
        setWindowRedraw(fDropDown, true);
    }
    fDropDownShown = false;
    if (GetSafeHwnd() && KelCombobox::getCurrentPopdownWindow() == GetSafeHwnd())
        KelCombobox::setCurrentPopdownWindow(nullptr);
}

// ==== choosing from a list

void KelPropertyListView::getListData()
{
    fChoices.removeAll();
    KelRef<KelPropertyNode> node(fCurrentNode);
    if (!node)
        return;
    KelData& value = node->getData();
    long selected = -1;
    switch (value.getType()) {
    case kelBooleanType:
        // This order is a contract: selectionChanged takes index 0 as true.
        fChoices.add(KelString("True"));
        fChoices.add(KelString("False"));
        selected = static_cast<bool>(value) ? 0 : 1;
        break;
    case kelEnumType:
        fillList(&fChoices, kelPropertyEnumerationTags(value));
        selected = KelEnum(value).value();
        break;
    case kelSeqType: {
        KelTypedSeq* seq = value;
        fillList(&fChoices, seq);
        selected = seq ? seq->selected() : -1;
        break;
    }
    default:
        break;
    }
    // An index outside the list, such as -1 for none or an enum value past the last tag, marks
    // nothing here, and fillListControl then falls back to the first entry.
    if (selected >= 0 && selected < fChoices.length())
        fChoices.singleSelectAt(selected);
    fillListControl();
}

void KelPropertyListView::fillList(KelPrimitiveArray<KelString>* choices, KelTypedSeq* tags)
{
    if (!choices)
        return;
    // Without a list of texts, five numbered placeholders from 0 to 4 are shown. selectionChanged
    // does not apply them to a sequence.
    if (!holdsTexts(tags)) {
        for (char digit = '0'; digit <= '4'; ++digit) {
            const char suffix[2] = { digit, '\0' };
            choices->add(KelString(kelPropertyInvalidEnumText) + KelString(suffix));
        }
        return;
    }
    for (long i = 0; i < tags->getLength(); ++i) {
        KelString text;
        kelPropertyElementText(tags->get(i), text);
        choices->add(text);
    }
}

void KelPropertyListView::fillListControl()
{
    if (!fDropDown.GetSafeHwnd())
        return;
    fDropDown.ResetContent();
    long marked = 0;
    for (long i = 0; i < fChoices.length(); ++i) {
        fDropDown.AddString(KelString(fChoices.elementAt(i)));
        if (fChoices.isSelected(i))
            marked = i;
    }
    if (fChoices.length() > 0)
        fDropDown.SetCurSel(static_cast<int>(marked));
}

// Applies the drop-down's entry to the current node, then asks propertyChanged; when that answers
// false, the old value and the old entry come back. The field's text is refreshed either way.
void KelPropertyListView::selectionChanged(bool focusEdit)
{
    KelRef<KelPropertyNode> node(fCurrentNode);
    if (!node || !fDropDown.GetSafeHwnd())
        return;
    ChangeScope change(*this);
    const long index = fDropDown.GetCurSel();
    // Nothing chosen changes nothing: the value is neither set nor told.
    if (index >= 0) {
        KelData kept(node->getData());
        long oldIndex = -1;
        bool applied = true;
        KelData& value = node->getData();
        switch (value.getType()) {
        case kelBooleanType: {
            oldIndex = static_cast<bool>(value) ? 0 : 1;
            KelData chosen(index == 0);
            node->setData(chosen);
            break;
        }
        case kelEnumType: {
            // The new value keeps the enum's type and changes just its index, which equals the
            // entry's place in the list.
            const KelEnum e(value);
            oldIndex = e.value();
            KelData chosen(KelEnum(e.type(), index));
            node->setData(chosen);
            break;
        }
        case kelSeqType: {
            KelTypedSeq* seq = value;
            if (holdsTexts(seq)) {
                oldIndex = seq->selected();
                seq->select(index);
            } else {
                applied = false;
            }
            break;
        }
        default:
            applied = false;
            break;
        }
        if (applied && !propertyChanged()) {
            fDropDown.SetCurSel(static_cast<int>(oldIndex));
            // A sequence was changed in place, so selecting its old index undoes it; the other
            // types get the copy back.
            if (node->getType() == kelSeqType) {
                if (KelTypedSeq* seq = node->getData())
                    seq->select(oldIndex);
            } else {
                node->setData(kept);
            }
        }
    }
    if (fEdit.GetSafeHwnd())
        fEdit.SetWindowText(node->getStringFromData());
    if (focusEdit)
        editControlSetFocus();
}

void KelPropertyListView::cycleSelection()
{
    if (!fDropDown.GetSafeHwnd())
        return;
    const int count = fDropDown.GetCount();
    if (count < 2)
        return;
    // The remainder wraps around: with 3 entries, 2 goes to 0. No selection, -1, also goes to 0.
    fDropDown.SetCurSel((fDropDown.GetCurSel() + 1) % count);
    selectionChanged(false);
}

void KelPropertyListView::selectIfPossible(UINT key)
{
    if (currentDisabled() || !fDropDown.GetSafeHwnd())
        return;
    const int count = fDropDown.GetCount();
    if (count < 1)
        return;
    const int current = fDropDown.GetCurSel();
    int next = current;
    // Both directions wrap. With 4 entries, up from 0 goes to 3 and down from 3 goes to 0; without
    // a selection up takes the last and down the first.
    if (key == VK_LEFT || key == VK_UP) {
        next = current <= 0 ? count - 1 : current - 1;
    } else if (key == VK_RIGHT || key == VK_DOWN) {
        next = current < 0 || current >= count - 1 ? 0 : current + 1;
    } else {
        // Any other key is a search prefix. FindString starts after the current entry and wraps,
        // so repeating a letter steps through the entries that begin with it.
        const char prefix[2] = { static_cast<char>(key), '\0' };
        const int found = fDropDown.FindString(current, prefix);
        if (found != LB_ERR)
            next = found;
    }
    if (next == current)
        return;
    fDropDown.SetCurSel(next);
    selectionChanged(true);
}

// ==== the editor button and the popup editors

void KelPropertyListView::buttonDown()
{
    fMouseDown = false;
    // Remembers for buttonClicked whether this press found the list open, since a choice row opens
    // it on the press already.
    if (fDropDownShown) {
        fDropDownWasOpen = true;
    } else if (fInterfaceType == kChoiceRow) {
        fDropDownWasOpen = false;
        drawListControl(fSelectedRect);
    }
}

// Completes what buttonDown began. A popup row opens its editor now, a list that was open before
// the press closes, and a list opened by the press stays while the focus may go to the edit field.
void KelPropertyListView::buttonClicked(bool focusEdit)
{
    if (currentDisabled())
        return;
    if (fInterfaceType == kPopupRow) {
        editPopupView();
    } else if (fDropDownWasOpen) {
        hideListControl();
        SetFocus();
    } else if (focusEdit) {
        editControlSetFocus();
    }
}

void KelPropertyListView::editPopupView()
{
    KelRef<KelPropertyNode> node(fCurrentNode);
    if (!node)
        return;
    ChangeScope change(*this);
    KelData& value = node->getData();
    bool changed = false;
    switch (value.getType()) {
    case kelColorType: {
        // The dialog works on a separate object, so a cancel leaves the node's colour as it was.
        KelRef<KelColorObject> color(new KelColorObject(KelColor(static_cast<unsigned long>(value))));
        if (editModally(color, KelAtom("Standard Color Dialog"))) {
            KelData chosen(KelColor(static_cast<unsigned char>(static_cast<int>(color->red)),
                                    static_cast<unsigned char>(static_cast<int>(color->green)),
                                    static_cast<unsigned char>(static_cast<int>(color->blue))));
            node->setData(chosen);
            changed = true;
        }
        break;
    }
    case kelFontType: {
        KelRef<KelPropertyObject> property(fTableObject ? fTableObject->getFontPropertyObject()
                                                        : KelRef<KelPropertyObject>());
        if (!property)
            break;
        KelRef<KelFontInfo> info(new KelFontInfo);
        auto* font = dynamic_cast<KelFont*>(value.getFont());
        // The system font is not copied into the dialog's data, which then starts from a new
        // KelFontInfo's defaults.
        if (font && font->getName() != KelAtom("System Font"))
            font->getFontInfo(info);
        if (editModally(info, KelAtom("Standard Font Dialog"))) {
            KelData given(static_cast<KelProbeObject*>(static_cast<KelFontInfo*>(info)));
            // The property turns the chosen font description into a value: it is given the info
            // and asked for the data that the node stores.
            property->setData(given);
            KelData chosen(property->getData());
            node->setData(chosen);
            changed = true;
        }
        break;
    }
    case kelBitmapType:
    case kelIconType:
    case kelCursorType: {
        KelRef<KelPropertyObject> property;
        if (fTableObject) {
            if (value.getType() == kelBitmapType)
                property = fTableObject->getBitmapPropertyObject();
            else if (value.getType() == kelIconType)
                property = fTableObject->getIconPropertyObject();
            else
                property = fTableObject->getCursorPropertyObject();
        }
        if (!property)
            break;
        // The property is given the present value first, so its view starts from it, and the node
        // is written after the dialog ends without a cancel.
        KelData given(value);
        property->setData(given);
        if (editModally(property, property->getViewName())) {
            KelData chosen(property->getData());
            node->setData(chosen);
            changed = true;
        }
        break;
    }
    case kelResourceSeqType: {
        KelRef<KelPropertyObject> property(fTableObject ? fTableObject->getResourceSeqPropertyObject()
                                                        : KelRef<KelPropertyObject>());
        if (property)
            changed = editModally(property, property->getViewName());
        break;
    }
    case kelObjectType:
        changed = node->getPropertyObject()->activate();
        break;
    default:
        break;
    }
    if (changed)
        propertyChanged();
    if (fEdit.GetSafeHwnd())
        fEdit.SetWindowText(node->getStringFromData());
    updateSelect();
    if (GetSafeHwnd())
        SetFocus();
}

// ==== committing typed text

void KelPropertyListView::editControlSetFocus()
{
    if (!fEdit.GetSafeHwnd())
        return;
    fEdit.SetFocus();
    // Selects the whole text, so typing replaces it.
    fEdit.SetSel(0, -1);
}

// Commits the typed text to the current node: reads it by the row's kind, asks propertyChanged,
// and restores the kept value on a refusal. hideCurrentDropDown and handleMouseDown call it
// directly while the field may still have the focus, so it clears fEditHasFocus early.
void KelPropertyListView::editControlKillFocus()
{
    fMessageDisplayed = false;
    KelString text = windowText(fEdit);
    fEditHasFocus = false;
    ChangeScope change(*this);
    KelRef<KelPropertyNode> node(fCurrentNode);
    // Text equal to that at focus time commits nothing, so merely passing through a field sends no
    // change. Choice rows commit in selectionChanged.
    if (!node || !fEdit.GetSafeHwnd() || text == fEdit.fFocusText || fInterfaceType == kChoiceRow)
        return;
    // A field the user cannot type in shows the row's text, which is no
    // value to hand back (Delete cleared the value itself).
    if (fInterfaceType == kPopupRow && !node->canEditString())
        return;
    KelData kept(node->getData());
    // Keeps drawEditControl from overwriting the field when a repaint happens during the commit.
    fCommitting = true;
    bool shown = false;
    bool taken = false;
    bool refused = false;
    if (fInterfaceType == kPopupRow) {
        // The node parses the text itself and may have shown its own message, in which case the
        // row is repainted here.
        refused = !node->setDataString(text);
        fEditInvalid = refused;
        if (node->messageDisplayed()) {
            shown = true;
            updateSelect();
        }
        taken = !refused;
    } else {
        const int type = node->getType();
        if (type == kelAtomType) {
            KelData typed(KelAtom(static_cast<const char*>(text)));
            node->setData(typed);
            taken = true;
        } else if (type == kelStringType) {
            KelData typed(text);
            node->setData(typed);
            taken = true;
        } else if (!isNumericType(type)) {
            // A row of no known text: typing cannot make its value.
            refused = true;
        } else if (text.isEmpty() || dataOverflows(text, type)
                   || (type == kLongDoubleType && dataOverflows(text, kelDoubleType))) {
            // An empty text is no number and ends here too. A long double is also tested against
            // the range of double.
            refused = true;
            if (static_cast<bool>(KelShell::fAppActive)) {
                KelShell* shell = getShell(false);
                KelRef<KelDialog> over(shell ? new KelMfcDialog(shell) : nullptr);
                KelMessage box(over, kelExclamationIcon, kelOkButtons, kelTaskModal, messageText(kDataOutOfRangeText),
                               messageText(kDataEntryErrorTitle), 0);
                box.display();
                shown = true;
            }
        } else {
            // Converts to the row's own type, so "42" on an integer row is stored as an integer
            // and not as text.
            KelData typed = KelData(text).transformToType(static_cast<KelType>(type));
            node->setData(typed);
            taken = true;
        }
    }
    // Even a well-formed value can be turned down by propertyChanged; it then counts as refused.
    if (taken && !propertyChanged())
        refused = true;
    if (refused) {
        fEditInvalid = true;
        node->setData(kept);
    }
    // After a message the focus goes to the list and fEditInvalid is set, even when the value was
    // taken, so that the caller knows its press or request was interrupted.
    if (static_cast<bool>(KelShell::fAppActive) && (shown || fMessageDisplayed)) {
        fMessageDisplayed = false;
        node->clearMessageDisplayed();
        // The press that closes the message must not drag the separator.
        fSeparatorArmed = false;
        fEditInvalid = true;
        ::ReleaseCapture();
        if (GetSafeHwnd())
            SetFocus();
    }
    // On a refusal this shows the restored value.
    if (fEdit.GetSafeHwnd())
        fEdit.SetWindowText(node->getStringFromData());
    fCommitting = false;
}

// ==== the pop-down protocol and the disabled state

bool KelPropertyListView::hideCurrentDropDown()
{
    // True lets the caller go on; false says that typed text was refused. While the editor button
    // is being activated the answer is true at once and nothing is hidden.
    if (fButtonActivating || gHidingDropDown)
        return true;
    if (!fEditHasFocus && !fDropDownShown)
        return true;
    gHidingDropDown = true;
    bool answer = true;
    if (fEditHasFocus) {
        editControlKillFocus();
        // The flag is read once and cleared, so an old refusal cannot stop the next request.
        answer = !fEditInvalid;
        fEditInvalid = false;
    }
    hideListControl();
    gHidingDropDown = false;
    return answer;
}

void KelPropertyListView::disabledChanged()
{
    if (currentDisabled())
        hideWindows();
    // Copied, because selecting the row anew can change the field while it is painted.
    const long current = fCurrentSelected;
    if (!GetSafeHwnd() || current < 0 || current >= getItemCount())
        return;
    // The row paints anew with the editors of the new state.
    send(LB_SETCURSEL, WPARAM(current));
    KelRect item;
    getItemRect(current, item);
    RECT r = { static_cast<LONG>(item.left), static_cast<LONG>(item.top), static_cast<LONG>(item.right),
               static_cast<LONG>(item.bottom) };
    ::InvalidateRect(GetSafeHwnd(), &r, TRUE);
    ::UpdateWindow(GetSafeHwnd());
}

// ==== keys and the mouse on the list

namespace {

// A table row shows no editors: its value column is left as it is.
bool showsEditors(KelPropertyNode* node)
{
    return !node->isTree() || node->isObjectTree();
}

bool rowAllowsButton(KelPropertyNode* node)
{
    return showsEditors(node) && (node->getType() != kelObjectType || node->canEditObject());
}

} // namespace

bool KelPropertyListView::handleKeyDown(UINT key)
{
    KelRef<KelPropertyNode> node(fCurrentNode);
    if (!node || (key != VK_SPACE && key != VK_RETURN))
        return false;
    // fPressed filters the repeats of a held key, so the button is pressed once and waits for
    // handleKeyUp to release it.
    if (currentDisabled() || fInterfaceType == kTextRow || fButton.fPressed || !rowAllowsButton(node))
        return false;
    fButton.capture(true);
    return true;
}

bool KelPropertyListView::handleKeyUp(UINT key)
{
    KelRef<KelPropertyNode> node(fCurrentNode);
    if (key == VK_RETURN)
        fLeaveEditForView = false;
    if (key == VK_F1) {
        askForHelp();
        return true;
    }
    if (key == VK_TAB) {
        // Tab enters the edit field, unless the flag tells that the user has just left it for the
        // list; the flag is then used up and the key is reported as not handled.
        if (!fLeaveEditForView) {
            editControlSetFocus();
            return true;
        }
        fLeaveEditForView = false;
        return false;
    }
    if (!node || !(key == VK_SPACE || (key == VK_RETURN && !currentDisabled())))
        return false;
    // The release counts when the button is down, so a key pressed elsewhere and let go here does
    // nothing.
    if (fInterfaceType == kTextRow || !fButton.fPressed || !rowAllowsButton(node))
        return false;
    fButton.release(true);
    return true;
}

bool KelPropertyListView::handleChar(UINT ch)
{
    KelRef<KelPropertyNode> node(fCurrentNode);
    if (!node)
        return false;
    // Space, 32, is left out because it presses the editor button.
    const bool printable = ch >= 33 && ch <= 126;
    if (fInterfaceType == kChoiceRow) {
        if (printable)
            selectIfPossible(ch);
        // Choice rows take every character, so that the list box does not search its own rows with
        // it.
        return true;
    }
    if (fCurrentSelected < 0 || !printable || currentDisabled() || !node->canEditString() || !showsEditors(node)
        || !fEdit.GetSafeHwnd())
        return false;
    // Typing on a row starts editing it with that character.
    fEdit.SetWindowText("");
    editControlSetFocus();
    fEdit.SendMessage(WM_CHAR, WPARAM(ch), 0);
    return true;
}

bool KelPropertyListView::handleSysKey(bool down, UINT key)
{
    if (!fCurrentNode || fInterfaceType != kChoiceRow || (key != VK_UP && key != VK_DOWN))
        return false;
    // A negative key state means Alt is held. fPressed equal to down means a repeated press or a
    // release without a press, and both are ignored.
    if (::GetKeyState(VK_MENU) >= 0 || fButton.fPressed == down)
        return false;
    if (down)
        fButton.capture(false);
    else
        fButton.release(true);
    return true;
}

bool KelPropertyListView::handleMouseDown(UINT flags, CPoint point)
{
    fMouseDown = true;
    if (fEditHasFocus) {
        editControlKillFocus();
        if (fEditInvalid) {
            // The message box took the press: it reaches the list again.
            const LPARAM at = MAKELPARAM(point.x, point.y);
            // The nested press finds fEditHasFocus cleared, so it runs past this branch and is not
            // sent a third time. The release follows without MK_LBUTTON, as a real one would.
            SendMessage(WM_LBUTTONDOWN, WPARAM(flags), at);
            SendMessage(WM_LBUTTONUP, WPARAM(flags & ~MK_LBUTTON), at);
            fEditInvalid = false;
            fMouseDown = false;
            return true;
        }
    }
    hideListControl();
    // Message times, in milliseconds: the edit control's press tells a
    // double click by them.
    fMouseDownTicks = static_cast<long>(::GetMessageTime());
    fMouseDownTimed = true;
    return false;
}

void KelPropertyListView::handleMouseUp(UINT, CPoint point)
{
    fMouseDown = false;
    if (!fCurrentNode || !fEdit.GetSafeHwnd() || ::GetFocus() == fEdit.GetSafeHwnd())
        return;
    // A click in the current row's value column starts editing; the lower edge already belongs to
    // the next row.
    if (point.x > fSeparatorPosition && point.y >= fSelectedRect.top && point.y < fSelectedRect.bottom)
        editControlSetFocus();
}

void KelPropertyListView::doubleClick(long row)
{
    KelRef<KelPropertyNode> node(fCurrentNode);
    if (!node)
        return;
    // Comes before the disabled test, so a tree row can be opened and closed while read-only.
    if (node->isTree() && row < getItemCount()) {
        // A double click without a row (it ended in the edit control)
        // toggles the current row where it stands.
        if (row < 0)
            row = fCurrentSelected;
        if (row >= 0)
            changeTreeNode(node, row, nullptr, false);
        return;
    }
    if (currentDisabled())
        return;
    if (fInterfaceType == kChoiceRow) {
        cycleSelection();
        return;
    }
    if (fInterfaceType == kPopupRow && node->canEditObject()) {
        editPopupView();
        return;
    }
    editControlSetFocus();
}

bool KelPropertyListView::handleEvent(LRESULT& result, HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                      bool flag)
{
    // Owner-draw messages end here and are not passed to KelListbox.
    if (flag && (message == WM_DRAWITEM || message == WM_MEASUREITEM)) {
        if (message == WM_DRAWITEM)
            DrawItem(reinterpret_cast<LPDRAWITEMSTRUCT>(lParam));
        else
            MeasureItem(reinterpret_cast<LPMEASUREITEMSTRUCT>(lParam));
        result = TRUE;
        return true;
    }
    if (flag && message == WM_COMMAND && HIWORD(wParam) == LBN_SELCHANGE && GetSafeHwnd()) {
        const long index = static_cast<long>(send(LB_GETCURSEL));
        // Equal when drawItem has already taken the new row over. Otherwise the field is set
        // first, since drawItem treats a repainted row as current by comparing with it; -1, no
        // selection, repaints nothing.
        if (index != static_cast<long>(fCurrentSelected)) {
            fCurrentSelected = index;
            if (index >= 0) {
                KelRect item;
                getItemRect(index, item);
                RECT r = { static_cast<LONG>(item.left), static_cast<LONG>(item.top), static_cast<LONG>(item.right),
                           static_cast<LONG>(item.bottom) };
                ::InvalidateRect(GetSafeHwnd(), &r, TRUE);
                ::UpdateWindow(GetSafeHwnd());
            }
        }
    }
    return KelListbox::handleEvent(result, window, message, wParam, lParam, flag);
}

// ==== help

KelAtom KelPropertyListView::getHelpContextString()
{
    KelString text;
    // The view's own context string, where it is enabled and set, wins over the current row's.
    const KelAtom own = fUseHelpContextString ? KelBridge::getHelpContextString() : KelAtom();
    if (own != KelAtom())
        text = KelString(static_cast<const char*>(own));
    else if (fCurrentNode)
        text = fCurrentNode->getContextString();
    // With a path of "help" and a text of "Width" the result is "help/Width"; an empty text still
    // gives "help/".
    if (!fHTMLHelpPath.isEmpty()) {
        KelString joined(fHTMLHelpPath);
        joined += "/";
        joined += text;
        text = joined;
    }
    return KelAtom(static_cast<const char*>(text));
}
