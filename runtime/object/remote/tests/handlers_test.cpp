// The main thread's handlers of the client codes, driven by the test peer
// over real loopback sockets: the port's dispatch thread posts what the
// peer sends and this thread hands it to the remote client, as the
// application's pump does. The dialog is SampleLedger's "Java Remote
// Ledger" (tests/fixtures/generate.cpp): proxy 0 shows the title, 1 the
// count.
#include "tests/fixtures/objects.hpp"
#include "tests/peer/loopback.hpp"
#include "tests/peer/peer.hpp"
#include "tests/peer/reader.hpp"

#include <concinfo.hpp>
#include <kelport.hpp>
#include <rmtclnt.hpp>
#include <rmtcontrol.hpp>
#include <rmtdlg.hpp>
#include <rpc.hpp>

#include <platform/winsock.hpp>

#include <gtest/gtest.h>

#include <poll.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

// Hands this thread's protocol messages to the remote client until none
// came for `quiet` milliseconds.
void pump(int quiet = 150)
{
    for (int idle = 0; idle < quiet; idle += 5) {
        MSG msg {};
        bool any = false;
        while (PeekMessage(&msg, nullptr, kelRemoteMessageBase, kelRemoteQuit, PM_REMOVE)) {
            any = true;
            if (msg.message != kelRemoteQuit)
                KelRemoteClient::handleRPC(&msg);
        }
        if (any)
            idle = 0;
        Sleep(5);
    }
}

// One thin client: its socket pair, the remote client with its port, and
// the port's dispatch thread.
class Session {
public:
    Session()
    {
        fClient = new KelRemoteClient(nullptr, fSockets.application);
        fPort = new KelPort(fClient, reinterpret_cast<void*>(static_cast<std::intptr_t>(fSockets.application)));
        fClient->addPort(fPort);
        DWORD id = 0;
        fThread = CreateThread(nullptr, 0,
                               [](LPVOID p) -> DWORD { return KelPort::dispatch(static_cast<KelPort*>(p)); },
                               fPort, 0, &id);
    }
    ~Session()
    {
        end();
        // The dispatch thread's end closed the application's end.
        fSockets.application = INVALID_SOCKET;
    }
    // The peer leaves: the dispatch thread ends and posts the end (code 1).
    void end()
    {
        if (!fThread)
            return;
        shutdown(fSockets.peer, SHUT_WR);
        WaitForSingleObject(fThread, 5000);
        CloseHandle(fThread);
        fThread = nullptr;
        pump();
    }
    void send(std::initializer_list<peer::Bytes> subs) { peer::sendAll(fSockets.peer, peer::frame(subs)); }
    Lines received()
    {
        const std::string bytes = peer::drain(fSockets.peer, 50);
        return peer::Reader(bytes).lines();
    }
    // The object-version block of a message for the proxy.
    peer::Bytes versions(long proxy)
    {
        KelRemoteView* view = fClient->getProxy(proxy);
        return peer::Bytes().versions(view ? view->getObjectVersion() : -1);
    }
    KelRemoteControl* control(long proxy) { return dynamic_cast<KelRemoteControl*>(fClient->getProxy(proxy)); }

    // A dialog on the object, attached, with what it sent read away.
    KelRemoteDialog* openAndAttach(KelObject* object)
    {
        KelDialogArg arg { KelAtom("Remote Ledger") };
        auto* dialog = dynamic_cast<KelRemoteDialog*>(fClient->createDialog(object, arg));
        if (dialog)
            fClient->attachView(dialog, KelAtom("Java Remote Ledger"));
        received();
        return dialog;
    }

    peer::Loopback fSockets;
    KelRemoteClient* fClient { nullptr };
    KelPort* fPort { nullptr };
    HANDLE fThread { nullptr };
};

class Handlers : public ::testing::Test {
protected:
    void SetUp() override
    {
        WSADATA data;
        WSAStartup(MAKEWORD(1, 1), &data);
        MSG msg {};
        PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE);
        KelRemoteClient::fMainThreadID = GetCurrentThreadId();
    }
    void TearDown() override
    {
        pump(20);
        WSACleanup();
    }
};

// A data change: client message number, seen count, member, value.
peer::Bytes change(peer::Bytes versions, long number, long seen, const std::string& text)
{
    return versions.i32(number).i32(seen).narrow("text").i16(23).wide(text);
}

// A call: number, seen, object handle, call id (for 301), function,
// arguments as long values, block name.
peer::Bytes call(peer::Bytes versions, long number, long seen, long object, long callId, const std::string& name,
                 std::initializer_list<long> arguments, bool answered = true)
{
    versions.i32(number).i32(seen).i32(object);
    if (answered)
        versions.i32(callId);
    versions.narrow(name).i16(static_cast<long>(arguments.size()));
    for (long a : arguments)
        versions.i16(8).narrow(std::to_string(a));
    return versions.narrow("");
}

} // namespace

