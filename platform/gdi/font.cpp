// The two kinds of realized font and the choice between them.
//
// The built-in font is designed on a cell 6 pixels wide (7 when bold) and 13
// high: 3 rows above the capitals, 7 to the baseline, 3 below. Any other
// height scales the design to the nearest pixel, so every size has exact,
// machine-independent metrics: a 13-pixel cell has ascent 10, descent 3 and
// advance 6 for every character.
#include "font.hpp"
#include "object.hpp"

#include <platform/codepage.hpp>
#include <platform/kernel.hpp>

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>

namespace tw::gdi {

namespace {

constexpr int kDesignHeight = 13;
constexpr int kDesignAscent = 10;
constexpr int kDesignWidth = 6;
constexpr int kDesignBoldWidth = 7;
constexpr int kGlyphTop = 3;
// Pictures start below the 3 blank rows and hold 9: the 7 down to the baseline and 2 of the 3
// beneath it. The last row of the design cell stays empty.
constexpr int kGlyphRows = 9;
constexpr int kDefaultEm = 11;
constexpr const char* kDejaVuDirectory = "/usr/share/fonts/truetype/dejavu/";

// Both globals are read and written under `Lock`. Being constant-initialized, they are ready even
// for a call made from another file's static constructor.
constinit TwFontRendering gRendering = TW_FONTS_BUILTIN;
constinit bool gRenderingChosen = false;

using GlyphRows = std::array<std::uint8_t, kGlyphRows>;

// Rows of a picture are parted by a space; '#' sets a pixel and other characters only advance the
// column. Rows not given stay blank.
GlyphRows parse(const char* picture)
{
    GlyphRows rows {};
    int row = 0;
    int column = 0;
    for (const char* p = picture; *p && row < kGlyphRows; ++p) {
        if (*p == ' ') {
            ++row;
            column = 0;
            continue;
        }
        // The leftmost column lands in bit 4, so a row with only its first and fifth columns set
        // becomes 17. A row may have no '#' past the fifth column, since the shift count would
        // turn negative.
        if (*p == '#')
            rows[static_cast<std::size_t>(row)] |= static_cast<std::uint8_t>(1u << (4 - column));
        ++column;
    }
    return rows;
}

const GlyphRows& glyphRows(unsigned char c)
{
    // Built once, on first use, and kept for the life of the process. Slots are found by character
    // code less 32, so the pictures may stand in any order but must lie within 32 to 126.
    static const std::array<GlyphRows, 96>* table = [] {
        auto* made = new std::array<GlyphRows, 96>;
        for (std::size_t i = 0; i < 95; ++i)
            (*made)[static_cast<unsigned char>(kGlyphPictures[i].character) - 32] = parse(kGlyphPictures[i].rows);
        (*made)[95] = parse(kMissingGlyph.rows);
        return made;
    }();
    // Control characters and codes from 127 up share the missing-glyph picture in the last slot.
    return c >= 32 && c < 127 ? (*table)[c - 32u] : (*table)[95];
}

// The cell height a description asks for, and its em height.
void heightsOf(const LOGFONTA& font, int& cell, int& em)
{
    // A negative height gives the em and a positive one the cell, as in LOGFONT. Both scale by the
    // design's 11 to 13, rounded: -22 gives a cell of 22 + 49 / 11 = 26, and 26 gives an em of 292
    // / 13 = 22.
    if (font.lfHeight < 0) {
        em = static_cast<int>(-font.lfHeight);
        cell = em + (2 * em + 5) / 11;
    } else if (font.lfHeight > 0) {
        cell = static_cast<int>(font.lfHeight);
        em = std::max(1, (cell * 11 + 6) / 13);
    } else {
        em = kDefaultEm;
        cell = kDesignHeight;
    }
}

// Sets what follows from the description alone; heights and widths are left to each kind of font.
void fillCommonMetrics(TEXTMETRICA& m, const LOGFONTA& font)
{
    m.tmWeight = font.lfWeight == 0 ? FW_NORMAL : font.lfWeight;
    m.tmDigitizedAspectX = 96;
    m.tmDigitizedAspectY = 96;
    m.tmFirstChar = 32;
    m.tmLastChar = 255;
    m.tmDefaultChar = '?';
    m.tmBreakChar = ' ';
    m.tmItalic = font.lfItalic ? 1 : 0;
    m.tmUnderlined = font.lfUnderline ? 1 : 0;
    m.tmStruckOut = font.lfStrikeOut ? 1 : 0;
    // Only the family bits are kept. The pitch bits describe the realized font, so the
    // constructors set them.
    m.tmPitchAndFamily = static_cast<BYTE>(font.lfPitchAndFamily & 0xF0);
    m.tmCharSet = font.lfCharSet;
}

void addLines(const TEXTMETRICA& m, int advance, int x, int y, RegionBuilder& pixels)
{
    if (m.tmUnderlined) {
        // One row is left free under the baseline, but the line stays within the cell: ascent 10
        // and height 13 give row 11, while a one-pixel cell gives row 0.
        int row = std::min<int>(m.tmAscent + 1, m.tmHeight - 1);
        pixels.add(y + row, x, x + advance);
    }
    if (m.tmStruckOut) {
        // About a third of the ascent above the baseline: 10 - 11 / 3 = row 7. Both lines span the
        // full advance, so they join from one character to the next.
        int row = m.tmAscent - (m.tmAscent + 1) / 3;
        pixels.add(y + row, x, x + advance);
    }
}

class BuiltinFont final : public RealizedFont {
public:
    explicit BuiltinFont(const LOGFONTA& font)
    {
        int cell = 0;
        int em = 0;
        heightsOf(font, cell, em);
        fBold = font.lfWeight >= 600;
        fItalic = font.lfItalic != 0;
        fDesign = fBold ? kDesignBoldWidth : kDesignWidth;
        // A requested width replaces the scaled one. Otherwise the design width follows the cell,
        // rounded: cell 26 gives (6 * 26 + 6) / 13 = 12.
        fAdvance = font.lfWidth > 0 ? static_cast<int>(font.lfWidth)
                                    : std::max(1, (fDesign * cell + kDesignHeight / 2) / kDesignHeight);
        fillCommonMetrics(fMetrics, font);
        fMetrics.tmHeight = cell;
        fMetrics.tmAscent = (kDesignAscent * cell + kDesignHeight / 2) / kDesignHeight;
        // Taken as the remainder and not rounded separately, so ascent and descent add up to the
        // cell exactly.
        fMetrics.tmDescent = cell - fMetrics.tmAscent;
        fMetrics.tmInternalLeading = cell - em;
        fMetrics.tmAveCharWidth = fAdvance;
        fMetrics.tmMaxCharWidth = fAdvance;
        // In TEXTMETRIC a clear TMPF_FIXED_PITCH bit is what means fixed pitch.
        fMetrics.tmPitchAndFamily = static_cast<BYTE>(fMetrics.tmPitchAndFamily & ~1); // fixed pitch
    }

