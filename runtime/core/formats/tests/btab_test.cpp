// The binary table format: the images the format fixes (golden files), round
// trips of every kind it carries, the refusals of the writer, safe
// replacement of the target file, and damaged images, which must be refused
// with the format's exceptions and never read out of bounds.
#include "btabexcept.hpp"
#include "btabin.hpp"
#include "btabout.hpp"

#include "binary.hpp"
#include "tests/btabtesting.hpp"
#include "filepath.hpp"
#include "reportcapture.hpp"

#include <gtest/gtest.h>
#include <platform/crt.hpp>

#include <algorithm>
#include <csignal>
#include <cstring>
#include <cstdlib>
#include <memory>
#include <random>
#include <sstream>
#include <utility>

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

using namespace tabtest;

namespace {

// Byte offset of the 32-bit date stamp from the start of the file. `withoutDate` zeroes this word,
// and `EmptyTableImage` checks how it is computed.
constexpr std::size_t kDateOffset = 24;
// Size of one container header. These headers are the last section of an image, so the tests find
// them by counting back from the end in steps of 16.
constexpr std::size_t kContainerHeader = 16;

// Reads four bytes with the lowest first, so 20 01 00 00 (hex) gives 288. There is no bounds
// check: a caller must know that `at + 3` lies inside the image, which is why several tests assert
// the image size first.
std::uint32_t word(const std::vector<unsigned char>& image, std::size_t at)
{
    // The top byte is widened to unsigned before the shift. As a promoted int, a byte of 0x80 or
    // more shifted by 24 would land in the sign bit.
    return image[at] | image[at + 1] << 8 | image[at + 2] << 16 | static_cast<std::uint32_t>(image[at + 3]) << 24;
}

// The inverse of `word`: overwrites four bytes in place and leaves the size of the image alone, so
// a damaged image differs from the original in the chosen field and nowhere else.
void setWord(std::vector<unsigned char>& image, std::size_t at, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        image[at + i] = static_cast<unsigned char>(value >> (8 * i));
}

// Goes through a real file, so the path overload of the writer is what every image here is made
// with. The bytes are returned by value and do not depend on the directory after the call.
std::vector<unsigned char> imageOf(KelTable& table)
{
    TempDir dir;
    KelBinTabOut out;
    out.write(table, KelFilePath(dir.file("t.bin").c_str()));
    return readBytes(dir.file("t.bin"));
}

// The date stamp is the day of writing; golden files compare without it.
std::vector<unsigned char> withoutDate(std::vector<unsigned char> image)
{
    // An image shorter than 28 bytes has no complete date word and comes back unchanged, so that a
    // missing or cut file fails the comparison instead of being written past its end. The
    // parameter is a copy; the caller's image keeps its date.
    if (image.size() >= kDateOffset + 4)
        setWord(image, kDateOffset, 0);
    return image;
}

// Writes the bytes out and reads them with the path overload. An exception from the reader passes
// through to the caller, and the half-read table is freed by its `unique_ptr` on the way. The file
// name `t.bin` is part of what the message tests look for.
std::unique_ptr<KelTable> readImage(const std::vector<unsigned char>& image)
{
    TempDir dir;
    writeBytes(dir.file("t.bin"), image);
    auto table = std::make_unique<KelTable>();
    KelBinTabIn in;
    in.readFromFile(*table, KelFilePath(dir.file("t.bin").c_str()));
    return table;
}

std::string messageOf(CException* e)
{
    char text[1024];
    e->GetErrorMessage(text, sizeof text);
    return text;
}

// What a read of the image throws: "" when it reads, else the class.
std::string failureOf(const std::vector<unsigned char>& image)
{
    // Only the two exceptions of the format are turned into a result. Anything else the reader
    // throws leaves this function and fails the running test, which is how the damage tests notice
    // an unexpected kind of failure.
    try {
        readImage(image);
    } catch (KelBadBinaryHeaderFormatException*) {
        return "header";
    } catch (KelDontKnowHowToConvertException*) {
        return "version";
    }
    return "";
}

// The `make` functions return a table created with `new`; the caller owns it and puts it in a
// `unique_ptr`.
KelTable* makeEmpty() { return new KelTable(4, false, false); }

// The same atom serves as key and as value, which shows whether the writer lists an atom once or
// once per use.
KelTable* makeAtomTwice()
{
    auto* table = new KelTable(4, false, false);
    table->set("Name", KelData(KelAtom("Name")));
    return table;
}

// Strings whose records reach past offset 65536 of their block.
KelTable* makeStrings64k()
{
    // The lengths are chosen so that the third record does not fit before offset 65536: the first
    // two take 65008 + 16 = 65024 bytes and the third needs 608, which would end at 65632.
    // Changing a length here moves the filler that `StringRecordsNeverStraddleA64KiBBoundary`
    // looks for.
    auto* table = new KelTable(4, false, false);
    table->set("first", KelData(KelString('a', 65000)));
    table->set("second", stringValue("crosses"));
    table->set("third", KelData(KelString('b', 600)));
    return table;
}

// Pairs a stored image with the function that builds the same table in memory.
struct Golden {
    const char* file;
    KelTable* (*make)();
};

// These images are also the starting point of the truncation and random damage tests, so a new row
// is covered by those as well. A new row needs its file in the data directory, or one run that
// regenerates it.
const Golden kGoldens[] = {
    { "empty.kelbin", &makeEmpty },
    { "atomtwice.kelbin", &makeAtomTwice },
    { "everykind.kelbin", &makeEveryKindTable },
    { "nested.kelbin", &makeNestedTable },
    { "strings64k.kelbin", &makeStrings64k },
};

} // namespace

