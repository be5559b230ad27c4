// The socket classes of the base layer on real loopback sockets: CAsyncSocket's
// notifications through the thread's window, system errors, notifications queued for
// a socket that is gone, CSocket's blocking calls on one thread and across two, and
// CSocketFile.
#include <afxwin.h>
#include <afxsock.h>
#include <gtest/gtest.h>
#include "TestSupport.h"
#include <functional>
#include <string>
#include <vector>

namespace {

const DWORD kTimeOut = 10000;
const wchar_t kLoopback[] = L"127.0.0.1";
const UINT WM_TEST_SENTINEL = WM_APP + 7;
const int kInet6 = 23;  // AF_INET6, which winsock.h (what windows.h brings) does not name

// Pumps this thread's messages in order until done() holds after one of them (or
// before the first); false when kTimeOut passed first.
bool PumpUntil(const std::function<bool(const MSG&)>& done) {
    DWORD start = ::GetTickCount();
    MSG none = {};
    if (done(none)) return true;
    for (;;) {
        MSG msg;
        while (::PeekMessageW(&msg, NULL, 0, 0, PM_REMOVE)) {
            ::DispatchMessageW(&msg);
            if (done(msg)) return true;
        }
        DWORD elapsed = ::GetTickCount() - start;
        if (elapsed >= kTimeOut) return false;
        ::MsgWaitForMultipleObjects(0, NULL, FALSE, kTimeOut - elapsed, QS_ALLINPUT);
    }
}

bool PumpUntil(const std::function<bool()>& done) {
    return PumpUntil([&](const MSG&) { return done(); });
}

// Delivers everything queued before this call.
bool PumpQueued() {
    ::PostThreadMessageW(::GetCurrentThreadId(), WM_TEST_SENTINEL, 0, 0);
    return PumpUntil([](const MSG& msg) { return msg.message == WM_TEST_SENTINEL && !msg.hwnd; });
}

// Waits, without delivering anything, until a notification of the event for the socket
// (a WSAAsyncSelect message: wParam is the socket, the low word of lParam the event) is
// queued for a window of this thread.
bool WaitUntilNotificationQueued(SOCKET hSocket, long lEvent) {
    DWORD start = ::GetTickCount();
    for (;;) {
        std::vector<MSG> taken;
        MSG msg;
        while (::PeekMessageW(&msg, NULL, WM_USER, 0x7FFF, PM_REMOVE | PM_QS_POSTMESSAGE)) taken.push_back(msg);
        bool found = false;
        for (const MSG& m : taken) {
            found = found || (m.hwnd && (SOCKET)m.wParam == hSocket && WSAGETSELECTEVENT(m.lParam) == lEvent);
            ::PostMessageW(m.hwnd, m.message, m.wParam, m.lParam);
        }
        if (found) return true;
        DWORD elapsed = ::GetTickCount() - start;
        if (elapsed >= kTimeOut) return false;
        ::MsgWaitForMultipleObjects(0, NULL, FALSE, kTimeOut - elapsed, QS_POSTMESSAGE);
    }
}

bool Readable(SOCKET hSocket) {
    fd_set set;
    FD_ZERO(&set);
    FD_SET(hSocket, &set);
    timeval none = {0, 0};
    return ::select(0, &set, NULL, NULL, &none) == 1;
}

// Records every notification; OnReceive reads what came.
class RecordingSocket : public CAsyncSocket {
public:
    explicit RecordingSocket(std::vector<std::string>* pLog = nullptr, const char* name = "") : m_pLog(pLog), m_name(name) {}
    int accepts = 0, connects = 0, receives = 0, sends = 0, closes = 0;
    int connectError = -1, closeError = -1;
    std::string received;
    CString fromAddress;
    UINT fromPort = 0;
    bool datagrams = false;
    bool reads = true;  // false: OnReceive leaves the data to the test

