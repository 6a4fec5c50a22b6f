// The status bar view: panes built from the status object's indicators,
// single panes changed in place by identifier, and the idle refresh of the
// message pane and the key indicators.
#include <statusbar.hpp>

#include <viewsregister.hpp>

#include "input/inputlinks.hpp"

#include <array.hpp>
#include <dataobject.hpp>
#include <status.hpp>

#include <platform/gdi.hpp>
#include <platform/input.hpp>
#include <platform/kernel.hpp>
#include <platform/messages.hpp>
#include <platform/window.hpp>

#include <cstring>

namespace {

constexpr int kVkKana = 0x15;
// Before Windows 4.0 the Kana key reported only whether it was down.
constexpr SHORT kToggledBit = 0x0001;
constexpr SHORT kDownBit = static_cast<SHORT>(0x8000);

struct StandardIndicator {
    int id;
    const char* text;
    int key;
};

constexpr StandardIndicator kStandardIndicators[] = {
    { static_cast<int>(ID_INDICATOR_CAPS), "CAP", VK_CAPITAL },
    { static_cast<int>(ID_INDICATOR_NUM), "NUM", VK_NUMLOCK },
    { static_cast<int>(ID_INDICATOR_SCRL), "SCRL", VK_SCROLL },
    { static_cast<int>(ID_INDICATOR_KANA), "KANA", kVkKana },
};

const StandardIndicator* keyIndicator(int id)
{
    for (const StandardIndicator& entry : kStandardIndicators)
        if (entry.id == id)
            return &entry;
    return nullptr;
}

bool isWindows4()
{
    return (GetVersion() & 0xFF) >= 4;
}

SHORT keyMask(const StandardIndicator& entry)
{
    if (entry.key == kVkKana && !isWindows4())
        return kDownBit;
    return kToggledBit;
}

// A screen device context with the bar's font selected, put back and
// released on every way out.
class ScreenFont {
public:
    explicit ScreenFont(HFONT font) : fDC(::GetDC(nullptr))
    {
        if (fDC && font)
            fOld = ::SelectObject(fDC, font);
    }
    ~ScreenFont()
    {
        if (!fDC)
            return;
        if (fOld)
            ::SelectObject(fDC, fOld);
        ::ReleaseDC(nullptr, fDC);
    }
    ScreenFont(const ScreenFont&) = delete;
    ScreenFont& operator=(const ScreenFont&) = delete;

    int textWidth(const KelString& text) const
    {
        SIZE extent { 0, 0 };
        const char* chars = text;
        if (fDC)
            ::GetTextExtentPoint32(fDC, chars, static_cast<int>(std::strlen(chars)), &extent);
        return extent.cx;
    }

private:
    HDC fDC { nullptr };
    HGDIOBJ fOld { nullptr };
};

UINT withEnabled(UINT style, bool enabled)
{
    return enabled ? style & ~SBPS_DISABLED : style | SBPS_DISABLED;
}

// The message pane: a quarter of a maximised window, or of the screen on a
// system without that metric.
int messagePaneWidth()
{
    return GetSystemMetrics(isWindows4() ? SM_CXMAXIMIZED : SM_CXSCREEN) / 4;
}

bool neverRearranging(KelShell*)
{
    return false;
}

} // namespace

KelStatusBarLinks& kelStatusBarLinks()
{
    static KelStatusBarLinks links { neverRearranging };
    return links;
}

IMPLEMENT_DYNAMIC(KelStatusBar, CStatusBar)

KelStatusBar::KelStatusBar()
{
    isSystemControl(true);
    isOwnWindow(true);
}

KelStatusBar::KelStatusBar(const KelStatusBar& other) : KelView(other), CStatusBar()
{
}

KelStatusBar& KelStatusBar::operator=(const KelStatusBar& other)
{
    if (&other == this)
        return *this;
    KelProbeCompressor compress(*this, kelScopeDeep, true);
    KelView::operator=(other);
    return *this;
}

KelStatusBar::~KelStatusBar() = default;

// ==== the indicators

KelStatusIndicator* KelStatusBar::indicatorAt(KelBaseArray* array, long index)
{
    // Only an object array holds objects; a value array's elements are not
    // indicators, and reading them as objects would not be safe.
    auto* objects = dynamic_cast<KelObjectDataArray*>(array);
    if (!objects || index < 0 || index >= objects->length())
        return nullptr;
    return dynamic_cast<KelStatusIndicator*>(static_cast<KelProbeObject*>(objects->getElementPtr(index)));
}

