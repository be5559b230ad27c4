// ZuSysMenu: the strip of bitmap buttons at the right end of a skinned title bar
// (minimise, maximise/restore, close, or host commands) sent to the dialog.
#pragma once

#include "OrvaleDefs.h"
#include "ZuSkinItem.h"
#include "ZuTransparentBitmap.h"
#include <afxtempl.h>

// One button of the strip.
struct _SysMenuInfo {
    int nCmd;       // 0 minimise, 1 maximise or restore, 2 close, else a WM_COMMAND id
    int nPicId;     // bitmap column drawn for the button
    RECT rect;      // strip coordinates, computed at each skin load
    BOOL bEnabled;  // a disabled button ignores clicks but looks the same
};

class ORVALE_API ZuSysMenu : public CWnd, public ZuSkinItem {
public:
    ZuSysMenu();
    virtual ~ZuSysMenu();

    // Loads the bitmap and, when it loaded, the button rectangles and the strip size;
    // a load without the bitmap leaves a strip of size (0, 0).
    int LoadSkin(const wchar_t* skinFolder) override;
    // The strip size of the last skin load (computed from the bitmap once when unset);
    // (0, 0) without a bitmap.
    CSize GetWindowSize();

    void AddCmdInfo(UINT cmd, UINT picId, int enabled);
    // Index-based changes ignore an index outside the buttons.
    void SetCmdInfo(int index, UINT cmd, UINT picId, int enabled);
    void SetPicId(int index, UINT picId);
    void SetEnable(int index, int enabled);
    // The buttons after the removed one move left by its width.
    void DeleteCmd(int index);
    void ClearCmdInfo();
    void SetSysMenuInfo(const CArray<_SysMenuInfo, const _SysMenuInfo&>& info);
    // When the window exists, reloads from the current skin folder.
    void SetBitmapFile(const wchar_t* name);
    void SetPicCount(int count) { m_nPicCount = count; }
    void SetPicPart(int parts) { m_nPicPart = parts; }
    void SetMaskColor(DWORD color) { m_crMask = color; }

    // Paints the strip into pDC (strip coordinates); used by the paint handler.
    void DrawStrip(CDC* pDC, const CRect& client);
    // The first button whose rectangle holds the point (inclusive), -1 none.
    int HitTest(CPoint point) const;

    CSize m_sizeWnd;      // -1 x -1 until computed
    int m_nState;         // 0 normal, 1 hover, 2 pressed
    int m_nHotIdx;
    int m_nPressedIdx;
    CArray<_SysMenuInfo, const _SysMenuInfo&> m_arrSysMenuInfo;
    int m_nPicCount;
    int m_nPicPart;
    COLORREF m_crMask;

protected:
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnPaint();
    afx_msg void OnPrintClient(CDC* pDC, UINT nFlags);
    afx_msg void OnMouseLeave();
    DECLARE_MESSAGE_MAP()

private:
    CSize PictureSize() const;
    // The strip bitmap prepared for the mask colour, made again when either changes.
    const ZuTransparentBitmap* PreparedBitmap();
    ZuTransparentBitmap m_prepared;
    ZuSysMenu(const ZuSysMenu&) = delete;
    ZuSysMenu& operator=(const ZuSysMenu&) = delete;
};
