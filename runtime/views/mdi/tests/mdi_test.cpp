// The MDI frame, its children and the window list: the window list found by
// its title when a child is activated and the menu kept when the last one
// goes, cascade and tile, maximised and default-sized new children, the
// client area found nested or made with one warning, the client's scroll
// bars, the array kept in step with the children (also through the array's
// stored window-list connection), and the close check.
#include <embedvw.hpp>
#include <frameview.hpp>
#include <mdifrm.hpp>
#include <menubar.hpp>
#include <mli.hpp>

#include "tests/fixtures/headless.hpp"
#include "tests/fixtures/sampleitem.hpp"
#include "tests/fixtures/viewtree.hpp"

#include <array.hpp>
#include <client.hpp>
#include <dialog.hpp>
#include <enumvalue.hpp>

#include <kelcoredata.hpp>
#include <metaobj.hpp>
#include <objviewmapper.hpp>
#include <table.hpp>

#include <platform/mdi.hpp>
#include <platform/menu.hpp>
#include <platform/messages.hpp>
#include <platform/user.hpp>
#include <platform/window.hpp>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// A content of a desired size that the child's window may stretch or
// shrink.
class Sized : public KelView {
public:
    Sized(long width, long height) : fWidth(width), fHeight(height) { }
    long desiredDrawableWidth() override { return fWidth; }
    long desiredDrawableHeight() override { return fHeight; }
    long minDrawableWidth() override { return 10; }
    long minDrawableHeight() override { return 10; }
    long maxDrawableWidth() override { return 5000; }
    long maxDrawableHeight() override { return 5000; }
    long fWidth;
    long fHeight;
};

class TestFrame : public KelMDIFrameView {
public:
    using KelMDIFrameView::fMaximizeButton;
    using KelMDIFrameView::fSystemMenu;
    using KelMDIFrameView::fTitleBar;
};

class TestChild : public KelMDIChildView {
public:
    using KelMDIChildView::fMaximizeButton;
    using KelMDIChildView::fSystemMenu;
    using KelMDIChildView::fTitleBar;
    BOOL PreCreateWindow(CREATESTRUCT& cs) override
    {
        fStyleAtCreation = cs.style;
        return KelMDIChildView::PreCreateWindow(cs);
    }
    DWORD fStyleAtCreation { 0 };
};

// The list's array, also of a list the frame made itself.
class ArrayAccess : public KelMLI {
public:
    static KelBaseArray* KelMLI::*field() { return &ArrayAccess::fArray; }
};

KelBaseArray*& arrayOf(KelMLI* list)
{
    return list->*ArrayAccess::field();
}

// A bar of three pop-ups of one entry each; the window list is the one
// whose title is asked.
KelRef<KelMenuBar> menuBar(const char* first, const char* second, const char* third)
{
    KelRef<KelMenuBar> bar(new KelMenuBar);
    const char* titles[] = { first, second, third };
    const char* entries[] = { "New", "Cascade", "About" };
    for (int i = 0; i < 3; ++i) {
        KelRef<KelPopUp> popup(new KelPopUp);
        popup->KelInteractor::setTitle(KelString(titles[i], 0));
        KelRef<KelMenuItem> entry(new KelMenuItem);
        entry->KelInteractor::setTitle(KelString(entries[i], 0));
        popup->insertChild(KelRef<KelMenu>(&*entry));
        bar->insertChild(KelRef<KelMenu>(&*popup));
    }
    return bar;
}

HMENU nativeOf(KelMenuBar& bar)
{
    return reinterpret_cast<HMENU>(static_cast<intptr_t>(bar.getMenu()));
}

// A bar of a shell's own, mapped as the shells map theirs.
HMENU mapBar(KelMenuBar& bar)
{
    bar.mapParent(KelRef<KelMenuContainer>(), &bar.shellIdList(), nullptr, nullptr);
    return nativeOf(bar);
}

std::vector<std::string> itemTexts(HMENU menu)
{
    std::vector<std::string> texts;
    for (int i = 0; i < GetMenuItemCount(menu); ++i) {
        char text[128] = {};
        GetMenuString(menu, UINT(i), text, int(sizeof text), MF_BYPOSITION);
        texts.emplace_back(text);
    }
    return texts;
}

