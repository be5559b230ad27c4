// Files of the base layer: CFile over a Win32 handle, CStdioFile over a C runtime
// stream, CFileFind for folder listings, and the exceptions the layer throws.
#pragma once

#include "afx.h"
#include "afxtime_.h"
#include <stdio.h>

// --- exceptions ---
// Thrown by pointer, as `throw new ...`; the catcher calls Delete():
//     try { ... } catch (CException* e) { e->Delete(); }

class AFX_CORE_API CException : public CObject {
    DECLARE_DYNAMIC(CException)
public:
    explicit CException(BOOL bAutoDelete = TRUE) : m_bAutoDelete(bAutoDelete) {}
    // Frees the exception unless it is a static one (m_bAutoDelete FALSE).
    void Delete();
    // Copies a description into the buffer; FALSE (and an empty buffer) when none.
    virtual BOOL GetErrorMessage(LPTSTR lpszError, UINT nMaxError, PUINT pnHelpContext = NULL) const;
    BOOL m_bAutoDelete;
};

// A call was given an index, position or value it cannot work with (an index past
// the end of an array, a null POSITION, the head of an empty list).
class AFX_CORE_API CInvalidArgException : public CException {
    DECLARE_DYNAMIC(CInvalidArgException)
public:
    CInvalidArgException() = default;
    BOOL GetErrorMessage(LPTSTR lpszError, UINT nMaxError, PUINT pnHelpContext = NULL) const override;
};

[[noreturn]] AFX_CORE_API void AFXAPI AfxThrowInvalidArgException();

// Memory could not be had (a memory file that may not grow, an allocation that
// failed). Thrown as one static object: Delete() leaves it alone.
class AFX_CORE_API CMemoryException : public CException {
    DECLARE_DYNAMIC(CMemoryException)
public:
    explicit CMemoryException(BOOL bAutoDelete = TRUE) : CException(bAutoDelete) {}
    BOOL GetErrorMessage(LPTSTR lpszError, UINT nMaxError, PUINT pnHelpContext = NULL) const override;
};

[[noreturn]] AFX_CORE_API void AFXAPI AfxThrowMemoryException();

// An operation the object cannot do (locking a range of a memory file).
class AFX_CORE_API CNotSupportedException : public CException {
    DECLARE_DYNAMIC(CNotSupportedException)
public:
    explicit CNotSupportedException(BOOL bAutoDelete = TRUE) : CException(bAutoDelete) {}
    BOOL GetErrorMessage(LPTSTR lpszError, UINT nMaxError, PUINT pnHelpContext = NULL) const override;
};

[[noreturn]] AFX_CORE_API void AFXAPI AfxThrowNotSupportedException();

class AFX_CORE_API CFileException : public CException {
    DECLARE_DYNAMIC(CFileException)
public:
    enum {
        none,
        genericException,
        fileNotFound,
        badPath,
        tooManyOpenFiles,
        accessDenied,
        invalidFile,
        removeCurrentDir,
        directoryFull,
        badSeek,
        hardIO,
        sharingViolation,
        lockViolation,
        diskFull,
        endOfFile,
        generic = genericException  // the older name
    };

    explicit CFileException(int cause = none, LONG lOsError = -1, LPCTSTR lpszArchiveName = NULL)
        : m_cause(cause), m_lOsError(lOsError), m_strFileName(lpszArchiveName) {}

    // The cause for a Win32 error code (GetLastError) or a C runtime errno value.
    static int PASCAL OsErrorToException(LONG lOsError);
    static int PASCAL ErrnoToException(int nErrno);
    // Throw a CFileException* for the error; an error code of 0 throws nothing.
    static void PASCAL ThrowOsError(LONG lOsError, LPCTSTR lpszFileName = NULL);
    static void PASCAL ThrowErrno(int nErrno, LPCTSTR lpszFileName = NULL);

    // The system's text for m_lOsError, or a generic text for the cause.
    BOOL GetErrorMessage(LPTSTR lpszError, UINT nMaxError, PUINT pnHelpContext = NULL) const override;

    int m_cause;
    LONG m_lOsError;
    CString m_strFileName;
};

[[noreturn]] AFX_CORE_API void AFXAPI AfxThrowFileException(int cause, LONG lOsError = -1, LPCTSTR lpszFileName = NULL);

