// Serialization of the base layer: CArchive, a buffered binary stream over a CFile in
// the byte layout of MFC archives (little-endian), and CArchiveException for its failures.
#pragma once

#include "afx.h"

class CDocument;

class AFX_CORE_API CArchiveException : public CException {
    DECLARE_DYNAMIC(CArchiveException)
public:
    enum {
        none,
        genericException,
        readOnly,    // written to an archive that loads
        endOfFile,   // read past the end of the data
        writeOnly,   // read from an archive that stores
        badIndex,    // an object or class reference that the archive never gave
        badClass,    // a class that is not registered, or not the one asked for
        badSchema,   // the class's schema differs and it is not VERSIONABLE_SCHEMA
        bufferFull,
        generic = genericException  // the older name
    };

    explicit CArchiveException(int cause = none, LPCTSTR lpszArchiveName = NULL)
        : m_cause(cause), m_strFileName(lpszArchiveName) {}
    BOOL GetErrorMessage(LPTSTR lpszError, UINT nMaxError, PUINT pnHelpContext = NULL) const override;

    int m_cause;
    CString m_strFileName;
};

[[noreturn]] AFX_CORE_API void AFXAPI AfxThrowArchiveException(int cause, LPCTSTR lpszArchiveName = NULL);

// A class whose schema carries this bit reads objects of other schemas too; its
// Serialize asks GetObjectSchema which one it is reading.
#define VERSIONABLE_SCHEMA (0x80000000)

// Reads (load) or writes (store) values, strings and objects through a CFile. Reading
// past the end, or data that does not make sense (a reference to nothing, an unknown
// class), throws a CArchiveException* and leaves the target of that extraction as it
// was; writing to a loading archive throws readOnly, reading from a storing one
// writeOnly. The archive never closes its file. Close (or the destructor, unless
// bNoFlushOnDelete) writes what is buffered; in the destructor a failure of that is
// swallowed, so call Close to see it.
//     CArchive ar(&file, CArchive::store); ar << n << str << pObject; ar.Close();
class AFX_CORE_API CArchive {
public:
    enum Mode { store = 0, load = 1, bNoFlushOnDelete = 2, bNoByteSwap = 4 };

    // pFile must outlive the archive; lpBuf (nBufSize bytes, the caller's) replaces the
    // archive's own buffer.
    CArchive(CFile* pFile, UINT nMode, int nBufSize = 4096, void* lpBuf = NULL);
    ~CArchive();
    CArchive(const CArchive&) = delete;
    CArchive& operator=(const CArchive&) = delete;

    BOOL IsLoading() const { return (m_nMode & load) != 0; }
    BOOL IsStoring() const { return (m_nMode & load) == 0; }
    BOOL IsByteSwapping() const { return FALSE; }
    // Loading: nothing read from the file is left unconsumed in the buffer. A memory
    // file counts as all buffer (as in MFC): its archive's buffer is empty at its end.
    BOOL IsBufferEmpty() const;
    CFile* GetFile() const { return m_pFile; }

    // Raw bytes. Read returns how many it got (fewer at the end, no exception).
    UINT Read(void* lpBuf, UINT nMax);
    void Write(const void* lpBuf, UINT nMax);
    // Storing: writes the buffer to the file. Loading: moves the file back to the first
    // byte the archive has not handed out yet.
    void Flush();
    // Flushes and lets go of the file (which stays open).
    void Close();
    // Lets go of the file without writing what is buffered.
    void Abort();

    // Text lines of TCHARs. WriteString writes the characters only (no terminator).
    void WriteString(LPCTSTR lpsz);
    // Reads up to nMax characters into lpsz (nMax + 1 long), stopping after "\n", "\r\n"
    // or "\r" and one more character; the line end is not stored. NULL at the end.
    LPTSTR ReadString(LPTSTR lpsz, UINT nMax);
    // The next line without its end; FALSE (and an empty string) at the end.
    BOOL ReadString(CString& rString);

