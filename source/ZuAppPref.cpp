// ZuAppPref: preference values under the host's key in HKEY_CURRENT_USER, and the
// host's identity record with the folders and names derived from it.
#include "ZuAppPref.h"

#include <limits.h>
#include <stdlib.h>

namespace {

// A string value holds at most this many characters, its terminating zero included.
const int kMaxStringChars = MAX_PATH;
// First buffer size of GetBinary and the margin added on each retry. A value of 3000 bytes fails
// with 1024, then is read into 3000 + 1024 = 4024 bytes.
const int kBinaryStep = 1024;
const REGSAM kPrefAccess = KEY_READ | KEY_WRITE;

// The two failures are kept apart because GetString overwrites an unusable value with its default
// but leaves a too long one alone.
enum StringRead { kStringRead, kStringUnusable, kStringTooLong };

bool IsStringType(DWORD type) { return type == REG_SZ || type == REG_EXPAND_SZ; }

// Reads a string value that must be a REG_SZ or REG_EXPAND_SZ (not expanded) of
// whole characters ending in a zero and fitting kMaxStringChars.
StringRead QueryString(HKEY key, const wchar_t* name, CString& out) {
    wchar_t buffer[kMaxStringChars];
    DWORD type = REG_NONE;
    // The size goes in and comes back in bytes, not characters: 260 characters are 520 bytes.
    DWORD size = sizeof buffer;
    LONG rc = RegQueryValueExW(key, name, NULL, &type, reinterpret_cast<BYTE*>(buffer), &size);
    if (rc == ERROR_MORE_DATA) {
        // Asked again for the type alone: only a string may stay as it is.
        DWORD needed = 0;
        if (RegQueryValueExW(key, name, NULL, &type, NULL, &needed) != ERROR_SUCCESS) return kStringUnusable;
        return IsStringType(type) ? kStringTooLong : kStringUnusable;
    }
    if (rc != ERROR_SUCCESS || !IsStringType(type)) return kStringUnusable;
    // An empty value has to be refused here, since the index in the next test would otherwise wrap
    // below zero. With "ab" stored in 6 bytes, that test looks at character 6 / 2 - 1 = 2, the
    // terminating zero.
    if (size < sizeof(wchar_t) || size % sizeof(wchar_t) != 0) return kStringUnusable;
    if (buffer[size / sizeof(wchar_t) - 1] != L'\0') return kStringUnusable;
    // The assignment stops at the first zero, so text behind an embedded zero is dropped.
    out = buffer;
    return kStringRead;
}

// Reads a string value of HKEY_CURRENT_USER\path without creating or changing anything.
bool ReadUserString(const CString& path, const wchar_t* name, CString& out) {
    HKEY key = NULL;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, path, 0, KEY_READ, &key) != ERROR_SUCCESS) return false;
    StringRead result = QueryString(key, name, out);
    RegCloseKey(key);
    // A too long string is a plain failure here, and out keeps its former content.
    return result == kStringRead;
}

// Common end of the Put methods. The key is opened or, with any missing parents, created for each
// call, so a caller need not prepare it.
BOOL SetUserValue(const CString& path, const wchar_t* name, DWORD type, const void* data, DWORD size) {
    HKEY key = NULL;
    if (RegCreateKeyExW(HKEY_CURRENT_USER, path, 0, NULL, 0, kPrefAccess, NULL, &key, NULL) != ERROR_SUCCESS)
        return FALSE;
    LONG rc = RegSetValueExW(key, name, 0, type, static_cast<const BYTE*>(data), size);
    RegCloseKey(key);
    return rc == ERROR_SUCCESS;
}

}  // namespace

ZuAppPref::ZuAppPref() {}

ZuAppPref::ZuAppPref(const ZuAppPref& other) : m_strAppDir(other.m_strAppDir), m_appInfo(other.m_appInfo) {}

ZuAppPref& ZuAppPref::operator=(const ZuAppPref& other) {
    m_strAppDir = other.m_strAppDir;
    m_appInfo = other.m_appInfo;
    return *this;
}

ZuAppPref::~ZuAppPref() {}

// Builds the path for the Get and Put methods: key "A" and section "B" give "A\B", while a null or
// empty section gives "A" itself. False means that no preference key is set yet; callers must then
// stay out of the registry, or they would work on the root of HKEY_CURRENT_USER.
bool ZuAppPref::GetKeyPath(const wchar_t* section, CString& path) const {
    const CString& prefKey = m_appInfo[AI_PREF_KEY];
    if (prefKey.IsEmpty()) return false;
    path = prefKey;
    if (section && *section) {
        path += L'\\';
        path += section;
    }
    return true;
}

