// CWnd's thin wrappers of the window functions, the family walks (parent, owner,
// descendants) and centring.
#include "afxwin.h"
#include "afxwndimpl_.h"
#include <string>

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam) const {
    return ::SendMessageW(m_hWnd, message, wParam, lParam);
}

BOOL CWnd::PostMessage(UINT message, WPARAM wParam, LPARAM lParam) const {
    return ::PostMessageW(m_hWnd, message, wParam, lParam);
}

BOOL CWnd::SendNotifyMessage(UINT message, WPARAM wParam, LPARAM lParam) const {
    return ::SendNotifyMessageW(m_hWnd, message, wParam, lParam);
}

// Visits the children in Z order, each before its own descendants. The next sibling is read after
// the message is handled, so a handler should leave the child's place among its siblings alone.
static void SendToDescendants(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam, BOOL bDeep, BOOL bOnlyPerm) {
    for (HWND hChild = ::GetTopWindow(hWnd); hChild; hChild = ::GetWindow(hChild, GW_HWNDNEXT)) {
        if (bOnlyPerm) {
            // The permanent lookup makes no temporary wrapper; a child without a C++ object of its
            // own gets no message in this mode.
            CWnd* pWnd = CWnd::FromHandlePermanent(hChild);
            if (pWnd) AfxCallWndProc(pWnd, hChild, message, wParam, lParam);
        } else {
            ::SendMessageW(hChild, message, wParam, lParam);
        }
        // This stands outside the test above so that wrapped windows are still reached when they
        // sit inside a window that has no wrapper.
        if (bDeep && ::GetTopWindow(hChild)) SendToDescendants(hChild, message, wParam, lParam, bDeep, bOnlyPerm);
    }
}

// The window itself does not get the message, only what lies below it.
void CWnd::SendMessageToDescendants(UINT message, WPARAM wParam, LPARAM lParam, BOOL bDeep, BOOL bOnlyPerm) {
    SendToDescendants(m_hWnd, message, wParam, lParam, bDeep, bOnlyPerm);
}

// --- styles and identity ---

DWORD CWnd::GetStyle() const { return (DWORD)::GetWindowLongW(m_hWnd, GWL_STYLE); }
DWORD CWnd::GetExStyle() const { return (DWORD)::GetWindowLongW(m_hWnd, GWL_EXSTYLE); }

// Bits are removed before others are added, so a bit named in both masks ends up set. For example
// 0x50000000 with 0x10000000 removed and 0x00800000 added becomes 0x40800000.
static BOOL ModifyStyleOf(HWND hWnd, int nStyleOffset, DWORD dwRemove, DWORD dwAdd, UINT nFlags) {
    DWORD dwStyle = (DWORD)::GetWindowLongW(hWnd, nStyleOffset);
    DWORD dwNewStyle = (dwStyle & ~dwRemove) | dwAdd;
    // FALSE means that nothing had to change, and then nFlags has no effect either.
    if (dwStyle == dwNewStyle) return FALSE;
    ::SetWindowLongW(hWnd, nStyleOffset, (LONG)dwNewStyle);
    // nFlags holds extra SWP_ flags. A change to the frame styles shows only after a SetWindowPos
    // with SWP_FRAMECHANGED, which the caller asks for here; zero leaves the window as it is
    // drawn.
    if (nFlags)
        ::SetWindowPos(hWnd, NULL, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | nFlags);
    return TRUE;
}

// The static forms take a bare handle, for windows that have no wrapper.
BOOL PASCAL CWnd::ModifyStyle(HWND hWnd, DWORD dwRemove, DWORD dwAdd, UINT nFlags) {
    return ModifyStyleOf(hWnd, GWL_STYLE, dwRemove, dwAdd, nFlags);
}
BOOL PASCAL CWnd::ModifyStyleEx(HWND hWnd, DWORD dwRemove, DWORD dwAdd, UINT nFlags) {
    return ModifyStyleOf(hWnd, GWL_EXSTYLE, dwRemove, dwAdd, nFlags);
}
BOOL CWnd::ModifyStyle(DWORD dwRemove, DWORD dwAdd, UINT nFlags) {
    return ModifyStyleOf(m_hWnd, GWL_STYLE, dwRemove, dwAdd, nFlags);
}
BOOL CWnd::ModifyStyleEx(DWORD dwRemove, DWORD dwAdd, UINT nFlags) {
    return ModifyStyleOf(m_hWnd, GWL_EXSTYLE, dwRemove, dwAdd, nFlags);
}

int CWnd::GetDlgCtrlID() const { return ::GetDlgCtrlID(m_hWnd); }
// Returns the previous id.
int CWnd::SetDlgCtrlID(int nID) { return (int)::SetWindowLongPtrW(m_hWnd, GWLP_ID, nID); }
int CWnd::GetClassName(LPTSTR lpClassName, int nMaxCount) const {
    return ::GetClassNameW(m_hWnd, lpClassName, nMaxCount);
}

// --- text and font ---

void CWnd::SetWindowText(LPCTSTR lpszString) { ::SetWindowTextW(m_hWnd, lpszString); }

int CWnd::GetWindowText(LPTSTR lpszStringBuf, int nMaxCount) const {
    return ::GetWindowTextW(m_hWnd, lpszStringBuf, nMaxCount);
}

