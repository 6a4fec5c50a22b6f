// The frame's bar state in the registry store: which bars there are, where
// each is docked or floats, whether it shows; and putting it back.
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
#include <string>
#include <vector>

namespace {

struct BarRecord {
    UINT id { 0 };
    BOOL visible { TRUE };
    BOOL horz { TRUE };
    BOOL floating { FALSE };
    int mruWidth { 32767 };
    POINT pos { 0, 0 };
    bool dockBar { false };
    std::vector<UINT> slots;
};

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

// The frame the bar shows in, on the screen, for a floating dock bar.
POINT floatingPlace(CDockBar* dock)
{
    CRect rect;
    if (CWnd* frame = dock->GetParent())
        frame->GetWindowRect(&rect);
    return rect.TopLeft();
}

} // namespace

void CFrameWnd::SaveBarState(LPCSTR lpszProfileName) const
{
    if (!lpszProfileName)
        return;
    std::string root = base() + lpszProfileName;
    std::vector<BarRecord> records;
    for (POSITION pos = m_listControlBars.GetHeadPosition(); pos;) {
        auto* bar = static_cast<CControlBar*>(const_cast<CPtrList&>(m_listControlBars).GetNext(pos));
        if (!bar->m_hWnd)
            continue;
        BarRecord record;
        record.id = UINT(bar->GetDlgCtrlID());
        record.visible = bar->IsVisible();
        record.horz = (bar->m_dwStyle & CBRS_ORIENT_HORZ) != 0;
        record.mruWidth = bar->m_nMRUWidth;
        if (bar->IsDockBar()) {
            auto* dock = static_cast<CDockBar*>(bar);
            record.dockBar = true;
            record.floating = dock->m_bFloating;
            record.visible = dock->m_bFloating ? dock->GetParent()->IsWindowVisible() : record.visible;
            if (dock->m_bFloating)
                record.pos = floatingPlace(dock);
            for (int i = 1; i < dock->m_arrBars.GetSize(); ++i) {
                void* slot = dock->m_arrBars[i];
                CControlBar* docked = dock->GetDockedControlBar(i);
                if (docked)
                    record.slots.push_back(UINT(docked->GetDlgCtrlID()));
                else if (!slot && i + 1 < dock->m_arrBars.GetSize())
                    record.slots.push_back(0);
            }
        } else if (bar->m_pDockBar) {
            CRect place;
            bar->GetWindowRect(&place);
            bar->m_pDockBar->ScreenToClient(&place);
            record.pos = place.TopLeft();
        }
        records.push_back(record);
    }
    Key summary(root + "-Summary", true);
    if (!summary.ok())
        return;
    summary.set("Bars", DWORD(records.size()));
    for (std::size_t i = 0; i < records.size(); ++i) {
        const BarRecord& r = records[i];
        Key key(root + "-Bar" + std::to_string(i), true);
        if (!key.ok())
            continue;
        key.set("BarID", r.id);
        key.set("Visible", DWORD(r.visible));
        key.set("Horz", DWORD(r.horz));
        key.set("Floating", DWORD(r.floating));
        key.set("MRUWidth", DWORD(r.mruWidth));
        key.set("XPos", DWORD(r.pos.x));
        key.set("YPos", DWORD(r.pos.y));
        key.set("Bars", DWORD(r.dockBar ? r.slots.size() : 0));
        for (std::size_t k = 0; k < r.slots.size(); ++k)
            key.set(("Bar#" + std::to_string(k)).c_str(), r.slots[k]);
    }
}

