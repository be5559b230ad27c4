// CTabCtrl: the calls that need more than one message, and owner-drawn tabs.
#include "afxcmn.h"
#include "afxwndimpl_.h"

// Wraps a Windows tab control. Creation prepares the control class before the window is made, and
// the item calls pack their arguments into a TCITEMW for the overloads that take that structure.
// OnChildNotify hands notifications to AfxReflectDrawItem for owner-drawn tabs.
IMPLEMENT_DYNAMIC(CTabCtrl, CWnd)

BOOL CTabCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
    return CreateEx(0, dwStyle, rect, pParentWnd, nID);
}

BOOL CTabCtrl::CreateEx(DWORD dwExStyle, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
    AfxInitControlClass(ICC_TAB_CLASSES);
    return CWnd::CreateEx(dwExStyle, WC_TABCONTROLW, NULL, dwStyle, rect, pParentWnd, nID);
}

LONG CTabCtrl::InsertItem(UINT nMask, int nItem, LPCTSTR lpszItem, int nImage, LPARAM lParam, DWORD dwState,
                          DWORD dwStateMask) {
    TCITEMW item = {};
    // The mask tells the control which fields to read, so an argument whose bit is missing from
    // nMask has no effect.
    item.mask = nMask;
    item.pszText = (LPWSTR)lpszItem;
    item.iImage = nImage;
    item.lParam = lParam;
    item.dwState = dwState;
    item.dwStateMask = dwStateMask;
    return InsertItem(nItem, &item);
}

DWORD CTabCtrl::GetItemState(int nItem, DWORD dwMask) const {
    TCITEMW item = {};
    item.mask = TCIF_STATE;
    item.dwStateMask = dwMask;
    // A failed read gives 0, the same as an item with none of the asked bits set.
    return GetItem(nItem, &item) ? item.dwState & dwMask : 0;
}

BOOL CTabCtrl::SetItemState(int nItem, DWORD dwMask, DWORD dwState) {
    TCITEMW item = {};
    item.mask = TCIF_STATE;
    item.dwState = dwState;
    // Only bits in dwMask change: with mask 3 and state 1, bit 0 is set, bit 1 is cleared and the
    // others stay.
    item.dwStateMask = dwMask;
    return SetItem(nItem, &item);
}

CImageList* CTabCtrl::GetImageList() const {
    return CImageList::FromHandle((HIMAGELIST)SendMessage(TCM_GETIMAGELIST, 0, 0));
}

CImageList* CTabCtrl::SetImageList(CImageList* pImageList) {
    return CImageList::FromHandle(
        (HIMAGELIST)SendMessage(TCM_SETIMAGELIST, 0, (LPARAM)(pImageList ? pImageList->m_hImageList : NULL)));
}

void CTabCtrl::DrawItem(LPDRAWITEMSTRUCT) {}

BOOL CTabCtrl::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    return AfxReflectDrawItem(this, message, wParam, lParam, pResult);
}