// Setting TW_REGENERATE_GOLDEN=1 rewrites the files (then review the diff).
TEST(KelBinTabTest, GoldenImagesAreWrittenAndReadBack)
{
    for (const Golden& golden : kGoldens) {
        SCOPED_TRACE(golden.file);
        std::unique_ptr<KelTable> table(golden.make());
        std::vector<unsigned char> image = imageOf(*table);
        // Must come before the stored file is read. When regenerating, the comparison below then
        // sees the bytes just written, and the read-back still checks that they give the table
        // again.
        if (std::getenv("TW_REGENERATE_GOLDEN"))
            writeBytes(dataPath(golden.file), withoutDate(image));
        std::vector<unsigned char> stored = readBytes(dataPath(golden.file));
        EXPECT_EQ(withoutDate(image), stored);

        // Reads the stored file itself, not the image made above, so a reader that follows a
        // changed writer but no longer understands existing files fails here.
        KelTable read;
        KelBinTabIn in;
        in.readFromFile(read, KelFilePath(dataPath(golden.file).c_str()));
        EXPECT_TRUE(sameTable(*table, read));
    }
}

TEST(KelBinTabTest, EmptyTableImage)
{
    KelTable table;
    std::vector<unsigned char> image = imageOf(table);
    // The whole image adds up to 16 leading bytes + 256 of header + 16 of filler + 16 for the
    // root's container header = 304.
    ASSERT_EQ(image.size(), 304u);
    EXPECT_EQ(std::string(image.begin(), image.begin() + 6), "KELBIN");
    EXPECT_EQ(image[6] | image[7] << 8, 31);
    // Both stored sizes leave out the 16 leading bytes: 304 - 16 = 288.
    EXPECT_EQ(word(image, 8), 288u);
    EXPECT_EQ(word(image, 12), 288u);
    struct Field {
        std::size_t offset;
        std::uint32_t value;
    };
    // Among these, the word at 16 is the header size, 56 is the number of tables (the root counts,
    // so 1), and 60 is the size of the table element area, which is 16 even without elements
    // because the area opens with filler.
    for (Field f : { Field { 16, 256 }, Field { 28, 4 }, Field { 32, 4 }, Field { 36, 0 }, Field { 40, 0 },
                     Field { 52, 16 }, Field { 56, 1 }, Field { 60, 16 }, Field { 68, 16 }, Field { 84, 12 },
                     Field { 112, 8 } })
        EXPECT_EQ(word(image, f.offset), f.value) << "field at " << f.offset;
    // Two 16-bit halves, the major and then the minor version: 1.0.
    EXPECT_EQ(image[20] | image[21] << 8, 1);
    EXPECT_EQ(image[22] | image[23] << 8, 0);
    std::time_t now = std::time(nullptr);
    std::tm utc {};
    gmtime_r(&now, &utc);
    // The year counts from 1900 and the day of the year from 0, so the 32nd day of the year 2000
    // is stored as 100 * 1000 + 31 = 100031. The day is taken in UTC, not in local time.
    EXPECT_EQ(word(image, 24), static_cast<std::uint32_t>(utc.tm_year * 1000 + utc.tm_yday));
    // With no atoms and no strings, the table element area begins right after the header, at 16 +
    // 256 = 272, and holds nothing but its filler.
    EXPECT_EQ(std::string(image.begin() + 272, image.begin() + 288), "123456789.123456");
    // The root header: grow size 4 in bits 3 and up, no elements, 16-byte
    // elements.
    EXPECT_EQ(image[288] | image[289] << 8, 4 << 3);
    EXPECT_EQ(image[294] | image[295] << 8, 16);

    // A table read with no elements must still be able to grow, so the reader has to leave it with
    // usable storage settings and not just a length of 0.
    std::unique_ptr<KelTable> back = readImage(image);
    EXPECT_EQ(back->getLength(), 0);
    back->set("grows", KelData(2));
    EXPECT_EQ(back->get(KelAtom("grows")).getType(), kelIntType);
}

