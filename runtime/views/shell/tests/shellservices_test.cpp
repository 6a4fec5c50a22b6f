// What the shell does for the views and dialogs: the default button's
// notices and its forgetting, activation, the view under a point and the
// tool-tip hit test, the search for the view of an object's field, the
// argument type a function-bound view edits, and the walk over the main
// shells.
#include <embedvw.hpp>
#include <shell.hpp>

#include "tests/fixtures/viewtree.hpp"

#include <edit.hpp>
#include <message.hpp>

#include <platform/afx_geometry.hpp>
#include <platform/afx_wnd.hpp>
#include <platform/commctrl.hpp>
#include <platform/user.hpp>
#include <platform/window.hpp>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

// A view that records the notices it hears.
class Listening : public KelView {
public:
    // The kind is kept as a plain int so that a test can compare a whole run of notices with a
    // list of numbers. Returning true reports the notice as handled.
    bool notify(KelNotifyInfo& info) override
    {
        fHeard.push_back(static_cast<int>(info.fKind));
        return true;
    }
    // Swapping with an empty list hands over what was heard and clears the record in one go, so
    // each call answers for the time since the last one.
    std::vector<int> take()
    {
        std::vector<int> heard;
        heard.swap(fHeard);
        return heard;
    }
    std::vector<int> fHeard;
};

// A view that is its own bridge and its own interactor: both getters answer the object itself, so
// a test can bind it to a field or give it a tip without a second object. It has two bases, so a
// pointer to it may need a cast to name the one that is meant.
class Bound : public KelView, public KelBridge {
public:
    KelBridge* getBridge() override { return this; }
    KelInteractor* getInteractor() override { return this; }
};

// A shell with a frame around its content.
class FramedShell : public KelShell {
public:
    // Writes the frame sizes straight into the shell's inherited fields, so no window is needed to
    // give it a border and a caption.
    void frame(long width, long height)
    {
        fFrameWidth = width;
        fFrameHeight = height;
    }
};

using Notices = std::vector<int>;

} // namespace

// The steps share one shell and build on each other, so their order matters. Kind 4 reaches a
// button as it takes the default's part and kind 5 as it loses it. In the second step, for
// example, the named button hears 5 and the other hears 4.
TEST(ShellDefaultButton, NamingAndPassingTheDefaultTellTheButtons)
{
    KelShell shell;
    Listening named;
    Listening other;
    struct Step {
        const char* what;
        void (*act)(KelShell&, Listening&, Listening&);
        Notices named;
        Notices other;
    };
    const Step steps[] = {
        { "named", [](KelShell& s, Listening& n, Listening&) { s.setDefaultBtn(KelRef<KelView>(&n)); }, { 4 }, {} },
        { "another acts as default",
          [](KelShell& s, Listening&, Listening& o) { s.setCurrentDefaultBtn(KelRef<KelView>(&o)); }, { 5 }, { 4 } },
        { "empty gives the part back",
          [](KelShell& s, Listening&, Listening&) { s.setCurrentDefaultBtn(KelRef<KelView>()); }, { 4 }, { 5 } },
        { "named again: the earlier one hears nothing",
          [](KelShell& s, Listening&, Listening& o) { s.setDefaultBtn(KelRef<KelView>(&o)); }, {}, { 4 } },
        { "none named: nobody hears", [](KelShell& s, Listening&, Listening&) { s.setDefaultBtn(KelRef<KelView>()); },
          {}, {} },
    };
    // Both records are emptied after each step, so an expected list holds that step's notices
    // alone, and an empty list means the button heard nothing.
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.act(shell, named, other);
        EXPECT_EQ(named.take(), step.named);
        EXPECT_EQ(other.take(), step.other);
    }
}

