// The main thread's handlers of the client codes (KelRmtClientRpc). Every
// object, dialog, proxy or query handler a client names is looked up among
// those this application gave to that client; any other is dropped.
#include <rpc.hpp>

#include "remote/clientexit.hpp"
#include "remote/remotedebug.hpp"

#include <array.hpp>
#include <client.hpp>
#include <dialog.hpp>
#include <fielddesc.hpp>
#include <framewk.hpp>
#include <kelapp.hpp>
#include <kelport.hpp>
#include <metaobj.hpp>
#include <nslist.hpp>
#include <qryhandler.hpp>
#include <rmtclnt.hpp>
#include <rmtcontrol.hpp>
#include <rmtdlg.hpp>
#include <table.hpp>

#include <cstdint>
#include <memory>

namespace {

using Rpc = KelRpc;

const std::pair<unsigned int, Rpc::Handler> kelRpcEntries[] = {
    { 0, &Rpc::initConnectionMsg },       { 1, &Rpc::terminateMsg },        { 2, &Rpc::pingMsg },
    { 3, &Rpc::timerMsg },                { 32, &Rpc::disconnectMsg },      { 33, &Rpc::refreshMsg },
    { 40, &Rpc::validateFailedMsg },      { 101, &Rpc::createViewMsg },     { 102, &Rpc::attachViewMsg },
    { 103, &Rpc::closeViewMsg },          { 110, &Rpc::canCloseMsg },       { 130, &Rpc::IPAddrAndScreenSizeMsg },
    { 201, &Rpc::dataChangedMsg },        { 204, &Rpc::dataChangedReturnMsg },
    { 300, &Rpc::invokeVoidFunctionMsg }, { 301, &Rpc::invokeFunctionMsg }, { 320, &Rpc::submitQueryMsg },
    { 322, &Rpc::probeQueryMsg },         { 324, &Rpc::removeProbeQueryMsg }, { 501, &Rpc::keepAliveMsg },
};

template <class T>
T* lRecord(const MSG& msg)
{
    return reinterpret_cast<T*>(static_cast<std::intptr_t>(msg.lParam));
}

KelRemoteObjectInfo* objectInfo(const MSG& msg)
{
    return reinterpret_cast<KelRemoteObjectInfo*>(static_cast<std::uintptr_t>(msg.wParam));
}

KelRemoteClient* listedClient(std::intptr_t address)
{
    auto* client = reinterpret_cast<KelClient*>(address);
    if (!client || !KelClient::isValid(client))
        return nullptr;
    return dynamic_cast<KelRemoteClient*>(client);
}

// The client current and its probes active while a handler runs.
class KelHandlerScope {
public:
    explicit KelHandlerScope(KelRemoteClient* client) : fSwitch(client), fActive(true) { }
    KelHandlerScope(const KelHandlerScope&) = delete;
    KelHandlerScope& operator=(const KelHandlerScope&) = delete;

private:
    KelCurrentClientSwitch fSwitch;
    KelProbeClientActiveGuard fActive;
};

KelRemoteDialog* shownDialog(KelRemoteClient* client, long handle)
{
    return client ? dynamic_cast<KelRemoteDialog*>(client->handles().objectFor(handle)) : nullptr;
}

KelObject* shownObject(KelRemoteClient* client, long handle)
{
    return client ? dynamic_cast<KelObject*>(client->handles().objectFor(handle)) : nullptr;
}

int channelOf(KelPort* port)
{
    return port ? static_cast<int>(port->getChannelNumber()) : 0;
}

// An answer of 305, 306 or 307: the call id alone.
void sendCallFailure(KelRemoteClient* client, unsigned short code, long object, long callId, int channel)
{
    if (client && client->startRPC(4, code, object, channel)) {
        client->addInt32ToRPC(callId, channel);
        client->endRPC(channel);
    }
}

// Message 302 with the values.
void sendCallResult(KelRemoteClient* client, long object, KelRemoteControl* control, const KelAtom& name,
                    long callId, const std::vector<KelData>& values, int channel)
{
    long size = 8;
    for (const KelData& value : values)
        size += client->getDataSize(value);
    const KelData first = values.empty() ? KelData() : values.front();
    client->addFunctionReturnStandardInfoToRPC(size, object, control, first, name, callId,
                                               static_cast<long>(values.size()), channel);
    for (const KelData& value : values)
        client->addDataToRPC(value, channel);
    client->endRPC(channel);
}

// The check rule of a data change: whether the change is to be applied.
bool dataChangeApplies(KelRemoteControl* control, KelRemoteData& data)
{
    control->setClientMsgNum(data.fClientMsgNum);
    KelProbeObject* object = control->concurrencyControlRedirectObject();
    if (!object)
        object = control->applicationObject();
    if (object && object->controlsConcurrency())
        return !control->resolveConcurrency(data.fSeenCount, data.fName, &data.fValue, object);
    return !(control->isOldMessage(data.fSeenCount) && (!object || object->isPrimitive()));
}

// The function a client may call by name: one the class publishes, public,
// taking at most the arguments given. -1 otherwise.
long publishedFunction(KelObject* object, const KelAtom& name)
{
    const long index = object->getIndexFromFunctionName(name);
    if (index < 0)
        return -1;
    if (KelMetaObject* meta = object->kelGetMetaObject()) {
        KelFunctionDescriptor descriptor(meta, name);
        if (descriptor.isLegal() && descriptor.getMemberAccessType() != kelPublicAccess)
            return -1;
    }
    return index;
}

// The return value of a call as the values 302 carries; false for an object
// that is not an array.
bool callResultValues(KelParameterList& parameters, std::vector<KelData>& values)
{
    KelData result;
    parameters.getReturnValue(result);
    if (result.getType() != kelObjectType) {
        values.push_back(result);
        return true;
    }
    auto* array = dynamic_cast<KelBaseArray*>(static_cast<KelProbeObject*>(result));
    if (!array)
        return false;
    for (long i = 0; i < array->length(); ++i) {
        KelData element = array->elementAt(i);
        if (element.getType() == kelEnumType)
            element = element.transformToType(kelStringType);
        values.push_back(element);
    }
    return true;
}

} // namespace

