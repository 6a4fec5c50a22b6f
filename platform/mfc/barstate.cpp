// The frame's bar state: its records (CDockState, one CControlBarInfo per
// bar), their round trip through the registry store, and putting them back.
//
// Under HKEY_CURRENT_USER\Software\<registry key>\<profile>\ (the
// application's m_pszRegistryKey, else its name, and its m_pszProfileName,
// else its name) the key "<name>-Summary" holds "Bars", the number of
// records, and each bar of the frame's list has a key "<name>-Bar<i>" with
// "BarID", "Visible", "Horz", "Floating", "MRUWidth", "XPos" and "YPos" (a
// docked bar's place in its dock bar, a floating dock bar's frame's place on
// the screen), and for a dock bar "Bars" and "Bar#<k>": the identifiers of
// its slots in order, 0 for a row break.
#include <platform/afx_frame.hpp>
#include <platform/registry.hpp>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

std::string base()
{
    CWinThread* thread = AfxGetThread();
    auto* app = dynamic_cast<CWinApp*>(thread);
    std::string company = app && app->m_pszRegistryKey ? app->m_pszRegistryKey : "";
    std::string product = app && app->m_pszProfileName ? app->m_pszProfileName
        : app && app->m_pszAppName                     ? app->m_pszAppName
                                                       : "Application";
    if (company.empty())
        company = product;
    return "Software\\" + company + "\\" + product + "\\";
}

std::string recordKey(LPCSTR profile, int index)
{
    return base() + profile + "-Bar" + std::to_string(index);
}

// Counts read from the store go no further than this.
constexpr DWORD kMostRecords = 1024;

class Key {
public:
    Key(const std::string& path, bool create)
    {
        fOk = (create ? RegCreateKeyEx(HKEY_CURRENT_USER, path.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                                       KEY_ALL_ACCESS, nullptr, &fKey, nullptr)
                      : RegOpenKeyEx(HKEY_CURRENT_USER, path.c_str(), 0, KEY_READ, &fKey))
            == ERROR_SUCCESS;
    }
    ~Key()
    {
        if (fOk)
            RegCloseKey(fKey);
    }
    bool ok() const { return fOk; }
    void set(const char* name, DWORD value)
    {
        RegSetValueEx(fKey, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof value);
    }
    DWORD get(const char* name, DWORD fallback) const
    {
        DWORD value = 0;
        DWORD type = 0;
        DWORD size = sizeof value;
        if (RegQueryValueEx(fKey, name, nullptr, &type, reinterpret_cast<BYTE*>(&value), &size) != ERROR_SUCCESS
            || type != REG_DWORD || size != sizeof value)
            return fallback;
        return value;
    }

private:
    HKEY fKey { nullptr };
    bool fOk { false };
};

} // namespace

// --- Records --------------------------------------------------------------------------------

BOOL CControlBarInfo::SaveState(LPCSTR lpszProfileName, int nIndex) const
{
    Key key(recordKey(lpszProfileName, nIndex), true);
    if (!key.ok())
        return FALSE;
    key.set("BarID", m_nBarID);
    key.set("Visible", DWORD(m_bVisible));
    key.set("Horz", DWORD(m_bHorz));
    key.set("Floating", DWORD(m_bFloating));
    key.set("MRUWidth", DWORD(m_nMRUWidth));
    key.set("XPos", DWORD(m_pointPos.x));
    key.set("YPos", DWORD(m_pointPos.y));
    key.set("Bars", DWORD(m_bDockBar ? m_arrBarID.GetSize() : 0));
    for (int k = 0; m_bDockBar && k < m_arrBarID.GetSize(); ++k)
        key.set(("Bar#" + std::to_string(k)).c_str(), m_arrBarID[k]);
    return TRUE;
}

BOOL CControlBarInfo::LoadState(LPCSTR lpszProfileName, int nIndex)
{
    Key key(recordKey(lpszProfileName, nIndex), false);
    if (!key.ok())
        return FALSE;
    m_nBarID = key.get("BarID", 0);
    m_bVisible = key.get("Visible", TRUE) != 0;
    m_bHorz = key.get("Horz", TRUE) != 0;
    m_bFloating = key.get("Floating", FALSE) != 0;
    m_nMRUWidth = int(key.get("MRUWidth", 32767));
    m_pointPos = CPoint(LONG(key.get("XPos", 0)), LONG(key.get("YPos", 0)));
    m_bDockBar = m_nBarID >= AFX_IDW_DOCKBAR_TOP && m_nBarID <= AFX_IDW_DOCKBAR_FLOAT;
    // Only a dock bar floats: the bars in it float with it.
    m_bFloating = m_bDockBar && m_bFloating;
    m_arrBarID.RemoveAll();
    DWORD slots = m_bDockBar ? std::min(key.get("Bars", 0), kMostRecords) : 0;
    for (DWORD k = 0; k < slots; ++k)
        m_arrBarID.Add(key.get(("Bar#" + std::to_string(k)).c_str(), 0));
    return TRUE;
}

