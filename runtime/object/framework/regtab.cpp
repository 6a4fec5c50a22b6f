// Registry tables: keys opened by path, their values as KelData, the two
// iterators, and the conversion of a key tree to and from a KelTable.
#include <regtab.hpp>

#include <table.hpp>

#include <string>
#include <vector>

namespace {

// The registry's name buffers hold 260 characters and the terminator.
constexpr DWORD kNameBuffer = 261;
// A value of another kind than the one asked for.
constexpr long kWrongKind = 1630;

// The result points at the text of s, so it may be used only while s is alive and unchanged. A
// null text becomes "", because popSub builds a std::string from the result and that must not be
// given a null pointer.
const char* textOf(const KelString& s)
{
    const char* text = s;
    return text ? text : "";
}

} // namespace

// ==== construction

KelRegistryTable::KelRegistryTable(const KelString& path, HKEY root)
{
    openKey(path, root);
}

KelRegistryTable::KelRegistryTable(const KelString& company, const KelString& product, const KelString& version,
                                   HKEY root)
{
    openKey(company, product, version, root);
}

// The parent's open handle becomes fRoot here, and fParent holds a reference to the parent for as
// long as this object exists. A null parent gives a null root, under which no key can be opened,
// so fKey stays null.
KelRegistryTable::KelRegistryTable(const KelString& path, const KelRef<KelRegistryTable>& parent)
    : fParent(parent)
{
    openKey(path, parent ? parent->fKey : nullptr);
}

KelRegistryTable::KelRegistryTable(const KelString& company, const KelString& product, const KelString& version,
                                   const KelRef<KelRegistryTable>& parent)
    : fParent(parent)
{
    openKey(company, product, version, parent ? parent->fKey : nullptr);
}

// The delegated constructor has already opened or created the key when the body runs, so the
// table's entries are written straight into it.
KelRegistryTable::KelRegistryTable(const KelString& path, const KelRef<KelRegistryTable>& parent, KelTable& table)
    : KelRegistryTable(path, parent)
{
    buildRegTableEntry(table);
}

KelRegistryTable::KelRegistryTable(const KelString& company, const KelString& product, const KelString& version,
                                   const KelRef<KelRegistryTable>& parent, KelTable& table)
    : KelRegistryTable(company, product, version, parent)
{
    buildRegTableEntry(table);
}

KelRegistryTable::KelRegistryTable(const KelRegistryTable& other)
    : KelObject(other), fRoot(other.fRoot), fParent(other.fParent), fPath(other.fPath)
{
    // Opening with no subkey gives a second handle to the same key. Each copy can then close its
    // own handle in its destructor without ending the other's.
    if (other.fKey && RegOpenKeyEx(other.fKey, nullptr, 0, KEY_ALL_ACCESS, &fKey) != ERROR_SUCCESS)
        fKey = nullptr;
}

KelRegistryTable::~KelRegistryTable()
{
    closeKey();
}

KelRegistryTable& KelRegistryTable::operator=(const KelRegistryTable& other)
{
    // Assigned to itself, the object would close its handle and then find no key in other to
    // reopen.
    if (&other == this)
        return *this;
    KelObject::operator=(other);
    // Closing also sets fKey to null, which is what it must stay when other has no open key.
    closeKey();
    fRoot = other.fRoot;
    fParent = other.fParent;
    fPath = other.fPath;
    if (other.fKey && RegOpenKeyEx(other.fKey, nullptr, 0, KEY_ALL_ACCESS, &fKey) != ERROR_SUCCESS)
        fKey = nullptr;
    return *this;
}

// For example "Acme", "Editor" and "2.0" give "Acme\Editor\2.0". An empty part is not left out;
// its separators remain.
KelString KelRegistryTable::joined(const KelString& company, const KelString& product, const KelString& version)
{
    return company + "\\" + product + "\\" + version;
}

// ==== keys

