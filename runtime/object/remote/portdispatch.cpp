// The dispatch thread of a port: it reads the client's frames, checks every
// length against the frame, turns each sub-message whose code the table
// knows into a record and a thread message for the main thread, and ends the
// connection on a read failure or a broken frame. It touches no application
// object: it reads, allocates the records it posts, and posts.
#include <kelport.hpp>

#include "remote/clientexit.hpp"
#include "remote/remotedebug.hpp"

#include <rmtclnt.hpp>
#include <rpc.hpp>
#include <string.hpp>

#include <platform/user.hpp>

#include <cstring>
#include <memory>
#include <string>

namespace {

// How long a client's thread waits for room before its connection ends.
constexpr int kRoomWaitMs = 10000;

// Posts one client message, counted in flight until the main thread has
// handled it. False when there was no room in time: the message is freed
// by the caller, and the port is marked for its connection to end, never
// dropped silently.
bool post(KelPort* port, unsigned int message, WPARAM wParam, LPARAM lParam)
{
    KelRemoteClient* client = port->getClientPtr();
    if (client) {
        if (client->fPostsInFlight >= kelPostsInFlightBound
            && !kelAwaitRoomForPosts(client, kelPostsInFlightBound, kRoomWaitMs)) {
            KEL_REMOTE_DEBUG("Client message %u waited too long for the main thread: the connection ends",
                             message - kelRemoteMessageBase);
            port->fPostRefused = true;
            return false;
        }
        // The count goes up before the post, because the main thread may handle the message and
        // count it down before kelPostToMainThread has even returned here.
        ++client->fPostsInFlight;
    }
    if (kelPostToMainThread(message, wParam, lParam, kRoomWaitMs))
        return true;
    if (client)
        --client->fPostsInFlight;
    KEL_REMOTE_DEBUG("Client message %u could not be queued (%lu): the connection ends", message - kelRemoteMessageBase,
                     static_cast<unsigned long>(GetLastError()));
    // dispatch reads this mark after mainSwitch returns and leaves its loop, so a handler need
    // only settle who owns the record.
    port->fPostRefused = true;
    return false;
}

WPARAM asWParam(const void* p)
{
    return static_cast<WPARAM>(reinterpret_cast<std::uintptr_t>(p));
}

LPARAM asLParam(const void* p)
{
    return static_cast<LPARAM>(reinterpret_cast<std::intptr_t>(p));
}

// Posts the record with the message; it is freed when the post fails.
template <class Record>
void postOwned(KelPort* port, unsigned int message, WPARAM wParam, std::unique_ptr<Record> record)
{
    // The main thread may already have freed the record when post returns true; release only
    // forgets the pointer and does not touch the record.
    if (post(port, message, wParam, asLParam(record.get())))
        record.release();
}

void postWithInfo(KelPort* port, unsigned int message, std::unique_ptr<KelRemoteObjectInfo> info,
                  std::unique_ptr<KelRemoteData> data)
{
    // The info record must travel in wParam, where checkObjectVersioning and posterOf look for it;
    // the payload record goes in lParam.
    if (post(port, message, asWParam(info.get()), asLParam(data.get()))) {
        info.release();
        data.release();
    } else {
        // On failure both records end with their owners here, but a primitive array inside the
        // value has to be freed by hand first.
        kelDeletePrimitiveArray(data->fValue);
    }
}

void postWithInfo(KelPort* port, unsigned int message, std::unique_ptr<KelRemoteObjectInfo> info,
                  std::unique_ptr<KelRemoteParameters> parameters)
{
    if (post(port, message, asWParam(info.get()), asLParam(parameters.get()))) {
        info.release();
        parameters.release();
    } else {
        parameters->deletePrimitiveArraysFromParameters();
    }
}

KelAtom narrowAtom(KelPort* port)
{
    port->parseString();
    return KelAtom(port->inBuffer());
}

KelString narrowString(KelPort* port)
{
    const int n = port->parseString();
    return KelString(port->inBuffer(), n);
}

// The arguments of a call: each takes at least its tag's two bytes, so a
// count the frame cannot hold is refused before anything is sized by it.
std::unique_ptr<KelRemoteParameters> readCall(KelPort* port, KelAtom name, long number, long seen, int& count)
{
    count = port->parseInt16();
    // With 19 bytes left a count of 10 is refused, since 2 * 10 is 20, while 9 passes. A count of
    // 0 is valid and gives an empty list.
    if (count < 0 || 2L * count > port->bytesLeft())
        throw kelProtocolError;
    auto parameters = std::make_unique<KelRemoteParameters>(count, name, number, seen);
    try {
        for (int i = 0; i < count; ++i) {
            KelData value;
            port->parseKelData(value);
            parameters->fParameters.push(nullptr, value);
        }
    } catch (int) {
        // A frame cut short after an array argument must not leak it.
        parameters->deletePrimitiveArraysFromParameters();
        throw;
    }
    return parameters;
}

} // namespace

