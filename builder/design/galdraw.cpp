/*
 * Paints the rows of owner-drawn list boxes, each a picture with or without a caption, and marks
 * the row under the pointer. A draw call casts the row's object to the type it shows, looks its
 * picture up in a picture manager by class and view name, and falls back on a missing-image icon.
 * KelGalleryDrawRow holds the shared steps: KelControlPal feeds it a temporary KelTabItem and
 * KelTemplateEditRowDraw adds a caption at the right, while KelNewDrawRow stands apart with its
 * caption below. Pointer moves paint straight on the list's window, so the old row must be erased
 * before fHotRect and fHotIndex are replaced.
 */
#include "design/galdraw.hpp"

#include "design/cntrlpal.hpp"
#include "glue/builderregister.hpp"

#include <bitmap.hpp>
#include <font.hpp>
#include <kelcoredata.hpp>
#include <objectregister.hpp>
#include <style.hpp>
#include <view.hpp>

#include <platform/commctrl.hpp>
#include <platform/gdi.hpp>
#include <platform/messages.hpp>
#include <platform/user.hpp>

#include <algorithm>
#include <cstring>

namespace {

constexpr COLORREF kGrey = RGB(128, 128, 128);
// Added to the picture size on both axes. drawButton takes 4 of these 5 pixels back for the edges,
// so a 22 pixel picture makes a 27 pixel button with a 23 pixel picture area.
constexpr long kButtonMargin = 5;
constexpr long kBitmapSide = 22;
constexpr long kLargeBitmapSide = 32;
constexpr long kLargeWidth = 75;
constexpr long kLargeHeight = 100;
constexpr long kImageBand = 40;
// Must match kDrawCaption in all but DT_CALCRECT, or the lines would break differently when drawn
// than when measured.
constexpr UINT kMeasureCaption = DT_CALCRECT | DT_WORDBREAK | DT_CENTER;
constexpr UINT kDrawCaption = DT_WORDBREAK | DT_CENTER;
const KelAtom kControlList("Control List");
const KelAtom kControlPictures(kelControlClassPictures);

// While this holds, item names and tool tips come out as empty strings.
bool simulating()
{
    return KelCoreData::getisSimulating()();
}

COLORREF colour(const KelColor& c)
{
    return static_cast<COLORREF>(static_cast<unsigned long>(c));
}

// Frames metafile and bitmap pictures of every row, for the library's life.
CPen& pictureFramePen()
{
    static CPen* pen = new CPen(PS_SOLID, 1, kGrey);
    return *pen;
}

// LineTo leaves out its end point, which is why callers pass ends such as top - 1 to include the
// pixel at top. The DC's position stays at (x2, y2), so a following LineTo continues the line.
void line(CDC* dc, int x1, int y1, int x2, int y2)
{
    dc->MoveTo(x1, y1);
    dc->LineTo(x2, y2);
}

void lineIn(CDC* dc, COLORREF colour, int x1, int y1, int x2, int y2)
{
    CPen pen(PS_SOLID, 1, colour);
    CPen* previous = dc->SelectObject(&pen);
    line(dc, x1, y1, x2, y2);
    // The local pen must be out of the DC before it is destroyed, since GDI does not delete a
    // selected object properly.
    dc->SelectObject(previous);
}

bool positive(const CRect& rect)
{
    return rect.Width() > 0 && rect.Height() > 0;
}

// Copies the bitmap's top left corner, side by side pixels, to (x, y).
void copyBitmap(CDC* dc, KelBitmap* bitmap, int x, int y, long side)
{
    if (!bitmap || bitmap->isEmpty())
        return;
    CDC memory;
    memory.CreateCompatibleDC(dc);
    HGDIOBJ previous = memory.SelectObject(static_cast<HGDIOBJ>(bitmap->getResourceHandle()));
    dc->BitBlt(x, y, static_cast<int>(side), static_cast<int>(side), &memory, 0, 0, SRCCOPY);
    // Takes the bitmap out again, so that the manager's bitmap is not still selected when the
    // memory DC goes away.
    memory.SelectObject(previous);
}

// The image unscaled at its place, or, in a rectangle wider than 24, drawn
// stretched to the whole rectangle over the background brush.
void drawImage(CDC* dc, KelImageList& images, const CRect& rect, long image, CBrush* brush)
{
    CImageList* list = images.getImageList();
    // A negative image number draws nothing at all, not even the background.
    if (!dc || !list || image < 0)
        return;
    HIMAGELIST handle = list->GetSafeHandle();
    int width = 0;
    int height = 0;
    ImageList_GetIconSize(handle, &width, &height);
    if (rect.Width() > 24) {
        // Drawn off screen first, so that the stretch shows no flicker.
        CDC memory;
        memory.CreateCompatibleDC(dc);
        CBitmap picture;
        // Made compatible with dc and not with memory: a new memory DC holds a monochrome bitmap,
        // and a bitmap compatible with it would lose the colours.
        picture.CreateCompatibleBitmap(dc, width, height);
        CBitmap* previous = memory.SelectObject(&picture);
        CRect whole(0, 0, width, height);
        if (brush)
            memory.FillRect(&whole, brush);
        else
            memory.FillSolidRect(&whole, RGB(255, 255, 255));
        ImageList_Draw(handle, static_cast<int>(image), memory.GetSafeHdc(), 0, 0, ILD_TRANSPARENT);
        dc->StretchBlt(rect.left, rect.top, rect.Width(), rect.Height(), &memory, 0, 0, width, height, SRCCOPY);
        // picture is destroyed before memory, being declared after it, so it has to be deselected
        // here.
        memory.SelectObject(previous);
        return;
    }
    const int x = rect.left + (rect.Width() >> 1) - (height >> 1);
    const int y = rect.top + (rect.Width() >> 1) - (height >> 1);
    ImageList_Draw(handle, static_cast<int>(image), dc->GetSafeHdc(), x, y, ILD_TRANSPARENT);
}

// Start value of fEditorPicturesFunc. The hook can be called before anyone sets it, and the null
// manager it yields makes the lookup give no picture.
KelClassViewPictureMgr* noPictures()
{
    return nullptr;
}

KelString messageText(unsigned int id)
{
    KelString loaded;
    loaded.loadKpjString(id);
    return loaded;
}

} // namespace

