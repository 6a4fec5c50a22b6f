// The list box view: its native window and messages, the list protocol an
// array drives it through, the selection it mirrors and reports, its sizes
// in lines and characters, its properties, its double-click, right-click
// and Delete actions, and its side of the drag and drop of array elements.
#include <listbox.hpp>

#include "glue/viewsatomlist.hpp"

#include <rrcommands.hpp>
#include <shell.hpp>
#include <sizeprop.hpp>
#include <style.hpp>
#include <viewhelpers.hpp>
#include <viewsregister.hpp>

#include <array.hpp>
#include <ddrop.hpp>
#include <dialog.hpp>
#include <edit.hpp>
#include <fielddesc.hpp>
#include <qryhandler.hpp>
#include <selection.hpp>

#include <arglist.hpp>
#include <dataobject.hpp>
#include <enumvalue.hpp>
#include <kelenum.hpp>
#include <kelsystem.hpp>
#include <kelvaluenames.hpp>
#include <metaobj.hpp>
#include <seq.hpp>
#include <string.hpp>
#include <table.hpp>

#include <platform/controls.hpp>
#include <platform/gdi.hpp>
#include <platform/input.hpp>
#include <platform/messages.hpp>
#include <platform/window.hpp>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

const KelAtom kHTMLHelpPath("HTML Help Path");
const KelAtom kClientEdge("Client Edge");
// The names ending in Old go together with their current partners to propertyNameChanged in
// setProperties. getProperties writes a value under the current name alone, so a table that is
// read and written back ends up with the current spelling.
const KelAtom kClientEdgeOld("Show Client Bevel");
const KelAtom kWindowEdge("Window Edge");
const KelAtom kWindowEdgeOld("Show Window Bevel");
const KelAtom kMultiColumn("Multi-Column");
const KelAtom kMultiColumnOld("Multicolumn");
const KelAtom kSelectionType("Selection Type");
const KelAtom kUseHelpContextString("Use Help Context String");
const KelAtom kScrollbars("Scrollbars");
const KelAtom kDeleteValidateFunction("Delete Validate Function");
const KelAtom kCloseOnDoubleClick("Close Window on Double-Click");
const KelAtom kCloseOnDoubleClickOld("Close window on Double Click");
const KelAtom kShowsPopup("Super Select Shows Popup");
const KelAtom kShowsPopupOld("Super Select Shows Element View");
const KelAtom kDoubleClickAction("Double-Click Action");
const KelAtom kSelectOnRemove("Select On Remove");
const KelAtom kSelectOnRemoveOld("Select on Remove");
const KelAtom kRedrawOnSize("Redraw On Size");
const KelAtom kRedrawOnSizeOld("Redraw on Size");
const KelAtom kSelectionID("Selection ID");
const KelAtom kStringFieldName("String Field Name");
const KelAtom kPopupName("Super Select Popup Name");
const KelAtom kPopupNameOld("Popup View Name");
const KelAtom kRightClickPopupName("Right-Click Popup Name");
const KelAtom kCaptionIsVisibleCurrent("Caption Is Visible");
const KelAtom kSeqEditor("KelSeqEditor");
const KelAtom kOVMapEditor("KelOVMapEditor");
const KelAtom kStringArray("KelStringArray");
const KelAtom kAtomArray("KelAtomArray");
const KelAtom kEditorClass("Editor Class");
// The same text as kSelectionType in another role: here it names the enumeration type given to
// KelEnum, there the key under which the property stands in the table.
const KelAtom kSelectionTypeName("Selection Type");
const KelAtom kScrollBarStyleName("KelScrollBarStyle");
// Stands at index 0 of several choice lists that getProperties builds and means that nothing is
// chosen. setProperties turns it back into an empty atom or leaves the setting empty, so the text
// itself is not stored as a name.
const KelAtom kNone("(None)");
const KelAtom kCloseDialog("Close Dialog");
const KelAtom kShowPopupDialog("Show Popup Dialog");
const KelAtom kUseDefaultDialog("Use Default Dialog");
const KelAtom kPrettyName("ListBox");
const KelAtom kListBoxName("List Box");
const char kRedrawClass[] = "KEL Redraw LB";

// The process's drag rectangle as found before the first raise (-1: not
// read yet).
int sDragWidth = -1;
int sDragHeight = -1;
// The redraw class is registered again whenever it is missing (a reset
// window system forgets it); a system without the list class is not asked
// twice.
bool sListClassMissing = false;

KelTypedSeq* choiceOf(KelTable& table, const KelAtom& key)
{
    // Null comes back both for a missing entry and for one that is not a sequence. setProperties
    // relies on this to fall back from the double-click choice list to the two separate flags.
    if (!table.entryExists(key))
        return nullptr;
    KelData& value = table.get(key);
    return value.getType() == kelSeqType ? static_cast<KelTypedSeq*>(value) : nullptr;
}

KelAtom selectedAtom(KelTypedSeq* seq)
{
    // A null list, no selection and a selection past the end all give the empty atom, which the
    // callers read as "not set".
    if (!seq || seq->selected() < 0 || seq->selected() >= seq->getLength())
        return KelAtom();
    return KelAtom(seq->get(seq->selected()));
}

// An enumeration value, or a choice list's selected index.
long numberOf(const KelData& value)
{
    // A property sheet may hand back a choice list where a stored table holds the plain number. A
    // null sequence counts as 0; a list without a selection passes its negative index on, which
    // setProperties catches with its range checks.
    if (value.getType() != kelSeqType)
        return static_cast<long>(value);
    auto* seq = static_cast<KelTypedSeq*>(value);
    return seq ? seq->selected() : 0;
}

// A list of atoms with `first` first and `current` selected (the first
// entry when it is not there).
KelTypedSeq* choiceList(KelTypedSeq* names, const KelAtom& first, const KelAtom& current)
{
    // A list passed in is changed and returned, not copied, so the caller must go on with the
    // result. Sorting is switched off before `first` goes in, because the readers in setProperties
    // take index 0 to be the entry for no choice.
    auto* list = names ? names : new KelTypedSeq(kelAtomType, 4, true);
    list->sort(false);
    list->insertValue(0, KelData(first));
    // With the names A and B, `first` "(None)" and `current` B, the list becomes "(None)", A, B
    // and index 2 is selected. A name that is no longer among the entries leaves 0, so the sheet
    // shows no choice instead of a wrong one.
    long chosen = 0;
    for (long i = 1; i < list->getLength(); ++i) {
        if (KelAtom(list->get(i)) == current)
            chosen = i;
    }
    list->select(chosen);
    return list;
}

// A flag set for one scope, cleared on every exit.
class FlagScope {
public:
    // The destructor sets the flag to false and does not bring back an earlier value. It therefore
    // suits a flag that no enclosing scope has already set.
    explicit FlagScope(bool& flag) : fFlag(flag) { fFlag = true; }
    ~FlagScope() { fFlag = false; }
    FlagScope(const FlagScope&) = delete;
    FlagScope& operator=(const FlagScope&) = delete;

private:
    bool& fFlag;
};

} // namespace

// Redrawing held off for one scope and switched on again on every exit, by
// the scope that switched it off: one inside another leaves it off until the
// outer one ends, so that the list is drawn once.
class KelListboxRedrawOff {
public:
    // fSwitched remembers whether this scope did the switching. An outer scope finds redrawing on
    // and turns it off; one made inside it, as when removeItem runs within acceptDrop, finds it
    // off and does nothing at either end.
    explicit KelListboxRedrawOff(KelListbox& list) : fList(list), fSwitched(list.fRedrawEnabled)
    {
        if (fSwitched)
            fList.redraw(false);
    }
    ~KelListboxRedrawOff()
    {
        if (fSwitched)
            fList.redraw(true);
    }
    KelListboxRedrawOff(const KelListboxRedrawOff&) = delete;
    KelListboxRedrawOff& operator=(const KelListboxRedrawOff&) = delete;

private:
    KelListbox& fList;
    bool fSwitched;
};

// Raises the distance the mouse must travel before a press becomes a drag to at least 10 by 10, or
// puts the kept values back. With a system setting of 4 by 4, a raise keeps 4 and sets 10, and the
// restore sets 4 and forgets it. A restore without a raise before it reads the present values and
// writes the same ones back.
void kelSetDragThreshold(bool restore)
{
    // The rectangle is read only while none is kept, so a second raise
    // before the restore does not take 10 by 10 for the original.
    if (sDragWidth < 0 || sDragHeight < 0) {
        sDragWidth = GetSystemMetrics(SM_CXDRAG);
        sDragHeight = GetSystemMetrics(SM_CYDRAG);
    }
    // No SPIF_UPDATEINIFILE: this process only, the user's setting stays.
    if (restore) {
        SystemParametersInfo(SPI_SETDRAGWIDTH, static_cast<UINT>(sDragWidth), nullptr, 0);
        SystemParametersInfo(SPI_SETDRAGHEIGHT, static_cast<UINT>(sDragHeight), nullptr, 0);
        sDragWidth = sDragHeight = -1;
        return;
    }
    // Width and height are raised separately, and a value that is already 10 or more is left as it
    // is: 4 by 12 becomes 10 by 12.
    if (sDragWidth < 10)
        SystemParametersInfo(SPI_SETDRAGWIDTH, 10, nullptr, 0);
    if (sDragHeight < 10)
        SystemParametersInfo(SPI_SETDRAGHEIGHT, 10, nullptr, 0);
}

IMPLEMENT_DYNAMIC(KelListbox, CListBox)

WNDPROC KelListbox::fFunc = nullptr;

KelListbox::KelListbox() : fDragDropData(new KelDragDropData)
{
    setInteractorName(kListBoxName);
    fViewClassCode = 26;
    borderIsShowing(true);
    marginIsShowing(false);
    isControlView(true);
    isSystemControl(true);
    isOwnWindow(true);
    fStringList.init(kelStringType);
    // There is no native window yet, so send has nothing to reach. What matters is that
    // fRedrawEnabled is true afterwards, since KelListboxRedrawOff and setItem read it to decide
    // whether redrawing is theirs to switch.
    redraw(true);
}

// CListBox is default-constructed because a native window cannot be shared: the copy starts
// without one and gets its own in createListBox. The drag data too is a fresh object that
// copySettings fills by value.
KelListbox::KelListbox(const KelListbox& other)
    : KelContainer(other), KelBridge(other), CListBox(), fDragDropData(new KelDragDropData)
{
    copySettings(other);
}

KelListbox& KelListbox::operator=(const KelListbox& other)
{
    if (&other == this)
        return *this;
    KelProbeCompressor compress(*this, kelScopeDeep, true);
    KelContainer::operator=(other);
    KelBridge::operator=(other);
    copySettings(other);
    return *this;
}

// Copies the configuration. The array, its query handler, the current selection, the top row and
// the state of a running drag stay out, since they belong to one list at work. Nothing is sent to
// the control here. A new property field has to be added to this list, or copies lose it.
void KelListbox::copySettings(const KelListbox& other)
{
    fCanDeleteElements = other.fCanDeleteElements;
    fUseHelpContextString = other.fUseHelpContextString;
    fCloseOnDoubleClick = other.fCloseOnDoubleClick;
    fPopupOnDoubleClick = other.fPopupOnDoubleClick;
    fSelectOnRemove = other.fSelectOnRemove;
    fClientEdge = other.fClientEdge;
    fWindowEdge = other.fWindowEdge;
    fMultiColumn = other.fMultiColumn;
    fRedrawOnSize = other.fRedrawOnSize;
    fStringMemberIsFunction = other.fStringMemberIsFunction;
    fEnumerationTags = other.fEnumerationTags;
    fSelectionType = other.fSelectionType;
    fScrollBars = other.fScrollBars;
    fSelectionID = other.fSelectionID;
    fDeleteValidateFunction = other.fDeleteValidateFunction;
    fMinLines = other.fMinLines;
    fDesiredLines = other.fDesiredLines;
    fMaxLines = other.fMaxLines;
    fMinChars = other.fMinChars;
    fDesiredChars = other.fDesiredChars;
    fMaxChars = other.fMaxChars;
    fMinWidth = other.fMinWidth;
    fDesiredWidth = other.fDesiredWidth;
    fMaxWidth = other.fMaxWidth;
    fMaxHeight = other.fMaxHeight;
    fDesiredHeight = other.fDesiredHeight;
    fMinHeight = other.fMinHeight;
    fGreatestExtent = other.fGreatestExtent;
    fStringList = other.fStringList;
    fElementType = other.fElementType;
    fStringMemberIndex = other.fStringMemberIndex;
    fStringFieldName = other.fStringFieldName;
    fSuperSelectPopupName = other.fSuperSelectPopupName;
    fRightClickPopupName = other.fRightClickPopupName;
    fHTMLHelpPath = other.fHTMLHelpPath;
    // The contents are assigned and not the pointer, so that the two lists can change their drag
    // settings independently.
    if (other.fDragDropData)
        *fDragDropData = *other.fDragDropData;
}

