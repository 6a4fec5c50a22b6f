// The connection tree: handles beside the members of the current class,
// presses and drags that make and move wires, and the deferred redraws
// that keep the trough's wires in step with the tree.
#include "design/contree.hpp"

#include "classes/memberel.hpp"
#include "connections/conectel.hpp"
#include "connections/conniter.hpp"
#include "connections/controlel.hpp"
#include "connections/mapping.hpp"
#include "design/trough.hpp"
#include "glue/builderregister.hpp"

#include <ddrop.hpp>
#include <kelmessages.hpp>
#include <kelsystem.hpp>
#include <mapel.hpp>
#include <typeel.hpp>
#include <typeells.hpp>

#include <platform/afx_dc.hpp>
#include <platform/commctrl.hpp>
#include <platform/user.hpp>

#include <imglstch.hpp>

#include <map>
#include <string>
#include <vector>

namespace {

// The map is never freed, so the references handed out stay valid until the process ends, also
// during static destruction. Inserting into a std::map does not move its entries, so earlier
// references survive later calls.
const KelAtom& atom(const char* text)
{
    // The unit's names, interned once each.
    static std::map<std::string, KelAtom>* atoms = new std::map<std::string, KelAtom>;
    auto found = atoms->find(text);
    if (found == atoms->end())
        found = atoms->emplace(text, KelAtom(text)).first;
    return found->second;
}

// Pixels from one handle's left edge to the next. Drawing, hit testing and wire stubs all step by
// it; if one of them used another value, presses would miss the handles drawn.
constexpr int kHandleSpacing = 15;
constexpr int kLargestPlaceholder = 14;
// The colour the image list masks out. A COLORREF is ordered blue, green, red, so this is blue and
// green at 0x80 and no red.
constexpr COLORREF kTransparent = 0x808000;
// The bits of a tree item's state that hold its state image index. Index 1 is 0x1000, which is
// also what INDEXTOSTATEIMAGEMASK(1) yields.
constexpr UINT kStateImageMask = 0xF000;

// The placeholder image list and bitmap all trees share, made on first use.
struct SharedPlaceholder {
    CImageList list;
    KelBitmap bitmap;
};

// Gives sharedPlaceholder and the release at unload the same slot. A plain pointer has no
// destructor, so it can still be read when gPlaceholderRelease runs.
SharedPlaceholder*& sharedSlot()
{
    static SharedPlaceholder* shared = nullptr;
    return shared;
}

SharedPlaceholder& sharedPlaceholder()
{
    SharedPlaceholder*& shared = sharedSlot();
    if (!shared)
        shared = new SharedPlaceholder;
    return *shared;
}

// Frees the shared placeholder when the library goes.
struct PlaceholderRelease {
    // Deleting null does nothing when no tree ever made a placeholder. The slot is cleared so that
    // a later use would make a new one and not touch the freed one.
    ~PlaceholderRelease()
    {
        delete sharedSlot();
        sharedSlot() = nullptr;
    }
} gPlaceholderRelease;

// One path object for all trees, never freed. A successful getItemPath overwrites it, so a caller
// that needs two paths must copy the first before asking for the second.
KelObjectPath& sharedPath()
{
    static KelObjectPath* path = new KelObjectPath;
    return *path;
}

// The project element an object of the tree stands for: the object itself,
// or the element a row of the project window holds in its "fProjEl".
KelProjectElement* projectElementOf(KelObject* object)
{
    if (!object)
        return nullptr;
    if (auto* element = dynamic_cast<KelProjectElement*>(object))
        return element;
    const long index = object->getIndexFromFieldName(atom("fProjEl"));
    if (index <= 0)
        return nullptr;
    KelData value;
    KelProbeObject* field = object->getField(index, value);
    // The field may be a counted handle, whose target is wanted, or the element itself. Anything
    // else ends as null through the cast.
    if (auto* handle = dynamic_cast<KelRefBase*>(field))
        return dynamic_cast<KelProjectElement*>(handle->getRef());
    return dynamic_cast<KelProjectElement*>(field);
}

// pressHandle, buildSideInfo and mightAcceptDrop pass over items of kinds other than these three.
bool hasHandles(KelProjectElement::ProjectKind kind)
{
    return kind == KelProjectElement::kelFieldKind || kind == KelProjectElement::kelFunctionKind
        || kind == KelProjectElement::kelClassKind;
}

// Kind 9 is treated as a class item, so like a class it is left out of the member paths that
// getItemPath builds.
bool isClassItemKind(int kind) { return kind == KelProjectElement::kelClassKind || kind == 9; }

void showMessage(unsigned text, unsigned title)
{
    KelString message;
    message.loadKpjString(text);
    KelString caption;
    caption.loadKpjString(title);
    kelMessageBox(0, kelInformationIcon, kelOkButtons, kelApplicationModal, message, caption, 0);
}

// The i-th item connected to the element at the path on the given side: a
// mapper's side that names it, or a control element showing it.
KelProjectElement* connectedElement(KelConnectionEl* connection, KelProjectElement* element, KelObjectPath* path,
                                    bool rightSide, int wanted)
{
    // The wanted number counts from 0 in the iterator's order: 2 gives the third match, and null
    // comes back when there are fewer. pickWire passes the number of the pressed handle, so that
    // order has to agree with the order of the handles.
    int seen = 0;
    for (KelConnectedControlIterator it(element, path, connection, rightSide); !it.isDone(); it.next()) {
        if (seen++ == wanted)
            return it.current();
    }
    return nullptr;
}

// Compares by content, not by address, because mightAcceptDrop builds a fresh element for the
// dragged member and looks for its equal in a copied list. The path text is part of the test, so
// two members of the same name and type at different paths stay apart.
bool sameTypeElement(KelTypeElement* a, KelTypeElement* b)
{
    if (!a || !b)
        return false;
    return a->fDeclarator == b->fDeclarator && a->fName == b->fName && a->fTypeName == b->fTypeName
        && a->getObjectPath().getInfoString() == b->getObjectPath().getInfoString();
}

} // namespace

