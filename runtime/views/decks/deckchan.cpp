// The deck changer: its cards, the card number that flips them, and the
// sizes of its largest card. The card number and the shown index always
// name the same existing card: every change of the card list moves them
// with their card, and with "Background" on only that card is visible.
#include <deckchan.hpp>

#include <bbbox.hpp>
#include <drawcontext.hpp>
#include <rrinfo.hpp>
#include <viewsregister.hpp>

#include "boxes/rrhints.hpp"
#include "glue/viewsatomlist.hpp"

#include <ddrop.hpp>
#include <table.hpp>

#include <commandstack.hpp>

#include <algorithm>

namespace {

const KelAtom kDeckChangerName("Deck Changer");
const KelAtom kSizeToFit("Size To Fit");
const KelAtom kNumberOfCards("Number Of Cards");
const KelAtom kJavaEmbeddedView("KelJavaEmbeddedView");
const KelAtom kJavaBulletinBoard("KelJavaBulletinBoard");
const KelAtom kTabCtrl("KelTabCtrl");
constexpr unsigned short kProbeValue = 1024;
constexpr long kOutlineRoom = 8;

bool shownFlag(KelView& view)
{
    // The qualified call reads the flag at the KelInteractor level and bypasses any override in
    // the view's own class.
    return view.KelInteractor::state(kelShowState);
}

} // namespace

KelDeckChanger::KelDeckChanger()
{
    setInteractorName(kDeckChangerName);
    fFixedChildren = true;
    // From here on a write to card runs cardChanged through this probe. Code that must set the
    // number without flipping the page turns the probes off first.
    card.addProbe(static_cast<KelProbeCallback>(&KelDeckChanger::cardProbe), this, kProbeValue);
}

KelDeckChanger::KelDeckChanger(const KelDeckChanger& other) : KelContainer(other)
{
    // The probe is bound to this object, so a copy has to register its own; the source's probe
    // would call back into the source.
    card.addProbe(static_cast<KelProbeCallback>(&KelDeckChanger::cardProbe), this, kProbeValue);
    fShownCard = other.fShownCard;
    copySettings(other);
}

KelDeckChanger& KelDeckChanger::operator=(const KelDeckChanger& other)
{
    if (&other == this)
        return *this;
    KelProbeCompressor compress(*this, kelScopeDeep, true);
    // The container's assignment adds the other's cards to these.
    while (childListLength() > 0)
        KelContainer::deleteChild(0L);
    // The loop above needs the container's deleteChild. The deck's own version puts a fresh card
    // in place of the old one, so the list would never get empty.
    KelContainer::operator=(other);
    fShownCard = -1;
    copySettings(other);
    return *this;
}

KelDeckChanger::~KelDeckChanger()
{
    // The probe holds a pointer to this deck and has to go before the deck does.
    card.removeProbe(static_cast<KelProbeCallback>(&KelDeckChanger::cardProbe), this);
}

void KelDeckChanger::copySettings(const KelDeckChanger& other)
{
    fTabOrder = other.fTabOrder;
    fSizeToFit = other.fSizeToFit;
    // With the probes off, resetting the number to 0 does not run cardChanged while the list and
    // the count may still disagree.
    card.turnProbesOff(kelScopeDeep);
    card = 0;
    // The count is taken from the cards this deck really holds; numCards then makes up a
    // difference from the other deck's count.
    fCardCount = static_cast<short>(childListLength());
    if (fCardCount != other.fCardCount) {
        numCards(other.fCardCount);
        if (card >= other.fCardCount || other.fCardCount == 0)
            card = 0;
    }
    card.turnProbesOn(false, kelScopeDeep);
    // The shown index is cut to the last card: with three cards a 5 becomes 2, and with no cards
    // it becomes -1, which names none.
    fShownCard = std::min<short>(fShownCard, static_cast<short>(fCardCount - 1));
    calcOrientation(kelSameAsParent);
    setupCards();
}

// ==== cards ========================================================================================

KelView* KelDeckChanger::cardAt(long index) const
{
    // An index out of range yields null, so callers may pass fShownCard while it is -1.
    return index >= 0 && index < childListLength() ? childListGet(index) : nullptr;
}

bool KelDeckChanger::cardIsEmpty(long index) const
{
    KelView* c = cardAt(index);
    return c && c->isEmptyView();
}

