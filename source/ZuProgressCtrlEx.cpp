// ZuProgressCtrlEx: the skinned progress bar with its capacity scale.
#include "ZuProgressCtrlEx.h"
#include "ControlFont.h"
#include "ControlPaint.h"
#include "GlobalHelper.h"
#include "ZuMemDC.h"
#include "ZuProgressCtrl.h"
#include "ZuSkinInfo.h"
#include <afxgdiscope_.h>

// Draws a bitmap progress bar in layers, each over the one before: background colour, background
// bitmap, fill, scale and status text. With three arguments SetTrickRange can turn on capacity
// mode, where the fill changes bitmap past two thresholds and a labelled scale appears; with two
// it returns to a plain range. The native control holds range and position, and DoPaint reads them
// back at each paint. SetSkinInfo and SetTextOffset just store values for the next paint, while
// SetPos and SetStatusText ask for that paint themselves.
IMPLEMENT_DYNAMIC(ZuProgressCtrlEx, CProgressCtrl)

BEGIN_MESSAGE_MAP(ZuProgressCtrlEx, CProgressCtrl)
    ON_WM_PAINT()
    ON_WM_PRINTCLIENT()
END_MESSAGE_MAP()

namespace {

// Background modes of the skin section's "BgMode".
const int kModeNinePart = 0;
const int kModeTiled = 2;

// Where the scale's marks and labels go below the top edge.
const int kMarkLength = 8;
const int kLabelTop = 10;
const int kLabelShift = 5;

int Truncate(double value) { return (int)value; }

}  // namespace

ZuProgressCtrlEx::ZuProgressCtrlEx()
    : m_pBackgroundBitmap(NULL),
      m_pForegroundBitmap(NULL),
      m_pNearOverflowBitmap(NULL),
      m_pOverflowBitmap(NULL),
      m_crHighlight(::GetSysColor(COLOR_BTNHIGHLIGHT)),
      m_crShadow(::GetSysColor(COLOR_BTNSHADOW)),
      m_crBackground(::GetSysColor(COLOR_BTNFACE)),
      m_crFore(::GetSysColor(COLOR_HIGHLIGHT)),
      m_bBorder(TRUE),
      m_pSkinInfo(NULL),
      m_nFillX(1),
      m_nFillY(0),
      m_nTextX(0),
      m_nTextY(0),
      m_crText(0),
      m_crScaleText(0),
      m_crScalePen(0),
      m_pFont(NULL),
      m_nNearOverflow(0),
      m_nOverflow(0),
      m_nScaleMax(0),
      m_nUnitStep(10) {}

ZuProgressCtrlEx::~ZuProgressCtrlEx() {
    if (m_hWnd && ::IsWindow(m_hWnd)) DestroyWindow();
    // The font is the one pointer freed here; bitmaps and skin info stay the caller's and must
    // live as long as the bar uses them.
    delete m_pFont;
}

void ZuProgressCtrlEx::PreSubclassWindow() { CProgressCtrl::PreSubclassWindow(); }

void ZuProgressCtrlEx::SetSkinInfo(ZuSkinInfo* info, CString section, int fillX, int fillY) {
    m_pSkinInfo = info;
    m_strSkinSection = section;
    m_nFillX = fillX;
    m_nFillY = fillY;
}