void CFrameWnd::LoadBarState(LPCSTR lpszProfileName)
{
    if (!lpszProfileName)
        return;
    std::string root = base() + lpszProfileName;
    Key summary(root + "-Summary", false);
    if (!summary.ok())
        return;
    DWORD count = std::min<DWORD>(summary.get("Bars", 0), 1024);
    std::vector<BarRecord> records;
    for (DWORD i = 0; i < count; ++i) {
        Key key(root + "-Bar" + std::to_string(i), false);
        if (!key.ok())
            continue;
        BarRecord r;
        r.id = key.get("BarID", 0);
        r.visible = key.get("Visible", TRUE) != 0;
        r.horz = key.get("Horz", TRUE) != 0;
        r.floating = key.get("Floating", FALSE) != 0;
        r.mruWidth = int(key.get("MRUWidth", 32767));
        r.pos.x = LONG(key.get("XPos", 0));
        r.pos.y = LONG(key.get("YPos", 0));
        DWORD slots = std::min<DWORD>(key.get("Bars", 0), 1024);
        r.dockBar = r.id >= AFX_IDW_DOCKBAR_TOP && r.id <= AFX_IDW_DOCKBAR_FLOAT;
        for (DWORD k = 0; k < slots; ++k)
            r.slots.push_back(key.get(("Bar#" + std::to_string(k)).c_str(), 0));
        records.push_back(r);
    }
    // The bars' own records first: visibility and width; their places come
    // with their dock bars'.
    std::vector<std::pair<CControlBar*, POINT>> places;
    for (const BarRecord& r : records) {
        if (r.dockBar)
            continue;
        CControlBar* bar = GetControlBar(r.id);
        if (!bar)
            continue; // a bar the frame no longer has
        bar->m_nMRUWidth = r.mruWidth;
        bar->SetWindowPos(nullptr, 0, 0, 0, 0,
                          SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE
                              | (r.visible ? SWP_SHOWWINDOW : SWP_HIDEWINDOW));
        places.emplace_back(bar, r.pos);
    }
    for (const BarRecord& r : records) {
        if (!r.dockBar)
            continue;
        CDockBar* dock = nullptr;
        CMiniDockFrameWnd* floatingFrame = nullptr;
        if (r.floating) {
            floatingFrame = CreateFloatingFrame(r.horz ? CBRS_ALIGN_TOP : CBRS_ALIGN_LEFT);
            if (!floatingFrame)
                continue;
            floatingFrame->SetWindowPos(nullptr, r.pos.x, r.pos.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
            dock = &floatingFrame->m_wndDockBar;
        } else {
            dock = dynamic_cast<CDockBar*>(GetControlBar(r.id));
        }
        if (!dock)
            continue;
        // The dock bar's rows become the record's; a bar docked there that
        // the record does not name keeps a row of its own after them.
        std::vector<CControlBar*> others;
        for (int i = 0; i < dock->m_arrBars.GetSize(); ++i) {
            CControlBar* docked = dock->GetDockedControlBar(i);
            if (docked && std::find(r.slots.begin(), r.slots.end(), UINT(docked->GetDlgCtrlID())) == r.slots.end())
                others.push_back(docked);
        }
        dock->m_arrBars.RemoveAll();
        dock->m_arrBars.Add(nullptr);
        for (UINT id : r.slots) {
            if (id == 0) {
                if (dock->m_arrBars.GetSize() > 0 && dock->m_arrBars[dock->m_arrBars.GetSize() - 1])
                    dock->m_arrBars.Add(nullptr);
                continue;
            }
            CControlBar* bar = GetControlBar(id);
            if (!bar || bar->IsDockBar())
                continue;
            if (bar->m_pDockBar && bar->m_pDockBar != dock && ::IsWindow(bar->m_pDockBar->m_hWnd))
                bar->m_pDockBar->RemoveControlBar(bar);
            dock->m_arrBars.Add(bar);
            bar->SetParent(dock);
            bar->m_pDockBar = dock;
            DWORD style = bar->m_dwStyle & ~(CBRS_ALIGN_ANY | CBRS_FLOATING);
            style |= dock->m_dwStyle & CBRS_ALIGN_ANY;
            if (dock->m_bFloating)
                style |= CBRS_FLOATING;
            bar->SetBarStyle(style);
        }
        if (dock->m_arrBars.GetSize() > 0 && dock->m_arrBars[dock->m_arrBars.GetSize() - 1])
            dock->m_arrBars.Add(nullptr);
        for (CControlBar* other : others) {
            dock->m_arrBars.Add(other);
            dock->m_arrBars.Add(nullptr);
        }
        if (floatingFrame) {
            floatingFrame->RecalcLayout(TRUE);
            if (r.visible && dock->GetDockedVisibleCount() > 0)
                floatingFrame->ShowWindow(SW_SHOWNA);
        }
    }
    for (auto& [bar, pos] : places) {
        if (bar->m_pDockBar && !bar->m_pDockBar->m_bFloating)
            bar->SetWindowPos(nullptr, pos.x, pos.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    RecalcLayout(TRUE);
}
