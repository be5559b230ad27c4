// Exceptions, CFile, CStdioFile and CFileFind.
// CStdioFile opens its file through CFile (for the share and creation rules of
// CreateFile) and then hands the handle to the C runtime as a stream.
#define __USE_MINGW_ANSI_STDIO 0
#include "afx.h"
#include <errno.h>
#include <fcntl.h>
#include <io.h>
#include <stdlib.h>
#include <locale.h>
#include <string>

// --- exceptions ---

IMPLEMENT_DYNAMIC(CException, CObject)
IMPLEMENT_DYNAMIC(CInvalidArgException, CException)
IMPLEMENT_DYNAMIC(CFileException, CException)
IMPLEMENT_DYNAMIC(CMemoryException, CException)
IMPLEMENT_DYNAMIC(CNotSupportedException, CException)
IMPLEMENT_DYNAMIC(CArchiveException, CException)

namespace {

// Shared tail of the GetErrorMessage methods. nMaxError counts characters including the
// terminator, and lstrcpynW cuts longer text to fit. The help context is cleared even when there
// is no buffer. An empty or null text leaves an empty string in the buffer and returns FALSE.
BOOL CopyMessage(LPCWSTR text, LPTSTR lpszError, UINT nMaxError, PUINT pnHelpContext) {
    if (pnHelpContext) *pnHelpContext = 0;
    if (!lpszError || nMaxError == 0) return FALSE;
    lstrcpynW(lpszError, text ? text : L"", (int)nMaxError);
    return text && *text;
}

}  // namespace

// Exceptions are thrown as pointers, so a handler that is done with one calls this rather than
// delete. The flag spares objects that were not made with new.
void CException::Delete() {
    if (m_bAutoDelete) delete this;
}

BOOL CException::GetErrorMessage(LPTSTR lpszError, UINT nMaxError, PUINT pnHelpContext) const {
    return CopyMessage(NULL, lpszError, nMaxError, pnHelpContext);
}

BOOL CInvalidArgException::GetErrorMessage(LPTSTR lpszError, UINT nMaxError, PUINT pnHelpContext) const {
    return CopyMessage(L"Invalid argument.", lpszError, nMaxError, pnHelpContext);
}

void AFXAPI AfxThrowInvalidArgException() { throw new CInvalidArgException(); }

BOOL CMemoryException::GetErrorMessage(LPTSTR lpszError, UINT nMaxError, PUINT pnHelpContext) const {
    return CopyMessage(L"Out of memory.", lpszError, nMaxError, pnHelpContext);
}

// One object for every throw: making a new one may be what just failed.
void AFXAPI AfxThrowMemoryException() {
    // The object has static storage, so it is built with FALSE to keep Delete from freeing it.
    static CMemoryException s_outOfMemory(FALSE);
    throw &s_outOfMemory;
}

BOOL CNotSupportedException::GetErrorMessage(LPTSTR lpszError, UINT nMaxError, PUINT pnHelpContext) const {
    return CopyMessage(L"An unsupported operation was attempted.", lpszError, nMaxError, pnHelpContext);
}

void AFXAPI AfxThrowNotSupportedException() { throw new CNotSupportedException(); }

// Folds many Windows errors into the few causes of this class; an error without a case becomes
// genericException. The original code is kept separately in m_lOsError, so the finer detail is not
// lost.
int PASCAL CFileException::OsErrorToException(LONG lOsError) {
    switch (lOsError) {
    case NO_ERROR: return none;
    case ERROR_FILE_NOT_FOUND: return fileNotFound;
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_DRIVE:
    case ERROR_INVALID_NAME:
    case ERROR_BAD_PATHNAME:
    case ERROR_BAD_NETPATH:
    case ERROR_FILENAME_EXCED_RANGE: return badPath;
    case ERROR_TOO_MANY_OPEN_FILES: return tooManyOpenFiles;
    case ERROR_ACCESS_DENIED:
    case ERROR_WRITE_PROTECT:
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS: return accessDenied;
    case ERROR_INVALID_HANDLE: return invalidFile;
    case ERROR_CURRENT_DIRECTORY: return removeCurrentDir;
    case ERROR_DIR_NOT_EMPTY:
    case ERROR_CANNOT_MAKE: return directoryFull;
    case ERROR_SEEK:
    case ERROR_NEGATIVE_SEEK:
    case ERROR_SEEK_ON_DEVICE: return badSeek;
    case ERROR_CRC:
    case ERROR_READ_FAULT:
    case ERROR_WRITE_FAULT:
    case ERROR_GEN_FAILURE:
    case ERROR_NOT_READY: return hardIO;
    case ERROR_SHARING_VIOLATION: return sharingViolation;
    case ERROR_LOCK_VIOLATION:
    case ERROR_LOCK_FAILED: return lockViolation;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL: return diskFull;
    case ERROR_HANDLE_EOF: return endOfFile;
    default: return genericException;
    }
}

int PASCAL CFileException::ErrnoToException(int nErrno) {
    switch (nErrno) {
    case 0: return none;
    case EPERM:
    case EACCES: return accessDenied;
    case EBADF: return invalidFile;
    case EDEADLOCK: return sharingViolation;
    case EMFILE: return tooManyOpenFiles;
    case ENOENT:
    case ENFILE: return fileNotFound;
    case ENOSPC: return diskFull;
    case EINVAL:
    case EIO: return hardIO;
    default: return genericException;
    }
}

