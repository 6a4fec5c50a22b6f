// The tree view: its native window and messages, its properties and sizes,
// the notifications it turns into calls of its nodes, in-place label
// editing, the grey painting of disabled nodes, the popup per node and its
// side of the drag and drop of objects between arrays.
#include <ctreevw.hpp>

#include "glue/viewsatomlist.hpp"

#include <commandstack.hpp>
#include <imglstch.hpp>
#include <listbox.hpp>
#include <shell.hpp>
#include <sizeprop.hpp>
#include <style.hpp>
#include <viewhelpers.hpp>
#include <viewsregister.hpp>

#include <arglist.hpp>
#include <ddrop.hpp>
#include <kelmessages.hpp>
#include <kelsystem.hpp>
#include <seq.hpp>
#include <table.hpp>

#include <platform/codepage.hpp>
#include <platform/gdi.hpp>
#include <platform/input.hpp>
#include <platform/messages.hpp>
#include <platform/window.hpp>

#include <string>

namespace {

// These strings are the keys under which setProperties and getProperties look up a table's
// entries, so a changed string no longer matches entries stored under the old one.
const KelAtom kShowRoot("Show Root");
const KelAtom kMapperChildren("Mapper Children");
const KelAtom kObjectDataArray("KelObjectDataArray");
const KelAtom kShowBorder("Show Border");
const KelAtom kImageListName("Image List Name");
// Keys like this one are given to propertyNameChanged next to the current key. getProperties
// writes under the current key alone.
const KelAtom kImageListNameOld("Image Index Member");
const KelAtom kCloseOnDoubleClick("Close Window on Double-Click");
const KelAtom kClientEdgeOld("Show Client Bevel");
const KelAtom kWindowEdge("Window Edge");
const KelAtom kWindowEdgeOld("Show Window Bevel");
const KelAtom kGrowHorizontal("Grow Horizontal Scroll Bar");
const KelAtom kHasButtons("Has Buttons");
const KelAtom kHasLines("Has Lines");
const KelAtom kLinesAtRoot("Lines At Root");
const KelAtom kRightClickSelects("Right Click Selects");
const KelAtom kShowSelectionAlways("Show Selection Always");
const KelAtom kSelectionID("Selection ID");
const KelAtom kSendSuperSelect("Send Super Select");
const KelAtom kSelectAlways("Select Always");
const KelAtom kNeverShowSelect("Never Show Select");
const KelAtom kEnableMember("Enable Text Member");
const KelAtom kLabelEditing("Label Editing");
const KelAtom kLabelValidation("Label Edit Validation Member");
const KelAtom kLabelMember("Label Member");
const KelAtom kTypeMember("Type Index Member");
const KelAtom kTypeMemberOld("Type Member");
const KelAtom kChildListMember("Child List Member");
const KelAtom kSelectedFunction("Selected Function");
const KelAtom kSuperSelectedFunction("Super Selected Function");
const KelAtom kRightClickPopupName("Right-Click Popup Name");
const KelAtom kTreeName("Tree Control");

constexpr long kTreeKindCode = 48;
// The index a dragged visible root records: it is no element of an array.
constexpr long kRootIndex = -10;
// Rows at the top and the bottom of the view in which a drag scrolls.
constexpr long kScrollZone = 30;

// The wide notification codes are the narrow ones 49 lower.
UINT narrowCode(UINT code)
{
    // The codes are negative numbers held as unsigned, so the wide range runs from
    // TVN_ENDLABELEDITW at the bottom to TVN_SELCHANGINGW at the top. TVN_SELCHANGEDW, -451,
    // becomes -402, which is TVN_SELCHANGEDA.
    if (code <= TVN_SELCHANGINGW && code >= TVN_ENDLABELEDITW)
        return code + (TVN_SELCHANGINGA - TVN_SELCHANGINGW);
    // Codes outside that range, such as NM_CLICK and NM_RCLICK, have a single form and pass
    // unchanged.
    return code;
}

} // namespace

// ==== the label edit box

BOOL KelTreeCtrlLabelEdit::PreTranslateMessage(MSG* message)
{
    // No accelerator may take Delete from the edit.
    if (message && message->message == WM_KEYDOWN && message->wParam == VK_DELETE && GetSafeHwnd()) {
        ::CallWindowProc(reinterpret_cast<WNDPROC>(::GetWindowLong(GetSafeHwnd(), GWL_WNDPROC)), GetSafeHwnd(),
                         message->message, message->wParam, message->lParam);
        // TRUE tells the message loop that the key is dealt with. Otherwise the same Delete would
        // be dispatched a second time and take another character.
        return TRUE;
    }
    return CEdit::PreTranslateMessage(message);
}

// Messages skip CEdit::WindowProc and go straight to DefWindowProc, which for a subclassed window
// calls the edit's earlier procedure. Message map handlers added to this class would therefore not
// run.
LRESULT KelTreeCtrlLabelEdit::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // The edit answers with the tree view that owns it, so whoever asks the edit's window for its
    // view is led to the tree.
    if (message == KEL_GET_VIEW)
        return reinterpret_cast<LRESULT>(fView);
    return DefWindowProc(message, wParam, lParam);
}

// ==== construction

IMPLEMENT_DYNAMIC(KelTreeCtrl, CTreeCtrl)

KelTreeCtrl::KelTreeCtrl() : fDragDropData(new KelDragDropData), fLabelEdit(new KelTreeCtrlLabelEdit(this))
{
    setInteractorName(kTreeName);
    fViewClassCode = kTreeKindCode;
    borderIsShowing(true);
    marginIsShowing(false);
    internalMarginIsShowing(false);
    isControlView(true);
    isSystemControl(true);
    isOwnWindow(true);
}

// CTreeCtrl is constructed afresh, so the copy starts without a native window. It also gets its
// own drag data and label edit, because the destructor deletes the label edit and a shared one
// would be deleted twice.
KelTreeCtrl::KelTreeCtrl(const KelTreeCtrl& other)
    : KelView(other), KelBridge(other), CTreeCtrl(), fDragDropData(new KelDragDropData),
      fLabelEdit(new KelTreeCtrlLabelEdit(this))
{
    copySettings(other);
}

KelTreeCtrl& KelTreeCtrl::operator=(const KelTreeCtrl& other)
{
    if (&other == this)
        return *this;
    KelProbeCompressor compress(*this, kelScopeDeep, true);
    KelView::operator=(other);
    KelBridge::operator=(other);
    copySettings(other);
    return *this;
}

// Shared by the copy constructor and the assignment. A new setting has to be added here as well as
// in setProperties and getProperties, or copies lose it.
void KelTreeCtrl::copySettings(const KelTreeCtrl& other)
{
    fCloseOnDoubleClick = other.fCloseOnDoubleClick;
    fNeverShowSelect = other.fNeverShowSelect;
    fShowRoot = other.fShowRoot;
    fClientEdge = other.fClientEdge;
    fWindowEdge = other.fWindowEdge;
    fGrowHorizontalScrollBar = other.fGrowHorizontalScrollBar;
    fHasButtons = other.fHasButtons;
    fHasLines = other.fHasLines;
    fLinesAtRoot = other.fLinesAtRoot;
    fRightClickSelects = other.fRightClickSelects;
    fShowSelectionAlways = other.fShowSelectionAlways;
    fSendSuperSelect = other.fSendSuperSelect;
    fSelectAlways = other.fSelectAlways;
    fLabelEditing = other.fLabelEditing;
    fMinLines = other.fMinLines;
    fDesiredLines = other.fDesiredLines;
    fMaxLines = other.fMaxLines;
    fMinChars = other.fMinChars;
    fDesiredChars = other.fDesiredChars;
    fMaxChars = other.fMaxChars;
    fMinWidth = other.fMinWidth;
    fDesiredWidth = other.fDesiredWidth;
    fMaxWidth = other.fMaxWidth;
    fMinHeight = other.fMinHeight;
    fDesiredHeight = other.fDesiredHeight;
    fMaxHeight = other.fMaxHeight;
    fLabelValidationName = other.fLabelValidationName;
    fLabelName = other.fLabelName;
    fTypeName = other.fTypeName;
    fChildListName = other.fChildListName;
    fSelectedName = other.fSelectedName;
    fSuperSelectedName = other.fSuperSelectedName;
    fEnableName = other.fEnableName;
    // The popup name is a setting like the others: a copy that shows no
    // popup would lose what the original's user sees.
    fRightClickPopupName = other.fRightClickPopupName;
    fSelectionID = other.fSelectionID;
    // The selected index belongs to the other view's tree and is not taken over; -1 stands for no
    // selection, which setRoot checks before it reports one.
    fSelectedIndex = -1L;
    // The contents are copied and not the pointer: terminateDragCommand changes the type in this
    // record for a moment, which must not show in another view.
    if (other.fDragDropData)
        *fDragDropData = *other.fDragDropData;
    fImageList = other.fImageList.getName();
}

