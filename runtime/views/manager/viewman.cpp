// The view manager and its view caches.
#include <viewman.hpp>

#include <rrinfo.hpp>

#include "glue/viewsatomlist.hpp"

#include <dialog.hpp>
#include <edit.hpp>
#include <keldebug.hpp>
#include <object.hpp>
#include <table.hpp>

#include <cstdlib>

namespace {

const KelAtom kObjectEditor("KelObject Editor");
const KelAtom kUseDefaultDialog("Use Default Dialog");
const KelAtom kRowDialogName("Row Dialog Name");
const KelAtom kNone("(None)");

// A built or copied object as a view; anything else goes at once.
KelRef<KelView> asView(KelProbeObject* made)
{
    auto* view = dynamic_cast<KelView*>(made);
    if (made && !view) {
        // Wrapping the object in a handle that ends with this block gives it up through its count;
        // one that is no KelObject is deleted directly. A null pointer skips both and gives an
        // empty handle.
        if (auto* object = dynamic_cast<KelObject*>(made)) {
            KelRef<KelObject> last(object);
        } else {
            delete made;
        }
    }
    return KelRef<KelView>(view);
}

// Nil for a null object or one without a meta object. The object forms of getView and releaseView
// both take the type from here, so they arrive at the same cache.
KelAtom classNameOf(KelObject* obj)
{
    KelMetaObject* meta = obj ? obj->kelGetMetaObject() : nullptr;
    return meta ? meta->className() : KEL_NIL_ATOM;
}

} // namespace

// ==== KelViewCache ==================================================================================

KelViewCache::KelViewCache(const KelAtom& viewName, const KelAtom& typeName, bool editMode)
    : KelTypedSeq(kelObjectType, 14, true), fViewName(viewName), fTypeName(typeName), fEditMode(editMode)
{
}

KelViewCache::KelViewCache(const KelViewCache& other)
    : KelTypedSeq(other), fViewName(other.fViewName), fTypeName(other.fTypeName), fCacheLimit(other.fCacheLimit),
      fEditMode(other.fEditMode)
{
}

KelViewCache& KelViewCache::operator=(const KelViewCache& other)
{
    if (&other == this)
        return *this;
    KelTypedSeq::operator=(other);
    fViewName = other.fViewName;
    fTypeName = other.fTypeName;
    fCacheLimit = other.fCacheLimit;
    fEditMode = other.fEditMode;
    return *this;
}

KelViewCache::~KelViewCache()
{
    // Unmapping needs the slots, so it comes before they are emptied. The prototype at slot 0 is
    // included.
    for (long i = 0; i < getLength(); ++i)
        unmapFrom(i);
    KelTypedSeq::setLength(0);
}

// A destroying delete receives the object still alive, so it must run the destructor itself and
// then free the block. Without that call the held views would not be unmapped.
void KelViewCache::operator delete(KelViewCache* cache, std::destroying_delete_t)
{
    if (!cache)
        return;
    cache->~KelViewCache();
    // The cast to void pointer picks the overload that frees a bare block, since the object has
    // already been destroyed. The memory came from KelTypedSeq's operator new and returns the same
    // way.
    KelTypedSeq::operator delete(static_cast<void*>(cache));
}

void* KelViewCache::operator new(std::size_t size)
{
    return KelTypedSeq::operator new(size);
}

void* KelViewCache::operator new(std::size_t size, const char* file, int line)
{
    return KelTypedSeq::operator new(size, file, line);
}

void KelViewCache::operator delete(void* block)
{
    KelTypedSeq::operator delete(block);
}

// The language calls this form when a constructor throws after the file-and-line operator new; an
// ordinary delete expression takes the destroying form above.
void KelViewCache::operator delete(void* block, const char* file, int line)
{
    KelTypedSeq::operator delete(block, file, line);
}

// Null both for an index out of range and for a slot whose object is no view, so callers need one
// test.
KelView* KelViewCache::viewAt(long index) const
{
    if (index < 0 || index >= getLength())
        return nullptr;
    return dynamic_cast<KelView*>(static_cast<KelProbeObject*>(get(index)));
}

void KelViewCache::unmapFrom(long index)
{
    if (KelView* view = viewAt(index))
        view->unmapParent();
}

bool KelViewCache::matches(const KelAtom& viewName, const KelAtom& typeName) const
{
    return viewName == fViewName && typeName == fTypeName;
}

