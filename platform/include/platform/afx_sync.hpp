// The class library's lock objects: a critical section, semaphore, mutex and
// event as objects that own their kernel object, and CSingleLock, the scope
// lock that takes one of them and lets it go when the scope ends. A name or a
// failed creation leaves m_hObject null; locking such an object fails.
#pragma once

#include <platform/kernel.hpp>

class CSyncObject {
public:
    explicit CSyncObject(LPCSTR name);
    virtual ~CSyncObject();
    CSyncObject(const CSyncObject&) = delete;
    CSyncObject& operator=(const CSyncObject&) = delete;

    operator HANDLE() const { return m_hObject; }

    // TRUE when the object was obtained within the time.
    virtual BOOL Lock(DWORD timeout = INFINITE);
    virtual BOOL Unlock() = 0;
    // A semaphore gives back `count` units; other objects are unlocked once.
    virtual BOOL Unlock(LONG count, LONG* previousCount = nullptr);

    HANDLE m_hObject { nullptr };
};

class CCriticalSection : public CSyncObject {
public:
    CCriticalSection();
    ~CCriticalSection() override;

    operator CRITICAL_SECTION*() { return &m_sect; }

    BOOL Lock();
    // A critical section cannot time out: any timeout waits until entered.
    BOOL Lock(DWORD timeout) override;
    BOOL Unlock() override;
    using CSyncObject::Unlock;

    CRITICAL_SECTION m_sect;
};

class CSemaphore : public CSyncObject {
public:
    explicit CSemaphore(LONG initialCount = 1, LONG maximumCount = 1, LPCSTR name = nullptr,
                        LPSECURITY_ATTRIBUTES attributes = nullptr);

    BOOL Unlock() override;
    BOOL Unlock(LONG count, LONG* previousCount = nullptr) override;
};

class CMutex : public CSyncObject {
public:
    explicit CMutex(BOOL initiallyOwn = FALSE, LPCSTR name = nullptr,
                    LPSECURITY_ATTRIBUTES attributes = nullptr);

    BOOL Unlock() override;
    using CSyncObject::Unlock;
};

class CEvent : public CSyncObject {
public:
    explicit CEvent(BOOL initiallyOwn = FALSE, BOOL manualReset = FALSE, LPCSTR name = nullptr,
                    LPSECURITY_ATTRIBUTES attributes = nullptr);

    BOOL SetEvent();
    BOOL ResetEvent();
    // Waiting for an event takes nothing that could be given back.
    BOOL Unlock() override;
    using CSyncObject::Unlock;
};

class CSingleLock {
public:
    explicit CSingleLock(CSyncObject* object, BOOL initialLock = FALSE);
    ~CSingleLock();
    CSingleLock(const CSingleLock&) = delete;
    CSingleLock& operator=(const CSingleLock&) = delete;

    // Locking again while locked changes nothing and answers TRUE, so that one
    // Unlock, or the end of the scope, always lets the object go.
    BOOL Lock(DWORD timeout = INFINITE);
    BOOL Unlock();
    BOOL Unlock(LONG count, LONG* previousCount = nullptr);
    BOOL IsLocked() const { return m_bAcquired; }

protected:
    CSyncObject* m_pObject;
    HANDLE m_hObject;
    BOOL m_bAcquired { FALSE };
};
