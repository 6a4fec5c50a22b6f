// The tree's nodes: reading an object's label, image, enabled state and
// child array by the view's member names, inserting and updating the
// native item, filling children when expanded, the probes that carry later
// changes of the object and its array to the control, the selection
// written back to the arrays and reported to the root, label validation,
// and the path from the top of the tree to a node.
#include <ctreevw.hpp>

#include <arglist.hpp>
#include <fielddesc.hpp>
#include <kelcoredata.hpp>
#include <metaobj.hpp>
#include <nslist.hpp>
#include <string.hpp>

#include <platform/kernel.hpp>

namespace {

constexpr unsigned short kProbeFlags = 1024;
const char kNoName[] = "No Name Found";
const KelAtom kIsArray("Is Array");
const KelAtom kThis("this");

// Gives null for a value that is neither an object nor a probe object, and also for a probe object
// that is not a KelObject, since the dynamic_cast then fails. Callers pass the null on instead of
// testing types themselves.
KelObject* objectOf(const KelData& value)
{
    if (value.getType() != kelObjectType && value.getType() != kelProbeObjectType)
        return nullptr;
    return dynamic_cast<KelObject*>(static_cast<KelProbeObject*>(value));
}

// The array's path context for one expansion, reset on every exit.
class PathScope {
public:
    PathScope(KelBaseArray& array, KelPathContext* context) : fArray(array) { fArray.setPathContext(context); }
    ~PathScope() { fArray.setPathContext(nullptr); }
    PathScope(const PathScope&) = delete;
    PathScope& operator=(const PathScope&) = delete;

private:
    KelBaseArray& fArray;
};

// The process's current path for one report, put back on every exit.
class CurrentPathScope {
public:
    explicit CurrentPathScope(KelPathContext* context) { KelPathContext::fCurrentPath = context; }
    ~CurrentPathScope() { KelPathContext::fCurrentPath = nullptr; }
    CurrentPathScope(const CurrentPathScope&) = delete;
    CurrentPathScope& operator=(const CurrentPathScope&) = delete;
};

// Sets a flag for the length of a block and puts the earlier value back on every exit, exceptions
// included. Because the old value is saved, nested scopes on the same flag unwind correctly.
class FlagScope {
public:
    FlagScope(bool& flag, bool value) : fFlag(flag), fSaved(flag) { fFlag = value; }
    ~FlagScope() { fFlag = fSaved; }
    FlagScope(const FlagScope&) = delete;
    FlagScope& operator=(const FlagScope&) = delete;

private:
    bool& fFlag;
    bool fSaved;
};

// Calls a function of the object by index; false when the call is refused.
bool callFunction(KelObject& object, long index, KelParameterList& parameters, KelData& result)
{
    // Only a thrown KelString counts as a refusal; another exception type passes through to the
    // caller. The return value is fetched inside the try, so a KelString thrown while reading it
    // also gives false.
    try {
        object.functionInvoke(index, parameters);
        parameters.getReturnValue(result);
        return true;
    } catch (const KelString&) {
        return false;
    }
}

} // namespace

// ==== making and dropping a node

KelTreeEl::KelTreeEl(KelObject* object, KelTreeCtrl* view, HTREEITEM parent, HTREEITEM after)
    : fTree(view), fElement(object)
{
    // Only the first top-level node of a view with fShowRoot off becomes the hidden root. Its
    // children are also inserted under TVI_ROOT, but by then fHiddenRootNode is set, so they get
    // ordinary native items.
    const bool hidden = parent == TVI_ROOT && !view->fShowRoot && !view->fHiddenRootNode;
    if (hidden)
        view->fHiddenRootNode = this;
    TVINSERTSTRUCT insert {};
    insert.hParent = parent;
    insert.hInsertAfter = after;
    // Has to run before the insert message: it reads the child array and label from the object and
    // points the item at this node.
    setup(insert.item);
    if (hidden)
        fItem = TVI_ROOT;
    else
        fItem = reinterpret_cast<HTREEITEM>(view->send(TVM_INSERTITEM, 0, reinterpret_cast<LPARAM>(&insert)));
    // The array itself says whether it is open under the view's selection id, so a node built
    // again comes up in the state the data remembers.
    bool expanded = false;
    if (fChildren) {
        expanded = fChildren->isExpanded(view->getSelectionId(), nullptr);
        if (realItem())
            markChildren(fChildren->length() > 0);
    }
    // Data that holds an object again below itself would be expanded
    // without end: such a node waits for the user to open it.
    if (hidden || (expanded && realItem() && !objectAbove(fElement))) {
        // The child items are inserted before TVM_EXPAND, because the control can only open an
        // item that has children. A hidden root is filled whatever its array says, since the user
        // has no item to open it with; having no native item, it skips the message.
        aboutToExpand();
        if (realItem())
            view->send(TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(fItem));
    }
    // Comes last so that the array's expand call made while filling the children does not come
    // back to this node as a change.
    insertProbes();
}

