// CTreeItem: the nodes of the report list's tree column.
#include "CTreeItem.h"

// Each node keeps a list of raw child pointers and a link back to its parent. The four ways of
// inserting a child put it into the list and then hand it to Adopt, which sets the parent link and
// renumbers the indents below. RemoveHead, RemoveTail, RemoveChild and Empty only unlink, while
// RemoveAll deletes the descendants too. The destructor deletes no child, so whoever drops a tree
// calls RemoveAll first or holds the children elsewhere.
CTreeItem::CTreeItem(DWORD_PTR dwData)
    : m_listChild(10),
      m_pParent(NULL),
      m_lpXLCD(NULL),
      m_bCollapsed(FALSE),
      m_nIndex(-1),
      m_nIndent(1),
      m_nChecked(-1),
      m_dwData(dwData) {}

CTreeItem::~CTreeItem() { m_listChild.RemoveAll(); }

void CTreeItem::Adopt(CTreeItem* pChild) {
    pChild->m_nIndent = m_nIndent + 1;
    // Under a parent at indent 1 the child gets 2 and its children 3, so a subtree built before it
    // was attached ends up with the right depths.
    POSITION pos = pChild->m_listChild.GetHeadPosition();
    while (pos) static_cast<CTreeItem*>(pChild->m_listChild.GetNext(pos))->SetIndent(m_nIndent + 2, TRUE);
    pChild->m_pParent = this;
}

void CTreeItem::AddHead(CTreeItem* pChild) {
    m_listChild.AddHead(pChild);
    Adopt(pChild);
}

void CTreeItem::AddTail(CTreeItem* pChild) {
    m_listChild.AddTail(pChild);
    Adopt(pChild);
}

POSITION CTreeItem::InsertBefore(POSITION position, CTreeItem* pChild) {
    POSITION result = m_listChild.InsertBefore(position, pChild);
    Adopt(pChild);
    return result;
}

POSITION CTreeItem::InsertAfter(POSITION position, CTreeItem* pChild) {
    POSITION result = m_listChild.InsertAfter(position, pChild);
    Adopt(pChild);
    return result;
}

CTreeItem* CTreeItem::RemoveHead() { return static_cast<CTreeItem*>(m_listChild.RemoveHead()); }

CTreeItem* CTreeItem::RemoveTail() { return static_cast<CTreeItem*>(m_listChild.RemoveTail()); }

BOOL CTreeItem::RemoveChild(CTreeItem* pChild) {
    POSITION pos = m_listChild.Find(pChild);
    if (!pos) return FALSE;
    m_listChild.RemoveAt(pos);
    return TRUE;
}

void CTreeItem::Empty() { m_listChild.RemoveAll(); }

void CTreeItem::RemoveAll() {
    POSITION pos = m_listChild.GetHeadPosition();
    while (pos) {
        CTreeItem* child = static_cast<CTreeItem*>(m_listChild.GetNext(pos));
        // The grandchildren go first, because deleting the child would only drop its list and
        // leave them allocated.
        child->RemoveAll();
        delete child;
    }
    m_listChild.RemoveAll();
}

POSITION CTreeItem::Find(CTreeItem* pChild, POSITION startAfter) const { return m_listChild.Find(pChild, startAfter); }

CTreeItem*& CTreeItem::GetNext(POSITION& position) {
    if (!position) AfxThrowInvalidArgException();
    // The reference is to the list's own slot, so an assignment through it replaces the stored
    // pointer without going through Adopt.
    return reinterpret_cast<CTreeItem*&>(m_listChild.GetNext(position));
}

CTreeItem* CTreeItem::GetLastChild() const {
    return m_listChild.IsEmpty() ? NULL : static_cast<CTreeItem*>(m_listChild.GetTail());
}

CTreeItem* CTreeItem::GetLastVisible() {
    // A collapsed or childless node is its own answer.
    CTreeItem* node = this;
    while (node->HasChildren() && !node->m_bCollapsed) node = node->GetLastChild();
    return node;
}

BOOL CTreeItem::IsLastChild(const CTreeItem* pChild) const {
    return !m_listChild.IsEmpty() && m_listChild.GetTail() == pChild;
}

BOOL CTreeItem::IsInTreeOf(const CTreeItem* pRoot) const {
    // The walk starts at this node, so a node counts as part of its own tree.
    for (const CTreeItem* node = this; node; node = node->m_pParent)
        if (node == pRoot) return TRUE;
    return FALSE;
}

void CTreeItem::SetIndent(int nIndent, BOOL bRecursive) {
    m_nIndent = nIndent;
    if (!bRecursive) return;
    POSITION pos = m_listChild.GetHeadPosition();
    while (pos) static_cast<CTreeItem*>(m_listChild.GetNext(pos))->SetIndent(nIndent + 1, TRUE);
}

void CTreeItem::SetCheckedFlag(int nChecked, BOOL bRecursive) {
    m_nChecked = nChecked;
    if (!bRecursive) return;
    POSITION pos = m_listChild.GetHeadPosition();
    while (pos) static_cast<CTreeItem*>(m_listChild.GetNext(pos))->SetCheckedFlag(nChecked, TRUE);
}
