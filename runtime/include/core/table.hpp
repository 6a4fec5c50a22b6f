// KelTable, the unit of every stored description: a sequence of 16-byte
// {atom key, value} elements reached by key and by index, kept unsorted with
// a remembered lookup position or sorted for binary search. A table owns its
// values deeply. Beside it the table-wide operations, the file entry points
// of both table formats, the table iterator, the style value and the table
// exception.
#pragma once

#include "atom.hpp"
#include "iterate.hpp"
#include "keldata.hpp"
#include "seq.hpp"
#include "staticexcept.hpp"

#include <cstddef>
#include <cstdint>
#include <new>

enum KelTableFormat {
    kelBinaryTableFormat = 0,
    kelTextTableFormat = 1,
    kelUnknownTableFormat = 2,
};

class KelTableElement {
public:
    KelTableElement() = default;
    KelTableElement(const KelAtom& key, const KelData& value) : fAtom(key), fData(value) { }
    KelTableElement(const KelTableElement& other) = default;
    KelTableElement& operator=(const KelTableElement& other);

    KelType getType() const { return fData.getType(); }

    // By the keys' handles, compared unsigned: addresses on either side of
    // 2^31 must still keep one order.
    static int compareAtomNumber(KelTableElement* a, KelTableElement* b);
    // By the keys' names, without regard to case.
    static int compareAtomString(KelTableElement* a, KelTableElement* b);

    KelAtom fAtom;
    KelData fData;
};
static_assert(sizeof(KelTableElement) == 16, "a stored table element is a key and a value");

class KelTable : public KelSeq {
public:
    using Compare = int (*)(const KelTableElement*, const KelTableElement*);
    using TraverseCallback = bool (*)(KelTable*, long, void*);
    using TraverseAllCallback = bool (*)(void*, KelType, void*, long, void*);

    explicit KelTable(long initialCount = 4, bool sorted = false, bool sortedByAtomNumber = false);
    KelTable(const KelTable& other);
    KelTable& operator=(const KelTable& other);
    ~KelTable();
    // A table on the heap whose first buffer is made in one block with it
    // (delete releases both); it grows, copies and is stored as any other.
    static KelTable* newWithBuffer(long initialCount = 4, bool sorted = false, bool sortedByAtomNumber = false);

    // Growing adds nil keys with void values; shrinking deep-deletes.
    void setLength(long n);
    // The key becomes nil and the value is deep-deleted; the slot stays.
    void deleteTableElement(long index);

    // --- by index; an index outside the table gives null, the nil atom or a
    // void value.
    KelTableElement* getElementAddress(long index) const;
    KelAtom& getAtomFromIndex(long index) const;
    KelData& get(long index) const;
    KelType getType(long index) const;
    KelTableElement* get(long index, KelTableElement& out) const;
    void set(long index, const KelData& value);
    // Neither checks for the key nor keeps a sorted table sorted.
    void insert(long index, const KelAtom& key, const KelData& value);
    // The same, taking the value over: it is neither counted again nor
    // released.
    void insert(long index, const KelAtom& key, KelData&& value);
    void del(long index);
    // Hands a nested object to the caller; the element keeps key and type.
    void* steal(long index);
    short getPebble() const { return fPebble; }

    // --- by key; a missing key gives -1, false, void or null.
    long getIndexFromAtom(const KelAtom& key) const;
    bool entryExists(const KelAtom& key) const { return getIndexFromAtom(key) != -1; }
    // A missing key answers a shared void value, valid until the next miss.
    KelData& get(const KelAtom& key) const;
    bool get(const KelAtom& key, KelData& out) const;
    KelData& getOrDefault(const KelAtom& key, const KelData& defaultValue) const;
    KelData& getIfExists(const KelAtom& key) const;
    KelType getType(const KelAtom& key) const;
    // The enumeration's name and number of a table-enumeration value.
    void get(const KelAtom& key, KelAtom* name, long* value) const;
    // The value read as a table enumeration (a void one for a missing key).
    void get(const KelAtom& key, KelEnum& value) const;
    bool undetermined(const KelAtom& key) const;
    bool readOnly(const KelAtom& key) const;
    bool error(const KelAtom& key) const;
    void undetermined(const KelAtom& key, bool on);
    void readOnly(const KelAtom& key, bool on);
    void error(const KelAtom& key, bool on);
    void set(const KelAtom& key, const KelData& value);
    // A value equal to its default is removed instead of stored, unless
    // forced.
    bool setOrDefault(const KelAtom& key, const KelData& value, const KelData& defaultValue, bool force);
    KelTable* getOrCreate(const KelAtom& key);
    void del(const KelAtom& key);
    void delIfExists(const KelAtom& key);
    void delIfExists(KelType type);
    void delIfEmpty(const KelAtom& key);
    void* steal(const KelAtom& key);
    void changeName(const KelAtom& from, const KelAtom& to);

    // --- sorting
    void sortByAtomNumber();
    void sortByName();
    void sort();
    void stopSort() { fSortFlags = static_cast<std::uint16_t>(fSortFlags & ~kSorted); }
    bool isSorted() const { return (fSortFlags & kSorted) != 0; }
    bool isSortedByAtom() const { return (fSortFlags & kByAtomNumber) != 0; }

