// The Java colour well, radio button, label, type-in, scroll bar, spacing,
// spin button, text display and temperature bar as the builder stores and
// edits them: their stored and sheet tables against goldens, each stored
// table read back giving itself, the keys a Java control lacks left out of
// both forms, and what each family stores of its own.
#include "tests/fixtures/extension.hpp"
#include "tests/fixtures/pictures.hpp"

#include <tabledump.hpp>

#include <atom.hpp>
#include <bulletin.hpp>
#include <colorvw.hpp>
#include <enumvalue.hpp>
#include <interact.hpp>
#include <numrange.hpp>
#include <kelclass.hpp>
#include <metaobj.hpp>
#include <object.hpp>
#include <objviewmapper.hpp>
#include <range.hpp>
#include <string.hpp>
#include <strtype.hpp>
#include <style.hpp>
#include <textview.hpp>
#include <valbuttn.hpp>
#include <view.hpp>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// One row per Java control family. className is the name the view is created by, interactorName
// the one a new view must report, and javaClass the class its stored table must name. removed
// lists the keys that must be missing from the stored and the sheet table alike. The first two
// tests walk these rows, so a family added here is covered by both, but it also needs its own pair
// of golden tables, named after className.
struct Family {
    const char* className;
    const char* interactorName;
    const char* javaClass;
    std::vector<const char*> removed;
};

// Three of the interactor names don't follow from the class name: the string type view is "Java
// Type In", the text display "Java Output Only" and the scroll view "Java Scroll Bar". Two
// families share KelLabel as their Java class, so javaClass can't serve as a key to a row. The
// type-in's row describes its one-line form, since a multi-line one does store "Scrollbars".
const Family kFamilies[] = {
    { "KelJavaColorWellView", "Java Color Well", "KelColorWell",
      { "Help Context String", "Help Prompt", "Accelerator", "Tab Order", "Resize Horizontal", "Resize Vertical",
        "Selection Is Visible", "Margin (Internal)", "Caption Is Visible", "Tool Tip Text", "Caption" } },
    { "KelJavaRadioView", "Java Radio", "KelRadioButton",
      { "Accelerator", "Help Context String", "Help Prompt", "Margin (Internal)", "Tool Tip Text",
        "Resize Horizontal", "Resize Vertical", "Selection Is Visible", "Button Type", "Border", "Caption Position",
        "Client Edge", "Window Edge" } },
    { "KelJavaLabelView", "Java Label", "KelLabel",
      { "Background", "Margin (Internal)", "Desired Lines", "Resize Horizontal", "Resize Vertical",
        "Selection Is Visible", "Caption Is Visible", "Data Type" } },
    { "KelJavaStringTypeView", "Java Type In", "KelTextField",
      { "Caption", "Accelerator", "Help Context String", "Help Prompt", "Tool Tip Text", "Border", "Window Edge",
        "Client Edge", "Margin (Internal)", "Resize Horizontal", "Resize Vertical", "Selection Is Visible",
        "Select On Focus", "Uses Default Key", "Scrollbars", "Use Proportional Font", "Desired Lines",
        "Do Word Wrap" } },
    { "KelJavaScrollView", "Java Scroll Bar", "KelScrollbar",
      { "Accelerator", "Help Context String", "Help Prompt", "Margin (Internal)", "Resize Horizontal",
        "Resize Vertical", "Selection Is Visible", "Tool Tip Text", "Border", "Tab Order", "Caption" } },
    { "KelJavaSpacingView", "Java Spacing", "KelGlue",
      { "Margin (Internal)", "Resize Horizontal", "Resize Vertical", "Selection Is Visible", "Background" } },
    { "KelJavaSpinCtrlView", "Java Spin Button", "KelSpinButton",
      { "Accelerator", "Help Context String", "Help Prompt", "Margin (Internal)", "Resize Horizontal",
        "Resize Vertical", "Selection Is Visible", "Tool Tip Text", "Client Edge", "Window Edge", "Caption" } },
    { "KelJavaTextDisplayView", "Java Output Only", "KelLabel",
      { "Accelerator", "Help Context String", "Help Prompt", "Margin (Internal)", "Resize Horizontal",
        "Resize Vertical", "Selection Is Visible", "Tool Tip Text", "Tab Order", "Background" } },
    { "KelJavaTempbarView", "Java Temperature Bar", "KelTempbar",
      { "Accelerator", "Help Context String", "Help Prompt", "Tool Tip Text", "Margin (Internal)",
        "Resize Horizontal", "Resize Vertical", "Selection Is Visible", "Hide With No Range", "Tab Order",
        "Show Percentage", "Background" } },
};

