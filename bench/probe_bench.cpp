// Firing a probe list: one object's listeners called through the probe table,
// for lists of 1, 10 and 100 listeners.
#include "probeobj.hpp"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

class Counter : public KelProbeObject {
public:
    void onChange(KelProbeObject*) { benchmark::DoNotOptimize(++fCalls); }
    long fCalls { 0 };
};

void BM_FireProbeList(benchmark::State& state)
{
    const int listeners = static_cast<int>(state.range(0));
    KelProbeObject changed;
    std::vector<std::unique_ptr<Counter>> counters;
    for (int i = 0; i < listeners; ++i) {
        counters.push_back(std::make_unique<Counter>());
        changed.addProbe(static_cast<KelProbeCallback>(&Counter::onChange), counters.back().get(), 1024);
    }
    for (auto _ : state)
        changed.fireProbes();
    state.SetItemsProcessed(state.iterations() * listeners);
}
BENCHMARK(BM_FireProbeList)->Arg(1)->Arg(10)->Arg(100);

} // namespace

BENCHMARK_MAIN();
