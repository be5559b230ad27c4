// ZuListCtrl: the tree column - inserting nodes as rows, folding, unfolding, deleting.
#include "ZuListCtrl.h"

// Gives -1 unless the tree column exists now: with 3 columns, index 2 is accepted and 3 is not.
// Callers take -1 to mean there is no tree.
int ZuListCtrl::GetTreeSubItem() {
    return m_nTreeSubItem >= 0 && m_nTreeSubItem < GetColumns() ? m_nTreeSubItem : -1;
}

void ZuListCtrl::SetTreeIconid(int nExpandedIconId, int nCollapsedIconId) {
    m_nExpandedIconId = nExpandedIconId;
    m_nCollapsedIconId = nCollapsedIconId;
}

void ZuListCtrl::SetTreeLinePen(COLORREF cr, int nStyle, int nWidth) {
    m_crTreeLine = cr;
    m_nTreeLineStyle = nStyle;
    m_nTreeLineWidth = nWidth;
}

// Goes from the row to its cell array and from there to the node, so it relies on the row's data
// and not on m_nIndex. A plain row gives NULL.
CTreeItem* ZuListCtrl::GetTreeNode(int nItem) {
    if (m_nTreeSubItem < 0) return NULL;
    XLISTCTRLDATA* cell = CellOf(GetRowData(nItem), m_nTreeSubItem);
    return cell ? cell->pTreeItem : NULL;
}

// The array belongs to the node, not to the row. It survives folding with its cell states and is
// freed in InternalDeleteTreeItem.
BOOL ZuListCtrl::EnsureNodeArray(CTreeItem* pItem) {
    if (pItem->m_lpXLCD) return TRUE;
    const int tree = GetTreeSubItem();
    if (tree < 0) return FALSE;
    XLISTCTRLDATA* cells = NewRowArray(m_crWindowText, m_crWindow, -1);
    if (!cells) return FALSE;
    cells[tree].pTreeItem = pItem;
    pItem->m_lpXLCD = cells;
    return TRUE;
}

// The range is clamped to the page, so callers may pass a wide one: with top row 10 and 20 rows
// per page, 5 to 100 becomes 10 to 30. A range that ends before it starts draws nothing.
void ZuListCtrl::RedrawTreeCells(int nFirst, int nLast) {
    if (!m_bRedraw || m_nTreeSubItem < 0) return;
    // Only the rows on the page can show a change.
    const int top = GetTopIndex();
    const int bottom = top + GetCountPerPage();
    if (nFirst < top) nFirst = top;
    if (nLast > bottom) nLast = bottom;
    for (int row = nFirst; row <= nLast; ++row) UpdateSubItem(row, m_nTreeSubItem);
}

void ZuListCtrl::RedrawConnectingLines(CTreeItem* pItem, int nRow) {
    CTreeItem* parent = pItem->m_pParent;
    if (parent) {
        CTreeItem* previous = NULL;
        if (parent->GetChildCount() > 1) {
            POSITION pos = parent->m_listChild.Find(pItem);
            if (pos) {
                // GetPrev returns the current entry and moves pos back, so pos now stands at the
                // older sibling, or is NULL for the first child.
                parent->m_listChild.GetPrev(pos);
                if (pos) previous = (CTreeItem*)parent->m_listChild.GetAt(pos);
            }
        }
        // The line from the older sibling runs past all its descendants: with the sibling at row 4
        // and the new row at 9, rows 4 to 8 are redrawn. A first child changes only the parent's
        // own cell.
        if (previous && previous->m_nIndex >= 0)
            RedrawTreeCells(previous->m_nIndex, nRow - 1);
        else if (parent->m_nIndex >= 0)
            RedrawTreeCells(parent->m_nIndex, parent->m_nIndex);
    }
    RedrawTreeCells(nRow, nRow);
}

