// The port: its socket, its two buffers and the RPC lock; the framing of
// outgoing messages; the readers of a client's frames, each of which checks
// what it reads against what the frame has left; and the value encoding in
// both directions.
#include <kelport.hpp>

#include "remote/remotedebug.hpp"

#include <color.hpp>
#include <dataobject.hpp>
#include <enumvalue.hpp>
#include <objectregister.hpp>
#include <objnames.hpp>
#include <rmthandles.hpp>
#include <seq.hpp>
#include <string.hpp>
#include <table.hpp>

#include <platform/afx_module.hpp>
#include <platform/ole.hpp>
#include <platform/user.hpp>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

namespace {

constexpr unsigned long kInitialBufferSize = 2048;

void storeInt32(char* at, long v)
{
    const auto u = static_cast<std::uint32_t>(v);
    at[0] = static_cast<char>(u >> 24);
    at[1] = static_cast<char>(u >> 16);
    at[2] = static_cast<char>(u >> 8);
    at[3] = static_cast<char>(u);
}

long loadInt32(const char* at)
{
    const auto* b = reinterpret_cast<const unsigned char*>(at);
    return static_cast<std::int32_t>((std::uint32_t(b[0]) << 24) | (std::uint32_t(b[1]) << 16) |
                                     (std::uint32_t(b[2]) << 8) | std::uint32_t(b[3]));
}

short loadInt16(const char* at)
{
    const auto* b = reinterpret_cast<const unsigned char*>(at);
    return static_cast<short>((b[0] << 8) | b[1]);
}

// The value as it goes on the wire: a held data object is replaced by its
// value, level by level; a held signal or nothing is void.
KelData resolveForWire(const KelData& v)
{
    KelData value = v;
    while (value.getType() == kelProbeObjectType) {
        auto* object = static_cast<KelProbeObject*>(value);
        if (!object)
            return KelData();
        const KelAtom& name = object->getClassName();
        if (name == KelAtom("KelDataObject")) {
            value = static_cast<KelDataObject*>(object)->getValue(nullptr);
            continue;
        }
        if (name == KelAtom("KelSignal"))
            return KelData();
        break;
    }
    return value;
}

// The text of a number as the core converts it.
KelString numberText(const KelData& v)
{
    return KelString(v);
}

std::string enumTypeName(const KelData& v)
{
    const KelEnum e = v;
    if (!e.type())
        return std::string();
    return KelAtom(e.type(), 0).str();
}

void reportUnsupported(KelType type)
{
    KEL_REMOTE_DEBUG("The %s data type is not yet supported", KelData(type).getPrettyTypeName());
}

// The array of n elements of the tag's kind; null for another tag.
template <class T>
T* newArray(long n)
{
    return new T[static_cast<std::size_t>(n)]();
}

} // namespace

[[gnu::init_priority(KEL_PRIORITY_OBJECT_NAMES)]] const KelAtom kelPortAtom("KelPort");
const unsigned int KEL_TUNNEL_CLIENT_CONNECTED = RegisterWindowMessage("KEL_TUNNEL_CLIENT_CONNECTED");
const unsigned int KEL_TUNNEL_CLIENT_READ = RegisterWindowMessage("KEL_TUNNEL_CLIENT_READ");
const unsigned int KEL_TUNNEL_CLIENT_WRITE = RegisterWindowMessage("KEL_TUNNEL_CLIENT_WRITE");
const unsigned int KEL_TUNNEL_CLIENT_ACK = RegisterWindowMessage("KEL_TUNNEL_CLIENT_ACK");

// ==== the outgoing buffer

KelRpcBuffer::KelRpcBuffer(KelPort* port) : fPort(port)
{
    fData = static_cast<char*>(std::malloc(kInitialBufferSize));
    fSize = fData ? kInitialBufferSize : 0;
    fNext = fData;
}

KelRpcBuffer::~KelRpcBuffer()
{
    if (!fMapped)
        std::free(fData);
}

