// AfxSocketInit, CAsyncSocket and the per-thread notification window that routes
// WSAAsyncSelect messages to the socket objects.
#include "afxsockimpl_.h"
#include <algorithm>

IMPLEMENT_DYNAMIC(CAsyncSocket, CObject)

namespace {

const wchar_t kWindowClass[] = L"OrvaleAfx.SocketNotify";

// A window's messages arrive on the thread that created it, so each thread keeps its own window
// and socket map, and these need no lock. A socket must be used and closed on the thread it was
// attached on.
thread_local AfxSocketState* t_socketState = nullptr;

// --- start-up ---

SRWLOCK g_startLock = SRWLOCK_INIT;
// Read and set under g_startLock in AfxSocketInit. It stays false when WSAStartup fails, so a
// later call tries again.
bool g_started = false;
WSADATA g_wsaData;

// Cleans Windows Sockets up when the layer is unloaded at the end of the process.
struct WinsockCleanup {
    ~WinsockCleanup() {
        // WSACleanup must match a successful WSAStartup. g_started lets that startup happen once,
        // so one cleanup is enough.
        if (g_started) ::WSACleanup();
    }
} g_cleanup;

// --- addresses ---

// The address family of the socket (AF_INET when it cannot be read).
int SocketFamily(SOCKET hSocket) {
    // The address given to bind, connect or sendto has to be of the socket's own family, so the
    // callers ask for it before they build one.
    WSAPROTOCOL_INFOW info;
    int len = sizeof info;
    if (::getsockopt(hSocket, SOL_SOCKET, SO_PROTOCOL_INFOW, (char*)&info, &len) == 0) return info.iAddressFamily;
    return AF_INET;
}

void SetPort(sockaddr_storage& addr, UINT nPort) {
    if (addr.ss_family == AF_INET6)
        ((sockaddr_in6&)addr).sin6_port = htons((u_short)nPort);
    else
        ((sockaddr_in&)addr).sin_port = htons((u_short)nPort);
}

// The address of the family for a numeric address (or a host name when bNames) and
// port. Sets the Windows Sockets error and returns false when there is none.
bool ResolveAddress(int family, LPCTSTR lpszHost, UINT nPort, bool bNames, sockaddr_storage& addr, int& len) {
    ADDRINFOW hints = {};
    hints.ai_family = family;
    hints.ai_flags = bNames ? 0 : AI_NUMERICHOST;
    ADDRINFOW* found = nullptr;
    // No service is passed; the port is set by SetPort afterwards.
    int r = ::GetAddrInfoW(lpszHost, NULL, &hints, &found);
    // GetAddrInfoW returns its error, and it is stored where GetLastError will find it. Without
    // names, any failure means that the text is no numeric address of this family, reported as
    // WSAEINVAL.
    if (r != 0 || !found) {
        ::WSASetLastError(bNames ? r : WSAEINVAL);
        return false;
    }
    // Takes the first address found and tries no others. The copy is needed because the list is
    // freed next.
    len = (int)std::min(found->ai_addrlen, sizeof addr);
    memcpy(&addr, found->ai_addr, len);
    ::FreeAddrInfoW(found);
    SetPort(addr, nPort);
    return true;
}

// Any address of the family (for Bind) or the broadcast address (for SendTo).
int WildAddress(int family, UINT nPort, bool bBroadcast, sockaddr_storage& addr) {
    // The zeroed bytes already form the any address for AF_INET6, so that family returns early and
    // bBroadcast has no effect on it.
    memset(&addr, 0, sizeof addr);
    addr.ss_family = (ADDRESS_FAMILY)family;
    SetPort(addr, nPort);
    if (family == AF_INET6) return sizeof(sockaddr_in6);
    ((sockaddr_in&)addr).sin_addr.s_addr = htonl(bBroadcast ? INADDR_BROADCAST : INADDR_ANY);
    return sizeof(sockaddr_in);
}

// The numeric text and port of an address.
BOOL AddressText(const sockaddr_storage& addr, int len, CString& rAddress, UINT& rPort) {
    // With the numeric flags no name lookup takes place, so this does not wait for a name server.
    wchar_t host[NI_MAXHOST], service[NI_MAXSERV];
    if (::GetNameInfoW((const SOCKADDR*)&addr, len, host, NI_MAXHOST, service, NI_MAXSERV,
                       NI_NUMERICHOST | NI_NUMERICSERV) != 0)
        return FALSE;
    rAddress = host;
    rPort = (UINT)_wtoi(service);
    return TRUE;
}

// The text and port of the address that getpeername or getsockname gives.
BOOL AddressTextOf(int(WSAAPI* get)(SOCKET, SOCKADDR*, int*), SOCKET hSocket, CString& rAddress, UINT& rPort) {
    sockaddr_storage addr;
    int len = sizeof addr;
    // The order matters: get must fill addr and len before AddressText reads them. If either
    // fails, the caller's address and port are left as they were.
    return get(hSocket, (SOCKADDR*)&addr, &len) != SOCKET_ERROR && AddressText(addr, len, rAddress, rPort);
}

// Closes the socket of a Create that failed half-way, keeping the error of the failure.
BOOL CloseAfterFailure(CAsyncSocket& socket) {
    // Close calls Windows Sockets again, which can replace the error, so it is saved first and
    // restored for the caller.
    int nError = ::WSAGetLastError();
    socket.Close();
    ::WSASetLastError(nError);
    return FALSE;
}

// --- notification routing ---

void Dispatch(AfxSocketState* st, SOCKET hSocket, LPARAM lParam) {
    // Looked up again for each notification, since an earlier handler may have closed the socket.
    // A handler may also delete its object, so p must not be touched after the handler returns.
    auto it = st->sockets.find(hSocket);
    if (it == st->sockets.end()) return;
    CAsyncSocket* p = it->second;
    int nError = WSAGETSELECTERROR(lParam);
    switch (WSAGETSELECTEVENT(lParam)) {
    case FD_READ: {
        // A read notification can be older than the read that took its data.
        DWORD nBytes = 0;
        // If nothing is waiting to be read and there is no error, OnReceive is not called. If the
        // query itself fails, its error is passed on.
        if (!p->IOCtl(FIONREAD, &nBytes) && !nError) nError = ::WSAGetLastError();
        if (nBytes || nError) p->OnReceive(nError);
        break;
    }
    case FD_WRITE: p->OnSend(nError); break;
    case FD_OOB: p->OnOutOfBandData(nError); break;
    case FD_ACCEPT: p->OnAccept(nError); break;
    case FD_CONNECT: p->OnConnect(nError); break;
    case FD_CLOSE: p->OnClose(nError); break;
    }
}

bool IsLive(AfxSocketState* st, SOCKET hSocket) {
    // Windows can give a new socket the handle value of a closed one while messages of the old one
    // are still queued. The closing entry turns messages away until the AFX_WM_SOCKET_DEAD message
    // has come through.
    return !st->closing.count(hSocket) && st->sockets.count(hSocket);
}

// Ends the waits of the socket that the event ends; true when a wait took it.
bool WakeWaits(AfxSocketState* st, SOCKET hSocket, LPARAM lParam) {
    long lEvent = WSAGETSELECTEVENT(lParam);
    for (AfxSocketWait* w : st->waits) {
        // A wait that has already been woken keeps its first result; the event can go to another
        // wait on the same socket.
        if (w->hSocket != hSocket || w->bWoken) continue;
        // The peer's close also ends a wait for data or for room to send.
        bool bCloses = lEvent == FD_CLOSE && (w->uStopFlag & (FD_READ | FD_WRITE));
        if (!(lEvent & w->uStopFlag) && !bCloses) continue;
        // For a wait on FD_READ that gets FD_CLOSE, the wait ends but the function goes on to
        // return false. Route then holds the event, and OnClose is called once no wait is left.
        w->bWoken = true;
        w->lEvent = lEvent;
        w->nError = WSAGETSELECTERROR(lParam);
        // OnClose still comes, after the call.
        return !bCloses;
    }
    return false;
}

void Route(AfxSocketState* st, SOCKET hSocket, LPARAM lParam) {
    if (!IsLive(st, hSocket)) return;
    if (WakeWaits(st, hSocket, lParam)) return;
    // Held notifications go first, and none reaches a handler while a call blocks.
    if (!st->waits.empty() || !st->held.empty()) {
        // Notifications that arrive while others are held join the end of the queue, so the
        // handlers see them in the order they came.
        st->held.emplace_back(hSocket, lParam);
        // While a wait is active no replay is posted from here, because Replay would stop at once.
        if (st->waits.empty()) AfxSocketPostReplay(st);
        return;
    }
    Dispatch(st, hSocket, lParam);
}

void Replay(AfxSocketState* st) {
    // Cleared first, so that a handler called below can have a new replay posted.
    st->bReplayPosted = false;
    // Checked again on each round, because a handler can start a blocking call; what remains then
    // stays held.
    while (st->waits.empty() && !st->held.empty()) {
        // Copied and removed before the call, because the handler may close sockets, and that
        // erases entries from this queue.
        std::pair<SOCKET, LPARAM> n = st->held.front();
        st->held.pop_front();
        if (IsLive(st, n.first)) Dispatch(st, n.first, n.second);
    }
}

// The state goes with its window once the thread has no socket left.
void ReleaseIfIdle(AfxSocketState* st) {
    // nDepth is above zero while a message is being handled, and the frames on the stack still use
    // st then.
    if (st->nDepth || !st->sockets.empty() || !st->closing.empty() || !st->waits.empty() || !st->held.empty())
        return;
    // Cleared before the window goes, so that messages sent during DestroyWindow find no state and
    // fall through to DefWindowProcW.
    t_socketState = nullptr;
    ::DestroyWindow(st->hWnd);
    delete st;
}

void ForgetClosed(AfxSocketState* st, SOCKET hSocket) {
    auto it = st->closing.find(hSocket);
    // Counted, since a handle value can be reused and closed again before the first message
    // arrives. Two closes need two messages before the value is accepted again.
    if (it != st->closing.end() && --it->second <= 0) st->closing.erase(it);
    // This may delete st, so nothing after it may use the pointer.
    ReleaseIfIdle(st);
}

LRESULT CALLBACK SocketWndProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    AfxSocketState* st = t_socketState;
    // While the window is being created the state does not exist yet, so those first messages take
    // the default path.
    if (!st || st->hWnd != hWnd) return ::DefWindowProcW(hWnd, message, wParam, lParam);
    switch (message) {
    case AFX_WM_SOCKET_NOTIFY:
    case AFX_WM_SOCKET_REPLAY:
        // A handler can run a message loop and re-enter this procedure. The count keeps an
        // AFX_WM_SOCKET_DEAD handled inside from deleting the state under the outer call.
        ++st->nDepth;
        if (message == AFX_WM_SOCKET_NOTIFY)
            Route(st, (SOCKET)wParam, lParam);
        else
            Replay(st);
        --st->nDepth;
        return 0;
    case AFX_WM_SOCKET_DEAD: ForgetClosed(st, (SOCKET)wParam); return 0;
    case AFX_WM_SOCKET_WAKE: return 0;
    }
    return ::DefWindowProcW(hWnd, message, wParam, lParam);
}

