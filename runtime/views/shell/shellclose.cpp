// The shell's modality and closing: OK, Apply and Cancel, the close that
// follows the posted close message, the editor settled as the shell leaves
// its window, the shells a modal one disables, and the local client's list
// of dialogs.
#include <shell.hpp>

#include "input/inputlinks.hpp"

#include <client.hpp>
#include <edit.hpp>
#include <framewk.hpp>
#include <kelapp.hpp>
#include <kelcoredata.hpp>
#include <kelmessages.hpp>
#include <rrinfo.hpp>

#include <platform/messages.hpp>
#include <platform/window.hpp>

namespace {

HWND liveWindow(const KelView& view)
{
    CWnd* window = view.getCWnd();
    HWND handle = window ? window->GetSafeHwnd() : nullptr;
    return handle && IsWindow(handle) ? handle : nullptr;
}

} // namespace

// ==== OK, Apply, Cancel ==============================================================================

void KelShell::okView()
{
    askToClose(kelOKCallback, KEL_SHELL_OK, kelCloseOK);
}

void KelShell::cancelView()
{
    askToClose(kelCancelCallback, KEL_SHELL_CANCEL, kelCloseCancel);
}

// The close happens after the current message, never inside the handling
// of the button that asked for it. One request per shell: a second press
// before the first is handled posts nothing, so no close message can name
// a shell that the first one took away.
void KelShell::askToClose(long reason, unsigned int message, KelCloseType nativeType)
{
    KelObject* object = fEditor ? static_cast<KelObject*>(fEditor->getParentObject()) : nullptr;
    ValidateCallback validate = fValidateCallback;
    const bool temporary = fCloseAppOnDelete && !fValidateCallback && !KelCoreData::getisSimulating()();
    if (temporary) {
        validate = kelValidateAppClose;
        object = KelFramework::fMainFrame;
    }
    fCallbackReason = reason;
    KelDialog* dialog = findDialogWithShell(this);
    if (dialog)
        dialog->setCloseType(nativeType);
    // The temporary check asks only when there is something being edited.
    const bool proceed = !fEditor || !validate ||
                         validate(fCallbackData, dialog, object, static_cast<KelDialogReason>(reason));
    if (!proceed || fClosing || fClosePending)
        return;
    HWND window = getHWND();
    if (window && PostMessage(window, message, 0, reinterpret_cast<LPARAM>(this)))
        fClosePending = true;
}

void KelShell::applyView()
{
    fCallbackReason = kelApplyCallback;
    bool proceed = true;
    if (fEditor && fValidateCallback)
        proceed = fValidateCallback(fCallbackData, findDialogWithShell(this), fEditor->getParentObject(),
                                    kelApplyCallback);
    if (proceed)
        apply();
}

void KelShell::apply()
{
    if (!fEditor)
        return;
    fEditor->confirm();
    if (fDoneCallback) {
        if (!fCallbackData)
            fCallbackData = this;
        fDoneCallback(fCallbackData, fEditor->getParentObject(), kelApplyCallback);
    }
}

void KelShell::help()
{
    kelInputLinks().displayHelp(this);
}

void KelShell::confirm()
{
    closeWith(kelOKCallback, KEL_SHELL_CANCEL);
}

void KelShell::cancel()
{
    closeWith(kelCancelCallback, KEL_SHELL_CANCEL);
}

// confirm and cancel differ in the reason the callbacks hear and what
// closing the window means afterwards.
void KelShell::closeWith(long reason, unsigned int closeMessage)
{
    fClosing = true;
    if (liveWindow(*this))
        shutDownModal();
    if (!getParentContainer())
        state(kelShowState, false);
    if (fEditor) {
        if (!fCallbackData)
            fCallbackData = this;
        KelObject* object = fEditor->getParentObject();
        const auto why = static_cast<KelDialogReason>(reason);
        if (fDoneCallback)
            fDoneCallback(fCallbackData, object, why);
        if (fCloseCallback)
            fCloseCallback(fCallbackData, object, why);
    }
    // Held for the rest of the operation; a shell nobody counts is not
    // freed by it either.
    KelRef<KelShell> hold(getRefCount() ? this : nullptr);
    fCloseMessage = closeMessage;
    fCloseType = reason == kelOKCallback ? kelCloseOK : kelCloseCancel;
    unmapParent();
}

