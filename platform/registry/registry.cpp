// The registry's calls: the predefined roots, the handles of open keys, and
// each call on the tree of its root's file.
#include "store.hpp"

#include <platform/registry.hpp>

#include <algorithm>
#include <array>
#include <cstring>
#include <functional>
#include <map>
#include <mutex>
#include <optional>

namespace tw::registry {
namespace {

// The store's calls answer these codes straight through to the caller of a registry function, so a
// mismatch would report the wrong error; the build stops instead.
static_assert(kDwordType == REG_DWORD && kBadStore == ERROR_BADDB && kStoreNotWritten == ERROR_CANTWRITE);

constexpr ULONG_PTR kFirstRoot = 0x80000000ul;
// The position in this array is the handle's number less kFirstRoot, so 0x80000002 gives index 2,
// "HKEY_LOCAL_MACHINE". The name is also the base of the root's file name, so a changed order or
// spelling leads a handle to another file.
constexpr std::array<const char*, 4> kRootNames { "HKEY_CLASSES_ROOT", "HKEY_CURRENT_USER", "HKEY_LOCAL_MACHINE",
                                                  "HKEY_USERS" };
// Handles of open keys count up from here and stay below the roots.
constexpr ULONG_PTR kFirstHandle = 0x100;

// Holds a path and not a pointer to a Key: a tree is thrown away and built anew when its file
// changed, and the path is looked up again in each call.
struct OpenKey {
    std::size_t root { 0 };
    std::vector<std::string> path;
    REGSAM access { 0 };
};

// Everything of the area, under one lock.
struct Registry {
    // Not recursive: the bodies given to readKey and changeKey run while it is held, so a registry
    // function called from one of them would block forever.
    std::mutex lock;
    std::array<std::unique_ptr<RootFile>, kRootNames.size()> roots;
    std::map<ULONG_PTR, OpenKey> handles;
    ULONG_PTR nextHandle { kFirstHandle };

