// The layout tool on a headless dialog in rearrange mode: the geometry
// commands as a table of selection and command against the bounds of every
// view and the beeps; front and back against the child order and the
// windows' z-order; the tool's fields through the rearrangement's reasons;
// the grid and hint toggles.
#include "design/layouttl.hpp"

#include "design/tests/designfixture.hpp"
#include "frame/bldframe.hpp"
#include "tests/fixtures/projfixtures.hpp"
#include "tests/fixtures/samples.hpp"

#include <box.hpp>
#include <bulletin.hpp>
#include <viewobj.hpp>

#include <arglist.hpp>

#include <functional>
#include <vector>

namespace {

using designtest::Label;

// top (a free board over the dialog) holds a, b, c; a horizontal box "row"
// of d and e; and two boards with windows of their own, "inner" (f, g)
// and "panel".
class LayoutDialog : public designtest::DesignDialog {
public:
    // Children are added in the order a, b, c, row, inner, panel, which is the child order the
    // front and back test starts from. The rects of d and e are in the board's coordinates, as
    // row's own rect is, while f and g count from the corner of inner's window. The rearrangement
    // starts once the tree stands, and the beeps are cleared last so that building it counts for
    // nothing.
    void SetUp() override
    {
        DesignDialog::SetUp();
        // A fatal failure in the base SetUp returns from that function alone, so it is asked for
        // here before anything is built on the shell.
        if (HasFatalFailure())
            return;
        openTop();
        fA = add(fTop, new Label("a"), KelRect(10, 10, 50, 30));
        fB = add(fTop, new Label("b"), KelRect(60, 14, 120, 44));
        fC = add(fTop, new Label("c"), KelRect(130, 20, 160, 40));
        fRow = addBox(fTop, 0, KelRect(10, 60, 110, 90), "row");
        fD = add(fRow, new Label("d"), KelRect(10, 60, 60, 90));
        fE = add(fRow, new Label("e"), KelRect(60, 60, 110, 90));
        fInner = addBoard(fTop, KelRect(120, 60, 230, 150), "inner");
        fF = add(fInner, new Label("f"), KelRect(10, 10, 50, 30));
        fG = add(fInner, new Label("g"), KelRect(10, 40, 50, 60));
        fPanel = addBoard(fTop, KelRect(10, 100, 100, 150), "panel");
        rearrange();
        twResetMessageBoxes();
    }
    // The tool is released while the dialog still stands, since its fRRContainer may point at the
    // shell. The table tests call this and SetUp by hand for a fresh dialog per case, and must
    // then make a new tool, because SetUp makes none.
    void TearDown() override
    {
        fTool = nullptr;
        DesignDialog::TearDown();
    }

    // Answers null for a name not in the list. Callers use the result unchecked, so the names in
    // the tables must be ones given in SetUp. The casts give the braced list a single element
    // type.
    KelView* byName(const std::string& name) const
    {
        for (KelView* view : { static_cast<KelView*>(fA), static_cast<KelView*>(fB), static_cast<KelView*>(fC),
                               static_cast<KelView*>(fD), static_cast<KelView*>(fE), static_cast<KelView*>(fF),
                               static_cast<KelView*>(fG), static_cast<KelView*>(fRow),
                               static_cast<KelView*>(fInner), static_cast<KelView*>(fPanel),
                               static_cast<KelView*>(fTop) })
            if (designtest::nameOf(view) == name)
                return view;
        return nullptr;
    }
    // Each entry ends in a space, the last one too, so the expected strings must end in one. The
    // labels d and e are left out: a case that selects them shows by this string just that the
    // other five stayed where they were.
    std::string allBounds() const
    {
        std::string text;
        for (KelView* view : { static_cast<KelView*>(fA), static_cast<KelView*>(fB), static_cast<KelView*>(fC),
                               static_cast<KelView*>(fF), static_cast<KelView*>(fG) })
            text += designtest::nameOf(view) + "=" + bounds(view) + " ";
        return text;
    }
    // The assertion needs a function returning void, and on failure it leaves this helper, not the
    // test that called it.
    void invoke(const char* command)
    {
        KelParameterList none;
        ASSERT_TRUE(fTool->functionInvokeByName(KelAtom(command), none)) << command;
    }

