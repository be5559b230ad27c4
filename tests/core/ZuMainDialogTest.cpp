// The main dialog: placement saved and restored, the start-up skin's fallbacks, the
// skin and language menus built at run time and their commands, the status bar, the
// tray icon through the shell seam, the help and support commands, the stock dialogs
// and the title bar's system-menu states.
#include <ZuAboutDlg.h>
#include <ZuAppPref.h>
#include <GlobalHelper.h>
#include <ZuChooseSkinDlg.h>
#include <ZuHyperLink.h>
#include <ZuLanguage.h>
#include <ZuMainDialog.h>
#include <ZuSkinMgr.h>
#include <gtest/gtest.h>
#include "DialogTemplate.h"
#include "TestSupport.h"
#include <cstring>
#include <string>
#include <vector>

namespace {

// A copy of the fields of one shell call. The tip is copied into a string, so a later change to
// the dialog's own data cannot alter an earlier record.
struct TrayCall {
    DWORD message;
    DWORD size;
    UINT flags;
    std::wstring tip;
};
std::vector<TrayCall> g_tray;
// What the fake shell answers. A test sets it to FALSE to play a shell that refuses the icon, and
// SetUp puts it back to TRUE.
BOOL g_trayResult = TRUE;
// Records the call before answering, so refused calls are in g_tray too and count in the sizes and
// indices the tests check.
BOOL WINAPI FakeNotifyIcon(DWORD message, PNOTIFYICONDATAW data) {
    g_tray.push_back({message, data->cbSize, data->uFlags, data->szTip});
    return g_trayResult;
}
std::vector<UINT> g_tracked;
// Takes the place of the real tracking, which would wait for the user to choose. The identifier of
// the first item is enough to tell which menu was shown.
BOOL FakeTrack(CMenu* menu, UINT, int, int, CWnd*) {
    g_tracked.push_back(menu->GetMenuItemID(0));
    return TRUE;
}
std::vector<std::string> g_modal;
std::wstring g_aboutImage;
// Returns at once without showing the dialog. The type is found with dynamic_cast, and the about
// image is copied during the call, while the dialog object is sure to exist.
INT_PTR FakeRunModal(CDialog* dialog) {
    if (ZuAboutDlg* about = dynamic_cast<ZuAboutDlg*>(dialog)) {
        g_modal.push_back("about");
        g_aboutImage = about->m_strImagePath.GetString();
    } else if (dynamic_cast<ZuChooseSkinDlg*>(dialog)) {
        g_modal.push_back("chooser");
    }
    return IDOK;
}
std::vector<std::wstring> g_opened;
HINSTANCE WINAPI FakeShellExecute(HWND, LPCWSTR, LPCWSTR file, LPCWSTR, LPCWSTR, INT) {
    g_opened.push_back(file);
    // ShellExecute reports success with a value above 32, so 42 reads as a successful start.
    return (HINSTANCE)42;
}

// Identifiers of the two placeholder items in the View menu, which SetSkinMenu and SetLangMenu
// replace with popups.
const UINT kViewSkin = 500, kViewLanguage = 501;

class TestMain : public ZuMainDialog {
public:
    TestMain() : ZuMainDialog(0x65, NULL) { SetInitWindowSize(500, 360); }
    // Builds the host's menu once the base class has set the dialog up. Positions matter here:
    // View is popup 1 of the bar, with the skin placeholder at 0 and the language placeholder at
    // 1. Start passes these positions on, so adding or moving an item means changing its arguments
    // too.
    BOOL OnInitDialog() override {
        BOOL result = ZuMainDialog::OnInitDialog();
        HMENU view = CreatePopupMenu();
        AppendMenuW(view, MF_STRING, kViewSkin, L"&Skin");
        AppendMenuW(view, MF_STRING, kViewLanguage, L"&Language");
        AppendMenuW(view, MF_STRING, ID_ZU_CHOOSE_SKIN, L"&Choose skin...");
        HMENU file = CreatePopupMenu();
        AppendMenuW(file, MF_STRING, 2100, L"E&xit");
        HMENU bar = CreateMenu();
        AppendMenuW(bar, MF_POPUP, (UINT_PTR)file, L"&File");
        AppendMenuW(bar, MF_POPUP, (UINT_PTR)view, L"&View");
        // The menu bar has to be made before its CMenu can take a handle. Attach then hands over
        // the whole tree, since File and View belong to the bar they were appended to.
        SetMenuBar(0);
        GetMenuBar()->GetMenu()->Attach(bar);
        return result;
    }
};

class MainFixture : public ::testing::Test {
protected:
    // Puts the fakes in place before a dialog exists, then writes the skin and language files
    // before anything reads them. Tests that need other files add them afterwards.
    void SetUp() override {
        g_tray.clear(), g_tracked.clear(), g_modal.clear(), g_opened.clear();
        g_trayResult = TRUE;
        ZuMainDialog::s_pfnShellNotifyIcon = FakeNotifyIcon;
        ZuMainDialog::s_pfnTrackPopupMenu = FakeTrack;
        ZuMainDialog::s_pfnRunModal = FakeRunModal;
        ZuHyperLink::s_pfnShellExecute = FakeShellExecute;
        SetCurrentDirectoryW(m_dir.Path());
        m_info[AI_PRODUCT_NAME] = L"Main Test";
        m_info[AI_PREF_KEY] = L"Software\\Orvale Tests\\Main";
        m_info[AI_SUPPORT_URL] = L"https://www.example.com/support/";
        m_info[AI_HELP_URL] = L"https://www.example.com/help/";
        m_info[AI_COMPANY_FOLDER] = L"Maker";
        m_info[AI_PRODUCT_FOLDER] = L"Product";
        g_pref.SetAppInfo(&m_info);
        // The four skins differ in what the tests need: Alpha has a status bar, Broken has no name
        // and so stays out of the menu, Default is the first fallback, and Winter has a seasonal
        // name that is translated.
        Skin(L"Alpha", "[Main]\nName=Alpha\nStatusBarBg=status.bmp\nStatusBarHeight=25\n");
        Skin(L"Broken", "[Main]\nBgColor=0\n");
        Skin(L"Default", "[Main]\nName=Default\n");
        Skin(L"Winter", "[Main]\nName=Christmas2\n");
        ASSERT_TRUE(WriteFileBytes(m_dir.File(L"Skin\\Alpha\\status.bmp"),
                                   Bmp24File(10, 25, [](int, int) { return RGB(0, 99, 0); })));
        // The same entry has a different text in each file, so the text of the Winter item tells
        // which language the skin menu was built in.
        Language(L"English", L"#0BBD# \"Festive two\"\n");
        Language(L"Deutsch", L"#0BBD# \"Weihnachten zwei\"\n");
        g_language.Init(g_pref.GetAppDir(), L"English");
    }
    void TearDown() override {
        // The window may be gone already, because some tests close or destroy it. It is destroyed
        // while the fake shell is still in place, so the removal of a shown tray icon does not go
        // to the real shell.
        if (m_main && m_main->GetSafeHwnd()) m_main->DestroyWindow();
        delete m_main;
        ZuMainDialog::s_pfnShellNotifyIcon = ::Shell_NotifyIconW;
        ZuHyperLink::s_pfnShellExecute = ::ShellExecuteW;
    }
    void Skin(const wchar_t* folder, const char* ini) {
        ASSERT_TRUE(WriteFileBytes(m_dir.File(CString(L"Skin\\") + folder + L"\\skin.ini"), ini));
    }
    void Language(const wchar_t* name, const wchar_t* entries) {
        std::wstring text = std::wstring(L"LANGNAME=") + name + L"\nCODEPAGE=1252\n" + entries;
        ASSERT_TRUE(WriteUtf16File(m_dir.File(CString(L"lang\\") + name + L".lang"), text));
    }
    // Creates the dialog the way a host program does. A second call within a test plays a restart:
    // the old object is deleted, while the stored preferences remain. InitSkin comes before the
    // menus so that a skin is current when the skin menu sets its check mark.
    void Start() {
        delete m_main;
        m_main = new TestMain;
        ASSERT_TRUE(m_main->CreateIndirect(m_template.Get(), NULL));
        m_main->InitSkin();
        m_main->SetSkinMenu(0, 1, 0);
        m_main->SetLangMenu(0, 1, 1);
    }
    // An lParam of 0 and a zero high word make this look like a menu choice. SendMessage returns
    // after the handler has run, so the effects can be checked on the next line.
    void Command(UINT id) { m_main->SendMessage(WM_COMMAND, id, 0); }
    // A value that was never stored reads as an empty text, which is how the tests see that
    // nothing was written.
    CString Pref(const wchar_t* name) { return g_pref.GetString(name, NULL, L""); }
    // Item id -> text of the popup.
    std::vector<std::pair<UINT, CString>> Items(CMenu* popup) {
        std::vector<std::pair<UINT, CString>> items;
        // Goes by position, since the identifiers may have gaps. A null popup gives an empty list
        // instead of a crash, so the size check in the test reports it.
        for (UINT i = 0; popup && i < popup->GetMenuItemCount(); ++i) {
            CString text;
            popup->GetMenuString(i, text, MF_BYPOSITION);
            items.push_back({popup->GetMenuItemID((int)i), text});
        }
        return items;
    }
    // Looks a skin up by its folder, not by the name in its skin.ini, and counts skins that the
    // menu leaves out. The result is the offset from ID_ZU_SKIN_FIRST, or -1 when the folder is
    // not in the list.
    int SkinIndex(const wchar_t* folder) {
        for (int i = 0; i < g_skinMgr.GetSkinCount(); ++i)
            if (GlobalHelper::ZuUtilGetPathFileName(g_skinMgr.GetSkinPath(i)) == folder) return i;
        return -1;
    }
    // Declared first, so it is set up before the other members and undone after them.
    RegistrySandbox m_registry;
    ScratchDir m_dir;
    _AppInfo m_info;
    DialogTemplate m_template{L"Main", WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE, 0, 300, 200};
    // Owned by the fixture: Start deletes the previous dialog and TearDown the last one.
    TestMain* m_main = nullptr;
};

}  // namespace

