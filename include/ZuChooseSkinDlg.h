// ZuChooseSkinDlg: the stock skin chooser: the valid installed skins by name, the
// selected skin's preview, and OK, Cancel and Apply (Apply reskins while it is open).
#pragma once

#include "ZuLangDialog.h"
#include "ZuPicture.h"

// Template and controls of the chooser (dialog 10002).
#define IDD_ZU_CHOOSESKIN 10002
#define IDC_ZU_SKINLIST 101
#define IDC_ZU_SKINPREVIEW 102
#define IDC_ZU_SKINAPPLY 105

class ORVALE_API ZuChooseSkinDlg : public ZuLangDialog {
public:
    explicit ZuChooseSkinDlg(CWnd* pParent = NULL);
    virtual ~ZuChooseSkinDlg();

    BOOL OnInitDialog() override;
    void OnOK() override;

    CListCtrl m_list;  // each row's item data is a ZuSkinInfo owned by the row
    CString m_strCurSkinPath;
    ZuPicture m_preview;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void ApplySkin();
    void ShowPreview(const CString& skinFolder);
    afx_msg void OnItemChanged(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnDeleteItem(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnApply();
    afx_msg void OnCancelClicked();
    DECLARE_MESSAGE_MAP()
};
