// Meta-object look-ups: creating an object by class name, from its atom and
// from its text, and finding a field by name on a class with 50 fields of its
// own (names taken in turn, so the table's remembered position does not
// answer every look-up at once), each beside its plain baseline: allocating
// and freeing a block of the object's size, that after finding the class's
// text in a hash map, and finding the names in a hash map. The classes come
// from the release build of the meta-object fixture library.
#include "kelclass.hpp"
#include "probeobj.hpp"

#include <platform/afx_except.hpp>

#include <benchmark/benchmark.h>

#include <dlfcn.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

// Loaded once for the whole run, from beside the benchmark program.
void* fixtureLibrary()
{
    static void* library = [] {
        char self[PATH_MAX] = {};
        ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
        std::string dir = n > 0 ? std::string(self, static_cast<std::size_t>(n)) : std::string();
        dir = dir.substr(0, dir.rfind('/') + 1);
        void* handle = dlopen((dir + "libcore_metafix_release.so").c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!handle)
            std::fprintf(stderr, "fixture library not loaded: %s\n", dlerror());
        return handle;
    }();
    return library;
}

void BM_CreateByName(benchmark::State& state)
{
    if (!fixtureLibrary()) {
        state.SkipWithError("fixture library missing");
        return;
    }
    KelAtom name("MetaFixBase");
    for (auto _ : state) {
        KelProbeObject* const made = KelMetaObject::createFromName(name, nullptr);
        // Kept as an input: g++ under the sanitizers may miscompile the
        // read-write form of DoNotOptimize on i686 and change the pointer.
        benchmark::DoNotOptimize(made);
        delete made;
    }
}
BENCHMARK(BM_CreateByName);

void BM_PlainAllocation(benchmark::State& state)
{
    KelMetaObject* meta = fixtureLibrary() ? KelMetaObject::getMetaObject(KelAtom("MetaFixBase"), true) : nullptr;
    const std::size_t size = meta ? meta->getObjectSize() : 16;
    for (auto _ : state) {
        void* const block = ::operator new(size);
        benchmark::DoNotOptimize(block);
        ::operator delete(block);
    }
}
BENCHMARK(BM_PlainAllocation);

void BM_CreateByNameFromText(benchmark::State& state)
{
    if (!fixtureLibrary()) {
        state.SkipWithError("fixture library missing");
        return;
    }
    const std::string name = "MetaFixBase";
    for (auto _ : state) {
        KelProbeObject* const made = KelMetaObject::createFromName(KelAtom(name.c_str()), nullptr);
        benchmark::DoNotOptimize(made);
        delete made;
    }
}
BENCHMARK(BM_CreateByNameFromText);

// The baseline of creating from a text: the class found by its text in a
// hash map of a hundred classes, then a block of its size allocated.
void BM_HashLookupAndAllocation(benchmark::State& state)
{
    KelMetaObject* meta = fixtureLibrary() ? KelMetaObject::getMetaObject(KelAtom("MetaFixBase"), true) : nullptr;
    std::unordered_map<std::string, std::size_t> classes;
    for (int i = 0; i < 100; ++i)
        classes.emplace("MetaFixClass" + std::to_string(i), 16);
    classes["MetaFixBase"] = meta ? meta->getObjectSize() : 16;
    const std::string name = "MetaFixBase";
    for (auto _ : state) {
        auto found = classes.find(name);
        void* const block = ::operator new(found->second);
        benchmark::DoNotOptimize(block);
        ::operator delete(block);
    }
}
BENCHMARK(BM_HashLookupAndAllocation);

void BM_FindFieldByName(benchmark::State& state)
{
    KelMetaObject* wide = fixtureLibrary() ? KelMetaObject::getMetaObject(KelAtom("MetaFixWide"), true) : nullptr;
    if (!wide) {
        state.SkipWithError("fixture library missing");
        return;
    }
    std::vector<KelAtom> names;
    for (int i = 0; i < 50; ++i)
        names.emplace_back(("fMember" + std::to_string((i * 17) % 50)).c_str());
    try {
        // Reads the class table, once.
        wide->getFieldIndex(names[0]);
    } catch (CException*) {
        state.SkipWithError("class table not readable");
        return;
    }
    std::size_t next = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(wide->getFieldIndex(names[next]));
        next = next + 1 == names.size() ? 0 : next + 1;
    }
}
BENCHMARK(BM_FindFieldByName);

void BM_PlainHashLookup(benchmark::State& state)
{
    std::unordered_map<const _KelAtomRecord*, long> fields;
    std::vector<KelAtom> names;
    for (int i = 0; i < 50; ++i) {
        names.emplace_back(("fMember" + std::to_string((i * 17) % 50)).c_str());
        fields.emplace(names.back(), i);
    }
    std::size_t next = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(fields.find(names[next]));
        next = next + 1 == names.size() ? 0 : next + 1;
    }
}
BENCHMARK(BM_PlainHashLookup);

} // namespace

BENCHMARK_MAIN();
