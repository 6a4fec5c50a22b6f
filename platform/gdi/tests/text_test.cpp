// Text: the built-in font's fixed metrics, extents, DrawText's measuring of
// lines, breaks, prefixes and ellipses, text drawn and clipped, and FreeType's
// faces when asked for.
#include "canvas.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

using namespace tw::gdi::test;

namespace {

// A positive `height` asks for a cell that high, a negative one for characters that high without
// the internal leading, and 0 for the default height. The tests below depend on the difference:
// -11 and 13 both give the 13-pixel cell, since 13 - 2 = 11.
HFONT font(int height, int weight = FW_NORMAL, const char* face = "MS Sans Serif", bool italic = false,
           bool underline = false)
{
    return CreateFont(height, 0, 0, 0, weight, italic, underline, 0, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                      CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, face);
}

class Text : public ::testing::Test {
protected:
    // Runs before each TEST_F body, so a test starts with the 13-pixel default font selected.
    // Tests that make a canvas of their own have to select it again there.
    Text() { SelectObject(fCanvas.dc(), GetStockObject(DEFAULT_GUI_FONT)); }
    HDC dc() const { return fCanvas.dc(); }

    // DrawText's measure of `text` in a rectangle `width` wide, as "w x h".
    std::string measure(const char* text, UINT format, int width = 1000)
    {
        // The rectangle starts away from (0, 0) and has no height, so a result that ignored the
        // origin would show, and the bottom edge can only come from the call.
        RECT r { 10, 20, 10 + width, 20 };
        int height = DrawText(dc(), text, -1, &r, format | DT_CALCRECT);
        // The returned height and the rewritten rectangle must agree, and the left edge must stay
        // put. These are EXPECT checks because GoogleTest's ASSERT macros work only in functions
        // that return void.
        EXPECT_EQ(height, r.bottom - r.top) << text;
        EXPECT_EQ(r.left, 10) << text;
        return std::to_string(r.right - r.left) + "x" + std::to_string(r.bottom - r.top);
    }

    // 200 x 60 is enough here: `measure` passes DT_CALCRECT, which draws nothing, so its widths of
    // up to 1000 need no pixels behind them.
    Canvas fCanvas { 200, 60 };
};

} // namespace

TEST_F(Text, TheBuiltInFontHasFixedMetricsAtEverySize)
{
    struct Case {
        const char* what;
        int height;
        int weight;
        LONG cell, ascent, descent, internalLeading, advance;
    };
    // In each row the cell is ascent plus descent, and a negative height is the cell less the
    // internal leading: 15 - 2 = 13 for the -13 face. Bold adds one pixel to the advance and
    // leaves the heights alone, and a cell of 26 doubles the values of 13.
    const Case cases[] = {
        { "the default 8-point face", -11, FW_NORMAL, 13, 10, 3, 2, 6 },
        { "a cell of 13", 13, FW_NORMAL, 13, 10, 3, 2, 6 },
        { "a default height", 0, FW_NORMAL, 13, 10, 3, 2, 6 },
        { "bold is wider", -11, FW_BOLD, 13, 10, 3, 2, 7 },
        { "10 points", -13, FW_NORMAL, 15, 12, 3, 2, 7 },
        { "twice the size", 26, FW_NORMAL, 26, 20, 6, 4, 12 },
    };
    for (const Case& c : cases) {
        Owned<HFONT> f(font(c.height, c.weight));
        // Destroyed in reverse order at the end of each pass, `selected` before `f`, so the font
        // outlasts its selection.
        Selected selected(dc(), f);
        TEXTMETRICA m {};
        ASSERT_TRUE(GetTextMetrics(dc(), &m));
        EXPECT_EQ(m.tmHeight, c.cell) << c.what;
        EXPECT_EQ(m.tmAscent, c.ascent) << c.what;
        EXPECT_EQ(m.tmDescent, c.descent) << c.what;
        EXPECT_EQ(m.tmInternalLeading, c.internalLeading) << c.what;
        EXPECT_EQ(m.tmAveCharWidth, c.advance) << c.what;
        EXPECT_EQ(m.tmWeight, c.weight) << c.what;
        SIZE extent {};
        ASSERT_TRUE(GetTextExtentPoint32(dc(), "Hello", 5, &extent));
        // Each character has the same advance, so five of them measure exactly five advances: 30
        // pixels for the default face, 35 for the bold one.
        EXPECT_EQ(extent.cx, 5 * c.advance) << c.what;
        EXPECT_EQ(extent.cy, c.cell) << c.what;
    }
    // The system font is bold and 16 pixels high.
    SelectObject(dc(), GetStockObject(SYSTEM_FONT));
    TEXTMETRICA m {};
    GetTextMetrics(dc(), &m);
    EXPECT_EQ(m.tmHeight, 16);
    EXPECT_EQ(m.tmWeight, FW_BOLD);
}

