// The presentation on an X display: each visible top-level window of the
// process is shown as a window of the X server, at its place and size with
// its title, and shows what its surface holds. With the window manager's
// reader of the display's input (user/displayinput.cpp), the only code that
// knows X11.
//
// The surface is copied into a pixmap that is the X window's background, so
// that the server redraws an uncovered window by itself: no event of the
// server is ever waited for or needed, and the windows are refreshed when
// drawing ends (ReleaseDC, EndPaint). Every call to Xlib is made under the
// GDI's lock, so one connection serves every thread; the input is read on
// another. Without a display (no DISPLAY, or twUseDisplay(nullptr)) every
// call returns at once.
#include "dc.hpp"
#include "present.hpp"
#include "surfaces.hpp"

#include <platform/kernel.hpp>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <unordered_map>

namespace tw::gdi {

namespace {

// What the server was last told about one window. presentWindow compares it with the current state
// and sends mostly the differences. It has no destructor that frees: dropWindowLocked must release
// the X resources before an entry is erased.
struct Shown {
    ::Window window { 0 };
    Pixmap pixmap { 0 };
    // The size of the X window and its pixmap after clamping, which can differ from the size of
    // rect.
    int width { 0 };
    int height { 0 };
    bool mapped { false };
    RECT rect {};
    std::string title;
};

// Where one colour sits in an X pixel: the mask 0x07E0 gives shift 5 and bits 6.
struct Channel {
    int shift { 0 };
    int bits { 0 };
};

// The one connection and all that was made on it. While display is null the visual, depth, context
// and channels must not be used; cursor and cursorSet hold good even then.
struct Presentation {
    bool decided { false };  // $DISPLAY was looked at, or twUseDisplay chose
    ::Display* display { nullptr };
    Visual* visual { nullptr };
    int depth { 0 };
    GC gc { nullptr };
    Channel red;
    Channel green;
    Channel blue;
    std::unordered_map<HWND, Shown> windows;
    HCURSOR cursor { nullptr };
    // Tells a cursor set to null, which hides it, from no cursor having been chosen yet.
    bool cursorSet { false };
    std::unordered_map<HCURSOR, ::Cursor> cursors;
};

Presentation& presentation()
{
    static Presentation* instance = new Presentation; // outlives the static destructors
    return *instance;
}

// Counts the zeros below the mask, then the ones in it. An empty mask gives 0 and 0, since both
// loops stop at once.
Channel channelOf(unsigned long mask)
{
    Channel channel;
    while (mask && !(mask & 1)) {
        mask >>= 1;
        ++channel.shift;
    }
    while (mask & 1) {
        mask >>= 1;
        ++channel.bits;
    }
    return channel;
}

unsigned long toChannel(std::uint32_t value8, const Channel& channel)
{
    // Spare bits of a wide channel are filled with zeros, and a narrow one loses the low bits:
    // 0x80 in six bits at shift 5 is 0x20, then 0x400.
    unsigned long v = channel.bits >= 8 ? value8 << (channel.bits - 8) : value8 >> (8 - channel.bits);
    return v << channel.shift;
}

// The inverse of toChannel, except that lost low bits come back as zeros: 0xFF sent through five
// bits returns as 0xF8.
std::uint32_t fromChannel(unsigned long pixel, const Channel& channel)
{
    unsigned long v = (pixel >> channel.shift) & ((1ul << channel.bits) - 1);
    return static_cast<std::uint32_t>(channel.bits >= 8 ? v >> (channel.bits - 8) : v << (8 - channel.bits));
}

// Errors the server reports (a window that went between two requests) are
// not fatal: the next request starts afresh.
int ignoreError(::Display*, XErrorEvent*)
{
    return 0;
}

void dropWindowLocked(Presentation& p, Shown& shown)
{
    XDestroyWindow(p.display, shown.window);
    XFreePixmap(p.display, shown.pixmap);
}

// Everything made on the connection is released while it is still open, and the maps are emptied
// because their ids mean nothing on another one. The chosen cursor is kept, so windows on a later
// display get it.
void closeLocked(Presentation& p)
{
    if (!p.display)
        return;
    kWindowManager.stopDisplayInput();
    for (auto& [window, shown] : p.windows)
        dropWindowLocked(p, shown);
    for (auto& [handle, cursor] : p.cursors)
        XFreeCursor(p.display, cursor);
    XFreeGC(p.display, p.gc);
    XCloseDisplay(p.display);
    p.windows.clear();
    p.cursors.clear();
    p.display = nullptr;
    p.gc = nullptr;
}

// Any earlier display is closed first, so a failure leaves none open. The new connection goes into
// p only after its visual was accepted.
bool openLocked(Presentation& p, const char* name)
{
    closeLocked(p);
    XInitThreads();  // the input is read on a second connection by a thread of its own
    ::Display* display = XOpenDisplay(name);
    if (!display)
        return false;
    int screen = DefaultScreen(display);
    Visual* visual = DefaultVisual(display, screen);
    // Only these classes describe a pixel by colour masks, on which toChannel and fromChannel
    // rely.
    if (visual->c_class != TrueColor && visual->c_class != DirectColor) {
        XCloseDisplay(display);
        return false;
    }
    // Xlib's default handler ends the process at a protocol error. The handler is set for the
    // whole process, not for this connection.
    XSetErrorHandler(ignoreError);
    p.display = display;
    p.visual = visual;
    p.depth = DefaultDepth(display, screen);
    p.gc = XCreateGC(display, RootWindow(display, screen), 0, nullptr);
    p.red = channelOf(visual->red_mask);
    p.green = channelOf(visual->green_mask);
    p.blue = channelOf(visual->blue_mask);
    kWindowManager.startDisplayInput(DisplayString(display));
    return true;
}

Presentation* openPresentationLocked()
{
    Presentation& p = presentation();
    if (!p.decided) {
        // Set before the attempt, so a display that cannot be opened is tried once and not at
        // every drawing call.
        p.decided = true;
        const char* name = std::getenv("DISPLAY");
        if (name && *name)
            openLocked(p, name);
    }
    if (!p.display)
        return nullptr;
    // Nothing is asked of the server, but what it sends all the same is read.
    while (XPending(p.display)) {
        XEvent event;
        XNextEvent(p.display, &event);
    }
    return &p;
}

// Copies `area` of the window's surface into its pixmap and shows it.
void pushLocked(Presentation& p, HWND top, Shown& shown, RECT area)
{
    // May be null when nothing was drawn yet; the area is then filled with white, as are points
    // outside the surface.
    std::shared_ptr<Surface> surface = existingSurface(top);
    // Clipped to the pixmap: in a window of 100 x 80, an area from (-5, -5) to (20, 200) becomes
    // (0, 0) to (20, 80). An area left empty ends the call.
    area.left = std::max<LONG>(area.left, 0);
    area.top = std::max<LONG>(area.top, 0);
    area.right = std::min<LONG>(area.right, shown.width);
    area.bottom = std::min<LONG>(area.bottom, shown.height);
    int width = area.right - area.left;
    int height = area.bottom - area.top;
    if (width <= 0 || height <= 0)
        return;
    // Must come from malloc, because XDestroyImage below frees it with free. When no image could
    // be made it is freed by hand.
    auto* data = static_cast<char*>(std::malloc(static_cast<std::size_t>(width) * height * 4));
    if (!data)
        return;
    XImage* image = XCreateImage(p.display, p.visual, static_cast<unsigned>(p.depth), ZPixmap, 0, data,
                                 static_cast<unsigned>(width), static_cast<unsigned>(height), 32, 0);
    if (!image) {
        std::free(data);
        return;
    }
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            int sx = area.left + x;
            int sy = area.top + y;
            std::uint32_t pixel = surface && surface->inside(sx, sy) ? surface->at(sx, sy) : kWhite;
            // XPutPixel takes care of the image's byte order and bits per pixel, so only the
            // channels are worked out here.
            XPutPixel(image, x, y,
                      toChannel((pixel >> 16) & 0xFF, p.red) | toChannel((pixel >> 8) & 0xFF, p.green)
                          | toChannel(pixel & 0xFF, p.blue));
        }
    }
    XPutImage(p.display, shown.pixmap, p.gc, image, 0, 0, area.left, area.top, static_cast<unsigned>(width),
              static_cast<unsigned>(height));
    XDestroyImage(image);
    // Clearing repaints the area from the background pixmap, which makes the new pixels visible.
    // The last argument asks for no Expose events.
    XClearArea(p.display, shown.window, area.left, area.top, static_cast<unsigned>(width),
               static_cast<unsigned>(height), False);
}

