// The list manager over two lists of named rows: what each move does to
// the entries and the selections, and the flags that selections give.
#include "tests/fixtures/queries.hpp"
#include "tests/shownmessages.hpp"

#include <arglist.hpp>
#include <listmgr.hpp>
#include <metaobj.hpp>
#include <selection.hpp>

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

using objecttesting::str;

namespace {

// Names blank-separated, a selected entry followed by '*'.
std::string contents(KelArray<KelObject>& list)
{
    // An empty list gives an empty string, because the blank is written before each entry but the
    // first.
    std::string out;
    for (long i = 0; i < list.length(); ++i) {
        out += i ? " " : "";
        // An entry that is not a SampleRow shows as "?", so a wrong element fails the comparison
        // of texts instead of crashing the test.
        auto* row = dynamic_cast<SampleRow*>(list[i]);
        out += row ? str(row->fName) : "?";
        out += list.isSelected(i) ? "*" : "";
    }
    return out;
}

// No pointer to the new rows is kept here, so the list is their only holder once add returns.
void fill(KelArray<KelObject>& list, std::initializer_list<const char*> names)
{
    for (const char* name : names)
        list.add(new SampleRow(name, 0));
}

// The order of the members matters: both arrays must exist before fManager takes their addresses,
// and it is destroyed before they are.
struct Lists {
    Lists(std::initializer_list<const char*> src, std::initializer_list<const char*> dest)
    {
        fill(fSrc, src);
        fill(fDest, dest);
    }
    KelArray<KelObject> fSrc;
    KelArray<KelObject> fDest;
    KelListMgr fManager { &fSrc, &fDest };
};

TEST(ListManager, MovingSelectedEntriesKeepsTheirOrderAndSelection)
{
    Lists l({ "a", "b", "c", "d" }, { "x" });
    // Positions 1 and 3 are b and d. They land behind x in the order they had in the source and
    // are still selected there.
    long picked[] = { 1, 3 };
    l.fSrc.multipleSelect(true, picked, 2);
    l.fManager.moveToDest();
    EXPECT_EQ(contents(l.fDest), "x b* d*");
    EXPECT_EQ(contents(l.fSrc), "a c");

    // The source now has no selection while the destination still has b and d selected, so a move
    // that looked at the wrong list would show up here.
    l.fManager.moveToDest();
    EXPECT_EQ(contents(l.fDest), "x b* d*") << "nothing selected: nothing moves, selections stay";
    EXPECT_EQ(contents(l.fSrc), "a c");

    l.fManager.moveToSrc();
    EXPECT_EQ(contents(l.fSrc), "a c b* d*");
    EXPECT_EQ(contents(l.fDest), "x");
}

TEST(ListManager, MovingAllAppendsInReverseOrder)
{
    Lists l({ "a", "b", "c" }, { "x" });
    // The entries a, b, c arrive behind x as c, b, a. Moving all of x c b a back turns the order
    // round again, which puts x last in the source.
    l.fManager.moveAllToDest();
    EXPECT_EQ(contents(l.fDest), "x c b a");
    EXPECT_EQ(l.fSrc.length(), 0);
    l.fManager.moveAllToSrc();
    EXPECT_EQ(contents(l.fSrc), "a b c x");
}

// A row of the table: the position to select first, the direction, and the text contents() must
// give afterwards. A negative position means that nothing is selected.
struct MoveCase {
    const char* what;
    long selected;
    bool up;
    const char* after;
};

TEST(ListManager, UpAndDownTable)
{
    const MoveCase cases[] = {
        { "up from the middle", 2, true, "a c* b" },
        { "up from the first: nothing moves and the selection stays", 0, true, "a* b c" },
        { "down from the middle", 1, false, "a c b*" },
        { "down from the last: nothing moves and the selection stays", 2, false, "a b c*" },
        { "down without a current entry selects the first", -1, false, "a* b c" },
    };
    for (const MoveCase& c : cases) {
        // Each case gets fresh lists, so no selection or order carries over from the case before.
        Lists l({ "a", "b", "c" }, {});
        if (c.selected >= 0)
            l.fSrc.singleSelectAt(c.selected);
        if (c.up)
            l.fManager.moveSrcUp();
        else
            l.fManager.moveSrcDown();
        EXPECT_EQ(contents(l.fSrc), c.after) << c.what;
    }
    // The destination's moves are checked with an empty source, so they can't be acting on the
    // source's entries.
    Lists l({}, { "x", "y" });
    l.fDest.singleSelectAt(1);
    l.fManager.moveDestUp();
    EXPECT_EQ(contents(l.fDest), "y* x");
    l.fManager.moveDestDown();
    EXPECT_EQ(contents(l.fDest), "x y*");
}

TEST(ListManager, SelectionsGiveTheFlags)
{
    Lists l({ "a", "b", "c" }, { "x" });
    l.fSrc.singleSelectAt(0);
    l.fManager.srcSelected();
    EXPECT_FALSE(l.fManager.fSrcCanMoveUp);
    EXPECT_TRUE(l.fManager.fSrcCanMoveDown);
    EXPECT_TRUE(l.fManager.fSrcCanMoveTo);

    // Two selected, the current one in the middle.
    l.fSrc.singleSelectAt(1);
    // Adding to the selection set directly leaves the current entry at 1 while the set holds 1 and
    // 2. A single selected entry in the middle could move both ways, so the two false flags below
    // come from the number selected.
    l.fSrc.getSelectionSet().add(2);
    l.fManager.srcSelected();
    EXPECT_FALSE(l.fManager.fSrcCanMoveUp) << "two selected";
    EXPECT_FALSE(l.fManager.fSrcCanMoveDown);
    EXPECT_TRUE(l.fManager.fSrcCanMoveTo);

    l.fDest.singleSelectAt(0);
    l.fManager.destSelected();
    EXPECT_FALSE(l.fManager.fDestCanMoveUp);
    EXPECT_FALSE(l.fManager.fDestCanMoveDown) << "the only entry";
    EXPECT_TRUE(l.fManager.fDestCanMoveTo);
    // fDestCanMoveTo was true a moment ago, so destSelected has to clear the flag as well as set
    // it.
    l.fDest.deselectAll();
    l.fManager.destSelected();
    EXPECT_FALSE(l.fManager.fDestCanMoveTo);

    // The copy takes over the flags as srcSelected last left them, with two entries selected.
    KelListMgr copy(l.fManager);
    EXPECT_TRUE(copy.fSrcCanMoveTo);
    EXPECT_FALSE(copy.fSrcCanMoveDown);
    // Addresses are compared: the copy works on the same source list, not on a duplicate of it.
    EXPECT_EQ(static_cast<KelObjectDataArray*>(copy.fSrcList), &l.fSrc);
}

TEST(ListManager, OperationsAreCalledByNameAndTolerateMissingLists)
{
    KelMetaObject* meta = KelMetaObject::getMetaObject(KelAtom("KelListMgr"), true);
    ASSERT_NE(meta, nullptr);
    // A manager made without arguments has no lists. Each operation must still be found by name
    // and report success.
    KelListMgr empty;
    for (const char* name : { "moveDestUp", "moveDestDown", "moveToDest", "moveAllToDest", "moveToSrc",
                              "moveAllToSrc", "srcSelected", "destSelected", "moveSrcUp", "moveSrcDown" }) {
        KelParameterList none;
        EXPECT_TRUE(empty.functionInvokeByName(KelAtom(name), none)) << name;
    }
    // With real lists a call by name does the same work as a direct call: b moves and stays
    // selected.
    Lists l({ "a", "b" }, {});
    l.fSrc.singleSelectAt(1);
    KelParameterList none;
    ASSERT_TRUE(l.fManager.functionInvokeByName(KelAtom("moveToDest"), none));
    EXPECT_EQ(contents(l.fDest), "b*");
}

} // namespace
