// KelDataObject: setting and reading through every entry, one firing per set,
// what the object owns of the values it holds, the copy-through of references
// to other data objects and the refusal of other classes' objects.
#include "dataobject.hpp"

#include "atomstring.hpp"
#include "color.hpp"
#include "kelenum.hpp"
#include "tests/probetesting.hpp"
#include "reportcapture.hpp"
#include "string.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using probetesting::Listener;
using probetesting::onChange;

// The holders of a string's node; its characters follow the node's header.
int holdersOf(const KelString& s)
{
    const char* text = s;
    return reinterpret_cast<const KelString::Node*>(text - sizeof(KelString::Node))->refCount;
}

// An object writes itself into a value as a reference.
KelData referenceTo(const KelProbeObject& object)
{
    return KelData(object);
}

// Counts its own destruction, to show who frees it.
class Tracked : public KelProbeObject {
public:
    explicit Tracked(int& destroyed) : fDestroyed(destroyed) { }
    ~Tracked() override { ++fDestroyed; }
    int& fDestroyed;
};

class DataObjectTest : public ::testing::Test {
protected:
    // Watches an object and counts the times its probes fire.
    void watch(KelProbeObject& object) { object.addProbe(onChange(), &fListener, 1024); }
    int fired() const { return static_cast<int>(fLog.size()); }

    std::vector<std::string> fLog;
    Listener fListener { "listener", fLog };
};

