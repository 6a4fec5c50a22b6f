// Pane handles and their drag: the move allowed by the panes' limits as a
// table (a pane at its limit passing the rest on, hidden panes skipped),
// the panes after the release, a release where pressed, the inverted bar
// kept to one on the screen at every step, the handles that may not drag,
// and the handle's properties and shown state.
#include <panedrag.hpp>
#include <panehand.hpp>

#include "boxes/tests/boxfixture.hpp"
#include "glue/viewsatomlist.hpp"
#include "tests/fixtures/golden.hpp"
#include "tests/fixtures/paintwindow.hpp"
#include "tests/fixtures/viewtree.hpp"

#include <shadeddc.hpp>
#include <table.hpp>

#include <platform/afx_wnd.hpp>
#include <platform/gdi.hpp>
#include <platform/window.hpp>

#include <gtest/gtest.h>

#include <set>
#include <tuple>
#include <vector>

namespace {

using PaneHandle = StyledTest;

// `width` is the starting width, `min` and `max` the limits a drag must respect. `shown` defaults
// to true, so only a row with a hidden pane names it.
struct Pane {
    long width, min, max;
    bool shown { true };
};

// Side by side in a horizontal container: the panes, with the handle at
// `handleAt`, each 50 high.
struct Panes {
    // The handle and the panes are plain pointers into the box, which holds them once they are
    // inserted; they are good until the destructor takes the tree apart.
    KelRef<KelContainer> box { new KelContainer };
    KelPaneHandle* handle { new KelPaneHandle };
    std::vector<KelView*> views;

