// Pseudo objects over project classes of a compiled test class: the default
// value of every kind of own field, what the inherited members answer, the
// requests with and without adapters, a simulation's end (the table, the
// text counter, pseudo objects that hold each other), setEqualTo, a field
// type nobody registered, and the unit's enumeration values and member
// release.
#include "tests/fixtures/projfixtures.hpp"
#include "tests/fixtures/samples.hpp"

#include "classes/classel.hpp"
#include "classes/memberel.hpp"
#include "classes/pseudoadp.hpp"
#include "classes/pseudoobj.hpp"
#include "design/layouttl.hpp"
#include "frame/adpconfig.hpp"

#include <arglist.hpp>
#include <array.hpp>
#include <kelcoredata.hpp>
#include <metaobj.hpp>
#include <platform/user.hpp>

#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <string>
#include <vector>

using namespace projtesting;

namespace {

// Converts through KelString. A null character pointer becomes the empty text, since building a
// std::string from null is undefined.
std::string text(const KelData& value)
{
    KelString string(value);
    const char* chars = string;
    return chars ? chars : "";
}

// The nil atom reads "(nil)", so a failed comparison shows it apart from an atom whose text is
// empty.
std::string text(const KelAtom& name)
{
    return name == KEL_NIL_ATOM ? std::string("(nil)") : std::string(name.str());
}

// The local value is what getReturnValue is given to work on, and the answer leaves by value, so
// no caller keeps a reference to the dead local.
KelData returned(const KelParameterList& call)
{
    KelData value;
    return call.getReturnValue(value);
}

// The cast is unchecked and the result is dereferenced at once, so i must be the index of an
// existing element.
KelPseudoEnumeration& at(KelPrimitiveArray<KelPseudoEnumeration>& array, long i)
{
    return *static_cast<KelPseudoEnumeration*>(array.getElementPtr(i));
}

// Adapters that claim the classes they are given, and write every call into
// one log.
std::vector<std::string> gAdapterLog;

// An adapter that differs from the builder's own creation only by its log entries. As the log is
// shared by all instances, it shows the order of calls between adapters as well as the calls
// themselves.
class ClaimingAdapter : public KelPseudoAdp {
public:
    ClaimingAdapter(const char* name, const char* claims) : fName(name), fClaims(claims) { }
    // A null meta object is refused before its name is read. The claim is for exactly one class
    // name.
    bool canCreate(KelMetaObject* meta) override { return meta && meta->className() == KelAtom(fClaims.c_str()); }
    // Logs before it builds, and hands back a plain KelPseudoObject, so only the log tells an
    // adapter's object from one the builder made.
    KelPseudoObject* createPseudoObject(KelMetaObject* meta) override
    {
        gAdapterLog.push_back(fName + " creates");
        return new KelPseudoObject(meta);
    }
    void initialize() override { gAdapterLog.push_back(fName + " initialize"); }
    void cleanup() override { gAdapterLog.push_back(fName + " cleanup"); }

    std::string fName;
    std::string fClaims;
};

// A number whose deletion is counted.
int gNumbersDeleted = 0;
// Makes the deletion of a member that is not a KelObject visible. The count is global, so a test
// sets it to zero before it relies on it.
class CountedNumber : public KelNum<int> {
public:
    ~CountedNumber() override { ++gNumbersDeleted; }
};

class PseudoObjects : public ::testing::Test {
protected:
    // Registers an adapter whose list is still empty; project() and colors() fill it later. The
    // message boxes and the adapter log are global and would otherwise carry entries over from an
    // earlier test.
    PseudoObjects()
    {
        fTypes = new ListAdapter("Type Adapter", "Types List");
        fScope.project().addProjInfoAdp(fTypes);
        twResetMessageBoxes();
        gAdapterLog.clear();
    }
    // Undoes the global state a test may leave, even when an assertion ended it early: registered
    // adapters, table entries and the simulating flag. The body runs before the members go, so the
    // project scope still exists here.
    ~PseudoObjects() override
    {
        KelAdvancedConfig::fPseudoObjectList.removeAll();
        kelClearPseudoObjectTable();
        KelLayoutTool::setSimulating(false);
    }

