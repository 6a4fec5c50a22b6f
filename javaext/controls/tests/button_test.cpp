// The Java button and check box as the builder stores and edits them: their
// stored and sheet tables against goldens, the button's dialog roles, the
// keys a Java control lacks left out of both forms whatever the base view
// wrote, and each stored table read back into a new view giving itself.
#include "tests/fixtures/extension.hpp"

#include <tabledump.hpp>

#include <atom.hpp>
#include <enumvalue.hpp>
#include <interact.hpp>
#include <object.hpp>
#include <string.hpp>
#include <view.hpp>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The keys that the views-library bases write and a Java control lacks.
const std::vector<const char*> kButtonRemoved = {
    "Accelerator",   "Help Context String", "Help Prompt", "Margin (Internal)",
    "Tool Tip Text", "Resize Horizontal",   "Resize Vertical", "Selection Is Visible",
    "Border",        "Client Edge",         "Use Wait Cursor On Execution", "Window Edge",
};
const std::vector<const char*> kCheckBoxRemoved = {
    "Accelerator",   "Help Context String", "Help Prompt",     "Margin (Internal)",
    "Tool Tip Text", "Resize Horizontal",   "Resize Vertical", "Selection Is Visible",
    "Border",        "Caption Position",    "Client Edge",     "Window Edge",
};

// A stored description that sets every removed key away from its default,
// so that the base writes each of them.
KelTable settingsForRemovedKeys()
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
    table.set(KelAtom("Border"), KelData(true));
    table.set(KelAtom("Client Edge"), KelData(true));
    table.set(KelAtom("Window Edge"), KelData(true));
    table.set(KelAtom("Use Wait Cursor On Execution"), KelData(false));
    table.set(KelAtom("Caption Position"), KelData(KelEnum(KelAtom("KelTextPlacement"), 0)));
    return table;
}

std::vector<std::string> presentKeys(const KelTable& table, const std::vector<const char*>& keys)
{
    std::vector<std::string> present;
    for (const char* key : keys) {
        if (table.entryExists(KelAtom(key)))
            present.push_back(key);
    }
    return present;
}

} // namespace

TEST(JavaButton, TablesOfANewButtonAndCheckBoxMatchTheirGoldens)
{
    struct Case {
        const char* className;
        const char* interactorName;
        const char* javaClass;
    };
    for (const Case& c : { Case { "KelJavaButtonView", "Java Button", "KelButton" },
                           Case { "KelJavaCheckBoxView", "Java Check Box", "KelCheckbox" } }) {
        SCOPED_TRACE(c.className);
        JavaOwned made = javaCreate(c.className);
        KelView* view = javaView(made);
        ASSERT_NE(view, nullptr);
        std::unique_ptr<KelTable> stored = javaProperties(*view, false);
        std::unique_ptr<KelTable> sheet = javaProperties(*view, true);
        EXPECT_EQ(javaAtomText(stored->get(KelAtom("Interactor Name"))), c.interactorName);
        EXPECT_EQ(javaAtomText(stored->get(KelAtom("Java Class Name"))), c.javaClass);
        EXPECT_FALSE(sheet->entryExists(KelAtom("Interactor Name")));
        EXPECT_FALSE(sheet->entryExists(KelAtom("Java Class Name")));
        const std::string stem = c.className;
        EXPECT_EQ(kelCompareWithGolden(kelDumpTable(*stored), stem + ".stored.golden"), "");
        EXPECT_EQ(kelCompareWithGolden(kelDumpTable(*sheet), stem + ".sheet.golden"), "");
    }
    JavaOwned button = javaCreate("KelJavaButtonView");
    std::unique_ptr<KelTable> stored = javaProperties(*javaView(button), false);
    ASSERT_EQ(stored->getType(KelAtom("OK Cancel Neither")), kelShortType);
    EXPECT_EQ(static_cast<short>(stored->get(KelAtom("OK Cancel Neither"))), -1);
    EXPECT_EQ(javaPrettyName(*javaView(button)), "Button");
}