class MDITest : public HeadlessTest {
protected:
    void TearDown() override
    {
        for (auto it = fShells.rbegin(); it != fShells.rend(); ++it) {
            KelShell* shell = *it;
            if (CWnd* window = dynamic_cast<CWnd*>(shell); window && window->m_hWnd)
                ::DestroyWindow(window->m_hWnd);
        }
        for (auto it = fShells.rbegin(); it != fShells.rend(); ++it) {
            dismantleViewTree(*it);
            (*it)->decrementRefCount();
        }
        twResetMessageBoxes();
        HeadlessTest::TearDown();
    }

    enum class ListPlace { inContent, nested, none };

    // A frame whose content holds the list (nested in a container, or no
    // list at all), mapped; `local` are the list's properties.
    TestFrame* makeFrame(ListPlace place = ListPlace::inContent, KelTable* local = nullptr,
                         KelMenuBar* bar = nullptr)
    {
        auto* frame = new TestFrame;
        frame->incrementRefCount();
        fShells.push_back(frame);
        if (bar)
            kelHoldShellMenu(frame, bar);
        frame->setBoundsValue(KelRect(0, 0, 640, 480));
        frame->fTitleBar = true;
        frame->fSystemMenu = true;
        auto* content = new KelEmbeddedView;
        frame->insertChild(KelRef<KelView>(content));
        if (place != ListPlace::none) {
            fList = new KelMLI;
            // Room for three children side by side.
            KelTable sizes;
            KelTable& properties = local ? *local : sizes;
            properties.set(KelAtom("Desired Width"), KelData(540L));
            properties.set(KelAtom("Desired Height"), KelData(360L));
            KelTable parent;
            fList->setProperties(properties, parent, false);
            if (place == ListPlace::nested) {
                auto* box = new KelContainer;
                content->insertChild(KelRef<KelView>(box));
                box->insertChild(KelRef<KelView>(fList));
            } else {
                content->insertChild(KelRef<KelView>(fList));
            }
        }
        frame->doMapping(KelRef<KelShell>(), KelRef<KelContainer>(), nullptr, nullptr);
        // The window commands arrange the children that can be seen.
        frame->ShowWindow(SW_SHOW);
        if (!fList)
            fList = frame->getMLI();
        return frame;
    }

    TestChild* makeChild(const char* title)
    {
        auto* child = new TestChild;
        child->incrementRefCount();
        fShells.push_back(child);
        child->fTitleBar = true;
        child->fSystemMenu = true;
        child->fMaximizeButton = true;
        child->setTitle(KelString(title));
        child->insertChild(KelRef<KelView>(new Sized(200, 120)));
        fList->insertChild(KelRef<KelView>(child), fList->numChildren());
        child->doMapping(KelRef<KelShell>(), KelRef<KelContainer>(fList), nullptr, nullptr);
        // As the dialog request shows it.
        child->ShowWindow(SW_SHOW);
        return child;
    }

    static CRect placeInClient(CWnd& child)
    {
        CRect rect;
        child.GetWindowRect(&rect);
        ::MapWindowPoints(nullptr, ::GetParent(child.m_hWnd), reinterpret_cast<POINT*>(&rect), 2);
        return rect;
    }

    static CRect clientArea(KelMDIFrameView& frame)
    {
        CRect area;
        ::GetClientRect(frame.m_hWndMDIClient, &area);
        return area;
    }

    std::vector<KelShell*> fShells;
    std::vector<KelRef<KelMenuBar>> fBars;
    KelMLI* fList { nullptr };
};

