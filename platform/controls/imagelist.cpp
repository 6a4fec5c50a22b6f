// Image lists: equally sized images kept as pixels with a transparency mask,
// drawn plain, transparent or blended with a colour. A handle is checked
// against the lists alive, so a destroyed or made-up one fails instead of
// being read.
#include "control.hpp"

#include <platform/commctrl.hpp>

#include <algorithm>
#include <array>
#include <set>
#include <utility>
#include <vector>

// An HIMAGELIST is a pointer to this. `pixels` and `mask` keep the same length, and each entry has
// cx * cy elements, so whatever adds, removes or resizes images must treat both alike and then
// call dropBitmaps().
struct TwImageList {
    int cx { 0 };
    int cy { 0 };
    bool masked { false };
    // A reported count of image places, not the vectors' own capacity. reserve() raises it in
    // steps of `grow`, and removing images does not lower it.
    int capacity { 0 };
    int grow { 1 };
    COLORREF background { CLR_NONE };
    // Image i's pixels (COLORREF) and mask (true: transparent), row by row.
    std::vector<std::vector<COLORREF>> pixels;
    std::vector<std::vector<bool>> mask;
    // Slots 1 to 15 hold an image index plus one, so that the zero each slot starts with means no
    // overlay.
    std::array<int, 16> overlays {};
    // The strip and mask bitmaps GetImageInfo handed out, remade on change.
    HBITMAP strip { nullptr };
    HBITMAP stripMask { nullptr };
    bool stale { true };
};