bool KelDeckChanger::cardIsBlank(long index) const
{
    KelView* c = cardAt(index);
    // Blank is wider than empty: a card that is a container without children counts too. An index
    // without a card is neither.
    return c && (c->isEmptyView() || c->numChildren() == 0);
}

void KelDeckChanger::mapCard(KelView* c)
{
    // Before the deck is mapped this does nothing. Afterwards a new card is mapped with the
    // environment that mapParent kept.
    if (c && fMapped)
        c->mapParent(this, getEditorViewList(), fMappedEnvironment);
}

// Builds a card that already has the deck as parent but is not in the list yet. The caller has to
// list it and pass it to mapCard.
KelRef<KelView> KelDeckChanger::makeCard()
{
    KelRef<KelView> made;
    KelView* dialog = fRRInfo.getEmbeddedDialog();
    if (viewIsRearranging() && dialog && dialog->isA(kJavaEmbeddedView))
        made = KelRef<KelView>(dynamic_cast<KelView*>(KelProbeObject::createFromName(kJavaBulletinBoard, nullptr)));
    // This also catches a failed creation or a failed cast above, so the function goes on with a
    // real card in each case.
    if (!made)
        made = KelRef<KelView>(new KelBBBox);
    KelView* c = made;
    // The parent is set before parentChanged is called, so the card can already reach the deck
    // when it is told.
    c->setParent(this);
    KelContainer* parent = getParentContainer();
    if (auto* box = dynamic_cast<KelBox*>(c); box && !(parent && parent->childrenPlacedFreely()))
        box->changeOrientation(kelHorizontal);
    c->parentChanged();
    c->borderIsShowing(false);
    c->borderHeightIsShowing(false);
    c->marginIsShowing(false);
    c->titleIsShowing(false);
    c->filledIsShowing(false);
    c->filledHeightIsShowing(false);
    // The card starts with the deck's own show flag. With a filled deck, settleOn or setupCards
    // later hides the cards that are not in front.
    c->state(kelShowState, shownFlag(*this));
    c->canRearrange(canRearrange());
    if (viewIsRearranging())
        c->KelView::state(kelRearrangeState, true);
    // The card's own description is fed back to it with an empty local table. The table that
    // getProperties returns belongs to the caller, hence the delete.
    KelTable& own = c->getProperties(false);
    KelTable none;
    c->setProperties(own, none, false);
    delete &own;
    return made;
}

void KelDeckChanger::numCards(short count)
{
    // Zero and negative counts become 1, so this function does not leave a deck without cards.
    if (count < 1)
        count = 1;
    while (childListLength() < count) {
        KelRef<KelView> made = makeCard();
        mapCard(made);
        childListAdd(made);
    }
    // Cards are added and removed at the end, so the remaining ones keep their indexes. The
    // container's deleteChild is used because it shortens the list, where the deck's own replaces
    // the card.
    while (childListLength() > count)
        if (KelRef<KelView> gone = KelContainer::deleteChild(childListLength() - 1))
            gone->setParent(nullptr);
    // The count must be current before settleOn, whose write to card runs cardChanged, and that
    // compares the number with numCards().
    fCardCount = count;
    // A card number that named a card now gone goes back to the first card.
    settleOn(card >= count ? 0 : static_cast<long>(card));
}

short KelDeckChanger::numCards()
{
    // Asking has a side effect: a count of 0 creates two cards. Code that must leave an empty deck
    // empty cannot call this.
    if (fCardCount == 0)
        numCards(2);
    return fCardCount;
}

// Brings the card number, the shown index and the show flags back into step after the list has
// changed. Callers pass the index that the front card has now.
void KelDeckChanger::settleOn(long index)
{
    const long count = childListLength();
    if (count == 0) {
        // Quietly: asked for its count, an empty deck would make new cards.
        fShownCard = -1;
        card.turnProbesOff(kelScopeDeep);
        card = 0;
        card.turnProbesOn(false, kelScopeDeep);
        return;
    }
    index = std::clamp<long>(index, 0, count - 1);
    // The shown index is written before card. The probe then finds the wanted card equal to
    // fShownCard and returns without a second flip.
    fShownCard = static_cast<short>(index);
    if (card != index)
        card = static_cast<short>(index);
    if (!filledIsShowing())
        return;
    // If the deck itself is hidden, no card is wanted, so the loop hides the front card as well.
    const bool showing = viewIsShowing();
    for (long i = 0; i < count; ++i) {
        KelView* c = childListGet(i);
        if (!c)
            continue;
        const bool wanted = showing && i == index;
        if (shownFlag(*c) != wanted)
            c->state(kelShowState, wanted);
    }
    KelView* shown = childListGet(index);
    if (showing && shown && !getBounds().isEmpty()) {
        KelRect bounds;
        computeBoundsOfCard(KelRef<KelView>(shown), bounds);
        shown->setBounds(bounds, true, true, false);
    }
}

