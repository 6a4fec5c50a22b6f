// Per-client values: one object with one identity, one default and one probe
// list, behind which every client that touches it gets a private value object
// of the same class, made from the default on first use. KelNS<T> forwards
// T's operations to the current client's value; KelNSPrim<T> is the concrete
// form of the core's primitive classes, with one storage list per class, and
// KelNSEnumT<T> and KelNSObj<T> are that form for enumerations and handles.
#pragma once

#include "atomstring.hpp"
#include "dataobject.hpp"
#include "filepath.hpp"
#include "kelnum.hpp"
#include "kelref.hpp"
#include "nslist.hpp"
#include "signal.hpp"
#include "string.hpp"

#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

namespace kelns {

// The object whose getValue answers its own part on this thread: the default
// is read through T's own code, which reaches the value through the virtual
// getValue (the strings do), so that call must not answer a client's value.
// Read by every per-client getValue, so it is defined once, in the core, and
// reached at a fixed offset from the thread pointer.
[[gnu::tls_model("initial-exec")]] extern constinit thread_local const void* tOwnPartReader;

class OwnPartScope {
public:
    explicit OwnPartScope(const void* object) : fSaved(tOwnPartReader) { tOwnPartReader = object; }
    ~OwnPartScope() { tOwnPartReader = fSaved; }
    OwnPartScope(const OwnPartScope&) = delete;
    OwnPartScope& operator=(const OwnPartScope&) = delete;

private:
    const void* fSaved;
};

} // namespace kelns

template <class T>
class KelNS : public T {
public:
    // What T's getValue answers and its setValue takes.
    using Value = std::remove_cvref_t<decltype(std::declval<const T&>().getValue(nullptr))>;

    // The clients' values of one class T, keyed by (object, client). A value
    // stays at its address until its entry is removed.
    class List : public KelNSListBase {
    public:
        List() { joinRegistry(); }
        ~List() override
        {
            leaveRegistry();
            // Values die outside the map: one that holds the last reference
            // to an object may bring that object's own removal back here.
            Map doomed;
            {
                Lock lock(*this);
                doomed.swap(fMap);
                noteRemoval();
            }
        }

        // The value of (object, client), made from the object's default when
        // absent; a null client is the current one.
        T* valueFor(KelNS<T>* object, KelClient* client)
        {
            const KelNSKey key = keyOf(object, client);
            // A selection or an edit reads and writes a few values many
            // times over: each thread remembers its last look-ups, good
            // until any value of any list is removed.
            if (void* value = rememberedValue(key))
                return static_cast<T*>(value);
            Lock lock(*this);
            const unsigned long removalsNow = removals();
            auto found = fMap.find(key);
            T* value = nullptr;
            if (found != fMap.end()) {
                value = &found->second;
            } else {
                value = &fMap.try_emplace(key, object->getDefaultValue()).first->second;
                object->fireProbes();
            }
            remember(key, value, removalsNow);
            return value;
        }
        // The value of (object, client) when it exists; creates nothing.
        T* existingValue(const KelNS<T>* object, KelClient* client) const
        {
            const KelNSKey key = keyOf(const_cast<KelNS<T>*>(object), client);
            if (void* value = rememberedValue(key))
                return static_cast<T*>(value);
            Lock lock(*this);
            const unsigned long removalsNow = removals();
            auto found = fMap.find(key);
            if (found == fMap.end())
                return nullptr;
            T* value = const_cast<T*>(&found->second);
            remember(key, value, removalsNow);
            return value;
        }
        bool hasValue(const KelNS<T>* object, KelClient* client) const { return existingValue(object, client); }
        void removeClient(KelClient* client) override
        {
            Lock lock(*this);
            std::vector<typename Map::node_type> doomed;
            for (auto it = fMap.begin(); it != fMap.end();) {
                auto entry = it++;
                if (entry->first.client() == client)
                    doomed.push_back(fMap.extract(entry));
            }
            if (!doomed.empty())
                noteRemoval();
        }
        bool removeKey(KelNSKey& key) override
        {
            Lock lock(*this);
            auto doomed = fMap.extract(key);
            if (doomed.empty())
                return false;
            noteRemoval();
            return true;
        }

    protected:
        void removeAllKeysOf(void* object) override
        {
            if (fMap.empty())
                return;
            std::vector<typename Map::node_type> doomed;
            const std::size_t bucket = fMap.bucket(KelNSKey::exact(object, nullptr));
            std::vector<KelNSKey> keys;
            for (auto it = fMap.begin(bucket); it != fMap.end(bucket); ++it) {
                if (it->first.object() == object)
                    keys.push_back(it->first);
            }
            for (const KelNSKey& key : keys)
                doomed.push_back(fMap.extract(key));
            if (!doomed.empty())
                noteRemoval();
        }

    private:
        using Map = std::unordered_map<KelNSKey, T, KelNSKeyHash>;

