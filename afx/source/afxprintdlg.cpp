// CPrintDialog: the system's Print and Print Setup dialogs, the default printer, and
// what the user chose, read from PRINTDLG and its DEVMODE and DEVNAMES blocks.
#include "afxdlgs.h"
#include "afxprinthandles_.h"

IMPLEMENT_DYNAMIC(CPrintDialog, CCommonDialog)

CPrintDialog::CPrintDialog(BOOL bPrintSetupOnly, DWORD dwFlags, CWnd* pParentWnd)
    : CCommonDialog(pParentWnd) {
    memset(&m_pd, 0, sizeof m_pd);
    m_pd.lStructSize = sizeof m_pd;
    m_pd.Flags = dwFlags | PD_ENABLEPRINTHOOK | PD_ENABLESETUPHOOK;
    m_pd.lpfnPrintHook = (LPPRINTHOOKPROC)HookProc;
    m_pd.lpfnSetupHook = (LPSETUPHOOKPROC)HookProc;
    // The print dialog hands back a DC for the printer; an information context is not
    // offered.
    m_pd.Flags |= bPrintSetupOnly ? PD_PRINTSETUP : PD_RETURNDC;
    m_pd.Flags &= ~PD_RETURNIC;
}

// The blocks in m_pd are the caller's: programs keep them for the next dialog or free
// them themselves.
CPrintDialog::~CPrintDialog() {}

BOOL CPrintDialog::RunPrintDlg(HWND hWndOwner) {
    m_pd.hwndOwner = hWndOwner;
    return ::PrintDlgW(&m_pd);
}

BOOL CPrintDialog::RunPrintDlgHooked(CCommonDialog* pThis, HWND hWndOwner) {
    return static_cast<CPrintDialog*>(pThis)->RunPrintDlg(hWndOwner);
}

INT_PTR CPrintDialog::DoModal() { return RunSystemDialog(RunPrintDlgHooked, FALSE) ? IDOK : IDCANCEL; }

// The system fills the structure without showing anything; it wants no blocks of the
// caller's in it (PDERR_RETDEFFAILURE otherwise).
BOOL CPrintDialog::GetDefaults() {
    m_pd.Flags |= PD_RETURNDEFAULT;
    BOOL bResult = RunPrintDlg(m_pParentWnd->GetSafeHwnd());
    m_pd.Flags &= ~PD_RETURNDEFAULT;
    return bResult;
}

CString CPrintDialog::GetDeviceName() const { return afxprint::DevNamesString(m_pd.hDevNames, &DEVNAMES::wDeviceOffset); }
CString CPrintDialog::GetDriverName() const { return afxprint::DevNamesString(m_pd.hDevNames, &DEVNAMES::wDriverOffset); }
CString CPrintDialog::GetPortName() const { return afxprint::DevNamesString(m_pd.hDevNames, &DEVNAMES::wOutputOffset); }

HDC CPrintDialog::GetPrinterDC() const { return m_pd.hDC; }

HDC CPrintDialog::CreatePrinterDC() {
    m_pd.hDC = afxprint::CreatePrinterDC(m_pd.hDevNames, m_pd.hDevMode);
    return m_pd.hDC;
}

LPDEVMODE CPrintDialog::GetDevMode() const { return afxprint::DevModeOf(m_pd.hDevMode); }

// With PD_USEDEVMODECOPIES the printer counts the copies and collates: the settings
// hold them (PRINTDLG's own fields when there are no settings yet).
int CPrintDialog::GetCopies() const {
    LPDEVMODE pMode = (m_pd.Flags & PD_USEDEVMODECOPIES) ? GetDevMode() : NULL;
    return pMode ? pMode->dmCopies : m_pd.nCopies;
}

BOOL CPrintDialog::PrintCollate() const {
    LPDEVMODE pMode = (m_pd.Flags & PD_USEDEVMODECOPIES) ? GetDevMode() : NULL;
    return pMode ? pMode->dmCollate == DMCOLLATE_TRUE : (m_pd.Flags & PD_COLLATE) != 0;
}

int CPrintDialog::GetFromPage() const { return PrintRange() ? m_pd.nFromPage : -1; }
int CPrintDialog::GetToPage() const { return PrintRange() ? m_pd.nToPage : -1; }
BOOL CPrintDialog::PrintAll() const { return !PrintRange() && !PrintSelection(); }
BOOL CPrintDialog::PrintRange() const { return (m_pd.Flags & PD_PAGENUMS) != 0; }
BOOL CPrintDialog::PrintSelection() const { return (m_pd.Flags & PD_SELECTION) != 0; }
