// Fuzz target of the registry's store text: a file of the store may hold
// anything. Read, it is refused or gives a tree; written again, that tree is
// a text the reader takes, and a second round gives the same text.
#include "../store.hpp"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace tw::registry;
    Key tree;
    int badLine = 0;
    if (!parse(std::string_view(reinterpret_cast<const char*>(data), size), tree, badLine))
        return 0;
    const std::string written = serialize(tree);
    Key again;
    if (!parse(written, again, badLine) || serialize(again) != written)
        std::abort();
    return 0;
}
