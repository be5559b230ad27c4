// CArchive: the buffer over the file, numbers, strings, text lines and counts, the
// class and object tags with their maps, and the archive form of a run-time class.
#include "afx.h"
#include "atlcomtime.h"
#include <algorithm>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

// Tags of the object stream. An index below kBigObjectTag takes one WORD (with
// kClassTag for a class); a larger one follows kBigObjectTag as a DWORD (with
// kBigClassTag), because a WORD class index of 0x7FFF would read as kNewClassTag.
const WORD kNullTag = 0;
// This word has the class bit set and reads as class index 0x7FFF once ReadClass splits it, so it
// must be recognised as a whole word before any index is taken from it.
const WORD kNewClassTag = 0xFFFF;
const WORD kClassTag = 0x8000;
const DWORD kBigClassTag = 0x80000000;
const WORD kBigObjectTag = 0x7FFF;
// Keeps each index clear of the kBigClassTag bit, so an index and its class bit can share one
// DWORD.
const DWORD kMaxMapCount = 0x3FFFFFFE;
const UINT kNoSchema = 0xFFFF;

// Buffer can gather no more bytes than the buffer holds. With a smaller buffer it would ask the
// file for zero bytes and report a false end of file.
const UINT kMinBufSize = 16;             // room for the largest value read at once
// A damaged length field then costs one small allocation before the end of the file is noticed,
// not gigabytes up front.
const size_t kFirstReadStep = 64 * 1024;  // strings grow by what really arrived

// The versionable flag lies outside the 16 bits that go into the stream, so it is stripped before
// a schema is compared with one that was read.
UINT PlainSchema(const CRuntimeClass* pClass) { return pClass->m_wSchema & ~VERSIONABLE_SCHEMA; }

}  // namespace

// Storing: every object and class written, by address, with its index. Loading: the
// objects and classes read, by index (0 is the null object), and the schemas read for
// versionable classes where they differ from the class's own.
struct CArchive::ObjectMaps {
    // Classes and objects share one numbering, so each entry records which it is. The flag must be
    // checked before p is cast back.
    struct Loaded {
        void* p;
        bool isClass;
    };
    // Keys are plain addresses. An object has to stay alive while the archive stores, or a new
    // object at the same address would be written as a reference to the old one.
    std::unordered_map<const void*, DWORD> stored;
    std::vector<Loaded> loaded;
    std::unordered_map<const CRuntimeClass*, UINT> schemas;
};

// --- buffer ---

CArchive::CArchive(CFile* pFile, UINT nMode, int nBufSize, void* lpBuf)
    : m_pDocument(NULL), m_pFile(pFile), m_bMemoryFile(FALSE), m_nMode(nMode), m_bUserBuf(FALSE),
      m_nBufSize((std::max)((UINT)(std::max)(nBufSize, 0), kMinBufSize)), m_lpBufStart(NULL),
      m_nObjectSchema((UINT)-1), m_nMapCount(0), m_pMaps(NULL) {
    // Thrown before anything is allocated, because the destructor does not run for a constructor
    // that throws.
    if (!pFile) AfxThrowInvalidArgException();
    m_strFileName = pFile->GetFilePath();
    m_bMemoryFile = pFile->IsKindOf(RUNTIME_CLASS(CMemFile));
    // A caller's buffer below 16 bytes is ignored and one is allocated instead, since m_nBufSize
    // was raised to 16 and would overrun it. A buffer that is used stays the caller's to free.
    if (lpBuf && nBufSize >= (int)kMinBufSize) {
        m_lpBufStart = (BYTE*)lpBuf;
        m_bUserBuf = TRUE;
    } else {
        m_lpBufStart = new BYTE[m_nBufSize];
    }
    m_lpBufCur = m_lpBufStart;
    // m_lpBufMax has two meanings: the end of the valid bytes when loading, so it starts with
    // none, and the end of the room when storing.
    m_lpBufMax = IsLoading() ? m_lpBufStart : m_lpBufStart + m_nBufSize;
}

