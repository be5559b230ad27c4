// ZuProgressCtrlEx: a skinned progress bar (nine-part or tiled background, tiled
// fill) with an optional capacity scale, warning and overflow zones and a status text.
//
// Messages handled: WM_PAINT, WM_PRINTCLIENT. Notifications sent: none (it asks its
// parent for the font with WM_GETFONTEX).
#pragma once

#include "OrvaleDefs.h"

class ZuSkinInfo;

class ORVALE_API ZuProgressCtrlEx : public CProgressCtrl {
    DECLARE_DYNAMIC(ZuProgressCtrlEx)
public:
    ZuProgressCtrlEx();
    virtual ~ZuProgressCtrlEx();

    // The section of info whose "BgMode", "BgHSplitter" and "BgVSplitter" choose how
    // the background bitmap is drawn; the fill tiles start at (fillX, fillY).
    void SetSkinInfo(ZuSkinInfo* info, CString section, int fillX, int fillY);
    // Bitmaps are borrowed. A background bitmap also makes the bar as high as it is.
    void SetBackgroundBitmap(CBitmap* bitmap);
    void SetForegroundBitmap(CBitmap* bitmap) { m_pForegroundBitmap = bitmap; }
    void SetNearOverflowForeground(CBitmap* bitmap) { m_pNearOverflowBitmap = bitmap; }
    void SetOverflowForeground(CBitmap* bitmap) { m_pOverflowBitmap = bitmap; }
    void SetBgColor(COLORREF colour) { m_crBackground = colour; }
    void SetForeColor(COLORREF colour) { m_crFore = colour; }
    // TRUE: the client is filled with the background colour first.
    void SetBorder(int border) { m_bBorder = border; }
    void SetTextOffset(int x, int y);
    void SetTextColor(COLORREF colour) { m_crText = colour; }
    void SetStatusText(CString text);
    // A private copy of the font; NULL goes back to the inherited font.
    void SetTextFont(CFont* pFont);
    // The own font, else the parent's WM_GETFONTEX answer, else the window's font.
    CFont* GetFontEx() const;
    // Capacity mode: range 0 .. max, warning zone from nearOverflow, overflow zone
    // from overflow, and the scale.
    void SetTrickRange(int nearOverflow, int overflow, int max);
    // Plain mode with that range.
    void SetTrickRange(int lower, int upper);
    void SetTrickPenColor(COLORREF colour) { m_crScalePen = colour; }
    void SetTrickTextColor(COLORREF colour) { m_crScaleText = colour; }
    void SetUnitName(CString name) { m_strUnitName = name; }
    // Distance between scale marks; a step of 0 or below draws no marks.
    void SetUnitStep(int step) { m_nUnitStep = step; }
    // PBM_SETPOS, then a repaint.
    void SetPos(int pos);
    // Near-overflow value, overflow value and scale maximum all above 0.
    BOOL IsCapacityMode() const;

    // Paints the bar for that range and position into the client rectangle.
    void Paint(CDC* pDC, const CRect& client, int lower, int upper, int pos);

    CBitmap* m_pBackgroundBitmap;    // borrowed
    CBitmap* m_pForegroundBitmap;    // borrowed; without it no fill is drawn
    CBitmap* m_pNearOverflowBitmap;  // borrowed
    CBitmap* m_pOverflowBitmap;      // borrowed
    COLORREF m_crHighlight;          // kept for hosts; not painted
    COLORREF m_crShadow;             // kept for hosts; not painted
    COLORREF m_crBackground;
    COLORREF m_crFore;               // kept for hosts; not painted
    CString m_strStatusText;
    BOOL m_bBorder;
    ZuSkinInfo* m_pSkinInfo;  // borrowed; null reads the current skin's keys
    CString m_strSkinSection;
    int m_nFillX;
    int m_nFillY;
    int m_nTextX;
    int m_nTextY;
    COLORREF m_crText;
    COLORREF m_crScaleText;
    COLORREF m_crScalePen;
    CFont* m_pFont;  // owned: copy of the SetTextFont font
    int m_nNearOverflow;
    int m_nOverflow;
    int m_nScaleMax;  // 0: plain mode
    CString m_strUnitName;
    int m_nUnitStep;

protected:
    void PreSubclassWindow() override;
    void DoPaint(CDC* pDC);
    void DrawBackgroundBitmap(CDC* pDC, const CRect& client);
    void DrawZones(CDC* pDC, const CRect& client, int fill, int pos);
    void DrawScale(CDC* pDC, const CRect& client);
    void DrawStatusText(CDC* pDC);

    afx_msg void OnPaint();
    afx_msg void OnPrintClient(CDC* pDC, UINT nFlags);
    DECLARE_MESSAGE_MAP()

private:
    ZuProgressCtrlEx(const ZuProgressCtrlEx&) = delete;
    ZuProgressCtrlEx& operator=(const ZuProgressCtrlEx&) = delete;
};
