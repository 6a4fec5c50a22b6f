// KelDialogArg: what a caller wants of the dialog it asks for an object:
// which view of the object's class, its caption, where and how it is placed,
// its modality, the parent dialog, the client that shows it, and the three
// callbacks through which the caller learns what the user did. It can be
// kept as a property table ("Dialog Properties"), which is how the builder
// stores the dialog settings of a connection. Beside it the enumerations of
// the dialogs' life: why a dialog ended, how it closes, its modality and the
// states of an interactor. KelDialog is the base of the dialogs that clients
// make; by itself it does nothing, so the library runs without any views.
// A dialog and its arguments name each other, so they share the unit; a
// dialog names its client only by address.
#pragma once

#include <atom.hpp>
#include <color.hpp>
#include <enumt.hpp>
#include <hookslot.hpp>
#include <kelref.hpp>
#include <object.hpp>
#include <string.hpp>

class KelClient;
class KelDialog;

// Why a dialog ended, as its callbacks hear it.
enum KelDialogReason : int {
    kelNoDialogReason = -1,
    kelOKCallback = 0,
    kelApplyCallback = 1,
    kelCancelCallback = 2,
    // No dialog was made, or the one made never finished.
    kelCreateFailed = 3,
    kelDialogClosed = 4,
};
KEL_DECLARE_ENUM_T(KelDialogReason)

// How a dialog is closed: as cancelled, as confirmed, as its shell's own
// setting says, or because its object was disconnected.
enum KelCloseType : int {
    kelCloseCancel = 0,
    kelCloseOK = 1,
    kelCloseAsShell = 2,
    kelCloseDisconnected = 3,
};

enum KelModality : int {
    kelApplicationModality = 0,
    kelModelessModality = 1,
    kelModalModality = 2,
    kelTopLevelModality = 3,
};

// The state selector of dialogs and interactors: enabled, shown, an enable
// that counts only while enabled, selected, and none of the interactor's own.
enum KelInteractorState : int {
    kelEnableState = 0,
    kelShowState = 1,
    kelSubEnableState = 2,
    kelSelectState = 3,
    kelNoInteractorState = 4,
};

class KelDialogArg : public KelObject {
public:
    using Callback = void (*)(void* userData, KelObject* object, KelDialogReason reason);
    using ValidateFunction = bool (*)(void* userData, KelDialog* dialog, KelObject* object, KelDialogReason reason);

    // The value a setting of three states has while nobody chose one.
    static constexpr int kNotSpecified = -32767;

    // The default dialog of the object's class.
    KelDialogArg();
    // A nil name means the default dialog.
    explicit KelDialogArg(const KelAtom& dialogName);
    // Every field but the second point, which starts at 0, 0.
    KelDialogArg(const KelDialogArg& other);
    ~KelDialogArg() override;
    // Every field but the second point and the argument number.
    KelDialogArg& operator=(const KelDialogArg& other);

    KEL_GET_SDO(KelDialogArg)
    KEL_SET_EQUALTO(KelDialogArg)

    // Every field to its first value; the dialog name only when it is nil.
    void init();
    // Centred on the screen.
    void centerView();

    using KelObject::getProperties;
    using KelObject::setProperties;
    // Stores the settings, those that differ from their defaults or all,
    // as the table "Dialog Properties" of `into`, which is answered.
    KelTable& getProperties(KelTable& into, bool all);
    // Reads the settings from the table "Dialog Properties" of `from`;
    // without one the argument starts afresh. An older "Modality State"
    // is read once and taken out of the table.
    void setProperties(KelTable& from);

    // --- the settings, with their property keys
    KelAtom fDialogName;         // "PopUp Dialog Name"
    KelString fCaption;          // "Caption", else "Title"
    int fDeviceType { 0 };       // "Device Type"
    int fInitiallyHidden { kNotSpecified }; // "Initially Hidden"
    int fQuitOnExit { kNotSpecified };      // "Quit On Exit"
    int fUsePosition { 0 };      // "Use Position"
    KelPoint fPosition;          // "X", "Y"
    int fPositionType { 0 };     // "kelPositionType"
    int fZonePosition { 4 };     // "kelZonePosition"
    int fZonePositionType { 4 }; // "kelZonePositionType"
    int fZoneType { 1 };         // "Zone Type"
    bool fUseDefaultModality { true }; // "Use Default Modality"
    int fModality { kelModalModality }; // "Dialog Modality"
    bool fUseContainerParent { false }; // "Use Container Parent"