// Finds the module that contains this code, be it a DLL or the program itself. The reference count
// is left alone, so nothing has to be released.
HINSTANCE LayerModule() {
    HMODULE h = NULL;
    ::GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                         (LPCWSTR)&SocketWndProc, &h);
    return h;
}

HWND MakeNotifyWindow() {
    WNDCLASSW wc = {};
    wc.lpfnWndProc = SocketWndProc;
    wc.hInstance = LayerModule();
    wc.lpszClassName = kWindowClass;
    ::RegisterClassW(&wc);  // fails harmlessly once registered
    // A message-only window: it is not shown and gets no broadcast messages, but posted
    // notifications reach it.
    return ::CreateWindowExW(0, kWindowClass, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, NULL, wc.hInstance, NULL);
}

}  // namespace

AfxSocketState* AfxGetSocketState(bool bCreate) {
    // With bCreate false this can return null on a thread that has no sockets, and callers must
    // allow for that.
    if (t_socketState || !bCreate) return t_socketState;
    HWND hWnd = MakeNotifyWindow();
    if (!hWnd) return nullptr;
    // Made only once the window exists, so a state that can be found has a valid window.
    t_socketState = new AfxSocketState;
    t_socketState->hWnd = hWnd;
    return t_socketState;
}

BOOL AfxSocketAttachHandle(CAsyncSocket* pSocket, SOCKET hSocket) {
    AfxSocketState* st = AfxGetSocketState(true);
    if (!st) {
        ::WSASetLastError(WSAENOBUFS);
        return FALSE;
    }
    // The map holds a plain pointer and does not own the object. The object has to leave through
    // AfxSocketKillHandle before it is destroyed.
    st->sockets[hSocket] = pSocket;
    pSocket->m_hSocket = hSocket;
    return TRUE;
}

