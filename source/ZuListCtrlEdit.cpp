// ZuListCtrl: clicks on cells and column headers, the combo drop-down and the in-place
// editor seen from the list.
#include "ZuListCtrl.h"
#include "CXEdit.h"
#include "ZuiComboList.h"

namespace {

// OnTimer drives all four ids. The button timer repeats every 100 ms for as long as the button is
// down or the list is open. The other three fire once, because OnTimer kills each before acting on
// it, so the list is closed or read from a later tick and not from inside the notification that
// asked for it.
const UINT_PTR kTimerComboButton = 1;
const UINT_PTR kTimerComboCancel = 2;
const UINT_PTR kTimerComboCommit = 3;
const UINT_PTR kTimerComboCopy = 4;
const int kComboScrollBarWidth = 11;
const UINT kEditorId = 99;
const int kMinEditWidth = 5;

// Keeps UnpressComboButton from re-entering itself through the redraw it causes.
BOOL g_bUnpressing = FALSE;

}  // namespace

// Tests only the rows on the page plus a margin for a partly visible one at the bottom: with top
// row 20 and 10 rows per page it tries rows 20 to 31. Returns -1 when the point is on none of
// them.
int ZuListCtrl::RowFromPoint(CPoint point) {
    const int count = RowCount();
    const int top = GetTopIndex();
    const int last = top + GetCountPerPage() + 1;
    for (int row = top; row < count && row <= last; ++row) {
        CRect rect;
        if (CListCtrl::GetItemRect(row, &rect, LVIR_BOUNDS) && rect.PtInRect(point)) return row;
    }
    return -1;
}

// Finds the row, then the column, and lets the first matching cell feature take the click: check
// box, combo, closing an open list, tree, editor. Default() passes the message on to the list view
// for its own selection and focus handling.
void ZuListCtrl::OnLButtonDown(UINT /*nFlags*/, CPoint point) {
    const int row = RowFromPoint(point);
    // Tested before the row is checked, so the row sent to the receiver can be -1. The rectangle
    // is a local in screen coordinates and its address is good only during the call.
    if (GetReceiver() && m_rcProfile.PtInRect(point)) {
        Default();
        CRect screen(m_rcProfile);
        ClientToScreen(&screen);
        SendToReceiver(WM_XLISTCTRL_PROFILE_CLICKED, (WPARAM)row, (LPARAM)&screen);
        return;
    }
    if (row < 0) {
        if (m_pListBox) OnComboEscape(0, 0);
        Default();
        return;
    }
    XLISTCTRLDATA* cells = GetRowData(row);
    if (!cells || !cells[0].bEnabled) return;  // a disabled row is not even selected
    int column = -1;
    CRect cellRect;
    const int columns = GetColumns();
    for (int i = 0; i < columns && column < 0; ++i)
        if (GetSubItemRect(row, i, LVIR_BOUNDS, cellRect) && cellRect.PtInRect(point)) column = i;
    XLISTCTRLDATA* cell = CellOf(cells, column);
    if (!cell) {
        if (m_pListBox) OnComboEscape(0, 0);
        Default();
        return;
    }
    // A negative nCheckedState means the cell has no check box. A click anywhere in the cell
    // toggles it, not just one on the box.
    if (cell->nCheckedState >= 0 && cells[0].bCheckBoxEnabled) {
        ToggleCheckbox(row, column, cell);
        Default();
    } else if (cell->bCombo) {
        PressComboButton(row, column, cellRect, point, cell);
    } else if (m_pListBox) {
        // With a list open, a click on another kind of cell only cancels the list; it does not
        // also fold a node or start an edit.
        OnComboEscape(0, 0);
        Default();
    } else if (cell->pTreeItem) {
        Default();
        OnTreeCellClick(row, column, cellRect, point, cell);
    } else if (cell->bEdit) {
        // The list view takes the focus while handling the click, so the editor is created
        // afterwards and keeps the focus DrawEdit gives it.
        Default();
        DrawEdit(row, column, cellRect);
    } else {
        Default();
    }
}

