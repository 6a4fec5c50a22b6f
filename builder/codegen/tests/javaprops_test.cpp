// The Java writer's property-name tables and its value holders: every
// stored name with its constant, names in neither table, the stand-in atom
// table, one holder statement per value tag, and the escaping of texts.
#include "codegen/javaprops.hpp"
#include "codegen/javawrit.hpp"

#include <color.hpp>
#include <enumvalue.hpp>
#include <keldata.hpp>
#include <table.hpp>

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

// One data line of the expected table. `alias` decides which of the two stored tables the entry is
// compared with.
struct Entry {
    bool alias;
    std::string name;
    std::string constant;
};

// Rereads the data file on each call and keeps its line order, which the table comparison depends
// on. Blank lines and lines starting with '#' are skipped. A file that cannot be opened gives an
// empty list, which the count assertion in the first test turns into a failure.
std::vector<Entry> expectedEntries()
{
    std::vector<Entry> entries;
    std::ifstream in(CODEGEN_TEST_DATA "/javaproperties.txt");
    std::string text;
    while (std::getline(in, text)) {
        if (text.empty() || text[0] == '#')
            continue;
        // Fields are separated by two tabs. For "P\tfoo\tkelFoo" the tabs sit at 1 and 5, so the
        // name is the 3 characters from 2 and the constant is everything from 6. Only a leading
        // 'A' marks an alias; any other first character counts as primary.
        const std::size_t first = text.find('\t');
        const std::size_t second = text.find('\t', first + 1);
        entries.push_back({ text[0] == 'A', text.substr(first + 1, second - first - 1), text.substr(second + 1) });
    }
    return entries;
}

// Runs one value through a fresh writer, so the returned text holds that value's statements alone.
// The holder's name and the writer's yes or no come back through the reference parameters.
std::string holderOutput(const KelData& value, std::string& holder, bool& named)
{
    std::ostringstream out;
    KelJavaViewWriter writer(out, nullptr, false);
    KelString name;
    named = writer.holderName(value, name);
    const char* chars = name;
    // A std::string must not be built from a null pointer, so a null name becomes an empty one.
    holder = chars ? chars : "";
    return out.str();
}

} // namespace

TEST(JavaPropertyNames, EveryStoredNameGivesItsConstantInTableOrder)
{
    const std::vector<Entry> expected = expectedEntries();
    // These are assertions rather than expectations because the loop below indexes both tables by
    // running counters; 150 names and 15 aliases make up the 165 entries.
    ASSERT_EQ(expected.size(), 165u);
    ASSERT_EQ(kelJavaPropertyNameCount, 150);
    ASSERT_EQ(kelJavaPropertyAliasCount, 15);
    long primary = 0;
    long alias = 0;
    for (const Entry& entry : expected) {
        SCOPED_TRACE(entry.name);
        // Each table has its own cursor, so the file may mix the two kinds freely, but within one
        // kind its order must match the stored order.
        const KelJavaPropertyEntry& stored
            = entry.alias ? kelJavaPropertyAliases[alias++] : kelJavaPropertyNames[primary++];
        EXPECT_STREQ(stored.fName.str(), entry.name.c_str());
        EXPECT_STREQ(static_cast<const char*>(stored.fConstant), entry.constant.c_str());
        // Starts as the opposite of the expected answer, so the check fails if the lookup leaves
        // it untouched.
        bool found = false;
        EXPECT_STREQ(KelJavaViewWriter::javaPropertyName(KelAtom(entry.name.c_str()), found), entry.constant.c_str());
        EXPECT_TRUE(found);
    }
}

TEST(JavaPropertyNames, ANameInNeitherTableAnswersItsOwnText)
{
    for (const char* name : { "Accelerator", "number of rows", "Close Window On Double Click", "kelTitle" }) {
        SCOPED_TRACE(name);
        bool found = true;
        EXPECT_STREQ(KelJavaViewWriter::javaPropertyName(KelAtom(name), found), name);
        EXPECT_FALSE(found);
    }
}

