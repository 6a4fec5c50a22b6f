// COM and OLE automation basics of the platform layer: the COM identity
// (unknown.hpp: result codes, interface identifiers, IUnknown), IDispatch,
// length-prefixed wide strings (BSTR), VARIANT values with their conversions,
// and, with them, the conversion between the 8-bit code page and wide text
// (codepage.hpp). The framework hands its objects to COM as IUnknown and
// moves values to and from ActiveX controls as VARIANTs.
//
// Text forms used by VariantChangeType, fixed and independent of the locale:
//   integers   decimal, e.g. "-42"
//   VT_R4/R8   the shortest text that reads back to the same number, '.' as the
//              decimal point, e.g. "0.1", "1e+20"
//   VT_CY      fixed point with at most four decimals, trailing zeros dropped,
//              e.g. "1234.5678", "-0.5", "7"
//   VT_DATE    "YYYY-MM-DD", with " HH:MM:SS" added when the time is not
//              midnight (read back also as "YYYY-MM-DD HH:MM", and a time
//              alone, "HH:MM[:SS]", as that time on day 0); to the second
//   VT_BOOL    "True" / "False" (read back also as any number: not 0 is true)
// Numbers given as text to an integer or currency target are rounded to the
// nearest, halves to even, as numbers of another kind are.
#pragma once

#include <platform/codepage.hpp>
#include <platform/types.hpp>
#include <platform/unknown.hpp>

#include <string>
#include <string_view>

// --- Wide text and BSTR -----------------------------------------------------------

typedef char16_t OLECHAR;
typedef OLECHAR* LPOLESTR;
typedef const OLECHAR* LPCOLESTR;

// A BSTR points at its first character; the 32-bit byte length of the text
// stands just before it and a 0 character just after it. Texts may hold 0
// characters of their own; the length says where they end. A null BSTR is the
// empty text.
typedef OLECHAR* BSTR;

BSTR SysAllocString(const OLECHAR* text);
// `text` may be null: the BSTR then holds `length` 0 characters.
BSTR SysAllocStringLen(const OLECHAR* text, UINT length);
// Replaces *bstr by a copy of `text` (which may lie inside *bstr itself); a
// null text leaves a null BSTR.
INT SysReAllocString(BSTR* bstr, const OLECHAR* text);
UINT SysStringLen(BSTR bstr);
void SysFreeString(BSTR bstr);

// The number of BSTRs allocated and not yet freed in this process, so that
// tests can check that a string is freed exactly once.
long twLiveBStrings();

// --- IDispatch -----------------------------------------------------------

typedef LONG DISPID;
typedef DWORD LCID;
struct ITypeInfo;
struct tagEXCEPINFO;
typedef tagEXCEPINFO EXCEPINFO;
struct tagVARIANT;
typedef tagVARIANT VARIANT;
typedef tagVARIANT VARIANTARG;

struct DISPPARAMS {
    VARIANTARG* rgvarg;
    DISPID* rgdispidNamedArgs;
    UINT cArgs;
    UINT cNamedArgs;
};

struct IDispatch : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT index, LCID locale, ITypeInfo** info) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID iid, LPOLESTR* names, UINT count,
                                                    LCID locale, DISPID* ids) = 0;
    virtual HRESULT STDMETHODCALLTYPE Invoke(DISPID member, REFIID iid, LCID locale, WORD flags,
                                             DISPPARAMS* params, VARIANT* result,
                                             EXCEPINFO* exception, UINT* argumentError) = 0;

protected:
    ~IDispatch() = default;
};

// --- VARIANT -------------------------------------------------------------------------

typedef unsigned short VARTYPE;
typedef short VARIANT_BOOL;
typedef double DATE;  // days since 1899-12-30; the fraction is the time of day

inline constexpr VARIANT_BOOL VARIANT_TRUE = -1;
inline constexpr VARIANT_BOOL VARIANT_FALSE = 0;

// Currency: a 64-bit integer scaled by 10000.
struct tagCY {
    LONGLONG int64;
};
typedef tagCY CY;

