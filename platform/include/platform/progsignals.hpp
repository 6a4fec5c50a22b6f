// What a program's loop does for the signals sent to it, and its snapshots.
// Started on the thread whose message loop runs the program (the class
// library's entry starts and stops it; a program with a loop of its own
// does the same):
// - SIGTERM makes the loop end: the thread's quit message with code 0, so
//   the program's exit runs as for any quit.
// - With TW_SNAPSHOT_DIR set, every visible top-level window of the process
//   is written as a PNG into that folder once the loop is first idle with a
//   window shown, and again at the next idle moment after each SIGUSR1.
//   The folder is made (mode 0700) when it is missing; one that is a
//   symbolic link, no folder, or another user's is not used (the reason
//   goes to the standard error). Files are named "window-<n>.png", n
//   counting from 1 over the program's life, each written under a
//   temporary name and then renamed, so a file seen by that name is whole.
// The signal handlers only write a byte into a pipe; a thread of the
// facility reads it and wakes the loop through a timer of the loop's
// thread, so the work is done there, between two messages.
#pragma once

#include <platform/types.hpp>

// FALSE when it runs already (on any thread) or cannot start (no pipe, no
// timer); the signals then keep their previous actions.
BOOL twStartProgramSignals();
// Puts back the previous actions of the signals and lets the thread go; on
// the thread that started it.
void twStopProgramSignals();

// Writes every visible top-level window of the process into `directory` as
// "window-<n>.png", n following on from the previous call's; the folder as
// above. Answers how many were written, or -1 when the folder cannot be
// used or a picture could not be written.
int twWriteSnapshots(const char* directory);