KelTreeEl::~KelTreeEl()
{
    // The probes hold a raw pointer to this node as their client, so they have to go before the
    // node does. The view's two pointers are cleared only if they still name this node; another
    // node may have taken the role since.
    removeProbes();
    if (fTree && fTree->fSelectedNode == this)
        fTree->fSelectedNode = nullptr;
    if (fTree && fTree->fHiddenRootNode == this)
        fTree->fHiddenRootNode = nullptr;
}

KelTreeEl& KelTreeEl::operator=(const KelTreeEl& other)
{
    if (&other == this)
        return *this;
    fTree = other.fTree;
    fChildren = other.fChildren;
    fElement = other.fElement;
    fItem = other.fItem;
    fListening = other.fListening;
    fExpanding = other.fExpanding;
    fChildrenShown = other.fChildrenShown;
    fEnabled = other.fEnabled;
    fLabel = other.fLabel;
    fEnableMember = other.fEnableMember;
    fLabelMember = other.fLabelMember;
    fTypeMember = other.fTypeMember;
    for (int i = 0; i < 7; ++i)
        fArrayProbeIDs[i] = other.fArrayProbeIDs[i];
    fProbedArray = other.fProbedArray;
    return *this;
}

// Compares by identity against the nodes of the native parents. With data A, B, A nested in each
// other, the second A finds the first one two levels up and gets true, so it is left closed
// instead of being expanded without end.
bool KelTreeEl::objectAbove(KelObject* object)
{
    if (!object || !realItem())
        return false;
    for (HTREEITEM item = fTree->nextItem(fItem, TVGN_PARENT); item; item = fTree->nextItem(item, TVGN_PARENT)) {
        KelTreeEl* node = fTree->getTreeEl(item);
        if (node && node->fElement == object)
            return true;
    }
    return false;
}

// Refreshes the cached children, label and enabled state, then fills the item without sending it.
// The constructor sends it as an insert and set() as an update; both pass a zeroed item, so the
// image fields stay 0 when there is no native image list.
void KelTreeEl::setup(TVITEM& item)
{
    getObjectChildren();
    fLabel = getLabel(fElement);
    fEnabled = true;
    // With no enable member configured, nodes count as enabled. A configured name that cannot be
    // read gives the opposite, because getEnable answers false.
    if (fTree->getEnableName() != KelAtom())
        fEnabled = getEnable(fElement);
    item.mask = TVIF_TEXT | TVIF_IMAGE | TVIF_PARAM | TVIF_SELECTEDIMAGE | TVIF_CHILDREN;
    if (fTree->hasNativeImageList())
        item.iImage = item.iSelectedImage = static_cast<int>(getType(fElement));
    // The item borrows the buffer of fLabel, so it has to be sent before fLabel is assigned again.
    item.pszText = const_cast<char*>(static_cast<const char*>(fLabel));
    // The native item carries the node's address, so the node must stay at that address for as
    // long as the item exists.
    item.lParam = reinterpret_cast<LPARAM>(this);
    item.cChildren = 0;
    if (fChildren) {
        {
            // The compute signal is fired before the length is read, so children that a listener
            // adds in response are already counted for the expand button.
            KelProbeClientActiveGuard guard(false);
            fChildren->sComputeChildren.fireProbes();
        }
        item.cChildren = fChildren->length() > 0 ? 1 : 0;
    }
}

// Leaves fChildren null on each path that finds no usable array, and the rest of the class treats
// null as a node without children. An object that is itself a data array serves as its own child
// list, without any member lookup.
void KelTreeEl::getObjectChildren()
{
    fChildren = nullptr;
    if (!fElement)
        return;
    KelMetaObject* meta = fElement->kelGetMetaObject();
    if (meta && meta->isA(KelAtom("KelObjectDataArray"))) {
        fChildren = dynamic_cast<KelBaseArray*>(static_cast<KelObject*>(fElement));
        return;
    }
    KelMetaObject::MetaType kind = KelMetaObject::kelMetaNone;
    const long index = meta ? meta->getIndexFromMemberName(fTree->getChildListName(), kind) : -1;
    // Index 0 is refused here along with -1, unlike in getObjectMember, which refuses only
    // negative indexes. The message names the class so that a wrong member name in the view can be
    // traced.
    if (index < 1) {
        std::string text = "Child List Member not set correctly for class: ";
        text += meta ? static_cast<const char*>(meta->className()) : "";
        text += ".\n";
        OutputDebugString(text.c_str());
        return;
    }
    KelData value;
    if (kind == KelMetaObject::kelMetaField) {
        KelFieldDescriptor field(meta, index);
        // A field counts as a child list only if it carries the "Is Array" attribute; a missing
        // attribute reads as false.
        if (!field.isLegal() || !static_cast<bool>(field.getAttribute(kIsArray, KelData(false))))
            return;
        fElement->getField(index, value);
    } else {
        KelFunctionDescriptor function(meta, index);
        if (!function.isLegal())
            return;
        // A function member is called without arguments, and what it returns is used as the child
        // array.
        KelParameterList none;
        if (!callFunction(*fElement, index, none, value))
            return;
    }
    // A value that is not an object, or an object that is not an array, ends as null here and the
    // node simply has no children.
    fChildren = dynamic_cast<KelBaseArray*>(objectOf(value));
}

