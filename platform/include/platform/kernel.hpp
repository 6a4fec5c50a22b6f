// Kernel services of the platform layer: threads and processes, synchronisation,
// modules, files, time, debugger output and the system's error texts.
#pragma once

#include <platform/types.hpp>

// Thread ids are the kernel's thread ids, unique on the machine, so that a
// thread message can name a thread of another process.
DWORD GetCurrentThreadId();
DWORD GetCurrentProcessId();
