// The check box and the value buttons over the platform's "BUTTON": clicks
// reflected from the parent toggling the value once each, values moving
// the check mark, a caption position that rebuilds the window, a radio
// group bound to one field, the enumeration tag properties as a table, and
// the check box's picture in a metafile.
#include <checkbox.hpp>
#include <drawcontext.hpp>
#include <style.hpp>
#include <valbuttn.hpp>

#include "ranges/tests/parentwindow.hpp"
#include "tests/fixtures/changecounter.hpp"
#include "tests/fixtures/golden.hpp"

#include <enumvalue.hpp>
#include <kelclass.hpp>
#include <kelenum.hpp>
#include <seq.hpp>
#include <table.hpp>

#include <platform/controls.hpp>
#include <platform/gdi.hpp>
#include <platform/messages.hpp>
#include <platform/window.hpp>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using Entries = std::vector<std::pair<KelAtom, KelData>>;

// Calls set once per entry in list order. An empty list gives a table without entries, which is
// how the tests ask a view for its defaults.
KelTable tableOf(const Entries& entries)
{
    KelTable table;
    for (const auto& [key, value] : entries)
        table.set(key, value);
    return table;
}

// getAtom hands its result back through a reference, so this turns it into an expression that can
// stand directly inside EXPECT_EQ.
KelAtom atomOf(const KelData& value)
{
    KelAtom atom;
    value.getAtom(atom);
    return atom;
}

// kTabPos serves in two roles: as the name the enumeration is looked up by, and as the "Data Type"
// value that ties a value button to it.
const KelAtom kTabPos("KelHTMLHelpTabPos");
const KelAtom kTagName("Enum Tag Name");
const KelAtom kPrettyName("Enum Tag Pretty Name");
const KelAtom kValue("Value");

// One parent window and the views a test puts in it. The fixture has no delete of its own for the
// views: make hands each to the parent and keeps a plain pointer in fViews, so that TearDown can
// unmap it.
class CheckButtons : public ::testing::Test {
public:
    void SetUp() override
    {
        // Windows and styles are process-wide, so they are put back to a known state before the
        // parent opens; otherwise a test would depend on the one that ran before it.
        twResetWindows();
        twSetFontRendering(TW_FONTS_BUILTIN);
        KelStyle::deleteStyleList();
        KelStyle::initializeStyleList();
        KelStyle::updateSystemStyle();
        fParent.open(300, 200);
    }
    void TearDown() override
    {
        // The views are unmapped while their parent window still exists. The list is cleared after
        // the close, since its pointers are not to be used from then on.
        for (KelView* view : fViews)
            view->unmapParent();
        fParent.close(nullptr);
        fViews.clear();
        KelStyle::deleteStyleList();
        twResetWindows();
    }
    // The properties are set before the view goes into the parent, so it enters with its type and
    // caption position already in place. The returned reference is for use within the test body.
    template <class V>
    V& make(const Entries& entries, const KelRect& bounds = KelRect(10, 10, 160, 30))
    {
        KelTable instance = tableOf(entries);
        KelTable local;
        auto* view = new V;
        view->setProperties(instance, local, false);
        fParent.insert(view, bounds);
        fViews.push_back(view);
        return *view;
    }
    // The control's own click: the parent hears BN_CLICKED and reflects it.
    static void click(CButton& button) { SendMessage(button.GetSafeHwnd(), BM_CLICK, 0, 0); }

    RangeParentWindow fParent;
    std::vector<KelView*> fViews;
};

} // namespace