KelListbox::~KelListbox()
{
    // The going mark comes first and the query handler is dropped before the window, so that a
    // changed name is no longer reported to a list that is coming down. DestroyWindow is called
    // here, while the object is still a KelListbox; the messages it sends reach WindowProc, which
    // leaves them to CListBox when the reference count is 0.
    markGoing();
    KelProbeClientActiveGuard guard(true);
    fQueryHandler = nullptr;
    if (GetSafeHwnd())
        DestroyWindow();
}

LRESULT KelListbox::send(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Without a window the answer is LB_ERR, which is -1, so a list that is not mapped yet answers
    // like a control that refuses. getItemCount, getTopIndex and getSelectedCount turn that
    // negative value into 0.
    HWND window = GetSafeHwnd();
    return window ? ::SendMessage(window, message, wParam, lParam) : LB_ERR;
}

LRESULT KelListbox::defaultProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Runs the control's own procedure directly and does not pass through WindowProc and
    // handleEvent again. handleEvent uses it to let the control act first and then to read the
    // result.
    return CListBox::DefWindowProc(message, wParam, lParam);
}

// ==== the native window

DWORD KelListbox::getHWNDStyle()
{
    // The style is computed from the settings, not read from the window, so it can be asked before
    // the window exists. LBS_NOTIFY makes the control report selection changes and double-clicks,
    // which handleNotification needs. LBS_NOINTEGRALHEIGHT keeps the height the layout gave, so
    // that the last row may be cut.
    DWORD style = WS_CHILD | WS_VISIBLE | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT;
    if (hasVerticalScroll())
        style |= WS_VSCROLL;
    if (hasHorizontalScroll())
        style |= WS_HSCROLL;
    if (borderIsShowing())
        style |= WS_BORDER;
    // fSelectionType is 0 for one selected row, 1 for rows toggled one by one and 2 for ranges
    // with Shift and Ctrl. For 0 neither style bit is set, and the single-selection messages
    // apply.
    if (fSelectionType == 1)
        style |= LBS_MULTIPLESEL;
    else if (fSelectionType == 2)
        style |= LBS_EXTENDEDSEL;
    if (fMultiColumn)
        style |= LBS_MULTICOLUMN;
    return style;
}

void KelListbox::mapParent(KelContainer* parent, KelTypedSeq* tabList, KelTypedSeq* environment)
{
    KelView::mapParent(parent, tabList, environment);
    // The control has to exist before rows can be sent to it. Rows from a string list need no
    // array, so they are filled in at once; a list over an array stays empty until invalidate is
    // called with that array.
    createListBox();
    if (!fStringList.isEmpty())
        invalidate(nullptr);
}

void KelListbox::createListBox()
{
    // Calling it again is harmless: a window that exists is kept.
    if (GetSafeHwnd())
        return;
    KelView::CreateScope creating(this);
    DWORD style = getHWNDStyle();
    KelContainer* parent = getParentContainer();
    // The window is created hidden when this view or its parent is not showing, or when there is
    // no parent, so that it does not appear ahead of them.
    if (!viewIsShowing() || !parent || !parent->viewIsShowing())
        style &= ~DWORD(WS_VISIBLE);
    const char* className = "LISTBOX";
    // The redraw class is a copy of the system's list class with CS_HREDRAW added, which makes a
    // change of width repaint the whole client area. It is looked up before registering, so later
    // lists in the process reuse it.
    if (fRedrawOnSize) {
        WNDCLASS wc {};
        if (!sListClassMissing && !GetClassInfo(nullptr, kRedrawClass, &wc)) {
            if (GetClassInfo(nullptr, "Listbox", &wc)) {
                wc.style |= CS_HREDRAW;
                wc.lpszClassName = kRedrawClass;
                RegisterClass(&wc);
            } else {
                sListClassMissing = true;
                KEL_ASSERT_MSG(false, "Could not GetClassInfo on Listbox");
            }
        }
        className = kRedrawClass;
    }
    DWORD exStyle = 0;
    if (kelIsWin95Interface()) {
        if (fClientEdge)
            exStyle |= WS_EX_CLIENTEDGE;
        if (fWindowEdge)
            exStyle |= WS_EX_WINDOWEDGE | WS_EX_DLGMODALFRAME;
    }
    if (!viewIsRearranging())
        style |= WS_CLIPSIBLINGS;
    HWND parentWindow = parent ? parent->getHWND() : nullptr;
    // CreateEx sends messages before it returns, so the view is given its CWnd first.
    setCWnd(this);
    const KelRect& bounds = getBounds();
    // The view's own address is the control's identifier: the views'
    // procedure finds an owner-drawn item's view by it.
    auto* id = reinterpret_cast<HMENU>(static_cast<KelView*>(this));
    if (!CreateEx(exStyle, className, "", style, static_cast<int>(bounds.left), static_cast<int>(bounds.top),
                  static_cast<int>(bounds.width()), static_cast<int>(bounds.height()), parentWindow, id, nullptr))
        return;
    if (kelIsWin95Interface()) {
        kelSetWindowExStyle(GetSafeHwnd(), fClientEdge, WS_EX_CLIENTEDGE);
        kelSetWindowExStyle(GetSafeHwnd(), fWindowEdge, WS_EX_WINDOWEDGE | WS_EX_DLGMODALFRAME);
    }
    // The font is set on the finished window; text measured by the control before this point would
    // use the system font.
    applyFont();
}

LRESULT KelListbox::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // A count of 0 means that no handle holds the object yet or that it is already going. A KelRef
    // made here would raise the count to 1 and drop it again, which would end the object in the
    // middle of a message.
    if (getRefCount() == 0)
        return CListBox::WindowProc(message, wParam, lParam);
    LRESULT result = 0;
    // The handle keeps the list alive while the message is handled, since an action such as
    // closing the dialog on a double-click may release the other holders.
    KelRef<KelView> view(this);
    if (kelSystemWinProc(result, GetSafeHwnd(), message, wParam, lParam, view))
        return result;
    return CListBox::WindowProc(message, wParam, lParam);
}

void KelListbox::DrawItem(LPDRAWITEMSTRUCT item)
{
    CListBox::DrawItem(item);
}

void KelListbox::MeasureItem(LPMEASUREITEMSTRUCT item)
{
    CListBox::MeasureItem(item);
}

int KelListbox::CompareItem(LPCOMPAREITEMSTRUCT item)
{
    return CListBox::CompareItem(item);
}

void KelListbox::DeleteItem(LPDELETEITEMSTRUCT item)
{
    CListBox::DeleteItem(item);
}

int KelListbox::VKeyToItem(UINT key, UINT)
{
    // Answers WM_VKEYTOITEM: -2 tells the control that the key has been dealt with, -1 asks for
    // its normal action. Return and Delete belong to this class, so the control must not act on
    // them as well.
    return key == VK_RETURN || key == VK_DELETE ? -2 : -1;
}

int KelListbox::CharToItem(UINT, UINT)
{
    return -1;
}

// ==== style queries

bool KelListbox::itemsAreOwnerDrawn()
{
    // This and the next four queries test the style that getHWNDStyle would give now, not the bits
    // of the live window. Two of them differ in purpose: the sort and height answers steer how
    // setItem redraws and how rows are counted.
    return (getHWNDStyle() & (LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE)) != 0;
}

bool KelListbox::itemsAreVariableHeight()
{
    return (getHWNDStyle() & LBS_OWNERDRAWVARIABLE) != 0;
}

bool KelListbox::itemsAreSorted()
{
    return (getHWNDStyle() & LBS_SORT) != 0;
}

bool KelListbox::useAbsoluteHeight()
{
    return (getHWNDStyle() & LBS_NOINTEGRALHEIGHT) != 0;
}

bool KelListbox::allowExtendedSelection()
{
    return (getHWNDStyle() & LBS_EXTENDEDSEL) != 0;
}

bool KelListbox::allowMultipleSelection()
{
    return (getHWNDStyle() & LBS_MULTIPLESEL) != 0;
}

// ==== the native control's operations

long KelListbox::textWidth(const char* text)
{
    KelStyle* style = getStyle();
    // Gives 0 without a style or a text, so a width taken before the view has its style counts as
    // nothing instead of failing. Callers that work out a scroll extent add 8 as a margin.
    return style && text ? style->textWidth(text) : 0;
}

int KelListbox::addString(KelString& text)
{
    // The extent is widened before the row is added. A text 50 wide asks for 58, and
    // setHorizontalExtent ignores that when a wider row has already been seen.
    if (hasHorizontalScroll())
        setHorizontalExtent(textWidth(text) + 8);
    return static_cast<int>(send(LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(static_cast<const char*>(text))));
}

int KelListbox::insertItem(long index, const char* text)
{
    const int result = static_cast<int>(send(LB_INSERTSTRING, WPARAM(index), reinterpret_cast<LPARAM>(text)));
    if (hasHorizontalScroll())
        setHorizontalExtent(textWidth(text) + 8);
    return result;
}

int KelListbox::removeItem(long index)
{
    KelViewCompress compress(this, true, true, true);
    int result = LB_ERR;
    {
        // The inner block ends the redraw scope before the list is scrolled and updated, so that
        // update has the finished rows to paint. When an outer scope already holds redrawing off,
        // it stays off here.
        KelListboxRedrawOff off(*this);
        // This must come before the deletion, because setExtentOnRemove reads the row's text from
        // the control by its index.
        if (hasHorizontalScroll())
            setExtentOnRemove(index);
        result = static_cast<int>(send(LB_DELETESTRING, WPARAM(index)));
    }
    // When the rows left fit into the minimum number of lines, the list goes back to its start;
    // otherwise it could stay scrolled with empty space below.
    if (getItemCount() <= fMinLines && getTopIndex() > 0)
        setTopIndex(0);
    if (index == static_cast<long>(fCurrentSelected))
        fCurrentSelected = -1L;
    if (hasHorizontalScroll())
        requestNewBounds(this, false);
    update();
    return result;
}

// Narrows the horizontal scroll range when the widest row is about to go. With rows 40, 90 and 60
// wide the extent is 98; removing the 90 leads to a scan that finds 68, while removing the 60
// gives 68, which is not 98, and returns at once. Measuring the other rows is thus saved for the
// case that needs it.
void KelListbox::setExtentOnRemove(long index)
{
    KelString text;
    if (getString(text, index) < 0)
        return;
    if (textWidth(text) + 8 != fGreatestExtent)
        return;
    const long count = getItemCount();
    long widest = 0;
    for (long i = 0; i < count; ++i) {
        // The row is still in the control at this point, so it has to be left out of the search by
        // its index.
        if (i == index)
            continue;
        KelString other;
        getString(other, i);
        widest = std::max(widest, textWidth(other) + 8);
    }
    fGreatestExtent = widest;
    send(LB_SETHORIZONTALEXTENT, WPARAM(fGreatestExtent));
}

// Measures the rows now in the control, unlike setExtentOnRemove, which runs ahead of one removal.
// removeDragDropData calls it after taking out several rows. An empty list gives 0.
long KelListbox::computeGreatestExtent()
{
    const long count = getItemCount();
    long widest = 0;
    for (long i = 0; i < count; ++i) {
        KelString text;
        getString(text, i);
        widest = std::max(widest, textWidth(text) + 8);
    }
    return widest;
}

int KelListbox::getString(KelString& text, long index)
{
    const int length = getTextLength(index);
    // A negative length means that there is no such row or no window. The text is emptied, so that
    // a reused string does not keep its old content, and the negative value goes back for callers
    // to test.
    if (length < 0) {
        text = KelString();
        return length;
    }
    // LB_GETTEXT writes the text and its terminating zero without being told the size of the
    // buffer, so the space must be at least the length plus one. The string is then cut at the
    // zero, which drops the unused rest.
    std::string buffer(static_cast<std::size_t>(length) + 4, '\0');
    const int copied = static_cast<int>(send(LB_GETTEXT, WPARAM(index), reinterpret_cast<LPARAM>(buffer.data())));
    text = KelString(buffer.c_str());
    return copied;
}

void KelListbox::getCurrentAtom(KelAtom& text)
{
    KelString item;
    getString(item, static_cast<long>(fCurrentSelected));
    text = KelAtom(static_cast<const char*>(item));
}

int KelListbox::findString(long start, KelString& key)
{
    // Matches the beginning of a row without regard to case, so "Kel" finds "KelBox";
    // findStringExact wants the whole text. The search begins after row `start` and wraps round,
    // so -1 searches from the top. LB_ERR means that nothing was found.
    return static_cast<int>(send(LB_FINDSTRING, WPARAM(start), reinterpret_cast<LPARAM>(static_cast<const char*>(key))));
}

