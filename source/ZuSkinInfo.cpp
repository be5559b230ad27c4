// Skin descriptions and the lookups of the current skin.
#include "ZuSkinInfo.h"
#include "ZuLanguage.h"

// Describes one skin folder and answers setting lookups for the current skin. Each object holds
// its own path, validity flag and language pointer, and its name is read straight from that
// folder's skin.ini. Integer, string and spacing lookups instead go through one INI object shared
// by all instances, so InitINIFile has to run before they can return a skin's values.
CINIFile ZuSkinInfo::m_iniFile;

namespace {

const wchar_t* SectionOrMain(const wchar_t* section) { return section && *section ? section : L"Main"; }

}  // namespace

ZuSkinInfo::ZuSkinInfo() : m_bValid(0), m_pLanguage(NULL) {}

ZuSkinInfo::ZuSkinInfo(const wchar_t* path) : m_bValid(0), m_pLanguage(NULL) { Load(path); }

ZuSkinInfo::ZuSkinInfo(const ZuSkinInfo& other)
    : m_strPath(other.m_strPath), m_bValid(other.m_bValid), m_pLanguage(other.m_pLanguage) {}

ZuSkinInfo& ZuSkinInfo::operator=(const ZuSkinInfo& other) {
    m_strPath = other.m_strPath;
    m_bValid = other.m_bValid;
    m_pLanguage = other.m_pLanguage;
    return *this;
}

ZuSkinInfo::~ZuSkinInfo() {}

int ZuSkinInfo::Load(const wchar_t* path) {
    // A rejected path returns 0 before any member changes, so an earlier successful load stays in
    // effect.
    if (!path || !*path || GetFileAttributesW(path) == INVALID_FILE_ATTRIBUTES) return 0;
    m_strPath = path;
    // GetName builds its file name from m_strPath, so the path must be stored first.
    m_bValid = !GetName().IsEmpty();
    return m_bValid;
}

CString ZuSkinInfo::GetName() {
    CString ini = m_strPath + L"\\skin.ini";
    if (m_pLanguage) ini = ZuLanguage::GetLangFilename(*m_pLanguage, ini, TRUE);
    // Holds 255 characters plus the terminator; longer names are cut.
    wchar_t name[256] = {0};
    ::GetPrivateProfileStringW(L"Main", L"Name", L"", name, 256, ini);
    return name;
}

int ZuSkinInfo::GetInt(const wchar_t* key, int def, const wchar_t* section) {
    return (int)m_iniFile.GetPrivateProfileIntW(SectionOrMain(section), key, def);
}

CString ZuSkinInfo::GetString(const wchar_t* key, const wchar_t* def, const wchar_t* section) {
    wchar_t buffer[1024];
    if (m_iniFile.GetPrivateProfileStringW(SectionOrMain(section), key, def, buffer, 1024) == 0) return CString();
    return buffer;
}

// Absent margins and gaps default to 2, the border to 0.
void ZuSkinInfo::GetSpacingInfo(_SpacingInfo* info, const wchar_t* section) {
    if (!info) return;
    info->nLeftMargin = GetInt(L"LeftMargin", 2, section);
    info->nRightMargin = GetInt(L"RightMargin", 2, section);
    info->nTopMargin = GetInt(L"TopMargin", 2, section);
    info->nBottomMargin = GetInt(L"BottomMargin", 2, section);
    info->nVSpacing = GetInt(L"VSpacing", 2, section);
    info->nHSpacing = GetInt(L"HSpacing", 2, section);
    info->nBorderWidth = GetInt(L"BorderWidth", 0, section);
}

void ZuSkinInfo::InitINIFile(const wchar_t* path) {
    m_iniFile.Cleanup();
    m_iniFile.Load(path, 0);
}
