// What wizard-generated dialog applications rely on: the application's names,
// icons and profile settings, the default message-box icons, both handler forms of
// message-map entries, ON_WM_QUERYDRAGICON, CDialogEx backgrounds and the newer
// InitInstance lines.
#include <afxwin.h>
#include <afxdialogex.h>
#include <afxcontrolbars.h>
#include <afxdtctl.h>
#include <gtest/gtest.h>
#include "DialogTemplate.h"
#include "TestSupport.h"
#include <vector>

#if !defined(__AFXWIN_H__)
#error afxwin.h names itself
#endif

namespace {

// The id ties the button added in MakeDialog to its ON_BN_CLICKED entry and to the WM_COMMAND the
// routing test sends.
const UINT IDC_BUTTON = 301;
// Three ids from here are mapped, 0x8100 to 0x8102. The routing test also asks for 0x8103, to show
// where the range ends.
const UINT ID_RANGE_FIRST = 0x8100;

// Filled by RecordBox in the order the boxes are asked for, so entry i belongs to the i-th call
// since SetUp cleared both lists.
std::vector<UINT> g_boxTypes;
std::vector<CString> g_boxCaptions;
// Takes the place of the real message box, so that a test neither shows a window nor waits for a
// click. A null caption is stored as an empty string.
int WINAPI RecordBox(HWND, LPCWSTR, LPCWSTR caption, UINT type) {
    g_boxTypes.push_back(type);
    g_boxCaptions.push_back(caption ? caption : L"");
    return IDOK;
}

class WizardApp : public CWinApp {
public:
    // Set in the constructor, as wizard code does; the InitInstance test at the end checks that
    // the value is still there.
    WizardApp() { m_dwRestartManagerSupportFlags = AFX_RESTART_MANAGER_SUPPORT_RESTART; }
};

// Handlers named both ways, as the older and newer wizards write them.
class WizardDlg : public CDialogEx {
public:
    // No template is named here, so the window comes later, from the in-memory template that
    // MakeDialog passes to CreateIndirect.
    WizardDlg() : CDialogEx() {}
    HICON m_hIcon = NULL;
    int m_clicks = 0, m_exits = 0;
    std::vector<UINT> m_updated;

protected:
    // The value returned becomes the result of WM_QUERYDRAGICON, which the test compares with
    // m_hIcon.
    afx_msg HCURSOR OnQueryDragIcon() { return static_cast<HCURSOR>(m_hIcon); }
    afx_msg void OnButton() { ++m_clicks; }
    afx_msg void OnAppExit() { ++m_exits; }
    // Keeps the ids in order of arrival, so one comparison shows both which ids were routed here
    // and which were not.
    afx_msg void OnUpdateRange(CCmdUI* pCmdUI) { m_updated.push_back(pCmdUI->m_nID); }
    DECLARE_MESSAGE_MAP()
};

// The entries mix the qualified &WizardDlg:: form with the bare handler name; both have to compile
// and to route.
BEGIN_MESSAGE_MAP(WizardDlg, CDialogEx)
    ON_WM_QUERYDRAGICON()
    ON_BN_CLICKED(IDC_BUTTON, &WizardDlg::OnButton)
    ON_COMMAND(ID_APP_EXIT, OnAppExit)
    ON_UPDATE_COMMAND_UI_RANGE(ID_RANGE_FIRST, ID_RANGE_FIRST + 2, &WizardDlg::OnUpdateRange)
END_MESSAGE_MAP()

class WizardAppTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_boxTypes.clear();
        g_boxCaptions.clear();
        // The hook is static and so shared by all tests in the process. It is saved before being
        // replaced, and TearDown puts it back.
        m_savedBox = CWinApp::s_pfnMessageBox;
        CWinApp::s_pfnMessageBox = RecordBox;
    }
    void TearDown() override { CWinApp::s_pfnMessageBox = m_savedBox; }
    // 0x80 and 0x82 are the predefined dialog class atoms for buttons and static controls. The
    // label's id, 302, is used again by the background test.
    bool MakeDialog(WizardDlg& dlg) {
        m_template.Add(0x80, IDC_BUTTON, L"Button", BS_PUSHBUTTON, 10, 10, 60, 14);
        m_template.Add(0x82, 302, L"Label", SS_LEFT, 10, 30, 60, 10);
        return dlg.CreateIndirect(m_template.Get()) != FALSE;
    }
    // Without WS_VISIBLE the dialog is created but not shown.
    DialogTemplate m_template{L"Wizard", WS_POPUP | WS_CAPTION};
    int (WINAPI* m_savedBox)(HWND, LPCWSTR, LPCWSTR, UINT) = nullptr;
};

