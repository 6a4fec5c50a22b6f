// The class library's exceptions: their texts, how the file exception reads a
// C library error number or a system error code, and the throw helpers.
#include <platform/afx_except.hpp>

#include <platform/kernel.hpp>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

// Cuts the text to fit and always terminates it: with maxLength 5, "Access" becomes "Acce" and a
// null. The zero test must come first, since maxLength - 1 would wrap round to a huge unsigned
// value.
void copyText(char* buffer, UINT maxLength, const std::string& text)
{
    if (!buffer || maxLength == 0)
        return;
    std::size_t length = std::min<std::size_t>(text.size(), maxLength - 1);
    std::memcpy(buffer, text.data(), length);
    buffer[length] = '\0';
}

// Links a C library error number to a CFileException cause. Several numbers share one cause, so
// the table cannot be read backwards.
struct ErrnoCause {
    int errnoValue;
    int cause;
};

constexpr ErrnoCause kErrnoCauses[] = {
    { ENOENT, CFileException::fileNotFound },
    { ENOTDIR, CFileException::badPath },
    { ENAMETOOLONG, CFileException::badPath },
    { ELOOP, CFileException::badPath },
    { EMFILE, CFileException::tooManyOpenFiles },
    { ENFILE, CFileException::tooManyOpenFiles },
    { EACCES, CFileException::accessDenied },
    { EPERM, CFileException::accessDenied },
    { EROFS, CFileException::accessDenied },
    { EISDIR, CFileException::accessDenied },
    { EBADF, CFileException::invalidFile },
    { ESPIPE, CFileException::badSeek },
    { EOVERFLOW, CFileException::badSeek },
    { EIO, CFileException::hardIO },
    { ETXTBSY, CFileException::sharingViolation },
    { EBUSY, CFileException::sharingViolation },
    { EDEADLK, CFileException::lockViolation },
    { ENOLCK, CFileException::lockViolation },
    { ENOSPC, CFileException::diskFull },
    { EDQUOT, CFileException::diskFull },
    { EFBIG, CFileException::diskFull },
};

struct OsErrorCause {
    LONG osError;
    int cause;
};

// The same scheme for system error codes. A code not listed here becomes generic, so an entry is
// needed only where a more exact cause exists.
constexpr OsErrorCause kOsErrorCauses[] = {
    { 2, CFileException::fileNotFound },     // file not found
    { 3, CFileException::badPath },          // path not found
    { 15, CFileException::badPath },         // invalid drive
    { 123, CFileException::badPath },        // invalid name
    { 161, CFileException::badPath },        // bad path name
    { 206, CFileException::badPath },        // name too long
    { 4, CFileException::tooManyOpenFiles }, // too many open files
    { 5, CFileException::accessDenied },     // access denied
    { 19, CFileException::accessDenied },    // write protected
    { 6, CFileException::invalidFile },      // invalid handle
    { 16, CFileException::removeCurrentDir },
    { 82, CFileException::directoryFull },   // cannot make
    { 25, CFileException::badSeek },         // seek
    { 131, CFileException::badSeek },        // negative seek
    { 23, CFileException::hardIO },          // data error
    { 29, CFileException::hardIO },          // write fault
    { 30, CFileException::hardIO },          // read fault
    { 31, CFileException::hardIO },          // device failure
    { 32, CFileException::sharingViolation },
    { 33, CFileException::lockViolation },
    { 39, CFileException::diskFull },        // handle disk full
    { 112, CFileException::diskFull },       // disk full
    { 38, CFileException::endOfFile },       // handle end of file
};

// One text per cause; "%s" is the file ("'name'", or "an unnamed file").
constexpr const char* kCauseTexts[] = {
    "No error occurred with %s.",
    "An unexpected error occurred with %s.",
    "%s was not found.",
    "The path of %s is not valid.",
    "%s could not be opened: too many files are open.",
    "Access to %s was denied.",
    "An invalid handle was used with %s.",
    "%s could not be removed: it is the current directory.",
    "%s could not be created: the directory is full.",
    "A seek failed on %s.",
    "A hardware error occurred while reading or writing %s.",
    "%s is in use by another program.",
    "A locked region of %s could not be reached.",
    "The disk became full while writing %s.",
    "The end of %s was reached unexpectedly.",
};
// The cause is the index into the texts, so a new cause needs its text at the same position. This
// checks only the count; two texts in the wrong order would still compile.
static_assert(std::size(kCauseTexts) == CFileException::endOfFile + 1);

} // namespace

