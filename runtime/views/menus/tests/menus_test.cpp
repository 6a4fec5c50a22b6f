// The native menus built from descriptions: the identifiers a bar hands
// out, the items its entries make and mirror, their accelerator texts, the
// slots of entries that cannot be built, inline pop-ups, and a command
// chosen in a frame window reaching its entry.
#include <frameview.hpp>
#include <menubar.hpp>
#include <menuct.hpp>
#include <menuview.hpp>
#include <viewhooks.hpp>

#include "tests/fixtures/headless.hpp"
#include "tests/fixtures/paintwindow.hpp"
#include "tests/fixtures/viewtree.hpp"

#include <btab.hpp>
#include <enumvalue.hpp>
#include <kelapp.hpp>
#include <kelclass.hpp>
#include <regtab.hpp>
#include <seq.hpp>
#include <table.hpp>

#include <platform/afx_wnd.hpp>
#include <platform/gdi.hpp>
#include <platform/menu.hpp>
#include <platform/messages.hpp>
#include <platform/window.hpp>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

const KelAtom kViewList("View List");
const KelAtom kContainerList("Container List");
const KelAtom kDecorationList("Decoration List");
const KelAtom kMenuConstructor("Menu Constructor");
const KelAtom kViewChildren("View Children");
// Serves twice: as the key under which a description keeps its view type, and as the enumeration
// type of the value stored there.
const KelAtom kViewType("KelViewType");
const KelAtom kInteractorName("Interactor Name");
const KelAtom kCaption("Caption");
const KelAtom kInline("Make Child Popups Inline");
const KelAtom kPopUpName("Menu Pop Up");
// SetUp registers this name in the decoration list. An entry described by a name that no list
// holds cannot be built.
const KelAtom kEntryName("Menus Test Entry");

// An entry with an accelerator: a menu item that is also a bridge.
class KeyedEntry : public KelMenuItem, public KelBridge {
public:
    // The key is a code with modifier bits or-ed in, such as kCtrl | 'S'. Tests that need no
    // accelerator pass 0.
    explicit KeyedEntry(const char* title, unsigned short key)
    {
        setEditorView(true);
        KelInteractor::setTitle(KelString(title, 0));
        setAccelerator(KelAccSymbol(key));
    }
    // The object is an item and a bridge at once, so each of these two getters answers with the
    // object itself, seen through the other base.
    KelBridge* getBridge() override { return this; }
    KelInteractor* getInteractor() override { return this; }
};

// An entry that records every choice it hears.
class RecordingEntry : public KelMenuItem {
public:
    // Keeps a reference to the caller's log, which must therefore live as long as choices can
    // reach the entry. The override of menuSelected records the id and does not call the base
    // class.
    explicit RecordingEntry(std::vector<std::string>& log) : fLog(log) { }
    void menuSelected(unsigned int id) override { fLog.push_back("menuSelected " + std::to_string(id)); }
    std::vector<std::string>& fLog;
};

// The number is wrapped as a KelViewType enumeration value, not a plain long. The descriptions
// below use 1 for an entry and 0 for a pop-up.
KelData viewTypeValue(long value)
{
    return KelData(KelEnum(static_cast<_KelAtomRecord*>(kViewType), value));
}

// Describes one entry. Passing another name than the default is how a test gets an entry that has
// no constructor registered.
KelTable* entryTable(const char* title, const KelAtom& name = kEntryName)
{
    auto* table = new KelTable;
    table->set(kViewType, viewTypeValue(1));
    table->set(kInteractorName, KelData(name));
    table->set(kCaption, KelData(KelString(title, 0)));
    return table;
}

// Keeps the order of the arguments, which becomes the order of the children and so decides both
// their identifiers and their places in the native menu.
KelTypedSeq* childrenOf(std::initializer_list<KelTable*> children)
{
    auto* seq = new KelTypedSeq(kelTableType, 3, true);
    for (KelTable* c : children)
        seq->pushValue(KelData(c));
    return seq;
}

// Differs from an entry's table in its view type, its registered name and the nested "View
// Children", so descriptions can be put together inside out.
KelTable* popupTable(const char* title, std::initializer_list<KelTable*> children)
{
    auto* table = new KelTable;
    table->set(kViewType, viewTypeValue(0));
    table->set(kInteractorName, KelData(kPopUpName));
    table->set(kCaption, KelData(KelString(title, 0)));
    table->set(kViewChildren, KelData(childrenOf(children)));
    return table;
}

