// Mapper lists on sample records (fixtures/objects.hpp): children stored and
// made again by class name, the side operations passed to every child in
// order, instance properties; the object mapper; the object-view mapper's
// description, its probes and its connections; the property names.
#include "tests/fixtures/objects.hpp"
#include "tests/mappertesting.hpp"
#include "tests/objecttesting.hpp"

#include <connlist.hpp>
#include <mapfield.hpp>
#include <maplist.hpp>
#include <objnames.hpp>
#include <objviewmapper.hpp>
#include <simplemap.hpp>
#include <table.hpp>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using elementtesting::longOf;
using elementtesting::text;
using mappertesting::fieldNamed;
using mappertesting::LoggingMapper;
using objecttesting::Listener;

namespace {

// A member-to-member child between the same field of both sides, both ways.
KelMapFieldToField* fieldMapper(const char* field)
{
    auto* child = new KelMapFieldToField();
    child->setTypeElement(fieldNamed(field), fieldNamed(field));
    // Both numbers are set by hand; nothing derives them from the sides here. Direction 2 carries
    // changes both ways, and initial type 3 writes right into left and then left into right, so
    // the right side's value ends up on both.
    child->fMapType = 2;
    child->fInitType = 3;
    return child;
}

// The stored table of a list of two children: fCount and fTitle both ways.
KelTable& storedList()
{
    // The list is a local and is destroyed on return, so the table has to stand without it. It
    // comes back by reference but belongs to the caller: each test that asks for one deletes it.
    KelMapElementList list;
    list.fMapList.add(fieldMapper("fCount"));
    list.fMapList.add(fieldMapper("fTitle"));
    return list.getProperties(false);
}

// A mapper made by the class the table names, restored from the table.
template <class Mapper>
KelRef<Mapper> restored(KelTable& table, const char* className)
{
    // createFromName gives a base class pointer, so the cast is what proves that the name made the
    // kind asked for. A subclass passes too: KelObjectMapper is restored as a KelMapElementList
    // further down.
    KelProbeObject* made = KelProbeObject::createFromName(KelAtom(className), nullptr);
    auto* mapper = dynamic_cast<Mapper*>(made);
    // A gtest ASSERT can return from void functions only, so a miss is recorded here and the null
    // reference goes back to the caller, who checks isNull() first.
    EXPECT_NE(mapper, nullptr) << className;
    if (mapper)
        mapper->setProperties(table, nullptr, false);
    return KelRef<Mapper>(mapper);
}

std::vector<std::string> childClasses(KelMapElementList& list)
{
    std::vector<std::string> classes;
    for (long i = 0; i < list.fMapList.length(); ++i)
        classes.push_back(text(list.fMapList[i]->getClassName()));
    return classes;
}

bool probed(SampleRecord& record)
{
    // hasProbes() does not tell whose probe it finds, so a test must let its own Listeners forget
    // the fields before it asks this about a mapper.
    return record.fCount.hasProbes() || record.fTitle.hasProbes();
}

} // namespace

TEST(KelMapElementList, AStoredListIsRestoredByClassAndKeepsTwoObjectsInStepBothWays)
{
    KelTable& stored = storedList();
    const KelTypedSeq* children = stored.get(KelAtom("KelMapChildren"));
    ASSERT_NE(children, nullptr);
    ASSERT_EQ(children->getLength(), 2);
    KelTable* first = children->get(0);
    EXPECT_EQ(text(KelAtom(first->get(KelAtom("Type Name")))), "KelMapFieldToField");

    KelRef<KelMapElementList> list = restored<KelMapElementList>(stored, "KelMapElementList");
    ASSERT_FALSE(list.isNull());
    EXPECT_EQ(childClasses(*list), (std::vector<std::string> { "KelMapFieldToField", "KelMapFieldToField" }));

    SampleRecord left;
    SampleRecord right;
    left.fCount = 1L;
    left.fTitle = "left";
    right.fCount = 2L;
    right.fTitle = "right";
    std::vector<std::string> log;
    Listener onLeft("left", log);
    Listener onRight("right", log);
    // Both Listeners are attached before the mapper's probes, and newer probes fire first. The
    // order of the log below depends on this.
    onLeft.listenTo(left.fCount);
    onRight.listenTo(right.fCount);
    list->insertRightHandSide(&right);
    list->insertLeftHandSide(&left);
    list->initProbeValues();
    EXPECT_EQ(static_cast<long>(left.fCount), 2L) << "both initialise: the right side wins";
    EXPECT_EQ(text(left.fTitle), "right");

    log.clear();
    left.fCount = 5L;
    EXPECT_EQ(static_cast<long>(right.fCount), 5L);
    // Writing 5 to the left fires the mapper's probe first: it writes the right field, whose
    // Listener logs "right", and then the left Listener logs "left". An echo from right to left
    // would add entries.
    EXPECT_EQ(log, (std::vector<std::string> { "right", "left" })) << "each change writes the other side once";
    log.clear();
    right.fCount = 7L;
    EXPECT_EQ(static_cast<long>(left.fCount), 7L);
    EXPECT_EQ(log, (std::vector<std::string> { "left", "right" }));
    right.fTitle = "again";
    EXPECT_EQ(text(left.fTitle), "again");

    onLeft.forget();
    onRight.forget();
    list->removeLeftHandSide(&left);
    list->removeRightHandSide(&right);
    EXPECT_FALSE(probed(left));
    EXPECT_FALSE(probed(right));

    // Restored again into the same list, the children double.
    list->setProperties(stored, nullptr, false);
    // setProperties() adds to fMapList and does not clear it: 2 children from the first restore
    // and 2 from this one. A caller who wants just the stored children has to start from a new
    // list.
    EXPECT_EQ(list->fMapList.length(), 4);
    delete &stored;
}

