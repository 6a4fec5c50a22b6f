// Kernel services of the platform layer: threads and processes, errors,
// synchronisation, modules, message formatting, time, debugger output and
// files. The framework calls them under their original names; what they do on
// Linux is written down beside each group.
#pragma once

#include <platform/types.hpp>

#include <cstdarg>
#include <string>
#include <vector>

// ---------------------------------------------------------------------------
// Threads and processes

// Thread ids are the kernel's thread ids, unique on the machine, so that a
// thread message can name a thread of another process.
DWORD GetCurrentThreadId();
DWORD GetCurrentProcessId();
// Whether a process of that id runs and has not ended (a process that ended
// and was not yet waited for counts as ended).
BOOL twProcessIsLive(DWORD processId);

// ---------------------------------------------------------------------------
// Errors. The last error is kept per thread. Texts for these codes come from
// FormatMessage with FORMAT_MESSAGE_FROM_SYSTEM.

constexpr DWORD ERROR_SUCCESS = 0;
constexpr DWORD ERROR_FILE_NOT_FOUND = 2;
constexpr DWORD ERROR_PATH_NOT_FOUND = 3;
constexpr DWORD ERROR_TOO_MANY_OPEN_FILES = 4;
constexpr DWORD ERROR_ACCESS_DENIED = 5;
constexpr DWORD ERROR_INVALID_HANDLE = 6;
constexpr DWORD ERROR_NOT_ENOUGH_MEMORY = 8;
constexpr DWORD ERROR_INVALID_DATA = 13;
constexpr DWORD ERROR_NOT_SAME_DEVICE = 17;
constexpr DWORD ERROR_NO_MORE_FILES = 18;
constexpr DWORD ERROR_SEEK = 25;
constexpr DWORD ERROR_GEN_FAILURE = 31;
constexpr DWORD ERROR_SHARING_VIOLATION = 32;
constexpr DWORD ERROR_LOCK_VIOLATION = 33;
constexpr DWORD ERROR_NOT_SUPPORTED = 50;
constexpr DWORD ERROR_INVALID_PARAMETER = 87;
constexpr DWORD ERROR_BROKEN_PIPE = 109;
constexpr DWORD ERROR_DISK_FULL = 112;
constexpr DWORD ERROR_INSUFFICIENT_BUFFER = 122;
constexpr DWORD ERROR_MOD_NOT_FOUND = 126;
constexpr DWORD ERROR_PROC_NOT_FOUND = 127;
constexpr DWORD ERROR_DIR_NOT_EMPTY = 145;
constexpr DWORD ERROR_BUSY = 170;
constexpr DWORD ERROR_ALREADY_EXISTS = 183;
constexpr DWORD ERROR_FILENAME_EXCED_RANGE = 206;
constexpr DWORD ERROR_DIRECTORY = 267;
constexpr DWORD ERROR_NOT_OWNER = 288;
constexpr DWORD ERROR_TOO_MANY_POSTS = 298;
constexpr DWORD ERROR_MR_MID_NOT_FOUND = 317;
constexpr DWORD ERROR_INVALID_ADDRESS = 487;
constexpr DWORD ERROR_TIMEOUT = 1460;

DWORD GetLastError();
void SetLastError(DWORD error);

// The error code that stands for a C library error number (errno); 0 for 0.
// Used by every area of the platform that fails through a system call.
DWORD twErrorFromErrno(int errnoValue);

// ---------------------------------------------------------------------------
// Kernel objects. A HANDLE is a number drawn from a process-wide table, never
// an address: a closed handle stays invalid (its number is not handed out again
// until many other handles have come and gone), so closing twice, waiting on a
// closed handle or passing a handle of the wrong kind fails with
// ERROR_INVALID_HANDLE. Creating an object works at any time, also from a
// static initialiser of any library before the platform's own statics run.
// Objects have no names here: a create call with a name fails with
// ERROR_NOT_SUPPORTED. The security attributes are accepted and ignored.