// A stored description that sets the removed keys away from their
// defaults, so that a base that knows them writes them.
KelTable settingsForRemovedKeys()
{
    // The point of non-default values is that many keys are written only when they differ from a
    // default, so a key left at its default would be missing from the table whether or not the
    // Java view removed it. A key added to a removed list needs an entry here as well if its base
    // writes it on that condition.
    KelTable table;
    table.set(KelAtom("Accelerator"), KelData(KelString("Ctrl+K")));
    table.set(KelAtom("Help Context String"), KelData(KelString("context")));
    table.set(KelAtom("Help Prompt"), KelData(KelString("prompt")));
    table.set(KelAtom("Tool Tip Text"), KelData(KelString("tip")));
    table.set(KelAtom("Margin (Internal)"), KelData(true));
    table.set(KelAtom("Resize Horizontal"), KelData(false));
    table.set(KelAtom("Resize Vertical"), KelData(false));
    table.set(KelAtom("Selection Is Visible"), KelData(true));
    table.set(KelAtom("Caption Is Visible"), KelData(true));
    table.set(KelAtom("Border"), KelData(true));
    table.set(KelAtom("Client Edge"), KelData(true));
    table.set(KelAtom("Window Edge"), KelData(true));
    table.set(KelAtom("Tab Order"), KelData(static_cast<short>(3)));
    table.set(KelAtom("Hide With No Range"), KelData(true));
    table.set(KelAtom("Show Percentage"), KelData(true));
    table.set(KelAtom("Select On Focus"), KelData(true));
    table.set(KelAtom("Do Word Wrap"), KelData(true));
    table.set(KelAtom("Desired Lines"), KelData(7L));
    table.set(KelAtom("Caption"), KelData(KelString("Shown")));
    return table;
}

// Returns the names among keys that the table holds, in the order of keys and not of the table.
// Callers compare the result with a whole expected vector, so that order matters, and a failure
// prints the very keys that differ.
std::vector<std::string> presentKeys(const KelTable& table, const std::vector<const char*>& keys)
{
    std::vector<std::string> present;
    for (const char* key : keys) {
        if (table.entryExists(KelAtom(key)))
            present.push_back(key);
    }
    return present;
}

// The KelString may hand out a null pointer, from which a std::string can't be built, so null
// becomes empty text. The characters are copied into the result before the local KelString goes
// away, so callers may keep what they get.
std::string stringText(const KelData& value)
{
    const KelString text(value);
    const char* chars = text;
    return chars ? chars : "";
}

long longAt(const KelTable& table, const char* key)
{
    return static_cast<long>(table.get(KelAtom(key)));
}

// An enumeration of a given number of values, registered while it lives.
class CountedEnumeration : public KelRTMetaObject {
public:
    CountedEnumeration(const char* name, long count)
        : KelRTMetaObject(KelAtom(name), "KEL_TEST", kelMetaEnumeration, 0, nullptr, nullptr, nullptr, false),
          fCount(count)
    {
    }
    long getLocalFieldCount() override { return fCount; }

private:
    long fCount;
};

} // namespace

TEST(JavaFields, TablesOfNewViewsMatchTheirGoldens)
{
    for (const Family& f : kFamilies) {
        SCOPED_TRACE(f.className);
        JavaOwned made = javaCreate(f.className);
        // view is a plain pointer to the object that made holds, so made has to stay in scope for
        // as long as view is used. The same pairing recurs through the tests below.
        KelView* view = javaView(made);
        // A failed ASSERT leaves the whole test function, so the families after this one are not
        // run; the EXPECT checks below let the loop go on.
        ASSERT_NE(view, nullptr);
        std::unique_ptr<KelTable> stored = javaProperties(*view, false);
        std::unique_ptr<KelTable> sheet = javaProperties(*view, true);
        EXPECT_EQ(javaAtomText(stored->get(KelAtom("Interactor Name"))), f.interactorName);
        EXPECT_EQ(javaAtomText(stored->get(KelAtom("Java Class Name"))), f.javaClass);
        // The Java class name belongs to the stored form alone: the stored table must carry it for
        // the row's class, and the property sheet must not offer it for editing.
        EXPECT_FALSE(sheet->entryExists(KelAtom("Java Class Name")));
        const std::string stem = f.className;
        EXPECT_EQ(kelCompareWithGolden(kelDumpTable(*stored), stem + ".stored.golden"), "");
        EXPECT_EQ(kelCompareWithGolden(kelDumpTable(*sheet), stem + ".sheet.golden"), "");

        const std::string once = kelDumpTable(*stored);
        // Passing an object to its own metaobject's create asks for a copy of it. The copy's
        // stored table is compared as dumped text with the source's, so a setting that the copying
        // drops shows up as long as it is one the view stores.
        JavaOwned copy = javaHold(made->kelGetMetaObject()->create(made.get()));
        ASSERT_NE(javaView(copy), nullptr);
        EXPECT_EQ(kelDumpTable(*javaProperties(*javaView(copy), false)), once);
    }
}

