// Icons and cursors: images with an AND mask, read from group resources
// (RT_GROUP_ICON and RT_GROUP_CURSOR with their RT_ICON and RT_CURSOR images),
// from .ico, .cur and .ani files, or drawn here for the system's stock icons
// and cursors; drawn into contexts; and the cursor in force.
#include "dc.hpp"
#include "dib.hpp"
#include "present.hpp"
#include "font.hpp"

#include <platform/kernel.hpp>
#include <platform/resource.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <map>
#include <utility>

using namespace tw::gdi;

namespace {

// Side in pixels of the stock drawings, and the size asked for wherever a caller names none. An
// animated cursor's frame is picked at this size too.
constexpr int kStandardSize = 32;

// The handle last given to SetCursor, null until then. SetCursor and GetCursor touch it only while
// holding the Lock.
constinit HCURSOR gCursor = nullptr;

// Every icon and cursor here is made through this function. An icon's hot spot is its centre
// whatever the caller passes, so a 32 x 32 icon gets (16, 16); only a cursor keeps hotX and hotY.
// The colour surface must not be null, since its size is read for icons. A shared image survives
// destroy() and copyIcon()'s delete flag.
HICON newIcon(std::shared_ptr<const Surface> mask, std::shared_ptr<const Surface> color, bool isIcon, int hotX,
              int hotY, bool shared = false)
{
    auto icon = std::make_shared<Icon>();
    icon->isIcon = isIcon;
    icon->mask = std::move(mask);
    icon->color = std::move(color);
    // Read through icon->color, because the parameter was emptied by the move above.
    icon->hotX = isIcon ? icon->color->width / 2 : hotX;
    icon->hotY = isIcon ? icon->color->height / 2 : hotY;
    icon->shared = shared;
    return static_cast<HICON>(insert(icon, shared));
}

// One image of an icon or cursor: a packed image whose header counts the
// colour rows and the mask rows. PNG-compressed images are not read.
HICON iconFromImage(const BYTE* data, std::size_t size, bool isIcon, int hotX, int hotY)
{
    static constexpr BYTE kPngSignature[4] = { 0x89, 'P', 'N', 'G' };
    // The size is tested first so that the comparison never reads past a shorter image.
    if (size >= 4 && std::memcmp(data, kPngSignature, 4) == 0)
        return nullptr;
    std::shared_ptr<Surface> mask;
    std::shared_ptr<Surface> color = decodePackedDib(data, size, 2, &mask);
    // Drawing needs both surfaces, so an image that yields only one of them is refused.
    if (!color || !mask)
        return nullptr;
    return newIcon(mask, color, isIcon, hotX, hotY);
}

// One line of an icon directory, from a file or a group resource. Files fill in offset and size,
// groups fill in id; the hot spot is set only from .cur files, as a cursor resource keeps it with
// the image.
struct Entry {
    int width;
    int height;
    int bitCount;
    // The image: a resource id, or a place in a file.
    WORD id { 0 };
    std::size_t offset { 0 };
    std::size_t size { 0 };
    int hotX { 0 };
    int hotY { 0 };
};

// The entry whose size is nearest the one asked for; of equal ones the
// deepest.
const Entry* bestOf(const std::vector<Entry>& entries, int desired)
{
    // Stays null only for an empty list. Callers dereference the result unchecked, which holds
    // because they refuse a directory with a count of 0.
    const Entry* best = nullptr;
    for (const Entry& e : entries) {
        if (!best)
            best = &e;
        // Distance is the sum of both differences. With 32 desired, 16 x 16 and 48 x 48 both score
        // 32, so the deeper one wins; at equal depth the earlier entry stays.
        int d = std::abs(e.width - desired) + std::abs(e.height - desired);
        int bestD = std::abs(best->width - desired) + std::abs(best->height - desired);
        if (d < bestD || (d == bestD && e.bitCount > best->bitCount))
            best = &e;
    }
    return best;
}

// The directory of an .ico or .cur file (type 1 or 2); false when damaged.
bool readFileDirectory(const ByteReader& r, int& type, std::vector<Entry>& entries)
{
    if (!r.has(0, 6) || r.word(0) != 0)
        return false;
    type = r.word(2);
    int count = r.word(4);
    // A 6-byte header is followed by 16 bytes per entry, and the whole table must be present
    // before any entry is read.
    if ((type != 1 && type != 2) || count == 0 || !r.has(6, 16 * static_cast<std::size_t>(count)))
        return false;
    for (int i = 0; i < count; ++i) {
        std::size_t at = 6 + 16 * static_cast<std::size_t>(i);
        Entry e {};
        // A size byte of 0 stands for 256, which does not fit in a byte.
        e.width = r.at(at)[0] ? r.at(at)[0] : 256;
        e.height = r.at(at + 1)[0] ? r.at(at + 1)[0] : 256;
        // The words at 4 and 6 of an entry depend on the type: a cursor has its hot spot there, an
        // icon its planes and bit count. Cursors therefore carry depth 0, and ties between them go
        // to the first entry.
        e.hotX = type == 2 ? r.word(at + 4) : 0;
        e.hotY = type == 2 ? r.word(at + 6) : 0;
        e.bitCount = type == 1 ? r.word(at + 6) : 0;
        e.size = r.dword(at + 8);
        e.offset = r.dword(at + 12);
        // Every entry's image must lie within the file, so one bad entry refuses the whole file
        // even if another would be chosen. The caller can then use any entry's offset and size
        // without a further check.
        if (!r.has(e.offset, e.size))
            return false;
        entries.push_back(e);
    }
    return true;
}

// The file's type decides what is made, not the wish of the caller: a .cur file read with
// wantCursor false still gives a cursor with its hot spot. Only the reverse, an .ico file where a
// cursor is wanted, is refused.
HICON iconFromFileBytes(const ByteReader& r, int desired, bool wantCursor)
{
    int type = 0;
    std::vector<Entry> entries;
    if (!readFileDirectory(r, type, entries))
        return nullptr;
    if (wantCursor && type != 2)
        return nullptr;
    const Entry* e = bestOf(entries, desired);
    return iconFromImage(r.at(e->offset), e->size, type == 1, e->hotX, e->hotY);
}

// The first frame of an animated cursor: the first "icon" chunk of its
// "fram" list, itself a .cur or .ico file.
HICON firstAnimatedFrame(const ByteReader& r)
{
    if (!r.has(0, 12) || std::memcmp(r.at(0), "RIFF", 4) != 0 || std::memcmp(r.at(8), "ACON", 4) != 0)
        return nullptr;
    // The length in the RIFF header starts counting after its first 8 bytes. The smaller of that
    // end and the real one bounds the walk, so a header claiming too much cannot lead it past the
    // data.
    std::size_t end = std::min<std::size_t>(r.size(), 8 + static_cast<std::size_t>(r.dword(4)));
    std::size_t at = 12;
    while (at + 8 <= end) {
        std::size_t size = r.dword(at + 4);
        // The loop condition guarantees at + 8 <= end, so this subtraction cannot wrap around;
        // writing it as a sum could overflow where std::size_t is 32 bits.
        if (size > end - at - 8)
            return nullptr;
        // A LIST chunk's data begins with a four-letter list type, hence the test for size >= 4
        // before it is compared.
        if (std::memcmp(r.at(at), "LIST", 4) == 0 && size >= 4 && std::memcmp(r.at(at + 8), "fram", 4) == 0) {
            // Skips the 8-byte chunk head and the 4-byte list type, to the first chunk inside the
            // list.
            std::size_t inner = at + 12;
            std::size_t listEnd = at + 8 + size;
            while (inner + 8 <= listEnd) {
                std::size_t chunk = r.dword(inner + 4);
                if (chunk > listEnd - inner - 8)
                    return nullptr;
                if (std::memcmp(r.at(inner), "icon", 4) == 0) {
                    // The frame may be an .ico as well as a .cur file, so no cursor is insisted
                    // on; an .ico frame has its hot spot at its centre.
                    HICON frame = iconFromFileBytes(ByteReader(r.at(inner + 8), chunk), kStandardSize, false);
                    if (!frame)
                        return nullptr;
                    return frame;
                }
                // Chunks are padded to an even length and the padding is not in their size: one of
                // 5 bytes takes 8 + 5 + 1 = 14.
                inner += 8 + chunk + (chunk & 1);
            }
            return nullptr;
        }
        at += 8 + size + (size & 1);
    }
    return nullptr;
}

// An icon or cursor of a module's group resource.
HICON fromGroup(HMODULE module, LPCSTR name, bool cursor, int desired)
{
    HRSRC group = FindResource(module, name, cursor ? RT_GROUP_CURSOR : RT_GROUP_ICON);
    if (!group) {
        SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
        return nullptr;
    }
    ByteReader r(LockResource(LoadResource(module, group)), SizeofResource(module, group));
    if (!r.has(0, 6) || r.word(0) != 0 || r.word(2) != (cursor ? 2 : 1))
        return nullptr;
    int count = r.word(4);
    // Group entries are 14 bytes, two fewer than in a file, because they end in a 2-byte resource
    // id instead of a 4-byte offset.
    if (count == 0 || !r.has(6, 14 * static_cast<std::size_t>(count)))
        return nullptr;
    std::vector<Entry> entries;
    for (int i = 0; i < count; ++i) {
        std::size_t at = 6 + 14 * static_cast<std::size_t>(i);
        Entry e {};
        if (cursor) {
            e.width = r.word(at);
            // A cursor's size is stored in words and its height counts colour and mask rows
            // together, so a 32 x 32 cursor is listed as 32 x 64.
            e.height = r.word(at + 2) / 2;
        } else {
            e.width = r.at(at)[0] ? r.at(at)[0] : 256;
            e.height = r.at(at + 1)[0] ? r.at(at + 1)[0] : 256;
        }
        e.bitCount = r.word(at + 6);
        e.id = r.word(at + 12);
        entries.push_back(e);
    }
    const Entry* e = bestOf(entries, desired);
    HRSRC image = FindResource(module, MAKEINTRESOURCE(e->id), cursor ? RT_CURSOR : RT_ICON);
    if (!image)
        return nullptr;
    ByteReader bytes(LockResource(LoadResource(module, image)), SizeofResource(module, image));
    if (!cursor)
        return iconFromImage(bytes.at(0), bytes.size(), true, 0, 0);
    // A cursor image starts with its hot spot.
    if (!bytes.has(0, 4))
        return nullptr;
    // The two words of the hot spot are stepped over, so that the decoder starts at the image
    // header.
    return iconFromImage(bytes.at(4), bytes.size() - 4, false, bytes.word(0), bytes.word(2));
}

// --- The system's icons and cursors ----------------------------------------------------

// A 32 x 32 picture being drawn: ink is black with a white edge around it,
// everything else shows the destination.
struct Drawing {
    // White in the mask with black in the colour leaves a pixel alone when drawn, as DrawIconEx
    // computes (d & mask) ^ colour. The picture so starts out fully transparent.
    std::shared_ptr<Surface> mask = std::make_shared<Surface>(kStandardSize, kStandardSize, true, kWhite);
    std::shared_ptr<Surface> color = std::make_shared<Surface>(kStandardSize, kStandardSize, false, kBlack);
    std::vector<POINT> inked;

