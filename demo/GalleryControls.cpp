// The gallery's window of the remaining controls.
#include "GalleryControls.h"
#include "DemoControlsPage.h"

// Shows a group box, static texts, a link, pictures and a status bar in a skinned dialog built
// without a resource template. CreateBeside creates the dialog, which runs OnInitDialog and so
// CreateControls; then it loads the skin and hands out its text colour. OnCtlColor uses the same
// colour for static controls.
BEGIN_MESSAGE_MAP(GalleryControls, ZuSkinDialog)
    ON_WM_CTLCOLOR()
END_MESSAGE_MAP()

namespace {

const int kWidth = 420, kHeight = 330;
enum { IDC_GROUP = 300, IDC_TEXT, IDC_DISABLED_TEXT, IDC_LINK, IDC_PICTURE, IDC_PICTURE_LINK, IDC_STATUS_BAR };

}  // namespace

GalleryControls::GalleryControls() : m_template(DemoControlsPage::EmptyTemplate()) {}

BOOL GalleryControls::CreateBeside(CWnd* owner) {
    // The children exist once this returns, so the colour calls below have windows to work on. A
    // failure leaves before any of them is touched.
    if (!CreateIndirect(reinterpret_cast<LPCDLGTEMPLATE>(m_template.data()), owner)) return FALSE;
    SetWindowText(L"Orvale Gallery Controls");
    LoadSkin(g_skinMgr.GetCurrentSkinPath());
    m_textColor = (COLORREF)GetSkinInfo().GetInt(L"TextColor", (int)GetSysColor(COLOR_BTNTEXT));
    m_text.SetTextColor(m_textColor);
    m_group.SetTextColor(m_textColor, false);
    m_statusBar.SetForeColor(m_textColor);
    CRect main;
    owner->GetWindowRect(&main);
    // With the owner at 60, 40 the window goes to 100, 80; it does not take the activation.
    SetWindowPos(NULL, main.left + 40, main.top + 40, kWidth, kHeight, SWP_NOZORDER | SWP_NOACTIVATE);
    return TRUE;
}

BOOL GalleryControls::OnInitDialog() {
    ZuSkinDialog::OnInitDialog();
    CreateControls();
    return TRUE;
}

// Makes a plain window for a member control to subclass. For a child window the menu argument
// carries the control ID. The font is sent because a new control would otherwise draw in the old
// system font.
HWND GalleryControls::Child(const wchar_t* windowClass, const wchar_t* text, DWORD style, int id, const CRect& rect) {
    HWND child = ::CreateWindowExW(0, windowClass, text, WS_CHILD | WS_VISIBLE | style, rect.left, rect.top,
                                   rect.Width(), rect.Height(), CWnd::m_hWnd, (HMENU)(INT_PTR)id, NULL, NULL);
    if (child) ::SendMessageW(child, WM_SETFONT, (WPARAM)::GetStockObject(DEFAULT_GUI_FONT), 0);
    return child;
}

void GalleryControls::CreateControls() {
    const CString folder = g_skinMgr.GetCurrentSkinPath() + L"\\";
    m_group.SubclassWindow(Child(L"Button", L"Group box", BS_GROUPBOX, IDC_GROUP, CRect(12, 40, 400, 150)));
    m_group.SetText(L"Group box", false);
    m_text.SubclassWindow(Child(L"Static", L"A static text", 0, IDC_TEXT, CRect(24, 64, 200, 82)));
    m_text.SetBackgroundTransparent();
    m_disabledText.SubclassWindow(Child(L"Static", L"A disabled static", 0, IDC_DISABLED_TEXT, CRect(24, 88, 200, 106)));
    m_disabledText.SetBackgroundTransparent();
    m_disabledText.EnableWindow(FALSE);
    // The handle is not needed here, because the next line finds the control by its ID. Without
    // SS_NOTIFY a static control lets mouse clicks pass through to its parent.
    Child(L"Static", L"A link", SS_NOTIFY, IDC_LINK, CRect(24, 114, 200, 132));
    m_link.SubclassDlgItem(IDC_LINK, this, L"https://www.example.com/orvale/");
    m_picture.SubclassWindow(Child(L"Static", L"", SS_NOTIFY, IDC_PICTURE, CRect(220, 64, 380, 140)));
    m_picture.SetPictureFile(folder + L"about_image.bmp");
    m_pictureLink.SubclassWindow(Child(L"Static", L"", SS_NOTIFY, IDC_PICTURE_LINK, CRect(12, 160, 200, 280)));
    m_pictureLink.SetPictureFile(folder + L"preview.gif");
    m_pictureLink.SetSize();
    m_pictureLink.SetURL(L"https://www.example.com/orvale/skins/");
    // The strip takes the lowest 24 of the 330 units of height, from y 306 down.
    m_statusBar.SubclassWindow(Child(L"Static", L"", 0, IDC_STATUS_BAR, CRect(0, kHeight - 24, kWidth, kHeight)));
    m_statusBar.SetPictureFile(folder + L"statusbar.bmp");
    // The count comes before the texts, which use the indexes 0 and 1.
    m_statusBar.SetTotalTextCount(2);
    m_statusBar.SetText(0, L"Status bar", FALSE);
    m_statusBar.SetText(1, L"40%", FALSE, TRUE);
    m_statusBar.SetRange(0, 100);
    // Within the range of 0 to 100 this position matches the 40% text.
    m_statusBar.SetPos(40);
}

HBRUSH GalleryControls::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor) {
    if (nCtlColor != CTLCOLOR_STATIC) return ZuSkinDialog::OnCtlColor(pDC, pWnd, nCtlColor);
    pDC->SetBkMode(TRANSPARENT);
    pDC->SetTextColor(m_textColor);
    return (HBRUSH)::GetStockObject(NULL_BRUSH);
}