bool KelRpcBuffer::grow(unsigned long need)
{
    if (need < fSize)
        return true;
    unsigned long capacity = 1;
    while (capacity <= need) {
        if (capacity > (~0UL >> 1))
            return false;
        capacity <<= 1;
    }
    std::lock_guard lock(fMutex);
    if (!fPort->allocBuffer(capacity, fData, fUsed)) {
        if (fMapped)
            return false;
        std::free(fData);
        fData = fNext = nullptr;
        fSize = fUsed = 0;
        return false;
    }
    fNext = fData + fUsed;
    fSize = capacity;
    return true;
}

void KelRpcBuffer::send()
{
    std::lock_guard lock(fMutex);
    try {
        if (fUsed)
            fPort->writeToClient(fData, static_cast<long>(fUsed));
    } catch (int) {
        // The reading side notices the connection's end.
    }
    fUsed = 0;
    fNext = fData;
}

void KelRpcBuffer::addBytes(const void* bytes, unsigned long n)
{
    std::lock_guard lock(fMutex);
    // A sender that sized its message short must not write past the
    // storage: what is buffered goes first, and the buffer grows if even an
    // empty one is too small.
    if (fUsed + n >= fSize && fUsed)
        send();
    if (n >= fSize && !grow(n))
        return;
    std::memcpy(fNext, bytes, n);
    fNext += n;
    fUsed += n;
}

void KelRpcBuffer::addInt32(long v)
{
    char bytes[4];
    storeInt32(bytes, v);
    addBytes(bytes, 4);
}

void KelRpcBuffer::addInt16(short v)
{
    const char bytes[2] = { static_cast<char>(static_cast<unsigned short>(v) >> 8), static_cast<char>(v) };
    addBytes(bytes, 2);
}

void KelRpcBuffer::addByte(unsigned char v)
{
    addBytes(&v, 1);
}

// ==== the port

KelPort::KelPort()
{
    construct();
    char host[256] = {};
    if (gethostname(host, sizeof host - 1) != 0) {
        KEL_REMOTE_DEBUG("Unable to acquire local host name");
        return;
    }
    in_addr address {};
    address.s_addr = htonl(INADDR_LOOPBACK);
    if (hostent* entry = gethostbyname(host); entry && entry->h_addr_list && entry->h_addr_list[0])
        std::memcpy(&address, entry->h_addr_list[0], sizeof address);
    else
        KEL_REMOTE_DEBUG("Cannot get local host by name, errno is %d", WSAGetLastError());
    const SOCKET s = ::socket(AF_INET, SOCK_STREAM, 0);
    if (s == INVALID_SOCKET) {
        KEL_REMOTE_DEBUG("Socket creation failed: %ld", static_cast<long>(WSAGetLastError()));
        return;
    }
    sockaddr_in local {};
    local.sin_family = AF_INET;
    local.sin_addr = address;
    local.sin_port = htons(static_cast<unsigned short>(std::atoi(host)));
    if (::bind(s, reinterpret_cast<sockaddr*>(&local), sizeof local) != 0) {
        KEL_REMOTE_DEBUG("Socket bind failed: %ld", static_cast<long>(WSAGetLastError()));
        closesocket(s);
        return;
    }
    socklen_t length = sizeof local;
    getsockname(s, reinterpret_cast<sockaddr*>(&local), &length);
    fUniqueID = static_cast<short>(ntohs(local.sin_port));
    fSocket = s;
}

KelPort::KelPort(KelRemoteClient* client, void* handle)
    : fSocket(static_cast<SOCKET>(reinterpret_cast<std::intptr_t>(handle))), fClient(client)
{
    construct();
}

KelPort::KelPort(const KelPort& other) : KelObject(other)
{
    construct();
}

KelPort& KelPort::operator=(const KelPort& other)
{
    if (this != &other) {
        KelProbeCompressor compress(*this, kelScopeDeep, true);
        KelObject::operator=(other);
    }
    return *this;
}

KelPort::~KelPort()
{
    std::free(fInBuffer);
    disconnect(true, true);
}

