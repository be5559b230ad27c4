// CRegKey: an owned registry key handle with typed value access. Every call
// returns the Win32 error code (ERROR_SUCCESS on success), like the API it wraps.
#pragma once

#include "afxver_.h"
#include "atlconv.h"

class CRegKey {
public:
    CRegKey() : m_hKey(NULL) {}
    // Takes over the other key's handle.
    CRegKey(CRegKey& key) : m_hKey(key.Detach()) {}
    explicit CRegKey(HKEY hKey) : m_hKey(hKey) {}
    ~CRegKey() { Close(); }
    CRegKey& operator=(CRegKey& key) {
        if (&key != this) Attach(key.Detach());
        return *this;
    }

    operator HKEY() const { return m_hKey; }

    // Opens the key, creating it (and the keys above it) when missing.
    LONG Create(HKEY hKeyParent, LPCTSTR lpszKeyName, LPTSTR lpszClass = REG_NONE,
                DWORD dwOptions = REG_OPTION_NON_VOLATILE, REGSAM samDesired = KEY_READ | KEY_WRITE,
                LPSECURITY_ATTRIBUTES lpSecAttr = NULL, LPDWORD lpdwDisposition = NULL) {
        HKEY hKey = NULL;
        DWORD disposition = 0;
        LONG res = ::RegCreateKeyExW(hKeyParent, lpszKeyName, 0, lpszClass, dwOptions, samDesired, lpSecAttr,
                                     &hKey, &disposition);
        if (lpdwDisposition) *lpdwDisposition = disposition;
        if (res == ERROR_SUCCESS) Attach(hKey);
        return res;
    }
    LONG Open(HKEY hKeyParent, LPCTSTR lpszKeyName, REGSAM samDesired = KEY_READ | KEY_WRITE) {
        HKEY hKey = NULL;
        LONG res = ::RegOpenKeyExW(hKeyParent, lpszKeyName, 0, samDesired, &hKey);
        if (res == ERROR_SUCCESS) Attach(hKey);
        return res;
    }
    LONG Close() {
        LONG res = ERROR_SUCCESS;
        if (m_hKey) res = ::RegCloseKey(m_hKey);
        m_hKey = NULL;
        return res;
    }
    LONG Flush() { return ::RegFlushKey(m_hKey); }
    // Takes ownership of hKey, closing the key held before.
    void Attach(HKEY hKey) {
        if (hKey != m_hKey) Close();
        m_hKey = hKey;
    }
    HKEY Detach() {
        HKEY hKey = m_hKey;
        m_hKey = NULL;
        return hKey;
    }

