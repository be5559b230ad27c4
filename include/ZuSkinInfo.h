// ZuSkinInfo: one skin's description (folder, display name, validity) and the key
// lookups of the current skin's skin.ini, held once in memory for the process.
#pragma once

#include "OrvaleDefs.h"
#include "INIFile.h"

class ZuLanguage;

// Border and margin record of a skinned dialog, in pixels.
struct _SpacingInfo {
    int nTopMargin;
    int nBottomMargin;
    int nLeftMargin;
    int nRightMargin;
    int nVSpacing;
    int nHSpacing;
    int nBorderWidth;
};

class ORVALE_API ZuSkinInfo {
public:
    ZuSkinInfo();
    explicit ZuSkinInfo(const wchar_t* path);
    ZuSkinInfo(const ZuSkinInfo& other);
    ZuSkinInfo& operator=(const ZuSkinInfo& other);
    virtual ~ZuSkinInfo();

    // Describes the skin folder at path: 0 without change when nothing exists
    // there, else whether its [Main] "Name" is set.
    int Load(const wchar_t* path);
    // [Main] "Name" read from the folder's skin.ini (localized variant first when a
    // language is set), from the file each time.
    CString GetName();
    CString GetPath() const { return m_strPath; }
    int IsValid() const { return m_bValid; }
    void SetLanguage(ZuLanguage* language) { m_pLanguage = language; }

    // Lookups in the current skin; a null or empty section means "Main".
    int GetInt(const wchar_t* key, int def, const wchar_t* section = NULL);
    CString GetString(const wchar_t* key, const wchar_t* def, const wchar_t* section = NULL);
    void GetSpacingInfo(_SpacingInfo* info, const wchar_t* section = NULL);

    // Replaces the current skin's contents with the 8-bit INI file at path.
    static void InitINIFile(const wchar_t* path);

    CString m_strPath;
    int m_bValid;
    ZuLanguage* m_pLanguage;
    static CINIFile m_iniFile;
};
