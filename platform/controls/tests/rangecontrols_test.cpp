// The progress bar, the trackbar and the up-down control: their ranges as
// the messages pack them, positions kept within them, and what the mouse and
// the keys tell the parent (WM_HSCROLL or WM_VSCROLL with the control's
// codes, UDN_DELTAPOS, which may refuse).
#include "controltest.hpp"

#include <platform/commctrl.hpp>
#include <platform/kernel.hpp>

namespace {

// Fixture for the range control tests. It makes the parent answer UDN_DELTAPOS, so a test can
// watch, refuse or enlarge a step before the up-down control takes it.
class RangeControls : public ControlTest {
protected:
    void SetUp() override
    {
        ControlTest::SetUp();
        // The lambda captures this, so a test can change fRefuse and fScale between presses
        // without installing a new answer. Messages other than UDN_DELTAPOS get nullopt.
        fParentAnswer = [this](UINT message, WPARAM, LPARAM lParam) -> std::optional<LRESULT> {
            if (message != WM_NOTIFY)
                return std::nullopt;
            // The cast comes before the code is known. Until the check below, only hdr may be
            // read, because every notification starts with an NMHDR.
            auto* note = reinterpret_cast<NMUPDOWN*>(lParam);
            if (note->hdr.code != UDN_DELTAPOS)
                return std::nullopt;
            // Logged before the refusal and the scaling, so the record shows the delta the control
            // proposed: with fScale 5 it still reads "deltapos 2 1".
            fRecord.push_back("deltapos " + std::to_string(note->iPos) + " " + std::to_string(note->iDelta));
            // A nonzero answer to UDN_DELTAPOS cancels the step.
            if (fRefuse)
                return 1;
            // The delta is changed in place, in the sender's own structure, which is how the
            // control learns of it once the message returns.
            note->iDelta *= fScale;
            return 0;
        };
    }

    bool fRefuse { false };
    int fScale { 1 };
};

using Log = std::vector<std::string>;

} // namespace

TEST_F(RangeControls, ProgressBarRangesArePackedInSixteenBitsAndBoundThePosition)
{
    HWND bar = control(PROGRESS_CLASS, nullptr, 0, 10, 10, 200, 20);
    // The old range is the default 0 to 100, since nothing has set one yet.
    EXPECT_EQ(SendMessage(bar, PBM_SETRANGE, 0, MAKELPARAM(10, 60)), MAKELRESULT(0, 100))
        << "the answer is the old range, low end in the low word";
    // wParam picks the end that is answered: TRUE the low one, FALSE the high one.
    EXPECT_EQ(SendMessage(bar, PBM_GETRANGE, TRUE, 0), 10);
    EXPECT_EQ(SendMessage(bar, PBM_GETRANGE, FALSE, 0), 60);
    // A 16-bit end above 32767 stays positive.
    SendMessage(bar, PBM_SETRANGE, 0, MAKELPARAM(0, 50000));
    PBRANGE range {};
    // With a PBRANGE in lParam both ends are written at full width. Read as a signed 16-bit value,
    // 50000 would come out as -15536.
    SendMessage(bar, PBM_GETRANGE, FALSE, reinterpret_cast<LPARAM>(&range));
    EXPECT_EQ(range.iHigh, 50000);
    // The position is 10 from here: the first range pulled it up from 0, and the first row of the
    // table counts on that.
    SendMessage(bar, PBM_SETRANGE32, 10, 60);

    struct Case {
        UINT message;
        WPARAM value;
        LRESULT answer;  // the old position
        int after;
    };
    // The rows form a chain, each answer being the position the row before left, so their order
    // matters. Delta -40 from 25 gives -15, which is kept at 10, while a step of 10 from 55 gives
    // 65, which restarts at 10 instead of stopping at 60.
    const Case cases[] = {
        { PBM_SETPOS, 30, 10, 30 },   { PBM_SETPOS, 99, 30, 60 },    { PBM_SETPOS, 0, 60, 10 },
        { PBM_DELTAPOS, 15, 10, 25 }, { PBM_DELTAPOS, WPARAM(-40), 25, 10 },
        { PBM_STEPIT, 0, 10, 20 },    { PBM_SETPOS, 55, 20, 55 },
        { PBM_STEPIT, 0, 55, 10 },  // past the end starts again
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SendMessage(bar, c.message, c.value, 0), c.answer) << c.message << " " << c.value;
        EXPECT_EQ(SendMessage(bar, PBM_GETPOS, 0, 0), c.after) << c.message << " " << c.value;
    }
    // The answer is the old step, the default 10 that the PBM_STEPIT rows used.
    EXPECT_EQ(SendMessage(bar, PBM_SETSTEP, 5, 0), 10);
    SendMessage(bar, PBM_SETRANGE, 0, MAKELPARAM(0, 5));
    EXPECT_EQ(SendMessage(bar, PBM_GETPOS, 0, 0), 5) << "a narrowed range pulls the position in";
}

