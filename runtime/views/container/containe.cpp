// The container of child views: its child list and the counts it holds, the
// life cycle it passes on to its children, its properties and described
// children, the bounds it keeps in the registry, its sizes from its
// children, its painting, hit testing and focus traversal.
#include <containe.hpp>

#include "view/shellhooks.hpp"

#include <drawcontext.hpp>
#include <empty.hpp>
#include <style.hpp>
#include <viewhelpers.hpp>
#include <viewsregister.hpp>

#include "glue/viewsatomlist.hpp"

#include <array.hpp>
#include <enumvalue.hpp>
#include <framewk.hpp>
#include <metaobj.hpp>
#include <regtab.hpp>
#include <seq.hpp>
#include <string.hpp>
#include <table.hpp>

#include <platform/afx_ole.hpp>
#include <platform/afx_tracker.hpp>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

const KelAtom kRegistryName("Registry Name");
const KelAtom kClipRealWindowChildren("Clip Real Window Children");
const char kContainerBounds[] = "ContainerBounds";

// Views are kept in the child list as plain words, so the list itself knows nothing of types or
// counts. The childList methods pair these casts with the raising and lowering of reference
// counts.
KelView* asView(unsigned long word)
{
    return reinterpret_cast<KelView*>(static_cast<std::uintptr_t>(word));
}

unsigned long asWord(KelView* view)
{
    return static_cast<unsigned long>(reinterpret_cast<std::uintptr_t>(view));
}

// The value name is "Child" with the list index appended. Saved bounds therefore belong to a
// position and not to a view: when the order of children changes between saving and loading, the
// bounds go to whichever child now stands at that index.
KelString childValueName(long index)
{
    KelString name("Child", 0);
    name += KelData(index);
    return name;
}


} // namespace

// One switch for the whole class, not one for each container. While it is false, setBounds takes
// the bounds it is given and does not look at the registry.
bool KelContainer::fRegistrySize = false;

// ==== construction, copying and the child list ====================================================

KelContainer::KelContainer() : fChildren(new KelSeq(4, 8))
{
    fIsContainerView = true;
    fBorderIsShowing = true;
    fMarginIsShowing = true;
    fViewClassCode = 89;
}

// The copy starts with a list of its own and fills it with copies of the children, so the two
// containers share no child.
KelContainer::KelContainer(const KelContainer& other) : KelView(other), fChildren(new KelSeq(4, 8))
{
    copySettings(other);
    copyChildren(other);
}

// Self-assignment has to leave first, since copyChildren would otherwise add to the same list it
// is copying from.
KelContainer& KelContainer::operator=(const KelContainer& other)
{
    if (&other == this)
        return *this;
    // This object lives to the end of the method, so the compression covers the base assignment,
    // the settings and the children together.
    KelProbeCompressor compress(*this, kelScopeDeep, true);
    KelView::operator=(other);
    copySettings(other);
    copyChildren(other);
    return *this;
}

// Shared by the copy constructor and assignment, so a new setting that copies should carry has to
// be added here as well. The registry name is copied too, which means a container and its copy use
// the same key for their stored bounds.
void KelContainer::copySettings(const KelContainer& other)
{
    fFixedChildren = other.fFixedChildren;
    fAbsolutePositions = other.fAbsolutePositions;
    fLocalChildren = other.fLocalChildren;
    fDescriptorChildren = other.fDescriptorChildren;
    fHandleOwnGeometry = other.fHandleOwnGeometry;
    fClipRealWindowChildren = other.fClipRealWindowChildren;
    fRearrangeInitiator = other.fRearrangeInitiator;
    fWidthGeometry = other.fWidthGeometry;
    fHeightGeometry = other.fHeightGeometry;
    fTitleWidth = other.fTitleWidth;
    fMinContainerWidth = other.fMinContainerWidth;
    fMinContainerHeight = other.fMinContainerHeight;
    fRegistryName = other.fRegistryName;
    // The focus index points into the child list of one container, so it is not taken from the
    // other one. -1 stands before the first child.
    fFocusIndex = -1;
}

// Children are copied through their own copy method, so each keeps its real type. An empty entry,
// or a copy that is no view, is passed over without leaving a gap: if entry 1 of three yields no
// copy, the source's child 2 is added right after child 0.
void KelContainer::copyChildren(const KelContainer& other)
{
    const long count = other.childListLength();
    for (long i = 0; i < count; ++i) {
        KelView* source = other.childListGet(i);
        auto* copy = source ? dynamic_cast<KelView*>(source->copy()) : nullptr;
        if (!copy)
            continue;
        // The copy gets its parent before it is listed, the same order that the insert methods
        // keep.
        copy->setParent(this);
        childListAdd(copy);
    }
}

// The order matters: the trackers go before the set that names them, the parent links are cut
// while the list can still be walked, the counts are given back next, and the sequence itself goes
// last because childListRemoveAll still reads it. A child that someone else holds lives on without
// a parent.
KelContainer::~KelContainer()
{
    // The selected set owns its trackers (rectangle trackers underneath).
    if (fSelectedSet) {
        for (long i = 0; i < fSelectedSet->getLength(); ++i)
            delete *static_cast<CRectTracker**>(fSelectedSet->get(i));
    }
    delete fSelectedSet;
    fSelectedSet = nullptr;
    // No child keeps a link to a container that is gone.
    for (long i = 0; i < childListLength(); ++i)
        if (KelView* child = childListGet(i))
            child->setParent(nullptr);
    childListRemoveAll();
    delete fChildren;
}

// The list owns one count for each non-null entry. This method raises it on the way in, and
// childListRemove, childListSet and childListRemoveAll lower it on the way out. A null view is
// stored as an empty entry, which is why loops over the list test what they get.
long KelContainer::childListAdd(KelView* view)
{
    if (view)
        view->incrementRefCount();
    return fChildren->pushFunc4(static_cast<long>(asWord(view)));
}

void KelContainer::childListInsert(long index, KelView* view)
{
    if (view)
        view->incrementRefCount();
    // The sequence takes the address of the element to insert, so the word needs a variable of its
    // own.
    const unsigned long word = asWord(view);
    fChildren->insert(index, &word);
}

// The new view is counted before the old one is released. When both are the same view and the list
// holds its last count, the other order would free it just before it is stored again.
void KelContainer::childListSet(long index, KelView* view)
{
    if (view)
        view->incrementRefCount();
    // An index at or beyond the length has no old entry to release, so the list is not asked for
    // one.
    KelView* replaced = index < childListLength() ? childListGet(index) : nullptr;
    fChildren->setFunc4(index, asWord(view));
    if (replaced)
        replaced->decrementRefCount();
}

// The entry leaves the list before the count goes down, because lowering it may destroy the view,
// and code run from there must not find it still listed. The index is not checked here;
// deleteChild does that.
void KelContainer::childListRemove(long index)
{
    KelView* view = childListGet(index);
    fChildren->del(index);
    if (view)
        view->decrementRefCount();
}

void KelContainer::childListRemoveAll()
{
    // Emptied before the counts go, so that a child freed here finds no
    // list that still names it.
    KelSeq views(*fChildren);
    fChildren->setLength(0);
    for (long i = 0; i < views.getLength(); ++i)
        if (KelView* view = asView(views.getFunc4(i)))
            view->decrementRefCount();
}