// Types 3 and 4 share one label, and a type outside 1 to 4 gets an empty string. The edit rows
// append the label to the name, while KelNewDrawRow shows it as the tool tip.
KelString kelTemplateTypeLabel(int type)
{
    switch (type) {
    case 1:
        return messageText(10183);
    case 2:
        return messageText(10184);
    case 3:
    case 4:
        return messageText(10185);
    default:
        return KelString();
    }
}

// ==== KelGalleryDrawRow

constinit KelHookSlot<KelClassViewPictureMgr* (*)()> KelGalleryDrawRow::fEditorPicturesFunc { noPictures };

// The pens and brushes are made once and reused by each draw. The project's picture manager is
// asked for here and then kept, and the highlight pen keeps the system colour of this moment.
KelGalleryDrawRow::KelGalleryDrawRow()
    : fBlackPen(PS_SOLID, 1, RGB(0, 0, 0)), fWhitePen(PS_SOLID, 1, RGB(255, 255, 255)),
      fShadowPen(PS_SOLID, 1, kGrey), fHighlightPen(PS_SOLID, 1, GetSysColor(COLOR_HIGHLIGHT)),
      fPressedBrush(RGB(223, 223, 226)), fControlImages(kControlList), fPictureMgr(KelClassViewPictureMgr::fProjectManagerFunc())
{
}

// Runs the default constructor first, because GDI objects cannot be shared by copying: the new row
// makes its own pens and brushes and takes over just the base part, the picture size and the
// manager.
KelGalleryDrawRow::KelGalleryDrawRow(const KelGalleryDrawRow& other) : KelGalleryDrawRow()
{
    KelOwnerDrawRow::operator=(other);
    fPictureSize = other.fPictureSize;
    fPictureMgr = other.fPictureMgr;
}

KelGalleryDrawRow::~KelGalleryDrawRow() = default;

// Pens and brushes stay as they are, since they are made alike in each row.
KelGalleryDrawRow& KelGalleryDrawRow::operator=(const KelGalleryDrawRow& other)
{
    if (&other != this) {
        KelOwnerDrawRow::operator=(other);
        fPictureSize = other.fPictureSize;
        fPictureMgr = other.fPictureMgr;
    }
    return *this;
}

// Null while no list view is attached, so callers need a fallback of their own: white for colours,
// 0 for text sizes.
KelStyle* KelGalleryDrawRow::listStyle() const
{
    return fListView ? fListView->getStyle() : nullptr;
}

COLORREF KelGalleryDrawRow::filledColour() const
{
    KelStyle* style = listStyle();
    return style ? colour(style->getCtrlFilledColor()) : RGB(255, 255, 255);
}

HWND KelGalleryDrawRow::listWindow() const
{
    return fListView ? fListView->GetSafeHwnd() : nullptr;
}

// Asks the list box for the row's rectangle in client coordinates. With no window, a negative
// index or an index the list box refuses, the result is empty, which callers detect with
// positive().
CRect KelGalleryDrawRow::rowRect(long index) const
{
    CRect rect(0, 0, 0, 0);
    HWND list = listWindow();
    if (!list || index < 0
        || SendMessage(list, LB_GETITEMRECT, WPARAM(index), reinterpret_cast<LPARAM>(&rect)) == LB_ERR)
        rect.SetRectEmpty();
    return rect;
}

// Null both for an empty reference and for an object of another type, so callers need a single
// test.
KelTabItem* KelGalleryDrawRow::itemOf(KelRef<KelObject>& object)
{
    return dynamic_cast<KelTabItem*>(static_cast<KelObject*>(object));
}

// Rests on fHotIndex, so it names the right row only once mouseMove has stored the new index.
KelRef<KelObject> KelGalleryDrawRow::hotObject() const
{
    if (!fListView || fHotIndex < 0)
        return KelRef<KelObject>();
    return KelRef<KelObject>(fListView->rowObject(fHotIndex));
}

KelColor KelGalleryDrawRow::getControlColorForButton()
{
    KelStyle* style = listStyle();
    return style ? style->getCtrlFilledColor() : KelColor(255, 255, 255);
}

long KelGalleryDrawRow::getPictureIndex(KelRef<KelObject>& object)
{
    KelTabItem* item = itemOf(object);
    return item ? static_cast<long>(static_cast<unsigned long>(item->fPicture)) : kMissingImage;
}

// Looks up by class name and view name. Items created as one of the two controller views are filed
// under their tool tip text instead of their view name, so the key must be switched here or their
// pictures would not be found.
KelViewPicture* KelGalleryDrawRow::getPicture(KelTabItem* item)
{
    if (!item || !fPictureMgr)
        return nullptr;
    const char* create = item->fCreateName.str();
    const bool controller
        = create && (std::strcmp(create, "KelControllerView") == 0 || std::strcmp(create, "KelJavaControllerView") == 0);
    const KelAtom view = controller ? KelAtom(static_cast<const char*>(item->fToolTipText))
                                    : item->fViewName.getAtom();
    return fPictureMgr->lookup(item->fClassName.getAtom(), view);
}

// Scales in 16.16 fixed point along the picture's longer side, then grows each side that falls
// short of the area by up to 2 pixels, room for the one pixel frame, and centres the result. A 100
// by 50 picture in a 22 by 22 area: w is 22, h is (50 * 14417) >> 16 = 10, grown to 12, so the
// rectangle runs from (0, 5) to (22, 17).
CRect KelGalleryDrawRow::fitMetaFile(const CRect& area, long pictureWidth, long pictureHeight)
{
    const long width = area.Width();
    const long height = area.Height();
    long w = std::min(width, pictureWidth);
    long h = std::min(height, pictureHeight);
    // The tests for more than 0 keep a picture without a size from dividing by zero. Such a
    // picture, or a missing metafile passed as 0 by 0, ends as a 2 by 2 rectangle in the middle of
    // a larger area.
    if (pictureWidth > pictureHeight && pictureWidth > 0)
        h = (pictureHeight * ((w * 65536) / pictureWidth)) >> 16;
    else if (pictureHeight > 0)
        w = (pictureWidth * ((h * 65536) / pictureHeight)) >> 16;
    if (w < width)
        w = width - w >= 2 ? w + 2 : width;
    if (h < height)
        h = height - h >= 2 ? h + 2 : height;
    const long left = area.left + (width >> 1) - (w >> 1);
    const long top = area.top + (height >> 1) - (h >> 1);
    return CRect(static_cast<int>(left), static_cast<int>(top), static_cast<int>(left + w),
                 static_cast<int>(top + h));
}

