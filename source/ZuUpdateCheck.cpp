// ZuUpdateCheck: the update library's query and the updater's command line.
#include "ZuUpdateCheck.h"
#include "CompanionLibrary.h"
#include "ZuAppPref.h"

#include <string>
#include <time.h>

// Decides whether a newer version exists and builds the path and command line for starting the
// updater. QueryNewerVersion loads the update library for one call, asks it for the newest
// version, and falls back on the version downloaded earlier when the query fails. The version and
// the product name each pass a character check before use, with the value from GetAppInfo as
// second choice. An empty string from the path or command line method means there is nothing to
// start.
extern ORVALE_DATA const wchar_t* g_pszUpdateLibrary;

namespace {

const int kCommandLineChars = 512;
const int kDownloadedVersionChars = 50;

ZuAppPref& Pref() { return g_pPref ? *g_pPref : g_pref; }

// The first call counts the terminating zero: "abc" gives n = 4 and a string of 3. The second
// call's zero then lands on the string's own terminator. Empty text (n = 1) and a failed
// conversion (n = 0) both give an empty string.
std::string Narrow(const CString& text) {
    int n = WideCharToMultiByte(CP_ACP, 0, text, -1, NULL, 0, NULL, NULL);
    std::string out(n > 0 ? n - 1 : 0, '\0');
    if (n > 1) WideCharToMultiByte(CP_ACP, 0, text, -1, &out[0], n, NULL, NULL);
    return out;
}

// The update library's functions, loaded from the library's folder.
class UpdateLibrary {
public:
    UpdateLibrary() : m_module(LoadCompanionLibrary(g_pszUpdateLibrary)) {
        // The function pointers keep their NULL initializers, so Usable reports a failed load as
        // well as a missing export.
        if (!m_module) return;
        query = (Query)(void*)GetProcAddress(m_module, "VupQueryUpdateInfo");
        release = (Release)(void*)GetProcAddress(m_module, "VupReleaseUpdateInfo");
        downloaded = (Downloaded)(void*)GetProcAddress(m_module, "VupGetDownloadedVersion");
        compare = (Compare)(void*)GetProcAddress(m_module, "VupCompareVersion");
    }
    ~UpdateLibrary() {
        // The function pointers are dead from here on, so nothing obtained through them may be
        // called after the object goes.
        if (m_module) FreeLibrary(m_module);
    }
    bool Usable() const { return query && release && downloaded && compare; }

    typedef int(__cdecl* Query)(const char*, const char*, const char*, _VUP_UPDATE_INFO*);
    typedef int(__cdecl* Release)(_VUP_UPDATE_INFO*);
    typedef int(__cdecl* Downloaded)(const char*, const char*, const char*, char*, int);
    typedef int(__cdecl* Compare)(const char*, const char*);
    Query query = NULL;
    Release release = NULL;
    Downloaded downloaded = NULL;
    Compare compare = NULL;

private:
    HMODULE m_module;
};

void StoreToday() {
    time_t now = time(NULL);
    wchar_t text[128] = {0};
    wcsftime(text, 128, L"%Y-%m-%d", localtime(&now));
    Pref().PutString(L"last_update_time", text);
}

// Refusing separators, the drive colon and ".." keeps the name a single path component when
// GetUpdaterPath puts it behind the update folder.
bool IsFileNameText(const CString& name) {
    return !name.IsEmpty() && name.FindOneOf(L"\\/:") < 0 && name.Find(L"..") < 0;
}

}  // namespace

// No blank or quote passes, which is why BuildUpdaterCommandLine can append the version without
// quoting it: "1.2.0-beta" is accepted, "1.2 beta" is not.
BOOL ZuUpdateCheck::IsVersionText(const wchar_t* text) {
    if (!text || !*text) return FALSE;
    for (const wchar_t* p = text; *p; ++p) {
        bool allowed = (*p >= L'0' && *p <= L'9') || (*p >= L'A' && *p <= L'Z') || (*p >= L'a' && *p <= L'z') ||
                       *p == L'.' || *p == L'_' || *p == L'-';
        if (!allowed) return FALSE;
    }
    return TRUE;
}

CString ZuUpdateCheck::GetSafeVersion() {
    CString version = Pref().GetVersion();
    if (IsVersionText(version)) return version;
    CString fallback = Pref().GetAppInfo()[AI_PRODUCT_VERSION];
    return IsVersionText(fallback) ? fallback : CString();
}

