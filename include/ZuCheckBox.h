// ZuCheckBox: a check box that paints a 16 x 16 box image from an image list and its
// caption over the dialog's own background; optionally radio-style (a click only checks).
#pragma once

#include "OrvaleDefs.h"
#include "OrvaleMessages.h"

// Images of the box list.
#define ZUCHECKBOX_IMAGE_CHECKED 0
#define ZUCHECKBOX_IMAGE_UNCHECKED 1
#define ZUCHECKBOX_IMAGE_SIZE 16

class ORVALE_API ZuCheckBox : public CButton {
    DECLARE_DYNAMIC(ZuCheckBox)
public:
    ZuCheckBox();
    virtual ~ZuCheckBox();

    // 1 checked, 0 unchecked.
    int GetCheck() const { return m_nCheck; }
    // Checks for n > 0, unchecks otherwise, and has the parent repaint the box column.
    void SetCheck(int n);
    void SetTextColor(COLORREF text, COLORREF disabledText);
    // Gives the box its own image list (checked image first), replacing an own one.
    // The list holds copies: the icons and bitmaps stay the caller's.
    BOOL SetIcons(HICON checked, HICON unchecked);
    // Magenta (0xFF00FF) pixels of the bitmaps are left transparent.
    BOOL SetIcons(CBitmap* checked, CBitmap* unchecked);
    BOOL EnableWindow(BOOL bEnable = TRUE);
    // Has the parent repaint the whole area under the box (it has no background).
    void InvalidateAll();
    // The parent's WM_GETFONTEX answer, else the window's font.
    CFont* GetFontEx() const;
    // Space and Enter toggle, Tab navigates, every other key press is swallowed.
    BOOL PreTranslateMessage(MSG* pMsg) override;
    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;

    // Paints the caption and the box image into the DC (client coordinates) without
    // filling any background.
    void Paint(CDC* pDC);

    // Class-wide defaults, copied by each box at construction (zero until set).
    static CImageList* m_ClassImageList;
    static COLORREF m_ClassTextDarkColor;
    static COLORREF m_ClassTextLightColor;  // kept for hosts; the box does not read it

    BYTE m_bRadio;  // non-zero: a click always checks; set by the host
    int m_nCheck;
    CImageList* m_pImageList;  // owned unless it is m_ClassImageList
    COLORREF m_crDisabledText;
    COLORREF m_crText;

protected:
    void PreSubclassWindow() override;
    // The control's rectangle in the parent's client coordinates, widened by the
    // 3-pixel margin above and to the left.
    BOOL GetAreaInParent(CRect& rect) const;
    void FreeOwnImageList();

    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnPaint();
    afx_msg void OnPrintClient(CDC* pDC, UINT nFlags);
    afx_msg void OnSetFocus(CWnd* pOldWnd);
    afx_msg void OnKillFocus(CWnd* pNewWnd);
    DECLARE_MESSAGE_MAP()

private:
    // The painting steps of Paint.
    void DrawCaption(CDC* pDC);
    void DrawBox(CDC* pDC);
    ZuCheckBox(const ZuCheckBox&) = delete;
    ZuCheckBox& operator=(const ZuCheckBox&) = delete;
};
