// About boxes: the version text with and without the preference, the product name
// rule, the maker's address from the registry only when it is a web address, the
// texts shown by both boxes, the about picture and the background loaded once.
#include <ZuAboutDlg.h>
#include <ZuAboutTamsorDlg.h>
#include <ZuAffiliate.h>
#include <ZuAppPref.h>
#include <ZuSkinMgr.h>
#include <gtest/gtest.h>
#include "TestSupport.h"

namespace {

const wchar_t kAffiliateKey[] = L"Software\\Orvale Tests\\Affiliate";

// Gives the tests a filled record, English as the language and a loaded skin with nothing but its
// name. Tests change single entries or add pictures on top of that.
class AboutFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // The skin is written below m_dir but looked for below GetAppDir, so both must name the
        // same folder. The current directory is therefore set before the application folder is
        // asked for.
        SetCurrentDirectoryW(m_dir.Path());
        g_skinMgr.SetSkinLibPath(g_pref.GetAppDir() + L"\\Skin");
        m_info[AI_COMPANY_NAME] = L"Orvale Samples";
        m_info[AI_PRODUCT_NAME] = L"Orvale Demo 5";
        // Left empty so that the record supplies no version, and the text has to come from the
        // preference or the executable.
        m_info[AI_PRODUCT_VERSION] = L"";
        m_info[AI_PRODUCT_REGKEY] = L"Software\\Orvale Tests\\Product";
        m_info[AI_PURCHASE_REGKEY] = kAffiliateKey;
        m_info[AI_PREF_KEY] = L"Software\\Orvale Tests\\Preferences";
        m_info[AI_COMPANY_URL] = L"https://www.example.com/en/";
        m_info[AI_SUPPORT_URL] = L"https://www.example.com/en/support/";
        m_info[AI_HELP_URL] = L"https://www.example.com/en/help/";
        g_pref.SetAppInfo(&m_info);
        // The support and help addresses depend on the language; the ones in this record are the
        // English entries.
        g_pref.PutString(L"language", L"English");
        // LoadSkin needs the file to be there already. A failed assertion here ends the setup and
        // the test body is not run.
        ASSERT_TRUE(WriteFileBytes(m_dir.File(L"Skin\\T\\skin.ini"), "[Main]\nName=T\n"));
        ASSERT_EQ(1, g_skinMgr.LoadSkin(L"T"));
    }
    // Creates the key on first use and overwrites a value of the same name later. The size counts
    // bytes with the terminator: "Shop" is (4 + 1) * 2 = 10.
    void Affiliate(const wchar_t* name, const wchar_t* value) {
        HKEY key;
        ASSERT_EQ(ERROR_SUCCESS,
                  RegCreateKeyExW(HKEY_CURRENT_USER, kAffiliateKey, 0, NULL, 0, KEY_ALL_ACCESS, NULL, &key, NULL));
        RegSetValueExW(key, name, 0, REG_SZ, (const BYTE*)value, (DWORD)(wcslen(value) + 1) * 2);
        RegCloseKey(key);
    }
    RegistrySandbox m_registry;
    ScratchDir m_dir;
    _AppInfo m_info;
};

CString TextOf(CWnd& wnd, int id) {
    CString text;
    wnd.GetDlgItemText(id, text);
    return text;
}

}  // namespace

TEST_F(AboutFixture, VersionTextFromThePreferenceOrTheExecutable) {
    g_pref.PutString(L"version", L"7.1.0.42");
    EXPECT_EQ(CString(L"7.1.0  build-42 "), ZuAboutDlg::GetVersionText(12000)) << "an empty distributor leaves a blank";
    Affiliate(L"Name", L"Shop");
    EXPECT_EQ(CString(L"7.1.0  build-42 Shop"), ZuAboutDlg::GetVersionText(12000));
    // This text is no version number, so the executable's own version is used, and "Version. " is
    // put before it.
    g_pref.PutString(L"version", L"seven");
    // The test host's product version is 5.6.7.8.
    EXPECT_EQ(CString(L"Version. 5.6.7  build-8 Shop"), ZuAboutDlg::GetVersionText(12000));
    EXPECT_EQ(CString(L"Version. 5.6.7  build-8 Shop"), ZuAboutDlg::GetVersionText(22100));

    EXPECT_EQ(CString(L"Orvale Demo "), ZuAboutDlg::GetTitleName()) << "cut before the 5, the blank kept";
    // Without a digit in the name nothing is cut off.
    m_info[AI_PRODUCT_NAME] = L"Orvale Demo";
    g_pref.SetAppInfo(&m_info);
    EXPECT_EQ(CString(L"Orvale Demo"), ZuAboutDlg::GetTitleName());
}

