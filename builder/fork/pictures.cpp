// The pictures of the builder library, drawn by rule: every image of a
// strip is a framed tile whose colours and mark follow from its index, on
// the colour its image list takes as transparent, so that each image
// differs from its neighbours and the mask cuts it out cleanly.
#include "pictures.hpp"

#include "forkdata.hpp"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace kel::builderfork {

namespace {

struct Rgb {
    std::uint8_t r, g, b;
};

// The sixteen colours of the strips; entries 0 and 1 are the two
// transparent colours of the image lists (COLORREF 0x000000 and 0x808000).
constexpr std::array<Rgb, 16> kPalette = { {
    { 0, 0, 0 },       { 0, 128, 128 },   { 128, 0, 0 },     { 0, 128, 0 },
    { 128, 128, 0 },   { 0, 0, 128 },     { 128, 0, 128 },   { 192, 192, 192 },
    { 128, 128, 128 }, { 255, 0, 0 },     { 0, 255, 0 },     { 255, 255, 0 },
    { 0, 0, 255 },     { 255, 0, 255 },   { 0, 255, 255 },   { 255, 255, 255 },
} };

// The add button's colours in that palette.
constexpr std::uint8_t kFace = 7;
constexpr std::uint8_t kShadow = 8;
constexpr std::uint8_t kLight = 15;
constexpr std::uint8_t kMark = 3;

void put16(std::vector<std::uint8_t>& out, std::uint16_t v)
{
    out.push_back(static_cast<std::uint8_t>(v));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}

void put32(std::vector<std::uint8_t>& out, std::uint32_t v)
{
    put16(out, static_cast<std::uint16_t>(v));
    put16(out, static_cast<std::uint16_t>(v >> 16));
}

// An icon image's header: square, its height counting the mask below the
// colours, no compression.
void putIconHeader(std::vector<std::uint8_t>& out, int size, int bits)
{
    put32(out, 40);
    put32(out, static_cast<std::uint32_t>(size));
    put32(out, static_cast<std::uint32_t>(size) * 2);
    put16(out, 1);
    put16(out, static_cast<std::uint16_t>(bits));
    for (int i = 0; i < 6; ++i)
        put32(out, 0);
}

// An image of palette indexes, row 0 at the top.
struct Indexed {
    int width;
    int height;
    std::vector<std::uint8_t> pixels;