TEST_F(CheckButtons, ClicksToggleTheValueWithOneNoticeEach)
{
    auto& box = make<KelCheckboxView>({});
    ASSERT_TRUE(box.GetSafeHwnd());
    ViewsChangeCounter heard;
    heard.listenTo(box.fValue);
    // A box without entries starts unchecked at 0, so the first click must give 1. A click handled
    // twice would toggle back to 0 and fail on the value as well as on the count.
    struct Step {
        double value;
        long check;
    } steps[] = { { 1.0, BST_CHECKED }, { 0.0, BST_UNCHECKED }, { 1.0, BST_CHECKED } };
    int count = 0;
    for (const Step& step : steps) {
        click(box);
        ++count;
        EXPECT_EQ(static_cast<double>(box.fValue), step.value);
        EXPECT_EQ(box.getCheck(), step.check);
        EXPECT_EQ(heard.fHeard, count) << "one notice per click";
    }
    // The counter is a local, while the box lives on until TearDown, so the counter is taken off
    // before it goes out of scope.
    heard.forget(box.fValue);
}

TEST_F(CheckButtons, SetValueMovesTheCheckMark)
{
    auto& box = make<KelCheckboxView>({});
    // Every value other than 0 checks the box, even 0.5 and -1.0, yet fValue keeps the exact
    // number. The zeros in between make the mark really move in each case.
    const struct {
        double value;
        long check;
    } cases[] = { { 0.5, BST_CHECKED }, { 0.0, BST_UNCHECKED }, { -1.0, BST_CHECKED }, { 0.0, BST_UNCHECKED } };
    for (const auto& c : cases) {
        box.setValue(KelNum<double>(c.value));
        EXPECT_EQ(box.getCheck(), c.check) << c.value;
        EXPECT_EQ(static_cast<double>(box.fValue), c.value);
        EXPECT_EQ(static_cast<bool>(box.getData()), c.check == BST_CHECKED);
    }
}

TEST_F(CheckButtons, TheCaptionPositionRebuildsTheWindow)
{
    auto& box = make<KelCheckboxView>({});
    HWND before = box.GetSafeHwnd();
    ASSERT_TRUE(before);
    EXPECT_EQ(GetWindowLong(before, GWL_STYLE) & BS_LEFTTEXT, 0);
    // BS_CHECKBOX is the style that does not toggle by itself. The window only reports the click,
    // and the view has to change the value and the mark.
    EXPECT_EQ(GetWindowLong(before, GWL_STYLE) & BS_TYPEMASK, static_cast<LONG>(BS_CHECKBOX));
    // Checked before the loop, so that each new window has a state to take over. A freshly created
    // button window starts unchecked.
    box.setValue(KelNum<double>(1.0));
    // The cases run on the same box and each one changes sides: from the default right to left, to
    // right, and to left again. Placement 0 is left and 1 is right; the older key holds the same 0
    // as a plain long.
    const struct {
        const char* name;
        Entries entries;
        bool leftText;
    } cases[] = {
        { "left text", { { KelAtom("Caption Position"), KelData(KelEnum(static_cast<_KelAtomRecord*>(KelAtom("KelTextPlacement")), 0)) } }, true },
        { "right text", { { KelAtom("Caption Position"), KelData(KelEnum(static_cast<_KelAtomRecord*>(KelAtom("KelTextPlacement")), 1)) } }, false },
        { "older key", { { KelAtom("Text Layout"), KelData(0L) } }, true },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The handle is taken before setProperties, because afterwards the box knows just the new
        // window.
        HWND old = box.GetSafeHwnd();
        KelTable instance = tableOf(c.entries);
        KelTable local;
        box.setProperties(instance, local, false);
        HWND now = box.GetSafeHwnd();
        ASSERT_TRUE(now);
        EXPECT_FALSE(IsWindow(old)) << "the window is made again";
        EXPECT_EQ((GetWindowLong(now, GWL_STYLE) & BS_LEFTTEXT) != 0, c.leftText);
        EXPECT_EQ(box.getCheck(), BST_CHECKED) << "the rebuilt box keeps its check";
        EXPECT_EQ(box.fCaptionPosition, c.leftText ? kelLeftText : kelRightText);
    }
    // The stored form leaves the default "Right Text" out.
    box.fCaptionPosition = kelRightText;
    // getProperties returns a reference to a table that the caller has to delete, hence the
    // unique_ptr around its address. The field is set directly here, so this part checks the
    // writing alone.
    const std::unique_ptr<KelTable> stored(&box.getProperties(false));
    EXPECT_FALSE(stored->entryExists(KelAtom("Caption Position")));
    box.fCaptionPosition = kelLeftText;
    const std::unique_ptr<KelTable> left(&box.getProperties(false));
    ASSERT_TRUE(left->entryExists(KelAtom("Caption Position")));
    // Left is written as enumerated value 0, the same number the "left text" case above reads.
    EXPECT_EQ(static_cast<KelEnum>(left->get(KelAtom("Caption Position"))).value(), 0);
}

