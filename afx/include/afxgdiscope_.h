// Scoped device-context state: each guard makes one change to a DC and undoes it
// when it goes out of scope, so a painter never restores state by hand.
#pragma once

#include "afxgdi_.h"

// Selects a pen, brush, font, bitmap or raw handle; the previous object comes back.
// A null object or a null DC selects nothing. The selected object is borrowed.
class CSelectGuard {
public:
    CSelectGuard(CDC* pDC, CGdiObject* pObject) : CSelectGuard(pDC, pObject ? pObject->m_hObject : nullptr) {}
    CSelectGuard(CDC* pDC, HGDIOBJ hObject)
        : m_hDC(pDC ? pDC->GetSafeHdc() : nullptr),
          m_hOld(m_hDC && hObject ? ::SelectObject(m_hDC, hObject) : nullptr) {}
    ~CSelectGuard() {
        if (m_hOld && m_hOld != HGDI_ERROR) ::SelectObject(m_hDC, m_hOld);
    }
    // TRUE when the object was selected.
    BOOL IsSelected() const { return m_hOld && m_hOld != HGDI_ERROR; }

private:
    HDC m_hDC;
    HGDIOBJ m_hOld;
    CSelectGuard(const CSelectGuard&) = delete;
    CSelectGuard& operator=(const CSelectGuard&) = delete;
};

// Sets the text colour; CLR_INVALID leaves it as it is.
class CTextColorGuard {
public:
    CTextColorGuard(CDC* pDC, COLORREF color)
        : m_hDC(pDC && color != CLR_INVALID ? pDC->GetSafeHdc() : nullptr),
          m_old(m_hDC ? ::SetTextColor(m_hDC, color) : CLR_INVALID) {}
    ~CTextColorGuard() {
        if (m_hDC && m_old != CLR_INVALID) ::SetTextColor(m_hDC, m_old);
    }

private:
    HDC m_hDC;
    COLORREF m_old;
    CTextColorGuard(const CTextColorGuard&) = delete;
    CTextColorGuard& operator=(const CTextColorGuard&) = delete;
};

// Sets the background colour; CLR_INVALID leaves it as it is.
class CBkColorGuard {
public:
    CBkColorGuard(CDC* pDC, COLORREF color)
        : m_hDC(pDC && color != CLR_INVALID ? pDC->GetSafeHdc() : nullptr),
          m_old(m_hDC ? ::SetBkColor(m_hDC, color) : CLR_INVALID) {}
    ~CBkColorGuard() {
        if (m_hDC && m_old != CLR_INVALID) ::SetBkColor(m_hDC, m_old);
    }

private:
    HDC m_hDC;
    COLORREF m_old;
    CBkColorGuard(const CBkColorGuard&) = delete;
    CBkColorGuard& operator=(const CBkColorGuard&) = delete;
};

// Sets the background mode (TRANSPARENT or OPAQUE).
class CBkModeGuard {
public:
    CBkModeGuard(CDC* pDC, int mode)
        : m_hDC(pDC ? pDC->GetSafeHdc() : nullptr), m_old(m_hDC ? ::SetBkMode(m_hDC, mode) : 0) {}
    ~CBkModeGuard() {
        if (m_old) ::SetBkMode(m_hDC, m_old);
    }

private:
    HDC m_hDC;
    int m_old;
    CBkModeGuard(const CBkModeGuard&) = delete;
    CBkModeGuard& operator=(const CBkModeGuard&) = delete;
};

// Narrows the clip region (to a rectangle, or to a region combined by a mode);
// the clip region the DC had before, or none, comes back.
class CClipGuard {
public:
    CClipGuard(CDC* pDC, LPCRECT rect) : CClipGuard(pDC) {
        if (m_hDC && rect) ::IntersectClipRect(m_hDC, rect->left, rect->top, rect->right, rect->bottom);
    }
    CClipGuard(CDC* pDC, CRgn* pRgn, int mode = RGN_AND) : CClipGuard(pDC) {
        if (m_hDC) ::ExtSelectClipRgn(m_hDC, pRgn ? (HRGN)pRgn->m_hObject : nullptr, mode);
    }
    ~CClipGuard() {
        if (!m_hDC) return;
        ::SelectClipRgn(m_hDC, m_hadClip ? m_hOld : nullptr);
        if (m_hOld) ::DeleteObject(m_hOld);
    }

private:
    explicit CClipGuard(CDC* pDC) : m_hDC(pDC ? pDC->GetSafeHdc() : nullptr), m_hOld(nullptr), m_hadClip(FALSE) {
        if (!m_hDC) return;
        m_hOld = ::CreateRectRgn(0, 0, 0, 0);
        m_hadClip = m_hOld && ::GetClipRgn(m_hDC, m_hOld) == 1;
    }
    HDC m_hDC;
    HRGN m_hOld;     // owned: a copy of the clip region before
    BOOL m_hadClip;  // the DC had a clip region of its own
    CClipGuard(const CClipGuard&) = delete;
    CClipGuard& operator=(const CClipGuard&) = delete;
};

// Saves the whole DC state (selections, clip, colours, modes, origins); it comes
// back when the guard goes.
class CSaveDCGuard {
public:
    explicit CSaveDCGuard(CDC* pDC)
        : m_hDC(pDC ? pDC->GetSafeHdc() : nullptr), m_saved(m_hDC ? ::SaveDC(m_hDC) : 0) {}
    ~CSaveDCGuard() {
        if (m_saved) ::RestoreDC(m_hDC, m_saved);
    }

private:
    HDC m_hDC;
    int m_saved;
    CSaveDCGuard(const CSaveDCGuard&) = delete;
    CSaveDCGuard& operator=(const CSaveDCGuard&) = delete;
};
