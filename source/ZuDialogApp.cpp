// The application base of hosts and the library's start-up sequence.
#include "Orvale.h"

// Starts an MFC host application, then the library, and chooses the interface language.
// InitInstance calls InitAppOrvale, which connects the shared preference, skin and language
// objects and loads the saved language or, if none is saved, the system's. InitInstance ignores
// the outcome and reports success either way.
int (WINAPI* ZuDialogApp::s_pfnGetLocaleInfo)(LCID, LCTYPE, LPWSTR, int) = GetLocaleInfoW;

BEGIN_MESSAGE_MAP(ZuDialogApp, CWinApp)
    ON_COMMAND(ID_HELP, CWinApp::OnHelp)
END_MESSAGE_MAP()

ZuDialogApp::ZuDialogApp() : CWinApp(NULL) { m_eHelpType = afxHTMLHelp; }

ZuDialogApp::~ZuDialogApp() {}

BOOL ZuDialogApp::InitInstance() {
    InitCommonControls();
    CWinApp::InitInstance();
    AfxEnableControlContainer();
    InitAppOrvale();
    return TRUE;
}

BOOL ZuDialogApp::InitAppConst() { return FALSE; }

CString ZuDialogApp::GetSystemLanguageName() {
    wchar_t buf[260] = {0};
    if (!s_pfnGetLocaleInfo(LOCALE_USER_DEFAULT, LOCALE_SENGLANGUAGE, buf, 260)) buf[0] = 0;
    if (_wcsicmp(buf, L"Chinese") != 0) return CString(buf);
    // When the country query fails the buffer still holds "Chinese".
    if (!s_pfnGetLocaleInfo(LOCALE_USER_DEFAULT, LOCALE_SENGCOUNTRY, buf, 260)) {}
    // "Chinese" with "Singapore" gives the simplified name; any other country gives the
    // traditional one.
    if (_wcsicmp(buf, L"People's Republic of China") == 0 || _wcsicmp(buf, L"Singapore") == 0)
        return CString(L"Chinese(Simplified)");
    return CString(L"Chinese(Traditional)");
}

BOOL ZuDialogApp::InitAppOrvale() {
    CString appDir = g_pref.GetAppDir();
    // The InitAppConst above returns FALSE, which ends the start-up here; a host has to supply one
    // that returns TRUE to get the library initialised.
    if (!InitAppConst()) return FALSE;
    InitOrvale(&g_pref, &g_skinMgr, &g_language);
    CString language = g_pref.GetString(L"language", NULL, NULL);
    if (language.IsEmpty()) language = GetSystemLanguageName();
    g_language.Init(appDir, language);
    return TRUE;
}