// Sizes the buffer from the reported length, which may be larger than the real one, and keeps only
// the characters that were actually copied. A window without text gives an empty string.
void CWnd::GetWindowText(CString& rString) const {
    int len = ::GetWindowTextLengthW(m_hWnd);
    // The extra element is room for the terminating null that GetWindowTextW writes.
    std::wstring buf(len + 1, L'\0');
    int got = len > 0 ? ::GetWindowTextW(m_hWnd, &buf[0], len + 1) : 0;
    rString = CString(buf.c_str(), got);
}

int CWnd::GetWindowTextLength() const { return ::GetWindowTextLengthW(m_hWnd); }

// The window keeps only the font handle, so the font must live as long as the window draws with
// it. A null pFont sends a null handle, which selects the system font.
void CWnd::SetFont(CFont* pFont, BOOL bRedraw) {
    ::SendMessageW(m_hWnd, WM_SETFONT, (WPARAM)(pFont ? pFont->m_hObject : NULL), bRedraw);
}

// WM_GETFONT answers null when the control draws with the system font, so no font object of its
// own stands behind that case.
CFont* CWnd::GetFont() const { return CFont::FromHandle((HFONT)::SendMessageW(m_hWnd, WM_GETFONT, 0, 0)); }

// --- menus ---

CMenu* CWnd::GetMenu() const { return CMenu::FromHandle(::GetMenu(m_hWnd)); }
// A null pMenu takes the menu bar away. The menu that was there before is not destroyed and stays
// with whoever owns it.
BOOL CWnd::SetMenu(CMenu* pMenu) { return ::SetMenu(m_hWnd, pMenu ? pMenu->m_hMenu : NULL); }
void CWnd::DrawMenuBar() { ::DrawMenuBar(m_hWnd); }
// With bRevert TRUE the system discards the window's changed copy and returns null, so a usable
// menu comes back only for FALSE.
CMenu* CWnd::GetSystemMenu(BOOL bRevert) const { return CMenu::FromHandle(::GetSystemMenu(m_hWnd, bRevert)); }
BOOL CWnd::HiliteMenuItem(CMenu* pMenu, UINT nIDHiliteItem, UINT nHilite) {
    return ::HiliteMenuItem(m_hWnd, pMenu ? pMenu->m_hMenu : NULL, nIDHiliteItem, nHilite);
}

// --- position and size ---

BOOL CWnd::IsIconic() const { return ::IsIconic(m_hWnd); }
BOOL CWnd::IsZoomed() const { return ::IsZoomed(m_hWnd); }

void CWnd::MoveWindow(int x, int y, int nWidth, int nHeight, BOOL bRepaint) {
    ASSERT(::IsWindow(m_hWnd));
    ::MoveWindow(m_hWnd, x, y, nWidth, nHeight, bRepaint);
}
// The native call wants a size, not the far edges: {10, 20, 110, 70} becomes position 10, 20 and
// size 100 by 50.
void CWnd::MoveWindow(LPCRECT lpRect, BOOL bRepaint) {
    ::MoveWindow(m_hWnd, lpRect->left, lpRect->top, lpRect->right - lpRect->left, lpRect->bottom - lpRect->top,
                 bRepaint);
}

// After success the system owns the region, and the caller must neither use nor delete the handle
// any more.
int CWnd::SetWindowRgn(HRGN hRgn, BOOL bRedraw) { return ::SetWindowRgn(m_hWnd, hRgn, bRedraw); }
// Copies into hRgn, which must already be a valid region.
int CWnd::GetWindowRgn(HRGN hRgn) const { return ::GetWindowRgn(m_hWnd, hRgn); }

// A null pWndInsertAfter becomes a null handle, which equals HWND_TOP: the window moves to the
// front unless nFlags contains SWP_NOZORDER.
BOOL CWnd::SetWindowPos(const CWnd* pWndInsertAfter, int x, int y, int cx, int cy, UINT nFlags) {
    ASSERT(::IsWindow(m_hWnd));
    return ::SetWindowPos(m_hWnd, AfxSafeHwnd(pWndInsertAfter), x, y, cx, cy, nFlags);
}

