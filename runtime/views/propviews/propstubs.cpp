// Placeholders of the in-place editing, so that
// the rows, the separator and the drawing build and run on their own: no
// editor shows and nothing is committed. The editing unit replaces this file.
#include <proplist.hpp>

#include <keldata.hpp>

#include <platform/messages.hpp>

bool KelPropertyListView::fMessageDisplayed = false;

// Sorts a value by how its row is edited: 1 for the types with a list of choices, 2 for those with
// an editor behind the button, 0 for plain typed text and for types not named here. A kelSeqType
// is a choice, but a kelResourceSeqType is not.
int KelPropertyListView::getInterfaceType(KelData& value)
{
    switch (value.getType()) {
    case kelBooleanType:
    case kelEnumType:
    case kelSeqType:
        return 1;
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
        return 2;
    default:
        return 0;
    }
}

// Either the whole list is disabled or the current row is read-only. Without a current row only
// the list's own flag counts.
bool KelPropertyListView::currentDisabled()
{
    return static_cast<bool>(fDisabled) || (fCurrentNode && fCurrentNode->readOnly());
}

void KelPropertyListView::drawControls(KelRect&) { }
void KelPropertyListView::drawEditControl(KelRect&) { }
void KelPropertyListView::drawButton(KelRect&) { }
void KelPropertyListView::createEditControl(bool) { }
void KelPropertyListView::drawListControl(KelRect&) { }
// The flag is cleared even though no window is touched, so code that asks whether the choices are
// open gets a true answer.
void KelPropertyListView::hideListControl() { fDropDownShown = false; }

// Each control is checked for a window of its own, so this can be called before some or all of
// them have been created.
void KelPropertyListView::hideWindows()
{
    if (fEdit.GetSafeHwnd())
        fEdit.ShowWindow(SW_HIDE);
    if (fButton.GetSafeHwnd())
        fButton.ShowWindow(SW_HIDE);
    if (fDropDown.GetSafeHwnd())
        fDropDown.ShowWindow(SW_HIDE);
}

void KelPropertyListView::getListData() { }
void KelPropertyListView::fillList(KelPrimitiveArray<KelString>*, KelTypedSeq*) { }
void KelPropertyListView::fillListControl() { }
void KelPropertyListView::selectionChanged(bool) { }
void KelPropertyListView::cycleSelection() { }
void KelPropertyListView::selectIfPossible(UINT) { }
void KelPropertyListView::buttonDown() { }
void KelPropertyListView::buttonClicked(bool) { }
void KelPropertyListView::editPopupView() { }
void KelPropertyListView::editControlSetFocus() { }
// Only the focus flag is kept up to date here; the text in the field goes nowhere.
void KelPropertyListView::editControlKillFocus() { fEditHasFocus = false; }
bool KelPropertyListView::hideCurrentDropDown() { return true; }
void KelPropertyListView::disabledChanged() { }
// Nothing in the key and mouse handlers below consumes the input, so they all answer false.
bool KelPropertyListView::handleKeyDown(UINT) { return false; }
bool KelPropertyListView::handleKeyUp(UINT) { return false; }
bool KelPropertyListView::handleChar(UINT) { return false; }
bool KelPropertyListView::handleSysKey(bool, UINT) { return false; }
bool KelPropertyListView::handleMouseDown(UINT, CPoint) { return false; }
void KelPropertyListView::handleMouseUp(UINT, CPoint) { }

void KelPropertyListView::doubleClick(long row)
{
    // A reference of its own holds the node during changeTreeNode, whatever happens to
    // fCurrentNode while the rows change.
    KelRef<KelPropertyNode> node(fCurrentNode);
    if (!node || !node->isTree())
        return;
    // A double click without a row (it ended in the edit control) toggles
    // the current row where it stands.
    if (row < 0)
        row = fCurrentSelected;
    // The check comes after the fallback, so a fCurrentSelected of -1 or one past the last row is
    // stopped here as well.
    if (row >= 0 && row < getItemCount())
        changeTreeNode(node, row, nullptr, false);
}

bool KelPropertyListView::handleEvent(LRESULT& result, HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                      bool flag)
{
    // The owner-draw messages are answered here only with the flag set. They return TRUE as their
    // result and do not reach the base class, which gets everything else unchanged.
    if (flag && (message == WM_DRAWITEM || message == WM_MEASUREITEM)) {
        if (message == WM_DRAWITEM)
            DrawItem(reinterpret_cast<LPDRAWITEMSTRUCT>(lParam));
        else
            MeasureItem(reinterpret_cast<LPMEASUREITEMSTRUCT>(lParam));
        result = TRUE;
        return true;
    }
    return KelListbox::handleEvent(result, window, message, wParam, lParam, flag);
}

KelAtom KelPropertyListView::getHelpContextString()
{
    return KelListbox::getHelpContextString();
}