// The golden image of nested tables: its root was allocated for 8 elements
// and holds fewer; the nested tables were allocated for 4.
TEST(KelBinTabTest, TheRootHeaderIsTheTablesOwnAndNestedHeadersAreNormalised)
{
    std::unique_ptr<KelTable> table(makeNestedTable());
    unsigned char own[kContainerHeader];
    // The first 16 bytes of the table object have the layout of a container header, so they can be
    // compared with the image directly. Bytes 8 to 11 are the buffer address, which differs from
    // run to run, and are cleared because the image holds 0 there.
    std::memcpy(own, static_cast<const void*>(table.get()), sizeof own);
    std::memset(own + 8, 0, 4);

    for (const std::vector<unsigned char>& image : { readBytes(dataPath("nested.kelbin")), imageOf(*table) }) {
        // Stops here if the golden file is missing or cut, before the offsets below are computed
        // from it.
        ASSERT_GT(image.size(), 300u);
        const std::uint32_t tables = word(image, 56);
        // The headers of all tables come first, the root's leading, followed by the further
        // headers counted at 72. Going back 16 bytes for each of them from the end of the image
        // gives the root's.
        const std::size_t root = image.size() - kContainerHeader * (tables + word(image, 72));
        auto half = [&](std::size_t at) { return image[at] | image[at + 1] << 8; };
        EXPECT_EQ(std::vector<unsigned char>(image.begin() + root, image.begin() + root + kContainerHeader),
                  std::vector<unsigned char>(own, own + sizeof own))
            << "the root's own bytes, its buffer address written as 0";
        // Allocated and used counts differ for this root, so a writer that stored the length in
        // both places would be caught.
        EXPECT_EQ(half(root + 2), 8) << "the allocated count is kept";
        EXPECT_EQ(half(root + 4), table->getLength());

        ASSERT_GT(tables, 2u);
        // Starts at 1 because the root, checked above, keeps its own flags and allocated count,
        // while the nested headers are rewritten.
        for (std::uint32_t i = 1; i < tables; ++i) {
            const std::size_t at = root + kContainerHeader * i;
            SCOPED_TRACE(i);
            EXPECT_EQ(half(at) & 7, 0) << "storage flags cleared";
            EXPECT_EQ(half(at + 2), half(at + 4)) << "allocated count set to the length";
            EXPECT_EQ(word(image, at + 8), 0u);
            EXPECT_EQ(half(at + 14), 0);
        }
    }
}

// What a writer leaves in the root header beyond its length, element size
// and sort bits means nothing to the reader.
TEST(KelBinTabTest, TheReaderSetsTheRootHeadersOtherFieldsItself)
{
    std::vector<unsigned char> image = readBytes(dataPath("nested.kelbin"));
    ASSERT_GT(image.size(), 300u);
    const std::size_t root = image.size() - kContainerHeader * (word(image, 56) + word(image, 72));
    // Sets all three storage flag bits, which the writer clears in nested headers.
    image[root] |= 7;
    // Claims 65535 allocated elements. A reader that believed this would think there was room for
    // new elements and not enlarge the buffer.
    image[root + 2] = image[root + 3] = 0xFF;
    // A buffer address that means nothing in this process; the reader has to put its own in its
    // place.
    setWord(image, root + 8, 0xDEADBEE0u);
    // Sets the upper six bits and leaves bits 0 and 1, the sort bits, as they were. The table is
    // unsorted and must still read as unsorted.
    image[root + 12] |= 0xFC;
    // Bytes 14 and 15 together become 0x1234, and `getPebble` must give 0 after the read all the
    // same.
    image[root + 14] = 0x34;
    image[root + 15] = 0x12;
    std::unique_ptr<KelTable> back = readImage(image);
    std::unique_ptr<KelTable> expected(makeNestedTable());
    EXPECT_TRUE(sameTable(*expected, *back));
    EXPECT_FALSE(back->isSorted());
    EXPECT_EQ(back->getPebble(), 0);
    // Adding an element uses the allocated count and the buffer address, so this fails if either
    // of the false values above was kept.
    back->set("grows", KelData(2));
    EXPECT_EQ(back->get(KelAtom("grows")).getType(), kelIntType);
}

TEST(KelBinTabTest, AtomsStringsAndNullValuesAreLaidOutAsTheFormatSays)
{
    // One atom, the key, also the value: listed once.
    std::unique_ptr<KelTable> twice(makeAtomTwice());
    std::vector<unsigned char> image = imageOf(*twice);
    // The word at 36 counts the atoms and the one at 40 gives the size of their section in bytes.
    EXPECT_EQ(word(image, 36), 1u);
    EXPECT_EQ(word(image, 40), 16u);

    struct Case {
        KelData value;
        std::uint32_t blockSize;
    };
    KelData nullString;
    // Assigning a null string pointer gives a value of string type with no string behind it, which
    // is different from an empty string.
    nullString = static_cast<const KelString*>(nullptr);
    // The expected sizes follow from 8 bytes per record plus the characters, rounded up to a
    // multiple of 4: "abc" takes 8 + 3 = 11, so 12; the empty string takes 8. A null string has no
    // record at all.
    Case cases[] = { { stringValue("abc"), 12 }, { emptyStringValue(), 8 }, { nullString, 0 } };
    for (Case& c : cases) {
        KelTable table;
        table.set("s", c.value);
        image = imageOf(table);
        EXPECT_EQ(word(image, 108), c.blockSize);
        EXPECT_EQ(word(image, 100), 1u) << "null strings are counted too";
        std::unique_ptr<KelTable> back = readImage(image);
        EXPECT_TRUE(sameTable(table, *back));
    }
}

