// Reference handles: KelRef<T> points at one framework object, keeps it alive
// through the object's own count, and is itself observable. While somebody
// listens to a handle, the handle forwards every change of its referent to
// them, and it announces a change of its own when it is re-pointed. The
// counting and probe logic lives once in KelRefBase; the template adds the
// typed pointer. Every accessor goes through the virtual getValue and
// setValue, which the per-client handles override.
#pragma once

#include "classglue.hpp"
#include "keldata.hpp"
#include "kelfwd.hpp"
#include "probeobj.hpp"

#include <cstdint>

class KelRefBase : public KelProbeObject {
public:
    KelMetaObject* kelGetMetaObject() const override = 0;
    void turnProbesOff(KelProbeObjectScope scope) override;
    void turnProbesOn(bool fire, KelProbeObjectScope scope) override;
    void fireProbes() override;
    bool isIndirect() const override;
    void setProbeID(long id) override;
    // The referent, loaded first when it is persistent.
    virtual KelProbeObject* getRef() const;

    // Points the handle at newRef; slot is the derived class's pointer field.
    void setRef(KelProbeObject* newRef, KelProbeObject*& slot) { repoint(newRef, slot); }

    // Neither loads a persistent referent.
    bool isNull() const { return getPtr() == nullptr; }
    bool operator!() const { return isNull(); }

protected:
    KelRefBase() : KelProbeObject(-1) { }
    ~KelRefBase() override = 0;

    // Every re-pointing ends here. The new referent is counted and watched
    // before the listeners run; the old one is released after they return.
    template <class P>
    void repoint(P* newRef, P*& slot)
    {
        KelProbeObject* release = nullptr;
        if (beginRepoint(slot, newRef, release))
            slot = newRef;
        endRepoint(release);
    }
    // Releases the referent without notifying anybody.
    template <class P>
    void destroy(P*& slot)
    {
        release(slot);
        slot = nullptr;
    }
    // The callback of the probe on the referent.
    void refChanged(KelProbeObject* changed);

private:
    // The pointer field, untyped.
    virtual KelProbeObject* getPtr() const = 0;

    // Steps up to the store; false when newRef is the current referent.
    bool beginRepoint(KelProbeObject* current, KelProbeObject* newRef, KelProbeObject*& toRelease);
    void endRepoint(KelProbeObject* toRelease);
    void release(KelProbeObject* referent);
    void watch(KelProbeObject* referent);
    void unwatch(KelProbeObject* referent);
    // Turns the referent's probes back on for every compression this handle
    // passed on to it and has not taken back.
    void returnCompressions(KelProbeObject* referent);

    static constexpr int kMaxPassedCompressions = 15;

    long fReferentProbe { -1 };
    // The scopes of the compressions passed on to the current referent, three
    // bits each, newest in the lowest bits.
    std::uint64_t fPassedScopes { 0 };
    std::uint8_t fPassedCount { 0 };
    bool fNotCounted { false };
    bool fFiring { false };
};

template <class T>
class KelRef : public KelRefBase {
public:
    // A new handle has no listeners: nothing fires and no probe is put on p.
    KelRef(const T* p = nullptr) { KelRef<T>::setValue(const_cast<T*>(p), nullptr); }
    // Reads the other through its accessors, which load a persistent
    // referent.
    KelRef(const KelRef<T>& other) : KelRefBase() { KelRef<T>::setValue(static_cast<T*>(other), nullptr); }
    ~KelRef() override { destroy(fPointer); }

    KelRef<T>& operator=(const T* p)
    {
        setValue(const_cast<T*>(p), nullptr);
        return *this;
    }
    // No test for self-assignment: re-assigning fires the listeners.
    KelRef<T>& operator=(const KelRef<T>& other)
    {
        T* p = other;
        setValue(p, nullptr);
        return *this;
    }

    operator T*() const { return getValue(nullptr); }
    T* operator->() const { return getValue(nullptr); }
    // No test for an empty handle: callers test isNull first.
    T& operator*() const { return *getValue(nullptr); }

    KelMetaObject* kelGetMetaObject() const override
    {
        if (T* referent = getValue(nullptr))
            return referent->kelGetMetaObject();
        return kelClassMetaObject<T>();
    }
    // Another handle gives its referent; an object of another class is
    // ignored.
    void setEqualTo(const KelProbeObject& other) override
    {
        T* p = nullptr;
        if (acceptable(&other, p))
            setValue(p, nullptr);
    }
    KelData& getKelData(KelData& value) const override
    {
        if (T* referent = getValue(nullptr))
            return referent->getKelData(value);
        value.setType(kelProbeObjectType);
        return value;
    }
    // A null object empties the handle; one of another class is ignored.
    void setKelData(const KelData& value) override
    {
        T* p = nullptr;
        if (acceptable(static_cast<KelProbeObject*>(value), p))
            setValue(p, nullptr);
    }
    bool isPrimitive() const override
    {
        if (T* referent = getValue(nullptr))
            return referent->isPrimitive();
        return kelMetaObjectIsPrimitive(kelClassMetaObject<T>());
    }

    // The client is ignored: a plain handle has one referent for all.
    virtual T* const& getValue(KelClient* client = nullptr) const
    {
        (void)client;
        getRef();
        return fPointer;
    }
    virtual void setValue(T* const& p, KelClient* client = nullptr)
    {
        (void)client;
        repoint(p, fPointer);
    }

private:
    KelProbeObject* getPtr() const override { return fPointer; }

    static bool acceptable(const KelProbeObject* object, T*& p)
    {
        if (!object)
            return true;
        if (const auto* handle = dynamic_cast<const KelRefBase*>(object))
            object = handle->getRef();
        if (!object)
            return true;
        p = const_cast<T*>(dynamic_cast<const T*>(object));
        return p != nullptr;
    }

    T* fPointer { nullptr };
};

// The classes whose handles the core library instantiates.
#define KEL_CORE_REF_CLASSES(X)                                                                   \
    KEL_CORE_NUMBER_CLASSES(X)                                                                    \
    X(KelEnumeration)                                                                             \
    X(KelAtomString)                                                                              \
    X(KelDataObject)                                                                              \
    X(KelProbeObject)                                                                             \
    X(KelSignal)                                                                                  \
    X(KelString)                                                                                  \
    X(KelFilePath)

KEL_CORE_REF_CLASSES(KEL_DECLARE_REF_INSTANCE)
