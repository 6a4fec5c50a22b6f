// Calls by number through the class glue's function tables and the call
// adapters: one case for every shape of member (SampleCalls), the binding
// rules that the cases cannot show alone (conversion in place, write-back,
// copies), calls across the ancestry, and the refusals of calls that cannot
// be made safely.
#include "tests/fixtures/samples.hpp"

#include <calladapter.hpp>
#include <metaobj.hpp>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Drives kelInvokeFunctionByIndex with sample classes whose members log what they received, and
// compares that log, the return value and the argument list afterwards. Small helpers build the
// argument values, and a call normally goes from a function name through the class's meta-object
// to an index and then to the adapter. A sentinel put in the return slot beforehand shows whether
// the call stored a result. Refusals arrive as thrown KelString texts, which the tests compare
// word for word, so a changed message in the adapters must be changed here too.
KelMetaObject* classNamed(const char* name)
{
    return KelMetaObject::getMetaObject(KelAtom(name), true);
}

// The value refers to the object itself: childInserted is later shown to receive the very address
// of fCell. The object therefore has to outlive the list.
KelData object(const KelProbeObject& o)
{
    return KelData(&o);
}

// Makes a string value, which the logs show as type 23, as in "<23:v>"; a long shows as type 8.
KelData text(const char* t)
{
    return KelData(KelString(t));
}

// A value of the enumeration "SampleRep".
KelData rep(int number)
{
    return KelData(KelEnum(KelAtom("SampleRep"), number));
}

// Built on first use, not during static initialisation. The text must stay one that no sample
// member returns, or a stored result could pass for an untouched slot.
const KelData& untouched()
{
    static const KelData sentinel(KelString("untouched"));
    return sentinel;
}

// Copies the result out of the list, so it can be compared inside one expression and does not
// follow later changes to the list.
KelData returnValueOf(const KelParameterList& list)
{
    KelData value;
    list.getReturnValue(value);
    return value;
}

// Answers the refusal's text, or an empty string when the call went through. Only a KelString is
// caught; an exception of another type leaves the helper and fails the test.
std::string refusalOf(KelProbeObject& target, const char* className, const char* function, KelParameterList& list)
{
    KelMetaObject* meta = classNamed(className);
    try {
        kelInvokeFunctionByIndex(&target, meta, meta->getFunctionIndex(KelAtom(function)), list);
    } catch (const KelString& reason) {
        return static_cast<const char*>(reason);
    }
    return "";
}

// GoogleTest makes a new fixture for each test, so the log starts empty there. Within one test the
// calls on fCalls add to the same log, one line a call, which is why some tests clear it in
// between.
class Calls : public ::testing::Test {
protected:
    // The name is what "adopt" logs for this item, as in "adopt(ref 'crate')".
    void SetUp() override { fCrate.fName = "crate"; }

    // Calls the named function of `calls` (fCalls) with the arguments, the
    // return value set to the sentinel first.
    static void call(SampleCalls& calls, const char* function, KelParameterList& list)
    {
        // A void member stores nothing, so the sentinel is still there after the call.
        list.setReturnValue(untouched());
        KelMetaObject* meta = classNamed("SampleCalls");
        long index = meta->getFunctionIndex(KelAtom(function));
        // A fatal assertion returns from this helper only; the calling test goes on with the list
        // as it is.
        ASSERT_GE(index, 0) << function;
        EXPECT_TRUE(kelInvokeFunctionByIndex(&calls, meta, index, list));
    }
    void call(const char* function, KelParameterList& list) { call(fCalls, function, list); }

    // Gives each argument as a value with no object beside it. Tests that pass a handle call
    // list.push themselves with the handle's address.
    static void push(KelParameterList& list, const std::vector<KelData>& arguments)
    {
        for (const KelData& argument : arguments)
            list.push(nullptr, argument);
    }

    SampleCalls fCalls;
    SampleItem fCrate;
    // Stands for an object of the wrong class where SampleItem is wanted, and of the right one
    // where KelDataObject is.
    KelDataObject fCell;
};

} // namespace

