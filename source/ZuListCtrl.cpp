// ZuListCtrl: rows, cells, the tree of CTreeItem nodes and the header check states.
// Drawing, editing and the mouse live in ZuListCtrlDraw.cpp, ZuListCtrlEdit.cpp and
// ZuListCtrlDrag.cpp.
#include "ZuListCtrl.h"
#include "CXEdit.h"
#include "GlobalHelper.h"
#include "OrvaleMessages.h"
#include "ZuSkinMgr.h"
#include "ZuiComboList.h"

// Keeps a record of attributes for every cell beside the list view's own rows. Each row's lParam
// points to an array of XLISTCTRLDATA, so the host's item data is moved into element 0 of that
// array. The cell setters look the record up, change it and repaint just that cell if it is on
// screen. A row shown for a tree node uses the node's array, so deletion first finds out whether
// the row or the node owns it. Header check boxes and the caption follow the rows as they are
// checked, inserted and removed, and closed editors wait in a list until a posted message deletes
// them.
IMPLEMENT_DYNAMIC(ZuListCtrl, CListCtrl)

unsigned int WM_XLISTCTRL_COMBO_SELECTION = ::RegisterWindowMessageW(L"WM_XLISTCTRL_COMBO_SELECTION");
// RegisterWindowMessageW gives the same number for the same string throughout the session, so
// sender and receiver agree by spelling alone. The numbers are known only at run time, which is
// why the message map uses ON_REGISTERED_MESSAGE for them.
unsigned int WM_XLISTCTRL_EDIT_END = ::RegisterWindowMessageW(L"WM_XLISTCTRL_EDIT_END");
unsigned int WM_XLISTCTRL_CHECKBOX_CLICKED = ::RegisterWindowMessageW(L"WM_XLISTCTRL_CHECKBOX_CLICKED");
unsigned int WM_XLISTCTRL_PROFILE_CLICKED = ::RegisterWindowMessageW(L"WM_XLISTCTRL_PROFILE_CLICKED");
unsigned int WM_XCOMBOLIST_VK_RETURN = ::RegisterWindowMessageW(L"WM_XCOMBOLIST_VK_RETURN");
unsigned int WM_XCOMBOLIST_VK_ESCAPE = ::RegisterWindowMessageW(L"WM_XCOMBOLIST_VK_ESCAPE");
unsigned int WM_XCOMBOLIST_KEYDOWN = ::RegisterWindowMessageW(L"WM_XCOMBOLIST_KEYDOWN");
unsigned int WM_XCOMBOLIST_LBUTTONUP = ::RegisterWindowMessageW(L"WM_XCOMBOLIST_LBUTTONUP");

// These writable static pointers are shared by all the controls, so assigning one changes the
// function for every instance.
BOOL(WINAPI* ZuListCtrl::s_pfnGetCursorPos)(LPPOINT) = ::GetCursorPos;
DWORD(WINAPI* ZuListCtrl::s_pfnGetMessagePos)() = ::GetMessagePos;
HWND(WINAPI* ZuListCtrl::s_pfnWindowFromPoint)(POINT) = ::WindowFromPoint;

// The local static registers the message once, on the first call. DestroyEditor posts it and
// WindowProc compares against it.
static UINT DeletePendingMessage() {
    static const UINT message = ::RegisterWindowMessageW(L"ZuListCtrl_DeletePending");
    return message;
}

// The two _EX reflections have handlers that return a BOOL: FALSE lets the parent receive the
// notification as well, TRUE stops it here.
BEGIN_MESSAGE_MAP(ZuListCtrl, CListCtrl)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_PAINT()
    ON_WM_PRINTCLIENT()
    ON_WM_ERASEBKGND()
    ON_WM_SYSCOLORCHANGE()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_MOUSEMOVE()
    ON_WM_CAPTURECHANGED()
    ON_WM_TIMER()
    ON_WM_DROPFILES()
    ON_MESSAGE(WM_GETFONT, OnGetFont)
    ON_MESSAGE(WM_GETFONTEX, OnGetFontEx)
    ON_MESSAGE(WM_SETREDRAW, OnSetRedraw)
    ON_NOTIFY_REFLECT(NM_CUSTOMDRAW, OnCustomDraw)
    ON_NOTIFY_REFLECT_EX(NM_CLICK, OnClick)
    ON_NOTIFY_REFLECT_EX(LVN_COLUMNCLICK, OnColumnClick)
    ON_NOTIFY_REFLECT(LVN_BEGINDRAG, OnBegindrag)
    ON_REGISTERED_MESSAGE(WM_XCOMBOLIST_VK_RETURN, OnComboReturn)
    ON_REGISTERED_MESSAGE(WM_XCOMBOLIST_LBUTTONUP, OnComboLButtonUp)
    ON_REGISTERED_MESSAGE(WM_XCOMBOLIST_VK_ESCAPE, OnComboEscape)
    ON_REGISTERED_MESSAGE(WM_XCOMBOLIST_KEYDOWN, OnComboKeydown)
    ON_REGISTERED_MESSAGE(WM_XEDIT_KILL_FOCUS, OnXEditKillFocus)
    ON_REGISTERED_MESSAGE(WM_XEDIT_VK_ESCAPE, OnXEditEscape)
