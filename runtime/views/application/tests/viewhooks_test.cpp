// The shells built from dialog descriptions, the local client's dialogs
// from requests (each failure its message), their placement (maximised on
// request, stored placements put back on the screen) and the counted
// properties hook.
#include <viewhooks.hpp>

#include <ctrlbar.hpp>
#include <embedvw.hpp>
#include <frameview.hpp>
#include <mdifrm.hpp>
#include <mfcdialog.hpp>
#include <minifrm.hpp>
#include <shell.hpp>

#include "tests/fixtures/headless.hpp"
#include "tests/fixtures/viewtree.hpp"

#include <client.hpp>
#include <dialog.hpp>
#include <framewk.hpp>
#include <kelapp.hpp>
#include <kelclass.hpp>
#include <metaobj.hpp>
#include <object.hpp>
#include <objectregister.hpp>
#include <regtab.hpp>
#include <setcursr.hpp>
#include <kelconst.hpp>
#include <cursor.hpp>
#include <table.hpp>

#include <platform/afx_app.hpp>
#include <platform/registry.hpp>
#include <platform/user.hpp>
#include <platform/window.hpp>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include "tempfolder.hpp"

class ViewsDialogSample : public KelObject {
public:
    KEL_GET_SDO(ViewsDialogSample)
    KEL_SET_EQUALTO(ViewsDialogSample)
};

KEL_GLUE_WITHOUT_MEMBERS(ViewsDialogSample, KelObject, VIEWS_TESTS)