// The file name of a path without its folder and extension: "C:\a\b.txt" gives "b".
// (GetFileTitle is a Windows API macro, so the members that use this are inline.)
AFX_CORE_API CString AFXAPI AfxFileTitleOfPath(LPCTSTR lpszPath);

// --- CFile ---

struct CFileStatus {
    CTime m_ctime;          // creation
    CTime m_mtime;          // last write
    CTime m_atime;          // last access
    ULONGLONG m_size;
    BYTE m_attribute;       // CFile::Attribute bits
    BYTE m_padding;
    TCHAR m_szFullName[MAX_PATH];
};

// A file opened through the Win32 API. Failures are reported by results, not by
// exceptions: Open returns FALSE (filling the optional CFileException), Read returns
// what it read, a failed Seek leaves the position where it was and returns it, and a
// failed Write or SetLength leaves GetLastError set. Only the constructor that opens
// a file throws (CFileException*), because it has no other way to fail.
class AFX_CORE_API CFile : public CObject {
    DECLARE_DYNAMIC(CFile)
public:
    enum OpenFlags {
        modeRead = 0x0000,
        modeWrite = 0x0001,
        modeReadWrite = 0x0002,
        shareCompat = 0x0000,     // as shareExclusive
        shareExclusive = 0x0010,
        shareDenyWrite = 0x0020,
        shareDenyRead = 0x0030,
        shareDenyNone = 0x0040,
        modeNoInherit = 0x0080,
        modeCreate = 0x1000,      // create, or truncate an existing file...
        modeNoTruncate = 0x2000,  // ...unless this flag keeps its content
        typeText = 0x4000,        // CStdioFile only
        typeBinary = 0x8000,      // CStdioFile only
        osNoBuffer = 0x10000,
        osWriteThrough = 0x20000,
        osRandomAccess = 0x40000,
        osSequentialScan = 0x80000
    };
    enum Attribute { normal = 0x00, readOnly = 0x01, hidden = 0x02, system = 0x04, volume = 0x08, directory = 0x10, archive = 0x20 };
    enum SeekPosition { begin = 0x0, current = 0x1, end = 0x2 };

    static const HANDLE hFileNull;

    CFile();
    explicit CFile(HANDLE hFile);
    // Opens the file or throws a CFileException*.
    CFile(LPCTSTR lpszFileName, UINT nOpenFlags);
    virtual ~CFile();

    operator HANDLE() const { return m_hFile; }

    virtual BOOL Open(LPCTSTR lpszFileName, UINT nOpenFlags, CFileException* pError = NULL);
    virtual void Close();
    // Closes without reporting anything.
    virtual void Abort();
    virtual CFile* Duplicate() const;

    virtual UINT Read(void* lpBuf, UINT nCount);
    virtual void Write(const void* lpBuf, UINT nCount);
    virtual void Flush();
    virtual ULONGLONG Seek(LONGLONG lOff, UINT nFrom);
    void SeekToBegin() { Seek(0, begin); }
    ULONGLONG SeekToEnd() { return Seek(0, end); }
    virtual ULONGLONG GetPosition() const;
    virtual ULONGLONG GetLength() const;
    virtual void SetLength(ULONGLONG dwNewLen);
    virtual void LockRange(ULONGLONG dwPos, ULONGLONG dwCount);
    virtual void UnlockRange(ULONGLONG dwPos, ULONGLONG dwCount);

    // Name parts of the path given to Open or SetFilePath: "C:\a\b.txt" has the
    // name "b.txt" and the title "b".
    virtual CString GetFileName() const;
    virtual CString GetFileTitle() const { return AfxFileTitleOfPath(m_strFileName); }
    virtual CString GetFilePath() const;
    virtual void SetFilePath(LPCTSTR lpszNewName);

    virtual BOOL GetStatus(CFileStatus& rStatus) const;
    static BOOL PASCAL GetStatus(LPCTSTR lpszFileName, CFileStatus& rStatus);
    // These report failure by their result (GetLastError tells why) instead of
    // throwing, so a missing file never ends the host.
    static BOOL PASCAL Rename(LPCTSTR lpszOldName, LPCTSTR lpszNewName);
    static BOOL PASCAL Remove(LPCTSTR lpszFileName);

    HANDLE m_hFile;
    BOOL m_bCloseOnDelete;
    CString m_strFileName;
};

// --- CStdioFile ---

