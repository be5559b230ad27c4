// The demo host: an application on ZuDialogApp with its application information,
// its skins and languages in folders beside it, and one main window.
//   OrvaleDemo.exe                      shows the window until it is closed
//   OrvaleDemo.exe /screenshots FOLDER  writes one PNG per skin and language, the skin
//                                       chooser, about, message box, shutdown countdown
//                                       and overwrite warning in every skin,
//                                       and the window after a restart; then exits
//   OrvaleDemo.exe /gallery OUT [SKIN...] the skin gallery (Gallery.h); then exits
#include <Orvale.h>
#include "DemoControlsPage.h"
#include "DemoDialog.h"
#include "DemoListPage.h"
#include "DemoMessageBox.h"
#include "Gallery.h"
#include "Screenshot.h"
#include "resource.h"
#include <stdio.h>
#include <memory>

class DemoApp : public ZuDialogApp {
public:
    BOOL InitInstance() override;
    int ExitInstance() override;

protected:
    BOOL InitAppConst() override;

private:
    int WriteScreenshots(const CString& folder);
    int WriteDialogShots(const CString& folder);
    int WriteRestartShot(const CString& folder);
    int WriteUpdateShot(const CString& folder);
    std::unique_ptr<DemoDialog> m_dialog;
    // Pages of their own beside the main window, owned by it.
    DemoControlsPage m_controls;
    DemoGallery m_gallery;
};

DemoApp theApp;

static const wchar_t* const kMakerUrl = L"https://www.example.com/orvale/";

BOOL DemoApp::InitAppConst() {
    static _AppInfo info;
    info[AI_COMPANY_FOLDER] = L"Orvale Samples";
    info[AI_COMPANY_NAME] = L"Orvale Samples";
    info[AI_COMPANY_REGKEY] = L"Software\\Orvale Samples";
    info[3] = L"Orvale Samples";
    info[AI_PRODUCT_NAME] = L"Orvale Demo";
    info[AI_PRODUCT_FOLDER] = L"OrvaleDemo";
    info[AI_PRODUCT_VERSION] = L"7.1.0.1";
    info[AI_PRODUCT_REGKEY] = L"Software\\Orvale Samples\\Orvale Demo";
    info[8] = L"Software\\Orvale Samples\\Orvale Demo\\Install";
    info[AI_PURCHASE_REGKEY] = L"Software\\Orvale Samples\\Orvale Demo\\Purchase";
    info[AI_PREF_KEY] = L"Software\\Orvale Samples\\Orvale Demo\\Preferences";
    // Per-language tables: 0 English, 1 Japanese, 2 French, 3 German, 4 Simplified
    // Chinese, 5 Spanish; the spare entries repeat English.
    static const wchar_t* const codes[AI_LANGUAGES] = {L"en", L"ja", L"fr", L"de", L"zh", L"es"};
    for (int i = 0; i < AI_LANGUAGES; ++i) {
        CString code = codes[i] ? codes[i] : L"en";
        info[AI_COMPANY_URL + i] = CString(kMakerUrl) + code + L"/";
        info[AI_PRODUCT_CODENAME + i] = L"orvale-demo";
        info[43 + i] = CString(kMakerUrl) + code + L"/news/";
        info[AI_SUPPORT_URL + i] = CString(kMakerUrl) + code + L"/support/";
        info[AI_SALES_URL + i] = CString(kMakerUrl) + code + L"/sales/";
        info[AI_HELP_URL + i] = CString(kMakerUrl) + code + L"/help/";
    }
    info[AI_PURCHASE_URL] = L"COMPANY_URL_LANGbuy.html?product=PRODUCT_CODENAME_LANG&version=PRODUCT_VERSION";
    info[AI_UPDATE_CHANNEL] = L"stable";
    g_pref.SetAppInfo(&info);
    return TRUE;
}

BOOL DemoApp::InitInstance() {
    // The application folder is the one holding the executable, whatever the
    // current directory was at launch.
    wchar_t exe[MAX_PATH] = {0};
    GetModuleFileNameW(NULL, exe, MAX_PATH);
    CString dir(exe);
    dir = dir.Left(dir.ReverseFind(L'\\'));
    SetCurrentDirectoryW(m_gallery.PrepareAppFolder(dir));
    CoInitializeEx(NULL, COINIT_APARTMENTTHREADED);

    ZuDialogApp::InitInstance();

    CString args(m_lpCmdLine ? m_lpCmdLine : L"");
    args.Trim();
    bool screenshots = args.Left(12).CompareNoCase(L"/screenshots") == 0 || m_gallery.Requested();
    if (screenshots) {
        // Screenshots always start from the built-in default skin and language, and
        // from the first-start placement.
        g_pref.PutString(L"last_skin", L"Default");
        g_pref.PutString(L"window_rect", L"");
        g_pref.PutInt(L"maximumed", 0);
    }
    m_dialog.reset(new DemoDialog);
    if (!m_dialog->CreateMain()) return FALSE;
    m_pMainWnd = m_dialog.get();
    m_controls.CreatePage(m_dialog.get());
    if (screenshots) {
        m_controls.PutAway();
        CString folder = args.Mid(12);
        folder.Trim();
        folder.Trim(L'"');
        int rc = m_gallery.Requested() ? m_gallery.Write(*m_dialog, m_controls)
                                       : WriteScreenshots(folder.IsEmpty() ? dir : folder);
        if (m_dialog->GetSafeHwnd()) {
            m_dialog->SetQuitOnClose(FALSE);
            m_dialog->DestroyWindow();
        }
        m_pMainWnd = NULL;
        CoUninitialize();
        m_msgCur.wParam = rc;
        return FALSE;
    }
    m_dialog->ShowWindow(m_nCmdShow);
    m_dialog->UpdateWindow();
    DemoListPage::Instance().CreatePage(m_dialog.get());
    return TRUE;  // run the message loop until the window closes
}

