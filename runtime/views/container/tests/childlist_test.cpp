// The container's child list: the counts its entries hold and the parent
// links, indexes refused outside the list, copies of children, and the life
// cycle passed on to the children (states, traversal, parent changes).
#include <shell.hpp>
#include <containe.hpp>
#include <empty.hpp>

#include "tests/fixtures/viewtree.hpp"

#include <kelref.hpp>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// Counts what reaches it and whether it is alive.
class Probe : public KelView {
public:
    // The counter is borrowed and must outlive the probe. Without one the probe still counts its
    // parent changes.
    explicit Probe(int* alive = nullptr) : fAlive(alive)
    {
        if (fAlive)
            ++*fAlive;
    }
    // fParentChanges is not taken over: its initializer starts a copy at 0 even when the source
    // has already been told of a parent. The copy test relies on this.
    Probe(const Probe& other) : KelView(other), fAlive(other.fAlive)
    {
        if (fAlive)
            ++*fAlive;
    }
    ~Probe() override
    {
        if (fAlive)
            --*fAlive;
    }
    // Overridden so that copying a container yields real Probes; the copy test casts the copied
    // children back to Probe.
    KelProbeObject* copy() const override { return new Probe(*this); }
    void parentChanged() override
    {
        ++fParentChanges;
        KelView::parentChanged();
    }
    int* fAlive;
    int fParentChanges { 0 };
};

// A container that counts itself while alive. Unlike Probe it needs a counter, as the pointer is
// used without a null check.
class CountedBox : public KelContainer {
public:
    explicit CountedBox(int* alive) : fAlive(alive) { ++*fAlive; }
    ~CountedBox() override { --*fAlive; }
    int* fAlive;
};

long refCount(KelView* view)
{
    return static_cast<long>(view->getRefCount());
}

// Counts the layout requests it makes for itself; a child that takes up
// the box's style on joining asks for its own, which passes through.
class RequestingBox : public KelContainer {
public:
    void requestNewBounds(KelView* requester, bool unchanged) override
    {
        if (requester == this)
            ++fRequests;
        KelContainer::requestNewBounds(requester, unchanged);
    }
    int fRequests { 0 };
};

// Holds one count of its own on the box and on three views. The first two views are in the box, in
// order; the third stays outside as the spare that the tests insert, set or fail to delete.
class ChildList : public ::testing::Test {
public:
    void SetUp() override
    {
        fBox = new RequestingBox;
        fBox->incrementRefCount();
        for (KelView*& c : fChildren) {
            c = new Probe;
            c->incrementRefCount();
        }
        fBox->insertChild(fChildren[0]);
        fBox->insertChild(fChildren[1]);
        // The two insertions above have asked for layouts themselves; from here on a test sees
        // just the requests its own calls cause.
        fBox->fRequests = 0;
    }
    void TearDown() override
    {
        // This handle is static and outlives the test. Left set, it would hold on to a child and
        // show up in the next test.
        KelView::fSuperSelectedView = KelRef<KelView>();
        // The box goes first and drops its entries while the fixture's own counts still keep the
        // children alive for the loop below.
        fBox->decrementRefCount();
        for (KelView* c : fChildren)
            c->decrementRefCount();
    }
    std::vector<KelView*> list() const
    {
        std::vector<KelView*> out;
        for (long i = 0; i < fBox->numChildren(); ++i)
            out.push_back(fBox->childView(i));
        return out;
    }
    RequestingBox* fBox { nullptr };
    KelView* fChildren[3] {};
};

