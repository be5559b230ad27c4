// Bitmap blits shared by the controls' painters.
#include "ControlPaint.h"
#include "GlobalHelper.h"
#include <afxgdiscope_.h>
#include <vector>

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
    if (m_hOldMask) ::SelectObject(m_maskDC.m_hDC, m_hOldMask);
    if (m_hOldCut) ::SelectObject(m_cutDC.m_hDC, m_hOldCut);
    if (m_hOld) ::SelectObject(m_dc.m_hDC, m_hOld);
}

void BitmapSource::Copy(CDC* pDC, int x, int y, int width, int height, int srcX, int srcY, DWORD rop) {
    if (Ok() && width > 0 && height > 0) ::BitBlt(pDC->m_hDC, x, y, width, height, m_dc.m_hDC, srcX, srcY, rop);
}

bool BitmapSource::MakeMask(CDC* pTarget, COLORREF colour) {
    if (m_maskColour == colour) return true;
    if (m_maskColour != CLR_INVALID || !Ok()) return false;  // one mask colour per source
    int w = m_size.cx, h = m_size.cy;
    if (!m_maskDC.CreateCompatibleDC(pTarget) || !m_cutDC.CreateCompatibleDC(pTarget) ||
        !m_mask.CreateBitmap(w, h, 1, 1, NULL) || !m_cut.CreateCompatibleBitmap(pTarget, w, h))
        return false;
    m_hOldMask = ::SelectObject(m_maskDC.m_hDC, m_mask.GetSafeHandle());
    m_hOldCut = ::SelectObject(m_cutDC.m_hDC, m_cut.GetSafeHandle());
    // Colour to one bit: the background colour becomes 1, everything else 0.
    COLORREF oldBk = ::SetBkColor(m_dc.m_hDC, colour);
    ::BitBlt(m_maskDC.m_hDC, 0, 0, w, h, m_dc.m_hDC, 0, 0, SRCCOPY);
    ::SetBkColor(m_dc.m_hDC, oldBk);
    // One bit to colour: 1 becomes the background colour (white), 0 the text colour.
    ::SetBkColor(m_cutDC.m_hDC, RGB(255, 255, 255));
    ::SetTextColor(m_cutDC.m_hDC, RGB(0, 0, 0));
    ::BitBlt(m_cutDC.m_hDC, 0, 0, w, h, m_dc.m_hDC, 0, 0, SRCCOPY);
    ::BitBlt(m_cutDC.m_hDC, 0, 0, w, h, m_maskDC.m_hDC, 0, 0, 0x00220326);  // D and not S
    m_maskColour = colour;
    return true;
}

void BitmapSource::CopyTransparent(CDC* pDC, int x, int y, int width, int height, int srcX, int srcY,
                                   COLORREF mask) {
    if (!Ok() || width <= 0 || height <= 0) return;
    if (!MakeMask(pDC, mask)) {
        ::TransparentBlt(pDC->m_hDC, x, y, width, height, m_dc.m_hDC, srcX, srcY, width, height, mask);
        return;
    }
    // Parts outside the source stay untouched, as TransparentBlt leaves them.
    width = std::min(width, (int)m_size.cx - srcX);
    height = std::min(height, (int)m_size.cy - srcY);
    if (width <= 0 || height <= 0 || srcX < 0 || srcY < 0) return;
    CTextColorGuard text(pDC, RGB(0, 0, 0));
    CBkColorGuard back(pDC, RGB(255, 255, 255));
    ::BitBlt(pDC->m_hDC, x, y, width, height, m_maskDC.m_hDC, srcX, srcY, SRCAND);
    ::BitBlt(pDC->m_hDC, x, y, width, height, m_cutDC.m_hDC, srcX, srcY, SRCPAINT);
}

void BitmapSource::CopyTransparentRun(CDC* pDC, int x0, int x1, int y, int pieceWidth, int srcX, COLORREF mask) {
    if (pieceWidth <= 0) return;
    for (int x = x0; x < x1; x += pieceWidth) CopyTransparent(pDC, x, y, pieceWidth, m_size.cy, srcX, 0, mask);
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

BOOL BitmapHasColour(CDC* pDC, CBitmap& bitmap, int width, int height, COLORREF colour) {
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    std::vector<DWORD> pixels((size_t)width * height);
    int lines = ::GetDIBits(pDC->m_hDC, (HBITMAP)bitmap.GetSafeHandle(), 0, height, pixels.data(), &info,
                            DIB_RGB_COLORS);
    if (lines != height) return TRUE;  // unknown: assume it has
    DWORD wanted = (GetRValue(colour) << 16) | (GetGValue(colour) << 8) | GetBValue(colour);
    for (DWORD pixel : pixels)
        if ((pixel & 0xFFFFFF) == wanted) return TRUE;
    return FALSE;
}
