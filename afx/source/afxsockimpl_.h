// Inside the socket classes: the per-thread state that carries WSAAsyncSelect
// notifications from the thread's hidden window to the objects, and the waits of
// blocking CSocket calls.
#pragma once

#include <winsock2.h>
#include <ws2tcpip.h>
#include "afxsock.h"
#include <deque>
#include <unordered_map>
#include <vector>

const long AFX_SOCKET_ALL_EVENTS = FD_READ | FD_WRITE | FD_OOB | FD_ACCEPT | FD_CONNECT | FD_CLOSE;

// Messages of the notification window.
enum : UINT {
    AFX_WM_SOCKET_NOTIFY = WM_USER + 1,  // WSAAsyncSelect: wParam the socket, lParam event and error
    AFX_WM_SOCKET_DEAD,                  // wParam a socket closed or detached after its last notification
    AFX_WM_SOCKET_REPLAY,                // deliver the notifications held during blocking calls
    AFX_WM_SOCKET_WAKE                   // a blocking call was cancelled from another thread
};

// A blocking call waiting for an event of its socket.
struct AfxSocketWait {
    SOCKET hSocket;
    UINT uStopFlag;      // FD_ events that end the wait
    BOOL bBlocking;      // cleared by CancelBlockingCall, possibly from another thread
    bool bWoken;
    long lEvent;         // the event that ended the wait
    int nError;          // and its error
};

struct AfxSocketState {
    HWND hWnd = NULL;                                   // the thread's notification window
    std::unordered_map<SOCKET, CAsyncSocket*> sockets;  // not owned
    // Handles closed or detached whose AFX_WM_SOCKET_DEAD is still queued (how many):
    // notifications for them come from before, for a socket that is gone.
    std::unordered_map<SOCKET, int> closing;
    // Notifications that came while a call blocked, in order of arrival.
    std::deque<std::pair<SOCKET, LPARAM>> held;
    std::vector<AfxSocketWait*> waits;  // innermost last; not owned
    bool bReplayPosted = false;
    int nDepth = 0;  // notification handlers running on the stack
};

// The calling thread's state, made with its window when bCreate; NULL when there is
// none (or the window could not be made).
AfxSocketState* AfxGetSocketState(bool bCreate);
// Maps the handle to the object on this thread and gives it to the object.
BOOL AfxSocketAttachHandle(CAsyncSocket* pSocket, SOCKET hSocket);
// Unmaps the handle after its socket was closed or deselected; notifications still
// queued for it are dropped.
void AfxSocketKillHandle(CAsyncSocket* pSocket, SOCKET hSocket);
// Asks for the held notifications to be delivered once no call blocks.
void AfxSocketPostReplay(AfxSocketState* pState);