    void OnAccept(int) override { Note("accept", accepts); }
    void OnConnect(int nErrorCode) override {
        connectError = nErrorCode;
        Note("connect", connects);
    }
    void OnSend(int) override { Note("send", sends); }
    void OnClose(int nErrorCode) override {
        closeError = nErrorCode;
        Note("close", closes);
    }
    void OnReceive(int) override {
        if (!reads) return Note("receive", receives);
        char buf[4096];
        int n = datagrams ? ReceiveFrom(buf, sizeof buf, fromAddress, fromPort) : Receive(buf, sizeof buf);
        if (n > 0) received.append(buf, n);
        Note("receive", receives);
    }

private:
    void Note(const char* what, int& count) {
        ++count;
        if (m_pLog) m_pLog->push_back(std::string(m_name) + ":" + what);
    }
    std::vector<std::string>* m_pLog;  // not owned
    const char* m_name;
};

UINT PortOf(CAsyncSocket& s) {
    CString address;
    UINT port = 0;
    EXPECT_TRUE(s.GetSockName(address, port));
    return port;
}

class Socket : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(AfxSocketInit()); }

    // A listening socket on the loopback address and its port.
    void Listen(CAsyncSocket& listener, UINT& port) {
        ASSERT_TRUE(listener.Create(0, SOCK_STREAM, FD_ACCEPT | FD_READ | FD_WRITE | FD_CLOSE, kLoopback));
        ASSERT_TRUE(listener.Listen());
        port = PortOf(listener);
        ASSERT_NE(0u, port);
    }

    // A client connected to a server socket accepted from the listener.
    void Connect(RecordingSocket& listener, RecordingSocket& client, RecordingSocket& server) {
        UINT port = 0;
        ASSERT_NO_FATAL_FAILURE(Listen(listener, port));
        ASSERT_TRUE(client.Create());
        if (!client.Connect(kLoopback, port)) {
            ASSERT_EQ(WSAEWOULDBLOCK, CAsyncSocket::GetLastError());
        }
        ASSERT_TRUE(PumpUntil([&] { return listener.accepts > 0 && client.connects > 0; }));
        EXPECT_EQ(0, client.connectError);
        ASSERT_TRUE(listener.Accept(server));
    }
};

TEST_F(Socket, InitialisesVersionTwoTwoOnceForTheProcess) {
    WSADATA data = {};
    ASSERT_TRUE(AfxSocketInit(&data));
    EXPECT_EQ(MAKEWORD(2, 2), data.wVersion);
    EXPECT_TRUE(AfxSocketInit());
}

TEST_F(Socket, StreamConnectionNotifiesBothEndsAndCarriesData) {
    RecordingSocket listener, client, server;
    ASSERT_NO_FATAL_FAILURE(Connect(listener, client, server));
    EXPECT_EQ(&server, CAsyncSocket::FromHandle(server));
    EXPECT_EQ(nullptr, CSocket::FromHandle(server));  // not a CSocket

    CString peer;
    UINT peerPort = 0;
    ASSERT_TRUE(server.GetPeerName(peer, peerPort));
    EXPECT_STREQ(kLoopback, (LPCTSTR)peer);
    EXPECT_EQ(PortOf(client), peerPort);
    SOCKADDR_IN addr = {};
    int len = sizeof addr;
    ASSERT_TRUE(client.GetPeerName((SOCKADDR*)&addr, &len));
    EXPECT_EQ(PortOf(listener), ntohs(addr.sin_port));
    EXPECT_EQ(htonl(INADDR_LOOPBACK), addr.sin_addr.s_addr);

    // The accepted socket is selected for the listener's events.
    ASSERT_TRUE(PumpUntil([&] { return client.sends > 0 && server.sends > 0; }));
    EXPECT_EQ(5, client.Send("hello", 5));
    ASSERT_TRUE(PumpUntil([&] { return server.received == "hello"; }));
    EXPECT_EQ(5, server.Send("world", 5));
    ASSERT_TRUE(PumpUntil([&] { return client.received == "world"; }));

    EXPECT_TRUE(client.ShutDown(CAsyncSocket::sends));
    ASSERT_TRUE(PumpUntil([&] { return server.closes > 0; }));
    EXPECT_EQ(0, server.closeError);
    EXPECT_EQ(0, client.closes);
    SOCKET hServer = server;
    server.Close();
    EXPECT_EQ(INVALID_SOCKET, server.m_hSocket);
    EXPECT_EQ(nullptr, CAsyncSocket::FromHandle(hServer));
    ASSERT_TRUE(PumpUntil([&] { return client.closes > 0; }));
    EXPECT_EQ(1, server.closes);
}

