// The thread's handle maps and the locking of their temporary objects.
#include "handlemap.hpp"

namespace tw::afx {

bool ThreadMaps::deleteTemporaries()
{
    // The handle is cleared before the delete, so the destructor does not destroy a window the
    // temporary object never owned. Below, `any` stands on the right so that `||` cannot skip a
    // map.
    bool any = windows.deleteTemporaries([](CWnd& wnd) { wnd.m_hWnd = nullptr; });
    any = contexts.deleteTemporaries([](CDC& dc) {
        dc.m_hDC = nullptr;
        dc.m_hAttribDC = nullptr;
    }) || any;
    any = menus.deleteTemporaries([](CMenu& menu) { menu.m_hMenu = nullptr; }) || any;
    any = gdi.deleteTemporaries() || any;
    return any;
}

ThreadMaps& threadMaps()
{
    thread_local ThreadMaps maps;
    return maps;
}

} // namespace tw::afx

using namespace tw::afx;

void AfxLockTempMaps()
{
    ++threadMaps().lockCount;
}

BOOL AfxUnlockTempMaps(BOOL bDeleteTemps)
{
    ThreadMaps& maps = threadMaps();
    // Locks nest: only the unlock that brings the count to zero deletes.
    if (maps.lockCount == 0 || --maps.lockCount != 0)
        return FALSE;
    if (bDeleteTemps)
        maps.deleteTemporaries();
    return TRUE;
}