CString ZuUpdateCheck::GetSafeProductName() {
    CString name = Pref().GetProductName();
    if (IsFileNameText(name)) return name;
    CString fallback = Pref().GetAppInfo()[AI_PRODUCT_NAME];
    return IsFileNameText(fallback) ? fallback : CString();
}

BOOL ZuUpdateCheck::QueryNewerVersion() {
    UpdateLibrary library;
    if (!library.Usable()) return FALSE;
    const _AppInfo& info = Pref().GetAppInfo();
    std::string version = Narrow(GetSafeVersion());
    std::string address = Narrow(info[AI_UPDATE_CHANNEL]);
    std::string code = Narrow(info[AI_PRODUCT_CODENAME]);
    _VUP_UPDATE_INFO record = {NULL, NULL, NULL};
    std::string candidate;
    if (library.query(code.c_str(), version.c_str(), address.c_str(), &record) == 0) {
        // Copied into candidate because the record is released before the comparison.
        if (record.pszNewestVersion) candidate = record.pszNewestVersion;
        StoreToday();
    } else {
        // No answer: the check stays due, and what the updater fetched before decides.
        char downloaded[kDownloadedVersionChars] = {0};
        std::string key = Narrow(info[AI_PREF_KEY] + L"\\Vup");
        library.downloaded("HKEY_CURRENT_USER", key.c_str(), "File", downloaded, kDownloadedVersionChars);
        // Keeps the text terminated even if the call filled all 50 characters.
        downloaded[kDownloadedVersionChars - 1] = 0;
        candidate = downloaded;
    }
    // Runs after either outcome of the query; the record started as all NULL, so a failed query
    // leaves no stray pointers from here.
    library.release(&record);
    // A negative result means the running version is the older one. If either version is empty, no
    // comparison is made and the answer is FALSE.
    return !candidate.empty() && !version.empty() && library.compare(version.c_str(), candidate.c_str()) < 0;
}

// Follows the Windows argument rules. One backslash before a quote becomes three and the quote, so
// the parser reads back a backslash and a literal quote. A folder ending in one backslash gets
// two, or the closing quote would count as escaped. NULL gives a pair of quotes, so the option
// keeps an argument.
CString ZuUpdateCheck::QuoteArgument(const wchar_t* value) {
    CString quoted = L"\"";
    int backslashes = 0;
    for (const wchar_t* p = value ? value : L""; *p; ++p) {
        if (*p == L'\\') {
            ++backslashes;
            continue;
        }
        // Backslashes before a quote are doubled, and the quote escaped; elsewhere
        // they stand as they are.
        int copies = *p == L'"' ? backslashes * 2 + 1 : backslashes;
        for (int i = 0; i < copies; ++i) quoted += L'\\';
        quoted += *p;
        backslashes = 0;
    }
    for (int i = 0; i < backslashes * 2; ++i) quoted += L'\\';  // before the closing quote
    return quoted + L"\"";
}

CString ZuUpdateCheck::BuildUpdaterCommandLine(const wchar_t* downloadFolder) {
    const _AppInfo& info = Pref().GetAppInfo();
    CString version = GetSafeVersion();
    // Without a usable version the value after -pv would be missing, so no line is built at all.
    if (version.IsEmpty()) return CString();
    CString line = L"-fn " + QuoteArgument(L"update") + L" -pn " + QuoteArgument(Pref().GetProductName()) +
                   L" -rp " + QuoteArgument(L"HKEY_CURRENT_USER\\" + info[AI_PREF_KEY]) + L" -pc " +
                   QuoteArgument(info[AI_PRODUCT_CODENAME]) + L" -pv " + version + L" -url " +
                   QuoteArgument(info[AI_UPDATE_CHANNEL]) + L" -dp " + QuoteArgument(downloadFolder);
    // A cut line would end inside a value: none rather than a wrong one.
    return line.GetLength() < kCommandLineChars ? line : CString();
}

CString ZuUpdateCheck::GetUpdaterPath() {
    CString product = GetSafeProductName();
    if (product.IsEmpty()) return CString();
    return Pref().GetAppDir() + L"\\update\\" + product + L" update.exe";
}
