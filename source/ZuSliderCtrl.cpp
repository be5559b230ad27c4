// ZuSliderCtrl: the media-position slider with its time read-out.
#include "ZuSliderCtrl.h"
#include "ControlFont.h"
#include "ControlPaint.h"
#include "ZuSkinMgr.h"
#include <afxgdiscope_.h>

// Draws a trackbar as a skinned media slider and turns clicks into positions. The range and
// position live in the trackbar itself; DoPaint reads them and Paint composes background, track,
// time text, elapsed bar, thumb and ticks in an off-screen image. ThumbCentre maps a position to
// an x and PositionAt maps a click back, both with the same 13-pixel margins. A click or the end
// of a drag is passed on through NotifyOwner. Skin bitmaps stay the caller's and have to outlive
// their use here.
IMPLEMENT_DYNAMIC(ZuSliderCtrl, CSliderCtrl)

CBitmap* ZuSliderCtrl::m_ClassBackgroundBm = NULL;
COLORREF ZuSliderCtrl::m_ClassDarkColor = 0;
COLORREF ZuSliderCtrl::m_ClassLightColor = 0;
COLORREF ZuSliderCtrl::m_ClassTextDarkColor = 0;
COLORREF ZuSliderCtrl::m_ClassTextLightColor = 0;

BEGIN_MESSAGE_MAP(ZuSliderCtrl, CSliderCtrl)
    ON_WM_PAINT()
    ON_WM_PRINTCLIENT()
    ON_WM_ERASEBKGND()
    ON_WM_LBUTTONDOWN()
    ON_NOTIFY_REFLECT(NM_RELEASEDCAPTURE, OnReleasedCapture)
END_MESSAGE_MAP()

namespace {

// The thumb travels from x = 13 to x = width - 13.
const int kTravelMargin = 13;
// Track pieces: the ends are 15 wide, the middle pieces 10 wide from source x 12.
const int kTrackEnd = 15;
const int kTrackLeft = 12;
const int kTrackMiddle = 10;
const int kTrackMiddleSource = 12;
const int kTicks = 9;
const int kTickLength = 3;

}  // namespace

ZuSliderCtrl::ZuSliderCtrl()
    : m_dTimeRange(0.0),
      m_pForegroundBitmap(NULL),
      m_pBlockBitmap(NULL),
      m_pBackgroundBitmap(NULL),
      m_pGoneBitmap(NULL),
      m_crLight(m_ClassLightColor),
      m_crDark(m_ClassDarkColor),
      m_crTextLight(m_ClassTextLightColor),
      m_crTextDark(m_ClassTextDarkColor),
      m_crBackground(::GetSysColor(COLOR_BTNFACE)),
      m_crText(0),
      m_crMask(RGB(255, 0, 255)),
      m_pFont(NULL),
      m_nTextTop(2),
      m_nTrackTop(16),
      m_nGoneTop(16),
      m_nThumbTop(12),
      m_nTickTop(15),
      m_nTextShowMode(1),
      m_pMasks(new MaskCache) {}

ZuSliderCtrl::~ZuSliderCtrl() {
    // Destroyed here, while the font and masks still exist, as messages sent during destruction
    // can still reach this object.
    if (m_hWnd && ::IsWindow(m_hWnd)) DestroyWindow();
    delete m_pFont;
    delete m_pMasks;
}

void ZuSliderCtrl::PreSubclassWindow() { CSliderCtrl::PreSubclassWindow(); }

void ZuSliderCtrl::SetPos(int pos) {
    SendMessage(TBM_SETPOS, TRUE, pos);
    // The whole control, since the time text and the elapsed bar change along with the thumb.
    Invalidate(TRUE);
}

void ZuSliderCtrl::SetTimeRange(double seconds) { StoreAndRepaint(*this, m_dTimeRange, seconds); }

void ZuSliderCtrl::SetForegroundBitmap(CBitmap* bitmap) {
    m_pMasks->Clear();
    StoreAndRepaint(*this, m_pForegroundBitmap, bitmap);
}

void ZuSliderCtrl::SetBlockBitmap(CBitmap* bitmap) {
    m_pMasks->Clear();
    StoreAndRepaint(*this, m_pBlockBitmap, bitmap);
}

void ZuSliderCtrl::SetBackgroundBitmap(CBitmap* bitmap) {
    m_pMasks->Clear();
    StoreAndRepaint(*this, m_pBackgroundBitmap, bitmap);
}

void ZuSliderCtrl::SetGoneBitmap(CBitmap* bitmap) {
    m_pMasks->Clear();
    StoreAndRepaint(*this, m_pGoneBitmap, bitmap);
}

void ZuSliderCtrl::SetBgColor(COLORREF colour) { StoreAndRepaint(*this, m_crBackground, colour); }

void ZuSliderCtrl::SetTextFont(CFont* pFont) { CopyControlFont(m_pFont, pFont); }

CFont* ZuSliderCtrl::GetFontEx() const { return ControlFontEx(m_pFont, m_hWnd); }

