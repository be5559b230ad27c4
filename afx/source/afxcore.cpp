// CObject, run-time classes, the module state and the string helpers.
// The formatter must be the Microsoft C runtime's: there %s takes a wide string
// in wide formats and rounding follows its rules.
#define __USE_MINGW_ANSI_STDIO 0
#include "afx.h"
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <wchar.h>
#include <vector>

// --- run-time classes ---

const CRuntimeClass CObject::classCObject = {"CObject", sizeof(CObject), 0xFFFF, NULL, NULL, NULL, NULL};

// CObject is the root class, so it has no base to report.
CRuntimeClass* PASCAL CObject::_GetBaseClass() { return NULL; }

CRuntimeClass* CObject::GetRuntimeClass() const { return RUNTIME_CLASS(CObject); }

BOOL CObject::IsKindOf(const CRuntimeClass* pClass) const {
    return GetRuntimeClass()->IsDerivedFrom(pClass);
}

void CObject::Serialize(CArchive&) {}

// 0xFFFF in the schema field marks a class that cannot be serialized; CObject's own record carries
// it.
BOOL CObject::IsSerializable() const { return GetRuntimeClass()->m_wSchema != 0xFFFF; }

BOOL CRuntimeClass::IsDerivedFrom(const CRuntimeClass* pBaseClass) const {
    // Compares record addresses, not names, starting with the class itself, so a class counts as
    // derived from itself. The walk ends at a record without a base function, as CObject's is.
    for (const CRuntimeClass* p = this; p; p = p->m_pfnGetBaseClass ? p->m_pfnGetBaseClass() : NULL) {
        if (p == pBaseClass) return TRUE;
    }
    return FALSE;
}

CObject* CRuntimeClass::CreateObject() const {
    return m_pfnCreateObject ? m_pfnCreateObject() : NULL;
}

CRuntimeClass* PASCAL CRuntimeClass::FromName(LPCSTR lpszClassName) {
    if (!lpszClassName) return NULL;
    // CObject's record is written out by hand with no AFX_CLASSINIT beside it, so the list walk
    // below would not find it.
    if (strcmp(lpszClassName, "CObject") == 0) return RUNTIME_CLASS(CObject);
    // New registrations go to the head of the list, so of two classes with the same name the one
    // registered last is found.
    for (AFX_CLASSINIT* p = AfxGetModuleState()->m_pFirstClassInit; p; p = p->m_pNext) {
        if (strcmp(p->m_pClass->m_lpszClassName, lpszClassName) == 0) return p->m_pClass;
    }
    return NULL;
}

CRuntimeClass* PASCAL CRuntimeClass::FromName(LPCWSTR lpszClassName) {
    if (!lpszClassName) return NULL;
    // The temporary narrow string lives until the whole call returns, long enough for the
    // comparison.
    return FromName(CStringA(lpszClassName).GetString());
}

// The class records themselves are constant; the registration links live here.
AFX_CLASSINIT::AFX_CLASSINIT(CRuntimeClass* pNewClass) : m_pClass(pNewClass) {
    AFX_MODULE_STATE* state = AfxGetModuleState();
    m_pNext = state->m_pFirstClassInit;
    state->m_pFirstClassInit = this;
}

// A module that unloads takes its classes out of the list.
AFX_CLASSINIT::~AFX_CLASSINIT() {
    // Walks the links rather than the nodes, so the head and a middle entry are unlinked by the
    // same assignment. If the entry is not in the list, nothing changes.
    for (AFX_CLASSINIT** pp = &AfxGetModuleState()->m_pFirstClassInit; *pp; pp = &(*pp)->m_pNext) {
        if (*pp == this) {
            *pp = m_pNext;
            break;
        }
    }
}

CObject* AFXAPI AfxDynamicDownCast(CRuntimeClass* pClass, CObject* pObject) {
    return pObject && pObject->IsKindOf(pClass) ? pObject : NULL;
}

// --- module state ---

AFX_MODULE_STATE* AFXAPI AfxGetModuleState() {
    // Built on the first call, so class registrations that run during static initialization find a
    // ready state, whatever the order of the source files.
    static AFX_MODULE_STATE state;
    return &state;
}

HINSTANCE AFXAPI AfxGetInstanceHandle() {
    AFX_MODULE_STATE* s = AfxGetModuleState();
    return s->m_hCurrentInstanceHandle ? s->m_hCurrentInstanceHandle : GetModuleHandleW(NULL);
}

HINSTANCE AFXAPI AfxGetResourceHandle() {
    AFX_MODULE_STATE* s = AfxGetModuleState();
    // Setting the resource handle back to NULL restores this fallback to the instance handle.
    return s->m_hCurrentResourceHandle ? s->m_hCurrentResourceHandle : AfxGetInstanceHandle();
}

void AFXAPI AfxSetResourceHandle(HINSTANCE hInstResource) {
    AfxGetModuleState()->m_hCurrentResourceHandle = hInstResource;
}

// --- string helpers ---

int AfxStringFormatCount(const wchar_t* fmt, va_list args) { return _vscwprintf(fmt, args); }
int AfxStringFormatCount(const char* fmt, va_list args) { return _vscprintf(fmt, args); }

// The count functions leave out the terminator, and these write none when the text fills the
// buffer exactly. Callers need room for one more character and must end the string themselves.
int AfxStringFormat(wchar_t* buf, size_t count, const wchar_t* fmt, va_list args) {
    return _vsnwprintf(buf, count, fmt, args);
}
int AfxStringFormat(char* buf, size_t count, const char* fmt, va_list args) {
    return _vsnprintf(buf, count, fmt, args);
}

void AfxStringUpper(wchar_t* s) { _wcsupr(s); }
void AfxStringUpper(char* s) { _strupr(s); }
void AfxStringLower(wchar_t* s) { _wcslwr(s); }
void AfxStringLower(char* s) { _strlwr(s); }
int AfxStringCompareNoCase(const wchar_t* a, const wchar_t* b) { return _wcsicmp(a, b); }
int AfxStringCompareNoCase(const char* a, const char* b) { return _stricmp(a, b); }
int AfxStringCollate(const wchar_t* a, const wchar_t* b) { return wcscoll(a, b); }
int AfxStringCollate(const char* a, const char* b) { return strcoll(a, b); }

std::wstring AfxConvertToWide(const char* s, int len) {
    std::wstring out;
    if (!s || len <= 0) return out;
    // The first call measures, the second converts. The length is passed explicitly, so the input
    // needs no terminator and embedded nulls are converted too.
    int n = MultiByteToWideChar(CP_ACP, 0, s, len, NULL, 0);
    if (n <= 0) return out;
    out.resize(n);
    MultiByteToWideChar(CP_ACP, 0, s, len, &out[0], n);
    return out;
}

std::string AfxConvertToNarrow(const wchar_t* s, int len) {
    std::string out;
    if (!s || len <= 0) return out;
    // Characters that the ANSI code page lacks are replaced by the system's default character, and
    // the caller is not told.
    int n = WideCharToMultiByte(CP_ACP, 0, s, len, NULL, 0, NULL, NULL);
    if (n <= 0) return out;
    out.resize(n);
    WideCharToMultiByte(CP_ACP, 0, s, len, &out[0], n, NULL, NULL);
    return out;
}