// Whatever the description set, neither form holds a key the Java control
// lacks, the stored table of such a view reads back to itself, and a stored
// name other than the control's own gives way to it.
TEST(JavaFields, NeitherFormHoldsTheKeysAJavaControlLacks)
{
    for (const Family& f : kFamilies) {
        SCOPED_TRACE(f.className);
        // The table is built afresh for each family because reading can take keys out of the table
        // it is given, as the type-in does with "Do Word Wrap". One table shared by all the rows
        // would reach the later families without such keys.
        KelTable described = settingsForRemovedKeys();
        described.set(KelAtom("Interactor Name"), KelData(KelAtom("Renamed")));
        described.set(KelAtom("Field Name"), KelData(KelAtom("reading")));
        JavaOwned made = javaReadBack(f.className, described);
        KelView* view = javaView(made);
        ASSERT_NE(view, nullptr);
        // Both forms are taken from the same view, so a key that is filtered out of the stored
        // table but still reaches the sheet, or the other way round, fails under its own trace.
        for (bool full : { false, true }) {
            SCOPED_TRACE(full ? "sheet" : "stored");
            std::unique_ptr<KelTable> table = javaProperties(*view, full);
            EXPECT_EQ(presentKeys(*table, f.removed), std::vector<std::string> {});
        }
        std::unique_ptr<KelTable> stored = javaProperties(*view, false);
        // The text is taken before stored goes into javaReadBack, since the reader may remove
        // entries from it; dumping it afterwards could compare against a reduced table.
        const std::string once = kelDumpTable(*stored);
        JavaOwned second = javaReadBack(f.className, *stored);
        EXPECT_EQ(kelDumpTable(*javaProperties(*javaView(second), false)), once);
        // The label alone keeps the name its description gives it.
        const std::string name = std::string(f.className) == "KelJavaLabelView" ? "Renamed" : f.interactorName;
        // "Renamed" went in through the description, so a view that simply took the stored name
        // would report it here. Eight of the nine families must answer with the name in their row
        // instead.
        EXPECT_EQ(javaText(view->getInteractorName()), name);
    }
}

// The colour well stores its limits under the general size keys, each only
// away from its default; a limit beyond a short is held at the end of the
// range instead of wrapping, and missing keys give the defaults back.
TEST(JavaFields, TheColourWellStoresItsLimitsOnlyAwayFromTheirDefaults)
{
    // described is the input; the four limits are what the view must hold after reading it.
    // storedKeys are the keys the view must write back, listed in the order min width, max width,
    // min height, max height, because they are compared with the result of presentKeys in that
    // order.
    struct Case {
        const char* name;
        std::vector<std::pair<const char*, KelData>> described;
        long minWidth, maxWidth, minHeight, maxHeight;
        std::vector<const char*> storedKeys;
    };
    // Width 41 lies one off the default of 40, so it shows that any difference is enough for a key
    // to be stored while the three untouched limits stay out. In the last case 70000 must become
    // 32767, where wrapping to 16 bits would give 4464, and -70000 must become -32768 instead of
    // -4464. The 1e9 is a double, so the limit also has to hold for a value that isn't given as a
    // long.
    const Case cases[] = {
        { "defaults", {}, 40, 1600, 40, 1600, {} },
        { "min width 41", { { "Min Width", KelData(41L) } }, 41, 1600, 40, 1600, { "Min Width" } },
        { "all away",
          { { "Min Width", KelData(10L) }, { "Max Width", KelData(200L) }, { "Min Height", KelData(12L) },
            { "Max Height", KelData(300L) } },
          10, 200, 12, 300, { "Min Width", "Max Width", "Min Height", "Max Height" } },
        { "beyond a short",
          { { "Max Width", KelData(70000L) }, { "Min Height", KelData(-70000L) }, { "Max Height", KelData(1e9) } },
          40, 32767, -32768, 32767, { "Max Width", "Min Height", "Max Height" } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KelTable described;
        for (const auto& [key, value] : c.described)
            described.set(KelAtom(key), value);
        described.set(KelAtom("Interactor Name"), KelData(KelAtom("Renamed")));
        JavaOwned made = javaReadBack("KelJavaColorWellView", described);
        auto* view = dynamic_cast<KelColorView*>(made.get());
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->fColorWidth, c.minWidth);
        EXPECT_EQ(view->fMaxColorWidth, c.maxWidth);
        EXPECT_EQ(view->fColorHeight, c.minHeight);
        EXPECT_EQ(view->fMaxColorHeight, c.maxHeight);
        EXPECT_EQ(javaText(view->getInteractorName()), "Java Color Well");
        std::unique_ptr<KelTable> stored = javaProperties(*view, false);
        EXPECT_EQ(presentKeys(*stored, { "Min Width", "Max Width", "Min Height", "Max Height" }),
                  std::vector<std::string>(c.storedKeys.begin(), c.storedKeys.end()));
        const std::pair<const char*, long> limits[] = {
            { "Min Width", c.minWidth }, { "Max Width", c.maxWidth },
            { "Min Height", c.minHeight }, { "Max Height", c.maxHeight },
        };
        // Which keys are present was settled just above, so only those are read here. The value
        // must be the limit as held: for a described "Max Width" of 70000 the table has to say
        // 32767, which then reads back unchanged.
        for (const auto& [key, value] : limits) {
            if (stored->entryExists(KelAtom(key))) {
                EXPECT_EQ(longAt(*stored, key), value) << key;
            }
        }
        // Read again without any key, the limits are the defaults.
        KelTable empty;
        // The view still carries the case's own limits when it reads the empty table. After "all
        // away" the colour width has to go from 10 back to 40 and the largest height from 300 back
        // to 1600; a reader that skipped missing keys would leave 10 and 300 in place.
        javaSetProperties(*view, empty, false);
        EXPECT_EQ(view->fColorWidth, 40);
        EXPECT_EQ(view->fMaxColorHeight, 1600);
    }
}

