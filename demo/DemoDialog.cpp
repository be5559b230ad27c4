// The demo host's main window.
#include "DemoDialog.h"
#include "resource.h"

BEGIN_MESSAGE_MAP(DemoDialog, CDialog)
    ON_WM_ERASEBKGND()
    ON_WM_CTLCOLOR()
    ON_COMMAND(ID_FILE_EXIT, OnExit)
    ON_COMMAND_RANGE(ID_SKIN_FIRST, ID_SKIN_LAST, OnSkin)
    ON_COMMAND_RANGE(ID_LANGUAGE_FIRST, ID_LANGUAGE_LAST, OnLanguage)
END_MESSAGE_MAP()

DemoDialog::DemoDialog() : CDialog(IDD_DEMO_MAIN) {
    m_bgColor = GetSysColor(COLOR_BTNFACE);
    m_textColor = GetSysColor(COLOR_BTNTEXT);
    m_titleColor = m_textColor;
}

DemoDialog::~DemoDialog() {}

BOOL DemoDialog::CreateMain() { return Create(IDD_DEMO_MAIN, NULL); }

BOOL DemoDialog::OnInitDialog() {
    CDialog::OnInitDialog();
    m_menu.Attach(::GetMenu(GetSafeHwnd()));
    // The generated skin and language items are never missing translations.
    g_language.SetMissingIgnore(LST_MENU, ID_SKIN_FIRST, ID_SKIN_LAST);
    g_language.SetMissingIgnore(LST_MENU, ID_LANGUAGE_FIRST, ID_LANGUAGE_LAST);
    SetWnd(GetSafeHwnd());
    g_skinMgr.AddItem(this);
    m_skin.SetLanguage(&g_language);
    Retranslate();
    return TRUE;
}

void DemoDialog::Retranslate() {
    g_language.InitDialogStrings(this, IDD_DEMO_MAIN);
    BuildSkinMenu();
    BuildLanguageMenu();
    g_language.TranslateMenu(&m_menu, IDR_DEMO_MENU, TRUE);
    DrawMenuBar();
    UpdateStatusLines();
}

