/*
 * Checks tick arithmetic, the version word and the routing of debug text. The debug test changes
 * state of the whole process, the sink and an environment variable, and puts both back at its end.
 */
#include <platform/kernel.hpp>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

TEST(TickCount, ElapsedTimeSurvivesTheWrap)
{
    struct Case {
        DWORD start;
        DWORD now;
        DWORD elapsed;
    };
    // The difference is taken modulo 2^32: from 0xFFFFFF00 there are 0x100 ticks to the wrap and
    // 0x100 after it, together 0x200. A now that lies one tick before start counts as almost a
    // full round, 0xFFFFFFFF.
    const Case cases[] = {
        { 1000, 1500, 500 },
        { 0xFFFFFF00u, 0x00000100u, 0x200 },
        { 0xFFFFFFFFu, 0, 1 },
        { 0x80000000u, 0x7FFFFFFFu, 0xFFFFFFFFu },
        { 5, 5, 0 },
    };
    for (const Case& c : cases)
        EXPECT_EQ(twTicksSince(c.start, c.now), c.elapsed) << c.start << " to " << c.now;

    DWORD start = GetTickCount();
    Sleep(30);
    DWORD elapsed = twTicksSince(start, GetTickCount());
    EXPECT_GE(elapsed, 29u);
    EXPECT_LT(elapsed, 5000u);
}

TEST(Version, AnswersWindowsNt4)
{
    DWORD version = GetVersion();
    EXPECT_EQ(LOBYTE(LOWORD(version)), 4) << "major version";
    EXPECT_EQ(HIBYTE(LOWORD(version)), 0) << "minor version";
    EXPECT_EQ(version & 0x80000000u, 0u) << "the top bit clear: the NT family";
    EXPECT_EQ(HIWORD(version), 1381);
}

namespace {

std::string gCaught;

// Appends, so a test sees the pieces joined in the order they were sent.
void catchText(const char* text)
{
    gCaught += text;
}

} // namespace

TEST(DebugOutput, GoesToTheSinkOrToStandardErrorWhenAskedFor)
{
    gCaught.clear();
    TwDebugOutputSink previous = twSetDebugOutputSink(&catchText);
    OutputDebugString("one ");
    OutputDebugString(nullptr);
    OutputDebugString("two");
    // Setting a sink returns the one it replaces, so this restores the old sink and checks the
    // test's own in one call.
    EXPECT_EQ(twSetDebugOutputSink(previous), &catchText);
    EXPECT_EQ(gCaught, "one two");

    const char* saved = std::getenv("TW_DEBUG_OUTPUT");
    // Copied, because the setenv calls below may invalidate the pointer from getenv.
    std::string savedValue = saved ? saved : "";
    struct Case {
        const char* setting;
        const char* shown;
    };
    // Three settings in one process give different results, so the variable has to be looked up at
    // each call and not remembered from the first.
    const Case cases[] = { { "1", "to stderr\n" }, { "0", "" }, { nullptr, "" } };
    for (const Case& c : cases) {
        if (c.setting)
            setenv("TW_DEBUG_OUTPUT", c.setting, 1);
        else
            unsetenv("TW_DEBUG_OUTPUT");
        testing::internal::CaptureStderr();
        OutputDebugString("to stderr\n");
        EXPECT_EQ(testing::internal::GetCapturedStderr(), c.shown)
            << (c.setting ? c.setting : "(unset)");
    }
    if (saved)
        setenv("TW_DEBUG_OUTPUT", savedValue.c_str(), 1);
    else
        unsetenv("TW_DEBUG_OUTPUT");
}
