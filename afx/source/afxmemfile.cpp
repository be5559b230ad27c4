// CMemFile: a file kept in a buffer that grows on demand.
#include "afx.h"
#include <stdint.h>
#include <stdlib.h>
#include <string.h>

// Implements file operations over one memory block. Write, Seek and SetLength go through GrowFile
// when they pass the end of the buffer, and Read stops at the file size, which may be smaller than
// the buffer. The block is either allocated here or attached by the caller, and m_bAutoDelete
// decides whether Close frees it.
IMPLEMENT_DYNAMIC(CMemFile, CFile)

CMemFile::CMemFile(UINT nGrowBytes)
    : m_nGrowBytes(nGrowBytes), m_nPosition(0), m_nBufferSize(0), m_nFileSize(0), m_lpBuffer(NULL),
      m_bAutoDelete(TRUE) {}

// Delegates first because Attach tests m_lpBuffer, which must already be initialised.
CMemFile::CMemFile(BYTE* lpBuffer, UINT nBufferSize, UINT nGrowBytes) : CMemFile(0) {
    Attach(lpBuffer, nBufferSize, nGrowBytes);
}

CMemFile::~CMemFile() {
    if (m_lpBuffer) Close();
}

void CMemFile::Attach(BYTE* lpBuffer, UINT nBufferSize, UINT nGrowBytes) {
    if (!lpBuffer && nBufferSize != 0) AfxThrowInvalidArgException();
    if (m_lpBuffer) Close();
    m_nGrowBytes = nGrowBytes;
    m_nPosition = 0;
    m_nBufferSize = nBufferSize;
    // With no growth the buffer counts as existing content, readable at once; otherwise it is
    // spare room for an empty file. A growable buffer may reach Realloc, so it must come from a
    // matching allocator.
    m_nFileSize = nGrowBytes == 0 ? nBufferSize : 0;
    m_lpBuffer = lpBuffer;
    m_bAutoDelete = FALSE;
}

// Hands the block to the caller, who must free it; with the pointer cleared, the destructor skips
// Close.
BYTE* CMemFile::Detach() {
    BYTE* lpBuffer = m_lpBuffer;
    m_lpBuffer = NULL;
    m_nFileSize = 0;
    m_nBufferSize = 0;
    m_nPosition = 0;
    return lpBuffer;
}

UINT CMemFile::Read(void* lpBuf, UINT nCount) {
    if (nCount == 0 || m_nPosition >= m_nFileSize) return 0;
    if (!lpBuf) AfxThrowInvalidArgException();
    SIZE_T nAvailable = m_nFileSize - m_nPosition;
    UINT nRead = nCount < nAvailable ? nCount : (UINT)nAvailable;
    Memcpy((BYTE*)lpBuf, m_lpBuffer + m_nPosition, nRead);
    m_nPosition += nRead;
    return nRead;
}

void CMemFile::Write(const void* lpBuf, UINT nCount) {
    if (nCount == 0) return;
    if (!lpBuf) AfxThrowInvalidArgException();
    // Guards the sum on the next line against wrapping round.
    if (m_nPosition > SIZE_MAX - nCount) AfxThrowFileException(CFileException::diskFull);
    if (m_nPosition + nCount > m_nBufferSize) GrowFile(m_nPosition + nCount);
    Memcpy(m_lpBuffer + m_nPosition, (const BYTE*)lpBuf, nCount);
    m_nPosition += nCount;
    if (m_nPosition > m_nFileSize) m_nFileSize = m_nPosition;
}

ULONGLONG CMemFile::Seek(LONGLONG lOff, UINT nFrom) {
    LONGLONG lNewPos;
    switch (nFrom) {
    case begin: lNewPos = lOff; break;
    case current: lNewPos = (LONGLONG)m_nPosition + lOff; break;
    case end: lNewPos = (LONGLONG)m_nFileSize + lOff; break;
    default: return m_nPosition;
    }
    if (lNewPos < 0 || (ULONGLONG)lNewPos > SIZE_MAX) AfxThrowFileException(CFileException::badSeek);
    // Seeking past the end may enlarge the buffer but not the file size; only a later Write or
    // SetLength does that.
    if ((SIZE_T)lNewPos > m_nBufferSize) GrowFile((SIZE_T)lNewPos);
    m_nPosition = (SIZE_T)lNewPos;
    return m_nPosition;
}

void CMemFile::SetLength(ULONGLONG dwNewLen) {
    if (dwNewLen > SIZE_MAX) AfxThrowMemoryException();
    if (dwNewLen > m_nBufferSize) GrowFile((SIZE_T)dwNewLen);
    // Truncation pulls the position back so it never lies beyond the new end.
    if (dwNewLen < m_nPosition) m_nPosition = (SIZE_T)dwNewLen;
    m_nFileSize = (SIZE_T)dwNewLen;
}

void CMemFile::Close() {
    m_nGrowBytes = 0;
    m_nPosition = 0;
    m_nBufferSize = 0;
    m_nFileSize = 0;
    if (m_lpBuffer && m_bAutoDelete) Free(m_lpBuffer);
    m_lpBuffer = NULL;
}

void CMemFile::LockRange(ULONGLONG, ULONGLONG) { AfxThrowNotSupportedException(); }
void CMemFile::UnlockRange(ULONGLONG, ULONGLONG) { AfxThrowNotSupportedException(); }

BOOL CMemFile::GetStatus(CFileStatus& rStatus) const {
    rStatus.m_ctime = rStatus.m_mtime = rStatus.m_atime = CTime();
    rStatus.m_size = m_nFileSize;
    rStatus.m_attribute = normal;
    rStatus.m_padding = 0;
    rStatus.m_szFullName[0] = L'\0';
    return TRUE;
}

BYTE* CMemFile::Alloc(SIZE_T nBytes) { return (BYTE*)malloc(nBytes); }
BYTE* CMemFile::Realloc(BYTE* lpMem, SIZE_T nBytes) { return (BYTE*)realloc(lpMem, nBytes); }
BYTE* CMemFile::Memcpy(BYTE* lpMemTarget, const BYTE* lpMemSource, SIZE_T nBytes) {
    return (BYTE*)memcpy(lpMemTarget, lpMemSource, nBytes);
}
void CMemFile::Free(BYTE* lpMem) { free(lpMem); }

void CMemFile::GrowFile(SIZE_T dwNewLen) {
    if (dwNewLen <= m_nBufferSize) return;
    if (m_nGrowBytes == 0) AfxThrowMemoryException();  // the caller's buffer is all there is
    // Rounds up to whole steps: growing from 1024 to 2500 with a step of 1024 gives 2499 / 1024 =
    // 2 steps, so 3072 bytes.
    SIZE_T nSteps = (dwNewLen - m_nBufferSize + m_nGrowBytes - 1) / m_nGrowBytes;
    // Dividing here keeps the multiplication below from overflowing.
    if (nSteps > (SIZE_MAX - m_nBufferSize) / m_nGrowBytes) AfxThrowMemoryException();
    SIZE_T nNewBufferSize = m_nBufferSize + nSteps * m_nGrowBytes;
    BYTE* lpNew = m_lpBuffer ? Realloc(m_lpBuffer, nNewBufferSize) : Alloc(nNewBufferSize);
    // The members are still unchanged here, so after a failed allocation the old buffer and its
    // contents remain valid.
    if (!lpNew) AfxThrowMemoryException();
    memset(lpNew + m_nBufferSize, 0, nNewBufferSize - m_nBufferSize);
    m_lpBuffer = lpNew;
    m_nBufferSize = nNewBufferSize;
}
