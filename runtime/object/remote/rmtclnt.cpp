// The remote client: its ports and proxy ids, the sends that remote views,
// controls and dialogs write through, and the server side of start-up: the
// connection thread that takes a socket handed over by the application
// server, reads the client's greeting and starts the port's dispatch thread,
// and the main thread's entry for the protocol's thread messages.
#include <rmtclnt.hpp>

#include "remote/clientexit.hpp"
#include "remote/remotedebug.hpp"

#include <array.hpp>
#include <dcomport.hpp>
#include <framewk.hpp>
#include <kelappbase.hpp>
#include <kelport.hpp>
#include <metanames.hpp>
#include <metaobj.hpp>
#include <aboutbox.hpp>
#include <remoteview.hpp>
#include <rmtdlg.hpp>
#include <rpc.hpp>
#include <table.hpp>
#include <tunnelport.hpp>

#include <platform/input.hpp>
#include <platform/user.hpp>
#include <platform/winsock.hpp>

#include <sys/time.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>

KelRmtClientRpc KelRemoteClient::fRpc;
unsigned long KelRemoteClient::fMainThreadID = 0;
KelAcceptState KelRemoteClient::fAcceptState = kelAcceptNone;

namespace {

// Seconds a new connection has to send its greeting: a client that sends
// nothing must not hold up the connections behind it.
constexpr int kGreetingSeconds = 10;

void setReceiveTimeout(SOCKET s, int seconds)
{
    timeval limit {};
    limit.tv_sec = seconds;
    setsockopt(s, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
}

bool postedByThisProcess()
{
    return twMessageSenderProcess() == GetCurrentProcessId();
}

// A connection's dispatch thread reads, parses flat values and posts: a
// small stack, so that a 32-bit application holds a thousand of them.
constexpr DWORD kDispatchStack = 256 * 1024;

// How long a server-started application waits for a client once it has
// none (after its start, or after a client that never greeted) before it
// quits: the server hands a client over within moments of asking for it.
constexpr UINT kHandOverWindowMs = 5000;

// Posted by a dispatch thread to the connection thread when its client
// left before its greeting: the connection thread looks again after the
// hand-over window.
constexpr UINT kLookForClients = WM_USER + 1;

// The answer to the server for each socket it hands over (wParam the
// server's handle, lParam 1 taken, 0 refused because this application is
// quitting, -1 not the socket the hand-over named), sent to the server's
// thread that the application was started or attached by. Only on "taken"
// does the server let its copy go; on a refusal it serves the client
// elsewhere.
UINT handOverAnswer()
{
    static const UINT message = RegisterWindowMessage("KEL_SOCKET_HANDED_OVER");
    return message;
}

std::atomic<DWORD> gServerThread { 0 };

// The application's decision to quit once its last client left and its
// taking of a new client are made under one lock: a client is listed
// before the decision can count it, and once the decision is made the
// application takes no client, which the server then serves elsewhere.
std::mutex& acceptLock()
{
    static auto* lock = new std::mutex;
    return *lock;
}
bool gQuitting = false;

// With the accept lock held: when no client but the local one is listed
// and it shows nothing, the application decides to quit.
bool decideToQuit()
{
    if (gQuitting)
        return false;
    KelClientListLock lock;
    const long left = KelClient::listedCount();
    if (left != 1 || KelClient::listedAt(0)->getDialogCount() > 0)
        return false;
    gQuitting = true;
    return true;
}


} // namespace

// ==== proxy ids

KelProxyIdManager::KelProxyIdManager(long growth) : fSlots(sizeof(KelRemoteView*), growth > 0 ? growth : 50)
{
}

KelProxyIdManager::KelProxyIdManager(const KelProxyIdManager& other) : KelObject(other), fSlots(other.fSlots)
{
}

KelProxyIdManager& KelProxyIdManager::operator=(const KelProxyIdManager& other)
{
    if (this != &other) {
        KelObject::operator=(other);
        fSlots = other.fSlots;
    }
    return *this;
}

KelProxyIdManager::~KelProxyIdManager() = default;

long KelProxyIdManager::assignProxyID(KelRemoteView* view)
{
    return fSlots.alloc(&view);
}

KelRemoteView* KelProxyIdManager::getProxy(long id)
{
    if (id < 0 || id >= fSlots.getLength() || fSlots.isFree(id))
        return nullptr;
    return *static_cast<KelRemoteView**>(fSlots.get(id));
}

void KelProxyIdManager::removeProxy(long id)
{
    if (id >= 0 && id < fSlots.getLength() && !fSlots.isFree(id))
        fSlots.free(id);
}

// ==== the client

KelRemoteClient::KelRemoteClient(KelFramework* framework, long connection)
    : KelClient(connection), fFramework(framework)
{
}

KelRemoteClient::~KelRemoteClient() = default;

void KelRemoteClient::setIPAddress(KelData* value)
{
    fIPAddress = value ? KelString(*value) : KelString();
}

void KelRemoteClient::setScreenSize(int width, int height)
{
    fScreenWidth = width;
    fScreenHeight = height;
}

long KelRemoteClient::addPort(KelPort* port)
{
    const long channel = fPorts.length();
    fPorts.insertDataAt(channel, KelData(static_cast<const KelProbeObject*>(port)));
    port->setChannelNumber(channel);
    port->setClient(this);
    port->fHandles = &fHandles;
    return channel;
}

KelPort* KelRemoteClient::getPort(int port)
{
    if (port < 0 || port >= fPorts.length())
        return nullptr;
    return dynamic_cast<KelPort*>(static_cast<KelProbeObject*>(fPorts.elementAt(port)));
}

long KelRemoteClient::getPortCount()
{
    return fPorts.length();
}

int KelRemoteClient::freeze()
{
    int depth = 0;
    for (int i = 0; i < getPortCount(); ++i) {
        if (KelPort* port = getPort(i))
            depth += port->freeze();
    }
    return depth;
}

int KelRemoteClient::thaw()
{
    int depth = 0;
    for (int i = 0; i < getPortCount(); ++i) {
        if (KelPort* port = getPort(i))
            depth += port->thaw();
    }
    return -depth;
}

int KelRemoteClient::startRPC(unsigned long payloadSize, unsigned short code, long id, int port)
{
    KelPort* p = getPort(port);
    return p ? p->startRPC(payloadSize, code, id) : 0;
}

void KelRemoteClient::addInt32ToRPC(long v, int port)
{
    if (KelPort* p = getPort(port))
        p->addInt32ToRPC(v);
}

void KelRemoteClient::addInt16ToRPC(short v, int port)
{
    if (KelPort* p = getPort(port))
        p->addInt16ToRPC(v);
}

void KelRemoteClient::addStringToRPC(KelString s, int port)
{
    if (KelPort* p = getPort(port))
        p->addStringToRPC(s);
}

void KelRemoteClient::addDataToRPC(const KelData& v, int port)
{
    if (KelPort* p = getPort(port))
        p->addDataToRPC(v);
}

void KelRemoteClient::endRPC(int port)
{
    if (KelPort* p = getPort(port))
        p->endRPC();
}

void KelRemoteClient::flushPort(int port)
{
    if (KelPort* p = getPort(port))
        p->flushPort();
}

long KelRemoteClient::getDataSize(const KelData& v)
{
    return kelEncodedSize(v, &fHandles);
}

void KelRemoteClient::addCCCountToRPC(long proxyId, const KelData& value, const KelAtom& name, int port)
{
    addCCCountToRPC(getProxy(proxyId), value, name, port);
}

void KelRemoteClient::addCCCountToRPC(KelRemoteView* view, const KelData& value, const KelAtom& name, int port)
{
    addInt32ToRPC(view ? view->outgoingMessage(name, value) : -1, port);
    addInt32ToRPC(view ? view->getClientMsgNum() : -1, port);
}

void KelRemoteClient::dataChanged(long proxyId, const KelAtom& name, const KelData& value, int port)
{
    const KelString text(name.str());
    if (!startRPC(10 + 2 * text.length() + getDataSize(value), 201, proxyId, port))
        return;
    addCCCountToRPC(proxyId, value, name, port);
    addStringToRPC(text, port);
    addDataToRPC(value, port);
    endRPC(port);
}

void KelRemoteClient::dataChanged(long proxyId, const KelAtom& name, KelBaseArray* array, int port)
{
    const KelString text(name.str());
    const long n = array ? array->length() : 0;
    long size = 12 + 2 * text.length();
    for (long i = 0; i < n; ++i)
        size += getDataSize(array->elementAt(i));
    if (!startRPC(size, 202, proxyId, port))
        return;
    addCCCountToRPC(proxyId, KelData(static_cast<const KelProbeObject*>(array)), name, port);
    addStringToRPC(text, port);
    addInt16ToRPC(static_cast<short>(n), port);
    for (long i = 0; i < n; ++i)
        addDataToRPC(array->elementAt(i), port);
    endRPC(port);
}

void KelRemoteClient::functionInvoke(long proxyId, const KelAtom& name, KelParameterList& parameters, int port)
{
    const KelString text(name.str());
    const int n = parameters.count();
    long size = 12 + 2 * text.length();
    for (int i = 0; i < n; ++i)
        size += getDataSize(*parameters.elementAt(i));
    if (!startRPC(size, 301, proxyId, port))
        return;
    KelParameterList copy(parameters);
    addCCCountToRPC(proxyId, KelData(static_cast<void*>(&copy), kelVoidPtrType), name, port);
    addStringToRPC(text, port);
    addInt16ToRPC(static_cast<short>(n), port);
    for (int i = 0; i < n; ++i)
        addDataToRPC(*parameters.elementAt(i), port);
    endRPC(port);
}

void KelRemoteClient::queryResults(long proxyId, const KelString& query, const KelTable& results, int port)
{
    const long n = results.getLength();
    long size = 14 + 2 * query.length();
    for (long i = 0; i < n; ++i)
        size += getDataSize(results.get(i));
    if (!startRPC(size, 323, proxyId, port))
        return;
    addCCCountToRPC(proxyId, KelData(&results), KelAtom(query), port);
    addStringToRPC(query, port);
    addInt32ToRPC(n, port);
    for (long i = 0; i < n; ++i)
        addDataToRPC(results.get(i), port);
    endRPC(port);
}

void KelRemoteClient::addFunctionReturnStandardInfoToRPC(long valuesSize, long objectHandle,
                                                         KelRemoteControl* control, const KelData& value,
                                                         const KelAtom& name, long callId, long count, int port)
{
    if (!startRPC(valuesSize + 8, 302, objectHandle, port))
        return;
    addCCCountToRPC(reinterpret_cast<KelRemoteView*>(control), value, name, port);
    addInt32ToRPC(callId, port);
    addInt32ToRPC(count, port);
}

void KelRemoteClient::initializationComplete(long id, int port)
{
    if (startRPC(0, 111, id, port))
        endRPC(port);
}

void KelRemoteClient::keepAlive(int port)
{
    if (startRPC(0, 501, 0, port))
        endRPC(port);
}

void KelRemoteClient::newObjectVersion(long id, long version, int port)
{
    if (!startRPC(4, 401, id, port))
        return;
    addInt32ToRPC(version, port);
    endRPC(port);
}

bool KelRemoteClient::checkClientTermination(KelObject* object, KelDialogArg& arg)
{
    if (!fTerminating)
        return false;
    KEL_REMOTE_DEBUG("Dialog: '%s' of class: '%s' cannot be displayed on the client\n"
                     "   because the client has exited the WWW Browser page for this application.",
                     arg.fDialogName.str(), object ? object->getClassName().str() : "");
    return true;
}

KelDialog* KelRemoteClient::createDialog(KelObject* object, KelDialogArg& arg)
{
    if (checkClientTermination(object, arg))
        return nullptr;
    return createPopupOrReplaceBrowserApplet(object, arg, 101);
}

namespace {

// Zone positions beyond the client's eight are sent as the centre.
short clientZone(int zone)
{
    return static_cast<short>(zone == 9 ? 4 : zone);
}

} // namespace

KelDialog* KelRemoteClient::createPopupOrReplaceBrowserApplet(KelObject* object, KelDialogArg& arg, int kind)
{
    static const KelString unable("Unable to display a dialog");
    if (!object) {
        if (kind != 100)
            displayMessage(nullptr, kelExclamationIcon, kelOkButtons, kelApplicationModal,
                           KelString("No object supplied to the create dialog request."), unable, 0);
        return nullptr;
    }
    KelString name(arg.fDialogName == KEL_NIL_ATOM ? "Use Default Dialog" : arg.fDialogName.str());
    KelMetaObject* meta = getMOandDialogName(object->kelGetMetaObject(), name);
    if (!meta) {
        // The box is itself a dialog of this client: a box that cannot be
        // shown must not ask for another.
        if (dynamic_cast<KelClientMessageBox*>(object)) {
            KEL_REMOTE_DEBUG("Requested dialog not found: %s", static_cast<const char*>(name));
            return nullptr;
        }
        displayMessage(nullptr, kelExclamationIcon, kelOkButtons, kelApplicationModal,
                       KelString("Requested dialog not found: ") + name +
                           KelString(".  Server executable may be out of date."),
                       unable, 0);
        return nullptr;
    }
    KelString path;
    const KelAtom package = kelGetJavaPackageName(meta);
    if (package != KEL_NIL_ATOM)
        path = KelString(package.str()) + KelString(".");
    path = path + KelString(meta->className().str()) + KelString("/Java ") + name;
    arg.fDialogName = KelAtom(static_cast<const char*>(name));

    KelRef<KelRemoteDialog> dialog(new KelRemoteDialog(KelRef<KelObject>(object), this, arg));
    addDialog(dialog);
    long parent = 0;
    if (auto* shownOn = dynamic_cast<KelRemoteDialog*>(static_cast<KelDialog*>(arg.fParentDialog));
        shownOn && shownOn->getParentClientPtr() == this)
        parent = shownOn->dialogHandle();
    const KelString caption = arg.fCaption;
    if (startRPC(static_cast<unsigned long>(42 + 2 * path.length() + 2 * caption.length()),
                 static_cast<unsigned short>(kind), dialog->dialogHandle(), 0)) {
        addInt32ToRPC(arg.fArgumentNumber, 0);
        addInt32ToRPC(parent, 0);
        addInt32ToRPC(arg.fPosition.x, 0);
        addInt32ToRPC(arg.fPosition.y, 0);
        addInt32ToRPC(arg.fSecondPoint.x, 0);
        addInt32ToRPC(arg.fSecondPoint.y, 0);
        addInt16ToRPC(arg.fUseDefaultModality ? 1 : 0, 0);
        addInt16ToRPC(static_cast<short>(arg.fModality), 0);
        addInt16ToRPC(static_cast<short>(arg.fPositionType), 0);
        addInt16ToRPC(static_cast<short>(arg.fZoneType), 0);
        addInt16ToRPC(clientZone(arg.fZonePosition), 0);
        addInt16ToRPC(clientZone(arg.fZonePositionType), 0);
        addInt16ToRPC(static_cast<short>(arg.fInitiallyHidden), 0);
        addStringToRPC(path, 0);
        addStringToRPC(caption, 0);
        endRPC(0);
    }
    // The client's list holds the dialog from here.
    return dialog;
}

void KelRemoteClient::closeDialog(KelRemoteDialog* dialog)
{
    if (!dialog)
        return;
    KelRef<KelRemoteDialog> keep(dialog);
    const long handle = dialog->dialogHandle();
    if (startRPC(0, 113, handle, 0))
        endRPC(0);
    dialog->clearTreeContent();
    removeDialog(dialog);
    dialog->uprootTheTree();
    fHandles.withdraw(handle);
}

bool KelRemoteClient::attachView(KelRemoteDialog* dialog, const KelAtom& viewName)
{
    if (!dialog)
        return false;
    KelCurrentClientSwitch current(this);
    freeze();
    const bool built = dialog->createProxyTree(viewName);
    if (built)
        dialog->processVirtualViewsQueue();
    // The client waits for the end of the initialisation either way.
    dialog->initializationComplete(0);
    thaw();
    return built;
}

KelMetaObject* KelRemoteClient::getMOandDialogName(KelMetaObject* meta, KelString& name)
{
    return getMOandDialogNameOfType(meta, name, kelJavaDialogType, "Java ");
}

KelDialogReason KelRemoteClient::createDialogWait(KelObject* object, KelDialogArg& arg)
{
    if (checkClientTermination(object, arg))
        return kelDialogClosed;
    KelDialog* dialog = createDialog(object, arg);
    return dialog ? kelDialogClosed : kelCreateFailed;
}

// ==== the main thread

bool KelRemoteClient::versionsUnequal(long clientVersion, long serverVersion, KelRemoteClient* client)
{
    if (clientVersion == serverVersion)
        return false;
    // A version above the application's own is the client's error or a
    // forgery: refused quietly, never with a box on the server's screen.
    (void)client;
    KEL_REMOTE_DEBUG("Client version: %ld, Server version: %ld", clientVersion, serverVersion);
    return true;
}

KelRemoteView* KelRemoteClient::checkObjectVersioning(MSG* msg, int)
{
    auto* info = reinterpret_cast<KelRemoteObjectInfo*>(static_cast<std::uintptr_t>(msg->wParam));
    if (!info || !info->fClient || !KelClient::isValid(info->fClient))
        return nullptr;
    KelRemoteClient* client = info->fClient;
    for (std::size_t i = 0; i + 1 < info->fVersionPairs.size(); i += 2) {
        KelRemoteView* proxy = client->getProxy(info->fVersionPairs[i]);
        if (!proxy || versionsUnequal(info->fVersionPairs[i + 1], proxy->getObjectVersion(), client))
            return nullptr;
    }
    KelRemoteView* proxy = client->getProxy(info->fRemoteId);
    if (!proxy || versionsUnequal(info->fObjectVersion, proxy->getObjectVersion(), client))
        return nullptr;
    return proxy;
}

void kelRemoteClientLeaves(KelRemoteClient* client)
{
    KelRef<KelClient> keep(client);
    if (KelFramework* framework = client->getFramework())
        framework->clientDisconnected(client);
    KelClient::removeClient(client);
    bool quit = false;
    {
        std::lock_guard accepting(acceptLock());
        quit = decideToQuit();
    }
    if (quit) {
        KEL_REMOTE_DEBUG("Posting quit message in handleRPC");
        PostThreadMessage(GetCurrentThreadId(), kelRemoteQuit, 0, 0);
    }
}

// The echo goes out under the RPC lock, so that it never lands inside a
// message another thread is writing, nor on a socket being closed.
void kelRemoteEchoPing(KelRemoteClient* client, char* frame)
{
    std::unique_ptr<char[]> owned(frame);
    KelPort* port = client ? client->getPort(0) : nullptr;
    if (!port || !frame)
        return;
    KEL_REMOTE_DEBUG("Returning ping message");
    const auto* b = reinterpret_cast<const unsigned char*>(frame);
    const long length = static_cast<long>((std::uint32_t(b[0]) << 24) | (std::uint32_t(b[1]) << 16) |
                                          (std::uint32_t(b[2]) << 8) | std::uint32_t(b[3]));
    port->lockRPC();
    try {
        port->writeToClient(frame, length + 4);
    } catch (int) {
    }
    port->unlockRPC();
}

bool kelPostToMainThread(unsigned int message, WPARAM wParam, LPARAM lParam, int milliseconds)
{
    for (int waited = 0;; ++waited) {
        if (PostThreadMessage(KelRemoteClient::mainThreadID(), message, wParam, lParam))
            return true;
        if (GetLastError() != ERROR_NOT_ENOUGH_QUOTA || (milliseconds >= 0 && waited >= milliseconds))
            return false;
        Sleep(1);
    }
}

namespace {

// The client whose dispatch thread posted the message, from the record the
// code carries; null for the messages that are not counted in flight.
KelRemoteClient* posterOf(int code, const MSG& msg)
{
    auto address = [](std::uintptr_t value) { return reinterpret_cast<void*>(value); };
    switch (code) {
    case 2:
    case 40:
    case 101:
    case 102:
    case 130:
        return static_cast<KelRemoteClient*>(address(static_cast<std::uintptr_t>(msg.wParam)));
    case 33:
        return static_cast<KelRemoteClient*>(address(static_cast<std::uintptr_t>(msg.lParam)));
    case 103:
    case 110: {
        auto* record = static_cast<KelRemoteCloseRecord*>(address(static_cast<std::uintptr_t>(msg.lParam)));
        return record && record->fPort ? record->fPort->getClientPtr() : nullptr;
    }
    default:
        if (!KelPort::checksObjectVersion(static_cast<unsigned long>(code)))
            return nullptr;
        auto* info = static_cast<KelRemoteObjectInfo*>(address(static_cast<std::uintptr_t>(msg.wParam)));
        return info ? info->fClient : nullptr;
    }
}

// Wakes the dispatch threads that wait for room for their client's posts.
std::mutex& roomLock()
{
    static auto* lock = new std::mutex;
    return *lock;
}
std::condition_variable& roomMade()
{
    static auto* made = new std::condition_variable;
    return *made;
}

// Counts a handled message off its client, which its end cannot have let
// go yet: the end is the last post of the client's thread.
class KelInFlightScope {
public:
    KelInFlightScope(int code, const MSG& msg) : fClient(posterOf(code, msg)) { }
    ~KelInFlightScope()
    {
        if (!fClient || !KelClient::isValid(fClient))
            return;
        if (--fClient->fPostsInFlight == kelPostsInFlightBound - 1) {
            std::lock_guard lock(roomLock());
            roomMade().notify_all();
        }
    }
    KelInFlightScope(const KelInFlightScope&) = delete;
    KelInFlightScope& operator=(const KelInFlightScope&) = delete;

private:
    KelRemoteClient* fClient;
};

} // namespace

bool kelAwaitRoomForPosts(KelRemoteClient* client, long bound, int milliseconds)
{
    std::unique_lock lock(roomLock());
    return roomMade().wait_for(lock, std::chrono::milliseconds(milliseconds),
                               [&] { return client->fPostsInFlight < bound; });
}

void KelRemoteClient::handleRPC(MSG* msg)
{
    // Records are addresses: only what this process posted is one.
    if (!postedByThisProcess())
        return;
    const int code = static_cast<int>(msg->message - kelRemoteMessageBase);
    const KelInFlightScope counted(code, *msg);
    KelRemoteView* view = nullptr;
    if (KelPort::checksObjectVersion(static_cast<unsigned long>(code)) && !(view = checkObjectVersioning(msg, code))) {
        auto* info = reinterpret_cast<KelRemoteObjectInfo*>(static_cast<std::uintptr_t>(msg->wParam));
        KEL_REMOTE_DEBUG("Discarding client message intended for an obsolete object or remote.\n"
                         "    RPC: %d, remote ID: %ld",
                         code, info ? info->fRemoteId : -1L);
        kelFreePostedRecords(*msg);
        return;
    }
    // A handler owns what was posted with its message.
    if (fRpc.dispatchMessage(static_cast<unsigned int>(code), *msg, view) < 0)
        kelFreePostedRecords(*msg);
}

bool kelRemoteHandlePumpMessage()
{
    MSG msg {};
    if (!PeekMessage(&msg, nullptr, kelRemoteMessageBase, kelRemoteMessageBase + 102, PM_NOREMOVE))
        return false;
    const char* text = nullptr;
    if (msg.message == kelRemoteNewConnection)
        text = "Initialization message received in kelRemoteHandlePumpMessage()";
    else if (msg.message == kelRemoteMessageBase + 102)
        text = "Attach view message received in kelRemoteHandlePumpMessage()";
    else if (msg.message != kelRemoteMessageBase + 3)
        return false;
    PeekMessage(&msg, nullptr, msg.message, msg.message, PM_REMOVE);
    KEL_REMOTE_DEBUG("%s", text ? text : "Timer message received");
    if (CWinApp* app = AfxGetApp())
        app->PreTranslateMessage(&msg);
    if (msg.message == kelRemoteNewConnection)
        KEL_REMOTE_DEBUG("Initialization complete");
    return true;
}

// ==== the connection thread

namespace {

// Reads the greeting a new connection starts with (its length, then up to
// `most` bytes of text) into the client; false when it is missing or too
// long.
bool readGreeting(KelRemoteClient* client, KelPort* port, long most)
{
    try {
        const long length = port->parseInt32();
        if (length == 0) {
            KEL_REMOTE_DEBUG("Zero length message received from client");
            return false;
        }
        if (length < 0 || length > most) {
            KEL_REMOTE_DEBUG("<%08lx> Rejecting a message of %010lX bytes",
                             static_cast<unsigned long>(GetCurrentThreadId()), static_cast<unsigned long>(length));
            return false;
        }
        if (port->readFromClient(length) < length)
            return false;
        client->fGreeting = KelString(port->inBuffer(), static_cast<int>(length));
        return true;
    } catch (int) {
        return false;
    }
}

// Starts the port's dispatch thread and announces the client to the main
// thread (3024) before the thread runs: the main thread must take the
// client's start before any message of its thread, its end among them, or
// it answers a client whose clientInit had not run and, once the end has
// let the client go, is handed the start of a client that is gone. False
// (with the failure reported under `failure`, nothing announced) when the
// thread cannot be made.
bool startDispatch(KelRemoteClient* client, KelPort* port, const char* failure)
{
    DWORD threadId = 0;
    port->fDispatching = true;
    HANDLE thread = CreateThread(nullptr, kDispatchStack,
                                 [](LPVOID p) -> DWORD { return KelPort::dispatch(static_cast<KelPort*>(p)); },
                                 port, CREATE_SUSPENDED, &threadId);
    if (!thread) {
        port->fDispatching = false;
        KEL_REMOTE_DEBUG("%s: %lu", failure, static_cast<unsigned long>(GetLastError()));
        return false;
    }
    PostThreadMessage(KelRemoteClient::mainThreadID(), kelRemoteNewConnection, 0,
                      static_cast<LPARAM>(reinterpret_cast<std::intptr_t>(client)));
    ResumeThread(thread);
    CloseHandle(thread);
    return true;
}

} // namespace

int KelRemoteClient::newConnection(unsigned long serverProcessId, void* handle)
{
    const SOCKET s = twDuplicateSocket(static_cast<DWORD>(serverProcessId),
                                       static_cast<SOCKET>(reinterpret_cast<std::intptr_t>(handle)));
    if (s == INVALID_SOCKET)
        return 1;
    return serveSocket(s);
}

// The client of a socket this process holds. Its greeting is read by its
// own dispatch thread, which announces the client (3024) once it has it, as
// its first post: a client that is silent holds up no other connection.
int KelRemoteClient::serveSocket(SOCKET s, const std::function<void()>& taken)
{
    auto* client = new KelRemoteClient(KelFramework::fMainFrame, s);
    auto* port = new KelPort(client, reinterpret_cast<void*>(static_cast<std::intptr_t>(s)));
    client->addPort(port);
    DWORD threadId = 0;
    port->fDispatching = true;
    HANDLE thread = CreateThread(nullptr, kDispatchStack,
                                 [](LPVOID p) -> DWORD { return greetAndDispatch(static_cast<KelPort*>(p)); },
                                 port, taken ? CREATE_SUSPENDED : 0, &threadId);
    if (!thread) {
        KEL_REMOTE_DEBUG("Unable to start pipe handler thread: %lu", static_cast<unsigned long>(GetLastError()));
        port->fDispatching = false;
        closesocket(s);
        port->fSocket = INVALID_SOCKET;
        KelClient::removeClient(client);
        return 1;
    }
    if (taken) {
        taken();
        ResumeThread(thread);
    }
    CloseHandle(thread);
    return 0;
}

unsigned long KelRemoteClient::greetAndDispatch(KelPort* port)
{
    KelRemoteClient* client = port->getClientPtr();
    setReceiveTimeout(port->fSocket, kGreetingSeconds);
    if (readGreeting(client, port, kelMaxGreetingLength)) {
        setReceiveTimeout(port->fSocket, 0);
        // The start must arrive, behind whatever other clients have queued.
        if (kelPostToMainThread(kelRemoteNewConnection, 0, static_cast<LPARAM>(reinterpret_cast<std::intptr_t>(client)), -1))
            return KelPort::dispatch(port);
        KEL_REMOTE_DEBUG("The start of a connection could not be posted: %lu", static_cast<unsigned long>(GetLastError()));
    }
    // A refused greeting closes that socket and releases the client; the
    // application stays for the clients that may still come, and looks
    // again once the hand-over window has passed.
    {
        std::lock_guard lock(port->fRpcMutex);
        port->fConnectionState = KelPort::kelDisconnected;
        port->closeSocket();
    }
    port->fDispatching = false;
    KelClient::removeClient(client);
    if (const DWORD connections = static_cast<DWORD>(KELAppBase::fHiPriorityThreadID))
        PostThreadMessage(connections, kLookForClients, 0, 0);
    return 0;
}

int KelRemoteClient::newConnection(long peerThread, long channel)
{
    // Taken before the greeting's exchanges retrieve messages of their own.
    const DWORD peer = twMessageSenderProcess();
    auto* client = new KelRemoteClient(KelFramework::fMainFrame, channel);
    auto* port = new KelTunnelPort(client, channel, peer);
    client->addPort(port);
    port->fWriterThread = peerThread;
    port->fReaderThread = channel;
    auto fail = [&] {
        // The port's end tells the peer that the tunnel is gone.
        KelClient::removeClient(client);
        return 1;
    };
    if (!port->isOpen())
        return fail();
    if (!readGreeting(client, port, static_cast<long>(kelTunnelSectionSize)))
        return fail();
    if (!startDispatch(client, port, "Unable to start tunnelling pipe handler thread"))
        return fail();
    PostThreadMessage(static_cast<DWORD>(channel), KEL_TUNNEL_CLIENT_ACK, 1, 0);
    return 0;
}

int KelRemoteClient::newConnection(ITwDCOMClient* dcomClient)
{
    if (!dcomClient)
        return -1;
    auto* client = new KelRemoteClient(KelFramework::fMainFrame,
                                       static_cast<long>(reinterpret_cast<std::intptr_t>(dcomClient)));
    auto* port = new KelDcomPort(client, dcomClient);
    client->addPort(port);
    // No greeting comes over a COM connection.
    if (!startDispatch(client, port, "Unable to start pipe handler thread")) {
        KelClient::removeClient(client);
        return 1;
    }
    return 0;
}

namespace {

// Takes the socket a server (or this process) handed over, when it is still
// the one the hand-over named: a post that comes late finds the number
// closed, or taken again by another connection, and takes nothing. Answers
// through `answer`; "taken" goes before the client's thread reads, so that
// the server holds it before this application can serve the client and
// end: an end the server sees without an answer is then one that never
// served the client.
void takeHandedSocket(DWORD source, SOCKET handed, DWORD name, const std::function<void(int)>& answer)
{
    const SOCKET s = twDuplicateSocket(source, handed);
    if (s == INVALID_SOCKET) {
        answer(-1);
        return;
    }
    if (twSocketName(s) != name) {
        KEL_REMOTE_DEBUG("Handed socket %d is no longer the one named", static_cast<int>(handed));
        closesocket(s);
        answer(-1);
        return;
    }
    std::unique_lock accepting(acceptLock());
    if (gQuitting) {
        accepting.unlock();
        closesocket(s);
        answer(0);
        return;
    }
    // Listed now, so the decision to quit counts the client: the answer
    // need not hold up the main thread's wait for the lock.
    const auto taken = [&] {
        accepting.unlock();
        answer(1);
    };
    if (KelRemoteClient::serveSocket(s, taken) != 0) {
        if (accepting.owns_lock())
            accepting.unlock();
        answer(-1);
    }
}

void lookForClients(UINT_PTR& timer)
{
    if (timer)
        KillTimer(nullptr, timer);
    timer = SetTimer(nullptr, 0, kHandOverWindowMs, nullptr);
}

void quitWithoutClients()
{
    bool quit = false;
    {
        std::lock_guard accepting(acceptLock());
        quit = decideToQuit();
    }
    if (quit) {
        KEL_REMOTE_DEBUG("Posting quit message in PreTranslateMessage()");
        PostThreadMessage(KelRemoteClient::mainThreadID(), kelRemoteQuit, 0, 0);
    }
}

} // namespace

unsigned long KelRemoteClient::highPriorityMsgHandler(KelThreadIDs* ids)
{
    MSG msg {};
    PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE);
    fMainThreadID = static_cast<unsigned long>(ids->fMainThread);
    PostThreadMessage(static_cast<DWORD>(ids->fNotifyThread), kelRemoteNewConnection, 0,
                      static_cast<LPARAM>(GetCurrentThreadId()));
    // Started for a client, the application has it within the window; one
    // started with the server waits for its clients.
    UINT_PTR timer = 0;
    if (ids->fLaunchedForClient)
        lookForClients(timer);
    delete ids;
    while (GetMessage(&msg, nullptr, 0, 0) > 0) {
        const bool tunnel = msg.message == KEL_TUNNEL_CLIENT_CONNECTED;
        if (msg.message == WM_TIMER && timer && msg.wParam == timer) {
            KillTimer(nullptr, timer);
            timer = 0;
            quitWithoutClients();
            continue;
        }
        if (msg.message == kLookForClients && postedByThisProcess()) {
            lookForClients(timer);
            continue;
        }
        if (msg.message != kelRemoteNewConnection && !tunnel) {
            TranslateMessage(&msg);
            DispatchMessage(&msg);
            continue;
        }
        // Only the server that launched the application hands sockets over,
        // and only its own; a tunnel, too, is announced only by it.
        const DWORD sender = twMessageSenderProcess();
        const bool own = sender == GetCurrentProcessId();
        if (!own && sender != KELAppBase::serverProcess())
            continue;
        KEL_REMOTE_DEBUG("Initialization message received");
        if (fAcceptState == kelAccepting) {
            PostThreadMessage(GetCurrentThreadId(), msg.message, msg.wParam, msg.lParam);
            continue;
        }
        fAcceptState = kelAccepting;
        try {
            if (tunnel) {
                if (newConnection(static_cast<long>(msg.lParam), static_cast<long>(msg.wParam)) != 0)
                    quitWithoutClients();
            } else {
                // The hand-over names its socket in wParam; the answer lets
                // the server close its copy, or serve the client elsewhere.
                const auto handed = static_cast<SOCKET>(msg.lParam);
                takeHandedSocket(sender, handed, static_cast<DWORD>(msg.wParam), [&](int taken) {
                    if (!own && gServerThread)
                        PostThreadMessage(gServerThread, handOverAnswer(), static_cast<WPARAM>(handed), taken);
                });
            }
        } catch (...) {
        }
        fAcceptState = kelAccepted;
    }
    return 0;
}

