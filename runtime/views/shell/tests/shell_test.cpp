// The shell: modality over the main shells, OK and Cancel as the order of
// what they do, the window styles a description gives and what it stores,
// the menu commands and notifications it passes on, the window size its
// main view allows, a window that cannot be made, and the stored placement.
#include <shell.hpp>

#include "boxes/tests/boxfixture.hpp"
#include "shell/shelllinks.hpp"

#include <edit.hpp>
#include <fielddesc.hpp>
#include <framewk.hpp>
#include <kelapp.hpp>
#include <kelmessages.hpp>
#include <metaobj.hpp>
#include <regtab.hpp>
#include <seq.hpp>
#include <sigdesc.hpp>
#include <table.hpp>

#include <platform/afx_app.hpp>
#include <platform/afx_frame.hpp>
#include <platform/afx_geometry.hpp>
#include <platform/controls.hpp>
#include <platform/messages.hpp>
#include <platform/registry.hpp>
#include <platform/user.hpp>
#include <platform/window.hpp>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>
#include "tempfolder.hpp"

namespace {

// The one list that callbacks, editor, object and menu entries all write to, so that a single
// comparison checks both what happened and in which order. It lives as long as the program: a test
// that reads it has to clear it first.
std::vector<std::string>& log()
{
    static std::vector<std::string> lines;
    return lines;
}

// A top-level window the shell takes as its own, as a frame class would.
class Window {
public:
    // The size is that of the whole window, frame included. The default style has no frame, so the
    // client area is then as large as the window.
    explicit Window(DWORD style = WS_POPUP | WS_VISIBLE, int width = 200, int height = 120)
    {
        WNDCLASS wc {};
        wc.lpfnWndProc = DefWindowProc;
        wc.lpszClassName = "ShellLayerTest";
        // Each Window registers the same class again. The result is not looked at, since the class
        // is there after the first call and CreateWindowEx needs no more than that.
        RegisterClass(&wc);
        fHandle = CreateWindowEx(0, "ShellLayerTest", "", style, 0, 0, width, height, nullptr, nullptr, nullptr,
                                 nullptr);
        fWnd.Attach(fHandle);
    }
    ~Window()
    {
        // Detached first, because a CWnd that still holds a handle destroys that window in its own
        // destructor. The handle is tested afterwards because closing a shell may already have
        // destroyed the window.
        fWnd.Detach();
        if (IsWindow(fHandle))
            DestroyWindow(fHandle);
    }
    void give(KelShell& shell)
    {
        // The shell only borrows fWnd. Whoever calls this must set the shell's CWnd back to null
        // before the Window goes.
        shell.isOwnWindow(true);
        shell.setCWnd(&fWnd);
    }
    HWND fHandle { nullptr };
    CWnd fWnd;
};

// A counted shell with a window, registered as a main view.
struct Main {
    // The count taken here keeps the shell alive through closeShell, so a test can still question
    // it afterwards. The window is a member and therefore exists before this body runs.
    explicit Main(KelShell* owner = nullptr)
    {
        shell = new KelShell;
        shell->incrementRefCount();
        window.give(*shell);
        shell->setOwnerShell(owner);
        KelShell::addMainView(shell);
    }
    ~Main()
    {
        // The members are destroyed after this body, so the shell lets go of the window while it
        // still exists. The count is given back last, since that may delete the shell.
        KelShell::removeMainView(shell);
        shell->setCWnd(nullptr);
        shell->decrementRefCount();
    }
    bool enabled() const { return IsWindowEnabled(window.fHandle) != FALSE; }
    KelShell* shell;
    Window window;
};

} // namespace

// Two application-modal shells and a modal one over an owner, opened and
// closed in either order: each main shell is enabled again only when every
// shell that disabled it has gone.
TEST(ShellModality, EveryMainShellIsEnabledAgainOnlyWhenEveryShellHoldingItHasGone)
{
    twResetWindows();
    // The table as it is printed: A, B, and each open dialog's own window.
    struct Row {
        std::string what;
        std::string states;
    };
    // Plays the steps on fresh shells and returns one row for each step. A step is the dialog's
    // number and whether it opens (true) or closes. Dialogs 0 and 1 are application-modal and have
    // no owner; dialog 2 is modal over A.
    auto run = [](const std::vector<std::pair<int, bool>>& steps) {
        Main a;
        Main b;
        // Declared after A and B, so any dialog still open is destroyed before the shells it may
        // hold.
        std::vector<std::unique_ptr<Main>> dialogs(3);
        std::vector<std::string> table;
        for (auto [which, open] : steps) {
            if (open) {
                dialogs[which] = std::make_unique<Main>(which == 2 ? a.shell : nullptr);
                dialogs[which]->shell->setModality(which == 2 ? kelModalModality : kelApplicationModality);
            } else {
                // The holds on other shells are released while the dialog still exists; only then
                // is it destroyed. The row is taken after both.
                dialogs[which]->shell->shutDownModal();
                dialogs[which].reset();
            }
            // One character each for A, B, X, Y and Z: 1 enabled, 0 disabled, - not open. After X
            // opens the row is 001--: A and B are disabled, X is enabled and the other two are
            // closed.
            std::string row;
            row += a.enabled() ? '1' : '0';
            row += b.enabled() ? '1' : '0';
            for (auto& d : dialogs)
                row += d ? (d->enabled() ? '1' : '0') : '-';
            table.push_back(row);
        }
        return table;
    };
    using Steps = std::vector<std::pair<int, bool>>;
    using Table = std::vector<std::string>;
    // Columns: A, B, application-modal X, application-modal Y, modal Z over A.
    EXPECT_EQ(run(Steps { { 0, true }, { 1, true }, { 0, false }, { 1, false } }),
              (Table { "001--", "0001-", "00-1-", "11---" }))
        << "closed in the order opened";
    // The mirror image: Y opens first and X disables it. When Y closes, X goes on holding A and B,
    // which gives 001--.
    EXPECT_EQ(run(Steps { { 1, true }, { 0, true }, { 1, false }, { 0, false } }),
              (Table { "00-1-", "0010-", "001--", "11---" }))
        << "closed in the other order";
    // Z holds only its owner A and leaves X enabled, hence 001-1. A is now held twice, so closing
    // Z leaves it disabled until X goes too.
    EXPECT_EQ(run(Steps { { 0, true }, { 2, true }, { 2, false }, { 0, false } }),
              (Table { "001--", "001-1", "001--", "11---" }))
        << "a modal shell over an owner an application-modal one holds";
    // When X closes first, B has no holder left and is enabled, while A is still held by Z: 01--1.
    EXPECT_EQ(run(Steps { { 0, true }, { 2, true }, { 0, false }, { 2, false } }),
              (Table { "001--", "001-1", "01--1", "11---" }))
        << "the modal shell outlives the application-modal one: the owner stays held";
    twResetWindows();
}

