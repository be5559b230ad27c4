// CColorDialog: the system's colour chooser with the process's custom colours.
#include "afxdlgs.h"

IMPLEMENT_DYNAMIC(CColorDialog, CCommonDialog)

COLORREF* PASCAL CColorDialog::GetSavedCustomColors() {
    static COLORREF s_custom[16] = {
        RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255),
        RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255),
        RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255),
        RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255),
    };
    return s_custom;
}

CColorDialog::CColorDialog(COLORREF clrInit, DWORD dwFlags, CWnd* pParentWnd) : CCommonDialog(pParentWnd) {
    memset(&m_cc, 0, sizeof m_cc);
    m_cc.lStructSize = sizeof m_cc;
    m_cc.lpCustColors = GetSavedCustomColors();
    m_cc.Flags = dwFlags | CC_ENABLEHOOK;
    m_cc.lpfnHook = (LPCCHOOKPROC)HookProc;
    if (clrInit != 0) m_cc.Flags |= CC_RGBINIT;
    m_cc.rgbResult = clrInit;
}

BOOL CColorDialog::RunChooseColor(CCommonDialog* pThis, HWND hWndOwner) {
    CColorDialog* pDlg = static_cast<CColorDialog*>(pThis);
    pDlg->m_cc.hwndOwner = hWndOwner;
    return ::ChooseColorW(&pDlg->m_cc);
}

INT_PTR CColorDialog::DoModal() { return RunSystemDialog(RunChooseColor, FALSE) ? IDOK : IDCANCEL; }

// The open dialog takes a new current colour through its registered message; before
// DoModal the colour becomes the one the dialog opens with.
void CColorDialog::SetCurrentColor(COLORREF clr) {
    static const UINT s_setRgb = ::RegisterWindowMessageW(SETRGBSTRINGW);
    if (m_hWnd) {
        ::SendMessageW(m_hWnd, s_setRgb, 0, (LPARAM)clr);
        return;
    }
    m_cc.rgbResult = clr;
    m_cc.Flags |= CC_RGBINIT;
}