// A new radio stands for 0 whatever its base starts from; "Value" stays in
// both forms and the kind of button in neither.
TEST(JavaFields, TheRadioStandsForZeroAndNeverStoresItsKind)
{
    JavaOwned made = javaCreate("KelJavaRadioView");
    auto* radio = dynamic_cast<KelValueButton*>(made.get());
    ASSERT_NE(radio, nullptr);
    // The type is checked apart from the number, because the cast to long on the next line gives
    // only a number and doesn't show what kind of value the button holds.
    EXPECT_EQ(radio->fButtonValue.getType(), kelLongType);
    EXPECT_EQ(static_cast<long>(radio->fButtonValue), 0);
    EXPECT_EQ(javaPrettyName(*radio), "Radio Button");
    KelTable described;
    // The value 3 differs from the 0 a new radio stands for, so the key has to be in the stored
    // table even if a default were left out of it.
    described.set(KelAtom("Value"), KelData(3L));
    JavaOwned three = javaReadBack("KelJavaRadioView", described);
    for (bool full : { false, true }) {
        std::unique_ptr<KelTable> table = javaProperties(*javaView(three), full);
        EXPECT_TRUE(table->entryExists(KelAtom("Value"))) << full;
        EXPECT_FALSE(table->entryExists(KelAtom("Button Type"))) << full;
    }
}

// The label is stored as a decoration without a data type, always with its
// caption, and shows its text centred between 20 and 100 characters.
TEST(JavaFields, TheLabelAlwaysStoresItsCaption)
{
    JavaOwned made = javaCreate("KelJavaLabelView");
    auto* label = dynamic_cast<KelTextView*>(made.get());
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getJustification(), 1);
    EXPECT_FALSE(label->sizeToText());
    EXPECT_TRUE(label->processesPrefix());
    // chars is asked for three separate widths: indexes 0 and 1 both have to give 20, and index 2
    // gives the upper bound of 100.
    EXPECT_EQ(label->chars(0), 20);
    EXPECT_EQ(label->chars(1), 20);
    EXPECT_EQ(label->chars(2), 100);
    for (bool full : { false, true }) {
        std::unique_ptr<KelTable> table = javaProperties(*label, full);
        // A new label has had no caption set, yet its text is in both tables. "Untitled" is what
        // it starts with, and the stored form must not leave it out as a default.
        EXPECT_EQ(stringText(table->get(KelAtom("Caption"))), "Untitled") << full;
    }
    std::unique_ptr<KelTable> stored = javaProperties(*label, false);
    // The type is asserted first because the next line builds a KelEnum from the entry, which
    // makes sense only if the entry holds an enumeration value.
    ASSERT_EQ(stored->getType(KelAtom("KelViewType")), kelEnumType);
    EXPECT_EQ(KelEnum(stored->get(KelAtom("KelViewType"))).value(), 1);

    KelTable described;
    described.set(KelAtom("Caption"), KelData(KelString("Name:")));
    described.set(KelAtom("Interactor Name"), KelData(KelAtom("Field Label")));
    JavaOwned named = javaReadBack("KelJavaLabelView", described);
    EXPECT_EQ(stringText(javaProperties(*javaView(named), false)->get(KelAtom("Caption"))), "Name:");
    EXPECT_EQ(javaText(javaView(named)->getInteractorName()), "Field Label");
}