TEST(ShellModality, ChangingTheModalityOfAnOpenShellMovesWhatItHolds)
{
    twResetWindows();
    Main a;
    Main b;
    Main dialog(a.shell);
    // Modal disables the owner alone, so B stays enabled until the modality becomes
    // application-wide.
    dialog.shell->setModality(kelModalModality);
    EXPECT_FALSE(a.enabled());
    EXPECT_TRUE(b.enabled());
    dialog.shell->setModality(kelApplicationModality);
    EXPECT_FALSE(a.enabled());
    EXPECT_FALSE(b.enabled());
    // A count of 2 would mean that the old hold was kept beside the new one; A would then stay
    // disabled after the change to modeless below.
    EXPECT_EQ(a.shell->getDisableCount(), 1) << "the modal hold went as the application-wide one came";
    dialog.shell->setModality(kelModelessModality);
    EXPECT_TRUE(a.enabled());
    EXPECT_TRUE(b.enabled());
    twResetWindows();
}

namespace {

// Notes the calls that Update On OK and Refresh On Cancel are expected to cause, so their place
// among the callbacks shows in the log.
class LoggedObject : public KelObject {
public:
    void update() override { log().push_back("object updated"); }
    void refresh() override { log().push_back("object refreshed"); }
};

// Replaces what confirm and cancel would do with a log line, so only the moment of the call is
// tested.
class LoggedEditor : public KelEditor {
public:
    void confirm() override { log().push_back("editor confirmed"); }
    void cancel() override { log().push_back("editor cancelled"); }
};

// The answer validate gives. It is shared by all tests, so SetUp puts it back to true after a test
// that refused.
bool gAllow = true;

// The reason is logged as its number: in these tests OK arrives as 0 and Cancel as 2. The line is
// written even when the answer is a refusal.
bool validate(void*, KelDialog*, KelObject*, KelDialogReason reason)
{
    log().push_back("validate " + std::to_string(reason));
    return gAllow;
}

void done(void*, KelObject*, KelDialogReason reason)
{
    log().push_back("done " + std::to_string(reason));
}

void closed(void*, KelObject*, KelDialogReason reason)
{
    log().push_back("closed " + std::to_string(reason));
}

// A dialog over an owner, with an editor, the three callbacks and a window
// whose state each callback notes.
class Dialog : public ::testing::Test {
protected:
    void SetUp() override
    {
        twResetWindows();
        log().clear();
        gAllow = true;
        // The owner has to exist first, since the dialog's shell is given it as its owner shell.
        fOwner = std::make_unique<Main>();
        fDialog = std::make_unique<Main>(fOwner->shell);
        fObject = new LoggedObject;
        // The fixture's own count: closing the shell drops its editor, and the object must still
        // be there for the checks and for TearDown.
        fObject->incrementRefCount();
        auto* editor = new LoggedEditor;
        // getParentObject hands out a reference, so this assignment sets the object the editor
        // works on.
        editor->getParentObject() = fObject;
        KelShell* shell = fDialog->shell;
        shell->setEditor(editor);
        shell->fValidateCallback = validate;
        // Notes whether the window can still be seen when the callback runs, then logs the reason
        // through done. The data argument is the shell itself.
        shell->fDoneCallback = [](void* data, KelObject* object, KelDialogReason reason) {
            auto* s = static_cast<KelShell*>(data);
            log().push_back(std::string("window ") + (IsWindowVisible(s->getHWND()) ? "shown" : "hidden"));
            done(data, object, reason);
        };
        shell->fCloseCallback = closed;
        // Takes the hold on the owner that the tests watch being released.
        shell->setModality(kelModalModality);
        shell->showView();
    }
    void TearDown() override
    {
        // The focus view is a static that outlives the test, so it is cleared before the views go.
        // The dialog then goes before its owner, the reverse of the order in which they were made.
        KelView::fCurrentFocusView = nullptr;
        fDialog.reset();
        fOwner.reset();
        fObject->decrementRefCount();
        twResetWindows();
    }
    // The application's message pre-processing: the posted close message
    // closes the shell it names.
    void handleCloseMessage()
    {
        std::vector<MSG> posted;
        MSG message {};
        // The messages are gathered first and handled afterwards, so nothing that closing posts is
        // picked up in the same round. Other messages from WM_USER upwards are taken off the queue
        // and dropped.
        while (PeekMessage(&message, fDialog->window.fHandle, WM_USER, 0xFFFF, PM_REMOVE))
            if (message.message == KEL_SHELL_OK || message.message == KEL_SHELL_CANCEL)
                posted.push_back(message);
        for (const MSG& m : posted) {
            log().push_back(m.message == KEL_SHELL_OK ? "KEL_SHELL_OK handled" : "KEL_SHELL_CANCEL handled");
            auto* shell = reinterpret_cast<KelShell*>(m.lParam);
            // The message carries only the shell's address, which may be stale by now: the shell
            // is asked for its state only after isLiveView has confirmed it. A shell already
            // closing is not closed again.
            if (KelView::isLiveView(shell) && !shell->isClosing())
                KelShell::closeShell(shell, m.message == KEL_SHELL_OK ? kelCloseOK : kelCloseCancel);
        }
    }
    std::unique_ptr<Main> fOwner;
    std::unique_ptr<Main> fDialog;
    LoggedObject* fObject { nullptr };
};

} // namespace

