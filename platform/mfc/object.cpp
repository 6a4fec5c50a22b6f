// CObject's run-time classes, the class lists of the module states with
// their locks, and CCmdTarget's message maps and command dispatch.
#include <platform/afx_module.hpp>
#include <platform/afx_wnd.hpp>

#include <mutex>
#include <new>

namespace {

// One lock serves both lists: a walk of the libraries' classes holds either.
std::recursive_mutex& globalLock()
{
    // The mutex is made on first use and left undeleted, so static constructors that register
    // classes, and static destructors that run late, both find it alive. Being recursive, it lets
    // a thread that already holds one list lock the other.
    static std::recursive_mutex* const lock = new std::recursive_mutex;
    return *lock;
}

} // namespace

void AfxLockGlobals(int)
{
    // The index passed in is ignored, so each lock must be paired with an unlock on the same
    // thread, whichever list was named.
    globalLock().lock();
}

void AfxUnlockGlobals(int)
{
    globalLock().unlock();
}

// --- Run-time classes --------------------------------------------------------------------------

CRuntimeClass CObject::classCObject = { "CObject", sizeof(CObject), 0xFFFF, nullptr, nullptr, nullptr };

CRuntimeClass* CObject::GetThisClass()
{
    return &classCObject;
}

CRuntimeClass* CObject::GetRuntimeClass() const
{
    return &classCObject;
}

void CObject::Serialize(CArchive&)
{
}

BOOL CObject::IsKindOf(const CRuntimeClass* runtimeClass) const
{
    return GetRuntimeClass()->IsDerivedFrom(runtimeClass);
}

CObject* CRuntimeClass::CreateObject()
{
    if (!m_pfnCreateObject)
        return nullptr;
    // Running out of memory gives null, the same answer as for a class that cannot be created at
    // run time; other exceptions pass through to the caller.
    try {
        return m_pfnCreateObject();
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

BOOL CRuntimeClass::IsDerivedFrom(const CRuntimeClass* base) const
{
    // Classes are compared by address, not by name. The walk starts at the class itself, so a
    // class counts as derived from itself, and a null base gives FALSE.
    for (const CRuntimeClass* at = this; at; at = at->m_pfnGetBaseClass ? at->m_pfnGetBaseClass() : nullptr) {
        if (at == base)
            return TRUE;
    }
    return FALSE;
}

AFX_CLASSINIT::AFX_CLASSINIT(CRuntimeClass* newClass)
{
    AFX_MODULE_STATE* state = AfxGetModuleState();
    AfxLockGlobals(CRIT_RUNTIMECLASSLIST);
    // A module loaded again starts its static objects again: never list twice.
    state->m_classList.Remove(newClass);
    state->m_classList.AddHead(newClass);
    AfxUnlockGlobals(CRIT_RUNTIMECLASSLIST);
}

// --- Message maps ----------------------------------------------------------------------------

TW_IMPLEMENT_RUNTIMECLASS_ONLY(CCmdTarget, CObject, nullptr)

const AFX_MSGMAP* CCmdTarget::GetThisMessageMap()
{
    // A null pfnCall ends an entry list, so this root map holds nothing but its terminator.
    static const AFX_MSGMAP_ENTRY entries[] = { { 0, 0, 0, 0, nullptr, nullptr, nullptr } };
    static const AFX_MSGMAP map = { nullptr, &entries[0] };
    return &map;
}

const AFX_MSGMAP* CCmdTarget::GetMessageMap() const
{
    return GetThisMessageMap();
}

const AFX_MSGMAP_ENTRY* AfxFindMessageEntry(const AFX_MSGMAP* map, UINT message, UINT code, UINT id)
{
    // The most derived map is searched first, so a derived class's entry wins over a base class's
    // entry for the same message.
    for (; map; map = map->pfnGetBaseMap ? map->pfnGetBaseMap() : nullptr) {
        for (const AFX_MSGMAP_ENTRY* entry = map->lpEntries; entry && entry->pfnCall; ++entry) {
            UINT number = entry->pRegistered ? *entry->pRegistered : entry->nMessage;
            // An unregistered message's number is 0 and matches nothing.
            if (number != 0 && number == message && entry->nCode == code && id >= entry->nID && id <= entry->nLastID)
                return entry;
        }
    }
    return nullptr;
}

BOOL CCmdTarget::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    // The message travels in the high word and the notification code in the low one: 0x01110003
    // looks for message 0x0111 with code 3. With a high word of 0 no entry can match.
    UINT message = HIWORD(nCode);
    UINT code = LOWORD(nCode);
    const AFX_MSGMAP_ENTRY* entry = AfxFindMessageEntry(GetMessageMap(), message, code, nID);
    if (!entry)
        return FALSE;
    // With handler info given, the call is a query: it reports who would handle the command and
    // does not run the handler.
    if (pHandlerInfo) {
        pHandlerInfo->pTarget = this;
        pHandlerInfo->pmf = entry->pfn;
        return TRUE;
    }
    LRESULT ignored = 0;
    return entry->pfnCall(*entry, this, nID, reinterpret_cast<LPARAM>(pExtra), &ignored);
}

void CCmdTarget::BeginWaitCursor()
{
    // The three wait cursor calls share the application's DoWaitCursor: 1 begins, -1 ends, 0
    // restores. Without an application object they do nothing.
    if (CWinApp* app = AfxGetApp())
        app->DoWaitCursor(1);
}

void CCmdTarget::EndWaitCursor()
{
    if (CWinApp* app = AfxGetApp())
        app->DoWaitCursor(-1);
}

void CCmdTarget::RestoreWaitCursor()
{
    if (CWinApp* app = AfxGetApp())
        app->DoWaitCursor(0);
}
