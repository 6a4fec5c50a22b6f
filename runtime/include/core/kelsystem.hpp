// The core's queries and wrappers of the platform: the Windows version, the
// message box and the beep in the framework's own terms, the debugger output
// that the framework may silence, and the link-check symbol that keeps a
// program from mixing the two flavours of the libraries.
#pragma once

#include "keldebug.hpp"
#include "kelfwd.hpp"

// The first two enumerations carry the platform's message-box style values.
enum KelMessageBoxType : long {
    kelNoIcon = 0x00,
    kelStopIcon = 0x10,
    kelQuestionIcon = 0x20,
    kelExclamationIcon = 0x30,
    kelInformationIcon = 0x40,
};

enum KelMessageBoxButtons : long {
    kelOkButtons = 0,
    kelOkCancelButtons = 1,
    kelAbortRetryIgnoreButtons = 2,
    kelYesNoCancelButtons = 3,
    kelYesNoButtons = 4,
    kelRetryCancelButtons = 5,
};

enum KelMessageBoxModality : long {
    kelSystemModal = 0,
    kelApplicationModal = 1,
    // Task modal, never owned.
    kelTaskModal = 2,
};

// The platform's answer, unchanged.
enum KelMessageBoxResponse : long {
    kelResponseNone = 0,
    kelResponseOk = 1,
    kelResponseCancel = 2,
    kelResponseAbort = 3,
    kelResponseRetry = 4,
    kelResponseIgnore = 5,
    kelResponseYes = 6,
    kelResponseNo = 7,
};

enum KelBeepType : long {
    kelSimpleBeep = 0,
    kelAsteriskBeep = 1,
    kelExclamationBeep = 2,
    kelHandBeep = 3,
    kelQuestionBeep = 4,
    kelDefaultBeep = 5,
};

// Owner 0 is the process's active window, if any. Default button 2 or 3 makes
// that button the default, any other value the first.
KelMessageBoxResponse kelMessageBox(long owner, KelMessageBoxType type, KelMessageBoxButtons buttons,
                                    KelMessageBoxModality modality, const char* text,
                                    const char* caption, int defaultButton);
// An unknown kind gives the simple beep.
void kelBeep(KelBeepType type);

enum KelOSVersion : int {
    kelWin16 = 0,
    kelWin32s = 1,
    kelWin95 = 2,
    kelWinNT = 3,
};

// `version` is major * 256 + minor; `build` the platform's build number.
KelOSVersion kelGetOsVersion(unsigned short& version, unsigned long& build);
void kelGetOsVersionString(KelString& text);
// The shell that came with Windows 95 and NT 4.0.
bool kelIsWin95Interface();
bool kelIsWin95();
bool kelIsWin32s();
bool kelIsWinnt();
bool kelIsWin16();

// The same answers for a given version word in the platform's layout (major
// version in the low byte, minor in the next, build in the high word, top bit
// set outside the NT family); the queries above pass the running system's.
KelOSVersion kelOsVersionOf(unsigned long word, unsigned short& version, unsigned long& build);
void kelOsVersionStringOf(unsigned long word, KelString& text);
bool kelIsWin95InterfaceOf(unsigned long word);

// Framework code writes its debugger texts here; they go nowhere.
void kelOutputDebugString(const char* text);

// Whether the calling thread is the application's: the thread that made the
// class library's application object, or any thread while there is none.
bool kelIsApplicationThread();

// The debug flavour reports, with the caller's file and line, a change made
// on another thread while an application runs to what only the
// application's thread may change (docs/threads.md): the meta-object
// registry, and the register of libraries with their tables.
#define KEL_ASSERT_APPLICATION_THREAD(what) KEL_ASSERT_MSG(kelIsApplicationThread(), (what))

// Does nothing: the object library calls the one of its own flavour, so that a
// program that mixes flavours fails to load.
#ifdef KEL_DEBUG
extern "C" void kel_Please_Link_To_Debug_Tarnwick_Library();
#else
extern "C" void kel_Please_Link_To_Release_Tarnwick_Library();
#endif

// The export mark of the core's functions, as generated code declares the
// guard it calls; every function of the core is exported as it is.
#ifndef KEL_CORE_API
#define KEL_CORE_API
#endif