void KelDeckChanger::cardProbe(KelProbeObject*)
{
    cardChanged(card);
}

void KelDeckChanger::cardChanged(KelNum<short>&)
{
    const short wanted = card;
    // Without the fill no single card is in front, so the number is only recorded and no show flag
    // changes.
    if (!filledIsShowing()) {
        fShownCard = wanted;
        return;
    }
    // A number out of range stays in card but flips nothing. The last test stops the write made by
    // settleOn, which has already set the shown index.
    if (wanted < 0 || wanted >= numCards() || wanted == fShownCard)
        return;
    if (KelView* old = cardAt(fShownCard))
        old->state(kelShowState, false);
    fShownCard = wanted;
    if (fSizeToFit)
        requestNewBounds(this, false);
    KelView* next = cardAt(wanted);
    // The new card gets its bounds before it is shown, because setBounds skips hidden cards and
    // its old bounds may be out of date. For a hidden deck fShownCard is enough: state() passes
    // the show flag on later.
    if (next && viewIsShowing() && !getBounds().isEmpty()) {
        invalidateView(KelRect(0, 0, getWidth(), getHeight()), true);
        KelRect bounds;
        computeBoundsOfCard(KelRef<KelView>(next), bounds);
        next->setBounds(bounds, true, true, false);
        next->state(kelShowState, true);
        update();
    }
    // The focus does not stay behind in a card that is no longer seen.
    KelView* focused = getCurrentFocusView();
    // A focused KelTabCtrl keeps the focus, even when it is inside the deck; other views within
    // the deck hand it on to the new card.
    if (next && focused && !focused->isA(kTabCtrl) && isChild(focused)) {
        KelView* from = this;
        next->tabToNextView(kelAccDown, from);
    }
}

void KelDeckChanger::computeBoundsOfCard(KelRef<KelView>, KelRect& bounds)
{
    // The card is not looked at: each one gets the deck's whole drawable area.
    bounds = getDrawableBounds();
}

void KelDeckChanger::setupCards()
{
    fTabOrder = getTabbingOrder();
    if (!filledIsShowing()) {
        // Without the fill, state() hands this to the container instead of singling out the shown
        // card.
        state(kelShowState, true);
        return;
    }
    for (long i = 0; i < childListLength(); ++i) {
        KelView* c = childListGet(i);
        if (!c)
            continue;
        // A card without a tab order of its own comes right after the deck: with the deck at 4 it
        // gets 5. A deck at -1 leaves its cards alone.
        if (fTabOrder >= 0 && c->getTabbingOrder() < 0)
            c->setTabbingOrder(static_cast<short>(fTabOrder + 1));
        if (shownFlag(*c))
            c->state(kelShowState, false);
    }
    // On a deck whose count is 0, numCards() creates two cards here, so the lookup below has
    // something to find.
    if (fShownCard >= numCards())
        fShownCard = 0;
    KelView* shown = cardAt(fShownCard);
    if (!shown || !viewIsShowing())
        return;
    // During a resize the bounds are left alone, but the card is still shown below.
    if (!getBounds().isEmpty() && !isResizing()) {
        KelRect bounds;
        computeBoundsOfCard(KelRef<KelView>(shown), bounds);
        shown->setBounds(bounds, true, true, false);
    }
    shown->state(kelShowState, true);
}

// ==== states, bounds and sizes =====================================================================

bool KelDeckChanger::state(KelInteractorState which, bool value)
{
    if (!filledIsShowing() || which != kelShowState)
        return KelContainer::state(which, value);
    // KelView's version is called instead of the container's, and the flag is then passed to the
    // shown card alone. The card receives the result, not the requested value, so it follows what
    // the deck really took on.
    const bool result = KelView::state(which, value);
    if (KelView* shown = cardAt(fShownCard))
        shown->state(which, result);
    return result;
}

