// The dialogs of objects: an object asks the client of its dialog
// arguments, or the current one, to make its dialog, and every client to
// close those it shows.
#include <object.hpp>

#include <client.hpp>

void KelObject::closeAllDialogs()
{
    KelClient::disconnectFromAllClients(this);
}

namespace {

KelClient* clientFor(const KelDialogArg& arg)
{
    return arg.fClient ? arg.fClient : KelClient::fCurrentClient;
}

} // namespace

KelDialog* KelObject::createDialog(KelDialogArg& arg)
{
    KelClient* client = clientFor(arg);
    return client ? client->createDialog(this, arg) : nullptr;
}

KelDialog* KelObject::createDialog()
{
    KelDialogArg arg(getDefaultView(kelMFCDialogType));
    return createDialog(arg);
}

KelDialogReason KelObject::createDialogWait(KelDialogArg& arg)
{
    KelClient* client = clientFor(arg);
    return client ? client->createDialogWait(this, arg) : kelCreateFailed;
}