void AfxSocketKillHandle(CAsyncSocket* pSocket, SOCKET hSocket) {
    AfxSocketState* st = AfxGetSocketState(false);
    if (!st) return;
    auto it = st->sockets.find(hSocket);
    // Does nothing when the handle is unknown on this thread or now belongs to another object, so
    // a late call cannot remove someone else's entry.
    if (it == st->sockets.end() || it->second != pSocket) return;
    st->sockets.erase(it);
    auto& held = st->held;
    // Held notifications are already out of the message queue, so the message posted below cannot
    // fence them off; they are removed here.
    held.erase(std::remove_if(held.begin(), held.end(), [&](const std::pair<SOCKET, LPARAM>& n) { return n.first == hSocket; }),
               held.end());
    // Everything the system queued for the socket comes before this.
    ++st->closing[hSocket];
    ::PostMessageW(st->hWnd, AFX_WM_SOCKET_DEAD, (WPARAM)hSocket, 0);
}

void AfxSocketPostReplay(AfxSocketState* st) {
    if (st->bReplayPosted || st->held.empty()) return;
    // If posting fails the flag stays false and the next call tries again. While it is true, one
    // replay message is on its way and serves all the held entries.
    st->bReplayPosted = ::PostMessageW(st->hWnd, AFX_WM_SOCKET_REPLAY, 0, 0) != FALSE;
}

