// The pane handle: its thickness, its raised bar, its cursor and the press
// that starts a pane drag; and the handle a boolean field shows or hides.
#include <panehand.hpp>

#include <drawcontext.hpp>
#include <panedrag.hpp>
#include <style.hpp>
#include <viewsregister.hpp>

#include "glue/viewsatomlist.hpp"

#include <kelconst.hpp>
#include <table.hpp>

namespace {

const KelAtom kHandleName("Pane Handle");
const KelAtom kUnconnectedName("Pane Handle (unconnected)");
const KelAtom kVerticalCursor("Vertical Handle Cursor");
const KelAtom kMarginSize("Margin Size");
const KelAtom kAccelerator("Accelerator");
const KelAtom kHelpPrompt("Help Prompt");
const KelAtom kHelpContextString("Help Context String");
const KelAtom kToolTipText("Tool Tip Text");
constexpr long kPaneDragCommand = 1070;

// Built on first use and shared by every handle.
KelRef<KelCursor>& defaultVerticalCursor()
{
    static KelRef<KelCursor> cursor(new KelCursor(KEL_NS_ARROWS));
    return cursor;
}

KelRef<KelCursor>& defaultHorizontalCursor()
{
    static KelRef<KelCursor> cursor(new KelCursor(KEL_WE_ARROWS));
    return cursor;
}

KelData cursorData(const KelRef<KelCursor>& cursor)
{
    return KelData(static_cast<const KelProbeObject*>(static_cast<KelCursor*>(cursor)));
}

KelRef<KelCursor> cursorFrom(const KelData& value, const KelRef<KelCursor>& current)
{
    if (value.getType() == kelVoidType)
        return current;
    auto* cursor = dynamic_cast<KelCursor*>(static_cast<KelProbeObject*>(value));
    return cursor ? KelRef<KelCursor>(cursor) : KelRef<KelCursor>(new KelCursor(value));
}

} // namespace

bool KelPaneHandle::fDragDisabled = false;

KelPaneHandle::KelPaneHandle()
{
    sizeInPixels = true;
    minSize = currentSize = maxSize = getSize();
}

KelPaneHandle::KelPaneHandle(const KelPaneHandle& other) : KelGlueView(other)
{
    copySettings(other);
    sizeInPixels = true;
}

KelPaneHandle& KelPaneHandle::operator=(const KelPaneHandle& other)
{
    if (&other == this)
        return *this;
    KelProbeCompressor compress(*this, kelScopeDeep, true);
    KelGlueView::operator=(other);
    copySettings(other);
    return *this;
}

KelPaneHandle::~KelPaneHandle() = default;

void KelPaneHandle::copySettings(const KelPaneHandle& other)
{
    handleIndex = other.handleIndex;
    marginSize = other.marginSize;
    verticalCursor = other.verticalCursor;
    horizontalCursor = other.horizontalCursor;
}

KelString KelPaneHandle::getPrettyName()
{
    return KelString(kUnconnectedName);
}

bool KelPaneHandle::parentVertical() const
{
    KelContainer* parent = getParentContainer();
    return parent && parent->isVertical();
}

// ==== properties ===================================================================================

KelTable& KelPaneHandle::getProperties(bool forSheet)
{
    KelTable& table = forSheet ? *new KelTable(4) : KelDecoration::getProperties(false);
    table.setOrDefault(kelAtomHorizontalHandleCursor, cursorData(horizontalCursor ? horizontalCursor : defaultHorizontalCursor()),
                       cursorData(defaultHorizontalCursor()), forSheet);
    table.setOrDefault(kVerticalCursor, cursorData(verticalCursor ? verticalCursor : defaultVerticalCursor()),
                       cursorData(defaultVerticalCursor()), forSheet);
    table.setOrDefault(kMarginSize, KelData(marginSize), KelData(1L), forSheet);
    return table;
}

void KelPaneHandle::setProperties(KelTable& descriptor, KelTable& local, bool forSheet)
{
    KelDecoration::setProperties(descriptor, local, forSheet);
    sizeInPixels = true;
    showSeparator = false;
    const KelData vertical = descriptor.entryExists(kVerticalCursor)
                                 ? descriptor.get(kVerticalCursor)
                                 : descriptor.getOrDefault(kelAtomVerticleHandleCursor, KelData());
    verticalCursor = cursorFrom(vertical, verticalCursor ? verticalCursor : defaultVerticalCursor());
    horizontalCursor = cursorFrom(descriptor.getOrDefault(kelAtomHorizontalHandleCursor, KelData()),
                                  horizontalCursor ? horizontalCursor : defaultHorizontalCursor());
    // A negative margin would make the handle thinner than its own lines.
    marginSize = std::max(0L, static_cast<long>(descriptor.getOrDefault(kMarginSize, KelData(marginSize))));
    minSize = currentSize = maxSize = getSize();
    calcOrientation(kelOppositeToParent);
    requestNewBounds(this, false);
}

// ==== drawing ======================================================================================

void KelPaneHandle::drawLine(KelDC& dc, KelColor& colour, KelPoint& from, KelPoint& to)
{
    dc.setLineColor(colour);
    if (isVertical()) {
        ++from.y;
        ++to.y;
    } else {
        ++from.x;
        ++to.x;
    }
    dc.drawLine(from, to);
}

