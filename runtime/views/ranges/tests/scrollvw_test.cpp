// The scroll bar view over its native "SCROLLBAR" control: the bar's
// notifications, sent to its parent window as the bar sends them, logged
// against fCurValue and the bar's own position, with and without reversal
// and thumb tracking; hiding on an empty range; the stored properties and
// the bar's sizes; the picture it draws into a metafile.
//
// The parent window's procedure is the views' own-window procedure, which
// hands the bar's scroll notifications to the view.
#include <scrollvw.hpp>
#include <style.hpp>

#include "tests/fixtures/changecounter.hpp"
#include "tests/fixtures/golden.hpp"
#include "parentwindow.hpp"

#include <enumvalue.hpp>
#include <table.hpp>

#include <platform/controls.hpp>
#include <platform/gdi.hpp>
#include <platform/messages.hpp>
#include <platform/window.hpp>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// fBar stays null until make() runs, and tests that build their own views leave it null; TearDown
// handles both cases.
class ScrollBar : public ::testing::Test {
public:
    void SetUp() override
    {
        twResetWindows();
        twSetFontRendering(TW_FONTS_BUILTIN);
        KelStyle::deleteStyleList();
        KelStyle::initializeStyleList();
        KelStyle::updateSystemStyle();
        fParent.open(300, 200);
    }
    void TearDown() override
    {
        // The counter has to leave the value before the parent takes the bar apart, while
        // fCurValue still exists.
        if (fBar)
            fCounter.forget(fBar->fCurValue);
        fParent.close(fBar);
        // Cleared because TearDown can run more than once in a test: the notification table calls
        // it by hand after each row and the framework calls it again at the end.
        fBar = nullptr;
        KelStyle::deleteStyleList();
        twResetWindows();
    }

    static KelTable table(std::vector<std::pair<KelAtom, KelData>> entries)
    {
        KelTable instance;
        for (auto& [key, value] : entries)
            instance.set(key, value);
        return instance;
    }

    // A bar built from a stored table, mapped into the shell, over 0 to 100
    // at `value`.
    KelScrollView& make(std::vector<std::pair<KelAtom, KelData>> entries, unsigned short value)
    {
        KelTable instance = table(entries);
        KelTable local;
        fBar = new KelScrollView;
        // The properties are read before the bar is inserted, so that its orientation and flags
        // are settled by the time it maps.
        fBar->setProperties(instance, local, false);
        fParent.insert(fBar, KelRect(10, 10, 30, 160));
        fBar->setMinRange(0);
        fBar->setMaxRange(100);
        // The position comes after both bounds, since a reversed bar places its thumb by them:
        // value 30 over 0 to 100 stands at 70.
        fBar->setPosition(value);
        // Listening starts after the set-up and the count is put to zero, so that fHeard counts
        // only what the test itself causes.
        fCounter.listenTo(fBar->fCurValue);
        fCounter.fHeard = 0;
        return *fBar;
    }
    void notify(int code, int position = 0)
    {
        // A scroll message carries its code in the low word and the thumb position in the high
        // word, with the bar's handle as the last parameter to tell it from the window's own
        // scroll bars. SendMessage returns after the message is handled, so results can be checked
        // at once.
        SendMessage(fParent.fWindow, fBar->isVertical() ? WM_VSCROLL : WM_HSCROLL, MAKEWPARAM(code, position),
                    reinterpret_cast<LPARAM>(fBar->GetSafeHwnd()));
    }
    // Asks the native control and not the view, so that a value stored without being pushed to the
    // bar is noticed.
    int barPosition() { return GetScrollPos(fBar->GetSafeHwnd(), SB_CTL); }

    RangeParentWindow fParent;
    // Not owned here: make() hands the bar to the shell as a child, and closing the parent takes
    // it apart.
    KelScrollView* fBar { nullptr };
    ViewsChangeCounter fCounter;
};

} // namespace

