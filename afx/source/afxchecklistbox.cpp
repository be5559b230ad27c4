// CCheckListBox: the check state kept in each item's data beside the program's own,
// the box drawn before the item, and clicks and the space bar on it.
#include "afxwin.h"
#include "afxwndimpl_.h"

// Keeps a heap record for each item in the list box's own item data, holding the check, the
// enabled flag and the program's value. WindowProc answers item data messages with the program's
// value, while the class itself calls CListBox::WindowProc to reach the raw record. Owner-draw
// messages arrive in OnChildNotify: PreDrawItem paints the box and leaves the rest to DrawItem,
// and PreDeleteItem frees the record. A click on a box or the space bar ends in ToggleAndNotify,
// which changes the check and tells the parent.
IMPLEMENT_DYNAMIC(CCheckListBox, CListBox)

// What the list box itself holds as an item's data; owned by the list, freed when the
// item is deleted.
struct CCheckListBox::CheckData {
    int m_nCheck = 0;
    BOOL m_bEnabled = TRUE;
    DWORD_PTR m_dwUserData = 0;
};

namespace {

const int kBoxSize = 13;  // the classic check box, in pixels
const int kBoxMargin = 2;

}  // namespace

BOOL CCheckListBox::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
    ASSERT(dwStyle & (LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE));
    ASSERT(dwStyle & LBS_HASSTRINGS);
    return CListBox::Create(dwStyle, rect, pParentWnd, nID);
}

void CCheckListBox::PreSubclassWindow() {
    CListBox::PreSubclassWindow();
    // A fixed list measured its items before it was ours: make room for the box.
    const int height = MinItemHeight();
    // Only a fixed list has one height for all its items. A variable list asks for each height by
    // WM_MEASUREITEM, where OnChildNotify applies the same minimum.
    if ((GetStyle() & LBS_OWNERDRAWFIXED) && GetItemHeight(0) < height) SetItemHeight(0, height);
}

int CCheckListBox::MinItemHeight() {
    const int text = AfxTextHeightOf(m_hWnd, SYSTEM_FONT);
    // The box with its margin needs 13 + 2 = 15 pixels, so a text height of 12 gives 15 and one of
    // 16 gives 16.
    return text > kBoxSize + kBoxMargin ? text : kBoxSize + kBoxMargin;
}

void CCheckListBox::SetCheckStyle(UINT nStyle) {
    ASSERT(nStyle == BS_CHECKBOX || nStyle == BS_AUTOCHECKBOX || nStyle == BS_3STATE || nStyle == BS_AUTO3STATE);
    m_nStyle = nStyle;
}

// The data the list holds for an item, or NULL (no such item, or none attached yet).
CCheckListBox::CheckData* CCheckListBox::DataOf(int nIndex) {
    // The call must name the base class: sent as a message, LB_GETITEMDATA would reach the
    // override below and return the program's value instead of the record.
    LRESULT data = CListBox::WindowProc(LB_GETITEMDATA, nIndex, 0);
    return data == LB_ERR ? NULL : reinterpret_cast<CheckData*>(data);
}

CCheckListBox::CheckData* CCheckListBox::EnsureData(int nIndex) {
    // DataOf returns NULL both for a bad index and for an item with no record yet. This test
    // separates the two, so that a record is allocated only for an item that exists.
    if (CListBox::WindowProc(LB_GETITEMDATA, nIndex, 0) == LB_ERR) return NULL;
    CheckData* data = DataOf(nIndex);
    if (data) return data;
    data = new CheckData;
    // Once the list has stored the pointer, the record lives until PreDeleteItem; if storing
    // fails, nobody else knows of it and it must be freed here.
    if (CListBox::WindowProc(LB_SETITEMDATA, nIndex, (LPARAM)data) == LB_ERR) {
        delete data;
        return NULL;
    }
    return data;
}

void CCheckListBox::InvalidateItem(int nIndex) {
    CRect item;
    if (GetItemRect(nIndex, &item) != LB_ERR) InvalidateRect(&item, FALSE);
}

void CCheckListBox::SetCheck(int nIndex, int nCheck) {
    CheckData* data = EnsureData(nIndex);
    if (!data) return;
    data->m_nCheck = nCheck;
    InvalidateItem(nIndex);
}

int CCheckListBox::GetCheck(int nIndex) {
    CheckData* data = DataOf(nIndex);
    return data ? data->m_nCheck : 0;
}

void CCheckListBox::Enable(int nIndex, BOOL bEnabled) {
    CheckData* data = EnsureData(nIndex);
    if (!data) return;
    data->m_bEnabled = bEnabled;
    InvalidateItem(nIndex);
}

