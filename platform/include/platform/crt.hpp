// The C run-time functions of the original platform that the C library here
// does not have: case-blind comparison and case conversion, integer and
// floating-point digit conversion, the splitting, assembly and completion of
// paths, and the low-level file input and output on numbered descriptors. They follow the original's rules; every one that writes into a
// buffer either knows the buffer's size or writes no more than the original
// documents for it.
#pragma once

#include <cstddef>
#include <cstdio>

typedef int errno_t;

constexpr std::size_t _MAX_PATH = 260;
constexpr std::size_t _MAX_DRIVE = 3;
constexpr std::size_t _MAX_DIR = 256;
constexpr std::size_t _MAX_FNAME = 256;
constexpr std::size_t _MAX_EXT = 256;
// The most digits _ecvt gives.
constexpr int _CVTBUFSIZE = 349;
// What the comparisons answer for a null argument.
constexpr int _NLSCMPERROR = 0x7FFFFFFF;

// Byte-wise comparison of the lower-case forms (A to Z only).
int _stricmp(const char* left, const char* right);
int _strnicmp(const char* left, const char* right, std::size_t count);
// Case conversion in place, in the current locale; answer the string.
char* _strupr(char* text);
char* _strlwr(char* text);

// The digits of the value in the radix (2 to 36; lower-case letters), a minus
// sign only for a negative value in radix 10; other radixes take the bits as
// unsigned. The buffer holds 33 bytes. An invalid radix gives an empty text.
char* _itoa(int value, char* buffer, int radix);
char* _ltoa(long value, char* buffer, int radix);
char* _ultoa(unsigned long value, char* buffer, int radix);

// `count` decimal digits of the value, rounded, without point or sign; the
// point's position and the sign come back apart. A double carries 17
// significant digits: further digits are zeros, and at most _CVTBUFSIZE are
// given. Zero gives zeros with the point at 0; an infinity gives "1#INF" and
// a NaN "1#QNAN", both with the point at 1. The text lives in a buffer of the
// calling thread, overwritten by its next call.
char* _ecvt(double value, int count, int* decimalPoint, int* sign);

// Splitting a path (either separator): the drive is the first two characters
// when the second is ':'; the directory runs to the last separator, which it
// keeps; the extension runs from the last '.' of the rest, which it keeps; the
// base name is what lies between. A null output skips that part.
// _splitpath writes at most _MAX_DRIVE, _MAX_DIR, _MAX_FNAME and _MAX_EXT bytes
// into its outputs, cutting longer parts.
void _splitpath(const char* path, char* drive, char* dir, char* fname, char* ext);
// EINVAL for a null path or a null output with a size (or the reverse);
// ERANGE, with every output emptied, when a part does not fit its size.
errno_t _splitpath_s(const char* path, char* drive, std::size_t driveSize, char* dir,
                     std::size_t dirSize, char* fname, std::size_t fnameSize, char* ext,
                     std::size_t extSize);

// Assembling a path: a drive contributes its first character and ':', a
// directory gets a '\' after it unless it ends in '\' or '/', an extension
// gets a '.' before it unless it has one. Null or empty parts add nothing.
// _makepath writes at most _MAX_PATH bytes, cutting a longer path.
void _makepath(char* path, const char* drive, const char* dir, const char* fname, const char* ext);
// EINVAL for a null path or a zero size; ERANGE, with the path emptied, when
// the whole does not fit.
errno_t _makepath_s(char* path, std::size_t size, const char* drive, const char* dir,
                    const char* fname, const char* ext);

// The absolute path in the system's form: a path not starting with a separator
// is taken from the current directory, "." and ".." are resolved, separators
// become '/', a drive is dropped, a trailing separator stays. With a null
// `absPath` the answer is a new block sized to fit (free it with free);
// otherwise null with errno ERANGE when the answer needs more than maxLength
// bytes. A null or empty `relPath` gives the current directory.
char* _fullpath(char* absPath, const char* relPath, std::size_t maxLength);

// --- Low-level file input and output

// Flags of _open, and the permission bits of a file it creates.
constexpr int _O_RDONLY = 0x0000;
constexpr int _O_WRONLY = 0x0001;
constexpr int _O_RDWR = 0x0002;
constexpr int _O_APPEND = 0x0008;
constexpr int _O_CREAT = 0x0100;
constexpr int _O_TRUNC = 0x0200;
constexpr int _O_EXCL = 0x0400;
constexpr int _O_BINARY = 0x8000;
constexpr int _S_IWRITE = 0x0080;
constexpr int _S_IREAD = 0x0100;

// Opens a file by path, read as the platform's file functions read paths
// (either separator, a drive dropped, each name matched without regard to
// case), and answers its descriptor, or -1 with errno set. Files are always
// read and written as they are: there is no text mode, and a flag outside
// those above fails with EINVAL. A created file may be read and written by
// everybody the umask lets (_S_IREAD and _S_IWRITE both given), else only
// read. The descriptor is not inherited by child programs. Opening never
// waits: a FIFO opens at once for reading, and fails with ENXIO for writing
// while nothing reads it; reads and writes then wait as usual.
int _open(const char* path, int flags, int mode = _S_IREAD | _S_IWRITE);
// A stream of the C library on the descriptor; closing the stream closes the
// descriptor. The mode is fopen's ("r", "w", "a", each with "+" and "b"
// allowed); there is no text mode, and "t" or any other letter fails with
// EINVAL. Null with errno set.
std::FILE* _fdopen(int fd, const char* mode);
// The bytes read, at most count; 0 at the end of the file; -1 with errno set.
// A read interrupted by a signal goes on.
int _read(int fd, void* buffer, unsigned count);
// Writes all count bytes and answers count, or -1 with errno set when not
// all of them could be written (ENOSPC when the file took no more). A write
// interrupted by a signal goes on.
int _write(int fd, const void* buffer, unsigned count);
int _close(int fd);
// The new position (SEEK_SET, SEEK_CUR, SEEK_END), or -1 with errno set;
// ESPIPE for a pipe or a device.
long _lseek(int fd, long offset, int origin);
// The length of a regular file; -1 with errno set for anything else.
long _filelength(int fd);
// Puts what was written to the file on the disk; 0, or -1 with errno set.
int _commit(int fd);
