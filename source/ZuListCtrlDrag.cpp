// ZuListCtrl: dragging rows, the profile cell under the mouse, cell tool tips and
// dropped files.
#include "ZuListCtrl.h"
#include <vector>

namespace {

// Negative, so the drag image hangs 18 pixels to the right of the pointer and 22 below it and
// leaves the row aimed at visible.
const CPoint kDragHotSpot(-18, -22);
// Ids stay distinct while the list has fewer than 1000 columns: row 2, column 3 gives 2 * 1000 + 3
// + 1 = 2004.
const int kToolIdRow = 1000;
// Size of szText in the tool tip structures, terminator included, so a tip shows at most 79
// characters.
const int kTipBuffer = 80;

}  // namespace

// Call order fixes the image index: OnBegindrag takes image 0 for one selected row and image 1 for
// several, so the single-row icon must be loaded first. A file that fails to load adds nothing and
// shifts the later indexes. The image list copies the icon, which is why the handle is destroyed
// here.
void ZuListCtrl::LoadDragImageIcon(LPCTSTR lpszPath) {
    HICON icon = (HICON)::LoadImageW(NULL, lpszPath, IMAGE_ICON, 0, 0, LR_LOADFROMFILE);
    if (!icon) return;
    if (!m_DragImageList.GetSafeHandle()) m_DragImageList.Create(16, 16, ILC_COLOR32 | ILC_MASK, 10, 10);
    if (m_DragImageList.GetSafeHandle()) m_DragImageList.Add(icon);
    ::DestroyIcon(icon);
}

void ZuListCtrl::OnBegindrag(NMHDR* pNMHDR, LRESULT* pResult) {
    *pResult = 0;
    if (!IsDragEnabled()) return;
    NMLISTVIEW* info = (NMLISTVIEW*)pNMHDR;
    m_nDragItem = info->iItem;
    if (m_DragImageList.GetSafeHandle()) {
        const int image = GetSelectedCount() > 1 ? 1 : 0;
        m_DragImageList.BeginDrag(image, kDragHotSpot);
        CPoint at(info->ptAction);
        ClientToScreen(&at);
        // The desktop window is the reference, so positions are screen coordinates and the image
        // can travel outside the list.
        CImageList::DragEnter(GetDesktopWindow(), at);
    }
    m_bDragging = TRUE;
    // No row is highlighted yet; -1 keeps ClearDropTarget from touching one.
    m_nDropItem = -1;
    // With the capture held, moves and the button release still arrive when the pointer is outside
    // the list.
    SetCapture();
}

void ZuListCtrl::ClearDropTarget() {
    if (m_nDropItem >= 0) SetItemState(m_nDropItem, 0, LVIS_DROPHILITED);
}

// Leaves m_nDropItem as it is, because OnLButtonUp still sends it to the parent after this call.
void ZuListCtrl::EndDrag() {
    ClearDropTarget();
    // Must come before ReleaseCapture, which sends WM_CAPTURECHANGED at once: with the flag still
    // set, OnCaptureChanged would run EndDrag a second time.
    m_bDragging = FALSE;
    if (::GetCapture() == m_hWnd) ReleaseCapture();
    if (m_DragImageList.GetSafeHandle()) {
        CImageList::DragLeave(GetDesktopWindow());
        CImageList::EndDrag();
    }
}

void ZuListCtrl::OnCaptureChanged(CWnd* pWnd) {
    // Another window took the mouse: the drag ends without a drop.
    if (m_bDragging && (!pWnd || pWnd->m_hWnd != m_hWnd)) {
        EndDrag();
        m_nDropItem = -1;
    }
    CListCtrl::OnCaptureChanged(pWnd);
}

void ZuListCtrl::DragOver(CPoint point) {
    MouseScroll(point);
    CPoint screen(point);
    ClientToScreen(&screen);
    CImageList::DragMove(screen);
    // The drag image is hidden while rows change their highlight and shown again at the end;
    // otherwise the repaint would leave traces of it.
    CImageList::DragShowNolock(FALSE);
    ClearDropTarget();
    if (s_pfnWindowFromPoint(screen) == m_hWnd) {
        ::SetCursor(::LoadCursor(NULL, IDC_ARROW));
        m_nDropItem = HitTest(point);
        // No row under the point is no target (a -1 state change would reach every row).
        if (m_nDropItem >= 0 && CanDropToItem(m_nDropItem)) {
            SetItemState(m_nDropItem, LVIS_DROPHILITED, LVIS_DROPHILITED);
        } else {
            m_nDropItem = -1;
            ::SetCursor(::LoadCursor(NULL, IDC_NO));
        }
    } else {
        ::SetCursor(::LoadCursor(NULL, IDC_NO));
        m_nDropItem = -1;
        // Index -1 addresses all rows, so no highlight survives once the pointer is over another
        // window.
        SetItemState(-1, 0, LVIS_DROPHILITED);
    }
    CImageList::DragShowNolock(TRUE);
}