TEST_F(RangeControls, UpDownPacksTheUpperBoundInTheLowWord)
{
    HWND spin = control(UPDOWN_CLASS, nullptr, 0, 10, 10, 16, 30);
    // The upper bound comes first here, the reverse of the progress bar's order. The lower bound
    // -10 travels as the word 0xFFF6 and has to be sign-extended when it is read as an int.
    SendMessage(spin, UDM_SETRANGE, 0, MAKELONG(50, -10));
    int lower = 0;
    int upper = 0;
    SendMessage(spin, UDM_GETRANGE32, reinterpret_cast<WPARAM>(&lower), reinterpret_cast<LPARAM>(&upper));
    EXPECT_EQ(lower, -10);
    EXPECT_EQ(upper, 50);
    EXPECT_EQ(SendMessage(spin, UDM_GETRANGE, 0, 0), MAKELONG(50, -10));

    struct Case {
        short set;
        short answer;  // the old position
        short after;
    };
    // The rows chain from the initial position 0: 70 is cut to the upper bound 50, and -30 is
    // raised to the lower bound -10.
    const Case cases[] = { { 20, 0, 20 }, { 70, 20, 50 }, { -30, 50, -10 } };
    for (const Case& c : cases) {
        // The cast to short restores the sign; the word for -10 would otherwise compare as 65526.
        EXPECT_EQ(short(SendMessage(spin, UDM_SETPOS, 0, MAKELONG(c.set, 0))), c.answer) << c.set;
        // LOWORD drops the high word, which is an error flag in this answer and not part of the
        // position.
        EXPECT_EQ(short(LOWORD(SendMessage(spin, UDM_GETPOS, 0, 0))), c.after) << c.set;
    }
}

TEST_F(RangeControls, UpDownArrowsAskThenTellThePositionAndWrapOnRequest)
{
    HWND spin = control(UPDOWN_CLASS, nullptr, 0, 10, 10, 16, 30);
    SendMessage(spin, UDM_SETRANGE32, 0, 3);
    SendMessage(spin, UDM_SETPOS, 0, 2);
    // The control is 30 high with the arrows stacked, so y 4 hits the upper one and y 26 the lower
    // one.
    auto up = [&] {
        press(spin, 8, 4);
        release(spin, 8, 4);
    };
    up();
    // The parent is asked first with the old position 2, then told code 4 with the new position 3,
    // and the release adds code 8.
    EXPECT_EQ(taken(), (Log { "deltapos 2 1", "scroll v 4 3 ctl", "scroll v 8 3 ctl" }));
    up();
    // The parent is asked even at the bound, but code 4 is left out because the position stays 3.
    EXPECT_EQ(taken(), (Log { "deltapos 3 1", "scroll v 8 3 ctl" })) << "at the end without UDS_WRAP nothing moves";
    press(spin, 8, 26);
    release(spin, 8, 26);
    EXPECT_EQ(taken(), (Log { "deltapos 3 -1", "scroll v 4 2 ctl", "scroll v 8 2 ctl" }));

    fRefuse = true;
    up();
    EXPECT_EQ(taken(), (Log { "deltapos 2 1", "scroll v 8 2 ctl" })) << "a refused step moves nothing";
    fRefuse = false;
    // From 2 the scaled delta of 5 would lead to 7, and the range stops it at 3.
    fScale = 5;
    up();
    EXPECT_EQ(taken(), (Log { "deltapos 2 1", "scroll v 4 3 ctl", "scroll v 8 3 ctl" }))
        << "the parent's changed delta is used, within the range";
    // Back to 1, or the steps of the two cases below would be multiplied too.
    fScale = 1;

    HWND wrapping = control(UPDOWN_CLASS, nullptr, UDS_WRAP | UDS_HORZ, 40, 10, 30, 16, 8);
    SendMessage(wrapping, UDM_SETRANGE32, 0, 3);
    // 0 - 1 falls below the range and wraps to 3, yet the notification carries the plain delta -1.
    // UDS_HORZ turns the messages into WM_HSCROLL.
    press(wrapping, 4, 8);  // the left arrow, from 0
    release(wrapping, 4, 8);
    EXPECT_EQ(taken(), (Log { "deltapos 0 -1", "scroll h 4 3 ctl", "scroll h 8 3 ctl" }));

    // An inverted range: the up arrow goes toward the upper bound, downwards.
    SendMessage(spin, UDM_SETRANGE, 0, MAKELONG(0, 10));
    // The upper bound is now 0 and the lower one 10, so the up arrow proposes -1 and goes from 5
    // to 4.
    SendMessage(spin, UDM_SETPOS, 0, 5);
    up();
    EXPECT_EQ(taken(), (Log { "deltapos 5 -1", "scroll v 4 4 ctl", "scroll v 8 4 ctl" }));
}

