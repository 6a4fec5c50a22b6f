// Firing a probe list: one object's listeners called through the probe table,
// for lists of 1, 10 and 100 listeners, beside the plain baseline of calling
// as many std::function objects from a vector. Both report items per second:
// the cost per listener.
#include "probeobj.hpp"

#include <benchmark/benchmark.h>

#include <functional>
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

void BM_StdFunctionList(benchmark::State& state)
{
    const int listeners = static_cast<int>(state.range(0));
    KelProbeObject changed;
    std::vector<std::unique_ptr<Counter>> counters;
    std::vector<std::function<void(KelProbeObject*)>> calls;
    for (int i = 0; i < listeners; ++i) {
        counters.push_back(std::make_unique<Counter>());
        Counter* listener = counters.back().get();
        calls.emplace_back([listener](KelProbeObject* object) { listener->onChange(object); });
    }
    for (auto _ : state) {
        for (const auto& call : calls)
            call(&changed);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * listeners);
}
BENCHMARK(BM_StdFunctionList)->Arg(1)->Arg(10)->Arg(100);

} // namespace

BENCHMARK_MAIN();
