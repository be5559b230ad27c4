// MenuWindow: the drawn drop-down menu of the skinned menu bar; shows one popup
// menu in a borderless window, opens submenus as child popups, posts the command.
#pragma once

#include "OrvaleDefs.h"
#include "OrvaleMessages.h"

class ZuMenuBar;

// The host's layered-window attribute function (window, colour key, alpha, flags).
typedef BOOL(WINAPI* PFN_LAYEREDATTRIBUTES)(HWND, COLORREF, BYTE, DWORD);

// Rows a popup can hold; further menu items are not shown.
#define MENUWINDOW_MAX_ITEMS 50

class ORVALE_API MenuWindow : public CWnd {
public:
    // The text without its "&" marks; *mnemonic receives the lower-cased character after
    // the last one (0 when there is none). Shared with the menu bar.
    static CString StripMnemonic(const CString& text, WCHAR* mnemonic);

    MenuWindow();
    // Hides the popup (window and child popups go) before the object goes.
    virtual ~MenuWindow();

    // Creates and shows the window at (x, y) in screen coordinates with the size
    // of the last MeasureMenu; a shown popup is hidden first.
    void Show(int x, int y);
    // Destroys the window and the child popups; selection -1.
    void Hide();
    // Lays out the rows of the menu with the popup font; returns the window size.
    void MeasureMenu(int* width, int* height);
    // Whether the window exists and shows the menu.
    int GetState() { return m_bShown; }
    // The first row whose mnemonic is c (case-insensitive), -1 when none.
    int HaveAcc(WCHAR c);
    // Keyboard navigation through the chain of open popups; TRUE when a popup used the key.
    BOOL RelayKeyDown(UINT key, UINT repeat, UINT flags);
    // A move or a release in screen coordinates, handled as this popup's own.
    void RelayMouseMove(UINT flags, CPoint screenPoint);
    void RelayMouseUp(UINT flags, CPoint screenPoint);

    void SetFont(CFont* font) { m_pFont = font; }
    void SetMenu(CMenu* menu) { m_pMenu = menu; }
    void SetParent(CWnd* parent) { m_pParent = parent; }
    void SetMaster(ZuMenuBar* master) { m_pMaster = master; }
    void SetBackgroundBitmap(CBitmap* bitmap) { m_pBackgroundBm = bitmap; }
    void SetForegroundBitmap(CBitmap* bitmap) { m_pForegroundBm = bitmap; }
    void SetLayerFn(PFN_LAYEREDATTRIBUTES fn) { m_pfnLayered = fn; }

    // Painters of the window, usable on any DC whose client rectangle is rect.
    void DrawBackground(CDC* pDC, const CRect& rect);
    void DrawItems(CDC* pDC, const CRect& rect);

    // Index of the row containing the client point (edges included), -1 none.
    int FindItem(CPoint point);

    static const wchar_t* m_ClassName;  // "SkMenuWindowClass"
    static ATOM m_ClassAtom;            // 0 until registered

    MenuWindow* m_pChild;               // popup of the open submenu; owned
    int m_nSelection;
    PFN_LAYEREDATTRIBUTES m_pfnLayered;
    BOOL m_bShown;
    CWnd* m_pParent;                    // owner of the window, receiver of the commands
    ZuMenuBar* m_pMaster;
    CBitmap* m_pBackgroundBm;
    CBitmap* m_pForegroundBm;
    CMenu* m_pMenu;                     // not owned
    CFont* m_pFont;                     // not owned
    int m_nItemCount;
    RECT m_itemRects[MENUWINDOW_MAX_ITEMS];
    WCHAR m_mnemonics[MENUWINDOW_MAX_ITEMS];
    int m_nWidth;
    int m_nHeight;
    int m_nMoveCountdown;
    int m_nAlpha;
    MenuWindow* m_pOwnerPopup;          // the popup that opened this one; null for the bar's
    BOOL m_bCommandPosted;              // the press of the current click (or a key) posted

protected:
    // The window class belongs to the library's module, not the host's.
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnPaint();
    // PRF_ERASEBKGND erases into the given DC first; PRF_CLIENT draws the rows.
    afx_msg void OnPrintClient(CDC* pDC, UINT nFlags);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
public:
    // Public because the menu bar hands its releases here (client coordinates).
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
protected:
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg void OnSetFocus(CWnd* pOldWnd);
    DECLARE_MESSAGE_MAP()

private:
    BOOL RegisterClassW();
    CPoint PositionWindow(CPoint point) { return point; }
    void DisplaySubMenu(int index);
    BOOL PostCommand(int index, BOOL act);
    // Reads item index: its text ("~S" for a separator), state and submenu.
    CString ReadItem(int index, UINT* state, BOOL* hasSubMenu, UINT* id);
    MenuWindow* ChainRoot();
    COLORREF DarkColor() const;
    int DisplayMode() const;
    COLORREF PaletteColor(int entry) const;
    void DeleteChild();
    // The steps of DrawItems, one row at a time, and the one choice of a text colour.
    struct RowPainter;
    void DrawSeparator(RowPainter& painter, int index);
    void DrawRow(RowPainter& painter, int index);
    void DrawSelection(RowPainter& painter, int top, int bottom);
    void DrawMark(RowPainter& painter, UINT state, UINT id, int middle);
    COLORREF RowTextColor(BOOL disabled, BOOL selected) const;

    MenuWindow(const MenuWindow&) = delete;
    MenuWindow& operator=(const MenuWindow&) = delete;
};
