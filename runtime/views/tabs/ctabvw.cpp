// The tab control view: its settings and tab list from properties, its
// native window and tabs, the user's choice reported in fTabNumber, the
// strip as the box's title, and its picture in a metafile. The view stack,
// a plain container, is registered here too.
#include <ctabvw.hpp>

#include "glue/viewsatomlist.hpp"

#include <viewhelpers.hpp>
#include <viewsregister.hpp>

#include <enumvalue.hpp>
#include <kelenum.hpp>
#include <kelmessages.hpp>
#include <kelsystem.hpp>
#include <seq.hpp>
#include <table.hpp>

#include <platform/commctrl.hpp>
#include <platform/gdi.hpp>
#include <platform/messages.hpp>
#include <platform/window.hpp>

namespace {

const KelAtom kTabs("Tabs");
const KelAtom kMultiLine("Multi-Line");
const KelAtom kAlignment("Alignment");
const KelAtom kAlignmentOld("Allignment");
const KelAtom kFocus("Focus");
const KelAtom kAlignmentType("TabAllignment");
const KelAtom kFocusType("TabFocus");
const KelAtom kToolTip("ToolTip");
const KelAtom kImageId("Image Id");
const KelAtom kCaptionIsVisibleToo("Caption Is Visible");
const KelAtom kInteractorName("Tab Control");

constexpr long kTabControlKindCode = 43;
// The class library's reflected WM_NOTIFY.
constexpr UINT kReflectedNotify = 0xBC4E;
constexpr DWORD kWindowEdgeBits = WS_EX_WINDOWEDGE | WS_EX_DLGMODALFRAME;

const char* const kAlignmentNames[] = { "Right Justify", "Fixed Width", "Ragged Right" };
const char* const kFocusNames[] = { "Default", "On Button Down", "Never" };

const KelColor kFace(192, 192, 192);
const KelColor kShadow(128, 128, 128);
const KelColor kHighlight(255, 255, 255);
const KelColor kBlack(0, 0, 0);

// An enumeration value, a sheet's choice list or a plain number; a number
// outside the choices reads as the first.
int choiceOf(const KelData& value, int count)
{
    long number = 0;
    if (value.getType() == kelSeqType) {
        auto* seq = static_cast<KelTypedSeq*>(value);
        number = seq ? seq->selected() : 0;
    } else if (value.getType() == kelEnumType) {
        number = static_cast<KelEnum>(value).value();
    } else if (value.isDataValid()) {
        number = static_cast<long>(value);
    }
    return number >= 0 && number < count ? static_cast<int>(number) : 0;
}

template <std::size_t N>
KelData choiceValue(const KelAtom& type, const char* const (&names)[N], int chosen, bool sheet)
{
    if (!sheet)
        return KelData(KelEnum(static_cast<_KelAtomRecord*>(type), chosen));
    auto* list = new KelTypedSeq(kelAtomType, static_cast<long>(N), true);
    for (const char* name : names)
        list->pushValue(KelData(KelAtom(name)));
    list->select(chosen);
    return KelData(list);
}

KelTabCtrlItem itemFromTable(KelTable& table)
{
    KelTabCtrlItem item;
    item.fCaption = KelString(table.get(kelAtomCaption));
    item.fToolTip = KelString(table.getOrDefault(kToolTip, KelData(KelString(""))));
    item.fValue = static_cast<long>(table.getOrDefault(kelAtomValue, KelData(0L)));
    item.fImageId = static_cast<long>(table.getOrDefault(kImageId, KelData(0L)));
    return item;
}

// The caption as the tab's text and the value as its data; the tool tip
// and the image id are not shown.
TCITEM nativeItem(KelTabCtrlItem& item)
{
    TCITEM native {};
    native.mask = TCIF_TEXT | TCIF_PARAM;
    native.pszText = const_cast<char*>(static_cast<const char*>(item.fCaption));
    native.lParam = static_cast<LPARAM>(item.fValue);
    return native;
}

} // namespace

