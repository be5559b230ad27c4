// Text conversions between 8-bit code pages and UTF-16: the converting classes
// (CA2W, CW2A and their T/OLE/const names) and the USES_CONVERSION macros.
#pragma once

#include "afxver_.h"
#include <malloc.h>
#include <oleauto.h>
#include <string.h>
#include <string>

namespace ATL {

// The code page the conversions use when none is given: the thread's ANSI page.
inline UINT _AtlGetConversionACP() { return CP_THREAD_ACP; }

// Converts into a buffer of nChars wide characters, which the caller sized for the
// whole text and its terminator; returns lpw, or NULL for a NULL text.
inline LPWSTR WINAPI AtlA2WHelper(LPWSTR lpw, LPCSTR lpa, int nChars, UINT acp) {
    if (!lpw || !lpa) return NULL;
    lpw[0] = L'\0';
    if (nChars > 0 && ::MultiByteToWideChar(acp, 0, lpa, -1, lpw, nChars) == 0) lpw[0] = L'\0';
    return lpw;
}
inline LPWSTR WINAPI AtlA2WHelper(LPWSTR lpw, LPCSTR lpa, int nChars) {
    return AtlA2WHelper(lpw, lpa, nChars, _AtlGetConversionACP());
}

// Converts into a buffer of nBytes bytes, sized by the caller for the whole text;
// returns lpa, or NULL for a NULL text.
inline LPSTR WINAPI AtlW2AHelper(LPSTR lpa, LPCWSTR lpw, int nBytes, UINT acp) {
    if (!lpa || !lpw) return NULL;
    lpa[0] = '\0';
    if (nBytes > 0 && ::WideCharToMultiByte(acp, 0, lpw, -1, lpa, nBytes, NULL, NULL) == 0) lpa[0] = '\0';
    return lpa;
}
inline LPSTR WINAPI AtlW2AHelper(LPSTR lpa, LPCWSTR lpw, int nBytes) {
    return AtlW2AHelper(lpa, lpw, nBytes, _AtlGetConversionACP());
}

// Sizes, terminator included, of a text once converted: what the macros allocate
// on the caller's stack (exact, so a text of any code page fits).
inline int AtlA2WLength_(LPCSTR lpa, UINT acp) {
    int n = lpa ? ::MultiByteToWideChar(acp, 0, lpa, -1, NULL, 0) : 0;
    return n > 0 ? n : 1;
}
inline int AtlW2ALength_(LPCWSTR lpw, UINT acp) {
    int n = lpw ? ::WideCharToMultiByte(acp, 0, lpw, -1, NULL, 0, NULL, NULL) : 0;
    return n > 0 ? n : 1;
}

// The length (terminator included) and the conversion of a text from From to To
// characters; between the same type a copy, the code page unused.
inline int AtlTextLength_(LPCSTR psz, UINT nCodePage, wchar_t*) { return AtlA2WLength_(psz, nCodePage); }
inline int AtlTextLength_(LPCWSTR psz, UINT nCodePage, char*) { return AtlW2ALength_(psz, nCodePage); }
template <class T>
inline int AtlTextLength_(const T* psz, UINT, T*) {
    return (int)std::char_traits<T>::length(psz) + 1;
}
inline void AtlTextConvert_(LPWSTR dest, LPCSTR psz, int n, UINT nCodePage) { AtlA2WHelper(dest, psz, n, nCodePage); }
inline void AtlTextConvert_(LPSTR dest, LPCWSTR psz, int n, UINT nCodePage) { AtlW2AHelper(dest, psz, n, nCodePage); }
template <class T>
inline void AtlTextConvert_(T* dest, const T* psz, int n, UINT) {
    memcpy(dest, psz, sizeof(T) * (size_t)n);
}

// A converted copy of a text, held inline up to t_nBufferLength characters and on
// the heap beyond; NULL converts to NULL. Valid while the object lives.
template <class To, class From, int t_nBufferLength>
class CConvertEX_ {
public:
    CConvertEX_(const From* psz) : m_psz(m_szBuffer) { Init(psz, _AtlGetConversionACP()); }
    CConvertEX_(const From* psz, UINT nCodePage) : m_psz(m_szBuffer) { Init(psz, nCodePage); }
    ~CConvertEX_() {
        if (m_psz != m_szBuffer) free(m_psz);
    }
    operator To*() const { return m_psz; }

