// The tree control over its native tree view and a graph of folders:
// expanding, collapsing and deleting as the control reports them, array
// changes reaching the items without a rebuild, selections written back and
// reported with "Show Root" on and off, the grey painting of disabled
// nodes, a refused label edit that opens again, the edit message's checks,
// drag and drop between arrays, the properties and the function called by
// name.
#include <ctreevw.hpp>

#include "tests/fixtures/golden.hpp"
#include "tests/fixtures/headless.hpp"
#include "tests/fixtures/treesample.hpp"
#include "tests/fixtures/viewtree.hpp"
#include "tests/fixtures/windowend.hpp"

#include <commandstack.hpp>

#include <arglist.hpp>
#include <ddrop.hpp>
#include <kelmessages.hpp>
#include <string.hpp>
#include <propobj.hpp>
#include <seq.hpp>
#include <style.hpp>
#include <table.hpp>

#include <platform/commctrl.hpp>
#include <platform/input.hpp>
#include <platform/messages.hpp>
#include <platform/window.hpp>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

KelView* gParentView = nullptr;
// What the control told its parent, as "<what> <label>".
std::vector<std::string> gNotices;

HTREEITEM nextOf(HWND tree, HTREEITEM item, UINT code)
{
    return reinterpret_cast<HTREEITEM>(SendMessage(tree, TVM_GETNEXTITEM, code, reinterpret_cast<LPARAM>(item)));
}

HWND editLabel(HWND tree, HTREEITEM item)
{
    return reinterpret_cast<HWND>(SendMessage(tree, TVM_EDITLABEL, 0, reinterpret_cast<LPARAM>(item)));
}

HWND editControl(HWND tree)
{
    return reinterpret_cast<HWND>(SendMessage(tree, TVM_GETEDITCONTROL, 0, 0));
}

void endEdit(HWND tree, bool cancel)
{
    SendMessage(tree, TVM_ENDEDITLABELNOW, cancel, 0);
}

std::string itemText(HWND tree, HTREEITEM item)
{
    char buffer[TW_TREEVIEW_LABEL_MAX] {};
    TVITEM record {};
    record.mask = TVIF_TEXT | TVIF_HANDLE;
    record.hItem = item;
    record.pszText = buffer;
    record.cchTextMax = sizeof buffer;
    SendMessage(tree, TVM_GETITEM, 0, reinterpret_cast<LPARAM>(&record));
    return buffer;
}

// The notifications are logged, then given back to the control as a
// shell gives them.
LRESULT CALLBACK parentProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NOTIFY) {
        auto* header = reinterpret_cast<NMHDR*>(lParam);
        auto* tree = reinterpret_cast<NMTREEVIEW*>(lParam);
        if (header->code == TVN_ITEMEXPANDING && (tree->action & TVE_EXPAND))
            gNotices.push_back("expanding " + itemText(header->hwndFrom, tree->itemNew.hItem));
        else if (header->code == TVN_ITEMEXPANDED && !(tree->action & TVE_EXPAND))
            gNotices.push_back("collapsed " + itemText(header->hwndFrom, tree->itemNew.hItem));
        else if (header->code == TVN_DELETEITEM)
            gNotices.push_back("deleted " + itemText(header->hwndFrom, tree->itemOld.hItem));
        return SendMessage(header->hwndFrom, KEL_REBOUND_NOTIFY, wParam, lParam);
    }
    LRESULT result = 0;
    KelRef<KelView> view(gParentView);
    if (gParentView && KelView::kelWinProc(result, window, message, wParam, lParam, view))
        return result;
    return DefWindowProc(window, message, wParam, lParam);
}

