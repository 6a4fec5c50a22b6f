/*
 * Shows the transformers of the current connection as images in a grid of slots and draws wires
 * from them to the left tree and to a right tree or a dialog's controls. Nearly all state is
 * static, so it belongs to one current trough. buildTransformerList rebuilds the descriptors after
 * a change of mode, window or control; draw paints the images and posts a message, and handleEvent
 * turns that into lines drawn directly on the screen. The lines lie outside the trough's own
 * window, so drawWire records them in damage regions and clearWires repaints those. Probes bring
 * the outside changes in and are removed in mirrored calls.
 */
#include "design/trough.hpp"

#include "connections/conectel.hpp"
#include "connections/conniter.hpp"
#include "connections/controlel.hpp"
#include "design/contree.hpp"
#include "design/layouttl.hpp"
#include "glue/builderregister.hpp"
#include "project/projdata.hpp"
#include "project/selectmgr.hpp"

#include <framewk.hpp>
#include <imglstch.hpp>
#include <kelmessages.hpp>
#include <rrinfo.hpp>
#include <shadeddc.hpp>
#include <style.hpp>
#include <table.hpp>
#include <viewobj.hpp>

#include <platform/afx_dc.hpp>
#include <platform/gdi.hpp>
#include <platform/kernel.hpp>
#include <platform/user.hpp>
#include <platform/window.hpp>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <random>

namespace {

constexpr unsigned short kInternalProbe = 1024;
constexpr UINT kShowWindowMessage = 0x0018;
constexpr unsigned short kDeleteKey = 46;
const KelAtom kImageListProperty("Transformer Image List");
const KelAtom kViewObjClass("KelViewObj");
const KelAtom kConnectionElClass("KelConnectionEl");
// A drawing of a dialog's side is pending; a right tree keeps its own mark.
bool gDialogWiresPosted = false;

// Marks the trough's own drawing messages: a registered message can be
// posted by any program, so a drawing is acted on only when it carries the
// token this process drew at random.
LPARAM postToken()
{
    // Drawn once, on first use, and constant for the rest of the process, so every post and every
    // check in handleEvent see the same value.
    static const LPARAM token = [] {
        std::random_device source;
        LPARAM value = 0;
        // Zero is drawn again, so a message posted with an empty lParam cannot match the token.
        while (value == 0)
            value = static_cast<LPARAM>(source());
        return value;
    }();
    return token;
}

bool isConnectionEl(KelObject* object)
{
    return object && object->inheritsFrom(kConnectionElClass);
}

// Returns one of two pens that are created on demand and kept for the whole process, so callers
// select them but must not delete them. The selection colour is read from the style when the wide
// pen is created; a later change of the style does not reach it. If creation fails, null is
// returned and the next call tries again.
HPEN wirePen(bool selected)
{
    static HPEN normal = nullptr;
    static HPEN wide = nullptr;
    HPEN& pen = selected ? wide : normal;
    if (!pen) {
        LOGBRUSH brush {};
        brush.lbStyle = BS_SOLID;
        brush.lbColor = RGB(0, 0, 0);
        if (selected) {
            if (KelStyle* style = KelStyle::getStyleByName(KelAtom("Trough Style"))) {
                const KelColor& c = style->getSelectFilledColor();
                brush.lbColor = RGB(c.red(), c.green(), c.blue());
            }
        }
        pen = ExtCreatePen(PS_GEOMETRIC | PS_SOLID | PS_ENDCAP_FLAT | PS_JOIN_BEVEL, selected ? 2 : 1, &brush, 0,
                           nullptr);
    }
    return pen;
}

// Grows the region by a rectangle whose corners may come in any order, because min and max sort
// them first. A region without a handle is first created empty, since the union needs a legal
// target.
void addRect(KelRegion& region, long left, long top, long right, long bottom)
{
    KelRect box(std::min(left, right), std::min(top, bottom), std::max(left, right), std::max(top, bottom));
    KelRegion part(box);
    if (!region.isLegal())
        region.create(KelRect(0, 0, 0, 0));
    region |= part;
}

// Grows the region by a band that reaches half pixels to each side of the segment. From (0,0) to
// (30,40) with half 3 the length is 50, nx is round(-2.4) = -2 and ny is round(1.8) = 2, so the
// corners are (-2,2), (28,42), (32,38) and (2,-2).
void addQuad(KelRegion& region, const POINT& a, const POINT& b, int half)
{
    // The quadrilateral around the segment, perpendicular to it.
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    // The lower bound of 1 keeps the divisions below defined when both ends coincide; the offsets
    // are then 0 and the band has no area.
    const double length = std::max(1.0, std::sqrt(dx * dx + dy * dy));
    const long nx = std::lround(-dy / length * half);
    const long ny = std::lround(dx / length * half);
    KelPolygon polygon;
    polygon.addPoint(KelPoint(a.x + nx, a.y + ny));
    polygon.addPoint(KelPoint(b.x + nx, b.y + ny));
    polygon.addPoint(KelPoint(b.x - nx, b.y - ny));
    polygon.addPoint(KelPoint(a.x - nx, a.y - ny));
    KelRegion part(polygon, kelAlternateFill);
    if (!region.isLegal())
        region.create(KelRect(0, 0, 0, 0));
    region |= part;
}

// Legality is tested first, because the rectangle is asked only of a region that has a handle. A
// region that exists but was emptied by makeEmpty also counts as having no area.
bool hasArea(const KelRegion& region)
{
    KelRect box;
    return region.isLegal() && region.getRect(box) != KelRegion::kelNullRegion && !box.isEmpty();
}

// Keeps the region's handle and shrinks it to nothing, so later unions can go on using it. A
// region that was never created is left as it is.
void makeEmpty(KelRegion& region)
{
    if (region.isLegal())
        region.setRect(KelRect(0, 0, 0, 0));
}

// Whether a mapper's side still names something: removing a side leaves an
// empty element in its place while the other side is there.
bool sidePresent(KelTypeElementEl* side)
{
    // A null side is absent and a list counts as present without a look at its entries. A single
    // element is present as soon as one of its three names is set; deleteCurrentWire relies on
    // this to tell whether a mapper has lost both sides.
    if (!side)
        return false;
    if (dynamic_cast<KelTypeElementListEl*>(side))
        return true;
    KelTypeElement* element = side->getRealTypeElement();
    return element && (element->fName.getAtom() != KEL_NIL_ATOM || element->fTypeName.getAtom() != KEL_NIL_ATOM ||
                       element->fDeclarator.getAtom() != KEL_NIL_ATOM);
}

// The element a window of the builder's list shows: a dialog's design
// window stands for the connection it rearranges.
KelObject* windowConnection(KelObject* object)
{
    // The environment pointer goes through KelProjectElement before it becomes a KelObject, so the
    // result can be compared with fCurrentConnection converted to the same base. Other objects,
    // null included, come back unchanged.
    if (object && object->getClassName() == kViewObjClass)
        return static_cast<KelProjectElement*>(static_cast<KelViewObj*>(object)->getEnvironment());
    return object;
}

} // namespace

// ==== the transformer descriptor

KelTransformerDescriptor::KelTransformerDescriptor() = default;

// The wires are copied by value. KelTroughControl::fCurrentWire points into the vectors of one
// particular descriptor, so after a copy it still names the source's wire and not the copy's.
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

// Any direction other than right gives the left wires, kelTroughBoth included, so callers that
// mean both sides must ask twice. The reference is to the live vector: adding to it can move its
// wires and so invalidate pointers to them.
std::vector<KelWire>& KelTransformerDescriptor::wires(KelTroughDirection side)
{
    return side == kelTroughRight ? fRightWires : fLeftWires;
}

int KelTransformerDescriptor::getImageIndex()
{
    // The map element's direction picks the image; a mapper without a
    // direction, or no mapper, shows the plain one.
    int index = 2;
    // With a map type from 0 to 4 the type itself is the index, anything else keeps 2. The
    // selected images follow five places later: type 1 gives 1, or 6 when selected, and a dialog
    // item without a mapper gives 2 or 7.
    if (fTransformer && fTransformer->getTransformer()) {
        const int type = static_cast<int>(fTransformer->getTransformer()->fMapType);
        if (type >= 0 && type <= 4)
            index = type;
    }
    return fSelected ? index + 5 : index;
}

// Tests an addition without making it. The type elements now on each side go into two lists, the
// new element's type joins the requested side, and the mapper's transformer judges the pair. With
// A on the left and B on the right, adding C on the left validates {A, C} against {B}.
bool KelTransformerDescriptor::canAddSide(KelProjectElement* element, KelTroughDirection side)
{
    if (!fTransformer || !element || !fTransformer->getTransformer())
        return false;
    KelObjectDataArray lists[2];
    KelTypeElement* present[2] = { fTransformer->getLeftSideRealTypeElement(),
                                   fTransformer->getRightSideRealTypeElement() };
    for (int i = 0; i < 2; ++i)
        if (present[i])
            lists[i].addData(KelData(static_cast<const KelProbeObject*>(present[i])));
    KelRef<KelTypeElement> added = element->createTypeElement(nullptr);
    if (!added)
        return false;
    lists[side == kelTroughRight ? 1 : 0].addData(KelData(static_cast<const KelProbeObject*>(added)));
    return fTransformer->getTransformer()->validate(lists[0], lists[1]);
}

// The mapper is asked only when it has a left side at all, and it is asked without an object path.
// createFromSide, which knows the path of the tree item, asks the mapper directly instead.
bool KelTransformerDescriptor::isLeftSide(KelProjectElement* element)
{
    return fTransformer && fTransformer->leftSide() && fTransformer->isLeftSide(element, nullptr);
}

bool KelTransformerDescriptor::isRightSide(KelProjectElement* element)
{
    return fTransformer && fTransformer->rightSide() && fTransformer->isRightSide(element, nullptr);
}

// Fills the class-wide candidate list of KelMapperEl. It is emptied before anything else, so a
// descriptor without a mapper leaves an empty list behind and not the candidates of an earlier
// one. False means that there is nothing to offer.
bool KelTransformerDescriptor::prepareCandidates()
{
    KelMapperEl::fCandidateList.removeAll();
    if (!fTransformer)
        return false;
    fTransformer->computeCandidateList();
    return KelMapperEl::fCandidateList.length() > 0;
}