// State 0 becomes 1 and any other state becomes 0. The header is refreshed last, when the cell and
// the row already hold the new state.
void ZuListCtrl::ToggleCheckbox(int nItem, int nSubItem, XLISTCTRLDATA* pCell) {
    const int state = pCell->nCheckedState == 0 ? 1 : 0;
    pCell->nCheckedState = state;
    UpdateSubItem(nItem, nSubItem);
    UpdateItemCheck(nItem, state);
    SendToReceiver(WM_XLISTCTRL_CELL_CHECKED, (WPARAM)nItem, (LPARAM)nSubItem);
    RefreshHeaderCheckedState(nSubItem, state);
}

void ZuListCtrl::PressComboButton(int nItem, int nSubItem, const CRect& cell, CPoint point, XLISTCTRLDATA* pCell) {
    CloseComboList();
    // The button is a square at the right end of the cell, as wide as the cell is high. With right
    // edge 200 and height 20, x from 180 on presses it; further left the click only selects.
    if (point.x < cell.right - cell.Height()) {
        Default();
        return;
    }
    // The flags, the position and the timer are set before Default(), because the list view can
    // track the mouse and send its click notification before that call returns, and OnClick then
    // has to find the button to release.
    pCell->bComboIsClicked = TRUE;
    m_bComboButtonPressed = TRUE;
    m_nComboItem = nItem;
    m_nComboSubItem = nSubItem;
    UpdateSubItem(nItem, nSubItem);
    SetTimer(kTimerComboButton, 100, NULL);
    Default();
}

CRect ZuListCtrl::TreeCheckRect(int nItem, int nSubItem, const CRect& cell, CTreeItem* pNode, XLISTCTRLDATA* pCell) {
    // The square the drawing puts after the level indent and the node's image, or
    // centred in the rest of the cell when the cell has no text.
    int left = cell.left + 16 * pNode->m_nIndent + 2;
    CImageList* images = GetImageList(LVSIL_SMALL);
    const int image = TreeImage(pNode, pCell);
    int cx = 0, cy = 0;
    if (image != -1 && images && images->GetSafeHandle() && ImageList_GetIconSize(images->GetSafeHandle(), &cx, &cy))
        left += cx + 2;
    // With no text the square moves to the middle of what is left: from left 52 in a cell ending
    // at 200 it moves by 148 / 2 - 7 = 67 to 119.
    if (GetItemText(nItem, nSubItem).IsEmpty()) left += (cell.right - left) / 2 - 7;
    const int top = cell.top + (cell.Height() - 13) / 2;
    // For a cell at 0,0 that is 20 high, with indent 2, a 16 pixel wide image and some text, left
    // is 34 + 18 = 52 and top is 3, which gives the rectangle 53,4 to 65,16.
    return CRect(left + 1, top + 1, left + 13, top + 13);
}

// Returns TRUE when the click hit the fold box or the check box. The fold box is tried first.
BOOL ZuListCtrl::OnTreeCellClick(int nItem, int nSubItem, const CRect& cell, CPoint point, XLISTCTRLDATA* pCell) {
    CTreeItem* node = pCell->pTreeItem;
    if (node->HasChildren() && TreeBoxRect(cell, node).PtInRect(point)) {
        ToggleTreeItem(nItem);
        return TRUE;
    }
    // A node with state -1 has no check box, and a root node is not toggled by a click either.
    if (node->m_nChecked == -1 || !node->m_pParent) return FALSE;
    if (!TreeCheckRect(nItem, nSubItem, cell, node, pCell).PtInRect(point)) return FALSE;
    node->m_nChecked = node->m_nChecked == 0 ? 1 : 0;
    UpdateSubItem(nItem, nSubItem);
    InternalUpdateTree(nItem + 1);
    return TRUE;
}

void ZuListCtrl::UnpressComboButton() {
    if (g_bUnpressing) return;
    g_bUnpressing = TRUE;
    // m_bComboButtonPressed stays TRUE until the redraw is over, so without the guard a nested
    // call would pass this test again.
    if (m_bComboButtonPressed) {
        XLISTCTRLDATA* cell = GetCellData(m_nComboItem, m_nComboSubItem);
        if (cell) {
            cell->bComboIsClicked = FALSE;
            UpdateSubItem(m_nComboItem, m_nComboSubItem);
        }
    }
    m_bComboButtonPressed = FALSE;
    g_bUnpressing = FALSE;
}