namespace {

// Held while the set of live handles is read or changed.
std::mutex gListsMutex;
std::set<HIMAGELIST>& lists()
{
    static auto* alive = new std::set<HIMAGELIST>;
    return *alive;
}

// Looks the handle up by its value without dereferencing it, and gives null for a null or unknown
// one. Exported functions that take a handle go through here or, like ImageList_Destroy, check the
// set themselves.
TwImageList* live(HIMAGELIST list)
{
    std::lock_guard lock(gListsMutex);
    return list && lists().count(list) ? list : nullptr;
}

// Turns 0xRRGGBB into a COLORREF, which keeps red in the low byte: 0xFF8000 becomes 0x0080FF. The
// top byte is dropped, so that colours can be compared with a caller's COLORREF.
COLORREF fromWord(std::uint32_t rgb)
{
    return RGB((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
}

// Call after any change to the images. Bitmap handles that ImageList_GetImageInfo gave out earlier
// are deleted here, and its next call builds new ones.
void dropBitmaps(TwImageList& list)
{
    if (list.strip)
        DeleteObject(list.strip);
    if (list.stripMask)
        DeleteObject(list.stripMask);
    list.strip = list.stripMask = nullptr;
    list.stale = true;
}

void reserve(TwImageList& list, std::size_t count)
{
    // From a capacity of 4 with a step of 4, a count of 9 goes through 8 to 12. The step is at
    // least 1, without which the loop might never end.
    while (std::size_t(list.capacity) < count)
        list.capacity += std::max(list.grow, 1);
}

// The images cut from a bitmap (and its mask), or none when it names no bitmap.
bool cut(const TwImageList& list, HBITMAP image, HBITMAP maskBitmap, bool byColour, COLORREF maskColour,
         std::vector<std::vector<COLORREF>>& pixels, std::vector<std::vector<bool>>& masks)
{
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> source;
    if (!twBitmapPixels(image, &width, &height, &source) || list.cx <= 0)
        return false;
    int maskWidth = 0;
    int maskHeight = 0;
    std::vector<std::uint32_t> maskSource;
    bool haveMask = list.masked && !byColour && maskBitmap
        && twBitmapPixels(maskBitmap, &maskWidth, &maskHeight, &maskSource);
    // The images lie side by side, and a remainder too narrow for one is ignored: a width of 50
    // cut by 16 gives 3. A bitmap narrower than one image gives none yet still succeeds, which is
    // why callers also test for an empty result.
    int count = width / list.cx;
    for (int n = 0; n < count; ++n) {
        // Starts black and opaque, which is what the lower rows stay when the bitmap is shorter
        // than an image.
        std::vector<COLORREF> one(std::size_t(list.cx * list.cy), RGB(0, 0, 0));
        std::vector<bool> transparent(one.size(), false);
        for (int y = 0; y < std::min(list.cy, height); ++y) {
            for (int x = 0; x < list.cx; ++x) {
                int sx = n * list.cx + x;
                COLORREF colour = fromWord(source[std::size_t(y * width + sx)]);
                bool clear = colour == maskColour;
                if (list.masked && byColour)
                    clear = colour == maskColour;
                else if (haveMask && sx < maskWidth && y < maskHeight)
                    clear = (maskSource[std::size_t(y * maskWidth + sx)] & 0xFFFFFF) != 0;
                one[std::size_t(y * list.cx + x)] = colour;
                transparent[std::size_t(y * list.cx + x)] = clear;
            }
        }
        pixels.push_back(std::move(one));
        masks.push_back(std::move(transparent));
    }
    return true;
}

// Answers the index of the first new image, or -1. The cutting is done into separate vectors
// first, so a failure leaves the list untouched. Adding 3 images to a list of 5 answers 5.
int add(HIMAGELIST handle, HBITMAP image, HBITMAP maskBitmap, bool byColour, COLORREF maskColour)
{
    TwImageList* list = live(handle);
    if (!list)
        return -1;
    std::vector<std::vector<COLORREF>> pixels;
    std::vector<std::vector<bool>> masks;
    if (!cut(*list, image, maskBitmap, byColour, maskColour, pixels, masks) || pixels.empty())
        return -1;
    int first = int(list->pixels.size());
    reserve(*list, list->pixels.size() + pixels.size());
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        list->pixels.push_back(std::move(pixels[i]));
        list->mask.push_back(std::move(masks[i]));
    }
    dropBitmaps(*list);
    return first;
}

// Blends each of the three channels alone, rounding down: 200 with one part of 100 is (200 * 3 +
// 100) / 4 = 175.
COLORREF mix(COLORREF a, COLORREF b, int partsOfB)
{
    // partsOfB quarters of b.
    auto channel = [&](int shift) {
        int x = int((a >> shift) & 0xFF);
        int y = int((b >> shift) & 0xFF);
        return COLORREF((x * (4 - partsOfB) + y * partsOfB) / 4) << shift;
    };
    return channel(0) | channel(8) | channel(16);
}

// Draws one image pixel by pixel; the caller has checked the index. `dx` and `dy` crop the image
// and do not scale it, since the loops stop at the smaller of them and the list's size.
void drawOne(const TwImageList& list, int i, HDC dc, int x, int y, int dx, int dy, COLORREF background,
             COLORREF foreground, UINT style, bool overlay)
{
    const auto& pixels = list.pixels[std::size_t(i)];
    const auto& mask = list.mask[std::size_t(i)];
    // An overlay is transparent whatever the style says, so that the image beneath shows through.
    // A background of CLR_NONE also ends up here, so it is never used as a fill colour.
    bool transparent = list.masked && (overlay || (style & ILD_TRANSPARENT) || background == CLR_NONE);
    int blend = (style & ILD_BLEND50) ? 2 : (style & ILD_BLEND25) ? 1 : 0;
    if (foreground == CLR_NONE)
        blend = 0;
    COLORREF blendColour = foreground == CLR_DEFAULT ? GetSysColor(COLOR_HIGHLIGHT) : foreground;
    // ImageList_DrawEx has already put the list's background in place of CLR_DEFAULT, so the
    // window colour is used when the list's own background is CLR_DEFAULT.
    COLORREF fill = background == CLR_DEFAULT ? GetSysColor(COLOR_WINDOW) : background;
    for (int row = 0; row < std::min(dy, list.cy); ++row) {
        for (int column = 0; column < std::min(dx, list.cx); ++column) {
            std::size_t at = std::size_t(row * list.cx + column);
            bool clear = list.masked && mask[at];
            COLORREF colour = pixels[at];
            // Drawing the mask paints every pixel, white where the image is transparent and black
            // where it is not, and is neither skipped nor blended.
            if (style & ILD_MASK) {
                colour = clear ? RGB(255, 255, 255) : RGB(0, 0, 0);
            } else if (clear) {
                if (transparent)
                    continue;
                colour = fill;
            }
            if (blend && !(style & ILD_MASK))
                colour = mix(colour, blendColour, blend);
            SetPixelV(dc, x + column, y + row, colour);
        }
    }
}

} // namespace

HIMAGELIST ImageList_Create(int cx, int cy, UINT flags, int cInitial, int cGrow)
{
    if (cx <= 0 || cy <= 0 || cInitial < 0)
        return nullptr;
    auto* list = new TwImageList;
    list->cx = cx;
    list->cy = cy;
    list->masked = (flags & ILC_MASK) != 0;
    // The initial count sets the capacity alone; the new list holds no images.
    list->capacity = cInitial;
    list->grow = std::max(cGrow, 1);
    std::lock_guard lock(gListsMutex);
    lists().insert(list);
    return list;
}

BOOL ImageList_Destroy(HIMAGELIST handle)
{
    {
        std::lock_guard lock(gListsMutex);
        // Taking the handle out of the set decides who may delete it: a second call with the same
        // handle finds nothing to erase and fails.
        if (!handle || !lists().erase(handle))
            return FALSE;
    }
    dropBitmaps(*handle);
    delete handle;
    return TRUE;
}

int ImageList_GetImageCount(HIMAGELIST handle)
{
    TwImageList* list = live(handle);
    return list ? int(list->pixels.size()) : 0;
}

BOOL ImageList_SetImageCount(HIMAGELIST handle, UINT count)
{
    TwImageList* list = live(handle);
    if (!list || count > 0x10000)
        return FALSE;
    // Growing adds black, opaque images for ImageList_Replace to fill in, and shrinking drops them
    // from the end.
    list->pixels.resize(count, std::vector<COLORREF>(std::size_t(list->cx * list->cy), RGB(0, 0, 0)));
    list->mask.resize(count, std::vector<bool>(std::size_t(list->cx * list->cy), false));
    reserve(*list, count);
    dropBitmaps(*list);
    return TRUE;
}

int ImageList_Add(HIMAGELIST list, HBITMAP image, HBITMAP mask)
{
    return add(list, image, mask, false, 0);
}

int ImageList_AddMasked(HIMAGELIST list, HBITMAP image, COLORREF mask)
{
    return add(list, image, nullptr, true, mask);
}

// Uses the first image cut from the bitmap and ignores others beside it. The list's count and
// capacity stay the same.
BOOL ImageList_Replace(HIMAGELIST handle, int i, HBITMAP image, HBITMAP maskBitmap)
{
    TwImageList* list = live(handle);
    if (!list || i < 0 || i >= int(list->pixels.size()))
        return FALSE;
    std::vector<std::vector<COLORREF>> pixels;
    std::vector<std::vector<bool>> masks;
    if (!cut(*list, image, maskBitmap, false, 0, pixels, masks) || pixels.empty())
        return FALSE;
    list->pixels[std::size_t(i)] = std::move(pixels[0]);
    list->mask[std::size_t(i)] = std::move(masks[0]);
    dropBitmaps(*list);
    return TRUE;
}

// An index of -1 removes all the images. Otherwise the later ones move down by one, so indexes a
// caller holds for them change.
BOOL ImageList_Remove(HIMAGELIST handle, int i)
{
    TwImageList* list = live(handle);
    if (!list || i < -1 || i >= int(list->pixels.size()))
        return FALSE;
    if (i == -1) {
        list->pixels.clear();
        list->mask.clear();
    } else {
        list->pixels.erase(list->pixels.begin() + i);
        list->mask.erase(list->mask.begin() + i);
    }
    dropBitmaps(*list);
    return TRUE;
}

COLORREF ImageList_SetBkColor(HIMAGELIST handle, COLORREF colour)
{
    TwImageList* list = live(handle);
    if (!list)
        return CLR_NONE;
    // The bitmaps need no dropBitmaps() here, because ImageList_GetImageInfo draws them on black
    // and not on this colour.
    return std::exchange(list->background, colour);
}

COLORREF ImageList_GetBkColor(HIMAGELIST handle)
{
    TwImageList* list = live(handle);
    return list ? list->background : CLR_NONE;
}

BOOL ImageList_SetOverlayImage(HIMAGELIST handle, int i, int overlay)
{
    TwImageList* list = live(handle);
    if (!list || overlay < 1 || overlay > 15 || i < -1 || i >= int(list->pixels.size()))
        return FALSE;
    // An index of -1 stores 0, which clears the slot.
    list->overlays[std::size_t(overlay)] = i + 1;
    return TRUE;
}

BOOL ImageList_Draw(HIMAGELIST list, int i, HDC dc, int x, int y, UINT style)
{
    // Zero for both sizes means the whole image, and CLR_DEFAULT takes the list's own background
    // and, for blends, the highlight colour.
    return ImageList_DrawEx(list, i, dc, x, y, 0, 0, CLR_DEFAULT, CLR_DEFAULT, style);
}

BOOL ImageList_DrawEx(HIMAGELIST handle, int i, HDC dc, int x, int y, int dx, int dy, COLORREF background,
                      COLORREF foreground, UINT style)
{
    TwImageList* list = live(handle);
    if (!list || !dc || i < 0 || i >= int(list->pixels.size()) || dx < 0 || dy < 0)
        return FALSE;
    if (background == CLR_DEFAULT)
        background = list->background;
    drawOne(*list, i, dc, x, y, dx ? dx : list->cx, dy ? dy : list->cy, background, foreground, style, false);
    // The overlay's slot number sits in bits 8 to 11 of the style: 0x0200 picks slot 2. It is
    // drawn over the image just painted, and left out when the mask is drawn.
    UINT overlay = (style & ILD_OVERLAYMASK) >> 8;
    if (overlay && list->overlays[overlay] > 0 && !(style & ILD_MASK))
        drawOne(*list, list->overlays[overlay] - 1, dc, x, y, dx ? dx : list->cx, dy ? dy : list->cy, CLR_NONE,
                foreground, style, true);
    return TRUE;
}

BOOL ImageList_GetIconSize(HIMAGELIST handle, int* cx, int* cy)
{
    TwImageList* list = live(handle);
    if (!list || !cx || !cy)
        return FALSE;
    *cx = list->cx;
    *cy = list->cy;
    return TRUE;
}

BOOL ImageList_SetIconSize(HIMAGELIST handle, int cx, int cy)
{
    TwImageList* list = live(handle);
    if (!list || cx <= 0 || cy <= 0)
        return FALSE;
    // A new size empties the list, as its images no longer fit.
    list->cx = cx;
    list->cy = cy;
    // The images go even if the new size equals the old one.
    list->pixels.clear();
    list->mask.clear();
    dropBitmaps(*list);
    return TRUE;
}

// Hands out bitmaps that the list owns: the caller must not delete them, and they last until the
// list is next changed or destroyed. The mask is null for a list without one.
BOOL ImageList_GetImageInfo(HIMAGELIST handle, int i, IMAGEINFO* info)
{
    TwImageList* list = live(handle);
    if (!list || !info || i < 0 || i >= int(list->pixels.size()))
        return FALSE;
    if (list->stale) {
        dropBitmaps(*list);
        int count = int(list->pixels.size());
        HDC screen = GetDC(nullptr);
        // Made to match the screen, because a bitmap made to match a fresh memory device context
        // would be monochrome.
        list->strip = CreateCompatibleBitmap(screen, list->cx * count, list->cy);
        ReleaseDC(nullptr, screen);
        if (list->masked)
            list->stripMask = CreateBitmap(list->cx * count, list->cy, 1, 1, nullptr);
        HDC dc = CreateCompatibleDC(nullptr);
        HGDIOBJ previous = SelectObject(dc, list->strip);
        for (int n = 0; n < count; ++n)
            drawOne(*list, n, dc, n * list->cx, 0, list->cx, list->cy, RGB(0, 0, 0), CLR_NONE, ILD_NORMAL, false);
        if (list->stripMask) {
            SelectObject(dc, list->stripMask);
            for (int n = 0; n < count; ++n)
                drawOne(*list, n, dc, n * list->cx, 0, list->cx, list->cy, CLR_NONE, CLR_NONE, ILD_MASK, false);
        }
        // The bitmap is taken out of the device context before that is deleted, so that neither
        // strip stays selected; dropBitmaps() could not delete one that was.
        SelectObject(dc, previous);
        DeleteDC(dc);
        list->stale = false;
    }
    info->hbmImage = list->strip;
    info->hbmMask = list->stripMask;
    info->Unused1 = info->Unused2 = 0;
    // Image i's place in the strip: with 16 by 16 images, image 2 spans x 32 to 48.
    info->rcImage = RECT { i * list->cx, 0, (i + 1) * list->cx, list->cy };
    return TRUE;
}

int twImageListCapacity(HIMAGELIST handle)
{
    TwImageList* list = live(handle);
    return list ? list->capacity : 0;
}