// Read back with a role, a button calls itself by it, binds its bridge to
// the shell's function of that role, is stored as a control, and takes the
// tab order of its role only when it had none.
TEST(JavaButton, ARoleReadBackBindsTheButtonAndOrdersItOnce)
{
    struct Case {
        short role;
        short tabOrder;
        const char* name;
        const char* bound;
        short tabOrderAfter;
    };
    const Case cases[] = {
        { 1, -1, "OK Button", "okView", 0 },
        { 0, -1, "Cancel Button", "cancelView", 1 },
        { 1, 5, "OK Button", "okView", 5 },
        { 0, 3, "Cancel Button", "cancelView", 3 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name + std::string(" tab order ") + std::to_string(c.tabOrder));
        KelTable stored;
        stored.set(KelAtom("OK Cancel Neither"), KelData(c.role));
        stored.set(KelAtom("Tab Order"), KelData(c.tabOrder));
        JavaOwned made = javaReadBack("KelJavaButtonView", stored);
        KelView* view = javaView(made);
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(javaPrettyName(*view), c.name);
        KelBridge* bridge = view->getBridge();
        ASSERT_NE(bridge, nullptr);
        EXPECT_STREQ(bridge->getFieldName().str(), c.bound);

        std::unique_ptr<KelTable> table = javaProperties(*view, false);
        ASSERT_EQ(table->getType(KelAtom("KelViewType")), kelEnumType);
        EXPECT_EQ(KelEnum(table->get(KelAtom("KelViewType"))).value(), 2);
        ASSERT_EQ(table->getType(KelAtom("Tab Order")), kelShortType);
        EXPECT_EQ(static_cast<short>(table->get(KelAtom("Tab Order"))), c.tabOrderAfter);
        EXPECT_EQ(static_cast<short>(table->get(KelAtom("OK Cancel Neither"))), c.role);
        EXPECT_EQ(bridge->getTabOrder(), c.tabOrderAfter);
        std::unique_ptr<KelTable> sheet = javaProperties(*view, true);
        EXPECT_EQ(static_cast<short>(sheet->get(KelAtom("Tab Order"))), c.tabOrderAfter);
        EXPECT_FALSE(sheet->entryExists(KelAtom("KelViewType")));
    }
    KelTable okStored;
    okStored.set(KelAtom("OK Cancel Neither"), KelData(static_cast<short>(1)));
    JavaOwned ok = javaReadBack("KelJavaButtonView", okStored);
    std::unique_ptr<KelTable> table = javaProperties(*javaView(ok), false);
    EXPECT_EQ(kelCompareWithGolden(kelDumpTable(*table), "KelJavaButtonView.ok.stored.golden"), "");
}

// The role, the name and the cached pretty name change only when a stored
// description is read, not from the sheet.
TEST(JavaButton, TheSheetLeavesTheRoleAndTheNames)
{
    KelTable stored;
    stored.set(KelAtom("OK Cancel Neither"), KelData(static_cast<short>(1)));
    JavaOwned made = javaReadBack("KelJavaButtonView", stored);
    KelView* view = javaView(made);
    ASSERT_NE(view, nullptr);
    std::unique_ptr<KelTable> sheet = javaProperties(*view, true);
    sheet->set(KelAtom("OK Cancel Neither"), KelData(static_cast<short>(0)));
    sheet->set(KelAtom("Interactor Name"), KelData(KelAtom("Renamed")));
    javaSetProperties(*view, *sheet, true);
    std::unique_ptr<KelTable> after = javaProperties(*view, false);
    EXPECT_EQ(static_cast<short>(after->get(KelAtom("OK Cancel Neither"))), 1);
    EXPECT_EQ(javaAtomText(after->get(KelAtom("Interactor Name"))), "Java Button");
    EXPECT_STREQ(view->getInteractorName().str(), "Java Button");
    EXPECT_EQ(javaPrettyName(*view), "OK Button");
}