// Static, hence one mode for all trees. Mode 1 works on the whole current class; mode 2 narrows
// the left tree to its selected item.
KelNum<int> KelConnectionTree::fConnectionMode { 0 };
KelRef<KelTroughControl> KelConnectionTree::fTrough;

KelConnectionTree::KelConnectionTree() { probeIsPopup(); }

KelConnectionTree::KelConnectionTree(const KelConnectionTree& other)
    : KelTreeCtrl(other), fIsPopup(other.fIsPopup), fConnectImageList(other.fConnectImageList)
{
    // A probe of its own is needed, since the one on the other tree's flag calls back to that
    // tree.
    probeIsPopup();
}

KelConnectionTree& KelConnectionTree::operator=(const KelConnectionTree& other)
{
    if (this != &other) {
        KelTreeCtrl::operator=(other);
        fIsPopup = other.fIsPopup;
        fConnectImageList = other.fConnectImageList;
    }
    return *this;
}

KelConnectionTree::~KelConnectionTree()
{
    if (fIsPopupProbe >= 0)
        fIsPopup.removeProbe(fIsPopupProbe);
    KelTroughControl::fDrawingWires = false;
    // The trough's statics are plain pointers. If one still named this tree, later presses, drops
    // and redraws would reach a deleted object.
    if (KelTroughControl::fTree == this)
        KelTroughControl::fTree = nullptr;
    if (KelTroughControl::fCurrentRightTree == this)
        KelTroughControl::fCurrentRightTree = nullptr;
}

void KelConnectionTree::probeIsPopup()
{
    fIsPopupProbe = fIsPopup.addProbe(static_cast<KelProbeCallback>(&KelConnectionTree::setIsPopup), this, 1024);
}

// ==== who is who

bool KelConnectionTree::isCurrentRightTree() { return fIsPopup && KelTroughControl::fCurrentRightTree == this; }

bool KelConnectionTree::ownPost(HWND window) const
{
    return window && window == GetSafeHwnd() && twMessageSenderProcess() == GetCurrentProcessId();
}

// Called through the probe on fIsPopup. A tree that is not a popup is the left tree and takes the
// trough's static slot for it.
void KelConnectionTree::setIsPopup(KelProbeObject*)
{
    if (!fIsPopup)
        KelTroughControl::fTree = this;
}

void KelConnectionTree::mapParent(KelContainer* parent, KelTypedSeq* tabList, KelTypedSeq* environment)
{
    KelTreeCtrl::mapParent(parent, tabList, environment);
    // A tree whose popup flag was never changed becomes the left tree here, as no probe would have
    // reported it.
    if (!fIsPopup)
        KelTroughControl::fTree = this;
}

void KelConnectionTree::setRoot(KelRef<KelObject>& root)
{
    // The base has to take the new root first, because the class is looked up among the tree's
    // items.
    KelTreeCtrl::setRoot(root);
    findCurrentClass(false);
}

// ==== item data

KelProjectElement* KelConnectionTree::getProjEl(HTREEITEM item)
{
    if (!item)
        return nullptr;
    KelTreeEl* node = getTreeEl(item);
    return node ? projectElementOf(node->getElement()) : nullptr;
}

KelObjectDataArray* KelConnectionTree::getItemContext(HTREEITEM item)
{
    // A root item has no parent and gives null, as does a parent whose array is of another type.
    HTREEITEM parent = item ? GetParentItem(item) : nullptr;
    KelTreeEl* node = parent ? getTreeEl(parent) : nullptr;
    if (!node)
        return nullptr;
    KelRef<KelBaseArray> children = node->getArray();
    return dynamic_cast<KelObjectDataArray*>(static_cast<KelBaseArray*>(children));
}

// Builds the chain of member names that leads to the item, with class items left out. Two members
// on the way give a path of two names in that order; one or none gives null, which callers pass on
// as "no path". The result is the shared object and lasts only until the next path is formed.
KelObjectPath* KelConnectionTree::getItemPath(HTREEITEM item)
{
    KelTreeEl* node = item ? getTreeEl(item) : nullptr;
    if (!node)
        return nullptr;
    KelObjectDataArray above;
    KelTreePathContext(this, node).getPath(above);
    std::vector<KelProjectElement*> members;
    for (long i = 1; i < above.length(); ++i) {
        KelProjectElement* element =
            projectElementOf(dynamic_cast<KelObject*>(static_cast<KelProbeObject*>(above.elementAt(i))));
        if (element && !isClassItemKind(element->getKind()))
            members.push_back(element);
    }
    if (members.size() <= 1)
        return nullptr;
    KelObjectPath& path = sharedPath();
    // The shared path still holds the names of the item asked for last, so it is emptied before
    // the new ones go in.
    path.setLength(0);
    for (KelProjectElement* member : members)
        path.addPathElement(member->elementName());
    KelProjectElement* last = getProjEl(item);
    // The path type follows the item itself and not its ancestors: a function gives a function
    // path, anything else a field path.
    const bool function = last && last->getKind() == KelProjectElement::kelFunctionKind;
    path.setPathType(function ? KelObjectPath::kelFunctionPath : KelObjectPath::kelFieldPath);
    return &path;
}

