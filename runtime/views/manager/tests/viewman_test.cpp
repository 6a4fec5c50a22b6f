// The view manager and its caches, on a plain container and the tests'
// described records: what each cache holds after the views of a pair are
// got and released, where views land, the rebuild of all children, the
// caches told apart by class, and the manager's properties.
#include "tests/fixtures/managedsample.hpp"

#include <empty.hpp>
#include <viewman.hpp>

#include <keldebug.hpp>
#include <table.hpp>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

const KelAtom kRecord("ViewsManagedRecord");
const KelAtom kOther("ViewsManagedOther");
const KelAtom kRow("Row");
const KelAtom kWideRow("Wide Row");
// The current property key for the row view. kElementViewName below is the older key for the same
// choice, and the property test stores both to see which one wins.
const KelAtom kRowDialogName("Row Dialog Name");
const KelAtom kElementType("Element Type");
const KelAtom kElementViewName("Element View Name");

// Global because the report hook is a plain function with no room for state. Each Harness empties
// it on construction, so a count covers one test or one cache case.
std::vector<std::string> gReports;

void recordReport(const char*, int, const char* condition, const char* detail)
{
    // The detail may be null, and building a string from a null pointer is undefined, so it
    // becomes empty text first.
    gReports.push_back(std::string(condition) + " " + (detail ? detail : ""));
}

// The using-declaration for getViewCache makes it callable from the tests, which read a cache's
// count and limit through it.
class OpenManager : public KelViewManager {
public:
    using KelViewManager::KelViewManager;
    using KelViewManager::getViewCache;
};

// A manager over an empty container, with the debug reports recorded.
struct Harness {
    // The body runs after fBox and fManager are built, so anything their construction logs is
    // cleared and the tests count from zero.
    Harness()
    {
        viewsRowLog().clear();
        gReports.clear();
        kel::debug::setReportHook(recordReport);
    }
    // The hook goes before the members are destroyed, so reports raised while the manager and the
    // container are torn down are not recorded.
    ~Harness() { kel::debug::setReportHook(nullptr); }
    // The hook is global: a copy's destructor would remove it while the first harness still needed
    // it.
    Harness(const Harness&) = delete;
    Harness& operator=(const Harness&) = delete;

    KelRef<KelView> get(long index, const KelAtom& type = kRecord)
    {
        return fManager.getView(kRow, type, kelMFCDialogType, nullptr, index);
    }
    // A pair without a cache gives -1, which keeps it apart from a cache that exists but holds
    // nothing, 0.
    long cached(const KelAtom& type = kRecord)
    {
        KelViewCache* cache = fManager.getViewCache(kRow, type);
        return cache ? cache->numberOfCachedViews() : -1;
    }
    KelView* at(long index) { return fBox->childView(index); }

    // Declared before fManager because the manager's initializer uses it. Members are destroyed in
    // reverse, so the manager and its caches go while the container is still there.
    KelRef<KelContainer> fBox { new KelContainer };
    OpenManager fManager { fBox, 8, false };
};

class ViewManager : public ::testing::Test, public Harness {
};

// The run function returns void, as gtest's ASSERT macros need. A failed ASSERT leaves only that
// function, so the loop still goes on to the remaining cases.
struct CacheCase {
    const char* name;
    std::function<void(Harness&)> run;
};

} // namespace