const std::map<unsigned int, KelRpc::Handler> KelRpc::fRpcFunctionMap(std::begin(kelRpcEntries),
                                                                       std::end(kelRpcEntries));

int KelRpc::dispatchMessage(unsigned int code, MSG& msg, KelRemoteView* view)
{
    const auto entry = fRpcFunctionMap.find(code);
    if (entry == fRpcFunctionMap.end())
        return -1;
    return (this->*(entry->second))(msg, code, view);
}

// The check rule of calls and queries: whether the message may go ahead.
bool KelRemoteClient::concurrencyControlForInvokeFunction(KelRemoteControl* control, KelObject* object,
                                                          KelRemoteParameters* parameters)
{
    if (!control || !parameters)
        return false;
    control->setClientMsgNum(parameters->fClientMsgNum);
    KelProbeObject* application = control->applicationObject();
    if (application && application->controlsConcurrency()) {
        KelData list(&parameters->fParameters, kelVoidPtrType);
        return !control->resolveConcurrency(parameters->fSeenCount, parameters->fFunctionName, &list, object);
    }
    return !(control->isOldMessage(parameters->fSeenCount) && object && object->isPrimitive());
}

// ==== connection

int KelRmtClientRpc::initConnectionMsg(MSG& msg, unsigned int, KelRemoteView*)
{
    KelRemoteClient* client = listedClient(msg.lParam);
    KelFramework* framework = client ? client->getFramework() : nullptr;
    if (!framework)
        return 1;
    KelHandlerScope scope(client);
    framework->clientInit(client);
    if (!framework->clientValidate(client)) {
        if (client->startRPC(0, 40, -1, 0))
            client->endRPC(0);
        return 1;
    }
    KelClientInfo info;
    info.fObject = framework;
    info.fDialogArg.fDialogName = KelAtom("Use Default Dialog");
    framework->clientConnected(client, &info);
    int kind = 100;
    if (KelTable* project = KEL::getProjectDescriptor(nullptr)) {
        const KelAtom key("Java Applet Main Dialog");
        if (project->entryExists(key) && !static_cast<bool>(project->get(key)))
            kind = 101;
    }
    if (KelObject* object = info.fObject)
        client->setFirstDialog(client->createPopupOrReplaceBrowserApplet(object, info.fDialogArg, kind));
    return 1;
}

