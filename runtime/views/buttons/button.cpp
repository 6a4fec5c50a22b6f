// The native push button view: its window, its sizes in characters and
// lines, the default-button protocol with its shell, pressing by Enter, by
// accelerator and by the control's click, and its picture in a metafile.
#include <button.hpp>

#include "glue/viewsatomlist.hpp"

#include <containe.hpp>
#include <drawcontext.hpp>
#include <shell.hpp>
#include <sizeprop.hpp>
#include <style.hpp>
#include <viewhelpers.hpp>
#include <viewsregister.hpp>

#include <font.hpp>
#include <kelapp.hpp>
#include <kelcoredata.hpp>
#include <kelsystem.hpp>
#include <table.hpp>

#include <platform/controls.hpp>
#include <platform/gdi.hpp>
#include <platform/messages.hpp>
#include <platform/window.hpp>

namespace {

const KelAtom kButtonName("Button");
const KelAtom kShowClientBevel("Show Client Bevel");
const KelAtom kShowWindowBevel("Show Window Bevel");

// Both bits are set and cleared together as the one setting fWindowEdge.
constexpr DWORD kWindowEdgeBits = WS_EX_WINDOWEDGE | WS_EX_DLGMODALFRAME;
constexpr unsigned short kCarriageReturn = 13;

const KelColor kLightGrey(192, 192, 192);
const KelColor kDarkGrey(128, 128, 128);
const KelColor kWhite(255, 255, 255);
const KelColor kBlack(0, 0, 0);

// The style's average character width and text height; a view without a
// style measures nothing, so its sizes stay 0 rather than dividing by it.
struct Metrics {
    long a { 0 };
    long h { 0 };
};

Metrics metricsOf(const KelView& view)
{
    KelStyle* style = view.getStyle();
    return style ? Metrics { style->averageCharWidth(), style->textHeight() } : Metrics {};
}

// "Desired Chars" follows "Min Chars" when it is absent.
long desiredCharsDefault(long minChars)
{
    // A minimum of 20 makes an absent desired entry read as 20. A minimum of 0 falls back to 15,
    // so the button does not end up with a desired width of nothing.
    return minChars != 0 ? minChars : 15;
}

} // namespace

IMPLEMENT_DYNAMIC(KelButtonView, CButton)

KelButtonView::KelButtonView()
{
    setInteractorName(kButtonName);
    isOwnWindow(true);
    isSystemControl(true);
    borderIsShowing(false);
    marginIsShowing(false);
    titleIsShowing(false);
}

// The control base starts without a window, so a copy has the settings but nothing on screen until
// mapParent creates its own window.
KelButtonView::KelButtonView(const KelButtonView& other) : KelDecoration(other), CButton()
{
    copySettings(other);
}

KelButtonView& KelButtonView::operator=(const KelButtonView& other)
{
    if (&other == this)
        return *this;
    // Held to the end of the assignment, so it covers the base's changes as well as the button's
    // own.
    KelProbeCompressor compress(*this, kelScopeDeep, true);
    KelDecoration::operator=(other);
    copySettings(other);
    return *this;
}

KelButtonView::~KelButtonView()
{
    // The window has to go while this is still a KelButtonView, since destroying it sends messages
    // back into WindowProc. With the reference count at 0, WindowProc hands those straight to
    // CButton.
    markGoing();
    if (GetSafeHwnd())
        DestroyWindow();
}

// The pixel sizes are copied along with the characters and lines, but they are only derived
// values: requestNewBounds computes them again from the style.
void KelButtonView::copySettings(const KelButtonView& other)
{
    fMarginWidth = other.fMarginWidth;
    fMarginHeight = other.fMarginHeight;
    fMaxDrawableWidth = other.fMaxDrawableWidth;
    fMaxDrawableHeight = other.fMaxDrawableHeight;
    fDesiredDrawableWidth = other.fDesiredDrawableWidth;
    fDesiredDrawableHeight = other.fDesiredDrawableHeight;
    fMinDrawableWidth = other.fMinDrawableWidth;
    fMinDrawableHeight = other.fMinDrawableHeight;
    fMinChars = other.fMinChars;
    fDesiredChars = other.fDesiredChars;
    fMaxChars = other.fMaxChars;
    fMinLines = other.fMinLines;
    fDesiredLines = other.fDesiredLines;
    fMaxLines = other.fMaxLines;
    fIsDefaultButton = other.fIsDefaultButton;
    fUsesDefaultButton = other.fUsesDefaultButton;
    fClientEdge = other.fClientEdge;
    fWindowEdge = other.fWindowEdge;
}

