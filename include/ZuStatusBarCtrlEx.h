// ZuStatusBarCtrlEx: a status bar painted off screen: background colour and picture,
// a progress fill (raised chunks or a tiled bitmap) and a row of text items with their
// own colours and bold faces. Messages: WM_PAINT, WM_PRINTCLIENT, WM_ERASEBKGND (draws
// nothing), WM_SETTEXT, WM_STATUSBAR_SETITEMTEXT. Sends only WM_GETFONTEX to its parent.
#pragma once

#include "ZuPicture.h"
#include <afxcoll.h>

// wParam: the text slot; lParam: the text (null is empty). Returns 0.
#define WM_STATUSBAR_SETITEMTEXT (WM_USER + 1001)

// Text slots that carry attributes of their own; SetTotalTextCount allows no more.
#define ZUSTATUSBAR_MAX_ITEMS 128

struct ZuStatusBarItem {
    BOOL bBold;
    COLORREF crText;  // -1: the fore colour
};

class ORVALE_API ZuStatusBarCtrlEx : public ZuPicture {
    DECLARE_DYNAMIC(ZuStatusBarCtrlEx)
public:
    ZuStatusBarCtrlEx();
    virtual ~ZuStatusBarCtrlEx();

    void SetRange(short low, short high);
    void SetPos(short pos);
    short GetPos() const { return m_nPos; }
    // Borrowed: it must outlive the bar.
    void SetForegroundBitmap(CBitmap* bitmap);
    void SetBgColor(COLORREF color);
    void SetForeColor(COLORREF color);
    // n empty slots in place of all; FALSE (nothing changes) below 0 or above
    // ZUSTATUSBAR_MAX_ITEMS. The attributes stay.
    BOOL SetTotalTextCount(int n);
    int GetTotalTextCount() const { return (int)m_texts.GetSize(); }
    // FALSE for an index outside the slots; a null text is an empty one.
    BOOL SetText(int index, LPCTSTR text, BOOL redraw = TRUE, BOOL bold = FALSE, COLORREF colour = (COLORREF)-1);
    CString GetText(int index) const;
    // A private copy of the font (not used for painting); null drops it.
    void SetTextFont(CFont* font);
    CFont* GetFontEx() const;

    // The width of the done part for a bar of the width: 0 for an empty range.
    int FillWidth(int width) const;
    // Paints the whole bar into pDC over (0, 0, W, H) through an off-screen bitmap.
    void DoPaint(CDC* pDC, const CRect& client);

    short m_nLower;
    short m_nUpper;
    short m_nPos;
    CStringArray m_texts;
    CBitmap* m_pForeground;  // borrowed
    COLORREF m_crHighlight;
    COLORREF m_crShadow;
    COLORREF m_crBackground;
    COLORREF m_crFore;
    CFont* m_pFont;  // owned
    ZuStatusBarItem m_items[ZUSTATUSBAR_MAX_ITEMS];

protected:
    void DrawProgressText(CDC* pDC, const CRect& rect);
    afx_msg void OnPaint();
    afx_msg void OnPrintClient(CDC* pDC, UINT nFlags);
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg LRESULT OnSetText(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnSetItemText(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    void Redraw();
    void DrawPicture(CDC* pDC, const CRect& client);
    void DrawFill(CDC* pDC, const CRect& client);
};