void KelRegistryTable::openKey(const KelString& path, HKEY root)
{
    // The root and path are recorded before the attempt and stay recorded when it fails, because
    // pushKey and popKey work from them and not from the handle. RegCreateKeyEx opens an existing
    // key or creates a missing one with the levels above it, so merely opening a path here brings
    // it into being.
    closeKey();
    fRoot = root;
    fPath = path;
    HKEY opened = nullptr;
    if (keep(RegCreateKeyEx(root, textOf(path), 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr,
                            &opened, nullptr)) == ERROR_SUCCESS)
        fKey = opened;
}

void KelRegistryTable::openKey(const KelString& company, const KelString& product, const KelString& version,
                               HKEY root)
{
    openKey(joined(company, product, version), root);
}

// The longer path is opened again from fRoot, not from the current handle: "Acme\Editor" with
// "2.0" opens "Acme\Editor\2.0". With an empty path sub stands alone, so that no path begins with
// a separator.
void KelRegistryTable::pushKey(const KelString& sub)
{
    openKey(fPath.isEmpty() ? sub : fPath + "\\" + sub, fRoot);
}

// Only the recorded path is shortened; the open key stays what it was until popKey reopens by that
// path.
KelString& KelRegistryTable::popSub()
{
    const std::string path = textOf(fPath);
    const std::size_t last = path.rfind('\\');
    // "Acme\Editor\2.0" becomes "Acme\Editor", and a path of one level becomes empty.
    fPath = last == std::string::npos ? KelString("") : KelString(path.substr(0, last).c_str());
    return fPath;
}

KelRef<KelRegistryTable> KelRegistryTable::popKey()
{
    popSub();
    // openKey assigns fPath from its argument, so it is given a copy and not a reference to the
    // member it overwrites.
    openKey(KelString(fPath), fRoot);
    return KelRef<KelRegistryTable>(this);
}

// A null fKey marks the closed state, so a second call, such as the destructor's after a reopening
// that failed, does nothing.
void KelRegistryTable::closeKey()
{
    if (!fKey)
        return;
    keep(RegCloseKey(fKey));
    fKey = nullptr;
}

// Unlike openKey this never creates the key. On true the caller owns the handle in opened and has
// to close it; on false there is none to close. Full access is asked for, so a key that refuses it
// counts as absent.
bool KelRegistryTable::keyExists(const KelString& path, HKEY& opened, HKEY parent)
{
    opened = nullptr;
    return RegOpenKeyEx(parent, textOf(path), 0, KEY_ALL_ACCESS, &opened) == ERROR_SUCCESS;
}

bool KelRegistryTable::localKeyExists(const KelString& sub)
{
    HKEY opened = nullptr;
    if (!fKey || !keyExists(sub, opened, fKey))
        return false;
    RegCloseKey(opened);
    return true;
}

// The constructor goes through openKey, so asking for a missing subkey creates it. Ask
// localKeyExists first where that matters.
KelRef<KelRegistryTable> KelRegistryTable::getRegKey(const KelString& sub)
{
    return KelRef<KelRegistryTable>(new KelRegistryTable(sub, KelRef<KelRegistryTable>(this)));
}

// RegDeleteKey refuses a key that still has subkeys; removeAllKey with a name empties the key
// first.
void KelRegistryTable::removeKey(const KelString& sub)
{
    keep(RegDeleteKey(fKey, textOf(sub)));
}

// This removes the subkeys with everything below them, but leaves this key and its own values in
// place.
void KelRegistryTable::removeAllKey()
{
    // The names first: deleting while enumerating would shift the indexes.
    std::vector<KelString> names;
    KelString name;
    KelRef<KelRegistryTable> sub;
    // The call that fails and ends the loop also sets sub to null, so the last subkey's handle is
    // let go before the deleting begins.
    for (long i = 0; getKey(i, name, sub) == ERROR_SUCCESS; ++i)
        names.push_back(name);
    for (const KelString& each : names)
        removeAllKey(each);
}