// The window list is the pop-up titled by the list's "Window List Name",
// wherever it stands in the frame's bar (the class library's own search
// looks for window commands and would find none here); a decoy pop-up of
// the default title is passed over when another name is asked. A child
// with a bar of its own puts that bar up, its window list found through
// it among the children.
TEST_F(MDITest, ActivatingAChildPutsTheMenuWithTheWindowListFoundByTitle)
{
    struct Case {
        const char* name;
        const char* listName;
        const char* titles[3];
        int windowList;
        bool childsOwnBar;
    };
    const Case cases[] = {
        { "default name, middle", nullptr, { "&File", "&Window", "&Help" }, 1, false },
        { "own name, beside a decoy", "&Fenster", { "&Window", "&Help", "&Fenster" }, 2, false },
        { "no such title", "&Windows", { "&File", "&Window", "&Help" }, -1, false },
        { "the child's own bar", nullptr, { "&Window", "&Edit", "&Help" }, 0, true },
    };
    for (const Case& c : cases) {
        KelTable local;
        if (c.listName)
            local.set(KelAtom("Window List Name"), KelData(KelAtom(c.listName)));
        fList = nullptr;
        KelRef<KelMenuBar> frameBar = c.childsOwnBar ? menuBar("&File", "&Window", "&Help")
                                                     : menuBar(c.titles[0], c.titles[1], c.titles[2]);
        TestFrame* frame = makeFrame(ListPlace::inContent, &local, frameBar);
        ASSERT_EQ(frame->getMenu(), static_cast<KelMenuBar*>(frameBar)) << c.name;
        TestChild* first = makeChild("Report");
        TestChild* second = makeChild("Budget");
        EXPECT_EQ(first->getMenu(), static_cast<KelMenuBar*>(frameBar)) << c.name << ": the frame's bar is shared";
        EXPECT_EQ(first->m_hMenuShared, nativeOf(*frameBar)) << c.name;
        KelRef<KelMenuBar> shown = frameBar;
        if (c.childsOwnBar) {
            // The first child, not the one made last, has a bar of its own.
            shown = menuBar(c.titles[0], c.titles[1], c.titles[2]);
            first->setMenu(shown);
            first->m_hMenuShared = mapBar(*shown);
        }
        first->MDIActivate();
        HMENU bar = nativeOf(*shown);
        EXPECT_EQ(::GetMenu(frame->m_hWnd), bar) << c.name;
        for (int i = 0; i < 3; ++i) {
            const std::vector<std::string> items = itemTexts(GetSubMenu(bar, i));
            const bool listed = items.size() == 4 && items[2] == "&1 Report" && items[3] == "&2 Budget";
            EXPECT_EQ(listed, i == c.windowList) << c.name << ", pop-up " << i;
        }
        if (c.childsOwnBar)
            first->setMenu(nullptr);
        (void)second;
    }
}

// A frame given no bar makes an empty one, which its children share.
TEST_F(MDITest, AFrameWithoutABarGetsAnEmptyOne)
{
    TestFrame* frame = makeFrame();
    KelMenuBar* bar = frame->getMenu();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->numChildren(), 0);
    EXPECT_EQ(::GetMenu(frame->m_hWnd), nativeOf(*bar));
    EXPECT_EQ(frame->m_hMenuDefault, nativeOf(*bar));
    TestChild* child = makeChild("Report");
    EXPECT_EQ(child->getMenu(), bar);
}

// The last child going leaves the child's menu on the frame (the class
// library would put the frame's default menu back); while others remain,
// the window list only loses the child that went. The frame's bar outlives
// its children.
TEST_F(MDITest, ClosingTheLastChildLeavesTheMenuAsItIs)
{
    KelRef<KelMenuBar> frameBar = menuBar("&File", "&Window", "&Help");
    TestFrame* frame = makeFrame(ListPlace::inContent, nullptr, frameBar);
    KelRef<KelMenuBar> childBar = menuBar("&Edit", "&Window", "&Help");
    HMENU childMenu = mapBar(*childBar);
    TestChild* first = makeChild("Report");
    TestChild* second = makeChild("Budget");
    for (TestChild* child : { first, second }) {
        child->setMenu(childBar);
        child->m_hMenuShared = childMenu;
    }
    first->MDIActivate();
    second->MDIActivate();
    ASSERT_EQ(::GetMenu(frame->m_hWnd), childMenu);
    KelShell* closing = second;
    KelShell::closeShell(closing, kelCloseCancel);
    EXPECT_EQ(::GetMenu(frame->m_hWnd), childMenu);
    EXPECT_EQ(itemTexts(GetSubMenu(childMenu, 1)), (std::vector<std::string> { "Cascade", "", "&1 Report" }));
    closing = first;
    KelShell::closeShell(closing, kelCloseCancel);
    EXPECT_EQ(fList->numChildren(), 0);
    EXPECT_EQ(::GetMenu(frame->m_hWnd), childMenu) << "the last child going keeps the menu";
    EXPECT_EQ(frame->getMenu(), static_cast<KelMenuBar*>(frameBar));
    EXPECT_TRUE(IsMenu(nativeOf(*frameBar))) << "no child destroys the frame's bar";
    EXPECT_EQ(frameBar->numChildren(), 3);
}