TEST_F(DataObjectTest, EverySetterStoresTheValueAndFiresOnce)
{
    struct Case {
        const char* name;
        std::function<void(KelDataObject&, const KelData&)> set;
    };
    const Case cases[] = {
        { "setValue", [](KelDataObject& o, const KelData& v) { o.setValue(v, nullptr); } },
        { "setKelData", [](KelDataObject& o, const KelData& v) { o.setKelData(v); } },
        { "operator= value", [](KelDataObject& o, const KelData& v) { o = v; } },
        { "operator= object", [](KelDataObject& o, const KelData& v) { o = KelDataObject(v); } },
        { "setEqualTo", [](KelDataObject& o, const KelData& v) { o.setEqualTo(KelDataObject(v)); } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fLog.clear();
        KelDataObject object;
        watch(object);
        c.set(object, KelData(42));
        EXPECT_EQ(object.getValue(), KelData(42));
        EXPECT_EQ(static_cast<int>(object), 42);
        EXPECT_EQ(fired(), 1);
        // The same value again is still a change.
        c.set(object, KelData(42));
        EXPECT_EQ(fired(), 2);
    }
}

TEST_F(DataObjectTest, ReadsConvertTheValue)
{
    KelDataObject number(KelData(2.5));
    EXPECT_EQ(static_cast<int>(number), 2);
    EXPECT_DOUBLE_EQ(static_cast<double>(number), 2.5);
    EXPECT_TRUE(static_cast<bool>(number));
    const KelString text = KelDataObject(KelData(42));
    EXPECT_STREQ(text, "42");

    const KelAtom wait("Wait");
    EXPECT_EQ(static_cast<KelAtom>(KelDataObject(KelData(wait))), wait);

    const KelColor colour = KelDataObject(KelData(0x00112233ul));
    EXPECT_EQ(static_cast<unsigned long>(colour), 0x00112233ul);

    int target = 0;
    KelDataObject pointer(KelData(static_cast<void*>(&target), 0));
    EXPECT_EQ(pointer.getPtr(), &target);
}

TEST_F(DataObjectTest, ReadsAsAnAtomStringAndAsAnEnumerationValue)
{
    const KelAtomString fromAtom = KelDataObject(KelData(KelAtom("Name")));
    EXPECT_TRUE(fromAtom == "Name");
    const KelAtomString fromText = KelDataObject(KelData(KelString("Other Name")));
    EXPECT_EQ(fromText.getAtom(), KelAtom("Other Name"));

    const KelAtom colour("DataObjectColour");
    KelData enumValue;
    enumValue.setTypeValue(kelEnumType,
                           KelUnion { static_cast<std::uint32_t>(kelAtomNumber(colour)), static_cast<std::uint32_t>(-3) });
    const KelEnum e = KelDataObject(enumValue);
    EXPECT_EQ(e.type(), static_cast<_KelAtomRecord*>(colour));
    EXPECT_EQ(e.value(), -3);

    // A value with no enumeration form is a caller error: reported, then an
    // empty enumeration value.
    ReportCapture reports;
    const KelEnum none = KelDataObject();
    EXPECT_EQ(none.type(), nullptr);
    EXPECT_EQ(none.value(), 0);
#ifdef KEL_DEBUG
    EXPECT_EQ(reports.conditions(), std::vector<std::string> { "checkType" });
#endif
}

TEST_F(DataObjectTest, HoldsAShareOfAStringAndReleasesIt)
{
    const KelString text("shared text");
    KelData value;
    value = &text;
    ASSERT_EQ(holdersOf(text), 2);
    {
        KelDataObject object;
        object = value;
        EXPECT_EQ(holdersOf(text), 3);
        KelDataObject copy(object);
        EXPECT_EQ(holdersOf(text), 4);
        copy.invalidate();
        EXPECT_EQ(holdersOf(text), 3);
        // Replacing the value releases the old one.
        copy = KelData(1);
        EXPECT_EQ(holdersOf(text), 3);
    }
    EXPECT_EQ(holdersOf(text), 2);
}

TEST_F(DataObjectTest, AReferenceToAnotherObjectIsStoredAndNotOwned)
{
    int destroyed = 0;
    auto* held = new Tracked(destroyed);
    {
        KelDataObject object;
        watch(object);
        object = referenceTo(*held);
        EXPECT_EQ(object.getValue().getType(), kelProbeObjectType);
        EXPECT_EQ(static_cast<KelProbeObject*>(object), held);
        EXPECT_EQ(fired(), 1);
    }
    EXPECT_EQ(destroyed, 0);
    delete held;
    EXPECT_EQ(destroyed, 1);
}

TEST_F(DataObjectTest, AReferenceToADataObjectCopiesItsValue)
{
    KelDataObject source(KelData(7));
    KelDataObject target;
    watch(target);
    target = referenceTo(source);
    EXPECT_EQ(target.getValue(), KelData(7));
    EXPECT_EQ(fired(), 1);

    // The copy is independent of its source, and the source did not fire.
    watch(source);
    source = KelData(8);
    EXPECT_EQ(target.getValue(), KelData(7));
    EXPECT_EQ(fired(), 2);

    // A reference to itself keeps the value and still counts as a change.
    target = referenceTo(target);
    EXPECT_EQ(target.getValue(), KelData(7));
    EXPECT_EQ(fired(), 3);
}

TEST_F(DataObjectTest, ACopyDoesNotFollowItsSource)
{
    KelDataObject source(KelData(1));
    KelDataObject copy(source);
    source = KelData(2);
    EXPECT_EQ(copy.getValue(), KelData(1));
}

TEST_F(DataObjectTest, SetEqualToIgnoresObjectsOfOtherClasses)
{
    KelDataObject object(KelData(5));
    watch(object);
    const KelString text("not a data object");
    object.setEqualTo(text);
    probetesting::Value plain;
    object.setEqualTo(plain);
    EXPECT_EQ(object.getValue(), KelData(5));
    EXPECT_EQ(fired(), 0);
}

TEST_F(DataObjectTest, InvalidateLeavesTheValueVoidSilently)
{
    KelDataObject object(KelData(3));
    watch(object);
    object.invalidate();
    EXPECT_EQ(object.getValue().getType(), kelVoidType);
    EXPECT_EQ(fired(), 0);
}

TEST_F(DataObjectTest, CreateFunctionCopiesThePrototypeOnTheHeap)
{
    const KelDataObject prototype(KelData(9));
    KelDataObject* copy = KelDataObject::_kelCreateObject(&prototype);
    KelDataObject* empty = KelDataObject::_kelCreateObject(nullptr);
    ASSERT_NE(copy, nullptr);
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(copy->getValue(), KelData(9));
    EXPECT_EQ(empty->getValue().getType(), kelVoidType);
    EXPECT_FALSE(copy->isInline());
    delete copy;
    delete empty;
}

} // namespace