void ZuListCtrl::OnMouseMove(UINT nFlags, CPoint point) {
    if (m_bDragging && (nFlags & MK_LBUTTON)) {
        DragOver(point);
        return;
    }
    Default();
    ProfileHover(point);
}

void ZuListCtrl::OnLButtonUp(UINT /*nFlags*/, CPoint point) {
    if (m_bDragging) {
        // Ends the drag first, so the capture is released and the image gone before the parent
        // runs its drop handler.
        EndDrag();
        CRect client;
        GetClientRect(&client);
        if (client.PtInRect(point))
            DropItemOnList();
        else
            ::MessageBeep(MB_ICONEXCLAMATION);
    }
    Default();
}

// The parent gets the list's handle and the target row, which is -1 when the button was released
// inside the client area but on no valid row. A negative answer counts as a refusal.
BOOL ZuListCtrl::DropItemOnList() {
    if (!m_hWnd) return FALSE;
    HWND parent = ::GetParent(m_hWnd);
    if (!parent || !::IsWindow(parent)) return FALSE;
    HCURSOR previous = ::SetCursor(::LoadCursor(NULL, IDC_WAIT));
    const LRESULT answer = ::SendMessage(parent, WM_XLISTCTRL_ITEM_DROPPED, (WPARAM)m_hWnd, (LPARAM)m_nDropItem);
    ::SetCursor(previous);
    return answer >= 0;
}

void ZuListCtrl::MouseScroll(CPoint point) {
    CRect area;
    GetClientRect(&area);
    CRect header(0, 0, 0, 0);
    if (m_HeaderCtrl.m_hWnd && m_HeaderCtrl.GetItemCount() > 0) m_HeaderCtrl.GetItemRect(0, &header);
    // The header strip counts as being above the rows, so holding the pointer over it scrolls up.
    area.top += header.Height();
    if (area.PtInRect(point)) return;
    if (point.x < area.left) PostMessage(WM_HSCROLL, SB_LINELEFT, 0);
    if (point.x >= area.right) PostMessage(WM_HSCROLL, SB_LINERIGHT, 0);
    if (point.y < area.top)
        PostMessage(WM_VSCROLL, SB_LINEUP, 0);
    else if (point.y >= area.bottom)
        PostMessage(WM_VSCROLL, SB_LINEDOWN, 0);
    else
        return;
    const int row = HitTest(point);
    if (row <= 0) return;
    const int count = RowCount();
    // Repaints four rows when they all exist, otherwise just the one: with 20 rows, row 5 gives 5
    // to 8 and row 18 gives 18 alone.
    RedrawItems(row, row + 3 < count ? row + 3 : row);
}

// m_rcProfile remembers the cell drawn as hot. Leaving it invalidates the old rectangle; entering
// a cell of the profile column invalidates that one. The hot look itself comes from DrawTextW,
// which checks the cursor position while painting.
void ZuListCtrl::ProfileHover(CPoint point) {
    BOOL update = FALSE;
    if (!m_rcProfile.IsRectEmpty() && !m_rcProfile.PtInRect(point)) {
        InvalidateRect(&m_rcProfile, FALSE);
        m_rcProfile.SetRectEmpty();
        update = TRUE;
    }
    if (m_nProfileSubItem > 0 && m_nProfileSubItem < GetColumns()) {
        const int count = RowCount();
        const int top = GetTopIndex();
        // One row past the full page, to include a partly visible last row.
        const int last = top + GetCountPerPage();
        for (int row = top; row < count && row <= last; ++row) {
            CRect cell;
            if (!GetSubItemRect(row, m_nProfileSubItem, LVIR_BOUNDS, cell) || !cell.PtInRect(point)) continue;
            XLISTCTRLDATA* cells = GetRowData(row);
            // Rows without a check state in their first cell get no hot cell, the same test
            // DrawTextW makes.
            if (cells && cells[0].nCheckedState != -1) {
                m_rcProfile = cell;
                InvalidateRect(&cell, FALSE);
                UpdateWindow();
            }
            break;
        }
    }
    if (update) UpdateWindow();
}

