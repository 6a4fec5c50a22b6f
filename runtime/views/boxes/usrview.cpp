// The user view: its sizes from its properties and its binding as a bridge.
#include <usrview.hpp>

#include <sizeprop.hpp>
#include <viewsregister.hpp>

#include "glue/viewsatomlist.hpp"

#include <table.hpp>

namespace {

// These two names are the ones getProperties writes. setProperties also accepts the kelAtom names
// for the same settings.
const KelAtom kStretchableInX("Stretchable In X");
const KelAtom kStretchableInY("Stretchable In Y");
const KelAtom kGenericEditor("KelEditor");

// One row ties a property name to its fallback and to the KelGeometry field it fills. Reading and
// writing walk the same rows, so the default used for both cannot drift apart. The name is held by
// address and read only when a table is used.
struct DimensionKey {
    const KelAtom* key;
    long fallback;
    long KelGeometry::*field;
};

} // namespace

KelUserView::KelUserView()
{
    setEditorView(true);
}

// A mark other than KEL_NIL_ATOM makes makeEditor replace whatever editor name the view has.
KelUserView::KelUserView(const KelAtom& editorMark) : fEditorMark(editorMark)
{
    setEditorView(true);
}

// The bridge part starts fresh instead of being copied, and copySettings leaves the editor mark
// out, so a copy begins with neither.
KelUserView::KelUserView(const KelUserView& other) : KelView(other), KelBridge()
{
    copySettings(other);
    setEditorView(true);
}

KelUserView& KelUserView::operator=(const KelUserView& other)
{
    if (&other == this)
        return *this;
    // The compressor lives until the function returns and so spans both the base assignment and
    // the copying of the sizes.
    KelProbeCompressor compress(*this, kelScopeDeep, true);
    KelView::operator=(other);
    copySettings(other);
    return *this;
}

KelUserView::~KelUserView() = default;

// Shared by the copy constructor and the assignment. fEditorMark is left out on purpose of both
// paths: an assigned view keeps its own mark, and a copied one has none.
void KelUserView::copySettings(const KelUserView& other)
{
    fXStretchable = other.fXStretchable;
    fYStretchable = other.fYStretchable;
    fXDimension = other.fXDimension;
    fYDimension = other.fYDimension;
}

// ==== sizes ========================================================================================

long KelUserView::getFixedSize(bool horizontal)
{
    // On an axis that does not stretch this one number serves as minimum, desired and maximum. The
    // stored minimum and maximum stay untouched and count again once the axis stretches.
    return horizontal ? fXDimension.fDesired : fYDimension.fDesired;
}

long KelUserView::minDrawableWidth()
{
    return fXStretchable ? fXDimension.fMinimum : getFixedSize(true);
}

long KelUserView::desiredDrawableWidth()
{
    return fXStretchable ? fXDimension.fDesired : getFixedSize(true);
}

long KelUserView::maxDrawableWidth()
{
    return fXStretchable ? fXDimension.fMaximum : getFixedSize(true);
}

long KelUserView::minDrawableHeight()
{
    return fYStretchable ? fYDimension.fMinimum : getFixedSize(false);
}

long KelUserView::desiredDrawableHeight()
{
    return fYStretchable ? fYDimension.fDesired : getFixedSize(false);
}

long KelUserView::maxDrawableHeight()
{
    return fYStretchable ? fYDimension.fMaximum : getFixedSize(false);
}

// Every setter ends here after storing its value. Outside a container the value is simply kept,
// and no layout is requested.
void KelUserView::relayout()
{
    if (getParentContainer())
        requestNewBounds(this, false);
}

void KelUserView::setXStretchable(bool on)
{
    fXStretchable = on;
    relayout();
}

void KelUserView::setYStretchable(bool on)
{
    fYStretchable = on;
    relayout();
}

void KelUserView::setXDimension(KelGeometry dimension)
{
    fXDimension = dimension;
    relayout();
}

void KelUserView::setYDimension(KelGeometry dimension)
{
    fYDimension = dimension;
    relayout();
}

