// The signal bitmap button: a picture button whose press fires its signal.
#include <KelSignalBitmapButton.hpp>

#include <viewsregister.hpp>

KelSignalBitmapButton::KelSignalBitmapButton(const KelSignalBitmapButton& other) : KelPictureButton(other)
{
}

KelSignalBitmapButton& KelSignalBitmapButton::operator=(const KelSignalBitmapButton& other)
{
    if (&other == this)
        return *this;
    KelProbeCompressor compress(*this, kelScopeDeep, true);
    KelPictureButton::operator=(other);
    return *this;
}

KelSignalBitmapButton::~KelSignalBitmapButton()
{
    disconnect(true, true);
}

void KelSignalBitmapButton::pushButtonPressed()
{
    fSignal.fireProbes();
}

KEL_FNOFT_H(KelSignalBitmapButton)
KEL_FNOFT_T(KelSignalBitmapButton)
KEL_FNOFT_ET(KelSignalBitmapButton)
KEL_FNOPT_H(KelSignalBitmapButton, KelPictureButton, 0)
KEL_FNOPT_T(KelSignalBitmapButton)
KEL_FIOFT_H(KelSignalBitmapButton)
KEL_FIOFT_V(KelSignalBitmapButton, KelSignal, 0)
KEL_FIOFT_T(KelSignalBitmapButton)
KEL_FIOFT_E(KelSignalBitmapButton, fSignal)
KEL_FIOFT_ET(KelSignalBitmapButton)
KEL_FIOPT_H(KelSignalBitmapButton, KelPictureButton, 1)
KEL_FIOPT_E(KelSignalBitmapButton, 0, 0)
KEL_FIOPT_T(KelSignalBitmapButton)

KEL_CTC(KelSignalBitmapButton, 0, KEL_VIEWS)
KEL_CREATE(KelSignalBitmapButton)
KEL_GET_MO(KelSignalBitmapButton)