TEST_F(MainFixture, FirstStartIsCentredAndAMaximisedRestartRestoresThePlacement) {
    Start();
    CRect window;
    m_main->GetWindowRect(&window);
    // The size comes from SetInitWindowSize in TestMain, not from the template.
    EXPECT_EQ(CSize(500, 360), window.Size());
    CRect screen;
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &screen, 0);
    // Both centres are rounded to whole pixels, so they may differ by one.
    EXPECT_LE(abs(window.CenterPoint().x - screen.CenterPoint().x), 1);
    EXPECT_TRUE(Pref(L"window_rect").IsEmpty());

    m_main->MoveWindow(30, 40, 520, 380);
    EXPECT_TRUE(Pref(L"window_rect").IsEmpty()) << "moving alone stores nothing";
    m_main->SendMessage(WM_SYSCOMMAND, SC_MAXIMIZE, 0);
    // The stored text holds edges, not a size: 30 + 520 = 550 and 40 + 380 = 420. It is the
    // placement from before the window was maximised.
    EXPECT_EQ(CString(L"30,40,550,420"), Pref(L"window_rect"));
    EXPECT_FALSE(m_main->GetEnableMoving());
    // Entry 1 of the title bar's system items changes its picture with the state: 3 while
    // maximised, 1 when restored.
    EXPECT_EQ(3, m_main->GetTitleBar()->GetSysMenuWnd()->m_arrSysMenuInfo[1].nPicId);
    m_main->SendMessage(WM_CLOSE);
    // The default is the opposite of the expected value here and at the end of the test, so a
    // missing value cannot pass for a stored one.
    EXPECT_EQ(1, g_pref.GetInt(L"maximumed", NULL, 0));

    Start();
    EXPECT_TRUE(m_main->m_bMaximized);
    // The window comes up maximised but keeps the earlier placement, which SC_RESTORE then brings
    // back.
    EXPECT_EQ(CRect(30, 40, 550, 420), m_main->m_rcRestore);
    m_main->SendMessage(WM_SYSCOMMAND, SC_RESTORE, 0);
    m_main->GetWindowRect(&window);
    EXPECT_EQ(CRect(30, 40, 550, 420), window);
    EXPECT_EQ(1, m_main->GetTitleBar()->GetSysMenuWnd()->m_arrSysMenuInfo[1].nPicId);
    m_main->SendMessage(WM_CLOSE);
    EXPECT_EQ(0, g_pref.GetInt(L"maximumed", NULL, 1));
}

