// The views library's enumerations: their value tags and pretty tags as the
// library's fork describes them, the pick lists of its base table, and how
// a value stores, fires and refuses what is not of its class.
#include "tests/fixtures/changecounter.hpp"

#include <kelref.hpp>
#include <metaobj.hpp>
#include <object.hpp>
#include <seq.hpp>
#include <table.hpp>
#include <viewsenums.hpp>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Holds bare pointers and copies no text, so the strings must outlive the struct.
struct Tagged {
    int value;
    const char* tag;
    const char* prettyTag;
};

// Makes a value of the enumeration from each number, also from numbers it does not define, and
// reads both tags back. The result keeps the order and length of the input, which lets the caller
// compare by index.
template <class E>
std::vector<Tagged> tagsOf(const std::vector<int>& values)
{
    std::vector<Tagged> read;
    for (int value : values) {
        KelEnumT<E> number(value);
        read.push_back({ value, number.getValueTag().str(), number.getValuePrettyTag().str() });
    }
    return read;
}

} // namespace

// Both ends of each enumeration and the numbers just outside them.
TEST(ViewsEnumerations, ValuesNameThemselvesByTheirDescriptions)
{
    // Serves twice: as the expected tag of undefined numbers, and below as the mark that keeps
    // those rows out of the expected pick list.
    constexpr const char* kInvalid = "Invalid Enumeration Value";
    // The numbers are written twice in each row, once with the expected tags and once for tagsOf.
    // The comparison looks at lengths and tags but not at the numbers read, so both lists must
    // keep the same order.
    struct Case {
        const char* enumeration;
        std::vector<Tagged> expected;
        std::vector<Tagged> read;
    };
    const Case cases[] = {
        { "KelHTMLFileExtensionType",
          { { -1, kInvalid, kInvalid }, { 0, "kelHTMLType", "HTML" }, { 1, "kelHTMType", "HTM" }, { 2, kInvalid, kInvalid } },
          tagsOf<KelHTMLFileExtensionType>({ -1, 0, 1, 2 }) },
        { "KelHTMLHelpCurNavType",
          { { -1, kInvalid, kInvalid },
            { 0, "kelTocType", "Table of Contents Tab" },
            { 1, "kelIndexType", "Index Tab" },
            { 2, "kelSearchType", "Search" },
            { 3, "kelBookmarkType", "Bookmarks" },
            { 4, "kelHistoryType", "History" },
            { 5, kInvalid, kInvalid } },
          tagsOf<KelHTMLHelpCurNavType>({ -1, 0, 1, 2, 3, 4, 5 }) },
        { "KelHTMLHelpTabPos",
          { { -1, kInvalid, kInvalid },
            { 0, "kelTabTop", "Top" },
            { 1, "kelTabLeft", "Left" },
            { 2, "kelTabBottom", "Bottom" },
            { 3, kInvalid, kInvalid } },
          tagsOf<KelHTMLHelpTabPos>({ -1, 0, 1, 2, 3 }) },
        { "KelWrapperCondition",
          { { -1, kInvalid, kInvalid },
            { 0, "kelEnableWrapper", "Enable" },
            { 1, "kelShowWrapper", "Show" },
            { 2, "kelFocusWrapper", "Focus" },
            { 7, kInvalid, kInvalid } },
          tagsOf<KelWrapperCondition>({ -1, 0, 1, 2, 7 }) },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.enumeration);
        // Stops the test here on a mismatch, since the loop indexes both lists with one counter.
        ASSERT_EQ(c.read.size(), c.expected.size());
        for (std::size_t i = 0; i < c.read.size(); ++i) {
            SCOPED_TRACE(c.expected[i].value);
            EXPECT_STREQ(c.read[i].tag, c.expected[i].tag);
            EXPECT_STREQ(c.read[i].prettyTag, c.expected[i].prettyTag);
        }
        // The base table offers the pretty tags in number order.
        std::vector<std::string> offered;
        // If there is no pick list, offered stays empty and the comparison at the end fails,
        // because each row describes at least two valid values.
        if (KelTypedSeq* tags = KelEnumeration::getEnumerationPrettyTags(KelAtom(c.enumeration))) {
            // Each tag is copied into a std::string, as the KelString it is read from lasts only
            // for that statement.
            for (long i = 0; i < tags->getLength(); ++i)
                offered.push_back(static_cast<const char*>(KelString(tags->get(i))));
        }
        std::vector<std::string> described;
        for (const Tagged& tagged : c.expected) {
            // The std::string on one side makes this a comparison of text instead of pointers. For
            // KelHTMLHelpTabPos it drops -1 and 3 and leaves Top, Left, Bottom.
            if (tagged.tag != std::string(kInvalid))
                described.push_back(tagged.prettyTag);
        }
        EXPECT_EQ(offered, described);
    }
}