TEST(KelObjectViewMapper, TheConnectionListReleasesItWithoutLeavingAProbe)
{
    KelTable& stored = storedList();
    stored.set(KelAtom("Type Name"), KelData(KelAtom("KelObjectViewMapper")));
    KelRef<KelObjectViewMapper> mapper = restored<KelObjectViewMapper>(stored, "KelObjectViewMapper");
    ASSERT_FALSE(mapper.isNull());
    EXPECT_EQ(static_cast<int>(mapper->fMapType), 3) << "it maps nothing of its own";

    SampleRecord left;
    SampleRecord right;
    right.fCount = 4L;
    // One call stands for three on a plain list: bind the right side, bind the left side,
    // transfer. The right side's 4 reaches the left at once.
    mapper->insertProbes(&left, &right);
    EXPECT_TRUE(mapper->getProbesInserted());
    EXPECT_EQ(static_cast<long>(left.fCount), 4L);
    left.fTitle = "sent";
    EXPECT_EQ(text(right.fTitle), "sent");

    // The connection is reached through the number returned here. The local KelRef still holds the
    // mapper after the connection is gone, so its flag can be read afterwards.
    const short head = KelConnectionList::addConnection(-1, mapper);
    KelConnectionList::removeAllConnections(head);
    EXPECT_FALSE(mapper->getProbesInserted());
    EXPECT_FALSE(probed(left));
    EXPECT_FALSE(probed(right));
    left.fTitle = "kept";
    EXPECT_EQ(text(right.fTitle), "sent");
    delete &stored;
}

TEST(KelMapElementList, EachOperationRunsOverAllChildrenInOrder)
{
    // Declared before the list, so it is still there while the logging children are.
    std::vector<std::string> log;
    KelMapElementList list;
    list.fMapList.add(new LoggingMapper("a", log));
    list.fMapList.add(new LoggingMapper("b", log));
    SampleRecord record;
    list.insertRightHandSide(&record);
    list.insertLeftHandSide(&record);
    list.initProbeValues();
    list.removeLeftHandSide(&record);
    list.removeRightHandSide(&record);
    KelTable tables;
    list.setPropertyTable(&tables, &tables);
    // One operation finishes over both children before the next begins, and "a" comes before "b"
    // in removal as well: taking sides off does not run backwards.
    EXPECT_EQ(log, (std::vector<std::string> { "a insert right", "b insert right", "a insert left", "b insert left",
                                               "a init", "b init", "a remove left", "b remove left",
                                               "a remove right", "b remove right", "a tables", "b tables" }));
}