void KelRegistryTable::removeAllKey(const KelString& sub)
{
    {
        // The inner block closes the handle on the subkey before removeKey deletes it. The
        // recursion works from the bottom up: for A holding B holding C, the order is C, B, A.
        KelRegistryTable below(sub, KelRef<KelRegistryTable>(this));
        below.removeAllKey();
    }
    removeKey(sub);
}

// ==== values

void KelRegistryTable::setValue(KelString name, KelData& value)
{
    // The kind of the value picks the registry type: a string is stored as REG_SZ, everything else
    // is converted to a number and stored as REG_DWORD.
    if (value.getType() == kelStringType) {
        const KelString text(value);
        const char* bytes = textOf(text);
        // The size counts the terminator too, so "abc" is written as 4 bytes.
        keep(RegSetValueEx(fKey, textOf(name), 0, REG_SZ, reinterpret_cast<const BYTE*>(bytes),
                           static_cast<DWORD>(text.length()) + 1));
        return;
    }
    // A REG_DWORD holds 32 bits; where unsigned long is wider, the upper bits are dropped.
    const DWORD number = static_cast<DWORD>(static_cast<unsigned long>(value));
    keep(RegSetValueEx(fKey, textOf(name), 0, REG_DWORD, reinterpret_cast<const BYTE*>(&number), sizeof number));
}

long KelRegistryTable::getStringValue(KelString& name, KelData& value)
{
    DWORD type = 0;
    DWORD size = 0;
    // Without a buffer the call reports only the size, which the second call then uses as its
    // capacity. If the value grew in between, the second call fails and its error is returned with
    // value untouched.
    long result = keep(RegQueryValueEx(fKey, textOf(name), nullptr, &type, nullptr, &size));
    if (result != ERROR_SUCCESS)
        return result;
    std::string bytes(size, '\0');
    result = keep(RegQueryValueEx(fKey, textOf(name), nullptr, &type, reinterpret_cast<BYTE*>(bytes.data()), &size));
    if (result != ERROR_SUCCESS)
        return result;
    bytes.resize(size);
    // The text ends at its terminator, or with the data when it has none.
    value = KelString(bytes.substr(0, bytes.find('\0')).c_str());
    return result;
}

long KelRegistryTable::getValue(long index, KelString& name, KelData& value)
{
    DWORD type = 0;
    long result = ERROR_SUCCESS;
    // A negative index looks the value up by name, and the kind that value has on entry says which
    // registry type is expected. From 0 up, the entry is found by position, name becomes an output
    // and no type is demanded.
    if (index < 0) {
        const DWORD expected = value.getType() == kelStringType ? REG_SZ : REG_DWORD;
        result = keep(RegQueryValueEx(fKey, textOf(name), nullptr, &type, nullptr, nullptr));
        if (result == ERROR_SUCCESS && type != expected)
            result = keep(kWrongKind);
    } else {
        char buffer[kNameBuffer];
        // The length goes in as the buffer's capacity. A longer name fails with ERROR_MORE_DATA,
        // which the value iterator takes as a reason to skip the entry, not to stop.
        DWORD length = kNameBuffer;
        result = keep(RegEnumValue(fKey, static_cast<DWORD>(index), buffer, &length, nullptr, &type, nullptr,
                                   nullptr));
        if (result == ERROR_SUCCESS)
            name = KelString(buffer);
    }
    if (result == ERROR_SUCCESS) {
        if (type == REG_DWORD) {
            DWORD number = 0;
            DWORD size = sizeof number;
            result = keep(RegQueryValueEx(fKey, textOf(name), nullptr, &type, reinterpret_cast<BYTE*>(&number), &size));
            // Data shorter than a DWORD would be read successfully but leave part of number unset
            // by the registry, so it is refused as the wrong kind.
            if (result == ERROR_SUCCESS && size != sizeof number)
                result = keep(kWrongKind);
            if (result == ERROR_SUCCESS)
                value = KelData(static_cast<unsigned long>(number));
        } else if (type == REG_SZ) {
            result = getStringValue(name, value);
        }
    }
    // A failure clears both arguments, including a name that was passed in. Callers that still
    // need the name hand over a copy, as valueExists and getRegString do.
    if (result != ERROR_SUCCESS) {
        name = KEL_NULL_STRING;
        value = KelData();
    }
    return result;
}