// Reads a member by name, whether it is a field or a function without arguments. The index and
// kind are stored in member even if the read then fails, because probeMember later uses them to
// decide what to watch. An empty value, type 0, counts as not found.
bool KelTreeEl::getObjectMember(KelObject* object, KelData& out, const KelAtom& name, Member& member)
{
    if (!object)
        return false;
    KelMetaObject* meta = object->kelGetMetaObject();
    if (!meta)
        return false;
    KelMetaObject::MetaType kind = KelMetaObject::kelMetaNone;
    const long index = meta->getIndexFromMemberName(name, kind);
    member.index = static_cast<short>(index);
    member.isField = kind == KelMetaObject::kelMetaField;
    if (index < 0)
        return false;
    if (member.isField) {
        object->getField(index, out);
        return out.getType() != 0;
    }
    KelFunctionDescriptor function(meta, index);
    if (!function.isLegal())
        return false;
    KelParameterList none;
    if (!callFunction(*object, index, none, out))
        return false;
    // A function may return a probe object in place of a plain value; the value it holds is then
    // taken. It is read into a separate KelData first, because out is still the source of the
    // pointer.
    if (out.getType() == kelProbeObjectType) {
        if (auto* referred = static_cast<KelProbeObject*>(out)) {
            KelData own;
            referred->getKelData(own);
            out = own;
        }
    }
    return out.getType() != 0;
}

KelString KelTreeEl::getLabel(KelObject* object)
{
    KelData value;
    if (!getObjectMember(object, value, fTree->getLabelName(), fLabelMember))
        return KelString(kNoName);
    return KelString(value);
}

long KelTreeEl::getType(KelObject* object)
{
    // The number is used directly as the image index. A missing member or a bitmap value falls
    // back to image 0.
    KelData value;
    if (!getObjectMember(object, value, fTree->getTypeName(), fTypeMember) || value.getType() == kelBitmapType)
        return 0;
    return static_cast<long>(value);
}

bool KelTreeEl::getEnable(KelObject* object)
{
    KelData value;
    if (!getObjectMember(object, value, fTree->getEnableName(), fEnableMember))
        return false;
    return static_cast<bool>(value);
}

// Child items exist only after an expansion, so the control cannot work out by itself whether to
// draw an expand button. It has to be told whenever the array becomes empty or stops being empty.
void KelTreeEl::markChildren(bool has)
{
    if (!realItem())
        return;
    TVITEM item {};
    item.mask = TVIF_CHILDREN | TVIF_HANDLE;
    item.hItem = fItem;
    item.cChildren = has ? 1 : 0;
    fTree->send(TVM_SETITEM, 0, reinterpret_cast<LPARAM>(&item));
}

void KelTreeEl::setItemText()
{
    if (!realItem())
        return;
    TVITEM item {};
    item.mask = TVIF_TEXT | TVIF_HANDLE;
    item.hItem = fItem;
    item.pszText = const_cast<char*>(static_cast<const char*>(fLabel));
    fTree->send(TVM_SETITEM, 0, reinterpret_cast<LPARAM>(&item));
}

// ==== children

bool KelTreeEl::arrayExpanded()
{
    return fChildren && fChildren->isExpanded(fTree->getSelectionId(), nullptr);
}

// Reports the native state, while arrayExpanded reports the state of the data. The two can differ
// for a time, and expandChanged brings them together. A hidden root gives false here, which is why
// callers test isHiddenRoot() as well.
bool KelTreeEl::expandedItem()
{
    if (!realItem())
        return false;
    return (fTree->send(TVM_GETITEMSTATE, reinterpret_cast<WPARAM>(fItem), TVIS_EXPANDED) & TVIS_EXPANDED) != 0;
}

// Walks the native siblings, so a position in the tree has to match the position in the array. The
// hidden root's children are the control's top-level items, hence the different start. Index 2
// takes the first child and steps twice; an index past the end gives null.
HTREEITEM KelTreeEl::getItemFromIndex(long index)
{
    if (index < 0)
        return nullptr;
    HTREEITEM item = fTree->nextItem(isHiddenRoot() ? nullptr : fItem, isHiddenRoot() ? TVGN_ROOT : TVGN_CHILD);
    for (long i = 0; item && i < index; ++i)
        item = fTree->nextItem(item, TVGN_NEXT);
    return item;
}

// The reverse of getItemFromIndex: it gives -1 for null and for an item that is not a direct child
// of this node.
long KelTreeEl::getItemIndex(HTREEITEM child)
{
    if (!child)
        return -1;
    long index = 0;
    for (HTREEITEM item = getItemFromIndex(0); item; item = fTree->nextItem(item, TVGN_NEXT), ++index) {
        if (item == child)
            return index;
    }
    return -1;
}

