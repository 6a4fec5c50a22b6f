// The icon decoration and the icon view: an icon drawn at the view's
// origin, taken from the properties or from the editor.
#include <iconview.hpp>

#include <drawcontext.hpp>
#include <shadeddc.hpp>
#include <viewsregister.hpp>

#include <table.hpp>

#include <platform/window.hpp>

namespace {

// Draws one icon and sizes itself to it, first as an unconnected decoration and then as a view
// bound to data. Both get their icon through iconOf, which accepts an object, an icon value or a
// resource name: the decoration calls it from setProperties, the view also from receiveFromEditor.
// fIcon is the state they share, and the size methods, drawing and property output read it without
// a null test. A change of icon ends in a request for new bounds or, at equal size, in a repaint.
const KelAtom kIconKey("Icon");
const KelAtom kInteractorName("Icon");
const KelAtom kCompanyIcon("companyIcon");
const char* const kDecorationPrettyName = "Icon (unconnected)";
const char* const kViewPrettyName = "Icon";
constexpr long kIconViewClassCode = 25;

// Makes a new object at each call, so two nil icons are never the same object and cannot be
// compared by pointer.
KelRef<KelIcon> nilIcon()
{
    return KelRef<KelIcon>(new KelIcon);
}

// The icon a value names; the nil icon for a value that names none.
KelRef<KelIcon> iconOf(const KelData& value)
{
    // An icon value carries the object it names; an object value may hold
    // one.
    if (value.getType() == kelObjectType || value.getType() == kelIconType) {
        // An object that is not an icon ends as the nil icon just below. An icon value whose
        // object is no KelIcon goes on instead to the lookup by name.
        if (auto* icon = dynamic_cast<KelIcon*>(static_cast<KelProbeObject*>(value)))
            return KelRef<KelIcon>(icon);
        if (value.getType() == kelObjectType)
            return nilIcon();
    }
    const KelAtom name(value);
    if (name == KEL_NIL_ATOM)
        return nilIcon();
    return KelRef<KelIcon>(KelIcon::getResource(name));
}

KelData valueOf(const KelIcon& icon)
{
    KelData value;
    icon.getKelData(value);
    return value;
}

} // namespace

// ==== the decoration

KelIconDecoration::KelIconDecoration() : fIcon(KelIcon::getResource(kCompanyIcon))
{
    setInteractorName(kInteractorName);
    // The resource lookup can leave the handle empty. The nil icon takes its place because the
    // size methods dereference fIcon unasked.
    if (!fIcon)
        fIcon = nilIcon();
}

KelIconDecoration::KelIconDecoration(const KelIconDecoration& other) : KelDecoration(other), fIcon(other.fIcon)
{
}

KelIconDecoration& KelIconDecoration::operator=(const KelIconDecoration& other)
{
    if (&other == this)
        return *this;
    KelProbeCompressor compress(*this, kelScopeDeep, true);
    KelDecoration::operator=(other);
    fIcon = other.fIcon;
    return *this;
}

KelIconDecoration::~KelIconDecoration() = default;

KelString KelIconDecoration::getPrettyName()
{
    return KelString(kDecorationPrettyName);
}

long KelIconDecoration::desiredDrawableWidth()
{
    const long width = fIcon->getWidth();
    // An icon without a width would give the view no room during a rearrangement, so the system's
    // icon width stands in then. Outside one the width stays 0, and an icon 48 wide reports 48 in
    // both cases.
    if (width == 0 && viewIsRearranging())
        return GetSystemMetrics(SM_CXICON);
    return width;
}

long KelIconDecoration::desiredDrawableHeight()
{
    const long height = fIcon->getHeight();
    if (height == 0 && viewIsRearranging())
        return GetSystemMetrics(SM_CYICON);
    return height;
}

void KelIconDecoration::draw(KelRect area)
{
    KelShadedDC dc(*this, area, true);
    dc.drawIcon(KelPoint(0, 0), fIcon);
}

KelTable& KelIconDecoration::getProperties(bool sheet)
{
    KelTable& table = KelDecoration::getProperties(sheet);
    // Values carry the object they name, so two nil icons' values differ:
    // an icon that names nothing is written as the default itself.
    const KelData value = valueOf(*fIcon);
    // For an icon without a name the value is passed as its own default, which makes the two equal
    // by construction.
    table.setOrDefault(kIconKey, value, fIcon->getName() == KEL_NIL_ATOM ? value : valueOf(KelIcon()), sheet);
    return table;
}

void KelIconDecoration::setProperties(KelTable& instance, KelTable& local, bool sheet)
{
    KelDecoration::setProperties(instance, local, sheet);
    KelData value;
    // A missing key resets the icon to nil rather than keeping the present one. This mirrors
    // getProperties, whose default is the nil icon, and also replaces the icon the constructor
    // loaded.
    fIcon = instance.get(kIconKey, value) ? iconOf(value) : nilIcon();
    requestNewBounds(this, false);
}

// ==== the view bound to data

KelIconView::KelIconView()
{
    setEditorView(true);
    isControlView(true);
    fViewClassCode = kIconViewClassCode;
}

// The bridge is default-constructed, so a copy takes over the icon but not the source's binding to
// data. Assignment likewise leaves the target's bridge as it was.
KelIconView::KelIconView(const KelIconView& other) : KelIconDecoration(other), KelBridge()
{
    setEditorView(true);
}

KelIconView& KelIconView::operator=(const KelIconView& other)
{
    if (&other == this)
        return *this;
    KelProbeCompressor compress(*this, kelScopeDeep, true);
    KelIconDecoration::operator=(other);
    return *this;
}

KelIconView::~KelIconView() = default;

KelString KelIconView::getPrettyName()
{
    return KelString(kViewPrettyName);
}

KelTable& KelIconView::getProperties(bool sheet)
{
    KelTable& table = KelIconDecoration::getProperties(sheet);
    getBridgeProperties(table, sheet);
    return table;
}

void KelIconView::setProperties(KelTable& instance, KelTable& local, bool sheet)
{
    // The decoration's properties come first, then the bridge's, in the same order as
    // getProperties collects them.
    KelIconDecoration::setProperties(instance, local, sheet);
    setBridgeProperties(instance, local, sheet);
}

void KelIconView::receiveFromEditor(const KelData& value)
{
    // Both sizes must be read before fIcon is replaced. Going from 32 by 32 to another 32 by 32
    // icon repaints in place; going to 16 by 16 asks for new bounds.
    const long oldWidth = fIcon->getWidth();
    const long oldHeight = fIcon->getHeight();
    fIcon = iconOf(value);
    if (fIcon->getWidth() == oldWidth && fIcon->getHeight() == oldHeight) {
        invalidateDrawable(true);
        update();
        return;
    }
    requestNewBounds(this, false);
}

KEL_GLUE_WITHOUT_MEMBERS(KelIconDecoration, KelDecoration, KEL_VIEWS)
KEL_GLUE_WITHOUT_MEMBERS(KelIconView, KelIconDecoration, KEL_VIEWS)
