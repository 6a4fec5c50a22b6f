// What the dispatch thread of a port hands to the main thread for each
// client message: the table of the codes a client may send with the thread
// message each becomes, and the records posted with them (owned by the
// main thread's handler, which deletes them). A code that is not in the
// table never becomes a thread message: the application's own messages
// (a new connection, an ended one, the quit message) are out of a client's
// reach.
#pragma once

#include <arglist.hpp>
#include <atom.hpp>
#include <keldata.hpp>

#include <platform/user.hpp>

#include <map>
#include <vector>

class KelPort;
class KelRemoteClient;

// The thread messages of the protocol: the user-message base plus 2000, plus
// the code.
inline constexpr unsigned int kelRemoteMessageBase = 3024;
inline constexpr unsigned int kelRemoteNewConnection = 3024;
inline constexpr unsigned int kelRemoteConnectionEnded = 3025;
inline constexpr unsigned int kelRemoteQuit = 4023;

// How the dispatch thread treats a client code.
enum class KelClientCodeKind {
    kelPosted,     // read and posted as base + code
    kelConsumed,   // handled on the dispatch thread (keep-alive, disconnect, leave)
};

struct KelClientCode {
    unsigned short code;
    KelClientCodeKind kind;
};

// The codes a client sends. 0, 1 and 3 are the application's own (a new
// connection, an ended one, a timer) and are not a client's to send.
inline constexpr KelClientCode kelClientCodes[] = {
    { 2, KelClientCodeKind::kelPosted },     { 32, KelClientCodeKind::kelConsumed },
    { 33, KelClientCodeKind::kelPosted },    { 40, KelClientCodeKind::kelPosted },
    { 101, KelClientCodeKind::kelPosted },   { 102, KelClientCodeKind::kelPosted },
    { 103, KelClientCodeKind::kelPosted },   { 110, KelClientCodeKind::kelPosted },
    { 130, KelClientCodeKind::kelPosted },   { 201, KelClientCodeKind::kelPosted },
    { 204, KelClientCodeKind::kelPosted },   { 300, KelClientCodeKind::kelPosted },
    { 301, KelClientCodeKind::kelPosted },   { 320, KelClientCodeKind::kelPosted },
    { 322, KelClientCodeKind::kelPosted },   { 324, KelClientCodeKind::kelPosted },
    { 501, KelClientCodeKind::kelConsumed }, { 511, KelClientCodeKind::kelConsumed },
};

// The entry of a client code, or null.
const KelClientCode* kelFindClientCode(unsigned long code);

// The object-version record of a message of codes 200-399.
class KelRemoteObjectInfo {
public:
    KelRemoteObjectInfo(long remoteId, KelRemoteClient* client) : fRemoteId(remoteId), fClient(client) { }
    KelRemoteObjectInfo(const KelRemoteObjectInfo& other) = default;
    KelRemoteObjectInfo& operator=(const KelRemoteObjectInfo& other) = default;

    long fRemoteId;
    KelRemoteClient* fClient;
    long fObject { 0 };
    long fObjectVersion { -1 };
    // Proxy id, then its version, pair by pair; empty when the block was.
    std::vector<long> fVersionPairs;
};

// A value from the client with its message counters (and, for codes 101,
// 102 and 130, the other two numbers those carry).
class KelRemoteData {
public:
    KelRemoteData() = default;
    KelRemoteData(KelData value, long clientMsgNum, long seenCount)
        : fValue(value), fClientMsgNum(clientMsgNum), fSeenCount(seenCount)
    {
    }
    KelRemoteData(const KelRemoteData& other) = default;
    KelRemoteData& operator=(const KelRemoteData& other) = default;

    KelData fValue;
    long fClientMsgNum { -1 };
    long fSeenCount { -1 };
    KelAtom fName;
    KelPort* fPort { nullptr };
    long fCallId { 0 };
};

// A function call or a query from the client.
class KelRemoteParameters {
public:
    KelRemoteParameters(int count, KelAtom name, long clientMsgNum, long seenCount);
    KelRemoteParameters(const KelRemoteParameters& other);
    ~KelRemoteParameters();

    // Frees the primitive array of every argument that holds one.
    void deletePrimitiveArraysFromParameters();

    KelParameterList fParameters;
    KelAtom fFunctionName;
    KelPort* fPort { nullptr };
    long fObject { 0 };
    long fCallId { 0 };
    KelAtom fBlockName;
    long fClientMsgNum;
    long fSeenCount;
};

// The close question of code 110.
struct KelRemoteCloseRecord {
    KelPort* fPort;
    long fDialog;
    long fEchoNumber;
};

// Frees an array value of the tags 43-53 that a port's reader made; other
// values are left alone.
void kelDeletePrimitiveArray(KelData& value);

// Frees what the dispatch thread posted with a thread message of the
// protocol, for a message that no handler takes.
void kelFreePostedRecords(const MSG& msg);

class KelRemoteView;

// The main thread's handlers of the client codes, found through a table
// from code to handler. Each answers 1 when it ran.
class KelRpc {
public:
    KelRpc() = default;
    KelRpc(const KelRpc&) { }
    KelRpc& operator=(const KelRpc&) { return *this; }
    virtual ~KelRpc() = default;