// Every shape of member: what it received and what the call left as the
// return value (a void member leaves the sentinel).
TEST_F(Calls, EveryShapeFetchesItsArgumentsAndStoresItsResult)
{
    struct Case {
        const char* function;
        std::vector<KelData> arguments;
        // In the log a long ends in L, an atom starts with #, a string is in quotes and a KelData
        // shows as its type number and value.
        const char* log;
        KelData result;
    };
    // Several rows also show conversion: getSubArray is given the int 2 and logs 2L, setIndex is
    // given the long 9 and logs 9, and the double 2.5 becomes an empty atom for getFieldByName.
    // The rows for twice and size expect an empty log because those members write none, so their
    // results alone show the call.
    const Case cases[] = {
        { "isShown", {}, "isShown()", KelData(true) },
        { "format", { object(fCrate), text("in"), KelData(3L) }, "format(SampleItem, 'in', <8:3>)", KelData(false) },
        { "getTotalDays", {}, "getTotalDays()", KelData(1.5) },
        { "getDay", {}, "getDay()", KelData(12) },
        { "compare", { object(fCrate), object(fCell) }, "compare(SampleItem, KelDataObject)", KelData(1) },
        { "getSubArray", { KelData(2), KelData(3L) }, "getSubArray(2L, 3L)", KelData(5L) },
        { "getFieldByName", { KelData(KelAtom("fName")) }, "getFieldByName(#fName)", KelData(KelAtom("fName")) },
        { "getFieldByName", { KelData(2.5) }, "getFieldByName(#)", KelData(KEL_NIL_ATOM) },
        { "getSubObjectArray", { text("rows"), KelData(1L), KelData(4L), rep(2) },
          "getSubObjectArray('rows', 1L, 4L, rep 2)", KelData(2L) },
        { "getType", {}, "getType()", KelData(static_cast<int>(sampleMemberNode)) },
        { "getPrettyName", {}, "getPrettyName()", text("pretty") },
        { "readFromClient", { KelData(21) }, "readFromClient(21L)", KelData(42L) },
        { "insertDataAt", { KelData(1L), text("v"), KelData(2L) }, "insertDataAt(1L, <23:v>, 2L)", KelData(3L) },
        { "length", {}, "length()", KelData(3L) },
        { "writeToClient", { text("abc"), KelData(3L) }, "writeToClient(3L)", KelData(3L) },
        { "addData", { KelData(9L) }, "addData(<8:9>)", KelData(4L) },
        { "setShow", { KelData(true) }, "setShow(true)", untouched() },
        { "childrenExpanded", { KelData(false), KelData(4L) }, "childrenExpanded(false, 4L)", untouched() },
        { "remove", { KelData(5) }, "remove(5)", untouched() },
        { "setEnabled", { KelData(1), KelData(true) }, "setEnabled(1, true)", untouched() },
        { "childSelected", { KelData(2), KelData(true), KelData(8L) }, "childSelected(2, true, 8L)", untouched() },
        { "setStyle", { KelData(1), KelData(2) }, "setStyle(1, 2)", untouched() },
        { "setDate", { KelData(1999), KelData(12), KelData(31) }, "setDate(1999, 12, 31)", untouched() },
        { "setDateTime", { KelData(2000), KelData(1), KelData(2), KelData(3), KelData(4), KelData(5) },
          "setDateTime(2000, 1, 2, 3, 4, 5)", untouched() },
        { "columnInserted", { KelData(1), object(fCell) }, "columnInserted(1, KelDataObject)", untouched() },
        { "setText", { KelData(0), text("ready") }, "setText(0, 'ready')", untouched() },
        { "add", { KelData(1), text("status"), KelData(2), KelData(80), KelData(true), KelData(false) },
          "add(1, 'status', 2, 80, true, false)", untouched() },
        { "insert", { KelData(7L) }, "insert(7L)", untouched() },
        { "controlNodeExpand", { KelData(3L), KelData(true) }, "controlNodeExpand(3L, true)", untouched() },
        { "setDateTimeSpan", { KelData(1L), KelData(2), KelData(3), KelData(4) }, "setDateTimeSpan(1L, 2, 3, 4)",
          untouched() },
        { "setCellAt", { KelData(1L), KelData(2), text("cell") }, "setCellAt(1L, 2, <23:cell>)", untouched() },
        { "controlNodeLabelChange", { KelData(5L), text("label") }, "controlNodeLabelChange(5L, 'label')",
          untouched() },
        { "setCurrency", { KelData(12L), KelData(50L) }, "setCurrency(12L, 50L)", untouched() },
        { "removeAt", { KelData(0L), KelData(2L), KelData(true) }, "removeAt(0L, 2L, true)", untouched() },
        { "childInserted", { KelData(4L), object(fCell) }, "childInserted(4L, KelDataObject)", untouched() },
        { "setDataAt", { KelData(6L), text("x") }, "setDataAt(6L, <23:x>)", untouched() },
        { "show", {}, "show()", untouched() },
        { "adjustMaxWidth", { object(fCrate) }, "adjustMaxWidth(SampleItem)", untouched() },
        { "handleLeafData", { KelData(), KelData(true), KelData(false) }, "handleLeafData(null, true, false)",
          untouched() },
        { "parseCurrency", { text("12.50") }, "parseCurrency('12.50')", untouched() },
        { "showStateChanged", { KelData(true) }, "showStateChanged(num true)", untouched() },
        { "setTitle", { text("Title") }, "setTitle('Title')", untouched() },
        { "elementAt", { KelData(1L) }, "elementAt(1L)", KelData(20L) },
        { "adopt", { object(fCrate) }, "adopt(ref 'crate')", untouched() },
        { "setLabel", { KelData(KelAtom("tag")) }, "setLabel(#tag)", untouched() },
        { "attach", { object(fCrate) }, "attach(SampleItem)", untouched() },
        { "lastAttached", {}, "lastAttached()", KelData(static_cast<const KelProbeObject*>(nullptr)) },
        { "setCount", { KelData(8) }, "setCount(num 8L)", untouched() },
        { "setIndex", { KelData(9L) }, "setIndex(num 9)", untouched() },
        { "twice", { KelData(4) }, "", KelData(8L) },
        { "size", {}, "", KelData(0L) },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.function);
        // A new object for each row keeps state from leaking between them: lastAttached expects a
        // null object although the row before it attached the crate.
        SampleCalls calls;
        KelParameterList list;
        push(list, c.arguments);
        call(calls, c.function, list);
        EXPECT_EQ(calls.fLog, c.log);
        KelData result = returnValueOf(list);
        // The type is compared apart from the value, so an int 12 does not pass for a long 12,
        // whatever the comparison of mixed types answers.
        EXPECT_EQ(result.getType(), c.result.getType());
        EXPECT_TRUE(result == c.result) << static_cast<const char*>(KelString(result));
    }
}

