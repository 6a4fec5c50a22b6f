// Atom interning against an ordered map of standard strings: interning a name
// the table holds and interning a new one, each beside its plain baseline,
// looking the same texts up in a std::map<std::string, int> and inserting a
// new one into it.
#include "atom.hpp"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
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
    for (const std::string& text : texts)
        KelAtom(text.c_str());
    std::size_t i = 0;
    for (auto _ : state) {
        KelAtom atom(texts[i].c_str());
        benchmark::DoNotOptimize(static_cast<_KelAtomRecord*>(atom));
        i = (i + 1) % texts.size();
    }
}
BENCHMARK(BM_InternExisting);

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

void BM_StdMapLookup(benchmark::State& state)
{
    const auto& texts = names();
    std::map<std::string, int, std::less<>> map;
    for (const std::string& text : texts)
        map.emplace(text, 0);
    std::size_t i = 0;
    for (auto _ : state) {
        auto entry = map.find(texts[i].c_str());
        benchmark::DoNotOptimize(entry);
        i = (i + 1) % texts.size();
    }
}
BENCHMARK(BM_StdMapLookup);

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
