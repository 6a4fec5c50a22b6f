// KelMfcDialog, the object library's dialog for a dialog on the local
// screen: every call is carried out by the shell that shows it. The local
// client's dialog hook puts one around every shell it builds; the standard
// dialogs put one around a temporary shell to give their callbacks a
// dialog.
#pragma once

#include <dialog.hpp>
#include <kelref.hpp>
#include <objectglue.hpp>

#include <shell.hpp>

class KelMfcDialog : public KelDialog {
public:
    explicit KelMfcDialog(KelShell* shell);
    KelMfcDialog(const KelMfcDialog& other);
    KelMfcDialog& operator=(const KelMfcDialog& other);
    ~KelMfcDialog() override;

    // --- the dialog's operations, in slot order; without a shell each
    // does nothing and answers nothing
    void show() override;
    void hide() override;
    void disable() override;
    void enable() override;
    bool isShown() override;
    bool isEnabled() override;
    void bringToTop(bool activate = true) override;
    void setFocus() override;
    void setTitle(const KelString& title) override;
    bool state(KelInteractorState state, bool on) override;
    // Types 2 and 3 stand for the dialog's own close type; then OK
    // confirms and Cancel cancels the shell, any other type does nothing.
    void close(KelCloseType type) override;
    void setBounds(const KelRect& bounds, bool move, bool size, bool repaint) override;
    KelObject* getObject() override;
    KelString getWindowName() override;
    // The shell, as a void pointer to its KelShell (null when none).
    void* getNativeDialog() override;
    KelModality getModality() override;
    void setModality(KelModality modality) override;
    // The arguments' callbacks, then the shell's.
    void removeCallbacks() override;
    KelCloseType getCloseType() override;
    void setCloseType(KelCloseType type) override;
    KelDialogReason getCallbackReason() override;
    void setCallbackReason(KelDialogReason reason) override;
    void apply() override;
    void help() override;
    // --- its own
    virtual void setNativeDialog(KelShell* shell);
    // Centres the shell on its zone.
    virtual void setPosition();

    // --- passed to the shell
    bool canSaveWindowPos();
    bool windowPositionValid();
    bool getCloseAppOnDelete();
    void setCloseAppOnDelete(bool on);
    bool getShellIsManuallyClosed();
    void setShellIsManuallyClosed(bool on);
    bool getSaveWindowPos();
    void setSaveWindowPos(bool on);

    KelShell* getShell() const { return fShell; }

private:
    KelRef<KelShell> fShell;
};
