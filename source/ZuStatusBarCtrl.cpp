// ZuStatusBarCtrl: one line of text over the status-bar picture.
#include "ZuStatusBarCtrl.h"
#include "GlobalHelper.h"

// Adds one line of text to the inherited picture. WM_SETTEXT stores the string and invalidates
// with erasing, so that OnPaint has just the text to draw on a fresh background. OnPrintClient
// draws the picture itself before the text, as it cannot count on an erase having gone before.
IMPLEMENT_DYNAMIC(ZuStatusBarCtrl, ZuPicture)

BEGIN_MESSAGE_MAP(ZuStatusBarCtrl, ZuPicture)
    ON_WM_PAINT()
    ON_WM_PRINTCLIENT()
    ON_MESSAGE(WM_SETTEXT, OnSetText)
END_MESSAGE_MAP()

namespace {
const int kTextIndent = 5;
}

ZuStatusBarCtrl::ZuStatusBarCtrl() {}

ZuStatusBarCtrl::~ZuStatusBarCtrl() {}

CFont* ZuStatusBarCtrl::GetFontEx() const { return GlobalHelper::GetControlFont(m_hWnd); }

void ZuStatusBarCtrl::DrawText(CDC* pDC, const CRect& client) {
    CRect box(client);
    box.left += kTextIndent;
    CFont* font = GetFontEx();
    CSelectGuard fontGuard(pDC, font && font->GetSafeHandle() ? font : NULL);
    CBkModeGuard mode(pDC, TRANSPARENT);
    pDC->DrawText(m_strText, &box, DT_SINGLELINE | DT_VCENTER | DT_EXPANDTABS);
}

void ZuStatusBarCtrl::OnPaint() {
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    DrawText(&dc, client);
}

void ZuStatusBarCtrl::OnPrintClient(CDC* pDC, UINT) {
    CRect client;
    GetClientRect(&client);
    DoPaint(pDC, client);
    DrawText(pDC, client);
}

// A null pointer clears the text.
LRESULT ZuStatusBarCtrl::OnSetText(WPARAM, LPARAM lParam) {
    m_strText = lParam ? (LPCTSTR)lParam : L"";
    Invalidate(TRUE);
    return 0;
}