// The order matters: nodes go first, while the control can still list its items, then the label
// edit is unhooked, then the window is destroyed. The edit object is deleted last.
KelTreeCtrl::~KelTreeCtrl()
{
    markGoing();
    // The window's end no longer reaches this view's handling: its nodes
    // go here, with their probes on the data.
    deleteNodesBelow(nullptr);
    deleteHiddenRootNode();
    if (fLabelEdit && fLabelEdit->GetSafeHwnd())
        fLabelEdit->UnsubclassWindow();
    if (GetSafeHwnd())
        DestroyWindow();
    delete fLabelEdit;
}

// Works depth first, so a node's descendants are deleted before the node itself. A null parent
// starts at the top-level items. The items stay in the control, since the loop still needs each
// one to reach its next sibling.
void KelTreeCtrl::deleteNodesBelow(HTREEITEM parent)
{
    for (HTREEITEM item = nextItem(parent, parent ? TVGN_CHILD : TVGN_ROOT); item; item = nextItem(item, TVGN_NEXT)) {
        deleteNodesBelow(item);
        KelTreeEl* node = getTreeEl(item);
        if (!node)
            continue;
        // The item forgets its node before the node is deleted. From then on getTreeEl returns
        // null for it, so neither a later lookup nor TVN_DELETEITEM can reach the dead node.
        TVITEM record {};
        record.mask = TVIF_PARAM | TVIF_HANDLE;
        record.hItem = item;
        record.lParam = 0;
        send(TVM_SETITEM, 0, reinterpret_cast<LPARAM>(&record));
        if (fSelectedNode == node)
            fSelectedNode = nullptr;
        delete node;
    }
}

// The member is cleared before the delete, so nothing that runs during the node's destruction can
// find it there. With no hidden root the delete is a no-op, so repeated calls do no harm.
void KelTreeCtrl::deleteHiddenRootNode()
{
    KelTreeEl* hidden = fHiddenRootNode;
    fHiddenRootNode = nullptr;
    if (fSelectedNode == hidden)
        fSelectedNode = nullptr;
    delete hidden;
}

KelString KelTreeCtrl::getPrettyName()
{
    return KelString(kTreeName);
}

// ==== the native window

LRESULT KelTreeCtrl::send(UINT message, WPARAM wParam, LPARAM lParam)
{
    HWND window = GetSafeHwnd();
    // Without a window the answer is 0, which callers read as no item, no edit control, a count of
    // zero or a failed query. That is why most of them need no window check of their own.
    return window ? ::SendMessage(window, message, wParam, lParam) : 0;
}

// Goes past this class's WindowProc and handleEvent to the control's native handling. Calling
// WindowProc here instead would bring a mouse or paint message straight back into handleEvent.
LRESULT KelTreeCtrl::defaultProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    return CTreeCtrl::DefWindowProc(message, wParam, lParam);
}

// The relation code travels in wParam and the item in lParam. For TVGN_ROOT, TVGN_CARET and
// TVGN_FIRSTVISIBLE the item is null. A null result ends the walks built on this.
HTREEITEM KelTreeCtrl::nextItem(HTREEITEM item, UINT code)
{
    return reinterpret_cast<HTREEITEM>(send(TVM_GETNEXTITEM, code, reinterpret_cast<LPARAM>(item)));
}

// The point is in client coordinates; callers holding a screen point convert it first. Without a
// window the item is null and the flags are 0.
HTREEITEM KelTreeCtrl::hitTest(const KelPoint& point, UINT* flags)
{
    TVHITTESTINFO info {};
    info.pt.x = static_cast<LONG>(point.x);
    info.pt.y = static_cast<LONG>(point.y);
    auto* item = reinterpret_cast<HTREEITEM>(send(TVM_HITTEST, 0, reinterpret_cast<LPARAM>(&info)));
    if (flags)
        *flags = info.flags;
    return item;
}

KelTreeEl* KelTreeCtrl::getTreeEl(HTREEITEM item)
{
    // TVI_ROOT is a marker for the top of the tree and not a real item, so it has no record to ask
    // for.
    if (!item || item == TVI_ROOT)
        return nullptr;
    TVITEM record {};
    record.mask = TVIF_PARAM | TVIF_HANDLE;
    record.hItem = item;
    if (!send(TVM_GETITEM, 0, reinterpret_cast<LPARAM>(&record)))
        return nullptr;
    // The item's lParam is the link from item to node. It is null for an item whose node
    // deleteNodesBelow has already removed, so callers must test the result.
    return reinterpret_cast<KelTreeEl*>(record.lParam);
}

CImageList* KelTreeCtrl::getImageList()
{
    // An empty name means no images. createTree then leaves the control without an image list.
    return fImageList.getName() == KelAtom() ? nullptr : fImageList.getImageList();
}

DWORD KelTreeCtrl::getHWNDStyle()
{
    // TVS_DISABLEDRAGDROP keeps the control from sending its own begin-drag notifications, because
    // detectDragging recognises drags from the button press.
    DWORD style = WS_CHILD | WS_VISIBLE | TVS_DISABLEDRAGDROP;
    // While the view is being rearranged it has no scroll bars, whatever its settings say.
    if (!viewIsRearranging()) {
        style |= WS_VSCROLL;
        if (fGrowHorizontalScrollBar)
            style |= WS_HSCROLL;
    }
    if (borderIsShowing())
        style |= WS_BORDER;
    if (fHasButtons)
        style |= TVS_HASBUTTONS;
    if (fHasLines)
        style |= TVS_HASLINES;
    if (fLinesAtRoot)
        style |= TVS_LINESATROOT;
    if (fLabelEditing)
        style |= TVS_EDITLABELS;
    if (fShowSelectionAlways)
        style |= TVS_SHOWSELALWAYS;
    return style;
}

void KelTreeCtrl::mapParent(KelContainer* parent, KelTypedSeq* tabList, KelTypedSeq* environment)
{
    KelView::mapParent(parent, tabList, environment);
    // Comes after the base call because createTree asks for the parent container's window.
    createTree();
}

void KelTreeCtrl::createTree()
{
    // Makes the call repeatable: an existing window and its items are kept.
    if (GetSafeHwnd())
        return;
    KelView::CreateScope creating(this);
    DWORD exStyle = 0;
    if (kelIsWin95Interface()) {
        if (fClientEdge)
            exStyle |= WS_EX_CLIENTEDGE;
        if (fWindowEdge)
            exStyle |= WS_EX_WINDOWEDGE | WS_EX_DLGMODALFRAME;
    }
    KelContainer* parent = getParentContainer();
    HWND parentWindow = parent ? parent->getHWND() : nullptr;
    setCWnd(this);
    const KelRect& bounds = getBounds();
    // The child id is the address of the KelView part. The cast is needed because with several
    // base classes that address can differ from the address of the whole object.
    auto* id = reinterpret_cast<HMENU>(static_cast<KelView*>(this));
    // If creation fails the view simply stays without a window: send answers 0 and addElement
    // makes no nodes.
    if (!CreateEx(exStyle, WC_TREEVIEW, " ", getHWNDStyle() | WS_CLIPSIBLINGS | WS_CLIPCHILDREN,
                  static_cast<int>(bounds.left), static_cast<int>(bounds.top), static_cast<int>(bounds.width()),
                  static_cast<int>(bounds.height()), parentWindow, id, nullptr))
        return;
    if (kelIsWin95Interface()) {
        kelSetWindowExStyle(GetSafeHwnd(), fClientEdge, WS_EX_CLIENTEDGE);
        kelSetWindowExStyle(GetSafeHwnd(), fWindowEdge, WS_EX_WINDOWEDGE | WS_EX_DLGMODALFRAME);
    }
    applyFont();
    if (CImageList* images = getImageList())
        SetImageList(images, TVSIL_NORMAL);
    // A root set before the window existed made no nodes, as addElement returns without a window;
    // its tree is built now. The count test prevents a second copy of the root when items are
    // already there.
    if (fRoot && !send(TVM_GETCOUNT))
        addElement(fRoot, TVI_ROOT, TVI_LAST);
}