// Returns the last row filled, which is the node's own row or that of its last inserted
// descendant, or a negative value when the node itself could not be inserted.
int ZuListCtrl::InsertTreeRow(int nIndex, CTreeItem* pItem, BOOL bRecursive, BOOL bRenumber) {
    if (nIndex < 0 || !pItem) return -1;
    // Remembers whether the array was made here, since only then may a failed insertion free it.
    const BOOL fresh = pItem->m_lpXLCD == NULL;
    if (!EnsureNodeArray(pItem)) return -1;
    XLISTCTRLDATA* cells = pItem->m_lpXLCD;
    LVITEMW item = {0};
    item.mask = LVIF_TEXT | LVIF_PARAM;
    item.iItem = nIndex;
    item.pszText = (LPWSTR)L"";
    item.lParam = (LPARAM)cells;
    // Goes straight to the list view's own window procedure, past this class's message handlers.
    // The lParam set above is the link GetTreeNode follows back to the node.
    const int row = (int)DefWindowProc(LVM_INSERTITEMW, 0, (LPARAM)&item);
    if (row < 0) {
        if (fresh) {
            XLISTCTRLDATA::DeleteArray(cells);
            pItem->m_lpXLCD = NULL;
        }
        return row;
    }
    // A node shown before comes back with its old check states, so those cells need drawing.
    if (!fresh) {
        const int count = XLISTCTRLDATA::GetArrayCount(cells);
        for (int i = 0; i < count; ++i)
            if (cells[i].nCheckedState >= 0) UpdateSubItem(row, i);
    }
    ApplyCaptionRule();
    cells[0].dwItemData = pItem->m_dwData;
    pItem->m_nIndex = row;
    // Without bRenumber the nodes below keep outdated indexes until the caller runs
    // InternalUpdateTree.
    if (bRenumber) InternalUpdateTree(row + 1);
    RefreshTreeItem(row);
    RedrawConnectingLines(pItem, row);

    int last = row;
    // Each child goes below the whole subtree of the one before. A node at row 3 with two leaf
    // children fills rows 4 and 5 and returns 5. If a child fails, the rows already in place stay.
    if (bRecursive && pItem->HasChildren() && !pItem->IsCollapsed()) {
        POSITION pos = pItem->m_listChild.GetHeadPosition();
        while (pos) {
            const int inserted = InsertTreeRow(last + 1, (CTreeItem*)pItem->m_listChild.GetNext(pos), TRUE, bRenumber);
            if (inserted < 0) break;
            last = inserted;
        }
        ApplyCaptionRule();
    }
    return last;
}

// Only creates rows. The node is not linked to a parent or to m_RootItems here.
int ZuListCtrl::InsertItem(int nIndex, CTreeItem* pItem, BOOL bRecursive) {
    return InsertTreeRow(nIndex, pItem, bRecursive, TRUE);
}

int ZuListCtrl::InsertItem(CTreeItem* pItem) {
    if (!pItem || GetTreeSubItem() < 0) return -1;
    const int row = RowCount();
    // DeleteAllTreeItems frees the nodes in this list, so a root that could not be inserted is
    // taken out again and stays with the caller.
    m_RootItems.AddTail(pItem);
    const int last = InsertTreeRow(row, pItem, TRUE, TRUE);
    if (last < 0) {
        m_RootItems.RemoveTail();
        return last;
    }
    InternalUpdateTree(row);
    return last;
}

int ZuListCtrl::InsertItem(CTreeItem* pParent, CTreeItem* pItem) {
    if (!pParent) return InsertItem(pItem);
    if (!pItem) return -1;
    // Has to be read before AddTail, which makes the new item the last child.
    CTreeItem* previous = pParent->GetLastChild();
    pParent->AddTail(pItem);
    // A parent without a row or folded shows no children: the child is only linked.
    if (pParent->m_nIndex < 0 || pParent->IsCollapsed()) return pParent->m_nIndex;
    // Below the rows of the older siblings, where the child stands in the tree.
    const int row = (previous ? previous->GetLastVisible()->m_nIndex : pParent->m_nIndex) + 1;
    // Renumbered row by row: the rows below are redrawn, and RefreshTreeItem may look at
    // them, while the new rows go in.
    const int last = InsertTreeRow(row, pItem, TRUE, TRUE);
    if (last >= 0) InternalUpdateTree(row);
    return last;
}

