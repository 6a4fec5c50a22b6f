// The database form wizard on a SQLite database of two tables through the
// ODBC source: the tables and columns it lists, its page moves and the
// enabling of its buttons, and the persistent class it makes.
#include "database/dbman.hpp"

#include "classes/classel.hpp"
#include "classes/memberel.hpp"
#include "tests/fixtures/classproject.hpp"
#include "tests/fixtures/dialogscript.hpp"

#include <client.hpp>
#include <datasource.hpp>
#include <dialog.hpp>
#include <shell.hpp>
#include <style.hpp>
#include <viewhooks.hpp>

#include <platform/user.hpp>
#include <platform/window.hpp>

#include <gtest/gtest.h>

#include <dlfcn.h>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

void expectViewsGolden(HWND window, const std::string& name);

using namespace projtesting;

namespace {

std::string str(const KelString& value)
{
    const char* chars = value;
    return chars ? chars : "";
}

KelDialogReason acceptDependencies(KelProjectElement&)
{
    return kelOKCallback;
}

// The index of the table in the wizard's list; -1 when it is not listed.
long tableIndex(KelDBFormWizard& wizard, const char* name)
{
    for (long i = 0; i < wizard.fDBTables.length(); ++i)
        if (str(wizard.fDBTables[i]->fName) == name)
            return i;
    return -1;
}

std::vector<std::string> columnNames(KelArray<KelDBColumn>& list)
{
    std::vector<std::string> out;
    for (long i = 0; i < list.length(); ++i)
        out.push_back(str(list[i]->fName));
    return out;
}

class DBFormWizard : public ClassProject {
protected:
    DBFormWizard() : ClassProject(&acceptDependencies) { openTypes(); }
    ~DBFormWizard() override
    {
        project().fCurrentDataSource = nullptr;
        if (fSource)
            fSource->shutdownDataSrc();
    }

    // The SQLite source with the tables "Book" and "Shelf"; false when it
    // cannot be had.
    bool openShop()
    {
        const std::string driver = "/usr/lib/i386-linux-gnu/odbc/libsqlite3odbc.so";
        if (!std::filesystem::exists(driver))
            return false;
        dlopen("libodbcinst.so.2", RTLD_NOW | RTLD_NODELETE);
        fSource = dynamic_cast<KelDataSource*>(KelProbeObject::createFromName(KelAtom("KelODBCDataSource"), nullptr));
        if (!fSource)
            return false;
        fSource->fName = KelString(("DRIVER=" + driver + ";DATABASE=" + fScope.path("shop.db")).c_str());
        if (!fSource->initDataSrc(2))
            return false;
        for (const char* statement :
             { "create table \"Book\" (\"ID\" INTEGER primary key, \"Title\" VARCHAR(40), \"Pages\" INTEGER, "
               "\"Price\" DOUBLE, \"Cover\" BLOB)",
               "create table \"Shelf\" (\"ID\" INTEGER primary key, \"Label\" VARCHAR(12))" })
            if (!fSource->executeSQL(KelString(statement), {}, true))
                return false;
        project().fCurrentDataSource = static_cast<KelDataSource*>(fSource);
        return true;
    }

    KelRef<KelDataSource> fSource;
};

using dialogscript::boxes;
using dialogscript::functionButton;
using dialogscript::paint;

// Opens the dialogs headless; the script of the dialog's name runs while
// it is up and answers how it ends (Cancel without a script).
class ScriptedClient : public KelLocalClient {
public:
    KelDialogReason createDialogWait(KelObject* object, KelDialogArg& arg) override
    {
        const std::string name = arg.fDialogName.str();
        fOpened.push_back(name);
        KelRef<KelDialog> dialog(createDialog(object, arg));
        KelShell* shell = kelShellOfDialog(dialog);
        if (!shell)
            return kelCreateFailed;
        const auto script = fScripts.find(name);
        const KelDialogReason reason = script != fScripts.end() ? script->second(*shell) : kelCancelCallback;
        dialogscript::close(*dialog, reason == kelOKCallback ? kelCloseOK : kelCloseCancel);
        return reason;
    }
    std::map<std::string, std::function<KelDialogReason(KelShell&)>> fScripts;
    std::vector<std::string> fOpened;
};

// The wizard's dialogs drawn headless with the builder's fonts.
class DBWizardDialogs : public DBFormWizard {
protected:
    DBWizardDialogs() : fCurrent(&fClient)
    {
        twResetWindows();
        twSetFontRendering(TW_FONTS_BUILTIN);
        KelStyle::deleteStyleList();
        KelStyle::initializeStyleList();
        KelStyle::updateSystemStyle();
    }
    ~DBWizardDialogs() override
    {
        KelStyle::deleteStyleList();
        twResetWindows();
    }

