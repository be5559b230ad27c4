// The demo host: an application on ZuDialogApp with its application information,
// its skins and languages in folders beside it, and one main window.
//   OrvaleDemo.exe                      shows the window until it is closed
//   OrvaleDemo.exe /screenshots FOLDER  writes one PNG per skin and language, exits
#include <Orvale.h>
#include "DemoControlsPage.h"
#include "DemoDialog.h"
#include "Screenshot.h"
#include "DemoListPage.h"
#include <stdio.h>

class DemoApp : public ZuDialogApp {
public:
    BOOL InitInstance() override;

protected:
    BOOL InitAppConst() override;

private:
    void ChooseStartSkin();
    int WriteScreenshots(const CString& folder);
    DemoDialog m_dialog;
    DemoControlsPage m_controls;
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
    info[AI_PRODUCT_VERSION] = L"7.1.0";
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

// The last skin, else "Default", else the first skin that loads.
void DemoApp::ChooseStartSkin() {
    g_skinMgr.SetSkinLibPath(g_pref.GetAppDir() + L"\\Skin");
    CString last = g_pref.GetString(L"last_skin", NULL, L"");
    if (!last.IsEmpty() && g_skinMgr.LoadSkin(last)) return;
    if (g_skinMgr.LoadSkin(L"Default")) return;
    int count = g_skinMgr.LoadSkinList();
    for (int i = 0; i < count; ++i)
        if (g_skinMgr.LoadSkin(g_skinMgr.GetSkinPath(i))) return;
}

BOOL DemoApp::InitInstance() {
    // The application folder is the one holding the executable, whatever the
    // current directory was at launch.
    wchar_t exe[MAX_PATH] = {0};
    GetModuleFileNameW(NULL, exe, MAX_PATH);
    CString dir(exe);
    dir = dir.Left(dir.ReverseFind(L'\\'));
    SetCurrentDirectoryW(dir);
    CoInitializeEx(NULL, COINIT_APARTMENTTHREADED);

    ZuDialogApp::InitInstance();

    CString args(m_lpCmdLine ? m_lpCmdLine : L"");
    args.Trim();
    bool screenshots = args.Left(12).CompareNoCase(L"/screenshots") == 0;
    if (screenshots) {
        // Screenshots always start from the built-in default skin and language.
        g_pref.PutString(L"last_skin", L"Default");
    }
    if (!m_dialog.CreateMain()) return FALSE;
    m_pMainWnd = &m_dialog;
    ChooseStartSkin();
    m_controls.CreatePage(&m_dialog);
    if (screenshots) {
        CString folder = args.Mid(12);
        folder.Trim();
        folder.Trim(L'"');
        int rc = WriteScreenshots(folder.IsEmpty() ? dir : folder);
        m_dialog.DestroyWindow();
        m_pMainWnd = NULL;
        CoUninitialize();
        m_msgCur.wParam = rc;
        return FALSE;
    }
    m_dialog.ShowWindow(m_nCmdShow);
    m_dialog.UpdateWindow();
    DemoListPage::Instance().CreatePage(&m_dialog);
    return TRUE;  // run the message loop until the window closes
}

int DemoApp::WriteScreenshots(const CString& folder) {
    CreateDirectoryW(folder, NULL);
    m_dialog.SetWindowPos(NULL, 60, 40, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_SHOWWINDOW);
    int failures = 0;
    auto report = [&](BOOL ok, const CString& path) {
        if (ok) wprintf(L"%ls\n", path.GetString());
        else wprintf(L"failed to write %ls\n", path.GetString());
        if (!ok) ++failures;
        fflush(stdout);
    };
    auto settle = [] {
        MSG msg;
        while (PeekMessageW(&msg, NULL, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
    };
    int skins = g_skinMgr.LoadSkinList();
    for (int s = 0; s < skins; ++s) {
        m_dialog.SelectSkin(s);
        for (DWORD l = 0; l < g_language.GetNumLanguageStrings(); ++l) {
            m_dialog.SelectLanguage((int)l);
            m_dialog.SetForegroundWindow();
            settle();
            CString path;
            path.Format(L"%s\\demo-%s.png", folder.GetString(), m_dialog.CurrentNames().GetString());
            m_dialog.Panel().RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
            settle();
            report(SaveWindowPng(m_dialog.GetSafeHwnd(), path), path);
        }
        CString listPath;
        listPath.Format(L"%s\\list-%s.png", folder.GetString(), m_dialog.CurrentNames().GetString());
        report(DemoListPage::Instance().CreatePage(&m_dialog) && SaveWindowPng(DemoListPage::Instance().GetSafeHwnd(), listPath), listPath);
        CString controls = m_controls.WriteScreenshot(folder);
        report(!controls.IsEmpty(), controls.IsEmpty() ? folder + L"\\controls" : controls);
    }
    // The first skin once more, with the first drop-down menu open.
    m_dialog.SelectSkin(0);
    m_dialog.SelectLanguage(0);
    settle();
    m_dialog.GetMenuBar()->DisplayMenu(0);
    settle();
    RECT area;
    m_dialog.GetWindowRect(&area);
    area.right += 160;
    area.bottom += 120;
    CString path;
    path.Format(L"%s\\demo-%s-menu.png", folder.GetString(), m_dialog.CurrentNames().GetString());
    report(SaveScreenPng(area, path), path);
    m_dialog.CloseMenu();
    // The next interactive start is on the default skin and the system's language.
    g_pref.PutString(L"last_skin", L"Default");
    g_pref.PutString(L"language", L"");
    return failures ? 1 : 0;
}
