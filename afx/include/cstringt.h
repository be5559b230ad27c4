// CStringT: the counted string of the base layer, as CString (wide), CStringA (8-bit)
// and CStringW. Formatting goes through the Microsoft C runtime's formatter.
#pragma once

#include "afxver_.h"
#include <algorithm>
#include <string>
#include <type_traits>
#include <string.h>
#include <wchar.h>

// Formatting and resource helpers implemented in the layer's DLL.
AFX_CORE_API int AfxStringFormatCount(const wchar_t* fmt, va_list args);
AFX_CORE_API int AfxStringFormatCount(const char* fmt, va_list args);
AFX_CORE_API int AfxStringFormat(wchar_t* buf, size_t count, const wchar_t* fmt, va_list args);
AFX_CORE_API int AfxStringFormat(char* buf, size_t count, const char* fmt, va_list args);
AFX_CORE_API void AfxStringUpper(wchar_t* s);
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
AFX_CORE_API std::string AfxConvertToNarrow(const wchar_t* s, int len);

namespace afx_detail {
inline size_t StrLen(const wchar_t* s) { return s ? wcslen(s) : 0; }
inline size_t StrLen(const char* s) { return s ? strlen(s) : 0; }
inline int StrCmp(const wchar_t* a, const wchar_t* b) { return wcscmp(a, b); }
inline int StrCmp(const char* a, const char* b) { return strcmp(a, b); }
inline bool IsSpace(wchar_t c) { return iswspace(c) != 0; }
inline bool IsSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
inline void Convert(std::wstring& out, const char* s, int len) { out = AfxConvertToWide(s, len); }
inline void Convert(std::string& out, const wchar_t* s, int len) { out = AfxConvertToNarrow(s, len); }
}  // namespace afx_detail

template <class T>
class CStringT {
public:
    typedef T XCHAR;
    typedef const T* PCXSTR;
    typedef T* PXSTR;
    // The other character type, converted with the ANSI code page.
    typedef typename std::conditional<sizeof(T) == 2, char, wchar_t>::type YCHAR;

    CStringT() {}
    CStringT(const CStringT& s) : m_str(s.m_str) {}
    CStringT(CStringT&& s) noexcept : m_str(std::move(s.m_str)) {}
    CStringT(const T* s) { if (s) m_str.assign(s); }
    CStringT(const T* s, int len) { if (s && len > 0) m_str.assign(s, len); }
    CStringT(const YCHAR* s) { if (s) afx_detail::Convert(m_str, s, (int)afx_detail::StrLen(s)); }
    CStringT(const YCHAR* s, int len) { if (s && len > 0) afx_detail::Convert(m_str, s, len); }
    CStringT(const CStringT<YCHAR>& s) { afx_detail::Convert(m_str, s.GetString(), s.GetLength()); }
    CStringT(T ch, int repeat = 1) { if (repeat > 0) m_str.assign(repeat, ch); }
    explicit CStringT(const std::basic_string<T>& s) : m_str(s) {}

    CStringT& operator=(const CStringT& s) { m_str = s.m_str; return *this; }
    CStringT& operator=(CStringT&& s) noexcept { m_str = std::move(s.m_str); return *this; }
    CStringT& operator=(const T* s) { if (s) m_str.assign(s); else m_str.clear(); return *this; }
    CStringT& operator=(const YCHAR* s) { *this = CStringT(s); return *this; }
    CStringT& operator=(const CStringT<YCHAR>& s) { *this = CStringT(s); return *this; }
    CStringT& operator=(T ch) { m_str.assign(1, ch); return *this; }

    // Length and access
    int GetLength() const { return (int)m_str.size(); }
    bool IsEmpty() const { return m_str.empty(); }
    void Empty() { m_str.clear(); }
    const T* GetString() const { return m_str.c_str(); }
    operator const T*() const { return m_str.c_str(); }
    T GetAt(int i) const { return m_str[i]; }
    T operator[](int i) const { return m_str[i]; }
    void SetAt(int i, T ch) { if (i >= 0 && i < GetLength()) m_str[i] = ch; }
    const std::basic_string<T>& str() const { return m_str; }

    // Concatenation
    CStringT& operator+=(const CStringT& s) { m_str += s.m_str; return *this; }
    CStringT& operator+=(const T* s) { if (s) m_str += s; return *this; }
    CStringT& operator+=(T ch) { m_str += ch; return *this; }
    CStringT& operator+=(const YCHAR* s) { return *this += CStringT(s); }
    void Append(const T* s, int len) { if (s && len > 0) m_str.append(s, len); }
    void Append(const T* s) { *this += s; }
    void AppendChar(T ch) { m_str += ch; }