TEST(ViewCache, TheCasesOfGettingAndReleasingViews)
{
    const CacheCase cases[] = {
        { "a new cache has limit 1: a released view is dropped, later views copy the prototype",
          [](Harness& m) {
              KelRef<KelView> a = m.get(-1);
              ASSERT_TRUE(a);
              // The first get builds the view for the caller and stores a copy of it, so the count
              // is 1 although the built view itself is not in the cache.
              EXPECT_EQ(m.cached(), 1) << "the prototype";
              EXPECT_EQ(m.fManager.getViewCacheLimit(), 8) << "kept, not applied";
              EXPECT_EQ(m.fManager.getViewCache(kRow, kRecord)->getCacheLimit(), 1);
              // The cache already holds 1 view with limit 1, so there is no room for this one. It
              // stays alive only through the handle a, which lets the parent be checked
              // afterwards.
              m.fManager.releaseView(a, kRow, kRecord, 0);
              EXPECT_EQ(m.cached(), 1) << "dropped";
              EXPECT_EQ(m.fBox->numChildren(), 0);
              EXPECT_EQ(a->getParent(), nullptr) << "unmapped";
              // The log already has entries from the first get and the release; clearing it leaves
              // just what the second get does.
              viewsRowLog().clear();
              KelRef<KelView> b = m.get(-1);
              EXPECT_NE(static_cast<KelView*>(b), static_cast<KelView*>(a));
              EXPECT_EQ(viewsRowLog(), std::vector<std::string>({ "copy" })) << "not built again";
          } },
        { "with [prototype, A, B] a view is B, leaving [prototype, A]",
          [](Harness& m) {
              KelRef<KelView> a = m.get(-1);
              KelRef<KelView> b = m.get(-1);
              m.fManager.setViewCacheLimit(3);
              // Both releases use index 0: once the first child is deleted, b has moved from
              // position 1 to 0.
              m.fManager.releaseView(a, kRow, kRecord, 0);
              m.fManager.releaseView(b, kRow, kRecord, 0);
              ASSERT_EQ(m.cached(), 3);
              EXPECT_FALSE(b->viewIsShowing()) << "kept hidden";
              KelRef<KelView> next = m.get(-1);
              EXPECT_EQ(static_cast<KelView*>(next), static_cast<KelView*>(b));
              EXPECT_EQ(next->getParent(), static_cast<KelContainer*>(m.fBox)) << "mapped again";
              EXPECT_EQ(m.cached(), 2);
              // The cache is at [prototype, A] here, so A is popped as well and only the prototype
              // remains.
              EXPECT_EQ(static_cast<KelView*>(m.get(-1)), static_cast<KelView*>(a));
          } },
        { "releasing C then D with limit 3 keeps C and drops D; setCacheLimit(2) then unmaps C",
          [](Harness& m) {
              KelRef<KelView> a = m.get(-1);
              KelRef<KelView> c = m.get(-1);
              KelRef<KelView> d = m.get(-1);
              m.fManager.setViewCacheLimit(3);
              m.fManager.releaseView(a, kRow, kRecord, 0);
              m.fManager.releaseView(c, kRow, kRecord, 0);
              // The count is already 3 when D arrives, and 3 < 3 fails, so D is unmapped but not
              // stored.
              m.fManager.releaseView(d, kRow, kRecord, 0);
              EXPECT_EQ(m.cached(), 3) << "[prototype, A, C]";
              EXPECT_EQ(m.fBox->numChildren(), 0);
              m.fManager.setViewCacheLimit(2);
              EXPECT_EQ(m.cached(), 2) << "[prototype, A]";
              KelRef<KelView> next = m.get(-1);
              EXPECT_EQ(static_cast<KelView*>(next), static_cast<KelView*>(a)) << "C went, A stayed";
              // After A is popped only the prototype is left, so this get makes a copy; C cannot
              // come back.
              EXPECT_NE(static_cast<KelView*>(m.get(-1)), static_cast<KelView*>(c));
          } },
        { "a view released into an empty cache is its prototype",
          [](Harness&) {
              // Used without a manager, so the cache is still empty when the view is released into
              // it. The default limit of 1 leaves room for exactly that view.
              KelViewCache cache(kRow, kRecord, false);
              KelRef<KelView> released(new ViewsRowView);
              cache.replaceView(released);
              ASSERT_EQ(cache.numberOfCachedViews(), 1);
              viewsRowLog().clear();
              // With one entry held, getView copies it instead of handing it out, which is what
              // shows that the released view became the prototype.
              KelRef<KelView> next = cache.getView(kelMFCDialogType, nullptr, KelRef<KelContainer>());
              EXPECT_NE(static_cast<KelView*>(next), static_cast<KelView*>(released));
              EXPECT_EQ(viewsRowLog(), std::vector<std::string>({ "copy" }));
          } },
        { "a limit below 1 is refused: the prototype and the released views stay",
          [](Harness& m) {
              KelRef<KelView> a = m.get(-1);
              m.fManager.setViewCacheLimit(3);
              m.fManager.releaseView(a, kRow, kRecord, 0);
              // Both values are refused before anything changes, so the count stays 2 and the
              // earlier limit of 3 stands. In debug builds each attempt adds one report, hence the
              // 2 below.
              for (long limit : { 0L, -1L }) {
                  m.fManager.setViewCacheLimit(limit);
                  EXPECT_EQ(m.cached(), 2) << limit;
                  EXPECT_EQ(m.fManager.getViewCache(kRow, kRecord)->getCacheLimit(), 3) << limit;
              }
#ifdef KEL_DEBUG
              EXPECT_EQ(gReports.size(), 2u);
#endif
              EXPECT_EQ(static_cast<KelView*>(m.get(-1)), static_cast<KelView*>(a));
              EXPECT_TRUE(m.get(-1)) << "the prototype is still there to copy";
          } },
    };
    for (const CacheCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh harness for each case, so that caches, children, log and reports do not carry
        // over from the one before.
        Harness harness;
        c.run(harness);
    }
}