int DemoApp::ExitInstance() {
    m_dialog.reset();
    return ZuDialogApp::ExitInstance();
}

namespace {

void Report(int& failures, BOOL ok, const CString& path) {
    if (ok)
        wprintf(L"%ls\n", path.GetString());
    else
        wprintf(L"failed to write %ls\n", path.GetString());
    if (!ok) ++failures;
    fflush(stdout);
}

// Shows a modeless dialog, captures it with its frame, destroys it.
void ShotOf(int& failures, CDialog& dialog, const CString& path) {
    Report(failures, SaveRepaintedWindowPng(dialog.GetSafeHwnd(), path), path);
    dialog.DestroyWindow();
}

}  // namespace

int DemoApp::WriteScreenshots(const CString& folder) {
    CreateDirectoryW(folder, NULL);
    m_dialog->SetWindowPos(NULL, 60, 40, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_SHOWWINDOW);
    int failures = 0;
    int skins = g_skinMgr.LoadSkinList();
    for (int s = 0; s < skins; ++s) {
        m_dialog->SelectSkin(s);
        for (DWORD l = 0; l < g_language.GetNumLanguageStrings(); ++l) {
            m_dialog->SelectLanguage((int)l);
            m_dialog->SetForegroundWindow();
            SettleMessages();
            CString path;
            path.Format(L"%s\\demo-%s.png", folder.GetString(), m_dialog->CurrentNames().GetString());
            m_dialog->RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
            SettleMessages();
            Report(failures, SaveWindowPng(m_dialog->GetSafeHwnd(), path), path);
        }
        m_dialog->SelectLanguage(0);
        failures += WriteDialogShots(folder);
    }
    // The pages of their own after every capture of the main window, which they
    // would otherwise cover.
    for (int s = 0; s < skins; ++s) {
        m_dialog->SelectSkin(s);
        SettleMessages();
        CString listPath;
        listPath.Format(L"%s\\list-%s.png", folder.GetString(), g_skinMgr.GetCurrentSkin().GetString());
        Report(failures,
               DemoListPage::Instance().CreatePage(m_dialog.get()) &&
                   SaveWindowPng(DemoListPage::Instance().GetSafeHwnd(), listPath),
               listPath);
        CString controls = m_controls.WriteScreenshot(folder);
        Report(failures, !controls.IsEmpty(), controls.IsEmpty() ? folder + L"\\controls" : controls);
    }
    if (DemoListPage::Instance().GetSafeHwnd()) DemoListPage::Instance().ShowWindow(SW_HIDE);
    // The first skin once more, with the View menu and its run-time popups open.
    m_dialog->SelectSkin(0);
    m_dialog->SelectLanguage(0);
    SettleMessages();
    m_dialog->GetMenuBar()->DisplayMenu(DEMO_VIEW_MENU);
    SettleMessages();
    RECT area;
    m_dialog->GetWindowRect(&area);
    area.right += 160;
    area.bottom += 120;
    CString path;
    path.Format(L"%s\\demo-%s-menu.png", folder.GetString(), m_dialog->CurrentNames().GetString());
    Report(failures, SaveScreenPng(area, path), path);
    m_dialog->CloseMenu();
    failures += WriteUpdateShot(folder);
    wprintf(m_dialog->PlayChime() ? L"sound: the chime plays\n" : L"sound: the chime could not be played\n");
    failures += WriteRestartShot(folder);
    // The next interactive start is on the default skin, the system's language and
    // the first-start placement.
    g_pref.PutString(L"last_skin", L"Default");
    g_pref.PutString(L"language", L"");
    g_pref.PutString(L"window_rect", L"");
    g_pref.PutInt(L"maximumed", 0);
    return failures ? 1 : 0;
}

