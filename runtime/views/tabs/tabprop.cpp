// The tab list's property object: the captions of a tab control's tabs as
// the property sheet edits them, as one line of text or through the "Tab
// List" dialog, each change applied to the control at once.
#include <ctabvw.hpp>

#include "glue/viewsatomlist.hpp"

#include <viewsregister.hpp>

#include <seq.hpp>
#include <table.hpp>

#include <platform/commctrl.hpp>

namespace {

// Keeps the captions in two forms: addList, which the dialog edits, and fTabList, the tables the
// control builds its tabs from. Adding, renaming and typing a line change addList first and then
// call setData, which rebuilds the tables from it, hands them to the control and selects a tab
// again. getDataString goes the other way and reads the tables, so it shows an edit only once
// setData has run. An object made without a control, or by copying, has no tables: it can still
// edit its own addList, but rebuilds no tabs.
const KelAtom kConnectionGroup("Connection Group");
const KelAtom kDialogTitle("Tab List");

// Both characters are special only in the one-line form; addList and the tables hold captions
// unescaped.
constexpr char kSeparator = ',';
constexpr char kEscape = '\\';

// The elements must be tables, as the cast is unchecked. A null element gives an empty caption.
KelString captionAt(KelTypedSeq& list, long index)
{
    auto* table = static_cast<KelTable*>(list.get(index));
    return table ? KelString(table->get(kelAtomCaption)) : KelString();
}

} // namespace

KelTabPropObject::KelTabPropObject()
{
    connect(kConnectionGroup);
}

// A null control leaves the object without tables and with an empty addList, and setData then
// returns early.
KelTabPropObject::KelTabPropObject(KelTabCtrl* tabControl) : fTabControl(tabControl)
{
    // Tables always, also for tabs from an enumeration, whose own list of
    // tags this object must neither read as tables nor free.
    if (tabControl)
        fTabList = tabControl->getItemTables();
    for (long i = 0; fTabList && i < fTabList->getLength(); ++i)
        addList.add(captionAt(*fTabList, i));
    connect(kConnectionGroup);
}

// Leaves fTabList out: with a shared pointer, both destructors would delete the same list. The
// copy has the captions and the control, but getDataString gives it an empty line.
KelTabPropObject::KelTabPropObject(const KelTabPropObject& other)
    : KelPropertyObject(other), addList(other.addList), fString(other.fString), fFocusString(other.fFocusString),
      fDataString(other.fDataString), fTabControl(other.fTabControl)
{
    connect(kConnectionGroup);
}

KelTabPropObject& KelTabPropObject::operator=(const KelTabPropObject& other)
{
    if (&other == this)
        return *this;
    KelProbeCompressor compress(*this, kelScopeDeep, true);
    // The own tab list stays: it is rebuilt from addList at each change.
    addList = other.addList;
    fString = other.fString;
    fFocusString = static_cast<bool>(other.fFocusString);
    fDataString = other.fDataString;
    // Taking over the control does not bring tables with it: an object that had none still returns
    // early from setData.
    fTabControl = other.fTabControl;
    return *this;
}

KelTabPropObject::~KelTabPropObject()
{
    disconnect(true, true);
    // Null for default-made and copied objects, where the delete does nothing.
    delete fTabList;
}

// Gives -1 unless the stored selection lies inside addList, so a selection left over from a longer
// list counts as none: with three captions 2 stays 2, but 3 becomes -1.
long KelTabPropObject::selectedIndex()
{
    const long index = addList.fSelectedAt;
    return index >= 0 && index < addList.length() ? index : -1;
}

// ==== the property object's operations

void KelTabPropObject::clearData()
{
    // Empties the tables only. addList must keep its captions, because setData clears first and
    // then refills from it.
    if (fTabList)
        fTabList->setLength(0);
}

