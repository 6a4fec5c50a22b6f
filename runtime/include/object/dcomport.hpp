// KelDcomPort: a port whose peer is a COM object of the thin client's side,
// reached through its callback interface. Outgoing bytes are handed to the
// interface's first own operation; incoming bytes are handed to the port by
// whoever receives the client's calls, and the dispatch thread reads them
// from there as it would from a socket.
#pragma once

#include <kelport.hpp>

#include <platform/afx_coll.hpp>
#include <platform/kernel.hpp>
#include <platform/ole.hpp>

#include <mutex>
#include <vector>

// The thin client's callback interface (its side, outside this system): the
// application calls only its first own operation, with each run of bytes it
// sends.
struct ITwDCOMClient : IDispatch {
    virtual HRESULT STDMETHODCALLTYPE ReceiveFromServer(long length, unsigned char* bytes) = 0;

protected:
    ~ITwDCOMClient() = default;
};

class KelDcomPort : public KelPort {
public:
    // Enters the port in the list under the client's interface; the port
    // does not count a reference to it.
    KelDcomPort(KelRemoteClient* client, ITwDCOMClient* dcomClient);
    KelDcomPort(const KelDcomPort&) = delete;
    KelDcomPort& operator=(const KelDcomPort&) = delete;
    ~KelDcomPort() override;

    // Hands the bytes to the client's interface; answers n. A port whose
    // client has gone throws -1.
    long writeToClient(char* data, long n) override;
    // Waits until n received bytes are there and moves them to the start of
    // the incoming buffer; fewer only once the client has gone.
    long readFromClient(long n) override;
    bool isOpen() override;
    // As if the client had gone: the waiting read answers what is left.
    void stopDispatch() override;

    // What the receiving side got from the client, kept for the reads.
    void receiveFromClient(int n, unsigned char* data);
    // The receiving side's word that the client has gone: reads answer what
    // is left, then the end.
    void clientGone();

    // The receiving side's way in: the port of the client's interface, used
    // while the list is locked so that the port cannot go meanwhile; false
    // when the interface has no port.
    static bool receiveFromClient(IDispatch* dcomClient, int n, unsigned char* data);
    static bool clientGone(IDispatch* dcomClient);

    ITwDCOMClient* fDcomClient { nullptr };
    std::vector<unsigned char> fReceived;
    HANDLE fReceivedMutex { nullptr };
    HANDLE fReceivedEvent { nullptr };

    static CMap<IDispatch*, IDispatch*, KelDcomPort*, KelDcomPort*> fList;

private:
    static std::mutex& listMutex();

    bool fGone { false };
};
