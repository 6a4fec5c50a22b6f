// Who may hand an application thin clients: the application server that
// runs for this user's runtime directory.
#pragma once

#include <platform/kernel.hpp>

// The server's pid file in the runtime directory, locked for its life.
inline constexpr const char* kelAppServerPidFile = "TwAppServer.pid";

// Whether the process is the application server of this user's runtime
// directory: it holds the exclusive lock of the server's pid file there.
// The kernel says who holds the lock; the file's text is not believed.
bool kelIsApplicationServer(DWORD process);
