// What the platform's own COM objects (fonts, pictures, type libraries, the
// registry of class factories) share: their reference counting, their
// answers to QueryInterface and the texts they hand out.
#pragma once

#include <platform/ole.hpp>

#include <atomic>
#include <string>

namespace tw::ole {

// The count starts at 1, for the reference its maker hands out.
class RefCount {
public:
    ULONG add() { return ++fRefs; }
    // Lets one reference go; the object goes with the last.
    template <class Object>
    ULONG release(Object* object)
    {
        ULONG left = --fRefs;
        if (left == 0)
            delete object;
        return left;
    }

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

// QueryInterface's answer for an object whose interface `face` (of id `id`)
// is also its IUnknown, and which answers IDispatch when `dispatch` is given.
template <class Face>
HRESULT answerQuery(REFIID iid, const IID& id, Face* face, IDispatch* dispatch, void** object)
{
    if (!object)
        return E_POINTER;
    *object = nullptr;
    if (iid == IID_IUnknown || iid == id)
        return answerInterface(face, object);
    if (dispatch && iid == IID_IDispatch)
        return answerInterface(dispatch, object);
    return E_NOINTERFACE;
}

// An object of one interface (`Id` names it) that goes with its last
// reference.
template <class Derived, class Face, const IID& Id>
class CountedObject : public Face {
public:
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override
    {
        return answerQuery(iid, Id, static_cast<Face*>(this), nullptr, object);
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return fRefs.add(); }
    ULONG STDMETHODCALLTYPE Release() override { return fRefs.release(static_cast<Derived*>(this)); }

protected:
    CountedObject() = default;
    ~CountedObject() = default;

private:
    RefCount fRefs;
};

// An object of one interface that also answers IDispatch, so that it can be
// a control's VT_DISPATCH property; its members are reached through its own
// interface (Invoke answers DISP_E_MEMBERNOTFOUND). It goes with its last
// reference; a copy starts with a count of its own.
template <class Derived, class Face, const IID& Id>
class DispatchableObject : public Face, public IDispatch {
public:
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override
    {
        return answerQuery(iid, Id, static_cast<Face*>(this), static_cast<IDispatch*>(this), object);
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return fRefs.add(); }
    ULONG STDMETHODCALLTYPE Release() override { return fRefs.release(static_cast<Derived*>(this)); }

    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override
    {
        if (!count)
            return E_POINTER;
        *count = 0;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override
    {
        return DISP_E_MEMBERNOTFOUND;
    }

protected:
    DispatchableObject() = default;
    DispatchableObject(const DispatchableObject&) : Face(), IDispatch() { }
    ~DispatchableObject() = default;

private:
    RefCount fRefs;
};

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
