// The concurrency record: the items of a crossing server and client message
// read and rewritten by position, with every position checked against the
// message's length first, so that a rule reading an item a message lacks
// gets an empty value and a report instead of reading past the list.
#include <concinfo.hpp>

#include <arglist.hpp>
#include <array.hpp>
#include <message.hpp>
#include <metaobj.hpp>
#include <object.hpp>
#include <table.hpp>

#include <string>

KelData KelConcurrencyInfo::fClientMsgReturnItem;

namespace {

KelData& emptyItem()
{
    static KelData empty;
    empty.makeNull();
    return empty;
}

void showConcurrencyMessage(const std::string& text, const char* title)
{
    KelMessage box(nullptr, kelExclamationIcon, kelOkButtons, kelTaskModal, KelString(text.c_str()),
                   KelString(title), 1);
    box.display();
}

KelBaseArray* arrayIn(KelData* value)
{
    if (!value)
        return nullptr;
    return dynamic_cast<KelBaseArray*>(static_cast<KelProbeObject*>(*value));
}

} // namespace

KelConcurrencyInfo::KelConcurrencyInfo(const KelAtom& serverName, KelData& serverValue, const KelAtom& clientName,
                                       KelData& clientValue)
    : fServerMsgName(serverName)
    , fClientMsgName(clientName)
    , fServerMsgData(serverValue)
    , fClientMsgData(clientValue)
{
    if (serverValue.getType() == kelVoidPtrType) {
        fServerKind = kParameterList;
        fServerParams = static_cast<KelParameterList*>(serverValue.getPtr());
        fServerLength = fServerParams ? fServerParams->count() : 0;
    } else if (serverValue.getType() == kelTableType) {
        fServerKind = kTable;
        fServerTable = static_cast<KelTable*>(serverValue);
        fServerLength = fServerTable ? static_cast<int>(fServerTable->getLength()) : 0;
    }

    if (clientValue.getType() == kelObjectType) {
        fClientKind = kObject;
        fClientObject = static_cast<KelProbeObject*>(clientValue);
        KelMetaObject* meta = fClientObject ? fClientObject->kelGetMetaObject() : nullptr;
        fClientLength = meta ? static_cast<int>(meta->getLocalFieldCount()) : 0;
    } else if (clientValue.getType() == kelVoidPtrType) {
        fClientKind = kParameterList;
        fClientParams = static_cast<KelParameterList*>(clientValue.getPtr());
        fClientLength = fClientParams ? fClientParams->count() : 0;
    }
}

KelConcurrencyInfo::~KelConcurrencyInfo() = default;

bool KelConcurrencyInfo::checkIndex(int index, bool isServer) const
{
    const int count = isServer ? fServerLength : fClientLength;
    if (index >= 0 && index < count)
        return true;
    indexError(index, isServer ? "server message item index. " : "client message item index. ", isServer, count);
    return false;
}

void KelConcurrencyInfo::indexError(int index, const char* what, bool isServer, int count) const
{
    std::string text = "Out of bounds ";
    text += what;
    text += isServer ? " Server " : " Client ";
    text += "message name: '";
    text += (isServer ? fServerMsgName : fClientMsgName).str();
    text += "', index: " + std::to_string(index) + ", when there are: " + std::to_string(count) + " items.";
    showConcurrencyMessage(text, "Concurrency Control Message Index out of Bounds");
}

KelData& KelConcurrencyInfo::serverItemAt(int i)
{
    if (!checkIndex(i, true))
        return emptyItem();
    if (fServerKind == kParameterList) {
        KelData* item = fServerParams->elementAt(i);
        return item ? *item : emptyItem();
    }
    if (fServerKind == kTable)
        return fServerTable->get(static_cast<long>(i));
    return fServerMsgData;
}

KelData& KelConcurrencyInfo::clientItemAt(int i)
{
    if (!checkIndex(i, false))
        return emptyItem();
    if (fClientKind == kObject) {
        auto* object = dynamic_cast<KelObject*>(fClientObject);
        KelMetaObject* meta = fClientObject->kelGetMetaObject();
        KelProbeObject* member = object ? object->getMemberFromIndex(i + meta->getFieldBaseIndex()) : nullptr;
        if (!member)
            return emptyItem();
        return member->getKelData(fClientMsgReturnItem);
    }
    if (fClientKind == kParameterList) {
        KelData* item = fClientParams->elementAt(i);
        return item ? *item : emptyItem();
    }
    return fClientMsgData;
}

void KelConcurrencyInfo::replaceServerItemAt(int i, KelData& value)
{
    if (!checkIndex(i, true))
        return;
    if (fServerKind == kParameterList)
        fServerParams->setAt(i, value);
    else if (fServerKind == kTable)
        fServerTable->set(static_cast<long>(i), value);
    else
        fServerMsgData = value;
}

void KelConcurrencyInfo::replaceClientItemAt(int i, KelData& value)
{
    if (!checkIndex(i, false))
        return;
    if (fClientKind == kObject) {
        if (auto* object = dynamic_cast<KelObject*>(fClientObject))
            object->setField(i + fClientObject->kelGetMetaObject()->getFieldBaseIndex(), value);
    } else if (fClientKind == kParameterList) {
        fClientParams->setAt(i, value);
    } else {
        fClientMsgData = value;
    }
}

void KelConcurrencyInfo::removeServerItemAt(int element, int item)
{
    if (!checkIndex(element, true))
        return;
    if (fServerKind == kParameterList) {
        if (item < 0 || item >= fServerParams->count()) {
            indexError(item, "server message function parameter item index. ", true, fServerParams->count());
            return;
        }
        if (KelBaseArray* array = arrayIn(fServerParams->elementAt(item)))
            array->removeAt(element, 1, false);
        return;
    }
    if (fServerKind == kTable) {
        fServerTable->del(static_cast<long>(element));
        return;
    }
    cancelServerMessage();
}

void KelConcurrencyInfo::removeClientItemAt(int element, int item)
{
    if (!checkIndex(element, false))
        return;
    if (fClientKind == kObject) {
        KelMetaObject* meta = fClientObject->kelGetMetaObject();
        const int fields = static_cast<int>(meta->getLocalFieldCount());
        if (item < 0 || item >= fields) {
            indexError(item, "client message object field index. ", false, fields);
            return;
        }
        auto* object = dynamic_cast<KelObject*>(fClientObject);
        KelProbeObject* member = object ? object->getMemberFromIndex(item + meta->getFieldBaseIndex()) : nullptr;
        if (!member)
            return;
        KelData held;
        if (KelBaseArray* array = arrayIn(&member->getKelData(held)))
            array->removeAt(element, 1, false);
        return;
    }
    if (fClientKind == kParameterList) {
        if (item < 0 || item >= fClientParams->count()) {
            indexError(item, "client message function parameter item index. ", false, fClientParams->count());
            return;
        }
        if (KelBaseArray* array = arrayIn(fClientParams->elementAt(item)))
            array->removeAt(element, 1, false);
        return;
    }
    cancelClientMessage();
}

void KelConcurrencyInfo::unexpectedConcurrencyConflictNames() const
{
    std::string text = "Unexpected message combination during concurrency conflict resolution.";
    text += " Server message name: '";
    text += fServerMsgName.str();
    text += "', client message name: '";
    text += fClientMsgName.str();
    text += "'.";
    showConcurrencyMessage(text, "Concurrency control does not recognize a message Id");
}
