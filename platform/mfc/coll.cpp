// The parts of the collection templates that are not templates: the report
// of a refused call and the hash of texts.
#include <platform/afx_coll.hpp>

#include <platform/kernel.hpp>

#include <cstdio>

void twCollectionRefused(const char* operation, long index, long size)
{
    char text[160];
    std::snprintf(text, sizeof text, "%s refused: index %ld, size %ld\n", operation ? operation : "?", index, size);
    OutputDebugString(text);
}

UINT HashKey(LPCSTR key)
{
    UINT hash = 0;
    if (!key)
        return hash;
    while (*key)
        hash = (hash << 5) + hash + static_cast<unsigned char>(*key++);
    return hash;
}
