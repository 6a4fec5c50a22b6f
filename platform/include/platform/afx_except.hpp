// The class library's exceptions. They are thrown by pointer and caught as
// `CException*`; the catcher calls Delete(), which frees only exceptions made
// to delete themselves (those thrown by the Afx calls below; a static
// exception object is made with autoDelete FALSE and outlives every catch).
#pragma once

#include <platform/types.hpp>

#include <string>

class CException {
public:
    explicit CException(BOOL autoDelete = TRUE) : m_bAutoDelete(autoDelete) { }
    virtual ~CException() = default;

    // Copies the exception's text into the buffer (at most maxLength bytes,
    // terminator included) and answers TRUE; FALSE with an empty buffer when
    // there is no text. The help context, when asked for, is 0.
    virtual BOOL GetErrorMessage(char* buffer, UINT maxLength, UINT* helpContext = nullptr);
    // Shows the text to the user, or `messageId`'s text when there is none,
    // and answers the button chosen. The text goes to standard error for now
    // (the answer is 1, OK); the box style is not used and a message number
    // is only named, not looked up.
    virtual int ReportError(UINT type = 0, UINT messageId = 0);
    void Delete();

    BOOL m_bAutoDelete;
};

// The base of the small exceptions that carry no data of their own.
class CSimpleException : public CException {
public:
    explicit CSimpleException(BOOL autoDelete = TRUE) : CException(autoDelete) { }
};

// An operation stopped at the user's request or after a message was shown.
class CUserException : public CSimpleException {
public:
    explicit CUserException(BOOL autoDelete = TRUE) : CSimpleException(autoDelete) { }
};

// Something the program needs could not be made or found: a window, a
// bitmap, a menu. Its text says so.
class CResourceException : public CSimpleException {
public:
    explicit CResourceException(BOOL autoDelete = TRUE) : CSimpleException(autoDelete) { }
    BOOL GetErrorMessage(char* buffer, UINT maxLength, UINT* helpContext = nullptr) override;
};

class CFileException : public CException {
public:
    enum {
        none,
        generic,
        fileNotFound,
        badPath,
        tooManyOpenFiles,
        accessDenied,
        invalidFile,
        removeCurrentDir,
        directoryFull,
        badSeek,
        hardIO,
        sharingViolation,
        lockViolation,
        diskFull,
        endOfFile,
    };

    explicit CFileException(int cause = none, LONG osError = -1, const char* fileName = nullptr);

    // A text that names the cause and the file.
    BOOL GetErrorMessage(char* buffer, UINT maxLength, UINT* helpContext = nullptr) override;

    // The cause for a C library error number, and for a system error code.
    static int ErrnoToException(int errnoValue);
    static int OsErrorToException(LONG osError);
    // Throw a new CFileException for the error and the file. The error code
    // kept with a C library error number is its system error code. An error of
    // 0 still throws (cause generic): the caller has a failure to report.
    [[noreturn]] static void ThrowErrno(int errnoValue, const char* fileName = nullptr);
    [[noreturn]] static void ThrowOsError(LONG osError, const char* fileName = nullptr);

    int m_cause;
    LONG m_lOsError;
    std::string m_strFileName;
};

[[noreturn]] void AfxThrowUserException();
[[noreturn]] void AfxThrowResourceException();
[[noreturn]] void AfxThrowFileException(int cause, LONG osError = -1, const char* fileName = nullptr);
