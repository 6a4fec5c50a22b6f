// The walk over a view manager's caches.
#include <viewcacheiter.hpp>

KelViewCache* KelViewCacheIterator::getCurrentViewCache()
{
    void* slot = KelSeqIterator::getCurrent();
    return slot ? *static_cast<KelViewCache**>(slot) : nullptr;
}