TEST_F(RangeControls, UpDownShowsItsPositionInItsBuddy)
{
    HWND buddy = control("Edit", "", WS_BORDER, 10, 10, 60, 22, 9);
    HWND spin = control(UPDOWN_CLASS, nullptr, UDS_SETBUDDYINT | UDS_ALIGNRIGHT, 0, 0, 16, 22);
    // The answer is the previous buddy, and there was none.
    EXPECT_EQ(SendMessage(spin, UDM_SETBUDDY, reinterpret_cast<WPARAM>(buddy), 0), 0);
    RECT spinRect {};
    RECT buddyRect {};
    // Both rectangles are read after the buddy is set. The up-down was created at 0, 0, so the
    // edges can meet only because attaching it moved it.
    GetWindowRect(spin, &spinRect);
    GetWindowRect(buddy, &buddyRect);
    EXPECT_EQ(spinRect.left, buddyRect.right) << "it sits at the buddy's right edge";
    SendMessage(spin, UDM_SETPOS, 0, 42);
    char text[16] {};
    GetWindowText(buddy, text, sizeof text);
    EXPECT_STREQ(text, "42");
    // The text is changed behind the control's back; UDM_GETPOS must answer 17 and not the 42 it
    // was last given.
    SetWindowText(buddy, "17");
    EXPECT_EQ(SendMessage(spin, UDM_GETPOS, 0, 0), MAKELONG(17, 0)) << "the buddy's number is read back";
    SetWindowText(buddy, "many");
    EXPECT_NE(HIWORD(SendMessage(spin, UDM_GETPOS, 0, 0)), 0) << "no number is an error in the high word";
    // The answer is the old base, decimal by default.
    EXPECT_EQ(SendMessage(spin, UDM_SETBASE, 16, 0), 10);
    // 26 is 1A in hexadecimal, shown with a prefix and padded to four digits.
    SendMessage(spin, UDM_SETPOS, 0, 26);
    GetWindowText(buddy, text, sizeof text);
    EXPECT_STREQ(text, "0x001A");
    EXPECT_EQ(SendMessage(spin, UDM_SETBASE, 7, 0), 0) << "an unknown base is refused";
}