UINT CWnd::ArrangeIconicWindows() { return ::ArrangeIconicWindows(m_hWnd); }
void CWnd::BringWindowToTop() { ::BringWindowToTop(m_hWnd); }
void CWnd::GetWindowRect(LPRECT lpRect) const {
    ASSERT(::IsWindow(m_hWnd));
    ::GetWindowRect(m_hWnd, lpRect);
}
void CWnd::GetClientRect(LPRECT lpRect) const {
    ASSERT(::IsWindow(m_hWnd));
    ::GetClientRect(m_hWnd, lpRect);
}
// The structure is passed on as it comes, so the caller has to fill in its length member first.
BOOL CWnd::GetWindowPlacement(WINDOWPLACEMENT* lpwndpl) const { return ::GetWindowPlacement(m_hWnd, lpwndpl); }
BOOL CWnd::SetWindowPlacement(const WINDOWPLACEMENT* lpwndpl) { return ::SetWindowPlacement(m_hWnd, lpwndpl); }
void CWnd::ClientToScreen(LPPOINT lpPoint) const { ::ClientToScreen(m_hWnd, lpPoint); }
// A RECT is laid out like two POINTs, so the corners are converted one after the other.
void CWnd::ClientToScreen(LPRECT lpRect) const {
    ::ClientToScreen(m_hWnd, (LPPOINT)lpRect);
    ::ClientToScreen(m_hWnd, ((LPPOINT)lpRect) + 1);
}
void CWnd::ScreenToClient(LPPOINT lpPoint) const { ::ScreenToClient(m_hWnd, lpPoint); }
void CWnd::ScreenToClient(LPRECT lpRect) const {
    ::ScreenToClient(m_hWnd, (LPPOINT)lpRect);
    ::ScreenToClient(m_hWnd, ((LPPOINT)lpRect) + 1);
}
// A null pwndTo maps to screen coordinates.
void CWnd::MapWindowPoints(CWnd* pwndTo, LPPOINT lpPoint, UINT nCount) const {
    ::MapWindowPoints(m_hWnd, AfxSafeHwnd(pwndTo), lpPoint, nCount);
}
// A count of exactly two points lets the system treat them as a rectangle and keep left and right
// in order for mirrored windows.
void CWnd::MapWindowPoints(CWnd* pwndTo, LPRECT lpRect) const {
    ::MapWindowPoints(m_hWnd, AfxSafeHwnd(pwndTo), (LPPOINT)lpRect, 2);
}