    ScriptedClient fClient;
    KelCurrentClientSwitch fCurrent;
};

} // namespace

TEST_F(DBFormWizard, AScriptedRunMakesAPersistentClassOfTheChosenColumns)
{
    if (!openShop())
        GTEST_SKIP() << "the SQLite ODBC source cannot be had";
    KelDBFormWizard wizard;
    wizard.reset();
    wizard.init();
    const long book = tableIndex(wizard, "Book");
    ASSERT_GE(book, 0) << "the data source's tables are listed";
    wizard.fDBTables.singleSelectAt(book);
    wizard.tableSelected();
    EXPECT_EQ(str(wizard.fClassName), "Book");
    const std::vector<std::string> listed = columnNames(wizard.fCurrentColumnList);
    ASSERT_GE(listed.size(), 4u);

    // Each step, then the page, whether Back and Next are enabled, and the
    // button deck's card.
    struct Step {
        const char* what;
        void (KelDBFormWizard::*act)();
        int page;
        bool back;
        bool next;
        int finish;
    };
    const Step steps[] = {
        { "to the fields", &KelDBFormWizard::incrementWizard, 1, true, false, 0 },
        { "all chosen", &KelDBFormWizard::addAllToColumnList, 1, true, true, 0 },
        { "none chosen", &KelDBFormWizard::removeAllFromColumnList, 1, true, false, 0 },
        { "one chosen", &KelDBFormWizard::addToColumnList, 1, true, true, 0 },
        { "to the form type", &KelDBFormWizard::incrementWizard, 2, true, true, 1 },
        { "a simple form", nullptr, 2, true, true, 0 },
        { "to the geometry", &KelDBFormWizard::incrementWizard, 3, true, true, 1 },
        { "back", &KelDBFormWizard::decrementWizard, 2, true, true, 0 },
        { "back again", &KelDBFormWizard::decrementWizard, 1, true, true, 0 },
        { "back to the table", &KelDBFormWizard::decrementWizard, 0, false, true, 0 },
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        if (s.act) {
            (wizard.*s.act)();
        } else {
            wizard.fFormType = 1;
            wizard.layoutTypeChanged();
        }
        EXPECT_EQ(static_cast<int>(wizard.fWizardDeck), s.page);
        EXPECT_EQ(static_cast<bool>(wizard.fCanDecrement), s.back);
        EXPECT_EQ(static_cast<bool>(wizard.fCanIncrement), s.next);
        EXPECT_EQ(static_cast<int>(wizard.fFinishDeck), s.finish);
    }
    EXPECT_EQ(static_cast<int>(wizard.fNumberOfRows), 1) << "the chosen columns, when leaving the form type";

    // All columns but the first, then the last moved to the front.
    wizard.removeAllFromColumnList();
    wizard.addAllToColumnList();
    wizard.fUsedColumnList.singleSelectAt(0);
    wizard.removeFromColumnList();
    const long last = wizard.fUsedColumnList.length() - 1;
    wizard.fUsedColumnList.singleSelectAt(last);
    for (long i = last; i > 0; --i)
        wizard.moveUpInList();
    std::vector<std::string> expected(listed.begin() + 1, listed.end());
    std::rotate(expected.begin(), expected.end() - 1, expected.end());
    ASSERT_EQ(columnNames(wizard.fUsedColumnList), expected);

    wizard.fFormType = 0;
    KelClassEl* cls = wizard.generate();
    ASSERT_NE(cls, nullptr);
    EXPECT_EQ(std::string(cls->elementName().str()), "Book");
    ASSERT_EQ(cls->fFields.length(), static_cast<long>(expected.size()));
    for (long i = 0; i < cls->fFields.length(); ++i) {
        SCOPED_TRACE(expected[i]);
        auto* field = dynamic_cast<KelFieldEl*>(static_cast<KelProjectElement*>(cls->fFields[i]));
        ASSERT_NE(field, nullptr);
        KelDBColumn* column = wizard.fUsedColumnList[i];
        EXPECT_EQ(std::string(field->elementName().str()), expected[i]);
        EXPECT_EQ(std::string(field->fieldTypeName().str()), str(column->fType));
        // Only a string has a length; a number column's size is none
        // (a length 0 would make its type-in two characters wide).
        const bool text = str(column->fType) == "KelString";
        EXPECT_EQ(field->fieldLength(), text ? column->fLength : -1L);
        EXPECT_EQ(std::string(field->getDBColumnName().str()), expected[i]);
        if (expected[i] == "Title") {
            EXPECT_EQ(field->fieldLength(), 40);
            EXPECT_TRUE(text);
        }
    }
}