// Tests the vertical extent only, and a row partly in view counts. In a client area 200 high a row
// from 190 to 206 is visible and one from 210 to 226 is not. GetItemRect fails for an item under a
// collapsed parent, which gives false.
bool KelConnectionTree::isVisible(HTREEITEM item)
{
    RECT r {};
    if (!item || !GetSafeHwnd() || !GetItemRect(item, &r, FALSE))
        return false;
    RECT client {};
    GetClientRect(&client);
    return r.bottom > 0 && r.top <= client.bottom;
}

// The result is the number of the handle's picture in fConnectImageList, and that number plus 4 is
// the picture of the handle that starts a new connection: a function uses 1 and 5. Kinds without a
// handle give -1.
int KelConnectionTree::getHandleIndex(KelProjectElement::ProjectKind kind)
{
    switch (static_cast<int>(kind)) {
    case KelProjectElement::kelFieldKind:
        return 0;
    case KelProjectElement::kelFunctionKind:
        return 1;
    case KelProjectElement::kelClassKind:
    case 9:
        return 2;
    default:
        return -1;
    }
}

// ==== the current class

HTREEITEM KelConnectionTree::getClassParent(HTREEITEM item)
{
    // In a popup tree the root item stands for the class, whatever item is asked about. In the
    // other tree it is the nearest class item upward, the item itself included.
    if (fIsPopup)
        return GetSafeHwnd() ? GetRootItem() : nullptr;
    for (HTREEITEM at = item; at; at = GetParentItem(at)) {
        KelProjectElement* element = getProjEl(at);
        if (element && element->getKind() == KelProjectElement::kelClassKind)
            return at;
    }
    return nullptr;
}

void KelConnectionTree::findCurrentClass(bool redraw)
{
    if (!GetSafeHwnd())
        return;
    HTREEITEM found = getClassParent(GetSelectedItem());
    // Moving the selection between members of one class ends here, without a redraw.
    if (found == fCurrentClassItem)
        return;
    fCurrentClassItem = found;
    if (!redraw)
        return;
    if (fTrough) {
        // Old wires go first, then the tree is repainted at once through UpdateWindow, and only
        // then is the transformer list built again for the new class.
        fTrough->clearWires(kelTroughBoth, false);
        fTrough->invalidateView(true);
    }
    invalidateView(true);
    UpdateWindow();
    if (fTrough)
        fTrough->buildTransformerList();
}

KelClassEl* KelConnectionTree::getCurrentClass() { return dynamic_cast<KelClassEl*>(getProjEl(fCurrentClassItem)); }

bool KelConnectionTree::isInCurrentClass(HTREEITEM item)
{
    if (!item || !fCurrentClassItem)
        return false;
    if (fIsPopup)
        return true;
    return getClassParent(item) == fCurrentClassItem;
}

// ==== drawing the handles

int KelConnectionTree::placeholderWidth() const
{
    // Zero until setPlaceholder has found a bitmap; a popup's handles are then placed from the
    // label's own left edge.
    return fPlaceholderCount > 0 && !fPlaceholderBitmap.isEmpty() ? fPlaceholderBitmap.getWidth() : 0;
}

bool KelConnectionTree::handleOrigin(HTREEITEM item, POINT& origin)
{
    RECT r {};
    if (!GetItemRect(item, &r, TRUE))
        return false;
    // The rectangle is that of the label alone. A popup's handles lie left of it, on the
    // placeholder; the left tree's lie to its right. A label starting at 100 with a placeholder 60
    // wide puts the first handle at 45, and a label ending at 160 in the left tree puts it at 165.
    origin.x = fIsPopup ? r.left - placeholderWidth() + 5 : r.right + 5;
    origin.y = r.top + (r.bottom - r.top) / 2 - fConnectImageList.getImageHeight(0) / 2;
    return true;
}

void KelConnectionTree::drawItemHandles(HTREEITEM item, CDC* dc)
{
    CImageList* images = fConnectImageList.getImageList();
    POINT at {};
    if (!dc || !images || !handleOrigin(item, at))
        return;
    KelProjectElement* element = getProjEl(item);
    if (!element)
        return;
    const int handle = getHandleIndex(element->getKind());
    if (handle < 0)
        return;
    const int count = element->numConnections(getItemPath(item), KelTroughControl::fCurrentConnection, fIsPopup);
    // In a popup the handle for a new connection comes first and the existing ones follow. The
    // left tree has it last, and only while there is a right tree to connect to. pressHandle walks
    // the slots in the same order, so a change here must be made there too.
    if (fIsPopup) {
        images->Draw(dc, handle + 4, at, ILD_TRANSPARENT);
        at.x += kHandleSpacing;
    }
    for (int i = 0; i < count; ++i) {
        images->Draw(dc, handle, at, ILD_TRANSPARENT);
        at.x += kHandleSpacing;
    }
    if (!fIsPopup && KelTroughControl::fCurrentRightTree)
        images->Draw(dc, handle + 4, at, ILD_TRANSPARENT);
}

void KelConnectionTree::drawConnectionHandles()
{
    if (!GetSafeHwnd())
        return;
    CDC* dc = GetDC();
    if (!dc)
        return;
    // Mode 2 draws the selected item only. Otherwise the walk goes down the expanded rows and
    // stops at the first one outside the current class.
    if (static_cast<int>(fConnectionMode) == 2) {
        if (HTREEITEM selected = GetSelectedItem())
            drawItemHandles(selected, dc);
    } else {
        for (HTREEITEM item = fCurrentClassItem; item && isInCurrentClass(item); item = GetNextVisibleItem(item))
            drawItemHandles(item, dc);
    }
    ReleaseDC(dc);
    // Wires end on the handles just drawn, so they are asked for after them.
    postDrawWires(kelTroughOwnSide);
}