TEST_F(WizardAppTest, ApplicationIsNamedFromItsTitleStringAndExecutable) {
    WizardApp app;
    // The names checked below are filled in by this call, so a failure ends the test here.
    ASSERT_TRUE(AfxWinInit(GetModuleHandleW(NULL), NULL, (LPTSTR)L"", SW_SHOW));
    EXPECT_STREQ(L"Layer Test Title", app.m_pszAppName);
    EXPECT_STREQ(L"afx_tests", app.m_pszExeName);
    EXPECT_STREQ(L"afx_tests.INI", app.m_pszProfileName);
    CString help = app.m_pszHelpFilePath;
    // The tail "\afx_tests.HLP" is 14 characters long: the backslash, nine for the name and four
    // for the extension. The folder before it varies with the build, so it is left out.
    EXPECT_EQ(0, help.Right(14).CompareNoCase(L"\\afx_tests.HLP")) << help.GetString();
    // Setting a registry key also changes the profile name, from the INI file name to the
    // application title, which then serves as a key name.
    app.SetRegistryKey(L"Orvale Test Vendor");
    EXPECT_STREQ(L"Orvale Test Vendor", app.m_pszRegistryKey);
    EXPECT_STREQ(L"Layer Test Title", app.m_pszProfileName);
}

TEST_F(WizardAppTest, ProfileSettingsRoundTripInTheRegistry) {
    // Declared before the application, so it is destroyed after it.
    RegistrySandbox sandbox;
    WizardApp app;
    AfxWinInit(GetModuleHandleW(NULL), NULL, (LPTSTR)L"", SW_SHOW);
    app.SetRegistryKey(L"Vendor");
    EXPECT_EQ(7u, app.GetProfileInt(L"Settings", L"Missing", 7));
    EXPECT_TRUE(app.WriteProfileInt(L"Settings", L"Count", -3));
    // The value comes back unsigned: -3 is read as 0xFFFFFFFD, hence the cast on the expected
    // side.
    EXPECT_EQ((UINT)-3, app.GetProfileInt(L"Settings", L"Count", 0));
    EXPECT_TRUE(app.WriteProfileString(L"Settings", L"Name", L"value"));
    EXPECT_EQ(CString(L"value"), app.GetProfileString(L"Settings", L"Name"));
    // The zero byte would end a string and 0xFF has its top bit set, so the data must be kept by
    // length and unchanged.
    BYTE bytes[] = {0x00, 0x7F, 0xFF, 0x10};
    EXPECT_TRUE(app.WriteProfileBinary(L"Settings", L"Blob", bytes, sizeof bytes));
    LPBYTE data = NULL;
    UINT size = 0;
    ASSERT_TRUE(app.GetProfileBinary(L"Settings", L"Blob", &data, &size));
    ASSERT_EQ(sizeof bytes, size);
    EXPECT_EQ(0, memcmp(bytes, data, size));
    // The buffer belongs to the caller and is released with delete[].
    delete[] data;
    // A value of another type is not read as this one.
    EXPECT_EQ(5u, app.GetProfileInt(L"Settings", L"Name", 5));
    EXPECT_FALSE(app.GetProfileBinary(L"Settings", L"Count", &data, &size));
    // The pointer still held the address of the freed buffer, so null here shows that the failed
    // call reset it.
    EXPECT_EQ(nullptr, data);
    // The values live where MFC puts them.
    HKEY hKey = NULL;
    ASSERT_EQ(ERROR_SUCCESS, RegOpenKeyExW(HKEY_CURRENT_USER, L"Software\\Vendor\\Layer Test Title\\Settings", 0,
                                           KEY_READ, &hKey));
    RegCloseKey(hKey);
    // A null value removes the entry, and the next read falls back to its default.
    EXPECT_TRUE(app.WriteProfileString(L"Settings", L"Name", NULL));
    EXPECT_EQ(CString(L"gone"), app.GetProfileString(L"Settings", L"Name", L"gone"));
    // A null entry name removes the whole section. Count was not touched by the step before, so
    // getting the default 9 proves it went too.
    EXPECT_TRUE(app.WriteProfileString(L"Settings", NULL, NULL));
    EXPECT_EQ(9u, app.GetProfileInt(L"Settings", L"Count", 9));
}

