// The connection trough: its slots, the selection and deletion of its
// transformers, the posted drawings and clearings of its wires, and the
// wires drawn on the screen from a transformer to a dialog's control. The
// project window (holding the trough) and the dialog are two top-level
// windows drawn headless with the built-in font.
#include "connections/tests/connfixtures.hpp"
#include "connections/controlel.hpp"
#include "design/contree.hpp"
#include "design/layouttl.hpp"
#include "design/tests/designfixture.hpp"
#include "design/trough.hpp"
#include "project/projdata.hpp"
#include "window/projview.hpp"
#include "project/selectmgr.hpp"

#include <kelmessages.hpp>
#include <viewobj.hpp>

#include <platform/gdi.hpp>
#include <platform/user.hpp>
#include <platform/window.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

using namespace conntesting;
using designtest::DialogShell;
using designtest::DialogWindow;

namespace {

// The using declarations let the tests call the slot and drawing methods directly, so a test can
// rebuild the slots or draw the wires without a message or a mode change in between.
class TestTrough : public KelTroughControl {
public:
    using KelTroughControl::buildSlotList;
    using KelTroughControl::drawWires;
    using KelTroughControl::getAvailableSlot;
    using KelTroughControl::getPointFromSlot;
    // The request is counted and goes no further, so the trough keeps the bounds a test gave it
    // even when it asks for more room.
    void requestNewBounds(KelView*, bool) override { ++fBoundsRequests; }
    int fBoundsRequests { 0 };
};

// The drawing messages waiting for the window, taken off its queue.
std::vector<MSG> takeMessages(HWND window, UINT message)
{
    // The same message number as lower and upper limit keeps every other kind in the queue. The
    // messages are removed but not dispatched, so whatever they would have ended, such as a
    // pending drawing, stays pending until the caller dispatches or sends them.
    std::vector<MSG> taken;
    MSG msg;
    while (PeekMessage(&msg, window, message, message, PM_REMOVE))
        taken.push_back(msg);
    return taken;
}

// Gives a region's bounding box as "left,top right,bottom", for example "36,22 292,78", so that a
// failed comparison prints both boxes. Only the bounds are compared: two regions of different
// shape with the same bounds give the same text.
std::string box(const KelRegion& region)
{
    KelRect r;
    // The order matters: legality is checked before the region is asked for its rectangle, and r
    // has a meaning only after getRect has filled it. All three cases count as empty, so a test
    // need not know which of them a cleared region is in.
    if (!region.isLegal() || region.getRect(r) == KelRegion::kelNullRegion || r.isEmpty())
        return "empty";
    return std::to_string(r.left) + "," + std::to_string(r.top) + " " + std::to_string(r.right) + "," +
           std::to_string(r.bottom);
}

// The window object handed out by the lookup in dialogWindowFirst(). It is global because the hook
// is a plain function pointer and its lambda can capture nothing. It holds no reference: the
// test's own KelRef keeps the object alive, and the pointer must be reset before that reference
// goes.
KelObject* gWindowObject = nullptr;

// Sets up a mapped trough in a project window at the left and a dialog with one control at the
// right. Much of the state lies in static members of KelTroughControl, which outlive a test, so
// whatever SetUp or a test changes there has to be put back before the next one runs.
class Trough : public ConnectionClasses {
protected:
    // The class tree: TEOrder with its field count, expanded, mapped in the
    // project window below the trough and made the trough's left tree.
    KelConnectionTree* mapCountTree(KelRef<KelProjViewEl>& root, KelFieldEl* count)
    {
        // The rows form root, TEOrder, count. The root goes back through the caller's reference,
        // which has to stay alive for as long as the tree shows it. With "Show Root" false the
        // first item in the tree is TEOrder, so count is found as the child of GetRootItem().
        root = new KelProjViewEl;
        auto* orderRow = new KelProjViewEl(KelString("TEOrder"), 0, fOrder, nullptr, nullptr, false);
        root->fChildren.addData(KelData(static_cast<const KelProbeObject*>(orderRow)));
        auto* countRow = new KelProjViewEl(KelString("count"), 1, count, nullptr, orderRow, false);
        orderRow->fChildren.addData(KelData(static_cast<const KelProbeObject*>(countRow)));
        KelTable instance;
        // The tree is told by member name where to find a row's label and its children, so these
        // atoms have to follow any renaming of those members.
        instance.set(KelAtom("Label Member"), KelData(KelAtom("fName")));
        instance.set(KelAtom("Child List Member"), KelData(KelAtom("fChildren")));
        instance.set(KelAtom("Show Root"), KelData(false));
        KelTable local;
        auto* tree = new KelConnectionTree;
        tree->setProperties(instance, local, false);
        fProjectShell->insertChild(KelRef<KelView>(tree));
        tree->showView();
        tree->mapParent(fProjectShell, nullptr, nullptr);
        // The trough ends at y 110 and the project window at 200, so the tree takes the free strip
        // from 120 down and never overlaps the trough.
        tree->setBounds(KelRect(0, 120, 90, 200), true, true, false);
        KelRef<KelObject> bound(root.operator->());
        tree->setRoot(bound);
        orderRow->fChildren.expand(true);
        // This replaces the fixture's tree in the class-wide pointer. A test calling this method
        // sets the pointer back to the fixture's own fTree when it is done.
        KelTroughControl::fTree = tree;
        return tree;
    }