void KelConnectionTree::postDrawHandles()
{
    // Many events ask for the same redraw, and the flag keeps one message in the queue for all of
    // them. It is set only when posting worked, so a failed post does not block later requests.
    if (fHandlesPosted || !GetSafeHwnd())
        return;
    if (PostMessage(KEL_CT_DRAWHANDLES, 0, 0))
        fHandlesPosted = true;
}

void KelConnectionTree::postDrawWires(KelTroughDirection direction)
{
    if (KelTroughControl::fMovingDialog || !fTrough)
        return;
    // The trough is shared by both trees, so "own side" is turned into left or right here, where
    // the asking tree is known.
    if (direction == kelTroughOwnSide)
        direction = ownSide();
    fTrough->postDrawWires(direction);
}

// ==== the placeholder of the right tree

int KelConnectionTree::computeIndent()
{
    // Counts slots: the most connections on one item, plus one for the new-connection handle.
    // Items with 0, 3 and 1 connections give 4, and a class without connections gives 1.
    int most = 0;
    if (GetSafeHwnd()) {
        for (HTREEITEM item = fCurrentClassItem; item && isInCurrentClass(item); item = GetNextVisibleItem(item)) {
            if (KelProjectElement* element = getProjEl(item)) {
                const int count =
                    element->numConnections(getItemPath(item), KelTroughControl::fCurrentConnection, fIsPopup);
                most = count > most ? count : most;
            }
        }
    }
    return 1 + most;
}

// A count of 0 gives placehold1, 6 gives placehold6 and 20 gives placehold14.
KelAtom KelConnectionTree::placeholderName(int count)
{
    // There are bitmaps for 1 to 14 slots; more connections share the last.
    if (count < 1)
        count = 1;
    if (count > kLargestPlaceholder)
        count = kLargestPlaceholder;
    return KelAtom(("placehold" + std::to_string(count)).c_str());
}

void KelConnectionTree::setPlaceholder(int count)
{
    if (count == fPlaceholderCount)
        return;
    fPlaceholderCount = count;
    SharedPlaceholder& shared = sharedPlaceholder();
    // The list's image size is fixed when it is created, and the bitmap's size depends on the
    // count, so the list is torn down and made again.
    shared.list.DeleteImageList();
    shared.bitmap = placeholderName(count);
    fPlaceholderBitmap = shared.bitmap;
    if (shared.bitmap.isEmpty())
        return;
    shared.list.Create(static_cast<int>(shared.bitmap.getWidth()), static_cast<int>(shared.bitmap.getHeight()),
                       ILC_COLOR24 | ILC_MASK, 1, 1);
    CBitmap picture;
    picture.Attach(static_cast<HBITMAP>(shared.bitmap.getResourceHandle()));
    shared.list.Add(&picture, kTransparent);
    // The CBitmap only borrows the handle. Without Detach its destructor would delete the bitmap
    // that shared.bitmap still refers to.
    picture.Detach();
    if (GetSafeHwnd())
        SetImageList(&shared.list, TVSIL_STATE);
}

void KelConnectionTree::setIndentState(bool on)
{
    if (!GetSafeHwnd())
        return;
    // State image 1 is the placeholder, which takes up room left of the label for the handles to
    // lie on. Index 0 takes it away again.
    for (HTREEITEM item = fCurrentClassItem; item && isInCurrentClass(item); item = GetNextVisibleItem(item))
        SetItemState(item, INDEXTOSTATEIMAGEMASK(on ? 1 : 0), kStateImageMask);
}

// ==== wire stubs and the trough's side

void KelConnectionTree::getHandleStubEndpoints(HTREEITEM item, int handle, CDC* dc, POINT target, POINT& outer,
                                               POINT& inner)
{
    RECT r {};
    if (!item || !GetSafeHwnd() || !GetItemRect(item, &r, TRUE))
        return;
    // The trough draws its wires on a context of the whole screen.
    if (dc)
        ::MapWindowPoints(GetSafeHwnd(), nullptr, reinterpret_cast<POINT*>(&r), 2);
    const long width = fConnectImageList.getImageWidth(0);
    const long height = fConnectImageList.getImageHeight(0);
    // The popup's 20 is handleOrigin's 5 plus one spacing of 15, which steps past the
    // new-connection handle. In the left tree, handle 2 beside a label ending at 160, with images
    // 10 wide, is centred at 30 + 165 + 5 = 200.
    const long start = fIsPopup ? r.left - placeholderWidth() + 20 : r.right + 5;
    inner.x = handle * kHandleSpacing + start + width / 2;
    outer.x = inner.x;
    const long middle = r.top + (r.bottom - r.top) / 2;
    // The stub leaves the handle on the side that faces the target. With the row's middle at 108
    // and images 10 high it runs from 114 down to 119 for a target further down, and otherwise
    // from 103 up to 98.
    if (r.top < target.y) {
        inner.y = middle + height / 2 + 1;
        outer.y = inner.y + 5;
    } else {
        inner.y = middle - height / 2;
        outer.y = inner.y - 5;
    }
}