struct SECURITY_ATTRIBUTES {
    DWORD nLength;
    LPVOID lpSecurityDescriptor;
    BOOL bInheritHandle;
};
typedef SECURITY_ATTRIBUTES* LPSECURITY_ATTRIBUTES;

BOOL CloseHandle(HANDLE object);

// A semaphore counts from 0 to its maximum; a wait takes one unit.
HANDLE CreateSemaphore(LPSECURITY_ATTRIBUTES attributes, LONG initialCount, LONG maximumCount,
                       LPCSTR name);
// Fails with ERROR_TOO_MANY_POSTS when the count would pass the maximum.
BOOL ReleaseSemaphore(HANDLE semaphore, LONG releaseCount, LONG* previousCount);

// A mutex belongs to the thread that waited for it; that thread may take it
// again and must release it as often.
HANDLE CreateMutex(LPSECURITY_ATTRIBUTES attributes, BOOL initialOwner, LPCSTR name);
// Fails with ERROR_NOT_OWNER when the calling thread does not hold the mutex.
BOOL ReleaseMutex(HANDLE mutex);

// A manual-reset event stays signalled until reset; an auto-reset event lets
// exactly one wait through and resets itself.
HANDLE CreateEvent(LPSECURITY_ATTRIBUTES attributes, BOOL manualReset, BOOL initialState,
                   LPCSTR name);
BOOL SetEvent(HANDLE event);
BOOL ResetEvent(HANDLE event);

constexpr DWORD WAIT_OBJECT_0 = 0;
constexpr DWORD WAIT_TIMEOUT = 258;
constexpr DWORD WAIT_FAILED = 0xFFFFFFFF;
constexpr DWORD MAXIMUM_WAIT_OBJECTS = 64;

// Waits up to `milliseconds` (INFINITE: without limit) for the object.
DWORD WaitForSingleObject(HANDLE object, DWORD milliseconds);
// Waits for any one of the objects (the answer is WAIT_OBJECT_0 plus the lowest
// index that is signalled) or, with waitAll, for all of them at one moment.
DWORD WaitForMultipleObjects(DWORD count, const HANDLE* objects, BOOL waitAll, DWORD milliseconds);

// Threads. A thread's handle is signalled when the thread has ended; its exit
// code is what the start routine answered, STILL_ACTIVE until then. A thread
// made CREATE_SUSPENDED waits before its start routine until ResumeThread
// (suspending a running thread is not supported). The thread's id is set
// before CreateThread returns.
typedef DWORD (*LPTHREAD_START_ROUTINE)(LPVOID parameter);
constexpr DWORD CREATE_SUSPENDED = 0x00000004;
constexpr DWORD STILL_ACTIVE = 259;

HANDLE CreateThread(LPSECURITY_ATTRIBUTES attributes, DWORD stackSize, LPTHREAD_START_ROUTINE start,
                    LPVOID parameter, DWORD flags, LPDWORD threadId);
// Answers the suspend count before the call (0 for a thread that runs), or
// 0xFFFFFFFF for a handle that names no thread.
DWORD ResumeThread(HANDLE thread);
BOOL GetExitCodeThread(HANDLE thread, LPDWORD exitCode);

