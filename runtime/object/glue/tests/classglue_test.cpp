// The class glue on the sample hierarchy (fixtures/samples.hpp): each class
// is registered under its declared name with its size and kind, created by
// name, copied through a base pointer, assigned through a base reference,
// and its fields and functions are numbered across its ancestry from the
// code tables its macros build.
#include "tests/fixtures/samples.hpp"

#include <calladapter.hpp>
#include <kelclass.hpp>
#include <metaobj.hpp>
#include <table.hpp>

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <typeinfo>

namespace {

KelMetaObject* classNamed(const char* name)
{
    return KelMetaObject::getMetaObject(KelAtom(name), true);
}

std::unique_ptr<KelProbeObject> createFromName(const char* name, KelProbeObject* prototype = nullptr)
{
    return std::unique_ptr<KelProbeObject>(KelProbeObject::createFromName(KelAtom(name), prototype));
}

long wordAt(void* table, int word)
{
    return static_cast<long>(reinterpret_cast<std::intptr_t>(static_cast<void**>(table)[word]));
}

long cellOf(void* table)
{
    return *static_cast<const long*>(static_cast<void**>(table)[0]);
}

} // namespace

TEST(ClassGlue, EachClassRegistersUnderItsDeclaredNameWithItsSizeKindAndBase)
{
    struct Case {
        const char* name;
        unsigned size;
        KelMetaObject::MetaType kind;
        const char* base;
        const std::type_info& type;
    };
    const Case cases[] = {
        { "SampleItem", sizeof(SampleItem), KelMetaObject::kelMetaClass, "KelProbeObject", typeid(SampleItem) },
        { "SampleBox", sizeof(SampleBox), KelMetaObject::kelMetaClass, "SampleItem", typeid(SampleBox) },
        { "SampleShelf", sizeof(SampleShelf), KelMetaObject::kelMetaClass, "SampleBox", typeid(SampleShelf) },
        { "SamplePlain", sizeof(SamplePlain), KelMetaObject::kelMetaClass, "SampleItem", typeid(SamplePlain) },
        { "SampleTwoBases", sizeof(SampleTwoBases), KelMetaObject::kelMetaClass, "SampleItem",
          typeid(SampleTwoBases) },
        { "SampleCalls", sizeof(SampleCalls), KelMetaObject::kelMetaClass, "KelProbeObject", typeid(SampleCalls) },
        { "SampleRep", sizeof(SampleRep), KelMetaObject::kelMetaEnumeration, "KelEnumeration", typeid(SampleRep) },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KelMetaObject* meta = classNamed(c.name);
        ASSERT_NE(meta, nullptr);
        EXPECT_STREQ(meta->className().str(), c.name);
        EXPECT_STREQ(meta->moduleName(), kSampleModule);
        EXPECT_EQ(meta->getKind(), c.kind);
        EXPECT_EQ(meta->getObjectSize(), c.size);
        ASSERT_NE(meta->getSuperClassMO(), nullptr);
        EXPECT_STREQ(meta->getSuperClassMO()->className().str(), c.base);

        std::unique_ptr<KelProbeObject> first = createFromName(c.name);
        std::unique_ptr<KelProbeObject> second = createFromName(c.name);
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(typeid(*first), c.type) << "created by name, default-constructed";
        EXPECT_EQ(first->kelGetMetaObject(), meta);
        EXPECT_EQ(second->kelGetMetaObject(), meta) << "one meta-object for all objects of a class";
        EXPECT_FALSE(first->isInline()) << "made by the root's allocation";
    }
}

