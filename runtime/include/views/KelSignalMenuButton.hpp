// KelSignalMenuButton, the menu entry that stands for a signal member of an
// object: choosing it fires the probes of its own fSignal and does nothing
// else (no pressed state to an editor).
#pragma once

#include <boundmenu.hpp>
#include <viewsglue.hpp>

#include <signal.hpp>

class KelSignalMenuButton : public KelMenuButton {
public:
    KelSignalMenuButton() = default;
    // The entry part; the copy gets a signal of its own.
    KelSignalMenuButton(const KelSignalMenuButton& other);
    // The entry part only; the signal stays the target's.
    KelSignalMenuButton& operator=(const KelSignalMenuButton& other);
    ~KelSignalMenuButton() override;

    KEL_GET_SDO(KelSignalMenuButton)
    KEL_SET_EQUALTO(KelSignalMenuButton)

    void menuSelected(unsigned int id) override;

    KelSignal fSignal { -1 };
};
