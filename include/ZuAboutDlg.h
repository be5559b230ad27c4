// ZuAboutDlg: the skinned about box: the skin's about picture, the product name and
// version, the host's legal notice, the maker's link and an optional background picture.
#pragma once

#include "ZuHyperLink.h"
#include "ZuPicture.h"
#include "ZuSimpleDialog.h"
#include "ZuStatic.h"

#define IDD_ZU_ABOUT 10000
#define IDC_ZU_ABOUT_TITLE 101
#define IDC_ZU_ABOUT_LEGAL 102
#define IDC_ZU_ABOUT_LINK 103

class ORVALE_API ZuAboutDlg : public ZuSimpleDialog {
public:
    explicit ZuAboutDlg(CWnd* pParent = NULL);
    virtual ~ZuAboutDlg();

    // A picture that fills the whole background (tiled); set before the box is shown.
    void SetImagePath(CString strPath) { m_strImagePath = strPath; }
    BOOL OnInitDialog() override;

    // "1.2.3  build-4 <distributor>" from the version preference; without a "." in it,
    // the language text formatTextId formatted with the executable's product version
    // and the distributor name.
    static CString GetVersionText(UINT formatTextId);
    // The product name cut before its first "5".
    static CString GetTitleName();

    ZuHyperLink m_link;
    ZuStatic m_title;
    ZuStatic m_legal;
    CString m_strImagePath;
    ZuPicture m_picture;
    HBITMAP m_hBackground;  // owned: the background picture, once a load succeeded

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    DECLARE_MESSAGE_MAP()

private:
    void PlaceWindowControl();
    void PlaceAboutPicture();
    void StackTexts();
};
