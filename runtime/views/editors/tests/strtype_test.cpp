// The edit control view over its native "EDIT" control: the moments typed
// text becomes the value, recorded as the control's notifications, the
// assignments of fString and the probe firings; Enter in one and many
// lines; the numeric key filter; the filter a copy carries; the text limit
// and line reads; the sizes in characters and lines; the stored form.
//
// The parent window's procedure is the views' own-window procedure, which
// hands the control's WM_COMMAND notifications to the view.
#include <shell.hpp>
#include <strtype.hpp>
#include <style.hpp>

#include "tests/fixtures/changecounter.hpp"
#include "tests/fixtures/headless.hpp"
#include "tests/fixtures/viewtree.hpp"
#include "tests/fixtures/windowend.hpp"

#include <commandstack.hpp>

#include <ddrop.hpp>
#include <framewk.hpp>
#include <kelsystem.hpp>
#include <table.hpp>

#include <platform/controls.hpp>
#include <platform/gdi.hpp>
#include <platform/input.hpp>
#include <platform/messages.hpp>
#include <platform/window.hpp>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Keys of the entries that tests put into the stored table given to make(). An entry left out of
// that table leaves the property at the control's default.
const KelAtom kDataType("Data Type");
const KelAtom kSetOnEveryKey("Set On Every Key");
const KelAtom kMultiLine("Multi-Line");
const KelAtom kUsesDefaultKey("Uses Default Key");
// The current spelling. The older key "Size to Text" differs only in the case of one letter, and
// the stored form test treats the two as separate keys.
const KelAtom kSizeToText("Size To Text");

// A window procedure is a plain function with no fixture to hand, so it reaches the running test
// through these globals. SetUp and make() fill them and TearDown clears them; while one is null,
// parentProc skips the work that needs it.
KelView* gParentView = nullptr;
std::vector<std::string>* gLog = nullptr;
// The control whose notifications are logged.
HWND gEdit = nullptr;

// A code without a name of its own becomes "EN_?", so an unexpected notification still shows up
// and breaks a comparison with the whole log. EN_UPDATE and EN_SETFOCUS are filtered out by
// parentProc before they get here.
const char* notificationName(UINT code)
{
    switch (code) {
    case EN_CHANGE:
        return "EN_CHANGE";
    case EN_UPDATE:
        return "EN_UPDATE";
    case EN_KILLFOCUS:
        return "EN_KILLFOCUS";
    case EN_SETFOCUS:
        return "EN_SETFOCUS";
    case EN_MAXTEXT:
        return "EN_MAXTEXT";
    default:
        return "EN_?";
    }
}

// Logs the control's notifications, then hands every message to the views'
// own-window procedure.
LRESULT CALLBACK parentProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    // For a control's WM_COMMAND, lParam is the control's window and the high word of wParam the
    // notification code. An edit control sends EN_UPDATE ahead of EN_CHANGE, so leaving it out
    // gives one entry per change. The entry is made before the view sees the message, which is why
    // "EN_CHANGE" stands in front of the "fString=" entry it causes.
    if (message == WM_COMMAND && gEdit && reinterpret_cast<HWND>(lParam) == gEdit && gLog &&
        HIWORD(wParam) != EN_UPDATE && HIWORD(wParam) != EN_SETFOCUS)
        gLog->push_back(notificationName(HIWORD(wParam)));
    LRESULT result = 0;
    KelRef<KelView> view(gParentView);
    // True means the views have answered the message and `result` holds the answer; anything else
    // goes to the default procedure. With no parent view, as while SetUp creates the window, the
    // default procedure gets everything.
    if (gParentView && KelView::kelWinProc(result, window, message, wParam, lParam, view))
        return result;
    return DefWindowProc(window, message, wParam, lParam);
}

// A default button that counts the Enter keys it is handed.
class EnterCounter : public KelView {
public:
    bool key(KelKeyInfo& info) override
    {
        // One press of Enter can arrive as key down, character and key up. Counting only the
        // character gives one per press.
        if (info.fMessage == WM_CHAR && info.fKey == 13)
            ++fEnters;
        return true;
    }
    int fEnters { 0 };
};

