// ZuTitleBar: the skinned caption of a frameless dialog: paints the caption bitmap,
// title and icon, drags, maximises and closes the dialog, and holds the button strip.
#pragma once

#include "OrvaleDefs.h"
#include "ZuSkinItem.h"
#include "ZuMemDC.h"
#include "ZuSysMenu.h"
#include <memory>

class ORVALE_API ZuTitleBar : public CWnd, public ZuSkinItem {
public:
    ZuTitleBar();
    virtual ~ZuTitleBar();

    virtual CString GetIniSection();

    // Creates the bar as a child of the dialog and the strip inside it; with
    // followSkin the strip registers with the skin manager. Returns the creation result.
    int CreateMe(CWnd* parent, int followSkin);
    // Reloads the caption bitmap, the font and the height from the skin.
    int LoadSkin(const wchar_t* skinFolder) override;
    void SetSectionName(const wchar_t* section) { m_strSection = section; }
    int GetHeight() { return m_nHeight; }
    ZuSysMenu* GetSysMenuWnd() { return &m_sysMenu; }
    // When the window exists, reloads from the current skin folder.
    void SetBitmapFile(const wchar_t* name);
    // Loads a host bitmap resource as the caption (replacing an earlier one).
    void SetBitmap(UINT resId);
    void SetMouseDownEnable(int enable) { m_bMouseDown = enable; }
    void SetPopupMenu(CMenu* menu) { m_pPopupMenu = menu; }
    CMenu* GetPopupMenu() { return m_pPopupMenu; }

    // Places the strip at the right end; on creation, WM_SIZE and skin loads.
    void ResizeControls();
    // The area at the left end that opens the popup menu and closes on a double click.
    CRect GetIconRect();
    // Paints background and title into pDC over client (no icon).
    void DrawCaption(CDC* pDC, const CRect& client);
    // The whole bar as its paint handler shows it: the caption composed off screen
    // and copied, then the small icon drawn over it.
    void DrawTitleBar(CDC* pDC, const CRect& client);
    // The bitmap the caption is painted from: the skin's, else the resource one.
    HBITMAP GetCaptionBitmap() const;

    // Seams for the icon-area menu, which blocks while it is open.
    static BOOL (*s_pfnTrackPopupMenu)(CMenu* menu, UINT flags, int x, int y, CWnd* owner);
    static BOOL (*s_pfnGetCursorPos)(POINT* point);
    // Set while the icon-area menu was just shown, so the click that closes it
    // does not open it again.
    static int s_bMenuShown;

    UINT m_nResId;
    CBitmap* m_pResBitmap;  // owned
    int m_nHeight;
    BOOL m_bMouseDown;
    CPoint m_ptDown;
    CString m_strSection;
    CFont m_font;
    ZuSysMenu m_sysMenu;
    CMenu* m_pPopupMenu;  // borrowed

protected:
    afx_msg void OnPaint();
    afx_msg void OnPrintClient(CDC* pDC, UINT nFlags);
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnRButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
    DECLARE_MESSAGE_MAP()

private:
    void BuildFont();
    // The painting steps: the caption bitmap (by its splitters), the title, the icon.
    void DrawCaptionBackground(CDC* pDC, const CRect& client);
    void StretchCaption(CDC* pDC, const CRect& client, HBITMAP bitmap, int corner);
    void DrawTitle(CDC* pDC, const CRect& client);
    void DrawIcon(CDC* pDC, const CRect& client);
    // Owned: the off-screen surface the caption is composed in, kept while the bar keeps its size.
    std::unique_ptr<ZuMemDC> m_pCaptionBuffer;
    BOOL ParentIsSkinDialog() const;
    ZuTitleBar(const ZuTitleBar&) = delete;
    ZuTitleBar& operator=(const ZuTitleBar&) = delete;
};