TEST_F(RangeControls, TrackbarKeepsItsPositionWithinItsRange)
{
    HWND bar = control(TRACKBAR_CLASS, nullptr, TBS_AUTOTICKS, 10, 10, 210, 32);
    // The low end goes in the low word, as for the progress bar and unlike the up-down control.
    SendMessage(bar, TBM_SETRANGE, TRUE, MAKELPARAM(10, 20));
    EXPECT_EQ(SendMessage(bar, TBM_GETRANGEMIN, 0, 0), 10);
    EXPECT_EQ(SendMessage(bar, TBM_GETRANGEMAX, 0, 0), 20);
    EXPECT_EQ(SendMessage(bar, TBM_GETPOS, 0, 0), 10) << "the position comes into the new range";
    SendMessage(bar, TBM_SETPOS, TRUE, 25);
    EXPECT_EQ(SendMessage(bar, TBM_GETPOS, 0, 0), 20);
    // A single end is changed, making the range -5 to 20, so -9 below is kept at -5.
    SendMessage(bar, TBM_SETRANGEMIN, TRUE, -5);
    SendMessage(bar, TBM_SETPOS, TRUE, -9);
    EXPECT_EQ(SendMessage(bar, TBM_GETPOS, 0, 0), -5);
    // The defaults answer here, a page of 20 and a line of 1, although the range is now 25 wide.
    EXPECT_EQ(SendMessage(bar, TBM_SETPAGESIZE, 0, 4), 20) << "the old page size";
    EXPECT_EQ(SendMessage(bar, TBM_SETLINESIZE, 0, 2), 1);

    // TBS_AUTOTICKS on the bar is what lets a frequency place ticks, counted from the minimum -5.
    SendMessage(bar, TBM_SETTICFREQ, 5, 0);
    EXPECT_EQ(SendMessage(bar, TBM_GETNUMTICS, 0, 0), 2 + 4) << "the ends and 0, 5, 10, 15";
    EXPECT_TRUE(SendMessage(bar, TBM_SETTIC, 0, 7));
    EXPECT_FALSE(SendMessage(bar, TBM_SETTIC, 0, 20)) << "the ends have their ticks";
    // The index counts from zero, leaves out the tick at the minimum and follows the values: 0, 5,
    // then the added 7.
    EXPECT_EQ(SendMessage(bar, TBM_GETTIC, 2, 0), 7);
    EXPECT_LT(SendMessage(bar, TBM_GETTICPOS, 1, 0), SendMessage(bar, TBM_GETTICPOS, 2, 0));
}

TEST_F(RangeControls, TrackbarTellsItsParentEachMoveAndItsEnd)
{
    HWND bar = control(TRACKBAR_CLASS, nullptr, 0, 10, 10, 210, 32);
    SendMessage(bar, TBM_SETPAGESIZE, 0, 10);
    SendMessage(bar, TBM_SETPOS, TRUE, 50);
    // The range is the default 0 to 100. From 50 the keys lead to 51, 50, 60, 0 and 100, so the
    // last position proves the final key acted.
    for (int vk : { VK_RIGHT, VK_UP, VK_NEXT, VK_HOME, VK_END })
        key(bar, vk);
    // The high word stays 0 for these codes; a parent that wants the position must ask with
    // TBM_GETPOS.
    EXPECT_EQ(taken(), (Log { "scroll h 1 0 ctl", "scroll h 8 0 ctl", "scroll h 0 0 ctl", "scroll h 8 0 ctl",
                              "scroll h 3 0 ctl", "scroll h 8 0 ctl", "scroll h 6 0 ctl", "scroll h 8 0 ctl",
                              "scroll h 7 0 ctl", "scroll h 8 0 ctl" }));
    EXPECT_EQ(SendMessage(bar, TBM_GETPOS, 0, 0), 100);

    // The thumb dragged: each change tracked, the position at the release.
    SendMessage(bar, TBM_SETPOS, TRUE, 0);
    RECT thumb {};
    // Asked after the position is set to 0, since the rectangle moves with the thumb. Pressing at
    // its centre grabs it without changing the position.
    SendMessage(bar, TBM_GETTHUMBRECT, 0, reinterpret_cast<LPARAM>(&thumb));
    int x = (thumb.left + thumb.right) / 2;
    int y = (thumb.top + thumb.bottom) / 2;
    RECT channel {};
    SendMessage(bar, TBM_GETCHANNELRECT, 0, reinterpret_cast<LPARAM>(&channel));
    // The thumb's centre travels the channel less 2 pixels at each end, so a quarter of this
    // length is position 25 and half of it 50.
    int length = channel.right - channel.left - 4;
    press(bar, x, y);
    move(bar, x + length / 4, y);
    move(bar, x + length / 4, y + 3);  // no change, nothing told
    move(bar, x + length / 2, y);
    release(bar, x + length / 2, y);
    // Codes 5 and 4 carry the position in the high word, while the closing 8 carries 0.
    EXPECT_EQ(taken(), (Log { "scroll h 5 25 ctl", "scroll h 5 50 ctl", "scroll h 4 50 ctl", "scroll h 8 0 ctl" }));

    // A press on the channel beyond the thumb pages.
    press(bar, channel.right - 3, y);
    release(bar, channel.right - 3, y);
    EXPECT_EQ(taken(), (Log { "scroll h 3 0 ctl", "scroll h 8 0 ctl" }));
    // The drag ended at 50 and one page of 10 was added; the release came before any repeat.
    EXPECT_EQ(SendMessage(bar, TBM_GETPOS, 0, 0), 60);

    HWND upright = control(TRACKBAR_CLASS, nullptr, TBS_VERT, 250, 10, 32, 150, 8);
    key(upright, VK_DOWN);
    EXPECT_EQ(taken(), (Log { "scroll v 1 0 ctl", "scroll v 8 0 ctl" })) << "a vertical bar speaks WM_VSCROLL";
}

