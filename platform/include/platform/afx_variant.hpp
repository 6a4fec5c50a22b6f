// COleVariant, the class library's owning VARIANT: it clears what it holds
// when it is assigned or goes, and copies what it is copied from. Database
// fields exchange their values with a data source through it.
//
// The rules chosen here:
// - Each assignment of a number makes the variant of that number's type
//   (BYTE VT_UI1, short VT_I2, long VT_I4, float VT_R4, double VT_R8), a
//   currency VT_CY (an invalid or null amount VT_ERROR and VT_NULL), a
//   text VT_BSTR of single-byte text (SetString with VT_BSTRT, as the class
//   library's ANSI build keeps text).
// - SetString with VT_BSTR widens the bytes through the ANSI code page.
#pragma once

#include <platform/afx_currency.hpp>
#include <platform/ole.hpp>

// The single-byte form of text that SetString keeps (not a VARIANT type).
inline constexpr VARTYPE VT_BSTRT = 0xFFF;

class COleVariant : public tagVARIANT {
public:
    COleVariant();
    COleVariant(const VARIANT& source);
    COleVariant(const COleVariant& source);
    ~COleVariant();

    void Clear();

    COleVariant& operator=(const VARIANT& source);
    COleVariant& operator=(const COleVariant& source);
    COleVariant& operator=(BYTE value);
    COleVariant& operator=(short value);
    COleVariant& operator=(long value);
    COleVariant& operator=(float value);
    COleVariant& operator=(double value);
    COleVariant& operator=(const COleCurrency& value);

    // A null text gives the empty text, a null BSTR.
    void SetString(LPCSTR text, VARTYPE kind);

    operator VARIANT*() { return this; }
    operator const VARIANT*() const { return this; }
};