// Child processes, started with fork and exec: never through a command
// interpreter, so no character of the command line means anything but an
// argument's text. The one-string form is split into arguments by the
// original platform's rules (blanks separate, double quotes group, a quote
// is written \", and 2n backslashes before a quote stand for n);
// twCreateProcessFromArguments takes the arguments as they are. A program
// named without a folder is looked for along PATH. The child's standard
// input is /dev/null; with STARTF_USESTDHANDLES its output and error go to
// the handles given (a pipe's write end), else they are the caller's. The
// process handle is signalled when the child has ended; its exit code is
// STILL_ACTIVE until then (a child ended by a signal has 128 and the
// signal's number). No thread handle is made (hThread is null,
// dwThreadId the process's id). A program that cannot be started fails
// with the system's error (ERROR_FILE_NOT_FOUND, ERROR_ACCESS_DENIED).
struct STARTUPINFO {
    DWORD cb;
    LPSTR lpReserved;
    LPSTR lpDesktop;
    LPSTR lpTitle;
    DWORD dwX;
    DWORD dwY;
    DWORD dwXSize;
    DWORD dwYSize;
    DWORD dwXCountChars;
    DWORD dwYCountChars;
    DWORD dwFillAttribute;
    DWORD dwFlags;
    WORD wShowWindow;
    WORD cbReserved2;
    LPBYTE lpReserved2;
    HANDLE hStdInput;
    HANDLE hStdOutput;
    HANDLE hStdError;
};
typedef STARTUPINFO* LPSTARTUPINFO;
struct PROCESS_INFORMATION {
    HANDLE hProcess;
    HANDLE hThread;
    DWORD dwProcessId;
    DWORD dwThreadId;
};
typedef PROCESS_INFORMATION* LPPROCESS_INFORMATION;
constexpr DWORD STARTF_USESHOWWINDOW = 0x00000001;
constexpr DWORD STARTF_USESTDHANDLES = 0x00000100;

BOOL CreateProcess(LPCSTR applicationName, LPSTR commandLine, LPSECURITY_ATTRIBUTES processAttributes,
                   LPSECURITY_ATTRIBUTES threadAttributes, BOOL inheritHandles, DWORD creationFlags,
                   LPVOID environment, LPCSTR currentDirectory, LPSTARTUPINFO startupInfo,
                   LPPROCESS_INFORMATION processInformation);
BOOL twCreateProcessFromArguments(const std::vector<std::string>& arguments, LPCSTR currentDirectory,
                                  LPSTARTUPINFO startupInfo, LPPROCESS_INFORMATION processInformation);
std::vector<std::string> twSplitCommandLine(const char* commandLine);
BOOL GetExitCodeProcess(HANDLE process, LPDWORD exitCode);

// Anonymous pipes. Both ends are closed in a child unless it is given one
// as a standard handle. ReadFile reads what is there, waiting for at least
// one byte; it answers TRUE with 0 bytes read once every write end is
// closed and the pipe is empty. PeekNamedPipe tells how many bytes wait.
BOOL CreatePipe(HANDLE* readEnd, HANDLE* writeEnd, LPSECURITY_ATTRIBUTES attributes, DWORD size);
BOOL ReadFile(HANDLE file, LPVOID buffer, DWORD toRead, LPDWORD read, LPVOID overlapped);
BOOL PeekNamedPipe(HANDLE pipe, LPVOID buffer, DWORD size, LPDWORD read, LPDWORD available, LPDWORD left);

// A critical section is a lock within the process that its holder may enter
// again; it needs no handle. It must be initialised before use and deleted
// after.
struct CRITICAL_SECTION {
    // Holds a recursive POSIX mutex; its size is checked where it is built.
    alignas(8) unsigned char opaque[32];
};
typedef CRITICAL_SECTION* LPCRITICAL_SECTION;

void InitializeCriticalSection(LPCRITICAL_SECTION section);
void EnterCriticalSection(LPCRITICAL_SECTION section);
BOOL TryEnterCriticalSection(LPCRITICAL_SECTION section);
void LeaveCriticalSection(LPCRITICAL_SECTION section);
void DeleteCriticalSection(LPCRITICAL_SECTION section);

// Waits while the `size` bytes at address (4 is the one size taken) still hold
// what compareAddress points to, until a wake on the address or the time is
// up (FALSE, ERROR_TIMEOUT). It may return early: callers check again.
BOOL WaitOnAddress(volatile void* address, void* compareAddress, SIZE_T size, DWORD milliseconds);
void WakeByAddressSingle(void* address);
void WakeByAddressAll(void* address);

