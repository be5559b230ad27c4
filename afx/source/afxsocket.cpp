// CSocket: the calls of CAsyncSocket made to wait for their event while the thread's
// messages are pumped.
#include "afxsockimpl_.h"
#include <algorithm>

// Makes the asynchronous calls of CAsyncSocket wait for their result. Each call tries the base
// class first; on WSAEWOULDBLOCK it enters PumpMessages for the matching FD_ event and, except
// when connecting, tries again afterwards. PumpMessages registers a wait record from its own stack
// with the thread's state, then handles socket messages, a retry timer and paints until the wait
// is woken or cancelled. m_pbBlocking points into that record and so marks the socket as busy:
// another call on it meanwhile fails with WSAEINPROGRESS.
IMPLEMENT_DYNAMIC(CSocket, CAsyncSocket)

namespace {

// Ask directly after the failed call, before another Winsock call changes the error.
bool WouldBlock() { return ::WSAGetLastError() == WSAEWOULDBLOCK; }

// A socket waits for one call at a time.
template <class R>
R InProgress(R result) {
    ::WSASetLastError(WSAEINPROGRESS);
    return result;
}

}  // namespace

CSocket::CSocket() : m_pbBlocking(NULL), m_nConnectError(-1), m_nTimeOut(2000), m_hWndBlocking(NULL) {}

CSocket::~CSocket() {
    if (m_hSocket != INVALID_SOCKET) CSocket::Close();
}

BOOL CSocket::Create(UINT nSocketPort, int nSocketType, LPCTSTR lpszSocketAddress) {
    return CAsyncSocket::Create(nSocketPort, nSocketType, AFX_SOCKET_ALL_EVENTS, lpszSocketAddress);
}

BOOL CSocket::Attach(SOCKET hSocket) { return CAsyncSocket::Attach(hSocket, AFX_SOCKET_ALL_EVENTS); }

CSocket* PASCAL CSocket::FromHandle(SOCKET hSocket) {
    return DYNAMIC_DOWNCAST(CSocket, CAsyncSocket::FromHandle(hSocket));
}

BOOL CSocket::IsBlocking() { return m_pbBlocking != NULL; }

void CSocket::CancelBlockingCall() {
    // Both members are read up front because the waiting thread resets them when its wait ends.
    BOOL* pbBlocking = m_pbBlocking;
    HWND hWnd = m_hWndBlocking;
    if (!pbBlocking) return;
    *(volatile BOOL*)pbBlocking = FALSE;
    // Wakes the waiting thread when this is another one.
    ::PostMessageW(hWnd, AFX_WM_SOCKET_WAKE, 0, 0);
}

void CSocket::Close() {
    // Ends the wait first, so the blocked call returns with WSAEINTR.
    if (m_pbBlocking) CancelBlockingCall();
    CAsyncSocket::Close();
}

BOOL CSocket::OnMessagePending() {
    MSG msg;
    // Only paints are dispatched, so windows redraw while input stays queued. An override returns
    // TRUE to have the queue looked at again.
    if (::PeekMessageW(&msg, NULL, WM_PAINT, WM_PAINT, PM_REMOVE)) ::DispatchMessageW(&msg);
    return FALSE;
}

BOOL CSocket::PumpMessages(UINT uStopFlag) {
    AfxSocketState* st = AfxGetSocketState(false);
    if (m_pbBlocking || !st) {
        ::WSASetLastError(m_pbBlocking ? WSAEINPROGRESS : WSAENOTSOCK);
        return FALSE;
    }
    AfxSocketWait wait = {m_hSocket, uStopFlag, TRUE, false, 0, 0};
    m_pbBlocking = &wait.bBlocking;
    m_hWndBlocking = st->hWnd;
    st->waits.push_back(&wait);
    // Not a time-out: every m_nTimeOut milliseconds the wait ends as if its event had
    // come, so that the caller tries again even if a notification went astray.
    UINT_PTR nTimer = ::SetTimer(st->hWnd, (UINT_PTR)&wait, m_nTimeOut, NULL);
    // FALSE means OnMessagePending left the queue as it was; the loop then sleeps in WaitMessage
    // instead of spinning on messages nobody takes.
    bool bPeek = true;
    while (!wait.bWoken && *(volatile BOOL*)&wait.bBlocking) {
        MSG msg;
        // The range covers all four AFX_WM_SOCKET_ messages, and they go ahead of timers and
        // paints.
        if (::PeekMessageW(&msg, st->hWnd, AFX_WM_SOCKET_NOTIFY, AFX_WM_SOCKET_WAKE, PM_REMOVE)) {
            ::DispatchMessageW(&msg);
            bPeek = true;
        } else if (::PeekMessageW(&msg, st->hWnd, WM_TIMER, WM_TIMER, PM_REMOVE)) {
            // The tick is not matched to this wait; a nested wait may take an outer one's, which
            // only makes a caller try early.
            wait.bWoken = true;
        } else if (bPeek && ::PeekMessageW(&msg, NULL, 0, 0, PM_NOREMOVE)) {
            bPeek = OnMessagePending() != FALSE;
            // Lets the user interface update itself, as between messages.
            CWinThread* pThread = AfxGetThread();
            if (bPeek && pThread) pThread->OnIdle(-1);
        } else {
            ::WaitMessage();
            bPeek = true;
        }
    }
    if (nTimer) ::KillTimer(st->hWnd, nTimer);
    st->waits.erase(std::find(st->waits.begin(), st->waits.end(), &wait));
    m_pbBlocking = NULL;
    m_hWndBlocking = NULL;
    // Held notifications go out once the thread's last wait is over; while an outer wait remains,
    // this is left to it.
    if (st->waits.empty()) AfxSocketPostReplay(st);
    if (!wait.bWoken) {
        ::WSASetLastError(WSAEINTR);
        return FALSE;
    }
    // After a timer tick lEvent is still 0, so m_nConnectError stays -1 and ConnectHelper keeps
    // waiting.
    if (wait.lEvent == FD_CONNECT) m_nConnectError = wait.nError;
    return TRUE;
}