TEST_F(ViewManager, IndexesMinusTwoAndMinusOneAndZeroAndPositionsAtFullWidth)
{
    KelRef<KelView> first = get(-1);
    KelRef<KelView> second = get(-1);
    ASSERT_EQ(fBox->numChildren(), 2);
    EXPECT_EQ(at(1), static_cast<KelView*>(second)) << "-1 appends";

    // The view is still got from the cache and returned; only the insertion is left out.
    KelRef<KelView> loose = get(-2);
    ASSERT_TRUE(loose);
    EXPECT_EQ(fBox->numChildren(), 2) << "-2 inserts nothing";

    KelRef<KelView> front = get(0);
    EXPECT_EQ(fBox->numChildren(), 3);
    EXPECT_EQ(at(0), static_cast<KelView*>(front)) << "0 inserts first";

    // 65,536 and 65,537 are 0 and 1 in 16 bits: they must not land there.
    for (long far : { 65536L, 65537L }) {
        // The get still returns a view, but the container has only 3 children and takes nothing at
        // so distant a position. Had the index been cut to 16 bits, front or first would have been
        // displaced.
        KelRef<KelView> refused = get(far);
        EXPECT_EQ(fBox->numChildren(), 3) << far;
        EXPECT_EQ(at(0), static_cast<KelView*>(front)) << far;
        EXPECT_EQ(at(1), static_cast<KelView*>(first)) << far;
    }
    EXPECT_TRUE(gReports.empty());
#ifdef KEL_DEBUG
    get(-3);
    EXPECT_EQ(gReports.size(), 1u) << "Illegal Index";
#endif
    // An index of -3 matches neither insertion branch of getView, so after the report it acts like
    // -2.
    EXPECT_EQ(fBox->numChildren(), 3);
}

TEST_F(ViewManager, ReleaseWithIndexMinusOneLeavesTheChildrenAndAnUnknownPairIsDroppedButStillDeleted)
{
    KelRef<KelView> a = get(-1);
    // The view is unmapped but stays among the children, which shows that unmapping and removing a
    // child are separate steps.
    fManager.releaseView(a, kRow, kRecord, -1);
    EXPECT_EQ(fBox->numChildren(), 1);
    EXPECT_EQ(at(0), static_cast<KelView*>(a));

    fManager.releaseView(a, kWideRow, kRecord, 0);
    EXPECT_EQ(fBox->numChildren(), 0) << "the child goes all the same";
    EXPECT_EQ(a->getParent(), nullptr);
    // Releasing does not create a cache; only getView does.
    EXPECT_EQ(fManager.getViewCache(kWideRow, kRecord), nullptr);
#ifdef KEL_DEBUG
    EXPECT_EQ(gReports.size(), 1u) << "View must belong to a cache";
#endif
}

