// The one-shot container: one child at most, sized to the drawable area.
#include <oneshot.hpp>

#include <drawcontext.hpp>
#include <viewsregister.hpp>

#include "boxes/rrhints.hpp"

KelOneShot& KelOneShot::operator=(const KelOneShot& other)
{
    if (&other == this)
        return *this;
    KelProbeCompressor compress(*this, kelScopeDeep, true);
    // The container's assignment adds the other's children to those there
    // are; the child they replace goes first.
    if (other.childListLength() > 0)
        while (childListLength() > 0)
            deleteChild(0L);
    KelContainer::operator=(other);
    return *this;
}

KelOneShot::~KelOneShot() = default;

// Gives the child when it is itself a container, and null when there is no child or the child is a
// plain view.
KelContainer* KelOneShot::forwardTarget() const
{
    KelView* present = childListLength() > 0 ? childListGet(0) : nullptr;
    return present && present->isContainerView() ? dynamic_cast<KelContainer*>(present) : nullptr;
}

// A container child takes the new view at the given index, a plain child makes the call fail with
// -1, and an empty one-shot keeps the view as its own child.
long KelOneShot::insertChild(KelRef<KelView> child, long index)
{
    if (KelContainer* inner = forwardTarget())
        return inner->insertChild(child, index);
    if (childListLength() > 0)
        return -1;
    return KelContainer::insertChild(child, index);
}

long KelOneShot::insertChild(KelRef<KelView> child)
{
    if (KelContainer* inner = forwardTarget())
        return inner->insertChild(child);
    if (childListLength() > 0)
        return -1;
    return KelContainer::insertChild(child);
}

void KelOneShot::setBounds(const KelRect& bounds, bool move, bool resize, bool noInvalidate)
{
    // The own bounds come first, since the drawable area given to the child is worked out from
    // them. The child is told to move and resize whatever the caller's flags say.
    KelView::setBounds(bounds, move, resize, noInvalidate);
    if (KelView* only = childListLength() > 0 ? childListGet(0) : nullptr)
        only->setBounds(getDrawableBounds(), true, true, noInvalidate);
}

void KelOneShot::drawNonClient(KelRect area)
{
    // The outline is a rearranging aid, drawn before the container's own non-client parts.
    if (viewIsRearranging() && getDrawRearrangeHints() && !isEmbeddedView(false) && kelEmbeddedInShell(*this)) {
        KelDC dc(*this, area, false);
        dc.setDisplayFilled(false);
        dc.setBackgroundMode(false);
        dc.setLineThickness(1);
        dc.setLineType(kelHintLineType(*this));
        dc.setLineColor(KelColor(0, 0, 0));
        dc.drawRect(KelRect(0, 0, getWidth(), getHeight()));
    }
    KelContainer::drawNonClient(area);
}

KEL_GLUE_WITHOUT_MEMBERS(KelOneShot, KelContainer, KEL_VIEWS)
