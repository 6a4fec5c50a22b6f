// The stand-in of remote controls: a property table and a dialog.
#include <rmtcontrol.hpp>

#include <client.hpp>

KelRemoteControl::~KelRemoteControl() = default;

KelDialog* KelRemoteControl::getDialog()
{
    return fDialog;
}

void KelRemoteControl::setDialog(KelDialog* dialog)
{
    fDialog = dialog;
}
