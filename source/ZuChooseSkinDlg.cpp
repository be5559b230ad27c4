// ZuChooseSkinDlg: the skin chooser with preview.
#include "ZuChooseSkinDlg.h"
#include "ZuLanguage.h"
#include "ZuSkinInfo.h"
#include "ZuSkinMgr.h"

// Lists the available skins, previews the selected one and applies it on request. OnInitDialog
// loads each skin's details into a heap object and hands it to a list row; from then on the row
// owns it, and OnDeleteItem frees it when the row goes. Selection changes drive the preview and
// the Apply button, while OK and Apply share ApplySkin. Selections are compared with
// m_strCurSkinPath to tell whether there is anything to apply.
BEGIN_MESSAGE_MAP(ZuChooseSkinDlg, ZuLangDialog)
    ON_NOTIFY(LVN_ITEMCHANGED, IDC_ZU_SKINLIST, OnItemChanged)
    ON_NOTIFY(LVN_DELETEITEM, IDC_ZU_SKINLIST, OnDeleteItem)
    ON_BN_CLICKED(IDC_ZU_SKINAPPLY, OnApply)
    ON_BN_CLICKED(IDCANCEL, OnCancelClicked)
END_MESSAGE_MAP()

namespace {
const wchar_t kPreviewFile[] = L"\\preview.gif";
const UINT kChosen = LVIS_SELECTED | LVIS_FOCUSED;
}  // namespace

ZuChooseSkinDlg::ZuChooseSkinDlg(CWnd* pParent) : ZuLangDialog(IDD_ZU_CHOOSESKIN, pParent) {}

ZuChooseSkinDlg::~ZuChooseSkinDlg() {}

void ZuChooseSkinDlg::DoDataExchange(CDataExchange* pDX) {
    ZuLangDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_ZU_SKINLIST, m_list);
    DDX_Control(pDX, IDC_ZU_SKINPREVIEW, m_preview);
}

void ZuChooseSkinDlg::ShowPreview(const CString& skinFolder) { m_preview.SetPictureFile(skinFolder + kPreviewFile); }

BOOL ZuChooseSkinDlg::OnInitDialog() {
    ZuLangDialog::OnInitDialog();
    m_list.SetExtendedStyle(m_list.GetExtendedStyle() | LVS_EX_FULLROWSELECT);
    const int count = g_skinMgr.LoadSkinList();
    m_strCurSkinPath = g_skinMgr.GetCurrentSkinPath();
    m_list.InsertColumn(0, L"");
    for (int i = 0; i < count; ++i) {
        ZuSkinInfo* info = new ZuSkinInfo;
        info->SetLanguage(g_pLanguage ? g_pLanguage : &g_language);
        info->Load(g_skinMgr.GetSkinPath(i));
        CString name = info->GetName();
        if (name.IsEmpty()) {
            delete info;
            // Skipped skins make row numbers differ from the manager's indexes, so later code
            // finds a skin through its row's data and not by index.
            continue;
        }
        const int row = m_list.InsertItem(LVIF_TEXT | LVIF_PARAM, m_list.GetItemCount(), name, 0, 0, 0,
                                          (LPARAM)info);
        // No row took the object over, so it must be freed here.
        if (row < 0) {
            delete info;
            continue;
        }
        if (info->GetPath().CompareNoCase(m_strCurSkinPath) == 0) {
            m_list.SetItemState(row, kChosen, kChosen);
            ShowPreview(info->GetPath());
        }
    }
    CRect client;
    m_list.GetClientRect(&client);
    // Measured after the rows are in, so that a vertical scroll bar has already taken its share of
    // the width.
    m_list.SetColumnWidth(0, client.Width());
    // Comes after the loop because selecting the current skin there can raise OnItemChanged, which
    // sets this button too.
    GetDlgItem(IDC_ZU_SKINAPPLY)->EnableWindow(FALSE);
    return TRUE;
}

void ZuChooseSkinDlg::OnItemChanged(NMHDR* pNMHDR, LRESULT* pResult) {
    *pResult = 0;
    NMLISTVIEW* change = (NMLISTVIEW*)pNMHDR;
    // Focus and selection must arrive in the same change. A row losing them, or gaining just one,
    // leaves the preview and the button alone.
    if (change->uNewState != kChosen) return;
    ZuSkinInfo* info = (ZuSkinInfo*)m_list.GetItemData(change->iItem);
    if (!info) return;
    ShowPreview(info->GetPath());
    GetDlgItem(IDC_ZU_SKINAPPLY)->EnableWindow(info->GetPath() != m_strCurSkinPath);
}

void ZuChooseSkinDlg::OnDeleteItem(NMHDR* pNMHDR, LRESULT* pResult) {
    *pResult = 0;
    NMLISTVIEW* row = (NMLISTVIEW*)pNMHDR;
    delete (ZuSkinInfo*)row->lParam;
}

void ZuChooseSkinDlg::ApplySkin() {
    POSITION pos = m_list.GetFirstSelectedItemPosition();
    if (!pos) return;
    ZuSkinInfo* info = (ZuSkinInfo*)m_list.GetItemData(m_list.GetNextSelectedItem(pos));
    if (!info || info->GetPath() == m_strCurSkinPath) return;
    // A skin that fails to load leaves the previous one in effect; the folder is
    // still the one this dialog last applied.
    g_skinMgr.LoadSkin(info->GetPath());
    m_strCurSkinPath = info->GetPath();
}

void ZuChooseSkinDlg::OnOK() {
    ApplySkin();
    // The dialog closes with IDOK even when no row was selected or the selected skin was already
    // in use.
    EndDialog(IDOK);
}

void ZuChooseSkinDlg::OnApply() {
    ApplySkin();
    GetDlgItem(IDC_ZU_SKINAPPLY)->EnableWindow(FALSE);
}

void ZuChooseSkinDlg::OnCancelClicked() { CDialog::OnCancel(); }