TEST_F(Socket, TheLastSocketOfAThreadTakesItsWindowAlongAndANewOneBringsItBack) {
    for (int round = 0; round < 2; ++round) {
        RecordingSocket listener, client, server;
        ASSERT_NO_FATAL_FAILURE(Connect(listener, client, server));
        EXPECT_EQ(3, client.Send("abc", 3));
        ASSERT_TRUE(PumpUntil([&] { return server.received == "abc"; }));
        server.Close();
        client.Close();
        listener.Close();
        ASSERT_TRUE(PumpQueued());
    }
}

TEST_F(Socket, AddressesOfTheSocketsOwnFamily) {
    RecordingSocket listener, client, server;
    // Some machines have no IPv6 loopback at all.
    if (!listener.Socket(SOCK_STREAM, FD_ACCEPT | FD_READ | FD_WRITE | FD_CLOSE, 0, kInet6) || !listener.Bind(0, L"::1"))
        GTEST_SKIP() << "no IPv6 loopback: error " << CAsyncSocket::GetLastError();
    ASSERT_TRUE(listener.Listen());
    CString address;
    UINT port = 0;
    ASSERT_TRUE(listener.GetSockName(address, port));
    EXPECT_STREQ(L"::1", (LPCTSTR)address);
    ASSERT_TRUE(client.Socket(SOCK_STREAM, FD_CONNECT | FD_READ | FD_CLOSE, 0, kInet6));
    if (!client.Connect(L"::1", port)) {
        ASSERT_EQ(WSAEWOULDBLOCK, CAsyncSocket::GetLastError());
    }
    ASSERT_TRUE(PumpUntil([&] { return listener.accepts > 0 && client.connects > 0; }));
    EXPECT_EQ(0, client.connectError);
    ASSERT_TRUE(listener.Accept(server));
    CString peer;
    UINT peerPort = 0;
    ASSERT_TRUE(server.GetPeerNameEx(peer, peerPort));
    EXPECT_STREQ(L"::1", (LPCTSTR)peer);
    EXPECT_EQ(PortOf(client), peerPort);
}

TEST_F(Socket, DatagramsGoBothWaysWithTheSendersAddress) {
    RecordingSocket a, b;
    a.datagrams = b.datagrams = true;
    ASSERT_TRUE(a.Create(0, SOCK_DGRAM, FD_READ | FD_WRITE, kLoopback));
    ASSERT_TRUE(b.Create(0, SOCK_DGRAM, FD_READ | FD_WRITE, kLoopback));
    EXPECT_EQ(4, a.SendTo("ping", 4, PortOf(b), kLoopback));
    ASSERT_TRUE(PumpUntil([&] { return b.received == "ping"; }));
    EXPECT_STREQ(kLoopback, (LPCTSTR)b.fromAddress);
    EXPECT_EQ(PortOf(a), b.fromPort);

    // The SOCKADDR forms, answering to where the datagram came from.
    EXPECT_EQ(4, a.SendTo("pong", 4, PortOf(b), kLoopback));
    b.reads = false;
    ASSERT_TRUE(PumpUntil([&] { return b.receives == 2; }));
    char buf[16];
    SOCKADDR_IN from = {};
    int len = sizeof from;
    ASSERT_EQ(4, b.ReceiveFrom(buf, sizeof buf, (SOCKADDR*)&from, &len));
    EXPECT_EQ(PortOf(a), ntohs(from.sin_port));
    EXPECT_EQ(5, b.SendTo("reply", 5, (const SOCKADDR*)&from, len));
    ASSERT_TRUE(PumpUntil([&] { return a.received == "reply"; }));
}

TEST_F(Socket, FailuresReportTheSystemsErrors) {
    // A port that nobody listens on: the connection is refused through OnConnect.
    UINT closedPort;
    {
        CAsyncSocket probe;
        ASSERT_TRUE(probe.Create(0, SOCK_STREAM, 0, kLoopback));
        closedPort = PortOf(probe);
    }
    RecordingSocket client;
    ASSERT_TRUE(client.Create());
    if (!client.Connect(kLoopback, closedPort)) {
        EXPECT_EQ(WSAEWOULDBLOCK, CAsyncSocket::GetLastError());
    }
    ASSERT_TRUE(PumpUntil([&] { return client.connects > 0; }));
    EXPECT_EQ(WSAECONNREFUSED, client.connectError);

    // A port in use: Create fails, leaves no socket and tells why.
    CAsyncSocket listener, second;
    UINT port = 0;
    ASSERT_NO_FATAL_FAILURE(Listen(listener, port));
    EXPECT_FALSE(second.Create(port, SOCK_STREAM, FD_ACCEPT, kLoopback));
    EXPECT_EQ(WSAEADDRINUSE, CAsyncSocket::GetLastError());
    EXPECT_EQ(INVALID_SOCKET, second.m_hSocket);

    // Bind takes a numeric address only.
    EXPECT_FALSE(second.Create(0, SOCK_STREAM, FD_ACCEPT, L"not an address"));
    EXPECT_EQ(WSAEINVAL, CAsyncSocket::GetLastError());
    EXPECT_EQ(INVALID_SOCKET, second.m_hSocket);
}