// The adapter fetches a value argument with list.get, which converts the stored element in place.
// A caller that reads its list after the call meets the parameter's type, not the type it pushed.
TEST_F(Calls, ValueArgumentsStayConvertedInTheList)
{
    KelParameterList list;
    push(list, { KelData(21) });
    call("readFromClient", list);
    EXPECT_EQ(list.elementAt(0)->getType(), kelLongType) << "an int given for a long is a long afterwards";

    fCalls.fLog.clear();
    KelParameterList flags;
    // The int 2 already fits its parameter and stays an int, while the long 1 becomes a boolean.
    push(flags, { KelData(2), KelData(1L) });
    call("setEnabled", flags);
    EXPECT_EQ(flags.elementAt(0)->getType(), kelIntType);
    EXPECT_EQ(flags.elementAt(1)->getType(), kelBooleanType);
    EXPECT_EQ(fCalls.fLog, "setEnabled(2, true)");
}

TEST_F(Calls, ReferenceArgumentsAreTheListsOwnValueAndObjects)
{
    KelParameterList list;
    push(list, { object(fCrate), text("in"), KelData(3L) });
    call("format", list);
    // The list held 3 before the call, and the member's KelData& is that same element, so the 7 it
    // writes replaces it.
    EXPECT_TRUE(*list.elementAt(2) == KelData(7L)) << "what the member wrote into its KelData& is in the list";
    // Asking the list again for the same index and type hands back the string object it built for
    // the call, not a new one.
    auto* string = static_cast<KelString*>(list.get(1, kelStringType, true, false));
    EXPECT_EQ(fCalls.fLastReference, string) << "the string object the list built for the index";
    EXPECT_STREQ(*string, "formatted");
    EXPECT_TRUE(*list.elementAt(1) == text("in")) << "the list's value is not the string object";

    fCalls.fLog.clear();
    KelParameterList currency;
    push(currency, { text("12") });
    call("parseCurrency", currency);
    const void* first = fCalls.fLastReference;
    // The first call appended "!" to the string object, so the second logs '12!' while the list's
    // own value remains '12'. A caller that reuses a list passes on such changes.
    call("parseCurrency", currency);
    EXPECT_EQ(fCalls.fLastReference, first) << "a second call reuses the list's object for the index";
    EXPECT_EQ(fCalls.fLog, "parseCurrency('12')\nparseCurrency('12!')");
    EXPECT_TRUE(*currency.elementAt(0) == text("12"));

    KelParameterList state;
    push(state, { KelData(false) });
    call("showStateChanged", state);
    // The pushed value was false. The member's change shows in the number object that the list
    // keeps for the index.
    auto* flag = static_cast<KelNum<bool>*>(state.get(0, kelBooleanType, true, false));
    EXPECT_EQ(fCalls.fLastReference, flag);
    EXPECT_TRUE(static_cast<bool>(*flag)) << "the member flipped the list's value object";

    KelParameterList data;
    push(data, { KelData(0L), text("x") });
    call("setDataAt", data);
    EXPECT_EQ(fCalls.fLastReference, data.elementAt(1));

    KelParameterList child;
    push(child, { KelData(0L), object(fCell) });
    call("childInserted", child);
    EXPECT_EQ(fCalls.fLastReference, &fCell) << "an object reference is the object the value holds";
}