    // The adapter's list keeps the class, so a caller may drop the returned reference and still
    // find the class by name through meta().
    KelRef<KelClassEl> project(const char* name, const char* super = "BldSampleRoot")
    {
        KelRef<KelClassEl> cls = new KelClassEl(KelAtom(name), false);
        cls->superClass(KelAtom(super));
        fTypes->fElements.add(cls);
        return cls;
    }
    // Returns the field as a plain pointer so that the caller can go on with it, as gadgetClass()
    // does to set a minimum value.
    static KelFieldEl* field(KelClassEl& cls, const char* type, const char* name, bool array = false)
    {
        auto* added = new KelFieldEl(KelAtom(type), KelAtom(name), &cls, false);
        cls.fFields.add(added);
        if (array)
            added->fieldIsArray(true);
        return added;
    }
    // Only the return type is filled in. The function has no body anywhere, so whatever a call
    // answers must come from the pseudo object.
    static void function(KelClassEl& cls, const char* returns, const char* name)
    {
        auto* added = new KelFunctionEl(KelAtom(name));
        added->setParent(&cls);
        added->signature().getReturnType().setType(KelAtom(returns));
        cls.fFunctions.add(added);
    }
    // An enumeration whose enumerators are 3 and 4.
    KelMetaObject* colors()
    {
        KelRef<KelClassEl> color = new KelClassEl(KelAtom("Color"), true);
        fTypes->fElements.add(color);
        // The values start at 3, so a field that takes the first enumerator can be told from one
        // that is merely zero.
        for (auto [name, value] : { std::pair { "Red", 3 }, std::pair { "Green", 4 } }) {
            auto* tag = new KelFieldEl(KelAtom("Enum Tag"), KelAtom(name), color, true);
            tag->setEnumValue(value, true);
            color->fFields.add(tag);
        }
        return meta("Color");
    }
    static KelMetaObject* meta(const char* name) { return KelMetaObject::getMetaObject(KelAtom(name), true); }

    // The class of every kind of own field, over BldSampleRoot.
    void gadgetClass()
    {
        // Color and Part are in the types list before Gadget, whose fields name them.
        colors();
        KelRef<KelClassEl> part = project("Part");
        field(*part, "KelNum<int>", "weight");
        KelRef<KelClassEl> gadget = project("Gadget");
        field(*gadget, "KelString", "title");
        field(*gadget, "KelString", "subtitle");
        field(*gadget, "KelString", "tags", true);
        field(*gadget, "KelNum<long>", "big");
        // The twin of "big" with a minimum: "big" falls back to the lowest int, while this one
        // must start at 5.
        field(*gadget, "KelNum<long>", "floor")->getPropertyTable()->set(KelAtom("Min Value"), KelData(5L));
        // A minimum on an array field, from which its elements count upwards.
        field(*gadget, "KelNum<int>", "steps", true)->getPropertyTable()->set(KelAtom("Min Value"), KelData(5));
        field(*gadget, "KelNum<double>", "ratio");
        field(*gadget, "KelNum<bool>", "flag");
        field(*gadget, "KelAtomString", "code");
        field(*gadget, "Color", "shade");
        field(*gadget, "Color", "shades", true);
        field(*gadget, "Gadget", "self");
        field(*gadget, "Part", "parts", true);
        function(*gadget, "KelNum<double>", "average");
        function(*gadget, "KelString", "label");
    }

