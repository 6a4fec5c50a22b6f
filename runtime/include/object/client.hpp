// Clients, the parties to which an application shows its dialogs: the local
// screen of the process (KelLocalClient, one per process) or a thin client
// of the remote-view protocol (one per connection, built on KelClient by the
// remote layer). Objects never open windows themselves: they ask a client,
// and the client decides how. KelClient keeps the process-wide list of
// clients, guarded by a mutex because connection threads add to it, each
// client's open dialogs, and the message-box road that serves both kinds.
// The views library reaches in through the hook slots of KelLocalClient and
// KelDialog (dialog.hpp).
#pragma once

#include <dialog.hpp>
#include <hookslot.hpp>
#include <kelsystem.hpp>
#include <metaobj.hpp>
#include <typedarray.hpp>

#include <platform/kernel.hpp>

#include <vector>

class KelLocalClient;

class KelClient : public KelObject {
public:
    // Each client enters fClients as it is made. A client list that cannot
    // be locked is thrown as a KelString: the client would be unknown.
    KelClient();
    explicit KelClient(long identifier);
    // The object part and the dialog list; the identifier too.
    KelClient(const KelClient& other);
    // Empties the dialog list, closes the dialogs that show it and removes
    // every per-client value and selection kept for it. A client that ends
    // while still listed (an inline one) leaves the list.
    ~KelClient() override;
    KelClient& operator=(const KelClient& other);

    KEL_GET_SDO(KelClient)
    KEL_SET_EQUALTO(KelClient)

    // The list and its snapshots count clients on any thread: the count
    // has a lock of its own.
    unsigned long getRefCount() const override;
    unsigned long incrementRefCount() override;
    unsigned long decrementRefCount() override;
    void setRefCount(unsigned long count) override;

    // --- what each kind of client does its own way, in this order
    // Null: a plain client makes no dialogs.
    virtual KelDialog* createDialog(KelObject* object, KelDialogArg& arg);
    // Shows the dialog modally and answers why it ended.
    virtual KelDialogReason createDialogWait(KelObject* object, KelDialogArg& arg);
    // -1 without a screen.
    virtual int getScreenWidth();
    virtual int getScreenHeight();
    // A remote client holds its outgoing messages back, then sends them.
    virtual int freeze();
    virtual int thaw();
    virtual bool isLocalClient();

    long getIdentifier() const { return fIdentifier; }

    // --- the list of clients
    // Whether the pointer names a listed client; false also when the list
    // cannot be locked.
    static int isValid(KelClient* client);
    // Makes the local client, which becomes the current one.
    static void initLocalClient();
    // Tells the framework the local client goes, makes no client current if
    // it was, and empties the whole list.
    static void exitLocalClient();
    static KelLocalClient* localClient();
    // Takes the client out of the list and drops the list's reference;
    // false when it was not listed. The remote layer calls it as a
    // connection ends.
    static bool removeClient(KelClient* client);
    // The listed clients, for a walk under KelClientListLock. A client is
    // listed while a derived class's constructor may still run on its
    // thread: these ask nothing of its type.
    static long listedCount();
    static KelClient* listedAt(long i);

    // --- the client's dialogs
    int getDialogCount();
    KelDialog* getDialog(int index);
    // The first dialog added that shows the object.
    KelDialog* getDialog(KelObject* object);
    int addDialog(KelDialog* dialog);
    int findDialog(KelDialog* dialog);
    // Closes, as disconnected, every dialog of the client that shows the
    // object; they leave the list themselves.
    void disconnectObject(KelObject* object);
    // disconnectObject on every listed client.
    static void disconnectFromAllClients(KelObject* object);
    KelObject* getFirstObject();
    void setFirstDialog(KelDialog* dialog) { fFirstDialog = dialog; }
    KelDialog* getFirstDialog() { return fFirstDialog; }

    // A message box on this client: the system's box on a local client, a
    // box object in a dialog of its own on any other.
    KelMessageBoxResponse displayMessage(KelDialog* parent, KelMessageBoxType type, KelMessageBoxButtons buttons,
                                         KelMessageBoxModality modality, const KelString& text,
                                         const KelString& title, int defaultButton);
    // The validation function of remote message boxes: no cancelling.
    static bool disallowCancel(void* userData, KelDialog* dialog, KelObject* object, KelDialogReason reason);

    // The core's hook for an object with per-client values that dies: its
    // value of every listed client leaves the list given.
    static void removeAllNSObj(KelNSListBase* list, void* object);

    // True once the client's end has begun.
    bool isEnding() const { return fEnding; }