enum VARENUM : VARTYPE {
    VT_EMPTY = 0,
    VT_NULL = 1,
    VT_I2 = 2,
    VT_I4 = 3,
    VT_R4 = 4,
    VT_R8 = 5,
    VT_CY = 6,
    VT_DATE = 7,
    VT_BSTR = 8,
    VT_DISPATCH = 9,
    VT_ERROR = 10,
    VT_BOOL = 11,
    VT_VARIANT = 12,
    VT_UNKNOWN = 13,
    VT_DECIMAL = 14,
    VT_I1 = 16,
    VT_UI1 = 17,
    VT_UI2 = 18,
    VT_UI4 = 19,
    VT_I8 = 20,
    VT_UI8 = 21,
    VT_INT = 22,
    VT_UINT = 23,
    VT_VOID = 24,
    VT_HRESULT = 25,
    VT_PTR = 26,
    VT_SAFEARRAY = 27,
    VT_CARRAY = 28,
    VT_USERDEFINED = 29,
    VT_LPSTR = 30,
    VT_LPWSTR = 31,
    VT_RECORD = 36,
    VT_INT_PTR = 37,
    VT_UINT_PTR = 38,
    VT_FILETIME = 64,
    VT_BLOB = 65,
    VT_STREAM = 66,
    VT_STORAGE = 67,
    VT_STREAMED_OBJECT = 68,
    VT_STORED_OBJECT = 69,
    VT_BLOB_OBJECT = 70,
    VT_CF = 71,
    VT_CLSID = 72,
    VT_BSTR_BLOB = 0x0FFF,
    VT_VECTOR = 0x1000,
    VT_ARRAY = 0x2000,
    VT_BYREF = 0x4000,
    VT_RESERVED = 0x8000,
    VT_ILLEGAL = 0xFFFF,
    VT_ILLEGALMASKED = 0x0FFF,
    VT_TYPEMASK = 0x0FFF,
};

struct tagVARIANT {
    VARTYPE vt;
    WORD wReserved1;
    WORD wReserved2;
    WORD wReserved3;
    union {
        LONG lVal;
        BYTE bVal;
        SHORT iVal;
        FLOAT fltVal;
        double dblVal;
        VARIANT_BOOL boolVal;
        SCODE scode;
        CY cyVal;
        DATE date;
        BSTR bstrVal;
        IUnknown* punkVal;
        IDispatch* pdispVal;
        CHAR cVal;
        USHORT uiVal;
        ULONG ulVal;
        INT intVal;
        UINT uintVal;

        BYTE* pbVal;
        SHORT* piVal;
        LONG* plVal;
        FLOAT* pfltVal;
        double* pdblVal;
        VARIANT_BOOL* pboolVal;
        SCODE* pscode;
        CY* pcyVal;
        DATE* pdate;
        BSTR* pbstrVal;
        IUnknown** ppunkVal;
        IDispatch** ppdispVal;
        tagVARIANT* pvarVal;
        void* byref;
        CHAR* pcVal;
        USHORT* puiVal;
        ULONG* pulVal;
        INT* pintVal;
        UINT* puintVal;
    };
};
static_assert(sizeof(VARIANT) == 16, "a VARIANT is 16 bytes on the 32-bit platform");

void VariantInit(VARIANT* v);
// Frees what the value owns (a BSTR, a reference to an interface) and leaves
// it VT_EMPTY. A by-reference value owns nothing. Arrays and records are not
// supported here and answer DISP_E_BADVARTYPE, as unknown types do.
HRESULT VariantClear(VARIANT* v);
// Clears `destination`, then makes it an owning copy of `source`.
HRESULT VariantCopy(VARIANT* destination, const VARIANT* source);
// Converts `source` (by-reference values are read through their pointer) to
// type `vt` into `destination`, which is cleared first; `destination` may be
// `source`. On failure `destination` is unchanged. Flags are accepted and
// ignored. Answers DISP_E_TYPEMISMATCH when no conversion exists and
// DISP_E_OVERFLOW when the value does not fit the target.
HRESULT VariantChangeType(VARIANT* destination, const VARIANT* source, USHORT flags, VARTYPE vt);

// --- Dates ---------------------------------------------------------------------------
// The same text form as VT_DATE above, whatever the locale (locales are
// accepted and ignored). Times are to the second; milliseconds are dropped.