void KelTreeCtrl::unmapParent()
{
    KelView::unmapParent();
    // The hidden root node has no item: the window's end does not reach it.
    if (!fShowRoot)
        deleteHiddenRootNode();
}

LRESULT KelTreeCtrl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // With a reference count of zero the message goes straight to the control, because the path
    // below takes a KelRef to this view, which must not happen to an object nobody holds yet or
    // any more.
    if (getRefCount() == 0)
        return CTreeCtrl::WindowProc(message, wParam, lParam);
    // A press in the tree while the label edit has the focus clears the recorded focus view before
    // the system handling runs. It is the counterpart of the WM_KILLFOCUS step below, which had
    // recorded this view.
    if (message == WM_LBUTTONDOWN || message == WM_RBUTTONDOWN) {
        HWND edit = reinterpret_cast<HWND>(send(TVM_GETEDITCONTROL));
        if (edit && ::GetFocus() == edit)
            fCurrentFocusView = nullptr;
    }
    LRESULT result = 0;
    KelRef<KelView> view(this);
    const bool handled = kelSystemWinProc(result, GetSafeHwnd(), message, wParam, lParam, view);
    // When the focus goes from the tree to its own label edit, this view stays the current focus
    // view. It runs after kelSystemWinProc so that its value is the one that remains. The wParam
    // test is needed because without an open edit both handles are null and would compare equal.
    if (message == WM_KILLFOCUS && wParam && reinterpret_cast<HWND>(wParam) == reinterpret_cast<HWND>(send(TVM_GETEDITCONTROL)))
        fCurrentFocusView = this;
    // KEL_REBOUND_NOTIFY returns its result even when handleEvent reports it as not handled. This
    // is how a refused selection, which returns false with result 1, still reaches the control.
    if (handled || message == KEL_REBOUND_NOTIFY)
        return result;
    return CTreeCtrl::WindowProc(message, wParam, lParam);
}

// ==== building the tree

void KelTreeCtrl::setRoot(KelRef<KelObject>& root)
{
    // Drops the selection and the old nodes before the root is replaced, then builds the new tree.
    // A null root leaves the tree empty.
    fSelectedNode = nullptr;
    fSelectedIndex = -1L;
    if (!fShowRoot)
        deleteHiddenRootNode();
    fFollowArrayExpansion = false;
    // Deleting the items can make the control move its selection from one to the next. The flag
    // makes handleNotification refuse or ignore those changes, while TVN_DELETEITEM still deletes
    // the nodes.
    fClearing = true;
    send(TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(TVI_ROOT));
    fClearing = false;
    fRoot = root;
    if (fRoot)
        addElement(fRoot, TVI_ROOT, TVI_LAST);
    // Building the tree may have set a selected node and index. The node is told of it here, once
    // the whole tree stands; an index of -1 means there is nothing to tell.
    if (fSelectedNode && static_cast<long>(fSelectedIndex) >= 0)
        fSelectedNode->selectChanged(fSelectedIndex);
    // Switched off for the clearing and the building above, and back on only when the new tree is
    // complete.
    fFollowArrayExpansion = true;
}

void KelTreeCtrl::addElement(KelObject* object, HTREEITEM parent, HTREEITEM insertAfter)
{
    // The node lives until its item is deleted (the hidden root node, until
    // the view deletes it). Without a window no item holds it: the tree is
    // built from its root once the window is made.
    if (!GetSafeHwnd())
        return;
    new KelTreeEl(object, this, parent, insertAfter);
}

// ==== properties

void KelTreeCtrl::setProperties(KelTable& instance, KelTable& local, bool sheet)
{
    // In sheet mode the view's current data type decides, otherwise the one stored in the table
    // being read.
    const KelAtom dataType = sheet ? getDataType() : kelAtomEntry(instance, kelAtomDataType);
    if (dataType != kObjectDataArray) {
        fShowRoot = kelBoolEntry(instance, kShowRoot, true);
    } else {
        // For this data type the root is never shown, whatever the table says. The value is also
        // written into the table, so that later readers of the same table see the same answer.
        fShowRoot = false;
        if (sheet) {
            instance.set(kShowRoot, KelData(false));
        } else if (instance.entryExists(kMapperChildren)) {
            KelData& children = instance.get(kMapperChildren);
            // An entry that is not a sequence gives a null pointer, and the loop below then does
            // not run.
            auto* seq = children.getType() == kelSeqType ? static_cast<KelTypedSeq*>(children) : nullptr;
            for (long i = 0; seq && i < seq->getLength(); ++i) {
                KelData entry = seq->get(i);
                auto* table = entry.getType() == kelTableType ? static_cast<KelTable*>(entry) : nullptr;
                // A child table that already has its own Show Root entry keeps it; the others get
                // false.
                if (!table || table->entryExists(kShowRoot))
                    continue;
                table->set(kShowRoot, KelData(false));
                // The table was changed through the local entry, so the entry is stored back into
                // the sequence.
                seq->setValue(i, entry);
            }
        }
    }
    KelView::setProperties(instance, local, sheet);
    setBridgeProperties(instance, local, sheet);
    // The key in second place is the one getProperties writes, here and in the other
    // propertyNameChanged calls. Swapping the two would break reading back what this view stores.
    borderIsShowing(static_cast<bool>(propertyNameChanged(kShowBorder, kelAtomBorder, instance, KelData(true))));
    if (sheet) {
        fImageList = KelChooseImageList::chosenName(instance, kImageListName);
    } else {
        fImageList = KelAtom(propertyNameChanged(kImageListNameOld, kImageListName, instance, KelData(KelAtom())));
    }
    fCloseOnDoubleClick = kelBoolEntry(instance, kCloseOnDoubleClick, false);
    fClientEdge = static_cast<bool>(propertyNameChanged(kClientEdgeOld, kelAtomClientEdge, instance, KelData(true)));
    fWindowEdge = static_cast<bool>(propertyNameChanged(kWindowEdgeOld, kWindowEdge, instance, KelData(false)));
    if (fDragDropData)
        fDragDropData->setDragDropProperties(instance, sheet);
    if (sheet) {
        readSizeProperty(instance);
    } else {
        fMinLines = kelLongEntry(instance, kelAtomMinLines, 10);
        // The default follows the minimum: a Min Lines of 5 without a Desired Lines entry gives 5,
        // a Min Lines of 0 gives 10. The minimum must therefore be read first. The character
        // counts below work the same way with 20.
        fDesiredLines = kelLongEntry(instance, kelAtomDesiredLines, fMinLines ? fMinLines : 10);
        fMaxLines = kelLongEntry(instance, kelAtomMaxLines, 100);
        fMinChars = kelLongEntry(instance, kelAtomMinChars, 20);
        fDesiredChars = kelLongEntry(instance, kelAtomDesiredChars, fMinChars ? fMinChars : 20);
        fMaxChars = kelLongEntry(instance, kelAtomMaxChars, 300);
    }
    fGrowHorizontalScrollBar = kelBoolEntry(instance, kGrowHorizontal, false);
    fHasButtons = kelBoolEntry(instance, kHasButtons, true);
    fHasLines = kelBoolEntry(instance, kHasLines, true);
    fLinesAtRoot = kelBoolEntry(instance, kLinesAtRoot, true);
    fRightClickSelects = kelBoolEntry(instance, kRightClickSelects, false);
    fShowSelectionAlways = kelBoolEntry(instance, kShowSelectionAlways, false);
    // Held as a short, so values outside -32768 to 32767 do not survive.
    fSelectionID = static_cast<short>(kelLongEntry(instance, kSelectionID, 0));
    fSendSuperSelect = kelBoolEntry(instance, kSendSuperSelect, false);
    fSelectAlways = kelBoolEntry(instance, kSelectAlways, true);
    fNeverShowSelect = kelBoolEntry(instance, kNeverShowSelect, false);
    // A name here also switches the painting: handleEvent then sends WM_PAINT to OnPaint instead
    // of leaving it to the control.
    fEnableName = kelAtomEntry(instance, kEnableMember);
    fLabelEditing = kelBoolEntry(instance, kLabelEditing, false);
    fLabelValidationName = kelAtomEntry(instance, kLabelValidation);
    fLabelName = kelAtomEntry(instance, kLabelMember);
    fTypeName = KelAtom(propertyNameChanged(kTypeMemberOld, kTypeMember, instance, KelData(KelAtom())));
    fChildListName = kelAtomEntry(instance, kChildListMember);
    fSelectedName = kelAtomEntry(instance, kSelectedFunction);
    fSuperSelectedName = kelAtomEntry(instance, kSuperSelectedFunction);
    fRightClickPopupName = kelAtomEntry(instance, kRightClickPopupName);
    // Comes after the property is read and before the window style is set, so that TVS_EDITLABELS
    // follows the corrected value. Off Windows NT getProperties then reports label editing as off
    // too.
    if (!kelIsWinnt())
        fLabelEditing = false;
    // Style bits are otherwise given to the window at its creation, so a window that already
    // exists has to be handed the new ones.
    if (sheet && GetSafeHwnd()) {
        ::SetWindowLong(GetSafeHwnd(), GWL_STYLE, static_cast<LONG>(getHWNDStyle()));
        if (kelIsWin95Interface()) {
            kelSetWindowExStyle(GetSafeHwnd(), fClientEdge, WS_EX_CLIENTEDGE);
            kelSetWindowExStyle(GetSafeHwnd(), fWindowEdge, WS_EX_WINDOWEDGE | WS_EX_DLGMODALFRAME);
        }
        // The repaint goes through the parent and includes the frames, because changed borders lie
        // outside the tree's client area.
        if (KelContainer* parent = getParentContainer(); parent && parent->getHWND())
            ::RedrawWindow(parent->getHWND(), nullptr, nullptr,
                           RDW_FRAME | RDW_UPDATENOW | RDW_ALLCHILDREN | RDW_INVALIDATE);
    }
    // The counts may have changed, and requestNewBounds turns them into pixel sizes before asking
    // for new bounds.
    requestNewBounds(this, false);
}

