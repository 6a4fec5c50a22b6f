// The native check box view: its window built from the caption position
// and button type, clicks toggling the value, the value moving the check
// mark, its stored settings and its picture in a metafile.
#include <checkbox.hpp>

#include "glue/viewsatomlist.hpp"

#include <containe.hpp>
#include <drawcontext.hpp>
#include <style.hpp>
#include <viewhelpers.hpp>
#include <viewsregister.hpp>

#include <enumvalue.hpp>
#include <kelsystem.hpp>
#include <table.hpp>

#include <platform/controls.hpp>
#include <platform/gdi.hpp>
#include <platform/messages.hpp>
#include <platform/window.hpp>

namespace {

const KelAtom kCheckBoxName("Check Box");
const KelAtom kPrettyName("CheckBox");
const KelAtom kTextPlacementName("KelTextPlacement");

constexpr long kCheckboxClassCode = 18;
constexpr long kBoxSize = 13;
constexpr DWORD kWindowEdgeBits = WS_EX_WINDOWEDGE | WS_EX_DLGMODALFRAME;

const KelColor kLightGrey(192, 192, 192);
const KelColor kDarkGrey(128, 128, 128);
const KelColor kWhite(255, 255, 255);
const KelColor kBlack(0, 0, 0);

// An enumerated value's number, or a plain number as it is.
long numberOf(const KelData& value, long fallback)
{
    // An enumeration gives its number, any other valid value is converted, and an invalid one
    // gives the fallback.
    if (value.getType() == kelEnumType)
        return static_cast<KelEnum>(value).value();
    return value.isDataValid() ? static_cast<long>(value) : fallback;
}

// Wraps the number as a KelTextPlacement enumeration, the form in which the caption position is
// stored and compared with its default.
KelData placement(long value)
{
    return KelData(KelEnum(static_cast<_KelAtomRecord*>(kTextPlacementName), value));
}

} // namespace

IMPLEMENT_DYNAMIC(KelCheckboxView, CButton)

KelCheckboxView::KelCheckboxView()
{
    setInteractorName(kCheckBoxName);
    setEditorView(true);
    isOwnWindow(true);
    isSystemControl(true);
    isControlView(true);
    marginIsShowing(false);
    titleIsShowing(false);
    fViewClassCode = kCheckboxClassCode;
}

// The bridge settings are copied here, but the control base starts without a window; mapParent
// creates one for the copy.
KelCheckboxView::KelCheckboxView(const KelCheckboxView& other) : KelView(other), KelBridge(other), CButton()
{
    copySettings(other);
}

KelCheckboxView& KelCheckboxView::operator=(const KelCheckboxView& other)
{
    if (&other == this)
        return *this;
    // Stays in force until the return, across both base assignments and the copying of the box's
    // own settings.
    KelProbeCompressor compress(*this, kelScopeDeep, true);
    KelView::operator=(other);
    KelBridge::operator=(other);
    copySettings(other);
    return *this;
}

KelCheckboxView::~KelCheckboxView()
{
    markGoing();
    // The bridge is disconnected before the window goes. Destroying the window sends messages into
    // WindowProc, which passes them to CButton because nobody holds the view any more.
    disconnect(true, true);
    if (GetSafeHwnd())
        DestroyWindow();
}

void KelCheckboxView::copySettings(const KelCheckboxView& other)
{
    fValue = static_cast<double>(other.fValue);
    fCaptionPosition = other.fCaptionPosition;
    fButtonType = other.fButtonType;
    fDesiredWidth = other.fDesiredWidth;
    fRecreateOnStyle = other.fRecreateOnStyle;
    fClientEdge = other.fClientEdge;
    fWindowEdge = other.fWindowEdge;
}

KelString KelCheckboxView::getPrettyName()
{
    return KelString(kPrettyName);
}

// ---- the value and the check mark

void KelCheckboxView::setValue(KelNum<double> value)
{
    // The stored value changes first and the mark follows it. Nothing is sent to the editor from
    // here, so receiveFromEditor can use this method without echoing the value back.
    fValue = static_cast<double>(value);
    updateCheck(KelData(static_cast<double>(fValue)));
}

void KelCheckboxView::updateCheck(const KelData& value)
{
    // The mark has two states here, so whatever the value is, the control is given 1 or 0.
    setCheck(static_cast<bool>(value) ? 1 : 0);
}

long KelCheckboxView::getCheck()
{
    // Without a window the box counts as unchecked.
    return GetSafeHwnd() ? static_cast<long>(SendMessage(BM_GETCHECK)) : 0;
}

