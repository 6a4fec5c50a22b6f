// The menu views: an entry drawn as the native menu draws it (check mark
// and caption), whatever appearance its description gives; and the fixed
// separator between entries.
#include <menuview.hpp>

#include "glue/viewsatomlist.hpp"

#include <shadeddc.hpp>
#include <style.hpp>
#include <viewsregister.hpp>

#include <enumvalue.hpp>
#include <probeobj.hpp>
#include <table.hpp>

namespace {

const KelAtom kSameAsParent("Same As Parent");
const KelAtom kSeparatorViewName("Menu Separator View");
const KelAtom kSeparatorName("Menu Separator");
// The ten units left of the caption hold the check mark, whose strokes in draw run from x 1 to x
// 7. desiredDrawableWidth adds the same constant, so the measured width and the drawn caption stay
// in step.
constexpr long kCaptionX = 10;
constexpr long kSeparatorSize = 10;
constexpr long kSeparatorClassCode = 30;

// Pairs the number with its enumeration's atom, so that a table holds a typed enum value and not a
// bare long.
KelData enumValue(const KelAtom& enumeration, long value)
{
    return KelData(KelEnum(static_cast<_KelAtomRecord*>(enumeration), value));
}

} // namespace

// ==== KelMenuView ===================================================================================

KelMenuView::KelMenuView()
{
    setEditorView(true);
}

KelMenuView::KelMenuView(const KelMenuView& other)
    : KelDecoration(other), KelBridge(other), fMenuInteractorName(other.fMenuInteractorName), fMarked(other.fMarked)
{
    setEditorView(true);
}

KelMenuView& KelMenuView::operator=(const KelMenuView& other)
{
    if (&other == this)
        return *this;
    // Stays in scope until the return, so it spans both base assignments and the two member
    // copies.
    KelProbeCompressor hold(*this, kelScopeDeep, true);
    KelDecoration::operator=(other);
    KelBridge::operator=(other);
    fMenuInteractorName = other.fMenuInteractorName;
    fMarked = other.fMarked;
    return *this;
}

KelMenuView::~KelMenuView() = default;

// Starts from KelInteractor's table and adds the bridge's keys for both uses. The sheet then loses
// three keys and returns early; a stored description gains the type codes, both names and the show
// state.
KelTable& KelMenuView::getProperties(bool sheet)
{
    KelTable& table = KelInteractor::getProperties(sheet);
    getBridgeProperties(table, sheet);
    if (sheet) {
        table.delIfExists(kelAtomTabOrder);
        table.delIfExists(kelAtomHelpContextString);
        table.delIfExists(kelAtomToolTipText);
        return table;
    }
    table.set(kelAtomKelInteractorType, enumValue(kelAtomKelInteractorType, 0));
    table.set(kelAtomKelViewType, enumValue(kelAtomKelViewType, 2));
    table.set(kelAtomInteractorName, KelData(getInteractorName()));
    table.set(kelAtomMenuInteractorName, KelData(fMenuInteractorName));
    table.set(kelAtomShowState, KelData(KelInteractor::state(kelShowState)));
    return table;
}

void KelMenuView::setProperties(KelTable& instance, KelTable& local, bool sheet)
{
    // Copied before the base reads the description, because the comparison further down needs the
    // old caption.
    const KelString before = getTitle();
    KelInteractor::setProperties(instance, local, sheet);
    setBridgeProperties(instance, local, sheet);
    // No frame of any kind: an entry looks like the native menu's.
    borderIsShowing(false);
    borderHeightIsShowing(false);
    marginIsShowing(false);
    internalMarginIsShowing(false);
    titleIsShowing(false);
    // Set after KelInteractor::setProperties has run, so this style and the frame switches above
    // win over what the description held.
    fStyleName = kSameAsParent;
    setStyle(KelStyle::getStyleByIndex(0));
    calcOrientation(kelHorizontal);
    // Only a changed caption makes the parent work out new bounds, and a view without a parent
    // skips the request.
    if (!(getTitle() == before))
        if (KelView* parent = getParentView())
            parent->requestNewBounds(this, false);
    // A stored description replaces a label that is already set; the sheet fills in only a nil
    // one.
    if (!sheet || fConfiguredName == KEL_NIL_ATOM)
        fConfiguredName = fMenuInteractorName;
}

// A caption measured at 42 gives 52. Without a style the text counts as 0 and only the mark's
// column of 10 remains.
long KelMenuView::desiredDrawableWidth()
{
    KelStyle* style = getStyle();
    return (style ? style->textWidth(getTitle(), -1, false) : 0) + kCaptionX;
}

long KelMenuView::desiredDrawableHeight()
{
    KelStyle* style = getStyle();
    return style ? style->textHeight() : 0;
}

void KelMenuView::draw(KelRect area)
{
    KelShadedDC dc(*this, area, true);
    // In a drawable height of 16 the short stroke falls from (1, 10) to (4, 13) and the long one
    // rises from there to (7, 2), left of the caption.
    if (fMarked) {
        const long h = drawableHeight();
        dc.setLineThickness(2);
        dc.drawLine(KelPoint(1, h - 6), KelPoint(4, h - 3));
        dc.drawLine(KelPoint(4, h - 3), KelPoint(7, 2));
    }
    dc.drawText(getTitle(), KelPoint(kCaptionX, 0));
}

// ==== KelMenuSepView ================================================================================

KelMenuSepView::KelMenuSepView()
{
    fViewClassCode = kSeparatorClassCode;
}

KelMenuSepView& KelMenuSepView::operator=(const KelMenuSepView& other)
{
    if (&other == this)
        return *this;
    KelProbeCompressor hold(*this, kelScopeDeep, true);
    KelGlueView::operator=(other);
    return *this;
}

KelMenuSepView::~KelMenuSepView() = default;

KelTable& KelMenuSepView::getProperties(bool sheet)
{
    KelTable& table = KelInteractor::getProperties(sheet);
    // The sheet gets the interactor's table unchanged; a stored one also carries the type codes
    // and the separator's name.
    if (!sheet) {
        table.set(kelAtomKelInteractorType, enumValue(kelAtomKelInteractorType, 0));
        table.set(kelAtomKelViewType, enumValue(kelAtomKelViewType, 1));
        table.set(kelAtomMenuInteractorName, KelData(kSeparatorName));
    }
    return table;
}

void KelMenuSepView::setProperties(KelTable& instance, KelTable& local, bool sheet)
{
    KelInteractor::setProperties(instance, local, sheet);
    // Name, frame, style and size are forced after the base has read the description, so these
    // values win over its own.
    setInteractorName(kSeparatorViewName);
    borderIsShowing(false);
    marginIsShowing(false);
    internalMarginIsShowing(false);
    titleIsShowing(false);
    fStyleName = kelAtomSystem;
    setStyle(KelStyle::getStyleByName(kelAtomSystem));
    calcOrientation(kelHorizontal);
    setGlueAttributes(false, true, kSeparatorSize, kSeparatorSize, kSeparatorSize, true);
    if (!sheet || fConfiguredName == KEL_NIL_ATOM)
        fConfiguredName = kSeparatorName;
    // Requested on each call, without the caption comparison that KelMenuView makes first.
    requestNewBounds(this, false);
}

KelString KelMenuSepView::getPrettyName()
{
    return KelString("Menu Separator", 0);
}

KEL_GLUE_WITHOUT_MEMBERS(KelMenuView, KelDecoration, KEL_VIEWS)
KEL_GLUE_WITHOUT_MEMBERS(KelMenuSepView, KelGlueView, KEL_VIEWS)