void KelTreeEl::addChild(long index, HTREEITEM after)
{
    // An array can contain the very object it belongs to. While simulating, such an element is
    // left out of the tree.
    KelObject* element = objectOf(fChildren->elementAt(index));
    if (element && element == fElement && KelCoreData::getisSimulating()())
        return;
    fTree->addElement(element, isHiddenRoot() ? TVI_ROOT : fItem, after);
}

void KelTreeEl::aboutToExpand()
{
    if (!fChildren)
        return;
    // Expanding can run code that gives this node another array, so a local reference keeps the
    // present one alive to the end. The context is declared before its scope and therefore
    // outlives it: the array's pointer is cleared before the context goes away.
    KelRef<KelBaseArray> children = fChildren;
    KelTreePathContext context(fTree, this);
    PathScope path(*children, &context);
    const long selection = fTree->getSelectionId();
    if (!children->isExpanded(selection, nullptr)) {
        // The expand call changes the array's expansion state, which expandChanged is listening
        // to. The flag makes that callback return at once instead of expanding a second time.
        FlagScope expanding(fExpanding, true);
        children->expand(true, selection, nullptr);
    }
    // The array may still be closed after the request, and then nothing is inserted.
    // fChildrenShown stops a second call from adding the same children twice.
    if (!children->isExpanded(selection, nullptr) || fChildrenShown)
        return;
    const long count = children->length();
    // An empty array leaves fChildrenShown false, so that the first element added later is still
    // shown through insertChanged.
    if (count <= 0)
        return;
    fChildrenShown = true;
    // The count is fixed at the start so that elements added during the loop do not prolong it,
    // and the current length is tested again in case the array shrinks meanwhile.
    for (long i = 0; i < count && i < children->length(); ++i)
        addChild(i, TVI_LAST);
}

void KelTreeEl::justCollapsed()
{
    // When expandChanged leads here, fExpanding is false and the array is already closed, so only
    // the native side is cleared.
    if (fExpanding && fChildren)
        fChildren->expand(false, fTree->getSelectionId(), nullptr);
    fChildrenShown = false;
    // Deleting the children can remove the selected item, and the control then moves the caret
    // elsewhere. The old handle is kept only for comparison, as its item may be gone by the time
    // it is used.
    HTREEITEM before = fTree->nextItem(nullptr, TVGN_CARET);
    // Index 0 is right each time because the remaining children move up after a deletion. If the
    // control refuses one, the loop has to stop or it would ask for the same item forever.
    while (HTREEITEM child = getItemFromIndex(0)) {
        if (!fTree->send(TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(child)))
            break;
    }
    HTREEITEM after = fTree->nextItem(nullptr, TVGN_CARET);
    if (after && after != before) {
        if (KelTreeEl* node = fTree->getTreeEl(after))
            node->select(true);
    }
}

void KelTreeEl::expandChanged(KelProbeObject*)
{
    // Besides the empty and hidden cases, this ignores changes the node is causing itself
    // (fExpanding) and views that do not follow the array's expansion.
    if (!fChildren || fChildren->length() < 1 || fExpanding || !fTree->fFollowArrayExpansion || isHiddenRoot())
        return;
    // The array can be shared by several selection ids; a change made under another id does not
    // concern this view.
    if (static_cast<long>(fChildren->fCurrentSelectionID) != fTree->getSelectionId())
        return;
    const bool on = fChildren->isExpanded(fTree->getSelectionId(), nullptr);
    // Acts only if data and control disagree. Opening inserts the children before the expand
    // message; closing collapses first and then deletes them, so that the next opening builds them
    // afresh.
    if (on && !expandedItem()) {
        markChildren(true);
        aboutToExpand();
        fTree->send(TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(fItem));
    } else if (!on && expandedItem()) {
        fTree->send(TVM_EXPAND, TVE_COLLAPSE, reinterpret_cast<LPARAM>(fItem));
        justCollapsed();
    }
}

// ==== probes

long KelTreeEl::findMemberProbe(bool isField, short index)
{
    // A field can be watched directly, but a function's result cannot, so the field associated
    // with the function is watched in its place. The answer -1 tells probeMember to watch the
    // whole object, which is also the case for a function associated with "this" or with nothing.
    if (isField)
        return index;
    KelMetaObject* meta = fElement ? fElement->kelGetMetaObject() : nullptr;
    if (!meta || index < 0)
        return -1;
    KelFunctionDescriptor function(meta, index);
    const KelAtom field = function.getAssociatedFieldName();
    if (field == KelAtom() || field == kThis)
        return -1;
    return meta->getFieldIndex(field);
}

