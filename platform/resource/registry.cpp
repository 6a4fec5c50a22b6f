// The process-wide register of module resources behind FindResource,
// LoadResource and EnumResourceNames. Each compiled script registers one block
// of records under the module it is linked into; a module's look-ups walk its
// blocks in registration order. The register is never destroyed, so modules
// that unload after the platform's statics are gone can still take their
// blocks away.
#include <platform/kernel.hpp>
#include <platform/resource.hpp>

#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace {

// A type or a name as one comparable text: "#<number>" for an integer, the
// upper-cased text otherwise. A text "#123" means the integer 123.
std::string keyOf(LPCSTR value)
{
    // Has to come first: an integer resource is a number in the shape of a pointer and must not be
    // read as text.
    if (IS_INTRESOURCE(value))
        return "#" + std::to_string(LOWORD(value));
    std::string text(value);
    // At most five digits get through, so stoul can't fail. "#007" becomes "#7" and matches the
    // integer 7, while "#70000" is above 0xFFFF and stays a text.
    if (text.size() > 1 && text.size() <= 6 && text[0] == '#'
        && text.find_first_not_of("0123456789", 1) == std::string::npos) {
        unsigned long number = std::stoul(text.substr(1));
        if (number <= 0xFFFF)
            return "#" + std::to_string(number);
    }
    // Only a to z are changed, so the result doesn't depend on the locale.
    for (char& c : text) {
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    }
    return text;
}

std::string keyOf(const char* text, WORD id)
{
    return text ? keyOf(static_cast<LPCSTR>(text)) : keyOf(MAKEINTRESOURCE(id));
}

// The null byte keeps the parts apart: "AB" with "C" and "A" with "BC" would otherwise give the
// same key. Neither part can contain one.
std::string joinKeys(const std::string& type, const std::string& name)
{
    std::string key = type;
    key += '\0';
    key += name;
    return key;
}

struct Record {
    std::string type;
    std::string name;
    bool nameIsInteger { false };
    WORD nameId { 0 };
    // Points at the module's own data, which is not copied.
    const BYTE* data { nullptr };
    DWORD size { 0 };
};

// The handles given out are addresses of entries in records, so that vector must not change once
// the block is registered. The block itself sits behind a unique_ptr, so it stays put when the
// list of blocks grows.
struct Block {
    HMODULE module { nullptr };
    const TwResourceEntry* entries { nullptr };
    std::vector<Record> records;
    std::unordered_map<std::string, std::size_t> byKey;

    // Compares addresses only and never reads through the pointer, so it can be asked about a
    // handle whose block is gone.
    bool holds(const Record* record) const
    {
        return !records.empty() && record >= records.data()
            && record < records.data() + records.size();
    }
};

// find and isLive take no lock themselves; the caller must hold the mutex, and keep it while using
// the record.
struct Registry {
    std::mutex mutex;
    std::vector<std::unique_ptr<Block>> blocks;

    const Record* find(HMODULE module, const std::string& key)
    {
        for (const auto& block : blocks) {
            if (block->module != module)
                continue;
            auto found = block->byKey.find(key);
            if (found != block->byKey.end())
                return &block->records[found->second];
        }
        return nullptr;
    }

    bool isLive(const Record* record)
    {
        for (const auto& block : blocks) {
            if (block->holds(record))
                return true;
        }
        return false;
    }
};

Registry& registry()
{
    static Registry* const instance = new Registry;
    return *instance;
}

HMODULE moduleOrProgram(HMODULE module)
{
    return module ? module : GetModuleHandle(nullptr);
}

// Only a cast, with no check. The result must go through isLive before it is read.
const Record* liveRecord(HRSRC resource)
{
    return reinterpret_cast<const Record*>(resource);
}

} // namespace

HRSRC FindResourceA(HMODULE module, LPCSTR name, LPCSTR type)
{
    // The integer 0 is a null pointer as well, so a resource numbered 0 can't be found this way.
    if (!name || !type)
        return nullptr;
    const std::string key = joinKeys(keyOf(type), keyOf(name));
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    const Record* record = r.find(moduleOrProgram(module), key);
    return reinterpret_cast<HRSRC>(const_cast<Record*>(record));
}

DWORD SizeofResource(HMODULE, HRSRC resource)
{
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    const Record* record = liveRecord(resource);
    // The module argument is ignored, since the record's address is enough. A handle whose block
    // was taken away gives 0.
    return r.isLive(record) ? record->size : 0;
}

HGLOBAL LoadResource(HMODULE, HRSRC resource)
{
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    const Record* record = liveRecord(resource);
    if (!r.isLive(record))
        return nullptr;
    return const_cast<BYTE*>(record->data);
}

LPVOID LockResource(HGLOBAL data)
{
    return data;
}

BOOL FreeResource(HGLOBAL)
{
    // LoadResource hands out the module's own data and allocates nothing, so there is nothing to
    // free.
    return FALSE;
}

BOOL EnumResourceNamesA(HMODULE module, LPCSTR type, ENUMRESNAMEPROCA callback, LONG_PTR param)
{
    if (!type || !callback)
        return FALSE;
    module = moduleOrProgram(module);
    const std::string typeKey = keyOf(type);

    // The names are copied out first: a callback may look resources up, or
    // load and unload modules, while the walk goes on.
    struct Name {
        std::string text;
        bool isInteger;
        WORD id;
    };
    std::vector<Name> names;
    {
        Registry& r = registry();
        std::lock_guard lock(r.mutex);
        std::unordered_set<std::string> seen;
        for (const auto& block : r.blocks) {
            if (block->module != module)
                continue;
            for (const Record& record : block->records) {
                // A name found in several blocks is reported once, at its first place, which is
                // also the block that find would choose.
                if (record.type == typeKey && seen.insert(record.name).second)
                    names.push_back({ record.name, record.nameIsInteger, record.nameId });
            }
        }
    }
    if (names.empty())
        return FALSE;
    for (Name& name : names) {
        // A text name is passed in its upper-cased form and points into the local copy, so it
        // lasts only until this function returns.
        LPSTR argument = name.isInteger ? MAKEINTRESOURCE(name.id) : name.text.data();
        // The lock is no longer held here. The mutex isn't recursive, so a callback that looked up
        // a resource under it would deadlock.
        if (!callback(module, type, argument, param))
            return FALSE;
    }
    return TRUE;
}

void twRegisterResources(const TwResourceEntry* entries, DWORD count)
{
    if (!entries)
        return;
    auto block = std::make_unique<Block>();
    // The table is part of the module that registers it, so its address tells which module that
    // is.
    block->module = twModuleFromAddress(entries);
    block->entries = entries;
    block->records.reserve(count);
    for (DWORD i = 0; i < count; ++i) {
        const TwResourceEntry& entry = entries[i];
        Record record;
        record.type = keyOf(entry.typeName, entry.typeId);
        record.name = keyOf(entry.name, entry.nameId);
        record.nameIsInteger = entry.name == nullptr;
        record.nameId = entry.nameId;
        record.data = entry.data;
        record.size = entry.size;
        // emplace keeps the first entry if a type and name occur twice. The index is taken before
        // the record is appended, so it is that of the new record.
        block->byKey.emplace(joinKeys(record.type, record.name), block->records.size());
        block->records.push_back(std::move(record));
    }
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    r.blocks.push_back(std::move(block));
}

void twUnregisterResources(const TwResourceEntry* entries)
{
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    // The table's address identifies the block. Handles into it are no longer live from here on,
    // and an unknown address removes nothing.
    std::erase_if(r.blocks, [entries](const auto& block) { return block->entries == entries; });
}