END_MESSAGE_MAP()

ZuListCtrl::ZuListCtrl()
    : m_pFont(NULL),
      m_dwExtendedStyleX(0),
      m_crProcessStatusBg(::GetSysColor(COLOR_BTNHIGHLIGHT)),
      m_RootItems(10),
      m_nTreeSubItem(-1),
      m_nExpandedIconId(-1),
      m_nCollapsedIconId(-1),
      m_crTreeLine(::GetSysColor(COLOR_BTNSHADOW)),
      m_nTreeLineStyle(0),
      m_nTreeLineWidth(1),
      m_nProfileSubItem(0),
      m_rcProfile(0, 0, 0, 0),
      m_pProfileDropDownImage(NULL),
      m_hEmptyViewImage(NULL),
      m_bShowCaptionWhenEmpty(TRUE),
      m_pEdit(NULL),
      m_nEditItem(-1),
      m_nEditSubItem(-1),
      m_pListBox(NULL),
      m_nComboItem(-1),
      m_nComboSubItem(-1),
      m_bComboButtonPressed(FALSE),
      m_rectComboButton(0, 0, 0, 0),
      m_rectComboList(0, 0, 0, 0),
      m_bListboxFontCreated(FALSE),
      m_bDragging(FALSE),
      m_nDragItem(-1),
      m_nDropItem(-1),
      m_bHeaderSubclassed(FALSE),
      m_bRedraw(TRUE) {
    LoadSysColors();
}

// The window is destroyed here, while the object is still a ZuListCtrl, so that OnDestroy of this
// class runs. In the base destructor this class's message map would no longer apply. The editors
// are deleted again afterwards for the case where no window was left to run OnDestroy.
ZuListCtrl::~ZuListCtrl() {
    if (m_hWnd && ::IsWindow(m_hWnd)) DestroyWindow();
    DeletePendingEditors();
    delete m_pFont;
    if (m_hEmptyViewImage) ::DeleteObject(m_hEmptyViewImage);
}

// Runs at construction and after each system colour change. Row records hold copies of the colours
// taken when they were written, so reloading the members does not recolour existing rows.
void ZuListCtrl::LoadSysColors() {
    m_crBtnFace = ::GetSysColor(COLOR_BTNFACE);
    m_cr3DShadow = ::GetSysColor(COLOR_BTNSHADOW);
    m_crBtnShadow = ::GetSysColor(COLOR_BTNSHADOW);
    m_crGrayText = ::GetSysColor(COLOR_GRAYTEXT);
    m_crCheckEnableState = ::GetSysColor(COLOR_BTNTEXT);
    m_crHighLight = ::GetSysColor(COLOR_HIGHLIGHT);
    m_crHighLightText = ::GetSysColor(COLOR_HIGHLIGHTTEXT);
    m_crWindow = ::GetSysColor(COLOR_WINDOW);
    m_crWindowText = ::GetSysColor(COLOR_WINDOWTEXT);
}

void ZuListCtrl::OnSysColorChange() {
    CListCtrl::OnSysColorChange();
    LoadSysColors();
}

// --- window life ---

void ZuListCtrl::SubclassHeader() {
    // The flag allows two attempts. A control attached to an existing window finds the header in
    // PreSubclassWindow; one being created has no header until the list view has handled
    // WM_CREATE, so OnCreate tries again.
    if (m_bHeaderSubclassed) return;
    HWND header = (HWND)::SendMessage(m_hWnd, LVM_GETHEADER, 0, 0);
    if (header && m_HeaderCtrl.SubclassWindow(header)) m_bHeaderSubclassed = TRUE;
}

void ZuListCtrl::PreSubclassWindow() {
    CListCtrl::PreSubclassWindow();
    SubclassHeader();
}

int ZuListCtrl::OnCreate(LPCREATESTRUCT lpCreateStruct) {
    if (CListCtrl::OnCreate(lpCreateStruct) == -1) return -1;
    SubclassHeader();
    return 0;
}

// An array belongs to a node when one of its cells points to a CTreeItem whose m_lpXLCD points
// back to that same array. All the cells are searched, so the answer does not depend on which
// column is the tree column now.
CTreeItem* ZuListCtrl::OwnerNode(const XLISTCTRLDATA* pRow) {
    const int count = XLISTCTRLDATA::GetArrayCount(pRow);
    for (int i = 0; i < count; ++i)
        if (pRow[i].pTreeItem && pRow[i].pTreeItem->m_lpXLCD == pRow) return pRow[i].pTreeItem;
    return NULL;
}

BOOL ZuListCtrl::IsNodeArray(const XLISTCTRLDATA* pRow) { return OwnerNode(pRow) != NULL; }

void ZuListCtrl::OnDestroy() {
    for (UINT_PTR id = 1; id <= 4; ++id) KillTimer(id);
    CloseComboList();
    // DestroyEditor only queues the editor and posts a message, which would not arrive once the
    // window is gone. The queue is therefore emptied directly on the next line.
    DestroyEditor();
    DeletePendingEditors();
    // The rows go first, then the arrays of plain rows and of every node, once each.
    DeleteAllTreeItems();
    // Must come before the base handler, while the list view can still answer messages about its
    // image list.
    ReleaseRowHeightImages();
    CListCtrl::OnDestroy();
}