// ==== the tab control ==============================================================================

IMPLEMENT_DYNAMIC(KelTabCtrl, CTabCtrl)

KelTabCtrl::KelTabCtrl()
{
    setInteractorName(kInteractorName);
    fViewClassCode = kTabControlKindCode;
    isControlView(true);
    isSystemControl(true);
    isOwnWindow(true);
    marginIsShowing(true);
    followTabNumber();
}

KelTabCtrl::KelTabCtrl(const KelTabCtrl& other)
    : KelBBBox(other), KelBridge(other), CTabCtrl(), fMultiLine(other.fMultiLine), fClientEdge(other.fClientEdge),
      fWindowEdge(other.fWindowEdge), fTabsFromEnumeration(other.fTabsFromEnumeration),
      fAlignment(other.fAlignment), fFocus(other.fFocus), fTabStripHeight(other.fTabStripHeight)
{
    setTabList(other.fTabItems);
    followTabNumber();
}

void KelTabCtrl::followTabNumber()
{
    fTabNumber.addProbe(static_cast<KelProbeCallback>(&KelTabCtrl::tabNumberChanged), this, 1024);
}

void KelTabCtrl::tabNumberChanged(KelProbeObject*)
{
    const long wanted = fTabNumber;
    const long count = static_cast<long>(send(TCM_GETITEMCOUNT));
    if (wanted >= 0 && wanted < count && static_cast<long>(send(TCM_GETCURSEL)) != wanted)
        send(TCM_SETCURSEL, WPARAM(wanted));
}

KelTabCtrl& KelTabCtrl::operator=(const KelTabCtrl& other)
{
    if (&other == this)
        return *this;
    KelProbeCompressor compress(*this, kelScopeDeep, true);
    KelBBBox::operator=(other);
    fTabsFromEnumeration = other.fTabsFromEnumeration;
    return *this;
}

KelTabCtrl::~KelTabCtrl()
{
    markGoing();
    if (GetSafeHwnd())
        DestroyWindow();
}

LRESULT KelTabCtrl::send(UINT message, WPARAM wParam, LPARAM lParam)
{
    HWND window = GetSafeHwnd();
    return window ? ::SendMessage(window, message, wParam, lParam) : 0;
}

LRESULT KelTabCtrl::defaultProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    return CTabCtrl::DefWindowProc(message, wParam, lParam);
}

// ==== the selected tab

long KelTabCtrl::getTabNumber()
{
    return fTabNumber;
}

void KelTabCtrl::setTabNumber(long tabNumber)
{
    const long count = static_cast<long>(send(TCM_GETITEMCOUNT));
    if (tabNumber < 0 || tabNumber >= count)
        return;
    send(TCM_SETCURSEL, WPARAM(tabNumber));
    fTabNumber = tabNumber;
}

bool KelTabCtrl::handleEvent(LRESULT& result, HWND, UINT message, WPARAM, LPARAM lParam, bool flag)
{
    if (flag || (message != KEL_REBOUND_NOTIFY && message != kReflectedNotify))
        return false;
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    // Only the control's own notice: a child's is not the tab's choice.
    if (!header || header->hwndFrom != GetSafeHwnd() || header->code != TCN_SELCHANGE)
        return false;
    fTabNumber = static_cast<long>(send(TCM_GETCURSEL));
    result = 0;
    return true;
}

// ==== the tab list

void KelTabCtrl::setTabList(KelTypedSeq* list)
{
    if (!list)
        return;
    fTabItems.RemoveAll();
    for (long i = 0; i < list->getLength(); ++i) {
        const KelData element = list->get(i);
        KelTabCtrlItem item;
        auto* table = element.getType() == kelTableType ? static_cast<KelTable*>(element) : nullptr;
        if (table && !fTabsFromEnumeration)
            item = itemFromTable(*table);
        else
            item.fCaption = KelString(element);
        fTabItems.Add(item);
    }
}

