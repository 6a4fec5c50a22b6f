// The controls the value classes describe, built by name from a dialog's
// description and bound through their object-view mappers: a check box,
// type-ins over a number and a string, a spin button, a deck and list
// controls over an array, and the menu's check and radio entries, each
// following its member and, where it edits it, changing the member back.
#include "controlrecord.hpp"

#include <boundmenu.hpp>
#include <checkbox.hpp>
#include <control.hpp>
#include <deck.hpp>
#include <embedvw.hpp>
#include <listbox.hpp>
#include <menubar.hpp>
#include <numrange.hpp>
#include <shell.hpp>
#include <strtype.hpp>
#include <style.hpp>
#include <textview.hpp>
#include <valbuttn.hpp>

#include "ranges/tests/parentwindow.hpp"
#include "tests/fixtures/headless.hpp"
#include "tests/fixtures/viewtree.hpp"

#include <edit.hpp>
#include <freeseq.hpp>
#include <metaobj.hpp>
#include <seq.hpp>
#include <table.hpp>

#include <platform/controls.hpp>
#include <platform/menu.hpp>
#include <platform/messages.hpp>
#include <platform/window.hpp>

#include <gtest/gtest.h>

#include <list>
#include <string>
#include <vector>

namespace {

std::string text(const KelString& value)
{
    const char* chars = value;
    return chars ? chars : "";
}

// A dialog over a record whose one control is named by its description.
class BoundControl : public HeadlessTest {
protected:
    void SetUp() override
    {
        HeadlessTest::SetUp();
        KelView::fCurrentFocusView = nullptr;
        fRecord = new ViewsControlRecord;
        fRecord->incrementRefCount();
        fParent.open(300, 200);
        fMain = new KelEmbeddedView;
        fMain->setEditorName(KelAtom("KelContainerEditor"));
    }
    void TearDown() override
    {
        KelView::fCurrentFocusView = nullptr;
        if (fMain->getEditor())
            fMain->stopEditing();
        fParent.close(fMain->getParent() ? fMain : nullptr);
        fRecord->decrementRefCount();
        HeadlessTest::TearDown();
    }
    // The dialog's one control: `interactor` of `dataType` over the
    // record's `field`, edited through the connection's mapper.
    template <class V>
    V* bind(const char* interactor, const char* dataType, const char* field)
    {
        auto* control = new KelTable;
        control->set(KelAtom("KelViewType"), KelData(2L));
        control->set(KelAtom("Interactor Name"), KelData(KelAtom(interactor)));
        control->set(KelAtom("Data Type"), KelData(KelAtom(dataType)));
        control->set(KelAtom("Field Name"), KelData(KelAtom(field)));
        control->set(KelAtom("Editor Name"), KelData(KelAtom("KelOVMapEditor")));
        auto* children = new KelTypedSeq(kelTableType, 1, true);
        children->pushValue(KelData(control));
        KelTable descriptor;
        descriptor.set(KelAtom("Data Type"), KelData(KelAtom("ViewsControlRecord")));
        descriptor.set(KelAtom("Editor Name"), KelData(KelAtom("KelContainerEditor")));
        descriptor.set(KelAtom("View Children"), KelData(children));
        KelTable local;
        twResetMessageBoxes();
        fMain->setProperties(descriptor, local, false);
        EXPECT_EQ(twLastMessageBoxes().size(), 0u) << interactor << " of " << dataType;
        if (fMain->numChildren() != 1) {
            ADD_FAILURE() << interactor << " of " << dataType << " was not built";
            return nullptr;
        }
        auto* view = dynamic_cast<V*>(static_cast<KelView*>(fMain->child(0)));
        EXPECT_NE(view, nullptr) << interactor << " is not the expected class";
        view->setBoundsValue(KelRect(10, 10, 200, 120));
        fParent.insert(fMain, KelRect(0, 0, 300, 200));
        KelRef<KelObject> shown(fRecord);
        fParent.fTop->setEditor(fMain->makeEditor(nullptr, shown, KelAtom("ViewsControlRecord"), -1));
        return view;
    }

    ViewsControlRecord* fRecord { nullptr };
    RangeParentWindow fParent;
    KelEmbeddedView* fMain { nullptr };
};

} // namespace

