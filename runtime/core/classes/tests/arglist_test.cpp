// Argument lists: conversion in place, temporary objects for parameters that
// take objects, reference wrappers, and what the list owns.
#include "arglist.hpp"

#include "kelclass.hpp"
#include "kelnum.hpp"
#include "kelref.hpp"
#include "metaobj.hpp"
#include "string.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// Handles count heap objects only; this one is made with new.
class Counted : public KelProbeObject {
public:
    unsigned long incrementRefCount() override { return ++fCount; }
    unsigned long decrementRefCount() override { return --fCount; }
    unsigned long fCount { 0 };
};

TEST(KelParameterList, ValuesAreConvertedInPlace)
{
    KelParameterList list(2);
    EXPECT_EQ(list.push(nullptr, KelData(5)), 0);
    void* address = list.get(0, kelLongType, false, false);
    ASSERT_EQ(list.elementAt(0)->getType(), kelLongType);
    EXPECT_EQ(address, list.elementAt(0)->realObjectAddress());
    EXPECT_EQ(*static_cast<long*>(address), 5);

    EXPECT_EQ(list.push(nullptr, KelData(2.5)), 1);
    EXPECT_EQ(list.get(1, kelVoidType, false, false), list.elementAt(1)->realObjectAddress())
        << "type 0 keeps the value as it is";
    EXPECT_EQ(list.elementAt(1)->getType(), kelDoubleType);
}

TEST(KelParameterList, PointerValuesPassTheirPointerForAnyType)
{
    int target = 0;
    KelParameterList list(4);
    list.push(nullptr, KelData(&target, kelIntPtrType));
    for (KelType type : { kelIntType, kelStringType, kelVoidType })
        EXPECT_EQ(list.get(0, type, false, false), &target) << type;
    EXPECT_EQ(list.elementAt(0)->getType(), kelIntPtrType);
}

TEST(KelParameterList, ObjectsByReferenceAreWrappedAndTheWrappersOwned)
{
    auto held = std::make_unique<Counted>();
    KelParameterList list(4);
    list.push(nullptr, KelData(static_cast<const KelProbeObject*>(held.get())));
    EXPECT_EQ(list.get(0, kelObjectType, true, false), held.get());
    auto* handle = dynamic_cast<KelRef<KelProbeObject>*>(static_cast<KelProbeObject*>(list.get(0, kelObjectType, true, true)));
    ASSERT_NE(handle, nullptr);
    EXPECT_EQ(static_cast<KelProbeObject*>(*handle), held.get());

    // Pushed with an empty value, so that only the wrapper counts it.
    auto pushed = std::make_unique<Counted>();
    KelParameterList other(4);
    other.push(pushed.get(), KelData());
    EXPECT_NE(other.get(0, kelObjectType, true, true), nullptr);
    EXPECT_EQ(pushed->fCount, 1u) << "the wrapper counts its referent";
    other.removeAll();
    EXPECT_EQ(other.count(), 0);
    EXPECT_EQ(pushed->fCount, 0u) << "the wrapper is deleted, the object is not";

    other.push(nullptr, KelData());
    EXPECT_EQ(other.get(0, kelFontType, true, false), nullptr) << "an empty value of a class type";
}

// A table enumeration's value: its type atom and a number.
KelData enumValue(const KelAtom& type, int number)
{
    KelUnion words;
    words.fWord0 = static_cast<std::uint32_t>(kelAtomNumber(type));
    words.fWord1 = static_cast<std::uint32_t>(number);
    KelData value;
    value.setTypeValue(kelEnumType, words);
    return value;
}

// The class of a table enumeration's values, registered for these tests: the
// list makes one of these for an enumeration value taken as an object.
class EnumArgument : public KelProbeObject {
public:
    void setKelData(const KelData& value) override
    {
        fValue = value;
        ++fGiven;
    }
    static KelProbeObject* create(KelProbeObject*) { return new EnumArgument; }
    KelData fValue;
    int fGiven { 0 };
};

const KelAtom& enumArgumentClass()
{
    static KelAtom name("ArgumentListTestEnumeration");
    static KelRTMetaObject meta(name, "KEL_CORE", KelMetaObject::kelMetaClass, sizeof(EnumArgument),
                                &EnumArgument::create, nullptr, nullptr, false);
    return name;
}

TEST(KelParameterList, PrimitiveValueTakenAsObjectGetsOneTemporary)
{
    KelParameterList list(4);
    list.push(nullptr, enumValue(enumArgumentClass(), 3));
    auto* first = static_cast<KelProbeObject*>(list.get(0, kelEnumType, true, false));
    auto* argument = dynamic_cast<EnumArgument*>(first);
    ASSERT_NE(argument, nullptr);
    EXPECT_EQ(argument->fGiven, 1);
    EXPECT_EQ(argument->fValue.getType(), kelEnumType);
    EXPECT_EQ(list.get(0, kelEnumType, true, false), first) << "reused, not given the value again";
    EXPECT_EQ(argument->fGiven, 1);

    void* byReference = list.get(0, kelEnumType, true, true);
    auto* handle = dynamic_cast<KelRef<KelProbeObject>*>(static_cast<KelProbeObject*>(byReference));
    ASSERT_NE(handle, nullptr);
    EXPECT_EQ(static_cast<KelProbeObject*>(*handle), first);
    EXPECT_NE(list.get(0, kelEnumType, true, true), byReference) << "every call makes a new wrapper";
}

// The core's own value classes, once their meta-objects are registered.
TEST(KelParameterList, IntTakenAsStringBecomesAStringObject)
{
    if (!KelMetaObject::getMetaObject(KelAtom("KelString"), true))
        GTEST_SKIP() << "no meta-object registered for KelString";
    KelParameterList list(4);
    list.push(nullptr, KelData(5));
    auto* text = dynamic_cast<KelString*>(static_cast<KelProbeObject*>(list.get(0, kelStringType, true, false)));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(*text, "5");
    EXPECT_EQ(list.get(0, kelStringType, true, false), text);
}

TEST(KelParameterList, ClassThatCannotBeCreatedIsReportedNotDereferenced)
{
    KelAtom unknown("NoSuchArgumentClass");
    KelAtom uncreatable("ArgumentClassWithoutCreate");
    KelRTMetaObject meta(uncreatable, "KEL_CORE", KelMetaObject::kelMetaClass, sizeof(KelProbeObject), nullptr,
                         nullptr, nullptr, false);

    for (const KelAtom& name : { unknown, uncreatable }) {
        KelParameterList list(4);
        list.push(nullptr, enumValue(name, 3));
        try {
            list.get(0, kelEnumType, true, false);
            ADD_FAILURE() << name.str() << ": no exception";
        } catch (const KelString& message) {
            EXPECT_NE(std::string(message).find(name.str()), std::string::npos) << message;
        }
    }
}

TEST(KelParameterList, ACopyMakesItsOwnTemporaries)
{
    auto source = std::make_unique<KelParameterList>(4);
    source->push(nullptr, enumValue(enumArgumentClass(), 9));
    void* original = source->get(0, kelEnumType, true, false);
    KelParameterList copy(*source);
    source.reset();
    auto* argument = dynamic_cast<EnumArgument*>(static_cast<KelProbeObject*>(copy.get(0, kelEnumType, true, false)));
    ASSERT_NE(argument, nullptr);
    EXPECT_NE(static_cast<void*>(argument), original);
    EXPECT_EQ(argument->fValue.words().fWord1, 9u);

    KelData result;
    copy.setReturnValue(KelData(11));
    EXPECT_EQ(static_cast<int>(copy.getReturnValue(result)), 11);
}

} // namespace