// --- parent ---

CWnd* ZuListCtrl::GetReceiver() const {
    // GetParent gives the parent of a child window or the owner of a popup; the owner is asked for
    // separately when that yields nothing. With no receiver SendToReceiver returns 0, which looks
    // the same as a handler answering 0.
    if (!m_hWnd) return NULL;
    HWND receiver = ::GetParent(m_hWnd);
    if (!receiver) receiver = ::GetWindow(m_hWnd, GW_OWNER);
    return receiver && ::IsWindow(receiver) ? CWnd::FromHandle(receiver) : NULL;
}

LRESULT ZuListCtrl::SendToReceiver(UINT message, WPARAM wParam, LPARAM lParam) {
    CWnd* receiver = GetReceiver();
    return receiver ? ::SendMessage(receiver->m_hWnd, message, wParam, lParam) : 0;
}

// --- validation and records ---

int ZuListCtrl::GetColumns() {
    if (!m_hWnd) return 0;
    if (m_bHeaderSubclassed) return m_HeaderCtrl.GetColumnCount();
    HWND header = m_HeaderCtrl.m_hWnd ? m_HeaderCtrl.m_hWnd : (HWND)::SendMessage(m_hWnd, LVM_GETHEADER, 0, 0);
    return header ? (int)::SendMessage(header, HDM_GETITEMCOUNT, 0, 0) : 0;
}

// Returns the cell array stored in the row's lParam, not the host's item data. An index past the
// last row gives NULL because the list view refuses the message.
XLISTCTRLDATA* ZuListCtrl::GetRowData(int nItem) {
    if (nItem < 0 || !m_hWnd) return NULL;
    LVITEMW item = {0};
    item.mask = LVIF_PARAM;
    item.iItem = nItem;
    // Straight to the list view: the row lookups run for every cell operation.
    if (!DefWindowProc(LVM_GETITEMW, 0, (LPARAM)&item)) return NULL;
    return (XLISTCTRLDATA*)item.lParam;
}

// The limit is the array's own length, not the present column count, so an array shorter than the
// header gives NULL instead of a read past its end. GetCellData applies both limits.
XLISTCTRLDATA* ZuListCtrl::CellOf(XLISTCTRLDATA* pRow, int nSubItem) {
    return pRow && nSubItem >= 0 && nSubItem < XLISTCTRLDATA::GetArrayCount(pRow) ? &pRow[nSubItem] : NULL;
}

XLISTCTRLDATA* ZuListCtrl::GetCellData(int nItem, int nSubItem) {
    if (nSubItem < 0 || nSubItem >= GetColumns()) return NULL;
    return CellOf(GetRowData(nItem), nSubItem);
}

BOOL ZuListCtrl::SetCellText(int nItem, int nSubItem, LPCTSTR lpszText) {
    LVITEMW item = {0};
    item.iSubItem = nSubItem;
    // The cast only satisfies the non-const field of LVITEMW; the list view reads the text and
    // does not write to it.
    item.pszText = (LPWSTR)lpszText;
    return (BOOL)DefWindowProc(LVM_SETITEMTEXTW, nItem, (LPARAM)&item);
}

int ZuListCtrl::RowCount() { return m_hWnd ? (int)DefWindowProc(LVM_GETITEMCOUNT, 0, 0) : 0; }

BOOL ZuListCtrl::IsValidCell(int nItem, int nSubItem) {
    return nItem >= 0 && nItem < RowCount() && nSubItem >= 0 && nSubItem < GetColumns();
}

// The given colours and image go to element 0 only. When no array can be made, InsertRow still
// adds the row with a null lParam, and the record lookups then return NULL for it.
XLISTCTRLDATA* ZuListCtrl::NewRowArray(COLORREF crText, COLORREF crBackground, int nImage) {
    const int columns = GetColumns();
    XLISTCTRLDATA* cells = XLISTCTRLDATA::NewArray(columns);
    if (!cells) return NULL;
    cells[0].crText = crText;
    cells[0].crBackground = crBackground;
    cells[0].nImage = nImage;
    if (ZuSkinMgr::m_bForOstrel && columns >= 2)
        for (int i = 1; i < columns; ++i) {
            cells[i].crText = m_crWindowText;
            cells[i].crBackground = m_crWindow;
        }
    return cells;
}

// --- rows ---

void ZuListCtrl::ApplyCaptionRule() {
    // Brings back a caption that was hidden while the list was empty. The IsShowCaption test keeps
    // later insertions from showing it again.
    if (!m_bShowCaptionWhenEmpty && !m_HeaderCtrl.IsShowCaption()) m_HeaderCtrl.ShowCaption(TRUE, TRUE);
}

// Counterpart of ApplyCaptionRule, to be called after every removal; it acts only when no row is
// left. Either the caption stays and its checked boxes are cleared, or the caption is hidden.
void ZuListCtrl::AfterRowsRemoved() {
    if (RowCount() != 0) return;
    if (m_bShowCaptionWhenEmpty)
        ResetHeaderCheckedState();
    else
        m_HeaderCtrl.ShowCaption(FALSE, TRUE);
}