// The number of views held decides the source. With none the view is built, with one the prototype
// is copied and stays, with more the last is popped. From [prototype, A, B] three calls give B,
// then A, then a copy of the prototype.
KelRef<KelView> KelViewCache::getView(KelDialogType dialogType, KelObject* obj, KelRef<KelContainer> container)
{
    const long n = getLength();
    // buildView passes the container on itself, so this path leaves before the mapping below.
    if (n == 0)
        return buildView(dialogType, obj, container);
    KelRef<KelView> view;
    if (n == 1) {
        if (KelView* prototype = viewAt(0))
            view = asView(prototype->copy());
    } else {
        // The slot's count moves into the value, and from it to the handle.
        KelData last = popValue();
        view = dynamic_cast<KelView*>(static_cast<KelProbeObject*>(last));
    }
    // A popped view lost its parent in replaceView and must be mapped again; a copy of the
    // prototype takes the same step.
    if (view)
        view->mapParent(container, nullptr, nullptr);
    return view;
}

// Hands the built view to the caller and keeps a hidden copy as slot 0. If the copy fails, the
// caller still gets the view, but the cache stays empty and the next getView builds again.
KelRef<KelView> KelViewCache::buildView(KelDialogType dialogType, KelObject* obj, KelContainer* container)
{
    KelRef<KelView> view;
    if (fEditMode) {
        KEL_ASSERT_MSG(obj, "Can't edit without an object");
        // Edit mode has the object create its own dialog, so without one the result is empty and
        // nothing is cached.
        if (!obj)
            return view;
        KelDialogArg arg(fViewName != KEL_NIL_ATOM ? fViewName : obj->getDefaultView(kelMFCDialogType));
        // The container travels as the user data, between the two flags.
        arg.fFirstFlag = 1;
        arg.fUserData = container;
        arg.fSecondFlag = 0;
        arg.fParentDialog = nullptr;
        // A dialog that is no view stays its client's.
        view = dynamic_cast<KelView*>(obj->createDialog(arg));
    } else {
        const KelAtom described = KelMetaObject::addDialogPrefix(fViewName, dialogType);
        KelProbeObject* made = nullptr;
        // The call may report failure and still have set made. Testing the pointer too lets asView
        // take such an object or dispose of it.
        if (KelMetaObject::createComposedViewFromName(made, fTypeName, described, dialogType, kelViewInteractorType)
            || made)
            view = asView(made);
        if (view)
            view->mapParent(container, nullptr, nullptr);
    }
    if (!view)
        return view;
    KelRef<KelView> prototype = asView(view->copy());
    if (prototype) {
        prototype->state(kelShowState, false);
        // The value holds a probe object pointer, the type that viewAt and getView cast back from,
        // so the view is converted before it is stored.
        pushValue(KelData(static_cast<KelProbeObject*>(static_cast<KelView*>(prototype))));
    }
    return view;
}

void KelViewCache::replaceView(KelRef<KelView> view)
{
    if (!view)
        return;
    // Unmapped whether or not it is kept: a stored view must not hold on to its old container, and
    // a dropped one may live on in the caller's handle.
    view->unmapParent();
    // The limit counts the prototype, so 3 leaves room for two released views and 1 for none. A
    // view that enters an empty cache becomes its prototype.
    if (getLength() < fCacheLimit)
        pushValue(KelData(static_cast<KelProbeObject*>(static_cast<KelView*>(view))));
}

void KelViewCache::setCacheLimit(long limit)
{
    KEL_ASSERT_MSG(limit >= 1, "Illegal limit");
    // Below 1 the prototype would go, and the length would be cut below 0.
    if (limit < 1)
        return;
    fCacheLimit = limit;
    if (getLength() <= limit)
        return;
    // Cuts from the end, so the prototype and the oldest released views stay. For [prototype, A,
    // C] and limit 2 only slot 2, C, is unmapped, and this must happen before setLength removes
    // the slot.
    for (long i = limit; i < getLength(); ++i)
        unmapFrom(i);
    KelTypedSeq::setLength(limit);
}

// ==== KelViewManager ================================================================================

KelViewManager::KelViewManager(KelRef<KelContainer> container, long cacheLimit, bool editMode)
    : fContainer(container), fCacheLimit(cacheLimit), fEditMode(editMode)
{
}

KelViewManager::KelViewManager() = default;

KelViewManager::KelViewManager(const KelViewManager& other)
{
    copySettings(other);
}

KelViewManager& KelViewManager::operator=(const KelViewManager& other)
{
    if (&other != this)
        copySettings(other);
    return *this;
}

// The caches are left out on purpose: each manager deletes its own, so shared pointers would be
// deleted twice. A copy starts with none, and an assigned manager keeps those it had.
void KelViewManager::copySettings(const KelViewManager& other)
{
    fContainer = other.fContainer;
    fComposedViewsOnly = other.fComposedViewsOnly;
    fCacheLimit = other.fCacheLimit;
    fEditMode = other.fEditMode;
    fViewName = other.fViewName;
    fTypeName = other.fTypeName;
}

KelViewManager::~KelViewManager()
{
    // The sequence holds plain pointers, so emptying it would free no cache; each is deleted
    // first.
    for (long i = 0; i < fCaches.getLength(); ++i)
        delete cacheAt(i);
    fCaches.setLength(0);
}