    // Turns one pixel opaque by clearing its mask. Points outside the picture are dropped, so
    // shapes may run over the border. Later ink replaces earlier ink, which lets a mark be drawn
    // on top of a disc.
    void ink(int x, int y, std::uint32_t pixel = kBlack)
    {
        if (!color->inside(x, y))
            return;
        mask->at(x, y) = kBlack;
        color->at(x, y) = pixel;
        inked.push_back({ x, y });
    }
    void line(int x0, int y0, int x1, int y1)
    {
        for (const POINT& p : linePixels(x0, y0, x1, y1, true))
            ink(p.x, p.y);
    }
    // Covers 2r + 1 pixels across: radius 13 around 15 reaches from 2 to 28, inside the 32-pixel
    // picture.
    void disc(int cx, int cy, int r, std::uint32_t pixel)
    {
        for (int y = -r; y <= r; ++y) {
            for (int x = -r; x <= r; ++x) {
                if (x * x + y * y <= r * r)
                    ink(cx + x, cy + y, pixel);
            }
        }
    }
    // Takes the glyph's pixels as a region and inks them one by one; (x, y) is the top-left corner
    // of the character's cell, not of its visible shape.
    void glyph(char c, int x, int y, std::uint32_t pixel)
    {
        LOGFONTA font {};
        font.lfHeight = 26;
        font.lfWeight = FW_BOLD;
        RegionBuilder builder;
        realize(font)->addGlyph(static_cast<unsigned char>(c), x, y, builder);
        builder.build().forEachRect([&](const RECT& r) {
            for (int yy = r.top; yy < r.bottom; ++yy) {
                for (int xx = r.left; xx < r.right; ++xx)
                    ink(xx, yy, pixel);
            }
        });
    }
    // A white edge around the black ink, for cursors.
    void edge()
    {
        std::vector<POINT> black = inked;
        for (const POINT& p : black) {
            for (int dy = -1; dy <= 1; ++dy) {
                for (int dx = -1; dx <= 1; ++dx) {
                    int x = p.x + dx;
                    int y = p.y + dy;
                    // Only pixels still transparent turn white, so ink is never overwritten. The
                    // white pixels are not added to inked, which keeps the edge one pixel wide.
                    if (color->inside(x, y) && mask->at(x, y) == kWhite) {
                        mask->at(x, y) = kBlack;
                        color->at(x, y) = kWhite;
                    }
                }
            }
        }
    }
    // The tip is at (x, y) and (dx, dy) is a unit step along one axis, the way it points. Going
    // back from the tip the rows are 1, 3, 5 and 7 pixels wide: for (15, 4) pointing up, the last
    // row is y = 7, x from 12 to 18.
    void arrowHead(int x, int y, int dx, int dy)
    {
        for (int i = 0; i < 4; ++i) {
            for (int j = -i; j <= i; ++j)
                ink(x - dx * i + (dy ? j : 0), y - dy * i + (dx ? j : 0));
        }
    }
};

struct StockCursor {
    WORD id;
    int hotX;
    int hotY;
};

// Each case inks a shape in black and may move the hot spot from the middle; the white edge is
// added once for all at the end. An unknown id gives null.
HICON drawStockCursor(WORD id)
{
    Drawing d;
    int hotX = 15;
    int hotY = 15;
    switch (id) {
    case 32512: // arrow
        for (int y = 0; y < 17; ++y) {
            // Each row is one pixel wider until 12 pixels at row 11, and after row 12 the second
            // limit, x <= 23 - y, narrows it to 8 pixels at row 16.
            for (int x = 0; x <= std::min(y, 11) && x <= 17 - y + 6; ++x)
                d.ink(x, y);
        }
        d.line(5, 16, 8, 22);
        d.line(6, 16, 9, 22);
        hotX = 0;
        hotY = 0;
        break;
    case 32513: // I-beam
        d.line(15, 6, 15, 25);
        d.line(12, 5, 18, 5);
        d.line(12, 26, 18, 26);
        break;
    case 32514: // hourglass
        d.line(8, 4, 22, 4);
        d.line(8, 27, 22, 27);
        for (int y = 5; y < 27; ++y) {
            // Half the width of the row: 6 at y = 5, 0 at the waist around y = 15, and 7 at y =
            // 26.
            int half = std::abs(y - 15) * 7 / 11;
            d.line(15 - half, y, 15 + half, y);
        }
        break;
    case 32515: // cross
        d.line(15, 4, 15, 26);
        d.line(4, 15, 26, 15);
        break;
    case 32516: // up arrow
        d.line(15, 2, 15, 28);
        d.arrowHead(15, 2, 0, -1);
        // The hot spot is the tip of the arrow.
        hotY = 2;
        break;
    case 32640: // size
    case 32646: // size all
        d.line(15, 4, 15, 26);
        d.line(4, 15, 26, 15);
        d.arrowHead(15, 4, 0, -1);
        d.arrowHead(15, 26, 0, 1);
        d.arrowHead(4, 15, -1, 0);
        d.arrowHead(26, 15, 1, 0);
        break;
    case 32642: // north-west to south-east
        d.line(7, 7, 23, 23);
        d.line(8, 7, 23, 22);
        // Five lines across the corner fill a solid triangle at each end of the diagonal.
        for (int i = 0; i < 5; ++i) {
            d.line(7, 7 + i, 7 + 5 - i, 7);
            d.line(23, 23 - i, 23 - 5 + i, 23);
        }
        break;
    case 32643: // north-east to south-west
        d.line(23, 7, 7, 23);
        d.line(22, 7, 7, 22);
        for (int i = 0; i < 5; ++i) {
            d.line(23, 7 + i, 23 - 5 + i, 7);
            d.line(7, 23 - i, 7 + 5 - i, 23);
        }
        break;
    case 32644: // west-east
        d.line(4, 15, 26, 15);
        d.arrowHead(4, 15, -1, 0);
        d.arrowHead(26, 15, 1, 0);
        break;
    case 32645: // north-south
        d.line(15, 4, 15, 26);
        d.arrowHead(15, 4, 0, -1);
        d.arrowHead(15, 26, 0, 1);
        break;
    case 32648: // no
        // A 2-degree step moves about a third of a pixel at radius 10, so the circle has no gaps.
        // Pixels inked twice do no harm.
        for (int a = 0; a < 360; a += 2) {
            double r = a * 3.14159265358979 / 180;
            d.ink(15 + static_cast<int>(std::lround(10 * std::cos(r))), 15 + static_cast<int>(std::lround(10 * std::sin(r))));
        }
        d.line(8, 8, 22, 22);
        break;
    case 32641: // icon
        d.line(8, 8, 22, 8);
        d.line(8, 22, 22, 22);
        d.line(8, 8, 8, 22);
        d.line(22, 8, 22, 22);
        break;
    default:
        return nullptr;
    }
    // Must follow the last stroke, since it outlines only what has been inked so far.
    d.edge();
    return newIcon(d.mask, d.color, false, hotX, hotY, true);
}

// Stock icons get no white edge; their filled shapes carry their own colours, written as 0xRRGGBB.
// The hot spot passed at the end is ignored for icons.
HICON drawStockIcon(WORD id)
{
    Drawing d;
    switch (id) {
    case 32512: // application: a window with a blue caption
        for (int y = 4; y < 28; ++y) {
            for (int x = 2; x < 30; ++x)
                d.ink(x, y, y < 9 ? 0x000080 : (x == 2 || x == 29 || y == 27) ? kBlack : kWhite);
        }
        break;
    case 32513: // hand: a red disc with a white cross
        d.disc(15, 15, 13, 0xC00000);
        for (int i = -6; i <= 6; ++i) {
            for (int t = 0; t < 2; ++t) {
                d.ink(15 + i + t, 15 + i, kWhite);
                d.ink(15 + i + t, 15 - i, kWhite);
            }
        }
        break;
    case 32514: // question
        d.disc(15, 15, 13, 0x0000C0);
        d.glyph('?', 9, 1, kWhite);
        break;
    case 32515: // exclamation: a yellow disc with a black mark
        d.disc(15, 15, 13, 0xE0C000);
        d.glyph('!', 9, 1, kBlack);
        break;
    case 32516: // asterisk (information)
        d.disc(15, 15, 13, 0x0000C0);
        d.glyph('i', 9, 1, kWhite);
        break;
    default:
        return nullptr;
    }
    return newIcon(d.mask, d.color, true, 0, 0, true);
}

// Stock icons and cursors, made on first use and kept.
HICON stockImage(WORD id, bool cursor)
{
    // The map is never freed, so the handles in it stay valid until the process ends. The key
    // needs the cursor flag because the numbers overlap: 32512 is the arrow as a cursor and the
    // application window as an icon.
    static auto* made = new std::map<std::pair<bool, WORD>, HICON>;
    // Held from the lookup to the insertion, so two threads asking for the same new image cannot
    // both draw it.
    Lock lock;
    auto key = std::make_pair(cursor, id);
    auto found = made->find(key);
    if (found != made->end())
        return found->second;
    HICON image = cursor ? drawStockCursor(id) : drawStockIcon(id);
    // Unknown ids are not remembered; they fail again on each call.
    if (image)
        made->emplace(key, image);
    return image;
}

// Without a module only numbered stock images exist, and they come as 32 x 32 whatever size is
// desired. An image from a module is decoded anew on each call and is not shared, so destroying
// its handle really removes it.
HICON loadImage(HINSTANCE module, LPCSTR name, bool cursor, int desired)
{
    if (!module) {
        HICON stock = IS_INTRESOURCE(name) ? stockImage(LOWORD(name), cursor) : nullptr;
        if (!stock)
            SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
        return stock;
    }
    return fromGroup(module, name, cursor, desired);
}

std::shared_ptr<Surface> stretched(const Surface& from, int w, int h)
{
    auto to = std::make_shared<Surface>(w, h, from.mono);
    for (int y = 0; y < h; ++y) {
        // Samples at pixel centres, in 64 bits. Shrinking 32 to 16, x = 0 reads column 1 and x =
        // 15 reads column 31. The result is always below from.width, and at equal sizes each pixel
        // maps to itself.
        for (int x = 0; x < w; ++x)
            to->at(x, y) = from.at(static_cast<int>((2LL * x + 1) * from.width / (2LL * w)),
                                   static_cast<int>((2LL * y + 1) * from.height / (2LL * h)));
    }
    return to;
}

// A width or height of 0 keeps the icon's own. The copy is never shared, even when made from a
// stock image, so it can be destroyed.
HICON copyIcon(HICON handle, int width, int height, UINT flags)
{
    Lock lock;
    std::shared_ptr<Icon> icon = findIcon(handle);
    if (!icon)
        return nullptr;
    int w = width > 0 ? width : icon->color->width;
    int h = height > 0 ? height : icon->color->height;
    // Negative sizes need their own test, because w and h have already fallen back to the icon's
    // size for them.
    if (w > 1024 || h > 1024 || width < 0 || height < 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    // Hands back the original handle when no resizing is needed; the delete flag then has no
    // effect.
    if ((flags & LR_COPYRETURNORG) && w == icon->color->width && h == icon->color->height)
        return handle;
    // The hot spot moves with the size: 10 in a 32-pixel cursor becomes 10 * 48 / 32 = 15 at 48
    // pixels.
    HICON copy = newIcon(stretched(*icon->mask, w, h), stretched(*icon->color, w, h), icon->isIcon,
                         icon->hotX * w / icon->color->width, icon->hotY * h / icon->color->height);
    // The original goes only once the copy exists, so a failure leaves the caller with a valid
    // handle.
    if (copy && (flags & LR_COPYDELETEORG) && !icon->shared)
        remove(handle);
    return copy;
}

BOOL destroy(HICON handle)
{
    Lock lock;
    std::shared_ptr<Icon> icon = findIcon(handle);
    if (!icon)
        return FALSE;
    // Destroying a shared image reports success but keeps it, since stockImage will hand out the
    // same handle again.
    if (!icon->shared)
        remove(handle);
    return TRUE;
}

HICON fromFile(const char* path, bool cursor, int desired)
{
    std::string bytes;
    if (!path || !readFile(path, bytes)) {
        SetLastError(ERROR_FILE_NOT_FOUND);
        return nullptr;
    }
    ByteReader r(bytes.data(), bytes.size());
    // Animated cursors are recognised by content, not by file name, and only when a cursor is
    // asked for.
    if (cursor && r.has(0, 4) && std::memcmp(r.at(0), "RIFF", 4) == 0)
        return firstAnimatedFrame(r);
    return iconFromFileBytes(r, desired, cursor);
}

} // namespace

HICON CreateIconIndirect(const ICONINFO* info)
{
    Lock lock;
    if (!info) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    std::shared_ptr<Bitmap> mask = findBitmap(info->hbmMask);
    if (!mask)
        return nullptr;
    std::shared_ptr<Surface> andMask;
    std::shared_ptr<Surface> color;
    const Surface& m = *mask->surface;
    if (!info->hbmColor) {
        // A monochrome icon: the AND rows above the XOR rows.
        if (m.height < 2 || m.height % 2) {
            SetLastError(ERROR_INVALID_PARAMETER);
            return nullptr;
        }
        // A 32 x 64 bitmap gives a 32 x 32 icon: rows 0 to 31 are the mask, rows 32 to 63 the
        // image.
        int h = m.height / 2;
        andMask = std::make_shared<Surface>(m.width, h, true);
        color = std::make_shared<Surface>(m.width, h, false);
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < m.width; ++x) {
                andMask->at(x, y) = monoOfColour(m.at(x, y));
                color->at(x, y) = monoOfColour(m.at(x, y + h));
            }
        }
    } else {
        std::shared_ptr<Bitmap> image = findBitmap(info->hbmColor);
        if (!image)
            return nullptr;
        // The surface is copied, so the icon does not share it with the caller's bitmap.
        color = std::make_shared<Surface>(*image->surface);
        color->mono = false;
        // DrawIconEx reads mask and colour at the same coordinates, so the mask must have exactly
        // the colour image's size.
        andMask = stretched(m, color->width, color->height);
        for (std::uint32_t& p : andMask->pixels)
            p = monoOfColour(p);
        andMask->mono = true;
    }
    return newIcon(andMask, color, info->fIcon != FALSE, static_cast<int>(info->xHotspot),
                   static_cast<int>(info->yHotspot));
}

