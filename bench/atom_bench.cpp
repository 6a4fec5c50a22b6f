// Atom interning beside its plain baselines: interning a name the table holds
// against finding the same text in a std::unordered_map of standard strings,
// on one thread and on four at once (a multi-threaded run reports the time of
// one look-up of all threads together: multiply by the threads for the time
// each thread spends); interning a new name against inserting one into a
// std::map, the ordered container the table's walk in text order needs.
#include "atom.hpp"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

// Names shaped like the framework's property and class names.
const std::vector<std::string>& names()
{
    static const std::vector<std::string> texts = [] {
        std::vector<std::string> t;
        for (int i = 0; i < 1000; ++i)
            t.push_back("Bench Property Name " + std::to_string(i));
        return t;
    }();
    return texts;
}

void BM_InternExisting(benchmark::State& state)
{
    const auto& texts = names();
    static const bool interned = [&] {
        for (const std::string& text : texts)
            KelAtom(text.c_str());
        return true;
    }();
    benchmark::DoNotOptimize(interned);
    std::size_t i = static_cast<std::size_t>(state.thread_index()) * 97;
    for (auto _ : state) {
        KelAtom atom(texts[i % texts.size()].c_str());
        benchmark::DoNotOptimize(static_cast<_KelAtomRecord*>(atom));
        ++i;
    }
}
BENCHMARK(BM_InternExisting)->Threads(1)->Threads(4)->UseRealTime();

void BM_UnorderedMapFind(benchmark::State& state)
{
    const auto& texts = names();
    static const std::unordered_map<std::string, int> map = [&] {
        std::unordered_map<std::string, int> m;
        for (const std::string& text : texts)
            m.emplace(text, 0);
        return m;
    }();
    std::size_t i = static_cast<std::size_t>(state.thread_index()) * 97;
    for (auto _ : state) {
        auto entry = map.find(texts[i % texts.size()]);
        benchmark::DoNotOptimize(entry);
        ++i;
    }
}
BENCHMARK(BM_UnorderedMapFind)->Threads(1)->Threads(4)->UseRealTime();

// Each iteration interns a text the table has never seen; the table grows as
// it runs, as it does while libraries load.
void BM_InternNew(benchmark::State& state)
{
    static unsigned long counter = 0;
    char text[48];
    for (auto _ : state) {
        std::snprintf(text, sizeof text, "Bench New Name %lu", counter++);
        KelAtom atom(text);
        benchmark::DoNotOptimize(static_cast<_KelAtomRecord*>(atom));
    }
}
BENCHMARK(BM_InternNew);

void BM_StdMapInsertNew(benchmark::State& state)
{
    std::map<std::string, int, std::less<>> map;
    unsigned long counter = 0;
    char text[48];
    for (auto _ : state) {
        std::snprintf(text, sizeof text, "Bench New Name %lu", counter++);
        benchmark::DoNotOptimize(map.emplace(text, 0));
    }
}
BENCHMARK(BM_StdMapInsertNew);

} // namespace

BENCHMARK_MAIN();