TEST_F(CheckButtons, ARadioGroupBoundToOneField)
{
    // The field and the connections a mapper would make: every button's
    // value reaches the field, and the field's changes reach every button.
    KelNum<double> field(1.0);
    // The buttons are added in the order of their values, so group[i] is the button with value i
    // and sent[i] is its listener.
    std::vector<KelValueButton*> group;
    std::vector<std::unique_ptr<ViewsChangeCounter>> sent;
    // Rows are 20 high with a gap of 5: the button for value 2 runs from 10 + 50 = 60 to 30 + 50 =
    // 80.
    for (long value : { 0L, 1L, 2L }) {
        auto& button = make<KelValueButton>({ { kValue, KelData(value) } }, KelRect(10, 10 + 25 * value, 160, 30 + 25 * value));
        button.setTabbingOrder(static_cast<short>(value));
        group.push_back(&button);
        // Each listener is allocated on its own, so its address stays the same when the vector
        // grows after listenTo has been called on it.
        auto listener = std::make_unique<ViewsChangeCounter>();
        // The lambda copies this pointer, because the reference named button ends with each pass
        // of the loop, while the action runs later.
        KelValueButton* from = &button;
        listener->fAction = [&field, from] { field = static_cast<double>(from->fValue); };
        listener->listenTo(button.fValue);
        sent.push_back(std::move(listener));
    }
    ViewsChangeCounter fieldHeard;
    // This closes the circle from button to field and back to the buttons. It comes to rest
    // because setValue moves a button's mark and leaves its own fValue alone, so no button sends
    // again.
    fieldHeard.fAction = [&field, &group] {
        for (KelValueButton* button : group)
            button->setValue(KelNum<double>(static_cast<double>(field)));
    };
    fieldHeard.listenTo(field);
    // The field already holds 1.0, but the assignment still notifies, as the count of 1 below
    // shows. The buttons need this first notice to learn which of them is checked.
    field = 1.0;
    // One character per button in group order, so ".x." says that the button with value 1 alone is
    // checked.
    auto checks = [&group] {
        std::string marks;
        for (KelValueButton* button : group)
            marks += button->getCheck() ? 'x' : '.';
        return marks;
    };
    EXPECT_EQ(checks(), ".x.");
    EXPECT_EQ(fieldHeard.fHeard, 1);

    // Tabbing enters the group at its checked button.
    EXPECT_FALSE(group[0]->canReceiveFocus());
    EXPECT_TRUE(group[1]->canReceiveFocus());

    // The press makes button 2 send its value, the listener puts 2.0 into the field, and the
    // field's notice sets the marks of the three buttons. The field's count goes from 1, for the
    // assignment above, to 2.
    click(*group[2]);
    EXPECT_EQ(static_cast<double>(field), 2.0);
    EXPECT_EQ(checks(), "..x");
    EXPECT_EQ(fieldHeard.fHeard, 2) << "the press sends once";
    EXPECT_EQ(sent[2]->fHeard, 1);
    EXPECT_TRUE(group[2]->canReceiveFocus());
    EXPECT_FALSE(group[1]->canReceiveFocus());

    // A press on the checked button changes nothing and sends nothing.
    click(*group[2]);
    // Assigning an equal value to the field would notify, so an unchanged count shows that the
    // press did not get as far as the field.
    EXPECT_EQ(fieldHeard.fHeard, 2);
    EXPECT_EQ(sent[2]->fHeard, 1);
    EXPECT_EQ(checks(), "..x");

    // Index 0 is a value like any other.
    field = 0.0;
    EXPECT_EQ(checks(), "x..");
    // The listeners are locals and the buttons outlive them, so each is taken off the value it
    // listens to before the test returns.
    fieldHeard.forget(field);
    for (std::size_t i = 0; i < group.size(); ++i)
        sent[i]->forget(group[i]->fValue);
}

