// Writing and reading table images of about 1 MB and 10 MB in the binary
// format and of about 1 MB in the text format, beside the plain baselines:
// writing and reading as many bytes to and from a file, and copying the image
// in memory. A binary read (read, then the table dropped) is measured from
// 1 MB to 50 MB: its cost should grow linearly with the size of the image. A
// text read is measured beside a binary read of the same tree, and beside
// the scanning of its text alone.
#include "btabin.hpp"
#include "btabout.hpp"
#include "filepath.hpp"
#include "seq.hpp"
#include "table.hpp"
#include "ttab.hpp"
#include "ttablel.hpp"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/mman.h>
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

// The children in groups of 1000, so that a table never nears the 32767
// elements a sequence holds.
std::unique_ptr<KelTable> makeTree(long targetBytes, long bytesPerChild)
{
    constexpr long kGroup = 1000;
    auto root = std::make_unique<KelTable>(64, false, false);
    const long children = targetBytes / bytesPerChild;
    KelTable* group = nullptr;
    for (long i = 0; i < children; ++i) {
        if (i % kGroup == 0) {
            group = new KelTable(kGroup, false, false);
            root->insert(root->getLength(), ("Group " + std::to_string(i / kGroup)).c_str(), KelData(group));
        }
        group->insert(group->getLength(), ("Class " + std::to_string(i)).c_str(), KelData(makeChild(static_cast<int>(i))));
    }
    return root;
}

long fileSize(const std::string& path)
{
    long size = 0;
    if (FILE* f = std::fopen(path.c_str(), "rb")) {
        std::fseek(f, 0, SEEK_END);
        size = std::ftell(f);
        std::fclose(f);
    }
    return size;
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
BENCHMARK(BM_PlainFileRead)->Arg(1 << 20)->Arg(10 << 20)->Arg(50 << 20)->Unit(benchmark::kMillisecond);

// What a read into new memory pays before it reads: the pages themselves,
// taken from the kernel at once (no fault per page) and given back. Beside
// it the file read into one buffer kept from run to run.
void BM_FreshPages(benchmark::State& state)
{
    const auto size = static_cast<std::size_t>(state.range(0));
    for (auto _ : state) {
        void* pages = ::mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_POPULATE, -1, 0);
        benchmark::DoNotOptimize(pages);
        ::munmap(pages, size);
    }
    state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FreshPages)->Arg(1 << 20)->Arg(10 << 20)->Unit(benchmark::kMillisecond);

void BM_PlainFileReadIntoKeptBuffer(benchmark::State& state)
{
    const std::string path = benchFile("kept.bin");
    std::vector<char> buffer(static_cast<std::size_t>(state.range(0)), 'x');
    std::ofstream(path, std::ios::binary).write(buffer.data(), static_cast<std::streamsize>(buffer.size()));
    for (auto _ : state) {
        int fd = ::open(path.c_str(), O_RDONLY);
        benchmark::DoNotOptimize(::read(fd, buffer.data(), buffer.size()));
        ::close(fd);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * state.range(0));
    ::unlink(path.c_str());
}
BENCHMARK(BM_PlainFileReadIntoKeptBuffer)->Arg(1 << 20)->Arg(10 << 20)->Unit(benchmark::kMillisecond);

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

// Reads the image of a tree of about `bytes` of binary image made of children
// of `bytesPerChild`, and drops the table, each iteration.
void binaryRead(benchmark::State& state, long bytes, long bytesPerChild)
{
    const std::string path = benchFile("read.kelbin");
    {
        auto tree = makeTree(bytes, bytesPerChild);
        KelBinTabOut().write(*tree, KelFilePath(path.c_str()));
    }
    for (auto _ : state) {
        KelTable table;
        KelBinTabIn().readFromFile(table, KelFilePath(path.c_str()));
        benchmark::DoNotOptimize(table.getLength());
    }
    state.SetBytesProcessed(state.iterations() * fileSize(path));
    ::unlink(path.c_str());
}

