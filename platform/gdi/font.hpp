// Fonts made real for drawing: the built-in bitmap font, the same on every
// machine, and FreeType's DejaVu faces for display. A realized font answers
// its metrics and each character's advance, and adds a character's pixels to
// a region.
#pragma once

#include "region.hpp"

#include <platform/gdi.hpp>

#include <memory>

namespace tw::gdi {

struct GlyphPicture {
    char character;
    // Nine rows of five pixels ('#' set), separated by blanks.
    const char* rows;
};
extern const GlyphPicture kGlyphPictures[95];
extern const GlyphPicture kMissingGlyph;

class RealizedFont {
public:
    virtual ~RealizedFont() = default;
    const TEXTMETRICA& metrics() const { return fMetrics; }
    virtual int advance(unsigned char c) const = 0;
    // Adds the pixels of `c` drawn with its cell's top-left corner at (x, y).
    virtual void addGlyph(unsigned char c, int x, int y, RegionBuilder& pixels) const = 0;

protected:
    TEXTMETRICA fMetrics {};
};

// The font for a description, made once per description and kept.
std::shared_ptr<const RealizedFont> realize(const LOGFONTA& font);

// The DejaVu file for a face name, weight and slant (for FreeType).
const char* dejaVuFileFor(const char* face, bool bold, bool italic);

} // namespace tw::gdi
