// Golden message logs of painting: the order of WM_PAINT, WM_NCPAINT and
// WM_ERASEBKGND, how invalidations coalesce, and what each RedrawWindow
// flag sends and when. Each log is compared with its file under tests/data.
#include "wintest.hpp"

namespace {

// Gives each test a main window with two children that don't overlap: one has a border, so it has
// a frame to paint, and one has none.
class PaintLogs : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        fMain = make("main", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 200, 150);
        fChild = make("child", WS_CHILD | WS_VISIBLE | WS_BORDER, 10, 10, 60, 40, fMain);
        fOther = make("other", WS_CHILD | WS_VISIBLE, 100, 60, 50, 30, fMain);
        // Drains the painting caused by creation, so each test starts with nothing invalid.
        pump();
    }

    HWND fMain { nullptr };
    HWND fChild { nullptr };
    HWND fOther { nullptr };
};

} // namespace

TEST_F(PaintLogs, InvalidationsCoalesceUntilTheQueueIsEmpty)
{
    startLog();
    // The # headings are part of the compared text, so rewording one changes what the golden file
    // must hold.
    std::string text = "# three invalidations, one erasing, then the queue emptied: one WM_PAINT for their union;\n"
                       "# the child under the first takes part (main does not clip its children)\n";
    const RECT first { 10, 10, 20, 20 };
    const RECT second { 100, 100, 120, 110 };
    const RECT third { 15, 15, 30, 30 };
    InvalidateRect(fMain, &first, FALSE);
    // One TRUE is enough: the erase request covers the whole update region, and the later FALSE
    // does not withdraw it.
    InvalidateRect(fMain, &second, TRUE);
    InvalidateRect(fMain, &third, FALSE);
    // WM_PAINT is produced only when no posted message waits, so WM_USER overtakes it although it
    // was posted after the invalidations.
    PostMessage(fMain, WM_USER, 0, 0);
    text += log();
    text += "# a posted message comes first\n";
    pump();
    text += log();

    text += "# UpdateWindow paints at once, and sends nothing when nothing waits\n";
    InvalidateRect(fOther, nullptr, TRUE);
    UpdateWindow(fMain);
    text += log();
    UpdateWindow(fMain);
    text += log();

    text += "# a window that does not validate is sent WM_PAINT again\n";
    int ignored = 0;
    // Returning 0 without BeginPaint leaves the update region in place, so WM_PAINT is produced
    // again. The count goes 0, 1, 2 and the third WM_PAINT is let through; without that limit the
    // queue would never empty.
    handle(fOther, [&ignored](HWND, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (message == WM_PAINT && ignored < 2) {
            ++ignored;
            return 0;
        }
        return std::nullopt;
    });
    InvalidateRect(fOther, nullptr, FALSE);
    pump();
    text += log();
    expectGolden("coalescing.log", text);
}

TEST_F(PaintLogs, RedrawWindowSendsWhatItsFlagsAsk)
{
    struct Case {
        const char* what;
        UINT flags;
    };
    const Case cases[] = {
        { "invalidate, erase, frame, all children, now", RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW },
        { "the same without erasing", RDW_INVALIDATE | RDW_NOERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW },
        { "invalidate and erase now: WM_PAINT comes later", RDW_INVALIDATE | RDW_ERASE | RDW_ERASENOW },
        { "invalidate without children, now", RDW_INVALIDATE | RDW_NOCHILDREN | RDW_UPDATENOW },
    };
    startLog();
    std::string text;
    for (const Case& c : cases) {
        text += std::string("# ") + c.what + "\n";
        RedrawWindow(fMain, nullptr, nullptr, c.flags);
        // Read before pumping, to part what the call sent itself from what had to wait for the
        // queue.
        text += log();
        text += "#   then the queue emptied\n";
        pump();
        text += log();
    }

    text += "# invalidated, then validated: nothing comes\n";
    RedrawWindow(fMain, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
    // RDW_ALLCHILDREN must be repeated here, or the children would stay invalid and still paint.
    RedrawWindow(fMain, nullptr, nullptr, RDW_VALIDATE | RDW_ALLCHILDREN);
    pump();
    text += log();

    text += "# redrawing off: nothing is invalidated; on again and invalidated: painted\n";
    SendMessage(fMain, WM_SETREDRAW, FALSE, 0);
    InvalidateRect(fMain, nullptr, TRUE);
    pump();
    SendMessage(fMain, WM_SETREDRAW, TRUE, 0);
    pump();
    // Turning redrawing on does not bring back the invalidation lost while it was off, so a new
    // one is needed.
    InvalidateRect(fMain, nullptr, TRUE);
    pump();
    text += log();

    text += "# the frame asked to paint again with a region in screen coordinates\n";
    HRGN frame = CreateRectRgn(0, 0, 200, 150);
    SendMessage(fMain, WM_NCPAINT, reinterpret_cast<WPARAM>(frame), 0);
    // SendMessage has returned by now, so the region is no longer in use and is still ours to
    // delete.
    DeleteObject(frame);
    text += log();

    text += "# a child moved: main paints what it left and covers, the child all of itself\n";
    // The zero size is ignored through SWP_NOSIZE. The child goes from 10..70 by 10..50 to 30..90
    // by 20..60, still clear of the other child at x 100.
    SetWindowPos(fChild, nullptr, 30, 20, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    text += log();
    pump();
    text += log();
    expectGolden("redraw.log", text);
}
