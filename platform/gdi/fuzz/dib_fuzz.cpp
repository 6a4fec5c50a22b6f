// Fuzz target of the reader of device-independent images: bytes from outside
// may be anything. Read as a packed image (header, colour table, bits of any
// depth and compression) they give a bitmap or none without a read past
// them; read as the run-length bits of a small image of each depth they never
// make the decoder write past the image's rows.
#include <platform/gdi.hpp>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    DeleteObject(twCreateBitmapFromPackedDIB(data, size));
    constexpr BYTE kGuard = 0xAA;
    constexpr LONG kWidth = 13;
    constexpr LONG kHeight = 6;
    for (DWORD compression : { BI_RLE8, BI_RLE4 }) {
        BITMAPINFOHEADER header {};
        header.biSize = sizeof header;
        header.biWidth = kWidth;
        header.biHeight = kHeight;
        header.biPlanes = 1;
        header.biBitCount = compression == BI_RLE4 ? 4 : 8;
        header.biCompression = compression;
        const std::size_t image = ((kWidth * header.biBitCount + 31) / 32) * 4 * kHeight;
        std::vector<BYTE> rows(image + 8, kGuard);
        twExpandRunLengthBits(&header, data, size, rows.data(), image);
        for (std::size_t i = image; i < rows.size(); ++i) {
            if (rows[i] != kGuard)
                std::abort();
        }
    }
    return 0;
}