int ZuListCtrl::InsertRow(const LVITEMW& source, COLORREF crText, COLORREF crBackground, int nImage) {
    if (source.iItem < 0) return -1;
    XLISTCTRLDATA* cells = NewRowArray(crText, crBackground, nImage);
    LVITEMW item = source;
    // The host's lParam is saved in element 0 before the field is overwritten with the array
    // pointer. GetItemData reads it back from there.
    if (cells && (source.mask & LVIF_PARAM)) cells[0].dwItemData = source.lParam;
    item.mask |= LVIF_PARAM;
    item.lParam = (LPARAM)cells;
    const int row = (int)DefWindowProc(LVM_INSERTITEMW, 0, (LPARAM)&item);
    // No row took the array, so it has to be released here.
    if (row < 0) {
        XLISTCTRLDATA::DeleteArray(cells);
        return row;
    }
    ApplyCaptionRule();
    return row;
}

int ZuListCtrl::InsertItem(const LVITEMW* pItem) {
    if (!pItem) return -1;
    // iImage means nothing without LVIF_IMAGE (callers leave it unset): no image then.
    return InsertRow(*pItem, m_crWindowText, m_crWindow, (pItem->mask & LVIF_IMAGE) ? pItem->iImage : -1);
}

int ZuListCtrl::InsertItem(int nItem, LPCTSTR lpszText, COLORREF crText, COLORREF crBackground) {
    LVITEMW item = {0};
    item.mask = LVIF_TEXT;
    item.iItem = nItem;
    item.pszText = (LPWSTR)(lpszText ? lpszText : L"");
    return InsertRow(item, crText, crBackground, -1);
}

int ZuListCtrl::InsertItem(int nItem, LPCTSTR lpszText) {
    return InsertItem(nItem, lpszText, m_crWindowText, m_crWindow);
}

BOOL ZuListCtrl::DeleteItem(int nItem) {
    if (nItem < 0 || nItem >= RowCount()) return FALSE;
    BOOL result = TRUE;
    // A node's row, even when the tree column has been moved since: its array is the node's.
    CTreeItem* node = GetTreeNode(nItem);
    // The second lookup goes through the array itself. Without it a node's row could pass for a
    // plain one, and its array would be deleted while the node still pointed to it.
    if (!node) node = OwnerNode(GetRowData(nItem));
    if (node) {
        DeleteTreeItem(node);
    } else {
        // The pointer is fetched first, because after the deletion the same index means the next
        // row. The array is released only if the row really went; otherwise a live row would point
        // to freed memory.
        XLISTCTRLDATA* cells = GetRowData(nItem);
        result = CListCtrl::DeleteItem(nItem);
        if (result) XLISTCTRLDATA::DeleteArray(cells);
    }
    AfterRowsRemoved();
    return result;
}

BOOL ZuListCtrl::DeleteAllItems() {
    BOOL result;
    if (RowCount() == 0) {
        result = CListCtrl::DeleteAllItems();
    } else if (GetTreeSubItem() == -1 && m_RootItems.IsEmpty()) {
        // The plain path is taken only with no tree column and no root items. A list that still
        // has root items after losing its tree column goes through the node deletion, which also
        // has to release the nodes.
        result = DeleteRowsWithArrays();
    } else {
        result = DeleteAllTreeItems();
    }
    AfterRowsRemoved();
    return result;
}

// Deletes every row and releases the arrays that belong to rows (not to nodes).
BOOL ZuListCtrl::DeleteRowsWithArrays() {
    const int count = RowCount();
    CPtrArray arrays;
    arrays.SetSize(0, count);
    for (int row = 0; row < count; ++row) {
        XLISTCTRLDATA* cells = GetRowData(row);
        // The pointers are collected now because they can be reached only through the rows. Node
        // arrays are left out since their nodes own them.
        if (cells && !IsNodeArray(cells)) arrays.Add(cells);
    }
    // The arrays are released after the rows, so no row ever refers to a deleted array. If the
    // list view refuses, they all stay alive.
    const BOOL result = CListCtrl::DeleteAllItems();
    if (result)
        for (INT_PTR i = 0; i < arrays.GetSize(); ++i) XLISTCTRLDATA::DeleteArray((XLISTCTRLDATA*)arrays[i]);
    return result;
}

// --- cells ---

namespace {

// Stores one field of a cell's record and repaints the cell; FALSE for no such cell.
template <class T>
BOOL SetCellField(ZuListCtrl& list, int nItem, int nSubItem, T XLISTCTRLDATA::*field, T value) {
    XLISTCTRLDATA* cell = list.GetCellData(nItem, nSubItem);
    if (!cell) return FALSE;
    // The member pointer picks the field: SetBold passes bBold, SetItemImage passes nImage. Each
    // call changes one field and leaves the rest of the record alone.
    cell->*field = value;
    list.UpdateSubItem(nItem, nSubItem);
    return TRUE;
}

}  // namespace

void ZuListCtrl::UpdateSubItem(int nItem, int nSubItem) {
    if (!m_bRedraw || !m_hWnd || !IsWindowVisible()) return;
    // Rows outside the page have nothing on screen to repaint.
    const int top = GetTopIndex();
    // The upper bound is inclusive because GetCountPerPage counts only fully visible rows, and one
    // more may show in part. With top 20 and 10 rows per page, rows 20 to 30 are repainted and row
    // 31 is skipped.
    if (nItem < top || nItem > top + GetCountPerPage()) return;
    CRect rect;
    if (!GetSubItemRect(nItem, nSubItem, LVIR_BOUNDS, rect)) return;
    InvalidateRect(&rect, TRUE);
    // Paints at once instead of waiting for the message queue, so a long run of setters paints at
    // every step unless redraw is switched off first.
    UpdateWindow();
}