    Indexed(int w, int h, std::uint8_t fill) : width(w), height(h), pixels(static_cast<std::size_t>(w) * h, fill) { }
    void set(int x, int y, std::uint8_t c)
    {
        if (x >= 0 && y >= 0 && x < width && y < height)
            pixels[static_cast<std::size_t>(y) * width + x] = c;
    }
    std::uint8_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

// A bitmap file of `bits` bits a pixel (4 or 8) over `palette`.
std::vector<std::uint8_t> bitmapFile(const Indexed& image, int bits, const std::vector<Rgb>& palette)
{
    const std::uint32_t stride = ((static_cast<std::uint32_t>(image.width) * bits + 31) / 32) * 4;
    const std::uint32_t paletteBytes = static_cast<std::uint32_t>(palette.size()) * 4;
    const std::uint32_t offset = 14 + 40 + paletteBytes;
    const std::uint32_t imageBytes = stride * static_cast<std::uint32_t>(image.height);
    std::vector<std::uint8_t> out;
    out.push_back('B');
    out.push_back('M');
    put32(out, offset + imageBytes);
    put32(out, 0);
    put32(out, offset);
    put32(out, 40);
    put32(out, static_cast<std::uint32_t>(image.width));
    put32(out, static_cast<std::uint32_t>(image.height));
    put16(out, 1);
    put16(out, static_cast<std::uint16_t>(bits));
    put32(out, 0);
    put32(out, imageBytes);
    put32(out, 2835);
    put32(out, 2835);
    put32(out, static_cast<std::uint32_t>(palette.size()));
    put32(out, 0);
    for (const Rgb& c : palette) {
        out.push_back(c.b);
        out.push_back(c.g);
        out.push_back(c.r);
        out.push_back(0);
    }
    // Bottom up.
    for (int y = image.height - 1; y >= 0; --y) {
        std::vector<std::uint8_t> row(stride, 0);
        for (int x = 0; x < image.width; ++x) {
            const std::uint8_t c = image.at(x, y);
            if (bits == 8)
                row[static_cast<std::size_t>(x)] = c;
            else
                row[static_cast<std::size_t>(x / 2)] |= static_cast<std::uint8_t>(x % 2 == 0 ? c << 4 : c);
        }
        out.insert(out.end(), row.begin(), row.end());
    }
    return out;
}

// One tile of a strip: a frame and a mark, both from the tile's index.
void drawTile(Indexed& image, int left, int width, int index, std::uint8_t background)
{
    const std::uint8_t frame = static_cast<std::uint8_t>(2 + index % 14);
    const std::uint8_t mark = static_cast<std::uint8_t>(2 + (index / 14 + 7 + index) % 14);
    const int right = left + width - 1;
    const int bottom = image.height - 1;
    const int inset = width > 6 && image.height > 6 ? 1 : 0;
    for (int x = left + inset; x <= right - inset; ++x) {
        image.set(x, inset, frame);
        image.set(x, bottom - inset, frame);
    }
    for (int y = inset; y <= bottom - inset; ++y) {
        image.set(left + inset, y, frame);
        image.set(right - inset, y, frame);
    }
    const int cx = left + width / 2;
    const int cy = image.height / 2;
    const int r = std::min(width, image.height) / 2 - 2 - inset;
    for (int y = inset + 1; y < bottom - inset; ++y) {
        for (int x = left + inset + 1; x < right - inset; ++x) {
            const int dx = x - cx;
            const int dy = y - cy;
            bool on = false;
            switch (index % 4) {
            case 0: on = dx * dx + dy * dy <= r * r; break;            // a disc
            case 1: on = dx == dy || dx == -dy; break;                 // a cross
            case 2: on = std::abs(dx) <= r / 2 + 1 && std::abs(dy) <= r / 2 + 1; break; // a square
            default: on = dy == 0 || dx == 0; break;                   // a plus
            }
            if (on)
                image.set(x, y, mark);
        }
    }
    // The index in binary along the top, so that no two tiles are alike.
    for (int bit = 0; bit < 8 && left + inset + 1 + bit < right - inset; ++bit)
        image.set(left + inset + 1 + bit, inset + 1, (index >> bit) & 1 ? mark : background);
}

// The column width and transparent colour a bitmap is drawn for: those of
// the first image list cut from it; a bitmap of no list is one tile on
// black.
void strip(const Bitmap& bitmap, int& columnWidth, std::uint8_t& background)
{
    columnWidth = static_cast<int>(bitmap.right);
    background = 0;
    for (const ImageList& list : kImageLists) {
        if (std::strcmp(list.bitmap, bitmap.name) == 0) {
            columnWidth = static_cast<int>(list.columnWidth);
            background = static_cast<std::uint8_t>(list.maskType);
            return;
        }
    }
    // The placeholders: squares of 15 pixels a row.
    if (std::strncmp(bitmap.name, "placehold", 9) == 0)
        columnWidth = 15;
}

// The splash: a night-blue field with bands of light across it and a
// framed panel, in 256 or 16 colours.
Indexed splash(int colours)
{
    const int width = 639;
    const int height = 294;
    Indexed image(width, height, 0);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const int band = ((x + 2 * y) / 37) % 2;
            int shade = (y * (colours - 2)) / height;
            if (band)
                shade = std::min(colours - 2, shade + colours / 8);
            image.set(x, y, static_cast<std::uint8_t>(shade));
        }
    }
    const std::uint8_t light = static_cast<std::uint8_t>(colours - 1);
    for (int x = 40; x < width - 40; ++x) {
        for (int y : { 40, 41, height - 42, height - 41 })
            image.set(x, y, light);
    }
    for (int y = 40; y < height - 40; ++y) {
        for (int x : { 40, 41, width - 42, width - 41 })
            image.set(x, y, light);
    }
    return image;
}

std::vector<Rgb> splashPalette(int colours)
{
    std::vector<Rgb> palette;
    for (int i = 0; i < colours - 1; ++i) {
        const int t = i * 255 / (colours - 2);
        palette.push_back({ static_cast<std::uint8_t>(t / 4), static_cast<std::uint8_t>(t / 2),
                            static_cast<std::uint8_t>(64 + t * 3 / 4) });
    }
    palette.push_back({ 255, 255, 255 });
    return palette;
}