// The items of a native menu, one row each: text, identifier, and the
// flags that matter here.
std::vector<std::string> rowsOf(HMENU menu)
{
    std::vector<std::string> rows;
    for (int i = 0; i < GetMenuItemCount(menu); ++i) {
        // Cleared for each item, so that one without text, such as a separator, gives an empty
        // string and not the text of the row before.
        char text[128] = {};
        GetMenuString(menu, static_cast<UINT>(i), text, sizeof text, MF_BYPOSITION);
        const UINT state = GetMenuState(menu, static_cast<UINT>(i), MF_BYPOSITION);
        std::string row = text;
        // The pop-up flag is tested first because GetMenuState puts a submenu's item count in the
        // high byte: eight items would read as 0x800, which is MF_SEPARATOR. A pop-up has no
        // command identifier either, so GetMenuItemID is left to plain items.
        if (state & MF_POPUP)
            row += " [popup]";
        else if (state & MF_SEPARATOR)
            row += "---";
        else
            row += " #" + std::to_string(GetMenuItemID(menu, i));
        // The marks are appended in a set order, grayed before checked, so expected rows such as
        // "Close #3 grayed" can be compared as whole strings.
        if (state & MF_GRAYED)
            row += " grayed";
        if (state & MF_CHECKED)
            row += " checked";
        rows.push_back(row);
    }
    return rows;
}

// For an inline pop-up this is the handle of the menu it shares with its container, so its rows
// include the neighbours' items.
HMENU nativeOf(KelMenuContainer& container)
{
    return reinterpret_cast<HMENU>(container.getMenu());
}

// The application's view lists name the pop-up and the test entry, built
// as menu entries; the lists go again at the end.
class MenusTest : public HeadlessTest {
protected:
    void SetUp() override
    {
        HeadlessTest::SetUp();
        KelTable* base = kelGetAppResourceTable(KEL::fResourceTable, kelBaseTableName);
        ASSERT_NE(base, nullptr);
        // The lists may sit in a "View List" table inside the base table or in the base table
        // itself. fLists points to whichever holds them and is not owned by the fixture.
        fLists = base->entryExists(kViewList) && base->getType(kViewList) == kelTableType
            ? static_cast<KelTable*>(base->get(kViewList))
            : base;
        // Must run before the getOrCreate calls below, which would make each list exist and hide
        // whether it was there before.
        for (const KelAtom* list : { &kContainerList, &kDecorationList })
            fAdded.push_back(!fLists->entryExists(*list));
        // Maps the pop-up's name to the class that builds it as a menu; the next statement does
        // the same for the test entry. Descriptions reach their classes through these two names.
        fLists->getOrCreate(kContainerList)->getOrCreate(kPopUpName)->set(kMenuConstructor,
                                                                          KelData(KelAtom("KelPopUp")));
        fLists->getOrCreate(kDecorationList)->getOrCreate(kEntryName)->set(kMenuConstructor,
                                                                           KelData(KelAtom("KelMenuItem")));
    }
    void TearDown() override
    {
        // Lets the bar go before the lists that describe its entries and before the base fixture
        // shuts down.
        fBar = nullptr;
        const KelAtom* lists[] = { &kContainerList, &kDecorationList };
        const KelAtom* names[] = { &kPopUpName, &kEntryName };
        // A list that SetUp created is removed whole, while one that existed loses just the test's
        // name. lists, names and fAdded share one order, containers first and decorations second,
        // and must be changed together.
        for (int i = 0; i < 2; ++i) {
            if (fAdded[i])
                fLists->delIfExists(*lists[i]);
            else
                static_cast<KelTable*>(fLists->get(*lists[i]))->delIfExists(*names[i]);
        }
        HeadlessTest::TearDown();
    }
    // A bar built from its description, as the core builds one.
    KelMenuBar& describedBar(std::initializer_list<KelTable*> children, bool inlinePopups = false)
    {
        // The inline switch belongs to the instance table and the children to the local table. The
        // switch is left out when off, which matches how the bar writes it back.
        KelTable instance;
        if (inlinePopups)
            instance.set(kInline, KelData(true));
        KelTable local;
        local.set(kViewChildren, KelData(childrenOf(children)));
        // The fixture holds the bar, so the returned reference stays good until the next described
        // bar replaces it or TearDown drops it.
        fBar = new KelMenuBar;
        fBar->setProperties(instance, local, false);
        return *fBar;
    }
    // Two pull-downs of three entries each.
    KelMenuBar& fileAndEditBar(bool inlinePopups = false)
    {
        // Once mapped, the identifiers are File 0, Open 1, Save 2, Close 3, Edit 4, Cut 5, Copy 6
        // and Paste 7. The expected rows of the tests below rest on this numbering.
        return describedBar({ popupTable("File", { entryTable("Open"), entryTable("Save"), entryTable("Close") }),
                              popupTable("Edit", { entryTable("Cut"), entryTable("Copy"), entryTable("Paste") }) },
                            inlinePopups);
    }
    void mapAsShellMenu(KelMenuBar& bar)
    {
        // Maps the bar as the root: it has no parent, and identifiers are drawn from its own list.
        // The third argument would be the sequence that collects accelerators, which these tests
        // do without.
        bar.mapParent(KelRef<KelMenuContainer>(), &bar.shellIdList(), nullptr, nullptr);
    }
    static KelMenuContainer& popup(KelMenuBar& bar, long index)
    {
        // The index must name a child that is a container. An empty slot or a plain entry makes
        // the cast null, and the result is dereferenced unchecked.
        return *dynamic_cast<KelMenuContainer*>(static_cast<KelMenu*>(bar.child(index)));
    }

