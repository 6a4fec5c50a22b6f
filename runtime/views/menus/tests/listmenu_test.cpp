// The list menu: its items inline after the entries before it, filled from
// an array and kept current by the list protocol, choices reported into the
// array's selection set of the list's "Selection ID", and the marks that
// show it. Indexes past the items and ids that are none of them change
// nothing.
#include "tests/fixtures/headless.hpp"
#include "tests/fixtures/sampleitem.hpp"
#include "reportcapture.hpp"

#include <listmenu.hpp>
#include <menubar.hpp>

#include <array.hpp>
#include <dataobject.hpp>
#include <edit.hpp>
#include <freeseq.hpp>
#include <seq.hpp>
#include <table.hpp>

#include <platform/menu.hpp>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The bar holds "First", "Second", the list and "Last", so item 0 of the list sits at menu
// position 2. The array keeps the selection and the menu shows the marks, and the helpers read
// each of them separately.
class ListMenu : public HeadlessTest {
protected:
    void SetUp() override
    {
        HeadlessTest::SetUp();
        twResetMenus();
        fBar = KelRef<KelMenuBar>(new KelMenuBar);
        for (const char* caption : { "First", "Second" }) {
            KelRef<KelMenu> entry(new KelMenuItem);
            entry->KelInteractor::setTitle(KelString(caption));
            fBar->insertChild(entry);
        }
        fList = KelRef<KelMenuItems>(new KelMenuItems);
        // The list is referenced by the bar and by the fixture; the fixture's reference lets a
        // test call it directly.
        fBar->insertChild(KelRef<KelMenu>(fList.getValue(nullptr)));
        KelRef<KelMenu> last(new KelMenuItem);
        last->KelInteractor::setTitle(KelString("Last"));
        fBar->insertChild(last);
        fArray = KelRef<KelObjectDataArray>(new KelObjectDataArray);
        fEditor = KelRef<KelEditor>(new KelEditor);
    }
    void TearDown() override
    {
        // The list lets go of the editor first, while both still exist. Then the bar is unmapped
        // and released before the list's last reference goes.
        fList->setEditor(nullptr);
        fBar->unmapParent();
        fBar = KelRef<KelMenuBar>();
        fList = KelRef<KelMenuItems>();
        twResetMenus();
        HeadlessTest::TearDown();
    }
    // The list as a mapper binds it, after it was described with `settings`.
    void bind(std::vector<const char*> strings, std::vector<std::pair<const char*, KelData>> settings = {})
    {
        KelTable instance;
        for (auto& [key, value] : settings)
            instance.set(KelAtom(key), value);
        KelTable local;
        fList->setProperties(instance, local, false);
        // The menu is mapped while the list is still empty; the items come with the invalidate at
        // the end, which makes the list fill itself from the array.
        fBar->mapParent(KelRef<KelMenuContainer>(), &fIds, &fAccelerators, &fEnvironment);
        // Appends to whatever the test has already put into the array. With two elements there
        // before, "blue" becomes element 2.
        for (const char* text : strings)
            fArray->addData(KelData(KelString(text)));
        fList->setEditor(fEditor.getValue(nullptr));
        fList->invalidate(fArray.getValue(nullptr));
    }
    HMENU menu() { return reinterpret_cast<HMENU>(fBar->getMenu()); }
    std::string text(int position)
    {
        char buffer[128] = {};
        GetMenuString(menu(), static_cast<UINT>(position), buffer, sizeof buffer, MF_BYPOSITION);
        return buffer;
    }
    // Gives item indexes, not menu positions. Asking by command id keeps the entries around the
    // list out of the result.
    std::vector<long> marked()
    {
        std::vector<long> all;
        for (long i = 0; i < fList->numItems(); ++i) {
            if (GetMenuState(menu(), static_cast<UINT>(fList->itemId(i)), MF_BYCOMMAND) & MF_CHECKED)
                all.push_back(i);
        }
        return all;
    }
    // Reads the array's own selection set and not the menu, so a test can tell a recorded choice
    // from a shown mark.
    std::vector<long> selected(long selectionId)
    {
        std::vector<long> all;
        for (long i = 0; i < fArray->length(); ++i) {
            if (fArray->isSelected(i, selectionId, nullptr))
                all.push_back(i);
        }
        return all;
    }
    // Chooses item `index`, then answers as the array's mapper does.
    void choose(long index, long selectionId = 0)
    {
        // The choice changes the array first. Only then is the selection read back for the mark,
        // since in multiple selection choosing a marked item yields false.
        fList->menuSelected(static_cast<unsigned int>(fList->itemId(index)));
        fList->select(index, fArray->isSelected(index, selectionId, nullptr));
    }

