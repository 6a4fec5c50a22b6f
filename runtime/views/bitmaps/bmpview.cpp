// The bitmap view and the bitmap bar: bitmaps drawn at the view's origin,
// taken from the properties.
#include <bmpview.hpp>

#include <shadeddc.hpp>
#include <viewsregister.hpp>

#include "glue/viewsatomlist.hpp"

#include <table.hpp>

namespace {

const KelAtom kBitmapInteractorName("Bitmap");
const KelAtom kBarInteractorName("Bitmap Bar");
const KelAtom kCompanyBitmap("companyBitmap");
const char* const kBitmapViewPrettyName = "Picture (unconnected)";
constexpr long kBitmapViewClassCode = 13;
constexpr DWORD kSourceCopy = 0xCC0020;

// The bitmap every view starts with; the resource list keeps one object of
// the name, so all views share it.
KelRef<KelBitmap> companyBitmap()
{
    return KelRef<KelBitmap>(KelBitmap::getResource(kCompanyBitmap));
}

long widthOf(const KelRef<KelBitmap>& bitmap)
{
    return bitmap ? bitmap->getWidth() : 0;
}

long heightOf(const KelRef<KelBitmap>& bitmap)
{
    return bitmap ? bitmap->getHeight() : 0;
}

// The bitmap a value names, else the default.
KelRef<KelBitmap> bitmapOf(const KelData& value)
{
    if (value.getType() == kelObjectType || value.getType() == kelBitmapType) {
        if (auto* bitmap = dynamic_cast<KelBitmap*>(static_cast<KelProbeObject*>(value)))
            return KelRef<KelBitmap>(bitmap);
    }
    const KelAtom name(value);
    if (name == KEL_NIL_ATOM)
        return companyBitmap();
    return KelRef<KelBitmap>(KelBitmap::getResource(name));
}

// An empty reference is written as an empty bitmap's value.
KelData valueOf(const KelRef<KelBitmap>& bitmap)
{
    KelData value;
    if (bitmap)
        bitmap->getKelData(value);
    else
        KelBitmap().getKelData(value);
    return value;
}

KelRef<KelBitmap> readBitmap(KelTable& table, const KelAtom& key)
{
    KelData value;
    return table.get(key, value) ? bitmapOf(value) : companyBitmap();
}

} // namespace

// ==== the bitmap view

KelBitmapView::KelBitmapView() : fPicture(companyBitmap())
{
    setInteractorName(kBitmapInteractorName);
    fViewClassCode = kBitmapViewClassCode;
}

KelBitmapView::KelBitmapView(const KelBitmapView& other) : KelStretchDecoration(other), fPicture(other.fPicture)
{
}

KelBitmapView& KelBitmapView::operator=(const KelBitmapView& other)
{
    if (&other == this)
        return *this;
    KelProbeCompressor compress(*this, kelScopeDeep, true);
    KelStretchDecoration::operator=(other);
    fPicture = other.fPicture;
    return *this;
}

KelBitmapView::~KelBitmapView() = default;

KelString KelBitmapView::getPrettyName()
{
    return KelString(kBitmapViewPrettyName);
}

long KelBitmapView::fixedSize(bool horizontal)
{
    return horizontal ? widthOf(fPicture) : heightOf(fPicture);
}

void KelBitmapView::draw(KelRect area)
{
    if (!fPicture)
        return;
    const long width = drawableWidth();
    const long height = drawableHeight();
    if (!stretchable && (width < fPicture->getWidth() || height < fPicture->getHeight())) {
        // A parent that cannot grow the view would lay it out small again
        // and repaint it: one request per bitmap ends that loop.
        if (fBoundsAskedFor != fPicture) {
            fBoundsAskedFor = fPicture;
            requestNewBounds(this, false);
            return;
        }
    } else {
        fBoundsAskedFor = KelRef<KelBitmap>();
    }
    KelShadedDC dc(*this, area, true);
    if (stretchable)
        dc.drawStretchedBitmap(KelRect(0, 0, width, height), fPicture, kSourceCopy);
    else
        dc.drawBitmap(KelPoint(0, 0), fPicture, kSourceCopy);
}

KelTable& KelBitmapView::getProperties(bool forSheet)
{
    KelTable& table = KelStretchDecoration::getProperties(forSheet);
    table.set(kelAtomBitmap, valueOf(fPicture));
    return table;
}

void KelBitmapView::setProperties(KelTable& table, KelTable& parent, bool forSheet)
{
    KelStretchDecoration::setProperties(table, parent, forSheet);
    fPicture = readBitmap(table, kelAtomBitmap);
    requestNewBounds(this, false);
}

// ==== the bitmap bar

KelBitmapBar::KelBitmapBar() : fBackground(companyBitmap()), fForeground(companyBitmap())
{
    setInteractorName(kBarInteractorName);
    fBorderIsShowing = true;
    fFilledIsShowing = false;
}

KelBitmapBar::KelBitmapBar(const KelBitmapBar& other)
    : KelView(other), fBackground(other.fBackground), fForeground(other.fForeground)
{
}

KelBitmapBar& KelBitmapBar::operator=(const KelBitmapBar& other)
{
    if (&other == this)
        return *this;
    KelProbeCompressor compress(*this, kelScopeDeep, true);
    KelView::operator=(other);
    fBackground = other.fBackground;
    fForeground = other.fForeground;
    return *this;
}

KelBitmapBar::~KelBitmapBar() = default;

long KelBitmapBar::desiredDrawableWidth()
{
    return widthOf(fBackground);
}

long KelBitmapBar::desiredDrawableHeight()
{
    return heightOf(fBackground);
}

void KelBitmapBar::draw(KelRect area)
{
    if (fBackground) {
        KelShadedDC dc(*this, area, true);
        dc.drawBitmap(KelPoint(0, 0), fBackground, kSourceCopy);
    }
    KelView::draw(area);
}

void KelBitmapBar::drawArea(KelRect& r, KelShadedDC& dc)
{
    const KelPoint source(r.left, r.top);
    if (fForeground)
        dc.drawBitmap(r, fForeground, source, kSourceCopy);
    if (fBackground)
        dc.drawBitmap(r, fBackground, source, kSourceCopy);
}

KelTable& KelBitmapBar::getProperties(bool forSheet)
{
    KelTable& table = KelView::getProperties(forSheet);
    table.delIfExists(kelAtomStepSize);
    table.delIfExists(kelAtomPageSize);
    table.delIfExists(kelAtomTrackThumb);
    const KelData company = valueOf(companyBitmap());
    table.setOrDefault(kelAtomBackgroundBitmap, valueOf(fBackground), company, forSheet);
    table.setOrDefault(kelAtomForegroundBitmap, valueOf(fForeground), company, forSheet);
    table.delIfExists(kelAtomBarColor);
    return table;
}

void KelBitmapBar::setProperties(KelTable& table, KelTable& parent, bool forSheet)
{
    KelView::setProperties(table, parent, forSheet);
    fBackground = readBitmap(table, kelAtomBackgroundBitmap);
    fForeground = readBitmap(table, kelAtomForegroundBitmap);
    table.delIfExists(kelAtomBarColor);
    requestNewBounds(this, false);
}

KEL_GLUE_WITHOUT_MEMBERS(KelBitmapView, KelStretchDecoration, KEL_VIEWS)
KEL_GLUE_WITHOUT_MEMBERS(KelBitmapBar, KelView, KEL_VIEWS)
