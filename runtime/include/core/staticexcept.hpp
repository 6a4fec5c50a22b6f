// The core's exceptions of the class library's kinds are thrown by pointer to
// one object of each class, filled in just before the throw; the catcher must
// not delete it. Each thread has its own object of each class, so that a
// failure on one thread never rewrites, or frees the text of, an exception
// that another thread is handling. KelStaticException gives a class its
// object; KelMessageException is such an exception whose text is the message
// set at the throw.
#pragma once

#include "string.hpp"

#include <platform/afx_except.hpp>

#include <cstring>

template <class Exception>
class KelStaticException {
public:
    // The calling thread's object; it stays valid until the thread ends, and
    // until the thread's next throw of the same class.
    static Exception& instance()
    {
        thread_local Exception exception;
        return exception;
    }
};

// The class library's way of handing out an exception's text: cut to the
// buffer and always terminated; no help context.
inline BOOL kelCopyErrorMessage(const char* text, char* buffer, UINT maxLength, UINT* helpContext)
{
    if (helpContext)
        *helpContext = 0;
    if (!buffer || maxLength == 0)
        return TRUE;
    std::strncpy(buffer, text ? text : "", maxLength - 1);
    buffer[maxLength - 1] = '\0';
    return TRUE;
}

template <class Exception>
class KelMessageException : public CUserException, public KelStaticException<Exception> {
public:
    KelMessageException() : CUserException(FALSE) { }

    BOOL GetErrorMessage(char* buffer, UINT maxLength, UINT* helpContext = nullptr) override
    {
        return kelCopyErrorMessage(fMessage, buffer, maxLength, helpContext);
    }
    const KelString& message() const { return fMessage; }
    void setMessage(const KelString& text) { fMessage = text; }

    // Fills the thread's object with the message and throws it.
    [[noreturn]] static void raise(const KelString& message)
    {
        Exception& exception = KelStaticException<Exception>::instance();
        exception.setMessage(message);
        throw &exception;
    }

private:
    KelString fMessage;
};
