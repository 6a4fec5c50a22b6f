// The COM client port: bytes out go to the client's callback interface,
// bytes in wait in the port until the dispatch thread reads them.
#include <dcomport.hpp>

#include "remote/remotedebug.hpp"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>

CMap<IDispatch*, IDispatch*, KelDcomPort*, KelDcomPort*> KelDcomPort::fList(10);

std::mutex& KelDcomPort::listMutex()
{
    static std::mutex mutex;
    return mutex;
}

KelDcomPort::KelDcomPort(KelRemoteClient* client, ITwDCOMClient* dcomClient)
    : KelPort(client, reinterpret_cast<void*>(static_cast<std::intptr_t>(INVALID_SOCKET))), fDcomClient(dcomClient)
{
    fReceivedMutex = CreateMutex(nullptr, FALSE, nullptr);
    fReceivedEvent = CreateEvent(nullptr, FALSE, FALSE, nullptr);
    std::lock_guard lock(listMutex());
    fList.SetAt(dcomClient, this);
}

KelDcomPort::~KelDcomPort()
{
    {
        std::lock_guard lock(listMutex());
        KelDcomPort* listed = nullptr;
        if (fList.Lookup(fDcomClient, listed) && listed == this)
            fList.RemoveKey(fDcomClient);
    }
    CloseHandle(fReceivedMutex);
    CloseHandle(fReceivedEvent);
}

bool KelDcomPort::isOpen()
{
    return fDcomClient && fReceivedMutex && fReceivedEvent && !fGone;
}

long KelDcomPort::writeToClient(char* data, long n)
{
    if (!isOpen())
        throw -1;
    if (n < 0 || (n > 0 && !data))
        throw kelProtocolError;
    fDcomClient->ReceiveFromServer(n, reinterpret_cast<unsigned char*>(data));
    return n;
}

void KelDcomPort::receiveFromClient(int n, unsigned char* data)
{
    if (n <= 0 || !data)
        return;
    WaitForSingleObject(fReceivedMutex, INFINITE);
    fReceived.insert(fReceived.end(), data, data + n);
    ReleaseMutex(fReceivedMutex);
    SetEvent(fReceivedEvent);
}

void KelDcomPort::clientGone()
{
    WaitForSingleObject(fReceivedMutex, INFINITE);
    fGone = true;
    ReleaseMutex(fReceivedMutex);
    SetEvent(fReceivedEvent);
}

void KelDcomPort::stopDispatch()
{
    if (fReceivedMutex && fReceivedEvent)
        clientGone();
}

long KelDcomPort::readFromClient(long n)
{
    if (n < 0)
        throw kelProtocolError;
    if (!fReceivedMutex || !fReceivedEvent)
        throw -1;
    if (static_cast<unsigned long>(n) >= fInBufferSize) {
        char* larger = static_cast<char*>(std::malloc(static_cast<std::size_t>(n) + 1));
        if (!larger)
            throw -1;
        std::free(fInBuffer);
        fInBuffer = larger;
        fInBufferSize = static_cast<unsigned long>(n) + 1;
    }
    for (;;) {
        WaitForSingleObject(fReceivedMutex, INFINITE);
        const bool enough = fReceived.size() >= static_cast<std::size_t>(n);
        if (enough || fGone) {
            const long got = enough ? n : static_cast<long>(fReceived.size());
            // Nothing may have come at all: an empty store has no bytes to copy.
            if (got > 0)
                std::memcpy(fInBuffer, fReceived.data(), static_cast<std::size_t>(got));
            fReceived.erase(fReceived.begin(), fReceived.begin() + got);
            ReleaseMutex(fReceivedMutex);
            return got;
        }
        ReleaseMutex(fReceivedMutex);
        WaitForSingleObject(fReceivedEvent, INFINITE);
    }
}

bool KelDcomPort::receiveFromClient(IDispatch* dcomClient, int n, unsigned char* data)
{
    std::lock_guard lock(listMutex());
    KelDcomPort* port = nullptr;
    if (!fList.Lookup(dcomClient, port))
        return false;
    port->receiveFromClient(n, data);
    return true;
}

bool KelDcomPort::clientGone(IDispatch* dcomClient)
{
    std::lock_guard lock(listMutex());
    KelDcomPort* port = nullptr;
    if (!fList.Lookup(dcomClient, port))
        return false;
    port->clientGone();
    return true;
}
