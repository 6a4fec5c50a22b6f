// Automation objects over the tests' gauge: the interface shared by copies
// and assignments with its references counted, members below the base
// indexes as plain object members, properties and methods by member id, a
// detached object doing nothing, and the value hooks both ways.
#include "gauge.hpp"

#include <olectrl.hpp>
#include <oleobj.hpp>

#include <arglist.hpp>
#include <kelclass.hpp>
#include <table.hpp>

#include <platform/user.hpp>

#include <gtest/gtest.h>

#include <memory>

using namespace hostedtests;

namespace {

// Counts probe notices. In these tests the count moves only when fireFieldProbe is called
// outright, not when a property is set.
class Heard : public KelProbeObject {
public:
    void heard(KelProbeObject*) { ++fCount; }
    static KelProbeCallback callback() { return static_cast<KelProbeCallback>(&Heard::heard); }
    int fCount { 0 };
};

} // namespace

// Works on a gauge made directly, with no factory, site or window. The fixture holds one reference
// throughout, so a test's own references are whatever refs() shows above 1, and they must be gone
// by TearDown.
class AutomationObject : public ::testing::Test {
protected:
    void SetUp() override
    {
        fMeta = std::make_unique<KelRTMetaObject>(KelAtom("ViewsSampleDial"), "VIEWS_TESTS",
                                                  KelMetaObject::kelMetaClass, sizeof(KelOleObject), nullptr,
                                                  nullptr, nullptr, false);
        fGauge = new Gauge;
        twResetMessageBoxes();
    }
    void TearDown() override
    {
        // Checked before the fixture's own reference is dropped, since that Release deletes the
        // gauge.
        EXPECT_EQ(fGauge->refs(), 1u) << "every reference taken is given back";
        fGauge->Release();
        fMeta.reset();
        EXPECT_EQ(liveGauges(), 0);
    }
    long field(const char* name) { return fMeta->getFieldIndex(KelAtom(name)); }
    long function(const char* name) { return fMeta->getFunctionIndex(KelAtom(name)); }

    std::unique_ptr<KelRTMetaObject> fMeta;
    Gauge* fGauge { nullptr };
};

TEST_F(AutomationObject, CopiesAndAssignmentsShareTheInterfaceWithOneReferenceEach)
{
    {
        // The inner scope ends the objects' lives before the last check. The count runs 1, 2 on
        // attach, 3 for b, 4 for c, back to 3 when c takes an empty object, 2 when b detaches, and
        // 1 after the scope.
        KelOleObject a;
        a.attach(fGauge);
        EXPECT_EQ(fGauge->refs(), 2u);
        KelOleObject b;
        b = a;
        EXPECT_EQ(a.getIDispatch(), fGauge);
        EXPECT_EQ(b.getIDispatch(), fGauge);
        EXPECT_EQ(fGauge->refs(), 3u);
        // Releasing the old interface before taking the new one would lose it here, as both are
        // the same.
        a = a;
        EXPECT_EQ(a.getIDispatch(), fGauge) << "assigned to itself it keeps its interface";
        EXPECT_EQ(fGauge->refs(), 3u);
        KelOleObject c(a);
        EXPECT_EQ(c.getIDispatch(), fGauge);
        EXPECT_EQ(fGauge->refs(), 4u);
        KelOleObject empty;
        c = empty;
        EXPECT_EQ(c.getIDispatch(), nullptr);
        EXPECT_EQ(fGauge->refs(), 3u);
        b.detach();
        EXPECT_EQ(fGauge->refs(), 2u);
    }
    EXPECT_EQ(fGauge->refs(), 1u) << "the destructor detaches";
}

TEST_F(AutomationObject, PropertiesAndMethodsGoByMemberIdAndFireNoProbe)
{
    KelOleObject dial;
    dial.setMetaObject(fMeta.get());
    ASSERT_EQ(dial.getOleClass(), fMeta.get());
    EXPECT_EQ(dial.getFieldMemid(field("value")), kValue);
    EXPECT_EQ(dial.getFunctionMemid(function("add")), kAdd);
    dial.attach(fGauge);
    Heard heard;
    ASSERT_GE(dial.addFieldProbe(field("value"), Heard::callback(), &heard, 1), 0);
    // The value is the member a hosted gauge announces, but no site is set here, so no notice
    // comes and the object itself fires nothing on a set.
    dial.setField(field("value"), KelData(21L));
    EXPECT_EQ(fGauge->fValue, 21);
    EXPECT_EQ(heard.fCount, 0);
    KelData read;
    // The property's value comes back in the argument; the returned pointer is null because there
    // is no plain member behind it.
    EXPECT_EQ(dial.getField(field("value"), read), nullptr);
    EXPECT_EQ(static_cast<long>(read), 21);
    dial.fireFieldProbe(field("value"));
    EXPECT_EQ(heard.fCount, 1);
    // 1 * 100 + 2 gives 102, so the order of the arguments is checked too.
    KelParameterList call;
    call.push(nullptr, KelData(1L));
    call.push(nullptr, KelData(2L));
    ASSERT_TRUE(dial.functionInvoke(function("add"), call));
    KelData answer;
    call.getReturnValue(answer);
    EXPECT_EQ(static_cast<long>(answer), 102);
    dial.removeFieldProbe(field("value"), Heard::callback(), &heard);
    dial.detach();
}