// nIndex is the next free row, and so is the result. With the node at row 2, an open child A with
// one leaf, and a child B, the rows are A 3, leaf 4, B 5, and 6 is returned. A folded child gets
// its row but its children do not.
int ZuListCtrl::Expand(CTreeItem* pItem, int nIndex) {
    if (!pItem->HasChildren() || pItem->IsCollapsed()) return nIndex;
    int row = nIndex;
    POSITION pos = pItem->m_listChild.GetHeadPosition();
    while (pos) {
        CTreeItem* child = (CTreeItem*)pItem->m_listChild.GetNext(pos);
        // The rows below are renumbered once by the caller, not once per child.
        const int inserted = InsertTreeRow(row, child, FALSE, FALSE);
        if (inserted < 0) break;
        RefreshTreeItem(inserted);
        row = Expand(child, inserted + 1);
    }
    return row;
}

// Works from the bottom up, because each deletion moves the rows below it. The nodes live on, and
// index -1 marks them as not shown.
void ZuListCtrl::DeleteRows(int nLast, int nFirst) {
    for (int row = nLast; row >= nFirst; --row) {
        CTreeItem* node = GetTreeNode(row);
        if (node) node->m_nIndex = -1;
        CListCtrl::DeleteItem(row);
    }
}

void ZuListCtrl::Collapse(CTreeItem* pItem, int nIndex) {
    if (!pItem->HasChildren() || pItem->IsCollapsed()) return;
    // Must be found while the descendants still have their indexes, as DeleteRows resets them.
    // With the node at row 2 and the last one at 6, rows 6 to 3 go.
    const int last = pItem->GetLastChild()->GetLastVisible()->m_nIndex;
    pItem->SetCollapseExpand(TRUE);
    DeleteRows(last, nIndex + 1);
    InternalUpdateTree(nIndex + 1);
}

// Makes m_nIndex equal to the actual row again from nStart down. It is needed after rows have been
// added or removed, since insertions, deletions and redraws rely on these indexes.
void ZuListCtrl::InternalUpdateTree(int nStart) {
    if (m_nTreeSubItem < 0) return;
    const int count = RowCount();
    for (int row = nStart < 0 ? 0 : nStart; row < count; ++row) {
        CTreeItem* node = GetTreeNode(row);
        if (node) node->m_nIndex = row;
    }
}

void ZuListCtrl::ToggleTreeItem(int nItem) {
    CTreeItem* node = GetTreeNode(nItem);
    if (!node || !node->HasChildren()) return;
    // Many rows come and go: the list view repaints once at the end instead of per row.
    const BOOL bulk = m_bRedraw && IsWindowVisible();
    if (bulk) SetRedraw(FALSE);
    if (node->IsCollapsed()) {
        // Cleared first, because Expand does nothing for a folded node.
        node->SetCollapseExpand(FALSE);
        Expand(node, nItem + 1);
        InternalUpdateTree(nItem + 1);
    } else {
        Collapse(node, nItem);
    }
    if (bulk) {
        SetRedraw(TRUE);
        Invalidate();
    }
    // The set of rows in the list has changed, so the header check boxes are worked out again.
    XLISTCTRLDATA* cells = GetRowData(nItem);
    const int count = XLISTCTRLDATA::GetArrayCount(cells);
    for (int i = 0; i < count; ++i)
        if (cells[i].bCheckBoxEnabled) RefreshHeaderCheckedState(i, -1);
}

// Frees the children before the node and empties the child list so no freed pointer stays in it.
// The rows must be gone by now, as their data points into the arrays freed here. OnReleaseItemData
// still gets a live node, but without its array.
void ZuListCtrl::InternalDeleteTreeItem(CTreeItem* pItem) {
    POSITION pos = pItem->m_listChild.GetHeadPosition();
    while (pos) InternalDeleteTreeItem((CTreeItem*)pItem->m_listChild.GetNext(pos));
    pItem->Empty();
    XLISTCTRLDATA::DeleteArray(pItem->m_lpXLCD);
    pItem->m_lpXLCD = NULL;
    OnReleaseItemData(pItem);
    delete pItem;
}

