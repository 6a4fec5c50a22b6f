// Tree nodes and the tree mapper on an array of sample records shown in a
// recording tree view: the whole-tree build, the node reactions turned into
// calls on the view, the control's selection and expansion applied to the
// data array, ids from the view that name no live node, and the query texts
// built from the member names.
#include "treetesting.hpp"

#include <oqlparse.hpp>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using treetesting::newRecord;
using treetesting::ShownTree;
using Calls = std::vector<std::string>;

namespace {

// Tests tree nodes by calling their reactions directly, such as childInserted or childrenExpanded,
// and by calling the mapper as a tree control would. A test shows the array of a, b and c, acts on
// the tree and then compares the lines logged by the recording view, the list of child nodes or
// the selection and expansion kept in the array. Emptying the log between steps keeps the lines of
// the first build out of later comparisons. The insert helper hands a new record to the root node
// without putting it in the array, so the node's reaction is seen on its own.
class Tree : public ::testing::Test, public ShownTree {
protected:
    Tree() : ShownTree({ "a", "b", "c" }) { }

    Calls takeCalls()
    {
        Calls calls = fView->fCalls;
        fView->fCalls.clear();
        return calls;
    }
    void insert(long index, const char* title, bool asSet = false)
    {
        // The reference holds the new record until the node has been handed it; a bare pointer
        // would leave nobody counting it meanwhile.
        KelRef<KelObject> record(newRecord(title));
        KelDataObject value(objectValue(record));
        if (asSet)
            root()->childSet(index, value);
        else
            root()->childInserted(index, value);
    }
    static KelData objectValue(KelObject* object)
    {
        KelData value;
        object->getKelData(value);
        return value;
    }
};

TEST_F(Tree, AnArrayRootIsHiddenAndItsElementsAreTheTopOfTheTree)
{
    show();
    EXPECT_EQ(takeCalls(), (Calls { "clearNodeChildren(0, false)", "setTree([root+{a, b, c}])" }));
    EXPECT_FALSE(fMapper.fShowRoot) << "the mapper itself no longer shows the root";
    ASSERT_EQ(fMapper.fRootNodes.length(), 1);
    EXPECT_TRUE(root()->fIsRoot);
    EXPECT_FALSE(root()->fShowNode);
    EXPECT_EQ(root()->fChildList.length(), 3);
    EXPECT_EQ(top(1)->parent(), root());
    EXPECT_EQ(static_cast<KelObjectDataArray*>(top(1)->fChildDataArray), nullptr)
        << "without a child list member a node has no child array";
}

TEST_F(Tree, TheSelectedElementIsSelectedOnTheViewWhenTheTreeIsBuilt)
{
    // Selected before the tree exists and under the mapper's own selection id, so the build itself
    // has to find it. The selectNode line must follow setTree, because the view learns its ids
    // from the tree's descriptions and would log "?" for a node it was not told of.
    fRecords.singleSelectAt(1, fMapper.fSelectionId);
    show();
    EXPECT_EQ(takeCalls(),
              (Calls { "clearNodeChildren(0, false)", "setTree([root+{a, b, c}])", "selectNode(b, true)" }));
    EXPECT_EQ(static_cast<KelTreeNode*>(fMapper.fSelectedNode), top(1));
}

TEST_F(Tree, ChangesOfTheChildListReachTheViewAsOneCallEach)
{
    show();
    takeCalls();
    // The list goes from a, b, c to a, d, b, c; the insertion at -1 is dropped; setting 0 gives e,
    // d, b, c; removing 2 takes b away. Index 1 is then d, which is selected. The other selection
    // id and index 9 log nothing.
    insert(1, "d");
    insert(-1, "never");
    insert(0, "e", true);
    root()->childRemoved(2);
    root()->childSelected(1, true, fMapper.fSelectionId);
    root()->childSelected(1, true, fMapper.fSelectionId + 1);
    root()->childSelected(9, true, fMapper.fSelectionId);
    // For a removal -1 means the whole list, logged as one clearNodeChildren, while for an
    // insertion it means nothing.
    root()->childRemoved(-1);
    EXPECT_EQ(takeCalls(), (Calls { "addNode(root, 1, [d])", "replaceNode(a, e, [e])", "removeNode(b)",
                                    "selectNode(d, true)", "clearNodeChildren(root, true)" }));
    EXPECT_EQ(root()->fChildList.length(), 0);
    root()->childRemoved(0);
    EXPECT_TRUE(takeCalls().empty()) << "removing from an empty child list does nothing";
}

TEST_F(Tree, CollapsingFreesTheChildrenAndExpandingBuildsThemAgain)
{
    show();
    // Holding the node keeps it readable after the collapse. It also keeps its address taken, so
    // the comparison at the end cannot meet a new node in the same place.
    KelRef<KelTreeNode> b(top(1));
    takeCalls();
    root()->childrenExpanded(false, fMapper.fSelectionId + 1);
    EXPECT_TRUE(takeCalls().empty()) << "another tree's expansion";
    root()->childrenExpanded(false, fMapper.fSelectionId);
    EXPECT_EQ(root()->fChildList.length(), 0);
    EXPECT_EQ(b->parent(), nullptr) << "a freed node has left the tree";
    EXPECT_EQ(static_cast<KelObject*>(b->fDataObject), nullptr);
    root()->childrenExpanded(true, fMapper.fSelectionId);
    // The collapse passes false to clearNodeChildren, where removing the whole list passes true.
    EXPECT_EQ(takeCalls(), (Calls { "clearNodeChildren(root, false)", "expandNode(root, root+{a, b, c})" }));
    EXPECT_NE(top(1), static_cast<KelTreeNode*>(b)) << "the children are built anew";
}

TEST_F(Tree, TheControlSelectsInTheDataArrayAndForgetsAFreedSelection)
{
    show();
    fMapper.controlNodeSelected(ShownTree::id(top(1)));
    EXPECT_TRUE(fRecords.isSelected(1, fMapper.fSelectionId));
    fMapper.controlNodeSelected(ShownTree::id(top(2)));
    EXPECT_FALSE(fRecords.isSelected(1, fMapper.fSelectionId));
    EXPECT_TRUE(fRecords.isSelected(2, fMapper.fSelectionId));
    fMapper.controlNodeSelected(ShownTree::id(root()));
    EXPECT_FALSE(fRecords.isSelected(2, fMapper.fSelectionId)) << "the root selects nothing, but deselects";
    EXPECT_EQ(static_cast<KelTreeNode*>(fMapper.fSelectedNode), root());

    fMapper.controlNodeSelected(ShownTree::id(top(0)));
    root()->childRemoved(0);
    EXPECT_EQ(static_cast<KelTreeNode*>(fMapper.fSelectedNode), nullptr) << "the node went";
}

// The view names nodes by address. A node may go while the view's call is
// on its way, and an id may name no node at all: such ids change nothing.
TEST_F(Tree, AnIdThatNamesNoLiveNodeOfTheTreeIsIgnored)
{
    show();
    // Both nodes are held so that their addresses stay in use: otherwise a rebuilt node could land
    // on one of them and turn a stale id into a live one.
    KelRef<KelTreeNode> oldRoot(root());
    KelRef<KelTreeNode> gone(top(0));
    fMapper.controlNodeSelected(ShownTree::id(top(1)));
    root()->childRemoved(0);
    // Rebuilt: the old root and its children are freed but alive.
    fMapper.fTreeView = nullptr;
    // Setting the view again builds a new tree from the array, which still holds three records
    // since just the node was removed. The element at index 1 is therefore b once more, under a
    // new node.
    fMapper.fTreeView = static_cast<KelObject*>(fView);
    fMapper.controlNodeSelected(ShownTree::id(top(1)));
    ASSERT_EQ(static_cast<KelTreeNode*>(fMapper.fSelectedNode), top(1));

    SampleRecord stranger;
    // The four ids are a removed node, the root of the earlier tree, no node, and the address of a
    // live object that is not a node.
    for (long id : { ShownTree::id(gone), ShownTree::id(oldRoot), KelTreeMapper::idOf(nullptr),
                     static_cast<long>(reinterpret_cast<std::uintptr_t>(&stranger)) }) {
        SCOPED_TRACE(id);
        fMapper.controlNodeSelected(id);
        fMapper.controlNodeSuperSelect(id);
        fMapper.controlNodeExpand(id, true);
        EXPECT_EQ(static_cast<KelTreeNode*>(fMapper.fSelectedNode), top(1));
        EXPECT_FALSE(fRecords.isExpanded(fMapper.fSelectionId));
    }
    fMapper.controlNodeExpand(ShownTree::id(root()), true);
    EXPECT_TRUE(fRecords.isExpanded(fMapper.fSelectionId)) << "a live id is used";
}

TEST_F(Tree, TheInitialSelectionIsTheDeepestAlongTheHighestSelectedBranch)
{
    show();
    // Children of two top nodes, each with a child array of its own.
    KelArray<SampleRecord> ofA;
    KelArray<SampleRecord> ofC;
    for (const char* title : { "a0", "a1" })
        ofA.add(newRecord(title));
    for (const char* title : { "c0", "c1" })
        ofC.add(newRecord(title));
    top(0)->fChildDataArray = &ofA;
    top(2)->fChildDataArray = &ofC;
    fRecords.singleSelectAt(1, fMapper.fSelectionId);
    ofA.singleSelectAt(1, fMapper.fSelectionId);
    ofC.singleSelectAt(0, fMapper.fSelectionId);
    // The nodes are hung in the order of the records in ofA and ofC, as a node's place among its
    // siblings has to match its index in the child array.
    hang(top(0), "a0");
    KelTreeNode* a1 = hang(top(0), "a1");
    KelTreeNode* c0 = hang(top(2), "c0");
    hang(top(2), "c1");

    // The selected records are b at the top, a1 below index 0 and c0 below index 2. Index 2 is the
    // highest branch with a selection, so c0 wins though c itself is not selected. Without c0 the
    // choice is b at 1, and without b it is a1.
    EXPECT_EQ(root()->findInitialSelection(), c0) << "a deeper selection below a higher index wins";
    ofC.deselectAll(fMapper.fSelectionId);
    EXPECT_EQ(root()->findInitialSelection(), top(1)) << "one below a lower index does not";
    fRecords.deselectAll(fMapper.fSelectionId);
    EXPECT_EQ(root()->findInitialSelection(), a1);
    // The two arrays are locals and go before the fixture's mapper does, so the nodes must let go
    // of them here.
    top(0)->fChildDataArray = nullptr;
    top(2)->fChildDataArray = nullptr;
}

TEST_F(Tree, QueryTextsFollowTheMemberNames)
{
    struct Case {
        const char* label;
        const char* type;
        const char* children;
        const char* nodeQuery;
    };
    const Case cases[] = {
        { "", "", "", "" },
        { "fTitle", "", "", "labelChanged:'fTitle' " },
        { "fTitle", "fCount", "", "labelChanged:'fTitle' typeChanged:'fCount' " },
        { "", "", "fItems",
          "childListChanged:'fItems' fItems{ childInserted:'fInsertedAt fActiveElement*' childSet:'fSetAt "
          "fActiveElement*' childSelected:'fSelectedAt fSelectionState* fCurrentSelectionID*' "
          "childRemoved:'fRemovedAt' childrenCleared:'sRemoveAll' childrenExpanded:'fExpand fCurrentSelectionID*'}" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nodeQuery);
        KelTreeMapper mapper;
        mapper.fChildListName = KelAtom(c.children);
        mapper.fLabelName = KelAtom(c.label);
        mapper.fTypeName = KelAtom(c.type);
        // An unset text can be a null pointer, which EXPECT_STREQ holds to be different from "",
        // so null is turned into "" first.
        EXPECT_STREQ(static_cast<const char*>(mapper.fNodeQuery) ? static_cast<const char*>(mapper.fNodeQuery) : "",
                     c.nodeQuery)
            << "a change of a name builds the texts at once";
        ASSERT_FALSE(static_cast<KelOQLParseNode*>(mapper.fTreeNodeQuery) == nullptr);
        const bool withChildren = *c.children != 0;
        // The parsed query exists even when no name is set; the part for the child list gains its
        // one child just when a child list name is given.
        EXPECT_EQ(mapper.fTreeChildListNodeQuery->getChildList()->length(), withChildren ? 1 : 0);
        EXPECT_EQ(static_cast<KelOQLParseNode*>(mapper.fTreeChildArrayQuery) != nullptr, withChildren);
    }
}

} // namespace