long KelContainer::childListLength() const
{
    return fChildren->getLength();
}

// The index goes straight to the sequence. Callers with an index of unknown range use childView,
// which answers null for one outside the list.
KelView* KelContainer::childListGet(long index) const
{
    return asView(fChildren->getFunc4(index));
}

// The words are taken over without raising any count, while every way out of the list lowers one.
// Each view in the sequence must therefore come with a count that the list can keep. The old
// children are released first.
void KelContainer::childListAssign(KelSeq& views)
{
    childListRemoveAll();
    for (long i = 0; i < views.getLength(); ++i)
        fChildren->pushFunc4(static_cast<long>(views.getFunc4(i)));
}

long KelContainer::numChildren() const
{
    return childListLength();
}

// Null means either an index outside the list or an empty entry at a valid index; callers that
// must tell them apart compare with numChildren.
KelView* KelContainer::childView(long index) const
{
    if (index < 0 || index >= childListLength())
        return nullptr;
    return childListGet(index);
}

KelRef<KelView> KelContainer::child(long index) const
{
    return KelRef<KelView>(childView(index));
}

// A view may stand in the list more than once, and the first place wins. A null view gives -1,
// even if the list has an empty entry.
long KelContainer::childIndex(KelRef<KelView> view) const
{
    if (!view)
        return -1;
    for (long i = 0; i < childListLength(); ++i)
        if (childListGet(i) == static_cast<KelView*>(view))
            return i;
    return -1;
}

// Looks through the whole tree below this container, unlike childIndex, which sees direct children
// alone. The container does not count as its own child.
bool KelContainer::isChild(KelView* view)
{
    if (!view)
        return false;
    for (long i = childListLength() - 1; i >= 0; --i) {
        KelView* c = childListGet(i);
        if (!c)
            continue;
        if (c == view || c->isChild(view))
            return true;
    }
    return false;
}

// ==== inserting and deleting =======================================================================

long KelContainer::insertChild(KelRef<KelView> child)
{
    return insertChild(child, childListLength());
}

// An index equal to the length appends, so with three children the valid range is 0 to 3. A null
// view, the container itself or an index outside that range gives -1 and changes nothing.
long KelContainer::insertChild(KelRef<KelView> child, long index)
{
    KelView* view = child;
    if (!view || view == this || index < 0 || index > childListLength())
        return -1;
    view->setParent(this);
    childListInsert(index, view);
    // The view is told of its parent once it is linked and listed, so code run by this notice
    // finds it already in place. The request for new bounds follows, when the list is complete.
    view->parentChanged();
    requestNewBounds(this, false);
    return index;
}

// Replaces the entry at the index, where insertChild would push the later ones along. It refuses
// the same input with -1.
long KelContainer::setChild(KelRef<KelView> child, long index)
{
    KelView* view = child;
    if (!view || view == this || index < 0 || index > childListLength())
        return -1;
    // The view it replaces keeps no link to a container that no longer
    // holds it.
    KelRef<KelView> replaced(index < childListLength() ? childListGet(index) : nullptr);
    view->setParent(this);
    childListSet(index, view);
    // The old view keeps its parent link in two cases: it was replaced by itself, or it still
    // stands at another index of this container. The reference taken above keeps it alive through
    // childListSet, which gives back the list's count.
    if (replaced && replaced != view && childIndex(replaced) < 0)
        replaced->setParent(nullptr);
    view->parentChanged();
    requestNewBounds(this, false);
    return index;
}

// Returns the removed view, or an empty reference for an index outside the list. The caller may
// drop the result, which frees the view if nobody else holds it.
KelRef<KelView> KelContainer::deleteChild(long index)
{
    if (index < 0 || index >= childListLength())
        return KelRef<KelView>();
    // This reference must be taken before the removal. The list may hold the last count, and the
    // view is still needed to clear its parent link and to be returned.
    KelRef<KelView> removed(childListGet(index));
    childListRemove(index);
    if (removed)
        removed->setParent(nullptr);
    requestNewBounds(this, false);
    if (viewIsRearranging())
        if (KelContainer* shell = getShellView(true))
            kelShellQueries().setJavaDirtyBit(shell);
    return removed;
}

KelRef<KelView> KelContainer::deleteChild(KelRef<KelView> child)
{
    const long index = childIndex(child);
    if (index < 0)
        return KelRef<KelView>();
    return deleteChild(index);
}

void KelContainer::insertChildView(long, KelView&) { }

void KelContainer::selectChildView(long, bool) { }

// An index without a view leaves the present super selection as it is.
void KelContainer::superSelectChildView(long index)
{
    if (KelView* view = childView(index))
        KelView::fSuperSelectedView = view;
}

bool kelDuringADrop = false;

void KelContainer::removeChildView(long, KelView& view)
{
    // A drop moves children on purpose: they stay what the selection names.
    if (!kelDuringADrop)
        rrChildViewRemoved(KelRef<KelView>(&view));
}

void KelContainer::rrChildViewSelectState(KelRef<KelView>, bool, bool)
{
}

namespace {

// Offered while a container builds one of its described children, and
// taken by the first container without a parent whose properties are then
// set: the child about to be put into the building container. That
// container's notice of a changed parent reaches the child's whole tree once
// its children are in, so the child's own notice stops at the child; passed
// down, it would go through the subtree again at every level of a deep
// description.
thread_local bool tDescribedChildOffered = false;
// The container whose notice stops at itself.
thread_local const KelContainer* tNoticeStopsAt = nullptr;

} // namespace

// ==== the life cycle passed on to the children =====================================================

void KelContainer::parentChanged()
{
    KelView::parentChanged();
    if (tNoticeStopsAt == this)
        return;
    for (long i = 0; i < childListLength(); ++i)
        if (KelView* c = childListGet(i))
            c->parentChanged();
}

// The container is mapped before its children, so each child is mapped into a parent that is
// ready. The tab list and the environment are handed down unchanged, so the whole tree works with
// the same two sequences.
void KelContainer::mapParent(KelContainer* parent, KelTypedSeq* tabList, KelTypedSeq* environment)
{
    fEditorViewList = tabList;
    KelView::mapParent(parent, tabList, environment);
    for (long i = 0; i < childListLength(); ++i) {
        KelView* c = childListGet(i);
        if (!c)
            continue;
        c->mapParent(this, tabList, environment);
        // Windows sends double-click messages only to windows whose class has CS_DBLCLKS. The
        // style belongs to the window class and not to one window, so it is added to the bits
        // already there, and it counts for other windows of that class too.
        if (c->viewIsRearranging() && c->isOwnWindow())
            if (HWND own = c->getHWND())
                SetClassLong(own, GCL_STYLE, static_cast<LONG>(GetClassLong(own, GCL_STYLE) | CS_DBLCLKS));
    }
}

// The reverse of mapParent: children first, then the container.
void KelContainer::unmapParent()
{
    // Saved before anything is unmapped, while the window and the bounds are still those the user
    // left. Without a window, without a registry name or in rearrange mode nothing is written.
    if (getHWND() && fRegistryName != KEL_NIL_ATOM && !viewIsRearranging())
        saveBoundsInRegistry();
    for (long i = 0; i < childListLength(); ++i)
        if (KelView* c = childListGet(i))
            c->unmapParent();
    KelView::unmapParent();
}

