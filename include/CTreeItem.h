// CTreeItem: one node of ZuListCtrl's tree column: its children in display order, its
// level, fold state, tree check box, host data and the row array it keeps across folds.
#pragma once

#include "OrvaleDefs.h"
#include "XLISTCTRLDATA.h"

class ORVALE_API CTreeItem : public CObject {
public:
    explicit CTreeItem(DWORD_PTR dwData = 0);
    // Empties the child list; the children are not deleted (the list control does that).
    virtual ~CTreeItem();

    // Link a child, giving it and its descendants their levels below this node.
    void AddHead(CTreeItem* pChild);
    void AddTail(CTreeItem* pChild);
    POSITION InsertBefore(POSITION position, CTreeItem* pChild);
    POSITION InsertAfter(POSITION position, CTreeItem* pChild);
    // Unlink only; rows and arrays are untouched.
    CTreeItem* RemoveHead();
    CTreeItem* RemoveTail();
    BOOL RemoveChild(CTreeItem* pChild);
    void Empty();
    // Deletes every descendant, then unlinks the children.
    void RemoveAll();

    POSITION Find(CTreeItem* pChild, POSITION startAfter = NULL) const;
    POSITION GetHeadPosition() const { return m_listChild.GetHeadPosition(); }
    // Throws the invalid-argument exception for a null position.
    CTreeItem*& GetNext(POSITION& position);
    CTreeItem* GetLastChild() const;
    // This node, or its last child's last visible descendant while unfolded.
    CTreeItem* GetLastVisible();
    BOOL IsLastChild(const CTreeItem* pChild) const;
    BOOL IsInTreeOf(const CTreeItem* pRoot) const;

    void SetIndent(int nIndent, BOOL bRecursive);
    void SetCheckedFlag(int nChecked, BOOL bRecursive);

    int GetIndex() const { return m_nIndex; }
    void SetIndex(int nIndex) { m_nIndex = nIndex; }
    CTreeItem* GetParent() const { return m_pParent; }
    XLISTCTRLDATA* GetXCLD() const { return m_lpXLCD; }
    void SetXLCD(XLISTCTRLDATA* pArray) { m_lpXLCD = pArray; }
    int GetCheckedFlag() const { return m_nChecked; }
    DWORD_PTR GetItemData() const { return m_dwData; }
    int GetChildCount() const { return (int)m_listChild.GetCount(); }
    BOOL HasChildren() const { return m_listChild.GetCount() > 0; }
    BOOL IsCollapsed() const { return m_bCollapsed; }
    void SetCollapseExpand(BOOL bCollapsed) { m_bCollapsed = bCollapsed; }
    int GetIndent() const { return m_nIndent; }

    CObList m_listChild;       // CTreeItem* children, not owned by the node
    CTreeItem* m_pParent;      // null for a root
    XLISTCTRLDATA* m_lpXLCD;   // the node's row array, owned by the list control
    BOOL m_bCollapsed;
    int m_nIndex;              // row while shown, -1 otherwise
    int m_nIndent;             // 1 for roots
    int m_nChecked;            // tree check box: -1 none, 0, 1
    DWORD_PTR m_dwData;

private:
    void Adopt(CTreeItem* pChild);
    CTreeItem(const CTreeItem&) = delete;
    CTreeItem& operator=(const CTreeItem&) = delete;
};
