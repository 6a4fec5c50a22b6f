// OLE objects of the platform layer: class factories registered in the
// process (CoRegisterClassObject, CoCreateInstance) and type information
// (ITypeInfo, ITypeLib, IProvideClassInfo, LoadRegTypeLib). The standard
// font and picture objects are the GDI's (olegraphics.hpp).
//
// A class is made by the factory registered in the process, else by the
// in-process server the registry store names for it
// (HKEY_CLASSES_ROOT\CLSID\{clsid}\InprocServer32); a type library is the
// one registered in the process with twRegisterTypeLib, else the one the
// store names (HKEY_CLASSES_ROOT\TypeLib\{libid}\<major.minor>\0\win32).
// docs/ole.md says what such a module exports.
//
// Each interface holds the members its callers use, in an order of our own.
#pragma once

#include <platform/ole.hpp>

// --- Class factories ------------------------------------------------------------------

inline constexpr HRESULT CLASS_E_NOAGGREGATION = static_cast<HRESULT>(0x80040110ul);
inline constexpr HRESULT REGDB_E_CLASSNOTREG = static_cast<HRESULT>(0x80040154ul);
inline constexpr HRESULT CO_E_OBJISREG = static_cast<HRESULT>(0x800401FBul);
inline constexpr HRESULT CO_E_OBJNOTREG = static_cast<HRESULT>(0x800401FAul);
inline constexpr HRESULT CO_E_DLLNOTFOUND = static_cast<HRESULT>(0x800401F8ul);
inline constexpr HRESULT CO_E_ERRORINDLL = static_cast<HRESULT>(0x800401F9ul);
inline constexpr HRESULT CLASS_E_CLASSNOTAVAILABLE = static_cast<HRESULT>(0x80040111ul);

inline constexpr DWORD CLSCTX_INPROC_SERVER = 0x1;
inline constexpr DWORD CLSCTX_INPROC_HANDLER = 0x2;
inline constexpr DWORD CLSCTX_LOCAL_SERVER = 0x4;
inline constexpr DWORD CLSCTX_ALL = CLSCTX_INPROC_SERVER | CLSCTX_INPROC_HANDLER | CLSCTX_LOCAL_SERVER;
inline constexpr DWORD REGCLS_SINGLEUSE = 0;
inline constexpr DWORD REGCLS_MULTIPLEUSE = 1;

inline constexpr IID IID_IClassFactory = { 0x00000001, 0x0000, 0x0000, { 0xC0, 0, 0, 0, 0, 0, 0, 0x46 } };

struct IClassFactory : IUnknown {
    // Aggregation is not offered: a non-null outer object answers
    // CLASS_E_NOAGGREGATION.
    virtual HRESULT STDMETHODCALLTYPE CreateInstance(IUnknown* outer, REFIID iid, void** object) = 0;
    virtual HRESULT STDMETHODCALLTYPE LockServer(BOOL lock) = 0;

protected:
    ~IClassFactory() = default;
};

// Registers the factory of a class for the process (one reference is held
// until CoRevokeClassObject). A class has one factory at a time: a second
// registration answers CO_E_OBJISREG. Every context is served in process;
// the flags are accepted and a single-use registration serves many.
HRESULT CoRegisterClassObject(REFCLSID clsid, IUnknown* factory, DWORD context, DWORD flags, DWORD* cookie);
// CO_E_OBJNOTREG for a cookie that names no registration.
HRESULT CoRevokeClassObject(DWORD cookie);
// The factory registered in the process; else, when the context holds
// CLSCTX_INPROC_SERVER, what DllGetClassObject of the server module the store
// names answers. The module is loaded once and stays for the process. The
// path must be absolute or a bare file name (the program's directory).
// REGDB_E_CLASSNOTREG when neither knows the class (or the store's entry is
// no such path), CO_E_DLLNOTFOUND when the module cannot be loaded,
// CO_E_ERRORINDLL when it has no DllGetClassObject or it answers no object.
HRESULT CoGetClassObject(REFCLSID clsid, DWORD context, void* serverInfo, REFIID iid, void** object);
HRESULT CoCreateInstance(REFCLSID clsid, IUnknown* outer, DWORD context, REFIID iid, void** object);

