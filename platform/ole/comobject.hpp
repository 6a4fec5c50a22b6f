// What the platform's own COM objects (fonts, pictures, type libraries, the
// registry of class factories) share: their reference count and the texts
// they hand out.
#pragma once

#include <platform/ole.hpp>

#include <atomic>
#include <string>

namespace tw::ole {

// The count starts at 1, for the reference its maker hands out.
class RefCount {
public:
    ULONG add() { return ++fRefs; }
    ULONG release() { return --fRefs; }

private:
    std::atomic<ULONG> fRefs { 1 };
};

// The answer of QueryInterface for an interface the object has.
template <class Face>
HRESULT answerInterface(Face* face, void** object)
{
    face->AddRef();
    *object = face;
    return S_OK;
}

inline std::u16string textOf(LPCOLESTR text)
{
    return text ? std::u16string(text) : std::u16string();
}

inline std::u16string textOf(BSTR text, bool)
{
    return text ? std::u16string(text, SysStringLen(text)) : std::u16string();
}

// A BSTR for an out pointer that may be null; false when it cannot be made.
inline bool giveText(const std::u16string& text, BSTR* out)
{
    if (!out)
        return true;
    *out = SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
    return *out != nullptr;
}

} // namespace tw::ole