// A file read and written through a C runtime stream (m_pStream), line by line.
// Text mode (the default, or typeText): lines are 8-bit text in the code page of
// the runtime's current locale (byte for byte as U+0000-U+00FF in the "C" locale),
// CR LF on disk reads as LF and LF writes as CR LF, and characters the code page
// lacks are written as "?" without losing the rest of the line. Binary mode
// (typeBinary): lines are UTF-16 code units as stored; a line ends after U+000A and
// a CR before it stays.
// Modes: modeCreate truncates, modeCreate|modeNoTruncate keeps and appends
// (with modeReadWrite: reads from the start, writes at the end), modeWrite alone
// appends to an existing file, modeReadWrite alone reads and writes from the start.
class AFX_CORE_API CStdioFile : public CFile {
    DECLARE_DYNAMIC(CStdioFile)
public:
    CStdioFile();
    // Works on a stream opened elsewhere: the destructor leaves it open, Close closes it.
    explicit CStdioFile(FILE* pOpenStream);
    // Opens the file or throws a CFileException*.
    CStdioFile(LPCTSTR lpszFileName, UINT nOpenFlags);
    virtual ~CStdioFile();

    BOOL Open(LPCTSTR lpszFileName, UINT nOpenFlags, CFileException* pError = NULL) override;
    void Close() override;
    void Abort() override;
    CFile* Duplicate() const override;  // not possible for a stream: NULL

    // Writes the text as it is (no line end is added). A failure sets the stream's
    // error flag (ferror(m_pStream)).
    virtual void WriteString(LPCTSTR lpsz);
    // Reads up to nMax - 1 characters, stopping after a line feed, which is kept.
    // NULL at the end of the file (or when nMax < 2).
    virtual LPTSTR ReadString(LPTSTR lpsz, UINT nMax);
    // Reads the next line without its line feed; FALSE at the end of the file. A
    // last line without a line feed is still read.
    virtual BOOL ReadString(CString& rString);

    UINT Read(void* lpBuf, UINT nCount) override;
    void Write(const void* lpBuf, UINT nCount) override;
    void Flush() override;
    ULONGLONG Seek(LONGLONG lOff, UINT nFrom) override;
    ULONGLONG GetPosition() const override;
    ULONGLONG GetLength() const override;
    void SetLength(ULONGLONG dwNewLen) override;

    FILE* m_pStream;

private:
    enum LastOp { opNone, opRead, opWrite };
    // A stream must be positioned between reading and writing; this does it.
    void Switch(LastOp next);
    // The next character, or -1 at the end of the file.
    int ReadChar();
    BOOL m_bBinary;
    LastOp m_lastOp;
};

// --- CMemFile ---

// A file in memory: a buffer of its own that grows by nGrowBytes at a time, or a
// buffer of the caller's (Attach). Unlike CFile, its misuse throws: seeking before
// the start (CFileException::badSeek), writing or growing past the end of a buffer
// that may not grow (nGrowBytes 0: CMemoryException), and locking a range
// (CNotSupportedException). Memory it grows into reads as zeros.
class AFX_CORE_API CMemFile : public CFile {
    DECLARE_DYNAMIC(CMemFile)
public:
    explicit CMemFile(UINT nGrowBytes = 1024);
    // The caller's buffer, which stays the caller's (see Attach).
    CMemFile(BYTE* lpBuffer, UINT nBufferSize, UINT nGrowBytes = 0);
    virtual ~CMemFile();

    // Works on the caller's buffer, which the file never frees. With nGrowBytes 0 the
    // buffer is the whole file, which cannot grow; otherwise the file starts empty
    // and grows by reallocating the buffer, which must then come from malloc.
    void Attach(BYTE* lpBuffer, UINT nBufferSize, UINT nGrowBytes = 0);
    // Hands the buffer to the caller (free it with free() if the file allocated it);
    // the file is empty afterwards. Read GetLength() first.
    BYTE* Detach();

