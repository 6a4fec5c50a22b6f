// The text table format: the writer's exact layout (golden files), round
// trips, the scanner's tokens and errors, the refusals of the writer, and
// damaged text, which must fail with "SYNTAX_ERROR: ..." and never crash.
#include "ttab.hpp"

#include "binary.hpp"
#include "tests/btabtesting.hpp"
#include "values/keldataaccess.hpp"
#include "tests/enumtesting.hpp"
#include "kelapp.hpp"
#include "reportcapture.hpp"

#include <gtest/gtest.h>
#include <platform/afx_module.hpp>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

using namespace tabtest;

namespace {

std::string textOf(KelTable& table, bool indent = true, char indentChar = '\t', short step = 1)
{
    std::ostringstream out;
    KelTextTabOut(indent, indentChar, step).write(table, out, KelFilePath("t.kpj"));
    return out.str();
}

// Reads the text; the scan exception's message, or "null" for the null-table
// exception, or "" when it reads.
std::string readText(const std::string& text, KelTable& into)
{
    FILE* file = fmemopen(const_cast<char*>(text.data()), text.size(), "r");
    if (!file)
        file = std::tmpfile();
    try {
        KelTextTabIn().read(&into, file, KelFilePath("t.kpj"));
    } catch (KelTableScanException* e) {
        std::fclose(file);
        return static_cast<const char*>(e->message());
    } catch (KelNullTableException*) {
        std::fclose(file);
        return "null";
    }
    std::fclose(file);
    return "";
}

// The same, from a file read by its path, which the reader takes a block at
// a time; the file's name in a message is shown as "t.kpj".
std::string readTextByPath(const std::string& text, KelTable& into)
{
    TempDir dir;
    const std::string path = dir.file("t.kpj");
    writeBytes(path, { text.begin(), text.end() });
    try {
        KelTextTabIn().read(&into, KelFilePath(path.c_str()));
    } catch (KelTableScanException* e) {
        std::string message = static_cast<const char*>(e->message());
        const std::size_t at = message.find(path);
        return at == std::string::npos ? message : message.replace(at, path.size(), "t.kpj");
    } catch (KelNullTableException*) {
        return "null";
    }
    return "";
}

// Reads the text from a stream, a token at a time, and from a file, whose
// plain entries are read in runs: the two must report the same, or read the
// same tree.
std::string readBothWays(const std::string& text, KelTable& into)
{
    const std::string message = readText(text, into);
    KelTable byPath;
    EXPECT_EQ(readTextByPath(text, byPath), message) << text.substr(0, 60);
    if (message.empty()) {
        EXPECT_EQ(textOf(byPath), textOf(into)) << text.substr(0, 60);
    }
    return message;
}

// What reading the text reports, which must be the same from a stream and
// from a file.
std::string errorOf(const std::string& text)
{
    KelTable table;
    return readBothWays(text, table);
}

} // namespace

TEST(KelTextTabTest, ALayoutOfFourLines)
{
    KelTable table(4, false, false);
    table.set("a", KelData(5));
    EXPECT_EQ(textOf(table), "eTab growSize 4\n{ 1\n\t\"a\" i 5\n}\n");
}

TEST(KelTextTabTest, GoldenFilesAreWrittenAndReadBack)
{
    struct Golden {
        const char* file;
        KelTable* (*make)();
    };
    for (Golden golden : { Golden { "everykind.kpj", &makeEveryKindTable }, Golden { "nested.kpj", &makeNestedTable } }) {
        SCOPED_TRACE(golden.file);
        std::unique_ptr<KelTable> table(golden.make());
        const std::string text = textOf(*table);
        if (std::getenv("TW_REGENERATE_GOLDEN"))
            writeBytes(dataPath(golden.file), { text.begin(), text.end() });
        const std::vector<unsigned char> stored = readBytes(dataPath(golden.file));
        EXPECT_EQ(text, std::string(stored.begin(), stored.end()));

        KelTable read;
        KelTextTabIn().read(&read, KelFilePath(dataPath(golden.file).c_str()));
        EXPECT_TRUE(sameTable(*table, read, true));
    }
}

TEST(KelTextTabTest, LayoutsOfSequencesStringsAndBinaries)
{
    auto* ints = new KelTypedSeq(kelIntType, 3, true);
    for (int i = 1; i <= 7; ++i)
        ints->pushValue(KelData(i));
    KelTable table;
    table.set("s", KelData(ints));
    EXPECT_EQ(textOf(table), "eTab growSize 4\n{ 1\n\t\"s\" eSeq growSize 3 [ 7 i\n\t\t1 2 3 4 5\n\t\t6 7 \n\t]\n}\n");

    KelTable strings;
    strings.set("t", stringValue("\"\\\t\xe9"));
    const std::string text = textOf(strings);
    EXPECT_NE(text.find("\"t\" eStr 4 \"\\\"\\\\\\x09\\xe9\""), std::string::npos) << text;
    KelTable back;
    EXPECT_EQ(readText(text, back), "");
    EXPECT_TRUE(sameTable(strings, back));

    std::vector<unsigned char> bytes(200, 255);
    KelTable blobs;
    blobs.set("b", KelData(new KelBinary(bytes.data(), 200)));
    std::istringstream lines(textOf(blobs));
    std::vector<std::string> all;
    for (std::string line; std::getline(lines, line);)
        all.push_back(line);
    ASSERT_GE(all.size(), 6u);
    EXPECT_EQ(all[3], "\t\t 200 {");
    EXPECT_EQ(all[4].size(), 512u);
    EXPECT_EQ(all[4].substr(0, 4), " 255");
    EXPECT_EQ(all[5].substr(0, 4), "255 ");
    KelTable blobsBack;
    EXPECT_EQ(readText(textOf(blobs), blobsBack), "");
    auto* blob = static_cast<KelBinary*>(blobsBack.get(KelAtom("b")).getPtr());
    ASSERT_NE(blob, nullptr);
    EXPECT_EQ(std::vector<unsigned char>(static_cast<unsigned char*>(blob->get()), static_cast<unsigned char*>(blob->get()) + blob->getLength()), bytes);
}