void pump()
{
    MSG message {};
    while (PeekMessage(&message, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessage(&message);
    }
}

class TreeCtrl : public HeadlessTest {
public:
    void SetUp() override
    {
        HeadlessTest::SetUp();
        gNotices.clear();
        ViewsTreeFolder::fLog.clear();
        WNDCLASS wc {};
        wc.lpfnWndProc = parentProc;
        wc.lpszClassName = "ViewsTreeTest";
        RegisterClass(&wc);
        fWindow = CreateWindowEx(0, "ViewsTreeTest", "", WS_POPUP | WS_VISIBLE, 0, 0, 260, 300, nullptr, nullptr,
                                 nullptr, nullptr);
        fWnd.Attach(fWindow);
        fTop = new KelContainer;
        fTop->incrementRefCount();
        fTop->isOwnWindow(true);
        fTop->setCWnd(&fWnd);
        fTop->setBoundsValue(KelRect(0, 0, 260, 300));
        fTop->showView();
        gParentView = fTop;
        // root: a (a1, a2), b (empty)
        fRoot = new ViewsTreeFolder("root");
        fRoot->incrementRefCount();
        fA = fRoot->add("a");
        fA1 = fA->add("a1");
        fA2 = fA->add("a2");
        fB = fRoot->add("b");
    }
    void TearDown() override
    {
        if (fTree)
            fTree->unmapParent();
        dismantleViewTree(fTop);
        endLentWindow(*fTop, fWnd);
        gParentView = nullptr;
        fTop->decrementRefCount();
        fRoot->decrementRefCount();
        HeadlessTest::TearDown();
    }

    KelTreeCtrl& make(std::vector<std::pair<const char*, KelData>> entries = {}, bool mapped = true)
    {
        KelTable instance;
        instance.set(KelAtom("Label Member"), KelData(KelAtom("fName")));
        instance.set(KelAtom("Child List Member"), KelData(KelAtom("fChildren")));
        instance.set(KelAtom("Selected Function"), KelData(KelAtom("selected")));
        instance.set(KelAtom("Super Selected Function"), KelData(KelAtom("superSelected")));
        for (auto& [key, value] : entries)
            instance.set(KelAtom(key), value);
        KelTable local;
        fTree = new KelTreeCtrl;
        fTree->setProperties(instance, local, false);
        fTop->insertChild(fTree);
        fTree->showView();
        if (mapped)
            map();
        return *fTree;
    }
    void map()
    {
        fTree->mapParent(fTop, nullptr, nullptr);
        fTree->setBounds(KelRect(0, 0, 260, 300), true, true, false);
    }
    void bind()
    {
        KelRef<KelObject> root(fRoot);
        fTree->setRoot(root);
    }
    HWND tree() { return fTree->GetSafeHwnd(); }
    // Every item there is, as "label(children...)".
    std::string shape(HTREEITEM item = nullptr)
    {
        std::string text;
        HTREEITEM child = item ? nextOf(tree(), item, TVGN_CHILD) : nextOf(tree(), nullptr, TVGN_ROOT);
        for (; child; child = nextOf(tree(), child, TVGN_NEXT)) {
            if (!text.empty())
                text += " ";
            text += itemText(tree(), child);
            const std::string inner = shape(child);
            if (!inner.empty())
                text += "(" + inner + ")";
        }
        return text;
    }
    HTREEITEM find(const std::string& label, HTREEITEM from = nullptr)
    {
        HTREEITEM child = from ? nextOf(tree(), from, TVGN_CHILD) : nextOf(tree(), nullptr, TVGN_ROOT);
        for (; child; child = nextOf(tree(), child, TVGN_NEXT)) {
            if (itemText(tree(), child) == label)
                return child;
            if (HTREEITEM deeper = find(label, child))
                return deeper;
        }
        return nullptr;
    }
    KelPoint pointOf(HTREEITEM item)
    {
        RECT rect {};
        *reinterpret_cast<HTREEITEM*>(&rect) = item;
        SendMessage(tree(), TVM_GETITEMRECT, TRUE, reinterpret_cast<LPARAM>(&rect));
        return KelPoint((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
    }
    void select(const std::string& label)
    {
        SendMessage(tree(), TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(find(label)));
    }
    // A key pressed on the selected item (+ expands, - collapses).
    void key(UINT virtualKey)
    {
        SendMessage(tree(), WM_KEYDOWN, virtualKey, 0);
        SendMessage(tree(), WM_KEYUP, virtualKey, 0);
    }
    static std::vector<std::string> names(KelObjectDataArray& array)
    {
        std::vector<std::string> all;
        for (long i = 0; i < array.length(); ++i) {
            auto* folder = dynamic_cast<ViewsTreeFolder*>(static_cast<KelProbeObject*>(array.elementAt(i)));
            all.emplace_back(folder ? static_cast<const char*>(folder->fName) : "?");
        }
        return all;
    }

    HWND fWindow { nullptr };
    CWnd fWnd;
    KelContainer* fTop { nullptr };
    KelTreeCtrl* fTree { nullptr };
    ViewsTreeFolder* fRoot { nullptr };
    ViewsTreeFolder* fA { nullptr };
    ViewsTreeFolder* fA1 { nullptr };
    ViewsTreeFolder* fA2 { nullptr };
    ViewsTreeFolder* fB { nullptr };
};

} // namespace

// Children are made when their parent first opens, and once; collapsing
// deletes their items and nodes, opening again makes them anew, and an
// element removed from its array takes its item with it.
TEST_F(TreeCtrl, ExpandingCollapsingAndDeletingAsTheControlTellsIt)
{
    make();
    bind();
    EXPECT_EQ(shape(), "root");
    fRoot->fChildren.expand(true, 0, nullptr);
    EXPECT_EQ(shape(), "root(a b)") << "the root follows its array's expansion";

    select("a");
    key(VK_ADD);
    EXPECT_EQ(shape(), "root(a(a1 a2) b)");
    fTree->getTreeEl(find("a"))->aboutToExpand();
    EXPECT_EQ(shape(), "root(a(a1 a2) b)") << "an open node makes its children once";

    key(VK_SUBTRACT);
    EXPECT_EQ(shape(), "root(a b)");
    key(VK_ADD);
    EXPECT_EQ(shape(), "root(a(a1 a2) b)");
    fA->fChildren.removeAt(0, 1);
    EXPECT_EQ(shape(), "root(a(a2) b)");
    const std::vector<std::string> expected = {
        "expanding a",
        "collapsed a", "deleted a1", "deleted a2",
        "expanding a",
        "deleted a1",
    };
    std::vector<std::string> told;
    for (const std::string& notice : gNotices) {
        if (notice != "expanding root")
            told.push_back(notice);
    }
    EXPECT_EQ(told, expected);
}

// The first child of an open, empty array shows at once; a label changed
// in the data reaches its item.
TEST_F(TreeCtrl, ArrayAndMemberChangesReachTheItemsWithoutARebuild)
{
    fRoot->fChildren.expand(true, 0, nullptr);
    fB->fChildren.expand(true, 0, nullptr);
    make();
    bind();
    ASSERT_EQ(shape(), "root(a b)");
    HTREEITEM rootItem = find("root");
    fB->add("b1");
    EXPECT_EQ(shape(), "root(a b(b1))");
    EXPECT_TRUE(SendMessage(tree(), TVM_GETITEMSTATE, reinterpret_cast<WPARAM>(find("b")), TVIS_EXPANDED) & TVIS_EXPANDED);
    fA->fName = "renamed";
    EXPECT_EQ(shape(), "root(renamed b(b1))");
    EXPECT_EQ(find("root"), rootItem) << "no rebuild: the root keeps its item";
}

// A selection in the control is written into its parent's array and told
// to the root's selected member as (object, parent, index): the visible root
// with no parent and the selection ID, top-level items of a hidden root
// with the root as parent. While it is told, the current path runs from the
// top item down to the node (a hidden root is not part of it).
TEST_F(TreeCtrl, SelectionsAreWrittenBackAndReportedWithAndWithoutTheRoot)
{
    const struct {
        bool showRoot;
        const char* select;
        const char* told;
        long rootIndex;
        long aIndex;
    } cases[] = {
        { true, "root", "selected root - 3 @root", -1, -1 },
        { true, "b", "selected b root 1 @root/b", 1, -1 },
        { true, "a1", "selected a1 a 0 @root/a/a1", -1, 0 },
        { false, "a", "selected a root 0 @a", 0, -1 },
        { false, "b", "selected b root 1 @b", 1, -1 },
        { false, "a2", "selected a2 a 1 @a/a2", -1, 1 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.select) + (c.showRoot ? " shown" : " hidden"));
        TearDown();
        SetUp();
        fRoot->fChildren.expand(true, 3, nullptr);
        fA->fChildren.expand(true, 3, nullptr);
        make({ { "Show Root", KelData(c.showRoot) }, { "Selection ID", KelData(3L) } });
        bind();
        ViewsTreeFolder::fLog.clear();
        select(c.select);
        ASSERT_FALSE(ViewsTreeFolder::fLog.empty());
        EXPECT_EQ(ViewsTreeFolder::fLog.back(), c.told);
        for (long i = 0; i < 2; ++i) {
            EXPECT_EQ(fRoot->fChildren.isSelected(i, 3, nullptr), i == c.rootIndex) << i;
            EXPECT_EQ(fA->fChildren.isSelected(i, 3, nullptr), i == c.aIndex) << i;
        }
    }
}

// Removing the selected element moves the control's selection to its
// neighbour, which is written back and reported once; a selection made in
// the array shows in the control.
TEST_F(TreeCtrl, RemovingTheSelectedElementMovesAndReportsTheSelection)
{
    fRoot->fChildren.expand(true, 0, nullptr);
    fA->fChildren.expand(true, 0, nullptr);
    make();
    bind();
    select("a1");
    ViewsTreeFolder::fLog.clear();
    fA->fChildren.removeAt(0, 1);
    EXPECT_EQ(itemText(tree(), nextOf(tree(), nullptr, TVGN_CARET)), "a2");
    EXPECT_EQ(ViewsTreeFolder::fLog, (std::vector<std::string> { "selected a2 a 0 @root/a/a2" }));
    EXPECT_TRUE(fA->fChildren.isSelected(0, 0, nullptr));

    fRoot->fChildren.singleSelectAt(1, 0, nullptr);
    EXPECT_EQ(itemText(tree(), nextOf(tree(), nullptr, TVGN_CARET)), "b");
}

// Disabled nodes are painted grey, unless selected: a selected disabled
// node is drawn as selected.
TEST_F(TreeCtrl, DisabledNodesArePaintedGreyAndASelectedOneAsSelected)
{
    fRoot->fChildren.expand(true, 0, nullptr);
    fA->fChildren.expand(true, 0, nullptr);
    fA->fEnabled = false;
    fA1->fEnabled = false;
    fA2->fEnabled = false;
    make({ { "Enable Text Member", KelData(KelAtom("fEnabled")) } });
    bind();
    select("a2");
    EXPECT_FALSE(fTree->getTreeEl(find("a"))->isEnabled());
    EXPECT_TRUE(fTree->getTreeEl(find("b"))->isEnabled());
    InvalidateRect(tree(), nullptr, TRUE);
    UpdateWindow(tree());
    expectViewsGolden(tree(), "tree_grey_disabled");
}

// A name that the validation function refuses leaves the label as it was
// and opens the edit again on the same item with the rejected text; a
// name it takes is stored.
TEST_F(TreeCtrl, ARefusedLabelEditOpensAgainWithTheRejectedText)
{
    fRoot->fChildren.expand(true, 0, nullptr);
    make({ { "Label Editing", KelData(true) }, { "Label Edit Validation Member", KelData(KelAtom("checkName")) } });
    bind();
    ASSERT_TRUE(fTree->canEditLabels());
    HTREEITEM b = find("b");
    auto commit = [&](const char* text) {
        HWND edit = editLabel(tree(), b);
        ASSERT_NE(edit, nullptr);
        SetWindowText(edit, text);
        SendMessage(edit, EM_SETMODIFY, TRUE, 0);
        endEdit(tree(), false);
    };
    commit("bad name");
    EXPECT_EQ(std::string(static_cast<const char*>(fB->fName)), "b");
    EXPECT_EQ(editControl(tree()), nullptr) << "the edit opens again only from its message";
    pump();
    HWND reopened = editControl(tree());
    ASSERT_NE(reopened, nullptr);
    char text[64] {};
    GetWindowText(reopened, text, sizeof text);
    EXPECT_STREQ(text, "bad name");
    endEdit(tree(), true);

    commit("good name");
    EXPECT_EQ(std::string(static_cast<const char*>(fB->fName)), "good name");
    EXPECT_EQ(itemText(tree(), b), "good name");
    EXPECT_EQ(ViewsTreeFolder::fLog, (std::vector<std::string> { "check bad name", "check good name" }))
        << "a cancelled edit is not validated";
}

// The edit message is acted on only as the view posted it: a foreign one
// (any text address, any token) and one whose item went meanwhile start
// nothing.
TEST_F(TreeCtrl, AForeignOrStaleEditMessageIsDropped)
{
    fRoot->fChildren.expand(true, 0, nullptr);
    make({ { "Label Editing", KelData(true) }, { "Label Edit Validation Member", KelData(KelAtom("checkName")) } });
    bind();
    HTREEITEM b = find("b");
    static char foreign[] = "foreign";
    PostMessage(tree(), KEL_EDIT_ITEM, reinterpret_cast<WPARAM>(foreign), reinterpret_cast<LPARAM>(b));
    PostMessage(tree(), KEL_EDIT_ITEM, 1, reinterpret_cast<LPARAM>(b));
    PostMessage(tree(), KEL_EDIT_ITEM, 0, reinterpret_cast<LPARAM>(b));
    pump();
    EXPECT_EQ(editControl(tree()), nullptr);
    EXPECT_STREQ(foreign, "foreign");

    HWND edit = editLabel(tree(), b);
    ASSERT_NE(edit, nullptr);
    SetWindowText(edit, "bad");
    SendMessage(edit, EM_SETMODIFY, TRUE, 0);
    endEdit(tree(), false);
    EXPECT_TRUE(fTree->labelEditPending());
    fRoot->fChildren.removeAt(1, 1);
    EXPECT_FALSE(fTree->labelEditPending()) << "the item went: its request goes with it";
    pump();
    EXPECT_EQ(editControl(tree()), nullptr);
}

// Drops: on an item with a child array the objects are appended to it, on
// a leaf they are inserted into its parent's array at the insertion index;
// a move within the view removes the originals, also those the insertion
// pushed up, and a move of the visible root removes nothing.
TEST_F(TreeCtrl, DropsAppendOrInsertAndMovesRemoveTheRightSources)
{
    struct Case {
        const char* dragged;
        const char* target;
        long dropIndex;
        bool move;
        std::vector<std::string> rootAfter;
        std::vector<std::string> aAfter;
    };
    const Case cases[] = {
        { "b", "a", -1, false, { "a", "b" }, { "a1", "a2", "b" } },
        { "b", "a1", 1, false, { "a", "b" }, { "a1", "b", "a2" } },
        { "b", "a1", 0, true, { "a" }, { "b", "a1", "a2" } },
        { "a2", "a1", 0, true, { "a", "b" }, { "a2", "a1" } },
        { "root", "a", -1, true, { "a", "b" }, { "a1", "a2", "root" } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.dragged) + " on " + c.target);
        TearDown();
        SetUp();
        fA1->fLeaf = fA2->fLeaf = fB->fLeaf = true;
        fRoot->fChildren.expand(true, 0, nullptr);
        fA->fChildren.expand(true, 0, nullptr);
        make({ { "Child List Member", KelData(KelAtom("children")) }, { "KelDragState", KelData(short(2)) } });
        bind();
        ASSERT_EQ(shape(), "root(a(a1 a2) b)");
        const KelPoint from = pointOf(find(c.dragged));
        SendMessage(tree(), WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(from.x, from.y));
        SendMessage(tree(), WM_RBUTTONUP, 0, MAKELPARAM(from.x, from.y));
        KelDragDropData data;
        KelDragDropList dragged;
        data.fItems = &dragged;
        data.fSourceView = fTree;
        KelCommandStack::dragFlag(data, kelDragMoveFlag, c.move);
        fTree->getDragDropData(data);
        ASSERT_EQ(dragged.getLength(), 1L);
        long item = 0;
        long index = 0;
        KelObject* container = nullptr;
        fTree->getParentObjectAndIndexesFromPoint(pointOf(find(c.target)), item, index, container);
        data.fDropIndex = c.dropIndex;
        EXPECT_TRUE(fTree->acceptDrop(data));
        if (c.move)
            fTree->removeDragDropData(data);
        EXPECT_EQ(names(fRoot->fChildren), c.rootAfter);
        EXPECT_EQ(names(fA->fChildren), c.aAfter);
        data.fItems = nullptr;
    }
}

