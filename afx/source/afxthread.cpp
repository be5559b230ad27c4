// CWinThread: starting threads (worker and user-interface), their control, thread
// message maps, the end of a thread, and what escapes a message handler.
#include "afxwin.h"
#include "afxwndimpl_.h"
#include <process.h>

CWinThread::CWinThread(AFX_THREADPROC pfnThreadProc, LPVOID pParam) : CWinThread() {
    m_pfnThreadProc = pfnThreadProc;
    m_pThreadParams = pParam;
}

CWinThread::~CWinThread() {
    if (m_bOwnsHandle && m_hThread) ::CloseHandle(m_hThread);
}

BOOL CWinThread::CreateThread(DWORD dwCreateFlags, UINT nStackSize, LPSECURITY_ATTRIBUTES lpSecurityAttrs) {
    unsigned id = 0;
    // Started suspended so that the handle and id are in place before it runs.
    HANDLE h = (HANDLE)_beginthreadex(lpSecurityAttrs, nStackSize, &CWinThread::ThreadEntry, this, CREATE_SUSPENDED,
                                      &id);
    if (!h) return FALSE;
    m_hThread = h;
    m_nThreadID = id;
    m_bOwnsHandle = true;
    if (!(dwCreateFlags & CREATE_SUSPENDED)) ::ResumeThread(h);
    return TRUE;
}

DWORD CWinThread::ResumeThread() { return ::ResumeThread(m_hThread); }
DWORD CWinThread::SuspendThread() { return ::SuspendThread(m_hThread); }
int CWinThread::GetThreadPriority() { return ::GetThreadPriority(m_hThread); }
BOOL CWinThread::SetThreadPriority(int nPriority) { return ::SetThreadPriority(m_hThread, nPriority); }

BOOL CWinThread::PostThreadMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    return ::PostThreadMessageW(m_nThreadID, message, wParam, lParam);
}

void CWinThread::Delete() {
    if (m_bAutoDelete) delete this;
}

unsigned __stdcall CWinThread::ThreadEntry(void* pThis) {
    CWinThread* thread = static_cast<CWinThread*>(pThis);
    AfxGetWndState()->pThread = thread;
    UINT code = thread->RunThread();
    AfxTermThreadState();
    thread->Delete();
    return code;
}

// A worker runs its function; a user-interface thread runs its loop when
// InitInstance succeeds.
UINT CWinThread::RunThread() {
    if (m_pfnThreadProc) return m_pfnThreadProc(m_pThreadParams);
    // The queue exists before InitInstance, so that messages posted from now on arrive.
    MSG probe;
    ::PeekMessageW(&probe, NULL, 0, 0, PM_NOREMOVE);
    if (!InitInstance()) return (UINT)ExitInstance();
    return (UINT)Run();
}

// As with the runtime's own thread end, the frames of the thread are left without
// unwinding them.
void AFXAPI AfxEndThread(UINT nExitCode, BOOL bDelete) {
    CWinThread* thread = AfxGetWndState()->pThread;
    AfxTermThreadState();
    if (thread && bDelete) thread->Delete();
    _endthreadex(nExitCode);
    for (;;) {}  // _endthreadex does not return
}

namespace {

// Starts thread (which it deletes when that fails) with its priority set before it runs.
CWinThread* StartThread(CWinThread* thread, int nPriority, UINT nStackSize, DWORD dwCreateFlags,
                        LPSECURITY_ATTRIBUTES lpSecurityAttrs) {
    if (!thread->CreateThread(dwCreateFlags | CREATE_SUSPENDED, nStackSize, lpSecurityAttrs)) {
        delete thread;
        return NULL;
    }
    thread->SetThreadPriority(nPriority);
    if (!(dwCreateFlags & CREATE_SUSPENDED)) thread->ResumeThread();
    return thread;
}

}  // namespace

CWinThread* AFXAPI AfxBeginThread(AFX_THREADPROC pfnThreadProc, LPVOID pParam, int nPriority, UINT nStackSize,
                                  DWORD dwCreateFlags, LPSECURITY_ATTRIBUTES lpSecurityAttrs) {
    if (!pfnThreadProc) return NULL;
    return StartThread(new CWinThread(pfnThreadProc, pParam), nPriority, nStackSize, dwCreateFlags, lpSecurityAttrs);
}

CWinThread* AFXAPI AfxBeginThread(CRuntimeClass* pThreadClass, int nPriority, UINT nStackSize, DWORD dwCreateFlags,
                                  LPSECURITY_ATTRIBUTES lpSecurityAttrs) {
    if (!pThreadClass || !pThreadClass->IsDerivedFrom(RUNTIME_CLASS(CWinThread))) return NULL;
    CWinThread* thread = static_cast<CWinThread*>(pThreadClass->CreateObject());
    return thread ? StartThread(thread, nPriority, nStackSize, dwCreateFlags, lpSecurityAttrs) : NULL;
}

// --- thread messages ---

BOOL CWinThread::DispatchThreadMessageEx(MSG* pMsg) {
    for (const AFX_MSGMAP* map = GetMessageMap(); map; map = map->pfnGetBaseMap ? map->pfnGetBaseMap() : NULL) {
        for (const AFX_MSGMAP_ENTRY* e = map->lpEntries; e->nSig != AfxSig_end; ++e) {
            bool registered = e->nMessage == AFX_REGISTERED_THREAD_MESSAGE;
            bool match = registered ? *(const UINT*)e->nSig == pMsg->message
                                    : e->nSig == AfxSig_v_w_l && e->nMessage == pMsg->message;
            if (!match) continue;
            union {
                AFX_PMSG pfn;
                void (CWinThread::*pfn_v_w_l)(WPARAM, LPARAM);
            } h;
            h.pfn = e->pfn;
            (this->*h.pfn_v_w_l)(pMsg->wParam, pMsg->lParam);
            return TRUE;
        }
    }
    return FALSE;
}

// --- what escapes a handler ---

LRESULT CWinThread::ProcessWndProcException(CException* e, const MSG* pMsg) {
    return AfxReportWndProcException(e, pMsg);
}

LRESULT AfxReportWndProcException(CException* e, const MSG* pMsg) {
    wchar_t text[512] = {0};
    if (!e || !e->GetErrorMessage(text, 512) || !text[0]) lstrcpynW(text, L"Internal application error.", 512);
    AfxMessageBox(text, MB_ICONSTOP);
    if (!pMsg) return 0;
    if (pMsg->message == WM_CREATE) return -1;  // the window is not made
    if (pMsg->message == WM_PAINT) ::ValidateRect(pMsg->hwnd, NULL);  // or it would come back at once
    return 0;
}