void KelContainer::clearMapTable()
{
    KelInteractor::clearMapTable();
    for (long i = 0; i < childListLength(); ++i)
        if (KelView* c = childListGet(i))
            c->clearMapTable();
}

// Calls the function for the container before its children. With bridgesOnly set, the walk does
// not go below a bridge, except where the bridge's parent is a shell; a bridge without a parent
// ends it as well.
void KelContainer::traverse(TraverseFunction function, void* data, bool bridgesOnly)
{
    KelInteractor::traverse(function, data, bridgesOnly);
    if (bridgesOnly && isBridge()) {
        KelView* parent = getParentView();
        if (!parent || !parent->isShell())
            return;
    }
    for (long i = 0; i < childListLength(); ++i)
        if (KelView* c = childListGet(i))
            c->traverse(function, data, bridgesOnly);
}

// Changes the state here and then passes on what KelView::state returned, not the value asked for,
// so the children follow what the container really became. They are told from last to first.
bool KelContainer::state(KelInteractorState which, bool value)
{
    const bool showing = which == kelShowState;
    // For a change of showing, the damage setting is replaced while the container and its children
    // change, and the earlier value is put back before the one repaint below.
    const long previousDamage = showing ? KelView::setDamage(1) : 0;
    const bool result = KelView::state(which, value);
    for (long i = childListLength() - 1; i >= 0; --i) {
        KelView* c = childListGet(i);
        if (!c)
            continue;
        // A child disabled on its own stays so when its container is enabled.
        if (which == kelEnableState && value && c->isDisabledByRequest())
            continue;
        c->state(which, result);
    }
    if (showing) {
        KelView::setDamage(previousDamage);
        // The change is painted in one pass: the whole area, as if shown.
        const bool shown = KelInteractor::state(kelShowState);
        // The flag is raised and lowered through KelInteractor, not through this method, so the
        // children are not told again. After a hide it reads false here; it is true just for the
        // length of invalidateView and then false again before update runs.
        if (!shown)
            KelInteractor::state(kelShowState, true);
        invalidateView(true);
        if (!shown)
            KelInteractor::state(kelShowState, false);
        update();
    }
    return result;
}

// Climbs to the top, and at each level the container names itself as the changed child and hands
// on the one below as the last argument. A container without a parent answers false, which is then
// the answer of the whole chain unless an override on the way replies differently.
bool KelContainer::childStateChanged(KelInteractorState which, bool value, KelRef<KelView> child, KelRef<KelView>)
{
    KelContainer* parent = getParentContainer();
    if (!parent)
        return false;
    return parent->childStateChanged(which, value, KelRef<KelView>(this), child);
}

// ==== the shell's services ===========================================================================

COleControlContainer* KelContainer::getControlContainer()
{
    KelContainer* shell = getShellView(false);
    return shell && shell != this ? shell->getControlContainer() : nullptr;
}

void KelContainer::initControlContainer()
{
    KelContainer* shell = getShellView(false);
    if (shell && shell != this)
        shell->initControlContainer();
}

// ==== properties and described children =============================================================

KelTable& KelContainer::getProperties(bool forSheet)
{
    KelTable& table = KelView::getProperties(forSheet);
    if (!forSheet)
        table.set(kelAtomKelViewType, KelData(KelEnum(static_cast<_KelAtomRecord*>(kelAtomKelViewType), 0)));
    table.setOrDefault(kelAtomMinContainerWidth, KelData(fMinContainerWidth), KelData(0L), forSheet);
    table.setOrDefault(kelAtomMinContainerHeight, KelData(fMinContainerHeight), KelData(0L), forSheet);
    table.setOrDefault(kRegistryName, KelData(fRegistryName), KelData(KEL_NIL_ATOM), forSheet);
    table.setOrDefault(kelAtomHandleOwnGeometry, KelData(fHandleOwnGeometry), KelData(false), forSheet);
    if (isOwnWindow())
        table.setOrDefault(kClipRealWindowChildren, KelData(fClipRealWindowChildren), KelData(false), forSheet);
    if (!forSheet && !fLocalChildren)
        getDescriptorChildren(&table);
    return table;
}


// The order is fixed: base properties, own properties, children, the notice of the changed parent,
// and the title width last, since it needs the title and style already set.
void KelContainer::setProperties(KelTable& descriptor, KelTable& local, bool forSheet)
{
    // The offer must be taken and lowered before any children are built, or the first parentless
    // container below would take what was meant for this one. A container that already has a
    // parent leaves the offer alone.
    const bool described = tDescribedChildOffered && !getParentView();
    if (described)
        tDescribedChildOffered = false;
    KelView::setProperties(descriptor, local, forSheet);
    setOwnProperties(descriptor);
    if (!forSheet && fDescriptorChildren)
        setDescriptorChildren(fLocalChildren ? &local : &descriptor, nullptr);
    // The earlier value is kept and put back because these calls nest: building a child runs its
    // setProperties inside that of its parent. A container that was not built from a description
    // sets null, so its notice runs through the whole tree.
    const KelContainer* stopsAt = tNoticeStopsAt;
    tNoticeStopsAt = described ? this : nullptr;
    parentChanged();
    tNoticeStopsAt = stopsAt;
    KelStyle* style = getStyle();
    // Kept so that combine can use it as a floor for widths without measuring the text each time.
    // It is 0 when no title shows or there is no style.
    fTitleWidth = titleIsShowing() && style ? style->textWidth(getTitle(), -1, false) : 0;
}

// Apart from setProperties, whose frame stays on the stack while the
// children are built.
void KelContainer::setOwnProperties(KelTable& descriptor)
{
    fMinContainerWidth = static_cast<short>(descriptor.getOrDefault(kelAtomMinContainerWidth, KelData(short(0))));
    fMinContainerHeight = static_cast<short>(descriptor.getOrDefault(kelAtomMinContainerHeight, KelData(short(0))));
    fHandleOwnGeometry = static_cast<bool>(descriptor.getOrDefault(kelAtomHandleOwnGeometry, KelData(false)));
    fRegistryName = KelAtom(descriptor.getOrDefault(kRegistryName, KelData(KEL_NIL_ATOM)));
    // Read just for a container with its own window, matching getProperties, which writes it under
    // the same condition. Otherwise the present value stays.
    if (isOwnWindow())
        fClipRealWindowChildren =
            static_cast<bool>(descriptor.getOrDefault(kClipRealWindowChildren, KelData(false)));
}

// Adds the children only if they are both local and described. Without a table from the base there
// is nowhere to put them, and null is returned.
KelTable* KelContainer::localProperties()
{
    KelTable* table = KelView::localProperties();
    if (table && fLocalChildren && fDescriptorChildren)
        getDescriptorChildren(table);
    return table;
}

// Each child writes its own table through getProperties, and a child that is a container adds its
// children in turn, so one call describes the whole tree below. Empty entries are left out.
void KelContainer::getDescriptorChildren(KelTable* table)
{
    if (!table)
        return;
    const long count = childListLength();
    auto* children = new KelTypedSeq(kelTableType, std::max(count, 1L), true);
    for (long i = 0; i < count; ++i) {
        KelView* c = childListGet(i);
        if (!c)
            continue;
        KelTable* described = &c->getProperties(false);
        // Position and size are added to the child's table under the names that placeDescribedView
        // reads back. A child at left 10, top 20, right 110, bottom 70 is written as x 10, y 20,
        // width 100, height 50.
        if (fAbsolutePositions) {
            const KelRect& b = c->getBounds();
            described->set(kelAtomX, KelData(b.left));
            described->set(kelAtomY, KelData(b.top));
            described->set(kelAtomWidth, KelData(b.width()));
            described->set(kelAtomHeight, KelData(b.height()));
        }
        // The value takes the child's table over.
        children->pushValue(KelData(described));
    }
    table->set(kelAtomViewChildren, KelData(children));
}

