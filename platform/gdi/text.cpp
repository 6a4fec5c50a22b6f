// Text: metrics and extents of the selected font, TextOut and ExtTextOut, and
// DrawText's layout (lines, word breaks, prefixes, ellipses, alignment and
// measuring).
#include "dc.hpp"
#include "font.hpp"

#include <platform/kernel.hpp>

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>

using namespace tw::gdi;

namespace {

// Looks the font up from the context's LOGFONT on each call, so a newly selected font counts from
// the next call on. Callers hold the returned pointer for as long as they use the font or its
// metrics.
std::shared_ptr<const RealizedFont> fontOf(const DeviceContext& dc)
{
    return realize(dc.state.font->logFont);
}

// The sum of the advances, with no kerning: "Hello" at 6 pixels each is 30. The cast to unsigned
// char keeps bytes above 127 from turning negative where char is signed.
int widthOf(const RealizedFont& font, std::string_view text)
{
    int width = 0;
    for (char c : text)
        width += font.advance(static_cast<unsigned char>(c));
    return width;
}

// A negative length means that the text ends at its NUL. The view borrows the caller's characters,
// and a null text gives an empty view.
std::string_view viewOf(LPCSTR text, int length)
{
    if (!text)
        return {};
    return length < 0 ? std::string_view(text) : std::string_view(text, static_cast<std::size_t>(length));
}

// Owns nothing: the text and `widths` must outlive the run. When `widths` is set it needs an entry
// for each byte of the text, and it replaces the font's own advances.
struct TextRun {
    std::string_view text;
    // The index of the character to underline (a '&' prefix), or -1.
    int underlined { -1 };
    const INT* widths { nullptr };
};

// Draws a run with its cell's top-left corner at device (x, y).
void drawRun(DeviceContext& dc, const RealizedFont& font, const TextRun& run, int x, int y, const Region* clip)
{
    const TEXTMETRICA& m = font.metrics();
    // The full width is needed before any glyph is placed, because the background has to be
    // painted first or it would cover the ink.
    int width = 0;
    for (std::size_t i = 0; i < run.text.size(); ++i)
        width += run.widths ? run.widths[i] : font.advance(static_cast<unsigned char>(run.text[i]));
    if (dc.state.bkMode == OPAQUE) {
        Region cell = Region::rect(x, y, x + width, y + m.tmHeight);
        paint(dc, clip ? cell & *clip : cell, PaintSource::solid(pixelOf(dc.state.bkColor)), R2_COPYPEN);
    }
    // The glyphs and the underline are gathered into one region and painted once in the text
    // colour.
    RegionBuilder pixels;
    int at = x;
    for (std::size_t i = 0; i < run.text.size(); ++i) {
        auto c = static_cast<unsigned char>(run.text[i]);
        // Given widths change only the step to the next character; the glyph keeps its shape, and
        // the underline keeps the font's own advance as its length.
        int advance = run.widths ? run.widths[i] : font.advance(c);
        font.addGlyph(c, at, y, pixels);
        // The underline lies one row below the first row under the ascent, but never outside the
        // cell: with ascent 10 and height 13 it is row min(11, 12) = 11.
        if (static_cast<int>(i) == run.underlined)
            pixels.add(y + std::min<int>(m.tmAscent + 1, m.tmHeight - 1), at, at + font.advance(c));
        at += advance;
    }
    Region ink = pixels.build();
    paint(dc, clip ? ink & *clip : ink, PaintSource::solid(pixelOf(dc.state.textColor)), R2_COPYPEN);
}

// Shared by TextOut and ExtTextOut. Fills or clips to the rectangle, turns the reference point and
// the alignment into the cell's top-left corner in device units, and hands the rest to drawRun.
BOOL textOut(HDC handle, int x, int y, UINT options, const RECT* rect, std::string_view text, const INT* widths)
{
    Lock lock;
    std::shared_ptr<DeviceContext> dc = findDC(handle);
    if (!dc)
        return FALSE;
    std::shared_ptr<const RealizedFont> font = fontOf(*dc);
    const TEXTMETRICA& m = font->metrics();
    std::optional<Region> clip;
    // Without a rectangle ETO_OPAQUE and ETO_CLIPPED have no effect. The fill comes before the
    // text, and is done even when the text is empty.
    if (rect) {
        RECT box = dc->rectToDevice(rect->left, rect->top, rect->right, rect->bottom);
        if (options & ETO_OPAQUE)
            paint(*dc, Region::rect(box), PaintSource::solid(pixelOf(dc->state.bkColor)), R2_COPYPEN);
        if (options & ETO_CLIPPED)
            clip = Region::rect(box);
    }
    // The same sum as in drawRun, needed here already because right and centre alignment depend on
    // it.
    int width = 0;
    for (std::size_t i = 0; i < text.size(); ++i)
        width += widths ? widths[i] : font->advance(static_cast<unsigned char>(text[i]));

    UINT align = dc->state.textAlign;
    POINT origin = (align & TA_UPDATECP) ? dc->state.position : POINT { x, y };
    POINT device = dc->toDevice(origin.x, origin.y);
    int left = device.x;
    // TA_CENTER (6) contains the bit of TA_RIGHT (2), so it must be compared whole and tested
    // first; otherwise centred text would be taken for right-aligned.
    if ((align & TA_CENTER) == TA_CENTER)
        left -= width / 2;
    else if (align & TA_RIGHT)
        left -= width;
    int top = device.y;
    // The same goes for TA_BASELINE (24), which contains the bit of TA_BOTTOM (8). With ascent 10
    // and height 13, a point at y = 20 puts the top at 10 for the baseline and at 7 for the
    // bottom.
    if ((align & TA_BASELINE) == TA_BASELINE)
        top -= m.tmAscent;
    else if (align & TA_BOTTOM)
        top -= m.tmHeight;
    // The position is kept in logical units, so the new x is converted back; y stays. Left-aligned
    // text leaves it at the right end of the text, right-aligned text at the left end.
    if (align & TA_UPDATECP) {
        POINT moved = dc->toLogical((align & TA_RIGHT) && (align & TA_CENTER) != TA_CENTER ? left : left + width,
                                    device.y);
        dc->state.position.x = moved.x;
    }
    drawRun(*dc, *font, TextRun { text, -1, widths }, left, top, clip ? &*clip : nullptr);
    return TRUE;
}

// --- DrawText -----------------------------------------------------------------------------

struct Line {
    // A copy, since the ellipsis steps rewrite it. `underlined` is an index into this text, after
    // the prefixes are gone, and has to be adjusted or reset whenever the text is cut.
    std::string text;
    int underlined { -1 };
};

// Takes the '&' prefixes out of a line: "&&" is one '&', '&x' underlines x.
Line withoutPrefixes(std::string_view text)
{
    Line line;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '&' && i + 1 < text.size()) {
            ++i;
            // The character is appended just below, so the present size is the index it will get:
            // 0 for "&File". With several prefixes the last one wins.
            if (text[i] != '&')
                line.underlined = static_cast<int>(line.text.size());
        } else if (text[i] == '&') {
            // A '&' at the very end has nothing to mark and is dropped.
            continue;
        }
        line.text += text[i];
    }
    return line;
}