int KelRmtClientRpc::terminateMsg(MSG& msg, unsigned int, KelRemoteView*)
{
    KelRemoteClient* client = listedClient(msg.lParam);
    if (!client)
        return 1;
    KelRef<KelClient> keep(client);
    {
        KelHandlerScope scope(client);
        for (int i = client->getDialogCount(); i-- > 0;) {
            KelRef<KelDialog> dialog(client->getDialog(i));
            auto* remote = dynamic_cast<KelRemoteDialog*>(static_cast<KelDialog*>(dialog));
            if (!remote)
                continue;
            const KelDialogArg arg(remote->fDialogArgs);
            KelRef<KelObject> object(remote->getObject());
            remote->setCallbackReason(kelDialogClosed);
            client->closeDialog(remote);
            if (arg.fValidateFunc)
                arg.fValidateFunc(arg.fUserData, remote, object, kelDialogClosed);
            if (arg.fCallback)
                arg.fCallback(arg.fUserData, object, kelDialogClosed);
            if (arg.fTerminateFunc)
                arg.fTerminateFunc(arg.fUserData, object, kelDialogClosed);
        }
    }
    kelRemoteClientLeaves(client);
    return 1;
}

int KelRmtClientRpc::pingMsg(MSG& msg, unsigned int, KelRemoteView*)
{
    kelRemoteEchoPing(listedClient(static_cast<std::intptr_t>(msg.wParam)), lRecord<char>(msg));
    return 1;
}

int KelRmtClientRpc::timerMsg(MSG& msg, unsigned int, KelRemoteView*)
{
    // Posted by this application alone; the port is thawed only while it is
    // one of a listed client's.
    if (msg.wParam)
        KillTimer(nullptr, static_cast<UINT_PTR>(msg.wParam));
    auto* port = lRecord<KelPort>(msg);
    KelClientListLock lock;
    for (long i = 0; port && i < KelClient::listedCount(); ++i) {
        auto* client = dynamic_cast<KelRemoteClient*>(KelClient::listedAt(i));
        for (long p = 0; client && p < client->getPortCount(); ++p) {
            if (client->getPort(static_cast<int>(p)) == port) {
                port->thaw();
                return 1;
            }
        }
    }
    return 1;
}

int KelRmtClientRpc::disconnectMsg(MSG&, unsigned int, KelRemoteView*)
{
    return 1;
}

int KelRmtClientRpc::refreshMsg(MSG& msg, unsigned int, KelRemoteView*)
{
    if (KelRemoteClient* client = listedClient(msg.lParam)) {
        client->freeze();
        client->thaw();
    }
    return 1;
}

int KelRmtClientRpc::validateFailedMsg(MSG&, unsigned int, KelRemoteView*)
{
    return 1;
}

// ==== dialogs

int KelRmtClientRpc::createViewMsg(MSG& msg, unsigned int, KelRemoteView*)
{
    std::unique_ptr<KelRemoteData> data(lRecord<KelRemoteData>(msg));
    if (!data)
        return 1;
    std::unique_ptr<KelDialogArg> arg(reinterpret_cast<KelDialogArg*>(static_cast<std::intptr_t>(data->fClientMsgNum)));
    KelRemoteClient* client = listedClient(static_cast<std::intptr_t>(msg.wParam));
    KelObject* object = shownObject(client, static_cast<long>(data->fValue));
    if (!object || !arg)
        return 1;
    KelHandlerScope scope(client);
    client->createDialog(object, *arg);
    return 1;
}

int KelRmtClientRpc::attachViewMsg(MSG& msg, unsigned int, KelRemoteView*)
{
    std::unique_ptr<KelRemoteData> data(lRecord<KelRemoteData>(msg));
    KelRemoteClient* client = listedClient(static_cast<std::intptr_t>(msg.wParam));
    KelRemoteDialog* dialog = data ? shownDialog(client, data->fClientMsgNum) : nullptr;
    if (!dialog)
        return 1;
    KelAtom viewName;
    data->fValue.getAtom(viewName);
    KelHandlerScope scope(client);
    client->attachView(dialog, viewName);
    return 1;
}

