// CStringT: the counted string of the base layer, as CString (wide), CStringA (8-bit)
// and CStringW. Formatting goes through the Microsoft C runtime's formatter.
#pragma once

#include "afxver_.h"
#include <algorithm>
#include <string>
#include <string_view>
#include <stdlib.h>
#include <type_traits>
#include <string.h>
#include <wchar.h>
#include <oleauto.h>

// Formatting and resource helpers implemented in the layer's DLL.
AFX_CORE_API int AfxStringFormatCount(const wchar_t* fmt, va_list args);
AFX_CORE_API int AfxStringFormatCount(const char* fmt, va_list args);
AFX_CORE_API int AfxStringFormat(wchar_t* buf, size_t count, const wchar_t* fmt, va_list args);
// The count is the room in characters including the terminator; AppendFormatV passes n + 1 for a
// text of n.
AFX_CORE_API int AfxStringFormat(char* buf, size_t count, const char* fmt, va_list args);
AFX_CORE_API void AfxStringUpper(wchar_t* s);
// Works in place on a zero-terminated text, so the caller must own the buffer; MakeUpper calls
// MakeUnique first for that reason.
AFX_CORE_API void AfxStringUpper(char* s);
AFX_CORE_API void AfxStringLower(wchar_t* s);
AFX_CORE_API void AfxStringLower(char* s);
AFX_CORE_API int AfxStringCompareNoCase(const wchar_t* a, const wchar_t* b);
AFX_CORE_API int AfxStringCompareNoCase(const char* a, const char* b);
AFX_CORE_API int AfxStringCollate(const wchar_t* a, const wchar_t* b);
AFX_CORE_API int AfxStringCollate(const char* a, const char* b);
// Loads string resource nID from the resource chain (host first, then the
// extension libraries). Returns FALSE, with the text emptied, when none has it.
AFX_CORE_API BOOL AfxLoadStringResource(UINT nID, std::wstring& text);
AFX_CORE_API std::wstring AfxConvertToWide(const char* s, int len);
// String buffers: a header followed by the characters. The empty string of every
// module is one shared, never-freed buffer of the layer.
AFX_CORE_API void* AfxStringAllocData(size_t bytes);
// Takes the pointer to the header, as AfxStringAllocData returned it, not the pointer to the
// characters.
AFX_CORE_API void AfxStringFreeData(void* data);
// Returns the address of the characters, with a header in front of them, because Header() steps
// back from it like from any other text.
AFX_CORE_API void* AfxStringEmptyChars();
AFX_CORE_API std::string AfxConvertToNarrow(const wchar_t* s, int len);
// String nID of one module only; FALSE, with the text emptied, when it has none.
AFX_CORE_API BOOL AfxLoadStringFrom(HINSTANCE hInstance, UINT nID, std::wstring& text);
// The system's message formatter (%1, %2!d! inserts) over a va_list.
AFX_CORE_API BOOL AfxStringFormatMessage(const wchar_t* fmt, va_list* args, std::wstring& out);
AFX_CORE_API BOOL AfxStringFormatMessage(const char* fmt, va_list* args, std::string& out);
[[noreturn]] AFX_CORE_API void AFXAPI AfxThrowInvalidArgException();

namespace afx_detail {
// A null pointer counts as length 0, so constructors can pass one on without a test of their own.
inline size_t StrLen(const wchar_t* s) { return s ? wcslen(s) : 0; }
inline size_t StrLen(const char* s) { return s ? strlen(s) : 0; }
inline int StrCmp(const wchar_t* a, const wchar_t* b) { return wcscmp(a, b); }
inline int StrCmp(const char* a, const char* b) { return strcmp(a, b); }
inline bool IsSpace(wchar_t c) { return iswspace(c) != 0; }
// Accepts the blank and the control characters from tab to carriage return, whatever the locale;
// bytes above the ASCII range never count as space, unlike in the wide version, which asks the C
// runtime.
inline bool IsSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
inline void Convert(std::wstring& out, const char* s, int len) { out = AfxConvertToWide(s, len); }
inline void Convert(std::string& out, const wchar_t* s, int len) { out = AfxConvertToNarrow(s, len); }
// The overload without a conversion lets AllocSysString use the same call for both character
// types.
inline void Convert(std::wstring& out, const wchar_t* s, int len) { out.assign(s, (size_t)len); }
}  // namespace afx_detail