std::string expandTabs(std::string_view text, const RealizedFont& font)
{
    std::string out;
    // Stops lie every 8 average characters, 48 pixels in the default font. The minimum of 1 keeps
    // the division below from dividing by zero.
    int tab = 8 * std::max<int>(1, font.metrics().tmAveCharWidth);
    int at = 0;
    for (char c : text) {
        if (c != '\t') {
            out += c;
            at += font.advance(static_cast<unsigned char>(c));
            continue;
        }
        // The next stop strictly after `at`, so a tab right on a stop still moves a whole stop on.
        // From "a" at 6 it is 48, reached with 7 blanks of 6 pixels.
        int next = (at / tab + 1) * tab;
        // At least 1, or a font whose blank has no width would keep the loop below from ending.
        int space = std::max(1, font.advance(' '));
        while (at < next) {
            out += ' ';
            at += space;
        }
    }
    return out;
}

// The paragraphs of a text: split at CR LF, CR or LF.
std::vector<std::string_view> paragraphsOf(std::string_view text, bool single)
{
    std::vector<std::string_view> out;
    // A single line stays whole here; layOut takes the break characters out of it.
    if (single) {
        out.push_back(text);
        return out;
    }
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r' && text[i] != '\n')
            continue;
        out.push_back(text.substr(start, i - start));
        // Skips the LF of a CR LF pair, which would otherwise count as a second break and add an
        // empty line.
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    // Pushed even when empty, so a text always has at least one paragraph, and "ab\n" has two.
    out.push_back(text.substr(start));
    return out;
}