TEST_F(Calls, ByValueArgumentsAndResultsAreCopies)
{
    KelParameterList cell;
    push(cell, { KelData(1L), KelData(2), text("cell") });
    call("setCellAt", cell);
    EXPECT_TRUE(*cell.elementAt(2) == text("cell")) << "the member changed its copy only";

    KelParameterList label;
    push(label, { KelData(5L), text("label") });
    call("controlNodeLabelChange", label);
    // Unlike the KelString& of format, this parameter is a copy, so the string object that the
    // list built keeps its text.
    EXPECT_STREQ(*static_cast<KelString*>(label.get(1, kelStringType, true, false)), "label");

    KelParameterList element;
    push(element, { KelData(2L) });
    call("elementAt", element);
    // elementAt hands out the element at 2, which holds 30. Overwriting it with -5 after the call
    // shows that the return slot took a copy and not the reference.
    fCalls.fElements[2] = KelData(-5L);
    EXPECT_TRUE(returnValueOf(element) == KelData(30L)) << "the referenced element changed afterwards";
}

TEST_F(Calls, PointerAndHandleArguments)
{
    char buffer[4] = "abc";
    KelParameterList raw;
    // A value of a pointer type passes on the address it holds, so the member gets buffer itself.
    push(raw, { KelData(buffer, kelCharPtrType), KelData(3L) });
    call("writeToClient", raw);
    EXPECT_EQ(fCalls.fBuffer, buffer) << "the pointer a pointer value holds";

    KelParameterList stored;
    // A value that is no pointer gives the address of its own storage for an untyped pointer
    // parameter. No conversion happens, as there is no type to convert to, and the address is good
    // only as long as the list's element.
    push(stored, { KelData(5L), KelData(1L) });
    call("writeToClient", stored);
    EXPECT_EQ(fCalls.fBuffer, stored.elementAt(0)->realObjectAddress()) << "the address of the stored value";
    EXPECT_EQ(stored.elementAt(0)->getType(), kelLongType) << "unconverted";

    KelAtom name("fWeight");
    KelParameterList atom;
    // valueArgument accepts an atom pointer for an atom parameter because the pointee has the
    // parameter's type, and the atom is read through it.
    push(atom, { KelData(&name) });
    call("getFieldByName", atom);
    EXPECT_TRUE(returnValueOf(atom) == KelData(name)) << "the atom a pointer value points at";

    fCalls.fLog.clear();
    KelParameterList handle;
    push(handle, { object(fCrate) });
    call("adopt", handle);
    EXPECT_EQ(fCalls.fLog, "adopt(ref 'crate')") << "a handle the list made on the object";

    KelRef<SampleItem> own(&fCrate);
    KelParameterList given;
    // The handle goes in as the pushed object with an empty value beside it. Its class matches the
    // parameter, so the member re-points the caller's own handle to fSpare.
    given.push(&own, KelData());
    call("adopt", given);
    EXPECT_EQ(fCalls.fLastReference, &own) << "an argument that is a handle is passed as it is";
    EXPECT_EQ(static_cast<SampleItem*>(own), &fCalls.fSpare);

    // A KelRef<KelProbeObject> is not the KelRef<SampleItem> that the member takes, although it
    // holds a SampleItem. The member works on a substitute, and its new target is written back to
    // this handle after the call.
    KelRef<KelProbeObject> general(&fCrate);
    KelParameterList other;
    other.push(&general, KelData());
    call("adopt", other);
    EXPECT_NE(fCalls.fLastReference, &general) << "a handle of another class is stood in for";
    EXPECT_EQ(static_cast<KelProbeObject*>(general), &fCalls.fSpare) << "and re-pointed as the member did";

    KelParameterList empty;
    push(empty, { KelData() });
    call("adopt", empty);
    // Takes the last line of the log, since the earlier adopt calls have left theirs before it.
    EXPECT_EQ(fCalls.fLog.substr(fCalls.fLog.rfind('\n') + 1), "adopt(ref empty)");

    KelParameterList result;
    push(result, { object(fCrate) });
    call("attach", result);
    // The result is the object attached by the call before, so both calls must run on the same
    // fCalls, in this order.
    KelParameterList none;
    call("lastAttached", none);
    EXPECT_EQ(static_cast<KelProbeObject*>(returnValueOf(none)), &fCrate);
}