    // Objects: a new class is written once (0xFFFF, schema, name), a new object after
    // its class, an object already written as a reference to it, NULL as 0.
    CObject* ReadObject(const CRuntimeClass* pClass);
    void WriteObject(const CObject* pOb);
    // Lets later references to pOb (written or read elsewhere) resolve to it.
    void MapObject(const CObject* pOb);
    void WriteClass(const CRuntimeClass* pClassRef);
    CRuntimeClass* ReadClass(const CRuntimeClass* pClassRefRequested = NULL, UINT* pSchema = NULL,
                             DWORD* pObTag = NULL);
    void SerializeClass(const CRuntimeClass* pClassRef);
    // The schema of the object being read, once: later calls give (UINT)-1.
    UINT GetObjectSchema();
    void SetObjectSchema(UINT nSchema) { m_nObjectSchema = nSchema; }
    // Room to reserve for the object maps, before the first object.
    void SetStoreParams(UINT nHashSize = 2053, UINT nBlockSize = 128);
    void SetLoadParams(UINT nGrowBy = 1024);

    // A count in 2, 6 or 14 bytes (0xFFFF and 0xFFFFFFFF escape to the longer form).
    DWORD_PTR ReadCount();
    void WriteCount(DWORD_PTR dwCount);

    CArchive& operator<<(BYTE by) { return Put(by); }
    CArchive& operator<<(WORD w) { return Put(w); }
    CArchive& operator<<(LONG l) { return Put(l); }
    CArchive& operator<<(DWORD dw) { return Put(dw); }
    CArchive& operator<<(float f) { return Put(f); }
    CArchive& operator<<(double d) { return Put(d); }
    CArchive& operator<<(LONGLONG dwdw) { return Put(dwdw); }
    CArchive& operator<<(ULONGLONG dwdw) { return Put(dwdw); }
    CArchive& operator<<(int i) { return Put((LONG)i); }
    CArchive& operator<<(short w) { return Put((WORD)w); }
    CArchive& operator<<(char ch) { return Put((BYTE)ch); }
    CArchive& operator<<(wchar_t ch) { return Put((WORD)ch); }
    CArchive& operator<<(unsigned u) { return Put((DWORD)u); }
    CArchive& operator<<(bool b) { return Put((BYTE)(b ? 1 : 0)); }
    CArchive& operator<<(SIZE size) { return *this << size.cx << size.cy; }
    CArchive& operator<<(POINT point) { return *this << point.x << point.y; }
    CArchive& operator<<(const RECT& rect) { return *this << rect.left << rect.top << rect.right << rect.bottom; }
    // Wide strings carry the 0xFF 0xFFFE marker; both forms are read into either type.
    CArchive& operator<<(const CStringW& str);
    CArchive& operator<<(const CStringA& str);
    // A bare character pointer would be written as a bool: name the string type.
    CArchive& operator<<(const wchar_t* lpsz) = delete;
    CArchive& operator<<(const char* lpsz) = delete;

    CArchive& operator>>(BYTE& by) { return Get(by); }
    CArchive& operator>>(WORD& w) { return Get(w); }
    CArchive& operator>>(LONG& l) { return Get(l); }
    CArchive& operator>>(DWORD& dw) { return Get(dw); }
    CArchive& operator>>(float& f) { return Get(f); }
    CArchive& operator>>(double& d) { return Get(d); }
    CArchive& operator>>(LONGLONG& dwdw) { return Get(dwdw); }
    CArchive& operator>>(ULONGLONG& dwdw) { return Get(dwdw); }
    CArchive& operator>>(int& i) { return GetAs<LONG>(i); }
    CArchive& operator>>(short& w) { return GetAs<WORD>(w); }
    CArchive& operator>>(char& ch) { return GetAs<BYTE>(ch); }
    CArchive& operator>>(wchar_t& ch) { return GetAs<WORD>(ch); }
    CArchive& operator>>(unsigned& u) { return GetAs<DWORD>(u); }
    CArchive& operator>>(bool& b);
    CArchive& operator>>(SIZE& size);
    CArchive& operator>>(POINT& point);
    CArchive& operator>>(RECT& rect);
    CArchive& operator>>(CStringW& str);
    CArchive& operator>>(CStringA& str);