// Draws on the right and bottom coordinates themselves, so the outline reaches one pixel beyond
// what a fill of the same rectangle covers.
void KelGalleryDrawRow::framePicture(CDC* dc, const CRect& rect)
{
    CPen* previous = dc->SelectObject(&pictureFramePen());
    dc->MoveTo(rect.left, rect.bottom);
    dc->LineTo(rect.left, rect.top);
    dc->LineTo(rect.right, rect.top);
    dc->LineTo(rect.right, rect.bottom);
    dc->LineTo(rect.left, rect.bottom);
    dc->SelectObject(previous);
}

void KelGalleryDrawRow::drawImageListPicture(CDC* dc, CRect& rect, long image, CBrush* brush)
{
    drawImage(dc, fControlImages, rect, image, brush);
}

// The picture's type decides which member of the union may be read. No picture and an unknown type
// both end in the missing image; a picture whose metafile or bitmap is absent still gets its
// frame.
void KelGalleryDrawRow::drawPicture(CDC* dc, CRect& rect, KelTabItem* item, CBrush* brush)
{
    KelViewPicture* picture = getPicture(item);
    if (!picture) {
        drawImageListPicture(dc, rect, kMissingImage, brush);
        return;
    }
    const KelPictureUnion content = picture->getPicture();
    switch (picture->getPictureType()) {
    case kelMetaFilePicture: {
        KelMetaFile* metaFile = content.fMetaFile;
        CRect fitted = fitMetaFile(rect, metaFile ? metaFile->getWidth() : 0, metaFile ? metaFile->getHeight() : 0);
        framePicture(dc, fitted);
        // Shrinks by one pixel on each side, so that the metafile, which is stretched to this
        // rectangle, does not paint over the frame.
        fitted.DeflateRect(1, 1);
        if (metaFile && metaFile->getMetaFile())
            PlayEnhMetaFile(dc->GetSafeHdc(), metaFile->getMetaFile(), &fitted);
        break;
    }
    case kelBitmapPicture: {
        framePicture(dc, rect);
        CRect inner = rect;
        inner.DeflateRect(1, 1);
        // Bitmaps are not scaled: a fixed square of kBitmapSide pixels is copied, whatever the
        // size of rect.
        copyBitmap(dc, content.fBitmap, inner.left, inner.top, kBitmapSide);
        break;
    }
    case kelSystemImagePicture:
        drawImageListPicture(dc, rect, content.fImageId, brush);
        break;
    default:
        drawImageListPicture(dc, rect, kMissingImage, brush);
        break;
    }
}

// Gives the sunken look: black at the left and top, white at the right and bottom, grey one pixel
// inside the black. It leaves fShadowPen selected, so the caller must have saved the DC's pen and
// must restore it, as drawButton and drawDropHint do.
void KelGalleryDrawRow::pressedFrame(CDC* dc, const CRect& rect)
{
    dc->SelectObject(&fBlackPen);
    dc->MoveTo(rect.left, rect.bottom - 1);
    dc->LineTo(rect.left, rect.top);
    dc->LineTo(rect.right, rect.top);
    dc->SelectObject(&fWhitePen);
    dc->MoveTo(rect.right - 1, rect.top + 1);
    dc->LineTo(rect.right - 1, rect.bottom - 1);
    dc->LineTo(rect.left, rect.bottom - 1);
    dc->SelectObject(&fShadowPen);
    dc->MoveTo(rect.left + 1, rect.bottom - 2);
    dc->LineTo(rect.left + 1, rect.top + 1);
    dc->LineTo(rect.right - 1, rect.top + 1);
}

// Fills the face, adds the frame if pressed, then draws the picture in what is left. An empty
// reference gives a bare face, while an object that is no KelTabItem gets the missing image.
void KelGalleryDrawRow::drawButton(CRect& rect, CDC* dc, KelRef<KelObject>& object, int pressed)
{
    if (!dc)
        return;
    // Selected mainly to get hold of the DC's own pen, because pressedFrame changes pens without
    // restoring them.
    CPen* previous = dc->SelectObject(&fBlackPen);
    CBrush face(colour(getControlColorForButton()));
    CBrush* faceBrush = &face;
    CRect area = rect;
    if (pressed) {
        faceBrush = &fPressedBrush;
        dc->FillRect(&rect, faceBrush);
        pressedFrame(dc, rect);
        area.DeflateRect(2, 2);
    } else {
        dc->FillRect(&rect, faceBrush);
        // Both states leave an area of the same size, moved by one pixel, so the picture seems to
        // sink when pressed. On a 27 pixel button the area is 1 to 24 here and 2 to 25 when
        // pressed, 23 pixels either way.
        area = CRect(rect.left + 1, rect.top + 1, rect.right - 3, rect.bottom - 3);
    }
    if (object)
        drawPicture(dc, area, itemOf(object), faceBrush);
    dc->SelectObject(previous);
}

void KelGalleryDrawRow::drawRow(CDC* dc, KelRef<KelObject>& object, CRect& rect)
{
    drawButton(rect, dc, object, 0);
}

void KelGalleryDrawRow::drawSelect(CDC* dc, KelRef<KelObject>& object, CRect& rect, bool selected)
{
    drawButton(rect, dc, object, selected ? 1 : 0);
}