// Unmapping the button that currently acts as default hands the part back to the named one.
// Unmapping the named one then leaves both places empty, so the shell keeps no reference to a
// button that has left it.
TEST(ShellDefaultButton, AnUnmappedButtonIsForgotten)
{
    KelShell shell;
    // The shell is a local, not a heap object. This count is held until the tree is dismantled, so
    // that references taken and dropped in between are never the last.
    shell.incrementRefCount();
    auto* named = new Listening;
    auto* focused = new Listening;
    shell.insertChild(named);
    shell.insertChild(focused);
    named->mapParent(&shell, nullptr, nullptr);
    focused->mapParent(&shell, nullptr, nullptr);
    shell.setDefaultBtn(KelRef<KelView>(named));
    shell.setCurrentDefaultBtn(KelRef<KelView>(focused));

    focused->unmapParent();
    EXPECT_EQ(static_cast<KelView*>(shell.getCurrentDefaultBtn()), named) << "the named one takes over";
    EXPECT_EQ(static_cast<KelView*>(shell.getDefaultBtn()), named);
    named->unmapParent();
    EXPECT_TRUE(shell.getDefaultBtn().isNull());
    EXPECT_TRUE(shell.getCurrentDefaultBtn().isNull());
    dismantleViewTree(&shell);
    shell.decrementRefCount();
}

TEST(ShellActivation, TheActiveShellIsCurrentAndAnInactiveOneRemembersItsFocus)
{
    KelShell first;
    KelShell second;
    KelView focused;
    first.windowActivated(true);
    EXPECT_EQ(KelShell::currentMainShellView(), &first);
    EXPECT_EQ(KelShell::currentInputList(), first.getAccTable());

    // Deactivating a shell that is not the current one leaves the statics.
    KelView::fCurrentFocusView = &focused;
    // The second shell was never activated, so its deactivation must not clear what the first one
    // set.
    second.windowActivated(false);
    EXPECT_EQ(KelShell::currentMainShellView(), &first);
    EXPECT_EQ(KelShell::currentInputList(), first.getAccTable());

    // Deactivating the shell that is current empties both statics: the current shell and the input
    // list that came from its accelerator table.
    first.windowActivated(false);
    EXPECT_EQ(KelShell::currentMainShellView(), nullptr);
    EXPECT_EQ(KelShell::currentInputList(), nullptr);
    // The static outlives this test while the focused view is a local, so the address has to be
    // taken back before the view goes.
    KelView::fCurrentFocusView = nullptr;
}

namespace {

// A program's own window class for a shell: its messages reach the views
// first. Its object destroys the window while it is still the derived one;
// left to the base's destructor, the window would end unheard.
class ProgramWindow : public CWnd {
public:
    ~ProgramWindow() override { DestroyWindow(); }
    // The views see a message first. When kelWinProc returns true its result is final, otherwise
    // the base class handles the message. The local reference keeps the shell alive through the
    // call, even if the message makes others let go of it.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        LRESULT result = 0;
        KelRef<KelView> view(fShell);
        if (fShell && KelView::kelWinProc(result, m_hWnd, message, wParam, lParam, view))
            return result;
        return CWnd::WindowProc(message, wParam, lParam);
    }
    // A plain pointer that holds no count, so the window does not keep its shell alive. While it
    // is null, messages go straight to the base class.
    KelView* fShell { nullptr };
};

// Reports its own end through a flag that lives outside it, which can still be read once the shell
// has been freed. The flag must outlive the shell.
class EndingShell : public KelShell {
public:
    explicit EndingShell(bool& gone) : fGone(gone) { }
    ~EndingShell() override { fGone = true; }
    bool& fGone;
};

} // namespace

