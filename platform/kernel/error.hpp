// The system's texts for the error codes, shared by the message formatter.
#pragma once

#include <platform/kernel.hpp>

namespace tw::kernel {

// The text of an error code, or null when the system has none.
const char* errorText(DWORD error);

} // namespace tw::kernel