    void SetUp() override
    {
        // Windows left by an earlier test and the fonts of the machine would both change pixels,
        // so the windows are reset and the built-in font chosen before anything is created. The
        // style lists are likewise dropped and built afresh.
        twResetWindows();
        twSetFontRendering(TW_FONTS_BUILTIN);
        KelStyle::deleteStyleList();
        KelStyle::initializeStyleList();
        KelStyle::updateSystemStyle();
        // The builder's own answers, put back after the test.
        fFormerWindowObject = KelTroughControl::fWindowObjectFunc.get();
        fFormerTypesViewShown = KelTroughControl::fTypesViewShownFunc.get();
        // The hook answers yes throughout, so no test depends on a types view being really open.
        KelTroughControl::fTypesViewShownFunc = [] { return true; };
        KelShell::fAppActive = true;

        fProjectShell = open(fProjectWindow, "project", KelRect(0, 0, 90, 200));
        fTrough = new TestTrough;
        // The fixture's own reference. The shell holds the trough as well, but fTrough is a plain
        // pointer that TearDown still uses, so the trough must survive until the matching
        // decrementRefCount() there.
        fTrough->incrementRefCount();
        fTrough->setBoundsValue(KelRect(10, 10, 60, 110));
        fProjectShell->insertChild(KelRef<KelView>(fTrough));
        fTrough->mapParent(fProjectShell, nullptr, nullptr);
        fTrough->setBounds(KelRect(10, 10, 60, 110), true, true, true);

        fDialogShell = open(fDialogWindow, "dialog", KelRect(200, 20, 360, 140));
        // The control is 60 x 30 at (60, 40) in the dialog, which puts its centre at (90, 55).
        // With the dialog at (200, 20) that is (290, 75) on the screen, the point where the wire
        // test expects the wire to end.
        fControl = new designtest::Label("OK");
        fControl->setBoundsValue(KelRect(60, 40, 120, 70));
        fDialogShell->insertChild(KelRef<KelView>(fControl));
        fControl->mapParent(fDialogShell, nullptr, nullptr);
        fControl->showView();

        fTree = new KelConnectionTree;
        // A second fixture reference, for the tree. This tree is never inserted in a shell, so the
        // reference is what keeps it alive.
        fTree->incrementRefCount();
        KelTroughControl::fTree = fTree;
        fConnectionEl = new KelObjectConnection(KelAtom("Orders"), fOrder);
        fOrder->fConnections.add(fConnectionEl);
        // The transformers made by the helper below belong to this connection, and mappers()
        // counts its members. Tests that expect the trough to choose the connection itself set
        // this to null first.
        KelTroughControl::fCurrentConnection = fConnectionEl;
        KelTable properties(2, false, false);
        // The slot size comes from the images of this list: 16 x 18 images give slots of 31 x 33.
        // The properties therefore have to be set before the slot list is built.
        properties.set(KelAtom("Transformer Image List"), KelData(KelAtom("Transformer List")));
        KelTable local(2, false, false);
        fTrough->setProperties(properties, local, false);
        fTrough->fConnectionMode = 1;
        fTrough->buildSlotList();
        // Entering the mode and building the slots may have asked for new bounds; counting from
        // zero here leaves each test with its own requests only.
        fTrough->fBoundsRequests = 0;
        // What entering the mode posted is drawn, as the message loop would.
        for (const MSG& msg : takeMessages(fTrough->GetSafeHwnd(), KEL_CT_DRAWWIRES))
            DispatchMessage(&msg);
    }
    void TearDown() override
    {
        // The project is closed while the trough is still mapped and its tree and connection are
        // still there. Only then are the class-wide members reset, the trough unmapped and the
        // fixture's references given up, and the windows go last because the trough lives in one
        // of them.
        fTrough->closeProject();
        fTrough->fConnectionMode = 0;
        KelTroughControl::fTree = nullptr;
        KelTroughControl::fSlotSize = KelRect();
        KelTroughControl::fSlotList.clear();
        KelTroughControl::fTypesViewShownFunc = fFormerTypesViewShown;
        KelTroughControl::fWindowObjectFunc = fFormerWindowObject;
        KelLayoutTool::setSimulating(false);
        KelShell::fAppActive = true;
        fTrough->unmapParent();
        fTrough->decrementRefCount();
        fTree->decrementRefCount();
        close(fDialogWindow, fDialogShell);
        close(fProjectWindow, fProjectShell);
        KelStyle::deleteStyleList();
        twResetWindows();
    }

    static DialogShell* open(DialogWindow& window, const char* title, const KelRect& at)
    {
        return designtest::openTopShell(window, title, at);
    }
    static void close(DialogWindow& window, DialogShell* shell) { designtest::closeTopShell(window, shell); }

    // A transformer of a new mapper of the order's field, in the next slot.
    KelTransformerDescriptor* transformer(const char* field)
    {
        // Constructing the mapper with the connection already makes it a member there, which is
        // why mappers() rises by one without an add() here.
        auto* mapper = new KelMapperEl(fConnectionEl, fOrder->getField(KelAtom(field)), nullptr, true);
        auto* d = new KelTransformerDescriptor;
        // The slot is asked for before the descriptor joins fItemList, so the search sees only the
        // slots taken by others. Two calls in a row give slots 0 and 1, which lie at y 5 and y 38.
        d->fSlot = fTrough->getAvailableSlot();
        d->fTransformer = mapper;
        KelWire wire;
        wire.fElement = fOrder->getField(KelAtom(field));
        // The wire names its field but no tree item, which is enough for selecting and deleting.
        // Tests that need fItem build their wires from a real tree instead.
        d->fLeftWires.push_back(wire);
        KelTroughControl::fItemList.add(d);
        return d;
    }
    // The dialog on the right, as when its design window becomes current.
    void rearrangeDialog()
    {
        // The three members are assigned directly, without going through currentShellChanged(), so
        // a test gets the dialog as right side without depending on the window lookup.
        KelTroughControl::fRearrangerConnection = true;
        KelTroughControl::fCurrentRRView = fDialogShell;
        KelTroughControl::fCurrentShell = fDialogShell;
    }
    void click(const KelPoint& at)
    {
        // Only the press is sent, straight to the trough and in its own coordinates, so (15, 10)
        // falls in the first slot, whose corner is at (10, 5).
        KelMouseInfo info;
        info.fPoint = at;
        info.fKind = kelMouseDown;
        info.fButton = kelLeftButton;
        fTrough->mouse(info);
    }
    bool pressDelete()
    {
        KelKeyInfo info;
        info.fMessage = WM_KEYDOWN;
        // 46 is the virtual-key code of the Delete key, which is what WM_KEYDOWN carries. The
        // result tells whether the trough took the key, not whether anything was deleted.
        info.fKey = 46;
        return fTrough->key(info);
    }
    long mappers() const { return fConnectionEl->fMembers.length(); }
    // The dialog's design window as the first of the builder's windows,
    // for the trough to take as current.
    KelRef<KelViewObj> dialogWindowFirst()
    {
        // The caller must keep the returned reference for as long as the lookup can be asked,
        // since the global beside it owns nothing.
        KelRef<KelViewObj> dialog(new KelViewObj(KelAtom("MFC Dialog"), KelAtom("TEOrder"),
                                                 static_cast<KelProjectElement*>(fConnectionEl)));
        dialog->setShell(fDialogShell);
        gWindowObject = dialog;
        // Only index 0 has a window; any other index gives null, as at the end of the builder's
        // list.
        KelTroughControl::fWindowObjectFunc = [](long index) { return index == 0 ? gWindowObject : nullptr; };
        // Starting without a connection shows that the trough took the one it has afterwards from
        // the window, and did not merely keep what SetUp had set.
        KelTroughControl::fCurrentConnection = nullptr;
        return dialog;
    }