void CDockState::Clear()
{
    for (int i = 0; i < m_arrBarInfo.GetSize(); ++i)
        delete static_cast<CControlBarInfo*>(m_arrBarInfo[i]);
    m_arrBarInfo.RemoveAll();
}

void CDockState::SaveState(LPCSTR lpszProfileName) const
{
    if (!lpszProfileName)
        return;
    Key summary(base() + lpszProfileName + "-Summary", true);
    if (!summary.ok())
        return;
    summary.set("Bars", DWORD(m_arrBarInfo.GetSize()));
    for (int i = 0; i < m_arrBarInfo.GetSize(); ++i)
        static_cast<CControlBarInfo*>(m_arrBarInfo[i])->SaveState(lpszProfileName, i);
}

void CDockState::LoadState(LPCSTR lpszProfileName)
{
    Clear();
    if (!lpszProfileName)
        return;
    Key summary(base() + lpszProfileName + "-Summary", false);
    if (!summary.ok())
        return;
    DWORD count = std::min(summary.get("Bars", 0), kMostRecords);
    for (DWORD i = 0; i < count; ++i) {
        auto info = std::make_unique<CControlBarInfo>();
        if (info->LoadState(lpszProfileName, int(i)))
            m_arrBarInfo.Add(info.release());
    }
}

// --- A bar's record ----------------------------------------------------------------------------

void CControlBar::GetBarInfo(CControlBarInfo* pInfo)
{
    pInfo->m_nBarID = UINT(GetDlgCtrlID());
    pInfo->m_bVisible = IsVisible();
    pInfo->m_bHorz = (m_dwStyle & CBRS_ORIENT_HORZ) != 0;
    pInfo->m_bFloating = FALSE;
    pInfo->m_bDockBar = FALSE;
    pInfo->m_nMRUWidth = m_nMRUWidth;
    pInfo->m_pointPos = CPoint(0, 0);
    if (m_pDockBar) {
        CRect place;
        GetWindowRect(&place);
        m_pDockBar->ScreenToClient(&place);
        pInfo->m_pointPos = place.TopLeft();
    }
}

void CControlBar::SetBarInfo(CControlBarInfo* pInfo, CFrameWnd*)
{
    m_nMRUWidth = pInfo->m_nMRUWidth;
    UINT flags = SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | (pInfo->m_bVisible ? SWP_SHOWWINDOW : SWP_HIDEWINDOW);
    // A floating bar's place is its frame's layout.
    if (!m_pDockBar || m_pDockBar->m_bFloating)
        flags |= SWP_NOMOVE;
    SetWindowPos(nullptr, pInfo->m_pointPos.x, pInfo->m_pointPos.y, 0, 0, flags);
}

void CDockBar::GetBarInfo(CControlBarInfo* pInfo)
{
    CControlBar::GetBarInfo(pInfo);
    pInfo->m_bDockBar = TRUE;
    pInfo->m_bFloating = m_bFloating;
    pInfo->m_arrBarID.RemoveAll();
    if (m_bFloating) {
        CRect rect;
        if (CWnd* frame = GetParent())
            frame->GetWindowRect(&rect);
        pInfo->m_pointPos = rect.TopLeft();
        pInfo->m_bVisible = GetParent() && GetParent()->IsWindowVisible();
    }
    for (int i = 1; i < m_arrBars.GetSize(); ++i) {
        if (CControlBar* docked = GetDockedControlBar(i))
            pInfo->m_arrBarID.Add(UINT(docked->GetDlgCtrlID()));
        else if (!m_arrBars[i] && i + 1 < m_arrBars.GetSize())
            pInfo->m_arrBarID.Add(0);
    }
}