// Marks the descriptor together with all its wires and tells the select manager. It does not touch
// fCurrentTransformer: selectTransformer and unselect keep that in step, so selection changes
// should go through them.
void KelTransformerDescriptor::select(bool on)
{
    fSelected = on;
    if (KelProjElSelectMgr* manager = KelProjectData::getSelectManager()) {
        if (on)
            manager->setSelect(static_cast<KelMapperEl*>(fTransformer));
        else
            manager->setSelect(static_cast<KelProjectElement*>(nullptr), nullptr);
    }
    for (KelWire& wire : fLeftWires)
        wire.fSelected = on;
    for (KelWire& wire : fRightWires)
        wire.fSelected = on;
}

// Selects a single wire in place of whatever was selected. Element and handle index must both
// match, because one element can take part in several connections and then has one wire for each,
// told apart by the index.
void KelTransformerDescriptor::selectWire(KelProjectElement* element, KelTroughDirection side, int handleIndex)
{
    KelTroughControl* trough = KelTroughControl::fCurrentTrough;
    if (!trough)
        return;
    // unselect can drop the trough's reference to this very descriptor, so a reference is held
    // until the method ends.
    KelRef<KelTransformerDescriptor> keep(this);
    // Must come before the new mark is set: unselect takes the mark off the wire that is current
    // at that moment and resets fCurrentWire.
    trough->unselect();
    for (KelWire& wire : wires(side)) {
        if (wire.fElement != element || wire.fHandleIndex != handleIndex)
            continue;
        wire.fSelected = 1;
        KelTroughControl::fCurrentWire = &wire;
        KelTroughControl::fCurrentWireDirection = side;
        KelTroughControl::fCurrentWireTransformer = this;
        if (KelProjElSelectMgr* manager = KelProjectData::getSelectManager())
            manager->setWireSelect();
        break;
    }
    trough->postDrawWires(kelTroughBoth);
    if (trough->GetSafeHwnd())
        trough->SetFocus();
}

// ==== the trough's class-wide state

KelConnectionTree* KelTroughControl::fTree = nullptr;
// The trough mapped last. The pointer is not counted, so unmapping, the closing of the trough's
// shell and the destructor each reset it when it names the trough concerned.
KelTroughControl* KelTroughControl::fCurrentTrough = nullptr;
KelArray<KelTransformerDescriptor> KelTroughControl::fItemList;
// One flag for each slot, true when taken. Slots are numbered down the first column and then down
// the next, so adding a column leaves the places of the earlier slots unchanged as long as the
// number of rows stays the same.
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
// Points into the wire vector of fCurrentWireTransformer, so it must be reset before that vector
// is changed or its descriptor is dropped. A current wire and a current transformer exclude each
// other: selecting one goes through unselect first.
KelWire* KelTroughControl::fCurrentWire = nullptr;
KelTroughDirection KelTroughControl::fCurrentWireDirection = kelTroughLeft;
KelRef<KelTransformerDescriptor> KelTroughControl::fCurrentWireTransformer;
KelTransformerDescriptor* KelTroughControl::fCandidate = nullptr;
// The screen areas covered by wires that have been drawn and not yet cleared, one for each side,
// so that one side can be cleared alone. drawWire adds to them and clearWires empties them after
// the repaint.
KelRegion KelTroughControl::fLeftDamageRegion;
KelRegion KelTroughControl::fRightDamageRegion;
// True from the posting of a drawing of both sides until drawWires has run. While it is set,
// postDrawWires posts nothing more, because the pending message already covers every request.
bool KelTroughControl::fDrawingWires = false;
// True while cleared areas are being repainted. canDraw refuses during that time; the posted
// KEL_CT_CLEAREDWIRES message ends it.
bool KelTroughControl::fClearing = false;
bool KelTroughControl::fMovingDialog = false;
bool KelTroughControl::fReceivingFocus = false;
// Set when the number of columns changes. The new width is requested by buildTransformerList once
// all descriptors have their slots, so several new columns cost one request.
bool KelTroughControl::fTroughNeedsSizing = false;
HWND KelTroughControl::fDocArea = nullptr;

KelHookSlot<KelObject* (*)(long)> KelTroughControl::fWindowObjectFunc { [](long) -> KelObject* { return nullptr; } };
KelHookSlot<KelArray<KelObject>* (*)()> KelTroughControl::fWindowListFunc { []() -> KelArray<KelObject>* {
    return nullptr;
} };
// The default answer is false, and canDraw then refuses: no wires appear until a function that
// answers true is put in the slot.
KelHookSlot<bool (*)()> KelTroughControl::fTypesViewShownFunc { [] { return false; } };
KelHookSlot<void (*)(int)> KelTroughControl::fFactoryTypeFunc { [](int) {} };
KelHookSlot<bool (*)()> KelTroughControl::fMainWindowMinimizedFunc { [] { return false; } };

// ==== construction

KelTroughControl::KelTroughControl()
{
    isOwnWindow(true);
    // The flags and damage regions are static, so constructing a trough resets them for the whole
    // class. The copy constructor leaves them alone.
    fDrawingWires = false;
    fMovingDialog = false;
    makeEmpty(fLeftDamageRegion);
    makeEmpty(fRightDamageRegion);
    fConnectionMode.addProbe(static_cast<KelProbeCallback>(&KelTroughControl::connectionModeProbe), this,
                             kInternalProbe);
    attachProbes();
}

// Copies the settings but not the window: the CWnd base starts without a handle and mapParent
// creates one. The mode is copied before its probe is added, so construction does not run
// connectionModeChanged.
KelTroughControl::KelTroughControl(const KelTroughControl& other) : KelView(other), KelBridge(other), CWnd()
{
    isOwnWindow(true);
    copySettings(other);
    fConnectionMode.addProbe(static_cast<KelProbeCallback>(&KelTroughControl::connectionModeProbe), this,
                             kInternalProbe);
    attachProbes();
}

KelTroughControl& KelTroughControl::operator=(const KelTroughControl& other)
{
    if (&other != this) {
        KelView::operator=(other);
        copySettings(other);
    }
    return *this;
}

KelTroughControl::~KelTroughControl()
{
    // The probes go first, so that no signal reaches a trough that is half torn down. The three
    // calls cover separate sets: the window signals, the current shell and the class-wide signals.
    detachWindowProbes();
    watchCurrentShell(false);
    detachProbes();
    if (fCurrentTrough == this)
        fCurrentTrough = nullptr;
    // Only an uncounted trough (one held inside another object) can end
    // while the trees' handle names it; the handle does not count it.
    if (KelConnectionTree::fTrough == this && isInline())
        KelConnectionTree::fTrough = nullptr;
    // Destroying the window sends messages back to WindowProc. Done here, they still reach this
    // class's override; after this destructor body has ended they would not.
    if (GetSafeHwnd())
        DestroyWindow();
}

void KelTroughControl::copySettings(const KelTroughControl& other)
{
    fConnectionMode = static_cast<int>(other.fConnectionMode);
}

// Listens to signals that are not tied to the trough's window, and is called once from each
// constructor. The flag keeps a probe from being added twice, which would run its handler twice.
// Each addition here needs its counterpart in detachProbes, because the signals are class-wide and
// outlive the trough.
void KelTroughControl::attachProbes()
{
    if (fProbesAttached)
        return;
    KelShell::fAppActive.addProbe(static_cast<KelProbeCallback>(&KelTroughControl::appActiveProbe), this,
                                  kInternalProbe);
    KelRRInfo& info = KelContainer::fRRInfo;
    const auto cleanupProbe = static_cast<KelProbeCallback>(&KelTroughControl::cleanupDialogProbe);
    info.fSelectionSignal.addProbe(cleanupProbe, this, kInternalProbe);
    info.fReorderEndSignal.addProbe(cleanupProbe, this, kInternalProbe);
    info.fResizedSignal.addProbe(cleanupProbe, this, kInternalProbe);
    info.fCreatedSignal.addProbe(static_cast<KelProbeCallback>(&KelTroughControl::controlCreatedProbe), this,
                                 kInternalProbe);
    info.fViewRemovedSignal.addProbe(static_cast<KelProbeCallback>(&KelTroughControl::controlRemovedProbe), this,
                                     kInternalProbe);
    fProbesAttached = true;
}

void KelTroughControl::detachProbes()
{
    if (!fProbesAttached)
        return;
    KelShell::fAppActive.removeProbe(static_cast<KelProbeCallback>(&KelTroughControl::appActiveProbe), this);
    KelRRInfo& info = KelContainer::fRRInfo;
    const auto cleanupProbe = static_cast<KelProbeCallback>(&KelTroughControl::cleanupDialogProbe);
    info.fSelectionSignal.removeProbe(cleanupProbe, this);
    info.fReorderEndSignal.removeProbe(cleanupProbe, this);
    info.fResizedSignal.removeProbe(cleanupProbe, this);
    info.fCreatedSignal.removeProbe(static_cast<KelProbeCallback>(&KelTroughControl::controlCreatedProbe), this);
    info.fViewRemovedSignal.removeProbe(static_cast<KelProbeCallback>(&KelTroughControl::controlRemovedProbe),
                                        this);
    fProbesAttached = false;
}