// ---- called by name

long KelButtonView::getHiLite()
{
    // The control returns several state bits at once; only the pushed bit is kept. A pushed button
    // answers with that bit's value, 4, so callers should test for nonzero and not for 1.
    return GetSafeHwnd() ? static_cast<long>(SendMessage(BM_GETSTATE) & BST_PUSHED) : 0;
}

void KelButtonView::setHiLite(bool state)
{
    // Without a window the call does nothing, and the state is not remembered for a window created
    // later.
    if (GetSafeHwnd())
        SendMessage(BM_SETSTATE, state ? TRUE : FALSE);
}

void KelButtonView::setStyle(long style, bool redraw)
{
    // The message passes through WindowProc, which drops a default-button style while the control
    // is disabled.
    if (GetSafeHwnd())
        SendMessage(BM_SETSTYLE, static_cast<WPARAM>(style), redraw ? TRUE : FALSE);
}

long KelButtonView::getDefaultID()
{
    return GetSafeHwnd() ? static_cast<long>(SendMessage(DM_GETDEFID)) : 0;
}

long KelButtonView::setDefaultID(long idControl)
{
    return GetSafeHwnd() ? static_cast<long>(SendMessage(DM_SETDEFID, static_cast<WPARAM>(idControl))) : 0;
}

KelData KelButtonView::getData()
{
    // A push button has no value of its own, so the answer is a constant 0.
    return KelData(0L);
}

// ---- properties

KelTable& KelButtonView::getProperties(bool sheet)
{
    KelTable& table = KelDecoration::getProperties(sheet);
    table.setOrDefault(kelAtomClientEdge, KelData(fClientEdge), KelData(false), sheet);
    table.setOrDefault(kelAtomWindowEdge, KelData(fWindowEdge), KelData(false), sheet);
    // The data type belongs to the stored form only and is written without comparing it to a
    // default.
    if (!sheet)
        table.set(kelAtomDataType, KelData(kelAtomKelFunction));
    setupSizeProperty(table, sheet);
    table.setOrDefault(kelAtomMarginWidth, KelData(fMarginWidth), KelData(5L), sheet);
    table.setOrDefault(kelAtomMarginHeight, KelData(fMarginHeight), KelData(5L), sheet);
    table.setOrDefault(kelAtomIsDefaultButton, KelData(fIsDefaultButton), KelData(false), sheet);
    table.setOrDefault(kelAtomUsesDefaultButton, KelData(fUsesDefaultButton), KelData(true), sheet);
    return table;
}

// A sheet gets one combined size property that points at the six live fields, so it must not be
// used after the view is gone. The stored form gets six separate entries instead.
void KelButtonView::setupSizeProperty(KelTable& table, bool sheet)
{
    if (sheet) {
        listSizeProperty(table, new KelSizePropertyObject(true, this, &fMinChars, &fDesiredChars, &fMaxChars,
                                                          &fMinLines, &fDesiredLines, &fMaxLines));
        return;
    }
    table.setOrDefault(kelAtomMinChars, KelData(fMinChars), KelData(15L), false);
    // The default follows the minimum exactly as it does in setProperties. With both at 20 the
    // entry can be left out, and reading a minimum of 20 brings the desired 20 back.
    table.setOrDefault(kelAtomDesiredChars, KelData(fDesiredChars), KelData(desiredCharsDefault(fMinChars)), false);
    table.setOrDefault(kelAtomMaxChars, KelData(fMaxChars), KelData(15L), false);
    table.setOrDefault(kelAtomMinLines, KelData(fMinLines), KelData(1L), false);
    table.setOrDefault(kelAtomDesiredLines, KelData(fDesiredLines), KelData(1L), false);
    table.setOrDefault(kelAtomMaxLines, KelData(fMaxLines), KelData(1L), false);
}