// An object is a single pointer to characters, never null, with a header holding count, length and
// room just before them. Copying shares the buffer and raises its count; code that writes must
// first obtain a buffer of its own through MakeUnique, Assign or Append, or the change would show
// in all sharers. The length is stored, so the text may contain zeros, and a terminator is kept
// after it for C functions.
template <class T>
class CStringT {
public:
    typedef T XCHAR;
    typedef const T* PCXSTR;
    typedef T* PXSTR;
    // The other character type, converted with the ANSI code page.
    typedef typename std::conditional<sizeof(T) == 2, char, wchar_t>::type YCHAR;

    CStringT() : m_psz(EmptyChars()) {}
    // The pointer has to refer to the empty string before the assignment runs, since the
    // assignment reads and releases the current buffer.
    CStringT(const CStringT& s) : m_psz(EmptyChars()) { *this = s; }
    // A locked buffer stays with its string (its owner holds a pointer into it): moving
    // from or into a locked string copies (still noexcept, so containers move strings).
    CStringT(CStringT&& s) noexcept : m_psz(EmptyChars()) {
        // The name s is an lvalue here, so the assignment below is the copying one and s keeps its
        // locked buffer.
        if (s.IsLocked()) {
            *this = s;
        } else {
            // The buffer changes hands with its count untouched, and s must then be pointed at the
            // empty string, or both destructors would release it.
            m_psz = s.m_psz;
            s.m_psz = EmptyChars();
        }
    }
    // A MAKEINTRESOURCE(id) pointer loads string resource id.
    CStringT(const T* s) : m_psz(EmptyChars()) {
        // Null fails this test and reaches Assign with length 0, which leaves the string empty.
        if (s && IS_INTRESOURCE(s)) LoadString(LOWORD((ULONG_PTR)s));
        else Assign(s, (int)afx_detail::StrLen(s));
    }
    // The text needs no terminator and may contain zeros; a null pointer or a length below 1 gives
    // the empty string.
    CStringT(const T* s, int len) : m_psz(EmptyChars()) { if (s && len > 0) Assign(s, len); }
    CStringT(const YCHAR* s) : m_psz(EmptyChars()) {
        if (s && IS_INTRESOURCE(s)) LoadString(LOWORD((ULONG_PTR)s));
        else AssignOther(s, (int)afx_detail::StrLen(s));
    }
    CStringT(const YCHAR* s, int len) : m_psz(EmptyChars()) { if (s && len > 0) AssignOther(s, len); }
    CStringT(const CStringT<YCHAR>& s) : m_psz(EmptyChars()) { AssignOther(s.GetString(), s.GetLength()); }
    CStringT(T ch, int repeat = 1) : m_psz(EmptyChars()) {
        if (repeat > 0) {
            // This already sets the length and the terminator, so the loop only has to fill in the
            // characters.
            T* p = GetBufferSetLength(repeat);
            for (int i = 0; i < repeat; ++i) p[i] = ch;
        }
    }
    explicit CStringT(const std::basic_string<T>& s) : m_psz(EmptyChars()) { Assign(s.data(), (int)s.size()); }
    ~CStringT() { Release(); }