// Every other running thread of the process passes a full memory barrier
// before the call returns, so that a store made before it and a later load on
// another thread are ordered as if that thread had fenced between its own
// store and load. It costs a system call and interrupts to the processors
// the process runs on: for the rare side of a lock whose usual side uses no
// fence of its own.
void FlushProcessWriteBuffers();

// ---------------------------------------------------------------------------
// Modules. An HMODULE is the address at which a shared object, or the program,
// is loaded. Names compare without regard to case; ".so" may be left out.
// File names are answered in the system's form, with '/' separators.

typedef INT_PTR (*FARPROC)();

// Null: the program. Otherwise a loaded object whose file name matches the
// name, or whose whole path matches when the name has a directory.
HMODULE GetModuleHandle(LPCSTR moduleName);
// The absolute path of the module (null: the program). A path that does not
// fit is cut and terminated; the answer is then `size` and the last error
// ERROR_INSUFFICIENT_BUFFER. Otherwise the answer is the length.
DWORD GetModuleFileName(HMODULE module, LPSTR fileName, DWORD size);
// Loads the shared object at the path (either separator; a relative path with a
// directory is taken from the current directory; names match the disk without
// regard to case). A bare name without a directory is a module already loaded
// under that name (as for GetModuleHandle), else a file of that name in the
// program's directory; no library path is searched. A name without an
// extension gets ".so" when the file as written is missing. Failure is
// ERROR_MOD_NOT_FOUND. Each successful call must be matched by one
// FreeLibrary.
HMODULE LoadLibrary(LPCSTR fileName);
// The dynamic loader's own text for this thread's last LoadLibrary that the
// loader refused (a file that is no library, a missing dependency); empty
// after one that succeeded or never reached the loader.
std::string twLastLoaderText();
// Only modules that LoadLibrary answered can be freed.
BOOL FreeLibrary(HMODULE module);
// Exported symbols by name; ordinals are not supported.
FARPROC GetProcAddress(HMODULE module, LPCSTR procName);

// The module that holds the address (code or data), or null. This is how a
// library finds its own handle at load.
HMODULE twModuleFromAddress(const void* address);

// ---------------------------------------------------------------------------
// Message formatting.
//
// Inserts: %1 to %99 stand for the arguments, optionally followed by a printf
// conversion between exclamation marks ("%1!s!", "%2!d!", "%1!lx!", "%3!5u!");
// without one the argument is a C string. Conversions: d i u o x X c s with
// flags, width, precision and the h or l size; each argument is one 32-bit
// word. %n gives a line break ("\n"), %0 ends the message, and a percent sign
// followed by any other character gives that character (%% a percent sign,
// %. a point, %! an exclamation mark). Line breaks in the text pass through;
// the width bits of the flags are ignored. The language argument is ignored:
// texts exist in one language. System texts end without a line break.

constexpr DWORD FORMAT_MESSAGE_MAX_WIDTH_MASK = 0x000000FF;
constexpr DWORD FORMAT_MESSAGE_ALLOCATE_BUFFER = 0x00000100;
constexpr DWORD FORMAT_MESSAGE_IGNORE_INSERTS = 0x00000200;
constexpr DWORD FORMAT_MESSAGE_FROM_STRING = 0x00000400;
constexpr DWORD FORMAT_MESSAGE_FROM_SYSTEM = 0x00001000;
constexpr DWORD FORMAT_MESSAGE_ARGUMENT_ARRAY = 0x00002000;

// `source` is the text with FORMAT_MESSAGE_FROM_STRING; with
// FORMAT_MESSAGE_FROM_SYSTEM `messageId` is an error code. `arguments` is a
// va_list*, or with FORMAT_MESSAGE_ARGUMENT_ARRAY a `const DWORD_PTR*` cast to
// it; the caller vouches that every insert has its argument, as with printf
// (twFormatMessageArray checks the count). With FORMAT_MESSAGE_ALLOCATE_BUFFER
// `buffer` is really a char** that receives a block to free with LocalFree,
// and `size` is its least size. The answer is the length of the text, or 0
// with the last error set: ERROR_INVALID_PARAMETER for a bad insert or a
// missing argument, ERROR_INSUFFICIENT_BUFFER, ERROR_MR_MID_NOT_FOUND.
DWORD FormatMessage(DWORD flags, LPCVOID source, DWORD messageId, DWORD languageId, LPSTR buffer,
                    DWORD size, va_list* arguments);

