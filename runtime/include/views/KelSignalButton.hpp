// KelSignalButton, the native push button that stands for a signal member
// of an object: each press fires the probes of its own fSignal, which the
// signal's default-view mapping joins to the object's signal. No value is
// sent through the bridge and no function is called.
#pragma once

#include <button.hpp>
#include <viewsglue.hpp>

#include <interact.hpp>
#include <signal.hpp>

class KelSignalButton : public KelButtonView, public KelBridge {
public:
    KelSignalButton();
    // The button and bridge parts; the copy gets a signal of its own.
    KelSignalButton(const KelSignalButton& other);
    // The button and bridge parts only: the signal, and with it whatever
    // listens to it, stays the target's.
    KelSignalButton& operator=(const KelSignalButton& other);
    ~KelSignalButton() override;

    KEL_GET_SDO(KelSignalButton)
    KEL_SET_EQUALTO(KelSignalButton)

    using KelButtonView::getProperties;
    KelTable& getProperties(bool edit) override;
    KelBridge* getBridge() override { return this; }
    using KelView::state;
    bool state(KelInteractorState which, bool on) override;
    using KelButtonView::setProperties;
    void setProperties(KelTable& instance, KelTable& local, bool edit) override;
    KelString getPrettyName() override;
    void buttonPressed() override;

    // --- the bridge's operations
    KelInteractor* getInteractor() override { return this; }

    KelSignal fSignal { -1 };
};