// Listens to what matters only while the trough is mapped. The shell and the window list are
// remembered in members, so that detachWindowProbes takes the probes off the same objects even if
// asking again would give others.
void KelTroughControl::attachWindowProbes()
{
    if (fWindowProbesAttached)
        return;
    KelShell::fGlobalAboutToMove.addProbe(static_cast<KelProbeCallback>(&KelTroughControl::aboutToMoveProbe), this,
                                          kInternalProbe);
    KelShell::fGlobalMoved.addProbe(static_cast<KelProbeCallback>(&KelTroughControl::movedProbe), this,
                                    kInternalProbe);
    // Resizing runs the same handler as moving: in both cases the ends of the wires have changed
    // place and the wires must be drawn again.
    KelShell::fGlobalSized.addProbe(static_cast<KelProbeCallback>(&KelTroughControl::movedProbe), this,
                                    kInternalProbe);
    fOwnShell = getShell(false);
    if (fOwnShell) {
        fOwnShell->minimizedFlag().addProbe(static_cast<KelProbeCallback>(&KelTroughControl::ownMinimizedProbe), this,
                                            kInternalProbe);
        fOwnShell->fDestroyed.addProbe(static_cast<KelProbeCallback>(&KelTroughControl::ownClosedProbe), this,
                                       kInternalProbe);
    }
    fWatchedWindows = fWindowListFunc();
    if (fWatchedWindows) {
        fWatchedWindows->fSelectedAt.addProbe(static_cast<KelProbeCallback>(&KelTroughControl::windowSelectedProbe),
                                              this, kInternalProbe);
        fWatchedWindows->fRemovedAt.addProbe(static_cast<KelProbeCallback>(&KelTroughControl::windowRemovedProbe),
                                             this, kInternalProbe);
        fWatchedWindows->sRemoveAll.addProbe(static_cast<KelProbeCallback>(&KelTroughControl::windowsRemovedProbe),
                                             this, kInternalProbe);
    }
    fWindowProbesAttached = true;
}

void KelTroughControl::detachWindowProbes()
{
    if (!fWindowProbesAttached)
        return;
    KelShell::fGlobalAboutToMove.removeProbe(static_cast<KelProbeCallback>(&KelTroughControl::aboutToMoveProbe),
                                             this);
    KelShell::fGlobalMoved.removeProbe(static_cast<KelProbeCallback>(&KelTroughControl::movedProbe), this);
    KelShell::fGlobalSized.removeProbe(static_cast<KelProbeCallback>(&KelTroughControl::movedProbe), this);
    if (fOwnShell) {
        fOwnShell->minimizedFlag().removeProbe(static_cast<KelProbeCallback>(&KelTroughControl::ownMinimizedProbe),
                                               this);
        fOwnShell->fDestroyed.removeProbe(static_cast<KelProbeCallback>(&KelTroughControl::ownClosedProbe), this);
    }
    fOwnShell = nullptr;
    // A list whose framework went first is no longer handed out and is left alone.
    if (fWatchedWindows && fWatchedWindows == fWindowListFunc()) {
        fWatchedWindows->fSelectedAt.removeProbe(
            static_cast<KelProbeCallback>(&KelTroughControl::windowSelectedProbe), this);
        fWatchedWindows->fRemovedAt.removeProbe(static_cast<KelProbeCallback>(&KelTroughControl::windowRemovedProbe),
                                                this);
        fWatchedWindows->sRemoveAll.removeProbe(
            static_cast<KelProbeCallback>(&KelTroughControl::windowsRemovedProbe), this);
    }
    fWatchedWindows = nullptr;
    fWindowProbesAttached = false;
}

// Moves the minimise probe to the current shell, or just removes it when on is false or there is
// no current shell. The watched shell is kept apart from fCurrentShell, so the probe can still be
// removed from the old shell after fCurrentShell has changed.
void KelTroughControl::watchCurrentShell(bool on)
{
    const auto probe = static_cast<KelProbeCallback>(&KelTroughControl::currentMinimizedProbe);
    if (fWatchedShell) {
        fWatchedShell->minimizedFlag().removeProbe(probe, this);
        fWatchedShell = nullptr;
    }
    if (on && fCurrentShell) {
        fWatchedShell = fCurrentShell;
        fWatchedShell->minimizedFlag().addProbe(probe, this, kInternalProbe);
    }
}

// ==== the probes

void KelTroughControl::connectionModeProbe(KelProbeObject*) { connectionModeChanged(); }
void KelTroughControl::appActiveProbe(KelProbeObject*) { appActivated(&KelShell::fAppActive); }
void KelTroughControl::cleanupDialogProbe(KelProbeObject*) { cleanupDialog(); }
void KelTroughControl::controlCreatedProbe(KelProbeObject*) { buildTransformerList(); }
void KelTroughControl::controlRemovedProbe(KelProbeObject*) { controlRemoved(); }
void KelTroughControl::aboutToMoveProbe(KelProbeObject*) { dialogAboutToMove(); }
void KelTroughControl::movedProbe(KelProbeObject*) { dialogMoved(); }

// The trough's own shell minimised or restored.
void KelTroughControl::ownMinimizedProbe(KelProbeObject*)
{
    if (fOwnShell)
        dialogMinimized(fOwnShell->minimizedFlag());
}

// The trough's own shell is being destroyed, and the trough's window with
// it: the shell is heard no more, and the class-wide handles let go of the
// trough, which a shell that goes mapped never unmaps.
void KelTroughControl::ownClosedProbe(KelProbeObject*)
{
    // Runs while fOwnShell and the class-wide handles are still set, since the restore handling
    // behind it rebuilds the list and posts a drawing.
    dialogClosed(nullptr);
    if (fOwnShell) {
        fOwnShell->minimizedFlag().removeProbe(static_cast<KelProbeCallback>(&KelTroughControl::ownMinimizedProbe),
                                               this);
        fOwnShell->fDestroyed.removeProbe(static_cast<KelProbeCallback>(&KelTroughControl::ownClosedProbe), this);
        fOwnShell = nullptr;
    }
    if (fCurrentTrough == this)
        fCurrentTrough = nullptr;
    // Last: the handle may hold the trough's last count.
    if (KelConnectionTree::fTrough == this)
        KelConnectionTree::fTrough = nullptr;
}

// The current window minimised or restored.
void KelTroughControl::currentMinimizedProbe(KelProbeObject*)
{
    if (fWatchedShell)
        dialogMinimized(fWatchedShell->minimizedFlag());
}

void KelTroughControl::windowSelectedProbe(KelProbeObject*)
{
    if (!fWatchedWindows)
        return;
    KelNum<long> index(static_cast<long>(fWatchedWindows->fSelectedAt.getValue(nullptr)));
    currentShellChanged(index);
}

void KelTroughControl::windowRemovedProbe(KelProbeObject*)
{
    if (!fWatchedWindows)
        return;
    KelNum<long> index(static_cast<long>(fWatchedWindows->fRemovedAt));
    shellClosed(index);
}

void KelTroughControl::windowsRemovedProbe(KelProbeObject*) { clearCurrentConnection(); }

// ==== mapping and sizing

void KelTroughControl::mapParent(KelContainer* parent, KelTypedSeq* tabList, KelTypedSeq* environment)
{
    KelView::mapParent(parent, tabList, environment);
    // The window is created on the first mapping and reused on later ones. The class-wide handles
    // are set only after this, so code that reaches the trough through them finds it with its
    // creation already attempted.
    if (!GetSafeHwnd()) {
        KelView::CreateScope creating(this);
        HWND parentWindow = parent ? parent->getHWND() : nullptr;
        setCWnd(this);
        const KelRect& bounds = getBounds();
        DWORD style = WS_CHILD | WS_VISIBLE;
        if (borderIsShowing())
            style |= WS_BORDER;
        CreateEx(0, nullptr, " ", style, static_cast<int>(bounds.left), static_cast<int>(bounds.top),
                 static_cast<int>(bounds.width()), static_cast<int>(bounds.height()), parentWindow, nullptr, nullptr);
    }
    invalidateView(true);
    showView();
    KelConnectionTree::fTrough = this;
    fCurrentTrough = this;
    attachWindowProbes();
}

void KelTroughControl::unmapParent()
{
    // Undoes the class-wide part of mapParent. The handles are reset only when they name this
    // trough, because another one may have been mapped in the meantime and must stay current.
    detachWindowProbes();
    watchCurrentShell(false);
    if (fCurrentTrough == this)
        fCurrentTrough = nullptr;
    if (KelConnectionTree::fTrough == this)
        KelConnectionTree::fTrough = nullptr;
    KelView::unmapParent();
}

// The lower bounds give a slot an extent even when no images are set and fSlotSize is zero, so hit
// testing and placing still work.
long KelTroughControl::slotWidth() const { return std::max(fSlotSize.width(), kMinSlotSize); }
long KelTroughControl::slotHeight() const { return std::max(fSlotSize.height(), kMinSlotSize); }

// At least 1, because getPointFromSlot divides by it and fNumRows is 0 until buildSlotList has run
// and again after closeProject.
long KelTroughControl::rows() const { return std::max(fNumRows, 1); }

long KelTroughControl::minDrawableWidth() { return desiredDrawableWidth(); }
long KelTroughControl::maxDrawableWidth() { return desiredDrawableWidth(); }

// The minimum, maximum and desired width are all this value, so the layout has no room to stretch
// the trough. Outside connection mode it takes no width; inside, a slot width of 47 and two
// columns give 94.
long KelTroughControl::desiredDrawableWidth()
{
    return static_cast<int>(fConnectionMode) != 0 ? fSlotSize.width() * fNumCols : 0;
}

void KelTroughControl::setBounds(const KelRect& bounds, bool move, bool resize, bool noInvalidate)
{
    // The recorded damage is in screen coordinates, so the wires are cleared while the trough is
    // still at its old place. The slots are rebuilt afterwards because the number of rows follows
    // from the new height.
    if (GetSafeHwnd())
        clearWires(kelTroughBoth, false);
    KelView::setBounds(bounds, move, resize, noInvalidate);
    buildSlotList();
}

// ==== slots

void KelTroughControl::buildSlotList()
{
    // A trough shorter than one slot, or a list without images, still has
    // one row of a minimum-sized slot.
    const long height = fSlotSize.height();
    // A height of 200 with slots of 47 gives 4 rows, and with 2 columns the list has 8 flags.
    // Resizing keeps the flags by index and adds new ones as free, so slots already handed out
    // stay taken.
    fNumRows = height > 0 ? static_cast<int>(std::max(getBounds().height() / height, 1L)) : 1;
    fSlotList.resize(static_cast<std::size_t>(fNumRows) * static_cast<std::size_t>(std::max(fNumCols, 1)), false);
}