TEST_F(WizardAppTest, ProfileSettingsRoundTripInTheIniFile) {
    ScratchDir dir;
    WizardApp app;
    CString ini = dir.File(L"app.ini");
    // No registry key is set here, so the profile calls treat this name as the path of an INI
    // file.
    app.m_pszProfileName = ini;
    EXPECT_TRUE(app.WriteProfileInt(L"Window", L"Left", 42));
    EXPECT_EQ(42u, app.GetProfileInt(L"Window", L"Left", 0));
    BYTE bytes[] = {0x12, 0xAB};
    EXPECT_TRUE(app.WriteProfileBinary(L"Window", L"Place", bytes, sizeof bytes));
    // Each byte becomes two letters counted from A, low half first: 0x12 gives C (2) and B (1),
    // 0xAB gives L (11) and K (10).
    EXPECT_EQ(CString(L"CBLK"), app.GetProfileString(L"Window", L"Place"));
    LPBYTE data = NULL;
    UINT size = 0;
    ASSERT_TRUE(app.GetProfileBinary(L"Window", L"Place", &data, &size));
    ASSERT_EQ(2u, size);
    EXPECT_EQ(0xAB, data[1]);
    delete[] data;
    // Text that is no encoding of bytes is no value.
    app.WriteProfileString(L"Window", L"Bad", L"zz");
    EXPECT_FALSE(app.GetProfileBinary(L"Window", L"Bad", &data, &size));
    // Must be written before LoadStdProfileSettings, which reads the number into
    // m_nNumPreviewPages.
    app.WriteProfileInt(L"Settings", L"PreviewPages", 2);
    app.LoadStdProfileSettings();
    EXPECT_EQ(2u, app.m_nNumPreviewPages);
}

TEST_F(WizardAppTest, MessageBoxesGetTheDefaultIconOfTheirButtons) {
    WizardApp app;
    app.m_pszAppName = L"Boxed";
    // Yes/No boxes get the question mark and OK boxes the exclamation mark. Retry/Cancel gets no
    // icon, and an icon given by the caller is kept.
    struct Case { UINT type, expected; } cases[] = {
        {MB_OK, MB_OK | MB_ICONEXCLAMATION},
        {MB_OKCANCEL, MB_OKCANCEL | MB_ICONEXCLAMATION},
        {MB_YESNO, MB_YESNO | MB_ICONQUESTION},
        {MB_YESNOCANCEL, MB_YESNOCANCEL | MB_ICONQUESTION},
        {MB_RETRYCANCEL, MB_RETRYCANCEL},
        {MB_YESNO | MB_ICONSTOP, MB_YESNO | MB_ICONSTOP},
    };
    for (const Case& c : cases) AfxMessageBox(L"text", c.type);
    // A fatal check, because the loop below indexes g_boxTypes by case number.
    ASSERT_EQ(std::size(cases), g_boxTypes.size());
    for (size_t i = 0; i < std::size(cases); ++i) EXPECT_EQ(cases[i].expected, g_boxTypes[i]) << i;
    EXPECT_EQ(CString(L"Boxed"), g_boxCaptions[0]);
}

class CountingApp : public WizardApp {
public:
    int m_calls = 0;
    // Returns IDCANCEL where RecordBox returns IDOK, so the result alone tells which of the two
    // answered.
    int DoMessageBox(LPCTSTR, UINT, UINT) override { ++m_calls; return IDCANCEL; }
};

TEST_F(WizardAppTest, AfxMessageBoxGoesThroughTheApplicationsDoMessageBox) {
    CountingApp app;
    EXPECT_EQ(IDCANCEL, AfxMessageBox(L"one"));
    // The unsigned argument selects the overload that takes a string id, which must reach the same
    // override.
    EXPECT_EQ(IDCANCEL, AfxMessageBox(100u));
    EXPECT_EQ(2, app.m_calls);
    EXPECT_TRUE(g_boxTypes.empty());
}

TEST_F(WizardAppTest, StandardIconsAndCursorsLoadAndMissingOnesAreNull) {
    WizardApp app;
    EXPECT_NE(nullptr, app.LoadStandardIcon(IDI_APPLICATION));
    EXPECT_NE(nullptr, app.LoadStandardCursor(IDC_ARROW));
    EXPECT_NE(nullptr, app.LoadOEMCursor(32512 /* OCR_NORMAL */));
    EXPECT_EQ(nullptr, app.LoadIcon(0x7777u));
    EXPECT_EQ(nullptr, app.LoadCursor(L"NoSuchCursor"));
}

TEST_F(WizardAppTest, BothHandlerFormsAndTheRangeUpdateSignatureRoute) {
    WizardDlg dlg;
    ASSERT_TRUE(MakeDialog(dlg));
    dlg.m_hIcon = ::LoadIconW(NULL, IDI_APPLICATION);
    EXPECT_EQ((LRESULT)dlg.m_hIcon, dlg.SendMessage(WM_QUERYDRAGICON));
    // A click carries the control's handle in lParam, while the menu command after it has zero
    // there; both arrive as WM_COMMAND.
    dlg.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_BUTTON, BN_CLICKED), (LPARAM)dlg.GetDlgItem(IDC_BUTTON)->m_hWnd);
    dlg.SendMessage(WM_COMMAND, ID_APP_EXIT, 0);
    EXPECT_EQ(1, dlg.m_clicks);
    EXPECT_EQ(1, dlg.m_exits);
    // Runs one id past the mapped range, and the list compared below must not contain it.
    for (UINT id = ID_RANGE_FIRST; id <= ID_RANGE_FIRST + 3; ++id) {
        CCmdUI ui;
        ui.m_nID = id;
        ui.DoUpdate(&dlg, FALSE);
    }
    EXPECT_EQ((std::vector<UINT>{ID_RANGE_FIRST, ID_RANGE_FIRST + 1, ID_RANGE_FIRST + 2}), dlg.m_updated);
    dlg.DestroyWindow();
}