long KelCheckboxView::setCheck(short state)
{
    return GetSafeHwnd() ? static_cast<long>(SendMessage(BM_SETCHECK, static_cast<WPARAM>(state))) : 0;
}

KelData KelCheckboxView::getData()
{
    // The answer comes from the mark in the window, not from fValue, so a box without a window
    // gives false.
    return KelData(getCheck() != 0);
}

// The control's style does not toggle by itself, so a click changes the mark only through this
// method. An unchecked box reads false, which makes fValue 1.0, sets the mark and sends 1 to the
// editor; the next click sends 0.
void KelCheckboxView::buttonPressed()
{
    const bool pressed = !static_cast<bool>(getData());
    fValue = pressed ? 1.0 : 0.0;
    updateCheck(KelData(pressed));
    // The bound member hears the new state through the editor.
    sendToEditor(KelData(pressed ? 1L : 0L), false);
}

void KelCheckboxView::receiveFromEditor(const KelData& value)
{
    // A value that is not primitive is ignored, and the box keeps its present value and mark.
    if (!value.isPrimitiveType())
        return;
    setValue(KelNum<double>(static_cast<double>(value)));
}

bool KelCheckboxView::handleEvent(LRESULT& result, HWND window, UINT message, WPARAM wParam, LPARAM lParam, bool flag)
{
    // With the flag set, the message counts as handled whatever it is, and only a click notice
    // toggles the box. Without it, the event must belong to the box's own window.
    if (flag) {
        if (message == WM_COMMAND && HIWORD(wParam) == BN_CLICKED)
            buttonPressed();
        result = 0;
        return true;
    }
    // Only the box's own window goes to its default processing.
    if (!window || window != GetSafeHwnd())
        return false;
    result = CButton::DefWindowProc(message, wParam, lParam);
    return true;
}

// ---- properties

KelTable& KelCheckboxView::getProperties(bool sheet)
{
    KelTable& table = KelView::getProperties(sheet);
    table.setOrDefault(kelAtomClientEdge, KelData(fClientEdge), KelData(false), sheet);
    table.setOrDefault(kelAtomWindowEdge, KelData(fWindowEdge), KelData(false), sheet);
    getBridgeProperties(table, sheet);
    // Text on the right is the default, so only a caption on the left leaves an entry in the
    // stored form.
    table.setOrDefault(kelAtomCaptionPosition, placement(fCaptionPosition), placement(kelRightText), sheet);
    return table;
}

void KelCheckboxView::setProperties(KelTable& instance, KelTable& local, bool sheet)
{
    KelView::setProperties(instance, local, sheet);
    // Either name is accepted for an edge, while getProperties writes just the edge name.
    fClientEdge = static_cast<bool>(
        propertyNameChanged(kelAtomShowClientBevel, kelAtomClientEdge, instance, KelData(false)));
    fWindowEdge = static_cast<bool>(
        propertyNameChanged(kelAtomShowWindowBevel, kelAtomWindowEdge, instance, KelData(false)));
    setBridgeProperties(instance, local, sheet);
    const long position = numberOf(
        propertyNameChanged(kelAtomTextLayout, kelAtomCaptionPosition, instance, placement(kelRightText)),
        kelRightText);
    // Only the exact number for left text selects the left; any other number ends up as right, so
    // the field holds one of two values.
    fCaptionPosition = position == kelLeftText ? kelLeftText : kelRightText;
    // Comes after the edges and the caption position have been read, because a rebuilt window
    // takes its styles from those fields.
    setButtonStyle();
    if (sheet && GetSafeHwnd()) {
        // The handle is fetched after the possible rebuild above, which replaces the window and
        // makes an earlier handle useless.
        HWND window = GetSafeHwnd();
        if (kelIsWin95Interface()) {
            kelSetWindowExStyle(window, fClientEdge, WS_EX_CLIENTEDGE);
            kelSetWindowExStyle(window, fWindowEdge, static_cast<long>(kWindowEdgeBits));
        }
        if (HWND parent = ::GetParent(window))
            ::RedrawWindow(parent, nullptr, nullptr, RDW_FRAME | RDW_UPDATENOW | RDW_ALLCHILDREN | RDW_INVALIDATE);
    }
    requestNewBounds(this, false);
}

// ---- geometry

long KelCheckboxView::getBorderThickness()
{
    long thickness = KelView::getBorderThickness();
    if (!kelIsWin95Interface())
        return thickness;
    // Both edges together add 5 pixels to the base thickness; without the Win95 interface neither
    // adds any.
    if (fClientEdge)
        thickness += 2;
    if (fWindowEdge)
        thickness += 3;
    return thickness;
}

