// The check and radio entries' views: the alternate-caption keys read in
// both spellings and written in the new one, the builder's label, the names
// and class a stored view comes back with, a radio entry's value in its
// field's type or as an enumeration tag its caption follows, and a menu box
// built from its described children with the check view's mark drawn.
#include "tests/fixtures/golden.hpp"
#include "tests/fixtures/paintwindow.hpp"
#include "tests/fixtures/viewtree.hpp"

#include <chkmenu.hpp>
#include <menbuttn.hpp>
#include <menubox.hpp>

#include <btab.hpp>
#include <kelapp.hpp>
#include <metaobj.hpp>
#include <regtab.hpp>
#include <seq.hpp>
#include <table.hpp>

#include <platform/afx_wnd.hpp>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

const KelAtom kAlternateCaption("Caption (Alternate)");
const KelAtom kAlternateTitle("Alternate Title");
const KelAtom kUseAlternateCaption("Use Alternate Caption");
const KelAtom kUseAlternateTitle("Use Alternate Title");
const KelAtom kValue("Value");
const KelAtom kTabPos("KelHTMLHelpTabPos");

using Entries = std::vector<std::pair<const char*, KelData>>;

// Turns a literal list of keys and values into a description. An empty list gives an empty table,
// which the tests use for the defaults.
KelTable tableOf(const Entries& entries)
{
    KelTable table;
    for (const auto& [key, value] : entries)
        table.set(KelAtom(key), value);
    return table;
}

// The view's own label and class code, which it keeps to itself.
struct Peek : KelView {
    // Naming the member through Peek satisfies the access check, while the resulting pointer has
    // the type of a KelView member. It can therefore be applied to any view without a cast, and no
    // Peek object is ever made.
    static KelAtom& label(KelView& view) { return view.*(&Peek::fConfiguredName); }
    static long classCode(KelView& view) { return view.*(&Peek::fViewClassCode); }
};

// getProperties hands over a table that the caller must delete; the pointer takes it, so a failing
// check does not leak it.
std::unique_ptr<KelTable> stored(KelView& view, bool forSheet = false)
{
    return std::unique_ptr<KelTable>(&view.getProperties(forSheet));
}

} // namespace

