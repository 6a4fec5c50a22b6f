#include "design/trough.hpp"

#include "glue/builderregister.hpp"

#include <platform/afx_dc.hpp>

// ==== the transformer descriptor

KelTransformerDescriptor::KelTransformerDescriptor() = default;
KelTransformerDescriptor::KelTransformerDescriptor(const KelTransformerDescriptor& other)
    : KelObject(other), fSlot(other.fSlot), fTransformer(other.fTransformer), fLeftWires(other.fLeftWires),
      fRightWires(other.fRightWires), fSelected(other.fSelected), fDialogView(other.fDialogView)
{
}
KelTransformerDescriptor& KelTransformerDescriptor::operator=(const KelTransformerDescriptor& other)
{
    if (&other != this) {
        KelObject::operator=(other);
        fSlot = other.fSlot;
        fTransformer = other.fTransformer;
        fLeftWires = other.fLeftWires;
        fRightWires = other.fRightWires;
        fSelected = other.fSelected;
        fDialogView = other.fDialogView;
    }
    return *this;
}
KelTransformerDescriptor::~KelTransformerDescriptor() = default;

int KelTransformerDescriptor::getImageIndex() { return fSelected ? 7 : 2; }
bool KelTransformerDescriptor::canAddSide(KelProjectElement*, KelTroughDirection) { return false; }
bool KelTransformerDescriptor::isLeftSide(KelProjectElement*) { return false; }
bool KelTransformerDescriptor::isRightSide(KelProjectElement*) { return false; }
bool KelTransformerDescriptor::prepareCandidates() { return false; }
void KelTransformerDescriptor::select(bool on) { fSelected = on; }
void KelTransformerDescriptor::selectWire(KelProjectElement*, KelTroughDirection, int) { }

// ==== the trough

KelConnectionTree* KelTroughControl::fTree = nullptr;
KelTroughControl* KelTroughControl::fCurrentTrough = nullptr;
KelArray<KelTransformerDescriptor> KelTroughControl::fItemList;
std::vector<bool> KelTroughControl::fSlotList;
KelRect KelTroughControl::fSlotSize;
int KelTroughControl::fNumRows = 0;
int KelTroughControl::fNumCols = 1;
KelImageList KelTroughControl::fTransformerImages;
KelRef<KelShell> KelTroughControl::fCurrentShell;
KelConnectionEl* KelTroughControl::fCurrentConnection = nullptr;
KelConnectionTree* KelTroughControl::fCurrentRightTree = nullptr;
KelShell* KelTroughControl::fCurrentRRView = nullptr;
bool KelTroughControl::fRearrangerConnection = false;
KelRef<KelTransformerDescriptor> KelTroughControl::fCurrentTransformer;
KelWire* KelTroughControl::fCurrentWire = nullptr;
KelTroughDirection KelTroughControl::fCurrentWireDirection = kelTroughLeft;
KelRef<KelTransformerDescriptor> KelTroughControl::fCurrentWireTransformer;
KelTransformerDescriptor* KelTroughControl::fCandidate = nullptr;
KelRegion KelTroughControl::fLeftDamageRegion;
KelRegion KelTroughControl::fRightDamageRegion;
bool KelTroughControl::fDrawingWires = false;
bool KelTroughControl::fClearing = false;
bool KelTroughControl::fMovingDialog = false;
bool KelTroughControl::fReceivingFocus = false;
bool KelTroughControl::fTroughNeedsSizing = false;
HWND KelTroughControl::fDocArea = nullptr;

KelTroughControl::KelTroughControl() = default;
KelTroughControl::KelTroughControl(const KelTroughControl& other) : KelView(other), KelBridge(other), CWnd()
{
    copySettings(other);
}
KelTroughControl& KelTroughControl::operator=(const KelTroughControl& other)
{
    if (&other != this) {
        KelView::operator=(other);
        copySettings(other);
    }
    return *this;
}
KelTroughControl::~KelTroughControl() = default;