// Builds a real popup window with a shell view on it, into which make() puts the control under
// test. Tests that loop over cases call TearDown() and SetUp() themselves to start each case
// afresh, so the two must stay exact opposites and bear being run many times within one test.
class EditControl : public HeadlessTest {
public:
    void SetUp() override
    {
        HeadlessTest::SetUp();
        WNDCLASS wc {};
        wc.lpfnWndProc = parentProc;
        wc.lpszClassName = "ViewsEditTest";
        // The result is not looked at: if the class name is already registered from an earlier
        // SetUp, this call fails and the earlier registration, with the same procedure, serves.
        RegisterClass(&wc);
        fWindow = CreateWindowEx(0, "ViewsEditTest", "", WS_POPUP | WS_VISIBLE, 0, 0, 300, 200, nullptr, nullptr,
                                 nullptr, nullptr);
        // A second control for the focus to move to. Its window is not gEdit, so its own
        // notifications stay out of the log.
        fOther = CreateWindowEx(0, "EDIT", "", WS_CHILD | WS_VISIBLE, 0, 150, 50, 20, fWindow, nullptr, nullptr,
                                nullptr);
        fWnd.Attach(fWindow);
        fTop = new KelShell;
        // The fixture's own count, given back on the last step of TearDown. It keeps the shell
        // alive while shorter references to it come and go, such as the one parentProc makes for
        // each message.
        fTop->incrementRefCount();
        fTop->isOwnWindow(true);
        fTop->setCWnd(&fWnd);
        fTop->setBoundsValue(KelRect(0, 0, 300, 200));
        fTop->showView();
        // Set only once the shell has its window, its bounds and is shown; messages sent during
        // those steps go to the default procedure.
        gParentView = fTop;
        fLog.clear();
        gLog = &fLog;
        // The action reads fEdit when it fires, not now, when there is no control yet. It logs the
        // value fString holds at that moment.
        fRecorder.fAction = [this] { fLog.push_back("fString=" + std::string(text(fEdit->fString))); };
    }
    void TearDown() override
    {
        // Logging stops first, so the notifications that taking the control down may cause are not
        // recorded.
        gLog = nullptr;
        gEdit = nullptr;
        if (fEdit) {
            // The recorder is told to forget fString by reference, so this has to happen while the
            // control still exists, before it is unmapped and the tree dismantled. A test that
            // made no control skips both steps.
            fRecorder.forget(fEdit->fString);
            fEdit->unmapParent();
        }
        fEdit = nullptr;
        // The tree goes first, then the shell's hold on the window, and only then the global, so
        // messages sent during both steps still reach the shell. The count taken in SetUp is
        // released last because the earlier steps still use fTop.
        dismantleViewTree(fTop);
        endLentWindow(*fTop, fWnd);
        gParentView = nullptr;
        fTop->decrementRefCount();
        HeadlessTest::TearDown();
    }

    // A null string reads as "", because a std::string cannot be built from a null pointer.
    // Comparisons made through this therefore do not tell a null value from an empty one.
    static std::string text(const KelString& s) { return s.isNull() ? "" : static_cast<const char*>(s); }

    // An edit control built from a stored table, mapped into the shell,
    // its fString recorded.
    KelStringType& make(std::vector<std::pair<KelAtom, KelData>> entries = {})
    {
        KelTable instance;
        for (auto& [key, value] : entries)
            instance.set(key, value);
        KelTable local;
        fEdit = new KelStringType;
        // The properties come before mapping because some, such as many lines, are styles a native
        // edit control takes only when it is created.
        fEdit->setProperties(instance, local, false);
        fTop->insertChild(KelRef<KelView>(fEdit));
        fEdit->showView();
        fEdit->setBoundsValue(KelRect(10, 10, 200, 80));
        fEdit->mapParent(fTop, nullptr, nullptr);
        // Recording and gEdit start after mapParent has made the native control, so nothing that
        // happens during its creation is in the log and each test begins with an empty one.
        fRecorder.listenTo(fEdit->fString);
        gEdit = fEdit->GetSafeHwnd();
        return *fEdit;
    }
    HWND edit() { return fEdit->GetSafeHwnd(); }
    void focus() { SetFocus(edit()); }
    void type(const char* characters)
    {
        // Each character is sent straight to the control as WM_CHAR, with no key down and no
        // message queue, so the log is complete when this returns. The cast keeps characters above
        // 127 from being sign-extended into a different wParam.
        for (const char* c = characters; *c; ++c)
            SendMessage(edit(), WM_CHAR, WPARAM(static_cast<unsigned char>(*c)), 1);
    }
    // Reads the native control's text, not the view's value; the two differ while typed text is
    // uncommitted. At most 255 characters come back, the last byte being the terminator.
    std::string controlText()
    {
        char buffer[256] {};
        GetWindowText(edit(), buffer, sizeof buffer);
        return buffer;
    }
    // Equal positions only place the caret, and 0 with -1 selects the whole text.
    void select(long start, long end) { SendMessage(edit(), EM_SETSEL, WPARAM(start), LPARAM(end)); }
    long caret()
    {
        // EM_GETSEL gives the two ends of the selection. The end equals the caret position when
        // nothing is selected, which is how the tests use it.
        DWORD start = 0;
        DWORD end = 0;
        SendMessage(edit(), EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
        return static_cast<long>(end);
    }
    // The assignments of fString the log holds.
    std::vector<std::string> commits()
    {
        std::vector<std::string> found;
        for (const std::string& entry : fLog)
            if (entry.rfind("fString=", 0) == 0)
                found.push_back(entry);
        return found;
    }

    HWND fWindow { nullptr };
    HWND fOther { nullptr };
    CWnd fWnd;
    KelShell* fTop { nullptr };
    // Belongs to the shell's tree once inserted; this is a plain pointer for the tests and is
    // cleared in TearDown before the tree goes.
    KelStringType* fEdit { nullptr };
    std::vector<std::string> fLog;
    ViewsChangeCounter fRecorder;
};

using Log = std::vector<std::string>;

} // namespace