    // -1 for a code without a handler.
    virtual int dispatchMessage(unsigned int code, MSG& msg, KelRemoteView* view);

    virtual int initConnectionMsg(MSG& msg, unsigned int code, KelRemoteView* view) = 0;
    virtual int terminateMsg(MSG& msg, unsigned int code, KelRemoteView* view) = 0;
    virtual int pingMsg(MSG& msg, unsigned int code, KelRemoteView* view) = 0;
    virtual int timerMsg(MSG& msg, unsigned int code, KelRemoteView* view) = 0;
    virtual int disconnectMsg(MSG& msg, unsigned int code, KelRemoteView* view) = 0;
    virtual int refreshMsg(MSG& msg, unsigned int code, KelRemoteView* view) = 0;
    virtual int validateFailedMsg(MSG& msg, unsigned int code, KelRemoteView* view) = 0;
    virtual int createViewMsg(MSG& msg, unsigned int code, KelRemoteView* view) = 0;
    virtual int attachViewMsg(MSG& msg, unsigned int code, KelRemoteView* view) = 0;
    virtual int closeViewMsg(MSG& msg, unsigned int code, KelRemoteView* view) = 0;
    virtual int canCloseMsg(MSG& msg, unsigned int code, KelRemoteView* view) = 0;
    virtual int IPAddrAndScreenSizeMsg(MSG& msg, unsigned int code, KelRemoteView* view) = 0;
    virtual int dataChangedMsg(MSG& msg, unsigned int code, KelRemoteView* view) = 0;
    virtual int dataChangedReturnMsg(MSG& msg, unsigned int code, KelRemoteView* view) = 0;
    virtual int invokeVoidFunctionMsg(MSG& msg, unsigned int code, KelRemoteView* view) = 0;
    virtual int invokeFunctionMsg(MSG& msg, unsigned int code, KelRemoteView* view) = 0;
    virtual int submitQueryMsg(MSG& msg, unsigned int code, KelRemoteView* view) = 0;
    virtual int probeQueryMsg(MSG& msg, unsigned int code, KelRemoteView* view) = 0;
    virtual int removeProbeQueryMsg(MSG& msg, unsigned int code, KelRemoteView* view) = 0;
    virtual int keepAliveMsg(MSG& msg, unsigned int code, KelRemoteView* view) = 0;

    using Handler = int (KelRpc::*)(MSG& msg, unsigned int code, KelRemoteView* view);
    static const std::map<unsigned int, Handler> fRpcFunctionMap;
};

#define KEL_RPC_HANDLERS(SUFFIX)                                                                   \
    int initConnectionMsg(MSG& msg, unsigned int code, KelRemoteView* view) SUFFIX;               \
    int terminateMsg(MSG& msg, unsigned int code, KelRemoteView* view) SUFFIX;                    \
    int pingMsg(MSG& msg, unsigned int code, KelRemoteView* view) SUFFIX;                         \
    int timerMsg(MSG& msg, unsigned int code, KelRemoteView* view) SUFFIX;                        \
    int disconnectMsg(MSG& msg, unsigned int code, KelRemoteView* view) SUFFIX;                   \
    int refreshMsg(MSG& msg, unsigned int code, KelRemoteView* view) SUFFIX;                      \
    int validateFailedMsg(MSG& msg, unsigned int code, KelRemoteView* view) SUFFIX;               \
    int createViewMsg(MSG& msg, unsigned int code, KelRemoteView* view) SUFFIX;                   \
    int attachViewMsg(MSG& msg, unsigned int code, KelRemoteView* view) SUFFIX;                   \
    int closeViewMsg(MSG& msg, unsigned int code, KelRemoteView* view) SUFFIX;                    \
    int canCloseMsg(MSG& msg, unsigned int code, KelRemoteView* view) SUFFIX;                     \
    int IPAddrAndScreenSizeMsg(MSG& msg, unsigned int code, KelRemoteView* view) SUFFIX;          \
    int dataChangedMsg(MSG& msg, unsigned int code, KelRemoteView* view) SUFFIX;                  \
    int dataChangedReturnMsg(MSG& msg, unsigned int code, KelRemoteView* view) SUFFIX;            \
    int invokeVoidFunctionMsg(MSG& msg, unsigned int code, KelRemoteView* view) SUFFIX;           \
    int invokeFunctionMsg(MSG& msg, unsigned int code, KelRemoteView* view) SUFFIX;               \
    int submitQueryMsg(MSG& msg, unsigned int code, KelRemoteView* view) SUFFIX;                  \
    int probeQueryMsg(MSG& msg, unsigned int code, KelRemoteView* view) SUFFIX;                   \
    int removeProbeQueryMsg(MSG& msg, unsigned int code, KelRemoteView* view) SUFFIX;             \
    int keepAliveMsg(MSG& msg, unsigned int code, KelRemoteView* view) SUFFIX;

// The handlers the remote client runs (KelRemoteClient::fRpc).
class KelRmtClientRpc : public KelRpc {
public:
    KEL_RPC_HANDLERS(override)
};

// A stand-in whose every handler reports that it is not made.
class KelPortRpc : public KelRpc {
public:
    KEL_RPC_HANDLERS(override)
};

#undef KEL_RPC_HANDLERS