CArchive::~CArchive() {
    // After Close or Abort the file pointer is null and nothing is flushed twice. With
    // bNoFlushOnDelete, bytes still in the buffer are dropped.
    if (m_pFile && !(m_nMode & bNoFlushOnDelete)) {
        try {
            Close();
        } catch (CException* e) {
            // An exception must not leave a destructor, so a failed last write is lost here.
            // Callers who need to know of it must call Close themselves.
            e->Delete();
        }
    }
    if (!m_bUserBuf) delete[] m_lpBufStart;
    delete m_pMaps;
}

// For a memory file this means the real end of the data. For other files it says only that the
// buffer is used up, though the file may hold more.
BOOL CArchive::IsBufferEmpty() const {
    if (m_lpBufCur != m_lpBufMax) return FALSE;
    return !m_bMemoryFile || !m_pFile || m_pFile->GetPosition() >= m_pFile->GetLength();
}

void CArchive::RequireFile() const {
    if (!m_pFile) AfxThrowArchiveException(CArchiveException::genericException, m_strFileName);
}

void CArchive::FlushBuffer() {
    RequireFile();
    // The pointer is reset only after the write returns. If it throws, the bytes stay buffered and
    // the next flush sends them again.
    if (m_lpBufCur > m_lpBufStart) m_pFile->Write(m_lpBufStart, (UINT)(m_lpBufCur - m_lpBufStart));
    m_lpBufCur = m_lpBufStart;
}

// Makes at least nBytes available in one piece at m_lpBufCur, or throws. nBytes must not exceed
// m_nBufSize. With 3 bytes left and 8 wanted in a 4096-byte buffer, the 3 move to the front and up
// to 4093 more are read behind them.
void CArchive::Buffer(size_t nBytes) {
    if (!IsLoading()) AfxThrowArchiveException(CArchiveException::writeOnly, m_strFileName);
    RequireFile();
    size_t have = (size_t)(m_lpBufMax - m_lpBufCur);
    if (have >= nBytes) return;
    memmove(m_lpBufStart, m_lpBufCur, have);
    m_lpBufCur = m_lpBufStart;
    m_lpBufMax = m_lpBufStart + have;
    while ((size_t)(m_lpBufMax - m_lpBufCur) < nBytes) {
        // Asks for all the free room, not just the missing bytes, so the next small values need no
        // file access. A short read just goes round the loop again.
        UINT got = m_pFile->Read(m_lpBufMax, (UINT)(m_lpBufStart + m_nBufSize - m_lpBufMax));
        if (got == 0) AfxThrowArchiveException(CArchiveException::endOfFile, m_strFileName);
        m_lpBufMax += got;
    }
}

// Returns fewer than nMax bytes only when the file gives no more; it does not throw for that, so
// callers compare the count. With a 4096-byte buffer holding 100 bytes, a request for 10000 copies
// the 100 and reads the other 9900 straight into lpBuf.
UINT CArchive::Read(void* lpBuf, UINT nMax) {
    if (!IsLoading()) AfxThrowArchiveException(CArchiveException::writeOnly, m_strFileName);
    if (nMax == 0) return 0;
    if (!lpBuf) AfxThrowInvalidArgException();
    RequireFile();
    BYTE* out = (BYTE*)lpBuf;
    UINT done = 0;
    while (done < nMax) {
        UINT buffered = (UINT)(m_lpBufMax - m_lpBufCur);
        if (buffered > 0) {
            UINT n = (std::min)(buffered, nMax - done);
            memcpy(out + done, m_lpBufCur, n);
            m_lpBufCur += n;
            done += n;
        } else if (nMax - done >= m_nBufSize) {
            // The buffer is empty at this point, so reading past it keeps the bytes in order.
            UINT got = m_pFile->Read(out + done, nMax - done);
            if (got == 0) break;
            done += got;
        } else {
            // Emptied before the read, so that a read that throws or returns nothing does not
            // leave old bytes to be taken as new ones.
            m_lpBufCur = m_lpBufMax = m_lpBufStart;
            UINT got = m_pFile->Read(m_lpBufStart, m_nBufSize);
            if (got == 0) break;
            m_lpBufMax += got;
        }
    }
    return done;
}