// Three children: the cascade steps each one caption and frame further, the
// active one in front and at the far corner; the tiles split the client
// area in three columns or three rows, the active child first.
TEST_F(MDITest, CascadeAndTileThreeChildren)
{
    TestFrame* frame = makeFrame();
    fList->useDefaultMDIChildSize(false);
    TestChild* children[] = { makeChild("A"), makeChild("B"), makeChild("C") };
    children[1]->MDIActivate();
    const CRect area = clientArea(*frame);
    const int step = GetSystemMetrics(SM_CYCAPTION) + GetSystemMetrics(SM_CYFRAME);

    fList->cascade();
    const CRect front = placeInClient(*children[1]);
    EXPECT_EQ(front.BottomRight(), area.BottomRight()) << "the active child is last and at the corner";
    EXPECT_EQ(front.TopLeft(), CPoint(2 * step, 2 * step));
    EXPECT_EQ(::GetWindow(::GetParent(children[1]->m_hWnd), GW_CHILD), children[1]->m_hWnd) << "in front";
    std::vector<CPoint> corners;
    for (TestChild* child : children) {
        corners.push_back(placeInClient(*child).TopLeft());
        EXPECT_EQ(placeInClient(*child).Size(), front.Size());
    }
    std::sort(corners.begin(), corners.end(), [](CPoint a, CPoint b) { return a.x < b.x; });
    EXPECT_EQ(corners, (std::vector<CPoint> { CPoint(0, 0), CPoint(step, step), CPoint(2 * step, 2 * step) }));

    struct Case {
        const char* name;
        void (KelMLI::*command)();
        bool columns;
    };
    const Case cases[] = { { "tile vertical", &KelMLI::tileVertical, true },
                           { "tile horizontal", &KelMLI::tileHorizontal, false } };
    for (const Case& c : cases) {
        (fList->*c.command)();
        const CRect active = placeInClient(*children[1]);
        EXPECT_EQ(active.TopLeft(), CPoint(0, 0)) << c.name << ": the active child first";
        int covered = 0;
        for (TestChild* child : children) {
            const CRect tile = placeInClient(*child);
            if (c.columns) {
                EXPECT_EQ(tile.Height(), area.Height()) << c.name;
                EXPECT_NEAR(tile.Width(), area.Width() / 3, 1) << c.name;
                covered += tile.Width();
            } else {
                EXPECT_EQ(tile.Width(), area.Width()) << c.name;
                EXPECT_NEAR(tile.Height(), area.Height() / 3, 1) << c.name;
                covered += tile.Height();
            }
        }
        EXPECT_EQ(covered, c.columns ? area.Width() : area.Height()) << c.name;
    }
}

// A new child is made maximised exactly when the active one is; with the
// list's default sizes it opens at the client's next cascade place, three
// quarters of the client large, else at the corner at its content's size.
TEST_F(MDITest, ANewChildTakesTheMaximisedStateAndTheDefaultPlace)
{
    struct Case {
        const char* name;
        bool activeMaximised;
        bool defaultSize;
    };
    const Case cases[] = {
        { "maximised active, own size", true, false },
        { "restored active, own size", false, false },
        { "restored active, default size", false, true },
    };
    for (const Case& c : cases) {
        fList = nullptr;
        TestFrame* frame = makeFrame();
        fList->useDefaultMDIChildSize(c.defaultSize);
        TestChild* first = makeChild("First");
        if (c.activeMaximised)
            first->MDIMaximize();
        TestChild* second = makeChild("Second");
        EXPECT_EQ((second->fStyleAtCreation & WS_MAXIMIZE) != 0, c.activeMaximised) << c.name;
        EXPECT_EQ(second->IsZoomed() != FALSE, c.activeMaximised) << c.name;
        if (c.activeMaximised)
            continue;
        const CRect place = placeInClient(*second);
        const CRect area = clientArea(*frame);
        if (c.defaultSize) {
            const int step = GetSystemMetrics(SM_CYCAPTION) + GetSystemMetrics(SM_CYFRAME);
            EXPECT_EQ(place.TopLeft(), CPoint(step, step)) << c.name;
            EXPECT_EQ(place.Width(), std::max(area.Width() * 3 / 4, GetSystemMetrics(SM_CXMINTRACK))) << c.name;
        } else {
            EXPECT_EQ(place.TopLeft(), CPoint(0, 0)) << c.name;
            CRect client;
            second->GetClientRect(&client);
            EXPECT_GE(client.Width(), 200) << c.name << ": the content's size";
            EXPECT_LT(client.Width(), area.Width() * 3 / 4) << c.name;
        }
    }
}