TEST_F(WizardAppTest, DialogExPaintsItsBackgroundColourAndImage) {
    WizardDlg dlg;
    ASSERT_TRUE(MakeDialog(dlg));
    dlg.SetBackgroundColor(RGB(10, 20, 30), FALSE);
    Surface surface(100, 60);
    dlg.DrawBackground(surface.DC(), CRect(0, 0, 100, 60));
    // 100 by 60 pixels, so the count matches only if the colour covers the whole surface.
    EXPECT_EQ(100 * 60, surface.Count(RGB(10, 20, 30)));
    // An 8x8 red image in the bottom right corner.
    Surface image(8, 8, RGB(255, 0, 0));
    // Made compatible with the surface's DC, because a new memory DC holds a monochrome bitmap and
    // would yield a monochrome copy.
    HBITMAP hBitmap = ::CreateCompatibleBitmap(surface.DC()->m_hDC, 8, 8);
    {
        // The block ends the DC and its selection before the dialog draws the bitmap, since a
        // bitmap can be selected into one DC at a time.
        CDC mem;
        mem.CreateCompatibleDC(surface.DC());
        CSelectGuard select(&mem, (HGDIOBJ)hBitmap);
        mem.BitBlt(0, 0, 8, 8, image.DC(), 0, 0, SRCCOPY);
    }
    // TRUE hands the bitmap over to the dialog, which deletes it; FALSE leaves out the repaint.
    dlg.SetBackgroundImage(hBitmap, CDialogEx::BACKGR_BOTTOMRIGHT, TRUE, FALSE);
    dlg.DrawBackground(surface.DC(), CRect(0, 0, 100, 60));
    // The corner follows from the sizes: 100 - 8 = 92 and 60 - 8 = 52.
    EXPECT_EQ(CRect(92, 52, 100, 60), surface.Bounds(RGB(255, 0, 0)));
    // Labels draw on the background: transparent, with no brush of their own.
    CWnd* label = dlg.GetDlgItem(302);
    HDC hdc = ::GetDC(label->m_hWnd);
    HBRUSH brush = (HBRUSH)dlg.SendMessage(WM_CTLCOLORSTATIC, (WPARAM)hdc, (LPARAM)label->m_hWnd);
    EXPECT_EQ(TRANSPARENT, ::GetBkMode(hdc));
    EXPECT_EQ((HBRUSH)::GetStockObject(HOLLOW_BRUSH), brush);
    ::ReleaseDC(label->m_hWnd, hdc);
    dlg.DestroyWindow();
    // Counted after the first dialog's window is gone. The second dialog never gets a window, so
    // its destructor alone must free the image.
    int before = LiveGdiObjects();
    { WizardDlg other; other.SetBackgroundImage(::CreateBitmap(4, 4, 1, 32, NULL)); }
    EXPECT_EQ(before, LiveGdiObjects());
}

// The lines a recent wizard writes into InitInstance compile and do no harm.
TEST_F(WizardAppTest, NewerWizardInitInstanceLinesAreAccepted) {
    WizardApp app;
    CShellManager* pShellManager = new CShellManager;
    CMFCVisualManager::SetDefaultManager(RUNTIME_CLASS(CMFCVisualManagerWindows));
    // Runtime classes are compared by address.
    EXPECT_EQ(RUNTIME_CLASS(CMFCVisualManagerWindows), CMFCVisualManager::GetDefaultManager());
    if (pShellManager != nullptr) delete pShellManager;
    ControlBarCleanUp();
    EXPECT_EQ((DWORD)AFX_RESTART_MANAGER_SUPPORT_RESTART, app.m_dwRestartManagerSupportFlags);
    EXPECT_TRUE(app.Enable3dControls());
}

TEST_F(WizardAppTest, EnsureThrowsInvalidArgument) {
    // The return after the macro is reached just when the argument passes, so 1 means that nothing
    // was thrown.
    auto check = [](const void* p) { ENSURE_ARG(p != NULL); return 1; };
    EXPECT_EQ(1, check(this));
    EXPECT_TRUE(ThrowsInvalidArg([&] { check(NULL); }));
    // Resource scripts use these ids by number, so the values themselves are part of the contract.
    EXPECT_EQ(0xE141, ID_APP_EXIT);
    EXPECT_EQ(0xE000, AFX_IDS_APP_TITLE);
    EXPECT_EQ(0xE122, ID_EDIT_COPY);
}

}  // namespace