inline constexpr ULONG VAR_TIMEVALUEONLY = 0x1;  // the time of day alone ("HH:MM:SS")
inline constexpr ULONG VAR_DATEVALUEONLY = 0x2;  // the date alone ("YYYY-MM-DD")
inline constexpr LCID LOCALE_USER_DEFAULT = 0x400;
inline constexpr LCID LOCALE_SYSTEM_DEFAULT = 0x800;

struct _SYSTEMTIME;
typedef _SYSTEMTIME SYSTEMTIME;

// FALSE for a part out of its range or a date outside 0100-01-01 to
// 9999-12-31 23:59:59; the day of the week is ignored on the way in and
// filled in on the way out.
INT SystemTimeToVariantTime(const SYSTEMTIME* time, DATE* date);
INT VariantTimeToSystemTime(DATE date, SYSTEMTIME* time);
// The DOS date holds year - 1980, month and day in bits 15-9, 8-5 and 4-0;
// the time hours, minutes and seconds / 2 in bits 15-11, 10-5 and 4-0.
INT DosDateTimeToVariantTime(USHORT dosDate, USHORT dosTime, DATE* date);
// DISP_E_TYPEMISMATCH for text of another form or an impossible date,
// DISP_E_OVERFLOW for a year before 100; *date is then unchanged. Blanks
// around the text are ignored. With VAR_TIMEVALUEONLY the date read is
// dropped, with VAR_DATEVALUEONLY the time.
HRESULT VarDateFromStr(LPCOLESTR text, LCID locale, ULONG flags, DATE* date);
// DISP_E_OVERFLOW for a date outside the range.
HRESULT VarBstrFromDate(DATE date, LCID locale, ULONG flags, BSTR* text);

// --- Automation calls ------------------------------------------------------------------

// What IDispatch::Invoke is asked to do.
inline constexpr WORD DISPATCH_METHOD = 0x1;
inline constexpr WORD DISPATCH_PROPERTYGET = 0x2;
inline constexpr WORD DISPATCH_PROPERTYPUT = 0x4;
inline constexpr WORD DISPATCH_PROPERTYPUTREF = 0x8;

inline constexpr DISPID DISPID_UNKNOWN = -1;
inline constexpr DISPID DISPID_VALUE = 0;
// The one named argument of a property put: the new value.
inline constexpr DISPID DISPID_PROPERTYPUT = -3;
// Stock properties and events of controls.
inline constexpr DISPID DISPID_FONT = -512;
inline constexpr DISPID DISPID_CLICK = -600;
inline constexpr DISPID DISPID_DBLCLICK = -601;
inline constexpr DISPID DISPID_KEYDOWN = -602;
inline constexpr DISPID DISPID_KEYPRESS = -603;
inline constexpr DISPID DISPID_KEYUP = -604;
inline constexpr DISPID DISPID_MOUSEDOWN = -605;
inline constexpr DISPID DISPID_MOUSEMOVE = -606;
inline constexpr DISPID DISPID_MOUSEUP = -607;
inline constexpr DISPID DISPID_ERROREVENT = -608;

// What an object tells its caller when Invoke answers DISP_E_EXCEPTION. The
// texts are the caller's to free (SysFreeString). An object may leave the
// record empty but for pfnDeferredFillIn, which the caller then calls to have
// it filled. wCode is the object's own error number (0: none, the status is
// in scode).
struct tagEXCEPINFO {
    WORD wCode;
    WORD wReserved;
    BSTR bstrSource;
    BSTR bstrDescription;
    BSTR bstrHelpFile;
    DWORD dwHelpContext;
    void* pvReserved;
    HRESULT (*pfnDeferredFillIn)(tagEXCEPINFO*);
    SCODE scode;
};

// The argument at `position` (0 the first, as the method declares them) of
// a call, read as `vt` into `result` (which is initialised first): a named
// argument whose dispatch id equals the position wins, else the positional
// one (the arguments stand last to first in rgvarg). DISP_E_PARAMNOTFOUND
// when there is none; DISP_E_TYPEMISMATCH or DISP_E_OVERFLOW when it does
// not convert, with its index in rgvarg in *argumentError when given.
HRESULT DispGetParam(DISPPARAMS* params, UINT position, VARTYPE vt, VARIANT* result, UINT* argumentError);

// A whole number as currency (scaled by 10000); every LONG fits.
HRESULT VarCyFromI4(LONG value, CY* result);
