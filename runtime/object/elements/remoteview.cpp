// The remote view stand-in: it is told of re-pointed references and does
// nothing yet.
#include <remoteview.hpp>

KelRemoteView::~KelRemoteView() = default;

void KelRemoteView::subMemberChanged(KelProxyObjectPath*, KelProbeObject*)
{
}