TEST(CheckMenuView, TheAlternateCaptionKeysAreReadInBothSpellingsAndWrittenInTheNewOne)
{
    struct Case {
        const char* what;
        Entries description;
        const char* caption; // what the view holds; null: nil
        bool uses;
    };
    // The second case sets the old flag to true and the new one to false and expects false. It is
    // the presence of the newer key that decides, not a true value under either spelling.
    const Case cases[] = {
        { "the older keys alone",
          { { "Alternate Title", KelData(KelAtom("Hide Grid")) }, { "Use Alternate Title", KelData(true) } },
          "Hide Grid", true },
        { "the newer keys win",
          { { "Alternate Title", KelData(KelAtom("Old")) }, { "Caption (Alternate)", KelData(KelAtom("New")) },
            { "Use Alternate Title", KelData(true) }, { "Use Alternate Caption", KelData(false) } },
          "New", false },
        { "no alternate caption", {}, nullptr, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh view for each case, so that no caption or flag is left over from the case
        // before.
        KelRef<KelCheckMenuView> view(new KelCheckMenuView);
        KelTable table = tableOf(c.description);
        KelTable parent;
        view->setProperties(table, parent, false);
        // For the case without a caption the null pointer makes a nil atom, which is what the view
        // must hold.
        EXPECT_EQ(view->fAlternateCaption, KelAtom(c.caption));
        EXPECT_EQ(view->fUsesAlternateCaption, c.uses);

        const auto written = stored(*view);
        EXPECT_FALSE(written->entryExists(kAlternateTitle));
        EXPECT_FALSE(written->entryExists(kUseAlternateTitle));
        EXPECT_EQ(written->entryExists(kAlternateCaption), c.caption != nullptr);
        // A false flag is left out of the stored table. In the second case the description named
        // it explicitly, and the key is still not written back.
        EXPECT_EQ(written->entryExists(kUseAlternateCaption), c.uses);
        if (c.caption) {
            EXPECT_EQ(KelAtom(written->get(kAlternateCaption)), KelAtom(c.caption));
        }
        if (c.uses) {
            EXPECT_TRUE(static_cast<bool>(written->get(kUseAlternateCaption)));
        }
        // The sheet lists both keys, defaults included.
        const auto sheet = stored(*view, true);
        EXPECT_TRUE(sheet->entryExists(kAlternateCaption));
        EXPECT_TRUE(sheet->entryExists(kUseAlternateCaption));
    }
}

// The builder's label of each entry view: a stored description sets it,
// the sheet keeps one already set.
TEST(MenuEntryViews, AStoredDescriptionSetsTheLabelAndTheSheetKeepsOneAlreadySet)
{
    // One row is one call of setProperties: the label before it, the use it is called for, and the
    // label expected afterwards.
    struct Case {
        const char* className;
        const char* before; // null: nil
        bool forSheet;
        const char* after;
    };
    // For the classes that start from "Custom", the two uses are paired: stored gives the class's
    // own label, the sheet leaves "Custom". The rows starting from nil show the label being filled
    // in.
    const Case cases[] = {
        { "KelCheckMenuView", "Custom", false, "Menu CheckBox" },
        { "KelCheckMenuView", "Custom", true, "Custom" },
        { "KelCheckMenuView", nullptr, false, "Menu CheckBox" },
        { "KelMenuRegValue", "Custom", false, "Menu Radio Button" },
        { "KelMenuRegValue", "Custom", true, "Custom" },
        { "KelObjectButtonMenuView", "Custom", false, "Menu Button" },
        { "KelObjectButtonMenuView", "Custom", true, "Custom" },
        { "KelButtonMenuView", nullptr, false, "Menu Function Button" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.className) + (c.forSheet ? " for the sheet" : " stored") + " over "
                     + (c.before ? c.before : "nil"));
        // Made by class name, so the class must be registered. A name that yields no view leaves
        // the reference empty and the assertion stops the test.
        KelRef<KelView> view(dynamic_cast<KelView*>(KelMetaObject::createFromName(KelAtom(c.className), nullptr)));
        ASSERT_TRUE(view);
        // Written straight into the member before the call, because the outcome depends on whether
        // a label is already there.
        Peek::label(*view) = KelAtom(c.before);
        // The description stays empty, so the label that appears can only come from the view
        // class.
        KelTable table;
        KelTable parent;
        view->setProperties(table, parent, c.forSheet);
        EXPECT_EQ(Peek::label(*view), KelAtom(c.after));
    }
}

// Written, made again by its class name and read back, each view is the
// entry it was: the names of both forms and the kind code.
TEST(CheckMenuView, TheNamesAndTheClassCodeComeBackFromTheStoredView)
{
    struct Case {
        const char* className;
        const char* interactor;
        const char* menuInteractor;
    };
    const Case cases[] = {
        { "KelCheckMenuView", "Menu Check View", "Menu Check" },
        { "KelMenuRegValue", "Menu Radio View", "Menu Radio" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.className);
        KelRef<KelMenuView> original(dynamic_cast<KelMenuView*>(KelMetaObject::createFromName(KelAtom(c.className), nullptr)));
        ASSERT_TRUE(original);
        // The qualified call goes to KelInteractor's own setTitle and skips any override in the
        // entry's class.
        original->KelInteractor::setTitle(KelString("Bold", 0));
        KelTable parent;
        // The table has to live until the second view has read it, so it is held here for the rest
        // of the round.
        const auto written = stored(*original);
        EXPECT_EQ(KelAtom(written->get(KelAtom("Interactor Name"))), KelAtom(c.interactor));
        EXPECT_EQ(KelAtom(written->get(KelAtom("Menu Interactor Name"))), KelAtom(c.menuInteractor));

        // The second view shares nothing with the first but the class name. Its title "Bold" can
        // only have come through the table.
        KelRef<KelMenuView> again(dynamic_cast<KelMenuView*>(KelMetaObject::createFromName(KelAtom(c.className), nullptr)));
        ASSERT_TRUE(again);
        again->setProperties(*written, parent, false);
        EXPECT_EQ(again->getInteractorName(), KelAtom(c.interactor));
        EXPECT_EQ(again->getMenuInteractorName(), KelAtom(c.menuInteractor));
        // Both classes are expected to carry the same code, although their names differ.
        EXPECT_EQ(Peek::classCode(*again), 27);
        EXPECT_TRUE(again->isMarked()) << "drawn with its check mark";
        EXPECT_STREQ(static_cast<const char*>(again->getTitle()), "Bold");
    }
}

