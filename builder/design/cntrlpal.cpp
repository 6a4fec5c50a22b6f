// The control descriptors, the palette tool and their class glue.
#include "design/cntrlpal.hpp"

#include "glue/bldarrays.hpp"
#include "glue/builderregister.hpp"

// Pairs with the extern template declaration in the header: units that include the header rely on
// this one instantiation and would not link without it.
template class KelArray<KelControlDescriptor>;

// ==== KelControlDescriptor

KelControlDescriptor::KelControlDescriptor()
{
    // The self-reference gives a new descriptor a count of one, so a passing handle that comes and
    // goes does not delete it. It stands until releaseSelf or an outright delete.
    fThis = this;
}

// The self-reference is pointed at the new object, not copied; a copied one would count the
// source, and nothing would hold the copy. The palette tool is not taken over either, so a copy
// reports to no tool until setPaletteTool is called.
KelControlDescriptor::KelControlDescriptor(const KelControlDescriptor& other) : KelObject(other)
{
    copyShared(other);
    fThis = this;
}

KelControlDescriptor::~KelControlDescriptor()
{
    // Deleted while it still holds itself: its own handles must not count
    // it down to a second deletion as they go.
    setRefCount(0);
}

KelControlDescriptor& KelControlDescriptor::operator=(const KelControlDescriptor& other)
{
    // Opened before anything changes and closed on return, so it spans the base assignment and
    // copyShared as well as the renewed handle.
    KelProbeCompressor compress(*this, kelScopeDeep, true);
    if (&other == this)
        return *this;
    {
        // A descriptor always holds itself; the handle is let go and taken
        // again so that its listeners hear of the assignment once.
        KelProbeCompressor self(fThis, kelScopeDeep, true);
        // While fThis is null the descriptor might have no other reference. This handle keeps the
        // count above zero until fThis is taken again.
        KelRef<KelControlDescriptor> hold(this);
        fThis = nullptr;
        fThis = this;
    }
    KelObject::operator=(other);
    copyShared(other);
    return *this;
}

// Used by both the copy constructor and assignment. fIsCollection, fPrettyName, fImageList,
// fImageIndex and fControlType are left out: a copy has them at their initial values, and an
// assigned descriptor keeps its own. A new member that must travel with a copy has to be added
// here.
void KelControlDescriptor::copyShared(const KelControlDescriptor& other)
{
    fName = other.fName;
    fType = other.fType;
    fBitmap = other.fBitmap;
    fSelected = static_cast<bool>(other.fSelected);
    fWizard = other.fWizard;
    fUseImageId = other.fUseImageId;
    fText = other.fText;
}

void KelControlDescriptor::controlSelected()
{
    // The flag is set before the tool is told, so the tool receives true. Without a tool only the
    // flag changes.
    fSelected = true;
    if (fPaletteTool)
        fPaletteTool->controlSelected(fSelected, *this);
}

// A second call finds fThis null already and leaves the count as it was, so a descriptor that sits
// in two lists may be released through both.
void KelControlDescriptor::releaseSelf()
{
    // Held here, so that the descriptor does not go while its own handle
    // is being cleared.
    KelRef<KelControlDescriptor> hold(this);
    fThis = nullptr;
}

// ==== KelDialogControl

KelDialogControl::KelDialogControl()
{
    // A second self-reference beside the fThis that the base constructor took, so a new dialog
    // control starts with a count of two. Both must be cleared before it can go.
    fMe = this;
}

KelDialogControl::KelDialogControl(const KelDialogControl& other)
    : KelControlDescriptor(other), fDialogList(other.fDialogList)
{
    fMe = this;
}

KelDialogControl::~KelDialogControl()
{
    // Needed here as well as in the base destructor: fMe is destroyed after this body but before
    // the base's body runs, while the count would still include the self-references.
    setRefCount(0);
}

