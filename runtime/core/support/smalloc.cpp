// The memory helpers: the C library's byte operations behind signed lengths,
// and the zero-filling resize that sequences and blobs grow with.
#include "smalloc.hpp"

#include "keldebug.hpp"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>

void* kel_memset(void* dest, int value, long n)
{
    KEL_ASSERT(n >= 0);
    if (n <= 0)
        return dest;
    return std::memset(dest, value, static_cast<std::size_t>(n));
}

void* kel_memmove(void* dest, const void* src, long n)
{
    KEL_ASSERT(n >= 0);
    if (n <= 0)
        return dest;
    return std::memmove(dest, src, static_cast<std::size_t>(n));
}

void* kel_memcpy(void* dest, const void* src, long n)
{
    KEL_ASSERT(n >= 0);
    if (n <= 0)
        return dest;
    return std::memcpy(dest, src, static_cast<std::size_t>(n));
}

int kel_memcmp(const void* a, const void* b, long n)
{
    KEL_ASSERT(n >= 0);
    if (n <= 0)
        return 0;
    return std::memcmp(a, b, static_cast<std::size_t>(n));
}

void* kel_srealloc(void* block, unsigned int newSize, unsigned int oldSize)
{
    if (newSize == 0) {
        std::free(block);
        return nullptr;
    }
    // Asked before the size check, so that a null block always yields memory.
    if (!block) {
        void* fresh = std::calloc(newSize, 1);
        if (!fresh)
            throw std::bad_alloc();
        return fresh;
    }
    if (newSize == oldSize)
        return block;

    auto* grown = static_cast<unsigned char*>(std::malloc(newSize));
    if (!grown)
        throw std::bad_alloc();
    unsigned int kept = std::min(newSize, oldSize);
    std::memcpy(grown, block, kept);
    if (newSize > oldSize)
        std::memset(grown + oldSize, 0, newSize - oldSize);
    std::free(block);
    return grown;
}
