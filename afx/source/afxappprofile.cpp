// CWinApp: the application's names, its profile settings (registry or .INI file),
// its resources and its message boxes.
#include "afxwin.h"
#include <vector>

// --- names ---

void CWinApp::SetCurrentHandles() {
    // Fills in only the names that are still null. The executable name comes first because the
    // application and profile names are derived from it. The m_psz pointers refer to the text of
    // the matching m_str members, so changing those strings later would leave the pointers stale.
    wchar_t path[MAX_PATH] = {0};
    GetModuleFileNameW(m_hInstance, path, MAX_PATH);
    CString full = path;
    CString name = full.Mid(full.ReverseFind(L'\\') + 1);
    int dot = name.ReverseFind(L'.');
    // A dot in first position is kept, so the name cannot become empty by cutting.
    if (dot > 0) name = name.Left(dot);
    if (!m_pszExeName) {
        m_strExeName = name;
        m_pszExeName = m_strExeName;
    }
    if (!m_pszHelpFilePath) {
        int ext = full.ReverseFind(L'.');
        // The dot counts only if it follows the last backslash: "C:\v1.2\app" keeps its folder
        // intact, while "C:\v1.2\app.exe" loses ".exe" before the help extension is added.
        m_strHelpPath = (ext > full.ReverseFind(L'\\') ? full.Left(ext) : full) +
                        (m_eHelpType == afxHTMLHelp ? L".chm" : L".HLP");
        m_pszHelpFilePath = m_strHelpPath;
    }
    if (!m_pszAppName) {
        // Without a title resource, or with an empty one, the executable name serves as the
        // application name.
        if (!m_strAppName.LoadString(AFX_IDS_APP_TITLE) || m_strAppName.IsEmpty()) m_strAppName = m_pszExeName;
        m_pszAppName = m_strAppName;
    }
    if (!m_pszProfileName) {
        m_strProfileName = CString(m_pszExeName) + L".INI";
        m_pszProfileName = m_strProfileName;
    }
    AfxGetModuleState()->m_lpszCurrentAppName = m_pszAppName;
}

void CWinApp::SetRegistryKey(UINT nIDRegistryKey) {
    CString key;
    key.LoadString(nIDRegistryKey);
    SetRegistryKey(key);
}

// --- profile settings ---

HKEY CWinApp::GetAppRegistryKey() {
    // Null tells callers that no registry key is available: either no registry key name is set or
    // there is no profile name to complete the path.
    if (!m_pszRegistryKey || !*m_pszRegistryKey || !m_pszProfileName) return NULL;
    CString path = CString(L"Software\\") + m_pszRegistryKey + L"\\" + m_pszProfileName;
    HKEY hKey = NULL;
    // Opens the key or creates it if missing. The caller must close the returned handle.
    if (RegCreateKeyExW(HKEY_CURRENT_USER, path, 0, NULL, REG_OPTION_NON_VOLATILE, KEY_READ | KEY_WRITE, NULL,
                        &hKey, NULL) != ERROR_SUCCESS)
        return NULL;
    return hKey;
}

HKEY CWinApp::GetSectionKey(LPCTSTR lpszSection) {
    if (!lpszSection) return NULL;
    HKEY hApp = GetAppRegistryKey();
    if (!hApp) return NULL;
    HKEY hSection = NULL;
    // Sections are created on demand, even when the caller only wants to read. The caller closes
    // the returned key.
    if (RegCreateKeyExW(hApp, lpszSection, 0, NULL, REG_OPTION_NON_VOLATILE, KEY_READ | KEY_WRITE, NULL,
                        &hSection, NULL) != ERROR_SUCCESS)
        hSection = NULL;
    // The section handle stays valid on its own once its parent is closed.
    RegCloseKey(hApp);
    return hSection;
}

