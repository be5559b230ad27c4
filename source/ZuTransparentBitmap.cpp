// The bitmap prepared for transparent drawing.
#include "ZuTransparentBitmap.h"
#include "GlobalHelper.h"
#include <afxgdiscope_.h>

ZuTransparentBitmap::ZuTransparentBitmap() : m_hSource(NULL), m_crTransparent(CLR_INVALID), m_size(0, 0) {}

ZuTransparentBitmap::~ZuTransparentBitmap() { Release(); }

void ZuTransparentBitmap::Release() {
    m_mask.DeleteObject();
    m_image.DeleteObject();
    m_hSource = NULL;
    m_crTransparent = CLR_INVALID;
    m_size = CSize(0, 0);
}

BOOL ZuTransparentBitmap::IsPreparedFor(HBITMAP source, COLORREF transparent) const {
    return m_hSource && m_hSource == source && m_crTransparent == transparent;
}

BOOL ZuTransparentBitmap::Prepare(HBITMAP source, COLORREF transparent) {
    Release();
    CSize size = GlobalHelper::GetBitmapSize(source);
    if (size.cx <= 0 || size.cy <= 0) return FALSE;
    CClientDC screen(NULL);
    CDC image, work;
    CBitmap mono;
    if (!image.CreateCompatibleDC(&screen) || !work.CreateCompatibleDC(&screen) ||
        !mono.CreateBitmap(size.cx, size.cy, 1, 1, NULL) || !m_mask.CreateCompatibleBitmap(&screen, size.cx, size.cy) ||
        !m_image.CreateCompatibleBitmap(&screen, size.cx, size.cy)) {
        Release();
        return FALSE;
    }
    CSelectGuard imageIn(&image, &m_image);
    {
        CSelectGuard sourceIn(&work, source);
        if (!sourceIn.IsSelected()) {
            Release();
            return FALSE;
        }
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
    image.BitBlt(0, 0, size.cx, size.cy, &mask, 0, 0, kAndNotSource);
    m_hSource = source;
    m_crTransparent = transparent;
    m_size = size;
    return TRUE;
}

BOOL ZuTransparentBitmap::Draw(CDC* pDC, int x, int y, int w, int h, int sx, int sy) const {
    if (!pDC || !m_hSource || w <= 0 || h <= 0) return FALSE;
    if (sx < 0 || sy < 0 || sx + w > m_size.cx || sy + h > m_size.cy) return FALSE;
    CDC mem;
    if (!mem.CreateCompatibleDC(pDC)) return FALSE;
    {
        CSelectGuard in(&mem, m_mask.m_hObject);
        pDC->BitBlt(x, y, w, h, &mem, sx, sy, SRCAND);  // clears the opaque pixels
    }
    CSelectGuard in(&mem, m_image.m_hObject);
    pDC->BitBlt(x, y, w, h, &mem, sx, sy, SRCPAINT);  // and fills them
    return TRUE;
}
