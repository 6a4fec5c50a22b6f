// CString, the class library's 8-bit text value, with what its callers use
// of it: construction from C text, the length, comparison, appending, and
// the text as a C string. A null C text is the empty text.
#pragma once

#include <platform/types.hpp>

#include <cstring>
#include <string>

class CString {
public:
    CString() = default;
    CString(LPCSTR text) : fText(text ? text : "") { }
    CString(LPCSTR text, int length) : fText(text && length > 0 ? std::string(text, static_cast<std::size_t>(length)) : "") { }

    int GetLength() const { return static_cast<int>(fText.size()); }
    bool IsEmpty() const { return fText.empty(); }
    void Empty() { fText.clear(); }

    operator LPCSTR() const { return fText.c_str(); }

    CString& operator+=(const CString& more)
    {
        fText += more.fText;
        return *this;
    }
    friend CString operator+(CString left, const CString& right) { return left += right; }
    friend bool operator==(const CString& left, const CString& right) { return left.fText == right.fText; }
    friend bool operator==(const CString& left, LPCSTR right) { return left.fText == (right ? right : ""); }

private:
    std::string fText;
};
