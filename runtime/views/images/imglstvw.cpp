// The image-list view: its cells, the frame around the current image, and
// the mouse and arrow keys that move the frame.
#include <imglstvw.hpp>

#include <bulletin.hpp>
#include <drawcontext.hpp>
#include <inputinfo.hpp>
#include <shadeddc.hpp>
#include <style.hpp>
#include <viewsregister.hpp>

#include <table.hpp>

#include <algorithm>

#include <platform/afx_dc.hpp>
#include <platform/input.hpp>
#include <platform/messages.hpp>

namespace {

const KelAtom kNoneName("(None)");

// Cell k (0 the empty cell) has its left edge at kMargin + k * (w + kMargin).
constexpr long kMargin = 8;
// The frame lies this far outside the image.
constexpr long kFrameOutset = 6;
constexpr long kEmptyWidth = 100;
constexpr long kEmptyHeight = 40;

} // namespace

bool KelImageListView::fFrameAssignable = true;

KelImageListView::KelImageListView() = default;

KelImageListView::KelImageListView(const KelImageListView& other)
    : KelView(other), KelBridge(), fCurrentFrame(static_cast<long>(other.fCurrentFrame)), fImageList(other.fImageList)
{
}

KelImageListView& KelImageListView::operator=(const KelImageListView& other)
{
    if (&other == this)
        return *this;
    KelProbeCompressor compress(*this, kelScopeDeep, true);
    KelView::operator=(other);
    fCurrentFrame = static_cast<long>(other.fCurrentFrame);
    fImageList = other.fImageList;
    return *this;
}

KelImageListView::~KelImageListView() = default;

long KelImageListView::imageCount()
{
    CImageList* list = fImageList.getImageList();
    return list ? list->GetImageCount() : 0;
}

KelRect KelImageListView::cellRect(long frame)
{
    const long w = fImageList.getImageWidth(0);
    const long h = fImageList.getImageHeight(0);
    const long left = kMargin + (frame + 1) * (w + kMargin);
    return KelRect(left, kMargin, left + w, kMargin + h);
}

long KelImageListView::desiredDrawableWidth()
{
    if (!hasImages())
        return kEmptyWidth;
    const long n = imageCount();
    return (n + 1) * fImageList.getImageWidth(0) + kMargin * n + 2 * kMargin;
}

long KelImageListView::desiredDrawableHeight()
{
    if (!hasImages())
        return kEmptyHeight;
    return fImageList.getImageHeight(0) + 2 * kMargin;
}

void KelImageListView::draw(KelRect area)
{
    KelShadedDC dc(*this, area, true);
    if (!hasImages())
        return;
    CImageList* list = fImageList.getImageList();
    CDC* context = CDC::FromHandle(dc.getSystemContext());
    const long n = imageCount();
    const long current = fCurrentFrame;
    for (long k = 0; k <= n; ++k) {
        const KelRect cell = cellRect(k - 1);
        if (k > 0)
            list->Draw(context, static_cast<int>(k - 1), POINT { static_cast<int>(cell.left), static_cast<int>(cell.top) },
                       ILD_NORMAL);
        if (k != current + 1)
            continue;
        KelRect frame = cell;
        frame.inflate(KelPoint(kFrameOutset, kFrameOutset));
        dc.setDisplayFilled(false);
        dc.setLineThickness(2);
        dc.setLineShadedHeight(2);
        if (KelStyle* style = getStyle())
            dc.setLineColor(style->getButtonFaceColor());
        dc.drawRect(frame);
    }
}

void KelImageListView::invalidateCell(long frame)
{
    KelRect cell = cellRect(frame);
    cell.inflate(KelPoint(kFrameOutset, kFrameOutset));
    invalidateDrawable(cell, true);
}

void KelImageListView::setCurrentFrame(long frame)
{
    if (!hasImages() || !fFrameAssignable)
        return;
    const long old = fCurrentFrame;
    // A frame without a cell is refused, so the frame is always -1 or an
    // image, whoever sets it.
    if (frame == old || frame < -1 || frame >= imageCount())
        return;
    if (old >= -1 && old <= imageCount())
        invalidateCell(old);
    invalidateCell(frame);
    fFrameAssignable = false;
    try {
        fCurrentFrame = frame;
    } catch (...) {
        fFrameAssignable = true;
        throw;
    }
    fFrameAssignable = true;
    showCurrentFrame();
    update();
}