TEST(JavaPropertyNames, TheStandInAtomTableDefinesEveryConstant)
{
    std::ifstream in(BUILDER_JAVA_STANDINS "/tarnwick32/KelAtomTable.java");
    ASSERT_TRUE(in) << "the stand-in package is missing";
    std::set<std::string> defined;
    std::string text;
    while (std::getline(in, text)) {
        // The constant's name runs from the end of this prefix to the next space. With the prefix
        // at column 4 and 24 characters long, "kelTitle = 5;" starts at 28 and its space is at 36,
        // giving 36 - 4 - 24 = 8 characters. A declaration therefore needs a space before its
        // equals sign.
        const std::string head = "public static final int ";
        const std::size_t at = text.find(head);
        if (at != std::string::npos)
            defined.insert(text.substr(at + head.size(), text.find(' ', at + head.size()) - at - head.size()));
    }
    for (const Entry& entry : expectedEntries())
        EXPECT_EQ(defined.count(entry.constant), 1u) << entry.constant;
    EXPECT_EQ(defined.count("kelEndOfProperties"), 1u);
}

TEST(JavaHolders, EachValueTagWritesItsAssignmentAndNamesItsHolder)
{
    const std::string head = "    KelStaticDefines.";
    KelTable table(2);
    // An empty text with a holder, as for the booleans, means the holder is named but no statement
    // is written. The numbers sit on Java's limits: 65535 does not fit a Java short, so it has no
    // such cast, and 3000000000 exceeds 2147483647, so its literal needs the L suffix. The
    // enumeration writes two statements, so its text repeats the prefix in the middle.
    struct Case {
        const char* what;
        KelData value;
        std::string text;  // without the leading indentation and "KelStaticDefines."
        const char* holder;  // null: no holder, nothing written
    } cases[] = {
        { "unsigned char", KelData(static_cast<unsigned char>(200)), "kelUCharHolder.fValue = (short) 200;",
          "kelUCharHolder" },
        { "char", KelData(static_cast<char>(-5)), "kelCharHolder.fValue = (short) -5;", "kelCharHolder" },
        { "bool true", KelData(true), "", "kelBooleanTrueHolder" },
        { "bool false", KelData(false), "", "kelBooleanFalseHolder" },
        { "short", KelData(static_cast<short>(-7)), "kelShortHolder.fValue = (short) -7;", "kelShortHolder" },
        { "unsigned short", KelData(static_cast<unsigned short>(65535)), "kelUShortHolder.fValue = 65535;",
          "kelUShortHolder" },
        { "int", KelData(-2147483647), "kelIntHolder.fValue = -2147483647;", "kelIntHolder" },
        { "unsigned int in the int range", KelData(2147483647U), "kelUIntHolder.fValue = (long) 2147483647;",
          "kelUIntHolder" },
        { "unsigned int past it", KelData(3000000000U), "kelUIntHolder.fValue = (long) 3000000000L;",
          "kelUIntHolder" },
        { "long", KelData(-12L), "kelLongHolder.fValue = (long) -12;", "kelLongHolder" },
        { "unsigned long past the int range", KelData(4294967295UL),
          "kelULongHolder.fValue = (long) 4294967295L;", "kelULongHolder" },
        { "float", KelData(1.5f), "kelFloatHolder.fValue = (float) 1.5;", "kelFloatHolder" },
        { "double", KelData(0.25), "kelDoubleHolder.fValue = (double) 0.25;", "kelDoubleHolder" },
        { "atom", KelData(KelAtom("Plain Text")), "kelStringHolder.fValue = \"Plain Text\";", "kelStringHolder" },
        { "string", KelData(KelString("say \"hi\" C:\\dir\nnext")),
          "kelStringHolder.fValue = \"say \\\"hi\\\" C:\\\\dir\\nnext\";", "kelStringHolder" },
        { "enumeration", KelData(KelEnum(KelAtom("BldSampleShipping"), 1)),
          "kelEnumHolder.fName = \"BldSampleShipping\";\r\n" + head + "kelEnumHolder.fValue = 1;",
          "kelEnumHolder" },
        { "value of no enumeration", KelData(KelEnum(KelAtom("NoSuchEnumeration"), 3)),
          "kelShortHolder.fValue = (short) 3;", "kelShortHolder" },
        { "colour", KelData(KelColor(10, 20, 30)), "kelColorHolder.fValue = new Color(10, 20, 30);",
          "kelColorHolder" },
        { "nil", KelData(), "", nullptr },
        { "table", KelData(&table), "", nullptr },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string holder;
        bool named = false;
        const std::string written = holderOutput(c.value, holder, named);
        // The prefix and line end are added only when a statement is expected; otherwise the
        // output must be wholly empty.
        EXPECT_EQ(written, c.text.empty() ? std::string() : head + c.text + "\r\n");
        EXPECT_EQ(named, c.holder != nullptr);
        // Comparing a std::string with a null pointer is undefined, so the name is checked only
        // where one is expected.
        if (c.holder) {
            EXPECT_EQ(holder, c.holder);
        }
    }
}

