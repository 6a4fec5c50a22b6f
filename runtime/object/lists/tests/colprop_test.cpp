// The column property object: the field tree of the element class, the
// editing form's functions over the working list, committing and dropping
// it, and the columns stored in a mapper's table.
#include "tests/fixtures/people.hpp"

#include <colprop.hpp>
#include <seq.hpp>
#include <table.hpp>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

const KelAtom kPerson("SamplePerson");

// A null character pointer is turned into "", since a std::string must not be built from null.
std::string text(const KelString& s)
{
    const char* p = s;
    return p ? p : "";
}

std::vector<std::string> pathsOf(KelArray<KelColumnInfo>& columns)
{
    std::vector<std::string> paths;
    for (long i = 0; i < columns.length(); ++i)
        paths.push_back(text(columns[i]->fMemberPath));
    return paths;
}

KelColumnInfo* column(const char* path, const char* caption = "")
{
    auto* info = new KelColumnInfo;
    info->fMemberPath = path;
    info->fCaption = caption;
    return info;
}

// A property object whose committed list holds the paths given, opened for
// editing SamplePerson.
struct Editing {
    // The member initializer has already created the object when this body runs. The columns go in
    // before init, because init fills the working list from the committed one and drops paths that
    // the class does not have.
    explicit Editing(std::vector<const char*> paths)
    {
        for (const char* path : paths)
            object->fColumnInfoArray->add(column(path, path));
        object->init(KelString(""), kPerson);
    }
    KelArray<KelColumnInfo>& working() { return *object->fColumnList; }
    // The position is negative when nothing is selected.
    long selected() { return working().fSelectedAt.getValue(nullptr); }

    KelRef<KelColumnPropObj> object { new KelColumnPropObj };
};

} // namespace

TEST(KelColumnPropObj, TheFieldTreeOffersColumnsAndObjectsWhoseFieldsComeOnDemand)
{
    Editing editing({});
    KelColumnInfoList* root = editing.object->fRoot;
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(text(root->fName), "SamplePerson");
    const std::vector<std::string> fields { "fName", "fAge",   "fActive", "fAlign", "fIcon",
                                            "fBorn", "fPrice", "fHome",   "fWork",  "fCode" };
    EXPECT_EQ(pathsOf(root->fChildren), fields);

    // Position 7 is fHome in the list above. Object fields are list nodes, while plain fields are
    // simple columns, so the dynamic_cast tells them apart.
    auto* home = dynamic_cast<KelColumnInfoList*>(root->fChildren[7]);
    ASSERT_NE(home, nullptr) << "an object field is a node of its own";
    EXPECT_EQ(dynamic_cast<KelColumnInfoList*>(root->fChildren[3]), nullptr) << "an enumeration is a column";
    EXPECT_EQ(home->fChildren.length(), 0) << "computed on first request";
    // Firing this probe is the request that fills the node. The children's paths carry the
    // parent's name, as in "fHome.fCity", but their captions hold the last name alone.
    home->fChildren.sComputeChildren.fireProbes();
    EXPECT_EQ(pathsOf(home->fChildren), (std::vector<std::string> { "fHome.fCity", "fHome.fZip" }));
    EXPECT_EQ(text(home->fChildren[0]->fCaption), "fCity");
    home->computeChildren();
    EXPECT_EQ(home->fChildren.length(), 2) << "computing twice adds nothing";
}

TEST(KelColumnPropObj, ColumnsOfFieldsTheClassNoLongerHasAreDropped)
{
    struct Case {
        const char* name;
        void (*step)(KelColumnPropObj&);
    };
    // Each of the three entry points has to do the dropping itself. The last two run on an object
    // that init never touched, and getProperties changes the committed list although it is asked
    // to write a table.
    const Case cases[] = {
        { "init", [](KelColumnPropObj& o) { o.init(KelString(""), kPerson); } },
        { "getProperties",
          [](KelColumnPropObj& o) {
              KelTable table;
              o.getProperties(table, kPerson);
          } },
        { "setProperties",
          [](KelColumnPropObj& o) {
              KelTable table;
              table.set(KelAtom("Columns"), KelData(new KelTypedSeq(kelTableType, 1, true)));
              o.setProperties(table, kPerson);
          } },
    };
    for (const Case& c : cases) {
        KelRef<KelColumnPropObj> object(new KelColumnPropObj);
        // The paths fail at different steps: fGhost at the first name, fHome.fGhost at the last,
        // and fAge.fNothing because it tries to go below a number. The two valid ones keep their
        // order.
        for (const char* path : { "fName", "fGhost", "fHome.fCity", "fHome.fGhost", "fAge.fNothing" })
            object->fColumnInfoArray->add(column(path));
        c.step(*object);
        EXPECT_EQ(pathsOf(*object->fColumnInfoArray), (std::vector<std::string> { "fName", "fHome.fCity" })) << c.name;
    }
}