TEST_F(MainFixture, StartUpSkinFallsBackToDefaultThenToAnyThatLoads) {
    g_pref.PutString(L"last_skin", L"Alpha");
    Start();
    EXPECT_EQ(CString(L"Alpha"), g_skinMgr.GetCurrentSkin());
    g_pref.PutString(L"last_skin", L"Gone");
    // InitSkin still returns 1 when the stored skin is missing and another one was loaded in its
    // place.
    EXPECT_EQ(1, m_main->InitSkin());
    EXPECT_EQ(CString(L"Default"), g_skinMgr.GetCurrentSkin());
    // Without its skin.ini the Default folder no longer loads, which leaves only the last
    // fallback.
    ASSERT_TRUE(DeleteFileW(m_dir.File(L"Skin\\Default\\skin.ini")));
    EXPECT_EQ(1, m_main->InitSkin());
    // Only checks that some other skin is current. Which one depends on the order of the search,
    // and the test does not fix that.
    EXPECT_FALSE(g_skinMgr.GetCurrentSkin().IsEmpty());
    EXPECT_NE(CString(L"Default"), g_skinMgr.GetCurrentSkin());
}

TEST_F(MainFixture, SkinMenuKeepsListIdentifiersAndTranslatesTheSeasonalName) {
    g_pref.PutString(L"last_skin", L"Alpha");
    Start();
    auto items = Items(m_main->GetSkinMenu());
    ASSERT_EQ(3u, items.size()) << "the skin without a name is not offered";
    for (const wchar_t* folder : {L"Alpha", L"Default", L"Winter"}) {
        // The identifier follows the position in the full skin list, so a skin that is left out
        // leaves a gap. If the list is Alpha, Broken, Default, Winter, the items have the offsets
        // 0, 2 and 3.
        const UINT id = ID_ZU_SKIN_FIRST + SkinIndex(folder);
        bool found = false;
        for (auto& item : items) found = found || item.first == id;
        EXPECT_TRUE(found) << folder;
    }
    const UINT broken = ID_ZU_SKIN_FIRST + SkinIndex(L"Broken");
    for (auto& item : items) EXPECT_NE(broken, item.first);
    const UINT winter = ID_ZU_SKIN_FIRST + SkinIndex(L"Winter");
    CString winterText;
    m_main->GetSkinMenu()->GetMenuString(winter, winterText, MF_BYCOMMAND);
    EXPECT_EQ(CString(L"Festive two"), winterText);
    const UINT alpha = ID_ZU_SKIN_FIRST + SkinIndex(L"Alpha");
    // GetMenuState returns several flags at once, so the check mark has to be masked out.
    EXPECT_EQ((UINT)MF_CHECKED, m_main->GetSkinMenu()->GetMenuState(alpha, MF_BYCOMMAND) & MF_CHECKED);
    // The popup sits where the placeholder was, with its text.
    CMenu* view = m_main->GetMenuBar()->GetSubMenu(1);
    // Comparing handles shows that the popup GetSkinMenu returns is the very one that hangs in the
    // View menu.
    EXPECT_EQ(m_main->GetSkinMenu()->GetSafeHmenu(), ::GetSubMenu(view->GetSafeHmenu(), 0));
    CString text;
    view->GetMenuString(0, text, MF_BYPOSITION);
    EXPECT_EQ(CString(L"&Skin"), text);

    // One choice has three effects: the skin is loaded, its folder is stored for the next start
    // and the check mark moves from Alpha to Winter.
    Command(winter);
    EXPECT_EQ(CString(L"Winter"), g_skinMgr.GetCurrentSkin());
    EXPECT_EQ(CString(L"Winter"), Pref(L"last_skin"));
    EXPECT_EQ((UINT)MF_CHECKED, m_main->GetSkinMenu()->GetMenuState(winter, MF_BYCOMMAND) & MF_CHECKED);
    EXPECT_EQ(0u, m_main->GetSkinMenu()->GetMenuState(alpha, MF_BYCOMMAND) & MF_CHECKED);

    // A marker value: any of the next three commands that stored a skin would overwrite it.
    g_pref.PutString(L"last_skin", L"untouched");
    Command(broken);
    Command(ID_ZU_SKIN_LAST);
    Command(winter);
    EXPECT_EQ(CString(L"untouched"), Pref(L"last_skin")) << "gaps, ids past the list and the current skin do nothing";
    EXPECT_EQ(CString(L"Winter"), g_skinMgr.GetCurrentSkin());
}