void PASCAL CFileException::ThrowOsError(LONG lOsError, LPCTSTR lpszFileName) {
    // An error of 0 means success and returns normally, so the code after a call must allow for
    // that.
    if (lOsError != 0) AfxThrowFileException(OsErrorToException(lOsError), lOsError, lpszFileName);
}

void PASCAL CFileException::ThrowErrno(int nErrno, LPCTSTR lpszFileName) {
    // The cause comes from errno, while _doserrno supplies the system error the runtime recorded
    // with it, which lets GetErrorMessage ask Windows for a text.
    if (nErrno != 0) AfxThrowFileException(ErrnoToException(nErrno), _doserrno, lpszFileName);
}

// Prefers the system's own text and falls back on the table, which is indexed by m_cause and must
// keep the order of the cause values. The file name, if known, is added in brackets.
BOOL CFileException::GetErrorMessage(LPTSTR lpszError, UINT nMaxError, PUINT pnHelpContext) const {
    static const wchar_t* const kCauses[] = {
        L"No error occurred.", L"An unspecified error occurred.", L"The file could not be found.",
        L"The path is invalid.", L"Too many files are open.", L"Access to the file was denied.",
        L"The file handle is invalid.", L"The current folder cannot be removed.",
        L"The folder is full.", L"The file position could not be set.", L"A hardware error occurred.",
        L"The file is in use by another program.", L"The file region is locked.",
        L"The disk is full.", L"The end of the file was reached."};
    CString text;
    // Both -1 and 0 mean that no system error is known. Write, for example, passes -1 with
    // diskFull and so gets the table's text.
    if (m_lOsError != -1 && m_lOsError != 0) {
        wchar_t* system = NULL;
        // IGNORE_INSERTS is needed because no arguments are passed for placeholders in the
        // message. The system allocates the buffer, which LocalFree must release, and its texts
        // end in a line break, which TrimRight removes.
        DWORD n = FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                                 NULL, (DWORD)m_lOsError, 0, (LPWSTR)&system, 0, NULL);
        if (n && system) text = CString(system, (int)n).TrimRight();
        if (system) LocalFree(system);
    }
    if (text.IsEmpty()) {
        // The table has 15 entries, so causes 0 to 14 index it directly; a value such as 15 or -1
        // is shown as the unspecified error.
        int cause = m_cause >= 0 && m_cause < (int)(sizeof kCauses / sizeof kCauses[0]) ? m_cause : genericException;
        text = kCauses[cause];
    }
    if (!m_strFileName.IsEmpty()) text += L" (" + m_strFileName + L")";
    return CopyMessage(text, lpszError, nMaxError, pnHelpContext);
}

BOOL CArchiveException::GetErrorMessage(LPTSTR lpszError, UINT nMaxError, PUINT pnHelpContext) const {
    static const wchar_t* const kCauses[] = {
        L"No error occurred.", L"An unspecified error occurred while reading or writing an archive.",
        L"An archive opened for loading was written to.", L"The end of the archive was reached unexpectedly.",
        L"An archive opened for storing was read from.", L"The archive refers to an object or class it does not hold.",
        L"The archive holds an unknown or unexpected class.", L"The archive holds an object of another version of its class.",
        L"The archive's buffer is full."};
    // The same range check as for files, here over nine entries: causes 0 to 8 are valid.
    int cause = m_cause >= 0 && m_cause < (int)(sizeof kCauses / sizeof kCauses[0]) ? m_cause : genericException;
    CString text = kCauses[cause];
    if (!m_strFileName.IsEmpty()) text += L" (" + m_strFileName + L")";
    return CopyMessage(text, lpszError, nMaxError, pnHelpContext);
}

void AFXAPI AfxThrowArchiveException(int cause, LPCTSTR lpszArchiveName) {
    throw new CArchiveException(cause, lpszArchiveName);
}

void AFXAPI AfxThrowFileException(int cause, LONG lOsError, LPCTSTR lpszFileName) {
    throw new CFileException(cause, lOsError, lpszFileName);
}

// --- CFile ---

IMPLEMENT_DYNAMIC(CFile, CObject)

const HANDLE CFile::hFileNull = INVALID_HANDLE_VALUE;

namespace {

// Makes a name absolute, so that it still identifies the file after the current directory changes.
// If Windows cannot resolve it, the name comes back as given.
CString FullPathOf(LPCTSTR lpszFileName) {
    DWORD n = GetFullPathNameW(lpszFileName, 0, NULL, NULL);
    if (n == 0) return CString(lpszFileName);
    CString full;
    DWORD got = GetFullPathNameW(lpszFileName, n, full.GetBuffer((int)n), NULL);
    // The first call returned the size with the terminator, the second returns the length without
    // it: a path of 10 characters gives n = 11 and got = 10. If got is not below n, the path did
    // not fit, and the empty result selects the fallback.
    full.ReleaseBuffer(got < n ? (int)got : 0);
    return full.IsEmpty() ? CString(lpszFileName) : full;
}

// Walks back from the end to the last backslash, slash or colon, so "C:a.txt" gives "a.txt". A
// path that ends in a separator gives an empty name.
CString FileNameOf(const CString& path) {
    int i = path.GetLength();
    while (i > 0 && path[i - 1] != L'\\' && path[i - 1] != L'/' && path[i - 1] != L':') --i;
    return path.Mid(i);
}

}  // namespace

CString AFXAPI AfxFileTitleOfPath(LPCTSTR lpszPath) {
    CString name = FileNameOf(CString(lpszPath));
    // Cuts at the last dot of the name alone, so dots in folder names do not count: "d.x\a.tar.gz"
    // gives "a.tar", and a name like ".cfg" gives an empty title.
    int dot = name.ReverseFind(L'.');
    return dot >= 0 ? name.Left(dot) : name;
}