// Expects width and height to be set, and at least 1, since the server refuses empty pixmaps. The
// contents start undefined, so the caller must follow with pushLocked over the whole window.
void newPixmapLocked(Presentation& p, Shown& shown)
{
    if (shown.pixmap)
        XFreePixmap(p.display, shown.pixmap);
    shown.pixmap = XCreatePixmap(p.display, shown.window, static_cast<unsigned>(shown.width),
                                 static_cast<unsigned>(shown.height), static_cast<unsigned>(p.depth));
    XSetWindowBackgroundPixmap(p.display, shown.window, shown.pixmap);
}

void forgetLocked(Presentation& p, HWND top)
{
    auto found = p.windows.find(top);
    if (found == p.windows.end())
        return;
    dropWindowLocked(p, found->second);
    p.windows.erase(found);
}

::Cursor makeCursorLocked(Presentation& p, HCURSOR handle)
{
    ::Window root = DefaultRootWindow(p.display);
    CursorMasks shape = cursorMasks(handle);
    auto width = static_cast<unsigned>(shape.width);
    auto height = static_cast<unsigned>(shape.height);
    // In the source map a set bit takes the foreground, black here, and a clear one the
    // background, white; the shape map decides which pixels show at all. Both maps can be freed
    // once the cursor exists.
    Pixmap sourceMap = XCreateBitmapFromData(p.display, root, shape.dark.data(), width, height);
    Pixmap shapeMap = XCreateBitmapFromData(p.display, root, shape.shown.data(), width, height);
    XColor black {};
    XColor white {};
    white.red = white.green = white.blue = 0xFFFF;
    ::Cursor cursor = XCreatePixmapCursor(p.display, sourceMap, shapeMap, &black, &white,
                                          static_cast<unsigned>(shape.hotX), static_cast<unsigned>(shape.hotY));
    XFreePixmap(p.display, sourceMap);
    XFreePixmap(p.display, shapeMap);
    return cursor;
}