namespace {

const KelAtom kSampleClass("ViewsDialogSample");

// The shell and its content, taken apart at the end.
struct BuiltShell {
    // The cast leaves the reference null when nothing was made or the object is no shell, and the
    // destructor then has nothing to do.
    explicit BuiltShell(KelProbeObject* made) : shell(dynamic_cast<KelShell*>(made)) { }
    // The window goes first and the tree after it, both while the reference still holds the shell.
    // The member itself lets go only after this body has run.
    ~BuiltShell()
    {
        if (!shell)
            return;
        // A shell can answer a CWnd that has no window behind it, so the handle is tested as well
        // as the pointer.
        if (CWnd* window = shell->getCWnd(); window && window->m_hWnd)
            window->DestroyWindow();
        dismantleViewTree(shell);
    }
    KelRef<KelShell> shell;
};

TEST(ShellFromDescription, TheShellTypeAndTheDescriptorsChooseTheShellAndItsContent)
{
    // This is a plain test without the headless fixture, so it opens the headless state itself and
    // closes it at the end.
    openHeadless();
    twResetMessageBoxes();
    struct Case {
        const char* view;
        const char* shellType; // as the request names it; null: none
        const char* shellClass;
        bool toolbarContent;
        long children;
    };
    // The first five rows name no type, so the description decides. The last three name one: "MFC
    // Window" gives a KelCWndShellView by itself but a KelControlBarView when the request says so,
    // and its content then becomes a toolbar content too.
    const Case cases[] = {
        { "MFC Plain", nullptr, "KelFrameView", false, 1 },
        { "MFC Bar", nullptr, "KelControlBarView", true, 1 },
        { "MFC Window", nullptr, "KelCWndShellView", false, 1 },
        { "MFC Child", nullptr, "KelMDIChildView", false, 1 },
        { "MFC Bare", nullptr, "KelFrameView", false, 0 },
        // The request's type wins over the description's.
        { "MFC Window", "KelControlBarView", "KelControlBarView", true, 1 },
        { "MFC Plain", "KelCWndShellView", "KelCWndShellView", false, 1 },
        { "MFC Plain", "KelMiniFrameView", "KelMiniFrameView", false, 1 },
    };
    KelMetaObject* meta = KelMetaObject::getMetaObject(kSampleClass, false);
    ASSERT_NE(meta, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.view) + " / " + (c.shellType ? c.shellType : "no type"));
        KelProbeObject* made = nullptr;
        // The shell comes back through the second argument, and KEL_NIL_ATOM stands for a request
        // that names no type.
        ASSERT_TRUE(kelCreateViewShell(meta, made, KelAtom(c.view), c.shellType ? KelAtom(c.shellType) : KEL_NIL_ATOM,
                                       kelMFCDialogType));
        // The guard takes the object before the first check on it, so an assertion that leaves the
        // loop early still destroys the window and the tree.
        BuiltShell built(made);
        ASSERT_TRUE(built.shell);
        KelShell* shell = built.shell;
        const std::string expected(c.shellClass);
        // Each of the five casts is compared with the expected name, so the wrong ones must fail
        // as well as the right one succeed. A KelMiniFrameView that also passed as a KelFrameView
        // would fail here.
        EXPECT_EQ(dynamic_cast<KelFrameView*>(shell) != nullptr, expected == "KelFrameView");
        EXPECT_EQ(dynamic_cast<KelCWndShellView*>(shell) != nullptr, expected == "KelCWndShellView");
        EXPECT_EQ(dynamic_cast<KelControlBarView*>(shell) != nullptr, expected == "KelControlBarView");
        EXPECT_EQ(dynamic_cast<KelMiniFrameView*>(shell) != nullptr, expected == "KelMiniFrameView");
        EXPECT_EQ(dynamic_cast<KelMDIChildView*>(shell) != nullptr, expected == "KelMDIChildView");
        ASSERT_EQ(built.shell->numChildren(), 1) << "the content is the only child";
        // The cast needs the child to exist, which is why the count before it is an assertion and
        // not a mere expectation.
        auto* content = dynamic_cast<KelEmbeddedView*>(built.shell->childView(0));
        ASSERT_NE(content, nullptr);
        auto* toolbar = dynamic_cast<KelToolbarEmbeddedView*>(content);
        EXPECT_EQ(toolbar != nullptr, c.toolbarContent);
        if (toolbar) {
            // The content must point back to the very shell that holds it, not just to some
            // control bar.
            EXPECT_EQ(toolbar->getControlBar(), dynamic_cast<KelControlBarView*>(shell)) << "made for that bar";
        }
        EXPECT_EQ(content->numChildren(), c.children) << "the content read its descriptors";
    }
    // The pointer starts as a made-up address that is not null, so finding null afterwards proves
    // that the failed call wrote to it. The test never follows it.
    KelProbeObject* none = reinterpret_cast<KelProbeObject*>(1);
    EXPECT_FALSE(kelCreateViewShell(meta, none, KelAtom("MFC No Such View"), KEL_NIL_ATOM, kelMFCDialogType));
    EXPECT_EQ(none, nullptr);
    // The number of boxes is taken after the unknown view was asked for, so the comparison covers
    // only the call without a meta-object.
    const std::size_t boxes = twLastMessageBoxes().size();
    EXPECT_FALSE(kelCreateViewShell(nullptr, none, KelAtom("MFC Plain"), KEL_NIL_ATOM, kelMFCDialogType));
    EXPECT_EQ(twLastMessageBoxes().size(), boxes) << "a missing view is no message here";
    closeHeadless();
}

// A view that counts its owners while it reads its tables.
class CountingView : public KelView {
public:
    // Stands in the middle of the hook's work: it notes the count the hook has set up, lets a
    // reference come and go, and then does the normal reading.
    void setProperties(KelTable& parent, KelTable& local, bool reapply) override
    {
        // The count is noted before the passing reference changes it. That reference is the danger
        // for an uncounted view: without the hook's own count it would go from 0 to 1 and back to
        // 0, which frees the view during the read. With it the count goes 1, 2, 1.
        fCountWhileReading = getRefCount();
        { KelRef<KelView> passing(this); }
        KelView::setProperties(parent, local, reapply);
    }
    unsigned long fCountWhileReading { 0 };
};

