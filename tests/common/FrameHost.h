// A skinned host dialog as an application writes one, for the frame's handle-count
// test and its benchmark: N skinned push buttons, a menu bar with two drop-downs and
// a plain item, re-skinned on every skin load.
#pragma once

#include <ZuButton.h>
#include <ZuMenuBar.h>
#include <ZuSkinDialog.h>
#include <ZuSkinMgr.h>

// The menu bar holds control identifier 1.
const WORD kFirstFrameButton = 1001;

// "&File" { "&Open", separator, "&Save" }, "&Edit" { "Cu&t" }, "&Help" (no submenu).
inline HMENU BuildFrameMenu() {
    HMENU file = CreatePopupMenu();
    AppendMenuW(file, MF_STRING, 101, L"&Open");
    AppendMenuW(file, MF_SEPARATOR, 0, NULL);
    AppendMenuW(file, MF_STRING, 102, L"&Save");
    HMENU edit = CreatePopupMenu();
    AppendMenuW(edit, MF_STRING, 201, L"Cu&t");
    HMENU bar = CreateMenu();
    AppendMenuW(bar, MF_POPUP, (UINT_PTR)file, L"&File");
    AppendMenuW(bar, MF_POPUP, (UINT_PTR)edit, L"&Edit");
    AppendMenuW(bar, MF_STRING, 400, L"&Help");
    return bar;
}

template <int N>
class FrameDialog : public ZuSkinDialog {
public:
    ZuButton buttons[N];

    BOOL OnInitDialog() override {
        ZuSkinDialog::OnInitDialog();
        for (int i = 0; i < N; ++i) buttons[i].SubclassDlgItem(kFirstFrameButton + i, this);
        SetMenuBar(0);
        GetMenuBar()->GetMenu()->Attach(BuildFrameMenu());
        LoadSkin(g_skinMgr.GetCurrentSkinPath());
        return TRUE;
    }
    int LoadSkin(const wchar_t* skinFolder) override {
        int result = ZuSkinDialog::LoadSkin(skinFolder);
        if (GetMenuBar()->GetMenu()->GetSafeHmenu()) GetMenuBar()->RecalcCalcItemWidth(3, 18, 4, 2, 2);
        for (ZuButton& button : buttons)
            if (button.GetSafeHwnd()) LoadButtonSkin(button, L"button.bmp", TRUE, RGB(255, 0, 255));
        return result;
    }
};
