// Values beside the standard library's plain way of doing the same work:
// copying an integer KelData against copying a std::variant that holds an
// int among alternatives that need copying (a string), and converting an int
// value to a double and to a string against static_cast and std::to_chars.
// Every operand goes through DoNotOptimize on both sides, so that neither
// side's work is folded away.
#include "keldata.hpp"
#include "string.hpp"

#include <benchmark/benchmark.h>

#include <charconv>
#include <string>
#include <variant>

namespace {

using PlainVariant = std::variant<std::monostate, bool, int, unsigned, double, std::string>;

void BM_CopyIntValue(benchmark::State& state)
{
    KelData source(123456);
    for (auto _ : state) {
        benchmark::DoNotOptimize(source);
        KelData copy(source);
        benchmark::DoNotOptimize(copy);
    }
}
BENCHMARK(BM_CopyIntValue);

void BM_CopyVariant(benchmark::State& state)
{
    PlainVariant source(123456);
    for (auto _ : state) {
        benchmark::DoNotOptimize(source);
        PlainVariant copy(source);
        benchmark::DoNotOptimize(copy);
    }
}
BENCHMARK(BM_CopyVariant);

void BM_IntValueToDouble(benchmark::State& state)
{
    KelData value(123456);
    for (auto _ : state) {
        benchmark::DoNotOptimize(value);
        double d = value;
        benchmark::DoNotOptimize(d);
    }
}
BENCHMARK(BM_IntValueToDouble);

void BM_StaticCastToDouble(benchmark::State& state)
{
    int n = 123456;
    for (auto _ : state) {
        benchmark::DoNotOptimize(n);
        double d = static_cast<double>(n);
        benchmark::DoNotOptimize(d);
    }
}
BENCHMARK(BM_StaticCastToDouble);

// A different number each time, most of six or seven digits.
void BM_IntValueToString(benchmark::State& state)
{
    int n = 123456;
    for (auto _ : state) {
        KelData value(n++ & 0xFFFFF);
        KelString text(value);
        benchmark::DoNotOptimize(text);
    }
}
BENCHMARK(BM_IntValueToString);

void BM_ToChars(benchmark::State& state)
{
    int n = 123456;
    for (auto _ : state) {
        char text[16];
        auto result = std::to_chars(text, text + sizeof text, n++ & 0xFFFFF);
        *result.ptr = 0;
        benchmark::DoNotOptimize(text);
    }
}
BENCHMARK(BM_ToChars);

} // namespace

BENCHMARK_MAIN();
