// What the MDI windows ask of the menu classes: the native menu of a menu
// bar, its pop-up of a given title, a new bar and its mapping. The menus'
// layer fills the slots; until it does there is no bar object, and the
// windows work on the native menus alone: a child shares the frame's
// window menu, and the window list is the pop-up of that title in it.
#pragma once

#include <hookslot.hpp>

#include <platform/menu.hpp>

class KelAtom;
class KelMenuBar;
class KelTypedSeq;

struct KelMDIMenuLinks {
    // The bar's native menu; null without one.
    HMENU (*nativeMenu)(KelMenuBar* bar) { nullptr };
    // The native pop-up of the bar's first menu with that title, else null.
    HMENU (*popupTitled)(KelMenuBar* bar, const KelAtom& title) { nullptr };
    // A new, empty bar, and mapping it with no menu container.
    KelMenuBar* (*newMenuBar)() { nullptr };
    void (*mapMenuBar)(KelMenuBar* bar, KelTypedSeq* editorViews, KelTypedSeq* environment) { nullptr };
};
KelMDIMenuLinks& kelMDIMenuLinks();

// The pop-up of the native menu whose item text is the title; null when
// none is.
HMENU kelNativePopupTitled(HMENU menu, const KelAtom& title);