// Lets GetProductName and GetVersion answer from the registered object, whichever object they are
// called on; without one, the object answers for itself.
ZuAppPref& ZuAppPref::Registered() { return g_pPref ? *g_pPref : *this; }

// The folder is the current directory at the first successful call. It is kept from then on, so a
// later change of directory does not move the folders derived from it.
CString ZuAppPref::GetAppDir() {
    if (m_strAppDir.IsEmpty()) {
        wchar_t buffer[MAX_PATH];
        DWORD n = GetCurrentDirectoryW(MAX_PATH, buffer);
        // With too small a buffer the call returns the length it needs instead of failing with 0,
        // so both ends of the range are checked.
        if (n > 0 && n < MAX_PATH) {
            CString dir(buffer, (int)n);
            // Callers append "\\skin" and the like, so a closing separator has to go: "C:\"
            // becomes "C:" and then gives "C:\skin".
            dir.TrimRight(L'\\');
            dir.TrimRight(L'/');
            m_strAppDir = dir;
        }
    }
    return m_strAppDir;
}

CString ZuAppPref::GetAppSkinDir() { return GetAppDir() + L"\\skin"; }
CString ZuAppPref::GetAppLangDir() { return GetAppDir() + L"\\lang"; }
CString ZuAppPref::GetAppHelpDir() { return GetAppDir() + L"\\help"; }
CString ZuAppPref::GetAppProfileDir() { return GetAppDir() + L"\\profile"; }

CString ZuAppPref::GetInstallDir() {
    const CString& productKey = m_appInfo[AI_PRODUCT_REGKEY];
    CString dir;
    // The null name reads the default value of the InstallPath subkey.
    if (!productKey.IsEmpty() && ReadUserString(productKey + L"\\InstallPath", NULL, dir)) return dir;
    return GetAppDir();
}

void ZuAppPref::PutAppDir() {}

// The record is copied, so info need only live during the call; null leaves the present record in
// place.
void ZuAppPref::SetAppInfo(_AppInfo* info) {
    if (info) m_appInfo = *info;
}

const _AppInfo& ZuAppPref::GetAppInfo() { return m_appInfo; }

CString ZuAppPref::GetProductName() {
    const _AppInfo& info = Registered().m_appInfo;
    CString name;
    // Read with ReadUserString rather than GetString, so asking for the name never stores a
    // default under the product key.
    if (!info[AI_PRODUCT_REGKEY].IsEmpty() && ReadUserString(info[AI_PRODUCT_REGKEY], L"product_name", name) &&
        !name.IsEmpty())
        return name;
    return info[AI_PRODUCT_NAME];
}

CString ZuAppPref::GetVersion() {
    ZuAppPref& pref = Registered();
    // The stored version comes first and the record's version replaces an empty one. As GetString
    // writes its default when the value is missing, this query can change the registry.
    CString version = pref.GetString(L"version");
    if (version.IsEmpty()) version = pref.m_appInfo[AI_PRODUCT_VERSION];
    return version;
}

// Reading also repairs: when the key cannot be opened, or the value is missing or of the wrong
// type or size, def is written back and returned. Without a preference key, def is returned and
// nothing is written.
DWORD ZuAppPref::GetDWord(const wchar_t* name, const wchar_t* section, DWORD def) {
    CString path;
    if (!GetKeyPath(section, path)) return def;
    HKEY key = NULL;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, path, 0, kPrefAccess, &key) != ERROR_SUCCESS) {
        PutDWord(name, def, section);
        return def;
    }
    DWORD value = 0;
    DWORD type = REG_NONE;
    DWORD size = sizeof value;
    LONG rc = RegQueryValueExW(key, name, NULL, &type, reinterpret_cast<BYTE*>(&value), &size);
    RegCloseKey(key);
    // A REG_DWORD of another length than four bytes carries no usable number either.
    if (rc != ERROR_SUCCESS || type != REG_DWORD || size != sizeof value) {
        PutDWord(name, def, section);
        return def;
    }
    return value;
}

int ZuAppPref::GetInt(const wchar_t* name, const wchar_t* section, int def) {
    // The casts keep the bits, so a negative number survives the trip: -1 is stored as 0xFFFFFFFF
    // and comes back as -1.
    return (int)GetDWord(name, section, (DWORD)def);
}

CString ZuAppPref::GetString(const wchar_t* name, const wchar_t* section, const wchar_t* def) {
    // A null default becomes an empty string.
    CString fallback(def);
    CString path;
    if (!GetKeyPath(section, path)) return fallback;
    HKEY key = NULL;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, path, 0, kPrefAccess, &key) != ERROR_SUCCESS) {
        PutString(name, fallback, section);
        return fallback;
    }
    // The value is read into a separate string, so fallback is still intact for the failure paths.
    CString value;
    StringRead result = QueryString(key, name, value);
    RegCloseKey(key);
    if (result == kStringRead) return value;
    // A string too long to read is someone else's: it stays as it is.
    if (result == kStringUnusable) PutString(name, fallback, section);
    return fallback;
}