BOOL CCheckListBox::IsEnabled(int nIndex) {
    CheckData* data = DataOf(nIndex);
    return data ? data->m_bEnabled : TRUE;
}

CRect CCheckListBox::OnGetCheckPosition(CRect rectItem, CRect rectCheckBox) {
    // Centres the box vertically: in an item 17 pixels high starting at 0, top is (17 - 13) / 2 =
    // 2 and the box spans 2 to 15.
    int top = rectItem.top + (rectItem.Height() - rectCheckBox.Height()) / 2;
    return CRect(rectItem.left + kBoxMargin, top, rectItem.left + kBoxMargin + rectCheckBox.Width(),
                 top + rectCheckBox.Height());
}

CRect CCheckListBox::CheckRect(const CRect& rectItem) {
    return OnGetCheckPosition(rectItem, CRect(0, 0, kBoxSize, kBoxSize));
}

// The next check of the automatic styles: on and off, or through the third state.
void CCheckListBox::ToggleAndNotify(int nIndex) {
    CheckData* data = EnsureData(nIndex);
    if (!data || !data->m_bEnabled) return;
    // With BS_AUTOCHECKBOX any nonzero check goes to 0; with BS_AUTO3STATE the checks run 0, 1, 2
    // and back to 0. The other two styles change nothing here, but the parent is still notified
    // and can set the check itself.
    if (m_nStyle == BS_AUTOCHECKBOX) SetCheck(nIndex, data->m_nCheck ? 0 : 1);
    else if (m_nStyle == BS_AUTO3STATE) SetCheck(nIndex, (data->m_nCheck + 1) % 3);
    CWnd* parent = GetParent();
    if (parent)
        parent->SendMessage(WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(), CLBN_CHKCHANGE), (LPARAM)m_hWnd);
}

void CCheckListBox::PreDrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) {
    DRAWITEMSTRUCT dis = *lpDrawItemStruct;
    CRect item(dis.rcItem);
    // The item number is -1 when an empty list is asked to draw its focus, and then there is no
    // record behind itemData.
    CheckData* data = (int)dis.itemID >= 0 ? reinterpret_cast<CheckData*>(dis.itemData) : NULL;
    CRect box = CheckRect(item);
    if ((int)dis.itemID >= 0 && (dis.itemAction & (ODA_DRAWENTIRE | ODA_SELECT))) {
        // The strip with the box keeps the window's colour whatever the selection.
        CRect strip(item.left, item.top, box.right + kBoxMargin, item.bottom);
        ::FillRect(dis.hDC, &strip, ::GetSysColorBrush(COLOR_WINDOW));
        UINT state = DFCS_BUTTONCHECK;
        if (data && data->m_nCheck == 1) state |= DFCS_CHECKED;
        // This assigns instead of adding, since the third state is another kind of button, not a
        // flag on the check box. It must come before the inactive flag is added, or that flag
        // would be lost.
        if (data && data->m_nCheck == 2) state = DFCS_BUTTON3STATE | DFCS_CHECKED;
        if ((data && !data->m_bEnabled) || !IsWindowEnabled()) state |= DFCS_INACTIVE;
        ::DrawFrameControl(dis.hDC, &box, DFC_BUTTON, state);
    }
    // DrawItem gets a copy in which the item begins after the box and carries the program's own
    // data, so an override need not know of either. For an item starting at 0 the box ends at 15
    // and the rest begins at 17.
    dis.rcItem.left = box.right + kBoxMargin;
    dis.itemData = data ? data->m_dwUserData : 0;
    DrawItem(&dis);
}

