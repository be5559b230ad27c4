// ZuEdit: an edit control that paints its own background (a one-pixel frame around a
// back colour, or a rounded rectangle over the parent) under its transparent text.
//
// Messages handled: WM_CREATE, WM_SIZE, WM_SETFONT, WM_KEYDOWN, WM_SETCURSOR,
// WM_ERASEBKGND, reflected WM_CTLCOLOR. Notifications sent: none of its own.
#pragma once

#include "OrvaleDefs.h"

class ORVALE_API ZuEdit : public CEdit {
    DECLARE_DYNAMIC(ZuEdit)
public:
    ZuEdit();
    virtual ~ZuEdit();

    void SetBackColor(COLORREF colour, int redraw);
    void SetBorderColor(COLORREF colour, int redraw);
    // -1: the DC's default text colour.
    void SetTextColor(COLORREF colour, int redraw);
    // 0: a square frame; above 0: a rounded rectangle with corners of that size.
    void SetCornerRadius(int radius, int redraw);
    // The text area = client rectangle less 4 left, 3 top, 6 right and 1 bottom.
    void InitEditArea();
    CRect GetEditArea() const { return m_rcEditArea; }

    // Paints the background for the client rectangle.
    void PaintBackground(CDC* pDC, const CRect& client);

    CRect m_rcEditArea;  // client coordinates; empty = not set
    COLORREF m_crText;   // -1: none
    COLORREF m_crBorder;
    COLORREF m_crBack;
    int m_nCornerRadius;
    CBrush m_brBack;  // owned: solid brush of the back colour

protected:
    BOOL SetEditArea(CRect area);
    // Sends EM_SETRECT with the area once the window exists and the area is set.
    void ResizeWindow();
    void CopyParentBackground(CDC* pDC);
    void PreSubclassWindow() override;

    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg LRESULT OnSetFont(WPARAM wParam, LPARAM lParam);
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg HBRUSH CtlColor(CDC* pDC, UINT nCtlColor);
    DECLARE_MESSAGE_MAP()

private:
    ZuEdit(const ZuEdit&) = delete;
    ZuEdit& operator=(const ZuEdit&) = delete;
};
