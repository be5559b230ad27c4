// ZuAboutTamsorDlg: the plain about box with the library's own picture, the product
// name and version, the host's legal notice, the maker's link and OK.
#pragma once

#include "ZuHyperLink.h"
#include "ZuLangDialog.h"

#define IDD_ZU_ABOUT_TAMSOR 101

class ORVALE_API ZuAboutTamsorDlg : public ZuLangDialog {
public:
    explicit ZuAboutTamsorDlg(CWnd* pParent = NULL);
    virtual ~ZuAboutTamsorDlg();

    BOOL OnInitDialog() override;

    CButton m_ok;
    ZuHyperLink m_link;
    CStatic m_title;
    CStatic m_legal;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
};