    CStringT& operator=(const CStringT& s) {
        // Equal pointers mean self-assignment, two strings already sharing a buffer, or two empty
        // ones; nothing has to change in any of these cases.
        if (m_psz == s.m_psz) return *this;
        if (s.IsLocked() || IsLocked()) {
            // A locked buffer is never shared.
            CStringT keep(s.m_psz, s.GetLength());
            // Assign writes into a locked buffer when the text fits, and carries the lock over to
            // the new buffer when it does not.
            Assign(keep.m_psz, keep.GetLength());
        } else {
            // The count goes up before this string points at the buffer, so each holder is
            // counted: a buffer with one owner goes from 1 to 2. The empty string's negative count
            // stays as it is.
            s.AddRef();
            Release();
            m_psz = s.m_psz;
        }
        return *this;
    }
    CStringT& operator=(CStringT&& s) noexcept {
        if (s.IsLocked() || IsLocked()) return *this = s;
        if (this != &s) {
            Release();
            m_psz = s.m_psz;
            s.m_psz = EmptyChars();
        }
        return *this;
    }
    // The source may lie within this string's own text, because Assign moves or copies it before
    // any release. It must be a real text pointer: resource ids are recognized by the
    // constructors, not here.
    CStringT& operator=(const T* s) {
        if (s) Assign(s, (int)afx_detail::StrLen(s));
        else Empty();
        return *this;
    }
    CStringT& operator=(const YCHAR* s) { *this = CStringT(s); return *this; }
    CStringT& operator=(const CStringT<YCHAR>& s) { *this = CStringT(s); return *this; }
    CStringT& operator=(T ch) { Assign(&ch, 1); return *this; }

    // Length and access
    int GetLength() const { return Header()->length; }
    bool IsEmpty() const { return GetLength() == 0; }
    // A locked string keeps its buffer and only sets the length to 0, so the pointer from
    // LockBuffer stays good; otherwise the buffer is let go for the shared empty one.
    void Empty() { if (IsLocked()) SetLengthUnchecked(0); else Release(); }
    const T* GetString() const { return m_psz; }
    operator const T*() const { return m_psz; }
    // The index is not checked; GetLength() itself is still readable and gives the terminator.
    T GetAt(int i) const { return m_psz[i]; }
    T operator[](int i) const { return m_psz[i]; }
    void SetAt(int i, T ch) {
        if (i < 0 || i >= GetLength()) return;
        // Without this the write would also change every string sharing the buffer.
        MakeUnique(GetLength());
        m_psz[i] = ch;
    }
    std::basic_string<T> str() const { return std::basic_string<T>(m_psz, GetLength()); }

    // Concatenation
    CStringT& operator+=(const CStringT& s) { CStringT keep(s); Append(keep.m_psz, keep.GetLength()); return *this; }
    CStringT& operator+=(const T* s) { if (s) Append(s, (int)afx_detail::StrLen(s)); return *this; }
    CStringT& operator+=(T ch) { Append(&ch, 1); return *this; }
    CStringT& operator+=(const YCHAR* s) { return *this += CStringT(s); }
    void Append(const T* s, int len) {
        if (!s || len <= 0) return;
        int old = GetLength();
        Header_* d = Header();
        // Appending in place needs sole ownership as well as room, since sharers see the same
        // characters and length.
        if (Owned(d) && d->capacity >= old + len) {
            memmove(m_psz + old, s, len * sizeof(T));
        } else {
            // The source may lie in our own buffer: copy it before letting go.
            int capacity = old + len;
            // Growing by half keeps repeated appends from copying the text each time: an owned,
            // full buffer of 100 gets room for 150 when one character is added. A shared buffer
            // gets just the size needed, 101.
            if (Owned(d) && capacity < old + old / 2) capacity = old + old / 2;
            T* fresh = Allocate(capacity);
            memcpy(fresh, m_psz, old * sizeof(T));
            memcpy(fresh + old, s, len * sizeof(T));
            // Has to be read before Release, which points the string at the empty buffer and so
            // loses the lock mark.
            bool locked = IsLocked();
            Release();
            m_psz = fresh;
            if (locked) Header()->refs = kLocked;
        }
        // Neither branch has written a terminator behind the new text; this call does.
        SetLengthUnchecked(old + len);
    }
    void Append(const T* s) { *this += s; }
    void SetString(const T* s) { *this = s; }
    void SetString(const T* s, int len) {
        if (!s || len <= 0) { Empty(); return; }
        Assign(s, len);
    }
    void AppendChar(T ch) { Append(&ch, 1); }

    // The result starts by sharing the buffer of a; the append then finds it shared and allocates,
    // so a is not touched.
    friend CStringT operator+(const CStringT& a, const CStringT& b) { CStringT r(a); r += b; return r; }
    friend CStringT operator+(const CStringT& a, const T* b) { CStringT r(a); r += b; return r; }
    friend CStringT operator+(const T* a, const CStringT& b) { CStringT r(a); r += b; return r; }
    friend CStringT operator+(const CStringT& a, T b) { CStringT r(a); r += b; return r; }
    friend CStringT operator+(T a, const CStringT& b) { CStringT r(a); r += b; return r; }