    // Serves the tests that run on one dialog; the loops replace it after each TearDown.
    KelRef<KelLayoutTool> fTool { new KelLayoutTool };
    Label* fA { nullptr };
    Label* fB { nullptr };
    Label* fC { nullptr };
    Label* fD { nullptr };
    Label* fE { nullptr };
    Label* fF { nullptr };
    Label* fG { nullptr };
    KelContainer* fRow { nullptr };
    KelBulletinBoard* fInner { nullptr };
    KelBulletinBoard* fPanel { nullptr };
};

// What allBounds gives straight after SetUp, as left,top and width x height: b's rect (60, 14,
// 120, 44) reads 60,14 60x30. The refused commands are expected to leave exactly this.
constexpr const char* kStart = "a=10,10 40x20 b=60,14 60x30 c=130,20 30x20 f=10,10 40x20 g=10,40 40x20 ";

// Names are selected in the order listed and the last one is the reference that stays put. With a,
// b and alignRight, b's right edge is 120 and a is 40 wide, so a moves to 120 - 40 = 80; with
// alignBottom, b ends at 44 and a is 20 high, so a goes to 24.
TEST_F(LayoutDialog, GeometryCommandsMoveAndSizeAgainstTheLastSelectedViewOrBeep)
{
    struct Case {
        const char* what;
        std::vector<const char*> selection;
        const char* command;
        const char* bounds;
        size_t beeps;
        // Runs on the fresh dialog before the selection is made, to set size limits on a view.
        // Most cases leave it empty, and an empty function tests as false.
        std::function<void(LayoutDialog&)> prepare {};
    };
    // Centring moves the selection as one block. Here a and c span 10 to 40 downwards, 30 high;
    // the block's top goes to 65 and c stays 10 below a, at 75. In inner, 110 wide, f is 40 wide
    // and lands at (110 - 40) / 2 = 35. The limits given to sizeTo are minimum and maximum width,
    // then minimum and maximum height, of the drawn part; the frame comes on top, so a maximum
    // width of 50 stops a at 54 instead of b's 60.
    const std::vector<Case> cases = {
        { "left edge to b's", { "a", "b" }, "alignLeft",
          "a=60,10 40x20 b=60,14 60x30 c=130,20 30x20 f=10,10 40x20 g=10,40 40x20 ", 0 },
        { "the last selected is the reference", { "b", "a" }, "alignLeft",
          "a=10,10 40x20 b=10,14 60x30 c=130,20 30x20 f=10,10 40x20 g=10,40 40x20 ", 0 },
        { "top edge", { "a", "b" }, "alignTop",
          "a=10,14 40x20 b=60,14 60x30 c=130,20 30x20 f=10,10 40x20 g=10,40 40x20 ", 0 },
        { "right edge", { "a", "b" }, "alignRight",
          "a=80,10 40x20 b=60,14 60x30 c=130,20 30x20 f=10,10 40x20 g=10,40 40x20 ", 0 },
        { "bottom edge", { "a", "b" }, "alignBottom",
          "a=10,24 40x20 b=60,14 60x30 c=130,20 30x20 f=10,10 40x20 g=10,40 40x20 ", 0 },
        { "three views to c", { "a", "b", "c" }, "alignLeft",
          "a=130,10 40x20 b=130,14 60x30 c=130,20 30x20 f=10,10 40x20 g=10,40 40x20 ", 0 },
        { "inside a board with a window", { "g", "f" }, "alignRight",
          "a=10,10 40x20 b=60,14 60x30 c=130,20 30x20 f=10,10 40x20 g=10,40 40x20 ", 0 },
        { "centre across keeps y", { "a" }, "centerHorz",
          "a=100,10 40x20 b=60,14 60x30 c=130,20 30x20 f=10,10 40x20 g=10,40 40x20 ", 0 },
        { "centre down keeps x and the arrangement", { "a", "c" }, "centerVert",
          "a=10,65 40x20 b=60,14 60x30 c=130,75 30x20 f=10,10 40x20 g=10,40 40x20 ", 0 },
        { "centre in a board with a window", { "f" }, "centerHorz",
          "a=10,10 40x20 b=60,14 60x30 c=130,20 30x20 f=35,10 40x20 g=10,40 40x20 ", 0 },
        { "same width", { "a", "b" }, "makeSameWidth",
          "a=10,10 60x20 b=60,14 60x30 c=130,20 30x20 f=10,10 40x20 g=10,40 40x20 ", 0 },
        { "same height", { "a", "b" }, "makeSameHeight",
          "a=10,10 40x30 b=60,14 60x30 c=130,20 30x20 f=10,10 40x20 g=10,40 40x20 ", 0 },
        { "same size of two to the third", { "a", "c", "b" }, "makeSameSize",
          "a=10,10 60x30 b=60,14 60x30 c=130,20 60x30 f=10,10 40x20 g=10,40 40x20 ", 0 },
        { "same width lowered to the maximum (50 drawn, 54 framed)", { "a", "b" }, "makeSameWidth",
          "a=10,10 54x20 b=60,14 60x30 c=130,20 30x20 f=10,10 40x20 g=10,40 40x20 ", 0,
          [](LayoutDialog& t) { t.fA->sizeTo(4, 50, 4, 1000); } },
        { "same width raised to the minimum (45 drawn, 49 framed)", { "b", "c" }, "makeSameWidth",
          "a=10,10 40x20 b=60,14 49x30 c=130,20 30x20 f=10,10 40x20 g=10,40 40x20 ", 0,
          [](LayoutDialog& t) { t.fB->sizeTo(45, 1000, 4, 1000); } },
        { "a view that may be bigger than its maximum is not clamped", { "a", "b" }, "makeSameSize",
          "a=10,10 60x30 b=60,14 60x30 c=130,20 30x20 f=10,10 40x20 g=10,40 40x20 ", 0,
          [](LayoutDialog& t) {
              // Both maxima lie below b's 60x30, so a clamp in either direction would show in the
              // result.
              t.fA->sizeTo(4, 50, 4, 25);
              // With this flag the maxima just set are passed over and a takes b's full 60x30.
              t.fA->fBiggerThanMax = true;
          } },
        { "same height clamped to the maximum height", { "a", "b" }, "makeSameHeight",
          "a=10,10 40x25 b=60,14 60x30 c=130,20 30x20 f=10,10 40x20 g=10,40 40x20 ", 0,
          [](LayoutDialog& t) { t.fA->sizeTo(4, 1000, 4, 10); } },
        { "same size across containers", { "f", "b" }, "makeSameWidth",
          "a=10,10 40x20 b=60,14 60x30 c=130,20 30x20 f=10,10 60x20 g=10,40 40x20 ", 0 },
        { "one view for a same-size command", { "a" }, "makeSameSize", kStart, 1 },
        { "one view for an align", { "a" }, "alignLeft", kStart, 1 },
        { "views in different containers", { "a", "f" }, "alignLeft", kStart, 1 },
        { "views in a box that is no bulletin board", { "d", "e" }, "alignTop", kStart, 1 },
        { "centre in a box", { "d" }, "centerHorz", kStart, 1 },
        { "centre across containers", { "a", "g" }, "centerVert", kStart, 1 },
        { "nothing selected", {}, "centerHorz", kStart, 1 },
    };
    for (const Case& c : cases) {
        TearDown();
        SetUp();
        // TearDown left the tool null and SetUp does not make one. It has to exist before the
        // views are selected, because it learns of the selection as that changes.
        fTool = new KelLayoutTool;
        if (c.prepare)
            c.prepare(*this);
        // The order of these calls is the order of the selection, which decides the reference
        // view.
        for (const char* name : c.selection)
            fShell->rrAddSelectedView(byName(name), false);
        // Cleared after the selection is made, so the count below belongs to the command alone.
        twResetMessageBoxes();
        invoke(c.command);
        EXPECT_EQ(allBounds(), c.bounds) << c.what;
        EXPECT_EQ(twLastBeeps().size(), c.beeps) << c.what;
        // The trackers follow the views they frame.
        for (long i = 0; i < fShell->getNumSelect(); ++i) {
            KelViewTracker* tracker = fShell->rrGetViewTracker(i);
            // The rectangle is recomputed on a copy, which leaves the selection's own tracker as
            // the command left it. A command that moved a view without updating its tracker would
            // make the two differ. With nothing selected the loop does not run.
            KelViewTracker fresh(*tracker);
            fresh.computeRectFromView();
            EXPECT_EQ(KelRect(tracker->m_rect.left, tracker->m_rect.top, tracker->m_rect.right, tracker->m_rect.bottom),
                      KelRect(fresh.m_rect.left, fresh.m_rect.top, fresh.m_rect.right, fresh.m_rect.bottom))
                << c.what;
        }
    }
}

// The back is index 0 of the child list and the front is its end: sending c to the back gives "c a
// b ...", bringing a to the front gives "... panel a". Windows are listed the other way round,
// topmost first, so inner brought to the front is last among the children and first among the
// windows.
TEST_F(LayoutDialog, FrontAndBackReorderTheChildrenAndTheWindows)
{
    struct Case {
        const char* what;
        const char* selection;
        const char* command;
        const char* order;
        // The window put on top before the command, and the windows' order
        // after it, top first.
        const char* onTop;
        // Null where the case moves a view without a window of its own; the window order is then
        // not looked at.
        const char* windows;
        size_t beeps;
    };
    // Each window case first puts on top the window that must not end there: inner before panel is
    // brought to the front, panel before it is sent to the back. The expected order therefore
    // cannot be left over from the start. Bringing the last child to the front keeps the child
    // order yet still has to raise its window.
    const std::vector<Case> cases = {
        { "back", "c", "sendToBack", "c a b row inner panel", nullptr, nullptr, 0 },
        { "front", "a", "bringToFront", "b c row inner panel a", nullptr, nullptr, 0 },
        { "the first to the back stays", "a", "sendToBack", "a b c row inner panel", nullptr, nullptr, 0 },
        { "the last to the front stays, its window comes up", "panel", "bringToFront", "a b c row inner panel",
          "inner", "panel inner", 0 },
        { "a window to the back", "panel", "sendToBack", "panel a b c row inner", "panel", "inner panel", 0 },
        { "a window to the front", "inner", "bringToFront", "a b c row panel inner", "panel", "inner panel", 0 },
        { "in a box", "d", "sendToBack", "a b c row inner panel", nullptr, nullptr, 1 },
    };
    for (const Case& c : cases) {
        TearDown();
        SetUp();
        fTool = new KelLayoutTool;
        // The z-order can be read just if the two boards have separate windows; sharing one would
        // make both names stand for the same handle.
        ASSERT_TRUE(fInner->getHWND() && fPanel->getHWND() && fInner->getHWND() != fPanel->getHWND());
        auto windowName = [this](HWND w) { return w == fInner->getHWND() ? "inner" : w == fPanel->getHWND() ? "panel" : "?"; };
        if (c.onTop)
            SetWindowPos(byName(c.onTop)->getHWND(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
        fShell->rrAddSelectedView(byName(c.selection), false);
        twResetMessageBoxes();
        invoke(c.command);
        EXPECT_EQ(order(fTop), c.order) << c.what;
        if (c.windows) {
            std::string windows;
            // GW_CHILD starts at the topmost child window and GW_HWNDNEXT goes down from there. A
            // child window other than the two boards' would add a "?" and fail the comparison.
            for (HWND w = GetWindow(fWindow.m_hWnd, GW_CHILD); w; w = GetWindow(w, GW_HWNDNEXT))
                windows += std::string(windows.empty() ? "" : " ") + windowName(w);
            EXPECT_EQ(windows, c.windows) << c.what;
        }
        EXPECT_EQ(twLastBeeps().size(), c.beeps) << c.what;
    }
    // Two views selected.
    select({ fA, fB });
    // The dialog is still that of the last case, whose command was refused, so the child order
    // expected below is the one SetUp made.
    twResetMessageBoxes();
    invoke("bringToFront");
    EXPECT_EQ(order(fTop), "a b c row inner panel");
    EXPECT_EQ(twLastBeeps().size(), 1u);
}

// The fields after each reason, with the views the selection holds.
TEST_F(LayoutDialog, FieldsFollowTheRearrangementReasons)
{
    // A plain copy of what the tool shows of the selection. In the rows expected below dialogType
    // is 1 whenever board is false and 0 whenever it is true; container says whether the tool
    // holds this test's shell.
    struct Fields {
        bool board;
        int count;
        bool same;
        int dialogType;
        bool container;
    };
    auto read = [this] {
        return Fields { static_cast<bool>(fTool->fIsBulletinBoard), static_cast<int>(fTool->fNumSelected),
                        static_cast<bool>(fTool->fInSameContainer), static_cast<int>(fTool->fCurrentDialogType),
                        fTool->fRRContainer == fShell };
    };
    // Plain expectations, so that one wrong field does not hide the others of the same step.
    auto expectFields = [&](const char* what, Fields expected) {
        const Fields got = read();
        EXPECT_EQ(got.board, expected.board) << what;
        EXPECT_EQ(got.count, expected.count) << what;
        EXPECT_EQ(got.same, expected.same) << what;
        EXPECT_EQ(got.dialogType, expected.dialogType) << what;
        EXPECT_EQ(got.container, expected.container) << what;
    };
    // This object is static and shared with the shell, which reports its selection through it. The
    // steps build on one another, as select adds to what is already selected, so their order
    // cannot be changed freely.
    KelRRInfo& info = KelContainer::fRRInfo;
    // 1: the set changed (the dialog became current), nothing selected yet.
    info.selectedSetChanged(fShell, true);
    expectFields("1, empty", { false, 0, false, 1, true });
    // 3: added, two views on the board.
    select({ fA, fB });
    expectFields("3, a and b on the board", { true, 2, true, 0, true });
    // 4: removed.
    fShell->rrRemoveSelectedView(fA);
    expectFields("4, b left", { true, 1, true, 0, true });
    // 3: a view in the box joins: the selection spans containers; the board
    // flag keeps what it had.
    select({ fD });
    // The selection is now b on the board and d in the row. Just the common-container flag falls;
    // the type stays 0 along with the board flag.
    expectFields("3, b and d", { true, 2, false, 0, true });
    // 2: changed to a view alone in the box.
    fShell->rrRemoveAllSelectedViews(false);
    // Emptying the selection resets the count and the common-container flag, while the board flag,
    // the type and the container stay until another reason arrives.
    expectFields("5, all removed", { true, 0, false, 0, true });
    info.notify(true);
    select({ fD, fE });
    info.notify(false);
    info.selectChanged(fE, KelRRInfo::kelRRSelectChild);
    // Both views share the row, so the common-container flag is set again, but the row is a box
    // and no bulletin board, which clears the board flag and turns the type to 1.
    expectFields("2, d and e in the box", { false, 2, true, 1, true });
    // 0: no selection clears everything.
    fTool->fShowGrid = true;
    // The grid flag was raised just before, so the check below sees it being cleared and not
    // merely still false.
    info.noSelection();
    expectFields("0", { false, 0, false, 1, false });
    EXPECT_FALSE(static_cast<bool>(fTool->fShowGrid));
    // 1 with no container: nothing changes but the dialog type.
    fTool->fIsBulletinBoard = true;
    // Seven and a raised board flag are values no selection in this dialog would give at this
    // point, so a tool that recomputed them would be noticed.
    fTool->fNumSelected = 7;
    info.fContainer = nullptr;
    info.selectedSetChanged(nullptr, true);
    EXPECT_EQ(static_cast<int>(fTool->fNumSelected), 7);
    EXPECT_TRUE(static_cast<bool>(fTool->fIsBulletinBoard));
}

// A board that counts what it is told of its grid.
class CountingBoard : public KelBulletinBoard {
public:
    // Counts every call and passes it on, so the board's grid really changes. Declaring this
    // overload hides the base's getter of the same name, and the using declaration below brings it
    // back for the test.
    void gridIsShowing(bool on) override
    {
        ++fSets;
        KelBulletinBoard::gridIsShowing(on);
    }
    using KelBulletinBoard::gridIsShowing;
    int fSets { 0 };
};

// Follows the flag both ways: setting the tool's field must reach the board once, and selecting
// the board must load the field without telling the board again.
TEST_F(LayoutDialog, GridToggleReachesTheGridTargetAndComesBackWithoutEcho)
{
    auto* board = add(fTop, new CountingBoard, KelRect(170, 10, 230, 50), "board");
    auto* h = add(board, new Label("h"), KelRect(5, 5, 25, 25));
    // This board joins after SetUp has put the dialog into rearrange mode, so it has to be mapped
    // and given that state by hand.
    board->mapParent(fTop, fShell->getEditorViewList(), nullptr);
    board->state(kelRearrangeState, true);
    board->gridIsShowing(false);
    // Switching the grid off just above went through the counter as well; counting starts here.
    board->fSets = 0;
    // One container selected: the target is that container.
    select({ board });
    EXPECT_FALSE(static_cast<bool>(fTool->fShowGrid));
    fTool->fShowGrid = true;
    EXPECT_TRUE(board->gridIsShowing());
    EXPECT_EQ(board->fSets, 1);
    // The selection reads the grid back without pushing it again.
    fShell->rrRemoveAllSelectedViews(false);
    select({ board });
    EXPECT_TRUE(static_cast<bool>(fTool->fShowGrid));
    // Still 1: the field took the value true from the board, and that assignment was not sent back
    // to it.
    EXPECT_EQ(board->fSets, 1);
    // Views inside the board: the target is their common parent.
    fShell->rrRemoveAllSelectedViews(false);
    select({ h });
    fTool->fShowGrid = false;
    EXPECT_FALSE(board->gridIsShowing());
    EXPECT_EQ(board->fSets, 2);
    // Views in two containers: no target, nothing told.
    select({ fA });
    // Now h in the board and a on the top view are selected together. The field can still be set,
    // but the count stays at 2.
    fTool->fShowGrid = true;
    EXPECT_EQ(board->fSets, 2);
}

// The tool reaches the dialogs through the framework's list of child views, so this needs two view
// objects, each with a shell, and an entry of another kind between them that the walk must get
// past to reach the second.
TEST_F(LayoutDialog, HintToggleRedrawsEveryOpenDialog)
{
    projtesting::FrameScope scope;
    KelBuilderFramework* frame = &scope.fFrame;
    fTool->setToolFramework(frame);
    auto* other = new designtest::DialogShell;
    KelRef<KelView> otherHeld(other);
    other->insertChild(KelRef<KelView>(new KelEmbeddedView));
    KelRef<KelViewObj> first(new KelViewObj(KelAtom("MFC Dialog"), KelAtom("BldSampleRoot"), nullptr));
    KelRef<KelViewObj> second(new KelViewObj(KelAtom("MFC Dialog"), KelAtom("BldSampleRoot"), nullptr));
    first->setShell(fShell);
    second->setShell(other);
    frame->fChildViewList.add(first);
    frame->fChildViewList.add(new BldSampleRoot);
    frame->fChildViewList.add(second);
    // The shells count redraw requests. Zeroing both after the set-up makes the 1 expected below
    // mean exactly one redraw for each dialog.
    fShell->fRequests = 0;
    other->fRequests = 0;
    KelData listed = frame->getFieldByName(KelAtom("fChildViewList"));
    ASSERT_EQ(listed.getType(), kelObjectType);
    // The flag starts out true, so this is a real change for both shells.
    fTool->fShowLayoutHints = false;
    EXPECT_FALSE(fShell->getDrawRearrangeHints());
    EXPECT_FALSE(other->getDrawRearrangeHints());
    EXPECT_EQ(fShell->fRequests, 1);
    EXPECT_EQ(other->fRequests, 1);
    fTool->fShowLayoutHints = true;
    EXPECT_TRUE(fShell->getDrawRearrangeHints());
    EXPECT_TRUE(other->getDrawRearrangeHints());
    frame->fChildViewList.removeAll();
    // The tool belongs to the fixture and outlives the frame, which is destroyed with this test's
    // locals before TearDown runs.
    fTool->setToolFramework(nullptr);
}

// Uses no dialog fixture: a bare tool must already carry its defaults, hints on and dialog type 1,
// and know its commands by name.
TEST(LayoutTool, PublishesItsFieldsAndCommandsByName)
{
    KelRef<KelLayoutTool> tool(new KelLayoutTool);
    EXPECT_TRUE(static_cast<bool>(KelData(tool->getFieldByName(KelAtom("fShowLayoutHints")))));
    EXPECT_EQ(static_cast<int>(KelData(tool->getFieldByName(KelAtom("fCurrentDialogType")))), 1);
    for (const char* command : { "alignLeft", "alignTop", "alignBottom", "alignRight", "group", "ungroup",
                                 "horzGroup", "vertGroup", "titledGroup", "bringToFront", "sendToBack",
                                 "makeSameWidth", "makeSameHeight", "makeSameSize", "centerHorz", "centerVert",
                                 "simulate" }) {
        KelParameterList none;
        twResetMessageBoxes();
        // True says that the name was found and called, not that the command had something to act
        // on.
        EXPECT_TRUE(tool->functionInvokeByName(KelAtom(command), none)) << command;
        // Without a dialog in rearrange mode nothing happens; the centre
        // commands beep.
        const bool centre = std::string(command).rfind("center", 0) == 0;
        EXPECT_EQ(twLastBeeps().size(), centre ? 1u : 0u) << command;
    }
}

} // namespace