int KelRmtClientRpc::closeViewMsg(MSG& msg, unsigned int, KelRemoteView*)
{
    std::unique_ptr<KelRemoteCloseRecord> record(lRecord<KelRemoteCloseRecord>(msg));
    KelRemoteClient* client = record && record->fPort ? record->fPort->getClientPtr() : nullptr;
    client = listedClient(reinterpret_cast<std::intptr_t>(client));
    KelRemoteDialog* dialog = record ? shownDialog(client, record->fDialog) : nullptr;
    if (!dialog)
        return 1;
    long reason = static_cast<long>(msg.wParam);
    const bool refreshAfter = reason >= 100;
    if (refreshAfter)
        reason -= 100;
    KelRef<KelRemoteDialog> keep(dialog);
    const auto why = static_cast<KelDialogReason>(reason);
    dialog->setCallbackReason(why);
    const KelDialogArg arg(dialog->fDialogArgs);
    KelRef<KelObject> object(dialog->getObject());
    KelHandlerScope scope(client);
    client->closeDialog(dialog);
    if (arg.fCallback)
        arg.fCallback(arg.fUserData, object, why);
    if (arg.fTerminateFunc)
        arg.fTerminateFunc(arg.fUserData, object, why);
    if (refreshAfter && object) {
        if (reason != 0)
            object->refresh();
        else
            object->update();
    }
    return 1;
}

int KelRmtClientRpc::canCloseMsg(MSG& msg, unsigned int, KelRemoteView*)
{
    std::unique_ptr<KelRemoteCloseRecord> record(lRecord<KelRemoteCloseRecord>(msg));
    KelRemoteClient* client = record && record->fPort ? record->fPort->getClientPtr() : nullptr;
    client = listedClient(reinterpret_cast<std::intptr_t>(client));
    if (!client)
        return 1;
    const auto why = static_cast<KelDialogReason>(static_cast<short>(msg.wParam));
    short answer = 1;
    if (KelRemoteDialog* dialog = shownDialog(client, record->fDialog)) {
        dialog->setCallbackReason(why);
        if (KelDialogArg::ValidateFunction canClose = dialog->fDialogArgs.fValidateFunc) {
            KelHandlerScope scope(client);
            answer = canClose(dialog->fDialogArgs.fUserData, dialog, dialog->getObject(), why) ? 1 : 0;
        }
    }
    if (client->clientTerminationStarted())
        return 1;
    const int channel = channelOf(record->fPort);
    if (client->startRPC(6, 110, record->fDialog, channel)) {
        client->addInt32ToRPC(record->fEchoNumber, channel);
        client->addInt16ToRPC(answer, channel);
        client->endRPC(channel);
    }
    return 1;
}

int KelRmtClientRpc::IPAddrAndScreenSizeMsg(MSG& msg, unsigned int, KelRemoteView*)
{
    std::unique_ptr<KelRemoteData> data(lRecord<KelRemoteData>(msg));
    KelRemoteClient* client = listedClient(static_cast<std::intptr_t>(msg.wParam));
    if (!client || !data)
        return 1;
    client->setScreenSize(static_cast<int>(data->fClientMsgNum), static_cast<int>(data->fSeenCount));
    client->setIPAddress(&data->fValue);
    return 1;
}

// ==== data changes, calls and queries

