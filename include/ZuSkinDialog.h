// ZuSkinDialog: the base of every skinned dialog: replaces the system frame by a
// skinned title bar and menu bar, paints the skin background, moves, sizes and maximises.
#pragma once

#include "OrvaleDefs.h"
#include "OrvaleMessages.h"
#include "ZuSkinItem.h"
#include "ZuSkinInfo.h"
#include "ZuMenuBar.h"
#include "ZuTitleBar.h"
#include <afxcoll.h>

class ZuButton;
class ZuMemDC;

class ORVALE_API ZuSkinDialog : public CDialog, public ZuSkinItem {
    DECLARE_DYNAMIC(ZuSkinDialog)
public:
    ZuSkinDialog();
    ZuSkinDialog(UINT templateId, CWnd* pParent = NULL);
    virtual ~ZuSkinDialog();

    // Hooks for derived dialogs.
    // Translates the dialog again from its template identifier.
    virtual void RefreshLanguage();
    // Lays out the title bar and menu bar; derived dialogs place their controls
    // inside GetChildrenRect afterwards. Runs on every WM_SIZE and skin load.
    virtual void PlaceChildren();
    // The skin.ini section of the dialog; "" reads [Main].
    virtual CString GetIniSection();
    // Whether the bottom-right grip resizes the window (TRUE here).
    virtual BOOL GetEnableSizing();
    // Whether a drag on the background moves the window (FALSE here).
    virtual BOOL GetEnableMoving();
    // Fills the work area (one pixel short at the bottom) in place of the system's maximise.
    virtual void MaximumWindow();
    // Back to the remembered rectangle, pulled inside the work area.
    virtual void RestoreWindow();

    BOOL ContinueModal() override;
    BOOL OnInitDialog() override;
    // Reloads keys, background, menu bar and icon from the skin folder; returns 1.
    int LoadSkin(const wchar_t* skinFolder) override;

    ZuSkinInfo& GetSkinInfo() { return m_skinInfo; }
    _SpacingInfo GetSpacingInfo() { return m_spacing; }
    HDC GetBackgroundDC();
    void SetBackground(UINT resId);
    void SetMenuBackground(UINT resId);
    // Copies the area of hdc at rect's top-left as this dialog's backdrop and paints
    // the background over it; the last argument is not read.
    void DrawBackground(HDC hdc, const CRect* rect, int unused);
    // size in tenths of a point; the character set follows the current language.
    int CreateFontW(CFont& font, const wchar_t* face, int size, int weight, int italic, int underline);
    // Reads the font keys of a skin.ini section.
    int CreateFontW(CFont& font, const wchar_t* section);
    int LoadButtonSkin(ZuButton& button, const wchar_t* bitmapName, int showText, DWORD maskColor);

    void SetTitleBarVisible(int visible, int keepFrame, int followSkin);
    int IsTitleBarVisible();
    void SetTitleBarMenu(CMenu* menu);
    ZuTitleBar* GetTitleBar() { return m_pTitleBar; }
    void GetTitleBarRect(RECT* rect);
    // 0: the dialog creates its menu bar window; else a template control becomes it.
    void SetMenuBar(UINT ctrlId);
    void CreateMenuBar(UINT menuId);
    void SetMenu(UINT menuId);
    ZuMenuBar* GetMenuBar() { return &m_menuBar; }
    void SetMenuBarAlignment(int align) { m_nMenuBarAlign = align; }
    void GetMenuBarRect(RECT* rect);
    void CloseMenu();

    void SetInitWindowSize(int cx, int cy) { m_sizeInit = CSize(cx, cy); }
    void SetMinWindowSize(int cx, int cy) { m_sizeMin = CSize(cx, cy); }
    // A value below 1 means no limit in that direction.
    void SetMaxWindowSize(int cx, int cy) { m_sizeMax = CSize(cx, cy); }
    CSize GetMinWindowSize() { return m_sizeMin; }
    CSize GetMaxWindowSize() { return m_sizeMax; }
    void GetChildrenRect(RECT* rect) { *rect = m_rcChildren; }
    void GetSkinClientRect(RECT* rect);
    CRect GetDlgItemRect(UINT id);
    // Identifiers ended by -1.
    CSize GetDlgItemMaxSize(UINT id, ...);
    static POINT GetTopLeft(CWnd* wnd);
    static POINT GetBottomRight(CWnd* wnd);
    static SIZE GetSize(CWnd* wnd);
    // direction 0 row, 1 column; stretch takes the space left; the list ends with NULL.
    static void LineupControls(RECT* rect, int direction, int spacing, CWnd* stretch, CWnd* first, ...);