        // As KelNSKey(object, client), without a call into the core.
        static KelNSKey keyOf(KelNS<T>* object, KelClient* client)
        {
            return KelNSKey::exact(object, client ? client : KelProbeObject::fGetCurrentClient());
        }

        Map fMap;
    };

    // Defined below the class, so that an instance declared extern (of a
    // handle whose class a user of the header only names) is not made where
    // it is merely constructed.
    KelNS();
    KelNS(const T& value);
    // The other's default only; its clients' values stay its own.
    KelNS(const KelNS& other);
    // Removing the clients' values is the concrete class's task: it needs
    // the storage list, which only it knows.
    ~KelNS() override;

    KelNS& operator=(Value value)
    {
        this->setValue(value, nullptr);
        return *this;
    }
    // The other's current-client value becomes this object's.
    KelNS& operator=(const KelNS& other)
    {
        const Value value = other.getValue(nullptr);
        this->setValue(value, nullptr);
        return *this;
    }

    // A copy of the current client's value, without its probes.
    operator T() const { return T(getClientValue(nullptr)); }

    void setDefaultValue(Value value)
    {
        kelns::OwnPartScope own(this);
        T::setValue(value, nullptr);
    }
    bool valueExists(KelClient* client) const { return getStorage().hasValue(this, client); }

    // --- the probe-object protocol: the probe operations reach the current
    // client's value; the probe ID is the client's only while editors put or
    // take their probes (fProbeClientIsActive).
    void setEqualTo(const KelProbeObject& other) override
    {
        if (const auto* perClient = dynamic_cast<const KelNS<T>*>(&other)) {
            *this = *perClient;
            return;
        }
        T::setEqualTo(other);
    }
    long getProbeID(long index) const override
    {
        if (KelProbeObject::fProbeClientIsActive)
            return getClientValue(nullptr).getProbeID(index);
        return T::getProbeID(index);
    }
    void turnProbesOff(KelProbeObjectScope scope) override { getClientValue(nullptr).turnProbesOff(scope); }
    void turnProbesOn(bool fire, KelProbeObjectScope scope) override
    {
        getClientValue(nullptr).turnProbesOn(fire, scope);
    }
    // The current client's listeners, then the object's own.
    void fireProbes() override
    {
        // A value made just now has fired both already.
        T* value = static_cast<T*>(KelNSListBase::rememberedValueOf(currentKey(nullptr)));
        if (!value)
            value = getStorage().existingValue(this, nullptr);
        if (!value) {
            getClientValue(nullptr);
            return;
        }
        value->fireProbes();
        fireOwnProbes();
    }
    void markClean(KelProbeObjectScope scope) override { getClientValue(nullptr).markClean(scope); }
    bool objectHasChanged(KelProbeObjectScope scope) override
    {
        return getClientValue(nullptr).objectHasChanged(scope);
    }
    bool isInline() const override { return getClientValue(nullptr).isInline(); }
    unsigned long getRefCount() const override { return getClientValue(nullptr).getRefCount(); }
    unsigned long incrementRefCount() override { return getClientValue(nullptr).incrementRefCount(); }
    unsigned long decrementRefCount() override { return getClientValue(nullptr).decrementRefCount(); }
    void setRefCount(unsigned long count) override { getClientValue(nullptr).setRefCount(count); }
    bool syncData() override { return getClientValue(nullptr).syncData(); }
    void clearCompressChanged() override { getClientValue(nullptr).clearCompressChanged(); }
    void markChange() override { getClientValue(nullptr).markChange(); }
    bool controlsConcurrency() const override { return getClientValue(nullptr).controlsConcurrency(); }
    bool resolveConcurrencyConflict(KelConcurrencyInfo& info) const override
    {
        return getClientValue(nullptr).resolveConcurrencyConflict(info);
    }
    void setProbeID(long id) override
    {
        if (KelProbeObject::fProbeClientIsActive) {
            getClientValue(nullptr).setProbeID(id);
            return;
        }
        T::setProbeID(id);
    }
    unsigned short compressCount() const override { return getClientValue(nullptr).compressCount(); }
    void compressLock(bool on) override { getClientValue(nullptr).compressLock(on); }
    bool compressLock() const override { return getClientValue(nullptr).compressLock(); }

    // --- T's value pair, on the client's value
    const Value& getValue(KelClient* client = nullptr) const override
    {
        if (kelns::tOwnPartReader == this)
            return T::getValue(client);
        return getClientValue(client).getValue(nullptr);
    }
    // The client's value takes the value and fires its listeners; then the
    // object marks itself changed and fires its own.
    void setValue(const Value& value, KelClient* client = nullptr) override
    {
        getClientValue(client).setValue(value, nullptr);
        KelProbeClientActiveGuard ownProbes(false);
        KelProbeObject::markChange();
        T::fireProbes();
    }

    // A copy of the default, read from the object's own part.
    virtual Value getDefaultValue() const
    {
        kelns::OwnPartScope own(this);
        return Value(T::getValue(nullptr));
    }

protected:
    virtual List& getStorage() const = 0;