namespace {

void FillError(CFileException* pError, DWORD osError, LPCTSTR lpszFileName) {
    if (!pError) return;
    pError->m_lOsError = (LONG)osError;
    pError->m_cause = CFileException::OsErrorToException((LONG)osError);
    // This is called for failures, so the cause must not read as "none" even if the system
    // reported error 0.
    if (pError->m_cause == CFileException::none) pError->m_cause = CFileException::genericException;
    pError->m_strFileName = lpszFileName;
}

}  // namespace

CFile::CFile() : m_hFile(hFileNull), m_bCloseOnDelete(FALSE) {}

// The handle stays the caller's: the destructor leaves it open, though an explicit Close closes
// it.
CFile::CFile(HANDLE hFile) : m_hFile(hFile), m_bCloseOnDelete(FALSE) {}

CFile::CFile(LPCTSTR lpszFileName, UINT nOpenFlags) : m_hFile(hFileNull), m_bCloseOnDelete(FALSE) {
    CFileException error;
    // A constructor has no result to return, so the error that Open reports is collected here and
    // thrown.
    if (!Open(lpszFileName, nOpenFlags, &error)) {
        AfxThrowFileException(error.m_cause, error.m_lOsError, error.m_strFileName);
    }
}

CFile::~CFile() {
    if (m_hFile != hFileNull && m_bCloseOnDelete) CFile::Close();
}

