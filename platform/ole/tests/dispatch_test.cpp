// Reading the arguments of an automation call: position against the reversed
// array, named arguments first, conversion and its failures.
#include <platform/ole.hpp>

#include <gtest/gtest.h>

namespace {

VARIANT i2(SHORT v)
{
    VARIANT x;
    VariantInit(&x);
    x.vt = VT_I2;
    x.iVal = v;
    return x;
}

VARIANT i4(LONG v)
{
    VARIANT x;
    VariantInit(&x);
    x.vt = VT_I4;
    x.lVal = v;
    return x;
}

// A mouse event's four arguments (button, shift, x, y) as a control passes
// them: the last one first.
struct MouseCall {
    VARIANT args[4] { i4(40), i4(30), i2(2), i2(1) };
    DISPPARAMS params { args, nullptr, 4, 0 };
};

TEST(DispGetParam, ReadsByPositionFromTheReversedArray)
{
    MouseCall call;
    struct Case {
        UINT position;
        VARTYPE vt;
        LONG expected;
    };
    const Case cases[] = { { 0, VT_I2, 1 }, { 1, VT_I2, 2 }, { 2, VT_I4, 30 }, { 3, VT_I4, 40 } };
    for (const Case& c : cases) {
        VARIANT out;
        ASSERT_EQ(DispGetParam(&call.params, c.position, c.vt, &out, nullptr), S_OK) << c.position;
        EXPECT_EQ(out.vt, c.vt);
        EXPECT_EQ(c.vt == VT_I2 ? out.iVal : out.lVal, c.expected) << c.position;
    }
}

TEST(DispGetParam, ConvertsToTheTypeAsked)
{
    MouseCall call;
    VARIANT out;
    ASSERT_EQ(DispGetParam(&call.params, 0, VT_I4, &out, nullptr), S_OK);
    EXPECT_EQ(out.vt, VT_I4);
    EXPECT_EQ(out.lVal, 1);
    ASSERT_EQ(DispGetParam(&call.params, 3, VT_BSTR, &out, nullptr), S_OK);
    EXPECT_EQ(std::u16string(out.bstrVal), u"40");
    VariantClear(&out);
}

TEST(DispGetParam, NamedArgumentWinsOverPosition)
{
    // One positional argument (position 0) and the new value of a put.
    VARIANT args[2] { i4(7), i4(99) };
    DISPID named[1] { 1 };
    DISPPARAMS params { args, named, 2, 1 };
    VARIANT out;
    ASSERT_EQ(DispGetParam(&params, 1, VT_I4, &out, nullptr), S_OK);
    EXPECT_EQ(out.lVal, 7);
    ASSERT_EQ(DispGetParam(&params, 0, VT_I4, &out, nullptr), S_OK);
    EXPECT_EQ(out.lVal, 99);
    // Position 1 is only there by name: without the name it is missing.
    named[0] = DISPID_PROPERTYPUT;
    EXPECT_EQ(DispGetParam(&params, 1, VT_I4, &out, nullptr), DISP_E_PARAMNOTFOUND);
}

TEST(DispGetParam, Failures)
{
    MouseCall call;
    VARIANT out;
    EXPECT_EQ(DispGetParam(&call.params, 4, VT_I4, &out, nullptr), DISP_E_PARAMNOTFOUND);
    call.args[0] = i4(100000);
    UINT error = 77;
    EXPECT_EQ(DispGetParam(&call.params, 3, VT_I2, &out, &error), DISP_E_OVERFLOW);
    EXPECT_EQ(error, 0u);
    VARIANT text;
    VariantInit(&text);
    text.vt = VT_BSTR;
    text.bstrVal = SysAllocString(u"left");
    call.args[3] = text;
    EXPECT_EQ(DispGetParam(&call.params, 0, VT_I2, &out, &error), DISP_E_TYPEMISMATCH);
    EXPECT_EQ(error, 3u);
    VariantClear(&call.args[3]);
    EXPECT_EQ(DispGetParam(nullptr, 0, VT_I2, &out, nullptr), E_INVALIDARG);
    DISPPARAMS broken { nullptr, nullptr, 2, 0 };
    EXPECT_EQ(DispGetParam(&broken, 0, VT_I2, &out, nullptr), E_INVALIDARG);
}

TEST(VarCyFromI4, ScalesWholeNumbers)
{
    CY cy {};
    const LONG values[] = { 0, 12, -3, 2147483647, -2147483647 - 1 };
    for (LONG v : values) {
        ASSERT_EQ(VarCyFromI4(v, &cy), S_OK);
        EXPECT_EQ(cy.int64, static_cast<LONGLONG>(v) * 10000) << v;
    }
    EXPECT_EQ(VarCyFromI4(1, nullptr), E_INVALIDARG);
}

} // namespace