    // Comparison
    int Compare(const T* s) const { return afx_detail::StrCmp(GetString(), s ? s : Nul()); }
    // Null compares like an empty text.
    int CompareNoCase(const T* s) const { return AfxStringCompareNoCase(GetString(), s ? s : Nul()); }
    int Collate(const T* s) const { return AfxStringCollate(GetString(), s ? s : Nul()); }
    friend bool operator==(const CStringT& a, const CStringT& b) { return a.View() == b.View(); }
    // A comparison with a bare pointer ends at the first zero, while two strings are compared over
    // their full stored lengths. A text of a, zero, b therefore equals the literal "a" here, but
    // not a CStringT holding "a".
    friend bool operator==(const CStringT& a, const T* b) { return a.Compare(b) == 0; }
    friend bool operator==(const T* a, const CStringT& b) { return b.Compare(a) == 0; }
    friend bool operator!=(const CStringT& a, const CStringT& b) { return !(a == b); }
    friend bool operator!=(const CStringT& a, const T* b) { return !(a == b); }
    friend bool operator!=(const T* a, const CStringT& b) { return !(a == b); }
    friend bool operator<(const CStringT& a, const CStringT& b) { return a.View() < b.View(); }
    friend bool operator>(const CStringT& a, const CStringT& b) { return b.View() < a.View(); }
    friend bool operator<=(const CStringT& a, const CStringT& b) { return !(b.View() < a.View()); }
    friend bool operator>=(const CStringT& a, const CStringT& b) { return !(a.View() < b.View()); }

    // Extraction
    CStringT Mid(int first) const { return Mid(first, GetLength() - first); }
    CStringT Mid(int first, int count) const {
        if (first < 0) first = 0;
        if (count < 0) count = 0;
        // The start is limited before the count, so that the length minus the start cannot be
        // negative. In "hello", Mid(3, 10) gives "lo" and Mid(9, 2) gives nothing; a negative
        // start becomes 0 without shortening the count.
        if (first > GetLength()) first = GetLength();
        if (count > GetLength() - first) count = GetLength() - first;
        // The whole text is returned as a sharing copy, without copying characters unless the
        // string is locked.
        if (first == 0 && count == GetLength()) return *this;
        return CStringT(m_psz + first, count);
    }
    CStringT Left(int count) const { return Mid(0, count); }
    CStringT Right(int count) const {
        if (count < 0) count = 0;
        if (count > GetLength()) count = GetLength();
        return Mid(GetLength() - count, count);
    }
    CStringT SpanIncluding(const T* set) const {
        // The first character outside the set ends the result: "42px" with the digits as set gives
        // "42". A null set is an empty one and gives an empty result.
        size_t n = View().find_first_not_of(set ? set : Nul());
        return Left(n == View_::npos ? GetLength() : (int)n);
    }
    CStringT SpanExcluding(const T* set) const {
        size_t n = View().find_first_of(set ? set : Nul());
        return Left(n == View_::npos ? GetLength() : (int)n);
    }
    // Returns the next token after iStart, skipping leading delimiters; iStart is -1
    // when no token is left.
    CStringT Tokenize(const T* delims, int& iStart) const {
        // Callers should test iStart after each call, since the last token comes back with iStart
        // past the end, not -1. For "a,,b" with "," the calls give "a" with iStart 2, "b" with
        // iStart 5, then an empty string with -1.
        if (iStart < 0 || iStart >= GetLength()) { iStart = -1; return CStringT(); }
        const T* d = delims ? delims : Nul();
        View_ v = View();
        size_t b = v.find_first_not_of(d, iStart);
        if (b == View_::npos) { iStart = -1; return CStringT(); }
        size_t e = v.find_first_of(d, b);
        if (e == View_::npos) e = v.size();
        iStart = (int)e + 1;
        return CStringT(m_psz + b, (int)(e - b));
    }