TEST(ViewsEnumerations, EveryStoreFiresOnceAndKeepsTheNumber)
{
    KelEnumT<KelHTMLHelpTabPos> position(kelTabLeft);
    ViewsChangeCounter counter;
    counter.listenTo(position);
    // Stores the number the value already holds, so a store that skipped equal numbers would leave
    // the count at 0.
    position = kelTabLeft;
    EXPECT_EQ(counter.fHeard, 1) << "also when the number does not change";
    // The tags of this enumeration end at 2, so 9 has no name, yet it is neither refused nor
    // clamped and listeners hear of it.
    position.setEnumValue(9);
    EXPECT_EQ(counter.fHeard, 2);
    EXPECT_EQ(static_cast<int>(position), 9) << "a number outside the tags is kept as stored";
    counter.forget(position);
}

// An object of another class is not read as one of this class.
TEST(ViewsEnumerations, ValuesAndHandlesTakeOnlyTheirOwnClass)
{
    KelEnumT<KelHTMLHelpTabPos> position(kelTabBottom);
    // Starts at a number other than position's, so that both outcomes can be seen: still kelTabTop
    // after the string, kelTabBottom after the value of its own class.
    KelEnumT<KelHTMLHelpTabPos> copy(kelTabTop);
    KelString stranger("stranger");
    copy.setEqualTo(stranger);
    EXPECT_EQ(static_cast<int>(copy), kelTabTop) << "a string is ignored";
    copy.setEqualTo(position);
    EXPECT_EQ(static_cast<int>(copy), kelTabBottom);

    KelMetaObject* meta = KelMetaObject::getMetaObject(KelAtom("KelHTMLHelpTabPos"), true);
    ASSERT_NE(meta, nullptr);
    // Its number is 2, the same as kelTabBottom. Had create copied the number without looking at
    // the class, the new object would read kelTabBottom instead of kelTabTop.
    KelEnumT<KelWrapperCondition> condition(kelFocusWrapper);
    KelProbeObject* made = meta->create(&condition);
    ASSERT_NE(made, nullptr);
    auto* tabs = dynamic_cast<KelEnumT<KelHTMLHelpTabPos>*>(made);
    ASSERT_NE(tabs, nullptr);
    EXPECT_EQ(static_cast<int>(*tabs), kelTabTop) << "a source of another class is not copied from";
    // What create returns belongs to the caller, so it is deleted before the pointer is used for
    // the second object.
    delete made;
    made = meta->create(&position);
    EXPECT_EQ(static_cast<int>(*dynamic_cast<KelEnumT<KelHTMLHelpTabPos>*>(made)), kelTabBottom);
    delete made;

    KelRef<KelEnumT<KelHTMLHelpTabPos>> handle(&position);
    KelObject object;
    handle.setKelData(KelData(static_cast<const KelProbeObject*>(&object)));
    // The check is on the address: the handle must still point at position itself, neither cleared
    // nor moved to the KelObject it was offered.
    EXPECT_EQ(static_cast<KelEnumT<KelHTMLHelpTabPos>*>(handle), &position) << "a handle keeps its object";
    handle.setEqualTo(object);
    EXPECT_EQ(static_cast<KelEnumT<KelHTMLHelpTabPos>*>(handle), &position);
}