BOOL CSocket::Accept(CAsyncSocket& rConnectedSocket, SOCKADDR* lpSockAddr, int* lpSockAddrLen) {
    if (IsBlocking()) return InProgress(FALSE);
    while (!CAsyncSocket::Accept(rConnectedSocket, lpSockAddr, lpSockAddrLen))
        if (!WouldBlock() || !PumpMessages(FD_ACCEPT)) return FALSE;
    return TRUE;
}

int CSocket::Receive(void* lpBuf, int nBufLen, int nFlags) {
    if (IsBlocking()) return InProgress(SOCKET_ERROR);
    int n;
    while ((n = CAsyncSocket::Receive(lpBuf, nBufLen, nFlags)) == SOCKET_ERROR)
        if (!WouldBlock() || !PumpMessages(FD_READ)) return SOCKET_ERROR;
    // May be fewer bytes than asked for, and 0 when the peer has closed its side.
    return n;
}

int CSocket::Send(const void* lpBuf, int nBufLen, int nFlags) {
    if (IsBlocking()) return InProgress(SOCKET_ERROR);
    const char* p = (const char*)lpBuf;
    int nLeft = nBufLen;
    // Goes on until everything is taken: of 10000 bytes the base may accept 6000, then the
    // remaining 4000 follow after a wait. An error midway returns SOCKET_ERROR without telling how
    // much was sent.
    while (nLeft > 0) {
        int n = CAsyncSocket::Send(p, nLeft, nFlags);
        if (n == SOCKET_ERROR) {
            if (!WouldBlock() || !PumpMessages(FD_WRITE)) return SOCKET_ERROR;
            continue;
        }
        p += n;
        nLeft -= n;
    }
    return nBufLen;
}

BOOL CSocket::ConnectHelper(const SOCKADDR* lpSockAddr, int nSockAddrLen) {
    if (IsBlocking()) return InProgress(FALSE);
    m_nConnectError = -1;
    if (CAsyncSocket::ConnectHelper(lpSockAddr, nSockAddrLen)) return TRUE;
    if (!WouldBlock()) return FALSE;
    // The connect is not issued again; -1 means no answer yet, and FD_CONNECT brings 0 or an error
    // code.
    while (m_nConnectError == -1)
        if (!PumpMessages(FD_CONNECT)) return FALSE;
    ::WSASetLastError(m_nConnectError);
    return m_nConnectError == 0;
}

int CSocket::SendToHelper(const void* lpBuf, int nBufLen, const SOCKADDR* lpSockAddr, int nSockAddrLen, int nFlags) {
    if (IsBlocking()) return InProgress(SOCKET_ERROR);
    int n;
    while ((n = CAsyncSocket::SendToHelper(lpBuf, nBufLen, lpSockAddr, nSockAddrLen, nFlags)) == SOCKET_ERROR)
        if (!WouldBlock() || !PumpMessages(FD_WRITE)) return SOCKET_ERROR;
    return n;
}

int CSocket::ReceiveFromHelper(void* lpBuf, int nBufLen, SOCKADDR* lpSockAddr, int* lpSockAddrLen, int nFlags) {
    if (IsBlocking()) return InProgress(SOCKET_ERROR);
    int n;
    while ((n = CAsyncSocket::ReceiveFromHelper(lpBuf, nBufLen, lpSockAddr, lpSockAddrLen, nFlags)) == SOCKET_ERROR)
        if (!WouldBlock() || !PumpMessages(FD_READ)) return SOCKET_ERROR;
    return n;
}
