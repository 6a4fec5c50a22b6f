/*
 * Draws the rows of a list of element types and turns a click, a key or a double click into a new
 * project element. Painting a row as selected also stores its element in fSelected and moves one
 * shared button to the row's right end. Each way of adding ends in buttonClicked(), which checks
 * that the stored element is still listed and then decides who creates the new one. Held keys and
 * mouse presses are tracked apart, so that one can call off or hold back the other. Hot tracking
 * paints straight into the list window, so the old hot row is repainted before the next is marked.
 */
#include "window/tdraw.hpp"

#include "glue/builderregister.hpp"
#include "project/projdata.hpp"
#include "project/selectmgr.hpp"
#include "window/projview.hpp"

#include <framewk.hpp>
#include <kelcoredata.hpp>
#include <kelmessages.hpp>
#include <kelsystem.hpp>
#include <style.hpp>
#include <view.hpp>

#include <platform/input.hpp>
#include <platform/window.hpp>

#include <cstring>

namespace {

// The hot row's text and its background where the row is not selected.
constexpr COLORREF kHotText = RGB(0, 0, 255);
constexpr COLORREF kHotBackground = RGB(215, 215, 226);

constexpr UINT kButtonId = 2;

bool simulating()
{
    return KelCoreData::getisSimulating()();
}

KelProjectElement* elementOf(KelObject* object)
{
    return dynamic_cast<KelProjectElement*>(object);
}

// The text a row shows: the type's name, none while the builder simulates.
const char* rowText(KelObject* object)
{
    if (simulating())
        return "";
    KelProjectElement* element = elementOf(object);
    const char* name = element ? element->elementName().str() : nullptr;
    // Never null, because writeText measures the result with strlen.
    return name ? name : "";
}

// ETO_OPAQUE fills the whole rectangle with the current background colour, so callers set both
// colours first. ETO_CLIPPED cuts off text that is wider than the row.
void writeText(CDC* dc, const CRect& rect, const char* text)
{
    dc->ExtTextOut(rect.left, rect.top, ETO_CLIPPED | ETO_OPAQUE, &rect, text, static_cast<UINT>(std::strlen(text)),
                   nullptr);
}

COLORREF colour(const KelColor& c)
{
    return static_cast<COLORREF>(static_cast<unsigned long>(c));
}

// The kinds of type that add a new element of their own kind when the
// developer may edit them.
bool addsToItself(KelProjectElement& type)
{
    // The first kind that matches decides: if the type is read-only the answer is false, and no
    // further kind is tried.
    for (const char* kind : { "KelResourceEl", "KelStringEl", "KelColorEl", "KelMapperEl" })
        if (type.isA(KelAtom(kind)))
            return !type.isReadOnly();
    return false;
}

} // namespace

// ==== lifetime

KelTypesDrawRow::KelTypesDrawRow()
{
    fShadowPen.CreatePen(PS_SOLID, 1, RGB(0x80, 0x80, 0x80));
    fLightPen.CreatePen(PS_SOLID, 1, RGB(0xFF, 0xFF, 0xFF));
    // The button reports its input through this pointer, so it must name the row that holds the
    // button.
    fButton.fRow = this;
}

// Pens and the button window belong to one row only. The copy makes its own pens and gets a button
// window when it first paints a selected row.
KelTypesDrawRow::KelTypesDrawRow(const KelTypesDrawRow& other)
    : KelOwnerDrawRow(other), fKeyDown(other.fKeyDown), fSelectRect(other.fSelectRect),
      fHotCleared(other.fHotCleared)
{
    fShadowPen.CreatePen(PS_SOLID, 1, RGB(0x80, 0x80, 0x80));
    fLightPen.CreatePen(PS_SOLID, 1, RGB(0xFF, 0xFF, 0xFF));
    fButton.fRow = this;
}

KelTypesDrawRow::~KelTypesDrawRow()
{
    // The window goes while the row is still whole, since messages sent during its destruction can
    // reach the row through fRow.
    if (fButton.GetSafeHwnd())
        fButton.DestroyWindow();
}

