// The mapper base on sample records (fixtures/objects.hpp): the direction
// from the sides' access kinds, probing and the change road under the echo
// flag, the initial transfer, the stored and sheet forms, re-binding, the
// validation helpers; the member-to-member mapper and the simple mappers.
#include "tests/fixtures/elements.hpp"
#include "tests/fixtures/objects.hpp"
#include "tests/hookslots.hpp"
#include "tests/mappertesting.hpp"
#include "tests/objecttesting.hpp"

#include <funcel.hpp>
#include <mapfield.hpp>
#include <memcand.hpp>
#include <message.hpp>
#include <propel.hpp>
#include <simplemap.hpp>
#include <table.hpp>
#include <typeells.hpp>

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <utility>
#include <vector>

using elementtesting::longOf;
using elementtesting::named;
using elementtesting::text;
using elementtesting::textOf;
using mappertesting::fieldNamed;
using mappertesting::TestSide;
using objecttesting::Listener;
using objecttesting::SlotScope;

namespace {

// A mapper of the fCount fields of two records, in a direction.
template <class Mapper = KelMapElement>
void mapCounts(Mapper& mapper, int mapType, int initType)
{
    mapper.setTypeElement(fieldNamed("fCount"), fieldNamed("fCount"));
    mapper.fMapType = mapType;
    mapper.fInitType = initType;
}

// The views library's box: what it was shown.
struct Box {
    static KelDialog* show(KelObject* object, KelDialogArg&)
    {
        auto* message = static_cast<KelMessage*>(object);
        fShown.push_back(text(message->titleName) + ": " + text(message->message));
        fKinds = { message->type, message->buttons, message->modality };
        return nullptr;
    }
    // Static, so what was shown stays from one test to the next. A single test here uses Box;
    // another one that counts messages would have to clear fShown first.
    static inline std::vector<std::string> fShown;
    static inline std::vector<int> fKinds;
};

long count(const SampleRecord& record)
{
    return static_cast<long>(record.fCount);
}

} // namespace

// --- direction, access and the initial transfer

TEST(KelMapElement, AccessAndTheDirectionComeFromTheSidesAccessKinds)
{
    struct Case {
        KelTypeElementAccessType left;
        KelTypeElementAccessType right;
        bool access;
        int presetMapType;
        int mapType;
        int initType;
        // The three flags tell what the sides' access would permit, not which direction was taken.
        bool canLeft;
        bool canBoth;
        bool canRight;
    };
    const auto rw = kelReadWriteAccess;
    const auto ro = kelReadOnlyAccess;
    const auto wo = kelWriteOnlyAccess;
    const auto none = kelNoAccess;
    // A direction needs a readable source and a writable target. With a write-only left and a
    // read-only right only right to left works, which gives 0 and initial type 2; two read-write
    // sides give 2 and 3. In the second row the preset 1 is kept, and the initial type stays at a
    // new mapper's 2.
    const Case cases[] = {
        { rw, rw, true, -1, 2, 3, true, true, true },
        { rw, rw, true, 1, 1, 2, true, true, true }, // a chosen direction stays
        { wo, ro, true, -1, 0, 2, true, false, false },
        { rw, ro, true, -1, 0, 2, true, false, false },
        { ro, wo, true, -1, 1, 1, false, false, true },
        { rw, wo, true, -1, 1, 1, false, false, true },
        { wo, wo, false, -1, -1, 2, false, false, false },
        { ro, ro, false, 2, -1, 2, false, false, false }, // even a chosen one goes
        { none, rw, false, -1, -1, 2, false, false, false },
        { rw, none, false, -1, -1, 2, false, false, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.left << " " << c.right << " preset " << c.presetMapType);
        TestSide left("long", c.left);
        TestSide right("long", c.right);
        KelMapElement mapper;
        mapper.setTypeElement(&left, &right);
        EXPECT_EQ(mapper.access(&left, &right), c.access);
        mapper.fMapType = c.presetMapType;
        mapper.computeMapType();
        EXPECT_EQ(static_cast<int>(mapper.fMapType), c.mapType);
        EXPECT_EQ(static_cast<int>(mapper.fInitType), c.initType);
        EXPECT_EQ(static_cast<bool>(mapper.fCanMapLeft), c.canLeft);
        EXPECT_EQ(static_cast<bool>(mapper.fCanMapBoth), c.canBoth);
        EXPECT_EQ(static_cast<bool>(mapper.fCanMapRight), c.canRight);
        // These follow the chosen direction, unlike the flags: with the preset 1 between two
        // read-write sides fCanMapLeft is true, yet canMapLeft() answers false.
        EXPECT_EQ(mapper.canMapLeft(), c.mapType == 0 || c.mapType == 2);
        EXPECT_EQ(mapper.canMapRight(), c.mapType == 1 || c.mapType == 2);
    }
}