    // Looks the index up in the object's own meta object, so it serves inherited fields as well as
    // those of the project class.
    static KelData fieldValue(KelPseudoObject& object, const char* name)
    {
        KelData value;
        object.getField(object.kelGetMetaObject()->getFieldIndex(KelAtom(name)), value);
        return value;
    }
    // Null when the member is missing or is no array, so callers assert the result before they use
    // it.
    static KelBaseArray* arrayField(KelPseudoObject& object, const char* name)
    {
        return dynamic_cast<KelBaseArray*>(
            object.getMemberFromIndex(object.kelGetMetaObject()->getFieldIndex(KelAtom(name))));
    }

    // Declared before fTypes and therefore destroyed after it: the project outlives this fixture's
    // reference to the adapter.
    FrameScope fScope;
    KelRef<ListAdapter> fTypes;
};

} // namespace

TEST_F(PseudoObjects, OwnFieldsTakeTheirDefaultValues)
{
    gadgetClass();
    KelRef<KelPseudoObject> gadget = KelPseudoAdp::getNewPseudoObject(meta("Gadget"));
    ASSERT_FALSE(gadget.isNull());

    // The single fields. The two texts share one counter and take 0 and 1 in the order of the
    // fields. "big" is a long yet starts at INT_MIN, and "ratio" is a double yet starts at the
    // lowest float, so neither uses the full range of its own type.
    struct Case {
        const char* field;
        KelData expected;
    } cases[] = {
        { "title", KelData(KelString("String 0")) },
        { "subtitle", KelData(KelString("String 1")) },
        { "big", KelData(static_cast<long>(INT_MIN)) },
        { "floor", KelData(5L) },
        { "ratio", KelData(-static_cast<double>(FLT_MAX)) },
        { "flag", KelData(true) },
        { "code", KelData(KelAtom("Atom")) },
    };
    for (const Case& c : cases)
        EXPECT_EQ(fieldValue(*gadget, c.field), c.expected) << c.field;
    // Pins the number itself: widening a float to a double is exact, so comparing for equality is
    // sound here.
    EXPECT_EQ(-static_cast<double>(FLT_MAX), -3.4028234663852886e38);

    KelBaseArray* tags = arrayField(*gadget, "tags");
    ASSERT_NE(tags, nullptr);
    ASSERT_EQ(tags->length(), 10);
    // Array texts carry the element's index without a space, "String0" to "String9", unlike the
    // counted "String 0" of a single field.
    for (long i = 0; i < 10; ++i)
        EXPECT_EQ(text(tags->elementAt(i)), "String" + std::to_string(i));
    KelBaseArray* steps = arrayField(*gadget, "steps");
    ASSERT_NE(steps, nullptr);
    ASSERT_EQ(steps->length(), 10);
    // The minimum of 5 is the first element and each later one is one higher, so the last of the
    // ten is 14.
    for (long i = 0; i < 10; ++i)
        EXPECT_EQ(static_cast<int>(steps->elementAt(i)), 5 + i);

    // The member of an enumeration field must be a KelPseudoEnumeration, not a bare number; the
    // cast checks that before the value is read.
    auto* shade = dynamic_cast<KelPseudoEnumeration*>(
        gadget->getMemberFromIndex(gadget->kelGetMetaObject()->getFieldIndex(KelAtom("shade"))));
    ASSERT_NE(shade, nullptr);
    EXPECT_EQ(static_cast<int>(*shade), 3) << "the first enumerator";
    auto* shades = dynamic_cast<KelPrimitiveArray<KelPseudoEnumeration>*>(arrayField(*gadget, "shades"));
    ASSERT_NE(shades, nullptr);
    ASSERT_EQ(shades->length(), 10);
    // The elements of an enumeration array do not count up as numbers do: even the last one holds
    // the first enumerator's value.
    EXPECT_EQ(static_cast<int>(at(*shades, 9)), 3);
    EXPECT_EQ(text(at(*shades, 9).getEnumName()), "Color");
    EXPECT_EQ(gadget->getMemberFromIndex(gadget->kelGetMetaObject()->getFieldIndex(KelAtom("self"))),
              static_cast<KelProbeObject*>(gadget))
        << "a field of its own class is the object itself";

    // An array of a project class gets two elements, where the arrays of texts, numbers and
    // enumerations get ten.
    auto* parts = dynamic_cast<KelObjectDataArray*>(arrayField(*gadget, "parts"));
    ASSERT_NE(parts, nullptr);
    ASSERT_EQ(parts->length(), 2);
    auto* first = dynamic_cast<KelPseudoObject*>(static_cast<KelProbeObject*>(parts->elementAt(0)));
    auto* second = dynamic_cast<KelPseudoObject*>(static_cast<KelProbeObject*>(parts->elementAt(1)));
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second) << "the second element is built anew, not taken from the table";
    EXPECT_EQ(text(first->kelGetMetaObject()->className()), "Part");
    // The nested object has had its own fields filled in too. "weight" has no minimum, so it
    // starts at the lowest int.
    EXPECT_EQ(fieldValue(*first, "weight"), KelData(INT_MIN));
}

