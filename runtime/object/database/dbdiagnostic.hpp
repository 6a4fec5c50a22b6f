// Diagnostics of the database classes: a line to the system's debug output
// that starts with the source position. They never carry a stored value,
// so no secret reaches the output.
#pragma once

#include <platform/kernel.hpp>

#include <string>

namespace kel::database {

inline void diagnose(const char* file, int line, const std::string& text)
{
    const std::string message = std::string(file) + "(" + std::to_string(line) + "): " + text + "\n";
    OutputDebugString(message.c_str());
}

} // namespace kel::database

#define KEL_DB_DIAGNOSE(text) ::kel::database::diagnose(__FILE__, __LINE__, (text))