// Returns FALSE with the reason in pError, if given, and in the thread's last error. The object is
// then closed and has no name. A file that was open before is closed first, even if the new open
// fails.
BOOL CFile::Open(LPCTSTR lpszFileName, UINT nOpenFlags, CFileException* pError) {
    if (m_hFile != hFileNull) Close();
    m_strFileName.Empty();
    if (!lpszFileName || !*lpszFileName) {
        // The last error is set after FillError, since the string work in it may change that
        // value.
        FillError(pError, ERROR_INVALID_NAME, lpszFileName);
        SetLastError(ERROR_INVALID_NAME);
        return FALSE;
    }

    DWORD access;
    // The two low bits hold one of three access values, not independent flags; the fourth
    // combination is rejected.
    switch (nOpenFlags & 3) {
    case modeRead: access = GENERIC_READ; break;
    case modeWrite: access = GENERIC_WRITE; break;
    case modeReadWrite: access = GENERIC_READ | GENERIC_WRITE; break;
    default:
        FillError(pError, ERROR_INVALID_PARAMETER, lpszFileName);
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    DWORD share;
    // Sharing is a number held in bits 4 to 6. It states what others are denied, while CreateFileW
    // takes what they are allowed, hence the reversal: shareDenyWrite becomes FILE_SHARE_READ.
    switch (nOpenFlags & 0x70) {
    case shareCompat:
    case shareExclusive: share = 0; break;
    case shareDenyWrite: share = FILE_SHARE_READ; break;
    case shareDenyRead: share = FILE_SHARE_WRITE; break;
    case shareDenyNone: share = FILE_SHARE_READ | FILE_SHARE_WRITE; break;
    default:
        FillError(pError, ERROR_INVALID_PARAMETER, lpszFileName);
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    // modeCreate alone empties an existing file; with modeNoTruncate it opens one as it is or
    // creates it. Without modeCreate the file must exist, and modeNoTruncate has no effect.
    DWORD creation = (nOpenFlags & modeCreate) ? ((nOpenFlags & modeNoTruncate) ? OPEN_ALWAYS : CREATE_ALWAYS)
                                               : OPEN_EXISTING;
    DWORD attributes = FILE_ATTRIBUTE_NORMAL;
    if (nOpenFlags & osNoBuffer) attributes |= FILE_FLAG_NO_BUFFERING;
    if (nOpenFlags & osWriteThrough) attributes |= FILE_FLAG_WRITE_THROUGH;
    if (nOpenFlags & osRandomAccess) attributes |= FILE_FLAG_RANDOM_ACCESS;
    if (nOpenFlags & osSequentialScan) attributes |= FILE_FLAG_SEQUENTIAL_SCAN;
    // Child processes can inherit the handle unless modeNoInherit is given.
    SECURITY_ATTRIBUTES sa = {sizeof sa, NULL, (nOpenFlags & modeNoInherit) ? FALSE : TRUE};

    CString full = FullPathOf(lpszFileName);
    HANDLE h = CreateFileW(full, access, share, &sa, creation, attributes, NULL);
    if (h == INVALID_HANDLE_VALUE) {
        // Saved at once, because FillError could overwrite it before it is handed back to the
        // caller.
        DWORD err = GetLastError();
        FillError(pError, err, lpszFileName);
        SetLastError(err);
        return FALSE;
    }
    m_hFile = h;
    // Open made this handle, so from here the object owns it and the destructor closes it.
    m_bCloseOnDelete = TRUE;
    m_strFileName = full;
    return TRUE;
}

// Closes the handle whether or not the object owns it; m_bCloseOnDelete matters just to the
// destructor. Resetting m_hFile makes a second Close harmless.
void CFile::Close() {
    if (m_hFile != hFileNull) CloseHandle(m_hFile);
    m_hFile = hFileNull;
    m_bCloseOnDelete = FALSE;
    m_strFileName.Empty();
}

void CFile::Abort() {
    // Keeps the error that led to the abort readable after the handle is closed.
    DWORD err = GetLastError();
    CFile::Close();
    SetLastError(err);
}

// The caller owns the returned object, which owns its new handle. Both handles refer to the same
// open file and share one position, so a read or seek through either moves the other.
CFile* CFile::Duplicate() const {
    if (m_hFile == hFileNull) return NULL;
    HANDLE copy = NULL;
    if (!DuplicateHandle(GetCurrentProcess(), m_hFile, GetCurrentProcess(), &copy, 0, FALSE, DUPLICATE_SAME_ACCESS)) {
        return NULL;
    }
    CFile* file = new CFile(copy);
    file->m_bCloseOnDelete = TRUE;
    file->m_strFileName = m_strFileName;
    return file;
}

// A failed system call throws CFileException with the system's error, as the callers
// of MFC's files expect; the end of the file is no failure (Read returns what it got).
UINT CFile::Read(void* lpBuf, UINT nCount) {
    // Returns 0 for a closed file or a null buffer as well as at the end of the file.
    if (nCount == 0 || !lpBuf || m_hFile == hFileNull) return 0;
    DWORD got = 0;
    if (!ReadFile(m_hFile, lpBuf, nCount, &got, NULL)) CFileException::ThrowOsError((LONG)::GetLastError(), m_strFileName);
    return got;
}

void CFile::Write(const void* lpBuf, UINT nCount) {
    if (nCount == 0 || !lpBuf || m_hFile == hFileNull) return;
    DWORD put = 0;
    if (!WriteFile(m_hFile, lpBuf, nCount, &put, NULL)) CFileException::ThrowOsError((LONG)::GetLastError(), m_strFileName);
    // A write that succeeds but is short is treated as a full disk. There is no system error to
    // report, hence -1.
    if (put < nCount) AfxThrowFileException(CFileException::diskFull, -1, m_strFileName);
}

void CFile::Flush() {
    if (m_hFile == hFileNull) return;
    if (!FlushFileBuffers(m_hFile)) CFileException::ThrowOsError((LONG)::GetLastError(), m_strFileName);
}

ULONGLONG CFile::Seek(LONGLONG lOff, UINT nFrom) {
    // Does not throw: a bad origin, a closed file or a refused move returns the position as it
    // stands, so a caller detects failure by comparing the result. nFrom goes straight to Windows,
    // so its values must match FILE_BEGIN, FILE_CURRENT and FILE_END.
    if (nFrom > end || m_hFile == hFileNull) return GetPosition();
    LARGE_INTEGER distance, result;
    distance.QuadPart = lOff;
    if (!SetFilePointerEx(m_hFile, distance, &result, nFrom)) return GetPosition();
    return (ULONGLONG)result.QuadPart;
}

ULONGLONG CFile::GetPosition() const {
    LARGE_INTEGER zero = {}, result = {};
    // A move of zero bytes from the current place reports the position without changing it. A
    // result of 0 can also mean a closed file or a failed call.
    if (m_hFile == hFileNull || !SetFilePointerEx(m_hFile, zero, &result, FILE_CURRENT)) return 0;
    return (ULONGLONG)result.QuadPart;
}

ULONGLONG CFile::GetLength() const {
    LARGE_INTEGER size = {};
    if (m_hFile == hFileNull || !GetFileSizeEx(m_hFile, &size)) return 0;
    return (ULONGLONG)size.QuadPart;
}

// Leaves the position at the new end.
void CFile::SetLength(ULONGLONG dwNewLen) {
    if (m_hFile == hFileNull) return;
    LARGE_INTEGER distance;
    distance.QuadPart = (LONGLONG)dwNewLen;
    if (SetFilePointerEx(m_hFile, distance, NULL, FILE_BEGIN)) SetEndOfFile(m_hFile);
}

void CFile::LockRange(ULONGLONG dwPos, ULONGLONG dwCount) {
    // LockFile takes each 64-bit number as two halves: position 0x100000005 is passed as low part
    // 5 and high part 1.
    if (m_hFile != hFileNull) LockFile(m_hFile, (DWORD)dwPos, (DWORD)(dwPos >> 32), (DWORD)dwCount, (DWORD)(dwCount >> 32));
}

void CFile::UnlockRange(ULONGLONG dwPos, ULONGLONG dwCount) {
    // The range must match a locked one exactly; Windows does not unlock part of a lock.
    if (m_hFile != hFileNull) UnlockFile(m_hFile, (DWORD)dwPos, (DWORD)(dwPos >> 32), (DWORD)dwCount, (DWORD)(dwCount >> 32));
}

CString CFile::GetFileName() const { return FileNameOf(m_strFileName); }

CString CFile::GetFilePath() const { return m_strFileName; }

// Changes just the remembered name, used in error reports and by GetFileName; the file on disk is
// neither renamed nor reopened.
void CFile::SetFilePath(LPCTSTR lpszNewName) { m_strFileName = lpszNewName; }

namespace {

void FillStatusTimes(CFileStatus& rStatus, const FILETIME& created, const FILETIME& written, const FILETIME& accessed) {
    // A file time of zero means the file system does not record that time, so it becomes an empty
    // CTime rather than a date in 1601.
    auto toTime = [](const FILETIME& ft) { return (ft.dwLowDateTime | ft.dwHighDateTime) ? CTime(ft) : CTime(); };
    rStatus.m_ctime = toTime(created);
    rStatus.m_mtime = toTime(written);
    rStatus.m_atime = toTime(accessed);
}

void CopyFullName(CFileStatus& rStatus, LPCTSTR path) {
    // The status has a fixed buffer: a longer path is cut to MAX_PATH - 1 characters and
    // terminated.
    lstrcpynW(rStatus.m_szFullName, path, MAX_PATH);
}

}  // namespace

BOOL CFile::GetStatus(CFileStatus& rStatus) const {
    BY_HANDLE_FILE_INFORMATION info;
    if (m_hFile == hFileNull || !GetFileInformationByHandle(m_hFile, &info)) return FALSE;
    FillStatusTimes(rStatus, info.ftCreationTime, info.ftLastWriteTime, info.ftLastAccessTime);
    // Size halves are joined after widening, since shifting a 32-bit value by 32 would be
    // undefined. High 1 and low 5 give 4294967301.
    rStatus.m_size = ((ULONGLONG)info.nFileSizeHigh << 32) | info.nFileSizeLow;
    // FILE_ATTRIBUTE_NORMAL just says that no other attribute is set, so a plain file reports 0.
    // The byte keeps the low eight attribute bits, such as read-only, hidden, directory and
    // archive; higher ones are dropped.
    rStatus.m_attribute = (BYTE)(info.dwFileAttributes & ~FILE_ATTRIBUTE_NORMAL);
    rStatus.m_padding = 0;
    CopyFullName(rStatus, m_strFileName);
    return TRUE;
}

// Asks by name and needs no open file. On FALSE rStatus is left untouched.
BOOL PASCAL CFile::GetStatus(LPCTSTR lpszFileName, CFileStatus& rStatus) {
    if (!lpszFileName || !*lpszFileName) return FALSE;
    WIN32_FILE_ATTRIBUTE_DATA data;
    CString full = FullPathOf(lpszFileName);
    if (!GetFileAttributesExW(full, GetFileExInfoStandard, &data)) return FALSE;
    FillStatusTimes(rStatus, data.ftCreationTime, data.ftLastWriteTime, data.ftLastAccessTime);
    rStatus.m_size = ((ULONGLONG)data.nFileSizeHigh << 32) | data.nFileSizeLow;
    rStatus.m_attribute = (BYTE)(data.dwFileAttributes & ~FILE_ATTRIBUTE_NORMAL);
    rStatus.m_padding = 0;
    CopyFullName(rStatus, full);
    return TRUE;
}

BOOL PASCAL CFile::Rename(LPCTSTR lpszOldName, LPCTSTR lpszNewName) {
    // MoveFileW fails if the new name already exists, so this does not replace a file. After a
    // failed move the reason is in GetLastError.
    return lpszOldName && lpszNewName && MoveFileW(lpszOldName, lpszNewName);
}

BOOL PASCAL CFile::Remove(LPCTSTR lpszFileName) { return lpszFileName && DeleteFileW(lpszFileName); }

// --- CStdioFile ---

IMPLEMENT_DYNAMIC(CStdioFile, CFile)

namespace {

// Whether the runtime stream translates line ends (text) or not (binary). _setmode
// answers with the previous mode, which is put back at once.
BOOL IsBinaryStream(FILE* stream) {
    int fd = _fileno(stream);
    // A stream without a usable descriptor counts as text.
    if (fd < 0) return FALSE;
    int previous = _setmode(fd, _O_BINARY);
    if (previous == -1) return FALSE;
    _setmode(fd, previous);
    return (previous & _O_BINARY) != 0;
}

// The code page of the runtime's LC_CTYPE locale; 0 is the "C" locale, where every
// byte stands for the character of the same value.
UINT RuntimeCodePage() { return ___lc_codepage_func(); }

// Converts UTF-16 to the runtime's code page. Characters it cannot hold are replaced rather than
// ending the conversion, so the rest of the text survives.
std::string ToRuntimeText(LPCTSTR text, size_t length) {
    std::string bytes;
    if (length == 0) return bytes;
    UINT cp = RuntimeCodePage();
    if (cp == 0) {
        bytes.reserve(length);
        for (size_t i = 0; i < length; ++i) {
            wchar_t c = text[i];
            // A surrogate pair is one character, so its second half is skipped and the pair yields
            // a single '?'. In this branch U+00E9 becomes the byte E9 and U+20AC becomes '?'.
            if (IS_HIGH_SURROGATE(c) && i + 1 < length && IS_LOW_SURROGATE(text[i + 1])) ++i;
            bytes += c <= 0xFF ? (char)c : '?';
        }
        return bytes;
    }
    // The first call just measures. The length is given explicitly, so n counts no terminator and
    // none gets written to the file.
    int n = WideCharToMultiByte(cp, 0, text, (int)length, NULL, 0, NULL, NULL);
    if (n <= 0) return std::string(length, '?');
    bytes.resize(n);
    WideCharToMultiByte(cp, 0, text, (int)length, &bytes[0], n, NULL, NULL);
    return bytes;
}

}  // namespace

CStdioFile::CStdioFile() : m_pStream(NULL), m_bBinary(FALSE), m_lastOp(opNone) {}

// Borrows the stream: m_bCloseOnDelete stays FALSE, so the destructor leaves it open. The text or
// binary mode is taken from the stream, as it decides how ReadChar and WriteString treat
// characters.
CStdioFile::CStdioFile(FILE* pOpenStream) : m_pStream(pOpenStream), m_bBinary(FALSE), m_lastOp(opNone) {
    if (m_pStream) {
        m_hFile = (HANDLE)_get_osfhandle(_fileno(m_pStream));
        m_bBinary = IsBinaryStream(m_pStream);
    }
}

CStdioFile::CStdioFile(LPCTSTR lpszFileName, UINT nOpenFlags) : m_pStream(NULL), m_bBinary(FALSE), m_lastOp(opNone) {
    CFileException error;
    if (!Open(lpszFileName, nOpenFlags, &error)) {
        AfxThrowFileException(error.m_cause, error.m_lOsError, error.m_strFileName);
    }
}

CStdioFile::~CStdioFile() {
    if (m_pStream && m_bCloseOnDelete) Close();
    // The handle belongs to the stream: CFile's destructor must not close it again.
    m_hFile = hFileNull;
}

BOOL CStdioFile::Open(LPCTSTR lpszFileName, UINT nOpenFlags, CFileException* pError) {
    if (m_pStream) Close();
    // After this call CFile owns the handle and has set m_bCloseOnDelete, which the destructor
    // here relies on to close the stream.
    if (!CFile::Open(lpszFileName, nOpenFlags & ~(typeText | typeBinary), pError)) return FALSE;

    // Creation and truncation were done by CreateFile; the stream mode only decides
    // reading, writing and appending.
    UINT access = nOpenFlags & 3;
    wchar_t mode[4] = {};
    int crtFlags = 0;
    // Create and write gives "w", create without truncation gives "a", and read-write on an
    // existing file gives "r+". Writing without modeCreate also selects "a", so output goes to the
    // end.
    if (nOpenFlags & modeCreate) mode[0] = (nOpenFlags & modeNoTruncate) ? L'a' : L'w';
    else mode[0] = access == modeWrite ? L'a' : L'r';
    if (access == modeReadWrite || (mode[0] != L'r' && access == modeRead)) mode[1] = L'+';
    if (mode[0] == L'a') crtFlags |= _O_APPEND;
    if (access == modeRead && mode[1] != L'+') crtFlags |= _O_RDONLY;
    m_bBinary = (nOpenFlags & typeBinary) != 0;
    // The longest mode, such as "a+b", fills three characters, and the zeroed array supplies the
    // terminator wcscat needs.
    wcscat(mode, m_bBinary ? L"b" : L"t");
    crtFlags |= m_bBinary ? _O_BINARY : _O_TEXT;

    // On success the descriptor takes over the handle, and closing the descriptor closes it too.
    // The failure path depends on this: with no descriptor, CFile::Abort must still close the
    // handle; with one, _close has done so and m_hFile is reset to prevent a second close.
    int fd = _open_osfhandle((intptr_t)m_hFile, crtFlags);
    FILE* stream = fd == -1 ? NULL : _wfdopen(fd, mode);
    if (!stream) {
        // Copied because Abort empties m_strFileName before the error is filled in.
        CString name = m_strFileName;
        if (fd != -1) {
            _close(fd);  // also closes the handle
            m_hFile = hFileNull;
        }
        CFile::Abort();
        FillError(pError, ERROR_TOO_MANY_OPEN_FILES, name);
        return FALSE;
    }
    m_pStream = stream;
    m_lastOp = opNone;
    return TRUE;
}

void CStdioFile::Close() {
    // fclose writes out buffered data and closes the descriptor with its handle, so m_hFile is
    // just forgotten, not passed to CloseHandle. A borrowed stream is closed here too.
    if (m_pStream) fclose(m_pStream);
    m_pStream = NULL;
    m_hFile = hFileNull;
    m_bCloseOnDelete = FALSE;
    m_strFileName.Empty();
    m_lastOp = opNone;
}

void CStdioFile::Abort() {
    // Close may change the last error, so the caller's is put back. Buffered output is still
    // written, since fclose flushes.
    DWORD err = GetLastError();
    Close();
    SetLastError(err);
}

// Streams do not support duplication, so callers must expect NULL.
CFile* CStdioFile::Duplicate() const { return NULL; }

// C requires a positioning call between reading and writing on the same stream. A seek of zero
// bytes meets that rule without moving. The methods that transfer data call this first, and opNone
// means that no seek is due.
void CStdioFile::Switch(LastOp next) {
    if (m_lastOp != opNone && m_lastOp != next) _fseeki64(m_pStream, 0, SEEK_CUR);
    m_lastOp = next;
}

// Returns one UTF-16 unit, or -1 at the end. The result is an int so that 0xFFFF stays distinct
// from -1. Callers must have a stream and have called Switch(opRead).
int CStdioFile::ReadChar() {
    int lo = getc(m_pStream);
    if (lo == EOF) return -1;
    if (m_bBinary) {
        // Binary files hold UTF-16 with the low byte first: bytes AC 20 give 0x20AC.
        int hi = getc(m_pStream);
        return hi == EOF ? -1 : (lo | (hi << 8));  // a dangling odd byte is no character
    }
    UINT cp;
    // ASCII bytes, and all bytes in the "C" locale, already equal their character, so they skip
    // the conversion.
    if (lo < 0x80 || (cp = RuntimeCodePage()) == 0) return lo;
    char bytes[2] = {(char)lo, 0};
    int n = 1;
    // In a double-byte code page a lead byte and its trail form one character, so both must go
    // into the same conversion.
    if (IsDBCSLeadByteEx(cp, (BYTE)lo)) {
        int trail = getc(m_pStream);
        if (trail != EOF) bytes[n++] = (char)trail;
    }
    // The preset '?' remains if the conversion fails, so a bad byte does not end the line.
    wchar_t wc = L'?';
    MultiByteToWideChar(cp, 0, bytes, n, &wc, 1);
    return wc;
}

// Adds no line end of its own. In binary the units go out as they are, so "ab" takes 4 bytes
// without a terminator; in text the runtime also turns each "\n" into "\r\n".
void CStdioFile::WriteString(LPCTSTR lpsz) {
    if (!m_pStream || !lpsz || !*lpsz) return;
    Switch(opWrite);
    size_t length = wcslen(lpsz);
    bool written;
    if (m_bBinary) {
        written = fwrite(lpsz, sizeof(wchar_t), length, m_pStream) == length;
    } else {
        // Whole-text conversion: the runtime's own wide output would stop at the first
        // character the code page lacks and drop the rest of the line.
        std::string bytes = ToRuntimeText(lpsz, length);
        written = fwrite(bytes.data(), 1, bytes.size(), m_pStream) == bytes.size();
    }
    if (!written) {
        // Clears the stream's sticky error flag, so that a later Read does not mistake this
        // failure for its own. Because output is buffered, a full disk may first show up in Flush.
        clearerr(m_pStream);
        AfxThrowFileException(CFileException::diskFull, _doserrno, m_strFileName);
    }
}

// Works like fgets: keeps the "\n", and nMax includes the terminator. A long line continues in the
// next call: "abc" and a line end with nMax 3 come back as "ab", then "c\n", then NULL at the end
// of the file.
LPTSTR CStdioFile::ReadString(LPTSTR lpsz, UINT nMax) {
    if (!m_pStream || !lpsz || nMax < 2) return NULL;
    Switch(opRead);
    UINT n = 0;
    while (n < nMax - 1) {
        int c = ReadChar();
        if (c < 0) break;
        lpsz[n++] = (wchar_t)c;
        if (c == L'\n') break;
    }
    lpsz[n] = 0;
    return n ? lpsz : NULL;
}

// Drops the "\n", and the result tells an empty line from the end of the file: "a\n\nb" gives "a",
// "" and "b" with TRUE, then FALSE. A last line without a line end still counts.
BOOL CStdioFile::ReadString(CString& rString) {
    rString.Empty();
    if (!m_pStream) return FALSE;
    Switch(opRead);
    std::wstring line;
    int c = ReadChar();
    if (c < 0) return FALSE;
    for (; c >= 0 && c != L'\n'; c = ReadChar()) line += (wchar_t)c;
    rString = CString(line);
    return TRUE;
}

UINT CStdioFile::Read(void* lpBuf, UINT nCount) {
    if (!m_pStream || !lpBuf || nCount == 0) return 0;
    Switch(opRead);
    // On a text stream the runtime turns "\r\n" into "\n", so got can be smaller than the number
    // of bytes passed over in the file.
    UINT got = (UINT)fread(lpBuf, 1, nCount, m_pStream);
    // Bytes that did arrive are returned even if an error followed them; zero bytes without an
    // error mean the end of the file.
    if (got == 0 && ferror(m_pStream)) {
        clearerr(m_pStream);
        AfxThrowFileException(CFileException::genericException, _doserrno, m_strFileName);
    }
    return got;
}

// Takes raw bytes with no character conversion, but a text stream still expands line ends, so the
// file can grow by more than nCount.
void CStdioFile::Write(const void* lpBuf, UINT nCount) {
    if (!m_pStream || !lpBuf || nCount == 0) return;
    Switch(opWrite);
    if (fwrite(lpBuf, 1, nCount, m_pStream) != nCount) {
        clearerr(m_pStream);
        AfxThrowFileException(CFileException::genericException, _doserrno, m_strFileName);
    }
}

void CStdioFile::Flush() {
    // Hands the runtime's buffer to Windows. Unlike CFile::Flush, it does not ask Windows to force
    // the data to disk.
    if (m_pStream && fflush(m_pStream) != 0) {
        clearerr(m_pStream);
        AfxThrowFileException(CFileException::diskFull, _doserrno, m_strFileName);
    }
}

ULONGLONG CStdioFile::Seek(LONGLONG lOff, UINT nFrom) {
    if (!m_pStream || nFrom > end) return GetPosition();
    // Indexed by nFrom, which the check above limits to 0 through 2.
    static const int kOrigin[] = {SEEK_SET, SEEK_CUR, SEEK_END};
    // A successful seek already permits a change between reading and writing, so Switch need not
    // add one. After a failed seek m_lastOp must stay, or that step would be missed.
    if (_fseeki64(m_pStream, lOff, kOrigin[nFrom]) == 0) m_lastOp = opNone;
    return GetPosition();
}

ULONGLONG CStdioFile::GetPosition() const {
    if (!m_pStream) return 0;
    // The stream's own position allows for buffered data; the handle's position may be ahead of it
    // or behind.
    __int64 pos = _ftelli64(m_pStream);
    return pos < 0 ? 0 : (ULONGLONG)pos;
}

ULONGLONG CStdioFile::GetLength() const {
    if (!m_pStream) return 0;
    __int64 pos = _ftelli64(m_pStream);
    // Seeking to the end writes out pending output first, so buffered bytes are counted. The old
    // position is then restored. m_lastOp is unchanged, which at worst costs one extra seek in
    // Switch.
    if (pos < 0 || _fseeki64(m_pStream, 0, SEEK_END) != 0) return 0;
    __int64 length = _ftelli64(m_pStream);
    _fseeki64(m_pStream, pos, SEEK_SET);
    return length < 0 ? 0 : (ULONGLONG)length;
}

void CStdioFile::SetLength(ULONGLONG dwNewLen) {
    if (!m_pStream) return;
    // Pending output must reach the file before the cut; written afterwards, it could lengthen the
    // file again.
    fflush(m_pStream);
    ULONGLONG pos = GetPosition();
    CFile::SetLength(dwNewLen);
    // CFile::SetLength moved the handle behind the stream's back, so the stream is positioned
    // anew, at its old place or the new end, whichever is lower. Cutting to 40 bytes moves
    // position 100 to 40 and leaves 10 alone.
    _fseeki64(m_pStream, (__int64)(pos < dwNewLen ? pos : dwNewLen), SEEK_SET);
    m_lastOp = opNone;
}

// --- CFileFind ---

IMPLEMENT_DYNAMIC(CFileFind, CObject)

CFileFind::CFileFind() : m_hContext(NULL), m_found(), m_next(), m_bHaveFound(FALSE), m_bHaveNext(FALSE) {}

CFileFind::~CFileFind() { Close(); }

void CFileFind::Close() {
    m_bHaveFound = FALSE;
    m_bHaveNext = FALSE;
    m_strRoot.Empty();
    CloseContext();
}

void CFileFind::CloseContext() {
    // Search handles must be released with FindClose, not CloseHandle. Clearing m_hContext lets
    // Close run again from FindFile or the destructor.
    if (m_hContext && m_hContext != INVALID_HANDLE_VALUE) FindClose(m_hContext);
    m_hContext = NULL;
}

// Loads the first match into m_next alone, so the getters have no file to report until
// FindNextFile is called. The second parameter is ignored, and an empty name searches the current
// directory.
BOOL CFileFind::FindFile(LPCTSTR pstrName, DWORD) {
    Close();
    LPCTSTR pattern = pstrName && *pstrName ? pstrName : L"*.*";
    HANDLE h = FindFirstFileW(pattern, &m_next);
    if (h == INVALID_HANDLE_VALUE) {
        // Saved across Close so that the caller can tell "no match" from other failures.
        DWORD err = GetLastError();
        Close();
        SetLastError(err);
        return FALSE;
    }
    m_hContext = h;
    m_bHaveNext = TRUE;
    CString full = FullPathOf(pattern);
    int sep = std::max(full.ReverseFind(L'\\'), full.ReverseFind(L'/'));
    // Keeps the separator, so a name can be appended directly: "C:\data\*.txt" has its last one at
    // index 7, and Left(8) gives "C:\data\".
    m_strRoot = full.Left(sep + 1);
    return TRUE;
}

// Makes the entry read ahead current, then reads one more. FALSE therefore means that the current
// file is the last, not that there is none. With two matches the calls return TRUE, then FALSE,
// and the second file must still be handled after the FALSE.
BOOL CFileFind::FindNextFile() {
    if (!m_hContext || !m_bHaveNext) return FALSE;
    m_found = m_next;
    m_bHaveFound = TRUE;
    m_bHaveNext = ::FindNextFileW(m_hContext, &m_next);
    return m_bHaveNext;
}

ULONGLONG CFileFind::GetLength() const {
    // 0 can mean an empty file, a directory or no current entry.
    return m_bHaveFound ? (((ULONGLONG)m_found.nFileSizeHigh << 32) | m_found.nFileSizeLow) : 0;
}

CString CFileFind::GetFileName() const { return m_bHaveFound ? CString(m_found.cFileName) : CString(); }

CString CFileFind::GetFilePath() const { return m_bHaveFound ? m_strRoot + m_found.cFileName : CString(); }

CString CFileFind::GetFileURL() const { return m_bHaveFound ? L"file://" + GetFilePath() : CString(); }

// Available as soon as FindFile succeeds, before the first FindNextFile.
CString CFileFind::GetRoot() const { return m_strRoot; }

// Gives the raw file time, which is in UTC. Without a current file the target is left untouched,
// as in the other time getters.
BOOL CFileFind::GetLastWriteTime(FILETIME* pTimeStamp) const {
    if (!m_bHaveFound || !pTimeStamp) return FALSE;
    *pTimeStamp = m_found.ftLastWriteTime;
    return TRUE;
}

BOOL CFileFind::GetLastAccessTime(FILETIME* pTimeStamp) const {
    if (!m_bHaveFound || !pTimeStamp) return FALSE;
    *pTimeStamp = m_found.ftLastAccessTime;
    return TRUE;
}

BOOL CFileFind::GetCreationTime(FILETIME* pTimeStamp) const {
    if (!m_bHaveFound || !pTimeStamp) return FALSE;
    *pTimeStamp = m_found.ftCreationTime;
    return TRUE;
}

BOOL CFileFind::GetLastWriteTime(CTime& refTime) const {
    if (!m_bHaveFound) return FALSE;
    refTime = CTime(m_found.ftLastWriteTime);
    return TRUE;
}

BOOL CFileFind::GetLastAccessTime(CTime& refTime) const {
    if (!m_bHaveFound) return FALSE;
    refTime = CTime(m_found.ftLastAccessTime);
    return TRUE;
}

BOOL CFileFind::GetCreationTime(CTime& refTime) const {
    if (!m_bHaveFound) return FALSE;
    refTime = CTime(m_found.ftCreationTime);
    return TRUE;
}

// True for "." and "..", the entries for the folder itself and its parent, which a recursive
// search must skip or it would not end. A name like ".git" fails at its second character.
BOOL CFileFind::IsDots() const {
    if (!m_bHaveFound) return FALSE;
    const wchar_t* n = m_found.cFileName;
    return n[0] == L'.' && (n[1] == 0 || (n[1] == L'.' && n[2] == 0));
}

BOOL CFileFind::MatchesMask(DWORD dwMask) const {
    // One shared bit is enough, so a mask of read-only and hidden accepts a file with either; a
    // mask of 0 matches nothing.
    return m_bHaveFound && (m_found.dwFileAttributes & dwMask) != 0;
}