    int advance(unsigned char) const override { return fAdvance; }

    void addGlyph(unsigned char c, int x, int y, RegionBuilder& pixels) const override
    {
        const GlyphRows& rows = glyphRows(c);
        int cell = fMetrics.tmHeight;
        for (int dy = 0; dy < cell; ++dy) {
            // Each output row looks up its design row, so enlarging leaves no holes and shrinking
            // skips rows. In a cell of 26, row 10 gives 10 * 13 / 26 - 3 = 2; the blank rows above
            // the capitals come out negative.
            int glyphRow = dy * kDesignHeight / cell - kGlyphTop;
            if (glyphRow < 0 || glyphRow >= kGlyphRows)
                continue;
            // Six design columns, the leftmost in bit 5.
            unsigned bits = static_cast<unsigned>(rows[static_cast<std::size_t>(glyphRow)]) << 1;
            // Bold repeats each pixel one design column to the right. The shift above left bit 0
            // free for the last column.
            if (fBold)
                bits |= bits >> 1;
            // Leans one pixel right for every 4 rows above the baseline: the top row of a 13-pixel
            // cell moves by 10 / 4 = 2. The advance is not changed, so a slanted glyph may reach
            // into the next cell.
            int slant = fItalic ? (static_cast<int>(fMetrics.tmAscent) - dy) / 4 : 0;
            for (int dx = 0; dx < fAdvance; ++dx) {
                int column = dx * fDesign / fAdvance;
                // The bold design has a seventh column, index 6, which is spacing; the test comes
                // first because its shift count would be negative.
                if (column <= 5 && (bits >> (5 - column)) & 1)
                    pixels.add(y + dy, x + dx + slant, x + dx + slant + 1);
            }
        }
        addLines(fMetrics, fAdvance, x, y, pixels);
    }

private:
    bool fBold { false };
    bool fItalic { false };
    int fDesign { kDesignWidth };
    int fAdvance { kDesignWidth };
};

FT_Library freeType()
{
    // Started once. A failure is remembered as null and not tried again.
    static FT_Library library = [] {
        FT_Library made = nullptr;
        return FT_Init_FreeType(&made) == 0 ? made : nullptr;
    }();
    return library;
}

class FreeTypeFont final : public RealizedFont {
public:
    // Null when the face cannot be read.
    static std::shared_ptr<const RealizedFont> make(const LOGFONTA& font)
    {
        FT_Library library = freeType();
        if (!library)
            return nullptr;
        bool bold = font.lfWeight >= 600;
        std::string path = std::string(kDejaVuDirectory) + dejaVuFileFor(font.lfFaceName, bold, font.lfItalic);
        FT_Face face = nullptr;
        if (FT_New_Face(library, path.c_str(), 0, &face) != 0)
            return nullptr;
        // The private constructor rules out make_shared. The new object owns the face from here
        // and closes it in its destructor.
        return std::shared_ptr<const RealizedFont>(new FreeTypeFont(font, face));
    }

