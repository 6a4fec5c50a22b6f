/*
 * Checks that exceptions travel as pointers caught by a base class, and that the catcher's Delete
 * frees only objects made to be freed. Error numbers from errno or the system are turned into a
 * cause by the throwing functions, and the cause with the file name decides the message. Nearly
 * every check of a text goes through messageOf, which asks the exception itself, so each class's
 * own override answers.
 */
#include <platform/afx_except.hpp>
#include <platform/kernel.hpp>

#include <gtest/gtest.h>

#include <cerrno>
#include <string>

namespace {

// Returns the text as GetErrorMessage left it, marked "(none) " when it answered FALSE. The buffer
// starts full of '?' and the help number at 99, so an unwritten terminator or help number would
// show. With size 10 at most nine characters come back.
std::string messageOf(CException& exception, UINT size = 256)
{
    std::string buffer(size, '?');
    UINT help = 99;
    BOOL has = exception.GetErrorMessage(buffer.data(), size, &help);
    EXPECT_EQ(help, 0u);
    buffer.resize(std::char_traits<char>::length(buffer.c_str()));
    return has ? buffer : "(none) " + buffer;
}

// A static exception as a library keeps one: filled before the throw, never
// deleted by the catcher.
class TableFailure : public CSimpleException {
public:
    // FALSE turns off automatic deletion. The object has static storage, so freeing it in Delete
    // would be undefined behaviour.
    TableFailure() : CSimpleException(FALSE) { }
    BOOL GetErrorMessage(char* buffer, UINT maxLength, UINT* helpContext) override
    {
        // A caller may pass no help pointer.
        if (helpContext)
            *helpContext = 0;
        // snprintf cuts the text to maxLength and terminates it, as callers with short buffers
        // need.
        std::snprintf(buffer, maxLength, "table %d failed", fNumber);
        return TRUE;
    }
    // Read when the message is asked for, not when the object is made, so it must be set before
    // the throw.
    int fNumber { 0 };
};

TableFailure gTableFailure;

} // namespace

TEST(CException, ThrownByPointerAndDeletedOnlyWhenMadeTo)
{
    try {
        AfxThrowUserException();
    } catch (CException* caught) {
        EXPECT_NE(dynamic_cast<CUserException*>(caught), nullptr);
        EXPECT_NE(dynamic_cast<CSimpleException*>(caught), nullptr);
        EXPECT_TRUE(caught->m_bAutoDelete);
        // The bare mark means the call answered FALSE and also left an empty, terminated string.
        EXPECT_EQ(messageOf(*caught), "(none) ") << "a user exception carries no text";
        caught->Delete();
    }

    gTableFailure.fNumber = 7;
    try {
        throw &gTableFailure;
    } catch (CException* caught) {
        EXPECT_EQ(messageOf(*caught), "table 7 failed");
        // ReportError writes the message to the standard error stream, so the stream is captured
        // around that one call.
        testing::internal::CaptureStderr();
        EXPECT_EQ(caught->ReportError(), 1);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "table 7 failed\n");
        caught->Delete();
    }
    // Reading the object after Delete is valid only because it was made with FALSE.
    EXPECT_EQ(messageOf(gTableFailure), "table 7 failed") << "Delete left the static object alone";
}

