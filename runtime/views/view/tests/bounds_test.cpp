// A view's bounds reaching its own window: move only, resize only and a
// deferred batch, as the placements the window receives; and a view placed
// at the mouse, centred on the cursor and kept on the screen.
#include <view.hpp>

#include <platform/input.hpp>
#include <platform/messages.hpp>
#include <platform/window.hpp>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Gives views real windows and checks what reaches them. The window procedure turns each placement
// message into a line of text in this shared list, and the first test compares the list with the
// flags it passed to setBounds. The second test needs no window: it sets the cursor and checks the
// corner that setPosition computes.
std::vector<std::string> gPlacements;

// WM_WINDOWPOSCHANGING comes before the window moves, and its flags tell which parts are meant to
// change. A message that neither moves nor sizes still adds an empty entry, so a needless
// placement would show up in the comparison.
LRESULT CALLBACK recordPlacements(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_WINDOWPOSCHANGING) {
        const auto* pos = reinterpret_cast<const WINDOWPOS*>(lParam);
        std::string entry;
        if (!(pos->flags & SWP_NOMOVE))
            entry += "move " + std::to_string(pos->x) + "," + std::to_string(pos->y);
        if (!(pos->flags & SWP_NOSIZE))
            entry += std::string(entry.empty() ? "" : " ") + "size " + std::to_string(pos->cx) + "x" + std::to_string(pos->cy);
        gPlacements.push_back(entry);
    }
    return DefWindowProc(window, message, wParam, lParam);
}

class OwnWindowView : public ::testing::Test {
protected:
    void SetUp() override
    {
        twResetWindows();
        WNDCLASS wc {};
        wc.lpfnWndProc = recordPlacements;
        wc.lpszClassName = "ViewsBoundsTest";
        RegisterClass(&wc);
        for (HWND& w : fWindows)
            w = CreateWindowEx(0, "ViewsBoundsTest", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
        for (int i = 0; i < 2; ++i) {
            fWnd[i].Attach(fWindows[i]);
            fViews[i].isOwnWindow(true);
            fViews[i].setCWnd(&fWnd[i]);
        }
        // Cleared last, so that messages from creating and attaching the windows do not count.
        gPlacements.clear();
    }
    void TearDown() override
    {
        // Detached first, so that the CWnd destructors do not destroy windows they no longer have.
        for (CWnd& w : fWnd)
            w.Detach();
        twResetWindows();
    }

    HWND fWindows[2] {};
    CWnd fWnd[2];
    KelView fViews[2];
};

TEST_F(OwnWindowView, SetBoundsPlacesTheWindowAsAskedAndABatchAtItsEnd)
{
    // The two flags after the bounds ask for a move and a resize. The second call sizes only, 45 -
    // 5 by 46 - 6, hence 40x40; the third asks for neither, yet the view still records its new
    // bounds.
    fViews[0].setBounds(KelRect(5, 6, 25, 36), true, false, true);
    fViews[0].setBounds(KelRect(5, 6, 45, 46), false, true, true);
    fViews[0].setBounds(KelRect(7, 8, 17, 18), false, false, true);
    EXPECT_EQ(gPlacements, (std::vector<std::string> { "move 5,6", "size 40x40" })) << "neither: untouched";
    EXPECT_EQ(fViews[0].getBounds(), KelRect(7, 8, 17, 18));

    gPlacements.clear();
    ASSERT_TRUE(KelView::beginDeferSetBounds(2));
    fViews[0].setBounds(KelRect(1, 2, 11, 22), true, true, true);
    fViews[1].setBounds(KelRect(3, 4, 33, 44), true, false, true);
    EXPECT_TRUE(gPlacements.empty()) << "nothing before the batch ends";
    EXPECT_TRUE(KelView::endDeferSetBounds());
    // In a batch both views are expected to be placed with position and size together, in the
    // order of the calls.
    EXPECT_EQ(gPlacements, (std::vector<std::string> { "move 1,2 size 10x20", "move 3,4 size 30x40" }));
    EXPECT_FALSE(KelView::endDeferSetBounds()) << "no batch is open";
}

TEST(ViewPosition, AtTheMouseAViewIsCentredOnTheCursorAndKeptOnTheScreen)
{
    twResetWindows();
    const long width = GetSystemMetrics(SM_CXSCREEN);
    const long height = GetSystemMetrics(SM_CYSCREEN);
    struct Case {
        KelPoint cursor;
        KelPoint corner;
    };
    // The view is 100 by 40, so its corner lies 50 left of and 20 above the cursor: 300, 200 gives
    // 250, 180. In the second case the right edge would pass the screen by 40, so the corner moves
    // back to width - 100. In the third, -45 is raised to 0 and the bottom is pulled up to height
    // - 40.
    const Case cases[] = {
        { { 300, 200 }, { 250, 180 } },
        { { width - 10, 200 }, { width - 100, 180 } },
        { { 5, height - 1 }, { 0, height - 40 } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cursor.x);
        KelView view;
        view.setBoundsValue(KelRect(0, 0, 100, 40));
        SetCursorPos(static_cast<int>(c.cursor.x), static_cast<int>(c.cursor.y));
        view.setPosition(kelRectCenter, kelRectCenter, KelPoint(), kelPositionAtMouse, true, false);
        EXPECT_EQ(view.getBoundsOffset(), c.corner);
        EXPECT_EQ(view.getBounds().width(), 100);
    }
    twResetWindows();
}

} // namespace