// A multi-line type-in stands for a text area that always scrolls
// vertically and keeps the area's settings; the caller's table loses the
// keys the view takes over.
TEST(JavaFields, AMultiLineTypeInIsAVerticallyScrolledTextArea)
{
    // multiLine, hasScrollbars, scrollbars and proportional go into the description;
    // storesProportional and javaClass are what the stored table must show. scrollbars is used
    // only when hasScrollbars is set, so the 0 in the other rows is never passed on.
    struct Case {
        const char* name;
        bool multiLine;
        bool hasScrollbars;
        long scrollbars;
        bool proportional;
        bool storesProportional;
        const char* javaClass;
    };
    // The proportional setting shows in the stored table only when it is off and the view is an
    // area: the one-line row with it off stores nothing, and the area rows with it on store
    // nothing either, as that is the default. The row asking for scroll bar value 3 checks that
    // the request doesn't win over the vertical bar.
    const Case cases[] = {
        { "one line", false, false, 0, true, false, "KelTextField" },
        { "one line, not proportional", false, false, 0, false, false, "KelTextField" },
        { "area without scroll bars", true, false, 0, true, false, "KelTextArea" },
        { "area scrolled both ways", true, true, 3, true, false, "KelTextArea" },
        { "area, not proportional", true, false, 0, false, true, "KelTextArea" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KelTable described;
        described.set(KelAtom("Multi-Line"), KelData(c.multiLine));
        described.set(KelAtom("Do Word Wrap"), KelData(true));
        described.set(KelAtom("Uses Password Style"), KelData(true));
        described.set(KelAtom("Size To Text"), KelData(true));
        described.set(KelAtom("Use Proportional Font"), KelData(c.proportional));
        described.set(KelAtom("Interactor Name"), KelData(KelAtom("Renamed")));
        // The key is set only on request, so the rows without it show what the view does when the
        // description says nothing about scroll bars.
        if (c.hasScrollbars)
            described.set(KelAtom("Scrollbars"), KelData(KelEnum(KelAtom("KelScrollBarStyle"), c.scrollbars)));
        JavaOwned made = javaReadBack("KelJavaStringTypeView", described);
        auto* view = dynamic_cast<KelStringType*>(made.get());
        ASSERT_NE(view, nullptr);
        // This looks at the caller's table after the read. A multi-line view takes "Scrollbars"
        // out of it, while a one-line view leaves the key where it was; "Do Word Wrap" goes in
        // both cases. Code that reuses a description after reading it has to reckon with this.
        EXPECT_EQ(described.entryExists(KelAtom("Scrollbars")), !c.multiLine && c.hasScrollbars);
        EXPECT_FALSE(described.entryExists(KelAtom("Do Word Wrap")));
        EXPECT_EQ(view->getScrollBars(), c.multiLine ? kelVerticalScrollBar : kelNoScrollBars);
        EXPECT_EQ(javaText(view->getInteractorName()), "Java Type In");

        std::unique_ptr<KelTable> stored = javaProperties(*view, false);
        EXPECT_EQ(javaAtomText(stored->get(KelAtom("Java Class Name"))), c.javaClass);
        EXPECT_EQ(stored->entryExists(KelAtom("Scrollbars")), c.multiLine);
        // An area described without scroll bars and one described with value 3 both store 2, so
        // what was asked for is replaced and not merged.
        if (c.multiLine) {
            EXPECT_EQ(KelEnum(stored->get(KelAtom("Scrollbars"))).value(), 2);
        }
        // The password style and size-to-text were switched on in every row, so their absence from
        // an area's table means the area drops them, not that they were at their defaults.
        EXPECT_EQ(stored->entryExists(KelAtom("Uses Password Style")), !c.multiLine);
        EXPECT_EQ(stored->entryExists(KelAtom("Size To Text")), !c.multiLine);
        EXPECT_EQ(stored->entryExists(KelAtom("Use Proportional Font")), c.storesProportional);
        EXPECT_FALSE(stored->entryExists(KelAtom("Do Word Wrap")));
        std::unique_ptr<KelTable> sheet = javaProperties(*view, true);
        // The sheet never offers the scroll bars, as the user has no choice there. It shows the
        // proportional setting for every area, even at its default, whereas the stored table holds
        // it only when it is off.
        EXPECT_FALSE(sheet->entryExists(KelAtom("Scrollbars")));
        EXPECT_EQ(sheet->entryExists(KelAtom("Use Proportional Font")), c.multiLine);

        const std::string once = kelDumpTable(*stored);
        // Copying and reading back are two separate paths to a second view, and both must give the
        // same stored text. The copy comes first, from the live object, and then the stored table
        // itself is read, which may change that table.
        JavaOwned copy = javaHold(made->kelGetMetaObject()->create(made.get()));
        EXPECT_EQ(kelDumpTable(*javaProperties(*javaView(copy), false)), once);
        JavaOwned second = javaReadBack("KelJavaStringTypeView", *stored);
        EXPECT_EQ(kelDumpTable(*javaProperties(*javaView(second), false)), once);
    }
}

// Over an enumeration the spin button stores the range of its values; over
// a number it stores none. Its margin is stored only when set, and the
// sheet always shows it.
TEST(JavaFields, ASpinButtonOverAnEnumerationStoresItsValuesRange)
{
    // Declared outside the loop so that the name stays registered through every read and read-back
    // below. Both the first view and the second one made from its stored table look the type up by
    // name.
    const CountedEnumeration five("JavaSpinFive", 5);
    struct Case {
        const char* type;
        bool margin;
        bool storesRange;
    };
    for (const Case& c : { Case { "JavaSpinFive", false, true }, Case { "long", true, false } }) {
        SCOPED_TRACE(c.type);
        KelTable described;
        described.set(KelAtom("Data Type"), KelData(KelAtom(c.type)));
        // When no margin is wanted the key is left out instead of being set to false, so the first
        // case also shows what a missing key gives.
        if (c.margin)
            described.set(KelAtom("Margin"), KelData(true));
        JavaOwned made = javaReadBack("KelJavaSpinCtrlView", described);
        KelView* view = javaView(made);
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->marginIsShowing(), c.margin);
        std::unique_ptr<KelTable> stored = javaProperties(*view, false);
        EXPECT_EQ(stored->entryExists(KelAtom("Min Value")), c.storesRange);
        EXPECT_EQ(stored->entryExists(KelAtom("Max Value")), c.storesRange);
        // The values are numbered from 0, so five of them give the range 0 to 4 and not 1 to 5.
        if (c.storesRange) {
            EXPECT_EQ(longAt(*stored, "Min Value"), 0);
            EXPECT_EQ(longAt(*stored, "Max Value"), 4);
        }
        EXPECT_EQ(stored->entryExists(KelAtom("Margin")), c.margin);
        std::unique_ptr<KelTable> sheet = javaProperties(*view, true);
        // Asserted before the value is read, so the comparison below is made on an entry that
        // exists. For the case without a margin the sheet must hold false, where the stored table
        // has no entry at all.
        ASSERT_TRUE(sheet->entryExists(KelAtom("Margin")));
        EXPECT_EQ(static_cast<bool>(sheet->get(KelAtom("Margin"))), c.margin);
        const std::string once = kelDumpTable(*stored);
        JavaOwned second = javaReadBack("KelJavaSpinCtrlView", *stored);
        EXPECT_EQ(kelDumpTable(*javaProperties(*javaView(second), false)), once);
    }
}