// Connect to terminate, every code of the table once.
TEST_F(Handlers, AScriptedSessionReachesEveryHandler)
{
    KelRef<SampleLedger> ledger(new SampleLedger);
    ledger->fTitle = KelString("Ledger");
    ledger->fCount = 5L;
    Session s;
    KelRemoteClient* client = s.fClient;
    // 0 is the application's own; without a framework it does nothing.
    PostThreadMessage(GetCurrentThreadId(), kelRemoteNewConnection, 0, reinterpret_cast<LPARAM>(client));
    const long object = client->handles().handleFor(ledger);

    s.send({ peer::sub(130, 0, peer::Bytes().u8(10).u8(1).u8(2).u8(3).i16(800).i16(600)),
             peer::sub(101, object,
                       peer::Bytes().i32(7).i32(0).i32(0).i32(0).i16(1).i16(0).i16(0).i16(0).i16(4).i16(4)
                           .narrow("Remote Ledger").wide("Accounts")) });
    pump();
    EXPECT_EQ(client->getIPAddress(), KelString("10.1.2.3"));
    EXPECT_EQ(client->getScreenWidth(), 800);
    EXPECT_EQ(client->getScreenHeight(), 600);
    ASSERT_EQ(client->getDialogCount(), 1);
    auto* dialog = dynamic_cast<KelRemoteDialog*>(client->getDialog(0));
    ASSERT_NE(dialog, nullptr);
    const long handle = dialog->dialogHandle();
    EXPECT_EQ(s.received(), (Lines { "101 #" + std::to_string(handle) + " SampleLedger/Java Remote Ledger \"Accounts\"" }));

    s.send({ peer::sub(102, handle, peer::Bytes().narrow("Java Remote Ledger")) });
    pump();
    const Lines tree = s.received();
    ASSERT_FALSE(tree.empty());
    EXPECT_EQ(tree.front(), "115 #" + std::to_string(handle));
    EXPECT_EQ(tree.back(), "111 #" + std::to_string(handle));
    ASSERT_NE(s.control(0), nullptr);

    // 201 and 204 having seen the control's one message; 204 is answered.
    s.send({ peer::sub(201, 0, change(s.versions(0), 1, 1, "Changed")) });
    pump();
    EXPECT_EQ(ledger->fTitle, KelString("Changed"));
    s.send({ peer::sub(204, 0, change(s.versions(0), 2, 1, "Again").i32(44)) });
    pump();
    EXPECT_EQ(ledger->fTitle, KelString("Again"));
    EXPECT_EQ(s.received(), (Lines { "302 #0 -1/-1 call 44 []" }));

    // 300, 301 (found, missing), 320, 322, 324.
    s.send({ peer::sub(300, 1, call(s.versions(1), 1, 1, object, 0, "bump", { 2 }, false)) });
    pump();
    EXPECT_EQ(static_cast<long>(ledger->fCount), 7L);
    s.send({ peer::sub(301, 1, call(s.versions(1), 2, 1, object, 9, "total", {})),
             peer::sub(301, 1, call(s.versions(1), 3, 1, object, 10, "noSuchFunction", {})) });
    pump();
    const Lines calls = s.received();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].substr(0, calls[0].find(' ', 7)), "302 #" + std::to_string(object) + " 2/2");
    EXPECT_NE(calls[0].find("call 9 [14]"), std::string::npos) << calls[0];
    EXPECT_EQ(calls[1], "307 #" + std::to_string(object) + " call 10");

    s.send({ peer::sub(320, 0, s.versions(0).i32(3).i32(1).i32(object).i32(11).narrow("fTitle")) });
    pump();
    const Lines queried = s.received();
    ASSERT_EQ(queried.size(), 1u);
    EXPECT_NE(queried[0].find("call 11 [\"Again\"]"), std::string::npos) << queried[0];

    s.send({ peer::sub(322, 0, s.versions(0).i32(4).i32(1).i32(object).i32(12).narrow("fTitle").narrow("n")) });
    pump();
    EXPECT_EQ(s.control(0)->queryHandlerCount(), 1);
    const Lines probed = s.received();
    ASSERT_EQ(probed.size(), 1u);
    const std::string marker = "call 12 [";
    const std::size_t at = probed[0].find(marker);
    ASSERT_NE(at, std::string::npos) << probed[0];
    const long queryHandler = std::stol(probed[0].substr(at + marker.size()));
    s.send({ peer::sub(324, 0, s.versions(0).i32(queryHandler)) });
    pump();
    EXPECT_EQ(s.control(0)->queryHandlerCount(), 0);

    // 110 without a can-close callback answers 1; 2, 33, 40, 32, 501 echo
    // or send nothing.
    s.send({ peer::sub(110, handle, peer::Bytes().i32(5).i16(0)), peer::sub(2, 3, peer::Bytes().raw("abc")),
             peer::sub(33, 0), peer::sub(40, 0), peer::sub(501, 0) });
    pump();
    EXPECT_EQ(s.received(), (Lines { "110 #" + std::to_string(handle) + " echo 5 answer 1", "2 #3 abc" }));

    // 103 with 100 added: closed with reason 0, then the object updated.
    s.send({ peer::sub(103, handle, peer::Bytes().i16(100)) });
    pump();
    EXPECT_EQ(client->getDialogCount(), 0);
    EXPECT_EQ(s.received(), (Lines { "113 #" + std::to_string(handle) }));

    // 1: the end of the connection lets the client go.
    s.send({ peer::sub(32, 0) });
    s.end();
    EXPECT_FALSE(KelClient::isValid(client));
}