BOOL AFXAPI AfxSocketInit(WSADATA* lpwsaData) {
    ::AcquireSRWLockExclusive(&g_startLock);
    // The lock lets one thread start Windows Sockets while others wait and then find it started.
    if (!g_started) g_started = ::WSAStartup(MAKEWORD(2, 2), &g_wsaData) == 0;
    bool started = g_started;
    ::ReleaseSRWLockExclusive(&g_startLock);
    // Copied outside the lock, which works because g_wsaData is not written again once g_started
    // is true.
    if (started && lpwsaData) *lpwsaData = g_wsaData;
    return started;
}

// --- CAsyncSocket ---

CAsyncSocket::CAsyncSocket() : m_hSocket(INVALID_SOCKET) {}

CAsyncSocket::~CAsyncSocket() {
    // The derived part of the object is already destroyed here, so the base version is named
    // outright.
    if (m_hSocket != INVALID_SOCKET) CAsyncSocket::Close();
}

BOOL CAsyncSocket::Create(UINT nSocketPort, int nSocketType, long lEvent, LPCTSTR lpszSocketAddress) {
    if (!Socket(nSocketType, lEvent)) return FALSE;
    if (Bind(nSocketPort, lpszSocketAddress)) return TRUE;
    // Bind failed on a socket that is already open and registered, so it is closed. The object is
    // then empty again and Create can be retried.
    return CloseAfterFailure(*this);
}

BOOL CAsyncSocket::CreateEx(ADDRINFOT* pAI, long lEvent) {
    if (!pAI) {
        ::WSASetLastError(WSAEINVAL);
        return FALSE;
    }
    if (!Socket(pAI->ai_socktype, lEvent, pAI->ai_protocol, pAI->ai_family)) return FALSE;
    if (Bind(pAI->ai_addr, (int)pAI->ai_addrlen)) return TRUE;
    return CloseAfterFailure(*this);
}