TEST(KelMapElement, BothWaysAChangeWritesTheOtherSideOnceAndBothInitializeLetsTheRightWin)
{
    SampleRecord left;
    SampleRecord right;
    left.fCount = 1L;
    right.fCount = 2L;
    // Listening before the mapper: its probes are newer and fire first.
    std::vector<std::string> log;
    Listener onLeft("left", log);
    Listener onRight("right", log);
    onLeft.listenTo(left.fCount);
    onRight.listenTo(right.fCount);
    KelMapElement mapper;
    mapCounts(mapper, 2, 3);
    mapper.insertRightHandSide(&right);
    mapper.insertLeftHandSide(&left);
    // Type 3 runs two writes: the right 2 goes into the left, then the left, now 2, goes back into
    // the right. The second changes no value but is still a write, so the right Listener logs it.
    mapper.initProbeValues();
    EXPECT_EQ(count(left), 2L);
    EXPECT_EQ(count(right), 2L);
    EXPECT_EQ(log, (std::vector<std::string> { "left", "right" }))
        << "right into left, then left into right, nothing echoed";

    log.clear();
    // The mapper's probe is the newer one, so it writes the right field and "right" is logged
    // before the left Listener hears of the change. The mapper's probe on the right field fires
    // inside that write, and the changing flag stops it from writing the left again.
    left.fCount = 5L;
    EXPECT_EQ(count(right), 5L);
    EXPECT_EQ(log, (std::vector<std::string> { "right", "left" })) << "the right side written once";
    // The flag must be down again once the change is through; left up, it would also stop the
    // change made from the right below.
    EXPECT_FALSE(mapper.getValueIsChanging());
    log.clear();
    right.fCount = 6L;
    EXPECT_EQ(count(left), 6L);
    EXPECT_EQ(log, (std::vector<std::string> { "left", "right" }));

    onLeft.forget();
    onRight.forget();
    mapper.removeLeftHandSide(&left);
    mapper.removeRightHandSide(&right);
    EXPECT_FALSE(left.fCount.hasProbes());
    EXPECT_FALSE(right.fCount.hasProbes());
    EXPECT_EQ(mapper.fLeftSide->getParentObject(), &left) << "a removed side stays bound";
}

TEST(KelMapElement, OneWayOnlyTheReadSideIsProbedAndInitialised)
{
    struct Case {
        int mapType;
        int initType;
        long left;  // after the initial transfer, from left 1 and right 2
        long right;
        bool leftProbed;
        bool rightProbed;
    };
    // The direction limits what the initial type may do. Direction 1 with type 3 writes only left
    // into right, so 1 and 2 become 1 and 1; direction 0 gives 2 and 2. Both ways, type 0 moves
    // nothing, 1 goes left into right, 2 right into left. Direction -1 neither probes nor writes.
    const Case cases[] = {
        { 1, 3, 1, 1, true, false }, { 0, 3, 2, 2, false, true }, { 2, 0, 1, 2, true, true },
        { 2, 1, 1, 1, true, true },  { 2, 2, 2, 2, true, true },  { -1, 3, 1, 2, false, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "direction " << c.mapType << ", init " << c.initType);
        SampleRecord left;
        SampleRecord right;
        left.fCount = 1L;
        right.fCount = 2L;
        KelMapElement mapper;
        mapCounts(mapper, c.mapType, c.initType);
        mapper.insertRightHandSide(&right);
        mapper.insertLeftHandSide(&left);
        EXPECT_EQ(left.fCount.hasProbes(), c.leftProbed);
        EXPECT_EQ(right.fCount.hasProbes(), c.rightProbed);
        mapper.initProbeValues();
        EXPECT_EQ(count(left), c.left);
        EXPECT_EQ(count(right), c.right);
        if (c.mapType == 1) {
            // A late change on the side that is only written must stay there: the left keeps 1
            // although the right now holds 9.
            right.fCount = 9L;
            EXPECT_EQ(count(left), c.left) << "the right side is not read";
        }
        mapper.removeLeftHandSide(&left);
        mapper.removeRightHandSide(&right);
    }
}

TEST(KelMapElement, ADestroyedMapperTakesOffTheProbesItStillHolds)
{
    SampleRecord left;
    SampleRecord right;
    {
        KelMapElement mapper;
        mapCounts(mapper, 2, 0);
        mapper.insertRightHandSide(&right);
        mapper.insertLeftHandSide(&left);
        ASSERT_TRUE(left.fCount.hasProbes());
    }
    EXPECT_FALSE(left.fCount.hasProbes());
    EXPECT_FALSE(right.fCount.hasProbes());
    // Had the destroyed mapper left its probe on the field, this write would call into an object
    // that is gone.
    left.fCount = 4L;
    EXPECT_EQ(count(right), 0L);

    // Removed first: nothing is left to take off, and a probe another
    // listener put stays.
    std::vector<std::string> log;
    Listener other("other", log);
    {
        KelMapElement mapper;
        mapCounts(mapper, 2, 0);
        mapper.insertLeftHandSide(&left);
        mapper.removeLeftHandSide(&left);
        // Put on after the mapper has let go of the field but before it is destroyed. A destructor
        // that cleared the field instead of taking off its own probe would lose this one, and the
        // log would be empty.
        other.listenTo(left.fCount);
    }
    left.fCount = 5L;
    EXPECT_EQ(log, (std::vector<std::string> { "other" }));
    other.forget();

    // Sides replaced while inserted: the old side's probe goes with it.
    KelMapElement replaced;
    mapCounts(replaced, 2, 0);
    replaced.insertLeftHandSide(&left);
    replaced.insertRightHandSide(&right);
    // The second call replaces both elements while their probes are still on the records. They
    // must be taken off now, because afterwards the mapper no longer holds the elements through
    // which it put them there.
    mapCounts(replaced, 2, 0);
    EXPECT_FALSE(left.fCount.hasProbes());
    EXPECT_FALSE(right.fCount.hasProbes());
}