    void AddChildDialog(CDialog* dialog) { m_childDialogs.AddTail(dialog); }
    void DoUpdateControls() { UpdateDialogControls(this, FALSE); }
    afx_msg LRESULT OnGetFontEx(WPARAM wParam, LPARAM lParam);

    // Title bar, menu bar and the children rectangle.
    void ResizeControls();
    // 7 when the client point lies in the bottom-right sizing grip, else 0.
    int IsInSizeBorder(CPoint point);
    // Paints the background by the skin into pDC over client.
    void PaintBackground(CDC* pDC, const CRect& client);
    // The first dialog up the parent chain whose moving (or sizing) is enabled.
    ZuSkinDialog* GetMoveTarget();
    ZuSkinDialog* GetSizeTarget();
    // The rubber band; replaceable so that tests can record it.
    static void (*s_pfnDrawSizingFrame)(const CRect* newRect, const CRect* oldRect);
    // Where the grip's cursor test reads the cursor (default ::GetCursorPos); replaceable
    // because the cursor is shared by every program on the display.
    static BOOL(WINAPI* s_pfnGetCursorPos)(LPPOINT lpPoint);

    ZuMemDC* m_pParentBg;    // owned: the copy DrawBackground took, or null
    ZuMemDC* m_pBackground;  // owned: the finished background, or null
    ZuTitleBar* m_pTitleBar;
    ZuMenuBar m_menuBar;
    UINT m_nMenuBarId;
    BOOL m_bTitleBarVisible;
    CBitmap* m_pBgResBitmap;
    CBitmap* m_pMenuBgBitmap;
    int m_nMenuBarAlign;
    COLORREF m_crBgColor;
    int m_nFillBgColor;
    BOOL m_bMouseDown;
    CPoint m_ptDown;
    BOOL m_bSizing;
    CRect m_rcSizing;
    CSize m_sizeInit;
    CSize m_sizeMin;
    CSize m_sizeMax;
    CPtrList m_childDialogs;
    CRect m_rcChildren;
    ZuSkinInfo m_skinInfo;
    _SpacingInfo m_spacing;
    int m_nBorderWidth;
    COLORREF m_crButtonTextUp;
    COLORREF m_crButtonTextDown;
    COLORREF m_crButtonTextActive;
    COLORREF m_crButtonTextDisabled;
    HCURSOR m_hSavedCursor;
    BOOL m_bMaximized;
    CRect m_rcRestore;
    UINT m_nTemplateId;
    ZuButton* m_pTipButton;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    afx_msg void OnInitMenuPopup(CMenu* pPopupMenu, UINT nIndex, BOOL bSysMenu);
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnSettingChange(UINT uFlags, LPCTSTR lpszSection);
    afx_msg void OnSysCommand(UINT nID, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    void InitMembers(UINT templateId);
    void RebuildBackgroundBuffer();
    void ReleaseBackgroundBuffer();
    void ReleaseParentBackground();
    // Whether the dialog paints a background of its own (else the system erases).
    BOOL HasOwnBackground() const;
    void CopyToScreen(CDC* pDC, CDC* source, const CRect& client);
    void MoveTarget(ZuSkinDialog* target, CPoint offset);
    void UpdateButtonTip(CPoint point);
    void UpdateSizingCursor(CPoint point);
    HBITMAP BackgroundBitmap() const;
    ZuButton* LiveTipButton();
    HWND m_hTipButton;  // tells whether m_pTipButton still exists
    ZuSkinDialog(const ZuSkinDialog&) = delete;
    ZuSkinDialog& operator=(const ZuSkinDialog&) = delete;
};
