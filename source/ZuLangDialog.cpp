// ZuLangDialog: the translated, system-drawn dialog base.
#include "ZuLangDialog.h"
#include "ZuLanguage.h"

// Hands the dialog to the language manager once the base class has set it up, using g_pLanguage
// or, when that is NULL, g_language. It also answers WM_GETFONT with the font of its parent or,
// without one, of the thread's main window.
BEGIN_MESSAGE_MAP(ZuLangDialog, CDialog)
    ON_MESSAGE(WM_GETFONT, OnGetFont)
END_MESSAGE_MAP()

ZuLangDialog::ZuLangDialog(UINT templateId, CWnd* pParent) : CDialog(templateId, pParent), m_nTemplateId(templateId) {}

ZuLangDialog::~ZuLangDialog() {}

BOOL ZuLangDialog::OnInitDialog() {
    CDialog::OnInitDialog();
    ZuLanguage* language = g_pLanguage ? g_pLanguage : &g_language;
    language->InitDialogStrings(this, (long)m_nTemplateId);
    return TRUE;
}

LRESULT ZuLangDialog::OnGetFont(WPARAM, LPARAM) {
    HWND asked = ::GetParent(m_hWnd);
    if (!asked || !::IsWindow(asked)) {
        CWinThread* thread = AfxGetThread();
        CWnd* main = thread ? thread->GetMainWnd() : NULL;
        // The dialog may itself be the main window, and must not ask itself.
        asked = main && main->GetSafeHwnd() != m_hWnd ? main->GetSafeHwnd() : NULL;
    }
    // WM_GETFONTEX answers with the wrapper; WM_GETFONT's callers expect the handle.
    CFont* font = asked ? (CFont*)::SendMessageW(asked, WM_GETFONTEX, 0, 0) : NULL;
    if (font && font->GetSafeHandle()) return (LRESULT)font->GetSafeHandle();
    return Default();
}
