// Tree nodes and the tree mapper on an array of sample records shown in a
// recording tree view: the whole-tree build, the node reactions turned into
// calls on the view, the control's selection and expansion applied to the
// data array, ids from the view that name no live node, and the query texts
// built from the member names.
#include "tests/mappertesting.hpp"
#include "tests/treetesting.hpp"

#include <oqlparse.hpp>

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include <string>
#include <vector>

using treetesting::ShownTree;
using Calls = std::vector<std::string>;

namespace {

// Runs the tree mapper over sample folders and checks what the recording view was told, which
// nodes exist and what selection and expansion the data keeps. A typical test shows the tree,
// empties the log, changes a folder or calls the mapper as the control would, and compares the new
// lines. Changes made to the folders and their arrays travel the whole way, from the data through
// a node's reaction to a call on the view. The later tests cover the two sides of the map, the
// stored properties and the query texts built from member names.
class Tree : public ::testing::Test, public ShownTree {
protected:
    Tree() : ShownTree({ "a", "b", "c" }) { }

    // Empties the log as it reads it, so the next comparison sees just the calls made since.
    Calls takeCalls()
    {
        Calls calls = fView->fCalls;
        fView->fCalls.clear();
        return calls;
    }
    // Static, so that the lambdas of the expansion cases, which capture nothing in order to become
    // plain function pointers, can call it too.
    static KelData objectValue(KelObject* object)
    {
        KelData value;
        object->getKelData(value);
        return value;
    }
    // Read once, after the ShownTree base has made the mapper. It does not follow a later change
    // of fSelectionId, and trees made inside a test have to use their own mapper's id.
    const long fId = fMapper.fSelectionId;
};

TEST_F(Tree, AnArrayRootIsHiddenAndItsElementsAreTheTopOfTheTree)
{
    show();
    // The array has no label, so the log uses the name "root" that nameOf gives it. The plus says
    // that it has children, and the braces hold those already built.
    EXPECT_EQ(takeCalls(), (Calls { "clearNodeChildren(0, false)", "setTree([root+{a, b, c}])" }));
    EXPECT_FALSE(fMapper.fShowRoot) << "the mapper itself no longer shows the root";
    ASSERT_EQ(fMapper.fRootNodes.length(), 1);
    EXPECT_TRUE(root()->fIsRoot);
    EXPECT_FALSE(root()->fShowNode);
    EXPECT_EQ(root()->fChildList.length(), 3);
    EXPECT_EQ(top(1)->parent(), root());
    EXPECT_EQ(top(1)->fChildList.length(), 0) << "b's own folders are not expanded";
}

TEST_F(Tree, TheSelectedElementIsSelectedOnTheViewWhenTheTreeIsBuilt)
{
    // The selection is in the data before the view is set, so it is the build that passes it on,
    // after setTree has told the view which id belongs to b.
    fFolders.singleSelectAt(1, fId);
    show();
    EXPECT_EQ(takeCalls(),
              (Calls { "clearNodeChildren(0, false)", "setTree([root+{a, b, c}])", "selectNode(b, true)" }));
    EXPECT_EQ(static_cast<KelTreeNode*>(fMapper.fSelectedNode), top(1));
}

TEST_F(Tree, ChangesOfTheDataReachTheViewAsOneCallEach)
{
    show();
    takeCalls();
    // The folders go from a, b, c to a, d, b, c, then e, d, b, c, and removing 2 leaves e, d, c.
    // So folder(1) is d and folder(0) is e. The renamed folder is still logged as d, because the
    // view takes its names from descriptions and not from label changes.
    fFolders.insertDataAt(1, objectValue(KelRef<SampleFolder>(new SampleFolder("d"))));
    fFolders.setDataAt(0, objectValue(KelRef<SampleFolder>(new SampleFolder("e"))));
    fFolders.removeAt(2);
    folder(1)->fName = "c2";
    folder(0)->fKind = 3L;
    EXPECT_EQ(takeCalls(), (Calls { "addNode(root, 1, [d])", "replaceNode(a, e, [e])", "removeNode(b)",
                                    "changeNodeLabel(d, 'c2')", "changeNodeType(e, 3)" }));
    // Selection is kept per selection id, so trees sharing one array do not select in each other's
    // views.
    fFolders.singleSelectAt(1, fId + 1);
    EXPECT_TRUE(takeCalls().empty()) << "another tree's selection";
    // Emptying the array arrives as one call with true, not as a removal for each of the three
    // nodes.
    fFolders.removeAll();
    EXPECT_EQ(takeCalls(), (Calls { "clearNodeChildren(root, true)" }));
    EXPECT_EQ(root()->fChildList.length(), 0);
}

TEST_F(Tree, NegativeOrOutsideIndexesFromTheDataChangeNothing)
{
    show();
    takeCalls();
    // These calls go straight to the root node, past the array, to give it indexes that a
    // well-formed change would not carry. With three children 3 is the first index outside.
    KelDataObject stray(objectValue(KelRef<SampleFolder>(new SampleFolder("stray"))));
    root()->childInserted(-1, stray);
    root()->childSet(-1, stray);
    root()->childSelected(3, true, fId);
    root()->childSelected(-1, true, fId);
    root()->childrenExpanded(false, fId + 1);
    EXPECT_TRUE(takeCalls().empty());
    EXPECT_EQ(root()->fChildList.length(), 3);
    // Removal at -1 is the exception among the negative indexes: it clears the list. The removal
    // at 0 that follows then meets an empty list and logs nothing.
    root()->childRemoved(-1);
    root()->childRemoved(0);
    EXPECT_EQ(takeCalls(), (Calls { "clearNodeChildren(root, true)" })) << "an empty child list loses nothing";
}

// A shown root folder: nothing below a node is built before it expands,
// collapsing frees what is below it, and the data's changes reach only
// what is built.
TEST_F(Tree, ExpandingBuildsChildrenCollapsingFreesThem)
{
    // The nodes count their folders: the tree keeps them alive.
    KelRef<SampleFolder> top(new SampleFolder("top"));
    SampleFolder* a = top->add("a");
    a->add("a1");
    a->add("a2", 2);
    top->add("b");
    show(top);
    // The plus without braces tells the view that top can be expanded though none of its children
    // are built yet.
    EXPECT_EQ(takeCalls(), (Calls { "clearNodeChildren(0, false)", "setTree([top+])" }));
    EXPECT_TRUE(fMapper.fShowRoot);
    EXPECT_EQ(root()->fChildList.length(), 0) << "children are built lazily";

    // Expansion goes one level at a time. The first call builds a and b but not a1 or a2, so a is
    // logged as "a+" without braces; the second builds those two, with "#2" for the kind given to
    // a2.
    fMapper.controlNodeExpand(ShownTree::id(root()), true);
    ASSERT_EQ(root()->fChildList.length(), 2);
    KelTreeNode* nodeA = root()->childAt(0);
    EXPECT_EQ(nodeA->fChildList.length(), 0);
    fMapper.controlNodeExpand(ShownTree::id(nodeA), true);
    // Held because the collapse drops the node from the tree, and its data object is looked at
    // afterwards.
    KelRef<KelTreeNode> nodeA1(nodeA->childAt(0));
    a->fFolders.removeAt(1);
    EXPECT_EQ(takeCalls(),
              (Calls { "expandNode(top, top+{a+, b})", "expandNode(a, a+{a1, a2#2})", "removeNode(a2)" }));

    fMapper.controlNodeExpand(ShownTree::id(nodeA), false);
    EXPECT_EQ(takeCalls(), (Calls { "clearNodeChildren(a, false)" }));
    EXPECT_EQ(nodeA->fChildList.length(), 0);
    EXPECT_TRUE(nodeA1->fDataObject.isNull()) << "a collapsed node's children are freed";
    // The folder a1 is still in the data and its name does change; the silence comes from its node
    // having let go of it.
    a->fFolders[0]->fName = "renamed";
    EXPECT_EQ(takeCalls(), (Calls {})) << "a freed node hears nothing";
    fMapper.controlNodeExpand(ShownTree::id(root()), false);
    EXPECT_EQ(takeCalls(), (Calls { "clearNodeChildren(top, false)" }));
}

// Data that fills a folder's subfolders only when they are asked for, as
// the tree's expansion asks through the child array's sComputeChildren.
class LazyFolders : public KelObject {
public:
    explicit LazyFolders(SampleFolder& folder) : fFolder(folder)
    {
        // The probe points at this object, so it has to be taken off again in the destructor, with
        // the same callback and receiver. A folder that outlived this object would otherwise call
        // into freed memory.
        fFolder.fFolders.sComputeChildren.addProbe(static_cast<KelProbeCallback>(&LazyFolders::compute), this, 1);
    }
    ~LazyFolders() override
    {
        fFolder.fFolders.sComputeChildren.removeProbe(static_cast<KelProbeCallback>(&LazyFolders::compute), this);
    }
    void compute(KelProbeObject*)
    {
        // Fills the folder once: a second request finds the length at 1 and adds nothing.
        if (fFolder.fFolders.length() == 0)
            fFolder.add("lazy");
    }

private:
    // A plain reference that does not count the folder, so the folder must outlive this object.
    SampleFolder& fFolder;
};

// The control expands a node by calling the mapper by name: the node's
// children are computed and built, and the view is told.
TEST_F(Tree, TheControlsExpansionBuildsTheNodesChildren)
{
    struct Case {
        // Names the case in the failure messages.
        const char* what;
        // Shows the tree and answers the node to expand.
        KelTreeNode* (*prepare)(ShownTree&, std::unique_ptr<LazyFolders>&);
        long children;
        const char* lastCall;
    };
    // The cases differ in how the node to expand came to be: by the first build, by a later
    // insertion, below a node that was expanded already, or with children that do not exist until
    // they are asked for.
    const Case cases[] = {
        { "a top node of an array root",
          [](ShownTree& t, std::unique_ptr<LazyFolders>&) {
              t.folder(0)->add("a0");
              t.folder(0)->add("a1", 2);
              t.show();
              return t.top(0);
          },
          2, "expandNode(a, a+{a0, a1#2})" },
        { "a node inserted after the tree was built",
          [](ShownTree& t, std::unique_ptr<LazyFolders>&) {
              t.show();
              KelRef<SampleFolder> d(new SampleFolder("d"));
              // The child is added before d enters the array, so the node made by the insertion
              // starts out with data below it that is not yet built.
              d->add("d0");
              t.fFolders.insertDataAt(3, objectValue(d));
              return t.top(3);
          },
          1, "expandNode(d, d+{d0})" },
        { "a node below an expanded node",
          [](ShownTree& t, std::unique_ptr<LazyFolders>&) {
              // Since add answers the new folder, the chain puts b00 below b0 and not beside it.
              t.folder(1)->add("b0")->add("b00");
              // Marking b as expanded under this tree's own id before show() makes the build
              // create b0's node, which the case needs in order to answer it.
              t.folder(1)->fFolders.expand(true, t.fMapper.fSelectionId);
              t.show();
              return t.top(1)->childAt(0);
          },
          1, "expandNode(b0, b0+{b00})" },
        { "a node whose data computes its children when asked",
          [](ShownTree& t, std::unique_ptr<LazyFolders>& lazy) {
              // The folder c is empty at this point, so the "lazy" child in the expected line can
              // only come from the probe firing during the expansion.
              lazy = std::make_unique<LazyFolders>(*t.folder(2));
              t.show();
              return t.top(2);
          },
          1, "expandNode(c, c+{lazy})" },
    };
    for (const Case& c : cases) {
        ShownTree t({ "a", "b", "c" });
        // Declared after the tree so that it goes first: its destructor takes a probe off a folder
        // that the tree holds.
        std::unique_ptr<LazyFolders> lazy;
        KelTreeNode* node = c.prepare(t, lazy);
        ASSERT_NE(node, nullptr) << c.what;
        EXPECT_EQ(node->fChildList.length(), 0) << c.what << ": nothing is built before the expansion";
        t.fView->fCalls.clear();

        // The parameters stand in the order of a direct controlNodeExpand call: the node's id,
        // then whether to expand.
        KelParameterList parameters;
        parameters.push(nullptr, KelData(ShownTree::id(node)));
        parameters.push(nullptr, KelData(true));
        EXPECT_TRUE(t.fMapper.functionInvokeByName(KelAtom("controlNodeExpand"), parameters)) << c.what;
        EXPECT_EQ(node->fChildList.length(), c.children) << c.what;
        // Just the last line is compared, so a case may log other calls before it.
        const Calls& calls = t.fView->fCalls;
        EXPECT_EQ(calls.empty() ? "" : calls.back(), c.lastCall) << c.what;
    }
}

// A folder that holds itself: the node that shows it again is a root too,
// and stays collapsed while its own object is above it.
TEST_F(Tree, DataThatHoldsItselfAgainIsShownOnce)
{
    KelRef<SampleFolder> top(new SampleFolder("top"));
    top->add("a");
    // The list of top is now a and top itself, and the folder counts itself through its own array.
    top->fFolders.add(top);
    show(top);
    takeCalls();
    fMapper.controlNodeExpand(ShownTree::id(root()), true);
    // The second top is described with a plus but no braces. Both nodes show the same array, which
    // has just been expanded, so a node that followed that state without looking at the objects
    // above it would build top below top without end.
    EXPECT_EQ(takeCalls(), (Calls { "expandNode(top, top+{a, top+})" }));
    ASSERT_EQ(root()->fChildList.length(), 2);
    EXPECT_TRUE(root()->childAt(1)->fIsRoot);
    EXPECT_EQ(root()->childAt(1)->fChildList.length(), 0);
    // The folder would otherwise hold itself for ever.
    top->fFolders.removeAt(1);
}

TEST_F(Tree, TheControlSelectsInTheDataArrayAndForgetsAFreedSelection)
{
    show();
    fMapper.controlNodeSelected(ShownTree::id(top(1)));
    EXPECT_TRUE(fFolders.isSelected(1, fId));
    fMapper.controlNodeSelected(ShownTree::id(top(2)));
    EXPECT_FALSE(fFolders.isSelected(1, fId));
    EXPECT_TRUE(fFolders.isSelected(2, fId));
    fMapper.controlNodeSelected(ShownTree::id(root()));
    EXPECT_FALSE(fFolders.isSelected(2, fId)) << "the root selects nothing, but deselects";
    EXPECT_EQ(static_cast<KelTreeNode*>(fMapper.fSelectedNode), root());

    // The folder is removed from the array this time, and the node, the mapper's selection and the
    // view follow from that.
    fMapper.controlNodeSelected(ShownTree::id(top(0)));
    fFolders.removeAt(0);
    EXPECT_EQ(static_cast<KelTreeNode*>(fMapper.fSelectedNode), nullptr) << "the node went";
}

// The view names nodes by address. A node may go while the view's call is
// on its way, and an id may name no node at all: such ids change nothing.
TEST_F(Tree, AnIdThatNamesNoLiveNodeOfTheTreeIsIgnored)
{
    show();
    // While these references last, no new node can be given the same address, so the two old ids
    // stay stale through the rebuild.
    KelRef<KelTreeNode> oldRoot(root());
    KelRef<KelTreeNode> gone(top(0));
    fFolders.removeAt(0);
    // Rebuilt: the old root and its children are freed but alive.
    fMapper.fTreeView = nullptr;
    // The new tree is built from the two folders that are left, b and c, so the element at index 1
    // is now c.
    fMapper.fTreeView = static_cast<KelObject*>(fView);
    fMapper.controlNodeSelected(ShownTree::id(top(1)));
    ASSERT_EQ(static_cast<KelTreeNode*>(fMapper.fSelectedNode), top(1));

    SampleFolder stranger;
    // In turn: a removed node, the root of the replaced tree, the id for no node, and a live
    // folder that was never a node.
    for (long id : { ShownTree::id(gone), ShownTree::id(oldRoot), KelTreeMapper::idOf(nullptr),
                     static_cast<long>(reinterpret_cast<std::uintptr_t>(&stranger)) }) {
        SCOPED_TRACE(id);
        fMapper.controlNodeSelected(id);
        fMapper.controlNodeSuperSelect(id);
        fMapper.controlNodeExpand(id, true);
        EXPECT_EQ(static_cast<KelTreeNode*>(fMapper.fSelectedNode), top(1));
        // The array root is what a wrongly accepted expansion would mark, as the live id shows
        // after the loop.
        EXPECT_FALSE(fFolders.isExpanded(fId));
    }
    fMapper.controlNodeExpand(ShownTree::id(root()), true);
    EXPECT_TRUE(fFolders.isExpanded(fId)) << "a live id is used";
}

TEST_F(Tree, TheInitialSelectionIsTheDeepestAlongTheHighestSelectedBranch)
{
    // Gives a the folders a0 and a1, and c the folders c0 and c1. Both parents are marked as
    // expanded before the tree is shown, so the build makes nodes for all four.
    for (long index : { 0L, 2L }) {
        SampleFolder* parent = folder(index);
        for (const char* suffix : { "0", "1" })
            parent->add((std::string(parent->fName) + suffix).c_str());
        parent->fFolders.expand(true, fId);
    }
    fFolders.singleSelectAt(1, fId);
    folder(0)->fFolders.singleSelectAt(1, fId);
    folder(2)->fFolders.singleSelectAt(0, fId);
    show();
    ASSERT_EQ(top(0)->fChildList.length(), 2);
    KelTreeNode* a1 = top(0)->childAt(1);
    KelTreeNode* c0 = top(2)->childAt(0);

    // With b selected at 1, a1 below 0 and c0 below 2, the search settles on the highest index
    // that has a selection at or below it, which is c. Clearing c0 leaves b at 1 ahead of a1 at 0,
    // and clearing b leaves a1.
    EXPECT_EQ(root()->findInitialSelection(), c0) << "a deeper selection below a higher index wins";
    folder(2)->fFolders.deselectAll(fId);
    EXPECT_EQ(root()->findInitialSelection(), top(1)) << "one below a lower index does not";
    fFolders.deselectAll(fId);
    EXPECT_EQ(root()->findInitialSelection(), a1);
}

TEST_F(Tree, SelectingAndSuperSelectingCallTheRootObjectsFunctions)
{
    KelRef<SampleFolder> top(new SampleFolder("top"));
    SampleFolder* a = top->add("a");
    a->add("a1");
    // Both levels are expanded beforehand so that a node for a1 exists to be selected.
    top->fFolders.expand(true, fId);
    a->fFolders.expand(true, fId);
    fMapper.fSelectedFunctionName = KelAtom("picked");
    show(top);
    KelTreeNode* nodeA = root()->childAt(0);
    fMapper.controlNodeSelected(ShownTree::id(nodeA->childAt(0)));
    fMapper.controlNodeSelected(ShownTree::id(root()));
    // No function is named for the super-selection yet, so this call leaves no trace: four calls
    // on the mapper give three lines.
    fMapper.controlNodeSuperSelect(ShownTree::id(nodeA));
    fMapper.fSuperSelectedFunctionName = KelAtom("picked");
    fMapper.controlNodeSuperSelect(ShownTree::id(nodeA));
    // A line holds the picked object, the object above it and its index there: a1 is at 0 in a.
    // The root has nothing above it, hence "-" and -1.
    EXPECT_EQ(top->fCalls, (std::vector<std::string> { "picked(a1, a, 0)", "picked(top, -, -1)", "picked(a, top, 0)" }));
    EXPECT_EQ(static_cast<KelTreeNode*>(fMapper.fSelectedNode), root()) << "a super-selection selects nothing";
    EXPECT_FALSE(a->fFolders.isSelected(0, fId)) << "selecting the root deselected a1";
}

// Which side is the view follows the map type: the view is told the
// mapper's address after the tree, and removing the data side empties the
// tree.
TEST_F(Tree, InsertingAndRemovingSides)
{
    // Left to right makes the left side the data and the right side the view. The type has to be
    // set before the sides are inserted, since it decides which role each one gets.
    fMapper.fMapType = KelMapElement::kelLeftToRight;
    fMapper.insertLeftHandSide(&fFolders);
    fMapper.insertRightHandSide(static_cast<KelObject*>(fView));
    EXPECT_EQ(takeCalls(), (Calls { "clearNodeChildren(0, false)", "setTree([root+{a, b, c}])",
                                    "mapperAddress(<object>)", "kelRedirectConcurrencyControl(<object>)" }));
    // Clears the root object and its nodes while the view is still set; the view is let go by its
    // own removal afterwards.
    fMapper.removeLeftHandSide(&fFolders);
    EXPECT_EQ(static_cast<KelObject*>(fMapper.fRootObject), nullptr);
    EXPECT_EQ(fMapper.fRootNodes.length(), 0);
    fMapper.removeRightHandSide(static_cast<KelObject*>(fView));
    EXPECT_TRUE(fMapper.fTreeView.isNull());

    KelTreeMapper viewOnTheLeft;
    viewOnTheLeft.fMapType = KelMapElement::kelRightToLeft;
    // The mirror case also turns the order round: the view is inserted before there is any data to
    // show.
    viewOnTheLeft.insertLeftHandSide(static_cast<KelObject*>(fView));
    EXPECT_EQ(static_cast<KelObject*>(viewOnTheLeft.fTreeView), static_cast<KelObject*>(fView));
    viewOnTheLeft.insertRightHandSide(&fFolders);
    EXPECT_EQ(static_cast<KelObject*>(viewOnTheLeft.fRootObject), static_cast<KelObject*>(&fFolders));
    viewOnTheLeft.removeRightHandSide(&fFolders);
    // Just the data side was removed above, so the view is let go by hand, as ShownTree's
    // destructor does for its own mapper.
    viewOnTheLeft.fTreeView = nullptr;
}

// Its nodes count the mapper, so only removing the data side lets a mapper
// made by name go with its last holder (the sanitizer build sees a leak).
TEST_F(Tree, AMapperMadeByNameGoesOnceItsDataSideIsRemoved)
{
    KelRef<KelTreeMapper> mapper(
        static_cast<KelTreeMapper*>(KelProbeObject::createFromName(KelAtom("KelTreeMapper"), nullptr)));
    ASSERT_FALSE(mapper.isNull());
    mapper->fChildListName = KelAtom("fFolders");
    mapper->fMapType = KelMapElement::kelLeftToRight;
    mapper->insertLeftHandSide(&fFolders);
    mapper->insertRightHandSide(static_cast<KelObject*>(fView));
    ASSERT_EQ(mapper->fRootNodes.length(), 1);
    // One count is the local reference; whatever is above it comes from the nodes. Removing the
    // data side frees them and brings the count back to exactly one, so the mapper goes when the
    // reference does.
    EXPECT_GT(mapper->getRefCount(), 1u);
    mapper->removeLeftHandSide(&fFolders);
    EXPECT_EQ(mapper->getRefCount(), 1u);
    mapper->removeRightHandSide(static_cast<KelObject*>(fView));
}

TEST_F(Tree, InstancePropertiesLeaveOutDefaultsUnlessEditedAndReadBack)
{
    KelTable stored;
    // A mapper with nothing set shows which properties are left out as defaults.
    KelTreeMapper plain;
    plain.getInstanceProperties(stored, false);
    EXPECT_TRUE(stored.entryExists(KelAtom("Image List Name"))) << "always written";
    for (const char* key : { "Label Member", "Child List Member", "Type Index Member", "Selected Function",
                             "Super Selected Function", "Selection ID", "Show Root" })
        EXPECT_FALSE(stored.entryExists(KelAtom(key))) << key;

    // The three member names were already set by ShownTree, so together with these values the
    // table carries more than defaults.
    fMapper.fSelectionId = 3;
    fMapper.fShowRoot = false;
    fMapper.fImageListName = KelAtom("icons");
    KelTable table;
    fMapper.getInstanceProperties(table, false);
    KelTreeMapper restored;
    restored.setInstanceProperties(table, table, false);
    EXPECT_EQ(restored.fLabelName.getValue(nullptr), KelAtom("fName"));
    EXPECT_EQ(restored.fChildListName.getValue(nullptr), KelAtom("fFolders"));
    EXPECT_EQ(restored.fTypeName.getValue(nullptr), KelAtom("fKind"));
    EXPECT_EQ(static_cast<int>(restored.fSelectionId), 3);
    EXPECT_FALSE(restored.fShowRoot);
    EXPECT_EQ(restored.fImageListName.getValue(nullptr), KelAtom("icons"));
    EXPECT_STREQ(static_cast<const char*>(restored.fNodeQuery), static_cast<const char*>(fMapper.fNodeQuery))
        << "restoring the names builds the queries";

    // The text "(None)" in the stored properties reads back as the nil atom and replaces the
    // earlier "icons".
    table.set(KelAtom("Image List Name"), KelData(KelAtom("(None)")));
    restored.setInstanceProperties(table, table, true);
    EXPECT_EQ(restored.fImageListName.getValue(nullptr), KEL_NIL_ATOM);
}

// A side that is a field (or not) of the named type.
class FieldSide : public mappertesting::TestSide {
public:
    FieldSide(const char* type, bool field) : TestSide(type), fField(field) { }
    bool isField() override { return fField; }
    bool fField;
};

TEST(TreeMapperSides, OneSideIsAThinClientControlAndTheOtherAnObject)
{
    struct Case {
        const char* left;
        const char* right;
        // Governs the left side alone, since the right one is always made a field; false therefore
        // means that the left side is not a field.
        bool bothFields;
        bool valid;
        int mapType;
    };
    // The side of type KelJavaObject is the view, and the map runs towards it. Being valid is a
    // separate answer: a left side that is no field, or a class that does not exist, fails
    // validation and still gets a direction. Without a KelJavaObject on either side no direction
    // is checked, which -1 marks.
    const Case cases[] = {
        { "KelJavaObject", "SampleFolder", true, true, KelMapElement::kelRightToLeft },
        { "SampleFolder", "KelJavaObject", true, true, KelMapElement::kelLeftToRight },
        { "SampleFolder", "KelJavaObject", false, false, KelMapElement::kelLeftToRight },
        { "SampleFolder", "SampleRecord", true, false, -1 },
        { "KelJavaObject", "NoSuchClass", true, false, KelMapElement::kelRightToLeft },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.left) + " - " + c.right);
        KelRef<FieldSide> left(new FieldSide(c.left, c.bothFields));
        KelRef<FieldSide> right(new FieldSide(c.right, true));
        KelTreeMapper mapper;
        EXPECT_EQ(mapper.validate(left, right), c.valid);
        mapper.fLeftSide = static_cast<FieldSide*>(left);
        mapper.fRightSide = static_cast<FieldSide*>(right);
        // Starts from both sides initializing, so the check below shows that computeMapType
        // narrows it to the data side.
        mapper.fInitType = kelBothInitialize;
        mapper.computeMapType();
        EXPECT_FALSE(mapper.fCanMapBoth);
        if (c.mapType < 0)
            continue;
        EXPECT_EQ(static_cast<int>(mapper.fMapType), c.mapType);
        const bool viewOnTheLeft = c.mapType == KelMapElement::kelRightToLeft;
        // With the view on the left the map type is right to left, the right side gives the first
        // value and fCanMapRight is off. With the view on the right the three are mirrored.
        EXPECT_EQ(static_cast<int>(mapper.fInitType), viewOnTheLeft ? kelInitWithRight : kelInitWithLeft);
        EXPECT_FALSE(viewOnTheLeft ? mapper.fCanMapRight : mapper.fCanMapLeft) << "nothing is mapped into the view";
    }
}

