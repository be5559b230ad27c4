// ZuMenuBar: the skinned dialog's menu bar; draws the top-level items of a menu,
// opens their submenus as drawn popups and turns choices into WM_COMMAND.
#pragma once

#include "OrvaleDefs.h"
#include "OrvaleMessages.h"
#include "ZuSkinItem.h"
#include "MenuWindow.h"
#include "ZuMemDC.h"
#include <memory>

// 0: system and skin colours; 1: the bar's fixed palette.
enum MenuDisplayMode { MENU_DISPLAY_SKIN = 0, MENU_DISPLAY_PALETTE = 1 };

// Items the bar can hold, the three window-command items included.
#define ZUMENUBAR_MAX_ITEMS 20
#define ZUMENUBAR_MAX_ICONS 200

// Entries of the display-mode-1 palette (ZuMenuBar::m_modeColors).
enum MenuPaletteEntry {
    MPE_BAR_HOT_FILL = 0,     // fill of the hot bar item
    MPE_POPUP_FRAME,          // popup frame and outer fill
    MPE_POPUP_SEPARATOR,      // popup separator lines
    MPE_POPUP_SELECTED_FILL,  // fill of the selected popup item
    MPE_POPUP_TEXT,           // text of the other popup items
    MPE_POPUP_BODY,           // popup body fill
    MPE_BAR_TEXT,             // text of the other bar items
    MPE_POPUP_GRAYTEXT,       // text of disabled popup items
    MPE_HOT_TEXT,             // text of the hot bar item and the selected popup item
    MPE_COUNT
};

class ORVALE_API ZuMenuBar : public CButton, public ZuSkinItem {
public:
    // Both bases name a window handle; the bar's own is the button's.
    using CButton::m_hWnd;

    ZuMenuBar();
    virtual ~ZuMenuBar();

    // Prepares the window once it exists (owner-drawn, no border, popup wiring).
    void InitWnd();
    // Loads the menu resource id (from the module holding it) as the bar's menu.
    void SetMenu(UINT id);
    CMenu* GetMenu() { return &m_menu; }
    CMenu* GetSubMenu(int pos);
    void CheckMenuItem(UINT id, UINT flags);
    // Builds the fonts, measures the items, records mnemonics, adds the window-command items.
    void UpdateMenuData();
    // Sizes items 0 .. count-1 to their texts, then UpdateMenuData.
    void RecalcCalcItemWidth(int count, int height, int left, int top, int spacing);
    void SetMenuItemPos(int index, RECT rect);
    // Moves the window, then places the window-command items for the new size.
    void MoveWindow(int x, int y, int w, int h, BOOL repaint = TRUE);
    void MoveWindow(LPCRECT rect, BOOL repaint = TRUE);
    // The skin bitmap's size when one is loaded, else the window's size.
    CSize GetMenuBarSize();
    void SetWindowMaximumed(BOOL maximized) { m_bMaximized = maximized; }
    void DisableSystemMenu() { m_bSysItemsDisabled = TRUE; }
    void DisableClose() { m_bCloseDisabled = TRUE; }
    void SetTitle(WCHAR* text);
    void SetTitleFont(CFont* font) { m_pTitleFont = font; }
    void SetDisplayMode(MenuDisplayMode mode) { m_displayMode = mode; }
    void SetBackgroundBitmap(CBitmap* bitmap);
    void SetForegroundBitmap(CBitmap* bitmap);
    void SetGradientBitmap(CBitmap* bitmap);
    void SetLayereredFunc(PFN_LAYEREDATTRIBUTES fn) { m_popup.SetLayerFn(fn); }
    // Appends the icon resource iconId to the popup icons, for command commandId.
    void SetMenuIcon(UINT commandId, UINT iconId);
    // The first image recorded for the command, -1 when none.
    int GetIconId(UINT commandId);
    void SetSubMenuCallbackFun(CMenu* sub, void(WINAPI* fn)(CMenu*));
    void PreShowSubMenu(CMenu* sub);
    void CloseMenu();
    // Alt+letter relayed by the dialog (SC_KEYMENU with the character in lParam).
    void RelaySysCommand(UINT id, LPARAM lParam);
    BOOL PreTranslateMessage(MSG* pMsg) override;
    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;

    // Paints the whole bar into pDC over rect (the client rectangle).
    void DrawMenu(CDC* pDC, const CRect& rect);
    // First item index whose position rectangle holds the point, -1 none.
    int FindRect(CPoint point);
    // Opens the submenu of item index as the popup, or hides the popup.
    void DisplayMenu(int index);
    // Where a popup of w x h opened at (x, y) below the bar goes on the display.
    CPoint PositionWindow(int x, int y, int w, int h);
    // Builds font from the keys of the current skin's section.
    void CreateFontW(CFont& font, const WCHAR* section, CDC* dc);