void BM_BinaryRead(benchmark::State& state)
{
    binaryRead(state, state.range(0), 700);
}
BENCHMARK(BM_BinaryRead)->Arg(1 << 20)->Arg(10 << 20)->Arg(50 << 20)->Unit(benchmark::kMillisecond);

// The baselines of a binary read: the image copied from one buffer to
// another, and copied into a new buffer that is then freed, as a reader must
// at least do (the first touch of each page of a new buffer costs more than
// the copy on a virtual machine).
void BM_ImageCopy(benchmark::State& state)
{
    const std::vector<char> image(static_cast<std::size_t>(state.range(0)), 'x');
    std::vector<char> copy(image.size());
    for (auto _ : state) {
        std::memcpy(copy.data(), image.data(), image.size());
        benchmark::DoNotOptimize(copy.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ImageCopy)->Arg(1 << 20)->Arg(10 << 20)->Arg(50 << 20)->Unit(benchmark::kMillisecond);

void BM_ImageCopyToNewBuffer(benchmark::State& state)
{
    const std::vector<char> image(static_cast<std::size_t>(state.range(0)), 'x');
    for (auto _ : state) {
        std::unique_ptr<char[]> copy(new char[image.size()]);
        std::memcpy(copy.get(), image.data(), image.size());
        benchmark::DoNotOptimize(copy.get());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ImageCopyToNewBuffer)->Arg(1 << 20)->Arg(10 << 20)->Arg(50 << 20)->Unit(benchmark::kMillisecond);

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
    for (auto _ : state) {
        KelTable table;
        KelTextTabIn().read(&table, KelFilePath(path.c_str()));
        benchmark::DoNotOptimize(table.getLength());
    }
    state.SetBytesProcessed(state.iterations() * fileSize(path));
    ::unlink(path.c_str());
}
BENCHMARK(BM_TextRead)->Arg(1 << 20)->Unit(benchmark::kMillisecond);

// The scanner alone over the same text: every token, no values built. With
// the read and the copy below it shows how a read's time divides between
// scanning, parsing and building.
void BM_TextScan(benchmark::State& state)
{
    const std::string path = benchFile("scan.kpj");
    auto tree = makeTree(state.range(0), 1100);
    KelTextTabOut().write(*tree, KelFilePath(path.c_str()));
    long tokens = 0;
    for (auto _ : state) {
        KelTable_scan scanner(1024);
        if (!scanner.KelTable_open(path.c_str())) {
            state.SkipWithError("the text cannot be opened");
            break;
        }
        while (scanner.KelTablelex() != KelTable_scan::kEnd)
            ++tokens;
    }
    state.counters["tokens"] = benchmark::Counter(static_cast<double>(tokens), benchmark::Counter::kAvgIterations);
    state.SetBytesProcessed(state.iterations() * fileSize(path));
    ::unlink(path.c_str());
}
BENCHMARK(BM_TextScan)->Arg(1 << 20)->Unit(benchmark::kMillisecond);

// The baseline of a text read: the same tree read from its binary image.
void BM_BinaryReadOfTextTree(benchmark::State& state)
{
    binaryRead(state, state.range(0), 1100);
}
BENCHMARK(BM_BinaryReadOfTextTree)->Arg(1 << 20)->Unit(benchmark::kMillisecond);

// What any reader that builds the tree value by value pays, as the text
// reader must: a deep copy of the tree the text holds, and its drop. No
// scanning and no names looked up. Compare its time with the two reads'.
void BM_CopyOfTextTree(benchmark::State& state)
{
    auto tree = makeTree(state.range(0), 1100);
    for (auto _ : state) {
        KelTable copy(*tree);
        benchmark::DoNotOptimize(copy.getLength());
    }
}
BENCHMARK(BM_CopyOfTextTree)->Arg(1 << 20)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