    ~FreeTypeFont() override { FT_Done_Face(fFace); }

    int advance(unsigned char c) const override { return glyph(c).advance; }

    void addGlyph(unsigned char c, int x, int y, RegionBuilder& pixels) const override
    {
        const Glyph& g = glyph(c);
        int baseline = y + fMetrics.tmAscent;
        for (int row = 0; row < g.rows; ++row) {
            for (int column = 0; column < g.width; ++column) {
                if (g.bits[static_cast<std::size_t>(row * g.width + column)])
                    pixels.add(baseline - g.top + row, x + g.left + column, x + g.left + column + 1);
            }
        }
        addLines(fMetrics, g.advance, x, y, pixels);
    }

private:
    struct Glyph {
        // Says that loading was tried, not that it worked. A glyph that failed stays blank with
        // advance 0.
        bool loaded { false };
        int advance { 0 };
        int left { 0 };
        int top { 0 };
        int width { 0 };
        int rows { 0 };
        // One byte per pixel, row after row without padding.
        std::vector<std::uint8_t> bits;
    };

    FreeTypeFont(const LOGFONTA& font, FT_Face face) : fFace(face)
    {
        int cell = 0;
        int em = 0;
        heightsOf(font, cell, em);
        // For a requested cell height the em comes from the face's own proportions, replacing the
        // built-in 11 to 13. With 1000 units per em and 1200 from descender to ascender, a cell of
        // 24 gives an em of 20. The descender is negative, so subtracting it adds.
        if (font.lfHeight > 0 && face->ascender - face->descender > 0)
            em = std::max(1, static_cast<int>(std::lround(static_cast<double>(cell) * face->units_per_EM
                                                          / (face->ascender - face->descender))));
        FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(em));
        if (font.lfItalic) {
            // The matrix is in 16.16 fixed point: 0x3000 is 3/16, so a point 16 rows up moves 3
            // pixels right.
            FT_Matrix shear { 0x10000, 0x3000, 0, 0x10000 };
            FT_Set_Transform(face, &shear, nullptr);
        }
        fillCommonMetrics(fMetrics, font);
        const FT_Size_Metrics& m = face->size->metrics;
        // FreeType's sizes are in 64ths of a pixel and are rounded up so nothing is cut off: 650
        // gives 713 / 64 = 11. The height is the sum of the two, and so may differ from the cell
        // asked for.
        fMetrics.tmAscent = static_cast<LONG>((m.ascender + 63) / 64);
        fMetrics.tmDescent = static_cast<LONG>((-m.descender + 63) / 64);
        fMetrics.tmHeight = fMetrics.tmAscent + fMetrics.tmDescent;
        fMetrics.tmInternalLeading = std::max<LONG>(0, fMetrics.tmHeight - em);
        fMetrics.tmMaxCharWidth = static_cast<LONG>((m.max_advance + 63) / 64);
        // This loads and caches 'x', so the pixel size and the slant must already be set.
        fMetrics.tmAveCharWidth = glyph('x').advance;
        fMetrics.tmPitchAndFamily |= FT_IS_FIXED_WIDTH(face) ? 0 : 1;
    }

    // Although const, this fills the cache and the face's single glyph slot without a lock, so one
    // font must not be used from two threads at once.
    const Glyph& glyph(unsigned char c) const
    {
        Glyph& g = fGlyphs[c];
        if (g.loaded)
            return g;
        // Marked before loading, so a character the face cannot render is tried only once.
        g.loaded = true;
        char narrow = static_cast<char>(c);
        WCHAR wide = 0;
        // The byte is in the ANSI code page, whereas the face is looked up by Unicode.
        MultiByteToWideChar(CP_ACP, 0, &narrow, 1, &wide, 1);
        if (FT_Load_Char(fFace, wide, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO) != 0)
            return g;
        FT_GlyphSlot slot = fFace->glyph;
        g.advance = static_cast<int>((slot->advance.x + 32) / 64);
        g.left = slot->bitmap_left;
        g.top = slot->bitmap_top;
        g.width = static_cast<int>(slot->bitmap.width);
        g.rows = static_cast<int>(slot->bitmap.rows);
        g.bits.assign(static_cast<std::size_t>(g.width) * g.rows, 0);
        for (int row = 0; row < g.rows; ++row) {
            // Rows are `pitch` bytes apart, which may be more than the pixels need.
            const unsigned char* line = slot->bitmap.buffer + row * slot->bitmap.pitch;
            for (int column = 0; column < g.width; ++column) {
                // Monochrome rows pack eight pixels to a byte, highest bit first: column 10 is bit
                // 5 of byte 1. Other bitmaps are read as a byte per pixel and cut at half
                // intensity.
                bool on = slot->bitmap.pixel_mode == FT_PIXEL_MODE_MONO ? (line[column / 8] >> (7 - column % 8)) & 1
                                                                        : line[column] >= 128;
                g.bits[static_cast<std::size_t>(row * g.width + column)] = on ? 1 : 0;
            }
        }
        return g;
    }