namespace {

// Chooses the storage for the profile methods: a non-empty registry key name means the registry,
// otherwise the file named by m_pszProfileName.
bool UsesRegistry(const CWinApp* app) { return app->m_pszRegistryKey && *app->m_pszRegistryKey; }

// Reads a value of the section; FALSE when it is missing or of another type.
bool ReadSectionValue(CWinApp* app, LPCTSTR section, LPCTSTR entry, DWORD type, std::vector<BYTE>& data) {
    HKEY hKey = app->GetSectionKey(section);
    if (!hKey) return false;
    DWORD actual = 0, size = 0;
    // The first query passes no buffer and only obtains type and size; the second fetches the
    // data.
    bool ok = RegQueryValueExW(hKey, entry, NULL, &actual, NULL, &size) == ERROR_SUCCESS && actual == type;
    if (ok) {
        data.resize(size);
        ok = RegQueryValueExW(hKey, entry, NULL, &actual, size ? data.data() : NULL, &size) == ERROR_SUCCESS;
        // Trims the buffer to the byte count the second query reported.
        data.resize(size);
    }
    RegCloseKey(hKey);
    return ok;
}

BOOL WriteSectionValue(CWinApp* app, LPCTSTR section, LPCTSTR entry, DWORD type, const void* data, DWORD size) {
    HKEY hKey = app->GetSectionKey(section);
    if (!hKey) return FALSE;
    LONG r = RegSetValueExW(hKey, entry, 0, type, static_cast<const BYTE*>(data), size);
    RegCloseKey(hKey);
    return r == ERROR_SUCCESS;
}

// The file form keeps binary values as text, two letters a byte ('A' + low nibble,
// then 'A' + high nibble).
CString EncodeBinary(const BYTE* data, UINT bytes) {
    // Byte 0x4F becomes "PE": the low nibble 15 gives 'P', the high nibble 4 gives 'E'.
    // DecodeBinary depends on this order.
    CString text;
    wchar_t* p = text.GetBufferSetLength((int)bytes * 2);
    for (UINT i = 0; i < bytes; ++i) {
        p[i * 2] = (wchar_t)(L'A' + (data[i] & 0x0F));
        p[i * 2 + 1] = (wchar_t)(L'A' + ((data[i] >> 4) & 0x0F));
    }
    return text;
}

bool DecodeBinary(const CString& text, std::vector<BYTE>& data) {
    // Odd lengths and letters outside 'A' to 'P' are rejected. On a bad letter data is already
    // partly filled, so callers must check the result before using it.
    if (text.GetLength() % 2) return false;
    data.resize(text.GetLength() / 2);
    for (size_t i = 0; i < data.size(); ++i) {
        int lo = text[(int)i * 2] - L'A', hi = text[(int)i * 2 + 1] - L'A';
        if (lo < 0 || lo > 15 || hi < 0 || hi > 15) return false;
        data[i] = (BYTE)(lo | (hi << 4));
    }
    return true;
}

}  // namespace

UINT CWinApp::GetProfileInt(LPCTSTR lpszSection, LPCTSTR lpszEntry, int nDefault) {
    if (!lpszSection || !lpszEntry) return nDefault;
    if (!UsesRegistry(this)) return GetPrivateProfileIntW(lpszSection, lpszEntry, nDefault, m_pszProfileName);
    std::vector<BYTE> data;
    // A value of another type or size yields the default instead of being converted.
    if (!ReadSectionValue(this, lpszSection, lpszEntry, REG_DWORD, data) || data.size() != sizeof(DWORD))
        return nDefault;
    DWORD value;
    memcpy(&value, data.data(), sizeof value);
    // Negative settings come back as their unsigned pattern: a stored -1 returns 0xFFFFFFFF, which
    // a cast to int restores.
    return value;
}