TEST(KelBinTabTest, StringRecordsNeverStraddleA64KiBBoundary)
{
    std::unique_ptr<KelTable> table(makeStrings64k());
    std::vector<unsigned char> image = imageOf(*table);
    // The string block follows the atom section, which starts at 272 and has the size stored at
    // 40.
    const std::size_t block = 272 + word(image, 40);
    // 65008 bytes of the first record, 16 of the second; the third (608
    // bytes) would cross 65536 and starts there after filler.
    EXPECT_EQ(word(image, 108), 65536u + 608u);
    // The filler runs from 65024 to 65536, 512 bytes; its first 16 are checked here.
    const std::size_t gap = block + 65008 + 16;
    EXPECT_EQ(std::string(image.begin() + gap, image.begin() + gap + 16), "123456789.123456");
    // The third record begins exactly at 65536 of the block, and the 16-bit value 2 bytes into it
    // is the string's length.
    EXPECT_EQ(image[block + 65536 + 2] | image[block + 65536 + 3] << 8, 600);
    std::unique_ptr<KelTable> back = readImage(image);
    EXPECT_TRUE(sameTable(*table, *back));
}

TEST(KelBinTabTest, RoundTripsKeepEveryKindAndEveryLevel)
{
    // Two round trips for each table: one of the table as built, and one after changes, since a
    // table that reads correctly may still hold storage that cannot be extended or written.
    for (KelTable* (*make)() : { &makeEveryKindTable, &makeNestedTable }) {
        std::unique_ptr<KelTable> table(make());
        std::unique_ptr<KelTable> back = readImage(imageOf(*table));
        EXPECT_TRUE(sameTable(*table, *back));
        // What was read can be changed and written again like any table.
        back->set("added", stringValue("later"));
        // A table without a `level1` entry skips this step; one that has it is also changed below
        // the root.
        if (auto* nested = static_cast<KelTable*>(back->get(KelAtom("level1")).getPtr()))
            nested->set("more", KelData(1));
        std::unique_ptr<KelTable> again = readImage(imageOf(*back));
        EXPECT_TRUE(sameTable(*back, *again));
    }
}

// Where the header of the image's table `index` lies (the root is 0, then
// the nested tables in the order of the image).
std::size_t tableHeaderAt(const std::vector<unsigned char>& image, std::uint32_t index)
{
    // Adds up everything that lies before the container headers. The word at 88 is a count of
    // 12-byte entries, while the other words are sizes in bytes. For the empty table this gives 16
    // + 256 + 16 = 288, where its root header lies.
    const std::size_t sections = 16 + 256 + word(image, 40) + word(image, 108) + word(image, 104) + word(image, 92)
                                 + word(image, 60) + word(image, 76) + 12 * word(image, 88);
    return sections + kContainerHeader * index;
}

// Compares neighbours, so a table of no or one element counts as sorted.
bool sortedBy(const KelTable& t, bool byNumber)
{
    for (long i = 1; i < t.getLength(); ++i) {
        const KelAtom& a = t.getAtomFromIndex(i - 1);
        const KelAtom& b = t.getAtomFromIndex(i);
        // By number the order must be strictly ascending, and two equal keys count as unsorted. By
        // name, names equal but for case may stand next to each other.
        if (byNumber ? !(a < b) : _stricmp(a.str(), b.str()) > 0)
            return false;
    }
    return true;
}