TEST(CFileException, ThrowErrnoNamesCauseErrorAndFile)
{
    struct Case {
        int errnoValue;
        int cause;
        LONG osError;
        const char* message;
    };
    // EIO and EXDEV share ERROR_GEN_FAILURE and differ only in the cause. EXDEV has no cause of
    // its own and falls to generic; errno 0 is generic too, with -1 in place of a system error.
    const Case cases[] = {
        { ENOENT, CFileException::fileNotFound, ERROR_FILE_NOT_FOUND, "'data.kel' was not found." },
        { EACCES, CFileException::accessDenied, ERROR_ACCESS_DENIED, "Access to 'data.kel' was denied." },
        { ENOTDIR, CFileException::badPath, ERROR_PATH_NOT_FOUND, "The path of 'data.kel' is not valid." },
        { EMFILE, CFileException::tooManyOpenFiles, ERROR_TOO_MANY_OPEN_FILES,
          "'data.kel' could not be opened: too many files are open." },
        { ENOSPC, CFileException::diskFull, ERROR_DISK_FULL, "The disk became full while writing 'data.kel'." },
        { EIO, CFileException::hardIO, ERROR_GEN_FAILURE,
          "A hardware error occurred while reading or writing 'data.kel'." },
        { ESPIPE, CFileException::badSeek, ERROR_SEEK, "A seek failed on 'data.kel'." },
        { EBADF, CFileException::invalidFile, ERROR_INVALID_HANDLE,
          "An invalid handle was used with 'data.kel'." },
        { EXDEV, CFileException::generic, ERROR_GEN_FAILURE,
          "An unexpected error occurred with 'data.kel'." },
        { 0, CFileException::generic, -1, "An unexpected error occurred with 'data.kel'." },
    };
    for (const Case& c : cases) {
        try {
            CFileException::ThrowErrno(c.errnoValue, "data.kel");
        } catch (CException* caught) {
            // The handler catches the base pointer, as a general catcher would, so the cast is
            // needed to reach the cause, system error and file name.
            auto* file = dynamic_cast<CFileException*>(caught);
            ASSERT_NE(file, nullptr);
            EXPECT_EQ(file->m_cause, c.cause) << c.errnoValue;
            EXPECT_EQ(file->m_lOsError, c.osError) << c.errnoValue;
            EXPECT_EQ(file->m_strFileName, "data.kel");
            EXPECT_EQ(messageOf(*file), c.message) << c.errnoValue;
            caught->Delete();
        }
    }
}

TEST(CFileException, MessagesWithoutAFileAndInShortBuffers)
{
    // Without a file name the message says "An unnamed file" where the quoted name would stand.
    CFileException unnamed(CFileException::fileNotFound);
    EXPECT_EQ(messageOf(unnamed), "An unnamed file was not found.");
    CFileException strange(1234, -1, "x");
    EXPECT_EQ(messageOf(strange), "An unexpected error occurred with 'x'.") << "unknown causes";

    CFileException named(CFileException::accessDenied, ERROR_ACCESS_DENIED, "name");
    // Ten bytes hold the nine characters of "Access to" and the terminator.
    EXPECT_EQ(messageOf(named, 10), "Access to") << "cut to the buffer, terminated";
    // One byte has room for the terminator alone.
    EXPECT_EQ(messageOf(named, 1), "");

    struct Case {
        LONG osError;
        int cause;
    };
    // System error 0 means no error and gives none, whereas errno 0 passed to ThrowErrno gives
    // generic. A code without a cause of its own, such as ERROR_NOT_OWNER, gives generic as well.
    const Case cases[] = {
        { 0, CFileException::none },
        { ERROR_FILE_NOT_FOUND, CFileException::fileNotFound },
        { ERROR_PATH_NOT_FOUND, CFileException::badPath },
        { ERROR_ACCESS_DENIED, CFileException::accessDenied },
        { ERROR_SHARING_VIOLATION, CFileException::sharingViolation },
        { ERROR_LOCK_VIOLATION, CFileException::lockViolation },
        { ERROR_DISK_FULL, CFileException::diskFull },
        { ERROR_NOT_OWNER, CFileException::generic },
    };
    for (const Case& c : cases)
        EXPECT_EQ(CFileException::OsErrorToException(c.osError), c.cause) << c.osError;

    try {
        // The thrown cause agrees with the table above: a sharing violation keeps its own cause
        // and text.
        CFileException::ThrowOsError(ERROR_SHARING_VIOLATION, "in use.txt");
    } catch (CFileException* caught) {
        EXPECT_EQ(caught->m_cause, CFileException::sharingViolation);
        EXPECT_EQ(messageOf(*caught), "'in use.txt' is in use by another program.");
        caught->Delete();
    }
}