void KelButtonView::setProperties(KelTable& instance, KelTable& local, bool sheet)
{
    KelDecoration::setProperties(instance, local, sheet);
    // Each edge is accepted under its bevel name or its edge name, while getProperties writes only
    // the edge name.
    fClientEdge = static_cast<bool>(propertyNameChanged(kShowClientBevel, kelAtomClientEdge, instance, KelData(false)));
    fWindowEdge = static_cast<bool>(propertyNameChanged(kShowWindowBevel, kelAtomWindowEdge, instance, KelData(false)));
    if (sheet) {
        readSizeProperty(instance);
    } else {
        fMinChars = kelLongEntry(instance, kelAtomMinChars, 15);
        // The minimum has to be read before this line, because it supplies the fallback for the
        // desired count.
        fDesiredChars = kelLongEntry(instance, kelAtomDesiredChars, desiredCharsDefault(fMinChars));
        fMaxChars = kelLongEntry(instance, kelAtomMaxChars, 15);
        fMinLines = kelLongEntry(instance, kelAtomMinLines, 1);
        fDesiredLines = kelLongEntry(instance, kelAtomDesiredLines, 1);
        fMaxLines = kelLongEntry(instance, kelAtomMaxLines, 1);
    }
    fMarginWidth = kelLongEntry(instance, kelAtomMarginWidth, 5);
    fMarginHeight = kelLongEntry(instance, kelAtomMarginHeight, 5);
    fIsDefaultButton = kelBoolEntry(instance, kelAtomIsDefaultButton, false);
    fUsesDefaultButton = kelBoolEntry(instance, kelAtomUsesDefaultButton, true);
    kelSetWindowTextFromView(this);
    // The notification goes to the button itself and switches the control's look at once. Without
    // a window it has no visible effect, and mapParent picks the style from fIsDefaultButton
    // later.
    KelNotifyInfo restyle;
    restyle.fKind = fIsDefaultButton ? kelBecameDefaultButton : kelLostDefaultButton;
    notify(restyle);
    // This call turns the new character and line counts into pixel sizes. The multi-byte step
    // below compares fMinDrawableWidth and so has to come after it.
    requestNewBounds(this, false);

    const bool builder = sheet || KelCoreData::getisBuilderRuntime()();
    // On a multi-byte system the builder widens a button whose minimum would cut its title. With
    // an average character of 8 pixels, 15 characters give 120; a title of 200 raises the minimum
    // to 200 pixels and 200 / 8 + 1 = 26 characters. A maximum or desired count below 26 is raised
    // to match, which keeps both at or above the minimum.
    if (KEL::kelOsIsMultiByteLanguageBased && builder) {
        KelStyle* style = getStyle();
        const long a = style ? style->averageCharWidth() : 0;
        const long w = style ? style->textWidth(getTitle(), -1, true) : 0;
        bool changed = false;
        // Testing the average width first keeps the division below from running with 0 when there
        // is no style.
        if (a > 0 && fMinDrawableWidth < w) {
            fMinDrawableWidth = w;
            // The division rounds down, and the extra character makes up for the part lost.
            fMinChars = w / a + 1;
            if (fMaxChars < fMinChars) {
                fMaxChars = fMinChars;
                fMaxDrawableWidth = fMinDrawableWidth;
                changed = true;
            }
            if (fDesiredChars < fMinChars) {
                fDesiredChars = fMinChars;
                fDesiredDrawableWidth = fMinDrawableWidth;
                changed = true;
            }
        }
        // The sheet's size property is set up again so that it reflects the raised counts. Outside
        // a sheet the new counts simply stay in the fields.
        if (changed && sheet)
            setupSizeProperty(instance, sheet);
    }

    // A sheet edits a button that may already be on screen, so the edges are changed on the
    // existing window. The parent is then redrawn with its frame and children, because an edge
    // lies outside the button's client area.
    if (sheet && GetSafeHwnd()) {
        HWND window = GetSafeHwnd();
        if (kelIsWin95Interface()) {
            kelSetWindowExStyle(window, fClientEdge, WS_EX_CLIENTEDGE);
            kelSetWindowExStyle(window, fWindowEdge, static_cast<long>(kWindowEdgeBits));
        }
        if (HWND parent = ::GetParent(window))
            ::RedrawWindow(parent, nullptr, nullptr, RDW_FRAME | RDW_UPDATENOW | RDW_ALLCHILDREN | RDW_INVALIDATE);
    }
}

// ---- geometry