    // Searching: positions from 0, -1 when not found
    int Find(T ch, int start = 0) const {
        // A start equal to the length is allowed and finds no character; a larger one must be
        // stopped here so that it gives -1.
        if (start < 0 || start > GetLength()) return -1;
        return FromPos(View().find(ch, start));
    }
    int Find(const T* sub, int start = 0) const {
        if (!sub || start < 0 || start > GetLength()) return -1;
        return FromPos(View().find(sub, start));
    }
    int ReverseFind(T ch) const { return FromPos(View().rfind(ch)); }
    int FindOneOf(const T* set) const { return FromPos(View().find_first_of(set ? set : Nul())); }

    // Changing
    CStringT& MakeUpper() { if (!IsEmpty()) { MakeUnique(GetLength()); AfxStringUpper(m_psz); } return *this; }
    CStringT& MakeLower() { if (!IsEmpty()) { MakeUnique(GetLength()); AfxStringLower(m_psz); } return *this; }
    // Reverses single units of T, so a character made of two units has them swapped too. The test
    // for an empty string avoids allocating a buffer for nothing.
    CStringT& MakeReverse() { if (!IsEmpty()) { MakeUnique(GetLength()); std::reverse(m_psz, m_psz + GetLength()); } return *this; }
    CStringT& TrimLeft() { int i = 0; while (i < GetLength() && afx_detail::IsSpace(m_psz[i])) ++i; return Keep(i, GetLength()); }
    CStringT& TrimRight() { int n = GetLength(); while (n > 0 && afx_detail::IsSpace(m_psz[n - 1])) --n; return Keep(0, n); }
    // Trimming the right end first leaves fewer characters for TrimLeft to move.
    CStringT& Trim() { TrimRight(); return TrimLeft(); }
    CStringT& TrimLeft(T ch) { int i = 0; while (i < GetLength() && m_psz[i] == ch) ++i; return Keep(i, GetLength()); }
    CStringT& TrimRight(T ch) { int n = GetLength(); while (n > 0 && m_psz[n - 1] == ch) --n; return Keep(0, n); }
    CStringT& Trim(T ch) { TrimRight(ch); return TrimLeft(ch); }
    CStringT& TrimLeft(const T* set) {
        if (!set) return *this;
        size_t b = View().find_first_not_of(set);
        // When every character is in the set, start and end are both the length, and Keep empties
        // the string.
        return Keep(b == View_::npos ? GetLength() : (int)b, GetLength());
    }
    CStringT& TrimRight(const T* set) {
        if (!set) return *this;
        size_t n = View().find_last_not_of(set);
        return Keep(0, n == View_::npos ? 0 : (int)n + 1);
    }
    CStringT& Trim(const T* set) { TrimRight(set); return TrimLeft(set); }
    int Replace(T from, T to) {
        int n = 0;
        for (int i = 0; i < GetLength(); ++i) {
            if (m_psz[i] != from) continue;
            // The buffer is made unique at the first match only, so a text without matches stays
            // shared. The loop reads m_psz afresh each time, because this call may replace it.
            if (n++ == 0) MakeUnique(GetLength());
            m_psz[i] = to;
        }
        return n;
    }
    int Replace(const T* from, const T* to) {
        size_t flen = afx_detail::StrLen(from);
        // An empty search text would match at every position without moving pos forward, and the
        // loop would not end.
        if (flen == 0) return 0;
        View_ v = View();
        View_ f(from, flen);
        View_ r(to ? to : Nul());
        std::basic_string<T> out;
        int n = 0;
        size_t pos = 0, hit;
        // The search runs over the unchanged text and continues behind each match, so inserted
        // text is not searched again: replacing "aa" by "b" in "aaa" gives "ba" and returns 1.
        while ((hit = v.find(f, pos)) != View_::npos) {
            out.append(v.data() + pos, hit - pos);
            out.append(r.data(), r.size());
            pos = hit + flen;
            ++n;
        }
        if (n) {
            out.append(v.data() + pos, v.size() - pos);
            // The view v, and possibly from and to, point into the current buffer, so it is
            // overwritten only after the result is complete.
            Assign(out.data(), (int)out.size());
        }
        return n;
    }
    int Remove(T ch) {
        int before = GetLength();
        std::basic_string<T> out(m_psz, before);
        // std::remove moves the kept characters to the front and returns their new end; erase cuts
        // off what is left behind it.
        out.erase(std::remove(out.begin(), out.end(), ch), out.end());
        if ((int)out.size() != before) Assign(out.data(), (int)out.size());
        return before - (int)out.size();
    }
    // The temporary string lives until the inner call returns. A zero character inserts nothing,
    // because the inner call sees an empty text.
    int Insert(int index, T ch) { return Insert(index, CStringT(ch).GetString()); }
    int Insert(int index, const T* s) {
        if (index < 0) index = 0;
        if (index > GetLength()) index = GetLength();
        if (s && *s) {
            // Building the result in a separate string allows s to point into this one.
            std::basic_string<T> out(m_psz, GetLength());
            out.insert(index, s);
            Assign(out.data(), (int)out.size());
        }
        return GetLength();
    }
    int Delete(int index, int count = 1) {
        if (index < 0) index = 0;
        if (count > 0 && index < GetLength()) {
            std::basic_string<T> out(m_psz, GetLength());
            // A count past the end is cut to what is there: Delete(3, 10) on "hello" leaves "hel"
            // and returns 3.
            out.erase(index, count);
            Assign(out.data(), (int)out.size());
        }
        return GetLength();
    }

