// Calls by number of builder functions through the call adapters: one case
// for each adapter shape of the builder's signatures, the atom passed as a
// copy or as the list's own, and the refusals of calls that cannot be made
// safely.
#include "tests/fixtures/samples.hpp"

#include <arglist.hpp>
#include <metaobj.hpp>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

const KelData& untouched()
{
    static const KelData sentinel(KelString("untouched"));
    return sentinel;
}

KelData text(const char* t)
{
    return KelData(KelString(t));
}

KelData object(const KelProbeObject& o)
{
    return KelData(static_cast<const KelProbeObject*>(&o));
}

KelData returnValueOf(const KelParameterList& list)
{
    KelData value;
    list.getReturnValue(value);
    return value;
}

// Calls the function by name with the return value set to the sentinel
// first; the refusal's text, or "" when the call was made.
std::string call(KelObject& target, const char* function, KelParameterList& list)
{
    list.setReturnValue(untouched());
    try {
        EXPECT_TRUE(target.functionInvokeByName(KelAtom(function), list)) << function;
    } catch (const KelString& reason) {
        return static_cast<const char*>(reason);
    }
    return "";
}

void push(KelParameterList& list, const std::vector<KelData>& arguments)
{
    for (const KelData& argument : arguments)
        list.push(nullptr, argument);
}

} // namespace

// Every shape: what the function received and what the call left as the
// return value; a void function leaves the sentinel.
TEST(BuilderAdapters, EveryShapeFetchesItsArgumentsAndStoresItsResult)
{
    BldSampleLeaf owner;
    BldSampleRoot element;
    KelDragDropData dropped;
    int signature = 42;
    struct Case {
        const char* function;
        std::vector<KelData> arguments;
        const char* log;
        KelData result;
    };
    const Case cases[] = {
        { "about", {}, "about()", untouched() },
        { "canDelete", { KelData(true) }, "canDelete(true)", KelData(false) },
        { "canViewDropTemplate", {}, "canViewDropTemplate()", KelData(true) },
        { "validateChangeLabel", { text("label") }, "validateChangeLabel('label')", KelData(false) },
        { "numConnections", {}, "numConnections()", KelData(3) },
        { "getConfigHelp", {}, "getConfigHelp()", text("help") },
        { "viewChanged", { KelData(-2L) }, "viewChanged(-2)", untouched() },
        { "setViewName", { KelData(KelAtom("Main View")) }, "setViewName(#Main View)", untouched() },
        { "menuSelected", { KelData(9) }, "menuSelected(9L)", untouched() },
        { "setFunctionSignature", { KelData(static_cast<void*>(&signature), kelIntPtrType) },
          "setFunctionSignature(42)", untouched() },
        { "getControl", { KelData(KelAtom("a")), KelData(KelAtom("b")), KelData(KelAtom("c")) }, "getControl(a, b, c)",
          untouched() },
        { "primitiveSelected", { KelData(true) }, "primitiveSelected(num true)", untouched() },
        { "dataSourceSelected", { KelData(12) }, "dataSourceSelected(num 12L)", untouched() },
        { "setClassName", { KelData(KelAtom("KelClassEl")) }, "setClassName(#KelClassEl)", untouched() },
        { "configure", { text("gallery") }, "configure('gallery')", untouched() },
        { "acceptDrop", { object(dropped) }, "acceptDrop(data)", KelData(true) },
        { "acceptDrop", { KelData() }, "acceptDrop(null)", KelData(false) },
        { "setCurrentSelect", { object(element), object(element), KelData(5L) }, "setCurrentSelect(object, element, 5L)",
          untouched() },
        { "getConfigChildren", {}, "getConfigChildren()", object(owner.fChildren) },
        { "getChildList", {}, "getChildList()", object(owner.fChildren) },
        { "describe", {}, "leaf describe()", text("leaf") },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.function);
        // The array a function answers is the owner's.
        BldSampleLeaf calls;
        BldSampleLeaf& target = c.result.getType() == kelObjectType ? owner : calls;
        target.fLog.clear();
        KelParameterList list;
        push(list, c.arguments);
        EXPECT_EQ(call(target, c.function, list), "");
        EXPECT_EQ(target.fLog, c.log);
        KelData result = returnValueOf(list);
        EXPECT_EQ(result.getType(), c.result.getType());
        if (c.result.getType() == kelObjectType || c.result.getType() == kelProbeObjectType)
            EXPECT_EQ(static_cast<KelProbeObject*>(result), static_cast<KelProbeObject*>(c.result));
        else
            EXPECT_TRUE(result == c.result) << static_cast<const char*>(KelString(result));
    }
}

// By value, an atom is the member's own copy; by const reference, the atom
// the list holds.
TEST(BuilderAdapters, AnAtomIsACopyByValueAndTheListsOwnByReference)
{
    BldSampleLeaf calls;
    KelParameterList byValue;
    push(byValue, { KelData(KelAtom("View")) });
    call(calls, "setViewName", byValue);
    EXPECT_STREQ(calls.fAtomCopy.str(), "View");
    EXPECT_NE(calls.fAtomReceived, static_cast<const KelAtom*>(byValue.get(0, kelAtomType, false, false)));

    KelParameterList byReference;
    push(byReference, { KelData(KelAtom("Class")) });
    call(calls, "setClassName", byReference);
    EXPECT_EQ(calls.fAtomReceived, static_cast<const KelAtom*>(byReference.get(0, kelAtomType, false, true)));

    KelParameterList flag;
    push(flag, { KelData(false) });
    call(calls, "primitiveSelected", flag);
    auto* number = static_cast<KelNum<bool>*>(flag.get(0, kelBooleanType, true, false));
    EXPECT_TRUE(static_cast<bool>(*number)) << "the member changed the list's own number object";
}

// What a mapper or a thin client sends is not trusted: each of these is
// refused, leaves the function uncalled and the return value as it was.
TEST(BuilderAdapters, CallsThatCannotBeMadeSafelyAreRefused)
{
    BldSampleStranger stranger;
    KelDragDropData dropped;
    struct Case {
        const char* function;
        std::vector<KelData> arguments;
        const char* reason;
    };
    const Case cases[] = {
        { "getControl", { KelData(KelAtom("a")), KelData(KelAtom("b")) },
          "the function takes 3 arguments and the call gives 2" },
        { "canDelete", {}, "the function takes 1 arguments and the call gives 0" },
        { "acceptDrop", { object(stranger) },
          "argument 0 is an object of class 'BldSampleStranger', not of class 'KelDragDropData'" },
        { "setCurrentSelect", { object(stranger), object(dropped), KelData(1L) },
          "argument 1 is an object of class 'KelDragDropData', not of class 'BldSampleRoot'" },
        { "acceptDrop", { KelData(5L) }, "argument 0 is a value of type 8, not an object" },
        { "setFunctionSignature", { KelData(7L) }, "argument 0 is no pointer value" },
        { "setFunctionSignature", { text("7") }, "argument 0 is no pointer value" },
        { "setFunctionSignature", { KelData() }, "argument 0 is no pointer value" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.function);
        BldSampleLeaf calls;
        KelParameterList list;
        push(list, c.arguments);
        EXPECT_EQ(call(calls, c.function, list), c.reason);
        EXPECT_EQ(calls.fLog, "");
        EXPECT_TRUE(returnValueOf(list) == untouched());
    }
}
