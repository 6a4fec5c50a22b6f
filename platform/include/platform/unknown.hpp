// The COM identity of the platform layer: result codes, interface
// identifiers and IUnknown, the first three slots of every interface. Every
// framework object is an IUnknown; this header is what its declaration needs
// of COM, without the automation types of ole.hpp.
#pragma once

#include <platform/types.hpp>

// --- Result codes ------------------------------------------------------------

typedef LONG SCODE;

inline constexpr HRESULT S_OK = 0;
inline constexpr HRESULT S_FALSE = 1;
inline constexpr HRESULT E_NOINTERFACE = static_cast<HRESULT>(0x80004002ul);
inline constexpr HRESULT E_POINTER = static_cast<HRESULT>(0x80004003ul);
inline constexpr HRESULT E_FAIL = static_cast<HRESULT>(0x80004005ul);
inline constexpr HRESULT E_OUTOFMEMORY = static_cast<HRESULT>(0x8007000Eul);
inline constexpr HRESULT E_INVALIDARG = static_cast<HRESULT>(0x80070057ul);
inline constexpr HRESULT E_NOTIMPL = static_cast<HRESULT>(0x80004001ul);
inline constexpr HRESULT E_UNEXPECTED = static_cast<HRESULT>(0x8000FFFFul);
inline constexpr HRESULT DISP_E_UNKNOWNINTERFACE = static_cast<HRESULT>(0x80020001ul);
inline constexpr HRESULT DISP_E_MEMBERNOTFOUND = static_cast<HRESULT>(0x80020003ul);
inline constexpr HRESULT DISP_E_PARAMNOTFOUND = static_cast<HRESULT>(0x80020004ul);
inline constexpr HRESULT DISP_E_TYPEMISMATCH = static_cast<HRESULT>(0x80020005ul);
inline constexpr HRESULT DISP_E_BADVARTYPE = static_cast<HRESULT>(0x80020008ul);
inline constexpr HRESULT DISP_E_EXCEPTION = static_cast<HRESULT>(0x80020009ul);
inline constexpr HRESULT DISP_E_OVERFLOW = static_cast<HRESULT>(0x8002000Aul);
inline constexpr HRESULT DISP_E_BADPARAMCOUNT = static_cast<HRESULT>(0x8002000Eul);

constexpr bool SUCCEEDED(HRESULT hr) { return hr >= 0; }
constexpr bool FAILED(HRESULT hr) { return hr < 0; }

// --- Interface identifiers -----------------------------------------------------

struct GUID {
    DWORD Data1;
    WORD Data2;
    WORD Data3;
    BYTE Data4[8];
};
static_assert(sizeof(GUID) == 16, "a GUID is 16 bytes, as stored and compared");

typedef GUID IID;
typedef GUID CLSID;
typedef const IID& REFIID;
typedef const CLSID& REFCLSID;
typedef const GUID& REFGUID;
typedef CLSID* LPCLSID;

inline constexpr HRESULT CO_E_CLASSSTRING = static_cast<HRESULT>(0x800401F3ul);

constexpr bool IsEqualGUID(REFGUID a, REFGUID b)
{
    if (a.Data1 != b.Data1 || a.Data2 != b.Data2 || a.Data3 != b.Data3)
        return false;
    for (int i = 0; i < 8; ++i) {
        if (a.Data4[i] != b.Data4[i])
            return false;
    }
    return true;
}
constexpr bool operator==(const GUID& a, const GUID& b) { return IsEqualGUID(a, b); }

inline constexpr GUID GUID_NULL = { 0, 0, 0, { 0, 0, 0, 0, 0, 0, 0, 0 } };
inline constexpr IID IID_NULL = GUID_NULL;
inline constexpr IID IID_IUnknown = { 0x00000000, 0x0000, 0x0000, { 0xC0, 0, 0, 0, 0, 0, 0, 0x46 } };
inline constexpr IID IID_IDispatch = { 0x00020400, 0x0000, 0x0000, { 0xC0, 0, 0, 0, 0, 0, 0, 0x46 } };

// --- IUnknown ---------------------------------------------------------------

#define STDMETHODCALLTYPE

// No virtual destructor: the first slots of every interface are the three
// below, and an object is freed through Release, never through delete.
struct IUnknown {
    virtual HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) = 0;
    virtual ULONG STDMETHODCALLTYPE AddRef() = 0;
    virtual ULONG STDMETHODCALLTYPE Release() = 0;

protected:
    ~IUnknown() = default;
};
