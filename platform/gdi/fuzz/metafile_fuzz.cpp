// Fuzz target of the metafile reader: bytes from outside may be anything.
// SetEnhMetaFileBits refuses what is not a whole, sound metafile and never
// reads outside the bytes; one it takes gives back the same bytes and plays
// at its own size and scaled on a small bitmap without drawing outside it.
#include <platform/gdi.hpp>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::vector<BYTE> bytes(data, data + size);
    HENHMETAFILE metafile = SetEnhMetaFileBits(static_cast<UINT>(bytes.size()), bytes.data());
    if (!metafile)
        return 0;
    std::vector<BYTE> back(GetEnhMetaFileBits(metafile, 0, nullptr));
    if (back.size() != size || GetEnhMetaFileBits(metafile, static_cast<UINT>(back.size()), back.data()) != size
        || back != bytes)
        std::abort();
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP bitmap = CreateBitmap(48, 32, 1, 32, nullptr);
    HGDIOBJ previous = SelectObject(dc, bitmap);
    const RECT rects[] = { { 0, 0, 48, 32 }, { 3, 2, 20, 9 }, { -5, -5, 200, 120 } };
    for (const RECT& rect : rects) {
        if (!PlayEnhMetaFile(dc, metafile, &rect))
            std::abort();
    }
    SelectObject(dc, previous);
    DeleteObject(bitmap);
    DeleteDC(dc);
    DeleteEnhMetaFile(metafile);
    return 0;
}