void CArchive::Write(const void* lpBuf, UINT nMax) {
    if (!IsStoring()) AfxThrowArchiveException(CArchiveException::readOnly, m_strFileName);
    if (nMax == 0) return;
    if (!lpBuf) AfxThrowInvalidArgException();
    // Earlier bytes must reach the file first. With 4000 of 4096 bytes used, a 200-byte write
    // flushes the 4000 and then buffers the 200.
    if (nMax > (UINT)(m_lpBufMax - m_lpBufCur)) {
        FlushBuffer();
        // The buffer is empty after the flush, so a block that would fill it can go directly to
        // the file without breaking the order.
        if (nMax >= m_nBufSize) {
            m_pFile->Write(lpBuf, nMax);
            return;
        }
    }
    memcpy(m_lpBufCur, lpBuf, nMax);
    m_lpBufCur += nMax;
}

void CArchive::Flush() {
    RequireFile();
    if (IsStoring()) {
        FlushBuffer();
        return;
    }
    // The file is ahead of what the archive's user has consumed. After 4096 bytes were buffered
    // and 100 taken, it goes back 3996, so that whoever uses the file next starts at the first
    // unread byte.
    if (m_lpBufMax != m_lpBufCur) m_pFile->Seek(-(LONGLONG)(m_lpBufMax - m_lpBufCur), CFile::current);
    m_lpBufCur = m_lpBufMax = m_lpBufStart;
}

void CArchive::Close() {
    // If Flush throws, Abort is not reached and the archive stays attached to its file. A second
    // Close after a successful one skips this step.
    if (m_pFile) Flush();
    Abort();
}

// With no file and an empty buffer, every later use throws (RequireFile).
void CArchive::Abort() {
    // The file is let go but not closed; it belongs to the caller. Bytes not yet flushed are
    // discarded.
    m_pFile = NULL;
    m_lpBufCur = m_lpBufMax = m_lpBufStart;
}

// --- values ---

CArchive& CArchive::operator>>(bool& b) {
    // Read as a byte and compared, so that a stored value other than 0 or 1 still gives a proper
    // bool.
    BYTE by;
    Get(by);
    b = by != 0;
    return *this;
}

CArchive& CArchive::operator>>(SIZE& size) {
    // Both parts are read into locals first, so a read that throws half-way leaves the caller's
    // value untouched. The point and rectangle forms do the same.
    LONG cx, cy;
    *this >> cx >> cy;
    size.cx = cx;
    size.cy = cy;
    return *this;
}

CArchive& CArchive::operator>>(POINT& point) {
    LONG x, y;
    *this >> x >> y;
    point.x = x;
    point.y = y;
    return *this;
}

CArchive& CArchive::operator>>(RECT& rect) {
    LONG l, t, r, b;
    *this >> l >> t >> r >> b;
    SetRect(&rect, l, t, r, b);
    return *this;
}

// Each width reserves its highest value as the escape to the next. 65534 takes one WORD; 65535
// takes 0xFFFF and then a DWORD, 6 bytes in all; from 0xFFFFFFFF on it is 14 bytes.
void CArchive::WriteCount(DWORD_PTR dwCount) {
    if (dwCount < 0xFFFF) {
        *this << (WORD)dwCount;
        return;
    }
    *this << (WORD)0xFFFF;
    if ((ULONGLONG)dwCount < 0xFFFFFFFF) {
        *this << (DWORD)dwCount;
        return;
    }
    *this << (DWORD)0xFFFFFFFF << (ULONGLONG)dwCount;
}

DWORD_PTR CArchive::ReadCount() {
    WORD w;
    *this >> w;
    if (w != 0xFFFF) return w;
    DWORD dw;
    *this >> dw;
    if (dw != 0xFFFFFFFF) return dw;
    ULONGLONG qw;
    *this >> qw;
    // In a 32-bit process DWORD_PTR has 32 bits, and a larger count would be silently cut down to
    // a wrong one.
    if (qw > (ULONGLONG)(DWORD_PTR)-1) AfxThrowArchiveException(CArchiveException::genericException, m_strFileName);
    return (DWORD_PTR)qw;
}

