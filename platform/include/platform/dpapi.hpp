// The data-protection service: a secret of the current user sealed so that
// only that user, on this machine, can open it again. The framework keeps
// saved passwords only in this form.
//
// The rules chosen here:
// - The key is the user's own: 32 random bytes made on first use in
//   "<configuration>/protect/user.key" (the configuration directory of the
//   registry store, registry.hpp), a file only its owner may read. A key file
//   that others may read, or that another user owns, is refused: nothing is
//   sealed or opened with it.
// - A sealed blob is authenticated (AES-256-GCM): one whose bytes were
//   changed, or that was sealed with other entropy or another user's key,
//   does not open.
// - The description is accepted and not kept; the prompt and the flags are
//   accepted and ignored. The output's bytes are freed with LocalFree.
#pragma once

#include <platform/types.hpp>

struct DATA_BLOB {
    DWORD cbData;
    BYTE* pbData;
};
typedef DATA_BLOB* PDATA_BLOB;

inline constexpr DWORD CRYPTPROTECT_UI_FORBIDDEN = 0x1;

// FALSE with the last error set (ERROR_INVALID_PARAMETER, ERROR_ACCESS_DENIED
// for a key file it refuses, ERROR_INVALID_DATA for a blob that does not open).
BOOL CryptProtectData(DATA_BLOB* dataIn, LPCWSTR description, DATA_BLOB* entropy, void* reserved,
                      void* prompt, DWORD flags, DATA_BLOB* dataOut);
// The description is never kept, so *description (when asked) is null.
BOOL CryptUnprotectData(DATA_BLOB* dataIn, LPWSTR* description, DATA_BLOB* entropy, void* reserved,
                        void* prompt, DWORD flags, DATA_BLOB* dataOut);
