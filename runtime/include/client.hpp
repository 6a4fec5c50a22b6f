// KelClient: the party to which views and dialogs are shown, the local screen
// or a thin client. Per-client values and selections are kept for each client
// and removed when it ends; KelClient::fCurrentClient is the client that calls
// work for, and KelCurrentClientSwitch makes another one current for a scope.
// This is the small stand-in that the object layer needs until the clients
// are built: a client has an identifier and ends cleanly; there is no client
// list, no dialogs and no message boxes yet.
#pragma once

#include <object.hpp>

class KelNSListBase;

class KelClient : public KelObject {
public:
    KelClient() = default;
    explicit KelClient(long identifier) : fIdentifier(identifier) { }
    KelClient(const KelClient& other);
    // Removes every per-client value and selection kept for this client.
    ~KelClient() override;
    KelClient& operator=(const KelClient& other);

    KEL_GET_SDO(KelClient)
    KEL_SET_EQUALTO(KelClient)

    long getIdentifier() const { return fIdentifier; }

    // Null until a client is made current.
    static KelClient* fCurrentClient;

    // Every client closes the dialogs that show the object; there are no
    // dialogs yet.
    static void disconnectFromAllClients(KelObject* object);
    // The core's hook for an object with per-client values that dies: its
    // value of every client goes. Without a client list the list's own
    // removal of all the object's keys does that.
    static void removeAllNSObj(KelNSListBase* list, void* object);

private:
    long fIdentifier { 0 };
};

// Makes a client current for its lifetime (null: none) and restores the one
// before.
class KelCurrentClientSwitch {
public:
    explicit KelCurrentClientSwitch(KelClient* client)
        : fSaved(KelClient::fCurrentClient)
    {
        KelClient::fCurrentClient = client;
    }
    ~KelCurrentClientSwitch() { KelClient::fCurrentClient = fSaved; }
    KelCurrentClientSwitch(const KelCurrentClientSwitch&) = delete;
    KelCurrentClientSwitch& operator=(const KelCurrentClientSwitch&) = delete;

private:
    KelClient* fSaved;
};