void KelTroughControl::copySettings(const KelTroughControl& other) { fConnectionMode = other.fConnectionMode; }

void KelTroughControl::buildTransformerList() { }
void KelTroughControl::addLeftItem(HTREEITEM) { }
void KelTroughControl::addRightItem(HTREEITEM) { }
void KelTroughControl::addRightItem(KelView*) { }
void KelTroughControl::createFromLeft(HTREEITEM) { }
void KelTroughControl::createFromRight(HTREEITEM) { }
void KelTroughControl::removeAllTransformers() { }
void KelTroughControl::deleteCurrentTransformer() { }
void KelTroughControl::deleteCurrentWire() { }
void KelTroughControl::selectTransformer(KelTransformerDescriptor*) { }
void KelTroughControl::unselect() { }
void KelTroughControl::cleanup() { }
void KelTroughControl::clearWires(KelTroughDirection, bool) { }
void KelTroughControl::postDrawWires(KelTroughDirection) { }
void KelTroughControl::clearCurrentConnection() { }
void KelTroughControl::closeProject() { }
void KelTroughControl::setIsDeleting(bool) { }
void KelTroughControl::currentShellChanged(KelNum<long>&) { }
void KelTroughControl::shellClosed(KelNum<long>&) { }
void KelTroughControl::dialogClosed(KelSignal*) { }
void KelTroughControl::appActivated(KelNum<bool>*) { }
void KelTroughControl::connectionModeChanged() { }
void KelTroughControl::enteredConnectionMode() { }
void KelTroughControl::endedConnectionMode() { }
void KelTroughControl::toolAboutToMove() { }
void KelTroughControl::toolMoved() { }
bool KelTroughControl::prepareCandidateList() { return false; }

void KelTroughControl::setBounds(const KelRect& bounds, bool move, bool resize, bool noInvalidate)
{
    KelView::setBounds(bounds, move, resize, noInvalidate);
}
long KelTroughControl::minDrawableWidth() { return 0; }
long KelTroughControl::desiredDrawableWidth() { return 0; }
long KelTroughControl::maxDrawableWidth() { return 0; }
void KelTroughControl::draw(KelRect) { }
bool KelTroughControl::mouse(KelMouseInfo& info) { return KelView::mouse(info); }
bool KelTroughControl::key(KelKeyInfo& info) { return KelView::key(info); }
void KelTroughControl::focus(KelFocusType type) { KelView::focus(type); }
bool KelTroughControl::handleEvent(LRESULT& result, HWND window, UINT message, WPARAM wParam, LPARAM lParam, bool flag)
{
    return KelView::handleEvent(result, window, message, wParam, lParam, flag);
}
KelTable& KelTroughControl::getProperties(bool sheet) { return KelView::getProperties(sheet); }
void KelTroughControl::setProperties(KelTable& instance, KelTable& local, bool sheet)
{
    KelView::setProperties(instance, local, sheet);
}
void KelTroughControl::mapParent(KelContainer* parent, KelTypedSeq* tabList, KelTypedSeq* environment)
{
    KelView::mapParent(parent, tabList, environment);
}
void KelTroughControl::unmapParent() { KelView::unmapParent(); }