// Appends an icon's mask, rows bottom up: a bit set where `clear(x, y)`.
template <class Clear>
void appendMask(std::vector<std::uint8_t>& image, int size, Clear clear)
{
    for (int y = size - 1; y >= 0; --y) {
        for (int byte = 0; byte < size / 8; ++byte) {
            std::uint8_t bits = 0;
            for (int b = 0; b < 8; ++b) {
                if (clear(byte * 8 + b, y))
                    bits |= static_cast<std::uint8_t>(0x80 >> b);
            }
            image.push_back(bits);
        }
    }
}

// An icon file of one square image of `bits` a pixel.
std::vector<std::uint8_t> iconFile(const std::vector<std::uint8_t>& image, int size, int colours, int bits)
{
    std::vector<std::uint8_t> file;
    put16(file, 0);
    put16(file, 1);
    put16(file, 1);
    file.push_back(static_cast<std::uint8_t>(size));
    file.push_back(static_cast<std::uint8_t>(size));
    file.push_back(static_cast<std::uint8_t>(colours));
    file.push_back(0);
    put16(file, 1);
    put16(file, static_cast<std::uint16_t>(bits));
    put32(file, static_cast<std::uint32_t>(image.size()));
    put32(file, 6 + 16);
    file.insert(file.end(), image.begin(), image.end());
    return file;
}

// A 32 by 32 icon of a dialog window: a title bar of `title`, a frame and
// two buttons; 32 bits a pixel with its mask.
std::vector<std::uint8_t> dialogIcon(Rgb title)
{
    const int size = 32;
    std::vector<std::uint32_t> argb(static_cast<std::size_t>(size) * size, 0);
    auto put = [&](int x, int y, Rgb c) {
        argb[static_cast<std::size_t>(y) * size + x] = 0xFF000000u | (c.r << 16) | (c.g << 8) | c.b;
    };
    for (int y = 3; y < 29; ++y) {
        for (int x = 2; x < 30; ++x) {
            const bool edge = x == 2 || x == 29 || y == 3 || y == 28;
            put(x, y, edge ? Rgb { 0, 0, 0 } : (y < 9 ? title : Rgb { 192, 192, 192 }));
        }
    }
    for (int y = 22; y < 26; ++y) {
        for (int x = 14; x < 20; ++x)
            put(x, y, Rgb { 255, 255, 255 });
        for (int x = 22; x < 28; ++x)
            put(x, y, Rgb { 255, 255, 255 });
    }
    std::vector<std::uint8_t> image;
    putIconHeader(image, size, 32);
    for (int y = size - 1; y >= 0; --y) {
        for (int x = 0; x < size; ++x)
            put32(image, argb[static_cast<std::size_t>(y) * size + x]);
    }
    // The mask: transparent where no pixel was drawn.
    appendMask(image, size, [&](int x, int y) { return argb[static_cast<std::size_t>(y) * size + x] == 0; });
    return iconFile(image, size, 0, 32);
}

// The program's icon, 32 by 32 in the sixteen colours of the strips: a
// window with a title bar and a grid of placed controls, cut out by its
// mask where the frame stops.
std::vector<std::uint8_t> programIcon()
{
    const int size = 32;
    Indexed image(size, size, 0);
    std::vector<bool> drawn(static_cast<std::size_t>(size) * size, false);
    auto put = [&](int x, int y, std::uint8_t c) {
        image.set(x, y, c);
        drawn[static_cast<std::size_t>(y) * size + x] = true;
    };
    for (int y = 2; y < 30; ++y) {
        for (int x = 1; x < 31; ++x) {
            const bool edge = x == 1 || x == 30 || y == 2 || y == 29;
            const bool control = y >= 12 && y < 27 && x >= 5 && x < 27 && (x - 5) % 8 < 6 && (y - 12) % 5 < 3;
            put(x, y, edge ? 0 : y < 8 ? 5 : control ? 12 : 7);
        }
    }
    std::vector<std::uint8_t> header;
    putIconHeader(header, size, 4);
    for (const Rgb& c : kPalette) {
        header.push_back(c.b);
        header.push_back(c.g);
        header.push_back(c.r);
        header.push_back(0);
    }
    for (int y = size - 1; y >= 0; --y) {
        for (int x = 0; x < size; x += 2)
            header.push_back(static_cast<std::uint8_t>((image.pixels[static_cast<std::size_t>(y) * size + x] << 4)
                                                       | image.pixels[static_cast<std::size_t>(y) * size + x + 1]));
    }
    appendMask(header, size, [&](int x, int y) { return !drawn[static_cast<std::size_t>(y) * size + x]; });
    return iconFile(header, size, 16, 4);
}