// The expected log is the contract for OK: the window is hidden before the done callback runs,
// both callbacks come before the editor is confirmed, and the object is updated last. The owner is
// held until the posted message is handled, not just until the press.
TEST_F(Dialog, OKValidatesPostsOnceAndClosesOnTheNextMessageInOrder)
{
    KelShell* shell = fDialog->shell;
    KelTable options;
    options.set(KelAtom("Update On OK"), KelData(true));
    KelTable none;
    // Only the flag matters here; re-applied so the window keeps its state.
    shell->setProperties(options, none, true);
    // The options name no modality, and a description without one gives a modeless shell, so the
    // modal hold is set again.
    shell->setModality(kelModalModality);
    EXPECT_FALSE(fOwner->enabled());

    // Pressed twice before any message is handled. Both presses run the validation, giving two
    // lines of validate 0, but only one close message may be in the queue.
    shell->okView();
    shell->okView();
    log().push_back(std::string("owner ") + (fOwner->enabled() ? "enabled" : "disabled") + " until handled");
    handleCloseMessage();
    log().push_back(std::string("owner ") + (fOwner->enabled() ? "enabled" : "disabled"));
    log().push_back(std::string("main view ") + (KelShell::searchMainView(shell) < 0 ? "unregistered" : "registered"));
    log().push_back(std::string("focus ") + (GetFocus() == fOwner->window.fHandle ? "at the owner" : "elsewhere"));
    const std::vector<std::string> expected {
        "validate 0",
        "validate 0",
        "owner disabled until handled",
        "KEL_SHELL_OK handled",
        "window hidden",
        "done 0",
        "closed 0",
        "editor confirmed",
        "object updated",
        "owner enabled",
        "main view unregistered",
        "focus at the owner",
    };
    EXPECT_EQ(log(), expected) << "the second press posts nothing: one close message names the shell";
    EXPECT_EQ(shell->getCallbackReason(), 0);
    // Closing drops the editor; the shell itself is still alive through the count that Main holds.
    EXPECT_EQ(shell->getEditor(), nullptr);
}

// The first half refuses, the second allows, on the same shell. The refusal must therefore leave
// it fully usable: visible, with its editor, and still holding its owner.
TEST_F(Dialog, CancelRefreshesWithRefreshOnCancelAndARefusingValidationKeepsTheShellOpen)
{
    KelShell* shell = fDialog->shell;
    KelTable options;
    options.set(KelAtom("Refresh On Cancel"), KelData(true));
    KelTable none;
    shell->setProperties(options, none, true);
    shell->setModality(kelModalModality);

    // With a refusal the log stops at validate 2. A posted close message would show as a further
    // line once handleCloseMessage runs.
    gAllow = false;
    shell->cancelView();
    handleCloseMessage();
    EXPECT_EQ(log(), (std::vector<std::string> { "validate 2" })) << "refused: nothing posted, nothing closed";
    EXPECT_NE(shell->getEditor(), nullptr);
    EXPECT_TRUE(IsWindowVisible(fDialog->window.fHandle));
    EXPECT_FALSE(fOwner->enabled());

    // Cleared so that the second half is compared alone. Its order matches that of OK, with the
    // editor cancelled in place of confirmed and the object refreshed in place of updated.
    log().clear();
    gAllow = true;
    shell->cancelView();
    handleCloseMessage();
    const std::vector<std::string> expected {
        "validate 2", "KEL_SHELL_CANCEL handled", "window hidden", "done 2", "closed 2", "editor cancelled",
        "object refreshed",
    };
    EXPECT_EQ(log(), expected);
    EXPECT_TRUE(fOwner->enabled());
}

namespace {

// Builds a table from key and value pairs. Keys not listed are absent, which is how a case asks
// for the default; a key listed twice keeps its last value.
KelTable description(std::initializer_list<std::pair<const char*, KelData>> entries)
{
    KelTable table;
    for (const auto& [key, value] : entries)
        table.set(KelAtom(key), value);
    return table;
}

// The type name is part of the value. Under the key Modality State, the value 2 of
// KelDialogModality is modal, while for the older KelModality it is 3 that means modal.
KelData enumValue(const char* type, long value)
{
    return KelData(KelEnum(static_cast<_KelAtomRecord*>(KelAtom(type)), value));
}

} // namespace

TEST(ShellDescription, EachDescriptionGivesItsWindowStyles)
{
    // The caption with all its buttons, the state of a modeless shell that asks for nothing else.
    // Cases that lose a button spell out the remaining bits instead.
    constexpr unsigned long kCaption = WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX;
    struct Case {
        const char* what;
        KelTable table;
        unsigned long style;
        unsigned long exStyle;
        KelModality modality;
    };
    // Each case gives only the keys that matter to it. For example, KelDialogModality 2 makes the
    // shell modal, which takes WS_MINIMIZEBOX out of kCaption and leaves the other three parts.
    // Out-of-range values, such as border 9 or modality 7 and -1, must fall back to the resizing
    // border and to modeless.
    Case cases[] = {
        { "no description: a resizing border and a full caption", description({}),
          WS_THICKFRAME | kCaption, 0, kelModelessModality },
        { "no title bar: no caption whatever the buttons say",
          description({ { "Title Bar", KelData(false) }, { "Minimize Button Is Visible", KelData(true) } }),
          WS_THICKFRAME, 0, kelModelessModality },
        { "the older title bar key", description({ { "Show Title Bar", KelData(false) } }), WS_THICKFRAME, 0,
          kelModelessModality },
        { "a modal shell has no minimize box",
          description({ { "Modality State", enumValue("KelDialogModality", 2) } }),
          WS_THICKFRAME | WS_CAPTION | WS_SYSMENU | WS_MAXIMIZEBOX, 0, kelModalModality },
        { "a thin border without buttons",
          description({ { "Shell Border Type", enumValue("KelShellBorderType", 1) },
                        { "Maximize Button Is Visible", KelData(false) },
                        { "System Menu", KelData(false) } }),
          WS_BORDER | WS_CAPTION | WS_MINIMIZEBOX, 0, kelModelessModality },
        { "a dialog frame", description({ { "Shell Border Type", enumValue("KelShellBorderType", 3) } }),
          WS_POPUP | kCaption, WS_EX_DLGMODALFRAME, kelModelessModality },
        { "a border past the enumeration takes the resizing one",
          description({ { "Shell Border Type", enumValue("KelShellBorderType", 9) } }), WS_THICKFRAME | kCaption, 0,
          kelModelessModality },
        { "Top Level Window wins over App Top Level",
          description({ { "Top Level Window", KelData(true) }, { "App Top Level", KelData(true) } }),
          WS_THICKFRAME | WS_CAPTION | WS_SYSMENU | WS_MAXIMIZEBOX, WS_EX_TOPMOST, kelTopLevelModality },
        { "App Top Level alone is modeless",
          description({ { "Modality State", enumValue("KelDialogModality", 2) }, { "App Top Level", KelData(true) } }),
          WS_THICKFRAME | kCaption, 0, kelModelessModality },
        { "an old KelModality 0 is modeless",
          description({ { "Modality State", enumValue("KelModality", 0) } }), WS_THICKFRAME | kCaption, 0,
          kelModelessModality },
        { "an old KelModality 3 is modal", description({ { "Modality State", enumValue("KelModality", 3) } }),
          WS_THICKFRAME | WS_CAPTION | WS_SYSMENU | WS_MAXIMIZEBOX, 0, kelModalModality },
        { "an old KelModality 5 is modeless", description({ { "Modality State", enumValue("KelModality", 5) } }),
          WS_THICKFRAME | kCaption, 0, kelModelessModality },
        { "a modality past the enumeration takes Modeless",
          description({ { "Modality State", enumValue("KelDialogModality", 7) } }), WS_THICKFRAME | kCaption, 0,
          kelModelessModality },
        { "a negative modality takes Modeless",
          description({ { "Modality State", enumValue("KelDialogModality", -1) } }), WS_THICKFRAME | kCaption, 0,
          kelModelessModality },
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new shell for every case, so no setting carries over from the one before.
        KelShell shell;
        KelTable parent;
        shell.setProperties(c.table, parent, false);
        unsigned long style = 0;
        unsigned long exStyle = 0;
        shell.computeWindowStyle(style, exStyle);
        EXPECT_EQ(style, c.style);
        // The client and window edge bits are masked out before comparing, so the table states
        // only the dialog frame and topmost bits.
        EXPECT_EQ(exStyle & ~static_cast<unsigned long>(WS_EX_CLIENTEDGE | WS_EX_WINDOWEDGE), c.exStyle);
        EXPECT_EQ(shell.getModality(), c.modality);
    }
}

