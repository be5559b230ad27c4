// The demo's message box.
#include "DemoMessageBox.h"
#include "resource.h"

// Creates a modeless dialog, moves its skinned OK button to the bottom right corner and lets its
// static texts show the background behind them.
BEGIN_MESSAGE_MAP(DemoMessageBox, ZuSimpleDialog)
    ON_WM_CTLCOLOR()
END_MESSAGE_MAP()

DemoMessageBox::DemoMessageBox(CWnd* parent) : ZuSimpleDialog(IDD_DEMO_MESSAGE, parent), m_pOwner(parent) {}

BOOL DemoMessageBox::CreateModeless() { return Create(IDD_DEMO_MESSAGE, m_pOwner); }

BOOL DemoMessageBox::OnInitDialog() {
    BOOL result = ZuSimpleDialog::OnInitDialog();
    m_ok.SubclassDlgItem(IDOK, this);
    LoadButtonSkin(m_ok, L"button.bmp", TRUE, 0xFF00FF);
    CRect client;
    GetClientRect(&client);
    SIZE size = GetSize(&m_ok);
    // In a client area of 300 by 150, a button of 80 by 24 goes to x 208, y 116. SWP_NOSIZE makes
    // the two zero sizes ignored.
    m_ok.SetWindowPos(NULL, client.right - size.cx - 12, client.bottom - size.cy - 10, 0, 0,
                      SWP_NOSIZE | SWP_NOZORDER);
    return result;
}

HBRUSH DemoMessageBox::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor) {
    if (nCtlColor != CTLCOLOR_STATIC) return ZuSimpleDialog::OnCtlColor(pDC, pWnd, nCtlColor);
    pDC->SetBkMode(TRANSPARENT);
    pDC->SetTextColor((COLORREF)GetSkinInfo().GetInt(L"TextColor", (int)GetSysColor(COLOR_BTNTEXT)));
    // A stock brush belongs to the system, so nobody has to delete it.
    return (HBRUSH)::GetStockObject(NULL_BRUSH);
}
