// ZuSliderCtrlEx: the bottom-anchored skinned slider.
#include "ZuSliderCtrlEx.h"
#include "ControlPaint.h"
#include "ZuMemDC.h"
#include "ZuSliderCtrl.h"
#include <afxgdiscope_.h>

// Draws a skinned trackbar whose parts are placed upward from the bottom edge, with no time text.
// DoPaint reads range, position and enabled state from the window; Paint then layers background,
// track, elapsed bar, thumb and ticks in that order. The position mapping and the time format are
// shared with ZuSliderCtrl. The bitmaps are the caller's: the destructor does not delete them.
IMPLEMENT_DYNAMIC(ZuSliderCtrlEx, CSliderCtrl)

CBitmap* ZuSliderCtrlEx::m_ClassBackgroundBm = NULL;
COLORREF ZuSliderCtrlEx::m_ClassDarkColor = 0;
COLORREF ZuSliderCtrlEx::m_ClassLightColor = 0;
COLORREF ZuSliderCtrlEx::m_ClassTextDarkColor = 0;
COLORREF ZuSliderCtrlEx::m_ClassTextLightColor = 0;

BEGIN_MESSAGE_MAP(ZuSliderCtrlEx, CSliderCtrl)
    ON_WM_PAINT()
    ON_WM_PRINTCLIENT()
END_MESSAGE_MAP()

namespace {

// Everything hangs from the bottom edge: track and elapsed bar 16 pixels above it,
// the thumb 20, the ticks from 9 to 6.
const int kTrackRise = 16;
const int kThumbRise = 20;
const int kTickTopRise = 9;
const int kTickBottomRise = 6;
const int kLeft = 12;
const int kTravelMargin = 13;
const int kSlice = 2;

}  // namespace

ZuSliderCtrlEx::ZuSliderCtrlEx()
    : m_dTimeRange(0.0),
      m_pForegroundBitmap(NULL),
      m_pBlockBitmap(NULL),
      m_pDisableBlockBitmap(NULL),
      m_pBackgroundBitmap(NULL),
      m_pGoneBitmap(NULL),
      m_crLight(m_ClassLightColor),
      m_crDark(m_ClassDarkColor),
      m_crTextLight(m_ClassTextLightColor),
      m_crTextDark(m_ClassTextDarkColor),
      m_crBackground(::GetSysColor(COLOR_BTNFACE)),
      m_crTick(0),
      m_nTickCount(0) {}

ZuSliderCtrlEx::~ZuSliderCtrlEx() {
    // The window goes while this class is still whole; in the base destructor its messages would
    // no longer reach the handlers here.
    if (m_hWnd && ::IsWindow(m_hWnd)) DestroyWindow();
}

void ZuSliderCtrlEx::PreSubclassWindow() { CSliderCtrl::PreSubclassWindow(); }

void ZuSliderCtrlEx::SetPos(int pos) {
    SendMessage(TBM_SETPOS, TRUE, pos);
    Invalidate(TRUE);
}

void ZuSliderCtrlEx::SetTimeRange(double seconds) { StoreAndRepaint(*this, m_dTimeRange, seconds); }

void ZuSliderCtrlEx::SetForegroundBitmap(CBitmap* bitmap) { StoreAndRepaint(*this, m_pForegroundBitmap, bitmap); }

void ZuSliderCtrlEx::SetBlockBitmap(CBitmap* bitmap) { StoreAndRepaint(*this, m_pBlockBitmap, bitmap); }

void ZuSliderCtrlEx::SetDisableBlockBitmap(CBitmap* bitmap) { StoreAndRepaint(*this, m_pDisableBlockBitmap, bitmap); }

void ZuSliderCtrlEx::SetBackgroundBitmap(CBitmap* bitmap) { StoreAndRepaint(*this, m_pBackgroundBitmap, bitmap); }

void ZuSliderCtrlEx::SetGoneBitmap(CBitmap* bitmap) { StoreAndRepaint(*this, m_pGoneBitmap, bitmap); }

void ZuSliderCtrlEx::SetBgColor(COLORREF colour) { StoreAndRepaint(*this, m_crBackground, colour); }

void ZuSliderCtrlEx::OnPaint() {
    CPaintDC dc(this);
    // Declared after dc, so it is destroyed first, while dc can still be drawn to.
    ZuMemDC memDC(&dc);
    DoPaint(&memDC);
}

CString ZuSliderCtrlEx::ToTime(int seconds) { return ZuSliderCtrl::ToTime(seconds); }