TEST(ClassGlue, CopiesAreOfTheObjectsOwnClassThroughAnyBase)
{
    SampleShelf shelf;
    shelf.fName = "oak";
    shelf.fWeight = 12L;
    shelf.fLabel = KelAtom("north");
    shelf.fSlots = 4;

    std::unique_ptr<KelProbeObject> byName = createFromName("SampleShelf", &shelf);
    KelProbeObject& asRoot = shelf;
    std::unique_ptr<KelProbeObject> copied(asRoot.copy());
    for (KelProbeObject* made : { byName.get(), copied.get() }) {
        auto* copy = dynamic_cast<SampleShelf*>(made);
        ASSERT_NE(copy, nullptr) << "a SampleShelf, though asked through the root";
        EXPECT_NE(copy, &shelf);
        EXPECT_STREQ(copy->fName, "oak");
        EXPECT_EQ(static_cast<long>(copy->fWeight), 12L);
        EXPECT_EQ(copy->fLabel.getAtom(), KelAtom("north"));
        EXPECT_EQ(static_cast<int>(copy->fSlots), 4);
    }
}

TEST(ClassGlue, SetEqualToAssignsItsOwnClassAndDerivedOnesAndIgnoresOthers)
{
    SampleShelf shelf;
    shelf.fName = "pine";
    shelf.fLabel = KelAtom("south");
    SampleItem item;
    item.fName = "plain";
    SampleCalls stranger;

    SampleBox box;
    KelProbeObject& target = box;
    target.setEqualTo(shelf);
    EXPECT_STREQ(box.fName, "pine") << "a derived object assigns its box part";
    EXPECT_EQ(box.fLabel.getAtom(), KelAtom("south"));

    target.setEqualTo(item);
    EXPECT_STREQ(box.fName, "pine") << "a base-class object is not a SampleBox";
    target.setEqualTo(stranger);
    EXPECT_STREQ(box.fName, "pine") << "an unrelated object is ignored";

    SampleItem other;
    static_cast<KelProbeObject&>(other).setEqualTo(item);
    EXPECT_STREQ(other.fName, "plain");
}

// SampleItem (1 fName, 2 fWeight), SampleBox (3 fLabel, 4 fBoxCount static,
// 5 fOpen), SampleShelf (6 fSlots); field 0 is the object itself.
TEST(ClassGlue, FieldsAreNumberedAcrossTheAncestryFromTheObjectItself)
{
    SampleShelf shelf;
    KelMetaObject* meta = classNamed("SampleShelf");
    struct Case {
        long index;
        const char* name;
        KelProbeObject* member;
    };
    const Case cases[] = {
        { 0, "this", &shelf },
        { 1, "fName", &shelf.fName },
        { 2, "fWeight", &shelf.fWeight },
        { 3, "fLabel", &shelf.fLabel },
        { 4, "fBoxCount", &SampleBox::fBoxCount },
        { 5, "fOpen", &shelf.fOpen },
        { 6, "fSlots", &shelf.fSlots },
    };
    // The first pass walks the code tables, the second reads the entries
    // the class remembered from it.
    for (int pass = 0; pass < 2; ++pass) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (pass ? " (remembered)" : ""));
            EXPECT_STREQ(meta->getFieldName(c.index).str(), c.name);
            EXPECT_EQ(kelGetMemberFromIndex(&shelf, meta, c.index), c.member);
        }
        EXPECT_NE(meta->rememberedFieldEntry(4), nullptr) << "the walk remembers what it found";
    }
    EXPECT_EQ(kelGetMemberFromIndex(nullptr, meta, 1), nullptr);
    EXPECT_EQ(kelGetMemberFromIndex(&shelf, nullptr, 1), nullptr);
    EXPECT_EQ(meta->getFieldCount(), 7);
    for (long outside : { -1L, 7L, 100L })
        EXPECT_EQ(kelGetMemberFromIndex(&shelf, meta, outside), nullptr) << outside;

    // A base class's numbering is the same on its own objects.
    SampleItem item;
    EXPECT_EQ(kelGetMemberFromIndex(&item, classNamed("SampleItem"), 2), &item.fWeight);
    EXPECT_EQ(kelGetMemberFromIndex(&item, classNamed("SampleItem"), 3), nullptr);
}