void ZuSliderCtrl::SetHPosition(int textTop, int trackTop, int goneTop, int thumbTop, int tickTop) {
    m_nTextTop = textTop;
    m_nTrackTop = trackTop;
    m_nGoneTop = goneTop;
    m_nThumbTop = thumbTop;
    m_nTickTop = tickTop;
}

// Width 226 leaves 200 pixels of travel, so position 50 in 0 to 100 gives 13 + 100 = 113. An empty
// range would divide by zero, so it puts the thumb at the left end.
int ZuSliderCtrl::ThumbCentre(int width, int min, int max, int pos) {
    if (max == min) return kTravelMargin;
    double travel = width - 2 * kTravelMargin;
    return kTravelMargin + (int)((double)(pos - min) / (double)(max - min) * travel);
}

// Inverse of ThumbCentre: x = 113 at width 226 gives 100 * 100 / 200 = 50. A click in the margin
// gives a value outside the range, x = 3 giving -5; the trackbar brings it back to the nearest end
// on TBM_SETPOS.
int ZuSliderCtrl::PositionAt(int width, int min, int max, int x) {
    int travel = width - 2 * kTravelMargin;
    if (travel <= 0) return min;
    return (int)((double)(max - min) * (x - kTravelMargin) / travel + min);
}

CString ZuSliderCtrl::ToTime(int seconds) {
    CString text;
    text.Format(L"%02d:%02d:%02d", seconds / 3600, (seconds % 3600) / 60, seconds % 60);
    return text;
}

// Position 50 in 0 to 100 with a time range of 3600 seconds gives 00:30:00 / 01:00:00.
CString ZuSliderCtrl::TimeText(int min, int max, int pos) const {
    // The current time is read from pos itself, not from pos - min.
    int current = max == min ? 0 : (int)(pos * m_dTimeRange / (max - min));
    return ToTime(current) + L" / " + ToTime((int)m_dTimeRange);
}

void ZuSliderCtrl::OnPaint() {
    CPaintDC dc(this);
    DoPaint(&dc);
}

void ZuSliderCtrl::OnPrintClient(CDC* pDC, UINT /*nFlags*/) { DoPaint(pDC); }

// Skipped because erasing would overwrite the pixels that Paint leaves untouched.
BOOL ZuSliderCtrl::OnEraseBkgnd(CDC* /*pDC*/) { return TRUE; }

void ZuSliderCtrl::DoPaint(CDC* pDC) {
    CRect client;
    GetClientRect(&client);
    Paint(pDC, client, GetRangeMin(), GetRangeMax(), GetPos());
}

void ZuSliderCtrl::Paint(CDC* pDC, const CRect& client, int min, int max, int pos) {
    int width = client.Width(), height = client.Height();
    if (!pDC || width <= 0 || height <= 0) return;
    // Composed off screen, then copied with the mask colour left out, so that
    // mask-coloured pixels keep what the window showed.
    CDC memDC;
    // Declared after memDC and before the guards, so that a guard deselects the image before it is
    // deleted.
    CBitmap image;
    DWORD* pixels = NULL;
    if (!memDC.CreateCompatibleDC(pDC) || !image.Attach(CreateDibSurface(pDC, width, height, &pixels))) return;
    {
        CSelectGuard imageGuard(&memDC, &image);
        CPen dark(PS_SOLID, 1, m_crDark);
        PaintSliderBackground(&memDC, m_pBackgroundBitmap, m_crBackground, width, height);
        DrawTrack(&memDC, width, height, dark);
        DrawTimeText(&memDC, width, min, max, pos);
        int centre = ThumbCentre(width, min, max, pos);
        DrawGone(&memDC, centre);
        DrawThumb(&memDC, centre, height, dark);
        if (!ZuSkinMgr::m_bForOstrel) DrawTicks(&memDC, width, dark);
    }
    // Without a mask-coloured pixel a plain copy gives the same result, and spares
    // reading the window's pixels back.
    ::GdiFlush();
    // GDI batches its drawing, so the flush has to come before the pixels are read directly.
    BOOL hasMask = PixelsHaveColour(pixels, width * height, m_crMask);
    CSelectGuard imageGuard(&memDC, &image);
    if (hasMask)
        ::TransparentBlt(pDC->m_hDC, client.left, client.top, width, height, memDC.m_hDC, 0, 0, width, height,
                         m_crMask);
    else
        ::BitBlt(pDC->m_hDC, client.left, client.top, width, height, memDC.m_hDC, 0, 0, SRCCOPY);
}

void ZuSliderCtrl::DrawTrack(CDC* pDC, int width, int height, CPen& dark) {
    BitmapSource track(pDC, m_pForegroundBitmap, m_pMasks);
    if (!track.Ok()) {
        CSelectGuard pen(pDC, &dark);
        for (int y = height - 6; y <= height - 5; ++y) {
            pDC->MoveTo(kTrackLeft, y);
            pDC->LineTo(width - kTrackLeft, y);
        }
        return;
    }
    // The right piece is the last 15 columns of the bitmap, columns 25 to 39 of one 40 wide; a
    // narrower bitmap is taken whole, which keeps the source x from going below 0.
    int h = track.Height(), right = std::min(kTrackEnd, track.Width());
    track.CopyTransparent(pDC, kTrackLeft, m_nTrackTop, kTrackEnd, h, 0, 0, m_crMask);
    track.CopyTransparent(pDC, width - kTrackEnd, m_nTrackTop, right, h, track.Width() - right, 0, m_crMask);
    track.CopyTransparentRun(pDC, kTrackEnd, width - kTrackEnd, m_nTrackTop, kTrackMiddle, kTrackMiddleSource,
                             m_crMask);
}

