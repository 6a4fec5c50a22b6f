// Observed values and scripted listeners for the probe tests: a listener logs
// its name when called and then runs whatever its test gave it to do.
#pragma once

#include "probeobj.hpp"

#include <functional>
#include <string>
#include <vector>

namespace probetesting {

// Follows the change protocol of the framework's setters.
class Value : public KelProbeObject {
public:
    void set(int value)
    {
        fValue = value;
        markChange();
        fireProbes();
    }
    int fValue { 0 };
};

class Listener : public KelProbeObject {
public:
    Listener(std::string name, std::vector<std::string>& log) : fName(std::move(name)), fLog(&log) { }

    void onChange(KelProbeObject* changed)
    {
        fLog->push_back(fName);
        fLastChanged = changed;
        // A copy, so that an action may replace itself.
        if (std::function<void()> action = fAction)
            action();
    }
    // Another function of the same listener, to tell callbacks apart.
    void onOther(KelProbeObject*) { fLog->push_back(fName + "'"); }

    std::string fName;
    std::vector<std::string>* fLog;
    KelProbeObject* fLastChanged { nullptr };
    std::function<void()> fAction;
};

inline KelProbeCallback onChange()
{
    return static_cast<KelProbeCallback>(&Listener::onChange);
}

inline KelProbeCallback onOther()
{
    return static_cast<KelProbeCallback>(&Listener::onOther);
}

// The table index of every entry of a list, from its head.
inline std::vector<long> entriesOf(long head)
{
    std::vector<long> indices;
    if (head == -1)
        return indices;
    KelProbeListController::Lock lock;
    for (KelProbeListIterator it(head); it; ++it)
        indices.push_back(it.currentIndex());
    return indices;
}

// A copy of the entry at the head of a list.
inline KelProbeEntry headEntry(long head)
{
    KelProbeListController::Lock lock;
    KelProbeListIterator it(head);
    return *it.getCurrent();
}

} // namespace probetesting