void KelDeckChanger::setBounds(const KelRect& bounds, bool move, bool resize, bool noInvalidate)
{
    KelContainer::setBounds(bounds, move, resize, noInvalidate);
    const KelRect inner = getDrawableBounds();
    for (long i = 0; i < childListLength(); ++i) {
        KelView* c = childListGet(i);
        // With the fill on, hidden cards keep their old bounds; cardChanged and settleOn set them
        // when a card comes to the front.
        if (c && (!filledIsShowing() || i == fShownCard))
            c->setBounds(inner, true, true, noInvalidate);
    }
}

long KelDeckChanger::minDrawableWidth()
{
    // The cards are measured only during a resize; at other times the stored value is returned.
    // Even the minimum is the largest one, so that each card fits: minimums of 40, 90 and 60 give
    // 90.
    if (isResizing())
        fWidthGeometry.fMinimum = combine(kelMinWidthEntry, kelMaxFunc, false, nullptr, nullptr);
    return fWidthGeometry.fMinimum;
}

long KelDeckChanger::desiredDrawableWidth()
{
    if (isResizing())
        fWidthGeometry.fDesired = combine(kelDesiredWidthEntry, kelMaxFunc, false, nullptr, nullptr);
    return fWidthGeometry.fDesired;
}

long KelDeckChanger::maxDrawableWidth()
{
    // The maximum is also the largest of the cards' values, so one narrow card does not limit the
    // rest: 100 and 300 give 300.
    if (isResizing())
        fWidthGeometry.fMaximum = combine(kelMaxWidthEntry, kelMaxFunc, false, nullptr, nullptr);
    return fWidthGeometry.fMaximum;
}

long KelDeckChanger::minDrawableHeight()
{
    // The heights follow the same rule as the widths, with their own stored values.
    if (isResizing())
        fHeightGeometry.fMinimum = combine(kelMinHeightEntry, kelMaxFunc, false, nullptr, nullptr);
    return fHeightGeometry.fMinimum;
}

long KelDeckChanger::desiredDrawableHeight()
{
    if (isResizing())
        fHeightGeometry.fDesired = combine(kelDesiredHeightEntry, kelMaxFunc, false, nullptr, nullptr);
    return fHeightGeometry.fDesired;
}

long KelDeckChanger::maxDrawableHeight()
{
    if (isResizing())
        fHeightGeometry.fMaximum = combine(kelMaxHeightEntry, kelMaxFunc, false, nullptr, nullptr);
    return fHeightGeometry.fMaximum;
}

long KelDeckChanger::getOutlineWidth()
{
    // The extra room depends on the same conditions under which drawNonClient draws the hint
    // frame. Keep those two and getOutlineHeight in step, or there will be a frame without room or
    // room without a frame.
    const bool room = viewIsRearranging() && getDrawRearrangeHints() && !isEmbeddedView(false)
                      && kelEmbeddedInShell(*this);
    return KelView::getOutlineWidth() + (room ? kOutlineRoom : 0);
}

long KelDeckChanger::getOutlineHeight()
{
    const bool room = viewIsRearranging() && getDrawRearrangeHints() && !isEmbeddedView(false)
                      && kelEmbeddedInShell(*this);
    return KelView::getOutlineHeight() + (room ? kOutlineRoom : 0);
}

void KelDeckChanger::drawNonClient(KelRect area)
{
    if (viewIsRearranging() && getDrawRearrangeHints() && !isEmbeddedView(false) && kelEmbeddedInShell(*this)) {
        // The frame is an unfilled yellow outline around the full view, drawn before the container
        // draws its own non-client parts.
        KelDC dc(*this, area, false);
        dc.setDisplayFilled(false);
        dc.setBackgroundMode(false);
        dc.setLineThickness(1);
        dc.setLineType(kelHintLineType(*this));
        dc.setLineColor(KelColor(255, 255, 0));
        dc.drawRect(KelRect(0, 0, getWidth(), getHeight()));
    }
    KelContainer::drawNonClient(area);
}

// ==== the life cycle ===============================================================================

