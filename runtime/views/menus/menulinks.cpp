// What the shell asks of its menu bar, filled as the library loads: the
// entry of a command identifier, its prompt, the bar mapped into the
// frame window's menu, and the bar held for as long as its shell holds it.
#include <menubar.hpp>
#include <shell.hpp>

#include "shell/shelllinks.hpp"

#include <map>

namespace {

// The shells' bars, counted here: the shell keeps a plain pointer.
std::map<KelShell*, KelRef<KelMenuBar>>& heldBars()
{
    static auto* bars = new std::map<KelShell*, KelRef<KelMenuBar>>;
    return *bars;
}

KelInteractor* entryOf(KelMenuBar* bar, long id)
{
    return bar ? bar->entryOfId(id) : nullptr;
}

void selected(KelInteractor* entry, long id)
{
    if (auto* menu = dynamic_cast<KelMenu*>(entry))
        menu->menuSelected(static_cast<unsigned int>(id));
}

bool entryPrompt(KelInteractor* entry, KelString& prompt)
{
    KelBridge* bridge = entry ? entry->getBridge() : nullptr;
    if (!bridge)
        return false;
    prompt = bridge->getPromptHelp();
    return true;
}

// The pull-down whose native menu is given, below the container.
KelMenuContainer* popupOfMenu(KelMenuContainer& container, long menu)
{
    for (long i = 0; i < container.numChildren(); ++i) {
        auto* c = dynamic_cast<KelMenuContainer*>(static_cast<KelMenu*>(container.child(i)));
        if (!c)
            continue;
        if (c->getMenu() == menu && c->getMenu() != container.getMenu())
            return c;
        if (KelMenuContainer* found = popupOfMenu(*c, menu))
            return found;
    }
    return nullptr;
}

bool popupPrompt(KelMenuBar* bar, long menu, KelString& prompt)
{
    KelMenuContainer* popup = bar ? popupOfMenu(*bar, menu) : nullptr;
    if (!popup)
        return false;
    prompt = popup->getPromptHelp();
    return true;
}

void releaseBar(KelShell* shell)
{
    auto& bars = heldBars();
    auto held = bars.find(shell);
    if (held == bars.end())
        return;
    // Out of the map before the bar may go.
    KelRef<KelMenuBar> bar = held->second;
    bars.erase(held);
    bar->unmapParent();
}

void copyBar(KelShell& copy, const KelShell& other)
{
    KelRef<KelMenuBar> bar = const_cast<KelShell&>(other).getMenu();
    if (!bar)
        return;
    KelRef<KelMenuBar> own(dynamic_cast<KelMenuBar*>(bar->copy()));
    copy.setMenu(own);
}

HMENU mapMenu(KelShell* shell, KelTypedSeq* accelerators, KelTypedSeq* environment)
{
    KelRef<KelMenuBar> bar = shell ? shell->getMenu() : KelRef<KelMenuBar>();
    if (!bar)
        return nullptr;
    bar->mapParent(KelRef<KelMenuContainer>(), &bar->shellIdList(), accelerators, environment);
    return reinterpret_cast<HMENU>(bar->getMenu());
}

struct MenuLinks {
    MenuLinks()
    {
        kelMenuEntry = &entryOf;
        kelMenuSelected = &selected;
        kelMenuEntryPrompt = &entryPrompt;
        kelMenuPopupPrompt = &popupPrompt;
        kelMenuUnmap = &releaseBar;
        kelMenuCopy = &copyBar;
        kelMenuMap = &mapMenu;
    }
    ~MenuLinks()
    {
        kelMenuEntry = nullptr;
        kelMenuSelected = nullptr;
        kelMenuEntryPrompt = nullptr;
        kelMenuPopupPrompt = nullptr;
        kelMenuUnmap = nullptr;
        kelMenuCopy = nullptr;
        kelMenuMap = nullptr;
    }
} menuLinks;

} // namespace

void kelHoldShellMenu(KelShell* shell, KelMenuBar* bar)
{
    if (shell)
        shell->setMenu(KelRef<KelMenuBar>(bar));
}

KelRef<KelMenuBar> KelShell::getMenu()
{
    return KelRef<KelMenuBar>(fMenuBar);
}

void KelShell::setMenu(KelRef<KelMenuBar> bar)
{
    auto& bars = heldBars();
    // The old bar is let go only after it has unmapped its entries.
    auto held = bars.find(this);
    KelRef<KelMenuBar> old = held != bars.end() ? held->second : KelRef<KelMenuBar>();
    if (fMenuBar && fMenuBar != static_cast<KelMenuBar*>(bar))
        fMenuBar->unmapParent();
    fMenuBar = bar;
    if (bar)
        bars[this] = bar;
    else if (held != bars.end())
        bars.erase(held);
}