TEST_F(Socket, ASocketGoneWithANotificationQueuedGetsNoCall) {
    std::vector<std::string> log;
    RecordingSocket listener, client(&log, "client");
    RecordingSocket* server = new RecordingSocket(&log, "server");
    ASSERT_NO_FATAL_FAILURE(Connect(listener, client, *server));
    ASSERT_TRUE(PumpQueued());
    log.clear();

    // The server's close notification waits in the queue while the object is deleted.
    SOCKET hServer = *server;
    client.Close();
    ASSERT_TRUE(WaitUntilNotificationQueued(hServer, FD_CLOSE));
    delete server;
    // New sockets may get the old handle (the system hands out freed ones again); the
    // old notification is not theirs.
    RecordingSocket fresh[4];
    for (RecordingSocket& f : fresh) {
        ASSERT_TRUE(f.Socket());
        if (f.m_hSocket == hServer) break;
    }
    ASSERT_TRUE(PumpQueued());
    EXPECT_EQ(std::vector<std::string>(), log);
    for (RecordingSocket& f : fresh) EXPECT_EQ(0, f.closes);

    // Detached, a socket's notifications stop too; attached elsewhere, they go there.
    RecordingSocket listener2, client2(&log, "client2"), server2(&log, "server2");
    ASSERT_NO_FATAL_FAILURE(Connect(listener2, client2, server2));
    ASSERT_TRUE(PumpQueued());
    log.clear();
    EXPECT_EQ(5, client2.Send("hello", 5));
    ASSERT_TRUE(WaitUntilNotificationQueued(server2, FD_READ));
    SOCKET h = server2.Detach();
    EXPECT_EQ(INVALID_SOCKET, server2.m_hSocket);
    EXPECT_EQ(nullptr, CAsyncSocket::FromHandle(h));
    RecordingSocket adopter(&log, "adopter");
    ASSERT_TRUE(adopter.Attach(h, FD_READ | FD_CLOSE));
    ASSERT_TRUE(PumpUntil([&] { return adopter.received == "hello"; }));
    EXPECT_EQ(0, server2.receives);
}

TEST_F(Socket, AHandlerMayDeleteItsOwnSocket) {
    struct SelfDeleting : RecordingSocket {
        bool* pDeleted;
        void OnClose(int) override {
            *pDeleted = true;
            delete this;
        }
    };
    RecordingSocket listener, client;
    SelfDeleting* server = new SelfDeleting;
    bool deleted = false;
    server->pDeleted = &deleted;
    ASSERT_NO_FATAL_FAILURE(Connect(listener, client, *server));
    client.Close();
    ASSERT_TRUE(PumpUntil([&] { return deleted; }));
    ASSERT_TRUE(PumpQueued());
}

// A CSocket whose waits end with WSAEINTR once kTimeOut passed (a timer of the thread
// makes a message pending then), so that a wait that never ends fails the test instead
// of hanging it. Its waits try again every 20 ms.
class WatchedSocket : public CSocket {
public:
    WatchedSocket() : m_nWatchdog(::SetTimer(NULL, 0, kTimeOut, NULL)) { m_nTimeOut = 20; }
    ~WatchedSocket() override { ::KillTimer(NULL, m_nWatchdog); }
    // Asked while waiting, with a message pending (see KeepMessagePending); TRUE cancels.
    std::function<bool()> cancelWhen;
    bool timedOut = false;
    bool wasBlocking = false;
    HANDLE hWaiting = NULL;  // set while the socket waits (not owned)

