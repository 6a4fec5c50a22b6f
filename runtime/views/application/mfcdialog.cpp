// The local screen's dialog: each call goes to the shell that shows it.
#include <mfcdialog.hpp>

#include <object.hpp>

// The shell may be null. Each member below tests fShell first, so without a shell a command does
// nothing and a query gives a fixed fallback.
KelMfcDialog::KelMfcDialog(KelShell* shell) : fShell(shell) { }

// The copy refers to the same shell as the original, so a call on either dialog acts on the same
// window.
KelMfcDialog::KelMfcDialog(const KelMfcDialog& other) : KelDialog(other), fShell(other.fShell) { }

KelMfcDialog& KelMfcDialog::operator=(const KelMfcDialog& other)
{
    if (&other == this)
        return *this;
    KelDialog::operator=(other);
    fShell = other.fShell;
    return *this;
}

KelMfcDialog::~KelMfcDialog() = default;

void KelMfcDialog::show()
{
    if (fShell)
        fShell->showView();
}

void KelMfcDialog::hide()
{
    if (fShell)
        fShell->hideView();
}

void KelMfcDialog::disable()
{
    if (fShell)
        fShell->disableView();
}

void KelMfcDialog::enable()
{
    if (fShell)
        fShell->enableView();
}

bool KelMfcDialog::isShown()
{
    // False means either that the view is hidden or that there is no shell; the other yes-or-no
    // queries merge the two cases in the same way.
    return fShell && fShell->viewIsShowing();
}

bool KelMfcDialog::isEnabled()
{
    return fShell && fShell->viewIsEnabled();
}

void KelMfcDialog::bringToTop(bool activate)
{
    if (fShell)
        fShell->bringToTop(activate);
}

void KelMfcDialog::setFocus()
{
    if (fShell)
        fShell->setFocus();
}

void KelMfcDialog::setTitle(const KelString& title)
{
    if (fShell)
        fShell->setTitle(KelAtom(static_cast<const char*>(title)));
}

bool KelMfcDialog::state(KelInteractorState which, bool on)
{
    return fShell && fShell->state(which, on);
}

void KelMfcDialog::close(KelCloseType type)
{
    // Leaving here keeps the kelCloseCancel fallback of getCloseType() from being taken for a real
    // answer below.
    if (!fShell)
        return;
    // These two types don't say how to close, so the shell's own close type decides. With
    // kelCloseAsShell and a shell set to kelCloseOK, okView() runs. A type that is still neither
    // OK nor Cancel after this closes nothing.
    if (type == kelCloseAsShell || type == kelCloseDisconnected)
        type = getCloseType();
    if (type == kelCloseOK)
        fShell->okView();
    else if (type == kelCloseCancel)
        fShell->cancelView();
}

void KelMfcDialog::setBounds(const KelRect& bounds, bool move, bool size, bool repaint)
{
    if (fShell)
        fShell->setBounds(bounds, move, size, repaint);
}

KelObject* KelMfcDialog::getObject()
{
    return fShell ? static_cast<KelObject*>(fShell->getClassEdited()) : nullptr;
}

KelString KelMfcDialog::getWindowName()
{
    return fShell ? fShell->getWindowName() : KelString();
}

void* KelMfcDialog::getNativeDialog()
{
    // The pointer is turned into a KelShell* before it becomes void*, so a caller must cast it
    // back to exactly KelShell*, not to a derived class.
    return static_cast<KelShell*>(fShell);
}

KelModality KelMfcDialog::getModality()
{
    return fShell ? fShell->getModality() : kelModelessModality;
}

void KelMfcDialog::setModality(KelModality modality)
{
    if (fShell)
        fShell->setModality(modality);
}

void KelMfcDialog::removeCallbacks()
{
    // The base drops its callbacks before the shell is tested, so they go even when there is no
    // shell.
    KelDialog::removeCallbacks();
    if (!fShell)
        return;
    fShell->fDoneCallback = nullptr;
    fShell->fCloseCallback = nullptr;
    fShell->fValidateCallback = nullptr;
    // The data pointer is cleared along with the three callbacks, so the shell keeps no pointer to
    // data its caller may free.
    fShell->fCallbackData = nullptr;
}

KelCloseType KelMfcDialog::getCloseType()
{
    return fShell ? fShell->getCloseType() : kelCloseCancel;
}

void KelMfcDialog::setCloseType(KelCloseType type)
{
    if (fShell)
        fShell->setCloseType(type);
}

KelDialogReason KelMfcDialog::getCallbackReason()
{
    // The shell's reason is converted by a plain cast, so its values must match those of
    // KelDialogReason.
    return fShell ? static_cast<KelDialogReason>(fShell->getCallbackReason()) : kelNoDialogReason;
}

void KelMfcDialog::setCallbackReason(KelDialogReason reason)
{
    if (fShell)
        fShell->setCallbackReason(reason);
}

void KelMfcDialog::apply()
{
    if (fShell)
        fShell->applyView();
}

void KelMfcDialog::help()
{
    if (fShell)
        fShell->help();
}

void KelMfcDialog::setNativeDialog(KelShell* shell)
{
    // Only the pointer changes: a title, modality or callback set through the earlier shell is not
    // carried to the new one. Null detaches the dialog.
    fShell = shell;
}

void KelMfcDialog::setPosition()
{
    if (fShell)
        fShell->setPosition(kelRectCenter, kelRectCenter, KelPoint(0, 0), kelPositionByZone, false, false);
}

bool KelMfcDialog::canSaveWindowPos()
{
    return fShell && fShell->canSaveWindowPos();
}

bool KelMfcDialog::windowPositionValid()
{
    return fShell && fShell->windowPositionValid();
}

bool KelMfcDialog::getCloseAppOnDelete()
{
    return fShell && fShell->getCloseAppOnDelete();
}

void KelMfcDialog::setCloseAppOnDelete(bool on)
{
    if (fShell)
        fShell->setCloseAppOnDelete(on);
}

bool KelMfcDialog::getShellIsManuallyClosed()
{
    return fShell && fShell->getShellIsManuallyClosed();
}

void KelMfcDialog::setShellIsManuallyClosed(bool on)
{
    if (fShell)
        fShell->setShellIsManuallyClosed(on);
}

bool KelMfcDialog::getSaveWindowPos()
{
    return fShell && fShell->getSaveWindowPos();
}

void KelMfcDialog::setSaveWindowPos(bool on)
{
    if (fShell)
        fShell->setSaveWindowPos(on);
}
