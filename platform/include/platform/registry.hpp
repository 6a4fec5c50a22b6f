// The registry of the platform layer: keys holding named values and further
// keys, under four predefined roots, kept in files of the user's
// configuration directory. The framework keeps an application's settings
// there (window positions, the recently opened files, string lists).
//
// The store: one file per root, "<configuration>/registry/<ROOT NAME>.reg",
// where the configuration directory is $TW_CONFIG_DIR, else
// $XDG_CONFIG_HOME/tarnwick, else ~/.config/tarnwick. The variables are read
// at every call, so a setting moves the store (tests use a temporary one).
// Names of keys and values are data inside the file and never become paths:
// "..", "/" or "\\" in a name cannot reach any other file.
//
// Every change is written at once and atomically (a new file beside the old
// one, put on the disk, then renamed over it; an existing file keeps its
// mode, a new one is the user's alone; a store that is a symbolic link is
// written through it to the file it leads to), under a lock file that
// processes of the user share; every call reads the file again when another
// process has replaced it. A file that is not a store of this kind, or is
// damaged, is never overwritten: every call on its root fails with
// ERROR_BADDB until it is removed. So does a store that is no regular file (a
// FIFO, a device, a directory), which is not read at all.
//
// Names compare without regard to ASCII case and keep the case they were
// made with. Key paths are names joined by '\'; empty names (a leading,
// trailing or doubled separator) are skipped. A key name holds at most 255
// characters, a value name 16383, a value's data 1 MB. Keys nest at most 512
// deep below their root: a path that would reach deeper fails with
// ERROR_INVALID_PARAMETER, as a name too long does. Sub-keys enumerate in
// the order of their names without regard to case, values in the order they
// were first set. A handle names its key by its path: when the key is
// deleted, calls through the handle fail with ERROR_KEY_DELETED. The roots
// need no opening and closing them does nothing. Results are the error codes
// themselves; the last error is not set.
#pragma once

#include <platform/kernel.hpp>
#include <platform/types.hpp>

#include <string>

struct HKEY__;
typedef HKEY__* HKEY;
typedef HKEY* PHKEY;
typedef DWORD REGSAM;
typedef FILETIME* PFILETIME;

#define HKEY_CLASSES_ROOT (reinterpret_cast<HKEY>(static_cast<ULONG_PTR>(0x80000000ul)))
#define HKEY_CURRENT_USER (reinterpret_cast<HKEY>(static_cast<ULONG_PTR>(0x80000001ul)))
#define HKEY_LOCAL_MACHINE (reinterpret_cast<HKEY>(static_cast<ULONG_PTR>(0x80000002ul)))
#define HKEY_USERS (reinterpret_cast<HKEY>(static_cast<ULONG_PTR>(0x80000003ul)))

// Error codes of this area, beside the kernel's.
inline constexpr LONG ERROR_MORE_DATA = 234;
inline constexpr LONG ERROR_NO_MORE_ITEMS = 259;
inline constexpr LONG ERROR_BADDB = 1009;
inline constexpr LONG ERROR_CANTWRITE = 1013;
inline constexpr LONG ERROR_KEY_DELETED = 1018;

// Value types. The store keeps any type's bytes as given.
inline constexpr DWORD REG_NONE = 0;
inline constexpr DWORD REG_SZ = 1;
inline constexpr DWORD REG_EXPAND_SZ = 2;
inline constexpr DWORD REG_BINARY = 3;
inline constexpr DWORD REG_DWORD = 4;
inline constexpr DWORD REG_MULTI_SZ = 7;
inline constexpr DWORD REG_QWORD = 11;