    KelFreeSeq fIds { sizeof(KelMenu*), 16 };
    KelTypedSeq fAccelerators { kelObjectType, 8, false };
    KelTypedSeq fEnvironment { kelObjectType, 8, false };
    KelRef<KelMenuBar> fBar;
    KelRef<KelMenuItems> fList;
    KelRef<KelObjectDataArray> fArray;
    KelRef<KelEditor> fEditor;
};

} // namespace

TEST_F(ListMenu, ThreeStringsAfterTwoEntriesFillPositionsTwoToFour)
{
    bind({ "red", "green", "blue" });
    // Two entries before, three items and one entry after make six.
    ASSERT_EQ(GetMenuItemCount(menu()), 6);
    EXPECT_EQ(text(0), "First");
    EXPECT_EQ(text(1), "Second");
    EXPECT_EQ(text(2), "red");
    EXPECT_EQ(text(3), "green");
    EXPECT_EQ(text(4), "blue");
    EXPECT_EQ(text(5), "Last") << "the entry after the list follows its items";
    EXPECT_EQ(fList->numMenuEntries(), 3);
    EXPECT_EQ(fBar->getMenuEntryIndex(KelRef<KelMenu>(fList.getValue(nullptr))), 2);
}

TEST_F(ListMenu, RefillingGivesTheSameTextsAndTakesTheFreedIdsBack)
{
    bind({ "red", "green", "blue" });
    // The ids are freed from item 0 to item 2, so the one of item 2 is handed out first and goes
    // to the new item 0.
    const long lastOld = fList->itemId(2);
    fList->invalidate(fArray.getValue(nullptr));
    ASSERT_EQ(GetMenuItemCount(menu()), 6);
    EXPECT_EQ(text(2), "red");
    EXPECT_EQ(text(4), "blue");
    EXPECT_EQ(fList->itemId(0), lastOld) << "the last id freed is the first one handed out";
}

TEST_F(ListMenu, InSingleSelectionChoosingTwoThenZeroLeavesOnlyZeroMarked)
{
    bind({ "red", "green", "blue" });
    choose(2);
    EXPECT_EQ(selected(0), std::vector<long>({ 2 }));
    EXPECT_EQ(marked(), std::vector<long>({ 2 }));
    // Item 2 is not deselected explicitly; single selection has to drop it when 0 is chosen.
    choose(0);
    EXPECT_EQ(selected(0), std::vector<long>({ 0 }));
    EXPECT_EQ(marked(), std::vector<long>({ 0 }));
}

TEST_F(ListMenu, InMultipleSelectChoosingAMarkedItemDeselectsIt)
{
    bind({ "red", "green", "blue" }, { { "Multiple Select", KelData(true) } });
    choose(1);
    EXPECT_EQ(selected(0), std::vector<long>({ 1 }));
    // The same call as before now finds the item selected, so the array drops it and the mark goes
    // too.
    choose(1);
    EXPECT_EQ(selected(0), std::vector<long>());
    EXPECT_EQ(marked(), std::vector<long>());
}

TEST_F(ListMenu, WithoutShowCheckOnSelectNoItemIsMarked)
{
    bind({ "red", "green" }, { { "Show Check On Select", KelData(false) } });
    // The choice still has to reach the array; only the mark is suppressed.
    choose(1);
    EXPECT_EQ(selected(0), std::vector<long>({ 1 }));
    EXPECT_EQ(marked(), std::vector<long>());
}