    KelArray<KelDialog> fDialogs;
    // What the client started on; the framework sets it as the client
    // connects.
    KelRef<KelObject> fInitialObject;
    // The remote client's greeting.
    KelString fGreeting;

    // Every client, each counted, in the order they were made. Guarded by
    // fCLMutex: read and change it only through the operations above or
    // under KelClientListLock.
    static KelArray<KelClient> fClients;
    static HANDLE fCLMutex;
    // The client that calls work for: the local client after start-up;
    // other layers make another one current for a call.
    static KelClient* fCurrentClient;

protected:
    // Nothing outside the list.
    void removeDialog(int index);
    void removeDialog(KelDialog* dialog);
    // The first class, from `meta` up its ancestors, with a default view
    // of the kind; `name` becomes that view.
    static KelMetaObject* getMOandDefaultDialogName(KelMetaObject* meta, KelDialogType type, KelString& name);
    // The class, from `meta` up, whose dialog of the kind answers `name`:
    // the default one when `name` asks for it (and `name` becomes it), else
    // the view named `prefix` + `name`.
    static KelMetaObject* getMOandDialogNameOfType(KelMetaObject* meta, KelString& name, KelDialogType type,
                                                   const char* prefix);

    static KelLocalClient* fLocalClient;

private:
    void enterList();

    KelDialog* fFirstDialog { nullptr };
    long fIdentifier { 0 };
    // Set as the client's end begins: from then on counts only drop.
    bool fEnding { false };
};

class KelLocalClient : public KelClient {
public:
    KelLocalClient();
    KelLocalClient(const KelLocalClient& other) : KelClient(other) { }
    KelLocalClient& operator=(const KelLocalClient& other)
    {
        KelClient::operator=(other);
        return *this;
    }

    KelDialog* createDialog(KelObject* object, KelDialogArg& arg) override;
    // The dialog runs in the views library's modal loop; the answer is the
    // reason its finish callback heard, or kelCreateFailed.
    KelDialogReason createDialogWait(KelObject* object, KelDialogArg& arg) override;
    int getScreenWidth() override;
    int getScreenHeight() override;
    bool isLocalClient() override;

    // The class and the view that a dialog of that name is built from: the
    // class's default dialog for "Use Default Dialog" (which `name` then
    // becomes), else the first class up the ancestors with the composed
    // view "MFC <name>".
    static KelMetaObject* getMOandDialogName(KelMetaObject* meta, KelString& name);

    // Filled by the views library; they answer null and do nothing until
    // then.
    static KelHookSlot<KelDialog* (*)(KelObject* client, KelObject* object, KelDialogArg& arg)>
        fCreateLocalClientFunc;
    static KelHookSlot<void (*)(KelDialog* dialog)> fDoModalLoop;
};

// The scope lock of the client list. It waits for fCLMutex without a
// time-out; a wait that fails (the mutex is gone) leaves it unobtained, which
// the debug flavour reports, and its users then keep off the list. The mutex
// is taken again by the thread that holds it.
class KelClientListLock {
public:
    KelClientListLock();
    ~KelClientListLock();
    KelClientListLock(const KelClientListLock&) = delete;
    KelClientListLock& operator=(const KelClientListLock&) = delete;

    bool isLocked() const { return fLocked; }
    // Throws a KelString when the lock was not obtained.
    void require() const;

private:
    bool fLocked { false };
};

// The listed clients at one moment, each held alive until the snapshot ends,
// for a walk that must not hold the list's lock (the dialogs it closes may
// end clients). Counted and let go under the lock; a client whose last
// reference the snapshot holds ends after the lock is released. A list that
// cannot be locked is thrown as a KelString. The application takes one over
// its exit, so that the framework goes before the clients.
class KelClientSnapshot {
public:
    KelClientSnapshot();
    ~KelClientSnapshot();
    KelClientSnapshot(const KelClientSnapshot&) = delete;
    KelClientSnapshot& operator=(const KelClientSnapshot&) = delete;

    long length() const { return static_cast<long>(fClients.size()); }
    KelClient* operator[](long i) const { return fClients[static_cast<std::size_t>(i)]; }

private:
    std::vector<KelClient*> fClients;
};

// Makes a client current for its lifetime (null: the local client) and
// restores the one before.
class KelCurrentClientSwitch {
public:
    explicit KelCurrentClientSwitch(KelClient* client);
    ~KelCurrentClientSwitch() { KelClient::fCurrentClient = fSaved; }
    KelCurrentClientSwitch(const KelCurrentClientSwitch&) = delete;
    KelCurrentClientSwitch& operator=(const KelCurrentClientSwitch&) = delete;

private:
    KelClient* fSaved;
};
