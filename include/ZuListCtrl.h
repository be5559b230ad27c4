// ZuListCtrl: the report list whose every cell is typed by its XLISTCTRLDATA record
// (text with image, check box, combo, progress, in-place edit, tree node) and drawn by
// the list itself; one column may show a foldable tree of CTreeItem nodes.
//
// Messages handled: reflected NM_CUSTOMDRAW, NM_CLICK, LVN_COLUMNCLICK, LVN_BEGINDRAG;
// WM_CREATE, WM_DESTROY, WM_PAINT, WM_ERASEBKGND, WM_SYSCOLORCHANGE, WM_GETFONT,
// WM_SETREDRAW, WM_LBUTTONDOWN, WM_LBUTTONUP, WM_MOUSEMOVE, WM_CAPTURECHANGED,
// WM_TIMER (1 to 4), WM_DROPFILES, TTN_NEEDTEXTA/W, the drop-down's and the editor's
// registered messages, and the header's tree-column question.
// Sends to the parent (else the owner): WM_XLISTCTRL_CELL_CHECKED,
// WM_XLISTCTRL_HEADER_CHECKED, WM_XLISTCTRL_COMBO_SELECTION, WM_XLISTCTRL_EDIT_END,
// WM_XLISTCTRL_PROFILE_CLICKED; to the parent only: WM_XLISTCTRL_ITEM_DROPPED, WM_DROPFILES.
#pragma once

#include "OrvaleDefs.h"
#include "CTreeItem.h"
#include "XLISTCTRLDATA.h"
#include "ZuHeaderCtrl.h"
#include <atlimage.h>

#define WM_XLISTCTRL_CELL_CHECKED (WM_USER + 0x141)
#define WM_XLISTCTRL_HEADER_CHECKED (WM_USER + 0x142)
#define WM_XLISTCTRL_ITEM_DROPPED 0x23BB

// Registered when the library loads; the registration strings are the names.
extern ORVALE_DATA unsigned int WM_XLISTCTRL_COMBO_SELECTION;
extern ORVALE_DATA unsigned int WM_XLISTCTRL_EDIT_END;
extern ORVALE_DATA unsigned int WM_XLISTCTRL_CHECKBOX_CLICKED;
extern ORVALE_DATA unsigned int WM_XLISTCTRL_PROFILE_CLICKED;
extern ORVALE_DATA unsigned int WM_XCOMBOLIST_VK_RETURN;
extern ORVALE_DATA unsigned int WM_XCOMBOLIST_VK_ESCAPE;
extern ORVALE_DATA unsigned int WM_XCOMBOLIST_KEYDOWN;
extern ORVALE_DATA unsigned int WM_XCOMBOLIST_LBUTTONUP;

class CXEdit;
class ZuiComboList;

class ORVALE_API ZuListCtrl : public CListCtrl {
    DECLARE_DYNAMIC(ZuListCtrl)
public:
    ZuListCtrl();
    virtual ~ZuListCtrl();

    // --- rows ---
    int InsertItem(const LVITEMW* pItem);
    int InsertItem(int nItem, LPCTSTR lpszText);
    int InsertItem(int nItem, LPCTSTR lpszText, COLORREF crText, COLORREF crBackground);
    int InsertItem(CTreeItem* pItem);
    int InsertItem(CTreeItem* pParent, CTreeItem* pItem);
    int InsertItem(int nIndex, CTreeItem* pItem, BOOL bRecursive);
    BOOL DeleteItem(int nItem);
    BOOL DeleteAllItems();

