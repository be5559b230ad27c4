// Bitmap blits shared by the controls' painters: a borrowed bitmap selected into a
// memory DC once, then copied, tiled or blitted transparently as often as needed.
#pragma once

#include <afxwin.h>

class BitmapSource {
public:
    // bitmap is borrowed; a null or empty bitmap gives a source that is not Ok().
    BitmapSource(CDC* pTarget, CBitmap* bitmap);
    ~BitmapSource();
    bool Ok() const { return m_hOld != NULL; }
    int Width() const { return m_size.cx; }
    int Height() const { return m_size.cy; }

    // Copies the part (srcX, srcY, width, height) to (x, y).
    void Copy(CDC* pDC, int x, int y, int width, int height, int srcX, int srcY, DWORD rop = SRCCOPY);
    // The same part with the mask colour left out (the pixels of TransparentBlt, by
    // plain blits through a mask made once per source and colour, which is many
    // times faster than TransparentBlt on this platform).
    void CopyTransparent(CDC* pDC, int x, int y, int width, int height, int srcX, int srcY, COLORREF mask);
    // Pieces of pieceWidth from srcX side by side at y from x0 while x < x1, the mask
    // colour left out.
    void CopyTransparentRun(CDC* pDC, int x0, int x1, int y, int pieceWidth, int srcX, COLORREF mask);
    // Whole copies in rows from top while y < bottom, each row from left while x < right.
    void Tile(CDC* pDC, int left, int top, int right, int bottom);
    // Whole copies side by side at y from x0 while x < x1.
    void TileRow(CDC* pDC, int x0, int x1, int y);

private:
    // The mask (white where the source has the colour) and the source with those
    // pixels black, both of the source's size.
    bool MakeMask(CDC* pTarget, COLORREF colour);

    CDC m_dc;
    HGDIOBJ m_hOld;
    CSize m_size;
    CDC m_maskDC, m_cutDC;
    CBitmap m_mask, m_cut;
    HGDIOBJ m_hOldMask = NULL, m_hOldCut = NULL;
    COLORREF m_maskColour = CLR_INVALID;
    BitmapSource(const BitmapSource&) = delete;
    BitmapSource& operator=(const BitmapSource&) = delete;
};

// The bitmap tiled from (0, 0) over width x height, or a fill with the colour when
// there is no bitmap.
void PaintSliderBackground(CDC* pDC, CBitmap* bitmap, COLORREF colour, int width, int height);

// TRUE when any pixel of the bitmap (width x height, not selected anywhere) has the
// colour; the DC only serves the conversion.
BOOL BitmapHasColour(CDC* pDC, CBitmap& bitmap, int width, int height, COLORREF colour);

// A setter's store, and a repaint with erasing once the control has a window.
template <class T, class V>
void StoreAndRepaint(CWnd& control, T& member, V value) {
    member = value;
    if (control.GetSafeHwnd()) control.Invalidate(TRUE);
}
