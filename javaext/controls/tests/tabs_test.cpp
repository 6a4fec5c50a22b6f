// The Java tab controls as the builder stores and edits them: the tabs'
// two settings stored only away from their defaults, and the object tab
// control's caption field, offered in a sheet as a list of the element
// class's fields and functions that the sheet's table owns, and cleared
// where the elements are their own captions.
#include "tests/fixtures/extension.hpp"

#include <tabledump.hpp>

#include <atom.hpp>
#include <ctabvw.hpp>
#include <enumvalue.hpp>
#include <interact.hpp>
#include <object.hpp>
#include <seq.hpp>
#include <view.hpp>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

const KelAtom kCaptionFieldName("Caption Field Name");
const KelAtom kElementType("Element Type");

KelData tabPosition(int value)
{
    return KelData(KelEnum(KelAtom("Tab Position"), value));
}

// The entries of a choice list, in order.
std::vector<std::string> entries(const KelTypedSeq& list)
{
    std::vector<std::string> names;
    for (long i = 0; i < list.getLength(); ++i)
        names.push_back(javaAtomText(list.get(i)));
    return names;
}

KelTypedSeq* captionChoices(const KelTable& sheet)
{
    if (sheet.getType(kCaptionFieldName) != kelSeqType)
        return nullptr;
    return static_cast<KelTypedSeq*>(sheet.get(kCaptionFieldName));
}

// An object tab control read from a stored description with this element
// type (none for null) and caption field.
JavaOwned objectTabs(const char* elementType, const char* captionField, const char* dataType = nullptr)
{
    KelTable stored;
    if (elementType)
        stored.set(kElementType, KelData(KelAtom(elementType)));
    if (captionField)
        stored.set(kCaptionFieldName, KelData(KelAtom(captionField)));
    if (dataType)
        stored.set(KelAtom("Data Type"), KelData(KelAtom(dataType)));
    return javaReadBack("KelJavaObjectTabControlView", stored);
}

} // namespace

// "Rounded Tabs" and "Tab Position" are stored only away from their
// defaults, the sheet always holds both, and both read back. Both tab
// controls share them; the plain one keeps its tabs, the object one never
// reports them.
TEST(JavaTabs, TheTabSettingsAreStoredOnlyAwayFromTheirDefaults)
{
    struct Case {
        const char* name;
        bool rounded;
        int position;
    };
    const Case cases[] = {
        { "defaults", true, 0 },
        { "square", false, 0 },
        { "bottom", true, 3 },
        { "square, left", false, 1 },
    };
    for (const char* className : { "KelJavaTabControlView", "KelJavaObjectTabControlView" }) {
        const bool objectTabs = std::string(className) == "KelJavaObjectTabControlView";
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(className) + ", " + c.name);
            KelTable described;
            if (!c.rounded)
                described.set(KelAtom("Rounded Tabs"), KelData(false));
            if (c.position != 0)
                described.set(KelAtom("Tab Position"), tabPosition(c.position));
            JavaOwned made = javaReadBack(className, described);
            KelView* view = javaView(made);
            ASSERT_NE(view, nullptr);

            std::unique_ptr<KelTable> stored = javaProperties(*view, false);
            EXPECT_EQ(stored->entryExists(KelAtom("Rounded Tabs")), !c.rounded);
            EXPECT_EQ(stored->entryExists(KelAtom("Tab Position")), c.position != 0);
            std::unique_ptr<KelTable> sheet = javaProperties(*view, true);
            ASSERT_TRUE(sheet->entryExists(KelAtom("Rounded Tabs")));
            EXPECT_EQ(static_cast<bool>(sheet->get(KelAtom("Rounded Tabs"))), c.rounded);
            ASSERT_EQ(sheet->getType(KelAtom("Tab Position")), kelEnumType);
            KelEnum position;
            sheet->get(KelAtom("Tab Position"), position);
            EXPECT_EQ(position.value(), c.position);
            EXPECT_EQ(position.type(), static_cast<_KelAtomRecord*>(KelAtom("Tab Position")));
            for (const KelTable* table : { stored.get(), sheet.get() })
                EXPECT_EQ(table->entryExists(KelAtom("Tabs")), !objectTabs);

            // The stored form and the sheet each read back to the same view.
            JavaOwned back = javaReadBack(className, *stored);
            EXPECT_EQ(kelDumpTable(*javaProperties(*javaView(back), false)), kelDumpTable(*stored));
            JavaOwned edited = javaCreate(className);
            javaSetProperties(*javaView(edited), *sheet, true);
            EXPECT_EQ(kelDumpTable(*javaProperties(*javaView(edited), true)), kelDumpTable(*sheet));
        }
    }
}

