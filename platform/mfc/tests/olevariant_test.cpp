// COleVariant: each assignment gives the variant of its value's type, frees
// what the variant held before, and copies own what they hold.
#include <platform/afx_variant.hpp>

#include <gtest/gtest.h>

#include <cstring>

TEST(COleVariant, AssignmentsGiveTheirTypesAndFreeWhatWasHeld)
{
    // The count is taken before any variant exists and compared only after the inner scope has
    // closed, so what the destructors of value, copy and odd free is part of the check.
    const long before = twLiveBStrings();
    {
        COleVariant value;
        EXPECT_EQ(value.vt, VT_EMPTY);
        value.SetString("text", VT_BSTRT);
        EXPECT_EQ(value.vt, VT_BSTR);
        EXPECT_STREQ(reinterpret_cast<const char*>(value.bstrVal), "text");
        value.SetString("wide", VT_BSTR);
        EXPECT_EQ(std::u16string(value.bstrVal), u"wide");
        COleVariant copy(value);
        EXPECT_NE(copy.bstrVal, value.bstrVal);
        // Three bytes do not make a whole number of 16-bit characters, so a copy that counted in
        // characters would lose the last byte.
        value.SetString("odd", VT_BSTRT);
        COleVariant odd(value);
        EXPECT_STREQ(reinterpret_cast<const char*>(odd.bstrVal), "odd") << "copied by its bytes";
        value = 3000000000.5;
        EXPECT_EQ(value.vt, VT_R8);
        EXPECT_EQ(value.dblVal, 3000000000.5);
        value = 0.1f;
        EXPECT_EQ(value.vt, VT_R4);
        value = static_cast<long>(-7);
        EXPECT_EQ(value.vt, VT_I4);
        EXPECT_EQ(value.lVal, -7);
        value = static_cast<short>(-2);
        EXPECT_EQ(value.vt, VT_I2);
        value = static_cast<BYTE>(200);
        EXPECT_EQ(value.vt, VT_UI1);
        EXPECT_EQ(value.bVal, 200);
        // 12 units and 3400 ten-thousandths are stored as 12 * 10000 + 3400 = 123400 in the 64-bit
        // integer.
        COleCurrency amount(12, 3400);
        value = amount;
        EXPECT_EQ(value.vt, VT_CY);
        EXPECT_EQ(value.cyVal.int64, amount.m_cur.int64);
        amount.SetStatus(COleCurrency::invalid);
        value = amount;
        EXPECT_EQ(value.vt, VT_ERROR);
        // A null string still gives the variant the string type; only its pointer is null.
        value.SetString(nullptr, VT_BSTRT);
        EXPECT_EQ(value.vt, VT_BSTR);
        EXPECT_EQ(value.bstrVal, nullptr);
    }
    EXPECT_EQ(twLiveBStrings(), before);
}