// The pens and the button are left out, so this row keeps its own GDI objects and window.
KelTypesDrawRow& KelTypesDrawRow::operator=(const KelTypesDrawRow& other)
{
    KelProbeCompressor compress(*this, kelScopeDeep, true);
    if (&other != this) {
        KelOwnerDrawRow::operator=(other);
        fSelectRect = other.fSelectRect;
        fKeyDown = other.fKeyDown;
        fHotCleared = other.fHotCleared;
    }
    return *this;
}

HWND KelTypesDrawRow::listWindow() const
{
    return fListView ? fListView->GetSafeHwnd() : nullptr;
}

// ==== drawing

void KelTypesDrawRow::drawRow(CDC* dc, KelRef<KelObject>& object, CRect& rect)
{
    if (!dc || !fListView)
        return;
    KelStyle* style = fListView->getStyle();
    const COLORREF fill = style ? colour(style->getCtrlFilledColor()) : RGB(255, 255, 255);
    dc->FillSolidRect(&rect, fill);
    CRect text = rect;
    // The text stays one pixel inside the row. The outer pixel is where mouseMove draws its
    // border, and the fill above wipes that border on a repaint.
    text.DeflateRect(1, 1);
    const COLORREF oldBack = dc->SetBkColor(fill);
    const COLORREF oldText = dc->SetTextColor(style ? colour(style->getTextColor()) : RGB(0, 0, 0));
    writeText(dc, text, rowText(object));
    // The device context is the caller's, so its colours are put back.
    dc->SetTextColor(oldText);
    dc->SetBkColor(oldBack);
}

void KelTypesDrawRow::drawSelect(CDC* dc, KelRef<KelObject>& object, CRect& rect, bool selected)
{
    if (!selected) {
        // Only the row that carries the button takes it away: a repaint
        // draws every other row unselected after the selected one.
        if (fButton.GetSafeHwnd() && rect == fSelectRect)
            fButton.ShowWindow(SW_HIDE);
        drawRow(dc, object, rect);
        return;
    }
    // The whole row is painted plain first, which gives the strip beside the text, where the
    // button sits, the normal fill.
    drawRow(dc, object, rect);
    if (!dc || !fListView)
        return;
    fSelectRect = rect;
    // While simulating there is no selection, so buttonClicked() finds no type and does nothing.
    fSelected = simulating() ? nullptr : elementOf(object);
    KelStyle* style = fListView->getStyle();
    CRect text = rect;
    // Keeps the selection bar off the button. For a row from 0 to 200 and a button 16 wide, the
    // bar runs from 1 to 183 after the deflation.
    text.right -= fButtonWidth;
    text.DeflateRect(1, 1);
    const COLORREF fill = style ? colour(style->getSelectFilledColor()) : RGB(0, 0, 128);
    const COLORREF oldBack = dc->SetBkColor(fill);
    const COLORREF oldText = dc->SetTextColor(style ? colour(style->getSelectTextColor()) : RGB(255, 255, 255));
    dc->FillSolidRect(&text, fill);
    writeText(dc, text, rowText(object));
    placeButton(rect);
    dc->SetTextColor(oldText);
    dc->SetBkColor(oldBack);
}

void KelTypesDrawRow::drawFocus(CDC*, KelRef<KelObject>&, CRect&, bool focused)
{
    // Without the focus the key's release may never arrive, so the button is let up and the
    // capture dropped here, and nothing is added.
    if (!focused && fKeyDown)
        releaseKey();
}

void KelTypesDrawRow::getSize(KelRef<KelObject>&, KelPoint& size)
{
    KelStyle* style = fListView ? fListView->getStyle() : nullptr;
    // The 2 makes up for the pixel that drawing takes off above and below: a text height of 16
    // gives a row of 18. Without a list view or style the height is 2.
    size.y = (style ? style->textHeight() : 0) + 2;
}