    RootFile& root(std::size_t index)
    {
        // A root's object is made on first use, and its file is not looked at until read() or
        // change(). The caller holds the lock.
        if (!roots[index])
            roots[index] = std::make_unique<RootFile>(kRootNames[index]);
        return *roots[index];
    }
};

Registry& registry()
{
    // Never destroyed: a static destructor of another module may still
    // close a key.
    static Registry* const instance = new Registry;
    // The initialization of a local static is thread-safe, so first calls from two threads get the
    // same object.
    return *instance;
}

ULONG_PTR numberOf(HKEY key)
{
    return reinterpret_cast<ULONG_PTR>(key);
}

// The key a handle names: its root, its path and what it may do.
std::optional<OpenKey> resolve(Registry& r, HKEY key)
{
    const ULONG_PTR number = numberOf(key);
    // Predefined roots are worked out from their number and are not in the map. They have an empty
    // path, which find() answers with the root of the tree.
    if (number >= kFirstRoot && number < kFirstRoot + kRootNames.size())
        return OpenKey { number - kFirstRoot, {}, KEY_ALL_ACCESS };
    auto found = r.handles.find(number);
    if (found == r.handles.end())
        return std::nullopt;
    // A copy, so the caller's path stays valid while newHandle() adds to the map.
    return found->second;
}

// Appends the names of `subKey` to `path`; false for a name too long or a
// path deeper than the store keeps.
bool appendPath(std::vector<std::string>& path, LPCSTR subKey)
{
    if (!subKey)
        return true;
    std::string_view rest(subKey);
    // Splits at backslashes and drops empty names: "\Software\\Acme\" appends "Software" and
    // "Acme". A null or empty text appends nothing and so names the base key itself. On false some
    // names may already be appended, so callers give up the path.
    while (!rest.empty()) {
        const std::size_t separator = rest.find('\\');
        const std::string_view name = rest.substr(0, separator);
        if (name.size() > kMaxKeyName)
            return false;
        if (!name.empty()) {
            // The path already holds the base key's names, so the limit counts from the root and
            // not from the handle.
            if (path.size() == kMaxDepth)
                return false;
            path.emplace_back(name);
        }
        if (separator == std::string_view::npos)
            break;
        rest.remove_prefix(separator + 1);
    }
    return true;
}

HKEY newHandle(Registry& r, OpenKey key)
{
    // Skips numbers still in use and starts over at kFirstHandle on reaching the roots: after
    // 0x7FFFFFFF comes 0x100. Counting on, instead of taking the lowest free number, keeps a
    // closed handle invalid until the count comes round again.
    while (r.handles.contains(r.nextHandle) || r.nextHandle >= kFirstRoot)
        r.nextHandle = r.nextHandle >= kFirstRoot ? kFirstHandle : r.nextHandle + 1;
    const ULONG_PTR number = r.nextHandle++;
    r.handles.emplace(number, std::move(key));
    return reinterpret_cast<HKEY>(number);
}

bool allows(const OpenKey& key, REGSAM right)
{
    // Each bit of `right` must be granted; sharing one of several is not enough.
    return (key.access & right) == right;
}

// The calls on the key a handle names: under the area's lock, once the
// handle is known and allows `right`, `body` runs on the key as its root's
// file holds it now (another handle may have deleted it since).
LONG readKey(HKEY key, REGSAM right, const std::function<LONG(Key& target, RootFile& root)>& body)
{
    Registry& r = registry();
    std::lock_guard guard(r.lock);
    std::optional<OpenKey> open = resolve(r, key);
    if (!open)
        return ERROR_INVALID_HANDLE;
    // Handle and rights are checked before the file is touched, so a refused call does no reading.
    if (!allows(*open, right))
        return ERROR_ACCESS_DENIED;
    RootFile& root = r.root(open->root);
    // The lookup has to be inside the callback, since read() may replace the whole tree first. The
    // pointer given to `body` is good until `body` returns.
    return root.read([&](Key& tree) -> LONG {
        Key* target = find(tree, open->path);
        return target ? body(*target, root) : ERROR_KEY_DELETED;
    });
}

// The writing counterpart of readKey. `body` sets `changed` when it altered the tree; left false,
// the file is not written. A body should alter nothing before it answers an error, because the
// tree in memory is not restored then.
LONG changeKey(HKEY key, REGSAM right, const std::function<LONG(Key& target, bool& changed)>& body)
{
    Registry& r = registry();
    std::lock_guard guard(r.lock);
    std::optional<OpenKey> open = resolve(r, key);
    if (!open)
        return ERROR_INVALID_HANDLE;
    if (!allows(*open, right))
        return ERROR_ACCESS_DENIED;
    return r.root(open->root).change([&](Key& tree, bool& changed) -> LONG {
        Key* target = find(tree, open->path);
        return target ? body(*target, changed) : ERROR_KEY_DELETED;
    });
}

// Copies `text` into a caller's buffer of `capacity` characters, answering
// ERROR_MORE_DATA when the text and its terminator do not fit.
LONG copyName(const std::string& text, LPSTR buffer, LPDWORD capacity)
{
    if (!capacity || !buffer)
        return ERROR_INVALID_PARAMETER;
    // The capacity counts the terminator, the length answered does not: "Editor" needs 7 and
    // answers 6. When the name does not fit, `capacity` is left as it was.
    if (text.size() + 1 > *capacity)
        return ERROR_MORE_DATA;
    std::memcpy(buffer, text.c_str(), text.size() + 1);
    *capacity = static_cast<DWORD>(text.size());
    return ERROR_SUCCESS;
}

LONG copyData(const Value& value, LPDWORD type, LPBYTE data, LPDWORD size)
{
    if (type)
        *type = value.type;
    // Without a size the caller can ask for the type alone; a buffer of unknown size is refused.
    if (!size)
        return data ? ERROR_INVALID_PARAMETER : ERROR_SUCCESS;
    const DWORD needed = static_cast<DWORD>(value.data.size());
    // A null `data` asks for the size and succeeds. With 4 bytes stored and room for 2, the size
    // becomes 4, the buffer stays untouched and the type has already been answered.
    if (data && *size < needed) {
        *size = needed;
        return ERROR_MORE_DATA;
    }
    if (data)
        std::memcpy(data, value.data.data(), needed);
    *size = needed;
    return ERROR_SUCCESS;
}

} // namespace
} // namespace tw::registry

