// The tree view, tab and IP address controls (CTreeCtrl, CTabCtrl, CIPAddressCtrl):
// thin classes over the controls' messages, declared by afxcmn.h.
// Their notifications reach the parent's message map as WM_NOTIFY (ON_NOTIFY with
// TVN_*, TCN_* and IPN_FIELDCHANGED) or the control's own (ON_NOTIFY_REFLECT).
#pragma once

#include "afxwin.h"

// A tree of items. Handles messages: none of its own (an owner-drawn tree paints
// through NM_CUSTOMDRAW). Sends: the TVN_* notifications and NM_* of the control.
class AFX_CORE_API CTreeCtrl : public CWnd {
    DECLARE_DYNAMIC(CTreeCtrl)
public:
    CTreeCtrl() = default;
    virtual BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
    virtual BOOL CreateEx(DWORD dwExStyle, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

    HTREEITEM InsertItem(LPTVINSERTSTRUCT lpInsertStruct) {
        return (HTREEITEM)SendMessage(TVM_INSERTITEMW, 0, (LPARAM)lpInsertStruct);
    }
    HTREEITEM InsertItem(UINT nMask, LPCTSTR lpszItem, int nImage, int nSelectedImage, UINT nState, UINT nStateMask,
                         LPARAM lParam, HTREEITEM hParent, HTREEITEM hInsertAfter);
    HTREEITEM InsertItem(LPCTSTR lpszItem, HTREEITEM hParent = TVI_ROOT, HTREEITEM hInsertAfter = TVI_LAST);
    HTREEITEM InsertItem(LPCTSTR lpszItem, int nImage, int nSelectedImage, HTREEITEM hParent = TVI_ROOT,
                         HTREEITEM hInsertAfter = TVI_LAST);
    BOOL DeleteItem(HTREEITEM hItem) { return (BOOL)SendMessage(TVM_DELETEITEM, 0, (LPARAM)hItem); }
    BOOL DeleteAllItems() { return DeleteItem(TVI_ROOT); }
    // nCode: TVE_EXPAND, TVE_COLLAPSE, TVE_TOGGLE (with TVE_COLLAPSERESET).
    BOOL Expand(HTREEITEM hItem, UINT nCode) { return (BOOL)SendMessage(TVM_EXPAND, nCode, (LPARAM)hItem); }

    // The walks return NULL where there is no such item.
    HTREEITEM GetNextItem(HTREEITEM hItem, UINT nCode) const {
        return (HTREEITEM)SendMessage(TVM_GETNEXTITEM, nCode, (LPARAM)hItem);
    }
    HTREEITEM GetRootItem() const { return GetNextItem(NULL, TVGN_ROOT); }
    HTREEITEM GetChildItem(HTREEITEM hItem) const { return GetNextItem(hItem, TVGN_CHILD); }
    HTREEITEM GetNextSiblingItem(HTREEITEM hItem) const { return GetNextItem(hItem, TVGN_NEXT); }
    HTREEITEM GetPrevSiblingItem(HTREEITEM hItem) const { return GetNextItem(hItem, TVGN_PREVIOUS); }
    HTREEITEM GetParentItem(HTREEITEM hItem) const { return GetNextItem(hItem, TVGN_PARENT); }
    HTREEITEM GetFirstVisibleItem() const { return GetNextItem(NULL, TVGN_FIRSTVISIBLE); }
    HTREEITEM GetNextVisibleItem(HTREEITEM hItem) const { return GetNextItem(hItem, TVGN_NEXTVISIBLE); }
    HTREEITEM GetPrevVisibleItem(HTREEITEM hItem) const { return GetNextItem(hItem, TVGN_PREVIOUSVISIBLE); }
    HTREEITEM GetLastVisibleItem() const { return GetNextItem(NULL, TVGN_LASTVISIBLE); }
    HTREEITEM GetSelectedItem() const { return GetNextItem(NULL, TVGN_CARET); }
    HTREEITEM GetDropHilightItem() const { return GetNextItem(NULL, TVGN_DROPHILITE); }

    // nCode: TVGN_CARET (selection), TVGN_DROPHILITE, TVGN_FIRSTVISIBLE.
    BOOL Select(HTREEITEM hItem, UINT nCode) { return (BOOL)SendMessage(TVM_SELECTITEM, nCode, (LPARAM)hItem); }
    BOOL SelectItem(HTREEITEM hItem) { return Select(hItem, TVGN_CARET); }
    BOOL SelectDropTarget(HTREEITEM hItem) { return Select(hItem, TVGN_DROPHILITE); }
    BOOL SelectSetFirstVisible(HTREEITEM hItem) { return Select(hItem, TVGN_FIRSTVISIBLE); }

    BOOL GetItem(TVITEM* pItem) const { return (BOOL)SendMessage(TVM_GETITEMW, 0, (LPARAM)pItem); }
    BOOL SetItem(TVITEM* pItem) { return (BOOL)SendMessage(TVM_SETITEMW, 0, (LPARAM)pItem); }
    BOOL SetItem(HTREEITEM hItem, UINT nMask, LPCTSTR lpszItem, int nImage, int nSelectedImage, UINT nState,
                 UINT nStateMask, LPARAM lParam);
    CString GetItemText(HTREEITEM hItem) const;
    BOOL SetItemText(HTREEITEM hItem, LPCTSTR lpszItem) {
        return SetItem(hItem, TVIF_TEXT, lpszItem, 0, 0, 0, 0, 0);
    }
    BOOL GetItemImage(HTREEITEM hItem, int& nImage, int& nSelectedImage) const;
    BOOL SetItemImage(HTREEITEM hItem, int nImage, int nSelectedImage) {
        return SetItem(hItem, TVIF_IMAGE | TVIF_SELECTEDIMAGE, NULL, nImage, nSelectedImage, 0, 0, 0);
    }
    UINT GetItemState(HTREEITEM hItem, UINT nStateMask) const {
        return (UINT)SendMessage(TVM_GETITEMSTATE, (WPARAM)hItem, nStateMask);
    }
    BOOL SetItemState(HTREEITEM hItem, UINT nState, UINT nStateMask) {
        return SetItem(hItem, TVIF_STATE, NULL, 0, 0, nState, nStateMask, 0);
    }
    DWORD_PTR GetItemData(HTREEITEM hItem) const;
    BOOL SetItemData(HTREEITEM hItem, DWORD_PTR dwData) {
        return SetItem(hItem, TVIF_PARAM, NULL, 0, 0, 0, 0, (LPARAM)dwData);
    }
    BOOL ItemHasChildren(HTREEITEM hItem) const;
    // TVS_CHECKBOXES: the state image 2 is checked, 1 unchecked.
    BOOL GetCheck(HTREEITEM hItem) const { return (BOOL)((GetItemState(hItem, TVIS_STATEIMAGEMASK) >> 12) - 1); }
    BOOL SetCheck(HTREEITEM hItem, BOOL fCheck = TRUE) {
        return SetItemState(hItem, INDEXTOSTATEIMAGEMASK(fCheck ? 2 : 1), TVIS_STATEIMAGEMASK);
    }

    UINT GetCount() const { return (UINT)SendMessage(TVM_GETCOUNT, 0, 0); }
    // The number of items that fit in the window, whether or not that many exist.
    UINT GetVisibleCount() const { return (UINT)SendMessage(TVM_GETVISIBLECOUNT, 0, 0); }
    UINT GetIndent() const { return (UINT)SendMessage(TVM_GETINDENT, 0, 0); }
    void SetIndent(UINT nIndent) { SendMessage(TVM_SETINDENT, nIndent, 0); }
    SHORT GetItemHeight() const { return (SHORT)SendMessage(TVM_GETITEMHEIGHT, 0, 0); }
    SHORT SetItemHeight(SHORT cyHeight) { return (SHORT)SendMessage(TVM_SETITEMHEIGHT, cyHeight, 0); }
    // nImageList: TVSIL_NORMAL or TVSIL_STATE. The list stays the caller's.
    CImageList* GetImageList(int nImageList) const;
    CImageList* SetImageList(CImageList* pImageList, int nImageListType);
    COLORREF GetBkColor() const { return (COLORREF)SendMessage(TVM_GETBKCOLOR, 0, 0); }
    COLORREF SetBkColor(COLORREF clr) { return (COLORREF)SendMessage(TVM_SETBKCOLOR, 0, clr); }
    COLORREF GetTextColor() const { return (COLORREF)SendMessage(TVM_GETTEXTCOLOR, 0, 0); }
    COLORREF SetTextColor(COLORREF clr) { return (COLORREF)SendMessage(TVM_SETTEXTCOLOR, 0, clr); }
    COLORREF GetLineColor() const { return (COLORREF)SendMessage(TVM_GETLINECOLOR, 0, 0); }
    COLORREF SetLineColor(COLORREF clrNew = CLR_DEFAULT) { return (COLORREF)SendMessage(TVM_SETLINECOLOR, 0, clrNew); }
    COLORREF GetInsertMarkColor() const { return (COLORREF)SendMessage(TVM_GETINSERTMARKCOLOR, 0, 0); }
    COLORREF SetInsertMarkColor(COLORREF clrNew) { return (COLORREF)SendMessage(TVM_SETINSERTMARKCOLOR, 0, clrNew); }
    BOOL SetInsertMark(HTREEITEM hItem, BOOL fAfter = TRUE) {
        return (BOOL)SendMessage(TVM_SETINSERTMARK, fAfter, (LPARAM)hItem);
    }
    UINT GetScrollTime() const { return (UINT)SendMessage(TVM_GETSCROLLTIME, 0, 0); }
    UINT SetScrollTime(UINT uScrollTime) { return (UINT)SendMessage(TVM_SETSCROLLTIME, uScrollTime, 0); }
    CToolTipCtrl* GetToolTips() const { return (CToolTipCtrl*)CWnd::FromHandle((HWND)SendMessage(TVM_GETTOOLTIPS, 0, 0)); }
    CToolTipCtrl* SetToolTips(CToolTipCtrl* pWndTip) {
        return (CToolTipCtrl*)CWnd::FromHandle(
            (HWND)SendMessage(TVM_SETTOOLTIPS, (WPARAM)(pWndTip ? pWndTip->m_hWnd : NULL), 0));
    }

    BOOL EnsureVisible(HTREEITEM hItem) { return (BOOL)SendMessage(TVM_ENSUREVISIBLE, 0, (LPARAM)hItem); }
    HTREEITEM HitTest(CPoint pt, UINT* pFlags = NULL) const;
    HTREEITEM HitTest(TVHITTESTINFO* pHitTestInfo) const {
        return (HTREEITEM)SendMessage(TVM_HITTEST, 0, (LPARAM)pHitTestInfo);
    }
    // bTextOnly: the rectangle of the label only, else of the whole row.
    BOOL GetItemRect(HTREEITEM hItem, LPRECT lpRect, BOOL bTextOnly) const;
    // TVS_EDITLABELS: the edit control of the label being edited (a temporary wrapper).
    CEdit* EditLabel(HTREEITEM hItem) {
        return (CEdit*)CWnd::FromHandle((HWND)SendMessage(TVM_EDITLABELW, 0, (LPARAM)hItem));
    }
    CEdit* GetEditControl() const { return (CEdit*)CWnd::FromHandle((HWND)SendMessage(TVM_GETEDITCONTROL, 0, 0)); }
    BOOL EndEditLabelNow(BOOL fCancelWithoutSave) {
        return (BOOL)SendMessage(TVM_ENDEDITLABELNOW, fCancelWithoutSave, 0);
    }
    // The caller owns the image list returned.
    CImageList* CreateDragImage(HTREEITEM hItem);

    // Sorts the children of hItem (TVI_ROOT: the top level) by their text.
    BOOL SortChildren(HTREEITEM hItem) { return (BOOL)SendMessage(TVM_SORTCHILDREN, 0, (LPARAM)hItem); }
    // Sorts with pSort->lpfnCompare, which is given the items' lParam values.
    BOOL SortChildrenCB(LPTVSORTCB pSort) { return (BOOL)SendMessage(TVM_SORTCHILDRENCB, 0, (LPARAM)pSort); }
};

// A row of tabs. Handles messages: WM_DRAWITEM reflected from its parent
// (TCS_OWNERDRAWFIXED, to DrawItem). Sends: TCN_SELCHANGING, TCN_SELCHANGE,
// TCN_KEYDOWN, TCN_FOCUSCHANGE and NM_CLICK.
class AFX_CORE_API CTabCtrl : public CWnd {
    DECLARE_DYNAMIC(CTabCtrl)
public:
    CTabCtrl() = default;
    virtual BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
    virtual BOOL CreateEx(DWORD dwExStyle, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

    // The index of the new tab, or -1.
    LONG InsertItem(int nItem, TCITEM* pTabCtrlItem) {
        return (LONG)SendMessage(TCM_INSERTITEMW, nItem, (LPARAM)pTabCtrlItem);
    }
    LONG InsertItem(int nItem, LPCTSTR lpszItem) { return InsertItem(TCIF_TEXT, nItem, lpszItem, 0, 0); }
    LONG InsertItem(int nItem, LPCTSTR lpszItem, int nImage) {
        return InsertItem(TCIF_TEXT | TCIF_IMAGE, nItem, lpszItem, nImage, 0);
    }
    LONG InsertItem(UINT nMask, int nItem, LPCTSTR lpszItem, int nImage, LPARAM lParam) {
        return InsertItem(nMask, nItem, lpszItem, nImage, lParam, 0, 0);
    }
    LONG InsertItem(UINT nMask, int nItem, LPCTSTR lpszItem, int nImage, LPARAM lParam, DWORD dwState,
                    DWORD dwStateMask);
    BOOL DeleteItem(int nItem) { return (BOOL)SendMessage(TCM_DELETEITEM, nItem, 0); }
    BOOL DeleteAllItems() { return (BOOL)SendMessage(TCM_DELETEALLITEMS, 0, 0); }
    int GetItemCount() const { return (int)SendMessage(TCM_GETITEMCOUNT, 0, 0); }
    BOOL GetItem(int nItem, TCITEM* pTabCtrlItem) const {
        return (BOOL)SendMessage(TCM_GETITEMW, nItem, (LPARAM)pTabCtrlItem);
    }
    BOOL SetItem(int nItem, TCITEM* pTabCtrlItem) {
        return (BOOL)SendMessage(TCM_SETITEMW, nItem, (LPARAM)pTabCtrlItem);
    }
    BOOL SetItemExtra(int nBytes) { return (BOOL)SendMessage(TCM_SETITEMEXTRA, nBytes, 0); }
    DWORD GetItemState(int nItem, DWORD dwMask) const;
    BOOL SetItemState(int nItem, DWORD dwMask, DWORD dwState);
    BOOL GetItemRect(int nItem, LPRECT lpRect) const {
        return (BOOL)SendMessage(TCM_GETITEMRECT, nItem, (LPARAM)lpRect);
    }

    // The selection changes without TCN_SELCHANGING/TCN_SELCHANGE, as in the control.
    int GetCurSel() const { return (int)SendMessage(TCM_GETCURSEL, 0, 0); }
    int SetCurSel(int nItem) { return (int)SendMessage(TCM_SETCURSEL, nItem, 0); }
    int GetCurFocus() const { return (int)SendMessage(TCM_GETCURFOCUS, 0, 0); }
    void SetCurFocus(int nItem) { SendMessage(TCM_SETCURFOCUS, nItem, 0); }
    BOOL HighlightItem(int idItem, BOOL fHighlight = TRUE) {
        return (BOOL)SendMessage(TCM_HIGHLIGHTITEM, idItem, MAKELPARAM(fHighlight, 0));
    }
    void DeselectAll(BOOL fExcludeFocus) { SendMessage(TCM_DESELECTALL, fExcludeFocus, 0); }

    // bLarger FALSE: the display area inside a window rectangle; TRUE: the window
    // rectangle around a display area.
    void AdjustRect(BOOL bLarger, LPRECT lpRect) { SendMessage(TCM_ADJUSTRECT, bLarger, (LPARAM)lpRect); }
    // The previous width and height of the tabs.
    CSize SetItemSize(CSize size) {
        return CSize((DWORD)SendMessage(TCM_SETITEMSIZE, 0, MAKELPARAM(size.cx, size.cy)));
    }
    void SetPadding(CSize size) { SendMessage(TCM_SETPADDING, 0, MAKELPARAM(size.cx, size.cy)); }
    int SetMinTabWidth(int cx) { return (int)SendMessage(TCM_SETMINTABWIDTH, 0, cx); }
    int GetRowCount() const { return (int)SendMessage(TCM_GETROWCOUNT, 0, 0); }
    DWORD GetExtendedStyle() const { return (DWORD)SendMessage(TCM_GETEXTENDEDSTYLE, 0, 0); }
    DWORD SetExtendedStyle(DWORD dwNewStyle, DWORD dwExMask = 0) {
        return (DWORD)SendMessage(TCM_SETEXTENDEDSTYLE, dwExMask, dwNewStyle);
    }
    // The list stays the caller's.
    CImageList* GetImageList() const;
    CImageList* SetImageList(CImageList* pImageList);
    void RemoveImage(int nImage) { SendMessage(TCM_REMOVEIMAGE, nImage, 0); }
    CToolTipCtrl* GetToolTips() const { return (CToolTipCtrl*)CWnd::FromHandle((HWND)SendMessage(TCM_GETTOOLTIPS, 0, 0)); }
    void SetToolTips(CToolTipCtrl* pWndTip) {
        SendMessage(TCM_SETTOOLTIPS, (WPARAM)(pWndTip ? pWndTip->m_hWnd : NULL), 0);
    }
    // The tab under the point (client coordinates) and where on it, or -1.
    int HitTest(TCHITTESTINFO* pHitTestInfo) const { return (int)SendMessage(TCM_HITTEST, 0, (LPARAM)pHitTestInfo); }

    // TCS_OWNERDRAWFIXED: called for the WM_DRAWITEM its parent reflects.
    virtual void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct);

protected:
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
};

// Four fields of an IPv4 address. Handles messages: none of its own. Sends:
// IPN_FIELDCHANGED, and EN_SETFOCUS/EN_KILLFOCUS/EN_CHANGE as WM_COMMAND.
class AFX_CORE_API CIPAddressCtrl : public CWnd {
    DECLARE_DYNAMIC(CIPAddressCtrl)
public:
    CIPAddressCtrl() = default;
    virtual BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
    virtual BOOL CreateEx(DWORD dwExStyle, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

    BOOL IsBlank() const { return (BOOL)SendMessage(IPM_ISBLANK, 0, 0); }
    void ClearAddress() { SendMessage(IPM_CLEARADDRESS, 0, 0); }
    // The number of fields that are not blank; a blank field reads as 0.
    int GetAddress(BYTE& nField0, BYTE& nField1, BYTE& nField2, BYTE& nField3) const;
    int GetAddress(DWORD& dwAddress) const { return (int)SendMessage(IPM_GETADDRESS, 0, (LPARAM)&dwAddress); }
    // dwAddress in host order: field 0 in the highest byte (MAKEIPADDRESS).
    void SetAddress(DWORD dwAddress) { SendMessage(IPM_SETADDRESS, 0, dwAddress); }
    void SetAddress(BYTE nField0, BYTE nField1, BYTE nField2, BYTE nField3) {
        SetAddress(MAKEIPADDRESS(nField0, nField1, nField2, nField3));
    }
    void SetFieldFocus(WORD nField) { SendMessage(IPM_SETFOCUS, nField, 0); }
    void SetFieldRange(int nField, BYTE nLower, BYTE nUpper) {
        SendMessage(IPM_SETRANGE, nField, MAKEIPRANGE(nLower, nUpper));
    }
};