void KelConnectionTree::buildSideInfo()
{
    if (!fTrough || !fCurrentClassItem || !GetSafeHwnd())
        return;
    const int mode = static_cast<int>(fConnectionMode);
    KelShell* shell = getShell(false);
    // A minimized window reports no items, so the trough gets no wire ends from this tree.
    if (shell && shell->isMinimized())
        return;
    // An item without connections has no wire to end on it and is not given to the trough.
    auto wanted = [this](HTREEITEM item) {
        KelProjectElement* element = getProjEl(item);
        return element && hasHandles(element->getKind())
            && element->numConnections(getItemPath(item), KelTroughControl::fCurrentConnection, fIsPopup) != 0;
    };
    auto give = [this](HTREEITEM item) {
        if (fIsPopup)
            fTrough->addRightItem(item);
        else
            fTrough->addLeftItem(item);
    };
    if (mode == 1 || (mode == 2 && fIsPopup)) {
        if (wanted(fCurrentClassItem))
            give(fCurrentClassItem);
        // The walk takes the expanded rows below the class and stops at the class's next sibling.
        // Members under a collapsed row are passed over, as GetNextVisibleItem does not return
        // them.
        HTREEITEM end = GetNextSiblingItem(fCurrentClassItem);
        for (HTREEITEM item = GetChildItem(fCurrentClassItem); item && item != end; item = GetNextVisibleItem(item)) {
            if (wanted(item))
                give(item);
        }
    } else if (mode == 2) {
        HTREEITEM selected = GetSelectedItem();
        if (selected && wanted(selected))
            give(selected);
    }
}

// ==== moves

void KelConnectionTree::aboutToMove()
{
    // The trough draws on the screen and not in this window, so wires would stay behind at the old
    // place if they were not cleared before the move. moved draws the handles again, which in turn
    // asks for the wires.
    if (!inConnectionMode() || !fTrough)
        return;
    if (fIsPopup) {
        fTrough->clearWires(kelTroughRight, false);
        drawConnectionHandles();
        update();
    } else {
        fTrough->clearWires(kelTroughLeft, false);
    }
}

void KelConnectionTree::moved()
{
    if (inConnectionMode())
        drawConnectionHandles();
}

// ==== window messages

bool KelConnectionTree::handleEvent(LRESULT& result, HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                    bool alreadyHandled)
{
    if (!inConnectionMode())
        return KelTreeCtrl::handleEvent(result, window, message, wParam, lParam, alreadyHandled);

    if (message == KEL_CT_DRAWHANDLES) {
        // A drawing that this process did not post to this window is not
        // ours to act on.
        result = 0;
        if (!ownPost(window))
            return true;
        if (!fIsPopup || isCurrentRightTree())
            drawConnectionHandles();
        // Cleared even when a popup that is no longer the current right tree skipped the drawing;
        // otherwise postDrawHandles would never post again for this tree.
        fHandlesPosted = false;
        result = 1;
        return true;
    }
    if (message == KEL_CT_DRAWWIRES) {
        result = 0;
        // The number is checked before it is cast to a direction below; one beyond kelTroughBoth
        // is dropped with a result of 0.
        if (!ownPost(window) || wParam > kelTroughBoth)
            return true;
        if (fTrough)
            fTrough->drawWires(static_cast<KelTroughDirection>(wParam));
        result = 1;
        return true;
    }

    const bool scrolling = message == WM_HSCROLL || message == WM_VSCROLL;
    const bool scrollEnds = scrolling && LOWORD(wParam) == SB_ENDSCROLL;
    // Wires are removed before the base moves or scrolls the tree, while they are still where they
    // were drawn. SB_ENDSCROLL clears nothing; it brings the handles back further down.
    if (fTrough && (message == WM_WINDOWPOSCHANGING || (scrolling && !scrollEnds)))
        fTrough->clearWires(ownSide(), false);
    if (message == TVM_INSERTITEM && isCurrentRightTree() && lParam) {
        // The caller's structure is changed before the base inserts the item, so a row added to
        // the current right tree has state image 1 from the start, as setIndentState would give
        // it. Its other state bits stay as they were.
        auto* insert = reinterpret_cast<TVINSERTSTRUCT*>(lParam);
        insert->item.mask |= TVIF_STATE;
        insert->item.state = (insert->item.state & ~kStateImageMask) | 0x1000;
        insert->item.stateMask |= kStateImageMask;
    }

    const bool handled = KelTreeCtrl::handleEvent(result, window, message, wParam, lParam, alreadyHandled);
    // An event that was already handled still goes to the base, but none of the follow-up below is
    // done for it.
    if (alreadyHandled)
        return handled;

    // The handles are drawn over the tree's own picture, so a repaint wipes them. Posting the
    // redraw lets the current message finish first.
    if (message == WM_PAINT) {
        if (!fTroughDeleting)
            postDrawHandles();
    } else if (scrollEnds || message == TVM_INSERTITEM) {
        postDrawHandles();
    } else if (message == KEL_REBOUND_NOTIFY || message == WM_REFLECT_BASE + WM_NOTIFY) {
        auto* header = reinterpret_cast<NMHDR*>(lParam);
        // Notifications from other windows that pass through here, such as a child's, are ignored.
        if (header && header->hwndFrom == GetSafeHwnd())
            treeNotified(header->code);
    }
    return handled;
}

void KelConnectionTree::treeNotified(UINT code)
{
    switch (code) {
    case TVN_SELCHANGED:
        postDrawHandles();
        update();
        // Mode 1 shows the whole class, so a new selection matters only if it changes the class,
        // which findCurrentClass checks. In mode 2 the left tree's wires belong to the selected
        // item, so wires and transformers are renewed at each selection.
        if (static_cast<int>(fConnectionMode) == 1) {
            findCurrentClass(true);
            return;
        }
        if (fTrough)
            fTrough->clearWires(kelTroughBoth, false);
        findCurrentClass(true);
        if (fTrough)
            fTrough->buildTransformerList();
        return;
    case TVN_ITEMEXPANDING:
        // The rows below are about to shift, so the wires go before they do.
        if (fTrough)
            fTrough->clearWires(kelTroughBoth, true);
        update();
        return;
    case TVN_ITEMEXPANDED:
        if (fIsPopup) {
            // The order matters: computeIndent starts from the current class item, and
            // setIndentState shows the image that setPlaceholder has just put in the list. Rows
            // that have appeared with the expansion get their state here as well.
            findCurrentClass(false);
            setPlaceholder(computeIndent());
            setIndentState(true);
        }
        findCurrentClass(true);
        if (fTrough)
            fTrough->buildTransformerList();
        return;
    default:
        return;
    }
}

