// ZuDialogApp: the base of a host's application object; its InitInstance runs
// the library's start-up sequence.
#pragma once

#include "OrvaleDefs.h"

class ORVALE_API ZuDialogApp : public CWinApp {
public:
    ZuDialogApp();
    virtual ~ZuDialogApp();
    virtual BOOL InitInstance() override;

    // The interface language the system suggests: the user locale's English
    // language name, with Chinese split into "Chinese(Simplified)" and
    // "Chinese(Traditional)" by country. Empty when the locale cannot be read.
    static CString GetSystemLanguageName();
    // Seam: the locale query behind GetSystemLanguageName (GetLocaleInfoW).
    static int (WINAPI* s_pfnGetLocaleInfo)(LCID, LCTYPE, LPWSTR, int);

protected:
    // The host supplies its application information here (ZuAppPref::SetAppInfo)
    // and returns non-zero; the default returns FALSE, which stops the start-up.
    virtual BOOL InitAppConst();
    // Application directory, InitAppConst, InitOrvale, then the language.
    BOOL InitAppOrvale();

    DECLARE_MESSAGE_MAP()
};