// --- strings ---

// A length below 0xFF takes a byte; 0xFF escapes to a WORD, 0xFFFF to a DWORD and
// 0xFFFFFFFF to a 64-bit length. Wide strings start with 0xFF 0xFFFE.
void CArchive::WriteStringLength(ULONGLONG nLength, bool bWide) {
    // The wide mark comes before the whole length, which then starts again from the byte form. A
    // wide string of 5 characters begins with the bytes FF FE FF 05, a narrow one with just 05.
    if (bWide) *this << (BYTE)0xFF << (WORD)0xFFFE;
    // The WORD form stops below 0xFFFE, because a narrow length of 65534 written as a WORD would
    // read back as the wide mark; it goes out as a DWORD instead.
    if (nLength < 0xFF) {
        *this << (BYTE)nLength;
    } else if (nLength < 0xFFFE) {
        *this << (BYTE)0xFF << (WORD)nLength;
    } else if (nLength < 0xFFFFFFFF) {
        *this << (BYTE)0xFF << (WORD)0xFFFF << (DWORD)nLength;
    } else {
        *this << (BYTE)0xFF << (WORD)0xFFFF << (DWORD)0xFFFFFFFF << nLength;
    }
}

// Returns the length in characters and sets nCharSize to 1 or 2. The caller multiplies the two to
// get the bytes that follow.
ULONGLONG CArchive::ReadStringLength(UINT& nCharSize) {
    nCharSize = 1;
    BYTE b;
    *this >> b;
    if (b < 0xFF) return b;
    WORD w;
    *this >> w;
    if (w == 0xFFFE) {
        // After the mark the length begins afresh, so a new byte is read, and a new WORD if that
        // byte is 0xFF too. Both kinds then share the wider forms below.
        nCharSize = 2;
        *this >> b;
        if (b < 0xFF) return b;
        *this >> w;
    }
    if (w < 0xFFFF) return w;
    DWORD dw;
    *this >> dw;
    if (dw < 0xFFFFFFFF) return dw;
    ULONGLONG qw;
    *this >> qw;
    return qw;
}

void CArchive::ReadExactly(std::string& out, ULONGLONG nBytes) {
    out.clear();
    while (out.size() < nBytes) {
        size_t at = out.size();
        // The first step is at most 64 KB and later ones at most double the size: 64 KB, 64 KB,
        // 128 KB, 256 KB. ReadStringAs limits a string to INT_MAX characters of at most two bytes,
        // so a step fits the UINT that Read takes.
        size_t step = (size_t)(std::min)(nBytes - at, (ULONGLONG)(std::max)(kFirstReadStep, at));
        out.resize(at + step);
        if (Read(&out[at], (UINT)step) != step) AfxThrowArchiveException(CArchiveException::endOfFile, m_strFileName);
    }
}

// The width in the stream decides how the bytes are read, not the type of str. A wide string can
// be read into a narrow CString and the other way round, with the CStringT constructor converting.
template <class T>
void CArchive::ReadStringAs(CStringT<T>& str) {
    UINT nCharSize;
    ULONGLONG nLength = ReadStringLength(nCharSize);
    // CStringT counts in int, so a longer length could not be passed on.
    if (nLength > INT_MAX) AfxThrowArchiveException(CArchiveException::genericException, m_strFileName);
    std::string bytes;
    ReadExactly(bytes, nLength * nCharSize);
    if (nCharSize == 1) {
        str = CStringT<T>(bytes.data(), (int)nLength);
        return;
    }
    // Copied into wchar_t storage rather than cast, because the char buffer is not promised to be
    // aligned for wide characters.
    std::wstring wide(nLength, L'\0');
    memcpy(&wide[0], bytes.data(), bytes.size());
    str = CStringT<T>(wide.data(), (int)nLength);
}

CArchive& CArchive::operator<<(const CStringW& str) {
    WriteStringLength((ULONGLONG)str.GetLength(), true);
    // The length went out in characters, but Write counts bytes. The terminator is not stored.
    Write(str.GetString(), (UINT)str.GetLength() * sizeof(wchar_t));
    return *this;
}

