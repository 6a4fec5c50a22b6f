// Calls by number of Java functions through the call adapters: one case for
// each of the eleven shapes of the extension's functions, on the sample
// class until the families that hold them land, and the refusals of calls
// that cannot be made safely.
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

// Calls the function by its number with the return value set to the
// sentinel first; the refusal's text, or "" when the call was made.
std::string call(JavaSampleCalls& target, const char* function, KelParameterList& list)
{
    list.setReturnValue(untouched());
    const long index = target.kelGetMetaObject()->getFunctionIndex(KelAtom(function));
    EXPECT_GE(index, 0) << function;
    try {
        EXPECT_TRUE(target.functionInvoke(index, list)) << function;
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

TEST(JavaAdapters, EveryShapeFetchesItsArguments)
{
    KelBaseArray array;
    KelColumnInfo column;
    struct Case {
        const char* function;
        std::vector<KelData> arguments;
        const char* log;
        // The KelData argument is the list's own value at this index.
        int dataIndex;
    };
    const Case cases[] = {
        { "setColor", { KelData(1), KelData(2), KelData(3) }, "setColor(1, 2, 3)", -1 },
        { "select", { KelData(2), KelData(true), KelData(0) }, "select(2, true, 0)", -1 },
        { "selectAll", { KelData(false), KelData(7L) }, "selectAll(false, 7)", -1 },
        { "remove", { KelData(4) }, "remove(4)", -1 },
        { "removeAll", {}, "removeAll()", -1 },
        { "insert", { KelData(5), text("row") }, "insert(5, row)", 1 },
        { "setCell", { KelData(1), KelData(2), text("cell") }, "setCell(1, 2, cell)", 2 },
        { "invalidate", { object(array) }, "invalidate(object)", -1 },
        { "invalidate", { KelData() }, "invalidate(null)", -1 },
        { "setAllColumns", { object(array), text("columns") }, "setAllColumns(object, columns)", 1 },
        { "insertColumn", { KelData(3), object(column), text("table") }, "insertColumn(3, object, table)", 2 },
        { "selectItem", { KelData(9L), KelData(true), KelData(1) }, "selectItem(9L, true, 1)", -1 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.function);
        JavaSampleCalls calls;
        KelParameterList list;
        push(list, c.arguments);
        EXPECT_EQ(call(calls, c.function, list), "");
        EXPECT_EQ(calls.fLog, c.log);
        EXPECT_TRUE(returnValueOf(list) == untouched()) << "a function without a result leaves the return value";
        if (c.dataIndex >= 0) {
            EXPECT_EQ(calls.fDataReceived, list.elementAt(c.dataIndex)) << "the list's own value, not a copy";
        }
    }
}

// What a mapper or a thin client sends is not trusted: each of these is
// refused, leaves the function uncalled and the return value as it was.
TEST(JavaAdapters, CallsThatCannotBeMadeSafelyAreRefused)
{
    JavaSampleStranger stranger;
    KelBaseArray array;
    struct Case {
        const char* function;
        std::vector<KelData> arguments;
        const char* reason;
    };
    const Case cases[] = {
        { "setColor", { KelData(1), KelData(2) }, "the function takes 3 arguments and the call gives 2" },
        { "setCell", { KelData(1), KelData(2) }, "the function takes 3 arguments and the call gives 2" },
        { "remove", {}, "the function takes 1 arguments and the call gives 0" },
        { "invalidate", { object(stranger) },
          "argument 0 is an object of class 'JavaSampleStranger', not of class 'KelBaseArray'" },
        { "insertColumn", { KelData(0), object(array), text("table") },
          "argument 1 is an object of class 'KelBaseArray', not of class 'KelColumnInfo'" },
        { "setAllColumns", { KelData(5L), text("columns") }, "argument 0 is a value of type 8, not an object" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.function);
        JavaSampleCalls calls;
        KelParameterList list;
        push(list, c.arguments);
        EXPECT_EQ(call(calls, c.function, list), c.reason);
        EXPECT_EQ(calls.fLog, "");
        EXPECT_TRUE(returnValueOf(list) == untouched());
    }
}
