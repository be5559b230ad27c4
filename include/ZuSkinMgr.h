// ZuSkinMgr: the installed skins, the current skin and the windows that follow
// it; making a skin current reloads every registered window.
#pragma once

#include "OrvaleDefs.h"
#include "ZuSkinInfo.h"
#include "ZuSkinItem.h"

class ZuLanguage;

class ORVALE_API ZuSkinMgr {
public:
    ZuSkinMgr();
    ~ZuSkinMgr();

    void SetSkinLibPath(const wchar_t* path);
    // Lists the folders of the skin library in file-system order; returns the count.
    int LoadSkinList();
    // Full path of the index-th listed skin, or "".
    CString GetSkinPath(int index);
    int GetSkinCount() const { return (int)m_skinList.GetCount(); }

    // Makes the skin of that folder name (a full path counts by its last component)
    // under the application's "Skin" folder current and reloads every registered
    // window in registration order. 0 when the skin has no skin.ini or a window
    // fails; names that could leave the skin library are refused.
    int LoadSkin(const wchar_t* name);
    CString GetCurrentSkin() const { return m_strCurSkin; }
    CString GetCurrentSkinPath() const { return m_strCurSkinPath; }
    // The current skin's file, localized by the language when that variant exists.
    CString GetLangFilename(ZuLanguage& language, const wchar_t* fileName);

    // 1 when added, 0 when already registered.
    int AddItem(ZuSkinItem* item);
    // 1 when the registration was found and removed.
    int RemoveItem(ZuSkinItem* item);

    // Set by the host before windows are created: the second house style's drawing.
    static int m_bForOstrel;

protected:
    POSITION FindItem(ZuSkinItem* item);

public:
    CStringList m_skinList;
    CString m_strSkinLibPath;
    CString m_strCurSkinPath;
    CString m_strCurSkin;
    CPtrList m_itemList;
};

extern ORVALE_DATA ZuSkinMgr g_skinMgr;
extern ORVALE_DATA ZuSkinMgr* g_pSkinMgr;
