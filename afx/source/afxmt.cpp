// Synchronisation objects and their locks.
#include "afxmt.h"

// Puts the Windows semaphore, mutex, event and critical section behind one Lock and Unlock pair.
// The first three keep a kernel handle in m_hObject, which the base class waits on and closes; a
// critical section leaves it NULL and works on m_sect. CSingleLock and CMultiLock borrow such
// objects, remember what they acquired and release it in their destructors, so the objects must
// outlive the locks.
IMPLEMENT_DYNAMIC(CResourceException, CException)
IMPLEMENT_DYNAMIC(CSyncObject, CObject)
IMPLEMENT_DYNAMIC(CSemaphore, CSyncObject)
IMPLEMENT_DYNAMIC(CMutex, CSyncObject)
IMPLEMENT_DYNAMIC(CEvent, CSyncObject)
IMPLEMENT_DYNAMIC(CCriticalSection, CSyncObject)

void AFXAPI AfxThrowResourceException() { throw new CResourceException(); }

namespace {
// Throwing here leaves m_hObject NULL in the half-built object, so the base destructor that runs
// during unwinding closes nothing.
HANDLE Made(HANDLE h) {
    if (!h) AfxThrowResourceException();
    return h;
}
}  // namespace

CSyncObject::CSyncObject(LPCTSTR) : m_hObject(NULL) {}

CSyncObject::~CSyncObject() {
    if (m_hObject) ::CloseHandle(m_hObject);
}

BOOL CSyncObject::Lock(DWORD dwTimeout) {
    DWORD r = ::WaitForSingleObject(m_hObject, dwTimeout);
    // An abandoned mutex counts as locked: its previous owner ended without releasing it, but the
    // wait still gave this thread ownership, so it has to be released. A timeout or a failed wait
    // gives FALSE.
    return r == WAIT_OBJECT_0 || r == WAIT_ABANDONED;
}

BOOL CSyncObject::Unlock(LONG, LPLONG) { return TRUE; }

CSemaphore::CSemaphore(LONG lInitialCount, LONG lMaxCount, LPCTSTR pstrName, LPSECURITY_ATTRIBUTES lpsaAttributes)
    : CSyncObject(pstrName) {
    m_hObject = Made(::CreateSemaphoreW(lpsaAttributes, lInitialCount, lMaxCount, pstrName));
}

BOOL CSemaphore::Unlock() { return Unlock(1, NULL); }
// The system refuses a release that would push the count past its maximum and leaves the count as
// it was.
BOOL CSemaphore::Unlock(LONG lCount, LPLONG lprevCount) { return ::ReleaseSemaphore(m_hObject, lCount, lprevCount); }

CMutex::CMutex(BOOL bInitiallyOwn, LPCTSTR lpszName, LPSECURITY_ATTRIBUTES lpsaAttribute) : CSyncObject(lpszName) {
    m_hObject = Made(::CreateMutexW(lpsaAttribute, bInitiallyOwn, lpszName));
}

// Succeeds only on the thread that owns the mutex.
BOOL CMutex::Unlock() { return ::ReleaseMutex(m_hObject); }

CEvent::CEvent(BOOL bInitiallyOwn, BOOL bManualReset, LPCTSTR lpszName, LPSECURITY_ATTRIBUTES lpsaAttribute)
    : CSyncObject(lpszName) {
    // The system takes the manual-reset flag before the initial state, the reverse of this
    // constructor's order; bInitiallyOwn means that the event starts signalled.
    m_hObject = Made(::CreateEventW(lpsaAttribute, bManualReset, bInitiallyOwn, lpszName));
}

BOOL CEvent::SetEvent() { return ::SetEvent(m_hObject); }
BOOL CEvent::PulseEvent() { return ::PulseEvent(m_hObject); }
BOOL CEvent::ResetEvent() { return ::ResetEvent(m_hObject); }
// An event has no owner to give it back, so its state stays as it is and a lock object can simply
// drop its claim.
BOOL CEvent::Unlock() { return TRUE; }

CCriticalSection::CCriticalSection() : CSyncObject(NULL) { ::InitializeCriticalSection(&m_sect); }
CCriticalSection::~CCriticalSection() { ::DeleteCriticalSection(&m_sect); }

BOOL CCriticalSection::Lock() {
    ::EnterCriticalSection(&m_sect);
    return TRUE;
}

BOOL CCriticalSection::Lock(DWORD dwTimeout) {
    if (dwTimeout == INFINITE) return Lock();
    // A critical section has no timed wait, so every timeout but INFINITE makes one attempt and
    // returns at once.
    return ::TryEnterCriticalSection(&m_sect);
}

BOOL CCriticalSection::Unlock() {
    ::LeaveCriticalSection(&m_sect);
    return TRUE;
}

// --- CSingleLock ---