// FormatMessage with an argument array of `argumentCount` words: an insert
// beyond the count fails with ERROR_INVALID_PARAMETER instead of reading past
// the array. FORMAT_MESSAGE_ARGUMENT_ARRAY is implied.
DWORD twFormatMessageArray(DWORD flags, LPCVOID source, DWORD messageId, DWORD languageId,
                           LPSTR buffer, DWORD size, const DWORD_PTR* arguments,
                           DWORD argumentCount);

// Frees a block that FormatMessage allocated; answers null.
typedef HANDLE HLOCAL;
HLOCAL LocalFree(HLOCAL block);

// ---------------------------------------------------------------------------
// Time

// Sleep(0) yields the processor; Sleep(INFINITE) never returns.
void Sleep(DWORD milliseconds);
// Milliseconds since the machine started, as a 32-bit number that wraps
// after about 49.7 days. Compare tick counts only through twTicksSince.
DWORD GetTickCount();
// Milliseconds from `start` to `now`, right across a wrap of the tick count.
constexpr DWORD twTicksSince(DWORD start, DWORD now)
{
    return static_cast<DWORD>(now - start);
}
// For tests: a tick count that moves only when told, so that timers fire on
// a clock the test drives. While it is on, GetTickCount answers it (from
// `start`); each twAdvanceTestClock moves it on and then calls the listener,
// through which the window manager wakes the threads that wait for timers.
void twUseTestClock(bool on, DWORD start);
void twAdvanceTestClock(DWORD milliseconds);
bool twTestClockIsOn();
using TwTestClockListener = void (*)();
void twSetTestClockListener(TwTestClockListener listener);
// A calendar date and time of day, broken down. wDayOfWeek counts from
// Sunday (0); wMilliseconds is kept but nothing below reads it.
struct _SYSTEMTIME {
    WORD wYear;
    WORD wMonth;
    WORD wDayOfWeek;
    WORD wDay;
    WORD wHour;
    WORD wMinute;
    WORD wSecond;
    WORD wMilliseconds;
};
typedef _SYSTEMTIME SYSTEMTIME;
typedef SYSTEMTIME* LPSYSTEMTIME;
typedef FILETIME _FILETIME;
typedef FILETIME* LPFILETIME;
// FILETIME counts 100-nanosecond steps from 1601-01-01 (UTC for file times).
// The local form is shifted by the time zone's offset, summer time included,
// at that instant. Both fail (FALSE, ERROR_INVALID_PARAMETER) for a null
// argument and for a time past the year 30827.
BOOL FileTimeToSystemTime(const FILETIME* fileTime, LPSYSTEMTIME systemTime);
BOOL FileTimeToLocalFileTime(const FILETIME* fileTime, LPFILETIME localFileTime);
// The version word of Windows NT 4.0, build 1381 (major version in the low
// byte, minor in the next, build in the high word, top bit clear), so that
// the framework's version queries report "Windows NT" with the new shell.
DWORD GetVersion();

// ---------------------------------------------------------------------------
// Debugger output. The text goes to standard error when the environment
// variable TW_DEBUG_OUTPUT is "1", and is discarded otherwise. A sink set by
// twSetDebugOutputSink (for tests) receives every text instead; null restores
// the default. The previous sink is answered.

void OutputDebugString(LPCSTR text);
using TwDebugOutputSink = void (*)(const char* text);
TwDebugOutputSink twSetDebugOutputSink(TwDebugOutputSink sink);