// Takes the first free slot and marks it. When all are taken a column is added: with 4 rows and
// one full column, first is 4, the list grows to 8 and slot 4 is the top of the second column. The
// caller owns the slot until removeAllTransformers frees them all.
int KelTroughControl::getAvailableSlot()
{
    if (fSlotList.empty())
        buildSlotList();
    for (std::size_t i = 0; i < fSlotList.size(); ++i) {
        if (!fSlotList[i]) {
            fSlotList[i] = true;
            return static_cast<int>(i);
        }
    }
    const int first = static_cast<int>(fSlotList.size());
    ++fNumCols;
    buildSlotList();
    fTroughNeedsSizing = true;
    // buildSlotList computes the rows afresh and can come out with fewer than before, so the index
    // is checked against the new length before it is marked.
    if (static_cast<std::size_t>(first) < fSlotList.size())
        fSlotList[static_cast<std::size_t>(first)] = true;
    return first;
}

// Slots run down the columns. With 4 rows and slots of 47 by 47, slot 9 is column 2, row 1, which
// gives the corner (2 * 47 + 10, 1 * 47 + 5) = (104, 52). Drawing, hit testing and wire ends all
// use this point.
KelPoint KelTroughControl::getPointFromSlot(int slot)
{
    const long column = slot / rows();
    const long row = slot % rows();
    return KelPoint(column * slotWidth() + 10, row * slotHeight() + 5);
}

// The left and top edges belong to the slot, the right and bottom ones do not, so a point on a
// shared border hits just one slot.
bool KelTroughControl::pointInSlot(int slot, const KelPoint& point)
{
    const KelPoint corner = getPointFromSlot(slot);
    return point.x >= corner.x && point.x < corner.x + slotWidth() && point.y >= corner.y &&
           point.y < corner.y + slotHeight();
}

// Frees every slot but keeps the number of columns. The current wire lies inside one of the
// descriptors being dropped, so its pointer must go with them.
void KelTroughControl::removeAllTransformers()
{
    fItemList.removeAll();
    std::fill(fSlotList.begin(), fSlotList.end(), false);
    fCurrentWire = nullptr;
}

// ==== connection mode

void KelTroughControl::connectionModeChanged()
{
    const int mode = static_cast<int>(fConnectionMode);
    // A change that arrives before there is a left tree returns without updating
    // fLastConnectionMode, so it still counts as a change when the probe runs again.
    if (mode == fLastConnectionMode || !fTree)
        return;
    // Does nothing when the mode has just become 0, since clearWires without force returns in that
    // mode. endedConnectionMode clears with force for that reason.
    clearWires(kelTroughBoth, false);
    // The trees keep their own copy of the mode; it is set before the calls below reach into them.
    KelConnectionTree::fConnectionMode = mode;
    if (mode != 0)
        enteredConnectionMode();
    else
        endedConnectionMode();
    fLastConnectionMode = mode;
}

void KelTroughControl::enteredConnectionMode()
{
    // Marks left over from an earlier session would block new drawings, because postDrawWires
    // posts nothing while one is set. So the items, the column count and all pending marks are
    // reset before anything is built.
    removeAllTransformers();
    fNumCols = 1;
    fTroughNeedsSizing = true;
    buildSlotList();
    fDrawingWires = false;
    gDialogWiresPosted = false;
    fMovingDialog = false;
    fClearing = false;
    // canDraw refuses while this flag is false.
    KelShell::fAppActive = true;
    if (fCurrentConnection) {
        fCurrentConnection->fIsCurrentConnection = true;
        if (fCurrentRightTree) {
            fCurrentRightTree->fWiresPosted = false;
            // The current class is determined in both trees before buildTransformerList runs,
            // because currentClassMatches compares the connection's parent with the left tree's
            // class.
            fCurrentRightTree->findCurrentClass(false);
            // In connection mode the right tree shows no normal item images and gets an indent
            // computed by itself. endedConnectionMode and currentShellChanged restore the image
            // list and turn the indent off again.
            if (fCurrentRightTree->GetSafeHwnd())
                fCurrentRightTree->SetImageList(nullptr, TVSIL_NORMAL);
            fCurrentRightTree->setPlaceholder(fCurrentRightTree->computeIndent());
            fCurrentRightTree->setIndentState(true);
        }
    }
    if (fTree) {
        fTree->fWiresPosted = false;
        fTree->fHandlesPosted = false;
        fTree->invalidateView(true);
        fTree->update();
        fTree->findCurrentClass(false);
    }
    buildTransformerList();
    fFactoryTypeFunc(4);
}

void KelTroughControl::endedConnectionMode()
{
    // The mode is already 0 here, so only a forced clearing gets through.
    clearWires(kelTroughBoth, true);
    removeAllTransformers();
    if (fTree)
        fTree->invalidateView(true);
    if (fCurrentRightTree && fCurrentRightTree->GetSafeHwnd()) {
        fCurrentRightTree->SetImageList(fCurrentRightTree->getImageList(), TVSIL_NORMAL);
        fCurrentRightTree->setIndentState(false);
        fCurrentRightTree->invalidateView(true);
    }
    // The desired width is now 0, so the new bounds close the trough.
    requestNewBounds(this, false);
    fFactoryTypeFunc(0);
}

// ==== the current window

void KelTroughControl::currentShellChanged(KelNum<long>& index)
{
    // Replaces the current window in a fixed order: the old window is cleared while the handles
    // still name it, then the handles are forgotten, then they are set from the new object and the
    // list is rebuilt. A negative index, an object without a shell and the shell that is already
    // current change nothing.
    const long at = static_cast<long>(index);
    if (at < 0)
        return;
    KelObject* object = fWindowObjectFunc(at);
    KelShell* shell = KelShell::getMainView(object);
    if (!shell || shell == fCurrentShell)
        return;
    const bool on = static_cast<int>(fConnectionMode) != 0;
    if (fCurrentConnection) {
        unselect();
        if (on) {
            clearWires(kelTroughBoth, false);
            removeAllTransformers();
            invalidateView(true);
            if (fTree)
                fTree->invalidateView(true);
            if (fCurrentRightTree) {
                fCurrentRightTree->setIndentState(false);
                if (fCurrentRightTree->GetSafeHwnd())
                    fCurrentRightTree->SetImageList(fCurrentRightTree->getImageList(), TVSIL_NORMAL);
                fCurrentRightTree->invalidateView(true);
            }
        }
        fCurrentConnection->fIsCurrentConnection = false;
    }
    forgetCurrentWindow();
    fCurrentShell = shell;

    KelObject* candidate = object;
    // A dialog's design window is not a connection itself; the connection is taken from its
    // environment. The flag set here sends the building and drawing of wires down the dialog
    // branches instead of the right tree.
    if (object && object->getClassName() == kViewObjClass) {
        candidate = static_cast<KelProjectElement*>(static_cast<KelViewObj*>(object)->getEnvironment());
        fRearrangerConnection = true;
        fCurrentRRView = shell;
    } else if (auto* element = dynamic_cast<KelProjectElement*>(object)) {
        if (element->getKind() == KelProjectElement::kelObjectConnectionKind) {
            // The right tree is expected as the first child of the shell's first child. If
            // something else sits there, the cast gives null and the window is treated as having
            // no right tree.
            KelView* first = shell->childView(0);
            KelView* tree = first ? first->childView(0) : nullptr;
            fCurrentRightTree = dynamic_cast<KelConnectionTree*>(tree);
            if (fCurrentRightTree)
                fCurrentRightTree->showView();
        }
    }
    if (isConnectionEl(candidate))
        fCurrentConnection = static_cast<KelConnectionEl*>(candidate);

    if (on) {
        if (fCurrentConnection)
            fCurrentConnection->fIsCurrentConnection = true;
        if (fCurrentRightTree) {
            if (fCurrentRightTree->GetSafeHwnd())
                fCurrentRightTree->SetImageList(nullptr, TVSIL_NORMAL);
            fCurrentRightTree->findCurrentClass(true);
            fCurrentRightTree->setPlaceholder(fCurrentRightTree->computeIndent());
            fCurrentRightTree->setIndentState(true);
        }
        buildTransformerList();
        if (fTree)
            fTree->postDrawHandles();
        // A move that was under way belonged to the old window, and postDrawWires returns at once
        // while this flag is set.
        fMovingDialog = false;
        postDrawWires(kelTroughBoth);
    }
    watchCurrentShell(true);
}

// Resets the handles and nothing more: it neither repaints nor empties the item list. Callers that
// have wires on the screen clear them first, while the handles can still be used to update the
// windows.
void KelTroughControl::forgetCurrentWindow()
{
    watchCurrentShell(false);
    fCurrentShell = nullptr;
    fCandidate = nullptr;
    fCurrentTransformer = nullptr;
    fCurrentWire = nullptr;
    fCurrentWireTransformer = nullptr;
    fCurrentConnection = nullptr;
    fCurrentRightTree = nullptr;
    fCurrentRRView = nullptr;
    fRearrangerConnection = false;
}

// The list announces a removal once the window is out of it, so the index
// then names the window after it: the watched list is asked instead whether
// the current connection still has a window.
void KelTroughControl::shellClosed(KelNum<long>& index)
{
    if (fWatchedWindows) {
        if (fCurrentConnection && !currentConnectionShown())
            clearCurrentConnection();
    } else {
        KelObject* object = windowConnection(fWindowObjectFunc(static_cast<long>(index)));
        if (object && object == static_cast<KelObject*>(fCurrentConnection))
            clearCurrentConnection();
    }
    // Done even when the current connection stays. canDraw then refuses for lack of a shell, and
    // selecting the same window again is not dismissed by currentShellChanged as unchanged.
    watchCurrentShell(false);
    fCurrentShell = nullptr;
}

// The caller must have checked that there is a watched list. A connection can be shown by its own
// window or by a dialog's design window, so each entry goes through windowConnection before it is
// compared.
bool KelTroughControl::currentConnectionShown()
{
    for (long i = 0; i < fWatchedWindows->length(); ++i) {
        if (windowConnection((*fWatchedWindows)[i]) == static_cast<KelObject*>(fCurrentConnection))
            return true;
    }
    return false;
}