int KelListbox::findStringExact(long start, KelString& key)
{
    return static_cast<int>(
        send(LB_FINDSTRINGEXACT, WPARAM(start), reinterpret_cast<LPARAM>(static_cast<const char*>(key))));
}

int KelListbox::findStringSelect(long start, KelString& key)
{
    return static_cast<int>(
        send(LB_SELECTSTRING, WPARAM(start), reinterpret_cast<LPARAM>(static_cast<const char*>(key))));
}

int KelListbox::selectItemRange(long first, long last, bool select)
{
    // Both row numbers travel in one message parameter, 16 bits each, so this form reaches rows up
    // to 65535. selectItemRangeEx passes them whole and has no select flag: a first row above the
    // last one deselects the range instead.
    return static_cast<int>(
        send(LB_SELITEMRANGE, WPARAM(select), MAKELPARAM(static_cast<WORD>(first), static_cast<WORD>(last))));
}

int KelListbox::selectItemRangeEx(long first, long last)
{
    return static_cast<int>(send(LB_SELITEMRANGEEX, WPARAM(first), LPARAM(last)));
}

void KelListbox::setHorizontalExtent(long extent)
{
    const long value = static_cast<short>(extent);
    // The extent only grows here, so that a short row added after a long one does not cut off the
    // scrolling. Shrinking it is left to setExtentOnRemove and removeDragDropData.
    if (value > fGreatestExtent)
        fGreatestExtent = value;
    send(LB_SETHORIZONTALEXTENT, WPARAM(fGreatestExtent));
}

long KelListbox::getItemData(long index)
{
    return static_cast<long>(send(LB_GETITEMDATA, WPARAM(index)));
}

int KelListbox::setItemData(long index, long data)
{
    return static_cast<int>(send(LB_SETITEMDATA, WPARAM(index), LPARAM(data)));
}

int KelListbox::selectAllItems(bool select)
{
    // For LB_SETSEL the index -1 means all rows, so one message selects or clears the lot. A
    // single-selection list cannot show more than one row as selected; there the call clears the
    // selection, whatever `select` says.
    if (fSelectionType != 0)
        return static_cast<int>(send(LB_SETSEL, WPARAM(select), LPARAM(-1)));
    fCurrentSelected = -1L;
    return static_cast<int>(send(LB_SETCURSEL, WPARAM(-1)));
}

int KelListbox::selectItem(long index, bool select)
{
    if (fSelectionType != 0) {
        // -1 would mean every item: no item is nothing to select.
        if (index < 0)
            return LB_ERR;
        return static_cast<int>(send(LB_SETSEL, WPARAM(select), LPARAM(index)));
    }
    // In a single-selection list, deselecting is the same as selecting row -1. LB_SETCURSEL
    // answers LB_ERR for -1 even though it succeeds, so the result is no sign of failure when
    // `select` is false.
    fCurrentSelected = select ? index : -1L;
    return static_cast<int>(send(LB_SETCURSEL, WPARAM(static_cast<long>(fCurrentSelected))));
}

long KelListbox::getTopIndex()
{
    const long top = static_cast<long>(send(LB_GETTOPINDEX));
    return top < 0 ? 0 : top;
}

int KelListbox::setTopIndex(long index)
{
    const int result = static_cast<int>(send(LB_SETTOPINDEX, WPARAM(index)));
    // The position is read back, because the control stops at its last full page: a request for
    // row 95 of 100 may end higher up. fTopIndex records where the list really is.
    fTopIndex = getTopIndex();
    return result;
}

long KelListbox::getItemCount()
{
    const long count = static_cast<long>(send(LB_GETCOUNT));
    return count < 0 ? 0 : count;
}

long KelListbox::getSelectedCount()
{
    // LB_GETSELCOUNT is refused by a single-selection list, so there the count is derived from
    // whether a current row exists.
    if (fSelectionType != 0) {
        const long count = static_cast<long>(send(LB_GETSELCOUNT));
        return count < 0 ? 0 : count;
    }
    return getCurrentSelect() >= 0 ? 1 : 0;
}

// The caller owns the returned array and must free it with delete[]; the uses in this class wrap
// it in a unique_ptr to long[]. Null means that nothing is selected, and the length has to be
// asked separately through getSelectedCount.
long* KelListbox::getCurrentSelectedList()
{
    const long count = getSelectedCount();
    if (count <= 0)
        return nullptr;
    auto* list = new long[static_cast<std::size_t>(count)];
    if (fSelectionType == 0) {
        list[0] = static_cast<long>(fCurrentSelected);
        return list;
    }
    // The control writes 32-bit integers, and long may be wider, so the rows are fetched into ints
    // and then copied. Places the control did not fill become -1, which getDragDropData skips as
    // out of range.
    std::vector<int> native(static_cast<std::size_t>(count));
    const long got = static_cast<long>(send(LB_GETSELITEMS, WPARAM(count), reinterpret_cast<LPARAM>(native.data())));
    for (long i = 0; i < count; ++i)
        list[i] = i < got ? native[static_cast<std::size_t>(i)] : -1;
    return list;
}

long KelListbox::getCurrentSelect()
{
    return static_cast<long>(send(LB_GETCURSEL));
}

void KelListbox::setCurrentSelect(long index)
{
    // A request for the row already recorded sends nothing. Code that has to force the message, as
    // setItem does after replacing a row, first sets fCurrentSelected to -1.
    if (index == static_cast<long>(fCurrentSelected))
        return;
    if (fSelectionType == 0)
        send(LB_SETCURSEL, WPARAM(index));
    // Moving the caret with the scroll flag set brings the row into view. With -1 there is no row
    // to scroll to.
    if (index >= 0)
        setCaretIndex(index, true);
    fCurrentSelected = index;
}

int KelListbox::getItemHeight(long index)
{
    // With rows of equal height the control is asked about row 0, whatever the index. A refusal,
    // as without a window, becomes 0, and getNumItemsShowing therefore tests the height before
    // dividing by it.
    const LRESULT height = send(LB_GETITEMHEIGHT, WPARAM(itemsAreVariableHeight() ? index : 0));
    return height == LB_ERR ? 0 : static_cast<int>(height);
}

int KelListbox::setItemHeight(long index, long height)
{
    return static_cast<int>(send(LB_SETITEMHEIGHT, WPARAM(index), LPARAM(height & 0xFFFF)));
}

void KelListbox::setItemSize(long index, int width, int height)
{
    setItemHeight(index, height);
    send(LB_SETCOLUMNWIDTH, WPARAM(width));
    requestNewBounds(this, false);
}

int KelListbox::setCaretIndex(long index, bool scroll)
{
    return static_cast<int>(send(LB_SETCARETINDEX, WPARAM(index), LPARAM(scroll)));
}

void KelListbox::setRedraw(bool on)
{
    // Passes the switch to the control but leaves fRedrawEnabled alone, so the nested scopes do
    // not know of it. redraw is the form that keeps the flag in step.
    if (GetSafeHwnd())
        send(WM_SETREDRAW, WPARAM(on));
}

void KelListbox::redraw(bool on)
{
    // A call that changes nothing sends nothing. When redrawing comes back on, the view is
    // invalidated, because the control has not painted what changed in the meantime.
    if (on == fRedrawEnabled)
        return;
    send(WM_SETREDRAW, WPARAM(on));
    if (on)
        invalidateView(false);
    fRedrawEnabled = on;
}

long KelListbox::getIndexFromPoint(const KelPoint& point)
{
    HWND window = GetSafeHwnd();
    if (!window)
        return -1;
    // LBItemFromPt expects screen coordinates, so the client point is converted first. FALSE keeps
    // it from scrolling the list when the point lies above or below; -1 means no row there.
    POINT screen { static_cast<LONG>(point.x), static_cast<LONG>(point.y) };
    ::ClientToScreen(window, &screen);
    return LBItemFromPt(window, screen, FALSE);
}

long KelListbox::add(KelDataObject&)
{
    return -1;
}

// ==== geometry

long KelListbox::getNumItemsShowing(bool& lastFullyVisible)
{
    // Counts the rows in view from the top row down and tells whether the last of them is cut.
    // Rows of different height are added up one by one, equal rows are divided into the height,
    // and several columns are counted as a grid. The second answer is also kept in
    // fLastFullyVisible.
    long n = getItemCount() - getTopIndex();
    lastFullyVisible = true;
    if (n <= 0) {
        fLastFullyVisible = true;
        return 0;
    }
    const long height = drawableHeight();
    if (!fMultiColumn || itemsAreVariableHeight()) {
        if (itemsAreVariableHeight()) {
            const long top = getTopIndex();
            long sum = 0;
            long counted = 0;
            // With a height of 50 and rows of 20 each, the sums run 20, 40, 60. The third row is
            // counted because it begins inside the view, and 60 over 50 marks it as cut.
            while (counted < n && sum < height) {
                sum += getItemHeight(top + counted);
                ++counted;
            }
            n = counted;
            lastFullyVisible = sum <= height;
        } else {
            const long itemHeight = getItemHeight(0);
            // A height of 105 with rows of 20 fits 5; of 10 remaining rows 6 then show, the last
            // one cut, because LBS_NOINTEGRALHEIGHT allows partial rows. An unknown row height of
            // 0 counts the remaining rows as fitting.
            const long fits = itemHeight > 0 ? height / itemHeight : n;
            if (fits < n) {
                lastFullyVisible = !useAbsoluteHeight() ? true : false;
                n = fits + (lastFullyVisible ? 0 : 1);
            }
        }
    } else {
        RECT first {};
        send(LB_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&first));
        const long cw = std::max(0L, static_cast<long>(first.right - first.left));
        const long ch = std::max(0L, static_cast<long>(first.bottom - first.top));
        if (cw != 0 && ch != 0) {
            // A column cut at the right edge still shows rows, so it counts. Columns 80 wide in
            // 200 give 2 and a rest, hence 3; with 5 rows of 20 in a height of 100 the capacity is
            // 15. Of 40 rows 15 show, the last cut; 10 rows would show whole, and the flag is set
            // back to true.
            long columns = drawableWidth() / cw;
            if (drawableWidth() % cw != 0) {
                ++columns;
                lastFullyVisible = false;
            }
            const long capacity = columns * (height / ch);
            if (n >= capacity)
                n = capacity;
            else
                lastFullyVisible = true;
        }
    }
    fLastFullyVisible = lastFullyVisible;
    return n;
}

long KelListbox::getNumVisibleChildren()
{
    bool last = false;
    return getNumItemsShowing(last);
}

void KelListbox::refreshShowing()
{
    // Brings the published fields fNumVisible and fTopIndex in line with the control. It has to
    // run after a change of rows or size, since the control does not report either by itself.
    fNumVisible = getNumVisibleChildren();
    fTopIndex = getTopIndex();
}

void KelListbox::getItemRect(long index, KelRect& rect)
{
    // A row outside the view gives an empty rectangle. Otherwise the heights from the top row down
    // to it are added: with top row 3 and rows 16 high, row 5 starts at 32.
    rect = KelRect();
    bool last = false;
    const long showing = getNumItemsShowing(last);
    const long top = getTopIndex();
    if (index < top || index >= top + showing)
        return;
    long y = 0;
    for (long i = top; i < index; ++i)
        y += getItemHeight(i);
    long width = drawableWidth();
    // When not all rows show completely, the control has its vertical scroll bar, and the row's
    // width ends before it.
    if (showing - (last ? 0 : 1) < getItemCount())
        width -= GetSystemMetrics(SM_CXVSCROLL);
    rect = KelRect(0, y, width, y + getItemHeight(index));
}

long KelListbox::getBorderThickness()
{
    long thickness = KelView::getBorderThickness();
    // Each edge counts 2 here, for one side of the window. requestNewBounds adds 4 for the same
    // edge, because a height takes in both top and bottom.
    if (kelIsWin95Interface())
        thickness += (fClientEdge ? 2 : 0) + (fWindowEdge ? 2 : 0);
    return thickness;
}

void KelListbox::requestNewBounds(KelView* requester, bool fromParent)
{
    KelStyle* style = getStyle();
    const long h = style ? style->textHeight() : 0;
    const long w = style ? style->averageCharWidth() : 0;
    const long b = kelIsWin95Interface() ? (fClientEdge ? 4 : 0) + (fWindowEdge ? 4 : 0) : 0;
    // The sizes are kept in lines and characters and turned into pixels afresh on each request, so
    // they follow a change of font. With text 16 high, 10 lines and the client edge, the height is
    // 4 + 160 = 164. Without a style the text measures count as 0.
    fMinHeight = b + h * fMinLines;
    fDesiredHeight = b + h * fDesiredLines;
    fMaxHeight = b + h * fMaxLines;
    fMinWidth = w * fMinChars;
    fDesiredWidth = w * fDesiredChars;
    fMaxWidth = w * fMaxChars;
    KelView::requestNewBounds(requester, fromParent);
}