namespace {

int dataChange(MSG& msg, KelRemoteView* view, bool answer)
{
    std::unique_ptr<KelRemoteObjectInfo> info(objectInfo(msg));
    std::unique_ptr<KelRemoteData> data(lRecord<KelRemoteData>(msg));
    auto* control = dynamic_cast<KelRemoteControl*>(view);
    KelRemoteClient* client = info ? info->fClient : nullptr;
    if (data && control && client) {
        KelHandlerScope scope(client);
        if (dataChangeApplies(control, *data)) {
            control->dataChanged(data->fName, data->fValue, client);
            if (answer) {
                const int channel = channelOf(data->fPort);
                if (client->startRPC(16, 302, 0, channel)) {
                    client->addInt32ToRPC(-1, channel);
                    client->addInt32ToRPC(-1, channel);
                    client->addInt32ToRPC(data->fCallId, channel);
                    client->addInt32ToRPC(0, channel);
                    client->endRPC(channel);
                }
            }
        }
    }
    if (data)
        kelDeletePrimitiveArray(data->fValue);
    return 1;
}

// Clears the block and frees the arguments' arrays on every path out.
class KelCallCleanup {
public:
    KelCallCleanup(KelRemoteControl* control, KelRemoteParameters* parameters)
        : fControl(control), fParameters(parameters)
    {
    }
    ~KelCallCleanup()
    {
        if (fControl)
            fControl->blockFiringProbesOn(KelAtom());
        if (fParameters)
            fParameters->deletePrimitiveArraysFromParameters();
    }
    KelCallCleanup(const KelCallCleanup&) = delete;
    KelCallCleanup& operator=(const KelCallCleanup&) = delete;

private:
    KelRemoteControl* fControl;
    KelRemoteParameters* fParameters;
};

int invoke(MSG& msg, KelRemoteView* view, bool answer)
{
    std::unique_ptr<KelRemoteObjectInfo> info(objectInfo(msg));
    std::unique_ptr<KelRemoteParameters> parameters(lRecord<KelRemoteParameters>(msg));
    auto* control = dynamic_cast<KelRemoteControl*>(view);
    KelRemoteClient* client = info ? info->fClient : nullptr;
    KelCallCleanup cleanup(control, parameters.get());
    if (!parameters || !control || !client)
        return 1;
    KelHandlerScope scope(client);
    const long handle = parameters->fObject;
    const long callId = parameters->fCallId;
    const int channel = channelOf(parameters->fPort);
    KelObject* object = shownObject(client, handle);
    if (!object || !KelRemoteClient::concurrencyControlForInvokeFunction(control, object, parameters.get())) {
        if (answer)
            sendCallFailure(client, 306, handle, callId, channel);
        return 1;
    }
    const long index = publishedFunction(object, parameters->fFunctionName);
    if (index < 0) {
        if (answer)
            sendCallFailure(client, 307, handle, callId, channel);
        return 1;
    }
    control->blockFiringProbesOn(parameters->fBlockName);
    bool done = false;
    try {
        done = object->functionInvoke(index, parameters->fParameters);
    } catch (const KelString& refused) {
        // The class refused the arguments.
        KEL_REMOTE_DEBUG("Client call of %s refused: %s", parameters->fFunctionName.str(), static_cast<const char*>(refused));
    }
    control->blockFiringProbesOn(KelAtom());
    if (!answer)
        return 1;
    std::vector<KelData> values;
    if (!done) {
        sendCallFailure(client, 305, handle, callId, channel);
        return 1;
    }
    if (!callResultValues(parameters->fParameters, values)) {
        const KelString name(parameters->fFunctionName.str());
        client->displayMessage(nullptr, kelExclamationIcon, kelOkButtons, kelApplicationModal,
                               KelString("Function ") + name + " returned a non-Array KelObject.\n" +
                                   "Only Array KelObject subclasses can be returned by the "
                                   "invokeServerFunction interface.\n" +
                                   name +
                                   "'s return value will be discarded and the client will report "
                                   "function invocation failure.",
                               KelString("Invalid function return type"), 0);
        sendCallFailure(client, 305, handle, callId, channel);
        return 1;
    }
    sendCallResult(client, handle, control, parameters->fFunctionName, callId, values, channel);
    return 1;
}

// 320 and 322: the check rule, then the query on an object the client was
// shown.
int query(MSG& msg, KelRemoteView* view, bool probe)
{
    std::unique_ptr<KelRemoteObjectInfo> info(objectInfo(msg));
    std::unique_ptr<KelRemoteParameters> parameters(lRecord<KelRemoteParameters>(msg));
    auto* control = dynamic_cast<KelRemoteControl*>(view);
    KelRemoteClient* client = info ? info->fClient : nullptr;
    if (!parameters || !control || !client)
        return 1;
    KelHandlerScope scope(client);
    const long handle = parameters->fObject;
    const int channel = channelOf(parameters->fPort);
    KelObject* object = shownObject(client, handle);
    if (!object || !KelRemoteClient::concurrencyControlForInvokeFunction(control, object, parameters.get())) {
        sendCallFailure(client, 306, handle, parameters->fCallId, channel);
        return 1;
    }
    const KelString text(*parameters->fParameters.elementAt(0));
    std::vector<KelData> values;
    if (probe) {
        const KelString tag(*parameters->fParameters.elementAt(1));
        KelAtom name(static_cast<const char*>(tag));
        KelRef<KelProbedQueryHandler> handler = object->probeQuery(name, text, control);
        if (!handler) {
            sendCallFailure(client, 306, handle, parameters->fCallId, channel);
            return 1;
        }
        control->addQueryHandler(handler);
        // The client quotes the handler back by its number, never its address.
        values.push_back(KelData(client->handles().handleFor(handler)));
    } else {
        KelTable results(10);
        object->queryData(text, results);
        for (long i = 0; i < results.getLength(); ++i)
            values.push_back(results.get(i));
    }
    sendCallResult(client, handle, control, parameters->fFunctionName, parameters->fCallId, values, channel);
    return 1;
}

} // namespace