// The handles are dropped first, so the left tree's redraw at the end runs without a current
// connection. The clearing is forced because one already in progress would otherwise make
// clearWires return early.
void KelTroughControl::clearCurrentConnection()
{
    fCurrentConnection = nullptr;
    fCurrentRRView = nullptr;
    fCurrentRightTree = nullptr;
    fRearrangerConnection = false;
    watchCurrentShell(false);
    fCurrentShell = nullptr;
    if (static_cast<int>(fConnectionMode) != 0 && fTree) {
        clearWires(kelTroughBoth, true);
        removeAllTransformers();
        invalidateView(true);
        fTree->update();
        fTree->drawConnectionHandles();
    }
}

// ==== building the transformers

bool KelTroughControl::currentClassMatches()
{
    // The right side is built only when the connection is a member of the class that the left tree
    // shows; otherwise its wires would have nothing to meet on the left. No connection, no tree or
    // no parent counts as no match.
    auto* member = dynamic_cast<KelMemberEl*>(static_cast<KelProjectElement*>(fCurrentConnection));
    return fTree && member && member->parent() && member->parent() == fTree->getCurrentClass();
}

void KelTroughControl::buildTransformerList()
{
    // Rebuilds everything from scratch, so it can be called after any change. The left side goes
    // before the right one because outside mode 1 the right side adds wires to existing
    // descriptors and creates none.
    if (static_cast<int>(fConnectionMode) == 0 || !fTree)
        return;
    removeAllTransformers();
    invalidateView(true);
    fTree->buildSideInfo();
    fTree->drawConnectionHandles();
    if (fCurrentRightTree) {
        fCurrentRightTree->update();
        if (currentClassMatches()) {
            fCurrentRightTree->buildSideInfo();
            fCurrentRightTree->drawConnectionHandles();
        }
    } else if (fCurrentRRView) {
        buildDialogSide();
    }
    if (fTroughNeedsSizing) {
        // Reset before the request, so that a call that comes back here while the bounds change
        // does not ask for them again.
        fTroughNeedsSizing = false;
        requestNewBounds(this, false);
    }
}

void KelTroughControl::buildDialogSide()
{
    // Gathers the dialog's controls as right ends. Views without a bridge, and those whose bridge
    // has an environment id of 0 or more, get no wire.
    if (!fCurrentRRView || !fTree || !currentClassMatches())
        return;
    auto* top = dynamic_cast<KelContainer*>(fCurrentRRView->childView(0));
    KelTypedSeq* views = top ? top->getEditorViewList() : nullptr;
    if (!views)
        return;
    for (long i = 0; i < views->getLength(); ++i) {
        auto* view = dynamic_cast<KelView*>(static_cast<KelProbeObject*>(views->get(i)));
        KelBridge* bridge = view ? view->getBridge() : nullptr;
        if (bridge && bridge->getEnvObjectId() < 0)
            addRightItem(view);
    }
}

// Finds the mappers that connect the element on the given side, each with its index among the
// connection's members, which becomes the wire's connection index. Members that are not mappers
// are left out. The result is a separate list, so the caller can create descriptors after the
// iteration has ended.
std::vector<std::pair<KelMapperEl*, long>> KelTroughControl::mappersOf(KelProjectElement* element,
                                                                      KelObjectPath* path, bool right)
{
    std::vector<std::pair<KelMapperEl*, long>> found;
    if (!fCurrentConnection || !element)
        return found;
    KelArray<KelProjectElement>& members = fCurrentConnection->fMembers;
    for (KelConnectedControlIterator it(element, path, fCurrentConnection, right); !it.isDone(); it.next()) {
        if (auto* mapper = dynamic_cast<KelMapperEl*>(members[it.currentIndex()]))
            found.emplace_back(mapper, it.currentIndex());
    }
    return found;
}

KelTransformerDescriptor* KelTroughControl::itemAt(long index) { return fItemList[index]; }

// Callers give either a mapper, for a connection between trees, or a view, for a dialog, and null
// for the other. Taking the slot can add a column, which only sets the sizing mark.
KelTransformerDescriptor* KelTroughControl::newDescriptor(KelMapperEl* mapper, KelView* view)
{
    auto* descriptor = new KelTransformerDescriptor;
    descriptor->fSlot = getAvailableSlot();
    descriptor->fTransformer = mapper;
    descriptor->fDialogView = view;
    fItemList.add(descriptor);
    return descriptor;
}

// Null is refused in the loop condition, since dialog descriptors have no mapper and the first of
// them would otherwise match. getTransformerFromView does the same for descriptors without a view.
KelTransformerDescriptor* KelTroughControl::getTransformerFromMapper(KelMapperEl* mapper)
{
    for (long i = 0; mapper && i < fItemList.length(); ++i)
        if (KelTransformerDescriptor* d = itemAt(i); d && d->fTransformer == mapper)
            return d;
    return nullptr;
}

KelTransformerDescriptor* KelTroughControl::getTransformerFromView(KelView* view)
{
    for (long i = 0; view && i < fItemList.length(); ++i)
        if (KelTransformerDescriptor* d = itemAt(i); d && d->fDialogView == view)
            return d;
    return nullptr;
}

void KelTroughControl::addTreeItem(KelConnectionTree* tree, HTREEITEM item, bool right)
{
    KelProjectElement* element = tree ? tree->getProjEl(item) : nullptr;
    if (!element)
        return;
    // A dialog's connection has no mappers to look for, so its left items are matched through
    // control elements instead.
    if (!right && fRearrangerConnection) {
        addLeftControlItem(element, item);
        return;
    }
    int running = 0;
    for (auto& [mapper, index] : mappersOf(element, tree->getItemPath(item), right)) {
        KelTransformerDescriptor* d = getTransformerFromMapper(mapper);
        // A left item creates a missing descriptor in every mode, a right item only in mode 1. In
        // the other modes a mapper that has nothing on the left is therefore not shown.
        if (!d && (!right || static_cast<int>(fConnectionMode) == 1))
            d = newDescriptor(mapper, nullptr);
        if (!d)
            continue;
        KelWire wire;
        wire.fElement = element;
        wire.fItem = item;
        wire.fConnectionIndex = static_cast<int32_t>(index);
        // The handle index counts the element's wires on this side from 0. An element with mappers
        // at member indexes 2, 5 and 7, all of them shown, gets handles 0, 1 and 2, and the member
        // index is kept beside them.
        wire.fHandleIndex = running++;
        d->wires(right ? kelTroughRight : kelTroughLeft).push_back(wire);
    }
    invalidateView(true);
}

void KelTroughControl::addLeftItem(HTREEITEM item) { addTreeItem(fTree, item, false); }

void KelTroughControl::addRightItem(HTREEITEM item) { addTreeItem(fCurrentRightTree, item, true); }

void KelTroughControl::addLeftControlItem(KelProjectElement* element, HTREEITEM item)
{
    if (!fCurrentConnection)
        return;
    std::vector<long> seen;
    int running = 0;
    // A dialog's connection holds control elements, not mappers: each one
    // showing the member finds the live view that shows it.
    for (KelConnectedControlIterator it(element, fTree ? fTree->getItemPath(item) : nullptr, fCurrentConnection,
                                        false);
         !it.isDone(); it.next()) {
        auto* controlEl = dynamic_cast<KelControlEl*>(it.current());
        auto* owner = controlEl ? dynamic_cast<KelControlOwner*>(controlEl->parent()) : nullptr;
        long key = 0;
        KelView* view = owner ? owner->getViewControl(controlEl, key) : nullptr;
        // Control elements without a live view are skipped, and so is a key that was already seen,
        // so that several elements leading to the same control give one wire.
        if (!view || std::find(seen.begin(), seen.end(), key) != seen.end())
            continue;
        seen.push_back(key);
        KelTransformerDescriptor* d = getTransformerFromView(view);
        if (!d)
            d = newDescriptor(nullptr, view);
        KelWire wire;
        wire.fElement = element;
        wire.fItem = item;
        wire.fConnectionIndex = static_cast<int32_t>(it.currentIndex());
        wire.fHandleIndex = running++;
        d->fLeftWires.push_back(wire);
    }
    invalidateView(true);
}

// A dialog wire needs only its view, since drawItemWire computes the end from the view's bounds.
// As on a right tree, a control without a left wire gets a descriptor only in mode 1.
void KelTroughControl::addRightItem(KelView* view)
{
    KelTransformerDescriptor* d = getTransformerFromView(view);
    if (!d && static_cast<int>(fConnectionMode) == 1)
        d = newDescriptor(nullptr, view);
    if (d) {
        KelWire wire;
        wire.fView = view;
        d->fRightWires.push_back(wire);
    }
    invalidateView(true);
}

// ==== creating from a side

void KelTroughControl::createFromLeft(HTREEITEM item) { createFromSide(item, false); }
void KelTroughControl::createFromRight(HTREEITEM item) { createFromSide(item, true); }