TEST(KelColumnPropObj, OkCommitsTheWorkingListAndCancelDropsIt)
{
    Editing editing({ "fName", "fAge" });
    EXPECT_EQ(pathsOf(editing.working()), (std::vector<std::string> { "fName", "fAge" }));
    // The edit leaves fAge alone in the working list. Cancelling empties that list, and the
    // committed one still has both columns, which shows that the two are separate lists.
    editing.working().removeAt(0, 1, false);
    editing.object->restoreOldData();
    EXPECT_EQ(editing.working().length(), 0);
    EXPECT_EQ(pathsOf(*editing.object->fColumnInfoArray), (std::vector<std::string> { "fName", "fAge" }))
        << "a cancel leaves the committed list";

    // saveOldData fills the working list again from the committed columns, fName and fAge.
    // Removing the first leaves fAge, which setData commits before it empties the working list.
    editing.object->saveOldData();
    editing.working().removeAt(0, 1, false);
    KelData unused;
    editing.object->setData(unused);
    EXPECT_EQ(pathsOf(*editing.object->fColumnInfoArray), (std::vector<std::string> { "fAge" }));
    EXPECT_EQ(editing.working().length(), 0);
}

TEST(KelColumnPropObj, ObjectNodesAddAllTheirLeavesAndLeavesAddThemselves)
{
    Editing editing({});
    KelColumnPropObj& object = *editing.object;
    KelColumnInfoList* root = object.fRoot;
    // Position 8 is fWork. Selecting a node sets the two flags to opposite values: an object
    // offers adding all its fields, a leaf offers adding itself.
    root->selected(root->fChildren[8], root, KelNum<long>(8));
    EXPECT_TRUE(object.fCanAddAllFields);
    EXPECT_FALSE(object.fCanAddField);
    // The children of an object node come on demand, so they are computed here before addAllFields
    // adds both leaves with their full paths.
    static_cast<KelColumnInfoList*>(root->fChildren[8])->computeChildren();
    object.addAllFields();
    EXPECT_EQ(pathsOf(editing.working()), (std::vector<std::string> { "fWork.fCity", "fWork.fZip" }));

    root->selected(root->fChildren[1], root, KelNum<long>(1));
    EXPECT_FALSE(object.fCanAddAllFields);
    EXPECT_TRUE(object.fCanAddField);
    root->superSelected(root->fChildren[1], root, KelNum<long>(1));
    EXPECT_EQ(editing.working().length(), 3);
    // The pointers are equal: the working list holds the tree's own node and not a copy, so a
    // change to that column shows in both places.
    EXPECT_EQ(editing.working()[2], root->fChildren[1]) << "the node itself";
    // The lookup respects case, unlike the comparison of cell texts.
    EXPECT_TRUE(object.inColumnList(KelString("fAge")));
    EXPECT_FALSE(object.inColumnList(KelString("fage")));

    // A double click selects first: the root adds the leaf children of its
    // class only.
    root->selected(root, nullptr, KelNum<long>(-1));
    root->superSelected(root, nullptr, KelNum<long>(-1));
    // The root has ten fields, and fHome and fWork are objects, which leaves eight. fAge was
    // already in the list and is added a second time, so adding does not filter duplicates.
    EXPECT_EQ(editing.working().length(), 3 + 8);
}

TEST(KelColumnPropObj, RemovingAColumnSelectsItsNeighbour)
{
    Editing editing({ "fName", "fAge", "fIcon" });
    // Removing position 2 of three leaves no column there, so the selection falls back to 1.
    // Removing position 0 next moves fAge into its place, and the selection stays at 0.
    editing.working().singleSelectAt(2);
    editing.object->removeColumn();
    EXPECT_EQ(pathsOf(editing.working()), (std::vector<std::string> { "fName", "fAge" }));
    EXPECT_EQ(editing.selected(), 1) << "the last one removed, the one before it";
    editing.working().singleSelectAt(0);
    editing.object->removeColumn();
    EXPECT_EQ(editing.selected(), 0) << "the one that moved into its place";

    editing.object->removeColumn();
    EXPECT_EQ(editing.working().length(), 0);
    EXPECT_LT(editing.selected(), 0) << "the only column removed, nothing selected";
    // With nothing selected, removing does nothing, and the empty list stays empty.
    editing.object->removeColumn();
    EXPECT_EQ(editing.working().length(), 0);
}