TEST(KelTextTabTest, NumbersReadBackEqual)
{
    for (double v : { 0.1, -2.5, 1e-25, 4.9e-324, 1.7976931348623157e308, 123456789.123456789, -0.0 }) {
        KelTable table;
        table.set("d", KelData(v));
        // A long double is written with the double's keyword and reads back
        // as a double.
        std::uint32_t words[2];
        std::memcpy(words, &v, sizeof words);
        table.set("ld", wordsValue(static_cast<KelType>(12), words[0], words[1]));
        const bool fitsFloat = std::isfinite(static_cast<float>(v));
        if (fitsFloat)
            table.set("f", KelData(static_cast<float>(v)));
        // From a stream, character by character, and from a file, in place.
        KelTable fromStream;
        KelTable fromFile;
        ASSERT_EQ(readText(textOf(table), fromStream), "") << v;
        ASSERT_EQ(readTextByPath(textOf(table), fromFile), "") << v;
        for (KelTable* back : { &fromStream, &fromFile }) {
            EXPECT_EQ(static_cast<double>(back->get(KelAtom("d"))), v);
            EXPECT_EQ(std::signbit(static_cast<double>(back->get(KelAtom("d")))), std::signbit(v));
            EXPECT_EQ(static_cast<double>(back->get(KelAtom("ld"))), v);
            if (fitsFloat) {
                EXPECT_EQ(static_cast<float>(back->get(KelAtom("f"))), static_cast<float>(v));
            }
        }
    }
    // Reals as a hand may write them: a point with no decimals, a sign,
    // leading and trailing zeros.
    const std::pair<const char*, double> written[] = { { "5.", 5.0 }, { "+1.50", 1.5 }, { "-0.000", -0.0 },
                                                       { "007.25", 7.25 } };
    for (const auto& [text, value] : written) {
        const std::string entry = std::string("eTab { \"d\" df ") + text + " }";
        KelTable fromStream;
        KelTable fromFile;
        ASSERT_EQ(readText(entry, fromStream), "") << text;
        ASSERT_EQ(readTextByPath(entry, fromFile), "") << text;
        for (KelTable* back : { &fromStream, &fromFile }) {
            EXPECT_EQ(static_cast<double>(back->get(KelAtom("d"))), value) << text;
            EXPECT_EQ(std::signbit(static_cast<double>(back->get(KelAtom("d")))), std::signbit(value)) << text;
        }
    }
    KelTable tenth;
    tenth.set("d", KelData(0.1));
    EXPECT_NE(textOf(tenth).find("df 0.10000000000000000555"), std::string::npos) << "twenty decimals";
}

TEST(KelTextTabTest, SortedTablesKeepTheirKind)
{
    struct Case {
        bool byNumber;
        const char* heading;
    };
    for (Case c : { Case { false, "sorted by atom string " }, Case { true, "sorted by atom number " } }) {
        for (int entries : { 1, 3 }) {
            KelTable table(4, true, c.byNumber);
            for (int i = 0; i < entries; ++i)
                table.set(i == 0 ? "b" : i == 1 ? "a" : "C", KelData(i));
            const std::string text = textOf(table);
            EXPECT_EQ(text.rfind(std::string("eTab ") + c.heading, 0), 0u) << text;
            KelTable back;
            ASSERT_EQ(readText(text, back), "");
            EXPECT_TRUE(back.isSorted());
            EXPECT_EQ(back.isSortedByAtom(), c.byNumber);
            EXPECT_TRUE(sameTable(table, back));
        }
    }
}

TEST(KelTextTabTest, AcceptedSpellings)
{
    struct Case {
        const char* text;
        const char* key;
        KelType type;
    };
    const Case cases[] = {
        { "eTab growsize 2 { \"k\" estr -1 }", "k", kelStringType },
        { "eTab { \"k\" eStr null }", "k", kelStringType },
        { "eTab { \"k\" eStr 7 \"abc\" }", "k", kelStringType },
        { "eTab { \"k\" eTab NuLl }", "k", kelTableType },
        { "eTab { \"k\" etab { -1 } }", "k", kelTableType },
        { "eTab { \"k\" c '\\x41' }", "k", kelCharType },
        { "eTab { \"k\" ldf 1.5 }", "k", kelDoubleType },
        { "eTab { \"k\" i 0x1F }", "k", kelIntType },
        { "eTab { \"k\" eBit \"0f a0\" }", "k", kelBitArrayType },
        { "eTab { \"k\" eSeq [ 2 eBit \"01\" \"02 03\" ] }", "k", kelSeqType },
        { "eTab { \"k\" e32Bit \"deadbeef\" }", "k", kel32BitArrayType },
        { "eTab { \"k\" include }", "k", kelVoidType },
        { "eTab { 3 \"k\" Res ( \"Pictures\" eBmp ) } trailing $ text", "k", kelResourceSeqType },
    };
    for (const Case& c : cases) {
        KelTable table;
        EXPECT_EQ(readText(c.text, table), "") << c.text;
        EXPECT_EQ(table.getType(KelAtom(c.key)), c.type) << c.text;
    }
    KelTable table;
    readText("eTab { \"k\" c '\\x41' \"n\" eStr 7 \"abc\" \"b\" eBit \"0f a0\" \"s\" e32Bit \"deadbeef\" }", table);
    EXPECT_EQ(static_cast<char>(table.get(KelAtom("k"))), 'A');
    const auto* node = static_cast<const KelString::Node*>(table.get(KelAtom("n")).getPtr());
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(node + 1), node->length), "abc");
    auto* bits = static_cast<KelBitArray*>(table.get(KelAtom("b")).getPtr());
    ASSERT_NE(bits, nullptr);
    EXPECT_EQ(bits->getLength(), 16);
    EXPECT_TRUE(bits->get(4) && bits->get(8) && !bits->get(0));
    EXPECT_EQ(static_cast<unsigned long>(static_cast<long>(static_cast<Kel32BitArray>(table.get(KelAtom("s"))))),
              0xdeadbeeful);
    EXPECT_EQ(errorOf("eTab null"), "null");
    EXPECT_EQ(errorOf("eTab { -1 }"), "null");
}