// ==== presses on handles

void KelConnectionTree::dropPickedWire()
{
    fSelectedTransformer = nullptr;
    // -1 stands for no picked wire, and draggingWire tests for exactly that.
    fSelectedWire = -1;
    postDrawWires(kelTroughOwnSide);
}

// The right tree may change wires only when the current connection is a member of the class the
// left tree is showing. A missing connection, left tree or parent gives false.
bool KelConnectionTree::connectionBelongsHere()
{
    KelConnectionEl* connection = KelTroughControl::fCurrentConnection;
    auto* member = dynamic_cast<KelMemberEl*>(connection);
    KelConnectionTree* left = KelTroughControl::fTree;
    return member && left && member->parent() && member->parent() == left->getCurrentClass();
}

bool KelConnectionTree::pickWire(HTREEITEM item, int handle)
{
    fSelectedWire = handle;
    KelProjectElement* element = getProjEl(item);
    KelProjectElement* connected =
        connectedElement(KelTroughControl::fCurrentConnection, element, getItemPath(item), fIsPopup, handle);
    // A handle can also stand for a control element that shows the member. That has no transformer
    // to select, so the pick is undone and the press goes on to the base tree.
    if (!connected || connected->getKind() == KelProjectElement::kelControlKind) {
        fSelectedTransformer = nullptr;
        fSelectedWire = -1;
        return false;
    }
    auto* side = dynamic_cast<KelTypeElementEl*>(connected);
    fSelectedTransformer = fTrough && side ? fTrough->getTransformerFromMapper(side->parent()) : nullptr;
    if (!fSelectedTransformer)
        return false;
    fSelectedTransformer->selectWire(element, ownSide(), handle);
    return true;
}

bool KelConnectionTree::mouse(KelMouseInfo& info)
{
    if (!inConnectionMode() || info.fKind != kelMouseDown || info.fButton != kelLeftButton)
        return KelTreeCtrl::mouse(info);
    if (pressHandle(info.fPoint))
        return true;
    return KelTreeCtrl::mouse(info);
}

bool KelConnectionTree::pressHandle(const KelPoint& point)
{
    UINT flags = 0;
    HTREEITEM item = GetSafeHwnd() ? HitTest(CPoint(point.x, point.y), &flags) : nullptr;
    // Each kind of tree tests the area its handles lie in: the state image in a popup, the space
    // right of the label in the left tree. A press elsewhere lets go of the picked wire.
    const UINT area = fIsPopup ? TVHT_ONITEMSTATEICON : TVHT_ONITEMRIGHT;
    if (!item || !(flags & area)) {
        dropPickedWire();
        return false;
    }
    KelProjectElement* element = getProjEl(item);
    if (!element || !hasHandles(element->getKind()))
        return false;
    POINT origin {};
    if (!fConnectImageList.getImageList() || !handleOrigin(item, origin))
        return false;
    const long width = fConnectImageList.getImageWidth(0);
    const long height = fConnectImageList.getImageHeight(0);
    // Starts on the first slot and moves one spacing per slot, in step with drawItemHandles. With
    // the origin at 165 and images 10 wide, the second slot covers 180 up to but not including
    // 190.
    CRect spot(origin.x, origin.y, origin.x + width, origin.y + height);
    const CPoint at(point.x, point.y);
    const int handle = getHandleIndex(element->getKind());
    const int count = element->numConnections(getItemPath(item), KelTroughControl::fCurrentConnection, fIsPopup);
    const bool mayEditHere = !fIsPopup || (isCurrentRightTree() && connectionBelongsHere());

    if (fIsPopup && handle >= 0) {
        if (spot.PtInRect(at)) {
            if (mayEditHere && fTrough) {
                fTrough->createFromRight(item);
                // The new connection may give an item more handles than the placeholder has room
                // for, so the width is worked out again before the handles are drawn.
                setPlaceholder(computeIndent());
                postDrawHandles();
            } else {
                showMessage(10020, 10021);
            }
            return true;
        }
        spot.OffsetRect(kHandleSpacing, 0);
    }
    for (int i = 0; i < count; ++i) {
        if (spot.PtInRect(at)) {
            if (!mayEditHere) {
                showMessage(10020, 10022);
                return true;
            }
            return pickWire(item, i);
        }
        spot.OffsetRect(kHandleSpacing, 0);
    }
    // The rectangle now lies one slot past the last existing handle, where drawItemHandles puts
    // the left tree's new-connection handle. With 2 connections that is 30 pixels right of the
    // first.
    if (!fIsPopup && KelTroughControl::fCurrentRightTree && KelTroughControl::fCurrentConnection && handle >= 0
        && spot.PtInRect(at)) {
        auto* member = dynamic_cast<KelMemberEl*>(KelTroughControl::fCurrentConnection);
        if (member && member->parent() && member->parent() == getCurrentClass() && fTrough)
            fTrough->createFromLeft(item);
        else
            showMessage(10020, 10021);
        return true;
    }
    return false;
}

// ==== the Delete key

bool KelConnectionTree::deletesCurrentWire()
{
    // The direction test leaves the key to the tree on the side the wire was selected from, so the
    // other tree treats Delete as usual.
    return inConnectionMode() && fTrough && KelTroughControl::fCurrentWire
        && KelTroughControl::fCurrentWireDirection == ownSide();
}

