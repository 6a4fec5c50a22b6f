// CMenu: the object of a menu handle and the menu calls as its members.
#include "handlemap.hpp"

#include <string>

using namespace tw::afx;

// Ties menu handles to CMenu objects through the calling thread's handle map and passes menu calls
// on to the system. FromHandle looks an object up by its handle, while Attach and Detach bind and
// release one that the caller holds. An object destroys the menu still attached to it when it
// dies, so a menu that should outlive it must be detached first.
TW_IMPLEMENT_RUNTIMECLASS_ONLY(CMenu, CObject, &CMenu::CreateObject)

CObject* CMenu::CreateObject()
{
    return new CMenu;
}

CMenu::~CMenu()
{
    DestroyMenu();
}

HMENU CMenu::GetSafeHmenu() const
{
    // The pointer passes through opaque before the test because an optimiser may take `this` to be
    // non-null and drop the check. MDISetMenu calls this without testing its pointers.
    const CMenu* self = opaque(this);
    return self ? self->m_hMenu : nullptr;
}

CMenu* CMenu::FromHandle(HMENU menu)
{
    // The lambda builds the object for a handle the map has none for.
    return threadMaps().menus.find(menu, [menu] {
        auto* object = new CMenu;
        object->m_hMenu = menu;
        return object;
    });
}

BOOL CMenu::Attach(HMENU menu)
{
    return threadMaps().menus.attachTo(menu, this, m_hMenu);
}

HMENU CMenu::Detach()
{
    return threadMaps().menus.detachFrom(this, m_hMenu);
}

namespace {

// Makes a menu with `make` and attaches it to `menu`, which must hold none.
BOOL createInto(CMenu& menu, HMENU (*make)())
{
    if (menu.m_hMenu)
        return FALSE;
    HMENU made = make();
    // If the new menu cannot be attached, nobody else knows its handle, so it is destroyed here.
    if (made && !menu.Attach(made)) {
        ::DestroyMenu(made);
        return FALSE;
    }
    return made != nullptr;
}

} // namespace

BOOL CMenu::CreateMenu()
{
    return createInto(*this, ::CreateMenu);
}

BOOL CMenu::CreatePopupMenu()
{
    return createInto(*this, ::CreatePopupMenu);
}

BOOL CMenu::DestroyMenu()
{
    if (!m_hMenu)
        return FALSE;
    // Detaching comes first, so that neither the map nor the object keeps a handle that is already
    // dead.
    return ::DestroyMenu(Detach());
}

BOOL CMenu::AppendMenu(UINT nFlags, UINT_PTR nIDNewItem, LPCSTR lpszNewItem)
{
    return ::AppendMenu(m_hMenu, nFlags, nIDNewItem, lpszNewItem);
}

BOOL CMenu::InsertMenu(UINT nPosition, UINT nFlags, UINT_PTR nIDNewItem, LPCSTR lpszNewItem)
{
    return ::InsertMenu(m_hMenu, nPosition, nFlags, nIDNewItem, lpszNewItem);
}

BOOL CMenu::ModifyMenu(UINT nPosition, UINT nFlags, UINT_PTR nIDNewItem, LPCSTR lpszNewItem)
{
    return ::ModifyMenu(m_hMenu, nPosition, nFlags, nIDNewItem, lpszNewItem);
}

BOOL CMenu::DeleteMenu(UINT nPosition, UINT nFlags)
{
    return ::DeleteMenu(m_hMenu, nPosition, nFlags);
}

BOOL CMenu::RemoveMenu(UINT nPosition, UINT nFlags)
{
    return ::RemoveMenu(m_hMenu, nPosition, nFlags);
}

UINT CMenu::EnableMenuItem(UINT nIDEnableItem, UINT nEnable)
{
    // An item that does not exist gives -1, which arrives here as 0xFFFFFFFF.
    return static_cast<UINT>(::EnableMenuItem(m_hMenu, nIDEnableItem, nEnable));
}

UINT CMenu::CheckMenuItem(UINT nIDCheckItem, UINT nCheck)
{
    return static_cast<UINT>(::CheckMenuItem(m_hMenu, nIDCheckItem, nCheck));
}

UINT CMenu::GetMenuState(UINT nID, UINT nFlags) const
{
    return ::GetMenuState(m_hMenu, nID, nFlags);
}

UINT CMenu::GetMenuItemCount() const
{
    return static_cast<UINT>(::GetMenuItemCount(m_hMenu));
}

UINT CMenu::GetMenuItemID(int nPos) const
{
    return ::GetMenuItemID(m_hMenu, nPos);
}

int CMenu::GetMenuString(UINT nIDItem, LPSTR lpString, int nMaxCount, UINT nFlags) const
{
    return ::GetMenuString(m_hMenu, nIDItem, lpString, nMaxCount, nFlags);
}

int CMenu::GetMenuString(UINT nIDItem, CString& rString, UINT nFlags) const
{
    // The first call only measures. For "Open" it gives 4, the buffer gets 5 bytes to hold the
    // terminating null, and the second call copies 4.
    int length = ::GetMenuString(m_hMenu, nIDItem, nullptr, 0, nFlags);
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    int copied = ::GetMenuString(m_hMenu, nIDItem, text.data(), length + 1, nFlags);
    rString = CString(text.c_str(), copied);
    return copied;
}

CMenu* CMenu::GetSubMenu(int nPos) const
{
    return FromHandle(::GetSubMenu(m_hMenu, nPos));
}

BOOL CMenu::TrackPopupMenu(UINT nFlags, int x, int y, CWnd* pWnd, const RECT* lpRect)
{
    return ::TrackPopupMenu(m_hMenu, nFlags, x, y, 0, pWnd ? pWnd->GetSafeHwnd() : nullptr, lpRect);
}