    DialogWindow fProjectWindow;
    DialogWindow fDialogWindow;
    DialogShell* fProjectShell { nullptr };
    DialogShell* fDialogShell { nullptr };
    designtest::Label* fControl { nullptr };
    TestTrough* fTrough { nullptr };
    // Not to be confused with the class-wide pointer of the same name. This one keeps naming the
    // fixture's tree while a test has another one in use.
    KelConnectionTree* fTree { nullptr };
    KelRef<KelObjectConnection> fConnectionEl;
    KelObject* (*fFormerWindowObject)(long) { nullptr };
    bool (*fFormerTypesViewShown)() { nullptr };
};

// The number of rows is the trough's height divided by the slot's, and at least one. 100 / 31
// gives 3 rows, so the second slot is below the first at 5 + 31 = 36. 20 / 31 gives 0, which
// becomes 1, so the second slot starts a new column at 10 + 31 = 41.
TEST_F(Trough, SlotsFillAColumnThenANewOneWithoutEverDividingByZero)
{
    // Trough height, slot size, rows, and where the second slot lies.
    struct Case {
        long height;
        long slot;
        int rows;
        KelPoint second;
    } cases[] = {
        { 100, 31, 3, KelPoint(10, 36) },
        // Shorter than one slot: one row.
        { 20, 31, 1, KelPoint(41, 5) },
        // No image list: one row of a minimum-sized slot.
        { 100, 0, 1, KelPoint(10 + KelTroughControl::kMinSlotSize, 5) },
        { 0, 0, 1, KelPoint(10 + KelTroughControl::kMinSlotSize, 5) },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.height) + " high, slots of " + std::to_string(c.slot));
        // Slot size, column count and slot list are shared by all troughs, so each case sets them
        // anew; otherwise the columns and slots of the case before would still be in place.
        KelTroughControl::fSlotSize = KelRect(0, 0, c.slot, c.slot);
        KelTroughControl::fNumCols = 1;
        KelTroughControl::fSlotList.clear();
        fTrough->setBoundsValue(KelRect(10, 10, 60, 10 + c.height));
        fTrough->buildSlotList();
        EXPECT_EQ(KelTroughControl::fNumRows, c.rows);
        const KelPoint second = fTrough->getPointFromSlot(1);
        EXPECT_EQ(second.x, c.second.x);
        EXPECT_EQ(second.y, c.second.y);
    }
}

// With a height of 100 and slots 33 high a column has 3 rows, so 7 transformers take 3 + 3 + 1
// slots in 3 columns.
TEST_F(Trough, AFullTroughAddsAColumnAndAsksForNewBoundsOnce)
{
    // The slot is 15 pixels wider and taller than the 16 x 18 images.
    EXPECT_EQ(KelTroughControl::fSlotSize.width(), 31);
    EXPECT_EQ(KelTroughControl::fSlotSize.height(), 33);
    rearrangeDialog();
    std::vector<designtest::Label*> views;
    for (int i = 0; i < 7; ++i) {
        views.push_back(new designtest::Label("view"));
        fTrough->addRightItem(views.back());
    }
    ASSERT_EQ(KelTroughControl::fItemList.length(), 7);
    EXPECT_EQ(KelTroughControl::fNumRows, 3);
    EXPECT_EQ(KelTroughControl::fNumCols, 3);
    // Slot numbers run down a column before going on to the next. Number 3 is therefore row 0 of
    // column 1, at x 10 + 31 = 41 and y 5.
    EXPECT_EQ(KelTroughControl::fItemList[3]->fSlot, 3);
    const KelPoint top = fTrough->getPointFromSlot(3);
    EXPECT_EQ(top.x, 41) << "the first slot of the new column is at its top";
    EXPECT_EQ(top.y, 5);
    // Three columns of 31 pixels. The width follows the number of columns alone, however few slots
    // of the last one are taken.
    EXPECT_EQ(fTrough->desiredDrawableWidth(), 93);
    EXPECT_TRUE(KelTroughControl::fTroughNeedsSizing);
    EXPECT_EQ(fTrough->fBoundsRequests, 0) << "adding asks nothing yet";
    // Adding only sets fTroughNeedsSizing. The first call turns that into one request and resets
    // the flag, so the second call has nothing to ask for.
    fTrough->buildTransformerList();
    fTrough->buildTransformerList();
    EXPECT_EQ(fTrough->fBoundsRequests, 1);
    EXPECT_FALSE(KelTroughControl::fTroughNeedsSizing);
    // Another mode starts again from one column, and only mode 1 makes
    // transformers for dialog views.
    fTrough->fConnectionMode = 2;
    fTrough->addRightItem(views.front());
    EXPECT_EQ(KelTroughControl::fItemList.length(), 0);
    EXPECT_EQ(fTrough->desiredDrawableWidth(), 31);
    fTrough->fConnectionMode = 0;
    EXPECT_EQ(fTrough->desiredDrawableWidth(), 0);
    // These views were never inserted in a shell, so the test deletes them itself. It may do so
    // only now, after the list of transformers that named them has been seen to be empty.
    for (designtest::Label* view : views)
        delete view;
}

