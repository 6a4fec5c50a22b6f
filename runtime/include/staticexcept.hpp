// The core's exceptions of the class library's kinds are thrown by pointer to
// one static object of each class, filled in just before the throw; the
// catcher must not delete it. KelStaticException gives a class its one
// object; KelMessageException is such an exception whose text is the message
// set at the throw.
#pragma once

#include "string.hpp"

#include <platform/afx_except.hpp>

#include <cstring>

template <class Exception>
class KelStaticException {
public:
    static Exception& instance()
    {
        static Exception exception;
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

    // Fills the one object with the message and throws it.
    [[noreturn]] static void raise(const KelString& message)
    {
        Exception& exception = KelStaticException<Exception>::instance();
        exception.setMessage(message);
        throw &exception;
    }

private:
    KelString fMessage;
};