TEST_F(PseudoObjects, InheritedMembersAndFunctionsAnswerFromTheRealObject)
{
    gadgetClass();
    KelRef<KelPseudoObject> gadget = KelPseudoAdp::getNewPseudoObject(meta("Gadget"));
    // The real object is of the nearest compiled class, here BldSampleRoot, which project() sets
    // as the superclass unless told otherwise.
    auto* real = dynamic_cast<BldSampleRoot*>(gadget->getRealSimulateObject());
    ASSERT_NE(real, nullptr);
    KelMetaObject* gadgetMeta = gadget->kelGetMetaObject();
    // Compares addresses: the pseudo object hands out the real object's field itself, not a copy,
    // which is why the write of 42 below shows up in real->fCount.
    EXPECT_EQ(gadget->getMemberFromIndex(gadgetMeta->getFieldIndex(KelAtom("fCount"))), &real->fCount);
    gadget->setField(gadgetMeta->getFieldIndex(KelAtom("fCount")), KelData(42));
    EXPECT_EQ(static_cast<int>(real->fCount), 42);

    KelParameterList call;
    // An inherited function runs on the real object. Its log entry proves the compiled body ran,
    // and the return value comes back through the parameter list.
    EXPECT_TRUE(gadget->functionInvoke(gadgetMeta->getFunctionIndex(KelAtom("describe")), call));
    EXPECT_EQ(real->fLog, "describe()");
    EXPECT_EQ(text(returned(call)), "root");

    // A function declared only in the project has nothing to run, yet the call succeeds. The
    // return type decides the answer: nothing for a double, a default text for a KelString.
    KelParameterList average;
    EXPECT_TRUE(gadget->functionInvoke(gadgetMeta->getFunctionIndex(KelAtom("average")), average));
    EXPECT_EQ(returned(average), KelData()) << "a function returning double answers the empty value";
    KelParameterList label;
    EXPECT_TRUE(gadget->functionInvoke(gadgetMeta->getFunctionIndex(KelAtom("label")), label));
    // Checks only the prefix. The number after it depends on how many default texts were made
    // before, and the fields of Gadget have already used some.
    EXPECT_EQ(text(returned(label)).rfind("String ", 0), 0u);

    KelParameterList outside;
    // The count is one past the last valid index. functionInvoke refuses it with false; the two
    // field requests below answer null, one for an index too high and one for a negative index.
    EXPECT_FALSE(gadget->functionInvoke(gadgetMeta->getFunctionCount(), outside));
    KelData none(7);
    EXPECT_EQ(gadget->getField(gadgetMeta->getFieldCount(), none), nullptr);
    EXPECT_EQ(gadget->getMemberFromIndex(-1), nullptr);
}