namespace {

// A described child is built in frames of their own, kept small: they stay
// on the stack while the child builds its own children, so a description
// nested as deeply as the table readers allow fits a small thread's stack.
[[gnu::noinline]] KelProbeObject* buildDescribedChild(KelTable& descriptor, KelDialogType dialogType)
{
    KelProbeObject* made = nullptr;
    tDescribedChildOffered = true;
    if (!KelMetaObject::createViewFromParentProperty(made, descriptor, dialogType, kelViewInteractorType))
        made = nullptr;
    // Lowered again in case nobody took the offer, as happens when the child is no container. Left
    // up, it would be taken by some unrelated container later on this thread.
    tDescribedChildOffered = false;
    return made;
}

// What was built, as a view: something that is no view is let go as it
// came, and a child that cannot be built keeps its place as an empty view.
[[gnu::noinline]] KelView* describedView(KelProbeObject* made)
{
    KelView* view = dynamic_cast<KelView*>(made);
    if (made && !view) {
        // An object with a reference count is let go by taking and dropping a reference; anything
        // else is deleted directly.
        if (auto* object = dynamic_cast<KelObject*>(made)) {
            KelRef<KelObject> last(object);
        } else {
            delete made;
        }
    }
    return view ? view : new KelEmptyView;
}

[[gnu::noinline]] void placeDescribedView(KelView& view, KelTable& descriptor)
{
    const long x = static_cast<long>(descriptor.getOrDefault(kelAtomX, KelData(0L)));
    const long y = static_cast<long>(descriptor.getOrDefault(kelAtomY, KelData(0L)));
    const long w = static_cast<long>(descriptor.getOrDefault(kelAtomWidth, KelData(0L)));
    const long h = static_cast<long>(descriptor.getOrDefault(kelAtomHeight, KelData(0L)));
    // The table holds a size, the rectangle its right and bottom edges: x 10, y 20, width 100 and
    // height 50 become left 10, top 20, right 110, bottom 70. An absent value counts as 0.
    view.setBoundsValue(KelRect(x, y, x + w, y + h));
}

} // namespace

// Replaces the whole child list. The old children are unmapped and unlinked while the list still
// holds them, and released after that. This happens before the table is looked at, so a null
// table, or one without children, leaves the container empty.
void KelContainer::setDescriptorChildren(KelTable* table, KelSeq*)
{
    for (long i = 0; i < childListLength(); ++i) {
        if (KelView* c = childListGet(i)) {
            c->unmapParent();
            c->setParent(nullptr);
        }
    }
    childListRemoveAll();
    if (!table || !table->entryExists(kelAtomViewChildren))
        return;
    KelData& value = table->get(kelAtomViewChildren);
    KelTypedSeq* described = value.getType() == kelSeqType ? static_cast<KelTypedSeq*>(value) : nullptr;
    if (!described)
        return;
    // If the sequence holds something other than tables, its length still counts: each entry then
    // becomes an empty view, just like an entry that cannot be built. Child indexes thus match the
    // positions in the description.
    const bool tables = described->getType() == kelTableType;
    const long count = described->getLength();
    const KelDialogType dialogType = isJava() ? kelJavaDialogType : kelMFCDialogType;
    for (long i = 0; i < count; ++i) {
        KelTable* descriptor = nullptr;
        if (tables) {
            KelData entry = described->get(i);
            descriptor = entry.getType() == kelTableType ? static_cast<KelTable*>(entry) : nullptr;
        }
        KelView* view = describedView(descriptor ? buildDescribedChild(*descriptor, dialogType) : nullptr);
        // Keeps the new view counted until the list has taken its own count, and lets go at the
        // end of the pass.
        KelRef<KelView> hold(view);
        view->setParent(this);
        childListAdd(view);
        // Placed after the view has its parent and its entry in the list. An entry that came
        // without a table has no position to apply.
        if (fAbsolutePositions && descriptor)
            placeDescribedView(*view, *descriptor);
    }
}

// ==== registry bounds ==============================================================================

KelString KelContainer::getBoundsString(const KelRect& rect)
{
    char text[64];
    std::snprintf(text, sizeof text, "%ld#%ld#%ld#%ld", rect.left, rect.right, rect.top, rect.bottom);
    return KelString(text, 0);
}

namespace {

// The decimal number at `text`: leading blanks and a sign allowed, read up
// to the first character that is no digit (none read is 0). False only for
// a number beyond 32 bits.
bool readBoundsNumber(const char* text, long& value)
{
    while (*text == ' ' || *text == '\t')
        ++text;
    const bool negative = *text == '-';
    if (*text == '-' || *text == '+')
        ++text;
    long long read = 0;
    for (; *text >= '0' && *text <= '9'; ++text) {
        read = read * 10 + (*text - '0');
        // One more than INT32_MAX is let through because -2147483648 has 2147483648 as its digits;
        // without a minus the range test below turns it away. Stopping here also keeps a long run
        // of digits from overflowing the 64-bit sum.
        if (read > static_cast<long long>(INT32_MAX) + 1)
            return false;
    }
    if (negative)
        read = -read;
    if (read < INT32_MIN || read > INT32_MAX)
        return false;
    value = static_cast<long>(read);
    return true;
}

} // namespace

// The rectangle is written only when all four numbers were read, so after a false return it holds
// what it held before. Whatever follows a number is skipped up to the next mark, and an empty
// field reads as 0: "5###" gives 5, 0, 0, 0. An inverted rectangle passes here and is turned away
// by readStoredBounds.
bool KelContainer::parseBoundsString(const char* text, KelRect& rect)
{
    if (!text)
        return false;
    // Left at the start, then right, top and bottom each after the next "#".
    long values[4] = {};
    const char* field = text;
    for (int i = 0; i < 4; ++i) {
        if (i > 0) {
            field = std::strchr(field, '#');
            if (!field)
                return false;
            ++field;
        }
        if (!readBoundsNumber(field, values[i]))
            return false;
    }
    // The text has right before top, the constructor top before right, so the two middle values
    // change places: "10#110#20#70" becomes left 10, top 20, right 110, bottom 70.
    rect = KelRect(values[0], values[2], values[1], values[3]);
    return true;
}

namespace {

// A stored value is the user's file: bounds turned inside out would give a
// view a negative size, so they leave the view as it is.
bool readStoredBounds(const char* text, KelRect& rect)
{
    KelRect read;
    if (!KelContainer::parseBoundsString(text, read) || read.right < read.left || read.bottom < read.top)
        return false;
    rect = read;
    return true;
}

} // namespace

// Text that cannot be read gives the default rectangle, with no sign that it failed. Callers that
// must know use parseBoundsString.
KelRect KelContainer::getBoundsFromString(KelString& text)
{
    KelRect rect;
    parseBoundsString(text, rect);
    return rect;
}

