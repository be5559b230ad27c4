// ZuUpdateCheck: the window-less steps of the online update check that the main
// window runs: the query through the update library and the updater's start.
#pragma once

#include "OrvaleDefs.h"

// The record the update library fills; the caller zeroes it. Only the first field
// is read: the newest version as 8-bit text.
struct _VUP_UPDATE_INFO {
    char* pszNewestVersion;
    void* pReserved1;
    void* pReserved2;
};

// Every operation reads the registered preferences (g_pPref, else g_pref) and
// their application information.
class ORVALE_API ZuUpdateCheck {
public:
    // The worker thread's query: asks the update library for the newest version of
    // the product (code: information 27, address: 111) and stores today as
    // "last_update_time" when it answers; without an answer the version the updater
    // already downloaded ("File" in the "Vup" section) stands in. TRUE when that
    // version is newer than the current one, so that the updater should start.
    // FALSE without the update library. Safe on any thread.
    static BOOL QueryNewerVersion();

    // The updater's command line, "-fn "update" -pn "<product>" -rp
    // "HKEY_CURRENT_USER\<preferences key>" -pc "<code>" -pv <version> -url
    // "<address>" -dp "<download folder>"". Each value is quoted so that it stays
    // one argument whatever it holds (a folder's closing backslash is doubled so
    // that the closing quote survives); empty when the line would exceed 511
    // characters.
    static CString BuildUpdaterCommandLine(const wchar_t* downloadFolder);
    // "<application folder>\update\<product> update.exe"; empty when no product
    // name without "\", "/", ":" and ".." is known.
    static CString GetUpdaterPath();

    // The current version when it holds only [0-9A-Za-z._-], else the application
    // information's version (information 6) when that does, else empty.
    static CString GetSafeVersion();
    static BOOL IsVersionText(const wchar_t* text);
    // The product name when it is usable in a file name: GetProductName, else the
    // application information's display name; empty when neither is.
    static CString GetSafeProductName();
    // One argument written so that the system's command-line rules read it back
    // unchanged: in quotes, with quotes and the backslashes before them escaped.
    static CString QuoteArgument(const wchar_t* value);
};