CString CWinApp::GetProfileString(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPCTSTR lpszDefault) {
    CString fallback = lpszDefault ? lpszDefault : L"";
    if (!lpszSection || !lpszEntry) return fallback;
    if (!UsesRegistry(this)) {
        std::vector<wchar_t> buf(4096);
        for (;;) {
            DWORD n = GetPrivateProfileStringW(lpszSection, lpszEntry, fallback, buf.data(), (DWORD)buf.size(),
                                               m_pszProfileName);
            // A result of size - 1 means the text may have been cut, so the buffer doubles and the
            // read repeats: 4095 characters in the first buffer lead to a retry with 8192.
            if (n < buf.size() - 1) return CString(buf.data(), (int)n);
            buf.resize(buf.size() * 2);
        }
    }
    std::vector<BYTE> data;
    if (!ReadSectionValue(this, lpszSection, lpszEntry, REG_SZ, data)) return fallback;
    // Registry strings may be stored with or without a terminator, so the length comes from the
    // byte count and trailing nulls are dropped. Ten bytes holding "abcd" and its null give 5,
    // then 4 characters.
    int chars = (int)(data.size() / sizeof(wchar_t));
    const wchar_t* text = reinterpret_cast<const wchar_t*>(data.data());
    while (chars > 0 && text[chars - 1] == 0) --chars;
    return CString(text, chars);
}

BOOL CWinApp::GetProfileBinary(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPBYTE* ppData, UINT* pBytes) {
    // The outputs are cleared before any later failure. On TRUE the caller owns *ppData and must
    // release it with delete[].
    if (!ppData || !pBytes) return FALSE;
    *ppData = NULL;
    *pBytes = 0;
    if (!lpszSection || !lpszEntry) return FALSE;
    std::vector<BYTE> data;
    // In the file form a missing entry reads as empty text, so empty data counts as not found. An
    // empty registry value is found and returns TRUE with zero bytes.
    bool found = UsesRegistry(this) ? ReadSectionValue(this, lpszSection, lpszEntry, REG_BINARY, data)
                                    : DecodeBinary(GetProfileString(lpszSection, lpszEntry), data) && !data.empty();
    if (!found) return FALSE;
    *ppData = new BYTE[data.size() ? data.size() : 1];
    if (!data.empty()) memcpy(*ppData, data.data(), data.size());
    *pBytes = (UINT)data.size();
    return TRUE;
}

BOOL CWinApp::WriteProfileInt(LPCTSTR lpszSection, LPCTSTR lpszEntry, int nValue) {
    if (!lpszSection || !lpszEntry) return FALSE;
    if (!UsesRegistry(this)) {
        CString text;
        text.Format(L"%d", nValue);
        return WritePrivateProfileStringW(lpszSection, lpszEntry, text, m_pszProfileName);
    }
    DWORD value = (DWORD)nValue;
    return WriteSectionValue(this, lpszSection, lpszEntry, REG_DWORD, &value, sizeof value);
}

BOOL CWinApp::WriteProfileString(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPCTSTR lpszValue) {
    // A null entry deletes the whole section and a null value deletes one entry.
    // WritePrivateProfileStringW follows the same convention, so the file branch passes the
    // arguments straight through.
    if (!lpszSection) return FALSE;
    if (!UsesRegistry(this)) return WritePrivateProfileStringW(lpszSection, lpszEntry, lpszValue, m_pszProfileName);
    if (!lpszEntry) {
        HKEY hApp = GetAppRegistryKey();
        if (!hApp) return FALSE;
        // Removes the section key with everything below it. A section that is already absent
        // counts as success.
        LONG r = RegDeleteTreeW(hApp, lpszSection);
        RegCloseKey(hApp);
        return r == ERROR_SUCCESS || r == ERROR_FILE_NOT_FOUND;
    }
    if (!lpszValue) {
        HKEY hKey = GetSectionKey(lpszSection);
        if (!hKey) return FALSE;
        LONG r = RegDeleteValueW(hKey, lpszEntry);
        RegCloseKey(hKey);
        return r == ERROR_SUCCESS || r == ERROR_FILE_NOT_FOUND;
    }
    // The size is in bytes and includes the terminator: "abc" is stored as 8 bytes.
    return WriteSectionValue(this, lpszSection, lpszEntry, REG_SZ, lpszValue,
                             (DWORD)((wcslen(lpszValue) + 1) * sizeof(wchar_t)));
}