BOOL CAsyncSocket::Socket(int nSocketType, long lEvent, int nProtocolType, int nAddressFormat) {
    ASSERT(m_hSocket == INVALID_SOCKET);
    SOCKET h = ::socket(nAddressFormat, nSocketType, nProtocolType);
    if (h == INVALID_SOCKET) return FALSE;
    if (Attach(h, lEvent)) return TRUE;
    // Attach can fail at two points. If the handle was not registered, m_hSocket is still
    // INVALID_SOCKET and the bare handle is closed here; if only AsyncSelect failed, the object
    // has it and Close must undo the registration too.
    if (m_hSocket != h) {
        int nError = ::WSAGetLastError();
        ::closesocket(h);
        ::WSASetLastError(nError);
        return FALSE;
    }
    return CloseAfterFailure(*this);
}

BOOL CAsyncSocket::Attach(SOCKET hSocket, long lEvent) {
    ASSERT(m_hSocket == INVALID_SOCKET);
    // Repeats the assertion for builds without ASSERT, as a second handle would overwrite the
    // first and leave it open.
    if (hSocket == INVALID_SOCKET || m_hSocket != INVALID_SOCKET) {
        ::WSASetLastError(WSAEINVAL);
        return FALSE;
    }
    if (!AfxSocketAttachHandle(this, hSocket)) return FALSE;
    // If this fails, the handle stays attached although FALSE is returned, and the caller has to
    // Close or Detach it.
    return AsyncSelect(lEvent);
}

SOCKET CAsyncSocket::Detach() {
    SOCKET h = m_hSocket;
    if (h == INVALID_SOCKET) return INVALID_SOCKET;
    // An event mask of 0 stops further notifications before the handle leaves the object. The
    // socket stays non-blocking; the new owner must change that if it needs to.
    if (AfxSocketState* st = AfxGetSocketState(false)) ::WSAAsyncSelect(h, st->hWnd, 0, 0);
    AfxSocketKillHandle(this, h);
    m_hSocket = INVALID_SOCKET;
    return h;
}

CAsyncSocket* PASCAL CAsyncSocket::FromHandle(SOCKET hSocket) {
    // Finds sockets of the calling thread only; one attached on another thread gives NULL.
    AfxSocketState* st = AfxGetSocketState(false);
    if (!st) return NULL;
    auto it = st->sockets.find(hSocket);
    return it == st->sockets.end() ? NULL : it->second;
}

int PASCAL CAsyncSocket::GetLastError() { return ::WSAGetLastError(); }

BOOL CAsyncSocket::GetPeerName(CString& rPeerAddress, UINT& rPeerPort) {
    return AddressTextOf(::getpeername, m_hSocket, rPeerAddress, rPeerPort);
}

BOOL CAsyncSocket::GetPeerName(SOCKADDR* lpSockAddr, int* lpSockAddrLen) {
    return ::getpeername(m_hSocket, lpSockAddr, lpSockAddrLen) != SOCKET_ERROR;
}

BOOL CAsyncSocket::GetSockName(CString& rSocketAddress, UINT& rSocketPort) {
    return AddressTextOf(::getsockname, m_hSocket, rSocketAddress, rSocketPort);
}

BOOL CAsyncSocket::GetSockName(SOCKADDR* lpSockAddr, int* lpSockAddrLen) {
    return ::getsockname(m_hSocket, lpSockAddr, lpSockAddrLen) != SOCKET_ERROR;
}

BOOL CAsyncSocket::SetSockOpt(int nOptionName, const void* lpOptionValue, int nOptionLen, int nLevel) {
    return ::setsockopt(m_hSocket, nLevel, nOptionName, (const char*)lpOptionValue, nOptionLen) != SOCKET_ERROR;
}

BOOL CAsyncSocket::GetSockOpt(int nOptionName, void* lpOptionValue, int* lpOptionLen, int nLevel) {
    return ::getsockopt(m_hSocket, nLevel, nOptionName, (char*)lpOptionValue, lpOptionLen) != SOCKET_ERROR;
}