BOOL ZuListCtrl::GetSubItemRect(int nItem, int nSubItem, int nArea, CRect& rect) {
    if (!IsValidCell(nItem, nSubItem)) return FALSE;
    if (!CListCtrl::GetSubItemRect(nItem, nSubItem, nArea, rect)) return FALSE;
    CRect next;
    // For column 0 the list view reports the bounds of the whole row, so the right edge is cut at
    // the start of column 1. With columns 100 and 60 wide, a rectangle from 0 to 160 becomes 0 to
    // 100.
    if (nSubItem == 0 && GetColumns() >= 2 && CListCtrl::GetSubItemRect(nItem, 1, LVIR_BOUNDS, next))
        rect.right = next.left;
    return TRUE;
}

BOOL ZuListCtrl::SetItemText(int nItem, int nSubItem, LPCTSTR lpszText) {
    if (!IsValidCell(nItem, nSubItem)) return FALSE;
    const BOOL result = SetCellText(nItem, nSubItem, lpszText);
    UpdateSubItem(nItem, nSubItem);
    return result;
}

BOOL ZuListCtrl::SetItemText(int nItem, int nSubItem, LPCTSTR lpszText, COLORREF crText, COLORREF crBackground) {
    XLISTCTRLDATA* cell = GetCellData(nItem, nSubItem);
    if (!cell) return FALSE;
    BOOL result = TRUE;
    // A null text leaves the cell's text as it is and changes only the colours. CLR_INVALID
    // selects the current window colours.
    if (lpszText) result = SetCellText(nItem, nSubItem, lpszText);
    cell->crText = crText == CLR_INVALID ? m_crWindowText : crText;
    cell->crBackground = crBackground == CLR_INVALID ? m_crWindow : crBackground;
    UpdateSubItem(nItem, nSubItem);
    return result;
}

BOOL ZuListCtrl::SetItem(const LVITEMW* pItem) {
    if (!pItem || pItem->iItem < 0) return -1;
    LVITEMW item = *pItem;
    if (item.mask & LVIF_PARAM) {
        // The row's lParam holds its cells: the host's value goes to element 0.
        XLISTCTRLDATA* cells = GetRowData(item.iItem);
        if (!cells) return FALSE;
        // LVIF_PARAM is then removed from the copied mask. If it reached the list view, the row
        // would lose its array and later lookups would take the host's value for a pointer to
        // cells.
        cells[0].dwItemData = (DWORD_PTR)item.lParam;
        item.mask &= ~LVIF_PARAM;
    }
    if (!::SendMessage(m_hWnd, LVM_SETITEMW, 0, (LPARAM)&item)) return FALSE;
    // The image index counts only when LVIF_IMAGE says it was given, as for insertions.
    if ((item.mask & LVIF_IMAGE) && item.iSubItem >= 1 && item.iSubItem < GetColumns()) {
        XLISTCTRLDATA* cell = GetCellData(item.iItem, item.iSubItem);
        if (cell) {
            cell->nImage = item.iImage;
            UpdateSubItem(item.iItem, item.iSubItem);
        }
    }
    return TRUE;
}

BOOL ZuListCtrl::SetItemImage(int nItem, int nSubItem, int nImage) {
    return SetCellField(*this, nItem, nSubItem, &XLISTCTRLDATA::nImage, nImage);
}

BOOL ZuListCtrl::SetBold(int nItem, int nSubItem, BOOL bBold) {
    return SetCellField(*this, nItem, nSubItem, &XLISTCTRLDATA::bBold, bBold);
}

BOOL ZuListCtrl::GetBold(int nItem, int nSubItem) {
    XLISTCTRLDATA* cell = GetCellData(nItem, nSubItem);
    return cell ? cell->bBold : FALSE;
}

BOOL ZuListCtrl::SetCheckbox(int nItem, int nSubItem, int nCheckedState) {
    XLISTCTRLDATA* cell = GetCellData(nItem, nSubItem);
    if (!cell) return FALSE;
    // The record is written before the header is refreshed, because RefreshHeaderCheckedState
    // scans the records and must see the new state.
    cell->nCheckedState = nCheckedState;
    UpdateSubItem(nItem, nSubItem);
    UpdateItemCheck(nItem, nCheckedState);
    RefreshHeaderCheckedState(nSubItem, nCheckedState);
    return TRUE;
}

int ZuListCtrl::GetCheckbox(int nItem, int nSubItem) {
    XLISTCTRLDATA* cell = GetCellData(nItem, nSubItem);
    return cell ? cell->nCheckedState : -1;
}