using namespace tw::registry;

std::string twRegistryDirectory()
{
    return storeDirectory();
}

// Drops the open handles and the cached trees, while the files stay as they are. nextHandle is not
// set back, so a handle from before the reset does not at once name a newly opened key.
void twResetRegistry()
{
    Registry& r = registry();
    std::lock_guard guard(r.lock);
    r.handles.clear();
    for (auto& root : r.roots) {
        if (root)
            root->forget();
    }
}

LONG RegOpenKeyEx(HKEY key, LPCSTR subKey, DWORD, REGSAM access, PHKEY result)
{
    if (!result)
        return ERROR_INVALID_PARAMETER;
    *result = nullptr;
    Registry& r = registry();
    std::lock_guard guard(r.lock);
    std::optional<OpenKey> base = resolve(r, key);
    if (!base)
        return ERROR_INVALID_HANDLE;
    // The new handle carries the whole path from the root, so it keeps working after the base
    // handle is closed.
    OpenKey opened { base->root, base->path, access };
    if (!appendPath(opened.path, subKey))
        return ERROR_INVALID_PARAMETER;
    const LONG found = r.root(opened.root).read([&](Key& tree) -> LONG {
        if (find(tree, opened.path))
            return ERROR_SUCCESS;
        // Tells a missing subkey from a base key that was deleted while its handle was open.
        return find(tree, base->path) ? ERROR_FILE_NOT_FOUND : ERROR_KEY_DELETED;
    });
    if (found != ERROR_SUCCESS)
        return found;
    *result = newHandle(r, std::move(opened));
    return ERROR_SUCCESS;
}

LONG RegCreateKeyEx(HKEY key, LPCSTR subKey, DWORD, LPSTR, DWORD options, REGSAM access, LPSECURITY_ATTRIBUTES,
                    PHKEY result, LPDWORD disposition)
{
    if (!result)
        return ERROR_INVALID_PARAMETER;
    *result = nullptr;
    // Each key is written to the root's file, so there is no place for one that should vanish on
    // its own.
    if (options != REG_OPTION_NON_VOLATILE)
        return ERROR_INVALID_PARAMETER;
    Registry& r = registry();
    std::lock_guard guard(r.lock);
    std::optional<OpenKey> base = resolve(r, key);
    if (!base)
        return ERROR_INVALID_HANDLE;
    OpenKey opened { base->root, base->path, access };
    if (!appendPath(opened.path, subKey))
        return ERROR_INVALID_PARAMETER;
    bool made = false;
    // Goes through change() even when the key turns out to exist, so the call needs a store
    // directory it can make or use, and the lock file.
    const LONG outcome = r.root(opened.root).change([&](Key& tree, bool& changed) -> LONG {
        Key* parent = find(tree, base->path);
        // A deleted base key is reported and not made again on the way to its subkey.
        if (!parent)
            return ERROR_KEY_DELETED;
        Key* walk = parent;
        // Starts behind the base key's names: with the base "Software" and the subkey
        // "Acme\Editor" it walks indexes 1 and 2.
        for (std::size_t i = base->path.size(); i < opened.path.size(); ++i) {
            bool step = false;
            // Opening existing keys does not need this right. The refusal comes at the first
            // missing name, before anything was made, so the tree is unaltered.
            if (!walk->child(opened.path[i]) && !allows(*base, KEY_CREATE_SUB_KEY))
                return ERROR_ACCESS_DENIED;
            walk = &walk->childOrNew(opened.path[i], step);
            made = made || step;
        }
        // Stays false when the whole path existed, which spares the file a write.
        changed = made;
        return ERROR_SUCCESS;
    });
    if (outcome != ERROR_SUCCESS)
        return outcome;
    // Reached after the file was written, so a failed write yields neither a disposition nor a
    // handle.
    if (disposition)
        *disposition = made ? REG_CREATED_NEW_KEY : REG_OPENED_EXISTING_KEY;
    *result = newHandle(r, std::move(opened));
    return ERROR_SUCCESS;
}

