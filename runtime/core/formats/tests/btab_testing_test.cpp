// The helpers of btabtesting.hpp: sample trees and the deep comparison.
#include "tests/btabtesting.hpp"

#include "binary.hpp"
#include "color.hpp"

#include <dirent.h>

#include <sstream>

namespace tabtest {

// Names come in the order readdir gives them, unsorted, and subdirectories are not entered. A
// directory that cannot be opened yields an empty list, just as an empty one does.
std::vector<std::string> TempDir::entries() const
{
    std::vector<std::string> names;
    if (DIR* dir = opendir(fPath.c_str())) {
        while (dirent* entry = readdir(dir)) {
            std::string name = entry->d_name;
            // readdir also reports the directory itself and its parent. Left in, they would make a
            // directory holding one file count as three entries.
            if (name != "." && name != "..")
                names.push_back(name);
        }
        closedir(dir);
    }
    return names;
}

// The caller owns the returned table. Its entries, their order and the grow sizes are compared
// with a stored golden file by the text format's tests, so a change here means regenerating that
// file.
KelTable* makeEveryKindTable()
{
    auto* table = new KelTable(4, false, false);
    table->set("void", KelData());
    table->set("bool", KelData(true));
    table->set("char", KelData('A'));
    // 200 lies above 127, so a format that kept it as a signed char would bring back -56. Likewise
    // 54321 below would come back as -11215 from a signed short.
    table->set("uchar", KelData(static_cast<unsigned char>(200)));
    table->set("short", KelData(static_cast<short>(-1234)));
    table->set("ushort", KelData(static_cast<unsigned short>(54321)));
    table->set("int", KelData(-123456789));
    table->set("uint", KelData(4000000000u));
    table->set("long", KelData(-7L));
    table->set("ulong", KelData(4294967295ul));
    table->set("float", KelData(1.5f));
    // Unlike 1.5, 0.1 has no exact binary form, so a format that writes too few digits returns a
    // different double.
    table->set("double", KelData(0.1));
    table->set("atom", KelData(KelAtom("Width")));
    // The first word is the number of the enumeration's atom, the second the enumerator's value.
    // The words are unsigned, so -3 travels as 0xFFFFFFFD and has to be cast back to a signed
    // 32-bit integer when read.
    table->set("enum", wordsValue(kelEnumType, atomWord("Alignment"), static_cast<std::uint32_t>(-3)));
    table->set("style", wordsValue(kelStyleType, 0x1234));
    table->set("color", KelData(KelColor(1, 2, 3)));
    table->set("font", KelData(KelResourceData { atomWord("Arial"), 0 }, kelFontType));
    table->set("bitmap", KelData(KelResourceData { atomWord("SPLASH"), 0 }, kelBitmapType));
    table->set("icon", KelData(KelResourceData { atomWord("APP"), 0 }, kelIconType));
    table->set("cursor", KelData(KelResourceData { atomWord("HAND"), 0 }, kelCursorType));
    table->set("video", KelData(KelResourceData { atomWord("intro"), 0 }, kelVideoType));
    table->set("sound", KelData(KelResourceData { atomWord("ding"), 0 }, kelSoundType));
    // Holds what a text format has to escape: a tab, quotes, a backslash and a byte beyond ASCII.
    // The hex escape stands last because it would swallow any hex digits that followed it.
    table->set("string", stringValue("tab\there \"quoted\" back\\slash \xe9"));
    table->set("emptyString", emptyStringValue());
    // Twenty bits end in the middle of a byte, and bits 0, 9 and 19 fall into three different
    // bytes, so both a wrong length and a swapped byte show up.
    table->set("bits", KelData(bitsOf(20, { 0, 9, 19 })));
    table->set("set32", KelData(Kel32BitArray()));
    Kel32BitArray flags;
    flags.set(0x80000001L);
    table->set("set32b", KelData(flags));
    table->set("resSeq", wordsValue(kelResourceSeqType, atomWord("Pictures"), kelBitmapType));

    auto* ints = new KelTypedSeq(kelIntType, 4, true);
    for (int v : { 1, -2, 3, 2147483647 })
        ints->pushValue(KelData(v));
    table->set("ints", KelData(ints));
    auto* doubles = new KelTypedSeq(kelDoubleType, 2, true);
    doubles->pushValue(KelData(2.5));
    // Printed with a fixed twenty decimals this would become zero, so it checks that small
    // magnitudes survive.
    doubles->pushValue(KelData(-1e-30));
    table->set("doubles", KelData(doubles));
    auto* strings = new KelTypedSeq(kelStringType, 2, true);
    strings->pushValue(stringValue("one"));
    // The empty string sits between two others: a reader that dropped it would move "three" to
    // index 1 and leave a length of 2.
    strings->pushValue(emptyStringValue());
    strings->pushValue(stringValue("three"));
    table->set("strings", KelData(strings));
    auto* atoms = new KelTypedSeq(kelAtomType, 2, true);
    atoms->pushValue(KelData(KelAtom("Height")));
    atoms->pushValue(KelData(KelAtom("Width")));
    table->set("atoms", KelData(atoms));
    auto* shorts = new KelTypedSeq(kelShortType, 3, true);
    // 300 does not fit in one byte, and a short is smaller than a pointer, so these elements take
    // the plain byte comparison in compareSeq.
    for (short v : { 1, -1, 300 })
        shorts->pushValue(KelData(v));
    table->set("shorts", KelData(shorts));

    auto* child = new KelTable(4, false, false);
    child->set("x", KelData(10));
    child->set("label", stringValue("child"));
    table->set("child", KelData(child));
    return table;
}

// The caller owns the result, which a golden file pins down as well. Inner containers are filled
// before they are handed to their parent, so nothing has to be added through the parent
// afterwards.
KelTable* makeNestedTable()
{
    auto* root = new KelTable(4, false, false);
    auto* level1 = new KelTable(4, false, false);
    auto* level2 = new KelTable(4, false, false);
    level2->set("deep", stringValue("bottom"));
    level2->set("bits", KelData(bitsOf(3, { 1 })));
    level1->set("level2", KelData(level2));
    // An empty table and, next to it, a null one: compareTable tells them apart, so a format must
    // not write both the same way.
    level1->set("empty", KelData(new KelTable(4, false, false)));
    // The cast picks the table constructor; a bare nullptr would not say which kind of null value
    // is meant.
    level1->set("none", KelData(static_cast<const KelTable*>(nullptr)));
    root->set("level1", KelData(level1));

    auto* tables = new KelTypedSeq(kelTableType, 2, true);
    for (int i = 0; i < 2; ++i) {
        auto* element = new KelTable(4, false, false);
        element->set("index", KelData(i));
        element->set("name", stringValue(i ? "second" : "first"));
        auto* inner = new KelTypedSeq(kelStringType, 1, true);
        inner->pushValue(stringValue("inner"));
        element->set("inner", KelData(inner));
        tables->pushValue(KelData(element));
    }
    root->set("tables", KelData(tables));

    auto* seqs = new KelTypedSeq(kelSeqType, 2, true);
    auto* bitsSeq = new KelTypedSeq(kelBitArrayType, 2, true);
    // Bit 8 of nine is the only one in the second byte, so losing the partly filled last byte is
    // noticed.
    bitsSeq->pushValue(KelData(bitsOf(9, { 8 })));
    seqs->pushValue(KelData(bitsSeq));
    // With no elements, only the element type, the owner flag and the grow size are left to
    // compare.
    seqs->pushValue(KelData(new KelTypedSeq(kelIntType, 1, true)));
    root->set("seqs", KelData(seqs));
    root->set("noSeq", KelData(static_cast<const KelTypedSeq*>(nullptr)));
    root->set("noBits", KelData(static_cast<const KelBitArray*>(nullptr)));
    KelData nullString;
    nullString = static_cast<const KelString*>(nullptr);
    root->set("nullString", nullString);

    // The keys go in out of order, and each value repeats its key, so an entry whose key and value
    // were parted by sorting is easy to spot.
    auto* byName = new KelTable(4, true, false);
    for (const char* key : { "delta", "Alpha", "charlie", "bravo" })
        byName->set(key, stringValue(key));
    root->set("byName", KelData(byName));
    return root;
}

namespace {

using Result = ::testing::AssertionResult;

// Declared early because the comparison is recursive: compareTable calls compareValue for each
// entry, which calls compareTable or compareSeq again for nested containers.
Result compareValue(const KelData& a, const KelData& b, const std::string& path, bool bytes);

// With bytes set, only the storage is compared, not the bit count: arrays of 20 and 24 bits match
// if both take the same three bytes. That suits the text format, whose hex digits give back whole
// bytes. Otherwise count and bits must both agree.
Result compareBits(const KelBitArray* a, const KelBitArray* b, const std::string& path, bool bytes)
{
    if (!a || !b)
        return a == b ? ::testing::AssertionSuccess() : ::testing::AssertionFailure() << path << ": null bit array";
    if (bytes) {
        if (a->byteLength() != b->byteLength()
            || std::memcmp(a->data(), b->data(), static_cast<std::size_t>(a->byteLength())) != 0)
            return ::testing::AssertionFailure() << path << ": bit array bytes differ";
        return ::testing::AssertionSuccess();
    }
    if (a->getLength() != b->getLength())
        return ::testing::AssertionFailure() << path << ": bit count " << a->getLength() << " vs " << b->getLength();
    for (long i = 0; i < a->getLength(); ++i) {
        if (a->get(i) != b->get(i))
            return ::testing::AssertionFailure() << path << ": bit " << i;
    }
    return ::testing::AssertionSuccess();
}

// Two null nodes are equal, but a null node differs from one of length 0. The characters lie
// directly behind the node's header, hence na + 1, and the stored length bounds them, so embedded
// zero bytes are compared too.
Result compareNodes(const KelString::Node* na, const KelString::Node* nb, const std::string& path)
{
    if (!na || !nb)
        return na == nb ? ::testing::AssertionSuccess() : ::testing::AssertionFailure() << path << ": null string";
    std::string ta(reinterpret_cast<const char*>(na + 1), na->length);
    std::string tb(reinterpret_cast<const char*>(nb + 1), nb->length);
    if (ta != tb)
        return ::testing::AssertionFailure() << path << ": \"" << ta << "\" vs \"" << tb << "\"";
    return ::testing::AssertionSuccess();
}

Result compareString(const KelData& a, const KelData& b, const std::string& path)
{
    return compareNodes(static_cast<const KelString::Node*>(a.getPtr()), static_cast<const KelString::Node*>(b.getPtr()),
                        path);
}

Result compareTable(const KelTable* a, const KelTable* b, const std::string& path, bool bytes);
Result compareBits(const KelBitArray* a, const KelBitArray* b, const std::string& path, bool bytes);

Result compareSeq(const KelTypedSeq* a, const KelTypedSeq* b, const std::string& path, bool bytes)
{
    if (!a || !b)
        return a == b ? ::testing::AssertionSuccess() : ::testing::AssertionFailure() << path << ": null sequence";
    // Equal lengths are also what lets the loop below index b by a's length, and equal types let
    // it choose the comparison from a alone.
    if (a->getType() != b->getType() || a->getLength() != b->getLength()
        || a->getOwnsElements() != b->getOwnsElements() || a->growSize() != b->growSize())
        return ::testing::AssertionFailure() << path << ": sequence type, length, owner or growSize differ";
    // Elements are compared where they lie: a copy of a string element of an
    // image is a new node.
    const KelType type = a->getType();
    const unsigned size = a->elementSize();
    for (long i = 0; i < a->getLength(); ++i) {
        const void* ea = a->KelSeq::get(i);
        const void* eb = b->KelSeq::get(i);
        const std::string where = path + "[" + std::to_string(i) + "]";
        void* pa = nullptr;
        void* pb = nullptr;
        // Elements narrower than a pointer, such as two-byte shorts, must not be read as one,
        // since the copy would run past the element. For them pa and pb stay null and go unused.
        if (size >= sizeof pa) {
            std::memcpy(&pa, ea, sizeof pa);
            std::memcpy(&pb, eb, sizeof pb);
        }
        // Containers and strings are followed through their pointers, because equal trees live at
        // different addresses. For resource types only the first four bytes, the name, count. The
        // range test relies on the order of the type constants: a type placed between font and
        // sound would be cut to four bytes as well.
        Result r = ::testing::AssertionSuccess();
        if (type == kelStringType)
            r = compareNodes(static_cast<const KelString::Node*>(pa), static_cast<const KelString::Node*>(pb), where);
        else if (type == kelTableType)
            r = compareTable(static_cast<KelTable*>(pa), static_cast<KelTable*>(pb), where, bytes);
        else if (type == kelSeqType)
            r = compareSeq(static_cast<KelTypedSeq*>(pa), static_cast<KelTypedSeq*>(pb), where, bytes);
        else if (type == kelBitArrayType)
            r = compareBits(static_cast<KelBitArray*>(pa), static_cast<KelBitArray*>(pb), where, bytes);
        else if (std::memcmp(ea, eb, (type >= kelFontType && type <= kelSoundType) || type == kelDrawScriptType ? 4 : size))
            r = ::testing::AssertionFailure() << where << ": element bytes differ";
        if (!r)
            return r;
    }
    return ::testing::AssertionSuccess();
}

// Entries are matched by index, not looked up by key, so two tables with the same entries in a
// different order are unequal. Sort flags and grow size count as well. The first difference ends
// the walk.
Result compareTable(const KelTable* a, const KelTable* b, const std::string& path, bool bytes)
{
    if (!a || !b)
        return a == b ? ::testing::AssertionSuccess() : ::testing::AssertionFailure() << path << ": null table";
    if (a->getLength() != b->getLength())
        return ::testing::AssertionFailure() << path << ": length " << a->getLength() << " vs " << b->getLength();
    if (a->isSorted() != b->isSorted() || a->isSortedByAtom() != b->isSortedByAtom())
        return ::testing::AssertionFailure() << path << ": sort flags differ";
    if (a->growSize() != b->growSize())
        return ::testing::AssertionFailure() << path << ": growSize " << a->growSize() << " vs " << b->growSize();
    for (long i = 0; i < a->getLength(); ++i) {
        const KelAtom& ka = a->getAtomFromIndex(i);
        const KelAtom& kb = b->getAtomFromIndex(i);
        // The path grows with each level, so a failure names its place: a differing bit in the
        // nested sequence of makeNestedTable reads "/seqs[0][0]: bit 8".
        std::string where = path + "/" + ka.str();
        if (ka != kb)
            return ::testing::AssertionFailure() << where << ": key " << kb.str();
        Result r = compareValue(a->get(i), b->get(i), where, bytes);
        if (!r)
            return r;
    }
    return ::testing::AssertionSuccess();
}

Result compareValue(const KelData& a, const KelData& b, const std::string& path, bool bytes)
{
    // Must come first: the code below picks the comparison from a's type alone and casts both
    // pointers accordingly.
    if (a.getRawType() != b.getRawType())
        return ::testing::AssertionFailure() << path << ": type " << a.getRawType() << " vs " << b.getRawType();
    switch (a.getType()) {
    case kelStringType:
        return compareString(a, b, path);
    case kelTableType:
        return compareTable(static_cast<KelTable*>(a.getPtr()), static_cast<KelTable*>(b.getPtr()), path, bytes);
    case kelSeqType:
        return compareSeq(static_cast<KelTypedSeq*>(a.getPtr()), static_cast<KelTypedSeq*>(b.getPtr()), path,
                          bytes);
    case kelBitArrayType:
        return compareBits(static_cast<KelBitArray*>(a.getPtr()), static_cast<KelBitArray*>(b.getPtr()), path, bytes);
    default:
        break;
    }
    // Resource values keep only their name: the loaded object is not stored.
    const bool nameOnly = (a.getType() >= kelFontType && a.getType() <= kelSoundType) || a.getType() == kelDrawScriptType;
    const unsigned size = nameOnly ? 4 : a.dataSize();
    // Numbers are compared by their bytes, not their value, so 0.0 and -0.0 differ, while a
    // not-a-number equals one with the same bits.
    if (std::memcmp(a.dataAddress(), b.dataAddress(), size) != 0)
        return ::testing::AssertionFailure() << path << ": value bytes differ";
    return ::testing::AssertionSuccess();
}

} // namespace

::testing::AssertionResult sameTable(const KelTable& a, const KelTable& b, bool bitsAsBytes)
{
    // The root's path is empty, so its own faults start with a colon, as in ": length 3 vs 4", and
    // those of entries with a slash.
    return compareTable(&a, &b, "", bitsAsBytes);
}

} // namespace tabtest