::Cursor cursorLocked(Presentation& p, HCURSOR handle)
{
    auto found = p.cursors.find(handle);
    if (found != p.cursors.end())
        return found->second;
    // Cursors that were destroyed leave their X cursors behind; a program
    // uses a handful, so the cache starts again when it grows past that.
    if (p.cursors.size() >= 64) {
        // Freeing a cursor only gives up its id: the server keeps it alive for windows that still
        // use it.
        for (auto& [each, made] : p.cursors)
            XFreeCursor(p.display, made);
        p.cursors.clear();
    }
    ::Cursor cursor = makeCursorLocked(p, handle);
    p.cursors.emplace(handle, cursor);
    return cursor;
}

} // namespace

CursorMasks cursorMasks(HCURSOR handle)
{
    // makeCursorLocked comes here with the lock already held, so the lock must be one that a
    // thread can take again.
    Lock lock;
    CursorMasks shape;
    std::shared_ptr<Icon> icon = handle ? findIcon(handle) : nullptr;
    if (!icon || !icon->mask) {
        // Without a usable icon no bit is set in the shape, so the cursor is invisible.
        shape.dark.assign(1, '\0');
        shape.shown.assign(1, '\0');
        return shape;
    }
    shape.width = icon->mask->width;
    // Without a colour bitmap the mask holds two pictures, one above the other: 32 x 64 is a
    // cursor 32 high, with the mask on top and the image below.
    shape.height = icon->color ? icon->mask->height : icon->mask->height / 2;
    // The server refuses a hot spot outside the shape.
    shape.hotX = std::clamp(icon->hotX, 0, shape.width - 1);
    shape.hotY = std::clamp(icon->hotY, 0, shape.height - 1);
    // Rows are padded to whole bytes: a width of 17 takes 3.
    int stride = (shape.width + 7) / 8;
    shape.dark.assign(static_cast<std::size_t>(stride) * shape.height, '\0');
    shape.shown.assign(shape.dark.size(), '\0');
    for (int y = 0; y < shape.height; ++y) {
        for (int x = 0; x < shape.width; ++x) {
            // White in the mask lets the screen through. With a black image that pixel stays
            // hidden; with any other it would invert the screen.
            bool through = icon->mask->at(x, y) == kWhite;
            std::uint32_t image = icon->color ? icon->color->at(x, y) : icon->mask->at(x, y + shape.height);
            // Where the screen would be inverted the cursor shows black.
            bool shown = !through || image != kBlack;
            bool dark = through || monoOfColour(image) == kBlack;
            std::size_t at = static_cast<std::size_t>(y) * stride + x / 8;
            // The lowest bit is the leftmost pixel, as XCreateBitmapFromData expects: x = 10 is
            // bit 2 of byte 1.
            char bit = static_cast<char>(1 << (x % 8));
            if (shown)
                shape.shown[at] = static_cast<char>(shape.shown[at] | bit);
            if (shown && dark)
                shape.dark[at] = static_cast<char>(shape.dark[at] | bit);
        }
    }
    return shape;
}