TEST(MenuRegValue, OverANumberFieldTheValueTakesTheFieldsTypeAndAnEmptyOneIsNotStored)
{
    KelRef<KelMenuRegValue> entry(new KelMenuRegValue);
    // The value is given as a double while the field is a short. The entry must convert it: 2.0
    // becomes the short 2, and the type check proves that the double was not simply kept.
    KelTable table = tableOf({ { "Data Type", KelData(KelAtom("KelNum<short>")) }, { "Value", KelData(2.0) } });
    KelTable parent;
    entry->setProperties(table, parent, false);
    EXPECT_EQ(entry->fValue.getType(), kelShortType);
    EXPECT_EQ(static_cast<long>(entry->fValue), 2);
    EXPECT_EQ(Peek::label(*entry), KelAtom("Menu Radio Button"));

    // Replaces the converted value directly, so that 0 and no value at all can be told apart in
    // what is stored.
    entry->fValue = KelData(0L);
    // The temporary table lives to the end of this statement, long enough for the value to be read
    // out of it.
    EXPECT_EQ(static_cast<long>(stored(*entry)->get(kValue)), 0) << "0 is a value: it comes back as 0";
    entry->fValue = KelData();
    // An empty value leaves its key out of the stored table, while the sheet still lists the key
    // so that it can be filled in.
    EXPECT_FALSE(stored(*entry)->entryExists(kValue));
    EXPECT_TRUE(stored(*entry, true)->entryExists(kValue));
}

TEST(MenuRegValue, OverAnEnumerationTheFirstMemberIsTakenAndTheCaptionFollowsItsTagUntilEdited)
{
    // Both rows start from an entry titled "Top" and move it to the tag kelTabBottom. A caption of
    // "Top" still matches the old tag, so the title becomes "Bottom"; "Mine" does not match and
    // stays.
    struct Case {
        const char* caption; // of the second description
        const char* title;
    };
    for (const Case& c : { Case { "Top", "Bottom" }, Case { "Mine", "Mine" } }) {
        SCOPED_TRACE(c.caption);
        KelRef<KelMenuRegValue> entry(new KelMenuRegValue);
        KelTable parent;
        // Names the enumeration but no tag, so the entry takes kelTabTop with value 0 and the
        // title "Top".
        KelTable first = tableOf({ { "Data Type", KelData(kTabPos) } });
        entry->setProperties(first, parent, false);
        EXPECT_EQ(entry->fEnumTagName, KelAtom("kelTabTop"));
        EXPECT_EQ(entry->fEnumTagPrettyName, KelAtom("Top"));
        EXPECT_EQ(static_cast<long>(entry->fValue), 0);
        EXPECT_STREQ(static_cast<const char*>(entry->getTitle()), "Top");
        EXPECT_EQ(Peek::label(*entry), KelAtom("Menu Radio Button"));

        KelTable next = tableOf({ { "Data Type", KelData(kTabPos) },
                                  { "Enum Tag Name", KelData(KelAtom("kelTabBottom")) },
                                  { "Caption", KelData(KelString(c.caption)) } });
        // The same entry is described a second time. The case depends on the state left by the
        // first description, so a new entry here would test something else.
        entry->setProperties(next, parent, false);
        EXPECT_STREQ(static_cast<const char*>(entry->getTitle()), c.title);
        // The value follows the tag in both rows, 0 to 2, whether or not the caption was edited.
        EXPECT_EQ(static_cast<long>(entry->fValue), 2);
        const auto written = stored(*entry);
        EXPECT_EQ(KelAtom(written->get(KelAtom("Enum Tag Name"))), KelAtom("kelTabBottom"));
        EXPECT_EQ(KelAtom(written->get(KelAtom("Enum Tag Pretty Name"))), KelAtom("Bottom"));
        EXPECT_EQ(static_cast<long>(written->get(kValue)), 2);
    }
}

