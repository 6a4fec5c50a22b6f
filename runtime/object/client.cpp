// The client stand-in: a client's end takes its per-client values and its
// selections out of every list that keeps them.
#include <client.hpp>

#include <objectregister.hpp>

KelClient* KelClient::fCurrentClient = nullptr;

KelClient::KelClient(const KelClient& other) : KelObject(other), fIdentifier(other.fIdentifier)
{
}

KelClient::~KelClient()
{
    disconnect(true, true);
    KelProbeObject::removeAllClientNSObj(this);
}

KelClient& KelClient::operator=(const KelClient& other)
{
    KelProbeCompressor compress(*this, kelScopeDeep, true);
    if (&other != this)
        KelObject::operator=(other);
    return *this;
}

void KelClient::disconnectFromAllClients(KelObject*)
{
}

void KelClient::removeAllNSObj(KelNSListBase*, void*)
{
}

// ==== class glue: no published members yet

KEL_FNOFT_H(KelClient)
KEL_FNOFT_T(KelClient)
KEL_FNOFT_ET(KelClient)
KEL_FNOPT_H(KelClient, KelObject, 0)
KEL_FNOPT_T(KelClient)
KEL_FIOFT_H(KelClient)
KEL_FIOFT_T(KelClient)
KEL_FIOFT_ET(KelClient)
KEL_FIOPT_H(KelClient, KelObject, 0)
KEL_FIOPT_T(KelClient)

KEL_CTC(KelClient, 0, KEL_OBJECT)
KEL_CREATE(KelClient)
KEL_GET_MO(KelClient)