TEST(JavaHolders, TheHolderTableHasAnEntryForEveryTagUpToTwelve)
{
    std::ostringstream out;
    KelJavaViewWriter writer(out, nullptr, false);
    ASSERT_EQ(kelJavaHolderNameCount, 13);
    // The position is the tag, so the order matters: char at 2 comes before unsigned char at 3.
    // Tags 0, 1 and 12 have no name here.
    const char* const expected[13] = {
        "", "", "kelCharHolder", "kelUCharHolder", "kelShortHolder", "kelUShortHolder", "kelIntHolder",
        "kelUIntHolder", "kelLongHolder", "kelULongHolder", "kelFloatHolder", "kelDoubleHolder", "",
    };
    for (int tag = 0; tag < 13; ++tag) {
        // EXPECT_STREQ tells null from "", so this lets a tag without a holder be stored either
        // way.
        const char* name = kelJavaHolderNames[tag];
        EXPECT_STREQ(name ? name : "", expected[tag]) << tag;
    }
}

TEST(JavaEscapes, TextsInLiteralsAndCommentsAreEscapedWhole)
{
    struct Case {
        const char* text;
        const char* escaped;
    } cases[] = {
        { "Order Entry", "Order Entry" },
        { "a \"b\"", "a \\\"b\\\"" },
        { "C:\\dir", "C:\\\\dir" },
        { "line\nbreak", "line\\nbreak" },
        { "cr\r tab\t bs\b ff\f", "cr\\r tab\\t bs\\b ff\\f" },
        { "\x01" "2", "\\0012" },
        { "bell\a", "bell\\007" },
        { "del\x7f", "del\\u007f" },
        { "caf\xe9", "caf\\u00e9" },
        // A backslash and "u" would otherwise read as a character escape.
        { "\\u0041", "\\\\u0041" },
        { "", "" },
    };
    for (const Case& c : cases)
        EXPECT_STREQ(static_cast<const char*>(KelJavaViewWriter::escapeJavaString(c.text)), c.escaped) << c.text;
}

TEST(JavaNames, OnlyDottedJavaIdentifiersAreClassNames)
{
    // The rule applies to each part between dots: it must not be empty or start with a digit,
    // which is why "shop.2draw.Row" fails although its first part is fine. Underscores, dollar
    // signs and later digits are accepted.
    struct Case {
        const char* text;
        bool accepted;
    } cases[] = {
        { "OrderRow", true },       { "shop.draw.OrderRow", true }, { "_a$1.B2", true },
        { "", false },              { "2Row", false },              { "shop..Row", false },
        { ".Row", false },          { "Row.", false },              { "Row(); evil()", false },
        { "shop.2draw.Row", false }, { "Row Painter", false },
    };
    for (const Case& c : cases)
        EXPECT_EQ(KelJavaViewWriter::isJavaQualifiedName(c.text), c.accepted) << c.text;
}