void KelPaneHandle::draw(KelRect area)
{
    calcOrientation(kelOppositeToParent);
    KelDC dc(*this, area, true);
    KelStyle* style = getStyle();
    KelColor black(0, 0, 0);
    KelColor highlight = style ? style->getLineHighlightColor() : KelColor(255, 255, 255);
    KelColor shadow = style ? style->getLineShadowColor() : KelColor(128, 128, 128);
    KelColor filled = style ? style->getFilledColor() : KelColor(192, 192, 192);
    const KelColor keptColour = dc.getLineColor();
    const long keptThickness = dc.getLineThickness();
    dc.setLineThickness(1);
    KelColor* colours[] = { &black, &highlight, &filled, &filled, &shadow, &black };
    // Across the drag axis: a vertical handle's lines run top to bottom.
    const bool across = !parentVertical();
    for (long i = 0; i < 6; ++i) {
        const long at = marginSize + i;
        KelPoint from = across ? KelPoint(at, 0) : KelPoint(0, at);
        KelPoint to = across ? KelPoint(at, drawableHeight()) : KelPoint(drawableWidth(), at);
        dc.setLineColor(*colours[i]);
        dc.drawLine(from, to);
    }
    dc.setLineColor(keptColour);
    dc.setLineThickness(keptThickness);
}

// ==== the mouse ====================================================================================

bool KelPaneHandle::mouse(KelMouseInfo& info)
{
    KelContainer* parent = getParentContainer();
    if (!parent)
        return false;
    handleIndex = parent->childIndex(KelRef<KelView>(this));
    const KelPoint& p = info.fPoint;
    const long m = marginSize;
    const bool vertical = parentVertical();
    const bool inGrip = vertical ? (m < p.y && p.y < getHeight() - m) : (m < p.x && p.x < getWidth() - m);
    if (!inGrip || viewIsRearranging())
        return false;
    if (info.fKind == kelMouseMove) {
        const long count = parent->numChildren();
        if (handleIndex != 0 && handleIndex + 1 != count && count > 2) {
            fDragDisabled = false;
            setCursor(vertical ? verticalCursor : horizontalCursor);
        } else {
            fDragDisabled = true;
        }
        return true;
    }
    if (info.fKind == kelMouseDown && info.fButton == kelLeftButton && !fDragDisabled) {
        auto* drag = new KelDragPaneCommand(KelRect(0, 0, drawableWidth(), drawableHeight()), !vertical, this, p,
                                            KelEvent::kelFirstButton, true, true, true, false);
        drag->process();
    }
    return false;
}

bool KelPaneHandle::notify(KelNotifyInfo& info)
{
    const bool answer = KelView::notify(info);
    if (info.fKind == kelMouseEntered) {
        KelMouseInfo move;
        move.fKind = kelMouseMove;
        move.fButton = kelLeftButton;
        move.fPoint = info.fPoint;
        mouse(move);
    }
    return answer;
}

// ==== the handle a field shows ======================================================================

KelPaneHandleState::KelPaneHandleState(const KelPaneHandleState& other) : KelPaneHandle(other), KelBridge(other)
{
}

KelPaneHandleState& KelPaneHandleState::operator=(const KelPaneHandleState& other)
{
    if (&other == this)
        return *this;
    KelProbeCompressor compress(*this, kelScopeDeep, true);
    KelPaneHandle::operator=(other);
    KelBridge::operator=(other);
    return *this;
}

KelPaneHandleState::~KelPaneHandleState()
{
    KelObject::disconnect(true, true);
}

KelString KelPaneHandleState::getPrettyName()
{
    return KelString(kHandleName);
}

void KelPaneHandleState::setState(KelNum<bool>& state)
{
    if (viewIsRearranging())
        return;
    shown = state;
    KelPaneHandle::state(kelShowState, shown);
}

bool KelPaneHandleState::state(KelInteractorState which, bool on)
{
    if (which == kelShowState && on && !shown)
        return false;
    return KelView::state(which, on);
}

KelTable& KelPaneHandleState::getProperties(bool forSheet)
{
    KelTable& table = KelPaneHandle::getProperties(forSheet);
    getBridgeProperties(table, forSheet);
    for (const KelAtom* key : { &kAccelerator, &kelAtomTabOrder, &kHelpPrompt, &kHelpContextString, &kToolTipText })
        table.delIfExists(*key);
    return table;
}

void KelPaneHandleState::setProperties(KelTable& descriptor, KelTable& local, bool forSheet)
{
    KelPaneHandle::setProperties(descriptor, local, forSheet);
    setBridgeProperties(descriptor, local, forSheet);
}

// ==== class glue ===================================================================================

KEL_GLUE_WITHOUT_MEMBERS(KelPaneHandle, KelGlueView, KEL_VIEWS)

KEL_FNOFT_H(KelPaneHandleState)
KEL_FNOFT_V(KelPaneHandleState, void, (KelNum<bool>&), 0)
KEL_FNOFT_T(KelPaneHandleState)
KEL_FNOFT_E(KelPaneHandleState, setState, kelAdapter)
KEL_FNOFT_ET(KelPaneHandleState)
KEL_FNOPT_H(KelPaneHandleState, KelPaneHandle, 1)
KEL_FNOPT_E(KelPaneHandleState, 0)
KEL_FNOPT_T(KelPaneHandleState)
KEL_FIOFT_H(KelPaneHandleState)
KEL_FIOFT_T(KelPaneHandleState)
KEL_FIOFT_ET(KelPaneHandleState)
KEL_FIOPT_H(KelPaneHandleState, KelPaneHandle, 0)
KEL_FIOPT_T(KelPaneHandleState)
KEL_CTC(KelPaneHandleState, 0, KEL_VIEWS)
KEL_CREATE(KelPaneHandleState)
KEL_GET_MO(KelPaneHandleState)
