// COleCurrency, the class library's money amount: a CY (a 64-bit count of
// ten-thousandths) with a status.
//
// The rules chosen here:
// - An operation that overflows the 64 bits, divides by zero or meets an
//   operand that is not valid answers an invalid value (0, status invalid);
//   a null operand gives a null result.
// - Format and ParseCurrency use the platform's one currency text form
//   (fixed point, at most four decimals, trailing zeros dropped, '.' as the
//   decimal point, see ole.hpp) whatever the flags and locale. An invalid
//   value formats as "Invalid Currency", a null one as the empty text.
// - ParseCurrency of text it cannot read answers false and leaves the value
//   and its status as they were.
#pragma once

#include <platform/afx_string.hpp>
#include <platform/ole.hpp>

class COleCurrency {
public:
    enum CurrencyStatus { valid = 0, invalid = 1, null = 2 };

    // Zero, valid.
    COleCurrency();
    COleCurrency(CY value);
    // Converted to currency; a value that does not convert is invalid.
    COleCurrency(const VARIANT& value);
    // Whole units and ten-thousandths; the sum must fit, else invalid.
    COleCurrency(long units, long fractionalUnits);

    COleCurrency& operator=(CY value);
    COleCurrency& operator=(const VARIANT& value);

    CurrencyStatus GetStatus() const { return m_status; }
    void SetStatus(CurrencyStatus status) { m_status = status; }
    void SetCurrency(long units, long fractionalUnits);

    COleCurrency operator+(const COleCurrency& other) const;
    COleCurrency operator-(const COleCurrency& other) const;
    COleCurrency operator-() const;
    COleCurrency operator*(long factor) const;
    COleCurrency operator/(long divisor) const;
    COleCurrency& operator+=(const COleCurrency& other);
    COleCurrency& operator-=(const COleCurrency& other);
    COleCurrency& operator*=(long factor);
    COleCurrency& operator/=(long divisor);

    // Equal values of equal status; two invalid or null values are equal.
    bool operator==(const COleCurrency& other) const;
    bool operator!=(const COleCurrency& other) const { return !(*this == other); }

    operator CY() const { return m_cur; }

    CString Format(DWORD flags = 0, LCID locale = LOCALE_USER_DEFAULT) const;
    bool ParseCurrency(LPCSTR text, DWORD flags = 0, LCID locale = LOCALE_USER_DEFAULT);

    CY m_cur;
    CurrencyStatus m_status;
};
