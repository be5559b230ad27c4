// CTreeCtrl: the calls that need more than one message.
#include "afxcmn.h"
#include "afxwndimpl_.h"
#include <string>

// Wraps a Windows tree view control. Most calls fill a TVITEMW or TVINSERTSTRUCTW whose mask names
// the valid fields, then send it through an overload or GetItem and unpack the answer. The short
// InsertItem forms lead to the full one. Image lists come back as CImageList wrappers around the
// control's handles, except for the drag image, which is a new object for the caller.
IMPLEMENT_DYNAMIC(CTreeCtrl, CWnd)

BOOL CTreeCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
    return CreateEx(0, dwStyle, rect, pParentWnd, nID);
}

BOOL CTreeCtrl::CreateEx(DWORD dwExStyle, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
    AfxInitControlClass(ICC_TREEVIEW_CLASSES);
    return CWnd::CreateEx(dwExStyle, WC_TREEVIEWW, NULL, dwStyle, rect, pParentWnd, nID);
}

HTREEITEM CTreeCtrl::InsertItem(UINT nMask, LPCTSTR lpszItem, int nImage, int nSelectedImage, UINT nState,
                                UINT nStateMask, LPARAM lParam, HTREEITEM hParent, HTREEITEM hInsertAfter) {
    TVINSERTSTRUCTW tvis = {};
    tvis.hParent = hParent;
    tvis.hInsertAfter = hInsertAfter;
    // The control reads only the fields named in nMask, so the short forms can pass 0 for the
    // others.
    tvis.item.mask = nMask;
    tvis.item.pszText = (LPWSTR)lpszItem;
    tvis.item.iImage = nImage;
    tvis.item.iSelectedImage = nSelectedImage;
    tvis.item.state = nState;
    tvis.item.stateMask = nStateMask;
    tvis.item.lParam = lParam;
    return InsertItem(&tvis);
}

HTREEITEM CTreeCtrl::InsertItem(LPCTSTR lpszItem, HTREEITEM hParent, HTREEITEM hInsertAfter) {
    return InsertItem(TVIF_TEXT, lpszItem, 0, 0, 0, 0, 0, hParent, hInsertAfter);
}

HTREEITEM CTreeCtrl::InsertItem(LPCTSTR lpszItem, int nImage, int nSelectedImage, HTREEITEM hParent,
                                HTREEITEM hInsertAfter) {
    return InsertItem(TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE, lpszItem, nImage, nSelectedImage, 0, 0, 0, hParent,
                      hInsertAfter);
}

BOOL CTreeCtrl::SetItem(HTREEITEM hItem, UINT nMask, LPCTSTR lpszItem, int nImage, int nSelectedImage, UINT nState,
                        UINT nStateMask, LPARAM lParam) {
    // Fields outside nMask keep their present value in the control; the zeros or arguments stored
    // here for them are not applied.
    TVITEMW item = {};
    item.hItem = hItem;
    item.mask = nMask;
    item.pszText = (LPWSTR)lpszItem;
    item.iImage = nImage;
    item.iSelectedImage = nSelectedImage;
    item.state = nState;
    item.stateMask = nStateMask;
    item.lParam = lParam;
    return SetItem(&item);
}

CString CTreeCtrl::GetItemText(HTREEITEM hItem) const {
    // The control copies at most the buffer; grow until the text fits.
    TVITEMW item = {};
    item.hItem = hItem;
    item.mask = TVIF_TEXT;
    std::wstring buf;
    // Sizes run 256, 1024, 4096 and so on up to 1048576. Longer text is returned cut to the last
    // buffer.
    for (int nLen = 256; nLen <= (1 << 20); nLen *= 4) {
        buf.assign(nLen, L'\0');
        item.pszText = &buf[0];
        item.cchTextMax = nLen;
        if (!GetItem(&item)) return CString();
        // Text that fills the buffer may have been cut, so it is read again: 255 characters in a
        // buffer of 256 lead to a try with 1024, while 254 are accepted at once.
        if ((int)wcslen(item.pszText) < nLen - 1) break;
    }
    return CString(item.pszText);
}

BOOL CTreeCtrl::GetItemImage(HTREEITEM hItem, int& nImage, int& nSelectedImage) const {
    TVITEMW item = {};
    item.hItem = hItem;
    item.mask = TVIF_IMAGE | TVIF_SELECTEDIMAGE;
    // The output arguments are written only after a successful read.
    if (!GetItem(&item)) return FALSE;
    nImage = item.iImage;
    nSelectedImage = item.iSelectedImage;
    return TRUE;
}

DWORD_PTR CTreeCtrl::GetItemData(HTREEITEM hItem) const {
    TVITEMW item = {};
    item.hItem = hItem;
    item.mask = TVIF_PARAM;
    // 0 stands both for a failed read and for an item whose stored value is 0.
    return GetItem(&item) ? (DWORD_PTR)item.lParam : 0;
}

BOOL CTreeCtrl::ItemHasChildren(HTREEITEM hItem) const {
    TVITEMW item = {};
    item.hItem = hItem;
    item.mask = TVIF_CHILDREN;
    // This is the control's child flag, not a search for a first child, so an item marked as
    // having children before they are inserted counts too.
    return GetItem(&item) && item.cChildren != 0;
}

CImageList* CTreeCtrl::GetImageList(int nImageList) const {
    return CImageList::FromHandle((HIMAGELIST)SendMessage(TVM_GETIMAGELIST, nImageList, 0));
}

CImageList* CTreeCtrl::SetImageList(CImageList* pImageList, int nImageListType) {
    // A null pImageList removes the list of that type. The result wraps the list that was set
    // before.
    return CImageList::FromHandle((HIMAGELIST)SendMessage(
        TVM_SETIMAGELIST, nImageListType, (LPARAM)(pImageList ? pImageList->m_hImageList : NULL)));
}

HTREEITEM CTreeCtrl::HitTest(CPoint pt, UINT* pFlags) const {
    TVHITTESTINFO hti = {};
    hti.pt = pt;
    HTREEITEM hItem = HitTest(&hti);
    // The flags are handed out even when no item was hit, since they tell where the point lies.
    if (pFlags) *pFlags = hti.flags;
    return hItem;
}

// lpRect must not be null. Its old contents are lost to the item handle, so after FALSE, for
// instance for an item that is not visible, it holds no usable rectangle.
BOOL CTreeCtrl::GetItemRect(HTREEITEM hItem, LPRECT lpRect, BOOL bTextOnly) const {
    // The message takes the item in the rectangle it fills.
    *reinterpret_cast<HTREEITEM*>(lpRect) = hItem;
    return (BOOL)SendMessage(TVM_GETITEMRECT, bTextOnly, (LPARAM)lpRect);
}

CImageList* CTreeCtrl::CreateDragImage(HTREEITEM hItem) {
    HIMAGELIST h = (HIMAGELIST)SendMessage(TVM_CREATEDRAGIMAGE, 0, (LPARAM)hItem);
    if (!h) return NULL;
    CImageList* pList = new CImageList;  // the caller owns it
    // The wrapper takes the handle, which the control made for this call and does not keep.
    pList->Attach(h);
    return pList;
}