// The default given to each setOrDefault call is the one setProperties reads with. The two must be
// changed together, or an entry equal to its default comes back as something else.
KelTable& KelTreeCtrl::getProperties(bool sheet)
{
    KelTable& table = KelView::getProperties(sheet);
    getBridgeProperties(table, sheet);
    // In sheet mode the entry is a chooser object, which setProperties reads back with
    // KelChooseImageList::chosenName; otherwise it is the plain name.
    if (sheet)
        table.set(kImageListName, KelData(static_cast<const KelProbeObject*>(new KelChooseImageList(fImageList.getName()))));
    else
        table.setOrDefault(kImageListName, KelData(fImageList.getName()), KelData(KelAtom()), false);
    table.setOrDefault(kelAtomClientEdge, KelData(fClientEdge), KelData(true), false);
    table.setOrDefault(kWindowEdge, KelData(fWindowEdge), KelData(false), false);
    if (fDragDropData)
        fDragDropData->getDragDropProperties(table, sheet);
    table.setOrDefault(kCloseOnDoubleClick, KelData(fCloseOnDoubleClick), KelData(false), false);
    if (sheet) {
        // The size object receives the addresses of the six count fields, not their values. In
        // this mode setProperties reads the sizes with readSizeProperty and not from the separate
        // count entries.
        listSizeProperty(table, new KelSizePropertyObject(true, this, &fMinChars, &fDesiredChars, &fMaxChars,
                                                          &fMinLines, &fDesiredLines, &fMaxLines));
    } else {
        table.setOrDefault(kelAtomMinLines, KelData(fMinLines), KelData(10L), false);
        // Repeats the moving default of setProperties: with a minimum of 5 the default for the
        // desired count is 5, not 10.
        table.setOrDefault(kelAtomDesiredLines, KelData(fDesiredLines), KelData(fMinLines ? fMinLines : 10L), false);
        table.setOrDefault(kelAtomMaxLines, KelData(fMaxLines), KelData(100L), false);
        table.setOrDefault(kelAtomMinChars, KelData(fMinChars), KelData(20L), false);
        table.setOrDefault(kelAtomDesiredChars, KelData(fDesiredChars), KelData(fMinChars ? fMinChars : 20L), false);
        table.setOrDefault(kelAtomMaxChars, KelData(fMaxChars), KelData(300L), false);
    }
    // For an object data array the value is fixed at false. It is written outright in a stored
    // table, and in sheet mode setProperties puts it there itself.
    if (getDataType() != kObjectDataArray)
        table.setOrDefault(kShowRoot, KelData(fShowRoot), KelData(true), false);
    else if (!sheet)
        table.set(kShowRoot, KelData(false));
    // Each row holds a key, the current value and then the default, in that order.
    const std::pair<const KelAtom*, std::pair<bool, bool>> flags[] = {
        { &kGrowHorizontal, { fGrowHorizontalScrollBar, false } },
        { &kHasButtons, { fHasButtons, true } },
        { &kHasLines, { fHasLines, true } },
        { &kLinesAtRoot, { fLinesAtRoot, true } },
        { &kRightClickSelects, { fRightClickSelects, false } },
        { &kShowSelectionAlways, { fShowSelectionAlways, false } },
    };
    for (const auto& [key, value] : flags)
        table.setOrDefault(*key, KelData(value.first), KelData(value.second), false);
    table.setOrDefault(kSelectionID, KelData(static_cast<long>(fSelectionID)), KelData(0L), false);
    table.setOrDefault(kSendSuperSelect, KelData(fSendSuperSelect), KelData(false), false);
    table.setOrDefault(kSelectAlways, KelData(fSelectAlways), KelData(true), false);
    table.setOrDefault(kNeverShowSelect, KelData(fNeverShowSelect), KelData(false), false);
    table.setOrDefault(kelAtomBorder, KelData(borderIsShowing()), KelData(true), false);
    table.setOrDefault(kEnableMember, KelData(fEnableName), KelData(KelAtom()), false);
    table.setOrDefault(kLabelEditing, KelData(fLabelEditing), KelData(false), false);
    // In sheet mode the validation entry is offered only while label editing is on; a stored table
    // gets the name in either case.
    if (!sheet || fLabelEditing)
        table.setOrDefault(kLabelValidation, KelData(fLabelValidationName), KelData(KelAtom()), false);
    const std::pair<const KelAtom*, const KelAtom*> names[] = {
        { &kLabelMember, &fLabelName },
        { &kTypeMember, &fTypeName },
        { &kChildListMember, &fChildListName },
        { &kSelectedFunction, &fSelectedName },
        { &kSuperSelectedFunction, &fSuperSelectedName },
        { &kRightClickPopupName, &fRightClickPopupName },
    };
    for (const auto& [key, value] : names)
        table.setOrDefault(*key, KelData(*value), KelData(KelAtom()), false);
    return table;
}

// ==== sizes

void KelTreeCtrl::sizesFromCounts()
{
    KelStyle* style = getStyle();
    const long h = style ? style->textHeight() : 0;
    const long w = style ? style->averageCharWidth() : 0;
    const long edges = kelIsWin95Interface() ? (fClientEdge ? 4 : 0) + (fWindowEdge ? 4 : 0) : 0;
    fMinHeight = edges + h * fMinLines;
    fDesiredHeight = edges + h * fDesiredLines;
    fMaxHeight = edges + h * fMaxLines;
    fMinWidth = w * fMinChars;
    fDesiredWidth = w * fDesiredChars;
    fMaxWidth = w * fMaxChars;
}

