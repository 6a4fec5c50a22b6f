// The floor beneath firing a probe list of one listener: what any firing
// must do with this object model, and no more, beside the same baseline as
// probe_bench.cpp. Kept in a program of its own so that the probe
// benchmark's baseline stays where it was in the code.
#include "probeobj.hpp"

#include <benchmark/benchmark.h>

#include <functional>

namespace {

class Counter : public KelProbeObject {
public:
    void onChange(KelProbeObject*) { benchmark::DoNotOptimize(++fCalls); }
    long fCalls { 0 };
};

// What any firing of one listener must do with this object model, and no
// more: a virtual call for the list's head, and the listener's call through
// its member pointer, from a function the caller cannot inline. No table, no
// lock, no marks: the floor beneath BM_FireProbeList/1.
class Observed {
public:
    virtual ~Observed() = default;
    virtual long head() const { return fHead; }
    KelProbeCallback fCallback { nullptr };
    KelProbeObject* fListener { nullptr };
    long fHead { 0 };
};

[[gnu::noinline]] void fireBare(Observed& observed, KelProbeObject* changed)
{
    Observed* volatile hidden = &observed;
    Observed& o = *hidden;
    if (o.head() != -1)
        (o.fListener->*o.fCallback)(changed);
}

void BM_ObjectModelFloor(benchmark::State& state)
{
    KelProbeObject changed;
    Counter counter;
    Observed observed;
    observed.fCallback = static_cast<KelProbeCallback>(&Counter::onChange);
    observed.fListener = &counter;
    for (auto _ : state)
        fireBare(observed, &changed);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ObjectModelFloor);

void BM_StdFunction(benchmark::State& state)
{
    KelProbeObject changed;
    Counter counter;
    Counter* listener = &counter;
    const std::function<void(KelProbeObject*)> call = [listener](KelProbeObject* object) { listener->onChange(object); };
    for (auto _ : state) {
        call(&changed);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_StdFunction);

} // namespace

BENCHMARK_MAIN();
