// Query handlers driven step by step as an evaluation would: what the data
// handler collects and under which keys, and what the set handler writes.
#include "shownmessages.hpp"

#include <kelnum.hpp>
#include <metaobj.hpp>
#include <objectregister.hpp>
#include <qryhandler.hpp>
#include <table.hpp>

#include <gtest/gtest.h>

using objecttesting::str;

namespace {

// Drives two query handlers by hand, one visiting call at a time, and checks the outcome in tables
// and leaves. The data handler stores what it visits under the string keys "0", "1" and so on; the
// set handler reads a table keyed the same way and writes its values into the visited leaves. The
// helper here reads a key back and answers the string "absent" when the table lacks it, so that a
// missing key cannot pass for a void value stored there. The last test reaches a step through the
// meta object instead of a direct call.
KelData entry(KelTable& table, const char* key)
{
    return table.getOrDefault(KelAtom(key), KelData(KelString("absent")));
}

TEST(QueryHandlers, DataHandlerNumbersValuesInVisitingOrder)
{
    KelTable storage(4);
    KelDataQueryHandler handler(&storage, false);
    KelNum<long> size(7L);
    KelString name("box");
    KelObjectDataArray rows;
    KelObject member;

    handler.handleLeafData(&size, false, false);
    EXPECT_EQ(handler.enterHandlerTag(KelAtom("tag"), nullptr, nullptr), nullptr) << "tags skipped at the root";
    handler.handleLeafData(nullptr, false, false);
    KelQueryHandler* inner = handler.enterArray(&rows, nullptr, 0, -1);
    ASSERT_NE(inner, nullptr);
    EXPECT_EQ(handler.enterComplexField(nullptr, nullptr, nullptr, KelNum<int>(-1)), nullptr);
    handler.handleLeafData(&name, true, true);

    // Five calls took a key: the leaf 0, the null leaf 1, the array 2, the missing object 3 and
    // the name 4. The refused tag took none, or the array would sit under "3".
    EXPECT_EQ(storage.getLength(), 5);
    EXPECT_EQ(entry(storage, "0"), KelData(7L));
    EXPECT_EQ(entry(storage, "1").getType(), kelVoidType) << "a null leaf keeps its key";
    ASSERT_NE(static_cast<KelTable*>(entry(storage, "2")), nullptr);
    EXPECT_EQ(entry(storage, "3").getType(), kelVoidType) << "no object: an empty value";
    EXPECT_EQ(str(KelString(entry(storage, "4"))), "box") << "flagged values are collected too";

    // The nested handler numbers from 0 in its own table and accepts tags.
    inner->handleLeafData(&name, false, false);
    // An accepted tag answers the same handler and uses no number, so the next leaf still gets key
    // "1".
    EXPECT_EQ(inner->enterHandlerTag(KelAtom("tag"), nullptr, nullptr), inner);
    inner->handleLeafData(&size, false, false);
    KelTable* nested = entry(storage, "2");
    ASSERT_EQ(nested->getLength(), 2);
    EXPECT_EQ(str(KelString(entry(*nested, "0"))), "box");
    EXPECT_EQ(entry(*nested, "1"), KelData(7L));
    EXPECT_NE(handler.enterComplexField(&member, nullptr, nullptr, KelNum<int>(-1)), nullptr);
    EXPECT_FALSE(handler.implementsProbing());
}

TEST(QueryHandlers, SetHandlerWritesValuesInOrderConvertingToTheLeaf)
{
    KelTable source(4);
    source.set(KelAtom("0"), KelData(3L));
    source.set(KelAtom("1"), KelData(9L));
    source.set(KelAtom("2"), KelData(12L));
    KelSetQueryHandler handler(&source, false);
    KelNum<long> first(0L);
    KelNum<int> converted(0);
    KelNum<long> past(5L);

    EXPECT_EQ(handler.enterHandlerTag(KelAtom("t"), nullptr, nullptr), &handler);
    // The leaves draw on keys "0", "1" and "2" in turn: 3 goes to the first, 9 is lost on the null
    // leaf and the long 12 becomes an int. The fourth finds no key "3" and keeps its 5.
    handler.handleLeafData(&first, false, false);
    handler.handleLeafData(nullptr, false, false);
    handler.handleLeafData(&converted, false, false);
    handler.handleLeafData(&past, false, false);

    EXPECT_EQ(static_cast<long>(first), 3L);
    EXPECT_EQ(static_cast<int>(converted), 12) << "the null leaf used up the second value";
    EXPECT_EQ(static_cast<long>(past), 5L) << "more leaves than values";
}

TEST(QueryHandlers, VisitingStepsAreCalledByName)
{
    KelMetaObject* meta = KelMetaObject::getMetaObject(KelAtom("KelDataQueryHandler"), true);
    ASSERT_NE(meta, nullptr);
    long index = meta->getFunctionIndex(KelAtom("handleLeafData"));
    ASSERT_GE(index, 0);
    for (const char* name : { "enterHandlerTag", "enterArray", "enterComplexField" })
        EXPECT_GE(meta->getFunctionIndex(KelAtom(name)), 0) << name;

    KelObject leaf; // outlives the table that holds it
    KelTable storage(4);
    KelDataQueryHandler handler(&storage, true);
    KelParameterList list;
    // The list repeats the order of the direct calls above: the leaf as a probe object, then the
    // two flags.
    list.push(nullptr, KelData(static_cast<const KelProbeObject*>(&leaf)));
    list.push(nullptr, KelData(false));
    list.push(nullptr, KelData(false));
    try {
        ASSERT_TRUE(kelInvokeFunctionByIndex(&handler, meta, index, list));
    } catch (const KelString& reason) {
        FAIL() << static_cast<const char*>(reason);
    }
    EXPECT_EQ(static_cast<KelProbeObject*>(entry(storage, "0")), &leaf) << "the data handler's own step ran";
}

} // namespace