void KelTabCtrl::setTabList(const KelTabCtrlItems& items)
{
    if (&items == &fTabItems)
        return;
    fTabItems.RemoveAll();
    for (int i = 0; i < items.GetSize(); ++i) {
        KelTabCtrlItem item = items.GetAt(i);
        fTabItems.Add(item);
    }
}

KelTypedSeq* KelTabCtrl::getItemTables()
{
    auto* list = new KelTypedSeq(kelTableType, fTabItems.GetSize(), true);
    for (int i = 0; i < fTabItems.GetSize(); ++i) {
        const KelTabCtrlItem item = fTabItems.GetAt(i);
        auto* table = new KelTable;
        table->set(kelAtomCaption, KelData(item.fCaption));
        table->set(kToolTip, KelData(item.fToolTip));
        table->set(kelAtomValue, KelData(item.fValue));
        table->set(kImageId, KelData(item.fImageId));
        list->pushValue(KelData(table));
    }
    return list;
}

KelTypedSeq* KelTabCtrl::getTabList()
{
    if (fTabsFromEnumeration)
        return KelEnumeration::getEnumerationPrettyTags(getDataType());
    return getItemTables();
}

void KelTabCtrl::buildTabs()
{
    if (!GetSafeHwnd())
        return;
    send(TCM_DELETEALLITEMS);
    const long count = fTabItems.GetSize();
    if (count > 0) {
        for (long i = 0; i < count; ++i)
            insertItem(i, fTabItems.ElementAt(static_cast<int>(i)));
    } else if (viewIsRearranging()) {
        // The builder's layout mode shows a strip to place children under.
        KelTabCtrlItem empty;
        insertItem(0, empty);
        insertItem(1, empty);
    } else {
        return;
    }
    // The shown tab is the one fTabNumber names, so that the views that
    // follow it agree with the strip.
    const long current = fTabNumber;
    const long shown = static_cast<long>(send(TCM_GETITEMCOUNT));
    send(TCM_SETCURSEL, WPARAM(current >= 0 && current < shown ? current : 0));
}

void KelTabCtrl::insertItem(long index, KelTabCtrlItem& item)
{
    TCITEM native = nativeItem(item);
    send(TCM_INSERTITEM, WPARAM(index), reinterpret_cast<LPARAM>(&native));
}

void KelTabCtrl::setItem(long index, KelTabCtrlItem& item)
{
    TCITEM native = nativeItem(item);
    send(TCM_SETITEM, WPARAM(index), reinterpret_cast<LPARAM>(&native));
}

void KelTabCtrl::removeItem(long index)
{
    send(TCM_DELETEITEM, WPARAM(index));
}

// ==== properties

void KelTabCtrl::setProperties(KelTable& instance, KelTable& local, bool sheet)
{
    resetTabDimensions();
    KelBBBox::setProperties(instance, local, sheet);
    setBridgeProperties(instance, local, sheet);
    fClientEdge = static_cast<bool>(
        propertyNameChanged(kelAtomShowClientBevel, kelAtomClientEdge, instance, KelData(false)));
    fWindowEdge = static_cast<bool>(
        propertyNameChanged(kelAtomShowWindowBevel, kelAtomWindowEdge, instance, KelData(false)));
    marginIsShowing(static_cast<bool>(propertyNameChanged(kelAtomShowMargin, kelAtomMargin, instance, KelData(true))));
    fMultiLine = static_cast<bool>(instance.getOrDefault(kMultiLine, KelData(false)));
    fAlignment = choiceOf(propertyNameChanged(kAlignmentOld, kAlignment, instance, KelData(0L)), 3);
    fFocus = choiceOf(instance.getOrDefault(kFocus, KelData(0L)), 3);
    if (KelEnumeration::getEnumerationMO(getDataType()))
        fTabsFromEnumeration = true;
    if (!sheet) {
        if (fTabsFromEnumeration)
            setTabList(KelEnumeration::getEnumerationPrettyTags(getDataType()));
        else if (instance.entryExists(kTabs) && instance.get(kTabs).getType() == kelSeqType)
            setTabList(static_cast<KelTypedSeq*>(instance.get(kTabs)));
    }
    updateWindowStyle(sheet);
    requestNewBounds(this, false);
}

