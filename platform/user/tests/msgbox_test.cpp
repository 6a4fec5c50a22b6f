// Message boxes and beeps without a display: default answers, scripted
// answers (from tests and from the environment) and what was recorded.
#include "probe_runner.hpp"

#include <platform/kernel.hpp>
#include <platform/user.hpp>

#include <gtest/gtest.h>

namespace {

// The script, the box records and the beep records are kept by the library between calls, so tests
// share them. Resetting on both sides of a test gives it empty records at the start, which the
// exact counts and positions below rely on, and leaves nothing for whichever test runs next.
class MessageBoxes : public ::testing::Test {
protected:
    void SetUp() override { twResetMessageBoxes(); }
    void TearDown() override { twResetMessageBoxes(); }
};

} // namespace

TEST_F(MessageBoxes, AnswerTheirDefaultButton)
{
    struct Case {
        UINT style;
        int answer;
    };
    // MB_DEFBUTTONn picks the nth button in the order the set lists them: of Yes, No and Cancel,
    // MB_DEFBUTTON2 gives IDNO. A number beyond the set falls back to the first, so MB_YESNO with
    // MB_DEFBUTTON3 answers IDYES. Icon and modality bits are mixed into some rows because they
    // share the style word and must not disturb the choice.
    const std::vector<Case> cases = {
        { MB_OK, IDOK },
        { MB_OK | MB_DEFBUTTON2, IDOK },  // beyond the last button: the first
        { MB_OKCANCEL, IDOK },
        { MB_OKCANCEL | MB_DEFBUTTON2 | MB_ICONQUESTION, IDCANCEL },
        { MB_ABORTRETRYIGNORE | MB_DEFBUTTON2, IDRETRY },
        { MB_ABORTRETRYIGNORE | MB_DEFBUTTON3 | MB_SYSTEMMODAL, IDIGNORE },
        { MB_YESNOCANCEL | MB_ICONEXCLAMATION, IDYES },
        { MB_YESNOCANCEL | MB_DEFBUTTON2, IDNO },
        { MB_YESNOCANCEL | MB_DEFBUTTON3 | MB_TASKMODAL, IDCANCEL },
        { MB_YESNO | MB_DEFBUTTON2 | MB_ICONHAND, IDNO },
        { MB_YESNO | MB_DEFBUTTON3, IDYES },
        { MB_RETRYCANCEL | MB_ICONASTERISK, IDRETRY },
        { MB_RETRYCANCEL | MB_DEFBUTTON2, IDCANCEL },
    };
    for (const Case& c : cases)
        EXPECT_EQ(MessageBox(nullptr, "text", "caption", c.style), c.answer) << std::hex << c.style;
}

TEST_F(MessageBoxes, TakeScriptedAnswersThatAreAmongTheirButtons)
{
    // Each box takes one answer from the script, even one it cannot use. Box 2 takes IDOK, has no
    // such button and answers its default; box 3 then gets IDCANCEL. Had the rejected IDOK stayed
    // in the script, box 3 would have answered IDOK.
    twScriptMessageBoxAnswers({ IDNO, IDOK, IDCANCEL });
    EXPECT_EQ(MessageBox(nullptr, "1", "c", MB_YESNO), IDNO);
    EXPECT_EQ(MessageBox(nullptr, "2", "c", MB_YESNO), IDYES) << "IDOK is not offered: the default";
    EXPECT_EQ(MessageBox(nullptr, "3", "c", MB_OKCANCEL), IDCANCEL);
    EXPECT_EQ(MessageBox(nullptr, "4", "c", MB_OKCANCEL | MB_DEFBUTTON2), IDCANCEL) << "script used up";
    // The default of box 5 is IDIGNORE, so IDABORT can only come from a script. If the second
    // script were appended to the first, IDRETRY would come out instead.
    twScriptMessageBoxAnswers({ IDRETRY });
    twScriptMessageBoxAnswers({ IDABORT });
    EXPECT_EQ(MessageBox(nullptr, "5", "c", MB_ABORTRETRYIGNORE | MB_DEFBUTTON3), IDABORT)
        << "a new script replaces the old";
}

