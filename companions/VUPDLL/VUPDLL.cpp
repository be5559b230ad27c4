// Stand-in for the maker's update library.
#include "VUPDLL.h"

#include <wininet.h>
#include <ctype.h>
#include <stdlib.h>
#include <string.h>
#include <string>

// Written with interlocked calls by sic_Initialize and read back by the two functions at the end.
// A last mode of -1 means no call so far, unless -1 itself was passed.
static LONG s_initCount = 0;
static LONG s_lastMode = -1;

namespace {

// Works on bytes, so a multi-byte character becomes several escapes. The unsigned pointer keeps
// isalnum's argument in range and the high half within 0..15. A space (0x20) becomes "%20"; "7.1"
// stays as it is.
std::string UrlEncode(const char* text) {
    static const char hex[] = "0123456789ABCDEF";
    std::string out;
    for (const unsigned char* p = (const unsigned char*)text; *p; ++p) {
        if (isalnum(*p) || strchr("-._~", *p)) {
            out.push_back((char)*p);
        } else {
            out.push_back('%');
            out.push_back(hex[*p >> 4]);
            out.push_back(hex[*p & 15]);
        }
    }
    return out;
}

// The body of a 200 answer; false for anything else.
bool HttpGet(const std::string& url, std::string& body) {
    HINTERNET session = InternetOpenA("VUPDLL stand-in", INTERNET_OPEN_TYPE_PRECONFIG, NULL, NULL, 0);
    if (!session) return false;
    bool ok = false;
    HINTERNET request = InternetOpenUrlA(session, url.c_str(), NULL, 0,
                                         INTERNET_FLAG_RELOAD | INTERNET_FLAG_NO_CACHE_WRITE, 0);
    if (request) {
        // Stays 0 if the status cannot be read, which then counts as a failure like any answer
        // other than 200.
        DWORD status = 0, size = sizeof status;
        HttpQueryInfoA(request, HTTP_QUERY_STATUS_CODE | HTTP_QUERY_FLAG_NUMBER, &status, &size, NULL);
        char block[4096];
        DWORD got = 0;
        ok = status == 200;
        while (ok && InternetReadFile(request, block, sizeof block, &got) && got) body.append(block, got);
        InternetCloseHandle(request);
    }
    InternetCloseHandle(session);
    return ok;
}

// The value of "name=value" in the answer's lines, or null.
char* ValueOf(const std::string& body, const char* name) {
    // The "=" is part of the key, so "version" does not match a line starting "versions=". The
    // first matching line wins, and case counts.
    std::string key = std::string(name) + "=";
    for (size_t at = 0; at < body.size();) {
        size_t end = body.find('\n', at);
        if (end == std::string::npos) end = body.size();
        std::string line = body.substr(at, end - at);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // A heap copy that VupReleaseUpdateInfo frees. "version=" gives an empty text, not null.
        if (line.compare(0, key.size(), key) == 0) return _strdup(line.c_str() + key.size());
        at = end + 1;
    }
    return NULL;
}

// Must name the same characters as the strcspn calls in VupCompareVersion: one that ends a part
// but is not skipped would keep that loop in place forever.
bool IsSeparator(char c) { return c == '.' || c == '-' || c == '_'; }

}  // namespace

extern "C" int __cdecl sic_Initialize(int mode) {
    InterlockedIncrement(&s_initCount);
    InterlockedExchange(&s_lastMode, mode);
    return 1;
}

extern "C" int __cdecl VupQueryUpdateInfo(const char* productCode, const char* currentVersion,
                                          const char* updateAddress, VUP_UPDATE_INFO* info) {
    // An empty address counts as missing; an empty product code or version is sent as it is.
    if (!productCode || !currentVersion || !updateAddress || !*updateAddress || !info) return 1;
    std::string url(updateAddress);
    // An address that already has a query is extended with "&".
    url += strchr(updateAddress, '?') ? "&" : "?";
    url += "product=" + UrlEncode(productCode) + "&version=" + UrlEncode(currentVersion);
    std::string body;
    if (!HttpGet(url, body)) return 2;
    // The old pointers are overwritten, not freed, so a record must be released before it is used
    // again. Results 1 and 2 leave it untouched, while 3 may still leave a url or notes to
    // release.
    info->pszNewestVersion = ValueOf(body, "version");
    info->pszDownloadUrl = ValueOf(body, "url");
    info->pszNotes = ValueOf(body, "notes");
    return info->pszNewestVersion && *info->pszNewestVersion ? 0 : 3;
}

extern "C" int __cdecl VupReleaseUpdateInfo(VUP_UPDATE_INFO* info) {
    if (!info) return 0;
    free(info->pszNewestVersion);
    free(info->pszDownloadUrl);
    free(info->pszNotes);
    // Nulling the fields makes a second release harmless, since free ignores null.
    info->pszNewestVersion = info->pszDownloadUrl = info->pszNotes = NULL;
    return 0;
}

extern "C" int __cdecl VupGetDownloadedVersion(const char* root, const char* keyPath, const char* valueName,
                                               char* buffer, int size) {
    if (!buffer || size <= 0) return 1;
    // Emptied before the other checks, so each later failure leaves a valid empty text.
    buffer[0] = 0;
    if (!root || !keyPath || !valueName) return 1;
    HKEY hive = !strcmp(root, "HKEY_CURRENT_USER") ? HKEY_CURRENT_USER
              : !strcmp(root, "HKEY_LOCAL_MACHINE") ? HKEY_LOCAL_MACHINE : NULL;
    if (!hive) return 1;
    DWORD bytes = (DWORD)size;
    // Other value types are refused, and a text too long for the buffer fails instead of being
    // cut.
    if (RegGetValueA(hive, keyPath, valueName, RRF_RT_REG_SZ, NULL, buffer, &bytes) != ERROR_SUCCESS) {
        buffer[0] = 0;
        return 1;
    }
    return 0;
}

// The first differing part decides: for "1.10" and "1.9" the first parts tie, then 10 > 9 gives 1.
extern "C" int __cdecl VupCompareVersion(const char* a, const char* b) {
    if (!a) a = "";
    if (!b) b = "";
    while (*a || *b) {
        size_t na = strcspn(a, ".-_"), nb = strcspn(b, ".-_");
        std::string pa(a, na), pb(b, nb);
        int order;
        // By value only if both parts are all digits; "1.beta" against "1.2" compares as text and
        // gives 1.
        bool numeric = !pa.empty() && !pb.empty() && strspn(pa.c_str(), "0123456789") == na &&
                       strspn(pb.c_str(), "0123456789") == nb;
        if (numeric) {
            unsigned long long va = strtoull(pa.c_str(), NULL, 10), vb = strtoull(pb.c_str(), NULL, 10);
            order = va < vb ? -1 : va > vb ? 1 : 0;
        } else {
            // A missing part counts as 0: "1.0" equals "1".
            if (pa.empty()) pa = "0";
            if (pb.empty()) pb = "0";
            order = pa.compare(pb) < 0 ? -1 : pa.compare(pb) > 0 ? 1 : 0;
        }
        if (order) return order;
        a += na;
        b += nb;
        // At most one separator is skipped. A text that has ended stays at its terminator and
        // yields empty parts until the other ends too.
        if (IsSeparator(*a)) ++a;
        if (IsSeparator(*b)) ++b;
    }
    return 0;
}

extern "C" int __cdecl VupStandInInitializeCount(void) { return (int)s_initCount; }
extern "C" int __cdecl VupStandInLastMode(void) { return (int)s_lastMode; }