// ---------------------------------------------------------------------------
// Files. Paths take '\' and '/' as separators. A drive prefix ("C:") is
// accepted and dropped: the system has one file tree. Names compare without
// regard to case: each component of a path is taken as written when it exists,
// else as the one entry of its directory that matches it without regard to
// case (when several do, none is chosen). A name starting with '.' (other
// than "." and "..") is hidden; a file or directory whose owner may not write
// it is read-only.

constexpr DWORD FILE_ATTRIBUTE_READONLY = 0x00000001;
constexpr DWORD FILE_ATTRIBUTE_HIDDEN = 0x00000002;
constexpr DWORD FILE_ATTRIBUTE_DIRECTORY = 0x00000010;
constexpr DWORD FILE_ATTRIBUTE_NORMAL = 0x00000080;
constexpr DWORD INVALID_FILE_ATTRIBUTES = 0xFFFFFFFF;

// The current directory in the system's form. The answer is the length; when
// the buffer is too small nothing is written and the answer is the size
// needed, terminator included.
DWORD GetCurrentDirectory(DWORD size, LPSTR buffer);
BOOL SetCurrentDirectory(LPCSTR path);

// INVALID_FILE_ATTRIBUTES with ERROR_FILE_NOT_FOUND or, when a directory on
// the way is missing, ERROR_PATH_NOT_FOUND.
DWORD GetFileAttributes(LPCSTR path);
// OpenFile's test for a file, the one style it offers: with OF_EXIST the
// file's whole path (system form) goes into szPathName and the answer is not
// HFILE_ERROR. A name without a directory is looked for in the program's
// directory, the current one and then along PATH. HFILE_ERROR, with the
// error also in nErrCode: ERROR_FILE_NOT_FOUND, ERROR_FILENAME_EXCED_RANGE
// for a path that szPathName cannot hold, ERROR_INVALID_PARAMETER for
// another style (files are opened with CreateFile).
typedef int HFILE;
constexpr HFILE HFILE_ERROR = -1;
constexpr UINT OF_EXIST = 0x4000;
constexpr int OFS_MAXPATHNAME = 128;
struct OFSTRUCT {
    BYTE cBytes;
    BYTE fFixedDisk;
    WORD nErrCode;
    WORD Reserved1;
    WORD Reserved2;
    CHAR szPathName[OFS_MAXPATHNAME];
};
HFILE OpenFile(LPCSTR name, OFSTRUCT* info, UINT style);

// Fails with ERROR_ALREADY_EXISTS when anything of that name exists.
BOOL CreateDirectory(LPCSTR path, LPSECURITY_ATTRIBUTES attributes);
BOOL RemoveDirectory(LPCSTR path);
BOOL DeleteFile(LPCSTR path);

// Copies a file's bytes and permission bits (so a read-only file gives a
// read-only copy). With failIfExists an existing target fails with
// ERROR_ALREADY_EXISTS; else it is overwritten, unless it is read-only
// (ERROR_ACCESS_DENIED). The copy is written beside the target and renamed
// into place, so a failed copy leaves the old target as it was.
BOOL CopyFile(LPCSTR existing, LPCSTR newName, BOOL failIfExists);
// Sets or clears FILE_ATTRIBUTE_READONLY (the owner's, group's and others'
// write bits); the other attributes cannot be set and are ignored.
BOOL SetFileAttributes(LPCSTR path, DWORD attributes);

constexpr DWORD MOVEFILE_REPLACE_EXISTING = 0x00000001;
constexpr DWORD MOVEFILE_COPY_ALLOWED = 0x00000002;
constexpr DWORD MOVEFILE_WRITE_THROUGH = 0x00000008;

// Renames a file or a directory. Without MOVEFILE_REPLACE_EXISTING an
// existing target fails with ERROR_ALREADY_EXISTS; with it an existing file
// is replaced in one step, so that a reader sees the old file or the new one,
// never neither (a directory is not replaced: ERROR_ACCESS_DENIED). Both names
// must lie on one file system: copying (MOVEFILE_COPY_ALLOWED) is not
// supported and fails with ERROR_NOT_SAME_DEVICE. With
// MOVEFILE_WRITE_THROUGH the call answers once the new name is on the disk.
BOOL MoveFileEx(LPCSTR existing, LPCSTR newName, DWORD flags);