long KelButtonView::getBorderThickness()
{
    // The client edge adds 2 pixels and the window edge 3, so a button with both is 5 thicker than
    // the base says. Without the Win95 interface the edge settings add nothing.
    long thickness = KelView::getBorderThickness();
    if (!kelIsWin95Interface())
        return thickness;
    if (fClientEdge)
        thickness += 2;
    if (fWindowEdge)
        thickness += 3;
    return thickness;
}

// The pixel sizes are refreshed on each request, before the base uses them, so a changed style or
// count takes effect here. An average width of 7 and 15 desired characters give 105 pixels.
// Without a style the sizes become 0.
void KelButtonView::requestNewBounds(KelView* requester, bool fromParent)
{
    const Metrics m = metricsOf(*this);
    fMinDrawableWidth = m.a * fMinChars;
    fMinDrawableHeight = m.h;
    fDesiredDrawableWidth = m.a * fDesiredChars;
    fDesiredDrawableHeight = m.h * fDesiredLines;
    fMaxDrawableWidth = m.a * fMaxChars;
    fMaxDrawableHeight = m.h * fMaxLines;
    KelView::requestNewBounds(requester, fromParent);
}

// Only the height of a button limited to one line is held to its maximum. Its width, and the
// height of a button allowed more lines, may grow past it.
bool KelButtonView::canBeBiggerThanMax(KelAxis axis)
{
    return !(axis == kelYAxis && fMaxLines == 1);
}

// Turns the size the button has now into its counts. With 8 pixels a character, a width of 130
// gives 16 characters: the minimum becomes 16, and a maximum of 15 is raised to 16. A width of 100
// gives 12 and leaves that maximum at 15, since the width's maximum is only ever raised here.
void KelButtonView::computeDesired()
{
    const Metrics m = metricsOf(*this);
    // Without usable measurements the old counts stay as they are, and nothing is divided by 0.
    if (m.a <= 0 || m.h <= 0)
        return;
    fDesiredChars = getDrawableBounds().width() / m.a;
    if (fDesiredChars > fMaxChars) {
        fMaxChars = fDesiredChars;
        fMaxDrawableWidth = fMaxChars * m.a;
    }
    fMinChars = fDesiredChars;
    fMinDrawableWidth = fMinChars * m.a;
    // A one-line button keeps its line count however tall it is. With more lines allowed, the
    // maximum follows the present height both up and down.
    if (fMaxLines > 1) {
        fDesiredLines = getBounds().height() / m.h;
        fMaxLines = fDesiredLines;
        fMaxDrawableHeight = fMaxLines * m.h;
    }
    // The sizes are rebuilt from whole characters and lines, so a remainder is dropped: 100 pixels
    // at 8 a character become 96.
    fDesiredDrawableWidth = fDesiredChars * m.a;
    fDesiredDrawableHeight = fDesiredLines * m.h;
}

// Only the desired counts follow the new size; the minimum and maximum stay. The base still
// receives the exact pixels, not the rounded ones.
void KelButtonView::adjustSize(long width, long height)
{
    const Metrics m = metricsOf(*this);
    if (m.a > 0 && m.h > 0) {
        fDesiredChars = width / m.a;
        fDesiredLines = height / m.h;
    }
    KelView::adjustSize(width, height);
}

// ---- the picture in a metafile

void KelButtonView::draw(KelRect area)
{
    // On screen the native control paints itself, so this picture is drawn for a metafile only.
    if (!metaFileDraw())
        return;
    KelDC dc(*this, area, true);
    KelRect r = area;
    dc.setFilledColor(kLightGrey);
    dc.fillRect(r);
    // The right and bottom of a rectangle lie just past its last pixel. Drawing back by one keeps
    // the lines inside: an area of 100 by 30 has its far edges at 99 and 29.
    r.right -= 1;
    r.bottom -= 1;
    dc.setLineThickness(1);
    dc.setLineColor(kWhite);
    dc.drawLine(r[kelRectTopLeft], r[kelRectTopRight]);
    dc.drawLine(r[kelRectTopLeft], r[kelRectBottomLeft]);
    // The right edge runs one pixel lower, to the corner the bottom left open.
    auto shadow = [&dc](KelRect edge, const KelColor& colour) {
        dc.setLineColor(colour);
        dc.drawLine(edge[kelRectBottomLeft], edge[kelRectBottomRight]);
        edge.bottom += 1;
        dc.drawLine(edge[kelRectTopRight], edge[kelRectBottomRight]);
    };
    // The black line runs along the outside and the dark grey one just within it. Together with
    // the white top and left edges they make the button look raised.
    shadow(r, kBlack);
    r.deflate(KelPoint(1, 1));
    shadow(r, kDarkGrey);
    // Moves the title's rectangle clear of both shadow lines.
    r.deflate(KelPoint(2, 2));
    dc.setTextColor(kBlack);
    dc.drawBoundedText(getTitle(), r, DT_SINGLELINE | DT_CENTER);
}

