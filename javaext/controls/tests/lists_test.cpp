// The Java list controls as the builder stores, edits and drives them: the
// combo box's dropped keys and fixed style, the list box's virtual rules,
// and their objects' select, reached by name, and copies.
#include "tests/fixtures/extension.hpp"

#include <tabledump.hpp>

#include <array.hpp>
#include <arglist.hpp>
#include <atom.hpp>
#include <collview.hpp>
#include <kelref.hpp>
#include <metaobj.hpp>
#include <object.hpp>
#include <string.hpp>
#include <view.hpp>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

const std::vector<const char*> kComboBoxRemoved = {
    "Accelerator",
    "Help Context String",
    "Help Prompt",
    "Margin (Internal)",
    "Resize Horizontal",
    "Resize Vertical",
    "Selection Is Visible",
    "Tool Tip Text",
    "Can Insert Elements",
    "Size To Vertical Data",
    "Use Help Context String",
    "Use Exact String to Select",
    "Use Exact String To Select",
    "Select Current Input String",
    "Combo Box Style",
    "ComboBox Style",
};

std::vector<std::string> presentKeys(const KelTable& table, const std::vector<const char*>& keys)
{
    std::vector<std::string> present;
    for (const char* key : keys) {
        if (table.entryExists(KelAtom(key)))
            present.push_back(key);
    }
    return present;
}

// A description that sets the combo box's removed keys away from their
// defaults, so that the base writes them.
KelTable comboSettings()
{
    KelTable table;
    table.set(KelAtom("Accelerator"), KelData(KelString("Ctrl+K")));
    table.set(KelAtom("Help Context String"), KelData(KelString("context")));
    table.set(KelAtom("Help Prompt"), KelData(KelString("prompt")));
    table.set(KelAtom("Tool Tip Text"), KelData(KelString("tip")));
    table.set(KelAtom("Margin (Internal)"), KelData(true));
    table.set(KelAtom("Resize Horizontal"), KelData(false));
    table.set(KelAtom("Resize Vertical"), KelData(false));
    table.set(KelAtom("Selection Is Visible"), KelData(true));
    table.set(KelAtom("Use Exact String To Select"), KelData(false));
    table.set(KelAtom("Select Current Input String"), KelData(true));
    table.set(KelAtom("Size To Vertical Data"), KelData(true));
    table.set(KelAtom("Use Help Context String"), KelData(true));
    return table;
}

// Calls the object's function by its number; the refusal's text, or "".
std::string callByName(const JavaOwned& target, const char* function, const std::vector<KelData>& arguments)
{
    KelParameterList list;
    for (const KelData& argument : arguments)
        list.push(nullptr, argument);
    auto& object = dynamic_cast<KelObject&>(*target);
    const long index = target->kelGetMetaObject()->getFunctionIndex(KelAtom(function));
    EXPECT_GE(index, 0) << function;
    try {
        EXPECT_TRUE(object.functionInvoke(index, list)) << function;
    } catch (const KelString& reason) {
        return static_cast<const char*>(reason);
    }
    return "";
}

KelProbeObject* member(const JavaOwned& object, const char* field)
{
    KelMetaObject* meta = object->kelGetMetaObject();
    const long index = meta->getFieldIndex(KelAtom(field));
    EXPECT_GE(index, 0) << field;
    return dynamic_cast<KelObject&>(*object).getMemberFromIndex(index);
}

KelProbeObject* referent(const JavaOwned& object, const char* field)
{
    auto* handle = dynamic_cast<KelRefBase*>(member(object, field));
    return handle ? handle->getRef() : nullptr;
}

KelData value(const JavaOwned& object, const char* field)
{
    KelData held;
    return member(object, field)->getKelData(held);
}

} // namespace

// Whatever style a description or a sheet names, in either spelling, the
// combo box takes the base's default, and the caller's table loses the key.
TEST(JavaComboBox, AStyleIsNeverReadAndLeavesTheCallersTable)
{
    for (const char* key : { "Combo Box Style", "ComboBox Style" }) {
        for (bool full : { false, true }) {
            SCOPED_TRACE(std::string(key) + (full ? " sheet" : " stored"));
            JavaOwned made = javaCreate("KelJavaComboBoxView");
            auto* combo = dynamic_cast<KelCombobox*>(javaView(made));
            ASSERT_NE(combo, nullptr);
            const KelPopdownType initial = combo->getPopdownType();
            KelTable table;
            table.set(KelAtom(key), KelData(static_cast<long>(kelShowList)));
            javaSetProperties(*combo, table, full);
            EXPECT_EQ(combo->getPopdownType(), initial);
            EXPECT_FALSE(table.entryExists(KelAtom("Combo Box Style")));
            EXPECT_FALSE(table.entryExists(KelAtom("ComboBox Style")));
        }
    }
    // The plain combo box does read it, so the case is real.
    JavaOwned base = javaCreate("KelCombobox");
    auto* combo = dynamic_cast<KelCombobox*>(javaView(base));
    ASSERT_NE(combo, nullptr);
    KelTable table;
    table.set(KelAtom("ComboBox Style"), KelData(static_cast<long>(kelShowList)));
    javaSetProperties(*combo, table, false);
    EXPECT_EQ(combo->getPopdownType(), kelShowList);
}

