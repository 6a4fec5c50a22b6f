// The view manager and its view caches. A container that shows one child
// view per element of some data (a row per object, the one embedded view of
// an object view) owns a KelViewManager, which builds each child from a
// named view description of a class, inserts it at the requested position
// and takes it back when the element goes. Views taken back wait for reuse
// in a KelViewCache, one per pair of view name and class name: element 0 is
// the cache's prototype (a hidden copy of the first view built), the
// elements after it released views, the most recently released last.
#pragma once

#include <view.hpp>
#include <viewsglue.hpp>

#include <atom.hpp>
#include <kelref.hpp>
#include <metaobj.hpp>
#include <seq.hpp>

#include <new>

class KelContainer;
class KelObject;
class KelTable;

class KelViewCache : public KelTypedSeq {
public:
    // Empty, limit 1.
    KelViewCache(const KelAtom& viewName, const KelAtom& typeName, bool editMode);
    // The elements (each holds its own count), the names, the limit and
    // the flag.
    KelViewCache(const KelViewCache& other);
    KelViewCache& operator=(const KelViewCache& other);
    // Every element is unmapped from its parent before the sequence goes.
    ~KelViewCache();

    // The base's destroying delete would run only the sequence's
    // destructor, and the views would leave without being unmapped.
    void operator delete(KelViewCache* cache, std::destroying_delete_t);
    static void* operator new(std::size_t size);
    static void* operator new(std::size_t size, const char* file, int line);
    // What a constructor that throws gives its block back through.
    static void operator delete(void* block);
    static void operator delete(void* block, const char* file, int line);

    // A view for the container: a released view, else a copy of the
    // prototype, else one built from the description (which leaves the
    // prototype). Empty when nothing can be built.
    KelRef<KelView> getView(KelDialogType dialogType, KelObject* obj, KelRef<KelContainer> container);
    // Takes a released view back: unmapped, and kept while the cache holds
    // fewer views than its limit.
    void replaceView(KelRef<KelView> view);
    // At least 1, so the prototype always stays; a lower limit is refused
    // and the cache is left as it is. The views past the limit go, the
    // most recently released first.
    void setCacheLimit(long limit);
    long getCacheLimit() const { return fCacheLimit; }
    // The prototype included.
    long numberOfCachedViews() const { return getLength(); }
    bool matches(const KelAtom& viewName, const KelAtom& typeName) const;

private:
    KelView* viewAt(long index) const;
    KelRef<KelView> buildView(KelDialogType dialogType, KelObject* obj, KelContainer* container);
    void unmapFrom(long index);

    KelAtom fViewName;
    KelAtom fTypeName;
    long fCacheLimit { 1 };
    bool fEditMode { false };
};

class KelViewManager {
public:
    // Container, cache limit (kept, read back by getViewCacheLimit, not
    // applied to caches), edit mode.
    KelViewManager(KelRef<KelContainer> container, long cacheLimit, bool editMode);
    KelViewManager();
    // The settings and both names; a manager keeps and destroys only the
    // caches it made itself, so a copy starts without caches and an
    // assignment keeps the target's.
    KelViewManager(const KelViewManager& other);
    KelViewManager& operator=(const KelViewManager& other);

    // --- the manager's operations, in this order
    virtual ~KelViewManager();
    // The children of the container again: every child goes (placeholders
    // are deleted, others released into their caches), then fresh views
    // for the positions first to last - 1. The flag is not read.
    virtual void createViews(long first, long last, KelDialogType dialogType, bool unused);

    void initViewManager(KelContainer* container, long cacheLimit, bool editMode);

    // The view for one position: -2 not inserted, -1 appended, 0 and above
    // inserted there. `obj` may be null unless in edit mode. Empty when no
    // view can be built; nothing is inserted then.
    KelRef<KelView> getView(const KelAtom& viewName, const KelAtom& typeName, KelDialogType dialogType,
                            KelObject* obj, long index);
    // The type name is the object's class; nothing without an object.
    KelRef<KelView> getView(const KelAtom& viewName, KelObject* obj, KelDialogType dialogType, long index);
    // Gives a view back to its cache and, unless index is -1, deletes the
    // container's child at index.
    void releaseView(KelRef<KelView> view, const KelAtom& viewName, const KelAtom& typeName, long index);
    void releaseView(KelRef<KelView> view, const KelAtom& viewName, KelObject* obj, long index);
    // The child's bridge and its editor forget each other; the editor is
    // neither stopped nor deleted.
    void detachViewFromData(long index);
    // Applied to every existing cache; later caches start at 1.
    void setViewCacheLimit(long limit);

    // The manager's keys in its container's property table.
    void getProperties(bool meta, KelTable& table);
    void setProperties(bool meta, KelTable& table);

    bool isAttached() const { return fContainer != nullptr; }
    KelAtom getViewName() const { return fViewName; }
    KelAtom getTypeName() const { return fTypeName; }
    void setTypeName(const KelAtom& typeName) { fTypeName = typeName; }
    long getViewCacheLimit() const { return fCacheLimit; }
    bool getComposedViewsOnly() const { return fComposedViewsOnly; }
    void setComposedViewsOnly(bool on) { fComposedViewsOnly = on; }

protected:
    // The first cache, in creation order, that matches both names.
    KelViewCache* getViewCache(const KelAtom& viewName, const KelAtom& typeName);

private:
    void copySettings(const KelViewManager& other);
    KelViewCache* cacheAt(long index) const;

    bool fComposedViewsOnly { false };
    KelContainer* fContainer { nullptr };
    long fCacheLimit { 0 };
    KelSeq fCaches { sizeof(KelViewCache*), 4 };
    bool fEditMode { false };
    KelAtom fViewName;
    KelAtom fTypeName;
};