// The reference is empty if the container has no registry name, no shell, or a shell without a
// registry table. Otherwise the container's own key is already pushed, so callers read and write
// their values directly.
KelRef<KelRegistryTable> KelContainer::openRegistryKey()
{
    if (fRegistryName == KEL_NIL_ATOM)
        return KelRef<KelRegistryTable>();
    KelContainer* shell = getShellView(false);
    if (!shell)
        return KelRef<KelRegistryTable>();
    KelRef<KelRegistryTable> table = kelShellQueries().getRegistryEntry(shell);
    if (table)
        table->pushKey(KelString(static_cast<const char*>(fRegistryName), 0));
    return table;
}

// Tells whether bounds were stored before, by looking for the key without pushing it. setBounds
// asks this before it gives up the bounds it was handed.
bool KelContainer::registryValid()
{
    if (fRegistryName == KEL_NIL_ATOM)
        return false;
    KelContainer* shell = getShellView(false);
    if (!shell)
        return false;
    KelRef<KelRegistryTable> table = kelShellQueries().getRegistryEntry(shell);
    return table && table->localKeyExists(KelString(static_cast<const char*>(fRegistryName), 0));
}

// The rectangle is both input and result: the caller fills it with the bounds to keep, and it
// changes only if a stored value was found and is usable.
void KelContainer::getRegistryRect(KelRect& rect, KelRef<KelRegistryTable>& table)
{
    if (!table)
        return;
    KelString text = table->getRegString(KelString(kContainerBounds, 0));
    // The error value belongs to the read just made, so it has to be tested before the table is
    // used again.
    if (table->getLastErrorValue() != 0)
        return;
    readStoredBounds(text, rect);
}

void KelContainer::loadRegisteredChild(KelRef<KelView>& child, long index, KelRef<KelRegistryTable>& table)
{
    if (!table || !child)
        return;
    KelString text = table->getRegString(childValueName(index));
    KelRect rect;
    // If the value is missing or unusable, the child stays where it is. The error test comes
    // first, so the text is not parsed after a failed read.
    if (table->getLastErrorValue() != 0 || !readStoredBounds(text, rect))
        return;
    child->setBounds(rect, true, true, false);
}

void KelContainer::saveRegisteredChild(KelRef<KelView>& child, long index, KelRef<KelRegistryTable>& table)
{
    if (!table || !child)
        return;
    table->setRegString(childValueName(index), getBoundsString(child->getBounds()));
}

// Starts from the present bounds, so the container keeps them if nothing usable is stored. The
// children are then loaded one by one, and a failure for one does not stop the rest.
void KelContainer::loadBoundsFromRegistry()
{
    KelRef<KelRegistryTable> table = openRegistryKey();
    if (!table)
        return;
    KelRect rect = getBounds();
    getRegistryRect(rect, table);
    // It must be setBoundsValue here: setBounds calls this method when the registry is in use, and
    // the two would call each other without end.
    setBoundsValue(rect);
    for (long i = 0; i < childListLength(); ++i) {
        KelRef<KelView> c(childListGet(i));
        loadRegisteredChild(c, i, table);
    }
}

// Writes what loadBoundsFromRegistry reads: the container under its own value name, each child
// under its index. Empty entries write nothing, but their index stays reserved, so later children
// keep their names.
void KelContainer::saveBoundsInRegistry()
{
    KelRef<KelRegistryTable> table = openRegistryKey();
    if (!table)
        return;
    table->setRegString(KelString(kContainerBounds, 0), getBoundsString(getBounds()));
    for (long i = 0; i < childListLength(); ++i) {
        KelRef<KelView> c(childListGet(i));
        saveRegisteredChild(c, i, table);
    }
}

void KelContainer::setBounds(const KelRect& bounds, bool, bool, bool)
{
    // The stored bounds replace the given ones only if the class switch is on, rearrange mode is
    // off and the key exists. In that case the argument is not used at all, and the children are
    // placed as well.
    if (!fRegistrySize || viewIsRearranging() || !registryValid())
        setBoundsValue(bounds);
    else
        loadBoundsFromRegistry();
    // Ends the resizing state that makes the size methods compute anew; from here on they answer
    // from their stored values.
    isResizing(false);
}

// ==== sizes ========================================================================================

long KelContainer::combine(KelContainerEntry entry, KelContainerFunc func, bool withPositions,
                           bool (*filter)(KelView*), int* visibleCount)
{
    int localCount = 0;
    // Counting goes through a reference to the caller's variable or to a local one, so the loop
    // needs no null test. The count covers showing children, whether or not the filter accepts
    // them.
    int& count = visibleCount ? *visibleCount : localCount;
    count = 0;
    const long length = childListLength();
    // Summed in 64 bits and brought back within 32, so that large maxima
    // do not wrap.
    std::int64_t result = func == kelMinFunc && length > 0 ? 32767 : 0;
    const bool width = entry == kelMinWidthEntry || entry == kelDesiredWidthEntry || entry == kelMaxWidthEntry;
    for (long i = 0; i < length; ++i) {
        KelView* c = childListGet(i);
        if (!c)
            continue;
        if (c->viewIsShowing())
            ++count;
        const long offset = withPositions ? (width ? c->getBounds().left : c->getBounds().top) : 0;
        long value = 0;
        if (!filter || filter(c)) {
            switch (entry) {
            case kelMinWidthEntry: value = c->minWidth(); break;
            case kelMinHeightEntry: value = c->minHeight(); break;
            case kelDesiredWidthEntry: value = c->desiredWidth(); break;
            case kelDesiredHeightEntry: value = c->desiredHeight(); break;
            case kelMaxWidthEntry: value = c->maxWidth(); break;
            case kelMaxHeightEntry: value = c->maxHeight(); break;
            }
            value += offset;
        }
        switch (func) {
        case kelMinFunc: result = std::min<std::int64_t>(result, value); break;
        case kelMaxFunc: result = std::max<std::int64_t>(result, value); break;
        case kelSumFunc: result += value; break;
        }
    }
    // Two children with a maximum width of 2147483647 each sum to 4294967294, which is brought
    // back to 2147483647 here.
    result = std::clamp<std::int64_t>(result, INT32_MIN, INT32_MAX);
    // The title and the minimum settings are floors, whatever the function was. Children with
    // widths 40 and 60 sum to 100; with a title of 120 and a minimum container width of 80 the
    // answer is 120. Heights have no title to respect.
    if (width) {
        result = std::max<std::int64_t>(result, fTitleWidth);
        result = std::max<std::int64_t>(result, fMinContainerWidth);
    } else {
        result = std::max<std::int64_t>(result, fMinContainerHeight);
    }
    return static_cast<long>(result);
}

// The six size methods share one scheme: while the container is resizing, the value is computed
// from the children and stored, and otherwise the stored value is returned. A changed child thus
// shows in the result only after isResizing(true). The sum includes neither positions nor a
// filter.
long KelContainer::minDrawableWidth()
{
    if (isResizing())
        fWidthGeometry.fMinimum = combine(kelMinWidthEntry, kelSumFunc, false, nullptr, nullptr);
    return fWidthGeometry.fMinimum;
}

long KelContainer::desiredDrawableWidth()
{
    if (isResizing())
        fWidthGeometry.fDesired = combine(kelDesiredWidthEntry, kelSumFunc, false, nullptr, nullptr);
    return fWidthGeometry.fDesired;
}

