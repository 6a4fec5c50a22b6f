// KelRemoteControl as the mappers that drive views reach it: the
// application-side stand-in of a control on a thin client, with the
// control's property table and the dialog it is shown in. This is the small
// stand-in that the function mappers need until the remote controls are
// built; it keeps the names and signatures they call.
#pragma once

#include <kelref.hpp>
#include <remoteview.hpp>
#include <table.hpp>

class KelDialog;

class KelRemoteControl : public KelRemoteView {
public:
    KelRemoteControl() = default;
    KelRemoteControl(const KelRemoteControl& other) = delete;
    KelRemoteControl& operator=(const KelRemoteControl& other) = delete;
    ~KelRemoteControl() override;

    using KelObject::getProperties;
    // The control's own property table.
    KelTable& getProperties() { return fProperties; }
    // The dialog the control is shown in; null when none.
    virtual KelDialog* getDialog();
    void setDialog(KelDialog* dialog);

    KelTable fProperties { 4, false, false };

private:
    KelRef<KelDialog> fDialog;
};
