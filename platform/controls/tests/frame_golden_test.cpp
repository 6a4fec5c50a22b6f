// One frame with every control, as golden pictures: with the built-in font,
// whose pixels are the same on every machine, and with FreeType and the
// DejaVu faces that tools/setup-deps installs (`make goldens` rewrites both).
#include "controlsframe.hpp"
#include "controltest.hpp"

#include <platform/gdi.hpp>

namespace {

struct FontCase {
    TwFontRendering rendering;
    const char* golden;
};

class FrameLooks : public WindowTest, public ::testing::WithParamInterface<FontCase> {
protected:
    void TearDown() override
    {
        twSetFontRendering(TW_FONTS_BUILTIN);
        WindowTest::TearDown();
    }
};

} // namespace

TEST_P(FrameLooks, EveryControlInOneFrame)
{
    ASSERT_TRUE(twSetFontRendering(GetParam().rendering)) << "FreeType or the DejaVu fonts are missing: run tools/setup-deps";
    HWND frame = makeControlsFrame(kTestClass, 0, 0);
    SetFocus(GetDlgItem(frame, kFrameEdit));
    pump();
    expectWindowMatches(frame, GetParam().golden);
    DestroyWindow(frame);
}

INSTANTIATE_TEST_SUITE_P(Fonts, FrameLooks,
                         ::testing::Values(FontCase { TW_FONTS_BUILTIN, "frame-builtin" },
                                           FontCase { TW_FONTS_FREETYPE, "frame-freetype" }),
                         [](const ::testing::TestParamInfo<FontCase>& info) {
                             return info.param.rendering == TW_FONTS_BUILTIN ? std::string("BuiltinFont")
                                                                             : std::string("FreeType");
                         });
