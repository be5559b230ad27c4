// The off-screen device context.
#include "ZuMemDC.h"

// Buffers drawing in a bitmap and copies it to the target DC on destruction, so that half-drawn
// states stay unseen. For a printing target there is no bitmap: the object borrows the target's
// handles and lets go of them at the end. Buffers from Keep have no target; their owner copies
// them out, and they are reused while the size stays the same.
ZuMemDC::ZuMemDC(CDC* pDC) : m_oldBitmap(NULL), m_pDC(pDC), m_bMemDC(FALSE), m_hOldBitmap(NULL) {
    ASSERT(pDC != NULL);
    if (!pDC) return;
    m_bMemDC = !pDC->IsPrinting();
    if (!m_bMemDC) {
        // Printing: share the target's handles.
        m_hDC = pDC->m_hDC;
        m_hAttribDC = pDC->m_hAttribDC;
        return;
    }
    pDC->GetClipBox(&m_rect);
    CreateSurface(pDC);
    // Lets callers draw in the target's coordinates although the bitmap covers just the clip box.
    SetWindowOrg(m_rect.left, m_rect.top);
}

ZuMemDC::ZuMemDC(CDC* pCompatible, int cx, int cy)
    : m_oldBitmap(NULL), m_pDC(NULL), m_rect(0, 0, cx, cy), m_bMemDC(TRUE), m_hOldBitmap(NULL) {
    CreateSurface(pCompatible);
}

ZuMemDC* ZuMemDC::Keep(std::unique_ptr<ZuMemDC>& kept, CDC* pCompatible, CSize size) {
    if (kept && kept->m_rect.Size() == size) return kept.get();
    kept.reset(new ZuMemDC(pCompatible, size.cx, size.cy));
    if (!kept->IsReady()) kept.reset();
    return kept.get();
}

void ZuMemDC::CreateSurface(CDC* pCompatible) {
    VERIFY(CreateCompatibleDC(pCompatible));
    // The bitmap takes the format of the DC it is made for: the target's, else the screen's.
    HDC format = pCompatible ? pCompatible->GetSafeHdc() : ::GetDC(NULL);
    if (m_hDC && m_bitmap.Attach(::CreateCompatibleBitmap(format, std::max(1, m_rect.Width()),
                                                          std::max(1, m_rect.Height())))) {
        m_hOldBitmap = ::SelectObject(m_hDC, m_bitmap.GetSafeHandle());
        m_oldBitmap = CBitmap::FromHandle((HBITMAP)m_hOldBitmap);
    }
    if (!pCompatible) ::ReleaseDC(NULL, format);
    ASSERT(m_hOldBitmap != NULL);
}

ZuMemDC::~ZuMemDC() {
    if (m_bMemDC) {
        if (m_pDC && m_hOldBitmap) {
            ::BitBlt(m_pDC->GetSafeHdc(), m_rect.left, m_rect.top, m_rect.Width(), m_rect.Height(), m_hDC,
                     m_rect.left, m_rect.top, SRCCOPY);
        }
        // A bitmap cannot be deleted while it is selected, so the former one goes back before the
        // members are destroyed.
        if (m_hOldBitmap) ::SelectObject(m_hDC, m_hOldBitmap);
    } else {
        // The shared handles stay with the target.
        m_hDC = m_hAttribDC = NULL;
    }
}