// The stored form carries only what differs from the defaults, in the
// current keys; old keys are read. An object array as data never shows its
// root, and a copy keeps every setting but no root.
TEST_F(TreeCtrl, PropertiesOldKeysArrayDataAndCopies)
{
    make({ { "Show Border", KelData(false) },
           { "Type Member", KelData(KelAtom("fImage")) },
           { "Has Lines", KelData(false) },
           { "Selection ID", KelData(2L) } });
    bind();
    EXPECT_FALSE(fTree->borderIsShowing());
    EXPECT_EQ(fTree->getTypeName(), KelAtom("fImage"));
    EXPECT_EQ(fTree->getHWNDStyle() & (TVS_HASLINES | TVS_HASBUTTONS | TVS_DISABLEDRAGDROP),
              TVS_HASBUTTONS | TVS_DISABLEDRAGDROP);
    const std::unique_ptr<KelTable> stored(&fTree->getProperties(false));
    EXPECT_EQ(KelAtom(stored->get(KelAtom("Type Index Member"))), KelAtom("fImage"));
    EXPECT_FALSE(stored->entryExists(KelAtom("Type Member")));
    EXPECT_FALSE(static_cast<bool>(stored->get(KelAtom("Border"))));
    EXPECT_FALSE(stored->entryExists(KelAtom("Has Buttons"))) << "a default is not stored";
    EXPECT_EQ(static_cast<long>(stored->get(KelAtom("Selection ID"))), 2L);

    KelTreeCtrl copy(*fTree);
    EXPECT_EQ(copy.getRoot(), nullptr);
    EXPECT_EQ(copy.getSelectionId(), 2);
    EXPECT_EQ(copy.getLabelName(), KelAtom("fName"));

    KelTable instance;
    instance.set(KelAtom("Data Type"), KelData(KelAtom("KelObjectDataArray")));
    instance.set(KelAtom("Show Root"), KelData(true));
    KelTable local;
    copy.setProperties(instance, local, false);
    EXPECT_FALSE(copy.showsRoot());
}