// The skin chooser, the about box and a message box in the current skin.
int DemoApp::WriteDialogShots(const CString& folder) {
    int failures = 0;
    const CString skin = g_skinMgr.GetCurrentSkin();
    CString path;
    ZuChooseSkinDlg chooser(m_dialog.get());
    if (chooser.Create(IDD_ZU_CHOOSESKIN, m_dialog.get())) {
        path.Format(L"%s\\chooser-%s.png", folder.GetString(), skin.GetString());
        ShotOf(failures, chooser, path);
    }
    ZuAboutDlg about(m_dialog.get());
    if (about.Create(IDD_ZU_ABOUT, m_dialog.get())) {
        path.Format(L"%s\\about-%s.png", folder.GetString(), skin.GetString());
        ShotOf(failures, about, path);
    }
    DemoMessageBox box(m_dialog.get());
    if (box.CreateModeless()) {
        path.Format(L"%s\\message-%s.png", folder.GetString(), skin.GetString());
        ShotOf(failures, box, path);
    }
    // The shutdown countdown stopped at its start, and the overwrite warning.
    ZuShutDownDlg countdown(m_dialog.get());
    countdown.Shutdown();
    if (countdown.Create(IDD_ZU_SHUTDOWN, m_dialog.get())) {
        countdown.KillTimer(ZU_SHUTDOWN_TIMER);
        path.Format(L"%s\\shutdown-%s.png", folder.GetString(), skin.GetString());
        ShotOf(failures, countdown, path);
    }
    ZuFileExistWarningDlg overwrite(m_dialog.get());
    CString target = g_pref.GetAppDir() + L"\\Reports\\2026\\December\\Quarterly results of the demo.txt";
    overwrite.SetFileName(target);
    if (overwrite.Create(IDD_ZU_FILEEXIST, m_dialog.get())) {
        path.Format(L"%s\\overwrite-%s.png", folder.GetString(), skin.GetString());
        ShotOf(failures, overwrite, path);
    }
    return failures;
}

// The update check's worker against the update service that tools/demo starts on the
// loopback address (ORVALE_DEMO_UPDATE_URL); its answer is shown in the status bar.
int DemoApp::WriteUpdateShot(const CString& folder) {
    wchar_t url[512] = {0};
    if (!GetEnvironmentVariableW(L"ORVALE_DEMO_UPDATE_URL", url, 512) || !url[0]) {
        wprintf(L"update check skipped: no update service (ORVALE_DEMO_UPDATE_URL)\n");
        return 0;
    }
    _AppInfo info = g_pref.GetAppInfo();
    const CString channel = info[AI_UPDATE_CHANNEL];
    info[AI_UPDATE_CHANNEL] = url;
    g_pref.SetAppInfo(&info);
    m_dialog->SendMessage(WM_TIMER, ZU_TIMER_UPDATE_WORKER, 0);
    const BOOL answered = m_dialog->WaitForUpdateWorker(20000);
    // The command the worker posts would start the updater: taken from the queue here.
    MSG msg;
    bool newer = false;
    while (PeekMessageW(&msg, m_dialog->GetSafeHwnd(), WM_COMMAND, WM_COMMAND, PM_REMOVE))
        newer = newer || msg.wParam == ID_ZU_CHECK_UPDATE;
    m_dialog->GetStatusBar().SetWindowText(newer ? L"A newer version is available: " + CString(url)
                                                 : CString(L"No newer version"));
    info[AI_UPDATE_CHANNEL] = channel;
    g_pref.SetAppInfo(&info);
    int failures = answered && newer ? 0 : 1;
    if (failures) wprintf(L"update check failed against %ls\n", url);
    m_dialog->RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    SettleMessages();
    CString path = folder + L"\\demo-update.png";
    Report(failures, SaveWindowPng(m_dialog->GetSafeHwnd(), path), path);
    return failures;
}

// Closes the window at a placement of its own and starts it again: the new window
// comes back there.
int DemoApp::WriteRestartShot(const CString& folder) {
    int failures = 0;
    m_dialog->MoveWindow(120, 90, 600, 420);
    // Maximising stores the placement it will restore; closing stores the state.
    m_dialog->SendMessage(WM_SYSCOMMAND, SC_MAXIMIZE, 0);
    m_dialog->SendMessage(WM_SYSCOMMAND, SC_RESTORE, 0);
    m_dialog->SetQuitOnClose(FALSE);
    m_dialog->SendMessage(WM_CLOSE);
    SettleMessages();
    m_pMainWnd = NULL;
    m_dialog.reset(new DemoDialog);
    if (!m_dialog->CreateMain()) return 1;
    m_pMainWnd = m_dialog.get();
    m_dialog->ShowWindow(SW_SHOW);
    m_dialog->SetForegroundWindow();
    SettleMessages();
    m_dialog->RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    SettleMessages();
    CString path;
    path.Format(L"%s\\demo-restart-%s.png", folder.GetString(), g_pref.GetString(L"window_rect").GetString());
    path.Replace(L',', L'_');
    Report(failures, SaveWindowPng(m_dialog->GetSafeHwnd(), path), path);
    return failures;
}