TEST_F(Calls, AMembersExceptionPassesAndLeavesTheReturnValue)
{
    KelParameterList list;
    push(list, { text("broken") });
    // The sentinel must survive, because a result is stored only once the member has returned.
    list.setReturnValue(untouched());
    KelMetaObject* meta = classNamed("SampleCalls");
    try {
        kelInvokeFunctionByIndex(&fCalls, meta, meta->getFunctionIndex(KelAtom("explode")), list);
        ADD_FAILURE() << "no exception";
    } catch (const KelString& thrown) {
        // Refusals are thrown as KelString too, so the text is what shows that this one came from
        // the member.
        EXPECT_STREQ(thrown, "broken");
    }
    EXPECT_TRUE(returnValueOf(list) == untouched());
}

// SampleItem's 0 describe (virtual), 1 weight, 2 rename; SampleBox's 3 open,
// 4 makeLabel (static); SampleShelf's 5 slots, 6 store(long), 7
// store(const KelString&).
TEST(CallsByIndex, FunctionsAreNumberedAcrossTheAncestry)
{
    SampleShelf shelf;
    shelf.fName = "oak";
    shelf.fWeight = 3L;
    shelf.fSlots = 9;
    // Index 6 is at least SampleShelf's base index 5, so it is entry 1 of that table. Index 3 is
    // below 5, so the walk moves to SampleBox, whose base index is 3, and takes entry 0. Index 1
    // goes on to SampleItem and takes entry 1.
    KelMetaObject* meta = classNamed("SampleShelf");
    struct Case {
        long index;
        const char* name;
        std::vector<KelData> arguments;
        KelData result;
    };
    // The rows share one shelf and their order counts: describe must answer "shelf oak" before
    // rename turns the name into "elm".
    const Case cases[] = {
        { 0, "describe", {}, text("shelf oak") },
        { 1, "weight", {}, KelData(3L) },
        { 2, "rename", { text("elm") }, untouched() },
        { 3, "open", { KelData(true) }, untouched() },
        { 4, "makeLabel", { KelData(6L) }, text("box 6") },
        { 5, "slots", {}, KelData(9L) },
        { 6, "storeCount", { KelData(2L) }, untouched() },
        { 7, "storeText", { text("jars") }, untouched() },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Checks that the description numbers the functions as the compiled table does; the two
        // are separate, and the call relies on their agreement.
        EXPECT_STREQ(meta->getFunctionName(c.index).str(), c.name);
        KelParameterList list;
        for (const KelData& argument : c.arguments)
            list.push(nullptr, argument);
        list.setReturnValue(untouched());
        kelInvokeFunctionByIndex(&shelf, meta, c.index, list);
        EXPECT_TRUE(returnValueOf(list) == c.result) << static_cast<const char*>(KelString(returnValueOf(list)));
    }
    EXPECT_STREQ(shelf.fName, "elm");
    EXPECT_TRUE(static_cast<bool>(shelf.fOpen));
    EXPECT_EQ(shelf.fStored, "count 2;text jars;") << "each overload by its declared type";

    // The base class's own numbering, with its virtual member on a derived
    // object.
    KelParameterList list;
    // SampleItem's table holds the base member, and calling it on a shelf still dispatches
    // virtually. The answer names elm because of the earlier rename.
    kelInvokeFunctionByIndex(&shelf, classNamed("SampleItem"), 0, list);
    EXPECT_TRUE(returnValueOf(list) == text("shelf elm")) << "the override runs";
}

