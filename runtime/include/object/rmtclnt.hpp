// KelRemoteClient: a thin client as the application sees it, a KelClient
// whose dialogs are drawn by the client. It owns the connection's ports and
// the proxy ids of its remote views, names the objects it shows the client by
// opaque handles (never by address), and offers the sends through which
// remote views, controls and dialogs write their messages, each naming its
// port by index. Its statics are the server side of start-up: the connection
// thread that takes sockets handed over by the application server, and the
// main thread's entry for the protocol's thread messages.
#pragma once

#include <client.hpp>
#include <atomic>
#include <functional>
#include <freeseq.hpp>
#include <rmthandles.hpp>
#include <rpc.hpp>
#include <typedarray.hpp>


class KelBaseArray;
class KelFramework;
class KelParameterList;
class KelPort;
class KelRemoteControl;
class KelRemoteDialog;
class KelRemoteParameters;
class KelRemoteView;
struct MSG;

// The connection thread's argument: allocated by its starter, freed by the
// thread.
struct KelThreadIDs {
    long fNotifyThread;
    long fMainThread;
    // Started by the server for one client: without clients for a while,
    // the application quits.
    bool fLaunchedForClient { false };
};

// 0 before the first connection, 1 while one is being accepted, 2 after.
enum KelAcceptState { kelAcceptNone = 0, kelAccepting = 1, kelAccepted = 2 };

// The proxy ids of a client's remote views: slots of a free-list sequence,
// the most recently freed handed out first.
class KelProxyIdManager : public KelObject {
public:
    explicit KelProxyIdManager(long growth = 50);
    KelProxyIdManager(const KelProxyIdManager& other);
    KelProxyIdManager& operator=(const KelProxyIdManager& other);
    ~KelProxyIdManager() override;

    long assignProxyID(KelRemoteView* view);
    // Null for an id that names no live slot.
    KelRemoteView* getProxy(long id);
    void removeProxy(long id);

private:
    KelFreeSeq fSlots;
};

struct ITwDCOMClient;

class KelRemoteClient : public KelClient {
public:
    KelRemoteClient(KelFramework* framework, long connection);
    KelRemoteClient(const KelRemoteClient& other) = delete;
    KelRemoteClient& operator=(const KelRemoteClient& other) = delete;
    ~KelRemoteClient() override;

    KelDialog* createDialog(KelObject* object, KelDialogArg& arg) override;
    KelDialogReason createDialogWait(KelObject* object, KelDialogArg& arg) override;
    int getScreenWidth() override { return fScreenWidth; }
    int getScreenHeight() override { return fScreenHeight; }
    int freeze() override;
    int thaw() override;

    static unsigned long mainThreadID() { return fMainThreadID; }
    void setIPAddress(KelData* value);
    KelString getIPAddress() const { return fIPAddress; }
    void setScreenSize(int width, int height);
    void clientTerminating() { fTerminating = true; }
    bool clientTerminationStarted() const { return fTerminating; }
    KelFramework* getFramework() const { return fFramework; }

    long assignProxyID(KelRemoteView* view) { return fProxyIds.assignProxyID(view); }
    KelRemoteView* getProxy(long id) { return fProxyIds.getProxy(id); }
    void removeProxy(long id) { fProxyIds.removeProxy(id); }

    // --- ports
    // Adds the port (counted) and answers its channel number.
    long addPort(KelPort* port);
    KelPort* getPort(int port);
    long getPortCount();

