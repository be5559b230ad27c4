// Tool tips for areas of a window: a thread-wide tool-tip control that follows the
// mouse through PreTranslateMessage and asks the window which tool is under it.
#include "afxwin.h"
#include "afxwndimpl_.h"

namespace {

// The visible child under a client point, disabled ones included.
HWND ChildFromPoint(HWND hWnd, POINT pt) {
    ::ClientToScreen(hWnd, &pt);
    // GetTopWindow starts at the front of the Z order, so where siblings overlap the one on top
    // wins. Only direct children are looked at.
    for (HWND hChild = ::GetTopWindow(hWnd); hChild; hChild = ::GetWindow(hChild, GW_HWNDNEXT)) {
        // A control with the id 0xFFFF, the 16-bit form of -1 that labels usually carry, is passed
        // over, so it cannot hide a control lying behind it.
        if (::GetDlgCtrlID(hChild) == 0xFFFF || !(::GetWindowLongW(hChild, GWL_STYLE) & WS_VISIBLE)) continue;
        RECT rect;
        ::GetWindowRect(hChild, &rect);
        if (::PtInRect(&rect, pt)) return hChild;
    }
    return NULL;
}

// The tip sees mouse messages as they reach the window under the mouse.
void RelayToTip(CToolTipCtrl* pToolTip, MSG* pMsg) {
    MSG msg = *pMsg;
    // The tip control decides which window counts as being under the point; the coordinates must
    // then be relative to that window, not to the message's first target.
    msg.hwnd = (HWND)pToolTip->SendMessage(TTM_WINDOWFROMPOINT, 0, (LPARAM)&msg.pt);
    POINT pt = pMsg->pt;
    if (msg.hwnd) ::ScreenToClient(msg.hwnd, &pt);
    msg.lParam = MAKELPARAM(pt.x, pt.y);
    pToolTip->RelayEvent(&msg);
}

// The window, from the message's target up, whose tool tips handle the message.
CWnd* ToolTipWindowFor(HWND hWnd) {
    // GetParent also answers with the owner of a popup, so the walk can go on from a popup to the
    // window that owns it.
    for (; hWnd; hWnd = ::GetParent(hWnd)) {
        CWnd* pWnd = CWnd::FromHandlePermanent(hWnd);
        if (pWnd && (pWnd->m_nFlags & WF_TOOLTIPS)) return pWnd;
    }
    return NULL;
}

}  // namespace

BOOL CWnd::EnableToolTips(BOOL bEnable) {
    BOOL bWasEnabled = (m_nFlags & WF_TOOLTIPS) != 0;
    if (bEnable) {
        m_nFlags |= WF_TOOLTIPS;
    } else {
        m_nFlags &= ~WF_TOOLTIPS;
        AfxWndState* st = AfxGetWndState();
        // The thread state must not go on pointing at a window that has stopped taking part in hit
        // tests.
        if (st->pLastHit == this) {
            CancelToolTips(FALSE);
            st->pLastHit = NULL;
            st->nLastHit = -1;
        }
    }
    return bWasEnabled;
}

int CWnd::OnToolHitTest(CPoint point, TOOLINFO* pTI) const {
    HWND hWndChild = ChildFromPoint(m_hWnd, point);
    // -1 means no tool, which FilterToolTipMessage relies on.
    if (!hWndChild) return -1;
    int nHit = ::GetDlgCtrlID(hWndChild);
    if (pTI) {
        pTI->hwnd = m_hWnd;
        pTI->uId = (UINT_PTR)hWndChild;
        // With TTF_IDISHWND the tool is the child window itself, so uId holds its handle and no
        // rectangle is needed.
        pTI->uFlags |= TTF_IDISHWND;
        pTI->lpszText = LPSTR_TEXTCALLBACK;
        if (!(::SendMessageW(hWndChild, WM_GETDLGCODE, 0, 0) & DLGC_BUTTON))
            pTI->uFlags |= TTF_NOTBUTTON | TTF_CENTERTIP;
    }
    return nHit;
}

// The control is only switched off, and the remembered hit stays. FilterToolTipMessage therefore
// shows no tip again until the mouse reaches a different tool.
void PASCAL CWnd::CancelToolTips(BOOL) {
    CToolTipCtrl* pToolTip = AfxGetWndState()->pToolTip;
    if (pToolTip && pToolTip->m_hWnd) pToolTip->SendMessage(TTM_ACTIVATE, FALSE, 0);
}