TEST(JavaComboBox, TablesHoldTheJavaNamesAndNoneOfTheRemovedKeys)
{
    KelTable described = comboSettings();
    JavaOwned base = javaReadBack("KelCombobox", described);
    ASSERT_NE(javaView(base), nullptr);
    EXPECT_GE(presentKeys(*javaProperties(*javaView(base), true), kComboBoxRemoved).size(), 6u)
        << "the base writes most of them";

    KelTable forJava = comboSettings();
    JavaOwned made = javaReadBack("KelJavaComboBoxView", forJava);
    KelView* view = javaView(made);
    ASSERT_NE(view, nullptr);
    for (bool full : { false, true }) {
        SCOPED_TRACE(full ? "sheet" : "stored");
        std::unique_ptr<KelTable> table = javaProperties(*view, full);
        EXPECT_EQ(presentKeys(*table, kComboBoxRemoved), std::vector<std::string> {});
        EXPECT_EQ(table->entryExists(KelAtom("Interactor Name")), !full);
    }
    std::unique_ptr<KelTable> stored = javaProperties(*view, false);
    EXPECT_EQ(javaAtomText(stored->get(KelAtom("Interactor Name"))), "Java ComboBox");
    EXPECT_EQ(javaAtomText(stored->get(KelAtom("Java Class Name"))), "KelComboBox");
    EXPECT_STREQ(view->getInteractorName().str(), "Java ComboBox");
    EXPECT_EQ(javaPrettyName(*view), javaPrettyName(*javaView(base)));

    JavaOwned copy = javaHold(made->kelGetMetaObject()->create(made.get()));
    ASSERT_NE(javaView(copy), nullptr);
    EXPECT_EQ(kelDumpTable(*javaProperties(*javaView(copy), false)), kelDumpTable(*stored));
}

// select is reached by name and changes nothing; a copy and an assignment
// share the source's arrays and hold its numbers.
TEST(JavaListObjects, SelectByNameAndCopiesShareTheArrays)
{
    struct Case {
        const char* className;
        std::vector<const char*> numbers;
    };
    const Case cases[] = {
        { "KelJavaComboBox", { "fRemove", "fSelection" } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.className);
        JavaOwned source = javaCreate(c.className);
        ASSERT_TRUE(source);
        KelBaseArray invalidate;
        KelBaseArray removeAll;
        member(source, "fInvalidate")->setKelData(KelData(static_cast<KelProbeObject*>(&invalidate)));
        member(source, "fRemoveAll")->setKelData(KelData(static_cast<KelProbeObject*>(&removeAll)));
        long next = 3;
        for (const char* number : c.numbers) {
            EXPECT_TRUE(value(source, number) == KelData(0L)) << number;
            member(source, number)->setKelData(KelData(next++));
        }
        EXPECT_EQ(callByName(source, "select", { KelData(2L), KelData(true), KelData(0) }), "");
        EXPECT_EQ(referent(source, "fInvalidate"), &invalidate);

        JavaOwned copy = javaHold(source->kelGetMetaObject()->create(source.get()));
        JavaOwned assigned = javaCreate(c.className);
        assigned->setEqualTo(*source);
        for (const JavaOwned* target : { &copy, &assigned }) {
            EXPECT_EQ(referent(*target, "fInvalidate"), &invalidate);
            EXPECT_EQ(referent(*target, "fRemoveAll"), &removeAll);
            next = 3;
            for (const char* number : c.numbers)
                EXPECT_TRUE(value(*target, number) == KelData(next++)) << number;
        }
        for (JavaOwned* held : { &source, &copy, &assigned }) {
            member(*held, "fInvalidate")->setKelData(KelData(static_cast<KelProbeObject*>(nullptr)));
            member(*held, "fRemoveAll")->setKelData(KelData(static_cast<KelProbeObject*>(nullptr)));
        }
    }
}
