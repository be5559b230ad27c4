// ZuStatusBarCtrl: the main window's status bar: one line of text over the picture
// background of ZuPicture. Messages: WM_PAINT, WM_PRINTCLIENT, WM_SETTEXT (the
// erasing is ZuPicture's). Sends nothing to its parent except WM_GETFONTEX.
#pragma once

#include "ZuPicture.h"

class ORVALE_API ZuStatusBarCtrl : public ZuPicture {
    DECLARE_DYNAMIC(ZuStatusBarCtrl)
public:
    ZuStatusBarCtrl();
    virtual ~ZuStatusBarCtrl();

    // The parent's WM_GETFONTEX answer, else the control's font.
    CFont* GetFontEx() const;
    // The text painted (SetWindowText changes it; the window text keeps its first value).
    const CString& GetText() const { return m_strText; }
    // Draws the text, 5 pixels from the left and centred vertically, into pDC.
    void DrawText(CDC* pDC, const CRect& client);

    CString m_strText;

protected:
    afx_msg void OnPaint();
    afx_msg void OnPrintClient(CDC* pDC, UINT nFlags);
    afx_msg LRESULT OnSetText(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()
};
