// The class library's handle maps: for each thread, which object stands for
// a handle. A permanent object is one made by its owner and attached; a
// temporary one is made by FromHandle for a handle without a permanent
// object, owns nothing, and is deleted when the thread's temporary maps are
// unlocked (at idle time).
#pragma once

#include <platform/afx_dc.hpp>
#include <platform/afx_menu.hpp>
#include <platform/afx_wnd.hpp>

#include <functional>
#include <map>
#include <unordered_map>
#include <utility>

namespace tw::afx {

template <class Object, class Handle>
class HandleMap {
public:
    Object* permanent(Handle handle) const
    {
        auto it = fPermanent.find(handle);
        return it == fPermanent.end() ? nullptr : it->second;
    }
    bool attach(Handle handle, Object* object) { return fPermanent.emplace(handle, object).second; }
    void detach(Handle handle, const Object* object)
    {
        auto it = fPermanent.find(handle);
        if (it != fPermanent.end() && it->second == object)
            fPermanent.erase(it);
    }
    // The temporary object of the handle, made by `make` the first time.
    template <class Make>
    Object* temporary(Handle handle, Make make)
    {
        auto it = fTemporary.find(handle);
        if (it != fTemporary.end())
            return it->second;
        Object* made = make();
        fTemporary.emplace(handle, made);
        return made;
    }
    // The permanent object of the handle, else its temporary one.
    template <class Make>
    Object* find(Handle handle, Make make)
    {
        if (!handle)
            return nullptr;
        if (Object* object = permanent(handle))
            return object;
        return temporary(handle, make);
    }
    // Makes `object` the handle's permanent object and stores the handle in
    // its `field`; refused for a null handle, an object that holds one, or a
    // handle that has an object.
    bool attachTo(Handle handle, Object* object, Handle& field)
    {
        if (!handle || field || !attach(handle, object))
            return false;
        field = handle;
        return true;
    }
    Handle detachFrom(const Object* object, Handle& field)
    {
        Handle handle = field;
        if (handle)
            detach(handle, object);
        field = nullptr;
        return handle;
    }
    // Deletes the temporary objects; `release` lets go of the handle first.
    template <class Release>
    bool deleteTemporaries(Release release)
    {
        auto temporaries = std::move(fTemporary);
        fTemporary.clear();
        for (auto& [handle, object] : temporaries) {
            release(*object);
            delete object;
        }
        return !temporaries.empty();
    }

private:
    std::unordered_map<Handle, Object*> fPermanent;
    std::unordered_map<Handle, Object*> fTemporary;
};

// The GDI's objects are found by handle and by the class asked for, so that
// CPen::FromHandle answers a CPen.
class GdiMap {
public:
    CGdiObject* permanent(HGDIOBJ handle) const
    {
        auto it = fPermanent.find(handle);
        return it == fPermanent.end() ? nullptr : it->second;
    }
    bool attach(HGDIOBJ handle, CGdiObject* object) { return fPermanent.emplace(handle, object).second; }
    void detach(HGDIOBJ handle, const CGdiObject* object)
    {
        auto it = fPermanent.find(handle);
        if (it != fPermanent.end() && it->second == object)
            fPermanent.erase(it);
    }
    template <class T>
    T* fromHandle(HGDIOBJ handle)
    {
        if (!handle)
            return nullptr;
        CGdiObject* object = permanent(handle);
        if (object && object->IsKindOf(RUNTIME_CLASS(T)))
            return static_cast<T*>(object);
        auto key = std::make_pair(handle, RUNTIME_CLASS(T));
        auto it = fTemporary.find(key);
        if (it != fTemporary.end())
            return static_cast<T*>(it->second);
        T* made = new T;
        made->m_hObject = handle;
        fTemporary.emplace(key, made);
        return made;
    }
    bool deleteTemporaries()
    {
        auto temporaries = std::move(fTemporary);
        fTemporary.clear();
        for (auto& [key, object] : temporaries) {
            object->m_hObject = nullptr;
            delete object;
        }
        return !temporaries.empty();
    }

private:
    std::unordered_map<HGDIOBJ, CGdiObject*> fPermanent;
    std::map<std::pair<HGDIOBJ, CRuntimeClass*>, CGdiObject*> fTemporary;
};

struct ThreadMaps {
    HandleMap<CWnd, HWND> windows;
    HandleMap<CDC, HDC> contexts;
    HandleMap<CMenu, HMENU> menus;
    GdiMap gdi;
    int lockCount { 0 };

    ~ThreadMaps() { deleteTemporaries(); }
    bool deleteTemporaries();
};

// The calling thread's maps.
ThreadMaps& threadMaps();

// The pointer as the caller has it, so that a member called on a null
// object (as the class library's callers may do with GetSafeHwnd) can test
// it without the compiler assuming it away.
template <class T>
inline const T* opaque(const T* pointer)
{
    asm volatile("" : "+r"(pointer));
    return pointer;
}

} // namespace tw::afx