// Without "Set On Every Key" the typed text stays the control's until one
// of the four moments that commit it.
TEST_F(EditControl, TypedTextBecomesTheValueOnlyAtEnterFocusLossRightClickOrSystemCommand)
{
    // The lambdas capture nothing, so they fit a plain function pointer and take the fixture as
    // their argument.
    struct Case {
        const char* name;
        void (*commit)(EditControl&);
    };
    const Case cases[] = {
        { "Enter", [](EditControl& t) { SendMessage(t.edit(), WM_CHAR, 13, 1); } },
        { "focus loss", [](EditControl& t) { SetFocus(t.fOther); } },
        { "right click", [](EditControl& t) { SendMessage(t.edit(), WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(2, 2)); } },
        { "system command", [](EditControl& t) { SendMessage(t.edit(), WM_SYSCOMMAND, SC_RESTORE, 0); } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The test framework has already run SetUp for the first case, so each round ends the
        // previous window before it builds a new one.
        TearDown();
        SetUp();
        make();
        focus();
        type("ab");
        EXPECT_EQ(fLog, (Log { "EN_CHANGE", "EN_CHANGE" })) << "nothing is committed while typing";
        // 1 stands for typed text that is not yet committed; after a commit on every key the same
        // call gives 0.
        EXPECT_EQ(fEdit->modifiedState(), 1);
        fLog.clear();
        c.commit(*this);
        // Only the assignments are compared, since a moment such as the focus loss also logs a
        // notification of its own. Exactly one entry also shows that the text is not committed
        // twice.
        EXPECT_EQ(commits(), (Log { "fString=ab" }));
        EXPECT_EQ(text(fEdit->fString), "ab");
    }
}

// While it is rearranged the control's right click is the rearrangement's.
TEST_F(EditControl, ARightClickWhileRearrangedCommitsNothing)
{
    make();
    // Changes the control's text without a key press. The value is still the old one, so there is
    // something for the right click to commit.
    SetWindowText(edit(), "typed");
    fLog.clear();
    fEdit->rearrangeView();
    // Starts at 1 so that the 0 checked below must have been written by handleEvent.
    LRESULT result = 1;
    EXPECT_TRUE(fEdit->handleEvent(result, edit(), WM_RBUTTONDOWN, MK_RBUTTON, 0, false));
    EXPECT_EQ(result, 0);
    EXPECT_EQ(commits(), Log {});
    fEdit->noRearrangeView();
    // False lets the press go on to the control although the view has committed the text; while
    // rearranged the answer was true, which ends the event there.
    EXPECT_FALSE(fEdit->handleEvent(result, edit(), WM_RBUTTONDOWN, MK_RBUTTON, 0, false));
    EXPECT_EQ(commits(), (Log { "fString=typed" }));
}

// The same through the window procedures: the press on the control of a
// dialog in rearrange mode is the rearrangement's, and the control neither
// commits its typed text nor sees the press.
TEST_F(EditControl, ARightClickOnTheControlOfARearrangedDialogCommitsNothing)
{
    make();
    focus();
    type("ab");
    // The caret is put between the two letters as a marker, so the later check can tell whether
    // the press moved it.
    select(1, 1);
    fLog.clear();
    fTop->setRearrangeMode(true);
    ASSERT_TRUE(fEdit->viewIsRearranging());
    // The popup has no border and sits at 0, 0, so these positions are the shell's own
    // coordinates, and both this one and the later one lie on the control. Injected input waits in
    // the queue; nothing is handled before the loop below dispatches it.
    twInjectMouseMove(100, 40);
    twInjectMouseButton(VK_RBUTTON, TRUE);
    twInjectMouseButton(VK_RBUTTON, FALSE);
    MSG msg;
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
    EXPECT_EQ(commits(), Log {});
    EXPECT_EQ(fEdit->modifiedState(), 1) << "the typed text is still to commit";
    EXPECT_EQ(caret(), 1) << "the control did not take the press";

    // The text typed before is still uncommitted, so the same click now has "ab" to commit.
    fTop->setRearrangeMode(false);
    // Elsewhere, or the press would be a double click.
    twInjectMouseMove(150, 60);
    twInjectMouseButton(VK_RBUTTON, TRUE);
    twInjectMouseButton(VK_RBUTTON, FALSE);
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
    EXPECT_EQ(commits(), (Log { "fString=ab" })) << "out of rearrange mode the right click commits";
}

// Copy, cut, paste and undo reach the control through the command stack's
// clipboard data; while the control is rearranged its drag-and-drop hooks
// are the rearrangement's (a drag of views passing over it asks it for the
// drop's function names) and leave the clipboard and the text alone.
TEST_F(EditControl, TheClipboardHooksCopyCutPasteAndUndoUnlessTheControlIsRearranged)
{
    make();
    SetWindowText(edit(), "hello world");
    KelFramework framework;
    KelCommandStack stack;
    stack.setFramework(&framework);
    KelView::setCurrentSelectedView(nullptr);
    // Both statics are set by hand: no view is selected, and the control is the focus view the
    // stack's actions reach.
    KelView::fCurrentFocusView = fEdit;
    twSetClipboardText("before");
    struct Step {
        const char* name;
        long start, end;
        void (KelCommandStack::*action)();
        const char* text;
        const char* clipboard;
    };
    // The steps build on each other, and the last two columns are the state after each one.
    // Cutting 6 to 11 of "hello world" leaves "hello " and puts "world" on the clipboard; pasting
    // that at 0 gives "worldhello "; undo returns to "hello " without touching the clipboard.
    const Step steps[] = {
        { "copy", 0, 5, &KelCommandStack::copy, "hello world", "hello" },
        { "cut", 6, 11, &KelCommandStack::cut, "hello ", "world" },
        { "paste at the start", 0, 0, &KelCommandStack::paste, "worldhello ", "world" },
        { "undo the paste", 0, 0, &KelCommandStack::undo, "hello ", "world" },
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        // Undo takes back the control's last change wherever the selection is, so the positions in
        // its row are not applied.
        if (step.action != &KelCommandStack::undo)
            select(step.start, step.end);
        // All three flags are raised before each step, whatever the step before left in them.
        framework.fObjectSelected = true;
        framework.fClipboardHasContents = true;
        framework.fUndoBufferHasContents = true;
        (stack.*step.action)();
        EXPECT_EQ(controlText(), step.text);
        EXPECT_EQ(twClipboardText(), step.clipboard);
    }

    SetWindowText(edit(), "secret");
    // With the whole text selected, a copy would show as "secret" on the clipboard and a cut as an
    // empty control, so neither could pass unnoticed.
    select(0, -1);
    fEdit->rearrangeView();
    KelDragDropData data;
    fEdit->getDragDropData(data);
    EXPECT_EQ(twClipboardText(), "world") << "nothing copied";
    EXPECT_EQ(data.fCanDropFuncName.getValue(), KelAtom("mightAcceptDrop")) << "the rearrangement's names";
    fEdit->removeDragDropData(data);
    EXPECT_FALSE(fEdit->acceptDrop(data)) << "no palette item to place";
    EXPECT_TRUE(fEdit->undoDrop(data));
    EXPECT_EQ(controlText(), "secret") << "nothing cut, pasted or undone";
    fEdit->noRearrangeView();
    // The static outlives this test and would go on pointing at a control that TearDown takes
    // away.
    KelView::fCurrentFocusView = nullptr;
}

TEST_F(EditControl, SetOnEveryKeyCommitsEachChangeOnceAndAProgrammaticSetStringNoMore)
{
    make({ { kSetOnEveryKey, KelData(true) } });
    focus();
    type("ab");
    // Each key gives a change and at once the assignment it causes, so the value is never a letter
    // behind the control.
    EXPECT_EQ(fLog, (Log { "EN_CHANGE", "fString=a", "EN_CHANGE", "fString=ab" }));
    EXPECT_EQ(fEdit->modifiedState(), 0);

    fLog.clear();
    KelString programmatic("xyz");
    fEdit->setString(programmatic);
    // The value is assigned first and the control's text follows. The resulting EN_CHANGE would
    // normally commit once more and add a second "fString=xyz"; the setting is off during the call
    // and back on afterwards.
    EXPECT_EQ(fLog, (Log { "fString=xyz", "EN_CHANGE" })) << "the control's change commits nothing more";
    EXPECT_EQ(controlText(), "xyz");
    EXPECT_TRUE(fEdit->setOnEveryKey()) << "set again after the call";

    // Leaving the control then has nothing left to commit.
    fLog.clear();
    SetFocus(fOther);
    EXPECT_EQ(commits(), Log {});
}

// A commit whose text equals the control's leaves the control alone: its
// caret stays where the user typed.
TEST_F(EditControl, ACommitDoesNotRewriteTheControlsText)
{
    make({ { kSetOnEveryKey, KelData(true) } });
    focus();
    type("ab");
    select(1, 1);
    // With the caret after "a", typing gives "axb" and leaves the caret at 2. Setting an edit
    // control's whole text puts the caret back at the start, so 2 shows that the commit did not
    // write the text back.
    type("x");
    EXPECT_EQ(controlText(), "axb");
    EXPECT_EQ(caret(), 2) << "a rewritten text would move the caret";
    EXPECT_EQ(commits().back(), "fString=axb");
}

TEST_F(EditControl, EnterInAMultiLineControlBreaksTheLineOnlyWithUsesDefaultKey)
{
    for (const bool usesDefaultKey : { true, false }) {
        SCOPED_TRACE(usesDefaultKey ? "Uses Default Key" : "without it");
        TearDown();
        SetUp();
        // A new button for each round: the one before went with the shell it was inserted in.
        auto* button = new EnterCounter;
        fTop->insertChild(KelRef<KelView>(button));
        button->showView();
        fTop->setDefaultBtn(KelRef<KelView>(button));
        make({ { kMultiLine, KelData(true) }, { kUsesDefaultKey, KelData(usesDefaultKey) } });
        focus();
        type("a");
        SendMessage(edit(), WM_CHAR, 13, 1);
        // With the property the control keeps the key, and a native control stores a line break as
        // two characters, so "a" becomes "a\r\n". Without it the text stays "a" and the default
        // button gets the key.
        EXPECT_EQ(controlText(), usesDefaultKey ? "a\r\n" : "a");
        EXPECT_EQ(button->fEnters, usesDefaultKey ? 0 : 1);
        EXPECT_EQ(commits(), Log {}) << "Enter commits a single line only";
    }
}

TEST_F(EditControl, EnterInASingleLineCommitsAndStillReachesTheDefaultButton)
{
    auto* button = new EnterCounter;
    fTop->insertChild(KelRef<KelView>(button));
    button->showView();
    fTop->setDefaultBtn(KelRef<KelView>(button));
    make();
    focus();
    type("7");
    SendMessage(edit(), WM_CHAR, 13, 1);
    // Unlike the control with many lines, a single line does both: it commits its text and still
    // passes the key on to the button.
    EXPECT_EQ(commits(), (Log { "fString=7" }));
    EXPECT_EQ(button->fEnters, 1);
}

// The text, the selection, the data type and the key, through the filter
// numeric data types get.
TEST_F(EditControl, TheNumericKeyFilterTakesWhatTheTextCanHoldAtTheSelection)
{
    // `start` and `end` are the selection the key would replace; equal values mean an insertion.
    // What counts is the text that would remain: in "1.5" with 1 to 2 selected the point itself is
    // replaced, so a new '.' is taken, while at 3 it would be a second one and is refused.
    struct Case {
        const char* text;
        long start;
        long end;
        const char* type;
        char key;
        bool accepted;
    };
    const Case cases[] = {
        { "-12", 0, 0, "KelNum<int>", '5', false },        // before the sign
        { "-12", 1, 1, "KelNum<int>", '5', true },         // after it
        { "", 0, 0, "KelNum<int>", '5', true },
        { "-12", 0, 1, "KelNum<int>", '5', true },         // replacing the sign
        { "1.5", 3, 3, "KelNum<double>", '.', false },     // a second '.'
        { "1.5", 1, 2, "KelNum<double>", '.', true },      // the first one selected
        { "15", 1, 1, "KelNum<double>", '.', true },
        { "15", 1, 1, "KelNum<float>", '.', true },
        { "15", 1, 1, "KelNum<int>", '.', false },         // integer types
        { "15", 1, 1, "KelNum<long>", '.', false },
        { "-5", 0, 0, "KelNum<double>", '.', false },      // before the sign
        { "+5", 0, 1, "KelNum<int>", '-', true },          // over the selected '+'
        { "+5", 1, 1, "KelNum<int>", '-', false },         // after it
        { "-5", 0, 0, "KelNum<int>", '-', false },         // a second sign
        { "5", 0, 0, "KelNum<int>", '-', true },
        { "5", 1, 1, "KelNum<int>", '-', false },          // a sign only at the start
        { "12", 1, 2, "KelNum<long>", '+', false },
        { "5", 0, 0, "KelNum<unsigned short>", '-', false },
        { "5", 0, 0, "KelNum<unsigned short>", '+', false },
        { "5", 0, 0, "KelNum<bool>", '+', false },
        { "5", 1, 1, "KelNum<int>", 'a', false },
        { "5", 1, 1, "KelNum<int>", 8, true },             // Backspace
        { "5", 0, 1, "KelNum<int>", 3, true },             // Ctrl+C
        { "5", 0, 1, "KelNum<int>", 26, true },            // Ctrl+Z
        { "5", 0, 1, "KelNum<int>", 2, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " [" + std::to_string(c.start) + "," + std::to_string(c.end) + "] " +
                     c.type + " " + std::to_string(static_cast<int>(c.key)));
        TearDown();
        SetUp();
        make({ { kDataType, KelData(KelAtom(c.type)) } });
        // Mapping in make() installs the filter. The check stops the test at once if it is absent,
        // since the rows below say nothing without it.
        ASSERT_EQ(fEdit->getFilterFunc(), &kelNumericKeyFilter) << "numeric data types get the filter";
        // The filter gets the view as its data and finds the text, the selection and the data type
        // through it.
        EXPECT_EQ(fEdit->getFilterData(), fEdit);
        SetWindowText(edit(), c.text);
        select(c.start, c.end);
        // Zero or more takes the key and a negative result refuses it. The filter is called
        // directly, so the key is judged but never typed, and the text stays as set.
        EXPECT_EQ(kelNumericKeyFilter(c.key, 1, fEdit) >= 0, c.accepted);
    }
}

TEST_F(EditControl, ARefusedKeyNeverReachesTheControl)
{
    make({ { kDataType, KelData(KelAtom("KelNum<int>")) } });
    focus();
    // 'a' and '.' are refused for an integer type and the keys after them still get in, so "1a2.3"
    // arrives as "123".
    type("1a2.3");
    EXPECT_EQ(controlText(), "123");
    EXPECT_TRUE(fEdit->keyAccepted()) << "re-armed for the next message";

    // Many lines take every key.
    TearDown();
    SetUp();
    make({ { kDataType, KelData(KelAtom("KelNum<int>")) }, { kMultiLine, KelData(true) } });
    focus();
    type("1a");
    EXPECT_EQ(controlText(), "1a");
}

TEST_F(EditControl, ACopyCarriesNoOtherViewsKeyFilter)
{
    make({ { kDataType, KelData(KelAtom("KelNum<int>")) } });
    ASSERT_EQ(fEdit->getFilterData(), fEdit);

    // The filter's data is the view it was installed for. Carried over, it would make the copy
    // judge keys by the other view's text and leave it a pointer that may outlive that view.
    KelStringType copy(*fEdit);
    EXPECT_EQ(copy.getFilterFunc(), nullptr);
    EXPECT_EQ(copy.getFilterData(), nullptr);
    EXPECT_TRUE(copy.filterKey('a', 1)) << "no filter: every key";

    KelStringType assigned;
    int own = 0;
    // A filter that refuses every key, with data of its own, so the assignment has something to
    // clear and does not merely leave two nulls as they were.
    assigned.registerFilterFunc([](short, short, void*) -> short { return -1; }, &own);
    assigned = *fEdit;
    EXPECT_EQ(assigned.getFilterFunc(), nullptr);
    EXPECT_EQ(assigned.getFilterData(), nullptr);
    EXPECT_EQ(text(assigned.fString), text(fEdit->fString));

    // Mapped, the copy gets a filter of its own.
    copy.mapParent(fTop, nullptr, nullptr);
    EXPECT_EQ(copy.getFilterFunc(), &kelNumericKeyFilter);
    EXPECT_EQ(copy.getFilterData(), &copy);
    // The copy was never inserted in the shell, so TearDown does not know of it; it is unmapped
    // here while its parent still exists.
    copy.unmapParent();
}

TEST_F(EditControl, ALimitSetBeforeTheControlExistsHoldsOnceItIsMade)
{
    // Does not use make(), because the limit has to be set before mapParent creates the native
    // control. TearDown still expects fString to be listened to, hence the same call further down.
    fEdit = new KelStringType;
    fEdit->setStringLength(3);
    EXPECT_EQ(fEdit->getTextLimit(), 3);
    fTop->insertChild(KelRef<KelView>(fEdit));
    fEdit->showView();
    fEdit->setBoundsValue(KelRect(10, 10, 200, 40));
    fEdit->mapParent(fTop, nullptr, nullptr);
    fRecorder.listenTo(fEdit->fString);
    focus();
    type("abcd");
    EXPECT_EQ(controlText(), "abc");

    fEdit->setStringLength(5);
    // The new limit reaches the existing control: "abc" has room for two more, so "de" is taken
    // and "fg" is dropped.
    type("defg");
    EXPECT_EQ(controlText(), "abcde");
}

TEST_F(EditControl, GetLineReadsAtMostTheMaximumAndNothingForNone)
{
    make();
    SetWindowText(edit(), "hello");
    struct Case {
        short max;
        long count;
        const char* text;
    };
    // The result is the number of characters read, the smaller of the maximum and the line's
    // length: 2 gives "he", and 9 gives all 5 of "hello". Zero and negative maxima read nothing.
    const Case cases[] = { { -1, 0, "" }, { 0, 0, "" }, { 1, 1, "h" }, { 2, 2, "he" }, { 5, 5, "hello" },
                           { 9, 5, "hello" } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.max);
        // Starts with text in it, so an empty result shows that the string was really cleared.
        KelString out("untouched");
        EXPECT_EQ(fEdit->getLine(0, out, KelNum<short>(c.max)), c.count);
        EXPECT_EQ(text(out), c.text);
    }
}