TEST_F(AboutFixture, MakerAddressFromTheRegistryOnlyWhenItIsAWebAddress) {
    EXPECT_EQ(CString(L"https://www.example.com/en/"), ZuAffiliate::GetCompanyUrl());
    // The value would become the target of a link, so a path to a program must not get through.
    // The address of the record is used instead, and the file address below is treated the same
    // way.
    Affiliate(L"CompanyURL", L"C:\\Windows\\System32\\calc.exe");
    EXPECT_EQ(CString(L"https://www.example.com/en/"), ZuAffiliate::GetCompanyUrl());
    Affiliate(L"CompanyURL", L"file:///C:/Windows/System32/calc.exe");
    EXPECT_EQ(CString(L"https://www.example.com/en/"), ZuAffiliate::GetCompanyUrl());
    Affiliate(L"CompanyURL", L"https://partner.example.net/");
    EXPECT_EQ(CString(L"https://partner.example.net/"), ZuAffiliate::GetCompanyUrl());
    EXPECT_EQ(CString(L"https://www.example.com/en/support/"), ZuAffiliate::GetSupportUrl());
    EXPECT_EQ(CString(L"https://www.example.com/en/help/"), ZuAffiliate::GetHelpUrl());
    // Switching the language selects another entry of the record, one that this fixture does not
    // fill.
    g_pref.PutString(L"language", L"Deutsch");
    EXPECT_EQ(CString(L""), ZuAffiliate::GetSupportUrl()) << "the German entry is empty here";
}

TEST_F(AboutFixture, SkinnedBoxShowsTitleNoticeAndLink) {
    g_pref.PutString(L"version", L"7.1.0.42");
    ZuAboutDlg dlg;
    // Create makes the box modeless, so the test can look at it without a modal loop waiting for
    // the user.
    ASSERT_TRUE(dlg.Create(IDD_ZU_ABOUT, NULL));
    // Two blanks stand before the version: one is left over from cutting the product name before
    // its 5, the other separates the two parts.
    EXPECT_EQ(CString(L"Orvale Demo  7.1.0  build-42 "), CString(dlg.m_title.GetText()));
    EXPECT_EQ(CString(L"Copyright (C) Orvale test host"), CString(dlg.m_legal.GetText()));
    EXPECT_EQ(CString(L"https://www.example.com/en/"), dlg.m_link.GetURL());
    // The link shows the company name while its target is the address checked above.
    EXPECT_EQ(CString(L"Orvale Samples"), TextOf(dlg, IDC_ZU_ABOUT_LINK));
    CString caption;
    dlg.GetWindowText(caption);
    EXPECT_EQ(CString(L"About"), caption);
    ASSERT_TRUE(dlg.m_picture.GetSafeHwnd());
    // The picture's window exists even without a file, but takes no room.
    EXPECT_EQ(CSize(0, 0), CSize(ZuSkinDialog::GetSize(&dlg.m_picture))) << "no about_image.bmp in the skin";
    // The title line sits 18 pixels below the middle, moved 10 to the right.
    CRect client;
    dlg.GetClientRect(&client);
    CRect title = dlg.GetDlgItemRect(IDC_ZU_ABOUT_TITLE);
    EXPECT_EQ(client.Height() / 2 + 18, title.top);
    dlg.DestroyWindow();
}

