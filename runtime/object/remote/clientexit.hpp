// What the remote client's file gives the message table's handlers and the
// dispatch threads: a client's leaving, the ping echo, and the room a
// client's messages have on the main thread.
#pragma once

class KelRemoteClient;

// Tells the framework, leaves the client list and posts the quit message
// when only the local client is left without dialogs.
void kelRemoteClientLeaves(KelRemoteClient* client);
// Writes the echo frame (owned, freed here) under the port's RPC lock.
void kelRemoteEchoPing(KelRemoteClient* client, char* frame);

// Waits until fewer than `bound` of the client's messages wait for the main
// thread, at most `milliseconds`; false when the time is up.
bool kelAwaitRoomForPosts(KelRemoteClient* client, long bound, int milliseconds);
