// KelArraySorter sorts any array in place with the caller's comparison and
// order. It moves elements only through the array's own swap, so the
// selections follow their elements, and it holds the array's probes for its
// whole life, so listeners hear one change, when it goes. A short-lived
// object: construct, sort, let it go; the array must not grow or shrink
// meanwhile.
#pragma once

#include <cstdint>
#include <vector>

class KelBaseArray;

class KelArraySorter {
public:
    // Over two element pointers (as getElementPtr answers them): negative, 0
    // or positive.
    using Compare = int (*)(const void*, const void*);

    KelArraySorter(KelBaseArray& array, Compare compare, bool ascending);
    KelArraySorter(const KelArraySorter& other) = default;
    KelArraySorter& operator=(const KelArraySorter&) = delete;
    // Fires the array's probes once, unless it was empty.
    virtual ~KelArraySorter() noexcept(false);

    void sort();

protected:
    // Two elements by their indexes as the array held them when the sort
    // began (the array is not changed until the order is known), the order
    // flag applied.
    virtual int compare(long a, long b);
    // Whether there is an order to sort by: a comparison function here; a
    // subclass that compares by itself answers for its own.
    virtual bool hasOrder() const { return fCompare != nullptr; }
    // Exchanges the elements at two indexes through the array; virtual, so
    // that a subclass that keeps something by position follows it.
    virtual void swap(long a, long b);
    // Reads what the comparison needs, once, before the sort: here the
    // elements' pointers for the comparison function.
    virtual void prepare();

    KelBaseArray* fArray;
    Compare fCompare;
    bool fAscending;
    // One whole number for each element, by its index, set by a subclass's
    // prepare where the numbers order the elements as its compare would:
    // the sort then compares them in place of calling compare.
    std::vector<std::int32_t> fNumbers;

private:
    // Iterative quicksort of the elements' indexes, the smaller part first;
    // runs of at most 10 by a selection sort (the greatest to the end, and
    // again). Less answers compare's sign for two element indexes.
    template <class Less>
    void quickSort(std::vector<long>& order, Less compare);
    template <class Less>
    void shortsort(std::vector<long>& order, long lo, long hi, Less compare);
    // Moves element order[i] to index i, one exchange for each element out
    // of place.
    void arrange(const std::vector<long>& order);

    // The elements' pointers, read once for the comparison function.
    std::vector<const void*> fElements;
};