// Generated code sets the root by name; a null root empties the tree and a
// new root replaces every item of the old one.
TEST_F(TreeCtrl, SetRootByNameReplacesTheTree)
{
    fRoot->fChildren.expand(true, 0, nullptr);
    make({ { "Show Root", KelData(false) } });
    KelParameterList arguments;
    arguments.push(fRoot, KelData(static_cast<const KelProbeObject*>(fRoot)));
    EXPECT_TRUE(fTree->functionInvokeByName(KelAtom("setRoot"), arguments));
    EXPECT_EQ(shape(), "a b");
    ASSERT_NE(fTree->getHiddenRootNode(), nullptr);
    KelRef<KelObject> other(fA);
    fTree->setRoot(other);
    EXPECT_EQ(shape(), "a1 a2");
    KelRef<KelObject> none;
    fTree->setRoot(none);
    EXPECT_EQ(shape(), "");
    EXPECT_EQ(fTree->getHiddenRootNode(), nullptr);
}

// A folder among its own children is shown there, but not opened by
// itself: opened, it would hold itself again without end.
TEST_F(TreeCtrl, DataThatHoldsItselfIsNotOpenedWithoutEnd)
{
    fRoot->fChildren.expand(true, 0, nullptr);
    fRoot->fChildren.addData(KelData(static_cast<const KelProbeObject*>(fRoot)));
    make();
    bind();
    EXPECT_EQ(shape(), "root(a b root)");
    // The inner root is the outer one's own element: take it out again
    // before the tree goes, so that the root does not hold itself.
    fRoot->fChildren.removeAt(2, 1);
    EXPECT_EQ(shape(), "root(a b)");
}

