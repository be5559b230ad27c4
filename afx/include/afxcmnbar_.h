// The status bar, hot key, animation, link and extended combo box controls
// (CStatusBarCtrl, CHotKeyCtrl, CAnimateCtrl, CLinkCtrl, CComboBoxEx): thin classes
// over the controls' messages, declared by afxcmn.h. Their notifications reach the
// parent's message map (ON_NOTIFY with NM_*, CBEN_* and ACN_* as ON_CONTROL codes).
#pragma once

#include "afxwin.h"

// A status bar of parts. Owner-drawn parts (SBT_OWNERDRAW) are drawn by DrawItem,
// called for the WM_DRAWITEM the parent reflects.
class AFX_CORE_API CStatusBarCtrl : public CWnd {
    DECLARE_DYNAMIC(CStatusBarCtrl)
public:
    CStatusBarCtrl() = default;
    virtual BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
    virtual BOOL CreateEx(CWnd* pParentWnd, DWORD dwCtrlStyle = SBARS_SIZEGRIP,
                          DWORD dwStyle = WS_CHILD | WS_VISIBLE | CCS_BOTTOM, UINT nID = AFX_IDW_STATUS_BAR);

    // nType: 0, SBT_NOBORDERS, SBT_POPOUT, SBT_RTLREADING or SBT_OWNERDRAW (then
    // lpszText is the item data DrawItem receives). nPane 255 is the simple mode's.
    BOOL SetText(LPCTSTR lpszText, int nPane, int nType) {
        return (BOOL)SendMessage(SB_SETTEXTW, (nPane & 0xFF) | (nType & 0xFF00), (LPARAM)lpszText);
    }
    CString GetText(int nPane, int* pType = NULL) const;
    // Copies the text into lpszText (large enough: GetTextLength + 1); returns its length.
    int GetText(LPTSTR lpszText, int nPane, int* pType = NULL) const;
    int GetTextLength(int nPane, int* pType = NULL) const;
    // The right edges of the parts; -1 extends the last to the bar's end.
    BOOL SetParts(int nParts, int* pWidths) { return (BOOL)SendMessage(SB_SETPARTS, nParts, (LPARAM)pWidths); }
    int GetParts(int nParts, int* pParts) const { return (int)SendMessage(SB_GETPARTS, nParts, (LPARAM)pParts); }
    // Horizontal border, vertical border and the space between parts.
    BOOL GetBorders(int* pBorders) const { return (BOOL)SendMessage(SB_GETBORDERS, 0, (LPARAM)pBorders); }
    BOOL GetBorders(int& nHorz, int& nVert, int& nSpacing) const;
    void SetMinHeight(int nMin) { SendMessage(SB_SETMINHEIGHT, nMin, 0); }
    BOOL SetSimple(BOOL bSimple = TRUE) { return (BOOL)SendMessage(SB_SIMPLE, bSimple, 0); }
    BOOL IsSimple() const { return (BOOL)SendMessage(SB_ISSIMPLE, 0, 0); }
    BOOL GetRect(int nPane, LPRECT lpRect) const { return (BOOL)SendMessage(SB_GETRECT, nPane, (LPARAM)lpRect); }
    BOOL SetIcon(int nPane, HICON hIcon) { return (BOOL)SendMessage(SB_SETICON, nPane, (LPARAM)hIcon); }
    HICON GetIcon(int nPane) const { return (HICON)SendMessage(SB_GETICON, nPane, 0); }
    void SetTipText(int nPane, LPCTSTR pszTipText) { SendMessage(SB_SETTIPTEXTW, nPane, (LPARAM)pszTipText); }
    CString GetTipText(int nPane) const;
    COLORREF SetBkColor(COLORREF cr) { return (COLORREF)SendMessage(SB_SETBKCOLOR, 0, cr); }

    virtual void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct);

protected:
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
};