// Draws edges and leaves the picture alone. A hint gets a highlight outline, a selected row its
// pressed frame back, and any other row has its edges painted over in the list's fill colour,
// which removes an earlier hint or hover outline.
void KelGalleryDrawRow::drawDropHint(CDC* dc, KelRef<KelObject>&, CRect& rect, bool hint, bool selected)
{
    if (!dc)
        return;
    CPen* previous = dc->SelectObject(&fHighlightPen);
    if (hint) {
        dc->MoveTo(rect.left, rect.top);
        dc->LineTo(rect.right - 1, rect.top);
        dc->LineTo(rect.right - 1, rect.bottom - 1);
        dc->LineTo(rect.left, rect.bottom - 1);
        dc->LineTo(rect.left, rect.top);
    } else if (selected) {
        pressedFrame(dc, rect);
    } else {
        CPen filled(PS_SOLID, 1, filledColour());
        dc->SelectObject(&filled);
        // The outer edge on all four sides, then a second line one pixel inside at the bottom and
        // right.
        dc->MoveTo(rect.left, rect.bottom - 1);
        dc->LineTo(rect.right - 1, rect.bottom - 1);
        dc->LineTo(rect.right - 1, rect.top - 1);
        dc->MoveTo(rect.right - 2, rect.top);
        dc->LineTo(rect.left, rect.top);
        dc->LineTo(rect.left, rect.bottom - 1);
        dc->MoveTo(rect.left + 1, rect.bottom - 2);
        dc->LineTo(rect.right - 2, rect.bottom - 2);
        dc->LineTo(rect.right - 2, rect.top);
        // Restored here and not at the end of the method, because filled is destroyed when this
        // block is left.
        dc->SelectObject(previous);
        return;
    }
    dc->SelectObject(previous);
}

// Gaining the focus draws nothing. Losing it redraws the edges for the row's selection state.
void KelGalleryDrawRow::drawFocus(CDC* dc, KelRef<KelObject>& object, CRect& rect, bool focused)
{
    if (focused || !fListView)
        return;
    // No row index is passed in, so it is found from the middle of the rectangle, a point that
    // lies inside the row and not on a border with its neighbour.
    const long index = fListView->getIndexFromPos(rect.CenterPoint());
    drawDropHint(dc, object, rect, false, index >= 0 && fListView->arrayIndexIsSelected(index));
}

// Rows are square: a picture size of 22 gives 27 by 27.
void KelGalleryDrawRow::getSize(KelRef<KelObject>&, KelPoint& size)
{
    size.x = fPictureSize + kButtonMargin;
    size.y = fPictureSize + kButtonMargin;
}

// Takes the picture size and hands back the row size in the same argument. Passing (32, 32) stores
// 32 and returns (37, 37), which is what getSize then reports. Just x is stored.
void KelGalleryDrawRow::setSize(KelRef<KelObject>&, KelPoint& size)
{
    fPictureSize = size.x;
    size.x += kButtonMargin;
    size.y += kButtonMargin;
}

// Paints over the hover outline of fHotRect, so it must run before mouseMove stores the next
// rectangle. The index is kept; fHotErased tells mouseMove that the outline has gone.
void KelGalleryDrawRow::clearRow(CDC* dc)
{
    if (!dc || !positive(fHotRect))
        return;
    fHotErased = true;
    CPen pen(PS_SOLID, 1, filledColour());
    CPen* previous = dc->SelectObject(&pen);
    const CRect& r = fHotRect;
    line(dc, r.left, r.top, r.right - 1, r.top);
    line(dc, r.right - 1, r.top, r.right - 1, r.bottom - 1);
    line(dc, r.right - 1, r.bottom - 1, r.left, r.bottom - 1);
    line(dc, r.left, r.bottom - 1, r.left, r.top);
    dc->SelectObject(previous);
}

// Moves the hover outline to the row under the pointer, painting at once on the list's client area
// instead of waiting for a repaint.
void KelGalleryDrawRow::mouseMove(UINT, CPoint point)
{
    HWND list = listWindow();
    if (!list)
        return;
    const long index = fListView->getIndexFromPos(point);
    const CRect rect = rowRect(index);
    // Nothing to do while the pointer stays in a row whose outline is still there. After mouseExit
    // fHotErased is set, so coming back to the same row draws it again.
    if (index == fHotIndex && rect.PtInRect(point) && !fHotErased)
        return;
    CClientDC dc(CWnd::FromHandle(list));
    if (!fHotErased)
        clearRow(&dc);
    fHotRect = rect;
    fHotIndex = index;
    // Over no row the rectangle is empty. The new index is stored all the same, so the next real
    // row counts as a change.
    if (!positive(fHotRect) || !fHotRect.PtInRect(point))
        return;
    fHotErased = false;
    CPen* previous = dc.SelectObject(&fShadowPen);
    // Grey at the bottom and right, white at the top and left, so the button looks raised. Each
    // LineTo goes on from where line() stopped.
    line(&dc, rect.left, rect.bottom - 1, rect.right - 1, rect.bottom - 1);
    dc.LineTo(rect.right - 1, rect.top - 1);
    dc.SelectObject(&fWhitePen);
    line(&dc, rect.right - 2, rect.top, rect.left, rect.top);
    dc.LineTo(rect.left, rect.bottom - 1);
    dc.SelectObject(previous);
}

void KelGalleryDrawRow::mouseEnter(CPoint point)
{
    mouseMove(0, point);
}

// Erases the outline but keeps the hot row's index and rectangle. The fHotErased flag set by
// clearRow makes the next mouseMove draw again.
void KelGalleryDrawRow::mouseExit(CPoint)
{
    HWND list = listWindow();
    if (!list)
        return;
    CClientDC dc(CWnd::FromHandle(list));
    clearRow(&dc);
}

// Gives the selected row's object and returns true. On false the caller returns listContext as it
// stands: the list box's own context if nothing is selected, or the caller's untouched value if
// there is no window.
bool KelGalleryDrawRow::selectedRow(KelRef<KelObject>& object, KelAtom& listContext)
{
    HWND list = listWindow();
    if (!list)
        return false;
    const long selected = static_cast<long>(SendMessage(list, LB_GETCURSEL, 0, 0));
    if (selected < 0) {
        // The qualified call runs KelListbox's own version, whatever the list view's class may
        // override.
        listContext = fListView->KelListbox::getHelpContextString();
        return false;
    }
    object = KelRef<KelObject>(fListView->rowObject(selected));
    return true;
}

// The selected item's name serves as its help context. A selected object of another type gives an
// empty one.
KelAtom KelGalleryDrawRow::getHelpContextString()
{
    KelRef<KelObject> object;
    KelAtom context;
    if (!selectedRow(object, context))
        return context;
    KelTabItem* item = itemOf(object);
    return item ? KelAtom(static_cast<const char*>(item->fName)) : KelAtom();
}