CArchive& CArchive::operator<<(const CStringA& str) {
    WriteStringLength((ULONGLONG)str.GetLength(), false);
    Write(str.GetString(), (UINT)str.GetLength());
    return *this;
}

CArchive& CArchive::operator>>(CStringW& str) {
    ReadStringAs(str);
    return *this;
}

CArchive& CArchive::operator>>(CStringA& str) {
    ReadStringAs(str);
    return *this;
}

// --- text lines ---

void CArchive::WriteString(LPCTSTR lpsz) {
    if (!lpsz) AfxThrowInvalidArgException();
    // Neither a terminator nor a line end is added. Text meant for ReadString has to carry its own
    // line break.
    Write(lpsz, (UINT)wcslen(lpsz) * sizeof(TCHAR));
}

// Appends to line until a line end, nMax characters or the end of the file. FALSE means that the
// file ended with nothing read. end stays 0 unless a line end was met, which is how callers tell a
// full buffer from a complete line.
BOOL CArchive::ReadLine(std::wstring& line, size_t nMax, wchar_t& end) {
    end = 0;
    try {
        while (line.size() < nMax) {
            wchar_t ch;
            *this >> ch;
            if (ch == L'\n' || ch == L'\r') {
                // Takes the character after the '\r', so end is '\n' for a normal pair. If the
                // file ends right after the '\r', the read throws and end stays 0.
                if (ch == L'\r') *this >> ch;
                end = ch;
                return TRUE;
            }
            line += ch;
        }
    } catch (CArchiveException* e) {
        // Other failures go on to the caller with the same exception object, so it must not be
        // deleted here.
        if (e->m_cause != CArchiveException::endOfFile) throw;
        e->Delete();
        // A last line without a line break still counts as read.
        return !line.empty();
    }
    return TRUE;
}

LPTSTR CArchive::ReadString(LPTSTR lpsz, UINT nMax) {
    if (!lpsz) AfxThrowInvalidArgException();
    std::wstring line;
    wchar_t end;
    if (!ReadLine(line, nMax, end)) return NULL;
    // ReadLine stops at nMax characters and the terminator comes after them, so lpsz needs room
    // for nMax + 1. When NULL is returned, nothing has been written to it.
    memcpy(lpsz, line.data(), line.size() * sizeof(TCHAR));
    lpsz[line.size()] = 0;
    return lpsz;
}

// A '\r' followed by anything but '\n' keeps that character at the end of the line,
// as MFC's archives read it.
BOOL CArchive::ReadString(CString& rString) {
    rString.Empty();
    std::wstring line;
    wchar_t end;
    BOOL read = ReadLine(line, (size_t)-1, end);
    // For the text ab, '\r', cd this gives abc, and the next line begins at d.
    if (end && end != L'\n') line += end;
    rString = CString(line.data(), (int)line.size());
    return read;
}

// --- classes and objects ---

CArchive::ObjectMaps& CArchive::Maps() {
    // Made at first use, so an archive without objects or classes has no maps. Entry 0 stands for
    // the null object, which makes 1 the first index given out, when storing as well.
    if (!m_pMaps) {
        m_pMaps = new ObjectMaps;
        m_pMaps->loaded.push_back({NULL, false});
        m_nMapCount = 1;
    }
    return *m_pMaps;
}

void CArchive::CheckMapCount() const {
    if (m_nMapCount >= kMaxMapCount) AfxThrowArchiveException(CArchiveException::badIndex, m_strFileName);
}

void CArchive::SetStoreParams(UINT nHashSize, UINT nBlockSize) {
    (void)nBlockSize;
    // Only a size hint, which does not affect what is written.
    if (IsStoring()) Maps().stored.reserve(nHashSize);
}

void CArchive::SetLoadParams(UINT nGrowBy) {
    if (IsLoading()) Maps().loaded.reserve(Maps().loaded.size() + nGrowBy);
}

UINT CArchive::GetObjectSchema() {
    UINT nSchema = m_nObjectSchema;
    // The schema can be fetched once; a second call gives (UINT)-1. A Serialize that needs it in
    // more than one place must keep the value.
    m_nObjectSchema = (UINT)-1;
    return nSchema;
}