BOOL ZuListCtrl::SetComboBox(int nItem, int nSubItem, BOOL bEnableCombo, CStringArray* psa, int nComboListHeight,
                             int nInitialComboSel) {
    XLISTCTRLDATA* cell = GetCellData(nItem, nSubItem);
    if (!cell || !psa) return FALSE;
    // An index out of range falls back to 0, so 5 with three strings selects the first. An empty
    // array also ends at 0, which is why the size is tested again before the text is set.
    if (nInitialComboSel < 0 || nInitialComboSel >= psa->GetSize()) nInitialComboSel = 0;
    cell->bCombo = bEnableCombo;
    if (bEnableCombo) {
        // Only the pointer is stored, so the caller's array must outlive its use by the cell.
        cell->psa = psa;
        cell->nComboListHeight = nComboListHeight;
        cell->nInitialComboSel = nInitialComboSel;
        if (nInitialComboSel < psa->GetSize()) SetCellText(nItem, nSubItem, psa->GetAt(nInitialComboSel));
    }
    UpdateSubItem(nItem, nSubItem);
    return TRUE;
}

CString ZuListCtrl::GetComboText(int nItem, int nSubItem) {
    return IsValidCell(nItem, nSubItem) ? GetItemText(nItem, nSubItem) : CString();
}

BOOL ZuListCtrl::SetProgress(int nItem, int nSubItem, BOOL bShowProgressText, LPCTSTR lpszProgressText) {
    XLISTCTRLDATA* cell = GetCellData(nItem, nSubItem);
    if (!cell) return FALSE;
    cell->bShowProgress = TRUE;
    cell->nProgressPercent = 0;
    cell->bShowProgressMessage = bShowProgressText;
    cell->strProgressMessage = lpszProgressText ? lpszProgressText : L"";
    UpdateSubItem(nItem, nSubItem);
    return TRUE;
}

void ZuListCtrl::UpdateProgress(int nItem, int nSubItem, int nPercent) {
    XLISTCTRLDATA* cell = GetCellData(nItem, nSubItem);
    if (!cell) return;
    // The value is held within 0 to 100, so 130 becomes 100. An unchanged percentage returns
    // before any repaint, which keeps frequent progress calls cheap.
    nPercent = nPercent < 0 ? 0 : (nPercent > 100 ? 100 : nPercent);
    if (cell->nProgressPercent == nPercent) return;
    cell->nProgressPercent = nPercent;
    UpdateSubItem(nItem, nSubItem);
}

void ZuListCtrl::DeleteProgress(int nItem, int nSubItem) {
    XLISTCTRLDATA* cell = GetCellData(nItem, nSubItem);
    if (!cell) return;
    cell->bShowProgress = FALSE;
    cell->nProgressPercent = 0;
    UpdateSubItem(nItem, nSubItem);
}

BOOL ZuListCtrl::SetEdit(int nItem, int nSubItem) {
    return SetCellField(*this, nItem, nSubItem, &XLISTCTRLDATA::bEdit, (BOOL)TRUE);
}

BOOL ZuListCtrl::SetItemToolTipText(int nItem, int nSubItem, LPCTSTR lpszToolTipText) {
    XLISTCTRLDATA* cell = GetCellData(nItem, nSubItem);
    if (!cell) return FALSE;
    cell->strToolTip = lpszToolTipText ? lpszToolTipText : L"";
    return TRUE;
}

CString ZuListCtrl::GetItemToolTipText(int nItem, int nSubItem) {
    XLISTCTRLDATA* cell = GetCellData(nItem, nSubItem);
    return cell ? cell->strToolTip : CString();
}

void ZuListCtrl::DeleteAllToolTips() {
    const int count = RowCount();
    for (int row = 0; row < count; ++row) {
        XLISTCTRLDATA* cells = GetRowData(row);
        const int n = XLISTCTRLDATA::GetArrayCount(cells);
        for (int i = 0; i < n; ++i) cells[i].strToolTip.Empty();
    }
}

// --- rows' state ---

BOOL ZuListCtrl::SetEnabled(int nItem, BOOL bEnable) {
    XLISTCTRLDATA* cells = nItem < RowCount() ? GetRowData(nItem) : NULL;
    if (!cells) return FALSE;
    // The enabled flag belongs to the whole row and is kept in element 0, so the full row is
    // repainted and not a single cell.
    cells[0].bEnabled = bEnable;
    CRect rect;
    if (m_bRedraw && CListCtrl::GetItemRect(nItem, &rect, LVIR_BOUNDS)) {
        InvalidateRect(&rect, TRUE);
        UpdateWindow();
    }
    return TRUE;
}

BOOL ZuListCtrl::GetEnabled(int nItem) {
    XLISTCTRLDATA* cells = GetRowData(nItem);
    return cells ? cells[0].bEnabled : FALSE;
}

void ZuListCtrl::SetCheckBoxEnabled(int nItem, BOOL bEnable) {
    XLISTCTRLDATA* cells = GetRowData(nItem);
    if (cells) cells[0].bCheckBoxEnabled = bEnable;
}

BOOL ZuListCtrl::SetItemData(int nItem, DWORD_PTR dwData) {
    XLISTCTRLDATA* cells = GetRowData(nItem);
    if (!cells) return FALSE;
    cells[0].dwItemData = dwData;
    return TRUE;
}

DWORD_PTR ZuListCtrl::GetItemData(int nItem) {
    XLISTCTRLDATA* cells = GetRowData(nItem);
    if (!cells) return 0;
    CTreeItem* node = GetTreeNode(nItem);
    // For a row with a tree node the result is the CTreeItem pointer, while the value given to
    // SetItemData stays in element 0.
    return node ? (DWORD_PTR)node : cells[0].dwItemData;
}