TEST_F(ScrollBar, NotificationsMoveTheValueAndTheBar)
{
    // The last two columns are the view's value and the native position, which add up to 100 when
    // reversed: from 30 the bar stands at 70, a page down moves it to 80, and the value falls to
    // 20. An untracked reversed drag to 90 must leave both at 30 and 70.
    struct Case {
        const char* name;
        bool reversed, track;
        unsigned short start;
        // The position matters only for the two thumb codes; the other rows pass 0.
        int code, position;
        unsigned short value;
        int bar;
    } cases[] = {
        { "line down", false, true, 50, SB_LINEDOWN, 0, 51, 51 },
        { "line up", false, true, 50, SB_LINEUP, 0, 49, 49 },
        { "page down", false, true, 50, SB_PAGEDOWN, 0, 60, 60 },
        { "page up near the top", false, true, 5, SB_PAGEUP, 0, 0, 0 },
        { "thumb position", false, true, 50, SB_THUMBPOSITION, 20, 20, 20 },
        { "thumb track, tracking", false, true, 50, SB_THUMBTRACK, 20, 20, 20 },
        { "thumb track, not tracking", false, false, 50, SB_THUMBTRACK, 20, 50, 50 },
        { "top", false, true, 50, SB_TOP, 0, 0, 0 },
        { "bottom", false, true, 50, SB_BOTTOM, 0, 100, 100 },
        { "line down at the bottom", false, true, 100, SB_LINEDOWN, 0, 100, 100 },
        { "reversed line down", true, true, 30, SB_LINEDOWN, 0, 29, 71 },
        { "reversed line up", true, true, 30, SB_LINEUP, 0, 31, 69 },
        { "reversed page down", true, true, 30, SB_PAGEDOWN, 0, 20, 80 },
        { "reversed thumb position", true, true, 30, SB_THUMBPOSITION, 70, 30, 70 },
        { "reversed thumb track, not tracking", true, false, 30, SB_THUMBTRACK, 90, 30, 70 },
        { "reversed top", true, true, 30, SB_TOP, 0, 0, 100 },
        { "reversed bottom", true, true, 30, SB_BOTTOM, 0, 100, 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        make({ { KelAtom("Reverse Scroll"), KelData(c.reversed) }, { KelAtom("Track Thumb"), KelData(c.track) } },
             c.start);
        // The rest of the row needs a native window to read from and to name in the message, so
        // the test stops here without one.
        ASSERT_TRUE(fBar->ownsWindow());
        EXPECT_EQ(barPosition(), c.reversed ? 100 - c.start : c.start);
        notify(c.code, c.position);
        EXPECT_EQ(fBar->fCurValue, c.value);
        EXPECT_EQ(barPosition(), c.bar);
        // The flag may be up only while a message is handled. If it stayed up, a later
        // setPosition(30) on a reversed bar would be taken for a control position and stored as
        // 70.
        EXPECT_FALSE(fBar->inNotification());
        // Each row gets a fresh window and bar. SetUp comes last so that the framework's own
        // TearDown finds an open parent, which closing needs.
        TearDown();
        SetUp();
    }
}

TEST_F(ScrollBar, ReleasingAnUntrackedThumbSetsTheValue)
{
    make({ { KelAtom("Track Thumb"), KelData(false) } }, 50);
    notify(SB_THUMBTRACK, 10);
    notify(SB_THUMBTRACK, 20);
    // The count catches what the value alone would not: a drag that changed the value and then put
    // it back.
    EXPECT_EQ(fCounter.fHeard, 0);
    EXPECT_EQ(fBar->fCurValue, 50);
    notify(SB_THUMBPOSITION, 20);
    EXPECT_EQ(fBar->fCurValue, 20);
}

TEST_F(ScrollBar, FloatModeTakesTheThumbAsAFloatValue)
{
    make({}, 0);
    fBar->setFloatMin(0.0);
    fBar->setFloatMax(10.0);
    // 9830 / 32,767 * 10 is about 2.99997, hence the tolerance on the float value. The integral
    // value and the bar must stay at exactly 9830, although the position passes through the float
    // range.
    notify(SB_THUMBPOSITION, 9830);
    EXPECT_NEAR(fBar->getFloatPosition(), 3.0, 1e-3);
    EXPECT_EQ(fBar->fCurValue, 9830);
    EXPECT_EQ(barPosition(), 9830);
    notify(SB_BOTTOM);
    EXPECT_EQ(fBar->getFloatPosition(), 10.0);
    EXPECT_EQ(barPosition(), 32767);
}

TEST_F(ScrollBar, LayoutStyleStoresOnlyHorizontalOrVertical)
{
    // Of the numbers tried only 0 gives a horizontal bar; 1, 2, 3 and even 99 end as vertical, so
    // the stored number cannot be used as the orientation unchecked. The other two keys are read
    // as well.
    struct Case {
        const char* key;
        long stored;
        short orientation;
        bool vertical;
    } cases[] = {
        { "Layout Style", 0, kelHorizontal, false }, { "Layout Style", 1, kelVertical, true },
        { "Layout Style", 2, kelVertical, true },    { "Layout Style", 3, kelVertical, true },
        { "LayoutStyle", 0, kelHorizontal, false },  { "Orientation", 0, kelHorizontal, false },
        { "Layout Style", 99, kelVertical, true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.key << " " << c.stored);
        KelScrollView bar;
        KelTable instance = table({ { KelAtom(c.key), KelData(KelEnum(KelAtom("KelOrientation"), c.stored)) } });
        KelTable local;
        bar.setProperties(instance, local, false);
        EXPECT_EQ(bar.getOrientation(), c.orientation);
        EXPECT_EQ(bar.isVertical(), c.vertical);
    }
    // "Orientation" wins over "Layout Style".
    KelScrollView bar;
    // The two keys disagree, 1 against 0, so the result shows which one was applied.
    KelTable instance = table({ { KelAtom("Layout Style"), KelData(KelEnum(KelAtom("KelOrientation"), 1)) },
                                { KelAtom("Orientation"), KelData(KelEnum(KelAtom("KelOrientation"), 0)) } });
    KelTable local;
    bar.setProperties(instance, local, false);
    EXPECT_EQ(bar.getOrientation(), kelHorizontal);
}

TEST_F(ScrollBar, StoredPropertiesRoundTrip)
{
    KelScrollView bar;
    KelTable instance = table({ { KelAtom("Track Thumb"), KelData(false) },
                                { KelAtom("Hide With No Range"), KelData(true) },
                                { KelAtom("Reverse Scroll"), KelData(true) },
                                { KelAtom("Page Size"), KelData(0.0) },
                                { KelAtom("Step Size"), KelData(2.5) },
                                { KelAtom("Min Bar Length"), KelData(30L) },
                                { KelAtom("Desired Bar Length"), KelData(90L) },
                                { KelAtom("Max Bar Length"), KelData(300L) },
                                { KelAtom("Min Value"), KelData(3L) },
                                { KelAtom("Number of Page Increments"), KelData(3L) } });
    KelTable local;
    bar.setProperties(instance, local, false);
    // Reading the properties also takes these two keys out of the table passed in, so the caller's
    // table is changed by the call.
    EXPECT_FALSE(instance.entryExists(KelAtom("Min Value")));
    EXPECT_FALSE(instance.entryExists(KelAtom("Number of Page Increments")));
    EXPECT_FALSE(bar.trackThumb());
    EXPECT_TRUE(bar.hideWithNoRange());
    EXPECT_TRUE(static_cast<bool>(bar.fReverseScroll));
    // The stored zero does not pass through setPageSize, which would have replaced it with a
    // usable size.
    EXPECT_EQ(bar.getPageSize(), 0.0f) << "assigned as read";
    EXPECT_EQ(bar.getStepSize(), 2.5f);
    // Vertical: the bar lengths run down, the thickness across.
    EXPECT_EQ(bar.minDrawableHeight(), 30);
    EXPECT_EQ(bar.desiredDrawableHeight(), 90);
    EXPECT_EQ(bar.maxDrawableHeight(), 300);
    // Equal minimum and maximum widths pin the thickness, while the length may vary and, along y,
    // even exceed its maximum of 300.
    EXPECT_EQ(bar.minDrawableWidth(), bar.barThickness());
    EXPECT_EQ(bar.maxDrawableWidth(), bar.barThickness());
    EXPECT_TRUE(bar.canBeBiggerThanMax(kelYAxis));
    EXPECT_FALSE(bar.canBeBiggerThanMax(kelXAxis));

    // The table comes back by reference but belongs to the caller, so it is put under a unique_ptr
    // at once.
    const std::unique_ptr<KelTable> storedOwned(&bar.getProperties(false));

    KelTable& stored = *storedOwned;
    // Each default passed here differs from the expected value, so a key that was never written
    // fails the check.
    EXPECT_FALSE(static_cast<bool>(stored.getOrDefault(KelAtom("Track Thumb"), KelData(true))));
    EXPECT_TRUE(static_cast<bool>(stored.getOrDefault(KelAtom("Hide With No Range"), KelData(false))));
    EXPECT_EQ(static_cast<double>(stored.getOrDefault(KelAtom("Step Size"), KelData(0.0))), 2.5);
    EXPECT_EQ(static_cast<long>(stored.getOrDefault(KelAtom("Desired Bar Length"), KelData(0L))), 90);
}

TEST_F(ScrollBar, HideWithNoRangeKeepsAnEmptyBarHidden)
{
    make({ { KelAtom("Hide With No Range"), KelData(true) } }, 50);
    ASSERT_TRUE(fBar->state(kelShowState));
    // The minimum is 0, so a maximum of 0 leaves no range.
    fBar->setMaxRange(0);
    EXPECT_FALSE(fBar->state(kelShowState)) << "an empty range hides the bar";
    // The view's state and the native window's visibility are separate, so both are checked.
    EXPECT_FALSE(IsWindowVisible(fBar->GetSafeHwnd()));
    EXPECT_FALSE(fBar->showView()) << "and showing it is refused";
    EXPECT_FALSE(fBar->state(kelShowState));
    fBar->disableView();
    EXPECT_FALSE(fBar->state(kelEnableState)) << "other states still apply";
    fBar->enableView();
    EXPECT_TRUE(fBar->state(kelEnableState));
    // The new range shows the bar without another showView, although the last such call was
    // refused.
    fBar->setMaxRange(40);
    EXPECT_TRUE(fBar->state(kelShowState)) << "a range shows it again";
    EXPECT_TRUE(IsWindowVisible(fBar->GetSafeHwnd()));
}

TEST_F(ScrollBar, DrawsItsPictureIntoAMetafile)
{
    for (const bool vertical : { true, false }) {
        SCOPED_TRACE(vertical ? "vertical" : "horizontal");
        KelScrollView bar;
        bar.calcOrientation(vertical ? kelVertical : kelHorizontal);
        const KelRect bounds = vertical ? KelRect(0, 0, 16, 80) : KelRect(0, 0, 80, 16);
        bar.setBoundsValue(bounds);
        // The memory bitmap has exactly the bar's size, so the whole picture is compared.
        KelDC memory(KelPoint(bounds.width(), bounds.height()));
        HDC dc = memory.getSystemContext();
        RECT all { 0, 0, bounds.width(), bounds.height() };
        // The fill gives the bitmap a known ground, so the stored picture does not depend on what
        // the memory held before.
        FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
        bar.setHDC(dc);
        bar.draw(bounds);
        EXPECT_EQ(GetPixel(dc, 8, 40) & 0xFFFFFF, RGB(255, 255, 255)) << "nothing on screen";
        // The switch is static and shared by all views, so it is turned off straight after the one
        // draw that needs it, before the picture is compared.
        KelView::metaFileDraw(true);
        bar.draw(bounds);
        KelView::metaFileDraw(false);
        // The context belongs to `memory`, which is declared after the bar and destroyed before
        // it, so the bar must let go of the handle first.
        bar.setHDC(nullptr);
        expectViewsGolden(memory.getBitmap(), vertical ? "scrollbar_vertical" : "scrollbar_horizontal");
    }
}
