// The progress bar, slider and spin control views over their native
// controls: the slider's and the spin's notifications, sent to the parent
// window as the controls send them, against the value and the control's own
// position; the spin over an enumeration; the window styles and borders the
// properties give; the sheet's sizes; the pictures drawn into a metafile.
#include <control.hpp>
#include <style.hpp>

#include "tests/fixtures/golden.hpp"
#include "parentwindow.hpp"

#include <enumvalue.hpp>
#include <kelclass.hpp>
#include <kelsystem.hpp>
#include <table.hpp>

#include <platform/commctrl.hpp>
#include <platform/gdi.hpp>
#include <platform/messages.hpp>
#include <platform/window.hpp>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using Entries = std::vector<std::pair<KelAtom, KelData>>;

// An empty list gives an empty table, so a control built from it takes its defaults.
KelTable tableOf(const Entries& entries)
{
    KelTable instance;
    for (const auto& [key, value] : entries)
        instance.set(key, value);
    return instance;
}

// The number is wrapped unchecked, so a test can also pass 3, which the spin and the slider
// resolve differently.
KelData orientation(long value)
{
    return KelData(KelEnum(KelAtom("KelOrientation"), value));
}

// An enumeration registered for one test, with `count` values.
class CountedEnumeration : public KelRTMetaObject {
public:
    // The name is what a spin's "Data Type" property refers to, so the object has to outlive the
    // controls that use it.
    CountedEnumeration(const char* name, long count)
        : KelRTMetaObject(KelAtom(name), "KEL_TEST", kelMetaEnumeration, 0, nullptr, nullptr, nullptr, false),
          fCount(count)
    {
    }
    // The count comes from this override alone, so the base class is given no field data.
    long getLocalFieldCount() override { return fCount; }

private:
    long fCount;
};

// Gives each test reset windows, a new style list and an open parent window. Table-driven tests
// call TearDown and SetUp themselves after each case, so both must bear repeating; the framework
// then runs TearDown once more on a parent that holds no control. Only one control is tracked at a
// time, so a second make needs a TearDown before it.
class RangeControls : public ::testing::Test {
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
        // The control may be null here, as after the last SetUp of a loop or in a test that
        // inserts nothing.
        fParent.close(fControl);
        // Cleared so that the next TearDown does not hand the same control to close again.
        fControl = nullptr;
        KelStyle::deleteStyleList();
        twResetWindows();
    }
    // A control built from a stored table and mapped into the shell.
    template <class C>
    C& make(const Entries& entries, const KelRect& bounds = KelRect(10, 10, 160, 40))
    {
        KelTable instance = tableOf(entries);
        KelTable local;
        auto* control = new C;
        // Tests do not delete the control themselves; this pointer is how TearDown passes it to
        // the parent's close.
        fControl = control;
        // The properties go in before the insertion, so the native window is made with the styles
        // they ask for.
        control->setProperties(instance, local, false);
        fParent.insert(control, bounds);
        return *control;
    }
    // Sends the parent what a native control would send: the code in the low word, the position in
    // the high word and the control's handle as the sender. The control itself has not moved, so a
    // changed GetPos afterwards comes from the handling of the message. The message must match the
    // orientation, vertical or horizontal.
    void notify(KelView& control, HWND window, int code, int position = 0)
    {
        SendMessage(fParent.fWindow, control.isVertical() ? WM_VSCROLL : WM_HSCROLL, MAKEWPARAM(code, position),
                    reinterpret_cast<LPARAM>(window));
    }

    RangeParentWindow fParent;
    KelView* fControl { nullptr };
};

} // namespace