// A key given again replaces its value in place, in a small table and in a
// large one, whether it first came early in the table or late.
// At the root and in a nested table, whose entries are gathered before they
// go into it.
TEST(KelTextTabTest, ARepeatedKeyReplacesItsValue)
{
    struct Case {
        int entries;
        std::vector<int> repeated;
    };
    const Case cases[] = { { 3, { 1 } }, { 40, { 2, 30, 39 } }, { 200, { 0, 15, 16, 150 } } };
    for (const bool nested : { false, true }) {
        for (const Case& c : cases) {
            std::string text = nested ? "eTab { \"before\" i 7 \"inner\" eTab { " : "eTab { ";
            for (int i = 0; i < c.entries; ++i)
                text += "\"key " + std::to_string(i) + "\" i " + std::to_string(i) + " ";
            for (int i : c.repeated)
                text += "\"key " + std::to_string(i) + "\" i " + std::to_string(-i - 1) + " ";
            text += nested ? "} \"after\" i 8 }" : "}";
            KelTable outer;
            ASSERT_EQ(readBothWays(text, outer), "");
            KelTable* table = &outer;
            if (nested) {
                ASSERT_EQ(outer.getLength(), 3);
                EXPECT_EQ(static_cast<int>(outer.get(KelAtom("before"))), 7);
                EXPECT_EQ(static_cast<int>(outer.get(KelAtom("after"))), 8);
                table = static_cast<KelTable*>(outer.get(KelAtom("inner")).getPtr());
                ASSERT_NE(table, nullptr);
            }
            ASSERT_EQ(table->getLength(), c.entries) << c.entries;
            for (int i = 0; i < c.entries; ++i) {
                const bool again = std::find(c.repeated.begin(), c.repeated.end(), i) != c.repeated.end();
                EXPECT_EQ(table->getAtomFromIndex(i), KelAtom(("key " + std::to_string(i)).c_str()));
                EXPECT_EQ(static_cast<int>(table->get(i)), again ? -i - 1 : i) << c.entries << " " << i;
            }
        }
    }
    // A value that holds storage, replaced by another: the first goes (the
    // sanitizer build sees a leak otherwise), the second stays.
    KelTable table;
    ASSERT_EQ(readText("eTab { \"t\" eTab { \"k\" eTab { \"x\" eStr \"old\" } \"k\" eStr \"new\" "
                       "\"s\" eStr \"one\" \"s\" eSeq [ 2 i 1 2 ] } }",
                       table),
              "");
    auto* inner = static_cast<KelTable*>(table.get(KelAtom("t")).getPtr());
    ASSERT_NE(inner, nullptr);
    ASSERT_EQ(inner->getLength(), 2);
    EXPECT_STREQ(static_cast<const char*>(KelString(inner->get(KelAtom("k")))), "new");
    EXPECT_EQ(inner->getType(KelAtom("s")), kelSeqType);
}

// A table holds at most the longest sequence's number of entries, nested or
// not, and a sequence as many elements; a key read again past it replaces its
// value as anywhere else.
TEST(KelTextTabTest, TablesAndSequencesHoldAtMostTheLongestSequence)
{
    std::string entries;
    for (long i = 0; i < KelSeq::kMaxLength; ++i)
        entries += "\"" + std::to_string(i) + "\" i 1\n";
    const std::string again = "\"5\" i 2\n";
    const std::string extra = "\"extra\" i 3\n";
    for (const bool nested : { false, true }) {
        // The count spares the table its growth a few slots at a time.
        const std::string open = nested ? "eTab { \"inner\" eTab { 32767 " : "eTab { 32767 ";
        const std::string close = nested ? "} }" : "}";
        KelTable full;
        ASSERT_EQ(readBothWays(open + entries + again + close, full), "") << nested;
        KelTable* table = nested ? static_cast<KelTable*>(full.get(KelAtom("inner")).getPtr()) : &full;
        ASSERT_NE(table, nullptr);
        EXPECT_EQ(table->getLength(), KelSeq::kMaxLength);
        EXPECT_EQ(static_cast<int>(table->get(KelAtom("5"))), 2);
        EXPECT_EQ(errorOf(open + entries + extra + close),
                  "SYNTAX_ERROR: t.kpj (" + std::to_string(KelSeq::kMaxLength + 2) + "): unexpected token or value")
            << nested;
    }
    // A sequence of numbers likewise, from a stream and from a file.
    std::string numbers;
    for (long i = 0; i < KelSeq::kMaxLength; ++i)
        numbers += std::to_string(i % 100) + (i % 2 ? "\n" : " ");
    const std::string full = "eTab { \"s\" eSeq [ 32767 i " + numbers + "] }";
    KelTable table;
    ASSERT_EQ(readTextByPath(full, table), "");
    auto* seq = static_cast<KelTypedSeq*>(table.get(KelAtom("s")).getPtr());
    ASSERT_NE(seq, nullptr);
    ASSERT_EQ(seq->getLength(), KelSeq::kMaxLength);
    for (long i : { 0L, 1L, 99L, 100L, KelSeq::kMaxLength - 1 })
        EXPECT_EQ(static_cast<int>(seq->get(i)), static_cast<int>(i % 100)) << i;
    EXPECT_EQ(errorOf("eTab { \"s\" eSeq [ 32767 i " + numbers + "7 ] }"),
              "SYNTAX_ERROR: t.kpj (" + std::to_string(KelSeq::kMaxLength / 2 + 1) + "): unexpected token or value");
}