void KelPort::parseObjectVersion(KelPort* port, unsigned long, KelRemoteObjectInfo* info)
{
    const long pairs = port->parseUChar();
    // Each pair takes 8 bytes and the object's own version 4 more: 3 pairs need 28 bytes, and a
    // frame with 27 left is refused before anything is stored.
    if (pairs * 8 + 4 > port->bytesLeft())
        throw kelProtocolError;
    for (long i = 0; i < pairs; ++i) {
        // The first number is a proxy id, the second the version the client holds for it;
        // checkObjectVersioning walks the list in steps of two and relies on this order.
        info->fVersionPairs.push_back(port->parseInt32());
        info->fVersionPairs.push_back(port->parseInt32());
    }
    info->fObjectVersion = port->parseInt32();
}

// Handles one sub-message and takes ownership of the record, which is null for codes without
// version data. False tells dispatch to stop after the current frame; a refused post is reported
// through fPostRefused instead.
bool KelPort::mainSwitch(KelPort* port, unsigned long code, long id, KelRemoteObjectInfo* record)
{
    std::unique_ptr<KelRemoteObjectInfo> info(record);
    KelRemoteClient* client = port->getClientPtr();
    const KelClientCode* known = kelFindClientCode(code);
    if (!known) {
        KEL_REMOTE_DEBUG("Unrecognized RPC ID %ld received.", static_cast<long>(code));
        // Its payload has no known form: the rest of the frame is drained.
        port->fFrameUnreadable = true;
        return true;
    }
    const unsigned int message = kelRemoteMessageBase + static_cast<unsigned int>(code);
    switch (code) {
    case 2: {
        const char* payload = port->readExactly(id);
        auto frame = std::make_unique<char[]>(static_cast<std::size_t>(id) + 12);
        // The ping is rebuilt as a complete frame to be echoed; id is the size of its payload. For
        // id 5 the length is 13 (count 2, code 2, id 4, payload 5), and with the 4 length bytes
        // the buffer is 17, which is the length + 4 that kelRemoteEchoPing writes.
        const long length = id + 8;
        const unsigned char header[12] = {
            static_cast<unsigned char>(length >> 24), static_cast<unsigned char>(length >> 16),
            static_cast<unsigned char>(length >> 8), static_cast<unsigned char>(length), 0, 1, 0, 2,
            static_cast<unsigned char>(id >> 24), static_cast<unsigned char>(id >> 16),
            static_cast<unsigned char>(id >> 8), static_cast<unsigned char>(id) };
        std::memcpy(frame.get(), header, 12);
        std::memcpy(frame.get() + 12, payload, static_cast<std::size_t>(id));
        if (post(port, message, asWParam(client), asLParam(frame.get())))
            frame.release();
        return true;
    }
    case 32: {
        std::lock_guard lock(port->fRpcMutex);
        port->fConnectionState = kelDisconnected;
        return true;
    }
    case 33:
        port->fConnectionState = kelConnected;
        post(port, message, 0, asLParam(client));
        return true;
    case 40:
        // The client rides along, so that the main thread counts it off.
        post(port, message, asWParam(client), 0);
        return true;
    case 101: {
        auto arg = std::make_unique<KelDialogArg>();
        arg->fArgumentNumber = port->parseInt32();
        const long parent = port->parseInt32();
        // Read into locals first: C++ leaves the order in which arguments are evaluated open, and
        // x must leave the frame before y.
        const long x = port->parseInt32();
        const long y = port->parseInt32();
        arg->fPosition = KelPoint(x, y);
        arg->fUseDefaultModality = port->parseInt16() != 0;
        arg->fModality = port->parseInt16();
        arg->fPositionType = port->parseInt16();
        arg->fZoneType = port->parseInt16() == 0 ? 1 : 0;
        arg->fZonePosition = port->parseInt16();
        arg->fZonePositionType = port->parseInt16();
        arg->fDialogName = narrowAtom(port);
        arg->fCaption = port->parseDoubleByteString();
        // The record carries the argument only as an address, so the two are released together
        // after a successful post and freed together otherwise.
        auto data = std::make_unique<KelRemoteData>(KelData(id), reinterpret_cast<std::intptr_t>(arg.get()), parent);
        if (post(port, message, asWParam(client), asLParam(data.get()))) {
            data.release();
            arg.release();
        }
        return true;
    }
    case 102: {
        // The name is read before the handle is checked, so that the next sub-message starts at
        // the right byte even when this one is turned away.
        const KelAtom view = narrowAtom(port);
        KelProbeObject* dialog = client ? client->handles().objectFor(id) : nullptr;
        // A missing client, an unknown handle and an object that is no dialog all end here as
        // null. A client that exists is still told that the initialisation is complete, as it
        // waits for that answer.
        if (!dynamic_cast<KelDialog*>(dialog)) {
            if (client)
                client->initializationComplete(id, static_cast<int>(port->getChannelNumber()));
            return true;
        }
        postOwned(port, message, asWParam(client), std::make_unique<KelRemoteData>(KelData(view), id, 0));
        return true;
    }
    case 103: {
        // The port goes with the handle: a handle names a dialog only among
        // its own client's.
        const short reason = port->parseInt16();
        // posterOf finds the client through the record's port, as wParam is taken by the reason.
        // The echo is 0, since this code brings none.
        postOwned(port, message, static_cast<WPARAM>(reason), std::make_unique<KelRemoteCloseRecord>(KelRemoteCloseRecord { port, id, 0 }));
        return true;
    }
    case 110: {
        const long echo = port->parseInt32();
        const short reason = port->parseInt16();
        postOwned(port, message, static_cast<WPARAM>(reason), std::make_unique<KelRemoteCloseRecord>(KelRemoteCloseRecord { port, id, echo }));
        return true;
    }
    case 130: {
        std::string address;
        for (int i = 0; i < 4; ++i) {
            if (i)
                address += '.';
            address += std::to_string(port->parseUChar());
        }
        const long width = port->parseInt16();
        const long height = port->parseInt16();
        postOwned(port, message, asWParam(client),
                  std::make_unique<KelRemoteData>(KelData(KelString(address.c_str())), width, height));
        return true;
    }
    case 201:
    case 204: {
        const long number = port->parseInt32();
        const long seen = port->parseInt32();
        const KelAtom name = narrowAtom(port);
        KelData value;
        port->parseKelData(value);
        auto data = std::make_unique<KelRemoteData>(value, number, seen);
        data->fName = name;
        if (code == 204) {
            // Only 204 has a call id, and it stands behind the value: a frame cut short there must
            // not leak an array the value already holds.
            try {
                data->fCallId = port->parseInt32();
            } catch (int) {
                kelDeletePrimitiveArray(data->fValue);
                throw;
            }
            data->fPort = port;
        }
        // Parsing a value can mark the frame unreadable without a throw. The message is then
        // dropped and the connection goes on, with dispatch draining the rest of the frame.
        if (port->fFrameUnreadable) {
            kelDeletePrimitiveArray(data->fValue);
            return true;
        }
        postWithInfo(port, message, std::move(info), std::move(data));
        return true;
    }
    case 300:
    case 301: {
        const long number = port->parseInt32();
        const long seen = port->parseInt32();
        const long object = port->parseInt32();
        // Only 301 has this field; reading it for 300 would take four bytes of the name.
        const long callId = code == 301 ? port->parseInt32() : 0;
        const KelAtom name = narrowAtom(port);
        int count = 0;
        auto parameters = readCall(port, name, number, seen, count);
        // Once an argument could not be read, the place of the block name in the frame is unknown,
        // so it is not looked for.
        if (!port->fFrameUnreadable) {
            try {
                parameters->fBlockName = narrowAtom(port);
            } catch (int) {
                parameters->deletePrimitiveArraysFromParameters();
                throw;
            }
        }
        if (port->fFrameUnreadable) {
            parameters->deletePrimitiveArraysFromParameters();
            return true;
        }
        info->fObject = object;
        parameters->fObject = object;
        if (code == 301) {
            parameters->fPort = port;
            parameters->fCallId = callId;
        }
        postWithInfo(port, message, std::move(info), std::move(parameters));
        return true;
    }
    case 320:
    case 322: {
        const long number = port->parseInt32();
        const long seen = port->parseInt32();
        const long object = port->parseInt32();
        const long callId = port->parseInt32();
        const KelString text = narrowString(port);
        // The query becomes a call with one argument for 320 and two for 322. The list holds
        // strings alone, so a throw while the second is read leaves no primitive array to free by
        // hand.
        auto parameters = std::make_unique<KelRemoteParameters>(
            code == 320 ? 1 : 2, KelAtom(code == 320 ? "queryData" : "evaluateQuery"), number, seen);
        parameters->fParameters.push(nullptr, KelData(text));
        if (code == 322)
            parameters->fParameters.push(nullptr, KelData(narrowString(port)));
        parameters->fPort = port;
        parameters->fObject = object;
        parameters->fCallId = callId;
        info->fObject = object;
        postWithInfo(port, message, std::move(info), std::move(parameters));
        return true;
    }
    case 324: {
        const long handler = port->parseInt32();
        if (post(port, message, asWParam(info.get()), handler))
            info.release();
        return true;
    }
    case 501:
        return true;
    case 511:
        // A non-zero id ends the loop without marking the client; id 0 marks it as terminating and
        // lets the loop read on.
        if (id != 0)
            return false;
        if (client)
            client->clientTerminating();
        return true;
    default:
        return true;
    }
}

