// Atoms: interned names. Every name the framework keys on (properties, classes,
// fields, table keys, resources) is an atom, one pointer to a record of the
// process-wide atom table, so that copying, comparing and hashing a name is a
// word operation and equal texts always give the same record.
#pragma once

#include "iterate.hpp"
#include "kelfwd.hpp"

#include <cstdint>
#include <iosfwd>
#include <memory>

// One per distinct text, owned by the atom table; its address never changes
// while the table lives.
struct _KelAtomRecord {
    // The table's own copy of the text (the key of the record's entry).
    const KelString* key { nullptr };
    // A free slot for other subsystems (the meta-object registry keeps a
    // class's meta-object here under its name).
    void* companionData { nullptr };
};

class KelAtom {
public:
    // The nil atom, the atom of the empty text.
    KelAtom();
    KelAtom(const KelAtom& other) : fRecord(other.fRecord) { }
    // A null pointer gives the nil atom.
    KelAtom(const char* text);
    KelAtom(const KelString& text);
    // The atom the atom string holds now (for a per-client one, the current
    // client's).
    KelAtom(const KelAtomString& atomString);
    // The atom that the value holds or names; the nil atom for a value that
    // has none.
    KelAtom(const KelData& value);
    // Stores the record as given; the second argument is not used.
    KelAtom(_KelAtomRecord* record, int) : fRecord(record) { }
    ~KelAtom() { fRecord = nullptr; }

    KelAtom& operator=(const KelAtom& other)
    {
        fRecord = other.fRecord;
        return *this;
    }
    KelAtom& operator=(const char* text);
    KelAtom& operator=(const KelString& text);
    KelAtom& operator=(const KelAtomString& atomString);
    // A value that has no atom leaves the atom as it was.
    KelAtom& operator=(const KelData& value);

    void setAtomNumber(_KelAtomRecord* record) { fRecord = record; }
    operator _KelAtomRecord*() const { return fRecord; }

    // The text; the empty C string for the nil atom.
    const char* str() const;
    operator const char*() const { return str(); }

    // Const: the record changes, not the atom, and every atom of the name sees
    // the new value.
    void* getCompanionData() const { return fRecord->companionData; }
    void setCompanionData(void* data) const { fRecord->companionData = data; }

    std::ostream& streamOut(std::ostream& os) const;
    // Reads one whitespace-delimited word of at most 255 characters (the rest
    // of a longer word stays in the stream) and interns it.
    std::istream& streamIn(std::istream& is);

    // Interns the text and answers its record.
    static _KelAtomRecord* atomize(const KelString& text);
    // Makes sure the table exists, for code that walks it before interning.
    static void initializeAtomTable();
    // Whether the address is that of a live atom record: numbers that are
    // taken for atoms (values of integer types) are checked with it first.
    static bool isAtomRecord(const void* address);

private:
    _KelAtomRecord* fRecord;
};

// The atom of the empty text.
extern const KelAtom KEL_NIL_ATOM;

// Atoms against atoms compare record addresses: equality is identity of the
// name; the order is fixed for the life of the process and unrelated to the
// text.
inline std::uintptr_t kelAtomNumber(const KelAtom& atom)
{
    return reinterpret_cast<std::uintptr_t>(static_cast<_KelAtomRecord*>(atom));
}
inline bool operator==(const KelAtom& a, const KelAtom& b) { return kelAtomNumber(a) == kelAtomNumber(b); }
inline bool operator!=(const KelAtom& a, const KelAtom& b) { return kelAtomNumber(a) != kelAtomNumber(b); }
inline bool operator<(const KelAtom& a, const KelAtom& b) { return kelAtomNumber(a) < kelAtomNumber(b); }
inline bool operator<=(const KelAtom& a, const KelAtom& b) { return kelAtomNumber(a) <= kelAtomNumber(b); }
inline bool operator>(const KelAtom& a, const KelAtom& b) { return kelAtomNumber(a) > kelAtomNumber(b); }
inline bool operator>=(const KelAtom& a, const KelAtom& b) { return kelAtomNumber(a) >= kelAtomNumber(b); }

// Atoms against C strings compare texts, byte-wise and case-sensitive; a null
// pointer counts as the empty text.
int kelAtomCompareText(const KelAtom& atom, const char* text);
inline bool operator==(const KelAtom& a, const char* s) { return kelAtomCompareText(a, s) == 0; }
inline bool operator!=(const KelAtom& a, const char* s) { return kelAtomCompareText(a, s) != 0; }
inline bool operator<(const KelAtom& a, const char* s) { return kelAtomCompareText(a, s) < 0; }
inline bool operator<=(const KelAtom& a, const char* s) { return kelAtomCompareText(a, s) <= 0; }
inline bool operator>(const KelAtom& a, const char* s) { return kelAtomCompareText(a, s) > 0; }
inline bool operator>=(const KelAtom& a, const char* s) { return kelAtomCompareText(a, s) >= 0; }
inline bool operator==(const char* s, const KelAtom& a) { return kelAtomCompareText(a, s) == 0; }
inline bool operator!=(const char* s, const KelAtom& a) { return kelAtomCompareText(a, s) != 0; }
inline bool operator<(const char* s, const KelAtom& a) { return kelAtomCompareText(a, s) > 0; }
inline bool operator<=(const char* s, const KelAtom& a) { return kelAtomCompareText(a, s) >= 0; }
inline bool operator>(const char* s, const KelAtom& a) { return kelAtomCompareText(a, s) < 0; }
inline bool operator>=(const char* s, const KelAtom& a) { return kelAtomCompareText(a, s) <= 0; }

// For the framework's hash maps keyed by atoms (one form serves atoms passed
// by value and by reference).
inline std::uint32_t HashKey(const KelAtom& atom)
{
    return static_cast<std::uint32_t>(kelAtomNumber(atom) >> 4);
}

// Walks every atom of the table in text order. Takes no lock: a walk must not
// run while another thread interns.
class KelAtomTableIterator : public KelIterator {
public:
    KelAtomTableIterator();
    KelAtomTableIterator(const KelAtomTableIterator& other);
    KelAtomTableIterator& operator=(const KelAtomTableIterator& other);
    ~KelAtomTableIterator() override;

    void reset() override;
    void next() override;
    void prev() override;
    // The address of the atom that atom() answers.
    void* getLowLevelCurrent() override;
    long countItems() override;

    // The atom at the position (the nil atom off either end); the reference
    // stays valid until the next call.
    KelAtom& atom();

private:
    struct Position;
    std::unique_ptr<Position> fTablePosition;
    KelAtom fCurrent;
};