BOOL GetIconInfo(HICON handle, ICONINFO* info)
{
    Lock lock;
    std::shared_ptr<Icon> icon = findIcon(handle);
    if (!icon || !info)
        return FALSE;
    info->fIcon = icon->isIcon;
    info->xHotspot = static_cast<DWORD>(icon->hotX);
    info->yHotspot = static_cast<DWORD>(icon->hotY);
    // Both bitmaps are new copies that the caller must delete. Even an icon made from one
    // monochrome bitmap comes back as a separate mask and a 32-bit colour image.
    info->hbmMask = bitmapOf(std::make_shared<Surface>(*icon->mask), 1);
    info->hbmColor = bitmapOf(std::make_shared<Surface>(*icon->color), 32);
    return TRUE;
}

HICON CopyIcon(HICON icon)
{
    return copyIcon(icon, 0, 0, 0);
}

BOOL DestroyIcon(HICON icon)
{
    return destroy(icon);
}

BOOL DestroyCursor(HCURSOR cursor)
{
    return destroy(cursor);
}

HICON LoadIcon(HINSTANCE module, LPCSTR name)
{
    return loadImage(module, name, false, kStandardSize);
}

HCURSOR LoadCursor(HINSTANCE module, LPCSTR name)
{
    return loadImage(module, name, true, kStandardSize);
}