// However the view goes, unmapped first or released with its window, its
// nodes take their probes off the data they showed.
TEST_F(TreeCtrl, AViewThatGoesLeavesNoProbeOnTheData)
{
    for (const bool unmapFirst : { true, false }) {
        SCOPED_TRACE(unmapFirst);
        TearDown();
        SetUp();
        fRoot->fChildren.expand(true, 0, nullptr);
        fA->fChildren.expand(true, 0, nullptr);
        make();
        bind();
        ASSERT_EQ(shape(), "root(a(a1 a2) b)");
        ASSERT_TRUE(fA1->fName.hasProbes());
        if (unmapFirst)
            fTree->unmapParent();
        fTop->deleteChild(0L);
        fTree = nullptr;
        EXPECT_FALSE(fA1->fName.hasProbes());
        EXPECT_FALSE(fA->fChildren.fInsertedAt.hasProbes());
        EXPECT_FALSE(fRoot->fName.hasProbes());
    }
}

// A root given before the window is made holds no node (no item would hold
// it, nor take its probes off the data); the window, once made, shows it.
TEST_F(TreeCtrl, ARootGivenBeforeTheWindowIsShownOnceTheWindowIsMade)
{
    fRoot->fChildren.expand(true, 0, nullptr);
    fA->fChildren.expand(true, 0, nullptr);
    make({}, false);
    bind();
    EXPECT_FALSE(fRoot->fName.hasProbes()) << "no node without a window";
    map();
    EXPECT_EQ(shape(), "root(a(a1 a2) b)");
    EXPECT_TRUE(fA1->fName.hasProbes());
}

