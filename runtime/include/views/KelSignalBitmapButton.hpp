// KelSignalBitmapButton, the picture button that stands for a signal member
// of an object: each press fires the probes of its own fSignal and does
// nothing else (no value to an editor, no sButtonPushed).
#pragma once

#include <pictbtn.hpp>
#include <viewsglue.hpp>

#include <signal.hpp>

class KelSignalBitmapButton : public KelPictureButton {
public:
    KelSignalBitmapButton() = default;
    // The picture-button part; the copy gets a signal of its own.
    KelSignalBitmapButton(const KelSignalBitmapButton& other);
    // The picture-button part only; the signal stays the target's.
    KelSignalBitmapButton& operator=(const KelSignalBitmapButton& other);
    ~KelSignalBitmapButton() override;

    KEL_GET_SDO(KelSignalBitmapButton)
    KEL_SET_EQUALTO(KelSignalBitmapButton)

    void pushButtonPressed() override;

    KelSignal fSignal { -1 };
};