TEST(KelMapElement, AnElementOfTheLeftListReInsertsTheLeftSide)
{
    std::vector<std::string> log;
    struct Counting : KelMapElement {
        explicit Counting(std::vector<std::string>& log) : fLog(log) { }
        void insertLeftHandSide(KelProbeObject* object) override
        {
            fLog.push_back("insert left");
            KelMapElement::insertLeftHandSide(object);
        }
        void insertRightHandSide(KelProbeObject* object) override
        {
            fLog.push_back("insert right");
            KelMapElement::insertRightHandSide(object);
        }
        void initProbeValues() override { fLog.push_back("init"); }
        std::vector<std::string>& fLog;
    } mapper(log);
    auto* list = new KelTypeElementList();
    KelTypeElement* inside = fieldNamed("fCount");
    list->pushElement(fieldNamed("fTitle"));
    list->pushElement(inside);
    mapper.setTypeElement(list, fieldNamed("fCount"));
    EXPECT_EQ(mapper.fLeftSide.getValue(), list) << "a list of two stays a list";
    SampleRecord record;
    // The changed element is not the left side itself but the second in its list, so the mapper
    // has to look inside the list to tell which side to insert again. The right side below is
    // matched directly. Both end with a new transfer.
    mapper.typeElementChanged(inside, &record);
    mapper.typeElementChanged(mapper.fRightSide, &record);
    EXPECT_EQ(log, (std::vector<std::string> { "insert left", "init", "insert right", "init" }));
}

TEST(KelMapElement, AListOfOneElementOnTheLeftGivesWayToItsElement)
{
    // Inline sides outlive the mapper that holds them.
    KelTypeElementList kept;
    TestSide plain;
    auto* left = new KelTypeElementList();
    KelTypeElement* only = fieldNamed("fCount");
    left->pushElement(only);
    auto* right = new KelTypeElementList();
    KelTypeElement* second = fieldNamed("fTitle");
    right->pushElement(second);
    KelMapElement mapper;
    // The list on the left has one element, so both lists are opened and their elements become the
    // sides.
    mapper.setTypeElement(left, right);
    EXPECT_EQ(mapper.fLeftSide.getValue(), only);
    EXPECT_EQ(mapper.fRightSide.getValue(), second);
    EXPECT_EQ(only->getRefCount(), 1u) << "the list is gone, the mapper holds the element";

    // Without a list on the left both sides are taken as they are.
    kept.pushElement(fieldNamed("fNote"));
    // The right list also has one element but is kept, because the left side is no list: the left
    // decides whether lists are opened. The mapper held the last reference to the earlier left
    // element, so that pointer must not be used after this call.
    mapper.setTypeElement(&plain, &kept);
    EXPECT_EQ(mapper.fRightSide.getValue(), &kept);
}

TEST(KelMapElement, ComparesByOperatorCode)
{
    struct Case {
        short op;
        long a;
        long b;
        bool answer;
    };
    // The pair 3 and 3 separates codes that could look alike elsewhere: 1 and 7 answer false for
    // it, while 3, 4 and 5 answer true. Codes 12 and 0, in the last row, give false even for 1 and
    // 1.
    const Case cases[] = {
        { 1, 4, 3, true },  { 1, 3, 3, false }, { 2, 2, 3, true },  { 3, 3, 3, true },   { 3, 4, 3, false },
        { 4, 3, 3, true },  { 4, 2, 3, false }, { 5, 3, 3, true },  { 6, 0, 9, true },   { 6, 1, 0, false },
        { 7, 3, 4, true },  { 7, 3, 3, false }, { 8, 6, 3, true },  { 8, 4, 3, false },  { 9, 0, 0, false },
        { 9, 0, 2, true },  { 10, 5, 5, false }, { 10, 5, 4, true }, { 11, -1, 0, true }, { 11, 0, 7, false },
        { 12, 1, 1, false }, { 0, 1, 1, false },
    };
    KelMapElement mapper;
    for (const Case& c : cases)
        EXPECT_EQ(mapper.getExpressionValue(KelNum<short>(c.op), KelNum<long>(c.a), KelNum<long>(c.b)), c.answer)
            << "op " << c.op << " of " << c.a << ", " << c.b;
}

// --- stored and sheet forms