TEST_F(PseudoObjects, RequestsFindTheTableOrTheFirstClaimingAdapter)
{
    gadgetClass();
    KelRef<KelPseudoObject> gadget = KelPseudoAdp::getNewPseudoObject(meta("Gadget"));
    // Remembered because the same pointer alone would not show whether a second request filled the
    // member list again.
    const long members = gadget->memberObjects().length();
    EXPECT_EQ(KelPseudoAdp::getNewPseudoObject(meta("Gadget")), static_cast<KelPseudoObject*>(gadget));
    EXPECT_EQ(gadget->memberObjects().length(), members) << "the second request makes no members again";
    EXPECT_EQ(KelMetaObject::createFromName(KelAtom("Gadget"), nullptr), static_cast<KelProbeObject*>(gadget))
        << "the registry's creation by name goes the same way";
    EXPECT_EQ(KelPseudoAdp::getNewPseudoObject(nullptr), nullptr);
    // Two calls in one: the first pair of brackets fetches the installed hook, the second calls it
    // with the class name.
    EXPECT_EQ(KelCoreData::getcreatePseudoObject()(KelAtom("Gadget")), static_cast<KelProbeObject*>(gadget))
        << "the core's hook, as the views library's function editors ask";
    EXPECT_EQ(KelCoreData::getcreatePseudoObject()(KelAtom("Nowhere")), nullptr);

    // Both adapters claim Part, so the log below shows that list order decides and that the second
    // is not asked to create once the first has done so.
    KelAdvancedConfig::fPseudoObjectList.add(new ClaimingAdapter("first", "Part"));
    KelAdvancedConfig::fPseudoObjectList.add(new ClaimingAdapter("second", "Part"));
    // Building Gadget has already made Part objects for its array, yet this request still reaches
    // an adapter, as the log shows.
    KelRef<KelPseudoObject> part = KelPseudoAdp::getNewPseudoObject(meta("Part"));
    ASSERT_FALSE(part.isNull());
    EXPECT_EQ(gAdapterLog, std::vector<std::string> { "first creates" });
    EXPECT_EQ(KelPseudoAdp::getNewPseudoObject(meta("Gadget")), static_cast<KelPseudoObject*>(gadget))
        << "a class no adapter claims is the builder's";

    gAdapterLog.clear();
    // Both ends of a simulation visit the adapters in list order. The cleanup is not reversed.
    KelPseudoAdp::beginSimulate();
    KelPseudoAdp::endSimulate();
    EXPECT_EQ(gAdapterLog, (std::vector<std::string> { "first initialize", "second initialize", "first cleanup",
                                                       "second cleanup" }));
}

TEST_F(PseudoObjects, ASimulationEndsWithAnEmptyTableAndTheCounterRestarts)
{
    gadgetClass();
    // The flag is up before beginSimulate() and down again before endSimulate(), with the table
    // cleared while it is still up. The ring test below follows the same order.
    KelLayoutTool::setSimulating(true);
    KelPseudoAdp::beginSimulate();
    KelRef<KelPseudoObject> gadget = KelPseudoAdp::getNewPseudoObject(meta("Gadget"));
    EXPECT_EQ(text(fieldValue(*gadget, "title")), "String 0");
    kelClearPseudoObjectTable();
    KelLayoutTool::setSimulating(false);
    KelPseudoAdp::endSimulate();
    // Given up only after the simulation has ended. Gadget's "self" field counts a reference to
    // the object itself, so this release alone could not bring the count to zero.
    gadget = nullptr;
    EXPECT_EQ(kelPseudoObjectTableLength(), 0);
    EXPECT_EQ(KelPseudoObject::liveCount(), 0) << "the class's own field held it to itself";

    // The first Gadget used several numbers, so "String 0" here shows that the counter began again
    // and did not just go on.
    KelRef<KelPseudoObject> again = KelPseudoAdp::getNewPseudoObject(meta("Gadget"));
    EXPECT_EQ(text(fieldValue(*again, "title")), "String 0");
    EXPECT_EQ(kelFindPseudoObject(KelAtom("Gadget")), static_cast<KelPseudoObject*>(again));
}