    KelTable* fLists { nullptr };
    // One flag per list, containers first: true where SetUp had to create it.
    std::vector<bool> fAdded;
    KelRef<KelMenuBar> fBar;
};

TEST_F(MenusTest, ABarOfTwoPopupsHandsOutItsIdsDepthFirst)
{
    KelMenuBar& bar = fileAndEditBar();
    ASSERT_EQ(bar.numChildren(), 2);
    mapAsShellMenu(bar);
    // The bar itself takes no identifier, so counting starts at 0 with its first pop-up.
    EXPECT_EQ(bar.getMenuId(), KelMenu::kNoMenuId);
    // Each pop-up is noted before its entries, so an unbroken run from 0 to 7 proves that
    // numbering goes down into File before it moves on to Edit.
    std::vector<unsigned int> ids;
    for (long p = 0; p < 2; ++p) {
        KelMenuContainer& pulldown = popup(bar, p);
        ids.push_back(pulldown.getMenuId());
        for (long e = 0; e < pulldown.numChildren(); ++e)
            ids.push_back(pulldown.child(e)->getMenuId());
    }
    EXPECT_EQ(ids, (std::vector<unsigned int> { 0, 1, 2, 3, 4, 5, 6, 7 }));
    EXPECT_EQ(rowsOf(nativeOf(bar)), (std::vector<std::string> { "File [popup]", "Edit [popup]" }));
    EXPECT_EQ(rowsOf(nativeOf(popup(bar, 1))), (std::vector<std::string> { "Cut #5", "Copy #6", "Paste #7" }));
    // The lookup goes through nested containers: 6 is Copy, the second child of the second pop-up.
    EXPECT_EQ(bar.entryOfId(6), static_cast<KelMenu*>(popup(bar, 1).child(1)));
    // Unmapping frees no identifier.
    KelRef<KelMenu> save = popup(bar, 0).child(1);
    // The reference taken above keeps Save in hand across the unmapping, which clears its parent
    // but leaves its identifier at 2.
    bar.unmapParent();
    EXPECT_EQ(save->getMenuId(), 2u);
    EXPECT_EQ(save->getParent(), nullptr);
}

TEST_F(MenusTest, HidingShowingAndDisablingEntriesFollowInTheNativeMenu)
{
    KelMenuBar& bar = fileAndEditBar();
    mapAsShellMenu(bar);
    KelMenuContainer& file = popup(bar, 0);
    HMENU menu = nativeOf(file);
    // Hiding takes the native item out, yet Close keeps #3. Identifiers stay with entries and are
    // not closed up.
    file.child(1)->state(kelShowState, false);
    EXPECT_EQ(rowsOf(menu), (std::vector<std::string> { "Open #1", "Close #3" }));
    // The native index counts items that are present: Close is child 2 but item 1 while Save is
    // hidden.
    EXPECT_EQ(file.getMenuEntryIndex(file.child(2)), 1);
    // Shown again, Save returns between its neighbours under its old identifier and is not
    // appended at the end.
    file.child(1)->state(kelShowState, true);
    EXPECT_EQ(rowsOf(menu), (std::vector<std::string> { "Open #1", "Save #2", "Close #3" }));
    file.child(2)->state(kelEnableState, false);
    EXPECT_EQ(rowsOf(menu), (std::vector<std::string> { "Open #1", "Save #2", "Close #3 grayed" }));
    file.child(2)->state(kelEnableState, true);
    EXPECT_EQ(rowsOf(menu), (std::vector<std::string> { "Open #1", "Save #2", "Close #3" }));
}

TEST_F(MenusTest, TheCheckMarkAndTheTextChangeOnlyTheNativeItem)
{
    KelMenuBar& bar = fileAndEditBar();
    mapAsShellMenu(bar);
    KelMenuContainer& file = popup(bar, 0);
    auto* save = dynamic_cast<KelMenuItem*>(static_cast<KelMenu*>(file.child(1)));
    ASSERT_NE(save, nullptr);
    // The text keeps the marks of the entry's flags, so it comes first.
    save->setTitle(KelAtom("Save All"));
    // Works on the native item alone: the row gains "checked" while isMarked stays false and
    // getTitle still answers "Save". Code that needs the state later cannot read it back from the
    // entry.
    save->checkMenu(true);
    EXPECT_EQ(rowsOf(nativeOf(file)), (std::vector<std::string> { "Open #1", "Save All #2 checked", "Close #3" }));
    EXPECT_FALSE(save->isMarked());
    EXPECT_EQ(save->getTitle(), KelString("Save", 0));
    save->checkMenu(false);
    EXPECT_EQ(rowsOf(nativeOf(file))[1], "Save All #2");
}