KelDialogControl& KelDialogControl::operator=(const KelDialogControl& other)
{
    KelProbeCompressor compress(*this, kelScopeDeep, true);
    if (&other != this) {
        // The base assignment renews fThis only. fMe already points at this object and is left
        // alone.
        KelControlDescriptor::operator=(other);
        fDialogList = other.fDialogList;
    }
    return *this;
}

// Clears both self-references under one handle. For a control held by one list the count goes from
// 3 to 4 with that handle, back to 3 as fMe goes, and to 2 once the base call has taken off fThis;
// when the handle goes too, the list's reference is the one left.
void KelDialogControl::releaseSelf()
{
    KelRef<KelControlDescriptor> hold(this);
    fMe = nullptr;
    KelControlDescriptor::releaseSelf();
}

// ==== KelControlPaletteTool

KelControlPaletteTool::KelControlPaletteTool()
{
    connect(KelAtom("Internal Connection"));
}

KelControlPaletteTool::KelControlPaletteTool(const KelControlPaletteTool& other)
    : KelLayoutTool(other), fConnectMethod(other.fConnectMethod), fControlList(other.fControlList),
      fPrimitiveList(other.fPrimitiveList), fConnectType(other.fConnectType), fCurrentControl(other.fCurrentControl)
{
}

KelControlPaletteTool::~KelControlPaletteTool()
{
    disconnect(true, true);
    // This must happen before the member lists are destroyed. A plain descriptor in one list has a
    // count of 2, itself and the list; if the list simply went, the count would stop at 1 and the
    // descriptor would stay behind. After releaseAll it is 1, and the list takes it to 0.
    releaseAll(fControlList);
    releaseAll(fPrimitiveList);
    releaseAll(fOtherList);
}

KelControlPaletteTool& KelControlPaletteTool::operator=(const KelControlPaletteTool& other)
{
    KelProbeCompressor compress(*this, kelScopeDeep, true);
    if (&other != this) {
        KelLayoutTool::operator=(other);
        // The same five fields as in the copy constructor. fDialogList, fPlainCount and fOtherList
        // keep what this tool had.
        fConnectMethod = static_cast<int>(other.fConnectMethod);
        fControlList = other.fControlList;
        fPrimitiveList = other.fPrimitiveList;
        fConnectType = other.fConnectType;
        fCurrentControl = static_cast<int>(other.fCurrentControl);
    }
    return *this;
}

// The entries stay in the list, so its length and indexes do not shift while the descriptors let
// go of themselves. Null slots are passed over.
void KelControlPaletteTool::releaseAll(KelArray<KelControlDescriptor>& list)
{
    // The list's own count keeps each descriptor until the list goes.
    for (long i = 0; i < list.length(); ++i)
        if (KelControlDescriptor* descriptor = list[i])
            descriptor->releaseSelf();
}

void KelControlPaletteTool::init() { }

void KelControlPaletteTool::dialogSelectionChanged(KelSignal&) { }

void KelControlPaletteTool::controlToBeCreated(KelSignal&) { }

void KelControlPaletteTool::controlCreated(KelSignal&) { }

void KelControlPaletteTool::controlRemoved(KelSignal&) { }

void KelControlPaletteTool::controlListSelected(KelNum<long>&) { }

// The three arguments come back as the caller passed them. The body is needed even so, because the
// function table below registers this method, as it does connectTypeChanged.
void KelControlPaletteTool::getControl(KelAtomString&, KelAtomString&, KelAtomString&) { }

void KelControlPaletteTool::clearControlList() { }

// Receives the report that KelControlDescriptor::controlSelected sends.
void KelControlPaletteTool::controlSelected(KelNum<bool>, KelControlDescriptor&) { }

void KelControlPaletteTool::unselectControl() { }

void KelControlPaletteTool::connectTypeChanged() { }

void KelControlPaletteTool::buildControlList(const KelAtom&) { }

void KelControlPaletteTool::buildTypeList() { }

void KelControlPaletteTool::buildMemberList() { }

void KelControlPaletteTool::probeTypePalette() { }

// ==== class glue