// Breaks a paragraph into lines no wider than `width` at blanks; a word wider
// than the line stays whole on a line of its own.
std::vector<std::string> wordBreak(const std::string& paragraph, const RealizedFont& font, int width)
{
    std::vector<std::string> lines;
    std::string current;
    std::size_t i = 0;
    while (i < paragraph.size()) {
        std::size_t wordEnd = paragraph.find(' ', i);
        if (wordEnd == std::string::npos)
            wordEnd = paragraph.size();
        std::string word = paragraph.substr(i, wordEnd - i);
        std::string candidate = current.empty() ? word : current + " " + word;
        // An empty `current` takes any word, however wide; without that test a word too wide for
        // the line would push an empty line ahead of itself. At width 40 "one two" is 42 pixels,
        // so "one" is finished and "two" starts the next line.
        if (!current.empty() && widthOf(font, candidate) > width) {
            lines.push_back(current);
            current = word;
        } else {
            current = candidate;
        }
        i = wordEnd;
        // The blanks at a break belong to neither line, so the next one starts with a word.
        while (i < paragraph.size() && paragraph[i] == ' ')
            ++i;
    }
    // The last line is still pending here. For an empty paragraph it is empty too, which keeps a
    // blank line's height in the text.
    lines.push_back(current);
    return lines;
}

// Cuts the end of the line so that it and "..." fit the width.
void endEllipsis(Line& line, const RealizedFont& font, int width)
{
    if (widthOf(font, line.text) <= width)
        return;
    std::string text = line.text;
    // Drops one character at a time: "abcdefghij" at width 40 ends as "abc...", 36 pixels. If not
    // even the dots fit, they are left alone on the line.
    while (!text.empty() && widthOf(font, text + "...") > width)
        text.pop_back();
    // An underlined character that was cut off must not leave its line under the dots.
    if (line.underlined >= static_cast<int>(text.size()))
        line.underlined = -1;
    line.text = text + "...";
}

// Keeps what follows the last '\' or '/' and cuts the middle of what comes
// before it, so that the line fits.
void pathEllipsis(Line& line, const RealizedFont& font, int width)
{
    if (widthOf(font, line.text) <= width)
        return;
    std::size_t last = line.text.find_last_of("\\/");
    if (last == std::string::npos)
        return;
    std::string head = line.text.substr(0, last);
    // The tail starts with the separator and is never cut, so a long file name can still be wider
    // than the line once the head is used up.
    std::string tail = line.text.substr(last);
    while (!head.empty() && widthOf(font, head + "..." + tail) > width)
        head.pop_back();
    line.text = head + "..." + tail;
    // The characters have moved, so the old index no longer names the same one.
    line.underlined = -1;
}

// Turns the text into finished lines: paragraphs, then tabs, then prefixes, then word breaks, and
// last the ellipses. Breaking comes after the prefixes so that a '&' which is not drawn takes no
// room.
std::vector<Line> layOut(std::string_view text, UINT format, const RealizedFont& font, int width)
{
    std::vector<Line> lines;
    bool single = format & DT_SINGLELINE;
    for (std::string_view paragraph : paragraphsOf(text, single)) {
        std::string flat;
        // Only a single-line text still holds break characters here. They vanish without a blank:
        // "ab\r\ncde" becomes "abcde".
        for (char c : paragraph) {
            if (c != '\r' && c != '\n')
                flat += c;
        }
        if (format & DT_EXPANDTABS)
            flat = expandTabs(flat, font);
        Line whole = format & DT_NOPREFIX ? Line { flat, -1 } : withoutPrefixes(flat);
        if ((format & DT_WORDBREAK) && !single) {
            std::vector<std::string> broken = wordBreak(whole.text, font, width);
            int offset = 0;
            for (std::string& piece : broken) {
                // The pieces carry no positions, so each is searched for from the end of the one
                // before. In "one one" broken in two, the second piece is thus found at 4 and not
                // at 0, and an underline at 5 becomes 1 in its line.
                std::size_t at = whole.text.find(piece, static_cast<std::size_t>(offset));
                int underlined = -1;
                if (at != std::string::npos && whole.underlined >= static_cast<int>(at)
                    && whole.underlined < static_cast<int>(at + piece.size()))
                    underlined = whole.underlined - static_cast<int>(at);
                if (at != std::string::npos)
                    offset = static_cast<int>(at + piece.size());
                lines.push_back({ std::move(piece), underlined });
            }
        } else {
            lines.push_back(std::move(whole));
        }
    }
    for (Line& line : lines) {
        // The path goes first, as it keeps the file name; if the line is still too wide and an end
        // ellipsis is also asked for, that one then cuts the end.
        if (format & DT_PATH_ELLIPSIS)
            pathEllipsis(line, font, width);
        if (format & (DT_END_ELLIPSIS | DT_WORD_ELLIPSIS))
            endEllipsis(line, font, width);
    }
    return lines;
}

} // namespace

BOOL GetTextMetrics(HDC handle, TEXTMETRICA* metrics)
{
    Lock lock;
    std::shared_ptr<DeviceContext> dc = findDC(handle);
    if (!dc || !metrics)
        return FALSE;
    *metrics = fontOf(*dc)->metrics();
    return TRUE;
}

