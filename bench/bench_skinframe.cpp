// The skinned frame at 1024 x 768 with title bar, menu bar and twenty skinned buttons:
// milliseconds per full repaint against the same dialog unskinned, and per skin switch.
// Prints its figures; asserts nothing.
#include <ZuSkinMgr.h>
#include <ZuAppPref.h>
#include <ZuSkinDialog.h>
#include <ZuButton.h>
#include "BenchClock.h"
#include "DialogTemplate.h"
#include "FrameHost.h"
#include "TestFiles.h"
#include <stdio.h>
#include <string>
#include <vector>

namespace {

const int kButtons = 20;
const WORD kFirstButton = kFirstFrameButton;
const int kFrames = 50;
const int kSwitches = 50;
const int kRounds = 3;
// The folder names of the two skins, which LoadSkin also takes. SwitchMs alternates between them
// by index.
const wchar_t* const kSkinNames[2] = {L"A", L"B"};
// Has to list every file WriteSkin creates: one left behind would keep RemoveSkins from removing
// the folders.
const wchar_t* const kSkinFiles[] = {L"skin.ini", L"TitleBar.bmp", L"SysMenu.bmp", L"menubar.bmp", L"button.bmp",
                                     L"background.bmp"};

// An in-memory dialog template with a caption, a thick frame and four rows of push buttons.
// A 1024 x 768-sized frame with kButtons push buttons in four columns.
DialogTemplate FrameTemplate() {
    DialogTemplate t(L"Frame benchmark", WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_THICKFRAME | WS_SYSMENU, 0, 680, 470);
    for (int i = 0; i < kButtons; ++i) {
        wchar_t caption[32];
        swprintf(caption, 32, L"Button %d", i + 1);
        // Fills row by row, four to a row: i = 6 goes to column 2, row 1, at x = 320, y = 120 in
        // dialog units.
        t.Add(0x80, (WORD)(kFirstButton + i), caption, BS_PUSHBUTTON, (short)(20 + (i % 4) * 150),
              (short)(60 + (i / 4) * 60), 80, 20);
    }
    return t;
}

// A bitmap whose every column and row has its own shade of the base colour.
std::string Bitmap(int w, int h, COLORREF base) {
    return Bmp24File(w, h, [=](int x, int y) {
        // Each channel wraps at 256. With base RGB(0, 60, 200), the pixel at x = 10, y = 5 is
        // RGB(30, 70, 205).
        return RGB((GetRValue(base) + 3 * x) & 0xFF, (GetGValue(base) + 2 * y) & 0xFF, (GetBValue(base) + y) & 0xFF);
    });
}

// Returns false at the first file that can't be written and skips the rest. A folder that couldn't
// be created shows up the same way, through the first write into it.
bool WriteSkin(const CString& folder, const wchar_t* name, COLORREF base, int titleHeight) {
    CreateDirectoryW(folder, NULL);
    char ini[1024];
    snprintf(ini, sizeof ini,
             "[Main]\nName=%ls\nBackground=background.bmp\nBgMode=0\nBgHSplitter=20\nBgVSplitter=20\n"
             "BorderWidth=2\nMenuBarAlignment=2\nButtonTextColor_Up=0x203040\n"
             "[Caption]\nTitleBarImage=TitleBar.bmp\nBgHSplitter=12\nBgVSplitter=30\nTextOffset=28\n"
             "TextColor=0xFFFFFF\nFontName=Tahoma\nFontSize=90\nFontWeight=700\n"
             "[Menu]\nAutoWidth=1\nItemLeft=4\nItemHeight=18\nBgVSplitter=10\nTextColor=0x102030\n"
             "FontName=Tahoma\nFontSize=90\n[PopupMenu]\nFontName=Tahoma\nFontSize=90\n",
             name);
    return WriteFileBytes(folder + L"\\skin.ini", ini) &&
           WriteFileBytes(folder + L"\\TitleBar.bmp", Bitmap(80, titleHeight, base)) &&
           WriteFileBytes(folder + L"\\SysMenu.bmp", Bitmap(64, 42, base)) &&
           WriteFileBytes(folder + L"\\menubar.bmp", Bitmap(60, 24, base)) &&
           WriteFileBytes(folder + L"\\button.bmp", Bitmap(120, 4 * 30, base)) &&
           WriteFileBytes(folder + L"\\background.bmp", Bitmap(64, 64, base));
}

// Removes what the run left in its folder.
void RemoveSkins(const CString& root) {
    // Works from the inside out, since RemoveDirectoryW takes only empty folders. Missing files
    // merely make a delete fail, so this also serves after a half-written skin.
    for (const wchar_t* skin : kSkinNames) {
        CString folder = root + L"\\Skin\\" + skin;
        for (const wchar_t* file : kSkinFiles) DeleteFileW(folder + L"\\" + file);
        RemoveDirectoryW(folder);
    }
    RemoveDirectoryW(root + L"\\Skin");
    DeleteFileW(root + L"\\lang_miss.txt");  // the untranslated dialog's miss report
    RemoveDirectoryW(root);
}

// Handles what is queued and returns when nothing is left, so earlier messages don't fall into the
// next measurement.
void Pump() {
    MSG msg;
    while (PeekMessageW(&msg, NULL, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
}

const UINT kFullRepaint = RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW;

// Milliseconds per repaint of the window (by default with all its children).
double RepaintMs(CWnd& wnd, UINT flags = kFullRepaint) {
    wnd.RedrawWindow(NULL, NULL, flags);  // warm-up
    GdiFlush();
    double start = Now();
    for (int i = 0; i < kFrames; ++i) {
        wnd.RedrawWindow(NULL, NULL, flags);
        // Flushing in every frame charges each repaint with its own drawing, and no batch is left
        // over when the clock is read.
        GdiFlush();
    }
    return (Now() - start) * 1000.0 / kFrames;
}

struct SwitchTimes {
    double total, load, paint;  // milliseconds per switch
};

// From making the other skin current until every window has repainted, and the
// share of loading and of painting in it.
SwitchTimes SwitchMs(CWnd& wnd) {
    double load = 0, paint = 0;
    for (int i = 0; i < kSwitches; ++i) {
        double start = Now();
        // Skin A is current on entry, so the first switch loads B. kSwitches is even, so the last
        // one loads A again and the next round starts the same way; with an odd count its first
        // switch would reload the current skin.
        g_skinMgr.LoadSkin(kSkinNames[(i + 1) % 2]);
        double loaded = Now();
        // No RDW_INVALIDATE here: this paints only what is already marked as needing it, so the
        // cost is that of the switch and not of a forced full repaint.
        wnd.RedrawWindow(NULL, NULL, RDW_UPDATENOW | RDW_ALLCHILDREN);
        GdiFlush();
        load += loaded - start;
        paint += Now() - loaded;
    }
    // The total is the sum of the two parts, turned from seconds for all switches into
    // milliseconds for one.
    return {(load + paint) * 1000.0 / kSwitches, load * 1000.0 / kSwitches, paint * 1000.0 / kSwitches};
}

}  // namespace

int main() {
    wchar_t temp[MAX_PATH];
    GetTempPathW(MAX_PATH, temp);
    CString root;
    // The process id keeps runs at the same time in separate folders, so one can't delete the
    // other's skins.
    root.Format(L"%sorvale_bench_skinframe_%lu", temp, GetCurrentProcessId());
    CreateDirectoryW(root, NULL);
    CreateDirectoryW(root + L"\\Skin", NULL);
    SetCurrentDirectoryW(root);  // before anything asks for the application folder
    g_skinMgr.SetSkinLibPath(g_pref.GetAppDir() + L"\\Skin");
    // Evaluated left to right: skin A is loaded only when both skins are completely written.
    if (!WriteSkin(root + L"\\Skin\\A", kSkinNames[0], RGB(0, 60, 200), 30) ||
        !WriteSkin(root + L"\\Skin\\B", kSkinNames[1], RGB(200, 90, 0), 26) || !g_skinMgr.LoadSkin(kSkinNames[0])) {
        printf("could not write or load the benchmark skins under %ls\n", root.GetString());
        fflush(stdout);
        RemoveSkins(root);
        return 1;
    }

    DialogTemplate frame = FrameTemplate();
    LPCDLGTEMPLATE tmpl = frame.Get();
    // Carries a failure past the clean-up below, so the temporary folder is removed on that path
    // too.
    int result = 0;
    {
        // The dialogs live in this inner block, so they are gone before their skin files are
        // deleted.
        CDialog plain;
        FrameDialog<kButtons> skinned;
        if (!plain.CreateIndirect(tmpl, NULL) || !skinned.CreateIndirect(tmpl, NULL)) {
            printf("could not create the dialogs\n");
            fflush(stdout);
            result = 1;
        } else {
            g_skinMgr.AddItem(&skinned);
            // The template is in dialog units, whose pixel size depends on the font; moving both
            // windows gives them exactly the same size.
            plain.MoveWindow(0, 0, 1024, 768);
            skinned.MoveWindow(0, 0, 1024, 768);
            Pump();
            double plainMs = 1e9, skinnedMs = 1e9, backgroundMs = 1e9;
            SwitchTimes best = {1e9, 0, 0};
            for (int round = 0; round < kRounds; ++round) {
                // Both windows sit at the same place on the screen, so one is hidden while the
                // other is measured.
                skinned.ShowWindow(SW_HIDE);
                plain.ShowWindow(SW_SHOW);
                Pump();
                double p = RepaintMs(plain);
                plain.ShowWindow(SW_HIDE);
                skinned.ShowWindow(SW_SHOW);
                Pump();
                double s = RepaintMs(skinned);
                // The dialog without its buttons, to show how much of the full repaint is its own.
                double b = RepaintMs(skinned, RDW_INVALIDATE | RDW_ERASE | RDW_NOCHILDREN | RDW_UPDATENOW);
                SwitchTimes w = SwitchMs(skinned);
                if (p < plainMs) plainMs = p;
                if (s < skinnedMs) skinnedMs = s;
                if (b < backgroundMs) backgroundMs = b;
                // Replaced as a whole, by total, so that the loading and painting figures come
                // from one round and add up to the total printed.
                if (w.total < best.total) best = w;
            }
            printf("1024x768 frame, title bar, menu bar, %d buttons (best of %d rounds):\n", kButtons, kRounds);
            printf("  full repaint, system-drawn dialog: %8.3f ms/frame (baseline)\n", plainMs);
            double ratio = plainMs > 0 ? skinnedMs / plainMs : 0.0;
            printf("  full repaint, skinned dialog:      %8.3f ms/frame  ratio %.2f (target <= 1.3: %s)\n", skinnedMs,
                   ratio, ratio <= 1.3 ? "met" : "missed");
            printf("    of which the dialog alone, no children: %.3f ms\n", backgroundMs);
            printf("  skin switch until repainted:       %8.3f ms  (target < 8: %s)\n", best.total,
                   best.total < 8.0 ? "met" : "missed");
            printf("    of which loading %.3f ms, painting %.3f ms\n", best.load, best.paint);
            fflush(stdout);
        }
        // Runs while the dialog still exists, so the skin manager isn't left with a pointer to a
        // destroyed object.
        g_skinMgr.RemoveItem(&skinned);
        if (skinned.CWnd::GetSafeHwnd()) skinned.DestroyWindow();
        if (plain.GetSafeHwnd()) plain.DestroyWindow();
    }
    // Windows won't remove a folder that is a process's current directory, so the run leaves it
    // first.
    SetCurrentDirectoryW(temp);
    RemoveSkins(root);
    return result;
}
