// Debugger output. There is no debugger to talk to, so the text goes to
// standard error when asked for, or to a sink that a test installs.
#include <platform/kernel.hpp>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

constinit std::atomic<TwDebugOutputSink> gSink { nullptr };

bool isWanted()
{
    const char* setting = std::getenv("TW_DEBUG_OUTPUT");
    return setting && std::strcmp(setting, "1") == 0;
}

} // namespace

void OutputDebugString(LPCSTR text)
{
    if (!text)
        return;
    if (TwDebugOutputSink sink = gSink.load()) {
        sink(text);
        return;
    }
    if (isWanted())
        std::fputs(text, stderr);
}

TwDebugOutputSink twSetDebugOutputSink(TwDebugOutputSink sink)
{
    return gSink.exchange(sink);
}