// Ignores its argument and rebuilds from addList, so callers change addList first and pass an
// empty value.
void KelTabPropObject::setData(KelData&)
{
    // Only an object made from a tab control edits one.
    if (!fTabList || !fTabControl)
        return;
    clearData();
    for (long i = 0; i < addList.length(); ++i) {
        auto* table = new KelTable;
        // The caption is the only entry written, so a tooltip a tab had before is gone after the
        // first edit.
        table->set(kelAtomCaption, KelData(KelString(addList.elementAt(i))));
        fTabList->insertValue(i, KelData(table));
    }
    KelTabCtrl& control = *fTabControl;
    control.setTabList(fTabList);
    control.buildTabs();
    const long selected = addList.fSelectedAt;
    // Sent after buildTabs, as the index refers to the new tabs. Without a selection the first tab
    // is chosen; a plain -1 would turn into a huge unsigned number in WPARAM.
    if (HWND window = control.GetSafeHwnd())
        ::SendMessage(window, TCM_SETCURSEL, WPARAM(selected < 0 ? 0 : selected), 0);
    control.resetTabDimensions();
    control.requestNewBounds(&control, false);
}

// Captions "a" and "b,c" give the line a,b\,c and two empty captions give a single comma. Without
// tables the line is empty.
KelString& KelTabPropObject::getDataString()
{
    KelString line;
    for (long i = 0; fTabList && i < fTabList->getLength(); ++i) {
        if (i > 0)
            line += kSeparator;
        const KelString caption = captionAt(*fTabList, i);
        for (int k = 0; k < caption.length(); ++k) {
            const char c = caption.get(k);
            // Both the separator and the escape itself are escaped, so that
            // any caption reads back as it was.
            if (c == kSeparator || c == kEscape)
                line += kEscape;
            line += c;
        }
    }
    fDataString = line;
    return fDataString;
}

// Splits at bare commas and takes the backslash off an escaped comma or backslash. For a\,b,c the
// first comma joins the caption "a,b", the second ends it, and "c" is added after the loop. An
// empty line means no tabs, and the result is true for any input.
bool KelTabPropObject::setDataString(KelString& text)
{
    addList.removeAll(false);
    const int length = text.length();
    if (length > 0) {
        KelString caption;
        for (int k = 0; k < length; ++k) {
            const char c = text.get(k);
            // The zero stands for "nothing follows" and matches neither special character, so a
            // backslash at the end is kept as text.
            const char next = k + 1 < length ? text.get(k + 1) : '\0';
            // A backslash before anything else is the caption's own, as is
            // one at the very end.
            if (c == kEscape && (next == kSeparator || next == kEscape)) {
                caption += next;
                // Steps over the escaped character; otherwise the next round would take an escaped
                // comma as a separator.
                ++k;
            } else if (c == kSeparator) {
                addList.add(caption);
                caption = KelString();
            } else {
                caption += c;
            }
        }
        // No separator follows the last caption, so it is added here. This also makes "a," two
        // captions, the second one empty.
        addList.add(caption);
    }
    KelData none;
    setData(none);
    return true;
}

void KelTabPropObject::saveOldData()
{
    fString = KelString();
    // Saves the line getDataString last built, not the tabs as they are now, so getDataString has
    // to run before this for a later restore to bring the current tabs back.
    fSavedDataString = fDataString;
}

// Parses the saved line like a typed one, which replaces addList and rebuilds the tabs from
// captions alone.
void KelTabPropObject::restoreOldData()
{
    KelString saved = fSavedDataString;
    setDataString(saved);
}

KelAtom KelTabPropObject::getDialogTitle()
{
    return kDialogTitle;
}

// ==== the dialog's functions

void KelTabPropObject::addString()
{
    // The name is not checked, so an empty field adds a tab with an empty caption.
    addList.add(fString);
    fString = KelString();
    fFocusString = true;
    KelData none;
    setData(none);
}

// Renames the selected caption and rebuilds the tabs; without a valid selection nothing changes.
void KelTabPropObject::setString()
{
    const long index = selectedIndex();
    if (index < 0)
        return;
    addList.setAt(index, fString);
    KelData none;
    setData(none);
}

