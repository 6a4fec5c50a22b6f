// Dialog arguments: their first values, their copies, and their settings as
// the property table "Dialog Properties"; the base dialog, which does nothing
// until the views library's dialogs override it.
#include <dialog.hpp>

#include <metanames.hpp>
#include <objectregister.hpp>
#include <objnames.hpp>
#include <table.hpp>

#include <atomic>

namespace {

const KelAtom& propertiesKey()
{
    static const KelAtom key("Dialog Properties");
    return key;
}

int intOf(KelTable& table, const KelAtom& key, int defaultValue)
{
    return static_cast<int>(table.getOrDefault(key, KelData(defaultValue)));
}

KelDialog* noCurrentDialog(KelClient*)
{
    return nullptr;
}

} // namespace

KelDialogArg::KelDialogArg()
{
    init();
}

KelDialogArg::KelDialogArg(const KelAtom& dialogName) : fDialogName(dialogName)
{
    init();
}

KelDialogArg::KelDialogArg(const KelDialogArg& other) : KelObject(other)
{
    copySettings(other);
    fArgumentNumber = other.fArgumentNumber;
}

KelDialogArg::~KelDialogArg()
{
    disconnect(true, true);
}

KelDialogArg& KelDialogArg::operator=(const KelDialogArg& other)
{
    KelProbeCompressor compress(*this, kelScopeDeep, true);
    if (&other != this) {
        KelObject::operator=(other);
        copySettings(other);
    }
    return *this;
}

// Everything but the second point and the argument number.
void KelDialogArg::copySettings(const KelDialogArg& other)
{
    fDialogName = other.fDialogName;
    fCaption = other.fCaption;
    fDeviceType = other.fDeviceType;
    fInitiallyHidden = other.fInitiallyHidden;
    fQuitOnExit = other.fQuitOnExit;
    fUsePosition = other.fUsePosition;
    fPosition = other.fPosition;
    fPositionType = other.fPositionType;
    fZonePosition = other.fZonePosition;
    fZonePositionType = other.fZonePositionType;
    fZoneType = other.fZoneType;
    fUseDefaultModality = other.fUseDefaultModality;
    fModality = other.fModality;
    fUseContainerParent = other.fUseContainerParent;
    fFirstFlag = other.fFirstFlag;
    fSecondFlag = other.fSecondFlag;
    fParentDialog = static_cast<KelDialog*>(other.fParentDialog);
    fShellName = other.fShellName;
    fUserData = other.fUserData;
    fCallback = other.fCallback;
    fTerminateFunc = other.fTerminateFunc;
    fValidateFunc = other.fValidateFunc;
    fClient = other.fClient;
}

void KelDialogArg::init()
{
    if (fDialogName == KEL_NIL_ATOM)
        fDialogName = kelMetaUseDefaultDialog;
    fCaption = KelString("");
    fDeviceType = 0;
    fInitiallyHidden = kNotSpecified;
    fQuitOnExit = kNotSpecified;
    fUsePosition = 0;
    fPosition = KelPoint(0, 0);
    fPositionType = 0;
    fZonePosition = 4;
    fZonePositionType = 4;
    fZoneType = 1;
    fSecondPoint = KelPoint(0, 0);
    fUseDefaultModality = true;
    fModality = kelModalModality;
    fUseContainerParent = false;
    fFirstFlag = 0;
    fSecondFlag = 1;
    fParentDialog = KelDialog::getCurrentDialog(nullptr);
    fShellName = KEL_NIL_ATOM;
    fUserData = nullptr;
    fArgumentNumber = -1;
    fCallback = nullptr;
    fTerminateFunc = nullptr;
    fValidateFunc = nullptr;
    fClient = nullptr;
}

void KelDialogArg::centerView()
{
    fPositionType = 0;
    fZonePosition = 4;
    fZonePositionType = 4;
}

KelTable& KelDialogArg::getProperties(KelTable& into, bool all)
{
    auto* settings = new KelTable(4, false, false);
    auto store = [&](const KelAtom& key, const KelData& value, const KelData& defaultValue) {
        settings->setOrDefault(key, value, defaultValue, all);
    };
    store(KelAtom("PopUp Dialog Name"), KelData(fDialogName), KelData(kelMetaUseDefaultDialog));
    store(kelNameCaption, KelData(fCaption), KelData(KelString("")));
    store(KelAtom("Device Type"), KelData(fDeviceType), KelData(0));
    store(KelAtom("Initially Hidden"), KelData(fInitiallyHidden), KelData(kNotSpecified));
    store(KelAtom("Quit On Exit"), KelData(fQuitOnExit), KelData(kNotSpecified));
    // An integer against a boolean default: always written.
    store(KelAtom("Use Position"), KelData(fUsePosition), KelData(false));
    store(kelNameX, KelData(fPosition.x), KelData(0L));
    store(kelNameY, KelData(fPosition.y), KelData(0L));
    store(kelNameKelPositionType, KelData(fPositionType), KelData(0));
    store(kelNameKelZonePosition, KelData(fZonePosition), KelData(4));
    store(kelNameKelZonePositionType, KelData(fZonePositionType), KelData(4));
    store(kelNameZoneType, KelData(fZoneType), KelData(1));
    store(KelAtom("Use Default Modality"), KelData(fUseDefaultModality), KelData(true));
    store(kelNameDialogModality, KelData(fModality), KelData(1));
    store(KelAtom("Use Container Parent"), KelData(fUseContainerParent), KelData(false));
    if (!into.setOrDefault(propertiesKey(), KelData(settings), KelData(static_cast<const KelTable*>(nullptr)), all))
        delete settings;
    return into;
}