TEST(MenuRegValue, ACopyStartsWithoutTagsAndAnAssignmentLeavesTheTargetsTags)
{
    // The fields are filled directly, without a description, so that nothing but the copying
    // itself is tested.
    KelMenuRegValue source;
    source.fValue = KelData(3L);
    source.fEnumTagName = KelAtom("kelTabBottom");
    source.fEnumTagPrettyName = KelAtom("Bottom");
    source.fAlternateCaption = KelAtom("Other");
    // The value and the alternate caption are carried over; both tag names start out nil.
    KelMenuRegValue copy(source);
    EXPECT_EQ(static_cast<long>(copy.fValue), 3);
    EXPECT_EQ(copy.fAlternateCaption, KelAtom("Other"));
    EXPECT_EQ(copy.fEnumTagName, KelAtom());
    EXPECT_EQ(copy.fEnumTagPrettyName, KelAtom());

    KelMenuRegValue target;
    // A tag unlike the source's makes the three outcomes distinct: kelTabLeft means left alone,
    // kelTabBottom would mean copied, nil would mean cleared.
    target.fEnumTagName = KelAtom("kelTabLeft");
    target = source;
    EXPECT_EQ(static_cast<long>(target.fValue), 3);
    EXPECT_EQ(target.fAlternateCaption, KelAtom("Other"));
    EXPECT_EQ(target.fEnumTagName, KelAtom("kelTabLeft"));
}

namespace {

const KelAtom kViewList("View List");
const KelAtom kDecorationList("Decoration List");

// The application's decoration list names the entry views, built as views;
// the names go again at the end.
class DescribedMenuViews : public ::testing::Test {
protected:
    // The window, the top container, the box and the golden image share this size, so a change
    // here calls for a new image.
    static constexpr int kWidth = 100;
    static constexpr int kHeight = 70;
    struct Named {
        const char* name;
        const char* constructor;
    };
    // SetUp and TearDown walk this list by index together with fAddedNames, so the two must keep
    // the same order and length.
    static constexpr Named kNames[] = { { "Menu Function View", "KelButtonMenuView" },
                                        { "Menu Separator View", "KelMenuSepView" },
                                        { "Menu Check View", "KelCheckMenuView" } };