long KelRegistryTable::getKey(long index, KelString& name, KelRef<KelRegistryTable>& sub)
{
    char buffer[kNameBuffer];
    DWORD length = kNameBuffer;
    char keyClass[kNameBuffer];
    DWORD classLength = kNameBuffer;
    const long result = keep(RegEnumKeyEx(fKey, static_cast<DWORD>(index), buffer, &length, nullptr, keyClass,
                                          &classLength, nullptr));
    // The result speaks for the enumeration alone: after a success the subkey is opened by its own
    // constructor, and sub is set even if that opening fails.
    if (result != ERROR_SUCCESS) {
        name = KEL_NULL_STRING;
        sub = nullptr;
        return result;
    }
    name = KelString(buffer);
    sub = new KelRegistryTable(name, KelRef<KelRegistryTable>(this));
    return result;
}

bool KelRegistryTable::valueExists(const KelString& name, bool asString)
{
    KelString asked(name);
    // The empty value only carries the expected kind into getValue: a string asks for REG_SZ, a
    // plain KelData for REG_DWORD. A value stored as the other kind therefore counts as absent.
    KelData value = asString ? KelData(KelString("")) : KelData();
    return getValue(-1, asked, value) == ERROR_SUCCESS;
}

KelString KelRegistryTable::getRegString(const KelString& name)
{
    KelString asked(name);
    KelData value = KelData(KelString(""));
    // A missing value, one of another kind and a stored empty string all give ""; valueExists
    // tells them apart. getRegLong does the same with 0.
    if (getValue(-1, asked, value) != ERROR_SUCCESS)
        return KelString("");
    return KelString(value);
}

unsigned long KelRegistryTable::getRegLong(const KelString& name)
{
    KelString asked(name);
    KelData value;
    if (getValue(-1, asked, value) != ERROR_SUCCESS)
        return 0;
    return static_cast<unsigned long>(value);
}

void KelRegistryTable::setRegString(const KelString& name, KelString value)
{
    KelData data(value);
    setValue(name, data);
}

void KelRegistryTable::setRegLong(const KelString& name, unsigned long value)
{
    KelData data(value);
    setValue(name, data);
}

void KelRegistryTable::removeValue(const KelString& name)
{
    keep(RegDeleteValue(fKey, textOf(name)));
}

long KelRegistryTable::getNumValues()
{
    DWORD count = 0;
    // The count of values is the eighth argument, that of subkeys in getNumKeys the fifth. A
    // failure gives -1, which keeps it apart from an empty key's 0.
    if (keep(RegQueryInfoKey(fKey, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &count, nullptr, nullptr,
                             nullptr, nullptr)) != ERROR_SUCCESS)
        return -1;
    return static_cast<long>(count);
}

long KelRegistryTable::getNumKeys()
{
    DWORD count = 0;
    if (keep(RegQueryInfoKey(fKey, nullptr, nullptr, nullptr, &count, nullptr, nullptr, nullptr, nullptr, nullptr,
                             nullptr, nullptr)) != ERROR_SUCCESS)
        return -1;
    return static_cast<long>(count);
}

// ==== tables

KelTable& KelRegistryTable::getTable(KelTable& out)
{
    // Entries are added to out without clearing it first. A key with value x = 1 and a subkey B
    // holding y = 2 gives x: 1 and B: a nested table with y: 2.
    for (KelRegistryValueIterator values(this, true); !values.isDone(); values.next())
        out.set(KelAtom(textOf(values.getCurrentName())), values.getCurrent());
    for (KelRegistryKeyIterator keys(this); !keys.isDone(); keys.next()) {
        KelRegistryTable child(keys.getCurrentName(), KelRef<KelRegistryTable>(this));
        auto* nested = new KelTable(4);
        child.getTable(*nested);
        out.set(KelAtom(textOf(keys.getCurrentName())), KelData(nested));
    }
    return out;
}

