// The row painter's defaults: the drawing entry that turns a native item's
// action into the three drawing calls, and the do-nothing answers of
// everything else.
#include <owrdrow.hpp>

#include <viewsregister.hpp>

// Splits one native draw item into calls of drawFocus, drawRow and drawSelect, which are empty
// here and which a derived painter overrides. Two overloads share the name drawRow: the one taking
// the item structure reads its action and state bits and calls the one without it. The remaining
// answers are neutral: input handlers return 0, and the size calls leave the caller's point as it
// came. The list box pointer is the one field handled here, and a copy or an assignment takes it
// over, so both painters then name the same list box.
KelOwnerDrawRow::KelOwnerDrawRow(const KelOwnerDrawRow& other) : KelObject(other), fListView(other.fListView)
{
}

KelOwnerDrawRow& KelOwnerDrawRow::operator=(const KelOwnerDrawRow& other)
{
    // Leaves before the compressor exists, so assigning a painter to itself opens and closes
    // nothing.
    if (&other == this)
        return *this;
    // Lives until the return, so the base's assignment and the new list pointer both fall within
    // it.
    KelProbeCompressor compress(*this, kelScopeDeep, true);
    KelObject::operator=(other);
    fListView = other.fListView;
    return *this;
}

KelOwnerDrawRow::~KelOwnerDrawRow() = default;

void KelOwnerDrawRow::drawRow(CDC*, KelRef<KelObject>&, CRect&)
{
}

void KelOwnerDrawRow::drawRow(CDC* dc, LPDRAWITEMSTRUCT item, KelRef<KelObject>& object, CRect& rect)
{
    if (!item)
        return;
    if (item->itemAction & ODA_DRAWENTIRE) {
        // The focus frame goes under the row's own drawing.
        if (item->itemState & ODS_FOCUS)
            drawFocus(dc, object, rect, true);
        // Without the item argument this is the other overload, so the entry does not call itself.
        drawRow(dc, object, rect);
        drawSelect(dc, object, rect, (item->itemState & ODS_SELECTED) != 0);
    }
    // A separate test, not an else: an action holding both ODA_DRAWENTIRE and ODA_SELECT calls
    // drawSelect twice.
    if (item->itemAction & ODA_SELECT)
        drawSelect(dc, object, rect, (item->itemState & ODS_SELECTED) != 0);
    // Passes false when the focus has gone; a whole drawing never reports that, it just leaves the
    // call out.
    if (item->itemAction & ODA_FOCUS)
        drawFocus(dc, object, rect, (item->itemState & ODS_FOCUS) != 0);
}

void KelOwnerDrawRow::drawSelect(CDC*, KelRef<KelObject>&, CRect&, bool)
{
}

void KelOwnerDrawRow::drawFocus(CDC*, KelRef<KelObject>&, CRect&, bool)
{
}

void KelOwnerDrawRow::drawDropHint(CDC*, KelRef<KelObject>&, CRect&, bool, bool)
{
}

void KelOwnerDrawRow::getSize(KelRef<KelObject>&, KelPoint&)
{
}

void KelOwnerDrawRow::setSize(KelRef<KelObject>&, KelPoint&)
{
}

int KelOwnerDrawRow::fixedSize()
{
    return 1;
}

int KelOwnerDrawRow::mouseDoubleClick(UINT, CPoint)
{
    return 0;
}

int KelOwnerDrawRow::mouseDown(UINT, CPoint)
{
    return 0;
}

int KelOwnerDrawRow::mouseUp(UINT, CPoint)
{
    return 0;
}

void KelOwnerDrawRow::mouseMove(UINT, CPoint)
{
}

int KelOwnerDrawRow::keyDown(UINT, UINT, UINT)
{
    return 0;
}

int KelOwnerDrawRow::keyUp(UINT, UINT, UINT)
{
    return 0;
}

int KelOwnerDrawRow::keyChar(UINT, UINT, UINT)
{
    return 0;
}

void KelOwnerDrawRow::invalidate()
{
}

KelAtom KelOwnerDrawRow::getHelpContextString()
{
    return KEL_NIL_ATOM;
}

void KelOwnerDrawRow::setListView(KelOwnerDrawListbox* view)
{
    fListView = view;
}

KelOwnerDrawListbox* KelOwnerDrawRow::getListView()
{
    return fListView;
}

bool KelOwnerDrawRow::hasToolTipText(KelRef<KelObject>&)
{
    return false;
}

KelString KelOwnerDrawRow::getToolTipText(KelRef<KelObject>&)
{
    return KelString();
}

void KelOwnerDrawRow::mouseEnter(CPoint)
{
}

void KelOwnerDrawRow::mouseExit(CPoint)
{
}

KEL_GLUE_WITHOUT_MEMBERS(KelOwnerDrawRow, KelObject, KEL_VIEWS)