void KelDeckChanger::parentChanged()
{
    // New bounds are requested only when calcOrientation returns true, and before the container
    // handles the new parent.
    if (calcOrientation(kelSameAsParent))
        requestNewBounds(this, false);
    KelContainer::parentChanged();
}

void KelDeckChanger::mapParent(KelContainer* parent, KelTypedSeq* tabList, KelTypedSeq* environment)
{
    // Two is the number of cards numCards() makes by itself. Only the first card is tested for
    // being blank, yet both are turned.
    if (childListLength() == 2 && cardIsBlank(0) && !(parent && parent->childrenPlacedFreely())) {
        for (long i = 0; i < 2; ++i)
            if (auto* box = dynamic_cast<KelBox*>(childListGet(i)))
                box->changeOrientation(kelHorizontal);
        requestNewBounds(this, false);
    }
    // Both members are set before the cards are mapped and set up. setupCards may create cards
    // through numCards(), and mapCard would skip them while fMapped is false.
    fMapped = true;
    fMappedEnvironment = environment;
    KelContainer::mapParent(parent, tabList, environment);
    setupCards();
}

void KelDeckChanger::unmapParent()
{
    // Cleared first, so a card added from now on is not mapped into an environment the deck has
    // left.
    fMapped = false;
    fMappedEnvironment = nullptr;
    KelContainer::unmapParent();
}

// ==== inserting and removing cards =================================================================

long KelDeckChanger::insertChild(KelRef<KelView> child, long index)
{
    KelView* view = child;
    // This overload replaces the card at the index and leaves the count unchanged. The index must
    // name an existing card, so on an empty deck it returns -1.
    if (!view || view == this || index < 0 || index >= childListLength())
        return -1;
    KelRef<KelView> replaced(childListGet(index));
    view->setParent(this);
    childListSet(index, view);
    // Putting a card back into its own place must not clear the parent that was just set. The
    // reference keeps the old card alive until here.
    if (replaced && replaced != child)
        replaced->setParent(nullptr);
    mapCard(view);
    view->parentChanged();
    requestNewBounds(this, false);
    // The number stays the same, but the new view may now be the front card and needs its show
    // flag and bounds.
    settleOn(card);
    return index;
}

long KelDeckChanger::insertChildAt(KelRef<KelView> child, long index)
{
    KelView* view = child;
    // Unlike the replacing overload, an index equal to the length is valid here and appends the
    // card.
    if (!view || view == this || index < 0 || index > childListLength())
        return -1;
    view->setParent(this);
    childListInsert(index, view);
    view->parentChanged();
    mapCard(view);
    requestNewBounds(this, false);
    fCardCount = static_cast<short>(childListLength());
    // The shown card moved one place on; the number follows it.
    const bool moved = card >= index && childListLength() > 1;
    // With card 1 in front, an insertion at 0 moves the number to 2, while one at 2 leaves it at
    // 1. The first card of an empty deck stays at 0.
    settleOn(moved ? card + 1 : static_cast<long>(card));
    return index;
}

long KelDeckChanger::insertChild(KelRef<KelView> child, KelPoint point, KelPoint offset, bool place)
{
    const long front = card;
    KelView* c = cardAt(front);
    if (!c)
        return -1;
    if (c->isEmptyView()) {
        removeChildView(front, *c);
        return insertChild(child, front);
    }
    auto* target = dynamic_cast<KelContainer*>(c);
    if (!target)
        return -1;
    const KelRect& r = c->getBounds();
    // A point outside the card is pulled to its edge: with left 10 and width 100, an x of 130
    // becomes 110. The drop therefore still lands in the front card.
    point.x = std::clamp<long>(point.x, r.left, r.left + r.width());
    point.y = std::clamp<long>(point.y, r.top, r.top + r.height());
    return target->insertChild(child, point, offset, place);
}

KelRef<KelView> KelDeckChanger::removeChild(long index)
{
    if (index < 0 || index >= childListLength())
        return KelRef<KelView>();
    // The page flips before the card goes, to its neighbour.
    if (card == index) {
        // The next card is preferred, and the previous one is taken only at the end: removing 3 of
        // cards 0 to 3 flips to 2. A single card has no neighbour, and settleOn then handles the
        // empty list.
        const long neighbour = index + 1 < childListLength() ? index + 1 : index - 1;
        if (neighbour >= 0)
            card = static_cast<short>(neighbour);
    }
    KelRef<KelView> removed(childListGet(index));
    childListRemove(index);
    if (removed)
        removed->setParent(nullptr);
    fCardCount = static_cast<short>(childListLength());
    // Cards behind the gap move down by one. Removing the front card 1 flipped to 2 first, and
    // that same card is now number 1.
    settleOn(card > index ? card - 1 : static_cast<long>(card));
    return removed;
}