// An array that changed as a whole is shown again: below the root its node
// is rebuilt, at the root the whole tree (the node that heard it goes with
// it).
TEST_F(TreeCtrl, AnArrayChangedAsAWholeIsShownAgain)
{
    for (const bool showRoot : { true, false }) {
        SCOPED_TRACE(showRoot);
        TearDown();
        SetUp();
        fRoot->fChildren.expand(true, 0, nullptr);
        fA->fChildren.expand(true, 0, nullptr);
        make({ { "Show Root", KelData(showRoot) } });
        bind();
        fA->fChildren.removeAt(0, 1);
        fA->add("a3");
        fA->fChildren.fireProbes();
        fRoot->fChildren.removeAt(1, 1);
        fRoot->add("c");
        fRoot->fChildren.fireProbes();
        EXPECT_EQ(shape(), showRoot ? "root(a(a2 a3) c)" : "a(a2 a3) c");
    }
}

// An object array given as the root is its own child list.
TEST_F(TreeCtrl, AnArrayRootIsItsOwnChildList)
{
    make({ { "Data Type", KelData(KelAtom("KelObjectDataArray")) } });
    EXPECT_FALSE(fTree->showsRoot());
    KelRef<KelObject> array(&fA->fChildren);
    fTree->setRoot(array);
    EXPECT_EQ(shape(), "a1 a2");
}

