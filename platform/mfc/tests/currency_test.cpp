// Currency arithmetic never wraps: overflow, division by zero and invalid
// operands answer invalid; text reads and writes in the platform's form and
// unreadable text leaves the value alone.
#include <platform/afx_currency.hpp>

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace {

constexpr LONGLONG kMax = std::numeric_limits<LONGLONG>::max();
constexpr LONGLONG kMin = std::numeric_limits<LONGLONG>::min();

// Takes the stored integer itself, in ten-thousandths of a unit: raw(1) is 0.0001, so the cases
// can sit exactly on the limits.
COleCurrency raw(LONGLONG value)
{
    CY cy;
    cy.int64 = value;
    return COleCurrency(cy);
}

// The amount stays 1 underneath; only the status changes. That is why a null value printing as
// empty text below shows that Format looks at the status first.
COleCurrency withStatus(COleCurrency::CurrencyStatus status)
{
    COleCurrency out(1, 0);
    out.SetStatus(status);
    return out;
}

// Format returns a temporary CString, so its characters are copied before the full expression
// ends.
std::string text(const COleCurrency& value)
{
    return std::string(static_cast<LPCSTR>(value.Format()));
}

} // namespace

TEST(Currency, ArithmeticAnswersInvalidWhenItCannotHold)
{
    struct Case {
        const char* name;
        COleCurrency result;
        COleCurrency::CurrencyStatus status;
        LONGLONG value;
    };
    const COleCurrency bad = withStatus(COleCurrency::invalid);
    // Amounts are scaled by 10000: 1.5 + 2.5 is 15000 + 25000 = 40000, and 0.0007 / 2 is 7 / 2 =
    // 3. kMax / 2 + 1 is 2^62, so doubling it lands one past kMax, as does negating kMin. In the
    // last row null wins over invalid.
    const Case cases[] = {
        { "sum", COleCurrency(1, 5000) + COleCurrency(2, 5000), COleCurrency::valid, 40000 },
        { "difference", COleCurrency(1, 0) - COleCurrency(2, 5000), COleCurrency::valid, -15000 },
        { "product", COleCurrency(1, 5000) * -3, COleCurrency::valid, -45000 },
        { "quotient truncates", COleCurrency(0, 7) / 2, COleCurrency::valid, 3 },
        { "sum overflows", raw(kMax) + raw(1), COleCurrency::invalid, 0 },
        { "difference overflows", raw(kMin) - raw(1), COleCurrency::invalid, 0 },
        { "product overflows", raw(kMax / 2 + 1) * 2, COleCurrency::invalid, 0 },
        { "negation of the smallest", -raw(kMin), COleCurrency::invalid, 0 },
        { "division by zero", COleCurrency(1, 0) / 0, COleCurrency::invalid, 0 },
        { "smallest by -1", raw(kMin) / -1, COleCurrency::invalid, 0 },
        { "invalid left operand", bad + COleCurrency(1, 0), COleCurrency::invalid, 0 },
        { "invalid right operand", COleCurrency(1, 0) - bad, COleCurrency::invalid, 0 },
        { "invalid scaled", bad * 1, COleCurrency::invalid, 0 },
        { "null stays null", withStatus(COleCurrency::null) + bad, COleCurrency::null, 0 },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.result.GetStatus(), c.status) << c.name;
        // The amount counts only for a valid result; the 0 in the other rows is a filler and is
        // not compared.
        if (c.status == COleCurrency::valid) {
            EXPECT_EQ(c.result.m_cur.int64, c.value) << c.name;
        }
    }

    COleCurrency inPlace = raw(kMax);
    // One ten-thousandth, the smallest step, is enough to pass kMax.
    inPlace += COleCurrency(0, 1);
    EXPECT_EQ(inPlace.GetStatus(), COleCurrency::invalid) << "in place too";
}

TEST(Currency, TextFormsAndUnreadableText)
{
    EXPECT_EQ(text(COleCurrency()), "0");
    EXPECT_EQ(text(COleCurrency(1, 5000)), "1.5");
    // Both parts carry the sign: -12 * 10000 - 3456 = -123456.
    EXPECT_EQ(text(COleCurrency(-12, -3456)), "-12.3456");
    EXPECT_EQ(text(withStatus(COleCurrency::invalid)), "Invalid Currency");
    EXPECT_EQ(text(withStatus(COleCurrency::null)), "");

    COleCurrency value(3, 0);
    EXPECT_TRUE(value.ParseCurrency("-7.25"));
    EXPECT_EQ(value.m_cur.int64, -72500);
    // The last text has twenty digits, more than 64 bits hold even before scaling.
    for (const char* unreadable : { "abc", "", "1.2.3", "99999999999999999999" }) {
        COleCurrency kept(3, 0);
        EXPECT_FALSE(kept.ParseCurrency(unreadable)) << unreadable;
        EXPECT_EQ(kept.GetStatus(), COleCurrency::valid) << unreadable;
        EXPECT_EQ(kept.m_cur.int64, 30000) << unreadable;
    }

    VARIANT number;
    VariantInit(&number);
    number.vt = VT_I4;
    number.lVal = 12;
    // A whole number in a VARIANT counts units, so 12 is stored as 12 * 10000.
    EXPECT_EQ(COleCurrency(number).m_cur.int64, 120000);
    VARIANT word;
    VariantInit(&word);
    word.vt = VT_BSTR;
    word.bstrVal = SysAllocString(u"twelve");
    // A constructor has no earlier value to keep, so unreadable text shows in the status here,
    // unlike in ParseCurrency.
    EXPECT_EQ(COleCurrency(word).GetStatus(), COleCurrency::invalid);
    VariantClear(&word);
}