template <class Apply>
void KelStatusBar::withPane(int id, Apply apply)
{
    const int index = CommandToIndex(static_cast<UINT>(id));
    if (KelStatusIndicator* indicator = index < 0 ? nullptr : indicatorAt(fIndicators, index))
        apply(index, *indicator);
}

bool KelStatusBar::isDefaultId(int id)
{
    return id == static_cast<int>(ID_SEPARATOR) || keyIndicator(id) != nullptr;
}

void KelStatusBar::getDefaultText(int id, KelString& text)
{
    if (id == static_cast<int>(ID_SEPARATOR)) {
        text = kelInputLinks().getSharedPrompt();
        return;
    }
    if (const StandardIndicator* entry = keyIndicator(id))
        text = KelString(entry->text);
}

void KelStatusBar::setDefaultValue(int id)
{
    if (const StandardIndicator* entry = keyIndicator(id)) {
        setEnabled(id, (GetKeyState(entry->key) & keyMask(*entry)) != 0);
        return;
    }
    if (id != static_cast<int>(ID_SEPARATOR))
        return;
    KelString* own = fShell ? kelInputLinks().getPromptString(fShell) : nullptr;
    setText(id, own ? *own : kelInputLinks().getSharedPrompt());
}

// ==== building the panes

bool KelStatusBar::setIndicatorList(KelBaseArray& array)
{
    if (!GetSafeHwnd())
        return false;
    const long count = array.length();
    if (count < 0 || !AllocElements(static_cast<int>(count)))
        return false;
    auto font = reinterpret_cast<HFONT>(SendMessage(WM_GETFONT, 0, 0));
    bool result = true;
    {
        ScreenFont screen(font);
        for (int i = 0; i < static_cast<int>(count); ++i) {
            AFX_STATUSPANE* pane = GetPanePtr(i);
            KelStatusIndicator* indicator = indicatorAt(&array, i);
            // An element that is no indicator keeps an empty pane, so that
            // the panes after it still stand at their elements' indexes.
            const int id = indicator ? static_cast<int>(indicator->fID) : 0;
            pane->nID = static_cast<UINT>(id);
            pane->nFlags |= SBPF_UPDATE;
            if (!indicator)
                continue;
            if (id != static_cast<int>(ID_SEPARATOR)) {
                if (indicator->fUseDefaultText && isDefaultId(id))
                    getDefaultText(id, indicator->fText);
                pane->cxText = screen.textWidth(indicator->fText);
                pane->nStyle = withEnabled(pane->nStyle | static_cast<UINT>(static_cast<int>(indicator->fStyle)),
                                           indicator->fEnabled);
                if (!SetPaneText(i, indicator->fText, FALSE)) {
                    result = false;
                    break;
                }
            } else {
                pane->cxText = messagePaneWidth();
                if (i == 0)
                    pane->nStyle |= SBPS_NOBORDERS | SBPS_STRETCH;
            }
        }
    }
    UpdateAllPanes(TRUE, TRUE);
    return result;
}

void KelStatusBar::rebuild()
{
    if (fIndicators)
        setIndicatorList(*fIndicators);
}

void KelStatusBar::invalidate(KelBaseArray& array)
{
    fIndicators = &array;
    rebuild();
}

void KelStatusBar::removeAll()
{
    rebuild();
}

void KelStatusBar::removeIndicator(long index)
{
    if (index >= 0)
        rebuild();
}

void KelStatusBar::insertIndicator(long index, KelDataObject&)
{
    if (index >= 0)
        rebuild();
}

void KelStatusBar::setIndicator(long index, KelDataObject& indicator)
{
    // The array's announcement wraps the element's value; the indicator is
    // the object that value holds.
    auto* given = dynamic_cast<KelStatusIndicator*>(static_cast<KelProbeObject*>(indicator.getValue(nullptr)));
    if (!fIndicators || index < 0 || !given || !GetPanePtr(static_cast<int>(index)))
        return;
    const int pane = static_cast<int>(index);
    // The style a rebuild would give: the indicator's, disabled unless it is
    // enabled.
    SetPaneInfo(pane, GetItemID(pane), withEnabled(static_cast<UINT>(static_cast<int>(given->fStyle)), given->fEnabled),
                given->fWidth);
    SetPaneText(pane, given->fText, TRUE);
}

// ==== single panes by identifier

void KelStatusBar::setStyle(int id, int style)
{
    withPane(id, [&](int index, KelStatusIndicator& indicator) {
        indicator.fStyle = style;
        SetPaneStyle(index, static_cast<UINT>(style));
    });
}

