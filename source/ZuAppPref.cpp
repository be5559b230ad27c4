// Placeholder until the preferences are built: every getter returns its default.
#include "ZuAppPref.h"
ZuAppPref::ZuAppPref() {}
ZuAppPref::ZuAppPref(const ZuAppPref& o) : m_strAppDir(o.m_strAppDir), m_appInfo(o.m_appInfo) {}
ZuAppPref& ZuAppPref::operator=(const ZuAppPref& o) { m_strAppDir = o.m_strAppDir; m_appInfo = o.m_appInfo; return *this; }
ZuAppPref::~ZuAppPref() {}
CString ZuAppPref::GetAppDir() { return m_strAppDir; }
CString ZuAppPref::GetAppSkinDir() { return GetAppDir() + L"\\skin"; }
CString ZuAppPref::GetAppLangDir() { return GetAppDir() + L"\\lang"; }
CString ZuAppPref::GetAppHelpDir() { return GetAppDir() + L"\\help"; }
CString ZuAppPref::GetAppProfileDir() { return GetAppDir() + L"\\profile"; }
CString ZuAppPref::GetInstallDir() { return GetAppDir(); }
void ZuAppPref::PutAppDir() {}
void ZuAppPref::SetAppInfo(_AppInfo* info) { if (info) m_appInfo = *info; }
const _AppInfo& ZuAppPref::GetAppInfo() { return m_appInfo; }
CString ZuAppPref::GetProductName() { return m_appInfo[AI_PRODUCT_NAME]; }
CString ZuAppPref::GetVersion() { return m_appInfo[AI_PRODUCT_VERSION]; }
DWORD ZuAppPref::GetDWord(const wchar_t*, const wchar_t*, DWORD def) { return def; }
int ZuAppPref::GetInt(const wchar_t*, const wchar_t*, int def) { return def; }
CString ZuAppPref::GetString(const wchar_t*, const wchar_t*, const wchar_t* def) { return def; }
double ZuAppPref::GetDouble(const wchar_t*, const wchar_t*, double def) { return def; }
int ZuAppPref::GetBinary(const wchar_t*, const wchar_t*, void** data) { if (data) *data = NULL; return 0; }
BOOL ZuAppPref::PutDWord(const wchar_t*, DWORD, const wchar_t*) { return FALSE; }
BOOL ZuAppPref::PutInt(const wchar_t*, int, const wchar_t*) { return FALSE; }
BOOL ZuAppPref::PutString(const wchar_t*, const wchar_t*, const wchar_t*) { return FALSE; }
BOOL ZuAppPref::PutDouble(const wchar_t*, double, const wchar_t*) { return FALSE; }
BOOL ZuAppPref::PutBinary(const wchar_t*, const void*, int, const wchar_t*) { return FALSE; }
void* ZuAppPref::AllocBinary(int size) { return size > 0 ? malloc(size) : NULL; }
void ZuAppPref::ReleaseBinay(void* data) { free(data); }
