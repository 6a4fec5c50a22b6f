// Fuzz target of the resource compiler. The input is a resource script,
// compiled as twrc compiles any: from a file, in a folder of its own, so
// that the files it names are found beside it or by their absolute path. Bad
// input must come back as an error naming file and line: never a crash, a
// hang or memory without end.
#include "diagnostics.hpp"
#include "output.hpp"
#include "script.hpp"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace {

std::string scriptPath()
{
    static const std::string path = [] {
        char folder[] = "/tmp/twrc_fuzz_XXXXXX";
        if (!mkdtemp(folder))
            std::abort();
        return std::string(folder) + "/script.rc";
    }();
    return path;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string path = scriptPath();
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        std::abort();
    const bool written = std::fwrite(data, 1, size, file) == size;
    if (std::fclose(file) != 0 || !written)
        std::abort();
    try {
        const twrc::Script script = twrc::compileScript(path);
        twrc::generatedSource(script, "script.rc");
        twrc::depfileText("out.cpp", script);
    } catch (const twrc::Error&) {
    }
    return 0;
}