// The fallback for exceptions with no description: the buffer gets an empty string and FALSE tells
// ReportError to use other wording.
BOOL CException::GetErrorMessage(char* buffer, UINT maxLength, UINT* helpContext)
{
    if (helpContext)
        *helpContext = 0;
    copyText(buffer, maxLength, {});
    return FALSE;
}

int CException::ReportError(UINT, UINT messageId)
{
    // Longer descriptions are cut to 511 characters by GetErrorMessage. The message number is used
    // only when there is no description, and it is printed as a number, not looked up.
    char text[512];
    if (GetErrorMessage(text, sizeof text))
        std::fprintf(stderr, "%s\n", text);
    else if (messageId != 0)
        std::fprintf(stderr, "Error (message %u).\n", messageId);
    else
        std::fprintf(stderr, "An error occurred; no description of it is available.\n");
    return 1;
}

// Handlers call this instead of delete, because only objects marked for automatic deletion are
// freed. Do not touch the exception afterwards.
void CException::Delete()
{
    if (m_bAutoDelete)
        delete this;
}

BOOL CResourceException::GetErrorMessage(char* buffer, UINT maxLength, UINT* helpContext)
{
    if (helpContext)
        *helpContext = 0;
    copyText(buffer, maxLength, "A resource the program needs could not be obtained.");
    return TRUE;
}

// A null name is stored as an empty string, which GetErrorMessage later words as an unnamed file.
CFileException::CFileException(int cause, LONG osError, const char* fileName)
    : m_cause(cause), m_lOsError(osError), m_strFileName(fileName ? fileName : "")
{
}

BOOL CFileException::GetErrorMessage(char* buffer, UINT maxLength, UINT* helpContext)
{
    if (helpContext)
        *helpContext = 0;
    // m_cause can be any int given to the constructor, so values outside the table fall back to
    // generic before they are used as an index.
    int cause = m_cause >= none && m_cause <= endOfFile ? m_cause : generic;
    std::string file = m_strFileName.empty() ? "an unnamed file" : "'" + m_strFileName + "'";
    // The first call only measures. For 'a.txt' with its quotes and fileNotFound the length is 22,
    // so 23 bytes are reserved for the terminator, and the resize then drops that extra byte.
    // Every text must keep exactly one %s to match the single argument.
    int length = std::snprintf(nullptr, 0, kCauseTexts[cause], file.c_str());
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    std::snprintf(text.data(), text.size(), kCauseTexts[cause], file.c_str());
    text.resize(static_cast<std::size_t>(length));
    // Only a text that starts with "an unnamed file" is changed here; a quoted name starts with an
    // apostrophe and keeps its own case.
    if (text[0] >= 'a' && text[0] <= 'z')
        text[0] = static_cast<char>(text[0] - 'a' + 'A');
    copyText(buffer, maxLength, text);
    return TRUE;
}

int CFileException::ErrnoToException(int errnoValue)
{
    // Zero means no error and is answered before the search, so that it does not fall through to
    // generic.
    if (errnoValue == 0)
        return none;
    for (const ErrnoCause& entry : kErrnoCauses) {
        if (entry.errnoValue == errnoValue)
            return entry.cause;
    }
    return generic;
}

int CFileException::OsErrorToException(LONG osError)
{
    if (osError == 0)
        return none;
    for (const OsErrorCause& entry : kOsErrorCauses) {
        if (entry.osError == osError)
            return entry.cause;
    }
    return generic;
}

void CFileException::ThrowErrno(int errnoValue, const char* fileName)
{
    // The caller has asked for a throw, so an error number of zero still raises an exception, with
    // cause generic and system error -1. AfxThrowFileException does not return, so no else is
    // needed.
    if (errnoValue == 0)
        AfxThrowFileException(generic, -1, fileName);
    // The exception carries both forms: ENOENT gives the cause fileNotFound, and its system error
    // code is stored beside it.
    AfxThrowFileException(ErrnoToException(errnoValue),
                          static_cast<LONG>(twErrorFromErrno(errnoValue)), fileName);
}

void CFileException::ThrowOsError(LONG osError, const char* fileName)
{
    if (osError == 0)
        AfxThrowFileException(generic, -1, fileName);
    // The code is already a system error, so it is stored unchanged and only the cause is looked
    // up.
    AfxThrowFileException(OsErrorToException(osError), osError, fileName);
}

void AfxThrowUserException()
{
    // Exceptions are thrown as pointers to heap objects, here and in the two helpers below.
    // Handlers must catch by pointer, and the one that finishes with the exception calls Delete.
    throw new CUserException();
}

void AfxThrowResourceException()
{
    throw new CResourceException();
}

void AfxThrowFileException(int cause, LONG osError, const char* fileName)
{
    throw new CFileException(cause, osError, fileName);
}