void KelDialogArg::setProperties(KelTable& from)
{
    KelData stored;
    KelTable* settings = from.get(propertiesKey(), stored) ? static_cast<KelTable*>(stored) : nullptr;
    if (!settings) {
        init();
        return;
    }
    fDialogName = KelAtom(settings->getOrDefault(KelAtom("PopUp Dialog Name"), KelData(kelMetaUseDefaultDialog)));
    fCaption = KelString(settings->getOrDefault(kelNameCaption, KelData(KelString(""))));
    if (fCaption.isEmpty())
        fCaption = KelString(settings->getOrDefault(KelAtom("Title"), KelData(KelString(""))));
    fDeviceType = intOf(*settings, KelAtom("Device Type"), 0);
    fInitiallyHidden = intOf(*settings, KelAtom("Initially Hidden"), 0);
    fQuitOnExit = intOf(*settings, KelAtom("Quit On Exit"), 0);
    fUsePosition = intOf(*settings, KelAtom("Use Position"), 0);
    fPosition.x = static_cast<long>(settings->getOrDefault(kelNameX, KelData(0L)));
    fPosition.y = static_cast<long>(settings->getOrDefault(kelNameY, KelData(0L)));
    fPositionType = intOf(*settings, kelNameKelPositionType, 0);
    fZonePosition = intOf(*settings, kelNameKelZonePosition, 4);
    fZonePositionType = intOf(*settings, kelNameKelZonePositionType, 4);
    fZoneType = intOf(*settings, kelNameZoneType, 1);
    fUseDefaultModality = static_cast<bool>(settings->getOrDefault(KelAtom("Use Default Modality"), KelData(true)));
    // The older key counts its states from 1, with 0 and 5 for modeless.
    KelData older;
    if (settings->get(kelNameModalityState, older)) {
        const int state = static_cast<int>(older);
        fModality = state == 0 || state == 5 ? kelModelessModality : state - 1;
        settings->delIfExists(kelNameModalityState);
    } else {
        fModality = intOf(*settings, kelNameDialogModality, kelModelessModality);
    }
    fUseContainerParent = static_cast<bool>(settings->getOrDefault(KelAtom("Use Container Parent"), KelData(false)));
}

// ==== KelDialog

constinit KelHookSlot<KelDialog* (*)(KelClient*)> KelDialog::fGetCurrentDialog { &noCurrentDialog };

namespace {

std::atomic<long> gDialogsAlive { 0 };

} // namespace

KelDialog::Alive::Alive()
{
    gDialogsAlive.fetch_add(1, std::memory_order_relaxed);
}

KelDialog::Alive::Alive(const Alive&) : Alive() { }

KelDialog::Alive::~Alive()
{
    gDialogsAlive.fetch_sub(1, std::memory_order_relaxed);
}

long kelDialogsAlive()
{
    return gDialogsAlive.load(std::memory_order_relaxed);
}

KelDialog::KelDialog() = default;

KelDialog::KelDialog(KelClient* client) : fParentClient(client)
{
}

KelDialog::KelDialog(KelClient* client, const KelDialogArg& args) : fDialogArgs(args), fParentClient(client)
{
}

KelDialog::KelDialog(const KelDialog& other)
    : KelObject(other), fParentClient(other.fParentClient), fCloseType(other.fCloseType),
      fCallbackReason(other.fCallbackReason)
{
}

KelDialog::~KelDialog()
{
    disconnect(true, true);
}

KelDialog& KelDialog::operator=(const KelDialog& other)
{
    KelProbeCompressor compress(*this, kelScopeDeep, true);
    if (&other != this) {
        KelObject::operator=(other);
        fParentClient = other.fParentClient;
        fCloseType = other.fCloseType;
        fCallbackReason = other.fCallbackReason;
    }
    return *this;
}

void KelDialog::show()
{
    state(kelShowState, true);
}

void KelDialog::hide()
{
    state(kelShowState, false);
}

void KelDialog::disable()
{
    state(kelEnableState, false);
}

void KelDialog::enable()
{
    state(kelEnableState, true);
}

bool KelDialog::isShown()
{
    return false;
}

bool KelDialog::isEnabled()
{
    return false;
}

void KelDialog::bringToTop(bool)
{
}

void KelDialog::setFocus()
{
}

void KelDialog::setTitle(const KelString&)
{
}

bool KelDialog::state(KelInteractorState, bool)
{
    return false;
}

void KelDialog::close(KelCloseType)
{
}