    friend CStringT operator+(const CStringT& a, const CStringT& b) { CStringT r(a); r += b; return r; }
    friend CStringT operator+(const CStringT& a, const T* b) { CStringT r(a); r += b; return r; }
    friend CStringT operator+(const T* a, const CStringT& b) { CStringT r(a); r += b; return r; }
    friend CStringT operator+(const CStringT& a, T b) { CStringT r(a); r += b; return r; }
    friend CStringT operator+(T a, const CStringT& b) { CStringT r(a); r += b; return r; }

    // Comparison
    int Compare(const T* s) const { return afx_detail::StrCmp(GetString(), s ? s : Nul()); }
    int CompareNoCase(const T* s) const { return AfxStringCompareNoCase(GetString(), s ? s : Nul()); }
    int Collate(const T* s) const { return AfxStringCollate(GetString(), s ? s : Nul()); }
    friend bool operator==(const CStringT& a, const CStringT& b) { return a.m_str == b.m_str; }
    friend bool operator==(const CStringT& a, const T* b) { return a.Compare(b) == 0; }
    friend bool operator==(const T* a, const CStringT& b) { return b.Compare(a) == 0; }
    friend bool operator!=(const CStringT& a, const CStringT& b) { return !(a == b); }
    friend bool operator!=(const CStringT& a, const T* b) { return !(a == b); }
    friend bool operator!=(const T* a, const CStringT& b) { return !(a == b); }
    friend bool operator<(const CStringT& a, const CStringT& b) { return a.m_str < b.m_str; }
    friend bool operator>(const CStringT& a, const CStringT& b) { return b.m_str < a.m_str; }
    friend bool operator<=(const CStringT& a, const CStringT& b) { return !(b.m_str < a.m_str); }
    friend bool operator>=(const CStringT& a, const CStringT& b) { return !(a.m_str < b.m_str); }

    // Extraction
    CStringT Mid(int first) const { return Mid(first, GetLength() - first); }
    CStringT Mid(int first, int count) const {
        if (first < 0) first = 0;
        if (count < 0) count = 0;
        if (first > GetLength()) first = GetLength();
        if (count > GetLength() - first) count = GetLength() - first;
        return CStringT(m_str.substr(first, count));
    }
    CStringT Left(int count) const { return Mid(0, count); }
    CStringT Right(int count) const {
        if (count < 0) count = 0;
        if (count > GetLength()) count = GetLength();
        return CStringT(m_str.substr(GetLength() - count));
    }
    CStringT SpanIncluding(const T* set) const {
        size_t n = m_str.find_first_not_of(set ? set : Nul());
        return Left(n == std::basic_string<T>::npos ? GetLength() : (int)n);
    }
    CStringT SpanExcluding(const T* set) const {
        size_t n = m_str.find_first_of(set ? set : Nul());
        return Left(n == std::basic_string<T>::npos ? GetLength() : (int)n);
    }
    // Returns the next token after iStart, skipping leading delimiters; iStart is -1
    // when no token is left.
    CStringT Tokenize(const T* delims, int& iStart) const {
        if (iStart < 0 || iStart >= GetLength()) { iStart = -1; return CStringT(); }
        const T* d = delims ? delims : Nul();
        size_t b = m_str.find_first_not_of(d, iStart);
        if (b == std::basic_string<T>::npos) { iStart = -1; return CStringT(); }
        size_t e = m_str.find_first_of(d, b);
        if (e == std::basic_string<T>::npos) e = m_str.size();
        iStart = (int)e + 1;
        return CStringT(m_str.substr(b, e - b));
    }

    // Searching: positions from 0, -1 when not found
    int Find(T ch, int start = 0) const { return FromPos(start < 0 || start > GetLength() ? std::basic_string<T>::npos : m_str.find(ch, start)); }
    int Find(const T* sub, int start = 0) const {
        if (!sub || start < 0 || start > GetLength()) return -1;
        return FromPos(m_str.find(sub, start));
    }
    int ReverseFind(T ch) const { return FromPos(m_str.rfind(ch)); }
    int FindOneOf(const T* set) const { return FromPos(m_str.find_first_of(set ? set : Nul())); }

