// ZuiComboList: the combo drop-down of the report list.
#include "ZuiComboList.h"
#include "OrvaleMessages.h"
#include "ZuListCtrl.h"
#include <climits>

// Shows a list box with a separate scroll bar control as a drop-down and tells its parent about
// choices and cancelling through WM_XCOMBOLIST messages. OnCreate makes both children empty, and
// the first SetActive sizes them and starts the timer that lets the selection follow the cursor.
// The list box scrolls and selects by itself; the code here keeps the scroll bar in step. The list
// should be filled and its selection set before the first SetActive, which reads both.
IMPLEMENT_DYNAMIC(ZuiComboList, CWnd)

BEGIN_MESSAGE_MAP(ZuiComboList, CWnd)
    ON_WM_CREATE()
    ON_WM_LBUTTONDOWN()
    ON_WM_KILLFOCUS()
    ON_WM_VSCROLL()
    ON_WM_TIMER()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

namespace {

const UINT_PTR kFollowTimer = 1;
const UINT kFollowPeriod = 80;
const int kFocusLossesToCancel = 3;
// Rows are at least this tall when the list box reports no height (no font yet).
const int kFallbackItemHeight = 16;
// PositionForKey: the key moves nothing.
const int kNoMove = INT_MIN;

}  // namespace

ZuiComboList::ZuiComboList(CWnd* pParent) : m_pParent(pParent), m_nCount(0), m_bFirstTime(TRUE) {}

ZuiComboList::~ZuiComboList() {
    // Destroyed here, while the object is still a ZuiComboList, so that its own OnDestroy handles
    // the message.
    if (m_hWnd && ::IsWindow(m_hWnd)) DestroyWindow();
}

CScrollBar* ZuiComboList::GetScrollBarCtrl(int nBar) const {
    return nBar == SB_VERT ? const_cast<CScrollBar*>(&m_wndSBVert) : NULL;
}

void ZuiComboList::SendRegisteredMessage(UINT nMsg, WPARAM wParam, LPARAM lParam) {
    if (m_pParent && m_pParent->GetSafeHwnd()) m_pParent->SendMessage(nMsg, wParam, lParam);
}

void ZuiComboList::SetFont(CFont* pFont, BOOL bRedraw) {
    if (m_ListBox.GetSafeHwnd())
        m_ListBox.SendMessage(WM_SETFONT, (WPARAM)(pFont ? pFont->GetSafeHandle() : NULL), bRedraw);
}

int ZuiComboList::OnCreate(LPCREATESTRUCT lpCreateStruct) {
    if (CWnd::OnCreate(lpCreateStruct) == -1) return -1;
    const CRect none(0, 0, 0, 0);
    // Without LBS_NOINTEGRALHEIGHT the list box would adjust its own height and no longer match
    // the scroll bar beside it.
    m_ListBox.Create(WS_CHILD | WS_VISIBLE | LBS_NOINTEGRALHEIGHT, none, this, 0);
    m_wndSBVert.Create(WS_CHILD | WS_VISIBLE | SBS_VERT, none, this, 0);
    // The parent must answer WM_GETFONTEX with a CFont pointer, not a font handle.
    CFont* font = m_pParent ? (CFont*)m_pParent->SendMessage(WM_GETFONTEX, 0, 0) : NULL;
    if (font && font->GetSafeHandle()) {
        m_ListBox.SendMessage(WM_SETFONT, (WPARAM)font->GetSafeHandle(), FALSE);
        m_wndSBVert.SendMessage(WM_SETFONT, (WPARAM)font->GetSafeHandle(), FALSE);
    }
    return 0;
}

// Each call moves the focus to the list box, but the layout is done once. The height is cut to
// whole rows: 110 pixels with rows of 16 give 6 rows, a list area of 96 and a window of 100.
void ZuiComboList::SetActive(int nScrollBarWidth) {
    if (!m_ListBox.GetSafeHwnd()) return;
    m_ListBox.SetFocus();
    if (!m_bFirstTime) return;
    m_bFirstTime = FALSE;
    CRect window;
    GetWindowRect(&window);
    int itemHeight = m_ListBox.GetItemHeight(0);
    if (itemHeight <= 0) itemHeight = kFallbackItemHeight;
    int rows = window.Height() / itemHeight;
    if (rows < 1) rows = 1;
    CRect client;
    GetClientRect(&client);
    const CRect area(1, 1, client.right - nScrollBarWidth, 1 + rows * itemHeight);
    SetWindowPos(NULL, window.left, window.top, window.Width(), rows * itemHeight + 4, SWP_NOZORDER | SWP_NOACTIVATE);
    m_ListBox.MoveWindow(&area);
    m_ListBox.BringWindowToTop();
    m_wndSBVert.MoveWindow(area.right, area.top, nScrollBarWidth, area.Height());
    const int count = m_ListBox.GetCount();
    const int selection = m_ListBox.GetCurSel();
    // The bar's position stands for the selected row, not the top row; PositionForKey and
    // MoveScrollBar work in the same terms.
    SCROLLINFO info = {sizeof(info), SIF_RANGE | SIF_PAGE | SIF_POS, 0, count < 0 ? 1 : count, (UINT)rows,
                       selection < 0 ? 0 : selection, 0};
    // Leaves one row visible above the selection.
    m_ListBox.SetTopIndex(selection < 1 ? 0 : selection - 1);
    m_wndSBVert.SetScrollInfo(&info, TRUE);
    SetTimer(kFollowTimer, kFollowPeriod, NULL);
}

