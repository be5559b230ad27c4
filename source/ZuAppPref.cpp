// Placeholder until the preferences are built.
#include "ZuAppPref.h"
ZuAppPref::ZuAppPref() {}
ZuAppPref::ZuAppPref(const ZuAppPref& o) : m_strAppDir(o.m_strAppDir), m_appInfo(o.m_appInfo) {}
ZuAppPref& ZuAppPref::operator=(const ZuAppPref& o) { m_strAppDir = o.m_strAppDir; m_appInfo = o.m_appInfo; return *this; }
ZuAppPref::~ZuAppPref() {}
CString ZuAppPref::GetAppDir() { return m_strAppDir; }
CString ZuAppPref::GetString(const wchar_t*, const wchar_t*, const wchar_t* def) { return def; }