// Two classes whose fields hold each other: the counted references form a
// ring that only the end of the simulation breaks; each object then goes
// once (the sanitizer build sees a second free or a leak).
TEST_F(PseudoObjects, PseudoObjectsHoldingEachOtherGoWhenTheSimulationEnds)
{
    KelRef<KelClassEl> alpha = project("Alpha");
    KelRef<KelClassEl> beta = project("Beta");
    field(*alpha, "Beta", "beta");
    field(*beta, "Alpha", "alpha");
    field(*beta, "KelString", "name");

    KelLayoutTool::setSimulating(true);
    KelPseudoAdp::beginSimulate();
    // Creating Alpha creates Beta for its field, and Beta's field asks for Alpha in turn. Alpha
    // must be in the table before its own members are made, or the two would create each other
    // without end.
    KelRef<KelPseudoObject> first = KelPseudoAdp::getNewPseudoObject(meta("Alpha"));
    auto* second = dynamic_cast<KelPseudoObject*>(
        first->getMemberFromIndex(first->kelGetMetaObject()->getFieldIndex(KelAtom("beta"))));
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->getMemberFromIndex(second->kelGetMetaObject()->getFieldIndex(KelAtom("alpha"))),
              static_cast<KelProbeObject*>(first))
        << "the second finds the first in the table";
    // Exactly two: no further Alpha was made to fill Beta's field.
    EXPECT_EQ(KelPseudoObject::liveCount(), 2);
    kelClearPseudoObjectTable();
    KelLayoutTool::setSimulating(false);
    KelPseudoAdp::endSimulate();
    // The test still holds the object, so its empty member list shows that ending the simulation
    // broke the ring, not the release on the next line.
    EXPECT_EQ(first->memberObjects().length(), 0) << "cleared out at the end of the simulation";
    first = nullptr;
    EXPECT_EQ(KelPseudoObject::liveCount(), 0);
}

TEST_F(PseudoObjects, SetEqualToCopiesOnlyAnObjectOfTheSameClass)
{
    gadgetClass();
    KelRef<KelPseudoObject> target = KelPseudoAdp::getNewPseudoObject(meta("Gadget"));
    // With the table empty, the next request builds a second Gadget instead of finding the first,
    // which lives on through target.
    kelClearPseudoObjectTable();
    KelRef<KelPseudoObject> source = KelPseudoAdp::getNewPseudoObject(meta("Gadget"));
    ASSERT_NE(static_cast<KelPseudoObject*>(source), static_cast<KelPseudoObject*>(target));
    KelMetaObject* gadgetMeta = target->kelGetMetaObject();
    source->setField(gadgetMeta->getFieldIndex(KelAtom("title")), KelData(KelString("Copied")));
    source->setField(gadgetMeta->getFieldIndex(KelAtom("big")), KelData(9L));
    KelRef<KelPseudoObject> part = KelPseudoAdp::getNewPseudoObject(meta("Part"));

    // The title's listener reads the number copied after it.
    struct Listener : KelObject {
        // Runs inside the probe call. "big" comes after "title" in Gadget, so a copy that fired
        // field by field would show the old INT_MIN here instead of 9.
        void fired(KelProbeObject*)
        {
            ++fCount;
            fBigSeen = fieldValue(*fTarget, "big");
        }
        KelPseudoObject* fTarget = nullptr;
        int fCount = 0;
        KelData fBigSeen;
    } listener;
    listener.fTarget = target;
    KelProbeObject* title = target->getMemberFromIndex(gadgetMeta->getFieldIndex(KelAtom("title")));
    ASSERT_NE(title, nullptr);
    title->addProbe(static_cast<KelProbeCallback>(&Listener::fired), &listener, 1024);

    // Kept as a value, so it still holds the old text after the calls below.
    const KelData before = fieldValue(*target, "title");
    target->setEqualTo(*part);
    target->setEqualTo(*target);
    EXPECT_EQ(fieldValue(*target, "title"), before) << "another class, or itself, changes nothing";
    EXPECT_EQ(listener.fCount, 0);

    target->setEqualTo(*source);
    EXPECT_EQ(text(fieldValue(*target, "title")), "Copied");
    EXPECT_EQ(fieldValue(*target, "big"), KelData(9L));
    // One copy fires the title's probe once.
    EXPECT_EQ(listener.fCount, 1);
    EXPECT_EQ(listener.fBigSeen, KelData(9L)) << "the probes fire once the whole copy is made";
    // The listener is a local that dies before target does, so the probe must go first or the
    // title would keep a pointer to a dead object.
    title->removeProbe(static_cast<KelProbeCallback>(&Listener::fired), &listener);
}