int ZuListCtrl::GetCurSel() { return GetNextItem(-1, LVNI_SELECTED); }

BOOL ZuListCtrl::SetCurSel(int nItem) {
    // Other selected rows keep their selection in a list that allows several; GetCurSel returns
    // the first selected one, or -1.
    return SetItemState(nItem, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
}

BOOL ZuListCtrl::SetRowHeight(int nHeight) {
    // The list view lets go of the old images before they are deleted.
    CImageList images;
    // In report view the row is made at least as tall as the small images, so an image list
    // without pictures sets the height. If it cannot be created, the previous height stays.
    if (images.Create(nHeight, nHeight, ILC_COLOR4, 10, 10)) {
        SetImageList(&images, LVSIL_SMALL);
        m_RowHeightImages.DeleteImageList();
        // Detach hands the handle over to the member; otherwise the local object would destroy the
        // list on return while the list view was using it.
        m_RowHeightImages.Attach(images.Detach());
    }
    return TRUE;
}

void ZuListCtrl::ReleaseRowHeightImages() {
    // A list view without LVS_SHAREIMAGELISTS destroys its image lists with itself;
    // these belong to the list control, which deletes them.
    const HIMAGELIST own = m_RowHeightImages.GetSafeHandle();
    // Only the control's own list is taken away; a different one set by the host stays in place.
    if (own && (HIMAGELIST)DefWindowProc(LVM_GETIMAGELIST, LVSIL_SMALL, 0) == own)
        DefWindowProc(LVM_SETIMAGELIST, LVSIL_SMALL, 0);
}

// --- header check boxes ---

int ZuListCtrl::GetHeaderCheckedState(int nSubItem) {
    if (nSubItem < 0 || nSubItem >= GetColumns()) return -1;
    HDITEMW item = {0};
    item.mask = HDI_IMAGE;
    if (!::SendMessage(m_HeaderCtrl.m_hWnd, HDM_GETITEMW, nSubItem, (LPARAM)&item)) return -1;
    return item.iImage;
}

BOOL ZuListCtrl::SetHeaderCheckedState(int nSubItem, int nCheckedState) {
    if (nSubItem < 0 || nSubItem >= GetColumns()) return FALSE;
    HDITEMW item = {0};
    item.mask = HDI_IMAGE;
    item.iImage = nCheckedState;
    return (BOOL)::SendMessage(m_HeaderCtrl.m_hWnd, HDM_SETITEMW, nSubItem, (LPARAM)&item);
}

int ZuListCtrl::CountCheckedItems(int nSubItem) {
    if (nSubItem < 0 || nSubItem >= GetColumns()) return 0;
    int checked = 0;
    const int count = RowCount();
    for (int row = 0; row < count; ++row) {
        XLISTCTRLDATA* cell = CellOf(GetRowData(row), nSubItem);
        if (cell && cell->nCheckedState == 1) ++checked;
    }
    return checked;
}

BOOL ZuListCtrl::HasUncheckedItem(int nSubItem) {
    if (nSubItem < 0 || nSubItem >= GetColumns()) return FALSE;
    const int count = RowCount();
    for (int row = 0; row < count; ++row) {
        XLISTCTRLDATA* cell = CellOf(GetRowData(row), nSubItem);
        // Only state 0 counts as unchecked, so cells with other values do not keep the header from
        // being checked.
        if (cell && cell->nCheckedState == 0) return TRUE;
    }
    return FALSE;
}

void ZuListCtrl::RefreshHeaderCheckedState(int nSubItem, int nChecked) {
    const int state = GetHeaderCheckedState(nSubItem);
    if (state <= 0) return;
    // With rows in states 1, 1, 0 the header shows 1; checking the third row leaves no 0 and gives
    // 2. Clearing any row passes 0, which gives 1 without scanning the rows.
    const int fresh = (nChecked != 0 && RowCount() > 0 && !HasUncheckedItem(nSubItem)) ? 2 : 1;
    if (fresh != state) SetHeaderCheckedState(nSubItem, fresh);
}

void ZuListCtrl::ResetHeaderCheckedState() {
    const int columns = GetColumns();
    for (int i = 0; i < columns; ++i)
        if (GetHeaderCheckedState(i) == 2) SetHeaderCheckedState(i, 1);
}

void ZuListCtrl::SetEmptyHeaderCtrlProperties(BOOL bShow, BOOL bRedraw) {
    m_bShowCaptionWhenEmpty = bShow;
    // While there are rows the caption is left alone, and the stored choice takes effect when
    // AfterRowsRemoved next finds the list empty.
    if (m_hWnd && ::IsWindow(m_hWnd) && RowCount() > 0) return;
    m_HeaderCtrl.ShowCaption(bShow, bRedraw);
}

// --- appearance ---

void ZuListCtrl::SetFont(CFont* pFont, BOOL bRedraw) {
    if (!pFont || !pFont->GetSafeHandle()) {
        delete m_pFont;
        m_pFont = NULL;
    } else {
        LOGFONTW lf = {0};
        // The control makes its own font from the description, so the caller's font may be deleted
        // afterwards. Reading it before the old font is deleted also allows the control's own font
        // to be passed in.
        pFont->GetLogFont(&lf);
        if (!m_pFont)
            m_pFont = new CFont;
        else
            m_pFont->DeleteObject();
        m_pFont->CreateFontIndirect(&lf);
    }
    if (bRedraw && m_hWnd) Invalidate();
}

CFont* ZuListCtrl::GetFontEx() {
    // The control's own font wins; otherwise the parent is asked. WM_GETFONTEX carries a CFont
    // pointer, whereas WM_GETFONT must return the font handle.
    if (m_pFont && m_pFont->GetSafeHandle()) return m_pFont;
    CWnd* parent = m_hWnd ? GetParent() : NULL;
    if (!parent) return NULL;
    CFont* font = (CFont*)parent->SendMessage(WM_GETFONTEX, 0, 0);
    return font && font->GetSafeHandle() ? font : NULL;
}

LRESULT ZuListCtrl::OnGetFont(WPARAM, LPARAM) {
    CWnd* parent = GetParent();
    CFont* font = parent ? (CFont*)parent->SendMessage(WM_GETFONTEX, 0, 0) : NULL;
    return font ? (LRESULT)font->GetSafeHandle() : 0;
}

LRESULT ZuListCtrl::OnGetFontEx(WPARAM, LPARAM) { return (LRESULT)GetFontEx(); }

LRESULT ZuListCtrl::OnSetRedraw(WPARAM wParam, LPARAM) {
    // The state is remembered so that UpdateSubItem and SetEnabled do not force painting while
    // redraw is off. Default then passes the message on to the list view.
    m_bRedraw = wParam != 0;
    return Default();
}

void ZuListCtrl::SetProcessHighLightColor(COLORREF crHighLightText, COLORREF crHighLight) {
    // LoadSysColors fills these same members, so a system colour change replaces the colours set
    // here.
    m_crHighLightText = crHighLightText;
    m_crHighLight = crHighLight;
}

DWORD ZuListCtrl::SetExtendedStyleX(DWORD dwStyle) {
    const DWORD previous = m_dwExtendedStyleX;
    m_dwExtendedStyleX = dwStyle;
    return previous;
}

BOOL ZuListCtrl::SetEmptyViewImage(LPCTSTR lpszPath) {
    if (!lpszPath) return FALSE;
    CString path(lpszPath);
    const BOOL isBmp = path.GetLength() >= 3 && path.Right(3).CompareNoCase(L"bmp") == 0;
    HBITMAP image = isBmp ? GlobalHelper::LoadBitmapPic(path) : GlobalHelper::LoadPictureEx(path);
    // The old image is deleted only after the new one has loaded, so a failed load keeps the
    // previous picture.
    if (!image) return FALSE;
    m_strEmptyViewImagePath = path;
    if (m_hEmptyViewImage) ::DeleteObject(m_hEmptyViewImage);
    m_hEmptyViewImage = image;
    if (m_hWnd && ::IsWindow(m_hWnd) && RowCount() == 0) Invalidate(TRUE);
    return TRUE;
}

// --- overridables ---

void ZuListCtrl::UpdateItemCheck(int, int) {}
int ZuListCtrl::GetTreeIconid(CTreeItem*) { return -1; }
BOOL ZuListCtrl::IsDragEnabled() { return TRUE; }
BOOL ZuListCtrl::CanDropToItem(int) { return TRUE; }
void ZuListCtrl::RefreshTreeItem(int) {}
void ZuListCtrl::OnReleaseItemData(CTreeItem*) {}

// --- deferred deletion of editors ---

void ZuListCtrl::DeletePendingEditors() {
    while (!m_pendingEditors.IsEmpty()) {
        // The editor leaves the list before it is destroyed, so a nested call cannot meet it a
        // second time.
        CXEdit* edit = (CXEdit*)m_pendingEditors.RemoveHead();
        if (edit->GetSafeHwnd()) edit->DestroyWindow();
        delete edit;
    }
}

LRESULT ZuListCtrl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == DeletePendingMessage()) {
        DeletePendingEditors();
        return 0;
    }
    // The column is sent plus one, so 0 means no tree column and 1 means column 0.
    if (message == ZuHeaderCtrl::GetTreeColumnMessage()) return GetTreeSubItem() + 1;
    return CListCtrl::WindowProc(message, wParam, lParam);
}

void ZuListCtrl::DestroyEditor() {
    CXEdit* edit = m_pEdit;
    // Cleared first, because moving the focus below can send notifications back to this control,
    // and a nested call must find no editor.
    m_pEdit = NULL;
    if (!edit) return;
    // The editor may be inside one of its own handlers: hide it now, delete it later.
    if (edit->GetSafeHwnd()) {
        // The focus goes back to the list before the editor is hidden, so keystrokes do not go to
        // an invisible window.
        if (::GetFocus() == edit->m_hWnd) SetFocus();
        edit->ShowWindow(SW_HIDE);
    }
    m_pendingEditors.AddTail(edit);
    // A posted message is handled only after the current handler has returned. Without a window
    // the editor stays queued until the destructor.
    if (m_hWnd) PostMessage(DeletePendingMessage(), 0, 0);
}
