// The platform layer's basic types and handle kinds. The framework was made for
// a 32-bit system whose interfaces use these names; on our i686 build `long`,
// pointers and handles are 32-bit words, as the framework expects.
#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>

typedef int BOOL;
typedef unsigned char BYTE;
typedef unsigned short WORD;
typedef unsigned long DWORD;
typedef long LONG;
typedef unsigned long ULONG;
typedef int INT;
typedef unsigned int UINT;
typedef short SHORT;
typedef unsigned short USHORT;
typedef char CHAR;
typedef char16_t WCHAR;
typedef long long LONGLONG;
typedef unsigned long long ULONGLONG;
typedef float FLOAT;
typedef void* LPVOID;
typedef const void* LPCVOID;
typedef char* LPSTR;
typedef const char* LPCSTR;
typedef WCHAR* LPWSTR;
typedef const WCHAR* LPCWSTR;
typedef DWORD* LPDWORD;
typedef BYTE* LPBYTE;

typedef unsigned int UINT_PTR;
typedef int INT_PTR;
typedef unsigned long ULONG_PTR;
typedef long LONG_PTR;
typedef ULONG_PTR DWORD_PTR;
typedef ULONG_PTR SIZE_T;

typedef UINT_PTR WPARAM;
typedef LONG_PTR LPARAM;
typedef LONG_PTR LRESULT;
typedef LONG HRESULT;

typedef void* HANDLE;
struct HINSTANCE__;
typedef HINSTANCE__* HINSTANCE;
typedef HINSTANCE HMODULE;
struct HRSRC__;
typedef HRSRC__* HRSRC;
typedef void* HGLOBAL;
struct HWND__;
typedef HWND__* HWND;
struct HMENU__;
typedef HMENU__* HMENU;
struct HDC__;
typedef HDC__* HDC;
struct HBRUSH__;
typedef HBRUSH__* HBRUSH;
struct HICON__;
typedef HICON__* HICON;
typedef HICON HCURSOR;
typedef WORD ATOM;
typedef DWORD COLORREF;

// Window, timer and enumeration procedures are plain functions here: nothing
// calls them across a binary boundary of the original platform.
#define CALLBACK

#ifndef TRUE
#define TRUE 1
#define FALSE 0
#endif

#define MAX_PATH 260
#define INFINITE 0xFFFFFFFFul
#define INVALID_HANDLE_VALUE (reinterpret_cast<HANDLE>(static_cast<LONG_PTR>(-1)))

// The word macros take integers and, as for integer resource names, pointers.
template <typename T>
constexpr DWORD_PTR twWordSource(T value)
{
    if constexpr (std::is_pointer_v<T>)
        return reinterpret_cast<DWORD_PTR>(value);
    else
        return static_cast<DWORD_PTR>(value);
}
#define LOWORD(l) (static_cast<WORD>(twWordSource(l) & 0xffff))
#define HIWORD(l) (static_cast<WORD>((twWordSource(l) >> 16) & 0xffff))
#define LOBYTE(w) (static_cast<BYTE>(twWordSource(w) & 0xff))
#define HIBYTE(w) (static_cast<BYTE>((twWordSource(w) >> 8) & 0xff))
#define MAKEWORD(a, b) (static_cast<WORD>((static_cast<BYTE>(a)) | (static_cast<WORD>(static_cast<BYTE>(b))) << 8))
#define MAKELONG(a, b) (static_cast<LONG>((static_cast<WORD>(a)) | (static_cast<DWORD>(static_cast<WORD>(b))) << 16))
#define MAKELPARAM(l, h) (static_cast<LPARAM>(MAKELONG(l, h)))
#define MAKEWPARAM(l, h) (static_cast<WPARAM>(MAKELONG(l, h)))
#define MAKELRESULT(l, h) (static_cast<LRESULT>(MAKELONG(l, h)))

// Resource types and names are either texts or small integers carried in the
// pointer (below 0x10000).
#define MAKEINTRESOURCEA(i) (reinterpret_cast<LPSTR>(static_cast<ULONG_PTR>(static_cast<WORD>(i))))
#define MAKEINTRESOURCE MAKEINTRESOURCEA
#define IS_INTRESOURCE(p) ((reinterpret_cast<ULONG_PTR>(p) >> 16) == 0)

struct POINT {
    LONG x;
    LONG y;
};

struct RECT {
    LONG left;
    LONG top;
    LONG right;
    LONG bottom;
};

struct SIZE {
    LONG cx;
    LONG cy;
};

struct FILETIME {
    DWORD dwLowDateTime;
    DWORD dwHighDateTime;
};

static_assert(sizeof(long) == 4 && sizeof(void*) == 4,
              "the platform layer is built for a 32-bit target (i686)");