int GetTextFace(HDC handle, int size, LPSTR face)
{
    Lock lock;
    std::shared_ptr<DeviceContext> dc = findDC(handle);
    if (!dc)
        return 0;
    // This is the name the font was created with, not that of a face put in its place.
    const char* name = dc->state.font->logFont.lfFaceName;
    int length = static_cast<int>(std::strlen(name));
    // Without a buffer the answer is the size needed, with the NUL; with one it is the number of
    // characters copied, without it.
    if (!face)
        return length + 1;
    if (size <= 0)
        return 0;
    // Leaves room for the NUL: a buffer of 5 gets the first 4 characters.
    int copied = std::min(length, size - 1);
    std::memcpy(face, name, static_cast<std::size_t>(copied));
    face[copied] = '\0';
    return copied;
}

BOOL GetTextExtentPoint32(HDC handle, LPCSTR text, int length, LPSIZE size)
{
    Lock lock;
    std::shared_ptr<DeviceContext> dc = findDC(handle);
    // Negative lengths are refused here, so viewOf's reading of them as "up to the NUL" is not
    // available to callers, unlike in DrawText.
    if (!dc || !size || length < 0 || (length > 0 && !text)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    std::shared_ptr<const RealizedFont> font = fontOf(*dc);
    size->cx = widthOf(*font, viewOf(text, length));
    size->cy = font->metrics().tmHeight;
    return TRUE;
}

BOOL GetTextExtentPoint(HDC dc, LPCSTR text, int length, LPSIZE size)
{
    return GetTextExtentPoint32(dc, text, length, size);
}

BOOL TextOut(HDC dc, int x, int y, LPCSTR text, int length)
{
    if (length < 0 || (length > 0 && !text))
        return FALSE;
    return textOut(dc, x, y, 0, nullptr, viewOf(text, length), nullptr);
}

BOOL ExtTextOut(HDC dc, int x, int y, UINT options, const RECT* rect, LPCSTR text, UINT length,
                const INT* widths)
{
    // A null text of length 0 goes through, so a caller can fill just the rectangle with
    // ETO_OPAQUE.
    if (length > 0 && !text)
        return FALSE;
    return textOut(dc, x, y, options, rect, viewOf(text ? text : "", static_cast<int>(length)), widths);
}

// Measures with DT_CALCRECT and draws otherwise, both from the same layOut result, so that a
// measured rectangle and the drawn text agree.
int DrawText(HDC handle, LPCSTR text, int length, LPRECT rect, UINT format)
{
    Lock lock;
    std::shared_ptr<DeviceContext> dc = findDC(handle);
    if (!dc || !rect || (!text && length != 0)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    std::shared_ptr<const RealizedFont> font = fontOf(*dc);
    const TEXTMETRICA& m = font->metrics();
    int lineHeight = m.tmHeight + ((format & DT_EXTERNALLEADING) ? m.tmExternalLeading : 0);
    RECT box = dc->rectToDevice(rect->left, rect->top, rect->right, rect->bottom);
    std::vector<Line> lines = layOut(viewOf(text, length), format, *font, box.right - box.left);
    int height = lineHeight * static_cast<int>(lines.size());

    // Only the right and bottom edges are rewritten, from the widest line and the number of lines,
    // and nothing is painted.
    if (format & DT_CALCRECT) {
        int widest = 0;
        for (const Line& line : lines)
            widest = std::max(widest, widthOf(*font, line.text));
        POINT corner = dc->toLogical(box.left + widest, box.top + height);
        rect->right = corner.x;
        rect->bottom = corner.y;
        return height;
    }

    int y = box.top;
    // Vertical placement applies to single lines only. A 13-pixel line centred in a box of 60
    // starts (60 - 13) / 2 = 23 rows down.
    if (format & DT_SINGLELINE) {
        if (format & DT_VCENTER)
            y = box.top + (box.bottom - box.top - lineHeight) / 2;
        else if (format & DT_BOTTOM)
            y = box.bottom - lineHeight;
    }
    Region clip = Region::rect(box);
    for (const Line& line : lines) {
        int width = widthOf(*font, line.text);
        int x = box.left;
        if (format & DT_CENTER)
            x = box.left + (box.right - box.left - width) / 2;
        else if (format & DT_RIGHT)
            x = box.right - width;
        drawRun(*dc, *font, TextRun { line.text, line.underlined, nullptr }, x, y,
                (format & DT_NOCLIP) ? nullptr : &clip);
        y += lineHeight;
    }
    // Measured from the top of the box to the bottom of the last line, so the gap above a centred
    // or bottom-aligned line is included: 23 + 13 = 36 in a box of 60.
    return y - box.top;
}