// The list is found at any depth of the content and no box is shown; a
// content without one gets a default list with one warning, and its client
// area takes children.
TEST_F(MDITest, TheClientAreaIsFoundOrMadeWithOneWarning)
{
    struct Case {
        const char* name;
        ListPlace place;
        size_t warnings;
    };
    const Case cases[] = {
        { "in the content", ListPlace::inContent, 0 },
        { "nested in a container", ListPlace::nested, 0 },
        { "none", ListPlace::none, 1 },
    };
    for (const Case& c : cases) {
        twResetMessageBoxes();
        fList = nullptr;
        TestFrame* frame = makeFrame(c.place);
        const std::vector<TwMessageBoxRecord> boxes = twLastMessageBoxes();
        ASSERT_EQ(boxes.size(), c.warnings) << c.name;
        if (c.warnings) {
            EXPECT_EQ(boxes[0].caption, "Initialize Client Area");
            EXPECT_EQ(boxes[0].text, "Warning: MDI Client area not present, creating default.");
        }
        ASSERT_NE(frame->getMLI(), nullptr) << c.name;
        ASSERT_NE(frame->m_hWndMDIClient, nullptr) << c.name;
        EXPECT_EQ(frame->getMLI()->getClientWindow(), frame->m_hWndMDIClient) << c.name;
        TestChild* child = makeChild("Works");
        ASSERT_NE(child->m_hWnd, nullptr) << c.name;
        EXPECT_EQ(::GetParent(child->m_hWnd), frame->m_hWndMDIClient) << c.name;
        EXPECT_EQ(fList->getActiveChild(), KelRef<KelShell>(child)) << c.name;
        // Also the default list, which no description named, finds the
        // window list under the default title.
        KelRef<KelMenuBar> own = frame->getMenu();
        HMENU bar = mapBar(*fBars.emplace_back(menuBar("&File", "&Window", "&Help")));
        frame->setMenu(fBars.back());
        child->m_hMenuShared = bar;
        child->MDIActivate();
        EXPECT_EQ(frame->GetWindowMenuPopup(bar), GetSubMenu(bar, 1)) << c.name;
        frame->setMenu(own);
    }
}

// "Scrollbars" gives the client its scroll bars: 1 horizontal, 2 vertical,
// 3 both.
TEST_F(MDITest, TheListsScrollBarsGoToTheClient)
{
    const struct {
        long setting;
        DWORD bars;
    } cases[] = { { 0, 0 }, { 1, WS_HSCROLL }, { 2, WS_VSCROLL }, { 3, WS_HSCROLL | WS_VSCROLL } };
    for (const auto& c : cases) {
        KelTable local;
        local.set(KelAtom("Scrollbars"), KelData(c.setting));
        fList = nullptr;
        TestFrame* frame = makeFrame(ListPlace::inContent, &local);
        const DWORD style = DWORD(GetWindowLong(frame->m_hWndMDIClient, GWL_STYLE));
        EXPECT_EQ(style & (WS_HSCROLL | WS_VSCROLL), c.bars) << c.setting;
    }
}

