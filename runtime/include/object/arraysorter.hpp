// KelArraySorter sorts any array in place with the caller's comparison and
// order. It moves elements only through the array's own swap, so the
// selections follow their elements, and it holds the array's probes for its
// whole life, so listeners hear one change, when it goes. A short-lived
// object: construct, sort, let it go; the array must not grow or shrink
// meanwhile.
#pragma once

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
    // The element index of a storage address.
    long getIndex(const void* p) const;
    virtual int compare(const void* a, const void* b);
    // Whether there is an order to sort by: a comparison function here; a
    // subclass that compares by itself answers for its own.
    virtual bool hasOrder() const { return fCompare != nullptr; }
    // Virtual, so that a subclass that keeps something by position follows
    // the exchange.
    virtual void swap(char* a, char* b);
    // Iterative quicksort over the storage, the smaller part first; runs of
    // at most 10 elements by shortsort.
    void quickSort(void* base, unsigned n);
    // A selection sort: the greatest of lo .. hi to hi, and again.
    void shortsort(char* lo, char* hi);

    KelBaseArray* fArray;
    Compare fCompare;
    bool fAscending;
    char* fBase;
    int fWidth;
};