// Polls the cursor instead of waiting for mouse messages. The selection is set only when the row
// differs, and the range test keeps an empty list from being given one.
void ZuiComboList::OnTimer(UINT_PTR nIDEvent) {
    if (nIDEvent != kFollowTimer || !m_ListBox.GetSafeHwnd()) {
        CWnd::OnTimer(nIDEvent);
        return;
    }
    CPoint cursor;
    ZuListCtrl::s_pfnGetCursorPos(&cursor);
    m_ListBox.ScreenToClient(&cursor);
    BOOL outside = TRUE;
    const int item = (int)m_ListBox.ItemFromPoint(cursor, outside);
    if (!outside && item != m_ListBox.GetCurSel() && item >= 0 && item < m_ListBox.GetCount())
        m_ListBox.SetCurSel(item);
}

// Gives the row a key leads to, without limiting it to the list; MoveScrollBar does that. With row
// 10 selected and a page of 6, page down gives 15 and page up 5, so one row stays in common.
int ZuiComboList::PositionForKey(UINT nKey, int nSelection, const SCROLLINFO& info) {
    switch (nKey) {
        case VK_PRIOR: return nSelection - (int)info.nPage + 1;
        case VK_NEXT: return nSelection + (int)info.nPage - 1;
        case VK_END: return info.nMax;
        case VK_HOME: return 0;
        case VK_UP: return nSelection - 1;
        case VK_DOWN: return nSelection + 1;
        default: break;
    }
    // The virtual key codes of letters equal their capitals, so the code serves as the search
    // text. FindString starts after the selected row and wraps round.
    if (nKey < 'A' || nKey > 'Z') return kNoMove;
    const wchar_t letter[2] = {(wchar_t)nKey, 0};
    const int found = m_ListBox.FindString(nSelection, letter);
    return found == LB_ERR ? kNoMove : found;
}

void ZuiComboList::MoveScrollBar(int nPosition) {
    SCROLLINFO info = {sizeof(info), SIF_ALL};
    m_wndSBVert.GetScrollInfo(&info, SIF_ALL);
    if (nPosition < 0) nPosition = 0;
    if (nPosition > info.nMax) nPosition = info.nMax;
    m_wndSBVert.SetScrollPos(nPosition, TRUE);
}

// Sees keys before the list box does. It notifies the parent and moves the bar, then lets the
// message go on, so that the list box can still change its own selection. Keys that move nothing
// are not reported.
BOOL ZuiComboList::PreTranslateMessage(MSG* pMsg) {
    if (pMsg->message == WM_KEYDOWN && m_ListBox.GetSafeHwnd()) {
        SCROLLINFO info = {sizeof(info), SIF_ALL};
        m_wndSBVert.GetScrollInfo(&info, SIF_ALL);
        int selection = m_ListBox.GetCurSel();
        if (selection < 0) selection = 0;
        const UINT key = (UINT)pMsg->wParam;
        if (key == VK_RETURN) {
            SendRegisteredMessage(WM_XCOMBOLIST_VK_RETURN, 0, 0);
        } else if (key == VK_ESCAPE) {
            SendRegisteredMessage(WM_XCOMBOLIST_VK_ESCAPE, 0, 0);
        } else {
            const int position = PositionForKey(key, selection, info);
            if (position != kNoMove) {
                SendRegisteredMessage(WM_XCOMBOLIST_KEYDOWN, 0, 0);
                MoveScrollBar(position);
            }
        }
    } else if (pMsg->message == WM_LBUTTONUP) {
        SendRegisteredMessage(WM_XCOMBOLIST_LBUTTONUP, 0, 0);
    }
    return CWnd::PreTranslateMessage(pMsg);
}

void ZuiComboList::OnLButtonDown(UINT, CPoint) {
    // A press on the drop-down's own surface is reported with the same message as a button release
    // in PreTranslateMessage.
    SendRegisteredMessage(WM_XCOMBOLIST_LBUTTONUP, 0, 0);
    Default();
}

void ZuiComboList::OnKillFocus(CWnd* pNewWnd) {
    CWnd::OnKillFocus(pNewWnd);
    // The first two focus losses are tolerated; the third is reported to the parent like the
    // Escape key.
    if (++m_nCount >= kFocusLossesToCancel) SendRegisteredMessage(WM_XCOMBOLIST_VK_ESCAPE, 0, 0);
}

void ZuiComboList::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) {
    // The list box does the scrolling. A scroll bar control does not move its own thumb, so the
    // rest computes and sets the position.
    m_ListBox.SendMessage(WM_VSCROLL, MAKEWPARAM(nSBCode, nPos), 0);
    (void)pScrollBar;
    SCROLLINFO info = {sizeof(info), SIF_ALL};
    m_wndSBVert.GetScrollInfo(&info, SIF_ALL);
    int position = info.nPos;
    switch (nSBCode) {
        case SB_LINEUP: position -= 1; break;
        case SB_LINEDOWN: position += 1; break;
        case SB_PAGEUP: position -= (int)info.nPage; break;
        case SB_PAGEDOWN: position += (int)info.nPage; break;
        case SB_THUMBPOSITION:
        case SB_THUMBTRACK: position = (int)nPos; break;
        case SB_TOP: m_wndSBVert.SetScrollPos(0, TRUE); return;
        case SB_BOTTOM: position = info.nMax; break;
        // Other codes, such as SB_ENDSCROLL, leave the thumb where it is.
        default: return;
    }
    MoveScrollBar(position);
}

void ZuiComboList::OnDestroy() {
    KillTimer(kFollowTimer);
    if (m_ListBox.GetSafeHwnd()) m_ListBox.DestroyWindow();
    CWnd::OnDestroy();
}