void KelPort::terminatingCleanUp(KelPort* port)
{
    // Taken now, because the port may be gone once fDispatching is cleared and the last post still
    // needs the client's address.
    KelRemoteClient* client = port->getClientPtr();
    {
        // Writers such as kelRemoteEchoPing hold the RPC lock, so the socket is not closed in the
        // middle of a message.
        std::lock_guard lock(port->fRpcMutex);
        port->fConnectionState = kelDisconnected;
        port->closeSocket();
    }
    KEL_REMOTE_DEBUG("Dispatch Thread terminating");
    // The last touch of the port: the main thread may end the client, and
    // its ports with it, as soon as it sees the flag or has the message.
    port->fDispatching = false;
    // The end must arrive: the main thread lets the client go on it, and
    // the application ends with its last client.
    if (!kelPostToMainThread(kelRemoteConnectionEnded, 0, asLParam(client), -1))
        KEL_REMOTE_DEBUG("The end of a connection could not be posted: %lu", static_cast<unsigned long>(GetLastError()));
}

// Reads frames until the connection ends: a length, a count of sub-messages, then for each a code,
// an id, version data for some codes, and the payload. Each break out of the loop leads to
// terminatingCleanUp.
unsigned long KelPort::dispatch(KelPort* port)
{
    bool go = true;
    while (go) {
        port->fInFrame = false;
        long length = 0;
        try {
            if (port->readFromClient(4) < 4)
                break;
            const auto* b = reinterpret_cast<const unsigned char*>(port->inBuffer());
            // The bytes are taken as unsigned, highest first: 0, 0, 1, 4 give 260. The cast to 32
            // bits makes a length with its top bit set negative even where long is wider, and the
            // check below refuses it.
            length = static_cast<std::int32_t>((std::uint32_t(b[0]) << 24) | (std::uint32_t(b[1]) << 16) |
                                               (std::uint32_t(b[2]) << 8) | std::uint32_t(b[3]));
        } catch (int) {
            KEL_REMOTE_DEBUG("Caught throw from KelPort::readFromClient()");
            break;
        }
        if (length == 0) {
            KEL_REMOTE_DEBUG("Zero Length message received");
            break;
        }
        if (length < 0 || length > kelMaxFrameLength) {
            KEL_REMOTE_DEBUG("<%08lx> Rejecting a message of %010lX bytes", static_cast<unsigned long>(GetCurrentThreadId()),
                             static_cast<unsigned long>(length));
            break;
        }
        port->beginFrame(length);
        short count = 0;
        try {
            count = port->parseInt16();
        } catch (int) {
            KEL_REMOTE_DEBUG("Caught throw from KelPort::parseInt16()");
            break;
        }
        if (count < 0) {
            KEL_REMOTE_DEBUG("Rejecting a frame of %d sub-messages", count);
            break;
        }
        try {
            for (short i = 0; i < count && !port->fFrameUnreadable; ++i) {
                // Without the cast to unsigned short, a code above 32767 would be sign-extended:
                // 0xFFFF would become a huge number instead of 65535.
                const unsigned long code = static_cast<unsigned short>(port->parseInt16());
                const long id = port->parseInt32();
                std::unique_ptr<KelRemoteObjectInfo> info;
                if (checksObjectVersion(code)) {
                    info = std::make_unique<KelRemoteObjectInfo>(id, port->getClientPtr());
                    parseObjectVersion(port, code, info.get());
                }
                if (!mainSwitch(port, code, id, info.release()))
                    go = false;
                if (port->fPostRefused)
                    throw kelProtocolError;
            }
            // What no handler has read is removed, so that the next length is read from the start
            // of a frame. After an unknown code this also skips the sub-messages behind it.
            if (port->fBytesLeft > 0) {
                const KelString rest = port->drainFrame();
                KEL_REMOTE_DEBUG("Unaccounted-for data at the end of the client message: >>%s<<",
                                 static_cast<const char*>(rest));
            }
        } catch (int) {
            KEL_REMOTE_DEBUG("Caught throw from KelPort::parseInt16() or KelPort::parstInt32()");
            break;
        }
        Sleep(0);
    }
    terminatingCleanUp(port);
    return 0;
}

unsigned long KelPort::accept(KelPort* port)
{
    if (::listen(port->fSocket, 1) != 0) {
        KEL_REMOTE_DEBUG("Socket Listen Failed: %d", WSAGetLastError());
        return 0;
    }
    const SOCKET accepted = ::accept(port->fSocket, nullptr, nullptr);
    if (accepted == INVALID_SOCKET) {
        if (WSAGetLastError() != WSAEINTR)
            KEL_REMOTE_DEBUG("Acceptance failed: %d", WSAGetLastError());
        return 0;
    }
    // closeSocket acts on fSocket, so the listening socket is closed before the accepted one takes
    // its place; the other order would close the new connection.
    port->closeSocket();
    port->fSocket = accepted;
    return dispatch(port);
}
