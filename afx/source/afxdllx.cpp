// Extension modules, the library chain and resource lookup along it.
#include "afxdllx.h"

IMPLEMENT_DYNAMIC(CDynLinkLibrary, CCmdTarget)

CDynLinkLibrary::CDynLinkLibrary(AFX_EXTENSION_MODULE& state, BOOL bSystem)
    : m_hModule(state.hModule), m_hResource(state.hResource), m_bSystem(bSystem) {
    // New libraries go in at the head of the module state's list, so the one registered last is
    // searched first.
    AFX_MODULE_STATE* ms = AfxGetModuleState();
    m_pNextDLL = ms->m_pFirstLibrary;
    ms->m_pFirstLibrary = this;
}

CDynLinkLibrary::CDynLinkLibrary(HINSTANCE hModule, HINSTANCE hResource)
    : m_hModule(hModule), m_hResource(hResource), m_bSystem(FALSE) {
    AFX_MODULE_STATE* ms = AfxGetModuleState();
    m_pNextDLL = ms->m_pFirstLibrary;
    ms->m_pFirstLibrary = this;
}

CDynLinkLibrary::~CDynLinkLibrary() {
    // pp points at the link leading to the current node, either the list head or a predecessor's
    // m_pNextDLL, so removing the first node needs no special case.
    for (CDynLinkLibrary** pp = &AfxGetModuleState()->m_pFirstLibrary; *pp; pp = &(*pp)->m_pNextDLL) {
        if (*pp == this) {
            *pp = m_pNextDLL;
            break;
        }
    }
}

BOOL AFXAPI AfxInitExtensionModule(AFX_EXTENSION_MODULE& state, HMODULE hModule) {
    if (!hModule) return FALSE;
    // A repeated call succeeds and keeps the handles from the first one, until
    // AfxTermExtensionModule resets the flag.
    if (state.bInitialized) return TRUE;
    state.hModule = hModule;
    state.hResource = hModule;
    state.pFirstSharedClass = NULL;
    state.bInitialized = TRUE;
    return TRUE;
}

void AFXAPI AfxTermExtensionModule(AFX_EXTENSION_MODULE& state, BOOL bAll) {
    AFX_MODULE_STATE* ms = AfxGetModuleState();
    CDynLinkLibrary* p = ms->m_pFirstLibrary;
    while (p) {
        // Read before the delete, because the destructor unlinks p and its memory is then gone.
        CDynLinkLibrary* next = p->m_pNextDLL;
        if (bAll || p->m_hModule == state.hModule) delete p;
        p = next;
    }
    state.bInitialized = FALSE;
}

HINSTANCE AFXAPI AfxFindResourceHandle(LPCWSTR lpszName, LPCWSTR lpszType) {
    HINSTANCE host = AfxGetResourceHandle();
    if (FindResourceW(host, lpszName, lpszType)) return host;
    for (CDynLinkLibrary* p = AfxGetModuleState()->m_pFirstLibrary; p; p = p->m_pNextDLL) {
        if (p->m_hResource && FindResourceW(p->m_hResource, lpszName, lpszType)) return p->m_hResource;
    }
    // The host handle also stands for "not found", so a caller cannot tell the two apart from the
    // result.
    return host;
}

// Id 100 gives (100 >> 4) + 1 = 7, the block for ids 96 to 111. A block may exist while the wanted
// string in it is empty, and the search then goes on to the next module.
BOOL AfxLoadStringResource(UINT nID, std::wstring& text) {
    text.clear();
    // Strings live in blocks of sixteen: block n holds ids 16(n-1) .. 16n-1.
    LPCWSTR block = MAKEINTRESOURCEW((nID >> 4) + 1);
    HINSTANCE candidates[64];
    int count = 0;
    candidates[count++] = AfxGetResourceHandle();
    for (CDynLinkLibrary* p = AfxGetModuleState()->m_pFirstLibrary; p && count < 64; p = p->m_pNextDLL)
        candidates[count++] = p->m_hResource;
    for (int i = 0; i < count; ++i) {
        if (!candidates[i] || !FindResourceW(candidates[i], block, (LPCWSTR)RT_STRING)) continue;
        const wchar_t* res = NULL;
        // With a buffer size of 0, LoadStringW stores a pointer to the resource itself. That text
        // is not null-terminated, so the copy below must use len.
        int len = LoadStringW(candidates[i], nID, (LPWSTR)&res, 0);
        if (len > 0 && res) {
            text.assign(res, len);
            return TRUE;
        }
    }
    return FALSE;
}