// The way back from requestNewBounds: the present pixel size becomes the wanted number of lines
// and characters. A height of 170 with text 16 high gives 10 lines, for the minimum as well as the
// desired size. The maximum is only raised, when the new size would exceed it. Without a style the
// old values stay.
void KelListbox::computeDesired()
{
    KelStyle* style = getStyle();
    const long h = style ? style->textHeight() : 0;
    const long w = style ? style->averageCharWidth() : 0;
    if (w > 0) {
        fDesiredChars = drawableWidth() / w;
        if (fDesiredChars > fMaxChars) {
            fMaxChars = fDesiredChars;
            fMaxWidth = w * fMaxChars;
        }
        fMinChars = fDesiredChars;
        fMinWidth = w * fMinChars;
        fDesiredWidth = w * fDesiredChars;
    }
    if (h > 0) {
        fDesiredLines = getBounds().height() / h;
        if (fDesiredLines > fMaxLines) {
            fMaxLines = fDesiredLines;
            fMaxHeight = h * fMaxLines;
        }
        fMinLines = fDesiredLines;
        fMinHeight = h * fMinLines;
        fDesiredHeight = h * fDesiredLines;
    }
}

void KelListbox::adjustSize(long width, long height)
{
    KelStyle* style = getStyle();
    const long h = style ? style->textHeight() : 0;
    const long w = style ? style->averageCharWidth() : 0;
    // A text measure of 0 leaves the earlier count in place and avoids a division by zero.
    if (w > 0)
        fDesiredChars = width / w;
    if (h > 0)
        fDesiredLines = (height - 2) / h;
    KelView::adjustSize(width, height);
}

void KelListbox::setupSizeProperty(KelTable& table, bool sheet)
{
    // A property sheet gets a single size object that is handed the addresses of the six fields; a
    // stored table gets six numbers. The defaults given here must agree with those in
    // setProperties, or a size left out when saving would come back as another one.
    if (sheet) {
        listSizeProperty(table, new KelSizePropertyObject(true, this, &fMinChars, &fDesiredChars, &fMaxChars,
                                                          &fMinLines, &fDesiredLines, &fMaxLines));
        return;
    }
    table.setOrDefault(kelAtomMinLines, KelData(fMinLines), KelData(10L), false);
    table.setOrDefault(kelAtomDesiredLines, KelData(fDesiredLines), KelData(10L), false);
    table.setOrDefault(kelAtomMaxLines, KelData(fMaxLines), KelData(100L), false);
    table.setOrDefault(kelAtomMinChars, KelData(fMinChars), KelData(20L), false);
    table.setOrDefault(kelAtomDesiredChars, KelData(fDesiredChars), KelData(20L), false);
    table.setOrDefault(kelAtomMaxChars, KelData(fMaxChars), KelData(300L), false);
}

void KelListbox::setBounds(const KelRect& bounds, bool move, bool resize, bool noInvalidate)
{
    setBoundsValue(bounds);
    HWND window = GetSafeHwnd();
    // While the parent moves several children in one batch, the change is added to that batch.
    // DeferWindowPos may return a new handle, and the batch has to continue with it, so the field
    // is overwritten.
    if (fBoundsStruct && window) {
        fBoundsStruct = DeferWindowPos(fBoundsStruct, window, nullptr, static_cast<int>(bounds.left),
                                       static_cast<int>(bounds.top), static_cast<int>(bounds.width()),
                                       static_cast<int>(bounds.height()),
                                       SWP_FRAMECHANGED | SWP_NOACTIVATE | SWP_NOZORDER);
    } else if (window) {
        if (move || resize)
            SetWindowPos(nullptr, static_cast<int>(bounds.left), static_cast<int>(bounds.top),
                         static_cast<int>(bounds.width()), static_cast<int>(bounds.height()),
                         SWP_NOCOPYBITS | SWP_FRAMECHANGED | SWP_NOACTIVATE | SWP_NOZORDER);
        // A new height changes how many rows fit, so the published fields are read again. In the
        // batch branch the window has not moved yet, and the count would still be the old one.
        refreshShowing();
    }
    invalidateView(!noInvalidate);
}

void KelListbox::draw(KelRect area)
{
    if (metaFileDraw()) {
        KelView::draw(area);
        return;
    }
    HWND window = GetSafeHwnd();
    if (!window)
        return;
    // The vertical bar is shown when there are more rows than the minimum number of lines. If it
    // is neither needed nor on screen there is nothing to do; if it is on screen but no longer
    // needed, the code below runs once more to hide it.
    const bool needed = getItemCount() > fMinLines;
    if (!needed && !fVerticalBarShown)
        return;
    KelContainer* parent = getParentContainer();
    HWND parentWindow = parent ? parent->getHWND() : nullptr;
    {
        // Showing or hiding the bar changes the client area and sets off painting. fNoRedraw is
        // raised around it and then put back to what it was, not to false, in case an outer call
        // had raised it.
        const bool before = fNoRedraw;
        fNoRedraw = true;
        if (parentWindow)
            ::UpdateWindow(parentWindow);
        ::ShowScrollBar(window, SB_VERT, needed);
        if (parentWindow)
            ::UpdateWindow(parentWindow);
        fNoRedraw = before;
    }
    ::UpdateWindow(window);
    fVerticalBarShown = needed;
}

KelView* KelListbox::getViewFromPoint(KelPoint& point, bool deep)
{
    return deep ? KelContainer::getViewFromPoint(point, deep) : KelView::getViewFromPoint(point, deep);
}

bool KelListbox::canReceiveFocus()
{
    return handlesOwnChildren() ? KelContainer::canReceiveFocus() : KelView::canReceiveFocus();
}

bool KelListbox::handleTabIn()
{
    KelView::handleTabIn();
    return true;
}

KelString KelListbox::getPrettyName()
{
    return KelString(kPrettyName);
}

// ==== the list protocol

KelTypedSeq* KelListbox::strings()
{
    // Rows of fixed text, if there are any: the resource list named by the property, or the
    // display names of an enumeration's values. Null means that the rows come from the array.
    KelTypedSeq* seq = fStringList.isEmpty() ? nullptr : fStringList.getSeq();
    if (!seq && fEnumerationTags)
        seq = KelEnumeration::getEnumerationPrettyTags(fStringList.name());
    return seq;
}

KelString KelListbox::getStringFromData(const KelData& data)
{
    return kelElementText(data, fStringMemberIndex, fStringMemberIsFunction, "String field name not set yet");
}

// Attaches an array, or none, and fills the list again from the start. The order matters: old rows
// and the recorded selection go first, rows are added next, and the selection is applied once the
// rows it refers to exist. Redrawing stays off throughout, so the list is painted once.
void KelListbox::invalidate(KelBaseArray* array)
{
    KelProbeClientActiveGuard guard(true);
    fArray = array;
    // Asks the array to report changes of the member that is shown. For a member fName the query
    // reads []{ nameChanged:'fName'}, and its answers arrive in acceptQueryResults. Replacing the
    // handler ends interest in the array shown before.
    if (array && fStringFieldName != KelAtom()) {
        KelString query("[]{ nameChanged:'");
        query += fStringFieldName;
        query += "'}";
        fQueryHandler = array->probeQuery(KelAtom(), query, this);
    } else {
        fQueryHandler = nullptr;
    }
    redraw(false);
    removeAll();
    KelTypedSeq* seq = strings();
    // Fixed text takes precedence over the array's elements, and it is enough by itself; array
    // rows also need an editor.
    if ((array || seq) && (getEditor() || seq)) {
        const long count = seq ? seq->getLength() : array->length();
        // The buffer holds as many indexes as the selection set has; the
        // loop stops adding at its end, whatever the array answers.
        std::vector<long> selected;
        long capacity = 0;
        if (!seq) {
            KelSelectionSet& set = array->getSelectionSet(fSelectionID, nullptr);
            capacity = set.allSelected() ? array->length() : set.length();
            selected.reserve(static_cast<std::size_t>(std::max(0L, capacity)));
        }
        for (long i = 0; i < count; ++i) {
            KelString text = seq ? KelString(seq->get(i)) : getStringFromData(array->elementAt(i));
            addString(text);
            if (!seq && static_cast<long>(selected.size()) < capacity && array->isSelected(i, fSelectionID, nullptr))
                selected.push_back(i);
        }
        // In a multiple-selection list multipleSelect reads the array's own set, so the indexes
        // gathered here mainly tell that there is something to select. The first of them becomes
        // the recorded current row.
        if (!selected.empty()) {
            multipleSelect(true, selected.data(), static_cast<long>(selected.size()));
            fCurrentSelected = selected.front();
        }
    }
    // A list with neither an array nor fixed text has nothing to offer the user, so it is
    // disabled.
    if (!array && !seq && viewIsEnabled())
        disableView();
    refreshShowing();
    redraw(true);
}

void KelListbox::receiveFromEditor(const KelData& value)
{
    const int type = value.getType();
    if (type != kelObjectType && type != kelProbeObjectType)
        return;
    auto* array = dynamic_cast<KelBaseArray*>(static_cast<KelProbeObject*>(value));
    // The same array whose rows already match is not loaded again; that keeps the user's scroll
    // position. Values that are not objects, and objects that are not arrays, are ignored.
    if (!array || (array == fArray && rowsShow(*array)))
        return;
    invalidate(array);
}

bool KelListbox::rowsShow(KelBaseArray& array)
{
    // Rows from a string list do not come from the array.
    if (strings())
        return true;
    // The counts are compared first because that is cheap; the texts follow row by row and the
    // first difference ends the search. A changed element is thus noticed even when the array
    // object is still the same.
    const long count = array.length();
    if (getItemCount() != count)
        return false;
    for (long i = 0; i < count; ++i) {
        KelString shown;
        getString(shown, i);
        if (shown != getStringFromData(array.elementAt(i)))
            return false;
    }
    return true;
}

void KelListbox::insert(long index, KelDataObject& data)
{
    if (index < 0)
        return;
    // A row inserted at or before the selected one moves it down: with row 3 selected, inserting
    // at 2 or 3 gives 4, and inserting at 4 leaves 3. In the other selection types the array's set
    // says what is selected.
    if (fSelectionType == 0 && static_cast<long>(fCurrentSelected) >= index)
        fCurrentSelected = static_cast<long>(fCurrentSelected) + 1;
    KelString text = getStringFromData(data.getValue(nullptr));
    insertItem(index, text);
}

void KelListbox::set(long index, KelDataObject& data)
{
    if (index < 0)
        return;
    KelString text = getStringFromData(data.getValue(nullptr));
    setItem(index, text);
}

void KelListbox::setItem(long index, const char* text)
{
    // The replacement is no removal the user would see: no neighbour is
    // selected, and the configured setting comes back afterwards.
    const bool selectOnRemove = fSelectOnRemove;
    fSelectOnRemove = false;
    // Saved before the removal, because removeItem forgets the current row when it is the one
    // removed.
    const long current = static_cast<long>(fCurrentSelected);
    {
        // Only the row is drawn again where it keeps its place, the rows
        // their height and the list its scrolling: the others show what
        // they showed.
        HWND window = GetSafeHwnd();
        const bool oneRow = fRedrawEnabled && window && !itemsAreVariableHeight() && !itemsAreSorted()
            && !hasHorizontalScroll();
        struct RowRedrawOff {
            KelListbox& list;
            HWND window;
            long row;
            long top;
            // Does the work of KelListboxRedrawOff without its repaint of the whole view. It
            // clears fRedrawEnabled too, so that the scope inside removeItem finds redrawing off
            // and does not switch it on too early.
            RowRedrawOff(KelListbox& l, HWND w, long r) : list(l), window(w), row(r), top(l.getTopIndex())
            {
                list.send(WM_SETREDRAW, FALSE);
                list.fRedrawEnabled = false;
            }
            ~RowRedrawOff()
            {
                list.send(WM_SETREDRAW, TRUE);
                list.fRedrawEnabled = true;
                RECT rect {};
                // If the top row is still the same, only the rectangle of the replaced row is
                // invalidated. A list that has scrolled shows other rows in the same places and
                // has to be repainted whole.
                if (list.getTopIndex() != top)
                    list.invalidateView(false);
                else if (::SendMessage(window, LB_GETITEMRECT, WPARAM(row), reinterpret_cast<LPARAM>(&rect)) != LB_ERR)
                    ::InvalidateRect(window, &rect, TRUE);
            }
            RowRedrawOff(const RowRedrawOff&) = delete;
            RowRedrawOff& operator=(const RowRedrawOff&) = delete;
        };
        if (oneRow) {
            RowRedrawOff off(*this, window, index);
            removeItem(index);
            insertItem(index, text);
        } else {
            KelListboxRedrawOff off(*this);
            removeItem(index);
            insertItem(index, text);
        }
    }
    fSelectOnRemove = selectOnRemove;
    // The control lost its selection together with the old row. Setting -1 first makes
    // setCurrentSelect send the message, since it would ignore a request for the row already
    // recorded.
    if (index == current) {
        fCurrentSelected = -1L;
        setCurrentSelect(index);
    }
    if (index < getTopIndex())
        setTopIndex(index);
}