// Enter and a double click super-select only with "Send Super Select"; the
// keypad's multiply key never opens every item.
TEST_F(TreeCtrl, SuperSelectionNeedsItsSettingAndMultiplyOpensNothing)
{
    for (const bool send : { false, true }) {
        SCOPED_TRACE(send);
        TearDown();
        SetUp();
        fRoot->fChildren.expand(true, 0, nullptr);
        make({ { "Send Super Select", KelData(send) } });
        bind();
        select("b");
        ViewsTreeFolder::fLog.clear();
        key(VK_RETURN);
        const KelPoint at = pointOf(find("b"));
        SendMessage(tree(), WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(at.x, at.y));
        const std::vector<std::string> none;
        const std::vector<std::string> twice = { "super b root 1", "super b root 1" };
        EXPECT_EQ(ViewsTreeFolder::fLog, send ? twice : none);
        select("root");
        key(VK_MULTIPLY);
        EXPECT_EQ(shape(), "root(a b)");
    }
}

// With dragging allowed, a press and release without movement on a label
// is an ordinary click that selects (told once; a click on the selected item
// tells it again), and a press on an expand button starts no drag but opens
// the item.
TEST_F(TreeCtrl, APressWithoutMovementIsAClickAndAButtonPressStartsNoDrag)
{
    fRoot->fChildren.expand(true, 0, nullptr);
    make({ { "KelDragState", KelData(short(2)) } });
    bind();
    // Presses far apart in time, so that none makes a double click.
    DWORD time = GetTickCount();
    auto press = [&](KelPoint at) {
        POINT screen { static_cast<LONG>(at.x), static_cast<LONG>(at.y) };
        ClientToScreen(tree(), &screen);
        time += 5000;
        twInjectMouseMove(screen.x, screen.y, time);
        twInjectMouseButton(VK_LBUTTON, TRUE, time);
        twInjectMouseButton(VK_LBUTTON, FALSE, time);
        pump();
    };
    ViewsTreeFolder::fLog.clear();
    press(pointOf(find("b")));
    EXPECT_EQ(itemText(tree(), nextOf(tree(), nullptr, TVGN_CARET)), "b");
    EXPECT_EQ(ViewsTreeFolder::fLog, (std::vector<std::string> { "selected b root 1 @root/b" }));
    press(pointOf(find("b")));
    EXPECT_EQ(ViewsTreeFolder::fLog.size(), 2u) << "a click on the selected item selects it again";

    RECT label {};
    *reinterpret_cast<HTREEITEM*>(&label) = find("a");
    SendMessage(tree(), TVM_GETITEMRECT, TRUE, reinterpret_cast<LPARAM>(&label));
    UINT flags = 0;
    const KelPoint button(label.left - 8, (label.top + label.bottom) / 2);
    EXPECT_NE(fTree->hitTest(button, &flags), nullptr);
    EXPECT_TRUE(flags & TVHT_ONITEMBUTTON);
    press(button);
    EXPECT_EQ(shape(), "root(a(a1 a2) b)");
    EXPECT_EQ(itemText(tree(), nextOf(tree(), nullptr, TVGN_CARET)), "b");
}

// A drag with the mouse: b pressed, moved onto a and let go there is moved
// into a's children.
TEST_F(TreeCtrl, AMouseDragMovesAnElementIntoTheArrayDroppedOn)
{
    fRoot->fChildren.expand(true, 0, nullptr);
    fA->fChildren.expand(true, 0, nullptr);
    fB->fLeaf = true;
    make({ { "Child List Member", KelData(KelAtom("children")) }, { "KelDragState", KelData(short(2)) } });
    bind();
    auto screen = [&](KelPoint at) {
        POINT point { static_cast<LONG>(at.x), static_cast<LONG>(at.y) };
        ClientToScreen(tree(), &point);
        return point;
    };
    const POINT from = screen(pointOf(find("b")));
    const POINT to = screen(pointOf(find("a")));
    twInjectMouseMove(from.x, from.y);
    twInjectMouseButton(VK_LBUTTON, TRUE);
    twInjectMouseMove(from.x, from.y - 6);
    twInjectMouseMove(to.x, to.y + 1);
    twInjectMouseMove(to.x, to.y);
    twInjectMouseButton(VK_LBUTTON, FALSE);
    pump();
    EXPECT_EQ(names(fRoot->fChildren), (std::vector<std::string> { "a" }));
    EXPECT_EQ(names(fA->fChildren), (std::vector<std::string> { "a1", "a2", "b" }));
}