// A wizard made before its class table was there (here: let go of its
// connection) connects as a run starts: picking another table then names
// the class after it.
TEST_F(DBFormWizard, AWizardWithoutItsConnectionConnectsAsARunStarts)
{
    if (!openShop())
        GTEST_SKIP() << "the SQLite ODBC source cannot be had";
    KelDBFormWizard wizard;
    wizard.disconnect(true, true);
    wizard.reset();
    wizard.init();
    EXPECT_EQ(str(wizard.fClassName), str(wizard.fDBTables[0]->fName)) << "the first table is picked";
    wizard.fDBTables.singleSelectAt(tableIndex(wizard, "Shelf"));
    EXPECT_EQ(str(wizard.fClassName), "Shelf");
    EXPECT_EQ(columnNames(wizard.fCurrentColumnList), (std::vector<std::string> { "ID", "Label" }));
}

// A column whose name no field may have goes through "Change Field Name":
// Cancel leaves that column out and says so; an accepted name is used,
// and a name taken already in the class gets a free one.
TEST_F(DBFormWizard, ARefusedFieldNameIsAskedForOrTheColumnLeftOut)
{
    if (!openShop())
        GTEST_SKIP() << "the SQLite ODBC source cannot be had";
    ASSERT_TRUE(fSource->executeSQL(
        KelString("create table \"Odd\" (\"ID\" INTEGER primary key, \"class\" INTEGER, \"fSize\" INTEGER, "
                  "\"new\" INTEGER)"),
        {}, true));
    static int asked;
    static int (*answer)(KelDBFormWizard&);
    auto* saved = KelDBFormWizard::fFieldNameDialogFunc.get();
    KelDBFormWizard::fFieldNameDialogFunc = [](KelDBFormWizard& wizard) {
        ++asked;
        return answer(wizard);
    };
    struct Case {
        const char* what;
        int (*dialog)(KelDBFormWizard&);
        std::vector<std::string> fields;
        size_t messages;
    };
    const Case cases[] = {
        { "cancelled", [](KelDBFormWizard&) { return 2; }, { "fSize" }, 2 },
        { "renamed", [](KelDBFormWizard& w) {
              w.fFieldName = KelString("fSize");
              return 0;
          },
          { "fSize", "fSize1", "fSize2" }, 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        twResetMessageBoxes();
        asked = 0;
        answer = c.dialog;
        KelDBFormWizard wizard;
        wizard.reset();
        wizard.init();
        wizard.fDBTables.singleSelectAt(tableIndex(wizard, "Odd"));
        wizard.tableSelected();
        wizard.fClassName = KelString(c.messages ? "OddOut" : "OddIn");
        for (long i = wizard.fCurrentColumnList.length() - 1; i >= 0; --i)
            if (str(wizard.fCurrentColumnList[i]->fName) == "ID")
                wizard.fCurrentColumnList.removeAt(i, 1, false);
        wizard.addAllToColumnList();
        KelClassEl* cls = wizard.generate();
        ASSERT_NE(cls, nullptr);
        std::vector<std::string> fields;
        for (long i = 0; i < cls->fFields.length(); ++i)
            fields.push_back(cls->fFields[i]->elementName().str());
        EXPECT_EQ(fields, c.fields);
        EXPECT_EQ(asked, 2) << "once for each refused name";
        EXPECT_EQ(twLastMessageBoxes().size(), c.messages);
    }
    KelDBFormWizard::fFieldNameDialogFunc = saved;
}

// Each dialog of the wizard and of the type resolution is made from its
// description with every view found: no view-creation error is shown. The
// type resolution's rows each show their type and its choice.
TEST_F(DBWizardDialogs, EachDialogIsBuiltWithoutAViewCreationError)
{
    if (!openShop())
        GTEST_SKIP() << "the SQLite ODBC source cannot be had";
    KelRef<KelDBManager> manager = new KelDBManager;
    KelDBFormWizard& wizard = manager->fFormWizard;
    wizard.reset();
    wizard.init();
    manager->initTypeList(nullptr);
    ASSERT_GT(manager->fTypeInfoList.length(), 0);
    KelRef<KelDBTypeInfo> row = manager->fTypeInfoList[0];
    struct Case {
        KelObject* object;
        const char* dialog;
        const char* golden;
    };
    const Case cases[] = {
        { &wizard, "Wizard View", nullptr },
        { &wizard, "Change Field Name", nullptr },
        { manager, "Type Resolution", "dbwiz-type-resolution" },
        { row, "Row", "dbwiz-row" },
    };
    const unsigned long managerHeld = manager->getRefCount();
    const unsigned long wizardHeld = wizard.getRefCount();
    const unsigned long rowHeld = row->getRefCount();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dialog);
        twResetMessageBoxes();
        bool shown = false;
        fClient.fScripts[c.dialog] = [&](KelShell& shell) {
            shown = true;
            paint(shell);
            if (c.golden)
                expectViewsGolden(shell.getHWND(), c.golden);
            return kelCancelCallback;
        };
        KelDialogArg arg { KelAtom(c.dialog) };
        fClient.createDialogWait(c.object, arg);
        EXPECT_TRUE(shown);
        EXPECT_EQ(boxes(), "");
    }
    // Closed, the dialogs hold nothing of what they showed.
    EXPECT_EQ(manager->getRefCount(), managerHeld);
    EXPECT_EQ(wizard.getRefCount(), wizardHeld);
    EXPECT_EQ(row->getRefCount(), rowHeld);
}

