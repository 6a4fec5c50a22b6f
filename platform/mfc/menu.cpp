// CMenu as far as the window core needs it: the object of a menu handle.
#include "handlemap.hpp"

using namespace tw::afx;

TW_IMPLEMENT_RUNTIMECLASS_ONLY(CMenu, CObject, &CMenu::CreateObject)

CObject* CMenu::CreateObject()
{
    return new CMenu;
}

CMenu::~CMenu()
{
    Detach();
}

HMENU CMenu::GetSafeHmenu() const
{
    const CMenu* self = opaque(this);
    return self ? self->m_hMenu : nullptr;
}

CMenu* CMenu::FromHandle(HMENU menu)
{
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