TEST(ViewHooks, PropertiesAreReadUnderACountThatIsSetBackAndNeverFreesTheView)
{
    KelTable parent, local;
    // Zero is a view nobody owns yet and 2 is one with owners. The hook must add exactly one in
    // both cases, giving 1 and 3 during the read, and must then return to 0 and 2.
    for (unsigned long count : { 0ul, 2ul }) {
        SCOPED_TRACE(count);
        auto* view = new CountingView;
        // The count is set by hand because no reference holds the view; a KelRef here would change
        // the number under test.
        view->setRefCount(count);
        kelSetInteractorProperties(view, parent, local);
        EXPECT_EQ(view->fCountWhileReading, count + 1);
        EXPECT_EQ(view->getRefCount(), count) << "the view is still there, as counted as before";
        // Setting the count to 1 lets a single decrement free the view whichever count the case
        // used. The view must not be touched after it.
        view->setRefCount(1);
        view->decrementRefCount();
    }
}

class PlacementFrame : public KelFramework {
public:
    // Each call builds a new table over the same registry key. The keys that store() pushes
    // therefore move only its own table and not the one a later caller gets.
    KelRef<KelRegistryTable> getRegistryTable() override
    {
        return KelRef<KelRegistryTable>(
            new KelRegistryTable(KelString("Software\\Tarnwick Dialog Tests", 0), HKEY_CURRENT_USER));
    }
};

class LocalDialog : public HeadlessTest {
protected:
    // The temporary folder is named in the environment before the registry is reset, and the frame
    // is the main frame before any dialog is opened. The application object and the client come
    // last, and a missing client ends the set-up.
    void SetUp() override
    {
        HeadlessTest::SetUp();
        twResetMessageBoxes();
        fDir = testing_support::makeTempFolder("/tmp/local-dialog-XXXXXX");
        ::setenv("TW_CONFIG_DIR", fDir.c_str(), 1);
        twResetRegistry();
        fFrame = new PlacementFrame;
        KelFramework::fMainFrame = fFrame;
        fApp = std::make_unique<CWinApp>("Dialog Tests");
        // The local client is shared by the process. It is made only if there is none, and the
        // flag tells TearDown whether this fixture has to end it.
        fOwnClient = !KelClient::localClient();
        if (fOwnClient)
            KelClient::initLocalClient();
        fClient = KelClient::localClient();
        ASSERT_NE(fClient, nullptr);
    }
    // Takes things down roughly against the order of SetUp: the dialogs while client, application
    // and frame still exist, then those three, and the folder only after the registry has been
    // reset.
    void TearDown() override
    {
        for (KelRef<KelDialog>& dialog : fMade) {
            if (KelShell* shell = kelShellOfDialog(dialog)) {
                // This extra reference keeps the shell alive after it is taken off the dialog
                // list, because the window and the tree below are still reached through it.
                KelRef<KelShell> held(shell);
                KelShell::removeDialogWithShell(shell);
                if (CWnd* window = shell->getCWnd(); window && window->m_hWnd)
                    window->DestroyWindow();
                dismantleViewTree(shell);
            }
        }
        // The dialogs are released before the client they were opened through is ended.
        fMade.clear();
        if (fOwnClient)
            KelClient::exitLocalClient();
        fApp.reset();
        // The global pointer is cleared before the fixture gives up its reference, so it does not
        // outlast the frame.
        KelFramework::fMainFrame = nullptr;
        fFrame = KelRef<KelFramework>();
        ::unsetenv("TW_CONFIG_DIR");
        twResetRegistry();
        std::filesystem::remove_all(fDir);
        twResetMessageBoxes();
        HeadlessTest::TearDown();
    }
    // Opens a dialog for the sample object and remembers it, so that TearDown can close it. A
    // failed request gives null, which is returned but not kept.
    KelDialog* open(KelDialogArg& request)
    {
        KelDialog* dialog = kelCreateLocalDialog(fClient, &fObject, request);
        if (dialog)
            fMade.emplace_back(dialog);
        return dialog;
    }
    // Writes a placement under "Window Position" and the window's name. Only the horizontal place
    // and the show command vary: left 1500 and width 400 give Right 1900, while top 30 and bottom
    // 230 are the same for all.
    void store(const char* windowName, long left, long width, long showCmd)
    {
        // Both pushes act on this one table object, so it is held in a variable until the last
        // value is written.
        KelRef<KelRegistryTable> table = fFrame->getRegistryTable();
        table->pushKey(KelString("Window Position", 0));
        table->pushKey(KelString(windowName, 0));
        table->setRegLong(KelString("Left", 0), static_cast<unsigned long>(left));
        table->setRegLong(KelString("Top", 0), 30);
        table->setRegLong(KelString("Right", 0), static_cast<unsigned long>(left + width));
        table->setRegLong(KelString("Bottom", 0), 230);
        table->setRegLong(KelString("windowShowCmd", 0), static_cast<unsigned long>(showCmd));
    }