// The sheet form edits the image list through its chooser ("(None)" for
// none) and the sizes through the size object, and shows the validation
// member only while labels are edited; lines and characters give the
// pixel sizes. An array-typed tree's mapper children are told not to show
// the root.
TEST_F(TreeCtrl, TheSheetFormSizesAndMapperChildren)
{
    make({ { "Label Edit Validation Member", KelData(KelAtom("checkName")) },
           { "Min Lines", KelData(4L) },
           { "Max Lines", KelData(8L) },
           { "Min Chars", KelData(5L) } });
    KelStyle* style = fTree->getStyle();
    ASSERT_NE(style, nullptr);
    EXPECT_EQ(fTree->maxDrawableHeight() - fTree->minDrawableHeight(), 4 * style->textHeight());
    EXPECT_EQ(fTree->minDrawableWidth(), 5 * style->averageCharWidth());
    EXPECT_EQ(fTree->lines(1), 4L) << "the desired lines follow the minimum";

    const std::unique_ptr<KelTable> sheet(&fTree->getProperties(true));
    EXPECT_FALSE(sheet->entryExists(KelAtom("Label Edit Validation Member")));
    KelData& chooser = sheet->get(KelAtom("Image List Name"));
    ASSERT_EQ(chooser.getType(), kelObjectType);
    auto* choice = dynamic_cast<KelPropertyObject*>(static_cast<KelProbeObject*>(chooser));
    ASSERT_NE(choice, nullptr);
    KelTable local;
    fTree->setProperties(*sheet, local, true);
    EXPECT_EQ(fTree->getLabelName(), KelAtom("fName"));
    EXPECT_EQ(fTree->getLabelValidationName(), KelAtom());
    EXPECT_EQ(fTree->getImageList(), nullptr);
    EXPECT_EQ(fTree->lines(0), 4L);

    KelTable arrayTree;
    arrayTree.set(KelAtom("Data Type"), KelData(KelAtom("KelObjectDataArray")));
    auto* children = new KelTypedSeq(kelTableType, 2, true);
    auto* told = new KelTable;
    auto* kept = new KelTable;
    kept->set(KelAtom("Show Root"), KelData(true));
    children->pushValue(KelData(told));
    children->pushValue(KelData(kept));
    arrayTree.set(KelAtom("Mapper Children"), KelData(children));
    fTree->setProperties(arrayTree, local, false);
    auto* after = static_cast<KelTypedSeq*>(arrayTree.get(KelAtom("Mapper Children")));
    ASSERT_NE(after, nullptr);
    EXPECT_FALSE(static_cast<bool>(static_cast<KelTable*>(after->get(0L))->get(KelAtom("Show Root"))));
    EXPECT_TRUE(static_cast<bool>(static_cast<KelTable*>(after->get(1L))->get(KelAtom("Show Root"))));
}

// A right click selects the item under the mouse only with "Right Click
// Selects".
TEST_F(TreeCtrl, ARightClickSelectsOnlyWhenAsked)
{
    for (const bool selects : { false, true }) {
        SCOPED_TRACE(selects);
        TearDown();
        SetUp();
        fRoot->fChildren.expand(true, 0, nullptr);
        make({ { "Right Click Selects", KelData(selects) } });
        bind();
        select("a");
        ViewsTreeFolder::fLog.clear();
        POINT at { 0, 0 };
        const KelPoint b = pointOf(find("b"));
        at.x = static_cast<LONG>(b.x);
        at.y = static_cast<LONG>(b.y);
        ClientToScreen(tree(), &at);
        twInjectMouseMove(at.x, at.y);
        twInjectMouseButton(VK_RBUTTON, TRUE);
        twInjectMouseButton(VK_RBUTTON, FALSE);
        pump();
        EXPECT_EQ(itemText(tree(), nextOf(tree(), nullptr, TVGN_CARET)), selects ? "b" : "a");
        EXPECT_EQ(ViewsTreeFolder::fLog.empty(), !selects);
    }
}