    // Changing
    CStringT& MakeUpper() { if (!m_str.empty()) AfxStringUpper(&m_str[0]); return *this; }
    CStringT& MakeLower() { if (!m_str.empty()) AfxStringLower(&m_str[0]); return *this; }
    CStringT& MakeReverse() { std::reverse(m_str.begin(), m_str.end()); return *this; }
    CStringT& TrimLeft() { size_t i = 0; while (i < m_str.size() && afx_detail::IsSpace(m_str[i])) ++i; m_str.erase(0, i); return *this; }
    CStringT& TrimRight() { size_t n = m_str.size(); while (n > 0 && afx_detail::IsSpace(m_str[n - 1])) --n; m_str.resize(n); return *this; }
    CStringT& Trim() { TrimRight(); return TrimLeft(); }
    CStringT& TrimLeft(T ch) { size_t i = 0; while (i < m_str.size() && m_str[i] == ch) ++i; m_str.erase(0, i); return *this; }
    CStringT& TrimRight(T ch) { size_t n = m_str.size(); while (n > 0 && m_str[n - 1] == ch) --n; m_str.resize(n); return *this; }
    CStringT& Trim(T ch) { TrimRight(ch); return TrimLeft(ch); }
    CStringT& TrimLeft(const T* set) { if (set) m_str.erase(0, std::min(m_str.size(), m_str.find_first_not_of(set))); return *this; }
    CStringT& TrimRight(const T* set) {
        if (!set) return *this;
        size_t n = m_str.find_last_not_of(set);
        m_str.resize(n == std::basic_string<T>::npos ? 0 : n + 1);
        return *this;
    }
    CStringT& Trim(const T* set) { TrimRight(set); return TrimLeft(set); }
    int Replace(T from, T to) {
        int n = 0;
        for (auto& c : m_str) if (c == from) { c = to; ++n; }
        return n;
    }
    int Replace(const T* from, const T* to) {
        size_t flen = afx_detail::StrLen(from);
        if (flen == 0) return 0;
        std::basic_string<T> repl = to ? to : Nul();
        std::basic_string<T> out;
        int n = 0;
        size_t pos = 0, hit;
        while ((hit = m_str.find(from, pos, flen)) != std::basic_string<T>::npos) {
            out.append(m_str, pos, hit - pos);
            out += repl;
            pos = hit + flen;
            ++n;
        }
        if (n) { out.append(m_str, pos, std::basic_string<T>::npos); m_str.swap(out); }
        return n;
    }
    int Remove(T ch) {
        size_t before = m_str.size();
        m_str.erase(std::remove(m_str.begin(), m_str.end(), ch), m_str.end());
        return (int)(before - m_str.size());
    }
    int Insert(int index, T ch) { return Insert(index, CStringT(ch).GetString()); }
    int Insert(int index, const T* s) {
        if (index < 0) index = 0;
        if (index > GetLength()) index = GetLength();
        if (s) m_str.insert(index, s);
        return GetLength();
    }
    int Delete(int index, int count = 1) {
        if (index < 0) index = 0;
        if (count > 0 && index < GetLength()) m_str.erase(index, count);
        return GetLength();
    }

    // Formatting through the C runtime's formatter
    void __cdecl Format(const T* fmt, ...) { va_list a; va_start(a, fmt); FormatV(fmt, a); va_end(a); }
    void __cdecl AppendFormat(const T* fmt, ...) { va_list a; va_start(a, fmt); AppendFormatV(fmt, a); va_end(a); }
    void FormatV(const T* fmt, va_list args) { m_str.clear(); AppendFormatV(fmt, args); }
    void AppendFormatV(const T* fmt, va_list args) {
        if (!fmt) return;
        va_list copy;
        va_copy(copy, args);
        int n = AfxStringFormatCount(fmt, copy);
        va_end(copy);
        if (n <= 0) return;
        size_t old = m_str.size();
        m_str.resize(old + n + 1);
        AfxStringFormat(&m_str[old], n + 1, fmt, args);
        m_str.resize(old + n);
    }

    // Direct buffer access: the buffer holds at least minLength characters plus a
    // terminator until ReleaseBuffer fixes the length (-1: up to the first zero).
    T* GetBuffer(int minLength = 0) {
        if (minLength > GetLength()) m_str.resize(minLength);
        return &m_str[0];
    }
    T* GetBufferSetLength(int length) { m_str.resize(length < 0 ? 0 : length); return &m_str[0]; }
    void ReleaseBuffer(int newLength = -1) {
        if (newLength < 0) newLength = (int)afx_detail::StrLen(m_str.c_str());
        if (newLength > (int)m_str.size()) newLength = (int)m_str.size();
        m_str.resize(newLength);
    }
    void Preallocate(int length) { if (length > 0) m_str.reserve(length); }
    void FreeExtra() { m_str.shrink_to_fit(); }

    // Loads string resource nID (the host first, then the extension libraries).
    BOOL LoadString(UINT nID) {
        std::wstring w;
        BOOL ok = AfxLoadStringResource(nID, w);
        *this = CStringT(CStringT<wchar_t>(w));
        return ok;
    }

private:
    static const T* Nul() { static const T z[1] = {0}; return z; }
    static int FromPos(size_t p) { return p == std::basic_string<T>::npos ? -1 : (int)p; }
    std::basic_string<T> m_str;
};

typedef CStringT<wchar_t> CStringW;
typedef CStringT<char> CStringA;
typedef CStringW CString;