// ==== closing ========================================================================================

void KelShell::closeShell(KelShell*& shell, KelCloseType type)
{
    if (!shell)
        return;
    KelShell* closing = shell;
    // Closing takes the shell out of the lists that hold it; it stays for
    // the rest of the close, and a shell nobody counts is not freed by it.
    KelRef<KelShell> hold(closing->getRefCount() ? closing : nullptr);
    KelShell* owner = closing->fOwnerShell;
    KelContainer* parent = closing->getParentContainer();
    closing->fClosePending = false;
    if (closing->canSaveWindowPos() && liveWindow(*closing)) {
        setRegWindowPlacement(closing->getWindowName(), KelRef<KelShell>(closing), nullptr);
        closing->fCanDockToolbars = false;
    }
    if (type == kelCloseAsShell)
        type = closing->fCloseType;
    closing->fShellIsManuallyClosed = true;
    closing->fCloseMessage = type == kelCloseOK ? KEL_SHELL_OK : KEL_SHELL_CANCEL;
    if (type == kelCloseOK)
        closing->confirm();
    else
        closing->cancel();
    if (!KEL::isQuitting() && !parent) {
        // The owner is not counted: it may have gone while this closed.
        if (owner && KelView::isLiveView(static_cast<KelView*>(owner))) {
            owner->setFocus();
        } else if (KelFramework* framework = KelFramework::fMainFrame) {
            if (KelDialog* dialog = framework->getFrameworkDialog())
                dialog->setFocus();
        }
    }
    if (currentInputList() == &closing->fAccelerators)
        currentInputList() = nullptr;
    const bool quit = closing->fCloseAppOnDelete && !closing->viewIsRearranging();
    removeDialogWithShell(closing);
    if (currentMainShellView() == closing)
        currentMainShellView() = nullptr;
    shell = nullptr;
    if (quit)
        KEL::quit(0);
}

void KelShell::closeShell(KelRef<KelShell>& shell, KelCloseType type)
{
    KelShell* plain = shell;
    closeShell(plain, type);
    shell = nullptr;
}

void KelShell::unmapParent()
{
    // The current shell and the main views let go of it here: it stays to
    // the end, and a shell nobody counts is not freed by it.
    KelRef<KelShell> hold(getRefCount() ? this : nullptr);
    const bool nested = fUnmapping;
    fUnmapping = true;
    if (fEditor) {
        KelRef<KelObject> object = fEditor->getParentObject();
        const bool confirming = fCloseMessage == KEL_SHELL_OK || fCloseType == kelCloseOK;
        if (confirming)
            fEditor->confirm();
        else
            fEditor->cancel();
        if (KelView* main = childView(0))
            if (KelBridge* bridge = main->getBridge())
                bridge->stopEditing();
        delete fEditor;
        fEditor = nullptr;
        if (object) {
            if (confirming && fUpdateOnOK)
                object->update();
            else if (!confirming && fRefreshOnCancel)
                object->refresh();
        }
    }
    forgetScreenState();
    KelOneShot::unmapParent();
    fFocusView = nullptr;
    fOwnerShell = nullptr;
    fUnmapping = nested;
    removeMainView(this);
}

// ==== modality =======================================================================================

