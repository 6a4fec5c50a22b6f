// Test doubles for the primitive tests: a framework object that keeps its
// own count by the object layer's rule and reports its death, and a listener
// that runs a scripted action when it is called.
#pragma once

#include "probeobj.hpp"

#include <functional>

namespace primitivetesting {

// Counts as the object layer does: an inline object starts at 1 and is never
// deleted through its count; a heap object starts at 0 and deletes itself
// when a release finds the count at 1.
class Counted : public KelProbeObject {
public:
    explicit Counted(bool* died = nullptr) : fDied(died), fRefCount(isInline() ? 1 : 0) { }
    ~Counted() override
    {
        if (fDied)
            *fDied = true;
    }

    unsigned long getRefCount() const override { return fRefCount; }
    unsigned long incrementRefCount() override
    {
        ++fIncrements;
        return ++fRefCount;
    }
    unsigned long decrementRefCount() override
    {
        ++fDecrements;
        if (!isInline() && fRefCount == 1) {
            fRefCount = 0;
            delete this;
            return 0;
        }
        if (fRefCount < 2)
            return fRefCount;
        return --fRefCount;
    }
    void refresh() override
    {
        ++fRefreshes;
        setIsLoaded(true);
    }
    // Follows the framework's setter protocol.
    void change()
    {
        markChange();
        fireProbes();
    }

    bool* fDied;
    unsigned long fRefCount;
    int fIncrements { 0 };
    int fDecrements { 0 };
    int fRefreshes { 0 };
};

class Listener : public KelProbeObject {
public:
    void onChange(KelProbeObject* changed)
    {
        ++fCalls;
        fLastChanged = changed;
        if (std::function<void()> action = fAction)
            action();
    }
    static KelProbeCallback callback() { return static_cast<KelProbeCallback>(&Listener::onChange); }

    int fCalls { 0 };
    KelProbeObject* fLastChanged { nullptr };
    std::function<void()> fAction;
};

} // namespace primitivetesting
