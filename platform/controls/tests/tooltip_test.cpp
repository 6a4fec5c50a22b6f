// The tool-tip control: its tool records, and a tip that shows for the tool
// under a relayed move, asks a callback tool's window for its text, sits
// centred below a TTF_CENTERTIP tool and goes on a press or deactivation.
#include "controltest.hpp"

#include <platform/commctrl.hpp>
#include <platform/kernel.hpp>

#include <cstring>

namespace {

// Each test gets an active tip control and an owner window whose handler writes what it hears to
// fHeard. Time is the test clock, which shows() moves on, so a tip's delay passes without real
// waiting.
class ToolTips : public ControlTest {
protected:
    // The base class goes first, because the owner window is made as a child of fParent. The tip
    // has to exist and have its delay set before a test relays any mouse move.
    void SetUp() override
    {
        ControlTest::SetUp();
        twUseTestClock(true, 1000);
        fTip = CreateWindowEx(WS_EX_TOPMOST, TOOLTIPS_CLASS, nullptr, WS_POPUP | TTS_ALWAYSTIP, CW_USEDEFAULT,
                              CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr, GetModuleHandle(nullptr),
                              nullptr);
        ASSERT_NE(fTip, nullptr);
        // With an initial delay of 1 ms, the first step of 10 ms in shows() is already long
        // enough.
        SendMessage(fTip, TTM_SETDELAYTIME, TTDT_INITIAL, 1);
        fOwner = makeWith(
            [this](HWND, UINT message, WPARAM, LPARAM lParam) -> std::optional<LRESULT> {
                if (message != WM_NOTIFY)
                    return std::nullopt;
                auto* header = reinterpret_cast<NMHDR*>(lParam);
                // The id is written only for a text request, which tells which tool was asked
                // about. Codes other than these three are kept as "other".
                fHeard.push_back(header->code == TTN_NEEDTEXT ? "needtext " + std::to_string(header->idFrom)
                                 : header->code == TTN_SHOW   ? "show"
                                 : header->code == TTN_POP    ? "pop"
                                                              : "other");
                if (header->code == TTN_NEEDTEXT) {
                    auto* ask = reinterpret_cast<NMTTDISPINFO*>(lParam);
                    // Filled to the end, without a terminator.
                    std::memset(ask->szText, 'x', sizeof ask->szText);
                    // The answer also carries a made-up instance handle. The tip still has to take
                    // its text from szText.
                    ask->hinst = reinterpret_cast<HINSTANCE>(0x41414141);
                }
                return 0;
            },
            "owner", WS_CHILD | WS_VISIBLE, 10, 10, 200, 100, fParent);
    }

    // Fills a record for a rectangle in the owner's client area. Window and id together are its
    // key. The text pointer is stored as it is, so for TTM_GETTOOLINFO it names the buffer to be
    // written, which has to outlive the message.
    TOOLINFO tool(UINT_PTR id, RECT rect, LPSTR text, UINT flags = 0)
    {
        TOOLINFO info {};
        info.cbSize = sizeof info;
        info.uFlags = flags;
        info.hwnd = fOwner;
        info.uId = id;
        info.rect = rect;
        info.lpszText = text;
        return info;
    }

    // The position travels in lParam, in the owner's client coordinates. The message's time and
    // screen point stay zero.
    void relayMove(int x, int y)
    {
        MSG msg { fOwner, WM_MOUSEMOVE, 0, MAKELPARAM(x, y), 0, {} };
        SendMessage(fTip, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&msg));
    }

    // Pumps until the tip shows (or a second passed on the test clock).
    bool shows()
    {
        // At most 100 steps of 10 ms, ending early once the tip is visible. The clock moves before
        // pump(), so that a timer that has come due is handled in the same step. A tip that
        // already shows returns at once without using any time.
        for (int i = 0; i < 100 && !IsWindowVisible(fTip); ++i) {
            twAdvanceTestClock(10);
            pump();
        }
        return IsWindowVisible(fTip);
    }

    HWND fTip { nullptr };
    HWND fOwner { nullptr };
    std::vector<std::string> fHeard;
};

} // namespace

