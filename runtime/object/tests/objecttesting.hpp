// What the object library's tests share: a listener that logs its name when
// its probe fires (and runs what its test gives it to do), and a capture of
// the debug flavour's assertion reports.
#pragma once

#include <keldebug.hpp>
#include <probeobj.hpp>

#include <functional>
#include <string>
#include <vector>

namespace objecttesting {

class Listener : public KelProbeObject {
public:
    Listener(std::string name, std::vector<std::string>& log) : fName(std::move(name)), fLog(&log) { }

    void heard(KelProbeObject*)
    {
        fLog->push_back(fName);
        if (fAction)
            fAction();
    }

    // Puts this listener's probe on the object.
    long listenTo(KelProbeObject& object)
    {
        fHeard.push_back(&object);
        return object.addProbe(callback(), this, 0x7FFF);
    }
    // Takes its probes off the objects it listens to, which must still live.
    void forget()
    {
        for (KelProbeObject* object : fHeard)
            object->removeProbe(callback(), this);
        fHeard.clear();
    }

    static KelProbeCallback callback() { return static_cast<KelProbeCallback>(&Listener::heard); }

    std::string fName;
    std::vector<std::string>* fLog;
    std::function<void()> fAction;
    std::vector<KelProbeObject*> fHeard;
};

#ifdef KEL_DEBUG
inline constexpr bool kDebugFlavour = true;
#else
inline constexpr bool kDebugFlavour = false;
#endif

// The details of the assertions reported while it lives.
class ReportCapture {
public:
    ReportCapture() : fWasFailed(kel::debug::assertionFailed())
    {
        details().clear();
        kel::debug::setReportHook(&record);
    }
    ~ReportCapture()
    {
        kel::debug::setReportHook(nullptr);
        kel::debug::setAssertionFailed(fWasFailed);
    }
    ReportCapture(const ReportCapture&) = delete;
    ReportCapture& operator=(const ReportCapture&) = delete;

    const std::vector<std::string>& all() const { return details(); }

private:
    static std::vector<std::string>& details()
    {
        static std::vector<std::string> captured;
        return captured;
    }
    static void record(const char*, int, const char* condition, const char* detail)
    {
        details().push_back(detail ? detail : condition);
    }

    bool fWasFailed;
};

} // namespace objecttesting
