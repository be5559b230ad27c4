// CFontDialog: the system's font chooser.
#include "afxdlgs.h"

IMPLEMENT_DYNAMIC(CFontDialog, CCommonDialog)

CFontDialog::CFontDialog(LPLOGFONT lplfInitial, DWORD dwFlags, CDC* pdcPrinter, CWnd* pParentWnd)
    : CCommonDialog(pParentWnd) {
    memset(&m_cf, 0, sizeof m_cf);
    memset(&m_lf, 0, sizeof m_lf);
    m_szStyleName[0] = L'\0';
    m_cf.lStructSize = sizeof m_cf;
    m_cf.lpszStyle = m_szStyleName;
    m_cf.lpLogFont = &m_lf;
    m_cf.Flags = dwFlags | CF_ENABLEHOOK;
    m_cf.lpfnHook = (LPCFHOOKPROC)HookProc;
    if (lplfInitial) {
        m_lf = *lplfInitial;
        m_cf.Flags |= CF_INITTOLOGFONTSTRUCT;
    }
    if (pdcPrinter) {
        m_cf.hDC = pdcPrinter->m_hAttribDC ? pdcPrinter->m_hAttribDC : pdcPrinter->m_hDC;
        m_cf.Flags |= CF_PRINTERFONTS;
    }
}

BOOL CFontDialog::RunChooseFont(CCommonDialog* pThis, HWND hWndOwner) {
    CFontDialog* pDlg = static_cast<CFontDialog*>(pThis);
    pDlg->m_cf.hwndOwner = hWndOwner;
    return ::ChooseFontW(&pDlg->m_cf);
}

INT_PTR CFontDialog::DoModal() { return RunSystemDialog(RunChooseFont, FALSE) ? IDOK : IDCANCEL; }

void CFontDialog::GetCurrentFont(LPLOGFONT lplf) {
    if (m_hWnd) ::SendMessageW(m_hWnd, WM_CHOOSEFONT_GETLOGFONT, 0, (LPARAM)lplf);
    else *lplf = *m_cf.lpLogFont;
}