// Each control starts from its member, follows the member's changes, and
// where it edits the member hands its own change back.
TEST_F(BoundControl, EachControlFollowsItsMemberAndEditsItBack)
{
    struct Case {
        const char* interactor;
        const char* dataType;
        const char* field;
        void (*setMember)(ViewsControlRecord&, int step);
        std::string (*shown)(KelView&);
        const char* shownFirst;
        const char* shownThen;
        // Null for a control that only shows its member.
        void (*edit)(KelView&);
        std::string (*member)(ViewsControlRecord&);
        const char* edited;
    };
    const Case cases[] = {
        { "Check Box", "KelNum<bool>", "fFlag",
          [](ViewsControlRecord& r, int step) { r.fFlag = step == 0; },
          [](KelView& v) { return std::to_string(static_cast<int>(static_cast<double>(dynamic_cast<KelCheckboxView&>(v).fValue))); },
          "1", "0",
          [](KelView& v) { SendMessage(dynamic_cast<KelCheckboxView&>(v).GetSafeHwnd(), BM_CLICK, 0, 0); },
          [](ViewsControlRecord& r) { return std::string(r.fFlag ? "true" : "false"); }, "true" },
        { "Type In", "KelNum<int>", "fCount",
          [](ViewsControlRecord& r, int step) { r.fCount = step == 0 ? 7 : -12; },
          [](KelView& v) { return text(dynamic_cast<KelStringType&>(v).fString); },
          "7", "-12",
          [](KelView& v) {
              HWND edit = dynamic_cast<KelStringType&>(v).GetSafeHwnd();
              SetWindowText(edit, "42");
              SendMessage(edit, WM_CHAR, 13, 1);
          },
          [](ViewsControlRecord& r) { return std::to_string(static_cast<int>(r.fCount)); }, "42" },
        { "Type In", "KelString", "fText",
          [](ViewsControlRecord& r, int step) { r.fText = step == 0 ? "first" : "then"; },
          [](KelView& v) { return text(dynamic_cast<KelStringType&>(v).fString); },
          "first", "then",
          [](KelView& v) {
              HWND edit = dynamic_cast<KelStringType&>(v).GetSafeHwnd();
              SetWindowText(edit, "typed");
              SendMessage(edit, WM_CHAR, 13, 1);
          },
          [](ViewsControlRecord& r) { return text(r.fText); }, "typed" },
        { "Spin Button", "KelNum<int>", "fCount",
          [](ViewsControlRecord& r, int step) { r.fCount = step == 0 ? 5 : 9; },
          [](KelView& v) { return std::to_string(static_cast<unsigned short>(dynamic_cast<KelSpinButtonCtrl&>(v).fCurValue)); },
          "5", "9",
          [](KelView& v) { dynamic_cast<KelSpinButtonCtrl&>(v).setPosition(3); },
          [](ViewsControlRecord& r) { return std::to_string(static_cast<int>(r.fCount)); }, "3" },
        { "Output Only", "KelString", "fText",
          [](ViewsControlRecord& r, int step) { r.fText = step == 0 ? "first" : "then"; },
          [](KelView& v) { return text(dynamic_cast<KelTextEditorView&>(v).fText); },
          "first", "then", nullptr, nullptr, nullptr },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.interactor) + " of " + c.dataType);
        TearDown();
        SetUp();
        c.setMember(*fRecord, 0);
        KelView* control = bind<KelView>(c.interactor, c.dataType, c.field);
        ASSERT_NE(control, nullptr);
        EXPECT_EQ(c.shown(*control), c.shownFirst) << "the control starts from the member";
        c.setMember(*fRecord, 1);
        EXPECT_EQ(c.shown(*control), c.shownThen) << "the control follows the member";
        if (!c.edit)
            continue;
        c.edit(*control);
        EXPECT_EQ(c.member(*fRecord), c.edited) << "the control's change reaches the member";
    }
}

// Each range control over a range: the control takes the range's value and
// limits and follows their changes, and a whole-number range follows the
// control's position.
TEST_F(BoundControl, EachRangeControlFollowsItsRangeAndTheRangeFollowsTheControl)
{
    for (const char* interactor : { "Progress Bar", "Slider", "Spin Button", "Scroll Bar", "Temperature Bar" }) {
        SCOPED_TRACE(interactor);
        TearDown();
        SetUp();
        KelRange& range = fRecord->fRange;
        range.fMin = 10;
        range.fMax = 50;
        range.fCurrent = 20;
        auto* control = bind<KelNumericRangeView>(interactor, "KelRange", "fRange");
        ASSERT_NE(control, nullptr);
        auto shown = [control] {
            return std::to_string(static_cast<unsigned short>(control->fMinRange)) + ".."
                   + std::to_string(static_cast<unsigned short>(control->fMaxRange)) + " at "
                   + std::to_string(static_cast<unsigned short>(control->fCurValue));
        };
        auto held = [&range] {
            return std::to_string(static_cast<long>(range.fMin)) + ".." + std::to_string(static_cast<long>(range.fMax))
                   + " at " + std::to_string(static_cast<long>(range.fCurrent));
        };
        EXPECT_EQ(shown(), "10..50 at 20") << "the control starts from the range";
        range.fMax = 80;
        range.fCurrent = 70;
        EXPECT_EQ(shown(), "10..80 at 70") << "the control follows the range";
        control->setPosition(30);
        EXPECT_EQ(held(), "10..80 at 30") << "the range follows the control's position";
    }
    for (const char* interactor : { "Progress Bar", "Slider", "Spin Button", "Scroll Bar", "Temperature Bar" }) {
        SCOPED_TRACE(std::string(interactor) + " of a real range");
        TearDown();
        SetUp();
        KelRealRange& range = fRecord->fRealRange;
        range.fMin = 0.5;
        range.fMax = 2.5;
        range.fCurrent = 1.0;
        auto* control = bind<KelNumericRangeView>(interactor, "KelRealRange", "fRealRange");
        ASSERT_NE(control, nullptr);
        EXPECT_DOUBLE_EQ(control->getFloatMin(), 0.5);
        EXPECT_DOUBLE_EQ(control->getFloatMax(), 2.5);
        EXPECT_NEAR(control->getFloatPosition(), 1.0, 1e-3) << "the control starts from the range";
        range.fCurrent = 2.0;
        EXPECT_NEAR(control->getFloatPosition(), 2.0, 1e-3) << "the control follows the range";
        range.fMax = 4.0;
        EXPECT_DOUBLE_EQ(control->getFloatMax(), 4.0);
        EXPECT_DOUBLE_EQ(static_cast<double>(range.fCurrent), 2.0) << "the range keeps its own value";
    }
}

