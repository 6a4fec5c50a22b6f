// The array sorter: an in-place quicksort over the array's storage with an
// explicit stack of pending ranges, every exchange made by the array.
#include <arraysorter.hpp>

#include <array.hpp>

namespace {

constexpr unsigned kShortRun = 10;
// The smaller part is sorted first, so a 32-bit length never needs more.
constexpr int kStackDepth = 30;

} // namespace

KelArraySorter::KelArraySorter(KelBaseArray& array, Compare compare, bool ascending)
    : fArray(&array), fCompare(compare), fAscending(ascending), fBase(static_cast<char*>(array.baseDataPtr())),
      fWidth(array.elementSize())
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
    if (n > 0 && hasOrder())
        quickSort(fBase, static_cast<unsigned>(n));
}

long KelArraySorter::getIndex(const void* p) const
{
    return (static_cast<const char*>(p) - fBase) / fWidth;
}

int KelArraySorter::compare(const void* a, const void* b)
{
    const int order = fCompare(fArray->getElementPtr(getIndex(a)), fArray->getElementPtr(getIndex(b)));
    return fAscending ? order : -order;
}

void KelArraySorter::swap(char* a, char* b)
{
    if (a != b)
        fArray->swap(getIndex(b), getIndex(a));
}

void KelArraySorter::shortsort(char* lo, char* hi)
{
    while (hi > lo) {
        char* max = lo;
        for (char* p = lo + fWidth; p <= hi; p += fWidth) {
            if (compare(p, max) > 0)
                max = p;
        }
        swap(max, hi);
        hi -= fWidth;
    }
}

void KelArraySorter::quickSort(void* base, unsigned n)
{
    if (n < 2 || fWidth == 0 || !base)
        return;
    char* loStack[kStackDepth];
    char* hiStack[kStackDepth];
    int depth = 0;
    char* lo = static_cast<char*>(base);
    char* hi = lo + static_cast<long>(n - 1) * fWidth;

    for (;;) {
        const unsigned size = static_cast<unsigned>((hi - lo) / fWidth) + 1;
        if (size <= kShortRun) {
            shortsort(lo, hi);
        } else {
            swap(lo + static_cast<long>(size / 2) * fWidth, lo);
            char* loCursor = lo;
            char* hiCursor = hi + fWidth;
            for (;;) {
                do {
                    loCursor += fWidth;
                } while (loCursor <= hi && compare(loCursor, lo) <= 0);
                do {
                    hiCursor -= fWidth;
                } while (hiCursor > lo && compare(hiCursor, lo) >= 0);
                if (hiCursor < loCursor)
                    break;
                swap(loCursor, hiCursor);
            }
            swap(lo, hiCursor);

            // The larger part waits on the stack; the smaller goes on now.
            const bool leftLarger = hiCursor - 1 - lo >= hi - loCursor;
            char* const leftLo = lo;
            char* const leftHi = hiCursor - fWidth;
            char* const rightLo = loCursor;
            char* const rightHi = hi;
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