BOOL ZuListCtrl::OnClick(NMHDR* /*pNMHDR*/, LRESULT* pResult) {
    UnpressComboButton();
    *pResult = 0;
    return FALSE;
}

// Header states are one above cell states: 0 or less means no check box, 1 unchecked, 2 checked. A
// click on a header in state 1 over five rows sets it to 2 and the cells to 1; the next click
// gives 1 and 0. An empty list never gets a checked header.
BOOL ZuListCtrl::OnColumnClick(NMHDR* pNMHDR, LRESULT* pResult) {
    *pResult = 0;
    const int column = ((NMLISTVIEW*)pNMHDR)->iSubItem;
    const int state = GetHeaderCheckedState(column);
    if (state <= 0) return FALSE;
    const int fresh = state == 2 ? 1 : (RowCount() > 0 ? 2 : 1);
    SetHeaderCheckedState(column, fresh);
    SendToReceiver(WM_XLISTCTRL_HEADER_CHECKED, (WPARAM)column, (LPARAM)fresh);
    if (m_HeaderCtrl.m_hWnd) m_HeaderCtrl.RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_UPDATENOW);
    const int count = RowCount();
    for (int row = 0; row < count; ++row) {
        XLISTCTRLDATA* cell = CellOf(GetRowData(row), column);
        // Cells without a check box are skipped; a disabled row is not, since only the check state
        // is looked at.
        if (!cell || cell->nCheckedState == -1) continue;
        cell->nCheckedState = fresh - 1;
        UpdateSubItem(row, column);
        UpdateItemCheck(row, fresh - 1);
    }
    return FALSE;
}

// --- the drop-down ---

void ZuListCtrl::OpenComboList(int nItem, int nSubItem, const CRect& rect, XLISTCTRLDATA* pCell) {
    // Overwrites the pointer without freeing, so any earlier list must already have gone through
    // CloseComboList, which also frees this one.
    m_pListBox = new ZuiComboList(this);
    m_nComboItem = nItem;
    m_nComboSubItem = nSubItem;
    CRect list(rect);
    list.right -= 1;
    list.top = rect.top + rect.Height() - 1;
    // The list overlaps the cell's bottom edge by one pixel. For a row 20 high and
    // nComboListHeight 5 it starts 19 below the row's top and is 18 * 5 = 90 high.
    list.bottom = list.top + (rect.Height() - 2) * pCell->nComboListHeight;
    ClientToScreen(&list);
    m_rectComboList = list;
    LPCTSTR windowClass = AfxRegisterWndClass(CS_SAVEBITS | CS_CLASSDC, ::LoadCursor(NULL, IDC_ARROW), 0, 0);
    if (!m_pListBox->CreateEx(0, windowClass, L"", WS_POPUP | WS_VISIBLE | WS_BORDER, list, this, 0)) return;
    m_strInitialComboString.Empty();
    // Created once and reused by later lists. A window does not take over the font it is given, so
    // the font has to outlive the list.
    if (!m_bListboxFontCreated) {
        CFont* font = GetFontEx();
        LOGFONTW lf = {0};
        if (font && font->GetLogFont(&lf) && m_ListboxFont.CreateFontIndirect(&lf)) m_bListboxFontCreated = TRUE;
    }
    if (m_bListboxFontCreated) m_pListBox->SetFont(&m_ListboxFont, FALSE);
    // Empty strings are left out, so an index in the list need not match one in psa. The selection
    // is therefore carried as text.
    if (pCell->psa)
        for (INT_PTR i = 0; i < pCell->psa->GetSize(); ++i)
            if (!pCell->psa->GetAt(i).IsEmpty()) m_pListBox->AddString(pCell->psa->GetAt(i));
    const CString text = GetItemText(nItem, nSubItem);
    // An empty cell gets the first entry as soon as the list opens, before the user has picked
    // anything.
    if (text.IsEmpty()) {
        if (m_pListBox->GetCount() > 0) {
            CString first;
            m_pListBox->GetText(0, first);
            SetCellText(nItem, nSubItem, first);
            m_pListBox->SetCurSel(0);
        }
    } else {
        const int found = m_pListBox->FindStringExact(-1, text);
        m_pListBox->SetCurSel(found < 0 ? 0 : found);
    }
    const int selection = m_pListBox->GetCurSel();
    if (selection >= 0) m_pListBox->GetText(selection, m_strInitialComboString);
    m_pListBox->SetActive(kComboScrollBarWidth);
}

