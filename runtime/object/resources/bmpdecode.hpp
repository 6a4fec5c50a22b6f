// The bitmap file reader of KelBitmap, apart from the object so that it can
// be tested and fuzzed on bytes alone. A file is refused, never half read,
// when what it claims does not fit what it holds; the decoder reads only
// inside the compressed data and writes only inside the image buffer.
#pragma once

#include <platform/gdi.hpp>

#include <cstddef>
#include <vector>

struct KelBmpImage {
    // The information header followed by the colour table, as CreateDIBitmap
    // takes them; after decoding biCompression and biSizeImage are 0.
    std::vector<unsigned char> info;
    // The pixels, bottom row first, each row padded to 32 bits.
    std::vector<unsigned char> bits;

    const BITMAPINFOHEADER& header() const { return *reinterpret_cast<const BITMAPINFOHEADER*>(info.data()); }
};

// Bytes of one row of a width at a depth, padded to 32 bits.
std::size_t kelBmpRowBytes(long width, unsigned bitCount);

// Expands run-length encoded pixels (BI_RLE8, BI_RLE4 in the header) into
// the image's rows in `dst` (twExpandRunLengthBits). False for data that is
// damaged or cut short (a run or a delta leaving the image, no end-of-bitmap
// mark), a `dstSize` short of the image, and any other compression.
bool kelBmpDecompress(const unsigned char* src, std::size_t srcSize, unsigned char* dst, std::size_t dstSize,
                      const BITMAPINFOHEADER& header);

// Reads a whole .bmp file image. False (and `out` untouched) for anything but
// a well-formed file of 1, 4, 8, 24 or 32 bits per pixel, uncompressed or
// run-length encoded.
bool kelReadBmp(const unsigned char* data, std::size_t size, KelBmpImage& out);
