// ZuProgressCtrl: a progress bar drawn over the standard control (which keeps range
// and position) as raised chunks, or as a foreground bitmap over a tiled background.
//
// Messages handled: WM_PAINT, WM_PRINTCLIENT. Notifications sent: none.
#pragma once

#include "OrvaleDefs.h"

class ORVALE_API ZuProgressCtrl : public CProgressCtrl {
    DECLARE_DYNAMIC(ZuProgressCtrl)
public:
    ZuProgressCtrl();
    virtual ~ZuProgressCtrl();

    // Both bitmaps are borrowed: the host keeps them alive as long as the bar.
    void SetBackgroundBitmap(CBitmap* bitmap);
    void SetForegroundBitmap(CBitmap* bitmap);
    void SetBgColor(COLORREF colour);
    void SetForeColor(COLORREF colour);
    // PBM_SETPOS, then a repaint.
    void SetPos(int pos);

    // Paints the bar for that range and position into the client rectangle.
    void Paint(CDC* pDC, const CRect& client, int lower, int upper, int pos);
    // x of the end of the done part, measured from the client's left edge; 0 for an
    // empty range.
    static int FillWidth(const CRect& client, int lower, int upper, int pos);

    CBitmap* m_pBackgroundBitmap;  // borrowed
    CBitmap* m_pForegroundBitmap;  // borrowed
    COLORREF m_crHighlight;        // top and left edge of each chunk
    COLORREF m_crShadow;           // bottom and right edge of each chunk
    COLORREF m_crBackground;
    COLORREF m_crFore;             // body of each chunk

protected:
    // The style word becomes WS_VISIBLE (and WS_CHILD when the bar is a child), the
    // extended style 0.
    void PreSubclassWindow() override;
    void DoPaint(CDC* pDC);
    void TileBackground(CDC* pDC, const CRect& client);
    void DrawForeground(CDC* pDC, int end);
    void DrawChunks(CDC* pDC, const CRect& client, int fill, int chunk);

    afx_msg void OnPaint();
    afx_msg void OnPrintClient(CDC* pDC, UINT nFlags);
    DECLARE_MESSAGE_MAP()

private:
    ZuProgressCtrl(const ZuProgressCtrl&) = delete;
    ZuProgressCtrl& operator=(const ZuProgressCtrl&) = delete;
};
