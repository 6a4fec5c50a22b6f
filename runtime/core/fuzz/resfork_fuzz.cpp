// Fuzz target of resource forks: a module's fork is a set of resources, each
// a binary image, read one by name or number or all of a type joined, and
// through the table entry points for the program's own fork. The input is up
// to four resources, each but the last preceded by its length in two bytes
// (little-endian), the last taking the rest. The readers refuse what is
// damaged with their exceptions and never read outside a resource; a table
// they read survives both writers (tablefuzzing.hpp).
#include "btabexcept.hpp"
#include "tablefuzzing.hpp"

#include <platform/resource.hpp>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace {

const char* const kFork = "KEL_FUZZ_RESOURCE_FORK";

// Registered under the module that holds the table: the fuzz program.
TwResourceEntry gEntries[4];

// Reads as `read` does, keeping what it read only.
template <class Read>
void readAndCheck(Read read)
{
    KelTable table;
    try {
        read(table);
    } catch (KelBadBinaryException*) {
        return;
    } catch (const KelString&) {
        return;
    } catch (KelTableException*) {
        return;
    }
    tablefuzz::checkRoundTrips(table);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // Each resource in a block of its own, so that reading past one is seen.
    std::vector<std::vector<std::uint8_t>> parts;
    std::size_t at = 0;
    while (parts.size() < 3 && size - at >= 2) {
        const std::size_t length = data[at] | static_cast<std::size_t>(data[at + 1]) << 8;
        at += 2;
        if (length > size - at)
            break;
        parts.emplace_back(data + at, data + at + length);
        at += length;
    }
    parts.emplace_back(data + at, data + size);

    // The first two by name, the third by number, the fourth the program's
    // base table in the default fork.
    static const char* const kNames[] = { "FIRST", "SECOND", nullptr, "KEL_BASE_TABLE" };
    for (std::size_t i = 0; i < parts.size(); ++i) {
        gEntries[i] = TwResourceEntry { i == 3 ? kelDefaultResForkType : kFork, 0, kNames[i], 7,
                                        parts[i].data(), static_cast<DWORD>(parts[i].size()) };
    }
    twRegisterResources(gEntries, static_cast<DWORD>(parts.size()));

    readAndCheck([](KelTable& t) { KelBinTabIn().readFromResFork(t, "FIRST", nullptr, kFork); });
    readAndCheck([](KelTable& t) { KelBinTabIn().readFromResFork(t, static_cast<unsigned short>(7), nullptr, kFork); });
    readAndCheck([](KelTable& t) { KelBinTabIn().readFromResFork(t, nullptr, kFork); });
    readAndCheck([](KelTable& t) { t.read(KelFilePath("KEL_BASE_TABLE")); });
    readAndCheck([](KelTable& t) { t.read(KelFilePath("")); });

    twUnregisterResources(gEntries);
    return 0;
}
