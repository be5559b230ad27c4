// Host code that must not compile: each CASE is a message-map entry whose handler
// has another signature than MFC's, or a CString passed through "...".
// CASE 0 is the same code written correctly and must compile.
#include <afxwin.h>

#ifndef CASE
#define CASE 0
#endif

class CheckedDlg : public CDialog {
protected:
#if CASE == 1
    afx_msg void OnUpdateRange(CCmdUI* pCmdUI, UINT nID);  // the layer's old range form
#else
    afx_msg void OnUpdateRange(CCmdUI* pCmdUI);
#endif
#if CASE == 2
    afx_msg void OnUser(WPARAM wParam, LPARAM lParam);  // ON_MESSAGE returns LRESULT
#else
    afx_msg LRESULT OnUser(WPARAM wParam, LPARAM lParam);
#endif
#if CASE == 3
    afx_msg void OnOk(UINT nID);  // ON_COMMAND takes no arguments
#else
    afx_msg void OnOk();
#endif
#if CASE == 4
    afx_msg void OnQueryDragIcon();
#else
    afx_msg HCURSOR OnQueryDragIcon();
#endif
    void Describe(const CString& text) {
        CString out;
#if CASE == 5
        out.Format(L"%s", text);  // a CString object through "..."
#else
        out.Format(L"%s", (LPCTSTR)text);
#endif
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CheckedDlg, CDialog)
    ON_UPDATE_COMMAND_UI_RANGE(100, 110, &CheckedDlg::OnUpdateRange)
    ON_MESSAGE(WM_APP, OnUser)
    ON_COMMAND(IDOK, &CheckedDlg::OnOk)
    ON_WM_QUERYDRAGICON()
END_MESSAGE_MAP()