// Connects a tree item, by extending the selected transformer if that can take it and otherwise by
// creating a new mapper. Dialog connections are refused, because their items have no mapper to
// extend.
void KelTroughControl::createFromSide(HTREEITEM item, bool right)
{
    KelConnectionTree* tree = right ? fCurrentRightTree : fTree;
    auto* connection = dynamic_cast<KelObjectConnection*>(static_cast<KelProjectElement*>(fCurrentConnection));
    if (fRearrangerConnection || !tree || !connection)
        return;
    KelProjectElement* element = tree->getProjEl(item);
    if (!element)
        return;
    KelObjectPath* path = tree->getItemPath(item);
    const KelTroughDirection side = right ? kelTroughRight : kelTroughLeft;
    KelTransformerDescriptor* d = nullptr;
    if (KelTransformerDescriptor* selected = fCurrentTransformer; selected && selected->fTransformer) {
        KelMapperEl* mapper = selected->fTransformer;
        // The item is already on that side of the selected transformer, so a second wire would
        // only double it.
        if (right ? mapper->isRightSide(element, path) : mapper->isLeftSide(element, path))
            return;
        if (selected->canAddSide(element, side)) {
            d = selected;
            if (right)
                mapper->addRightSide(element, path);
            else
                mapper->addLeftSide(element, path);
        }
    }
    if (!d) {
        auto* mapper = new KelMapperEl(connection, element, path, !right);
        d = newDescriptor(mapper, nullptr);
        if (right)
            selectTransformer(d);
    }
    // The wire's place among the connections of the item.
    KelWire wire;
    wire.fElement = element;
    wire.fItem = item;
    wire.fSelected = 1;
    // The indexes start at -1, so a lookup that finds nothing leaves the wire's own defaults in
    // place. They are asked for only now because the mapper must already hold the new side.
    int index = -1;
    int ordinal = -1;
    element->getConnectionInfo(path, d->fTransformer, index, ordinal, right);
    if (index >= 0) {
        wire.fConnectionIndex = index;
        wire.fHandleIndex = ordinal;
    }
    d->wires(side).push_back(wire);
    // Comes after the wire is in the vector, so that selecting the descriptor marks the new wire
    // along with the others.
    selectTransformer(d);
    clearWires(kelTroughBoth, false);
    invalidateTrees(true);
}

// ==== selection

void KelTroughControl::selectTransformer(KelTransformerDescriptor* descriptor)
{
    if (!descriptor)
        return;
    // unselect gives up the trough's reference to the old selection; the new descriptor is held
    // here until fCurrentTransformer names it.
    KelRef<KelTransformerDescriptor> keep(descriptor);
    // Selecting the current transformer again skips this, so its marks are not taken off only to
    // be set anew.
    if (descriptor != fCurrentTransformer)
        unselect();
    fCurrentTransformer = descriptor;
    descriptor->select(true);
    invalidateView(true);
    // The Delete key acts on the current transformer through key, which needs the keyboard focus
    // to be here.
    if (GetSafeHwnd())
        SetFocus();
}

void KelTroughControl::unselect()
{
    // At most one of the two is set, so one branch is enough. A transformer changes its image and
    // needs a repaint; a wire is drawn outside the images, and the clearing at the end deals with
    // it.
    if (fCurrentTransformer) {
        fCurrentTransformer->select(false);
        fCurrentTransformer = nullptr;
        invalidateView(true);
    } else if (fCurrentWire) {
        fCurrentWire->fSelected = 0;
        fCurrentWire = nullptr;
    }
    clearWires(kelTroughBoth, false);
}

bool KelTroughControl::prepareCandidateList()
{
    // The order matters: the candidates are computed only after the cheaper conditions have
    // passed, so an early refusal leaves the shared list untouched.
    if (!fCurrentTrough || fRearrangerConnection || !fCurrentTransformer || !fCurrentTransformer->prepareCandidates())
        return false;
    KelArray<KelProjectElement>& list = static_cast<KelArray<KelProjectElement>&>(
        static_cast<KelObjectDataArray&>(KelMapperEl::fCandidateList));
    list.sort(
        [](const void* a, const void* b) {
            auto* left = static_cast<KelProjectElement*>(const_cast<void*>(a));
            auto* right = static_cast<KelProjectElement*>(const_cast<void*>(b));
            // Compares by character code, so capitals sort before small letters: Zoom comes before
            // apply.
            return std::strcmp(static_cast<const char*>(left->elementName()),
                               static_cast<const char*>(right->elementName()));
        },
        true);
    return true;
}

// ==== deleting

void KelTroughControl::deleteTransformer(KelTransformerDescriptor* descriptor)
{
    // The select manager is told to let go before the mapper is deleted, and the local reference
    // keeps the mapper alive until deleteSelf has returned. The descriptor stays in the list;
    // callers rebuild it afterwards.
    KelMapperEl* mapper = descriptor ? descriptor->fTransformer : nullptr;
    if (!mapper || !mapper->canDelete(false))
        return;
    if (KelProjElSelectMgr* manager = KelProjectData::getSelectManager())
        manager->setSelect(static_cast<KelProjectElement*>(nullptr), nullptr);
    KelRef<KelMapperEl> keep(mapper);
    mapper->deleteSelf(false);
}

void KelTroughControl::deleteCurrentTransformer()
{
    KelTransformerDescriptor* d = fCurrentTransformer;
    // Whether the mapper can be deleted is asked here as well, because deleteTransformer returns
    // silently on refusal and the selection would then be dropped with nothing deleted.
    if (!d || fRearrangerConnection || !d->fTransformer || !d->fTransformer->canDelete(false))
        return;
    deleteTransformer(d);
    fCurrentTransformer = nullptr;
    cleanup();
    buildTransformerList();
}

void KelTroughControl::deleteCurrentWire()
{
    if (!fCurrentWire || fRearrangerConnection)
        return;
    // Holds the descriptor whose vector contains the current wire, so that the wire can be read
    // through its pointer below.
    KelRef<KelTransformerDescriptor> owner = fCurrentWireTransformer;
    KelMapperEl* mapper = owner ? owner->fTransformer : nullptr;
    if (KelProjElSelectMgr* manager = KelProjectData::getSelectManager())
        manager->setSelect(static_cast<KelProjectElement*>(nullptr), nullptr);
    if (mapper) {
        KelConnectionTree* tree = fCurrentWireDirection == kelTroughRight ? fCurrentRightTree : fTree;
        KelObjectPath* path = tree && fCurrentWire->fItem ? tree->getItemPath(fCurrentWire->fItem) : nullptr;
        if (fCurrentWireDirection == kelTroughRight)
            mapper->removeRightSide(fCurrentWire->fElement, path);
        else
            mapper->removeLeftSide(fCurrentWire->fElement, path);
        // The sides have changed, so the mapper's name is computed again.
        mapper->computeName();
    }
    // Must be gone before the rebuild at the end, which drops the descriptor that holds the wire.
    fCurrentWire = nullptr;
    if (mapper && !sidePresent(mapper->leftSide()) && !sidePresent(mapper->rightSide())) {
        // The last wire takes its transformer with it.
        deleteTransformer(owner);
        fCurrentWireTransformer = nullptr;
        if (fCurrentTransformer == owner)
            fCurrentTransformer = nullptr;
    }
    invalidateView(true);
    invalidateTrees(true);
    clearWires(kelTroughBoth, false);
    buildTransformerList();
}

void KelTroughControl::invalidateTrees(bool resetPlaceholder)
{
    invalidateView(true);
    if (fTree)
        fTree->invalidateView(true);
    if (fCurrentRightTree) {
        if (resetPlaceholder)
            fCurrentRightTree->setPlaceholder(fCurrentRightTree->computeIndent());
        fCurrentRightTree->invalidateView(true);
    }
}

void KelTroughControl::cleanup()
{
    clearWires(kelTroughBoth, true);
    invalidateTrees(true);
}

// ==== drawing

void KelTroughControl::draw(KelRect area)
{
    KelShadedDC dc(*this, area, true);
    if (CDC* context = CDC::FromHandle(dc.getSystemContext())) {
        // White is used when the trough has no style. The background is filled before the images,
        // as these are drawn one by one over it.
        COLORREF fill = RGB(255, 255, 255);
        if (KelStyle* style = getStyle()) {
            const KelColor& c = style->getFilledColor();
            fill = RGB(c.red(), c.green(), c.blue());
        }
        RECT r { static_cast<LONG>(area.left), static_cast<LONG>(area.top), static_cast<LONG>(area.right),
                 static_cast<LONG>(area.bottom) };
        HBRUSH brush = CreateSolidBrush(fill);
        FillRect(dc.getSystemContext(), &r, brush);
        DeleteObject(brush);
        if (CImageList* images = fTransformerImages.getImageList()) {
            for (long i = 0; i < fItemList.length(); ++i) {
                KelTransformerDescriptor* d = itemAt(i);
                if (!d)
                    continue;
                const KelPoint at = getPointFromSlot(static_cast<int>(d->fSlot));
                images->Draw(context, d->getImageIndex(), POINT { static_cast<LONG>(at.x), static_cast<LONG>(at.y) },
                             ILD_NORMAL);
            }
        }
    }
    // The wires cross other windows, so they are not drawn within this paint but through a posted
    // message, handled after it.
    postDrawWires(kelTroughBoth);
}

void KelTroughControl::drawItem(KelTransformerDescriptor* descriptor)
{
    if (descriptor)
        invalidateView(true);
}

void KelTroughControl::postDrawWires(KelTroughDirection direction)
{
    // Merges requests, so that repeated repaints lead to one drawing. A second request for the
    // left side is dropped while the first is pending, and both single sides are dropped while a
    // drawing of both is. During a move nothing is posted; dialogMoved asks again.
    if (fMovingDialog || !GetSafeHwnd())
        return;
    switch (direction) {
    case kelTroughBoth:
        // Only the mark for both sides is checked, so a pending single side does not hold this
        // back. The trees are marked too, which makes later single requests redundant.
        if (!fDrawingWires) {
            PostMessage(KEL_CT_DRAWWIRES, kelTroughBoth, postToken());
            fDrawingWires = true;
            if (fTree)
                fTree->fWiresPosted = true;
            if (fCurrentRightTree)
                fCurrentRightTree->fWiresPosted = true;
        }
        break;
    case kelTroughLeft:
        if (!fDrawingWires && !(fTree && fTree->fWiresPosted)) {
            PostMessage(KEL_CT_DRAWWIRES, kelTroughLeft, postToken());
            if (fTree)
                fTree->fWiresPosted = true;
        }
        break;
    case kelTroughRight:
        if (fDrawingWires)
            break;
        if (fCurrentRightTree) {
            if (!fCurrentRightTree->fWiresPosted) {
                PostMessage(KEL_CT_DRAWWIRES, kelTroughRight, postToken());
                fCurrentRightTree->fWiresPosted = true;
            }
        } else if (fCurrentRRView) {
            fClearing = false;
            // The mark takes the result of the post, so a failed post leaves it off and the next
            // request tries again.
            if (!gDialogWiresPosted)
                gDialogWiresPosted = PostMessage(KEL_CT_DRAWWIRES, kelTroughRight, postToken()) != FALSE;
        }
        break;
    default:
        break;
    }
}