TEST(KelColumnPropObj, MovingAColumnCarriesTheSelectionAndTheButtonStates)
{
    Editing editing({ "fName", "fAge", "fIcon" });
    KelColumnPropObj& object = *editing.object;
    editing.working().singleSelectAt(1);
    // Both flags are true where the move is impossible. The middle of three columns can go either
    // way, so both are false.
    EXPECT_FALSE(object.fCanMoveUp);
    EXPECT_FALSE(object.fCanMoveDown);
    object.moveUp();
    EXPECT_EQ(pathsOf(editing.working()), (std::vector<std::string> { "fAge", "fName", "fIcon" }));
    EXPECT_EQ(editing.selected(), 0);
    EXPECT_TRUE(object.fCanMoveUp) << "Up is disabled at the top";
    EXPECT_FALSE(object.fCanMoveDown);
    // At the top a further move changes neither the order nor the selection.
    object.moveUp();
    EXPECT_EQ(pathsOf(editing.working()), (std::vector<std::string> { "fAge", "fName", "fIcon" }));

    editing.working().singleSelectAt(1);
    object.moveDown();
    EXPECT_EQ(pathsOf(editing.working()), (std::vector<std::string> { "fAge", "fIcon", "fName" }));
    EXPECT_EQ(editing.selected(), 2);
    EXPECT_TRUE(object.fCanMoveDown) << "Down is disabled at the bottom";
    EXPECT_FALSE(object.fCanMoveUp);
    object.moveDown();
    EXPECT_EQ(pathsOf(editing.working()), (std::vector<std::string> { "fAge", "fIcon", "fName" }));
    EXPECT_EQ(editing.object->fCurrentInfo, editing.working()[2]) << "the selected column is the current one";

    // A single column is first and last at once, so both flags are true.
    Editing single({ "fName" });
    single.working().singleSelectAt(0);
    EXPECT_TRUE(single.object->fCanMoveUp);
    EXPECT_TRUE(single.object->fCanMoveDown);
}

TEST(KelColumnPropObj, TheColumnsTravelThroughTheMappersTable)
{
    KelRef<KelColumnPropObj> object(new KelColumnPropObj);
    object->fColumnInfoArray->add(column("fName", "Name"));
    object->fColumnInfoArray->add(column("fAge", "Age"));
    object->fColumnInfoArray->add(column("fHome.fCity", "City"));
    // The display text joins the captions, not the paths, with commas in column order.
    EXPECT_EQ(text(object->getDataString()), "Name,Age,City");

    KelTable table;
    object->getProperties(table, kPerson);
    const KelTypedSeq* columns = table.get(KelAtom("Columns"));
    ASSERT_NE(columns, nullptr);
    EXPECT_EQ(columns->getLength(), 3);

    KelRef<KelColumnPropObj> restored(new KelColumnPropObj);
    // The column already present shows that reading a table appends to the list instead of
    // replacing it.
    restored->fColumnInfoArray->add(column("fIcon", "Icon"));
    restored->setProperties(table, kPerson);
    EXPECT_EQ(pathsOf(*restored->fColumnInfoArray),
              (std::vector<std::string> { "fIcon", "fName", "fAge", "fHome.fCity" }))
        << "added to what was there";
    EXPECT_EQ(text(restored->getDataString()), "Icon,Name,Age,City");

    KelTable empty;
    // Without the "Columns" entry the four columns stay as they are.
    restored->setProperties(empty, kPerson);
    EXPECT_EQ(restored->fColumnInfoArray->length(), 4) << "a table without columns adds none";
}

TEST(KelColumnPropObj, ACopySharesTheListsAndStartsWithItsFlagsDown)
{
    Editing editing({ "fName" });
    KelColumnPropObj copy(*editing.object);
    // The casts take the plain pointers out of the references, so the check is that both objects
    // hold the same list, not lists with equal contents. An edit through either one is seen by the
    // other.
    EXPECT_EQ(static_cast<KelArray<KelColumnInfo>*>(copy.fColumnInfoArray),
              static_cast<KelArray<KelColumnInfo>*>(editing.object->fColumnInfoArray));
    EXPECT_EQ(static_cast<KelColumnInfoList*>(copy.fRoot), static_cast<KelColumnInfoList*>(editing.object->fRoot));
    EXPECT_FALSE(copy.fCanMoveUp);
    EXPECT_FALSE(copy.fCanMoveDown);
    EXPECT_FALSE(copy.fCanAddField);
}

TEST(KelColumnPropObj, ASelectionInTheWorkingListReachesTheObjectThroughItsConnection)
{
    Editing editing({ "fName", "fAge", "fIcon" });
    KelColumnPropObj& object = *editing.object;
    // The copy is made before anything is selected, so its flags can change only through its own
    // connection to the shared list.
    KelColumnPropObj copy(object);

    editing.working().singleSelectAt(1);
    EXPECT_EQ(object.fCurrentInfo, editing.working()[1]) << "the selected column becomes the current one";
    EXPECT_FALSE(object.fCanMoveUp);
    EXPECT_FALSE(object.fCanMoveDown);

    // No method of either object is called here. Selecting the first of three columns in the list
    // is enough to set the Up flag in both.
    editing.working().singleSelectAt(0);
    EXPECT_TRUE(object.fCanMoveUp) << "a selection alone sets the flags";
    EXPECT_TRUE(copy.fCanMoveUp) << "a copy connects to the shared list too";
    EXPECT_FALSE(copy.fCanMoveDown);
}