LONG RegCloseKey(HKEY key)
{
    Registry& r = registry();
    std::lock_guard guard(r.lock);
    const ULONG_PTR number = numberOf(key);
    // Closing a predefined root succeeds and does nothing; the root stays usable.
    if (number >= kFirstRoot && number < kFirstRoot + kRootNames.size())
        return ERROR_SUCCESS;
    return r.handles.erase(number) ? ERROR_SUCCESS : ERROR_INVALID_HANDLE;
}

LONG RegDeleteKey(HKEY key, LPCSTR subKey)
{
    Registry& r = registry();
    std::lock_guard guard(r.lock);
    std::optional<OpenKey> base = resolve(r, key);
    if (!base)
        return ERROR_INVALID_HANDLE;
    std::vector<std::string> path = base->path;
    if (!appendPath(path, subKey))
        return ERROR_INVALID_PARAMETER;
    // No name was appended, so the path is the handle's own key. Stopping here also guarantees the
    // last name that path.end() - 1 and path.back() need below.
    if (path.size() == base->path.size())
        return ERROR_ACCESS_DENIED;
    return r.root(base->root).change([&](Key& tree, bool& changed) -> LONG {
        if (!find(tree, base->path))
            return ERROR_KEY_DELETED;
        Key* doomed = find(tree, path);
        if (!doomed)
            return ERROR_FILE_NOT_FOUND;
        // A key with subkeys is refused, since removeChild() would take the whole branch with it.
        if (!doomed->children.empty())
            return ERROR_ACCESS_DENIED;
        const std::vector<std::string> parentPath(path.begin(), path.end() - 1);
        // The parent is certain to exist, because `doomed` was just found through it. Other
        // handles to the deleted key stay in the map and answer ERROR_KEY_DELETED from now on.
        find(tree, parentPath)->removeChild(path.back());
        changed = true;
        return ERROR_SUCCESS;
    });
}

LONG RegDeleteValue(HKEY key, LPCSTR name)
{
    return changeKey(key, KEY_SET_VALUE, [&](Key& target, bool& changed) -> LONG {
        if (!target.removeValue(name ? name : ""))
            return ERROR_FILE_NOT_FOUND;
        changed = true;
        return ERROR_SUCCESS;
    });
}

LONG RegSetValueEx(HKEY key, LPCSTR name, DWORD, DWORD type, const BYTE* data, DWORD size)
{
    const std::string valueName = name ? name : "";
    // The same limits as in parseValue(): a longer name or larger data would be written, and then
    // the whole file would be refused when read back.
    if (valueName.size() > kMaxValueName || size > kMaxData || (!data && size != 0))
        return ERROR_INVALID_PARAMETER;
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    return changeKey(key, KEY_SET_VALUE, [&](Key& target, bool& changed) -> LONG {
        Value* value = target.value(valueName);
        // Setting what is already there leaves `changed` false, so neither the file nor its time
        // changes.
        if (value && value->type == type && value->data == bytes)
            return ERROR_SUCCESS;
        // A new value goes to the end, so the indexes of RegEnumValue stay as they were. An
        // existing one keeps the spelling of its name.
        if (!value) {
            target.values.push_back({ valueName, type, {} });
            value = &target.values.back();
        }
        value->type = type;
        value->data = bytes;
        changed = true;
        return ERROR_SUCCESS;
    });
}

LONG RegQueryValueEx(HKEY key, LPCSTR name, LPDWORD, LPDWORD type, LPBYTE data, LPDWORD size)
{
    return readKey(key, KEY_QUERY_VALUE, [&](Key& target, RootFile&) -> LONG {
        const Value* value = target.value(name ? name : "");
        return value ? copyData(*value, type, data, size) : ERROR_FILE_NOT_FOUND;
    });
}

