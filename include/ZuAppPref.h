// ZuAppPref: the persistent settings of the host (values under its key in the
// current user's registry) and its fixed identity (the _AppInfo record).
#pragma once

#include "OrvaleDefs.h"
#include "AppInfo.h"

class ORVALE_API ZuAppPref {
public:
    ZuAppPref();
    ZuAppPref(const ZuAppPref& other);
    ZuAppPref& operator=(const ZuAppPref& other);
    virtual ~ZuAppPref();

    // The application directory: the current directory at the first call, without
    // trailing "\" and "/". The folders below are not created or checked.
    CString GetAppDir();
    CString GetAppSkinDir();
    CString GetAppLangDir();
    CString GetAppHelpDir();
    CString GetAppProfileDir();
    // The default value of HKCU\<product key>\InstallPath, else the application directory.
    CString GetInstallDir();
    void PutAppDir();

    void SetAppInfo(_AppInfo* info);
    const _AppInfo& GetAppInfo();
    // Both read the object InitOrvale registered (g_pPref), or this one before that.
    // "product_name" under the product key (at most 259 characters), else the
    // record's display name.
    CString GetProductName();
    // The preference "version", else the record's version text.
    CString GetVersion();

    // Getters never fail: a missing or unusable value is stored with the default,
    // and the default is returned. A null or empty section means the preferences
    // key itself. Until SetAppInfo names the preferences key, getters return the
    // default without storing it and setters return FALSE.
    // Strings hold at most 259 characters; a longer one yields the default and is
    // left as it is. Doubles are stored as "%f" text.
    DWORD GetDWord(const wchar_t* name, const wchar_t* section, DWORD def);
    int GetInt(const wchar_t* name, const wchar_t* section, int def);
    CString GetString(const wchar_t* name, const wchar_t* section = NULL, const wchar_t* def = NULL);
    double GetDouble(const wchar_t* name, const wchar_t* section, double def);
    // Reads a binary value into a block from AllocBinary; returns its size, or 0
    // with *data null. Free the block with ReleaseBinay.
    int GetBinary(const wchar_t* name, const wchar_t* section, void** data);

    // Setters create the key when needed; FALSE when it cannot be created or set.
    BOOL PutDWord(const wchar_t* name, DWORD value, const wchar_t* section = NULL);
    BOOL PutInt(const wchar_t* name, int value, const wchar_t* section = NULL);
    BOOL PutString(const wchar_t* name, const wchar_t* value, const wchar_t* section = NULL);
    BOOL PutDouble(const wchar_t* name, double value, const wchar_t* section = NULL);
    BOOL PutBinary(const wchar_t* name, const void* data, int length, const wchar_t* section = NULL);

    // A block of size bytes (null for 0 or less); ReleaseBinay frees blocks from
    // here and from GetBinary, and ignores null.
    void* AllocBinary(int size);
    void ReleaseBinay(void* data);

private:
    // The key of a value: the preferences key, plus "\" and the section when one is
    // named. False while the preferences key is empty (before SetAppInfo), so that
    // nothing lands in the root of the user's registry.
    bool GetKeyPath(const wchar_t* section, CString& path) const;
    // The object whose record names the product: the registered one, else this.
    ZuAppPref& Registered();

    CString m_strAppDir;
    _AppInfo m_appInfo;
};

// The process-wide preferences object, and the pointer InitOrvale sets to it.
extern ORVALE_DATA ZuAppPref g_pref;
extern ORVALE_DATA ZuAppPref* g_pPref;