    // Class-wide defaults copied by each bar at construction.
    static unsigned long m_ClassLightColor;
    static unsigned long m_ClassDarkColor;
    static unsigned long m_ClassTextLightColor;
    static unsigned long m_ClassTextDarkColor;
    static unsigned long m_ClassBarLightColor;
    static unsigned long m_ClassBarDarkColor;
    static CBitmap* m_ClassBackgroundBm;
    static CBitmap* m_ClassForegroundBm;
    static CBitmap* m_ClassGradientBm;
    static CFont* m_ClassTitleFont;
    static PFN_LAYEREDATTRIBUTES m_ClassLayeredFunc;

    CImageList m_imageList;
    COLORREF m_crLight;
    COLORREF m_crDark;
    COLORREF m_crTextLight;
    COLORREF m_crTextDark;
    COLORREF m_crBarLight;
    COLORREF m_crBarDark;
    COLORREF m_modeColors[MPE_COUNT];
    CMenu m_menu;
    int m_nHotItem;
    int m_nOpenState;
    int m_nItemCount;
    RECT m_measuredRects[ZUMENUBAR_MAX_ITEMS];
    RECT m_posRects[ZUMENUBAR_MAX_ITEMS];
    WCHAR m_mnemonics[ZUMENUBAR_MAX_ITEMS];
    BOOL m_bTrackingLeave;
    MenuWindow m_popup;
    int m_nKeyCountdown;
    BOOL m_bDragging;
    CPoint m_lastDragPoint;
    HCURSOR m_hDragCursor;
    HCURSOR m_hNormalCursor;
    int m_nFirstSysItem;
    BOOL m_bMaximized;
    UINT m_iconCommandIds[ZUMENUBAR_MAX_ICONS];
    WCHAR m_title[256];
    CFont* m_pTitleFont;
    BOOL m_bSysItemsDisabled;
    BOOL m_bCloseDisabled;
    CBitmap* m_pBackgroundBm;
    CBitmap* m_pForegroundBm;
    CBitmap* m_pGradientBm;
    CFont m_barFont;
    CFont m_popupFont;
    CMapPtrToPtr m_subMenuCallbacks;
    MenuDisplayMode m_displayMode;

protected:
    void PreSubclassWindow() override;
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnKillFocus(CWnd* pNewWnd);
    afx_msg void OnSetFocus(CWnd* pOldWnd);
    afx_msg void OnPaint();
    afx_msg void OnMouseLeave();
    afx_msg LRESULT OnCancelMenu(WPARAM wParam, LPARAM lParam);
    // However the dialog sizes the bar, the window-command items follow its right edge.
    afx_msg void OnSize(UINT nType, int cx, int cy);
    // Keeps the bar's own clicks from reaching the dialog as a command.
    afx_msg BOOL OnReflectedClicked();
    // Draws the bar into the given DC, as WM_PAINT does on screen.
    afx_msg void OnPrintClient(CDC* pDC, UINT nFlags);
    DECLARE_MESSAGE_MAP()

private:
    BOOL IsSysItem(int index) const { return index >= m_nFirstSysItem && index < m_nFirstSysItem + 3; }
    BOOL HasSubMenu(int index);
    CString ItemText(int index);
    void PlaceSysItems();
    // Measures the menu's items with the popup font into the measured rectangles.
    void MeasureItems(CDC* pDC);
    // Position rectangles from the item texts in the bar font.
    void PlaceItemsByText(int count, int height, int left, int top, int spacing);
    void DrawSysGlyph(CDC* pDC, int index);
    // Owned: the off-screen surface the bar is painted in, kept while the bar keeps its size.
    std::unique_ptr<ZuMemDC> m_pBuffer;
    // The painting steps of DrawMenu, and the one choice of an item's text colour.
    void DrawBarBackground(CDC* pDC, const CRect& rect);
    void DrawHotItem(CDC* pDC);
    void DrawItemTexts(CDC* pDC);
    void DrawTitle(CDC* pDC);
    COLORREF ItemTextColor(int index) const;
    void HidePopup();
    int FindMnemonic(WCHAR c);
    void OpenByKey(int index);
    MenuWindow* FoundAccInSub(MenuWindow* popup, WCHAR c);

    ZuMenuBar(const ZuMenuBar&) = delete;
    ZuMenuBar& operator=(const ZuMenuBar&) = delete;
};