// A run from the database desk through the real dialog: the buttons are
// pressed only while enabled, as a user could; the table list's selection
// and the form type reach the wizard through its own connection; Finish
// makes the class of the chosen columns.
TEST_F(DBWizardDialogs, TheWizardsDialogIsDrivenPageByPageToFinish)
{
    if (!openShop())
        GTEST_SKIP() << "the SQLite ODBC source cannot be had";
    KelRef<KelDBManager> manager = new KelDBManager;
    KelDBFormWizard& wizard = manager->fFormWizard;
    std::vector<std::string> record;
    fClient.fScripts["Wizard View"] = [&](KelShell& shell) {
        EXPECT_EQ(boxes(), "") << "every view of the dialog is found";
        KelFunctionButton* next = functionButton(shell, "incrementWizard");
        KelFunctionButton* back = functionButton(shell, "decrementWizard");
        if (!next || !back) {
            ADD_FAILURE() << "no page buttons";
            return kelCancelCallback;
        }
        auto press = [&](const char* function) {
            KelFunctionButton* pressed = functionButton(shell, function);
            if (!pressed || pressed->isDisabledByRequest()) {
                ADD_FAILURE() << function << " cannot be pressed";
                return;
            }
            pressed->buttonPressed();
        };
        const long book = tableIndex(wizard, "Book");
        const long shelf = tableIndex(wizard, "Shelf");
        if (book < 0 || shelf < 0) {
            ADD_FAILURE() << "the tables are not listed";
            return kelCancelCallback;
        }
        struct Step {
            const char* what;
            std::function<void()> act;
            const char* className;
            int page;
            bool next;
            bool back;
            int finish;
        };
        const Step steps[] = {
            { "Shelf picked", [&] { wizard.fDBTables.singleSelectAt(shelf); }, "Shelf", 0, true, false, 0 },
            { "Book picked", [&] { wizard.fDBTables.singleSelectAt(book); }, "Book", 0, true, false, 0 },
            { "its double click", [&] { wizard.fDBTables.superSelectAt(book); }, "Book", 1, false, true, 0 },
            { ">>", [&] { press("addAllToColumnList"); }, "Book", 1, true, true, 0 },
            { "<", [&] { press("removeFromColumnList"); }, "Book", 1, true, true, 0 },
            { "Next", [&] { press("incrementWizard"); }, "Book", 2, true, true, 1 },
            { "Simple Form", [&] { wizard.fFormType = 1; }, "Book", 2, true, true, 0 },
            { "Next", [&] { press("incrementWizard"); }, "Book", 3, true, true, 1 },
            { "Back", [&] { press("decrementWizard"); }, "Book", 2, true, true, 0 },
            { "Object Only", [&] { wizard.fFormType = 0; }, "Book", 2, true, true, 1 },
        };
        for (const Step& s : steps) {
            SCOPED_TRACE(s.what);
            s.act();
            EXPECT_EQ(str(wizard.fClassName), s.className);
            EXPECT_EQ(static_cast<int>(wizard.fWizardDeck), s.page);
            EXPECT_EQ(!next->isDisabledByRequest(), s.next);
            EXPECT_EQ(!back->isDisabledByRequest(), s.back);
            EXPECT_EQ(static_cast<int>(wizard.fFinishDeck), s.finish);
            // The chosen columns, and the geometry with the pixel and row
            // settings greyed while the form is vertical.
            const std::string what = s.what;
            if (what == "<" || s.page == 3) {
                paint(shell);
                expectViewsGolden(shell.getHWND(), what == "<" ? "dbwiz-fields-page" : "dbwiz-geometry-page");
            }
        }
        record.push_back(str(wizard.fClassName));
        return kelOKCallback;
    };
    twResetMessageBoxes();
    manager->invokeFormWizard();
    EXPECT_EQ(fClient.fOpened, std::vector<std::string> { "Wizard View" });
    ASSERT_EQ(record, std::vector<std::string> { "Book" }) << "the table picked names the class";
    KelClassEl* made = cls("Book");
    ASSERT_NE(made, nullptr) << "Finish makes the class";
    std::vector<std::string> fields;
    for (long i = 0; i < made->fFields.length(); ++i)
        fields.push_back(made->fFields[i]->elementName().str());
    EXPECT_EQ(fields, (std::vector<std::string> { "Title", "Pages", "Price" })) << "the blob has no builder type";
}

