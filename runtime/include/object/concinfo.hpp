// The concurrency record: one server message that a thin client has not yet
// acknowledged, paired with one message of that client which crossed it on
// the wire. An object that controls concurrency (an array, a tree mapper)
// reads the items of both, may rewrite them, and may cancel either message;
// the remote control that built the record then drops what was cancelled.
//
// The record holds copies of the two values, but a copy shares the
// parameter list or table it holds with the message, so an item replaced
// here is replaced in the message itself. Cancelling only voids the copy.
#pragma once

#include <atom.hpp>
#include <keldata.hpp>
#include <kelfwd.hpp>

class KelParameterList;
class KelTable;

class KelConcurrencyInfo {
public:
    // How the value of a message is read as items.
    enum Kind : int {
        kSingleValue = 0,
        kObject = 1,
        kParameterList = 2,
        kTable = 3,
    };

    KelConcurrencyInfo(const KelAtom& serverName, KelData& serverValue, const KelAtom& clientName,
                       KelData& clientValue);
    KelConcurrencyInfo(const KelConcurrencyInfo&) = delete;
    KelConcurrencyInfo& operator=(const KelConcurrencyInfo&) = delete;
    virtual ~KelConcurrencyInfo();

    const KelAtom& serverMessageName() const { return fServerMsgName; }
    const KelAtom& clientMessageName() const { return fClientMsgName; }
    int serverMessageLength() const { return fServerLength; }
    int clientMessageLength() const { return fClientLength; }

    // An index past the message's items is reported and answers an empty
    // value.
    KelData& serverItemAt(int i);
    KelData& clientItemAt(int i);
    void replaceServerItemAt(int i, KelData& value);
    void replaceClientItemAt(int i, KelData& value);
    // Removes one element of the array held by item `item` (a parameter
    // list), or table entry `element`; a single value is cancelled.
    void removeServerItemAt(int element, int item);
    void removeClientItemAt(int element, int item);

    void cancelServerMessage() { fServerMsgData.setType(kelVoidType); }
    void cancelClientMessage() { fClientMsgData.setType(kelVoidType); }
    bool serverMessageCanceled() const { return fServerMsgData.getType() == kelVoidType; }
    bool clientMessageCanceled() const { return fClientMsgData.getType() == kelVoidType; }

    // Shows that the object asked knew no rule for this pair of names.
    void unexpectedConcurrencyConflictNames() const;

    int serverKind() const { return fServerKind; }
    int clientKind() const { return fClientKind; }

    // Where a client object's field is read into for clientItemAt.
    static KelData fClientMsgReturnItem;

private:
    bool checkIndex(int index, bool isServer) const;
    void indexError(int index, const char* what, bool isServer, int count) const;

    KelAtom fServerMsgName;
    KelAtom fClientMsgName;
    KelData fServerMsgData;
    KelData fClientMsgData;
    int fServerKind { kSingleValue };
    int fClientKind { kSingleValue };
    int fServerLength { 1 };
    int fClientLength { 1 };
    KelParameterList* fServerParams { nullptr };
    KelParameterList* fClientParams { nullptr };
    KelTable* fServerTable { nullptr };
    KelProbeObject* fClientObject { nullptr };
};
