// ZuTimerCtrl: the digit-strip time display.
#include "ZuTimerCtrl.h"
#include "ControlPaint.h"
#include "ZuMemDC.h"
#include <afxgdiscope_.h>

// Paints four numbers as two-digit groups from a strip of digit cells, with colons between the
// first three. OnPaint and OnPrintClient both go through Paint, which lays down the background
// before the digits because these are combined with the pixels already there. Setters store values
// or bitmap pointers and ask for a repaint.
IMPLEMENT_DYNAMIC(ZuTimerCtrl, CStatic)

CBitmap* ZuTimerCtrl::m_ClassBackgroundBm = NULL;
CBitmap* ZuTimerCtrl::m_ClassNumbersBm = NULL;
CBitmap* ZuTimerCtrl::m_ClassNumbersAlphaBm = NULL;
COLORREF ZuTimerCtrl::m_ClassLightColor = 0;
COLORREF ZuTimerCtrl::m_ClassDarkColor = 0;
COLORREF ZuTimerCtrl::m_ClassTextLightColor = 0;
COLORREF ZuTimerCtrl::m_ClassTextDarkColor = 0;

BEGIN_MESSAGE_MAP(ZuTimerCtrl, CStatic)
    ON_WM_PAINT()
    ON_WM_PRINTCLIENT()
END_MESSAGE_MAP()

namespace {

const int kDigitTop = 2;
// x of the first digit of hours, minutes, seconds and the fourth value, and of the
// two colons.
const int kHoursX = 2, kFirstColonX = 26, kMinutesX = 32, kSecondColonX = 56, kSecondsX = 62, kFourthX = 96;

}  // namespace

// The class-wide bitmaps and colours are copied here, so changing them later does not affect a
// control that already exists.
ZuTimerCtrl::ZuTimerCtrl()
    : m_nStyle(0),
      m_nHours(0),
      m_nMinutes(0),
      m_nSeconds(0),
      m_nFourth(0),
      m_pBackgroundBitmap(m_ClassBackgroundBm),
      m_pNumbersBitmap(m_ClassNumbersBm),
      m_pNumbersMaskBitmap(m_ClassNumbersAlphaBm),
      m_crLight(m_ClassLightColor),
      m_crDark(m_ClassDarkColor),
      m_crTextLight(m_ClassTextLightColor),
      m_crTextDark(m_ClassTextDarkColor) {}

ZuTimerCtrl::~ZuTimerCtrl() {
    if (m_hWnd && ::IsWindow(m_hWnd)) DestroyWindow();
}

void ZuTimerCtrl::PreSubclassWindow() {
    m_nStyle = GetStyle();
    CStatic::PreSubclassWindow();
}

void ZuTimerCtrl::SetTime(int hours, int minutes, int seconds, int fourth) {
    m_nHours = hours;
    m_nMinutes = minutes;
    m_nSeconds = seconds;
    m_nFourth = fourth;
    // Values may be set before the window exists; they then show at the first paint.
    if (m_hWnd) Invalidate(TRUE);
}

void ZuTimerCtrl::SetNumberBitmaps(CBitmap* numbers, CBitmap* mask) {
    m_pNumbersBitmap = numbers;
    m_pNumbersMaskBitmap = mask;
    if (m_hWnd) Invalidate(TRUE);
}

void ZuTimerCtrl::SetBackgroundBitmap(CBitmap* bitmap) { StoreAndRepaint(*this, m_pBackgroundBitmap, bitmap); }

BOOL ZuTimerCtrl::EnableWindow(BOOL bEnable) {
    BOOL result = CStatic::EnableWindow(bEnable);
    Invalidate(TRUE);
    return result;
}

void ZuTimerCtrl::OnPaint() {
    CPaintDC dc(this);
    // Declared after dc, so it is destroyed first, while the paint DC is still valid.
    ZuMemDC memDC(&dc);
    CRect client;
    GetClientRect(&client);
    Paint(&memDC, client);
}

void ZuTimerCtrl::OnPrintClient(CDC* pDC, UINT /*nFlags*/) {
    CRect client;
    GetClientRect(&client);
    Paint(pDC, client);
}

void ZuTimerCtrl::Paint(CDC* pDC, const CRect& client) {
    if (!pDC) return;
    DrawBackGround(pDC, client);
    DrawTime(pDC);
}

void ZuTimerCtrl::DrawBackGround(CDC* pDC, const CRect& client) {
    {
        // The inner block destroys the guard before the pen, ahead of the tiling.
        CPen pen(PS_SOLID, 1, m_crDark);
        CSelectGuard penGuard(pDC, &pen);
        pDC->MoveTo(0, client.bottom);
        pDC->LineTo(0, 0);
        pDC->LineTo(client.right, 0);
    }
    // Tiling starts at 0, 0, and this clip keeps it off the dark lines along the left and top
    // edges.
    CRect inside(1, 1, client.right, client.bottom);
    CClipGuard clip(pDC, &inside);
    BitmapSource background(pDC, m_pBackgroundBitmap);
    background.Tile(pDC, 0, 0, client.right, client.bottom);
}

void ZuTimerCtrl::DrawTime(CDC* pDC) {
    // Both bitmaps are needed, as DrawNumber combines mask and picture.
    if (!m_pNumbersBitmap || !m_pNumbersMaskBitmap) return;
    DrawValue(pDC, m_nHours, kHoursX);
    DrawNumber(pDC, ZUTIMER_COLON_CELL, kFirstColonX, kDigitTop, ZUTIMER_COLON_WIDTH);
    DrawValue(pDC, m_nMinutes, kMinutesX);
    DrawNumber(pDC, ZUTIMER_COLON_CELL, kSecondColonX, kDigitTop, ZUTIMER_COLON_WIDTH);
    DrawValue(pDC, m_nSeconds, kSecondsX);
    DrawValue(pDC, m_nFourth, kFourthX);
}

// Shows the first two characters of the formatted number: 7 gives 0 and 7, 123 gives 1 and 2, and
// a negative value gives 00.
void ZuTimerCtrl::DrawValue(CDC* pDC, int value, int x) {
    CString digits;
    digits.Format(L"%02d", value < 0 ? 0 : value);
    DrawNumber(pDC, digits[0] - L'0', x, kDigitTop, ZUTIMER_CELL_WIDTH);
    DrawNumber(pDC, digits[1] - L'0', x + ZUTIMER_CELL_WIDTH, kDigitTop, ZUTIMER_CELL_WIDTH);
}

// SRCAND keeps the background where the mask is white and clears it where it is black; SRCPAINT
// then adds the digit, whose surroundings must be black to leave the background alone. The source
// offset counts full cells even for the narrower colon.
void ZuTimerCtrl::DrawNumber(CDC* pDC, int digit, int x, int y, int width) {
    int srcX = ZUTIMER_CELL_WIDTH * digit;
    {
        BitmapSource mask(pDC, m_pNumbersMaskBitmap);
        mask.Copy(pDC, x, y, width, ZUTIMER_CELL_HEIGHT, srcX, 0, SRCAND);
    }
    BitmapSource numbers(pDC, m_pNumbersBitmap);
    numbers.Copy(pDC, x, y, width, ZUTIMER_CELL_HEIGHT, srcX, 0, SRCPAINT);
}
