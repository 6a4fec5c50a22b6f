// Enhanced metafiles: recording on a metafile context, the stored form, and
// playback. A record holds the effect of one painting step of a drawing
// call on each device pixel it touched (dc.hpp, Recording), so playback
// changes every pixel as drawing directly would have, whatever the
// destination held.
//
// The stored form (all integers little-endian, docs/gdi.md):
//   header   "TWMF", u32 version 1, u32 total size, u32 record count,
//            i32 frame left, top, right, bottom, i32 bounds left, top,
//            right, bottom, u32 description length, its bytes
//   record   u32 kind 1, u32 size of the record, u32 span count, spans
//   span     i32 y, i32 x, u32 pixel count n, u8 form, then for form 0 one
//            effect for all n pixels, for form 1 n effects
//   effect   the colour on a destination of 0 and of all 1 bits, each
//            3 bytes red, green, blue
// Spans lie inside the canvas (0 to 4096 on each axis); nothing else is
// accepted.
#include "dc.hpp"

#include <platform/kernel.hpp>

#include <algorithm>
#include <cstring>
#include <optional>

namespace tw::gdi {

namespace {

constexpr std::uint8_t kMagic[4] = { 'T', 'W', 'M', 'F' };
constexpr std::uint32_t kVersion = 1;
constexpr std::uint32_t kRecordPixels = 1;
constexpr std::size_t kHeaderSize = 4 + 4 + 4 + 4 + 16 + 16 + 4;
constexpr std::size_t kRecordHead = 12;
constexpr std::size_t kSpanHead = 13;
constexpr std::size_t kEffectSize = 6;

void put32(std::vector<std::uint8_t>& out, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

void set32(std::vector<std::uint8_t>& out, std::size_t at, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        out[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
}

void putRect(std::vector<std::uint8_t>& out, const RECT& r)
{
    for (LONG v : { r.left, r.top, r.right, r.bottom })
        put32(out, static_cast<std::uint32_t>(v));
}

void putPixel(std::vector<std::uint8_t>& out, std::uint32_t p)
{
    out.push_back(static_cast<std::uint8_t>(p >> 16));
    out.push_back(static_cast<std::uint8_t>(p >> 8));
    out.push_back(static_cast<std::uint8_t>(p));
}

// Reads the stored form, never past its end.
class Reader {
public:
    Reader(const std::uint8_t* data, std::size_t size) : fData(data), fSize(size) { }
    bool has(std::size_t n) const { return n <= fSize - fAt; }
    std::size_t at() const { return fAt; }
    std::uint32_t u32()
    {
        std::uint32_t v = 0;
        for (int i = 0; i < 4; ++i)
            v |= static_cast<std::uint32_t>(fData[fAt + i]) << (8 * i);
        fAt += 4;
        return v;
    }
    std::int32_t i32() { return static_cast<std::int32_t>(u32()); }
    std::uint8_t u8() { return fData[fAt++]; }
    std::uint32_t pixel()
    {
        std::uint32_t p = static_cast<std::uint32_t>(fData[fAt]) << 16 | static_cast<std::uint32_t>(fData[fAt + 1]) << 8
            | fData[fAt + 2];
        fAt += 3;
        return p;
    }
    Effect effect()
    {
        Effect e;
        e.onZero = pixel();
        e.onOnes = pixel();
        return e;
    }
    const std::uint8_t* here() const { return fData + fAt; }
    void skip(std::size_t n) { fAt += n; }

private:
    const std::uint8_t* fData;
    std::size_t fSize;
    std::size_t fAt { 0 };
};

bool insideCanvas(const RECT& r)
{
    return r.left >= 0 && r.top >= 0 && r.left <= r.right && r.top <= r.bottom && r.right <= kMetafileCanvas
        && r.bottom <= kMetafileCanvas;
}

struct Header {
    std::uint32_t count { 0 };
    RECT frame {};
    RECT bounds {};
    std::size_t recordsAt { 0 };
};

RECT readRect(Reader& r)
{
    RECT out;
    out.left = r.i32();
    out.top = r.i32();
    out.right = r.i32();
    out.bottom = r.i32();
    return out;
}

std::optional<Header> readHeader(Reader& r, std::size_t size)
{
    if (!r.has(kHeaderSize) || std::memcmp(r.here(), kMagic, 4) != 0)
        return std::nullopt;
    r.skip(4);
    if (r.u32() != kVersion || r.u32() != size)
        return std::nullopt;
    Header h;
    h.count = r.u32();
    h.frame = readRect(r);
    h.bounds = readRect(r);
    std::uint32_t description = r.u32();
    if (!insideCanvas(h.frame) || !insideCanvas(h.bounds) || !r.has(description))
        return std::nullopt;
    r.skip(description);
    h.recordsAt = r.at();
    return h;
}

// Calls visit(y, x, n, form, reader at the effects) for each span of one
// record; false when the record is not sound. The record's size has been
// checked to lie within the bytes.
template <class Visit>
bool forEachSpan(Reader& r, std::size_t end, Visit&& visit)
{
    if (!r.has(4) || r.at() + 4 > end)
        return false;
    std::uint32_t spans = r.u32();
    for (std::uint32_t i = 0; i < spans; ++i) {
        if (end - r.at() < kSpanHead)
            return false;
        std::int32_t y = r.i32();
        std::int32_t x = r.i32();
        std::uint32_t n = r.u32();
        std::uint8_t form = r.u8();
        if (y < 0 || y >= kMetafileCanvas || x < 0 || x >= kMetafileCanvas || n == 0
            || n > static_cast<std::uint32_t>(kMetafileCanvas - x) || form > 1)
            return false;
        std::size_t effects = (form == 0 ? 1 : n) * kEffectSize;
        if (end - r.at() < effects)
            return false;
        std::size_t next = r.at() + effects;
        visit(y, x, static_cast<int>(n), form, r);
        r.skip(next - r.at());
    }
    return r.at() == end;
}

// Walks every record; false when the bytes are not a sound metafile.
template <class VisitRecord>
bool walk(const std::uint8_t* data, std::size_t size, Header* header, VisitRecord&& visitRecord)
{
    Reader r(data, size);
    std::optional<Header> h = readHeader(r, size);
    if (!h)
        return false;
    for (std::uint32_t i = 0; i < h->count; ++i) {
        if (!r.has(kRecordHead))
            return false;
        std::size_t start = r.at();
        std::uint32_t kind = r.u32();
        std::uint32_t length = r.u32();
        if (kind != kRecordPixels || length < kRecordHead || length > size - start)
            return false;
        if (!visitRecord(r, start + length))
            return false;
    }
    if (r.at() != size)
        return false;
    if (header)
        *header = *h;
    return true;
}

bool checked(const std::uint8_t* data, std::size_t size)
{
    return walk(data, size, nullptr, [](Reader& r, std::size_t end) {
        return forEachSpan(r, end, [](int, int, int, std::uint8_t, Reader&) { });
    });
}

// Pixels of hundredths of a millimetre at 96 an inch, rounded.
LONG pixelsOf(LONG himetric)
{
    long long v = static_cast<long long>(himetric) * 96;
    return static_cast<LONG>(v >= 0 ? (v + 1270) / 2540 : -((-v + 1270) / 2540));
}

std::vector<std::uint8_t> storedForm(const Recording& recording)
{
    RECT frame = recording.hasFrame ? recording.frame : recording.bounds;
    std::vector<std::uint8_t> out(kMagic, kMagic + 4);
    put32(out, kVersion);
    put32(out, 0);
    put32(out, recording.count);
    putRect(out, frame);
    putRect(out, recording.bounds);
    put32(out, static_cast<std::uint32_t>(recording.description.size()));
    out.insert(out.end(), recording.description.begin(), recording.description.end());
    out.insert(out.end(), recording.records.begin(), recording.records.end());
    set32(out, 8, static_cast<std::uint32_t>(out.size()));
    return out;
}

HENHMETAFILE insertMetaFile(std::vector<std::uint8_t> bytes)
{
    auto metafile = std::make_shared<MetaFile>();
    metafile->bytes = std::move(bytes);
    return static_cast<HENHMETAFILE>(insert(metafile));
}

std::shared_ptr<MetaFile> findMetaFile(HENHMETAFILE handle)
{
    return findAs<MetaFile>(handle, Kind::MetaFile);
}

} // namespace

void addRecord(Recording& recording, const std::vector<EffectSpan>& spans)
{
    std::vector<std::uint8_t>& out = recording.records;
    std::size_t start = out.size();
    put32(out, kRecordPixels);
    put32(out, 0);
    put32(out, static_cast<std::uint32_t>(spans.size()));
    for (const EffectSpan& span : spans) {
        put32(out, static_cast<std::uint32_t>(span.y));
        put32(out, static_cast<std::uint32_t>(span.x));
        put32(out, static_cast<std::uint32_t>(span.effects.size()));
        bool same = std::all_of(span.effects.begin(), span.effects.end(), [&](const Effect& e) {
            return e.onZero == span.effects[0].onZero && e.onOnes == span.effects[0].onOnes;
        });
        out.push_back(same ? 0 : 1);
        for (std::size_t i = 0; i < (same ? 1 : span.effects.size()); ++i) {
            putPixel(out, span.effects[i].onZero);
            putPixel(out, span.effects[i].onOnes);
        }
        RECT r { span.x, span.y, span.x + static_cast<LONG>(span.effects.size()), span.y + 1 };
        if (!recording.drawn)
            recording.bounds = r;
        recording.bounds = { std::min(recording.bounds.left, r.left), std::min(recording.bounds.top, r.top),
                             std::max(recording.bounds.right, r.right), std::max(recording.bounds.bottom, r.bottom) };
        recording.drawn = true;
    }
    set32(out, start + 4, static_cast<std::uint32_t>(out.size() - start));
    ++recording.count;
}

} // namespace tw::gdi

using namespace tw::gdi;

HDC CreateEnhMetaFile(HDC reference, LPCSTR file, const RECT* frame, LPCSTR description)
{
    Lock lock;
    if (reference && !findDC(reference))
        return nullptr;
    if (file) {
        SetLastError(ERROR_NOT_SUPPORTED);
        return nullptr;
    }
    auto recording = std::make_shared<Recording>();
    if (frame) {
        recording->hasFrame = true;
        recording->frame = { pixelsOf(frame->left), pixelsOf(frame->top), pixelsOf(frame->right),
                             pixelsOf(frame->bottom) };
        if (!insideCanvas(recording->frame)) {
            SetLastError(ERROR_INVALID_PARAMETER);
            return nullptr;
        }
    }
    if (description)
        recording->description = description;
    std::shared_ptr<DeviceContext> dc = makeContext(DCType::Metafile, nullptr);
    dc->recording = recording;
    return static_cast<HDC>(insert(dc));
}

HENHMETAFILE CloseEnhMetaFile(HDC handle)
{
    Lock lock;
    std::shared_ptr<DeviceContext> dc = findDC(handle);
    if (!dc)
        return nullptr;
    if (!dc->recording) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    HENHMETAFILE metafile = insertMetaFile(storedForm(*dc->recording));
    if (metafile)
        remove(handle);
    return metafile;
}

HENHMETAFILE CopyEnhMetaFile(HENHMETAFILE handle, LPCSTR file)
{
    Lock lock;
    std::shared_ptr<MetaFile> metafile = findMetaFile(handle);
    if (!metafile)
        return nullptr;
    if (file) {
        SetLastError(ERROR_NOT_SUPPORTED);
        return nullptr;
    }
    return insertMetaFile(metafile->bytes);
}

BOOL DeleteEnhMetaFile(HENHMETAFILE handle)
{
    Lock lock;
    if (!findMetaFile(handle))
        return FALSE;
    remove(handle);
    return TRUE;
}

UINT GetEnhMetaFileBits(HENHMETAFILE handle, UINT size, LPBYTE buffer)
{
    Lock lock;
    std::shared_ptr<MetaFile> metafile = findMetaFile(handle);
    if (!metafile)
        return 0;
    UINT needed = static_cast<UINT>(metafile->bytes.size());
    if (!buffer)
        return needed;
    if (size < needed) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return 0;
    }
    std::memcpy(buffer, metafile->bytes.data(), needed);
    return needed;
}

HENHMETAFILE SetEnhMetaFileBits(UINT size, const BYTE* bytes)
{
    if (!bytes || !checked(bytes, size)) {
        SetLastError(ERROR_INVALID_DATA);
        return nullptr;
    }
    Lock lock;
    return insertMetaFile(std::vector<std::uint8_t>(bytes, bytes + size));
}

BOOL PlayEnhMetaFile(HDC handle, HENHMETAFILE metafileHandle, const RECT* rect)
{
    Lock lock;
    std::shared_ptr<DeviceContext> dc = findDC(handle);
    std::shared_ptr<MetaFile> metafile = findMetaFile(metafileHandle);
    if (!dc || !metafile || !rect) {
        if (dc && metafile)
            SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    const std::vector<std::uint8_t>& bytes = metafile->bytes;
    Reader probe(bytes.data(), bytes.size());
    std::optional<Header> h = readHeader(probe, bytes.size());
    if (!h)
        return FALSE;
    const RECT frame = h->frame;
    const RECT target = dc->rectToDevice(rect->left, rect->top, rect->right, rect->bottom);
    const LONG frameW = frame.right - frame.left;
    const LONG frameH = frame.bottom - frame.top;
    const LONG targetW = target.right - target.left;
    const LONG targetH = target.bottom - target.top;
    if (frameW <= 0 || frameH <= 0 || targetW <= 0 || targetH <= 0)
        return TRUE;

    // Each target pixel takes the effect of the recorded pixel nearest to
    // where it lies in the frame (the same pixel when the sizes agree).
    auto sourceX = [&](int tx) {
        return frame.left + static_cast<int>((2LL * (tx - target.left) + 1) * frameW / (2LL * targetW));
    };
    auto sourceY = [&](int ty) {
        return frame.top + static_cast<int>((2LL * (ty - target.top) + 1) * frameH / (2LL * targetH));
    };
    // The first target pixel at or after `from` whose source is at or after s.
    auto firstAtOrAfter = [](int s, auto source, LONG frameFrom, LONG frameSize, LONG to, LONG toSize) {
        long long estimate = static_cast<long long>(s - frameFrom) * toSize / frameSize - 1;
        int t = static_cast<int>(std::clamp<long long>(estimate, 0, toSize) + to);
        while (t < to + toSize && source(t) < s)
            ++t;
        return t;
    };
    bool mono = dc->surface() && dc->surface()->mono;
    // The records were checked when the metafile was made; the walk checks
    // them again all the same. Each span of a record covers a rectangle of
    // target pixels, and the spans of one record never overlap.
    bool sound = walk(bytes.data(), bytes.size(), nullptr, [&](Reader& r, std::size_t end) {
        return forEachSpan(r, end, [&](int y, int x, int n, std::uint8_t form, Reader& at) {
            int top = firstAtOrAfter(y, sourceY, frame.top, frameH, target.top, targetH);
            int bottom = firstAtOrAfter(y + 1, sourceY, frame.top, frameH, target.top, targetH);
            int left = firstAtOrAfter(x, sourceX, frame.left, frameW, target.left, targetW);
            int right = firstAtOrAfter(x + n, sourceX, frame.left, frameW, target.left, targetW);
            if (top >= bottom || left >= right)
                return;
            std::vector<Effect> effects;
            for (int i = 0; i < (form == 0 ? 1 : n); ++i)
                effects.push_back(at.effect());
            visitCovered(*dc, Region::rect(left, top, right, bottom), [&](int tx, int, std::uint32_t& d) {
                const Effect& e = effects[form == 0 ? 0 : static_cast<std::size_t>(sourceX(tx) - x)];
                std::uint32_t result = (e.onZero & ~d) | (e.onOnes & d);
                d = (mono ? monoOfColour(result) : result) & kWhite;
            });
        });
    });
    return sound ? TRUE : FALSE;
}
