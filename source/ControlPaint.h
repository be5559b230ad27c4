// Bitmap blits shared by the controls' painters: a borrowed bitmap selected into a
// memory DC once, then copied, tiled or blitted transparently as often as needed.
#pragma once

#include <afxwin.h>
#include <memory>
#include <vector>

// The transparency of one bitmap for one colour: the mask (white where the bitmap has
// the colour) and the bitmap with those pixels black, each selected into a DC.
struct BitmapMask {
    HBITMAP source = NULL;  // borrowed: the bitmap they were made from
    COLORREF colour = CLR_INVALID;
    CDC maskDC, cutDC;
    CBitmap mask, cut;
    HGDIOBJ oldMask = NULL, oldCut = NULL;
    ~BitmapMask();
};

// Masks kept across paints. A control that keeps one clears it whenever one of its
// bitmaps is set, so that a bitmap's pixels are read again after it was set again.
class MaskCache {
public:
    void Clear() { m_masks.clear(); }
    // The masks of the bitmap (selected in sourceDC, of that size), made on first use;
    // null when they cannot be made.
    BitmapMask* Get(CDC* pTarget, HBITMAP source, CDC& sourceDC, CSize size, COLORREF colour);

private:
    std::vector<std::unique_ptr<BitmapMask>> m_masks;
};

class BitmapSource {
public:
    // bitmap is borrowed; a null or empty bitmap gives a source that is not Ok().
    // Transparent blits keep their masks in masks (borrowed) when one is given, else
    // for the source's lifetime.
    BitmapSource(CDC* pTarget, CBitmap* bitmap, MaskCache* masks = NULL);
    ~BitmapSource();
    bool Ok() const { return m_hOld != NULL; }
    int Width() const { return m_size.cx; }
    int Height() const { return m_size.cy; }

    // Copies the part (srcX, srcY, width, height) to (x, y).
    void Copy(CDC* pDC, int x, int y, int width, int height, int srcX, int srcY, DWORD rop = SRCCOPY);
    // The same part with the mask colour left out: the pixels of TransparentBlt, by
    // two plain blits through masks made once per bitmap and colour, many times
    // faster than TransparentBlt on this platform.
    void CopyTransparent(CDC* pDC, int x, int y, int width, int height, int srcX, int srcY, COLORREF mask);
    // Pieces of pieceWidth from srcX side by side at y from x0 while x < x1, the mask
    // colour left out.
    void CopyTransparentRun(CDC* pDC, int x0, int x1, int y, int pieceWidth, int srcX, COLORREF mask);
    // Whole copies in rows from top while y < bottom, each row from left while x < right.
    void Tile(CDC* pDC, int left, int top, int right, int bottom);
    // Whole copies side by side at y from x0 while x < x1.
    void TileRow(CDC* pDC, int x0, int x1, int y);

private:
    CDC m_dc;
    HGDIOBJ m_hOld;
    CSize m_size;
    HBITMAP m_hBitmap;
    MaskCache m_ownMasks;
    MaskCache* m_pMasks;  // borrowed, or &m_ownMasks
    BitmapSource(const BitmapSource&) = delete;
    BitmapSource& operator=(const BitmapSource&) = delete;
};

// The bitmap tiled from (0, 0) over width x height, or a fill with the colour when
// there is no bitmap.
void PaintSliderBackground(CDC* pDC, CBitmap* bitmap, COLORREF colour, int width, int height);

// A 32-bit top-down DIB section of width x height; *bits points at its pixels (0x00RRGGBB
// each), read in place after GdiFlush. Null on failure. The caller owns it.
HBITMAP CreateDibSurface(CDC* pDC, int width, int height, DWORD** bits);
// TRUE when any of the count pixels has the colour.
BOOL PixelsHaveColour(const DWORD* bits, int count, COLORREF colour);

// A setter's store, and a repaint with erasing once the control has a window.
template <class T, class V>
void StoreAndRepaint(CWnd& control, T& member, V value) {
    member = value;
    if (control.GetSafeHwnd()) control.Invalidate(TRUE);
}