TEST_F(MainFixture, LanguageMenuChoosesStoresAndRebuildsBothMenus) {
    Start();
    auto items = Items(m_main->GetLangMenu());
    ASSERT_EQ(2u, items.size());
    // The position is looked up by text, so the test does not depend on the order in which the
    // language files are found.
    int german = -1;
    for (size_t i = 0; i < items.size(); ++i)
        if (items[i].second == L"Deutsch") german = (int)i;
    ASSERT_GE(german, 0);
    Command(ID_ZU_LANGUAGE_FIRST + german);
    EXPECT_EQ(CString(L"Deutsch"), Pref(L"language"));
    EXPECT_EQ((UINT)MF_CHECKED,
              m_main->GetLangMenu()->GetMenuState(ID_ZU_LANGUAGE_FIRST + german, MF_BYCOMMAND) & MF_CHECKED);
    CString winterText;
    m_main->GetSkinMenu()->GetMenuString(ID_ZU_SKIN_FIRST + SkinIndex(L"Winter"), winterText, MF_BYCOMMAND);
    EXPECT_EQ(CString(L"Weihnachten zwei"), winterText) << "the skin menu is rebuilt in the new language";

    // The marker shows that choosing the current language writes the preference again, unlike
    // choosing the current skin.
    g_pref.PutString(L"language", L"other");
    Command(ID_ZU_LANGUAGE_FIRST + german);
    EXPECT_EQ(CString(L"Deutsch"), Pref(L"language")) << "the checked language is stored again";
    g_pref.PutString(L"language", L"other");
    // There are two languages, so offset 150 names none and the marker has to survive.
    Command(ID_ZU_LANGUAGE_FIRST + 150);
    EXPECT_EQ(CString(L"other"), Pref(L"language")) << "an index past the list is ignored";
}

