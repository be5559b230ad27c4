// ZuProgressCtrl: the chunked or bitmap progress bar.
#include "ZuProgressCtrl.h"
#include "ControlPaint.h"
#include "ZuMemDC.h"
#include <afxgdiscope_.h>

// Draws a progress bar as bevelled square chunks or as a tiled bitmap, over a flat colour or a
// tiled background. Range and position stay in the native control: DoPaint reads them back for
// Paint, which turns them into a width and rounds it up to whole chunks. OnPaint gets there
// through a ZuMemDC, OnPrintClient with the DC it is given. The bitmaps belong to the caller and
// must outlive their use here.
IMPLEMENT_DYNAMIC(ZuProgressCtrl, CProgressCtrl)

BEGIN_MESSAGE_MAP(ZuProgressCtrl, CProgressCtrl)
    ON_WM_PAINT()
    ON_WM_PRINTCLIENT()
END_MESSAGE_MAP()

ZuProgressCtrl::ZuProgressCtrl()
    : m_pBackgroundBitmap(NULL),
      m_pForegroundBitmap(NULL),
      m_crHighlight(::GetSysColor(COLOR_BTNHIGHLIGHT)),
      m_crShadow(::GetSysColor(COLOR_BTNSHADOW)),
      m_crBackground(::GetSysColor(COLOR_BTNFACE)),
      m_crFore(::GetSysColor(COLOR_HIGHLIGHT)) {}

ZuProgressCtrl::~ZuProgressCtrl() {
    if (m_hWnd && ::IsWindow(m_hWnd)) DestroyWindow();
}

void ZuProgressCtrl::PreSubclassWindow() {
    // Every look-changing style bit goes; a child must stay a child of its dialog.
    DWORD style = (DWORD)::GetWindowLongPtrW(m_hWnd, GWL_STYLE);
    ::SetWindowLongPtrW(m_hWnd, GWL_STYLE, WS_VISIBLE | (style & WS_CHILD));
    ::SetWindowLongPtrW(m_hWnd, GWL_EXSTYLE, 0);
    CProgressCtrl::PreSubclassWindow();
}

void ZuProgressCtrl::SetBackgroundBitmap(CBitmap* bitmap) { StoreAndRepaint(*this, m_pBackgroundBitmap, bitmap); }

void ZuProgressCtrl::SetForegroundBitmap(CBitmap* bitmap) { StoreAndRepaint(*this, m_pForegroundBitmap, bitmap); }

void ZuProgressCtrl::SetBgColor(COLORREF colour) { StoreAndRepaint(*this, m_crBackground, colour); }

void ZuProgressCtrl::SetForeColor(COLORREF colour) { StoreAndRepaint(*this, m_crFore, colour); }

void ZuProgressCtrl::SetPos(int pos) {
    SendMessage(PBM_SETPOS, (WPARAM)pos, 0);
    Invalidate(TRUE);
}

// Maps pos to pixels and cuts the fraction: 25 in a range of 0 to 100 on a client 150 wide is
// 37.5, so 37. An empty range gives 0 instead of a division by zero. The result is not clamped to
// the client.
int ZuProgressCtrl::FillWidth(const CRect& client, int lower, int upper, int pos) {
    if (upper == lower) return 0;
    double width = (double)(pos - lower) / (double)(upper - lower) * client.Width();
    return (int)width;
}

void ZuProgressCtrl::OnPaint() {
    CPaintDC dc(this);
    ZuMemDC memDC(&dc);
    DoPaint(&memDC);
}

void ZuProgressCtrl::OnPrintClient(CDC* pDC, UINT /*nFlags*/) { DoPaint(pDC); }

void ZuProgressCtrl::DoPaint(CDC* pDC) {
    CRect client;
    GetClientRect(&client);
    int lower = 0, upper = 0;
    GetRange(lower, upper);
    Paint(pDC, client, lower, upper, (int)SendMessage(PBM_GETPOS, 0, 0));
}

void ZuProgressCtrl::Paint(CDC* pDC, const CRect& client, int lower, int upper, int pos) {
    if (!pDC) return;
    pDC->FillSolidRect(&client, m_crBackground);
    // With a background bitmap the outer ring of one pixel keeps the background
    // colour, for the bitmap and for the fill drawn after it.
    CRect inner(client.left + 1, client.top + 1, client.right - 1, client.bottom - 1);
    CClipGuard clip(pDC, m_pBackgroundBitmap ? &inner : NULL);
    if (m_pBackgroundBitmap) TileBackground(pDC, client);

    int fill = FillWidth(client, lower, upper, pos);
    // A chunk is as wide as the bar is high, less two rows. At height 14 it is 12, and a fill of
    // 40 rounds up to four chunks: (39 + 11) / 12 * 12 = 48, so end is 49.
    int chunk = client.Height() - 2;
    // Whole chunks: the drawn extent ends at 1 + k x chunk. A bar too low for a
    // chunk has none, and its bitmap ends at the fill width.
    int end = 1;
    if (chunk < 1) end = std::max(1, fill);
    else if (fill > 1) end = 1 + ((fill - 1) + chunk - 1) / chunk * chunk;

    if (m_pForegroundBitmap) DrawForeground(pDC, end);
    else if (fill > 1 && chunk >= 1) DrawChunks(pDC, client, fill, chunk);
}

void ZuProgressCtrl::TileBackground(CDC* pDC, const CRect& client) {
    BitmapSource source(pDC, m_pBackgroundBitmap);
    source.Tile(pDC, 0, 0, client.Width(), client.Height());
}

void ZuProgressCtrl::DrawForeground(CDC* pDC, int end) {
    BitmapSource source(pDC, m_pForegroundBitmap);
    // The last copy is cut at end: with a bitmap 20 wide and end 49 the copies are 20, 20 and 9
    // wide.
    for (int x = 0; source.Ok() && x < end; x += source.Width())
        source.Copy(pDC, x, 0, std::min(source.Width(), end - x), source.Height(), 0, 0);
}

// chunk must be at least 1, which Paint checks, or x would not advance.
void ZuProgressCtrl::DrawChunks(CDC* pDC, const CRect& client, int fill, int chunk) {
    CPen highlight(PS_SOLID, 1, m_crHighlight);
    CPen shadow(PS_SOLID, 1, m_crShadow);
    int bottom = client.bottom - 2;
    for (int x = 1; x < fill; x += chunk) {
        int right = x + chunk - 1;
        pDC->FillSolidRect(CRect(x, 1, right, bottom), m_crFore);
        {
            CSelectGuard pen(pDC, &highlight);
            pDC->MoveTo(x, bottom);
            pDC->LineTo(x, 1);
            pDC->LineTo(right, 1);
        }
        // The current position outlives the pen change, so the shadow starts at the top right
        // corner, where the highlight stopped. LineTo leaves out its end point, so that corner
        // gets the shadow colour and the bottom left one keeps the highlight.
        CSelectGuard pen(pDC, &shadow);
        pDC->LineTo(right, bottom);
        pDC->LineTo(x, bottom);
    }
}
