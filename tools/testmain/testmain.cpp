// The main function of every test program. Beside GoogleTest's own start, a
// debug assertion that no test watches through a report hook fails the test
// under way, naming the assertion's file and line: the debug flavour reports
// a fault and carries on, and a test must not pass over it.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <keldebug.hpp>

#include <cstdlib>
#include <filesystem>
#include <string>

// Weak: the test programs of the platform alone do not load the core library,
// and have no assertions to watch.
namespace kel::debug {
void setUnwatchedReportHook(ReportHook hook) __attribute__((weak));
}

namespace {

void failTheTest(const char* file, int line, const char* condition, const char* detail)
{
    ADD_FAILURE_AT(file, line) << "a debug assertion failed: " << condition
                               << (detail ? ": " : "") << (detail ? detail : "");
}

// The settings store (window places, plug-in lists) of this program and the
// programs it starts: a folder of its own, so that tests neither read what
// other test programs running beside them stored nor write into the user's
// settings. Empty when the caller chose one (TW_CONFIG_DIR).
std::string ownConfigDirectory()
{
    if (const char* chosen = std::getenv("TW_CONFIG_DIR"); chosen && *chosen)
        return {};
    std::string pattern = (std::filesystem::temp_directory_path() / "tw-test-config-XXXXXX").string();
    if (!mkdtemp(pattern.data()))
        return {};
    setenv("TW_CONFIG_DIR", pattern.c_str(), 1);
    return pattern;
}

} // namespace

int main(int argc, char** argv)
{
    testing::InitGoogleMock(&argc, argv);
    if (&kel::debug::setUnwatchedReportHook != nullptr)
        kel::debug::setUnwatchedReportHook(&failTheTest);
    const std::string configDirectory = ownConfigDirectory();
    const int result = RUN_ALL_TESTS();
    if (!configDirectory.empty()) {
        std::error_code ignored;
        std::filesystem::remove_all(configDirectory, ignored);
    }
    return result;
}
