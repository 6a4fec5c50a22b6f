// Who holds a view and what destroys its window: a shell on the screen is
// held by the list of main views until its window goes, a view that goes
// takes its window with it and no handle taken as it goes keeps or frees it
// again, nothing keeps a pointer to a view that is gone, and a shell holds
// its menu bar.
#include <viewsapp.hpp>

#include <box.hpp>
#include <embedvw.hpp>
#include <frameview.hpp>
#include <mdifrm.hpp>
#include <menubar.hpp>
#include <menuct.hpp>
#include <mli.hpp>
#include <shell.hpp>
#include <strtype.hpp>

#include "tests/fixtures/headless.hpp"

#include <kelapp.hpp>
#include <kelappbase.hpp>
#include <kelclass.hpp>
#include <metaobj.hpp>
#include <table.hpp>
#include <timer.hpp>

#include <platform/afx_wnd.hpp>
#include <platform/messages.hpp>
#include <platform/window.hpp>

#include <gtest/gtest.h>

namespace {

int gFramesGone = 0;

class CountedFrame : public KelFrameView {
public:
    ~CountedFrame() override { ++gFramesGone; }
};

class CountedChild : public KelMDIChildView {
public:
    ~CountedChild() override { ++gFramesGone; }
};

void pump()
{
    MSG msg;
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE))
        DispatchMessage(&msg);
}

void map(KelShell& shell, KelContainer* parent = nullptr)
{
    shell.doMapping(KelRef<KelShell>(), KelRef<KelContainer>(parent), nullptr, nullptr);
}

// A frame of 300 by 200 holding a box, mapped; shown when asked.
template <class Frame = CountedFrame>
Frame* newFrame(bool show)
{
    auto* frame = new Frame;
    frame->setBoundsValue(KelRect(0, 0, 300, 200));
    frame->insertChild(KelRef<KelView>(new KelBox));
    map(*frame);
    if (show)
        frame->showView();
    pump();
    return frame;
}

class ViewLifetime : public HeadlessTest {
protected:
    void SetUp() override
    {
        HeadlessTest::SetUp();
        gFramesGone = 0;
    }
};

// The simplest program: a frame made with new and shown, no handle kept.
// It lives while its window does and goes, once, with it.
TEST_F(ViewLifetime, AShellShownWithoutAHandleLivesUntilItsWindowGoes)
{
    KelFrameView* frame = newFrame(true);
    HWND window = frame->getHWND();
    ASSERT_TRUE(IsWindow(window));
    EXPECT_TRUE(IsWindowVisible(window));
    EXPECT_EQ(KelShell::searchMainView(frame), 0);
    EXPECT_EQ(gFramesGone, 0);
    DestroyWindow(window);
    pump();
    EXPECT_EQ(KelShell::numMainViews(), 0);
    EXPECT_EQ(gFramesGone, 1);
}

// A handle let go while the window is alive leaves the shell to the list
// of main views; a shell that nothing lists goes with its last handle and
// takes its window down, the messages of that window taking handles on the
// dying view neither keeping nor freeing it again.
TEST_F(ViewLifetime, LettingGoOfAShownFrameLeavesItOnTheScreenAndTheLastCountTakesItsWindow)
{
    KelRef<KelFrameView> frame(newFrame(true));
    HWND window = frame->getHWND();
    frame = nullptr;
    EXPECT_EQ(gFramesGone, 0) << "still listed";
    EXPECT_TRUE(IsWindowVisible(window));

    // The list and the current shell let go; the count reaches 0 with the
    // window alive.
    KelShell* listed = KelShell::getMainView(0L);
    frame = static_cast<KelFrameView*>(listed);
    listed->forgetScreenState();
    KelShell::removeMainView(listed);
    frame = nullptr;
    EXPECT_EQ(gFramesGone, 1);
    EXPECT_FALSE(IsWindow(window)) << "the shell's window goes with it";
}

TEST_F(ViewLifetime, AnMDIChildAtCountZeroTakesItsWindowDownOnce)
{
    auto* frame = new KelMDIFrameView;
    frame->setBoundsValue(KelRect(0, 0, 640, 480));
    auto* content = new KelEmbeddedView;
    frame->insertChild(KelRef<KelView>(content));
    auto* list = new KelMLI;
    content->insertChild(KelRef<KelView>(list));
    map(*frame);
    frame->showView();
    auto* child = new CountedChild;
    child->insertChild(KelRef<KelView>(new KelBox));
    list->insertChild(KelRef<KelView>(child), 0);
    map(*child, list);
    child->ShowWindow(SW_SHOW);
    pump();
    HWND childWindow = child->getHWND();
    ASSERT_TRUE(IsWindow(childWindow));
    // The list, the current shell and the main views let go; the count
    // reaches 0 with the window alive.
    KelRef<KelShell> last(child);
    list->deleteChild(KelRef<KelView>(child));
    child->forgetScreenState();
    KelShell::removeMainView(child);
    last = nullptr;
    EXPECT_EQ(gFramesGone, 1);
    EXPECT_FALSE(IsWindow(childWindow));
    DestroyWindow(frame->getHWND());
    pump();
    EXPECT_EQ(KelShell::numMainViews(), 0);
}

