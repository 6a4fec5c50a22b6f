// The clients: the list of all clients under its mutex, their dialogs, the
// local client's dialogs and modal road through the views library's hooks,
// the message-box road of both kinds of client, and the base dialog.
//
// Locks. The list's mutex guards fClients; changing the array reads the
// per-client values of its selections, so the mutex is held before a
// per-client list's critical section. The core calls removeAllNSObj with
// such a section held, so that hook reads the clients from a set of their
// addresses under a lock of its own, the last of all. Clients end outside
// the list's mutex (their end takes per-client sections): the list lets a
// client go only after releasing the mutex, and a client's count is kept
// under a lock of its own, since the list and its snapshots count clients on
// any thread.
#include <client.hpp>

#include <aboutbox.hpp>
#include <keldebug.hpp>
#include <message.hpp>
#include <metanames.hpp>
#include <objectregister.hpp>

#include <platform/afx_module.hpp>
#include <platform/window.hpp>

#include <algorithm>
#include <array>
#include <mutex>

KelClient* KelClient::fCurrentClient = nullptr;
KelLocalClient* KelClient::fLocalClient = nullptr;
HANDLE KelClient::fCLMutex = nullptr;
KelArray<KelClient> KelClient::fClients;

namespace {

KelDialog* noLocalDialog(KelObject*, KelObject*, KelDialogArg&)
{
    return nullptr;
}

void noModalLoop(KelDialog*)
{
}

// Made before the library's classes and static objects, closed after them.
__attribute__((constructor(TW_PRIORITY_LIBRARY_ENTRY + 5), used)) void createClientListMutex()
{
    KelClient::fCLMutex = CreateMutex(nullptr, FALSE, nullptr);
}

__attribute__((destructor(TW_PRIORITY_LIBRARY_ENTRY + 5), used)) void closeClientListMutex()
{
    HANDLE mutex = KelClient::fCLMutex;
    KelClient::fCLMutex = nullptr;
    if (mutex)
        CloseHandle(mutex);
}

KelClient* currentClient()
{
    return KelClient::fCurrentClient;
}

// The core's per-client values follow the current client and lose a client
// that ends. With the library's other hooks, before its classes register.
struct ClientHooks {
    KelClient* (*fGetCurrentClient)();
    void (*fNSRemoveAll)(KelNSListBase*, void*);
};
ClientHooks gSavedClientHooks {};

__attribute__((constructor(TW_PRIORITY_LIBRARY_ENTRY + 10), used)) void installClientHooks()
{
    gSavedClientHooks = { KelProbeObject::fGetCurrentClient, KelProbeObject::fNSRemoveAll };
    KelProbeObject::fGetCurrentClient = &currentClient;
    KelProbeObject::fNSRemoveAll = &KelClient::removeAllNSObj;
}

__attribute__((destructor(TW_PRIORITY_LIBRARY_ENTRY + 10), used)) void removeClientHooks()
{
    KelProbeObject::fGetCurrentClient = gSavedClientHooks.fGetCurrentClient;
    KelProbeObject::fNSRemoveAll = gSavedClientHooks.fNSRemoveAll;
}

// The last lock: nothing is taken while it is held.
constinit std::mutex gCountLock;
constinit std::mutex gAddressLock;

// The addresses of the listed clients, for removeAllNSObj. Never destroyed:
// per-client values die during the process's whole exit.
std::vector<KelClient*>& listedAddresses()
{
    static auto* addresses = new std::vector<KelClient*>;
    return *addresses;
}

// Set once the list is gone at the library's end: nothing reaches it then.
bool gListGone = false;

long indexOfClient(KelClient* client)
{
    if (!client)
        return -1;
    for (long i = 0; i < KelClient::fClients.length(); ++i) {
        if (KelClient::listedAt(i) == client)
            return i;
    }
    return -1;
}

// The counted clients to let go once the list's lock is released. The list
// counts without virtual calls: a derived class's constructor may still run
// (listedAt).
class LaterReleases {
public:
    LaterReleases() = default;
    ~LaterReleases()
    {
        for (KelClient* client : fClients)
            client->KelClient::decrementRefCount();
    }
    LaterReleases(const LaterReleases&) = delete;
    LaterReleases& operator=(const LaterReleases&) = delete;