LONG RegEnumValue(HKEY key, DWORD index, LPSTR name, LPDWORD nameLength, LPDWORD, LPDWORD type, LPBYTE data,
                  LPDWORD dataSize)
{
    return readKey(key, KEY_QUERY_VALUE, [&](Key& target, RootFile&) -> LONG {
        // Indexes follow the order of the stored values; deleting one moves those behind it down
        // by one.
        if (index >= target.values.size())
            return ERROR_NO_MORE_ITEMS;
        const Value& value = target.values[index];
        // Checked before copyName(), which overwrites the name's capacity with its length.
        // Otherwise a retry with a larger data buffer would come up short: "Count" would have
        // turned 16 into 5, where 6 are needed.
        if (dataSize && data && *dataSize < value.data.size()) {
            *dataSize = static_cast<DWORD>(value.data.size());
            return ERROR_MORE_DATA;
        }
        const LONG named = copyName(value.name, name, nameLength);
        if (named != ERROR_SUCCESS)
            return named;
        return copyData(value, type, data, dataSize);
    });
}

LONG RegEnumKeyEx(HKEY key, DWORD index, LPSTR name, LPDWORD nameLength, LPDWORD, LPSTR keyClass,
                  LPDWORD classLength, PFILETIME lastWrite)
{
    return readKey(key, KEY_ENUMERATE_SUB_KEYS, [&](Key& target, RootFile& root) -> LONG {
        // Subkeys are numbered in the order of their names, so a key made or deleted between two
        // calls can shift the indexes behind it.
        if (index >= target.children.size())
            return ERROR_NO_MORE_ITEMS;
        const LONG named = copyName(target.children[index]->name, name, nameLength);
        if (named != ERROR_SUCCESS)
            return named;
        // The store keeps no class names, so an empty one is answered.
        if (keyClass && classLength && *classLength > 0)
            keyClass[0] = 0;
        if (classLength)
            *classLength = 0;
        // Times are kept per file, so each key of a root answers the same one.
        if (lastWrite)
            *lastWrite = root.lastWrite();
        return ERROR_SUCCESS;
    });
}

LONG RegQueryInfoKey(HKEY key, LPSTR keyClass, LPDWORD classLength, LPDWORD, LPDWORD subKeys,
                     LPDWORD maxSubKeyLength, LPDWORD maxClassLength, LPDWORD values, LPDWORD maxValueNameLength,
                     LPDWORD maxValueLength, LPDWORD securityDescriptor, PFILETIME lastWrite)
{
    return readKey(key, KEY_QUERY_VALUE, [&](Key& target, RootFile& root) -> LONG {
        // The longest length without a terminator, 0 for no items: "Acme" and "Editor" give 6, and
        // a buffer for RegEnumKeyEx needs 7.
        auto longest = [](const auto& items, auto length) {
            DWORD most = 0;
            for (const auto& item : items)
                most = std::max(most, static_cast<DWORD>(length(item)));
            return most;
        };
        if (keyClass && classLength && *classLength > 0)
            keyClass[0] = 0;
        if (classLength)
            *classLength = 0;
        if (subKeys)
            *subKeys = static_cast<DWORD>(target.children.size());
        if (maxSubKeyLength)
            *maxSubKeyLength = longest(target.children, [](const auto& k) { return k->name.size(); });
        if (maxClassLength)
            *maxClassLength = 0;
        if (values)
            *values = static_cast<DWORD>(target.values.size());
        if (maxValueNameLength)
            *maxValueNameLength = longest(target.values, [](const Value& v) { return v.name.size(); });
        if (maxValueLength)
            *maxValueLength = longest(target.values, [](const Value& v) { return v.data.size(); });
        if (securityDescriptor)
            *securityDescriptor = 0;
        if (lastWrite)
            *lastWrite = root.lastWrite();
        return ERROR_SUCCESS;
    });
}