void KelListbox::remove(long index)
{
    if (index < 0)
        return;
    const long current = static_cast<long>(fCurrentSelected);
    if (fSelectionType == 0 && index < current)
        fCurrentSelected = current - 1;
    removeItem(index);
    const long left = getItemCount();
    // After the selected row has gone, the row that took its place is selected, or the new last
    // one: removing row 4 of 5 leaves 4 rows and selects row 3. The selection is made on the
    // array, under this list's selection ID, not directly in the control.
    if (fSelectOnRemove && fSelectionType == 0 && left > 0 && index == current && fArray)
        fArray->singleSelectAt(std::min(index, left - 1), fSelectionID, nullptr);
    refreshShowing();
}

void KelListbox::removeAll()
{
    send(LB_RESETCONTENT);
    if (hasHorizontalScroll())
        send(LB_SETHORIZONTALEXTENT, 0);
    fCurrentSelected = -1L;
}

void KelListbox::select(long index, bool isSelected)
{
    // An array can carry several selections told apart by number. A change announced for another
    // selection than this list's must not alter what it shows.
    if (fArray && static_cast<long>(fArray->fCurrentSelectionID) != fSelectionID)
        return;
    // Negative indexes are codes of the list protocol: -2 stands for all rows, and -3 asks the
    // list to take over the array's selection set as it is. Other negative values have no effect.
    if (index >= 0) {
        multipleSelect(isSelected, &index, 1);
    } else if (index == -2) {
        selectAllItems(isSelected);
        if (fSelectionType == 0 && !isSelected)
            fCurrentSelected = -1L;
    } else if (index == -3) {
        KelSelectionSet* set = getArraySelection();
        if (set && set->length() > 0)
            multipleSelect(true, set->getRawData(), set->length());
        else
            selectAllItems(false);
    }
}

void KelListbox::selectAll(bool isSelected)
{
    if (!fArray || static_cast<long>(fArray->fCurrentSelectionID) != fSelectionID || fSelectionType == 0)
        return;
    selectAllItems(isSelected);
}

void KelListbox::multipleSelect(bool isSelected, long* selectedList, long numSelected)
{
    // While the user's own click is being reported to the array, the array calls back with the
    // same change. The control already shows it, and rewriting it from here would disturb the
    // selection in progress.
    if (fInSelectionChange)
        return;
    if (!selectedList) {
        // Without a list of rows, a negative count stands for all of them; 0 or more together with
        // a null list does nothing.
        if (numSelected < 0) {
            selectAllItems(isSelected);
            setTopIndex(0);
        }
        return;
    }
    if (fSelectionType != 0) {
        // The array's set is what the list shows, whatever indexes came.
        KelSelectionSet* set = getArraySelection();
        if (!set)
            return;
        // The old rows are cleared first, so that rows no longer in the set do not stay marked. A
        // set of length 0 still has to be asked whether it means everything, because that case is
        // held as a flag and not as a list.
        selectAllItems(false);
        if (set->length() == 0) {
            if (set->allSelected())
                selectAllItems(true);
            return;
        }
        // Going backwards, the first row of the set is selected last, and the list is then
        // scrolled to it.
        for (long i = set->length() - 1; i >= 0; --i)
            selectItem(set->get(i), true);
        setTopIndex(set->get(0));
        return;
    }
    if (numSelected < 1)
        return;
    const long first = selectedList[0];
    // Deselecting a row that is not the current one would otherwise clear the selection of another
    // row, since a single-selection list is cleared as a whole.
    if (!isSelected && first != static_cast<long>(fCurrentSelected))
        return;
    setCurrentSelect(isSelected ? first : -1);
    if (isSelected && first < getTopIndex())
        setTopIndex(first);
}

void KelListbox::acceptQueryResults(const KelAtom&, const KelTable& results)
{
    // The answer to the query made in invalidate: entry 0 is the row and entry 1 its new text. An
    // answer with fewer entries, or for a row the control does not have, is dropped.
    if (results.getLength() < 2)
        return;
    const long index = static_cast<long>(results.get(0L));
    if (index < 0 || index >= getItemCount())
        return;
    KelString text(results.get(1L));
    setItem(index, text);
}

// ==== the user's selection

KelSelectionSet* KelListbox::getArraySelection()
{
    return fArray ? &fArray->getSelectionSet(fSelectionID, nullptr) : nullptr;
}

bool KelListbox::arrayIndexIsSelected(long index)
{
    return fArray && fArray->isSelected(index, fSelectionID, nullptr);
}

void KelListbox::getSelectedList(KelSelectionSet& set)
{
    std::unique_ptr<long[]> list(getCurrentSelectedList());
    const long count = getSelectedCount();
    for (long i = 0; list && i < count; ++i)
        set.add(list[static_cast<std::size_t>(i)]);
}

void KelListbox::setSelectedList(KelSelectionSet& set)
{
    for (long i = 0; i < set.length(); ++i)
        setCurrentSelect(set.get(i));
}

void KelListbox::listElementSelected(long index, bool isSelected)
{
    if (fArray)
        fArray->selectionStateAt(index, isSelected, fSelectionID, nullptr);
}

void KelListbox::listElementMultipleSelect(bool isSelected, long* list, long count)
{
    if (!fArray)
        return;
    // The array's set is emptied before the control's rows are added, so that rows the user has
    // deselected do not remain in it. A null list with a count of 0 therefore leaves the selection
    // empty.
    fArray->getSelectionSet(fSelectionID, nullptr).allItemsDeselected();
    fArray->multipleSelect(isSelected, list, count, fSelectionID, nullptr);
}

void KelListbox::handleSingleSelect()
{
    // The old row must be taken from the array's set before fCurrentSelected is overwritten. With
    // row 2 selected and a click on 5, 2 leaves the set, the field becomes 5 and the array is told
    // that 5 is selected.
    const long old = static_cast<long>(fCurrentSelected);
    if (KelSelectionSet* set = getArraySelection(); set && old >= 0)
        set->remove(old);
    fCurrentSelected = getCurrentSelect();
    if (static_cast<long>(fCurrentSelected) >= 0)
        listElementSelected(static_cast<long>(fCurrentSelected), true);
}

void KelListbox::handleMultipleSelect()
{
    // In this selection type the arrow keys move the caret without changing what is selected, so a
    // notification that follows one must not rewrite the array's set. key raises the flag, and it
    // is used up here once.
    if (!fArrowNavigation) {
        std::unique_ptr<long[]> list(getCurrentSelectedList());
        listElementMultipleSelect(true, list.get(), list ? getSelectedCount() : 0);
    }
    fArrowNavigation = false;
}

void KelListbox::handleExtendedSelect()
{
    // Unlike the multiple type, arrow keys do change the selection here, so the control's rows are
    // passed on each time.
    std::unique_ptr<long[]> list(getCurrentSelectedList());
    listElementMultipleSelect(true, list.get(), list ? getSelectedCount() : 0);
}

// ==== actions

bool KelListbox::listElementSuperSelected(long index)
{
    if (fArray) {
        // The array hears of the double-click first. Its listeners may change it, so the index is
        // checked against the length afterwards, before the element is read.
        fArray->superSelectAt(index, fSelectionID, nullptr);
        if (fPopupOnDoubleClick && elementsAreObjects() && getPopupViewName() != KelAtom()) {
            if (index >= 0 && index < fArray->length()) {
                KelData& element = fArray->elementAt(index);
                auto* object = element.getType() == kelObjectType
                                   ? dynamic_cast<KelObject*>(static_cast<KelProbeObject*>(element))
                                   : nullptr;
                if (object) {
                    KelDialogArg argument(getPopupViewName());
                    argument.fFirstFlag = 0;
                    argument.fSecondFlag = 2;
                    object->createDialogWait(argument);
                }
                // With a popup configured, the action counts as handled even if the element holds
                // no object, and the dialog is then not closed as well. True also tells key that
                // Enter has been used.
                return true;
            }
        }
    }
    if (fCloseOnDoubleClick) {
        if (KelShell* shell = getShell(false))
            shell->okView();
        return true;
    }
    return false;
}

bool KelListbox::popupMenu(KelPoint point)
{
    HWND window = GetSafeHwnd();
    if (!window)
        return false;
    // The point comes in screen coordinates: the row is looked up with a client point, while popup
    // gets the screen point unchanged.
    POINT client { static_cast<LONG>(point.x), static_cast<LONG>(point.y) };
    ::ScreenToClient(window, &client);
    const long index = getIndexFromPoint(KelPoint(client.x, client.y));
    if (!elementsAreObjects() || getRightClickPopupName() == KelAtom() || !fArray || index < 0 ||
        index >= fArray->length())
        return false;
    setCaretIndex(index, true);
    KelData& element = fArray->elementAt(index);
    // The handle keeps the element alive while its menu is open, because a command chosen there
    // may remove it from the array.
    KelRef<KelObject> object(element.getType() == kelObjectType
                                 ? dynamic_cast<KelObject*>(static_cast<KelProbeObject*>(element))
                                 : nullptr);
    return popup(getRightClickPopupName(), object, point, true);
}

// Calls a function of the object by name with the array and the index, and takes its answer as
// permission. It leans towards refusal: no object, no such function, a function that cannot be
// called, a thrown KelString or an answer that is not a boolean gives false. A function that
// returns the number 1 therefore does not approve.
bool kelDeletionApproved(KelObject* object, const KelAtom& name, KelBaseArray* array, long index)
{
    KelMetaObject* meta = object ? object->kelGetMetaObject() : nullptr;
    if (!meta || meta->getFunctionIndex(name) < 0)
        return false;
    KelFunctionDescriptor descriptor(meta, name);
    if (!descriptor.isLegal())
        return false;
    const long function = descriptor.getIndex();
    KelParameterList parameters;
    parameters.push(array, KelData(static_cast<const KelProbeObject*>(array)));
    parameters.push(nullptr, KelData(index));
    KelData answer;
    try {
        object->functionInvoke(function, parameters);
        parameters.getReturnValue(answer);
    } catch (const KelString&) {
        return false;
    }
    return answer.getType() == kelBooleanType && static_cast<bool>(answer);
}

bool KelListbox::deletionAllowed()
{
    // Without a named check deletion is free. Otherwise the question goes to the object being
    // edited, the one that has the array as a member, and not to the array or the element.
    if (fDeleteValidateFunction == KelAtom())
        return true;
    // A named check that cannot be run approves nothing.
    KelEditor* editor = getEditor();
    const KelData* edited = editor ? &editor->getEditedValue() : nullptr;
    auto* object = edited && edited->getType() == kelObjectType
                       ? dynamic_cast<KelObject*>(static_cast<KelProbeObject*>(*edited))
                       : nullptr;
    return kelDeletionApproved(object, fDeleteValidateFunction, fArray, static_cast<long>(fCurrentSelected));
}

// Expects an array to be attached; handleEvent checks that before calling. The elements are
// removed from the array, not the rows from the control: the rows follow when the array calls this
// list back through the protocol.
void KelListbox::deleteSelectedElements()
{
    if (fSelectionType == 0) {
        const long index = static_cast<long>(fCurrentSelected);
        // Only an element the array has.
        if (index >= 0 && index < fArray->length()) {
            if (hasHorizontalScroll())
                setExtentOnRemove(index);
            fArray->removeAt(index, 1);
        }
        return;
    }
    const long caret = getCaretIndex();
    // A copy of the set is taken, because removing elements changes the array's own set while it
    // is being read.
    KelSelectionSet set = fArray->getSelectionSet(fSelectionID, nullptr);
    std::vector<long> indexes;
    for (long i = 0; i < set.length(); ++i)
        indexes.push_back(set.get(i));
    std::sort(indexes.begin(), indexes.end());
    // The highest index goes first, so that those still waiting keep their meaning: for 1 and 3,
    // taking out 3 leaves element 1 where it was, while the other order would turn 3 into 2.
    // Indexes past the present end are skipped.
    for (auto it = indexes.rbegin(); it != indexes.rend(); ++it) {
        if (*it < 0 || *it >= fArray->length())
            continue;
        if (hasHorizontalScroll())
            setExtentOnRemove(*it);
        fArray->removeAt(*it, 1);
    }
    const long last = fArray->length() - 1;
    // The caret was read before the removals and may now lie past the end: caret 7 with 5 elements
    // left selects element 4. An array that has become empty selects nothing.
    if (fSelectOnRemove && last >= 0)
        fArray->singleSelectAt(std::clamp(caret, 0L, last), fSelectionID, nullptr);
}

