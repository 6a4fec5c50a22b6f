// The help bridge as the views library's HTML Help viewer uses it: loaded by
// its whole path from the views library's directory, its entry looked up by
// name, and every call handed to the platform's HtmlHelp as it came, with
// the platform's answer handed back as it went.
#include <platform/help.hpp>
#include <platform/kernel.hpp>

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>

namespace {

using Bridge = HWND (*)(HWND caller, const char* file, UINT command, DWORD data);

class HtmlHelpBridge : public ::testing::Test {
protected:
    void SetUp() override
    {
        twResetHelp();
        fLibrary = LoadLibrary(HTMLHELP_BRIDGE_PATH);
        ASSERT_NE(fLibrary, nullptr) << HTMLHELP_BRIDGE_PATH;
        fBridge = reinterpret_cast<Bridge>(reinterpret_cast<void*>(GetProcAddress(fLibrary, "kelHtmlHelp")));
        ASSERT_NE(fBridge, nullptr);
    }
    void TearDown() override
    {
        twResetHelp();
        if (fLibrary)
            FreeLibrary(fLibrary);
    }

    HMODULE fLibrary { nullptr };
    Bridge fBridge { nullptr };
};

} // namespace

TEST(HtmlHelpBridgeFile, LiesBesideTheViewsLibrary)
{
    EXPECT_EQ(std::filesystem::path(HTMLHELP_BRIDGE_PATH).parent_path(),
              std::filesystem::path(HTMLHELP_VIEWS_DIRECTORY));
    EXPECT_EQ(std::filesystem::path(HTMLHELP_BRIDGE_PATH).filename(), "libtwhtmlhelp.so");
}

// Each call reaches the platform with its four arguments unchanged, and the
// platform's answer is the bridge's.
TEST_F(HtmlHelpBridge, HandsEveryCallOnAndItsAnswerBack)
{
    HWND caller = CreateWindowEx(0, "STATIC", "caller", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(caller, nullptr);
    HH_WINTYPE type {};
    type.cbStruct = sizeof type;
    type.pszType = "KelHTMLHelpWin";
    type.pszCaption = "Help";
    const DWORD typeData = static_cast<DWORD>(reinterpret_cast<std::uintptr_t>(&type));
    struct Case {
        const char* name;
        const char* file;
        UINT command;
        DWORD data;
        bool answered;
    };
    const Case cases[] = {
        { "window type", "file.chm", HH_SET_WIN_TYPE, typeData, false },
        { "topic", "file.chm::/topic.html>KelHTMLHelpWin", HH_DISPLAY_TOPIC, 0, true },
        { "topic with % and >", "a%1!s!.chm::/100%.html>KelHTMLHelpWin", HH_DISPLAY_TOPIC, 7, true },
        { "type without a name", "file.chm", HH_SET_WIN_TYPE, 0, false },
        { "null file", nullptr, HH_DISPLAY_TOPIC, 0, false },
        { "unknown command", "file.chm", 0x7777, 12345, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::size_t before = twLastHelpRequests().size();
        HWND answer = fBridge(caller, c.file, c.command, c.data);
        const auto requests = twLastHelpRequests();
        ASSERT_EQ(requests.size(), before + 1) << "one call of the platform";
        const TwHelpRequest& request = requests.back();
        EXPECT_TRUE(request.html);
        EXPECT_EQ(request.window, caller);
        EXPECT_EQ(request.file, c.file ? c.file : "");
        EXPECT_EQ(request.command, c.command);
        // The platform records a number given; a window type is kept as a type.
        if (c.command != HH_SET_WIN_TYPE) {
            EXPECT_EQ(request.data, c.data);
        }
        EXPECT_EQ(request.answer, answer);
        EXPECT_EQ(answer != nullptr, c.answered);
    }
    const auto types = twHelpWindowTypes();
    ASSERT_EQ(types.size(), 1u);
    EXPECT_EQ(types[0].name, "KelHTMLHelpWin");
    EXPECT_EQ(types[0].caption, "Help");
    DestroyWindow(caller);
}