TEST(KelMapElementList, InstancePropertiesGoToEachChildOrIntoOneTable)
{
    std::vector<std::string> log;
    KelMapElementList empty;
    KelTable nothing;
    empty.getInstanceProperties(nothing, false);
    EXPECT_FALSE(empty.hasInstanceProperties());
    EXPECT_EQ(nothing.getLength(), 0) << "no \"Mapper Children\" without children";

    KelMapElementList list;
    auto* a = new LoggingMapper("a", log);
    auto* b = new LoggingMapper("b", log);
    a->fInstanceValue = 1;
    b->fInstanceValue = 2;
    list.fMapList.add(a);
    list.fMapList.add(b);
    KelTable table;
    // With false, each child writes a table of its own into "Mapper Children", at its place in the
    // list: index 1 is b, which stored 2.
    list.getInstanceProperties(table, false);
    const KelTypedSeq* children = table.get(KelAtom("Mapper Children"));
    ASSERT_NE(children, nullptr);
    ASSERT_EQ(children->getLength(), 2);
    KelTable* second = children->get(1);
    EXPECT_EQ(longOf(second->get(KelAtom("Instance"))), 2L);

    // A shorter sequence leaves the children past its end alone.
    KelTable shorter;
    // One entry for two children: entry 0 takes a from 1 to 10, and b, with no entry, keeps its 2.
    auto* one = new KelTypedSeq(kelTableType, 1, true);
    auto* entry = new KelTable(4, false, false);
    entry->set(KelAtom("Instance"), KelData(10L));
    one->pushValue(KelData(entry));
    shorter.set(KelAtom("Mapper Children"), KelData(one));
    KelTable other;
    list.setInstanceProperties(shorter, other, false);
    EXPECT_EQ(a->fInstanceValue, 10L);
    EXPECT_EQ(b->fInstanceValue, 2L);

    // Shared: every child reads and writes the one table.
    KelTable shared;
    shared.set(KelAtom("Instance"), KelData(5L));
    // With true, "Mapper Children" is not needed; both children read "Instance" straight from the
    // shared table, a going from 10 to 5 and b from 2 to 5.
    list.setInstanceProperties(shared, other, true);
    EXPECT_EQ(a->fInstanceValue, 5L);
    EXPECT_EQ(b->fInstanceValue, 5L);
}

TEST(KelMapElementList, ChildrenAreStoredInTheirStoredFormAndUnknownOnesLeftOut)
{
    KelMapElementList list;
    list.fMapList.add(fieldMapper("fCount"));
    // This mapper's getProperties() gives an empty table. Without the "Type Name" that the list
    // adds, nothing would say which class to make when the child is read back.
    list.fMapList.add(new KelMapArrayToObject());
    KelTable& sheet = list.getProperties(true);
    EXPECT_TRUE(sheet.entryExists(KelAtom("Direction"))) << "the list's own part in the sheet form";
    const KelTypedSeq* children = sheet.get(KelAtom("KelMapChildren"));
    ASSERT_NE(children, nullptr);
    KelTable* first = children->get(0);
    EXPECT_TRUE(first->entryExists(KelAtom("LeftSide"))) << "a child's stored form";
    KelTable* second = children->get(1);
    EXPECT_EQ(text(KelAtom(second->get(KelAtom("Type Name")))), "KelMapArrayToObject")
        << "the list names a child that names nothing itself";
    delete &sheet;

    // A child of no registered class, or of no mapper class, is left out.
    KelTable description;
    auto* stored = new KelTypedSeq(kelTableType, 3, true);
    // The first name is no class, the second a class but no mapper, the third a mapper. The good
    // one comes last, which shows that a skipped child does not end the reading.
    for (const char* className : { "NoSuchMapper", "SampleRecord", "KelAtomToStr" }) {
        auto* child = new KelTable(4, false, false);
        child->set(KelAtom("Type Name"), KelData(KelAtom(className)));
        stored->pushValue(KelData(child));
    }
    description.set(KelAtom("KelMapChildren"), KelData(stored));
    KelObjectMapper objects;
    objects.setProperties(description, nullptr, false);
    EXPECT_EQ(childClasses(objects), (std::vector<std::string> { "KelAtomToStr" }));
    EXPECT_EQ(text(objects.getClassName()), "KelObjectMapper");
}

TEST(KelObjectMapper, MadeByNameItIsAListUnderItsOwnName)
{
    KelTable& stored = storedList();
    KelRef<KelMapElementList> objects = restored<KelMapElementList>(stored, "KelObjectMapper");
    ASSERT_FALSE(objects.isNull());
    KelRef<KelMapElementList> list = restored<KelMapElementList>(stored, "KelMapElementList");
    EXPECT_EQ(childClasses(*objects), childClasses(*list));
    KelTable& again = objects->getProperties(false);
    KelTable& plain = list->getProperties(false);
    // Both objects were read from a table that names KelMapElementList, so the name written here
    // comes from the object and not from what it read.
    EXPECT_EQ(text(KelAtom(again.get(KelAtom("Type Name")))), "KelObjectMapper");
    ASSERT_EQ(again.getLength(), plain.getLength()) << "the same keys but the name's value";
    for (long i = 0; i < again.getLength(); ++i)
        EXPECT_TRUE(plain.entryExists(again.getAtomFromIndex(i))) << text(again.getAtomFromIndex(i));
    const KelTypedSeq* children = again.get(KelAtom("KelMapChildren"));
    ASSERT_NE(children, nullptr);
    EXPECT_EQ(children->getLength(), 2);
    delete &again;
    delete &plain;
    delete &stored;
}

