// A host that takes the newer Windows Sockets headers before the layer's: the socket
// classes compile beside them, with CreateEx for the address lists of getaddrinfo.
#include <winsock2.h>
#include <ws2tcpip.h>
#include <afxwin.h>
#include <afxsock.h>

BOOL ListenOnFirst(CAsyncSocket& socket, ADDRINFOT* pAddresses) {
    return socket.CreateEx(pAddresses, FD_ACCEPT | FD_CLOSE) && socket.Listen();
}

int PendingBytes(CSocket& socket) {
    DWORD nBytes = 0;
    return socket.IOCtl(FIONREAD, &nBytes) ? (int)nBytes : -1;
}
