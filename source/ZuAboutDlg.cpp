// ZuAboutDlg: the skinned about box.
#include "ZuAboutDlg.h"
#include "GlobalHelper.h"
#include "ZuAffiliate.h"
#include "ZuAppPref.h"
#include "ZuLanguage.h"
#include "ZuSafeFormat.h"
#include "ZuSkinMgr.h"

BEGIN_MESSAGE_MAP(ZuAboutDlg, ZuSimpleDialog)
    ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

namespace {
const wchar_t kDefaultVersionFormat[] = L"Version. %d.%d.%d  build-%d %s";
const UINT kCaptionText = 12002;
const UINT kVersionText = 12000;
const int kPictureId = 0xFFFF;
const int kBackgroundTries = 5;
}  // namespace

ZuAboutDlg::ZuAboutDlg(CWnd* pParent)
    : ZuSimpleDialog(IDD_ZU_ABOUT, pParent), m_hBackground(NULL) {}

ZuAboutDlg::~ZuAboutDlg() {
    if (m_hBackground) ::DeleteObject(m_hBackground);
}

void ZuAboutDlg::DoDataExchange(CDataExchange* pDX) {
    ZuSimpleDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_ZU_ABOUT_LINK, m_link);
    DDX_Control(pDX, IDC_ZU_ABOUT_TITLE, m_title);
    DDX_Control(pDX, IDC_ZU_ABOUT_LEGAL, m_legal);
}

CString ZuAboutDlg::GetVersionText(UINT formatTextId) {
    CString version = g_pref.GetVersion();
    if (!version.IsEmpty()) {
        int dot = version.ReverseFind(L'.');
        version = dot < 0 ? CString() : version.Left(dot) + L"  build-" + version.Mid(dot + 1) + L" " +
                                            ZuAffiliate::GetName();
    }
    if (!version.IsEmpty()) return version;
    CString format = g_language.GetString(formatTextId);
    if (format.IsEmpty()) format = kDefaultVersionFormat;
    structMODULE_INFO info = {};
    GlobalHelper::GetLocalModuleInfo(info);
    const CString name = ZuAffiliate::GetName();
    // Each 32-bit value packs two parts, so 0x00050001 in the first one gives 5 and 1. The
    // arguments must keep the order of the format: four numbers, then the name.
    return ZuSafeFormat::Format(format, {(int)HIWORD(info.dwProductVersionMS), (int)LOWORD(info.dwProductVersionMS),
                                         (int)HIWORD(info.dwProductVersionLS), (int)LOWORD(info.dwProductVersionLS),
                                         name.GetString()});
}

// Cuts the product name at its first 5, so "Foo5 Pro" gives "Foo"; a name without a 5 is returned
// unchanged.
CString ZuAboutDlg::GetTitleName() {
    CString name = g_pref.GetProductName();
    int five = name.Find(L'5');
    if (five >= 0) {
        name.Trim();
        name = name.Left(five);
    }
    return name;
}

BOOL ZuAboutDlg::OnInitDialog() {
    // MFC attaches the control members during the base call, through DoDataExchange, so it must
    // come before they are used.
    BOOL result = ZuSimpleDialog::OnInitDialog();
    PlaceWindowControl();
    PlaceAboutPicture();

    structMODULE_INFO info = {};
    GlobalHelper::GetLocalModuleInfo(info);
    m_legal.SetWindowText(info.strCopyright);
    m_title.SetWindowText(GetTitleName() + L" " + GetVersionText(kVersionText));
    m_link.SetURL(ZuAffiliate::GetCompanyUrl());
    m_link.SetWindowText(g_pref.GetAppInfo()[AI_COMPANY_NAME]);
    const CString product = g_pref.GetProductName();
    SetWindowText(ZuSafeFormat::Format(g_language.GetString(kCaptionText), {product.GetString()}));
    // Runs last, because it replaces the positions PlaceWindowControl gave the three texts.
    if (!m_strImagePath.IsEmpty()) StackTexts();
    return result;
}

void ZuAboutDlg::PlaceAboutPicture() {
    m_picture.Create(L"", WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this, kPictureId);
    m_picture.SetPictureFile(g_skinMgr.GetCurrentSkinPath() + L"\\about_image.bmp");
    m_picture.SetSize();
    CRect client;
    GetClientRect(&client);
    const SIZE size = GetSize(&m_picture);
    const int x = (client.left + client.right) / 2 - size.cx / 2;
    // Centres the picture between 45 below the top and 5 below the middle: in a client area 300
    // high that is (45 + 155) / 2 = 100, so a picture 60 high starts at 70.
    const int y = ((client.top + 45) + (client.bottom / 2 + 5)) / 2 - size.cy / 2;
    m_picture.SetWindowPos(NULL, x, y, 0, 0, SWP_NOZORDER | SWP_NOSIZE | SWP_NOACTIVATE);
}

void ZuAboutDlg::PlaceWindowControl() {
    CRect client;
    GetClientRect(&client);
    // The distance from the title's top to 18 below the middle, measured before anything moves:
    // with a height of 300 and a title at 120 it is 48. All three controls get the same value.
    const int d = client.Height() / 2 - GetDlgItemRect(IDC_ZU_ABOUT_TITLE).top + 18;
    for (int id : {IDC_ZU_ABOUT_TITLE, IDC_ZU_ABOUT_LEGAL, IDC_ZU_ABOUT_LINK}) MoveControlWindow(id, 10, d);
    if (!ZuSkinMgr::m_bForOstrel) return;
    const COLORREF white = RGB(255, 255, 255);
    ZuHyperLink::SetColors(white, RGB(255, 0, 0), white, white);
    m_title.SetTextColor(white);
    m_legal.SetTextColor(white);
    if (GetTitleBar()) GetTitleBar()->GetSysMenuWnd()->SetPicPart(4);
}

void ZuAboutDlg::StackTexts() {
    CRect client, titleClient;
    GetClientRect(&client);
    m_title.GetClientRect(&titleClient);
    const int w = titleClient.Width(), h = titleClient.Height();
    int k = 0;
    for (int id : {IDC_ZU_ABOUT_TITLE, IDC_ZU_ABOUT_LEGAL, IDC_ZU_ABOUT_LINK}) {
        CWnd* control = GetDlgItem(id);
        if (control) control->MoveWindow(client.left + 10, client.top + 140 + k * h, w, h, TRUE);
        // Counts a missing control too, so the others keep their rows: with a title 20 high the
        // tops are 140, 160 and 180 below the client top.
        ++k;
    }
}

BOOL ZuAboutDlg::OnEraseBkgnd(CDC* pDC) {
    if (m_strImagePath.IsEmpty()) return ZuSimpleDialog::OnEraseBkgnd(pDC);
    // Kept once loaded; until then every erase tries again.
    for (int i = 0; i < kBackgroundTries && !m_hBackground; ++i)
        m_hBackground = GlobalHelper::LoadPictureEx(m_strImagePath);
    if (m_hBackground) {
        CRect client;
        GetClientRect(&client);
        GlobalHelper::FillRect(pDC, client, m_hBackground, 0);
    }
    return TRUE;
}
