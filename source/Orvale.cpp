// The library's entry point, its three service objects and InitOrvale.
#include "Orvale.h"
#include <afxdllx.h>
#include "CompanionLibrary.h"

// Constructed in this order when the library loads, destroyed in reverse.
ZuLanguage g_language;
ZuSkinMgr g_skinMgr;
ZuAppPref g_pref;

ZuAppPref* g_pPref = NULL;
ZuSkinMgr* g_pSkinMgr = NULL;
ZuLanguage* g_pLanguage = NULL;

const wchar_t* g_pszUpdateLibrary = L"VUPDLL.dll";

static AFX_EXTENSION_MODULE s_orvaleModule = {FALSE, NULL, NULL, NULL};

extern "C" BOOL WINAPI DllMain(HINSTANCE hInstance, DWORD reason, LPVOID) {
    if (reason == DLL_PROCESS_ATTACH) {
        if (!AfxInitExtensionModule(s_orvaleModule, hInstance)) return 0;
        // Joins the host's search chain for resources and run-time classes; the
        // chain owns the object.
        new CDynLinkLibrary(s_orvaleModule);
    } else if (reason == DLL_PROCESS_DETACH) {
        AfxTermExtensionModule(s_orvaleModule);
    }
    return 1;
}

int InitOrvale(ZuAppPref* pref, ZuSkinMgr* skinMgr, ZuLanguage* language) {
    g_pPref = pref;
    g_pSkinMgr = skinMgr;
    g_pLanguage = language;
    // The update library stays loaded for the later update queries.
    // Without it the library works on; only its services are missing.
    HMODULE update = LoadCompanionLibrary(g_pszUpdateLibrary);
    if (update) {
        typedef int(__cdecl * InitializeFn)(int);
        InitializeFn init = (InitializeFn)(void*)GetProcAddress(update, "sic_Initialize");
        if (init) init(0);
    }
    return 1;
}