long KelContainer::maxDrawableWidth()
{
    if (isResizing())
        fWidthGeometry.fMaximum = combine(kelMaxWidthEntry, kelSumFunc, false, nullptr, nullptr);
    return fWidthGeometry.fMaximum;
}

long KelContainer::minDrawableHeight()
{
    if (isResizing())
        fHeightGeometry.fMinimum = combine(kelMinHeightEntry, kelSumFunc, false, nullptr, nullptr);
    return fHeightGeometry.fMinimum;
}

long KelContainer::desiredDrawableHeight()
{
    if (isResizing())
        fHeightGeometry.fDesired = combine(kelDesiredHeightEntry, kelSumFunc, false, nullptr, nullptr);
    return fHeightGeometry.fDesired;
}

long KelContainer::maxDrawableHeight()
{
    if (isResizing())
        fHeightGeometry.fMaximum = combine(kelMaxHeightEntry, kelSumFunc, false, nullptr, nullptr);
    return fHeightGeometry.fMaximum;
}

// Not a plain question: when compression is on, asking also records that a request is waiting.
// Call it just where a request is really being held back.
bool KelContainer::geometryIsCompressed()
{
    if (!fGeometryIsCompressed)
        return false;
    fGeometryRequestPending = true;
    return true;
}

void KelContainer::compressGeometryRequest(bool on)
{
    compress(kelGeometryCompress, on);
}

// Takes a change of size here if the container may, and otherwise hands it to KelView. While
// geometry is compressed the request is only noted and nothing is computed.
void KelContainer::requestNewBounds(KelView* requester, bool fromParent)
{
    if (geometryIsCompressed())
        return;
    if (fHandleOwnGeometry && !fromParent) {
        // Must come before the six size calls, which would otherwise return their stored values
        // from before the change.
        isResizing(true);
        const long minW = minDrawableWidth();
        const long maxW = maxDrawableWidth();
        const long minH = minDrawableHeight();
        const long maxH = maxDrawableHeight();
        // The desired sizes are called for what they store, not for their result, while the
        // resizing state still makes them compute.
        desiredDrawableHeight();
        desiredDrawableWidth();
        const long w = drawableWidth();
        const long h = drawableHeight();
        // The present size still suits the children, so the container keeps it and lays itself out
        // again. With widths from 100 to 300 allowed, a width of 200 is settled here, while 80
        // leaves fromParent false and the request goes on as it came.
        if (w >= minW && w <= maxW && h >= minH && h <= maxH) {
            invalidateDrawable(true);
            setBounds(getBounds(), false, true, false);
            fromParent = true;
        }
        isResizing(false);
    }
    KelView::requestNewBounds(requester, fromParent);
}

// The container and its children are all marked as resizing, so sizes stored before the hints
// changed are computed again when next asked for.
void KelContainer::setDrawRearrangeHints(bool on)
{
    KelView::setDrawRearrangeHints(on);
    isResizing(true);
    for (long i = 0; i < childListLength(); ++i) {
        if (KelView* c = childListGet(i)) {
            c->setDrawRearrangeHints(on);
            c->isResizing(true);
        }
    }
}

void KelContainer::getChildrenUnionRect(KelRect& rect, bool all)
{
    rect = KelRect();
    // The first child sets the rectangle instead of joining it. A union begun at the origin would
    // stretch to it: a lone child at 50, 50, 80, 80 would give 0, 0, 80, 80. With no child to
    // count, the default rectangle is the answer.
    bool first = true;
    for (long i = 0; i < childListLength(); ++i) {
        KelView* c = childListGet(i);
        if (!c || (!all && !c->viewIsShowing()))
            continue;
        const KelRect& b = c->getBounds();
        if (first) {
            rect = b;
            first = false;
            continue;
        }
        rect.left = std::min(rect.left, b.left);
        rect.top = std::min(rect.top, b.top);
        rect.right = std::max(rect.right, b.right);
        rect.bottom = std::max(rect.bottom, b.bottom);
    }
}

// The origin is always 0, 0, and only the size comes from the drawable area.
void KelContainer::getClientRect(KelRect& rect)
{
    rect = KelRect(0, 0, drawableWidth(), drawableHeight());
}

// ==== drawing ======================================================================================

void KelContainer::draw(KelRect area)
{
    const HDC own = getHDC();
    for (long i = 0; i < childListLength(); ++i) {
        KelView* c = childListGet(i);
        if (!c)
            continue;
        // Children without a window are painted by this container on its own device context. When
        // drawing into a metafile, children with windows and children that are not showing are
        // drawn this way too, since no window will paint them there.
        const bool here = (c->viewIsShowing() && !c->isOwnWindow()) || KelView::metaFileDraw();
        if (here) {
            KelRect part;
            if (!c->getBounds().intersects(area, part))
                continue;
            // The child borrows the container's device context for this one call. The earlier one
            // must go back afterwards, or the child would keep a handle that is not its own. It is
            // given just the part of the area that lies inside its bounds.
            const HDC previous = c->getHDC();
            c->setHDC(own);
            c->drawView(part);
            c->setHDC(previous);
        } else if (c->isOwnWindow()) {
            // A child with a window paints itself, so it is asked to update and nothing is drawn
            // for it here.
            c->update();
        }
    }
    // The selection of rearrange mode over the children, the last selected
    // view with its handles.
    const long selected = fRearrangeInitiator ? getNumSelect() : 0;
    if (selected > 0) {
        KelDC context(*this, false);
        for (long i = 0; i < selected; ++i)
            if (KelView* view = getSelect(i))
                view->rrDrawSelect(context, i == selected - 1);
    }
}

void KelContainer::drawNonClientTitle(KelDC& context, KelRect& rect, bool prefix)
{
    context.setBackgroundMode(false);
    KelStyle* style = getStyle();
    unsigned long format = DT_LEFT;
    if (style) {
        switch (style->getTitleJustification()) {
        case kelCenterJustification: format = DT_CENTER; break;
        case kelRightJustification: format = DT_RIGHT; break;
        default: break;
        }
    }
    // Without this flag DrawText takes "&" as the mark of an underlined letter; with it the
    // character is drawn as it stands.
    if (!prefix)
        format |= DT_NOPREFIX;
    context.drawBoundedText(getTitle(), rect, format, -1);
}

// ==== hit testing and dropping ======================================================================

KelView* KelContainer::getViewFromPoint(KelPoint& point, bool all)
{
    if (all || !isEmbeddedView(true)) {
        for (long i = 0; i < childListLength(); ++i) {
            KelView* c = childListGet(i);
            if (!c || !c->viewIsShowing() || !c->getBounds().pointInRect(point))
                continue;
            const KelPoint kept = point;
            // Children without a window share this container's coordinates, so the point is
            // shifted only on entering a child with a window of its own.
            if (c->isOwnWindow())
                point -= c->getBoundsOffset();
            if (KelView* found = c->getViewFromPoint(point, all))
                return found;
            // The child reported nothing, so the point goes back to this container's coordinates
            // before the container answers for itself. The first showing child under the point
            // decides; children it overlaps are not tried.
            point = kept;
            break;
        }
    }
    return KelView::getViewFromPoint(point, true);
}