TEST(KelBinTabTest, SortedTablesAreSortedAgainAtEveryDepth)
{
    // Another process numbers atoms otherwise, so the sorted tables of its
    // images come in an order that is not this process's. Such an image is
    // made here: tables stored against this process's order, then flagged in
    // the image as sorted by atom number (the root and the table in it) and
    // by name (the innermost).
    std::vector<KelAtom> keys;
    for (const char* key : { "zeta", "alpha", "Mid", "beta", "omega", "Kappa" })
        keys.emplace_back(key);
    // Sorts in descending order with the atoms' own comparison, so the keys are out of order
    // whatever numbers this process gave them. Relying on the order of creation would tie the test
    // to how atoms are numbered.
    std::sort(keys.begin(), keys.end(), [](const KelAtom& a, const KelAtom& b) { return b < a; });
    KelTable root;
    auto* inner = new KelTable();
    auto* byName = new KelTable();
    for (const KelAtom& key : keys) {
        root.set(key, KelData(1));
        inner->set(key, KelData(2));
    }
    // Descending by name when case is ignored, which is the reverse of what the flag set below
    // promises.
    for (const char* key : { "zeta", "Mid", "Kappa", "beta", "alpha" })
        byName->set(key, KelData(3));
    inner->set("names", KelData(byName));
    root.set("inner", KelData(inner));
    // If the tables were already in order, the test would pass with a reader that does not sort at
    // all.
    ASSERT_FALSE(sortedBy(root, true));
    ASSERT_FALSE(sortedBy(*byName, false));
    std::vector<unsigned char> image = imageOf(root);
    // Bit 0 says that a table is sorted and bit 1 that the order is that of the atoms: 3 is sorted
    // by number, 1 is sorted by name.
    const std::uint16_t byNumberFlags = 3, byNameFlags = 1;
    for (auto [index, flags] : { std::pair { 0u, byNumberFlags }, { 1u, byNumberFlags }, { 2u, byNameFlags } }) {
        // The sort flags are the 16 bits at offset 12 of a container header. Index 0 is the root,
        // 1 is `inner` and 2 is `byName`.
        const std::size_t at = tableHeaderAt(image, index) + 12;
        image[at] = static_cast<unsigned char>(flags);
        image[at + 1] = 0;
    }

    std::unique_ptr<KelTable> back = readImage(image);
    EXPECT_TRUE(back->isSorted() && back->isSortedByAtom());
    EXPECT_TRUE(sortedBy(*back, true));
    auto* backInner = static_cast<KelTable*>(back->get(KelAtom("inner")).getPtr());
    ASSERT_NE(backInner, nullptr);
    EXPECT_TRUE(backInner->isSorted() && backInner->isSortedByAtom());
    EXPECT_TRUE(sortedBy(*backInner, true));
    auto* backNames = static_cast<KelTable*>(backInner->get(KelAtom("names")).getPtr());
    ASSERT_NE(backNames, nullptr);
    EXPECT_TRUE(backNames->isSorted() && !backNames->isSortedByAtom());
    EXPECT_TRUE(sortedBy(*backNames, false));
    // Sorted look-ups find every key only in a table that really is sorted.
    for (const KelAtom& key : keys) {
        EXPECT_EQ(back->get(key).getType(), kelIntType) << key.str();
        EXPECT_EQ(backInner->get(key).getType(), kelIntType) << key.str();
    }
    // The key was stored as `Mid`, so the look-up has to ignore case, as the sort order does.
    EXPECT_EQ(backNames->get(KelAtom("MID")).getType(), kelIntType) << "found by name";
}

TEST(KelBinTabTest, UnknownAtomIdentifiersReadAsTheNullAtom)
{
    KelTable table;
    table.set("key", KelData(KelAtom("value")));
    std::vector<unsigned char> image = imageOf(table);
    // The value's identifier is the element's word at block + 16 + 8.
    const std::size_t element = 272 + word(image, 40) + 16;
    // The image lists two atoms, neither with this identifier. The read has to succeed and give
    // the null atom instead of refusing the image.
    setWord(image, element + 8, 999);
    std::unique_ptr<KelTable> back = readImage(image);
    EXPECT_EQ(back->get(0L).getPtr(), static_cast<void*>(static_cast<_KelAtomRecord*>(KEL_NIL_ATOM)));
}

// A writer numbers atoms by their place in the list; an image numbered in
// another order still reads each identifier as the atom listed with it.
TEST(KelBinTabTest, AtomIdentifiersOutOfListOrderReadAsListed)
{
    KelTable table;
    table.set("key", KelData(KelAtom("value")));
    std::vector<unsigned char> image = imageOf(table);
    auto idBefore = [&](const char* name) {
        // The terminating zero is part of the search, so a longer name that begins with the same
        // letters does not match.
        const std::string text(name, std::strlen(name) + 1);
        auto at = std::search(image.begin() + 272, image.end(), text.begin(), text.end());
        EXPECT_NE(at, image.end()) << name;
        // Each name is preceded by its 4-byte identifier. If the name is not found, the result is
        // the last word of the image, so the code after it stays in bounds and the failed
        // expectation is what shows.
        return static_cast<std::size_t>(at - image.begin()) - 4;
    };
    const std::size_t keyId = idBefore("key");
    const std::size_t valueId = idBefore("value");
    const std::uint32_t keyNumber = word(image, keyId);
    // Exchanges the identifiers in the list and leaves the names and the element alone. If `key`
    // had 1 and `value` 2, the element still says key 1, value 2, but 1 is now listed with
    // `value`, so key and value come back exchanged.
    setWord(image, keyId, word(image, valueId));
    setWord(image, valueId, keyNumber);
    std::unique_ptr<KelTable> back = readImage(image);
    ASSERT_EQ(back->getLength(), 1);
    EXPECT_STREQ(back->getAtomFromIndex(0).str(), "value");
    KelAtom value;
    EXPECT_STREQ(back->get(0L).getAtom(value).str(), "key");
}