TEST_F(AboutFixture, AboutPictureIsCentredAndTheBackgroundLoadsOnce) {
    // The skin is loaded already, so the picture is found although it was added to the skin's
    // folder afterwards.
    ASSERT_TRUE(WriteFileBytes(m_dir.File(L"Skin\\T\\about_image.bmp"),
                               Bmp24File(40, 20, [](int, int) { return RGB(1, 2, 3); })));
    ASSERT_TRUE(WriteFileBytes(m_dir.File(L"back.bmp"), Bmp24File(8, 8, [](int, int) { return RGB(9, 99, 199); })));
    ZuAboutDlg dlg;
    dlg.SetImagePath(m_dir.File(L"back.bmp"));
    ASSERT_TRUE(dlg.Create(IDD_ZU_ABOUT, NULL));
    CRect client;
    dlg.GetClientRect(&client);
    EXPECT_EQ(CSize(40, 20), CSize(ZuSkinDialog::GetSize(&dlg.m_picture)));
    POINT at = ZuSkinDialog::GetTopLeft(&dlg.m_picture);
    // Half of the picture's width of 40 is taken from the middle of the client area.
    EXPECT_EQ(client.Width() / 2 - 20, at.x);
    // The picture is centred between 45 and a point 5 below the middle. With a client height of
    // 300 that is (45 + 155) / 2 - 10 = 90.
    EXPECT_EQ(((45) + (client.bottom / 2 + 5)) / 2 - 10, at.y);
    // With a background picture the texts are stacked from 140 pixels down.
    EXPECT_EQ(140, dlg.GetDlgItemRect(IDC_ZU_ABOUT_TITLE).top);
    EXPECT_EQ(10, dlg.GetDlgItemRect(IDC_ZU_ABOUT_LEGAL).left);

    // The erase message carries its device context in WPARAM, so the background can be painted
    // into a bitmap and examined.
    Surface first(client.Width(), client.Height());
    dlg.SendMessage(WM_ERASEBKGND, (WPARAM)first.DC()->GetSafeHdc(), 0);
    HBITMAP loaded = dlg.m_hBackground;
    ASSERT_TRUE(loaded);
    // The picture has only 8 by 8 pixels, so its colour in the last corner shows that it covers
    // the whole client area.
    EXPECT_EQ(RGB(9, 99, 199), first.At(client.Width() - 1, client.Height() - 1));
    // With the file gone a second load could not succeed, so the equal handle and pixels must come
    // from the bitmap already held.
    ASSERT_TRUE(DeleteFileW(m_dir.File(L"back.bmp")));
    Surface second(client.Width(), client.Height());
    dlg.SendMessage(WM_ERASEBKGND, (WPARAM)second.DC()->GetSafeHdc(), 0);
    EXPECT_EQ(loaded, dlg.m_hBackground) << "loaded once, not on every erase";
    EXPECT_TRUE(first.SameAs(second));
    dlg.DestroyWindow();

    ZuAboutDlg broken;
    broken.SetImagePath(m_dir.File(L"missing.bmp"));
    ASSERT_TRUE(broken.Create(IDD_ZU_ABOUT, NULL));
    Surface s(50, 50);
    // The message reports success even with no picture to draw.
    EXPECT_TRUE(broken.SendMessage(WM_ERASEBKGND, (WPARAM)s.DC()->GetSafeHdc(), 0));
    EXPECT_EQ(50 * 50, s.Count(RGB(0xAB, 0xCD, 0xEF))) << "no picture: the background is left as it was";
    ASSERT_TRUE(WriteFileBytes(m_dir.File(L"missing.bmp"), Bmp24File(4, 4, [](int, int) { return RGB(7, 77, 177); })));
    Surface later(50, 50);
    broken.SendMessage(WM_ERASEBKGND, (WPARAM)later.DC()->GetSafeHdc(), 0);
    EXPECT_EQ(50 * 50, later.Count(RGB(7, 77, 177))) << "a picture that failed is tried again at the next erase";
    broken.DestroyWindow();
}

TEST_F(AboutFixture, PlainBoxShowsTheDisplayNameUnchanged) {
    g_pref.PutString(L"version", L"7.1.0.42");
    ZuAboutTamsorDlg dlg;
    ASSERT_TRUE(dlg.Create(IDD_ZU_ABOUT_TAMSOR, NULL));
    // Unlike the skinned box, this one keeps the 5 of the product name, and a single blank stands
    // before the version.
    EXPECT_EQ(CString(L"Orvale Demo 5 7.1.0  build-42 "), TextOf(dlg, IDC_ZU_ABOUT_TITLE));
    EXPECT_EQ(CString(L"Copyright (C) Orvale test host"), TextOf(dlg, IDC_ZU_ABOUT_LEGAL));
    CString caption;
    dlg.GetWindowText(caption);
    EXPECT_EQ(CString(L"About Orvale Demo 5"), caption);
    EXPECT_EQ(CString(L"https://www.example.com/en/"), dlg.m_link.GetURL());
    dlg.DestroyWindow();
}

TEST_F(AboutFixture, SecondHouseStyleTurnsTheTextsAndLinksWhite) {
    // The link colours are shared by all links, so they are saved here and put back at the end for
    // the tests that follow.
    tagHYPERLINKCOLORS saved;
    ZuHyperLink::GetColors(saved);
    ZuSkinMgr::m_bForOstrel = 1;
    ZuAboutDlg dlg;
    ASSERT_TRUE(dlg.Create(IDD_ZU_ABOUT, NULL));
    // The switch is static and would affect boxes of other tests. Resetting it before the checks
    // also shows that the colours were chosen while the box was created.
    ZuSkinMgr::m_bForOstrel = 0;
    tagHYPERLINKCOLORS now;
    ZuHyperLink::GetColors(now);
    EXPECT_EQ(RGB(255, 255, 255), now.crLink);
    EXPECT_EQ(RGB(255, 255, 255), now.crVisited);
    EXPECT_EQ(RGB(255, 255, 255), now.crHover);
    EXPECT_EQ(RGB(255, 0, 0), now.crActive);
    EXPECT_EQ(RGB(255, 255, 255), dlg.m_title.m_crText);
    EXPECT_EQ(RGB(255, 255, 255), dlg.m_legal.m_crText);
    EXPECT_EQ(4, dlg.GetTitleBar()->GetSysMenuWnd()->m_nPicPart);
    dlg.DestroyWindow();
    ZuHyperLink::SetColors(saved);
}
