// The demo host's main window.
#include "DemoDialog.h"
#include "resource.h"

BEGIN_MESSAGE_MAP(DemoDialog, ZuSkinDialog)
    ON_WM_CLOSE()
    ON_COMMAND(ID_FILE_EXIT, OnExit)
    ON_COMMAND_RANGE(ID_FILE_RECENT1, ID_FILE_RECENT2, OnRecent)
    ON_COMMAND_RANGE(ID_SKIN_FIRST, ID_SKIN_LAST, OnSkin)
    ON_COMMAND_RANGE(ID_LANGUAGE_FIRST, ID_LANGUAGE_LAST, OnLanguage)
END_MESSAGE_MAP()

DemoDialog::DemoDialog() : ZuSkinDialog(IDD_DEMO_MAIN, NULL) { SetMinWindowSize(420, 300); }

BOOL DemoDialog::CreateMain() { return Create(IDD_DEMO_MAIN, NULL); }

BOOL DemoDialog::OnInitDialog() {
    ZuSkinDialog::OnInitDialog();
    // The generated skin and language items are never missing translations.
    g_language.SetMissingIgnore(LST_MENU, ID_SKIN_FIRST, ID_SKIN_LAST);
    g_language.SetMissingIgnore(LST_MENU, ID_LANGUAGE_FIRST, ID_LANGUAGE_LAST);
    CreateMenuBar(IDR_DEMO_MENU);
    m_panel.CreatePanel(this);
    UpdateMenus();
    g_skinMgr.AddItem(this);
    return TRUE;
}

CString DemoDialog::SkinName() {
    ZuSkinInfo info(g_skinMgr.GetCurrentSkinPath());
    return info.GetName();
}

int DemoDialog::LoadSkin(const wchar_t* skinFolder) {
    // The main window reads its menu bar's alignment from the skin (the lookups read
    // the current skin.ini, already in memory).
    SetMenuBarAlignment(GetSkinInfo().GetInt(L"MenuBarAlignment", 1));
    int result = ZuSkinDialog::LoadSkin(skinFolder);
    if (m_panel.GetSafeHwnd()) {
        m_panel.LoadSkin(skinFolder);
        m_panel.UpdateStatusLines(SkinName());
    }
    PlaceChildren();
    return result;
}

void DemoDialog::PlaceChildren() {
    ZuSkinDialog::PlaceChildren();
    if (!m_panel.GetSafeHwnd()) return;
    CRect children;
    GetChildrenRect(&children);
    m_panel.SetWindowPos(NULL, children.left, children.top, children.Width(), children.Height(),
                         SWP_NOZORDER | SWP_NOACTIVATE);
}

void DemoDialog::RefreshLanguage() {
    ZuSkinDialog::RefreshLanguage();
    m_panel.RefreshLanguage();
    UpdateMenus();
    m_panel.UpdateStatusLines(SkinName());
}

void DemoDialog::UpdateMenus() {
    BuildSkinMenu();
    BuildLanguageMenu();
    g_language.TranslateMenu(GetMenuBar()->GetMenu(), IDR_DEMO_MENU, TRUE);
    GetMenuBar()->UpdateMenuData();
    PlaceChildren();
}

void DemoDialog::BuildSkinMenu() {
    CMenu* popup = GetMenuBar()->GetSubMenu(1);
    if (!popup) return;
    while (popup->GetMenuItemCount() > 0) popup->DeleteMenu(0, MF_BYPOSITION);
    int count = g_skinMgr.LoadSkinList();
    for (int i = 0; i < count && ID_SKIN_FIRST + i <= ID_SKIN_LAST; ++i) {
        ZuSkinInfo info;
        info.SetLanguage(&g_language);
        if (!info.Load(g_skinMgr.GetSkinPath(i))) continue;  // skins without a name are not offered
        UINT flags = MF_STRING;
        if (g_skinMgr.GetSkinPath(i).CompareNoCase(g_skinMgr.GetCurrentSkinPath()) == 0) flags |= MF_CHECKED;
        popup->AppendMenu(flags, ID_SKIN_FIRST + i, info.GetName());
    }
}

void DemoDialog::BuildLanguageMenu() {
    CMenu* popup = GetMenuBar()->GetSubMenu(2);
    if (!popup) return;
    while (popup->GetMenuItemCount() > 0) popup->DeleteMenu(0, MF_BYPOSITION);
    DWORD count = g_language.GetNumLanguageStrings();
    for (DWORD i = 0; i < count && ID_LANGUAGE_FIRST + i <= ID_LANGUAGE_LAST; ++i) {
        CString name = g_language.GetLanguageString(i);
        UINT flags = MF_STRING;
        if (name.CompareNoCase(g_language.GetLanguage()) == 0) flags |= MF_CHECKED;
        popup->AppendMenu(flags, ID_LANGUAGE_FIRST + i, name);
    }
}

void DemoDialog::SelectLanguage(int index) {
    if (index < 0 || index >= (int)g_language.GetNumLanguageStrings()) return;
    CString name = g_language.GetLanguageString(index);
    g_language.SetLanguage(name);
    g_pref.PutString(L"language", name);
    RefreshLanguage();
    // Skin files may have language variants.
    if (!g_skinMgr.GetCurrentSkin().IsEmpty()) g_skinMgr.LoadSkin(g_skinMgr.GetCurrentSkin());
}

void DemoDialog::SelectSkin(int index) {
    CString path = g_skinMgr.GetSkinPath(index);
    if (path.IsEmpty() || path.CompareNoCase(g_skinMgr.GetCurrentSkinPath()) == 0) return;
    if (g_skinMgr.LoadSkin(path)) g_pref.PutString(L"last_skin", g_skinMgr.GetCurrentSkin());
    UpdateMenus();
}

CString DemoDialog::CurrentNames() const { return g_skinMgr.GetCurrentSkin() + L"-" + g_language.GetLanguage(); }

void DemoDialog::OnExit() { PostMessage(WM_CLOSE); }

void DemoDialog::OnRecent(UINT) {}

void DemoDialog::OnCancel() {}

void DemoDialog::OnClose() { DestroyWindow(); }

void DemoDialog::PostNcDestroy() {
    g_skinMgr.RemoveItem(this);
    PostQuitMessage(0);
}

void DemoDialog::OnSkin(UINT id) { SelectSkin((int)(id - ID_SKIN_FIRST)); }

void DemoDialog::OnLanguage(UINT id) { SelectLanguage((int)(id - ID_LANGUAGE_FIRST)); }
