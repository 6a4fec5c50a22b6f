// The failures of the binary table reader. The thread's object of each class
// (staticexcept.hpp) is filled in before it is thrown by pointer; the catcher
// must not delete it. The text is built when asked for, with the module's
// file path.
#pragma once

#include "staticexcept.hpp"

#include <platform/afx_except.hpp>
#include <platform/types.hpp>

#include <string>

class KelBadBinaryException : public CUserException {
public:
    KelBadBinaryException() : CUserException(FALSE) { }

    HMODULE module() const { return fModule; }
    bool isIntName() const { return fIntName; }
    // The name as text; an integer name reads "Resource ID# n".
    const std::string& name() const { return fName; }

protected:
    void record(HMODULE module, const char* name);
    // Each exception is the thread's object of its class, filled in here and
    // thrown by pointer.
    template <class Exception>
    static Exception& recorded(HMODULE module, const char* name)
    {
        Exception& exception = Exception::instance();
        exception.record(module, name);
        return exception;
    }
    // The module's file path, the program's for a null module.
    std::string modulePath() const;
    static BOOL copyOut(const std::string& text, char* buffer, UINT maxLength, UINT* helpContext);

private:
    HMODULE fModule { nullptr };
    bool fIntName { false };
    std::string fName;
};

class KelResourceTableNotFoundException : public KelBadBinaryException, public KelStaticException<KelResourceTableNotFoundException> {
public:
    BOOL GetErrorMessage(char* buffer, UINT maxLength, UINT* helpContext = nullptr) override;
    // `name` is what was looked in: the resource type.
    [[noreturn]] static void raise(HMODULE module, const char* name);
};

// Wrong header or record sizes, and every image whose sizes, counts or
// references do not fit the image.
class KelBadBinaryHeaderFormatException : public KelBadBinaryException, public KelStaticException<KelBadBinaryHeaderFormatException> {
public:
    BOOL GetErrorMessage(char* buffer, UINT maxLength, UINT* helpContext = nullptr) override;
    [[noreturn]] static void raise(HMODULE module, const char* name);
};

class KelDontKnowHowToConvertException : public KelBadBinaryException, public KelStaticException<KelDontKnowHowToConvertException> {
public:
    BOOL GetErrorMessage(char* buffer, UINT maxLength, UINT* helpContext = nullptr) override;
    [[noreturn]] static void raise(HMODULE module, const char* name, long major, long minor);

    long major() const { return fMajor; }
    long minor() const { return fMinor; }

private:
    long fMajor { 0 };
    long fMinor { 0 };
};