TEST_F(CheckButtons, AValueButtonTakesItsFieldsNumericType)
{
    // The value is stored as a long while the data type names a short, so reading the properties
    // has to convert it: 3L becomes a short 3.
    auto& button = make<KelValueButton>({ { KelAtom("Data Type"), KelData(KelAtom("short")) },
                                          { kValue, KelData(3L) } });
    EXPECT_EQ(button.fButtonValue.getType(), kelShortType);
    EXPECT_EQ(static_cast<double>(button.fValue), 3.0);
    EXPECT_EQ(button.fButtonType, 1) << "a radio button unless told otherwise";
    // As with the check box, this is the style without automatic behaviour. The group's marks come
    // from setValue, not from the window.
    EXPECT_EQ(GetWindowLong(button.GetSafeHwnd(), GWL_STYLE) & BS_TYPEMASK, static_cast<LONG>(BS_RADIOBUTTON));
    // For a value button, setValue compares instead of storing: the incoming 3 equals the button's
    // own 3 and checks it, and 2 does not.
    button.setValue(KelNum<double>(3.0));
    EXPECT_EQ(button.getCheck(), BST_CHECKED);
    button.setValue(KelNum<double>(2.0));
    EXPECT_EQ(button.getCheck(), BST_UNCHECKED);
    EXPECT_EQ(static_cast<double>(button.fValue), 3.0) << "the field's value does not change the button's";

    button.fButtonValue = KelData(static_cast<short>(0));
    const std::unique_ptr<KelTable> stored(&button.getProperties(false));
    EXPECT_FALSE(stored->entryExists(kValue)) << "0 of the field's type is the default";
    EXPECT_FALSE(stored->entryExists(KelAtom("Button Type")));

    // Button type 0 is a check box and 1 a radio button. Changing the type on a button that
    // already has a window must show in the window's style.
    KelTable check = tableOf({ { KelAtom("Button Type"), KelData(KelEnum(static_cast<_KelAtomRecord*>(KelAtom("KelValueBtnType")), 0)) } });
    KelTable local;
    button.setProperties(check, local, false);
    EXPECT_EQ(GetWindowLong(button.GetSafeHwnd(), GWL_STYLE) & BS_TYPEMASK, static_cast<LONG>(BS_CHECKBOX));
}

TEST_F(CheckButtons, ACaptionFollowsThePrettyNameUnlessEdited)
{
    // The tag supplies both the pretty name "Left" and the value 1. The caption given here equals
    // the pretty name, so it counts as not edited.
    auto& button = make<KelValueButton>({ { KelAtom("Data Type"), KelData(kTabPos) },
                                          { kTagName, KelData(KelAtom("kelTabLeft")) },
                                          { KelAtom("Caption"), KelData(KelString("Left")) } });
    EXPECT_EQ(button.fEnumTagPrettyName, KelAtom("Left"));
    EXPECT_EQ(static_cast<double>(button.fValue), 1.0);
    // Both cases move the tag from left to bottom. The caption "Left" equals the old pretty name
    // and becomes "Bottom"; "Mine" differs from it and stays.
    const struct {
        const char* caption;
        const char* title;
    } cases[] = { { "Left", "Bottom" }, { "Mine", "Mine" } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.caption);
        // Put back for each case, since the first one leaves "Bottom" here and the comparison is
        // made with the name from before the change.
        button.fEnumTagPrettyName = KelAtom("Left");
        KelTable instance = tableOf({ { KelAtom("Data Type"), KelData(kTabPos) },
                                      { kTagName, KelData(KelAtom("kelTabBottom")) },
                                      { KelAtom("Caption"), KelData(KelString(c.caption)) } });
        KelTable local;
        button.setProperties(instance, local, false);
        EXPECT_EQ(std::string(static_cast<const char*>(button.getTitle())), c.title);
        EXPECT_EQ(button.fEnumTagPrettyName, KelAtom("Bottom"));
        EXPECT_EQ(static_cast<double>(button.fValue), 2.0);
    }
}