TEST(KelBinTabTest, VersionsAndHeaderSizesOtherThanTheFormatsAreRefused)
{
    KelTable table;
    const std::vector<unsigned char> image = imageOf(table);
    struct Case {
        std::uint16_t major, minor;
        const char* shown;
    };
    // One version with a higher minor number and one with a lower major number, so that both parts
    // of 1.0 are shown to matter.
    for (Case c : { Case { 1, 1, "1.1" }, Case { 0, 87, "0.87" } }) {
        std::vector<unsigned char> changed = image;
        // Setting the low byte is enough, since the high bytes of both halves are 0 in version
        // 1.0.
        changed[20] = static_cast<unsigned char>(c.major);
        changed[22] = static_cast<unsigned char>(c.minor);
        try {
            readImage(changed);
            ADD_FAILURE() << "read version " << c.shown;
        } catch (KelDontKnowHowToConvertException* e) {
            // The exception carries the version found in the image, and the message must show the
            // same numbers.
            EXPECT_EQ(e->major(), c.major);
            EXPECT_EQ(e->minor(), c.minor);
            std::string text = messageOf(e);
            EXPECT_NE(text.find(std::string(":\nUnable to convert binary table version ") + c.shown + " in\n"),
                      std::string::npos)
                << text;
        }
    }
    std::vector<unsigned char> changed = image;
    // One byte less than the 256 the format fixes. This is refused as a bad header and not as an
    // unknown version, although the version in the image is still 1.0.
    setWord(changed, 16, 255);
    try {
        readImage(changed);
        ADD_FAILURE() << "read a header of 255 bytes";
    } catch (KelBadBinaryHeaderFormatException* e) {
        std::string text = messageOf(e);
        EXPECT_NE(text.find(" Kel Runtime\nBad binary header sizes in\n"), std::string::npos) << text;
        EXPECT_NE(text.find("t.bin\nBad Table Format"), std::string::npos) << text;
    }
}

TEST(KelBinTabTest, ValuesWithoutAnEncodingAreRefusedBeforeTheFileIsTouched)
{
    // Static so that the pointer stored in the table stays valid for the whole test.
    static int target;
    struct Case {
        const char* name;
        KelData value;
    };
    Case cases[] = {
        { "binary", KelData(new KelBinary(4L)) },
        { "void pointer", KelData(static_cast<void*>(&target), 0) },
        { "string pointer", KelData(static_cast<const KelString*>(&KEL_EMPTY_STRING)) },
        { "include", wordsValue(kelIncludeType, 0x1000) },
        { "string variant", wordsValue(static_cast<KelType>(24), 0) },
        { "probe object", wordsValue(kelProbeObjectType, 0) },
        { "resource sequence of no known kind", wordsValue(kelResourceSeqType, atomWord("Pictures"), 12562) },
        { "resource sequence of long doubles", wordsValue(kelResourceSeqType, atomWord("Pictures"), 12) },
        { "empty sequence of voids", KelData(static_cast<const KelTypedSeq*>(new KelTypedSeq(kelVoidType, 1, true))) },
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        writeBytes(dir.file("t.bin"), { 'o', 'l', 'd' });
        KelTable table;
        auto* nested = new KelTable;
        // The bad value sits one level down, so the writer has to check nested tables too before
        // it puts anything in the target's place.
        nested->set("bad", c.value);
        table.set("nested", KelData(nested));
        try {
            KelBinTabOut().write(table, KelFilePath(dir.file("t.bin").c_str()));
            ADD_FAILURE() << "written";
        } catch (KelTableException* e) {
            // The message names the key of the value that was refused, not the key of the nested
            // table it lies in.
            EXPECT_NE(messageOf(e).find("'bad'"), std::string::npos) << messageOf(e);
        }
        EXPECT_EQ(readBytes(dir.file("t.bin")), (std::vector<unsigned char> { 'o', 'l', 'd' }));
        // The target is the single entry, so no temporary file was left beside it.
        EXPECT_EQ(dir.entries().size(), 1u);
    }
}