    // --- cells ---
    BOOL SetItemText(int nItem, int nSubItem, LPCTSTR lpszText);
    BOOL SetItemText(int nItem, int nSubItem, LPCTSTR lpszText, COLORREF crText, COLORREF crBackground);
    // LVIF_PARAM of the host is kept as element 0's dwItemData, never as the row's lParam.
    BOOL SetItem(const LVITEMW* pItem);
    BOOL SetItemImage(int nItem, int nSubItem, int nImage);
    BOOL SetBold(int nItem, int nSubItem, BOOL bBold);
    BOOL GetBold(int nItem, int nSubItem);
    BOOL SetCheckbox(int nItem, int nSubItem, int nCheckedState);
    int GetCheckbox(int nItem, int nSubItem);
    BOOL SetComboBox(int nItem, int nSubItem, BOOL bEnableCombo, CStringArray* psa, int nComboListHeight,
                     int nInitialComboSel);
    CString GetComboText(int nItem, int nSubItem);
    BOOL SetProgress(int nItem, int nSubItem, BOOL bShowProgressText = TRUE, LPCTSTR lpszProgressText = NULL);
    void UpdateProgress(int nItem, int nSubItem, int nPercent);
    void DeleteProgress(int nItem, int nSubItem);
    BOOL SetEdit(int nItem, int nSubItem);
    BOOL SetItemToolTipText(int nItem, int nSubItem, LPCTSTR lpszToolTipText);
    CString GetItemToolTipText(int nItem, int nSubItem);
    void DeleteAllToolTips();
    void UpdateSubItem(int nItem, int nSubItem);
    BOOL GetSubItemRect(int nItem, int nSubItem, int nArea, CRect& rect);
    // The cell's record: null for an invalid row or column, a row without an array, or
    // a column the row's array does not reach.
    XLISTCTRLDATA* GetCellData(int nItem, int nSubItem);
    // The row's array (element 0), null when the row has none.
    XLISTCTRLDATA* GetRowData(int nItem);

    // --- rows' state ---
    BOOL SetEnabled(int nItem, BOOL bEnable);
    BOOL GetEnabled(int nItem);
    void SetCheckBoxEnabled(int nItem, BOOL bEnable);
    BOOL SetItemData(int nItem, DWORD_PTR dwData);
    DWORD_PTR GetItemData(int nItem);
    int GetCurSel();
    BOOL SetCurSel(int nItem);
    int GetColumns();
    BOOL SetRowHeight(int nHeight);

    // --- header check boxes: 0 none, 1 unchecked, 2 checked ---
    int GetHeaderCheckedState(int nSubItem);
    BOOL SetHeaderCheckedState(int nSubItem, int nCheckedState);
    int CountCheckedItems(int nSubItem);
    BOOL HasUncheckedItem(int nSubItem);
    void SetEmptyHeaderCtrlProperties(BOOL bShow, BOOL bRedraw);

    // --- appearance ---
    void SetFont(CFont* pFont, BOOL bRedraw = TRUE);
    // The own font, else the parent's WM_GETFONTEX answer, else null.
    CFont* GetFontEx();
    void SetWindowBackGroundColor(COLORREF cr) { m_crWindow = cr; }
    COLORREF GetWindowBackGroundColor() const { return m_crWindow; }
    void SetWindowTextColor(COLORREF cr) { m_crWindowText = cr; }
    COLORREF GetWindowTextColor() const { return m_crWindowText; }
    void SetBtnFaceColor(COLORREF cr) { m_crBtnFace = cr; }
    COLORREF GetBtnFaceColor() const { return m_crBtnFace; }
    void SetCheckEnableStateColor(COLORREF cr) { m_crCheckEnableState = cr; }
    void SetProcessStatusBgColor(COLORREF cr) { m_crProcessStatusBg = cr; }
    void SetProcessHighLightColor(COLORREF crHighLightText, COLORREF crHighLight);
    DWORD SetExtendedStyleX(DWORD dwStyle);
    DWORD GetExtendedStyleX() const { return m_dwExtendedStyleX; }
    void SetEmptyViewText(LPCTSTR lpszText) { m_strEmptyViewText = lpszText; }
    BOOL SetEmptyViewImage(LPCTSTR lpszPath);
    ZuHeaderCtrl* GetZuHeaderCtrl() { return &m_HeaderCtrl; }

