// The signal button: a native push button whose press fires its signal.
#include <KelSignalButton.hpp>

#include <viewsregister.hpp>

#include <table.hpp>

namespace {

const KelAtom kInteractorName("Signal Button");

} // namespace

KelSignalButton::KelSignalButton()
{
    setInteractorName(kInteractorName);
    setEditorView(true);
}

KelSignalButton::KelSignalButton(const KelSignalButton& other) : KelButtonView(other), KelBridge(other)
{
}

KelSignalButton& KelSignalButton::operator=(const KelSignalButton& other)
{
    if (&other == this)
        return *this;
    KelProbeCompressor compress(*this, kelScopeDeep, true);
    KelButtonView::operator=(other);
    KelBridge::operator=(other);
    return *this;
}

KelSignalButton::~KelSignalButton()
{
    disconnect(true, true);
}

bool KelSignalButton::state(KelInteractorState which, bool on)
{
    const bool result = KelView::state(which, on);
    stateChanged(which, on);
    return result;
}

KelString KelSignalButton::getPrettyName()
{
    return KelString("Button");
}

void KelSignalButton::buttonPressed()
{
    fSignal.fireProbes();
}

KelTable& KelSignalButton::getProperties(bool edit)
{
    KelTable& table = KelButtonView::getProperties(edit);
    getBridgeProperties(table, edit);
    return table;
}

void KelSignalButton::setProperties(KelTable& instance, KelTable& local, bool edit)
{
    KelButtonView::setProperties(instance, local, edit);
    setBridgeProperties(instance, local, edit);
}

KEL_FNOFT_H(KelSignalButton)
KEL_FNOFT_T(KelSignalButton)
KEL_FNOFT_ET(KelSignalButton)
KEL_FNOPT_H(KelSignalButton, KelButtonView, 0)
KEL_FNOPT_T(KelSignalButton)
KEL_FIOFT_H(KelSignalButton)
KEL_FIOFT_V(KelSignalButton, KelSignal, 0)
KEL_FIOFT_T(KelSignalButton)
KEL_FIOFT_E(KelSignalButton, fSignal)
KEL_FIOFT_ET(KelSignalButton)
KEL_FIOPT_H(KelSignalButton, KelButtonView, 1)
KEL_FIOPT_E(KelSignalButton, 0, 0)
KEL_FIOPT_T(KelSignalButton)

KEL_CTC(KelSignalButton, 0, KEL_VIEWS)
KEL_CREATE(KelSignalButton)
KEL_GET_MO(KelSignalButton)
