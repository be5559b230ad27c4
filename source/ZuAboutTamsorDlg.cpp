// ZuAboutTamsorDlg: the plain about box.
#include "ZuAboutTamsorDlg.h"
#include "GlobalHelper.h"
#include "ZuAboutDlg.h"
#include "ZuAffiliate.h"
#include "ZuAppPref.h"
#include "ZuLanguage.h"

namespace {
const UINT kVersionText = 22100;
const UINT kCaptionText = 22102;
}  // namespace

ZuAboutTamsorDlg::ZuAboutTamsorDlg(CWnd* pParent) : ZuLangDialog(IDD_ZU_ABOUT_TAMSOR, pParent) {}

ZuAboutTamsorDlg::~ZuAboutTamsorDlg() {}

void ZuAboutTamsorDlg::DoDataExchange(CDataExchange* pDX) {
    ZuLangDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDOK, m_ok);
    DDX_Control(pDX, IDC_ZU_ABOUT_LINK, m_link);
    DDX_Control(pDX, IDC_ZU_ABOUT_TITLE, m_title);
    DDX_Control(pDX, IDC_ZU_ABOUT_LEGAL, m_legal);
}

BOOL ZuAboutTamsorDlg::OnInitDialog() {
    // The base call comes first, since the control members must be attached before their texts are
    // set.
    ZuLangDialog::OnInitDialog();
    structMODULE_INFO info = {};
    GlobalHelper::GetLocalModuleInfo(info);
    m_legal.SetWindowText(info.strCopyright);
    const CString product = g_pref.GetAppInfo()[AI_PRODUCT_NAME];
    // The text id passed here matters only when the preferences give no usable version.
    m_title.SetWindowText(product + L" " + ZuAboutDlg::GetVersionText(kVersionText));
    m_link.SetURL(ZuAffiliate::GetCompanyUrl());
    m_link.SetWindowText(g_pref.GetAppInfo()[AI_COMPANY_NAME]);
    SetWindowText(g_language.GetString(kCaptionText) + L" " + product);
    return TRUE;
}