// The factory rows' add button, 13 by 11: a raised face with a plus, or
// the face pushed in with the plus a pixel lower right.
Indexed addButton(bool down)
{
    constexpr int width = 13;
    constexpr int height = 11;
    Indexed image(width, height, kFace);
    for (int x = 0; x < width; ++x) {
        image.set(x, 0, down ? kShadow : kLight);
        image.set(x, height - 1, down ? kLight : kShadow);
    }
    for (int y = 0; y < height; ++y) {
        image.set(0, y, down ? kShadow : kLight);
        image.set(width - 1, y, down ? kLight : kShadow);
    }
    const int shift = down ? 1 : 0;
    for (int i = 3; i <= 9; ++i) {
        image.set(i + shift, 5 + shift, kMark);
        image.set(6 + shift, i - 2 + shift, kMark);
    }
    return image;
}

bool writeFile(const std::string& path, const std::vector<std::uint8_t>& bytes)
{
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return out.flush().good();
}

std::string lower(const char* name)
{
    std::string text = name;
    for (char& c : text) {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    return text;
}

// The splash in both depths, as the library and the program each carry it.
bool writeSplash(const std::string& directory, std::string& lines)
{
    if (!writeFile(directory + "/splash.bmp", bitmapFile(splash(256), 8, splashPalette(256)))
        || !writeFile(directory + "/splash16.bmp", bitmapFile(splash(16), 4, splashPalette(16))))
        return false;
    lines += "SPLASH BITMAP \"splash.bmp\"\nSPLASH16 BITMAP \"splash16.bmp\"\n";
    return true;
}

bool writeScript(const std::string& script, const std::string& lines)
{
    std::ofstream out(script, std::ios::binary);
    out << lines;
    return out.flush().good();
}

} // namespace

bool writeLauncherPictures(const std::string& directory, const std::string& script)
{
    std::string lines = "// Generated at build time: do not edit. The builder program's pictures.\n\n";
    if (!writeSplash(directory, lines) || !writeFile(directory + "/tarnwick.ico", programIcon()))
        return false;
    lines += "A000_BUILDER ICON \"tarnwick.ico\"\n";
    return writeScript(script, lines);
}

bool writePictures(const std::string& directory, const std::string& script)
{
    std::string lines = "// Generated at build time: do not edit. The builder's pictures.\n\n";
    const std::vector<Rgb> stripPalette(kPalette.begin(), kPalette.end());
    for (const Bitmap& bitmap : kBitmaps) {
        int columnWidth = 0;
        std::uint8_t background = 0;
        strip(bitmap, columnWidth, background);
        Indexed image(static_cast<int>(bitmap.right), static_cast<int>(bitmap.bottom), background);
        for (int left = 0, index = 0; left + columnWidth <= image.width; left += columnWidth, ++index)
            drawTile(image, left, columnWidth, index, background);
        const std::string file = lower(bitmap.name) + ".bmp";
        if (!writeFile(directory + "/" + file, bitmapFile(image, 8, stripPalette)))
            return false;
        lines += std::string(bitmap.name) + " BITMAP \"" + file + "\"\n";
    }
    if (!writeSplash(directory, lines))
        return false;
    for (const bool down : { false, true }) {
        const std::string file = down ? "addeldw.bmp" : "addelup.bmp";
        if (!writeFile(directory + "/" + file, bitmapFile(addButton(down), 8, stripPalette)))
            return false;
        lines += std::string(down ? "ADDELDW" : "ADDELUP") + " BITMAP \"" + file + "\"\n";
    }
    if (!writeFile(directory + "/mfcdialog.ico", dialogIcon({ 0, 0, 128 }))
        || !writeFile(directory + "/javadialog.ico", dialogIcon({ 192, 96, 0 })))
        return false;
    lines += "MFCDIALOG ICON \"mfcdialog.ico\"\nJAVADIALOG ICON \"javadialog.ico\"\n";
    return writeScript(script, lines);
}

} // namespace kel::builderfork