bool KelListbox::key(KelKeyInfo& info)
{
    // Enter acts like a double-click in a single-selection list. If no action is configured for
    // it, the key goes on to the container.
    if (info.fMessage == WM_CHAR && info.fKey == 13 && fSelectionType == 0) {
        const long current = getCurrentSelect();
        if (listElementSuperSelected(current))
            return true;
    }
    if (info.fMessage == WM_KEYDOWN &&
        (info.fKey == VK_LEFT || info.fKey == VK_UP || info.fKey == VK_RIGHT || info.fKey == VK_DOWN)) {
        // Remembered for handleMultipleSelect. False leaves the key to the control, which still
        // has to move the caret.
        fArrowNavigation = true;
        return false;
    }
    return KelContainer::key(info);
}

bool KelListbox::handleNotification(UINT code)
{
    switch (code) {
    case LBN_ERRSPACE:
        KEL_ASSERT_MSG(false, "List box control out of space.");
        break;
    case LBN_SELCHANGE: {
        // Raised while the array is told of the new selection. multipleSelect, which the array may
        // call in return, gives up at once when it sees this flag, and so the loop between list
        // and array is broken.
        FlagScope changing(fInSelectionChange);
        if (fSelectionType == 2)
            handleExtendedSelect();
        else if (fSelectionType == 1)
            handleMultipleSelect();
        else
            handleSingleSelect();
        fTopIndex = getTopIndex();
        break;
    }
    case LBN_DBLCLK: {
        const long current = getCurrentSelect();
        if (current >= 0)
            listElementSuperSelected(current);
        break;
    }
    default:
        break;
    }
    return true;
}

bool KelListbox::handleEvent(LRESULT& result, HWND window, UINT message, WPARAM wParam, LPARAM lParam, bool flag)
{
    // With the flag set, the call carries a notification to the parent that has been passed back
    // to this view, and the code stands in the high word of wParam. Key questions are told apart
    // first, as they need a result of their own.
    if (flag) {
        if (HIWORD(wParam) == WM_VKEYTOITEM) {
            result = VKeyToItem(LOWORD(wParam), HIWORD(wParam));
            return true;
        }
        result = 0;
        return handleNotification(HIWORD(wParam));
    }
    // The system uses the low four bits of the command for itself, so they are masked off before
    // the comparison. The control scrolls first, and the top row is read afterwards.
    if (message == WM_SYSCOMMAND && (wParam & 0xFFF0) == 0xF070) {
        result = defaultProc(message, wParam, lParam);
        fTopIndex = getTopIndex();
        return true;
    }
    if (message == WM_KEYDOWN && wParam == VK_DELETE) {
        // A beep tells the user that the key has no effect here: deleting is switched off, or
        // there is no element to delete. A refusal by the validate function stays silent.
        if (!fCanDeleteElements || !fArray || fArray->length() == 0)
            kelBeep(static_cast<KelBeepType>(0));
        else if (deletionAllowed())
            deleteSelectedElements();
    }
    if (message == WM_KEYDOWN && (wParam == VK_UP || wParam == VK_DOWN)) {
        result = defaultProc(message, wParam, lParam);
        fTopIndex = getTopIndex();
        return true;
    }
    // A new button press, or another window taking the mouse, ends the wait for a drag. Capture
    // going to this same window is no reason to give it up.
    if ((message == WM_CAPTURECHANGED && reinterpret_cast<HWND>(lParam) != window) || message == WM_LBUTTONDOWN ||
        message == WM_MBUTTONDOWN || message == WM_RBUTTONDOWN)
        fDragPending = false;
    if (!viewIsEnabled())
        return false;
    // The casts to short keep the sign. While the mouse is captured it can be left of or above the
    // window, and -5 must not turn into 65531.
    const KelPoint point(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)));
    switch (message) {
    case WM_LBUTTONDOWN:
        fDragStartPoint = point;
        // The control handles the press first and selects the row under the mouse, so that a drag
        // started below carries that row and not the one selected before.
        defaultProc(message, wParam, lParam);
        if (canDrag()) {
            // Set before beginDragging, which reads it to choose the button-up message it sends to
            // the control.
            fDragButton = 1;
            fDragPending = beginDragging(kelLeftButton, CPoint(static_cast<int>(point.x), static_cast<int>(point.y)),
                                         static_cast<unsigned>(wParam));
        }
        result = 0;
        return true;
    case WM_LBUTTONUP:
        if (fDragButton == 1)
            fDragPending = false;
        result = defaultProc(message, wParam, lParam);
        return true;
    case WM_MBUTTONDOWN:
        defaultProc(message, wParam, lParam);
        result = 0;
        return true;
    case WM_RBUTTONDOWN: {
        fDragStartPoint = point;
        defaultProc(message, wParam, lParam);
        const long index = getIndexFromPoint(point);
        // No item under the point selects nothing (-1 would mean all).
        if (index >= 0)
            selectItem(index, true);
        if (canDrag()) {
            fDragButton = 3;
            fDragPending = beginDragging(kelRightButton, CPoint(static_cast<int>(point.x), static_cast<int>(point.y)),
                                         static_cast<unsigned>(wParam));
        }
        result = 0;
        return true;
    }
    case WM_RBUTTONUP: {
        if (fDragButton == 3)
            fDragPending = false;
        result = defaultProc(message, wParam, lParam);
        // The control reports a selection made by the user but not one made by message, as on the
        // right press. The notification is therefore sent by hand on release; it goes to the
        // parent and comes back to handleNotification, which tells the array.
        if (HWND parent = ::GetParent(window))
            ::SendMessage(parent, WM_COMMAND, MAKEWPARAM(0, LBN_SELCHANGE), reinterpret_cast<LPARAM>(window));
        return true;
    }
    case WM_CONTEXTMENU:
        // A right-button drag also ends in a context menu message. While fInDrag is set the
        // message is used up and no menu opens.
        if (fInDrag)
            return true;
        return popupMenu(point);
    default:
        return false;
    }
}

// ==== help context

bool KelListbox::hasHelpContextString()
{
    // With the configured string in use, an empty one means no help context. Otherwise the
    // selected row's text serves, so something has to be selected.
    if (fUseHelpContextString)
        return KelBridge::getHelpContextString() != KelAtom();
    return static_cast<long>(fCurrentSelected) >= 0;
}

KelAtom KelListbox::getHelpContextString()
{
    KelString text;
    if (fUseHelpContextString) {
        text = KelString(static_cast<const char*>(KelBridge::getHelpContextString()));
    } else if (static_cast<long>(fCurrentSelected) >= 0) {
        KelAtom item;
        getCurrentAtom(item);
        text = KelString(static_cast<const char*>(item));
    }
    // The path goes in front of the text: a path of "guide" and a selected row "Colors" give
    // "guide/Colors".
    if (!fHTMLHelpPath.isEmpty()) {
        KelString joined(fHTMLHelpPath);
        joined += "/";
        joined += text;
        text = joined;
    }
    return KelAtom(static_cast<const char*>(text));
}

// ==== drag and drop

bool KelListbox::canDrag()
{
    // Missing drag data counts as kelAllowNone, so the list then cannot be a source.
    const long kind = fDragDropData ? static_cast<long>(fDragDropData->fDragDropType) : static_cast<long>(kelAllowNone);
    return kind == kelAllowDrag || kind == kelAllowBoth;
}

KelDragState KelListbox::getDragDropState(const KelMouseInfo& info)
{
    const auto kind = static_cast<KelDragState>(fDragDropData ? static_cast<short>(fDragDropData->fDragDropType)
                                                              : static_cast<short>(kelAllowNone));
    // A row under the mouse counts as much as a selected one. Without either there is nothing to
    // drag: a list that allows both becomes a drop target alone, and one that allows dragging
    // alone allows nothing. A list for drops is not affected.
    const bool selected = (fSelectionType == 0 ? getCurrentSelect() >= 0 : getSelectedCount() > 0) ||
                          getIndexFromPoint(info.fPoint) >= 0;
    if (kind == kelAllowBoth && !selected)
        return kelAllowDrop;
    if (kind != kelAllowDrag || selected)
        return kind;
    return kelAllowNone;
}

bool KelListbox::beginDragging(KelMouseButton button, CPoint point, unsigned flags)
{
    KelMouseInfo info;
    info.fPoint = KelPoint(point.x, point.y);
    info.fView = this;
    info.fKind = kelMouseDown;
    info.fButton = button;
    info.fState = flags;
    const KelDragState state = getDragDropState(info);
    // The state is checked before anything is changed, so a refused drag leaves fInDrag down and
    // the control's own tracking running.
    if (state != kelAllowDrag && state != kelAllowBoth)
        return false;
    fInDrag = true;
    // The control ends its own tracking before the drag takes the mouse.
    send(fDragButton == 1 ? WM_LBUTTONUP : WM_RBUTTONUP, WPARAM(flags), MAKELPARAM(point.x, point.y));
    return KelView::initiateDragCommand(info);
}

void KelListbox::dragMouseEvent(const KelMouseInfo& info)
{
    HWND window = GetSafeHwnd();
    if (!window || !fDragDropData)
        return;
    POINT screen { static_cast<LONG>(info.fPoint.x), static_cast<LONG>(info.fPoint.y) };
    ::ClientToScreen(window, &screen);
    // TRUE lets the list scroll when the mouse is above or below it, so that rows out of view can
    // be reached. The value is -1 with no row under the mouse, and acceptDrop takes that as the
    // end of the list.
    fDragDropData->fDropIndex = LBItemFromPt(window, screen, TRUE);
}

KelObject* KelListbox::getParentObjectAndIndexesFromPoint(KelPoint point, long& row, long& column,
                                                          KelObject*& object)
{
    row = column = getIndexFromPoint(point);
    object = fArray;
    // The object whose member the array is.
    KelEditor* editor = getEditor();
    const KelData* edited = editor ? &editor->getEditedValue() : nullptr;
    return edited && edited->getType() == kelObjectType
               ? dynamic_cast<KelObject*>(static_cast<KelProbeObject*>(*edited))
               : nullptr;
}

void KelListbox::getDragDropData(KelDragDropData& data)
{
    // Serves two questions. Without an item list the caller wants to know what the list permits,
    // and gets the function names and the type. With one it wants the contents, and the list is
    // refilled with the selected elements.
    if (!data.fItems) {
        if (fDragDropData) {
            data.fIsDragSourceFuncName = fDragDropData->fIsDragSourceFuncName;
            data.fCanDropFuncName = fDragDropData->fCanDropFuncName;
            data.fIsDropDestFuncName = fDragDropData->fIsDropDestFuncName;
            data.fDragDropType = static_cast<short>(fDragDropData->fDragDropType);
        }
        return;
    }
    data.fItems->removeAllItems();
    std::unique_ptr<long[]> list(getCurrentSelectedList());
    const long count = list ? getSelectedCount() : 0;
    // An attached array supplies the values; fixed text is used when there is none. The source
    // index is stored with each item, because removeDragDropData uses it later to find the
    // originals.
    KelTypedSeq* seq = fArray ? nullptr : strings();
    for (long i = 0; i < count; ++i) {
        const long index = list[static_cast<std::size_t>(i)];
        KelData value;
        if (fArray && index >= 0 && index < fArray->length())
            value = fArray->elementAt(index);
        else if (seq && index >= 0 && index < seq->getLength())
            value = seq->get(index);
        else
            continue;
        data.fItems->addItem(value, index, fArray, nullptr);
    }
}

void KelListbox::removeDragDropData(KelDragDropData& data)
{
    if (fArray && data.fItems) {
        KelViewCompress compress(this, true, true, true);
        bool widest = false;
        // Items were collected in ascending order, so going backwards takes out the highest
        // position first and leaves the lower ones valid.
        for (long i = data.fItems->getLength() - 1; i >= 0; --i) {
            const long index = data.fItems->getItem(i).fSourcePosition;
            if (index < 0 || index >= fArray->length())
                continue;
            // The text has to be measured while the row still exists. That one of the widest rows
            // goes is just noted, and the remaining rows are measured once, after the last
            // removal.
            KelString text;
            if (getString(text, index) >= 0 && textWidth(text) + 8 == fGreatestExtent)
                widest = true;
            fArray->removeAt(index, 1);
        }
        if (widest && hasHorizontalScroll()) {
            fGreatestExtent = computeGreatestExtent();
            send(LB_SETHORIZONTALEXTENT, WPARAM(fGreatestExtent));
        }
    }
    fNumVisible = getNumVisibleChildren();
}

