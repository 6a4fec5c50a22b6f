// The property list view's separator: its place, stored per shell window
// name in the application's registry store and held inside the view's
// edges; the hit test, the drag that moves it and the fit to the names.
#include <proplist.hpp>

#include <containe.hpp>
#include <shadeddc.hpp>
#include <shell.hpp>
#include <style.hpp>

#include <cursor.hpp>
#include <framewk.hpp>
#include <regtab.hpp>
#include <colorobj.hpp>

#include <algorithm>
#include <cstdlib>

namespace {

// How far the separator stays from the view's edges; a drag keeps 2 more
// pixels clear on the right.
constexpr long kEdgeMargin = 70;
constexpr long kDragRightMargin = 72;
constexpr long kDragCommand = 1080;
// Names of a list with tree rows move right by the expand box.
constexpr int kTreeBoxWidth = 13;

const char* const kWindowPosition = "Window Position";
const char* const kSeparatorPosition = "Separator Position";

// Where the bar shows on the screen, across the commands of a process:
// drawing it again at the same place takes it away.
KelRect gShownBar;
// gShownBar counts only while this is true. Both outlive a single command, so the flag is set only
// once the bar has been drawn and cleared only once it has been drawn over again.
bool gBarShown = false;

// The registry key of the view's shell, or none without a framework.
KelRef<KelRegistryTable> separatorTable(KelView& view)
{
    KelFramework* framework = KelFramework::fMainFrame;
    KelRef<KelRegistryTable> table = framework ? framework->getRegistryTable() : KelRef<KelRegistryTable>();
    if (!table)
        return table;
    // Once there is a table both keys are pushed, the second with an empty name when the view has
    // no shell, so the two pops in leave match. A null table comes back with nothing pushed and is
    // not handed to leave.
    KelShell* shell = view.getShell(false);
    table->pushKey(KelString(kWindowPosition, 0));
    table->pushKey(shell ? shell->getWindowName() : KelString());
    return table;
}

void leave(KelRef<KelRegistryTable>& table)
{
    table->popKey();
    table->popKey();
}

} // namespace

// Sets the member in every case: to the stored value, or to 70 without a table or without the
// value. The view's width plays no part here; setBounds applies the limits after the load.
void KelPropertyListView::loadSeparatorFromRegistry()
{
    KelRef<KelRegistryTable> table = separatorTable(*this);
    long position = kEdgeMargin;
    if (table) {
        const KelString name(kSeparatorPosition, 0);
        if (table->valueExists(name, false))
            position = static_cast<long>(static_cast<int>(table->getRegLong(name)));
        leave(table);
    }
    fSeparatorPosition = position;
}

// The member is set before the table is asked for, so the position holds for this view even
// without a registry table. No redraw is asked for here; setSeparatorPosition adds that.
void KelPropertyListView::saveSeparatorPostion(long x)
{
    fSeparatorPosition = x;
    KelRef<KelRegistryTable> table = separatorTable(*this);
    if (!table)
        return;
    table->setRegLong(KelString(kSeparatorPosition, 0), static_cast<unsigned long>(x));
    leave(table);
}

// Moves of one pixel or less are dropped: from 110, a call with 111 neither stores nor redraws,
// while 112 does both.
void KelPropertyListView::setSeparatorPosition(long x)
{
    if (std::labs(x - fSeparatorPosition) <= 1)
        return;
    saveSeparatorPostion(x);
    invalidatePropertyView(nullptr, false);
}

// The hit zone is three pixels wide and ends with the rows: a separator at 110 is hit from x 109
// to 111, and with five visible rows of 16 pixels only above y 80. Without a window, or with a
// negative item height, the height counts as 0 and no point at y 0 or below is hit.
bool KelPropertyListView::pointInSeparator(KelPoint& point)
{
    if (fMouseDown || !fTableObject)
        return false;
    KelTable* table = fTableObject->getTable();
    if (!table || table->getLength() == 0)
        return false;
    const long itemHeight = GetSafeHwnd() ? std::max<long>(getItemHeight(0), 0) : 0;
    return point.y < getNumVisibleChildren() * itemHeight && point.x >= fSeparatorPosition - 1
        && point.x <= fSeparatorPosition + 1;
}

// Only raises width, so the caller's start value is the least result. Children count only below an
// expanded node. With tree rows a name 80 pixels wide counts as 93.
void KelPropertyListView::getLongestNodeString(KelObjectDataArray* nodes, int& width)
{
    if (!nodes)
        return;
    for (long i = 0; i < nodes->length(); ++i) {
        const KelData& value = nodes->elementAt(i);
        auto* node = value.getType() == kelObjectType
            ? dynamic_cast<KelPropertyNode*>(static_cast<KelProbeObject*>(value))
            : nullptr;
        if (!node)
            continue;
        width = std::max(width, node->getStrWidth(getStyle()) + (fHasTreeRows ? kTreeBoxWidth : 0));
        if (node->fExpanded)
            getLongestNodeString(&node->fChildren, width);
    }
}

int KelPropertyListView::getStringSeparatorPos()
{
    int width = kEdgeMargin;
    getLongestNodeString(&fNodes, width);
    // The cap comes last: in a view 300 wide, names of 250 give 230.
    return static_cast<int>(std::min<long>(width, getBounds().width() - kEdgeMargin));
}