TEST_F(EditControl, TheTextIsReadBackAsAtMost65534Characters)
{
    make();
    // One length exactly at the bound and one above it; both read back as 65534. WM_SETTEXT is not
    // held to an edit control's typing limit, so the control can be given the longer text.
    for (const std::size_t length : { std::size_t(65534), std::size_t(70000) }) {
        SCOPED_TRACE(length);
        const std::string longText(length, 'x');
        SendMessage(edit(), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(longText.c_str()));
        EXPECT_EQ(fEdit->getText().length(), 65534);
    }
    // Without a control, the value.
    KelStringType unmapped;
    unmapped.fString = "kept";
    EXPECT_EQ(text(unmapped.getText()), "kept");
}

// Widths in average characters plus 2, heights in lines plus the extra
// height; with "Size To Text" all three widths are the text's, within the
// character bounds.
TEST_F(EditControl, SizesInCharactersAndLines)
{
    struct Case {
        const char* name;
        bool multiLine;
        bool sizeToText;
        const char* text;
        long minChars, desiredChars, maxChars;
        long minLines, desiredLines, maxLines;
    };
    // The rows with one line carry line counts of 4 and 9 on purpose in the first case: they must
    // have no effect on a single line's height.
    const Case cases[] = {
        { "one line", false, false, "", 5, 10, 20, 1, 4, 9 },
        { "many lines", true, false, "", 5, 10, 20, 2, 4, 9 },
        { "one line to its text", false, true, "abcdefghij", 5, 10, 20, 1, 1, 1 },
        { "text below the minimum", false, true, "ab", 5, 10, 20, 1, 1, 1 },
        { "text above the maximum", false, true, "abcdefghijklmnopqrstuvwxyz", 5, 10, 20, 1, 1, 1 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        make({ { kMultiLine, KelData(c.multiLine) }, { kSizeToText, KelData(c.sizeToText) },
               { KelAtom("Min Chars"), KelData(c.minChars) }, { KelAtom("Desired Chars"), KelData(c.desiredChars) },
               { KelAtom("Max Chars"), KelData(c.maxChars) }, { KelAtom("Min Lines"), KelData(c.minLines) },
               { KelAtom("Desired Lines"), KelData(c.desiredLines) }, { KelAtom("Max Lines"), KelData(c.maxLines) } });
        KelString value(c.text);
        // The value is set before the sizes are read, because with "Size To Text" the widths come
        // from it.
        fEdit->setString(value);
        fEdit->requestNewBounds(fEdit, false);
        KelStyle* style = fEdit->getStyle();
        const long w = style->averageCharWidth();
        const long h = style->textHeight();
        const long extra = fEdit->getExtraHeight();
        TEXTMETRICA metric {};
        ASSERT_TRUE(style->getTextMetric(metric));
        // For example, a descent of 3 gives 6 extra pixels, against a fixed 2 with the Windows 95
        // look.
        EXPECT_EQ(extra, kelIsWin95Interface() ? 2 : 2 * metric.tmDescent);
        if (c.sizeToText) {
            const long textWidth = fEdit->getTextWidth(value, -1, false) + 2;
            // The text's width is held between the two bounds, each with the same 2 added. With an
            // average width of 6, the bounds for 5 and 20 characters are 32 and 122: a text of 62
            // stays 62, one of 14 becomes 32, and one of 160 becomes 122.
            const long expected = std::min(std::max(c.minChars * w + 2, textWidth), c.maxChars * w + 2);
            EXPECT_EQ(fEdit->minDrawableWidth(), expected);
            EXPECT_EQ(fEdit->desiredDrawableWidth(), expected);
            EXPECT_EQ(fEdit->maxDrawableWidth(), expected);
        } else {
            EXPECT_EQ(fEdit->minDrawableWidth(), c.minChars * w + 2);
            EXPECT_EQ(fEdit->desiredDrawableWidth(), c.desiredChars * w + 2);
            EXPECT_EQ(fEdit->maxDrawableWidth(), c.maxChars * w + 2);
        }
        if (c.multiLine) {
            EXPECT_EQ(fEdit->minDrawableHeight(), c.minLines * h + extra);
            EXPECT_EQ(fEdit->desiredDrawableHeight(), c.desiredLines * h + extra);
            EXPECT_EQ(fEdit->maxDrawableHeight(), c.maxLines * h + extra);
        } else {
            EXPECT_EQ(fEdit->minDrawableHeight(), h + extra);
            EXPECT_EQ(fEdit->maxDrawableHeight(), h + extra);
        }
        // Only many lines can use more height than the maximum, while extra width is accepted in
        // both modes.
        EXPECT_EQ(fEdit->canBeBiggerThanMax(kelYAxis), c.multiLine);
        EXPECT_TRUE(fEdit->canBeBiggerThanMax(kelXAxis));
    }
}

TEST_F(EditControl, TheStoredFormLeavesDefaultsOutAndReadsTheOlderKeys)
{
    KelStringType plain;
    // The table comes back by reference but belongs to the caller, which is why it is deleted
    // through its address below.
    KelTable& defaults = plain.getProperties(false);
    for (const char* key : { "Border", "Client Edge", "Window Edge", "Size To Text", "Set On Every Key",
                             "Multi-Line", "Uses Default Key", "Do Word Wrap", "Min Lines", "Min Chars",
                             "Background", "Margin", "Caption is Visible" })
        EXPECT_FALSE(defaults.entryExists(KelAtom(key))) << key;
    delete &defaults;

    KelTable older;
    older.set(KelAtom("Show Border"), KelData(false));
    older.set(KelAtom("Show Client Bevel"), KelData(false));
    older.set(KelAtom("Show Window Bevel"), KelData(true));
    older.set(KelAtom("Size to Text"), KelData(true));
    older.set(kMultiLine, KelData(true));
    older.set(kUsesDefaultKey, KelData(false));
    older.set(KelAtom("Min Lines"), KelData(3L));
    KelTable local;
    KelStringType read;
    read.setProperties(older, local, false);
    EXPECT_FALSE(read.borderIsShowing());
    EXPECT_FALSE(read.clientEdge());
    EXPECT_TRUE(read.windowEdge());
    EXPECT_TRUE(read.sizeToText());
    EXPECT_FALSE(read.usesDefaultKey());

    KelTable& written = read.getProperties(false);
    // What was read under "Show Border" comes out under the current key, so reading and writing an
    // old table moves it to the new names.
    EXPECT_FALSE(static_cast<bool>(written.get(KelAtom("Border"))));
    EXPECT_TRUE(static_cast<bool>(written.get(kSizeToText)));
    EXPECT_FALSE(written.entryExists(KelAtom("Size to Text"))) << "only the current key is written";
    EXPECT_FALSE(static_cast<bool>(written.get(kUsesDefaultKey))) << "written for many lines";
    EXPECT_EQ(static_cast<long>(written.get(KelAtom("Min Lines"))), 3);
    delete &written;

    // One line: "Uses Default Key" is neither read nor written.
    KelTable single;
    // True is given on purpose: had a single line read the entry, the check below would see it.
    single.set(kUsesDefaultKey, KelData(true));
    KelStringType oneLine;
    oneLine.setProperties(single, local, false);
    EXPECT_FALSE(oneLine.usesDefaultKey());
}