    // --- tree ---
    void SetTreeSubItem(int nSubItem) { m_nTreeSubItem = nSubItem; }
    // The tree column, -1 when there is none or it lies outside the columns.
    int GetTreeSubItem();
    void SetTreeIconid(int nExpandedIconId, int nCollapsedIconId);
    void SetTreeLinePen(COLORREF cr, int nStyle, int nWidth);
    void SetTreeItemData(int nItem, CTreeItem* pItem);
    // Folds or unfolds the node shown in the row, as a click on its box does.
    void ToggleTreeItem(int nItem);
    CObList& GetRootItems() { return m_RootItems; }

    // --- drag and drop, profile cell ---
    void LoadDragImageIcon(LPCTSTR lpszPath);
    BOOL IsDragging() const { return m_bDragging; }
    void SetProfileSubItem(int nSubItem) { m_nProfileSubItem = nSubItem; }
    int GetProfileSubItem() const { return m_nProfileSubItem; }
    // pImage: borrowed, the host owns it.
    void SetProfileDropDownImage(CImage* pImage) { m_pProfileDropDownImage = pImage; }

    // Editors and drop-down (for hosts and the editors themselves).
    CXEdit* GetEditWnd() const { return m_pEdit; }
    ZuiComboList* GetComboListWnd() const { return m_pListBox; }
    void UnpressComboButton();
    void DrawEdit(int nItem, int nSubItem, CRect& rect);

    // --- overridable, in this slot order ---
    virtual void UpdateItemCheck(int nItem, int nCheckedState);
    virtual int RefreshTreeItems(CTreeItem* pItem);
    virtual int GetTreeIconid(CTreeItem* pItem);
    virtual void RefreshHeaderCheckedState(int nSubItem, int nChecked);
    virtual BOOL IsDragEnabled();
    virtual BOOL CanDropToItem(int nItem);
    virtual void RefreshTreeItem(int nItem);
    virtual void OnReleaseItemData(CTreeItem* pItem);
    virtual BOOL DropItemOnList();
    virtual BOOL OnToolTipText(UINT nID, NMHDR* pNMHDR, LRESULT* pResult);

    int OnToolHitTest(CPoint point, TOOLINFO* pTI) const override;

    // The custom-draw answer for one notification (the reflected handler's work).
    LRESULT CustomDraw(NMLVCUSTOMDRAW* pDraw);
    // The progress text: strFormat with its one integer conversion ("%d", "%3d%%"...)
    // given the percentage and "%%" as "%"; any other format is shown as it stands.
    static CString FormatProgressText(const CString& strFormat, int nPercent);

    // Seams: where the drawing and the timers read the cursor, and where the tool tips
    // read the position of the current message (::GetCursorPos, ::GetMessagePos).
    static BOOL(WINAPI* s_pfnGetCursorPos)(LPPOINT lpPoint);
    static DWORD(WINAPI* s_pfnGetMessagePos)();
    // Seam: the window a drag is over (::WindowFromPoint); the screen's stacking is
    // shared by every program on the display.
    static HWND(WINAPI* s_pfnWindowFromPoint)(POINT point);

