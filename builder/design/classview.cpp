// The default-view wizard run for a class: the dialog it generates from the
// settings the user chose joins the class's connections.
#include "classes/classel.hpp"
#include "connections/viewconn.hpp"
#include "design/viewgen.hpp"
#include "project/projdata.hpp"

#include <dialog.hpp>

namespace {

// Turns the user's answers into a generated view that the class holds as a child. Returns null and
// leaves the class's connections as they were when the dialog ends in anything but OK, or when no
// view comes out of it.
KelRef<KelProjectElement> runDefaultViewWizard(KelClassEl& owner)
{
    KelRef<KelGenerateDefaultView> wizard = new KelGenerateDefaultView;
    // Starting values for the dialog. The same fields are read back after it closes, so a setting
    // nobody touches reaches setAttributes as it stands here, for example 4 rows and a width of
    // 200.
    wizard->vGeometryFormat = 0;
    wizard->vLabelOr = 0;
    wizard->vNumRows = 4;
    wizard->vPixelMaxWidth = 200;
    wizard->vRowFirst = true;
    wizard->vShowLabels = true;
    wizard->vOKCancelOrientation = 0;
    wizard->vIncludeOKCancel = true;
    // Fields are offered before functions, and null entries are skipped.
    for (long i = 0; i < owner.fFields.length(); ++i)
        if (KelFieldEl* field = owner.fFields[i])
            wizard->fMemberList.add(KelAtomString(KelString(field->elementName())));
    for (long i = 0; i < owner.fFunctions.length(); ++i)
        if (KelFunctionEl* function = owner.fFunctions[i])
            wizard->fMemberList.add(KelAtomString(KelString(function->elementName())));
    KelDialogArg dialog(KelAtom("Dialog"));
    if (wizard->createDialogWait(dialog) != kelOKCallback)
        return nullptr;
    wizard->setAttributes(&owner, static_cast<unsigned short>(static_cast<int>(wizard->vGeometryFormat)),
                          static_cast<unsigned short>(static_cast<int>(wizard->vLabelOr)),
                          static_cast<KelDialogType>(KelProjectData::getProjectGalleryType()),
                          static_cast<unsigned short>(static_cast<int>(wizard->vPixelMaxWidth)),
                          static_cast<bool>(wizard->vIncludeOKCancel),
                          static_cast<unsigned short>(static_cast<int>(wizard->vNumRows)),
                          static_cast<bool>(wizard->vRowFirst), false, static_cast<bool>(wizard->vShowLabels),
                          static_cast<int>(wizard->vOKCancelOrientation) != 0);
    KelViewConnection* generated = wizard->getGeneratedView();
    if (!generated)
        return nullptr;
    // The handle is taken before the view is passed on, so the view has a count of its own until
    // it is returned.
    KelRef<KelProjectElement> view = static_cast<KelProjectElement*>(generated);
    generated->setParent(&owner);
    owner.addElement(owner.fConnections, view, -1);
    return view;
}

struct InstallClassViewHooks {
    // Runs while the library's statics are set up, so the hook is in place without a call to this
    // unit.
    InstallClassViewHooks() { KelClassEl::fDefaultViewFunc = &runDefaultViewWizard; }
} installClassViewHooks;

} // namespace
