// CSocketFile: CFile reads and writes over a CSocket.
#include "afxsockimpl_.h"

// Lets CFile code read and write through a CSocket, whose calls wait for the network, and turns
// socket failures into file exceptions carrying the Winsock error. A stream has no position or
// length, so the calls built on them throw, as do Duplicate and range locking.
IMPLEMENT_DYNAMIC(CSocketFile, CFile)

namespace {

[[noreturn]] void ThrowSocketError() {
    AfxThrowFileException(CFileException::genericException, ::WSAGetLastError());
}

}  // namespace

CSocketFile::CSocketFile(CSocket* pSocket, BOOL bArchiveCompatible)
    : m_pSocket(pSocket), m_bArchiveCompatible(bArchiveCompatible) {
    ASSERT(pSocket != NULL && pSocket->m_hSocket != INVALID_SOCKET);
}

CSocketFile::~CSocketFile() {}

UINT CSocketFile::Read(void* lpBuf, UINT nCount) {
    ENSURE(m_pSocket != NULL);
    BYTE* p = (BYTE*)lpBuf;
    UINT nDone = 0;
    while (nDone < nCount) {
        int n = m_pSocket->Receive(p + nDone, (int)(nCount - nDone));
        if (n == SOCKET_ERROR) ThrowSocketError();
        nDone += (UINT)n;
        // If 100 bytes are wanted and 60 arrive, then 40, archive mode returns 60 and the other
        // mode 100. A receive of 0 ends both.
        if (n == 0 || m_bArchiveCompatible) break;
    }
    return nDone;
}

void CSocketFile::Write(const void* lpBuf, UINT nCount) {
    ENSURE(m_pSocket != NULL);
    // Send takes the whole buffer or fails, so no loop is needed.
    if (m_pSocket->Send(lpBuf, (int)nCount) == SOCKET_ERROR) ThrowSocketError();
}

// Only lets go of the pointer; the socket stays open, and a later Read or Write fails its ENSURE.
void CSocketFile::Close() { m_pSocket = NULL; }

CFile* CSocketFile::Duplicate() const { AfxThrowNotSupportedException(); }
ULONGLONG CSocketFile::Seek(LONGLONG, UINT) { AfxThrowNotSupportedException(); }
ULONGLONG CSocketFile::GetPosition() const { AfxThrowNotSupportedException(); }
ULONGLONG CSocketFile::GetLength() const { AfxThrowNotSupportedException(); }
void CSocketFile::SetLength(ULONGLONG) { AfxThrowNotSupportedException(); }
void CSocketFile::LockRange(ULONGLONG, ULONGLONG) { AfxThrowNotSupportedException(); }
void CSocketFile::UnlockRange(ULONGLONG, ULONGLONG) { AfxThrowNotSupportedException(); }