void KelTreeCtrl::requestNewBounds(KelView* requester, bool fromParent)
{
    // The base class works with the pixel sizes, so they are refreshed first; a changed font or
    // count would otherwise still show the old sizes.
    sizesFromCounts();
    KelView::requestNewBounds(requester, fromParent);
}

// The reverse of sizesFromCounts: the size the view has now becomes its desired and minimum count.
// With a height of 200 and a text height of 16, 200 / 16 gives 12 lines. The maximum is raised
// when the new count exceeds it and is never lowered.
void KelTreeCtrl::computeDesired()
{
    KelStyle* style = getStyle();
    const long h = style ? style->textHeight() : 0;
    const long w = style ? style->averageCharWidth() : 0;
    // A width of zero means there is no style to measure with. The counts then stay as they are
    // and nothing is divided by zero; the same holds for the height below.
    if (w > 0) {
        fDesiredChars = drawableWidth() / w;
        fMaxChars = std::max(fMaxChars, fDesiredChars);
        fMinChars = fDesiredChars;
    }
    if (h > 0) {
        fDesiredLines = getBounds().height() / h;
        fMaxLines = std::max(fMaxLines, fDesiredLines);
        fMinLines = fDesiredLines;
    }
    sizesFromCounts();
}

// ==== painting

void KelTreeCtrl::draw(KelRect area)
{
    // On the screen the control paints itself on WM_PAINT, so there is something to draw here only
    // when the output goes to a metafile.
    if (metaFileDraw())
        KelView::draw(area);
}

// The control paints into a bitmap, the grey labels of disabled nodes are written over it, and the
// finished picture is copied to the screen in one step. Painting the grey directly on the screen
// would show the normal text first.
void KelTreeCtrl::OnPaint()
{
    HWND window = GetSafeHwnd();
    if (!window)
        return;
    PAINTSTRUCT paint {};
    HDC screen = ::BeginPaint(window, &paint);
    RECT client {};
    ::GetClientRect(window, &client);
    RECT clip {};
    ::GetClipBox(screen, &clip);
    HDC memory = ::CreateCompatibleDC(screen);
    // The bitmap covers the whole client area, so item rectangles and the clip box can be used in
    // it without shifting.
    HBITMAP bitmap = ::CreateCompatibleBitmap(screen, client.right - client.left, client.bottom - client.top);
    HGDIOBJ oldBitmap = ::SelectObject(memory, bitmap);
    HRGN region = ::CreateRectRgnIndirect(&clip);
    ::SelectClipRgn(memory, region);
    // The control accepts a device context in wParam and paints there instead of on the screen.
    defaultProc(WM_PAINT, reinterpret_cast<WPARAM>(memory), 0);
    // A new memory context starts with a default font. The labels must be written in the font the
    // control uses, or they would not cover its text.
    HGDIOBJ oldFont = ::SelectObject(memory, reinterpret_cast<HGDIOBJ>(send(WM_GETFONT)));
    ::SetTextColor(memory, ::GetSysColor(COLOR_GRAYTEXT));
    ::SetBkColor(memory, ::GetSysColor(COLOR_WINDOW));
    // The control counts only rows that fit completely, so one is added for a row cut off at the
    // bottom edge.
    const long visible = static_cast<long>(send(TVM_GETVISIBLECOUNT)) + 1;
    HTREEITEM item = nextItem(nullptr, TVGN_FIRSTVISIBLE);
    for (long i = 0; item && i < visible; ++i, item = nextItem(item, TVGN_NEXTVISIBLE)) {
        const UINT state = static_cast<UINT>(send(TVM_GETITEMSTATE, reinterpret_cast<WPARAM>(item),
                                                  TVIS_SELECTED | TVIS_DROPHILITED));
        KelTreeEl* node = getTreeEl(item);
        // Selected and drop-highlighted items keep the highlight the control painted, even when
        // disabled; grey text on the window colour would spoil it.
        if ((state & (TVIS_SELECTED | TVIS_DROPHILITED)) != 0 || !node || node->isEnabled())
            continue;
        // TVM_GETITEMRECT expects the item's handle in the first bytes of the rectangle that it
        // then overwrites. The handle must therefore be stored again for each item.
        RECT text {};
        *reinterpret_cast<HTREEITEM*>(&text) = item;
        // TRUE asks for the rectangle of the text alone, without icon and indentation. A failure
        // means the item is not visible, so there is nothing to write.
        if (!send(TVM_GETITEMRECT, TRUE, reinterpret_cast<LPARAM>(&text)))
            continue;
        const KelString& label = node->getLabelText();
        ::TextOut(memory, text.left + 2, text.top + 1, label, static_cast<int>(label.length()));
    }
    ::SelectObject(memory, oldFont);
    ::BitBlt(screen, clip.left, clip.top, clip.right - clip.left, clip.bottom - clip.top, memory, clip.left, clip.top,
             SRCCOPY);
    ::SelectClipRgn(memory, nullptr);
    ::DeleteObject(region);
    ::SelectObject(memory, oldBitmap);
    ::DeleteObject(bitmap);
    ::DeleteDC(memory);
    ::EndPaint(window, &paint);
}

// ==== popup

bool KelTreeCtrl::popupMenu(KelPoint point)
{
    HWND window = GetSafeHwnd();
    // The point arrives in screen coordinates. The hit test needs it in client coordinates, while
    // the popup gets the original point. Without a name, a window, a node with an object, or when
    // popup returns false, the base class decides.
    if (fRightClickPopupName != KelAtom() && window) {
        POINT client { static_cast<LONG>(point.x), static_cast<LONG>(point.y) };
        ::ScreenToClient(window, &client);
        KelTreeEl* node = getTreeEl(hitTest(KelPoint(client.x, client.y)));
        // The reference holds the object for the duration of the popup, as a command chosen there
        // may change the tree and delete the node.
        KelRef<KelObject> object = node ? node->getElement() : KelRef<KelObject>();
        if (object && popup(fRightClickPopupName, object, point, true))
            return true;
    }
    return KelView::popupMenu(point);
}

// ==== label editing

void KelTreeCtrl::reopenLabelEdit(HTREEITEM item, const KelString& text)
{
    HWND window = GetSafeHwnd();
    if (!window || !item)
        return;
    fPendingEdit.item = item;
    // Each request gets its own number. If one with token 7 is replaced by one with token 8, the
    // message still queued for 7 no longer matches and startPendingEdit ignores it.
    fPendingEdit.token = fNextEditToken++;
    // When the counter wraps it goes on at 1, so 0 is not handed out as a token.
    if (fNextEditToken == 0)
        fNextEditToken = 1;
    fPendingEdit.text = text;
    ::PostMessage(window, KEL_EDIT_ITEM, fPendingEdit.token, reinterpret_cast<LPARAM>(item));
}

void KelTreeCtrl::startPendingEdit(WPARAM token, LPARAM itemWord)
{
    auto* item = reinterpret_cast<HTREEITEM>(itemWord);
    // Only the message this view posted for the request it keeps, and only
    // while the item is still one of its nodes': nothing in a message is
    // taken as an address.
    if (!fPendingEdit.item || token != fPendingEdit.token || item != fPendingEdit.item || !getTreeEl(item))
        return;
    // The text is copied and the request cleared before the edit opens. TVM_EDITLABEL sends
    // notifications back into this view, which must find no request pending, and each request is
    // to be served once.
    const KelString text = fPendingEdit.text;
    fPendingEdit = PendingEdit();
    // TVN_BEGINLABELEDIT is handled inside this call. It returns null when that handler refuses,
    // for instance for a disabled node.
    HWND edit = reinterpret_cast<HWND>(send(TVM_EDITLABEL, 0, reinterpret_cast<LPARAM>(item)));
    if (!edit)
        return;
    ::SetWindowText(edit, text);
    ::SendMessage(edit, EM_SETMODIFY, TRUE, 0);
    // Must follow TVM_EDITLABEL, whose begin notification clears the flag. It makes the end of the
    // edit pass the text to the node even when the user types nothing more.
    fLabelEdit->fModified = true;
}

