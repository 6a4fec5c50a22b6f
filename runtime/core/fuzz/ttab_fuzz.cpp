// Fuzz target of the text table reader: a project file may be anything. The
// reader refuses what it cannot read with a syntax error naming the file and
// line (or the null-table exception for a null root), never crashes, and
// keeps no more than it read; a table it reads, whole or up to an error,
// survives both writers (tablefuzzing.hpp).
#include "tablefuzzing.hpp"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// What reading gives: the message of a syntax error, or "null", and the text
// of what was read (when the writer takes it).
struct Outcome {
    std::string message;
    std::string written;
};

Outcome outcomeOf(KelTable& table, const char* name, void (*read)(KelTable&, const char*, void*), void* input)
{
    Outcome outcome;
    try {
        read(table, name, input);
    } catch (KelTableScanException* e) {
        outcome.message = static_cast<const char*>(e->message());
        const std::string prefix = std::string("SYNTAX_ERROR: ") + name;
        if (outcome.message.compare(0, prefix.size(), prefix) != 0)
            std::abort();
        outcome.message.erase(0, prefix.size());
    } catch (KelNullTableException*) {
        outcome.message = "null";
    }
    tablefuzz::text(table, outcome.written);
    return outcome;
}

} // namespace

// The text is read from a stream, a character at a time, and from a file by
// its path, which the reader takes in blocks: both read the same.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FILE* file = fmemopen(const_cast<std::uint8_t*>(data), size, "r");
    if (!file)
        return 0;
    KelTable table;
    const Outcome fromStream = outcomeOf(table, "fuzz.kpj", [](KelTable& into, const char* name, void* input) {
        KelTextTabIn().read(&into, static_cast<FILE*>(input), KelFilePath(name));
    }, file);
    std::fclose(file);

    const int fd = tablefuzz::memoryFile(data, size);
    const std::string path = "/proc/self/fd/" + std::to_string(fd);
    KelTable byPath;
    const Outcome fromFile = outcomeOf(byPath, path.c_str(), [](KelTable& into, const char* name, void*) {
        KelTextTabIn().read(&into, KelFilePath(name));
    }, nullptr);
    _close(fd);
    if (fromFile.message != fromStream.message || fromFile.written != fromStream.written)
        std::abort();

    tablefuzz::checkRoundTrips(table);
    return 0;
}
