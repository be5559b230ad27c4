// The bitmap prepared for transparent drawing.
#include "ZuTransparentBitmap.h"
#include "GlobalHelper.h"
#include <afxgdiscope_.h>

// Turns a bitmap and a key colour into two screen-compatible bitmaps, so that each later draw
// needs just two raster blits. Build makes a mask, white where the source has the key colour and
// black elsewhere, and an image whose key pixels are black. Prepare then keeps both selected into
// memory DCs for Draw. Prepare must succeed before Draw does anything, and m_hSource stays NULL
// until it has.
ZuTransparentBitmap::ZuTransparentBitmap() : m_hSource(NULL), m_crTransparent(CLR_INVALID), m_size(0, 0) {}

ZuTransparentBitmap::~ZuTransparentBitmap() { Release(); }

void ZuTransparentBitmap::Release() {
    // The guards go first, while the DCs and bitmaps they refer to still exist: GDI does not
    // delete a bitmap that is selected into a DC.
    m_maskIn.reset();
    m_imageIn.reset();
    m_maskDC.DeleteDC();
    m_imageDC.DeleteDC();
    m_mask.DeleteObject();
    m_image.DeleteObject();
    m_hSource = NULL;
    m_crTransparent = CLR_INVALID;
    m_size = CSize(0, 0);
}

// Compares the handle and the key only. After new pixels are drawn into the same source, Prepare
// has to be called again.
BOOL ZuTransparentBitmap::IsPreparedFor(HBITMAP source, COLORREF transparent) const {
    return m_hSource && m_hSource == source && m_crTransparent == transparent;
}

BOOL ZuTransparentBitmap::Prepare(HBITMAP source, COLORREF transparent) {
    Release();
    CSize size = GlobalHelper::GetBitmapSize(source);
    if (size.cx <= 0 || size.cy <= 0 || !Build(source, transparent, size)) {
        Release();
        return FALSE;
    }
    CClientDC screen(NULL);
    if (!m_maskDC.CreateCompatibleDC(&screen) || !m_imageDC.CreateCompatibleDC(&screen)) {
        Release();
        return FALSE;
    }
    // A bitmap can be selected into one DC at a time, so this waits until Build's local DCs are
    // gone.
    m_maskIn.reset(new CSelectGuard(&m_maskDC, &m_mask));
    m_imageIn.reset(new CSelectGuard(&m_imageDC, &m_image));
    m_hSource = source;
    m_crTransparent = transparent;
    m_size = size;
    return TRUE;
}

BOOL ZuTransparentBitmap::Build(HBITMAP source, COLORREF transparent, CSize size) {
    CClientDC screen(NULL);
    CDC image, work;
    CBitmap mono;
    if (!image.CreateCompatibleDC(&screen) || !work.CreateCompatibleDC(&screen) ||
        !mono.CreateBitmap(size.cx, size.cy, 1, 1, NULL) || !m_mask.CreateCompatibleBitmap(&screen, size.cx, size.cy) ||
        !m_image.CreateCompatibleBitmap(&screen, size.cx, size.cy))
        return FALSE;
    CSelectGuard imageIn(&image, &m_image);
    {
        CSelectGuard sourceIn(&work, source);
        // Selecting fails when the source is already selected into another DC.
        if (!sourceIn.IsSelected()) return FALSE;
        image.BitBlt(0, 0, size.cx, size.cy, &work, 0, 0, SRCCOPY);
    }
    {
        // The colour test of a transparent blit, on the screen copy as it makes it:
        // a colour-to-monochrome copy turns the pixels of the background colour white.
        CSelectGuard monoIn(&work, &mono);
        CBkColorGuard key(&image, transparent);
        work.BitBlt(0, 0, size.cx, size.cy, &image, 0, 0, SRCCOPY);
    }
    CDC mask;
    VERIFY(mask.CreateCompatibleDC(&screen));
    CSelectGuard maskIn(&mask, &m_mask);
    {
        CSelectGuard monoIn(&work, &mono);
        CTextColorGuard black(&mask, RGB(0, 0, 0));
        CBkColorGuard white(&mask, RGB(255, 255, 255));
        mask.BitBlt(0, 0, size.cx, size.cy, &work, 0, 0, SRCCOPY);
    }
    const DWORD kAndNotSource = 0x00220326;  // DSna: the transparent pixels become black
    // Without black in the transparent pixels, the OR in Draw would mix the key colour into the
    // background.
    image.BitBlt(0, 0, size.cx, size.cy, &mask, 0, 0, kAndNotSource);
    return TRUE;
}

BOOL ZuTransparentBitmap::Draw(CDC* pDC, int x, int y, int w, int h, int sx, int sy) const {
    if (!pDC || !m_hSource || w <= 0 || h <= 0) return FALSE;
    // Nothing is clipped: with a bitmap 16 wide and sx 10, a w of 6 passes and 7 is refused.
    if (sx < 0 || sy < 0 || sx + w > m_size.cx || sy + h > m_size.cy) return FALSE;
    pDC->BitBlt(x, y, w, h, &m_maskDC, sx, sy, SRCAND);     // clears the opaque pixels
    pDC->BitBlt(x, y, w, h, &m_imageDC, sx, sy, SRCPAINT);  // and fills them
    return TRUE;
}
