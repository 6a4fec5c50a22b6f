// The class library's lock objects over the kernel's synchronisation calls.
#include <platform/afx_sync.hpp>

CSyncObject::CSyncObject(LPCSTR)
{
}

CSyncObject::~CSyncObject()
{
    // A critical section sets no handle, so there may be nothing to close.
    if (m_hObject)
        CloseHandle(m_hObject);
}

BOOL CSyncObject::Lock(DWORD timeout)
{
    return WaitForSingleObject(m_hObject, timeout) == WAIT_OBJECT_0;
}

// Only a semaphore gives back a count; any other object is let go once, so
// that CSingleLock::Unlock(count) never leaves a mutex held.
BOOL CSyncObject::Unlock(LONG, LONG*)
{
    return Unlock();
}

CCriticalSection::CCriticalSection() : CSyncObject(nullptr)
{
    InitializeCriticalSection(&m_sect);
}

CCriticalSection::~CCriticalSection()
{
    DeleteCriticalSection(&m_sect);
}

BOOL CCriticalSection::Lock()
{
    EnterCriticalSection(&m_sect);
    return TRUE;
}

BOOL CCriticalSection::Lock(DWORD)
{
    // A critical section has no timed wait, so the timeout is dropped and the call blocks until
    // the section is free.
    return Lock();
}

BOOL CCriticalSection::Unlock()
{
    LeaveCriticalSection(&m_sect);
    return TRUE;
}

CSemaphore::CSemaphore(LONG initialCount, LONG maximumCount, LPCSTR name,
                       LPSECURITY_ATTRIBUTES attributes)
    : CSyncObject(name)
{
    m_hObject = CreateSemaphore(attributes, initialCount, maximumCount, name);
}

BOOL CSemaphore::Unlock()
{
    return Unlock(1, nullptr);
}

BOOL CSemaphore::Unlock(LONG count, LONG* previousCount)
{
    // Going past the maximum fails and changes nothing: at count 2 of 3, releasing 2 leaves the
    // count at 2.
    return ReleaseSemaphore(m_hObject, count, previousCount);
}

CMutex::CMutex(BOOL initiallyOwn, LPCSTR name, LPSECURITY_ATTRIBUTES attributes)
    : CSyncObject(name)
{
    m_hObject = CreateMutex(attributes, initiallyOwn, name);
}

BOOL CMutex::Unlock()
{
    return ReleaseMutex(m_hObject);
}

CEvent::CEvent(BOOL initiallyOwn, BOOL manualReset, LPCSTR name, LPSECURITY_ATTRIBUTES attributes)
    : CSyncObject(name)
{
    // CreateEvent takes the manual-reset flag before the initial state, the reverse of this
    // constructor's order.
    m_hObject = CreateEvent(attributes, manualReset, initiallyOwn, name);
}

BOOL CEvent::SetEvent()
{
    return ::SetEvent(m_hObject);
}

BOOL CEvent::ResetEvent()
{
    return ::ResetEvent(m_hObject);
}

BOOL CEvent::Unlock()
{
    // An event has nothing to give back; TRUE lets CSingleLock mark itself released.
    return TRUE;
}

CSingleLock::CSingleLock(CSyncObject* object, BOOL initialLock)
    : m_pObject(object), m_hObject(object ? object->m_hObject : nullptr)
{
    if (initialLock)
        Lock();
}

CSingleLock::~CSingleLock()
{
    Unlock();
}

BOOL CSingleLock::Lock(DWORD timeout)
{
    // Locking again while held does not reach the object, so one Unlock is enough.
    if (!m_bAcquired && m_pObject)
        m_bAcquired = m_pObject->Lock(timeout);
    return m_bAcquired;
}

BOOL CSingleLock::Unlock()
{
    // The flag is cleared only if the release succeeded. With nothing held the call returns TRUE,
    // so the destructor may follow an explicit Unlock.
    if (m_bAcquired)
        m_bAcquired = !m_pObject->Unlock();
    return !m_bAcquired;
}

BOOL CSingleLock::Unlock(LONG count, LONG* previousCount)
{
    if (m_bAcquired)
        m_bAcquired = !m_pObject->Unlock(count, previousCount);
    return !m_bAcquired;
}
