// The signal's value protocol: it has no value to read or store.
#include "signal.hpp"

KelProbeObject* KelSignal::_kelCreateObject(const KelSignal* source)
{
    return source ? new KelSignal(*source) : new KelSignal(-1);
}

void KelSignal::turnProbesOn(bool, KelProbeObjectScope scope)
{
    KelProbeObject::turnProbesOn(false, scope);
}

void KelSignal::setKelData(const KelData&)
{
}

const KelSignal& KelSignal::getValue(KelClient*) const
{
    return *this;
}

void KelSignal::setValue(const KelSignal&, KelClient*)
{
}