    void SetUp() override
    {
        fWindow = openPaintWindow("CheckMenuPaintTest", kWidth, kHeight);
        // The lists live in the application's shared resource table. What is added there would be
        // seen by later tests, hence the record of additions kept below.
        KelTable* base = kelGetAppResourceTable(KEL::fResourceTable, kelBaseTableName);
        ASSERT_NE(base, nullptr);
        // The decoration list sits inside "View List" when that entry exists and is a table, and
        // otherwise directly in the base table.
        KelTable* lists = base->entryExists(kViewList) && base->getType(kViewList) == kelTableType
            ? static_cast<KelTable*>(base->get(kViewList))
            : base;
        // Asked before getOrCreate, which would make the answer true in every case.
        fAddedList = !lists->entryExists(kDecorationList);
        fDecorations = lists->getOrCreate(kDecorationList);
        fListHolder = lists;
        for (const Named& n : kNames) {
            // One flag is pushed for each name, also for those already present, which are left as
            // they are and must survive TearDown.
            fAddedNames.push_back(!fDecorations->entryExists(KelAtom(n.name)));
            if (fAddedNames.back())
                fDecorations->getOrCreate(KelAtom(n.name))->set(KelAtom("Constructor"), KelData(KelAtom(n.constructor)));
        }
        // The wrapper only borrows the handle; the fixture stays responsible for destroying the
        // window.
        fWnd.Attach(fWindow);
        fTop = new KelContainer;
        // The container is held by a bare pointer, so the fixture counts its own reference and
        // gives it back in TearDown.
        fTop->incrementRefCount();
        fTop->borderIsShowing(false);
        fTop->marginIsShowing(false);
        fTop->isOwnWindow(true);
        fTop->setCWnd(&fWnd);
        fTop->setBoundsValue(KelRect(0, 0, kWidth, kHeight));
        fTop->showView();
    }
    void TearDown() override
    {
        // The views go while the window they draw in still exists.
        dismantleViewTree(fTop);
        fTop->decrementRefCount();
        // Detached first, since a CWnd that still holds a handle destroys that window in its
        // destructor, and DestroyWindow below already does so.
        fWnd.Detach();
        DestroyWindow(fWindow);
        // A list made by SetUp goes as a whole. In one that was there before, only the names SetUp
        // added are deleted.
        if (fAddedList)
            fListHolder->delIfExists(kDecorationList);
        else
            for (std::size_t i = 0; i < fAddedNames.size(); ++i)
                if (fAddedNames[i])
                    fDecorations->delIfExists(KelAtom(kNames[i].name));
        closeHeadless();
    }
    // Builds the description of one child: view type 1, the name to look up in the decoration list
    // and, unless it is null as for the separator, a caption.
    static KelTable* child(const char* interactor, const char* caption)
    {
        auto* table = new KelTable;
        table->set(KelAtom("KelViewType"), KelData(1L));
        table->set(KelAtom("Interactor Name"), KelData(KelAtom(interactor)));
        if (caption)
            table->set(KelAtom("Caption"), KelData(KelString(caption)));
        return table;
    }

    HWND fWindow { nullptr };
    CWnd fWnd;
    KelContainer* fTop { nullptr };
    // The table SetUp chose is remembered, so that TearDown deletes from that same one.
    KelTable* fListHolder { nullptr };
    KelTable* fDecorations { nullptr };
    bool fAddedList { false };
    std::vector<bool> fAddedNames;
};

} // namespace

TEST_F(DescribedMenuViews, AMenuBoxIsBuiltFromItsViewChildrenAndTheCheckViewDrawsItsMarkBeforeItsTitle)
{
    auto* children = new KelTypedSeq(kelTableType, 3, true);
    // The order of pushing is the order of the children: the command entry is child 0, the
    // separator 1 and the check entry 2.
    children->pushValue(KelData(child("Menu Function View", "Open")));
    children->pushValue(KelData(child("Menu Separator View", nullptr)));
    children->pushValue(KelData(child("Menu Check View", "Bold")));
    KelTable instance = tableOf({ { "Caption", KelData(KelString("Format")) } });
    instance.set(KelAtom("View Children"), KelData(children));
    KelTable local;
    auto* box = new KelMenuBox;
    // The children are built during this call, before the box has a parent or a window.
    box->setProperties(instance, local, false);
    ASSERT_EQ(box->numChildren(), 3);
    EXPECT_NE(dynamic_cast<KelButtonMenuView*>(box->childView(0)), nullptr);
    EXPECT_NE(dynamic_cast<KelMenuSepView*>(box->childView(1)), nullptr);
    auto* check = dynamic_cast<KelCheckMenuView*>(box->childView(2));
    ASSERT_NE(check, nullptr);
    EXPECT_STREQ(static_cast<const char*>(check->getTitle()), "Bold");

    // The box joins the container first, then is shown and given its bounds; the drawing at the
    // end relies on all three.
    fTop->insertChild(box);
    box->showView();
    box->setBounds(KelRect(0, 0, kWidth, kHeight), true, true, false);
    HDC dc = GetDC(fWindow);
    RECT all { 0, 0, kWidth, kHeight };
    // Painted white beforehand, so that pixels no view touches are the same on each run and can be
    // compared with the image.
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    ReleaseDC(fWindow, dc);
    // Drawn from the top container, so the box and its entries are reached through the view tree
    // as in a real repaint.
    fTop->drawView(fTop->getBounds());
    expectViewsGolden(fWindow, "menubox-check-entry");
}