    // The raw value: type, bytes and size in bytes (in: the buffer size).
    LONG QueryValue(LPCTSTR pszValueName, DWORD* pdwType, void* pData, ULONG* pnBytes) {
        return ::RegQueryValueExW(m_hKey, pszValueName, NULL, pdwType, (LPBYTE)pData, pnBytes);
    }
    // ERROR_INVALID_DATA when the value is not a 4-byte REG_DWORD.
    LONG QueryDWORDValue(LPCTSTR pszValueName, DWORD& dwValue) {
        DWORD type = 0, value = 0;
        ULONG bytes = sizeof value;
        LONG res = QueryValue(pszValueName, &type, &value, &bytes);
        if (res == ERROR_MORE_DATA) return ERROR_INVALID_DATA;
        if (res != ERROR_SUCCESS) return res;
        if (type != REG_DWORD || bytes != sizeof value) return ERROR_INVALID_DATA;
        dwValue = value;
        return ERROR_SUCCESS;
    }
    LONG QueryQWORDValue(LPCTSTR pszValueName, ULONGLONG& qwValue) {
        DWORD type = 0;
        ULONGLONG value = 0;
        ULONG bytes = sizeof value;
        LONG res = QueryValue(pszValueName, &type, &value, &bytes);
        if (res == ERROR_MORE_DATA) return ERROR_INVALID_DATA;
        if (res != ERROR_SUCCESS) return res;
        if (type != REG_QWORD || bytes != sizeof value) return ERROR_INVALID_DATA;
        qwValue = value;
        return ERROR_SUCCESS;
    }
    // *pnBytes: in the buffer size, out the value's size (also with ERROR_MORE_DATA,
    // and when pValue is NULL to ask for the size). Only REG_BINARY is accepted.
    LONG QueryBinaryValue(LPCTSTR pszValueName, void* pValue, ULONG* pnBytes) {
        if (!pnBytes) return ERROR_INVALID_PARAMETER;
        DWORD type = 0;
        LONG res = QueryValue(pszValueName, &type, pValue, pnBytes);
        if (res != ERROR_SUCCESS && res != ERROR_MORE_DATA) return res;
        if (type != REG_BINARY) return ERROR_INVALID_DATA;
        return res;
    }
    // *pnChars: in the buffer size in characters, out the characters the value takes,
    // terminator included (also with ERROR_MORE_DATA, and when pszValue is NULL to ask).
    // REG_SZ and REG_EXPAND_SZ (unexpanded) are accepted; the text in the buffer is
    // always terminated, also when the stored value lacks its terminator.
    LONG QueryStringValue(LPCTSTR pszValueName, LPTSTR pszValue, ULONG* pnChars) {
        if (!pnChars) return ERROR_INVALID_PARAMETER;
        ULONG capacity = pszValue ? *pnChars : 0;
        DWORD type = 0;
        ULONG bytes = capacity * sizeof(TCHAR);
        LONG res = QueryValue(pszValueName, &type, pszValue, &bytes);
        if (res != ERROR_SUCCESS && res != ERROR_MORE_DATA) return res;
        if (type != REG_SZ && type != REG_EXPAND_SZ) return ERROR_INVALID_DATA;
        if (bytes % sizeof(TCHAR)) return ERROR_INVALID_DATA;
        ULONG chars = bytes / sizeof(TCHAR);
        if (res == ERROR_SUCCESS && pszValue) {
            if (chars > 0 && pszValue[chars - 1] == 0) {
                *pnChars = chars;
                return ERROR_SUCCESS;
            }
            // Stored without its terminator: add one when there is room.
            *pnChars = chars + 1;
            if (chars >= capacity) return ERROR_MORE_DATA;
            pszValue[chars] = 0;
            return ERROR_SUCCESS;
        }
        *pnChars = chars;
        return res;
    }
    // The strings of a REG_MULTI_SZ value, each terminated, followed by an empty one.
    LONG QueryMultiStringValue(LPCTSTR pszValueName, LPTSTR pszValue, ULONG* pnChars) {
        if (!pnChars) return ERROR_INVALID_PARAMETER;
        DWORD type = 0;
        ULONG bytes = (pszValue ? *pnChars : 0) * sizeof(TCHAR);
        LONG res = QueryValue(pszValueName, &type, pszValue, &bytes);
        if (res != ERROR_SUCCESS && res != ERROR_MORE_DATA) return res;
        if (type != REG_MULTI_SZ) return ERROR_INVALID_DATA;
        *pnChars = bytes / sizeof(TCHAR);
        return res;
    }