    void add(KelClient* client) { fClients.push_back(client); }

private:
    std::vector<KelClient*> fClients;
};

// Takes entry i out of the list, the lock held; the list's reference is let
// go later.
void unlistAt(long i, LaterReleases& releases)
{
    KelClient* client = KelClient::listedAt(i);
    client->KelClient::incrementRefCount();
    KelClient::fClients.removeAt(i);
    {
        std::lock_guard addresses(gAddressLock);
        auto& listed = listedAddresses();
        listed.erase(std::remove(listed.begin(), listed.end(), client), listed.end());
    }
    releases.add(client);
}

// Each listed client, counted; false when the list cannot be locked.
bool takeSnapshot(std::vector<KelClient*>& clients)
{
    if (gListGone)
        return true;
    KelClientListLock lock;
    if (!lock.isLocked())
        return false;
    for (long i = 0; i < KelClient::fClients.length(); ++i) {
        KelClient* client = KelClient::listedAt(i);
        client->KelClient::incrementRefCount();
        clients.push_back(client);
    }
    return true;
}

// Empties the list as the library ends, before the array goes, and closes
// the door behind it.
class ClientListEnd {
public:
    ~ClientListEnd()
    {
        {
            LaterReleases releases;
            KelClientListLock lock;
            if (lock.isLocked()) {
                for (long i = KelClient::fClients.length() - 1; i >= 0; --i)
                    unlistAt(i, releases);
            }
        }
        gListGone = true;
    }
};
ClientListEnd gListEnd;

} // namespace

// ==== the lock and the snapshot

KelClientListLock::KelClientListLock()
{
    fLocked = KelClient::fCLMutex && WaitForSingleObject(KelClient::fCLMutex, INFINITE) == WAIT_OBJECT_0;
    KEL_ASSERT_MSG(fLocked, "the client list's mutex could not be taken");
}

KelClientListLock::~KelClientListLock()
{
    if (fLocked)
        ReleaseMutex(KelClient::fCLMutex);
}

void KelClientListLock::require() const
{
    if (!fLocked)
        throw KelString("The list of clients cannot be locked");
}

KelClientSnapshot::KelClientSnapshot()
{
    if (!takeSnapshot(fClients))
        throw KelString("The list of clients cannot be locked");
}

KelClientSnapshot::~KelClientSnapshot()
{
    for (KelClient* client : fClients)
        client->KelClient::decrementRefCount();
}

KelCurrentClientSwitch::KelCurrentClientSwitch(KelClient* client) : fSaved(KelClient::fCurrentClient)
{
    KelClient::fCurrentClient = client ? client : KelClient::localClient();
}

// ==== KelClient

KelClient::KelClient()
{
    enterList();
}

KelClient::KelClient(long identifier) : fIdentifier(identifier)
{
    enterList();
}

KelClient::KelClient(const KelClient& other) : KelObject(other), fDialogs(other.fDialogs), fIdentifier(other.fIdentifier)
{
    enterList();
}

void KelClient::enterList()
{
    if (gListGone)
        throw KelString("The list of clients is gone");
    KelClientListLock lock;
    lock.require();
    fClients.add(this);
    std::lock_guard addresses(gAddressLock);
    listedAddresses().push_back(this);
}

KelClient::~KelClient()
{
    fEnding = true;
    // Only an inline client, or one deleted outright, can still be listed.
    if (!gListGone) {
        LaterReleases releases;
        KelClientListLock lock;
        const long index = lock.isLocked() ? indexOfClient(this) : -1;
        if (index >= 0)
            unlistAt(index, releases);
    }
    fDialogs.removeAll();
    disconnect(true, true);
    KelProbeObject::removeAllClientNSObj(this);
}

KelClient& KelClient::operator=(const KelClient& other)
{
    KelProbeCompressor compress(*this, kelScopeDeep, true);
    if (&other != this) {
        KelObject::operator=(other);
        fDialogs = other.fDialogs;
    }
    return *this;
}

unsigned long KelClient::getRefCount() const
{
    std::lock_guard count(gCountLock);
    return KelObject::getRefCount();
}

void KelClient::setRefCount(unsigned long count)
{
    std::lock_guard guard(gCountLock);
    KelObject::setRefCount(count);
}

unsigned long KelClient::incrementRefCount()
{
    std::lock_guard count(gCountLock);
    return KelObject::incrementRefCount();
}

unsigned long KelClient::decrementRefCount()
{
    std::unique_lock guard(gCountLock);
    const unsigned long count = KelObject::getRefCount();
    if (fEnding) {
        // An ending client only drops its counts.
        if (count > 0)
            KelObject::setRefCount(count - 1);
        return count > 0 ? count - 1 : 0;
    }
    if (count != 1 || isInline())
        return KelObject::decrementRefCount();
    // The last reference: nobody else can reach the client to count it.
    guard.unlock();
    return KelObject::decrementRefCount();
}