    // Posts a message that stays queued while a call waits, so that its waits ask
    // OnMessagePending; the test's own pumping removes it.
    static void KeepMessagePending() { ::PostThreadMessageW(::GetCurrentThreadId(), WM_APP, 0, 0); }

protected:
    BOOL OnMessagePending() override {
        wasBlocking = wasBlocking || IsBlocking();
        if (hWaiting) ::SetEvent(hWaiting);
        if (cancelWhen && cancelWhen()) {
            CancelBlockingCall();
            return TRUE;
        }
        if (::GetTickCount() - m_start > kTimeOut) {
            timedOut = true;
            CancelBlockingCall();
        }
        return CSocket::OnMessagePending();
    }

private:
    DWORD m_start = ::GetTickCount();
    UINT_PTR m_nWatchdog;
};

// A client connected to a socket accepted from a listener, by blocking calls.
bool ConnectBlocking(CSocket& listener, CSocket& client, CSocket& accepted) {
    return listener.Create(0, SOCK_STREAM, kLoopback) && listener.Listen() && client.Create() &&
           client.Connect(kLoopback, PortOf(listener)) && listener.Accept(accepted);
}

struct Transfer {
    SOCKET hAccepted = INVALID_SOCKET;
    std::string expected;
    bool matched = false;
    bool timedOut = false;
    int received = 0;
};

// Receives everything on an accepted socket handed over from another thread, checks
// it and answers with the count.
UINT AFX_CDECL ReceiveEverything(LPVOID p) {
    Transfer* t = static_cast<Transfer*>(p);
    WatchedSocket s;
    if (!s.Attach(t->hAccepted)) return 1;
    std::string got;
    std::vector<char> buf(65536);
    int n;
    while ((n = s.Receive(buf.data(), (int)buf.size())) > 0) got.append(buf.data(), n);
    t->received = (int)got.size();
    t->matched = n == 0 && got == t->expected;
    int count = (int)got.size();
    if (s.Send(&count, sizeof count) != sizeof count) return 2;
    t->timedOut = s.timedOut;
    return 0;
}

TEST_F(Socket, BlockingCallsMoveFourMegabytesToAnotherThread) {
    WatchedSocket listener, client, accepted;
    ASSERT_TRUE(ConnectBlocking(listener, client, accepted)) << CAsyncSocket::GetLastError();
    EXPECT_EQ(&accepted, CSocket::FromHandle(accepted));

    Transfer t;
    t.expected.resize(4 << 20);
    for (size_t i = 0; i < t.expected.size(); ++i) t.expected[i] = (char)(i * 7 + i / 4099);
    t.hAccepted = accepted.Detach();
    CWinThread* worker = AfxBeginThread(ReceiveEverything, &t, THREAD_PRIORITY_NORMAL, 0, CREATE_SUSPENDED);
    ASSERT_NE(nullptr, worker);
    worker->m_bAutoDelete = FALSE;
    worker->ResumeThread();

    EXPECT_EQ((int)t.expected.size(), client.Send(t.expected.data(), (int)t.expected.size()));
    EXPECT_TRUE(client.ShutDown());
    int count = 0;
    EXPECT_EQ((int)sizeof count, client.Receive(&count, sizeof count));
    EXPECT_EQ((int)t.expected.size(), count);
    EXPECT_FALSE(client.timedOut);

    ASSERT_EQ(WAIT_OBJECT_0, ::WaitForSingleObject(worker->m_hThread, kTimeOut));
    DWORD code = 99;
    ::GetExitCodeThread(worker->m_hThread, &code);
    delete worker;
    EXPECT_EQ(0u, code);
    EXPECT_TRUE(t.matched) << t.received << " bytes";
    EXPECT_FALSE(t.timedOut);
}