TEST(KelMapElement, ANewMapperStoresItsDirectionAndTwoEmptySides)
{
    KelMapElement mapper;
    EXPECT_EQ(static_cast<int>(mapper.fMapType), -1);
    EXPECT_EQ(static_cast<int>(mapper.fInitType), 2);
    // Writing the description changes the mapper: it had no sides, and afterwards both are plain
    // type elements, stored as tables of their own.
    KelTable& stored = mapper.getProperties(false);
    EXPECT_EQ(text(KelAtom(stored.get(KelAtom("Type Name")))), "KelMapElement");
    EXPECT_EQ(longOf(stored.get(KelAtom("kelMapType"))), -1L);
    // The initial type is written when it differs from the one its direction implies. For -1 that
    // is 3, so the 2 has to be stored or it would be lost on reading.
    EXPECT_EQ(longOf(stored.get(KelAtom("kelInitType"))), 2L) << "not the default of -1, which is 3";
    EXPECT_EQ(stored.getType(KelAtom("LeftSide")), kelTableType);
    EXPECT_EQ(stored.getType(KelAtom("RightSide")), kelTableType);
    ASSERT_FALSE(mapper.fLeftSide.isNull()) << "a missing side is made for the description";

    // Without a direction stored: both ways, both initialise.
    KelMapElement restored;
    // With both keys gone the reader falls back to 2 and 3, not to the -1 and 2 of a new mapper,
    // so a missing key is not the same as an unset direction.
    stored.del(KelAtom("kelMapType"));
    stored.del(KelAtom("kelInitType"));
    restored.setProperties(stored, nullptr, false);
    EXPECT_EQ(static_cast<int>(restored.fMapType), 2);
    EXPECT_EQ(static_cast<int>(restored.fInitType), 3);
    EXPECT_EQ(text(restored.fLeftSide->getClassName()), "KelTypeElement");
    delete &stored;
}

TEST(KelMapElement, StoredSidesAreMadeAgainByTheirClass)
{
    KelMapElement mapper;
    mapCounts(mapper, 1, 1);
    KelTable& stored = mapper.getProperties(false);
    // Direction 1 implies initial type 1, so the key is left out, and the restored mapper below
    // gets its 1 from the direction.
    EXPECT_FALSE(stored.entryExists(KelAtom("kelInitType"))) << "the default of direction 1";

    KelMapElement restored;
    restored.setProperties(stored, nullptr, false);
    ASSERT_FALSE(restored.fLeftSide.isNull());
    EXPECT_EQ(text(restored.fLeftSide->getClassName()), "KelFieldElement");
    EXPECT_EQ(text(restored.fRightSide->fName.getAtom()), "fCount");
    EXPECT_EQ(static_cast<int>(restored.fMapType), 1);
    EXPECT_EQ(static_cast<int>(restored.fInitType), 1);
    delete &stored;

    // A class that is no type element, or none at all, gives no side, and a
    // mapper without sides binds and probes nothing.
    for (const char* className : { "NoSuchClass", "SampleRecord" }) {
        SCOPED_TRACE(className);
        KelTable side;
        side.set(KelAtom("Type Name"), KelData(KelAtom(className)));
        EXPECT_EQ(mapper.createTypeElement(side, nullptr), nullptr);
        KelTable description;
        description.set(KelAtom("LeftSide"), KelData(new KelTable(side)));
        description.set(KelAtom("RightSide"), KelData(new KelTable(side)));
        KelMapElement empty;
        empty.setProperties(description, nullptr, false);
        EXPECT_TRUE(empty.fLeftSide.isNull());
        SampleRecord record;
        empty.insertLeftHandSide(&record);
        empty.insertRightHandSide(&record);
        empty.initProbeValues();
        EXPECT_FALSE(record.hasProbes());
    }
}

TEST(KelMapElement, AFunctionDescriptorGivesTheRightSideItsFunction)
{
    SampleBook book;
    KelFunctionElement poke;
    named(poke, "poke").setParentObject(&book, nullptr);
    KelMapElement mapper;
    mapper.setTypeElement(fieldNamed("fPages"), new KelTypeElement());
    KelTable& stored = mapper.getProperties(false);
    KelMapElement restored;
    // The stored table describes a plain type element on the right; the descriptor passed in takes
    // its place, so the right side comes back as a function element named poke.
    restored.setProperties(stored, poke.getFunctionDescriptor(), false);
    EXPECT_EQ(text(restored.fRightSide->getClassName()), "KelFunctionElement");
    EXPECT_EQ(text(restored.fRightSide->fName.getAtom()), "poke");
    EXPECT_EQ(text(restored.fLeftSide->getClassName()), "KelFieldElement") << "the left side is never the function";
    delete &stored;
}