// ==== notifications and messages

bool KelTreeCtrl::handleNotification(LRESULT& result, NMHDR* header)
{
    result = 0;
    const UINT code = narrowCode(header->code);
    // This view of the header is valid only for the selection, expansion and deletion codes.
    // Clicks carry just the plain header, and the label codes use NMTVDISPINFO.
    auto* tree = reinterpret_cast<NMTREEVIEW*>(header);
    switch (code) {
    case NM_CLICK: {
        if (!fSelectAlways || fNeverShowSelect)
            return true;
        // Only a click on the item that was already selected when the
        // button went down: a first click was told by the change itself.
        HTREEITEM item = hitTest(fMouseDownPoint);
        // With A selected, a click on B has A as the pressed item, so nothing is repeated here;
        // TVN_SELCHANGED has told B. A second click on B finds B in all three places and calls
        // select again.
        if (item && item == fPressedSelected && item == nextItem(nullptr, TVGN_CARET)) {
            if (KelTreeEl* node = getTreeEl(item))
                node->select(true);
        }
        return true;
    }
    case NM_RCLICK: {
        if (!fRightClickSelects || !fSelectAlways || fNeverShowSelect)
            return true;
        // The point was stored by the WM_RBUTTONDOWN case of handleEvent, before the control saw
        // the press.
        HTREEITEM item = hitTest(fMouseDownPoint);
        if (!item)
            return true;
        TVITEM record {};
        record.mask = TVIF_STATE | TVIF_HANDLE;
        record.hItem = item;
        record.stateMask = TVIS_SELECTED;
        if (send(TVM_GETITEM, 0, reinterpret_cast<LPARAM>(&record)) && (record.state & TVIS_SELECTED)) {
            record.state = 0;
            send(TVM_SETITEM, 0, reinterpret_cast<LPARAM>(&record));
        }
        send(TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(item));
        // Selecting the item that is already the caret brings no TVN_SELCHANGED, so the node is
        // told directly.
        if (KelTreeEl* node = getTreeEl(item))
            node->select(true);
        return true;
    }
    case TVN_SELCHANGING: {
        bool refuse = fClearing || fNeverShowSelect;
        // A mouse selection counts only when the press hit the icon or the label; one beside the
        // text or on the expand button is refused. Changes by keyboard or program are not tested
        // for a position.
        if (!refuse && tree->action == TVC_BYMOUSE) {
            UINT flags = 0;
            hitTest(fMouseDownPoint, &flags);
            refuse = (flags & (TVHT_ONITEMICON | TVHT_ONITEMLABEL)) == 0;
        }
        if (refuse) {
            // A result of 1 makes the control keep its present selection.
            result = 1;
            return false;
        }
        return true;
    }
    case TVN_SELCHANGED: {
        // Selection changes made while clearing, or while fMovingSelection is set, are not the
        // user's and must not reach the nodes.
        if (fClearing || fNeverShowSelect || fMovingSelection)
            return true;
        // The old node is told before the new one, so there is no moment at which both count as
        // selected. At the first selection there is no old item and getTreeEl returns null.
        if (KelTreeEl* old = getTreeEl(tree->itemOld.hItem))
            old->select(false);
        if (KelTreeEl* node = getTreeEl(tree->itemNew.hItem)) {
            // Moves the drop highlight along with the selection; detectDragging may have left it
            // on the pressed item.
            send(TVM_SELECTITEM, TVGN_DROPHILITE, reinterpret_cast<LPARAM>(tree->itemNew.hItem));
            node->select(true);
        }
        return true;
    }
    case TVN_ITEMEXPANDING:
        if (tree->action & TVE_EXPAND) {
            // The node is told before the control opens the branch, so children it adds in this
            // call are shown at once.
            if (KelTreeEl* node = getTreeEl(tree->itemNew.hItem))
                node->aboutToExpand();
        }
        return true;
    case TVN_ITEMEXPANDED:
        // TVE_TOGGLE contains both bits, so testing the collapse bit alone would also match a
        // toggle.
        if ((tree->action & TVE_COLLAPSE) && !(tree->action & TVE_EXPAND)) {
            if (KelTreeEl* node = getTreeEl(tree->itemNew.hItem))
                node->justCollapsed();
        }
        return true;
    case TVN_DELETEITEM: {
        KelTreeEl* node = getTreeEl(tree->itemOld.hItem);
        // The item and its node must name each other. An item whose node is already gone, or whose
        // node records another item, leaves nothing to delete here.
        if (!node || node->getTreeItem() != tree->itemOld.hItem)
            return true;
        if (fSelectedNode == node)
            fSelectedNode = nullptr;
        // A handle can be used again for a new item, so a pending edit for the deleted one is
        // dropped with it.
        if (fPendingEdit.item == tree->itemOld.hItem)
            fPendingEdit = PendingEdit();
        // The usual end of a node: addElement keeps no pointer, so the deletion of the item is
        // what frees it.
        delete node;
        return true;
    }
    case TVN_BEGINLABELEDIT: {
        auto* info = reinterpret_cast<NMTVDISPINFO*>(header);
        KelTreeEl* node = getTreeEl(info->item.hItem);
        if (!node || !node->isEnabled() || !fLabelEditing) {
            // A result of 1 cancels the edit before it becomes visible.
            result = 1;
            return true;
        }
        HWND edit = reinterpret_cast<HWND>(send(TVM_GETEDITCONTROL));
        // Hooks the control's own edit box to fLabelEdit, which gives it the Delete handling and
        // the answer to KEL_GET_VIEW. The test avoids attaching it while it is still attached to a
        // window.
        if (edit && !fLabelEdit->GetSafeHwnd())
            fLabelEdit->SubclassWindow(edit);
        fLabelEdit->fModified = false;
        return true;
    }
    case TVN_ENDLABELEDIT: {
        auto* info = reinterpret_cast<NMTVDISPINFO*>(header);
        // Both signs of a change are collected before UnsubclassWindow, after which the edit can
        // no longer be asked through fLabelEdit.
        bool modified = fLabelEdit->fModified;
        if (HWND edit = fLabelEdit->GetSafeHwnd()) {
            modified = modified || ::SendMessage(edit, EM_GETMODIFY, 0, 0) != 0;
            fLabelEdit->UnsubclassWindow();
        }
        fLabelEdit->fModified = false;
        KelTreeEl* node = getTreeEl(info->item.hItem);
        std::string text;
        // The raw code is tested here because narrowCode has made both forms equal, and only the
        // raw one tells whether the text is wide or narrow.
        if (header->code == TVN_ENDLABELEDITW) {
            auto* wide = reinterpret_cast<NMTVDISPINFOW*>(header);
            if (wide->item.pszText) {
                // The buffer is filled with zeros and one byte is withheld from the conversion, so
                // the text is terminated even when it is too long to fit.
                char buffer[TW_TREEVIEW_LABEL_MAX + 1] {};
                WideCharToMultiByte(CP_ACP, 0, wide->item.pszText, -1, buffer, sizeof buffer - 1, nullptr, nullptr);
                text = buffer;
            } else {
                // A null text means that the user cancelled the edit, and the label stays as it
                // was whatever the modified flags say.
                modified = false;
            }
        } else if (info->item.pszText) {
            text = info->item.pszText;
        } else {
            modified = false;
        }
        // The result stays 0, so the control does not take over the typed text itself. The label
        // changes only if the node accepts it in validateAndSetLabel.
        if (node && node->isEnabled() && modified)
            node->validateAndSetLabel(text.c_str());
        return true;
    }
    default:
        return true;
    }
}