TEST_F(ViewManager, AViewGotUnderUseDefaultDialogGoesBackToThatCacheOutsideAShell)
{
    const KelAtom useDefault("Use Default Dialog");
    const KelAtom alt("ViewsAltRecord");
    // The records have no composed default view: nothing is built, but the
    // pair has its cache.
    EXPECT_FALSE(fManager.getView(useDefault, alt, kelMFCDialogType, nullptr, -1));
    KelViewCache* cache = fManager.getViewCache(useDefault, alt);
    ASSERT_NE(cache, nullptr);
    KelRef<KelView> row(new ViewsRowView);
    // Inserted by hand, since getView gave no view for this pair to release.
    fBox->insertChild(row);
    gReports.clear();
    fManager.releaseView(row, useDefault, alt, 0);
    // The cache was empty, so the row goes in as its prototype: 0 is below the limit of 1.
    EXPECT_EQ(cache->numberOfCachedViews(), 1) << "kept, not dropped";
    EXPECT_TRUE(gReports.empty());
    EXPECT_EQ(fBox->numChildren(), 0);
}

TEST_F(ViewManager, CreateViewsReplacesEveryChildAndNeverCachesPlaceholders)
{
    // createViews takes the view name and the type from the manager's own settings, so both must
    // be in place before the rebuild.
    fManager.setTypeName(kRecord);
    KelTable stored;
    stored.set(kRowDialogName, KelData(kRow));
    stored.set(kElementType, KelData(kRecord));
    fManager.setProperties(false, stored);
    KelRef<KelView> row = get(-1);
    // Raises the limit of the cache that get has just made. At the starting limit of 1 the row
    // would be dropped, not kept.
    fManager.setViewCacheLimit(8);
    KelRef<KelView> placeholder(new KelEmptyView);
    placeholder->setInteractorName(KelAtom("Empty View"));
    fBox->insertChild(placeholder);
    ASSERT_EQ(fBox->numChildren(), 2);
    // createViews looks up the cache by the child's interactor name, so a row with another name
    // would not find its way back.
    ASSERT_EQ(row->getInteractorName(), kRow) << "named by its description";

    ViewsRowEditor editor;
    KelEditorArgs args;
    // The editor and the bridge are linked in both directions, and the rebuild has to undo both
    // links.
    args.bridge = row->getBridge();
    editor.startEditing(args);
    row->getBridge()->setEditor(&editor);
    ASSERT_EQ(editor.getView(), row->getBridge());

    // An empty range, 0 to 0, removes the children without making new ones, so the release half
    // can be checked alone.
    fManager.createViews(0, 0, kelMFCDialogType, false);
    EXPECT_EQ(row->getBridge()->getEditor(), nullptr) << "detached";
    EXPECT_EQ(editor.getView(), nullptr) << "and the editor no longer reaches the row";
    EXPECT_EQ(viewsRowLog(), std::vector<std::string>({ "build", "copy", "unmap" })) << "not stopped";
    EXPECT_EQ(fBox->numChildren(), 0);
    // The prototype and the row. The placeholder was deleted without passing through a cache.
    EXPECT_EQ(cached(), 2) << "the row is kept";
    EXPECT_EQ(fManager.getViewCache(placeholder->getInteractorName(), kRecord), nullptr);
    EXPECT_EQ(placeholder->getParent(), nullptr);

    // Position 0 pops the row from [prototype, row]; position 1 then finds only the prototype and
    // gets a copy.
    fManager.createViews(0, 2, kelMFCDialogType, false);
    ASSERT_EQ(fBox->numChildren(), 2);
    EXPECT_EQ(at(0), static_cast<KelView*>(row)) << "the released row comes back first";
    // Both forms of compression must be off again, or the container would go on holding back its
    // geometry and its updates.
    EXPECT_FALSE(fBox->geometryIsCompressed());
    EXPECT_FALSE(fBox->noUpdate());
}