// getProperties(false) writes the form to be stored, without values equal to their defaults;
// getProperties(true) writes every shell key, default or not. The instance keys appear in neither
// here, as they have their defaults and are no sheet keys.
TEST(ShellDescription, AStoredDescriptionLeavesOutItsDefaultsAndTheSheetWritesThemAll)
{
    KelShell shell;
    KelTable parent;
    KelTable stored = description({});
    shell.setProperties(stored, parent, false);
    // These keys have a default in the shell and must all appear in the sheet. A key added to the
    // shell's sheet belongs in this list.
    const char* const shellKeys[] = { "Shell Border Type", "Client Edge", "Window Edge", "Title Bar",
                                      "Minimize Button Is Visible", "Maximize Button Is Visible", "System Menu",
                                      "Cancel Key Cancels Window", "Use Local Brief Help", "Can Dock Toolbars",
                                      "Save Window Position", "Update On OK", "Refresh On Cancel",
                                      "Close Window Means", "Quit Application When Closed", "Modality State",
                                      "Toolbar Layout" };
    const char* const instanceKeys[] = { "Width", "Height", "Has Menu", "Menu Bar Name", "Attach Status Bar To",
                                         "Minimized Icon" };
    {
        KelTable& written = shell.getProperties(false);
        for (const char* key : shellKeys)
            EXPECT_FALSE(written.entryExists(KelAtom(key))) << key << " equals its default";
        for (const char* key : instanceKeys)
            EXPECT_FALSE(written.entryExists(KelAtom(key))) << key << " equals its default";
        EXPECT_FALSE(written.entryExists(KelAtom("Registry Name")));
        // getProperties returns a table by reference that the caller owns, so each one is deleted
        // here.
        delete &written;
    }
    {
        KelTable& sheet = shell.getProperties(true);
        for (const char* key : shellKeys)
            EXPECT_TRUE(sheet.entryExists(KelAtom(key))) << key;
        for (const char* key : instanceKeys)
            EXPECT_FALSE(sheet.entryExists(KelAtom(key))) << key << " is no sheet key";
        delete &sheet;
    }
    // Title Bar false and Width 120 must come back as given. Modality State 0 must be written too,
    // even though it is the value 0: being stored depends on differing from the default, not on
    // being non-zero.
    KelTable changed = description({ { "Title Bar", KelData(false) }, { "Width", KelData(120L) },
                                      { "Modality State", enumValue("KelDialogModality", 0) } });
    KelShell other;
    other.setProperties(changed, parent, false);
    KelTable& written = other.getProperties(false);
    EXPECT_FALSE(static_cast<bool>(written.get(KelAtom("Title Bar"))));
    EXPECT_EQ(static_cast<KelEnum>(written.get(KelAtom("Modality State"))).value(), 0);
    EXPECT_EQ(static_cast<long>(written.get(KelAtom("Width"))), 120);
    EXPECT_FALSE(static_cast<bool>(written.get(KelAtom("Minimize Button Is Visible"))))
        << "read as false without a title bar, which differs from its default";
    delete &written;
}

namespace {

// A menu bar's list of entries, as the menus will give it.
KelTypedSeq* gIdList = nullptr;

// An entry that can be told apart by name in the log; the name is joined with the identifier it
// was run with.
class Entry : public KelInteractor {
public:
    explicit Entry(const char* name) : fName(name) { }
    std::string fName;
};

// The shell's bar as the layers below the menus read it: a plain pointer,
// here one that the test's menu links know how to read.
struct MenuBarField : KelShell {
    // Going through a derived class gives access to the member. The pointer stored is really that
    // of a list; the test's link ignores the bar argument, so it is not used as a menu bar there.
    static void set(KelShell* shell, void* bar) { shell->*(&MenuBarField::fMenuBar) = static_cast<KelMenuBar*>(bar); }
};

} // namespace