TEST_F(Socket, CancelledWaitFailsWithInterruptAndHoldsOtherNotifications) {
    WatchedSocket listener, client, accepted;
    ASSERT_TRUE(ConnectBlocking(listener, client, accepted)) << CAsyncSocket::GetLastError();

    // An asynchronous pair whose data arrives while the CSocket waits.
    RecordingSocket asyncListener, asyncClient, asyncServer;
    ASSERT_NO_FATAL_FAILURE(Connect(asyncListener, asyncClient, asyncServer));
    ASSERT_TRUE(PumpQueued());
    struct Held : RecordingSocket {
        WatchedSocket* pBlocking;
        bool calledWhileBlocking = false;
        void OnReceive(int nErrorCode) override {
            calledWhileBlocking = calledWhileBlocking || pBlocking->IsBlocking();
            RecordingSocket::OnReceive(nErrorCode);
        }
    } watcher;
    watcher.pBlocking = &accepted;
    ASSERT_TRUE(watcher.Attach(asyncServer.Detach()));
    ASSERT_EQ(4, asyncClient.Send("late", 4));
    accepted.cancelWhen = [&] { return Readable(watcher); };
    WatchedSocket::KeepMessagePending();

    char buf[16];
    EXPECT_EQ(SOCKET_ERROR, accepted.Receive(buf, sizeof buf));
    EXPECT_EQ(WSAEINTR, CAsyncSocket::GetLastError());
    EXPECT_TRUE(accepted.wasBlocking);
    EXPECT_FALSE(accepted.IsBlocking());
    EXPECT_FALSE(accepted.timedOut);
    EXPECT_EQ(0, watcher.receives);
    ASSERT_TRUE(PumpUntil([&] { return watcher.received == "late"; }));
    EXPECT_FALSE(watcher.calledWhileBlocking);

    // The socket still works after the cancelled call.
    accepted.cancelWhen = nullptr;
    EXPECT_EQ(2, client.Send("ok", 2));
    EXPECT_EQ(2, accepted.Receive(buf, sizeof buf));
}

struct CancelFromAfar {
    WatchedSocket* pSocket = nullptr;
    HANDLE hWaiting = NULL;
    int result = 0;
    int error = 0;
};

UINT AFX_CDECL WaitForNothing(LPVOID p) {
    CancelFromAfar* c = static_cast<CancelFromAfar*>(p);
    WatchedSocket listener, client, accepted;
    if (!ConnectBlocking(listener, client, accepted)) return 1;
    accepted.hWaiting = c->hWaiting;
    c->pSocket = &accepted;
    WatchedSocket::KeepMessagePending();
    char buf[4];
    c->result = accepted.Receive(buf, sizeof buf);
    c->error = CAsyncSocket::GetLastError();
    return accepted.timedOut ? 2 : 0;
}

TEST_F(Socket, AnotherThreadCancelsAWait) {
    CancelFromAfar c;
    c.hWaiting = ::CreateEventW(NULL, TRUE, FALSE, NULL);
    CWinThread* worker = AfxBeginThread(WaitForNothing, &c, THREAD_PRIORITY_NORMAL, 0, CREATE_SUSPENDED);
    ASSERT_NE(nullptr, worker);
    worker->m_bAutoDelete = FALSE;
    worker->ResumeThread();
    ASSERT_EQ(WAIT_OBJECT_0, ::WaitForSingleObject(c.hWaiting, kTimeOut));
    c.pSocket->CancelBlockingCall();
    ASSERT_EQ(WAIT_OBJECT_0, ::WaitForSingleObject(worker->m_hThread, kTimeOut));
    DWORD code = 99;
    ::GetExitCodeThread(worker->m_hThread, &code);
    delete worker;
    ::CloseHandle(c.hWaiting);
    EXPECT_EQ(0u, code);
    EXPECT_EQ(SOCKET_ERROR, c.result);
    EXPECT_EQ(WSAEINTR, c.error);
}

TEST_F(Socket, SocketFileReadsAndWritesTheStream) {
    WatchedSocket listener, client, accepted;
    ASSERT_TRUE(ConnectBlocking(listener, client, accepted)) << CAsyncSocket::GetLastError();
    CSocketFile out(&client), in(&accepted, FALSE);
    out.Write("abcdef", 6);
    char buf[8] = {};
    EXPECT_EQ(6u, in.Read(buf, 6));
    EXPECT_STREQ("abcdef", buf);
    EXPECT_TRUE(ThrowsLayerException<CNotSupportedException>([&] { in.GetLength(); }));
    EXPECT_TRUE(ThrowsLayerException<CNotSupportedException>([&] { in.Seek(0, CFile::begin); }));
    client.Close();
    EXPECT_EQ(0u, in.Read(buf, 6));  // the peer closed
    EXPECT_TRUE(ThrowsLayerException<CFileException>([&] { out.Write("x", 1); }));
}

}  // namespace
