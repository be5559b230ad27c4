// CFindReplaceDialog: the system's modeless Find and Replace dialogs, attached to the
// object for their whole life; the object deletes itself when the window goes.
#include "afxdlgs.h"
#include <cstddef>

IMPLEMENT_DYNAMIC(CFindReplaceDialog, CCommonDialog)

CFindReplaceDialog::CFindReplaceDialog() : CCommonDialog(NULL), m_bFindOnly(TRUE) {
    memset(&m_fr, 0, sizeof m_fr);
    m_szFindWhat[0] = L'\0';
    m_szReplaceWith[0] = L'\0';
    m_fr.lStructSize = sizeof m_fr;
    m_fr.Flags = FR_ENABLEHOOK;
    m_fr.lpfnHook = (LPFRHOOKPROC)HookProc;
    m_fr.lpstrFindWhat = m_szFindWhat;
    m_fr.lpstrReplaceWith = m_szReplaceWith;
}

BOOL CFindReplaceDialog::Create(BOOL bFindDialogOnly, LPCTSTR lpszFindWhat, LPCTSTR lpszReplaceWith, DWORD dwFlags,
                                CWnd* pParentWnd) {
    m_bFindOnly = bFindDialogOnly;
    m_fr.Flags |= dwFlags;
    m_fr.wFindWhatLen = sizeof m_szFindWhat / sizeof m_szFindWhat[0];
    m_fr.wReplaceWithLen = sizeof m_szReplaceWith / sizeof m_szReplaceWith[0];
    if (lpszFindWhat) ::lstrcpynW(m_szFindWhat, lpszFindWhat, m_fr.wFindWhatLen);
    if (lpszReplaceWith) ::lstrcpynW(m_szReplaceWith, lpszReplaceWith, m_fr.wReplaceWithLen);
    m_pParentWnd = pParentWnd;
    HWND hWndOwner = CWnd::GetSafeOwner_(pParentWnd->GetSafeHwnd(), NULL);
    return RunHooked(RunFindOrReplace, hWndOwner, FALSE);
}

BOOL CFindReplaceDialog::RunFindOrReplace(CCommonDialog* pThis, HWND hWndOwner) {
    CFindReplaceDialog* pDlg = static_cast<CFindReplaceDialog*>(pThis);
    pDlg->m_fr.hwndOwner = hWndOwner;
    HWND hWnd = pDlg->m_bFindOnly ? ::FindTextW(&pDlg->m_fr) : ::ReplaceTextW(&pDlg->m_fr);
    return hWnd != NULL;
}

// The notification carries the address of m_fr itself, which leaves lCustData to the
// caller. The class has no virtual bases, so the member's offset is fixed.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
CFindReplaceDialog* PASCAL CFindReplaceDialog::GetNotifier(LPARAM lParam) {
    if (!lParam) return NULL;
    return reinterpret_cast<CFindReplaceDialog*>(reinterpret_cast<BYTE*>(lParam) - offsetof(CFindReplaceDialog, m_fr));
}
#pragma GCC diagnostic pop

void CFindReplaceDialog::PostNcDestroy() { delete this; }
