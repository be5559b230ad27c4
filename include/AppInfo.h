// _AppInfo: the host's application-information record of 112 strings, handed to
// ZuAppPref::SetAppInfo at start-up.
#pragma once

#include "OrvaleDefs.h"

// Positions of the strings the library reads. The six per-language tables hold 16
// entries each, indexed by GlobalHelper::GetPrefLangID().
enum AppInfoIndex {
    AI_COMPANY_FOLDER = 0,     // first level of the update download folder
    AI_COMPANY_NAME = 1,       // maker's display text
    AI_COMPANY_REGKEY = 2,     // maker's registry key
    AI_PRODUCT_NAME = 4,       // product display name
    AI_PRODUCT_FOLDER = 5,     // second level of the update download folder
    AI_PRODUCT_VERSION = 6,    // product version text
    AI_PRODUCT_REGKEY = 7,     // holds "product_name" and the subkey "InstallPath"
    AI_PURCHASE_REGKEY = 9,    // read by the purchase links
    AI_PREF_KEY = 10,          // key of every preference value
    AI_COMPANY_URL = 11,       // 16 entries: maker's web address
    AI_PRODUCT_CODENAME = 27,  // 16 entries: product code name; entry 0 names the update product
    AI_SUPPORT_URL = 59,       // 16 entries
    AI_SALES_URL = 75,         // 16 entries
    AI_HELP_URL = 91,          // 16 entries
    AI_PURCHASE_URL = 108,     // template with COMPANY_URL_LANG, PRODUCT_CODENAME_LANG, PRODUCT_VERSION
    AI_UPDATE_CHANNEL = 111,   // update channel of the update query
    AI_COUNT = 112,
    AI_LANGUAGES = 16
};

struct _AppInfo {
    CString str[AI_COUNT];

    CString& operator[](int i) { return str[i]; }
    const CString& operator[](int i) const { return str[i]; }
};