KelDialog* KelClient::createDialog(KelObject*, KelDialogArg&)
{
    return nullptr;
}

KelDialogReason KelClient::createDialogWait(KelObject*, KelDialogArg&)
{
    return kelOKCallback;
}

int KelClient::getScreenWidth()
{
    return -1;
}

int KelClient::getScreenHeight()
{
    return -1;
}

int KelClient::freeze()
{
    return 0;
}

int KelClient::thaw()
{
    return 0;
}

bool KelClient::isLocalClient()
{
    return false;
}

int KelClient::isValid(KelClient* client)
{
    if (!client || gListGone)
        return false;
    KelClientListLock lock;
    return lock.isLocked() && indexOfClient(client) >= 0;
}

void KelClient::initLocalClient()
{
    auto* local = new KelLocalClient;
    fLocalClient = local;
    fCurrentClient = local;
}

void KelClient::exitLocalClient()
{
    KelRef<KelClient> keep(fLocalClient);
    // The framework's clientDisconnected is told here once frameworks exist.
    if (fCurrentClient == fLocalClient)
        fCurrentClient = nullptr;
    fLocalClient = nullptr;
    if (gListGone)
        return;
    LaterReleases releases;
    KelClientListLock lock;
    lock.require();
    for (long i = fClients.length() - 1; i >= 0; --i)
        unlistAt(i, releases);
}

long KelClient::listedCount()
{
    return fClients.length();
}

KelClient* KelClient::listedAt(long i)
{
    // The list holds clients alone, so its type need not be asked.
    return static_cast<KelClient*>(static_cast<KelProbeObject*>(fClients.KelObjectDataArray::getElementPtr(i)));
}

KelLocalClient* KelClient::localClient()
{
    return fLocalClient;
}

bool KelClient::removeClient(KelClient* client)
{
    if (gListGone)
        return false;
    LaterReleases releases;
    KelClientListLock lock;
    const long index = lock.isLocked() ? indexOfClient(client) : -1;
    if (index < 0)
        return false;
    unlistAt(index, releases);
    return true;
}

int KelClient::getDialogCount()
{
    return static_cast<int>(fDialogs.length());
}

KelDialog* KelClient::getDialog(int index)
{
    return fDialogs[index];
}

KelDialog* KelClient::getDialog(KelObject* object)
{
    for (long i = 0; i < fDialogs.length(); ++i) {
        KelDialog* dialog = fDialogs[i];
        if (dialog && dialog->getObject() == object)
            return dialog;
    }
    return nullptr;
}

int KelClient::addDialog(KelDialog* dialog)
{
    return static_cast<int>(fDialogs.add(dialog));
}

int KelClient::findDialog(KelDialog* dialog)
{
    for (long i = 0; i < fDialogs.length(); ++i) {
        if (fDialogs[i] == dialog)
            return static_cast<int>(i);
    }
    return -1;
}

void KelClient::removeDialog(int index)
{
    if (index >= 0 && index < getDialogCount())
        fDialogs.removeAt(index);
}

void KelClient::removeDialog(KelDialog* dialog)
{
    removeDialog(findDialog(dialog));
}

void KelClient::disconnectObject(KelObject* object)
{
    // Closing may take a dialog out of the list: walk a counted copy.
    std::vector<KelRef<KelDialog>> showing;
    for (long i = 0; i < fDialogs.length(); ++i) {
        KelDialog* dialog = fDialogs[i];
        if (dialog && dialog->getObject() == object)
            showing.emplace_back(dialog);
    }
    for (KelRef<KelDialog>& dialog : showing)
        dialog->close(kelCloseDisconnected);
}

void KelClient::disconnectFromAllClients(KelObject* object)
{
    // Objects die by the thousand (tokens, computed values, query results);
    // without a dialog in the process the list need not be locked for them.
    if (kelDialogsAlive() == 0)
        return;
    std::vector<KelClient*> clients;
    // A list that cannot be locked is not read; the lock has reported it.
    if (!takeSnapshot(clients))
        return;
    for (KelClient* client : clients)
        client->disconnectObject(object);
    for (KelClient* client : clients)
        client->KelClient::decrementRefCount();
}

KelObject* KelClient::getFirstObject()
{
    KelDialog* first = getDialogCount() > 0 ? getDialog(0) : nullptr;
    return first ? first->getObject() : nullptr;
}

bool KelClient::disallowCancel(void*, KelDialog*, KelObject*, KelDialogReason reason)
{
    return reason != kelCancelCallback;
}

