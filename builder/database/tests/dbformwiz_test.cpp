// The database form wizard on a SQLite database of two tables through the
// ODBC source: the tables and columns it lists, its page moves and the
// enabling of its buttons, and the persistent class it makes.
#include "database/dbman.hpp"

#include "classes/classel.hpp"
#include "classes/memberel.hpp"
#include "tests/fixtures/classproject.hpp"

#include <datasource.hpp>
#include <dialog.hpp>

#include <gtest/gtest.h>

#include <dlfcn.h>
#include <filesystem>
#include <string>
#include <vector>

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

} // namespace

TEST_F(DBFormWizard, AScriptedRunMakesAPersistentClassOfTheChosenColumns)
{
    if (!openShop())
        GTEST_SKIP() << "the SQLite ODBC source cannot be had";
    KelDBFormWizard wizard;
    wizard.reset();
    wizard.init();
    long book = -1;
    for (long i = 0; i < wizard.fDBTables.length(); ++i)
        if (str(wizard.fDBTables[i]->fName) == "Book")
            book = i;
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
        EXPECT_EQ(field->fieldLength(), column->fLength);
        EXPECT_EQ(std::string(field->getDBColumnName().str()), expected[i]);
        if (expected[i] == "Title") {
            EXPECT_EQ(field->fieldLength(), 40);
            EXPECT_EQ(str(column->fType), "KelString");
        }
    }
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
        for (long i = 0; i < wizard.fDBTables.length(); ++i)
            if (str(wizard.fDBTables[i]->fName) == "Odd")
                wizard.fDBTables.singleSelectAt(i);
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
