// The class library's menu object, as far as the window core needs it: a
// handle owned or borrowed, and the object of a handle (FromHandle, with
// temporary objects as for the drawing objects, afx_dc.hpp). Building and
// showing menus is the menus' own.
#pragma once

#include <platform/afx_object.hpp>
#include <platform/types.hpp>

class CMenu : public CObject {
    DECLARE_DYNCREATE(CMenu)
public:
    CMenu() = default;
    // A menu attached to the object is not destroyed here: the menus area
    // decides what owning one means once menus can be made.
    ~CMenu() override;

    HMENU m_hMenu { nullptr };
    operator HMENU() const { return m_hMenu; }
    HMENU GetSafeHmenu() const;

    static CMenu* FromHandle(HMENU menu);
    BOOL Attach(HMENU menu);
    HMENU Detach();
};