BOOL CWinApp::WriteProfileBinary(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPBYTE pData, UINT nBytes) {
    // A null pointer is accepted only together with a zero length.
    if (!lpszSection || !lpszEntry || (!pData && nBytes)) return FALSE;
    if (!UsesRegistry(this)) return WriteProfileString(lpszSection, lpszEntry, EncodeBinary(pData, nBytes));
    return WriteSectionValue(this, lpszSection, lpszEntry, REG_BINARY, pData, nBytes);
}

void CWinApp::LoadStdProfileSettings(UINT) {
    // Goes through GetProfileInt, so the registry key or profile name has to be set before this
    // call.
    m_nNumPreviewPages = GetProfileInt(L"Settings", L"PreviewPages", 0);
}

// --- resources ---

HICON CWinApp::LoadIcon(LPCTSTR lpszResourceName) const {
    // Finds the module that holds the icon first. The search uses the group type because an icon
    // is named by its group resource, not by its single images.
    return ::LoadIconW(AfxFindResourceHandle(lpszResourceName, RT_GROUP_ICON), lpszResourceName);
}

HICON CWinApp::LoadIcon(UINT nIDResource) const { return LoadIcon(MAKEINTRESOURCEW(nIDResource)); }

HCURSOR CWinApp::LoadCursor(LPCTSTR lpszResourceName) const {
    return ::LoadCursorW(AfxFindResourceHandle(lpszResourceName, RT_GROUP_CURSOR), lpszResourceName);
}

HCURSOR CWinApp::LoadCursor(UINT nIDResource) const { return LoadCursor(MAKEINTRESOURCEW(nIDResource)); }

// A null instance makes Windows look among its own predefined icons instead of a module's
// resources.
HICON CWinApp::LoadStandardIcon(LPCTSTR lpszIconName) const { return ::LoadIconW(NULL, lpszIconName); }

HCURSOR CWinApp::LoadStandardCursor(LPCTSTR lpszCursorName) const { return ::LoadCursorW(NULL, lpszCursorName); }

HICON CWinApp::LoadOEMIcon(UINT nIDIcon) const { return ::LoadIconW(NULL, MAKEINTRESOURCEW(nIDIcon)); }

HCURSOR CWinApp::LoadOEMCursor(UINT nIDCursor) const { return ::LoadCursorW(NULL, MAKEINTRESOURCEW(nIDCursor)); }

// --- message boxes ---

int (WINAPI* CWinApp::s_pfnMessageBox)(HWND, LPCWSTR, LPCWSTR, UINT) = ::MessageBoxW;

UINT AFXAPI AfxDefaultMessageBoxIcon(UINT nType) {
    // An icon chosen by the caller wins. Otherwise the button set decides: MB_YESNO, 0x04, becomes
    // 0x24 with the question mark.
    if (nType & MB_ICONMASK) return nType;
    switch (nType & MB_TYPEMASK) {
    case MB_OK:
    case MB_OKCANCEL: return nType | MB_ICONEXCLAMATION;
    case MB_YESNO:
    case MB_YESNOCANCEL: return nType | MB_ICONQUESTION;
    default: return nType;  // the rarer sets have no default icon
    }
}

int CWinApp::DoMessageBox(LPCTSTR lpszPrompt, UINT nType, UINT) {
    HWND hWndOwner = CWnd::GetSafeOwner_(NULL, NULL);
    // The call goes through a static pointer, initially MessageBoxW, so replacing it redirects the
    // boxes shown here.
    return s_pfnMessageBox(hWndOwner, lpszPrompt ? lpszPrompt : L"", m_pszAppName, AfxDefaultMessageBoxIcon(nType));
}