bool KelTreeCtrl::handleEvent(LRESULT& result, HWND window, UINT message, WPARAM wParam, LPARAM lParam, bool skip)
{
    result = 0;
    // Reported as handled with result 0, so the control does not see the message either.
    if (skip)
        return true;
    // Notifications reach this view in two forms, its own message and the reflected WM_NOTIFY, and
    // both carry the header in lParam.
    if (message == KEL_REBOUND_NOTIFY || message == WM_REFLECT_BASE + WM_NOTIFY) {
        auto* header = reinterpret_cast<NMHDR*>(lParam);
        // Only this view's own control speaks through these.
        if (!header || header->hwndFrom != GetSafeHwnd())
            return false;
        return handleNotification(result, header);
    }
    if (message == KEL_EDIT_ITEM) {
        startPendingEdit(wParam, lParam);
        return true;
    }
    switch (message) {
    case WM_PAINT:
        // Without an enable member there are no grey labels to add, and the control's own painting
        // is enough.
        if (fEnableName == KelAtom())
            return false;
        OnPaint();
        return true;
    case WM_ERASEBKGND:
        if (fEnableName == KelAtom())
            return false;
        // Claims that the background is erased, since OnPaint copies a complete picture over it;
        // erasing first would flicker.
        result = 1;
        return true;
    case WM_KEYDOWN:
        if (wParam == VK_RETURN && fSendSuperSelect) {
            if (KelTreeEl* node = getTreeEl(nextItem(nullptr, TVGN_CARET)))
                node->superSelect();
            return true;
        }
        // The multiply key is swallowed because the control would expand the whole branch below
        // the selected item. Other keys go on to the control.
        return wParam == VK_MULTIPLY;
    // With super select on, the message counts as handled and the control does not expand or
    // collapse the item on a double click. Otherwise it keeps that behaviour.
    case WM_LBUTTONDBLCLK: {
        if (!fSendSuperSelect)
            return false;
        // The coordinates are signed: a low word of 0xFFFB means -5, not 65531.
        const KelPoint point(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)));
        if (KelTreeEl* node = getTreeEl(hitTest(point))) {
            // The node is told before the shell is asked to finish, and it is not used afterwards,
            // as either call may end the tree it belongs to.
            node->superSelect();
            if (fCloseOnDoubleClick) {
                if (KelShell* shell = getShell(false))
                    shell->okView();
            }
        }
        return true;
    }
    case WM_LBUTTONDOWN:
        // Recorded before the control handles the press, which may move the selection. NM_CLICK
        // compares against it.
        fPressedSelected = nextItem(nullptr, TVGN_CARET);
        if (viewAllowsInput()) {
            detectDragging(message, wParam, lParam);
            // When a drag has begun the control does not see the press. If the drag ends over no
            // destination, terminateDragCommand passes it a click instead.
            if (!fDragPending)
                defaultProc(message, wParam, lParam);
        }
        return true;
    case WM_MBUTTONDOWN:
        if (viewAllowsInput())
            defaultProc(message, wParam, lParam);
        return true;
    case WM_RBUTTONDOWN:
        if (viewAllowsInput()) {
            // Stored before the control runs, because NM_RCLICK arrives during or after the native
            // handling and hit-tests this point.
            fMouseDownPoint = KelPoint(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)));
            defaultProc(message, wParam, lParam);
        }
        return true;
    default:
        (void)window;
        return false;
    }
}

// ==== drag and drop

bool KelTreeCtrl::canDrag()
{
    // Without drag data the view counts as allowing nothing. A view that allows drops alone cannot
    // start a drag.
    const short kind = fDragDropData ? static_cast<short>(fDragDropData->fDragDropType) : short(kelAllowNone);
    return kind == kelAllowDrag || kind == kelAllowBoth;
}

void KelTreeCtrl::detectDragging(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (fDragPending)
        return;
    // Stored even when no drag follows: NM_CLICK, TVN_SELCHANGING and getDragDropData all hit-test
    // this point later.
    fMouseDownPoint = KelPoint(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)));
    UINT flags = 0;
    HTREEITEM item = hitTest(fMouseDownPoint, &flags);
    if (!item || (flags & (TVHT_ONITEMICON | TVHT_ONITEMLABEL)) == 0)
        return;
    // Shows the pressed item as highlighted at once, before it is known whether the press becomes
    // a click or a drag.
    if (!fNeverShowSelect)
        send(TVM_SELECTITEM, TVGN_DROPHILITE, reinterpret_cast<LPARAM>(item));
    if (!canDrag())
        return;
    // Set before DragDetect, which runs its own message loop until the mouse moves or the button
    // is released. Another press handled in that time returns at the top of this method.
    fDragPending = true;
    POINT screen { static_cast<LONG>(fMouseDownPoint.x), static_cast<LONG>(fMouseDownPoint.y) };
    ::ClientToScreen(GetSafeHwnd(), &screen);
    // The changed threshold is meant for this one DragDetect call, so the two calls must stay
    // paired around it.
    kelSetDragThreshold(false);
    const bool dragged = ::DragDetect(GetSafeHwnd(), screen) != FALSE;
    kelSetDragThreshold(true);
    if (dragged)
        fDragPending = beginDragging(message == WM_LBUTTONDOWN ? kelLeftButton : kelRightButton, CPoint(static_cast<int>(fMouseDownPoint.x),
                                                          static_cast<int>(fMouseDownPoint.y)),
                                     static_cast<unsigned>(wParam));
    else
        fDragPending = false;
}

bool KelTreeCtrl::beginDragging(KelMouseButton button, CPoint point, unsigned flags)
{
    // Checked again here because detectDragging is not necessarily the only caller; false leaves
    // no drag pending.
    if (!canDrag())
        return false;
    KelMouseInfo info;
    info.fPoint = KelPoint(point.x, point.y);
    info.fView = this;
    info.fKind = kelMouseDown;
    info.fButton = button;
    info.fState = flags;
    initiateDragCommand(info);
    return true;
}

void KelTreeCtrl::terminateDragCommand(KelDragDropData& data)
{
    KelView::terminateDragCommand(data);
    // No destination view means that the press did not end as a drop. The control was never shown
    // that press, so it now gets a button down and up at the cursor and can select the item as for
    // a normal click.
    if (!data.fDestinationView && fDragPending && fDragDropData && GetSafeHwnd()) {
        fDragPending = false;
        const short kind = fDragDropData->fDragDropType;
        // For the length of the replay the view allows drops only, so canDrag is false and nothing
        // the click sets off can start a new drag. The former kind is put back afterwards.
        fDragDropData->fDragDropType = static_cast<short>(kelAllowDrop);
        POINT where {};
        ::GetCursorPos(&where);
        ::ScreenToClient(GetSafeHwnd(), &where);
        WPARAM keys = MK_LBUTTON;
        if (isDownKey(VK_CONTROL))
            keys |= MK_CONTROL;
        if (isDownKey(VK_SHIFT))
            keys |= MK_SHIFT;
        const LPARAM at = MAKELPARAM(where.x, where.y);
        defaultProc(WM_LBUTTONDOWN, keys, at);
        // The button bit is removed from the keys, since the button is no longer down when the
        // release is reported.
        defaultProc(WM_LBUTTONUP, keys & ~WPARAM(MK_LBUTTON), at);
        fDragDropData->fDragDropType = kind;
    }
    fDragPending = false;
}

// Lets a drag reach items outside the visible part by scrolling one line for each event in an edge
// zone. With a client height of 200, rows 0 to 29 scroll up and 170 to 199 scroll down; where the
// zones overlap in a low view, up wins.
void KelTreeCtrl::dragMouseEvent(const KelMouseInfo& info)
{
    if (info.fKind == kelMouseUp)
        return;
    HWND window = GetSafeHwnd();
    if (!window)
        return;
    POINT client { static_cast<LONG>(info.fPoint.x), static_cast<LONG>(info.fPoint.y) };
    ::ScreenToClient(window, &client);
    RECT area {};
    ::GetClientRect(window, &area);
    if (client.y >= area.top && client.y < area.top + kScrollZone)
        send(WM_VSCROLL, SB_LINEUP);
    else if (client.y < area.bottom && client.y >= area.bottom - kScrollZone)
        send(WM_VSCROLL, SB_LINEDOWN);
}

