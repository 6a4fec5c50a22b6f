// KelActiveXView: a windowless stand-in for an ActiveX control, sized by its
// description and kept at the rectangle its container gives it.
#include <activexview.hpp>
#include <containe.hpp>
#include <sizeprop.hpp>
#include <viewsregister.hpp>

#include <table.hpp>

namespace {

// Keeps the size limits and stretch flags of a view that has no window of its own, and carries
// them to and from property tables. A description stores each limit under its own key, driven by
// kSizeKeys, while a property sheet gets all six in one size property. Reading a table ends with a
// request for new bounds, and the container's answer is simply stored by setBounds.
const KelAtom kStretchX("Stretchable In X");
const KelAtom kStretchY("Stretchable In Y");

// One limit in a description. The width flag picks fWidth or fHeight and the member pointer picks
// the number in it, so { "Max Width", 1000, true, fMaximum } stands for fWidth.fMaximum with 1000
// as its fallback.
struct SizeKey {
    const char* key;
    long fallback;
    bool width;
    long KelGeometry::*field;
};
const SizeKey kSizeKeys[] = {
    { "Min Width", 0, true, &KelGeometry::fMinimum },      { "Desired Width", 500, true, &KelGeometry::fDesired },
    { "Max Width", 1000, true, &KelGeometry::fMaximum },   { "Min Height", 0, false, &KelGeometry::fMinimum },
    { "Desired Height", 500, false, &KelGeometry::fDesired }, { "Max Height", 1000, false, &KelGeometry::fMaximum },
};

} // namespace

KelActiveXView::KelActiveXView(const KelActiveXView& other)
    : KelView(other), KelBridge(other), fWidth(other.fWidth), fHeight(other.fHeight), fStretchX(other.fStretchX),
      fStretchY(other.fStretchY)
{
}

KelActiveXView& KelActiveXView::operator=(const KelActiveXView& other)
{
    KelProbeCompressor compress(*this, kelScopeDeep, true);
    if (&other == this)
        return *this;
    KelView::operator=(other);
    KelBridge::operator=(other);
    fWidth = other.fWidth;
    fHeight = other.fHeight;
    fStretchX = other.fStretchX;
    fStretchY = other.fStretchY;
    return *this;
}

KelActiveXView::~KelActiveXView()
{
    // Runs here, while the object is still whole, and not after the base destructors have begun.
    disconnect(true, true);
}

KelTable& KelActiveXView::getProperties(bool forSheet)
{
    KelTable& table = KelView::getProperties(forSheet);
    getBridgeProperties(table, forSheet);
    // The fallback of true has to agree with the one setProperties reads with; change both
    // together.
    table.setOrDefault(kStretchX, KelData(fStretchX), KelData(true), forSheet);
    table.setOrDefault(kStretchY, KelData(fStretchY), KelData(true), forSheet);
    if (forSheet) {
        // The size object is given pointers into this view's own fields, so it may be used just as
        // long as the view exists.
        listSizeProperty(table, new KelSizePropertyObject(false, this, &fWidth.fMinimum, &fWidth.fDesired,
                                                          &fWidth.fMaximum, &fHeight.fMinimum, &fHeight.fDesired,
                                                          &fHeight.fMaximum));
    } else {
        for (const SizeKey& s : kSizeKeys)
            table.setOrDefault(KelAtom(s.key), KelData((s.width ? fWidth : fHeight).*s.field), KelData(s.fallback),
                               forSheet);
    }
    return table;
}

void KelActiveXView::setProperties(KelTable& table, KelTable& parent, bool forSheet)
{
    KelView::setProperties(table, parent, forSheet);
    setBridgeProperties(table, parent, forSheet);
    fStretchX = static_cast<bool>(table.getOrDefault(kStretchX, KelData(true)));
    fStretchY = static_cast<bool>(table.getOrDefault(kStretchY, KelData(true)));
    if (forSheet) {
        readSizeProperty(table);
    } else {
        for (const SizeKey& s : kSizeKeys) {
            KelGeometry& sizes = s.width ? fWidth : fHeight;
            sizes.*s.field = static_cast<long>(table.getOrDefault(KelAtom(s.key), KelData(s.fallback)));
        }
    }
    // Comes last, so that the request is made with the new limits and stretch flags in place.
    requestNewBounds(this, false);
}

void KelActiveXView::setBounds(const KelRect& bounds, bool, bool, bool)
{
    // No window to move and nothing drawn: the rectangle is all there is.
    setBoundsValue(bounds);
}

bool KelActiveXView::canBeBiggerThanMax(KelAxis axis)
{
    return axis == kelYAxis ? fStretchY : fStretchX;
}

void KelActiveXView::mapParent(KelContainer* parent, KelTypedSeq*, KelTypedSeq*)
{
    if (parent)
        parent->initControlContainer();
}

bool KelActiveXView::handleTabIn()
{
    // The base class runs for its effects; its answer is dropped, and the tab is always declined.
    KelView::handleTabIn();
    return false;
}

KEL_GLUE_WITHOUT_MEMBERS(KelActiveXView, KelView, KEL_VIEWS)
