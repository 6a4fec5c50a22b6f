// The table of GDI handles and the stock objects. A handle number carries a
// slot index and the slot's generation, and its low two bits are 10 so that it
// is never mistaken for a kernel handle (a multiple of four). A freed slot
// gets a new generation and goes to the back of the free queue, so a stale
// handle keeps failing until its slot has come round 16383 times.
#include "object.hpp"
#include "surfaces.hpp"

#include <platform/kernel.hpp>

#include <pthread.h>

#include <array>
#include <cstdio>
#include <deque>
#include <new>

namespace tw::gdi {

namespace {

// Turns objects into numbered handles and back. An inserted object gets a free or new slot and
// learns its own handle; find and remove both resolve numbers through liveSlot, which accepts one
// only while its slot holds an object of the same generation. Stock objects and the default bitmap
// are built on first request, entered with the stock flag and kept by pointers that are never
// freed. The recursive Lock lets these functions call each other while holding it.
constexpr std::uint32_t kIndexBits = 16;
constexpr std::uint32_t kIndexLimit = 1u << kIndexBits;
// 14 bits of generation, 16 of index and 2 of tag make exactly 32, so widening one field means
// narrowing another.
constexpr std::uint32_t kGenerationMask = 0x3FFF;
constexpr std::uintptr_t kTagMask = 0x3;
constexpr std::uintptr_t kTag = 0x2;

// Initialised at compile time, so it can be taken before static constructors have run. It has to
// be recursive because stockObject holds it while insert takes it again.
constinit pthread_mutex_t gLock = PTHREAD_RECURSIVE_MUTEX_INITIALIZER_NP;

struct Slot {
    std::shared_ptr<Object> object;
    std::uint32_t generation { 1 };
};

struct Table {
    // Slot 0 is never used, so no handle is 0x2.
    std::vector<Slot> slots { 1 };
    std::deque<std::uint32_t> freeSlots;
    int live { 0 };
};

Table& table()
{
    static Table* instance = new Table; // outlives static destructors that delete objects
    return *instance;
}

// Index 1 with generation 1 gives 0x40000 | 0x4 | 0x2 = 0x40006, the smallest handle the table
// gives out.
HGDIOBJ handleOf(std::uint32_t index, std::uint32_t generation)
{
    std::uintptr_t value = (static_cast<std::uintptr_t>(generation) << (kIndexBits + 2))
        | (static_cast<std::uintptr_t>(index) << 2) | kTag;
    return reinterpret_cast<HGDIOBJ>(value);
}

bool decode(HGDIOBJ handle, std::uint32_t& index, std::uint32_t& generation)
{
    auto value = reinterpret_cast<std::uintptr_t>(handle);
    if ((value & kTagMask) != kTag)
        return false;
    index = static_cast<std::uint32_t>((value >> 2) & (kIndexLimit - 1));
    generation = static_cast<std::uint32_t>(value >> (kIndexBits + 2)) & kGenerationMask;
    return true;
}

// The caller holds the lock. The pointer leads into the vector, which insert may reallocate, so it
// must not be kept across an insert. No error is set here: find reports one, remove stays silent.
Slot* liveSlot(HGDIOBJ handle)
{
    std::uint32_t index = 0;
    std::uint32_t generation = 0;
    if (!decode(handle, index, generation))
        return nullptr;
    Table& t = table();
    if (index == 0 || index >= t.slots.size())
        return nullptr;
    Slot& slot = t.slots[index];
    // Both tests are needed: a freed slot already carries its next generation, so a number not
    // handed out yet could match it while the slot is empty.
    if (!slot.object || slot.generation != generation)
        return nullptr;
    return &slot;
}

std::shared_ptr<Object> makeStock(int index)
{
    auto solid = [](COLORREF color) {
        auto brush = std::make_shared<Brush>();
        brush->color = color;
        return brush;
    };
    auto pen = [](int style, COLORREF color) {
        auto made = std::make_shared<Pen>();
        made->style = style;
        made->color = color;
        return made;
    };
    auto font = [](const char* face, LONG height, LONG weight, BYTE pitch) {
        auto made = std::make_shared<Font>();
        made->logFont.lfHeight = height;
        made->logFont.lfWeight = weight;
        made->logFont.lfPitchAndFamily = pitch;
        std::snprintf(made->logFont.lfFaceName, LF_FACESIZE, "%s", face);
        return made;
    };
    switch (index) {
    case WHITE_BRUSH:
        return solid(RGB(255, 255, 255));
    case LTGRAY_BRUSH:
        return solid(RGB(192, 192, 192));
    case GRAY_BRUSH:
        return solid(RGB(128, 128, 128));
    case DKGRAY_BRUSH:
        return solid(RGB(64, 64, 64));
    case BLACK_BRUSH:
        return solid(RGB(0, 0, 0));
    case NULL_BRUSH: {
        auto brush = solid(0);
        brush->style = BS_NULL;
        return brush;
    }
    case WHITE_PEN:
        return pen(PS_SOLID, RGB(255, 255, 255));
    case BLACK_PEN:
        return pen(PS_SOLID, RGB(0, 0, 0));
    case NULL_PEN:
        return pen(PS_NULL, RGB(0, 0, 0));
    case OEM_FIXED_FONT:
    case ANSI_FIXED_FONT:
    case SYSTEM_FIXED_FONT:
        return font("Courier New", 13, FW_NORMAL, FIXED_PITCH | FF_MODERN);
    case ANSI_VAR_FONT:
    case DEVICE_DEFAULT_FONT:
        return font("MS Sans Serif", 13, FW_NORMAL, VARIABLE_PITCH | FF_SWISS);
    case SYSTEM_FONT:
        return font("System", 16, FW_BOLD, VARIABLE_PITCH | FF_SWISS);
    case DEFAULT_GUI_FONT:
        return font("MS Sans Serif", -11, FW_NORMAL, VARIABLE_PITCH | FF_SWISS);
    default:
        return nullptr;
    }
}

} // namespace

Lock::Lock()
{
    pthread_mutex_lock(&gLock);
}

Lock::~Lock()
{
    pthread_mutex_unlock(&gLock);
}

HGDIOBJ insert(std::shared_ptr<Object> object, bool stock)
{
    Lock lock;
    Table& t = table();
    std::uint32_t index = 0;
    if (!t.freeSlots.empty()) {
        index = t.freeSlots.front();
        t.freeSlots.pop_front();
    } else if (t.slots.size() < kIndexLimit) {
        index = static_cast<std::uint32_t>(t.slots.size());
        t.slots.emplace_back();
    } else {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    Slot& slot = t.slots[index];
    // Written before the move below, which leaves the parameter null; from here on the object
    // knows its handle without a lookup.
    object->fHandle = handleOf(index, slot.generation);
    object->fStock = stock;
    slot.object = std::move(object);
    if (!stock)
        ++t.live;
    return slot.object->handle();
}

std::shared_ptr<Object> find(HGDIOBJ handle)
{
    Lock lock;
    Slot* slot = liveSlot(handle);
    if (!slot) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    // The copy shares ownership, so the object outlives a remove made while the caller still uses
    // it.
    return slot->object;
}

void remove(HGDIOBJ handle)
{
    Lock lock;
    Slot* slot = liveSlot(handle);
    if (!slot)
        return;
    Table& t = table();
    if (!slot->object->stock())
        --t.live;
    // Empties the slot but postpones any destructor to the end of the function, when generation
    // and queue are up to date and the lock is still held.
    std::shared_ptr<Object> dying = std::move(slot->object);
    // Runs from 1 to 16383 and back to 1: 5 gives 6, and 16383 gives 16383 % 16383 + 1 = 1. Zero
    // never occurs, which findFillBrush relies on.
    slot->generation = (slot->generation % kGenerationMask) + 1;
    t.freeSlots.push_back(static_cast<std::uint32_t>(slot - t.slots.data()));
}

std::shared_ptr<Brush> findFillBrush(HBRUSH handle)
{
    auto value = reinterpret_cast<std::uintptr_t>(handle);
    // No handle is this small: generations start at 1.
    if (value >= COLOR_SCROLLBAR + 1 && value <= COLOR_INFOBK + 1) {
        auto brush = std::make_shared<Brush>();
        // The value 6 is COLOR_WINDOW + 1, so index 5 is looked up. The brush is new on each call,
        // has no handle and lives as long as the caller's pointer.
        brush->color = kWindowManager.sysColor(static_cast<int>(value - 1));
        return brush;
    }
    return findBrush(handle);
}

int liveCount()
{
    Lock lock;
    return table().live;
}

std::shared_ptr<Object> stockObject(int index)
{
    static std::array<std::shared_ptr<Object>*, DEFAULT_GUI_FONT + 1>* made
        = new std::array<std::shared_ptr<Object>*, DEFAULT_GUI_FONT + 1> {};
    if (index < 0 || index > DEFAULT_GUI_FONT)
        return nullptr;
    // Covers both the test and the making, so two threads asking for the same index get one
    // object.
    Lock lock;
    std::shared_ptr<Object>*& entry = (*made)[static_cast<std::size_t>(index)];
    if (!entry) {
        std::shared_ptr<Object> object = makeStock(index);
        if (!object)
            return nullptr;
        insert(object, true);
        entry = new std::shared_ptr<Object>(std::move(object));
    }
    return *entry;
}

std::shared_ptr<Bitmap> defaultBitmap()
{
    static std::shared_ptr<Bitmap>* made = nullptr;
    Lock lock;
    if (!made) {
        auto bitmap = makeBitmap(1, 1, true, kBlack);
        bitmap->bitsPerPixel = 1;
        insert(bitmap, true);
        made = new std::shared_ptr<Bitmap>(std::move(bitmap));
    }
    return *made;
}

std::shared_ptr<Surface> makeSurface(int width, int height, bool mono, std::uint32_t fill)
{
    // Widened before multiplying, since 65536 x 65536 would overflow an int. 8192 x 8192 is
    // exactly the limit and passes.
    if (static_cast<long long>(width) * height > kLargestSurface) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    try {
        // The pixel vector is allocated in the constructor; a refusal there becomes a null result,
        // so callers need not catch it.
        return std::make_shared<Surface>(width, height, mono, fill);
    } catch (const std::bad_alloc&) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
}

std::shared_ptr<Bitmap> makeBitmap(int width, int height, bool mono, std::uint32_t fill)
{
    std::shared_ptr<Surface> surface = makeSurface(width, height, mono, fill);
    if (!surface)
        return nullptr;
    auto bitmap = std::make_shared<Bitmap>();
    bitmap->surface = std::move(surface);
    bitmap->bitsPerPixel = mono ? 1 : 32;
    return bitmap;
}

} // namespace tw::gdi

int twLiveGdiObjectCount()
{
    return tw::gdi::liveCount();
}
