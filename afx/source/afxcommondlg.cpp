// CCommonDialog: the object attached to the system's common dialog while it is open.
#include "afxdlgs.h"
#include "afxwndimpl_.h"

IMPLEMENT_DYNAMIC(CCommonDialog, CDialog)

namespace {

// The dialog whose system dialog is being opened on this thread, until its hook
// attaches it (a dialog opened from a handler of another one nests).
struct PendingCommonDialog {
    CCommonDialog* pDlg = nullptr;
    BOOL bHookOnChild = FALSE;
};
thread_local PendingCommonDialog t_pending;

}  // namespace

// No template: the system supplies the dialog.
CCommonDialog::CCommonDialog(CWnd* pParentWnd) { m_pParentWnd = pParentWnd; }

void CCommonDialog::OnOK() {
    if (!UpdateData(TRUE)) return;
    Default();
}

void CCommonDialog::OnCancel() { Default(); }

BOOL CCommonDialog::RunSystemDialog(BOOL (*pfnRun)(CCommonDialog*, HWND), BOOL bHookOnChild) {
    HWND hWndOwner = PreModal();
    BOOL bResult = RunHooked(pfnRun, hWndOwner, bHookOnChild);
    if (m_hWnd) Detach();  // the system's dialog is gone (its WM_NCDESTROY normally detached us)
    PostModal();
    return bResult;
}

BOOL CCommonDialog::RunHooked(BOOL (*pfnRun)(CCommonDialog*, HWND), HWND hWndOwner, BOOL bHookOnChild) {
    AfxUnhookWindowCreate();
    PendingCommonDialog outer = t_pending;
    t_pending.pDlg = this;
    t_pending.bHookOnChild = bHookOnChild;
    BOOL bResult = pfnRun(this, hWndOwner);
    t_pending = outer;
    return bResult;
}

UINT_PTR CALLBACK CCommonDialog::HookProc(HWND hWnd, UINT message, WPARAM, LPARAM) {
    if (message != WM_INITDIALOG || !t_pending.pDlg) return 0;
    CCommonDialog* pDlg = t_pending.pDlg;
    HWND hDlg = t_pending.bHookOnChild ? ::GetParent(hWnd) : hWnd;
    t_pending.pDlg = nullptr;
    if (!pDlg->SubclassWindow(hDlg)) return 0;
    return pDlg->OnInitDialog();
}