void KelImageListView::showCurrentFrame()
{
    auto* board = dynamic_cast<KelBulletinBoard*>(getParentContainer());
    const long frame = fCurrentFrame;
    if (fShowingFrame || !board || !board->GetSafeHwnd() || !hasImages() || frame < -1 || frame >= imageCount())
        return;
    // The board's own width less its window's edges and bar: while a layout
    // is under way the window is placed only when the layout ends.
    RECT window {};
    RECT client {};
    ::GetWindowRect(board->GetSafeHwnd(), &window);
    ::GetClientRect(board->GetSafeHwnd(), &client);
    const long visible = board->drawableWidth() - ((window.right - window.left) - (client.right - client.left));
    if (visible <= 0)
        return;
    const long origin = getDrawableOffset().x;
    const KelRect cell = cellRect(frame);
    const long left = origin + cell.left - kFrameOutset;
    const long right = origin + cell.right + kFrameOutset;
    long shift = 0;
    if (right > visible)
        shift = right - visible;
    if (left - shift < 0)
        shift = left;
    // Never past either end of the row.
    shift = std::min(shift, getBounds().right - visible);
    shift = std::max(shift, getBounds().left);
    if (shift == 0)
        return;
    fShowingFrame = true;
    board->scrollView(-shift, 0);
    board->determineShowScrollBars();
    fShowingFrame = false;
}

// The board places the view as it lays out the dialog, and only then has
// its own width: the current image is brought into sight again.
void KelImageListView::setBounds(const KelRect& bounds, bool move, bool resize, bool noInvalidate)
{
    KelView::setBounds(bounds, move, resize, noInvalidate);
    showCurrentFrame();
}

void KelImageListView::setImageListName(KelAtomString& name)
{
    const KelAtom atom(name);
    if (atom == KEL_NIL_ATOM || atom == kNoneName)
        fImageList = KelImageList();
    else
        fImageList = atom;
    relayout();
}

void KelImageListView::relayout()
{
    requestNewBounds(this, false);
    // A parent that keeps the view's bounds (a fixed-size board) redraws
    // nothing by itself: the new list must still show.
    invalidateDrawable(true);
}

bool KelImageListView::mouse(KelMouseInfo& info)
{
    if (info.fKind != kelMouseDown || info.fButton != kelLeftButton || !hasImages())
        return false;
    const long step = fImageList.getImageWidth(0) + kMargin;
    const long x = info.fPoint.x - 4;
    // Left of the empty cell is the empty cell: division would round a
    // negative distance up to it only part of the way.
    // Right of the last cell lies no image: setCurrentFrame refuses it and
    // the frame stays.
    setCurrentFrame(x < 0 ? -1 : x / step - 1);
    return true;
}

bool KelImageListView::key(KelKeyInfo& info)
{
    if (info.fMessage != WM_KEYDOWN || !hasImages())
        return false;
    const long current = fCurrentFrame;
    if (current < 0)
        return false;
    const long n = imageCount();
    // Both ends wrap to the image at the other end, never past it.
    if (info.fKey == VK_RIGHT)
        setCurrentFrame(current + 1 < n ? current + 1 : 0);
    else if (info.fKey == VK_LEFT)
        setCurrentFrame(current >= 1 && current - 1 < n ? current - 1 : n - 1);
    return true;
}

KelTable& KelImageListView::getProperties(bool sheet)
{
    KelTable& table = KelView::getProperties(sheet);
    getBridgeProperties(table, sheet);
    return table;
}

void KelImageListView::setProperties(KelTable& instance, KelTable& local, bool sheet)
{
    KelView::setProperties(instance, local, sheet);
    setBridgeProperties(instance, local, sheet);
    relayout();
}

// ==== class glue: the frame and the two setters mappers call

KEL_FNOFT_H(KelImageListView)
KEL_FNOFT_V(KelImageListView, void, (long), 0)
KEL_FNOFT_V(KelImageListView, void, (KelAtomString&), 1)
KEL_FNOFT_T(KelImageListView)
KEL_FNOFT_E(KelImageListView, setCurrentFrame, kelAdapter)
KEL_FNOFT_E(KelImageListView, setImageListName, kelAdapter)
KEL_FNOFT_ET(KelImageListView)
KEL_FNOPT_H(KelImageListView, KelView, 2)
KEL_FNOPT_E(KelImageListView, 0)
KEL_FNOPT_E(KelImageListView, 1)
KEL_FNOPT_T(KelImageListView)
KEL_FIOFT_H(KelImageListView)
KEL_FIOFT_V(KelImageListView, KelNum<long>, 0)
KEL_FIOFT_T(KelImageListView)
KEL_FIOFT_E(KelImageListView, fCurrentFrame)
KEL_FIOFT_ET(KelImageListView)
KEL_FIOPT_H(KelImageListView, KelView, 1)
KEL_FIOPT_E(KelImageListView, 0, 0)
KEL_FIOPT_T(KelImageListView)

KEL_CTC(KelImageListView, 0, KEL_VIEWS)
KEL_CREATE(KelImageListView)
KEL_GET_MO(KelImageListView)
