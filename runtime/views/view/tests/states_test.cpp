// A view's states reaching its window and its parent, points translated
// between nested views and windows, and a view leaving its parent.
#include <shell.hpp>
#include <view.hpp>

#include "tests/fixtures/viewtree.hpp"

#include <platform/afx_wnd.hpp>
#include <platform/window.hpp>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Stands in for the parent and keeps one entry per notification, in order of arrival, so a test
// can check both which changes were passed up and that none came twice.
class Recorder : public KelContainer {
public:
    bool childStateChanged(KelInteractorState which, bool value, KelRef<KelView> child, KelRef<KelView>) override
    {
        // An entry is the state's number and a sign: state 1 switched on gives "1+", switched off
        // "1-". The expected lists therefore depend on the numeric values of KelInteractorState.
        fHeard.push_back(std::to_string(static_cast<int>(which)) + (value ? "+" : "-"));
        return true;
    }
    std::vector<std::string> fHeard;
};

class ViewStates : public ::testing::Test {
protected:
    void SetUp() override
    {
        twResetWindows();
        WNDCLASS wc {};
        wc.lpfnWndProc = DefWindowProc;
        wc.lpszClassName = "ViewsStatesTest";
        RegisterClass(&wc);
        fWindow = CreateWindowEx(0, "ViewsStatesTest", "", WS_POPUP, 0, 0, 100, 100, nullptr, nullptr, nullptr,
                                 nullptr);
        fWnd.Attach(fWindow);
        fParent = new Recorder;
        fView = new KelView;
        fView->isOwnWindow(true);
        fView->setCWnd(&fWnd);
        fParent->insertChild(fView);
        fParent->showView();
    }
    void TearDown() override
    {
        // SetUp takes no count of its own. What is given back here is the count the view's parent
        // reference took on insertion or, in the test where the view leaves, the one that test
        // took.
        fParent->decrementRefCount();
        if (fWnd.GetSafeHwnd())
            fWnd.Detach();
        // The switch is static and outlasts the test that turns it off, so it is put back for the
        // tests that follow.
        KelView::notifyParent(true);
        twResetWindows();
    }

    HWND fWindow { nullptr };
    CWnd fWnd;
    Recorder* fParent { nullptr };
    KelView* fView { nullptr };
};

TEST_F(ViewStates, ChangedStatesReachTheWindowAndOnceTheParent)
{
    fView->showView();
    EXPECT_TRUE(IsWindowVisible(fWindow));
    fView->disableView();
    EXPECT_FALSE(IsWindowEnabled(fWindow));
    // Disabling a disabled view must add no entry: the record goes from "0-" straight to "0+".
    fView->disableView();
    fView->enableView();
    EXPECT_TRUE(IsWindowEnabled(fWindow));
    // CS_DBLCLKS belongs to the window class, not to the single window, so its absence is checked
    // first; otherwise the check after rearranging would prove nothing.
    EXPECT_EQ(GetClassLong(fWindow, GCL_STYLE) & CS_DBLCLKS, 0u);
    fView->rearrangeView();
    EXPECT_TRUE(fView->viewIsRearranging());
    EXPECT_NE(GetClassLong(fWindow, GCL_STYLE) & CS_DBLCLKS, 0u) << "double clicks while rearranging";
    fView->superSelectView();
    fView->undeterminedView();
    fView->hideView();
    EXPECT_FALSE(IsWindowVisible(fWindow));
    EXPECT_EQ(fParent->fHeard, (std::vector<std::string> { "1+", "0-", "0+", "4+", "6+", "5+", "1-" }))
        << "each change once, none for a state set again";
    // With notification off the view still changes its own state, but the parent's record stays at
    // the seven entries from above.
    KelView::notifyParent(false);
    fView->noRearrangeView();
    EXPECT_EQ(fParent->fHeard.size(), 7u);
    EXPECT_FALSE(fView->viewIsRearranging());
}