TEST(ShellCommands, OnlyAMenuOrAcceleratorCommandOfALiveEntryReachesTheEntry)
{
    twResetWindows();
    Main main;
    KelShell* shell = main.shell;
    // The entries outlive the list, which counts them while it holds them.
    KelRef<Entry> zero(new Entry("zero"));
    KelRef<Entry> two(new Entry("two"));
    // setLength(2) after the first push leaves place 1 empty, so the list holds zero, nothing and
    // two at the identifiers 0, 1 and 2.
    KelTypedSeq list(kelObjectType, 4, false);
    list.pushValue(KelData(static_cast<KelProbeObject*>(zero)));
    list.setLength(2);
    list.pushValue(KelData(static_cast<KelProbeObject*>(two)));
    ASSERT_EQ(list.getLength(), 3);
    gIdList = &list;
    // The menus' own links come back at the end.
    const auto savedEntry = kelMenuEntry.get();
    const auto savedSelected = kelMenuSelected.get();
    // Answers null both past the end (3 and 1000) and for the empty place 1, where the cast of a
    // null pointer gives null again.
    kelMenuEntry = [](KelMenuBar*, long id) -> KelInteractor* {
        if (id >= gIdList->getLength())
            return nullptr;
        return dynamic_cast<KelInteractor*>(static_cast<KelProbeObject*>(gIdList->get(id)));
    };
    // The cast is sound because the list holds nothing but Entry objects.
    kelMenuSelected = [](KelInteractor* entry, long id) {
        log().push_back(static_cast<Entry*>(entry)->fName + " " + std::to_string(id));
    };
    MenuBarField::set(shell, &list);
    struct Case {
        const char* what;
        WPARAM wParam;
        LPARAM lParam;
        bool handled;
        const char* selected;
    };
    HWND control = main.window.fHandle;
    // The low word of wParam is the identifier, the high word 0 for a menu and 1 for an
    // accelerator. BN_CLICKED is 0 too, so the control's notification differs from the first case
    // only in its lParam, the control's handle. That is what the shell has to look at.
    const Case cases[] = {
        { "a menu command of entry 0", MAKEWPARAM(0, 0), 0, true, "zero 0" },
        { "an accelerator of the last entry", MAKEWPARAM(2, 1), 0, true, "two 2" },
        { "a control's notification with id 0", MAKEWPARAM(0, BN_CLICKED), reinterpret_cast<LPARAM>(control),
          false, "" },
        { "an empty place", MAKEWPARAM(1, 0), 0, false, "" },
        { "an id past the list", MAKEWPARAM(3, 0), 0, false, "" },
        { "an id of 1000", MAKEWPARAM(1000, 0), 0, false, "" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        log().clear();
        LRESULT result = 0;
        EXPECT_EQ(shell->handleEvent(result, main.window.fHandle, WM_COMMAND, c.wParam, c.lParam, false), c.handled);
        // For a command that is not handled the log has to stay empty, which is compared as an
        // empty string.
        EXPECT_EQ(log().empty() ? std::string() : log().front(), c.selected);
    }
    // A tracked pop-up takes its answer from a menu command only.
    KelShell::setTrackPopupMenuID(-1);
    LRESULT result = 0;
    EXPECT_FALSE(shell->handleEvent(result, main.window.fHandle, WM_COMMAND, MAKEWPARAM(0, BN_CLICKED),
                                    reinterpret_cast<LPARAM>(control), false));
    EXPECT_EQ(KelShell::getTrackPopupMenuID(), -1) << "a control's notification is no answer";
    EXPECT_TRUE(shell->handleEvent(result, main.window.fHandle, WM_COMMAND, MAKEWPARAM(2, 0), 0, false));
    EXPECT_EQ(KelShell::getTrackPopupMenuID(), 2);
    // The identifier is static and shared by all shells. Left at 2 or -1 it would reach into later
    // tests.
    KelShell::setTrackPopupMenuID(-2);
    // The list is a local that goes before the shell does, so the shell must not be left pointing
    // at it.
    MenuBarField::set(shell, nullptr);
    kelMenuEntry = savedEntry;
    kelMenuSelected = savedSelected;
    twResetWindows();
}

namespace {

// Counts the notifications sent back to either test control; it is set to zero before each case.
UINT gRebound = 0;

// Stands in for a control's window procedure. It answers only the rebound message itself, and the
// test windows inside and outside share it, so a notification sent to the wrong one would be
// counted too.
LRESULT CALLBACK control(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == KEL_REBOUND_NOTIFY) {
        ++gRebound;
        return 7;
    }
    return DefWindowProc(window, message, wParam, lParam);
}

} // namespace