TEST_F(MenusTest, AnEntryHiddenAtMappingGetsItsItemWhenShown)
{
    KelMenuBar& bar = fileAndEditBar();
    KelMenuContainer& file = popup(bar, 0);
    // Both states are set before there is a native menu, so mapping itself has to honour them: the
    // hidden entry gets no item, the disabled one a grayed item.
    file.child(0)->state(kelShowState, false);
    file.child(2)->state(kelEnableState, false);
    mapAsShellMenu(bar);
    HMENU menu = nativeOf(file);
    EXPECT_FALSE(file.child(0)->isPresent());
    // Open has no item but has still used up identifier 1, so Save starts at #2. That is why Open
    // can later appear as #1 without renumbering the others.
    EXPECT_EQ(rowsOf(menu), (std::vector<std::string> { "Save #2", "Close #3 grayed" }));
    file.child(0)->state(kelShowState, true);
    EXPECT_TRUE(file.child(0)->isPresent());
    EXPECT_EQ(rowsOf(menu), (std::vector<std::string> { "Open #1", "Save #2", "Close #3 grayed" }));
}

TEST_F(MenusTest, AnEntryInsideAnInlinePopupShowsAtItsPlaceInTheSharedMenu)
{
    KelMenuBar& bar = fileAndEditBar(true);
    mapAsShellMenu(bar);
    KelMenuContainer& edit = popup(bar, 1);
    // Copy is child 1 of Edit but item 4 of the shared menu, after File's three entries and Cut.
    // Inserting it at its index within the pop-up would put it after Open.
    edit.child(1)->state(kelShowState, false);
    edit.child(1)->state(kelShowState, true);
    EXPECT_EQ(rowsOf(nativeOf(bar)), (std::vector<std::string> { "Open #1", "Save #2", "Close #3", "Cut #5",
                                                                   "Copy #6", "Paste #7" }));
}

TEST_F(MenusTest, InlinePopupsPutTheirEntriesIntoTheBar)
{
    KelMenuBar& bar = fileAndEditBar(true);
    EXPECT_TRUE(bar.makeChildPopupsInline());
    mapAsShellMenu(bar);
    // The pop-ups have no items of their own here but still take identifiers 0 and 4, which is why
    // the rows jump from #3 to #5.
    EXPECT_EQ(rowsOf(nativeOf(bar)), (std::vector<std::string> { "Open #1", "Save #2", "Close #3", "Cut #5",
                                                                   "Copy #6", "Paste #7" }));
    // An inline pop-up makes no native menu and hands out the bar's handle.
    EXPECT_EQ(popup(bar, 0).getMenu(), bar.getMenu());
    // Written back only when set.
    KelRef<KelMenuBar> plain(new KelMenuBar);
    // A bar that never had the switch set must not store it, so that its description does not grow
    // by a default value. Each returned table is the caller's to delete.
    KelTable& unset = plain->getProperties(true);
    EXPECT_FALSE(unset.entryExists(kInline));
    delete &unset;
    KelTable& set = bar.getProperties(false);
    EXPECT_TRUE(set.entryExists(kInline));
    delete &set;
}

TEST_F(MenusTest, AnEntryThatCannotBeBuiltLeavesAnEmptySlotWrittenBackEmpty)
{
    // The middle entry's name is in neither list, so nothing can be constructed for it.
    KelMenuBar& bar = describedBar(
        { entryTable("First"), entryTable("Broken", KelAtom("Menus No Such Entry")), entryTable("Third") });
    ASSERT_EQ(bar.numChildren(), 3);
    // The slot is a null reference that still counts in numChildren. Code walking the children has
    // to check for it.
    EXPECT_FALSE(bar.child(1));
    mapAsShellMenu(bar);
    // Unlike a hidden entry, an empty slot uses up no identifier: Third is #1, though it is child
    // 2.
    EXPECT_EQ(rowsOf(nativeOf(bar)), (std::vector<std::string> { "First #0", "Third #1" }));
    EXPECT_EQ(bar.getMenuEntryIndex(bar.child(2)), 1);
    KelTable* local = bar.localProperties();
    ASSERT_NE(local, nullptr);
    auto* children = static_cast<KelTypedSeq*>(local->get(kViewChildren));
    // The slot is written as an empty table instead of being dropped, so Third keeps its position
    // 2 when the description is read again.
    ASSERT_EQ(children->getLength(), 3);
    auto tableAt = [&](long i) { return static_cast<KelTable*>(children->get(i)); };
    EXPECT_EQ(tableAt(1)->getLength(), 0);
    EXPECT_EQ(KelString(tableAt(2)->get(kCaption)), KelString("Third", 0));
    delete local;
}