// A stored list writes its scroll bars as a value of the enumeration
// "KelScrollBarStyle", and leaves out none, the default.
TEST(MDIWindowList, TheScrollBarsAreStoredAsTheirEnumerationAndReadBack)
{
    for (long setting : { 0L, 1L, 3L }) {
        SCOPED_TRACE(setting);
        KelRef<KelMLI> list(new KelMLI);
        KelTable local, parent;
        local.set(KelAtom("Scrollbars"), KelData(KelEnum(KelAtom("KelScrollBarStyle"), setting)));
        list->setProperties(local, parent, false);
        EXPECT_EQ(list->getScrollBarStyle(), setting);
        const std::unique_ptr<KelTable> stored(&list->getProperties(false));
        ASSERT_EQ(stored->entryExists(KelAtom("Scrollbars")), setting != 0);
        if (setting == 0)
            continue;
        KelEnum written;
        stored->get(KelAtom("Scrollbars"), written);
        EXPECT_EQ(written.type(), static_cast<_KelAtomRecord*>(KelAtom("KelScrollBarStyle")));
        EXPECT_EQ(written.value(), setting);
        KelRef<KelMLI> again(new KelMLI);
        again->setProperties(*stored, parent, false);
        EXPECT_EQ(again->getScrollBarStyle(), setting);
    }
}

// A child that closes by itself takes its element out of the array once;
// one the array's mapper removes leaves the array alone. Activating a
// child selects its element.
TEST_F(MDITest, TheArrayFollowsTheChildren)
{
    makeFrame();
    KelRef<KelObjectDataArray> array(new KelObjectDataArray);
    const char* labels[] = { "a", "b", "c" };
    for (const char* label : labels)
        array->addData(KelData(static_cast<const KelProbeObject*>(new ViewsSampleItem(label))));
    arrayOf(fList) = &*array;
    TestChild* children[] = { makeChild("a"), makeChild("b"), makeChild("c") };

    children[2]->MDIActivate();
    children[0]->MDIActivate();
    EXPECT_EQ(long(array->fSelectedAt), 0) << "the active child's element is selected";

    KelShell* closing = children[1];
    KelShell::closeShell(closing, kelCloseCancel);
    ASSERT_EQ(array->length(), 2);
    EXPECT_EQ(fList->numChildren(), 2);
    auto* last = static_cast<ViewsSampleItem*>(static_cast<KelProbeObject*>(array->elementAt(1)));
    EXPECT_EQ(std::string(last->fLabel), "c") << "the closed child's element went";

    fList->remove(0);
    EXPECT_EQ(array->length(), 2) << "the mapper's own removal leaves the array";
    EXPECT_EQ(fList->numChildren(), 1);
    arrayOf(fList) = nullptr;
}

int gDocumentClosings = 0;

struct CloseLinks {
    static bool isDocument(KelObject*) { return true; }
    static void dialogClosed(KelObject*, KelDialog*) { ++gDocumentClosings; }
    static bool refuse(KelObject*, bool& mayClose) { return mayClose = false, true; }
    static bool allow(KelObject*, bool& mayClose) { return mayClose = true, true; }
    static bool notMultiDocument(KelObject*, bool&) { return false; }
};

// The child's dialog: its shell is the child.
class ChildDialog : public KelDialog {
public:
    ChildDialog(KelClient* client, const KelDialogArg& args, KelShell* child) : KelDialog(client, args), fChild(child)
    {
    }
    void* getNativeDialog() override { return fChild; }
    KelShell* fChild;
};

// Builds each element's child as the shell factory does: an MDI child of
// the list the request names, holding what the request asked for.
class ChildClient : public KelClient {
public:
    explicit ChildClient(long identifier) : KelClient(identifier) { }
    KelDialog* createDialog(KelObject*, KelDialogArg& arg) override
    {
        fRequests.push_back(arg);
        if (!arg.fFirstFlag || arg.fShellName != KelAtom("KelMDIChildView"))
            return nullptr;
        auto* list = static_cast<KelContainer*>(arg.fUserData);
        auto* child = new TestChild;
        child->incrementRefCount();
        child->insertChild(KelRef<KelView>(new Sized(120, 80)));
        child->setTitle(arg.fCaption);
        child->KelView::setParent(list);
        child->doMapping(KelRef<KelShell>(), KelRef<KelContainer>(list), nullptr, nullptr);
        fChildren.push_back(child);
        fDialogs.emplace_back(new ChildDialog(this, arg, child));
        return fDialogs.back();
    }
    std::vector<KelDialogArg> fRequests;
    std::vector<KelShell*> fChildren;
    std::vector<KelRef<ChildDialog>> fDialogs;
};