TEST(KelBinTabTest, AFailedWriteKeepsThePreviousFileAndIsReported)
{
    TempDir dir;
    const std::string path = dir.file("t.bin");
    std::unique_ptr<KelTable> small(makeAtomTwice());
    KelBinTabOut().write(*small, KelFilePath(path.c_str()));
    const std::vector<unsigned char> before = readBytes(path);

    // A file size limit makes the writes fail part way.
    std::unique_ptr<KelTable> big(makeStrings64k());
    // The limit belongs to the process, so the old one is kept and put back; otherwise later tests
    // could not write larger files.
    rlimit saved {};
    getrlimit(RLIMIT_FSIZE, &saved);
    // Going over the limit sends this signal, which by default ends the process. With the signal
    // ignored, the write call returns an error and the writer can report it.
    auto* previous = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = saved;
    // Lowers the soft limit alone, because a process may raise that again up to the hard limit.
    // The image to be written holds more than 65536 bytes, so 4096 is reached part way through.
    limit.rlim_cur = 4096;
    setrlimit(RLIMIT_FSIZE, &limit);
    bool threw = false;
    try {
        KelBinTabOut().write(*big, KelFilePath(path.c_str()));
    } catch (CFileException* e) {
        threw = true;
        e->Delete();
    }
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previous);
    EXPECT_TRUE(threw);
    // The smaller table's file, written before the limit was set, must still be there byte for
    // byte.
    EXPECT_EQ(readBytes(path), before);
    EXPECT_EQ(dir.entries(), std::vector<std::string> { "t.bin" }) << "no temporary file is left";

    // Writing to a handle reports a full device.
    int full = ::open("/dev/full", O_WRONLY);
    ASSERT_GE(full, 0);
    threw = false;
    try {
        // With a descriptor there is no target to replace, so this checks the reporting of errors
        // alone.
        KelBinTabOut().write(*big, full);
    } catch (CFileException* e) {
        threw = true;
        e->Delete();
    }
    ::close(full);
    EXPECT_TRUE(threw);

    // A directory that does not exist.
    threw = false;
    try {
        // The temporary file is made beside the target, so a missing directory already fails at
        // its creation.
        KelBinTabOut().write(*small, KelFilePath(dir.file("missing/t.bin").c_str()));
    } catch (CFileException* e) {
        threw = true;
        e->Delete();
    }
    EXPECT_TRUE(threw);
}

TEST(KelBinTabTest, HexTextLinesHoldTwentyBytesAtWidthEighty)
{
    KelTable table;
    std::ostringstream text;
    KelBinTabOut().writeInHex(table, text, 80);
    std::istringstream lines(text.str());
    std::vector<std::string> all;
    for (std::string line; std::getline(lines, line);)
        all.push_back(line);
    // The empty table's image has 304 bytes: 15 lines of 20 bytes make 300, and a 16th line holds
    // the remaining 4.
    ASSERT_EQ(all.size(), 16u);
    for (std::size_t i = 0; i < 15; ++i)
        EXPECT_EQ(all[i].size(), 2u + 20 * 4) << "line " << i;
    EXPECT_EQ(all[15].size(), 2u + 4 * 4);
    // 25 characters are the opening quotation mark and six bytes of 4 characters, the `KELBIN` at
    // the start of the image.
    EXPECT_EQ(all[0].substr(0, 25), "\"\\x4b\\x45\\x4c\\x42\\x49\\x4e");
    // The last 4 bytes of the root's container header, which include its sort flags, all 0 for
    // this table.
    EXPECT_EQ(all[15], "\"\\x00\\x00\\x00\\x00\"");
}

// ---------------------------------------------------------------------------
// Damaged images

TEST(KelBinTabTest, TruncatedImagesAreRefused)
{
    for (const Golden& golden : kGoldens) {
        const std::vector<unsigned char> image = readBytes(dataPath(golden.file));
        ASSERT_FALSE(image.empty()) << golden.file;
        // Limits the cuts beyond the first 300 bytes to about 64 for a large image, while a small
        // one is cut every 97 bytes.
        const std::size_t step = std::max<std::size_t>(97, image.size() / 64);
        // Tries every length below 300, which covers the leading bytes and the whole header, and
        // then moves on in larger steps. The full length is left out, since that image is valid.
        for (std::size_t n = 0; n < image.size(); n += (n < 300 ? 1 : step)) {
            std::vector<unsigned char> cut(image.begin(), image.begin() + static_cast<long>(n));
            EXPECT_EQ(failureOf(cut), "header") << golden.file << " cut at " << n;
        }
    }
}

TEST(KelBinTabTest, CountsAndSizesThatDoNotFitTheImageAreRefused)
{
    const std::vector<unsigned char> image = readBytes(dataPath("nested.kelbin"));
    struct Case {
        std::size_t offset;
        std::uint32_t value;
    };
    // Stored sizes, section sizes and counts, each made too large or
    // inconsistent.
    const Case cases[] = {
        { 8, 0xFFFFFFF0 }, { 12, 1 },        { 36, 100000 }, { 40, 0xFFFFFFF0 }, { 56, 0 },
        { 56, 1000 },      { 60, 0 },        { 60, 8 },      { 64, 50 },         { 72, 0xFFFFFF },
        { 76, 0x10000000 }, { 80, 99 },      { 88, 77 },     { 92, 0xFFFFFFFF }, { 96, 40 },
        { 104, 3 },        { 108, 0x7FFFFFFF }, { 116, 1 },   { 124, 1 },
    };
    // Changes one field at a time in a fresh copy, so each refusal is due to that field and not to
    // damage left from an earlier case.
    for (Case c : cases) {
        std::vector<unsigned char> changed = image;
        setWord(changed, c.offset, c.value);
        EXPECT_EQ(failureOf(changed), "header") << "field " << c.offset << " = " << c.value;
    }
    // Element lengths in the container headers that run past their areas.
    const std::size_t headers = image.size() - 16 * (word(image, 56) + word(image, 72));
    for (std::size_t at = headers; at < image.size(); at += 16) {
        // The largest positive 16-bit length, one with the sign bit set, and a modest one that
        // still does not fit. The second catches a reader that takes the length as signed and
        // compares it with an upper bound alone.
        for (std::uint16_t length : { std::uint16_t(0x7FFF), std::uint16_t(0x8000), std::uint16_t(200) }) {
            std::vector<unsigned char> changed = image;
            changed[at + 4] = static_cast<unsigned char>(length);
            changed[at + 5] = static_cast<unsigned char>(length >> 8);
            EXPECT_EQ(failureOf(changed), "header") << "header at " << at;
        }
    }
}