    // Formatting through the C runtime's formatter
    void __cdecl Format(const T* fmt, ...) { va_list a; va_start(a, fmt); FormatV(fmt, a); va_end(a); }
    // The format is string resource nFormatID.
    void __cdecl Format(UINT nFormatID, ...) {
        CStringT fmt;
        fmt.LoadString(nFormatID);
        va_list a;
        va_start(a, nFormatID);
        FormatV(fmt, a);
        va_end(a);
    }
    // The system's message formatting: %1, %2!d! ... name the arguments.
    void __cdecl FormatMessage(const T* fmt, ...) { va_list a; va_start(a, fmt); FormatMessageV(fmt, &a); va_end(a); }
    void __cdecl FormatMessage(UINT nFormatID, ...) {
        CStringT fmt;
        fmt.LoadString(nFormatID);
        va_list a;
        va_start(a, nFormatID);
        FormatMessageV(fmt, &a);
        va_end(a);
    }
    void FormatMessageV(const T* fmt, va_list* pArgs) {
        std::basic_string<T> out;
        // A null or unusable format throws before Assign is reached, so the old text is kept.
        if (!fmt || !AfxStringFormatMessage(fmt, pArgs, out)) AfxThrowInvalidArgException();
        Assign(out.data(), (int)out.size());
    }
    void __cdecl AppendFormat(const T* fmt, ...) { va_list a; va_start(a, fmt); AppendFormatV(fmt, a); va_end(a); }
    void FormatV(const T* fmt, va_list args) {
        // The arguments may point into this string: format into a new one.
        CStringT out;
        // A null format or one that yields no characters leaves out empty, and this string is then
        // emptied too.
        out.AppendFormatV(fmt, args);
        *this = static_cast<CStringT&&>(out);
    }
    void AppendFormatV(const T* fmt, va_list args) {
        if (!fmt) return;
        va_list copy;
        // Counting uses up a va_list, so it works on a copy and args still stands at the first
        // argument for the real formatting below.
        va_copy(copy, args);
        int n = AfxStringFormatCount(fmt, copy);
        va_end(copy);
        if (n <= 0) return;
        int old = GetLength();
        CStringT out(*this);
        // The copy shares its buffer with this string or is already separate, so the formatter
        // writes into a different buffer and arguments pointing into this text stay readable.
        T* p = out.GetBuffer(old + n);
        AfxStringFormat(p + old, n + 1, fmt, args);
        out.ReleaseBuffer(old + n);
        *this = static_cast<CStringT&&>(out);
    }

