// CDialogEx: a dialog with a background colour and a background image, on which
// static texts, check boxes and radio buttons are drawn transparently.
// Handles WM_ERASEBKGND, WM_CTLCOLOR*.
#pragma once

#include "afxwin.h"

class AFX_CORE_API CDialogEx : public CDialog {
    DECLARE_DYNAMIC(CDialogEx)
public:
    enum BackgroundLocation { BACKGR_TILE, BACKGR_TOPLEFT, BACKGR_TOPRIGHT, BACKGR_BOTTOMLEFT, BACKGR_BOTTOMRIGHT };

    CDialogEx();
    explicit CDialogEx(UINT nIDTemplate, CWnd* pParentWnd = NULL);
    explicit CDialogEx(LPCTSTR lpszTemplateName, CWnd* pParentWnd = NULL);
    ~CDialogEx() override;

    void SetBackgroundColor(COLORREF color, BOOL bRepaint = TRUE);
    // The dialog owns hBitmap (and deletes it) when bAutoDestroy is TRUE.
    void SetBackgroundImage(HBITMAP hBitmap, BackgroundLocation location = BACKGR_TILE, BOOL bAutoDestroy = TRUE,
                            BOOL bRepaint = TRUE);
    // A bitmap resource of the resource chain; FALSE when there is none.
    BOOL SetBackgroundImage(UINT uiBmpResId, BackgroundLocation location = BACKGR_TILE, BOOL bRepaint = TRUE);

    // Paints the background colour and image into rect of pDC.
    void DrawBackground(CDC* pDC, const CRect& rect);

protected:
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
    DECLARE_MESSAGE_MAP()

private:
    void ReleaseImage();
    void Repaint(BOOL bRepaint);

    CBrush m_brBackground;         // empty: the system's dialog colour
    HBITMAP m_hBackgroundImage = NULL;  // owned when m_bAutoDestroyImage
    BOOL m_bAutoDestroyImage = FALSE;
    BackgroundLocation m_imageLocation = BACKGR_TILE;
};