TEST_F(Text, AnUnknownFaceKeepsItsHeightAndWeightAndItsName)
{
    Owned<HFONT> f(font(-13, FW_BOLD, "No Such Face"));
    Selected selected(dc(), f);
    TEXTMETRICA m {};
    GetTextMetrics(dc(), &m);
    EXPECT_EQ(m.tmHeight, 15);
    EXPECT_EQ(m.tmWeight, FW_BOLD);
    char face[LF_FACESIZE] {};
    // The count leaves out the terminating NUL. The name reported is the one asked for, although
    // the metrics above come from the built-in font.
    EXPECT_EQ(GetTextFace(dc(), sizeof face, face), 12);
    EXPECT_STREQ(face, "No Such Face");
}

TEST_F(Text, DrawTextMeasuresItsLines)
{
    struct Case {
        const char* text;
        UINT format;
        int width;
        const char* size;
    };
    // Sizes follow from 6 x 13 pixels a character. At width 40 "one two" needs 42, so each word
    // gets its own line and "three" sets the width of 30; at 50 the first two words share a line.
    // With an ellipsis at 40, "abc..." is 36 and one more letter would be 42, while ten letters
    // fit 60 exactly and stay uncut. The tab moves 'b' from 6 to the stop at 48, giving 54. An
    // empty text still has one line.
    const Case cases[] = {
        { "Hello", DT_SINGLELINE, 1000, "30x13" },
        { "ab\r\ncde", 0, 1000, "18x26" },
        { "ab\ncde\rf", 0, 1000, "18x39" },
        { "ab\r\ncde", DT_SINGLELINE, 1000, "30x13" },
        { "one two three", DT_WORDBREAK, 40, "30x39" },
        { "one two three", DT_WORDBREAK, 50, "42x26" },
        { "one two three", 0, 40, "78x13" },
        { "unbreakable", DT_WORDBREAK, 20, "66x13" },
        { "&File", DT_SINGLELINE, 1000, "24x13" },
        { "&File", DT_SINGLELINE | DT_NOPREFIX, 1000, "30x13" },
        { "a&&b", DT_SINGLELINE, 1000, "18x13" },
        { "abcdefghij", DT_SINGLELINE | DT_END_ELLIPSIS, 40, "36x13" },
        { "abcdefghij", DT_SINGLELINE | DT_WORD_ELLIPSIS, 40, "36x13" },
        { "abcdefghij", DT_SINGLELINE | DT_END_ELLIPSIS, 60, "60x13" },
        { "C:\\dir\\sub\\file.txt", DT_SINGLELINE | DT_PATH_ELLIPSIS, 90, "90x13" },
        { "a\tb", DT_SINGLELINE | DT_EXPANDTABS, 1000, "54x13" },
        { "", DT_SINGLELINE, 1000, "0x13" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(measure(c.text, c.format, c.width), c.size) << c.text << " format " << c.format;
}

TEST_F(Text, PathEllipsisKeepsTheFileName)
{
    // 'C:\' + '...' + '\file.txt' is 15 characters of 6 pixels.
    Canvas narrow(90, 13);
    SelectObject(narrow.dc(), GetStockObject(DEFAULT_GUI_FONT));
    RECT r { 0, 0, 90, 13 };
    DrawText(narrow.dc(), "C:\\dir\\sub\\file.txt", -1, &r, DT_SINGLELINE | DT_PATH_ELLIPSIS);
    // The expected picture is drawn by TextOut with the shortened text written out, so the
    // comparison covers which characters were kept as well as the width.
    Canvas expected(90, 13);
    SelectObject(expected.dc(), GetStockObject(DEFAULT_GUI_FONT));
    TextOut(expected.dc(), 0, 0, "C:\\...\\file.txt", 15);
    EXPECT_EQ(narrow.pixels(), expected.pixels());
}

TEST_F(Text, TextIsDrawnInItsCellAndClippedWhenAsked)
{
    Canvas canvas(20, 13);
    SelectObject(canvas.dc(), GetStockObject(DEFAULT_GUI_FONT));
    SetBkMode(canvas.dc(), TRANSPARENT);
    TextOut(canvas.dc(), 0, 0, "I", 1);
    // The capital I of the design: rows 3 to 9, a bar of three on top and
    // bottom.
    std::string picture = canvas.picture();
    // A picture row is 20 pixels and a '|', so row n starts at 21 * n. The first three rows must
    // be blank, and the next check looks at the 6-pixel cell in row 3.
    EXPECT_EQ(picture.substr(0, 3 * 21), std::string(3 * 20, '.').insert(20, "|").insert(41, "|") + "|");
    EXPECT_EQ(picture.substr(3 * 21, 6), ".###..");

    // Opaque text fills its cell with the background colour.
    canvas.clear();
    SetBkMode(canvas.dc(), OPAQUE);
    // RGB() keeps red in the low byte, while `at` gives it in the high one, so this colour reads
    // back as 0xFF0000.
    SetBkColor(canvas.dc(), RGB(255, 0, 0));
    // Two characters from x = 2 cover columns 2 to 13 and rows 0 to 12. The four checks take the
    // first and last pixel of that cell and the neighbours just outside it.
    TextOut(canvas.dc(), 2, 0, "ab", 2);
    EXPECT_EQ(canvas.at(2, 0), 0xFF0000u);
    EXPECT_EQ(canvas.at(13, 12), 0xFF0000u);
    EXPECT_EQ(canvas.at(14, 0), 0xFFFFFFu);
    EXPECT_EQ(canvas.at(1, 0), 0xFFFFFFu);

    // ETO_CLIPPED keeps the text inside the rectangle.
    canvas.clear();
    SetBkMode(canvas.dc(), TRANSPARENT);
    RECT left { 0, 0, 3, 13 };
    // "MMM" would reach column 17, so without the clip there would be ink right of column 2. The
    // check at (0, 3) after the loop makes sure that something was drawn at all.
    ExtTextOut(canvas.dc(), 0, 0, ETO_CLIPPED, &left, "MMM", 3, nullptr);
    for (int y = 0; y < 13; ++y) {
        for (int x = 3; x < 20; ++x)
            EXPECT_EQ(canvas.at(x, y), 0xFFFFFFu) << x << "," << y;
    }
    EXPECT_EQ(canvas.at(0, 3), 0u);
}

TEST_F(Text, AlignmentPlacesTheReferencePoint)
{
    struct Case {
        UINT align;
        int x;
        int y;
    };
    // Where the cell's top-left corner of "ab" (12 x 13, ascent 10) lands for
    // the point (30, 20).
    const Case cases[] = {
        { TA_LEFT | TA_TOP, 30, 20 },
        { TA_RIGHT | TA_TOP, 18, 20 },
        { TA_CENTER | TA_TOP, 24, 20 },
        { TA_LEFT | TA_BASELINE, 30, 10 },
        { TA_LEFT | TA_BOTTOM, 30, 7 },
    };
    for (const Case& c : cases) {
        Canvas canvas(60, 40);
        SelectObject(canvas.dc(), GetStockObject(DEFAULT_GUI_FONT));
        // No background mode is set here: the test relies on a new context being opaque, so that
        // the whole cell turns red and its corners can be found whatever the glyphs look like.
        SetBkColor(canvas.dc(), RGB(255, 0, 0));
        SetTextAlign(canvas.dc(), c.align);
        TextOut(canvas.dc(), 30, 20, "ab", 2);
        EXPECT_EQ(canvas.at(c.x, c.y), 0xFF0000u) << c.align;
        EXPECT_EQ(canvas.at(c.x - 1, c.y), 0xFFFFFFu) << c.align;
        EXPECT_EQ(canvas.at(c.x + 11, c.y + 12), 0xFF0000u) << c.align;
        EXPECT_EQ(canvas.at(c.x + 12, c.y + 12), 0xFFFFFFu) << c.align;
    }
    // TA_UPDATECP draws at the current position and moves it.
    Canvas canvas(60, 20);
    SelectObject(canvas.dc(), GetStockObject(DEFAULT_GUI_FONT));
    SetTextAlign(canvas.dc(), TA_UPDATECP);
    MoveToEx(canvas.dc(), 5, 0, nullptr);
    // The 0, 0 passed here is ignored in favour of the current position. Three characters of 6
    // pixels move it from 5 to 23.
    TextOut(canvas.dc(), 0, 0, "abc", 3);
    POINT at {};
    GetCurrentPositionEx(canvas.dc(), &at);
    EXPECT_EQ(at.x, 23);
}

// FreeType whenever the DejaVu files can be read, unless the environment
// asks for the built-in font.
TEST(FreeType, IsTheDefaultUnlessTheBuiltinFontIsAskedFor)
{
    // Copied into a string at once, because the setenv and unsetenv calls below may invalidate the
    // pointer that getenv returned.
    std::string kept = std::getenv("TW_FONT_RENDERING") ? std::getenv("TW_FONT_RENDERING") : "";
    bool installed = std::filesystem::exists("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
    TwFontRendering freeTypeIfInstalled = installed ? TW_FONTS_FREETYPE : TW_FONTS_BUILTIN;
    struct Case {
        const char* environment;  // null: not set
        TwFontRendering chosen;
    };
    // The value is compared without regard to case, and an empty value counts as none. Where the
    // font file is missing, every row expects the built-in font.
    const Case cases[] = {
        { nullptr, freeTypeIfInstalled },
        { "builtin", TW_FONTS_BUILTIN },
        { "BuiltIn", TW_FONTS_BUILTIN },
        { "freetype", freeTypeIfInstalled },
        { "", freeTypeIfInstalled },
    };
    for (const Case& c : cases) {
        if (c.environment)
            setenv("TW_FONT_RENDERING", c.environment, 1);
        else
            unsetenv("TW_FONT_RENDERING");
        EXPECT_EQ(twChooseFontRendering(), c.chosen) << (c.environment ? c.environment : "(not set)");
    }
    setenv("TW_FONT_RENDERING", kept.c_str(), 1);
    // The choice of renderer is shared by the whole process, and the fixed numbers in the other
    // tests hold only for the built-in font.
    twSetFontRendering(TW_FONTS_BUILTIN);
}

TEST(FreeType, DisplayFacesMapToDejaVu)
{
    // GTEST_SKIP returns from the test, so nothing below runs without FreeType.
    if (!twSetFontRendering(TW_FONTS_FREETYPE))
        GTEST_SKIP() << "FreeType or the DejaVu fonts are not installed";
    Canvas canvas(120, 30);
    // Gives the width of one sample text in a face. The height may be anything from 11 to 16
    // because the real font's metrics are less predictable than the built-in ones.
    auto widthOf = [&](const char* face, int weight) {
        Owned<HFONT> f(font(-11, weight, face));
        Selected selected(canvas.dc(), f);
        SIZE extent {};
        GetTextExtentPoint32(canvas.dc(), "Wiggly text", 11, &extent);
        TEXTMETRICA m {};
        GetTextMetrics(canvas.dc(), &m);
        EXPECT_GE(m.tmHeight, 11) << face;
        EXPECT_LE(m.tmHeight, 16) << face;
        return extent.cx;
    };
    // Arial is the yardstick: faces that should share its font must measure the same, and the
    // fixed-pitch, serif and bold ones must differ.
    int sans = widthOf("Arial", FW_NORMAL);
    EXPECT_EQ(widthOf("MS Sans Serif", FW_NORMAL), sans);
    EXPECT_EQ(widthOf("Unknown Face", FW_NORMAL), sans);
    EXPECT_NE(widthOf("Courier New", FW_NORMAL), sans);
    EXPECT_NE(widthOf("Times New Roman", FW_NORMAL), sans);
    EXPECT_GT(widthOf("Arial", FW_BOLD), sans);

    Owned<HFONT> f(font(-11));
    Selected selected(canvas.dc(), f);
    SetBkMode(canvas.dc(), TRANSPARENT);
    TextOut(canvas.dc(), 2, 2, "Text", 4);
    std::string picture = canvas.picture();
    EXPECT_NE(picture.find('#'), std::string::npos);
    EXPECT_TRUE(twSetFontRendering(TW_FONTS_BUILTIN));
    EXPECT_EQ(twFontRendering(), TW_FONTS_BUILTIN);
}