TEST(ClassGlue, AStaticFieldCarriesItsFlagAndIsTheSameMemberForEveryObject)
{
    void* table = SampleBox::_kelFit();
    // {cell, base table, (locator, flag) per own field, 0}
    EXPECT_EQ(static_cast<void**>(table)[1], SampleItem::_kelFit());
    EXPECT_EQ(wordAt(table, 3), 0) << "fLabel";
    EXPECT_EQ(wordAt(table, 5), 1) << "fBoxCount";
    EXPECT_EQ(wordAt(table, 7), 0) << "fOpen";
    EXPECT_EQ(static_cast<void**>(table)[8], nullptr);

    SampleBox one;
    SampleShelf two;
    KelMetaObject* meta = classNamed("SampleBox");
    EXPECT_EQ(kelGetMemberFromIndex(&one, meta, 4), &SampleBox::fBoxCount);
    EXPECT_EQ(kelGetMemberFromIndex(&two, classNamed("SampleShelf"), 4), &SampleBox::fBoxCount);
    EXPECT_EQ(kelGetMemberFromIndex(&one, meta, 5), &one.fOpen) << "the field after a static one";
}

TEST(ClassGlue, TheBaseIndexCellsReceiveEachClasssFirstOwnNumber)
{
    KelMetaObject* shelf = classNamed("SampleShelf");
    ASSERT_EQ(shelf->getFields(), SampleShelf::_kelFit());
    ASSERT_EQ(shelf->getFunctions(), SampleShelf::_kelFnt());
    struct Case {
        const char* name;
        void* fields;
        void* functions;
        long firstField;
        long firstFunction;
    };
    const Case cases[] = {
        { "SampleShelf", SampleShelf::_kelFit(), SampleShelf::_kelFnt(), 6, 5 },
        { "SampleBox", SampleBox::_kelFit(), SampleBox::_kelFnt(), 3, 3 },
        { "SampleItem", SampleItem::_kelFit(), SampleItem::_kelFnt(), 1, 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(cellOf(c.fields), c.firstField);
        EXPECT_EQ(cellOf(c.functions), c.firstFunction);
        EXPECT_EQ(classNamed(c.name)->getFieldBaseIndex(), c.firstField);
        EXPECT_EQ(classNamed(c.name)->getFunctionBaseIndex(), c.firstFunction);
    }
    EXPECT_EQ(shelf->getFunctionCount(), 8);
}

TEST(ClassGlue, AClassWithoutOwnMembersStillHasBothTables)
{
    KelMetaObject* meta = classNamed("SamplePlain");
    for (void* table : { meta->getFields(), meta->getFunctions() }) {
        EXPECT_NE(static_cast<void**>(table)[0], nullptr) << "the cell";
        EXPECT_EQ(static_cast<void**>(table)[2], nullptr) << "no entries";
    }
    EXPECT_EQ(static_cast<void**>(meta->getFields())[1], SampleItem::_kelFit());
    EXPECT_EQ(static_cast<void**>(meta->getFunctions())[1], SampleItem::_kelFnt());
    EXPECT_EQ(meta->getFieldCount(), meta->getFieldBaseIndex());
    EXPECT_EQ(meta->getFieldCount(), 3);
    EXPECT_EQ(meta->getFunctionCount(), meta->getFunctionBaseIndex());
    EXPECT_EQ(meta->getFunctionCount(), 3);

    SamplePlain plain;
    EXPECT_EQ(kelGetMemberFromIndex(&plain, meta, 1), &plain.fName) << "the base's fields are its own";
    EXPECT_EQ(kelGetMemberFromIndex(&plain, meta, 3), nullptr);
}

TEST(ClassGlue, TheOwnAllocationOperatorsOfAClassWithTwoBasesAreTheRoots)
{
    int arena = SampleArena::fAllocations;
    std::unique_ptr<SampleTwoBases> made(new SampleTwoBases);
    EXPECT_EQ(SampleArena::fAllocations, arena) << "not the second base's operator";
    EXPECT_FALSE(made->isInline()) << "the root's allocation marks heap objects";
    EXPECT_EQ(made->fArenaTag, 7);

    std::unique_ptr<KelProbeObject> byName = createFromName("SampleTwoBases");
    ASSERT_NE(dynamic_cast<SampleTwoBases*>(byName.get()), nullptr);
    EXPECT_EQ(SampleArena::fAllocations, arena);
}

TEST(ClassGlue, AConstructorsExceptionReachesTheCreatorAndTheClassStaysUsable)
{
    SampleFragile prototype;
    SampleFragile::fFail = true;
    EXPECT_THROW(createFromName("SampleFragile"), const char*);
    EXPECT_THROW(createFromName("SampleFragile", &prototype), const char*);
    KelProbeObject& asRoot = prototype;
    EXPECT_THROW(std::unique_ptr<KelProbeObject>(asRoot.copy()), const char*);
    SampleFragile::fFail = false;
    EXPECT_NE(createFromName("SampleFragile", &prototype), nullptr);
}

namespace {

// A description over SampleItem's compiled tables whose answers the test
// changes: a subclass of the run-time meta-object may answer from
// something that changes, so nothing it answered may be remembered.
class ChangingItemClass : public KelRTMetaObject {
public:
    ChangingItemClass()
        : KelRTMetaObject(KelAtom("GlueChangingItem"), "TEST", kelMetaClass, sizeof(SampleItem), nullptr,
                          SampleItem::_kelFit(), SampleItem::_kelFnt(), false)
    {
    }
    long getFieldCount() override { return fCount; }
    long getFieldBaseIndex() override { return 1; }
    KelMetaObject* getSuperClassMO() override { return nullptr; }
    KelTable* getClassFieldList() override { return fList; }

    long fCount { 3 };
    KelTable* fList { nullptr };
};

} // namespace

TEST(ClassGlue, ADescriptionThatMayChangeIsAskedAfreshAtEveryCall)
{
    classNamed("SampleItem")->getFields();  // writes the base index cell the walk reads
    ChangingItemClass meta;
    KelTable both;
    both.set(KelAtom("fName"), KelData(0L));
    both.set(KelAtom("fWeight"), KelData(0L));
    KelTable weightOnly;
    weightOnly.set(KelAtom("fWeight"), KelData(0L));
    meta.fList = &both;
    SampleItem item;

    EXPECT_EQ(kelGetMemberFromIndex(&item, &meta, 2), &item.fWeight);
    EXPECT_EQ(meta.getFieldIndex(KelAtom("fWeight")), 2);
    meta.fCount = 2;
    meta.fList = &weightOnly;
    EXPECT_EQ(kelGetMemberFromIndex(&item, &meta, 2), nullptr) << "the description no longer has field 2";
    EXPECT_EQ(meta.getFieldIndex(KelAtom("fWeight")), 1) << "the list the description answers now";

    // A compiled class's own description keeps its answers: its own names
    // and its ancestors', asked twice (the second time from what it kept).
    KelMetaObject* shelf = classNamed("SampleShelf");
    SampleShelf object;
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        EXPECT_EQ(kelGetMemberFromIndex(&object, shelf, 6), &object.fSlots);
        EXPECT_EQ(kelGetMemberFromIndex(&object, shelf, 2), &object.fWeight);
        EXPECT_EQ(shelf->getFieldIndex(KelAtom("fSlots")), 6);
        EXPECT_EQ(shelf->getFieldIndex(KelAtom("fLabel")), 3);
        EXPECT_EQ(shelf->getFieldIndex(KelAtom("fName")), 1);
        EXPECT_EQ(shelf->getFieldIndex(KelAtom("this")), 0);
        EXPECT_EQ(shelf->getFieldIndex(KelAtom("fNoSuchField")), -1);
    }
}