// The deck shows the card of its number; a number past the cards changes
// nothing, and the deck's own flips do not reach the member.
TEST_F(BoundControl, ADeckFollowsItsNumber)
{
    auto* deck = bind<KelDeck>("Deck", "KelNum<int>", "fCount");
    ASSERT_NE(deck, nullptr);
    for (int i = 0; i < 3; ++i)
        deck->insertChild(KelRef<KelView>(new KelTextView));
    for (int number : { 2, 1, 0 }) {
        fRecord->fCount = number;
        EXPECT_EQ(static_cast<short>(deck->card), number);
    }
    deck->card = 2;
    EXPECT_EQ(static_cast<int>(fRecord->fCount), 0);
    // A deck always keeps a card: it leaves the dialog whole rather than
    // card by card.
    fMain->stopEditing();
    deck->unmapParent();
    KelRef<KelView> held = fMain->deleteChild(0L);
}

// An enumeration's deck shows the card of the value's place among the
// tags.
TEST_F(BoundControl, AnEnumerationsDeckShowsTheCardOfItsTag)
{
    fRecord->fSelection = kelExtendedSelectionType;
    auto* deck = bind<KelDeck>("Deck", "KelEnumT<KelSelectionType>", "fSelection");
    ASSERT_NE(deck, nullptr);
    for (int i = 0; i < 3; ++i)
        deck->insertChild(KelRef<KelView>(new KelTextView));
    for (KelSelectionType value : { kelMultipleSelectionType, kelSingleSelectType, kelExtendedSelectionType }) {
        fRecord->fSelection = value;
        EXPECT_EQ(static_cast<short>(deck->card), static_cast<short>(value));
    }
    fMain->stopEditing();
    deck->unmapParent();
    KelRef<KelView> held = fMain->deleteChild(0L);
}

// A list box over an array of strings shows them and follows the array's
// insertions, removals and emptying.
TEST_F(BoundControl, AListBoxShowsItsArrayAndFollowsItsChanges)
{
    fRecord->fNames.addData(KelData(KelString("alpha")));
    auto* list = bind<KelListbox>("ListBox", "KelPrimitiveArray<KelString>", "fNames");
    ASSERT_NE(list, nullptr);
    HWND window = list->GetSafeHwnd();
    ASSERT_TRUE(window);
    auto items = [window] {
        std::string shown;
        const long count = static_cast<long>(SendMessage(window, LB_GETCOUNT, 0, 0));
        for (long i = 0; i < count; ++i) {
            char item[64] {};
            SendMessage(window, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(item));
            shown += std::string(shown.empty() ? "" : ",") + item;
        }
        return shown;
    };
    EXPECT_EQ(items(), "alpha") << "the list starts from the array";
    fRecord->fNames.addData(KelData(KelString("gamma")));
    fRecord->fNames.insertDataAt(1, KelData(KelString("beta")));
    EXPECT_EQ(items(), "alpha,beta,gamma");
    fRecord->fNames.removeAt(0);
    EXPECT_EQ(items(), "beta,gamma");
    fRecord->fNames.removeAll();
    EXPECT_EQ(items(), "");
}

