// COleVariant on the platform's VARIANT operations.
#include <platform/afx_variant.hpp>

#include <cstring>

// Gives a VARIANT the life of a C++ value: it is initialised on construction, cleared on
// destruction, and releases what it held before a new value goes in. Copies of other variants go
// through VariantCopy, which clears the target itself; the typed assignments call Clear, then set
// the type tag and the matching member. SetString does the same for text.
COleVariant::COleVariant()
{
    VariantInit(this);
}

COleVariant::COleVariant(const VARIANT& source)
{
    // VariantCopy clears its target first, so the target must already be a valid, empty variant.
    VariantInit(this);
    VariantCopy(this, &source);
}

COleVariant::COleVariant(const COleVariant& source) : COleVariant(static_cast<const VARIANT&>(source)) { }

COleVariant::~COleVariant()
{
    VariantClear(this);
}

void COleVariant::Clear()
{
    VariantClear(this);
}

COleVariant& COleVariant::operator=(const VARIANT& source)
{
    if (&source != this)
        VariantCopy(this, &source);
    return *this;
}

COleVariant& COleVariant::operator=(const COleVariant& source)
{
    return *this = static_cast<const VARIANT&>(source);
}

COleVariant& COleVariant::operator=(BYTE value)
{
    Clear();
    vt = VT_UI1;
    bVal = value;
    return *this;
}

COleVariant& COleVariant::operator=(short value)
{
    Clear();
    vt = VT_I2;
    iVal = value;
    return *this;
}

COleVariant& COleVariant::operator=(long value)
{
    Clear();
    vt = VT_I4;
    lVal = value;
    return *this;
}

COleVariant& COleVariant::operator=(float value)
{
    Clear();
    vt = VT_R4;
    fltVal = value;
    return *this;
}

COleVariant& COleVariant::operator=(double value)
{
    Clear();
    vt = VT_R8;
    dblVal = value;
    return *this;
}

COleVariant& COleVariant::operator=(const COleCurrency& value)
{
    Clear();
    // A currency that is neither valid nor null becomes an error value with a type mismatch code.
    switch (value.GetStatus()) {
    case COleCurrency::valid:
        vt = VT_CY;
        cyVal = value.m_cur;
        break;
    case COleCurrency::null:
        vt = VT_NULL;
        break;
    default:
        vt = VT_ERROR;
        scode = DISP_E_TYPEMISMATCH;
        break;
    }
    return *this;
}

// Null text gives a VT_BSTR with a null pointer. VT_BSTRT keeps the bytes as they are; any other
// kind widens them to UTF-16.
void COleVariant::SetString(LPCSTR text, VARTYPE kind)
{
    Clear();
    vt = VT_BSTR;
    bstrVal = nullptr;
    if (!text)
        return;
    if (kind == VT_BSTRT) {
        bstrVal = SysAllocStringByteLen(text, static_cast<UINT>(std::strlen(text)));
        return;
    }
    const std::u16string wide = twWideFromAnsi(text);
    bstrVal = SysAllocStringLen(wide.data(), static_cast<UINT>(wide.size()));
}