void KelStatusBar::setText(int id, const KelString& text)
{
    withPane(id, [&](int index, KelStatusIndicator& indicator) {
        indicator.fText = text;
        SetPaneText(index, text, TRUE);
    });
}

void KelStatusBar::setWidth(int id, int width)
{
    withPane(id, [&](int index, KelStatusIndicator& indicator) {
        indicator.fWidth = width;
        UINT paneId = 0;
        UINT style = 0;
        int oldWidth = 0;
        GetPaneInfo(index, paneId, style, oldWidth);
        SetPaneInfo(index, paneId, style, width);
    });
}

void KelStatusBar::setEnabled(int id, bool enabled)
{
    withPane(id, [&](int index, KelStatusIndicator& indicator) {
        indicator.fEnabled = enabled;
        SetPaneStyle(index, withEnabled(GetPaneStyle(index), enabled));
    });
}

// ==== idle update

void KelStatusBar::OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler)
{
    if (!fIndicators || (fShell && kelStatusBarLinks().shellIsRearranging(fShell)))
        return;
    for (long i = 0; i < fIndicators->length(); ++i) {
        KelStatusIndicator* indicator = indicatorAt(fIndicators, i);
        if (!indicator)
            continue;
        const int id = indicator->fID;
        if (indicator->fUseDefaultText && isDefaultId(id))
            setDefaultValue(id);
        else
            fCurrentCommandID = static_cast<long>(id);
    }
    CStatusBar::OnUpdateCmdUI(pTarget, bDisableIfNoHndler);
}

// ==== class glue

KEL_FNOFT_H(KelStatusBar)
KEL_FNOFT_V(KelStatusBar, void, (long), 0)
KEL_FNOFT_V(KelStatusBar, void, (long, KelDataObject&), 1)
KEL_FNOFT_V(KelStatusBar, void, (long, KelDataObject&), 2)
KEL_FNOFT_V(KelStatusBar, void, (int, int), 3)
KEL_FNOFT_V(KelStatusBar, void, (int, const KelString&), 4)
KEL_FNOFT_V(KelStatusBar, void, (int, int), 5)
KEL_FNOFT_V(KelStatusBar, void, (KelBaseArray&), 6)
KEL_FNOFT_V(KelStatusBar, void, (), 7)
KEL_FNOFT_V(KelStatusBar, void, (int, bool), 8)
KEL_FNOFT_T(KelStatusBar)
KEL_FNOFT_E(KelStatusBar, removeIndicator, kelAdapter)
KEL_FNOFT_E(KelStatusBar, setIndicator, kelAdapter)
KEL_FNOFT_E(KelStatusBar, insertIndicator, kelAdapter)
KEL_FNOFT_E(KelStatusBar, setStyle, kelAdapter)
KEL_FNOFT_E(KelStatusBar, setText, kelAdapter)
KEL_FNOFT_E(KelStatusBar, setWidth, kelAdapter)
KEL_FNOFT_E(KelStatusBar, invalidate, kelAdapter)
KEL_FNOFT_E(KelStatusBar, removeAll, kelAdapter)
KEL_FNOFT_E(KelStatusBar, setEnabled, kelAdapter)
KEL_FNOFT_ET(KelStatusBar)
KEL_FNOPT_H(KelStatusBar, KelView, 9)
KEL_FNOPT_E(KelStatusBar, 0)
KEL_FNOPT_E(KelStatusBar, 1)
KEL_FNOPT_E(KelStatusBar, 2)
KEL_FNOPT_E(KelStatusBar, 3)
KEL_FNOPT_E(KelStatusBar, 4)
KEL_FNOPT_E(KelStatusBar, 5)
KEL_FNOPT_E(KelStatusBar, 6)
KEL_FNOPT_E(KelStatusBar, 7)
KEL_FNOPT_E(KelStatusBar, 8)
KEL_FNOPT_T(KelStatusBar)
KEL_FIOFT_H(KelStatusBar)
KEL_FIOFT_V(KelStatusBar, KelNum<long>, 0)
KEL_FIOFT_T(KelStatusBar)
KEL_FIOFT_E(KelStatusBar, fCurrentCommandID)
KEL_FIOFT_ET(KelStatusBar)
KEL_FIOPT_H(KelStatusBar, KelView, 1)
KEL_FIOPT_E(KelStatusBar, 0, 0)
KEL_FIOPT_T(KelStatusBar)

KEL_CTC(KelStatusBar, 0, KEL_VIEWS)
KEL_CREATE(KelStatusBar)
KEL_GET_MO(KelStatusBar)