// The sheet offers, after "(None)", the element class's fields and then its
// functions of a string, atom-string or enumeration type, sorted by name: a
// field and a function of one name are both offered; numbers and objects
// are not. The caption field is selected, "(None)" when it is no candidate.
TEST(JavaTabs, TheCaptionListOffersTheElementsTextAndEnumerationMembers)
{
    const std::vector<std::string> offered = { "(None)", "code", "condition", "label", "title", "title" };
    struct Case {
        const char* caption;
        long selected;
    };
    for (const Case& c : { Case { "label", 3 }, Case { "condition", 2 }, Case { "count", 0 }, Case { nullptr, 0 } }) {
        SCOPED_TRACE(c.caption ? c.caption : "no caption");
        JavaOwned made = objectTabs("JavaSampleItem", c.caption);
        ASSERT_NE(javaView(made), nullptr);
        std::unique_ptr<KelTable> sheet = javaProperties(*javaView(made), true);
        KelTypedSeq* choices = captionChoices(*sheet);
        ASSERT_NE(choices, nullptr);
        EXPECT_EQ(entries(*choices), offered);
        EXPECT_EQ(choices->selected(), c.selected);
    }
    // An element type that names no class offers "(None)" alone.
    JavaOwned unknown = objectTabs("NoSuchElementClass", "title");
    std::unique_ptr<KelTable> unknownSheet = javaProperties(*javaView(unknown), true);
    KelTypedSeq* alone = captionChoices(*unknownSheet);
    ASSERT_NE(alone, nullptr);
    EXPECT_EQ(entries(*alone), std::vector<std::string> { "(None)" });
}