KEL_FNOFT_H(KelControlDescriptor)
KEL_FNOFT_V(KelControlDescriptor, void, (), 0)
KEL_FNOFT_T(KelControlDescriptor)
KEL_FNOFT_E(KelControlDescriptor, controlSelected, kelAdapter)
KEL_FNOFT_ET(KelControlDescriptor)
KEL_FNOPT_H(KelControlDescriptor, KelObject, 1)
KEL_FNOPT_E(KelControlDescriptor, 0)
KEL_FNOPT_T(KelControlDescriptor)
KEL_FIOFT_H(KelControlDescriptor)
KEL_FIOFT_V(KelControlDescriptor, KelAtomString, 0)
KEL_FIOFT_V(KelControlDescriptor, KelAtomString, 1)
KEL_FIOFT_V(KelControlDescriptor, KelBitmap, 2)
KEL_FIOFT_V(KelControlDescriptor, KelRef<KelControlDescriptor>, 3)
KEL_FIOFT_V(KelControlDescriptor, KelNum<bool>, 4)
KEL_FIOFT_V(KelControlDescriptor, KelNum<bool>, 5)
KEL_FIOFT_V(KelControlDescriptor, KelString, 6)
KEL_FIOFT_V(KelControlDescriptor, KelAtomString, 7)
KEL_FIOFT_V(KelControlDescriptor, KelNum<long>, 8)
KEL_FIOFT_V(KelControlDescriptor, KelNum<int>, 9)
KEL_FIOFT_V(KelControlDescriptor, KelAtomString, 10)
KEL_FIOFT_T(KelControlDescriptor)
KEL_FIOFT_E(KelControlDescriptor, fName)
KEL_FIOFT_E(KelControlDescriptor, fType)
KEL_FIOFT_E(KelControlDescriptor, fBitmap)
KEL_FIOFT_E(KelControlDescriptor, fThis)
KEL_FIOFT_E(KelControlDescriptor, fSelected)
KEL_FIOFT_E(KelControlDescriptor, fIsCollection)
KEL_FIOFT_E(KelControlDescriptor, fPrettyName)
KEL_FIOFT_E(KelControlDescriptor, fImageList)
KEL_FIOFT_E(KelControlDescriptor, fImageIndex)
KEL_FIOFT_E(KelControlDescriptor, fControlType)
KEL_FIOFT_E(KelControlDescriptor, fWizard)
KEL_FIOFT_ET(KelControlDescriptor)
KEL_FIOPT_H(KelControlDescriptor, KelObject, 11)
KEL_FIOPT_E(KelControlDescriptor, 0, 0)
KEL_FIOPT_E(KelControlDescriptor, 1, 0)
KEL_FIOPT_E(KelControlDescriptor, 2, 0)
KEL_FIOPT_E(KelControlDescriptor, 3, 0)
KEL_FIOPT_E(KelControlDescriptor, 4, 0)
KEL_FIOPT_E(KelControlDescriptor, 5, 0)
KEL_FIOPT_E(KelControlDescriptor, 6, 0)
KEL_FIOPT_E(KelControlDescriptor, 7, 0)
KEL_FIOPT_E(KelControlDescriptor, 8, 0)
KEL_FIOPT_E(KelControlDescriptor, 9, 0)
KEL_FIOPT_E(KelControlDescriptor, 10, 0)
KEL_FIOPT_T(KelControlDescriptor)

KEL_CTC(KelControlDescriptor, 0, KEL_BUILDER)
KEL_CREATE(KelControlDescriptor)
KEL_GET_MO(KelControlDescriptor)
KEL_BUILDER_FORCE_INSTANTIATE(KelControlDescriptor)