// Decimal numbers up to their type's limits; hexadecimal ones as bit patterns
// of the type's width.
TEST(KelTextTabTest, IntegersReadAsTheirValueUpToTheirTypesLimits)
{
    struct Case {
        const char* value;
        long long expected;
    };
    const Case cases[] = {
        { "c -128", -128 },
        { "c 127", 127 },
        { "uc 255", 255 },
        { "s -32768", -32768 },
        { "us 65535", 65535 },
        { "i -2147483648", -2147483648LL },
        { "i +2147483647", 2147483647 },
        { "ui 4294967295", 4294967295LL },
        { "l -2147483648", -2147483648LL },
        { "ul 4294967295", 4294967295LL },
        { "eSty -32768", -32768 },
        { "c 0xff", -1 },
        { "i 0x1F", 31 },
        { "i 0X7fffffff", 0x7FFFFFFF },
        { "l 0x10", 16 },
        { "ul 0xFFFFFFFF", 0xFFFFFFFFll },
        { "ui 0xdeadbeef", 0xDEADBEEFll },
        { "us 0xBEEF", 0xBEEF },
        { "s 0x8000", -32768 },   // cut to the type's width
        { "uc 0xff", 255 },
        { "i 010", 10 },          // a leading zero is not octal
        { "i 0x0", 0 },
    };
    for (const Case& c : cases) {
        KelTable table;
        const std::string text = std::string("eTab { \"k\" ") + c.value + " }";
        ASSERT_EQ(readText(text.c_str(), table), "") << c.value;
        const KelData& value = table.get(KelAtom("k"));
        const KelType type = value.getType();
        const bool isUnsigned = type == kelUIntType || type == kelULongType || type == kelUShortType
                                || type == kelUCharType;
        if (isUnsigned)
            EXPECT_EQ(static_cast<unsigned long>(value), static_cast<unsigned long>(c.expected)) << c.value;
        else
            EXPECT_EQ(static_cast<long>(value), static_cast<long>(c.expected)) << c.value;
    }
}