KelTable& KelTabCtrl::getProperties(bool sheet)
{
    KelTable& table = KelBBBox::getProperties(sheet);
    getBridgeProperties(table, sheet);
    table.setOrDefault(kelAtomClientEdge, KelData(fClientEdge), KelData(false), sheet);
    table.setOrDefault(kelAtomWindowEdge, KelData(fWindowEdge), KelData(false), sheet);
    table.setOrDefault(kAlignment, choiceValue(kAlignmentType, kAlignmentNames, fAlignment, sheet),
                       choiceValue(kAlignmentType, kAlignmentNames, 0, false), sheet);
    table.setOrDefault(kFocus, choiceValue(kFocusType, kFocusNames, fFocus, sheet),
                       choiceValue(kFocusType, kFocusNames, 0, false), sheet);
    table.setOrDefault(kMultiLine, KelData(fMultiLine), KelData(false), sheet);
    table.setOrDefault(kelAtomMargin, KelData(marginIsShowing()), KelData(true), sheet);
    if (!fTabsFromEnumeration) {
        if (sheet)
            table.set(kTabs, KelData(static_cast<KelProbeObject*>(new KelTabPropObject(this))));
        else
            table.set(kTabs, KelData(getTabList()));
    }
    table.delIfExists(kelAtomCaption);
    table.delIfExists(kelAtomCaptionIsVisible);
    table.delIfExists(kCaptionIsVisibleToo);
    return table;
}

KelString KelTabCtrl::getPrettyName()
{
    return KelString(kInteractorName);
}

// ==== the native window

DWORD KelTabCtrl::getHWNDStyle()
{
    DWORD style = WS_CHILD | WS_VISIBLE;
    if (fMultiLine)
        style |= TCS_MULTILINE;
    if (fFocus == kelFocusOnButtonDown)
        style |= TCS_FOCUSONBUTTONDOWN;
    else if (fFocus == kelFocusNever)
        style |= TCS_FOCUSNEVER;
    if (fAlignment == kelFixedWidth)
        style |= TCS_FIXEDWIDTH;
    else if (fAlignment == kelRaggedRight)
        style |= TCS_RAGGEDRIGHT;
    if (borderIsShowing())
        style |= WS_BORDER | TCS_FOCUSONBUTTONDOWN;
    return style;
}

void KelTabCtrl::updateWindowStyle(bool sheet)
{
    HWND window = GetSafeHwnd();
    if (!sheet || !window)
        return;
    DWORD style = getHWNDStyle();
    if (!viewIsShowing())
        style &= ~DWORD(WS_VISIBLE);
    SetWindowLong(window, GWL_STYLE, static_cast<LONG>(style));
    if (viewIsRearranging())
        kelSetWindowStyle(window, false, WS_CLIPSIBLINGS);
    if (kelIsWin95Interface()) {
        kelSetWindowExStyle(window, fClientEdge, WS_EX_CLIENTEDGE);
        kelSetWindowExStyle(window, fWindowEdge, static_cast<long>(kWindowEdgeBits));
    }
    ::RedrawWindow(window, nullptr, nullptr, RDW_FRAME | RDW_UPDATENOW | RDW_ALLCHILDREN | RDW_INVALIDATE);
}