// ---- the default-button protocol and pressing

void KelButtonView::sendStyle(DWORD style)
{
    // The message comes back through this view's WindowProc, so a disabled button does not take on
    // the default look even when asked to here.
    if (GetSafeHwnd())
        ::SendMessage(GetSafeHwnd(), BM_SETSTYLE, style, TRUE);
}

// The shell's two default-button notices change only the control's look; fIsDefaultButton keeps
// the stored setting. Both are answered here, and every other kind goes to the base.
bool KelButtonView::notify(KelNotifyInfo& info)
{
    if (info.fKind != kelBecameDefaultButton && info.fKind != kelLostDefaultButton)
        return KelView::notify(info);
    sendStyle(info.fKind == kelBecameDefaultButton ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON);
    return true;
}

// A button that takes part in the protocol becomes the shell's current default when it gains the
// focus. Losing the focus changes nothing here, and a view without a shell skips the step.
void KelButtonView::focus(KelFocusType type)
{
    if (type == kelFocusGained && fUsesDefaultButton) {
        if (KelShell* shell = getShell(false))
            shell->setCurrentDefaultBtn(KelRef<KelView>(this));
    }
    KelView::focus(type);
}

bool KelButtonView::key(KelKeyInfo& info)
{
    // Only the character message for Enter presses the button. The key-down message for the same
    // key goes to the base, so one keystroke does not press twice through this method.
    if (info.fMessage != WM_CHAR || info.fKey != kCarriageReturn)
        return KelView::key(info);
    // The focus moves before the press, so the action runs with this button as the focus view.
    if (KelView::getCurrentFocusView() != this)
        setFocus();
    buttonPressed();
    return true;
}

bool KelButtonView::handleAccelerator(KelAccSymbol& symbol, KelAccDirection direction)
{
    // The base's answer is taken before the press and returned unchanged; the press happens
    // whatever that answer is.
    const bool answer = KelView::handleAccelerator(symbol, direction);
    buttonPressed();
    return answer;
}

bool KelButtonView::handleEvent(LRESULT& result, HWND, UINT message, WPARAM wParam, LPARAM, bool flag)
{
    // With the flag unset the event is left to others. With it set, each message counts as handled
    // with result 0, but only a click notice presses the button.
    if (!flag)
        return false;
    if (message == WM_COMMAND && HIWORD(wParam) == BN_CLICKED)
        buttonPressed();
    result = 0;
    return true;
}

// ---- the window

void KelButtonView::mapParent(KelContainer* parent, KelTypedSeq* tabList, KelTypedSeq* environment)
{
    // The base goes first, because the parent container asked for below is known only once the
    // view is mapped.
    KelView::mapParent(parent, tabList, environment);
    KelView::CreateScope creating(this);
    // A button mapped again gives up its earlier window first, so one view never has two.
    if (GetSafeHwnd())
        DestroyWindow();
    KelContainer* container = getParentContainer();
    DWORD style = WS_CHILD | (fIsDefaultButton ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON);
    // The window starts visible only when both the button and its container are showing.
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
    // The view's own address is the control's identifier.
    auto* id = reinterpret_cast<HMENU>(static_cast<KelView*>(this));
    // If the window cannot be created, the button stays mapped without one, and neither the font
    // nor the shell's default button is set.
    if (!CreateEx(exStyle, "BUTTON", getTitle(), style, static_cast<int>(bounds.left), static_cast<int>(bounds.top),
                  static_cast<int>(bounds.width()), static_cast<int>(bounds.height()), parentWindow, id, nullptr))
        return;
    HWND window = GetSafeHwnd();
    kelSetWindowExStyle(window, fClientEdge, WS_EX_CLIENTEDGE);
    kelSetWindowExStyle(window, fWindowEdge, static_cast<long>(kWindowEdgeBits));
    applyFont();
    // Registering takes both settings: the button must be the default and must take part in the
    // protocol.
    if (fIsDefaultButton && fUsesDefaultButton) {
        if (KelShell* shell = getShell(false))
            shell->setDefaultBtn(KelRef<KelView>(this));
    }
}