TEST(KelMapElement, TheSheetChoosesADirectionOnlyBetweenTwoReadWriteSides)
{
    const KelAtom direction("Direction");
    const KelAtom initialization("Initialization Type");
    struct Case {
        KelTypeElementAccessType right;
        // Tag numbers are not direction numbers: tag 1, "Both", stands for direction 2, and tag 2,
        // "Left To Right", for direction 1. Copying the number across would swap the two.
        int chosenTag;
        int mapType;
        bool readOnly;
    };
    const Case cases[] = {
        { kelReadWriteAccess, 1, 2, false }, // "Both"
        { kelReadWriteAccess, 2, 1, false }, // "Left To Right"
        { kelReadWriteAccess, 0, 0, false }, // "Right To Left"
        { kelReadOnlyAccess, 1, 0, true },   // the sides decide
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chosenTag);
        TestSide left;
        TestSide right("long", c.right);
        KelMapElement mapper;
        mapper.setTypeElement(&left, &right);
        KelTable& sheet = mapper.getProperties(true);
        EXPECT_EQ(sheet.readOnly(direction), c.readOnly);
        EXPECT_EQ(sheet.getType(direction), kelEnumType);
        EXPECT_EQ(sheet.getType(initialization), kelEnumType);
        // Set in the read-only case too, which shows that the mapper and not the sheet has the
        // last word: "Both" is asked for with a read-only right side, and direction 0 comes out.
        sheet.set(direction, KelData(KelEnum(KelAtom("KelMapDirectionType"), c.chosenTag)));
        sheet.set(initialization, KelData(KelEnum(KelAtom("KelMapperInitType"), 1)));
        mapper.setProperties(sheet, nullptr, true);
        EXPECT_EQ(static_cast<int>(mapper.fMapType), c.mapType);
        EXPECT_EQ(static_cast<int>(mapper.fInitType), 1);
        delete &sheet;
    }

    // The tags are the enumerations' own.
    EXPECT_EQ(text(KelEnumeration::getEnumerationTag(KelAtom("KelMapDirectionType"), 2, true)), "Left To Right");
    EXPECT_EQ(text(KelEnumeration::getEnumerationTag(KelAtom("KelMapperInitType"), 3, true)), "Both Initialize");
}

TEST(KelMapElement, AnEditWithoutADirectionIsRefusedWithAMessage)
{
    SlotScope<decltype(KelMessage::fNativeEditFunc)> hook(KelMessage::fNativeEditFunc, &Box::show);
    KelMapElement mapper;
    // A new mapper has direction -1. It has no sides either, and stays without them below, so
    // setting the direction is enough to turn the answer.
    EXPECT_FALSE(mapper.validateEdit());
    EXPECT_EQ(Box::fShown, (std::vector<std::string> { "Mapper Error: Mapping direction is invalid." }));
    EXPECT_EQ(Box::fKinds, (std::vector<int> { 64, 0, 1 }));
    mapper.fMapType = 0;
    EXPECT_TRUE(mapper.validateEdit());
    EXPECT_EQ(Box::fShown.size(), 1u);
}

// --- validation helpers and print names

TEST(KelMapElement, TypeHelpersMatchEitherWayAndEndWithAccess)
{
    struct Case {
        const char* left;
        const char* right;
        KelTypeElementAccessType rightAccess;
        bool types;
        bool numeric;
    };
    // The two names must be found one on each side, in either order, so KelString twice is no
    // match for KelString with KelAtomString. In the last row string and number do pair up, but
    // the right side allows no access, and the answer is still false.
    const Case cases[] = {
        { "KelString", "KelAtomString", kelReadWriteAccess, true, false },
        { "KelAtomString", "KelString", kelReadWriteAccess, true, false },
        { "KelString", "KelString", kelReadWriteAccess, false, false },
        { "KelString", "KelNum<long>", kelReadWriteAccess, false, true },
        { "KelNum<long>", "KelString", kelNoAccess, false, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.left << " " << c.right);
        TestSide left(c.left);
        TestSide right(c.right, c.rightAccess);
        KelMapElement mapper;
        mapper.setTypeElement(&left, &right);
        KelAtom string("KelString");
        KelAtom atomString("KelAtomString");
        EXPECT_EQ(mapper.validateType(string, atomString), c.types);
        EXPECT_EQ(mapper.validateTypeToNumeric(string), c.numeric);
    }

    SampleBook book;
    KelMapElement mapper;
    // For a function the parameter's type counts. poke takes a single long and fits; resize has
    // two parameters and getTitle has no value to compare, so both fail.
    const std::pair<const char*, bool> functions[] = { { "poke", true }, { "resize", false }, { "getTitle", false } };
    for (const auto& [function, fits] : functions) {
        KelFunctionElement element;
        named(element, function).setParentObject(&book, nullptr);
        EXPECT_EQ(mapper.validateSideWithTypes(&element, KelAtom("long"), KelAtom("int")), fits) << function;
    }
    TestSide field("int");
    EXPECT_TRUE(mapper.validateSideWithTypes(&field, KelAtom("long"), KelAtom("int")));
}

TEST(KelMapElement, TheBuilderChecksAPairOrTheElementsOfLists)
{
    // The sides outlive the mappers that hold them.
    TestSide left("KelString");
    TestSide right("KelString");
    KelTypeElementList list;
    list.pushElement(new TestSide("KelString"));
    KelMapFieldToField fields;
    EXPECT_TRUE(fields.validateInteractive(&left, &right));
    EXPECT_EQ(fields.fLeftSide.getValue(), &left) << "the prototype keeps the sides";
    EXPECT_EQ(fields.fRightSide.getValue(), &right);

    // A list on either side: the array form answers, which the base refuses
    // and the invalid mapper accepts.
    EXPECT_FALSE(fields.validateInteractive(&list, &right));
    KelInvalidMapper invalid;
    EXPECT_TRUE(invalid.validateInteractive(&left, &list));

    KelTable leftTable;
    KelTable rightTable;
    KelMapElement mapper;
    mapper.setTypeElement(&left, &right);
    mapper.setPropertyTable(&leftTable, nullptr);
    EXPECT_EQ(left.fPropertyTable, &leftTable);
    EXPECT_EQ(right.fPropertyTable, nullptr) << "a missing table changes nothing";
    // Null leaves the earlier table in place, so passing null cannot be used to take a table away
    // from a side.
    mapper.setPropertyTable(nullptr, &rightTable);
    EXPECT_EQ(left.fPropertyTable, &leftTable);
    EXPECT_EQ(right.fPropertyTable, &rightTable);
}