HCURSOR LoadCursorFromFile(LPCSTR file)
{
    return fromFile(file, true, kStandardSize);
}

// A result of 1 has two meanings: the file is readable but not an icon file, or the index was
// 0xFFFFFFFF, which asks for the number of icons. Null means an unreadable file, an index other
// than 0, or an image that cannot be decoded.
HICON ExtractIcon(HINSTANCE instance, LPCSTR file, UINT index)
{
    std::string bytes;
    if (!file || !readFile(file, bytes))
        return nullptr;
    ByteReader r(bytes.data(), bytes.size());
    int type = 0;
    std::vector<Entry> entries;
    if (!readFileDirectory(r, type, entries) || type != 1)
        return reinterpret_cast<HICON>(static_cast<ULONG_PTR>(1));
    // An icon file holds one icon, in several sizes.
    if (index == 0xFFFFFFFFu)
        return reinterpret_cast<HICON>(static_cast<ULONG_PTR>(1));
    if (index != 0)
        return nullptr;
    const Entry* e = bestOf(entries, kStandardSize);
    return iconFromImage(r.at(e->offset), e->size, true, 0, 0);
}

BOOL DrawIconEx(HDC handle, int x, int y, HICON iconHandle, int width, int height, UINT step,
                HBRUSH flickerFree, UINT flags)
{
    Lock lock;
    std::shared_ptr<DeviceContext> dc = findDC(handle);
    std::shared_ptr<Icon> icon = findIcon(iconHandle);
    if (!dc || !icon)
        return FALSE;
    const Surface& mask = *icon->mask;
    const Surface& color = *icon->color;
    int w = width > 0 ? width : color.width;
    int h = height > 0 ? height : color.height;
    // Only the position goes through the context's mapping; width and height are taken as device
    // pixels.
    POINT at = dc->toDevice(x, y);
    bool mono = dc->surface() && dc->surface()->mono;
    // Flags naming neither mask nor image count as both.
    UINT parts = flags & DI_NORMAL ? flags & DI_NORMAL : DI_NORMAL;
    visitCovered(*dc, Region::rect(at.x, at.y, at.x + w, at.y + h), [&](int dx, int dy, std::uint32_t& d) {
        // Same centre sampling as stretched(), relative to the icon's corner, so a clipped icon
        // keeps its scale.
        int sx = static_cast<int>((2LL * (dx - at.x) + 1) * color.width / (2LL * w));
        int sy = static_cast<int>((2LL * (dy - at.y) + 1) * color.height / (2LL * h));
        std::uint32_t m = mask.at(sx, sy);
        std::uint32_t c = mono ? monoOfColour(color.at(sx, sy)) : color.at(sx, sy);
        if (parts == DI_NORMAL)
            d = (d & m) ^ c;
        else if (parts == DI_MASK)
            d = m;
        else
            d = c;
    });
    return TRUE;
}

