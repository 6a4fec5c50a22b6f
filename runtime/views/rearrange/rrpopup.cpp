// The rearrange popup menu's object: what its entries do.
#include <rrpopup.hpp>

#include <commandstack.hpp>

#include <metaobj.hpp>
#include <probeobj.hpp>
#include <viewsregister.hpp>

#include <platform/input.hpp>

// Carries the view a rearrange menu was opened on and supplies the methods its entries call.
// Removal is passed to the view's initiator as a key command, while cut, copy and paste go to the
// command stack shared by the views. The macros at the end make the methods callable by name.
KelRearrangePopup::KelRearrangePopup(KelRef<KelView> view) : fView(view) { }

KelRearrangePopup::KelRearrangePopup() = default;

// Only the KelObject part is copied: fView starts empty, so removeView on a copy returns at once.
KelRearrangePopup::KelRearrangePopup(const KelRearrangePopup& other) : KelObject(other) { }

KelRearrangePopup& KelRearrangePopup::operator=(const KelRearrangePopup& other)
{
    // Self-assignment skips the compressor too, and fView keeps the view it had.
    if (this != &other) {
        KelProbeCompressor compress(*this, kelScopeDeep, true);
        KelObject::operator=(other);
    }
    return *this;
}

KelRearrangePopup::~KelRearrangePopup() = default;

void KelRearrangePopup::attachEnvView() { }

void KelRearrangePopup::editViewProperties() { }

void KelRearrangePopup::removeView()
{
    if (!fView)
        return;
    KelContainer* initiator = fView->getRearrangeInitiator();
    if (!initiator)
        return;
    // Sending a Delete key lets the initiator remove the view the same way as for the keyboard.
    KelKeyInfo key;
    key.fMessage = WM_CHAR;
    key.fKey = VK_DELETE;
    initiator->initiateKeyCommand(key);
}

void KelRearrangePopup::cutView()
{
    // fView plays no part here or in the next two methods; the command stack decides what they act
    // on.
    KelView::getCommandStack().cut();
}

void KelRearrangePopup::copyView()
{
    KelView::getCommandStack().copy();
}

void KelRearrangePopup::pasteView()
{
    KelView::getCommandStack().paste();
}

// The six methods appear as entries, as rows 0 to 5 and as the count 6 further down, so a new
// method has to be added in all of these places.
KEL_FNOFT_H(KelRearrangePopup)
KEL_FNOFT_V(KelRearrangePopup, void, (), 0)
KEL_FNOFT_V(KelRearrangePopup, void, (), 1)
KEL_FNOFT_V(KelRearrangePopup, void, (), 2)
KEL_FNOFT_V(KelRearrangePopup, void, (), 3)
KEL_FNOFT_V(KelRearrangePopup, void, (), 4)
KEL_FNOFT_V(KelRearrangePopup, void, (), 5)
KEL_FNOFT_T(KelRearrangePopup)
KEL_FNOFT_E(KelRearrangePopup, attachEnvView, kelAdapter)
KEL_FNOFT_E(KelRearrangePopup, removeView, kelAdapter)
KEL_FNOFT_E(KelRearrangePopup, editViewProperties, kelAdapter)
KEL_FNOFT_E(KelRearrangePopup, cutView, kelAdapter)
KEL_FNOFT_E(KelRearrangePopup, copyView, kelAdapter)
KEL_FNOFT_E(KelRearrangePopup, pasteView, kelAdapter)
KEL_FNOFT_ET(KelRearrangePopup)
KEL_FNOPT_H(KelRearrangePopup, KelObject, 6)
KEL_FNOPT_E(KelRearrangePopup, 0)
KEL_FNOPT_E(KelRearrangePopup, 1)
KEL_FNOPT_E(KelRearrangePopup, 2)
KEL_FNOPT_E(KelRearrangePopup, 3)
KEL_FNOPT_E(KelRearrangePopup, 4)
KEL_FNOPT_E(KelRearrangePopup, 5)
KEL_FNOPT_T(KelRearrangePopup)
KEL_FIOFT_H(KelRearrangePopup)
KEL_FIOFT_T(KelRearrangePopup)
KEL_FIOFT_ET(KelRearrangePopup)
KEL_FIOPT_H(KelRearrangePopup, KelObject, 0)
KEL_FIOPT_T(KelRearrangePopup)

KEL_CTC(KelRearrangePopup, 0, KEL_VIEWS)
KEL_CREATE(KelRearrangePopup)
KEL_GET_MO(KelRearrangePopup)
