// What the remote client's file gives the message table's handlers: a
// client's leaving and the ping echo.
#pragma once

class KelRemoteClient;

// Tells the framework, leaves the client list and posts the quit message
// when only the local client is left without dialogs.
void kelRemoteClientLeaves(KelRemoteClient* client);
// Writes the echo frame (owned, freed here) under the port's RPC lock.
void kelRemoteEchoPing(KelRemoteClient* client, char* frame);
