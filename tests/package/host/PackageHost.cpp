// A first skinned host: its application object on ZuDialogApp, its main window on
// ZuSkinDialog from its own template, the "Default" skin and English beside it.
// Prints what it found and exits with 0 when the skin, the language and the window
// all worked.
#include <Orvale.h>
#include <stdio.h>
#include "resource.h"

class HostDialog : public ZuSkinDialog {
public:
    HostDialog() : ZuSkinDialog(IDD_HOST) {}
};

class HostApp : public ZuDialogApp {
public:
    BOOL InitInstance() override;
    int ExitInstance() override { return m_result; }

protected:
    BOOL InitAppConst() override {
        static _AppInfo info;
        info[AI_COMPANY_NAME] = L"Package Host Makers";
        info[AI_PRODUCT_NAME] = L"Package Host";
        info[AI_PRODUCT_VERSION] = L"1.0";
        info[AI_PREF_KEY] = L"Software\\Package Host Makers\\Package Host\\Preferences";
        g_pref.SetAppInfo(&info);
        return TRUE;
    }

private:
    int m_result = 1;
};

HostApp theApp;

BOOL HostApp::InitInstance() {
    wchar_t exe[MAX_PATH] = {0};
    GetModuleFileNameW(NULL, exe, MAX_PATH);
    *wcsrchr(exe, L'\\') = 0;
    SetCurrentDirectoryW(exe);
    if (!ZuDialogApp::InitInstance()) return FALSE;
    g_skinMgr.SetSkinLibPath(g_pref.GetAppDir() + L"\\Skin");
    int skin = g_skinMgr.LoadSkin(L"Default");
    BOOL language = g_language.SetLanguage(L"English");

    HostDialog dialog;
    BOOL created = dialog.Create(IDD_HOST, NULL);
    if (created) {
        dialog.ShowWindow(SW_SHOW);
        dialog.UpdateWindow();
    }
    CString text;
    if (created) dialog.GetDlgItemText(IDC_HELLO, text);
    printf("skin=%d language=%d window=%d text=%ls\n", skin, language, created, (const wchar_t*)text);
    fflush(stdout);
    if (created) dialog.DestroyWindow();
    m_result = skin && language && created && text == L"Hello" ? 0 : 1;
    return FALSE;
}