KelRef<KelView> KelDeckChanger::deleteChild(long index)
{
    if (index < 0 || index >= childListLength())
        return KelRef<KelView>();
    KelRef<KelView> old(childListGet(index));
    // Deleting swaps in a fresh card, so the count and the other indexes stay as they are. The old
    // card is returned without a parent; removeChild is the one that shortens the list.
    KelRef<KelView> fresh = makeCard();
    childListSet(index, fresh);
    mapCard(fresh);
    requestNewBounds(this, false);
    if (old && old != fresh)
        old->setParent(nullptr);
    settleOn(card);
    return old;
}

KelRef<KelView> KelDeckChanger::deleteChild(KelRef<KelView> child)
{
    const long index = childIndex(child);
    if (index < 0)
        return KelRef<KelView>();
    return deleteChild(index);
}

// ==== selection and hit testing ====================================================================

KelRef<KelView> KelDeckChanger::selectChild(KelPoint point)
{
    if (childListLength() == 0)
        return KelRef<KelView>();
    // An empty front card offers nothing to select, so the deck itself is selected.
    if (cardIsEmpty(card))
        return KelRef<KelView>(this);
    return KelContainer::selectChild(point);
}

void KelDeckChanger::selectChildView(long index, bool isSelected)
{
    // The write flips the page before the container selects, and it does so even when isSelected
    // is false.
    card = static_cast<short>(index);
    KelContainer::selectChildView(index, isSelected);
}

KelView* KelDeckChanger::getViewFromPoint(KelPoint& point, bool deep)
{
    KelView* found = KelContainer::getViewFromPoint(point, deep);
    // A hit on a card itself is reported as the deck. Views deeper inside a card are returned as
    // they are, and a miss stays null.
    return found && found->getParentContainer() == this ? this : found;
}

bool KelDeckChanger::canAcceptChild(KelRef<KelView> view, long x, long y, bool flag, long count)
{
    if (flag || childListLength() == 0 || count != 1)
        return false;
    KelView* c = cardAt(card);
    if (!c)
        return false;
    // An empty card takes any single view, since it is going to be replaced; otherwise the card
    // decides, if it is a container.
    if (c->isEmptyView())
        return true;
    auto* target = c->isContainerView() ? dynamic_cast<KelContainer*>(c) : nullptr;
    return target && target->canAcceptChild(view, x, y, flag, count);
}

void KelDeckChanger::rrMoveChild(KelPoint& point, KelRef<KelView>& view, KelRect& rect)
{
    // The cast of a null card gives null, so without a shown card nothing is moved.
    if (auto* shown = dynamic_cast<KelContainer*>(cardAt(fShownCard)))
        shown->rrMoveChild(point, view, rect);
}

void KelDeckChanger::rrInsertChild(KelPoint& point, KelRef<KelView>& view, KelRect& rect)
{
    if (auto* shown = dynamic_cast<KelContainer*>(cardAt(fShownCard)))
        shown->rrInsertChild(point, view, rect);
}

KelObject* KelDeckChanger::rrGetParentObjectAndIndexesFromPoint(const KelPoint&, long& hintIndex, long& insertIndex,
                                                                KelObject*& parent)
{
    // The point does not matter: both indexes name the front card, because insertions go there.
    hintIndex = card;
    insertIndex = card;
    parent = this;
    return this;
}

void KelDeckChanger::rrGetDragDropData(KelDragDropData& data)
{
    // Only a copying drag has its items rebuilt; for others the list stays as it came.
    if (!KelCommandStack::dragFlag(data, kelDragCopyFlag) || !data.fItems)
        return;
    data.fItems->removeAllItems();
    // A copy is used because getViewFromPoint takes the point by reference and could change the
    // drag data.
    KelPoint where = data.fSourcePoint;
    KelView* view = getViewFromPoint(where, false);
    long index = data.fSourceIndex;
    if (view && view->isEmptyView()) {
        view = this;
        if (KelContainer* parent = getParentContainer())
            index = parent->childIndex(KelRef<KelView>(this));
    }
    if (view)
        data.fItems->addItem(KelData(static_cast<KelProbeObject*>(view)), index, getParentContainer(), view);
}