    std::string fDir;
    KelRef<KelFramework> fFrame;
    std::unique_ptr<CWinApp> fApp;
    // Borrowed from KelClient and not owned here; whether it must be ended is up to fOwnClient.
    KelLocalClient* fClient { nullptr };
    bool fOwnClient { false };
    ViewsDialogSample fObject;
    // These references keep the dialogs alive between the test body and TearDown, which needs them
    // to find the shells.
    std::vector<KelRef<KelDialog>> fMade;
};

// An object of no class: it answers no meta-object.
class Classless : public KelObject {
public:
    KelMetaObject* kelGetMetaObject() const override { return nullptr; }
};

TEST_F(LocalDialog, EachFailureShowsItsMessageAndMakesNothing)
{
    struct Case {
        const char* what;
        KelObject* object;
        const char* dialog;
        const char* text;
    };
    Classless classless;
    const Case cases[] = {
        { "no object", nullptr, "Plain", "Invalid dialog popup request: object is NULL" },
        { "an object of no class", &classless, "Plain", "Invalid dialog popup request: invalid object" },
        { "a dialog the class has not", &fObject, "No Such Dialog", "Dialog not found: No Such Dialog" },
        { "a control is no dialog", &fObject, "Knob", "Dialog not valid: Knob" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The record is emptied for each case, so the single box expected below can only come from
        // this request.
        twResetMessageBoxes();
        // The count is taken before the request to show that a failure adds no entry to the
        // client's list.
        const int dialogs = fClient->getDialogCount();
        KelDialogArg request { KelAtom(c.dialog) };
        EXPECT_EQ(kelCreateLocalDialog(fClient, c.object, request), nullptr);
        const std::vector<TwMessageBoxRecord> boxes = twLastMessageBoxes();
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].text, c.text);
        EXPECT_EQ(boxes[0].caption, "Unable to display the dialog");
        // The mask keeps only the icon bits of the style. The button bits lie below them and do
        // not matter to this check.
        EXPECT_EQ(boxes[0].style & 0xF0u, 0x30u) << "the exclamation icon";
        EXPECT_EQ(fClient->getDialogCount(), dialogs);
    }
}