bool KelListbox::acceptDrop(KelDragDropData& data)
{
    if (!fArray || !data.fItems) {
        fNumVisible = getNumVisibleChildren();
        return false;
    }
    KelViewCompress compress(this, true, true, true);
    KelListboxRedrawOff off(*this);
    // A drop on no row appends: with 5 rows the first new element gets index 5. Following items
    // take the next indexes, so they keep their order.
    const long first = data.fDropIndex >= 0 ? data.fDropIndex : getItemCount();
    long index = first;
    const long count = data.fItems->getLength();
    for (long i = 0; i < count; ++i) {
        KelDragDropList::Data& item = data.fItems->getItem(i);
        fArray->insertDataAt(index, item.fValue, 1);
        item.fDestinationPosition = index;
        item.fFirstDestination = fArray;
        ++index;
        if (hasHorizontalScroll())
            setHorizontalExtent(textWidth(getStringFromData(item.fValue)) + 8);
    }
    // The removal that follows a move within this array must take the
    // originals, which moved up behind the inserted copies.
    auto* source = dynamic_cast<KelListbox*>(data.fSourceView);
    // With A B C D, dragging D from 3 to 1 gives A D B C D. Source position 3 is not below 1, so
    // it becomes 4, and removing element 4 leaves A D B C. An original in front of the drop place
    // has not moved and keeps its position.
    if (source && source->fArray == fArray) {
        for (long i = 0; i < count; ++i) {
            KelDragDropList::Data& item = data.fItems->getItem(i);
            if (item.fSourcePosition >= first)
                item.fSourcePosition += count;
        }
    }
    fNumVisible = getNumVisibleChildren();
    update();
    return true;
}

void KelListbox::terminateDragCommand(KelDragDropData& data)
{
    KelView::terminateDragCommand(data);
    fDragPending = false;
}

void KelListbox::drawDropHint(KelDragDropData& data, bool show)
{
    const long target = data.fDropIndex;
    // A selected row stands out already, and a drop on the caret's own row within the same list
    // needs no mark. Without a target row there is nothing to outline.
    if (target < 0 || getIsSelected(target))
        return;
    if (target == getCaretIndex() && data.fSourceView == this)
        return;
    HWND window = GetSafeHwnd();
    KelStyle* style = getStyle();
    if (!window || !style)
        return;
    KelRect rect;
    getItemRect(target, rect);
    KelString text;
    getString(text, target);
    long width = textWidth(text) + 3;
    long limit = drawableWidth();
    if (static_cast<long>(fNumVisible) < getItemCount())
        limit -= GetSystemMetrics(SM_CXVSCROLL);
    width = std::min(width, limit);
    HDC dc = ::GetDC(window);
    // The same outline is drawn twice: in the selection colour to show it and in the control's
    // fill colour to wipe it out. Both calls must see the same row and width, or parts of the mark
    // remain.
    const KelColor colour = show ? style->getSelectFilledColor() : style->getCtrlFilledColor();
    HPEN pen = CreatePen(PS_SOLID, 1, static_cast<COLORREF>(static_cast<unsigned long>(colour)));
    HGDIOBJ oldPen = SelectObject(dc, pen);
    // The empty brush keeps RoundRect from filling the shape, which would cover the row's text.
    HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(NULL_BRUSH));
    RoundRect(dc, static_cast<int>(rect.left), static_cast<int>(rect.top), static_cast<int>(rect.left + width),
              static_cast<int>(rect.bottom - 1), 2, 2);
    // The former objects go back into the device context before the pen is deleted, since a GDI
    // object must not be deleted while it is selected.
    SelectObject(dc, oldBrush);
    SelectObject(dc, oldPen);
    DeleteObject(pen);
    ::ReleaseDC(window, dc);
}

// ==== properties

bool KelListbox::elementsAreObjects() const
{
    return kelElementsAreObjects(fElementType);
}

void KelListbox::readStringMember()
{
    // Turns the member's name into an index and a mark whether it is a field or a function. It
    // depends on fElementType and fStringFieldName, so it has to run again after either changes;
    // setProperties does so once both are read.
    kelResolveElementMember(fElementType, fStringFieldName, fStringMemberIndex, fStringMemberIsFunction);
}

// Reads the settings from a stored table, or with `sheet` from a property sheet, where some
// entries are choice lists with a selected index instead of plain values. The base class reads
// first. Defaults here have to match those in getProperties, because an entry equal to its default
// may be missing from the table.
void KelListbox::setProperties(KelTable& instance, KelTable& local, bool sheet)
{
    KelContainer::setProperties(instance, local, sheet);
    // A list box has its border unless the table turns it off.
    if (!instance.entryExists(kelAtomBorder) && !instance.entryExists(kelAtomShowBorder))
        borderIsShowing(true);
    setBridgeProperties(instance, local, sheet);
    if (getEditorName() == kSeqEditor && (getDataType() == kStringArray || getDataType() == kAtomArray))
        instance.set(kEditorClass, KelData(kOVMapEditor));
    fHTMLHelpPath = KelString(instance.getOrDefault(kHTMLHelpPath, KelData(KelString(""))));
    fClientEdge = static_cast<bool>(propertyNameChanged(kClientEdgeOld, kClientEdge, instance, KelData(true)));
    fWindowEdge = static_cast<bool>(propertyNameChanged(kWindowEdgeOld, kWindowEdge, instance, KelData(false)));
    if (fDragDropData)
        fDragDropData->setDragDropProperties(instance, sheet);
    if (sheet) {
        readSizeProperty(instance);
    } else {
        fMinLines = kelLongEntry(instance, kelAtomMinLines, 10);
        fDesiredLines = kelLongEntry(instance, kelAtomDesiredLines, 10);
        fMaxLines = kelLongEntry(instance, kelAtomMaxLines, 100);
        fMinChars = kelLongEntry(instance, kelAtomMinChars, 20);
        fDesiredChars = kelLongEntry(instance, kelAtomDesiredChars, 20);
        fMaxChars = kelLongEntry(instance, kelAtomMaxChars, 300);
    }
    fMultiColumn = static_cast<bool>(propertyNameChanged(kMultiColumnOld, kMultiColumn, instance, KelData(false)));
    const long type = instance.entryExists(kSelectionType) ? numberOf(instance.get(kSelectionType)) : 0;
    // Numbers outside the known range fall back to the default, so a selection type of 5 becomes
    // 0. getHWNDStyle and the selection code can then rely on 0 to 2.
    fSelectionType = type >= 0 && type <= 2 ? static_cast<int>(type) : 0;
    fUseHelpContextString = kelBoolEntry(instance, kUseHelpContextString, true);
    const long bars = instance.entryExists(kScrollbars) ? numberOf(instance.get(kScrollbars)) : 2;
    fScrollBars = bars >= 0 && bars <= 3 ? static_cast<int>(bars) : 2;
    const bool primitive = kelIsPrimitiveType(getDataType());
    // A list over a primitive type has no elements to delete, so the setting and its check are
    // dropped whatever the table says.
    fCanDeleteElements = !primitive && kelBoolEntry(instance, kelAtomCanDeleteElements, false);
    fDeleteValidateFunction = primitive ? KelAtom() : kelAtomEntry(instance, kDeleteValidateFunction);
    fSelectOnRemove =
        static_cast<bool>(propertyNameChanged(kSelectOnRemoveOld, kSelectOnRemove, instance, KelData(true)));
    if (!sheet && fSelectionType != 0)
        fSelectOnRemove = false;
    fRedrawOnSize = static_cast<bool>(propertyNameChanged(kRedrawOnSizeOld, kRedrawOnSize, instance, KelData(false)));
    fSelectionID = kelLongEntry(instance, kSelectionID, 0);

    // Cleared first, so that the text rows of an earlier data type do not survive when the new one
    // has none.
    fStringList.init(kelStringType);
    fEnumerationTags = false;
    const KelType numeric = kelNumericKelTypeFromName(getDataType());
    if (KelEnumeration::getEnumerationMO(getDataType())) {
        // For an enumeration the string list carries the type's name, and strings uses that name
        // to look up the display tags.
        fStringList.fName = getDataType();
        fStringList.fType = kelStringType;
        fEnumerationTags = true;
    } else if (numeric != kelVoidType && numeric != kelEnumType && instance.entryExists(kelAtomStringList)) {
        KelData& value = instance.get(kelAtomStringList);
        if (!sheet && value.getType() == kelResourceSeqType) {
            fStringList = static_cast<KelResourceSeq>(value);
        } else if (sheet) {
            const KelAtom name = selectedAtom(choiceOf(instance, kelAtomStringList));
            if (name != KelAtom() && name != kNone)
                fStringList.fName = name;
        }
    }

    if (sheet) {
        fCloseOnDoubleClick = fPopupOnDoubleClick = false;
        if (KelTypedSeq* action = choiceOf(instance, kDoubleClickAction)) {
            const KelAtom chosen = selectedAtom(action);
            // The sheet offers one choice, so at most one of the two flags is set. The flags are
            // read separately when the sheet has no such list.
            fCloseOnDoubleClick = chosen == kCloseDialog;
            fPopupOnDoubleClick = chosen == kShowPopupDialog;
        } else {
            fCloseOnDoubleClick = static_cast<bool>(
                propertyNameChanged(kCloseOnDoubleClickOld, kCloseOnDoubleClick, instance, KelData(false)));
            fPopupOnDoubleClick =
                static_cast<bool>(propertyNameChanged(kShowsPopupOld, kShowsPopup, instance, KelData(false)));
        }
        if (elementsAreObjects()) {
            KelTypedSeq* field = choiceOf(instance, kStringFieldName);
            // Index 0 is the entry for no choice, put there by choiceList in getProperties, so a
            // selection has to lie above it to count as a name.
            fStringFieldName = field && field->getLength() > 0 && field->selected() > 0 ? selectedAtom(field) : KelAtom();
            if (KelTypedSeq* popup = choiceOf(instance, kPopupName); popup && popup->getLength() > 0)
                fSuperSelectPopupName = popup->selected() > 0 ? selectedAtom(popup) : KelAtom();
            KelTypedSeq* right = choiceOf(instance, kRightClickPopupName);
            fRightClickPopupName = right && right->selected() >= 1 ? selectedAtom(right) : KelAtom();
        }
    } else {
        fCloseOnDoubleClick = static_cast<bool>(
            propertyNameChanged(kCloseOnDoubleClickOld, kCloseOnDoubleClick, instance, KelData(false)));
        fPopupOnDoubleClick =
            static_cast<bool>(propertyNameChanged(kShowsPopupOld, kShowsPopup, instance, KelData(false)));
        // The element type is read from a stored table alone, as getProperties leaves it out of a
        // sheet. It must be known before the names that depend on it are judged by
        // elementsAreObjects.
        fElementType = kelAtomEntry(instance, kelAtomElementType);
        if (getDataType() == kStringArray)
            fElementType = kelAtomKelString;
        fStringFieldName = kelAtomEntry(instance, kStringFieldName);
        fSuperSelectPopupName = KelAtom(propertyNameChanged(kPopupNameOld, kPopupName, instance, KelData(KelAtom())));
        fRightClickPopupName = kelAtomEntry(instance, kRightClickPopupName);
        if (!elementsAreObjects())
            fSuperSelectPopupName = fRightClickPopupName = KelAtom();
    }
    readStringMember();

    // An edit in the sheet has to show on the window already on screen. Border and edges are
    // changed in place and the parent repaints the frames, since changing a style bit does not
    // redraw the frame by itself.
    if (sheet && GetSafeHwnd()) {
        kelSetWindowStyle(GetSafeHwnd(), borderIsShowing(), WS_BORDER);
        if (kelIsWin95Interface()) {
            kelSetWindowExStyle(GetSafeHwnd(), fClientEdge, WS_EX_CLIENTEDGE);
            kelSetWindowExStyle(GetSafeHwnd(), fWindowEdge, WS_EX_WINDOWEDGE | WS_EX_DLGMODALFRAME);
        }
        if (KelContainer* parent = getParentContainer(); parent && parent->getHWND())
            ::RedrawWindow(parent->getHWND(), nullptr, nullptr,
                         RDW_FRAME | RDW_UPDATENOW | RDW_ALLCHILDREN | RDW_INVALIDATE);
        // The text rows may have changed with the sheet, so they are filled in afresh or cleared.
        if (fStringList.isEmpty())
            removeAll();
        else
            invalidate(nullptr);
    }
    requestNewBounds(this, false);
}