TEST(KelMapElement, EachKindHasItsPrintName)
{
    KelMapElement base;
    KelMapFieldToField fields;
    KelAtomToStr atoms;
    KelInvalidMapper invalid;
    KelMapArrayToObject arrays;
    KelEnumToOffset offsets;
    // KelEnumToOffset answers with the base class text and KelMapArrayToObject with an empty one,
    // so code that shows these names must be ready for both.
    const std::pair<KelMapElement*, const char*> cases[] = {
        { &base, "KelMapElement base class" }, { &fields, "Member-to-Member" },
        { &atoms, "KelAtomString-to-KelString" }, { &invalid, "Invalid Transformer" },
        { &arrays, "" }, { &offsets, "KelMapElement base class" },
    };
    for (const auto& [mapper, name] : cases)
        EXPECT_EQ(text(mapper->getPrintName()), name) << text(mapper->getClassName());
}

// --- member to member

TEST(KelMapFieldToField, AcceptsPairsWhoseTypesFitAndWhoseAccessAllows)
{
    SampleBook book;
    auto function = [&book](const char* name) {
        auto* element = new KelFunctionElement();
        named(*element, name).setParentObject(&book, nullptr);
        return element;
    };
    auto property = [](const char* type) {
        auto* element = new KelPropertyElement();
        element->fTypeName = type;
        return element;
    };
    struct Case {
        const char* label;
        KelTypeElement* left;
        KelTypeElement* right;
        bool accepted;
    };
    // Type and access are judged separately. Two properties of the same type fail because neither
    // can be written; KelNum<int> and KelNum<long> pass because the values convert; a KelString
    // fits a number but not a SampleRecord.
    const Case cases[] = {
        { "same type", new TestSide("KelString"), new TestSide("KelString"), true },
        { "two read-only", property("KelString"), property("KelString"), false },
        { "int and long convert", new TestSide("KelNum<int>"), new TestSide("KelNum<long>"), true },
        { "string and long", new TestSide("KelString"), new TestSide("KelNum<long>"), true },
        { "string and record", new TestSide("KelString"), new TestSide("SampleRecord"), false },
        { "no value against a field", function("getTitle"), fieldNamed("fPages"), true },
        { "a field against no value", fieldNamed("fPages"), function("getTitle"), true },
        { "two functions", function("getTitle"), function("resize"), false },
    };
    for (const Case& c : cases) {
        // Each row's elements come from new, and these references free them at the end of its
        // round, so no element may appear in two rows.
        KelRef<KelTypeElement> left(c.left);
        KelRef<KelTypeElement> right(c.right);
        if (auto* field = dynamic_cast<KelFieldElement*>(c.left))
            field->setParentObject(&book, nullptr);
        if (auto* field = dynamic_cast<KelFieldElement*>(c.right))
            field->setParentObject(&book, nullptr);
        KelMapFieldToField mapper;
        EXPECT_EQ(mapper.validate(c.left, c.right), c.accepted) << c.label;
    }

    KelMapFieldToField mapper;
    KelFunctionElement resize;
    named(resize, "resize").setParentObject(&book, nullptr);
    KelFunctionElement poke;
    named(poke, "poke").setParentObject(&book, nullptr);
    KelPropertyElement caption;
    KelTypeElementList list;
    // Asked about one element alone, the mapper only says whether it could be a side at all.
    // Neither the caption nor the title field is bound to an object here, and both are accepted.
    EXPECT_FALSE(mapper.validate(&resize)) << "two parameters";
    EXPECT_TRUE(mapper.validate(&poke));
    EXPECT_TRUE(mapper.validate(&caption));
    EXPECT_TRUE(mapper.validate(&list));
    KelRef<KelTypeElement> field(fieldNamed("fTitle"));
    EXPECT_TRUE(mapper.validate(field));
}