void KelTroughControl::postClearedWires()
{
    if (GetSafeHwnd())
        PostMessage(KEL_CT_CLEAREDWIRES, 0, postToken());
}

bool KelTroughControl::handleEvent(LRESULT& result, HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                   bool flag)
{
    if (message == KEL_CT_DRAWWIRES || message == KEL_CT_CLEAREDWIRES) {
        // Both messages are consumed here in every case. One that fails the checks is dropped
        // without being passed on to the base class.
        result = 1;
        // Only what this process posted to this window counts: the sender
        // is checked, and the token rules out a guessed message as well.
        if (window != GetSafeHwnd() || twMessageSenderProcess() != GetCurrentProcessId() || lParam != postToken())
            return true;
        if (message == KEL_CT_CLEAREDWIRES) {
            fClearing = false;
        } else if (wParam <= static_cast<WPARAM>(kelTroughBoth)) {
            // A drawing posted before a clearing began would be dropped now
            // and lost: it stays pending, behind the clearing's end.
            MSG ending;
            // Suppose a drawing is queued, then a clearing starts and queues its end. The drawing
            // arrives first; canDraw would refuse and the request would be gone, so it is posted
            // again behind the end. If no end is waiting, drawWires runs, which draws nothing
            // during a clearing but still resets the pending marks.
            if (fClearing && PeekMessage(&ending, window, KEL_CT_CLEAREDWIRES, KEL_CT_CLEAREDWIRES, PM_NOREMOVE))
                PostMessage(KEL_CT_DRAWWIRES, wParam, postToken());
            else
                drawWires(static_cast<KelTroughDirection>(wParam));
        }
        return true;
    }
    return KelView::handleEvent(result, window, message, wParam, lParam, flag);
}

bool KelTroughControl::canDraw()
{
    // The wires go over whatever is on the screen, so every window they belong to must be in view
    // and the application active. The tests on fCurrentShell come before its use further down.
    if (fClearing || !static_cast<bool>(KelShell::fAppActive) || KelLayoutTool::isSimulating() ||
        !fTypesViewShownFunc() || !fCurrentShell || fCurrentShell->isMinimized() || fMainWindowMinimizedFunc() ||
        !GetSafeHwnd())
        return false;
    KelShell* own = getShell(false);
    if (own && (own->isMinimized() || !own->viewIsShowing()))
        return false;
    HWND shellWindow = fCurrentShell->getHWND();
    if (!shellWindow)
        return false;
    // Both rectangles are in screen coordinates. With the trough ending at 300, a shell starting
    // at 320 gets wires, while one starting at 300 or overlapping the trough gets none.
    RECT trough {};
    RECT shell {};
    GetWindowRect(&trough);
    ::GetWindowRect(shellWindow, &shell);
    // The wires run from the trough rightwards to the dialog.
    return trough.right < shell.left;
}

void KelTroughControl::drawWires(KelTroughDirection direction)
{
    if (canDraw()) {
        // A device context for the whole screen, since a wire starts at the trough, crosses other
        // windows and ends in a tree or dialog. It must be released after use.
        HDC screen = ::GetDCEx(::GetDesktopWindow(), nullptr, DCX_WINDOW);
        if (screen) {
            CDC* dc = CDC::FromHandle(screen);
            for (long i = 0; i < fItemList.length(); ++i)
                if (KelTransformerDescriptor* d = itemAt(i))
                    drawItemWire(d, direction, dc);
            ::ReleaseDC(::GetDesktopWindow(), screen);
        }
    }
    // Reset even when nothing could be drawn. The message has been used up, and a mark left
    // standing would keep postDrawWires from posting another.
    fDrawingWires = false;
    gDialogWiresPosted = false;
    if (fTree)
        fTree->fWiresPosted = false;
    if (fCurrentRightTree)
        fCurrentRightTree->fWiresPosted = false;
}

// Gives the short stub that leads out of a transformer, at half the image's height, in screen
// coordinates. For an image of 32 by 32 whose corner is at (110, 205) on the screen, the right
// stub runs from (142, 221) to (149, 221) and the left one from (110, 221) to (103, 221).
void KelTroughControl::getItemStubEndpoints(KelTransformerDescriptor* descriptor, KelTroughDirection side,
                                            CWnd*, POINT& inner, POINT& outer)
{
    const KelPoint at = getPointFromSlot(static_cast<int>(descriptor->fSlot));
    POINT point { static_cast<LONG>(at.x), static_cast<LONG>(at.y) };
    ClientToScreen(&point);
    const long height = fTransformerImages.getImageHeight(0);
    const long width = fTransformerImages.getImageWidth(0);
    point.y += static_cast<LONG>(height / 2);
    if (side == kelTroughRight)
        point.x += static_cast<LONG>(width);
    inner = point;
    outer = point;
    outer.x += side == kelTroughRight ? 7 : -7;
}

void KelTroughControl::drawItemWire(KelTransformerDescriptor* d, KelTroughDirection direction, CDC* dc)
{
    if (direction == kelTroughLeft || direction == kelTroughBoth) {
        POINT inner {};
        POINT outer {};
        getItemStubEndpoints(d, kelTroughLeft, nullptr, inner, outer);
        for (KelWire& wire : d->fLeftWires) {
            if (!fTree || !fTree->isVisible(wire.fItem))
                continue;
            // A wire has four points: the transformer's stub, then the two points the tree gives
            // for the item's handle. Items that are not visible in the tree are passed over.
            POINT points[4] = { inner, outer, {}, {} };
            fTree->getHandleStubEndpoints(wire.fItem, wire.fHandleIndex, dc, outer, points[2], points[3]);
            drawWire(dc, points, fLeftDamageRegion, wire.fSelected != 0);
        }
    }
    if (direction != kelTroughRight && direction != kelTroughBoth)
        return;
    POINT inner {};
    POINT outer {};
    getItemStubEndpoints(d, kelTroughRight, nullptr, inner, outer);
    if (fRearrangerConnection) {
        // A dialog descriptor stands for one control, so only its first right wire is drawn.
        if (d->fRightWires.empty() || !d->fRightWires.front().fView || !fCurrentRRView)
            return;
        KelWire& wire = d->fRightWires.front();
        KelView* view = wire.fView;
        const KelRect& bounds = view->getBounds();
        POINT centre { static_cast<LONG>((bounds.left + bounds.right) / 2),
                       static_cast<LONG>((bounds.top + bounds.bottom) / 2) };
        // Bounds are relative to the client area they lie in: the parent window for a view with a
        // window of its own, otherwise the window the view is drawn in. Converting from the wrong
        // one would shift the end of the wire.
        HWND from = view->isOwnWindow() ? ::GetParent(view->getHWND()) : view->getHWND();
        if (!from)
            return;
        ::ClientToScreen(from, &centre);
        RECT dialog {};
        // A control whose centre is outside the dialog's window rectangle gets no wire.
        if (!fCurrentRRView->getHWND() || !::GetWindowRect(fCurrentRRView->getHWND(), &dialog) ||
            !::PtInRect(&dialog, centre))
            return;
        // The wire ends at the control's centre after a level stub of 10 pixels. Bounds from
        // (20,40) to (120,60) have the centre (70,50), so before conversion to the screen the stub
        // starts at (60,50).
        POINT points[4] = { inner, outer, { centre.x - 10, centre.y }, centre };
        drawWire(dc, points, fRightDamageRegion, wire.fSelected != 0);
        CImageList* marks = fTree ? fTree->getImageList() : nullptr;
        // The mark is image 3, so the list must hold at least four. It is drawn on the screen as
        // well, so its rectangle joins the damage region and disappears with the wire.
        if (marks && marks->GetImageCount() > 3) {
            IMAGEINFO info {};
            marks->GetImageInfo(3, &info);
            const LONG w = info.rcImage.right - info.rcImage.left;
            const LONG h = info.rcImage.bottom - info.rcImage.top;
            const POINT corner { centre.x - w / 2, centre.y - h / 2 };
            marks->Draw(dc, 3, corner, ILD_TRANSPARENT);
            addRect(fRightDamageRegion, corner.x, corner.y, corner.x + w, corner.y + h);
        }
        return;
    }
    for (KelWire& wire : d->fRightWires) {
        if (!fCurrentRightTree || !fCurrentRightTree->isVisible(wire.fItem))
            continue;
        POINT points[4] = { inner, outer, {}, {} };
        fCurrentRightTree->getHandleStubEndpoints(wire.fItem, wire.fHandleIndex, dc, outer, points[2], points[3]);
        drawWire(dc, points, fRightDamageRegion, wire.fSelected != 0);
    }
}

// Draws the four points as one line and adds everything it covers to the region. clearWires
// repaints only what is recorded there, so a change to the pen width or the points must be matched
// by the areas below, which are a little wider than the line.
void KelTroughControl::drawWire(CDC* dc, const POINT* p, KelRegion& region, bool selected)
{
    if (!dc)
        return;
    HDC handle = dc->GetSafeHdc();
    // The previous pen is put back before returning, because the context belongs to the caller and
    // the pen is shared.
    HGDIOBJ old = SelectObject(handle, wirePen(selected));
    Polyline(handle, p, 4);
    SelectObject(handle, old);
    addQuad(region, p[1], p[2], selected ? 3 : 2);
    // The stub from the transformer, both of its ends included: a left
    // wire starts at its rightmost pixel.
    addRect(region, std::min(p[0].x, p[1].x), p[1].y - 1, std::max(p[0].x, p[1].x) + 1, p[1].y + 2);
    // The last stub can be vertical or level, and the margin is added across its direction. A
    // level stub from (200,50) to (207,50) records the rectangle from (199,48) to (209,53).
    if (p[2].x == p[3].x)
        addRect(region, p[3].x - 2, p[2].y, p[3].x + 3, p[3].y);
    else
        addRect(region, p[2].x - 1, p[3].y - 2, p[3].x + 2, p[3].y + 3);
}

// ==== clearing

