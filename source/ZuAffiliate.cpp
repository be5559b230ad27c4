// ZuAffiliate: distributor values and per-language addresses.
#include "ZuAffiliate.h"
#include "GlobalHelper.h"
#include "ZuAppPref.h"
#include "ZuHyperLink.h"

namespace {
// Longest value in characters; ReadValue adds room for one terminating zero.
const int kValueChars = 260;
}

CString ZuAffiliate::ReadValue(const wchar_t* name) {
    const CString key = g_pref.GetAppInfo()[AI_PURCHASE_REGKEY];
    if (key.IsEmpty()) return CString();
    HKEY opened = NULL;
    if (::RegOpenKeyExW(HKEY_CURRENT_USER, key, 0, KEY_READ | KEY_WRITE, &opened) != ERROR_SUCCESS) return CString();
    // Registry strings need not be stored with a terminating zero. The zeroed array has one
    // element more than the size offered to the query, so even a value of 260 characters ends in a
    // zero.
    wchar_t value[kValueChars + 1] = {0};
    DWORD type = 0, size = kValueChars * sizeof(wchar_t);
    LONG rc = ::RegQueryValueExW(opened, name, NULL, &type, (BYTE*)value, &size);
    ::RegCloseKey(opened);
    // An expandable string is accepted but returned with its variables unexpanded.
    if (rc != ERROR_SUCCESS || (type != REG_SZ && type != REG_EXPAND_SZ)) return CString();
    value[kValueChars] = 0;
    return CString(value);
}

// The entries of one table lie side by side, one for each language, so table is the index of the
// first and the language ID is the offset from it.
CString ZuAffiliate::LanguageEntry(int table) { return g_pref.GetAppInfo()[table + GlobalHelper::GetPrefLangID()]; }

CString ZuAffiliate::GetName() { return ReadValue(L"Name"); }

CString ZuAffiliate::GetCompanyUrl() {
    CString url = ReadValue(L"CompanyURL");
    // Only a web address: the value could otherwise name a program to start.
    if (!url.IsEmpty() && ZuHyperLink::IsWebAddress(url)) return url;
    return LanguageEntry(AI_COMPANY_URL);
}

CString ZuAffiliate::GetSupportUrl() { return LanguageEntry(AI_SUPPORT_URL); }

// The language's own address wins; otherwise the local index.htm is returned if it exists, and an
// empty string tells GoToHelpUrl that there is no help.
CString ZuAffiliate::GetHelpUrl() {
    CString url = LanguageEntry(AI_HELP_URL);
    if (!url.IsEmpty()) return url;
    CString file = g_pref.GetAppHelpDir() + L"\\index.htm";
    return GlobalHelper::FileExist(file) ? file : CString();
}

BOOL ZuAffiliate::GoToHelpUrl() {
    CString url = GetHelpUrl();
    if (url.IsEmpty()) {
        ZU_LOG_EVENT(L"no help address");
        return FALSE;
    }
    // Results up to 32 count as failure, following the convention of ShellExecute.
    if (ZuHyperLink::GotoURL(url, SW_SHOW) <= 32) {
        ZU_LOG_EVENT(L"help cannot be opened: " + url);
        return FALSE;
    }
    return TRUE;
}
