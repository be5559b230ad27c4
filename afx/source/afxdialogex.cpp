// CDialogEx: background colour and image of a dialog.
#include "afxdialogex.h"

// Paints a dialog's background from a brush, a bitmap or both, and makes its static texts and
// buttons let that background show. The setters store the brush or image and ask for a repaint;
// the erase handler then draws the client area, and the colour handler gives controls a matching
// brush. With neither set, both handlers leave the work to CDialog.
IMPLEMENT_DYNAMIC(CDialogEx, CDialog)

BEGIN_MESSAGE_MAP(CDialogEx, CDialog)
    ON_WM_ERASEBKGND()
    ON_WM_CTLCOLOR()
END_MESSAGE_MAP()

CDialogEx::CDialogEx() = default;
CDialogEx::CDialogEx(UINT nIDTemplate, CWnd* pParentWnd) : CDialog(nIDTemplate, pParentWnd) {}
CDialogEx::CDialogEx(LPCTSTR lpszTemplateName, CWnd* pParentWnd) : CDialog(lpszTemplateName, pParentWnd) {}
// Frees the bitmap if this dialog owns it.
CDialogEx::~CDialogEx() { ReleaseImage(); }

void CDialogEx::SetBackgroundColor(COLORREF color, BOOL bRepaint) {
    // The old brush has to go first: a GDI object wrapper must be empty before a new object is
    // created in it.
    m_brBackground.DeleteObject();
    m_brBackground.CreateSolidBrush(color);
    Repaint(bRepaint);
}

void CDialogEx::SetBackgroundImage(HBITMAP hBitmap, BackgroundLocation location, BOOL bAutoDestroy, BOOL bRepaint) {
    // Passing the current handle again, say to change its location, must not delete the bitmap
    // about to be used.
    if (hBitmap != m_hBackgroundImage) ReleaseImage();
    m_hBackgroundImage = hBitmap;
    m_bAutoDestroyImage = bAutoDestroy;
    m_imageLocation = location;
    Repaint(bRepaint);
}

BOOL CDialogEx::SetBackgroundImage(UINT uiBmpResId, BackgroundLocation location, BOOL bRepaint) {
    HBITMAP hBitmap = NULL;
    if (uiBmpResId) {
        LPCWSTR name = MAKEINTRESOURCEW(uiBmpResId);
        hBitmap = (HBITMAP)::LoadImageW(AfxFindResourceHandle(name, RT_BITMAP), name, IMAGE_BITMAP, 0, 0,
                                        LR_CREATEDIBSECTION);
        // A failed load keeps the former image. An id of 0 skips loading and removes the image.
        if (!hBitmap) return FALSE;
    }
    // The bitmap was loaded here, so the dialog takes ownership and deletes it later.
    SetBackgroundImage(hBitmap, location, TRUE, bRepaint);
    return TRUE;
}

void CDialogEx::ReleaseImage() {
    if (m_hBackgroundImage && m_bAutoDestroyImage) ::DeleteObject(m_hBackgroundImage);
    m_hBackgroundImage = NULL;
}

void CDialogEx::Repaint(BOOL bRepaint) {
    // Before the window exists the setting is just stored and shows with the first erase.
    if (bRepaint && m_hWnd) ::RedrawWindow(m_hWnd, NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

void CDialogEx::DrawBackground(CDC* pDC, const CRect& rect) {
    // The whole area is filled even with an image, which may not cover it.
    if (m_brBackground.m_hObject) ::FillRect(pDC->m_hDC, &rect, (HBRUSH)m_brBackground.m_hObject);
    else ::FillRect(pDC->m_hDC, &rect, ::GetSysColorBrush(COLOR_BTNFACE));
    BITMAP bm;
    if (!m_hBackgroundImage || !::GetObjectW(m_hBackgroundImage, sizeof bm, &bm) || bm.bmWidth <= 0 ||
        bm.bmHeight <= 0)
        return;
    CDC mem;
    if (!mem.CreateCompatibleDC(pDC)) return;
    CSelectGuard select(&mem, (HGDIOBJ)m_hBackgroundImage);
    if (m_imageLocation == BACKGR_TILE) {
        // Tiles start at the top left: a bitmap 100 wide in a client 250 wide is drawn at 0, 100
        // and 200, the last cut off by the window edge.
        for (int y = rect.top; y < rect.bottom; y += bm.bmHeight)
            for (int x = rect.left; x < rect.right; x += bm.bmWidth)
                pDC->BitBlt(x, y, bm.bmWidth, bm.bmHeight, &mem, 0, 0, SRCCOPY);
        return;
    }
    bool right = m_imageLocation == BACKGR_TOPRIGHT || m_imageLocation == BACKGR_BOTTOMRIGHT;
    bool bottom = m_imageLocation == BACKGR_BOTTOMLEFT || m_imageLocation == BACKGR_BOTTOMRIGHT;
    // For a client of 400 by 300 and an image of 100 by 50, bottom right gives x = 300 and y =
    // 250.
    int x = right ? rect.right - bm.bmWidth : rect.left;
    int y = bottom ? rect.bottom - bm.bmHeight : rect.top;
    pDC->BitBlt(x, y, bm.bmWidth, bm.bmHeight, &mem, 0, 0, SRCCOPY);
}

BOOL CDialogEx::OnEraseBkgnd(CDC* pDC) {
    if (!m_brBackground.m_hObject && !m_hBackgroundImage) return CDialog::OnEraseBkgnd(pDC);
    CRect client;
    GetClientRect(&client);
    DrawBackground(pDC, client);
    // TRUE tells Windows that the background is done.
    return TRUE;
}

// Texts and buttons show the background through; the dialog's own colour comes
// from the background brush.
HBRUSH CDialogEx::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor) {
    if (!m_brBackground.m_hObject && !m_hBackgroundImage) return CDialog::OnCtlColor(pDC, pWnd, nCtlColor);
    if (nCtlColor == CTLCOLOR_DLG && m_brBackground.m_hObject) return (HBRUSH)m_brBackground.m_hObject;
    if (nCtlColor == CTLCOLOR_STATIC || nCtlColor == CTLCOLOR_BTN) {
        pDC->SetBkMode(TRANSPARENT);
        // Over an image a solid brush would paint a box across the picture, so the control gets a
        // hollow one.
        if (m_hBackgroundImage || !m_brBackground.m_hObject) return (HBRUSH)::GetStockObject(HOLLOW_BRUSH);
        return (HBRUSH)m_brBackground.m_hObject;
    }
    // Edits, lists and the rest keep their usual colours.
    return CDialog::OnCtlColor(pDC, pWnd, nCtlColor);
}