    To* m_psz;
    To m_szBuffer[t_nBufferLength];

private:
    void Init(const From* psz, UINT nCodePage) {
        if (!psz) {
            m_psz = NULL;
            return;
        }
        int n = AtlTextLength_(psz, nCodePage, (To*)NULL);
        if (n > t_nBufferLength) m_psz = static_cast<To*>(malloc(sizeof(To) * (size_t)n));
        if (!m_psz) ::RaiseException(STATUS_NO_MEMORY, EXCEPTION_NONCONTINUABLE, 0, NULL);
        AtlTextConvert_(m_psz, psz, n, nCodePage);
    }
    CConvertEX_(const CConvertEX_&) = delete;
    CConvertEX_& operator=(const CConvertEX_&) = delete;
};

template <int t_nBufferLength = 128>
class CA2WEX : public CConvertEX_<wchar_t, char, t_nBufferLength> {
public:
    using CConvertEX_<wchar_t, char, t_nBufferLength>::CConvertEX_;
};
template <int t_nBufferLength = 128>
class CW2AEX : public CConvertEX_<char, wchar_t, t_nBufferLength> {
public:
    using CConvertEX_<char, wchar_t, t_nBufferLength>::CConvertEX_;
};
template <int t_nBufferLength = 128>
class CW2WEX : public CConvertEX_<wchar_t, wchar_t, t_nBufferLength> {
public:
    using CConvertEX_<wchar_t, wchar_t, t_nBufferLength>::CConvertEX_;
};
template <int t_nBufferLength = 128>
class CA2AEX : public CConvertEX_<char, char, t_nBufferLength> {
public:
    using CConvertEX_<char, char, t_nBufferLength>::CConvertEX_;
};

// The const forms that need no copy only pass the pointer through.
template <class T>
class CPassEX_ {
public:
    CPassEX_(const T* psz) : m_psz(psz) {}
    CPassEX_(const T* psz, UINT) : m_psz(psz) {}
    operator const T*() const { return m_psz; }
    const T* m_psz;
};
template <int t_nBufferLength = 128>
class CW2CWEX : public CPassEX_<wchar_t> {
public:
    using CPassEX_<wchar_t>::CPassEX_;
};
template <int t_nBufferLength = 128>
class CA2CAEX : public CPassEX_<char> {
public:
    using CPassEX_<char>::CPassEX_;
};

typedef CA2WEX<> CA2W;
typedef CW2AEX<> CW2A;
typedef CW2WEX<> CW2W;
typedef CA2AEX<> CA2A;
typedef CA2WEX<> CA2CW;
typedef CW2AEX<> CW2CA;
typedef CW2CWEX<> CW2CW;
typedef CA2CAEX<> CA2CA;

// The layer is built for Unicode: TCHAR and OLECHAR texts are wide.
typedef CW2AEX<> CT2A;
typedef CW2AEX<> CT2CA;
typedef CA2WEX<> CA2T;
typedef CA2WEX<> CA2CT;
typedef CW2WEX<> CT2W;
typedef CW2WEX<> CW2T;
typedef CW2CWEX<> CT2CW;
typedef CW2CWEX<> CW2CT;
typedef CW2WEX<> COLE2T;
typedef CW2WEX<> CT2OLE;
typedef CW2CWEX<> COLE2CT;
typedef CW2CWEX<> CT2COLE;
typedef CA2WEX<> CA2OLE;
typedef CW2AEX<> COLE2A;

}  // namespace ATL

#ifndef _ATL_NO_AUTOMATIC_NAMESPACE
using namespace ATL;
#endif

// The macro conversions allocate on the stack of the function that names
// USES_CONVERSION; their results live until that function returns.
#define USES_CONVERSION \
    int _convert = 0;   \
    (void)_convert;     \
    UINT _acp = ATL::_AtlGetConversionACP(); \
    (void)_acp
#define USES_CONVERSION_EX USES_CONVERSION

#define A2W_CP(lpa, cp)                                                                                 \
    (((LPCSTR)(lpa) == NULL) ? NULL                                                                   \
                             : (_convert = ATL::AtlA2WLength_((lpa), (cp)),                            \
                                ATL::AtlA2WHelper((LPWSTR)_alloca(sizeof(wchar_t) * (size_t)_convert), \
                                                  (lpa), _convert, (cp))))
#define W2A_CP(lpw, cp)                                                                              \
    (((LPCWSTR)(lpw) == NULL) ? NULL                                                               \
                              : (_convert = ATL::AtlW2ALength_((lpw), (cp)),                        \
                                 ATL::AtlW2AHelper((LPSTR)_alloca((size_t)_convert), (lpw), _convert, (cp))))
#define A2W(lpa) A2W_CP(lpa, _acp)
#define W2A(lpw) W2A_CP(lpw, _acp)
#define A2CW(lpa) ((LPCWSTR)A2W(lpa))
#define W2CA(lpw) ((LPCSTR)W2A(lpw))
#define A2W_EX(lpa, nChars) A2W(lpa)
#define W2A_EX(lpw, nChars) W2A(lpw)

#define T2A(lpt) W2A(lpt)
#define A2T(lpa) A2W(lpa)
#define T2CA(lpt) W2CA(lpt)
#define A2CT(lpa) A2CW(lpa)
#define T2W(lpt) ((LPWSTR)(lpt))
#define W2T(lpw) ((LPTSTR)(lpw))
#define T2CW(lpt) ((LPCWSTR)(lpt))
#define W2CT(lpw) ((LPCTSTR)(lpw))
#define OLE2T(lpo) ((LPTSTR)(lpo))
#define T2OLE(lpt) ((LPOLESTR)(lpt))
#define OLE2CT(lpo) ((LPCTSTR)(lpo))
#define T2COLE(lpt) ((LPCOLESTR)(lpt))
#define OLE2W(lpo) ((LPWSTR)(lpo))
#define W2OLE(lpw) ((LPOLESTR)(lpw))
#define OLE2CW(lpo) ((LPCWSTR)(lpo))
#define W2COLE(lpw) ((LPCOLESTR)(lpw))
#define A2OLE(lpa) A2W(lpa)
#define OLE2A(lpo) W2A(lpo)
#define A2COLE(lpa) A2CW(lpa)
#define OLE2CA(lpo) W2CA(lpo)
#define T2A_EX(lpt, n) W2A(lpt)
#define A2T_EX(lpa, n) A2W(lpa)
#define T2CA_EX(lpt, n) W2CA(lpt)
#define A2CT_EX(lpa, n) A2CW(lpa)

// A new BSTR (for SysFreeString) holding the converted text.
#define A2BSTR(lpa) (((LPCSTR)(lpa) == NULL) ? NULL : ::SysAllocString(A2W(lpa)))
#define OLE2BSTR(lpo) (((LPCOLESTR)(lpo) == NULL) ? NULL : ::SysAllocString(lpo))
#define T2BSTR(lpt) OLE2BSTR(lpt)
#define W2BSTR(lpw) OLE2BSTR(lpw)
