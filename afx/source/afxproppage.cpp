// CPropertyPage: a page of a property sheet, attached to its window when the sheet
// creates it, with the sheet's notifications turned into virtuals.
#include "afxdlgs.h"
#include "afxwndimpl_.h"

IMPLEMENT_DYNAMIC(CPropertyPage, CDialog)

CPropertyPage::CPropertyPage() { InitPage(NULL, 0, sizeof(PROPSHEETPAGE)); }

CPropertyPage::CPropertyPage(UINT nIDTemplate, UINT nIDCaption, DWORD dwSize) {
    InitPage(MAKEINTRESOURCEW(nIDTemplate), nIDCaption, dwSize);
}

CPropertyPage::CPropertyPage(LPCTSTR lpszTemplateName, UINT nIDCaption, DWORD dwSize) {
    InitPage(lpszTemplateName, nIDCaption, dwSize);
}

void CPropertyPage::Construct(UINT nIDTemplate, UINT nIDCaption) {
    InitPage(MAKEINTRESOURCEW(nIDTemplate), nIDCaption, m_psp.dwSize);
}

void CPropertyPage::Construct(LPCTSTR lpszTemplateName, UINT nIDCaption) {
    InitPage(lpszTemplateName, nIDCaption, m_psp.dwSize);
}

void CPropertyPage::InitPage(LPCTSTR lpszTemplateName, UINT nIDCaption, DWORD dwSize) {
    memset(&m_psp, 0, sizeof m_psp);
    m_psp.dwSize = dwSize >= PROPSHEETPAGE_V1_SIZE && dwSize <= sizeof(PROPSHEETPAGE) ? dwSize : sizeof(PROPSHEETPAGE);
    m_psp.pszTemplate = lpszTemplateName;
    m_psp.hInstance = lpszTemplateName ? AfxFindResourceHandle(lpszTemplateName, (LPCWSTR)RT_DIALOG) : NULL;
    m_psp.pfnDlgProc = PageDlgProc;
    m_psp.dwFlags = PSP_USECALLBACK;
    m_psp.pfnCallback = PageCallback;
    m_psp.lParam = (LPARAM)this;
    m_lpszTemplateName = lpszTemplateName;
    m_nIDHelp = IS_INTRESOURCE(lpszTemplateName) ? LOWORD((DWORD_PTR)lpszTemplateName) : 0;
    m_strCaption.Empty();
    if (nIDCaption && m_strCaption.LoadString(nIDCaption)) {
        m_psp.pszTitle = m_strCaption;
        m_psp.dwFlags |= PSP_USETITLE;
    }
    m_bFirstSetActive = TRUE;
}

// The sheet calls this right before it creates the page's window: the object is
// attached from the window's creation on, as CDialog's are.
UINT CALLBACK CPropertyPage::PageCallback(HWND, UINT message, LPPROPSHEETPAGE ppsp) {
    if (message == PSPCB_CREATE && ppsp && ppsp->lParam) {
        CPropertyPage* pPage = (CPropertyPage*)ppsp->lParam;
        if (!pPage->m_hWnd) AfxHookWindowCreate(pPage);
    }
    return TRUE;
}

// The sheet creates the page's window with this procedure; the page object rides in
// the PROPSHEETPAGE's lParam. A page whose callback was replaced is attached here.
INT_PTR CALLBACK CPropertyPage::PageDlgProc(HWND hWnd, UINT message, WPARAM, LPARAM lParam) {
    if (message != WM_INITDIALOG || !lParam) return FALSE;
    CPropertyPage* pPage = (CPropertyPage*)((LPPROPSHEETPAGE)lParam)->lParam;
    AfxUnhookWindowCreate();
    if (pPage->m_hWnd != hWnd && !pPage->SubclassWindow(hWnd)) return TRUE;
    return pPage->OnInitDialog();
}

void CPropertyPage::SetModified(BOOL bChanged) {
    HWND hWndSheet = ::GetParent(m_hWnd);
    ::SendMessageW(hWndSheet, bChanged ? PSM_CHANGED : PSM_UNCHANGED, (WPARAM)m_hWnd, 0);
}

void CPropertyPage::CancelToClose() { ::SendMessageW(::GetParent(m_hWnd), PSM_CANCELTOCLOSE, 0, 0); }

LRESULT CPropertyPage::QuerySiblings(WPARAM wParam, LPARAM lParam) {
    return ::SendMessageW(::GetParent(m_hWnd), PSM_QUERYSIBLINGS, wParam, lParam);
}

BOOL CPropertyPage::OnSetActive() {
    if (m_bFirstSetActive) m_bFirstSetActive = FALSE;
    else UpdateData(FALSE);
    return TRUE;
}

BOOL CPropertyPage::OnKillActive() { return UpdateData(TRUE); }

BOOL CPropertyPage::OnApply() {
    OnOK();
    return TRUE;
}

void CPropertyPage::OnReset() { OnCancel(); }
void CPropertyPage::OnOK() {}
void CPropertyPage::OnCancel() {}
BOOL CPropertyPage::OnQueryCancel() { return TRUE; }
LRESULT CPropertyPage::OnWizardBack() { return 0; }
LRESULT CPropertyPage::OnWizardNext() { return 0; }
BOOL CPropertyPage::OnWizardFinish() { return TRUE; }

// The sheet does the dialog navigation for all its pages.
BOOL CPropertyPage::PreTranslateMessage(MSG* pMsg) { return CWnd::PreTranslateMessage(pMsg); }

BOOL CPropertyPage::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    NMHDR* pNMHDR = (NMHDR*)lParam;
    if (pNMHDR->hwndFrom != ::GetParent(m_hWnd)) return CDialog::OnNotify(wParam, lParam, pResult);
    LRESULT result = 0;
    switch (pNMHDR->code) {
    case PSN_SETACTIVE: result = OnSetActive() ? 0 : -1; break;
    case PSN_KILLACTIVE: result = !OnKillActive(); break;
    case PSN_APPLY: result = OnApply() ? PSNRET_NOERROR : PSNRET_INVALID_NOCHANGEPAGE; break;
    case PSN_RESET: OnReset(); break;
    case PSN_QUERYCANCEL: result = !OnQueryCancel(); break;
    case PSN_WIZBACK: result = OnWizardBack(); break;
    case PSN_WIZNEXT: result = OnWizardNext(); break;
    case PSN_WIZFINISH: result = !OnWizardFinish(); break;
    default: return CDialog::OnNotify(wParam, lParam, pResult);
    }
    // The sheet reads the answer from the dialog's message result.
    if (::IsWindow(m_hWnd)) ::SetWindowLongPtrW(m_hWnd, DWLP_MSGRESULT, result);
    *pResult = result;
    return TRUE;
}