// The bar keeps its width and takes the bitmap's height. Before the window exists the pointer is
// just stored, so the resize needs a call after creation.
void ZuProgressCtrlEx::SetBackgroundBitmap(CBitmap* bitmap) {
    m_pBackgroundBitmap = bitmap;
    if (!bitmap || !m_hWnd) return;
    CRect client;
    GetClientRect(&client);
    CSize size = GlobalHelper::GetBitmapSize((HBITMAP)bitmap->GetSafeHandle());
    SetWindowPos(NULL, 0, 0, client.Width(), size.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void ZuProgressCtrlEx::SetTextOffset(int x, int y) {
    m_nTextX = x;
    m_nTextY = y;
}

void ZuProgressCtrlEx::SetStatusText(CString text) {
    m_strStatusText = text;
    if (m_hWnd) Invalidate(TRUE);
}

void ZuProgressCtrlEx::SetTextFont(CFont* pFont) { CopyControlFont(m_pFont, pFont); }

CFont* ZuProgressCtrlEx::GetFontEx() const { return ControlFontEx(m_pFont, m_hWnd); }

void ZuProgressCtrlEx::SetTrickRange(int nearOverflow, int overflow, int max) {
    // PBM_SETRANGE packs each end into 16 bits, so max has to stay within 65535 for the native
    // range to match m_nScaleMax.
    SendMessage(PBM_SETRANGE, 0, MAKELPARAM(0, max));
    m_nNearOverflow = nearOverflow;
    m_nOverflow = overflow;
    m_nScaleMax = max;
}

void ZuProgressCtrlEx::SetTrickRange(int lower, int upper) {
    SendMessage(PBM_SETRANGE, 0, MAKELPARAM(lower, upper));
    // A single zero is enough to make IsCapacityMode false; clearing all three leaves no stale
    // threshold behind.
    m_nNearOverflow = m_nOverflow = m_nScaleMax = 0;
}

void ZuProgressCtrlEx::SetPos(int pos) {
    SendMessage(PBM_SETPOS, (WPARAM)pos, 0);
    Invalidate(TRUE);
}

BOOL ZuProgressCtrlEx::IsCapacityMode() const { return m_nNearOverflow > 0 && m_nOverflow > 0 && m_nScaleMax > 0; }

void ZuProgressCtrlEx::OnPaint() {
    CPaintDC dc(this);
    ZuMemDC memDC(&dc);
    DoPaint(&memDC);
}

void ZuProgressCtrlEx::OnPrintClient(CDC* pDC, UINT /*nFlags*/) { DoPaint(pDC); }

void ZuProgressCtrlEx::DoPaint(CDC* pDC) {
    CRect client;
    GetClientRect(&client);
    int lower = 0, upper = 0;
    GetRange(lower, upper);
    Paint(pDC, client, lower, upper, (int)SendMessage(PBM_GETPOS, 0, 0));
}

void ZuProgressCtrlEx::Paint(CDC* pDC, const CRect& client, int lower, int upper, int pos) {
    if (!pDC) return;
    // Without a border nothing is filled here, so pixels the later layers leave out keep what the
    // DC held.
    if (m_bBorder) pDC->FillSolidRect(&client, m_crBackground);
    if (m_pBackgroundBitmap) DrawBackgroundBitmap(pDC, client);
    if (m_pForegroundBitmap) {
        DrawZones(pDC, client, ZuProgressCtrl::FillWidth(client, lower, upper, pos), pos);
        if (IsCapacityMode()) DrawScale(pDC, client);
    }
    if (!m_strStatusText.IsEmpty()) DrawStatusText(pDC);
}

void ZuProgressCtrlEx::DrawBackgroundBitmap(CDC* pDC, const CRect& client) {
    // Without a skin of its own the bar reads the current skin's keys.
    ZuSkinInfo current;
    ZuSkinInfo* info = m_pSkinInfo ? m_pSkinInfo : &current;
    HBITMAP bitmap = (HBITMAP)m_pBackgroundBitmap->GetSafeHandle();
    CRect rect(client);
    int mode = info->GetInt(L"BgMode", kModeNinePart, m_strSkinSection);
    if (mode == kModeNinePart) {
        int hSplitter = info->GetInt(L"BgHSplitter", -1, m_strSkinSection);
        int vSplitter = info->GetInt(L"BgVSplitter", -1, m_strSkinSection);
        GlobalHelper::FillExtRect(pDC, rect, bitmap, hSplitter, vSplitter);
    } else if (mode == kModeTiled) {
        GlobalHelper::FillRect(pDC, rect, bitmap, 0);
    }
}

void ZuProgressCtrlEx::DrawZones(CDC* pDC, const CRect& client, int fill, int pos) {
    // One source at a time: the same bitmap may serve several zones.
    auto zone = [&](CBitmap* bitmap, int from, int to) {
        BitmapSource source(pDC, bitmap);
        source.TileRow(pDC, from, to, m_nFillY);
    };
    // A pos equal to a threshold still belongs to the zone below it.
    if (!IsCapacityMode() || pos <= m_nNearOverflow) {
        zone(m_pForegroundBitmap, m_nFillX, fill);
        return;
    }
    // Thresholds 50 and 75 of 100 on a client 200 wide with m_nFillX 1 give xa 101 and xb 151. A
    // pos of 80 has fill 160, so the zones run 1 to 101, 101 to 151 and 151 to 159.
    double width = client.Width();
    int xa = Truncate(m_nNearOverflow / (double)m_nScaleMax * width) + m_nFillX;
    int xb = Truncate(m_nOverflow / (double)m_nScaleMax * width) + m_nFillX;
    zone(m_pForegroundBitmap, m_nFillX, xa);
    if (pos <= m_nOverflow) {
        zone(m_pNearOverflowBitmap, xa, fill);
        return;
    }
    zone(m_pNearOverflowBitmap, xa, xb);
    zone(m_pOverflowBitmap, xb, fill - 1);
}

void ZuProgressCtrlEx::DrawScale(CDC* pDC, const CRect& client) {
    if (m_nUnitStep <= 0) return;  // no marks rather than an endless loop
    CPen pen(PS_SOLID, 1, m_crScalePen);
    CSelectGuard penGuard(pDC, &pen);
    CSelectGuard fontGuard(pDC, m_pFont);
    CBkModeGuard mode(pDC, TRANSPARENT);
    CTextColorGuard colour(pDC, m_crScaleText);
    double span = client.right - m_nFillX - client.left;
    // Marks stand at multiples of the step strictly between 0 and m_nScaleMax. With long long, i
    // plus the step cannot overflow as an int could near its limit.
    for (long long i = m_nUnitStep; i < m_nScaleMax; i += m_nUnitStep) {
        int x = Truncate(span * (double)i / m_nScaleMax);
        pDC->MoveTo(x, client.top);
        pDC->LineTo(x, client.top + kMarkLength);
        CString label;
        // The last mark alone carries the unit: with step 10 and maximum 95 that is 90, as 90 + 10
        // reaches past 95.
        if (i + m_nUnitStep >= m_nScaleMax) label.Format(L"%d %s", (int)i, m_strUnitName.GetString());
        else label.Format(L"%d", (int)i);
        pDC->TextOut(x - kLabelShift, client.top + kLabelTop, label);
    }
}

// Paint calls this last, with or without a foreground bitmap, so the text lies over the other
// layers at the position given to SetTextOffset.
void ZuProgressCtrlEx::DrawStatusText(CDC* pDC) {
    CBkModeGuard mode(pDC, TRANSPARENT);
    CSelectGuard font(pDC, GetFontEx());
    CTextColorGuard colour(pDC, m_crText);
    pDC->TextOut(m_nTextX, m_nTextY, m_strStatusText);
}
