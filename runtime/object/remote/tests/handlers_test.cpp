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
        std::string bytes;
        for (;;) {
            pollfd p { fSockets.peer, POLLIN, 0 };
            if (poll(&p, 1, 50) <= 0)
                break;
            char buffer[8192];
            const ssize_t n = ::recv(fSockets.peer, buffer, sizeof buffer, 0);
            if (n <= 0)
                break;
            bytes.append(buffer, static_cast<std::size_t>(n));
        }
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