void KelTroughControl::addLeftControlItem(KelProjectElement*, HTREEITEM) { }
KelTransformerDescriptor* KelTroughControl::getTransformerFromView(KelView*) { return nullptr; }
KelTransformerDescriptor* KelTroughControl::getTransformerFromMapper(KelMapperEl*) { return nullptr; }
void KelTroughControl::buildDialogSide() { }
void KelTroughControl::buildSlotList() { }
int KelTroughControl::getAvailableSlot() { return 0; }
KelPoint KelTroughControl::getPointFromSlot(int) { return KelPoint(); }
bool KelTroughControl::pointInSlot(int, const KelPoint&) { return false; }
void KelTroughControl::drawItem(KelTransformerDescriptor*) { }
void KelTroughControl::drawWires(KelTroughDirection) { }
void KelTroughControl::drawItemWire(KelTransformerDescriptor*, KelTroughDirection, CDC*) { }
void KelTroughControl::drawWire(CDC*, const POINT*, KelRegion&, bool) { }
void KelTroughControl::getItemStubEndpoints(KelTransformerDescriptor*, KelTroughDirection, CWnd*, POINT&, POINT&) { }
void KelTroughControl::postClearedWires() { }
void KelTroughControl::cleanupDialog() { }
void KelTroughControl::controlRemoved() { }
void KelTroughControl::dialogAboutToMove() { }
void KelTroughControl::dialogMoved() { }
void KelTroughControl::dialogMinimized(KelNum<bool>&) { }
void KelTroughControl::rrDialogChanged() { }
LRESULT KelTroughControl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    return CWnd::WindowProc(message, wParam, lParam);
}
void KelTroughControl::attachProbes() { }
void KelTroughControl::detachProbes() { }
KelTransformerDescriptor* KelTroughControl::newDescriptor(KelMapperEl*, KelView*) { return nullptr; }
KelTransformerDescriptor* KelTroughControl::itemAt(long index) { return fItemList[index]; }
void KelTroughControl::deleteTransformer(KelTransformerDescriptor*) { }
void KelTroughControl::invalidateTrees(bool) { }

// ==== registration

KEL_FIOFT_H(KelTransformerDescriptor)
KEL_FIOFT_V(KelTransformerDescriptor, KelNum<int>, 0)
KEL_FIOFT_V(KelTransformerDescriptor, KelRef<KelMapperEl>, 1)
KEL_FIOFT_T(KelTransformerDescriptor)
KEL_FIOFT_E(KelTransformerDescriptor, fSlot)
KEL_FIOFT_E(KelTransformerDescriptor, fTransformer)
KEL_FIOFT_ET(KelTransformerDescriptor)
KEL_FIOPT_H(KelTransformerDescriptor, KelObject, 2)
KEL_FIOPT_E(KelTransformerDescriptor, 0, 0)
KEL_FIOPT_E(KelTransformerDescriptor, 1, 0)
KEL_FIOPT_T(KelTransformerDescriptor)
KEL_FNOFT_H(KelTransformerDescriptor)
KEL_FNOFT_T(KelTransformerDescriptor)
KEL_FNOFT_ET(KelTransformerDescriptor)
KEL_FNOPT_H(KelTransformerDescriptor, KelObject, 0)
KEL_FNOPT_T(KelTransformerDescriptor)
KEL_CTC(KelTransformerDescriptor, 0, KEL_BUILDER)
KEL_CREATE(KelTransformerDescriptor)
KEL_GET_MO(KelTransformerDescriptor)
KEL_BUILDER_FORCE_INSTANTIATE(KelTransformerDescriptor)

KEL_FIOFT_H(KelTroughControl)
KEL_FIOFT_V(KelTroughControl, KelNum<int>, 0)
KEL_FIOFT_T(KelTroughControl)
KEL_FIOFT_E(KelTroughControl, fConnectionMode)
KEL_FIOFT_ET(KelTroughControl)
KEL_FIOPT_H(KelTroughControl, KelView, 1)
KEL_FIOPT_E(KelTroughControl, 0, 0)
KEL_FIOPT_T(KelTroughControl)
KEL_FNOFT_H(KelTroughControl)
KEL_FNOFT_T(KelTroughControl)
KEL_FNOFT_ET(KelTroughControl)
KEL_FNOPT_H(KelTroughControl, KelView, 0)
KEL_FNOPT_T(KelTroughControl)
KEL_CTC(KelTroughControl, 0, KEL_BUILDER)
KEL_CREATE(KelTroughControl)
KEL_GET_MO(KelTroughControl)
KEL_BUILDER_FORCE_INSTANTIATE(KelTroughControl)
