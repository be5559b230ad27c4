// ZuMemDC: an off-screen device context over a target DC; drawing goes into a
// bitmap of the target's clip box, copied to the target when the object goes.
#pragma once

#include "OrvaleDefs.h"
#include <memory>

class ORVALE_API ZuMemDC : public CDC {
public:
    // Draw with the target's coordinates; a target that is printing (IsPrinting) is
    // drawn on directly.
    explicit ZuMemDC(CDC* pDC);
    // A surface of its own, cx x cy from (0, 0), compatible with pCompatible (the
    // screen when null) and copied nowhere: a buffer kept between paints, or one the
    // caller copies itself. m_pDC stays null.
    ZuMemDC(CDC* pCompatible, int cx, int cy);
    virtual ~ZuMemDC();
    // A window's kept surface of that size: the one it holds while the size stays,
    // else a new one made compatible with pCompatible. Null when none can be made.
    static ZuMemDC* Keep(std::unique_ptr<ZuMemDC>& kept, CDC* pCompatible, CSize size);

    ZuMemDC* operator->() { return this; }
    operator ZuMemDC*() { return this; }
    // Whether the surface has its bitmap (creation can fail for lack of memory).
    BOOL IsReady() const { return m_bMemDC ? m_hOldBitmap != NULL : m_hDC != NULL; }

    CBitmap m_bitmap;       // as large as m_rect
    CBitmap* m_oldBitmap;   // selected before m_bitmap
    CDC* m_pDC;             // the target; borrowed
    CRect m_rect;           // the target's clip box
    BOOL m_bMemDC;          // drawing goes through m_bitmap

private:
    void CreateSurface(CDC* pCompatible);
    HGDIOBJ m_hOldBitmap;
    ZuMemDC(const ZuMemDC&) = delete;
    ZuMemDC& operator=(const ZuMemDC&) = delete;
};
