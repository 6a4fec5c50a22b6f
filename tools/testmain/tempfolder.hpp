// A fresh folder for a test, or an exception that says why there is none.
// mkdtemp answers null when /tmp is full or closed, and a fixture that took
// that for a name would crash far from the cause; the test fails here, with
// the reason, instead.
#pragma once

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <stdlib.h>
#include <string>

namespace testing_support {

// `pattern` ends in "XXXXXX", as mkdtemp wants it.
inline std::string makeTempFolder(std::string pattern)
{
    if (!::mkdtemp(pattern.data()))
        throw std::runtime_error("cannot make a folder " + pattern + ": " + std::strerror(errno));
    return pattern;
}

} // namespace testing_support