TEST_F(MainFixture, StatusBarTakesTheBottomOfTheChildrenArea) {
    g_pref.PutString(L"last_skin", L"Alpha");
    Start();
    EXPECT_EQ(25, m_main->m_nStatusBarHeight);
    EXPECT_NE((HBITMAP)NULL, m_main->GetStatusBar().GetBitmap());
    CRect children;
    m_main->GetChildrenRect(&children);
    CRect bar;
    m_main->GetStatusBar().GetWindowRect(&bar);
    // GetWindowRect gives screen coordinates, while the children area is in client coordinates.
    m_main->ScreenToClient(&bar);
    // The children area has already been shortened by the status bar, so the bar begins exactly
    // where that area ends.
    EXPECT_EQ(children.bottom, bar.top);
    EXPECT_EQ(25, bar.Height());
    EXPECT_EQ(children.left, bar.left);
    EXPECT_EQ(children.Width(), bar.Width());
    m_main->ShowStatusBar(FALSE);
    EXPECT_FALSE(m_main->GetStatusBar().IsWindowVisible());
}

TEST_F(MainFixture, TrayIconThroughTheShellAndItsMenu) {
    Start();
    EXPECT_EQ((DWORD)NOTIFYICONDATAW_V1_SIZE, m_main->GetTrayData().cbSize);
    EXPECT_EQ(m_main->m_hWnd, m_main->GetTrayData().hWnd);
    EXPECT_EQ((UINT)WM_ZU_TRAYNOTIFY, m_main->GetTrayData().uCallbackMessage);
    // The first version of the structure holds 64 characters of tip, so 80 are cut to 63 and the
    // terminating zero.
    m_main->TraySetToolTip(std::wstring(80, L't').c_str());
    EXPECT_EQ(63u, wcslen(m_main->GetTrayData().szTip));
    EXPECT_TRUE(m_main->TraySetIcon(LoadIconW(NULL, IDI_APPLICATION)));

    g_trayResult = FALSE;
    EXPECT_FALSE(m_main->TrayShow());
    EXPECT_FALSE(m_main->IsTrayShown()) << "a refusal leaves the state";
    g_trayResult = TRUE;
    EXPECT_TRUE(m_main->TrayShow());
    EXPECT_FALSE(m_main->TrayShow()) << "already shown";
    // The refused call and the accepted one make two. The third TrayShow returned before reaching
    // the shell.
    ASSERT_EQ(2u, g_tray.size());
    EXPECT_EQ((DWORD)NIM_ADD, g_tray[1].message);
    EXPECT_EQ((UINT)(NIF_MESSAGE | NIF_TIP | NIF_ICON), g_tray[1].flags);
    EXPECT_TRUE(m_main->TrayUpdate());
    EXPECT_EQ((DWORD)NIM_MODIFY, g_tray.back().message);

    // The wParam is the icon's identifier. The dialog's own icon is 1, so a message for 2 is
    // answered with 0 and opens no menu.
    EXPECT_EQ(0, m_main->SendMessage(WM_ZU_TRAYNOTIFY, 2, WM_RBUTTONDOWN)) << "another icon";
    // WM_NULL cannot be filtered by range: look through what is queued for the window.
    auto nullQueued = [&] {
        bool found = false;
        MSG msg;
        // Other messages are dispatched so that the window keeps working. The limit ends the loop
        // even if messages such as WM_PAINT keep coming.
        for (int i = 0; i < 200 && PeekMessageW(&msg, m_main->m_hWnd, 0, 0, PM_REMOVE); ++i) {
            if (msg.message == WM_NULL) found = true;
            else DispatchMessageW(&msg);
        }
        return found;
    };
    // Empties the queue first, so that a WM_NULL found later can only come from the tray menu.
    nullQueued();
    EXPECT_EQ(1, m_main->SendMessage(WM_ZU_TRAYNOTIFY, 1, WM_RBUTTONDOWN));
    ASSERT_EQ(1u, g_tracked.size());
    EXPECT_EQ((UINT)ID_ZU_TRAY_RESTORE, g_tracked[0]) << "the library's tray menu";
    EXPECT_TRUE(nullQueued()) << "a message follows the menu";
    CMenu* popup = m_main->m_trayMenu.GetSubMenu(0);
    // Asks for the default item by position: it is the first one, the restore command.
    EXPECT_EQ(0u, popup->GetDefaultItem(0, TRUE));

    // A double click restores the window and takes the icon away again.
    m_main->SendMessage(WM_ZU_TRAYNOTIFY, 1, WM_LBUTTONDBLCLK);
    EXPECT_FALSE(m_main->IsTrayShown());
    EXPECT_EQ((DWORD)NIM_DELETE, g_tray.back().message);
    m_main->TrayShow();
    const size_t before = g_tray.size();
    m_main->DestroyWindow();
    // Exactly one more call: destroying the window removes the icon once.
    ASSERT_EQ(before + 1, g_tray.size());
    EXPECT_EQ((DWORD)NIM_DELETE, g_tray.back().message) << "the icon goes with the window";
}

