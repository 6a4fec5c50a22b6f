// The slots through which the mappers of this layer and the next ask a
// remote view whether it is a control, and of which table and dialog. The
// rest of the remote view is the remote protocol's (remote/rmtview.cpp).
#include <remoteview.hpp>

namespace {

KelTable* noControlProperties(KelRemoteView*)
{
    return nullptr;
}

KelDialog* noControlDialog(KelRemoteView*)
{
    return nullptr;
}

} // namespace

constinit KelHookSlot<KelTable* (*)(KelRemoteView*)> KelRemoteView::fControlProperties { &noControlProperties };
constinit KelHookSlot<KelDialog* (*)(KelRemoteView*)> KelRemoteView::fControlDialog { &noControlDialog };