// Works in screen coordinates for a top-level window and in the parent's client coordinates for a
// child, as SetWindowPos expects in each case. rcCenter is what to centre on, rcArea the bounds
// the window should stay inside.
void CWnd::CenterWindow(CWnd* pAlternateOwner) {
    DWORD dwStyle = GetStyle();
    HWND hWndCenter = AfxSafeHwnd(pAlternateOwner);
    if (!pAlternateOwner) hWndCenter = (dwStyle & WS_CHILD) ? ::GetParent(m_hWnd) : ::GetWindow(m_hWnd, GW_OWNER);
    RECT rcDlg;
    ::GetWindowRect(m_hWnd, &rcDlg);
    int width = rcDlg.right - rcDlg.left, height = rcDlg.bottom - rcDlg.top;
    RECT rcArea, rcCenter;
    if (!(dwStyle & WS_CHILD)) {
        // Invisible or minimised windows make no centre; then the work area does.
        if (hWndCenter) {
            DWORD s = (DWORD)::GetWindowLongW(hWndCenter, GWL_STYLE);
            if (!(s & WS_VISIBLE) || (s & WS_MINIMIZE)) hWndCenter = NULL;
        }
        MONITORINFO mi = {};
        mi.cbSize = sizeof(mi);
        if (!hWndCenter) {
            // With nothing to centre on, the main window picks the monitor, and this window itself
            // does when there is no main window.
            HWND hDefault = AfxSafeHwnd(AfxGetMainWnd());
            ::GetMonitorInfoW(::MonitorFromWindow(hDefault ? hDefault : m_hWnd, MONITOR_DEFAULTTOPRIMARY), &mi);
            rcCenter = rcArea = mi.rcWork;
        } else {
            ::GetWindowRect(hWndCenter, &rcCenter);
            ::GetMonitorInfoW(::MonitorFromWindow(hWndCenter, MONITOR_DEFAULTTONEAREST), &mi);
            // The bounds are the work area of the monitor that holds the centre window, so the
            // result may reach outside that window but not onto another monitor.
            rcArea = mi.rcWork;
        }
    } else {
        // An alternate owner need not be the parent, so its client rectangle is mapped into the
        // parent's coordinates before the two are used together.
        HWND hWndParent = ::GetParent(m_hWnd);
        ::GetClientRect(hWndParent, &rcArea);
        if (!hWndCenter) hWndCenter = hWndParent;
        ::GetClientRect(hWndCenter, &rcCenter);
        ::MapWindowPoints(hWndCenter, hWndParent, (POINT*)&rcCenter, 2);
    }
    // With a centre from 100 to 500 and a width of 200, x is 300 - 100 = 200.
    int x = (rcCenter.left + rcCenter.right) / 2 - width / 2;
    int y = (rcCenter.top + rcCenter.bottom) / 2 - height / 2;
    if (x + width > rcArea.right) x = rcArea.right - width;
    // The left and top limits come last so that they win when the window is larger than the area.
    // A width of 1000 in an area from 0 to 800 gives x = -200 above and 0 here, which keeps the
    // caption corner in view.
    if (x < rcArea.left) x = rcArea.left;
    if (y + height > rcArea.bottom) y = rcArea.bottom - height;
    if (y < rcArea.top) y = rcArea.top;
    ::SetWindowPos(m_hWnd, NULL, x, y, -1, -1, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// --- painting ---

CDC* CWnd::GetDC() { return CDC::FromHandle(::GetDC(m_hWnd)); }
// The DC covers the frame as well as the client area. Like the one from GetDC it has to be given
// back through ReleaseDC.
CDC* CWnd::GetWindowDC() { return CDC::FromHandle(::GetWindowDC(m_hWnd)); }
// With DCX_INTERSECTRGN or DCX_EXCLUDERGN the system takes over the clip region, so the caller
// must not go on using or deleting it.
CDC* CWnd::GetDCEx(CRgn* prgnClip, DWORD flags) {
    return CDC::FromHandle(::GetDCEx(m_hWnd, prgnClip ? (HRGN)prgnClip->m_hObject : NULL, flags));
}
// The wrapper's handle is left as it was, so pDC must not be drawn with afterwards. A null pDC
// returns 0, the same as a DC that was not released.
int CWnd::ReleaseDC(CDC* pDC) { return pDC ? ::ReleaseDC(m_hWnd, pDC->m_hDC) : 0; }
void CWnd::UpdateWindow() { ::UpdateWindow(m_hWnd); }
// Turning drawing back on does not repaint what changed meanwhile; the caller invalidates the
// window for that.
void CWnd::SetRedraw(BOOL bRedraw) { ::SendMessageW(m_hWnd, WM_SETREDRAW, bRedraw, 0); }
BOOL CWnd::GetUpdateRect(LPRECT lpRect, BOOL bErase) { return ::GetUpdateRect(m_hWnd, lpRect, bErase); }
// ERROR is also what the system call returns on failure, so callers need only one test.
int CWnd::GetUpdateRgn(CRgn* pRgn, BOOL bErase) {
    return pRgn ? ::GetUpdateRgn(m_hWnd, (HRGN)pRgn->m_hObject, bErase) : ERROR;
}
// Without a window these would invalidate the whole desktop.
void CWnd::Invalidate(BOOL bErase) {
    ASSERT(::IsWindow(m_hWnd));
    ::InvalidateRect(m_hWnd, NULL, bErase);
}
void CWnd::InvalidateRect(LPCRECT lpRect, BOOL bErase) {
    ASSERT(::IsWindow(m_hWnd));
    ::InvalidateRect(m_hWnd, lpRect, bErase);
}
// A null pRgn marks the whole client area.
void CWnd::InvalidateRgn(CRgn* pRgn, BOOL bErase) {
    ::InvalidateRgn(m_hWnd, pRgn ? (HRGN)pRgn->m_hObject : NULL, bErase);
}
void CWnd::ValidateRect(LPCRECT lpRect) { ::ValidateRect(m_hWnd, lpRect); }
void CWnd::ValidateRgn(CRgn* pRgn) { ::ValidateRgn(m_hWnd, pRgn ? (HRGN)pRgn->m_hObject : NULL); }
BOOL CWnd::ShowWindow(int nCmdShow) { return ::ShowWindow(m_hWnd, nCmdShow); }
BOOL CWnd::IsWindowVisible() const { return ::IsWindowVisible(m_hWnd); }
void CWnd::ShowOwnedPopups(BOOL bShow) { ::ShowOwnedPopups(m_hWnd, bShow); }
// A region takes precedence over the rectangle; with neither, the whole client area is meant.
BOOL CWnd::RedrawWindow(LPCRECT lpRectUpdate, CRgn* prgnUpdate, UINT flags) {
    return ::RedrawWindow(m_hWnd, lpRectUpdate, prgnUpdate ? (HRGN)prgnUpdate->m_hObject : NULL, flags);
}
BOOL CWnd::EnableScrollBar(int nSBFlags, UINT nArrowFlags) { return ::EnableScrollBar(m_hWnd, nSBFlags, nArrowFlags); }
BOOL CWnd::LockWindowUpdate() { return ::LockWindowUpdate(m_hWnd); }
// The system holds a single lock at a time, so releasing it names no window and ends whichever
// lock is in force.
void CWnd::UnlockWindowUpdate() { ::LockWindowUpdate(NULL); }
BOOL CWnd::PrintWindow(CDC* pDC, UINT nFlags) const { return pDC && ::PrintWindow(m_hWnd, pDC->m_hDC, nFlags); }
BOOL CWnd::AnimateWindow(DWORD dwTime, DWORD dwFlags) { return ::AnimateWindow(m_hWnd, dwTime, dwFlags); }

// --- timers, input, activation ---

UINT_PTR CWnd::SetTimer(UINT_PTR nIDEvent, UINT nElapse, void(CALLBACK* lpfnTimer)(HWND, UINT, UINT_PTR, DWORD)) {
    // Without a callback the timer arrives as WM_TIMER. An id already in use on this window
    // replaces the earlier timer.
    return ::SetTimer(m_hWnd, nIDEvent, nElapse, lpfnTimer);
}
BOOL CWnd::KillTimer(UINT_PTR nIDEvent) { return ::KillTimer(m_hWnd, nIDEvent); }

BOOL CWnd::IsWindowEnabled() const { return ::IsWindowEnabled(m_hWnd); }
// The result tells the earlier state: nonzero if the window was disabled before the call.
BOOL CWnd::EnableWindow(BOOL bEnable) { return ::EnableWindow(m_hWnd, bEnable); }
// The system answers only for the calling thread, so this is null while another thread's window is
// active.
CWnd* PASCAL CWnd::GetActiveWindow() { return FromHandle(::GetActiveWindow()); }
// Returns the window that was active before, as SetCapture and SetFocus return the earlier holder.
CWnd* CWnd::SetActiveWindow() { return FromHandle(::SetActiveWindow(m_hWnd)); }
BOOL CWnd::SetForegroundWindow() { return ::SetForegroundWindow(m_hWnd); }
// This may be a window of another process, for which only a temporary wrapper can exist.
CWnd* PASCAL CWnd::GetForegroundWindow() { return FromHandle(::GetForegroundWindow()); }
CWnd* PASCAL CWnd::GetCapture() { return FromHandle(::GetCapture()); }
CWnd* CWnd::SetCapture() { return FromHandle(::SetCapture(m_hWnd)); }
CWnd* PASCAL CWnd::GetFocus() { return FromHandle(::GetFocus()); }
CWnd* CWnd::SetFocus() { return FromHandle(::SetFocus(m_hWnd)); }
CWnd* PASCAL CWnd::GetDesktopWindow() { return FromHandle(::GetDesktopWindow()); }

// --- dialog items ---

void CWnd::CheckDlgButton(int nIDButton, UINT nCheck) { ::CheckDlgButton(m_hWnd, nIDButton, nCheck); }
void CWnd::CheckRadioButton(int nIDFirstButton, int nIDLastButton, int nIDCheckButton) {
    ::CheckRadioButton(m_hWnd, nIDFirstButton, nIDLastButton, nIDCheckButton);
}
// Asks every id in the range in turn, so the buttons need consecutive ids. With 100 to 103 and 102
// checked, it passes 100 and 101 and returns 102; 0 means that none is checked.
int CWnd::GetCheckedRadioButton(int nIDFirstButton, int nIDLastButton) {
    for (int nID = nIDFirstButton; nID <= nIDLastButton; nID++) {
        if (::IsDlgButtonChecked(m_hWnd, nID)) return nID;
    }
    return 0;
}
UINT CWnd::IsDlgButtonChecked(int nIDButton) const { return ::IsDlgButtonChecked(m_hWnd, nIDButton); }
// A control without a permanent wrapper comes back as a temporary one, which AfxDeleteTempMaps may
// delete later; do not store the pointer.
CWnd* CWnd::GetDlgItem(int nID) const { return FromHandle(::GetDlgItem(m_hWnd, nID)); }
// This form yields the bare handle and creates no wrapper.
void CWnd::GetDlgItem(int nID, HWND* phWnd) const { *phWnd = ::GetDlgItem(m_hWnd, nID); }
// 0 is a valid value as well as the failure result; only lpTrans tells the two apart.
UINT CWnd::GetDlgItemInt(int nID, BOOL* lpTrans, BOOL bSigned) const {
    return ::GetDlgItemInt(m_hWnd, nID, lpTrans, bSigned);
}
int CWnd::GetDlgItemText(int nID, LPTSTR lpStr, int nMaxCount) const {
    return ::GetDlgItemTextW(m_hWnd, nID, lpStr, nMaxCount);
}
int CWnd::GetDlgItemText(int nID, CString& rString) const {
    // Emptied first, so a missing control leaves an empty string and not the caller's old text.
    rString.Empty();
    HWND hItem = ::GetDlgItem(m_hWnd, nID);
    if (!hItem) return 0;
    int len = ::GetWindowTextLengthW(hItem);
    std::wstring buf(len + 1, L'\0');
    int got = len > 0 ? ::GetWindowTextW(hItem, &buf[0], len + 1) : 0;
    rString = CString(buf.c_str(), got);
    return got;
}
void CWnd::SetDlgItemInt(int nID, UINT nValue, BOOL bSigned) { ::SetDlgItemInt(m_hWnd, nID, nValue, bSigned); }
void CWnd::SetDlgItemText(int nID, LPCTSTR lpszString) { ::SetDlgItemTextW(m_hWnd, nID, lpszString); }
LRESULT CWnd::SendDlgItemMessage(int nID, UINT message, WPARAM wParam, LPARAM lParam) const {
    return ::SendDlgItemMessageW(m_hWnd, nID, message, wParam, lParam);
}
CWnd* CWnd::GetNextDlgGroupItem(CWnd* pWndCtl, BOOL bPrevious) const {
    return FromHandle(::GetNextDlgGroupItem(m_hWnd, AfxSafeHwnd(pWndCtl), bPrevious));
}
CWnd* CWnd::GetNextDlgTabItem(CWnd* pWndCtl, BOOL bPrevious) const {
    return FromHandle(::GetNextDlgTabItem(m_hWnd, AfxSafeHwnd(pWndCtl), bPrevious));
}

// --- scrolling ---

CScrollBar* CWnd::GetScrollBarCtrl(int) const { return NULL; }

// The handle and bar the scroll calls act on: a sibling control stands for the window's bar.
static HWND ScrollTarget(const CWnd* pWnd, int& nBar) {
    // A caller's own SB_CTL skips this and keeps the window's handle, which is right when the
    // window is itself a scroll bar control.
    if (nBar == SB_HORZ || nBar == SB_VERT) {
        CScrollBar* pBar = pWnd->GetScrollBarCtrl(nBar);
        if (pBar && pBar->m_hWnd) {
            // nBar is a reference: the caller's bar must change together with the handle, because
            // the sibling is addressed as a control and not as a window's standard bar.
            nBar = SB_CTL;
            return pBar->m_hWnd;
        }
    }
    return pWnd->m_hWnd;
}

int CWnd::GetScrollPos(int nBar) const {
    // The lookup has to come before nBar is used, since it may rewrite it. The other scroll calls
    // depend on the same order.
    HWND hWnd = ScrollTarget(this, nBar);
    return ::GetScrollPos(hWnd, nBar);
}
void CWnd::GetScrollRange(int nBar, LPINT lpMinPos, LPINT lpMaxPos) const {
    HWND hWnd = ScrollTarget(this, nBar);
    ::GetScrollRange(hWnd, nBar, lpMinPos, lpMaxPos);
}
int CWnd::SetScrollPos(int nBar, int nPos, BOOL bRedraw) {
    HWND hWnd = ScrollTarget(this, nBar);
    return ::SetScrollPos(hWnd, nBar, nPos, bRedraw);
}
void CWnd::SetScrollRange(int nBar, int nMinPos, int nMaxPos, BOOL bRedraw) {
    HWND hWnd = ScrollTarget(this, nBar);
    ::SetScrollRange(hWnd, nBar, nMinPos, nMaxPos, bRedraw);
}
void CWnd::ShowScrollBar(UINT nBar, BOOL bShow) {
    // ScrollTarget needs an int it can change, so the unsigned argument is copied.
    int bar = (int)nBar;
    HWND hWnd = ScrollTarget(this, bar);
    // A sibling control is an ordinary window and is shown or hidden as one. The handle comparison
    // separates it from a scroll bar control that was called with SB_CTL on itself.
    if (bar == SB_CTL && hWnd != m_hWnd) ::ShowWindow(hWnd, bShow ? SW_SHOW : SW_HIDE);
    else ::ShowScrollBar(hWnd, bar, bShow);
}
BOOL CWnd::SetScrollInfo(int nBar, LPSCROLLINFO lpScrollInfo, BOOL bRedraw) {
    HWND hWnd = ScrollTarget(this, nBar);
    lpScrollInfo->cbSize = sizeof(SCROLLINFO);
    ::SetScrollInfo(hWnd, nBar, lpScrollInfo, bRedraw);
    // The native call returns the thumb position, where 0 is ordinary, so it is not passed on as a
    // success flag.
    return TRUE;
}
BOOL CWnd::GetScrollInfo(int nBar, LPSCROLLINFO lpScrollInfo, UINT nMask) {
    HWND hWnd = ScrollTarget(this, nBar);
    lpScrollInfo->cbSize = sizeof(SCROLLINFO);
    // nMask replaces whatever mask the caller had put into the structure.
    lpScrollInfo->fMask = nMask;
    return ::GetScrollInfo(hWnd, nBar, lpScrollInfo);
}
// The highest position the thumb can take: the range's end less the page.
int CWnd::GetScrollLimit(int nBar) {
    HWND hWnd = ScrollTarget(this, nBar);
    SCROLLINFO info = {};
    info.cbSize = sizeof(info);
    info.fMask = SIF_RANGE | SIF_PAGE;
    // A window without scroll data reports a limit of 0.
    if (!::GetScrollInfo(hWnd, nBar, &info)) return 0;
    // The end of the range is inclusive, hence the page less one: a range of 0 to 99 with a page
    // of 10 gives 99 - 9 = 90. Without a page the limit is 99.
    int limit = info.nMax - (info.nPage > 0 ? (int)info.nPage - 1 : 0);
    // When the page is larger than the range the difference drops below the start: 0 to 5 with a
    // page of 10 gives -4, and the minimum 0 is returned.
    return limit > info.nMin ? limit : info.nMin;
}
void CWnd::ScrollWindow(int xAmount, int yAmount, LPCRECT lpRect, LPCRECT lpClipRect) {
    ::ScrollWindow(m_hWnd, xAmount, yAmount, lpRect, lpClipRect);
}
int CWnd::ScrollWindowEx(int dx, int dy, LPCRECT lpRectScroll, LPCRECT lpRectClip, CRgn* prgnUpdate,
                         LPRECT lpRectUpdate, UINT flags) {
    // prgnUpdate must already hold a region, which the call overwrites with the uncovered area.
    return ::ScrollWindowEx(m_hWnd, dx, dy, lpRectScroll, lpRectClip, prgnUpdate ? (HRGN)prgnUpdate->m_hObject : NULL,
                            lpRectUpdate, flags);
}

// --- the window family ---

CWnd* CWnd::ChildWindowFromPoint(POINT point) const { return FromHandle(::ChildWindowFromPoint(m_hWnd, point)); }
CWnd* CWnd::ChildWindowFromPoint(POINT point, UINT nFlags) const {
    return FromHandle(::ChildWindowFromPointEx(m_hWnd, point, nFlags));
}
CWnd* PASCAL CWnd::WindowFromPoint(POINT point) { return FromHandle(::WindowFromPoint(point)); }
CWnd* PASCAL CWnd::FindWindow(LPCTSTR lpszClassName, LPCTSTR lpszWindowName) {
    return FromHandle(::FindWindowW(lpszClassName, lpszWindowName));
}
CWnd* PASCAL CWnd::FindWindowEx(HWND hwndParent, HWND hwndChildAfter, LPCTSTR lpszClass, LPCTSTR lpszWindow) {
    return FromHandle(::FindWindowExW(hwndParent, hwndChildAfter, lpszClass, lpszWindow));
}
CWnd* CWnd::GetNextWindow(UINT nFlag) const { return FromHandle(::GetWindow(m_hWnd, nFlag)); }
CWnd* CWnd::GetTopWindow() const { return FromHandle(::GetTopWindow(m_hWnd)); }
CWnd* CWnd::GetWindow(UINT nCmd) const { return FromHandle(::GetWindow(m_hWnd, nCmd)); }
CWnd* CWnd::GetLastActivePopup() const { return FromHandle(::GetLastActivePopup(m_hWnd)); }
// False for a null pWnd and for the window itself; deeper descendants count as children.
BOOL CWnd::IsChild(const CWnd* pWnd) const { return pWnd && ::IsChild(m_hWnd, pWnd->m_hWnd); }
CWnd* CWnd::GetParent() const { return FromHandle(::GetParent(m_hWnd)); }
// A null new parent makes the window a child of the desktop. The result is the previous parent,
// and the WS_CHILD and WS_POPUP styles are not adjusted.
CWnd* CWnd::SetParent(CWnd* pWndNewParent) { return FromHandle(::SetParent(m_hWnd, AfxSafeHwnd(pWndNewParent))); }
// The owner set through SetOwner belongs to this layer and is separate from the system's GW_OWNER.
// Without one the parent serves.
CWnd* CWnd::GetOwner() const { return m_hWndOwner ? FromHandle(m_hWndOwner) : GetParent(); }
// Only the handle is kept, so the wrapper passed in may go away. Null restores the fallback to the
// parent.
void CWnd::SetOwner(CWnd* pOwnerWnd) { m_hWndOwner = AfxSafeHwnd(pOwnerWnd); }

// The parent of a child window, the owner of any other.
static HWND ParentOrOwner(HWND hWnd) {
    // The style has to decide, because the system's GetParent mixes both relations and returns
    // null for an owned window that lacks WS_POPUP.
    return (::GetWindowLongW(hWnd, GWL_STYLE) & WS_CHILD) ? ::GetParent(hWnd) : ::GetWindow(hWnd, GW_OWNER);
}

// Follows parents and owners alike: from a button in a dialog owned by a frame it passes the
// dialog and ends at the frame.
CWnd* CWnd::GetTopLevelParent() const {
    if (!m_hWnd) return NULL;
    HWND hWnd = m_hWnd, hUp;
    while ((hUp = ParentOrOwner(hWnd)) != NULL) hWnd = hUp;
    return FromHandle(hWnd);
}

// Follows owner links only. A child window has no owner, so it is returned itself.
CWnd* CWnd::GetTopLevelOwner() const {
    if (!m_hWnd) return NULL;
    HWND hWnd = m_hWnd, hUp;
    while ((hUp = ::GetWindow(hWnd, GW_OWNER)) != NULL) hWnd = hUp;
    return FromHandle(hWnd);
}

// Climbs only while the window is a child, so a button in an owned dialog yields the dialog and
// not the dialog's owner. FilterToolTipMessage uses the result as the owner of its tip control.
CWnd* CWnd::GetParentOwner() const {
    if (!m_hWnd) return NULL;
    HWND hWnd = m_hWnd, hUp;
    while ((::GetWindowLongW(hWnd, GWL_STYLE) & WS_CHILD) && (hUp = ::GetParent(hWnd)) != NULL) hWnd = hUp;
    return FromHandle(hWnd);
}

static CWnd* DescendantWindow(HWND hWnd, int nID, BOOL bOnlyPerm) {
    // The direct child first (children with the same id as their parent win), then depth-first.
    HWND hChild = ::GetDlgItem(hWnd, nID);
    if (hChild) {
        // The search goes below the matching child before accepting it, so a grandchild with the
        // same id is returned in preference to the child.
        if (::GetTopWindow(hChild)) {
            if (CWnd* p = DescendantWindow(hChild, nID, bOnlyPerm)) return p;
        }
        if (!bOnlyPerm) return CWnd::FromHandle(hChild);
        // With bOnlyPerm a match without a permanent wrapper does not end the search; the loop
        // below carries on.
        if (CWnd* p = CWnd::FromHandlePermanent(hChild)) return p;
    }
    for (hChild = ::GetTopWindow(hWnd); hChild; hChild = ::GetWindow(hChild, GW_HWNDNEXT)) {
        // Each level tests its own children through GetDlgItem at the start of the call, so the
        // loop need not compare ids.
        if (CWnd* p = DescendantWindow(hChild, nID, bOnlyPerm)) return p;
    }
    return NULL;
}

// Unless bOnlyPerm is set, the result may be a temporary wrapper.
CWnd* CWnd::GetDescendantWindow(int nID, BOOL bOnlyPerm) const { return DescendantWindow(m_hWnd, nID, bOnlyPerm); }

// Finds a window fit to own a modal dialog or message box. If pWndTop is given, it may also
// disable the outermost window above it; the caller must enable the handle stored there again when
// the dialog closes.
HWND PASCAL CWnd::GetSafeOwner_(HWND hParent, HWND* pWndTop) {
    HWND hWnd = hParent;
    if (!hWnd) hWnd = AfxSafeHwnd(AfxGetMainWnd());
    // A popup cannot be owned by a child window.
    while (hWnd && (::GetWindowLongW(hWnd, GWL_STYLE) & WS_CHILD)) hWnd = ::GetParent(hWnd);
    HWND hWndTop = hWnd;
    // GetParent leads through owners of popups as well, so this ends at the outermost window of
    // the chain.
    for (HWND h = hWnd; h; h = ::GetParent(h)) hWndTop = h;
    // Only without an explicit parent: if the main window already has a dialog open, the new one
    // belongs on top of that dialog.
    if (!hParent && hWnd) hWnd = ::GetLastActivePopup(hWnd);
    if (pWndTop) {
        // The owner itself is left out, since the modal call disables it, and so is a window that
        // is already disabled, since enabling it later would undo someone else's work. In both
        // cases null is stored and there is nothing to restore.
        if (hWndTop && ::IsWindowEnabled(hWndTop) && hWndTop != hWnd) {
            *pWndTop = hWndTop;
            ::EnableWindow(hWndTop, FALSE);
        } else {
            *pWndTop = NULL;
        }
    }
    return hWnd;
}

CWnd* PASCAL CWnd::GetSafeOwner(CWnd* pParent, HWND* pWndTop) {
    return FromHandle(GetSafeOwner_(AfxSafeHwnd(pParent), pWndTop));
}

// --- miscellany ---

BOOL CWnd::FlashWindow(BOOL bInvert) { return ::FlashWindow(m_hWnd, bInvert); }
int CWnd::MessageBox(LPCTSTR lpszText, LPCTSTR lpszCaption, UINT nType) {
    // Without a caption the application's name is shown; a null caption passed to the system would
    // read as an error title.
    return ::MessageBoxW(m_hWnd, lpszText, lpszCaption ? lpszCaption : AfxGetAppName(), nType);
}
BOOL CWnd::ChangeClipboardChain(HWND hWndNext) { return ::ChangeClipboardChain(m_hWnd, hWndNext); }
HWND CWnd::SetClipboardViewer() { return ::SetClipboardViewer(m_hWnd); }
BOOL CWnd::OpenClipboard() { return ::OpenClipboard(m_hWnd); }
// The size is zero because a bitmap caret takes its dimensions from the bitmap.
void CWnd::CreateCaret(CBitmap* pBitmap) { ::CreateCaret(m_hWnd, pBitmap ? (HBITMAP)pBitmap->m_hObject : NULL, 0, 0); }
void CWnd::CreateSolidCaret(int nWidth, int nHeight) { ::CreateCaret(m_hWnd, NULL, nWidth, nHeight); }
// The value 1 in place of a bitmap handle is the system's own code for a grey caret.
void CWnd::CreateGrayCaret(int nWidth, int nHeight) { ::CreateCaret(m_hWnd, (HBITMAP)1, nWidth, nHeight); }
// The position is in client coordinates of the window that holds the caret. A thread's message
// queue has one caret, so no window is named.
CPoint PASCAL CWnd::GetCaretPos() {
    CPoint point;
    ::GetCaretPos(&point);
    return point;
}
void PASCAL CWnd::SetCaretPos(POINT point) { ::SetCaretPos(point.x, point.y); }
void CWnd::HideCaret() { ::HideCaret(m_hWnd); }
void CWnd::ShowCaret() { ::ShowCaret(m_hWnd); }
void CWnd::DragAcceptFiles(BOOL bAccept) { ::DragAcceptFiles(m_hWnd, bAccept); }
// Returns the previous icon of that size. The window does not take ownership, so hIcon must stay
// valid while it is in use.
HICON CWnd::SetIcon(HICON hIcon, BOOL bBigIcon) {
    return (HICON)::SendMessageW(m_hWnd, WM_SETICON, bBigIcon ? ICON_BIG : ICON_SMALL, (LPARAM)hIcon);
}
// The icon still belongs to the window or its owner, and the caller must not destroy it.
HICON CWnd::GetIcon(BOOL bBigIcon) const {
    return (HICON)::SendMessageW(m_hWnd, WM_GETICON, bBigIcon ? ICON_BIG : ICON_SMALL, 0);
}
void CWnd::SetWindowContextHelpId(DWORD dwContextHelpId) { ::SetWindowContextHelpId(m_hWnd, dwContextHelpId); }
DWORD CWnd::GetWindowContextHelpId() const { return ::GetWindowContextHelpId(m_hWnd); }
BOOL CWnd::IsWindowEnabledAndVisible() const { return ::IsWindowEnabled(m_hWnd) && ::IsWindowVisible(m_hWnd); }
BOOL CWnd::IsTopParentActive() const {
    CWnd* pTop = GetTopLevelParent();
    // GetLastActivePopup returns the window itself when it has no popup, so the test holds for a
    // plain frame in front and also while one of its dialogs is in front.
    return pTop && ::GetForegroundWindow() == ::GetLastActivePopup(pTop->m_hWnd);
}
// Takes effect only on a window that has the WS_EX_LAYERED style, which ModifyStyleEx can add
// first.
BOOL CWnd::SetLayeredWindowAttributes(COLORREF crKey, BYTE bAlpha, DWORD dwFlags) {
    return ::SetLayeredWindowAttributes(m_hWnd, crKey, bAlpha, dwFlags);
}
