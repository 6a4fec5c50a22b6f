/*
 * Generates a default form for a class from the wizard's settings, adds it to the class's
 * connections and opens it for editing.
 */
#include "database/dbform.hpp"

#include "classes/classel.hpp"
#include "connections/viewconn.hpp"
#include "database/dbman.hpp"
#include "design/viewgen.hpp"
#include "project/projdata.hpp"

KelViewConnection* kelAddSimpleForm(KelDBFormWizard& wizard, KelClassEl& cls)
{
    const KelDialogType type = KelProjectData::getProjectGalleryType() == 1 ? kelJavaDialogType : kelMFCDialogType;
    KelRef<KelGenerateDefaultView> generator = new KelGenerateDefaultView(
        &cls, wizard.fLayoutType, wizard.fLabelOrientation, type, wizard.fPixelWidth, true, wizard.fNumberOfRows,
        static_cast<bool>(wizard.fRowFirst), false, true, 0);
    KelViewConnection* generated = generator->getGeneratedView();
    if (!generated)
        return nullptr;
    KelRef<KelProjectElement> view = static_cast<KelProjectElement*>(generated);
    // The parent must be set before inspect, which takes the class name from it and stores the
    // view there; without one, storeInClass does nothing.
    generated->setParent(&cls);
    cls.addElement(cls.fConnections, view, -1);
    cls.computeDependencies(false);
    generated->inspect();
    return generated;
}