// Needs the index that getObjectMember stored, so the member has to be read first. A label
// function associated with field 3 puts the probe on field 3; one associated with "this" puts it
// on the object.
void KelTreeEl::probeMember(Member& member, KelProbeCallback callback)
{
    member.probeID = -1;
    member.probed = nullptr;
    if (!fElement || member.index < 0)
        return;
    const long index = findMemberProbe(member.isField, member.index);
    member.probeIndex = static_cast<short>(index);
    KelProbeObject* target = index < 0 ? static_cast<KelProbeObject*>(fElement) : fElement->getMemberFromIndex(index);
    if (!target)
        return;
    // The exact target is remembered so that unprobeMember removes the probe from where it was
    // placed, without looking it up again.
    member.probed = target;
    member.probeID = target->addProbe(callback, this, kProbeFlags);
}

void KelTreeEl::unprobeMember(Member& member)
{
    if (member.probed && member.probeID >= 0)
        member.probed->removeProbe(member.probeID);
    member.probed = nullptr;
    member.probeID = -1;
}

// Runs after setup, which finds the member indexes and the child array used here. Each call has to
// be matched by removeProbes before the next, or the earlier probe ids would be overwritten.
void KelTreeEl::insertProbes()
{
    KelProbeClientActiveGuard guard(true);
    probeMember(fLabelMember, static_cast<KelProbeCallback>(&KelTreeEl::nameChanged));
    probeMember(fTypeMember, static_cast<KelProbeCallback>(&KelTreeEl::typeChanged));
    if (fTree->getEnableName() != KelAtom())
        probeMember(fEnableMember, static_cast<KelProbeCallback>(&KelTreeEl::enableChanged));
    if (!fChildren)
        return;
    KelBaseArray& array = *fChildren;
    // Kept apart from fChildren, because setup can replace fChildren while the probes still sit on
    // the old array.
    fProbedArray = &array;
    // Targets and callbacks are paired by position, for instance entry 3 joins fRemovedAt to
    // removeChanged. removeProbes repeats this list, so an entry added or moved here has to change
    // there too, along with the size 7.
    KelProbeObject* targets[7] = { &array,           &array.fInsertedAt, &array.fSetAt,  &array.fRemovedAt,
                                   &array.fSelectedAt, &array.sRemoveAll, &array.fExpand };
    const KelProbeCallback callbacks[7] = {
        static_cast<KelProbeCallback>(&KelTreeEl::invalidate),
        static_cast<KelProbeCallback>(&KelTreeEl::insertChanged),
        static_cast<KelProbeCallback>(&KelTreeEl::setChanged),
        static_cast<KelProbeCallback>(&KelTreeEl::removeChanged),
        static_cast<KelProbeCallback>(&KelTreeEl::selectChangedProbe),
        static_cast<KelProbeCallback>(&KelTreeEl::removeAllChanged),
        static_cast<KelProbeCallback>(&KelTreeEl::expandChanged),
    };
    for (int i = 0; i < 7; ++i)
        fArrayProbeIDs[i] = targets[i]->addProbe(callbacks[i], this, kProbeFlags);
    // Picks up a selection the array already had before this node started listening. The node
    // recorded is the parent whose array holds the selected element, not the selected child.
    const long selected = array.fSelectedAt.getValue(nullptr);
    if (array.isSelected(selected, fTree->getSelectionId(), nullptr)) {
        fTree->fSelectedIndex = selected;
        fTree->fSelectedNode = this;
    }
}

// Can be called repeatedly: ids are set to -1 and fProbedArray to null, so the destructor finds
// nothing left to remove if it has been called before.
void KelTreeEl::removeProbes()
{
    KelProbeClientActiveGuard guard(true);
    unprobeMember(fLabelMember);
    unprobeMember(fTypeMember);
    unprobeMember(fEnableMember);
    if (!fProbedArray)
        return;
    KelBaseArray& array = *fProbedArray;
    // Has to stay in the same order as in insertProbes, since each stored id belongs to the target
    // at its position.
    KelProbeObject* targets[7] = { &array,           &array.fInsertedAt, &array.fSetAt,  &array.fRemovedAt,
                                   &array.fSelectedAt, &array.sRemoveAll, &array.fExpand };
    for (int i = 0; i < 7; ++i) {
        if (fArrayProbeIDs[i] >= 0)
            targets[i]->removeProbe(fArrayProbeIDs[i]);
        fArrayProbeIDs[i] = -1;
    }
    fProbedArray = nullptr;
}

// ==== changes of the object

void KelTreeEl::nameChanged(KelProbeObject*)
{
    fLabel = getLabel(fElement);
    setItemText();
}

void KelTreeEl::typeChanged(KelProbeObject*)
{
    // The same index goes to the normal and the selected image, so the picture does not change
    // when the item is selected.
    const int image = static_cast<int>(getType(fElement));
    if (!realItem())
        return;
    TVITEM item {};
    item.mask = TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_HANDLE;
    item.hItem = fItem;
    item.iImage = item.iSelectedImage = image;
    fTree->send(TVM_SETITEM, 0, reinterpret_cast<LPARAM>(&item));
}

// Acts only on a real change of the state. The item structure has no field for it, so the
// unchanged label is sent again to make the control update the item.
void KelTreeEl::enableChanged(KelProbeObject*)
{
    const bool enabled = getEnable(fElement);
    if (enabled == fEnabled)
        return;
    fEnabled = enabled;
    setItemText();
}