TEST_F(ListMenu, SelectionIdOneReadsAndWritesSelectionSetOne)
{
    fArray->addData(KelData(KelString("red")));
    fArray->addData(KelData(KelString("green")));
    // Selected before the list is bound, so the mark must come from filling and not from a later
    // notice.
    fArray->selectAt(1, 1, nullptr);
    bind({ "blue" }, { { "Selection ID", KelData(1L) } });
    EXPECT_EQ(fList->selectionId(), 1);
    EXPECT_EQ(marked(), std::vector<long>({ 1 })) << "filled from set 1";
    choose(2, 1);
    EXPECT_EQ(selected(1), std::vector<long>({ 2 }));
    EXPECT_EQ(selected(0), std::vector<long>()) << "set 0 is not touched";
    EXPECT_EQ(marked(), std::vector<long>({ 2 }));
}

TEST_F(ListMenu, ObjectElementsShowTheirStringFieldOrSayItIsNotSet)
{
    struct Case {
        const char* field;
        const char* shown;
    };
    for (const Case& c : { Case { "fLabel", "apple" }, Case { nullptr, "String field not set yet" } }) {
        SCOPED_TRACE(c.shown);
        // A list of its own, outside any bar, is enough because only the conversion to text is
        // asked for.
        KelMenuItems list;
        KelTable instance;
        instance.set(KelAtom("Element Type"), KelData(KelAtom("ViewsSampleItem")));
        if (c.field)
            instance.set(KelAtom("String Field Name"), KelData(KelAtom(c.field)));
        KelTable local;
        list.setProperties(instance, local, false);
        KelRef<ViewsSampleItem> item(new ViewsSampleItem("apple"));
        EXPECT_EQ(std::string(static_cast<const char*>(list.getStringFromData(
                      KelData(static_cast<const KelProbeObject*>(item.getValue(nullptr)))))),
                  c.shown);
    }
}

TEST_F(ListMenu, IndexesPastTheItemsAndForeignIdsChangeNothing)
{
    bind({ "red", "green", "blue" });
    const std::string before = twDescribeMenu(menu());
    KelDataObject data;
    data.setValue(KelData(KelString("changed")), nullptr);
    // One below the first index, the first one past three items, and one far beyond.
    for (long index : { -1L, 3L, 100L }) {
        SCOPED_TRACE(index);
        fList->select(index, true);
        fList->setString(index, KelString("changed"));
        fList->setAtom(index, data);
        fList->remove(index);
        EXPECT_EQ(twDescribeMenu(menu()), before);
        EXPECT_EQ(fList->numItems(), 3);
        // No item was marked before, and select with true on such an index must not record one.
        EXPECT_EQ(fList->markedIndex(), -1);
    }
    // The last item is still in reach.
    fList->setString(2, KelString("navy"));
    EXPECT_EQ(text(4), "navy");
    // An element the mapper has not announced yet has no item to choose.
    fArray->addData(KelData(KelString("white")));
    // Has to exist before the call whose report it is to catch.
    ReportCapture reports;
    fList->menuSelected(999);
    EXPECT_EQ(selected(0), std::vector<long>());
    EXPECT_EQ(reports.conditions(), debugConditions({ "found != fItemIds.end()" }));
}

TEST_F(ListMenu, InsertAndRemoveKeepTheItemsInElementOrder)
{
    bind({ "red", "blue" });
    fList->insertString(1, KelString("green"));
    // With three items present, index 50 lands at item 3, which is menu position 5.
    fList->insertString(50, KelString("white"));
    EXPECT_EQ(text(2), "red");
    EXPECT_EQ(text(3), "green");
    EXPECT_EQ(text(4), "blue");
    EXPECT_EQ(text(5), "white") << "past the items appends";
    EXPECT_EQ(text(6), "Last");
    // The items behind move up by one, so "green" now stands at position 2.
    fList->remove(0);
    EXPECT_EQ(text(2), "green");
    EXPECT_EQ(fList->numItems(), 3);
    fList->removeAll();
    // Only the three plain entries remain, and "Last" moves up to the list's first position.
    EXPECT_EQ(GetMenuItemCount(menu()), 3);
    EXPECT_EQ(text(2), "Last");
}
