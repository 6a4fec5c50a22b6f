// The colour swatch: its sizes in pixels, its stored and sheet forms, and
// the filled rectangle it draws.
#include <colorvw.hpp>

#include "glue/viewsatomlist.hpp"

#include <shadeddc.hpp>
#include <sizeprop.hpp>
#include <viewsregister.hpp>

#include <table.hpp>

namespace {

const KelAtom kPrettyName("Color Area");
const KelAtom kColorWidth("Color Width");
const KelAtom kMaxColorWidth("Max Color Width");
const KelAtom kColorHeight("Color Height");
const KelAtom kMaxColorHeight("Max Color Height");

constexpr long kColorViewClassCode = 19;

// The stored sizes, 16-bit integers, with their defaults.
struct SizeKey {
    const KelAtom* key;
    long KelColorView::* member;
    short fallback;
};

// Both directions of the stored form walk this table, so a size added here is written and read
// alike. It also needs its own line in copySettings and, for the sheet, a place in the size
// property.
const SizeKey kSizeKeys[] = {
    { &kColorWidth, &KelColorView::fColorWidth, 40 },
    { &kMaxColorWidth, &KelColorView::fMaxColorWidth, 1600 },
    { &kColorHeight, &KelColorView::fColorHeight, 40 },
    { &kMaxColorHeight, &KelColorView::fMaxColorHeight, 1600 },
};

} // namespace

KelColorView::KelColorView()
{
    isControlView(true);
    setEditorView(true);
    borderIsShowing(true);
    fViewClassCode = kColorViewClassCode;
}

KelColorView::KelColorView(const KelColorView& other) : KelView(other), KelBridge(other)
{
    copySettings(other);
}

KelColorView& KelColorView::operator=(const KelColorView& other)
{
    // Assigning a swatch to itself returns before the compressor is made and before either base is
    // touched.
    if (&other == this)
        return *this;
    // Lives until the return, so it spans the copying of both bases and of the swatch's own
    // settings.
    KelProbeCompressor compress(*this, kelScopeDeep, true);
    KelView::operator=(other);
    KelBridge::operator=(other);
    copySettings(other);
    return *this;
}

KelColorView::~KelColorView()
{
    disconnect(true, true);
}

// Shared by the copy constructor and the assignment. It copies values only and neither asks for
// new bounds nor redraws.
void KelColorView::copySettings(const KelColorView& other)
{
    fColorWidth = other.fColorWidth;
    fMaxColorWidth = other.fMaxColorWidth;
    fColorHeight = other.fColorHeight;
    fMaxColorHeight = other.fMaxColorHeight;
    fColor = other.fColor;
}

KelString KelColorView::getPrettyName()
{
    return KelString(kPrettyName);
}

KelData KelColorView::getData()
{
    return KelData(0L);
}

void KelColorView::setColor(unsigned char red, unsigned char green, unsigned char blue)
{
    // Stored before the repaint is asked for, because draw() takes its colour from this field.
    fColor = KelColor(red, green, blue);
    invalidateDrawable(KelRect(0, 0, drawableWidth(), drawableHeight()), false);
    update();
}

void KelColorView::draw(KelRect area)
{
    KelShadedDC dc(*this, area, true);
    dc.setFilledColor(fColor);
    dc.setLineShadedHeight(0);
    dc.setLineThickness(0);
    // Fills the whole drawable, not just the area asked for, which is passed to the drawing
    // context alone.
    dc.fillRect(KelRect(0, 0, drawableWidth(), drawableHeight()));
}

KelTable& KelColorView::getProperties(bool sheet)
{
    KelTable& table = KelView::getProperties(sheet);
    getBridgeProperties(table, sheet);
    table.setOrDefault(kelAtomBorder, KelData(borderIsShowing()), KelData(true), sheet);
    // The sheet returns early and so never lists the four stored size keys. Its sizes come back
    // through readSizeProperty.
    if (sheet) {
        // One member stands for the minimum and the desired size of an axis.
        listSizeProperty(table, new KelSizePropertyObject(false, this, &fColorWidth, &fColorWidth, &fMaxColorWidth,
                                                          &fColorHeight, &fColorHeight, &fMaxColorHeight));
        return table;
    }
    for (const SizeKey& k : kSizeKeys)
        table.setOrDefault(*k.key, KelData(static_cast<short>(this->*k.member)), KelData(k.fallback), false);
    return table;
}

void KelColorView::setProperties(KelTable& instance, KelTable& local, bool sheet)
{
    KelView::setProperties(instance, local, sheet);
    setBridgeProperties(instance, local, sheet);
    // Here the older key wins when both are there.
    const KelAtom& borderKey = instance.entryExists(kelAtomShowBorder) ? kelAtomShowBorder : kelAtomBorder;
    borderIsShowing(static_cast<bool>(instance.getOrDefault(borderKey, KelData(true))));
    if (sheet) {
        readSizeProperty(instance);
    } else {
        // A missing key sets the default rather than keeping the present size. A table holding
        // only a Color Width of 60 gives 60, 1600, 40 and 1600.
        for (const SizeKey& k : kSizeKeys)
            this->*k.member = static_cast<short>(instance.getOrDefault(*k.key, KelData(k.fallback)));
    }
    // Comes last, when the border and the sizes that the new bounds depend on are in place.
    requestNewBounds(this, false);
}

// Of the swatch's own methods the function table names only setColor, and the argument list given
// here has to match its declaration.
KEL_FNOFT_H(KelColorView)
KEL_FNOFT_V(KelColorView, void, (unsigned char, unsigned char, unsigned char), 0)
KEL_FNOFT_T(KelColorView)
KEL_FNOFT_E(KelColorView, setColor, kelAdapter)
KEL_FNOFT_ET(KelColorView)
KEL_FNOPT_H(KelColorView, KelView, 1)
KEL_FNOPT_E(KelColorView, 0)
KEL_FNOPT_T(KelColorView)
KEL_FIOFT_H(KelColorView)
KEL_FIOFT_T(KelColorView)
KEL_FIOFT_ET(KelColorView)
KEL_FIOPT_H(KelColorView, KelView, 0)
KEL_FIOPT_T(KelColorView)

KEL_CTC(KelColorView, 0, KEL_VIEWS)
KEL_CREATE(KelColorView)
KEL_GET_MO(KelColorView)