bool KelGalleryDrawRow::hasToolTipText(KelRef<KelObject>& object)
{
    KelTabItem* item = itemOf(object);
    return item && !item->fName.isEmpty();
}

KelString KelGalleryDrawRow::getToolTipText(KelRef<KelObject>& object)
{
    KelTabItem* item = itemOf(object);
    if (simulating() || !item || item->fName.isEmpty())
        return KelString();
    return item->fToolTipText;
}

// ==== KelControlPal

KelControlPal::~KelControlPal() = default;

KelControlDescriptor* KelControlPal::descriptorOf(KelRef<KelObject>& object)
{
    return dynamic_cast<KelControlDescriptor*>(static_cast<KelObject*>(object));
}

// Dresses the descriptor up as a KelTabItem, so that the base class can look up and draw the
// picture without knowing about descriptors. The item lives for this one call.
void KelControlPal::drawButton(CRect& rect, CDC* dc, KelRef<KelObject>& object, int pressed)
{
    KelControlDescriptor* descriptor = descriptorOf(object);
    if (!descriptor) {
        // An empty reference makes the base draw a bare face. Passing the object itself would show
        // the missing image, because it is no KelTabItem.
        KelRef<KelObject> none;
        KelGalleryDrawRow::drawButton(rect, dc, none, pressed);
        return;
    }
    // The palette's pictures are kept as templates' are, under the
    // control's name.
    KelRef<KelObject> item(new KelTabItem);
    auto* stand = static_cast<KelTabItem*>(static_cast<KelObject*>(item));
    stand->fName = descriptor->fPrettyName;
    // View name and class name together form the key getPicture looks up: the control's name
    // within the class that holds the control pictures.
    stand->fViewName = KelAtom(static_cast<const char*>(descriptor->fPrettyName));
    stand->fClassName = kControlPictures;
    stand->fPicture = static_cast<unsigned long>(static_cast<long>(descriptor->fImageIndex));
    KelGalleryDrawRow::drawButton(rect, dc, item, pressed);
}

// Reads the index from the descriptor itself, as the temporary item of drawButton does not exist
// outside that call.
long KelControlPal::getPictureIndex(KelRef<KelObject>& object)
{
    KelControlDescriptor* descriptor = descriptorOf(object);
    return descriptor ? static_cast<long>(descriptor->fImageIndex) : kMissingImage;
}

bool KelControlPal::hasToolTipText(KelRef<KelObject>& object)
{
    KelControlDescriptor* descriptor = descriptorOf(object);
    return descriptor && !descriptor->fPrettyName.isEmpty();
}

KelString KelControlPal::getToolTipText(KelRef<KelObject>& object)
{
    KelControlDescriptor* descriptor = descriptorOf(object);
    if (simulating() || !descriptor || descriptor->fPrettyName.isEmpty())
        return KelString();
    return descriptor->fPrettyName;
}

// Same path as in the base class, with the control's name as the context.
KelAtom KelControlPal::getHelpContextString()
{
    KelRef<KelObject> object;
    KelAtom context;
    if (!selectedRow(object, context))
        return context;
    KelControlDescriptor* descriptor = descriptorOf(object);
    return descriptor ? KelAtom(static_cast<const char*>(descriptor->fPrettyName)) : KelAtom();
}

// ==== KelTemplateEditRowDraw

KelTemplateEditRowDraw::~KelTemplateEditRowDraw() = default;

// Height of the image list's icons, or 0 without a list. With the margin added it is the width of
// the picture column, so drawing, measuring and hovering must all take it from here to line up.
long KelTemplateEditRowDraw::imageHeight()
{
    CImageList* list = fControlImages.getImageList();
    int width = 0;
    int height = 0;
    if (list)
        ImageList_GetIconSize(list->GetSafeHandle(), &width, &height);
    return height;
}

// Centres one line of text in the row: for a row from 10 to 37 and a text height of 13 this is 10
// + 13 - 6 = 17. Without a style the text height counts as 0.
long KelTemplateEditRowDraw::captionTop(const CRect& rect)
{
    KelStyle* style = listStyle();
    return rect.top + rect.Height() / 2 - (style ? style->textHeight() : 0) / 2;
}

// The item's name, a space and its type label. getSize, drawButton and the hover drawing share
// this string, so the row is sized for the text it shows.
KelString KelTemplateEditRowDraw::getName(KelRef<KelObject>& object)
{
    KelTabItem* item = itemOf(object);
    if (simulating() || !item)
        return KelString();
    KelString name(item->fName);
    name += " ";
    name += kelTemplateTypeLabel(item->fType);
    return name;
}

// Items marked fEditorPicture are looked up in the editor's manager, which is asked for at each
// lookup, and the others in the manager kept since construction. The view name is used as it is,
// without the base class's case for controller views.
KelViewPicture* KelTemplateEditRowDraw::getPicture(KelTabItem* item)
{
    if (!item)
        return nullptr;
    KelClassViewPictureMgr* manager = fPictureMgr;
    if (item->fEditorPicture)
        manager = fEditorPicturesFunc();
    return manager ? manager->lookup(item->fClassName.getAtom(), item->fViewName.getAtom()) : nullptr;
}

// Draws the gallery button in the picture column and the name to the right of it. A pressed row
// shows the system's highlight colours behind the name; otherwise the DC's own text colour is
// kept.
void KelTemplateEditRowDraw::drawButton(CRect& rect, CDC* dc, KelRef<KelObject>& object, int pressed)
{
    if (!dc)
        return;
    const long side = imageHeight() + kButtonMargin;
    CRect square(rect.left, rect.top, static_cast<int>(side), rect.bottom);
    KelGalleryDrawRow::drawButton(square, dc, object, pressed);
    CRect caption(static_cast<int>(rect.left + side), rect.top, rect.right, rect.bottom);
    const COLORREF oldText = dc->GetTextColor();
    const COLORREF oldBack = dc->GetBkColor();
    if (pressed) {
        dc->SetTextColor(GetSysColor(COLOR_HIGHLIGHTTEXT));
        dc->SetBkColor(GetSysColor(COLOR_HIGHLIGHT));
    } else {
        dc->SetBkColor(filledColour());
    }
    const KelString name = getName(object);
    const char* text = name;
    // strlen needs a real pointer, so null becomes an empty string.
    text = text ? text : "";
    // ETO_OPAQUE fills the whole caption rectangle with the background colour, even for an empty
    // name, so no separate fill is needed. ETO_CLIPPED cuts a long name off at the row's edge.
    dc->ExtTextOut(static_cast<int>(rect.left + side + 5), static_cast<int>(captionTop(rect)),
                   ETO_OPAQUE | ETO_CLIPPED, &caption, text, static_cast<UINT>(std::strlen(text)), nullptr);
    dc->SetTextColor(oldText);
    dc->SetBkColor(oldBack);
}