// The class id of its registry form "{xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx}"
// (hexadecimal digits of either case); any other text answers
// CO_E_CLASSSTRING and a zero class id.
HRESULT CLSIDFromString(LPCOLESTR text, LPCLSID clsid);
// The class id a program id ("Library.Control") names in the registry store:
// the registry form held as the default value of HKEY_CLASSES_ROOT\<id>\CLSID.
// Only a well-formed id is looked up (1 to 39 letters, digits, '.' and '_',
// not starting with a digit), so no text reaches another key of the store.
// CO_E_CLASSSTRING and a zero class id for an id that is malformed, not
// registered or registered with no class id of the registry form.
HRESULT CLSIDFromProgID(LPCOLESTR progId, LPCLSID clsid);

// --- Type information ---------------------------------------------------------------------

inline constexpr IID IID_ITypeInfo = { 0x00020401, 0x0000, 0x0000, { 0xC0, 0, 0, 0, 0, 0, 0, 0x46 } };
inline constexpr IID IID_ITypeLib = { 0x00020402, 0x0000, 0x0000, { 0xC0, 0, 0, 0, 0, 0, 0, 0x46 } };
inline constexpr IID IID_IProvideClassInfo = { 0xB196B283, 0xBAB4, 0x101A, { 0xB6, 0x9C, 0x00, 0xAA, 0x00, 0x34, 0x1D, 0x07 } };

inline constexpr HRESULT TYPE_E_ELEMENTNOTFOUND = static_cast<HRESULT>(0x8002802Bul);
inline constexpr HRESULT TYPE_E_LIBNOTREGISTERED = static_cast<HRESULT>(0x8002801Dul);
inline constexpr HRESULT TYPE_E_REGISTRYACCESS = static_cast<HRESULT>(0x8002801Cul);
inline constexpr HRESULT TYPE_E_CANTLOADLIBRARY = static_cast<HRESULT>(0x80029C4Aul);

typedef LONG MEMBERID;
inline constexpr MEMBERID MEMBERID_NIL = DISPID_UNKNOWN;

enum TYPEKIND {
    TKIND_ENUM,
    TKIND_RECORD,
    TKIND_MODULE,
    TKIND_INTERFACE,
    TKIND_DISPATCH,
    TKIND_COCLASS,
    TKIND_ALIAS,
    TKIND_UNION,
};

struct ITypeLib;

// One type of a type library. Its members are not described: documentation
// is given for the type itself (MEMBERID_NIL) only, TYPE_E_ELEMENTNOTFOUND
// for any member.
struct ITypeInfo : IUnknown {
    // Each out pointer may be null; the texts are the caller's to free.
    virtual HRESULT STDMETHODCALLTYPE GetDocumentation(MEMBERID member, BSTR* name, BSTR* doc, DWORD* helpContext,
                                                       BSTR* helpFile) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetContainingTypeLib(ITypeLib** library, UINT* index) = 0;

protected:
    ~ITypeInfo() = default;
};

struct ITypeLib : IUnknown {
    virtual UINT STDMETHODCALLTYPE GetTypeInfoCount() = 0;
    virtual HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT index, ITypeInfo** info) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetTypeInfoType(UINT index, TYPEKIND* kind) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetTypeInfoOfGuid(REFGUID guid, ITypeInfo** info) = 0;
    // Index -1 is the library itself.
    virtual HRESULT STDMETHODCALLTYPE GetDocumentation(INT index, BSTR* name, BSTR* doc, DWORD* helpContext,
                                                       BSTR* helpFile) = 0;

protected:
    ~ITypeLib() = default;
};

// What an object answers about the class it is an instance of.
struct IProvideClassInfo : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE GetClassInfo(ITypeInfo** info) = 0;

protected:
    ~IProvideClassInfo() = default;
};

