// ZuEdit: the edit control with its own background.
#include "ZuEdit.h"
#include <afxgdiscope_.h>

// Gives an edit control its own colours, border, optional rounded corners and an inset text area.
// The background is painted when the control is erased, and CtlColor keeps the text transparent
// above it. The text area lives in m_rcEditArea, and ResizeWindow sends it to the control again
// after each event that may reset it: creation, subclassing, a new size or a new font.
IMPLEMENT_DYNAMIC(ZuEdit, CEdit)

BEGIN_MESSAGE_MAP(ZuEdit, CEdit)
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_MESSAGE(WM_SETFONT, OnSetFont)
    ON_WM_KEYDOWN()
    ON_WM_SETCURSOR()
    ON_WM_ERASEBKGND()
    ON_WM_CTLCOLOR_REFLECT()
END_MESSAGE_MAP()

ZuEdit::ZuEdit()
    : m_rcEditArea(0, 0, 0, 0),
      m_crText(CLR_INVALID),
      m_crBorder(RGB(0, 0, 0)),
      m_crBack(RGB(255, 0, 255)),
      m_nCornerRadius(0) {}

ZuEdit::~ZuEdit() {
    if (m_hWnd && ::IsWindow(m_hWnd)) DestroyWindow();
}

void ZuEdit::SetBackColor(COLORREF colour, int redraw) {
    m_crBack = colour;
    // The old brush must go first, because a CBrush that still holds a handle cannot take a new
    // one.
    m_brBack.DeleteObject();
    m_brBack.CreateSolidBrush(colour);
    if (redraw && m_hWnd) Invalidate(TRUE);
}

void ZuEdit::SetBorderColor(COLORREF colour, int redraw) {
    m_crBorder = colour;
    if (redraw && m_hWnd) Invalidate(TRUE);
}

void ZuEdit::SetTextColor(COLORREF colour, int redraw) {
    m_crText = colour;
    if (redraw && m_hWnd) Invalidate(TRUE);
}

void ZuEdit::SetCornerRadius(int radius, int redraw) {
    m_nCornerRadius = radius;
    if (redraw && m_hWnd) Invalidate(TRUE);
}

void ZuEdit::InitEditArea() {
    CRect client;
    GetClientRect(&client);
    // A client area of 100 by 20 gives the rectangle 4, 3, 94, 19. The next WM_SIZE replaces it
    // with the one OnSize computes, whose right edge is 96.
    SetEditArea(CRect(client.left + 4, client.top + 3, client.right - 6, client.bottom - 1));
}

BOOL ZuEdit::SetEditArea(CRect area) {
    m_rcEditArea = area;
    ResizeWindow();
    return TRUE;
}

void ZuEdit::ResizeWindow() {
    // An all-zero rectangle means that no area has been set yet. EM_SETRECT has an effect on
    // multiline edits only.
    if (m_hWnd && ::IsWindow(m_hWnd) && !(m_rcEditArea == CRect(0, 0, 0, 0)))
        SendMessage(EM_SETRECT, 0, (LPARAM)&m_rcEditArea);
}

void ZuEdit::PreSubclassWindow() {
    CEdit::PreSubclassWindow();
    ResizeWindow();
}

int ZuEdit::OnCreate(LPCREATESTRUCT /*lpCreateStruct*/) {
    if (Default() == -1) return -1;
    ResizeWindow();
    return 0;
}

void ZuEdit::OnSize(UINT /*nType*/, int cx, int cy) {
    // The control handles the new size first, since it recomputes its formatting rectangle then
    // and would overwrite ours.
    Default();
    SetEditArea(CRect(4, 3, cx - 4, cy - 1));
}

LRESULT ZuEdit::OnSetFont(WPARAM /*wParam*/, LPARAM /*lParam*/) {
    Default();
    // The edit resets its formatting rectangle for the new font.
    ResizeWindow();
    return 0;
}

void ZuEdit::OnKeyDown(UINT /*nChar*/, UINT /*nRepCnt*/, UINT /*nFlags*/) {
    // The text is transparent: only erasing removes what a key changed.
    Invalidate(TRUE);
    Default();
}

BOOL ZuEdit::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) {
    CPoint point;
    ::GetCursorPos(&point);
    ScreenToClient(&point);
    // The margin around the text area belongs to the frame, so it shows an arrow and not the text
    // cursor.
    if (m_rcEditArea.PtInRect(point)) return CEdit::OnSetCursor(pWnd, nHitTest, message);
    ::SetCursor(::LoadCursorW(NULL, IDC_ARROW));
    return TRUE;
}

BOOL ZuEdit::OnEraseBkgnd(CDC* pDC) {
    CRect client;
    GetClientRect(&client);
    PaintBackground(pDC, client);
    return TRUE;
}

void ZuEdit::PaintBackground(CDC* pDC, const CRect& client) {
    if (!pDC) return;
    if (m_nCornerRadius <= 0) {
        pDC->Draw3dRect(&client, m_crBorder, m_crBorder);
        CRect inner(client);
        inner.DeflateRect(1, 1);
        pDC->FillSolidRect(&inner, m_crBack);
        return;
    }
    // The corners outside the rounded shape show the parent.
    CopyParentBackground(pDC);
    // Pen and brush are declared before their guards, so they are deselected before they are
    // destroyed.
    CPen pen(PS_SOLID, 1, m_crBorder);
    CBrush brush(m_crBack);
    CSelectGuard penGuard(pDC, &pen);
    CSelectGuard brushGuard(pDC, &brush);
    // RoundRect takes the width and height of the corner ellipse, so a value of 10 curves the
    // outermost 5 pixels.
    pDC->RoundRect(&client, CPoint(m_nCornerRadius, m_nCornerRadius));
}

void ZuEdit::CopyParentBackground(CDC* pDC) {
    HWND parent = m_hWnd ? ::GetParent(m_hWnd) : NULL;
    if (!parent) return;
    CRect rect;
    ::GetWindowRect(m_hWnd, &rect);
    ::MapWindowPoints(NULL, parent, (LPPOINT)&rect, 2);
    // The rectangle is now in the parent's client coordinates, so the copy takes the pixels that
    // lie under this control.
    HDC parentDC = ::GetDC(parent);
    if (!parentDC) return;
    ::BitBlt(pDC->m_hDC, 0, 0, rect.Width(), rect.Height(), parentDC, rect.left, rect.top, SRCCOPY);
    ::ReleaseDC(parent, parentDC);
}

HBRUSH ZuEdit::CtlColor(CDC* pDC, UINT /*nCtlColor*/) {
    if (m_crText != CLR_INVALID) pDC->SetTextColor(m_crText);
    pDC->SetBkMode(TRANSPARENT);
    pDC->SetBkColor(m_crBack);
    // A hollow brush keeps the control from painting over the background drawn in OnEraseBkgnd.
    // Stock objects need no deletion.
    return (HBRUSH)::GetStockObject(NULL_BRUSH);
}