TEST_F(PseudoObjects, AFieldTypeWithoutMetaObjectIsToldAndGetsAPlainObject)
{
    KelRef<KelClassEl> lost = project("Lost");
    field(*lost, "Nowhere", "ghost");
    KelRef<KelPseudoObject> object = KelPseudoAdp::getNewPseudoObject(meta("Lost"));
    // The fixture's constructor emptied this record, so the one box comes from creating Lost. The
    // message names the missing type, not the field or the class that holds it.
    std::vector<TwMessageBoxRecord> boxes = twLastMessageBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].caption, "Project Format Error");
    EXPECT_EQ(boxes[0].text, "MetaObject not found for class 'Nowhere'.");
    auto* ghost = dynamic_cast<KelPseudoObject*>(
        object->getMemberFromIndex(object->kelGetMetaObject()->getFieldIndex(KelAtom("ghost"))));
    ASSERT_NE(ghost, nullptr);
    // The fallback is a pseudo object over KelObject, so the field still has a member and code
    // that walks the members meets no null here.
    EXPECT_EQ(text(ghost->kelGetMetaObject()->className()), "KelObject");
}

// ==== the unit's helpers

TEST_F(PseudoObjects, EnumerationValues)
{
    KelMetaObject* color = colors();
    ASSERT_NE(color, nullptr);
    // Built from its meta object, the value starts at the first enumerator, 3, and not at zero.
    KelPseudoEnumeration value(color);
    EXPECT_EQ(static_cast<int>(value), 3);
    EXPECT_EQ(text(value.getEnumName()), "Color");
    EXPECT_EQ(value.kelGetMetaObject(), color);
    EXPECT_EQ(text(value.tagOfValue()), "Red");

    struct Counter : KelObject {
        void fired(KelProbeObject*) { ++fCount; }
        int fCount = 0;
    } counter;
    value.addProbe(static_cast<KelProbeCallback>(&Counter::fired), &counter, 1024);
    // A number outside the enumeration is stored as it is and still fires the probe. Only the
    // lookup of its tag reports that nothing matches.
    value.setEnumValue(5);
    EXPECT_EQ(static_cast<int>(value), 5);
    EXPECT_EQ(counter.fCount, 1);
    EXPECT_EQ(value.tagOfValue(), kelInvalidEnumValue) << "5 is none of its enumerators";
    value.removeProbe(static_cast<KelProbeCallback>(&Counter::fired), &counter);

    // Assigning a value to itself must keep the number as well as the link to its enumeration.
    value = value;
    EXPECT_EQ(static_cast<int>(value), 5);
    EXPECT_EQ(text(value.getEnumName()), "Color");
    EXPECT_EQ(value.kelGetMetaObject(), color);

    KelPrimitiveArray<KelPseudoEnumeration> array;
    // Setting index 2 of an empty array makes it three long. Elements 0 and 1 were never given an
    // enumeration, so they hold zero, the nil name and no meta object.
    array.setAt(2, KelPseudoEnumeration(color));
    ASSERT_EQ(array.length(), 3);
    for (long i : { 0L, 1L }) {
        EXPECT_EQ(static_cast<int>(at(array, i)), 0);
        EXPECT_EQ(at(array, i).getEnumName(), KEL_NIL_ATOM);
        EXPECT_EQ(at(array, i).kelGetMetaObject(), nullptr);
    }
    // The KelEnum carries the type's name along with the 4, and from that name the new element at
    // index 3 finds its meta object.
    array.addData(KelData(KelEnum(static_cast<_KelAtomRecord*>(KelAtom("Color")), 4)));
    EXPECT_EQ(static_cast<int>(at(array, 3)), 4) << "an added element keeps its value, not the first enumerator's";
    EXPECT_EQ(at(array, 3).kelGetMetaObject(), color);
    EXPECT_EQ(text(at(array, 3).prettyTagOfValue()), text(KelEnumeration::getEnumerationTag(KelAtom("Color"), 4, true)));
}