void KelCheckboxView::requestNewBounds(KelView* requester, bool fromParent)
{
    KelStyle* style = getStyle();
    // The title's width plus 20 pixels for the box beside it: a title of 80 asks for 100, and a
    // view without a style asks for 20.
    fDesiredWidth = (style ? style->textWidth(getTitle(), -1, true) : 0) + 20;
    KelView::requestNewBounds(requester, fromParent);
}

long KelCheckboxView::desiredDrawableHeight()
{
    KelStyle* style = getStyle();
    // A text height of 16 gives 21. Without a style only the 5 remain.
    return (style ? style->textHeight() : 0) + 5;
}

// ---- the window

void KelCheckboxView::setButtonStyle()
{
    // The caption side is part of the style given at creation, so a live box is rebuilt to show
    // it. Without a window, or with fRecreateOnStyle off, the new settings wait for the next
    // createWindow.
    if (GetSafeHwnd() && fRecreateOnStyle)
        createWindow();
}

void KelCheckboxView::createWindow()
{
    KelView::CreateScope creating(this);
    // The check state lives in the window: a rebuilt box keeps it.
    const long check = getCheck();
    // The old window is destroyed only after its check state has been read, since the state is
    // lost with it.
    if (GetSafeHwnd())
        DestroyWindow();
    KelContainer* container = getParentContainer();
    // A nonzero button type gives a radio button. Neither style toggles by itself, which leaves
    // the change of the mark to buttonPressed.
    DWORD style = WS_CHILD | (fButtonType != 0 ? BS_RADIOBUTTON : BS_CHECKBOX);
    if (fCaptionPosition == kelLeftText)
        style |= BS_LEFTTEXT;
    // The box must be showing and so must its container, or the window is created hidden.
    if (viewIsShowing() && container && container->viewIsShowing())
        style |= WS_VISIBLE;
    DWORD exStyle = 0;
    if (kelIsWin95Interface()) {
        if (fClientEdge)
            exStyle |= WS_EX_CLIENTEDGE;
        if (fWindowEdge)
            exStyle |= kWindowEdgeBits;
    }
    setCWnd(this);
    const KelRect& bounds = getBounds();
    HWND parentWindow = container ? container->getHWND() : nullptr;
    // On failure the box is left without a window, and the font and the saved mark are not
    // applied.
    if (!CreateEx(exStyle, "BUTTON", getTitle(), style, static_cast<int>(bounds.left), static_cast<int>(bounds.top),
                  static_cast<int>(bounds.width()), static_cast<int>(bounds.height()), parentWindow, nullptr, nullptr))
        return;
    HWND window = GetSafeHwnd();
    kelSetWindowExStyle(window, fClientEdge, WS_EX_CLIENTEDGE);
    kelSetWindowExStyle(window, fWindowEdge, static_cast<long>(kWindowEdgeBits));
    applyFont();
    // A new window starts unchecked, so only a nonzero state needs putting back.
    if (check)
        setCheck(static_cast<short>(check));
}

void KelCheckboxView::mapParent(KelContainer* parent, KelTypedSeq* tabList, KelTypedSeq* environment)
{
    // The base records the parent first; createWindow then takes the parent window and visibility
    // from it.
    KelView::mapParent(parent, tabList, environment);
    createWindow();
}

LRESULT KelCheckboxView::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // A box being destroyed is held by nobody and takes no message as a
    // view: holding it for one message would free it again.
    if (getRefCount() == 0)
        return CButton::WindowProc(message, wParam, lParam);
    // Holds the view for the length of the message, so a handler that lets go of it cannot free it
    // halfway through.
    KelRef<KelView> view(this);
    HWND window = GetSafeHwnd();
    // Without the Win95 interface the box paints its own background, in the selection colour when
    // it is selected and shows that. Answering 1 tells Windows that the erasing is done, and this
    // holds even without a style, when nothing is painted.
    if (message == WM_ERASEBKGND && !kelIsWin95Interface()) {
        KelStyle* style = getStyle();
        if (style) {
            const bool selected = viewIsSelected() && selectHintIsShowing();
            const KelColor& colour = selected ? style->getSelectFilledColor() : style->getFilledColor();
            // The process-wide brush of the colour, which nobody deletes here.
            HBRUSH brush = KelStyle::cachedBrush(static_cast<COLORREF>(static_cast<unsigned long>(colour)));
            RECT all { 0, 0, static_cast<LONG>(getWidth()), static_cast<LONG>(getHeight()) };
            FillRect(reinterpret_cast<HDC>(wParam), &all, brush);
        }
        return 1;
    }
    LRESULT result = 0;
    if (KelView::kelSystemWinProc(result, window, message, wParam, lParam, view))
        return result;
    return CButton::WindowProc(message, wParam, lParam);
}

