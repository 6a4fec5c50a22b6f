// The client codes and the records the dispatch thread posts with them.
#include <rpc.hpp>

#include <dialog.hpp>

#include <memory>

const KelClientCode* kelFindClientCode(unsigned long code)
{
    for (const KelClientCode& entry : kelClientCodes) {
        if (entry.code == code)
            return &entry;
    }
    return nullptr;
}

KelRemoteParameters::KelRemoteParameters(int count, KelAtom name, long clientMsgNum, long seenCount)
    : fParameters(count > 0 ? count : 1), fFunctionName(name), fClientMsgNum(clientMsgNum), fSeenCount(seenCount)
{
}

KelRemoteParameters::KelRemoteParameters(const KelRemoteParameters& other)
    : fParameters(other.fParameters), fFunctionName(other.fFunctionName), fPort(other.fPort),
      fObject(other.fObject), fCallId(other.fCallId), fBlockName(other.fBlockName),
      fClientMsgNum(other.fClientMsgNum), fSeenCount(other.fSeenCount)
{
}

KelRemoteParameters::~KelRemoteParameters() = default;

void KelRemoteParameters::deletePrimitiveArraysFromParameters()
{
    for (int i = 0; i < fParameters.count(); ++i) {
        KelData* value = fParameters.elementAt(i);
        if (!value || value->getType() < kelBooleanPtrType || value->getType() > kelDoublePtrType)
            continue;
        KelData array = *value;
        kelDeletePrimitiveArray(array);
        fParameters.setAt(i, KelData());
    }
}

void kelFreePostedRecords(const MSG& msg)
{
    if (msg.message < kelRemoteMessageBase)
        return;
    const unsigned int code = msg.message - kelRemoteMessageBase;
    auto* wRecord = reinterpret_cast<void*>(static_cast<std::uintptr_t>(msg.wParam));
    auto* lRecord = reinterpret_cast<void*>(static_cast<std::intptr_t>(msg.lParam));
    switch (code) {
    case 2:
        delete[] static_cast<char*>(lRecord);
        return;
    case 101: {
        std::unique_ptr<KelRemoteData> data(static_cast<KelRemoteData*>(lRecord));
        if (data)
            delete reinterpret_cast<KelDialogArg*>(static_cast<std::intptr_t>(data->fClientMsgNum));
        return;
    }
    case 102:
    case 130:
        delete static_cast<KelRemoteData*>(lRecord);
        return;
    case 103:
    case 110:
        delete static_cast<KelRemoteCloseRecord*>(lRecord);
        return;
    case 201:
    case 204: {
        delete static_cast<KelRemoteObjectInfo*>(wRecord);
        std::unique_ptr<KelRemoteData> data(static_cast<KelRemoteData*>(lRecord));
        if (data)
            kelDeletePrimitiveArray(data->fValue);
        return;
    }
    case 300:
    case 301:
    case 320:
    case 322: {
        delete static_cast<KelRemoteObjectInfo*>(wRecord);
        std::unique_ptr<KelRemoteParameters> parameters(static_cast<KelRemoteParameters*>(lRecord));
        if (parameters)
            parameters->deletePrimitiveArraysFromParameters();
        return;
    }
    case 324:
        delete static_cast<KelRemoteObjectInfo*>(wRecord);
        return;
    default:
        return;
    }
}
