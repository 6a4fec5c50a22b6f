// The pseudo-object adapter: its neutral operations for plug-ins to
// override, and the statics that make pseudo objects and bracket a
// simulation.
#include "classes/pseudoadp.hpp"

#include "classes/pseudoobj.hpp"
#include "glue/builderregister.hpp"

// Asks the configured adapters, in array order, to make pseudo objects, and falls back to the
// class table or a plain KelPseudoObject when none claims the class. The base operations claim
// nothing and do nothing, so a plug-in overrides just what it needs. Both simulation brackets walk
// the same adapters before they switch recording in KelPseudoObject.
KelPseudoAdp::KelPseudoAdp() = default;

KelPseudoAdp::KelPseudoAdp(const KelPseudoAdp& other) : KelAdapter(other) { }

KelPseudoAdp::~KelPseudoAdp() = default;

KelPseudoAdp& KelPseudoAdp::operator=(const KelPseudoAdp& other)
{
    KelAdapter::operator=(other);
    return *this;
}

bool KelPseudoAdp::canCreate(KelMetaObject*)
{
    return false;
}

KelPseudoObject* KelPseudoAdp::createPseudoObject(KelMetaObject*)
{
    return nullptr;
}

void KelPseudoAdp::initialize() { }

void KelPseudoAdp::cleanup() { }

namespace {

KelArray<KelAdapter>* noConfiguredAdapters()
{
    return nullptr;
}

template <class Call>
void eachConfigured(Call call)
{
    KelArray<KelAdapter>* configured = KelPseudoAdp::fConfiguredFunc();
    for (long i = 0; configured && i < configured->length(); ++i) {
        // An element that is null or an adapter of another kind fails the cast and is passed over.
        if (auto* adapter = dynamic_cast<KelPseudoAdp*>((*configured)[i])) {
            if (call(*adapter))
                return;
        }
    }
}

} // namespace

KelHookSlot<KelArray<KelAdapter>* (*)()> KelPseudoAdp::fConfiguredFunc(noConfiguredAdapters);

KelPseudoObject* KelPseudoAdp::getNewPseudoObject(KelMetaObject* meta)
{
    KelPseudoObject* result = nullptr;
    bool claimed = false;
    eachConfigured([&](KelPseudoAdp& adapter) {
        if (!adapter.canCreate(meta))
            return false;
        claimed = true;
        result = adapter.createPseudoObject(meta);
        return true;
    });
    if (!claimed && meta) {
        // A known object is returned as it stands. Running initMembers on it again would append
        // its members a second time.
        if (KelPseudoObject* known = kelFindPseudoObject(meta->className()))
            return known;
        result = new KelPseudoObject(meta);
    }
    if (result)
        result->initMembers();
    return result;
}

void KelPseudoAdp::beginSimulate()
{
    eachConfigured([](KelPseudoAdp& adapter) {
        adapter.initialize();
        // False keeps the walk going, so the next adapter has its turn too.
        return false;
    });
    KelPseudoObject::beginRecording();
}

void KelPseudoAdp::endSimulate()
{
    eachConfigured([](KelPseudoAdp& adapter) {
        adapter.cleanup();
        return false;
    });
    KelPseudoObject::endRecording();
}

KEL_GLUE_WITHOUT_MEMBERS(KelPseudoAdp, KelAdapter, KEL_BUILDER)
KEL_BUILDER_FORCE_INSTANTIATE(KelPseudoAdp)