    // Direct buffer access: the buffer holds at least minLength characters plus a
    // terminator until ReleaseBuffer fixes the length (-1: up to the first zero).
    T* GetBuffer(int minLength = 0) {
        // The parentheses around std::max keep a max macro from the Windows headers from being
        // expanded here. The room never falls below the current length, so the text survives.
        MakeUnique((std::max)(minLength, GetLength()));
        return m_psz;
    }
    T* GetBufferSetLength(int length) {
        if (length < 0) length = 0;
        MakeUnique(length);
        // Characters between the old and the new length are not initialized; the caller must write
        // them before reading the text.
        SetLengthUnchecked(length);
        return m_psz;
    }
    // A length past the buffer is an error (CInvalidArgException), as in MFC.
    void ReleaseBuffer(int newLength = -1) {
        // The scan stops at the capacity, so a buffer filled without a zero gets that full length;
        // the slot for the terminator lies one beyond it.
        int capacity = Header()->capacity;
        if (newLength < 0) {
            newLength = 0;
            while (newLength < capacity && m_psz[newLength]) ++newLength;
        }
        ReleaseBufferSetLength(newLength);
    }
    void ReleaseBufferSetLength(int newLength) {
        if (newLength < 0 || newLength > Header()->capacity) AfxThrowInvalidArgException();
        // Writing a length here would change the header that all empty strings read.
        if (Header()->refs == -1) return;  // the shared empty string
        SetLengthUnchecked(newLength);
    }
    // Shortens the string to newLength characters; a longer length is an error.
    void Truncate(int newLength) {
        if (newLength < 0 || newLength > GetLength()) AfxThrowInvalidArgException();
        if (newLength == GetLength()) return;
        MakeUnique(GetLength());
        SetLengthUnchecked(newLength);
    }
    // Until UnlockBuffer the buffer belongs to this string alone: copies get their own.
    T* LockBuffer() {
        // An empty string gets a buffer of its own too, because the shared one does not count as
        // owned. Locks are not counted: one UnlockBuffer ends any number of LockBuffer calls.
        MakeUnique(GetLength());
        if (Header()->refs == 1) Header()->refs = kLocked;
        return m_psz;
    }
    void UnlockBuffer() {
        if (IsLocked()) Header()->refs = 1;
    }
    // The caller owns the result and frees it with SysFreeString. An empty string gives a BSTR of
    // length 0, not null.
    BSTR AllocSysString() const {
        std::wstring w;
        afx_detail::Convert(w, m_psz, GetLength());
        BSTR b = ::SysAllocStringLen(w.data(), (UINT)w.size());
        if (!b) AfxThrowInvalidArgException();
        return b;
    }
    void Preallocate(int length) { if (length > GetLength()) MakeUnique(length); }
    // Copying the text gives a buffer of exact size. Shared buffers are left alone, and so are
    // locked ones, whose outside pointer would otherwise lose its memory. Pointers taken earlier
    // from an unlocked string stop being valid.
    void FreeExtra() { if (Header()->refs == 1 && Header()->capacity > GetLength()) { CStringT copy(m_psz, GetLength()); *this = static_cast<CStringT&&>(copy); } }

    // Loads string resource nID (the host first, then the extension libraries).
    BOOL LoadString(UINT nID) {
        std::wstring w;
        // Resource text is loaded as wide and converted afterwards where T is char. When the load
        // fails, w is empty and so the old text is lost as well.
        BOOL ok = AfxLoadStringResource(nID, w);
        *this = CStringT(CStringT<wchar_t>(w));
        return ok;
    }
    // Loads string resource nID of hInstance alone.
    BOOL LoadString(HINSTANCE hInstance, UINT nID) {
        std::wstring w;
        BOOL ok = AfxLoadStringFrom(hInstance, nID, w);
        *this = CStringT(CStringT<wchar_t>(w));
        return ok;
    }

private:
    // The characters follow a header with the reference count, length and room.
    // Copies share one buffer; a change makes the changed string's buffer its own.
    struct Header_ {
        volatile LONG refs;  // -1 for the shared empty string, which is never freed; kLocked
        // Length and capacity both leave out the terminator; Allocate adds the extra character.
        int length;
        int capacity;
    };
    typedef std::basic_string_view<T> View_;

