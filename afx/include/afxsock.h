// Windows Sockets for dialog applications: CAsyncSocket, whose notifications arrive as
// messages on the thread that created the socket, CSocket, which blocks while it pumps
// them, and CSocketFile, a CFile over a CSocket.
#pragma once

#include "afxwin.h"
// windows.h has brought the Windows Sockets declarations unless the host took
// winsock2.h first; either form works with these classes.
#include <winsock.h>

// Starts Windows Sockets (version 2.2) once for the process; it is cleaned up when
// the process ends. lpwsaData receives the start-up data. FALSE when it failed.
AFX_CORE_API BOOL AFXAPI AfxSocketInit(WSADATA* lpwsaData = NULL);

// A socket in non-blocking mode whose events (WSAAsyncSelect) come to the thread that
// created or attached it, through a hidden window of that thread, as calls of the
// On... members. Notifications are dispatched by socket handle through a map of the
// thread: a socket that is closed, detached or deleted gets none afterwards, even for
// events that were already queued. An object belongs to its thread: to hand a
// connection to another thread, Detach it here and Attach the handle there.
class AFX_CORE_API CAsyncSocket : public CObject {
    DECLARE_DYNAMIC(CAsyncSocket)
public:
    CAsyncSocket();
    // Closes the socket if it is still open.
    virtual ~CAsyncSocket();

    // Socket, then Bind to the port (0: chosen by the system) and address (NULL: any).
    // On failure nothing stays open and GetLastError tells why.
    BOOL Create(UINT nSocketPort = 0, int nSocketType = SOCK_STREAM,
                long lEvent = FD_READ | FD_WRITE | FD_OOB | FD_ACCEPT | FD_CONNECT | FD_CLOSE,
                LPCTSTR lpszSocketAddress = NULL);
#ifdef _WS2TCPIP_H_
    // A socket of the family, type and protocol of pAI, bound to its address.
    BOOL CreateEx(ADDRINFOT* pAI, long lEvent = FD_READ | FD_WRITE | FD_OOB | FD_ACCEPT | FD_CONNECT | FD_CLOSE);
#endif
    // A new socket, unbound, selected for lEvent.
    BOOL Socket(int nSocketType = SOCK_STREAM,
                long lEvent = FD_READ | FD_WRITE | FD_OOB | FD_ACCEPT | FD_CONNECT | FD_CLOSE,
                int nProtocolType = 0, int nAddressFormat = PF_INET);

    SOCKET m_hSocket;
    operator SOCKET() const { return m_hSocket; }

    // Takes an open socket (this object must have none) and selects it for lEvent.
    BOOL Attach(SOCKET hSocket, long lEvent = FD_READ | FD_WRITE | FD_OOB | FD_ACCEPT | FD_CONNECT | FD_CLOSE);
    // Gives the socket back without closing it; no notification reaches this object
    // afterwards. INVALID_SOCKET when the object had none.
    SOCKET Detach();
    // The object attached to the socket on this thread, or NULL.
    static CAsyncSocket* PASCAL FromHandle(SOCKET hSocket);
    // The error of the last Windows Sockets call of this thread.
    static int PASCAL GetLastError();

    // Addresses as numeric text ("127.0.0.1") and port numbers in host order.
    BOOL GetPeerName(CString& rPeerAddress, UINT& rPeerPort);
    BOOL GetPeerName(SOCKADDR* lpSockAddr, int* lpSockAddrLen);
    BOOL GetSockName(CString& rSocketAddress, UINT& rSocketPort);
    BOOL GetSockName(SOCKADDR* lpSockAddr, int* lpSockAddrLen);
    // The forms newer code uses for IPv6; the ones above handle every family already.
    BOOL GetPeerNameEx(CString& rPeerAddress, UINT& rPeerPort) { return GetPeerName(rPeerAddress, rPeerPort); }
    BOOL GetSockNameEx(CString& rSocketAddress, UINT& rSocketPort) { return GetSockName(rSocketAddress, rSocketPort); }