// "Change Field Name" opened for each refused column: it shows why the
// name was refused; OK with a new name makes the field, Cancel leaves the
// column out and says so.
TEST_F(DBWizardDialogs, TheFieldNameDialogShowsTheReasonAndTakesANameOrSkips)
{
    if (!openShop())
        GTEST_SKIP() << "the SQLite ODBC source cannot be had";
    ASSERT_TRUE(fSource->executeSQL(
        KelString("create table \"Odd\" (\"class\" INTEGER, \"new\" INTEGER, \"fSize\" INTEGER)"), {}, true));
    KelDBFormWizard wizard;
    wizard.reset();
    wizard.init();
    wizard.fDBTables.singleSelectAt(tableIndex(wizard, "Odd"));
    ASSERT_EQ(str(wizard.fClassName), "Odd");
    wizard.addAllToColumnList();
    std::vector<std::string> asked;
    fClient.fScripts["Change Field Name"] = [&](KelShell& shell) {
        EXPECT_NE(str(wizard.fFieldError), "") << "the reason is shown";
        asked.push_back(str(wizard.fFieldName));
        if (asked.size() > 3) {
            ADD_FAILURE() << "the name is asked for again and again";
            wizard.fFieldName = KelString("fEnough");
            return kelOKCallback;
        }
        if (asked.size() == 1) {
            EXPECT_EQ(boxes(), "") << "every view of the dialog is found";
            paint(shell);
            expectViewsGolden(shell.getHWND(), "dbwiz-change-field-name");
            wizard.fFieldName = KelString("fClass");
            return kelOKCallback;
        }
        return kelCancelCallback;
    };
    twResetMessageBoxes();
    KelClassEl* made = wizard.generate();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(asked, (std::vector<std::string> { "class", "new" }));
    std::vector<std::string> fields;
    for (long i = 0; i < made->fFields.length(); ++i)
        fields.push_back(made->fFields[i]->elementName().str());
    EXPECT_EQ(fields, (std::vector<std::string> { "fClass", "fSize" }));
    ASSERT_EQ(twLastMessageBoxes().size(), 1u) << "the skipped column is told";
    EXPECT_NE(twLastMessageBoxes()[0].text.find("\"new\""), std::string::npos);
}
