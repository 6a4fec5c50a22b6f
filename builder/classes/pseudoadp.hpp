// KelPseudoAdp: the adapter through which plug-ins supply pseudo objects of
// their own for the classes they know. Its statics make the pseudo object
// of a class for everybody (the configured adapters first) and bracket a
// simulation. The configured adapters sit in the frame's configuration,
// above this layer, and are read through a hook slot the frame fills.
#pragma once

#include "project/projel.hpp"

#include <hookslot.hpp>
#include <typedarray.hpp>

class KelPseudoObject;

class KelPseudoAdp : public KelAdapter {
public:
    KelPseudoAdp();
    KelPseudoAdp(const KelPseudoAdp& other);
    ~KelPseudoAdp() override;
    KelPseudoAdp& operator=(const KelPseudoAdp& other);

    KEL_GET_SDO(KelPseudoAdp)
    KEL_SET_EQUALTO(KelPseudoAdp)

    // --- the adapter's own, in this order
    virtual bool canCreate(KelMetaObject* meta);
    virtual KelPseudoObject* createPseudoObject(KelMetaObject* meta);
    virtual void initialize();
    virtual void cleanup();

    // The first adapter that claims the class makes it (even a null
    // answer stands); otherwise the table's object of the class, or a new
    // one, whose members are then made. Null for a null meta-object that no
    // adapter claims.
    static KelPseudoObject* getNewPseudoObject(KelMetaObject* meta);
    // Every configured adapter's initialize, in order; pseudo objects made
    // from now on belong to the simulation.
    static void beginSimulate();
    // Every configured adapter's cleanup, in order; then every pseudo object
    // made for the simulation is cleared out.
    static void endSimulate();

    // The configured pseudo-object adapters; none until the frame fills it.
    static KelHookSlot<KelArray<KelAdapter>* (*)()> fConfiguredFunc;
};