TEST_F(ViewStates, PointsCrossWindowlessViewsAndNestedWindows)
{
    HWND topWindow = CreateWindowEx(0, "ViewsStatesTest", "", WS_POPUP, 0, 0, 200, 200, nullptr, nullptr, nullptr,
                                    nullptr);
    CWnd topWnd;
    topWnd.Attach(topWindow);
    auto* holder = new KelContainer;
    holder->incrementRefCount();
    {
        KelContainer& top = *holder;
        top.isOwnWindow(true);
        top.setCWnd(&topWnd);
        // Bounds are in the coordinates of the window the parent draws in.
        auto* box = new KelContainer;
        box->setBoundsValue(KelRect(5, 6, 80, 80));
        top.insertChild(box);
        auto* inner = new KelView;
        inner->setBoundsValue(KelRect(10, 20, 30, 40));
        box->insertChild(inner);
        KelPoint p(1, 1);
        KelView::translateToView(box, inner, p);
        // Only the target's own corner is added: (1,1) + (10,20) = (11,21). Adding the box's (5,6)
        // as well would count the offset twice and give (16,27).
        EXPECT_EQ(p, KelPoint(11, 21)) << "one window: the bounds are already the window's";
        p = KelPoint(1, 1);
        KelView::translateToView(inner, inner, p);
        EXPECT_EQ(p, KelPoint(1, 1));

        // A view drawn in an own window inside the top one.
        auto* windowed = new KelContainer;
        windowed->isOwnWindow(true);
        windowed->setCWnd(&fWnd);
        windowed->setBoundsValue(KelRect(30, 40, 90, 90));
        top.insertChild(windowed);
        auto* deep = new KelView;
        deep->setBoundsValue(KelRect(10, 20, 30, 40));
        windowed->insertChild(deep);
        p = KelPoint(1, 1);
        KelView::translateToView(&top, deep, p);
        // The own window starts a new coordinate system, so both corners count: 1 + 30 + 10 = 41
        // and 1 + 40 + 20 = 61.
        EXPECT_EQ(p, KelPoint(41, 61)) << "and the own window's place in the top one";
    }
    // The views refer to the local topWnd, so the tree is taken apart before the wrapper is
    // detached and goes out of scope.
    dismantleViewTree(holder);
    holder->decrementRefCount();
    topWnd.Detach();
}

TEST_F(ViewStates, LeavingTheParentDestroysAnOwnWindowAndForgetsBoth)
{
    // The view's parent reference holds a count on the parent: the test
    // keeps one of its own while the view lets go.
    fParent->incrementRefCount();
    fView->unmapParent();
    EXPECT_FALSE(IsWindow(fWindow));
    EXPECT_EQ(fView->getParent(), nullptr);
    EXPECT_EQ(fView->getCWnd(), nullptr);
}

TEST(Shells, ChildrenOfAShellLieOnTheScreenAndAnOwnedShellIsPlacedAroundItsOwner)
{
    auto* outer = new KelShell;
    outer->incrementRefCount();
    auto* inner = new KelShell;
    auto* view = new KelView;
    outer->insertChild(inner);
    inner->insertChild(view);
    // With false the nearest shell answers, with true the outermost one. A shell counts as its
    // own, and a view outside a shell gets null.
    EXPECT_EQ(view->getShell(false), inner);
    EXPECT_EQ(view->getShell(true), outer);
    EXPECT_EQ(outer->getShell(true), outer);
    EXPECT_EQ(KelView().getShell(false), nullptr);

    inner->setBoundsValue(KelRect(100, 50, 300, 250));
    view->setBoundsValue(KelRect(110, 70, 150, 90));
    KelPoint p(115, 75);
    EXPECT_TRUE(view->translateToDrawable(inner, p));
    // Both bounds are screen positions, so the view lies at (110 - 100, 70 - 50) = (10,20) in the
    // shell, and (115,75) becomes (105,55).
    EXPECT_EQ(p, KelPoint(105, 55)) << "less the view's place in the shell";

    outer->setBoundsValue(KelRect(40, 30, 140, 90));
    inner->setOwnerShell(outer);
    EXPECT_EQ(inner->getZone(kelRectCenter, false), KelRect(40, 30, 140, 90));
    // The centre zone of an owned shell is the owner's own rectangle, so the zone to its right
    // begins at the owner's right edge, 140.
    EXPECT_EQ(inner->getZone(kelRectMiddleRight, false).left, 140);
    EXPECT_NE(inner->getZone(kelRectCenter, true), KelRect(40, 30, 140, 90)) << "the screen's, when asked";
    dismantleViewTree(outer);
    outer->decrementRefCount();
}

// The platform is a Windows 4 shell: zones are thirds of the maximised
// size, which is larger than the screen by the frame.
TEST(Shells, ZonesSpanTheMaximisedSizeOfAWindows4Shell)
{
    ASSERT_TRUE(afxData.bWin4);
    const long cx = GetSystemMetrics(SM_CXMAXIMIZED);
    const long cy = GetSystemMetrics(SM_CYMAXIMIZED);
    // If the two sizes were equal, the expectations below could not tell the maximised size from
    // the screen's.
    ASSERT_NE(cx, GetSystemMetrics(SM_CXSCREEN));
    KelRef<KelView> view(new KelView);
    EXPECT_EQ(view->getZone(kelRectCenter, true), KelRect(cx / 3, cy / 3, 2 * (cx / 3), 2 * (cy / 3)));
    // The last zone ends at the full size and so takes the remainder of the division. With cx =
    // 1000 a third is 333: the centre runs from 333 to 666 and the right zone from 666 to 1000.
    EXPECT_EQ(view->getZone(kelRectBottomRight, true), KelRect(2 * (cx / 3), 2 * (cy / 3), cx, cy));
}

} // namespace
