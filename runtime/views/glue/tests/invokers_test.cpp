// Late-bound calls of functions of the views' signature shapes, through the
// class tables and the call adapters with the views' rules: one case for
// each shape (ViewsSampleCalls), the rules that a case cannot show alone
// (copies, the list's own objects), calls by name across the ancestry, and
// the refusals of calls that cannot be made safely.
#include "tests/fixtures/samplecalls.hpp"

#include <arglist.hpp>
#include <enumvalue.hpp>
#include <calladapter.hpp>
#include <funcel.hpp>
#include <metaobj.hpp>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// No case expects this text as a result, so finding it afterwards means that the call stored no
// return value. It is static because callers get a reference to it.
const KelData& untouched()
{
    static const KelData sentinel(KelString("untouched"));
    return sentinel;
}

KelData text(const char* t)
{
    return KelData(KelString(t));
}

KelData returnValueOf(const KelParameterList& list)
{
    KelData value;
    list.getReturnValue(value);
    return value;
}

// The arguments go in one by one in the given order, so an index in the vector is also the
// argument number that a refusal names, counted from 0.
void push(KelParameterList& list, const std::vector<KelData>& arguments)
{
    for (const KelData& argument : arguments)
        list.push(nullptr, argument);
}

// Calls the function by name with the return value set to the sentinel
// first; the refusal's text, or "" when the call was made.
std::string call(KelObject& target, const char* function, KelParameterList& list)
{
    // Whatever the list held as its return value is overwritten here, so callers need not prepare
    // the list themselves.
    list.setReturnValue(untouched());
    try {
        // There are two ways to fail. A refused call throws a KelString, which is caught below; a
        // name that is not found answers false, which fails the test here while the helper still
        // returns "". An unknown name therefore cannot be tested through this helper.
        EXPECT_TRUE(target.functionInvokeByName(KelAtom(function), list)) << function;
    } catch (const KelString& reason) {
        // The text is copied into the returned std::string before the exception object goes away.
        return static_cast<const char*>(reason);
    }
    return "";
}

} // namespace