CSingleLock::CSingleLock(CSyncObject* pObject, BOOL bInitialLock)
    : m_pObject(pObject), m_hObject(pObject ? pObject->m_hObject : NULL), m_bAcquired(FALSE) {
    if (!pObject) AfxThrowInvalidArgException();
    if (bInitialLock) Lock();
}

CSingleLock::~CSingleLock() { Unlock(); }

BOOL CSingleLock::Lock(DWORD dwTimeOut) {
    // A second Lock while the object is held does not reach it again, so one Unlock is enough
    // however often Lock was called.
    if (!m_bAcquired) m_bAcquired = m_pObject->Lock(dwTimeOut);
    return m_bAcquired;
}

BOOL CSingleLock::Unlock() {
    // If the release fails, m_bAcquired stays TRUE and a later Unlock tries again. With nothing
    // held, the call succeeds without touching the object.
    if (m_bAcquired) m_bAcquired = !m_pObject->Unlock();
    return !m_bAcquired;
}

BOOL CSingleLock::Unlock(LONG lCount, LPLONG lPrevCount) {
    if (m_bAcquired) m_bAcquired = !m_pObject->Unlock(lCount, lPrevCount);
    return !m_bAcquired;
}

// --- CMultiLock ---

CMultiLock::CMultiLock(CSyncObject* ppObjects[], DWORD dwCount, BOOL bInitialLock)
    : m_ppObjectArray(ppObjects), m_pHandleArray(m_hPreallocated), m_bLockedArray(m_bPreallocated),
      m_dwCount(dwCount) {
    if (!ppObjects || dwCount == 0 || dwCount > MAXIMUM_WAIT_OBJECTS) AfxThrowInvalidArgException();
    // Up to eight objects use the arrays inside the lock itself. The object array is not copied,
    // so the caller's array must stay in place for Unlock to read.
    if (dwCount > 8) {
        m_pHandleArray = new HANDLE[dwCount];
        m_bLockedArray = new BOOL[dwCount];
    }
    for (DWORD i = 0; i < dwCount; ++i) {
        // Only system objects can be waited for together.
        if (!ppObjects[i] || !ppObjects[i]->m_hObject) {
            if (m_pHandleArray != m_hPreallocated) delete[] m_pHandleArray;
            if (m_bLockedArray != m_bPreallocated) delete[] m_bLockedArray;
            AfxThrowInvalidArgException();
        }
        m_pHandleArray[i] = ppObjects[i]->m_hObject;
        m_bLockedArray[i] = FALSE;
    }
    if (bInitialLock) Lock();
}

CMultiLock::~CMultiLock() {
    Unlock();
    if (m_pHandleArray != m_hPreallocated) delete[] m_pHandleArray;
    if (m_bLockedArray != m_bPreallocated) delete[] m_bLockedArray;
}

DWORD CMultiLock::Lock(DWORD dwTimeOut, BOOL bWaitForAll, DWORD dwWakeMask) {
    DWORD r = dwWakeMask ? ::MsgWaitForMultipleObjects(m_dwCount, m_pHandleArray, bWaitForAll, dwTimeOut, dwWakeMask)
                         : ::WaitForMultipleObjects(m_dwCount, m_pHandleArray, bWaitForAll, dwTimeOut);
    // Maps both success ranges to an index: with three objects, WAIT_ABANDONED_0 + 1 gives 1. A
    // timeout, a failure or waking for input (WAIT_OBJECT_0 + m_dwCount) gives an index of at
    // least m_dwCount, so nothing is marked as locked.
    DWORD first = r >= WAIT_ABANDONED_0 && r < WAIT_ABANDONED_0 + m_dwCount ? r - WAIT_ABANDONED_0 : r - WAIT_OBJECT_0;
    if (first < m_dwCount) {
        if (bWaitForAll) {
            for (DWORD i = 0; i < m_dwCount; ++i) m_bLockedArray[i] = TRUE;
        } else {
            m_bLockedArray[first] = TRUE;
        }
    }
    return r;
}

BOOL CMultiLock::Unlock() {
    for (DWORD i = 0; i < m_dwCount; ++i)
        if (m_bLockedArray[i]) m_bLockedArray[i] = !m_ppObjectArray[i]->Unlock();
    return TRUE;
}

BOOL CMultiLock::Unlock(LONG lCount, LPLONG lPrevCount) {
    BOOL ok = TRUE;
    for (DWORD i = 0; i < m_dwCount; ++i) {
        if (!m_bLockedArray[i]) continue;
        m_bLockedArray[i] = !m_ppObjectArray[i]->Unlock(lCount, lPrevCount);
        // A failure is remembered, but the loop goes on so that the other objects are still
        // released.
        ok = ok && !m_bLockedArray[i];
    }
    return ok;
}

// Answers from this lock's own flags, not from the state of the system object; an index past the
// end gives FALSE.
BOOL CMultiLock::IsLocked(DWORD dwItem) { return dwItem < m_dwCount && m_bLockedArray[dwItem]; }
