// Writing and reading table images of about 1 MB and 10 MB in the binary
// format and of about 1 MB in the text format, beside the plain baseline of
// writing and reading as many bytes to and from a file. The cost should grow
// linearly with the size of the image.
#include "btabin.hpp"
#include "btabout.hpp"
#include "filepath.hpp"
#include "seq.hpp"
#include "table.hpp"
#include "ttab.hpp"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

namespace {

// One child holds about 700 bytes of image: numbers, strings and a short
// sequence, as a class description does.
KelTable* makeChild(int n)
{
    auto* child = new KelTable(24, false, false);
    for (int i = 0; i < 8; ++i)
        child->set(("Field " + std::to_string(i)).c_str(), KelData(n * 8 + i));
    for (int i = 0; i < 8; ++i)
        child->set(("Label " + std::to_string(i)).c_str(), KelData(KelString(("text of entry " + std::to_string(n)).c_str())));
    child->set("Scale", KelData(1.25 * n));
    auto* seq = new KelTypedSeq(kelIntType, 10, true);
    for (int i = 0; i < 10; ++i)
        seq->pushValue(KelData(i));
    child->set("Values", KelData(seq));
    return child;
}

std::unique_ptr<KelTable> makeTree(long targetBytes, long bytesPerChild)
{
    auto root = std::make_unique<KelTable>(16383, false, false);
    const long children = targetBytes / bytesPerChild;
    for (long i = 0; i < children; ++i)
        root->insert(root->getLength(), ("Class " + std::to_string(i)).c_str(), KelData(makeChild(static_cast<int>(i))));
    return root;
}

std::string benchFile(const char* name)
{
    return std::string("/tmp/tw_table_format_bench_") + std::to_string(getpid()) + "_" + name;
}

// The baseline: the same number of bytes written to a file in one call, and
// read back into one buffer.
void BM_PlainFileWrite(benchmark::State& state)
{
    const std::vector<char> bytes(static_cast<std::size_t>(state.range(0)), 'x');
    const std::string path = benchFile("plain.bin");
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_TRUNC, 0600);
    for (auto _ : state) {
        ::lseek(fd, 0, SEEK_SET);
        benchmark::DoNotOptimize(::write(fd, bytes.data(), bytes.size()));
    }
    state.SetBytesProcessed(state.iterations() * state.range(0));
    ::close(fd);
    ::unlink(path.c_str());
}
BENCHMARK(BM_PlainFileWrite)->Arg(1 << 20)->Arg(10 << 20)->Unit(benchmark::kMillisecond);

void BM_PlainFileRead(benchmark::State& state)
{
    const std::string path = benchFile("plain.bin");
    {
        const std::vector<char> bytes(static_cast<std::size_t>(state.range(0)), 'x');
        std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    for (auto _ : state) {
        std::vector<char> buffer(static_cast<std::size_t>(state.range(0)));
        int fd = ::open(path.c_str(), O_RDONLY);
        benchmark::DoNotOptimize(::read(fd, buffer.data(), buffer.size()));
        ::close(fd);
    }
    state.SetBytesProcessed(state.iterations() * state.range(0));
    ::unlink(path.c_str());
}
BENCHMARK(BM_PlainFileRead)->Arg(1 << 20)->Arg(10 << 20)->Unit(benchmark::kMillisecond);

void BM_BinaryWrite(benchmark::State& state)
{
    auto tree = makeTree(state.range(0), 700);
    const std::string path = benchFile("write.kelbin");
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_TRUNC, 0600);
    for (auto _ : state) {
        ::lseek(fd, 0, SEEK_SET);
        KelBinTabOut().write(*tree, fd);
    }
    state.SetBytesProcessed(state.iterations() * ::lseek(fd, 0, SEEK_CUR));
    ::close(fd);
    ::unlink(path.c_str());
}
BENCHMARK(BM_BinaryWrite)->Arg(1 << 20)->Arg(10 << 20)->Unit(benchmark::kMillisecond);

void BM_BinaryRead(benchmark::State& state)
{
    const std::string path = benchFile("read.kelbin");
    {
        auto tree = makeTree(state.range(0), 700);
        KelBinTabOut().write(*tree, KelFilePath(path.c_str()));
    }
    long size = 0;
    for (auto _ : state) {
        KelTable table;
        KelBinTabIn().readFromFile(table, KelFilePath(path.c_str()));
        benchmark::DoNotOptimize(table.getLength());
    }
    if (FILE* f = std::fopen(path.c_str(), "rb")) {
        std::fseek(f, 0, SEEK_END);
        size = std::ftell(f);
        std::fclose(f);
    }
    state.SetBytesProcessed(state.iterations() * size);
    ::unlink(path.c_str());
}
BENCHMARK(BM_BinaryRead)->Arg(1 << 20)->Arg(10 << 20)->Unit(benchmark::kMillisecond);

// The text of a child is about twice its binary image.
void BM_TextWrite(benchmark::State& state)
{
    auto tree = makeTree(state.range(0), 1100);
    const std::string path = benchFile("write.kpj");
    long size = 0;
    for (auto _ : state) {
        std::ofstream out(path, std::ios::trunc);
        KelTextTabOut().write(*tree, out, KelFilePath(path.c_str()));
        size = static_cast<long>(out.tellp());
    }
    state.SetBytesProcessed(state.iterations() * size);
    ::unlink(path.c_str());
}
BENCHMARK(BM_TextWrite)->Arg(1 << 20)->Unit(benchmark::kMillisecond);

void BM_TextRead(benchmark::State& state)
{
    const std::string path = benchFile("read.kpj");
    auto tree = makeTree(state.range(0), 1100);
    KelTextTabOut().write(*tree, KelFilePath(path.c_str()));
    long size = 0;
    if (FILE* f = std::fopen(path.c_str(), "rb")) {
        std::fseek(f, 0, SEEK_END);
        size = std::ftell(f);
        std::fclose(f);
    }
    for (auto _ : state) {
        KelTable table;
        KelTextTabIn().read(&table, KelFilePath(path.c_str()));
        benchmark::DoNotOptimize(table.getLength());
    }
    state.SetBytesProcessed(state.iterations() * size);
    ::unlink(path.c_str());
}
BENCHMARK(BM_TextRead)->Arg(1 << 20)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
