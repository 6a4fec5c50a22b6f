// Fuzz target of the GIF measurement of the Java picture controls. An image
// address names a file under the web root that anybody may have put there,
// so the reader meets damaged files: it reads none of them past its end,
// and a size it answers comes from an image descriptor read whole.
#include "images/imageurl.hpp"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace {

const std::string& scratchFile()
{
    static const std::string path = [] {
        char pattern[] = "/tmp/fuzz-gifsize-XXXXXX";
        const int fd = mkstemp(pattern);
        if (fd < 0)
            std::abort();
        close(fd);
        return std::string(pattern);
    }();
    return path;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string& path = scratchFile();
    std::FILE* out = std::fopen(path.c_str(), "wb");
    if (!out)
        std::abort();
    if (size && std::fwrite(data, 1, size, out) != size)
        std::abort();
    std::fclose(out);
    const std::optional<KelImageSize> measured = kelGifImageSize(path);
    // A size needs the 13-byte header and a whole 9-byte descriptor at least.
    if (measured && size < 13 + 9)
        std::abort();
    if (measured && (measured->width < 0 || measured->width > 0xFFFF || measured->height < 0 || measured->height > 0xFFFF))
        std::abort();
    return 0;
}