std::vector<KelObject*> gClosingAsked;
std::vector<KelObject*> gDialogsAdded;

bool recordClosing(KelObject* object, bool& mayClose)
{
    gClosingAsked.push_back(object);
    mayClose = true;
    return true;
}

// Each element of the bound array becomes a child in its place, the last
// one active; a document's child is its default view under its next title
// and is added to it. Closing a child asks the framework about its object.
TEST_F(MDITest, ElementsBecomeChildrenWhoseClosingAsksTheFramework)
{
    struct Case {
        const char* name;
        bool documents;
        const char* view;
        const char* title;
    };
    const Case cases[] = {
        { "plain objects", false, nullptr, "" },
        { "documents", true, "Report View", "Report :1" },
    };
    KelMDIDocumentLinks& links = kelMDIDocumentLinks();
    const KelMDIDocumentLinks saved = links;
    for (const Case& c : cases) {
        KelRef<ChildClient> client(new ChildClient(92));
        KelCurrentClientSwitch current(client);
        gClosingAsked.clear();
        gDialogsAdded.clear();
        links = saved;
        if (c.documents) {
            links.isDocument = [](KelObject*) { return true; };
            links.defaultView = [](KelObject*) { return KelAtom("Report View"); };
            links.nextTitle = [](KelObject*) { return KelString("Report :1"); };
            links.addDialog = [](KelObject* document, KelDialog*) { gDialogsAdded.push_back(document); };
        }
        links.childMDIViewClosing = &recordClosing;
        fList = nullptr;
        makeFrame();
        KelRef<KelObjectDataArray> array(new KelObjectDataArray);
        auto* first = new ViewsSampleItem("a");
        auto* second = new ViewsSampleItem("b");
        array->addData(KelData(static_cast<const KelProbeObject*>(first)));
        array->addData(KelData(static_cast<const KelProbeObject*>(second)));
        fList->invalidate(*array);

        ASSERT_EQ(fList->numChildren(), 2) << c.name;
        ASSERT_EQ(client->fChildren.size(), 2u) << c.name;
        EXPECT_EQ(fList->childView(0), static_cast<KelView*>(client->fChildren[0])) << c.name;
        EXPECT_EQ(fList->getActiveChild(), KelRef<KelShell>(client->fChildren[1])) << c.name;
        EXPECT_EQ(client->fRequests[0].fCaption, KelString(c.title)) << c.name;
        if (c.view) {
            EXPECT_EQ(client->fRequests[0].fDialogName, KelAtom(c.view)) << c.name;
        }
        EXPECT_EQ(gDialogsAdded.size(), c.documents ? 2u : 0u) << c.name;

        KelShell* child = client->fChildren[0];
        ASSERT_EQ(child->fValidateCallback, &kelValidateMDIChildClose) << c.name;
        EXPECT_TRUE(child->fValidateCallback(child->fCallbackData, client->fDialogs[0], first, KelDialogReason(0)));
        EXPECT_EQ(gClosingAsked, (std::vector<KelObject*> { first })) << c.name;

        arrayOf(fList) = nullptr;
        for (KelShell* made : client->fChildren)
            fShells.push_back(made);
        client->fDialogs.clear();
    }
    links = saved;
}