// Returns the innermost view at the point. Where a container has no showing child there, the
// container itself is the answer, so the result is not empty.
KelRef<KelView> KelContainer::selectChild(KelPoint point)
{
    if (getParentContainer())
        point += getBoundsOffset();
    for (long i = 0; i < childListLength(); ++i) {
        KelView* c = childListGet(i);
        if (!c || !c->viewIsShowing() || !c->getBounds().pointInRect(point))
            continue;
        if (auto* inner = dynamic_cast<KelContainer*>(c)) {
            // The point must be in the inner container's coordinates before the search goes on
            // there.
            c->translateToDrawable(this, point);
            return inner->selectChild(point);
        }
        return KelRef<KelView>(c);
    }
    return KelRef<KelView>(this);
}

// Collects views in the rectangle into the given sequence. A child of kind 1 is added as it is,
// and one of kind 2 is searched further if it is a container, with the rectangle first made
// relative to it. The words are added without raising any count, so the sequence does not keep the
// views alive.
KelRef<KelView> KelContainer::selectChild(long x, long y, long width, long height, KelSeq* found)
{
    const KelRect area(x, y, x + width, y + height);
    KelRef<KelView> last;
    for (long i = 0; i < childListLength(); ++i) {
        KelView* c = childListGet(i);
        if (!c)
            continue;
        const short kind = kelClassifyBoundsInRect(c, area);
        if (kind == 1) {
            if (found)
                found->pushFunc4(static_cast<long>(asWord(c)));
        } else if (kind == 2) {
            if (auto* inner = dynamic_cast<KelContainer*>(c)) {
                KelRect relative;
                kelChildRelativeRect(c, area, relative);
                last = inner->selectChild(relative.left, relative.top, relative.width(), relative.height(), found);
            }
        }
    }
    return last;
}

// Puts the child into the innermost container at the point that accepts it. The returned index
// belongs to the container that took it, which may lie deeper than this one; the child's parent
// tells which.
long KelContainer::insertChild(KelRef<KelView> child, KelPoint point, KelPoint offset, bool place)
{
    KelView* view = child;
    if (!view)
        return -1;
    KelView* target = nullptr;
    // Searched from the end of the list, so where children overlap the later one is the target.
    for (long i = childListLength() - 1; i >= 0; --i) {
        KelView* c = childListGet(i);
        if (c && c->getBounds().pointInRect(point)) {
            target = c;
            break;
        }
    }
    long index = -1;
    auto* inner = dynamic_cast<KelContainer*>(target);
    if (inner && inner->canAcceptChild(child, point.x, point.y, false, 1) && !inner->isEmbeddedView(false)) {
        // Point and offset are translated together, after canAcceptChild has seen the point in
        // this container's coordinates. The inner container then repeats the whole search for its
        // own children.
        inner->translateToDrawable(this, offset);
        inner->translateToDrawable(this, point);
        index = inner->insertChild(child, point, offset, place);
    } else {
        // The view keeps its size and moves to the corner of the drawable area plus the offset.
        // With the corner at 0, 20, an offset of 15, 5 and a view of 100 by 50, the bounds are 15,
        // 25, 115, 75. They are set before insertion, so the request made there already sees them.
        if (place) {
            const KelRect drawable = getDrawableBounds();
            const KelRect& b = view->getBounds();
            const long left = drawable.left + offset.x;
            const long top = drawable.top + offset.y;
            view->setBounds(KelRect(left, top, left + b.width(), top + b.height()), true, false, false);
        }
        index = insertChild(child);
    }
    view->requestNewBounds(view, false);
    return index;
}

// Moves the rectangle into the child's coordinates and cuts it to the child. For a child at 100,
// 50, 300, 150 and a rectangle 80, 60, 180, 200, left is -20, so the width drops from 100 to 80
// and left becomes 0; the height of 140 is cut to the 90 left below top 10. The result is 0, 10,
// 80, 100.
void kelChildRelativeRect(KelView* child, const KelRect& rect, KelRect& result)
{
    const KelRect& b = child->getBounds();
    long left = rect.left - b.left;
    long width = rect.width();
    if (left < 0) {
        width += left;
        left = 0;
    }
    // The part cut away can exceed the size when the rectangle lies wholly outside the child. The
    // lower limit of 0 then gives an empty rectangle instead of a negative one.
    width = std::max(0L, std::min(width, b.width() - left));
    long top = rect.top - b.top;
    long height = rect.height();
    if (top < 0) {
        height += top;
        top = 0;
    }
    height = std::max(0L, std::min(height, b.height() - top));
    result = KelRect(left, top, left + width, top + height);
}

namespace {

// What kelOffsetViewsInWindow hands to offsetOne through the untyped pointer of traverse. It lives
// on the caller's stack for the length of the walk.
struct OffsetWalk {
    CWnd* window;
    KelPoint delta;
    bool moveWindows;
};

void offsetOne(KelInteractor* interactor, void* data)
{
    auto* view = dynamic_cast<KelView*>(interactor);
    auto& walk = *static_cast<OffsetWalk*>(data);
    KelView* parent = view ? view->getParentView() : nullptr;
    // Bounds count within the parent's window. A view whose parent lies in another window, nested
    // deeper, is left alone, because it already moves along with that window.
    if (!parent || parent->getCWnd() != walk.window)
        return;
    KelRect b = view->getBounds();
    b.offset(walk.delta);
    // setBounds goes through the view's full handling of new bounds, while setBoundsValue only
    // records the numbers, which suits a caller that moves the windows by other means.
    if (walk.moveWindows)
        view->setBounds(b, true, false, true);
    else
        view->setBoundsValue(b);
}

} // namespace

void kelOffsetViewsInWindow(KelContainer* container, const KelPoint& delta, bool moveWindows)
{
    if (!container)
        return;
    OffsetWalk walk { container->getCWnd(), delta, moveWindows };
    container->traverse(offsetOne, &walk, false);
    if (!moveWindows)
        return;
    // A second pass after the whole walk: the direct children are given the bounds they now have
    // once more, so this adds no further shift.
    for (long i = 0; i < container->numChildren(); ++i)
        if (KelView* c = container->childView(i))
            c->setBounds(c->getBounds(), true, false, true);
}

// The views' bounds are shifted first as numbers only; the windows are left to ScrollWindow, which
// also moves child windows when it is given no scroll rectangle. Moving them in both places would
// shift them twice.
void kelScrollContainer(KelContainer* container, const KelPoint& delta)
{
    if (!container)
        return;
    if (container->numChildren() > 0)
        kelOffsetViewsInWindow(container, delta, false);
    HWND window = container->getHWND();
    if (!window)
        return;
    // With updating off, the call gets empty scroll and clip rectangles, and the method returns
    // before UpdateWindow, so no painting is forced.
    if (container->noUpdate()) {
        RECT none {};
        ScrollWindow(window, static_cast<int>(delta.x), static_cast<int>(delta.y), &none, &none);
        return;
    }
    const KelRect d = container->getDrawableBounds();
    RECT clip { static_cast<LONG>(d.left), static_cast<LONG>(d.top), static_cast<LONG>(d.right),
                static_cast<LONG>(d.bottom) };
    ScrollWindow(window, static_cast<int>(delta.x), static_cast<int>(delta.y), nullptr, &clip);
    // The strip uncovered by the scroll is painted at once, so that it does not stay blank until
    // the next paint message.
    UpdateWindow(window);
}

// ==== focus ========================================================================================