TEST_F(CheckButtons, AValueButtonsSheetChoosesItsTagFromTheList)
{
    auto& button = make<KelValueButton>({ { KelAtom("Data Type"), KelData(kTabPos) },
                                          { kTagName, KelData(KelAtom("kelTabLeft")) } });
    // With true the table is the form for a property sheet: under "Value" it holds a list of the
    // tag names with a selection, where the stored form holds a number.
    const std::unique_ptr<KelTable> sheet(&button.getProperties(true));
    auto* names = static_cast<KelTypedSeq*>(sheet->get(kValue));
    ASSERT_TRUE(names);
    EXPECT_EQ(names->selected(), 1);
    // names points at the sequence inside the sheet, so the selection made here is what
    // setProperties reads below. Index 2 is kelTabBottom, whose value is also 2.
    names->select(2);
    KelTable local;
    button.setProperties(*sheet, local, true);
    EXPECT_EQ(button.fEnumTagName, KelAtom("kelTabBottom"));
    EXPECT_EQ(static_cast<long>(button.fButtonValue), 2);
    EXPECT_EQ(static_cast<double>(button.fValue), 2.0);
}

TEST(EnumTagProperties, StoredFormsReadAsATable)
{
    // The enumeration has three tags: top is 0, left is 1 and bottom is 2. The expectations below
    // rest on these numbers.
    KelMetaObject* tabPos = KelEnumeration::getEnumerationMO(kTabPos);
    ASSERT_TRUE(tabPos);
    // A tag decides first: kelTabBottom with value 0 gives 2. Without a tag the value is looked
    // up. What matches nothing falls back to the first tag, so 7 and 3 give top, and so does an
    // unknown tag even beside the valid value 2. The pretty name is derived anew and not taken
    // from the table.
    struct Case {
        const char* name;
        Entries entries;
        const char* tag;
        const char* pretty;
        int value;
    } cases[] = {
        { "the tag wins over the value", { { kTagName, KelData(KelAtom("kelTabBottom")) }, { kValue, KelData(0L) } },
          "kelTabBottom", "Bottom", 2 },
        { "the first tag by name", { { kTagName, KelData(KelAtom("kelTabTop")) }, { kValue, KelData(2L) } },
          "kelTabTop", "Top", 0 },
        { "matched by value", { { kValue, KelData(1L) } }, "kelTabLeft", "Left", 1 },
        { "the last value", { { kValue, KelData(static_cast<short>(2)) } }, "kelTabBottom", "Bottom", 2 },
        { "value 0", { { kValue, KelData(0L) } }, "kelTabTop", "Top", 0 },
        { "an enumerated value", { { kValue, KelData(KelEnum(static_cast<_KelAtomRecord*>(kTabPos), 1)) } },
          "kelTabLeft", "Left", 1 },
        { "an unknown value", { { kValue, KelData(7L) } }, "kelTabTop", "Top", 0 },
        { "one past the last", { { kValue, KelData(3L) } }, "kelTabTop", "Top", 0 },
        { "an unknown tag", { { kTagName, KelData(KelAtom("kelTabRight")) }, { kValue, KelData(2L) } },
          "kelTabTop", "Top", 0 },
        { "a stale pretty name", { { kValue, KelData(1L) }, { kPrettyName, KelData(KelAtom("Old")) } },
          "kelTabLeft", "Left", 1 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KelTable table = tableOf(c.entries);
        KelAtom tag;
        KelAtom pretty;
        // The value goes in and comes out through the same argument, so it is loaded from the
        // table first, with 0 when there is no entry.
        KelData value = table.getOrDefault(kValue, KelData(0L));
        kelReadEnumTagProperties(tabPos, table, tag, pretty, value, false);
        EXPECT_EQ(tag, KelAtom(c.tag));
        EXPECT_EQ(pretty, KelAtom(c.pretty));
        // The cases pass a long, a short or an enumerated value, and the result is an int each
        // time.
        EXPECT_EQ(value.getType(), kelIntType);
        EXPECT_EQ(static_cast<long>(value), c.value);

        // Written back, every entry is there and reads the same.
        KelTable stored;
        kelWriteEnumTagProperties(tabPos, stored, tag, pretty, value, false);
        EXPECT_EQ(atomOf(stored.get(kTagName)), KelAtom(c.tag));
        EXPECT_EQ(atomOf(stored.get(kPrettyName)), KelAtom(c.pretty));
        EXPECT_EQ(static_cast<long>(stored.get(kValue)), c.value);
    }
}

TEST(EnumTagProperties, TheSheetListsTheTagsWithTheCurrentOneSelected)
{
    KelMetaObject* tabPos = KelEnumeration::getEnumerationMO(kTabPos);
    ASSERT_TRUE(tabPos);
    // The selection follows the tag. kelTabRight is not in this enumeration, so the list opens on
    // its first entry.
    const struct {
        const char* tag;
        long selected;
        int value;
        const char* pretty;
    } cases[] = { { "kelTabTop", 0, 0, "Top" }, { "kelTabBottom", 2, 2, "Bottom" }, { "kelTabRight", 0, 0, "Top" } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tag);
        KelAtom tag(c.tag);
        // The pretty name and the value are wrong on purpose, and 5 matches no tag, so a correct
        // result can come from the tag alone.
        KelAtom pretty("Stale");
        KelData value(5L);
        KelTable sheet;
        kelWriteEnumTagProperties(tabPos, sheet, tag, pretty, value, true);
        auto* names = static_cast<KelTypedSeq*>(sheet.get(kValue));
        ASSERT_TRUE(names);
        ASSERT_EQ(names->getLength(), 3);
        EXPECT_EQ(atomOf(names->get(0)), KelAtom("kelTabTop"));
        EXPECT_EQ(atomOf(names->get(2)), KelAtom("kelTabBottom"));
        EXPECT_EQ(names->selected(), c.selected);

        // The sheet hands the selection back.
        KelAtom readTag;
        KelAtom readPretty;
        KelData readValue(0L);
        kelReadEnumTagProperties(tabPos, sheet, readTag, readPretty, readValue, true);
        EXPECT_EQ(static_cast<long>(readValue), c.value);
        EXPECT_EQ(readPretty, KelAtom(c.pretty));
    }
}