// Whatever the base view wrote, neither form holds a key the Java control
// lacks; the views-library base itself keeps them, so the case is real.
TEST(JavaButton, NeitherFormHoldsTheKeysAJavaControlLacks)
{
    struct Case {
        const char* className;
        const char* baseClass;
        const std::vector<const char*>& removed;
        KelTable stored;
    };
    KelTable okRole = settingsForRemovedKeys();
    okRole.set(KelAtom("OK Cancel Neither"), KelData(static_cast<short>(1)));
    const Case cases[] = {
        { "KelJavaButtonView", "KelFunctionButton", kButtonRemoved, settingsForRemovedKeys() },
        { "KelJavaButtonView", "KelButtonView", kButtonRemoved, okRole },
        { "KelJavaCheckBoxView", "KelCheckboxView", kCheckBoxRemoved, settingsForRemovedKeys() },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.className);
        KelTable forBase(c.stored);
        JavaOwned base = javaReadBack(c.baseClass, forBase);
        ASSERT_NE(javaView(base), nullptr);
        for (bool full : { false, true }) {
            std::unique_ptr<KelTable> baseTable = javaProperties(*javaView(base), full);
            EXPECT_GE(presentKeys(*baseTable, c.removed).size(), 6u) << "the base writes most of them";
        }
        KelTable forJava(c.stored);
        JavaOwned java = javaReadBack(c.className, forJava);
        ASSERT_NE(javaView(java), nullptr);
        for (bool full : { false, true }) {
            SCOPED_TRACE(full ? "sheet" : "stored");
            std::unique_ptr<KelTable> table = javaProperties(*javaView(java), full);
            EXPECT_EQ(presentKeys(*table, c.removed), std::vector<std::string> {});
        }
    }
}

// A stored table read into a new view, and a copy made through the
// meta-object, give the same stored table again.
TEST(JavaButton, AStoredTableReadBackGivesItself)
{
    struct Case {
        const char* className;
        short role;
    };
    for (const Case& c : { Case { "KelJavaButtonView", -1 }, Case { "KelJavaButtonView", 1 },
                           Case { "KelJavaButtonView", 0 }, Case { "KelJavaCheckBoxView", -1 } }) {
        SCOPED_TRACE(c.className + std::string(" role ") + std::to_string(c.role));
        KelTable described = settingsForRemovedKeys();
        described.set(KelAtom("Caption"), KelData(KelString("Press")));
        if (c.role != -1)
            described.set(KelAtom("OK Cancel Neither"), KelData(c.role));
        JavaOwned first = javaReadBack(c.className, described);
        ASSERT_NE(javaView(first), nullptr);
        std::unique_ptr<KelTable> stored = javaProperties(*javaView(first), false);
        const std::string once = kelDumpTable(*stored);

        JavaOwned second = javaReadBack(c.className, *stored);
        EXPECT_EQ(kelDumpTable(*javaProperties(*javaView(second), false)), once);

        JavaOwned copy = javaHold(first->kelGetMetaObject()->create(first.get()));
        ASSERT_NE(javaView(copy), nullptr);
        EXPECT_EQ(kelDumpTable(*javaProperties(*javaView(copy), false)), once);
        EXPECT_EQ(javaPrettyName(*javaView(copy)), javaPrettyName(*javaView(first)));
    }
}

// Each Java button connects itself, when made and when copied, through the
// button connection that every object's class table offers; the desktop
// button it is built on asks for none and stays unconnected.
TEST(JavaButton, EachButtonIsConnectedThroughItsObjectConnection)
{
    auto connectionOf = [](const JavaOwned& made) {
        auto* object = dynamic_cast<KelObject*>(made.get());
        return object ? object->getConnectionId() : short(-2);
    };
    for (const char* className :
         { "KelJavaButtonView", "KelJavaBitmapButtonView", "KelJavaURLButtonView", "KelJavaURLBitmapButtonView" }) {
        SCOPED_TRACE(className);
        JavaOwned button = javaCreate(className);
        ASSERT_NE(button, nullptr);
        EXPECT_GE(connectionOf(button), 0);
        JavaOwned copy = javaHold(button->kelGetMetaObject()->create(button.get()));
        EXPECT_GE(connectionOf(copy), 0);
        EXPECT_NE(connectionOf(copy), connectionOf(button)) << "a connection of its own";
    }
    EXPECT_EQ(connectionOf(javaCreate("KelFunctionButton")), -1);
}
