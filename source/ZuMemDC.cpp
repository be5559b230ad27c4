// The off-screen device context.
#include "ZuMemDC.h"

ZuMemDC::ZuMemDC(CDC* pDC) : m_oldBitmap(NULL), m_pDC(pDC), m_bMemDC(FALSE), m_hOldBitmap(NULL) {
    if (!pDC) return;
    m_bMemDC = !pDC->IsPrinting();
    if (!m_bMemDC) {
        // Printing: share the target's handles.
        m_hDC = pDC->m_hDC;
        m_hAttribDC = pDC->m_hAttribDC;
        return;
    }
    CreateCompatibleDC(pDC);
    pDC->GetClipBox(&m_rect);
    if (m_bitmap.CreateCompatibleBitmap(pDC, std::max(1, m_rect.Width()), std::max(1, m_rect.Height()))) {
        m_hOldBitmap = ::SelectObject(m_hDC, m_bitmap.GetSafeHandle());
        m_oldBitmap = CBitmap::FromHandle((HBITMAP)m_hOldBitmap);
    }
    SetWindowOrg(m_rect.left, m_rect.top);
}

ZuMemDC::~ZuMemDC() {
    if (m_bMemDC) {
        if (m_pDC && m_hOldBitmap) {
            ::BitBlt(m_pDC->GetSafeHdc(), m_rect.left, m_rect.top, m_rect.Width(), m_rect.Height(), m_hDC,
                     m_rect.left, m_rect.top, SRCCOPY);
        }
        if (m_hOldBitmap) ::SelectObject(m_hDC, m_hOldBitmap);
    } else {
        // The shared handles stay with the target.
        m_hDC = m_hAttribDC = NULL;
    }
}