// --- tool tips ---

int ZuListCtrl::OnToolHitTest(CPoint point, TOOLINFO* pTI) const {
    LVHITTESTINFO hit = {0};
    hit.pt = point;
    ::SendMessage(m_hWnd, LVM_SUBITEMHITTEST, 0, (LPARAM)&hit);
    if (hit.iItem < 0 || !(hit.flags & LVHT_ONITEMLABEL)) return -1;
    // The + 1 keeps the id of row 0, column 0 away from 0, which OnToolTipText treats as no tool.
    const UINT_PTR id = (UINT_PTR)hit.iItem * kToolIdRow + hit.iSubItem + 1;
    pTI->hwnd = m_hWnd;
    pTI->uId = id;
    // The text is requested later through TTN_NEEDTEXT, which OnNotify passes to OnToolTipText.
    pTI->lpszText = LPSTR_TEXTCALLBACK;
    ::GetClientRect(m_hWnd, &pTI->rect);
    return (int)id;
}

BOOL ZuListCtrl::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    NMHDR* header = (NMHDR*)lParam;
    // Every tool id, not only those up to 0xFFFF: rows past 65 give larger ones. An
    // answer of FALSE leaves the notification to the rest of the handling as well.
    if (header && (header->code == TTN_NEEDTEXTW || header->code == TTN_NEEDTEXTA) &&
        header->hwndFrom != m_HeaderCtrl.m_ToolTip.GetSafeHwnd() && OnToolTipText((UINT)header->idFrom, header, pResult))
        return TRUE;
    return CListCtrl::OnNotify(wParam, lParam, pResult);
}

BOOL ZuListCtrl::OnToolTipText(UINT /*nID*/, NMHDR* pNMHDR, LRESULT* pResult) {
    if (pNMHDR->idFrom == 0) return TRUE;
    *pResult = 0;
    const DWORD position = s_pfnGetMessagePos();
    LVHITTESTINFO hit = {0};
    // The casts to short keep the sign: on a monitor left of the primary one, a low word of 0xFFF6
    // means x = -10, not 65526.
    hit.pt = CPoint((short)LOWORD(position), (short)HIWORD(position));
    ScreenToClient(&hit.pt);
    SubItemHitTest(&hit);
    if (hit.iItem < 0 || !(hit.flags & LVHT_ONITEMLABEL)) return FALSE;
    XLISTCTRLDATA* cell = GetCellData(hit.iItem, hit.iSubItem);
    CString text = cell ? cell->strToolTip : CString();
    // Without a tip of its own, a cell shows its full text if DrawTextW found it cut off at the
    // last paint.
    if (text.IsEmpty() && cell && cell->bTextTruncated) text = GetItemText(hit.iItem, hit.iSubItem);
    if (text.IsEmpty()) return FALSE;
    if (pNMHDR->code == TTN_NEEDTEXTA) {
        NMTTDISPINFOA* info = (NMTTDISPINFOA*)pNMHDR;
        // Converted whole, then cut: a text too long for the buffer still ends.
        const int bytes = ::WideCharToMultiByte(CP_ACP, 0, text, -1, NULL, 0, NULL, NULL);
        // The byte count includes the terminator; a failed conversion still leaves one zero byte,
        // an empty string.
        std::vector<char> ansi(bytes > 0 ? bytes : 1, '\0');
        ::WideCharToMultiByte(CP_ACP, 0, text, -1, ansi.data(), (int)ansi.size(), NULL, NULL);
        lstrcpynA(info->szText, ansi.data(), kTipBuffer);
    } else {
        NMTTDISPINFOW* info = (NMTTDISPINFOW*)pNMHDR;
        lstrcpynW(info->szText, text, kTipBuffer);
    }
    return FALSE;
}

void ZuListCtrl::OnDropFiles(HDROP hDropInfo) {
    HWND parent = ::GetParent(m_hWnd);
    // Sent, not posted, so the parent has finished with the drop handle before Default() sees the
    // message.
    if (parent && ::IsWindow(parent)) ::SendMessage(parent, WM_DROPFILES, (WPARAM)hDropInfo, 0);
    Default();
}
