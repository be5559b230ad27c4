// ZuHeaderCtrl: the column header of ZuListCtrl, painted from a skin bitmap or a flat
// colour, with an etched separator, an image, a bitmap and a centred caption per column.
//
// Messages handled: WM_PAINT, WM_PRINTCLIENT, WM_ERASEBKGND, WM_SYSCOLORCHANGE,
// WM_SETCURSOR, WM_MOUSEMOVE, WM_MOUSELEAVE, WM_TIMER (100: tip time-out),
// WM_LBUTTONDOWN, WM_LBUTTONDBLCLK, HDM_LAYOUT, HDM_SETIMAGELIST, HDM_INSERTITEM,
// HDM_DELETEITEM, and the reflected HDN_BEGINTRACK notifications (refused while the
// captions are hidden).
// Sends: nothing of its own; asks its parent for the font with WM_GETFONTEX (else
// WM_GETFONT) and for the list's tree column with ZuHeaderCtrl::GetTreeColumnMessage().
#pragma once

#include "OrvaleDefs.h"
#include <map>

// Background modes of SetBgMode.
#define ZUHEADER_BG_STRETCH 0  // top slice, repeated middle slice, bottom slice
#define ZUHEADER_BG_TILE 2     // the whole bitmap per strip

class ORVALE_API ZuHeaderCtrl : public CHeaderCtrl {
    DECLARE_DYNCREATE(ZuHeaderCtrl)
public:
    ZuHeaderCtrl();
    virtual ~ZuHeaderCtrl();

    void SetSpacing(int nSpacing) { m_nSpacing = nSpacing; }
    int GetSpacing() const { return m_nSpacing; }
    void ShowCaption(BOOL bShow, BOOL bRedraw);
    BOOL IsShowCaption() const { return m_bShowCaption; }
    // The five colours; system-colour changes no longer reload them.
    void SetColor(COLORREF crHighLight, COLORREF crShadow, COLORREF crFace, COLORREF crText, COLORREF crCaption);
    void Set3DHightListColor(COLORREF crHighLight, COLORREF crShadow);
    void SetHeaderTextColor(COLORREF crCaption) { m_crCaption = crCaption; }
    void SetBgMode(int nMode) { m_nBgMode = nMode; }
    void SetVerticalMargin(int nTop, int nBottom);
    // pBitmap: borrowed, the host keeps it alive while the header paints.
    void SetBackground(CBitmap* pBitmap) { m_pBackground = pBitmap; }
    void EnableShowTip(BOOL bShow) { m_bShowTip = bShow; }
    // 1 spacing, 2 the two words of the value, 3 widen the layout, 4 kept only.
    BOOL ModifyProperty(UINT nProperty, LPARAM lValue);

    void CreateToolTip(CWnd* pParent);
    int SetItemTipText(int nItem, CString strText);
    CString GetTipText(int nItem);
    void DisplayToolTip(bool bShow, CPoint* pPoint = NULL);
    // The first column whose rectangle contains the point, else -1.
    int HitTest(CPoint point);
    // 0 with the client rectangle and the column under the point, else -1.
    int CellRectFromPoint(CPoint& point, RECT* pCellRect, int* pColumn);

    // One column's content inside its rectangle (already inset by the spacing).
    virtual void DrawItem(CDC* pDC, CRect rect, HDITEM* pItem);
    // Owner-drawn columns draw nothing unless a derived class does.
    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;

    // The item count, kept from the insertions and deletions the header sees (the list
    // asks it for every cell operation, so it costs no message).
    int GetColumnCount() const { return m_nItemCount; }

    // The whole header into any DC in client coordinates (paint and print).
    void DoPaint(CDC* pDC);

    // Registered message the header sends its parent: the answer is the tree column + 1
    // (0 for none, which any window that does not know the message answers).
    static UINT GetTreeColumnMessage();

    CToolTipCtrl m_ToolTip;
    int m_nLastTipItem;
    BOOL m_bShowTip;
    BOOL m_bTracking;
    std::map<int, CString> m_mapTipText;
    BOOL m_bMemDC;
    int m_nSpacing;
    CSize m_sizeImage;
    CSize m_sizeProperty2;
    BOOL m_bWidenLayout;
    int m_nProperty4;
    COLORREF m_crHighLight;
    COLORREF m_crShadow;
    COLORREF m_crFace;
    COLORREF m_crText;
    COLORREF m_crCaption;
    CBitmap* m_pBackground;  // borrowed
    BOOL m_bCustomColors;
    int m_nBgMode;
    int m_nTopMargin;
    int m_nBottomMargin;
    BOOL m_bShowCaption;

protected:
    void PreSubclassWindow() override;
    void DrawCtrl(CDC* pDC);
    void DrawBackground(CDC* pDC, const CRect& clip, const CRect& client);
    // Width taken by the image at the rectangle's left edge (0 when none is drawn).
    int DrawImage(CDC* pDC, const CRect& rect, const HDITEM* pItem);
    // Width taken by the bitmap at the rectangle's right edge (0 when none is drawn).
    int DrawBitmap(CDC* pDC, const CRect& rect, const HDITEM* pItem);
    void DrawTextW(CDC* pDC, const CRect& rect, const HDITEM* pItem);
    // The parent's WM_GETFONTEX font, else its WM_GETFONT handle in *phFont.
    CFont* GetParentFont(HFONT* phFont) const;
    void LoadSysColors();
    void HideTip(BOOL bForget);

    afx_msg void OnPaint();
    afx_msg void OnPrintClient(CDC* pDC, UINT nFlags);
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnSysColorChange();
    afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnMouseLeave();
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
    afx_msg LRESULT OnLayout(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnSetImageList(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnItemsChanged(WPARAM wParam, LPARAM lParam);
    afx_msg BOOL OnBeginTrack(NMHDR* pNMHDR, LRESULT* pResult);
    DECLARE_MESSAGE_MAP()

private:
    int m_nItemCount;
    ZuHeaderCtrl(const ZuHeaderCtrl&) = delete;
    ZuHeaderCtrl& operator=(const ZuHeaderCtrl&) = delete;
};
