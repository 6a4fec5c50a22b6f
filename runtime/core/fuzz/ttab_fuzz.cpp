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

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FILE* file = fmemopen(const_cast<std::uint8_t*>(data), size, "r");
    if (!file)
        return 0;
    KelTable table;
    try {
        KelTextTabIn().read(&table, file, KelFilePath("fuzz.kpj"));
    } catch (KelTableScanException* e) {
        if (std::strncmp(static_cast<const char*>(e->message()), "SYNTAX_ERROR: fuzz.kpj", 22) != 0)
            std::abort();
    } catch (KelNullTableException*) {
    }
    std::fclose(file);
    tablefuzz::checkRoundTrips(table);
    return 0;
}
