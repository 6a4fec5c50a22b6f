// The type property object and the name checks: which words are reserved
// with and without the database words, which names are identifiers, and
// what a refused name says and shows.
#include "tests/fixtures/projfixtures.hpp"

#include "window/propobj.hpp"

#include <platform/user.hpp>
#include <proplist.hpp>

#include <gtest/gtest.h>

#include <string>

using namespace projtesting;

namespace {

std::string text(const KelString& value)
{
    const char* chars = value;
    return chars ? chars : "";
}

struct KeywordCase {
    const char* name;
    bool sqlOnEntry;
    bool reserved;
    bool sqlAfter;
};

TEST(NameChecks, KeywordsIgnoreCaseAndTheDatabaseWordsOnlyCountWithTheFlag)
{
    const KeywordCase cases[] = {
        { "while", false, true, false },  { "while", true, true, true },   { "Class", false, true, false },
        { "WinMain", false, true, false }, { "enum tag", false, true, false }, { "select", false, false, false },
        { "select", true, true, true },   { "name", false, false, false }, { "Name", true, true, true },
        { "widget", true, false, false }, { "widget", false, false, false },
    };
    for (const KeywordCase& c : cases) {
        bool sql = c.sqlOnEntry;
        EXPECT_EQ(KelTypePropertyObject::isKeyword(KelString(c.name), sql), c.reserved)
            << c.name << " with the flag " << c.sqlOnEntry;
        EXPECT_EQ(sql, c.sqlAfter) << c.name << " with the flag " << c.sqlOnEntry;
    }
}

TEST(NameChecks, LegalIdentifiers)
{
    const std::pair<const char*, bool> cases[] = {
        { "", false },  { "1abc", false }, { "my-class", false }, { "a b", false }, { "ab$", false },
        { "_12", true }, { "_", true },     { "Order_2x", true },  { "z", true },
    };
    for (const auto& [name, legal] : cases)
        EXPECT_EQ(KelTypePropertyObject::isLegalCppName(KelString(name), true), legal) << '"' << name << '"';
}

class GoodClassName : public ::testing::Test {
protected:
    GoodClassName()
    {
        fScope.project().fName = KelString("Ledger");
        twResetMessageBoxes();
        KelPropertyListView::fMessageDisplayed = false;
    }
    ~GoodClassName() override
    {
        twResetMessageBoxes();
        KelPropertyListView::fMessageDisplayed = false;
    }

    FrameScope fScope;
};

TEST_F(GoodClassName, RefusalsSayWhyAndOnlyClassKindsClashWithTheProjectName)
{
    struct Case {
        const char* name;
        int kind;
        bool checkSql;
        const char* message; // null: accepted
    };
    const Case cases[] = {
        { "Class", 0, false, "'Class' is a reserved C++, SQL or system keyword, and cannot be used in this context." },
        { "select", 6, true, "'select' is a reserved C++, SQL or system keyword, and cannot be used in this context." },
        { "select", 0, false, nullptr },
        { "2nd", 0, false, "'2nd' is not a legal C++ identifier." },
        { "ledger", 0, false, "You cannot name a class with the same name as the project name." },
        { "LEDGER", 6, false, "You cannot name a class with the same name as the project name." },
        { "Ledger", 9, false, "You cannot name a class with the same name as the project name." },
        { "Ledger", 3, false, nullptr },
        { "Ledger", 1, true, nullptr },
        { "Invoice", 0, true, nullptr },
    };
    for (const Case& c : cases) {
        KelString message("untouched");
        const bool good = KelTypePropertyObject::isGoodClassName(
            KelString(c.name), static_cast<KelProjectElement::ProjectKind>(c.kind), message, false, c.checkSql);
        EXPECT_EQ(good, c.message == nullptr) << c.name << " as kind " << c.kind;
        EXPECT_EQ(text(message), c.message ? c.message : "untouched") << c.name << " as kind " << c.kind;
    }
    EXPECT_TRUE(twLastMessageBoxes().empty());
    EXPECT_FALSE(KelPropertyListView::fMessageDisplayed);
}

TEST_F(GoodClassName, AShownRefusalIsAnExclamationBoxAndTellsThePropertyList)
{
    KelString message;
    EXPECT_FALSE(KelTypePropertyObject::isGoodClassName(KelString("a-b"), KelProjectElement::kelPlainElement, message,
                                                        true, false));
    const auto boxes = twLastMessageBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].caption, "Error: Bad Name");
    EXPECT_EQ(boxes[0].text, "'a-b' is not a legal C++ identifier.");
    EXPECT_EQ(boxes[0].style & MB_ICONMASK, static_cast<UINT>(MB_ICONEXCLAMATION));
    EXPECT_EQ(boxes[0].style & MB_TYPEMASK, static_cast<UINT>(MB_OK));
    EXPECT_TRUE(KelPropertyListView::fMessageDisplayed);

    // An accepted name shows nothing and leaves the flag to its owner.
    KelPropertyListView::fMessageDisplayed = false;
    EXPECT_TRUE(KelTypePropertyObject::isGoodClassName(KelString("Invoice"), KelProjectElement::kelPlainElement,
                                                       message, true, true));
    EXPECT_EQ(twLastMessageBoxes().size(), 1u);
    EXPECT_FALSE(KelPropertyListView::fMessageDisplayed);
}

} // namespace