void KelRegistryTable::buildRegTableEntry(KelTable& table)
{
    // The reverse of getTable: nested tables become subkeys, the rest become values. Entries
    // already in the key but not in the table stay, which is why setRegTableEntry removes the old
    // key first.
    for (long i = 0; i < table.getLength(); ++i) {
        const KelString name(table.getAtomFromIndex(i));
        KelData& value = table.get(i);
        if (value.getType() == kelTableType) {
            if (auto* nested = static_cast<KelTable*>(value)) {
                KelRegistryTable child(name, KelRef<KelRegistryTable>(this));
                child.buildRegTableEntry(*nested);
            }
        } else if (value.isPrimitiveType()) {
            // Any primitive is stored as an unsigned number, so getTable later gives back an
            // unsigned long, whatever kind it was here.
            setRegLong(name, static_cast<unsigned long>(value));
        } else {
            KelData text = value.transformToType(kelStringType);
            // A void result means the value has no text form, and such an entry is not written.
            if (text.getType() != kelVoidType)
                setRegString(name, KelString(text));
        }
    }
}

KelTable& KelRegistryTable::getRegTableEntry(const KelString& sub, KelTable& out)
{
    // This object stays on the subkey afterwards; popKey leads back.
    pushKey(sub);
    return getTable(out);
}

void KelRegistryTable::setRegTableEntry(const KelString& sub, KelTable& table)
{
    // The removal has to come before pushKey, since sub is named relative to the key that is open
    // now.
    if (localKeyExists(sub))
        removeAllKey(sub);
    pushKey(sub);
    buildRegTableEntry(table);
}

// ==== iterators

KelRegistryValueIterator::KelRegistryValueIterator(KelRegistryTable* table, bool start) : fTable(table)
{
    // The key iterator passes false: while its base is being constructed, next would still read
    // values through the base's readCurrent instead of keys.
    if (start)
        next();
}

KelRegistryValueIterator::~KelRegistryValueIterator() = default;

bool KelRegistryValueIterator::isDone()
{
    return !fTable || !fTable->getSystemKey() || fPosition < 0;
}

long KelRegistryValueIterator::readCurrent()
{
    return fTable->getValue(fPosition, fName, fValue);
}

void KelRegistryValueIterator::next()
{
    if (isDone())
        return;
    for (;;) {
        const long result = readCurrent();
        if (result == ERROR_SUCCESS) {
            // The position is already one past the entry held in fName and fValue. With two
            // entries, reading index 1 leaves 2, the next call fails there and sets -1, and only
            // then does isDone end the loop.
            ++fPosition;
            return;
        }
        // An entry that cannot be read is passed over; any other failure
        // (the key gone, its store unreadable) would fail at every index, so
        // it ends the walk.
        if (result != ERROR_MORE_DATA && result != kWrongKind) {
            fPosition = -1;
            return;
        }
        ++fPosition;
    }
}

long KelRegistryValueIterator::countItems()
{
    return fTable ? fTable->getNumValues() : -1;
}

KelRegistryKeyIterator::KelRegistryKeyIterator(KelRegistryTable* table) : KelRegistryValueIterator(table, false)
{
    // Here the object is a key iterator already, so the first entry is read by its own
    // readCurrent.
    next();
}

KelRegistryKeyIterator::~KelRegistryKeyIterator() = default;

long KelRegistryKeyIterator::readCurrent()
{
    const long result = fTable->getKey(fPosition, fName, fSub);
    // The value wraps the opened subkey. getKey sets fSub to null on failure, and the value is
    // then empty.
    fValue = fSub ? KelData(static_cast<const KelProbeObject*>(static_cast<KelRegistryTable*>(fSub))) : KelData();
    return result;
}

void KelRegistryKeyIterator::next()
{
    KelRegistryValueIterator::next();
}

long KelRegistryKeyIterator::countItems()
{
    return fTable ? fTable->getNumKeys() : -1;
}