namespace {

void startConnectionThread(long notifyThread)
{
    // The server's thread that hears how each hand-over went.
    gServerThread = static_cast<DWORD>(notifyThread);
    if (KELAppBase::fHiPriorityThreadID != 0) {
        // A server that attaches to the running application learns the
        // thread that takes its sockets, as a launching one does at the start.
        PostThreadMessage(static_cast<DWORD>(notifyThread), kelRemoteNewConnection, 0,
                          static_cast<LPARAM>(KELAppBase::fHiPriorityThreadID));
        return;
    }
    auto* ids = new KelThreadIDs { notifyThread, static_cast<long>(GetCurrentThreadId()) };
    ids->fLaunchedForClient = KELAppBase::launchedForClient();
    DWORD threadId = 0;
    HANDLE thread = CreateThread(
        nullptr, 0,
        [](LPVOID p) -> DWORD { return KelRemoteClient::highPriorityMsgHandler(static_cast<KelThreadIDs*>(p)); },
        ids, 0, &threadId);
    if (!thread) {
        delete ids;
        return;
    }
    CloseHandle(thread);
    KELAppBase::fHiPriorityThreadID = threadId;
}

// How long the application's end waits for its connections' threads.
constexpr int kDispatchEndMs = 5000;

// At the application's end: every dispatch thread is told to stop and
// waited for, so that no client is freed while its thread still reads into
// its port. A connection whose thread does not end in time (one that cannot
// be woken) is kept to the process's end instead.
void endConnections()
{
    std::vector<KelRef<KelClient>> running;
    {
        KelClientListLock lock;
        for (long i = 0; i < KelClient::listedCount(); ++i) {
            auto* client = dynamic_cast<KelRemoteClient*>(KelClient::listedAt(i));
            bool dispatching = false;
            for (long p = 0; client && p < client->getPortCount(); ++p) {
                if (KelPort* port = client->getPort(static_cast<int>(p)); port && port->fDispatching) {
                    port->stopDispatch();
                    dispatching = true;
                }
            }
            if (dispatching)
                running.emplace_back(client);
        }
    }
    auto stillDispatching = [](KelClient* client) {
        auto* remote = static_cast<KelRemoteClient*>(client);
        for (long p = 0; p < remote->getPortCount(); ++p) {
            if (KelPort* port = remote->getPort(static_cast<int>(p)); port && port->fDispatching)
                return true;
        }
        return false;
    };
    for (int waited = 0; waited < kDispatchEndMs; waited += 5) {
        if (std::none_of(running.begin(), running.end(), [&](const KelRef<KelClient>& c) { return stillDispatching(c); }))
            return;
        Sleep(5);
    }
    static auto* kept = new std::vector<KelRef<KelClient>>;
    for (KelRef<KelClient>& client : running) {
        if (stillDispatching(client))
            kept->push_back(std::move(client));
    }
}

// The application object reaches the remote layer through its slots.
[[maybe_unused]] const bool kInstalled = [] {
    KELAppBase::fStartConnectionThread = &startConnectionThread;
    KELAppBase::fEndConnections = &endConnections;
    KELAppBase::fHandleRPC = &KelRemoteClient::handleRPC;
    KELAppBase::fRemotePumpMessage = &kelRemoteHandlePumpMessage;
    return true;
}();

} // namespace
