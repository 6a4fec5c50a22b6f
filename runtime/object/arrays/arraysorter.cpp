// The array sorter: an in-place quicksort with an explicit stack of pending
// ranges. It orders the elements' indexes, comparing the elements as they
// stood, and then moves each element to its place through the array's own
// exchange. Exchanging the elements themselves at every step of the sort
// took the array's selection lock each time and read every element back
// through the array at each comparison.
#include <arraysorter.hpp>

#include <array.hpp>

#include <numeric>
#include <utility>

namespace {

constexpr long kShortRun = 10;
// The smaller part is sorted first, so a 32-bit length never needs more.
constexpr int kStackDepth = 30;

} // namespace

KelArraySorter::KelArraySorter(KelBaseArray& array, Compare compare, bool ascending)
    : fArray(&array), fCompare(compare), fAscending(ascending)
{
    if (fArray->length() > 0)
        fArray->turnProbesOff(kelScopeDeep);
}

KelArraySorter::~KelArraySorter() noexcept(false)
{
    if (fArray->length() == 0)
        return;
    fArray->turnProbesOn(false, kelScopeDeep);
    fArray->fireProbes();
}

void KelArraySorter::sort()
{
    const long n = fArray->length();
    if (n < 2 || !hasOrder())
        return;
    // An array without storage of its own has nothing to exchange.
    if (!fArray->baseDataPtr() || fArray->elementSize() <= 0)
        return;
    prepare();
    std::vector<long> order(static_cast<std::size_t>(n));
    std::iota(order.begin(), order.end(), 0L);
    if (fNumbers.size() == order.size()) {
        const std::int32_t* numbers = fNumbers.data();
        const int flip = fAscending ? 1 : -1;
        quickSort(order, [numbers, flip](long a, long b) {
            const std::int32_t x = numbers[a];
            const std::int32_t y = numbers[b];
            return flip * (x > y ? 1 : (x < y ? -1 : 0));
        });
    } else {
        quickSort(order, [this](long a, long b) { return compare(a, b); });
    }
    arrange(order);
}

void KelArraySorter::prepare()
{
    if (!fCompare)
        return;
    const long n = fArray->length();
    fElements.resize(static_cast<std::size_t>(n));
    for (long i = 0; i < n; ++i)
        fElements[static_cast<std::size_t>(i)] = fArray->getElementPtr(i);
}

int KelArraySorter::compare(long a, long b)
{
    const int order = fCompare(fElements[static_cast<std::size_t>(a)], fElements[static_cast<std::size_t>(b)]);
    return fAscending ? order : -order;
}

void KelArraySorter::swap(long a, long b)
{
    if (a != b)
        fArray->swap(b, a);
}

void KelArraySorter::arrange(const std::vector<long>& order)
{
    const std::size_t n = order.size();
    // Where each element stands now, and which element stands at each index.
    std::vector<long> placeOf(n);
    std::vector<long> elementAt(n);
    std::iota(placeOf.begin(), placeOf.end(), 0L);
    std::iota(elementAt.begin(), elementAt.end(), 0L);
    for (std::size_t i = 0; i < n; ++i) {
        const long wanted = order[i];
        const long from = placeOf[static_cast<std::size_t>(wanted)];
        const long here = static_cast<long>(i);
        if (from == here)
            continue;
        swap(here, from);
        const long displaced = elementAt[i];
        elementAt[static_cast<std::size_t>(from)] = displaced;
        placeOf[static_cast<std::size_t>(displaced)] = from;
        elementAt[i] = wanted;
        placeOf[static_cast<std::size_t>(wanted)] = here;
    }
}

template <class Less>
void KelArraySorter::shortsort(std::vector<long>& order, long lo, long hi, Less compare)
{
    while (hi > lo) {
        long max = lo;
        for (long p = lo + 1; p <= hi; ++p) {
            if (compare(order[static_cast<std::size_t>(p)], order[static_cast<std::size_t>(max)]) > 0)
                max = p;
        }
        std::swap(order[static_cast<std::size_t>(max)], order[static_cast<std::size_t>(hi)]);
        --hi;
    }
}

template <class Less>
void KelArraySorter::quickSort(std::vector<long>& order, Less compare)
{
    const long n = static_cast<long>(order.size());
    if (n < 2)
        return;
    auto at = [&order](long k) -> long& { return order[static_cast<std::size_t>(k)]; };
    long loStack[kStackDepth];
    long hiStack[kStackDepth];
    int depth = 0;
    long lo = 0;
    long hi = n - 1;

    for (;;) {
        const long size = hi - lo + 1;
        if (size <= kShortRun) {
            shortsort(order, lo, hi, compare);
        } else {
            std::swap(at(lo + size / 2), at(lo));
            long loCursor = lo;
            long hiCursor = hi + 1;
            for (;;) {
                do {
                    ++loCursor;
                } while (loCursor <= hi && compare(at(loCursor), at(lo)) <= 0);
                do {
                    --hiCursor;
                } while (hiCursor > lo && compare(at(hiCursor), at(lo)) >= 0);
                if (hiCursor < loCursor)
                    break;
                std::swap(at(loCursor), at(hiCursor));
            }
            std::swap(at(lo), at(hiCursor));

            // The larger part waits on the stack; the smaller goes on now.
            const bool leftLarger = hiCursor - 1 - lo >= hi - loCursor;
            const long leftLo = lo;
            const long leftHi = hiCursor - 1;
            const long rightLo = loCursor;
            const long rightHi = hi;
            const bool leftSorts = leftLo < leftHi;
            const bool rightSorts = rightLo < rightHi;
            if (leftLarger) {
                if (leftSorts) {
                    loStack[depth] = leftLo;
                    hiStack[depth] = leftHi;
                    ++depth;
                }
                if (rightSorts) {
                    lo = rightLo;
                    continue;
                }
            } else {
                if (rightSorts) {
                    loStack[depth] = rightLo;
                    hiStack[depth] = rightHi;
                    ++depth;
                }
                if (leftSorts) {
                    hi = leftHi;
                    continue;
                }
            }
        }
        if (depth == 0)
            return;
        --depth;
        lo = loStack[depth];
        hi = hiStack[depth];
    }
}
