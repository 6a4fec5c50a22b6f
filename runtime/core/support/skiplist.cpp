// The skip list: a search that remembers the last node passed on each level,
// insertion and removal that relink those nodes, and the deterministic level
// counter that keeps about a quarter of each level's nodes on the next.
#include "skiplist.hpp"

#include "keldebug.hpp"
#include "smalloc.hpp"

#include <cstddef>

namespace {

constexpr unsigned int kLinkSize = 4;
static_assert(sizeof(unsigned char*) == kLinkSize, "nodes hold 4-byte links");

// Links are read and written bytewise: nodes taken from a KelGom are not aligned.
unsigned char* linkOf(unsigned char* node, int level)
{
    unsigned char* next;
    kel_memcpy(&next, node - kLinkSize * level, kLinkSize);
    return next;
}

void setLinkOf(unsigned char* node, int level, unsigned char* next)
{
    kel_memcpy(node - kLinkSize * level, &next, kLinkSize);
}

void* itemOf(unsigned char* node)
{
    return node + 1;
}

} // namespace

KelSkipList::KelSkipList(unsigned short itemSize, CompareFunc compare)
    : fCompareFunc(compare)
    , fItemSize(itemSize)
{
    fHeader[kMaxLevel * kLinkSize] = kMaxLevel;
}

KelSkipList::~KelSkipList() = default;

int KelSkipList::compare(void* item, void* key)
{
    CompareFunc cFunc = fCompareFunc;
    KEL_ASSERT(cFunc != NULL);
    if (!cFunc)
        return 0;
    return cFunc(item, key);
}

unsigned char* KelSkipList::search(void* key, unsigned char** update)
{
    unsigned char* node = fHeader + kMaxLevel * kLinkSize;
    for (int level = fLevel; level >= 1; --level) {
        for (unsigned char* next = linkOf(node, level); next && compare(itemOf(next), key) < 0;
             next = linkOf(node, level))
            node = next;
        update[level - 1] = node;
    }
    return fLevel ? linkOf(node, 1) : nullptr;
}

void* KelSkipList::get(void* key)
{
    if (fLevel == 0)
        return nullptr;
    unsigned char* update[kMaxLevel];
    unsigned char* candidate = search(key, update);
    if (candidate && compare(itemOf(candidate), key) == 0)
        return itemOf(candidate);
    return nullptr;
}

void KelSkipList::set(void* key, void* item)
{
    KEL_ASSERT(get(key) == NULL);
    unsigned char* update[kMaxLevel];
    unsigned char* candidate = search(key, update);
    if (candidate && compare(itemOf(candidate), key) == 0) {
        kel_memcpy(itemOf(candidate), item, fItemSize);
        return;
    }

    unsigned char level = randomLevel();
    if (level > fLevel) {
        for (int k = fLevel + 1; k <= level; ++k)
            update[k - 1] = fHeader + kMaxLevel * kLinkSize;
        fLevel = level;
    }

    auto* allocation = static_cast<unsigned char*>(alloc(kLinkSize * level + 1 + fItemSize));
    unsigned char* node = allocation + kLinkSize * level;
    *node = level;
    kel_memcpy(itemOf(node), item, fItemSize);
    for (int k = 1; k <= level; ++k) {
        setLinkOf(node, k, linkOf(update[k - 1], k));
        setLinkOf(update[k - 1], k, node);
    }
    ++fCount;
}

void KelSkipList::del(void* key)
{
    KEL_ASSERT(get(key) != NULL);
    unsigned char* update[kMaxLevel];
    unsigned char* node = search(key, update);
    if (!node || compare(itemOf(node), key) != 0)
        return;

    unsigned char level = *node;
    for (int k = 1; k <= level; ++k)
        setLinkOf(update[k - 1], k, linkOf(node, k));
    free(node - kLinkSize * level);

    unsigned char* header = fHeader + kMaxLevel * kLinkSize;
    while (fLevel >= 2 && !linkOf(header, fLevel))
        --fLevel;
    --fCount;
}

void KelSkipList::traverse(VisitFunc visit, void* context)
{
    if (!visit || fLevel == 0)
        return;
    unsigned char* node = linkOf(fHeader + kMaxLevel * kLinkSize, 1);
    while (node) {
        unsigned char* next = linkOf(node, 1);
        visit(itemOf(node), context, 0);
        node = next;
    }
}

unsigned char KelSkipList::randomLevel()
{
    unsigned long bits = fLevelCounter++;
    unsigned char level = 1;
    while ((bits & 3) == 3 && level < kMaxLevel) {
        ++level;
        bits >>= 2;
    }
    return level;
}

KelGomSkipList::KelGomSkipList(unsigned int itemSize, CompareFunc compare, unsigned int blockSize)
    : KelSkipList(static_cast<unsigned short>(itemSize), compare)
    , fGom(blockSize)
{
    KEL_ASSERT(itemSize <= 0xFFFF);
}

void KelGomSkipList::free(void* allocation)
{
    fGom.free(allocation);
}

void* KelGomSkipList::alloc(unsigned int nBytes)
{
    return fGom.alloc(nBytes);
}

void* KelGomSkipList::alloc(unsigned int nBytes, void* src)
{
    return fGom.alloc(nBytes, src);
}