    // --- sending, on port number `port`
    int startRPC(unsigned long payloadSize, unsigned short code, long id, int port);
    void addInt32ToRPC(long v, int port);
    void addInt16ToRPC(short v, int port);
    void addStringToRPC(KelString s, int port);
    void addDataToRPC(const KelData& v, int port);
    void endRPC(int port);
    void flushPort(int port);
    void addCCCountToRPC(long proxyId, const KelData& value, const KelAtom& name, int port);
    void addCCCountToRPC(KelRemoteView* view, const KelData& value, const KelAtom& name, int port);
    void dataChanged(long proxyId, const KelAtom& name, const KelData& value, int port);
    void dataChanged(long proxyId, const KelAtom& name, KelBaseArray* array, int port);
    void functionInvoke(long proxyId, const KelAtom& name, KelParameterList& parameters, int port);
    void queryResults(long proxyId, const KelString& query, const KelTable& results, int port);
    void addFunctionReturnStandardInfoToRPC(long valuesSize, long objectHandle, KelRemoteControl* control,
                                            const KelData& value, const KelAtom& name, long callId, long count,
                                            int port);
    void initializationComplete(long id, int port);
    void keepAlive(int port);
    void newObjectVersion(long id, long version, int port);
    // Message 113 for the dialog, then its tree is cleared and it leaves
    // the client's list and its handle.
    void closeDialog(KelRemoteDialog* dialog);
    // The bytes addDataToRPC writes for the value.
    long getDataSize(const KelData& v);

    // --- dialogs
    KelDialog* createPopupOrReplaceBrowserApplet(KelObject* object, KelDialogArg& arg, int kind);
    // What the attach handler (message 102) does, with this client current
    // and frozen: the dialog's tree between 115 and 111, its virtual views
    // last. False when the dialog's class has no such view: the client
    // gets the end of the initialisation alone.
    bool attachView(KelRemoteDialog* dialog, const KelAtom& viewName);
    static KelMetaObject* getMOandDialogName(KelMetaObject* meta, KelString& name);
    bool checkClientTermination(KelObject* object, KelDialogArg& arg);
    static bool concurrencyControlForInvokeFunction(KelRemoteControl* control, KelObject* object,
                                                    KelRemoteParameters* parameters);

    // --- the objects the client is shown
    KelRemoteHandles& handles() { return fHandles; }

    // --- the server side of start-up
    static unsigned long highPriorityMsgHandler(KelThreadIDs* ids);
    static int newConnection(unsigned long serverProcessId, void* handle);
    // A client on a socket this process holds (taken over, or its own): 0
    // when its dispatch thread runs, which reads its greeting and announces
    // it; 1 (the socket closed) when the thread cannot be made. `taken`, when
    // given, runs once the client is listed and before its thread reads.
    static int serveSocket(int socket, const std::function<void()>& taken = {});
    // A client on a shared-memory tunnel that the peer announced: its writer
    // thread and its channel (also the thread that serves reads).
    static int newConnection(long peerThread, long channel);
    // A client that reaches the application through its COM callback
    // interface: 0 on success, 1 when the dispatch thread cannot start, -1
    // without a client.
    static int newConnection(ITwDCOMClient* client);
    static void handleRPC(MSG* msg);
    static KelRemoteView* checkObjectVersioning(MSG* msg, int code);
    static bool versionsUnequal(long clientVersion, long serverVersion, KelRemoteClient* client);

    static KelRmtClientRpc fRpc;
    static unsigned long fMainThreadID;
    static KelAcceptState fAcceptState;

    // The client's messages posted to the main thread and not yet handled
    // there: its dispatch thread waits while they are many.
    std::atomic<long> fPostsInFlight { 0 };

private:
    static unsigned long greetAndDispatch(KelPort* port);

    KelProxyIdManager fProxyIds { 50 };
    KelFramework* fFramework;
    KelArray<KelPort> fPorts;
    KelString fIPAddress;
    int fScreenWidth { -1 };
    int fScreenHeight { -1 };
    bool fTerminating { false };
    KelRemoteHandles fHandles;
};

// Posts to the main thread; a full queue is waited out in short slices, at
// most `milliseconds` (for ever when negative). False when the post could
// not be made: the main thread is gone, or the time is up.
bool kelPostToMainThread(unsigned int message, WPARAM wParam, LPARAM lParam, int milliseconds);
// How many of one client's messages may wait for the main thread at once:
// past it the client's own thread waits, so that no client fills the main
// thread's queue (10 000 posts) and the others' messages, their starts and
// ends among them, still find room.
inline constexpr long kelPostsInFlightBound = 32;

// Called by the application's pump before it pumps a message: takes the
// protocol's start-up messages first. True when it handled one.
bool kelRemoteHandlePumpMessage();