TEST(KelMapFieldToField, ProposesAFieldForTheOtherSide)
{
    SampleBook book;
    struct Case {
        const char* member;
        bool function;
        const char* name; // null: no candidate
        const char* type;
    };
    // A function with one parameter lends that parameter's name and type: poke's value, a long,
    // becomes value_Field. getTitle lends its own name with the same ending and gets the type
    // KelNum<int>. A field is proposed under its own name and type, without the ending.
    const Case cases[] = {
        { "poke", true, "value_Field", "long" },
        { "getTitle", true, "getTitle_Field", "KelNum<int>" },
        { "resize", true, nullptr, nullptr },
        { "fTitle", false, "fTitle", "KelString" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.member);
        KelRef<KelTypeElement> element(c.function ? static_cast<KelTypeElement*>(new KelFunctionElement())
                                                  : static_cast<KelTypeElement*>(new KelFieldElement()));
        named(*element.getValue(), c.member).setParentObject(&book, nullptr);
        if (!c.function)
            element->fTypeName = "KelString";
        // The list holds bare pointers, so a candidate has to be deleted by whoever asked for the
        // list, as the end of the loop does.
        KelTypedSeq list(kelVoidPtrType, 2, false);
        KelMapFieldToField mapper;
        mapper.getCandidateList(element, list);
        if (!c.name) {
            // resize has two parameters, so no single field could feed it. Leaving the round here
            // keeps get(0) from being called on an empty list.
            EXPECT_EQ(list.getLength(), 0);
            continue;
        }
        ASSERT_EQ(list.getLength(), 1);
        auto* candidate = static_cast<KelFieldCandidate*>(list.get(0).getPtr());
        EXPECT_EQ(text(candidate->fName), c.name);
        EXPECT_EQ(text(candidate->fType), c.type);
        delete candidate;
    }
}

TEST(KelMapFieldToField, ASignalOnTheLeftIsNeverFiredToInitialise)
{
    // Both ways with both initialising, a pair is written twice: right into left, then left into
    // right. A KelSignal on the left brings that to 0, so the second write is dropped too, not
    // just the one that would fire the signal. A signal on the right does not hold the writes
    // back.
    const std::tuple<const char*, const char*, int> cases[] = { { "KelSignal", "KelNum<long>", 0 },
                                                                { "KelNum<long>", "KelSignal", 2 } };
    for (const auto& [leftType, rightType, writes] : cases) {
        SCOPED_TRACE(leftType);
        TestSide left(leftType);
        TestSide right(rightType);
        KelMapFieldToField mapper;
        mapper.setTypeElement(&left, &right);
        mapper.fMapType = 2;
        mapper.fInitType = 3;
        mapper.initProbeValues();
        EXPECT_EQ(left.fWrites + right.fWrites, writes);
    }
}

// --- the simple mappers

TEST(KelEnumToOffset, PairsAnEnumerationWithAnInteger)
{
    struct Case {
        const char* left;
        const char* right;
        bool accepted;
    };
    // One side must be an enumeration and the other an integer, in either order; two enumerations
    // or two integers are refused, and so is float.
    const Case cases[] = {
        { "SampleRep", "KelNum<int>", true }, { "long", "SampleRep", true },   { "SampleRep", "float", false },
        { "int", "long", false },             { "SampleRep", "SampleRep", false },
    };
    for (const Case& c : cases) {
        TestSide left(c.left);
        TestSide right(c.right);
        KelEnumToOffset mapper;
        EXPECT_EQ(mapper.validate(&left, &right), c.accepted) << c.left << " " << c.right;
    }
}

TEST(KelEnumToOffset, MapsValuesToOffsetsAndBackAndLeavesTheTargetAloneOtherwise)
{
    TestSide shade("KelEnumeration");
    // The type name says only that the side is some enumeration; which one comes from the
    // declarator, here SampleRep.
    shade.fDeclarator = "SampleRep";
    TestSide offset("KelNum<int>");
    TestSide plain("KelNum<int>");
    KelEnumToOffset mapper;
    mapper.setTypeElement(&shade, &offset);
    mapper.fMapType = 2;
    mapper.fInitType = 0;
    // Needed even with initial type 0, which moves no value: this call looks up the enumeration
    // and fills fEnumName and fEnumValues, which the mapping below relies on.
    mapper.initProbeValues();
    EXPECT_EQ(text(mapper.fEnumName), "SampleRep");
    ASSERT_EQ(mapper.fEnumValues.length(), 3);

    struct Case {
        bool fromEnumeration;
        long in;
        long out; // -1: the target is left alone
    };
    // An offset is the position of a value in fEnumValues. Value 1 is at 0 and value 4 at 2, so 4
    // gives 2 and offset 2 gives 4. Value 3 is not in the enumeration, and offsets 3 and -1 lie
    // outside its three entries.
    const Case cases[] = {
        { true, 4, 2 }, { true, 1, 0 }, { true, 3, -1 }, { false, 0, 1 }, { false, 2, 4 }, { false, 3, -1 },
        { false, -1, -1 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.fromEnumeration << " " << c.in);
        TestSide& to = c.fromEnumeration ? offset : shade;
        // 77 is none of the expected results, so finding it afterwards means that nothing was
        // written.
        to.fValue = KelData(77L);
        KelData data(c.in);
        mapper.valueChanged(data, nullptr, c.fromEnumeration ? &shade : &offset, &to);
        EXPECT_EQ(longOf(to.fValue), c.out == -1 ? 77L : c.out);
    }

    // A binding without the generic enumeration finds none and maps nothing.
    mapper.setTypeElement(&plain, &offset);
    mapper.initProbeValues();
    EXPECT_EQ(mapper.fEnumName, KEL_NIL_ATOM);
    // Earlier rounds already wrote to this side. The value 4 below would have given offset 2 under
    // the first binding, so enumeration values left over from it would show as a write.
    offset.fWrites = 0;
    KelData data(4L);
    mapper.valueChanged(data, nullptr, &plain, &offset);
    EXPECT_EQ(offset.fWrites, 0);
}