void KelShell::setModality(KelModality modality)
{
    const KelModality previous = fModality;
    fModality = modality;
    HWND window = liveWindow(*this);
    if (!window)
        return;
    unsigned long style = 0;
    unsigned long exStyle = 0;
    computeWindowStyle(style, exStyle);
    const unsigned long current = GetWindowLong(window, GWL_STYLE);
    style |= current & (WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN);
    if (style != current || exStyle != static_cast<unsigned long>(GetWindowLong(window, GWL_EXSTYLE))) {
        SetWindowLong(window, GWL_STYLE, static_cast<LONG>(style));
        SetWindowLong(window, GWL_EXSTYLE, static_cast<LONG>(exStyle));
        SetWindowPos(window, nullptr, 0, 0, 0, 0, SWP_FRAMECHANGED | SWP_NOACTIVATE | SWP_NOMOVE | SWP_NOSIZE);
        requestNewBounds(this, false);
    }
    if (modality == kelTopLevelModality && previous != kelTopLevelModality)
        SetWindowPos(window, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOACTIVATE | SWP_NOMOVE | SWP_NOSIZE);
    else if (previous == kelTopLevelModality && modality != kelTopLevelModality)
        SetWindowPos(window, HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOACTIVATE | SWP_NOMOVE | SWP_NOSIZE);
    if (previous != modality && previous != kelModelessModality)
        shutDownModal(previous);
    if (previous != modality && modality != kelModelessModality)
        setupModal(modality);
}

namespace {

void disableOne(KelShell& shell)
{
    if (HWND window = liveWindow(shell))
        EnableWindow(window, FALSE);
}

void enableOne(KelShell& shell)
{
    if (HWND window = liveWindow(shell))
        EnableWindow(window, TRUE);
}

} // namespace

// A counter per shell lets modal shells nest: a shell disabled by two is
// enabled again only when both have gone.
void KelShell::setupModal(KelModality modality)
{
    if (viewIsRearranging())
        return;
    if (modality == kelApplicationModality) {
        for (long i = 0; i < numMainViews(); ++i) {
            KelShell* other = getMainView(i);
            if (other == this)
                continue;
            if (other->fDisableCount > 0) {
                ++other->fDisableCount;
            } else if (other->KelInteractor::state(kelEnableState)) {
                disableOne(*other);
                other->fDisableCount = 1;
            }
        }
    } else if (modality == kelModalModality) {
        KelShell* owner = fOwnerShell;
        if (owner && (owner->viewIsEnabled() || owner->fDisableCount > 0)) {
            disableOne(*owner);
            ++owner->fDisableCount;
        }
    }
}

void KelShell::shutDownModal(KelModality modality)
{
    if (viewIsRearranging())
        return;
    if (modality == kelApplicationModality) {
        for (long i = 0; i < numMainViews(); ++i) {
            KelShell* other = getMainView(i);
            if (other == this || other->fDisableCount == 0)
                continue;
            if (--other->fDisableCount == 0)
                enableOne(*other);
        }
    } else if (modality == kelModalModality) {
        KelShell* owner = fOwnerShell;
        if (owner && owner->fDisableCount > 0 && --owner->fDisableCount == 0)
            enableOne(*owner);
    }
}

// ==== the local client's dialogs =====================================================================

namespace {

// The process's local client, then the current client when that is another
// local one: a dialog is listed by the client it was asked of.
template <typename Visit>
bool eachShellClient(Visit visit)
{
    KelLocalClient* local = KelClient::localClient();
    if (local && visit(*local))
        return true;
    auto* current = dynamic_cast<KelLocalClient*>(KelClient::fCurrentClient);
    return current && current != local && visit(*current);
}

int dialogIndexOf(KelClient& client, KelShell* shell)
{
    for (int i = 0; i < client.getDialogCount(); ++i) {
        KelDialog* dialog = client.getDialog(i);
        if (dialog && dialog->getNativeDialog() == shell)
            return i;
    }
    return -1;
}

} // namespace

KelDialog* KelShell::findDialogWithShell(KelShell* shell)
{
    KelDialog* found = nullptr;
    if (!shell)
        return nullptr;
    eachShellClient([&](KelLocalClient& client) {
        const int index = dialogIndexOf(client, shell);
        found = index >= 0 ? client.getDialog(index) : nullptr;
        return found != nullptr;
    });
    return found;
}

void KelShell::removeDialogWithShell(KelShell* shell)
{
    if (!shell)
        return;
    eachShellClient([&](KelLocalClient& client) {
        // A client being destroyed empties its list itself.
        if (client.isEnding() || (&client == KelClient::localClient() && client.getRefCount() == 0))
            return false;
        const int index = dialogIndexOf(client, shell);
        if (index < 0)
            return false;
        client.fDialogs.removeAt(index);
        return true;
    });
}