    FT_Face fFace;
    mutable std::array<Glyph, 256> fGlyphs;
};

// Opens one face as a trial. Success does not vouch for the other files; `realize` falls back font
// by font.
bool freeTypeAvailable()
{
    LOGFONTA probe {};
    return FreeTypeFont::make(probe) != nullptr;
}

// Folds ASCII letters only, whatever the locale. Both names must end together, so "Courier" does
// not match "Courier New".
bool sameFace(const char* a, const char* b)
{
    for (; *a && *b; ++a, ++b) {
        char x = *a >= 'A' && *a <= 'Z' ? static_cast<char>(*a - 'A' + 'a') : *a;
        char y = *b >= 'A' && *b <= 'Z' ? static_cast<char>(*b - 'A' + 'a') : *b;
        if (x != y)
            return false;
    }
    return *a == *b;
}

void chooseRenderingOnce()
{
    if (gRenderingChosen)
        return;
    // Set first, so the environment is consulted at most once. The callers already hold `Lock` and
    // twSetFontRendering takes it again, so it has to be re-entrant.
    gRenderingChosen = true;
    const char* asked = std::getenv("TW_FONT_RENDERING");
    if (asked && sameFace(asked, "freetype"))
        twSetFontRendering(TW_FONTS_FREETYPE);
}

} // namespace

// `italic` does not affect the file: FreeTypeFont slants the upright face itself.
const char* dejaVuFileFor(const char* face, bool bold, bool italic)
{
    struct Family {
        const char* face;
        const char* regular;
        const char* bold;
    };
    static constexpr Family kFamilies[] = {
        { "Times New Roman", "DejaVuSerif.ttf", "DejaVuSerif-Bold.ttf" },
        { "Courier New", "DejaVuSansMono.ttf", "DejaVuSansMono-Bold.ttf" },
        { "Courier", "DejaVuSansMono.ttf", "DejaVuSansMono-Bold.ttf" },
    };
    for (const Family& family : kFamilies) {
        if (sameFace(face, family.face))
            return bold ? family.bold : family.regular;
    }
    // "MS Sans Serif", "System", "Arial" and every face not known.
    return bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf";
}

std::shared_ptr<const RealizedFont> realize(const LOGFONTA& font)
{
    static auto* cache = new std::map<std::string, std::shared_ptr<const RealizedFont>>;
    Lock lock;
    chooseRenderingOnce();
    // The key is the raw bytes of every field before the face name, then the name up to its
    // terminator, so leftover bytes behind the name do not split the cache.
    std::string key(reinterpret_cast<const char*>(&font), offsetof(LOGFONTA, lfFaceName));
    key += font.lfFaceName;
    // Marks the kind of rendering, so a switch does not return fonts cached for the other kind.
    key += gRendering == TW_FONTS_FREETYPE ? "\1F" : "\1B";
    auto found = cache->find(key);
    if (found != cache->end())
        return found->second;
    std::shared_ptr<const RealizedFont> made;
    if (gRendering == TW_FONTS_FREETYPE)
        made = FreeTypeFont::make(font);
    // A face that cannot be opened gets the built-in font, cached under the FreeType key, so the
    // file is not tried again for that description.
    if (!made)
        made = std::make_shared<BuiltinFont>(font);
    cache->emplace(key, made);
    return made;
}

} // namespace tw::gdi

BOOL twSetFontRendering(TwFontRendering rendering)
{
    using namespace tw::gdi;
    Lock lock;
    // Set even if the request then fails, so an explicit call keeps the environment variable from
    // being read later. On failure the current rendering stays in force.
    gRenderingChosen = true;
    if (rendering == TW_FONTS_BUILTIN) {
        gRendering = TW_FONTS_BUILTIN;
        return TRUE;
    }
    if (!freeTypeAvailable())
        return FALSE;
    gRendering = TW_FONTS_FREETYPE;
    return TRUE;
}

TwFontRendering twFontRendering()
{
    using namespace tw::gdi;
    Lock lock;
    // Settles the choice first, so the answer is the kind the next `realize` would use.
    chooseRenderingOnce();
    return gRendering;
}
