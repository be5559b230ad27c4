// Bitmap blits shared by the controls' painters.
#include "ControlPaint.h"
#include "GlobalHelper.h"

BitmapSource::BitmapSource(CDC* pTarget, CBitmap* bitmap) : m_hOld(NULL), m_size(0, 0) {
    HBITMAP handle = bitmap ? (HBITMAP)bitmap->GetSafeHandle() : NULL;
    if (!handle || !pTarget) return;
    m_size = GlobalHelper::GetBitmapSize(handle);
    if (m_size.cx <= 0 || m_size.cy <= 0) return;
    if (!m_dc.CreateCompatibleDC(pTarget)) return;
    m_hOld = ::SelectObject(m_dc.m_hDC, handle);
    if (m_hOld == HGDI_ERROR) m_hOld = NULL;
}

BitmapSource::~BitmapSource() {
    if (m_hOld) ::SelectObject(m_dc.m_hDC, m_hOld);
}

void BitmapSource::Copy(CDC* pDC, int x, int y, int width, int height, int srcX, int srcY, DWORD rop) {
    if (Ok() && width > 0 && height > 0) ::BitBlt(pDC->m_hDC, x, y, width, height, m_dc.m_hDC, srcX, srcY, rop);
}

void BitmapSource::CopyTransparent(CDC* pDC, int x, int y, int width, int height, int srcX, int srcY,
                                   COLORREF mask) {
    if (Ok() && width > 0 && height > 0)
        ::TransparentBlt(pDC->m_hDC, x, y, width, height, m_dc.m_hDC, srcX, srcY, width, height, mask);
}

void BitmapSource::Tile(CDC* pDC, int left, int top, int right, int bottom) {
    if (!Ok()) return;
    for (int y = top; y < bottom; y += m_size.cy) TileRow(pDC, left, right, y);
}

void BitmapSource::TileRow(CDC* pDC, int x0, int x1, int y) {
    if (!Ok()) return;
    for (int x = x0; x < x1; x += m_size.cx) Copy(pDC, x, y, m_size.cx, m_size.cy, 0, 0);
}

void PaintSliderBackground(CDC* pDC, CBitmap* bitmap, COLORREF colour, int width, int height) {
    BitmapSource source(pDC, bitmap);
    if (source.Ok()) source.Tile(pDC, 0, 0, width, height);
    else pDC->FillSolidRect(0, 0, width, height, colour);
}