TEST(ShellCommands, ANotificationGoesBackOnlyToAControlInsideTheShellsWindow)
{
    twResetWindows();
    Main main;
    WNDCLASS wc {};
    wc.lpfnWndProc = control;
    wc.lpszClassName = "ShellLayerControl";
    RegisterClass(&wc);
    // A child of the shell's window, which is also why it is not destroyed by hand: it goes with
    // its parent. The second window has no parent and is destroyed at the end.
    HWND inside = CreateWindowEx(0, "ShellLayerControl", "", WS_CHILD, 0, 0, 10, 10, main.window.fHandle, nullptr,
                                 nullptr, nullptr);
    HWND outside = CreateWindowEx(0, "ShellLayerControl", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr,
                                  nullptr);
    struct Case {
        const char* what;
        HWND from;
        bool handled;
        UINT rebound;
    };
    // Only a live window below the shell's own gets its notification back. The shell's own window
    // counts as outside, and the last handle is a number that belongs to no window.
    const Case cases[] = {
        { "a control inside", inside, true, 1 },
        { "a window outside", outside, false, 0 },
        { "the shell's own window", main.window.fHandle, false, 0 },
        { "no window", nullptr, false, 0 },
        { "a window that is gone", reinterpret_cast<HWND>(0x7FFF0), false, 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        gRebound = 0;
        NMHDR header {};
        header.hwndFrom = c.from;
        LRESULT result = 0;
        EXPECT_EQ(main.shell->handleEvent(result, main.window.fHandle, WM_NOTIFY, 0,
                                          reinterpret_cast<LPARAM>(&header), false),
                  c.handled);
        EXPECT_EQ(gRebound, c.rebound);
    }
    LRESULT result = 0;
    // An lParam of 0 means there is no NMHDR to read; the shell must refuse before looking at
    // hwndFrom.
    EXPECT_FALSE(main.shell->handleEvent(result, main.window.fHandle, WM_NOTIFY, 0, 0, false)) << "no header";
    DestroyWindow(outside);
    twResetWindows();
}

namespace {

// A frame class's mapping: the window made with the shell's styles.
class FrameShell : public KelShell {
public:
    void doMapping(const KelRef<KelShell>&, const KelRef<KelContainer>&, KelTypedSeq*, KelTypedSeq* list) override
    {
        // Returning before fMapping is set and before the shell is registered leaves the state of
        // a frame whose window could not be made.
        if (fRefuse)
            return;
        fMapping = true;
        unsigned long style = 0;
        unsigned long exStyle = 0;
        // The styles come from the shell's description, so the frame width measured later belongs
        // to the border the description asked for. WS_VISIBLE is added on top.
        computeWindowStyle(style, exStyle);
        fWindow = std::make_unique<Window>(style | WS_VISIBLE, 200, 150);
        fWindow->give(*this);
        // The window is handed over first, then the shell is registered, and only then updated,
        // since the update works on the shell's window and its main view.
        KelShell::addMainView(this);
        KelRef<KelView> main(childView(0));
        updateShellWindow(main, list);
    }
    ~FrameShell() override
    {
        // The window member is destroyed after this body, so the shell lets go of it here while it
        // still exists.
        setCWnd(nullptr);
    }
    bool fRefuse { false };
    std::unique_ptr<Window> fWindow;
};

} // namespace

TEST(ShellLayout, AFrameIsNeverSizedWiderThanItsMainViewAllowsPlusFrameAndOutline)
{
    twResetWindows();
    KelRef<FrameShell> shell(new FrameShell);
    KelTable description;
    KelTable parent;
    shell->setProperties(description, parent, false);
    // The view allows widths from 100 to 300 and heights from 50 to 400; the checks below use the
    // two widths.
    auto* main = new SizedView(KelGeometry(100, 300, 200), KelGeometry(50, 400, 100));
    shell->insertChild(main);
    shell->mapParent(nullptr, nullptr, nullptr);
    HWND window = shell->getHWND();
    ASSERT_TRUE(window);
    const long frame = shell->getFrameWidth();
    EXPECT_GT(frame, 0) << "a resizing border with a caption";
    // The view's maximum applies to the view, while Windows sizes the whole window: the frame and
    // the outline are added to the 300.
    const long limit = 300 + frame + shell->getOutlineWidth();

    MINMAXINFO info {};
    LRESULT result = 0;
    shell->handleEvent(result, window, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info), false);
    EXPECT_EQ(info.ptMaxTrackSize.x, limit);
    // Compared as a lower bound only, since the smallest window may have to be wider than the
    // view's 100 and the frame.
    EXPECT_GE(info.ptMinTrackSize.x, 100 + frame);

    // One below the limit and the limit itself must pass unchanged; one above it and 2000 must
    // both come out as the limit.
    const long wanted[] = { limit - 1, limit, limit + 1, 2000 };
    for (long cx : wanted) {
        SCOPED_TRACE(cx);
        WINDOWPOS position {};
        position.hwnd = window;
        // SWP_NOSIZE is left out on purpose of the check: with it cx and cy would not count as a
        // request for a new size.
        position.flags = SWP_NOMOVE | SWP_NOZORDER;
        position.cx = static_cast<int>(cx);
        position.cy = 120 + shell->getFrameHeight();
        shell->handleEvent(result, window, WM_WINDOWPOSCHANGING, 0, reinterpret_cast<LPARAM>(&position), false);
        EXPECT_EQ(position.cx, std::min(cx, limit));
    }
    // A static switch for all containers. While it is on, the same 2000 that was cut above passes
    // unchanged; it is switched off again at once so that later tests are clamped as usual.
    KelContainer::fRegistrySize = true;
    WINDOWPOS position {};
    position.flags = SWP_NOMOVE | SWP_NOZORDER;
    position.cx = 2000;
    position.cy = 120;
    shell->handleEvent(result, window, WM_WINDOWPOSCHANGING, 0, reinterpret_cast<LPARAM>(&position), false);
    EXPECT_EQ(position.cx, 2000) << "sizes from the registry are not clamped";
    KelContainer::fRegistrySize = false;
    shell->cancel();
    twResetWindows();
}

TEST(ShellLayout, AShellWhoseWindowCannotBeMadeStopsMappingAndItsDialogFails)
{
    twResetWindows();
    log().clear();
    KelRef<FrameShell> shell(new FrameShell);
    // Makes doMapping return without a window, after which mapParent has to notice by itself that
    // the mapping failed.
    shell->fRefuse = true;
    shell->fDoneCallback = done;
    shell->insertChild(new SizedView(10, 20, 30));
    shell->mapParent(nullptr, nullptr, nullptr);
    EXPECT_FALSE(shell->fMapping);
    EXPECT_EQ(KelShell::searchMainView(shell), -1);
    EXPECT_EQ(shell->getCallbackReason(), kelCreateFailed);
    // The failure reaches the caller through the done callback, with kelCreateFailed as 3. No
    // validation and no close callback are set, so this is the only line to expect.
    EXPECT_EQ(log(), (std::vector<std::string> { "done 3" }));
    // An OK on a shell without a window must not run the done callback a second time, so the log
    // stays at one line.
    shell->okView();
    EXPECT_EQ(log().size(), 1u) << "nothing to close in a window that is not there";
    twResetWindows();
}

namespace {

class PlacementFrame : public KelFramework {
public:
    KelRef<KelRegistryTable> getRegistryTable() override
    {
        // A new table on every call, so each caller starts at the root key and pushes its own path
        // from there.
        return KelRef<KelRegistryTable>(
            new KelRegistryTable(KelString("Software\\Tarnwick Shell Tests", 0), HKEY_CURRENT_USER));
    }
};

class Placement : public ::testing::Test {
protected:
    void SetUp() override
    {
        twResetWindows();
        // Each test gets a folder of its own, named in TW_CONFIG_DIR before the registry is reset,
        // so no test meets the values another one stored.
        fDir = testing_support::makeTempFolder("/tmp/shell-placement-XXXXXX");
        ::setenv("TW_CONFIG_DIR", fDir.c_str(), 1);
        twResetRegistry();
        fFrame = new PlacementFrame;
        // The shell finds the registry table through the main frame, so this must be set before
        // any placement is read or written.
        KelFramework::fMainFrame = fFrame;
        fApp = std::make_unique<CWinApp>("Shell Tests");
    }
    void TearDown() override
    {
        fApp.reset();
        // The static pointer is cleared before the last reference is dropped, so it does not point
        // at a deleted frame.
        KelFramework::fMainFrame = nullptr;
        fFrame = KelRef<KelFramework>();
        ::unsetenv("TW_CONFIG_DIR");
        twResetRegistry();
        std::filesystem::remove_all(fDir);
        twResetWindows();
    }
    // Opens the key under which a shell's placement is stored: the class edited, followed by
    // ::Main View. The same path serves for checking what a close wrote and for preparing what a
    // shell will read.
    KelRef<KelRegistryTable> entry(const char* name)
    {
        KelRef<KelRegistryTable> table = fFrame->getRegistryTable();
        table->pushKey(KelString("Window Position", 0));
        table->pushKey(KelString(name, 0));
        return table;
    }
    std::string fDir;
    KelRef<KelFramework> fFrame;
    // The show command lives in the application object.
    std::unique_ptr<CWinApp> fApp;
};

} // namespace

