// The selections of an array: KelSelectionSet holds the selected element
// indexes of one pair (selection ID, client), in ascending order and without
// duplicates, with the flags "all selected", "expanded" and "expansion
// allowed" that list and tree views keep beside them, and an index of its own
// for walking it. KelSelectionKey is the pair that names a set in its array.
#pragma once

#include <iterate.hpp>
#include <kelfwd.hpp>

#include <platform/afx_coll.hpp>

#include <cstdint>

struct KelSelectionKey {
    long fSelectionID { 0 };
    KelClient* fClient { nullptr };

    bool operator==(const KelSelectionKey& other) const = default;
};

// Spreads both halves of the pair over the buckets.
inline UINT HashKey(const KelSelectionKey& key)
{
    const auto client = static_cast<UINT>(reinterpret_cast<std::uintptr_t>(key.fClient) >> 4);
    return client * 31u + static_cast<UINT>(key.fSelectionID);
}

class KelSelectionSet : public CArray<long, long> {
public:
    KelSelectionSet();
    KelSelectionSet(const KelSelectionSet& other);
    KelSelectionSet& operator=(const KelSelectionSet& other);

    // Clears "all selected"; inserts the index at its place unless present.
    void add(long index);
    // Clears "all selected"; adds the listed indexes from the last to the
    // first.
    void add(const long* list, long count);
    // "All selected" stays as it is.
    void remove(long index);
    void remove(const long* list, long count);

    // Keeps the indexes on their elements as elements come and go.
    void itemInsertedAt(long index, long count);
    // Drops the removed elements' indexes and lowers those above; resets the
    // walk.
    void itemRemovedAt(long index, long count);
    void allItemsSelected();
    void allItemsDeselected();
    // The stored indexes only; "all selected" is not consulted.
    bool exists(long index) const { return find(index) >= 0; }
    // The position among the stored indexes, -1 when absent.
    long find(long index) const;
    // When exactly one of the two is stored, it becomes the other.
    void swap(long a, long b);

    long length() const { return GetSize(); }
    long get(long position) const { return GetAt(static_cast<int>(position)); }
    long& operator[](long position) { return ElementAt(static_cast<int>(position)); }
    long* getRawData() { return GetData(); }

    bool allSelected() const { return fAllSelected; }
    bool isExpanded() const { return fIsExpanded; }
    void setIsExpanded(bool expanded) { fIsExpanded = expanded; }
    bool allowExpansion() const { return fAllowExpansion; }
    void setAllowExpansion(bool allow) { fAllowExpansion = allow; }

    // --- the walk over the stored indexes
    void reset() { fIndex = 0; }
    void resetEnd() { fIndex = length() - 1; }
    void setIndex(long index) { fIndex = index; }
    long getIndex() const { return fIndex; }
    bool isLegal() const { return fIndex >= 0 && fIndex < length(); }
    operator int() const { return isLegal(); }
    long operator()() const { return get(fIndex); }
    long& get() { return (*this)[fIndex]; }
    bool operator++()
    {
        ++fIndex;
        return isLegal();
    }
    bool operator++(int) { return ++*this; }
    bool operator--()
    {
        --fIndex;
        return isLegal();
    }
    bool operator--(int) { return --*this; }

private:
    // Inserts at the sorted place, leaving the flags alone.
    void insertSorted(long index);

    bool fAllSelected { false };
    bool fIsExpanded { false };
    bool fAllowExpansion { false };
    long fIndex { -1 };
};

class KelSelectionSetIterator : public KelIterator {
public:
    explicit KelSelectionSetIterator(KelSelectionSet& set) : fSet(&set) { }

    long countItems() override { return fSet->length(); }
    void* getLowLevelCurrent() override;
    // The stored index at the iterator's position.
    long operator()() { return fSet->get(fPosition); }

private:
    KelSelectionSet* fSet;
};