// Finds what lies under a client point and where its object is stored: the return value is the
// parent object, container the array and index the place in it. It also sets fDropTarget, on which
// drawDropHint, mightAcceptDrop and acceptDrop depend.
KelObject* KelTreeCtrl::getParentObjectAndIndexesFromPoint(KelPoint point, long& item, long& index,
                                                           KelObject*& container)
{
    UINT flags = 0;
    fDropTarget = hitTest(point, &flags);
    // A point in the empty area below the items counts as the first top-level item.
    if (!fDropTarget && (flags & TVHT_NOWHERE))
        fDropTarget = nextItem(nullptr, TVGN_ROOT);
    item = static_cast<long>(reinterpret_cast<ULONG_PTR>(fDropTarget));
    container = nullptr;
    // An index of -1 remains when no container is found.
    index = -1;
    if (!fDropTarget)
        return nullptr;
    HTREEITEM parentItem = nextItem(fDropTarget, TVGN_PARENT);
    if (parentItem) {
        KelTreeEl* parent = getTreeEl(parentItem);
        if (!parent)
            return nullptr;
        container = parent->getArray();
        index = parent->getItemIndex(fDropTarget);
        return parent->getElement();
    }
    if (fShowRoot) {
        // The visible root has no array around it, so it stands as its own container with an index
        // that can never be a position. removeDragDropData relies on that to leave it alone.
        index = kRootIndex;
        container = fRoot;
        return fRoot;
    }
    // When the root is hidden, the top-level items are elements of its array, and the hidden node
    // knows that array although it has no item in the control.
    if (fHiddenRootNode) {
        container = fHiddenRootNode->getArray();
        index = fHiddenRootNode->getItemIndex(fDropTarget);
    }
    return fRoot;
}

void KelTreeCtrl::drawDropHint(KelDragDropData&, bool show)
{
    if (fDropTarget && show) {
        [[maybe_unused]] const bool selected =
            send(TVM_SELECTITEM, TVGN_DROPHILITE, reinterpret_cast<LPARAM>(fDropTarget)) != 0;
        KEL_ASSERT_MSG(selected, "Select Drop Target Failed");
        return;
    }
    // Reached when the hint is to go or there is no target; a null item removes the highlight.
    send(TVM_SELECTITEM, TVGN_DROPHILITE, 0);
}

bool KelTreeCtrl::mightAcceptDrop(KelDragDropData&)
{
    // The currently selected item is not accepted as a target.
    return fDropTarget && fDropTarget != nextItem(nullptr, TVGN_CARET);
}

KelDragState KelTreeCtrl::getDragDropState(const KelMouseInfo&)
{
    return static_cast<KelDragState>(fDragDropData ? static_cast<short>(fDragDropData->fDragDropType)
                                                   : static_cast<short>(kelAllowNone));
}

void KelTreeCtrl::getDragDropData(KelDragDropData& data)
{
    // A record without an item list asks just for the settings, namely the function names and the
    // permitted kind.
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
    // The drag starts where the button went down; the drop target stays.
    const HTREEITEM target = fDropTarget;
    long item = 0;
    long index = -1;
    KelObject* container = nullptr;
    // This call overwrites fDropTarget with the item at the press point. The node must be read
    // from it before the saved target is put back two lines below.
    getParentObjectAndIndexesFromPoint(fMouseDownPoint, item, index, container);
    KelTreeEl* node = getTreeEl(fDropTarget);
    fDropTarget = target;
    if (!node || !node->getElement())
        return;
    KelObject* object = node->getElement();
    data.fItems->addItem(KelData(static_cast<const KelProbeObject*>(object)), index, container, nullptr);
}

// Objects dropped on a node that has an array of its own are appended there. Dropped on any other
// node, they go into the array that holds it. A visible root without an array has no such parent,
// and the drop is refused.
bool KelTreeCtrl::acceptDrop(KelDragDropData& data)
{
    KelTreeEl* target = getTreeEl(fDropTarget);
    if (!target || !data.fItems)
        return false;
    KelRef<KelBaseArray> array = target->getArray();
    long position = 0;
    if (array) {
        position = array->length();
    } else {
        HTREEITEM parentItem = nextItem(fDropTarget, TVGN_PARENT);
        KelTreeEl* parent = parentItem ? getTreeEl(parentItem) : (fShowRoot ? nullptr : fHiddenRootNode);
        array = parent ? parent->getArray() : KelRef<KelBaseArray>();
        if (!array)
            return false;
        // A drop index from 0 up to the length is used as it stands; any other means the end. With
        // 5 elements, 2 inserts before the third, while -1 or 9 gives position 5.
        position = data.fDropIndex >= 0 && data.fDropIndex <= array->length() ? data.fDropIndex : array->length();
    }
    const bool move = KelCommandStack::dragFlag(data, kelDragMoveFlag);
    const long first = position;
    const long count = data.fItems->getLength();
    for (long i = 0; i < count; ++i) {
        KelDragDropList::Data& dragged = data.fItems->getItem(i);
        KelData value = dragged.fValue;
        // A drop that is not a move inserts copies, so that the two places do not share one
        // object. If copy returns null the original is inserted; a move always inserts the
        // original.
        if (!move && value.getType() == kelObjectType) {
            auto* object = static_cast<KelProbeObject*>(value);
            if (KelProbeObject* copy = object ? object->copy() : nullptr)
                value = KelData(static_cast<const KelProbeObject*>(copy));
        }
        array->insertDataAt(position, value, 1);
        dragged.fDestinationPosition = position;
        dragged.fFirstDestination = static_cast<KelObject*>(array);
        // Counting up keeps the dragged items in their order: dropped at 2, three items land at 2,
        // 3 and 4.
        ++position;
    }
    // The removal after a move within this view must take the originals,
    // which the insertion pushed up behind the new elements.
    if (move && data.fSourceView == this) {
        for (long i = 0; i < count; ++i) {
            KelDragDropList::Data& dragged = data.fItems->getItem(i);
            // In A B C D, moving D from 3 to 1 gives A D B C D, and the source becomes 4, so the
            // old D is removed. Moving A from 0 to 2 gives A B A C D; 0 lies before the insertion
            // and stays. Sources in other arrays have not shifted.
            if (dragged.fFirstSource == static_cast<KelObject*>(array) && dragged.fSourcePosition >= first)
                dragged.fSourcePosition += count;
        }
    }
    return true;
}

void KelTreeCtrl::removeDragDropData(KelDragDropData& data)
{
    if (!data.fItems)
        return;
    // Runs from the last item to the first: with sources 1 and 3 of one array, removing 3 first
    // leaves 1 valid, while removing 1 first would move the other to 2.
    for (long i = data.fItems->getLength() - 1; i >= 0; --i) {
        KelDragDropList::Data& dragged = data.fItems->getItem(i);
        // The visible root's container is the root itself, no array: there
        // is nothing to remove it from.
        auto* array = dynamic_cast<KelBaseArray*>(static_cast<KelObject*>(dragged.fFirstSource));
        const long index = dragged.fSourcePosition;
        // Also catches the -1 of an item without a known place and positions beyond the present
        // length of the array.
        if (!array || index < 0 || index >= array->length())
            continue;
        array->removeAt(index, 1, false);
    }
}

// ==== class glue: the one function called by name

KEL_FNOFT_H(KelTreeCtrl)
KEL_FNOFT_V(KelTreeCtrl, void, (KelRef<KelObject>&), 0)
KEL_FNOFT_T(KelTreeCtrl)
KEL_FNOFT_E(KelTreeCtrl, setRoot, kelAdapter)
KEL_FNOFT_ET(KelTreeCtrl)
KEL_FNOPT_H(KelTreeCtrl, KelView, 1)
KEL_FNOPT_E(KelTreeCtrl, 0)
KEL_FNOPT_T(KelTreeCtrl)
KEL_FIOFT_H(KelTreeCtrl)
KEL_FIOFT_T(KelTreeCtrl)
KEL_FIOFT_ET(KelTreeCtrl)
KEL_FIOPT_H(KelTreeCtrl, KelView, 0)
KEL_FIOPT_T(KelTreeCtrl)

KEL_CTC(KelTreeCtrl, 0, KEL_VIEWS)
KEL_CREATE(KelTreeCtrl)
KEL_GET_MO(KelTreeCtrl)