TEST_F(Placement, TheShowCommandStoredForEachWayAWindowWasLeft)
{
    struct Case {
        const char* what;
        int (*leave)(HWND window);
        unsigned long stored;
    };
    // The stored numbers are ShowWindow commands: 3 maximised, 2 minimised, 5 shown, 0 hidden. A
    // window minimised from maximised stores 3, so that it comes back maximised.
    const Case cases[] = {
        { "maximised", [](HWND w) { return ShowWindow(w, SW_SHOWMAXIMIZED); }, 3 },
        { "minimised from maximised",
          [](HWND w) {
              ShowWindow(w, SW_SHOWMAXIMIZED);
              return ShowWindow(w, SW_SHOWMINIMIZED);
          },
          3 },
        { "minimised from normal", [](HWND w) { return ShowWindow(w, SW_SHOWMINIMIZED); }, 2 },
        { "normal and shown", [](HWND w) { return ShowWindow(w, SW_SHOWNORMAL); }, 5 },
        { "normal and hidden", [](HWND w) { return ShowWindow(w, SW_HIDE); }, 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Main main;
        main.shell->setSaveWindowPos(true);
        main.shell->setClassNameEdited(KelAtom("Editor"));
        // Gives the window a normal place before it is left: 40 plus the width 200 makes the right
        // edge 240. Those edges are expected in every case, so a maximised or minimised window
        // must store its normal rectangle and not its present one.
        SetWindowPos(main.window.fHandle, nullptr, 40, 30, 200, 120, SWP_NOZORDER);
        c.leave(main.window.fHandle);
        main.shell->isOwnWindow(true);
        const bool hidden = c.stored == 0;
        // Called on the base class by name, which sets the interactor's show state without the
        // shell's own handling, so the window stays as the case left it.
        main.shell->KelInteractor::state(kelShowState, !hidden);
        KelShell* closing = main.shell;
        // Closing is what writes the placement. The registry is read only afterwards, through a
        // table of its own.
        KelShell::closeShell(closing, kelCloseCancel);
        KelRef<KelRegistryTable> table = entry("Editor::Main View");
        EXPECT_EQ(table->getRegLong(KelString("windowShowCmd", 0)), c.stored);
        EXPECT_EQ(static_cast<long>(table->getRegLong(KelString("Left", 0))), 40);
        EXPECT_EQ(static_cast<long>(table->getRegLong(KelString("Right", 0))), 240);
    }
}

TEST_F(Placement, AStoredPlacementIsPutBackOnTheScreenWithItsShowCommand)
{
    struct Case {
        const char* what;
        long left;
        long showCmd; // -1: none stored
        bool plainWhenMinimized;
        int command;
        bool answer;
        long placedLeft;
    };
    // Only a stored 0 gives the answer false. A missing command and the unusable 77 both become 5,
    // and 2 becomes 5 unless the caller asks to keep it.
    const Case cases[] = {
        { "maximised", 100, 3, true, 3, true, 100 },
        { "minimised shows plainly through the hook", 100, 2, true, 5, true, 100 },
        { "minimised kept when asked", 100, 2, false, 2, true, 100 },
        { "hidden asks for no show", 100, 0, true, 0, false, 100 },
        { "no show command stored: a plain show", 100, -1, true, 5, true, 100 },
        { "a show command out of range: a plain show", 100, 77, true, 5, true, 100 },
        { "a negative left edge", -50, 5, true, 5, true, 0 },
        { "left edge 0", 0, 5, true, 5, true, 0 },
    };
    int index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A class of its own for each case: a value one case stored never
        // stands in another.
        const std::string className = "Editor" + std::to_string(index++);
        KelRef<KelRegistryTable> table = entry((className + "::Main View").c_str());
        // Stored as an unsigned number, so -50 is converted here and must be read back as
        // negative. The right edge follows at 150; the window has to come back at 0.
        table->setRegLong(KelString("Left", 0), static_cast<unsigned long>(c.left));
        table->setRegLong(KelString("Top", 0), 20);
        table->setRegLong(KelString("Right", 0), static_cast<unsigned long>(c.left + 200));
        table->setRegLong(KelString("Bottom", 0), 140);
        if (c.showCmd >= 0)
            table->setRegLong(KelString("windowShowCmd", 0), static_cast<unsigned long>(c.showCmd));
        Main main;
        main.shell->setClassNameEdited(KelAtom(className.c_str()));
        // A left edge of 5 is in none of the cases, so a placement that was not applied at all
        // cannot pass for one that was.
        main.shell->setBoundsValue(KelRect(5, 5, 205, 125));
        EXPECT_TRUE(main.shell->windowPositionValid());
        // The show command belongs to the application and outlives the case; it is put back at the
        // end of the loop.
        const int before = KEL::getCmdShow();
        EXPECT_EQ(KelShell::getRegWindowPlacement(main.shell->getWindowName(), KelRef<KelShell>(main.shell), nullptr,
                                                  c.plainWhenMinimized, false),
                  c.answer);
        EXPECT_EQ(KEL::getCmdShow(), c.command);
        EXPECT_EQ(main.shell->getBounds().left, c.placedLeft);
        KEL::setCmdShow(before);
    }
}

// A framed window stored past the screen's right and bottom edges comes back
// with its whole outer size on the screen, frame and caption included, not
// only the part its bounds cover.
TEST_F(Placement, APlacementPastTheScreenIsBroughtBackByTheWindowsOuterSize)
{
    // The outer size, frame and caption included. The stored rectangle is of this size at 5000,
    // 4000, taken to lie beyond the screen.
    const long outerWidth = 216;
    const long outerHeight = 158;
    KelRef<KelRegistryTable> table = entry("Framed::Main View");
    table->setRegLong(KelString("Left", 0), 5000);
    table->setRegLong(KelString("Top", 0), 4000);
    table->setRegLong(KelString("Right", 0), 5000 + outerWidth);
    table->setRegLong(KelString("Bottom", 0), 4000 + outerHeight);
    table->setRegLong(KelString("windowShowCmd", 0), SW_SHOW);
    KelShell* shell = new KelShell;
    shell->incrementRefCount();
    Window window(WS_OVERLAPPEDWINDOW, outerWidth, outerHeight);
    window.give(*shell);
    shell->setClassNameEdited(KelAtom("Framed"));
    RECT client {};
    GetClientRect(window.fHandle, &client);
    // Without a difference between client and outer size the test would prove nothing: both ways
    // of placing the window would give the same result.
    ASSERT_LT(client.right, outerWidth) << "the frame takes some of the window";
    ASSERT_LT(client.bottom, outerHeight);
    // The bounds hold only the client size. Were they used for the limit, a client 16 narrower
    // than the 216 would put the window 16 too far right.
    shell->setBoundsValue(KelRect(5, 5, 5 + client.right, 5 + client.bottom));
    EXPECT_TRUE(KelShell::getRegWindowPlacement(shell->getWindowName(), KelRef<KelShell>(shell), nullptr, true, false));
    const long usableWidth = GetSystemMetrics(SM_CXMAXIMIZED) - 2 * GetSystemMetrics(SM_CXFRAME);
    const long usableHeight = GetSystemMetrics(SM_CYMAXIMIZED) - 2 * GetSystemMetrics(SM_CYFRAME);
    // The window must end exactly at the usable edge: the left edge is that width less 216, the
    // top that height less 158.
    EXPECT_EQ(shell->getBounds().left, usableWidth - outerWidth);
    EXPECT_EQ(shell->getBounds().top, usableHeight - outerHeight);
    shell->setCWnd(nullptr);
    shell->decrementRefCount();
}