void ZuListCtrl::DeleteTreeItem(CTreeItem* pItem) {
    // Row, parent and last-child state are read before the node is unlinked, because they decide
    // below what to redraw.
    const int row = pItem->m_nIndex;
    CTreeItem* parent = pItem->m_pParent;
    const BOOL wasLast = parent && parent->IsLastChild(pItem);
    if (parent) {
        parent->RemoveChild(pItem);
    } else {
        POSITION pos = m_RootItems.Find(pItem);
        if (pos) m_RootItems.RemoveAt(pos);
    }
    // Comes before the nodes are freed, since both the range and DeleteRows read them.
    if (row >= 0) DeleteRows(pItem->GetLastVisible()->m_nIndex, row);
    InternalDeleteTreeItem(pItem);
    if (row >= 0) {
        InternalUpdateTree(row);
        if (row != 0) {
            RedrawTreeCells(row - 1, row - 1);
            if (parent && !parent->HasChildren() && parent->m_nIndex >= 0)
                RedrawTreeCells(parent->m_nIndex, parent->m_nIndex);
            else if (parent && wasLast && parent->GetLastChild()->m_nIndex >= 0)
                RedrawTreeCells(parent->GetLastChild()->m_nIndex, row - 1);
        }
    }
    if (!m_bShowCaptionWhenEmpty && RowCount() == 0) m_HeaderCtrl.ShowCaption(FALSE, TRUE);
}

BOOL ZuListCtrl::DeleteAllTreeItems() {
    // Plain rows among the tree rows release their own arrays.
    const BOOL result = DeleteRowsWithArrays();
    // Walks the nodes and not the rows, so folded nodes without a row are freed too.
    POSITION pos = m_RootItems.GetHeadPosition();
    while (pos) InternalDeleteTreeItem((CTreeItem*)m_RootItems.GetNext(pos));
    m_RootItems.RemoveAll();
    return result;
}

void ZuListCtrl::DeleteAllChildren(CTreeItem* pItem) {
    // Descendants have rows only if the item is shown and neither it nor an ancestor is folded.
    // Otherwise there are no rows to delete and only the nodes are freed.
    BOOL shown = pItem->m_nIndex >= 0 && !pItem->IsCollapsed();
    for (CTreeItem* up = pItem->m_pParent; up && shown; up = up->m_pParent) shown = !up->IsCollapsed();
    if (shown && pItem->HasChildren()) DeleteRows(pItem->GetLastVisible()->m_nIndex, pItem->m_nIndex + 1);
    POSITION pos = pItem->m_listChild.GetHeadPosition();
    while (pos) InternalDeleteTreeItem((CTreeItem*)pItem->m_listChild.GetNext(pos));
    pItem->Empty();
    if (shown) {
        RedrawTreeCells(pItem->m_nIndex, pItem->m_nIndex);
        InternalUpdateTree(pItem->m_nIndex + 1);
    }
}

// Points an existing row at the node's array without inserting or deleting a row. Returns FALSE
// for a row outside the list or when there is no tree column.
BOOL ZuListCtrl::BindRowToNode(int nItem, CTreeItem* pItem) {
    if (nItem < 0 || nItem >= RowCount()) return FALSE;
    XLISTCTRLDATA* old = GetRowData(nItem);
    if (!EnsureNodeArray(pItem)) return FALSE;
    // A plain row's own array would be lost once the row shows the node's.
    if (old && old != pItem->m_lpXLCD && !IsNodeArray(old)) XLISTCTRLDATA::DeleteArray(old);
    CListCtrl::SetItemData(nItem, (DWORD_PTR)pItem->m_lpXLCD);
    pItem->m_lpXLCD[0].dwItemData = pItem->m_dwData;
    pItem->m_nIndex = nItem;
    RefreshTreeItem(nItem);
    return TRUE;
}

void ZuListCtrl::SetTreeItemData(int nItem, CTreeItem* pItem) {
    if (pItem) BindRowToNode(nItem, pItem);
}

// Rebinds the rows below the item to its visible descendants in tree order and returns the last
// row used. The item's own m_nIndex must be right beforehand. It stops when the list runs out of
// rows and adds none.
int ZuListCtrl::RefreshTreeItems(CTreeItem* pItem) {
    int row = pItem->m_nIndex;
    POSITION pos = pItem->m_listChild.GetHeadPosition();
    while (pos) {
        CTreeItem* child = (CTreeItem*)pItem->m_listChild.GetNext(pos);
        if (!BindRowToNode(row + 1, child)) break;
        ++row;
        if (!child->IsCollapsed() && child->HasChildren()) row = RefreshTreeItems(child);
    }
    return row;
}