constexpr DWORD REPLACEFILE_WRITE_THROUGH = 0x00000001;
constexpr DWORD REPLACEFILE_IGNORE_MERGE_ERRORS = 0x00000002;

// Replaces a file with another in one step, the replacement taking the
// replaced file's identity: its permission bits, and its owner and group as
// far as the process may give them. The replaced name is followed through
// symbolic links: the file they lead to is replaced and the links stay. The
// replaced file must exist (ERROR_FILE_NOT_FOUND, ERROR_PATH_NOT_FOUND), be
// a file (ERROR_ACCESS_DENIED) and not be read-only (ERROR_ACCESS_DENIED);
// the replacement must be a file. When the two lie on different file
// systems the replacement is copied beside the replaced file first, so the
// replaced file still changes in one step. With REPLACEFILE_WRITE_THROUGH the
// call answers once the new file is on the disk. Backups are not supported
// (a backup name fails with ERROR_INVALID_PARAMETER); merge errors are
// ignored.
BOOL ReplaceFile(LPCSTR replaced, LPCSTR replacement, LPCSTR backup, DWORD flags, LPVOID exclude,
                 LPVOID reserved);

struct WIN32_FIND_DATA {
    DWORD dwFileAttributes;
    FILETIME ftCreationTime;
    FILETIME ftLastAccessTime;
    FILETIME ftLastWriteTime;
    DWORD nFileSizeHigh;
    DWORD nFileSizeLow;
    DWORD dwReserved0;
    DWORD dwReserved1;
    CHAR cFileName[MAX_PATH];
    CHAR cAlternateFileName[14];
};
typedef WIN32_FIND_DATA* LPWIN32_FIND_DATA;

// Searches the directory part of the pattern (the current directory when it
// has none) for names that match its last part: '*' stands for any run of
// characters, '?' for one character, letters match without regard to case, and
// a pattern ending in ".*" also matches the names that match it without that
// ending (so "*.*" matches every name), and a pattern ending in a point also
// matches the names without any point that match it without that point (so
// "*." lists the names without an extension). A pattern without wildcards
// names one entry: the one written so, else the one entry that matches it
// without regard to case. "." and ".." come first, then the
// other entries in the order of their names without regard to case. Times
// are those of the last change of the file (no creation time is kept); the
// short name is always empty. A missing directory fails with
// ERROR_PATH_NOT_FOUND, no match with ERROR_FILE_NOT_FOUND; the failure
// answer is INVALID_HANDLE_VALUE. The handle is closed by FindClose.
HANDLE FindFirstFile(LPCSTR pattern, LPWIN32_FIND_DATA data);
// FALSE with ERROR_NO_MORE_FILES after the last entry.
BOOL FindNextFile(HANDLE search, LPWIN32_FIND_DATA data);
BOOL FindClose(HANDLE search);

// Directory change notifications (on inotify). The handle is signalled once
// something the filter names changes in the directory, or with
// `watchSubtree` in the directories below it that exist when it is opened,
// and stays so until FindNextChangeNotification asks for the next change.
// The content filters (size, last write, attributes) also see a file moved
// or created in the directory, which is how a save by rename shows. A path
// that is no directory fails (ERROR_FILE_NOT_FOUND, ERROR_DIRECTORY), as
// does a filter of no known bit (ERROR_INVALID_PARAMETER); the failure
// answer is INVALID_HANDLE_VALUE. The handle is closed by
// FindCloseChangeNotification.
constexpr DWORD FILE_NOTIFY_CHANGE_FILE_NAME = 0x00000001;
constexpr DWORD FILE_NOTIFY_CHANGE_DIR_NAME = 0x00000002;
constexpr DWORD FILE_NOTIFY_CHANGE_ATTRIBUTES = 0x00000004;
constexpr DWORD FILE_NOTIFY_CHANGE_SIZE = 0x00000008;
constexpr DWORD FILE_NOTIFY_CHANGE_LAST_WRITE = 0x00000010;
HANDLE FindFirstChangeNotification(LPCSTR directory, BOOL watchSubtree, DWORD filter);
BOOL FindNextChangeNotification(HANDLE notification);
BOOL FindCloseChangeNotification(HANDLE notification);

