// Worker threads of the base layer: the function's argument and result, the thread
// object seen from inside, priority, suspended starts and the per-thread state.
#include <afxwin.h>
#include <gtest/gtest.h>

namespace {

struct Seen {
    LPVOID param = nullptr;
    CWinThread* thread = nullptr;
    DWORD threadId = 0;
    int priority = 0;
    CWnd* mainWrapper = nullptr;  // the starting thread's wrapper of the desktop
    bool ownWrapper = false;
    HANDLE done = CreateEventW(NULL, TRUE, FALSE, NULL);
    ~Seen() { CloseHandle(done); }
};

UINT AFX_CDECL Worker(LPVOID param) {
    Seen* seen = static_cast<Seen*>(param);
    seen->param = param;
    seen->thread = AfxGetThread();
    seen->threadId = GetCurrentThreadId();
    seen->priority = ::GetThreadPriority(GetCurrentThread());
    // The window layer works here with wrappers of this thread's own.
    CWnd* wrapper = CWnd::FromHandle(::GetDesktopWindow());
    seen->ownWrapper = wrapper && wrapper != seen->mainWrapper && wrapper->m_hWnd == ::GetDesktopWindow();
    SetEvent(seen->done);
    return 42;
}

UINT AFX_CDECL EndsEarly(LPVOID) {
    AfxEndThread(7);
}

}  // namespace

TEST(AfxBeginThread, WorkerRunsWithItsArgumentAndThreadObject) {
    Seen seen;
    seen.mainWrapper = CWnd::FromHandle(::GetDesktopWindow());
    CWinThread* thread = AfxBeginThread(Worker, &seen, THREAD_PRIORITY_BELOW_NORMAL, 0, CREATE_SUSPENDED);
    ASSERT_TRUE(thread);
    thread->m_bAutoDelete = FALSE;  // kept, so that its handle can be waited on
    EXPECT_EQ(1u, thread->ResumeThread());
    ASSERT_EQ(WAIT_OBJECT_0, WaitForSingleObject(thread->m_hThread, 10000));
    EXPECT_EQ(&seen, seen.param);
    EXPECT_EQ(thread, seen.thread);
    EXPECT_EQ(thread->m_nThreadID, seen.threadId);
    EXPECT_EQ(THREAD_PRIORITY_BELOW_NORMAL, seen.priority);
    EXPECT_TRUE(seen.ownWrapper);
    DWORD code = 0;
    EXPECT_TRUE(GetExitCodeThread(thread->m_hThread, &code));
    EXPECT_EQ(42u, code);
    delete thread;
}

TEST(AfxBeginThread, AutoDeletingWorkerAndAfxEndThread) {
    Seen seen;
    ASSERT_TRUE(AfxBeginThread(Worker, &seen));
    EXPECT_EQ(WAIT_OBJECT_0, WaitForSingleObject(seen.done, 10000));

    CWinThread* early = AfxBeginThread(EndsEarly, NULL, THREAD_PRIORITY_NORMAL, 0, CREATE_SUSPENDED);
    ASSERT_TRUE(early);
    early->m_bAutoDelete = FALSE;
    early->ResumeThread();
    ASSERT_EQ(WAIT_OBJECT_0, WaitForSingleObject(early->m_hThread, 10000));
    DWORD code = 0;
    GetExitCodeThread(early->m_hThread, &code);
    EXPECT_EQ(7u, code);
    delete early;
    EXPECT_EQ(nullptr, AfxBeginThread(nullptr, NULL));
}
