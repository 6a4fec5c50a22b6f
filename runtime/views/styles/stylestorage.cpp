// The attribute record's own members, the owner of a GDI object, and the
// stock null pen and brush, fetched when the library loads.
#include <stylestorage.hpp>

#include <cstdlib>

HPEN KelStyleStorage::nullPen = static_cast<HPEN>(GetStockObject(NULL_PEN));
HBRUSH KelStyleStorage::nullBrush = static_cast<HBRUSH>(GetStockObject(NULL_BRUSH));

namespace {

template <class H>
void deleteIfCreated(bool& created, H& object)
{
    if (!created)
        return;
    if (object)
        DeleteObject(object);
    created = false;
}

} // namespace

// Every field starts at zero: a context or a view with no style draws and
// measures with this record as it stands, and a stray height would have its
// boxes drawn that many times.
KelStyleStorage::KelStyleStorage()
    : fLineThickness(0), fLineHeight(0), fFilledHeight(0), fTextHeight(0), fBorderThickness(0), fLineType(0),
      fComputeShading(false), fLinePenCreated(false), fLineHilightPenCreated(false), fLineShadowPenCreated(false),
      fFilledBrushCreated(false), fFilledHilightCreated(false), fFilledShadowCreated(false), fDisplayFilled(false),
      fFilledIsPattern(false), fLinePen(nullptr), fLineHilightPen(nullptr), fLineShadowPen(nullptr),
      fFilledHilightPen(nullptr), fFilledShadowPen(nullptr), fFilledHilightBrush(nullptr),
      fFilledShadowBrush(nullptr), fFilledBrush(nullptr), fCtrlFilledBrush(nullptr), fTextColorRef(0),
      fTextHilightColorRef(0), fTextShadowColorRef(0)
{
}

KelStyleStorage::~KelStyleStorage()
{
    purgeChangedObjects();
}

short KelStyleStorage::lineSize() const
{
    return static_cast<short>(fLineThickness + 2 * std::labs(fLineHeight));
}

short KelStyleStorage::filledSize() const
{
    return static_cast<short>(std::labs(fFilledHeight));
}

void KelStyleStorage::purgeChangedObjects()
{
    deleteIfCreated(fLinePenCreated, fLinePen);
    deleteIfCreated(fLineHilightPenCreated, fLineHilightPen);
    deleteIfCreated(fLineShadowPenCreated, fLineShadowPen);
    if (fFilledHilightCreated) {
        bool pen = true;
        deleteIfCreated(fFilledHilightCreated, fFilledHilightBrush);
        deleteIfCreated(pen, fFilledHilightPen);
    }
    deleteIfCreated(fFilledBrushCreated, fFilledBrush);
    if (fFilledShadowCreated) {
        bool pen = true;
        deleteIfCreated(fFilledShadowCreated, fFilledShadowBrush);
        deleteIfCreated(pen, fFilledShadowPen);
    }
}

void KelStyleStorage::deleteObjects()
{
    for (HGDIOBJ object : { static_cast<HGDIOBJ>(fLinePen), static_cast<HGDIOBJ>(fLineHilightPen),
                            static_cast<HGDIOBJ>(fLineShadowPen), static_cast<HGDIOBJ>(fFilledHilightPen),
                            static_cast<HGDIOBJ>(fFilledShadowPen), static_cast<HGDIOBJ>(fFilledHilightBrush),
                            static_cast<HGDIOBJ>(fFilledShadowBrush), static_cast<HGDIOBJ>(fFilledBrush) }) {
        if (object)
            DeleteObject(object);
    }
}

KelHandle::~KelHandle()
{
    if (fHandle)
        DeleteObject(static_cast<HGDIOBJ>(fHandle));
}

KelHandle& KelHandle::operator=(const KelHandle& other)
{
    if (&other == this)
        return *this;
    if (fHandle)
        DeleteObject(static_cast<HGDIOBJ>(fHandle));
    fHandle = other.fHandle;
    return *this;
}