// Selection is kept in three places that must agree: the current transformer, the selected flags
// of the transformers and their wires, and the project's selection manager. Every step checks all
// of them.
TEST_F(Trough, ClicksSelectTransformersAndAClickOnTheSelectedOneUnselectsItUnlessItGivesTheFocus)
{
    KelTransformerDescriptor* first = transformer("count");
    KelTransformerDescriptor* second = transformer("buyer");
    KelProjElSelectMgr* manager = KelProjectData::getSelectManager();
    ASSERT_NE(manager, nullptr);
    // Slots are 33 high and start at y 5, so the first covers y 5 to 38 and the second 38 to 71.
    // The last step's y of 99 lies past both transformers and leaves the selection alone.
    const KelPoint inFirst(15, 10);
    const KelPoint inSecond(15, 40);
    // The steps build on each other: each starts with the selection the previous one left.
    // Inserting or reordering one changes what the following clicks are expected to do.
    struct Step {
        const char* what;
        KelPoint at;
        bool focusFirst;
        KelTransformerDescriptor* current;
        KelProjElSelectMgr::SelectionType selection;
    } steps[] = {
        { "first", inFirst, false, first, KelProjElSelectMgr::kelMapperSelected },
        { "second", inSecond, false, second, KelProjElSelectMgr::kelMapperSelected },
        { "second again", inSecond, false, nullptr, KelProjElSelectMgr::kelNothingSelected },
        { "first", inFirst, false, first, KelProjElSelectMgr::kelMapperSelected },
        { "first, taking the focus", inFirst, true, first, KelProjElSelectMgr::kelMapperSelected },
        { "below every slot", KelPoint(15, 99), false, first, KelProjElSelectMgr::kelMapperSelected },
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        // Gaining the focus raises fReceivingFocus, and the next click uses it up. Without it the
        // click that brings the user back to the trough would unselect the transformer that was
        // already selected.
        if (step.focusFirst)
            fTrough->focus(kelFocusGained);
        click(step.at);
        EXPECT_EQ(KelTroughControl::fCurrentTransformer.operator->(), step.current);
        EXPECT_EQ(first->fSelected, step.current == first);
        EXPECT_EQ(second->fSelected, step.current == second);
        EXPECT_EQ(first->fLeftWires[0].fSelected != 0, step.current == first) << "the wires follow";
        EXPECT_EQ(manager->selectionType(), step.selection);
        EXPECT_FALSE(KelTroughControl::fReceivingFocus);
    }
    // After the last step the first transformer is selected and the second is not. Both stand for
    // the same kind of mapper, so their images differ by the offset of 5 alone.
    EXPECT_EQ(first->getImageIndex() - 5, second->getImageIndex()) << "a selected transformer shows image + 5";
}

// A mapper goes only if it is not read-only and the connection is not a dialog's. The key counts
// as handled in all three cases, even when nothing is deleted.
TEST_F(Trough, DeleteRemovesTheSelectedMapperOnlyWhenItMayGo)
{
    struct Case {
        const char* what;
        bool readOnly;
        bool rearranger;
        bool deleted;
    } cases[] = {
        { "a mapper of an object connection", false, false, true },
        { "a mapper that refuses", true, false, false },
        { "a dialog's connection", false, true, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        KelTransformerDescriptor* d = transformer("count");
        // This reference keeps the mapper alive after its deletion, so that the read-only flag can
        // still be reset at the end of the round.
        KelRef<KelMapperEl> mapper = d->fTransformer;
        mapper->isReadOnly(c.readOnly);
        KelTroughControl::fRearrangerConnection = c.rearranger;
        fTrough->selectTransformer(d);
        const long before = mappers();
        EXPECT_TRUE(pressDelete());
        EXPECT_EQ(mappers(), c.deleted ? before - 1 : before);
        if (c.deleted) {
            EXPECT_FALSE(KelTroughControl::fCurrentTransformer);
        } else {
            EXPECT_EQ(KelTroughControl::fCurrentTransformer.operator->(), d) << "all stays as it was";
            EXPECT_EQ(KelTroughControl::fItemList.length(), 1);
            EXPECT_TRUE(d->fSelected);
        }
        mapper->isReadOnly(false);
        KelTroughControl::fRearrangerConnection = false;
        // The selection is dropped before the transformers, and those before the mappers they
        // refer to, so the next case starts with nothing current and with empty lists.
        fTrough->unselect();
        fTrough->removeAllTransformers();
        fConnectionEl->fMembers.removeAll();
    }
    KelKeyInfo other;
    other.fMessage = WM_KEYDOWN;
    other.fKey = 'A';
    // A key the trough has no use for is reported as not handled, which leaves it to others.
    EXPECT_FALSE(fTrough->key(other));
}

// The mapper survives as long as one side is left. Without its count wire the first mapper has no
// side and goes with its transformer; the second still has seller on the right, so one mapper
// remains. In a dialog's connection the wire itself stays.
TEST_F(Trough, DeletingTheLastWireOfAMapperDeletesItsTransformer)
{
    struct Case {
        const char* what;
        bool bothSides;
        bool rearranger;
        long mappersAfter;
    } cases[] = {
        { "the only wire", false, false, 0 },
        { "one of two sides", true, false, 1 },
        { "in a dialog's connection", false, true, 1 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        KelTransformerDescriptor* d = transformer("count");
        KelRef<KelMapperEl> mapper = d->fTransformer;
        if (c.bothSides)
            mapper->addRightSide(fOrder->getField(KelAtom("seller")), nullptr);
        KelTroughControl::fRearrangerConnection = c.rearranger;
        // The current wire is described by three members that belong together: the wire, its side
        // and its transformer. The pointer leads into the descriptor's vector, so no wire may be
        // added to it before the deletion.
        KelTroughControl::fCurrentWire = &d->fLeftWires[0];
        KelTroughControl::fCurrentWireDirection = kelTroughLeft;
        KelTroughControl::fCurrentWireTransformer = d;
        fTrough->deleteCurrentWire();
        EXPECT_EQ(mappers(), c.mappersAfter);
        if (c.bothSides) {
            EXPECT_FALSE(mapper->isLeftSide(fOrder->getField(KelAtom("count")), nullptr));
            ASSERT_NE(mapper->getRightSideRealTypeElement(), nullptr);
            EXPECT_STREQ(mapper->getRightSideRealTypeElement()->fName.getAtom().str(), "seller");
        }
        // The wire stops being current when it is deleted and stays current where deletion is
        // refused, which is the dialog case only.
        EXPECT_EQ(KelTroughControl::fCurrentWire == nullptr, !c.rearranger);
        KelTroughControl::fRearrangerConnection = false;
        // In the dialog case the pointer still leads into the descriptor that is removed just
        // below, so it is cleared first.
        KelTroughControl::fCurrentWire = nullptr;
        KelTroughControl::fCurrentWireTransformer = nullptr;
        fTrough->removeAllTransformers();
        fConnectionEl->fMembers.removeAll();
    }
}

// A request for a side that is already pending adds nothing, and a pending drawing of both sides
// covers the left one too. Each message carries a token by which the trough knows its own.
TEST_F(Trough, DrawingsArePostedOncePerSideAndOnlyOwnOnesAreActedOn)
{
    HWND window = fTrough->GetSafeHwnd();
    ASSERT_NE(window, nullptr);
    fTrough->postDrawWires(kelTroughBoth);
    fTrough->postDrawWires(kelTroughBoth);
    fTrough->postDrawWires(kelTroughLeft);
    std::vector<MSG> posted = takeMessages(window, KEL_CT_DRAWWIRES);
    ASSERT_EQ(posted.size(), 1u) << "one drawing pending for both sides";
    EXPECT_EQ(posted[0].wParam, static_cast<WPARAM>(kelTroughBoth));
    EXPECT_TRUE(fTree->fWiresPosted);
    // The token is the same for every message of this trough, for drawings and for clearings,
    // which is why the value read here can be used in all the sends below.
    const LPARAM token = posted[0].lParam;

    // Another program's message, or a direction out of range, draws
    // nothing and leaves the drawing pending.
    struct Foreign {
        const char* what;
        WPARAM direction;
        LPARAM token;
    } foreign[] = {
        { "not posted by the trough", kelTroughBoth, token + 1 },
        { "direction 3", 3, token },
        { "direction -1", static_cast<WPARAM>(-1), token },
    };
    for (const Foreign& f : foreign) {
        SCOPED_TRACE(f.what);
        // SendMessage runs the handler before it returns, so the flag can be checked at once. Cast
        // to an unsigned WPARAM, -1 arrives as a huge number, and the handler has to refuse it
        // just as it refuses 3.
        SendMessage(window, KEL_CT_DRAWWIRES, f.direction, f.token);
        EXPECT_TRUE(KelTroughControl::fDrawingWires);
    }
    // The genuine message was taken off the queue above, so it is handed over by hand. Only this
    // one ends the pending state, in the trough and in the tree.
    SendMessage(window, KEL_CT_DRAWWIRES, kelTroughBoth, token);
    EXPECT_FALSE(KelTroughControl::fDrawingWires);
    EXPECT_FALSE(fTree->fWiresPosted);

    // The left side alone, then nothing more while it is pending.
    fTrough->postDrawWires(kelTroughLeft);
    fTrough->postDrawWires(kelTroughLeft);
    posted = takeMessages(window, KEL_CT_DRAWWIRES);
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0].wParam, static_cast<WPARAM>(kelTroughLeft));
    SendMessage(window, KEL_CT_DRAWWIRES, kelTroughLeft, token);

    // The clearing ends with its own message only.
    KelTroughControl::fClearing = true;
    // The flag was set by hand, so no clearing message is queued; a wrong token must leave it set
    // and the right one must reset it.
    SendMessage(window, KEL_CT_CLEAREDWIRES, 0, token + 1);
    EXPECT_TRUE(KelTroughControl::fClearing);
    SendMessage(window, KEL_CT_CLEAREDWIRES, 0, token);
    EXPECT_FALSE(KelTroughControl::fClearing);

    // A dialog about to move holds every drawing back; once moved, both
    // sides are drawn with one message.
    KelShell::fGlobalAboutToMove.fireProbes();
    EXPECT_TRUE(KelTroughControl::fMovingDialog);
    fTrough->postDrawWires(kelTroughBoth);
    EXPECT_TRUE(takeMessages(window, KEL_CT_DRAWWIRES).empty());
    KelShell::fGlobalMoved.fireProbes();
    EXPECT_FALSE(KelTroughControl::fMovingDialog);
    // The request made during the move was not queued, only held back. The end of the move posts a
    // single drawing for both sides in its place.
    posted = takeMessages(window, KEL_CT_DRAWWIRES);
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0].wParam, static_cast<WPARAM>(kelTroughBoth));
}