// Handles, proxies and versions a client may not use: each is dropped, and
// nothing but the answers the table gives goes back.
TEST_F(Handlers, NamesTheClientWasNotGivenAreDropped)
{
    KelRef<SampleLedger> ledger(new SampleLedger);
    ledger->fTitle = KelString("Ledger");
    Session s;
    KelRemoteDialog* dialog = s.openAndAttach(ledger);
    ASSERT_NE(dialog, nullptr);
    const long object = s.fClient->handles().handleFor(ledger);
    const long version = s.fClient->getProxy(0)->getObjectVersion();
    struct Case {
        const char* what;
        peer::Bytes sub;
        Lines answer;
    };
    const Case cases[] = {
        { "close, negative handle", peer::sub(103, -1, peer::Bytes().i16(0)), {} },
        { "close, handle past the table", peer::sub(103, 1000, peer::Bytes().i16(0)), {} },
        { "close, the object's handle", peer::sub(103, object, peer::Bytes().i16(0)), {} },
        { "attach, negative handle", peer::sub(102, -1, peer::Bytes().narrow("Java Remote Ledger")), { "111 #-1" } },
        { "create, negative object", peer::sub(101, -5, peer::Bytes().i32(0).i32(0).i32(0).i32(0).i16(1).i16(0)
                                                             .i16(0).i16(0).i16(4).i16(4).narrow("Remote Ledger").wide("x")), {} },
        { "change, negative proxy", peer::sub(201, -1, change(peer::Bytes().versions(version), 1, 1, "Bad")), {} },
        { "change, proxy past the table", peer::sub(201, 1000, change(peer::Bytes().versions(version), 1, 1, "Bad")), {} },
        // Above the application's own: no message box goes to anyone.
        { "change, version above", peer::sub(201, 0, change(peer::Bytes().versions(version + 1), 1, 1, "Bad")), {} },
        { "change, version below", peer::sub(201, 0, change(peer::Bytes().versions(version - 1), 1, 1, "Bad")), {} },
        { "call, negative object", peer::sub(301, 0, call(s.versions(0), 1, 1, -1, 5, "total", {})), { "306 #-1 call 5" } },
        { "call, object not shown", peer::sub(301, 0, call(s.versions(0), 1, 1, 999, 6, "total", {})), { "306 #999 call 6" } },
        { "query, object not shown", peer::sub(320, 0, s.versions(0).i32(1).i32(1).i32(0).i32(7).narrow("fTitle")), { "306 #0 call 7" } },
        { "remove query, handler not given", peer::sub(324, 0, s.versions(0).i32(object)), {} },
    };
    for (const Case& c : cases) {
        s.send({ c.sub });
        pump(60);
        EXPECT_EQ(s.received(), c.answer) << c.what;
        EXPECT_EQ(s.fClient->getDialogCount(), 1) << c.what;
        EXPECT_EQ(ledger->fTitle, KelString("Ledger")) << c.what;
    }
    EXPECT_NE(s.fClient->handles().objectFor(object), nullptr) << "324 withdrew nothing it had not given";
}