// Numbers are kept as text with six decimals, and the default takes the same way through
// GetString: 0.1234567 comes back as 0.123457. Text that does not start with a number reads as 0.
double ZuAppPref::GetDouble(const wchar_t* name, const wchar_t* section, double def) {
    CString text;
    text.Format(L"%f", def);
    return _wtof(GetString(name, section, text));
}

// Returns the length and hands the caller a buffer to be freed with ReleaseBinay. On failure the
// result is 0 and *data is NULL, so there is nothing to free.
int ZuAppPref::GetBinary(const wchar_t* name, const wchar_t* section, void** data) {
    if (!data) return 0;
    *data = NULL;
    CString path;
    if (!GetKeyPath(section, path)) return 0;
    HKEY key = NULL;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, path, 0, kPrefAccess, &key) != ERROR_SUCCESS) {
        // A missing key is created empty; unlike the other getters, this one has no default to
        // store.
        if (RegCreateKeyExW(HKEY_CURRENT_USER, path, 0, NULL, 0, kPrefAccess, NULL, &key, NULL) == ERROR_SUCCESS)
            RegCloseKey(key);
        return 0;
    }
    DWORD size = 0;
    LONG rc = ERROR_OUTOFMEMORY;
    DWORD type = REG_NONE;
    DWORD got = 0;
    do {
        // The registry reports the size it needs; one more step makes the next read fit.
        size += kBinaryStep;
        // Frees the buffer of the previous round; in the first round it is NULL, which free
        // accepts.
        ReleaseBinay(*data);
        *data = AllocBinary((int)size);
        if (!*data) break;
        type = REG_NONE;
        // Passes the capacity in and receives the actual or needed size, so it must be set again
        // before each query.
        got = size;
        rc = RegQueryValueExW(key, name, NULL, &type, static_cast<BYTE*>(*data), &got);
        // The reported size is the base of the next round. The loop condition stops before adding
        // the step could pass INT_MAX, the limit of the int given to AllocBinary.
        size = got;
    } while (rc == ERROR_MORE_DATA && size <= (DWORD)(INT_MAX - kBinaryStep));
    RegCloseKey(key);
    // Only a non-empty REG_BINARY value leaves with the buffer; everything else falls through to
    // the release below.
    if (*data && rc == ERROR_SUCCESS && type == REG_BINARY && got > 0) return (int)got;
    ReleaseBinay(*data);
    *data = NULL;
    return 0;
}

BOOL ZuAppPref::PutDWord(const wchar_t* name, DWORD value, const wchar_t* section) {
    CString path;
    if (!GetKeyPath(section, path)) return FALSE;
    return SetUserValue(path, name, REG_DWORD, &value, sizeof value);
}

BOOL ZuAppPref::PutInt(const wchar_t* name, int value, const wchar_t* section) {
    return PutDWord(name, (DWORD)value, section);
}

BOOL ZuAppPref::PutString(const wchar_t* name, const wchar_t* value, const wchar_t* section) {
    CString path;
    if (!GetKeyPath(section, path)) return FALSE;
    if (!value) value = L"";
    // The terminating zero is counted, because QueryString refuses a string without it: "abc"
    // takes (3 + 1) * 2 = 8 bytes.
    DWORD bytes = (DWORD)((wcslen(value) + 1) * sizeof(wchar_t));
    return SetUserValue(path, name, REG_SZ, value, bytes);
}

BOOL ZuAppPref::PutDouble(const wchar_t* name, double value, const wchar_t* section) {
    CString text;
    text.Format(L"%f", value);
    return PutString(name, text, section);
}

BOOL ZuAppPref::PutBinary(const wchar_t* name, const void* data, int length, const wchar_t* section) {
    // Length 0 is allowed even with null data and stores an empty value, for which GetBinary
    // returns 0.
    if (length < 0 || (length > 0 && !data)) return FALSE;
    CString path;
    if (!GetKeyPath(section, path)) return FALSE;
    return SetUserValue(path, name, REG_BINARY, data, (DWORD)length);
}

// Must stay paired with ReleaseBinay: memory from malloc has to go back through free. A size of
// zero or less gives NULL.
void* ZuAppPref::AllocBinary(int size) { return size > 0 ? malloc((size_t)size) : NULL; }

void ZuAppPref::ReleaseBinay(void* data) { free(data); }