void KelTypesDrawRow::placeButton(const CRect& rect)
{
    HWND list = listWindow();
    if (!list)
        return;
    // The button is created on the first selected paint, when the list window exists, and only
    // moved after that. If creation fails, the next selected paint tries again.
    if (!fButton.GetSafeHwnd()) {
        fButton.fListView = fListView;
        if (!fButton.Create("", WS_CHILD | BS_OWNERDRAW, rect, CWnd::FromHandle(list), kButtonId))
            return;
        fButton.LoadBitmaps("ADDELUP", "ADDELDW");
        fButton.SizeToContent();
        CRect window;
        fButton.GetWindowRect(&window);
        // Measured after SizeToContent has fitted the window to its bitmap; drawSelect and the
        // placing below both depend on this width.
        fButtonWidth = window.Width();
    }
    // SWP_NOSIZE makes the two zeros irrelevant, and SWP_NOACTIVATE leaves the activation where it
    // is. With a right edge of 200 and a width of 16 the button starts at 184.
    fButton.SetWindowPos(nullptr, rect.right - fButtonWidth, rect.top + 1, 0, 0,
                         SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    fButton.ShowWindow(SW_SHOW);
    fButton.Invalidate(TRUE);
    fButton.UpdateWindow();
}

// Hides the button only; the next selected paint places and shows it again.
void KelTypesDrawRow::invalidate()
{
    if (fButton.GetSafeHwnd())
        fButton.ShowWindow(SW_HIDE);
}

KelAtom KelTypesDrawRow::getHelpContextString()
{
    KelProjectElement* selected = getSelected();
    return selected ? selected->elementName() : KelAtom();
}

// ==== input

void KelTypesDrawRow::showButton(bool pressed)
{
    if (fButton.GetSafeHwnd())
        fButton.SetState(pressed ? TRUE : FALSE);
}

void KelTypesDrawRow::releaseKey()
{
    showButton(false);
    fKeyDown = false;
    // Only a capture held by the list is released, since ReleaseCapture would also end one taken
    // by another window of this thread.
    if (HWND list = listWindow(); list && GetCapture() == list)
        ReleaseCapture();
}

// While Enter or Space is held, pressing the mouse lets the button up and mouseUp pushes it down
// again. The result is 1 when a held key has claimed the event in this way, otherwise 0.
int KelTypesDrawRow::mouseDown(UINT, CPoint)
{
    fMouseDown = true;
    if (!fKeyDown)
        return 0;
    showButton(false);
    return 1;
}

int KelTypesDrawRow::mouseUp(UINT, CPoint)
{
    fMouseDown = false;
    if (!fKeyDown)
        return 0;
    showButton(true);
    return 1;
}

int KelTypesDrawRow::mouseDoubleClick(UINT, CPoint point)
{
    if (fKeyDown) {
        showButton(false);
        return 1;
    }
    HWND list = listWindow();
    if (!list)
        return 0;
    // Only a double click on a row adds: below the last one there is none.
    const long count = static_cast<long>(SendMessage(list, LB_GETCOUNT, 0, 0));
    // Rows scrolled out above the window do not count. With 5 rows, the top one at index 2 and a
    // height of 18, the rows end at (5 - 2) * 18 = 54, so y = 53 adds and y = 54 does not.
    const long top = static_cast<long>(SendMessage(list, LB_GETTOPINDEX, 0, 0));
    const long height = static_cast<long>(SendMessage(list, LB_GETITEMHEIGHT, 0, 0));
    if (count > 0 && point.y >= 0 && point.y < (count - top) * height)
        buttonClicked();
    return 0;
}

int KelTypesDrawRow::keyDown(UINT key, UINT, UINT)
{
    if (fMouseDown)
        return 0;
    // The key only arms the button here; the adding waits for keyUp. Any other key pressed
    // meanwhile reaches releaseKey() below and calls it off.
    if (key == VK_RETURN || key == VK_SPACE) {
        showButton(true);
        fKeyDown = true;
        if (HWND list = listWindow())
            SetCapture(list);
        return 1;
    }
    if (!fKeyDown)
        return 0;
    releaseKey();
    return 1;
}

int KelTypesDrawRow::keyUp(UINT, UINT, UINT)
{
    if (!fKeyDown)
        return 0;
    // The key state and the capture are cleared before anything is created. A left mouse button
    // still held down at this moment calls the adding off.
    releaseKey();
    if (!KelView::isDownMouse(kelLeftDown))
        buttonClicked();
    return 1;
}

// ==== hot tracking

void KelTypesDrawRow::mouseMove(UINT, CPoint point)
{
    HWND list = listWindow();
    if (!list)
        return;
    const long index = fListView->getIndexFromPos(point);
    CRect rect;
    // An empty rectangle stands for "no row here", which further down ends the method once the old
    // hot row is cleared.
    if (index < 0 || SendMessage(list, LB_GETITEMRECT, WPARAM(index), reinterpret_cast<LPARAM>(&rect)) == LB_ERR)
        rect.SetRectEmpty();
    // Still on the row that is already marked, so nothing is painted again. After mouseExit
    // fHotCleared is true, and the same row gets its mark back.
    if (index == fHotIndex && rect.PtInRect(point) && !fHotCleared)
        return;
    CClientDC dc(CWnd::FromHandle(list));
    // This must come before fHotRect and fHotIndex change, because clearDraw uses them to find the
    // old row.
    if (!fHotCleared)
        clearDraw(&dc);
    fHotRect = rect;
    fHotIndex = index;
    if (rect.IsRectEmpty() || !rect.PtInRect(point))
        return;
    fHotCleared = false;
    CPen* previous = dc.SelectObject(&fShadowPen);
    dc.MoveTo(rect.left, rect.bottom - 1);
    dc.LineTo(rect.right - 1, rect.bottom - 1);
    // LineTo leaves out its end point, hence the extra pixel: with top at 20 the line is drawn up
    // to y = 20, not 19.
    dc.LineTo(rect.right - 1, rect.top - 1);
    dc.SelectObject(&fLightPen);
    dc.MoveTo(rect.right - 2, rect.top);
    dc.LineTo(rect.left, rect.top);
    dc.LineTo(rect.left, rect.bottom - 1);
    dc.SelectObject(previous);
    if (fHotIndex < 0)
        return;
    KelObject* object = dynamic_cast<KelObject*>(fListView->rowObject(fHotIndex));
    // A row selected in the list box keeps its selection colours and gets the border alone.
    if (!object || SendMessage(list, LB_GETSEL, WPARAM(fHotIndex), 0) > 0)
        return;
    KelStyle* style = fListView->getStyle();
    const COLORREF back = fListView->arrayIndexIsSelected(fHotIndex) && style
        ? colour(style->getSelectFilledColor())
        : kHotBackground;
    const COLORREF oldBack = dc.SetBkColor(back);
    const COLORREF oldText = dc.SetTextColor(kHotText);
    // Shrunk so that the opaque text background does not cover the border just drawn.
    fHotRect.DeflateRect(1, 1);
    writeText(&dc, fHotRect, rowText(object));
    dc.SetTextColor(oldText);
    dc.SetBkColor(oldBack);
}

void KelTypesDrawRow::clearDraw(CDC* dc)
{
    HWND list = listWindow();
    if (!list || fHotRect.Width() <= 0 || fHotRect.Height() <= 0 || fHotIndex < 0)
        return;
    KelRef<KelObject> object(dynamic_cast<KelObject*>(fListView->rowObject(fHotIndex)));
    if (!object)
        return;
    fHotCleared = true;
    // The rectangle is asked for again, since the list may have scrolled and mouseMove may have
    // shrunk fHotRect.
    CRect rect;
    if (SendMessage(list, LB_GETITEMRECT, WPARAM(fHotIndex), reinterpret_cast<LPARAM>(&rect)) == LB_ERR)
        return;
    // Either way of painting covers the border; the selected one also brings the button back.
    if (fListView->arrayIndexIsSelected(fHotIndex))
        drawSelect(dc, object, rect, true);
    else
        drawRow(dc, object, rect);
}

void KelTypesDrawRow::mouseExit(CPoint)
{
    HWND list = listWindow();
    if (!list)
        return;
    CClientDC dc(CWnd::FromHandle(list));
    clearDraw(&dc);
}

// ==== adding the type

bool KelTypesDrawRow::listed(KelProjectElement* element)
{
    HWND list = listWindow();
    if (!element || !list)
        return false;
    const long count = static_cast<long>(SendMessage(list, LB_GETCOUNT, 0, 0));
    for (long i = 0; i < count; ++i)
        if (elementOf(dynamic_cast<KelObject*>(fListView->rowObject(i))) == element)
            return true;
    return false;
}

// Forgets the stored element once no row shows it any more, for instance after the list was filled
// with other types. Callers can thus get null even though a row was painted as selected before.
KelProjectElement* KelTypesDrawRow::getSelected()
{
    KelProjectElement* selected = fSelected;
    if (selected && !listed(selected)) {
        fSelected = nullptr;
        selected = nullptr;
    }
    return selected;
}

void KelTypesDrawRow::buttonClicked()
{
    // The references held here keep the type, the selected element and the view alive while the
    // new element is created, which may change the list or the selection.
    KelRef<KelProjectElement> type(getSelected());
    if (!type)
        return;
    KelProjElSelectMgr* manager = KelProjectData::getSelectManager();
    KelRef<KelProjectElement> selected(manager ? manager->getSelect() : nullptr);
    KelRef<KelProjectView> view(KelProjectData::getCurrentProjectView());
    KelRef<KelProjectElement> made;
    // Such a type creates the element itself, yet the current view must still be writable. For
    // other types the selected element is asked first and the view second: a read-only selection
    // in a writable view leaves it to the view, and if both are read-only there is only a beep.
    if (addsToItself(*type)) {
        if (!view || view->isReadOnly()) {
            kelBeep(kelSimpleBeep);
            return;
        }
        made = type->createProjectElement(type, true);
    } else if (selected && !selected->isReadOnly()) {
        made = selected->createProjectElement(type, true);
    } else if (view && !view->isReadOnly()) {
        made = view->createProjectElement(type, true);
    } else {
        kelBeep(kelSimpleBeep);
        return;
    }
    if (made)
        KelFramework::fFileNeedsSaving = true;
}

// ==== the add button

LRESULT KelTypesRowButton::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Answered ahead of the test below, so the list view is reported even when no row is set.
    if (message == KEL_GET_VIEW)
        return reinterpret_cast<LRESULT>(static_cast<KelView*>(fListView));
    if (!fRow || !m_hWnd)
        return CBitmapButton::WindowProc(message, wParam, lParam);
    switch (message) {
    case WM_KEYDOWN:
        // A held key also keeps a mouse release on the button from counting as a click.
        fRow->fKeyDown = true;
        break;
    case WM_KEYUP:
        // While the mouse is pressed on the button, letting go of a key neither adds nor moves the
        // focus.
        if (!fPressed) {
            if (wParam == VK_TAB) {
                if (fListView)
                    fListView->SetFocus();
                return 0;
            }
            if (wParam == VK_RETURN || wParam == VK_SPACE)
                fRow->buttonClicked();
        }
        fRow->fKeyDown = false;
        break;
    case WM_MOUSEMOVE:
        if (fListView && fListView->GetSafeHwnd()) {
            // The point is turned into list coordinates, so hot tracking goes on beneath the
            // button. The casts to short keep negative positions negative.
            CPoint point(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)));
            MapWindowPoints(fListView, &point, 1);
            fRow->mouseMove(static_cast<UINT>(wParam), point);
        }
        break;
    case WM_LBUTTONDOWN:
        fPressed = true;
        break;
    case WM_LBUTTONUP: {
        const CPoint point(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)));
        CRect client;
        GetClientRect(&client);
        // A click needs a press that began on the button, no held key and a release inside it;
        // pressing and then sliding off adds nothing.
        const bool click = fPressed && !fRow->fKeyDown && client.PtInRect(point);
        fPressed = false;
        // The button's own release first: the click may open a dialog.
        const LRESULT result = CBitmapButton::WindowProc(message, wParam, lParam);
        // During a drag the list gets the release as well, in its own coordinates, because the
        // button lying over it received the message instead.
        if (KelView::fInDrag && fListView && fListView->GetSafeHwnd()) {
            CPoint inList = point;
            MapWindowPoints(fListView, &inList, 1);
            ::SendMessage(fListView->GetSafeHwnd(), WM_LBUTTONUP, wParam, MAKELPARAM(inList.x, inList.y));
        }
        if (click)
            fRow->buttonClicked();
        return result;
    }
    default:
        break;
    }
    return CBitmapButton::WindowProc(message, wParam, lParam);
}

// ==== class glue

KEL_GLUE_WITHOUT_MEMBERS(KelTypesDrawRow, KelOwnerDrawRow, KEL_BUILDER)
KEL_BUILDER_FORCE_INSTANTIATE(KelTypesDrawRow)