// The left edge alone decides whether a placement counts as stored. With Top only the answer is
// false; once Left is there it is true, although Right and Bottom are still missing.
TEST_F(Placement, APlacementWithoutItsLeftEdgeIsNotStored)
{
    Main main;
    main.shell->setClassNameEdited(KelAtom("Editor"));
    KelRef<KelRegistryTable> table = entry("Editor::Main View");
    table->setRegLong(KelString("Top", 0), 1);
    EXPECT_FALSE(main.shell->windowPositionValid());
    table->setRegLong(KelString("Left", 0), 1);
    EXPECT_TRUE(main.shell->windowPositionValid());
}

TEST(ShellLayout, AShellNamingAStatusFieldMakesItsBarAndReservesItsHeight)
{
    twResetWindows();
    KelRef<FrameShell> shell(new FrameShell);
    KelTable description;
    // Naming the field is enough for the bar to be made while the window is mapped. The main view
    // edits no object here, and the bar has to appear all the same.
    description.set(KelAtom("Attach Status Bar To"), KelData(KelAtom("status")));
    KelTable parent;
    shell->setProperties(description, parent, false);
    shell->insertChild(new SizedView(KelGeometry(100, 300, 200), KelGeometry(50, 400, 100)));
    shell->mapParent(nullptr, nullptr, nullptr);
    KelStatusBar* bar = shell->getStatusBar();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->fShell, static_cast<KelShell*>(shell));
    EXPECT_EQ(GetDlgCtrlID(bar->GetSafeHwnd()), 0xE804);
    EXPECT_EQ(GetParent(bar->GetSafeHwnd()), shell->getHWND());
    // The frame lays its bars out; here the bar gets its place by hand.
    SetWindowPos(bar->GetSafeHwnd(), nullptr, 0, 130, 200, 20, SWP_NOZORDER);
    RECT barRect {};
    GetWindowRect(bar->GetSafeHwnd(), &barRect);
    // Taken from the window rather than written as 20, so the checks follow whatever height the
    // bar really got.
    const long height = barRect.bottom - barRect.top;
    ASSERT_GT(height, 0);
    KelPoint taken;
    shell->getDockRectDimensions(taken);
    EXPECT_EQ(taken, KelPoint(0, height)) << "the bar's height, at the bottom";
    // The rectangle is passed in and reduced in place: with a bar 20 high at the bottom, 0 to 100
    // becomes 0 to 80.
    CRect client(0, 0, 200, 100);
    shell->getDockClientRect(client);
    EXPECT_EQ(client.bottom, 100 - height);
    EXPECT_EQ(client.top, 0);
    // The bottom bits stay set; the shell looks only for the top alignment, so adding it is enough
    // to move the reserved strip. A fresh rectangle is used because the first one has already been
    // reduced.
    bar->SetBarStyle(bar->GetBarStyle() | CBRS_ALIGN_TOP);
    CRect atTop(0, 0, 200, 100);
    shell->getDockClientRect(atTop);
    EXPECT_EQ(atTop.top, height) << "a bar aligned at the top takes the top";
    EXPECT_EQ(atTop.bottom, 100);
    shell->cancel();
    twResetWindows();
}

// The exposed members that a dialog's bindings and generated code reach by
// name: the fields in their order, the brief help static, each field the
// shell's own, and the four close functions without arguments or result.
TEST(ShellClassTable, TheExposedFieldsAndFunctionsAreTheShellsOwn)
{
    KelRef<KelShell> shell(new KelShell);
    KelMetaObject* meta = shell->kelGetMetaObject();
    ASSERT_NE(meta, nullptr);
    struct Field {
        const char* name;
        KelProbeObject* member;
        bool isStatic;
    };
    const Field fields[] = {
        { "topLevel", &shell->topLevel, false },      { "briefHelp", &KelShell::briefHelp, true },
        { "numLock", &shell->numLock, false },        { "capsLock", &shell->capsLock, false },
        { "scrollLock", &shell->scrollLock, false },  { "insertMode", &shell->insertMode, false },
        { "readOnlyMode", &shell->readOnlyMode, false }, { "fLocalBriefHelp", &shell->fLocalBriefHelp, false },
    };
    // Each index must be greater than the one before, so the order is fixed while other members
    // may still stand between these.
    long previous = -1;
    for (const Field& f : fields) {
        SCOPED_TRACE(f.name);
        KelFieldDescriptor field(meta, KelAtom(f.name));
        const long index = field.getIndex();
        ASSERT_GT(index, previous) << "in the order of the table";
        previous = index;
        EXPECT_EQ(field.getIsStatic(), f.isStatic);
        // Compares addresses: an instance field must be the one inside this shell, and the static
        // one must be the class's single briefHelp.
        EXPECT_EQ(shell->getMemberFromIndex(index), f.member);
    }
    // All four must be found by name and share one signature, so a binding can call any of them in
    // the same way.
    for (const char* name : { "okView", "cancelView", "applyView", "help" }) {
        SCOPED_TRACE(name);
        KelFunctionDescriptor function(meta, KelAtom(name));
        ASSERT_GE(function.getIndex(), 0);
        KelSignatureDescriptor* signature = function.getSignature();
        ASSERT_NE(signature, nullptr);
        KelString mangled;
        signature->getMangledSignature(mangled);
        EXPECT_STREQ(static_cast<const char*>(mangled), "NVNV");
    }
}
