// The COM client port against a callback object of the test's own: bytes the
// receiving side hands over in any pieces are read as frames, the echo of a
// ping reaches the object's first own operation, and the client's going
// away ends the connection and takes the port out of the list.
#include "tests/peer/peer.hpp"

#include <dcomport.hpp>
#include <kelappbase.hpp>
#include <kelport.hpp>
#include <rmtclnt.hpp>
#include <rpc.hpp>

#include <platform/user.hpp>

#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <vector>

namespace {

class Callback final : public ITwDCOMClient {
public:
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** object) override
    {
        *object = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return 1; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override
    {
        *count = 0;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override
    {
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE ReceiveFromServer(long length, unsigned char* bytes) override
    {
        std::lock_guard lock(fMutex);
        fBytes.append(reinterpret_cast<const char*>(bytes), static_cast<std::size_t>(length));
        return S_OK;
    }
    std::string bytes()
    {
        std::lock_guard lock(fMutex);
        return fBytes;
    }

private:
    std::mutex fMutex;
    std::string fBytes;
};

// The next post of that message to this thread; earlier ones are dropped.
bool awaitPost(unsigned int message, MSG& out)
{
    for (int waited = 0; waited < 5000; waited += 5) {
        while (PeekMessage(&out, nullptr, kelRemoteMessageBase, kelRemoteQuit, PM_REMOVE)) {
            if (out.message == message)
                return true;
        }
        Sleep(5);
    }
    return false;
}

bool deliver(Callback& callback, const std::string& bytes)
{
    std::string copy = bytes;
    return KelDcomPort::receiveFromClient(&callback, static_cast<int>(copy.size()),
                                          reinterpret_cast<unsigned char*>(copy.data()));
}

TEST(ComPort, FramesInPiecesAreReadAndTheEchoReachesTheCallback)
{
    MSG msg {};
    PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE);
    KelRemoteClient::fMainThreadID = GetCurrentThreadId();
    Callback callback;
    EXPECT_EQ(KelRemoteClient::newConnection(static_cast<ITwDCOMClient*>(nullptr)), -1);
    ASSERT_EQ(KelRemoteClient::newConnection(&callback), 0);
    MSG connected {};
    ASSERT_TRUE(awaitPost(kelRemoteNewConnection, connected));
    const auto* client = reinterpret_cast<KelRemoteClient*>(static_cast<std::intptr_t>(connected.lParam));
    EXPECT_EQ(client->fGreeting.length(), 0) << "no greeting over COM";

    // A ping cut in three, then its echo.
    const std::string ping = peer::frame({ peer::sub(2, 3, peer::Bytes().raw("abc")) });
    for (const std::string& piece : { ping.substr(0, 3), ping.substr(3, 9), ping.substr(12) })
        ASSERT_TRUE(deliver(callback, piece));
    MSG pinged {};
    ASSERT_TRUE(awaitPost(3026, pinged));
    KelRemoteClient::handleRPC(&pinged);
    EXPECT_EQ(callback.bytes(), ping);

    ASSERT_TRUE(KelDcomPort::clientGone(&callback));
    MSG ended {};
    ASSERT_TRUE(awaitPost(kelRemoteConnectionEnded, ended));
    KelRemoteClient::handleRPC(&ended);
    EXPECT_FALSE(deliver(callback, ping)) << "the port left the list with its client";
}

// The application's end stops the dispatch thread that waits for the
// client's bytes before the client goes.
TEST(ComPort, TheApplicationsEndStopsTheWaitForTheClientsBytes)
{
    MSG msg {};
    PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE);
    KelRemoteClient::fMainThreadID = GetCurrentThreadId();
    Callback callback;
    ASSERT_EQ(KelRemoteClient::newConnection(&callback), 0);
    MSG connected {};
    ASSERT_TRUE(awaitPost(kelRemoteNewConnection, connected));
    auto* client = reinterpret_cast<KelRemoteClient*>(static_cast<std::intptr_t>(connected.lParam));
    KELAppBase::fEndConnections();
    EXPECT_FALSE(client->getPort(0)->fDispatching) << "the exit waited for the dispatch thread";
    MSG ended {};
    ASSERT_TRUE(awaitPost(kelRemoteConnectionEnded, ended));
    KelRemoteClient::handleRPC(&ended);
    EXPECT_FALSE(deliver(callback, "x")) << "the port left the list with its client";
}

} // namespace
