// ZuiComboList: the drop-down of a ZuListCtrl combo cell - a popup with a list box of
// the choices and a vertical scroll bar, whose selection follows the mouse.
//
// Messages handled: WM_CREATE, WM_LBUTTONDOWN, WM_KILLFOCUS, WM_VSCROLL, WM_TIMER (1:
// follow the mouse), WM_DESTROY, and WM_KEYDOWN / WM_LBUTTONUP of the list box in
// PreTranslateMessage.
// Sends to the list: WM_XCOMBOLIST_VK_RETURN, WM_XCOMBOLIST_VK_ESCAPE,
// WM_XCOMBOLIST_KEYDOWN, WM_XCOMBOLIST_LBUTTONUP.
#pragma once

#include "OrvaleDefs.h"

class ORVALE_API ZuiComboList : public CWnd {
    DECLARE_DYNAMIC(ZuiComboList)
public:
    // pParent: the list, borrowed.
    explicit ZuiComboList(CWnd* pParent);
    virtual ~ZuiComboList();

    // Focuses the choices; the first time also sizes the popup to whole rows, places the
    // list box and the scroll bar (nScrollBarWidth wide) and starts following the mouse.
    void SetActive(int nScrollBarWidth);
    int AddString(LPCTSTR lpszItem) { return m_ListBox.AddString(lpszItem); }
    int GetCount() const { return m_ListBox.GetCount(); }
    int FindStringExact(int nIndexStart, LPCTSTR lpszFind) const {
        return m_ListBox.FindStringExact(nIndexStart, lpszFind);
    }
    int SetCurSel(int nSelect) { return m_ListBox.SetCurSel(nSelect); }
    int GetCurSel() const { return m_ListBox.GetCurSel(); }
    void GetText(int nIndex, CString& rString) const { m_ListBox.GetText(nIndex, rString); }
    void SetFont(CFont* pFont, BOOL bRedraw = TRUE);
    void SendRegisteredMessage(UINT nMsg, WPARAM wParam, LPARAM lParam);
    BOOL PreTranslateMessage(MSG* pMsg) override;
    CScrollBar* GetScrollBarCtrl(int nBar) const override;

    CListBox m_ListBox;
    CScrollBar m_wndSBVert;
    CWnd* m_pParent;  // the list, borrowed
    int m_nCount;     // focus losses so far
    BOOL m_bFirstTime;

protected:
    // The scroll position a navigation key leads to (kNoMove for other keys).
    int PositionForKey(UINT nKey, int nSelection, const SCROLLINFO& info);
    void MoveScrollBar(int nPosition);

    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnKillFocus(CWnd* pNewWnd);
    afx_msg void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

private:
    ZuiComboList(const ZuiComboList&) = delete;
    ZuiComboList& operator=(const ZuiComboList&) = delete;
};
