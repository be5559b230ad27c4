// The content panel of the demo's main window.
#include "DemoPanel.h"
#include "resource.h"

// Runs the child panel inside the main window. OnInitDialog attaches the member controls to the
// template's items, and LoadSkin gives them pictures, a title font and the colours that OnCtlColor
// later hands to the static texts. LoadSkin and RefreshLanguage both end by composing the language
// and skin lines again.
BEGIN_MESSAGE_MAP(DemoPanel, ZuSkinDialog)
    ON_WM_CTLCOLOR()
END_MESSAGE_MAP()

DemoPanel::DemoPanel() : ZuSkinDialog(IDD_DEMO_PANEL, NULL) {
    // A panel inside the frame has no title bar of its own.
    SetTitleBarVisible(FALSE, FALSE, FALSE);
}

BOOL DemoPanel::CreatePanel(CWnd* parent) { return Create(IDD_DEMO_PANEL, parent); }

BOOL DemoPanel::OnInitDialog() {
    ZuSkinDialog::OnInitDialog();
    m_apply.SubclassDlgItem(IDC_DEMO_APPLY, this);
    m_close.SubclassDlgItem(IDCANCEL, this);
    m_sound.SubclassDlgItem(IDC_DEMO_SOUND, this);
    m_updates.SubclassDlgItem(IDC_DEMO_UPDATES, this);
    m_sound.SetCheck(1);
    return TRUE;
}

int DemoPanel::LoadSkin(const wchar_t* skinFolder) {
    int result = ZuSkinDialog::LoadSkin(skinFolder);
    LoadButtonSkin(m_apply, L"button.bmp", TRUE, 0xFF00FF);
    LoadButtonSkin(m_close, L"button.bmp", TRUE, 0xFF00FF);
    CString folder(skinFolder);
    // Both pictures must load before either check box gets its icons; a skin with only one of them
    // leaves both boxes as they were.
    if (GlobalHelper::LoadBitmapFile(folder + L"\\check_on.bmp", m_checkOn) &&
        GlobalHelper::LoadBitmapFile(folder + L"\\check_off.bmp", m_checkOff)) {
        m_sound.SetIcons(&m_checkOn, &m_checkOff);
        m_updates.SetIcons(&m_checkOn, &m_checkOff);
    }
    ZuSkinInfo& skin = GetSkinInfo();
    m_textColor = (COLORREF)skin.GetInt(L"TextColor", (int)GetSysColor(COLOR_BTNTEXT));
    // Read after the text colour, because a skin without TitleColor uses that colour for the title
    // too.
    m_titleColor = (COLORREF)skin.GetInt(L"TitleColor", (int)m_textColor);
    // The title is twice the skin's font size: the default of 90 gives 180.
    CreateFontW(m_titleFont, skin.GetString(L"FontName", L"Tahoma"), skin.GetInt(L"FontSize", 90) * 2, FW_NORMAL, 0, 0);
    // Without a window there are no child items, and GetDlgItem would give a null pointer to call
    // through.
    if (GetSafeHwnd()) {
        GetDlgItem(IDC_DEMO_TITLE)->SetFont(&m_titleFont);
        UpdateStatusLines();
    }
    return result;
}

void DemoPanel::RefreshLanguage() {
    ZuSkinDialog::RefreshLanguage();
    UpdateStatusLines();
}

void DemoPanel::UpdateStatusLines() {
    const CString skinName = ZuSkinInfo(g_skinMgr.GetCurrentSkinPath()).GetName();
    CString language = g_language.GetString(IDS_DEMO_LANGUAGE_LINE);
    CString shown = g_language.GetLanguageName();
    // A language without a display name is shown by its own identifier, so the line does not end
    // blank.
    language.Replace(L"%s", shown.IsEmpty() ? g_language.GetLanguage().GetString() : shown.GetString());
    SetDlgItemText(IDC_DEMO_LANGUAGE_LINE, language);
    CString skin = g_language.GetString(IDS_DEMO_SKIN_LINE);
    skin.Replace(L"%s", skinName);
    SetDlgItemText(IDC_DEMO_SKIN_LINE, skin);
    // The texts are transparent: the background under them is painted again.
    RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

HBRUSH DemoPanel::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor) {
    if (nCtlColor != CTLCOLOR_STATIC) return ZuSkinDialog::OnCtlColor(pDC, pWnd, nCtlColor);
    pDC->SetBkMode(TRANSPARENT);
    // The title is told apart by its control ID; every other static text gets the plain text
    // colour.
    pDC->SetTextColor(pWnd && pWnd->GetDlgCtrlID() == IDC_DEMO_TITLE ? m_titleColor : m_textColor);
    return (HBRUSH)::GetStockObject(NULL_BRUSH);
}

// Close and Escape close the whole window.
void DemoPanel::OnCancel() { GetParent()->PostMessage(WM_CLOSE); }