    ZuHeaderCtrl m_HeaderCtrl;
    CFont* m_pFont;  // owned copy, or null
    DWORD m_dwExtendedStyleX;
    COLORREF m_crBtnFace;
    COLORREF m_cr3DShadow;
    COLORREF m_crBtnShadow;
    COLORREF m_crGrayText;
    COLORREF m_crCheckEnableState;
    COLORREF m_crHighLight;
    COLORREF m_crHighLightText;
    COLORREF m_crWindow;
    COLORREF m_crWindowText;
    COLORREF m_crProcessStatusBg;
    CObList m_RootItems;  // root CTreeItem nodes, owned once inserted
    int m_nTreeSubItem;
    int m_nExpandedIconId;
    int m_nCollapsedIconId;
    COLORREF m_crTreeLine;
    int m_nTreeLineStyle;
    int m_nTreeLineWidth;
    int m_nProfileSubItem;
    CRect m_rcProfile;
    CImage* m_pProfileDropDownImage;  // borrowed
    CString m_strEmptyViewText;
    HBITMAP m_hEmptyViewImage;  // owned
    CString m_strEmptyViewImagePath;
    BOOL m_bShowCaptionWhenEmpty;
    CXEdit* m_pEdit;  // owned
    int m_nEditItem;
    int m_nEditSubItem;
    CString m_strInitialString;
    ZuiComboList* m_pListBox;  // owned
    int m_nComboItem;
    int m_nComboSubItem;
    BOOL m_bComboButtonPressed;
    CRect m_rectComboButton;
    CRect m_rectComboList;
    CFont m_ListboxFont;
    BOOL m_bListboxFontCreated;
    CString m_strInitialComboString;
    CImageList m_DragImageList;
    BOOL m_bDragging;
    int m_nDragItem;
    int m_nDropItem;

protected:
    // --- drawing ---
    void GetDrawColors(int nItem, int nSubItem, COLORREF& crText, COLORREF& crBkgnd);
    int DrawImage(int nItem, int nSubItem, CDC* pDC, COLORREF crText, COLORREF crBkgnd, CRect rect, int nMargin,
                  int nImage);
    void DrawTextW(int nItem, int nSubItem, CDC* pDC, COLORREF crText, COLORREF crBkgnd, CRect& rect,
                   XLISTCTRLDATA* pXLCD);
    void DrawCheckbox(int nItem, int nSubItem, CDC* pDC, COLORREF crText, COLORREF crBkgnd, CRect& rect,
                      XLISTCTRLDATA* pXLCD, int nOffset);
    void DrawComboBox(int nItem, int nSubItem, CDC* pDC, COLORREF crText, COLORREF crBkgnd, CRect& rect,
                      XLISTCTRLDATA* pXLCD);
    void DrawProgress(int nItem, int nSubItem, CDC* pDC, COLORREF crText, COLORREF crBkgnd, CRect& rect,
                      XLISTCTRLDATA* pXLCD);
    void DrawTreeItem(int nItem, int nSubItem, CDC* pDC, COLORREF crText, COLORREF crBkgnd, CRect& rect,
                      XLISTCTRLDATA* pXLCD);
    void DrawEmptyView(CDC* pDC);
    LRESULT DrawCell(NMLVCUSTOMDRAW* pDraw, CDC* pDC, int nItem, int nSubItem);
    void DrawProfileText(CDC* pDC, const CString& text, CRect& rect, UINT flags);
    void DrawTreeLines(CDC* pDC, CTreeItem* pNode, int nItem, const CRect& rect, int nColumnWidth);
    void DrawTreeBox(int nItem, int nSubItem, CDC* pDC, CTreeItem* pNode, const CRect& rect);
    // The 16 x 16 fold box of the node in its cell.
    static CRect TreeBoxRect(const CRect& cell, const CTreeItem* pNode);
    // Where the tree check box of the node is drawn (and hit).
    CRect TreeCheckRect(int nItem, int nSubItem, const CRect& cell, CTreeItem* pNode, XLISTCTRLDATA* pCell);
    int TreeImage(CTreeItem* pNode, const XLISTCTRLDATA* pCell);
    // DT_LEFT, DT_CENTER or DT_RIGHT from the column's header format.
    UINT ColumnAlignment(int nSubItem);
    void OpenComboList(int nItem, int nSubItem, const CRect& rect, XLISTCTRLDATA* pCell);
    BOOL ComboSelection(CString& text);
    void CommitComboSelection();
    void ToggleCheckbox(int nItem, int nSubItem, XLISTCTRLDATA* pCell);
    void PressComboButton(int nItem, int nSubItem, const CRect& cell, CPoint point, XLISTCTRLDATA* pCell);
    void EndEdit(const CString& text);
    int RowFromPoint(CPoint point);

