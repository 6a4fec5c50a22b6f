// The numbers a thin client knows objects by.
#include <rmthandles.hpp>

#include <probeobj.hpp>

KelRemoteHandles::~KelRemoteHandles()
{
    for (auto& [handle, object] : fObjects)
        object->decrementRefCount();
}

long KelRemoteHandles::handleFor(KelProbeObject* object)
{
    if (!object)
        return 0;
    std::lock_guard lock(fMutex);
    if (auto found = fHandles.find(object); found != fHandles.end())
        return found->second;
    const long handle = fNext++;
    object->incrementRefCount();
    fHandles.emplace(object, handle);
    fObjects.emplace(handle, object);
    return handle;
}

KelProbeObject* KelRemoteHandles::objectFor(long handle)
{
    std::lock_guard lock(fMutex);
    auto found = fObjects.find(handle);
    return found == fObjects.end() ? nullptr : found->second;
}

void KelRemoteHandles::withdraw(long handle)
{
    KelProbeObject* object = nullptr;
    {
        std::lock_guard lock(fMutex);
        auto found = fObjects.find(handle);
        if (found == fObjects.end())
            return;
        object = found->second;
        fHandles.erase(object);
        fObjects.erase(found);
    }
    object->decrementRefCount();
}
