// The 8-bit code page ("ANSI", CP_ACP) and its conversion to and from wide
// text. The code page is Windows-1252; wide text that it cannot represent
// becomes '?' (never a look-alike letter). Every area that reads or writes
// wide text (resources, fonts, controls, OLE strings) converts through these.
#pragma once

#include <platform/types.hpp>

#include <string>
#include <string_view>

typedef BOOL* LPBOOL;

inline constexpr UINT CP_ACP = 0;

// Both accept CP_ACP and 1252 only. A length of -1 takes the source up to and
// including its terminator; a destination size of 0 asks for the size needed.
// On failure they answer 0 and set ERROR_INVALID_PARAMETER or
// ERROR_INSUFFICIENT_BUFFER. Flags are accepted and ignored.
int MultiByteToWideChar(UINT codePage, DWORD flags, LPCSTR source, int sourceLength,
                        LPWSTR destination, int destinationSize);
// `defaultChar` replaces what the code page cannot represent ('?' when null);
// `usedDefaultChar`, when given, tells whether that happened.
int WideCharToMultiByte(UINT codePage, DWORD flags, LPCWSTR source, int sourceLength,
                        LPSTR destination, int destinationSize, LPCSTR defaultChar,
                        LPBOOL usedDefaultChar);

std::u16string twWideFromAnsi(std::string_view text);
std::string twAnsiFromWide(std::u16string_view text);