void KelViewManager::initViewManager(KelContainer* container, long cacheLimit, bool editMode)
{
    // A cache takes its edit mode when it is made, so this changes only the caches created later.
    fContainer = container;
    fCacheLimit = cacheLimit;
    fEditMode = editMode;
}

KelViewCache* KelViewManager::cacheAt(long index) const
{
    // The elements are themselves pointers, so get yields a slot's address and one more
    // dereference reaches the cache. The index is unchecked here; callers keep it below the
    // length.
    return *static_cast<KelViewCache**>(fCaches.get(index));
}

KelViewCache* KelViewManager::getViewCache(const KelAtom& viewName, const KelAtom& typeName)
{
    for (long i = 0; i < fCaches.getLength(); ++i)
        if (KelViewCache* cache = cacheAt(i); cache && cache->matches(viewName, typeName))
            return cache;
    return nullptr;
}

// Index -1 appends the view, -2 returns it without inserting it, and 0 or more is a position. A
// missing cache is made here with its own starting limit; fCacheLimit is not handed to it.
KelRef<KelView> KelViewManager::getView(const KelAtom& viewName, const KelAtom& typeName, KelDialogType dialogType,
                                        KelObject* obj, long index)
{
    KelViewCache* cache = getViewCache(viewName, typeName);
    if (!cache) {
#ifdef KEL_DEBUG
        cache = new (__FILE__, __LINE__) KelViewCache(viewName, typeName, fEditMode);
#else
        cache = new KelViewCache(viewName, typeName, fEditMode);
#endif
        // The push comes before the build, so the pair keeps its cache even when no view results.
        // It takes the address of the pointer because the pointer is the element stored.
        fCaches.push(&cache);
    }
    KelRef<KelView> view = cache->getView(dialogType, obj, KelRef<KelContainer>(fContainer));
    if (!view)
        return view;
    KEL_ASSERT_MSG(index >= -2L, "Illegal Index");
    // The position reaches the container whole: a row past 32,767 lands
    // where it was asked for, not at a wrapped 16-bit position.
    if (fContainer && index == -1)
        fContainer->insertChild(view);
    else if (fContainer && index >= 0)
        fContainer->insertChild(view, index);
    view->isResizing(true);
    view->desiredWidth();
    view->desiredHeight();
    view->maxWidth();
    view->maxHeight();
    view->minWidth();
    view->minHeight();
    return view;
}

KelRef<KelView> KelViewManager::getView(const KelAtom& viewName, KelObject* obj, KelDialogType dialogType, long index)
{
    KEL_ASSERT_MSG(obj, "NULL Object");
    if (!obj)
        return KelRef<KelView>();
    return getView(viewName, classNameOf(obj), dialogType, obj, index);
}

// A null view skips the cache step, but the child at the index is still removed. The handle is
// passed by value, so the view outlives deleteChild even when no cache keeps it.
void KelViewManager::releaseView(KelRef<KelView> view, const KelAtom& viewName, const KelAtom& typeName, long index)
{
    KelViewCache* cache = nullptr;
    if (viewName == kUseDefaultDialog && fContainer) {
        // The view may be cached under the name that the default resolved to, so that name is
        // worked out again: the class's default view for the shell's dialog type, then
        // kObjectEditor if that is nil or has no cache.
        KelContainer* shell = fContainer->getShellView(true);
        KelMetaObject* meta = shell ? KelMetaObject::getMetaObject(typeName, false) : nullptr;
        if (meta) {
            KelView* first = shell->childView(0);
            // The first child of the shell decides between Java and MFC; a shell without children
            // counts as MFC.
            const KelDialogType dialogType =
                first && first->getClassName() == kelAtomKelJavaEmbeddedView ? kelJavaDialogType : kelMFCDialogType;
            KelAtom lookup = meta->getDefaultView(kelViewInteractorType, true, dialogType, true);
            if (lookup == KEL_NIL_ATOM)
                lookup = kObjectEditor;
            cache = getViewCache(lookup, typeName);
            if (!cache)
                cache = getViewCache(kObjectEditor, typeName);
        }
        // The view was got under this very name (an object view's default):
        // it goes back where it came from instead of being dropped.
        if (!cache)
            cache = getViewCache(viewName, typeName);
    } else {
        cache = getViewCache(viewName, typeName);
    }
    KEL_ASSERT_MSG(cache, "View must belong to a cache");
    if (view) {
        view->state(kelShowState, false);
        if (cache)
            cache->replaceView(view);
        else
            view->unmapParent();
    }
    // Unmapping leaves the view among the container's children, so removal is a step of its own,
    // and -1 skips it.
    if (index != -1 && fContainer)
        fContainer->deleteChild(index);
}