void KelPort::construct()
{
    fInBuffer = static_cast<char*>(std::malloc(kInitialBufferSize + 1));
    fInBufferSize = fInBuffer ? kInitialBufferSize : 0;
}

void KelPort::stopDispatch()
{
    // Under the lock the dispatch thread's end closes the socket with, so
    // that a descriptor number taken again elsewhere is never shut down.
    std::lock_guard lock(fRpcMutex);
    if (fSocket != INVALID_SOCKET)
        ::shutdown(fSocket, SHUT_RDWR);
}

void KelPort::closeSocket()
{
    if (fSocket != INVALID_SOCKET)
        closesocket(fSocket);
    fSocket = INVALID_SOCKET;
}

long KelPort::writeToClient(char* data, long length)
{
    if (fSocket == INVALID_SOCKET)
        return length;
    long sent = 0;
    while (sent < length) {
        const ssize_t n = ::send(fSocket, data + sent, static_cast<std::size_t>(length - sent), MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            throw WSAGetLastError();
        sent += n;
    }
    return length;
}

long KelPort::readFromClient(long n)
{
    if (fSocket == INVALID_SOCKET)
        throw -1;
    if (n < 0)
        throw kelProtocolError;
    if (static_cast<unsigned long>(n) >= fInBufferSize) {
        char* larger = static_cast<char*>(std::malloc(static_cast<std::size_t>(n) + 1));
        if (!larger)
            throw -1;
        std::free(fInBuffer);
        fInBuffer = larger;
        fInBufferSize = static_cast<unsigned long>(n) + 1;
    }
    long got = 0;
    while (got < n) {
        const ssize_t r = ::recv(fSocket, fInBuffer + got, static_cast<std::size_t>(n - got), 0);
        if (r < 0 && errno == EINTR)
            continue;
        if (r < 0)
            throw WSAGetLastError();
        if (r == 0)
            break;
        got += r;
    }
    return got;
}

bool KelPort::isOpen()
{
    return fSocket != INVALID_SOCKET;
}

void KelPort::flushPort()
{
    // Under the RPC lock: the dispatch thread's end closes the socket under
    // it, and a send must never reach a descriptor number closed meanwhile.
    std::lock_guard lock(fRpcMutex);
    if (isOpen() && fRpcBuffer.fUsed)
        fRpcBuffer.send();
}

int KelPort::getUniqueID()
{
    return fUniqueID;
}

char* KelPort::allocBuffer(unsigned long size, char*& buffer, unsigned long used)
{
    char* made = static_cast<char*>(std::malloc(size));
    if (!made)
        return nullptr;
    if (used && buffer)
        std::memcpy(made, buffer, used);
    std::free(buffer);
    buffer = made;
    return made;
}

// ==== writing

void KelPort::lockRPC()
{
    fRpcMutex.lock();
}

void KelPort::unlockRPC()
{
    fRpcMutex.unlock();
}

int KelPort::startRPC(unsigned long payloadSize, unsigned short code, long id)
{
    lockRPC();
    if (!isOpen()) {
        unlockRPC();
        return 0;
    }
    ++fMessageCount;
    if (fRpcBuffer.fUsed + payloadSize + 12 >= fRpcBuffer.fSize) {
        if (fRpcBuffer.fUsed)
            fRpcBuffer.send();
        if (!fRpcBuffer.grow(payloadSize + 12)) {
            unlockRPC();
            return 0;
        }
    }
    fRpcBuffer.addInt32(static_cast<long>(payloadSize + 8));
    fRpcBuffer.addInt16(1);
    fRpcBuffer.addInt16(static_cast<short>(code));
    fRpcBuffer.addInt32(id);
    return 1;
}

void KelPort::addInt32ToRPC(long v)
{
    if (!isOpen())
        return;
    if (fRpcBuffer.fUsed + 4 >= fRpcBuffer.fSize)
        fRpcBuffer.send();
    fRpcBuffer.addInt32(v);
}

void KelPort::addInt16ToRPC(short v)
{
    if (!isOpen())
        return;
    if (fRpcBuffer.fUsed + 2 >= fRpcBuffer.fSize)
        fRpcBuffer.send();
    fRpcBuffer.addInt16(v);
}

void KelPort::endRPC()
{
    if (fRpcBuffer.fUsed && fFreezeCount == 0)
        fRpcBuffer.send();
    unlockRPC();
}

int KelPort::freeze()
{
    std::lock_guard lock(fRpcMutex);
    return static_cast<int>(++fFreezeCount);
}

int KelPort::thaw()
{
    std::lock_guard lock(fRpcMutex);
    const long was = fFreezeCount--;
    if (was == 1 && fRpcBuffer.fUsed)
        fRpcBuffer.send();
    return static_cast<int>(fFreezeCount);
}

// ==== values, outgoing

namespace {

// A string's units: its bytes through the code page, big-endian.
std::u16string wideUnits(const KelString& s)
{
    const int n = s.length();
    std::u16string units(static_cast<std::size_t>(n), u'\0');
    if (n > 0)
        MultiByteToWideChar(CP_ACP, 0, static_cast<const char*>(s), n, reinterpret_cast<LPWSTR>(units.data()), n);
    return units;
}

} // namespace

void KelPort::addStringToRPC(KelString s)
{
    if (!isOpen())
        return;
    const std::u16string units = wideUnits(s);
    const unsigned long n = units.size();
    addInt16ToRPC(static_cast<short>(n));
    if (fRpcBuffer.fUsed + 2 * n >= fRpcBuffer.fSize)
        fRpcBuffer.send();
    if (2 * n + 2 >= fRpcBuffer.fSize)
        return;
    std::string bytes(2 * n, '\0');
    for (unsigned long i = 0; i < n; ++i) {
        bytes[2 * i] = static_cast<char>(units[i] >> 8);
        bytes[2 * i + 1] = static_cast<char>(units[i]);
    }
    fRpcBuffer.addBytes(bytes.data(), bytes.size());
}

namespace {

void addNarrow(KelRpcBuffer& buffer, const char* text, unsigned long n)
{
    buffer.addInt16(static_cast<short>(n));
    buffer.addBytes(text, n);
}

} // namespace

void KelPort::addDataToRPC(const KelData& v)
{
    if (!isOpen())
        return;
    const KelData value = resolveForWire(v);
    const KelType type = value.getType();
    addInt16ToRPC(static_cast<short>(type));
    switch (type) {
    case kelVoidType:
    case kelProbeObjectType:
        return;
    case kelBooleanType:
        fRpcBuffer.addByte(static_cast<bool>(value) ? 1 : 0);
        return;
    case kelCharType:
    case kelUCharType:
        fRpcBuffer.addByte(static_cast<unsigned char>(value.words().fWord0));
        return;
    case kelShortType:
    case kelUShortType:
    case kelIntType:
    case kelUIntType:
    case kelLongType:
    case kelULongType:
    case kelFloatType:
    case kelDoubleType: {
        const KelString text = numberText(value);
        addNarrow(fRpcBuffer, text, text.length());
        return;
    }
    case kelAtomType: {
        KelAtom atom;
        value.getAtom(atom);
        addStringToRPC(KelString(atom.str()));
        return;
    }
    case kelEnumType: {
        addStringToRPC(KelString(enumTypeName(value).c_str()));
        const KelEnum e = value;
        addInt32ToRPC(e.value());
        return;
    }
    case kelColorType: {
        const KelColor color = static_cast<unsigned long>(value);
        addInt16ToRPC(color.red());
        addInt16ToRPC(color.green());
        addInt16ToRPC(color.blue());
        return;
    }
    case kelStringType:
        addStringToRPC(KelString(value));
        return;
    case kelSeqType: {
        const KelTypedSeq* seq = value;
        const long n = seq ? seq->getLength() : 0;
        addInt32ToRPC(n);
        for (long i = 0; i < n; ++i)
            addDataToRPC(seq->get(i));
        return;
    }
    case kelTableType: {
        const KelTable* table = value;
        const long n = table ? table->getLength() : 0;
        addInt32ToRPC(n);
        for (long i = 0; i < n; ++i)
            addDataToRPC(table->get(i));
        return;
    }
    case kelObjectType: {
        const long handle = fHandles ? fHandles->handleFor(static_cast<KelProbeObject*>(value)) : 0;
        const std::string text = std::to_string(handle);
        addNarrow(fRpcBuffer, text.c_str(), text.size());
        return;
    }
    default:
        reportUnsupported(type);
        return;
    }
}

long kelEncodedSize(const KelData& v, KelRemoteHandles* handles)
{
    const KelData value = resolveForWire(v);
    const KelType type = value.getType();
    switch (type) {
    case kelBooleanType:
    case kelCharType:
    case kelUCharType:
        return 3;
    case kelShortType:
    case kelUShortType:
    case kelIntType:
    case kelUIntType:
    case kelLongType:
    case kelULongType:
    case kelFloatType:
    case kelDoubleType:
        return 2 + numberText(value).length() + 2;
    case kelAtomType: {
        KelAtom atom;
        value.getAtom(atom);
        return 2 + 2 * static_cast<long>(std::strlen(atom.str())) + 2;
    }
    case kelStringType:
        return 2 + 2 * KelString(value).length() + 2;
    case kelEnumType:
        return 2 + 2 * static_cast<long>(enumTypeName(value).size()) + 6;
    case kelColorType:
        return 2 + 6;
    case kelSeqType: {
        const KelTypedSeq* seq = value;
        long size = 2 + 4;
        for (long i = 0; seq && i < seq->getLength(); ++i)
            size += kelEncodedSize(seq->get(i), handles);
        return size;
    }
    case kelTableType: {
        const KelTable* table = value;
        long size = 2 + 4;
        for (long i = 0; table && i < table->getLength(); ++i)
            size += kelEncodedSize(table->get(i), handles);
        return size;
    }
    case kelObjectType: {
        const long handle = handles ? handles->handleFor(static_cast<KelProbeObject*>(value)) : 0;
        return 2 + static_cast<long>(std::to_string(handle).size()) + 2;
    }
    case kelVoidType:
    case kelProbeObjectType:
        return 2;
    default:
        reportUnsupported(type);
        return 2;
    }
}

// ==== reading

void KelPort::beginFrame(long length)
{
    fBytesLeft = length;
    fInFrame = true;
    fFrameUnreadable = false;
}

const char* KelPort::readExactly(long n)
{
    if (n < 0 || (fInFrame && n > fBytesLeft))
        throw kelProtocolError;
    if (readFromClient(n) != n)
        throw -1;
    if (fInFrame)
        fBytesLeft -= n;
    return fInBuffer;
}

unsigned char KelPort::parseUChar()
{
    return static_cast<unsigned char>(*readExactly(1));
}

short KelPort::parseInt16()
{
    return loadInt16(readExactly(2));
}

long KelPort::parseInt32()
{
    return loadInt32(readExactly(4));
}

int KelPort::parseString()
{
    const long n = static_cast<unsigned short>(parseInt16());
    readExactly(n);
    fInBuffer[n] = 0;
    return static_cast<int>(n);
}

KelString KelPort::parseDoubleByteString()
{
    const long n = static_cast<unsigned short>(parseInt16());
    if (n == 0)
        return KelString();
    const char* bytes = readExactly(2 * n);
    std::u16string units(static_cast<std::size_t>(n), u'\0');
    for (long i = 0; i < n; ++i)
        units[i] = static_cast<char16_t>((static_cast<unsigned char>(bytes[2 * i]) << 8) |
                                         static_cast<unsigned char>(bytes[2 * i + 1]));
    std::string text(static_cast<std::size_t>(n) * 2 + 1, '\0');
    const int made = WideCharToMultiByte(CP_ACP, 0, reinterpret_cast<LPCWSTR>(units.data()), static_cast<int>(n),
                                         text.data(), static_cast<int>(text.size()), nullptr, nullptr);
    return KelString(text.c_str(), made > 0 ? made : 0);
}

namespace {

template <class T, class Read>
KelData readArray(KelPort& port, KelType tag, long elementSize, Read read)
{
    const long n = port.parseInt16();
    // The whole array must lie in the frame before anything is made for it.
    if (n < 0 || n * elementSize > port.bytesLeft())
        throw kelProtocolError;
    // Held until it is whole: a frame cut short inside it must not leak it.
    std::unique_ptr<T[]> array(newArray<T>(n));
    for (long i = 0; i < n; ++i)
        array[i] = static_cast<T>(read());
    return KelData(static_cast<void*>(array.release()), tag);
}

} // namespace

int KelPort::parseKelData(KelData& v)
{
    const short tag = parseInt16();
    const long before = fBytesLeft;
    long viaIntegers = 0;
    auto int16 = [&] {
        viaIntegers += 2;
        return parseInt16();
    };
    auto int32 = [&] {
        viaIntegers += 4;
        return parseInt32();
    };
    auto narrowText = [&] {
        viaIntegers += 2;
        parseString();
        return std::string(fInBuffer);
    };
    switch (tag) {
    case kelVoidType:
        int16();
        v = KelData();
        break;
    case kelBooleanType:
        v = KelData(parseUChar() != 0);
        break;
    case kelCharType:
    case kelUCharType:
        v = KelData(static_cast<char>(parseUChar()));
        break;
    case kelShortType:
        v = KelData(static_cast<short>(std::strtol(narrowText().c_str(), nullptr, 10)));
        break;
    case kelUShortType:
        v = KelData(static_cast<unsigned short>(std::strtoul(narrowText().c_str(), nullptr, 10)));
        break;
    case kelIntType:
        v = KelData(static_cast<int>(std::strtol(narrowText().c_str(), nullptr, 10)));
        break;
    case kelUIntType:
    case kelULongType:
        v = KelData(static_cast<unsigned long>(std::strtoul(narrowText().c_str(), nullptr, 10)));
        break;
    case kelLongType:
        v = KelData(std::strtol(narrowText().c_str(), nullptr, 10));
        break;
    case kelFloatType:
        v = KelData(static_cast<float>(std::strtod(narrowText().c_str(), nullptr)));
        break;
    case kelDoubleType:
        v = KelData(std::strtod(narrowText().c_str(), nullptr));
        break;
    case kelAtomType:
        v = KelData(KelAtom(narrowText().c_str()));
        break;
    case kelEnumType: {
        viaIntegers += 2;
        const KelString type = parseDoubleByteString();
        const long value = int32();
        v = KelData(KelEnum(static_cast<_KelAtomRecord*>(KelAtom(type)), value));
        break;
    }
    case kelColorType: {
        const short r = int16();
        const short g = int16();
        const short b = int16();
        v = KelData(KelColor(static_cast<unsigned char>(r), static_cast<unsigned char>(g),
                             static_cast<unsigned char>(b)));
        break;
    }
    case kelStringType:
        viaIntegers += 2;
        v = KelData(parseDoubleByteString());
        break;
    case kelBooleanPtrType:
        viaIntegers += 2;
        v = readArray<bool>(*this, kelBooleanPtrType, 1, [&] { return parseUChar() != 0; });
        break;
    case kelCharPtrType:
        viaIntegers += 2;
        v = readArray<char>(*this, kelCharPtrType, 1, [&] { return parseUChar(); });
        break;
    case kelUCharPtrType:
        viaIntegers += 2;
        v = readArray<unsigned char>(*this, kelUCharPtrType, 1, [&] { return parseUChar(); });
        break;
    case kelShortPtrType:
        viaIntegers += 2;
        v = readArray<short>(*this, kelShortPtrType, 2, int16);
        break;
    case kelUShortPtrType:
        viaIntegers += 2;
        v = readArray<unsigned short>(*this, kelUShortPtrType, 2, int16);
        break;
    case kelIntPtrType:
        viaIntegers += 2;
        v = readArray<int>(*this, kelIntPtrType, 4, int32);
        break;
    case kelUIntPtrType:
        viaIntegers += 2;
        v = readArray<unsigned int>(*this, kelUIntPtrType, 4, int32);
        break;
    case kelLongPtrType:
        viaIntegers += 2;
        v = readArray<long>(*this, kelLongPtrType, 4, int32);
        break;
    case kelULongPtrType:
        viaIntegers += 2;
        v = readArray<unsigned long>(*this, kelULongPtrType, 4, int32);
        break;
    default:
        KEL_REMOTE_DEBUG("Unknown data type (%d) received", tag);
        // What follows cannot be told apart from the value's body.
        fFrameUnreadable = true;
        break;
    }
    return static_cast<int>(before - fBytesLeft - viaIntegers);
}

void kelDeletePrimitiveArray(KelData& value)
{
    void* p = value.getPtr();
    switch (value.getType()) {
    case kelBooleanPtrType: delete[] static_cast<bool*>(p); break;
    case kelCharPtrType: delete[] static_cast<char*>(p); break;
    case kelUCharPtrType: delete[] static_cast<unsigned char*>(p); break;
    case kelShortPtrType: delete[] static_cast<short*>(p); break;
    case kelUShortPtrType: delete[] static_cast<unsigned short*>(p); break;
    case kelIntPtrType: delete[] static_cast<int*>(p); break;
    case kelUIntPtrType: delete[] static_cast<unsigned int*>(p); break;
    case kelLongPtrType: delete[] static_cast<long*>(p); break;
    case kelULongPtrType: delete[] static_cast<unsigned long*>(p); break;
    case kelFloatPtrType: delete[] static_cast<float*>(p); break;
    case kelDoublePtrType: delete[] static_cast<double*>(p); break;
    default: return;
    }
    value = KelData();
}

KelString KelPort::drainFrame()
{
    std::string start;
    while (fBytesLeft > 0) {
        const long piece = fBytesLeft < 2048 ? fBytesLeft : 2048;
        const char* bytes = readExactly(piece);
        if (start.size() < 64)
            start.append(bytes, static_cast<std::size_t>(piece < 64 ? piece : 64));
    }
    for (char& c : start) {
        if (static_cast<unsigned char>(c) < 32 || static_cast<unsigned char>(c) > 126)
            c = '.';
    }
    return KelString(start.c_str());
}

// ==== class glue

KEL_BND()

KEL_FNOFT_H(KelPort)
KEL_FNOFT_V(KelPort, long, (char*, long), 0)
KEL_FNOFT_V(KelPort, long, (long), 1)
KEL_FNOFT_V(KelPort, bool, (), 2)
KEL_FNOFT_V(KelPort, void, (), 3)
KEL_FNOFT_T(KelPort)
KEL_FNOFT_E(KelPort, writeToClient, kelAdapter)
KEL_FNOFT_E(KelPort, readFromClient, kelAdapter)
KEL_FNOFT_E(KelPort, isOpen, kelAdapter)
KEL_FNOFT_E(KelPort, flushPort, kelAdapter)
KEL_FNOFT_ET(KelPort)
KEL_FNOPT_H(KelPort, KelObject, 4)
KEL_FNOPT_E(KelPort, 0)
KEL_FNOPT_E(KelPort, 1)
KEL_FNOPT_E(KelPort, 2)
KEL_FNOPT_E(KelPort, 3)
KEL_FNOPT_T(KelPort)
KEL_FIOFT_H(KelPort)
KEL_FIOFT_V(KelPort, KelNum<long>, 0)
KEL_FIOFT_T(KelPort)
KEL_FIOFT_E(KelPort, fHandle)
KEL_FIOFT_ET(KelPort)
KEL_FIOPT_H(KelPort, KelObject, 1)
KEL_FIOPT_E(KelPort, 0, 0)
KEL_FIOPT_T(KelPort)

KEL_CTC(KelPort, 0, KEL_OBJECT)
KEL_CREATE(KelPort)
KEL_GET_MO(KelPort)
