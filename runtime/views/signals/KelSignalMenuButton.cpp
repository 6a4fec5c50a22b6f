// The signal menu entry: a menu entry whose choice fires its signal.
#include <KelSignalMenuButton.hpp>

#include <viewsregister.hpp>

KelSignalMenuButton::KelSignalMenuButton(const KelSignalMenuButton& other) : KelMenuButton(other)
{
}

KelSignalMenuButton& KelSignalMenuButton::operator=(const KelSignalMenuButton& other)
{
    if (&other == this)
        return *this;
    KelProbeCompressor compress(*this, kelScopeDeep, true);
    KelMenuButton::operator=(other);
    return *this;
}

KelSignalMenuButton::~KelSignalMenuButton()
{
    disconnect(true, true);
}

void KelSignalMenuButton::menuSelected(unsigned int)
{
    fSignal.fireProbes();
}

KEL_FNOFT_H(KelSignalMenuButton)
KEL_FNOFT_T(KelSignalMenuButton)
KEL_FNOFT_ET(KelSignalMenuButton)
KEL_FNOPT_H(KelSignalMenuButton, KelMenuButton, 0)
KEL_FNOPT_T(KelSignalMenuButton)
KEL_FIOFT_H(KelSignalMenuButton)
KEL_FIOFT_V(KelSignalMenuButton, KelSignal, 0)
KEL_FIOFT_T(KelSignalMenuButton)
KEL_FIOFT_E(KelSignalMenuButton, fSignal)
KEL_FIOFT_ET(KelSignalMenuButton)
KEL_FIOPT_H(KelSignalMenuButton, KelMenuButton, 1)
KEL_FIOPT_E(KelSignalMenuButton, 0, 0)
KEL_FIOPT_T(KelSignalMenuButton)

KEL_CTC(KelSignalMenuButton, 0, KEL_VIEWS)
KEL_CREATE(KelSignalMenuButton)
KEL_GET_MO(KelSignalMenuButton)