// The member is cleared before the window is destroyed, so a handler that runs during the
// destruction already sees no list.
void ZuListCtrl::CloseComboList() {
    ZuiComboList* list = m_pListBox;
    m_pListBox = NULL;
    if (!list) return;
    if (list->GetSafeHwnd()) list->DestroyWindow();
    delete list;
}

// Stops the button timer, which would otherwise keep reactivating the list, and leaves the commit
// to the timer.
LRESULT ZuListCtrl::OnComboReturn(WPARAM, LPARAM) {
    KillTimer(kTimerComboButton);
    SetTimer(kTimerComboCommit, 50, NULL);
    return 0;
}

LRESULT ZuListCtrl::OnComboLButtonUp(WPARAM wParam, LPARAM lParam) { return OnComboReturn(wParam, lParam); }

// The delay means the selection is read after the list has dealt with the key.
LRESULT ZuListCtrl::OnComboKeydown(WPARAM, LPARAM) {
    SetTimer(kTimerComboCopy, 50, NULL);
    return 0;
}

// Puts the old text back at once, undoing what the copy timer wrote while the user moved through
// the list. The list itself is closed 50 ms later.
LRESULT ZuListCtrl::OnComboEscape(WPARAM, LPARAM) {
    KillTimer(kTimerComboButton);
    SetTimer(kTimerComboCancel, 50, NULL);
    if (IsValidCell(m_nComboItem, m_nComboSubItem)) {
        SetCellText(m_nComboItem, m_nComboSubItem, m_strInitialComboString);
        UpdateSubItem(m_nComboItem, m_nComboSubItem);
    }
    return 0;
}

// Returns FALSE and leaves text alone when there is no list, no window or no selection.
BOOL ZuListCtrl::ComboSelection(CString& text) {
    if (!m_pListBox || !m_pListBox->GetSafeHwnd()) return FALSE;
    const int selection = m_pListBox->GetCurSel();
    if (selection < 0) return FALSE;
    m_pListBox->GetText(selection, text);
    return TRUE;
}

// The text is read before the list goes, and the receiver is told after the cell holds it. The
// list is closed even when nothing was selected.
void ZuListCtrl::CommitComboSelection() {
    CString text;
    if (ComboSelection(text) && IsValidCell(m_nComboItem, m_nComboSubItem)) {
        SetCellText(m_nComboItem, m_nComboSubItem, text);
        UpdateSubItem(m_nComboItem, m_nComboSubItem);
        SendToReceiver(WM_XLISTCTRL_COMBO_SELECTION, (WPARAM)m_nComboItem, (LPARAM)m_nComboSubItem);
    }
    CloseComboList();
}

void ZuListCtrl::OnTimer(UINT_PTR nIDEvent) {
    switch (nIDEvent) {
        // While the button is down, moving the cursor off it releases it. Later ticks keep an open
        // list active, and with neither left the timer ends itself.
        case kTimerComboButton: {
            if (m_bComboButtonPressed) {
                CPoint cursor;
                s_pfnGetCursorPos(&cursor);
                ScreenToClient(&cursor);
                if (!m_rectComboButton.PtInRect(cursor)) UnpressComboButton();
            } else if (m_pListBox) {
                m_pListBox->SetActive(kComboScrollBarWidth);
            } else {
                KillTimer(kTimerComboButton);
            }
            break;
        }
        case kTimerComboCancel:
            KillTimer(kTimerComboCancel);
            CloseComboList();
            break;
        case kTimerComboCommit:
            KillTimer(kTimerComboCommit);
            CommitComboSelection();
            break;
        // Like a commit, but the list stays open and the receiver is not told.
        case kTimerComboCopy: {
            KillTimer(kTimerComboCopy);
            CString text;
            if (ComboSelection(text) && IsValidCell(m_nComboItem, m_nComboSubItem)) {
                SetCellText(m_nComboItem, m_nComboSubItem, text);
                UpdateSubItem(m_nComboItem, m_nComboSubItem);
            }
            break;
        }
        default: CListCtrl::OnTimer(nIDEvent);
    }
}