TEST_F(MainFixture, HelpSupportAboutAndChooserCommands) {
    Start();
    Command(ID_ZU_HELP_SUPPORT);
    Command(ID_ZU_HELP_CONTENTS);
    // Called directly, HtmlHelp opens the same address as the help command, which makes the third
    // record.
    m_main->HtmlHelp(0);
    ASSERT_EQ(3u, g_opened.size());
    EXPECT_EQ(L"https://www.example.com/support/", g_opened[0]);
    EXPECT_EQ(L"https://www.example.com/help/", g_opened[1]);
    EXPECT_EQ(L"https://www.example.com/help/", g_opened[2]);

    m_main->SetAboutImage(L"C:\\about.bmp");
    Command(ID_ZU_HELP_ABOUT);
    // The tray's About item opens the same dialog as the Help menu's, hence "about" twice in the
    // list.
    Command(ID_ZU_TRAY_ABOUT);
    Command(ID_ZU_CHOOSE_SKIN);
    EXPECT_EQ((std::vector<std::string>{"about", "about", "chooser"}), g_modal);
    EXPECT_EQ(L"C:\\about.bmp", g_aboutImage);

    // A plain CDialog would end on either of these commands.
    Command(IDOK);
    Command(IDCANCEL);
    EXPECT_TRUE(m_main->IsWindowVisible()) << "Enter and Escape do not close the main window";
    // The exit command posts WM_CLOSE rather than sending it. Taking the message out of the queue
    // keeps the window open for the check that follows.
    Command(ID_ZU_TRAY_EXIT);
    MSG close;
    EXPECT_TRUE(PeekMessageW(&close, m_main->m_hWnd, WM_CLOSE, WM_CLOSE, PM_REMOVE));

    CString folder = m_main->GetVupDestDir();
    // The expected ending has 15 characters: three backslashes, five letters and seven letters.
    EXPECT_EQ(CString(L"\\Maker\\Product\\"), folder.Right(15));
}

