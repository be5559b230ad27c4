// ZuFileExistWarningDlg: asks before an existing file is overwritten (Yes, Yes to All,
// No, No to All), unless the preferences or an earlier answer for all files decide.
#pragma once

#include "ZuLangDialog.h"

#define IDD_ZU_FILEEXIST 10005
#define IDC_ZU_FILEEXIST_NO 101
#define IDC_ZU_FILEEXIST_NOTOALL 102
#define IDC_ZU_FILEEXIST_YES 103
#define IDC_ZU_FILEEXIST_YESTOALL 104
#define IDC_ZU_FILEEXIST_ICON 107
#define IDC_ZU_FILEEXIST_NAME 108
// Names longer than this are shown as their drive, " ... " and their last 50 characters.
#define ZU_FILEEXIST_NAME_MAX 55

class ORVALE_API ZuFileExistWarningDlg : public ZuLangDialog {
public:
    explicit ZuFileExistWarningDlg(CWnd* pParent = NULL);
    virtual ~ZuFileExistWarningDlg();

    void SetFileName(CString& name) { m_strFileName = name; }
    BOOL GetYesToAll() const { return m_bYesToAll; }
    BOOL GetNoToAll() const { return m_bNoToAll; }

    // TRUE when strFile must not be written. Nothing is asked when the file does not
    // exist (its attributes cannot be read), when "OverwriteExistingFile" is set or
    // bYesToAll is; without bAsk, or after No to All, an existing file is kept. The
    // caller keeps both flags across a batch; the dialog's answers for all files
    // are stored in them.
    static BOOL CheckNoFileOverwrite(CWnd* pParent, CString strFile, BOOL bAsk, int& bYesToAll, int& bNoToAll);
    static BOOL FileExists(const wchar_t* path);
    // The name as shown: at most ZU_FILEEXIST_NAME_MAX characters kept whole.
    static CString ShortName(const CString& name);

    BOOL OnInitDialog() override;

    BOOL m_bYesToAll;
    BOOL m_bNoToAll;
    CString m_strFileName;
    HICON m_hIcon;  // the system's shared warning icon

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    afx_msg void OnYes();
    afx_msg void OnYesToAll();
    afx_msg void OnNo();
    afx_msg void OnNoToAll();
    DECLARE_MESSAGE_MAP()
};