    // --- what only the clients and the views library read
    KelPoint fSecondPoint;
    int fFirstFlag { 0 };
    // The parent dialog's flag: set while the dialog is to stand on
    // fParentDialog.
    int fSecondFlag { 1 };
    // The current dialog when the argument is made.
    KelRef<KelDialog> fParentDialog;
    KelAtom fShellName;
    // Handed to the three callbacks.
    void* fUserData { nullptr };
    long fArgumentNumber { -1 };
    // Told the reason the dialog finished with.
    Callback fCallback { nullptr };
    Callback fTerminateFunc { nullptr };
    // Asked before the dialog applies; it goes on only on true.
    ValidateFunction fValidateFunc { nullptr };
    // Null: the client current when the dialog is made.
    KelClient* fClient { nullptr };

private:
    void copySettings(const KelDialogArg& other);
};

class KelDialog : public KelObject {
public:
    KelDialog();
    explicit KelDialog(KelClient* client);
    // The arguments are copied.
    KelDialog(KelClient* client, const KelDialogArg& args);
    // The parent client, the close type and the reason; not the arguments.
    KelDialog(const KelDialog& other);
    ~KelDialog() override;
    KelDialog& operator=(const KelDialog& other);

    KEL_GET_SDO(KelDialog)
    KEL_SET_EQUALTO(KelDialog)

    // --- what the native dialogs of the views library override, in this
    // order; here they do nothing or answer nothing
    virtual void show();
    virtual void hide();
    virtual void disable();
    virtual void enable();
    virtual bool isShown();
    virtual bool isEnabled();
    virtual void bringToTop(bool activate = true);
    virtual void setFocus();
    virtual void setTitle(const KelString& title);
    virtual bool state(KelInteractorState state, bool on);
    virtual void close(KelCloseType type);
    virtual void setBounds(const KelRect& bounds, bool move, bool size, bool repaint);
    virtual KelObject* getObject();
    virtual KelString getWindowName();
    virtual void* getNativeDialog();
    virtual KelModality getModality();
    virtual void setModality(KelModality modality);
    // Forgets the arguments' validation, finish and terminate callbacks.
    virtual void removeCallbacks();
    virtual KelCloseType getCloseType();
    virtual void setCloseType(KelCloseType type);
    virtual KelDialogReason getCallbackReason();
    virtual void setCallbackReason(KelDialogReason reason);
    // The reason becomes "apply"; the finish callback hears it when the
    // validation function lets it (or there is none).
    virtual void apply();
    virtual void help();

    void* getClientData() const { return fDialogArgs.fUserData; }
    KelClient* getParentClientPtr() const { return fParentClient; }

    // The dialog the client works in now, as the views library knows it.
    static KelDialog* getCurrentDialog(KelClient* client = nullptr) { return fGetCurrentDialog(client); }
    // Answers null until the views library installs its own.
    static KelHookSlot<KelDialog* (*)(KelClient*)> fGetCurrentDialog;

    KelDialogArg fDialogArgs;

protected:
    // Not counted: the client outlives its dialogs.
    KelClient* fParentClient { nullptr };
    KelCloseType fCloseType { kelCloseAsShell };
    KelDialogReason fCallbackReason { kelNoDialogReason };

private:
    // Counts the dialog among the living from its first constructor to the
    // end of its destructor, whichever constructor made it.
    struct Alive {
        Alive();
        Alive(const Alive&);
        ~Alive();
        Alive& operator=(const Alive&) { return *this; }
    };
    Alive fAlive;
};

// How many dialogs live in the process. While none does, no client shows an
// object, so an object that dies has no dialog to close.
long kelDialogsAlive();
