// What an evaluation's steps share: a handler held for one step, and a
// cast remembered by the class of the object cast.
#pragma once

#include <probeobj.hpp>

#include <cstddef>

// Holds a handler for one step, counted as a reference handle counts its
// referent (an inline one is not counted), without being an observable
// object itself: a step is taken for every element of a list, and making
// and destroying a handle takes the probe table's lock each time.
template <class Handler>
class KelStepHandler {
public:
    explicit KelStepHandler(Handler* handler) : fHandler(handler), fCounted(handler && !handler->isInline())
    {
        if (fCounted)
            fHandler->incrementRefCount();
    }
    ~KelStepHandler()
    {
        if (fCounted)
            fHandler->decrementRefCount();
    }
    KelStepHandler(const KelStepHandler&) = delete;
    KelStepHandler& operator=(const KelStepHandler&) = delete;

    Handler* get() const { return fHandler; }
    explicit operator bool() const { return fHandler != nullptr; }

private:
    Handler* fHandler;
    bool fCounted;
};

// A dynamic cast from KelProbeObject to T, remembered by the object's table
// pointer: where T lies in an object, and whether it is one, depends only on
// the class (and part) that the table pointer names, and the objects a step
// meets are mostly of one or two classes. Keep one only while the classes
// cast cannot be unloaded (within one evaluation).
template <class T>
class KelCastByTable {
public:
    void clear() { fCount = 0; }
    T* cast(KelProbeObject* object)
    {
        if (!object)
            return nullptr;
        const void* table = *reinterpret_cast<const void* const*>(object);
        for (int i = 0; i < fCount; ++i) {
            if (fEntries[i].fTable == table)
                return at(object, fEntries[i]);
        }
        T* cast = dynamic_cast<T*>(object);
        Entry& entry = fEntries[fCount < kEntries ? fCount++ : (fNext++ % kEntries)];
        entry.fTable = table;
        entry.fIsT = cast != nullptr;
        entry.fOffset = cast ? reinterpret_cast<char*>(cast) - reinterpret_cast<char*>(object) : 0;
        return cast;
    }

private:
    struct Entry {
        const void* fTable;
        std::ptrdiff_t fOffset;
        bool fIsT;
    };
    static T* at(KelProbeObject* object, const Entry& entry)
    {
        return entry.fIsT ? reinterpret_cast<T*>(reinterpret_cast<char*>(object) + entry.fOffset) : nullptr;
    }
    static constexpr int kEntries = 4;
    Entry fEntries[kEntries] {};
    int fCount { 0 };
    unsigned fNext { 0 };
};