void ZuSliderCtrlEx::OnNMReleasedcapture(NMHDR* pNMHDR, LRESULT* pResult) {
    *pResult = 0;
    ZuSliderCtrl::NotifyOwner(m_hWnd, 0, (LPARAM)pNMHDR);
}

void ZuSliderCtrlEx::OnPrintClient(CDC* pDC, UINT /*nFlags*/) { DoPaint(pDC); }

void ZuSliderCtrlEx::DoPaint(CDC* pDC) {
    CRect client;
    GetClientRect(&client);
    Paint(pDC, client, GetRangeMin(), GetRangeMax(), GetPos(), IsWindowEnabled());
}

void ZuSliderCtrlEx::Paint(CDC* pDC, const CRect& client, int min, int max, int pos, BOOL enabled) {
    if (!pDC) return;
    int width = client.Width(), height = client.Height();
    // Keeps the parts inside the client area, as on a low control the track and thumb start above
    // it.
    CClipGuard clip(pDC, &client);
    PaintSliderBackground(pDC, m_pBackgroundBitmap, m_crBackground, width, height);
    DrawTrack(pDC, width, height);
    int centre = ZuSliderCtrl::ThumbCentre(width, min, max, pos);
    DrawGone(pDC, centre, height);
    DrawThumb(pDC, centre, height, enabled);
    DrawTicks(pDC, width, height);
}

void ZuSliderCtrlEx::DrawTrack(CDC* pDC, int width, int height) {
    BitmapSource track(pDC, m_pForegroundBitmap);
    if (!track.Ok()) return;
    int bw = track.Width(), h = track.Height(), y = height - kTrackRise;
    // Width 200 and a track 30 wide: the left piece fills x = 12 to 39, the slices 40 to 159 and
    // the right piece 160 to 187, so both sides keep 12 pixels free.
    int right = width - bw - 10;
    track.Copy(pDC, kLeft, y, bw - kSlice, h, 0, 0);
    track.Copy(pDC, right, y, bw - kSlice, h, kSlice, 0);
    // With an odd gap the last slice covers the first column of the right piece.
    for (int x = bw + 10; x < right; x += kSlice) track.Copy(pDC, x, y, kSlice, h, kSlice, 0);
}

void ZuSliderCtrlEx::DrawGone(CDC* pDC, int centre, int height) {
    BitmapSource gone(pDC, m_pGoneBitmap);
    if (!gone.Ok()) return;
    int gw = gone.Width(), h = gone.Height(), y = height - kTrackRise;
    // Not wider than the bitmap: the rest up to the thumb's centre comes from the slices below,
    // which repeat source columns 2 and 3.
    gone.Copy(pDC, kLeft, y, std::min(centre - kTravelMargin, gw), h, 0, 0);
    for (int x = gw + kLeft; x < centre; x += kSlice) gone.Copy(pDC, x, y, kSlice, h, kSlice, 0);
}

void ZuSliderCtrlEx::DrawThumb(CDC* pDC, int centre, int height, BOOL enabled) {
    if (!m_pBlockBitmap) return;
    BitmapSource normal(pDC, m_pBlockBitmap);
    int w = normal.Width(), h = normal.Height();
    // The normal bitmap has to be usable even for a disabled slider, because its size is the one
    // used for both.
    if (!normal.Ok()) return;
    if (!enabled && m_pDisableBlockBitmap) {
        // Sized like the normal thumb.
        BitmapSource disabled(pDC, m_pDisableBlockBitmap);
        disabled.Copy(pDC, centre - 5, height - kThumbRise, w, h, 0, 0);
        return;
    }
    normal.Copy(pDC, centre - 5, height - kThumbRise, w, h, 0, 0);
}

void ZuSliderCtrlEx::DrawTicks(CDC* pDC, int width, int height) {
    if (m_nTickCount < 1) return;
    CPen pen(PS_SOLID, 1, m_crTick);
    CSelectGuard penGuard(pDC, &pen);
    for (int i = 0; i <= m_nTickCount; ++i) {
        // m_nTickCount counts the gaps, so 4 draws 5 lines: at width 226 they stand at 13, 63,
        // 113, 163 and 213. A count of 0 has returned above, before this division.
        int x = (int)((double)(width - 2 * kTravelMargin) * i / m_nTickCount + 13.0);
        pDC->MoveTo(x, height - kTickTopRise);
        pDC->LineTo(x, height - kTickBottomRise);
    }
}