TEST_F(LocalDialog, ADialogIsShownInItsFrameAndEntersTheClientsList)
{
    const int dialogs = fClient->getDialogCount();
    KelDialogArg request { KelAtom("Plain") };
    request.fCaption = KelString("Sample", 0);
    KelDialog* dialog = open(request);
    ASSERT_NE(dialog, nullptr);
    EXPECT_NE(dynamic_cast<KelMfcDialog*>(dialog), nullptr);
    // The count is compared with the one taken at the start, as the client may be older than this
    // test and already have dialogs.
    EXPECT_EQ(fClient->getDialogCount(), dialogs + 1);
    KelShell* shell = kelShellOfDialog(dialog);
    ASSERT_NE(shell, nullptr);
    HWND window = shell->getHWND();
    ASSERT_TRUE(window);
    EXPECT_TRUE(IsWindowVisible(window));
    EXPECT_TRUE(shell->getEditor() != nullptr) << "the content edits the object";
    char title[64] = {};
    GetWindowText(window, title, sizeof title);
    EXPECT_STREQ(title, "Sample");

    // User data that asks to be a container parent but names no view is
    // the callbacks' data only: the dialog opens on its own.
    int notAView = 0;
    // The flag is set but the user data is the address of an int. It must not be taken for a view,
    // so the shell has no parent and is shown as a window of its own.
    KelDialogArg stray { KelAtom("Plain") };
    stray.fFirstFlag = 1;
    stray.fUserData = &notAView;
    KelShell* alone = kelShellOfDialog(open(stray));
    ASSERT_NE(alone, nullptr);
    EXPECT_EQ(alone->getParentView(), nullptr);
    EXPECT_TRUE(alone->getHWND() && IsWindowVisible(alone->getHWND()));

    KelDialogArg hidden { KelAtom("Plain") };
    hidden.fInitiallyHidden = 1;
    KelShell* quiet = kelShellOfDialog(open(hidden));
    ASSERT_NE(quiet, nullptr);
    // Either no window at all or a window that is not visible satisfies this, so the handle is
    // tested before it is asked about.
    EXPECT_FALSE(quiet->getHWND() && IsWindowVisible(quiet->getHWND()));
}

TEST_F(LocalDialog, ANegativeWidthMaximisesAndHiddenStaysHidden)
{
    struct Case {
        KelPoint size;
        int hidden;
        bool maximised, visible;
    };
    // One negative coordinate is enough, whichever of the two it is, and a size of 0,0 leaves the
    // window as it is. In the third row the window must be maximised and still not visible, so
    // maximising must not show it.
    const Case cases[] = {
        { KelPoint(-1, 0), KelDialogArg::kNotSpecified, true, true },
        { KelPoint(0, -1), KelDialogArg::kNotSpecified, true, true },
        { KelPoint(-1, 0), 1, true, false },
        { KelPoint(0, 0), KelDialogArg::kNotSpecified, false, true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.size.x) + "," + std::to_string(c.size.y));
        KelDialogArg request { KelAtom("Plain") };
        request.fSecondPoint = c.size;
        request.fInitiallyHidden = c.hidden;
        KelShell* shell = kelShellOfDialog(open(request));
        ASSERT_NE(shell, nullptr);
        HWND window = shell->getHWND();
        ASSERT_TRUE(window);
        // The Windows calls answer some nonzero value for true, so they are compared with FALSE to
        // get a proper bool.
        EXPECT_EQ(IsZoomed(window) != FALSE, c.maximised);
        EXPECT_EQ(IsWindowVisible(window) != FALSE, c.visible);
    }
}

