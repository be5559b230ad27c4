// Synchronisation objects of the base layer: mutexes, events, critical sections and
// semaphores, and the locks that take one (CSingleLock) or several (CMultiLock).
#pragma once

#include "afx.h"

// Making a system object failed.
class AFX_CORE_API CResourceException : public CException {
    DECLARE_DYNAMIC(CResourceException)
};
[[noreturn]] AFX_CORE_API void AFXAPI AfxThrowResourceException();

// A waitable system object; the object owns m_hObject and closes it.
class AFX_CORE_API CSyncObject : public CObject {
    DECLARE_DYNAMIC(CSyncObject)
public:
    explicit CSyncObject(LPCTSTR pstrName);
    ~CSyncObject() override;
    operator HANDLE() const { return m_hObject; }
    // TRUE when the object was signalled within dwTimeout milliseconds.
    virtual BOOL Lock(DWORD dwTimeout = INFINITE);
    virtual BOOL Unlock() = 0;
    virtual BOOL Unlock(LONG lCount, LPLONG lpPrevCount = NULL);
    HANDLE m_hObject;
};

class AFX_CORE_API CSemaphore : public CSyncObject {
    DECLARE_DYNAMIC(CSemaphore)
public:
    CSemaphore(LONG lInitialCount = 1, LONG lMaxCount = 1, LPCTSTR pstrName = NULL,
               LPSECURITY_ATTRIBUTES lpsaAttributes = NULL);
    BOOL Unlock() override;
    BOOL Unlock(LONG lCount, LPLONG lprevCount = NULL) override;
};

class AFX_CORE_API CMutex : public CSyncObject {
    DECLARE_DYNAMIC(CMutex)
public:
    CMutex(BOOL bInitiallyOwn = FALSE, LPCTSTR lpszName = NULL, LPSECURITY_ATTRIBUTES lpsaAttribute = NULL);
    BOOL Unlock() override;
};

class AFX_CORE_API CEvent : public CSyncObject {
    DECLARE_DYNAMIC(CEvent)
public:
    CEvent(BOOL bInitiallyOwn = FALSE, BOOL bManualReset = FALSE, LPCTSTR lpszName = NULL,
           LPSECURITY_ATTRIBUTES lpsaAttribute = NULL);
    BOOL SetEvent();
    BOOL PulseEvent();
    BOOL ResetEvent();
    BOOL Unlock() override;
};

// Not waitable: Lock with a timeout other than INFINITE tries once.
class AFX_CORE_API CCriticalSection : public CSyncObject {
    DECLARE_DYNAMIC(CCriticalSection)
public:
    CCriticalSection();
    ~CCriticalSection() override;
    operator CRITICAL_SECTION*() { return &m_sect; }
    BOOL Lock();
    BOOL Lock(DWORD dwTimeout) override;
    BOOL Unlock() override;
    CRITICAL_SECTION m_sect;
};

// Holds one object for its lifetime (from Lock, or from construction with bInitialLock).
class AFX_CORE_API CSingleLock {
public:
    explicit CSingleLock(CSyncObject* pObject, BOOL bInitialLock = FALSE);
    ~CSingleLock();
    BOOL Lock(DWORD dwTimeOut = INFINITE);
    BOOL Unlock();
    BOOL Unlock(LONG lCount, LPLONG lPrevCount = NULL);
    BOOL IsLocked() { return m_bAcquired; }

protected:
    CSyncObject* m_pObject;  // not owned
    HANDLE m_hObject;
    BOOL m_bAcquired;

private:
    CSingleLock(const CSingleLock&) = delete;
    void operator=(const CSingleLock&) = delete;
};

// Waits for all or any of up to MAXIMUM_WAIT_OBJECTS objects. Lock returns the
// WaitForMultipleObjects result (WAIT_OBJECT_0 + index, WAIT_TIMEOUT, ...).
class AFX_CORE_API CMultiLock {
public:
    CMultiLock(CSyncObject* ppObjects[], DWORD dwCount, BOOL bInitialLock = FALSE);
    ~CMultiLock();
    DWORD Lock(DWORD dwTimeOut = INFINITE, BOOL bWaitForAll = TRUE, DWORD dwWakeMask = 0);
    BOOL Unlock();
    BOOL Unlock(LONG lCount, LPLONG lPrevCount = NULL);
    BOOL IsLocked(DWORD dwItem);

protected:
    HANDLE m_hPreallocated[8];
    BOOL m_bPreallocated[8];
    CSyncObject* const* m_ppObjectArray;  // not owned
    HANDLE* m_pHandleArray;               // owned when not m_hPreallocated
    BOOL* m_bLockedArray;                 // owned when not m_bPreallocated
    DWORD m_dwCount;

private:
    CMultiLock(const CMultiLock&) = delete;
    void operator=(const CMultiLock&) = delete;
};