// Access rights. A handle allows what it was opened for: reading values and
// counting need KEY_QUERY_VALUE, listing sub-keys KEY_ENUMERATE_SUB_KEYS,
// setting and deleting values KEY_SET_VALUE, making sub-keys through it
// KEY_CREATE_SUB_KEY; otherwise ERROR_ACCESS_DENIED.
inline constexpr REGSAM KEY_QUERY_VALUE = 0x0001;
inline constexpr REGSAM KEY_SET_VALUE = 0x0002;
inline constexpr REGSAM KEY_CREATE_SUB_KEY = 0x0004;
inline constexpr REGSAM KEY_ENUMERATE_SUB_KEYS = 0x0008;
inline constexpr REGSAM KEY_NOTIFY = 0x0010;
inline constexpr REGSAM KEY_READ = 0x20019;
inline constexpr REGSAM KEY_WRITE = 0x20006;
inline constexpr REGSAM KEY_ALL_ACCESS = 0xF003F;

// Keys are kept on the disk; volatile keys are not supported.
inline constexpr DWORD REG_OPTION_NON_VOLATILE = 0;

inline constexpr DWORD REG_CREATED_NEW_KEY = 1;
inline constexpr DWORD REG_OPENED_EXISTING_KEY = 2;

// A null or empty sub-key opens a new handle to `key` itself.
// ERROR_FILE_NOT_FOUND when the key does not exist.
LONG RegOpenKeyEx(HKEY key, LPCSTR subKey, DWORD options, REGSAM access, PHKEY result);
// Opens the key, making it and the keys on its way when missing. The class
// and the security attributes are accepted and ignored; options other than
// REG_OPTION_NON_VOLATILE fail with ERROR_INVALID_PARAMETER.
LONG RegCreateKeyEx(HKEY key, LPCSTR subKey, DWORD reserved, LPSTR keyClass, DWORD options, REGSAM access,
                    LPSECURITY_ATTRIBUTES security, PHKEY result, LPDWORD disposition);
LONG RegCloseKey(HKEY key);
// Deletes a key without sub-keys of its own (else ERROR_ACCESS_DENIED) and its
// values. A root cannot be deleted.
LONG RegDeleteKey(HKEY key, LPCSTR subKey);
LONG RegDeleteValue(HKEY key, LPCSTR name);
// A null name is the key's default value (the empty name).
LONG RegSetValueEx(HKEY key, LPCSTR name, DWORD reserved, DWORD type, const BYTE* data, DWORD size);
// With data null only the type and the size are answered. A buffer too
// small answers ERROR_MORE_DATA with the size needed and writes nothing.
LONG RegQueryValueEx(HKEY key, LPCSTR name, LPDWORD reserved, LPDWORD type, LPBYTE data, LPDWORD size);
// The value of that index. `nameLength` is the buffer's size in characters
// and comes back as the name's length without its terminator; a name or data
// buffer too small answers ERROR_MORE_DATA. ERROR_NO_MORE_ITEMS past the last.
LONG RegEnumValue(HKEY key, DWORD index, LPSTR name, LPDWORD nameLength, LPDWORD reserved, LPDWORD type,
                  LPBYTE data, LPDWORD dataSize);
// The sub-key of that index, as RegEnumValue. Keys have no class: the class
// comes back empty; the time is that of the store's last change.
LONG RegEnumKeyEx(HKEY key, DWORD index, LPSTR name, LPDWORD nameLength, LPDWORD reserved, LPSTR keyClass,
                  LPDWORD classLength, PFILETIME lastWrite);
// Counts and longest lengths (names in characters without terminator, data
// in bytes); every pointer may be null.
LONG RegQueryInfoKey(HKEY key, LPSTR keyClass, LPDWORD classLength, LPDWORD reserved, LPDWORD subKeys,
                     LPDWORD maxSubKeyLength, LPDWORD maxClassLength, LPDWORD values, LPDWORD maxValueNameLength,
                     LPDWORD maxValueLength, LPDWORD securityDescriptor, PFILETIME lastWrite);

// For tests and tools: the directory of the store as the settings name it
// now (empty when none can be found).
std::string twRegistryDirectory();
// Closes every handle and forgets what was read, so that the next call reads
// the store afresh.
void twResetRegistry();