bool KelConnectionTree::key(KelKeyInfo& info)
{
    if (info.fMessage == WM_KEYUP && info.fKey == VK_DELETE && deletesCurrentWire()) {
        fTrough->deleteCurrentWire();
        return true;
    }
    return KelTreeCtrl::key(info);
}

BOOL KelConnectionTree::PreTranslateMessage(MSG* message)
{
    // The press is swallowed so that the base tree does not act on it as well; the wire itself is
    // deleted on release, in key.
    if (message && message->message == WM_KEYDOWN && message->wParam == VK_DELETE && message->hwnd == GetSafeHwnd()
        && deletesCurrentWire())
        return TRUE;
    return KelTreeCtrl::PreTranslateMessage(message);
}

// ==== dragging a wire end

bool KelConnectionTree::draggingWire() const { return inConnectionMode() && fSelectedWire != -1; }

void KelConnectionTree::getDragDropData(KelDragDropData& data)
{
    if (!draggingWire() || !data.fItems) {
        KelTreeCtrl::getDragDropData(data);
        return;
    }
    // Whatever the list held is replaced by one entry, the pressed element with its index under
    // its parent. A root item goes in with index -1 and no parent.
    data.fItems->removeAllItems();
    HTREEITEM item = GetSafeHwnd() ? HitTest(CPoint(data.fSourcePoint.x, data.fSourcePoint.y)) : nullptr;
    KelProjectElement* element = getProjEl(item);
    if (!element)
        return;
    HTREEITEM parent = GetParentItem(item);
    long index = -1;
    KelProjectElement* parentElement = nullptr;
    if (parent) {
        parentElement = getProjEl(parent);
        if (KelTreeEl* node = getTreeEl(parent))
            index = node->getItemIndex(item);
    }
    data.fItems->addItem(KelData(static_cast<const KelProbeObject*>(element)), index, parentElement, nullptr);
}

void KelConnectionTree::removeDragDropData(KelDragDropData& data)
{
    // acceptDrop has already moved the wire's end, and the dragged member stays in the tree, so
    // there is nothing to take out.
    if (!draggingWire())
        KelTreeCtrl::removeDragDropData(data);
}

bool KelConnectionTree::isDragSource(KelDragDropData& data)
{
    if (!draggingWire())
        return KelTreeCtrl::isDragSource(data);
    // A wire's end can only be moved within the tree it was picked in.
    return data.fSourceView == data.fDestinationView;
}

KelObject* KelConnectionTree::getParentObjectAndIndexesFromPoint(KelPoint point, long& item, long& index,
                                                                 KelObject*& container)
{
    if (!draggingWire())
        return KelTreeCtrl::getParentObjectAndIndexesFromPoint(point, item, index, container);
    // The tree as a whole is named as the target. Which item is meant is worked out from the drop
    // point in mightAcceptDrop and acceptDrop.
    item = -1;
    index = -1;
    container = nullptr;
    return this;
}

void KelConnectionTree::drawDropHint(KelDragDropData& data, bool show)
{
    if (!draggingWire())
        KelTreeCtrl::drawDropHint(data, show);
}

HTREEITEM KelConnectionTree::itemAt(const KelPoint& point)
{
    return GetSafeHwnd() ? HitTest(CPoint(point.x, point.y)) : nullptr;
}

bool KelConnectionTree::mightAcceptDrop(KelDragDropData& data)
{
    // The project window's own list of views never lands on a tree.
    if (data.fSourceView && data.fSourceView->kelGetMetaObject()
        && data.fSourceView->kelGetMetaObject()->className() == atom("KelListbox") && data.fItems
        && data.fItems->getLength() > 0) {
        auto* carried = dynamic_cast<KelObject*>(static_cast<KelProbeObject*>(data.fItems->getItem(0).fValue));
        if (carried && carried->kelGetMetaObject() && carried->kelGetMetaObject()->className() == atom("KelProjectView"))
            return false;
    }
    if (!draggingWire())
        return KelTreeCtrl::mightAcceptDrop(data);
    if (data.fSourceView != this || !fSelectedTransformer || !fSelectedTransformer->fTransformer)
        return false;
    HTREEITEM start = itemAt(data.fSourcePoint);
    HTREEITEM target = itemAt(data.fDestinationPoint);
    KelProjectElement* targetElement = getProjEl(target);
    // Dropping the end back on the item it came from is refused, as are items that take no
    // handles.
    if (!target || target == start || !targetElement || !hasHandles(targetElement->getKind()))
        return false;
    KelMapperEl* mapper = fSelectedTransformer->fTransformer;
    KelMapElement* transformer = mapper->getTransformer();
    if (!transformer)
        return false;
    KelTypeElement* ownSideElement =
        fIsPopup ? mapper->getRightSideRealTypeElement() : mapper->getLeftSideRealTypeElement();
    KelTypeElement* otherSide = fIsPopup ? mapper->getLeftSideRealTypeElement() : mapper->getRightSideRealTypeElement();
    // The target's type element is tried out: the transformer validates it against the unchanged
    // other side, and the mapper is not altered here.
    KelRef<KelTypeElement> trial = targetElement->createTypeElement(getItemPath(target));
    KelRef<KelTypeElement> held;
    if (auto* list = dynamic_cast<KelTypeElementList*>(ownSideElement)) {
        // Only the dragged member's entry of a list is replaced.
        auto* copy = new KelTypeElementList;
        if (KelTable* table = list->getProperties()) {
            copy->setProperties(*table, nullptr);
            // getProperties hands this table over to its caller, so it is deleted once the copy
            // has been filled.
            delete table;
        }
        KelProjectElement* startElement = getProjEl(start);
        KelRef<KelTypeElement> dragged = startElement ? startElement->createTypeElement(getItemPath(start)) : nullptr;
        for (long i = 0; i < copy->getLength(); ++i) {
            // The loop ends at the first match, so entries that shift after the deletion do not
            // matter. With entries x, y and z, dragging y onto w validates x, z and w.
            if (sameTypeElement(copy->getElement(i), dragged)) {
                copy->deleteElement(i);
                break;
            }
        }
        copy->pushElement(trial);
        held = copy;
    } else {
        held = trial;
    }
    return transformer->validate(held, otherSide);
}