TEST(KelTextTabTest, ErrorsNameTheFileTheLineAndTheFault)
{
    const std::string key255(255, 'k');
    struct Case {
        std::string text;
        std::string message;
    };
    const Case cases[] = {
        { "eTab GrowSize 2 { }", "SYNTAX_ERROR: t.kpj (1): unexpected token 'GrowSize'" },
        { "eTab {\n \"k\" df 1.5e3 }", "SYNTAX_ERROR: t.kpj (2): unexpected token 'e3'" },
        { "eTab { \"k\" df .5 }", "SYNTAX_ERROR: t.kpj (1): unexpected character '.'" },
        { "eTab { \"k\" c '' }", "SYNTAX_ERROR: t.kpj (1): nil char '' not valid" },
        { "eTab { \"k\" c '\n' }", "SYNTAX_ERROR: t.kpj (2): invalid character '\\n'" },
        { std::string("eTab { \"k\0\" i 1 }", 17), "SYNTAX_ERROR: t.kpj (1): unexpected character '\\0'in string" },
        { "eTab { \"k\" \x01 }", "SYNTAX_ERROR: t.kpj (1): unexpected character '\\0x01'" },
        { "eTab { \"" + std::string(256, 'k') + "\" i 1 }", "SYNTAX_ERROR: t.kpj (1): atom string length too long" },
        { "eTab { \"k\" { }", "SYNTAX_ERROR: t.kpj (1): invalid type '{' in table entry" },
        { "eTab { \"k\" \"v\" }", "SYNTAX_ERROR: t.kpj (1): invalid type 'v' in table entry" },
        { "eTab { \"k\" eSeq [ 1 sorted ] }", "SYNTAX_ERROR: t.kpj (1): unknown sequence type" },
        { "eTab { \"k\" eSeq [ 1 include ] }", "SYNTAX_ERROR: t.kpj (1): unknown sequence type" },
        { "eTab { \"k\" eObj }", "SYNTAX_ERROR: t.kpj (1): object i/o not implemented yet" },
        { "eTab { \"k\" ProbObj }", "SYNTAX_ERROR: t.kpj (1): probe object i/o not implemented yet" },
        { "eTab { \"k\" e32Bit \"0102\" }", "SYNTAX_ERROR: t.kpj (1): 32 bit value not 32 bits (8 hex digits)" },
        { "eTab { \"k\" eBit \"0g\" }", "SYNTAX_ERROR: t.kpj (1): unexpected character 'g'" },
        { "eTab { \"k\" i 1.5 }", "SYNTAX_ERROR: t.kpj (1): unexpected token or value" },
        { "eTab { \"k\" i 1 ", "SYNTAX_ERROR: t.kpj (1): unexpected token or value" },
        { "eTab { \"k\" eNum ( \"Align\" \"Left\" ) }", "SYNTAX_ERROR: t.kpj (1): unexpected token or value" },
        { "eTab { \"k\" i " + std::string(1100, '1') + " }", "SYNTAX_ERROR: t.kpj (1): Token buffer overflow" },
        { "eTab { \"k\" df 1." + std::string(1100, '1') + " }", "SYNTAX_ERROR: t.kpj (1): Token buffer overflow" },
        { [] {
              std::string deep = "eTab { ";
              for (int i = 0; i < 600; ++i)
                  deep += "\"k\" eTab { ";
              return deep;
          }(),
          "SYNTAX_ERROR: t.kpj (1): unexpected token or value" },
        { "eTab { \"k\" eStr 3 \"unterminated", "SYNTAX_ERROR: t.kpj (1): unexpected token or value" },
        // An entry's keyword and value, read together where they lie, fail as
        // when read one token at a time.
        { "eTab { \"k\" eStr 2.5 \"ab\" }", "SYNTAX_ERROR: t.kpj (1): unexpected token or value" },
        { "eTab { \"k\" eStr 2 zz }", "SYNTAX_ERROR: t.kpj (1): unexpected token 'zz'" },
        { "eTab {\n\"k\" eStr 3\n\n\"a\nb\" zz }", "SYNTAX_ERROR: t.kpj (5): unexpected token 'zz'" },
        { "eTab {\n\"k\"\ni\n\n5 zz }", "SYNTAX_ERROR: t.kpj (5): unexpected token 'zz'" },
        { "eTab { \"k\" i 12zz }", "SYNTAX_ERROR: t.kpj (1): unexpected token 'zz'" },
        { "eTab { \"k\" eb X }", "SYNTAX_ERROR: t.kpj (1): unexpected token 'X'" },
        { "eTab { \"k\" eb 1 }", "SYNTAX_ERROR: t.kpj (1): unexpected token or value" },
        { "eTab { \"k\" eb eb / }", "SYNTAX_ERROR: t.kpj (1): unexpected token or value" },
        { "eTab { \"k\" i i 1 }", "SYNTAX_ERROR: t.kpj (1): unexpected token or value" },
        { "eTab { \"k\" eSeq [ 3 i 1 2 zz ] }", "SYNTAX_ERROR: t.kpj (1): unexpected token 'zz'" },
        { "eTab { \"k\" eSeq [ 3 i 1 2.5 3 ] }", "SYNTAX_ERROR: t.kpj (1): unexpected token or value" },
        { "eTab { \"k\" eSeq [ 2 l 1 3000000000 ] }", "SYNTAX_ERROR: t.kpj (1): number '3000000000' out of range" },
        { "eTab { \"" + key255 + "\" i 1 \"x\" zz }", "SYNTAX_ERROR: t.kpj (1): unexpected token 'zz'" },
        // Numbers beyond what their value holds.
        { "eTab {\n\"k\" c\n99999 }", "SYNTAX_ERROR: t.kpj (3): number '99999' out of range" },
        { "eTab { \"k\" c -129 }", "SYNTAX_ERROR: t.kpj (1): number '-129' out of range" },
        { "eTab { \"k\" uc 256 }", "SYNTAX_ERROR: t.kpj (1): number '256' out of range" },
        { "eTab { \"k\" uc -1 }", "SYNTAX_ERROR: t.kpj (1): number '-1' out of range" },
        { "eTab { \"k\" s 32768 }", "SYNTAX_ERROR: t.kpj (1): number '32768' out of range" },
        { "eTab { \"k\" us 0x10000 }", "SYNTAX_ERROR: t.kpj (1): number '0x10000' out of range" },
        { "eTab { \"k\" i 2147483648 }", "SYNTAX_ERROR: t.kpj (1): number '2147483648' out of range" },
        { "eTab { \"k\" i 12345678901234567890 }",
          "SYNTAX_ERROR: t.kpj (1): number '12345678901234567890' out of range" },
        { "eTab { \"k\" ui -1 }", "SYNTAX_ERROR: t.kpj (1): number '-1' out of range" },
        { "eTab { \"k\" ul 4294967296 }", "SYNTAX_ERROR: t.kpj (1): number '4294967296' out of range" },
        { "eTab { \"k\" l 0x100000000 }", "SYNTAX_ERROR: t.kpj (1): number '0x100000000' out of range" },
        { "eTab { \"k\" eSty 40000 }", "SYNTAX_ERROR: t.kpj (1): number '40000' out of range" },
        { "eTab { \"k\" eCol r 1 g 256 b 0 }", "SYNTAX_ERROR: t.kpj (1): number '256' out of range" },
        { "eTab { \"k\" eBin 2 { 1 300 } }", "SYNTAX_ERROR: t.kpj (1): number '300' out of range" },
        { "eTab { \"k\" eNum ( \"Align\" 3000000000 ) }",
          "SYNTAX_ERROR: t.kpj (1): number '3000000000' out of range" },
        { "eTab { \"k\" eSeq [ 2 s 1 -40000 ] }", "SYNTAX_ERROR: t.kpj (1): number '-40000' out of range" },
        // Counts too: cut to 32 bits they would read as -1 (null) or 0.
        { "eTab { 18446744073709551615 }", "SYNTAX_ERROR: t.kpj (1): number '18446744073709551615' out of range" },
        { "eTab { \"k\" eSeq [ 4294967296 i ] }", "SYNTAX_ERROR: t.kpj (1): number '4294967296' out of range" },
        { "eTab { \"k\" f 1" + std::string(39, '0') + ".0 }",
          "SYNTAX_ERROR: t.kpj (1): number '1" + std::string(39, '0') + "' out of range" },  // shown cut
        { "eTab { \"k\" df 1" + std::string(309, '0') + ".5 }",
          "SYNTAX_ERROR: t.kpj (1): number '1" + std::string(39, '0') + "' out of range" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(errorOf(c.text), c.message) << c.text.substr(0, 60);
}

// A nested table's plain entries (booleans, numbers, strings of a plain
// count) are read from a file in runs; every value at its type's limits
// reads as it does a token at a time, and every fault stops on the line and
// with the message the token-by-token reader gives, after entries whose
// strings span lines.
TEST(KelTextTabTest, PlainEntriesReadInRunsAsTokenByToken)
{
    const std::string values = "\"c1\" c -128 \"c2\" c 127 \"uc\" uc 255 \"s1\" s -32768 \"s2\" s 32767 "
                               "\"us\" us 65535 \"i1\" i -99999999 \"i2\" i +99999999 \"ui\" ui 99999999 "
                               "\"l\" l -5 \"ul\" ul 0 \"f\" f -1.5 \"d\" df 2.25 \"ld\" ldf 0.5 \"t\" eb T "
                               "\"n\" eb F \"e\" eStr 0 \"\" \"m\" eStr 3 \"a\nb\" \"i1\" i 7 "
                               "\"q\" eSeq [ 6 i 1 0x10 -2147483648\n3 +4 99999999 ] \"e2\" estr 1 \"z\" "
                               "\"g\" eTab growSize 7 { 1 \"x\" i 1 } \"h\" eSeq growSize 0 [ 2 i 1 2 ]";
    KelTable read;
    ASSERT_EQ(readBothWays("eTab { \"t\" eTab { " + values + " \"z\" eb T } }", read), "");
    auto* table = static_cast<KelTable*>(read.get(KelAtom("t")).getPtr());
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->getLength(), 23);
    EXPECT_EQ(static_cast<long>(table->get(KelAtom("i1"))), 7);
    EXPECT_EQ(table->getType(KelAtom("c1")), kelCharType);
    EXPECT_EQ(table->getType(KelAtom("f")), kelFloatType);

    // A nested table whose head is read at once has the room and grow size
    // it has when read token by token.
    const std::pair<long, long> heads[] = { { 0, 3 }, { 0, 10 }, { 2, 10 }, { 24, 18 }, { 9000, 5 },
                                            { 3, 20000 }, { 5, 40000 }, { 8192, 6 } };
    for (const auto& [grow, count] : heads) {
        const std::string text = "eTab { \"t\" eTab growSize " + std::to_string(grow) + " { " + std::to_string(count)
                                 + " \"a\" i 1 } }";
        KelTable byStream;
        KelTable byPath;
        ASSERT_EQ(readText(text, byStream), "");
        ASSERT_EQ(readTextByPath(text, byPath), "");
        auto* a = static_cast<KelTable*>(byStream.get(KelAtom("t")).getPtr());
        auto* b = static_cast<KelTable*>(byPath.get(KelAtom("t")).getPtr());
        ASSERT_TRUE(a && b);
        EXPECT_EQ(b->capacity(), a->capacity()) << grow << " " << count;
        EXPECT_EQ(b->growSize(), a->growSize()) << grow << " " << count;
    }

    // Entries enough for several runs, and a fault past the first.
    std::string many;
    for (int i = 0; i < 80; ++i)
        many += "\"k" + std::to_string(i) + "\" i " + std::to_string(i) + "\n";
    const std::string head = "eTab {\n\"t\" eTab {\n\"a\" i 1 \"b\" eStr 3 \"x\ny\"\n\"c\" df 2.5\n";
    const std::string key256(256, 'k');
    struct Case {
        std::string entries;
        std::string message;
    };
    const Case cases[] = {
        { "\"k\" c 128 } }", "(6): number '128' out of range" },
        { "\"k\" c -129 } }", "(6): number '-129' out of range" },
        { "\"k\" uc 256 } }", "(6): number '256' out of range" },
        { "\"k\" uc -1 } }", "(6): number '-1' out of range" },
        { "\"k\" s -32769 } }", "(6): number '-32769' out of range" },
        { "\"k\" us 65536 } }", "(6): number '65536' out of range" },
        { "\"k\" ui -5 } }", "(6): number '-5' out of range" },
        { "\"k\" ul -1 } }", "(6): number '-1' out of range" },
        { "\"k\" f 1" + std::string(39, '0') + ".0 } }", "(6): number '1" + std::string(39, '0') + "' out of range" },
        { "\"k\" i 1.5 } }", "(6): unexpected token or value" },
        { "\"k\" df 3 } }", "(6): unexpected token or value" },
        { "\"k\" eb 1 } }", "(6): unexpected token or value" },
        { "\"k\" eb Tx } }", "(6): unexpected token 'Tx'" },
        { "\"k\" i 5zz } }", "(6): unexpected token 'zz'" },
        { "\"k\" i 1\nzz } }", "(7): unexpected token 'zz'" },
        { "\"k\" eStr 3 \"p\nq\"\n\"m\" uc 300 } }", "(8): number '300' out of range" },
        { "\"k\" eStr 2 \"\\x41\" zz } }", "(6): unexpected token 'zz'" },
        { "\"" + key256 + "\" i 1 } }", "(6): atom string length too long" },
        { "\"k\" i 1 }", "(6): unexpected token or value" },
        { "\"k\" eSeq [ 3 i 1 2\n\nzz ] } }", "(8): unexpected token 'zz'" },
        { "\"k\" eSeq [ 3 i 1 2\n2.5 ] } }", "(7): unexpected token or value" },
        { many + "\"k\" i 99999 zz } }", "(86): unexpected token 'zz'" },
        // A table's or a sequence's grow size, bracket and count.
        { "\"k\" eTab growSize 2 { 1 \"a\" i 1 } \"m\" eTab growSize 2 { 3 5 } } }", "(6): unexpected token or value" },
        { "\"k\" eTab growSize 99999999999 { } } }", "(6): number '99999999999' out of range" },
        { "\"k\" eTab growSize 2\n{\n-1 } zz } }", "(8): unexpected token 'zz'" },
        { "\"k\" eTab growSize 2 ( 1 } }", "(6): unexpected token or value" },
        { "\"k\" eSeq growSize 3\n[ 2\ni 1 2 ] zz } }", "(8): unexpected token 'zz'" },
        { "\"k\" eSeq growSize 3 [ -1 ] zz } }", "(6): unexpected token 'zz'" },
        { "\"k\" eSeq growSize 3 [ 2 zz ] } }", "(6): unexpected token 'zz'" },
        { many + "\"k\" c 99999 } }", "(86): number '99999' out of range" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(errorOf(head + c.entries), "SYNTAX_ERROR: t.kpj " + c.message) << c.entries.substr(0, 40);
}

// A file read by its path is read ahead a block at a time; a stream of the
// caller's, a character at a time. A file of several blocks, with strings,
// keys and a fault lying across the blocks' ends, reads the same both ways.
TEST(KelTextTabTest, AFileReadByPathReadsAsTheSameTextFromAStream)
{
    KelTable table(16, false, false);
    for (int i = 0; i < 4000; ++i)
        table.set(("key number " + std::to_string(i)).c_str(),
                  KelData(KelString(("a string value of entry " + std::to_string(i)).c_str())));
    const std::string text = textOf(table);
    ASSERT_GT(text.size(), 3u * 64 * 1024);
    KelTable byPath;
    ASSERT_EQ(readTextByPath(text, byPath), "");
    EXPECT_EQ(textOf(byPath), text);

    // A quote dropped near the end, past the third block.
    std::string damaged = text;
    damaged.erase(damaged.rfind('"'), 1);
    KelTable fromStream;
    KelTable fromFile;
    const std::string streamError = readText(damaged, fromStream);
    EXPECT_NE(streamError, "");
    EXPECT_EQ(readTextByPath(damaged, fromFile), streamError);

    // Faults the block is scanned past in runs: a number longer than a token,
    // and a token after a string of several lines and blank lines.
    const std::string faults[] = {
        "eTab { \"k\" i " + std::string(1100, '1') + " }",
        "eTab { \"k\" eStr \"line one\nline two\r\n\\\nend\"\n\n\r\n  zz }",
    };
    for (const std::string& fault : faults) {
        KelTable a;
        KelTable b;
        const std::string error = readText(fault, a);
        EXPECT_NE(error, "") << fault.substr(0, 40);
        EXPECT_EQ(readTextByPath(fault, b), error) << fault.substr(0, 40);
    }

    // Every kind of token, and a fault, lying across the first block's end
    // at each of its characters, after blank lines that the line count
    // must keep.
    const std::string entries = "\"key\" i -12345678 \"k2\" eStr 3 \"a\nc\" \"k3\" df 1.5 \"k4\" eb T "
                                "\"k5\" eSeq growSize 2 [ 2 ea \"x\" \"y\" ] \"k6\" uc 0x1f \"k7\" ldf 2.5 "
                                "\"k8\" eSeq [ 3 i 7 -8 9 ]";
    for (std::size_t shift = 0; shift <= entries.size(); ++shift) {
        std::string padded = "eTab {" + std::string(64 * 1024 - 6 - shift, '\n') + entries;
        for (const char* end : { " }", " zz }" }) {
            KelTable a;
            KelTable b;
            const std::string error = readText(padded + end, a);
            ASSERT_EQ(readTextByPath(padded + end, b), error) << shift << end;
            if (error.empty()) {
                EXPECT_EQ(textOf(b), textOf(a)) << shift;
            }
        }
    }
}

TEST(KelTextTabTest, TheWriterRefusesWhatItsReaderCannotRead)
{
    struct Case {
        const char* name;
        KelData value;
    };
    // A long double holds a double's bytes; a binary image may carry any.
    auto longDouble = [](double v) {
        std::uint32_t words[2];
        std::memcpy(words, &v, sizeof words);
        return wordsValue(static_cast<KelType>(12), words[0], words[1]);
    };
    Case cases[] = {
        { "void pointer", KelData(static_cast<void*>(nullptr), 0) },
        { "probe object", wordsValue(kelProbeObjectType, 0) },
        { "infinity", KelData(HUGE_VAL) },
        { "not a number", KelData(std::nan("")) },
        { "float infinity", KelData(static_cast<float>(HUGE_VAL)) },
        { "long double not a number", longDouble(std::nan("")) },
        { "long double infinity", longDouble(-HUGE_VAL) },
        { "resource sequence of no known kind", wordsValue(kelResourceSeqType, atomWord("Pictures"), 12562) },
        { "long atom", KelData(KelAtom(std::string(256, 'a').c_str())) },
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        writeBytes(dir.file("t.kpj"), { 'o', 'l', 'd' });
        KelTable table;
        auto* nested = new KelTable;
        nested->set("bad", c.value);
        table.set("nested", KelData(nested));
        EXPECT_THROW(KelTextTabOut().write(table, KelFilePath(dir.file("t.kpj").c_str())), KelTableException*);
        EXPECT_EQ(readBytes(dir.file("t.kpj")), (std::vector<unsigned char> { 'o', 'l', 'd' }));
        EXPECT_EQ(dir.entries().size(), 1u);
    }
    KelTable table;
    bool refused = false;
    try {
        KelTextTabOut().write(table, KelFilePath(""));
    } catch (CFileException* e) {
        refused = true;
        e->Delete();
    }
    EXPECT_TRUE(refused);
}

TEST(KelTextTabTest, RandomDamageFailsCleanly)
{
    const std::vector<unsigned char> golden = readBytes(dataPath("nested.kpj"));
    ASSERT_FALSE(golden.empty());
    std::mt19937 random(7);
    int refused = 0;
    for (int round = 0; round < 500; ++round) {
        std::string text(golden.begin(), golden.end());
        const int flips = 1 + static_cast<int>(random() % 6);
        for (int i = 0; i < flips; ++i)
            text[random() % text.size()] = static_cast<char>(random());
        if (round % 7 == 0)
            text.resize(random() % text.size());
        std::string message = errorOf(text);
        if (!message.empty() && message != "null") {
            EXPECT_EQ(message.rfind("SYNTAX_ERROR: ", 0), 0u) << message;
            ++refused;
        }
    }
    EXPECT_GT(refused, 0);
}

TEST(KelTextTabTest, AnEnumeratorIsReadByItsTagAsItsNumber)
{
    enumtesting::EnumerationMO align("TtabAlign", { { "Left", "Flush Left", 3 }, { "Right", nullptr, 7 } });
    struct Case {
        const char* text;
        const char* error;
        long number;
    };
    const Case cases[] = {
        { "eTab { \"k\" eNum ( \"TtabAlign\" \"Right\" ) }", "", 7 },
        { "eTab { \"k\" eNum ( \"TtabAlign\" 12 ) }", "", 12 },
        { "eTab { \"k\" eNum ( \"TtabAlign\" \"Flush Left\" ) }",
          "SYNTAX_ERROR: t.kpj (1): unexpected token or value", 0 },
        { "eTab { \"k\" eNum ( \"TtabAlign\" \"Centre\" ) }", "SYNTAX_ERROR: t.kpj (1): unexpected token or value", 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        KelTable table;
        ASSERT_EQ(readText(c.text, table), c.error);
        if (*c.error)
            continue;
        const KelData& value = table.get(KelAtom("k"));
        EXPECT_EQ(value.getType(), kelEnumType);
        EXPECT_EQ(value.words().fWord0, static_cast<std::uint32_t>(kelAtomNumber(KelAtom("TtabAlign"))));
        EXPECT_EQ(static_cast<long>(static_cast<std::int32_t>(value.words().fWord1)), c.number);
    }
}

namespace {

AFX_MODULE_STATE gYieldAppState;

// A framework application that counts the messages it is asked to handle.
class YieldCountingApp : public KEL, public CWinApp {
public:
    void eatMessages(unsigned long count) override { fAsked.push_back(count); }
    AFX_MODULE_STATE* getModuleState() override { return &gYieldAppState; }
    std::vector<unsigned long> fAsked;
};

} // namespace

// Long reads and writes hand the application 100 messages every 10,000
// tokens or values, starting with the first; without a framework
// application, or on a thread other than its own, nothing is called.
TEST(KelTextTabTest, LongReadsAndWritesLetTheApplicationHandleMessages)
{
    // Small inner tables: a table's look-up by key is linear.
    KelTable large(64, false, false);
    for (int t = 0; t < 100; ++t) {
        auto* inner = new KelTable(64, false, false);
        for (int i = 0; i < 200; ++i)
            inner->set(KelAtom(("y" + std::to_string(i)).c_str()), KelData(i));
        large.set(KelAtom(("t" + std::to_string(t)).c_str()), KelData(inner));
    }
    const std::string text = textOf(large);

    YieldCountingApp app;
    textOf(large);
    const std::vector<unsigned long> writes = app.fAsked;
    app.fAsked.clear();
    KelTable readBack;
    ASSERT_EQ(readText(text, readBack), "");
    const std::vector<unsigned long> reads = app.fAsked;
    app.fAsked.clear();
    KelTable readByPath;
    ASSERT_EQ(readTextByPath(text, readByPath), "");
    EXPECT_EQ(app.fAsked, reads);
    app.fAsked.clear();
    KelTable small;
    small.set("a", KelData(1));
    textOf(small);

    // 20101 values: the root, its 100 tables and their 20000 numbers.
    EXPECT_EQ(writes, std::vector<unsigned long>(3, 100));
    EXPECT_GE(reads.size(), 2u);
    EXPECT_EQ(reads, std::vector<unsigned long>(reads.size(), 100));
    EXPECT_EQ(app.fAsked, std::vector<unsigned long>(1, 100));

    // On another thread the application's messages are left to it.
    app.fAsked.clear();
    std::thread([&] {
        textOf(large);
        KelTable elsewhere;
        EXPECT_EQ(readText(text, elsewhere), "");
    }).join();
    EXPECT_EQ(app.fAsked, std::vector<unsigned long>());
}

// The strings of a read share a few large blocks, which must outlive the read
// and the tables it made for as long as any of those strings is held, on
// whatever thread, and go with the last of them.
TEST(KelTextTabTest, StringsReadOutliveTheTablesThatHeldThem)
{
    if (!KelStringArena::takesNodes())
        GTEST_SKIP() << "every string node is the allocator's own in this build";
    KelTable source(16, false, false);
    for (int t = 0; t < 8; ++t) {
        auto* inner = new KelTable(16, false, false);
        for (int i = 0; i < 400; ++i)
            inner->set(("s" + std::to_string(i)).c_str(), KelData(KelString(("text " + std::to_string(t * 1000 + i)).c_str())));
        source.set(("t" + std::to_string(t)).c_str(), KelData(inner));
    }
    const std::string text = textOf(source);
    const long before = KelStringArena::chunksInUse();

    auto read = std::make_unique<KelTable>();
    ASSERT_EQ(readTextByPath(text, *read), "");
    EXPECT_GT(KelStringArena::chunksInUse(), before);
    // One string kept, one edited past its node's size once it is the node's
    // only holder, a nested table taken out whole, and another dropped on
    // another thread.
    KelString kept(static_cast<KelTable*>(read->get("t0"))->get("s7"));
    KelString grown(static_cast<KelTable*>(read->get("t1"))->get("s9"));
    KelString next(static_cast<KelTable*>(read->get("t1"))->get("s10"));
    std::unique_ptr<KelTable> taken(static_cast<KelTable*>(read->steal(KelAtom("t2"))));
    std::unique_ptr<KelTable> elsewhere(static_cast<KelTable*>(read->steal(KelAtom("t3"))));
    std::thread([table = std::move(elsewhere)]() mutable { table.reset(); }).join();
    read.reset();
    grown.set(9, '!', 40);

    EXPECT_STREQ(static_cast<const char*>(kept), "text 7");
    EXPECT_EQ(std::string(static_cast<const char*>(grown)), "text 1009" + std::string(40, '!'));
    EXPECT_STREQ(static_cast<const char*>(next), "text 1010");
    EXPECT_STREQ(static_cast<const char*>(KelString(taken->get("s399"))), "text 2399");
    EXPECT_GT(KelStringArena::chunksInUse(), before);
    std::thread([&] {
        KelString copy = kept;
        EXPECT_STREQ(static_cast<const char*>(copy), "text 7");
    }).join();
    taken.reset();
    kept = KelString();
    next = KelString();
    EXPECT_EQ(KelStringArena::chunksInUse(), before);
}

// The strings of one read, dropped by several threads at once, each the only
// holder of its share of every chunk: the chunks' counts change atomically,
// and the chunks go with the last string.
TEST(KelTextTabTest, StringsOfOneReadAreDroppedOnSeveralThreadsAtOnce)
{
    if (!KelStringArena::takesNodes())
        GTEST_SKIP() << "every string node is the allocator's own in this build";
    KelTable source(16, false, false);
    for (int i = 0; i < 4000; ++i)
        source.set(("s" + std::to_string(i)).c_str(), KelData(KelString(("text " + std::to_string(i)).c_str())));
    const std::string text = textOf(source);
    const long before = KelStringArena::chunksInUse();
    constexpr int kThreads = 4;
    for (int round = 0; round < 20; ++round) {
        std::vector<std::vector<KelString>> held(kThreads);
        {
            KelTable read;
            ASSERT_EQ(readTextByPath(text, read), "");
            for (long i = 0; i < read.getLength(); ++i)
                held[static_cast<std::size_t>(i % kThreads)].emplace_back(read.get(i));
        }
        std::atomic<int> ready { 0 };
        std::vector<std::thread> threads;
        for (auto& strings : held)
            threads.emplace_back([&strings, &ready] {
                ready.fetch_add(1);
                while (ready.load() < kThreads) { }
                strings.clear();
            });
        for (std::thread& thread : threads)
            thread.join();
        ASSERT_EQ(KelStringArena::chunksInUse(), before) << "round " << round;
    }
}
