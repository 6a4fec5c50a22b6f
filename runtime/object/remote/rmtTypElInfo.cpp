// The member proxy of a remote control: what the application writes into it
// goes to the client as a data change; what the client writes is stored and
// announced through its probes.
#include <rmtTypElInfo.hpp>

#include <objectregister.hpp>
#include <rmtcontrol.hpp>
#include <rmtdlg.hpp>

KelRemoteForTypeElInfo::KelRemoteForTypeElInfo(const KelRemoteForTypeElInfo& other) : KelObject(other)
{
    KEL_ASSERT_MSG(false, "Copy constructor called on an KelRemoteForTypeElInfo Object");
}

KelRemoteForTypeElInfo& KelRemoteForTypeElInfo::operator=(const KelRemoteForTypeElInfo& other)
{
    KEL_ASSERT_MSG(false, "Equals Operator called on an KelRemoteForTypeElInfo Object");
    if (this != &other)
        KelObject::operator=(other);
    return *this;
}

KelRemoteForTypeElInfo::~KelRemoteForTypeElInfo()
{
    disconnect(true, true);
}

KelData& KelRemoteForTypeElInfo::getKelData(KelData& out) const
{
    out = fData;
    return out;
}

void KelRemoteForTypeElInfo::setKelData(const KelData& value)
{
    // While probes for this member are blocked the write is dropped whole: it is neither stored
    // nor sent.
    if (fParent && fParent->isFiringProbesBlocked(fMemberName))
        return;
    // An enum is turned into the member's own fType before it is stored, so the client is sent
    // that form; with kelLastType it stays as it is.
    fData = value.getType() == kelEnumType && fType != kelLastType ? value.transformToType(fType) : value;
    KelRemoteDialog* dialog = getDialog();
    // Without a dialog the value is kept but the client hears nothing.
    if (!dialog)
        return;
    const int channel = fParent ? fParent->getChannelNumber() : 0;
    dialog->sendDataChanged(getRemoteId(), fMemberName, fData, channel);
}

void KelRemoteForTypeElInfo::dataChanged(const KelData& value)
{
    // Stored directly and not through setKelData, which would send the client's own value back to
    // it.
    fData = value;
    fireProbes();
}

void KelRemoteForTypeElInfo::invokeFunction(KelParameterList&)
{
    fireProbes();
}

KelRemoteDialog* KelRemoteForTypeElInfo::getDialog()
{
    // A member without a parent falls back on the dialog current at the time of the call, so the
    // answer can change between calls.
    return fParent ? fParent->getDialog() : KelRemoteView::fCurrentDialog;
}

long KelRemoteForTypeElInfo::getRemoteId() const
{
    return fParent ? fParent->getRemoteId() : -1;
}

KEL_GLUE_WITHOUT_MEMBERS(KelRemoteForTypeElInfo, KelObject, KEL_OBJECT)