// Brings the X window into line with the program's: made when first visible, then moved, resized,
// renamed, mapped or unmapped as needed. A window the manager no longer knows is dropped.
void presentWindow(HWND top)
{
    Lock lock;
    Presentation* p = openPresentationLocked();
    if (!p)
        return;
    ShownWindow state;
    if (!kWindowManager.shownWindowOf(top, state)) {
        forgetLocked(*p, top);
        XFlush(p->display);
        return;
    }
    auto found = p->windows.find(top);
    if (found == p->windows.end() && !state.visible)
        return;
    // A window without extent still needs one pixel, as X refuses a size of zero.
    int width = std::clamp<LONG>(state.rect.right - state.rect.left, 1, kLargestSurfaceSide);
    int height = std::clamp<LONG>(state.rect.bottom - state.rect.top, 1, kLargestSurfaceSide);
    bool fresh = found == p->windows.end();
    if (fresh) {
        Shown made;
        XSetWindowAttributes attributes {};
        attributes.background_pixel = WhitePixel(p->display, DefaultScreen(p->display));
        // A menu is placed and raised by the program alone.
        attributes.override_redirect = state.transient ? True : False;
        made.window = XCreateWindow(p->display, DefaultRootWindow(p->display), state.rect.left, state.rect.top,
                                    static_cast<unsigned>(width), static_cast<unsigned>(height), 0, p->depth,
                                    InputOutput, p->visual, CWBackPixel | CWOverrideRedirect, &attributes);
        made.width = width;
        made.height = height;
        made.rect = state.rect;
        newPixmapLocked(*p, made);
        // Covers a cursor chosen before this window, or the display, existed.
        if (p->cursorSet)
            XDefineCursor(p->display, made.window, cursorLocked(*p, p->cursor));
        found = p->windows.emplace(top, made).first;
        // The window exists on the server before the input's connection asks for its events.
        XSync(p->display, False);
        kWindowManager.watchDisplayInput(made.window, top);
    }
    Shown& shown = found->second;
    // A window manager is asked to keep the place and size the program chose.
    XSizeHints hints {};
    hints.flags = USPosition | USSize;
    hints.x = state.rect.left;
    hints.y = state.rect.top;
    hints.width = width;
    hints.height = height;
    XSetWMNormalHints(p->display, shown.window, &hints);
    // False for a fresh window, whose size was just stored, so its pixmap is not made twice.
    bool resized = shown.width != width || shown.height != height;
    if (fresh || resized || shown.rect.left != state.rect.left || shown.rect.top != state.rect.top) {
        XMoveResizeWindow(p->display, shown.window, state.rect.left, state.rect.top, static_cast<unsigned>(width),
                          static_cast<unsigned>(height));
        shown.rect = state.rect;
    }
    if (resized) {
        shown.width = width;
        shown.height = height;
        newPixmapLocked(*p, shown);
    }
    // The new pixmap is filled before the window is mapped below, so it appears with its contents.
    if (fresh || resized)
        pushLocked(*p, top, shown, RECT { 0, 0, width, height });
    // A fresh window with an empty title compares equal, so fresh alone makes sure a name is set.
    if (fresh || shown.title != state.title) {
        XStoreName(p->display, shown.window, state.title.c_str());
        shown.title = state.title;
    }
    if (state.visible && !shown.mapped)
        XMapWindow(p->display, shown.window);
    else if (!state.visible && shown.mapped)
        XUnmapWindow(p->display, shown.window);
    shown.mapped = state.visible;
    // Xlib buffers requests, and no event loop runs here that would send them.
    XFlush(p->display);
}