TEST_F(RangeControls, SliderNotificationsMoveTheValueAndTheThumb)
{
    // `value` is what the model holds and `thumb` what the native control shows; when reversed,
    // the thumb is 100 minus the value. "Reversed line up" starts at value 30, thumb 70; the thumb
    // goes up to 69 and the value becomes 31. A page is 10, so a page up from 5 is clamped to 0.
    // Without tracking, TB_THUMBTRACK changes nothing and TB_THUMBPOSITION sets the value.
    struct Case {
        const char* name;
        bool reversed, track;
        unsigned short start;
        int code, position;
        unsigned short value;
        int thumb;
    } cases[] = {
        { "line up", false, true, 50, TB_LINEUP, 0, 49, 49 },
        { "line down", false, true, 50, TB_LINEDOWN, 0, 51, 51 },
        { "page up near the start", false, true, 5, TB_PAGEUP, 0, 0, 0 },
        { "page down", false, true, 50, TB_PAGEDOWN, 0, 60, 60 },
        { "thumb position", false, true, 50, TB_THUMBPOSITION, 20, 20, 20 },
        { "thumb track, tracking", false, true, 50, TB_THUMBTRACK, 20, 20, 20 },
        { "thumb track, not tracking", false, false, 50, TB_THUMBTRACK, 20, 50, 50 },
        { "thumb released, not tracking", false, false, 50, TB_THUMBPOSITION, 20, 20, 20 },
        { "top", false, true, 50, TB_TOP, 0, 0, 0 },
        { "bottom", false, true, 50, TB_BOTTOM, 0, 100, 100 },
        { "end of a track: nothing", false, true, 50, TB_ENDTRACK, 0, 50, 50 },
        { "reversed line up", true, true, 30, TB_LINEUP, 0, 31, 69 },
        { "reversed line down", true, true, 30, TB_LINEDOWN, 0, 29, 71 },
        { "reversed page down", true, true, 30, TB_PAGEDOWN, 0, 20, 80 },
        { "reversed thumb position", true, true, 30, TB_THUMBPOSITION, 90, 10, 90 },
        { "reversed thumb track, not tracking", true, false, 30, TB_THUMBTRACK, 90, 30, 70 },
        { "reversed top", true, true, 30, TB_TOP, 0, 0, 100 },
        { "reversed bottom", true, true, 30, TB_BOTTOM, 0, 100, 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto& slider = make<KelSliderCtrl>({ { KelAtom("Reverse Scroll"), KelData(c.reversed) },
                                             { KelAtom("Track Thumb"), KelData(c.track) } });
        slider.setMinRange(0);
        slider.setMaxRange(100);
        slider.setPosition(c.start);
        ASSERT_TRUE(slider.GetSafeHwnd());
        // Checks the mirroring of the starting value first, so that a failure further down points
        // to the notification.
        EXPECT_EQ(slider.GetPos(), c.reversed ? 100 - c.start : c.start);
        notify(slider, slider.GetSafeHwnd(), c.code, c.position);
        EXPECT_EQ(slider.fCurValue, c.value);
        EXPECT_EQ(slider.GetPos(), c.thumb);
        // The flag must be down again once the message is handled, also for codes that change
        // nothing, such as TB_ENDTRACK.
        EXPECT_FALSE(slider.inNotification());
        // The next change from data still shows mirrored.
        slider.setPosition(40);
        EXPECT_EQ(slider.GetPos(), c.reversed ? 60 : 40);
        TearDown();
        SetUp();
    }
}

TEST_F(RangeControls, AReversedSliderMovedByItsOwnKeysStepsOnce)
{
    // The trackbar moves its thumb first and then tells the parent.
    auto& slider = make<KelSliderCtrl>({ { KelAtom("Reverse Scroll"), KelData(true) } });
    slider.setMinRange(0);
    slider.setMaxRange(100);
    slider.setPosition(30);
    // The thumb goes from 70 to 71 by itself, and the value follows to 29. A handler that added a
    // step to the position already reached would end at 72 and 28.
    SendMessage(slider.GetSafeHwnd(), WM_KEYDOWN, VK_RIGHT, 0);
    EXPECT_EQ(slider.fCurValue, 29);
    EXPECT_EQ(slider.GetPos(), 71);
    SendMessage(slider.GetSafeHwnd(), WM_KEYDOWN, VK_LEFT, 0);
    EXPECT_EQ(slider.fCurValue, 30);
    EXPECT_EQ(slider.GetPos(), 70);
}

TEST_F(RangeControls, ASpinStepsByTheDistanceItMovedTimesTheStepSize)
{
    // The new value is the start plus the distance moved times the step size of 2: from 10 to 13
    // is 3, so 10 + 3 * 2 = 16. From 99 the result 101 is held at 100. From 1 it would be -1,
    // which has to be clamped before it is stored, because the value is an unsigned short.
    struct Case {
        const char* name;
        unsigned short start;
        int position;
        unsigned short value;
    } cases[] = {
        { "pressed up", 10, 11, 12 },
        { "pressed down", 10, 9, 8 },
        { "moved by three", 10, 13, 16 },
        { "clamped at the top", 99, 100, 100 },
        { "clamped at the bottom", 1, 0, 0 },
        { "no move", 10, 10, 10 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto& spin = make<KelSpinButtonCtrl>({ { KelAtom("Step Size"), KelData(2.0) } }, KelRect(10, 10, 40, 40));
        spin.setMinRange(0);
        spin.setMaxRange(100);
        spin.setPosition(c.start);
        notify(spin, spin.GetSafeHwnd(), SB_THUMBPOSITION, c.position);
        EXPECT_EQ(spin.fCurValue, c.value);
        // The position in the message was only a request: 11 was reported, yet the control must
        // end at 12, or the next distance would be measured from the wrong place.
        EXPECT_EQ(spin.GetPos(), c.value) << "the control shows the value";
        // An exact comparison is fine here, since 2.0 has an exact float form.
        EXPECT_EQ(static_cast<float>(spin.fStepSize), 2.0f) << "the step size is put back";
        EXPECT_FALSE(spin.inNotification());
        TearDown();
        SetUp();
    }
}

TEST_F(RangeControls, ASpinPressedByItsOwnKeysAsksForOneStepEachWay)
{
    // The up-down control moves by one and tells the parent its position.
    auto& spin = make<KelSpinButtonCtrl>({ { KelAtom("Step Size"), KelData(2.0) } }, KelRect(10, 10, 40, 40));
    spin.setMinRange(0);
    spin.setMaxRange(100);
    spin.setPosition(10);
    // The control moves from 10 to 11, a distance of 1, and the value becomes 12.
    SendMessage(spin.GetSafeHwnd(), WM_KEYDOWN, VK_UP, 0);
    EXPECT_EQ(spin.fCurValue, 12);
    EXPECT_EQ(spin.GetPos(), 12);
    // This depends on the control having been set to 12 after the first key. It then moves to 11,
    // a distance of -1, and the value returns to 10. Had it stayed at 11, it would move to 10, a
    // distance of -2, and the value would drop to 8.
    SendMessage(spin.GetSafeHwnd(), WM_KEYDOWN, VK_DOWN, 0);
    EXPECT_EQ(spin.fCurValue, 10);
    EXPECT_EQ(static_cast<float>(spin.fStepSize), 2.0f);
}

TEST_F(RangeControls, ASpinOverAnEnumerationRangesOverItsValues)
{
    // Both enumerations are declared outside the loop so that they last through all the cases that
    // name them.
    const CountedEnumeration five("SpinTestFive", 5);
    const CountedEnumeration none("SpinTestNone", 0);
    // Five values give the range 0 to 4. An enumeration without values must give 0 to 0, not a
    // maximum of -1, and a type that is no enumeration keeps 0 to 100.
    struct Case {
        const char* type;
        bool enumeration;
        int max;
    } cases[] = {
        { "SpinTestFive", true, 4 },
        { "SpinTestNone", true, 0 },
        { "long", false, 100 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        auto& spin = make<KelSpinButtonCtrl>({ { KelAtom("Data Type"), KelData(KelAtom(c.type)) } },
                                             KelRect(10, 10, 40, 40));
        EXPECT_EQ(spin.fEnumerationData, c.enumeration);
        EXPECT_EQ(spin.fMinRange, 0);
        EXPECT_EQ(spin.fMaxRange, c.max);
        // A range set from outside reaches the control only for the plain type; over an
        // enumeration the control keeps the range of its values.
        spin.setRange(3, 50);
        // Starts from numbers no case expects, so a call that left them untouched would fail the
        // checks.
        int low = -1, high = -1;
        // The qualified call goes straight to the native control's range, past anything a derived
        // class declares under that name.
        spin.CSpinButtonCtrl::GetRange(low, high);
        EXPECT_EQ(low, c.enumeration ? 0 : 3) << "whatever the range view asks";
        EXPECT_EQ(high, c.enumeration ? c.max : 50);
        TearDown();
        SetUp();
    }
}

TEST_F(RangeControls, PropertiesGiveTheWindowsStylesAndBorders)
{
    // Without this look the border and edge checks below would mean nothing, so the test stops
    // here.
    ASSERT_TRUE(kelIsWin95Interface()) << "the edges apply under the Windows 95 look";
    struct Case {
        const char* name;
        int kind; // 0 progress, 1 slider, 2 spin
        Entries entries;
        bool vertical;
        // Every bit of `present` must be set and no bit of `absent`; a zero in either one checks
        // nothing.
        DWORD present, absent;
        // The border in excess of what KelView itself reports.
        long extraBorder;
    };
    // Orientation 0 is horizontal, 1 and 2 are vertical, and 3 gives a vertical spin but a
    // horizontal slider. In the case with two keys, "Orientation" asks for vertical and "Layout
    // Style" for horizontal, so a vertical result shows which one wins. "LayoutStyle" without the
    // space is read as well.
    const Case cases[] = {
        { "orientation 3: a vertical spin", 2, { { KelAtom("Orientation"), orientation(3) } }, true, 0, UDS_HORZ, 0 },
        { "orientation 3: a horizontal slider", 1, { { KelAtom("Orientation"), orientation(3) } }, false, 0,
          TBS_VERT, 0 },
        { "orientation 2 over the old key", 2,
          { { KelAtom("Orientation"), orientation(2) }, { KelAtom("Layout Style"), orientation(0) } }, true, 0,
          UDS_HORZ, 0 },
        { "a horizontal spin, wrapping", 2,
          { { KelAtom("LayoutStyle"), orientation(0) }, { KelAtom("Wrap"), KelData(true) } }, false,
          UDS_HORZ | UDS_WRAP, 0, 0 },
        { "a vertical slider", 1, { { KelAtom("Layout Style"), orientation(1) } }, true, TBS_VERT, 0, 0 },
        { "no ticks by default", 1, {}, false, TBS_NOTICKS, TBS_AUTOTICKS | TBS_TOP | TBS_BOTH, 0 },
        { "ticks on both sides", 1,
          { { KelAtom("Show Ticks"), KelData(true) },
            { KelAtom("Point Style"), KelData(KelEnum(KelAtom("KelSliderTicPosStyle"), 2)) } },
          false, TBS_BOTH, TBS_NOTICKS | TBS_TOP, 0 },
        { "ticks on top, automatic", 1,
          { { KelAtom("Show Ticks"), KelData(true) },
            { KelAtom("Point Style"), KelData(KelEnum(KelAtom("KelSliderTicPosStyle"), 1)) },
            { KelAtom("Use Auto Ticks"), KelData(true) } },
          false, TBS_TOP | TBS_AUTOTICKS, TBS_BOTH, 0 },
        { "selection range, no thumb", 1,
          { { KelAtom("Show Select Range"), KelData(true) }, { KelAtom("Hide Thumb"), KelData(true) } }, false,
          TBS_ENABLESELRANGE | TBS_NOTHUMB, 0, 0 },
        { "window edge: a progress bar", 0, { { KelAtom("Window Edge"), KelData(true) } }, false, 0, 0, 2 },
        { "window edge: a slider", 1, { { KelAtom("Window Edge"), KelData(true) } }, false, 0, 0, 2 },
        { "window edge: a spin", 2, { { KelAtom("Window Edge"), KelData(true) } }, true, 0, 0, 3 },
        { "the old key of the window edge", 2, { { KelAtom("Show Window Bevel"), KelData(true) } }, true, 0, 0, 3 },
        { "client edge: a spin", 2, { { KelAtom("Client Edge"), KelData(true) } }, true, 0, 0, 2 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KelView* view = nullptr;
        CWnd* window = nullptr;
        if (c.kind == 0)
            window = &make<KelProgressCtrl>(c.entries);
        else if (c.kind == 1)
            window = &make<KelSliderCtrl>(c.entries);
        else
            window = &make<KelSpinButtonCtrl>(c.entries);
        // The same object is needed through both of its bases: CWnd for the native handle, KelView
        // for orientation and border.
        view = fControl;
        EXPECT_EQ(view->isVertical(), c.vertical);
        const DWORD style = static_cast<DWORD>(GetWindowLong(window->GetSafeHwnd(), GWL_STYLE));
        EXPECT_EQ(style & c.present, c.present);
        EXPECT_EQ(style & c.absent, 0u);
        // The qualified call leaves out the control's override and gives the plain border to add
        // to: with a client edge, a spin must report 2 more.
        EXPECT_EQ(view->getBorderThickness(), view->KelView::getBorderThickness() + c.extraBorder);
        const DWORD exStyle = static_cast<DWORD>(GetWindowLong(window->GetSafeHwnd(), GWL_EXSTYLE));
        // The cases use 0, 2 and 3; a new case with another amount has to be added to this test.
        const bool edged = c.extraBorder == 2 || c.extraBorder == 3;
        // Either extended style bit will do, so this does not tell a window edge from a client
        // edge.
        EXPECT_EQ((exStyle & (WS_EX_WINDOWEDGE | WS_EX_CLIENTEDGE)) != 0, edged);
        TearDown();
        SetUp();
    }
}

TEST_F(RangeControls, StoredAndSheetFormsOfTheSizes)
{
    auto& slider = make<KelSliderCtrl>({ { KelAtom("Max Width"), KelData(500L) }, { KelAtom("Page Size"), KelData(5.0) } });
    EXPECT_EQ(slider.fWidthGeometry.fMaximum, 500);
    EXPECT_EQ(slider.fWidthGeometry.fMinimum, 30);
    EXPECT_EQ(slider.fHeightGeometry.fMaximum, 30);
    EXPECT_EQ(slider.GetPageSize(), 5);
    // getProperties returns a reference to a table that the caller has to delete, hence the owning
    // pointer; the sheet's table below is held the same way.
    const std::unique_ptr<KelTable> storedOwned(&slider.getProperties(false));
    KelTable& stored = *storedOwned;
    EXPECT_EQ(static_cast<long>(stored.get(KelAtom("Max Width"))), 500);
    // The minimum is still its default of 30, and the stored form holds only what differs from the
    // defaults.
    EXPECT_FALSE(stored.entryExists(KelAtom("Min Width"))) << "a default is left out";

    const std::unique_ptr<KelTable> sheetOwned(&slider.getProperties(true));
    KelTable& sheet = *sheetOwned;
    const KelAtom title("Size In Pixels");
    ASSERT_TRUE(sheet.entryExists(title));
    EXPECT_FALSE(sheet.entryExists(KelAtom("Max Width"))) << "the sheet's sizes are the size property object's";
    // Points at the table held by the sheet, so the change below is made in place; it must not be
    // deleted separately.
    KelTable* sizes = static_cast<KelTable*>(sheet.get(title));
    EXPECT_EQ(static_cast<long>(sizes->get(KelAtom("Max Width"))), 500);
    // A minimum of 600 over the maximum of 500 is a deliberate conflict: the minimum wins, and the
    // desired and maximum widths are raised to 600.
    sizes->set(KelAtom("Min Width"), KelData(600u));
    sheet.set(KelAtom("Show Ticks"), KelData(true));
    sheet.set(KelAtom("Reverse Scroll"), KelData(true));
    KelTable local;
    // Passing true makes the control read the sizes from the nested table.
    slider.setProperties(sheet, local, true);
    EXPECT_EQ(slider.fWidthGeometry.fMinimum, 600);
    EXPECT_EQ(slider.fWidthGeometry.fDesired, 600);
    EXPECT_EQ(slider.fWidthGeometry.fMaximum, 600);
    // The window is built again from the new settings.
    ASSERT_TRUE(slider.GetSafeHwnd());
    EXPECT_EQ(GetWindowLong(slider.GetSafeHwnd(), GWL_STYLE) & TBS_NOTICKS, 0);
    // The page size set at the start has to survive the new window.
    EXPECT_EQ(slider.GetPageSize(), 5);
    // A reversed slider shows its thumb at the far end in the designer.
    EXPECT_EQ(slider.GetRangeMax(), 100);
    // The value is still 0, so the mirrored thumb stands at 100 - 0 = 100.
    EXPECT_EQ(slider.GetPos(), 100);
}

TEST_F(RangeControls, AWindowJustMadeShowsTheModelsRangeAndValue)
{
    // Built without make, which would insert the control before the range and value are set.
    auto* slider = new KelSliderCtrl;
    fControl = slider;
    // There is no native window yet, so both settings can only be kept in the model until the
    // insertion creates one and hands them over.
    slider->setMaxRange(50);
    slider->setPosition(20);
    fParent.insert(slider, KelRect(10, 10, 160, 40));
    ASSERT_TRUE(slider->GetSafeHwnd());
    EXPECT_EQ(slider->GetRangeMax(), 50);
    EXPECT_EQ(slider->GetPos(), 20);
}

TEST_F(RangeControls, DrawTheirPicturesIntoAMetafile)
{
    struct Case {
        const char* golden;
        int kind;
        bool vertical;
        KelRect bounds;
    } cases[] = {
        { "progress_bar", 0, false, KelRect(0, 0, 80, 20) },
        { "slider_horizontal", 1, false, KelRect(0, 0, 80, 30) },
        { "slider_vertical", 1, true, KelRect(0, 0, 30, 80) },
        { "spin_vertical", 2, true, KelRect(0, 0, 20, 30) },
        { "spin_horizontal", 2, false, KelRect(0, 0, 30, 20) },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.golden);
        // These controls are never inserted into a parent, so fControl stays null and the pictures
        // come from draw alone. All three are built for each case, and `view` picks one.
        KelProgressCtrl progress;
        KelSliderCtrl slider;
        KelSpinButtonCtrl spin;
        KelView* view = c.kind == 0 ? static_cast<KelView*>(&progress)
                                    : c.kind == 1 ? static_cast<KelView*>(&slider) : static_cast<KelView*>(&spin);
        // The orientation is set before the bounds, since each case's bounds are shaped for it.
        view->calcOrientation(c.vertical ? kelVertical : kelHorizontal);
        view->setBoundsValue(c.bounds);
        KelDC memory(KelPoint(c.bounds.width(), c.bounds.height()));
        HDC dc = memory.getSystemContext();
        RECT all { 0, 0, c.bounds.width(), c.bounds.height() };
        // White gives the pixel check below a known colour to find.
        FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
        view->setHDC(dc);
        view->draw(c.bounds);
        // The first draw runs with metafile drawing off and must leave the bitmap alone, so the
        // pixel at 2, 2 is still white. The mask drops the byte above the three colour bytes.
        EXPECT_EQ(GetPixel(dc, 2, 2) & 0xFFFFFF, RGB(255, 255, 255)) << "nothing on screen";
        KelView::metaFileDraw(true);
        view->draw(c.bounds);
        // The switch belongs to the class, not to this view, so left on it would make the first
        // draw of the next case paint.
        KelView::metaFileDraw(false);
        // The memory context is destroyed before the controls at the end of the pass, so the view
        // must let go of its handle first.
        view->setHDC(nullptr);
        expectViewsGolden(memory.getBitmap(), c.golden);
    }
}
