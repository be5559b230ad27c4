// Bitmap blits shared by the controls' painters.
#include "ControlPaint.h"
#include "GlobalHelper.h"
#include <afxgdiscope_.h>

// Blits a borrowed bitmap from a memory DC: plainly, tiled, or with one colour left out.
// BitmapSource selects the bitmap in its constructor and puts the old one back in its destructor;
// in between, its copies draw only while Ok() holds. For a transparent copy it asks a MaskCache
// for a mask and a cut-out picture, made once per bitmap handle and colour, and combines them with
// the target. BitmapMask deselects its bitmaps before its members are destroyed, since a bitmap
// should not be deleted while a DC holds it.
BitmapMask::~BitmapMask() {
    if (oldMask) ::SelectObject(maskDC.m_hDC, oldMask);
    if (oldCut) ::SelectObject(cutDC.m_hDC, oldCut);
}

BitmapMask* MaskCache::Get(CDC* pTarget, HBITMAP source, CDC& sourceDC, CSize size, COLORREF colour) {
    for (auto& entry : m_masks)
        if (entry->source == source && entry->colour == colour) return entry.get();
    // On an early return this frees whatever was made and nothing enters the cache, so the next
    // call tries again.
    std::unique_ptr<BitmapMask> made(new BitmapMask);
    int w = size.cx, h = size.cy;
    if (!made->maskDC.CreateCompatibleDC(pTarget) || !made->cutDC.CreateCompatibleDC(pTarget) ||
        !made->mask.CreateBitmap(w, h, 1, 1, NULL) || !made->cut.CreateCompatibleBitmap(pTarget, w, h))
        return NULL;
    made->oldMask = ::SelectObject(made->maskDC.m_hDC, made->mask.GetSafeHandle());
    made->oldCut = ::SelectObject(made->cutDC.m_hDC, made->cut.GetSafeHandle());
    // Colour to one bit: the background colour becomes 1, everything else 0.
    COLORREF oldBk = ::SetBkColor(sourceDC.m_hDC, colour);
    ::BitBlt(made->maskDC.m_hDC, 0, 0, w, h, sourceDC.m_hDC, 0, 0, SRCCOPY);
    ::SetBkColor(sourceDC.m_hDC, oldBk);
    // One bit to colour: 1 becomes the background colour (white), 0 the text colour.
    ::SetBkColor(made->cutDC.m_hDC, RGB(255, 255, 255));
    ::SetTextColor(made->cutDC.m_hDC, RGB(0, 0, 0));
    ::BitBlt(made->cutDC.m_hDC, 0, 0, w, h, sourceDC.m_hDC, 0, 0, SRCCOPY);
    ::BitBlt(made->cutDC.m_hDC, 0, 0, w, h, made->maskDC.m_hDC, 0, 0, 0x00220326);  // D and not S
    made->source = source;
    made->colour = colour;
    m_masks.push_back(std::move(made));
    // The entry lives on the heap, so the pointer stays good when the vector grows, until Clear.
    return m_masks.back().get();
}

BitmapSource::BitmapSource(CDC* pTarget, CBitmap* bitmap, MaskCache* masks)
    : m_hOld(NULL), m_size(0, 0), m_hBitmap(NULL), m_pMasks(masks ? masks : &m_ownMasks) {
    HBITMAP handle = bitmap ? (HBITMAP)bitmap->GetSafeHandle() : NULL;
    if (!handle || !pTarget) return;
    m_size = GlobalHelper::GetBitmapSize(handle);
    if (m_size.cx <= 0 || m_size.cy <= 0) return;
    if (!m_dc.CreateCompatibleDC(pTarget)) return;
    // A bitmap can be selected into only one DC at a time; if this fails, m_hOld stays NULL and
    // Ok() is false.
    m_hOld = ::SelectObject(m_dc.m_hDC, handle);
    if (m_hOld == HGDI_ERROR) m_hOld = NULL;
    m_hBitmap = handle;
}

BitmapSource::~BitmapSource() {
    if (m_hOld) ::SelectObject(m_dc.m_hDC, m_hOld);
}

void BitmapSource::Copy(CDC* pDC, int x, int y, int width, int height, int srcX, int srcY, DWORD rop) {
    if (Ok() && width > 0 && height > 0) ::BitBlt(pDC->m_hDC, x, y, width, height, m_dc.m_hDC, srcX, srcY, rop);
}

void BitmapSource::CopyTransparent(CDC* pDC, int x, int y, int width, int height, int srcX, int srcY,
                                   COLORREF mask) {
    if (!Ok() || width <= 0 || height <= 0) return;
    BitmapMask* masks = m_pMasks->Get(pDC, m_hBitmap, m_dc, m_size, mask);
    if (!masks) {
        ::TransparentBlt(pDC->m_hDC, x, y, width, height, m_dc.m_hDC, srcX, srcY, width, height, mask);
        return;
    }
    // Parts outside the source stay untouched, as TransparentBlt leaves them.
    width = std::min(width, (int)m_size.cx - srcX);
    // With a source 10 high, reading 5 rows from srcY 8 leaves 2.
    height = std::min(height, (int)m_size.cy - srcY);
    if (width <= 0 || height <= 0 || srcX < 0 || srcY < 0) return;
    // The blit turns the mask's 0 bits into the text colour and its 1 bits into the background
    // colour. With black and white, SRCAND keeps the target where the mask colour was and blackens
    // the rest; SRCPAINT then adds the picture, which is black where the target was kept.
    CTextColorGuard text(pDC, RGB(0, 0, 0));
    CBkColorGuard back(pDC, RGB(255, 255, 255));
    ::BitBlt(pDC->m_hDC, x, y, width, height, masks->maskDC.m_hDC, srcX, srcY, SRCAND);
    ::BitBlt(pDC->m_hDC, x, y, width, height, masks->cutDC.m_hDC, srcX, srcY, SRCPAINT);
}

void BitmapSource::CopyTransparentRun(CDC* pDC, int x0, int x1, int y, int pieceWidth, int srcX, COLORREF mask) {
    if (pieceWidth <= 0) return;
    // The last piece is not cut: from 0 to 25 with pieces of 10, they start at 0, 10 and 20 and
    // reach 30.
    for (int x = x0; x < x1; x += pieceWidth) CopyTransparent(pDC, x, y, pieceWidth, m_size.cy, srcX, 0, mask);
}

void BitmapSource::Tile(CDC* pDC, int left, int top, int right, int bottom) {
    // Without a bitmap the height is 0 and the loop would never advance.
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

HBITMAP CreateDibSurface(CDC* pDC, int width, int height, DWORD** bits) {
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = width;
    // The negative height puts the top row first, so pixel (x, y) is bits[y * width + x].
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* pixels = NULL;
    HBITMAP dib = ::CreateDIBSection(pDC->m_hDC, &info, DIB_RGB_COLORS, &pixels, NULL, 0);
    *bits = dib ? static_cast<DWORD*>(pixels) : NULL;
    return dib;
}

BOOL PixelsHaveColour(const DWORD* bits, int count, COLORREF colour) {
    // A COLORREF has red in its low byte, the DIB has blue there: RGB(255, 128, 0) is 0x0080FF as
    // a COLORREF and 0xFF8000 here.
    DWORD wanted = (GetRValue(colour) << 16) | (GetGValue(colour) << 8) | GetBValue(colour);
    for (int i = 0; i < count; ++i)
        if ((bits[i] & 0xFFFFFF) == wanted) return TRUE;
    return FALSE;
}