    // The loop runs once more than there are panes, because the handle takes one place. With two
    // panes and handleAt 1 the children are pane 0, the handle and pane 1, so past the handle the
    // pane's index is i - 1.
    Panes(const std::vector<Pane>& panes, size_t handleAt)
    {
        long x = 0;
        for (size_t i = 0; i <= panes.size(); ++i) {
            KelView* v = handle;
            long width = handle->getSize();
            if (i != handleAt) {
                const Pane& p = panes[i < handleAt ? i : i - 1];
                v = new SizedView(KelGeometry(p.min, p.max, p.width), KelGeometry(50, 50, 50));
                width = p.width;
                v->showView();
                if (!p.shown)
                    v->hideView();
                views.push_back(v);
            }
            box->insertChild(KelRef<KelView>(v));
            v->setBounds(KelRect(x, 0, x + width, 50), true, true, true);
            // A hidden pane takes its width here as well: three panes of 100 and a handle 8 thick
            // make a box 308 wide even when the middle pane is hidden.
            x += width;
        }
        box->setBounds(KelRect(0, 0, x, 50), true, true, true);
        handle->showView();
        // The handle is told its place among the box's children, counted with itself, since a drag
        // made directly does not pass through the handle's mouse call.
        handle->handleIndex = static_cast<long>(handleAt);
    }
    ~Panes() { dismantleViewTree(box); }
    // The widths come in child order without the handle, hidden panes included, so a row can check
    // that a hidden pane kept its size.
    std::vector<long> widths() const
    {
        std::vector<long> out;
        for (KelView* v : views)
            out.push_back(v->getWidth());
        return out;
    }
};

// Moves the mouse as the tracking does, and keeps the bars drawn as a set
// that each drawing toggles (drawing exclusive-or twice restores).
class TestDrag : public KelDragPaneCommand {
public:
    // The press is at x 4, the middle of a handle 8 thick. A mouse position therefore means a move
    // of x - 4: moveTo(84) asks for 80 to the right and moveTo(-76) for 80 to the left.
    explicit TestDrag(KelPaneHandle* handle)
        : KelDragPaneCommand(KelRect(0, 0, handle->getWidth(), handle->getHeight()), true, handle, KelPoint(4, 20),
                             KelEvent::kelFirstButton, true, true, true, false)
    {
    }
    void moveTo(long x)
    {
        fNext = KelPoint(x, 20);
        // The next point is constrained before it is tracked, so the bar follows the allowed
        // position and not the mouse.
        constrainOnce(true);
        trackMouse(kelTrackContinue, fAnchor, fPrevious, fNext, true);
    }
    // Counting stands in for drawing. A bar drawn twice in the same place vanishes from the set as
    // it would from the screen, and one that was not erased stays behind as a second entry. `on`
    // plays no part in the count, because either kind of call toggles.
    void drawPane(bool on, KelShadedDC& dc) override
    {
        if (fOnScreen) {
            KelDragPaneCommand::drawPane(on, dc);
            return;
        }
        // At its starting place the bar is not drawn, so a drag that has not moved leaves the set
        // empty.
        if (feedbackRect == startRect)
            return;
        const auto key = std::make_tuple(feedbackRect.left, feedbackRect.top, feedbackRect.right, feedbackRect.bottom);
        // erase answers 0 when no such bar was there, and only then is the bar added.
        if (!fBars.erase(key))
            fBars.insert(key);
    }
    std::set<std::tuple<long, long, long, long>> fBars;
    // Draws on the window instead of counting.
    bool fOnScreen { false };
};

// A window of its own for the panes' box, as a dialog gives it: the drag
// draws its bar on it.
struct PaneWindow {
    // The window is 208 wide, exactly two panes of 100 and a handle of 8.
    HWND window;
    CWnd wnd;
    explicit PaneWindow(const char* className) : window(openPaintWindow(className, 208, 50)) { wnd.Attach(window); }
    ~PaneWindow()
    {
        // The window object lets go of the handle before the window is closed, so that it does not
        // act on it in its own destructor.
        wnd.Detach();
        closeHeadless();
    }
    // The box is marked as having a window of its own before it is given one, and is shown last.
    void hold(Panes& panes)
    {
        panes.box->isOwnWindow(true);
        panes.box->setCWnd(&wnd);
        panes.box->showView();
    }
    // To be called before the Panes go, so that the box does not keep a pointer to `wnd` while it
    // is taken apart.
    static void release(Panes& panes) { panes.box->setCWnd(nullptr); }
};

// `to` is the mouse position handed to moveTo, `allowed` the signed move left after the limits,
// and `released` the pane widths after the drop.
struct DragCase {
    const char* what;
    std::vector<Pane> panes;
    size_t handleAt;
    long to;
    long allowed;
    std::vector<long> released;
};

TEST_F(PaneHandle, TheDragStopsAtThePanesLimitsAndTheReleaseResizesThem)
{
    // In the first row the mouse asks for 80, but the left pane can grow only from 100 to 150 and
    // the right one shrink only from 100 to 50, so 50 is allowed. With two panes on the right, the
    // near one gives 70 - 50 = 20 and the far one 80 - 50 = 30, again 50. In the last row the left
    // pane is already at its maximum, so nothing moves.
    const DragCase cases[] = {
        { "80 right stops at 50", { { 100, 50, 150 }, { 100, 50, 150 } }, 1, 84, 50, { 150, 50 } },
        { "80 left stops at -50", { { 100, 50, 150 }, { 100, 50, 150 } }, 1, -76, -50, { 50, 150 } },
        { "within the limits", { { 100, 50, 150 }, { 100, 50, 150 } }, 1, 34, 30, { 130, 70 } },
        { "a hidden pane is skipped", { { 100, 50, 150 }, { 100, 50, 150, false }, { 100, 50, 150 } }, 1, 44, 40,
          { 140, 100, 60 } },
        { "the near pane takes 20 and the far one 30", { { 100, 50, 400 }, { 70, 50, 150 }, { 80, 50, 150 } }, 1,
          84, 50, { 150, 50, 50 } },
        { "every neighbour at its limit", { { 150, 50, 150 }, { 50, 50, 150 } }, 1, 44, 0, { 150, 50 } },
    };
    for (const DragCase& c : cases) {
        SCOPED_TRACE(c.what);
        Panes panes(c.panes, c.handleAt);
        int fired = 0;
        // The listener only counts, through a pointer to `fired`, how often the handle's signal
        // goes out.
        struct Listener : KelProbeObject {
            int* count;
            void heard(KelProbeObject*) { ++*count; }
        } listener;
        listener.count = &fired;
        panes.handle->paneSignal.addProbe(static_cast<KelProbeCallback>(&Listener::heard), &listener, 1024);
        auto* drag = new TestDrag(panes.handle);
        drag->moveTo(c.to);
        EXPECT_EQ(drag->getCurrentGrowSize(), c.allowed);
        // The position is read before the release, which moves the handle. The handle must then
        // have gone by exactly the allowed distance and kept its thickness.
        const long handleLeft = panes.handle->getBounds().left;
        drag->doIt();
        EXPECT_EQ(panes.widths(), c.released);
        EXPECT_EQ(panes.handle->getBounds().left, handleLeft + c.allowed);
        EXPECT_EQ(panes.handle->getWidth(), panes.handle->getSize());
        // A release after a real move signals once; the row that allows 0 signals nothing.
        EXPECT_EQ(fired, c.allowed != 0 ? 1 : 0);
        // The listener is a local that ends before the panes do, so it is taken off the signal
        // first.
        panes.handle->paneSignal.removeProbe(static_cast<KelProbeCallback>(&Listener::heard), &listener);
        delete drag;
    }
}

TEST_F(PaneHandle, AReleaseWherePressedChangesNothing)
{
    Panes panes({ { 100, 50, 150 }, { 100, 50, 150 } }, 1);
    auto* drag = new TestDrag(panes.handle);
    // The bar goes 26 to the right and then back to the press point. What counts is the position
    // at the release, not whether the mouse moved in between.
    drag->moveTo(30);
    drag->moveTo(4);
    EXPECT_EQ(drag->getCurrentGrowSize(), 0);
    drag->doIt();
    EXPECT_EQ(panes.widths(), (std::vector<long> { 100, 100 }));
    delete drag;
}

TEST_F(PaneHandle, ExactlyOneBarIsOnTheScreenAtEveryStepAlsoWhileTheMouseRests)
{
    PaneWindow on("PaneBarTest");
    Panes panes({ { 100, 50, 150 }, { 100, 50, 150 } }, 1);
    on.hold(panes);
    auto* drag = new TestDrag(panes.handle);
    KelPoint a, p, n;
    using Phase = KelMouseCommand::TrackPhase;
    // At the beginning the bar is still at its starting place, so this call draws nothing even
    // though it asks for the feedback to be turned on.
    drag->trackFeedback(Phase::kelTrackBegin, a, p, n, true, true);
    EXPECT_TRUE(drag->fBars.empty()) << "nothing before the bar moves";
    // The mouse moves, rests twice, moves on and past the limit.
    for (long x : { 14, 24, 24, 24, 40, 90, 90 }) {
        SCOPED_TRACE(x);
        // Each step erases, moves and draws, in that order. Erasing toggles the bar at the current
        // feedback rectangle, so after the move it would toggle the new place and leave the old
        // bar standing.
        drag->trackFeedback(Phase::kelTrackContinue, a, p, n, false, false);
        drag->moveTo(x);
        drag->trackFeedback(Phase::kelTrackContinue, a, p, n, true, true);
        ASSERT_EQ(drag->fBars.size(), 1u);
        // One bar is not enough: it must also be the one at the drag's present position, not a
        // leftover from the step before.
        EXPECT_EQ(std::get<0>(*drag->fBars.begin()), drag->feedbackRect.left);
    }
    drag->trackFeedback(Phase::kelTrackEnd, a, p, n, false, false);
    EXPECT_TRUE(drag->fBars.empty()) << "the end erases the bar";
    delete drag;
    PaneWindow::release(panes);
}

// The panes in a window of their own: each frame of a drag as a picture.
TEST(PaneDragPictures, EachFrameShowsOneInvertedBarAndTheEndLeavesNone)
{
    // The window is opened outside the inner block, so the panes are gone before it closes.
    PaneWindow on("PaneDragTest");
    HWND window = on.window;
    {
        Panes panes({ { 100, 50, 150 }, { 100, 50, 150 } }, 1);
        on.hold(panes);
        // A white ground and the handle make the starting picture. Validating the window leaves no
        // paint request pending that could later draw over the bar.
        auto paintAll = [&] {
            HDC dc = GetDC(window);
            HBRUSH white = CreateSolidBrush(RGB(255, 255, 255));
            RECT all { 0, 0, 208, 50 };
            FillRect(dc, &all, white);
            DeleteObject(white);
            ReleaseDC(window, dc);
            panes.handle->drawView(panes.handle->getBounds());
            ValidateRect(window, nullptr);
        };
        paintAll();
        expectViewsGolden(window, "pane-drag-start");
        auto* drag = new TestDrag(panes.handle);
        // From here drawPane passes on to the real drawing instead of keeping the set.
        drag->fOnScreen = true;
        KelPoint a, p, n;
        using Phase = KelMouseCommand::TrackPhase;
        struct Frame {
            long x;
            const char* golden;
        };
        // Each position comes twice with the same picture expected, so a bar lost or doubled while
        // the mouse rests would show.
        const Frame frames[] = {
            { 24, "pane-drag-moved" }, { 24, "pane-drag-moved" }, { 90, "pane-drag-limit" }, { 90, "pane-drag-limit" }
        };
        drag->trackFeedback(Phase::kelTrackBegin, a, p, n, true, true);
        for (const Frame& f : frames) {
            SCOPED_TRACE(f.x);
            drag->trackFeedback(Phase::kelTrackContinue, a, p, n, false, false);
            drag->moveTo(f.x);
            drag->trackFeedback(Phase::kelTrackContinue, a, p, n, true, true);
            expectViewsGolden(window, f.golden);
        }
        drag->trackFeedback(Phase::kelTrackEnd, a, p, n, false, false);
        // The last picture is compared with the starting one: drawing the bar a second time must
        // restore every pixel under it.
        expectViewsGolden(window, "pane-drag-start");
        delete drag;
        PaneWindow::release(panes);
    }
}

TEST_F(PaneHandle, AFirstLastOrTwoChildHandleShowsNoCursorAndStartsNoDrag)
{
    struct Where {
        const char* what;
        std::vector<Pane> panes;
        size_t handleAt;
        bool drags;
    };
    // A drag needs a pane on both sides. The last row has a single pane and the handle, so the
    // handle is one of only two children.
    const Where cases[] = {
        { "between two panes", { { 100, 50, 150 }, { 100, 50, 150 } }, 1, true },
        { "first", { { 100, 50, 150 }, { 100, 50, 150 } }, 0, false },
        { "last", { { 100, 50, 150 }, { 100, 50, 150 } }, 2, false },
        { "one of two children", { { 100, 50, 150 } }, 1, false },
    };
    for (const Where& c : cases) {
        SCOPED_TRACE(c.what);
        Panes panes(c.panes, c.handleAt);
        KelMouseInfo move;
        move.fPoint = KelPoint(4, 20);
        // The handle answers the mouse even where it may not be dragged; only the disabled flag
        // differs. That flag belongs to the class and not to one handle, so it is read right after
        // the call that set it.
        EXPECT_TRUE(panes.handle->mouse(move));
        EXPECT_EQ(panes.handle->handleIndex, static_cast<long>(c.handleAt));
        EXPECT_EQ(KelPaneHandle::dragDisabled(), !c.drags);
        // Outside the grip zone (the margin) nothing is answered.
        move.fPoint = KelPoint(1, 20);
        EXPECT_FALSE(panes.handle->mouse(move));
    }
}

TEST_F(PaneHandle, PropertiesSetTheThicknessAndReadTheOlderCursorKey)
{
    KelRef<KelPaneHandle> handle(new KelPaneHandle);
    EXPECT_EQ(handle->getSize(), 8);
    EXPECT_EQ(handle->getPrettyName(), KelString("Pane Handle (unconnected)", 0));
    KelTable table;
    // A margin of 2 makes the handle 10 thick instead of the default 8. The minimum and maximum
    // follow it to the same number, so a container has no room to stretch the handle.
    table.set(KelAtom("Margin Size"), KelData(2L));
    // The cursor is given under the older key alone, so a cursor found afterwards must have been
    // read from there.
    table.set(kelAtomVerticleHandleCursor, KelData(KEL_CROSS_HAIR));
    KelTable none;
    handle->setProperties(table, none, false);
    EXPECT_EQ(handle->getSize(), 10);
    EXPECT_EQ(handle->minSize, 10);
    EXPECT_EQ(handle->maxSize, 10);
    ASSERT_TRUE(handle->verticalCursor);
    KelTable& sheet = handle->getProperties(true);
    // The exact count catches any key inherited from the view classes that slips into the sheet.
    EXPECT_EQ(sheet.getLength(), 3) << "only the handle's keys";
    EXPECT_TRUE(sheet.entryExists(KelAtom("Vertical Handle Cursor")));
    EXPECT_FALSE(sheet.entryExists(kelAtomVerticleHandleCursor)) << "the older key is read, never written";
    delete &sheet;
}

TEST_F(PaneHandle, ABoundFalseKeepsTheHandleHiddenUntilTrue)
{
    KelRef<KelPaneHandleState> handle(new KelPaneHandleState);
    handle->showView();
    KelNum<bool> field(false);
    // A false value hides a handle that was already on view, and from then on showView answers
    // false as well.
    handle->setState(field);
    EXPECT_FALSE(handle->viewIsShowing());
    EXPECT_FALSE(handle->showView());
    EXPECT_FALSE(handle->viewIsShowing()) << "a show request is refused";
    field = true;
    // The changed field is handed over again, and that alone brings the handle back without a
    // further showView.
    handle->setState(field);
    EXPECT_TRUE(handle->viewIsShowing());
    EXPECT_EQ(handle->getPrettyName(), KelString("Pane Handle", 0));
    KelTable& stored = handle->getProperties(false);
    EXPECT_FALSE(stored.entryExists(kelAtomTabOrder));
    delete &stored;
}

} // namespace