void KelClient::removeAllNSObj(KelNSListBase* list, void* object)
{
    std::vector<KelClient*> clients;
    {
        std::lock_guard addresses(gAddressLock);
        clients = listedAddresses();
    }
    for (KelClient* client : clients) {
        KelNSKey key = KelNSKey::exact(object, client);
        list->removeKey(key);
    }
}

KelMetaObject* KelClient::getMOandDefaultDialogName(KelMetaObject* meta, KelDialogType type, KelString& name)
{
    for (; meta; meta = meta->getSuperClassMO()) {
        const KelAtom view = meta->getDefaultView(kelViewInteractorType, true, type, true);
        if (view != KEL_NIL_ATOM) {
            name = view.str();
            return meta;
        }
    }
    return nullptr;
}

// --- message boxes

namespace {

struct ButtonSet {
    // The box's show flags, in the order the buttons stand.
    std::array<KelNum<bool> KelClientMessageBox::*, 3> shown;
    std::array<KelNum<bool> KelClientMessageBox::*, 3> focus;
    int count;
};

using Box = KelClientMessageBox;
constexpr ButtonSet kButtonSets[] = {
    { { &Box::fShowOK }, { &Box::fFocusOK }, 1 },
    { { &Box::fShowOK, &Box::fShowCancel }, { &Box::fFocusOK, &Box::fFocusCancel }, 2 },
    { { &Box::fShowAbort, &Box::fShowRetry, &Box::fShowIgnore },
      { &Box::fFocusAbort, &Box::fFocusRetry, &Box::fFocusIgnore },
      3 },
    { { &Box::fShowYes, &Box::fShowNo, &Box::fShowCancel }, { &Box::fFocusYes, &Box::fFocusNo, &Box::fFocusCancel }, 3 },
    { { &Box::fShowYes, &Box::fShowNo }, { &Box::fFocusYes, &Box::fFocusNo }, 2 },
    { { &Box::fShowRetry, &Box::fShowCancel }, { &Box::fFocusRetry, &Box::fFocusCancel }, 2 },
};

struct IconFile {
    KelMessageBoxType type;
    const char* file;
};
constexpr IconFile kIconFiles[] = {
    { kelStopIcon, "tarnwick32\\stop.gif" },
    { kelQuestionIcon, "tarnwick32\\question.gif" },
    { kelExclamationIcon, "tarnwick32\\exclaim.gif" },
    { kelInformationIcon, "tarnwick32\\inform.gif" },
};

} // namespace

KelMessageBoxResponse KelClient::displayMessage(KelDialog* parent, KelMessageBoxType type, KelMessageBoxButtons buttons,
                                                KelMessageBoxModality modality, const KelString& text,
                                                const KelString& title, int defaultButton)
{
    // Any local client shows the system's box: a box object's dialog is the
    // thin client's, which a local client cannot build, and the failure it
    // tells would ask for a box again.
    if (this == fLocalClient || isLocalClient()) {
        KelMessage message(parent, type, buttons, modality, text, title, defaultButton);
        return message.display();
    }
    KelDialogArg arg(KelAtom("Dialog"));
    arg.fCaption = title.isEmpty() ? KelString(" ") : title;
    arg.fParentDialog = parent;
    arg.fValidateFunc = &KelClient::disallowCancel;
    // A dialog may hold the box past this call.
    KelRef<KelClientMessageBox> box(new KelClientMessageBox);
    box->fMessageText = text;
    for (const IconFile& icon : kIconFiles) {
        if (icon.type == type)
            box->fGifName = icon.file;
    }
    // An unknown code shows OK alone.
    const int code = static_cast<int>(buttons);
    const ButtonSet& set = kButtonSets[code >= 0 && code < std::ssize(kButtonSets) ? code : 0];
    for (int i = 0; i < set.count; ++i)
        ((*box).*set.shown[static_cast<std::size_t>(i)]) = true;
    const int focused = (defaultButton == 2 || defaultButton == 3) && defaultButton <= set.count ? defaultButton - 1 : 0;
    ((*box).*set.focus[static_cast<std::size_t>(focused)]) = true;
    createDialogWait(box, arg);
    return static_cast<KelMessageBoxResponse>(static_cast<int>(box->fResponse));
}

// ==== KelLocalClient

constinit KelHookSlot<KelDialog* (*)(KelObject*, KelObject*, KelDialogArg&)> KelLocalClient::fCreateLocalClientFunc {
    &noLocalDialog
};
constinit KelHookSlot<void (*)(KelDialog*)> KelLocalClient::fDoModalLoop { &noModalLoop };

KelLocalClient::KelLocalClient() : KelClient(0)
{
}