// Both axes are stored before the single request, so the parent never lays out with one new and
// one old dimension, as it could after two separate setters.
void KelUserView::setBothDimensions(KelGeometry x, KelGeometry y)
{
    fXDimension = x;
    fYDimension = y;
    relayout();
}

// ==== properties and the editor ====================================================================

namespace {

// The six dimension properties, in the order they are written.
const DimensionKey kXKeys[] = {
    { &kelAtomMinWidth, 50, &KelGeometry::fMinimum },
    { &kelAtomDesiredWidth, 150, &KelGeometry::fDesired },
    { &kelAtomMaxWidth, 800, &KelGeometry::fMaximum },
};
const DimensionKey kYKeys[] = {
    { &kelAtomMinHeight, 50, &KelGeometry::fMinimum },
    { &kelAtomDesiredHeight, 150, &KelGeometry::fDesired },
    { &kelAtomMaxHeight, 800, &KelGeometry::fMaximum },
};

} // namespace

// The base and the bridge read their own entries first; the sizes follow, and the layout request
// comes last.
void KelUserView::setProperties(KelTable& descriptor, KelTable& local, bool forSheet)
{
    KelView::setProperties(descriptor, local, forSheet);
    setBridgeProperties(descriptor, local, forSheet);
    // An entry under either name is accepted, and with neither present the axis stretches.
    fXStretchable =
        static_cast<bool>(propertyNameChanged(kelAtomStretchableInX, kStretchableInX, descriptor, KelData(true)));
    fYStretchable =
        static_cast<bool>(propertyNameChanged(kelAtomStretchableInY, kStretchableInY, descriptor, KelData(true)));
    // A property sheet carries the sizes as one combined property, while the stored form has six
    // separate entries, each with its own fallback.
    if (forSheet) {
        readSizeProperty(descriptor);
    } else {
        for (const DimensionKey& k : kXKeys)
            fXDimension.*k.field = static_cast<long>(descriptor.getOrDefault(*k.key, KelData(k.fallback)));
        for (const DimensionKey& k : kYKeys)
            fYDimension.*k.field = static_cast<long>(descriptor.getOrDefault(*k.key, KelData(k.fallback)));
    }
    // Asked once, after all the fields are in place, so the layout works from the complete new
    // set.
    requestNewBounds(this, false);
}

KelTable& KelUserView::getProperties(bool forSheet)
{
    KelTable& table = KelView::getProperties(forSheet);
    getBridgeProperties(table, forSheet);
    table.setOrDefault(kStretchableInX, KelData(fXStretchable), KelData(true), forSheet);
    table.setOrDefault(kStretchableInY, KelData(fYStretchable), KelData(true), forSheet);
    if (forSheet) {
        // The size object receives the addresses of the view's own six fields, so those pointers
        // are good only as long as this view exists.
        listSizeProperty(table, new KelSizePropertyObject(false, this, &fXDimension.fMinimum, &fXDimension.fDesired,
                                                          &fXDimension.fMaximum, &fYDimension.fMinimum,
                                                          &fYDimension.fDesired, &fYDimension.fMaximum));
        return table;
    }
    // The fields themselves are written, not the sizes the view reports. A fixed axis therefore
    // keeps its minimum and maximum through storing and reading.
    for (const DimensionKey& k : kXKeys)
        table.setOrDefault(*k.key, KelData(fXDimension.*k.field), KelData(k.fallback), forSheet);
    for (const DimensionKey& k : kYKeys)
        table.setOrDefault(*k.key, KelData(fYDimension.*k.field), KelData(k.fallback), forSheet);
    return table;
}

KelEditor* KelUserView::makeEditor(KelSeq* accelerators, KelRef<KelObject>& object, const KelAtom& className,
                                   long index)
{
    // The name must be replaced before the bridge makes the editor, because the bridge works from
    // the name the view holds at that moment.
    if (fEditorMark != KEL_NIL_ATOM)
        setEditorName(kGenericEditor);
    return KelBridge::makeEditor(accelerators, object, className, index);
}

KEL_GLUE_WITHOUT_MEMBERS(KelUserView, KelView, KEL_VIEWS)