void DemoDialog::UpdateStatusLines() {
    CString language = g_language.GetString(IDS_DEMO_LANGUAGE_LINE);
    CString shown = g_language.GetLanguageName();
    language.Replace(L"%s", shown.IsEmpty() ? g_language.GetLanguage().GetString() : shown.GetString());
    SetDlgItemText(IDC_DEMO_LANGUAGE_LINE, language);
    CString skin = g_language.GetString(IDS_DEMO_SKIN_LINE);
    skin.Replace(L"%s", m_skin.GetName());
    SetDlgItemText(IDC_DEMO_SKIN_LINE, skin);
    // The texts are transparent: the background under them is painted again.
    RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

void DemoDialog::BuildSkinMenu() {
    HMENU popup = ::GetSubMenu(m_menu.GetSafeHmenu(), 1);
    while (::GetMenuItemCount(popup) > 0) ::DeleteMenu(popup, 0, MF_BYPOSITION);
    int count = g_skinMgr.LoadSkinList();
    for (int i = 0; i < count && ID_SKIN_FIRST + i <= ID_SKIN_LAST; ++i) {
        ZuSkinInfo info;
        info.SetLanguage(&g_language);
        if (!info.Load(g_skinMgr.GetSkinPath(i))) continue;  // skins without a name are not offered
        UINT flags = MF_STRING;
        if (g_skinMgr.GetSkinPath(i).CompareNoCase(g_skinMgr.GetCurrentSkinPath()) == 0) flags |= MF_CHECKED;
        ::AppendMenuW(popup, flags, ID_SKIN_FIRST + i, info.GetName());
    }
}

void DemoDialog::BuildLanguageMenu() {
    HMENU popup = ::GetSubMenu(m_menu.GetSafeHmenu(), 2);
    while (::GetMenuItemCount(popup) > 0) ::DeleteMenu(popup, 0, MF_BYPOSITION);
    DWORD count = g_language.GetNumLanguageStrings();
    for (DWORD i = 0; i < count && ID_LANGUAGE_FIRST + i <= ID_LANGUAGE_LAST; ++i) {
        CString name = g_language.GetLanguageString(i);
        UINT flags = MF_STRING;
        if (name.CompareNoCase(g_language.GetLanguage()) == 0) flags |= MF_CHECKED;
        ::AppendMenuW(popup, flags, ID_LANGUAGE_FIRST + i, name);
    }
}

void DemoDialog::SelectLanguage(int index) {
    if (index < 0 || index >= (int)g_language.GetNumLanguageStrings()) return;
    CString name = g_language.GetLanguageString(index);
    g_language.SetLanguage(name);
    g_pref.PutString(L"language", name);
    // Skin files may have language variants.
    if (!g_skinMgr.GetCurrentSkin().IsEmpty()) g_skinMgr.LoadSkin(g_skinMgr.GetCurrentSkin());
    Retranslate();
}

void DemoDialog::SelectSkin(int index) {
    CString path = g_skinMgr.GetSkinPath(index);
    if (path.IsEmpty() || path.CompareNoCase(g_skinMgr.GetCurrentSkinPath()) == 0) return;
    if (g_skinMgr.LoadSkin(path)) g_pref.PutString(L"last_skin", g_skinMgr.GetCurrentSkin());
    BuildSkinMenu();
    g_language.TranslateMenu(&m_menu, IDR_DEMO_MENU, TRUE);
    UpdateStatusLines();
}

CString DemoDialog::CurrentNames() const { return g_skinMgr.GetCurrentSkin() + L"-" + g_language.GetLanguage(); }

int DemoDialog::LoadSkin(const wchar_t* skinFolder) {
    m_skin.Load(skinFolder);
    m_strBmpName = m_skin.GetString(L"Background", L"");
    m_bgMode = m_skin.GetInt(L"BgMode", 2);
    m_hSplit = m_skin.GetInt(L"BgHSplitter", -1);
    m_vSplit = m_skin.GetInt(L"BgVSplitter", -1);
    m_bgColor = (COLORREF)m_skin.GetInt(L"BgColor", (int)GetSysColor(COLOR_BTNFACE));
    m_textColor = (COLORREF)m_skin.GetInt(L"TextColor", (int)GetSysColor(COLOR_BTNTEXT));
    m_titleColor = (COLORREF)m_skin.GetInt(L"TitleColor", (int)m_textColor);
    m_titleFont.DeleteObject();
    m_titleFont.CreatePointFont(m_skin.GetInt(L"FontSize", 100) * 2, m_skin.GetString(L"FontName", L"Tahoma"));
    if (GetSafeHwnd()) GetDlgItem(IDC_DEMO_TITLE)->SetFont(&m_titleFont);
    int result = m_strBmpName.IsEmpty() ? 1 : ZuSkinItem::LoadSkin(skinFolder);
    if (GetSafeHwnd()) UpdateStatusLines();
    return result;
}

BOOL DemoDialog::OnEraseBkgnd(CDC* pDC) {
    CRect client;
    GetClientRect(&client);
    ZuMemDC mem(pDC);
    if (m_hBitmap && m_bgMode == 0) GlobalHelper::FillExtRect(mem, client, m_hBitmap, m_hSplit, m_vSplit);
    else if (m_hBitmap) GlobalHelper::FillRect(mem, client, m_hBitmap, 0);
    else mem->FillSolidRect(&client, m_bgColor);
    return TRUE;
}

HBRUSH DemoDialog::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor) {
    if (nCtlColor != CTLCOLOR_STATIC) return CDialog::OnCtlColor(pDC, pWnd, nCtlColor);
    // Static texts are drawn over the skin's background.
    pDC->SetBkMode(TRANSPARENT);
    pDC->SetTextColor(pWnd && pWnd->GetDlgCtrlID() == IDC_DEMO_TITLE ? m_titleColor : m_textColor);
    return (HBRUSH)::GetStockObject(NULL_BRUSH);
}

void DemoDialog::OnExit() { OnCancel(); }

void DemoDialog::OnCancel() { DestroyWindow(); }

void DemoDialog::PostNcDestroy() {
    g_skinMgr.RemoveItem(this);
    m_menu.Detach();
    PostQuitMessage(0);
}

void DemoDialog::OnSkin(UINT id) { SelectSkin((int)(id - ID_SKIN_FIRST)); }

void DemoDialog::OnLanguage(UINT id) { SelectLanguage((int)(id - ID_LANGUAGE_FIRST)); }