// ==== properties ===================================================================================

short KelDeckChanger::getTabbingOrder()
{
    // With a bridge the container holds the order; without one fTabOrder does.
    return getBridge() ? KelContainer::getTabbingOrder() : fTabOrder;
}

void KelDeckChanger::setTabbingOrder(short order)
{
    fTabOrder = order;
    if (getBridge())
        KelContainer::setTabbingOrder(order);
}

void KelDeckChanger::setProperties(KelTable& descriptor, KelTable& local, bool forSheet)
{
    KelContainer::setProperties(descriptor, local, forSheet);
    // The probes stay off until the end, so the intermediate card numbers and counts below do not
    // flip pages.
    card.turnProbesOff(kelScopeDeep);
    fSizeToFit = static_cast<bool>(propertyNameChanged(kelAtomSizeToFit, kSizeToFit, descriptor, KelData(false)));
    fCardCount = static_cast<short>(childListLength());
    card = static_cast<short>(static_cast<long>(descriptor.getOrDefault(kelAtomCardNumber, KelData(short(0)))));
    // The default is the number of cards just counted, so a description without this key changes
    // nothing.
    const short wanted = static_cast<short>(static_cast<long>(
        propertyNameChanged(kelAtomNumberOfCards, kNumberOfCards, descriptor, KelData(fCardCount))));
    fTabOrder = forSheet || getBridge()
                    ? short(-1)
                    : static_cast<short>(static_cast<long>(descriptor.getOrDefault(kelAtomTabOrder, KelData(short(-1)))));
    calcOrientation(kelSameAsParent);
    if (wanted != fCardCount) {
        // A stored 0 means a new deck of two cards with the first in front. A negative number goes
        // to numCards, which makes it 1.
        if (wanted == 0) {
            numCards(2);
            card = 0;
        } else {
            numCards(wanted);
        }
    }
    // A number beyond the last card returns to the first: with three cards wanted, 2 is kept and 3
    // becomes 0.
    if (card > std::max<short>(wanted, 1) - 1 || card < 0)
        card = 0;
    if (fShownCard >= childListLength())
        fShownCard = -1;
    requestNewBounds(this, false);
    setupCards();
    card.turnProbesOn(true, kelScopeDeep);
}

KelTable& KelDeckChanger::getProperties(bool forSheet)
{
    KelTable& table = KelContainer::getProperties(forSheet);
    table.setOrDefault(kSizeToFit, KelData(fSizeToFit), KelData(false), forSheet);
    table.setOrDefault(kelAtomCardNumber, KelData(static_cast<short>(card)), KelData(short(0)), forSheet);
    // The count is written even when it has its usual value, unlike the entries that go through
    // setOrDefault.
    table.set(kNumberOfCards, KelData(fCardCount));
    // The tab order is written under the same conditions under which setProperties reads it: not
    // for the sheet and not with a bridge.
    if (!forSheet && !getBridge())
        table.setOrDefault(kelAtomTabOrder, KelData(fTabOrder), KelData(short(-1)), false);
    return table;
}

// ==== class glue ===================================================================================

KEL_FNOFT_H(KelDeckChanger)
KEL_FNOFT_T(KelDeckChanger)
KEL_FNOFT_ET(KelDeckChanger)
KEL_FNOPT_H(KelDeckChanger, KelContainer, 0)
KEL_FNOPT_T(KelDeckChanger)
KEL_FIOFT_H(KelDeckChanger)
KEL_FIOFT_V(KelDeckChanger, KelNum<short>, 0)
KEL_FIOFT_T(KelDeckChanger)
KEL_FIOFT_E(KelDeckChanger, card)
KEL_FIOFT_ET(KelDeckChanger)
KEL_FIOPT_H(KelDeckChanger, KelContainer, 1)
KEL_FIOPT_E(KelDeckChanger, 0, 0)
KEL_FIOPT_T(KelDeckChanger)

KEL_CTC(KelDeckChanger, 0, KEL_VIEWS)
KEL_CREATE(KelDeckChanger)
KEL_GET_MO(KelDeckChanger)