// The text display is titled with the field it shows, in either form; its
// sheet has no caption and its stored table keeps the base's.
TEST(JavaFields, TheTextDisplayIsTitledWithItsFieldName)
{
    for (bool full : { false, true }) {
        SCOPED_TRACE(full ? "sheet" : "stored");
        JavaOwned made = javaCreate("KelJavaTextDisplayView");
        KelView* view = javaView(made);
        ASSERT_NE(view, nullptr);
        KelTable described = *javaProperties(*view, full);
        described.set(KelAtom("Field Name"), KelData(KelAtom("temperature")));
        // The field name is put both on the view's bridge and in the table, and before the table
        // is read, because reading is the step that makes the title. The caption "Other" set next
        // must lose to it.
        view->getBridge()->setFieldName(KelAtom("temperature"));
        described.set(KelAtom("Caption"), KelData(KelString("Other")));
        javaSetProperties(*view, described, full);
        EXPECT_EQ(stringText(KelData(view->getTitle())), "temperature");
        // Both forms are checked whichever one was read. The sheet has to lack the caption, while
        // the stored table must hold "temperature", the title the view ended with, and not the
        // "Other" it was given.
        EXPECT_FALSE(javaProperties(*view, true)->entryExists(KelAtom("Caption")));
        std::unique_ptr<KelTable> stored = javaProperties(*view, false);
        EXPECT_EQ(stringText(stored->get(KelAtom("Caption"))), "temperature");
    }
    // A copy keeps its source's name; a temperature bar's copy takes its own.
    JavaOwned display = javaCreate("KelJavaTextDisplayView");
    javaView(display)->setInteractorName(KelAtom("Other Display"));
    JavaOwned displayCopy = javaHold(display->kelGetMetaObject()->create(display.get()));
    EXPECT_EQ(javaText(javaView(displayCopy)->getInteractorName()), "Other Display");
    JavaOwned bar = javaCreate("KelJavaTempbarView");
    javaView(bar)->setInteractorName(KelAtom("Other Bar"));
    JavaOwned barCopy = javaHold(bar->kelGetMetaObject()->create(bar.get()));
    EXPECT_EQ(javaText(javaView(barCopy)->getInteractorName()), "Java Temperature Bar");
}

// The ranges a new number object starts from, read through its fields by
// name as the generated code's mappers reach them, and its copy.
TEST(JavaFields, NewNumberObjectsStartFromTheirRanges)
{
    struct Case {
        const char* className;
        int maxRange;
    };
    // Only the scroll bar's object starts with a whole-number maximum of 100; the other two start
    // at 0. The floating-point maximum is 100 for all three, so the two sets of limits can't be
    // derived from one another.
    for (const Case& c : { Case { "KelJavaScrollBar", 100 }, Case { "KelJavaSpinCtrl", 0 },
                           Case { "KelJavaTempbar", 0 } }) {
        SCOPED_TRACE(c.className);
        JavaOwned made = javaCreate(c.className);
        ASSERT_NE(made, nullptr);
        KelObject* object = dynamic_cast<KelObject*>(made.get());
        ASSERT_NE(object, nullptr);
        auto field = [&](const char* name) { return object->getFieldByName(KelAtom(name)); };
        EXPECT_EQ(static_cast<int>(field("fPosition")), 0);
        EXPECT_EQ(static_cast<int>(field("fMinRange")), 0);
        EXPECT_EQ(static_cast<int>(field("fMaxRange")), c.maxRange);
        EXPECT_EQ(static_cast<double>(field("fFloatPosition")), 0.0);
        EXPECT_EQ(static_cast<double>(field("fFloatMin")), 0.0);
        EXPECT_EQ(static_cast<double>(field("fFloatMax")), 100.0);

        // A copy carries all six numbers.
        const char* const names[] = { "fPosition", "fMinRange", "fMaxRange",
                                      "fFloatPosition", "fFloatMin", "fFloatMax" };
        // The fields get 7, 8 and 9, then 3.5, 4.5 and 5.5. All six differ from each other and
        // from the starting values, so a copy that misses a field or swaps two of them is caught.
        for (int i = 0; i < 3; ++i)
            object->setFieldByName(KelAtom(names[i]), KelData(i + 7));
        for (int i = 3; i < 6; ++i)
            object->setFieldByName(KelAtom(names[i]), KelData(i + 0.5));
        JavaOwned copy = javaHold(made->kelGetMetaObject()->create(made.get()));
        KelObject* copied = dynamic_cast<KelObject*>(copy.get());
        ASSERT_NE(copied, nullptr);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(static_cast<int>(copied->getFieldByName(KelAtom(names[i]))), i + 7) << names[i];
        for (int i = 3; i < 6; ++i)
            EXPECT_EQ(static_cast<double>(copied->getFieldByName(KelAtom(names[i]))), i + 0.5) << names[i];
    }
}

