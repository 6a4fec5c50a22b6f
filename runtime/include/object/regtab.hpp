// KelRegistryTable: one key of the platform's registry as an object. It opens
// (making it when missing) a key by path under a root key or under another
// table, reads and writes the key's values as KelData (texts and 32-bit
// numbers), walks its values and sub-keys with two iterators, and turns a
// whole key tree into a KelTable and back, nested tables standing for
// sub-keys. The framework keeps an application's settings in such tables.
//
// No operation throws: every registry call's result is kept as the last
// error; a key that failed to open is null, and reads through it fail.
#pragma once

#include <iterate.hpp>
#include <keldata.hpp>
#include <kelref.hpp>
#include <object.hpp>
#include <string.hpp>

#include <platform/registry.hpp>

class KelRegistryTable : public KelObject {
public:
    KelRegistryTable(const KelString& path, HKEY root);
    // The path is company\product\version.
    KelRegistryTable(const KelString& company, const KelString& product, const KelString& version, HKEY root);
    // Under the parent's key; the table keeps the parent alive.
    KelRegistryTable(const KelString& path, const KelRef<KelRegistryTable>& parent);
    KelRegistryTable(const KelString& company, const KelString& product, const KelString& version,
                     const KelRef<KelRegistryTable>& parent);
    // As the two above, then the table is written into the key.
    KelRegistryTable(const KelString& path, const KelRef<KelRegistryTable>& parent, KelTable& table);
    KelRegistryTable(const KelString& company, const KelString& product, const KelString& version,
                     const KelRef<KelRegistryTable>& parent, KelTable& table);
    // The same key, root and path, on a handle of its own so that each table
    // closes exactly the handle it opened; the parent stays held, since the
    // root is its key. The last error starts at 0.
    KelRegistryTable(const KelRegistryTable& other);
    ~KelRegistryTable() override;
    KelRegistryTable& operator=(const KelRegistryTable& other);

    // --- keys
    // Closes the current key, then opens or makes path under root; on
    // failure the key is null.
    void openKey(const KelString& path, HKEY root);
    void openKey(const KelString& company, const KelString& product, const KelString& version, HKEY root);
    void setKey(const KelString& path) { openKey(path, fRoot); }
    void setRootSystemKey(HKEY root) { openKey(fPath, root); }
    // path := path\sub, reopened.
    void pushKey(const KelString& sub);
    // The last part of the path goes; reopened.
    KelRef<KelRegistryTable> popKey();
    KelString& getKey() { return fPath; }
    bool isRoot() const { return fPath.isEmpty(); }
    void closeKey();
    HKEY getSystemKey() const { return fKey; }
    HKEY getRootSystemKey() const { return fRoot; }
    long getLastErrorValue() const { return fLastError; }

    // Whether path can be opened under parent; the key opened is handed to
    // the caller, who closes it (null when it cannot be opened).
    static bool keyExists(const KelString& path, HKEY& opened, HKEY parent);
    bool localKeyExists(const KelString& sub);
    // A new table for sub under this key.
    KelRef<KelRegistryTable> getRegKey(const KelString& sub);
    // The sub-key must have no sub-keys of its own.
    void removeKey(const KelString& sub);
    // Every sub-key, each after its own sub-keys.
    void removeAllKey();
    // Everything below sub, then sub.
    void removeAllKey(const KelString& sub);

    // --- values
    // Whether the value can be read as a text (asString) or a number.
    bool valueExists(const KelString& name, bool asString);
    // Empty when it cannot be read as a text.
    KelString getRegString(const KelString& name);
    // 0 when it cannot be read as a number.
    unsigned long getRegLong(const KelString& name);
    void setRegString(const KelString& name, KelString value);
    void setRegLong(const KelString& name, unsigned long value);
    void removeValue(const KelString& name);
    // -1 when the key cannot be asked.
    long getNumValues();
    long getNumKeys();

    // --- tables; both leave the table on sub
    KelTable& getRegTableEntry(const KelString& sub, KelTable& out);
    // What sub held goes first, sub-keys and all.
    void setRegTableEntry(const KelString& sub, KelTable& table);

protected:
    friend class KelRegistryValueIterator;
    friend class KelRegistryKeyIterator;

    // No key open, no parent and no path: for derived tables that open their
    // key themselves.
    KelRegistryTable() = default;

    // A text is written as REG_SZ with its terminator, anything else as the
    // REG_DWORD of its unsigned long conversion.
    void setValue(KelString name, KelData& value);
    // A negative index reads the value called name (a text when `value`
    // holds one, else a number); another enumerates the value of that
    // index. Values of other registry types are named and left unread. On
    // failure name becomes null and value void. Answers the registry's
    // result.
    long getValue(long index, KelString& name, KelData& value);
    long getStringValue(KelString& name, KelData& value);
    // The sub-key of that index as a new table; on failure name null, sub
    // null.
    long getKey(long index, KelString& name, KelRef<KelRegistryTable>& sub);
    // Every value under its name, every sub-key as a nested table, down the
    // whole tree.
    KelTable& getTable(KelTable& out);
    // Tables become sub-keys, numbers REG_DWORD values, anything else with a
    // text REG_SZ values.
    void buildRegTableEntry(KelTable& table);
    KelString& popSub();

private:
    // The result becomes the last error.
    long keep(long result) { return fLastError = result; }
    static KelString joined(const KelString& company, const KelString& product, const KelString& version);

    HKEY fKey { nullptr };
    HKEY fRoot { nullptr };
    KelRef<KelRegistryTable> fParent;
    KelString fPath;
    long fLastError { 0 };
};

// The values of a table's key in the registry's order; values that cannot
// be read are passed over.
class KelRegistryValueIterator : public KelIterator {
public:
    // With start true it stands on the first value at once.
    KelRegistryValueIterator(KelRegistryTable* table, bool start);
    ~KelRegistryValueIterator() override;

    bool isDone() override;
    void next() override;
    void* getLowLevelCurrent() override { return &fValue; }
    long countItems() override;
    virtual KelData& getCurrent() { return fValue; }
    virtual KelString& getCurrentName() { return fName; }

protected:
    // Reads the entry of the position; the registry's result.
    virtual long readCurrent();

    KelRegistryTable* fTable;
    KelString fName;
    KelData fValue;
};

// The sub-keys of a table's key, each as a table (an object value).
class KelRegistryKeyIterator : public KelRegistryValueIterator {
public:
    explicit KelRegistryKeyIterator(KelRegistryTable* table);
    ~KelRegistryKeyIterator() override;

    void next() override;
    long countItems() override;

protected:
    long readCurrent() override;

private:
    KelRef<KelRegistryTable> fSub;
};
