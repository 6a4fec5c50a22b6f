// Fuzz target of the binary table reader on a file: an image from a file
// may be anything. The reader refuses a damaged one with its exceptions (or,
// for sizes it cannot allocate, the out-of-memory message) and never reads
// outside it; a table it reads survives both writers (tablefuzzing.hpp).
#include "btabexcept.hpp"
#include "tablefuzzing.hpp"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    int fd = tablefuzz::memoryFile(data, size);
    KelTable table;
    bool read = false;
    try {
        KelBinTabIn().readFromFile(table, fd, KelFilePath("fuzz.kelbin"));
        read = true;
    } catch (KelBadBinaryException*) {
    } catch (const KelString&) {
    }
    _close(fd);
    if (read)
        tablefuzz::checkRoundTrips(table);
    return 0;
}