TEST(KelObjectViewMapper, ItsDescriptionCarriesTheClassNamesAndNoSides)
{
    KelTable description;
    description.set(KelAtom("Left Side Type Name"), KelData(KelAtom("SampleRecord")));
    description.set(KelAtom("Right Side Type Name"), KelData(KelAtom("SampleLedger")));
    auto* children = new KelTypedSeq(kelTableType, 1, true);
    auto* child = new KelTable(4, false, false);
    child->set(KelAtom("Type Name"), KelData(KelAtom("KelMapFieldToField")));
    children->pushValue(KelData(child));
    description.set(KelAtom("KelMapChildren"), KelData(children));

    KelObjectViewMapper mapper;
    mapper.setProperties(description, nullptr, false);
    // The description stores no direction, which the mapper base would read as 2, both ways; this
    // class ends with 3 instead.
    EXPECT_EQ(static_cast<int>(mapper.fMapType), 3);
    EXPECT_EQ(text(mapper.fViewName.getAtom()), "SampleRecord");
    EXPECT_EQ(text(mapper.fObjectName.getAtom()), "SampleLedger");
    EXPECT_TRUE(mapper.hasInstanceProperties());

    // Not a plain read: writing the description also changes the mapper's direction, so anything
    // that depends on the 3 must be checked before this call.
    KelTable& written = mapper.getProperties();
    EXPECT_EQ(static_cast<int>(mapper.fMapType), 2) << "writing the description makes it 2";
    EXPECT_FALSE(written.entryExists(KelAtom("LeftSide")));
    EXPECT_FALSE(written.entryExists(KelAtom("RightSide")));
    EXPECT_FALSE(written.entryExists(KelAtom("kelMapType")));
    EXPECT_EQ(text(KelAtom(written.get(KelAtom("Type Name")))), "KelObjectViewMapper");
    EXPECT_EQ(text(KelAtom(written.get(KelAtom("Right Side Type Name")))), "SampleLedger");
    EXPECT_EQ(text(KelAtom(written.get(KelAtom("Left Side Type Name")))), "SampleRecord");
    delete &written;

    // Null is the normal answer for a missing or unknown name, so whoever calls createMapElement()
    // has to test the result.
    EXPECT_EQ(mapper.createMapElement(description), nullptr) << "no \"Type Name\"";
    KelTable unknown;
    unknown.set(KelAtom("Type Name"), KelData(KelAtom("NoSuchMapper")));
    EXPECT_EQ(mapper.createMapElement(unknown), nullptr);
    KelRef<KelMapElement> made(mapper.createMapElement(*child));
    ASSERT_FALSE(made.isNull());
    EXPECT_EQ(text(made->getClassName()), "KelMapFieldToField");

    // The copy takes the class names and the one child along, but needs its own insertProbes()
    // before it maps.
    KelObjectViewMapper copy(mapper);
    EXPECT_EQ(text(copy.fObjectName.getAtom()), "SampleLedger");
    EXPECT_EQ(copy.fMapList.length(), 1);
    EXPECT_FALSE(copy.getProbesInserted());
}

TEST(KelObjectViewMapper, DestroyedWhileConnectedItTakesItsProbesOffOnce)
{
    std::vector<std::string> log;
    SampleRecord record;
    {
        // The inner scope ends the mapper's life before the log is read, so the two remove entries
        // come from its destruction. The record is declared outside and is still alive then.
        KelObjectViewMapper mapper;
        mapper.fMapList.add(new LoggingMapper("child", log));
        mapper.insertProbes(&record, &record);
    }
    EXPECT_EQ(log, (std::vector<std::string> { "child insert right", "child insert left", "child init",
                                               "child remove left", "child remove right" }));
    log.clear();
    {
        KelObjectViewMapper mapper;
        mapper.fMapList.add(new LoggingMapper("child", log));
        mapper.insertProbes(&record, &record);
        // After this the destructor has nothing left to take off; a second removal would show as
        // two more entries than the five expected.
        mapper.removeProbes(&record, &record);
    }
    EXPECT_EQ(log, (std::vector<std::string> { "child insert right", "child insert left", "child init",
                                               "child remove left", "child remove right" }))
        << "nothing more when its probes were removed";
}

TEST(KelObjectNames, TheLibrarysPropertyNamesAreTheAtomsOfTheirTexts)
{
    // A fixed count: when kelObjectNameCount changes, this number has to change with it.
    EXPECT_EQ(kelObjectNameCount, 115);
    const std::pair<const KelAtom*, const char*> cases[] = {
        { &kelNameTypeName, "Type Name" },           { &kelNameKelMapChildren, "KelMapChildren" },
        { &kelNameKelNumUnsignedChar, "KelNum<unsigned char>" }, { &kelNameOKCancelNeither, "OK Cancel Neither" },
        { &kelNameX, "X" },                          { &kelNameDragDropProperties, "Drag Drop Properties" },
    };
    for (const auto& [name, expected] : cases)
        EXPECT_EQ(*name, KelAtom(expected)) << expected;
}
