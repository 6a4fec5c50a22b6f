// Reading device-independent images: an information header, its colour table
// and its bits, each read only within the bytes that are there. Bitmap files,
// bitmap resources, icon and cursor images all come through here.
#pragma once

#include "object.hpp"

#include <cstddef>
#include <optional>
#include <string>

namespace tw::gdi {

// A little-endian reader over bytes it never reads past.
class ByteReader {
public:
    ByteReader(const void* data, std::size_t size) : fData(static_cast<const BYTE*>(data)), fSize(size) { }
    bool has(std::size_t at, std::size_t count) const { return at <= fSize && count <= fSize - at; }
    std::uint16_t word(std::size_t at) const { return static_cast<std::uint16_t>(fData[at] | fData[at + 1] << 8); }
    std::uint32_t dword(std::size_t at) const
    {
        return static_cast<std::uint32_t>(fData[at]) | static_cast<std::uint32_t>(fData[at + 1]) << 8
            | static_cast<std::uint32_t>(fData[at + 2]) << 16 | static_cast<std::uint32_t>(fData[at + 3]) << 24;
    }
    const BYTE* at(std::size_t offset) const { return fData + offset; }
    std::size_t size() const { return fSize; }

private:
    const BYTE* fData;
    std::size_t fSize;
};

// Decodes a packed image (header, colour table, bits) of `size` bytes into a
// colour surface; `heightDivisor` 2 reads an icon image, whose header counts
// the colour rows and the mask rows. The mask, when asked for, is the
// monochrome rows that follow the colour rows. Null when the image is damaged
// or not supported.
std::shared_ptr<Surface> decodePackedDib(const void* data, std::size_t size, int heightDivisor = 1,
                                         std::shared_ptr<Surface>* mask = nullptr);

// Decodes an image whose header, colour table and bits lie apart.
std::shared_ptr<Surface> decodeDib(const BITMAPINFOHEADER& header, const BYTE* colours, std::size_t colourBytes,
                                   const BYTE* bits, std::size_t bitsSize);

// The bytes each row of the image takes: padded to 32 bits.
std::size_t dibStride(int width, int bitCount);

// A new bitmap holding the surface.
HBITMAP bitmapOf(std::shared_ptr<Surface> surface, int bitsPerPixel);
// A .bmp file; null when it is missing or damaged.
HBITMAP loadBitmapFile(const char* path);
// CopyImage of a bitmap.
HBITMAP copyBitmap(HBITMAP bitmap, int width, int height, UINT flags);
// The whole file; false when it cannot be read.
bool readFile(const char* path, std::string& bytes);

} // namespace tw::gdi