// Every shape: what the function received and what the call left as the
// return value (a void function leaves the sentinel).
TEST(ViewsInvokers, EveryShapeFetchesItsArgumentsAndStoresItsResult)
{
    // Outlives the table because the setController and getTarget rows hold pointers to its
    // fTarget. Only the getTarget row calls a function on it, so its log is still empty by then.
    ViewsSampleCalls owner;
    // Appears in the log as "<8:4>", its type number and then its value; 8 is the type of a long
    // here.
    KelDataObject cell { KelData(4L) };
    // Passed as a bare pointer, so the array has to live as long as the calls. Its length travels
    // separately as the third argument: 3L with this array is logged as '3 1 4'.
    long indexes[] = { 3, 1, 4 };
    struct Case {
        const char* function;
        std::vector<KelData> arguments;
        const char* log;
        KelData result;
    };
    // Several rows give an argument of another type than the function takes, to show the
    // conversion on the way in: setText gets the number 12 and logs '12', setReadOnly gets 1L and
    // logs true. The describe row expects an empty log because that function shows itself through
    // its result alone.
    const Case cases[] = {
        { "getIsSelected", { KelData(2L) }, "getIsSelected(2L)", KelData(true) },
        { "enableArrows", { KelData(-3) }, "enableArrows(-3)", KelData(true) },
        { "getFloatMax", {}, "getFloatMax()", KelData(2.5) },
        { "getPageSize", {}, "getPageSize()", KelData(0.25F) },
        { "getViewName", {}, "getViewName()", KelData(KelAtom("Main View")) },
        { "getDataVal", {}, "getDataVal()", KelData(7L) },
        { "getText", {}, "getText()", text("text") },
        { "setReadOnly", { KelData(1L) }, "setReadOnly(true)", KelData(1L) },
        { "scroll", { KelData(4L) }, "scroll(4)", KelData(8L) },
        { "findString", { KelData(5), text("needle") }, "findString(5L, 'needle')", KelData(6L) },
        { "add", { KelData(static_cast<const KelProbeObject*>(&cell)) }, "add(data <8:4>)", KelData(3L) },
        { "getViewKind", {}, "getViewKind()", KelData(static_cast<short>(-2)) },
        { "getReverseScroll", {}, "getReverseScroll()", KelData(true) },
        { "getValue", {}, "getValue()", KelData(0.5) },
        { "setPassWordChar", { KelData('*') }, "setPassWordChar('*')", untouched() },
        { "setFloatMax", { KelData(7) }, "setFloatMax(7)", untouched() },
        { "setPageSize", { KelData(1.5) }, "setPageSize(1.5)", untouched() },
        { "setColor", { KelData(255), KelData(0), KelData(128L) }, "setColor(255, 0, 128)", untouched() },
        { "setListViewStyle", { KelData(2) }, "setListViewStyle(style 2)", untouched() },
        { "setListViewStyle", { KelData(KelEnum(KelAtom("KelListViewStyle"), 3)) }, "setListViewStyle(style 3)",
          untouched() },
        { "setDisplayName", { text("name") }, "setDisplayName('name')", untouched() },
        { "setCaretIndex", { KelData(9L), KelData(true) }, "setCaretIndex(9L, num true)", untouched() },
        { "imageListSelected", { KelData(false), KelData(12) }, "imageListSelected(num false, num 12L)", untouched() },
        { "setCheckValue", { KelData(0.75) }, "setCheckValue(num 0.75)", untouched() },
        { "click", {}, "click()", untouched() },
        { "setPosition", { KelData(65535L) }, "setPosition(65535)", untouched() },
        { "setImageListName", { KelData(KelAtom("icons")) }, "setImageListName(#icons)", untouched() },
        { "docSelected", { KelData(static_cast<const KelProbeObject*>(&cell)), KelData(2) }, "docSelected(data <8:4>, 2L)",
          untouched() },
        { "callSystemHelp", { text("help.hlp"), text("index") }, "callSystemHelp('help.hlp', 'index')", untouched() },
        { "setState", { KelData(false) }, "setState(num false)", untouched() },
        { "setLargeImageList", { KelData(KelAtom("large")) }, "setLargeImageList(#large)", untouched() },
        { "setDataVal", { text("x") }, "setDataVal(<23:x>)", untouched() },
        { "setText", { KelData(12) }, "setText('12')", untouched() },
        { "getMaxRange", {}, "getMaxRange()", KelData(static_cast<unsigned short>(65535)) },
        { "getString", {}, "getString()", text("kept") },
        { "setCell", { KelData(1), KelData(2), KelData() }, "setCell(1, 2, <0:>)", untouched() },
        { "multipleSelect", { KelData(true), KelData(static_cast<void*>(indexes), kelLongPtrType), KelData(3L) },
          "multipleSelect(true, '3 1 4', 3L)", untouched() },
        { "setController", { KelData(static_cast<const KelProbeObject*>(&owner.fTarget)) },
          "setController(ref target)", untouched() },
        { "getTarget", {}, "getTarget()", KelData(static_cast<const KelProbeObject*>(&owner.fTarget)) },
        { "describe", {}, "", text("calls") },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.function);
        // A new object for each row keeps the log to a single call, so it can be compared whole.
        ViewsSampleCalls calls;
        KelParameterList list;
        push(list, c.arguments);
        // The object a function answers by reference is the owner's.
        ViewsSampleCalls& target = std::string(c.function) == "getTarget" ? owner : calls;
        EXPECT_EQ(call(target, c.function, list), "");
        EXPECT_EQ(target.fLog, c.log);
        KelData result = returnValueOf(list);
        // The type is compared as well as the value, since the adapters must keep the function's
        // own result type: getViewKind leaves a short, getPageSize a float and getMaxRange an
        // unsigned short.
        EXPECT_EQ(result.getType(), c.result.getType());
        EXPECT_TRUE(result == c.result) << static_cast<const char*>(KelString(result));
    }
}

TEST(ViewsInvokers, ByValueArgumentsAreCopiesAndReferencesTheListsOwn)
{
    ViewsSampleCalls calls;
    KelParameterList name;
    push(name, { text("name") });
    call(calls, "setDisplayName", name);
    // Reads the list's string again after the call. It still says "name", so the change was made
    // to a copy.
    EXPECT_STREQ(*static_cast<KelString*>(name.get(0, kelStringType, true, false)), "name")
        << "the function changed its copy only";

    KelParameterList state;
    // Starts as false because the function turns it to true; the change is what proves that it
    // worked on the list's object.
    push(state, { KelData(false) });
    call(calls, "setState", state);
    auto* flag = static_cast<KelNum<bool>*>(state.get(0, kelBooleanType, true, false));
    // Compares addresses, since an equal number in a separate object would not show that the
    // function was given the list's own.
    EXPECT_EQ(calls.fLastReference, flag) << "the number object the list made for the argument";
    EXPECT_TRUE(static_cast<bool>(*flag)) << "what the function did to it stays with the list";

    KelParameterList cell;
    push(cell, { KelData(3), KelData(4), KelData() });
    call(calls, "setCell", cell);
    // The third argument went in empty and now holds 34L, written by the function for the
    // arguments 3 and 4. A copy would have left the list's element empty.
    EXPECT_TRUE(*cell.elementAt(2) == KelData(34L)) << "a KelData& is the list's own value";

    KelParameterList data;
    push(data, { text("x") });
    call(calls, "setDataVal", data);
    // Here too the address counts: the function saw the list's element itself, not a value equal
    // to it.
    EXPECT_EQ(calls.fLastReference, data.elementAt(0));
}