TEST(KelAtomToStr, ConvertsTheKindWhicheverSideChanges)
{
    TestSide string("KelString");
    TestSide atom("KelAtomString");
    KelAtomToStr mapper;
    EXPECT_TRUE(mapper.validate(&string, &atom));
    EXPECT_TRUE(mapper.validate(&atom, &string));
    EXPECT_FALSE(mapper.validate(&string, &string));
    EXPECT_TRUE(mapper.validate(&atom));
    TestSide number("long");
    EXPECT_FALSE(mapper.validate(&number));

    KelData red{ KelString("Red") };
    // The mapper was given no sides with setTypeElement(); source and target come with the call. A
    // string arriving for the atom side is turned into an atom, and the second call does the
    // reverse.
    mapper.valueChanged(red, &string, &string, &atom);
    EXPECT_EQ(atom.fValue.getType(), kelAtomType);
    EXPECT_EQ(text(KelAtom(atom.fValue)), "Red");
    KelData blue{ KelAtom("Blue") };
    mapper.valueChanged(blue, &atom, &atom, &string);
    EXPECT_EQ(string.fValue.getType(), kelStringType);
    EXPECT_EQ(textOf(string.fValue), "Blue");

    // The proposed field has the opposite kind, so the pair would pass validate(); its name is a
    // fixed word and does not come from the element.
    const std::tuple<const char*, const char*, const char*> cases[] = { { "KelString", "Atom", "KelAtomString" },
                                                                        { "KelAtomString", "String", "KelString" } };
    for (const auto& [type, name, candidateType] : cases) {
        TestSide element(type);
        KelTypedSeq list(kelVoidPtrType, 2, false);
        mapper.getCandidateList(&element, list);
        ASSERT_EQ(list.getLength(), 1);
        auto* candidate = static_cast<KelFieldCandidate*>(list.get(0).getPtr());
        EXPECT_EQ(text(candidate->fName), name);
        EXPECT_EQ(text(candidate->fType), candidateType);
        delete candidate;
    }
}

TEST(KelInvalidMapper, AcceptsEverythingAndMapsNothing)
{
    KelInvalidMapper mapper;
    TestSide left("KelString");
    TestSide right("SampleRecord", kelNoAccess);
    EXPECT_TRUE(mapper.validate(&left, &right));
    EXPECT_TRUE(mapper.validate(&left));
    KelObjectDataArray none;
    EXPECT_TRUE(mapper.validate(none, none));
    KelArray<KelTypeElement> candidates;
    EXPECT_TRUE(mapper.validate(candidates));

    SampleRecord record;
    mapCounts(mapper, -1, 3);
    mapper.fCanMapBoth = true;
    // Only the direction changes here, from -1 to 3; the base would have worked it out from the
    // sides' access.
    mapper.computeMapType();
    EXPECT_EQ(static_cast<int>(mapper.fMapType), 3);
    EXPECT_TRUE(static_cast<bool>(mapper.fCanMapBoth)) << "the flags stay";
    mapper.insertRightHandSide(&record);
    mapper.insertLeftHandSide(&record);
    EXPECT_FALSE(record.fCount.hasProbes());

    // Stored both ways, its probes are put; the change reaches nothing, and
    // removing the sides takes them off.
    SampleRecord other;
    KelInvalidMapper stored;
    mapCounts(stored, 2, 3);
    stored.insertRightHandSide(&other);
    stored.insertLeftHandSide(&record);
    stored.initProbeValues();
    // The left probe fires on this write but the mapper passes nothing on, so the other record
    // keeps its 0.
    record.fCount = 3L;
    EXPECT_EQ(count(other), 0L);
    stored.removeLeftHandSide(&record);
    stored.removeRightHandSide(&other);
    EXPECT_FALSE(record.fCount.hasProbes());
    EXPECT_FALSE(other.fCount.hasProbes());
}

TEST(KelMapArrayToObject, DoesNothingAtAll)
{
    SampleRecord left;
    SampleRecord right;
    right.fCount = 2L;
    KelMapArrayToObject mapper;
    mapCounts(mapper, 2, 3);
    mapper.insertRightHandSide(&right);
    mapper.insertLeftHandSide(&left);
    // A working mapper with these settings would write the right side's 2 into the left; here the
    // insert calls and the transfer do nothing, and the left keeps 0.
    mapper.initProbeValues();
    EXPECT_FALSE(left.fCount.hasProbes());
    EXPECT_EQ(mapper.fLeftSide->getParentObject(), nullptr) << "not even bound";
    EXPECT_EQ(count(left), 0L);
    TestSide side;
    EXPECT_FALSE(mapper.validate(&side, &side));
    EXPECT_FALSE(mapper.validate(&side));
    KelTable& stored = mapper.getProperties(false);
    // A list that stores this mapper therefore has to add the class name itself, or the child
    // could not be made again.
    EXPECT_EQ(stored.getLength(), 0) << "not even its class";
    delete &stored;
}