void KelTemplateEditRowDraw::drawRow(CDC* dc, KelRef<KelObject>& object, CRect& rect)
{
    drawButton(rect, dc, object, 0);
}

void KelTemplateEditRowDraw::drawSelect(CDC* dc, KelRef<KelObject>& object, CRect& rect, bool selected)
{
    drawButton(rect, dc, object, selected ? 1 : 0);
}

void KelTemplateEditRowDraw::drawDropHint(CDC* dc, KelRef<KelObject>& object, CRect& rect, bool hint,
                                          bool selected)
{
    if (!dc)
        return;
    // A hint goes round the whole row, picture and caption together.
    if (hint) {
        KelGalleryDrawRow::drawDropHint(dc, object, rect, true, selected);
        return;
    }
    // Outlines the whole row, in the highlight colour if selected and otherwise in the fill
    // colour, which also wipes out a hint drawn there earlier.
    CPen filled(PS_SOLID, 1, filledColour());
    CPen* previous = dc->SelectObject(selected ? &fHighlightPen : &filled);
    dc->MoveTo(rect.left, rect.top);
    dc->LineTo(rect.right - 1, rect.top);
    dc->LineTo(rect.right - 1, rect.bottom - 1);
    dc->LineTo(rect.left, rect.bottom - 1);
    dc->LineTo(rect.left, rect.top);
    dc->SelectObject(previous);
    CRect square(rect.left, rect.top, static_cast<int>(imageHeight() + kButtonMargin), rect.bottom);
    // Comes after the outline, since the button's frame shares edges with it and would otherwise
    // be painted over.
    KelGalleryDrawRow::drawDropHint(dc, object, square, false, selected);
}

void KelTemplateEditRowDraw::drawFocus(CDC* dc, KelRef<KelObject>& object, CRect& rect, bool focused)
{
    if (!dc)
        return;
    if (focused) {
        // DrawFocusRect inverts pixels, so a second call on the same rectangle would take the
        // frame away again. Losing the focus does not rely on that: it has the base class redraw
        // the edges.
        dc->DrawFocusRect(&rect);
        return;
    }
    // With Shift down, a row that loses the focus is left as it is drawn.
    if (KelView::isDownMouse(kelShiftDown))
        return;
    KelGalleryDrawRow::drawFocus(dc, object, rect, focused);
}

void KelTemplateEditRowDraw::getSize(KelRef<KelObject>& object, KelPoint& size)
{
    KelStyle* style = listStyle();
    const long side = imageHeight() + kButtonMargin;
    const KelString name = getName(object);
    // The text width is estimated from the average character width, not measured. With 22 pixel
    // images, a name of 12 characters and an average of 6 pixels, the row is 27 + 72 = 99 wide.
    size.x = side + static_cast<long>(name.length()) * (style ? style->averageCharWidth() : 0);
    size.y = std::max(side, style ? style->textHeight() : 0L);
}

void KelTemplateEditRowDraw::mouseMove(UINT, CPoint point)
{
    HWND list = listWindow();
    if (!list)
        return;
    const long index = fListView->getIndexFromPos(point);
    // Moves within one row end here, so the caption is not painted again for each pointer message.
    if (index == fHotIndex)
        return;
    CClientDC dc(CWnd::FromHandle(list));
    // The old row is put back first: drawMouseMoveContext takes its rectangle and text from
    // fHotRect and fHotIndex, which still describe that row.
    if (positive(fHotRect)) {
        KelColor highlight = KelColor(static_cast<unsigned long>(GetSysColor(COLOR_HIGHLIGHT)));
        KelColor filled = getControlColorForButton();
        KelStyle* style = listStyle();
        if (style)
            filled = style->getCtrlFilledColor();
        drawMouseMoveContext(&dc, true, fHotIndex >= 0 && fListView->arrayIndexIsSelected(fHotIndex), highlight,
                             filled);
    }
    // From here on the hot members describe the new row. Over no row the rectangle is empty and
    // nothing more is drawn.
    fHotRect = rowRect(index);
    fHotIndex = index;
    if (positive(fHotRect)) {
        KelColor black(0, 0, 0);
        KelColor grey(128, 128, 128);
        drawMouseMoveContext(&dc, false, fListView->arrayIndexIsSelected(index), black, grey);
    }
}