void ZuSliderCtrl::DrawTimeText(CDC* pDC, int width, int min, int max, int pos) {
    // Colour 0 counts as not set and falls back to m_crTextDark.
    CTextColorGuard colour(pDC, m_crText ? m_crText : m_crTextDark);
    CSelectGuard font(pDC, GetFontEx());
    CBkModeGuard mode(pDC, TRANSPARENT);
    if (!m_nTextShowMode) return;
    CString text = TimeText(min, max, pos);
    CSize size = pDC->GetTextExtent(text);
    pDC->TextOut((width - size.cx) / 2, m_nTextTop, text);
}

void ZuSliderCtrl::DrawGone(CDC* pDC, int centre) {
    BitmapSource gone(pDC, m_pGoneBitmap, m_pMasks);
    if (!gone.Ok()) return;
    int gw = gone.Width(), h = gone.Height();
    // At the lowest position centre is 13 and the width 0. With a bitmap 20 wide and centre 113,
    // its 20 columns fill x = 12 to 31 and the run carries on from 32 to the thumb's centre in
    // 2-pixel slices.
    gone.CopyTransparent(pDC, kTrackLeft, m_nGoneTop, std::min(centre - kTravelMargin, gw), h, 0, 0, m_crMask);
    int slice = gw - 4 > 0 ? gw - 4 : 2;
    gone.CopyTransparentRun(pDC, gw + kTrackLeft, centre, m_nGoneTop, 2, slice, m_crMask);
}

void ZuSliderCtrl::DrawThumb(CDC* pDC, int centre, int height, CPen& dark) {
    BitmapSource block(pDC, m_pBlockBitmap, m_pMasks);
    if (block.Ok()) {
        block.CopyTransparent(pDC, centre - 5, m_nThumbTop, block.Width(), block.Height(), 0, 0, m_crMask);
        return;
    }
    CSelectGuard pen(pDC, &dark);
    pDC->MoveTo(centre - 3, height - 3);
    pDC->LineTo(centre - 3, height - 9);
    pDC->LineTo(centre + 3, height - 9);
    pDC->LineTo(centre + 3, height - 3);
    pDC->LineTo(centre - 3, height - 3);
    pDC->FillSolidRect(CRect(centre - 3, height - 9, centre + 3, height - 3), RGB(0, 0, 0));
}

void ZuSliderCtrl::DrawTicks(CDC* pDC, int width, CPen& dark) {
    CSelectGuard pen(pDC, &dark);
    for (int i = 0; i < kTicks; ++i) {
        // Nine ticks make 8 gaps, hence 0.125: at width 226 they stand at 13, 38 and so on to 213,
        // the two ends of the thumb's travel.
        int x = (int)((width - 2 * kTravelMargin) * i * 0.125 + 13.0);
        pDC->MoveTo(x, m_nTickTop);
        pDC->LineTo(x, m_nTickTop + kTickLength);
    }
}

void ZuSliderCtrl::OnLButtonDown(UINT /*nFlags*/, CPoint point) {
    // The trackbar handles the click first; its own choice of position is then replaced by the one
    // under the cursor.
    Default();
    CRect client;
    GetClientRect(&client);
    if (client.Width() <= 2 * kTravelMargin) return;  // no channel to map the click on
    int min = GetRangeMin(), max = GetRangeMax();
    int pos = PositionAt(client.Width(), min, max, point.x);
    if (pos == GetPos()) return;
    SendMessage(TBM_SETPOS, TRUE, pos);
    Invalidate(TRUE);
    // Sent after the position is set, so a handler that reads it gets the new one. lParam 0 tells
    // a click from the end of a drag, which carries the NMHDR.
    NotifyOwner(m_hWnd, (WPARAM)this, 0);
}

void ZuSliderCtrl::OnReleasedCapture(NMHDR* pNMHDR, LRESULT* pResult) {
    Invalidate(TRUE);
    *pResult = 0;
    NotifyOwner(m_hWnd, 1, (LPARAM)pNMHDR);
}

void ZuSliderCtrl::NotifyOwner(HWND slider, WPARAM wParam, LPARAM lParam) {
    // A child window has no owner, so its parent is the usual target. The message is sent, not
    // posted, because an NMHDR in lParam is valid only during the call.
    HWND target = ::GetWindow(slider, GW_OWNER);
    if (!target) target = ::GetParent(slider);
    if (target && ::IsWindow(target)) ::SendMessageW(target, WM_SLIDER_NOTIFY, wParam, lParam);
}