// Points an existing node at another object while keeping its native item and position. The old
// probes come off while fProbedArray and the members still describe the old object, and new ones
// go on only after everything has been read again.
void KelTreeEl::set(KelObject* object)
{
    removeProbes();
    fElement = object;
    TVITEM item {};
    setup(item);
    if (realItem()) {
        // setup assigns the mask as a whole, so the handle bit can only be added afterwards.
        item.mask |= TVIF_HANDLE;
        item.hItem = fItem;
        fTree->send(TVM_SETITEM, 0, reinterpret_cast<LPARAM>(&item));
        markChildren(fChildren && fChildren->length() > 0);
        if (arrayExpanded() && !objectAbove(fElement)) {
            aboutToExpand();
            fTree->send(TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(fItem));
        }
    }
    insertProbes();
}

// ==== changes of the child array

void KelTreeEl::setChanged(KelProbeObject*)
{
    // The array publishes the changed position in fSetAt. It is checked against the present length
    // before use, and a position with no native item, as in a closed node, needs no update.
    const long index = fChildren ? static_cast<long>(fChildren->fSetAt) : -1;
    if (index < 0 || index >= fChildren->length())
        return;
    KelTreeEl* node = fTree->getTreeEl(getItemFromIndex(index));
    if (node)
        node->set(objectOf(fChildren->elementAt(index)));
}

void KelTreeEl::insertChanged(KelProbeObject*)
{
    const long index = fChildren ? static_cast<long>(fChildren->fInsertedAt) : -1;
    if (index < 0 || index >= fChildren->length())
        return;
    // With the children on show, the new element gets its item at the matching place. Inserting at
    // 1 into three shown children finds length 4 and puts the item after item 0; inserting at 0
    // uses TVI_FIRST. A single element goes on to the next case, which also opens the node.
    if ((isHiddenRoot() || expandedItem()) && arrayExpanded() && fChildrenShown) {
        if (fChildren->length() > 1) {
            HTREEITEM after = index == 0 ? TVI_FIRST : getItemFromIndex(index - 1);
            addChild(index, after ? after : TVI_LAST);
            return;
        }
    }
    if (arrayExpanded() && fChildren->length() == 1 && (isHiddenRoot() || realItem())) {
        // The first child of an open, empty array shows at once.
        markChildren(true);
        aboutToExpand();
        if (realItem())
            fTree->send(TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(fItem));
        return;
    }
    // A closed node gets only its expand button; the items are made when it is opened.
    markChildren(true);
}

void KelTreeEl::removeChanged(KelProbeObject*)
{
    // The element has already left the array but its item is still in the tree, so the removed
    // index still finds the right item. This holds only if removals are handled one at a time and
    // in order.
    const long index = fChildren ? static_cast<long>(fChildren->fRemovedAt) : -1;
    if (index < 0)
        return;
    bool wasSelected = false;
    if (arrayExpanded() && fChildrenShown) {
        HTREEITEM child = getItemFromIndex(index);
        if (child) {
            // Must be read before the deletion, since the control moves the caret when the
            // selected item is deleted. fMovingSelection marks that move as caused by the removal
            // and not by the user.
            wasSelected = child == fTree->nextItem(nullptr, TVGN_CARET);
            FlagScope moving(fTree->fMovingSelection, true);
            fTree->send(TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(child));
        }
    }
    if (!fChildren || fChildren->length() == 0) {
        markChildren(false);
        // Without this the next first element would find the children marked as shown, and
        // aboutToExpand would insert nothing.
        fChildrenShown = false;
    }
    if (wasSelected && !fTree->fClearing && !fTree->fNeverShowSelect) {
        // The control has chosen a new caret item by itself, so its node writes the selection to
        // the arrays and reports it to the root.
        if (KelTreeEl* node = fTree->getTreeEl(fTree->nextItem(nullptr, TVGN_CARET)))
            node->select(true);
    }
}

void KelTreeEl::removeAllChanged(KelProbeObject*)
{
    {
        FlagScope clearing(fTree->fClearing, true);
        if (arrayExpanded()) {
            if (isHiddenRoot()) {
                // The hidden root owns all top-level items, so the whole control can be emptied
                // with one message. Another node deletes its children one by one, stopping if the
                // control refuses.
                fTree->send(TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(TVI_ROOT));
            } else {
                while (HTREEITEM child = getItemFromIndex(0)) {
                    if (!fTree->send(TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(child)))
                        break;
                }
            }
        }
        fChildrenShown = false;
        markChildren(false);
    }
    fTree->fClearing = false;
}

// A change of the array as a whole. A node below the root is rebuilt in place: the old items are
// deleted first, because set() would append the new children after them. The root, shown or
// hidden, makes the view start over.
void KelTreeEl::invalidate(KelProbeObject*)
{
    fChildrenShown = false;
    if (realItem() && fElement != fTree->getRoot()) {
        removeAllChanged(nullptr);
        set(fElement);
        return;
    }
    // The view builds everything again, this node too: nothing of it may
    // be touched after the call.
    KelRef<KelObject> root(fTree->getRoot());
    fTree->setRoot(root);
}