// Refreshes part of a window already presented; others are ignored, as only presentWindow makes
// them.
void presentPixels(HWND top, const RECT& area)
{
    Lock lock;
    Presentation* p = openPresentationLocked();
    if (!p)
        return;
    auto found = p->windows.find(top);
    if (found == p->windows.end())
        return;
    pushLocked(*p, top, found->second, area);
    XFlush(p->display);
}

void presentGone(HWND top)
{
    Lock lock;
    // Taken directly, so that a window's end does not open a display for the first time.
    Presentation& p = presentation();
    if (!p.display)
        return;
    forgetLocked(p, top);
    XFlush(p.display);
}

void presentAllGone()
{
    Lock lock;
    Presentation& p = presentation();
    if (!p.display)
        return;
    for (auto& [window, shown] : p.windows)
        dropWindowLocked(p, shown);
    p.windows.clear();
    XFlush(p.display);
}

// The choice is remembered even without a display, and presentWindow applies it to windows made
// later.
void presentCursor(HCURSOR cursor)
{
    Lock lock;
    Presentation& p = presentation();
    if (p.cursorSet && p.cursor == cursor)
        return;
    p.cursor = cursor;
    p.cursorSet = true;
    if (!p.display)
        return;
    ::Cursor shown = cursorLocked(p, cursor);
    for (auto& [window, each] : p.windows)
        XDefineCursor(p.display, each.window, shown);
    XFlush(p.display);
}

} // namespace tw::gdi

using namespace tw::gdi;

BOOL twUseDisplay(const char* name)
{
    Lock lock;
    Presentation& p = presentation();
    // From here on $DISPLAY is no longer consulted, even if the opening fails.
    p.decided = true;
    if (!name) {
        closeLocked(p);
        return TRUE;
    }
    return openLocked(p, name) ? TRUE : FALSE;
}

BOOL twDisplayIsOpen()
{
    Lock lock;
    return presentation().display ? TRUE : FALSE;
}

// Reads the pixels back from the server, not from the surface, so it shows what really arrived.
// Colours are as exact as the visual's channels allow.
bool twDisplayedPixels(HWND window, int* width, int* height, std::vector<std::uint32_t>* pixels)
{
    Lock lock;
    Presentation& p = presentation();
    if (!p.display || !width || !height || !pixels)
        return false;
    auto found = p.windows.find(window);
    // XGetImage fails on a window that is not viewable, so unmapped ones are turned away first.
    if (found == p.windows.end() || !found->second.mapped)
        return false;
    const Shown& shown = found->second;
    // Waits until the server has carried out all earlier requests, so the picture includes the
    // latest drawing.
    XSync(p.display, False);
    XImage* image = XGetImage(p.display, shown.window, 0, 0, static_cast<unsigned>(shown.width),
                              static_cast<unsigned>(shown.height), AllPlanes, ZPixmap);
    if (!image)
        return false;
    *width = shown.width;
    *height = shown.height;
    pixels->resize(static_cast<std::size_t>(shown.width) * shown.height);
    for (int y = 0; y < shown.height; ++y) {
        for (int x = 0; x < shown.width; ++x) {
            unsigned long pixel = XGetPixel(image, x, y);
            (*pixels)[static_cast<std::size_t>(y) * shown.width + x]
                = fromChannel(pixel, p.red) << 16 | fromChannel(pixel, p.green) << 8 | fromChannel(pixel, p.blue);
        }
    }
    XDestroyImage(image);
    return true;
}

// Null can mean no display, no cursor chosen yet, or a cursor set to null.
HCURSOR twDisplayedCursor()
{
    Lock lock;
    Presentation& p = presentation();
    return p.display && p.cursorSet ? p.cursor : nullptr;
}
