// CPageSetupDialog: the system's Page Setup dialog, its sample page drawn through the
// object's virtuals, and the chosen paper, margins and printer.
#include "afxdlgs.h"
#include "afxprinthandles_.h"

// Wraps one PAGESETUPDLG structure, m_psd, which the constructor prepares, DoModal passes to the
// system and the getters read afterwards. Memory blocks that the system allocates during the call
// are noted as owned and freed by the destructor. While the dialog is open, PaintHookProc finds
// the object from the sample window and forwards the drawing messages to PreDrawPage and
// OnDrawPage.
IMPLEMENT_DYNAMIC(CPageSetupDialog, CCommonDialog)

CPageSetupDialog::CPageSetupDialog(DWORD dwFlags, CWnd* pParentWnd)
    : CCommonDialog(pParentWnd), m_hOwnedDevMode(NULL), m_hOwnedDevNames(NULL) {
    memset(&m_psd, 0, sizeof m_psd);
    m_psd.lStructSize = sizeof m_psd;
    // Both hook flags are added to whatever the caller asks for, since the system ignores the hook
    // pointers without them.
    m_psd.Flags = dwFlags | PSD_ENABLEPAGESETUPHOOK | PSD_ENABLEPAGEPAINTHOOK;
    m_psd.lpfnPageSetupHook = (LPPAGESETUPHOOK)HookProc;
    m_psd.lpfnPagePaintHook = (LPPAGEPAINTHOOK)PaintHookProc;
}

CPageSetupDialog::~CPageSetupDialog() {
    // Frees a block only while m_psd still holds it, so a caller who keeps a block can take its
    // handle out of the structure first.
    afxprint::FreeOwnedBlock(m_psd.hDevMode, m_hOwnedDevMode);
    afxprint::FreeOwnedBlock(m_psd.hDevNames, m_hOwnedDevNames);
}

BOOL CPageSetupDialog::RunPageSetup(CCommonDialog* pThis, HWND hWndOwner) {
    CPageSetupDialog* pDlg = static_cast<CPageSetupDialog*>(pThis);
    pDlg->m_psd.hwndOwner = hWndOwner;
    // The handles are compared before and after the call to learn which blocks the system made.
    return afxprint::CallNotingNewBlocks(pDlg->m_psd.hDevMode, pDlg->m_psd.hDevNames, pDlg->m_hOwnedDevMode,
                                         pDlg->m_hOwnedDevNames, [pDlg] { return ::PageSetupDlgW(&pDlg->m_psd); });
}

// A dialog that could not be shown also ends as IDCANCEL, just like one the user cancelled.
INT_PTR CPageSetupDialog::DoModal() { return RunSystemDialog(RunPageSetup, FALSE) ? IDOK : IDCANCEL; }

void CPageSetupDialog::GetMargins(LPRECT lpRectMargins, LPRECT lpRectMinMargins) const {
    // Either pointer may be NULL when that rectangle is not wanted.
    if (lpRectMargins) *lpRectMargins = m_psd.rtMargin;
    if (lpRectMinMargins) *lpRectMinMargins = m_psd.rtMinMargin;
}

CString CPageSetupDialog::GetDeviceName() const { return afxprint::DevNamesString(m_psd.hDevNames, &DEVNAMES::wDeviceOffset); }
CString CPageSetupDialog::GetDriverName() const { return afxprint::DevNamesString(m_psd.hDevNames, &DEVNAMES::wDriverOffset); }
CString CPageSetupDialog::GetPortName() const { return afxprint::DevNamesString(m_psd.hDevNames, &DEVNAMES::wOutputOffset); }

HDC CPageSetupDialog::CreatePrinterDC() { return afxprint::CreatePrinterDC(m_psd.hDevNames, m_psd.hDevMode); }

LPDEVMODE CPageSetupDialog::GetDevMode() const { return afxprint::DevModeOf(m_psd.hDevMode); }

// Returning 0 here and in OnDrawPage leaves the drawing of the sample page to the dialog.
UINT CPageSetupDialog::PreDrawPage(WORD, WORD, LPPAGESETUPDLG) { return 0; }
UINT CPageSetupDialog::OnDrawPage(CDC*, UINT, LPRECT) { return 0; }

// The paint hook is called for the sample window inside the dialog the object is
// attached to.
UINT_PTR CALLBACK CPageSetupDialog::PaintHookProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    CPageSetupDialog* pDlg = NULL;
    // Climbs from the sample window through its parents to the attached dialog. The permanent
    // lookup finds only windows that already have an object and creates no temporary ones.
    for (HWND h = hWnd; h && !pDlg; h = ::GetParent(h))
        pDlg = DYNAMIC_DOWNCAST(CPageSetupDialog, CWnd::FromHandlePermanent(h));
    if (!pDlg) return 0;
    if (message == WM_PSD_PAGESETUPDLG) return pDlg->PreDrawPage(LOWORD(wParam), HIWORD(wParam), (LPPAGESETUPDLG)lParam);
    // The drawing messages have consecutive numbers, so one range test covers them all.
    if (message >= WM_PSD_FULLPAGERECT && message <= WM_PSD_YAFULLPAGERECT)
        return pDlg->OnDrawPage(CDC::FromHandle((HDC)wParam), message, (LPRECT)lParam);
    return 0;
}