// Gives an object an index without writing or reading anything. The storing and loading sides must
// call it at the same point in the stream, or every later index is off by one.
void CArchive::MapObject(const CObject* pOb) {
    ObjectMaps& maps = Maps();
    if (!pOb) return;
    CheckMapCount();
    if (IsStoring()) {
        maps.stored[pOb] = m_nMapCount++;
    } else {
        maps.loaded.push_back({(void*)pOb, false});
        ++m_nMapCount;
    }
}

// Class 5 becomes the WORD 0x8005 and object 5 the WORD 0x0005. Object 0x7FFF becomes the WORD
// 0x7FFF followed by the DWORD 0x00007FFF.
void CArchive::WriteReference(DWORD nIndex, DWORD dwClassBit) {
    if (nIndex < kBigObjectTag) {
        *this << (WORD)(nIndex | (dwClassBit ? kClassTag : 0));
    } else {
        *this << kBigObjectTag << (DWORD)(nIndex | dwClassBit);
    }
}

void CArchive::WriteClass(const CRuntimeClass* pClassRef) {
    if (!IsStoring()) AfxThrowArchiveException(CArchiveException::readOnly, m_strFileName);
    if (!pClassRef) AfxThrowInvalidArgException();
    // A class without DECLARE_SERIAL could not be read back.
    if (PlainSchema(pClassRef) == kNoSchema) AfxThrowNotSupportedException();
    ObjectMaps& maps = Maps();
    auto known = maps.stored.find(pClassRef);
    if (known != maps.stored.end()) {
        WriteReference(known->second, kBigClassTag);
        return;
    }
    CheckMapCount();
    *this << kNewClassTag;
    pClassRef->Store(*this);
    // Numbered after its description is written, just as ReadClass numbers it after loading. The
    // two orders must stay the same.
    maps.stored[pClassRef] = m_nMapCount++;
}

void CArchive::WriteObject(const CObject* pOb) {
    if (!IsStoring()) AfxThrowArchiveException(CArchiveException::readOnly, m_strFileName);
    if (!pOb) {
        *this << kNullTag;
        return;
    }
    ObjectMaps& maps = Maps();
    auto known = maps.stored.find(pOb);
    if (known != maps.stored.end()) {
        WriteReference(known->second, 0);
        return;
    }
    // The class takes its index before the object does. In a fresh archive the first object's
    // class gets 1 and the object 2; a second object of that class gets 3.
    WriteClass(pOb->GetRuntimeClass());
    CheckMapCount();
    // Entered before Serialize runs, so that an object that leads back to itself is written as a
    // reference and does not recurse without end.
    maps.stored[pOb] = m_nMapCount++;
    const_cast<CObject*>(pOb)->Serialize(*this);
}