// Paints the hot row's button edges, caption background, name and caption frame, either as hovered
// or, with erase, back to normal. It works on fHotRect and hotObject(), so the caller sets those
// first.
void KelTemplateEditRowDraw::drawMouseMoveContext(CDC* dc, bool erase, bool selected, KelColor& selectedLine,
                                                  KelColor& plainLine)
{
    if (!dc)
        return;
    const CRect& r = fHotRect;
    const int p = static_cast<int>(imageHeight() + kButtonMargin);
    const COLORREF face = colour(getControlColorForButton());
    // Erasing draws the very same lines in the button's face colour, which avoids a separate path
    // that could miss a pixel.
    const COLORREF first = erase ? face : RGB(0, 0, 0);
    const COLORREF second = erase ? face : RGB(255, 255, 255);
    const COLORREF third = erase ? face : kGrey;
    lineIn(dc, first, r.left, r.bottom - 1, p - 1, r.bottom - 1);
    lineIn(dc, first, p - 1, r.bottom - 1, p - 1, r.top - 1);
    lineIn(dc, second, p - 2, r.top, r.left, r.top);
    lineIn(dc, second, r.left, r.top, r.left, r.bottom - 1);
    lineIn(dc, third, r.left + 1, r.bottom - 2, p - 2, r.bottom - 2);
    lineIn(dc, third, p - 2, r.bottom - 2, p - 2, r.top);

    const int captionLeft = r.left + p;
    CRect caption(captionLeft, r.top, r.right, r.bottom);
    COLORREF text = dc->GetTextColor();
    COLORREF fill = filledColour();
    if (selected) {
        text = GetSysColor(COLOR_HIGHLIGHTTEXT);
        fill = GetSysColor(COLOR_HIGHLIGHT);
    }
    // A hovered name is blue on a pale fill, but a selected row keeps its highlight fill, so the
    // selection stays visible under the pointer.
    if (!erase) {
        text = RGB(0, 0, 255);
        if (!selected)
            fill = RGB(215, 215, 226);
    }
    dc->FillSolidRect(&caption, fill);
    const COLORREF oldText = dc->SetTextColor(text);
    const int oldMode = dc->SetBkMode(TRANSPARENT);
    // Saved so that the clip rectangle can be dropped again after the text. The new text colour
    // and mode are already set by now, so RestoreDC does not bring back the original ones; the two
    // calls after it do.
    const int saved = dc->SaveDC();
    dc->IntersectClipRect(&caption);
    KelRef<KelObject> object = hotObject();
    const KelString name = getName(object);
    const char* chars = name;
    chars = chars ? chars : "";
    // The same offset of 5 and the same captionTop as in drawButton, so the hovered name lands
    // exactly where the normal one stood.
    dc->TextOut(captionLeft + 5, static_cast<int>(captionTop(r)), chars, static_cast<int>(std::strlen(chars)));
    dc->RestoreDC(saved);
    dc->SetBkMode(oldMode);
    dc->SetTextColor(oldText);

    const COLORREF frame = colour(selected ? selectedLine : plainLine);
    // The frame has three sides, top, right and bottom. At the left the button's own edge closes
    // it.
    lineIn(dc, frame, captionLeft, r.top, r.right - 1, r.top);
    lineIn(dc, frame, r.right - 1, r.top, r.right - 1, r.bottom - 1);
    lineIn(dc, frame, r.right - 1, r.bottom - 1, captionLeft - 1, r.bottom - 1);
}

// ==== KelNewDrawRow

KelNewDrawRow::KelNewDrawRow()
    : fWhiteBrush(RGB(255, 255, 255)), fControlImages(kControlList),
      fPictureMgr(KelClassViewPictureMgr::fProjectManagerFunc())
{
}

// As with the gallery rows, the default constructor makes a brush of its own, and the copy takes
// over the base part and the manager.
KelNewDrawRow::KelNewDrawRow(const KelNewDrawRow& other) : KelNewDrawRow()
{
    KelOwnerDrawRow::operator=(other);
    fPictureMgr = other.fPictureMgr;
}

KelNewDrawRow::~KelNewDrawRow() = default;

KelNewDrawRow& KelNewDrawRow::operator=(const KelNewDrawRow& other)
{
    if (&other != this) {
        KelOwnerDrawRow::operator=(other);
        fPictureMgr = other.fPictureMgr;
    }
    return *this;
}

long KelNewDrawRow::getPictureIndex(KelRef<KelObject>& object)
{
    auto* item = dynamic_cast<KelTabItem*>(static_cast<KelObject*>(object));
    return item ? static_cast<long>(static_cast<unsigned long>(item->fPicture)) : KelGalleryDrawRow::kMissingImage;
}

// The top 40 pixels of the cell belong to the picture, the rest to the caption.
CRect KelNewDrawRow::calculateImageSpace(CRect rect)
{
    return CRect(rect.left, rect.top, rect.right, static_cast<int>(rect.top + kImageBand));
}

// Centres the picture in its band. In a cell 75 wide, d is 37 - 16 = 21, so the picture runs from
// 21 to 54 across and from 6 to 38 down. At 33 pixels wide it passes the limit of 24 in drawImage,
// so icons are stretched here.
CRect KelNewDrawRow::calculateImageRect(CRect space)
{
    const int d = space.Width() / 2 - static_cast<int>(kLargeBitmapSide / 2);
    return CRect(space.left + d, space.top + 6, space.right - d, space.bottom - 2);
}

void KelNewDrawRow::drawImageListPicture(CDC* dc, CRect& rect, long image, bool)
{
    drawImage(dc, fControlImages, rect, image, &fWhiteBrush);
}

// Follows the gallery's steps with its own sizes: bitmaps are copied as 32 pixel squares without a
// frame, and the lookup always uses the item's view name.
void KelNewDrawRow::drawPicture(CDC* dc, CRect& rect, KelTabItem* item, bool selected)
{
    KelViewPicture* picture
        = item && fPictureMgr ? fPictureMgr->lookup(item->fClassName.getAtom(), item->fViewName.getAtom()) : nullptr;
    if (!picture) {
        drawImageListPicture(dc, rect, KelGalleryDrawRow::kMissingImage, selected);
        return;
    }
    const KelPictureUnion content = picture->getPicture();
    switch (picture->getPictureType()) {
    case kelMetaFilePicture: {
        KelMetaFile* metaFile = content.fMetaFile;
        CRect fitted = KelGalleryDrawRow::fitMetaFile(rect, metaFile ? metaFile->getWidth() : 0,
                                                      metaFile ? metaFile->getHeight() : 0);
        CPen* previous = dc->SelectObject(&pictureFramePen());
        dc->MoveTo(fitted.left, fitted.bottom);
        dc->LineTo(fitted.left, fitted.top);
        dc->LineTo(fitted.right, fitted.top);
        dc->LineTo(fitted.right, fitted.bottom);
        dc->LineTo(fitted.left, fitted.bottom);
        dc->SelectObject(previous);
        // Keeps the metafile off the frame just drawn.
        fitted.DeflateRect(1, 1);
        if (metaFile && metaFile->getMetaFile())
            PlayEnhMetaFile(dc->GetSafeHdc(), metaFile->getMetaFile(), &fitted);
        break;
    }
    case kelBitmapPicture:
        copyBitmap(dc, content.fBitmap, rect.left, rect.top, kLargeBitmapSide);
        break;
    case kelSystemImagePicture:
        drawImageListPicture(dc, rect, content.fImageId, selected);
        break;
    default:
        drawImageListPicture(dc, rect, KelGalleryDrawRow::kMissingImage, selected);
        break;
    }
}