TEST_F(MainFixture, SystemMenuStatesFollowTheMaximisedState) {
    Start();
    // Asks the dialog's update handlers for a command's state without a real menu item. The value
    // stays -1 if no handler calls Enable, so that case is told apart from a disabled command.
    struct Probe : CCmdUI {
        int enabled = -1;
        void Enable(BOOL on) override { enabled = on ? 1 : 0; }
    };
    auto state = [&](UINT id) {
        Probe probe;
        probe.m_nID = id;
        // With FALSE, a command that has no handler is not disabled automatically and so cannot be
        // mistaken for one that the dialog disabled.
        probe.DoUpdate(m_main, FALSE);
        return probe.enabled;
    };
    EXPECT_EQ(0, state(SC_RESTORE));
    EXPECT_EQ(1, state(SC_MAXIMIZE));
    EXPECT_EQ(1, state(SC_SIZE));
    EXPECT_EQ(1, state(SC_CLOSE));
    m_main->SendMessage(WM_SYSCOMMAND, SC_MAXIMIZE, 0);
    EXPECT_EQ(1, state(SC_RESTORE));
    EXPECT_EQ(0, state(SC_MAXIMIZE));
    // A maximised window can be restored, minimised or closed, but not moved.
    EXPECT_EQ(0, state(SC_MOVE));
    EXPECT_EQ(1, state(SC_MINIMIZE));

    MSG syschar = {m_main->m_hWnd, WM_SYSCHAR, 'f', 0, 0, {0, 0}};
    // TRUE means that the dialog used the Alt+F key itself, as the mnemonic of File.
    EXPECT_TRUE(m_main->PreTranslateMessage(&syschar));
}

TEST_F(MainFixture, SkinAndLanguageSwitchesFromTheMenusKeepTheGdiObjectCount) {
    g_pref.PutString(L"last_skin", L"Alpha");
    Start();
    const UINT alpha = ID_ZU_SKIN_FIRST + SkinIndex(L"Alpha"), winter = ID_ZU_SKIN_FIRST + SkinIndex(L"Winter");
    // The two skins alternate because choosing the current skin does nothing. RDW_UPDATENOW paints
    // at once, so objects made during painting are counted too.
    auto cycle = [&] {
        Command(winter);
        Command(alpha);
        Command(ID_ZU_LANGUAGE_FIRST);
        m_main->RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    };
    cycle();
    const int before = LiveGdiObjects();
    for (int i = 0; i < 20; ++i) cycle();
    // The first cycle has filled the caches. A single object lost in each cycle would add 20, far
    // above the allowance of 2.
    EXPECT_LE(LiveGdiObjects(), before + 2);
    EXPECT_EQ(3u, Items(m_main->GetSkinMenu()).size()) << "the menus are rebuilt, not grown";
    EXPECT_EQ(2u, Items(m_main->GetLangMenu()).size());
    EXPECT_EQ(3u, m_main->GetMenuBar()->GetSubMenu(1)->GetMenuItemCount());
}