KEL_FNOFT_H(KelDialogControl)
KEL_FNOFT_T(KelDialogControl)
KEL_FNOFT_ET(KelDialogControl)
KEL_FNOPT_H(KelDialogControl, KelControlDescriptor, 0)
KEL_FNOPT_T(KelDialogControl)
KEL_FIOFT_H(KelDialogControl)
KEL_FIOFT_V(KelDialogControl, KelRef<KelDialogControl>, 0)
KEL_FIOFT_V(KelDialogControl, KelPrimitiveArray<KelString>, 1)
KEL_FIOFT_T(KelDialogControl)
KEL_FIOFT_E(KelDialogControl, fMe)
KEL_FIOFT_E(KelDialogControl, fDialogList)
KEL_FIOFT_ET(KelDialogControl)
KEL_FIOPT_H(KelDialogControl, KelControlDescriptor, 2)
KEL_FIOPT_E(KelDialogControl, 0, 0)
KEL_FIOPT_E(KelDialogControl, 1, 0)
KEL_FIOPT_T(KelDialogControl)

KEL_CTC(KelDialogControl, 0, KEL_BUILDER)
KEL_CREATE(KelDialogControl)
KEL_GET_MO(KelDialogControl)
KEL_BUILDER_FORCE_INSTANTIATE(KelDialogControl)

KEL_FNOFT_H(KelControlPaletteTool)
KEL_FNOFT_V(KelControlPaletteTool, void, (KelAtomString&, KelAtomString&, KelAtomString&), 0)
KEL_FNOFT_V(KelControlPaletteTool, void, (), 1)
KEL_FNOFT_T(KelControlPaletteTool)
KEL_FNOFT_E(KelControlPaletteTool, getControl, kelAdapter)
KEL_FNOFT_E(KelControlPaletteTool, connectTypeChanged, kelAdapter)
KEL_FNOFT_ET(KelControlPaletteTool)
KEL_FNOPT_H(KelControlPaletteTool, KelLayoutTool, 2)
KEL_FNOPT_E(KelControlPaletteTool, 0)
KEL_FNOPT_E(KelControlPaletteTool, 1)
KEL_FNOPT_T(KelControlPaletteTool)
KEL_FIOFT_H(KelControlPaletteTool)
KEL_FIOFT_V(KelControlPaletteTool, KelNum<int>, 0)
KEL_FIOFT_V(KelControlPaletteTool, KelArray<KelControlDescriptor>, 1)
KEL_FIOFT_V(KelControlPaletteTool, KelArray<KelControlDescriptor>, 2)
KEL_FIOFT_V(KelControlPaletteTool, KelString, 3)
KEL_FIOFT_V(KelControlPaletteTool, KelNum<int>, 4)
KEL_FIOFT_V(KelControlPaletteTool, KelPrimitiveArray<KelString>, 5)
KEL_FIOFT_T(KelControlPaletteTool)
KEL_FIOFT_E(KelControlPaletteTool, fConnectMethod)
KEL_FIOFT_E(KelControlPaletteTool, fControlList)
KEL_FIOFT_E(KelControlPaletteTool, fPrimitiveList)
KEL_FIOFT_E(KelControlPaletteTool, fConnectType)
KEL_FIOFT_E(KelControlPaletteTool, fCurrentControl)
KEL_FIOFT_E(KelControlPaletteTool, fDialogList)
KEL_FIOFT_ET(KelControlPaletteTool)
KEL_FIOPT_H(KelControlPaletteTool, KelLayoutTool, 6)
KEL_FIOPT_E(KelControlPaletteTool, 0, 0)
KEL_FIOPT_E(KelControlPaletteTool, 1, 0)
KEL_FIOPT_E(KelControlPaletteTool, 2, 0)
KEL_FIOPT_E(KelControlPaletteTool, 3, 0)
KEL_FIOPT_E(KelControlPaletteTool, 4, 0)
KEL_FIOPT_E(KelControlPaletteTool, 5, 0)
KEL_FIOPT_T(KelControlPaletteTool)

KEL_CTC(KelControlPaletteTool, 0, KEL_BUILDER)
KEL_CREATE(KelControlPaletteTool)
KEL_GET_MO(KelControlPaletteTool)
KEL_BUILDER_FORCE_INSTANTIATE(KelControlPaletteTool)
