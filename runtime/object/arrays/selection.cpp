// Selection sets: sorted indexes kept in step with the elements of their
// array.
#include <selection.hpp>

namespace {

// Handed to SetSize by the default constructor as the growth argument of an empty set, so it adds
// no entries.
constexpr int kGrowStep = 10;

} // namespace

KelSelectionSet::KelSelectionSet()
{
    SetSize(0, kGrowStep);
}

// Delegates to the default constructor so that SetSize has run before the assignment copies
// entries and flags in.
KelSelectionSet::KelSelectionSet(const KelSelectionSet& other) : KelSelectionSet()
{
    *this = other;
}

KelSelectionSet& KelSelectionSet::operator=(const KelSelectionSet& other)
{
    if (&other == this)
        return *this;
    Copy(other);
    fAllSelected = other.fAllSelected;
    fIsExpanded = other.fIsExpanded;
    fAllowExpansion = other.fAllowExpansion;
    fIndex = other.fIndex;
    return *this;
}

void KelSelectionSet::insertSorted(long index)
{
    int position = 0;
    // Stops at the first entry not below index. With {1, 3, 5}, adding 4 stops at position 2 and
    // goes in before 5; adding 3 stops at its equal and changes nothing, so entries stay ascending
    // and unique.
    while (position < GetSize() && GetAt(position) < index)
        ++position;
    if (position < GetSize() && GetAt(position) == index)
        return;
    InsertAt(position, index);
}

void KelSelectionSet::add(long index)
{
    fAllSelected = false;
    insertSorted(index);
}

void KelSelectionSet::add(const long* list, long count)
{
    fAllSelected = false;
    if (!list)
        return;
    for (long k = count - 1; k >= 0; --k)
        insertSorted(list[k]);
}

void KelSelectionSet::remove(long index)
{
    long position = find(index);
    if (position >= 0)
        RemoveAt(static_cast<int>(position));
}

void KelSelectionSet::remove(const long* list, long count)
{
    if (!list)
        return;
    for (long k = count - 1; k >= 0; --k)
        remove(list[k]);
}

void KelSelectionSet::itemInsertedAt(long index, long count)
{
    for (int position = 0; position < GetSize(); ++position) {
        long& stored = ElementAt(position);
        if (stored >= index)
            stored += count;
    }
}

void KelSelectionSet::itemRemovedAt(long index, long count)
{
    // Walks backwards so that RemoveAt shifts entries already handled. Removing three elements at
    // 1 from {1, 3, 4} turns 4 into 1 and drops 3 and 1, which leaves {1}.
    for (int position = GetSize() - 1; position >= 0; --position) {
        long& stored = ElementAt(position);
        if (stored >= index + count)
            stored -= count;
        else if (stored >= index)
            RemoveAt(position);
    }
    reset();
}

void KelSelectionSet::allItemsSelected()
{
    RemoveAll();
    fAllSelected = true;
    reset();
}

void KelSelectionSet::allItemsDeselected()
{
    RemoveAll();
    fAllSelected = false;
    reset();
}

// Answers a position within the set, not an array index.
long KelSelectionSet::find(long index) const
{
    for (int position = GetSize() - 1; position >= 0; --position) {
        if (GetAt(position) == index)
            return position;
    }
    return -1;
}

void KelSelectionSet::swap(long a, long b)
{
    const long atA = find(a);
    const long atB = find(b);
    // With both or neither index present, exchanging the elements leaves the same indexes
    // selected. Otherwise the one present is taken out and the other inserted at its sorted place,
    // since overwriting it could break the order.
    if ((atA >= 0) == (atB >= 0))
        return;
    RemoveAt(static_cast<int>(atA >= 0 ? atA : atB));
    insertSorted(atA >= 0 ? b : a);
}

void* KelSelectionSetIterator::getLowLevelCurrent()
{
    if (fPosition < 0 || fPosition >= fSet->length())
        return nullptr;
    return &(*fSet)[fPosition];
}