    T& getClientValue(KelClient* client) const
    {
        // A selection or an edit reads and writes a few values many times
        // over: what this thread remembers is read before the list is asked
        // for (a virtual call and a guarded static).
        const KelNSKey key = currentKey(client);
        if (void* value = KelNSListBase::rememberedValueOf(key))
            return *static_cast<T*>(value);
        return *getStorage().valueFor(const_cast<KelNS<T>*>(this), key.client());
    }

private:
    // The key of this object's value for the client; a null client is the
    // current one.
    KelNSKey currentKey(KelClient* client) const
    {
        return KelNSKey::exact(const_cast<KelNS<T>*>(this), client ? client : KelProbeObject::fGetCurrentClient());
    }
    void fireOwnProbes()
    {
        KelProbeClientActiveGuard ownProbes(false);
        T::fireProbes();
    }
};

template <class T>
class KelNSPrim : public KelNS<T> {
public:
    using Value = typename KelNS<T>::Value;
    using List = typename KelNS<T>::List;

    // Defined below the class, as KelNS's are.
    KelNSPrim();
    KelNSPrim(const T& value);
    KelNSPrim(const KelNSPrim& other);
    // No list keeps a value keyed by a dead object's address.
    ~KelNSPrim() override;

    KelNSPrim& operator=(const KelNSPrim& other)
    {
        KelNS<T>::operator=(static_cast<const KelNS<T>&>(other));
        return *this;
    }
    KelNSPrim& operator=(const KelNS<T>& other)
    {
        KelNS<T>::operator=(other);
        return *this;
    }
    // The current client's value as read back after the store.
    Value operator=(Value value)
    {
        KelNS<T>::operator=(value);
        return this->getValue(nullptr);
    }

    // The current client's value object; what is done to it reaches that
    // client's listeners only.
    T& operator*() const { return this->getClientValue(nullptr); }
    T* operator->() const { return &this->getClientValue(nullptr); }
    // Explicit: beside T's own conversion to its value, an implicit pointer
    // would make every arithmetic expression on a number ambiguous.
    explicit operator T*() const { return &this->getClientValue(nullptr); }

protected:
    List& getStorage() const override { return storage(); }

    // Made on first use and never destroyed: values of static duration in
    // other units remove themselves from it when they die at exit, in an
    // order no unit controls.
    static List& storage()
    {
        static List* const list = new List;
        return *list;
    }
};

template <class T>
KelNS<T>::KelNS() : T()
{
    this->setIsShared(false);
}

template <class T>
KelNS<T>::KelNS(const T& value) : T(value)
{
    this->setIsShared(false);
}

template <class T>
KelNS<T>::KelNS(const KelNS& other) : T(other.getDefaultValue())
{
    this->setIsShared(false);
}

template <class T>
KelNS<T>::~KelNS() = default;

template <class T>
KelNSPrim<T>::KelNSPrim() = default;

template <class T>
KelNSPrim<T>::KelNSPrim(const T& value) : KelNS<T>(value)
{
}

template <class T>
KelNSPrim<T>::KelNSPrim(const KelNSPrim& other) : KelNS<T>(other)
{
}

template <class T>
KelNSPrim<T>::~KelNSPrim()
{
    storage().removeObject(this);
}

// The per-client field of an enumeration (T a KelEnumT<E> of the object
// library) and of an object handle (T a KelRef<C>), as generated classes
// declare their unshared fields: "KelNSEnumT<KelEnumT<Color> >",
// "KelNSObj<KelRef<Customer> >". They behave as KelNSPrim<T>, whose storage
// list they share, keyed by object.
template <class T>
class KelNSEnumT : public KelNSPrim<T> {
public:
    using Value = typename KelNSPrim<T>::Value;
    using KelNSPrim<T>::KelNSPrim;
    using KelNSPrim<T>::operator=;
};

template <class T>
class KelNSObj : public KelNSPrim<T> {
public:
    using Value = typename KelNSPrim<T>::Value;
    using KelNSPrim<T>::KelNSPrim;
    using KelNSPrim<T>::operator=;
};

// The instances, made once in the core library.
#define KEL_NS_PRIM_CLASSES(X)                                                                    \
    KEL_CORE_NUMBER_CLASSES(X)                                                                    \
    X(KelAtomString)                                                                              \
    X(KelDataObject)                                                                              \
    X(KelFilePath)                                                                                \
    X(KelSignal)                                                                                  \
    X(KelString)

#define KEL_DECLARE_NS_PRIM(C)                                                                    \
    extern template class KelNS<C>;                                                               \
    extern template class KelNSPrim<C>;
KEL_NS_PRIM_CLASSES(KEL_DECLARE_NS_PRIM)
#undef KEL_DECLARE_NS_PRIM

// The per-client reference the core exports; other libraries derive their
// concrete per-client handles from the template and give them a list.
extern template class KelNS<KelRef<KelNum<bool>>>;