bool KelContainer::canReceiveFocus()
{
    if (!KelView::canReceiveFocus())
        return false;
    return !handlesOwnChildren() || childListLength() > 0;
}

void KelContainer::focus(KelFocusType type)
{
    // The current view and window stay the mouse's, which the window
    // procedures keep.
    if (type == kelFocusGained) {
        KelView::focus(type);
        return;
    }
    // Any other kind of focus change reaches the base only if no other view is the current one, so
    // this container does not disturb what that view has set.
    KelView* current = KelView::fCurrentView;
    if (!current || current == this)
        KelView::focus(type);
}

void KelContainer::currentFocusView(KelView* view, KelFocusType type)
{
    if (KelContainer* parent = getParentContainer())
        parent->currentFocusView(view, type);
}

// Puts the index one step outside the visible range, so the next move lands on its edge. With
// first 0 and three visible children, up starts at 3 and moves to 2, and other directions start at
// -1, from which down moves to 0.
void KelContainer::resetFocusIndex(KelAccDirection direction)
{
    const long first = getFirstChildIndex();
    fFocusIndex = direction == kelAccUp ? first + getNumVisibleChildren() : first - 1;
}

// Moves one step and returns the view there, which may be null for an empty entry. Running off
// either end returns false and parks the index so that the same direction starts over: with
// children 0 to 2, down from 2 sets -1, and the next down gives 0. Directions other than up and
// down stay at the present index if it is in range.
bool KelContainer::getNextFocusView(KelAccDirection direction, KelView*& view)
{
    const long first = getFirstChildIndex();
    const long count = getNumVisibleChildren();
    long candidate = fFocusIndex;
    if (direction == kelAccDown) {
        candidate = fFocusIndex + 1;
        if (candidate >= first + count) {
            fFocusIndex = first - 1;
            return false;
        }
    } else if (direction == kelAccUp) {
        candidate = fFocusIndex - 1;
        if (candidate < first) {
            fFocusIndex = first + count;
            return false;
        }
    } else if (candidate < first || candidate >= first + count) {
        return false;
    }
    fFocusIndex = candidate;
    view = childView(candidate);
    return true;
}

// Finds the next view to focus; the view argument says where the search stands on entry and holds
// the result on return. The search goes down into children and up to parents through the same
// method, so each container deals with its own level only. False means that nobody took the focus.
bool KelContainer::computeFocusView(KelAccDirection direction, KelView*& view, bool leaving)
{
    KelContainer* parent = getParentContainer();
    if (!handlesOwnChildren()) {
        // A container that leaves its children alone can only offer itself, and not when the focus
        // is just leaving it. Failing that, its parent goes on from the same view.
        if (view == this && !leaving && canReceiveFocus())
            return true;
        if (parent)
            return parent->computeFocusView(direction, view, false);
        // A traversal that reaches the shell at the top starts again at
        // its first view, once: a first view that hands the traversal back
        // (a plain box, which leaves its children to the window) ends it.
        if (isShell() && childListLength() > 0 && view != childListGet(0))
            if (KelView* first = childListGet(0)) {
                view = first;
                return first->computeFocusView(direction, view, false);
            }
        return false;
    }
    // Coming from a child, the search continues after it. Coming from the container itself or from
    // nowhere, it begins at the edge that fits the direction.
    if (view && view != this) {
        const long index = childIndex(view);
        if (index >= 0)
            fFocusIndex = index;
    } else {
        resetFocusIndex(direction);
    }
    KelView* found = nullptr;
    for (;;) {
        if (!getNextFocusView(direction, found)) {
            resetFocusIndex(direction);
            // The children are used up, so the container stands for them: it takes the focus
            // itself, or its parent goes on searching from this container's place. When leaving,
            // it must not take the focus back.
            view = this;
            if (!canReceiveFocus() || leaving)
                return parent ? parent->computeFocusView(direction, view, false) : false;
            return true;
        }
        if (found && found->canReceiveFocus())
            break;
    }
    view = found;
    // Going on with itself would reset the index and begin the same search again, so this ends it
    // here.
    if (found == this)
        return true;
    // The child has the last word: if it is a container that handles its own children, it goes on
    // to one of them and changes the view accordingly.
    return found->computeFocusView(direction, view, false);
}

// The window procedures already turn an entry into a move and tell the view
// left of its leaving; doing it here again would repeat the move and tell
// the view being entered that it was left.
bool KelContainer::notify(KelNotifyInfo& info)
{
    return KelView::notify(info);
}

// The request climbs through the parents until an override shows a menu; a container at the top
// without one answers false.
bool KelContainer::popupMenu(KelPoint point)
{
    KelContainer* parent = getParentContainer();
    return parent ? parent->popupMenu(point) : false;
}

// ==== class glue ===================================================================================

KEL_FNOFT_H(KelContainer)
KEL_FNOFT_V(KelContainer, void, (long, KelView&), 0)
KEL_FNOFT_V(KelContainer, void, (long, bool), 1)
KEL_FNOFT_V(KelContainer, void, (long), 2)
KEL_FNOFT_V(KelContainer, bool, (KelDragDropData&), 3)
KEL_FNOFT_V(KelContainer, bool, (KelDragDropData&), 4)
KEL_FNOFT_V(KelContainer, bool, (KelDragDropData&), 5)
KEL_FNOFT_V(KelContainer, void, (long, KelView&), 6)
KEL_FNOFT_V(KelContainer, bool, (KelDragDropData&), 7)
KEL_FNOFT_V(KelContainer, KelObjectDataArray*, (), 8)
KEL_FNOFT_T(KelContainer)
KEL_FNOFT_E(KelContainer, insertChildView, kelAdapter)
KEL_FNOFT_E(KelContainer, selectChildView, kelAdapter)
KEL_FNOFT_E(KelContainer, superSelectChildView, kelAdapter)
KEL_FNOFT_E(KelContainer, rrIsDragSource, kelAdapter)
KEL_FNOFT_E(KelContainer, rrMightAcceptDrop, kelAdapter)
KEL_FNOFT_E(KelContainer, rrAcceptDrop, kelAdapter)
KEL_FNOFT_E(KelContainer, removeChildView, kelAdapter)
KEL_FNOFT_E(KelContainer, rrUndoDrop, kelAdapter)
KEL_FNOFT_E(KelContainer, getView, kelAdapter)
KEL_FNOFT_ET(KelContainer)
KEL_FNOPT_H(KelContainer, KelView, 9)
KEL_FNOPT_E(KelContainer, 0)
KEL_FNOPT_E(KelContainer, 1)
KEL_FNOPT_E(KelContainer, 2)
KEL_FNOPT_E(KelContainer, 3)
KEL_FNOPT_E(KelContainer, 4)
KEL_FNOPT_E(KelContainer, 5)
KEL_FNOPT_E(KelContainer, 6)
KEL_FNOPT_E(KelContainer, 7)
KEL_FNOPT_E(KelContainer, 8)
KEL_FNOPT_T(KelContainer)
KEL_FIOFT_H(KelContainer)
KEL_FIOFT_T(KelContainer)
KEL_FIOFT_ET(KelContainer)
KEL_FIOPT_H(KelContainer, KelView, 0)
KEL_FIOPT_T(KelContainer)

KEL_CTC(KelContainer, 0, KEL_VIEWS)
KEL_CREATE(KelContainer)
KEL_GET_MO(KelContainer)