// The program let go of a shell the user works in, which the views hold as
// the current shell and a main view: however its window ends, they let go
// with it, and it goes. Held on, it would name a window object its program
// frees.
TEST(ShellActivation, TheCurrentShellGoesWithItsWindowHoweverTheWindowEnds)
{
    twResetWindows();
    struct Case {
        const char* what;
        // The pointer is passed by reference so that the case which deletes the window object can
        // null it, which turns the later delete into a no-op.
        void (*end)(ProgramWindow*& window, HWND owner);
    };
    const Case cases[] = {
        { "its window destroyed", [](ProgramWindow*& window, HWND) { window->DestroyWindow(); } },
        { "its window object deleted, which takes the window",
          [](ProgramWindow*& window, HWND) {
              delete window;
              window = nullptr;
          } },
        { "its parent window destroyed", [](ProgramWindow*&, HWND owner) { DestroyWindow(owner); } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Made anew for each case, since the last case ends by destroying it.
        HWND owner = CreateWindowEx(0, "STATIC", "", WS_POPUP | WS_VISIBLE, 0, 0, 200, 100, nullptr, nullptr,
                                    nullptr, nullptr);
        auto* window = new ProgramWindow;
        bool gone = false;
        auto* shell = new EndingShell(gone);
        shell->incrementRefCount();
        shell->isOwnWindow(true);
        // Set before the window is created, so that the messages sent during creation already
        // reach the views.
        window->fShell = shell;
        ASSERT_TRUE(window->CreateEx(0, AfxRegisterWndClass(0), "shell", WS_CHILD | WS_VISIBLE, 0, 0, 100, 50, owner,
                                     nullptr));
        shell->setCWnd(window);
        KelShell::addMainView(shell);
        // The message travels through WindowProc to the views, which make the shell the current
        // one. The check after it confirms this before the test gives up its own reference.
        SendMessage(window->GetSafeHwnd(), WM_ACTIVATE, WA_ACTIVE, 0);
        ASSERT_EQ(KelShell::currentMainShellView(), shell);
        // From here the shell lives only by the references others hold, so the pointer may be
        // stale once the window has ended. That is why the flag is asked below.
        shell->decrementRefCount();

        c.end(window, owner);
        EXPECT_EQ(KelShell::currentMainShellView(), nullptr);
        EXPECT_EQ(KelShell::searchMainView(shell), -1);
        EXPECT_TRUE(gone);
        // Runs only when the expectation above has failed. The surviving shell is unhooked from
        // its window, the main views and the current place, so that the next case starts without
        // it.
        if (!gone) {
            shell->setCWnd(nullptr);
            KelShell::removeMainView(shell);
            KelShell::currentMainShellView() = nullptr;
        }
        // Null in the second case. In the other two the object has outlived its window, and its
        // destructor's DestroyWindow finds no handle left and does nothing.
        delete window;
        // In the last case the owner is already destroyed, and this call merely fails.
        DestroyWindow(owner);
    }
    twResetWindows();
}

TEST(ShellHitTest, TheFrameAndCaptionAnswerTheShellAFieldItself)
{
    FramedShell shell;
    shell.incrementRefCount();
    // The 8 is shared by both sides, 4 each. With content 200 wide, the frame runs from -4 up to
    // but not including 204, so x = 203 still hits and x = 204 misses. Downwards it ends at -26 +
    // 130 = 104.
    shell.frame(8, 30);
    shell.setBoundsValue(KelRect(0, 0, 200, 100));
    shell.showView();
    auto* main = new KelContainer;
    main->setBoundsValue(KelRect(0, 0, 200, 100));
    main->showView();
    shell.insertChild(main);
    auto* field = new Bound;
    field->setBoundsValue(KelRect(10, 10, 60, 30));
    field->showView();
    main->insertChild(field);

    struct Case {
        const char* what;
        KelPoint point;
        KelView* expected;
    };
    // The frame: left -4, top 4 - 30 = -26, 208 wide and 130 high.
    const Case cases[] = {
        { "inside the field", KelPoint(20, 20), field },
        { "on the caption", KelPoint(50, -20), &shell },
        { "the caption's top-left corner", KelPoint(-4, -26), &shell },
        { "just above the caption", KelPoint(50, -27), nullptr },
        { "the right border", KelPoint(203, 50), &shell },
        { "just right of it", KelPoint(204, 50), nullptr },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The search gets a copy, so the table's point stays as written whatever the call does
        // with it.
        KelPoint point = c.point;
        KelView* found = shell.getViewFromPoint(point, true);
        if (c.expected) {
            EXPECT_EQ(found, c.expected);
        } else {
            // Outside the frame the test is looser than the table's null suggests: it rules out
            // the shell and the field but does not demand an empty answer.
            EXPECT_NE(found, &shell);
            EXPECT_NE(found, field);
        }
    }
    // A shell not shown yet, its main view with it, still asks its main
    // view first: the point is the main view's, not the shell's frame.
    shell.state(kelShowState, false);
    // The field lies under the point too and is still marked as shown, yet the answer expected is
    // the main view, not the field inside it.
    main->state(kelShowState, false);
    KelPoint inField(20, 20);
    EXPECT_EQ(shell.getViewFromPoint(inField, true), static_cast<KelView*>(main));
    dismantleViewTree(&shell);
    shell.decrementRefCount();
}

TEST(ShellToolTips, TheViewUnderThePointIsTheToolAndItsAddressTheAnswer)
{
    twResetWindows();
    KelShell shell;
    shell.incrementRefCount();
    shell.setBoundsValue(KelRect(0, 0, 200, 100));
    shell.showView();
    auto* main = new KelContainer;
    main->setBoundsValue(KelRect(0, 0, 200, 100));
    main->showView();
    shell.insertChild(main);
    auto* tipped = new Bound;
    // The qualified name picks the bridge's member, as Bound inherits from both a view and a
    // bridge.
    tipped->KelBridge::setToolTipText(KelString("Saves"));
    tipped->setBoundsValue(KelRect(10, 10, 60, 30));
    tipped->showView();
    main->insertChild(tipped);
    auto* silent = new Bound;
    silent->setBoundsValue(KelRect(100, 10, 150, 30));
    silent->showView();
    main->insertChild(silent);

    TOOLINFO info {};
    // A flag set beforehand shows two things: a miss leaves the record alone, and a hit adds its
    // own flag without wiping the caller's.
    info.uFlags = TTF_SUBCLASS;
    EXPECT_EQ(shell.toolHitTest(CPoint(20, 20), nullptr), -1) << "no record to fill";
    EXPECT_EQ(shell.toolHitTest(CPoint(110, 20), &info), -1) << "no text";
    EXPECT_EQ(shell.toolHitTest(CPoint(190, 90), &info), -1) << "the shell itself";
    EXPECT_EQ(info.uFlags, TTF_SUBCLASS) << "left untouched";

    // The return value is the view's address cut down to an int, which on a 64-bit build loses the
    // upper half. The full address is in uId, checked next.
    EXPECT_EQ(shell.toolHitTest(CPoint(20, 20), &info), static_cast<int>(reinterpret_cast<intptr_t>(tipped)));
    EXPECT_EQ(info.uId, reinterpret_cast<UINT_PTR>(static_cast<KelView*>(tipped))) << "a plain view: its address";
    EXPECT_EQ(info.uFlags, TTF_SUBCLASS | TTF_ALWAYSTIP) << "only the always-tip flag is added";
    EXPECT_EQ(info.rect.left, 10);
    EXPECT_EQ(info.rect.bottom, 30);
    ASSERT_NE(info.lpszText, nullptr);
    EXPECT_STREQ(info.lpszText, "Saves");
    // The text is a heap copy that belongs to the caller, who releases it with free.
    std::free(info.lpszText);

    // A minimised shell answers nothing.
    HWND window = CreateWindowEx(0, "STATIC", "", WS_POPUP | WS_VISIBLE, 0, 0, 200, 100, nullptr, nullptr, nullptr,
                                 nullptr);
    CWnd wnd;
    wnd.Attach(window);
    shell.isOwnWindow(true);
    shell.setCWnd(&wnd);
    ShowWindow(window, SW_MINIMIZE);
    ASSERT_TRUE(IsIconic(window));
    // A fresh record and the same point that found the tool above, so being minimised is what
    // makes the difference, and a null text shows that nothing was written.
    TOOLINFO untouched {};
    EXPECT_EQ(shell.toolHitTest(CPoint(20, 20), &untouched), -1);
    EXPECT_EQ(untouched.lpszText, nullptr);
    // The shell must drop the window object before that local goes. Detaching then keeps the CWnd
    // destructor from destroying a window it did not create, and the test destroys it by its
    // handle.
    shell.setCWnd(nullptr);
    shell.isOwnWindow(false);
    wnd.Detach();
    DestroyWindow(window);
    dismantleViewTree(&shell);
    shell.decrementRefCount();
    twResetWindows();
}

namespace {

// A dialog whose embedded view holds two views bound to fLabel of an item,
// titled "One" and "Two", a third bound to fCount, and a nested embedded
// view with a fourth bound to fLabel of another item.
class ViewOfAField : public ::testing::Test {
protected:
    // The order of insertion counts: the view titled "One" goes in before "Two", and a search
    // without a title is expected to find it. The embedded view is mapped once its children are in
    // place.
    void SetUp() override
    {
        fShell = new KelShell;
        fShell->incrementRefCount();
        fMain = new KelEmbeddedView;
        fShell->insertChild(fMain);
        fOne = bound("fLabel", "One");
        fTwo = bound("fLabel", "Two");
        fCount = bound("fCount", "One");
        fMain->mapParent(fShell, nullptr, nullptr);
    }
    void TearDown() override
    {
        dismantleViewTree(fShell);
        fShell->decrementRefCount();
    }
    // Inserts into the embedded view, so that one must exist first. The pointer returned is
    // borrowed: the view belongs to the tree, which TearDown takes apart.
    Bound* bound(const char* field, const char* title)
    {
        auto* view = new Bound;
        view->setFieldName(KelAtom(field));
        view->setTitle(KelString(title));
        view->showView();
        view->enableView();
        fMain->insertChild(view);
        return view;
    }
    // Ties a view to an object through an editor that knows both, which is how the search can tell
    // views of the same field apart by object. The first count keeps the editor alive while it is
    // being set up; it is given back once the list holds a reference.
    void edit(Bound& view, KelObject& object)
    {
        auto* editor = new KelEditor;
        editor->incrementRefCount();
        KelEditorArgs args;
        args.bridge = &view;
        args.parentObj = &object;
        editor->startEditing(args);
        view.setEditor(editor);
        fEditors.emplace_back(editor);
        editor->decrementRefCount();
    }

    KelShell* fShell { nullptr };
    KelEmbeddedView* fMain { nullptr };
    Bound* fOne { nullptr };
    Bound* fTwo { nullptr };
    Bound* fCount { nullptr };
    // Keeps the editors alive during a test. A test clears it before its edited objects go, as the
    // editors were started on those objects.
    std::vector<KelRef<KelEditor>> fEditors;
};

} // namespace

TEST_F(ViewOfAField, TheViewIsFoundByObjectFieldAndTitleAndItsStateSet)
{
    KelObject item;
    KelObject other;
    item.incrementRefCount();
    other.incrementRefCount();
    edit(*fOne, item);
    edit(*fTwo, item);
    edit(*fCount, item);
    struct Case {
        const char* what;
        KelObject* object;
        const char* field;
        const char* title;
        KelViewAction action;
        bool value;
        Bound* found;
    };
    const Case cases[] = {
        { "no title: the first", &item, "fLabel", nullptr, kelViewActionFind, true, fOne },
        { "by title", &item, "fLabel", "Two", kelViewActionEnable, false, fTwo },
        { "another field", &item, "fCount", nullptr, kelViewActionShow, false, fCount },
        { "another object", &other, "fLabel", nullptr, kelViewActionEnable, false, nullptr },
        { "a title nobody has", &item, "fLabel", "Three", kelViewActionEnable, false, nullptr },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The first view is never the target of a change, so its enabled state must be the same
        // before and after each case, including those that find nothing.
        const bool enabledBefore = fOne->viewIsEnabled();
        // A case without a title passes an empty atom, which lets any title match. The second
        // object has no editor, so asking for it finds nothing although the field name fits.
        KelRef<KelView> found = fShell->performViewAction(KelRef<KelObject>(c.object), KelAtom(c.field),
                                                          c.title ? KelAtom(c.title) : KelAtom(), c.action, c.value);
        EXPECT_EQ(static_cast<KelView*>(found), c.found);
        EXPECT_EQ(fOne->viewIsEnabled(), enabledBefore) << "only the view found changes";
    }
    // These look at what the cases left behind: the second disabled "Two" and the third hid the
    // count view, and the later misses undid neither.
    EXPECT_FALSE(fTwo->viewIsEnabled());
    EXPECT_FALSE(fCount->viewIsShowing());
    EXPECT_TRUE(fOne->viewIsEnabled()) << "finding changes nothing";
    fEditors.clear();
    item.decrementRefCount();
    other.decrementRefCount();
}

// The embedded view's data type names the class in which the member is looked up. "this" answers
// the class itself, "scroll" the type of its first argument, and an unknown member an empty
// string.
TEST(ShellArgumentType, TheTypeOfTheFirstArgumentTheFieldsTypeOrTheClass)
{
    KelShell shell;
    shell.incrementRefCount();
    auto* main = new KelEmbeddedView;
    main->setDataType(KelAtom("ViewsSampleCalls"));
    shell.insertChild(main);
    auto* view = new Bound;
    main->insertChild(view);
    struct Case {
        const char* member;
        long environmentId;
        const char* expected;
    };
    const Case cases[] = {
        { "this", -1, "ViewsSampleCalls" },
        { "scroll", -1, "KelNum<int>" },
        { "scroll", 0, "" },
        { "noSuchMember", -1, "" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.member);
        // One view serves all the cases, so its id is set each time. With "scroll", -1 gives the
        // argument's type while 0 gives an empty answer.
        view->setEnvObjectId(c.environmentId);
        EXPECT_STREQ(kelGetArgTypeEdited(KelRef<KelView>(view), KelAtom("Data"), KelAtom(c.member)).str(),
                     c.expected);
    }
    // With a class that cannot be found even "this" answers empty, so the name is looked up and
    // not simply echoed.
    main->setDataType(KelAtom("NoSuchClass"));
    view->setEnvObjectId(-1);
    EXPECT_STREQ(kelGetArgTypeEdited(KelRef<KelView>(view), KelAtom("Data"), KelAtom("this")).str(), "");
    dismantleViewTree(&shell);
    shell.decrementRefCount();
}

TEST(ActiveShells, TheNewestMainShellComesFirstAndRemovingTheLastStartsAgain)
{
    KelShell first;
    KelShell second;
    KelShell third;
    // Shells may already be listed when this test starts, so counts and positions are measured
    // from here.
    const long before = KelShell::numMainViews();
    for (KelShell* s : { &first, &second, &third })
        KelShell::addMainView(s);
    std::vector<KelShell*> seen;
    // The walk runs from the highest index down. With 2 shells there before, the new ones sit at
    // 2, 3 and 4 and are seen as 4, 3, 2: third, second, first. Lower indexes are skipped.
    for (KelActiveShellIterator shells; !shells.isDone(); shells.next())
        if (before == 0 || shells.currentIndex() >= before)
            seen.push_back(shells.getCurrent());
    EXPECT_EQ(seen, (std::vector<KelShell*> { &third, &second, &first }));

    KelActiveShellIterator shells;
    EXPECT_EQ(shells.countItems(), before + 3);
    EXPECT_EQ(static_cast<KelShell*>(shells.getCurrent()), &third);
    EXPECT_EQ(shells.getLowLevelCurrent(), static_cast<void*>(&third));
    // Removes the entry from the shared list, not just from this walk, and the iterator then
    // stands on the new last entry.
    shells.removeCurrent();
    EXPECT_EQ(static_cast<KelShell*>(shells.getCurrent()), &second) << "the new last entry";
    // An index of -1 is the state past the end: the walk is done and the current shell is null.
    shells.setCurrentIndex(-1);
    EXPECT_TRUE(shells.isDone());
    EXPECT_TRUE(shells.getCurrent().isNull());
    // The third shell has already left through the iterator. The other two are locals and must be
    // off the list before they go, which the final count confirms.
    KelShell::removeMainView(&first);
    KelShell::removeMainView(&second);
    EXPECT_EQ(KelShell::numMainViews(), before);
}