    BOOL SetSockOpt(int nOptionName, const void* lpOptionValue, int nOptionLen, int nLevel = SOL_SOCKET);
    BOOL GetSockOpt(int nOptionName, void* lpOptionValue, int* lpOptionLen, int nLevel = SOL_SOCKET);

    // lpszSocketAddress is numeric; NULL binds to any address.
    BOOL Bind(UINT nSocketPort, LPCTSTR lpszSocketAddress = NULL);
    BOOL Bind(const SOCKADDR* lpSockAddr, int nSockAddrLen);
    BOOL Listen(int nConnectionBacklog = 5);
    // Accepts a pending connection into rConnectedSocket, which must have no socket;
    // the new socket keeps the events this one is selected for.
    virtual BOOL Accept(CAsyncSocket& rConnectedSocket, SOCKADDR* lpSockAddr = NULL, int* lpSockAddrLen = NULL);
    // lpszHostAddress is a numeric address or a host name. Usually fails with
    // WSAEWOULDBLOCK: OnConnect tells the outcome.
    BOOL Connect(LPCTSTR lpszHostAddress, UINT nHostPort);
    BOOL Connect(const SOCKADDR* lpSockAddr, int nSockAddrLen);
    virtual void Close();
    enum { receives = 0, sends = 1, both = 2 };
    BOOL ShutDown(int nHow = sends);

    virtual int Receive(void* lpBuf, int nBufLen, int nFlags = 0);
    virtual int Send(const void* lpBuf, int nBufLen, int nFlags = 0);
    // Without lpszHostAddress the datagram is broadcast.
    int SendTo(const void* lpBuf, int nBufLen, UINT nHostPort, LPCTSTR lpszHostAddress = NULL, int nFlags = 0);
    int SendTo(const void* lpBuf, int nBufLen, const SOCKADDR* lpSockAddr, int nSockAddrLen, int nFlags = 0);
    int ReceiveFrom(void* lpBuf, int nBufLen, CString& rSocketAddress, UINT& rSocketPort, int nFlags = 0);
    int ReceiveFrom(void* lpBuf, int nBufLen, SOCKADDR* lpSockAddr, int* lpSockAddrLen, int nFlags = 0);
    int SendToEx(const void* lpBuf, int nBufLen, UINT nHostPort, LPCTSTR lpszHostAddress = NULL, int nFlags = 0) {
        return SendTo(lpBuf, nBufLen, nHostPort, lpszHostAddress, nFlags);
    }
    int ReceiveFromEx(void* lpBuf, int nBufLen, CString& rSocketAddress, UINT& rSocketPort, int nFlags = 0) {
        return ReceiveFrom(lpBuf, nBufLen, rSocketAddress, rSocketPort, nFlags);
    }

    BOOL AsyncSelect(long lEvent = FD_READ | FD_WRITE | FD_OOB | FD_ACCEPT | FD_CONNECT | FD_CLOSE);
    BOOL IOCtl(long lCommand, DWORD* lpArgument);

    // Notifications; nErrorCode is 0 or the Windows Sockets error of the event.
    // OnReceive comes only while data (or an error) is waiting.
    virtual void OnReceive(int nErrorCode);
    virtual void OnSend(int nErrorCode);
    virtual void OnOutOfBandData(int nErrorCode);
    virtual void OnAccept(int nErrorCode);
    virtual void OnConnect(int nErrorCode);
    virtual void OnClose(int nErrorCode);

protected:
    // What Connect, SendTo and ReceiveFrom do once the address is a SOCKADDR; CSocket
    // makes them block.
    virtual BOOL ConnectHelper(const SOCKADDR* lpSockAddr, int nSockAddrLen);
    virtual int SendToHelper(const void* lpBuf, int nBufLen, const SOCKADDR* lpSockAddr, int nSockAddrLen,
                             int nFlags);
    virtual int ReceiveFromHelper(void* lpBuf, int nBufLen, SOCKADDR* lpSockAddr, int* lpSockAddrLen, int nFlags);
};