// Each Java range control's object over a range, bound through the mapper
// the range's class table describes: the object takes the range's value and
// limits and follows them, and a scroll bar's or a spin button's object
// hands its position back.
TEST(JavaFields, EachRangeControlsObjectFollowsItsRangeAndBack)
{
    // connection is the name under which the range's class describes its link to the control, and
    // objectClass the object made for the other end. edits says whether a change made in the
    // control must reach the range; it is false for the temperature bar, which is only checked in
    // the direction from the range.
    struct Case {
        const char* connection;
        const char* objectClass;
        bool edits;
    };
    const Case cases[] = {
        { "Java Scroll Bar", "KelJavaScrollBar", true },
        { "Java Temperature Bar", "KelJavaTempbar", false },
        { "Java Spin Button", "KelJavaSpinCtrl", true },
    };
    for (bool real : { false, true }) {
        const char* rangeClass = real ? "KelRealRange" : "KelRange";
        const char* const fields[] = { real ? "fFloatPosition" : "fPosition", real ? "fFloatMin" : "fMinRange",
                                       real ? "fFloatMax" : "fMaxRange" };
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(rangeClass) + " / " + c.connection);
            KelTable* connection = KelMetaObject::getControlTableFromName(KelAtom(rangeClass), KelAtom(c.connection));
            ASSERT_NE(connection, nullptr);
            // The mapper's settings lie two tables deep, each held as a pointer inside its parent.
            // The casts rest on both entries holding a KelTable, so a change in how the class
            // table is laid out has to be matched here.
            auto* local = static_cast<KelTable*>(connection->get(KelAtom("Local Descriptor")).getPtr());
            auto* stored = static_cast<KelTable*>(local->get(KelAtom("KelObjectViewMapper")).getPtr());
            KelRange whole;
            KelRealRange fraction;
            // The cast on one arm makes the whole expression a KelObject reference, so range names
            // the real fraction or whole object and no copy is made. The edits below and the
            // mapper's probes thus work on the same object.
            KelObject& range = real ? static_cast<KelObject&>(fraction) : whole;
            range.setFieldByName(KelAtom("fMin"), KelData(real ? 1.5 : 10.0));
            range.setFieldByName(KelAtom("fMax"), KelData(real ? 9.5 : 50.0));
            range.setFieldByName(KelAtom("fCurrent"), KelData(real ? 2.5 : 20.0));
            JavaOwned made = javaCreate(c.objectClass);
            auto* control = dynamic_cast<KelObject*>(made.get());
            ASSERT_NE(control, nullptr);
            KelRef<KelObjectViewMapper> mapper(new KelObjectViewMapper);
            mapper->setProperties(*stored, nullptr, false);
            // From this call on the two objects are linked: the control takes over the range's
            // value and limits at once, and later field changes are carried across. The range must
            // have its starting numbers before this, since the first comparison expects them to be
            // there already.
            mapper->insertProbes(&range, control);
            // Each number is read as a double and printed with six decimals, so 20 gives
            // "20.000000 " for whole and real fields alike. The values used are whole numbers or
            // halves, which print exactly. held below lists the range's fields in the same order
            // of value, lowest and highest, so the two texts can be compared by eye.
            auto shown = [&] {
                std::string text;
                for (const char* field : fields)
                    text += std::to_string(static_cast<double>(control->getFieldByName(KelAtom(field)))) + " ";
                return text;
            };
            auto held = [&] {
                std::string text;
                for (const char* field : { "fCurrent", "fMin", "fMax" })
                    text += std::to_string(static_cast<double>(range.getFieldByName(KelAtom(field)))) + " ";
                return text;
            };
            const std::string first = real ? "2.500000 1.500000 9.500000 " : "20.000000 10.000000 50.000000 ";
            EXPECT_EQ(shown(), first) << "the object starts from the range";
            // The upper limit is raised before the value because the new value lies above the old
            // limit: 70 against 50, or 12.5 against 9.5. In this order the value is within its
            // limits at every step.
            range.setFieldByName(KelAtom("fMax"), KelData(real ? 19.5 : 80.0));
            range.setFieldByName(KelAtom("fCurrent"), KelData(real ? 12.5 : 70.0));
            const std::string then = real ? "12.500000 1.500000 19.500000 " : "70.000000 10.000000 80.000000 ";
            EXPECT_EQ(shown(), then) << "the object follows the range";
            if (c.edits) {
                // Only the position is changed, to 30 or 4.5, which lies inside the current
                // limits. The expected text still has 10 and 80, or 1.5 and 19.5, so an edit in
                // the control must not disturb the range's limits.
                control->setFieldByName(KelAtom(fields[0]), KelData(real ? 4.5 : 30.0));
                EXPECT_EQ(held(), real ? "4.500000 1.500000 19.500000 " : "30.000000 10.000000 80.000000 ")
                    << "the range follows the control's position";
            }
            // The probes are taken off while both objects still exist, since the range and the
            // control end with this pass of the loop.
            mapper->removeProbes(&range, control);
        }
    }
}