KelDialog* KelLocalClient::createDialog(KelObject* object, KelDialogArg& arg)
{
    return fCreateLocalClientFunc(this, object, arg);
}

namespace {

// What a modal wait keeps of its call: the caller's argument and the reason
// the dialog finished with.
struct WaitRecord {
    KelDialogArg* callerArg;
    KelDialogReason result;
};

bool forwardValidation(void* data, KelDialog* dialog, KelObject* object, KelDialogReason reason)
{
    const KelDialogArg& caller = *static_cast<WaitRecord*>(data)->callerArg;
    return !caller.fValidateFunc || caller.fValidateFunc(caller.fUserData, dialog, object, reason);
}

void forwardFinish(void* data, KelObject* object, KelDialogReason reason)
{
    auto* record = static_cast<WaitRecord*>(data);
    record->result = reason;
    const KelDialogArg& caller = *record->callerArg;
    if (caller.fCallback)
        caller.fCallback(caller.fUserData, object, reason);
}

void forwardTerminate(void* data, KelObject* object, KelDialogReason reason)
{
    const KelDialogArg& caller = *static_cast<WaitRecord*>(data)->callerArg;
    if (caller.fTerminateFunc)
        caller.fTerminateFunc(caller.fUserData, object, reason);
}

} // namespace

KelDialogReason KelLocalClient::createDialogWait(KelObject* object, KelDialogArg& arg)
{
    if (!object)
        return kelCreateFailed;
    WaitRecord record { &arg, kelCreateFailed };
    KelDialogArg waiting(arg);
    waiting.fUserData = &record;
    waiting.fValidateFunc = &forwardValidation;
    waiting.fCallback = &forwardFinish;
    waiting.fTerminateFunc = &forwardTerminate;
    waiting.fClient = this;
    KelRef<KelDialog> dialog(object->createDialog(waiting));
    // The system's own dialogs (colour, file, message) finish inside the
    // call and leave no dialog behind: their reason is already recorded.
    if (!dialog)
        return record.result;
    fDoModalLoop(dialog);
    // The forwarders read this call's record: a dialog that outlives the
    // wait must not reach them.
    dialog->removeCallbacks();
    return record.result;
}

int KelLocalClient::getScreenWidth()
{
    return GetSystemMetrics(SM_CXSCREEN);
}

int KelLocalClient::getScreenHeight()
{
    return GetSystemMetrics(SM_CYSCREEN);
}

bool KelLocalClient::isLocalClient()
{
    return true;
}

KelMetaObject* KelClient::getMOandDialogNameOfType(KelMetaObject* meta, KelString& name, KelDialogType type,
                                                   const char* prefix)
{
    if (!meta)
        return nullptr;
    if (KelAtom(name) == kelMetaUseDefaultDialog) {
        const KelAtom view = meta->getDefaultView(kelViewInteractorType, true, type, true);
        if (view != KEL_NIL_ATOM) {
            name = view.str();
            return meta;
        }
        return getMOandDefaultDialogName(meta->getSuperClassMO(), type, name);
    }
    const KelAtom viewName(KelString(prefix) + name);
    for (; meta; meta = meta->getSuperClassMO()) {
        if (meta->composedViewExists(viewName, type, false))
            return meta;
    }
    return nullptr;
}

KelMetaObject* KelLocalClient::getMOandDialogName(KelMetaObject* meta, KelString& name)
{
    return getMOandDialogNameOfType(meta, name, kelMFCDialogType, "MFC ");
}

// ==== class glue

KEL_BND()

// --- KelClient: its dialogs and the list of all clients
KEL_FNOFT_H(KelClient)
KEL_FNOFT_T(KelClient)
KEL_FNOFT_ET(KelClient)
KEL_FNOPT_H(KelClient, KelObject, 0)
KEL_FNOPT_T(KelClient)
KEL_FIOFT_H(KelClient)
KEL_FIOFT_V(KelClient, KelArray<KelDialog>, 0)
KEL_FIOFT_SV(KelClient, KelArray<KelClient>, 1)
KEL_FIOFT_T(KelClient)
KEL_FIOFT_E(KelClient, fDialogs)
KEL_FIOFT_E(KelClient, fClients)
KEL_FIOFT_ET(KelClient)
KEL_FIOPT_H(KelClient, KelObject, 2)
KEL_FIOPT_E(KelClient, 0, 0)
KEL_FIOPT_E(KelClient, 1, 1)
KEL_FIOPT_T(KelClient)

KEL_CTC(KelClient, 0, KEL_OBJECT)
KEL_CREATE(KelClient)
KEL_GET_MO(KelClient)