void KelTabPropObject::delString()
{
    const long index = selectedIndex();
    if (index < 0)
        return;
    addList.removeAt(index, 1, false);
    const long remaining = addList.length();
    // Selects the caption that moved into the gap, or the new last one. Of three, deleting index 1
    // selects 1 and deleting index 2 also selects 1. An emptied list gets no selection.
    if (remaining > 0)
        addList.singleSelectAt(index < remaining ? index : remaining - 1, 0, nullptr);
}

// Copies the chosen caption into the name field, ready for setString, and shows the same tab in
// the control. An index outside addList is ignored.
void KelTabPropObject::selectChanged(KelNum<long> index)
{
    const long at = index;
    if (at < 0 || at >= addList.length())
        return;
    fString = KelString(addList.elementAt(at));
    if (fTabControl)
        if (HWND window = fTabControl->GetSafeHwnd())
            ::SendMessage(window, TCM_SETCURSEL, WPARAM(at), 0);
}

// The index only tells whether there is something to apply: a negative one is ignored, and any
// other rebuilds the whole strip from addList.
void KelTabPropObject::insertChanged(KelNum<long> index)
{
    if (static_cast<long>(index) < 0)
        return;
    KelData none;
    setData(none);
}

// ==== class glue: the three fields and the dialog's five functions

KEL_FNOFT_H(KelTabPropObject)
KEL_FNOFT_V(KelTabPropObject, void, (), 0)
KEL_FNOFT_V(KelTabPropObject, void, (), 1)
KEL_FNOFT_V(KelTabPropObject, void, (), 2)
KEL_FNOFT_V(KelTabPropObject, void, (KelNum<long>), 3)
KEL_FNOFT_V(KelTabPropObject, void, (KelNum<long>), 4)
KEL_FNOFT_T(KelTabPropObject)
KEL_FNOFT_E(KelTabPropObject, delString, kelAdapter)
KEL_FNOFT_E(KelTabPropObject, addString, kelAdapter)
KEL_FNOFT_E(KelTabPropObject, setString, kelAdapter)
KEL_FNOFT_E(KelTabPropObject, selectChanged, kelAdapter)
KEL_FNOFT_E(KelTabPropObject, insertChanged, kelAdapter)
KEL_FNOFT_ET(KelTabPropObject)
KEL_FNOPT_H(KelTabPropObject, KelPropertyObject, 5)
KEL_FNOPT_E(KelTabPropObject, 0)
KEL_FNOPT_E(KelTabPropObject, 1)
KEL_FNOPT_E(KelTabPropObject, 2)
KEL_FNOPT_E(KelTabPropObject, 3)
KEL_FNOPT_E(KelTabPropObject, 4)
KEL_FNOPT_T(KelTabPropObject)
KEL_FIOFT_H(KelTabPropObject)
KEL_FIOFT_V(KelTabPropObject, KelPrimitiveArray<KelString>, 0)
KEL_FIOFT_V(KelTabPropObject, KelString, 1)
KEL_FIOFT_V(KelTabPropObject, KelNum<bool>, 2)
KEL_FIOFT_T(KelTabPropObject)
KEL_FIOFT_E(KelTabPropObject, addList)
KEL_FIOFT_E(KelTabPropObject, fString)
KEL_FIOFT_E(KelTabPropObject, fFocusString)
KEL_FIOFT_ET(KelTabPropObject)
KEL_FIOPT_H(KelTabPropObject, KelPropertyObject, 3)
KEL_FIOPT_E(KelTabPropObject, 0, 0)
KEL_FIOPT_E(KelTabPropObject, 1, 0)
KEL_FIOPT_E(KelTabPropObject, 2, 0)
KEL_FIOPT_T(KelTabPropObject)

KEL_CTC(KelTabPropObject, 0, KEL_VIEWS)
KEL_CREATE(KelTabPropObject)
KEL_GET_MO(KelTabPropObject)
