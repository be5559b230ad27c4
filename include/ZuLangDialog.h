// ZuLangDialog: the plain base of the library's unskinned stock dialogs: drawn by the
// system, its texts in the current language, its font asked of the window that opened it.
#pragma once

#include "OrvaleDefs.h"
#include "OrvaleMessages.h"

class ORVALE_API ZuLangDialog : public CDialog {
public:
    ZuLangDialog(UINT templateId, CWnd* pParent = NULL);
    virtual ~ZuLangDialog();

    BOOL OnInitDialog() override;

    UINT m_nTemplateId;

protected:
    // The font handle of the parent's (else the main window's) WM_GETFONTEX answer;
    // the dialog's own font when neither answers.
    afx_msg LRESULT OnGetFont(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()
};
