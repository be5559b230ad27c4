// Threads of the base layer: both forms of AfxBeginThread, thread control, thread
// message maps, AfxGetThread and the handle maps of each thread; the
// synchronisation objects of afxmt.h.
#include <afxwin.h>
#include <afxmt.h>
#include <gtest/gtest.h>
#include "TestSupport.h"
#include <atomic>
#include <utility>

namespace {

// Runs real threads and waits on real synchronisation objects to check start, exit codes,
// per-thread state and locking. Tests that examine a CWinThread after its end start it suspended,
// clear m_bAutoDelete before resuming it, wait on its handle and then delete the object
// themselves. Results cross threads through a shared struct, statics or pointers to the test's
// locals, and are read once an event or thread handle is signalled. Those locals must therefore
// outlive the thread that writes to them.
struct WorkerState {
    CEvent started{FALSE, TRUE};
    CEvent proceed{FALSE, TRUE};
    CWinThread* seen = nullptr;
    CWnd* wrapperHere = nullptr;
    HWND desktop = NULL;
    std::atomic<int> runs{0};
};

// Fills the shared state before setting the started event, so the test sees complete values after
// its wait. It then blocks on the second event, which keeps the thread and its handle maps alive
// while the test compares wrappers. The return value becomes the thread's exit code.
UINT AFX_CDECL Worker(LPVOID p) {
    WorkerState* s = static_cast<WorkerState*>(p);
    s->seen = AfxGetThread();
    s->desktop = ::GetDesktopWindow();
    s->wrapperHere = CWnd::FromHandle(s->desktop);
    ++s->runs;
    s->started.SetEvent();
    CSingleLock wait(&s->proceed, TRUE);
    return 42;
}

TEST(Thread, WorkerRunsWithItsOwnThreadObjectAndHandleMaps) {
    WorkerState s;
    CWinThread* t = AfxBeginThread(Worker, &s, THREAD_PRIORITY_BELOW_NORMAL, 0, CREATE_SUSPENDED);
    ASSERT_NE(nullptr, t);
    // Must happen while the thread is still suspended; otherwise the object could delete itself at
    // thread end, and the handle and pointer used below would be gone.
    t->m_bAutoDelete = FALSE;
    EXPECT_EQ(THREAD_PRIORITY_BELOW_NORMAL, t->GetThreadPriority());
    EXPECT_EQ(0, s.runs.load());  // still suspended
    // ResumeThread returns the suspend count before the call, which is 1 for a thread created
    // suspended.
    EXPECT_EQ(1u, t->ResumeThread());
    ASSERT_EQ(WAIT_OBJECT_0, ::WaitForSingleObject(s.started, 10000));
    EXPECT_EQ(t, s.seen);
    // The worker's temporary wrapper is its own, not this thread's.
    EXPECT_NE(CWnd::FromHandle(s.desktop), s.wrapperHere);
    s.proceed.SetEvent();
    ASSERT_EQ(WAIT_OBJECT_0, ::WaitForSingleObject(t->m_hThread, 10000));
    DWORD code = 0;
    GetExitCodeThread(t->m_hThread, &code);
    EXPECT_EQ(42u, code);
    delete t;
}

DWORD WINAPI RecordThreadObject(LPVOID p) {
    *static_cast<CWinThread**>(p) = AfxGetThread();
    return 0;
}

TEST(Thread, AfxGetThreadIsNullOnThreadsTheLayerDidNotStart) {
    // A non-null start value shows that the null checked below was really written by the thread.
    CWinThread* seen = reinterpret_cast<CWinThread*>(1);
    HANDLE h = ::CreateThread(NULL, 0, RecordThreadObject, &seen, 0, NULL);
    ASSERT_NE(nullptr, h);
    WaitForSingleObject(h, 10000);
    CloseHandle(h);
    EXPECT_EQ(nullptr, seen);
}

const UINT WM_WORK = WM_APP + 40;
// The id is known only at run time, so the message map refers to this variable and not to a
// constant.
UINT g_registeredWork = ::RegisterWindowMessageW(L"OrvaleThreadTestWork");

// A user-interface thread with a message map for its thread messages.
class UiThread : public CWinThread {
    DECLARE_DYNCREATE(UiThread)
public:
    // Borrowed from the running test, which sets it before the thread resumes.
    static CEvent* s_done;
    static LONG s_sum;
    static int s_exitCalls;
    // TRUE lets the thread go on to its message loop; FALSE would end it without handling
    // messages.
    BOOL InitInstance() override { return TRUE; }
    int ExitInstance() override {
        ++s_exitCalls;
        return 7;
    }

protected:
    afx_msg void OnWork(WPARAM wParam, LPARAM) { s_sum += (LONG)wParam; }
    afx_msg void OnRegisteredWork(WPARAM wParam, LPARAM) {
        // The factor 100 shows which handler got which message: 2 + 3 from the plain one and 100 *
        // 1 from this one make 105.
        s_sum += 100 * (LONG)wParam;
        s_done->SetEvent();
    }
    DECLARE_MESSAGE_MAP()
};

CEvent* UiThread::s_done = nullptr;
LONG UiThread::s_sum = 0;
int UiThread::s_exitCalls = 0;

IMPLEMENT_DYNCREATE(UiThread, CWinThread)

BEGIN_MESSAGE_MAP(UiThread, CWinThread)
    ON_THREAD_MESSAGE(WM_WORK, &UiThread::OnWork)
    ON_REGISTERED_THREAD_MESSAGE(g_registeredWork, OnRegisteredWork)
END_MESSAGE_MAP()

TEST(Thread, UserInterfaceThreadRoutesThreadMessagesThroughItsMap) {
    CEvent done;
    UiThread::s_done = &done;
    UiThread::s_sum = 0;
    UiThread::s_exitCalls = 0;
    CWinThread* t = AfxBeginThread(RUNTIME_CLASS(UiThread), THREAD_PRIORITY_NORMAL, 0, CREATE_SUSPENDED);
    ASSERT_NE(nullptr, t);
    ASSERT_TRUE(t->IsKindOf(RUNTIME_CLASS(UiThread)));
    t->m_bAutoDelete = FALSE;
    t->ResumeThread();
    // Posting can race the thread's first call into its queue: retry until it takes.
    for (int i = 0; i < 1000 && !t->PostThreadMessage(WM_WORK, 2, 0); ++i) ::SwitchToThread();
    t->PostThreadMessage(WM_WORK, 3, 0);
    // Posted last: messages are taken in posting order, so when the event is set both earlier ones
    // have been added.
    t->PostThreadMessage(g_registeredWork, 1, 0);
    ASSERT_EQ(WAIT_OBJECT_0, ::WaitForSingleObject(done, 10000));
    EXPECT_EQ(105, UiThread::s_sum);
    // WM_QUIT carries 0, but the exit code is the 7 that ExitInstance returns.
    t->PostThreadMessage(WM_QUIT, 0, 0);
    ASSERT_EQ(WAIT_OBJECT_0, ::WaitForSingleObject(t->m_hThread, 10000));
    DWORD code = 0;
    GetExitCodeThread(t->m_hThread, &code);
    EXPECT_EQ(7u, code);
    EXPECT_EQ(1, UiThread::s_exitCalls);
    delete t;
}

TEST(Thread, NonThreadClassesAndMissingFunctionsStartNothing) {
    EXPECT_EQ(nullptr, AfxBeginThread(RUNTIME_CLASS(CCmdTarget)));
    EXPECT_EQ(nullptr, AfxBeginThread((AFX_THREADPROC)NULL, NULL));
}

UINT AFX_CDECL EndsEarly(LPVOID p) {
    *static_cast<int*>(p) = 1;
    // FALSE leaves the thread object for the test to delete. The call does not return, so the
    // function needs no return value.
    AfxEndThread(9, FALSE);
}

TEST(Thread, AfxEndThreadEndsWithItsCode) {
    int reached = 0;
    CWinThread* t = AfxBeginThread(EndsEarly, &reached, THREAD_PRIORITY_NORMAL, 0, CREATE_SUSPENDED);
    ASSERT_NE(nullptr, t);
    t->m_bAutoDelete = FALSE;
    t->ResumeThread();
    ASSERT_EQ(WAIT_OBJECT_0, ::WaitForSingleObject(*t, 10000));
    DWORD code = 0;
    GetExitCodeThread(*t, &code);
    EXPECT_EQ(9u, code);
    EXPECT_EQ(1, reached);
    delete t;
}

TEST(SyncObjects, LocksTakeAndReleaseTheirObjects) {
    CMutex mutex;
    {
        CSingleLock lock(&mutex, TRUE);
        EXPECT_TRUE(lock.IsLocked());
    }
    CSemaphore semaphore(1, 2);
    CEvent manual(FALSE, TRUE);
    CSingleLock probe(&manual);
    EXPECT_FALSE(probe.Lock(0));
    manual.SetEvent();
    EXPECT_TRUE(probe.Lock(0));
    manual.ResetEvent();
    CSyncObject* objects[] = {&semaphore, &manual};
    CMultiLock any(objects, 2);
    // Waiting for any one object takes the semaphore at index 0, whose count drops from 1 to 0.
    EXPECT_EQ(WAIT_OBJECT_0, any.Lock(0, FALSE));
    EXPECT_TRUE(any.IsLocked(0));
    EXPECT_FALSE(any.IsLocked(1));
    EXPECT_EQ((DWORD)WAIT_TIMEOUT, any.Lock(0, TRUE));  // the event is not set
    any.Unlock();
    EXPECT_FALSE(any.IsLocked(0));
    LONG previous = -1;
    // The Unlock above gave the count back, so this takes it from 1 to 0, and the release then
    // reports 0 as the previous count.
    EXPECT_TRUE(semaphore.Lock(0));
    EXPECT_TRUE(semaphore.Unlock(1, &previous));
    EXPECT_EQ(0, previous);
}

DWORD WINAPI TryTheSection(LPVOID p) {
    auto* args = static_cast<std::pair<CCriticalSection*, BOOL*>*>(p);
    *args->second = args->first->Lock(0);
    return 0;
}

TEST(SyncObjects, CriticalSectionTriesOnceWithATimeout) {
    CCriticalSection section;
    CSingleLock lock(&section, TRUE);
    ASSERT_TRUE(lock.IsLocked());
    // Starts TRUE, so the FALSE expected below must come from the other thread. A second thread is
    // needed because the owner may enter a critical section again.
    BOOL other = TRUE;
    std::pair<CCriticalSection*, BOOL*> args(&section, &other);
    HANDLE h = ::CreateThread(NULL, 0, TryTheSection, &args, 0, NULL);
    WaitForSingleObject(h, 10000);
    CloseHandle(h);
    EXPECT_FALSE(other);
    lock.Unlock();
    EXPECT_FALSE(lock.IsLocked());
}

TEST(SyncObjects, WaitingOnObjectsWithoutHandlesIsRefused) {
    CCriticalSection section;
    CSyncObject* objects[] = {&section};
    EXPECT_TRUE(ThrowsInvalidArg([&] { CMultiLock lock(objects, 1); }));
}

}  // namespace