// A choice made in the sheet is the caption field; "(None)" chosen, or a
// caption entry that is no list, clears it.
TEST(JavaTabs, ChoosingNoneInTheSheetClearsTheCaptionField)
{
    JavaOwned made = objectTabs("JavaSampleItem", "label");
    KelView* view = javaView(made);
    ASSERT_NE(view, nullptr);
    struct Case {
        const char* name;
        // The entry chosen; -1 replaces the list by a plain atom.
        long choice;
        const char* caption;
    };
    const Case cases[] = {
        { "title chosen", 4, "title" },
        { "(None) chosen", 0, "" },
        { "code chosen", 1, "code" },
        { "no list", -1, "" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<KelTable> sheet = javaProperties(*view, true);
        ASSERT_NE(captionChoices(*sheet), nullptr);
        if (c.choice >= 0)
            captionChoices(*sheet)->select(c.choice);
        else
            sheet->set(kCaptionFieldName, KelData(KelAtom("title")));
        javaSetProperties(*view, *sheet, true);
        std::unique_ptr<KelTable> stored = javaProperties(*view, false);
        EXPECT_EQ(javaAtomText(stored->get(kCaptionFieldName)), c.caption);
        EXPECT_EQ(stored->entryExists(kCaptionFieldName), *c.caption != '\0');
        EXPECT_EQ(javaAtomText(stored->get(kElementType)), "JavaSampleItem");
    }
}

// Elements that are strings, atom strings or enumeration values are their
// own captions: the sheet offers no caption field and loading clears one;
// without an element type the caption field is kept but not offered. Bound
// to a string array, the elements are strings whatever the description
// says.
TEST(JavaTabs, ElementsThatAreTheirOwnCaptionsHaveNoCaptionField)
{
    struct Case {
        const char* elementType;
        const char* dataType;
        const char* storedElement;
        const char* caption;
    };
    const Case cases[] = {
        { "KelString", nullptr, "KelString", "" },
        { "KelAtomString", nullptr, "KelAtomString", "" },
        { "KelWrapperCondition", nullptr, "KelWrapperCondition", "" },
        { nullptr, nullptr, "", "title" },
        { "JavaSampleItem", "KelStringArray", "KelString", "" },
    };
    for (const Case& c : cases) {
        const std::string element = c.elementType ? c.elementType : "no element type";
        SCOPED_TRACE(element + (c.dataType ? " in a string array" : ""));
        JavaOwned made = objectTabs(c.elementType, "title", c.dataType);
        KelView* view = javaView(made);
        ASSERT_NE(view, nullptr);
        EXPECT_FALSE(javaProperties(*view, true)->entryExists(kCaptionFieldName));
        std::unique_ptr<KelTable> stored = javaProperties(*view, false);
        EXPECT_EQ(javaAtomText(stored->get(kElementType)), c.storedElement);
        EXPECT_EQ(stored->entryExists(kElementType), *c.storedElement != '\0');
        EXPECT_EQ(javaAtomText(stored->get(kCaptionFieldName)), c.caption);
        EXPECT_EQ(stored->entryExists(kCaptionFieldName), *c.caption != '\0');
    }
}

// A copy of an object tab control's view has no element type and no caption
// field until its properties are read; an assignment keeps the target's.
// Its object's copy has the selected tab only.
TEST(JavaTabs, CopiesOfTheObjectTabControlKeepOnlyTheTabControlPart)
{
    JavaOwned source = objectTabs("JavaSampleItem", "label");
    KelTable square;
    square.set(KelAtom("Rounded Tabs"), KelData(false));
    javaSetProperties(*javaView(source), square, true);
    JavaOwned copy = javaHold(source->kelGetMetaObject()->create(source.get()));
    ASSERT_NE(javaView(copy), nullptr);
    std::unique_ptr<KelTable> copied = javaProperties(*javaView(copy), false);
    EXPECT_FALSE(copied->entryExists(kElementType));
    EXPECT_FALSE(copied->entryExists(kCaptionFieldName));
    EXPECT_FALSE(static_cast<bool>(javaProperties(*javaView(copy), true)->get(KelAtom("Rounded Tabs"))));

    JavaOwned target = objectTabs("JavaSampleItem", "code");
    target->setEqualTo(*source);
    std::unique_ptr<KelTable> assigned = javaProperties(*javaView(target), false);
    EXPECT_EQ(javaAtomText(assigned->get(kCaptionFieldName)), "code");
    EXPECT_FALSE(static_cast<bool>(javaProperties(*javaView(target), true)->get(KelAtom("Rounded Tabs"))));

    JavaOwned object = javaCreate("KelJavaObjectTabControl");
    auto* tabs = dynamic_cast<KelObject*>(object.get());
    ASSERT_NE(tabs, nullptr);
    tabs->setFieldByName(KelAtom("fValue"), KelData(2));
    tabs->setFieldByName(KelAtom("fRemove"), KelData(5L));
    tabs->setFieldByName(KelAtom("fSelection"), KelData(6L));
    JavaOwned objectCopy = javaHold(object->kelGetMetaObject()->create(object.get()));
    auto* copiedTabs = dynamic_cast<KelObject*>(objectCopy.get());
    ASSERT_NE(copiedTabs, nullptr);
    EXPECT_EQ(static_cast<int>(copiedTabs->getFieldByName(KelAtom("fValue"))), 2);
    EXPECT_EQ(static_cast<long>(copiedTabs->getFieldByName(KelAtom("fRemove"))), 0);
    EXPECT_EQ(static_cast<long>(copiedTabs->getFieldByName(KelAtom("fSelection"))), 0);
    JavaOwned objectTarget = javaCreate("KelJavaObjectTabControl");
    auto* targetTabs = dynamic_cast<KelObject*>(objectTarget.get());
    targetTabs->setFieldByName(KelAtom("fRemove"), KelData(9L));
    objectTarget->setEqualTo(*object);
    EXPECT_EQ(static_cast<int>(targetTabs->getFieldByName(KelAtom("fValue"))), 2);
    EXPECT_EQ(static_cast<long>(targetTabs->getFieldByName(KelAtom("fRemove"))), 9);
}

// Each sheet gets a list of its own, which its table owns: sheets built
// again and again, dropped in any order, read back and copied, neither leak
// the list nor free it twice (the sanitizer build shows either).
TEST(JavaTabs, EachSheetOwnsItsCaptionList)
{
    JavaOwned made = objectTabs("JavaSampleItem", "label");
    KelView* view = javaView(made);
    ASSERT_NE(view, nullptr);
    std::vector<std::unique_ptr<KelTable>> sheets;
    for (int round = 0; round < 4; ++round)
        sheets.push_back(javaProperties(*view, true));
    for (std::size_t i = 1; i < sheets.size(); ++i)
        EXPECT_NE(captionChoices(*sheets[i]), captionChoices(*sheets[0]));
    captionChoices(*sheets[2])->select(4);
    javaSetProperties(*view, *sheets[2], true);
    sheets.erase(sheets.begin() + 2);
    {
        KelTable copy(*sheets[1]);
        ASSERT_NE(captionChoices(copy), nullptr);
        EXPECT_NE(captionChoices(copy), captionChoices(*sheets[1]));
    }
    sheets.erase(sheets.begin());
    std::unique_ptr<KelTable> rebuilt = javaProperties(*view, true);
    ASSERT_NE(captionChoices(*rebuilt), nullptr);
    EXPECT_EQ(captionChoices(*rebuilt)->selected(), 4);
    sheets.clear();
    EXPECT_EQ(entries(*captionChoices(*rebuilt)).size(), 6u);
}