void KelPropertyListView::setBounds(const KelRect& bounds, bool move, bool resize, bool noInvalidate)
{
    if (KelContainer::fRegistrySize)
        loadSeparatorFromRegistry();
    // The upper limit goes first, so the lower one wins in a view narrower than 140: at width 120
    // a position of 110 is stored as 50, then raised to 70 in the member only.
    if (fSeparatorPosition > bounds.width() - kEdgeMargin)
        saveSeparatorPostion(bounds.width() - kEdgeMargin);
    if (fSeparatorPosition < kEdgeMargin)
        fSeparatorPosition = kEdgeMargin;
    KelView::setBounds(bounds, move, resize, noInvalidate);
    // Counted after the base class has been given the new bounds, since the number of rows that
    // fit depends on them.
    fNumVisible = getNumVisibleChildren();
}

void KelPropertyListView::separatorCursor()
{
    if (KelCursor* cursor = KelCursor::getResource(KelAtom("paneDrag")))
        KelView::setCursor(KelRef<KelCursor>(cursor));
}

// ==== the drag

KelDragPropertyPaneCommand::KelDragPropertyPaneCommand(const KelRect& bar, KelView* view, const KelPoint& where,
                                                       KelEvent::ButtonSelector button, bool canBeUndone,
                                                       bool constrain, bool constrainToView, bool constrainEarly)
    : KelMouseCommand(kDragCommand, view, where, button, canBeUndone, constrain, constrainToView, constrainEarly),
      fPaneRect(bar), fStartRect(bar)
{
}

KelDragPropertyPaneCommand::KelDragPropertyPaneCommand(const KelDragPropertyPaneCommand& other)
    : KelMouseCommand(kDragCommand, other.getView(), other.getAnchor(), other.getButton(), true, true, true, false),
      fPaneRect(other.fPaneRect), fStartRect(other.fStartRect)
{
}

KelDragPropertyPaneCommand::~KelDragPropertyPaneCommand() = default;

// The bar's left edge lies one pixel left of the separator, so a bar at 109 means 110. Within one
// pixel of the view's position that position itself comes back, and doIt then changes nothing.
long KelDragPropertyPaneCommand::getCurrentSeparatorPos()
{
    auto* view = dynamic_cast<KelPropertyListView*>(getView());
    if (!view)
        return fPaneRect.left + 1;
    const long x = fPaneRect.left + 1;
    return std::labs(x - view->fSeparatorPosition) > 1 ? x : view->fSeparatorPosition;
}

void KelDragPropertyPaneCommand::doIt()
{
    KelMouseCommand::doIt();
    if (auto* view = dynamic_cast<KelPropertyListView*>(getView()))
        view->setSeparatorPosition(getCurrentSeparatorPos());
}

KelMouseCommand* KelDragPropertyPaneCommand::trackMouse(TrackPhase, KelPoint&, KelPoint& previous, KelPoint& next,
                                                        bool)
{
    // The bar's left edge goes to next.x itself: from 109 to 150 it is offset by 41. A purely
    // vertical move leaves it alone.
    if (next.x != previous.x)
        fPaneRect.offset(KelPoint(next.x - fPaneRect.left, 0));
    return this;
}

void KelDragPropertyPaneCommand::constrainOnce(bool moved)
{
    KelView* view = getView();
    if (view && fConstrain) {
        const KelRect& bounds = view->getBounds();
        // In a view 300 wide the pointer is held between x 70 and 228. A bar at 228 puts the
        // separator at 229, just inside the 230 that setBounds allows.
        const KelRect area(kEdgeMargin, 0, bounds.width() - kDragRightMargin, bounds.height());
        area.constrain(fNext);
    }
    if (fConstrain)
        trackConstrain(fPhase, fAnchor, fPrevious, fNext, moved);
}

void KelDragPropertyPaneCommand::setPaneClipView(KelShadedDC* dc)
{
    KelView* view = getView();
    if (!dc || !view)
        return;
    KelRect clip = view->getDrawableBounds();
    dc->setOrigin(KelPoint(clip.left, clip.top));
    dc->setClip(clip);
}

void KelDragPropertyPaneCommand::drawPane(bool, KelShadedDC* dc)
{
    if (!dc)
        return;
    setPaneClipView(dc);
    // Exclusive-or drawing makes a second pass over the same rectangle restore the pixels, which
    // is how trackFeedback removes the bar.
    dc->setLineMode(kelXorLine);
    dc->setLineColor(KelColor(0, 0, 0));
    dc->setLineThickness(1);
    dc->setDisplayFilled(true);
    dc->drawRect(fPaneRect);
    if (KelView* view = getView())
        view->update();
}

void KelDragPropertyPaneCommand::trackFeedback(TrackPhase phase, KelPoint&, KelPoint&, KelPoint&, bool, bool show)
{
    KelView* view = getView();
    if (!view)
        return;
    auto drawAt = [&](const KelRect& bar) {
        KelShadedDC dc(*view, false);
        // drawPane draws fPaneRect, so the bar to draw is put there for the call and the tracked
        // one is put back afterwards.
        const KelRect current = fPaneRect;
        fPaneRect = bar;
        drawPane(true, &dc);
        fPaneRect = current;
    };
    const bool keep = show && phase != kelTrackEnd;
    // The old bar goes before the new one is drawn. A call with the bar unchanged draws nothing,
    // since a second pass would wipe it out.
    if (gBarShown && (!keep || gShownBar != fPaneRect)) {
        drawAt(gShownBar);
        gBarShown = false;
    }
    if (keep && !gBarShown) {
        drawAt(fPaneRect);
        gShownBar = fPaneRect;
        gBarShown = true;
    }
}
