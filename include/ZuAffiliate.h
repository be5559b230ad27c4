// ZuAffiliate: the distributor's name and the maker, help and support addresses, from
// the values the installer leaves in the registry and the application information.
#pragma once

#include "OrvaleDefs.h"

class ORVALE_API ZuAffiliate {
public:
    // "Name" under the current user's key of _AppInfo index 9; empty when missing.
    static CString GetName();
    // "CompanyURL" there when it is an http or https address, else the maker's
    // address of the current language.
    static CString GetCompanyUrl();
    // The support address of the current language.
    static CString GetSupportUrl();
    // The help address of the current language, else "help\index.htm" below the
    // application folder.
    static CString GetHelpUrl();
    // Opens the help; writes a log event and returns FALSE when it cannot.
    static BOOL GoToHelpUrl();

private:
    static CString ReadValue(const wchar_t* name);
    static CString LanguageEntry(int table);
};
