// ZuTimerCtrl: a static showing hours:minutes:seconds and a fourth two-digit value with
// digit images cut from a strip bitmap (and its mask) over a tiled background.
//
// Messages handled: WM_PAINT, WM_PRINTCLIENT. Notifications sent: none.
#pragma once

#include "OrvaleDefs.h"

// The digit strip: cells 12 x 19 from x = 0, digit d at 12 x d, the colon in cell 10.
#define ZUTIMER_CELL_WIDTH 12
#define ZUTIMER_CELL_HEIGHT 19
#define ZUTIMER_COLON_CELL 10
#define ZUTIMER_COLON_WIDTH 4

class ORVALE_API ZuTimerCtrl : public CStatic {
    DECLARE_DYNAMIC(ZuTimerCtrl)
public:
    ZuTimerCtrl();
    virtual ~ZuTimerCtrl();

    // Each value shows as two digits: the first two of a larger one, 00 for a
    // negative one (the strip has no minus sign).
    void SetTime(int hours, int minutes, int seconds, int fourth);
    // Both borrowed: the digits on black, and the mask (black where a digit is).
    void SetNumberBitmaps(CBitmap* numbers, CBitmap* mask);
    void SetBackgroundBitmap(CBitmap* bitmap);
    BOOL EnableWindow(BOOL bEnable = TRUE);

    // Paints the background and the digits into the client rectangle.
    void Paint(CDC* pDC, const CRect& client);

    static CBitmap* m_ClassBackgroundBm;
    static CBitmap* m_ClassNumbersBm;
    static CBitmap* m_ClassNumbersAlphaBm;
    static COLORREF m_ClassLightColor;
    static COLORREF m_ClassDarkColor;
    static COLORREF m_ClassTextLightColor;
    static COLORREF m_ClassTextDarkColor;

    UINT m_nStyle;  // recorded by PreSubclassWindow; not painted
    int m_nHours;
    int m_nMinutes;
    int m_nSeconds;
    int m_nFourth;
    CBitmap* m_pBackgroundBitmap;   // borrowed
    CBitmap* m_pNumbersBitmap;      // borrowed
    CBitmap* m_pNumbersMaskBitmap;  // borrowed
    COLORREF m_crLight;             // not visible
    COLORREF m_crDark;              // top and left edge line
    COLORREF m_crTextLight;         // held only
    COLORREF m_crTextDark;          // held only

protected:
    void PreSubclassWindow() override;
    void DrawBackGround(CDC* pDC, const CRect& client);
    void DrawTime(CDC* pDC);
    // One cell of the strip at (x, y): the mask ANDed, then the digits ORed.
    void DrawNumber(CDC* pDC, int digit, int x, int y, int width);
    void DrawValue(CDC* pDC, int value, int x);

    afx_msg void OnPaint();
    afx_msg void OnPrintClient(CDC* pDC, UINT nFlags);
    DECLARE_MESSAGE_MAP()

private:
    ZuTimerCtrl(const ZuTimerCtrl&) = delete;
    ZuTimerCtrl& operator=(const ZuTimerCtrl&) = delete;
};