// The counterpart of setProperties: writes the settings as a table to store, or with `sheet` as
// entries for the property sheet. A new property needs its line in both methods and in
// copySettings.
KelTable& KelListbox::getProperties(bool sheet)
{
    KelTable& table = KelContainer::getProperties(sheet);
    table.setOrDefault(kelAtomBorder, KelData(borderIsShowing()), KelData(true), sheet);
    getBridgeProperties(table, sheet);
    // A list box shows no caption, so the entries the base class wrote are taken out under both
    // spellings of the visibility key.
    table.delIfExists(kelAtomCaptionIsVisible);
    table.delIfExists(kCaptionIsVisibleCurrent);
    table.delIfExists(kelAtomCaption);
    table.setOrDefault(kHTMLHelpPath, KelData(fHTMLHelpPath), KelData(KelString("")), false);
    table.setOrDefault(kClientEdge, KelData(fClientEdge), KelData(true), false);
    table.setOrDefault(kWindowEdge, KelData(fWindowEdge), KelData(false), false);
    if (fDragDropData)
        fDragDropData->getDragDropProperties(table, sheet);
    setupSizeProperty(table, sheet);
    table.setOrDefault(kMultiColumn, KelData(fMultiColumn), KelData(false), false);
    table.setOrDefault(kSelectionType, KelData(KelEnum(static_cast<_KelAtomRecord*>(kSelectionTypeName), fSelectionType)),
                       KelData(KelEnum(static_cast<_KelAtomRecord*>(kSelectionTypeName), 0)), false);
    table.setOrDefault(kUseHelpContextString, KelData(fUseHelpContextString), KelData(true), false);
    table.setOrDefault(kScrollbars, KelData(KelEnum(static_cast<_KelAtomRecord*>(kScrollBarStyleName), fScrollBars)),
                       KelData(KelEnum(static_cast<_KelAtomRecord*>(kScrollBarStyleName), 2)), false);
    const bool primitive = kelIsPrimitiveType(getDataType());
    table.setOrDefault(kelAtomCanDeleteElements, KelData(!primitive && fCanDeleteElements), KelData(false), false);
    table.setOrDefault(kDeleteValidateFunction, KelData(primitive ? KelAtom() : fDeleteValidateFunction),
                       KelData(KelAtom()), false);
    if (sheet) {
        auto* action = new KelTypedSeq(kelAtomType, 3, true);
        action->pushValue(KelData(kNone));
        action->pushValue(KelData(kCloseDialog));
        if (elementsAreObjects())
            action->pushValue(KelData(kShowPopupDialog));
        // The indexes follow the order of the pushes above: 0 for none, 1 for closing, 2 for the
        // popup. The third entry exists for object elements alone, hence the second test before 2
        // is chosen.
        action->select(fCloseOnDoubleClick ? 1 : fPopupOnDoubleClick && elementsAreObjects() ? 2 : 0);
        table.set(kDoubleClickAction, KelData(action));
    } else {
        table.setOrDefault(kCloseOnDoubleClick, KelData(fCloseOnDoubleClick), KelData(false), false);
        if (elementsAreObjects())
            table.setOrDefault(kShowsPopup, KelData(fPopupOnDoubleClick), KelData(false), false);
    }
    // Selecting a neighbour after a removal is offered for single selection; for the other types
    // setProperties switches it off when it loads a stored table.
    if (fSelectionType == 0)
        table.setOrDefault(kSelectOnRemove, KelData(fSelectOnRemove), KelData(true), false);
    table.setOrDefault(kRedrawOnSize, KelData(fRedrawOnSize), KelData(false), false);
    const KelType numeric = kelNumericKelTypeFromName(getDataType());
    if (numeric != kelVoidType && numeric != kelEnumType) {
        if (sheet) {
            auto* names = new KelTypedSeq(kelAtomType, 4, true);
            kelGetResourceChoiceList(*names, kelResourceSeqType, kelStringType);
            table.set(kelAtomStringList, KelData(choiceList(names, kNone, fStringList.name())));
        } else if (!fStringList.isEmpty()) {
            table.set(kelAtomStringList, KelData(fStringList));
        }
    }
    table.setOrDefault(kSelectionID, KelData(fSelectionID), KelData(0L), false);
    if (!sheet)
        table.setOrDefault(kelAtomElementType, KelData(fElementType), KelData(KelAtom()), false);
    const bool memberList = elementsAreObjects() && !KelEnumeration::getEnumerationMO(fElementType);
    // Collects what can serve as a row's text: string fields, atom fields, and functions that
    // return an enumeration. Each call takes the list so far and returns it extended; the result
    // may be null, and it belongs to the caller.
    auto members = [this] {
        KelTypedSeq* list = nullptr;
        list = kelGetFieldListFromType(fElementType, kelAtomKelString, fStringFieldName, list);
        list = kelGetFieldListFromType(fElementType, kelAtomKelAtomString, fStringFieldName, list);
        list = kelGetFunctionListFromReturnType(fElementType, KelAtom("KelEnumeration"), fStringFieldName, list);
        return list;
    };
    if (sheet && memberList) {
        table.set(kStringFieldName, KelData(choiceList(members(), kNone, fStringFieldName)));
    } else if (!sheet) {
        KelAtom name = fStringFieldName;
        // With no member chosen, the first suitable one is written to the stored table, so that
        // the list has a text to show when it is loaded. The list made for this is deleted here,
        // while in the sheet branch it goes into the table.
        if (name == KelAtom() && memberList) {
            if (KelTypedSeq* list = members()) {
                if (list->getLength() > 0)
                    name = KelAtom(list->get(0));
                delete list;
            }
        }
        table.setOrDefault(kStringFieldName, KelData(name), KelData(KelAtom()), false);
    }
    if (elementsAreObjects()) {
        if (sheet) {
            const bool java = false;
            KelTypedSeq* views = kelBuildEditorList(fElementType, kelViewInteractorType, true, java);
            KelTypedSeq* popup = choiceList(views, kUseDefaultDialog, fSuperSelectPopupName);
            KelTypedSeq* menus = kelBuildEditorList(fElementType, kelMenuInteractorType, true, java);
            if (!menus)
                menus = new KelTypedSeq(kelAtomType, 4, true);
            // The right-click choice offers menus and then the same dialogs as the double-click
            // choice. Copying starts at 1 to leave out "Use Default Dialog", which stands at index
            // 0 of `popup`; choiceList then puts "(None)" in front of the menus.
            for (long i = 1; i < popup->getLength(); ++i)
                menus->pushValue(popup->get(i));
            table.set(kPopupName, KelData(popup));
            table.set(kRightClickPopupName, KelData(choiceList(menus, kNone, fRightClickPopupName)));
        } else {
            table.setOrDefault(kPopupName, KelData(fSuperSelectPopupName), KelData(KelAtom()), false);
            table.setOrDefault(kRightClickPopupName, KelData(fRightClickPopupName), KelData(KelAtom()), false);
        }
    }
    return table;
}

// ==== class glue: the four fields and the functions called by name

KEL_FNOFT_H(KelListbox)
KEL_FNOFT_V(KelListbox, void, (KelBaseArray*), 0)
KEL_FNOFT_V(KelListbox, void, (long, KelDataObject&), 1)
KEL_FNOFT_V(KelListbox, void, (long), 2)
KEL_FNOFT_V(KelListbox, void, (), 3)
KEL_FNOFT_V(KelListbox, void, (long, bool), 4)
KEL_FNOFT_V(KelListbox, void, (bool), 5)
KEL_FNOFT_V(KelListbox, void, (long, int, int), 6)
KEL_FNOFT_V(KelListbox, int, (long, long), 7)
KEL_FNOFT_V(KelListbox, int, (long, long), 8)
KEL_FNOFT_V(KelListbox, int, (long, KelString&), 9)
KEL_FNOFT_V(KelListbox, int, (long, KelString&), 10)
KEL_FNOFT_V(KelListbox, int, (long, KelString&), 11)
KEL_FNOFT_V(KelListbox, int, (long, long, bool), 12)
KEL_FNOFT_V(KelListbox, void, (long), 13)
KEL_FNOFT_V(KelListbox, int, (long), 14)
KEL_FNOFT_V(KelListbox, int, (long), 15)
KEL_FNOFT_V(KelListbox, bool, (long), 16)
KEL_FNOFT_V(KelListbox, void, (const KelAtom&), 17)
KEL_FNOFT_V(KelListbox, int, (long), 18)
KEL_FNOFT_V(KelListbox, int, (long, bool), 19)
KEL_FNOFT_V(KelListbox, long, (), 20)
KEL_FNOFT_V(KelListbox, void, (long), 21)
KEL_FNOFT_V(KelListbox, void, (bool, long*, long), 22)
KEL_FNOFT_T(KelListbox)
KEL_FNOFT_E(KelListbox, invalidate, kelAdapter)
KEL_FNOFT_E(KelListbox, insert, kelAdapter)
KEL_FNOFT_E(KelListbox, remove, kelAdapter)
KEL_FNOFT_E(KelListbox, removeAll, kelAdapter)
KEL_FNOFT_E(KelListbox, select, kelAdapter)
KEL_FNOFT_E(KelListbox, selectAll, kelAdapter)
KEL_FNOFT_E(KelListbox, setItemSize, kelAdapter)
KEL_FNOFT_E(KelListbox, setItemHeight, kelAdapter)
KEL_FNOFT_E(KelListbox, setItemData, kelAdapter)
KEL_FNOFT_E(KelListbox, findString, kelAdapter)
KEL_FNOFT_E(KelListbox, findStringExact, kelAdapter)
KEL_FNOFT_E(KelListbox, findStringSelect, kelAdapter)
KEL_FNOFT_E(KelListbox, selectItemRange, kelAdapter)
KEL_FNOFT_E(KelListbox, setHorizontalExtent, kelAdapter)
KEL_FNOFT_E(KelListbox, setAnchorIndex, kelAdapter)
KEL_FNOFT_E(KelListbox, setTopIndex, kelAdapter)
KEL_FNOFT_E(KelListbox, getIsSelected, kelAdapter)
KEL_FNOFT_E(KelListbox, setMemberName, kelAdapter)
KEL_FNOFT_E(KelListbox, setItemCount, kelAdapter)
KEL_FNOFT_E(KelListbox, setCaretIndex, kelAdapter)
KEL_FNOFT_E(KelListbox, getCurrentSelect, kelAdapter)
KEL_FNOFT_E(KelListbox, setCurrentSelect, kelAdapter)
KEL_FNOFT_E(KelListbox, multipleSelect, kelAdapter)
KEL_FNOFT_ET(KelListbox)
KEL_FNOPT_H(KelListbox, KelContainer, 23)
KEL_FNOPT_E(KelListbox, 0)
KEL_FNOPT_E(KelListbox, 1)
KEL_FNOPT_E(KelListbox, 2)
KEL_FNOPT_E(KelListbox, 3)
KEL_FNOPT_E(KelListbox, 4)
KEL_FNOPT_E(KelListbox, 5)
KEL_FNOPT_E(KelListbox, 6)
KEL_FNOPT_E(KelListbox, 7)
KEL_FNOPT_E(KelListbox, 8)
KEL_FNOPT_E(KelListbox, 9)
KEL_FNOPT_E(KelListbox, 10)
KEL_FNOPT_E(KelListbox, 11)
KEL_FNOPT_E(KelListbox, 12)
KEL_FNOPT_E(KelListbox, 13)
KEL_FNOPT_E(KelListbox, 14)
KEL_FNOPT_E(KelListbox, 15)
KEL_FNOPT_E(KelListbox, 16)
KEL_FNOPT_E(KelListbox, 17)
KEL_FNOPT_E(KelListbox, 18)
KEL_FNOPT_E(KelListbox, 19)
KEL_FNOPT_E(KelListbox, 20)
KEL_FNOPT_E(KelListbox, 21)
KEL_FNOPT_E(KelListbox, 22)
KEL_FNOPT_T(KelListbox)
KEL_FIOFT_H(KelListbox)
KEL_FIOFT_V(KelListbox, KelNum<long>, 0)
KEL_FIOFT_V(KelListbox, KelNum<long>, 1)
KEL_FIOFT_V(KelListbox, KelNum<long>, 2)
KEL_FIOFT_V(KelListbox, KelNum<bool>, 3)
KEL_FIOFT_T(KelListbox)
KEL_FIOFT_E(KelListbox, fNumVisible)
KEL_FIOFT_E(KelListbox, fCurrentSelected)
KEL_FIOFT_E(KelListbox, fTopIndex)
KEL_FIOFT_E(KelListbox, fLastFullyVisible)
KEL_FIOFT_ET(KelListbox)
KEL_FIOPT_H(KelListbox, KelContainer, 4)
KEL_FIOPT_E(KelListbox, 0, 0)
KEL_FIOPT_E(KelListbox, 1, 0)
KEL_FIOPT_E(KelListbox, 2, 0)
KEL_FIOPT_E(KelListbox, 3, 0)
KEL_FIOPT_T(KelListbox)

KEL_CTC(KelListbox, 0, KEL_VIEWS)
KEL_CREATE(KelListbox)
KEL_GET_MO(KelListbox)