TEST(ViewsInvokers, CallsByNameReachTheOverrideAndUnknownNamesCallNothing)
{
    ViewsSampleOverride override;
    KelParameterList list;
    EXPECT_EQ(call(override, "describe", list), "");
    EXPECT_TRUE(returnValueOf(list) == text("override")) << "the base class's entry runs the object's override";

    KelParameterList none;
    // The sentinel is set by hand because the helper call() expects the name to be found and would
    // fail the test.
    none.setReturnValue(untouched());
    // An unknown name is answered with false and throws nothing, unlike a call whose arguments are
    // refused.
    EXPECT_FALSE(override.functionInvokeByName(KelAtom("noSuchFunction"), none));
    EXPECT_EQ(override.fLog, "");
    EXPECT_TRUE(returnValueOf(none) == untouched());
}

// What a mapper or a thin client sends is not trusted: each of these leaves
// the function uncalled and the return value as it was.
TEST(ViewsInvokers, CallsThatCannotBeMadeSafelyAreRefused)
{
    // This object and the cell below are each right for one function and wrong for another: add
    // takes the cell and refuses the target, setController does the reverse. The refusals
    // therefore concern the class, not the object.
    ViewsSampleTarget stranger("stranger");
    KelDataObject cell { KelData(1L) };
    long indexes[] = { 0, 1 };
    struct Case {
        const char* function;
        std::vector<KelData> arguments;
        const char* reason;
    };
    // An empty value and a number are both no object but have reasons of their own: "holds no
    // object" for KelData(), "a value of type 8" for 5L. The multipleSelect rows try a plain
    // number, a number turned into a void pointer, and a real array under the int pointer type.
    // The last row's pointer is acceptable, so only the missing count is left to refuse.
    const Case cases[] = {
        { "setColor", { KelData(1), KelData(2) }, "the function takes 3 arguments and the call gives 2" },
        { "add", {}, "the function takes 1 arguments and the call gives 0" },
        { "add", { KelData() }, "argument 0 holds no object" },
        { "add", { KelData(static_cast<const KelProbeObject*>(&stranger)) },
          "argument 0 is an object of class 'ViewsSampleTarget', not of class 'KelDataObject'" },
        { "setController", { KelData(static_cast<const KelProbeObject*>(&cell)) },
          "argument 0 is an object of class 'KelDataObject', not of class 'ViewsSampleTarget'" },
        { "setController", { KelData(5L) }, "argument 0 is a value of type 8, not an object" },
        { "multipleSelect", { KelData(true), KelData(2L), KelData(2L) },
          "argument 1 is no pointer value of the type the function takes" },
        { "multipleSelect", { KelData(true), KelData(2L).transformToType(kelVoidPtrType), KelData(2L) },
          "argument 1 is no pointer value of the type the function takes" },
        { "multipleSelect", { KelData(true), KelData(static_cast<void*>(indexes), kelIntPtrType), KelData(2L) },
          "argument 1 is no pointer value of the type the function takes" },
        { "multipleSelect", { KelData(true), KelData(static_cast<void*>(indexes), kelLongPtrType) },
          "the function takes 3 arguments and the call gives 2" },
    };
    for (const Case& c : cases) {
        // Traced by reason and not by function, because add, setController and multipleSelect each
        // have several rows.
        SCOPED_TRACE(c.reason);
        ViewsSampleCalls calls;
        KelParameterList list;
        push(list, c.arguments);
        EXPECT_EQ(call(calls, c.function, list), c.reason);
        EXPECT_EQ(calls.fLog, "") << "the function was not called";
        // The helper set the sentinel just before the call, so finding it here shows that the
        // refusal came before any result was stored.
        EXPECT_TRUE(returnValueOf(list) == untouched());
    }
}

// A mapper calls through a function element, which answers a refused call
// as one that could not be made.
TEST(ViewsInvokers, ARefusedCallAnswersFalseToAMapper)
{
    ViewsSampleCalls calls;
    KelFunctionElement element;
    element.fName = "multipleSelect";
    element.setParentObject(&calls, nullptr);

    KelParameterList numbers;
    // The number 1234 stands where the function takes a pointer; used as an address it would send
    // the function reading memory that is no array.
    push(numbers, { KelData(true), KelData(1234L), KelData(8L) });
    // There is no try block here: the element must turn the refusal into false, and an exception
    // that escaped would fail the test.
    EXPECT_FALSE(element.callFunction(numbers));
    EXPECT_EQ(calls.fLog, "");

    long indexes[] = { 5 };
    KelParameterList pointer;
    // The unsigned long pointer type is accepted, as kelLongPtrType is in the table of shapes,
    // while kelIntPtrType is refused.
    push(pointer, { KelData(true), KelData(static_cast<void*>(indexes), kelULongPtrType), KelData(1L) });
    EXPECT_TRUE(element.callFunction(pointer));
    EXPECT_EQ(calls.fLog, "multipleSelect(true, '5', 1L)");
    // Detaches the element from calls while both objects still exist.
    element.setParentObject(nullptr, nullptr);
}