// --- the editor ---

void ZuListCtrl::DrawEdit(int nItem, int nSubItem, CRect& rect) {
    // A column under 5 pixels wide gets no editor. If one is already open below, it only gets the
    // focus back and no second one is made.
    if (!IsValidCell(nItem, nSubItem) || rect.Width() < kMinEditWidth) return;
    XLISTCTRLDATA* cells = GetRowData(nItem);
    if (!cells || !cells[0].bEnabled || !EnsureVisible(nItem, FALSE)) return;
    if (m_pEdit && m_pEdit->GetSafeHwnd()) {
        m_pEdit->SetFocus();
        return;
    }
    CRect client;
    GetClientRect(&client);
    CRect area(rect);
    // Scrolls the column to the left edge: an area starting at -30 scrolls by -30 and is then
    // shifted by 30 to start at 0.
    if (area.left < 0 || area.left > client.right) {
        Scroll(CSize(area.left, 0));
        area.OffsetRect(-area.left, 0);
    }
    const UINT align = ColumnAlignment(nSubItem);
    const DWORD style = align == DT_LEFT ? ES_LEFT : (align == DT_CENTER ? ES_CENTER : ES_RIGHT);
    area.top += 1;
    area.bottom += 1;
    area.left += 2;
    if (area.right > client.right) area.right = client.right;
    // Kept for OnXEditEscape, and for OnXEditKillFocus when the user leaves the text empty.
    m_strInitialString = GetItemText(nItem, nSubItem);
    m_pEdit = new CXEdit(this, m_strInitialString);
    if (!m_pEdit->Create(style | WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL, area, this, kEditorId)) {
        delete m_pEdit;
        m_pEdit = NULL;
        return;
    }
    m_nEditItem = nItem;
    m_nEditSubItem = nSubItem;
    CFont* font = GetFontEx();
    if (font) m_pEdit->SendMessage(WM_SETFONT, (WPARAM)font->GetSafeHandle(), TRUE);
    m_pEdit->SetFocus();
}

void ZuListCtrl::EndEdit(const CString& text) {
    // Copied first, so the text reaches the right cell whatever DestroyEditor does to the members.
    const int item = m_nEditItem, subItem = m_nEditSubItem;
    DestroyEditor();
    XLISTCTRLDATA* cell = GetCellData(item, subItem);
    // OnLButtonDown opens the editor only while bEdit is set, so it must be set again before
    // another click can edit the cell.
    if (cell) cell->bEdit = FALSE;
    if (IsValidCell(item, subItem)) {
        SetCellText(item, subItem, text);
        UpdateSubItem(item, subItem);
    }
}

// Losing the focus ends the edit with the trimmed text. Blank input falls back to the initial
// text, so a cell cannot be emptied this way.
LRESULT ZuListCtrl::OnXEditKillFocus(WPARAM, LPARAM) {
    if (!m_pEdit || !m_pEdit->GetSafeHwnd()) return 0;
    CString text;
    m_pEdit->GetWindowText(text);
    text.Trim();
    if (text.IsEmpty()) text = m_strInitialString;
    if (GetReceiver()) {
        // The row goes in the low word and the column in the high word: row 5, column 2 is
        // 0x00020005. A nonzero answer refuses the text.
        const WPARAM cell = MAKEWPARAM(m_nEditItem, m_nEditSubItem);
        if (SendToReceiver(WM_XLISTCTRL_EDIT_END, cell, (LPARAM)(LPCTSTR)text)) {
            // Refused: the user goes on editing.
            m_pEdit->SetFocus();
            m_pEdit->ResetSent();
            return 0;
        }
    }
    EndEdit(text);
    return 0;
}

// Restores the initial text without asking the receiver.
LRESULT ZuListCtrl::OnXEditEscape(WPARAM, LPARAM) {
    if (!m_pEdit) return 0;
    EndEdit(m_strInitialString);
    return 0;
}