    LONG SetValue(LPCTSTR pszValueName, DWORD dwType, const void* pValue, ULONG nBytes) {
        return ::RegSetValueExW(m_hKey, pszValueName, 0, dwType, (const BYTE*)pValue, nBytes);
    }
    LONG SetDWORDValue(LPCTSTR pszValueName, DWORD dwValue) {
        return SetValue(pszValueName, REG_DWORD, &dwValue, sizeof dwValue);
    }
    LONG SetQWORDValue(LPCTSTR pszValueName, ULONGLONG qwValue) {
        return SetValue(pszValueName, REG_QWORD, &qwValue, sizeof qwValue);
    }
    LONG SetBinaryValue(LPCTSTR pszValueName, const void* pValue, ULONG nBytes) {
        return SetValue(pszValueName, REG_BINARY, pValue, nBytes);
    }
    // Stores the text with its terminator; dwType REG_SZ or REG_EXPAND_SZ.
    LONG SetStringValue(LPCTSTR pszValueName, LPCTSTR pszValue, DWORD dwType = REG_SZ) {
        if (!pszValue) return ERROR_INVALID_PARAMETER;
        if (dwType != REG_SZ && dwType != REG_EXPAND_SZ) return ERROR_INVALID_PARAMETER;
        return SetValue(pszValueName, dwType, pszValue, (ULONG)((lstrlenW(pszValue) + 1) * sizeof(TCHAR)));
    }
    // pszValue: strings each with its terminator, ended by an empty string.
    LONG SetMultiStringValue(LPCTSTR pszValueName, LPCTSTR pszValue) {
        if (!pszValue) return ERROR_INVALID_PARAMETER;
        const TCHAR* p = pszValue;
        while (*p) p += lstrlenW(p) + 1;
        return SetValue(pszValueName, REG_MULTI_SZ, pszValue, (ULONG)((p - pszValue + 1) * sizeof(TCHAR)));
    }

    // Older forms, kept for hosts written against them.
    LONG QueryValue(DWORD& dwValue, LPCTSTR lpszValueName) { return QueryDWORDValue(lpszValueName, dwValue); }
    LONG QueryValue(LPTSTR szValue, LPCTSTR lpszValueName, DWORD* pdwCount) {
        ULONG chars = pdwCount ? *pdwCount : 0;
        LONG res = QueryStringValue(lpszValueName, szValue, &chars);
        if (pdwCount) *pdwCount = chars;
        return res;
    }
    LONG SetValue(DWORD dwValue, LPCTSTR lpszValueName) { return SetDWORDValue(lpszValueName, dwValue); }
    LONG SetValue(LPCTSTR lpszValue, LPCTSTR lpszValueName = NULL) { return SetStringValue(lpszValueName, lpszValue); }
    // Sets a string value of the subkey, creating the subkey when missing.
    LONG SetKeyValue(LPCTSTR lpszKeyName, LPCTSTR lpszValue, LPCTSTR lpszValueName = NULL) {
        CRegKey key;
        LONG res = key.Create(m_hKey, lpszKeyName);
        return res == ERROR_SUCCESS ? key.SetStringValue(lpszValueName, lpszValue) : res;
    }

    LONG DeleteValue(LPCTSTR lpszValue) { return ::RegDeleteValueW(m_hKey, lpszValue); }
    // Deletes a subkey that has no subkeys of its own.
    LONG DeleteSubKey(LPCTSTR lpszSubKey) { return ::RegDeleteKeyW(m_hKey, lpszSubKey); }
    // Deletes a subkey with everything below it.
    LONG RecurseDeleteKey(LPCTSTR lpszKey) {
        CRegKey key;
        LONG res = key.Open(m_hKey, lpszKey, KEY_READ | KEY_WRITE);
        if (res != ERROR_SUCCESS) return res;
        TCHAR name[256];
        for (;;) {
            DWORD length = 256;
            res = ::RegEnumKeyExW(key.m_hKey, 0, name, &length, NULL, NULL, NULL, NULL);
            if (res == ERROR_NO_MORE_ITEMS) break;
            if (res != ERROR_SUCCESS) return res;
            res = key.RecurseDeleteKey(name);
            if (res != ERROR_SUCCESS) return res;  // stop instead of retrying the same child forever
        }
        key.Close();
        return DeleteSubKey(lpszKey);
    }
    // The name of the subkey at iIndex; *pnNameLength in: buffer size in characters,
    // out: the name's length. ERROR_NO_MORE_ITEMS past the last one.
    LONG EnumKey(DWORD iIndex, LPTSTR pszName, LPDWORD pnNameLength, FILETIME* pftLastWriteTime = NULL) {
        FILETIME written;
        LONG res = ::RegEnumKeyExW(m_hKey, iIndex, pszName, pnNameLength, NULL, NULL, NULL, &written);
        if (res == ERROR_SUCCESS && pftLastWriteTime) *pftLastWriteTime = written;
        return res;
    }

    HKEY m_hKey;
};
