// COleCurrency: the arithmetic checks every step for overflow, so that no
// amount wraps silently into another.
#include <platform/afx_currency.hpp>

#include <limits>
#include <string>

namespace {

// Amounts are held as whole ten-thousandths, so 12.34 is stored as 123400.
constexpr LONGLONG kScale = 10000;

CY cyOf(LONGLONG value)
{
    CY cy;
    cy.int64 = value;
    return cy;
}

// The amount beneath the status is 0, because the default constructor runs before the status is
// replaced.
COleCurrency invalidCurrency()
{
    COleCurrency out;
    out.m_status = COleCurrency::invalid;
    return out;
}

COleCurrency nullCurrency()
{
    COleCurrency out;
    out.m_status = COleCurrency::null;
    return out;
}

// The status of a result from its operands: null wins over invalid, so that
// an unknown amount stays unknown.
bool operandsFail(const COleCurrency& a, const COleCurrency* b, COleCurrency& out)
{
    // b is null for the operators with a single operand, so its status is read only when it is
    // present. On a false return, out is untouched and the caller goes on to compute.
    const bool anyNull = a.m_status == COleCurrency::null || (b && b->m_status == COleCurrency::null);
    const bool anyInvalid = a.m_status == COleCurrency::invalid || (b && b->m_status == COleCurrency::invalid);
    if (anyNull) {
        out = nullCurrency();
        return true;
    }
    if (anyInvalid) {
        out = invalidCurrency();
        return true;
    }
    return false;
}

bool fromVariant(const VARIANT& value, CY& out)
{
    // Converting into a local leaves the caller's variant as it was; out is written only on
    // success.
    VARIANT converted;
    VariantInit(&converted);
    if (FAILED(VariantChangeType(&converted, &value, 0, VT_CY)))
        return false;
    out = converted.cyVal;
    VariantClear(&converted);
    return true;
}

} // namespace

COleCurrency::COleCurrency() : m_cur(cyOf(0)), m_status(valid)
{
}

COleCurrency::COleCurrency(CY value) : m_cur(value), m_status(valid)
{
}

COleCurrency::COleCurrency(const VARIANT& value) : COleCurrency()
{
    *this = value;
}

COleCurrency::COleCurrency(long units, long fractionalUnits) : COleCurrency()
{
    SetCurrency(units, fractionalUnits);
}

COleCurrency& COleCurrency::operator=(CY value)
{
    m_cur = value;
    m_status = valid;
    return *this;
}

// A variant that does not convert leaves this object invalid with amount 0; the old amount is not
// kept.
COleCurrency& COleCurrency::operator=(const VARIANT& value)
{
    CY cy;
    if (fromVariant(value, cy)) {
        m_cur = cy;
        m_status = valid;
    } else {
        *this = invalidCurrency();
    }
    return *this;
}

// The fraction is in ten-thousandths and is added with its own sign: 12 and 3400 give 123400
// (12.34), while -2 and -5000 give -25000 (-2.5).
void COleCurrency::SetCurrency(long units, long fractionalUnits)
{
    // A long times 10000 fits in 64 bits, and so does the sum.
    m_cur = cyOf(static_cast<LONGLONG>(units) * kScale + fractionalUnits);
    m_status = valid;
}

COleCurrency COleCurrency::operator+(const COleCurrency& other) const
{
    COleCurrency out;
    if (operandsFail(*this, &other, out))
        return out;
    LONGLONG sum;
    // The builtin returns true on overflow, where a plain signed addition would be undefined
    // behaviour.
    if (__builtin_add_overflow(m_cur.int64, other.m_cur.int64, &sum))
        return invalidCurrency();
    return COleCurrency(cyOf(sum));
}

COleCurrency COleCurrency::operator-(const COleCurrency& other) const
{
    COleCurrency out;
    if (operandsFail(*this, &other, out))
        return out;
    LONGLONG difference;
    if (__builtin_sub_overflow(m_cur.int64, other.m_cur.int64, &difference))
        return invalidCurrency();
    return COleCurrency(cyOf(difference));
}

