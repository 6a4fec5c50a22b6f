// In-process servers named by the registry store. The store gives a module's
// path; that path is only ever handed to LoadLibrary as a module file (never
// to a shell), and only when it is absolute or a bare name, which LoadLibrary
// takes from the program's directory: a relative path would depend on the
// current directory. Modules stay loaded for the process, since the objects
// and descriptions they hand out live in them.
#include "servers.hpp"

#include <platform/codepage.hpp>
#include <platform/kernel.hpp>
#include <platform/registry.hpp>

#include <cstdio>
#include <mutex>
#include <optional>
#include <set>

namespace {

// The default value of a key below HKEY_CLASSES_ROOT when it is a text that
// may name a module.
std::optional<std::string> modulePathAt(const std::string& subKey)
{
    HKEY key = nullptr;
    if (RegOpenKeyEx(HKEY_CLASSES_ROOT, subKey.c_str(), 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS)
        return std::nullopt;
    char buffer[MAX_PATH + 1];
    DWORD type = REG_NONE;
    DWORD size = sizeof buffer;
    LONG status = RegQueryValueEx(key, "", nullptr, &type, reinterpret_cast<LPBYTE>(buffer), &size);
    RegCloseKey(key);
    if (status != ERROR_SUCCESS || type != REG_SZ)
        return std::nullopt;
    std::string path(buffer, size);
    if (!path.empty() && path.back() == '\0')
        path.pop_back();
    if (path.empty() || path.find('\0') != std::string::npos)
        return std::nullopt;
    if (path.front() != '/' && path.find_first_of("/\\") != std::string::npos)
        return std::nullopt;
    return path;
}

std::mutex gServersMutex;

std::set<HMODULE>& loadedServers()
{
    static auto* servers = new std::set<HMODULE>(); // outlives the static destructors
    return *servers;
}

// The module, loaded once for the process.
HMODULE loadServer(const std::string& path)
{
    // Not under the lock: the module's initialisers may ask for classes.
    HMODULE module = LoadLibrary(path.c_str());
    if (!module)
        return nullptr;
    std::lock_guard<std::mutex> lock(gServersMutex);
    if (!loadedServers().insert(module).second)
        FreeLibrary(module); // the first load holds it
    return module;
}

template <class Entry>
Entry exportOf(HMODULE module, const char* name)
{
    return reinterpret_cast<Entry>(reinterpret_cast<void (*)()>(GetProcAddress(module, name)));
}

// "major.minor" in hexadecimal, each of one to four digits.
bool parseVersion(const char* text, WORD& major, WORD& minor)
{
    auto number = [&text](WORD& out) {
        unsigned value = 0;
        int digits = 0;
        for (; digits < 5; ++digits, ++text) {
            char c = *text;
            int digit = c >= '0' && c <= '9' ? c - '0'
                        : c >= 'a' && c <= 'f' ? c - 'a' + 10
                        : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                               : -1;
            if (digit < 0)
                break;
            value = value * 16 + static_cast<unsigned>(digit);
        }
        out = static_cast<WORD>(value);
        return digits >= 1 && digits <= 4;
    };
    if (!number(major) || *text++ != '.' || !number(minor))
        return false;
    return *text == '\0';
}

} // namespace

namespace tw::ole {

std::string registryForm(REFGUID guid)
{
    char text[39];
    std::snprintf(text, sizeof text, "{%08lX-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}",
                  static_cast<unsigned long>(guid.Data1), guid.Data2, guid.Data3, guid.Data4[0], guid.Data4[1],
                  guid.Data4[2], guid.Data4[3], guid.Data4[4], guid.Data4[5], guid.Data4[6], guid.Data4[7]);
    return text;
}

bool isProgramId(std::u16string_view text)
{
    if (text.empty() || text.size() > 39 || (text.front() >= '0' && text.front() <= '9'))
        return false;
    for (char16_t c : text) {
        const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        const bool digit = c >= '0' && c <= '9';
        if (!letter && !digit && c != '.' && c != '_')
            return false;
    }
    return true;
}

HRESULT storedClassObject(REFCLSID clsid, REFIID iid, void** object)
{
    *object = nullptr;
    std::optional<std::string> path = modulePathAt("CLSID\\" + registryForm(clsid) + "\\InprocServer32");
    if (!path)
        return REGDB_E_CLASSNOTREG;
    HMODULE module = loadServer(*path);
    if (!module)
        return CO_E_DLLNOTFOUND;
    auto entry = exportOf<LPFNGETCLASSOBJECT>(module, "DllGetClassObject");
    if (!entry)
        return CO_E_ERRORINDLL;
    HRESULT hr = entry(clsid, iid, object);
    if (FAILED(hr)) {
        *object = nullptr;
        return hr;
    }
    return *object ? hr : CO_E_ERRORINDLL;
}

HRESULT storedTypeLib(REFGUID libid, WORD major, WORD minor, const TWTYPELIBDESC** description)
{
    *description = nullptr;
    const std::string libraryKey = "TypeLib\\" + registryForm(libid);
    HKEY key = nullptr;
    if (RegOpenKeyEx(HKEY_CLASSES_ROOT, libraryKey.c_str(), 0, KEY_ENUMERATE_SUB_KEYS, &key) != ERROR_SUCCESS)
        return TYPE_E_LIBNOTREGISTERED;
    // The version of that major whose minor is the highest at or above the one asked.
    std::string best;
    WORD bestMinor = 0;
    char name[256];
    for (DWORD i = 0;; ++i) {
        DWORD length = sizeof name;
        LONG status = RegEnumKeyEx(key, i, name, &length, nullptr, nullptr, nullptr, nullptr);
        if (status == ERROR_MORE_DATA)
            continue;
        if (status != ERROR_SUCCESS)
            break;
        WORD keyMajor = 0, keyMinor = 0;
        if (!parseVersion(name, keyMajor, keyMinor) || keyMajor != major || keyMinor < minor)
            continue;
        if (best.empty() || keyMinor > bestMinor) {
            best = name;
            bestMinor = keyMinor;
        }
    }
    RegCloseKey(key);
    if (best.empty())
        return TYPE_E_LIBNOTREGISTERED;
    std::optional<std::string> path = modulePathAt(libraryKey + "\\" + best + "\\0\\win32");
    if (!path)
        return TYPE_E_LIBNOTREGISTERED;
    HMODULE module = loadServer(*path);
    if (!module)
        return TYPE_E_CANTLOADLIBRARY;
    auto entry = exportOf<TWGETTYPELIBDESCRIPTION>(module, "twGetTypeLibDescription");
    const TWTYPELIBDESC* found = nullptr;
    if (!entry || FAILED(entry(libid, major, bestMinor, &found)) || !found)
        return TYPE_E_CANTLOADLIBRARY;
    if (found->libid != libid || found->majorVersion != major || found->minorVersion < minor)
        return TYPE_E_CANTLOADLIBRARY;
    *description = found;
    return S_OK;
}

} // namespace tw::ole

HRESULT CLSIDFromProgID(LPCOLESTR progId, LPCLSID clsid)
{
    if (!clsid)
        return E_POINTER;
    *clsid = {};
    if (!progId || !tw::ole::isProgramId(progId))
        return CO_E_CLASSSTRING;
    HKEY key = nullptr;
    const std::string subKey = twAnsiFromWide(progId) + "\\CLSID";
    if (RegOpenKeyEx(HKEY_CLASSES_ROOT, subKey.c_str(), 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS)
        return CO_E_CLASSSTRING;
    char buffer[64];
    DWORD type = REG_NONE;
    DWORD size = sizeof buffer;
    const LONG status = RegQueryValueEx(key, "", nullptr, &type, reinterpret_cast<LPBYTE>(buffer), &size);
    RegCloseKey(key);
    if (status != ERROR_SUCCESS || type != REG_SZ)
        return CO_E_CLASSSTRING;
    std::string text(buffer, size);
    if (!text.empty() && text.back() == '\0')
        text.pop_back();
    return CLSIDFromString(twWideFromAnsi(text).c_str(), clsid);
}