TEST(EnumTagProperties, AnEnumerationWithoutTagsChangesNothing)
{
    // An enumeration registered for the test, with no values.
    class EmptyEnumeration : public KelRTMetaObject {
    public:
        // Built as an enumeration whose field counts are 0, so there is no tag to match and no
        // first tag to fall back to.
        EmptyEnumeration()
            : KelRTMetaObject(KelAtom("ButtonsTestEmptyEnumeration"), "KEL_TEST", kelMetaEnumeration, 0, nullptr,
                              nullptr, nullptr, false)
        {
        }
        long getLocalFieldCount() override { return 0; }
        long getFieldCount() override { return 0; }
        long getFieldBaseIndex() override { return 0; }
    } empty;
    // Both forms are run, since the sheet form reads a selection where the stored form reads
    // entries.
    for (bool sheet : { false, true }) {
        SCOPED_TRACE(sheet ? "sheet" : "stored");
        KelAtom tag("kept");
        KelAtom pretty("Kept");
        KelData value(4L);
        // The entries differ from the variables, so anything copied from the table would show.
        KelTable table = tableOf({ { kTagName, KelData(KelAtom("other")) }, { kValue, KelData(9L) } });
        kelReadEnumTagProperties(&empty, table, tag, pretty, value, sheet);
        EXPECT_EQ(tag, KelAtom("kept"));
        EXPECT_EQ(pretty, KelAtom("Kept"));
        // The value stays a long. A read that finds a tag turns it into an int, so the type also
        // shows that nothing was written.
        EXPECT_EQ(value.getType(), kelLongType);
        EXPECT_EQ(static_cast<long>(value), 4);
        KelTable written;
        // Writing gets tag, pretty name and value as well and must leave them as they are. What it
        // puts into the table is not checked here.
        kelWriteEnumTagProperties(&empty, written, tag, pretty, value, sheet);
        EXPECT_EQ(tag, KelAtom("kept"));
        EXPECT_EQ(pretty, KelAtom("Kept"));
        EXPECT_EQ(static_cast<long>(value), 4);
    }
}

