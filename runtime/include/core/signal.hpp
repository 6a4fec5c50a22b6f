// KelSignal: an observable object without a value, an event. Listeners put
// probes on it and its owner raises it by firing its probes (directly, or at
// the end of a scope with a KelProbe). A signal raised while its probes are
// off is only marked; turning them on again never fires it, so such a raise
// is dropped.
#pragma once

#include "classglue.hpp"
#include "kelfwd.hpp"
#include "probeobj.hpp"

class KelSignal : public KelProbeObject {
public:
    KEL_DECLARE_CLASS_GLUE()

    explicit KelSignal(long probeID = -1) : KelProbeObject(probeID) { }
    // The copy has no probes.
    KelSignal(const KelSignal&) : KelProbeObject(-1) { }
    ~KelSignal() override = default;

    // Marks a change when the source is another object; copies nothing.
    KelSignal& operator=(const KelSignal& other)
    {
        KelProbeObject::operator=(other);
        return *this;
    }

    static KelProbeObject* _kelCreateObject(const KelSignal* source);

    // Never fires: a signal fires only when it is raised.
    void turnProbesOn(bool fire, KelProbeObjectScope scope) override;
    void setKelData(const KelData& value) override;
    // The signal itself; the client is ignored.
    virtual const KelSignal& getValue(KelClient* client = nullptr) const;
    // Nothing to store.
    virtual void setValue(const KelSignal& value, KelClient* client = nullptr);
};