    CString m_strFileName;
    CDocument* m_pDocument;  // not owned; for the host's own use

private:
    struct ObjectMaps;

    template <class T>
    CArchive& Put(T value) {
        if (!IsStoring()) AfxThrowArchiveException(CArchiveException::readOnly, m_strFileName);
        if ((size_t)(m_lpBufMax - m_lpBufCur) < sizeof(T)) FlushBuffer();
        memcpy(m_lpBufCur, &value, sizeof(T));
        m_lpBufCur += sizeof(T);
        return *this;
    }
    template <class T>
    CArchive& Get(T& value) {
        if ((size_t)(m_lpBufMax - m_lpBufCur) < sizeof(T) || !IsLoading()) Buffer(sizeof(T));
        memcpy(&value, m_lpBufCur, sizeof(T));
        m_lpBufCur += sizeof(T);
        return *this;
    }
    template <class Stored, class T>
    CArchive& GetAs(T& value) {
        Stored stored;
        Get(stored);
        value = (T)stored;
        return *this;
    }

    // Makes nBytes (at most the buffer's size) readable in the buffer, or throws.
    void Buffer(size_t nBytes);
    // Writes the buffer to the file and empties it.
    void FlushBuffer();
    void RequireFile() const;
    void WriteStringLength(ULONGLONG nLength, bool bWide);
    // The length of the string that follows, with the size of its characters.
    ULONGLONG ReadStringLength(UINT& nCharSize);
    template <class T>
    void ReadStringAs(CStringT<T>& str);
    // Reads the characters of a line (at most nMax) into line, and the character that
    // ended it into end: '\n', the one after a '\r', or 0. FALSE when the data ended
    // before any character of the line.
    BOOL ReadLine(std::wstring& line, size_t nMax, wchar_t& end);
    // Reads exactly nBytes into out, growing it only as the data arrives.
    void ReadExactly(std::string& out, ULONGLONG nBytes);
    void WriteReference(DWORD nIndex, DWORD dwClassBit);
    ObjectMaps& Maps();
    void CheckMapCount() const;

    CFile* m_pFile;  // not owned
    BOOL m_bMemoryFile;
    UINT m_nMode;
    BOOL m_bUserBuf;
    UINT m_nBufSize;
    BYTE* m_lpBufStart;  // owned unless m_bUserBuf
    BYTE* m_lpBufCur;
    BYTE* m_lpBufMax;    // loading: end of the bytes read; storing: end of the buffer
    UINT m_nObjectSchema;
    DWORD m_nMapCount;
    ObjectMaps* m_pMaps;  // owned; made with the first object or class
};

// Objects by pointer; DECLARE_SERIAL adds the extraction of a class's own pointers.
AFX_CORE_API CArchive& AFXAPI operator<<(CArchive& ar, const CObject* pOb);
AFX_CORE_API CArchive& AFXAPI operator>>(CArchive& ar, CObject*& pOb);
AFX_CORE_API CArchive& AFXAPI operator>>(CArchive& ar, const CObject*& pOb);

// Times as 64-bit seconds.
AFX_CORE_API CArchive& AFXAPI operator<<(CArchive& ar, CTime time);
AFX_CORE_API CArchive& AFXAPI operator>>(CArchive& ar, CTime& rtime);
AFX_CORE_API CArchive& AFXAPI operator<<(CArchive& ar, CTimeSpan timeSpan);
AFX_CORE_API CArchive& AFXAPI operator>>(CArchive& ar, CTimeSpan& rtimeSpan);

// The extraction of a class's own pointers (ar >> pMine) is defined in the class, so
// that classes of extension DLLs have it in their hosts too.
#define DECLARE_SERIAL(class_name) \
    DECLARE_DYNCREATE(class_name) \
    friend CArchive& AFXAPI operator>>(CArchive& ar, class_name*& pOb) { \
        pOb = (class_name*)ar.ReadObject(RUNTIME_CLASS(class_name)); \
        return ar; \
    }

#define IMPLEMENT_SERIAL(class_name, base_class_name, wSchema) \
    CObject* PASCAL class_name::CreateObject() { return new class_name; } \
    IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, wSchema, class_name::CreateObject)