TEST_F(ChildList, IndexesOutsideTheListAreRefusedAndTheLengthAppends)
{
    struct Case {
        const char* name;
        // The fixture is passed in rather than captured, because the views are created anew for
        // each case and earlier pointers would be stale.
        std::function<long(ChildList&)> act;
        // The index for an accepted insertion or replacement, and -1 for a refusal. Deletions
        // answer with a handle, which the lambdas turn into 1 or -1.
        long answer;
        std::vector<int> expected; // indexes into fChildren, in list order
    };
    const Case cases[] = {
        { "insert at -1", [](ChildList& t) { return t.fBox->insertChild(t.fChildren[2], -1); }, -1, { 0, 1 } },
        { "insert past the length", [](ChildList& t) { return t.fBox->insertChild(t.fChildren[2], 3); }, -1, { 0, 1 } },
        { "insert an empty handle", [](ChildList& t) { return t.fBox->insertChild(KelRef<KelView>(), 0); }, -1,
          { 0, 1 } },
        { "insert at 0", [](ChildList& t) { return t.fBox->insertChild(t.fChildren[2], 0); }, 0, { 2, 0, 1 } },
        { "insert at the length", [](ChildList& t) { return t.fBox->insertChild(t.fChildren[2], 2); }, 2,
          { 0, 1, 2 } },
        { "set at -1", [](ChildList& t) { return t.fBox->setChild(t.fChildren[2], -1); }, -1, { 0, 1 } },
        { "set past the length", [](ChildList& t) { return t.fBox->setChild(t.fChildren[2], 3); }, -1, { 0, 1 } },
        { "set an empty handle", [](ChildList& t) { return t.fBox->setChild(KelRef<KelView>(), 0); }, -1, { 0, 1 } },
        { "set at 0", [](ChildList& t) { return t.fBox->setChild(t.fChildren[2], 0); }, 0, { 2, 1 } },
        { "set at the length", [](ChildList& t) { return t.fBox->setChild(t.fChildren[2], 2); }, 2, { 0, 1, 2 } },
        { "delete -1", [](ChildList& t) { return t.fBox->deleteChild(-1L) ? 1L : -1L; }, -1, { 0, 1 } },
        { "delete the length", [](ChildList& t) { return t.fBox->deleteChild(2L) ? 1L : -1L; }, -1, { 0, 1 } },
        { "delete an empty handle", [](ChildList& t) { return t.fBox->deleteChild(KelRef<KelView>()) ? 1L : -1L; },
          -1, { 0, 1 } },
        { "delete a view that is no child",
          [](ChildList& t) { return t.fBox->deleteChild(KelRef<KelView>(t.fChildren[2])) ? 1L : -1L; }, -1,
          { 0, 1 } },
        { "delete 0", [](ChildList& t) { return t.fBox->deleteChild(0L) ? 1L : -1L; }, 1, { 1 } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Gives each case a fresh list of views 0 and 1. The framework's own SetUp comes before
        // the loop and its TearDown after it, so the calls stay paired.
        TearDown();
        SetUp();
        EXPECT_EQ(c.act(*this), c.answer);
        std::vector<KelView*> expected;
        // Resolved after SetUp has made the new views. For "set at 0" the indexes 2, 1 mean that
        // the spare has taken the place of view 0.
        for (int i : c.expected)
            expected.push_back(fChildren[i]);
        EXPECT_EQ(list(), expected);
        EXPECT_EQ(fBox->fRequests, c.answer < 0 ? 0 : 1) << "a refused call asks for no layout";
        // Each entry holds one count, and the test one.
        for (KelView* v : fChildren) {
            // A replaced or deleted view has to lose both the entry's count and the parent link.
            // After "set at 0" view 0 is back at count 1 with no parent, while views 1 and 2 stand
            // at 2.
            const long entries = fBox->childIndex(v) >= 0 ? 1 : 0;
            EXPECT_EQ(refCount(v), 1 + entries);
            EXPECT_EQ(v->getParentView(), entries ? fBox : nullptr);
        }
    }
}

TEST_F(ChildList, TheHooksByIndexIgnoreAnIndexOutsideTheList)
{
    // The list has entries 0 and 1, so these are the nearest indexes outside it on either side.
    for (long index : { -1L, 2L }) {
        SCOPED_TRACE(index);
        fBox->superSelectChildView(index);
        EXPECT_FALSE(KelView::fSuperSelectedView);
        fBox->insertChildView(index, *fChildren[2]);
        fBox->selectChildView(index, true);
        fBox->removeChildView(index, *fChildren[2]);
        EXPECT_EQ(fBox->numChildren(), 2);
    }
    // The same hook with valid indexes, to show that the refusals above come from the index and
    // not from a hook that does nothing.
    fBox->superSelectChildView(0);
    EXPECT_EQ(static_cast<KelView*>(KelView::fSuperSelectedView), fChildren[0]);
    fBox->superSelectChildView(1);
    EXPECT_EQ(static_cast<KelView*>(KelView::fSuperSelectedView), fChildren[1]);
}

TEST_F(ChildList, InsertingAViewTwiceKeepsTwoEntriesAndChildIndexFindsTheFirst)
{
    // Without an index the view is appended, here at 2. Its count becomes 3: one for the fixture
    // and one for each of its two entries.
    EXPECT_EQ(fBox->insertChild(fChildren[0]), 2);
    EXPECT_EQ(fBox->numChildren(), 3);
    EXPECT_EQ(fBox->childIndex(fChildren[0]), 0);
    EXPECT_EQ(refCount(fChildren[0]), 3);
    EXPECT_TRUE(fBox->isChild(fChildren[0]));
    EXPECT_FALSE(fBox->isChild(fChildren[2]));
    EXPECT_EQ(fBox->insertChild(fBox), -1) << "a container is not its own child";
}

TEST_F(ChildList, ADeletedChildLivesOnInTheAnswerWithoutAParent)
{
    KelRef<KelView> removed;
    {
        // The long argument selects removal by index; a handle would select removal by view.
        removed = fBox->deleteChild(1L);
        // The fixture gives up its count on the removed view, so that the handle alone keeps it
        // alive. A new probe then fills the slot, because TearDown releases all three.
        fChildren[1]->decrementRefCount();
        fChildren[1] = new Probe;
        fChildren[1]->incrementRefCount();
    }
    ASSERT_TRUE(removed);
    EXPECT_EQ(removed->getParent(), nullptr);
    EXPECT_EQ(refCount(removed), 1) << "only the answer holds it";
    EXPECT_EQ(fBox->numChildren(), 1);
}

TEST(ContainerOwnership, AReleasedContainerFreesItsChildrenAndClearsTheirLinks)
{
    int alive = 0;
    auto* box = new CountedBox(&alive);
    // Makes this test the single holder of box. The inner box and the first probe are held just by
    // the entries above them, the second probe also by the handle.
    box->incrementRefCount();
    auto* inner = new CountedBox(&alive);
    box->insertChild(inner);
    auto* freed = new Probe(&alive);
    inner->insertChild(freed);
    KelRef<KelView> kept(new Probe(&alive));
    inner->insertChild(kept);
    ASSERT_EQ(alive, 4);
    // The children's links hold no count: the last holder's release frees
    // the container, and with it what only it held.
    box->decrementRefCount();
    // Releasing box takes inner and the first probe with it, so the counter falls from 4 to 1. The
    // probe in the handle survives and must not point back to the freed inner box.
    EXPECT_EQ(alive, 1);
    EXPECT_EQ(kept->getParent(), nullptr) << "a child that outlives its container has no parent";
    EXPECT_EQ(kept->getParentContainer(), nullptr);
}

TEST(ContainerCopies, ACopyHoldsCopiesOfTheChildrenAndAnAssignmentAppendsThem)
{
    int alive = 0;
    KelRef<KelContainer> source(new KelContainer);
    source->insertChild(new Probe(&alive));
    source->insertChild(new Probe(&alive));
    source->setRegistryName(KelAtom("Kept"));
    source->handleOwnGeometry(true);

    KelRef<KelContainer> copy(static_cast<KelContainer*>(source->copy()));
    ASSERT_EQ(copy->numChildren(), 2);
    // Two originals and two copies: the children are duplicated, not shared between the
    // containers.
    EXPECT_EQ(alive, 4);
    for (long i = 0; i < 2; ++i) {
        EXPECT_NE(copy->childView(i), source->childView(i));
        EXPECT_EQ(copy->childView(i)->getParentView(), copy);
        // Each source child was told once when it was inserted. A copy begins at 0, so any notice
        // sent while copying would show here.
        EXPECT_EQ(static_cast<Probe*>(copy->childView(i))->fParentChanges, 0) << "copies are not told";
    }
    EXPECT_EQ(copy->getRegistryName(), KelAtom("Kept"));
    EXPECT_TRUE(copy->handleOwnGeometry());

    KelRef<KelContainer> target(new KelContainer);
    target->insertChild(new Probe(&alive));
    *target = *source;
    // The target keeps the child it had and gains copies of the source's two: 1 + 2 = 3.
    EXPECT_EQ(target->numChildren(), 3);
    // Seven probes are alive at this point, 2 + 2 + 3. Dropping the three handles must free them
    // all, which would fail if copying or assigning left a count behind.
    source = KelRef<KelContainer>();
    copy = KelRef<KelContainer>();
    target = KelRef<KelContainer>();
    EXPECT_EQ(alive, 0);
}

TEST(ContainerStates, ChildrenFollowTheResultingStateExceptAChildDisabledOnItsOwn)
{
    KelRef<KelContainer> box(new KelContainer);
    KelRef<KelView> own(new KelView);
    KelRef<KelView> plain(new KelView);
    box->insertChild(own);
    box->insertChild(plain);
    // Disabled before the container is, so that the later enableView() has to tell this child's
    // own mark from the state passed down by the container.
    own->setDisable(true);
    box->disableView();
    EXPECT_FALSE(own->viewIsEnabled());
    EXPECT_FALSE(plain->viewIsEnabled());
    box->enableView();
    EXPECT_TRUE(plain->viewIsEnabled());
    EXPECT_FALSE(own->viewIsEnabled()) << "enabling the container leaves a child disabled on its own";
    box->showView();
    EXPECT_TRUE(own->viewIsShowing());
    EXPECT_TRUE(plain->viewIsShowing());
    box->hideView();
    EXPECT_FALSE(plain->viewIsShowing());
    dismantleViewTree(box);
}

// A container carrying the editor view mark from construction, which the traversal test uses as
// its bridge.
class BridgeBox : public KelContainer {
public:
    BridgeBox() { setEditorView(true); }
};

TEST(ContainerTraversal, ABridgeContainersChildrenAreSkippedUnlessItSitsInAShell)
{
    struct Case {
        const char* name;
        bool inShell;
        bool bridgesOnly;
        // The names in the order of the visits, the container itself before its child.
        std::vector<std::string> visited;
    };
    const Case cases[] = {
        { "all views", false, false, { "bridge", "child" } },
        { "bridges only", false, true, { "bridge" } },
        { "bridges only, in a shell", true, true, { "bridge", "child" } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KelRef<KelShell> shell(new KelShell);
        KelRef<KelContainer> outer(new KelContainer);
        KelRef<BridgeBox> bridge(new BridgeBox);
        // The child is a bridge as well. Its absence in the second case therefore shows that the
        // descent stops at the outer bridge, not that plain views are filtered out.
        auto* inner = new BridgeBox;
        bridge->insertChild(inner);
        if (c.inShell)
            shell->insertChild(static_cast<BridgeBox*>(bridge));
        else
            outer->insertChild(static_cast<BridgeBox*>(bridge));
        std::vector<KelInteractor*> seen;
        // The callback captures nothing, so the list it fills travels through the data pointer.
        bridge->traverse([](KelInteractor* i, void* data) { static_cast<std::vector<KelInteractor*>*>(data)->push_back(i); },
                         &seen, c.bridgesOnly);
        std::vector<std::string> names;
        // An interactor that is neither of the two becomes "?", which makes the comparison fail
        // visibly instead of being dropped.
        for (KelInteractor* i : seen)
            names.push_back(i == bridge ? "bridge" : i == inner ? "child" : "?");
        EXPECT_EQ(names, c.visited);
        dismantleViewTree(shell);
        dismantleViewTree(outer);
        dismantleViewTree(bridge);
    }
}

TEST(ContainerLifeCycle, ParentChangesReachEveryChildAndAControlContainerNeedsAShell)
{
    KelRef<KelContainer> box(new KelContainer);
    auto* a = new Probe;
    auto* b = new Probe;
    box->insertChild(a);
    box->insertChild(b);
    // Insertion has already told the child once, so the difference is what counts. For b the same
    // sum is written out: one from the insertion and one from this call.
    const int before = a->fParentChanges;
    box->parentChanged();
    EXPECT_EQ(a->fParentChanges, before + 1);
    EXPECT_EQ(b->fParentChanges, 1 + 1);
    EXPECT_EQ(box->getControlContainer(), nullptr) << "outside any shell";
    // Has no expectation of its own: outside a shell the call just has to return.
    box->initControlContainer();
    dismantleViewTree(box);
}

TEST(ContainerStateReports, EachLevelForwardsItselfAsTheChildAndTheReporterAsTheOrigin)
{
    // Ends the chain: it records what arrives and answers true, which middle must hand back. The
    // plain pointers hold no count and serve for comparison.
    struct Top : KelContainer {
        bool childStateChanged(KelInteractorState, bool, KelRef<KelView> child, KelRef<KelView> origin) override
        {
            fChild = child;
            fOrigin = origin;
            return true;
        }
        KelView* fChild { nullptr };
        KelView* fOrigin { nullptr };
    };
    KelRef<Top> top(new Top);
    auto* middle = new KelContainer;
    top->insertChild(middle);
    auto* leaf = new KelView;
    middle->insertChild(leaf);
    // The origin is empty here, so the leaf is the first reporter. One level up middle has become
    // the child and the leaf has moved into the origin's place.
    EXPECT_TRUE(middle->childStateChanged(kelShowState, true, leaf, KelRef<KelView>()));
    EXPECT_EQ(top->fChild, middle);
    EXPECT_EQ(top->fOrigin, leaf);
    KelRef<KelContainer> alone(new KelContainer);
    EXPECT_FALSE(alone->childStateChanged(kelShowState, true, leaf, leaf)) << "false at the top";
    dismantleViewTree(top);
}

} // namespace