void CCheckListBox::DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) {
    if ((int)lpDrawItemStruct->itemID < 0) return;
    CDC* dc = CDC::FromHandle(lpDrawItemStruct->hDC);
    CRect rect(lpDrawItemStruct->rcItem);
    const int index = (int)lpDrawItemStruct->itemID;
    if (lpDrawItemStruct->itemAction & (ODA_DRAWENTIRE | ODA_SELECT)) {
        const bool selected = (lpDrawItemStruct->itemState & ODS_SELECTED) != 0;
        const bool enabled = IsEnabled(index) && IsWindowEnabled();
        dc->FillSolidRect(&rect, ::GetSysColor(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
        COLORREF text = ::GetSysColor(!enabled ? COLOR_GRAYTEXT : selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT);
        CString label;
        GetText(index, label);
        CTextColorGuard color(dc, text);
        CBkModeGuard mode(dc, TRANSPARENT);
        CRect textRect(rect.left + kBoxMargin, rect.top, rect.right, rect.bottom);
        dc->DrawText(label, &textRect, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
    }
    // A change of focus alone toggles the rectangle; a redrawn focused item gets it anew.
    const UINT action = lpDrawItemStruct->itemAction;
    if ((action & ODA_FOCUS) || ((action & (ODA_DRAWENTIRE | ODA_SELECT)) && (lpDrawItemStruct->itemState & ODS_FOCUS)))
        dc->DrawFocusRect(&rect);
}

void CCheckListBox::MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct) {
    lpMeasureItemStruct->itemHeight = (UINT)MinItemHeight();
}

void CCheckListBox::PreDeleteItem(LPDELETEITEMSTRUCT lpDeleteItemStruct) {
    DELETEITEMSTRUCT dis = *lpDeleteItemStruct;
    CheckData* data = reinterpret_cast<CheckData*>(dis.itemData);
    // The program's value must be taken out before the record is freed, because DeleteItem
    // receives it afterwards.
    dis.itemData = data ? data->m_dwUserData : 0;
    delete data;
    DeleteItem(&dis);
}

BOOL CCheckListBox::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    switch (message) {
    case WM_DRAWITEM: PreDrawItem((LPDRAWITEMSTRUCT)lParam); break;
    case WM_DELETEITEM: PreDeleteItem((LPDELETEITEMSTRUCT)lParam); break;
    case WM_MEASUREITEM: {
        LPMEASUREITEMSTRUCT mis = (LPMEASUREITEMSTRUCT)lParam;
        MeasureItem(mis);
        const int height = MinItemHeight();
        // An override of MeasureItem may ask for less than the box needs, so the minimum is
        // enforced again after it returns.
        if ((int)mis->itemHeight < height) mis->itemHeight = (UINT)height;
        break;
    }
    default: return CListBox::OnChildNotify(message, wParam, lParam, pResult);
    }
    if (pResult) *pResult = TRUE;
    return TRUE;
}

LRESULT CCheckListBox::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case LB_ADDSTRING:
    case LB_INSERTSTRING: {
        LRESULT index = CListBox::WindowProc(message, wParam, lParam);
        // Both LB_ERR and LB_ERRSPACE are negative, so a failed insertion gets no record.
        if (index >= 0) EnsureData((int)index);
        return index;
    }
    case LB_GETITEMDATA: {
        if (CListBox::WindowProc(LB_GETITEMDATA, wParam, 0) == LB_ERR) return LB_ERR;
        CheckData* data = DataOf((int)wParam);
        return data ? (LRESULT)data->m_dwUserData : 0;
    }
    case LB_SETITEMDATA: {
        if ((int)wParam == -1) {  // every item
            // Each item has its own record, so the value is stored item by item. Passing the -1 on
            // to the list would overwrite every record pointer with the program's value.
            for (int i = 0, n = GetCount(); i < n; ++i) WindowProc(LB_SETITEMDATA, i, lParam);
            return 0;
        }
        CheckData* data = EnsureData((int)wParam);
        if (!data) return LB_ERR;
        data->m_dwUserData = (DWORD_PTR)lParam;
        return 0;
    }
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
        // The casts to short keep the sign of coordinates that lie left of or above the client
        // area.
        CPoint pt((short)LOWORD(lParam), (short)HIWORD(lParam));
        BOOL outside = TRUE;
        int index = (int)ItemFromPoint(pt, outside);
        CRect item;
        if (!outside && GetItemRect(index, &item) != LB_ERR && CheckRect(item).PtInRect(pt)) {
            SetFocus();
            // A click on the box of a disabled item is swallowed, so it neither toggles nor
            // selects, though the list has taken the focus.
            if (!IsEnabled(index)) return 0;
            // The list handles the click first, so the selection is already up to date when the
            // parent hears of the new check.
            LRESULT r = CListBox::WindowProc(message, wParam, lParam);  // the click also selects
            ToggleAndNotify(index);
            return r;
        }
        break;
    }
    case WM_KEYDOWN:
        if (wParam == VK_SPACE) {
            int caret = GetCaretIndex();
            // The caret index may not refer to an item when the list is empty, hence the range
            // check. The key is consumed either way and never reaches the list's own selection
            // handling.
            if (caret >= 0 && caret < GetCount()) ToggleAndNotify(caret);
            return 0;
        }
        break;
    case WM_CHAR:
        if (wParam == L' ') return 0;  // the space bar checks; it does not search
        break;
    }
    return CListBox::WindowProc(message, wParam, lParam);
}