// A resource sequence names the kind of its elements; an image may name any
// number there, but only kinds that both formats know are read.
TEST(KelBinTabTest, ResourceSequencesOfUnknownKindsAreRefused)
{
    KelTable inTable;
    inTable.set("pictures", wordsValue(kelResourceSeqType, atomWord("Pictures"), kelSoundType));
    KelTable inSeq;
    auto* seq = new KelTypedSeq(kelResourceSeqType, 1, true);
    // The same value as in the other table, but held as an element of a sequence, where the image
    // stores it without a key and the reader meets it in another section.
    seq->setValue(0, wordsValue(kelResourceSeqType, atomWord("Pictures"), kelSoundType));
    inSeq.set("seq", KelData(static_cast<const KelTypedSeq*>(seq)));
    // Where the kind lies: in the root's first element, after the 16 filler
    // bytes of the table element area, or in the first element of the
    // sequence element area.
    auto kindOffset = [](const std::vector<unsigned char>& image, bool ofSeq) {
        // The sections before the table element area, by their sizes: atoms, strings and the two
        // whose sizes are stored at 104 and 92.
        std::size_t tableArea = 16 + 256 + word(image, 40) + word(image, 104) + word(image, 108) + word(image, 92);
        // The kind is the second word of the value. In a table element the value begins at offset
        // 8, so the kind is at 12; a sequence element is the value alone, so it is at 4.
        return ofSeq ? tableArea + word(image, 60) + 4 : tableArea + 16 + 12;
    };
    for (bool ofSeq : { false, true }) {
        SCOPED_TRACE(ofSeq ? "in a sequence" : "in a table");
        const std::vector<unsigned char> image = imageOf(ofSeq ? inSeq : inTable);
        const std::size_t at = kindOffset(image, ofSeq);
        // Confirms that the offset really points at the kind. Without this, the refusals below
        // could come from damage to some other field.
        ASSERT_EQ(word(image, at), static_cast<std::uint32_t>(kelSoundType));
        EXPECT_EQ(failureOf(image), "");
        for (std::uint32_t kind : { 12562u, 12u, 24u, 40u, 0xFFFFFFFFu }) {
            std::vector<unsigned char> changed = image;
            setWord(changed, at, kind);
            EXPECT_EQ(failureOf(changed), "header") << kind;
        }
        // Changing the kind is not an error in itself: another known kind reads.
        std::vector<unsigned char> bitmaps = image;
        setWord(bitmaps, at, kelBitmapType);
        EXPECT_EQ(failureOf(bitmaps), "");
    }
}

TEST(KelBinTabTest, RandomDamageNeverCrashesOrReadsOutOfBounds)
{
    // Unknown kinds are also reported by the debug flavour.
    ReportCapture reports;
    // A fixed seed gives the same damage in every run, so a failure can be repeated.
    std::mt19937 random(20240611);
    int refused = 0;
    int read = 0;
    for (const Golden& golden : kGoldens) {
        const std::vector<unsigned char> image = readBytes(dataPath(golden.file));
        // Large images get fewer rounds to keep the running time down, since each round writes and
        // reads a whole file.
        const int rounds = image.size() > 10000 ? 40 : 250;
        for (int round = 0; round < rounds; ++round) {
            std::vector<unsigned char> changed = image;
            // Between 1 and 8 bytes are overwritten, at places that may coincide and with values
            // that may equal the old ones, so some rounds change less than this number says.
            const int flips = 1 + static_cast<int>(random() % 8);
            for (int i = 0; i < flips; ++i)
                changed[random() % changed.size()] = static_cast<unsigned char>(random());
            // Every tenth round, beginning with the first, also cuts the image to a random shorter
            // length, possibly 0, which combines truncation with wrong contents.
            if (round % 10 == 0)
                changed.resize(random() % changed.size());
            // An image that reads is not compared with anything, because the damage may have
            // changed its values. What counts is that the reader either finishes or throws one of
            // the two exceptions `failureOf` knows.
            if (failureOf(changed).empty())
                ++read;
            else
                ++refused;
        }
    }
    // Both counts must move, or the damage would be exercising just one of the reader's two
    // outcomes.
    EXPECT_GT(refused, 0);
    EXPECT_GT(read, 0) << "damage to plain values still reads";
}