TEST(CheckboxPicture, TheBoxLiesInTheMiddleOfTheHeight)
{
    // This test runs without the fixture, so it sets up fonts and styles itself. The golden
    // pictures depend on both.
    twSetFontRendering(TW_FONTS_BUILTIN);
    KelStyle::deleteStyleList();
    KelStyle::initializeStyleList();
    KelStyle::updateSystemStyle();
    const struct {
        const char* golden;
        long position;
    } cases[] = { { "checkbox_right_text", kelRightText }, { "checkbox_left_text", kelLeftText } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.golden);
        // The box is never put into a parent. It draws into the memory context it is handed below.
        KelCheckboxView box;
        box.setTitle(KelString("Check"));
        box.fCaptionPosition = c.position;
        const KelRect bounds(0, 0, 80, 20);
        box.setBoundsValue(bounds);
        KelDC memory(KelPoint(bounds.width(), bounds.height()));
        HDC dc = memory.getSystemContext();
        RECT all { 0, 0, bounds.width(), bounds.height() };
        // Filled with white first, so the grey expected around the box must have been painted by
        // draw itself.
        FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
        box.setHDC(dc);
        // The switch is static and applies to every view, so it is turned off again right after
        // the drawing.
        KelView::metaFileDraw(true);
        box.draw(bounds);
        KelView::metaFileDraw(false);
        // memory is declared after box and destroyed before it, so the box must let go of the
        // context first.
        box.setHDC(nullptr);
        // The 13-pixel box runs from 3 to 16 in a 20-pixel view.
        const int x = c.position == kelRightText ? 0 : 79 - 13;
        // (20 - 13) / 2 rounds down to 3. Row 2 is still background, row 3 the dark top edge, row
        // 16 the white bottom edge and row 17 background again. With the text on the left the box
        // starts at column 79 - 13 = 66.
        EXPECT_EQ(GetPixel(dc, x, 2) & 0xFFFFFF, RGB(192, 192, 192));
        EXPECT_EQ(GetPixel(dc, x, 3) & 0xFFFFFF, RGB(128, 128, 128));
        EXPECT_EQ(GetPixel(dc, x + 5, 16) & 0xFFFFFF, RGB(255, 255, 255));
        EXPECT_EQ(GetPixel(dc, x + 5, 17) & 0xFFFFFF, RGB(192, 192, 192));
        expectViewsGolden(memory.getBitmap(), c.golden);
    }
    KelStyle::deleteStyleList();
}