TEST_F(MenusTest, AcceleratorTexts)
{
    // Modifiers are bits above the key code, so a key is made by or-ing them together. The
    // modifier alone, with no code, gives no text.
    constexpr unsigned short ctrl = KelAccSymbol::kCtrl;
    struct Case {
        const char* name;
        std::size_t titleLength;
        unsigned short key;
        bool inPulldown;
        std::string suffix;
    };
    // The text is built under a length limit: a title of 92 characters plus the 7 of tab and
    // "Ctrl+S" makes 99 and fits, while 93 makes 100 and loses the whole accelerator, not part of
    // it. Function keys run from code 112 for F1 to 127 for F16. In a pull-down a tab separates
    // title and key; directly in the bar it is " - ".
    const Case cases[] = {
        { "pull-down", 4, static_cast<unsigned short>(ctrl | 'S'), true, "\tCtrl+S" },
        { "bar", 4, static_cast<unsigned short>(ctrl | 'S'), false, " - Ctrl+S" },
        { "all modifiers in order", 4,
          static_cast<unsigned short>(ctrl | KelAccSymbol::kAlt | KelAccSymbol::kShift | 112), true,
          "\tCtrl+Alt+Shift+F1" },
        { "longest title that fits", 92, static_cast<unsigned short>(ctrl | 'S'), true, "\tCtrl+S" },
        { "one more does not fit", 93, static_cast<unsigned short>(ctrl | 'S'), true, "" },
        { "95 characters", 95, static_cast<unsigned short>(ctrl | 'S'), true, "" },
        { "no key", 4, ctrl, true, "" },
        { "the last code that reads as positive", 4, 127, true, "\tF16" },
        { "codes from 128 read as negative", 4, 128, true, "" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KelRef<KelMenuBar> bar(new KelMenuBar);
        KelRef<KelPopUp> pulldown(new KelPopUp);
        // Pads "Save" with leading x's to the wanted length. titleLength must be at least 4, since
        // the subtraction is unsigned and would wrap.
        std::string title = std::string(c.titleLength - 4, 'x') + "Save";
        KelRef<KelMenu> entry(new KeyedEntry(title.c_str(), c.key));
        if (c.inPulldown) {
            bar->insertChild(KelRef<KelMenu>(static_cast<KelPopUp*>(pulldown)));
            pulldown->insertChild(entry);
        } else {
            bar->insertChild(entry);
        }
        bar->mapParent(KelRef<KelMenuContainer>(), &bar->shellIdList(), nullptr, nullptr);
        HMENU menu = c.inPulldown ? nativeOf(*pulldown) : nativeOf(*bar);
        char text[128] = {};
        // The entry is the sole item of whichever menu holds it, so position 0 fits both cases.
        // The buffer of 128 leaves room beyond the longest expected text of 99.
        GetMenuString(menu, 0, text, sizeof text, MF_BYPOSITION);
        EXPECT_EQ(std::string(text), title + c.suffix);
        bar->unmapParent();
    }
}

TEST_F(MenusTest, ASeparatorIsAlwaysAddedAtTheEnd)
{
    KelRef<KelPopUp> pulldown(new KelPopUp);
    KelRef<KelMenuBar> bar(new KelMenuBar);
    // The pull-down can join the bar before it has entries, since identifiers and native items are
    // not made until mapParent runs below.
    bar->insertChild(KelRef<KelMenu>(static_cast<KelPopUp*>(pulldown)));
    KelRef<KelMenu> separator(new KelMenuSeparator);
    pulldown->insertChild(KelRef<KelMenu>(new KeyedEntry("One", 0)));
    pulldown->insertChild(separator);
    pulldown->insertChild(KelRef<KelMenu>(new KeyedEntry("Two", 0)));
    bar->mapParent(KelRef<KelMenuContainer>(), &bar->shellIdList(), nullptr, nullptr);
    // Hiding and showing makes the native item anew. Other entries return to their place, but the
    // separator comes back last, although its place among the children is still between One and
    // Two.
    separator->state(kelShowState, false);
    separator->state(kelShowState, true);
    // The separator took identifier 2 in mapping, so Two is #3.
    EXPECT_EQ(rowsOf(nativeOf(*pulldown)), (std::vector<std::string> { "One #1", "Two #3", "---" }));
    bar->unmapParent();
}

// From the window message to the entry: the frame window's menu is the
// bar's, and only an id below 1000 of an enabled entry is chosen.
TEST_F(MenusTest, ACommandReachesItsEntryFromTheWindowMessage)
{
    std::vector<std::string> log;
    KelMenuBar& bar = fileAndEditBar();
    // Added before the bar is mapped, as the last child of Edit, the recorder gets the next
    // identifier after Paste: 8.
    KelRef<KelMenu> recorder(new RecordingEntry(log));
    popup(bar, 1).insertChild(recorder);
    KelRef<KelFrameView> frame(new KelFrameView);
    frame->setBoundsValue(KelRect(0, 0, 200, 100));
    // The frame has to hold the bar before doMapping creates its window, so that the window comes
    // up with the bar's native menu.
    kelHoldShellMenu(frame, &bar);
    frame->doMapping(KelRef<KelShell>(), KelRef<KelContainer>(), nullptr, nullptr);
    ASSERT_TRUE(frame->m_hWnd);
    EXPECT_EQ(GetMenu(frame->m_hWnd), nativeOf(bar));
    const unsigned int id = recorder->getMenuId();
    EXPECT_EQ(id, 8u);
    SendMessage(frame->m_hWnd, WM_COMMAND, id, 0);
    // 1008 is above the range for menu choices and must leave no line in the log. Nor may the
    // message sent while the entry is disabled.
    SendMessage(frame->m_hWnd, WM_COMMAND, id + 1000, 0);
    recorder->state(kelEnableState, false);
    SendMessage(frame->m_hWnd, WM_COMMAND, id, 0);
    recorder->state(kelEnableState, true);
    KelAccSymbol key;
    // An accelerator leads to the same menuSelected with the entry's own identifier. The two
    // logged lines are the first message and this call.
    recorder->handleAccelerator(key, kelAccDown);
    EXPECT_EQ(log, (std::vector<std::string> { "menuSelected 8", "menuSelected 8" }));
    // The window is destroyed while the frame still holds the bar; the bar is let go next, and the
    // view tree is dismantled last.
    frame->DestroyWindow();
    kelHoldShellMenu(frame, nullptr);
    dismantleViewTree(frame);
}

// The window's menu goes with the window; mapped again, the bar builds a
// new one with the same identifiers.
TEST_F(MenusTest, ABarMappedAgainAfterItsMenuWentBuildsANewOne)
{
    KelMenuBar& bar = fileAndEditBar(true);
    mapAsShellMenu(bar);
    HMENU first = nativeOf(bar);
    // Unmapping leaves the native menu to its window. With no window in this test, DestroyMenu
    // plays that part and the bar is left with a handle that is no longer good.
    bar.unmapParent();
    DestroyMenu(first);
    mapAsShellMenu(bar);
    EXPECT_TRUE(IsMenu(nativeOf(bar)));
    // The second mapping does not go on counting from 8: the entries show the identifiers they had
    // the first time.
    EXPECT_EQ(rowsOf(nativeOf(bar)), (std::vector<std::string> { "Open #1", "Save #2", "Close #3", "Cut #5",
                                                                   "Copy #6", "Paste #7" }));
}

TEST_F(MenusTest, ABarWithoutEntriesStillMakesItsMenu)
{
    KelMenuBar& bar = describedBar({});
    // With no entry to add, the native menu cannot wait for a first item; mapping has to create it
    // all the same.
    mapAsShellMenu(bar);
    EXPECT_TRUE(IsMenu(nativeOf(bar)));
    EXPECT_EQ(GetMenuItemCount(nativeOf(bar)), 0);
}

// The shell's list holds the nested bar; the nested bar holds its entries.
TEST_F(MenusTest, ANestedBarRegistersItsEntriesInItsOwnList)
{
    KelRef<KelMenuBar> top(new KelMenuBar);
    KelRef<KelPopUp> pulldown(new KelPopUp);
    KelRef<KelMenuBar> nested(new KelMenuBar);
    KelRef<KelMenu> keyed(new KeyedEntry("Find", static_cast<unsigned short>(KelAccSymbol::kCtrl | 'F')));
    top->insertChild(KelRef<KelMenu>(static_cast<KelPopUp*>(pulldown)));
    pulldown->insertChild(KelRef<KelMenu>(static_cast<KelMenuBar*>(nested)));
    nested->insertChild(keyed);
    // Plays the shell's accelerator list. It is passed to mapParent below and must receive the
    // nested bar as one element, not Find as well.
    KelTypedSeq accelerators(kelObjectType, 4, false);
    top->mapParent(KelRef<KelMenuContainer>(), &top->shellIdList(), &accelerators, nullptr);
    ASSERT_EQ(accelerators.getLength(), 1);
    // Both sides are cast to the same base class before comparing, because with several bases the
    // addresses of one object can differ.
    EXPECT_EQ(static_cast<KelProbeObject*>(accelerators.get(0)), static_cast<KelProbeObject*>(nested));
    ASSERT_EQ(nested->getOwnAccelerators().getLength(), 1);
    EXPECT_EQ(static_cast<KelProbeObject*>(nested->getOwnAccelerators().get(0)),
              static_cast<KelProbeObject*>(keyed));
    // The nested bar makes no native menu and puts its entries into the pull-down's. Find is #2
    // there, after the pull-down's 0 and the nested bar's 1.
    EXPECT_EQ(nested->getMenu(), pulldown->getMenu());
    EXPECT_EQ(rowsOf(nativeOf(*pulldown)), (std::vector<std::string> { "Find\tCtrl+F #2" }));
    top->unmapParent();
}

TEST_F(MenusTest, TheShellHoldsTheBarMadeForItsMenuName)
{
    KelRef<KelFrameView> shell(new KelFrameView);
    // A plain pointer, so that the test adds no count of its own and the 1 expected below is the
    // shell's reference alone.
    KelMenuBar* bar = new KelMenuBar;
    kelSetShellMenu(shell, bar);
    EXPECT_EQ(shell->getMenu(), bar);
    EXPECT_EQ(bar->getRefCount(), 1);
    // Anything else made for the name is let go and leaves the bar.
    kelSetShellMenu(shell, new KelMenuItem);
    EXPECT_EQ(shell->getMenu(), bar);
    // Passing null releases the bar, and with it the last count. The pointer must not be used
    // after this line.
    kelHoldShellMenu(shell, nullptr);
    EXPECT_EQ(shell->getMenu(), nullptr);
}

// A dialog described with a menu name gets, as its shell is built, the bar
// that name describes among the class's views; its frame window shows it.
TEST_F(MenusTest, AShellBuiltFromItsDescriptionTakesTheBarItsMenuNameDescribes)
{
    // The views described for this class are kept in its connection list. The test adds two of its
    // own there and takes "MFC Plain" as its pattern.
    KelMetaObject* meta = KelMetaObject::getMetaObject(KelAtom("ViewsDialogSample"), false);
    ASSERT_NE(meta, nullptr);
    auto* described = dynamic_cast<KelRTMetaObject*>(meta);
    ASSERT_NE(described, nullptr);
    KelTable* views = described->getClassConnectionList();
    ASSERT_NE(views, nullptr);
    ASSERT_TRUE(views->entryExists(KelAtom("MFC Plain")));
    const KelAtom dialogName("MFC Menued");
    // Stored with the "MFC " prefix, while the cases below ask for "Sample Menu": the lookup for
    // an MFC dialog has to bridge the two.
    const KelAtom menuName("MFC Sample Menu");
    KelTable* menu = views->getOrCreate(menuName);
    menu->set(kMenuConstructor, KelData(KelAtom("KelMenuBar")));
    menu->getOrCreate(KelAtom("Parent Descriptor"));
    menu->getOrCreate(KelAtom("Local Descriptor"))
        ->set(kViewChildren, KelData(childrenOf({ popupTable("File", { entryTable("Open"), entryTable("Save") }) })));

    struct Case {
        const char* what;
        const char* key;
        const char* name;
        bool attached;
    };
    // Either key may name the menu. A name that finds no view and a missing key both leave the
    // shell without a bar, and building the shell still succeeds.
    const Case cases[] = {
        { "by its menu name", "Menu Name", "Sample Menu", true },
        { "by its menu bar name", "Menu Bar Name", "Sample Menu", true },
        { "a name no view has", "Menu Name", "No Such Menu", false },
        { "no name", nullptr, nullptr, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each pass writes the plain dialog's description over the table before adding its own
        // key, so every case starts from the same ground.
        KelTable* dialog = views->getOrCreate(dialogName);
        *dialog = *static_cast<KelTable*>(views->get(KelAtom("MFC Plain")));
        if (c.key)
            dialog->getOrCreate(KelAtom("Shell Descriptor"))->set(KelAtom(c.key), KelData(KelAtom(c.name)));
        KelProbeObject* made = nullptr;
        // made is filled in by the call and then taken over by a shell reference; the cast gives
        // null if something other than a shell was built.
        ASSERT_TRUE(kelCreateViewShell(meta, made, dialogName, KEL_NIL_ATOM, kelMFCDialogType));
        KelRef<KelShell> shell(dynamic_cast<KelShell*>(made));
        ASSERT_TRUE(shell);
        KelMenuBar* bar = shell->getMenu();
        EXPECT_EQ(bar != nullptr, c.attached);
        if (bar) {
            EXPECT_EQ(bar->getRefCount(), 1) << "held for the shell only";
            // Attaching and showing are separate steps: the bar is there once the shell is built,
            // but its native menu is checked after the shell is mapped and has a window.
            shell->doMapping(KelRef<KelShell>(), KelRef<KelContainer>(), nullptr, nullptr);
            CWnd* window = shell->getCWnd();
            ASSERT_TRUE(window && window->m_hWnd);
            HMENU native = GetMenu(window->m_hWnd);
            EXPECT_EQ(native, nativeOf(*bar));
            EXPECT_EQ(rowsOf(native), (std::vector<std::string> { "File [popup]" }));
            // File takes 0 here too, so its entries start at #1.
            EXPECT_EQ(rowsOf(GetSubMenu(native, 0)), (std::vector<std::string> { "Open #1", "Save #2" }));
            window->DestroyWindow();
            kelHoldShellMenu(shell, nullptr);
        }
        dismantleViewTree(shell);
    }
    // The connection list belongs to the class and outlives this test, so both added descriptions
    // are taken out again.
    views->delIfExists(dialogName);
    views->delIfExists(menuName);
}

TEST_F(MenusTest, CopiesTakeTheEntriesButNoParent)
{
    KelMenuBar& bar = fileAndEditBar();
    mapAsShellMenu(bar);
    // The copy constructor clones the entries: they are new objects whose parent is the copy,
    // though Save still carries identifier 2 from the mapped original.
    KelRef<KelMenuContainer> copy(new KelMenuContainer(popup(bar, 0)));
    ASSERT_EQ(copy->numChildren(), 3);
    EXPECT_EQ(copy->getParent(), nullptr);
    EXPECT_EQ(copy->child(1)->getParent(), static_cast<KelInteractor*>(copy));
    EXPECT_EQ(copy->child(1)->getMenuId(), 2u);
    EXPECT_NE(static_cast<KelMenu*>(copy->child(1)), static_cast<KelMenu*>(popup(bar, 0).child(1)));
    // Removal hands the entry back with its parent cleared. Asking again for the same entry gives
    // a null reference, since it is no longer a child.
    KelRef<KelMenu> removed = copy->deleteChild(copy->child(0));
    EXPECT_EQ(removed->getParent(), nullptr);
    EXPECT_EQ(copy->numChildren(), 2);
    EXPECT_FALSE(copy->deleteChild(removed));
}

TEST_F(MenusTest, AMenuViewLooksAsTheMenuDoesWhateverItsDescription)
{
    KelRef<KelMenuView> view(new KelMenuView);
    KelTable instance;
    instance.set(kCaption, KelData(KelString("Open", 0)));
    // Asks for a border that the view is expected to refuse. The caption, in contrast, is taken
    // from the description.
    instance.set(KelAtom("Show Border"), KelData(true));
    KelTable local;
    view->setProperties(instance, local, false);
    EXPECT_FALSE(view->borderIsShowing());
    EXPECT_EQ(view->getStyle(), KelStyle::getStyleByIndex(0));
    ASSERT_NE(view->getStyle(), nullptr);
    // The width is that of the text plus the 10 pixels left of the caption, where the check mark
    // is drawn; a view without the mark keeps that room too.
    EXPECT_EQ(view->desiredDrawableWidth(), view->getStyle()->textWidth("Open", -1, false) + 10);
    KelTable& stored = view->getProperties(false);
    EXPECT_EQ(long(stored.get(kViewType)), 2);
    delete &stored;
}

// The check mark's two strokes lie left of the caption, which starts at x 10.
TEST(MenuViewDrawing, AMarkedViewDrawsTheCheckMarkLeftOfItsCaption)
{
    // Drawn into a real window because the check is on pixels read back from it. The view lives in
    // an inner scope, so its reference ends before wnd is detached.
    HWND window = openPaintWindow("MenuViewPaintTest", 80, 20);
    CWnd wnd;
    wnd.Attach(window);
    {
        KelRef<KelMenuView> view(new KelMenuView);
        KelTable instance;
        KelTable local;
        view->setProperties(instance, local, false);
        view->isOwnWindow(true);
        view->setCWnd(&wnd);
        view->setBoundsValue(KelRect(0, 0, 80, 20));
        view->showView();
        // Takes a fresh device context for each reading and releases it at once, so none is held
        // while the view draws.
        auto pixelsAt = [&](std::initializer_list<KelPoint> points) {
            std::vector<COLORREF> colours;
            HDC dc = GetDC(window);
            for (const KelPoint& p : points)
                colours.push_back(GetPixel(dc, int(p.x), int(p.y)));
            ReleaseDC(window, dc);
            return colours;
        };
        const long h = view->drawableHeight();
        // Three points on the strokes: the start, near the bottom turn, and the upper end. With a
        // drawable height of 20 they are (2, 15), (4, 17) and (6, 4).
        const std::initializer_list<KelPoint> stroke = { KelPoint(2, h - 5), KelPoint(4, h - 3), KelPoint(6, 4) };
        // The unmarked view is drawn first and its colours kept, so the test compares two drawings
        // and depends on no particular colour.
        view->draw(KelRect(0, 0, 80, 20));
        const std::vector<COLORREF> plain = pixelsAt(stroke);
        // x 9 is the last column before the caption. It must look the same in both drawings, which
        // shows that the mark stays within its margin.
        const std::vector<COLORREF> beside = pixelsAt({ KelPoint(9, h / 2) });
        view->setMarked(true);
        view->draw(KelRect(0, 0, 80, 20));
        const std::vector<COLORREF> marked = pixelsAt(stroke);
        for (std::size_t i = 0; i < marked.size(); ++i)
            EXPECT_NE(marked[i], plain[i]) << "stroke point " << i;
        EXPECT_EQ(pixelsAt({ KelPoint(9, h / 2) }), beside);
        // The view lets go of wnd before wnd gives up its window, so nothing the view does as it
        // goes can reach a detached CWnd.
        view->setCWnd(nullptr);
    }
    wnd.Detach();
    closeHeadless();
}

TEST_F(MenusTest, ASeparatorViewIsFixedAndStoresNoGlueKeys)
{
    KelRef<KelMenuSepView> view(new KelMenuSepView);
    KelTable instance;
    // A size of 40 and a stretchable flag are offered, yet the separator stays 10 wide and the
    // size key is not stored, so a description cannot alter it.
    instance.set(KelAtom("Min Spacer Size"), KelData(40L));
    instance.set(KelAtom("Stretchable"), KelData(true));
    KelTable local;
    view->setProperties(instance, local, false);
    EXPECT_EQ(view->desiredDrawableWidth(), 10);
    EXPECT_EQ(view->getInteractorName(), KelAtom("Menu Separator View"));
    KelTable& stored = view->getProperties(false);
    EXPECT_FALSE(stored.entryExists(KelAtom("Min Spacer Size")));
    // The name written for the menu form differs from the view's own "Menu Separator View".
    EXPECT_EQ(KelAtom(stored.get(KelAtom("Menu Interactor Name"))), KelAtom("Menu Separator"));
    delete &stored;
}

} // namespace