void KelButtonView::unmapParent()
{
    if (fIsDefaultButton && fUsesDefaultButton) {
        KelShell* shell = getShell(false);
        // The shell's default is cleared only when it is this button, so unmapping one button does
        // not take the role from another. This happens before the base unmaps the view, while its
        // shell can still be found.
        if (shell && (shell->getCurrentDefaultBtn() == this || shell->getDefaultBtn() == this))
            shell->setDefaultBtn(KelRef<KelView>());
    }
    KelView::unmapParent();
}

LRESULT KelButtonView::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // A button being destroyed is held by nobody and takes no message as a
    // view: holding it for one message would free it again.
    if (getRefCount() == 0)
        return CButton::WindowProc(message, wParam, lParam);
    HWND window = GetSafeHwnd();
    // A disabled control swallows the request for the default look, so the thick border is not
    // drawn on a button that Enter cannot press.
    if (message == BM_SETSTYLE && (wParam & BS_DEFPUSHBUTTON) && window && !::IsWindowEnabled(window))
        return 0;
    // Windows sends this after the enabled state has changed. On enabling, the default style
    // therefore gets past the check above; on disabling, the plain style is sent, which that check
    // does not stop.
    if (message == WM_ENABLE && fIsDefaultButton)
        sendStyle(wParam ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON);
    LRESULT result = 0;
    // The reference keeps the view alive until the message is done, even if a handler releases the
    // last other one.
    KelRef<KelView> view(this);
    if (!KelView::kelSystemWinProc(result, window, message, wParam, lParam, view))
        result = CButton::WindowProc(message, wParam, lParam);
    // The default look is applied again once the control has processed being shown.
    if (message == WM_SHOWWINDOW && wParam && fIsDefaultButton)
        sendStyle(BS_DEFPUSHBUTTON);
    return result;
}

// The signatures numbered 0 to 5 match the method names below by position: 0 is click, 3 is
// setDefaultID, 5 is setHiLite. A new method needs its row in each list at the same place, and the
// count of 6 has to grow with it.
KEL_FNOFT_H(KelButtonView)
KEL_FNOFT_V(KelButtonView, void, (), 0)
KEL_FNOFT_V(KelButtonView, long, (), 1)
KEL_FNOFT_V(KelButtonView, long, (), 2)
KEL_FNOFT_V(KelButtonView, long, (long), 3)
KEL_FNOFT_V(KelButtonView, void, (long, bool), 4)
KEL_FNOFT_V(KelButtonView, void, (bool), 5)
KEL_FNOFT_T(KelButtonView)
KEL_FNOFT_E(KelButtonView, click, kelAdapter)
KEL_FNOFT_E(KelButtonView, getHiLite, kelAdapter)
KEL_FNOFT_E(KelButtonView, getDefaultID, kelAdapter)
KEL_FNOFT_E(KelButtonView, setDefaultID, kelAdapter)
KEL_FNOFT_E(KelButtonView, setStyle, kelAdapter)
KEL_FNOFT_E(KelButtonView, setHiLite, kelAdapter)
KEL_FNOFT_ET(KelButtonView)
KEL_FNOPT_H(KelButtonView, KelDecoration, 6)
KEL_FNOPT_E(KelButtonView, 0)
KEL_FNOPT_E(KelButtonView, 1)
KEL_FNOPT_E(KelButtonView, 2)
KEL_FNOPT_E(KelButtonView, 3)
KEL_FNOPT_E(KelButtonView, 4)
KEL_FNOPT_E(KelButtonView, 5)
KEL_FNOPT_T(KelButtonView)
KEL_FIOFT_H(KelButtonView)
KEL_FIOFT_T(KelButtonView)
KEL_FIOFT_ET(KelButtonView)
KEL_FIOPT_H(KelButtonView, KelDecoration, 0)
KEL_FIOPT_T(KelButtonView)

KEL_CTC(KelButtonView, 0, KEL_VIEWS)
KEL_CREATE(KelButtonView)
KEL_GET_MO(KelButtonView)