TEST_F(PseudoObjects, DefaultTextsCountFromZeroAfterAllPseudoObjectsWent)
{
    // Empty has no fields of its own, so creating it uses up no default text and the first one
    // asked for below is number 0.
    KelRef<KelClassEl> empty = project("Empty");
    KelRef<KelPseudoObject> object = KelPseudoAdp::getNewPseudoObject(meta("Empty"));
    EXPECT_EQ(std::string(static_cast<const char*>(KelPseudoObject::makeDefaultText("String"))), "String 0");
    EXPECT_EQ(std::string(static_cast<const char*>(KelPseudoObject::makeDefaultText("String"))), "String 1");
    // One counter serves every prefix: after "String 0" and "String 1" comes "Path 2", not "Path
    // 0".
    EXPECT_EQ(std::string(static_cast<const char*>(KelPseudoObject::makeDefaultText("Path"))), "Path 2");
}

TEST_F(PseudoObjects, EmptyingAMemberArrayReleasesEachMemberOnce)
{
    KelRef<KelClassEl> holder = project("Holder");
    field(*holder, "KelNum<int>", "count");
    KelRef<KelPseudoObject> nested = KelPseudoAdp::getNewPseudoObject(meta("Holder"));
    ASSERT_EQ(nested->memberObjects().length(), 1);
    // A counted object that the test holds as well, so its count can still be read after the array
    // has let go.
    KelRef<KelObject> plain = new KelObject;

    gNumbersDeleted = 0;
    {
        // The inner block ends the array's life before the last check, which is about its
        // destructor.
        KelPseudoMemberArray members;
        // Four kinds of entry that have to be released differently: a number that is deleted, an
        // object that is counted down, a pseudo object with members of its own, and an empty
        // reference that must be passed over.
        members.add(KelRef<KelProbeObject>(new CountedNumber));
        members.add(KelRef<KelProbeObject>(plain));
        members.add(KelRef<KelProbeObject>(nested));
        members.add(KelRef<KelProbeObject>());
        // One reference is the test's and one is the array's.
        EXPECT_EQ(plain->getRefCount(), 2ul);
        EXPECT_EQ(nested->getRefCount(), 2ul);
        members.removeAll(false);
        EXPECT_EQ(gNumbersDeleted, 1) << "the number is deleted";
        EXPECT_EQ(plain->getRefCount(), 1ul) << "an object is counted down once";
        EXPECT_EQ(nested->getRefCount(), 1ul);
        EXPECT_EQ(nested->memberObjects().length(), 0) << "a nested pseudo object clears out its own";

        members.add(KelRef<KelProbeObject>(plain));
        members.add(KelRef<KelProbeObject>(new CountedNumber));
        // Takes out only the first element, so the object drops back to one reference while the
        // number behind it stays and the deletion count does not move.
        members.removeAt(0, 1, false);
        EXPECT_EQ(plain->getRefCount(), 1ul);
        EXPECT_EQ(gNumbersDeleted, 1);
    }
    EXPECT_EQ(gNumbersDeleted, 2) << "the array's own end releases what it still holds";
}
