// The placement of a shell's window, stored under "Window Position" and
// the shell's window name, and put back before the shell is first shown.
#include <shell.hpp>

#include <framewk.hpp>
#include <kelapp.hpp>
#include <regtab.hpp>

#include <platform/messages.hpp>
#include <platform/window.hpp>

#include <cstring>

namespace {

// Moves a window's normal rectangle and show command between a WINDOWPLACEMENT and a registry
// table. Saving takes the live placement from the window, reduces its show command to one that can
// be replayed and writes five values. Restoring reads them back, places the window hidden,
// corrects its corner for the screen and hands the command to KEL::setCmdShow. Both directions
// find the table through one helper, so they must be given the same name and the same table to
// meet at the same values.
const char* const kWindowPosition = "Window Position";

// The table the four statics work at: the one given, else the shell's key
// below the application's "Window Position".
KelRef<KelRegistryTable> placementTable(const KelString& name, KelRegistryTable* given)
{
    if (given)
        return KelRef<KelRegistryTable>(given);
    KelFramework* framework = KelFramework::fMainFrame;
    KelRef<KelRegistryTable> table = framework ? framework->getRegistryTable() : KelRef<KelRegistryTable>();
    if (table) {
        table->pushKey(KelString(kWindowPosition, 0));
        table->pushKey(name);
    }
    return table;
}

long asSigned(unsigned long value)
{
    // Going through int brings the sign back where long is wider than 32 bits: 0xFFFFFFF6 becomes
    // -10 and not 4294967286. Without it a window left of or above the primary screen would come
    // back far to the right or below.
    return static_cast<long>(static_cast<int>(value));
}

// The show commands a stored placement may hold; anything else reads as
// a plain show.
int storedShowCommand(unsigned long value)
{
    // The low 16 bits alone count, so 0x00010003 reads as 3, SW_SHOWMAXIMIZED. A stored 1
    // (SW_SHOWNORMAL) or 9 (SW_RESTORE) is not in the list and becomes SW_SHOW.
    const int command = static_cast<short>(value & 0xFFFF);
    switch (command) {
    case SW_HIDE:
    case SW_SHOWMINIMIZED:
    case SW_SHOWMAXIMIZED:
    case SW_SHOW:
        return command;
    default:
        return SW_SHOW;
    }
}

} // namespace

void KelShell::getWindowPosition(const KelString& name, WINDOWPLACEMENT& placement, KelRegistryTable* given)
{
    KelRef<KelRegistryTable> table = placementTable(name, given);
    if (!table)
        return;
    placement.rcNormalPosition.left = asSigned(table->getRegLong(KelString("Left", 0)));
    placement.rcNormalPosition.top = asSigned(table->getRegLong(KelString("Top", 0)));
    placement.rcNormalPosition.right = asSigned(table->getRegLong(KelString("Right", 0)));
    placement.rcNormalPosition.bottom = asSigned(table->getRegLong(KelString("Bottom", 0)));
    KelString show("windowShowCmd", 0);
    // A missing value is kept apart from a stored 0, which is SW_HIDE and a real choice.
    placement.showCmd = table->valueExists(show, false) ? storedShowCommand(table->getRegLong(show)) : SW_SHOW;
}

void KelShell::setWindowPosition(const KelString& name, WINDOWPLACEMENT& placement, KelRegistryTable* given)
{
    KelRef<KelRegistryTable> table = placementTable(name, given);
    if (!table)
        return;
    table->setRegLong(KelString("Left", 0), static_cast<unsigned long>(placement.rcNormalPosition.left));
    table->setRegLong(KelString("Top", 0), static_cast<unsigned long>(placement.rcNormalPosition.top));
    table->setRegLong(KelString("Right", 0), static_cast<unsigned long>(placement.rcNormalPosition.right));
    table->setRegLong(KelString("Bottom", 0), static_cast<unsigned long>(placement.rcNormalPosition.bottom));
    table->setRegLong(KelString("windowShowCmd", 0), static_cast<unsigned long>(placement.showCmd));
}

void KelShell::setRegWindowPlacement(const KelString& name, const KelRef<KelShell>& shell, KelRegistryTable* table)
{
    WINDOWPLACEMENT placement;
    std::memset(&placement, 0, sizeof placement);
    placement.length = sizeof placement;
    KelShell* s = shell;
    if (!s)
        return;
    s->getWindowPlacement(placement);
    // SW_SHOWNORMAL does not say whether the window is visible, and storedShowCommand would not
    // keep it, so the view's own state picks SW_SHOW or SW_HIDE. A minimized window that would
    // restore to maximized is saved as maximized; any other minimized one stays minimized.
    if (placement.showCmd == SW_SHOWNORMAL)
        placement.showCmd = s->viewIsShowing() ? SW_SHOW : SW_HIDE;
    else if (placement.showCmd == SW_SHOWMINIMIZED && placement.flags == WPF_RESTORETOMAXIMIZED)
        placement.showCmd = SW_SHOWMAXIMIZED;
    setWindowPosition(name, placement, table);
    if (s->fCanDockToolbars)
        s->barState(false);
}

bool KelShell::getRegWindowPlacement(const KelString& name, const KelRef<KelShell>& shell, KelRegistryTable* table,
                                     bool showPlainWhenMinimized, bool showNow)
{
    WINDOWPLACEMENT placement;
    std::memset(&placement, 0, sizeof placement);
    placement.length = sizeof placement;
    getWindowPosition(name, placement, table);
    // Taken before showCmd is overwritten below. A stored 3 leaves command at 3, while the
    // placement itself goes to the window with SW_HIDE.
    int command = static_cast<short>(placement.showCmd & 0xFFFF);
    // Placed without being shown: the command goes to the first show.
    if (command != 0)
        placement.showCmd = SW_HIDE;
    if (KelShell* s = shell) {
        s->setWindowPlacement(placement);
        KelPoint point(placement.rcNormalPosition.left, placement.rcNormalPosition.top);
        s->updatePositionToScreen(point);
        // The size stays that of the present bounds; just the corner moves, and setBounds is
        // skipped when the corner already agrees.
        const KelRect& bounds = s->getBounds();
        if (bounds.left != point.x || bounds.top != point.y)
            s->setBounds(KelRect(point.x, point.y, point.x + bounds.width(), point.y + bounds.height()), true, false,
                         false);
        if (command == SW_SHOWMINIMIZED && showPlainWhenMinimized)
            command = SW_SHOW;
        KEL::setCmdShow(command);
        if (showNow && command != 0) {
            KEL::setShow(0);
            s->showView();
        }
    }
    // False means the placement was stored as hidden. Without a shell the stored command still
    // decides the answer.
    return command != 0;
}

WINDOWPLACEMENT& KelShell::getWindowPlacement(WINDOWPLACEMENT& placement)
{
    CWnd* window = getCWnd();
    // Without a window handle the placement goes back as it came in, so the caller has to fill it
    // beforehand.
    if (window && window->GetSafeHwnd())
        GetWindowPlacement(window->GetSafeHwnd(), &placement);
    return placement;
}

void KelShell::setWindowPlacement(const WINDOWPLACEMENT& placement)
{
    CWnd* window = getCWnd();
    if (window && window->GetSafeHwnd())
        SetWindowPlacement(window->GetSafeHwnd(), &placement);
}

bool KelShell::canSaveWindowPos()
{
    return !viewIsRearranging() && fSaveWindowPos;
}

bool KelShell::windowPositionValid()
{
    KelFramework* framework = KelFramework::fMainFrame;
    if (!framework)
        return false;
    KelString name = getWindowName();
    return framework->windowBoundsExist(name);
}