    UINT Read(void* lpBuf, UINT nCount) override;
    void Write(const void* lpBuf, UINT nCount) override;
    // Memory is the store: nothing is pending.
    void Flush() override {}
    ULONGLONG Seek(LONGLONG lOff, UINT nFrom) override;
    ULONGLONG GetPosition() const override { return m_nPosition; }
    ULONGLONG GetLength() const override { return m_nFileSize; }
    void SetLength(ULONGLONG dwNewLen) override;
    void Close() override;
    void Abort() override { Close(); }
    // A memory file has no handle to duplicate: NULL, as for CStdioFile.
    CFile* Duplicate() const override { return NULL; }
    [[noreturn]] void LockRange(ULONGLONG dwPos, ULONGLONG dwCount) override;
    [[noreturn]] void UnlockRange(ULONGLONG dwPos, ULONGLONG dwCount) override;
    // The length, with zero times and no name.
    BOOL GetStatus(CFileStatus& rStatus) const override;
    using CFile::GetStatus;

protected:
    // The allocation a derived class may replace (malloc, realloc, free by default).
    virtual BYTE* Alloc(SIZE_T nBytes);
    virtual BYTE* Realloc(BYTE* lpMem, SIZE_T nBytes);
    virtual BYTE* Memcpy(BYTE* lpMemTarget, const BYTE* lpMemSource, SIZE_T nBytes);
    virtual void Free(BYTE* lpMem);
    // Makes the buffer at least dwNewLen bytes long, in steps of m_nGrowBytes.
    virtual void GrowFile(SIZE_T dwNewLen);

    UINT m_nGrowBytes;
    SIZE_T m_nPosition;
    SIZE_T m_nBufferSize;
    SIZE_T m_nFileSize;
    BYTE* m_lpBuffer;     // owned when m_bAutoDelete
    BOOL m_bAutoDelete;
};

// --- CFileFind ---

// Lists the entries of a folder that match a pattern. FindFile positions before
// the first match; each FindNextFile makes the next match current and returns
// non-zero while another match follows it, so the last match is current when it
// returns FALSE:
//     BOOL more = ff.FindFile(L"C:\\dir\\*.txt");
//     while (more) { more = ff.FindNextFile(); use(ff.GetFilePath()); }
// Before the first FindNextFile there is no current entry: the getters give empty
// strings, zero and FALSE.
class AFX_CORE_API CFileFind : public CObject {
    DECLARE_DYNAMIC(CFileFind)
public:
    CFileFind();
    virtual ~CFileFind();

    // pstrName defaults to "*.*"; FALSE when nothing matches.
    virtual BOOL FindFile(LPCTSTR pstrName = NULL, DWORD dwUnused = 0);
    virtual BOOL FindNextFile();
    void Close();

    ULONGLONG GetLength() const;
    virtual CString GetFileName() const;
    virtual CString GetFilePath() const;
    virtual CString GetFileTitle() const { return AfxFileTitleOfPath(GetFileName()); }
    virtual CString GetFileURL() const;
    // The full path of the searched folder, ending in a separator.
    virtual CString GetRoot() const;

    virtual BOOL GetLastWriteTime(FILETIME* pTimeStamp) const;
    virtual BOOL GetLastAccessTime(FILETIME* pTimeStamp) const;
    virtual BOOL GetCreationTime(FILETIME* pTimeStamp) const;
    virtual BOOL GetLastWriteTime(CTime& refTime) const;
    virtual BOOL GetLastAccessTime(CTime& refTime) const;
    virtual BOOL GetCreationTime(CTime& refTime) const;

    virtual BOOL IsDots() const;
    // TRUE when the current entry has any of the FILE_ATTRIBUTE_ bits of the mask.
    virtual BOOL MatchesMask(DWORD dwMask) const;
    BOOL IsReadOnly() const { return MatchesMask(FILE_ATTRIBUTE_READONLY); }
    BOOL IsDirectory() const { return MatchesMask(FILE_ATTRIBUTE_DIRECTORY); }
    BOOL IsCompressed() const { return MatchesMask(FILE_ATTRIBUTE_COMPRESSED); }
    BOOL IsSystem() const { return MatchesMask(FILE_ATTRIBUTE_SYSTEM); }
    BOOL IsHidden() const { return MatchesMask(FILE_ATTRIBUTE_HIDDEN); }
    BOOL IsTemporary() const { return MatchesMask(FILE_ATTRIBUTE_TEMPORARY); }
    BOOL IsNormal() const { return MatchesMask(FILE_ATTRIBUTE_NORMAL); }
    BOOL IsArchived() const { return MatchesMask(FILE_ATTRIBUTE_ARCHIVE); }

protected:
    virtual void CloseContext();

    HANDLE m_hContext;
    WIN32_FIND_DATAW m_found;   // the current entry, valid when m_bHaveFound
    WIN32_FIND_DATAW m_next;    // the entry after it, valid when m_bHaveNext
    BOOL m_bHaveFound;
    BOOL m_bHaveNext;
    CString m_strRoot;
};