void KelTabCtrl::createTabWindow(KelContainer* parent)
{
    if (GetSafeHwnd())
        return;
    KelView::CreateScope creating(this);
    DWORD style = getHWNDStyle();
    if (!viewIsShowing() || (parent && !parent->viewIsShowing()))
        style &= ~DWORD(WS_VISIBLE);
    DWORD exStyle = 0;
    if (kelIsWin95Interface()) {
        if (fClientEdge)
            exStyle |= WS_EX_CLIENTEDGE;
        if (fWindowEdge)
            exStyle |= kWindowEdgeBits;
    }
    setCWnd(this);
    const KelRect& bounds = getBounds();
    HWND parentWindow = parent ? parent->getHWND() : nullptr;
    // The view's own address is the control's identifier, as for every
    // native control view.
    auto* id = reinterpret_cast<HMENU>(static_cast<KelView*>(this));
    if (!CreateEx(exStyle, "SysTabControl32", " ", style, static_cast<int>(bounds.left), static_cast<int>(bounds.top),
                  static_cast<int>(bounds.width()), static_cast<int>(bounds.height()), parentWindow, id, nullptr))
        return;
    HWND window = GetSafeHwnd();
    if (kelIsWin95Interface()) {
        kelSetWindowExStyle(window, fClientEdge, WS_EX_CLIENTEDGE);
        kelSetWindowExStyle(window, fWindowEdge, static_cast<long>(kWindowEdgeBits));
    }
    applyFont();
    if (viewIsRearranging())
        kelSetWindowStyle(window, false, WS_CLIPSIBLINGS);
}

void KelTabCtrl::mapParent(KelContainer* parent, KelTypedSeq* tabList, KelTypedSeq* environment)
{
    createTabWindow(parent);
    buildTabs();
    KelBBBox::mapParent(parent, tabList, environment);
}

LRESULT KelTabCtrl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // A control being destroyed is held by nobody and takes no message as
    // a view.
    if (getRefCount() == 0)
        return CTabCtrl::WindowProc(message, wParam, lParam);
    HWND window = GetSafeHwnd();
    KelRef<KelView> view(this);
    LRESULT result = 0;
    switch (message) {
    case WM_HSCROLL: {
        // The control's own scroll arrows answer no view.
        auto bar = reinterpret_cast<HWND>(lParam);
        if (bar && !::SendMessage(bar, KEL_GET_VIEW, 0, 0))
            return defaultProc(message, wParam, lParam);
        break;
    }
    case WM_PAINT: {
        RECT update {};
        const BOOL any = ::GetUpdateRect(window, &update, FALSE);
        const LRESULT painted = defaultProc(message, wParam, lParam);
        // The children without windows paint over the native page.
        if (any) {
            ::InvalidateRect(window, &update, FALSE);
            kelWinProc(result, window, message, wParam, lParam, view);
        }
        return painted;
    }
    case WM_ERASEBKGND:
        return defaultProc(message, wParam, lParam);
    case WM_NOTIFYFORMAT:
        return NFR_ANSI;
    case WM_QUERY3DCONTROLS:
        return 0xFFFF;
    default:
        break;
    }
    if (kelSystemWinProc(result, window, message, wParam, lParam, view))
        return result;
    result = defaultProc(message, wParam, lParam);
    if (message == WM_NCHITTEST && (result == HTTRANSPARENT || result == HTCLIENT)) {
        // The whole control takes the mouse, its page included.
        POINT point { static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)) };
        ::ScreenToClient(window, &point);
        result = point.x < 0 || point.y < 0 ? HTBORDER : HTCLIENT;
    }
    return result;
}

// ==== geometry

long KelTabCtrl::tabStripHeight()
{
    if (fTabStripHeight == 0 && GetSafeHwnd()) {
        const KelRect& bounds = getBounds();
        RECT area { static_cast<LONG>(bounds.left), static_cast<LONG>(bounds.top), static_cast<LONG>(bounds.right),
                    static_cast<LONG>(bounds.bottom) };
        send(TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&area));
        fTabStripHeight = area.top - bounds.top;
    }
    return fTabStripHeight;
}

long KelTabCtrl::getTitleHeight()
{
    if (layoutStyle == kelHorizontalToo)
        return KelBBBox::getTitleHeight();
    return tabStripHeight();
}

long KelTabCtrl::getBorderThickness()
{
    long thickness = KelBBBox::getBorderThickness();
    if (kelIsWin95Interface()) {
        if (fClientEdge)
            thickness += 2;
        if (fWindowEdge)
            thickness += 2;
    }
    return thickness;
}