namespace {

// The record's members shown by menu entries that the number classes
// describe, in a bar mapped into a native menu and bound to the record.
class BoundMenuEntry : public HeadlessTest {
protected:
    void SetUp() override
    {
        HeadlessTest::SetUp();
        twResetMenus();
        fRecord = new ViewsControlRecord;
        fRecord->incrementRefCount();
        fBar = KelRef<KelMenuBar>(new KelMenuBar);
    }
    void TearDown() override
    {
        for (KelMenuCheck* entry : fEntries)
            entry->stopEditing();
        fEditors.clear();
        fBar->unmapParent();
        fBar = KelRef<KelMenuBar>();
        fRecord->decrementRefCount();
        twResetMenus();
        HeadlessTest::TearDown();
    }
    // An entry as a menu description names it: the class's `interactor`
    // over `field`, with the editor of its mapper.
    // The description outlives the entry, as a class table's does: the
    // entry's bridge keeps the mapper's instance table by address.
    KelMenuCheck* add(const char* interactor, const char* dataType, const char* field, long value = 0)
    {
        KelTable& description = fDescriptions.emplace_back();
        description.set(KelAtom("KelViewType"), KelData(2L));
        description.set(KelAtom("Caption"), KelData(KelString(field)));
        description.set(KelAtom("Interactor Name"), KelData(KelAtom(interactor)));
        description.set(KelAtom("Data Type"), KelData(KelAtom(dataType)));
        description.set(KelAtom("Field Name"), KelData(KelAtom(field)));
        description.set(KelAtom("Editor Name"), KelData(KelAtom("KelOVMapEditor")));
        description.set(KelAtom("Value"), KelData(value));
        KelProbeObject* made = nullptr;
        twResetMessageBoxes();
        KelMetaObject::createViewFromParentProperty(made, description, kelMFCDialogType, kelMenuInteractorType);
        EXPECT_EQ(twLastMessageBoxes().size(), 0u) << interactor;
        auto* entry = dynamic_cast<KelMenuCheck*>(made);
        if (!entry) {
            ADD_FAILURE() << interactor << " of " << dataType << " made no menu entry";
            delete made;
            return nullptr;
        }
        fBar->insertChild(KelRef<KelMenu>(entry));
        fEntries.push_back(entry);
        return entry;
    }
    void bindAll()
    {
        fBar->mapParent(KelRef<KelMenuContainer>(), &fIds, &fAccelerators, &fEnvironment);
        KelRef<KelObject> shown(fRecord);
        // The caller holds what makeEditor makes, as a parent editor would.
        for (KelMenuCheck* entry : fEntries)
            fEditors.emplace_back(entry->makeEditor(nullptr, shown, KelAtom("ViewsControlRecord"), -1));
    }
    bool checked(KelMenu& entry)
    {
        return (GetMenuState(reinterpret_cast<HMENU>(fBar->getMenu()), entry.getMenuId(), MF_BYCOMMAND) &
                MF_CHECKED) != 0;
    }

    ViewsControlRecord* fRecord { nullptr };
    KelRef<KelMenuBar> fBar;
    std::vector<KelMenuCheck*> fEntries;
    std::list<KelTable> fDescriptions;
    std::vector<KelRef<KelEditor>> fEditors;
    KelFreeSeq fIds { sizeof(KelMenu*), 16 };
    KelTypedSeq fAccelerators { kelObjectType, 8, false };
    KelTypedSeq fEnvironment { kelObjectType, 8, false };
};

} // namespace

// A check entry over a flag and a radio group over a number: each mark
// starts from the member and follows it, and choosing an entry sets the
// member, which moves the group's mark.
TEST_F(BoundMenuEntry, TheMenuEntriesMarkTheirMemberAndChoosingOneSetsIt)
{
    fRecord->fFlag = true;
    fRecord->fCount = 2;
    KelMenuCheck* flag = add("Menu Check View", "KelNum<bool>", "fFlag");
    KelMenuCheck* one = add("Menu Radio View", "KelNum<int>", "fCount", 1);
    KelMenuCheck* two = add("Menu Radio View", "KelNum<int>", "fCount", 2);
    ASSERT_TRUE(flag && one && two);
    ASSERT_NE(dynamic_cast<KelMenuValue*>(one), nullptr);
    bindAll();
    EXPECT_TRUE(checked(*flag)) << "the marks start from the members";
    EXPECT_FALSE(checked(*one));
    EXPECT_TRUE(checked(*two));

    fRecord->fFlag = false;
    fRecord->fCount = 1;
    EXPECT_FALSE(checked(*flag)) << "the marks follow the members";
    EXPECT_TRUE(checked(*one));
    EXPECT_FALSE(checked(*two));

    flag->menuSelected(flag->getMenuId());
    two->menuSelected(two->getMenuId());
    EXPECT_TRUE(static_cast<bool>(fRecord->fFlag)) << "a choice reaches the member";
    EXPECT_EQ(static_cast<int>(fRecord->fCount), 2);
    EXPECT_TRUE(checked(*flag));
    EXPECT_FALSE(checked(*one)) << "the member moves the group's mark";
    EXPECT_TRUE(checked(*two));
}