// The process's environment. GetEnvironmentVariable copies the value and its
// terminator when they fit in `size` characters and answers the value's
// length; when they do not fit it writes nothing and answers the size
// needed, terminator included; a variable that is not set answers 0 with
// ERROR_ENVVAR_NOT_FOUND. SetEnvironmentVariable with a null value removes
// the variable. Names holding '=' are refused (ERROR_INVALID_PARAMETER).
constexpr DWORD ERROR_ENVVAR_NOT_FOUND = 203;
DWORD GetEnvironmentVariable(LPCSTR name, LPSTR buffer, DWORD size);
BOOL SetEnvironmentVariable(LPCSTR name, LPCSTR value);

// The user's language: the primary language in the low ten bits, the
// sublanguage above them. It is read from the language code of the first of
// LC_ALL, LC_MESSAGES and LANG that is set ("ja_JP.UTF-8": Japanese); none,
// "C" and "POSIX" are English (United States); a language not known here is
// neutral. Always the default sublanguage otherwise.
typedef WORD LANGID;
inline constexpr WORD LANG_NEUTRAL = 0x00;
inline constexpr WORD LANG_CHINESE = 0x04;
inline constexpr WORD LANG_ENGLISH = 0x09;
inline constexpr WORD LANG_JAPANESE = 0x11;
inline constexpr WORD LANG_KOREAN = 0x12;
inline constexpr WORD SUBLANG_DEFAULT = 0x01;
#define MAKELANGID(p, s) (static_cast<LANGID>((static_cast<WORD>(s) << 10) | static_cast<WORD>(p)))
#define PRIMARYLANGID(l) (static_cast<WORD>(static_cast<WORD>(l) & 0x3ff))
#define SUBLANGID(l) (static_cast<WORD>(static_cast<WORD>(l) >> 10))
LANGID GetUserDefaultLangID();

// Sections of memory shared between the processes of the user. Only
// page-file-backed sections exist here (file is INVALID_HANDLE_VALUE). A
// named section is a POSIX shared-memory object of the user ("/tw-UID-" and
// the name, '/' written as '_'), readable by nobody else; it lasts until the
// process that created it closes its last handle to it, even while views of
// it stay mapped, so that a new section may take the name meanwhile. Creating
// a name that exists opens that section, whatever its size, and sets
// ERROR_ALREADY_EXISTS; a section of the name that another user owns or that
// others may read is refused with ERROR_ACCESS_DENIED. A view is of the whole
// section unless `bytes` says less; a view larger than the section, or at an
// offset, fails with ERROR_INVALID_PARAMETER.
inline constexpr DWORD PAGE_READONLY = 0x02;
inline constexpr DWORD PAGE_READWRITE = 0x04;
inline constexpr DWORD FILE_MAP_WRITE = 0x0002;
inline constexpr DWORD FILE_MAP_READ = 0x0004;
inline constexpr DWORD FILE_MAP_ALL_ACCESS = 0x000F001F;
HANDLE CreateFileMapping(HANDLE file, LPSECURITY_ATTRIBUTES attributes, DWORD protect, DWORD sizeHigh,
                         DWORD sizeLow, LPCSTR name);
HANDLE OpenFileMapping(DWORD access, BOOL inheritHandle, LPCSTR name);
LPVOID MapViewOfFile(HANDLE section, DWORD access, DWORD offsetHigh, DWORD offsetLow, SIZE_T bytes);
BOOL UnmapViewOfFile(LPCVOID view);
