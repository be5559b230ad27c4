// Worker threads: AfxBeginThread, the thread object's own calls and AfxEndThread.
#include "afxwin.h"
#include "afxwndimpl_.h"

#include <process.h>

namespace {

unsigned __stdcall WorkerEntry(void* object) {
    CWinThread* pThread = static_cast<CWinThread*>(object);
    AfxGetWndState()->pThread = pThread;
    AfxEndThread(pThread->m_pfnThreadProc(pThread->m_pThreadParams), TRUE);
}

}  // namespace

CWinThread::CWinThread(AFX_THREADPROC pfnThreadProc, LPVOID pParam)
    : m_pfnThreadProc(pfnThreadProc), m_pThreadParams(pParam) {
    m_hThread = NULL;
    m_nThreadID = 0;
}

CWinThread::~CWinThread() {
    if (m_pfnThreadProc && m_hThread) ::CloseHandle(m_hThread);
}

BOOL CWinThread::CreateThread(DWORD dwCreateFlags, UINT nStackSize, LPSECURITY_ATTRIBUTES lpSecurityAttrs) {
    if (!m_pfnThreadProc || m_hThread) return FALSE;
    unsigned id = 0;
    m_hThread = (HANDLE)_beginthreadex(lpSecurityAttrs, nStackSize, WorkerEntry, this, dwCreateFlags, &id);
    m_nThreadID = id;
    return m_hThread != NULL;
}

DWORD CWinThread::ResumeThread() { return ::ResumeThread(m_hThread); }

DWORD CWinThread::SuspendThread() { return ::SuspendThread(m_hThread); }

int CWinThread::GetThreadPriority() { return ::GetThreadPriority(m_hThread); }

BOOL CWinThread::SetThreadPriority(int nPriority) { return ::SetThreadPriority(m_hThread, nPriority); }

void CWinThread::Delete() {
    if (m_bAutoDelete) delete this;
}

CWinThread* AFXAPI AfxBeginThread(AFX_THREADPROC pfnThreadProc, LPVOID pParam, int nPriority, UINT nStackSize,
                                  DWORD dwCreateFlags, LPSECURITY_ATTRIBUTES lpSecurityAttrs) {
    if (!pfnThreadProc) return NULL;
    CWinThread* pThread = new CWinThread(pfnThreadProc, pParam);
    // Suspended until its priority is set, so that none of its work runs at another.
    if (!pThread->CreateThread(dwCreateFlags | CREATE_SUSPENDED, nStackSize, lpSecurityAttrs)) {
        delete pThread;
        return NULL;
    }
    pThread->SetThreadPriority(nPriority);
    if (!(dwCreateFlags & CREATE_SUSPENDED)) pThread->ResumeThread();
    return pThread;
}

void AFXAPI AfxEndThread(UINT nExitCode, BOOL bDelete) {
    AfxWndState* st = AfxGetWndState();
    CWinThread* pThread = st->pThread;
    st->pThread = nullptr;
    AfxTermThreadState();
    if (pThread && bDelete) pThread->Delete();
    _endthreadex(nExitCode);
}