// The wire crosses from one top-level window to another, so it is drawn only when no native test
// runs, the builder is active and the dialog leaves the trough uncovered. With its left edge at 50
// the dialog covers part of the trough, which reaches to x 60.
TEST_F(Trough, AWireRunsToTheDialogsControlOnlyWhenItMayBeDrawn)
{
    rearrangeDialog();
    fTrough->addRightItem(fControl);
    ASSERT_EQ(KelTroughControl::fItemList.length(), 1);
    // The one case that draws comes last on purpose: the region and the pictures checked after the
    // loop are those of its wire.
    struct Case {
        const char* what;
        bool simulating;
        bool active;
        int dialogLeft;
        bool drawn;
    } cases[] = {
        { "a native test runs", true, true, 200, false },
        { "the builder is inactive", false, false, 200, false },
        { "the dialog overlaps the trough", false, true, 50, false },
        { "the dialog right of the trough", false, true, 200, true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        KelLayoutTool::setSimulating(c.simulating);
        KelShell::fAppActive = c.active;
        SetWindowPos(fDialogWindow.m_hWnd, nullptr, c.dialogLeft, 20, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
        // Everything is invalidated and painted at once before the wire is drawn. A paint still
        // outstanding would otherwise come later and wipe the wire off the screen.
        fProjectShell->invalidateView(true);
        fDialogShell->invalidateView(true);
        fTrough->invalidateView(true);
        UpdateWindow(fProjectWindow.m_hWnd);
        UpdateWindow(fTrough->GetSafeHwnd());
        UpdateWindow(fDialogWindow.m_hWnd);
        // Drawing waits while a clearing is under way, and this loop never dispatches the message
        // that would end one, so the flag is reset by hand.
        KelTroughControl::fClearing = false;
        fTrough->drawWires(kelTroughBoth);
        EXPECT_EQ(box(KelTroughControl::fRightDamageRegion) != "empty", c.drawn);
        // The transformer was added from the dialog's side only, so there is no wire on the left
        // whichever case runs.
        EXPECT_EQ(box(KelTroughControl::fLeftDamageRegion), "empty");
    }
    // From the transformer's right stub to the control's centre, the last
    // 10 pixels horizontal.
    EXPECT_EQ(box(KelTroughControl::fRightDamageRegion), "36,22 292,78");
    // Each window holds only its own part of the wire, so the two are compared with separate
    // pictures.
    designtest::expectDesignGolden(fProjectWindow.m_hWnd, "trough-wire-project");
    designtest::expectDesignGolden(fDialogWindow.m_hWnd, "trough-wire-dialog");

    // Clearing redraws what the wire covered and forgets its region.
    fTrough->clearWires(kelTroughRight, true);
    // The region is forgotten at once, but the clearing counts as under way until its posted
    // message is handled. That message is only taken off here, so fClearing stays set.
    EXPECT_EQ(box(KelTroughControl::fRightDamageRegion), "empty");
    EXPECT_TRUE(KelTroughControl::fClearing);
    EXPECT_EQ(takeMessages(fTrough->GetSafeHwnd(), KEL_CT_CLEAREDWIRES).size(), 1u);
    designtest::expectDesignGolden(fDialogWindow.m_hWnd, "trough-cleared-dialog");
}

TEST_F(Trough, TheCurrentDialogWindowIsTheRightSideAndItsMinimisingClearsTheWires)
{
    KelRef<KelViewObj> dialog = dialogWindowFirst();
    HWND window = fTrough->GetSafeHwnd();

    // Index 0 is the one index for which the lookup returns the dialog's window object.
    KelNum<long> index(0L);
    fTrough->currentShellChanged(index);
    EXPECT_EQ(KelTroughControl::fCurrentShell.operator->(), fDialogShell);
    EXPECT_EQ(KelTroughControl::fCurrentRRView, fDialogShell);
    EXPECT_TRUE(KelTroughControl::fRearrangerConnection);
    EXPECT_EQ(KelTroughControl::fCurrentConnection, static_cast<KelConnectionEl*>(fConnectionEl));
    EXPECT_TRUE(static_cast<bool>(fConnectionEl->fIsCurrentConnection));
    std::vector<MSG> posted = takeMessages(window, KEL_CT_DRAWWIRES);
    ASSERT_EQ(posted.size(), 1u) << "both sides drawn once the window is current";
    EXPECT_EQ(posted[0].wParam, static_cast<WPARAM>(kelTroughBoth));

    fTrough->addRightItem(fControl);
    // The drawing was posted before the control had a transformer. What is drawn is decided when
    // the message is handled, so the wire added in between is included.
    DispatchMessage(&posted[0]);
    EXPECT_NE(box(KelTroughControl::fRightDamageRegion), "empty");
    // Reset so that the flag found set after the minimising can only have been set by it.
    KelTroughControl::fClearing = false;
    fDialogShell->minimize(true);
    EXPECT_EQ(box(KelTroughControl::fRightDamageRegion), "empty") << "minimising clears the wires";
    EXPECT_TRUE(KelTroughControl::fClearing);

    // The same window again changes nothing; closing it forgets it.
    fTrough->currentShellChanged(index);
    // The transformer added by hand is still in the list: a second announcement of the same window
    // does not build the list again.
    EXPECT_EQ(KelTroughControl::fItemList.length(), 1);
    fTrough->shellClosed(index);
    EXPECT_EQ(KelTroughControl::fCurrentConnection, nullptr);
    EXPECT_FALSE(KelTroughControl::fCurrentShell);
    // The dialog's reference ends with this test, before TearDown puts the former lookup back, so
    // the pointer must not outlive it here.
    gWindowObject = nullptr;
}

// What one step did to the wires, as the message loop then sees it: the
// sides whose drawing (primed before the step) it cleared, then the trough's
// messages in the order they were posted, each dispatched; "moving" while a
// dialog's move holds drawing back, "minimised" while the current window is.
std::string wireLog(HWND trough)
{
    std::string log = "clear:";
    // The regions are read before any message is dispatched, because a drawing handled below gives
    // them new contents. A side counts as cleared when the rectangle the test put there is gone.
    const bool left = box(KelTroughControl::fLeftDamageRegion) == "empty";
    const bool right = box(KelTroughControl::fRightDamageRegion) == "empty";
    log += left && right ? "both" : left ? "left" : right ? "right" : "none";
    // One range that spans both message numbers keeps the two kinds in the order they were posted.
    // Asking for one kind after the other would lose that order, which is what the log is about.
    const UINT low = std::min(KEL_CT_DRAWWIRES, KEL_CT_CLEAREDWIRES);
    const UINT high = std::max(KEL_CT_DRAWWIRES, KEL_CT_CLEAREDWIRES);
    MSG msg;
    while (PeekMessage(&msg, trough, low, high, PM_REMOVE)) {
        if (msg.message == KEL_CT_CLEAREDWIRES)
            log += " cleared";
        else if (msg.message == KEL_CT_DRAWWIRES)
            log += " wires" + std::to_string(msg.wParam);
        // Dispatching inside the loop lets messages posted by a handler join the same log. In
        // "wires2 cleared wires2" the first drawing finds a clearing under way and draws nothing,
        // and the end of the clearing then posts the drawing again.
        DispatchMessage(&msg);
    }
    if (KelTroughControl::fMovingDialog)
        log += " moving";
    // What the drawing reads to leave a minimised window alone.
    if (KelTroughControl::fCurrentShell && KelTroughControl::fCurrentShell->isMinimized())
        log += " minimised";
    return log;
}

TEST_F(Trough, MovingMinimisingAndClosingTheDialogClearTheWiresThenDrawThemAgain)
{
    KelRef<KelViewObj> dialog = dialogWindowFirst();
    KelNum<long> index(0L);
    fTrough->currentShellChanged(index);
    HWND window = fTrough->GetSafeHwnd();
    // Called only to use up what making the window current has posted; its text is of no interest.
    wireLog(window);
    HWND dialogWindow = fDialogWindow.m_hWnd;
    HWND projectWindow = fProjectWindow.m_hWnd;

    // The steps form one story and depend on their order: the move begun in the first still holds
    // back the drawing of the second, and each restore needs the minimising before it. In the logs
    // "wires2" is a drawing of both sides and "wires1" one of the right side.
    struct Step {
        const char* what;
        std::function<void()> act;
        const char* log;
    } steps[] = {
        { "the dialog about to move",
          [&] { SetWindowPos(dialogWindow, nullptr, 210, 20, 0, 0, SWP_NOSIZE | SWP_NOZORDER); },
          "clear:both cleared moving" },
        { "a drawing asked for meanwhile", [&] { fTrough->postDrawWires(kelTroughBoth); }, "clear:none moving" },
        { "the move ends", [&] { SendMessage(dialogWindow, WM_EXITSIZEMOVE, 0, 0); }, "clear:none wires2" },
        { "the dialog resized",
          [&] { SetWindowPos(dialogWindow, nullptr, 0, 0, 170, 130, SWP_NOMOVE | SWP_NOZORDER); },
          "clear:none wires2" },
        { "the dialog minimised", [&] { SendMessage(dialogWindow, WM_SYSCOMMAND, SC_MINIMIZE, 0); },
          "clear:both cleared wires2 minimised" },
        // The restore moves the window, clearing after the drawing was
        // posted: the drawing waits for the clearing's end.
        { "the dialog restored", [&] { SendMessage(dialogWindow, WM_SYSCOMMAND, SC_RESTORE, 0); },
          "clear:both wires2 cleared wires2" },
        { "the dialog minimised other than by its menu", [&] { ShowWindow(dialogWindow, SW_MINIMIZE); },
          "clear:both cleared wires2 minimised" },
        { "and restored", [&] { ShowWindow(dialogWindow, SW_RESTORE); }, "clear:both cleared wires2" },
        { "the project window minimised", [&] { SendMessage(projectWindow, WM_SYSCOMMAND, SC_MINIMIZE, 0); },
          "clear:both cleared wires2" },
        { "the project window restored", [&] { SendMessage(projectWindow, WM_SYSCOMMAND, SC_RESTORE, 0); },
          "clear:both wires2 cleared wires2" },
        { "the builder inactive", [&] { KelShell::fAppActive = false; }, "clear:both cleared" },
        { "the builder active again", [&] { KelShell::fAppActive = true; }, "clear:none wires2" },
        { "its controls rearranged, twice",
          [&] {
              // Both signals concern the right side only. The second finds the clearing and the
              // drawing of the first still pending, so two signals give one "cleared" and one
              // "wires1".
              KelContainer::fRRInfo.fSelectionSignal.fireProbes();
              KelContainer::fRRInfo.fResizedSignal.fireProbes();
          },
          "clear:right cleared wires1" },
        // Going away, the trough's own window draws what is left again.
        { "the project window's shell destroyed", [&] { fProjectShell->fDestroyed.fireProbes(); },
          "clear:none wires2" },
        { "the dialog closed", [&] { fTrough->shellClosed(index); }, "clear:both cleared" },
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        // What the last step left to paint is painted first, as the loop
        // would before the next event.
        for (HWND painted : { projectWindow, window, dialogWindow })
            UpdateWindow(painted);
        // Empties the queue of what the last step and the painting left, so the next log holds
        // only what its own step caused.
        wireLog(window);
        // Both regions get a small rectangle so that clearing them can be seen. This has to follow
        // the emptying of the queue, since a drawing dispatched there would replace them.
        KelTroughControl::fLeftDamageRegion = KelRegion(KelRect(0, 0, 5, 5));
        KelTroughControl::fRightDamageRegion = KelRegion(KelRect(300, 0, 305, 5));
        step.act();
        EXPECT_EQ(wireLog(window), step.log);
    }
    gWindowObject = nullptr;
}

// The builder's window list drives the current window: selecting one makes
// it current, and the current connection goes with the last window showing
// it or with the emptied list, while the trough is mapped.
TEST_F(Trough, TheBuildersWindowListMakesTheCurrentWindowAndClosingItClearsTheConnection)
{
    KelArray<KelObject>& windows = fScope.fFrame.fChildViewList;
    KelRef<KelViewObj> dialog(new KelViewObj(KelAtom("MFC Dialog"), KelAtom("TEOrder"),
                                             static_cast<KelProjectElement*>(fConnectionEl)));
    dialog->setShell(fDialogShell);
    KelRef<KelObject> other(new KelObject);
    KelTroughControl::fCurrentConnection = nullptr;
    const auto current = [] { return KelTroughControl::fCurrentConnection; };
    // An ASSERT in a lambda returns from the lambda only, so after a failed selection the test
    // itself goes on.
    const auto select = [&](long index) {
        // Assigning fSelectedAt is all it takes: the list announces the selection and the trough,
        // listening, makes that window current.
        windows.fSelectedAt = index;
        ASSERT_EQ(current(), static_cast<KelConnectionEl*>(fConnectionEl)) << "selecting window " << index;
        ASSERT_EQ(KelTroughControl::fCurrentShell.operator->(), fDialogShell);
    };

    // Emptied before anything was removed from it, the list announces only
    // that it is empty.
    windows.add(dialog);
    select(0);
    windows.removeAll();
    EXPECT_EQ(current(), nullptr) << "the list emptied";

    windows.add(other);
    windows.add(dialog);
    select(1);
    // The list names the removed index once the window is out of it: the
    // window in front of the dialog going leaves the dialog's connection.
    windows.removeAt(0);
    EXPECT_EQ(current(), static_cast<KelConnectionEl*>(fConnectionEl)) << "another window closed";
    windows.removeAt(0);
    EXPECT_EQ(current(), nullptr) << "the dialog's window closed";

    // Unmapped, the trough no longer hears the list.
    fTrough->unmapParent();
    windows.add(dialog);
    windows.fSelectedAt = 0L;
    EXPECT_EQ(current(), nullptr);
    windows.removeAll();
    takeMessages(fTrough->GetSafeHwnd(), KEL_CT_DRAWWIRES);
}

TEST_F(Trough, ATreeItemDroppedMakesASelectedTransformerExceptInADialogsConnection)
{
    KelRef<KelProjViewEl> root;
    KelFieldEl* count = fOrder->getField(KelAtom("count"));
    KelConnectionTree* tree = mapCountTree(root, count);
    HTREEITEM item = tree->GetChildItem(tree->GetRootItem());
    ASSERT_NE(item, nullptr);
    ASSERT_EQ(tree->getProjEl(item), static_cast<KelProjectElement*>(count));

    // The dialog's connection comes first because it must leave both lists empty; the object
    // connection then fills them.
    for (bool rearranger : { true, false }) {
        SCOPED_TRACE(rearranger ? "a dialog's connection" : "an object connection");
        KelTroughControl::fRearrangerConnection = rearranger;
        fTrough->createFromLeft(item);
        if (rearranger) {
            EXPECT_EQ(mappers(), 0) << "nothing made";
            EXPECT_EQ(KelTroughControl::fItemList.length(), 0);
            continue;
        }
        ASSERT_EQ(mappers(), 1);
        auto* made = dynamic_cast<KelMapperEl*>(fConnectionEl->fMembers[0]);
        ASSERT_NE(made, nullptr);
        ASSERT_NE(made->getLeftSideRealTypeElement(), nullptr);
        EXPECT_STREQ(made->getLeftSideRealTypeElement()->fName.getAtom().str(), "count");
        ASSERT_EQ(KelTroughControl::fItemList.length(), 1);
        KelTransformerDescriptor* d = KelTroughControl::fItemList[0];
        EXPECT_EQ(KelTroughControl::fCurrentTransformer.operator->(), d) << "the new transformer is selected";
        EXPECT_EQ(static_cast<KelMapperEl*>(d->fTransformer), made);
        ASSERT_EQ(d->fLeftWires.size(), 1u);
        EXPECT_EQ(d->fLeftWires[0].fElement, static_cast<KelProjectElement*>(count));
        // A wire made from a tree item keeps the item as well as the field, which tells the trough
        // the row the wire starts from.
        EXPECT_EQ(d->fLeftWires[0].fItem, item);
        EXPECT_NE(d->fLeftWires[0].fSelected, 0);
        // The same item again adds nothing to the selected transformer.
        fTrough->createFromLeft(item);
        // The selected transformer already has count on its left, so a repeated drop neither makes
        // a second mapper nor changes the number of members.
        EXPECT_EQ(mappers(), 1);
    }
    KelTroughControl::fRearrangerConnection = false;
    fTrough->unselect();
    KelTroughControl::fTree = fTree;
}

// A dialog's connection: a control element per live view of the dialog.
class ViewConnection : public KelConnectionEl, public KelControlOwner {
public:
    explicit ViewConnection(KelClassEl& cls) { setParent(&cls); }
    // The connection's own members serve as its control elements, so a test sets up a dialog's
    // controls simply by adding to fMembers.
    KelArray<KelProjectElement>& controlElements() override { return fMembers; }
    KelShell* controlShell() override { return getOpenShell(); }
};

TEST_F(Trough, InADialogsConnectionAClassTreeItemWiresToTheControlsShowingIt)
{
    KelRef<KelProjViewEl> root;
    KelFieldEl* count = fOrder->getField(KelAtom("count"));
    KelConnectionTree* tree = mapCountTree(root, count);
    HTREEITEM item = tree->GetChildItem(tree->GetRootItem());
    ASSERT_EQ(tree->getProjEl(item), static_cast<KelProjectElement*>(count));

    // The dialog shows count in its control, and its caption elsewhere.
    KelRef<ViewConnection> dialog(new ViewConnection(*fOrder));
    KelTable shows;
    // The field name is what ties a control to the tree item: this table names count, like the row
    // in the tree, while the other one names buyer.
    shows.set(KelAtom("Field Name"), KelData(KelAtom("count")));
    shows.set(KelAtom("Data Type"), KelData(KelAtom("KelNum<int>")));
    shows.set(KelAtom("Interactor Name"), KelData(KelAtom("Type In")));
    KelTable other;
    other.set(KelAtom("Field Name"), KelData(KelAtom("buyer")));
    designtest::Label caption("caption");
    // The control of another field is put first so that the match lies at index 1. An index of 0
    // could also have come from a default value.
    dialog->fMembers.add(new KelControlEl(&caption, other, dialog, nullptr, 0));
    dialog->fMembers.add(new KelControlEl(fControl, shows, dialog, nullptr, 1));
    KelTroughControl::fCurrentConnection = dialog;
    rearrangeDialog();

    // The item is passed on its own; the trough goes through the connection's controls and makes a
    // transformer only for the one showing count, with none for the caption.
    fTrough->addLeftItem(item);
    ASSERT_EQ(KelTroughControl::fItemList.length(), 1) << "a transformer for the control";
    KelTransformerDescriptor* d = KelTroughControl::fItemList[0];
    EXPECT_EQ(d->fDialogView, static_cast<KelView*>(fControl));
    ASSERT_EQ(d->fLeftWires.size(), 1u);
    EXPECT_EQ(d->fLeftWires[0].fElement, static_cast<KelProjectElement*>(count));
    EXPECT_EQ(d->fLeftWires[0].fItem, item);
    EXPECT_EQ(d->fLeftWires[0].fConnectionIndex, 1);
    EXPECT_EQ(d->fLeftWires[0].fHandleIndex, 0);
    // The control's view joins the same transformer from the right.
    fTrough->addRightItem(fControl);
    // The transformer already names this view as its fDialogView, so the right wire is added to it
    // and no second transformer appears.
    EXPECT_EQ(KelTroughControl::fItemList.length(), 1);
    EXPECT_EQ(d->fRightWires.size(), 1u);

    // The transformers name controls of the local connection, so they go first, and the class-wide
    // pointer returns to the fixture's connection before the local one is released.
    fTrough->removeAllTransformers();
    KelTroughControl::fRearrangerConnection = false;
    KelTroughControl::fCurrentConnection = fConnectionEl;
    KelTroughControl::fTree = fTree;
}

} // namespace

// The class-wide handles let go of a trough that goes mapped (with the shell
// holding it, or itself when it is held inside another object) and of a tree
// that goes: whatever the other side does afterwards reaches nothing dead.
TEST_F(Trough, TheClassWideHandlesLetGoOfATroughOrATreeThatGoes)
{
    DialogWindow window;
    DialogShell* shell = open(window, "other", KelRect(400, 0, 480, 120));
    auto* held = new TestTrough;
    shell->insertChild(KelRef<KelView>(held));
    held->mapParent(shell, nullptr, nullptr);
    // The trough mapped last takes over both class-wide handles, here from the fixture's trough.
    ASSERT_EQ(KelConnectionTree::fTrough.operator->(), held);
    ASSERT_EQ(KelTroughControl::fCurrentTrough, held);
    // A shell destroyed while mapped releases its children unmapped.
    shell->setCWnd(nullptr);
    window.fView = nullptr;
    window.DestroyWindow();
    shell->decrementRefCount();
    EXPECT_FALSE(KelConnectionTree::fTrough) << "the shell's trough let go of";
    EXPECT_EQ(KelTroughControl::fCurrentTrough, nullptr);
    // The tree passes its request on through the class-wide handle, so this call would reach the
    // destroyed trough if the handle still named it.
    fTree->postDrawWires(kelTroughBoth);

    {
        // This trough lives on the stack and no reference to it is ever counted, so the handles
        // have to be cleared by its destruction at the end of the block, not by a count reaching
        // zero.
        TestTrough inside;
        inside.mapParent(fProjectShell, nullptr, nullptr);
        ASSERT_EQ(KelConnectionTree::fTrough.operator->(), &inside);
    }
    EXPECT_FALSE(KelConnectionTree::fTrough) << "an uncounted trough let go of";
    EXPECT_EQ(KelTroughControl::fCurrentTrough, nullptr);
    fTree->postDrawWires(kelTroughBoth);

    // The reverse: the tree goes while the trough names it.
    auto* tree = new KelConnectionTree;
    tree->incrementRefCount();
    KelTroughControl::fTree = tree;
    // The tree's only reference is given up, which destroys it while the class-wide pointer still
    // names it; the pointer must be null afterwards.
    tree->decrementRefCount();
    EXPECT_EQ(KelTroughControl::fTree, nullptr);
    // Both calls lead into trough code that may look for its tree, and they must cope with there
    // being none.
    KelContainer::fRRInfo.fViewRemovedSignal.fireProbes();
    fTrough->toolMoved();
}