TEST_F(ToolTips, ToolRecordsAreKeptByWindowAndId)
{
    char hello[] = "hello";
    TOOLINFO short_ = tool(1, RECT { 0, 0, 10, 10 }, hello);
    short_.cbSize = sizeof(TOOLINFO) - 4;
    EXPECT_FALSE(SendMessage(fTip, TTM_ADDTOOL, 0, reinterpret_cast<LPARAM>(&short_))) << "a record too short";
    EXPECT_FALSE(SendMessage(fTip, TTM_ADDTOOL, 0, 0));

    TOOLINFO first = tool(1, RECT { 0, 0, 50, 50 }, hello);
    // This is a longer text than the control gives back: the read below comes out cut at
    // TW_TOOLTIP_TEXT_MAX.
    std::string longText(200, 'a');
    TOOLINFO second = tool(2, RECT { 60, 0, 100, 50 }, longText.data());
    EXPECT_TRUE(SendMessage(fTip, TTM_ADDTOOL, 0, reinterpret_cast<LPARAM>(&first)));
    EXPECT_TRUE(SendMessage(fTip, TTM_ADDTOOL, 0, reinterpret_cast<LPARAM>(&second)));
    // Window and id match the first record, so the count stays at 2.
    EXPECT_TRUE(SendMessage(fTip, TTM_ADDTOOL, 0, reinterpret_cast<LPARAM>(&first))) << "added again: replaced";
    EXPECT_EQ(SendMessage(fTip, TTM_GETTOOLCOUNT, 0, 0), 2);

    // The extra byte is for the terminator. With '#' everywhere beforehand, a missing terminator
    // or a short copy would spoil the comparison.
    char buffer[TW_TOOLTIP_TEXT_MAX + 1];
    std::memset(buffer, '#', sizeof buffer);
    // The rectangle goes in empty, so the 60 read afterwards can only come from the stored record.
    TOOLINFO asked = tool(2, RECT {}, buffer);
    ASSERT_TRUE(SendMessage(fTip, TTM_GETTOOLINFO, 0, reinterpret_cast<LPARAM>(&asked)));
    EXPECT_EQ(asked.rect.left, 60);
    EXPECT_EQ(std::string(buffer), std::string(TW_TOOLTIP_TEXT_MAX, 'a')) << "the text within its bound";

    TOOLINFO missing = tool(3, RECT {}, nullptr);
    EXPECT_FALSE(SendMessage(fTip, TTM_GETTOOLINFO, 0, reinterpret_cast<LPARAM>(&missing)));
    SendMessage(fTip, TTM_DELTOOL, 0, reinterpret_cast<LPARAM>(&first));
    EXPECT_EQ(SendMessage(fTip, TTM_GETTOOLCOUNT, 0, 0), 1);
    EXPECT_FALSE(SendMessage(fTip, TTM_GETTOOLINFO, 0, reinterpret_cast<LPARAM>(&first)));

    // LPSTR_TEXTCALLBACK is a marker in place of a pointer and names no text. It has to come back
    // as that same value, although the record asking for it goes in with a null text.
    TOOLINFO callback = tool(4, RECT {}, LPSTR_TEXTCALLBACK);
    SendMessage(fTip, TTM_ADDTOOL, 0, reinterpret_cast<LPARAM>(&callback));
    TOOLINFO back = tool(4, RECT {}, nullptr);
    SendMessage(fTip, TTM_GETTOOLINFO, 0, reinterpret_cast<LPARAM>(&back));
    EXPECT_EQ(back.lpszText, LPSTR_TEXTCALLBACK);

    // The automatic time sets all three delays: the initial one to the 150 itself, the showing
    // time to ten times that, 1500, and the time between tools to a fifth, 30.
    SendMessage(fTip, TTM_SETDELAYTIME, TTDT_AUTOMATIC, 150);
    EXPECT_EQ(SendMessage(fTip, TTM_GETDELAYTIME, TTDT_INITIAL, 0), 150);
    EXPECT_EQ(SendMessage(fTip, TTM_GETDELAYTIME, TTDT_AUTOPOP, 0), 1500);
    EXPECT_EQ(SendMessage(fTip, TTM_GETDELAYTIME, TTDT_RESHOW, 0), 30);
}

TEST_F(ToolTips, TheTipOfTheToolUnderTheMouse)
{
    char text[] = "Rectangle";
    TOOLINFO rect = tool(1, RECT { 0, 0, 50, 50 }, text);
    TOOLINFO centred = tool(2, RECT { 100, 20, 180, 40 }, LPSTR_TEXTCALLBACK, TTF_CENTERTIP);
    SendMessage(fTip, TTM_ADDTOOL, 0, reinterpret_cast<LPARAM>(&rect));
    SendMessage(fTip, TTM_ADDTOOL, 0, reinterpret_cast<LPARAM>(&centred));

    // The point 60, 60 lies outside both rectangles, so shows() runs through its whole second
    // before it gives up.
    relayMove(60, 60);
    EXPECT_FALSE(shows()) << "no tool there";
    relayMove(10, 10);
    ASSERT_TRUE(shows());
    // This tool brought its own text, so the owner is not asked for one.
    EXPECT_EQ(fHeard, std::vector<std::string> { "show" });

    fHeard.clear();
    // From the first tool straight into the second. The old tip has to go on the move itself,
    // before the clock has moved on; the new one still waits for its delay.
    relayMove(120, 30);
    EXPECT_FALSE(IsWindowVisible(fTip)) << "leaving the tool takes the tip away";
    ASSERT_TRUE(shows());
    EXPECT_EQ(fHeard, (std::vector<std::string> { "pop", "needtext 2", "show" }));
    RECT owner {};
    GetWindowRect(fOwner, &owner);
    RECT shown {};
    GetWindowRect(fTip, &shown);
    // The tool spans 100 to 180, so its middle is 140 from the owner's left edge. Its bottom is 40
    // and the tip starts 2 below that, at 42.
    EXPECT_EQ((shown.left + shown.right) / 2, owner.left + 140) << "centred under the tool";
    EXPECT_EQ(shown.top, owner.top + 42);
    char shownText[256] = {};
    GetWindowText(fTip, shownText, sizeof shownText);
    // szText has room for 80 characters and the owner filled all of them, so reading has to stop
    // at the array's end and not at a terminator.
    EXPECT_EQ(std::string(shownText), std::string(80, 'x')) << "an answer without terminator read within szText";

    MSG press { fOwner, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(120, 30), 0, {} };
    SendMessage(fTip, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&press));
    EXPECT_FALSE(IsWindowVisible(fTip)) << "a press takes it away";

    SendMessage(fTip, TTM_ACTIVATE, FALSE, 0);
    // This point showed a tip before, so only the deactivation can keep it away now.
    relayMove(10, 10);
    EXPECT_FALSE(shows()) << "an inactive control shows nothing";
    SendMessage(fTip, TTM_ACTIVATE, TRUE, 0);
    // Turning the control on again is followed by a fresh move, which starts the delay anew.
    relayMove(10, 10);
    EXPECT_TRUE(shows());
}