// A type library as it is registered: what the library and each of its
// types is called. The texts are copied.
struct TWTYPEDESC {
    GUID guid;
    TYPEKIND kind;
    LPCOLESTR name;
    LPCOLESTR doc;      // may be null (no text)
    DWORD helpContext;
};
struct TWTYPELIBDESC {
    GUID libid;
    WORD majorVersion;
    WORD minorVersion;
    LPCOLESTR name;
    LPCOLESTR doc;
    LPCOLESTR helpFile;
    DWORD helpContext;
    const TWTYPEDESC* types;
    UINT typeCount;
};

// Registers a type library in the process under its identifier and version;
// one of the same identifier and version is replaced. E_INVALIDARG for a
// description without a name or with types but no array.
HRESULT twRegisterTypeLib(const TWTYPELIBDESC* description);
// TYPE_E_LIBNOTREGISTERED when there is none of that identifier and version.
HRESULT twUnregisterTypeLib(REFGUID libid, WORD majorVersion, WORD minorVersion);

// The registered library of that identifier and major version whose minor
// version is the highest at or above the one asked for (the locale is
// accepted and ignored: a library serves every locale). One registered in
// the process comes first; else the store's version key of that rule
// (hexadecimal "major.minor") names the module under "0\win32", whose
// export twGetTypeLibDescription describes the library.
// TYPE_E_LIBNOTREGISTERED when neither has it, TYPE_E_CANTLOADLIBRARY when
// the module cannot be loaded, has no such export or describes another
// library or an incomplete one.
HRESULT LoadRegTypeLib(REFGUID libid, WORD majorVersion, WORD minorVersion, LCID locale, ITypeLib** library);

// --- What an in-process server exports ----------------------------------------------------

// "DllGetClassObject": the factory of a class the module serves
// (CLASS_E_CLASSNOTAVAILABLE for another).
typedef HRESULT(STDMETHODCALLTYPE* LPFNGETCLASSOBJECT)(REFCLSID clsid, REFIID iid, void** object);
// "twGetTypeLibDescription": the description of the module's library of
// that identifier and version (as LoadRegTypeLib picks it), which stays valid
// while the module is loaded; the texts are copied.
typedef HRESULT (*TWGETTYPELIBDESCRIPTION)(REFGUID libid, WORD majorVersion, WORD minorVersion,
                                            const TWTYPELIBDESC** description);

// --- Controls ---------------------------------------------------------------------------

// How a control and the site that hosts it meet on this platform. A control
// is an object made by its class's factory that answers IDispatch (its
// properties and methods, by dispatch id) and ITwControl (its window and
// site); the site answers ITwControlSite. Property changes follow the usual
// order: OnRequestEdit before a change (S_FALSE refuses it), OnChanged after.
struct ITwControlSite : IUnknown {
    // The control fired an event (stock events by their DISPID_xxx), with
    // its arguments last to first as in Invoke.
    virtual HRESULT STDMETHODCALLTYPE FireEvent(DISPID event, DISPPARAMS* params) = 0;
    // S_OK lets the property change, S_FALSE refuses it.
    virtual HRESULT STDMETHODCALLTYPE OnRequestEdit(DISPID property) = 0;
    virtual HRESULT STDMETHODCALLTYPE OnChanged(DISPID property) = 0;

protected:
    ~ITwControlSite() = default;
};

inline constexpr IID IID_ITwControl = { 0x5A1E7C01, 0x2B4D, 0x4E61, { 0x9A, 0x3F, 0x71, 0xC2, 0x08, 0x5D, 0xE4, 0x19 } };

struct ITwControl : IUnknown {
    // The control keeps one reference to its site until Close (null: none).
    virtual HRESULT STDMETHODCALLTYPE SetControlSite(ITwControlSite* site) = 0;
    // Makes the control's window, a child of `parent` with that identifier,
    // style and rectangle (in the parent's client coordinates).
    virtual HRESULT STDMETHODCALLTYPE CreateControlWindow(HWND parent, const RECT* rect, UINT id, DWORD style,
                                                          HWND* window) = 0;
    // Destroys the window and lets the site go.
    virtual HRESULT STDMETHODCALLTYPE Close() = 0;

protected:
    ~ITwControl() = default;
};