// The array's stored "Document Array View" connection: a list connected to
// an array that holds elements already shows them at once, then follows an
// insertion in front, a selection and a removal, and its own changes come
// back to the array; a list cleared by the array's emptying leaves it empty.
TEST_F(MDITest, TheArraysWindowListConnectionFeedsTheList)
{
    KelRef<ChildClient> client(new ChildClient(93));
    KelCurrentClientSwitch current(client);
    makeFrame();
    KelRef<KelObjectDataArray> array(new KelObjectDataArray);
    for (const char* label : { "a", "b" })
        array->addData(KelData(static_cast<const KelProbeObject*>(new ViewsSampleItem(label))));

    KelConnectionDescriptor connection(array->kelGetMetaObject(), KelAtom("Document Array View"), false,
                                       kelMFCDialogType);
    ASSERT_STREQ(connection.getCreateName().str(), "KelMLI");
    KelTable* local = connection.getLocalDesc();
    ASSERT_NE(local, nullptr);
    auto* stored = static_cast<KelTable*>(local->getIfExists(KelAtom("KelObjectViewMapper")));
    ASSERT_NE(stored, nullptr);
    KelRef<KelObjectViewMapper> mapper(new KelObjectViewMapper);
    mapper->setProperties(*stored, nullptr, false);
    mapper->insertProbes(&*array, static_cast<KelView*>(fList));

    ASSERT_EQ(fList->numChildren(), 2) << "the elements there before show at once";
    EXPECT_EQ(fList->getArray(), static_cast<KelBaseArray*>(&*array));

    auto* front = new ViewsSampleItem("front");
    array->insertDataAt(0, KelData(static_cast<const KelProbeObject*>(front)), 1);
    ASSERT_EQ(fList->numChildren(), 3);
    ASSERT_EQ(client->fChildren.size(), 3u);
    EXPECT_EQ(fList->childView(0), static_cast<KelView*>(client->fChildren[2])) << "the new child stands first";

    array->singleSelectAt(2);
    EXPECT_EQ(fList->getActiveChild(), KelRef<KelShell>(dynamic_cast<KelShell*>(fList->childView(2))));
    fList->selectChild(KelRef<KelShell>(dynamic_cast<KelShell*>(fList->childView(0))));
    EXPECT_EQ(long(array->fSelectedAt), 0) << "the list's activation comes back";

    array->removeAt(0);
    EXPECT_EQ(fList->numChildren(), 2);
    EXPECT_EQ(array->length(), 2) << "the window's going takes nothing more from the array";

    array->removeAll();
    EXPECT_EQ(fList->numChildren(), 0);

    mapper->removeProbes(&*array, static_cast<KelView*>(fList));
    array->addData(KelData(static_cast<const KelProbeObject*>(new ViewsSampleItem("after"))));
    EXPECT_EQ(fList->numChildren(), 0) << "a disconnected list hears nothing";
    arrayOf(fList) = nullptr;
    for (KelShell* made : client->fChildren)
        fShells.push_back(made);
    client->fDialogs.clear();
}

// The close check: the multi-document framework decides, and a document
// that closes hears of its dialog; a framework that is not multi-document
// keeps no child open.
TEST(MDIChildClose, TheFrameworkDecides)
{
    struct Case {
        const char* name;
        bool (*framework)(KelObject*, bool&);
        bool mayClose;
        int documentHears;
    };
    const Case cases[] = {
        { "refused", &CloseLinks::refuse, false, 0 },
        { "allowed", &CloseLinks::allow, true, 1 },
        { "no multi-document framework", &CloseLinks::notMultiDocument, true, 0 },
        { "no framework link", nullptr, true, 0 },
    };
    KelMDIDocumentLinks& links = kelMDIDocumentLinks();
    const KelMDIDocumentLinks saved = links;
    links.isDocument = &CloseLinks::isDocument;
    links.dialogClosed = &CloseLinks::dialogClosed;
    ViewsSampleItem object("doc");
    for (const Case& c : cases) {
        gDocumentClosings = 0;
        links.childMDIViewClosing = c.framework;
        EXPECT_EQ(kelValidateMDIChildClose(nullptr, nullptr, &object, KelDialogReason(0)), c.mayClose) << c.name;
        EXPECT_EQ(gDocumentClosings, c.documentHears) << c.name;
    }
    links = saved;
}

TEST(MDIShellTypes, AreRegisteredAtLoad)
{
    struct Case {
        const char* type;
        bool frame;
        bool child;
    };
    const Case cases[] = { { "KelMDIFrameView", true, false }, { "KelMDIChildView", false, true } };
    for (const Case& c : cases) {
        KelShell* shell = kelNewShellOfType(KelAtom(c.type));
        ASSERT_NE(shell, nullptr) << c.type;
        shell->incrementRefCount();
        EXPECT_EQ(dynamic_cast<KelMDIFrameView*>(shell) != nullptr, c.frame) << c.type;
        EXPECT_EQ(dynamic_cast<KelMDIChildView*>(shell) != nullptr, c.child) << c.type;
        shell->decrementRefCount();
    }
}

} // namespace