TEST_F(MessageBoxes, RecordWhatWasShown)
{
    // No window has this handle; the record has to return the value just as it was passed.
    HWND owner = reinterpret_cast<HWND>(0x5000);
    twScriptMessageBoxAnswers({ IDNO });
    MessageBox(owner, "Save changes?", "Builder", MB_YESNOCANCEL | MB_ICONQUESTION | MB_TASKMODAL);
    // A null caption is recorded as "Error" and a null text as an empty string, as the checks on
    // the second record show.
    MessageBox(nullptr, nullptr, nullptr, MB_OK);
    // Cleared first, so that the code read afterwards must have been set by the refused call.
    SetLastError(0);
    EXPECT_EQ(MessageBox(nullptr, "never shown", "c", 0x7), 0) << "no such button set";
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);

    std::vector<TwMessageBoxRecord> boxes = twLastMessageBoxes();
    // The refused box left no record: three calls, two entries. The assertion stops the test
    // before the indexing below if that fails.
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].owner, owner);
    EXPECT_EQ(boxes[0].caption, "Builder");
    EXPECT_EQ(boxes[0].text, "Save changes?");
    EXPECT_EQ(boxes[0].style, MB_YESNOCANCEL | MB_ICONQUESTION | MB_TASKMODAL);
    EXPECT_EQ(boxes[0].answer, IDNO);
    EXPECT_EQ(boxes[1].caption, "Error");
    EXPECT_EQ(boxes[1].text, "");
    EXPECT_EQ(boxes[1].answer, IDOK);

    // The record keeps the latest 100 boxes. With the two from above, 122 have been shown, so the
    // oldest 22 are gone: those two and the texts "0" to "19".
    for (int i = 0; i < 120; ++i)
        MessageBox(nullptr, std::to_string(i).c_str(), "c", MB_OK);
    boxes = twLastMessageBoxes();
    ASSERT_EQ(boxes.size(), 100u);
    EXPECT_EQ(boxes.front().text, "20");
    EXPECT_EQ(boxes.back().text, "119");
}

TEST_F(MessageBoxes, BeepsAreRecordedInOrder)
{
    // The six types differ from each other, so a beep lost, repeated or out of place makes the
    // comparison with the record fail.
    const std::vector<UINT> played = { 0xFFFFFFFF, MB_ICONASTERISK, MB_ICONEXCLAMATION, MB_ICONHAND,
                                       MB_ICONQUESTION, MB_OK };
    for (UINT type : played)
        EXPECT_TRUE(MessageBeep(type));
    EXPECT_EQ(twLastBeeps(), played);
    twResetMessageBoxes();
    EXPECT_TRUE(twLastBeeps().empty());
}

TEST_F(MessageBoxes, AProgramTakesAnswersFromTheEnvironmentAndReportsBoxesOnStandardError)
{
    // The probe is a separate program that gets its script from its environment. In "6,x, 7" the 6
    // is IDYES and the 7, accepted despite the blank before it, is IDNO. The x is reported and
    // takes no turn, since the second box already answers IDNO; the third finds the script used
    // up.
    ProbeResult probe = finishProbe(startProbe({ "messagebox", "3" }, { { "TW_MESSAGEBOX_ANSWERS", "6,x, 7" } }));
    ASSERT_EQ(probe.exitCode, 0) << probe.err;
    EXPECT_EQ(numbersOf(probe.out), (std::vector<unsigned> { IDYES, IDNO, IDYES }));
    EXPECT_NE(probe.err.find("'x' is not an answer"), std::string::npos) << probe.err;
    EXPECT_NE(probe.err.find("[Probe] Box 2 -> No"), std::string::npos) << probe.err;
}

// --- Modality -------------------------------------------------------------------------------

#include "wintest.hpp"

namespace {

// The base fixture is set up before the message boxes are reset and torn down after them, so the
// reset runs while the window test environment is in place.
class ModalMessageBoxes : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        twResetMessageBoxes();
    }
    void TearDown() override
    {
        twResetMessageBoxes();
        WindowTest::TearDown();
    }
};

// A message private to these tests. Posting it before a box opens shows whether the box's own loop
// dispatches what waits in the queue.
constexpr UINT kDeferred = WM_USER + 5;

} // namespace

