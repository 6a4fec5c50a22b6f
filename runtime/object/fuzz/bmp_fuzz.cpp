// Bitmap files as outside input: the reader refuses what does not fit, and
// what it accepts has exactly the pixel bytes its header describes.
#include "resources/bmpdecode.hpp"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    KelBmpImage image;
    if (!kelReadBmp(data, size, image))
        return 0;
    const BITMAPINFOHEADER& header = image.header();
    const long rows = header.biHeight < 0 ? -header.biHeight : header.biHeight;
    if (header.biCompression != BI_RGB
        || image.bits.size() != kelBmpRowBytes(header.biWidth, header.biBitCount) * static_cast<std::size_t>(rows))
        std::abort();
    return 0;
}