// A socket whose calls block until they are done: Connect, Accept, Receive, SendTo
// and ReceiveFrom wait for their event and Send sends every byte. While a call waits,
// the thread's messages are pumped as OnMessagePending decides (by default only
// painting), the thread's other socket notifications (OnClose of this socket too) are
// held until the call returns, and CancelBlockingCall ends the wait with WSAEINTR.
class AFX_CORE_API CSocket : public CAsyncSocket {
    DECLARE_DYNAMIC(CSocket)
public:
    CSocket();
    virtual ~CSocket();

    BOOL Create(UINT nSocketPort = 0, int nSocketType = SOCK_STREAM, LPCTSTR lpszSocketAddress = NULL);
    BOOL Attach(SOCKET hSocket);
    static CSocket* PASCAL FromHandle(SOCKET hSocket);

    // TRUE while a call of this socket waits.
    BOOL IsBlocking();
    // Ends the waiting call, which fails with WSAEINTR; may be called from another thread.
    void CancelBlockingCall();

    BOOL Accept(CAsyncSocket& rConnectedSocket, SOCKADDR* lpSockAddr = NULL, int* lpSockAddrLen = NULL) override;
    void Close() override;
    int Receive(void* lpBuf, int nBufLen, int nFlags = 0) override;
    int Send(const void* lpBuf, int nBufLen, int nFlags = 0) override;

protected:
    // Called while a call waits and messages are pending; the default dispatches
    // WM_PAINT messages. TRUE when it handled a message (the thread's OnIdle(-1) runs
    // then). Messages it leaves stay queued until the call returns.
    virtual BOOL OnMessagePending();
    // Waits until an event of uStopFlag (or FD_CLOSE) comes for this socket, or
    // m_nTimeOut milliseconds passed; FALSE with WSAEINTR when cancelled.
    BOOL PumpMessages(UINT uStopFlag);

    BOOL ConnectHelper(const SOCKADDR* lpSockAddr, int nSockAddrLen) override;
    int SendToHelper(const void* lpBuf, int nBufLen, const SOCKADDR* lpSockAddr, int nSockAddrLen,
                     int nFlags) override;
    int ReceiveFromHelper(void* lpBuf, int nBufLen, SOCKADDR* lpSockAddr, int* lpSockAddrLen, int nFlags) override;

    BOOL* m_pbBlocking;   // the waiting call's flag, NULL when none waits
    int m_nConnectError;  // the outcome of the FD_CONNECT a Connect waits for, -1 before it
    UINT m_nTimeOut;      // milliseconds after which a waiting call tries again

private:
    HWND m_hWndBlocking;  // the notification window of the waiting call, for a cancel from elsewhere
};

// A file over a connected CSocket (not owned). Read returns what one Receive brings
// (bArchiveCompatible) or waits until nCount bytes came or the peer closed; Write
// sends every byte. A socket error throws CFileException* with the Windows Sockets
// error as m_lOsError. A stream has no position or length: those members throw
// CNotSupportedException*. Close leaves the socket open.
class AFX_CORE_API CSocketFile : public CFile {
    DECLARE_DYNAMIC(CSocketFile)
public:
    explicit CSocketFile(CSocket* pSocket, BOOL bArchiveCompatible = TRUE);
    virtual ~CSocketFile();

    UINT Read(void* lpBuf, UINT nCount) override;
    void Write(const void* lpBuf, UINT nCount) override;
    void Close() override;
    void Abort() override { Close(); }
    void Flush() override {}
    [[noreturn]] CFile* Duplicate() const override;
    [[noreturn]] ULONGLONG Seek(LONGLONG lOff, UINT nFrom) override;
    [[noreturn]] ULONGLONG GetPosition() const override;
    [[noreturn]] ULONGLONG GetLength() const override;
    [[noreturn]] void SetLength(ULONGLONG dwNewLen) override;
    [[noreturn]] void LockRange(ULONGLONG dwPos, ULONGLONG dwCount) override;
    [[noreturn]] void UnlockRange(ULONGLONG dwPos, ULONGLONG dwCount) override;

protected:
    CSocket* m_pSocket;  // not owned
    BOOL m_bArchiveCompatible;
};
