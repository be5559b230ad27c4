// ZuMemDC: an off-screen device context over a target DC; drawing goes into a
// bitmap of the target's clip box, copied to the target when the object goes.
#pragma once

#include "OrvaleDefs.h"

class ORVALE_API ZuMemDC : public CDC {
public:
    // Draw with the target's coordinates; a target that is printing (IsPrinting) is
    // drawn on directly.
    explicit ZuMemDC(CDC* pDC);
    virtual ~ZuMemDC();

    ZuMemDC* operator->() { return this; }
    operator ZuMemDC*() { return this; }

    CBitmap m_bitmap;       // as large as m_rect
    CBitmap* m_oldBitmap;   // selected before m_bitmap
    CDC* m_pDC;             // the target
    CRect m_rect;           // the target's clip box
    BOOL m_bMemDC;          // drawing goes through m_bitmap

private:
    HGDIOBJ m_hOldBitmap;
    ZuMemDC(const ZuMemDC&) = delete;
    ZuMemDC& operator=(const ZuMemDC&) = delete;
};