void CDockBar::SetBarInfo(CControlBarInfo* pInfo, CFrameWnd* pFrameWnd)
{
    std::vector<UINT> named(pInfo->m_arrBarID.GetData(), pInfo->m_arrBarID.GetData() + pInfo->m_arrBarID.GetSize());
    std::vector<CControlBar*> others;
    for (int i = 0; i < m_arrBars.GetSize(); ++i) {
        CControlBar* docked = GetDockedControlBar(i);
        if (docked && std::find(named.begin(), named.end(), UINT(docked->GetDlgCtrlID())) == named.end())
            others.push_back(docked);
    }
    auto endRow = [this] {
        if (m_arrBars.GetSize() > 0 && m_arrBars[m_arrBars.GetSize() - 1])
            m_arrBars.Add(nullptr);
    };
    m_arrBars.RemoveAll();
    m_arrBars.Add(nullptr);
    for (UINT id : named) {
        if (id == 0) {
            endRow();
            continue;
        }
        CControlBar* bar = pFrameWnd ? pFrameWnd->GetControlBar(id) : nullptr;
        if (!bar || bar->IsDockBar())
            continue; // a bar the frame no longer has
        if (bar->m_pDockBar && bar->m_pDockBar != this && ::IsWindow(bar->m_pDockBar->m_hWnd))
            bar->m_pDockBar->RemoveControlBar(bar);
        m_arrBars.Add(bar);
        bar->SetParent(this);
        bar->m_pDockBar = this;
        TakeSideStyle(bar);
    }
    endRow();
    for (CControlBar* other : others) {
        m_arrBars.Add(other);
        m_arrBars.Add(nullptr);
    }
    // A dock bar's own visibility follows what it holds, not the record.
    m_nMRUWidth = pInfo->m_nMRUWidth;
}

// --- The frame's -------------------------------------------------------------------------------

void CFrameWnd::GetDockState(CDockState& state) const
{
    state.Clear();
    for (POSITION pos = m_listControlBars.GetHeadPosition(); pos;) {
        auto* bar = static_cast<CControlBar*>(const_cast<CPtrList&>(m_listControlBars).GetNext(pos));
        if (!bar->m_hWnd)
            continue;
        auto* info = new CControlBarInfo;
        bar->GetBarInfo(info);
        state.m_arrBarInfo.Add(info);
    }
}

void CFrameWnd::SetDockState(const CDockState& state)
{
    auto record = [&state](int i) { return static_cast<CControlBarInfo*>(state.m_arrBarInfo[i]); };
    const int count = state.m_arrBarInfo.GetSize();
    // Bind each record to its bar: a floating dock bar's to a new floating
    // frame's, the others' to the frame's bar of that identifier.
    for (int i = 0; i < count; ++i) {
        CControlBarInfo* info = record(i);
        info->m_pBar = nullptr;
        if (info->m_bFloating) {
            CMiniDockFrameWnd* frame = CreateFloatingFrame(info->m_bHorz ? CBRS_ALIGN_TOP : CBRS_ALIGN_LEFT);
            if (!frame)
                continue;
            frame->SetWindowPos(nullptr, info->m_pointPos.x, info->m_pointPos.y, 0, 0,
                                SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
            info->m_pBar = &frame->m_wndDockBar;
        } else {
            info->m_pBar = GetControlBar(info->m_nBarID);
        }
        if (info->m_pBar)
            info->m_pBar->m_nMRUWidth = info->m_nMRUWidth;
    }
    // The dock bars' rows first, so that each bar then takes its place in
    // the dock bar it ends in.
    for (int pass = 0; pass < 2; ++pass)
        for (int i = 0; i < count; ++i)
            if (CControlBarInfo* info = record(i); info->m_pBar && info->m_bDockBar == (pass == 0))
                info->m_pBar->SetBarInfo(info, this);
    for (int i = 0; i < count; ++i) {
        CControlBarInfo* info = record(i);
        if (!info->m_bFloating || !info->m_pBar)
            continue;
        auto* dock = static_cast<CDockBar*>(info->m_pBar);
        auto* frame = static_cast<CMiniDockFrameWnd*>(dock->GetParent());
        frame->RecalcLayout(TRUE);
        if (info->m_bVisible && dock->GetDockedVisibleCount() > 0)
            frame->ShowWindow(SW_SHOWNA);
    }
    RecalcLayout(TRUE);
}

void CFrameWnd::SaveBarState(LPCSTR lpszProfileName) const
{
    CDockState state;
    GetDockState(state);
    state.SaveState(lpszProfileName);
}

void CFrameWnd::LoadBarState(LPCSTR lpszProfileName)
{
    CDockState state;
    state.LoadState(lpszProfileName);
    if (state.m_arrBarInfo.GetSize() > 0)
        SetDockState(state);
}