TEST_F(LocalDialog, AStoredPlacementComesBackMaximisedOrOnTheScreen)
{
    // The placement is stored under this name and looked up by the shell's own, so the two must be
    // the same text. The request names the dialog "Kept", while the window name has the class in
    // front and "Kept Dialog" after it.
    const std::string windowName = "ViewsDialogSample::Kept Dialog";
    struct Case {
        const char* what;
        long left;
        long showCmd;
        bool maximised;
        long placedLeft;
    };
    // The windows are 400 wide and the right edge is at 1024. Left 1500 would end at 1900, so the
    // window is moved to 624. Left 624 ends exactly at 1024 and stays. The place of the maximised
    // row is not compared.
    const Case cases[] = {
        { "closed maximised", 100, SW_SHOWMAXIMIZED, true, 100 },
        { "past the right edge", 1500, SW_SHOW, false, 1024 - 400 },
        { "at the right edge", 624, SW_SHOW, false, 624 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The placement has to be in the registry before the dialog is opened, and each case
        // writes over the values of the one before.
        store(windowName.c_str(), c.left, 400, c.showCmd);
        KelDialogArg request { KelAtom("Kept") };
        KelShell* shell = kelShellOfDialog(open(request));
        ASSERT_NE(shell, nullptr);
        // Checked before the placement, because under another name the stored values would not be
        // found and the later failures would mislead.
        ASSERT_EQ(std::string(static_cast<const char*>(shell->getWindowName())), windowName);
        HWND window = shell->getHWND();
        ASSERT_TRUE(window);
        EXPECT_EQ(IsZoomed(window) != FALSE, c.maximised);
        EXPECT_TRUE(IsWindowVisible(window));
        if (!c.maximised) {
            RECT rect {};
            GetWindowRect(window, &rect);
            EXPECT_EQ(rect.left, c.placedLeft) << "window " << rect.left << ".." << rect.right << " shell "
                                               << shell->getBounds().left << ".." << shell->getBounds().right;
        }
    }
}

} // namespace

namespace {

// The set-cursor scopes through the object library's slots: the wait
// cursor raises the application's wait count while the scope lives, and
// the cursor shown before comes back.
TEST(CursorScope, AScopeShowsItsCursorAndPutsThePreviousOneBack)
{
    openHeadless();
    CWinApp app("cursors");
    // Sets a known cursor first, so that there is a definite previous one to come back to.
    KelView::setCursor(KelRef<KelCursor>(KelCursor::getResource(KEL_ARROW)));
    KelCursor* before = KelView::getCursor();
    struct Case {
        KelAtom name;
        int waitCount;
    };
    // Only the wait cursor touches the application's count; the IBeam row shows that another
    // cursor leaves it at 0.
    const Case cases[] = { { KEL_WAIT, 1 }, { KelAtom("IBeam"), 0 } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name.str());
        {
            // The scope lives in a block of its own, so its destructor has already run when the
            // flag, the count and the cursor are checked below.
            KelSetCursor scope(c.name);
            EXPECT_TRUE(KelSetCursor::fSetCursorScope);
            EXPECT_EQ(app.m_nWaitCursorCount, c.waitCount);
            EXPECT_EQ(static_cast<KelCursor*>(scope.fCursor), before) << "the previous cursor is kept";
            EXPECT_EQ(KelView::getCursor(), KelCursor::getResource(c.name));
        }
        EXPECT_FALSE(KelSetCursor::fSetCursorScope);
        EXPECT_EQ(app.m_nWaitCursorCount, 0);
        EXPECT_EQ(KelView::getCursor(), before);
    }
    closeHeadless();
}

// A shell whose bar state is stored once at the exit.
class BarShell : public KelShell {
public:
    // Counts only the storing calls: a call with load true adds 0.
    void barState(bool load) override { fStored += load ? 0 : 1; }
    // Turns on both toolbar docking and the saving of the window position, and must be called
    // before the hook runs.
    void allowDocking() { fCanDockToolbars = true; fSaveWindowPos = true; }
    int fStored { 0 };
};

TEST(ViewHooks, TheMainDialogsBarStateIsStoredOnce)
{
    KelRef<BarShell> shell(new BarShell);
    shell->allowDocking();
    KelRef<KelMfcDialog> dialog(new KelMfcDialog(shell));
    // The same dialog is handed over twice. The second call must find that the first has done the
    // work, so the count stays at 1.
    kelSaveDialogWindowPos(dialog);
    kelSaveDialogWindowPos(dialog);
    EXPECT_EQ(shell->fStored, 1);
    // Neither a null dialog nor a dialog without a shell may be followed. The test passes when
    // both calls return.
    kelSaveDialogWindowPos(nullptr);
    KelMfcDialog empty(nullptr);
    kelSaveDialogWindowPos(&empty);
}

} // namespace