// Reads one tag. A class tag gives the class; an object tag gives NULL with the index in *pObTag,
// which is how ReadObject tells a new object from a reference. Without pObTag an object tag is an
// error.
CRuntimeClass* CArchive::ReadClass(const CRuntimeClass* pClassRefRequested, UINT* pSchema, DWORD* pObTag) {
    if (!IsLoading()) AfxThrowArchiveException(CArchiveException::writeOnly, m_strFileName);
    if (pClassRefRequested && PlainSchema(pClassRefRequested) == kNoSchema) AfxThrowNotSupportedException();
    ObjectMaps& maps = Maps();
    WORD wTag;
    *this >> wTag;
    DWORD obTag;
    // Both forms end up as a DWORD with the class bit on top, so the WORD 0x8005 becomes
    // 0x80000005.
    if (wTag == kBigObjectTag) *this >> obTag;
    else obTag = ((DWORD)(wTag & kClassTag) << 16) | (wTag & ~kClassTag);
    if (!(obTag & kBigClassTag)) {
        if (!pObTag) AfxThrowArchiveException(CArchiveException::badIndex, m_strFileName);
        *pObTag = obTag;
        return NULL;
    }

    CRuntimeClass* pClassRef;
    UINT nSchema;
    // Tests the word itself, because obTag is 0x80007FFF both for a new class and for a reference
    // to class 0x7FFF in the long form.
    if (wTag == kNewClassTag) {
        pClassRef = CRuntimeClass::Load(*this, &nSchema);
        if (!pClassRef) AfxThrowArchiveException(CArchiveException::badClass, m_strFileName);
        if (nSchema != PlainSchema(pClassRef)) {
            if (!(pClassRef->m_wSchema & VERSIONABLE_SCHEMA)) {
                AfxThrowArchiveException(CArchiveException::badSchema, m_strFileName);
            }
            // Kept because later references to this class carry only its index, and their objects
            // were stored with the same old schema.
            maps.schemas[pClassRef] = nSchema;
        }
        CheckMapCount();
        maps.loaded.push_back({pClassRef, true});
        ++m_nMapCount;
    } else {
        DWORD nIndex = obTag & ~kBigClassTag;
        // The index comes from the stream, so it must lie within the list and name a class before
        // the pointer is used as one.
        if (nIndex >= maps.loaded.size() || !maps.loaded[nIndex].isClass) {
            AfxThrowArchiveException(CArchiveException::badIndex, m_strFileName);
        }
        pClassRef = (CRuntimeClass*)maps.loaded[nIndex].p;
        auto read = maps.schemas.find(pClassRef);
        nSchema = read != maps.schemas.end() ? read->second : PlainSchema(pClassRef);
    }
    if (pClassRefRequested && !pClassRef->IsDerivedFrom(pClassRefRequested)) {
        AfxThrowArchiveException(CArchiveException::badClass, m_strFileName);
    }
    // A caller that passes no pSchema, such as SerializeClass, finds the schema through
    // GetObjectSchema instead.
    if (pSchema) *pSchema = nSchema;
    else m_nObjectSchema = nSchema;
    return pClassRef;
}

void CArchive::SerializeClass(const CRuntimeClass* pClassRef) {
    if (IsStoring()) WriteClass(pClassRef);
    else ReadClass(pClassRef);
}

// An object whose Serialize fails stays with whoever already refers to it (the
// archive's map, its own members): it is not deleted here.
CObject* CArchive::ReadObject(const CRuntimeClass* pClassRefRequested) {
    if (!IsLoading()) AfxThrowArchiveException(CArchiveException::writeOnly, m_strFileName);
    UINT nSchema = 0;
    DWORD obTag = 0;
    CRuntimeClass* pClassRef = ReadClass(pClassRefRequested, &nSchema, &obTag);
    ObjectMaps& maps = Maps();
    // No class means a reference or null. Tag 0 leads to the null entry, so a stored null pointer
    // comes back as NULL.
    if (!pClassRef) {
        if (obTag >= maps.loaded.size() || maps.loaded[obTag].isClass) {
            AfxThrowArchiveException(CArchiveException::badIndex, m_strFileName);
        }
        CObject* pOb = (CObject*)maps.loaded[obTag].p;
        // A reference can name any object read so far, so its type is checked here; for a new
        // object ReadClass has already done it.
        if (pOb && pClassRefRequested && !pOb->IsKindOf(pClassRefRequested)) {
            AfxThrowArchiveException(CArchiveException::badClass, m_strFileName);
        }
        return pOb;
    }
    CheckMapCount();
    CObject* pOb = pClassRef->CreateObject();
    if (!pOb) AfxThrowArchiveException(CArchiveException::badClass, m_strFileName);
    // Entered before Serialize, matching WriteObject, so that references back to this object from
    // its own members resolve. They then see an object that is not yet fully read.
    maps.loaded.push_back({pOb, false});
    ++m_nMapCount;
    // Serialize may read further objects, each setting its own schema. The outer value is put
    // back, so an object that has not yet asked for its schema still gets the right one
    // afterwards.
    UINT nSchemaOuter = m_nObjectSchema;
    m_nObjectSchema = nSchema;
    pOb->Serialize(*this);
    m_nObjectSchema = nSchemaOuter;
    return pOb;
}

