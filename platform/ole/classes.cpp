// The process's registry of class factories, which comes before the
// in-process servers the registry store names.
#include "comobject.hpp"
#include "servers.hpp"

#include <platform/oleobjects.hpp>

#include <mutex>
#include <string>
#include <vector>

namespace {

struct Registration {
    CLSID clsid;
    IUnknown* factory;
    DWORD cookie;
};

struct Registry {
    std::mutex mutex;
    std::vector<Registration> entries;
    DWORD nextCookie { 1 };
};

Registry& registry()
{
    static Registry* instance = new Registry; // outlives the static destructors
    return *instance;
}

// The factory of the class with one reference added, or null.
IUnknown* factoryOf(REFCLSID clsid)
{
    Registry& r = registry();
    std::lock_guard<std::mutex> lock(r.mutex);
    for (const Registration& entry : r.entries) {
        if (entry.clsid == clsid) {
            entry.factory->AddRef();
            return entry.factory;
        }
    }
    return nullptr;
}

} // namespace

HRESULT CoRegisterClassObject(REFCLSID clsid, IUnknown* factory, DWORD, DWORD, DWORD* cookie)
{
    if (!factory || !cookie)
        return E_INVALIDARG;
    *cookie = 0;
    Registry& r = registry();
    std::lock_guard<std::mutex> lock(r.mutex);
    for (const Registration& entry : r.entries) {
        if (entry.clsid == clsid)
            return CO_E_OBJISREG;
    }
    factory->AddRef();
    r.entries.push_back({ clsid, factory, r.nextCookie });
    *cookie = r.nextCookie++;
    return S_OK;
}

HRESULT CoRevokeClassObject(DWORD cookie)
{
    IUnknown* factory = nullptr;
    {
        Registry& r = registry();
        std::lock_guard<std::mutex> lock(r.mutex);
        for (auto it = r.entries.begin(); it != r.entries.end(); ++it) {
            if (it->cookie == cookie) {
                factory = it->factory;
                r.entries.erase(it);
                break;
            }
        }
    }
    if (!factory)
        return CO_E_OBJNOTREG;
    // Released outside the lock: the factory may register or revoke in its end.
    factory->Release();
    return S_OK;
}

HRESULT CoGetClassObject(REFCLSID clsid, DWORD context, void*, REFIID iid, void** object)
{
    if (!object)
        return E_POINTER;
    *object = nullptr;
    IUnknown* factory = factoryOf(clsid);
    if (!factory)
        return context & CLSCTX_INPROC_SERVER ? tw::ole::storedClassObject(clsid, iid, object) : REGDB_E_CLASSNOTREG;
    HRESULT hr = factory->QueryInterface(iid, object);
    factory->Release();
    return hr;
}

HRESULT CoCreateInstance(REFCLSID clsid, IUnknown* outer, DWORD context, REFIID iid, void** object)
{
    if (!object)
        return E_POINTER;
    *object = nullptr;
    IClassFactory* factory = nullptr;
    HRESULT hr = CoGetClassObject(clsid, context, nullptr, IID_IClassFactory, reinterpret_cast<void**>(&factory));
    if (FAILED(hr))
        return hr;
    hr = factory->CreateInstance(outer, iid, object);
    factory->Release();
    return hr;
}

HRESULT CLSIDFromString(LPCOLESTR lpsz, LPCLSID lpClsID)
{
    if (!lpClsID)
        return E_POINTER;
    *lpClsID = {};
    // "{" 8 "-" 4 "-" 4 "-" 4 "-" 12 "}": the groups' digits, in order.
    static constexpr char kShape[] = "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}";
    if (!lpsz || std::char_traits<char16_t>::length(lpsz) != sizeof kShape - 1)
        return CO_E_CLASSSTRING;
    BYTE digits[16] {};
    int nibble = 0;
    for (size_t i = 0; kShape[i]; ++i) {
        const char16_t c = lpsz[i];
        if (kShape[i] != 'X') {
            if (c != kShape[i])
                return CO_E_CLASSSTRING;
            continue;
        }
        int value;
        if (c >= '0' && c <= '9')
            value = c - '0';
        else if (c >= 'a' && c <= 'f')
            value = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F')
            value = c - 'A' + 10;
        else
            return CO_E_CLASSSTRING;
        digits[nibble / 2] = BYTE(digits[nibble / 2] << 4 | value);
        ++nibble;
    }
    CLSID id {};
    id.Data1 = DWORD(digits[0]) << 24 | DWORD(digits[1]) << 16 | DWORD(digits[2]) << 8 | digits[3];
    id.Data2 = WORD(digits[4] << 8 | digits[5]);
    id.Data3 = WORD(digits[6] << 8 | digits[7]);
    for (int i = 0; i < 8; ++i)
        id.Data4[i] = digits[8 + i];
    *lpClsID = id;
    return S_OK;
}
