// Walks a view manager's sequence of view caches (pointers to KelViewCache).
#pragma once

#include <seq.hpp>

class KelViewCache;

class KelViewCacheIterator : public KelSeqIterator {
public:
    explicit KelViewCacheIterator(KelSeq* caches = nullptr) : KelSeqIterator(caches) { }

    // Null off the sequence.
    virtual KelViewCache* getCurrentViewCache();
};