// A Java dialog holding one control of each of these families, drawn as
// the builder's surface draws it, without a display: every control in its
// place and in its own form.
TEST(JavaFields, AJavaDialogHoldingOneOfEachIsDrawn)
{
    twSetFontRendering(TW_FONTS_BUILTIN);
    // The style list is dropped and built again so that styles left by an earlier test don't reach
    // the picture. This comes before any view is made.
    KelStyle::deleteStyleList();
    KelStyle::initializeStyleList();
    KelStyle::updateSystemStyle();
    struct Placed {
        const char* className;
        KelRect bounds;
    };
    // The rectangles give left, top, right and bottom and not sizes: the type-in runs from 158 to
    // 312, which leaves 8 to the right edge of a 320-wide dialog. The spacing fills exactly the
    // gap from 150 to 158 between the radio and the spin button. Moving any of them changes the
    // golden picture.
    const Placed placed[] = {
        { "KelJavaLabelView", KelRect(8, 8, 150, 26) },
        { "KelJavaStringTypeView", KelRect(158, 8, 312, 28) },
        { "KelJavaColorWellView", KelRect(8, 36, 48, 76) },
        { "KelJavaRadioView", KelRect(58, 40, 150, 58) },
        { "KelJavaSpacingView", KelRect(150, 40, 158, 58) },
        { "KelJavaSpinCtrlView", KelRect(158, 36, 178, 66) },
        { "KelJavaScrollView", KelRect(188, 40, 312, 56) },
        { "KelJavaTextDisplayView", KelRect(8, 86, 150, 104) },
        { "KelJavaTempbarView", KelRect(158, 84, 312, 104) },
    };
    const long width = 320;
    const long height = 112;
    // The dialog is a Java group, as the builder makes a Java dialog's top.
    JavaOwned group = javaCreate("KelJavaBulletinBoard");
    auto* dialog = dynamic_cast<KelBulletinBoard*>(group.get());
    ASSERT_NE(dialog, nullptr);
    dialog->setBoundsValue(KelRect(0, 0, width, height));
    for (const Placed& p : placed) {
        SCOPED_TRACE(p.className);
        // Placed as the builder places a control: its stored form read in.
        JavaOwned fresh = javaCreate(p.className);
        ASSERT_NE(javaView(fresh), nullptr);
        // The table is copied out of a fresh view, so each control starts from its own defaults,
        // and only the caption and field name are then replaced.
        KelTable described = *javaProperties(*javaView(fresh), false);
        described.set(KelAtom("Caption"), KelData(KelString("Choice")));
        described.set(KelAtom("Field Name"), KelData(KelAtom("reading")));
        JavaOwned made = javaReadBack(p.className, described);
        KelView* view = javaView(made);
        ASSERT_NE(view, nullptr);
        // These states are set directly on the view after reading, so that the picture shows a red
        // well and a part-way value instead of the starting ones. The casts pick out whichever
        // placed views derive from these bases and pass over the rest.
        if (auto* colour = dynamic_cast<KelColorView*>(view))
            colour->setColor(200, 40, 40);
        if (auto* bar = dynamic_cast<KelNumericRangeView*>(view))
            bar->fCurValue = 60;
        // The dialog's reference is what keeps the view alive after this pass, when made goes out
        // of scope.
        dialog->insertChild(KelRef<KelView>(view));
        view->showView();
        // Set after the reading and the insertion, so the drawing uses this rectangle whatever
        // size the view had before.
        view->setBoundsValue(p.bounds);
    }
    expectJavaDialogGolden(*dialog, width, height, "javafields");
    // The first child is deleted until none is left, so the loop ends only because each call
    // lowers the count. The children go before the style list is deleted on the last line, so no
    // child view outlives the styles.
    while (dialog->numChildren() > 0)
        dialog->deleteChild(0L);
    KelStyle::deleteStyleList();
}