// ==== drawing

void KelTabCtrl::draw(KelRect area)
{
    if (metaFileDraw()) {
        drawMeta(area);
        return;
    }
    KelContainer::draw(area);
}

void KelTabCtrl::drawButton(KelDC dc, KelRect& rect)
{
    const KelRect& r = rect;
    dc.setLineColor(kBlack);
    dc.drawLine(KelPoint(r.right - 1, r.top), KelPoint(r.right - 1, r.bottom - 1));
    dc.drawLine(KelPoint(r.left, r.bottom - 1), KelPoint(r.right, r.bottom - 1));
    dc.setLineColor(kHighlight);
    dc.drawLine(KelPoint(r.left, r.top), KelPoint(r.right - 1, r.top));
    dc.drawLine(KelPoint(r.left, r.top), KelPoint(r.left, r.bottom - 1));
    dc.setLineColor(kShadow);
    dc.drawLine(KelPoint(r.right - 2, r.top + 1), KelPoint(r.right - 2, r.bottom - 2));
    dc.drawLine(KelPoint(r.left + 1, r.bottom - 2), KelPoint(r.right - 1, r.bottom - 2));
}

void KelTabCtrl::drawSpin(KelDC dc, const KelRect& rect)
{
    const long half = rect.width() / 2;
    KelRect halves[] = { KelRect(rect.left, rect.top, rect.left + half, rect.bottom),
                         KelRect(rect.left + half, rect.top, rect.right, rect.bottom) };
    const KelDC::TriangleDirectionType arrows[] = { KelDC::kelApexLeft, KelDC::kelApexRight };
    for (int i = 0; i < 2; ++i) {
        dc.setFilledColor(kFace);
        dc.fillRect(halves[i]);
        drawButton(dc, halves[i]);
        dc.setFilledColor(kBlack);
        dc.setLineColor(kBlack);
        dc.drawPropTriangle(halves[i], arrows[i], 36);
    }
}

void KelTabCtrl::drawTab(KelDC dc, KelString caption, const KelRect& rect)
{
    dc.setFilledColor(kFace);
    dc.fillRect(rect);
    dc.setLineColor(kHighlight);
    dc.drawLine(KelPoint(rect.left, rect.bottom - 1), KelPoint(rect.left, rect.top + 2));
    dc.drawLine(KelPoint(rect.left + 2, rect.top), KelPoint(rect.right - 2, rect.top));
    dc.drawLine(KelPoint(rect.left, rect.top + 2), KelPoint(rect.left + 2, rect.top));
    dc.setLineColor(kBlack);
    dc.drawLine(KelPoint(rect.right - 1, rect.top + 2), KelPoint(rect.right - 1, rect.bottom - 1));
    dc.drawLine(KelPoint(rect.right - 2, rect.top), KelPoint(rect.right - 1, rect.top + 2));
    dc.setLineColor(kShadow);
    dc.drawLine(KelPoint(rect.right - 2, rect.top + 1), KelPoint(rect.right - 2, rect.bottom - 1));
    dc.setTextColor(kBlack);
    KelRect text = rect;
    text.deflate(KelPoint(2, 2));
    dc.drawBoundedText(caption, text, DT_SINGLELINE | DT_CENTER | DT_VCENTER);
}