// A function that the class does not publish, or one it refuses the
// arguments of, is not run.
TEST_F(Handlers, CallsByNameReachOnlyPublishedFunctionsWithAcceptedArguments)
{
    KelRef<SampleLedger> ledger(new SampleLedger);
    ledger->fCount = 5L;
    Session s;
    ASSERT_NE(s.openAndAttach(ledger), nullptr);
    const long object = s.fClient->handles().handleFor(ledger);
    const std::string id = std::to_string(object);
    s.send({ peer::sub(301, 1, call(s.versions(1), 1, 1, object, 1, "fCount", {})),
             peer::sub(301, 1, call(s.versions(1), 2, 1, object, 2, "~SampleRecord", {})),
             peer::sub(301, 1, call(s.versions(1), 3, 1, object, 3, "bump", { 1 })) });
    pump();
    const Lines answers = s.received();
    ASSERT_EQ(answers.size(), 3u);
    EXPECT_EQ(answers[0], "307 #" + id + " call 1");
    EXPECT_EQ(answers[1], "307 #" + id + " call 2");
    EXPECT_EQ(answers[2].substr(0, 5), "302 #");
    EXPECT_EQ(static_cast<long>(ledger->fCount), 6L);
}

// ==== message order

// Several clients on one application: each edits its own ledger through its
// own dialog, one cannot close another's, a stale edit is dropped and the
// crossing edits of two clients on one field resolve for the one whose
// message was composed after all it had been sent.
TEST_F(Handlers, ManyClientsEachSeeTheirOwnValuesAndStaleEditsAreDropped)
{
    constexpr int kClients = 50;
    std::vector<KelRef<SampleLedger>> ledgers;
    std::vector<std::unique_ptr<Session>> sessions;
    for (int i = 0; i < kClients; ++i) {
        ledgers.emplace_back(new SampleLedger);
        ledgers.back()->fTitle = KelString("start");
        sessions.push_back(std::make_unique<Session>());
        ASSERT_NE(sessions.back()->openAndAttach(ledgers.back()), nullptr) << i;
    }
    // Client 0 has a second dialog, whose handle only it was given.
    KelRef<SampleLedger> second(new SampleLedger);
    KelRemoteDialog* secondDialog = sessions[0]->openAndAttach(second);
    ASSERT_NE(secondDialog, nullptr);
    const long foreign = secondDialog->dialogHandle();
    auto proxies = [](KelRemoteClient* client) {
        int n = 0;
        for (long id = 0; id < 32; ++id)
            n += client->getProxy(id) != nullptr;
        return n;
    };
    const int ownProxies = proxies(sessions[0]->fClient);
    for (int i = 0; i < kClients; ++i) {
        Session& s = *sessions[i];
        s.send({ peer::sub(201, 0, change(s.versions(0), 1, 1, "client " + std::to_string(i))),
                 // composed before the client saw the control's first message
                 peer::sub(201, 0, change(s.versions(0), 2, 0, "stale " + std::to_string(i))) });
        if (i > 0)
            s.send({ peer::sub(103, foreign, peer::Bytes().i16(0)) });
    }
    pump(300);
    for (int i = 0; i < kClients; ++i)
        EXPECT_EQ(ledgers[i]->fTitle, KelString(("client " + std::to_string(i)).c_str())) << i;
    EXPECT_EQ(sessions[0]->fClient->getDialogCount(), 2) << "no other client closed client 0's dialog";
    EXPECT_EQ(proxies(sessions[0]->fClient), ownProxies) << "nor cleared its tree";
    for (int i = 1; i < kClients; ++i)
        EXPECT_EQ(sessions[i]->fClient->getDialogCount(), 1) << i;

    // Clients 1 and 2 on one shared ledger edit its title at once, each
    // having seen the one message its control had sent.
    KelRef<SampleLedger> shared(new SampleLedger);
    shared->fTitle = KelString("shared");
    Session& a = *sessions[1];
    Session& b = *sessions[2];
    ASSERT_NE(a.openAndAttach(shared), nullptr);
    ASSERT_NE(b.openAndAttach(shared), nullptr);
    const long proxyA = a.fClient->getProxy(4) ? 4 : -1;
    const long proxyB = b.fClient->getProxy(4) ? 4 : -1;
    ASSERT_NE(proxyA, -1);
    ASSERT_NE(proxyB, -1);
    a.send({ peer::sub(201, proxyA, change(a.versions(proxyA), 3, 1, "from a")) });
    pump(60);
    EXPECT_EQ(shared->fTitle, KelString("from a"));
    // The application's own change to b's control crosses b's edit.
    b.fClient->dataChanged(proxyB, KelAtom("text"), KelData(KelString("from a")), 0);
    b.send({ peer::sub(201, proxyB, change(b.versions(proxyB), 3, 1, "from b")) });
    pump();
    EXPECT_EQ(shared->fTitle, KelString("from a")) << "b had not seen the change when it composed its own";
    EXPECT_EQ(b.received(), (Lines { "201 #4 2/0 text=\"from a\"" }));
    // An edit composed after b saw it applies.
    b.send({ peer::sub(201, proxyB, change(b.versions(proxyB), 4, 2, "b again")) });
    pump();
    EXPECT_EQ(shared->fTitle, KelString("b again"));
    sessions.clear();
    EXPECT_EQ(KelClient::listedCount(), 0);
}