void KelTreeEl::selectChangedProbe(KelProbeObject*)
{
    if (fChildren)
        selectChanged(fChildren->fSelectedAt);
}

void KelTreeEl::selectChanged(KelNum<long>& selectedAt)
{
    // fListening is off while this node itself writes the selection to the array, so its own
    // change does not come back as a new one. Changes under another selection id or in a closed
    // array are ignored as well.
    if (!fChildren || static_cast<long>(fChildren->fCurrentSelectionID) != fTree->getSelectionId() || !fListening ||
        !arrayExpanded())
        return;
    const long index = static_cast<long>(selectedAt);
    {
        // Selecting the item makes the control report a selection change. The flag keeps select()
        // from writing the same selection back to the array it came from.
        FlagScope fromData(fTree->fSelectingFromData, true);
        if (HTREEITEM child = getItemFromIndex(index))
            fTree->send(TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(child));
    }
    fTree->fSelectingFromData = false;
}

// ==== selection

KelTreeEl* KelTreeEl::parentNode(HTREEITEM& parentItem)
{
    // Top-level items have no native parent. If the root is not shown, the hidden root node stands
    // in for it, so parentItem can be null while a parent node is returned. A shown root and the
    // hidden root itself get null for both.
    parentItem = realItem() ? fTree->nextItem(fItem, TVGN_PARENT) : nullptr;
    if (parentItem)
        return fTree->getTreeEl(parentItem);
    return fTree->fShowRoot || isHiddenRoot() ? nullptr : fTree->fHiddenRootNode;
}

// Reports a selection to the root object and then marks it in the parent's array. Switching off is
// not reported, only written to the array. The topmost node has no parent array, so it is only
// reported, with the selection id in place of an index.
void KelTreeEl::select(bool on)
{
    HTREEITEM parentItem = nullptr;
    KelTreeEl* parent = parentNode(parentItem);
    if (parentItem || (!fTree->fShowRoot && !isHiddenRoot())) {
        const long index = parent ? parent->getItemIndex(fItem) : -1;
        if (on)
            setCurrentSelect(fElement, parent ? static_cast<KelObject*>(parent->fElement) : nullptr, index, false);
        if (parent && !fTree->fSelectingFromData)
            parent->select(index, on);
        return;
    }
    if (on)
        setCurrentSelect(fElement, nullptr, fTree->getSelectionId(), false);
}

// Follows the same path as select(true), but also updates the parent's array when the selection
// came from the data.
void KelTreeEl::superSelect()
{
    HTREEITEM parentItem = nullptr;
    KelTreeEl* parent = parentNode(parentItem);
    if (parentItem || (!fTree->fShowRoot && !isHiddenRoot())) {
        const long index = parent ? parent->getItemIndex(fItem) : -1;
        setCurrentSelect(fElement, parent ? static_cast<KelObject*>(parent->fElement) : nullptr, index, true);
        if (parent)
            parent->superSelect(index);
        return;
    }
    setCurrentSelect(fElement, nullptr, fTree->getSelectionId(), true);
}

void KelTreeEl::select(long index, bool on)
{
    if (index < 0 || !fChildren)
        return;
    // Muted only for this call: the array announces the change through fSelectedAt, and
    // selectChanged would otherwise select the item again.
    FlagScope quiet(fListening, false);
    if (on)
        fChildren->singleSelectAt(index, fTree->getSelectionId(), nullptr);
    else
        fChildren->deselectAt(index, fTree->getSelectionId(), nullptr);
}

void KelTreeEl::superSelect(long index)
{
    if (index < 0 || !fChildren)
        return;
    fChildren->superSelectAt(index, fTree->getSelectionId(), nullptr);
}

// Hands the selection to the member of the root object that the view names for it, with a separate
// name for super selection. Without a root, a name or such a member, nothing happens.
void KelTreeEl::setCurrentSelect(KelObject* object, KelObject* parent, long index, bool super)
{
    KelObject* root = fTree->getRoot();
    if (!root)
        return;
    const KelAtom& name = super ? fTree->getSuperSelectedName() : fTree->getSelectedName();
    KelMetaObject* meta = root->kelGetMetaObject();
    if (!meta || name == KelAtom())
        return;
    // Makes the path to this node available to whatever the root runs in response. The context is
    // declared first so that the current path is cleared before the context is destroyed.
    KelTreePathContext context(fTree, this);
    CurrentPathScope path(&context);
    KelMetaObject::MetaType kind = KelMetaObject::kelMetaNone;
    const long member = meta->getIndexFromMemberName(name, kind);
    if (member < 0)
        return;
    if (kind == KelMetaObject::kelMetaField) {
        // The field is written only if the selected object's class is, or derives from, the
        // field's class. Otherwise, and for a null object, the field keeps its previous value.
        KelMetaObject* fieldType = KelMetaObject::getMetaObject(meta->getFieldTypeName(member), false);
        if (meta->isLegal() && fieldType && fieldType->isClass() && object &&
            object->kelGetMetaObject() && object->kelGetMetaObject()->isA(fieldType->className()))
            root->setField(member, KelData(static_cast<const KelProbeObject*>(object)));
        return;
    }
    KelFunctionDescriptor function(meta, member);
    if (!function.isLegal())
        return;
    KelParameterList arguments;
    // The function receives the object, its parent and the index, in this order. Its result and a
    // refusal are both ignored, so the root cannot veto a selection here.
    arguments.push(object, KelData(static_cast<const KelProbeObject*>(object)));
    arguments.push(parent, KelData(static_cast<const KelProbeObject*>(parent)));
    arguments.push(nullptr, KelData(index));
    KelProbeClientActiveGuard guard(false);
    KelData ignored;
    callFunction(*root, member, arguments, ignored);
}

