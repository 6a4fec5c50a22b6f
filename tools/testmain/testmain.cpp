// The main function of every test program. Beside GoogleTest's own start, a
// debug assertion that no test watches through a report hook fails the test
// under way, naming the assertion's file and line: the debug flavour reports
// a fault and carries on, and a test must not pass over it.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <keldebug.hpp>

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

} // namespace

int main(int argc, char** argv)
{
    testing::InitGoogleMock(&argc, argv);
    if (&kel::debug::setUnwatchedReportHook != nullptr)
        kel::debug::setUnwatchedReportHook(&failTheTest);
    return RUN_ALL_TESTS();
}