TEST_F(ViewManager, TwoCachesOfOneViewNameAreToldApartByClass)
{
    KelRef<KelView> mine = get(-1, kRecord);
    KelRef<KelView> theirs = get(-1, kOther);
    KelViewCache* first = fManager.getViewCache(kRow, kRecord);
    KelViewCache* second = fManager.getViewCache(kRow, kOther);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    // Applies to both caches, so the differing counts below come from where the view was released
    // and not from different limits.
    fManager.setViewCacheLimit(4);
    // Index 1 because mine was inserted first and holds position 0.
    fManager.releaseView(theirs, kRow, kOther, 1);
    EXPECT_EQ(cached(kOther), 2);
    EXPECT_EQ(cached(kRecord), 1);
    EXPECT_EQ(static_cast<KelView*>(get(-1, kOther)), static_cast<KelView*>(theirs));

    // A copy starts without caches; the original keeps its own.
    OpenManager copy(fManager);
    EXPECT_EQ(copy.getViewCache(kRow, kRecord), nullptr);
    EXPECT_TRUE(copy.isAttached());
    EXPECT_EQ(fManager.getViewCache(kRow, kRecord), first);
}

TEST_F(ViewManager, PropertiesNameTheRowViewAndANoneChoiceGivesTheClassDefault)
{
    const KelAtom alt("ViewsAltRecord");
    struct Case {
        const char* name;
        bool meta;
        std::function<void(KelTable&)> fill;
        KelAtom expected;
    };
    // Returns a filler for a list of two names with the given entry selected. The selected index
    // is captured by value because the filler outlives this call.
    auto choice = [](long selected) {
        return [selected](KelTable& t) {
            auto* names = new KelTypedSeq(kelAtomType, 4, true);
            names->pushValue(KelData(KelAtom("(None)")));
            names->pushValue(KelData(kRow));
            names->select(selected);
            t.set(kRowDialogName, KelData(names));
        };
    };
    const Case cases[] = {
        { "(None) chosen: the class's default", true, choice(0), KelAtom("Alt Face") },
        { "a view chosen", true, choice(1), kRow },
        { "no list: the default", true, [](KelTable&) { }, KelAtom("Alt Face") },
        { "stored, older key only", false,
          [&](KelTable& t) {
              t.set(kElementViewName, KelData(kWideRow));
              // Stored properties set the type as well as the view name. Without this key the type
              // set on the manager would be replaced by nil.
              t.set(kElementType, KelData(alt));
          },
          kWideRow },
        { "stored, both keys: the current one wins", false,
          [&](KelTable& t) {
              t.set(kElementViewName, KelData(kWideRow));
              t.set(kRowDialogName, KelData(kRow));
              t.set(kElementType, KelData(alt));
          },
          kRow },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new manager for each case; the fixture's own one is not used, and none of these needs
        // a container.
        KelViewManager manager;
        manager.setTypeName(alt);
        KelTable table;
        c.fill(table);
        manager.setProperties(c.meta, table);
        EXPECT_EQ(manager.getViewName(), c.expected);
        EXPECT_EQ(manager.getTypeName(), alt);
    }

    KelViewManager manager;
    manager.setTypeName(KelAtom("ViewsManagedRecord"));
    KelTable offered;
    manager.getProperties(true, offered);
    const KelTypedSeq* names = offered.get(kRowDialogName);
    ASSERT_NE(names, nullptr);
    // The (None) entry and the two composed views, Card and Zeta Card.
    ASSERT_EQ(names->getLength(), 3) << "the composed views only";
    EXPECT_EQ(KelAtom(names->get(0)), KelAtom("(None)"));
    EXPECT_EQ(KelAtom(names->get(1)), KelAtom("Card")) << "sorted";
    EXPECT_EQ(KelAtom(names->get(2)), KelAtom("Zeta Card"));
    KelTable stored;
    manager.getProperties(false, stored);
    EXPECT_EQ(KelAtom(stored.get(kElementType)), KelAtom("ViewsManagedRecord"));
    KelViewManager unnamed;
    KelTable nothing;
    unnamed.getProperties(true, nothing);
    // Without a type getProperties returns before it sets the key, so the table has no entry at
    // all, not an empty list.
    EXPECT_FALSE(nothing.entryExists(kRowDialogName)) << "no type, no list";
}