// ---- the picture in a metafile

void KelCheckboxView::draw(KelRect area)
{
    // The native control paints itself on screen, so this is for a metafile only.
    if (!metaFileDraw())
        return;
    KelDC dc(*this, area, true);
    // Centres the box in the height. For an area from 0 to 30 the margin is (30 - 13) / 2 = 8,
    // which puts the box's top at 8 and its bottom at 30 - 8 - 1 = 21, 13 apart.
    const long a = (area.bottom - area.top - kBoxSize) / 2;
    KelRect box(0, area.top + a, 0, area.bottom - a - 1);
    KelRect text(0, area.top, 0, area.bottom - 1);
    // The two layouts mirror each other. Across an area from 0 to 100, text on the right puts the
    // box at 0 to 13 and the text at 14 to 99; text on the left puts the box at 86 to 99 and the
    // text at 0 to 85.
    if (fCaptionPosition == kelRightText) {
        box.left = area.left;
        box.right = area.left + kBoxSize;
        text.left = area.left + kBoxSize + 1;
        text.right = area.right - 1;
    } else {
        box.right = area.right - 1;
        box.left = area.right - kBoxSize - 1;
        text.left = area.left;
        text.right = area.right - kBoxSize - 2;
    }
    dc.setFilledColor(kLightGrey);
    dc.fillRect(area);
    dc.setFilledColor(kWhite);
    dc.fillRect(box);
    dc.setLineThickness(1);
    // The far edges of each ring run one pixel lower, to close the corner.
    auto ring = [&dc](KelRect r, const KelColor& nearColour, const KelColor& farColour, bool longLeft) {
        dc.setLineColor(nearColour);
        dc.drawLine(r[kelRectTopLeft], r[kelRectTopRight]);
        KelRect left = r;
        if (longLeft)
            left.bottom += 1;
        dc.drawLine(left[kelRectTopLeft], left[kelRectBottomLeft]);
        dc.setLineColor(farColour);
        dc.drawLine(r[kelRectBottomLeft], r[kelRectBottomRight]);
        // The rectangle is a copy, so lowering its bottom here does not disturb the box that the
        // next ring is drawn from.
        r.bottom += 1;
        dc.drawLine(r[kelRectTopRight], r[kelRectBottomRight]);
    };
    // The outer ring is dark grey at the top and left and white at the far sides, and the inner
    // one black and light grey. Dark near edges make the box look sunken.
    ring(box, kDarkGrey, kWhite, false);
    box.deflate(KelPoint(1, 1));
    ring(box, kBlack, kLightGrey, true);
    dc.setTextColor(kBlack);
    dc.drawBoundedText(getTitle(), text, DT_SINGLELINE | DT_CENTER);
}

// Signature 0 belongs to setValue and 1 to getValue, by position in the list of names. The value
// is also listed as a field, with its own count of 1, so a new entry means changing the matching
// count too.
KEL_FNOFT_H(KelCheckboxView)
KEL_FNOFT_V(KelCheckboxView, void, (KelNum<double>), 0)
KEL_FNOFT_V(KelCheckboxView, KelNum<double>, (), 1)
KEL_FNOFT_T(KelCheckboxView)
KEL_FNOFT_E(KelCheckboxView, setValue, kelAdapter)
KEL_FNOFT_E(KelCheckboxView, getValue, kelAdapter)
KEL_FNOFT_ET(KelCheckboxView)
KEL_FNOPT_H(KelCheckboxView, KelView, 2)
KEL_FNOPT_E(KelCheckboxView, 0)
KEL_FNOPT_E(KelCheckboxView, 1)
KEL_FNOPT_T(KelCheckboxView)
KEL_FIOFT_H(KelCheckboxView)
KEL_FIOFT_V(KelCheckboxView, KelNum<double>, 0)
KEL_FIOFT_T(KelCheckboxView)
KEL_FIOFT_E(KelCheckboxView, fValue)
KEL_FIOFT_ET(KelCheckboxView)
KEL_FIOPT_H(KelCheckboxView, KelView, 1)
KEL_FIOPT_E(KelCheckboxView, 0, 0)
KEL_FIOPT_T(KelCheckboxView)

KEL_CTC(KelCheckboxView, 0, KEL_VIEWS)
KEL_CREATE(KelCheckboxView)
KEL_GET_MO(KelCheckboxView)