void KelViewManager::releaseView(KelRef<KelView> view, const KelAtom& viewName, KelObject* obj, long index)
{
    KEL_ASSERT_MSG(obj, "NULL Object");
    if (!obj)
        return;
    releaseView(view, viewName, classNameOf(obj), index);
}

void KelViewManager::detachViewFromData(long index)
{
    if (!fContainer)
        return;
    KelView* child = fContainer->childView(index);
    KelBridge* bridge = child ? child->getBridge() : nullptr;
    KelEditor* editor = bridge ? bridge->getEditor() : nullptr;
    if (!editor)
        return;
    // The bridge lets go first and the editor is told next, so afterwards neither end points to
    // the other.
    bridge->setEditor(nullptr);
    // The editor lives on, but no longer reaches a view that may go while
    // it waits in a cache or is freed.
    editor->viewGone(bridge);
}

// Removes every child, then fills positions first up to but not including last; an empty range
// only clears. fViewName and fTypeName must be set beforehand.
void KelViewManager::createViews(long first, long last, KelDialogType dialogType, bool)
{
    if (!fContainer)
        return;
    fContainer->compressGeometryRequest(true);
    fContainer->compress(kelUpdateCompress, true);
    // Runs backwards, so deleting child i does not shift the ones still to be visited.
    for (long i = fContainer->numChildren() - 1; i >= 0; --i) {
        // The handle keeps the child alive while it is taken out of the container.
        KelRef<KelView> child(fContainer->childView(i));
        if (!child)
            continue;
        const KelAtom name = child->getInteractorName();
        // Placeholders stand for nothing that could be reused.
        if (name == kelAtomEmptyView) {
            fContainer->deleteChild(i);
            continue;
        }
        // Has to come before the release, which deletes the child: after that childView(i) would
        // no longer find it.
        detachViewFromData(i);
        releaseView(child, name, fTypeName, i);
    }
    for (long i = first; i < last; ++i)
        getView(fViewName, fTypeName, dialogType, nullptr, i);
    // Ended in the reverse of the order in which they began, once all the new rows are in.
    fContainer->compress(kelUpdateCompress, false);
    fContainer->compressGeometryRequest(false);
}

void KelViewManager::setViewCacheLimit(long limit)
{
    // Reaches the caches that exist now. fCacheLimit stays as it was, and a cache made later
    // starts with its own limit.
    for (long i = 0; i < fCaches.getLength(); ++i)
        if (KelViewCache* cache = cacheAt(i))
            cache->setCacheLimit(limit);
}

// ==== properties ====================================================================================

void KelViewManager::getProperties(bool meta, KelTable& table)
{
    if (!meta) {
        table.setOrDefault(kRowDialogName, KelData(fViewName), KelData(KEL_NIL_ATOM), false);
        table.setOrDefault(kelAtomElementType, KelData(fTypeName), KelData(KEL_NIL_ATOM), false);
        return;
    }
    if (fTypeName == KEL_NIL_ATOM)
        return;
    KelView* embedded = KelContainer::fRRInfo.getEmbeddedDialog();
    const bool java = embedded && embedded->getClassName() == kelAtomKelJavaEmbeddedView;
    KelTypedSeq* names = kelBuildEditorList(fTypeName, kelViewInteractorType, true, java);
    names->sort(true);
    // Inserted after the sort so that it stays at index 0, the entry setProperties treats as no
    // choice.
    names->insertValue(0, KelData(kNone));
    table.set(kRowDialogName, KelData(names));
}

void KelViewManager::setProperties(bool meta, KelTable& table)
{
    if (meta) {
        fViewName = KEL_NIL_ATOM;
        KelData& stored = table.getIfExists(kRowDialogName);
        const KelTypedSeq* names = stored.getType() == kelSeqType ? static_cast<const KelTypedSeq*>(stored) : nullptr;
        // For [(None), Row], selection 1 gives Row, while 0 or a selection outside the list leaves
        // the name nil for the default below.
        if (names && names->getLength() > 0 && names->selected() >= 1 && names->selected() < names->getLength())
            fViewName = KelAtom(names->get(names->selected()));
    } else {
        fViewName = KelAtom(KelView::propertyNameChanged(kelAtomElementViewName, kRowDialogName, table,
                                                         KelData(KEL_NIL_ATOM)));
        // A missing key clears the type here, whereas the meta branch leaves it alone and depends
        // on its having been set.
        fTypeName = KelAtom(table.getOrDefault(kelAtomElementType, KelData(KEL_NIL_ATOM)));
    }
    // Serves both branches: a name that is still nil becomes the class's default view, provided a
    // type is known.
    if (fViewName == KEL_NIL_ATOM && fTypeName != KEL_NIL_ATOM)
        fViewName = KelMetaObject::getDefaultClassView(fTypeName, kelViewInteractorType, fComposedViewsOnly,
                                                       kelMFCDialogType, true);
}