void KelTabCtrl::drawMeta(const KelRect&)
{
    // In the view's own drawable coordinates, as the other native
    // controls' pictures are: the metafile's context starts at the view.
    const KelRect whole(0, 0, drawableWidth(), drawableHeight());
    KelDC dc(*this, whole, true);
    dc.setLineThickness(1);
    dc.setFilledColor(kFace);
    dc.fillRect(whole);
    KelStyle* style = getStyle();
    const long charWidth = style ? style->averageCharWidth() : 7;
    long tabHeight = tabStripHeight();
    // Without a window the strip was never measured: a line of text and
    // the tab's frame.
    if (tabHeight <= 0)
        tabHeight = (style ? style->textHeight() : 13) + 8;
    const long tabWidth = 5 * charWidth + 16;
    const long stripBottom = 2 + tabHeight;
    const char* const captions[] = { "Tab 1", "Tab 2", "Tab 3" };
    for (int i = 0; i < 3; ++i) {
        const long left = 2 + i * (tabWidth + 1);
        drawTab(dc, KelString(captions[i]), KelRect(left, 2, left + tabWidth, stripBottom));
    }
    if (whole.width() < 3 * tabWidth + 2) {
        const long spinWidth = 2 * tabHeight - 10;
        drawSpin(dc, KelRect(whole.right - spinWidth - 1, 1, whole.right - 1, 1 + spinWidth / 2));
    }
    // The page under the strip.
    const KelRect page(0, stripBottom, whole.right, whole.bottom);
    dc.setLineColor(kHighlight);
    dc.drawLine(KelPoint(page.left, page.top), KelPoint(page.right - 1, page.top));
    dc.drawLine(KelPoint(page.left, page.top), KelPoint(page.left, page.bottom - 1));
    dc.setLineColor(kBlack);
    dc.drawLine(KelPoint(page.right - 1, page.top), KelPoint(page.right - 1, page.bottom));
    dc.drawLine(KelPoint(page.left, page.bottom - 1), KelPoint(page.right, page.bottom - 1));
    dc.setLineColor(kShadow);
    dc.drawLine(KelPoint(page.right - 2, page.top + 1), KelPoint(page.right - 2, page.bottom - 1));
    dc.drawLine(KelPoint(page.left + 1, page.bottom - 2), KelPoint(page.right - 1, page.bottom - 2));
    // The first tab raised over the page's edge: the selected one.
    drawTab(dc, KelString(captions[0]), KelRect(0, 0, tabWidth + 4, stripBottom + 1));
    KelContainer::draw(whole);
}

// ==== class glue: fTabNumber and its two functions

KEL_FNOFT_H(KelTabCtrl)
KEL_FNOFT_V(KelTabCtrl, long, (), 0)
KEL_FNOFT_V(KelTabCtrl, void, (long), 1)
KEL_FNOFT_T(KelTabCtrl)
KEL_FNOFT_E(KelTabCtrl, getTabNumber, kelAdapter)
KEL_FNOFT_E(KelTabCtrl, setTabNumber, kelAdapter)
KEL_FNOFT_ET(KelTabCtrl)
KEL_FNOPT_H(KelTabCtrl, KelBBBox, 2)
KEL_FNOPT_E(KelTabCtrl, 0)
KEL_FNOPT_E(KelTabCtrl, 1)
KEL_FNOPT_T(KelTabCtrl)
KEL_FIOFT_H(KelTabCtrl)
KEL_FIOFT_V(KelTabCtrl, KelNum<long>, 0)
KEL_FIOFT_T(KelTabCtrl)
KEL_FIOFT_E(KelTabCtrl, fTabNumber)
KEL_FIOFT_ET(KelTabCtrl)
KEL_FIOPT_H(KelTabCtrl, KelBBBox, 1)
KEL_FIOPT_E(KelTabCtrl, 0, 0)
KEL_FIOPT_T(KelTabCtrl)

KEL_CTC(KelTabCtrl, 0, KEL_VIEWS)
KEL_CREATE(KelTabCtrl)
KEL_GET_MO(KelTabCtrl)

// ==== the view stack ===============================================================================

KelViewStack::KelViewStack(const KelViewStack&) : KelContainer() { }

KelViewStack& KelViewStack::operator=(const KelViewStack& other)
{
    if (&other == this)
        return *this;
    KelProbeCompressor compress(*this, kelScopeDeep, true);
    KelContainer::operator=(other);
    return *this;
}

KelViewStack::~KelViewStack() = default;

KEL_GLUE_WITHOUT_MEMBERS(KelViewStack, KelContainer, KEL_VIEWS)