COleCurrency COleCurrency::operator-() const
{
    COleCurrency out;
    if (operandsFail(*this, nullptr, out))
        return out;
    // The smallest 64-bit value has no positive counterpart, so it cannot be negated.
    if (m_cur.int64 == std::numeric_limits<LONGLONG>::min())
        return invalidCurrency();
    return COleCurrency(cyOf(-m_cur.int64));
}

COleCurrency COleCurrency::operator*(long factor) const
{
    COleCurrency out;
    if (operandsFail(*this, nullptr, out))
        return out;
    LONGLONG product;
    // The factor is a plain number, not a scaled one, so the product needs no rescaling: 1.5 times
    // 3 is 15000 * 3 = 45000, which is 4.5.
    if (__builtin_mul_overflow(m_cur.int64, static_cast<LONGLONG>(factor), &product))
        return invalidCurrency();
    return COleCurrency(cyOf(product));
}

COleCurrency COleCurrency::operator/(long divisor) const
{
    COleCurrency out;
    if (operandsFail(*this, nullptr, out))
        return out;
    // The one quotient that overflows is the smallest value by -1.
    if (divisor == 0 || (divisor == -1 && m_cur.int64 == std::numeric_limits<LONGLONG>::min()))
        return invalidCurrency();
    // Integer division cuts toward zero at the fourth decimal: 1 divided by 3 is 10000 / 3 = 3333,
    // which is 0.3333.
    return COleCurrency(cyOf(m_cur.int64 / divisor));
}

// Going through the binary operator means a failed sum replaces this object's amount and status
// too; the other compound operators do the same.
COleCurrency& COleCurrency::operator+=(const COleCurrency& other)
{
    return *this = *this + other;
}

COleCurrency& COleCurrency::operator-=(const COleCurrency& other)
{
    return *this = *this - other;
}

COleCurrency& COleCurrency::operator*=(long factor)
{
    return *this = *this * factor;
}

COleCurrency& COleCurrency::operator/=(long divisor)
{
    return *this = *this / divisor;
}

bool COleCurrency::operator==(const COleCurrency& other) const
{
    if (m_status != other.m_status)
        return false;
    // Amounts count only when both sides are valid; two null or two invalid values are equal
    // whatever they hold.
    return m_status != valid || m_cur.int64 == other.m_cur.int64;
}

CString COleCurrency::Format(DWORD, LCID) const
{
    if (m_status == null)
        return CString();
    if (m_status != valid)
        return CString("Invalid Currency");
    VARIANT value;
    VariantInit(&value);
    value.vt = VT_CY;
    value.cyVal = m_cur;
    VARIANT text;
    VariantInit(&text);
    if (FAILED(VariantChangeType(&text, &value, 0, VT_BSTR)))
        return CString("Invalid Currency");
    // The view points into the BSTR, so the text must be copied out before VariantClear frees it.
    std::string ansi = twAnsiFromWide(std::u16string_view(text.bstrVal, SysStringLen(text.bstrVal)));
    VariantClear(&text);
    return CString(ansi.c_str());
}

// Null text is read as empty text. When the text cannot be read, the function returns false and
// the previous amount and status stay in place.
bool COleCurrency::ParseCurrency(LPCSTR text, DWORD, LCID)
{
    std::u16string wide = twWideFromAnsi(text ? text : "");
    VARIANT source;
    VariantInit(&source);
    source.vt = VT_BSTR;
    source.bstrVal = SysAllocStringLen(wide.data(), static_cast<UINT>(wide.size()));
    CY cy;
    const bool read = fromVariant(source, cy);
    // Cleared before the result is tested, so the BSTR is freed on both paths.
    VariantClear(&source);
    if (!read)
        return false;
    m_cur = cy;
    m_status = valid;
    return true;
}