BOOL CAsyncSocket::Bind(UINT nSocketPort, LPCTSTR lpszSocketAddress) {
    sockaddr_storage addr;
    int len;
    int family = SocketFamily(m_hSocket);
    // A null or empty text binds to all local addresses. Any other text must be numeric, because
    // host names are not looked up here.
    if (!lpszSocketAddress || !*lpszSocketAddress)
        len = WildAddress(family, nSocketPort, false, addr);
    else if (!ResolveAddress(family, lpszSocketAddress, nSocketPort, false, addr, len))
        return FALSE;
    return Bind((const SOCKADDR*)&addr, len);
}

BOOL CAsyncSocket::Bind(const SOCKADDR* lpSockAddr, int nSockAddrLen) {
    return ::bind(m_hSocket, lpSockAddr, nSockAddrLen) != SOCKET_ERROR;
}

BOOL CAsyncSocket::Listen(int nConnectionBacklog) { return ::listen(m_hSocket, nConnectionBacklog) != SOCKET_ERROR; }

BOOL CAsyncSocket::Accept(CAsyncSocket& rConnectedSocket, SOCKADDR* lpSockAddr, int* lpSockAddrLen) {
    ASSERT(rConnectedSocket.m_hSocket == INVALID_SOCKET);
    if (rConnectedSocket.m_hSocket != INVALID_SOCKET) {
        ::WSASetLastError(WSAEINVAL);
        return FALSE;
    }
    // The listening socket is normally non-blocking, so with no connection pending this fails with
    // WSAEWOULDBLOCK, and OnAccept tells when to try again.
    SOCKET h = ::accept(m_hSocket, lpSockAddr, lpSockAddrLen);
    if (h == INVALID_SOCKET) return FALSE;
    // The accepted socket is already selected like this one, for this thread's window.
    if (AfxSocketAttachHandle(&rConnectedSocket, h)) return TRUE;
    ::closesocket(h);
    ::WSASetLastError(WSAENOBUFS);
    return FALSE;
}

BOOL CAsyncSocket::Connect(LPCTSTR lpszHostAddress, UINT nHostPort) {
    if (!lpszHostAddress) {
        ::WSASetLastError(WSAEINVAL);
        return FALSE;
    }
    sockaddr_storage addr;
    int len;
    // A host name is looked up synchronously, so the calling thread waits for the answer, even on
    // a non-blocking socket.
    if (!ResolveAddress(SocketFamily(m_hSocket), lpszHostAddress, nHostPort, true, addr, len)) return FALSE;
    return Connect((const SOCKADDR*)&addr, len);
}

BOOL CAsyncSocket::Connect(const SOCKADDR* lpSockAddr, int nSockAddrLen) { return ConnectHelper(lpSockAddr, nSockAddrLen); }

BOOL CAsyncSocket::ConnectHelper(const SOCKADDR* lpSockAddr, int nSockAddrLen) {
    // On a non-blocking socket FALSE with WSAEWOULDBLOCK is the normal result; the outcome arrives
    // later in OnConnect.
    return ::connect(m_hSocket, lpSockAddr, nSockAddrLen) != SOCKET_ERROR;
}

void CAsyncSocket::Close() {
    SOCKET h = m_hSocket;
    if (h == INVALID_SOCKET) return;
    ::closesocket(h);
    m_hSocket = INVALID_SOCKET;
    // Comes after closesocket, so that the message it posts is queued behind the notifications
    // already sent for this handle.
    AfxSocketKillHandle(this, h);
}

BOOL CAsyncSocket::ShutDown(int nHow) { return ::shutdown(m_hSocket, nHow) != SOCKET_ERROR; }

int CAsyncSocket::Receive(void* lpBuf, int nBufLen, int nFlags) {
    // 0 means that a stream peer has closed its side. SOCKET_ERROR with WSAEWOULDBLOCK only means
    // that no data is there yet.
    return ::recv(m_hSocket, (char*)lpBuf, nBufLen, nFlags);
}

