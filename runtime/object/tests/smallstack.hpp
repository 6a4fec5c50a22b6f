// Runs a call on a thread of the smallest stack the framework's threads are
// given (256 KiB), so that a test shows that deep input is refused before
// the recursion that reads it runs off the stack.
#pragma once

#include <platform/kernel.hpp>

#include <functional>
#include <stdexcept>

namespace objecttesting {

inline constexpr DWORD kSmallestStack = 256 * 1024;

inline void runOnSmallestStack(const std::function<void()>& call)
{
    auto start = [](LPVOID parameter) -> DWORD {
        (*static_cast<const std::function<void()>*>(parameter))();
        return 0;
    };
    struct Thread {
        HANDLE fHandle;
        ~Thread()
        {
            if (fHandle) {
                WaitForSingleObject(fHandle, INFINITE);
                CloseHandle(fHandle);
            }
        }
    } thread { CreateThread(nullptr, kSmallestStack, start, const_cast<std::function<void()>*>(&call), 0, nullptr) };
    if (!thread.fHandle)
        throw std::runtime_error("no thread");
}

} // namespace objecttesting