// A mapped frame never shown, whose handle the program let go, is closed
// and freed once by the application's exit.
TEST_F(ViewLifetime, AMappedShellNeverShownIsClosedAndFreedOnceAtExit)
{
    KelTable* table = KEL::fResourceTable;
    KelTimer* timer = KEL::timer();
    KEL::fResourceTable = nullptr;
    KEL::timer() = nullptr;
    {
        KELApp app("lifetime");
        KelRef<KelFrameView> frame(newFrame(false));
        HWND window = frame->getHWND();
        EXPECT_FALSE(IsWindowVisible(window));
        frame = nullptr;
        EXPECT_EQ(gFramesGone, 0);
        app.exitApp();
        EXPECT_EQ(gFramesGone, 1);
        EXPECT_FALSE(IsWindow(window));
        EXPECT_EQ(KelShell::numMainViews(), 0);
    }
    KEL::fResourceTable = table;
    KEL::timer() = timer;
}

// The focus view goes with its shell, whether it has a window or not:
// nothing keeps it past its tree, and a later focus message tells no view
// that is gone.
TEST_F(ViewLifetime, AFocusedViewThatGoesIsNoLongerTheFocusView)
{
    {
        auto* frame = new CountedFrame;
        frame->setBoundsValue(KelRect(0, 0, 300, 200));
        auto* content = new KelEmbeddedView;
        frame->insertChild(KelRef<KelView>(content));
        auto* windowless = new KelBox;
        content->insertChild(KelRef<KelView>(windowless));
        map(*frame);
        frame->showView();
        pump();
        KelView::fCurrentFocusView = windowless;
        ASSERT_EQ(KelView::getCurrentFocusView(), static_cast<KelView*>(windowless));
        KelShell* closing = frame;
        KelShell::closeShell(closing, kelCloseCancel);
        pump();
        EXPECT_EQ(KelView::getCurrentFocusView(), nullptr);
        EXPECT_FALSE(KelView::isLiveView(windowless)) << "the focus kept no view of a tree that went";
    }
    auto* frame = new CountedFrame;
    frame->setBoundsValue(KelRect(0, 0, 300, 200));
    auto* content = new KelEmbeddedView;
    frame->insertChild(KelRef<KelView>(content));
    auto* edit = new KelStringType;
    content->insertChild(KelRef<KelView>(edit));
    map(*frame);
    frame->showView();
    pump();
    HWND editWindow = edit->getHWND();
    ASSERT_TRUE(IsWindow(editWindow));
    SetFocus(editWindow);
    pump();
    ASSERT_EQ(KelView::getCurrentFocusView(), static_cast<KelView*>(edit));
    HWND other = CreateWindowEx(0, "BUTTON", "other", WS_POPUP | WS_VISIBLE, 0, 0, 50, 20, nullptr, nullptr,
                                nullptr, nullptr);
    // The tree goes while the edit has the focus.
    KelShell* closing = frame;
    KelShell::closeShell(closing, kelCloseCancel);
    pump();
    EXPECT_EQ(gFramesGone, 2);
    EXPECT_NE(KelView::getCurrentFocusView(), static_cast<KelView*>(edit));
    EXPECT_FALSE(KelView::isLiveView(edit));
    SetFocus(other);
    pump();
    DestroyWindow(other);
}

// A shell holds the bar it is given, however the caller's handle goes, and
// a copy of a shell holds a copy of the bar.
TEST_F(ViewLifetime, AShellHoldsItsMenuBarAndACopyHoldsACopy)
{
    KelRef<KelShell> shell(new KelShell);
    {
        KelRef<KelMenuBar> bar(new KelMenuBar);
        bar->insertChild(KelRef<KelMenu>(new KelPopUp));
        shell->setMenu(bar);
    }
    KelRef<KelMenuBar> held = shell->getMenu();
    ASSERT_TRUE(held);
    EXPECT_EQ(held->numChildren(), 1) << "the bar is alive and whole";

    KelRef<KelShell> copy(new KelShell(*shell));
    KelRef<KelMenuBar> copied = copy->getMenu();
    ASSERT_TRUE(copied);
    EXPECT_NE(static_cast<KelMenuBar*>(copied), static_cast<KelMenuBar*>(held));
    EXPECT_EQ(copied->numChildren(), 1);
    shell = nullptr;
    EXPECT_EQ(copied->numChildren(), 1) << "the copy's bar outlives the original shell";
    copy->setMenu(KelRef<KelMenuBar>());
    EXPECT_FALSE(copy->getMenu());
}

} // namespace


// An application object's end deletes the program's resource table: the
// program's own classes must not go on answering from the descriptions they
// read in it, but read them again from the next table.
TEST(ApplicationEnd, TheProgramsClassesReadTheirDescriptionsAgainFromTheNextTable)
{
    const KelAtom name("ViewsSampleCalls");
    auto* meta = dynamic_cast<KelRTMetaObject*>(KelMetaObject::getMetaObject(name, true));
    ASSERT_NE(meta, nullptr);
    // The table in use before, kept alive here, so that the table the
    // application object frees can never share its address.
    KelTable* kept = KEL::getResourceTable(nullptr);
    ASSERT_NE(kept, nullptr);
    KEL::fResourceTable = nullptr;
    meta->forgetClassTable();
    KelTimer* timer = KEL::timer();
    KEL::timer() = nullptr;
    {
        KELAppBase app("views-end");
        const long scroll = meta->getFunctionIndex(KelAtom("scroll"));
        ASSERT_GE(scroll, 0);
        ASSERT_NE(KEL::fResourceTable, nullptr) << "the description was read from a table of its own";
    }
    EXPECT_EQ(KEL::fResourceTable, nullptr);
    KEL::fResourceTable = kept;
    KEL::timer() = timer;
    KelTable* read = meta->getClassTable();
    EXPECT_EQ(read, KEL::getTypeTable(nullptr, name)) << "read from the table in use now";
    EXPECT_GE(meta->getFunctionIndex(KelAtom("scroll")), 0);
}
