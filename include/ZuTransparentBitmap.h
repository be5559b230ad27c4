// ZuTransparentBitmap: a bitmap prepared once for drawing with one colour left
// transparent, so that each paint is two plain blits instead of a transparent blit.
#pragma once

#include "OrvaleDefs.h"
#include <afxgdiscope_.h>
#include <memory>

class ORVALE_API ZuTransparentBitmap {
public:
    ZuTransparentBitmap();
    ~ZuTransparentBitmap();

    // Prepares the source (borrowed; only read here) for the transparent colour: a
    // mask, white where the source has that colour, and a screen copy of the source
    // with those pixels black. FALSE (and nothing prepared) on failure.
    BOOL Prepare(HBITMAP source, COLORREF transparent);
    void Release();
    // Whether the last Prepare was for this source and colour.
    BOOL IsPreparedFor(HBITMAP source, COLORREF transparent) const;
    CSize GetSize() const { return m_size; }

    // Draws the source part [sx, sx + w) x [sy, sy + h) at (x, y) as TransparentBlt
    // of the source would: pixels of the transparent colour leave the target as it
    // was. FALSE, drawing nothing, when nothing is prepared or the part is not
    // inside the bitmap.
    BOOL Draw(CDC* pDC, int x, int y, int w, int h, int sx, int sy) const;

private:
    // Makes mask and image; FALSE when the system runs out of something.
    BOOL Build(HBITMAP source, COLORREF transparent, CSize size);
    HBITMAP m_hSource;  // borrowed; only compared
    COLORREF m_crTransparent;
    CSize m_size;
    CBitmap m_mask;   // owned: white where transparent, black elsewhere
    CBitmap m_image;  // owned: the source with its transparent pixels black
    // Each kept selected in a memory DC of its own: a paint makes no DC.
    mutable CDC m_maskDC;
    mutable CDC m_imageDC;
    std::unique_ptr<CSelectGuard> m_maskIn;
    std::unique_ptr<CSelectGuard> m_imageIn;
    ZuTransparentBitmap(const ZuTransparentBitmap&) = delete;
    ZuTransparentBitmap& operator=(const ZuTransparentBitmap&) = delete;
};
