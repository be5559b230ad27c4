// CXEdit: the in-place cell editor of the report list.
#include "CXEdit.h"
#include "OrvaleMessages.h"
#include <afxgdiscope_.h>

// Edits one text in place and tells the parent how the editing ended. Enter or loss of focus sends
// WM_XEDIT_KILL_FOCUS and Escape sends WM_XEDIT_VK_ESCAPE, both through SendRegisteredMessage,
// where m_bMessageSent lets only the first one out. On creation the control takes over the
// parent's font, selects the whole text and takes the focus.
IMPLEMENT_DYNAMIC(CXEdit, CEdit)

unsigned int WM_XEDIT_KILL_FOCUS = ::RegisterWindowMessageW(L"WM_XEDIT_KILL_FOCUS");
unsigned int WM_XEDIT_VK_ESCAPE = ::RegisterWindowMessageW(L"WM_XEDIT_VK_ESCAPE");

BEGIN_MESSAGE_MAP(CXEdit, CEdit)
    ON_WM_CREATE()
    ON_WM_CHAR()
    ON_WM_KILLFOCUS()
    ON_WM_PAINT()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

CXEdit::CXEdit(CWnd* pParent, LPCTSTR lpszText)
    : m_pParent(pParent), m_strText(lpszText ? lpszText : L""), m_bMessageSent(FALSE) {}

CXEdit::~CXEdit() {
    if (m_hWnd && ::IsWindow(m_hWnd)) DestroyWindow();
}

void CXEdit::SendRegisteredMessage(UINT nMsg, WPARAM wParam, LPARAM lParam) {
    if (m_bMessageSent || !m_pParent || !m_pParent->GetSafeHwnd()) return;
    // Set before the send, because SendMessage runs the parent's handler at once: if that moves
    // the focus, OnKillFocus comes back here, and an Escape would be followed by a kill-focus
    // message.
    m_bMessageSent = TRUE;
    m_pParent->SendMessage(nMsg, wParam, lParam);
}

BOOL CXEdit::HandleEndKey(UINT nChar) {
    if (nChar == VK_RETURN) {
        SendRegisteredMessage(WM_XEDIT_KILL_FOCUS, 0, 0);
        return TRUE;
    }
    if (nChar == VK_ESCAPE) {
        SendRegisteredMessage(WM_XEDIT_VK_ESCAPE, 0, 0);
        return TRUE;
    }
    return FALSE;
}

BOOL CXEdit::PreTranslateMessage(MSG* pMsg) {
    if (pMsg->message == WM_KEYDOWN && HandleEndKey((UINT)pMsg->wParam)) return TRUE;
    return CEdit::PreTranslateMessage(pMsg);
}

int CXEdit::OnCreate(LPCREATESTRUCT lpCreateStruct) {
    if (CEdit::OnCreate(lpCreateStruct) == -1) return -1;
    CFont* font = m_pParent ? (CFont*)m_pParent->SendMessage(WM_GETFONTEX, 0, 0) : NULL;
    if (font && font->GetSafeHandle()) SendMessage(WM_SETFONT, (WPARAM)font->GetSafeHandle(), FALSE);
    SetWindowText(m_strText);
    SetSel(0, -1);
    SetFocus();
    return 0;
}

void CXEdit::OnChar(UINT nChar, UINT nRepCnt, UINT nFlags) {
    // The characters of Enter and Escape, 13 and 27, equal their virtual key codes, so
    // HandleEndKey serves both messages.
    if (m_pParent && HandleEndKey(nChar)) return;
    CEdit::OnChar(nChar, nRepCnt, nFlags);
}

void CXEdit::OnKillFocus(CWnd* pNewWnd) {
    CEdit::OnKillFocus(pNewWnd);
    SendRegisteredMessage(WM_XEDIT_KILL_FOCUS, 0, 0);
}

void CXEdit::OnPaint() {
    CRect client;
    GetClientRect(&client);
    {
        // A client DC leaves the update region alone, so Default() still finds it and paints the
        // text over this fill.
        CClientDC dc(this);
        CRect widened(client);
        widened.right += 2;
        dc.FillSolidRect(&widened, ::GetSysColor(COLOR_WINDOW));
    }
    Default();
    CClientDC dc(this);
    CPen frame;
    if (!frame.CreatePen(PS_SOLID, 1, ::GetSysColor(COLOR_ACTIVECAPTION))) return;
    CSelectGuard pen(&dc, &frame);
    CSelectGuard brush(&dc, ::GetStockObject(HOLLOW_BRUSH));
    dc.Rectangle(client.left - 1, client.top - 1, client.right + 2, client.bottom - 1);
}

void CXEdit::OnDestroy() { CEdit::OnDestroy(); }