void KelTroughControl::clearWires(KelTroughDirection direction, bool force)
{
    if (!GetSafeHwnd())
        return;
    // Without force nothing happens in mode 0 or while a clearing is in progress. Callers use
    // force where the mode has already ended or the wires must go regardless.
    if (!force && (static_cast<int>(fConnectionMode) == 0 || fClearing))
        return;
    // Starts as a legal empty region, so the sides can be added to it. A request for both
    // directions passes both tests and takes in the left and the right damage.
    KelRegion area(KelRect(0, 0, 0, 0));
    if (direction != kelTroughRight && hasArea(fLeftDamageRegion))
        area |= fLeftDamageRegion;
    if (direction != kelTroughLeft && hasArea(fRightDamageRegion))
        area |= fRightDamageRegion;
    // Nothing drawn, nothing to clear.
    if (!hasArea(area))
        return;
    ::RedrawWindow(::GetDesktopWindow(), nullptr, area.getHandle(),
                   RDW_FRAME | RDW_ERASENOW | RDW_UPDATENOW | RDW_ALLCHILDREN | RDW_ERASE | RDW_INVALIDATE);
    // Set before the windows are updated: their painting can ask for wires again, and canDraw has
    // to refuse until the posted message reports the end.
    fClearing = true;
    postClearedWires();
    if (KelShell* own = getShell(false))
        own->update();
    if (fTree)
        fTree->update();
    update();
    if (fCurrentRightTree)
        fCurrentRightTree->update();
    else if (fCurrentRRView)
        fCurrentRRView->update();
    // Only the sides just repainted are emptied. The other side's wires are still on the screen
    // and their record is needed for the next clearing.
    if (direction != kelTroughRight)
        makeEmpty(fLeftDamageRegion);
    if (direction != kelTroughLeft)
        makeEmpty(fRightDamageRegion);
}

// ==== notifications

void KelTroughControl::appActivated(KelNum<bool>* active)
{
    if (static_cast<int>(fConnectionMode) == 0 || !active)
        return;
    // Wires drawn on the screen would lie over the windows of other programs, so they are cleared
    // when the application loses activation. On return a clearing left unfinished is ended first,
    // since canDraw would otherwise refuse.
    if (static_cast<bool>(*active)) {
        if (fTree) {
            fClearing = false;
            postDrawWires(kelTroughBoth);
        }
    } else if (GetSafeHwnd()) {
        clearWires(kelTroughBoth, false);
    }
}

void KelTroughControl::redrawHandles(bool left, bool right)
{
    if (left && fTree)
        fTree->drawConnectionHandles();
    if (right) {
        // A dialog has no tree to draw handles in, so its whole window is updated instead.
        if (fCurrentRightTree)
            fCurrentRightTree->drawConnectionHandles();
        else if (fCurrentRRView)
            fCurrentRRView->update();
    }
}

void KelTroughControl::dialogAboutToMove()
{
    if (static_cast<int>(fConnectionMode) == 0)
        return;
    clearWires(kelTroughBoth, false);
    // From here until dialogMoved, postDrawWires posts nothing, so repaints during the move do not
    // request wires for places that are about to change.
    fMovingDialog = true;
    if (fCurrentRightTree)
        fCurrentRightTree->drawConnectionHandles();
}

void KelTroughControl::dialogMoved()
{
    if (static_cast<int>(fConnectionMode) == 0 || !fTree)
        return;
    // Must be reset before the posting below, which returns at once while it is set. This also
    // runs after a resize, without a preceding dialogAboutToMove.
    fMovingDialog = false;
    redrawHandles(true, true);
    postDrawWires(kelTroughBoth);
}

void KelTroughControl::toolAboutToMove()
{
    if (static_cast<int>(fConnectionMode) == 0)
        return;
    clearWires(kelTroughBoth, false);
    redrawHandles(true, true);
}

void KelTroughControl::toolMoved()
{
    if (static_cast<int>(fConnectionMode) == 0)
        return;
    redrawHandles(true, fCurrentRightTree != nullptr);
    if (fCurrentRRView)
        postDrawWires(kelTroughBoth);
}

void KelTroughControl::dialogMinimized(KelNum<bool>& minimized)
{
    if (static_cast<int>(fConnectionMode) == 0)
        return;
    // Minimising only takes the wires away; the list is kept. On restoring, marks left from before
    // are reset, because they would suppress the new drawing, and the list is built again.
    if (static_cast<bool>(minimized)) {
        clearWires(kelTroughBoth, false);
        return;
    }
    fClearing = false;
    fDrawingWires = false;
    buildTransformerList();
    postDrawWires(kelTroughBoth);
}

void KelTroughControl::dialogClosed(KelSignal*)
{
    // Closing is handled as a restore: the list is rebuilt and a drawing requested. The signal is
    // not used, so ownClosedProbe can pass null.
    KelNum<bool> restored { false };
    dialogMinimized(restored);
}

void KelTroughControl::controlRemoved()
{
    if (static_cast<int>(fConnectionMode) == 0 || !fTree)
        return;
    clearWires(kelTroughBoth, true);
    fTree->invalidateView(true);
    buildTransformerList();
}

void KelTroughControl::cleanupDialog()
{
    if (static_cast<int>(fConnectionMode) == 0)
        return;
    // A change in the dialog moves only the right ends, so the left wires stay on the screen and
    // keep their damage record.
    clearWires(kelTroughRight, true);
    postDrawWires(kelTroughRight);
}

void KelTroughControl::rrDialogChanged() { KelFramework::fFileNeedsSaving = true; }

void KelTroughControl::setIsDeleting(bool on)
{
    // Uses the clearing mark to hold drawing back. No KEL_CT_CLEAREDWIRES message is posted here,
    // so the mark does not end through handleEvent as it does after clearWires.
    fClearing = on;
    if (fTree)
        fTree->fTroughDeleting = on;
}

void KelTroughControl::closeProject()
{
    // The state is static and would carry over into the next project, so it is all put back to its
    // start. The damage regions are emptied without a repaint.
    if (fTree) {
        fTree->fWiresPosted = false;
        fTree->fHandlesPosted = false;
        fTree->fTroughDeleting = false;
    }
    removeAllTransformers();
    forgetCurrentWindow();
    fNumRows = 0;
    fNumCols = 1;
    makeEmpty(fLeftDamageRegion);
    makeEmpty(fRightDamageRegion);
    fClearing = false;
    fTroughNeedsSizing = false;
    fReceivingFocus = false;
    fDrawingWires = false;
    gDialogWiresPosted = false;
    fMovingDialog = false;
}

// ==== input

bool KelTroughControl::mouse(KelMouseInfo& info)
{
    KelView::mouse(info);
    // Only a left press is used. A press outside every slot leaves the selection as it is but
    // still counts as handled.
    if (info.fKind != kelMouseDown || info.fButton != kelLeftButton)
        return false;
    for (long i = 0; i < fItemList.length(); ++i) {
        KelTransformerDescriptor* d = itemAt(i);
        if (!d || !pointInSlot(static_cast<int>(d->fSlot), info.fPoint))
            continue;
        // Pressing a selected transformer again unselects it, unless that press has just brought
        // the focus to the trough; then the transformer stays selected.
        if (d->fSelected && !fReceivingFocus)
            unselect();
        else
            selectTransformer(d);
        break;
    }
    // Reset after the loop and not before it, because selectTransformer sets the focus and can
    // thereby raise the flag again.
    fReceivingFocus = false;
    return true;
}

bool KelTroughControl::key(KelKeyInfo& info)
{
    // The key counts as handled even when no transformer is selected.
    if (info.fMessage == WM_KEYDOWN && info.fKey == kDeleteKey) {
        deleteCurrentTransformer();
        return true;
    }
    return false;
}

void KelTroughControl::focus(KelFocusType type)
{
    if (type == kelFocusGained)
        fReceivingFocus = true;
    KelView::focus(type);
}

LRESULT KelTroughControl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // The window is about to be hidden. The wires are outside it, so hiding it would leave them on
    // the screen.
    if (message == kShowWindowMessage && wParam == 0)
        clearWires(kelTroughBoth, false);
    // The reference taken below would raise a count of 0 to 1 and drop it to 0 again, which for a
    // trough being destroyed could end it a second time. Such a trough gets the plain window
    // handling.
    if (getRefCount() == 0)
        return CWnd::WindowProc(message, wParam, lParam);
    LRESULT result = 0;
    // Keeps the trough alive until the message is done, even if its handling drops the last other
    // reference.
    KelRef<KelView> view(this);
    if (kelWinProc(result, GetSafeHwnd(), message, wParam, lParam, view))
        return result;
    return CWnd::WindowProc(message, wParam, lParam);
}

// ==== properties

KelTable& KelTroughControl::getProperties(bool sheet)
{
    KelTable& table = KelView::getProperties(sheet);
    getBridgeProperties(table, sheet);
    // A property sheet gets an object to choose an image list with, while other callers get the
    // list's name alone.
    if (sheet)
        table.set(kImageListProperty,
                  KelData(static_cast<const KelProbeObject*>(new KelChooseImageList(fTransformerImages.getName()))));
    else
        table.setOrDefault(kImageListProperty, KelData(fTransformerImages.getName()), KelData(KelAtom()), false);
    return table;
}

void KelTroughControl::setProperties(KelTable& instance, KelTable& local, bool sheet)
{
    KelView::setProperties(instance, local, sheet);
    // The mode comes from the member the trough is bound to.
    setBridgeProperties(instance, local, sheet);
    fTransformerImages = KelChooseImageList::chosenName(instance, kImageListProperty);
    const long width = fTransformerImages.getImageWidth(0);
    const long height = fTransformerImages.getImageHeight(0);
    // Each slot is 15 pixels larger than the image in both directions: 32 by 32 gives 47 by 47,
    // which leaves room for the offset of 10 and 5 in getPointFromSlot. Without an image the size
    // is 0, and the lower bounds in slotWidth and slotHeight apply. New bounds are requested
    // because the desired width depends on this.
    fSlotSize = KelRect(0, 0, width > 0 ? width + 15 : 0, height > 0 ? height + 15 : 0);
    requestNewBounds(this, false);
}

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