TEST_F(MainFixture, TranslatedLanguageItemsStillChooseByNameAndNoSkinMenuIsMadeUnasked) {
    // The English file renames both language items (menu entries 11000 and 11001).
    Language(L"English", L"#M2AF8# \"First language\"\n#M2AF9# \"Second language\"\n");
    // Reads the English file again, now that it has been rewritten.
    g_language.Init(g_pref.GetAppDir(), L"English");
    // The dialog is made by hand because Start would also build the skin menu, which this test
    // needs to be missing.
    m_main = new TestMain;
    ASSERT_TRUE(m_main->CreateIndirect(m_template.Get(), NULL));
    m_main->InitSkin();
    m_main->SetLangMenu(0, 1, 1);
    auto items = Items(m_main->GetLangMenu());
    ASSERT_EQ(2u, items.size());
    EXPECT_EQ(CString(L"First language"), items[0].second);
    // The menu texts are translated here, so the index has to come from the language list itself.
    int german = -1;
    for (DWORD i = 0; i < g_language.GetNumLanguageStrings(); ++i)
        if (g_language.GetLanguageString(i) == L"Deutsch") german = (int)i;
    ASSERT_GE(german, 0);

    Command(ID_ZU_LANGUAGE_FIRST + german);
    EXPECT_EQ(CString(L"Deutsch"), g_language.GetLanguage()) << "chosen by the list's name, not the menu text";
    EXPECT_EQ(CString(L"Deutsch"), Pref(L"language"));
    // The host built no skin menu: the refresh leaves the first item of the first popup alone.
    EXPECT_EQ(NULL, m_main->GetSkinMenu());
    CMenu* file = m_main->GetMenuBar()->GetSubMenu(0);
    ASSERT_TRUE(file);
    EXPECT_EQ(2100u, file->GetMenuItemID(0));

    // A seasonal name without a translation keeps the skin's own name.
    Skin(L"Summer", "[Main]\nName=Christmas7\n");
    // The folder was added while the dialog was running, and building the menu now has to find it.
    m_main->SetSkinMenu(0, 1, 0);
    CString summer;
    m_main->GetSkinMenu()->GetMenuString(ID_ZU_SKIN_FIRST + SkinIndex(L"Summer"), summer, MF_BYCOMMAND);
    EXPECT_EQ(CString(L"Christmas7"), summer);
}

namespace {
// The vtable slot of a virtual member function: under the Itanium C++ ABI the first
// word of the member pointer holds 1 + the slot's byte offset.
template <typename F>
ptrdiff_t SlotOf(F function) {
    // Such a pointer is two words, the function part and an adjustment of this. The check stops
    // the build where the layout is different.
    static_assert(sizeof(F) == 2 * sizeof(ptrdiff_t), "an Itanium member pointer");
    ptrdiff_t words[2];
    // Copying the bytes is the permitted way to read the pointer's representation.
    memcpy(words, &function, sizeof words);
    return words[0];
}
}  // namespace

TEST(ZuMainDialogSlots, AddedVirtualsFollowInTheirPublishedOrder) {
    // Listed in the order in which the class has to declare them. Derived classes that are already
    // built call through these offsets, so a virtual inserted or moved here would make them call
    // the wrong function.
    const ptrdiff_t slots[] = {
        SlotOf(&ZuMainDialog::OnLanguageSelection), SlotOf(&ZuMainDialog::OnSkinSelection),
        SlotOf(&ZuMainDialog::GetVupDestDir),       SlotOf(&ZuMainDialog::HandleUpdateResult),
        SlotOf(&ZuMainDialog::SmartCheckUpdate),    SlotOf(&ZuMainDialog::TrayRestore),
        SlotOf(&ZuMainDialog::TrayExit),            SlotOf(&ZuMainDialog::OnTrayLButtonDblClk),
        SlotOf(&ZuMainDialog::OnTrayRButtonDown),
    };
    // Offsets are multiples of the pointer size, so the added 1 shows in the lowest bit: an offset
    // of 16 is held as 17. An ordinary function's address is expected to be even.
    EXPECT_EQ(1, slots[0] & 1) << "a virtual function";
    EXPECT_LT(SlotOf(&ZuSkinDialog::RestoreWindow), slots[0]) << "after the skinned dialog's own";
    // Neighbouring slots are one pointer apart, so each value must be exactly that much above the
    // one before. A function added in between breaks the chain.
    for (size_t i = 1; i < sizeof slots / sizeof slots[0]; ++i)
        EXPECT_EQ(slots[i - 1] + (ptrdiff_t)sizeof(void*), slots[i]) << "slot " << i;
}