TEST_F(Tree, QueryTextsFollowTheMemberNames)
{
    struct Case {
        const char* label;
        const char* type;
        const char* children;
        const char* nodeQuery;
    };
    // The label's clause comes before the type's, and both end in a space. A child list name
    // yields two parts: a reaction to the list being replaced, and a block in braces on the list's
    // own members for what happens inside it.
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
        EXPECT_STREQ(static_cast<const char*>(mapper.fNodeQuery) ? static_cast<const char*>(mapper.fNodeQuery) : "",
                     c.nodeQuery)
            << "a change of a name builds the texts at once";
        ASSERT_FALSE(static_cast<KelOQLParseNode*>(mapper.fTreeNodeQuery) == nullptr);
        const bool withChildren = *c.children != 0;
        // Without a child list name the parsed node query still exists, but its child list part is
        // empty and there is no child array query.
        EXPECT_EQ(mapper.fTreeChildListNodeQuery->getChildList()->length(), withChildren ? 1 : 0);
        EXPECT_EQ(static_cast<KelOQLParseNode*>(mapper.fTreeChildArrayQuery) != nullptr, withChildren);
    }
}

TEST_F(Tree, TheNamesReachTheQueriesThroughTheStoredConnection)
{
    KelTreeMapper mapper;
    // Copied while no name is set, so the text checked next can only come from the copy reacting
    // to its own change.
    KelTreeMapper copy(mapper);
    copy.fLabelName = KelAtom("fTitle");
    EXPECT_STREQ(static_cast<const char*>(copy.fNodeQuery), "labelChanged:'fTitle' ") << "a copy connects too";

    // Without its connection the mapper no longer follows its names.
    mapper.disconnect(false, true);
    // No name was set before the disconnection, so the text was empty and has to stay so; any text
    // here would mean that the change still got through.
    mapper.fLabelName = KelAtom("fTitle");
    const char* query = static_cast<const char*>(mapper.fNodeQuery);
    EXPECT_STREQ(query ? query : "", "");
}

} // namespace