void KelDialog::setBounds(const KelRect&, bool, bool, bool)
{
}

KelObject* KelDialog::getObject()
{
    return nullptr;
}

KelString KelDialog::getWindowName()
{
    return KelString();
}

void* KelDialog::getNativeDialog()
{
    return nullptr;
}

KelModality KelDialog::getModality()
{
    return kelTopLevelModality;
}

void KelDialog::setModality(KelModality)
{
}

void KelDialog::removeCallbacks()
{
    fDialogArgs.fValidateFunc = nullptr;
    fDialogArgs.fCallback = nullptr;
    fDialogArgs.fTerminateFunc = nullptr;
}

KelCloseType KelDialog::getCloseType()
{
    return fCloseType;
}

void KelDialog::setCloseType(KelCloseType type)
{
    fCloseType = type;
}

KelDialogReason KelDialog::getCallbackReason()
{
    return fCallbackReason;
}

void KelDialog::setCallbackReason(KelDialogReason reason)
{
    fCallbackReason = reason;
}

void KelDialog::apply()
{
    fCallbackReason = kelApplyCallback;
    const KelDialogArg& args = fDialogArgs;
    if (args.fValidateFunc && !args.fValidateFunc(args.fUserData, this, getObject(), kelApplyCallback))
        return;
    if (args.fCallback)
        args.fCallback(args.fUserData, getObject(), kelApplyCallback);
}

void KelDialog::help()
{
}


// ==== class glue: the arguments publish no members

KEL_BND()

KEL_IMPLEMENT_ENUM_T(KelDialogReason, "KelDialogReason", KEL_OBJECT)

KEL_FNOFT_H(KelDialogArg)
KEL_FNOFT_T(KelDialogArg)
KEL_FNOFT_ET(KelDialogArg)
KEL_FNOPT_H(KelDialogArg, KelObject, 0)
KEL_FNOPT_T(KelDialogArg)
KEL_FIOFT_H(KelDialogArg)
KEL_FIOFT_T(KelDialogArg)
KEL_FIOFT_ET(KelDialogArg)
KEL_FIOPT_H(KelDialogArg, KelObject, 0)
KEL_FIOPT_T(KelDialogArg)

KEL_CTC(KelDialogArg, 0, KEL_OBJECT)
KEL_CREATE(KelDialogArg)
KEL_GET_MO(KelDialogArg)

// --- KelDialog: its arguments and what a view can ask of it
KEL_FNOFT_H(KelDialog)
KEL_FNOFT_V(KelDialog, void, (), 0)
KEL_FNOFT_V(KelDialog, void, (), 1)
KEL_FNOFT_V(KelDialog, void, (), 2)
KEL_FNOFT_V(KelDialog, void, (), 3)
KEL_FNOFT_V(KelDialog, bool, (), 4)
KEL_FNOFT_V(KelDialog, bool, (), 5)
KEL_FNOFT_V(KelDialog, void, (bool), 6)
KEL_FNOFT_V(KelDialog, void, (), 7)
KEL_FNOFT_V(KelDialog, void, (const KelString&), 8)
KEL_FNOFT_T(KelDialog)
KEL_FNOFT_E(KelDialog, show, kelAdapter)
KEL_FNOFT_E(KelDialog, hide, kelAdapter)
KEL_FNOFT_E(KelDialog, disable, kelAdapter)
KEL_FNOFT_E(KelDialog, enable, kelAdapter)
KEL_FNOFT_E(KelDialog, isShown, kelAdapter)
KEL_FNOFT_E(KelDialog, isEnabled, kelAdapter)
KEL_FNOFT_E(KelDialog, bringToTop, kelAdapter)
KEL_FNOFT_E(KelDialog, setFocus, kelAdapter)
KEL_FNOFT_E(KelDialog, setTitle, kelAdapter)
KEL_FNOFT_ET(KelDialog)
KEL_FNOPT_H(KelDialog, KelObject, 9)
KEL_FNOPT_E(KelDialog, 0)
KEL_FNOPT_E(KelDialog, 1)
KEL_FNOPT_E(KelDialog, 2)
KEL_FNOPT_E(KelDialog, 3)
KEL_FNOPT_E(KelDialog, 4)
KEL_FNOPT_E(KelDialog, 5)
KEL_FNOPT_E(KelDialog, 6)
KEL_FNOPT_E(KelDialog, 7)
KEL_FNOPT_E(KelDialog, 8)
KEL_FNOPT_T(KelDialog)
KEL_FIOFT_H(KelDialog)
KEL_FIOFT_V(KelDialog, KelDialogArg, 0)
KEL_FIOFT_T(KelDialog)
KEL_FIOFT_E(KelDialog, fDialogArgs)
KEL_FIOFT_ET(KelDialog)
KEL_FIOPT_H(KelDialog, KelObject, 1)
KEL_FIOPT_E(KelDialog, 0, 0)
KEL_FIOPT_T(KelDialog)

KEL_CTC(KelDialog, 1, KEL_OBJECT)
KEL_CREATE(KelDialog)
KEL_GET_MO(KelDialog)
