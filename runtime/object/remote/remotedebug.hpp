// The protocol's diagnostics: one line of the system's debug output each,
// led by the source position. They are never shown to users.
#pragma once

#include <platform/kernel.hpp>

#include <cstdarg>
#include <cstdio>

[[gnu::format(printf, 3, 4)]] inline void kelRemoteDebug(const char* file, int line, const char* format, ...)
{
    char text[512];
    int at = std::snprintf(text, sizeof text, "%s(%d) : ", file, line);
    if (at < 0 || at >= static_cast<int>(sizeof text))
        at = 0;
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(text + at, sizeof text - at - 1, format, arguments);
    va_end(arguments);
    std::size_t end = 0;
    while (end < sizeof text - 2 && text[end])
        ++end;
    text[end] = '\n';
    text[end + 1] = 0;
    OutputDebugString(text);
}

#define KEL_REMOTE_DEBUG(...) kelRemoteDebug(__FILE__, __LINE__, __VA_ARGS__)