int CAsyncSocket::Send(const void* lpBuf, int nBufLen, int nFlags) {
    // Can accept fewer bytes than nBufLen on a stream socket. The caller must send the rest,
    // usually from OnSend.
    return ::send(m_hSocket, (const char*)lpBuf, nBufLen, nFlags);
}

int CAsyncSocket::SendTo(const void* lpBuf, int nBufLen, UINT nHostPort, LPCTSTR lpszHostAddress, int nFlags) {
    sockaddr_storage addr;
    int len;
    int family = SocketFamily(m_hSocket);
    // Only a null host means broadcast; an empty text goes to ResolveAddress, unlike in Bind.
    // Windows refuses a broadcast unless SO_BROADCAST has been set on the socket.
    if (!lpszHostAddress)
        len = WildAddress(family, nHostPort, true, addr);
    else if (!ResolveAddress(family, lpszHostAddress, nHostPort, true, addr, len))
        return SOCKET_ERROR;
    return SendTo(lpBuf, nBufLen, (const SOCKADDR*)&addr, len, nFlags);
}

int CAsyncSocket::SendTo(const void* lpBuf, int nBufLen, const SOCKADDR* lpSockAddr, int nSockAddrLen, int nFlags) {
    return SendToHelper(lpBuf, nBufLen, lpSockAddr, nSockAddrLen, nFlags);
}

int CAsyncSocket::SendToHelper(const void* lpBuf, int nBufLen, const SOCKADDR* lpSockAddr, int nSockAddrLen,
                               int nFlags) {
    return ::sendto(m_hSocket, (const char*)lpBuf, nBufLen, nFlags, lpSockAddr, nSockAddrLen);
}

int CAsyncSocket::ReceiveFrom(void* lpBuf, int nBufLen, CString& rSocketAddress, UINT& rSocketPort, int nFlags) {
    sockaddr_storage addr;
    int len = sizeof addr;
    int n = ReceiveFrom(lpBuf, nBufLen, (SOCKADDR*)&addr, &len, nFlags);
    // The data has already been taken from the socket, so a sender address that cannot be turned
    // into text is cleared and the byte count is still returned.
    if (n != SOCKET_ERROR && !AddressText(addr, len, rSocketAddress, rSocketPort)) {
        rSocketAddress.Empty();
        rSocketPort = 0;
    }
    return n;
}

int CAsyncSocket::ReceiveFrom(void* lpBuf, int nBufLen, SOCKADDR* lpSockAddr, int* lpSockAddrLen, int nFlags) {
    return ReceiveFromHelper(lpBuf, nBufLen, lpSockAddr, lpSockAddrLen, nFlags);
}

int CAsyncSocket::ReceiveFromHelper(void* lpBuf, int nBufLen, SOCKADDR* lpSockAddr, int* lpSockAddrLen, int nFlags) {
    return ::recvfrom(m_hSocket, (char*)lpBuf, nBufLen, nFlags, lpSockAddr, lpSockAddrLen);
}

BOOL CAsyncSocket::AsyncSelect(long lEvent) {
    AfxSocketState* st = AfxGetSocketState(true);
    if (!st) {
        ::WSASetLastError(WSAENOBUFS);
        return FALSE;
    }
    // Each call replaces the previous set of events, so lEvent must name all that are wanted. The
    // call also makes the socket non-blocking.
    return ::WSAAsyncSelect(m_hSocket, st->hWnd, AFX_WM_SOCKET_NOTIFY, lEvent) != SOCKET_ERROR;
}

BOOL CAsyncSocket::IOCtl(long lCommand, DWORD* lpArgument) {
    return ::ioctlsocket(m_hSocket, lCommand, (u_long*)lpArgument) != SOCKET_ERROR;
}

// The default handlers ignore their event, so a derived class overrides just those it needs. They
// run on the thread that owns the notification window, while it handles messages.
void CAsyncSocket::OnReceive(int) {}
void CAsyncSocket::OnSend(int) {}
void CAsyncSocket::OnOutOfBandData(int) {}
void CAsyncSocket::OnAccept(int) {}
void CAsyncSocket::OnConnect(int) {}
void CAsyncSocket::OnClose(int) {}