// ==== label validation

void KelTreeEl::validateAndSetLabel(const char* text)
{
    if (!fElement || !text)
        return;
    // Setting a member can run code that replaces this node's object, so a local reference keeps
    // the one being edited alive throughout.
    KelRef<KelObject> element = fElement;
    KelMetaObject* meta = element->kelGetMetaObject();
    if (!meta)
        return;
    const KelAtom& validation = fTree->getLabelValidationName();
    const KelAtom& labelName = fTree->getLabelName();
    bool setLabel = true;
    bool reselect = false;
    KelMetaObject::MetaType kind = KelMetaObject::kelMetaNone;
    const long check = validation == KelAtom() ? -1 : meta->getIndexFromMemberName(validation, kind);
    // A separate validation member takes over completely: it receives the text and the label is
    // not written here. If it has the same name as the label, the text goes straight to the label
    // below.
    if (check > 0 && validation != labelName) {
        setLabel = false;
        reselect = true;
        if (kind == KelMetaObject::kelMetaField) {
            element->setField(check, KelData(KelString(text)));
        } else {
            // A validation function is called only through a legal
            // descriptor, as every other member is.
            KelFunctionDescriptor function(meta, check);
            KelData answer;
            bool called = false;
            if (function.isLegal()) {
                KelParameterList arguments;
                arguments.push(nullptr, KelData(KelString(text)));
                KelProbeClientActiveGuard guard(false);
                called = callFunction(*element, check, arguments, answer);
            }
            // A refused call is treated like the answer false. If "abc" is rejected, the label
            // stays as it was and the edit opens again with "abc" in it, so the user does not have
            // to retype it; the selection is not reported.
            if (!called || !static_cast<bool>(answer)) {
                reselect = false;
                fTree->reopenLabelEdit(fItem, KelString(text));
            }
        }
    }
    if (setLabel) {
        // Reached if no separate validation member was found. A label that is a field is assigned
        // directly; a label function has to return a probe object, and the text is written into
        // that.
        const long label = meta->getIndexFromMemberName(labelName, kind);
        if (label > 0) {
            reselect = true;
            if (kind == KelMetaObject::kelMetaField) {
                element->setField(label, KelData(KelString(text)));
            } else {
                KelFunctionDescriptor function(meta, label);
                KelData result;
                KelParameterList none;
                if (function.isLegal() && callFunction(*element, label, none, result) &&
                    result.getType() == kelProbeObjectType) {
                    if (auto* referred = static_cast<KelProbeObject*>(result))
                        referred->setKelData(KelData(KelString(text)));
                }
            }
        }
    }
    // The text has been handed on, so the selected node is reported once more and the root can
    // react to the changed object.
    if (reselect) {
        if (KelTreeEl* node = fTree->getTreeEl(fTree->nextItem(nullptr, TVGN_CARET)))
            node->select(true);
    }
}

// ==== the path to a node

void KelTreePathContext::getPath(KelObjectDataArray& out)
{
    // Builds the path from the bottom up by inserting at the front. For C under B under A the
    // array holds C, then B C, then A B C, so it reads from the top down.
    out.removeAll();
    if (!fNode || !fView)
        return;
    KelRef<KelObject> element = fNode->getElement();
    out.insertDataAt(0, KelData(static_cast<const KelProbeObject*>(static_cast<KelObject*>(element))), 1);
    HTREEITEM item = fNode->getTreeItem();
    // A hidden root has no native parents, so its path is its own object alone.
    if (!item || item == TVI_ROOT)
        return;
    for (HTREEITEM above = fView->nextItem(item, TVGN_PARENT); above; above = fView->nextItem(above, TVGN_PARENT)) {
        KelTreeEl* node = fView->getTreeEl(above);
        // An item without a node still adds an entry, an empty one, so that the number of entries
        // matches the depth.
        KelRef<KelObject> object = node ? node->getElement() : KelRef<KelObject>();
        out.insertDataAt(0, KelData(static_cast<const KelProbeObject*>(static_cast<KelObject*>(object))), 1);
    }
}
