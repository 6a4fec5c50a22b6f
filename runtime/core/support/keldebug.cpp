// The debug report and the assertion flag. Both flavours carry them, so that a
// debug-flavour library and a release-flavour program can share one process.
#include "keldebug.hpp"

#include <atomic>
#include <cstdio>

namespace kel::debug {
namespace {

std::atomic<bool> gAssertionFailed { false };
std::atomic<ReportHook> gReportHook { nullptr };
std::atomic<ReportHook> gUnwatchedHook { nullptr };

} // namespace

void reportAssertion(const char* file, int line, const char* condition, const char* detail)
{
    setAssertionFailed(true);
    if (ReportHook hook = gReportHook.load()) {
        hook(file, line, condition, detail);
        return;
    }
    std::fprintf(stderr, "%s(%d): Assertion failed: %s%s%s\n", file, line, condition,
                 detail ? ": " : "", detail ? detail : "");
    if (ReportHook unwatched = gUnwatchedHook.load())
        unwatched(file, line, condition, detail);
}

bool assertionFailed()
{
    return gAssertionFailed.load();
}

bool setAssertionFailed(bool failed)
{
    gAssertionFailed.store(failed);
    return failed;
}

void setReportHook(ReportHook hook)
{
    gReportHook.store(hook);
}

void setUnwatchedReportHook(ReportHook hook)
{
    gUnwatchedHook.store(hook);
}

} // namespace kel::debug