void CRuntimeClass::Store(CArchive& ar) const {
    WORD nLength = (WORD)strlen(m_lpszClassName);
    ar << (WORD)m_wSchema << nLength;
    ar.Write(m_lpszClassName, nLength);
}

CRuntimeClass* PASCAL CRuntimeClass::Load(CArchive& ar, UINT* pwSchemaNum) {
    WORD wSchema, nLength;
    ar >> wSchema >> nLength;
    std::string name(nLength, '\0');
    if (ar.Read(&name[0], nLength) != nLength) AfxThrowArchiveException(CArchiveException::endOfFile, ar.m_strFileName);
    if (pwSchemaNum) *pwSchemaNum = wSchema;
    // c_str would end at an embedded zero and could match a different, shorter class name. Such a
    // name gives NULL, which ReadClass reports as badClass.
    return name.find('\0') == std::string::npos ? FromName(name.c_str()) : NULL;
}

CArchive& AFXAPI operator<<(CArchive& ar, const CObject* pOb) {
    ar.WriteObject(pOb);
    return ar;
}

CArchive& AFXAPI operator>>(CArchive& ar, CObject*& pOb) {
    // No class is requested, so any serializable object is accepted. Code that expects a certain
    // type must check it before casting.
    pOb = ar.ReadObject(NULL);
    return ar;
}

CArchive& AFXAPI operator>>(CArchive& ar, const CObject*& pOb) {
    pOb = ar.ReadObject(NULL);
    return ar;
}

// --- times ---

namespace {

template <class Time>
CArchive& ReadSeconds(CArchive& ar, Time& rTime) {
    LONGLONG seconds;
    ar >> seconds;
    rTime = Time(seconds);
    return ar;
}

// An OLE date or span is its status as a LONG and then its value. A status the types
// do not know reads as invalid.
template <class Status, class Value>
CArchive& ReadStatusAndValue(CArchive& ar, Status& rStatus, Value& rValue, LONG lowest) {
    LONG status;
    // Status and value are both read before either is assigned, so a failed read leaves the target
    // as it was.
    Value value;
    ar >> status >> value;
    // The lowest allowed status differs: dates start at error, spans at valid. A span stored with
    // a status below valid therefore reads as invalid.
    rStatus = (Status)(status >= lowest && status <= COleDateTime::null ? status : COleDateTime::invalid);
    rValue = value;
    return ar;
}

}  // namespace

CArchive& AFXAPI operator<<(CArchive& ar, CTime time) { return ar << (LONGLONG)time.GetTime(); }

CArchive& AFXAPI operator>>(CArchive& ar, CTime& rtime) { return ReadSeconds(ar, rtime); }

CArchive& AFXAPI operator<<(CArchive& ar, CTimeSpan timeSpan) { return ar << (LONGLONG)timeSpan.GetTimeSpan(); }

CArchive& AFXAPI operator>>(CArchive& ar, CTimeSpan& rtimeSpan) { return ReadSeconds(ar, rtimeSpan); }

CArchive& CTime::Serialize64(CArchive& ar) { return ar.IsStoring() ? ar << *this : ar >> *this; }

CArchive& CTimeSpan::Serialize64(CArchive& ar) { return ar.IsStoring() ? ar << *this : ar >> *this; }

// The value is written whatever the status is, so the reader can take the same number of bytes for
// an invalid or null date.
CArchive& AFXAPI operator<<(CArchive& ar, COleDateTime dateSrc) { return ar << (LONG)dateSrc.m_status << dateSrc.m_dt; }

CArchive& AFXAPI operator>>(CArchive& ar, COleDateTime& dateSrc) {
    return ReadStatusAndValue(ar, dateSrc.m_status, dateSrc.m_dt, COleDateTime::error);
}

CArchive& AFXAPI operator<<(CArchive& ar, COleDateTimeSpan dateSpanSrc) {
    return ar << (LONG)dateSpanSrc.m_status << dateSpanSrc.m_span;
}

CArchive& AFXAPI operator>>(CArchive& ar, COleDateTimeSpan& dateSpanSrc) {
    return ReadStatusAndValue(ar, dateSpanSrc.m_status, dateSpanSrc.m_span, COleDateTimeSpan::valid);
}
