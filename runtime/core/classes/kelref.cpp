// The untyped half of the reference handles: counting the referent, the
// forwarding probe on it, and passing compressions on to it.
#include "kelref.hpp"

KelRefBase::~KelRefBase() = default;

KelMetaObject* KelRefBase::kelGetMetaObject() const
{
    KelProbeObject* referent = getPtr();
    return referent ? referent->kelGetMetaObject() : nullptr;
}

bool KelRefBase::beginRepoint(KelProbeObject* current, KelProbeObject* newRef,
                              KelProbeObject*& toRelease)
{
    // The referent about to be stored was not turned off through this handle.
    if (compressCount() != 0)
        compressLock(true);
    if (newRef == current)
        return false;
    unwatch(current);
    markChange();
    if (current && !fNotCounted)
        toRelease = current;
    // The old referent goes back as the compressions found it.
    if (current)
        returnCompressions(current);
    if (newRef && hasProbes())
        watch(newRef);
    fNotCounted = 0;
    if (newRef) {
        fNotCounted = newRef->isInline();
        if (!fNotCounted)
            newRef->incrementRefCount();
    }
    return true;
}

void KelRefBase::endRepoint(KelProbeObject* toRelease)
{
    KelProbeObject::fireProbes();
    if (toRelease)
        toRelease->decrementRefCount();
}

void KelRefBase::release(KelProbeObject* referent)
{
    if (!referent)
        return;
    unwatch(referent);
    returnCompressions(referent);
    if (!fNotCounted)
        referent->decrementRefCount();
}

void KelRefBase::watch(KelProbeObject* referent)
{
    fReferentProbe = referent->addProbe(static_cast<KelProbeCallback>(&KelRefBase::refChanged), this, 1024);
}

void KelRefBase::unwatch(KelProbeObject* referent)
{
    if (fReferentProbe == -1)
        return;
    if (referent)
        referent->removeProbe(fReferentProbe);
    fReferentProbe = -1;
}

void KelRefBase::returnCompressions(KelProbeObject* referent)
{
    while (fPassedCount != 0) {
        auto scope = static_cast<KelProbeObjectScope>(fPassedScopes & 7);
        fPassedScopes >>= 3;
        --fPassedCount;
        referent->turnProbesOn(false, scope);
    }
}

KelProbeObject* KelRefBase::getRef() const
{
    KelProbeObject* referent = getPtr();
    if (referent && referent->isPersistent() && !referent->isLoaded())
        referent->refresh();
    return referent;
}

void KelRefBase::setProbeID(long id)
{
    KelProbeObject* referent = getPtr();
    if (id == -1)
        unwatch(referent);
    else if (fReferentProbe == -1 && referent)
        watch(referent);
    KelProbeObject::setProbeID(id);
}

void KelRefBase::refChanged(KelProbeObject*)
{
    // A change that one of this handle's own listeners makes to the referent
    // must not call them again.
    if (!fFiring)
        KelProbeObject::fireProbes();
}

void KelRefBase::fireProbes()
{
    // Restored on every exit, a listener's exception included.
    struct Restore {
        bool& fFlag;
        bool fSaved;
        ~Restore() { fFlag = fSaved; }
    } restore { fFiring, fFiring };
    fFiring = true;
    KelProbeObject::fireProbes();
}

bool KelRefBase::isIndirect() const
{
    return true;
}

void KelRefBase::turnProbesOff(KelProbeObjectScope scope)
{
    KelProbeObject::turnProbesOff(scope);
    KelProbeObject* referent = getPtr();
    if (!referent || (compressLock() && compressCount() != 0))
        return;
    compressLock(false);
    referent->turnProbesOff(scope);
    if (fPassedCount < kMaxPassedCompressions) {
        fPassedScopes = (fPassedScopes << 3) | static_cast<std::uint64_t>(scope);
        ++fPassedCount;
    }
}

void KelRefBase::turnProbesOn(bool fire, KelProbeObjectScope scope)
{
    KelProbeObject::turnProbesOn(false, scope);
    KelProbeObject* referent = getPtr();
    if (referent && !compressLock()) {
        referent->turnProbesOn(false, scope);
        if (fPassedCount != 0) {
            fPassedScopes >>= 3;
            --fPassedCount;
        }
    }
    if (fire)
        fireProbes();
}