// Finds the rectangle the wrapped caption really takes up, centred below the picture. drawItem and
// drawFocus both call it, so the focus frame fits the filled caption. The DC must already have the
// font the text is drawn with.
CRect KelNewDrawRow::captionRect(CDC* dc, const CRect& rect, const KelString& caption)
{
    const CRect space = calculateImageSpace(rect);
    CRect measured(space.left, space.bottom, space.right, rect.bottom);
    const char* text = caption;
    text = text ? text : "";
    // DT_CALCRECT draws nothing: it adjusts measured to the text, its width to the lines and its
    // bottom to the last one.
    dc->DrawText(text, -1, &measured, kMeasureCaption);
    const int width = measured.Width();
    // DrawText keeps the left edge when it changes the width, so the box has to be centred again.
    // In a cell 75 wide, a text of 41 pixels goes from 37 - 20 = 17 to 58.
    measured.left = rect.left + rect.Width() / 2 - width / 2;
    measured.right = measured.left + width;
    // A caption of many lines is cut at the cell's bottom, so it does not run into the cell below.
    measured.bottom = std::min(measured.bottom, rect.bottom);
    return measured;
}

// Selection shows in the caption alone; the picture is drawn the same either way. An object that
// is no KelTabItem leaves the cell unpainted.
void KelNewDrawRow::drawItem(CRect& rect, CDC* dc, KelRef<KelObject>& object, bool selected)
{
    auto* item = dynamic_cast<KelTabItem*>(static_cast<KelObject*>(object));
    if (!dc || !item)
        return;
    CRect image = calculateImageRect(calculateImageSpace(rect));
    drawPicture(dc, image, item, selected);
    CRect caption = captionRect(dc, rect, item->fName);
    const COLORREF oldText = dc->GetTextColor();
    const COLORREF oldBack = dc->GetBkColor();
    if (selected) {
        dc->FillSolidRect(&caption, GetSysColor(COLOR_HIGHLIGHT));
        dc->SetTextColor(GetSysColor(COLOR_HIGHLIGHTTEXT));
        dc->SetBkColor(GetSysColor(COLOR_HIGHLIGHT));
    } else {
        dc->FillRect(&caption, &fWhiteBrush);
        dc->SetBkColor(RGB(255, 255, 255));
    }
    const char* text = item->fName;
    text = text ? text : "";
    dc->DrawText(text, -1, &caption, kDrawCaption);
    dc->SetTextColor(oldText);
    dc->SetBkColor(oldBack);
}

void KelNewDrawRow::drawRow(CDC* dc, KelRef<KelObject>& object, CRect& rect)
{
    drawItem(rect, dc, object, false);
}

void KelNewDrawRow::drawSelect(CDC* dc, KelRef<KelObject>& object, CRect& rect, bool selected)
{
    drawItem(rect, dc, object, selected);
}

// Losing the focus draws nothing here. The frame lies within the caption rectangle, so it goes
// when drawItem fills that again.
void KelNewDrawRow::drawFocus(CDC* dc, KelRef<KelObject>& object, CRect& rect, bool focused)
{
    auto* item = dynamic_cast<KelTabItem*>(static_cast<KelObject*>(object));
    if (!dc || !focused || !item)
        return;
    CRect caption = captionRect(dc, rect, item->fName);
    dc->DrawFocusRect(&caption);
}

// One fixed cell size for all items, on which the picture's place in calculateImageRect is based.
// Captions wrap instead of widening the cell.
void KelNewDrawRow::getSize(KelRef<KelObject>&, KelPoint& size)
{
    size.x = kLargeWidth;
    size.y = kLargeHeight;
}

// The full name already stands in the caption, so the tool tip tells the item's type instead.
KelString KelNewDrawRow::getToolTipText(KelRef<KelObject>& object)
{
    auto* item = dynamic_cast<KelTabItem*>(static_cast<KelObject*>(object));
    if (simulating() || !item || item->fName.isEmpty())
        return KelString();
    return kelTemplateTypeLabel(item->fType);
}

// ==== class glue

KEL_FIOFT_H(KelGalleryDrawRow)
KEL_FIOFT_V(KelGalleryDrawRow, KelNum<long>, 0)
KEL_FIOFT_T(KelGalleryDrawRow)
KEL_FIOFT_E(KelGalleryDrawRow, fPictureSize)
KEL_FIOFT_ET(KelGalleryDrawRow)
KEL_FIOPT_H(KelGalleryDrawRow, KelOwnerDrawRow, 1)
KEL_FIOPT_E(KelGalleryDrawRow, 0, 0)
KEL_FIOPT_T(KelGalleryDrawRow)
KEL_FNOFT_H(KelGalleryDrawRow)
KEL_FNOFT_T(KelGalleryDrawRow)
KEL_FNOFT_ET(KelGalleryDrawRow)
KEL_FNOPT_H(KelGalleryDrawRow, KelOwnerDrawRow, 0)
KEL_FNOPT_T(KelGalleryDrawRow)
KEL_CTC(KelGalleryDrawRow, 0, KEL_BUILDER)
KEL_CREATE(KelGalleryDrawRow)
KEL_GET_MO(KelGalleryDrawRow)
KEL_BUILDER_FORCE_INSTANTIATE(KelGalleryDrawRow)

KEL_GLUE_WITHOUT_MEMBERS(KelControlPal, KelGalleryDrawRow, KEL_BUILDER)
KEL_BUILDER_FORCE_INSTANTIATE(KelControlPal)
KEL_GLUE_WITHOUT_MEMBERS(KelTemplateEditRowDraw, KelGalleryDrawRow, KEL_BUILDER)
KEL_BUILDER_FORCE_INSTANTIATE(KelTemplateEditRowDraw)
KEL_GLUE_WITHOUT_MEMBERS(KelNewDrawRow, KelOwnerDrawRow, KEL_BUILDER)
KEL_BUILDER_FORCE_INSTANTIATE(KelNewDrawRow)