TEST_F(ModalMessageBoxes, TheOwnerIsDisabledWhileTheBoxIsUpAndWhatWasPostedIsHandledMeanwhile)
{
    HWND owner = nullptr;
    std::vector<std::string> seen;
    owner = makeWith(
        [&](HWND self, UINT message, WPARAM wParam, LPARAM) -> std::optional<LRESULT> {
            if (message == kDeferred) {
                // The enabled state has to be read inside the handler: once MessageBox returns to
                // the test, the owner is enabled again.
                seen.push_back("deferred " + std::to_string(wParam) + (IsWindowEnabled(self) ? " enabled" : " disabled"));
                if (wParam == 1) {  // work deferred to the loop may open a box of its own
                    // This call does not return until the inner box is answered, and its loop
                    // handles the second posted message meanwhile. That is why "deferred 2" is
                    // seen before "inner answered 7", 7 being IDNO.
                    seen.push_back("inner answered " + std::to_string(MessageBox(self, "inner", "c", MB_YESNO)));
                    // The inner box found its owner already disabled and must put back that state,
                    // not simply enable it, or the outer box would lose its hold on the owner.
                    seen.push_back(IsWindowEnabled(self) ? "after inner enabled" : "after inner disabled");
                }
            }
            return std::nullopt;
        },
        "owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 300, 200);
    HWND child = make("child", WS_CHILD | WS_VISIBLE, 10, 10, 50, 50, owner);
    pump();
    SetFocus(child);
    // Answers are taken as boxes open, not as they close: the outer box opens first and gets
    // IDCANCEL, the inner one IDNO.
    twScriptMessageBoxAnswers({ IDCANCEL, IDNO });
    PostMessage(owner, kDeferred, 1, 0);
    PostMessage(owner, kDeferred, 2, 0);
    // The box is given the child, yet it is the top-level window above it that gets disabled.
    EXPECT_EQ(MessageBox(child, "outer", "c", MB_OKCANCEL), IDCANCEL);
    EXPECT_EQ(seen, (std::vector<std::string> { "deferred 1 disabled", "deferred 2 disabled", "inner answered 7",
                                                "after inner disabled" }))
        << "the inner box handles what waits and leaves the owner disabled for the outer one";
    EXPECT_TRUE(IsWindowEnabled(owner));
    EXPECT_EQ(GetFocus(), child) << "the focus comes back";
    std::vector<TwMessageBoxRecord> boxes = twLastMessageBoxes();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].text, "outer") << "recorded as they open";
}

TEST_F(ModalMessageBoxes, ATaskModalBoxWithoutOwnerBlocksTheThreadsWindowsAndAQuitWaitsForTheLoopOutside)
{
    HWND first = make("first", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 100, 100);
    HWND second = make("second", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 100, 100);
    HWND off = make("off", WS_OVERLAPPEDWINDOW | WS_VISIBLE | WS_DISABLED, 0, 0, 100, 100);
    pump();
    std::vector<bool> enabledMeanwhile;
    handle(first, [&](HWND, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
        // Overwritten on each delivery, so it holds what the latest box did to the two windows.
        if (message == kDeferred)
            enabledMeanwhile = { bool(IsWindowEnabled(first)), bool(IsWindowEnabled(second)) };
        return std::nullopt;
    });
    PostMessage(first, kDeferred, 0, 0);
    MessageBox(nullptr, "task", "c", MB_OK | MB_TASKMODAL);
    EXPECT_EQ(enabledMeanwhile, (std::vector<bool> { false, false }));
    EXPECT_TRUE(IsWindowEnabled(first));
    EXPECT_TRUE(IsWindowEnabled(second));
    EXPECT_FALSE(IsWindowEnabled(off)) << "disabled before, disabled after";

    PostMessage(first, kDeferred, 0, 0);
    // Emptied so that a box which fails to dispatch the message leaves an empty list, not the
    // earlier result.
    enabledMeanwhile.clear();
    MessageBox(nullptr, "application", "c", MB_OK);
    EXPECT_EQ(enabledMeanwhile, (std::vector<bool> { true, true })) << "no owner, not task-modal: nothing blocked";

    // The quit is already pending when the next message is posted, but it is held back until
    // posted messages are gone, so the box still handles that message.
    PostQuitMessage(3);
    PostMessage(first, kDeferred, 0, 0);
    enabledMeanwhile.clear();
    // With an owner given and no MB_TASKMODAL, just the owner is blocked: the first window is
    // disabled, the second stays enabled.
    MessageBox(first, "quit", "c", MB_OK);
    EXPECT_EQ(enabledMeanwhile, (std::vector<bool> { false, true })) << "posted before the quit: handled";
    MSG msg {};
    // The box must leave the quit, with its exit code, for the loop outside. If it swallowed it,
    // the program's main loop would never learn that it should end.
    ASSERT_TRUE(PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.message, UINT(WM_QUIT));
    EXPECT_EQ(msg.wParam, 3u);
}
