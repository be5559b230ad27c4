// ZuLanguage: the texts of the current user-interface language, looked up by
// identifier, and the translation of dialogs and menus.
#pragma once

#include "OrvaleDefs.h"

class ORVALE_API ZuLanguage : public CObject {
public:
    ZuLanguage();
    virtual ~ZuLanguage();
    void Init(const CString& appDir, const CString& language);
};

extern ORVALE_DATA ZuLanguage g_language;
extern ORVALE_DATA ZuLanguage* g_pLanguage;