void CWnd::FilterToolTipMessage(MSG* pMsg) {
    // Of nested windows with tool tips only the nearest one to the target handles the message, so
    // a parent does not answer for its child.
    if (!(m_nFlags & WF_TOOLTIPS) || !pMsg->hwnd || ToolTipWindowFor(pMsg->hwnd) != this) return;
    UINT message = pMsg->message;
    bool bMouseMoveOrUp = message == WM_MOUSEMOVE || message == WM_NCMOUSEMOVE || message == WM_LBUTTONUP ||
                          message == WM_RBUTTONUP || message == WM_MBUTTONUP;
    // GetKeyState is negative while a button is down. A move during a drag thus fails the test and
    // returns below without cancelling anything.
    bool bNoButtons =
        ::GetKeyState(VK_LBUTTON) >= 0 && ::GetKeyState(VK_RBUTTON) >= 0 && ::GetKeyState(VK_MBUTTON) >= 0;
    if (!(bMouseMoveOrUp && bNoButtons)) {
        bool bKeys = (message >= WM_KEYFIRST && message <= WM_KEYLAST);
        bool bClick = message == WM_LBUTTONDOWN || message == WM_LBUTTONDBLCLK || message == WM_RBUTTONDOWN ||
                      message == WM_RBUTTONDBLCLK || message == WM_MBUTTONDOWN || message == WM_MBUTTONDBLCLK ||
                      message == WM_NCLBUTTONDOWN || message == WM_NCLBUTTONDBLCLK || message == WM_NCRBUTTONDOWN ||
                      message == WM_NCRBUTTONDBLCLK || message == WM_NCMBUTTONDOWN || message == WM_NCMBUTTONDBLCLK;
        if (bKeys || bClick) CancelToolTips(bKeys);
        return;
    }

    AfxWndState* st = AfxGetWndState();
    CWnd* pOwner = GetParentOwner();
    CToolTipCtrl* pToolTip = st->pToolTip;
    // A tip control is tied to its owner window, so moving to another top-level window means
    // building a new one and forgetting the old hit.
    if (pToolTip && (!pToolTip->m_hWnd || ::GetWindow(pToolTip->m_hWnd, GW_OWNER) != AfxSafeHwnd(pOwner))) {
        if (pToolTip->m_hWnd) pToolTip->DestroyWindow();
        delete pToolTip;
        st->pToolTip = pToolTip = NULL;
        st->bHasLastInfo = false;
        st->pLastHit = NULL;
        st->nLastHit = -1;
    }
    if (!pToolTip) {
        pToolTip = new CToolTipCtrl;
        if (!pToolTip->Create(pOwner, TTS_ALWAYSTIP)) {
            delete pToolTip;
            return;
        }
        pToolTip->SendMessage(TTM_ACTIVATE, FALSE, 0);
        st->pToolTip = pToolTip;
    }

    CPoint point = pMsg->pt;
    ::ScreenToClient(m_hWnd, &point);
    TOOLINFOW tiHit = {};
    tiHit.cbSize = TTTOOLINFOW_V2_SIZE;
    int nHit = OnToolHitTest(point, &tiHit);
    CWnd* pHitWnd = nHit == -1 ? NULL : this;
    if (st->nLastHit != nHit || st->pLastHit != pHitWnd) {
        if (nHit != -1) {
            TOOLINFOW ti = tiHit;
            // These two flags are for this code; tiHit keeps them, because the activation test
            // below still reads TTF_ALWAYSTIP.
            ti.uFlags &= ~(TTF_NOTBUTTON | TTF_ALWAYSTIP);
            pToolTip->SendMessage(TTM_ADDTOOLW, 0, (LPARAM)&ti);
            if ((tiHit.uFlags & TTF_ALWAYSTIP) || IsTopParentActive()) {
                pToolTip->SendMessage(TTM_ACTIVATE, TRUE, 0);
                ::SetWindowPos(pToolTip->m_hWnd, HWND_TOP, 0, 0, 0, 0,
                               SWP_NOACTIVATE | SWP_NOSIZE | SWP_NOMOVE | SWP_NOOWNERZORDER);
            }
        } else {
            pToolTip->SendMessage(TTM_ACTIVATE, FALSE, 0);
        }
        // The new tool is added before the relay and the old one is deleted after it. Going from
        // tool 100 to tool 101 adds 101, relays the move, then deletes 100.
        RelayToTip(pToolTip, pMsg);
        if (st->bHasLastInfo) pToolTip->SendMessage(TTM_DELTOOLW, 0, (LPARAM)&st->lastInfo);
        st->pLastHit = pHitWnd;
        st->nLastHit = nHit;
        st->lastInfo = tiHit;
        // The text may be freed at the end of this call, and deleting the tool later needs only
        // its window and id.
        st->lastInfo.lpszText = NULL;
        st->bHasLastInfo = true;
    } else if (nHit != -1) {
        RelayToTip(pToolTip, pMsg);
    }
    // A text the hit test allocated is the caller's to free, as with the tool info convention.
    if (tiHit.lpszText != LPSTR_TEXTCALLBACK && tiHit.hinst == 0 && tiHit.lpszText) free(tiHit.lpszText);
}
