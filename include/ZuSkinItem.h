// ZuSkinItem: the interface of a window that follows skin changes; its LoadSkin
// is called by the skin manager whenever another skin becomes current.
#pragma once

#include "OrvaleDefs.h"

class ORVALE_API ZuSkinItem {
public:
    ZuSkinItem();
    // A copy owns a copy of the bitmap, never the same handle.
    ZuSkinItem(const ZuSkinItem& other);
    ZuSkinItem& operator=(const ZuSkinItem& other);
    // Removes the item's registration with the skin manager.
    virtual ~ZuSkinItem();

    // Reloads m_strBmpName from the skin folder (".bmp" files as device-dependent
    // bitmaps, other pictures through the picture loader) and repaints m_hWnd.
    // Derived windows reload their own keys and bitmaps. Returns non-zero on success.
    virtual int LoadSkin(const wchar_t* skinFolder);
    void SetWnd(HWND hWnd) { m_hWnd = hWnd; }

    CString m_strBmpName;  // bitmap file, relative to the skin folder and inside it
    HBITMAP m_hBitmap;     // owned
    HWND m_hWnd;           // repainted after a reload; may be null
};