BOOL DrawIcon(HDC dc, int x, int y, HICON icon)
{
    return DrawIconEx(dc, x, y, icon, 0, 0, 0, nullptr, DI_NORMAL);
}

HANDLE LoadImage(HINSTANCE module, LPCSTR name, UINT type, int width, int height, UINT flags)
{
    // Picks the nearest stored image only; icons and cursors are returned in the size they were
    // stored in, not scaled.
    int desired = width > 0 ? width : kStandardSize;
    if (flags & LR_LOADFROMFILE) {
        switch (type) {
        case IMAGE_BITMAP:
            return loadBitmapFile(name);
        case IMAGE_ICON:
            return fromFile(name, false, desired);
        case IMAGE_CURSOR:
            return fromFile(name, true, desired);
        default:
            break;
        }
    } else {
        switch (type) {
        case IMAGE_BITMAP:
            return LoadBitmap(module, name);
        case IMAGE_ICON:
            return loadImage(module, name, false, desired);
        case IMAGE_CURSOR:
            return loadImage(module, name, true, desired);
        default:
            break;
        }
    }
    // Reached only for a type that neither switch knows.
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
}

HANDLE CopyImage(HANDLE image, UINT type, int width, int height, UINT flags)
{
    switch (type) {
    case IMAGE_BITMAP:
        return copyBitmap(static_cast<HBITMAP>(image), width, height, flags);
    case IMAGE_ICON:
    // One path serves both, because copyIcon takes the kind from the image itself.
    case IMAGE_CURSOR:
        return copyIcon(static_cast<HICON>(image), width, height, flags);
    default:
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
}

HCURSOR SetCursor(HCURSOR cursor)
{
    Lock lock;
    HCURSOR previous = std::exchange(gCursor, cursor);
    // Done under the same Lock as the exchange, so that calls from several threads present their
    // cursors in the order they set gCursor.
    presentCursor(cursor);
    return previous;
}

HCURSOR GetCursor()
{
    Lock lock;
    return gCursor;
}