TEST_F(AutomationObject, FieldsBelowTheBaseIndexArePlainFieldsAndADetachedObjectDoesNothing)
{
    KelOleObject dial;
    dial.setMetaObject(fMeta.get());
    // Index 0 lies below the base index and is answered from the class's own fields, which works
    // without any interface attached.
    KelData self;
    EXPECT_EQ(dial.getField(0, self), static_cast<KelProbeObject*>(&dial)) << "through the class's field table";
    EXPECT_EQ(dial.getMemberFromIndex(0), nullptr);

    Heard heard;
    dial.addFieldProbe(field("value"), Heard::callback(), &heard, 1);
    dial.setField(field("value"), KelData(5L));
    // Unlike a failed call on a hosted control, which empties the value, reading from a detached
    // object leaves the 9 in place.
    KelData read(KelData(9L));
    EXPECT_EQ(dial.getField(field("value"), read), nullptr);
    EXPECT_EQ(static_cast<long>(read), 9) << "nothing read, nothing changed";
    KelParameterList call;
    EXPECT_FALSE(dial.functionInvoke(function("add"), call));
    EXPECT_EQ(heard.fCount, 0);
    EXPECT_TRUE(twLastMessageBoxes().empty()) << "no call was made to fail";
    dial.removeFieldProbe(field("value"), Heard::callback(), &heard);

    // Attached now, so that an unchanged call count proves the plain field was not sent to the
    // gauge.
    dial.attach(fGauge);
    const size_t calls = fGauge->fCalls.size();
    dial.getField(0, self);
    EXPECT_EQ(fGauge->fCalls.size(), calls) << "a plain field makes no call";
    dial.detach();
}

TEST_F(AutomationObject, AnOleObjectOrControlTravelsAsItsDispatchInterface)
{
    KelOleObject* dial = new KelOleObject;
    // The test's own reference keeps the object alive whatever the KelData values do with theirs.
    dial->incrementRefCount();
    dial->attach(fGauge);
    KelData value(static_cast<KelProbeObject*>(dial));
    VARIANT variant;
    // The variant has to be a valid empty one before the conversion writes to it.
    VariantInit(&variant);
    KelOleObject::kelTransformDataToVariant(value, variant);
    EXPECT_EQ(variant.vt, VT_DISPATCH);
    EXPECT_EQ(variant.pdispVal, fGauge);
    // One for the fixture, one for the attached object and one for the variant, which VariantClear
    // gives back.
    EXPECT_EQ(fGauge->refs(), 3u) << "the variant holds a reference of its own";
    VariantClear(&variant);

    // The control was never mapped, so the variant still gets the dispatch type but with a null
    // pointer.
    KelOleControl* control = new KelOleControl;
    control->incrementRefCount();
    KelData controlValue(static_cast<KelProbeObject*>(control));
    VariantInit(&variant);
    KelOleObject::kelTransformDataToVariant(controlValue, variant);
    EXPECT_EQ(variant.vt, VT_DISPATCH);
    EXPECT_EQ(variant.pdispVal, nullptr) << "a control without a window has no interface";
    VariantClear(&variant);
    control->decrementRefCount();
    // The value lets go of the object before the test does, so the object dies here and the gauge
    // is back at one reference for TearDown.
    value = KelData();
    dial->decrementRefCount();
}

TEST_F(AutomationObject, AVariantBecomesAnObjectOfTheClassItsInterfaceNames)
{
    struct Case {
        const char16_t* className;
        bool made;
    };
    // The class is found by the name in the type information: the gauge's GetClassInfo loads its
    // registered library, and the name there has to match a metaclass. The cases are a known name,
    // an unknown one, and no library at all, where GetClassInfo fails.
    const Case cases[] = { { u"ViewsSampleDial", true }, { u"NoSuchClass", false }, { nullptr, false } };
    for (const Case& c : cases) {
        const TWTYPEDESC types[] = { { kGaugeClass, TKIND_COCLASS, c.className, u"A gauge", 0 } };
        TWTYPELIBDESC library { kGaugeLibrary, 1, 0, u"GaugeLib", nullptr, nullptr, 0, types, 1 };
        if (c.className) {
            ASSERT_EQ(twRegisterTypeLib(&library), S_OK);
        }
        VARIANT variant;
        VariantInit(&variant);
        variant.vt = VT_DISPATCH;
        // Borrowed from the fixture without a reference of its own, which is why this variant is
        // not cleared afterwards.
        variant.pdispVal = fGauge;
        // A 7 that is still there afterwards shows that a failed conversion does not touch its
        // target.
        KelData value(7L);
        KelOleObject::kelTransformVariantToData(value, variant);
        auto* made = dynamic_cast<KelOleObject*>(static_cast<KelProbeObject*>(value));
        if (c.made) {
            ASSERT_NE(made, nullptr);
            EXPECT_EQ(made->getOleClass(), fMeta.get());
            EXPECT_EQ(made->getIDispatch(), fGauge);
            // Drops the object made here and with it the reference it holds on the gauge.
            value = KelData();
        } else {
            EXPECT_EQ(made, nullptr);
            EXPECT_EQ(static_cast<long>(value), 7) << "the value is left as it was";
        }
        // Unregistered in each round, so the next case cannot find this round's library, whose
        // description is local to the loop.
        if (c.className)
            twUnregisterTypeLib(kGaugeLibrary, 1, 0);
    }
}