    // --- whole tables (keys by identity, values deep-copied)
    void merge(KelTable* other);
    void combine(KelTable* other);
    void orInTable(KelTable* other);
    void subtract(KelTable* other);
    void intersect(KelTable& other);
    void deepIntersect(KelTable& other, bool markDifferences);
    // New tables owned by the caller.
    KelTable* andInTable(KelTable* other);
    KelTable* andTables(KelTable* other);
    void deleteMatchingElements(KelTableElement* search, bool matchKey, bool matchType, bool matchValue);

    bool recursiveTraverse(KelTableElement* search, bool matchKey, bool matchType, bool matchValue,
                           TraverseCallback callback, void* user);
    bool preOrderRecursiveTraverse(KelTableElement* search, bool matchKey, bool matchType, bool matchValue,
                                   TraverseCallback callback, void* user);
    bool preOrderRecursiveTraverseAll(TraverseAllCallback callback, void* user);

    // --- files
    static KelTableFormat detectFormat(const KelFilePath& path);
    static KelTableFormat getFormatFromFileName(KelFilePath& path);
    void read(const KelFilePath& path);
    void write(const KelFilePath& path, KelTableFormat format, bool indent, char indentChar, int indentStep);

    // The comparison last chosen by a sort, sorted lookup or sorted insertion
    // on the calling thread. Tables only record it: every call orders by its
    // own table's kind, so that tables sorted by number and by name may be
    // used on several threads at once.
    static thread_local Compare compare;

    // --- table images (the binary table reader fills them; seq.hpp)
    // Empties the table and gives back its buffer, or the image it owns; it
    // then borrows a static marker until it grows or takes an image.
    void emptyStorage();
    // As KelSeq::lieInImage; of the sort word only the two sort flags are
    // kept, and the remembered look-up position is cleared.
    void lieInImage(unsigned char* elements);
    // Empties the table and takes over the image whose root header `root`
    // is: the table becomes the root and frees the image from now on.
    void adoptImage(const KelTable& root);

    static void* operator new(std::size_t size);
    static void* operator new(std::size_t size, const char* file, int line);
    void operator delete(KelTable* p, std::destroying_delete_t);
    static void operator delete(void* p);
    static void operator delete(void* p, const char* file, int line);

private:
    KelTable(long initialCount, bool sorted, bool sortedByAtomNumber, unsigned char* buffer);

    static constexpr std::uint16_t kSorted = 0x1;
    static constexpr std::uint16_t kByAtomNumber = 0x2;

    KelTableElement* element(long index) const;
    Compare kindCompare() const;
    void appendElement(const KelAtom& key, const KelData& value);
    void sortBy(bool byAtomNumber);
    bool traverseMatches(const KelTableElement& e, const KelTableElement* search, bool matchKey, bool matchType,
                         bool matchValue) const;
    // One step of a traversal at an index: the walk stops, goes on with the
    // next element, or looks at the same index again (the element there was
    // removed).
    enum class Step : char { stop, next, again };
    // The callback on the element when it matches.
    Step visitMatch(long index, const KelTableElement* search, bool matchKey, bool matchType, bool matchValue,
                    TraverseCallback callback, void* user);

    std::uint16_t fSortFlags { 0 };
    mutable std::int16_t fPebble { 0 };
};
static_assert(sizeof(KelTable) == 16, "a stored table is the header and its word pair");
static_assert(sizeof(KelTable) == KelSeq::kHeaderBlockSize, "a table's buffer may lie right behind it");

// The payload of style values; -1 when made without a number.
class KelTableStyle {
public:
    KelTableStyle() = default;
    KelTableStyle(short style) : fStyle(style) { }
    KelTableStyle& operator=(short style)
    {
        fStyle = style;
        return *this;
    }
    operator short() const { return fStyle; }

private:
    std::int16_t fStyle { -1 };
};
static_assert(sizeof(KelTableStyle) == 2, "a style value is one 16-bit number");

// A table operation or file that failed, with its message (staticexcept.hpp).
class KelTableException : public KelMessageException<KelTableException> { };

class KelTableIterator : public KelIterator {
public:
    explicit KelTableIterator(KelTable* table = nullptr);
    KelTableIterator(const KelTableIterator& other) = default;
    KelTableIterator& operator=(const KelTableIterator& other) = default;
    // Re-sorts a table that was sorted when attached: keys may have been
    // changed through the iterator.
    ~KelTableIterator() override;

    void* getLowLevelCurrent() override { return &getCurrent(); }
    long countItems() override { return fTable ? fTable->getLength() : 0; }
    virtual KelData& getCurrent();
    virtual KelType getCurrentType();
    virtual KelAtom& getCurrentAtom();
    virtual void setCurrentAtom(const KelAtom& key);
    virtual void setCurrentData(const KelData& value);
    virtual void setCurrentElement(const KelAtom& key, const KelData& value);
    virtual void setTable(KelTable* table);
    // Off the table: an empty element, reset on each such call.
    virtual KelTableElement& getLowLevelCurrentElement();

private:
    void restoreOrder();

    KelTable* fTable { nullptr };
    bool fWasSorted { false };
    bool fWasSortedByAtom { false };
};