int KelRmtClientRpc::dataChangedMsg(MSG& msg, unsigned int, KelRemoteView* view)
{
    return dataChange(msg, view, false);
}

int KelRmtClientRpc::dataChangedReturnMsg(MSG& msg, unsigned int, KelRemoteView* view)
{
    return dataChange(msg, view, true);
}

int KelRmtClientRpc::invokeVoidFunctionMsg(MSG& msg, unsigned int, KelRemoteView* view)
{
    return invoke(msg, view, false);
}

int KelRmtClientRpc::invokeFunctionMsg(MSG& msg, unsigned int, KelRemoteView* view)
{
    return invoke(msg, view, true);
}

int KelRmtClientRpc::submitQueryMsg(MSG& msg, unsigned int, KelRemoteView* view)
{
    return query(msg, view, false);
}

int KelRmtClientRpc::probeQueryMsg(MSG& msg, unsigned int, KelRemoteView* view)
{
    return query(msg, view, true);
}

int KelRmtClientRpc::removeProbeQueryMsg(MSG& msg, unsigned int, KelRemoteView* view)
{
    std::unique_ptr<KelRemoteObjectInfo> info(objectInfo(msg));
    auto* control = dynamic_cast<KelRemoteControl*>(view);
    KelRemoteClient* client = info ? info->fClient : nullptr;
    if (!control || !client)
        return 1;
    const long handle = static_cast<long>(msg.lParam);
    auto* handler = dynamic_cast<KelQueryHandler*>(client->handles().objectFor(handle));
    if (!handler)
        return 1;
    control->removeQueryHandler(handler);
    client->handles().withdraw(handle);
    return 1;
}

int KelRmtClientRpc::keepAliveMsg(MSG&, unsigned int, KelRemoteView*)
{
    KEL_REMOTE_DEBUG("DON'T CALL ME");
    return 0;
}

// ==== the stand-in

#define KEL_PORT_RPC_STUB(NAME)                                                                    \
    int KelPortRpc::NAME(MSG&, unsigned int, KelRemoteView*)                                       \
    {                                                                                              \
        KEL_REMOTE_DEBUG("MUST IMPLEMENT THIS FUNCTION");                                          \
        return 0;                                                                                  \
    }
KEL_PORT_RPC_STUB(initConnectionMsg)
KEL_PORT_RPC_STUB(terminateMsg)
KEL_PORT_RPC_STUB(pingMsg)
KEL_PORT_RPC_STUB(timerMsg)
KEL_PORT_RPC_STUB(disconnectMsg)
KEL_PORT_RPC_STUB(refreshMsg)
KEL_PORT_RPC_STUB(validateFailedMsg)
KEL_PORT_RPC_STUB(createViewMsg)
KEL_PORT_RPC_STUB(attachViewMsg)
KEL_PORT_RPC_STUB(closeViewMsg)
KEL_PORT_RPC_STUB(canCloseMsg)
KEL_PORT_RPC_STUB(IPAddrAndScreenSizeMsg)
KEL_PORT_RPC_STUB(dataChangedMsg)
KEL_PORT_RPC_STUB(dataChangedReturnMsg)
KEL_PORT_RPC_STUB(invokeVoidFunctionMsg)
KEL_PORT_RPC_STUB(invokeFunctionMsg)
KEL_PORT_RPC_STUB(submitQueryMsg)
KEL_PORT_RPC_STUB(probeQueryMsg)
KEL_PORT_RPC_STUB(removeProbeQueryMsg)
KEL_PORT_RPC_STUB(keepAliveMsg)
#undef KEL_PORT_RPC_STUB
