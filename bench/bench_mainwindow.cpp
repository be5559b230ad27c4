// Start-up of a main window like the demo's (skinned title bar, menu bar with the
// run-time skin and language menus, status bar, statics, check boxes and buttons, the
// demo's "Default" skin) until its first complete paint, against a system-drawn
// dialog of the same size and controls. Run from the folder holding the demo's
// "Skin" folder (tools/bench does). Prints its figures; asserts nothing.
#include <ZuAppPref.h>
#include <ZuButton.h>
#include <ZuCheckBox.h>
#include <ZuMainDialog.h>
#include <ZuSkinMgr.h>
#include <ZuStatic.h>
#include "BenchClock.h"
#include "DialogTemplate.h"
#include <algorithm>
#include <stdio.h>
#include <vector>

namespace {

const int kRounds = 15;
const WORD kStatics[] = {100, 101, 102, 103, 104};
const WORD kChecks[] = {110, 111};
const WORD kButtons[] = {120, 121};

// The demo's main window content in one template: 330 x 200 dialog units.
DialogTemplate MainTemplate() {
    DialogTemplate t(L"Main window benchmark", WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN, 0, 330, 200);
    const wchar_t* texts[] = {L"Orvale Demo", L"Welcome to the Orvale demo host.", L"Interface language: English",
                              L"Skin: Default", L"Pick another skin or language from the menu."};
    for (int i = 0; i < 5; ++i) t.Add(0x82, kStatics[i], texts[i], SS_LEFT, 10, (short)(40 + i * 14), 292, 10);
    t.Add(0x80, kChecks[0], L"Play sounds", BS_AUTOCHECKBOX | WS_TABSTOP, 10, 112, 140, 12);
    t.Add(0x80, kChecks[1], L"Check for updates", BS_AUTOCHECKBOX | WS_TABSTOP, 10, 126, 140, 12);
    t.Add(0x80, kButtons[0], L"Apply", BS_PUSHBUTTON, 160, 150, 60, 16);
    t.Add(0x80, kButtons[1], L"Close", BS_PUSHBUTTON, 230, 150, 60, 16);
    return t;
}

HMENU MainMenu() {
    HMENU file = CreatePopupMenu();
    AppendMenuW(file, MF_STRING, 2100, L"E&xit");
    HMENU view = CreatePopupMenu();
    AppendMenuW(view, MF_STRING, 2103, L"&Skin");
    AppendMenuW(view, MF_STRING, 2104, L"&Language");
    AppendMenuW(view, MF_STRING, ID_ZU_CHOOSE_SKIN, L"&Choose skin...");
    HMENU help = CreatePopupMenu();
    AppendMenuW(help, MF_STRING, ID_ZU_HELP_ABOUT, L"&About...");
    HMENU bar = CreateMenu();
    AppendMenuW(bar, MF_POPUP, (UINT_PTR)file, L"&File");
    AppendMenuW(bar, MF_POPUP, (UINT_PTR)view, L"&View");
    AppendMenuW(bar, MF_POPUP, (UINT_PTR)help, L"&Help");
    return bar;
}

class BenchMain : public ZuMainDialog {
public:
    BenchMain() : ZuMainDialog(0, NULL) { SetInitWindowSize(560, 400); }
    BOOL OnInitDialog() override {
        BOOL result = ZuMainDialog::OnInitDialog();
        for (int i = 0; i < 5; ++i) m_statics[i].SubclassDlgItem(kStatics[i], this);
        for (int i = 0; i < 2; ++i) m_checks[i].SubclassDlgItem(kChecks[i], this);
        for (int i = 0; i < 2; ++i) m_buttons[i].SubclassDlgItem(kButtons[i], this);
        SetMenuBar(0);
        GetMenuBar()->GetMenu()->Attach(MainMenu());
        return result;
    }
    int LoadSkin(const wchar_t* folder) override {
        int result = ZuMainDialog::LoadSkin(folder);
        for (ZuButton& button : m_buttons)
            if (button.GetSafeHwnd()) LoadButtonSkin(button, L"button.bmp", TRUE, RGB(255, 0, 255));
        return result;
    }
    ZuStatic m_statics[5];
    ZuCheckBox m_checks[2];
    ZuButton m_buttons[2];
};

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

void Pump() {
    MSG msg;
    while (PeekMessageW(&msg, NULL, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
}

// Shows the window and waits for every paint it and its children have pending.
void FirstPaint(CWnd& wnd) {
    wnd.ShowWindow(SW_SHOW);
    wnd.UpdateWindow();
    wnd.RedrawWindow(NULL, NULL, RDW_UPDATENOW | RDW_ALLCHILDREN);
    GdiFlush();
}

double PlainStartMs(LPCDLGTEMPLATE tmpl) {
    double start = Now();
    CDialog plain;
    if (!plain.CreateIndirect(tmpl, NULL)) return -1;
    plain.MoveWindow(0, 0, 560, 400);
    plain.CenterWindow();
    FirstPaint(plain);
    double ms = (Now() - start) * 1000.0;
    plain.DestroyWindow();
    Pump();
    return ms;
}

// Milliseconds of each step of the skinned start, summed over the rounds.
double g_steps[4];

double SkinnedStartMs(LPCDLGTEMPLATE tmpl) {
    double start = Now();
    BenchMain main;
    if (!main.CreateIndirect(tmpl, NULL)) return -1;
    double created = Now();
    main.InitSkin();
    double skinned = Now();
    main.SetSkinMenu(0, 1, 0);
    main.SetLangMenu(0, 1, 1);
    double menus = Now();
    FirstPaint(main);
    double end = Now();
    const double steps[4] = {created - start, skinned - created, menus - skinned, end - menus};
    for (int i = 0; i < 4; ++i) g_steps[i] += steps[i] * 1000.0;
    double ms = (end - start) * 1000.0;
    main.DestroyWindow();
    Pump();
    return ms;
}

}  // namespace

int main() {
    g_skinMgr.SetSkinLibPath(g_pref.GetAppDir() + L"\\Skin");
    if (!g_skinMgr.LoadSkin(L"Default")) {
        printf("run from the folder that holds the demo's Skin\\Default (tools/bench does)\n");
        fflush(stdout);
        return 1;
    }
    DialogTemplate t = MainTemplate();
    std::vector<double> plain, skinned;
    // One start of each first, so that neither pays for the first loads of the DLLs.
    PlainStartMs(t.Get());
    SkinnedStartMs(t.Get());
    for (double& step : g_steps) step = 0;
    for (int i = 0; i < kRounds; ++i) {
        plain.push_back(PlainStartMs(t.Get()));
        skinned.push_back(SkinnedStartMs(t.Get()));
    }
    const double p = Median(plain), s = Median(skinned);
    printf("main window 560x400 with title bar, menu bar, status bar, 5 statics, 2 check boxes, 2 buttons\n");
    printf("start-up until the first complete paint (median of %d):\n", kRounds);
    printf("  system-drawn dialog:   %8.3f ms (baseline)\n", p);
    printf("  skinned main dialog:   %8.3f ms  ratio %.2f (target <= 1.5: %s)\n", s, p > 0 ? s / p : 0.0,
           p > 0 && s / p <= 1.5 ? "met" : "missed");
    printf("    of which (mean) creation %.3f ms, skin %.3f ms, menus %.3f ms, first paint %.3f ms\n",
           g_steps[0] / kRounds, g_steps[1] / kRounds, g_steps[2] / kRounds, g_steps[3] / kRounds);
    fflush(stdout);
    return 0;
}
