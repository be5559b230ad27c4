// ZuFileExistWarningDlg: the overwrite question.
#include "ZuFileExistWarningDlg.h"
#include "ZuAppPref.h"

// Decides whether an existing file may be overwritten, asking the user when neither the preference
// nor an earlier answer settles it. CheckNoFileOverwrite is the way in: TRUE means leave the file
// alone, FALSE means go ahead. The "to all" answers travel back through its reference arguments,
// so a caller working through several files must pass the same two variables each time.
BEGIN_MESSAGE_MAP(ZuFileExistWarningDlg, ZuLangDialog)
    ON_BN_CLICKED(IDC_ZU_FILEEXIST_YES, OnYes)
    ON_BN_CLICKED(IDC_ZU_FILEEXIST_YESTOALL, OnYesToAll)
    ON_BN_CLICKED(IDC_ZU_FILEEXIST_NO, OnNo)
    ON_BN_CLICKED(IDC_ZU_FILEEXIST_NOTOALL, OnNoToAll)
END_MESSAGE_MAP()

namespace {
const int kShownTail = 50;
}

// The system's warning icon is shared, so it is not destroyed here.
ZuFileExistWarningDlg::ZuFileExistWarningDlg(CWnd* pParent)
    : ZuLangDialog(IDD_ZU_FILEEXIST, pParent),
      m_bYesToAll(FALSE),
      m_bNoToAll(FALSE),
      m_hIcon(::LoadIconW(NULL, IDI_WARNING)) {}

ZuFileExistWarningDlg::~ZuFileExistWarningDlg() {}

void ZuFileExistWarningDlg::DoDataExchange(CDataExchange* pDX) {
    ZuLangDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_ZU_FILEEXIST_NAME, m_strFileName);
}

BOOL ZuFileExistWarningDlg::FileExists(const wchar_t* path) {
    // A file another program holds open, or one we may not read, still exists.
    return path && *path && ::GetFileAttributesW(path) != INVALID_FILE_ATTRIBUTES;
}

CString ZuFileExistWarningDlg::ShortName(const CString& name) {
    if (name.GetLength() <= ZU_FILEEXIST_NAME_MAX) return name;
    int colon = name.Find(L':');
    if (colon < 0) colon = 0;
    // "C:\" has its colon at 1, so three characters are kept, then the dots and the last 50.
    // Without a colon the first two are kept, such as the two backslashes of a network path.
    return name.Left(colon + 2) + L" ... " + name.Right(kShownTail);
}

BOOL ZuFileExistWarningDlg::CheckNoFileOverwrite(CWnd* pParent, CString strFile, BOOL bAsk, int& bYesToAll,
                                                 int& bNoToAll) {
    if (g_pref.GetInt(L"OverwriteExistingFile", NULL, 0) != 0 || bYesToAll || !FileExists(strFile)) return FALSE;
    // With asking turned off, an existing file is refused silently.
    if (!bAsk || bNoToAll) return TRUE;
    ZuFileExistWarningDlg dialog(pParent);
    dialog.SetFileName(strFile);
    // Any result but IDOK, including a dialog that could not be opened, keeps the file.
    if (dialog.DoModal() == IDOK) {
        bYesToAll = dialog.m_bYesToAll;
        return FALSE;
    }
    bNoToAll = dialog.m_bNoToAll;
    return TRUE;
}

BOOL ZuFileExistWarningDlg::OnInitDialog() {
    ZuLangDialog::OnInitDialog();
    SendDlgItemMessage(IDC_ZU_FILEEXIST_ICON, STM_SETICON, (WPARAM)m_hIcon, 0);
    m_strFileName = ShortName(m_strFileName);
    // The base class has already filled the control with the full name, so the shortened one must
    // be sent again.
    UpdateData(FALSE);
    m_bYesToAll = FALSE;
    m_bNoToAll = FALSE;
    return TRUE;
}

void ZuFileExistWarningDlg::OnYes() { OnOK(); }

void ZuFileExistWarningDlg::OnYesToAll() {
    m_bYesToAll = TRUE;
    EndDialog(IDOK);
}

void ZuFileExistWarningDlg::OnNo() { OnCancel(); }

void ZuFileExistWarningDlg::OnNoToAll() {
    m_bNoToAll = TRUE;
    EndDialog(IDCANCEL);
}