bool KelConnectionTree::acceptDrop(KelDragDropData& data)
{
    if (!draggingWire())
        return KelTreeCtrl::acceptDrop(data);
    if (!fSelectedTransformer || !fSelectedTransformer->fTransformer)
        return false;
    KelMapperEl* mapper = fSelectedTransformer->fTransformer;
    HTREEITEM start = itemAt(data.fSourcePoint);
    HTREEITEM target = itemAt(data.fDestinationPoint);
    KelProjectElement* wireElement = getProjEl(start);
    KelProjectElement* targetElement = getProjEl(target);
    if (!targetElement)
        return false;
    // The path is one shared object: the start's is copied before the
    // target's is formed.
    KelObjectPath* startPath = getItemPath(start);
    KelObjectPath removed;
    if (startPath) {
        removed = *startPath;
        removed.setPathType(startPath->getPathType());
    }
    if (wireElement) {
        // The old end is taken off before the new one is added. A member without a path of its own
        // is removed with a null path, the form in which getItemPath reports it.
        if (fIsPopup)
            mapper->removeRightSide(wireElement, startPath ? &removed : nullptr);
        else
            mapper->removeLeftSide(wireElement, startPath ? &removed : nullptr);
    }
    if (fIsPopup)
        mapper->addRightSide(targetElement, getItemPath(target));
    else
        mapper->addLeftSide(targetElement, getItemPath(target));
    // The pick has to end with the drop, or draggingWire would keep sending later drags down the
    // wire branch.
    fSelectedTransformer = nullptr;
    fSelectedWire = -1;
    if (fTrough)
        fTrough->clearWires(kelTroughBoth, false);
    if (KelTroughControl::fTree)
        KelTroughControl::fTree->invalidateView(true);
    if (fTrough)
        fTrough->buildTransformerList();
    // The move may have changed how many connections the right tree's items have, so its
    // placeholder is sized again before it repaints.
    if (KelConnectionTree* right = KelTroughControl::fCurrentRightTree) {
        right->setPlaceholder(right->computeIndent());
        right->invalidateView(true);
    }
    return true;
}

// ==== properties

KelTable& KelConnectionTree::getProperties(bool forEditing)
{
    KelTable& table = KelTreeCtrl::getProperties(forEditing);
    const KelAtom name = fConnectImageList.getName();
    // An editor gets a chooser object built from the current name. Otherwise the bare name is
    // written, and no entry at all when none is set.
    if (forEditing)
        table.set(atom("Connect Image List"),
                  KelData(static_cast<const KelProbeObject*>(new KelChooseImageList(name))));
    else if (name != KelAtom())
        table.set(atom("Connect Image List"), KelData(name));
    return table;
}

void KelConnectionTree::setProperties(KelTable& instance, KelTable& local, bool forEditing)
{
    KelTreeCtrl::setProperties(instance, local, forEditing);
    fConnectImageList = KelChooseImageList::chosenName(instance, atom("Connect Image List"));
    // A connection element's own tree is described as a popup.
    for (KelTable* table : { &local, &instance }) {
        // The local table is asked first, and the first entry found settles the flag. With no
        // entry in either table it keeps its value.
        if (table->entryExists(atom("Is Popup"))) {
            fIsPopup = static_cast<bool>(table->get(atom("Is Popup")));
            break;
        }
    }
}

// ==== class glue: the three registered fields, no functions of its own

KEL_FNOFT_H(KelConnectionTree)
KEL_FNOFT_T(KelConnectionTree)
KEL_FNOFT_ET(KelConnectionTree)
KEL_FNOPT_H(KelConnectionTree, KelTreeCtrl, 0)
KEL_FNOPT_T(KelConnectionTree)
KEL_FIOFT_H(KelConnectionTree)
KEL_FIOFT_SV(KelConnectionTree, KelNum<int>, 0)
KEL_FIOFT_V(KelConnectionTree, KelNum<bool>, 1)
KEL_FIOFT_SV(KelConnectionTree, KelRef<KelTroughControl>, 2)
KEL_FIOFT_T(KelConnectionTree)
KEL_FIOFT_E(KelConnectionTree, fConnectionMode)
KEL_FIOFT_E(KelConnectionTree, fIsPopup)
KEL_FIOFT_E(KelConnectionTree, fTrough)
KEL_FIOFT_ET(KelConnectionTree)
KEL_FIOPT_H(KelConnectionTree, KelTreeCtrl, 3)
KEL_FIOPT_E(KelConnectionTree, 0, 1)
KEL_FIOPT_E(KelConnectionTree, 1, 0)
KEL_FIOPT_E(KelConnectionTree, 2, 1)
KEL_FIOPT_T(KelConnectionTree)
KEL_CTC(KelConnectionTree, 0, KEL_BUILDER)
KEL_CREATE(KelConnectionTree)
KEL_GET_MO(KelConnectionTree)
KEL_BUILDER_FORCE_INSTANTIATE(KelConnectionTree)