    // --- tree ---
    // bRenumber: give the nodes below their new rows now (else the caller does, once).
    int InsertTreeRow(int nIndex, CTreeItem* pItem, BOOL bRecursive, BOOL bRenumber);
    BOOL EnsureNodeArray(CTreeItem* pItem);
    // Shows the node in an existing row (its data, its index, RefreshTreeItem); FALSE for
    // no such row or no tree column.
    BOOL BindRowToNode(int nItem, CTreeItem* pItem);
    void RedrawConnectingLines(CTreeItem* pItem, int nRow);
    int InsertRow(const LVITEMW& source, COLORREF crText, COLORREF crBackground, int nImage);
    BOOL DeleteRowsWithArrays();
    // The record of the column, null when the array does not reach it.
    static XLISTCTRLDATA* CellOf(XLISTCTRLDATA* pRow, int nSubItem);
    // The node that keeps this array (named by one of its elements), or null.
    static CTreeItem* OwnerNode(const XLISTCTRLDATA* pRow);
    static BOOL IsNodeArray(const XLISTCTRLDATA* pRow);
    int Expand(CTreeItem* pItem, int nIndex);
    void Collapse(CTreeItem* pItem, int nIndex);
    void DeleteTreeItem(CTreeItem* pItem);
    BOOL DeleteAllTreeItems();
    void DeleteAllChildren(CTreeItem* pItem);
    void InternalDeleteTreeItem(CTreeItem* pItem);
    void InternalUpdateTree(int nStart);
    // The node shown in the row's tree cell, or null.
    CTreeItem* GetTreeNode(int nItem);
    XLISTCTRLDATA* NewRowArray(COLORREF crText, COLORREF crBackground, int nImage);
    void ApplyCaptionRule();
    void AfterRowsRemoved();
    void DeleteRows(int nLast, int nFirst);
    void RedrawTreeCells(int nFirst, int nLast);
    void ResetHeaderCheckedState();
    BOOL OnTreeCellClick(int nItem, int nSubItem, const CRect& cell, CPoint point, XLISTCTRLDATA* pCell);

    // --- parent ---
    // The parent, else the owner; null when neither is a live window.
    CWnd* GetReceiver() const;
    LRESULT SendToReceiver(UINT message, WPARAM wParam, LPARAM lParam);
    void SubclassHeader();
    void LoadSysColors();
    BOOL IsValidCell(int nItem, int nSubItem);
    // The item count asked of the list view directly, and a cell text given to it
    // directly (without a repaint): the list's own bulk paths run through these.
    int RowCount();
    BOOL SetCellText(int nItem, int nSubItem, LPCTSTR lpszText);
    void CloseComboList();
    void DestroyEditor();
    void DeletePendingEditors();
    void ClearDropTarget();
    void EndDrag();
    void DragOver(CPoint point);
    void MouseScroll(CPoint point);
    void ProfileHover(CPoint point);

    void PreSubclassWindow() override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnDestroy();
    afx_msg void OnPaint();
    afx_msg void OnPrintClient(CDC* pDC, UINT nFlags);
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnSysColorChange();
    afx_msg LRESULT OnGetFont(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnGetFontEx(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnSetRedraw(WPARAM wParam, LPARAM lParam);
    afx_msg void OnCustomDraw(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg BOOL OnClick(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg BOOL OnColumnClick(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnBegindrag(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnCaptureChanged(CWnd* pWnd);
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg void OnDropFiles(HDROP hDropInfo);
    afx_msg LRESULT OnComboReturn(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnComboLButtonUp(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnComboEscape(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnComboKeydown(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnXEditKillFocus(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnXEditEscape(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    BOOL m_bHeaderSubclassed;
    BOOL m_bRedraw;          // WM_SETREDRAW state: cell repaints wait while it is off
    CImageList m_RowHeightImages;  // owned; taken back from the list view before it goes
    void ReleaseRowHeightImages();
    // Editors closed inside their own handlers wait here (CXEdit*, owned) for a posted
    // message, so that no editor is deleted while one of its handlers runs.
    CPtrList m_pendingEditors;

    ZuListCtrl(const ZuListCtrl&) = delete;
    ZuListCtrl& operator=(const ZuListCtrl&) = delete;
};