TEST_F(RangeControls, AHeldArrowRepeatsFasterAsTheAcceleratorsSay)
{
    // The test moves the clock itself, so the delays below don't depend on the speed of the
    // machine.
    twUseTestClock(true, 1000);
    HWND spin = control(UPDOWN_CLASS, nullptr, 0, 10, 10, 16, 30);
    SendMessage(spin, UDM_SETRANGE32, 0, 1000);
    // Each entry is a number of seconds held and the step used from then on: 1 at first, 10 after
    // one second.
    UDACCEL steps[] = { { 0, 1 }, { 1, 10 } };
    ASSERT_TRUE(SendMessage(spin, UDM_SETACCEL, 2, reinterpret_cast<LPARAM>(steps)));
    press(spin, 8, 4);
    // Moves the clock, lets the pending messages run so that a due timer can act, and answers the
    // position.
    auto after = [&](DWORD ms) {
        twAdvanceTestClock(ms);
        pump();
        return SendMessage(spin, UDM_GETPOS, 0, 0);
    };
    // The press itself takes the first step, before any timer.
    EXPECT_EQ(SendMessage(spin, UDM_GETPOS, 0, 0), 1);
    EXPECT_EQ(after(300), 1) << "not before the first delay";
    EXPECT_EQ(after(100), 2);
    EXPECT_EQ(after(100), 3);
    move(spin, 8, 26);  // onto the other arrow: the repeat waits
    EXPECT_EQ(after(100), 3);
    move(spin, 8, 4);
    // 1100 ms have passed since the press, so the step is 10, and 3 becomes 13. The 500 ms advance
    // yields one step, however many periods it spans.
    EXPECT_EQ(after(500), 13) << "held a second, the second accelerator's step";
    release(spin, 8, 4);
    EXPECT_EQ(after(500), 13) << "the release ends the repeat";
}

TEST_F(RangeControls, AHeldPagePressPagesUntilTheThumbReachesTheMouse)
{
    twUseTestClock(true, 1000);
    HWND bar = control(TRACKBAR_CLASS, nullptr, 0, 10, 10, 210, 32);
    SendMessage(bar, TBM_SETPAGESIZE, 0, 10);
    RECT channel {};
    SendMessage(bar, TBM_GETCHANNELRECT, 0, reinterpret_cast<LPARAM>(&channel));
    RECT thumb {};
    SendMessage(bar, TBM_GETTHUMBRECT, 0, reinterpret_cast<LPARAM>(&thumb));
    int y = (thumb.top + thumb.bottom) / 2;
    // A press two fifths along: the thumb pages up to it and stops there.
    int x = channel.left + 2 + (channel.right - channel.left - 4) * 2 / 5;
    // The same 2 pixel inset as in the drag test; two fifths of the default range is position 40.
    press(bar, x, y);
    // The first round covers the longer initial delay, the others a repeat period each. There are
    // more rounds than pages needed, so a thumb that failed to stop would overshoot.
    for (int i = 0; i < 8; ++i) {
        twAdvanceTestClock(i == 0 ? 400 : 100);
        pump();
    }
    EXPECT_EQ(SendMessage(bar, TBM_GETPOS, 0, 0), 40);
    release(bar, x, y);
    // The press pages to 10 and three repeats reach 40; the remaining rounds tell the parent
    // nothing.
    EXPECT_EQ(taken(), (Log { "scroll h 3 0 ctl", "scroll h 3 0 ctl", "scroll h 3 0 ctl", "scroll h 3 0 ctl",
                              "scroll h 8 0 ctl" }));
}