namespace {

// An object that resolves crossing messages itself, by a script: which
// pending record's server message it cancels, at which it cancels the
// client's, and what it writes over the client's value.
class Resolver : public KelObject {
public:
    bool controlsConcurrency() const override { return true; }
    bool resolveConcurrencyConflict(KelConcurrencyInfo& info) const override
    {
        const int at = static_cast<int>(fOffered.size());
        fOffered.push_back(info.serverMessageName().str());
        if (at == fCancelServerAt)
            info.cancelServerMessage();
        if (at == fCancelClientAt)
            info.cancelClientMessage();
        if (fRewrite) {
            KelData replaced(KelString("resolved"));
            info.replaceClientItemAt(0, replaced);
        }
        return true;
    }

    int fCancelServerAt { -1 };
    int fCancelClientAt { -1 };
    bool fRewrite { false };
    mutable std::vector<std::string> fOffered;
};

// A control serving an object set by the test.
class ServingControl : public KelRemoteFieldControl {
public:
    void serve(KelProbeObject* object) { fServerObject = object; }
};

} // namespace

TEST(RemoteMessageOrder, PendingRecordsAreOfferedInOrderAndCancelledAsTheObjectSays)
{
    struct Case {
        const char* what;
        long seen;
        int cancelServerAt;
        int cancelClientAt;
        bool clientCancelled;
        std::vector<std::string> offered;
        long left;
    };
    const Case cases[] = {
        { "seen all: nothing offered, all purged", 3, -1, -1, false, {}, 0 },
        { "seen the first: the others offered", 1, -1, -1, false, { "m2", "m3" }, 2 },
        { "seen none, server message of the second cancelled", 0, 1, -1, false, { "m1", "m2", "m3" }, 2 },
        { "client cancelled at the first: no more offered", 0, -1, 0, true, { "m1" }, 3 },
        { "client cancelled at the last", 0, -1, 2, true, { "m1", "m2", "m3" }, 3 },
    };
    for (const Case& c : cases) {
        KelRef<Resolver> object(new Resolver);
        object->fCancelServerAt = c.cancelServerAt;
        object->fCancelClientAt = c.cancelClientAt;
        ServingControl control;
        control.serve(object);
        for (const char* name : { "m1", "m2", "m3" })
            control.outgoingMessage(KelAtom(name), KelData(KelString(name)));
        ASSERT_EQ(control.unacknowledgedCount(), 3) << c.what;
        EXPECT_EQ(control.isOldMessage(c.seen), c.seen < 3) << c.what;
        KelData value(KelString("edit"));
        EXPECT_EQ(control.resolveConcurrency(c.seen, KelAtom("text"), &value, object), c.clientCancelled) << c.what;
        EXPECT_EQ(object->fOffered, c.offered) << c.what;
        EXPECT_EQ(control.unacknowledgedCount(), c.left) << c.what;
        control.serve(nullptr);
    }
}

TEST(RemoteMessageOrder, AValueTheObjectRewroteIsTheOneApplied)
{
    KelRef<Resolver> object(new Resolver);
    object->fRewrite = true;
    ServingControl control;
    control.serve(object);
    control.outgoingMessage(KelAtom("text"), KelData(KelString("server")));
    KelData value(KelString("client"));
    EXPECT_FALSE(control.resolveConcurrency(0, KelAtom("text"), &value, object));
    EXPECT_EQ(KelString(value), KelString("resolved"));
    control.serve(nullptr);
}

TEST(RemoteMessageOrder, WithoutConcurrencyControlNothingIsKeptAndTheClientNumberIsTaken)
{
    KelRef<SampleRecord> plain(new SampleRecord);
    ServingControl control;
    control.serve(plain);
    EXPECT_EQ(control.outgoingMessage(KelAtom("text"), KelData(1L)), 1);
    EXPECT_EQ(control.outgoingMessage(KelAtom("text"), KelData(2L)), 2);
    EXPECT_EQ(control.unacknowledgedCount(), 0);
    EXPECT_TRUE(control.isOldMessage(1));
    EXPECT_FALSE(control.isOldMessage(2));
    control.setClientMsgNum(7);
    EXPECT_EQ(control.getClientMsgNum(), 7);
    control.serve(nullptr);
}
