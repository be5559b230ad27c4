// ZuSkinMgr: the installed skins, the current skin and the windows that follow
// it; making a skin current reloads every registered window.
#pragma once

#include "OrvaleDefs.h"
#include "ZuSkinInfo.h"
#include "ZuSkinItem.h"
#include <vector>

class ZuLanguage;
class ZuTransparentBitmap;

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
    // The current skin's file, localized by the language when that variant exists;
    // empty for a name that would lead out of the skin folder.
    CString GetLangFilename(ZuLanguage& language, const wchar_t* fileName);

    // The decoded bitmap of a skin file (a full path; ".bmp" or any picture format),
    // shared by every window that asks for the same file. Owned by the manager:
    // callers never delete it, and it stays valid until the next LoadSkin (or the
    // manager's end), so only registered windows, which reload then, may keep it.
    // NULL when the file is missing or cannot be decoded (asked again next time).
    HBITMAP GetSkinBitmap(const wchar_t* path);
    // The shared bitmap prepared for drawing with the transparent colour, made on the
    // first request for that pair and owned by the manager like the bitmap itself.
    // NULL when the bitmap is not one GetSkinBitmap handed out, or cannot be prepared.
    const ZuTransparentBitmap* GetTransparentBitmap(HBITMAP sharedBitmap, COLORREF transparent);
    // Deletes every shared bitmap and what was prepared from them.
    void ReleaseSkinBitmaps();
    // Changes whenever shared bitmaps are let go: a window that kept a shared bitmap
    // (or what was prepared from it) under an older number must ask again.
    UINT GetBitmapGeneration() const { return m_nBitmapGeneration; }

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

private:
    // Hands the current shared bitmaps to the retired ones; LoadSkin deletes those
    // once every registered window has reloaded (a window a failed reload skipped
    // still draws from them).
    void RetireSkinBitmaps();
    void DeleteRetiredBitmaps();

    UINT m_nBitmapGeneration = 0;
    // Owned: upper-cased full path -> decoded bitmap (HBITMAP).
    CMapStringToPtr m_bitmaps;
    // Owned: the prepared forms of shared bitmaps, a handful per skin.
    std::vector<ZuTransparentBitmap*> m_prepared;
    // Owned: what RetireSkinBitmaps set aside.
    std::vector<HBITMAP> m_retiredBitmaps;
    std::vector<ZuTransparentBitmap*> m_retiredPrepared;
};

extern ORVALE_DATA ZuSkinMgr g_skinMgr;
extern ORVALE_DATA ZuSkinMgr* g_pSkinMgr;