TEST(CallsByIndex, BadIndexesAreRefused)
{
    SampleShelf shelf;
    KelMetaObject* meta = classNamed("SampleShelf");
    struct Case {
        KelProbeObject* object;
        KelMetaObject* meta;
        long index;
        const char* reason;
    };
    // Its description counts a function 3 that its compiled table lacks, so the index passes the
    // range check and is refused only when the table walk meets the closing null word.
    SampleStale stale;
    // SampleShelf has functions 0 to 7, which makes 8 the first index past the end. A missing
    // object or class is refused before the index is looked at, so index 0 serves for both rows.
    const Case cases[] = {
        { &shelf, meta, -1, "class 'SampleShelf' has no function #-1" },
        { &shelf, meta, 8, "class 'SampleShelf' has no function #8" },
        { &stale, classNamed("SampleStale"), 3,
          "the compiled table of class 'SampleStale' holds no function #3" },
        { nullptr, meta, 0, "function #0 called without an object or a class" },
        { &shelf, nullptr, 0, "function #0 called without an object or a class" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        KelParameterList list;
        list.setReturnValue(untouched());
        try {
            kelInvokeFunctionByIndex(c.object, c.meta, c.index, list);
            ADD_FAILURE() << "not refused";
        } catch (const KelString& reason) {
            EXPECT_STREQ(reason, c.reason);
        }
        EXPECT_TRUE(returnValueOf(list) == untouched());
    }
    // A field lookup answers null for a missing entry, where a function call throws.
    EXPECT_EQ(kelGetMemberFromIndex(&stale, classNamed("SampleStale"), 3), nullptr)
        << "a field that only the description lists";
}

// What a client sends is not trusted: each of these leaves the member
// uncalled and the return value as it was.
TEST_F(Calls, CallsThatCannotBeMadeSafelyAreRefused)
{
    // A long read through this address would go past the single byte, so the pointer is refused by
    // its type before it is read.
    char letter = 'a';
    // A handle whose object is a SampleCalls, for a parameter that wants a handle on a SampleItem.
    KelRef<SampleCalls> strangerHandle(&fCalls);
    struct Case {
        const char* function;
        std::vector<KelData> arguments;
        // Pushed with the first value.
        KelProbeObject* pushedObject;
        const char* reason;
    };
    // A null object is refused for the reference that childInserted takes, while adopt takes a
    // handle and accepts an empty one in an earlier test. The last row gives an atom where an
    // enumeration value is wanted, and no argument can be built from it.
    const Case cases[] = {
        { "setText", { KelData(1) }, nullptr, "the function takes 2 arguments and the call gives 1" },
        { "attach", { object(fCell) }, nullptr,
          "argument 0 is an object of class 'KelDataObject', not of class 'SampleItem'" },
        { "attach", { KelData(5L) }, nullptr, "argument 0 is a value of type 8, not an object" },
        { "adjustMaxWidth", { text("x") }, nullptr, "argument 0 is a value of type 23, not an object" },
        { "childInserted", { KelData(1L), KelData() }, nullptr, "argument 1 holds no object" },
        { "childInserted", { KelData(1L), object(fCrate) }, nullptr,
          "argument 1 is an object of class 'SampleItem', not of class 'KelDataObject'" },
        { "adopt", { object(fCell) }, nullptr,
          "argument 0 is an object of class 'KelDataObject', not of class 'SampleItem'" },
        { "adopt", { KelData() }, &strangerHandle,
          "argument 0 is an object of class 'SampleCalls', not of class 'SampleItem'" },
        { "setTitle", { text("t") }, &fCrate,
          "argument 0 is an object of class 'SampleItem', not of class 'KelString'" },
        { "readFromClient", { KelData(static_cast<void*>(nullptr), kelLongPtrType) }, nullptr,
          "argument 0 is a null pointer" },
        { "readFromClient", { KelData(&letter, kelCharPtrType) }, nullptr,
          "argument 0 points at a value of another type" },
        { "getSubObjectArray", { text("rows"), KelData(1L), KelData(2L), KelData(KelAtom("x")) }, nullptr,
          "cannot create an argument of class \"\"" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        // The object is shared by the rows, so the log is emptied to make the check below speak of
        // this row alone.
        fCalls.fLog.clear();
        KelParameterList list;
        // The list is empty only on the first pass, so pushedObject goes with argument 0 and later
        // arguments get a null object.
        for (const KelData& argument : c.arguments)
            list.push(list.count() == 0 ? c.pushedObject : nullptr, argument);
        list.setReturnValue(untouched());
        EXPECT_EQ(refusalOf(fCalls, "SampleCalls", c.function, list), c.reason);
        EXPECT_EQ(fCalls.fLog, "") << "the member was not called";
        EXPECT_TRUE(returnValueOf(list) == untouched());
    }
}