// The box in which the user presses a key combination.
class AFX_CORE_API CHotKeyCtrl : public CWnd {
    DECLARE_DYNAMIC(CHotKeyCtrl)
public:
    CHotKeyCtrl() = default;
    virtual BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
    virtual BOOL CreateEx(DWORD dwExStyle, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

    // wModifiers: HOTKEYF_SHIFT, HOTKEYF_CONTROL, HOTKEYF_ALT, HOTKEYF_EXT.
    void SetHotKey(WORD wVirtualKeyCode, WORD wModifiers) {
        SendMessage(HKM_SETHOTKEY, MAKEWORD(wVirtualKeyCode, wModifiers), 0);
    }
    // The key in the low byte, the modifiers in the next.
    DWORD GetHotKey() const { return (DWORD)SendMessage(HKM_GETHOTKEY, 0, 0); }
    void GetHotKey(WORD& wVirtualKeyCode, WORD& wModifiers) const;
    // Combinations of wInvalidComb (HKCOMB_*) get wModifiers instead.
    void SetRules(WORD wInvalidComb, WORD wModifiers) { SendMessage(HKM_SETRULES, wInvalidComb, MAKELPARAM(wModifiers, 0)); }
    // "Ctrl+Shift+A" in the keyboard's names of the keys.
    CString GetHotKeyName() const;
    static CString GetKeyName(UINT vk, BOOL fExtended);
};

// Plays an AVI clip without sound (from a file or a resource of type "AVI").
class AFX_CORE_API CAnimateCtrl : public CWnd {
    DECLARE_DYNAMIC(CAnimateCtrl)
public:
    CAnimateCtrl() = default;
    virtual BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
    virtual BOOL CreateEx(DWORD dwExStyle, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

    // A resource is looked up in the resource chain (AfxFindResourceHandle).
    BOOL Open(LPCTSTR lpszFileName);
    BOOL Open(UINT nID);
    // nTo -1 is the last frame; nRep -1 repeats for ever.
    BOOL Play(UINT nFrom, UINT nTo, UINT nRep) {
        return (BOOL)SendMessage(ACM_PLAY, nRep, MAKELPARAM(nFrom, nTo));
    }
    BOOL Stop() { return (BOOL)SendMessage(ACM_STOP, 0, 0); }
    BOOL Seek(UINT nTo) { return (BOOL)SendMessage(ACM_PLAY, 1, MAKELPARAM(nTo, nTo)); }
    BOOL Close() { return (BOOL)SendMessage(ACM_OPENW, 0, 0); }
};

// Text with links in markup (<a href="..." id="...">text</a>). Sends NM_CLICK and
// NM_RETURN with an NMLINK naming the link.
class AFX_CORE_API CLinkCtrl : public CWnd {
    DECLARE_DYNAMIC(CLinkCtrl)
public:
    CLinkCtrl() = default;
    virtual BOOL Create(LPCTSTR lpszLinkMarkup, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
    virtual BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
    virtual BOOL CreateEx(LPCTSTR lpszLinkMarkup, DWORD dwExStyle, DWORD dwStyle, const RECT& rect,
                          CWnd* pParentWnd, UINT nID);
    virtual BOOL CreateEx(DWORD dwExStyle, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

    // The height the text needs at the control's width.
    int GetIdealHeight() const { return (int)SendMessage(LM_GETIDEALHEIGHT, 0, 0); }
    BOOL SetItem(PLITEM pItem) { return (BOOL)SendMessage(LM_SETITEM, 0, (LPARAM)pItem); }
    BOOL GetItem(PLITEM pItem) const { return (BOOL)SendMessage(LM_GETITEM, 0, (LPARAM)pItem); }
    BOOL SetItemID(int iLink, LPCWSTR szID);
    BOOL SetItemUrl(int iLink, LPCWSTR szUrl);
    // state and stateMask: LIS_FOCUSED, LIS_ENABLED, LIS_VISITED.
    BOOL SetItemState(int iLink, UINT state, UINT stateMask = 0xFFFFFFFF);
    BOOL GetItemID(int iLink, CString& strID) const;
    BOOL GetItemID(int iLink, LPWSTR szID, UINT cchID) const;
    BOOL GetItemUrl(int iLink, CString& strUrl) const;
    BOOL GetItemUrl(int iLink, LPWSTR szUrl, UINT cchUrl) const;
    BOOL GetItemState(int iLink, UINT* pnState, UINT stateMask = 0xFFFFFFFF) const;
    BOOL HitTest(PLHITTESTINFO phti) const { return (BOOL)SendMessage(LM_HITTEST, 0, (LPARAM)phti); }
};

// A combo box whose items have images (COMBOBOXEXITEM). The string-only members of
// CComboBox that the control does not support are not available (a compile error).
class AFX_CORE_API CComboBoxEx : public CComboBox {
    DECLARE_DYNAMIC(CComboBoxEx)
public:
    CComboBoxEx() = default;
    virtual BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) override;
    virtual BOOL CreateEx(DWORD dwExStyle, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

    int InsertItem(const COMBOBOXEXITEM* pCBItem) { return (int)SendMessage(CBEM_INSERTITEMW, 0, (LPARAM)pCBItem); }
    int DeleteItem(int iIndex) { return (int)SendMessage(CBEM_DELETEITEM, iIndex, 0); }
    BOOL GetItem(COMBOBOXEXITEM* pCBItem) { return (BOOL)SendMessage(CBEM_GETITEMW, 0, (LPARAM)pCBItem); }
    BOOL SetItem(const COMBOBOXEXITEM* pCBItem) { return (BOOL)SendMessage(CBEM_SETITEMW, 0, (LPARAM)pCBItem); }
    BOOL HasEditChanged() { return (BOOL)SendMessage(CBEM_HASEDITCHANGED, 0, 0); }
    DWORD GetExtendedStyle() const { return (DWORD)SendMessage(CBEM_GETEXTENDEDSTYLE, 0, 0); }
    DWORD SetExtendedStyle(DWORD dwExMask, DWORD dwExStyles) {
        return (DWORD)SendMessage(CBEM_SETEXTENDEDSTYLE, dwExMask, dwExStyles);
    }
    // Temporary wrappers of the inner controls (NULL when the style has no edit).
    CEdit* GetEditCtrl() const { return (CEdit*)CWnd::FromHandle((HWND)SendMessage(CBEM_GETEDITCONTROL, 0, 0)); }
    CComboBox* GetComboBoxCtrl() const {
        return (CComboBox*)CWnd::FromHandle((HWND)SendMessage(CBEM_GETCOMBOCONTROL, 0, 0));
    }
    CImageList* GetImageList() const { return CImageList::FromHandle((HIMAGELIST)SendMessage(CBEM_GETIMAGELIST, 0, 0)); }
    // The list is not copied: it must outlive the control's use of it.
    CImageList* SetImageList(CImageList* pImageList);

    int Dir(UINT attr, LPCTSTR lpszWildCard) = delete;
    int FindString(int nStartAfter, LPCTSTR lpszString) const = delete;
    int AddString(LPCTSTR lpszString) = delete;
    BOOL SetEditSel(int nStartChar, int nEndChar) = delete;
    int InsertString(int nIndex, LPCTSTR lpszString) = delete;
};