    static const LONG kLocked = -2;  // one owner, sharing refused (LockBuffer)
    // Tells whether the buffer may be changed in place. The shared empty string has count -1 and
    // never qualifies, so a write to an empty string allocates first.
    static bool Owned(const Header_* h) { return h->refs == 1 || h->refs == kLocked; }
    bool IsLocked() const { return Header()->refs == kLocked; }
    static T* EmptyChars() { return static_cast<T*>(AfxStringEmptyChars()); }
    static T* Allocate(int capacity) {
        // The room for the terminator is added here: capacity 5 for wide text takes the header
        // plus 6 * 2 = 12 bytes.
        Header_* h = static_cast<Header_*>(AfxStringAllocData(sizeof(Header_) + (size_t)(capacity + 1) * sizeof(T)));
        h->refs = 1;
        h->length = 0;
        h->capacity = capacity;
        T* chars = reinterpret_cast<T*>(h + 1);
        chars[0] = 0;
        return chars;
    }
    Header_* Header() const { return reinterpret_cast<Header_*>(m_psz) - 1; }
    // Negative counts are marks, not counts, and must not be incremented. Locked buffers are kept
    // from being shared by the assignment operator, which copies them instead.
    void AddRef() const { if (Header()->refs >= 0) InterlockedIncrement(&Header()->refs); }
    void Release() {
        Header_* h = Header();
        // A locked buffer has a single owner and is freed at once; the empty string's -1 matches
        // neither case. The interlocked decrement lets strings in different threads share a
        // buffer: only the one that reaches 0 frees it.
        if (h->refs == kLocked || (h->refs >= 0 && InterlockedDecrement(&h->refs) == 0)) AfxStringFreeData(h);
        m_psz = EmptyChars();
    }
    // Makes the buffer this string's own with room for capacity characters,
    // keeping the text.
    void MakeUnique(int capacity) {
        Header_* h = Header();
        if (Owned(h) && h->capacity >= capacity) return;
        int length = h->length;
        bool locked = h->refs == kLocked;
        // Asking for less than the current length must not cut the text, since the copy below
        // takes all of it with its terminator.
        if (capacity < length) capacity = length;
        T* fresh = Allocate(capacity);
        memcpy(fresh, m_psz, (size_t)(length + 1) * sizeof(T));
        Release();
        m_psz = fresh;
        Header()->length = length;
        if (locked) Header()->refs = kLocked;
    }
    void SetLengthUnchecked(int length) {
        // Nothing is checked here: the caller must own the buffer and have made sure that length
        // does not exceed its capacity.
        Header()->length = length;
        m_psz[length] = 0;
    }
    void Assign(const T* s, int len) {
        if (len <= 0) { Empty(); return; }
        Header_* h = Header();
        if (Owned(h) && h->capacity >= len) {
            // The source may overlap the target, as when Keep passes a part of this same buffer,
            // so memcpy would not do.
            memmove(m_psz, s, (size_t)len * sizeof(T));
        } else {
            T* fresh = Allocate(len);
            // Copied before Release for the same reason: s may lie in the buffer about to be
            // freed.
            memcpy(fresh, s, (size_t)len * sizeof(T));
            bool locked = IsLocked();
            Release();
            m_psz = fresh;
            if (locked) Header()->refs = kLocked;
        }
        SetLengthUnchecked(len);
    }
    void AssignOther(const YCHAR* s, int len) {
        std::basic_string<T> converted;
        afx_detail::Convert(converted, s, len);
        // The converted text can have a different number of characters, so its own size is used,
        // not len.
        Assign(converted.data(), (int)converted.size());
    }
    // Keeps the characters [first, end).
    CStringT& Keep(int first, int end) {
        if (first == 0 && end == GetLength()) return *this;
        if (end <= first) { Empty(); return *this; }
        // For "  ab", TrimLeft asks for 2 to 4, and the two characters move to the front of an
        // owned buffer; a shared one is left to the other strings and a new one allocated.
        Assign(m_psz + first, end - first);
        return *this;
    }
    // The view borrows the buffer and must not be used after the text has changed.
    View_ View() const { return View_(m_psz, (size_t)GetLength()); }
    static const T* Nul() { static const T z[1] = {0}; return z; }
    static int FromPos(size_t p) { return p == View_::npos ? -1 : (int)p; }

    T* m_psz;
};

typedef CStringT<wchar_t> CStringW;
typedef CStringT<char> CStringA;
typedef CStringW CString;
