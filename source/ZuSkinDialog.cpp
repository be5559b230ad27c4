// The skinned dialog base: frame, background, layout, moving, sizing, maximising.
#include "ZuSkinDialog.h"
#include "GlobalHelper.h"
#include "ZuButton.h"
#include "ZuLanguage.h"
#include "ZuMemDC.h"
#include "ZuSkinMgr.h"
#include "ContentPath.h"
#include "WindowPlacement.h"
#include <cstdarg>
#include <vector>

namespace {

// Draws and runs a dialog without the system frame: a skinned title bar, a menu bar, a background
// picture, and its own dragging, sizing and maximising. LoadSkin reads colours, spacing and names
// into members, then has PlaceChildren lay out the bars; every WM_SIZE lays them out again.
// Painting goes through off-screen buffers, filled either from the skin or from a picture of the
// parent. Mouse handling keeps its state in members between button down and button up, and a
// dialog that may not move passes the drag to a skinned parent that may.
void DefaultDrawSizingFrame(const CRect* newRect, const CRect* oldRect) {
    HDC hdc = ::GetDC(NULL);
    if (!hdc) return;
    CDC dc;
    dc.Attach(hdc);
    CSize frame(1, 1);
    if (newRect)
        dc.DrawDragRect(newRect, frame, oldRect, frame);
    else if (oldRect)
        dc.DrawDragRect(oldRect, frame, NULL, frame);  // inverting again erases it
    dc.Detach();
    ::ReleaseDC(NULL, hdc);
}

// The window rectangle in the coordinates MoveWindow expects for it.
CRect PlacementRect(CWnd* wnd) { return WindowPlacement::Of(wnd->GetSafeHwnd()); }

// Intended: a static control is also known by its window class, so that the labels
// of a dialog template drag the window although the host wraps none in a CStatic.
bool IsStaticControl(CWnd* wnd) {
    if (wnd->IsKindOf(RUNTIME_CLASS(CStatic))) return true;
    wchar_t name[16] = {};
    ::GetClassNameW(wnd->GetSafeHwnd(), name, 16);
    return lstrcmpiW(name, L"Static") == 0;
}

}  // namespace

// Both pointers are static, so putting in another function changes the frame drawing or the cursor
// position for all skinned dialogs at once.
void (*ZuSkinDialog::s_pfnDrawSizingFrame)(const CRect*, const CRect*) = DefaultDrawSizingFrame;
BOOL(WINAPI* ZuSkinDialog::s_pfnGetCursorPos)(LPPOINT) = ::GetCursorPos;

IMPLEMENT_DYNAMIC(ZuSkinDialog, CDialog)

BEGIN_MESSAGE_MAP(ZuSkinDialog, CDialog)
    ON_WM_INITMENUPOPUP()
    ON_WM_ERASEBKGND()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_MOUSEMOVE()
    ON_WM_SETCURSOR()
    ON_WM_SIZE()
    ON_WM_SETTINGCHANGE()
    ON_WM_SYSCOMMAND()
    ON_MESSAGE(WM_GETFONTEX, OnGetFontEx)
END_MESSAGE_MAP()

ZuSkinDialog::ZuSkinDialog() : CDialog() { InitMembers(0); }

ZuSkinDialog::ZuSkinDialog(UINT templateId, CWnd* pParent) : CDialog(templateId, pParent) { InitMembers(templateId); }

void ZuSkinDialog::InitMembers(UINT templateId) {
    m_pTitleBar = NULL;
    m_nMenuBarId = 0;
    m_bTitleBarVisible = TRUE;
    m_pBgResBitmap = NULL;
    m_pMenuBgBitmap = NULL;
    m_nMenuBarAlign = 1;
    m_crBgColor = GetSysColor(COLOR_BTNFACE);
    m_nFillBgColor = 0;
    m_bMouseDown = FALSE;
    m_bSizing = FALSE;
    m_sizeInit = CSize(640, 480);
    m_sizeMin = CSize(0, 0);
    // A maximum below 1 means no limit; OnMouseMove tests each direction on its own.
    m_sizeMax = CSize(-1, -1);
    m_rcChildren.SetRectEmpty();
    m_spacing = {2, 2, 2, 2, 2, 2, 0};
    m_nBorderWidth = 0;
    m_crButtonTextUp = m_crButtonTextDown = m_crButtonTextActive = GetSysColor(COLOR_BTNTEXT);
    m_crButtonTextDisabled = GetSysColor(COLOR_GRAYTEXT);
    m_hSavedCursor = NULL;
    m_bMaximized = FALSE;
    m_rcRestore.SetRectEmpty();
    m_nTemplateId = templateId;
    m_pTipButton = NULL;
    m_hTipButton = NULL;
    m_pParentBg = NULL;
    m_pBackground = NULL;
    m_menuBar.DisableSystemMenu();
    m_menuBar.DisableClose();
}

ZuSkinDialog::~ZuSkinDialog() {
    // The skin manager must forget this dialog before its parts are deleted, so that a skin change
    // cannot reach it any more.
    g_skinMgr.RemoveItem(this);
    delete m_pTitleBar;
    m_pTitleBar = NULL;
    delete m_pBgResBitmap;
    delete m_pMenuBgBitmap;
    ReleaseBackgroundBuffer();
    ReleaseParentBackground();
    m_childDialogs.RemoveAll();
}

// --- hooks ---

void ZuSkinDialog::RefreshLanguage() { g_language.InitDialogStrings(this, (long)m_nTemplateId); }
// A derived dialog can override this to place its own controls. It is called on every size change
// and at the end of LoadSkin.
void ZuSkinDialog::PlaceChildren() { ResizeControls(); }
CString ZuSkinDialog::GetIniSection() { return L""; }
BOOL ZuSkinDialog::GetEnableSizing() { return TRUE; }
// By default a dialog may be sized but not moved. A drag on it then moves the nearest skinned
// parent that allows it, found by GetMoveTarget.
BOOL ZuSkinDialog::GetEnableMoving() { return FALSE; }

void ZuSkinDialog::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    // This also runs on each UpdateData, so the control is attached only while the menu bar has no
    // window; SetMenuBar relies on that to attach a control later.
    if (m_nMenuBarId != 0 && !m_menuBar.CWnd::GetSafeHwnd()) DDX_Control(pDX, (int)m_nMenuBarId, m_menuBar);
}

BOOL ZuSkinDialog::OnInitDialog() {
    CDialog::OnInitDialog();
    ZuSkinItem::SetWnd(CWnd::GetSafeHwnd());
    ModifyStyleEx(WS_EX_WINDOWEDGE, 0);
    // The constructor had no window yet, so the title bar is made here at the latest. A derived
    // class that has already made one keeps it.
    SetTitleBarVisible(m_bTitleBarVisible, FALSE, TRUE);
    g_language.InitDialogStrings(this, (long)m_nTemplateId);
    m_skinInfo.SetLanguage(&g_language);
    return TRUE;
}

BOOL ZuSkinDialog::OnCommand(WPARAM wParam, LPARAM lParam) {
    // The menu bar is a button with id 1: its own clicks are not IDOK.
    HWND bar = m_menuBar.CWnd::GetSafeHwnd();
    if (bar && (HWND)lParam == bar) return TRUE;
    return CDialog::OnCommand(wParam, lParam);
}

BOOL ZuSkinDialog::ContinueModal() {
    // The modal loop comes through here between messages, so control states stay current while the
    // dialog is open. Child dialogs have no such loop of their own and are updated along with it.
    DoUpdateControls();
    for (POSITION pos = m_childDialogs.GetHeadPosition(); pos;) {
        CDialog* child = (CDialog*)m_childDialogs.GetNext(pos);
        if (child && ::IsWindow(child->GetSafeHwnd())) child->UpdateDialogControls(child, FALSE);
    }
    return CDialog::ContinueModal();
}

void ZuSkinDialog::OnInitMenuPopup(CMenu* pPopupMenu, UINT nIndex, BOOL bSysMenu) {
    CDialog::OnInitMenuPopup(pPopupMenu, nIndex, bSysMenu);
    if (!pPopupMenu) return;
    // MFC does this for frame windows but not for dialogs; without it the update handlers for menu
    // items would not be called when a popup opens.
    CCmdUI state;
    state.m_pMenu = pPopupMenu;
    state.m_nIndexMax = pPopupMenu->GetMenuItemCount();
    for (UINT i = 0; i < state.m_nIndexMax; ++i) {
        UINT id = pPopupMenu->GetMenuItemID((int)i);
        state.m_pSubMenu = NULL;
        if (id == (UINT)-1) {
            // A submenu entry is updated through its submenu's first item.
            state.m_pSubMenu = pPopupMenu->GetSubMenu((int)i);
            id = state.m_pSubMenu ? state.m_pSubMenu->GetMenuItemID(0) : 0;
            if (id == (UINT)-1) continue;
        }
        if (id == 0) continue;  // separators
        state.m_nIndex = i;
        state.m_nID = id;
        // FALSE leaves an item enabled when no command handler is found for it, rather than
        // greying it.
        state.DoUpdate(this, FALSE);
    }
}

// --- skin ---

int ZuSkinDialog::LoadSkin(const wchar_t* skinFolder) {
    CString section = GetIniSection();
    m_skinInfo.Load(g_skinMgr.GetCurrentSkinPath());
    m_skinInfo.GetSpacingInfo(&m_spacing, section);
    m_strBmpName = m_skinInfo.GetString(L"Background", L"", section);

    // A value is looked up in the dialog's own section, then among the general settings, and -1
    // marks "not given". With no FillBgColor in the section and a general FillChildBgColor of 1,
    // the result is 1; with neither it is 0.
    m_nFillBgColor = m_skinInfo.GetInt(L"FillBgColor", -1, section);
    if (m_nFillBgColor == -1) m_nFillBgColor = m_skinInfo.GetInt(L"FillChildBgColor", 0, NULL);
    int color = m_skinInfo.GetInt(L"BgColor", -1, section);
    if (color == -1) color = m_skinInfo.GetInt(L"ChildBgColor", 0, NULL);
    m_crBgColor = (COLORREF)color;

    struct { const wchar_t* key; COLORREF* target; int sysColor; } texts[] = {
        {L"ButtonTextColor_Up", &m_crButtonTextUp, COLOR_BTNTEXT},
        {L"ButtonTextColor_Down", &m_crButtonTextDown, COLOR_BTNTEXT},
        {L"ButtonTextColor_Active", &m_crButtonTextActive, COLOR_BTNTEXT},
        {L"ButtonTextColor_Disabled", &m_crButtonTextDisabled, COLOR_GRAYTEXT},
    };
    for (auto& t : texts) {
        // The same order with one more step: section, general setting, then the system colour, so
        // a skin that names no button colours still gives readable text.
        int value = m_skinInfo.GetInt(t.key, -1, section);
        if (value == -1) value = m_skinInfo.GetInt(t.key, -1, NULL);
        *t.target = value == -1 ? GetSysColor(t.sysColor) : (COLORREF)value;
    }

    int result = ZuSkinItem::LoadSkin(skinFolder);
    m_menuBar.LoadSkin(skinFolder);
    // The title bar has a window of its own and does not see the dialog's icon, so the small icon
    // is passed on to it.
    if (m_pTitleBar && m_pTitleBar->CWnd::GetSafeHwnd() && CWnd::GetSafeHwnd()) {
        LRESULT icon = SendMessage(WM_GETICON, ICON_SMALL, 0);
        m_pTitleBar->SendMessage(WM_SETICON, ICON_SMALL, icon);
    }
    // Layout comes last because it reads the border and spacing values of the skin just loaded.
    PlaceChildren();
    return result;
}

// The skin's background, else the host's bitmap from SetBackground: a bitmap the
// host hands over is shown rather than kept unused.
HBITMAP ZuSkinDialog::BackgroundBitmap() const {
    if (m_hBitmap) return m_hBitmap;
    return m_pBgResBitmap ? (HBITMAP)m_pBgResBitmap->GetSafeHandle() : NULL;
}

static CBitmap* LoadResourceBitmap(UINT resId) {
    // The resource is searched for across the modules MFC knows, so it may be in a resource DLL.
    // The caller owns the result, and deleting it also deletes the GDI bitmap; a missing resource
    // gives NULL.
    HINSTANCE module = AfxFindResourceHandle(MAKEINTRESOURCEW(resId), (LPCWSTR)RT_BITMAP);
    HBITMAP loaded = (HBITMAP)::LoadImageW(module, MAKEINTRESOURCEW(resId), IMAGE_BITMAP, 0, 0, 0);
    if (!loaded) return NULL;
    CBitmap* bitmap = new CBitmap;
    bitmap->Attach(loaded);
    return bitmap;
}

void ZuSkinDialog::SetBackground(UINT resId) {
    delete m_pBgResBitmap;
    m_pBgResBitmap = LoadResourceBitmap(resId);
}

void ZuSkinDialog::SetMenuBackground(UINT resId) {
    delete m_pMenuBgBitmap;
    m_pMenuBgBitmap = LoadResourceBitmap(resId);
    // The menu bar is only lent the bitmap; this class deletes it. It gets the new pointer, or
    // NULL, right after the old bitmap is gone.
    m_menuBar.SetGradientBitmap(m_pMenuBgBitmap);
}

int ZuSkinDialog::CreateFontW(CFont& font, const wchar_t* face, int size, int weight, int italic, int underline) {
    // The font is emptied first, since Attach needs a free object. After a failure the caller
    // therefore holds no font, not the old one.
    font.DeleteObject();
    CFont point;
    // This first font only turns tenths of a point into a pixel height: 90 is 9 points, or 12
    // pixels at 96 dpi. Weight, style and the language's character set are then put into its
    // LOGFONT for the real font.
    if (!point.CreatePointFont(-size, face)) return 0;
    LOGFONT lf = {};
    point.GetLogFont(&lf);
    point.DeleteObject();
    lf.lfWeight = weight;
    lf.lfItalic = (BYTE)italic;
    lf.lfUnderline = (BYTE)underline;
    lf.lfCharSet = (BYTE)(g_language.GetCharSet() & 0xFF);
    return font.Attach(::CreateFontIndirectW(&lf));
}

int ZuSkinDialog::CreateFontW(CFont& font, const wchar_t* section) {
    CString face = m_skinInfo.GetString(L"FontName", L"MS Shell Dlg", section);
    return CreateFontW(font, face, m_skinInfo.GetInt(L"FontSize", 90, section),
                       m_skinInfo.GetInt(L"FontWeight", 400, section), m_skinInfo.GetInt(L"FontItalic", 0, section),
                       m_skinInfo.GetInt(L"FontUnderline", 0, section));
}

int ZuSkinDialog::LoadButtonSkin(ZuButton& button, const wchar_t* bitmapName, int showText, DWORD maskColor) {
    CString path;
    // A name that leads out of the skin folder leaves the path empty, and the button is then given
    // the empty path. The text colours come from LoadSkin, so the skin must be loaded before its
    // buttons.
    if (ContentPath::Join(g_skinMgr.GetCurrentSkinPath(), bitmapName, path))
        path = ZuLanguage::GetLangFilename(g_language, path, TRUE);
    button.SetSkinBitmap(path);
    button.SetTextColor(m_crButtonTextUp, m_crButtonTextDown, m_crButtonTextActive, m_crButtonTextDisabled);
    button.ShowText(showText);
    button.SetSize();
    button.SetMaskColor(maskColor);
    return 1;
}

LRESULT ZuSkinDialog::OnGetFontEx(WPARAM, LPARAM lParam) {
    HWND parent = ::GetParent(CWnd::GetSafeHwnd());
    if (parent) {
        // Parents are asked first, so a font set further up wins. The 1 in lParam tells them not
        // to offer their own dialog font: if none has a special answer, they return 0 and the
        // dialog asked first falls back to its own. The answer is a CFont pointer, not a font
        // handle.
        LRESULT answer = ::SendMessageW(parent, WM_GETFONTEX, 0, 1);
        if (answer) return answer;
    }
    if (lParam) return 0;
    return (LRESULT)GetFont();
}

// --- title bar and menu bar ---

void ZuSkinDialog::SetTitleBarVisible(int visible, int keepFrame, int followSkin) {
    m_bTitleBarVisible = visible;
    // Before the dialog has a window, only the object is made and the wish remembered;
    // OnInitDialog calls again to create the bar's window. Later calls skip the creation and just
    // show or hide it.
    if (visible) {
        if (!m_pTitleBar) m_pTitleBar = new ZuTitleBar;
        if (CWnd::GetSafeHwnd() && !m_pTitleBar->CWnd::GetSafeHwnd()) {
            m_pTitleBar->CreateMe(this, followSkin);
            if (followSkin) g_skinMgr.AddItem(m_pTitleBar);
            // A dialog opened after the skin became current would otherwise show a
            // bare caption until the next skin change.
            CString skin = g_skinMgr.GetCurrentSkinPath();
            if (!skin.IsEmpty()) {
                m_pTitleBar->GetSysMenuWnd()->LoadSkin(skin);
                m_pTitleBar->LoadSkin(skin);
            }
        }
    }
    if (m_pTitleBar && m_pTitleBar->CWnd::GetSafeHwnd()) m_pTitleBar->ShowWindow(visible ? SW_SHOW : SW_HIDE);
    if (!CWnd::GetSafeHwnd()) return;
    if (keepFrame) {
        // With keepFrame the system caption and border come back; without it they are stripped, so
        // that the skin alone draws the frame.
        ModifyStyle(0, WS_CAPTION | WS_THICKFRAME);
    } else {
        ModifyStyle(WS_CAPTION | WS_THICKFRAME | DS_MODALFRAME | DS_3DLOOK, 0);
        ModifyStyleEx(WS_EX_DLGMODALFRAME | WS_EX_WINDOWEDGE, 0);
    }
    // Resizing by one pixel and back makes the frame change take effect and lays out.
    CRect rect = PlacementRect(this);
    MoveWindow(rect.left, rect.top, rect.Width(), rect.Height() + 1, TRUE);
    MoveWindow(rect.left, rect.top, rect.Width(), rect.Height(), TRUE);
}

int ZuSkinDialog::IsTitleBarVisible() {
    return m_pTitleBar && m_pTitleBar->CWnd::GetSafeHwnd() && m_pTitleBar->IsWindowVisible();
}

void ZuSkinDialog::SetTitleBarMenu(CMenu* menu) {
    if (m_pTitleBar) m_pTitleBar->SetPopupMenu(menu);
}

void ZuSkinDialog::GetTitleBarRect(RECT* rect) {
    CRect r(0, 0, 0, 0);
    if (m_pTitleBar && m_pTitleBar->CWnd::GetSafeHwnd()) m_pTitleBar->GetWindowRect(&r);
    if (CWnd::GetSafeHwnd()) ScreenToClient(&r);
    *rect = r;
}

void ZuSkinDialog::GetMenuBarRect(RECT* rect) {
    CRect r(0, 0, 0, 0);
    // The result is in the dialog's client coordinates, and it is an empty rectangle while the
    // menu bar has no window.
    if (m_menuBar.CWnd::GetSafeHwnd()) {
        m_menuBar.GetWindowRect(&r);
        ScreenToClient(&r);
    }
    *rect = r;
}

void ZuSkinDialog::SetMenuBar(UINT ctrlId) {
    m_nMenuBarId = ctrlId;
    if (!m_menuBar.CWnd::GetSafeHwnd() && CWnd::GetSafeHwnd()) {
        // With id 0 the menu bar is made from scratch as a child with id 1. Any other id names a
        // control of the template, which UpdateData attaches through DoDataExchange.
        if (ctrlId == 0) {
            if (m_menuBar.Create(L"", WS_CHILD | WS_VISIBLE, CRect(0, 0, 100, 30), this, 1)) m_menuBar.InitWnd();
        } else {
            UpdateData(FALSE);
        }
    }
    ResizeControls();
    // With AutoWidth the menu bar works out the item widths itself, so the fixed positions below
    // are skipped.
    if (m_skinInfo.GetInt(L"AutoWidth", 0, L"Menu")) {
        m_menuBar.RecalcCalcItemWidth(m_skinInfo.GetInt(L"ItemCount", 4, L"Menu"),
                                      m_skinInfo.GetInt(L"ItemHeight", 16, L"Menu"),
                                      m_skinInfo.GetInt(L"ItemLeft", 0, L"Menu"),
                                      m_skinInfo.GetInt(L"MarginTop", 3, L"Menu"),
                                      m_skinInfo.GetInt(L"ItemSpacing", 3, L"Menu"));
        return;
    }
    int count = m_skinInfo.GetInt(L"ItemCount", 4, L"Menu");
    int left = m_skinInfo.GetInt(L"ItemLeft", 0, L"Menu");
    int width = m_skinInfo.GetInt(L"ItemWidth", 66, L"Menu");
    int height = m_skinInfo.GetInt(L"ItemHeight", 16, L"Menu");
    int spacing = m_skinInfo.GetInt(L"ItemSpacing", 3, L"Menu");
    int top = m_skinInfo.GetInt(L"MarginTop", 3, L"Menu");
    for (int i = 0; i < count; ++i) {
        // With the default values, item 2 starts at 0 + 2 * (66 + 3) = 138 and takes the rectangle
        // from (138, 3) to (204, 19).
        int x = left + i * (width + spacing);
        m_menuBar.SetMenuItemPos(i, CRect(x, top, x + width, top + height));
    }
}

void ZuSkinDialog::CreateMenuBar(UINT menuId) {
    if (!m_menuBar.CWnd::GetSafeHwnd()) SetMenuBar(0);
    m_menuBar.SetMenu(menuId);
}

void ZuSkinDialog::SetMenu(UINT menuId) { m_menuBar.SetMenu(menuId); }

void ZuSkinDialog::CloseMenu() { m_menuBar.CloseMenu(); }

void ZuSkinDialog::ResizeControls() {
    if (!CWnd::GetSafeHwnd()) return;
    // Size messages can arrive while the title bar object exists but its window does not. Laying
    // out then would leave no room for it, so the work waits for a later call.
    if (m_pTitleBar && !m_pTitleBar->CWnd::GetSafeHwnd()) return;
    CString section = GetIniSection();
    int border = m_skinInfo.GetInt(L"BorderWidth", 0, section);
    m_nBorderWidth = border;
    int menuTop = m_skinInfo.GetInt(L"MenuBarTopSpacing", 0, NULL);
    int titleInset = m_skinInfo.GetInt(L"TitleBarBorder", 1, NULL) ? border : 0;
    int menuInset = m_skinInfo.GetInt(L"MenuBarBorder", 1, NULL) ? border : 0;
    CRect client;
    GetClientRect(&client);

    CRect title(0, 0, 0, 0);
    if (m_pTitleBar && m_pTitleBar->CWnd::GetSafeHwnd() && m_bTitleBarVisible) {
        WindowPlacement::Move(m_pTitleBar, titleInset, titleInset, client.right - 2 * titleInset - client.left,
                              m_pTitleBar->GetHeight(), SWP_NOZORDER | SWP_NOACTIVATE);
        // The rectangle is read back after the move because the menu bar is placed from its bottom
        // edge. For a hidden title bar it stays empty, and the menu moves up.
        m_pTitleBar->GetWindowRect(&title);
        ScreenToClient(&title);
    }
    CRect menu(0, 0, 0, 0);
    if (m_menuBar.CWnd::GetSafeHwnd()) {
        CSize size = m_menuBar.GetMenuBarSize();
        int x = menuInset, width = size.cx;
        // Alignment 1 puts the bar at the right in its own width, 0 at the left, and any other
        // value stretches it between the borders. In a client area 400 wide with an inset of 4, a
        // bar of 120 starts at 400 - 4 - 120 = 276 when aligned right.
        if (m_nMenuBarAlign == 1)
            x = client.right - menuInset - size.cx - client.left;
        else if (m_nMenuBarAlign != 0)
            width = client.right - 2 * menuInset - client.left;
        WindowPlacement::Move(&m_menuBar, x, title.bottom + menuTop, width, size.cy, SWP_NOZORDER | SWP_NOACTIVATE);
        m_menuBar.GetWindowRect(&menu);
        ScreenToClient(&menu);
    }
    m_rcChildren = client;
    m_rcChildren.left += border;
    m_rcChildren.right -= border;
    m_rcChildren.bottom -= border;
    // What is left for the content starts below both bars: an inset of 4, a title of 24, a menu
    // spacing of 2 and a menu of 20 give a top of 50.
    m_rcChildren.top += titleInset + title.Height() + menu.Height() + menuTop;
    Invalidate(TRUE);
}

void ZuSkinDialog::OnSize(UINT nType, int cx, int cy) {
    CDialog::OnSize(nType, cx, cy);
    PlaceChildren();
}

// --- background ---

void ZuSkinDialog::PaintBackground(CDC* pDC, const CRect& client) {
    HBITMAP bitmap = BackgroundBitmap();
    // A picture wins over the plain colour, which is used only when there is no bitmap and the
    // fill setting is not 0.
    if (m_nFillBgColor == 0 || bitmap) {
        CString section = GetIniSection();
        CRect rect = client;
        switch (m_skinInfo.GetInt(L"BgMode", 0, section)) {
        case 0:
            GlobalHelper::FillExtRect(pDC, rect, bitmap, m_skinInfo.GetInt(L"BgHSplitter", -1, section),
                                      m_skinInfo.GetInt(L"BgVSplitter", -1, section));
            break;
        case 2:
            GlobalHelper::FillRect(pDC, rect, bitmap, 0);
            break;
        default:
            break;  // left as the buffer was
        }
    } else {
        pDC->FillSolidRect(&client, m_crBgColor);
    }
}

void ZuSkinDialog::CopyToScreen(CDC* pDC, CDC* source, const CRect& client) {
    CWinThread* thread = AfxGetThread();
    bool mainWindow = thread && thread->m_pMainWnd && thread->m_pMainWnd->GetSafeHwnd() == CWnd::GetSafeHwnd();
    if (!mainWindow) {
        pDC->BitBlt(0, 0, client.Width(), client.Height(), source, 0, 0, SRCCOPY);
        return;
    }
    // The main window's inside is covered by its children: only the frame strips.
    int w = client.Width(), h = client.Height(), b = m_spacing.nBorderWidth;
    // Each strip is as wide as its margin and the border together: with 2 and 2 in a window 600
    // high, the bottom strip is 4 pixels high and starts at 596. No strip is copied along the top.
    int left = m_spacing.nLeftMargin + b, right = m_spacing.nRightMargin + b, bottom = m_spacing.nBottomMargin + b;
    pDC->BitBlt(0, 0, left, h, source, 0, 0, SRCCOPY);
    pDC->BitBlt(0, h - bottom, w, bottom, source, 0, h - bottom, SRCCOPY);
    pDC->BitBlt(w - right, 0, right, h, source, w - right, 0, SRCCOPY);
}

BOOL ZuSkinDialog::HasOwnBackground() const { return BackgroundBitmap() || m_nFillBgColor != 0 || m_pParentBg; }

HDC ZuSkinDialog::GetBackgroundDC() { return m_pBackground ? m_pBackground->GetSafeHdc() : NULL; }

BOOL ZuSkinDialog::OnEraseBkgnd(CDC* pDC) {
    // Without a picture, fill colour or parent snapshot the standard dialog background is right,
    // and the system paints it.
    if (!HasOwnBackground()) return CDialog::OnEraseBkgnd(pDC);
    CRect client;
    GetClientRect(&client);
    if (m_pBackground) {
        CopyToScreen(pDC, m_pBackground, client);
        return TRUE;
    }
    // With no finished buffer the background is built off screen and copied in one go, so that the
    // half-painted state does not flicker.
    ZuMemDC mem(pDC, client.Width(), client.Height());
    PaintBackground(&mem, client);
    CopyToScreen(pDC, &mem, client);
    return TRUE;
}

void ZuSkinDialog::ReleaseBackgroundBuffer() {
    delete m_pBackground;
    m_pBackground = NULL;
}

void ZuSkinDialog::ReleaseParentBackground() {
    delete m_pParentBg;
    m_pParentBg = NULL;
}

void ZuSkinDialog::RebuildBackgroundBuffer() {
    ReleaseBackgroundBuffer();
    if (!HasOwnBackground() || !CWnd::GetSafeHwnd()) return;
    CRect client;
    GetClientRect(&client);
    CClientDC screen(this);
    m_pBackground = new ZuMemDC(&screen, client.Width(), client.Height());
    // If the off-screen bitmap cannot be made, the buffer is dropped again; OnEraseBkgnd then
    // paints from scratch, where an unusable buffer would be copied.
    if (!m_pBackground->IsReady()) {
        ReleaseBackgroundBuffer();
        return;
    }
    // The parent's picture takes precedence over the dialog's own bitmap and colour, which lets
    // the dialog look transparent.
    if (m_pParentBg)
        m_pBackground->BitBlt(0, 0, client.Width(), client.Height(), m_pParentBg, 0, 0, SRCCOPY);
    else
        PaintBackground(m_pBackground, client);
}

void ZuSkinDialog::DrawBackground(HDC hdc, const CRect* rect, int) {
    ASSERT(CWnd::GetSafeHwnd() != NULL && hdc != NULL);
    if (!CWnd::GetSafeHwnd() || !hdc) return;
    CRect client;
    GetClientRect(&client);
    // Only the top left corner of rect counts: it says where in hdc this dialog's area begins,
    // while the size comes from its own client area. A NULL rect means the origin.
    CPoint from = rect ? rect->TopLeft() : CPoint(0, 0);
    ReleaseParentBackground();
    CClientDC screen(this);
    m_pParentBg = new ZuMemDC(&screen, client.Width(), client.Height());
    if (m_pParentBg->IsReady())
        ::BitBlt(m_pParentBg->GetSafeHdc(), 0, 0, client.Width(), client.Height(), hdc, from.x, from.y, SRCCOPY);
    else
        ReleaseParentBackground();
    // The buffer is made from the snapshot, so it must be rebuilt after the snapshot has changed
    // and before it is copied to the screen.
    RebuildBackgroundBuffer();
    if (m_pBackground) screen.BitBlt(0, 0, client.Width(), client.Height(), m_pBackground, 0, 0, SRCCOPY);
}

// --- geometry ---

void ZuSkinDialog::GetSkinClientRect(RECT* rect) {
    CRect client(0, 0, 0, 0);
    if (CWnd::GetSafeHwnd()) GetClientRect(&client);
    if (m_pTitleBar && m_pTitleBar->CWnd::GetSafeHwnd()) {
        CRect title;
        m_pTitleBar->GetWindowRect(&title);
        client.top += title.Height();
    }
    *rect = client;
}

CRect ZuSkinDialog::GetDlgItemRect(UINT id) {
    CRect rect(0, 0, 0, 0);
    CWnd* item = CWnd::GetSafeHwnd() ? GetDlgItem((int)id) : NULL;
    if (item) {
        item->GetWindowRect(&rect);
        ScreenToClient(&rect);
    }
    return rect;
}

CSize ZuSkinDialog::GetDlgItemMaxSize(UINT id, ...) {
    CSize largest(0, 0);
    va_list args;
    va_start(args, id);
    // The caller must close the list with (UINT)-1, since nothing else tells the loop where to
    // stop. Width and height are compared separately: 80 x 20 and 60 x 24 give 80 x 24. A control
    // that does not exist counts as 0 x 0.
    for (UINT current = id; current != (UINT)-1; current = va_arg(args, UINT)) {
        CRect rect = GetDlgItemRect(current);
        largest.cx = std::max<LONG>(largest.cx, rect.Width());
        largest.cy = std::max<LONG>(largest.cy, rect.Height());
    }
    va_end(args);
    return largest;
}

POINT ZuSkinDialog::GetTopLeft(CWnd* wnd) {
    POINT point = {0, 0};
    // A missing or destroyed window gives (0, 0), which callers cannot tell from a window that
    // really lies there.
    if (!wnd || !::IsWindow(wnd->GetSafeHwnd())) return point;
    CRect rect = PlacementRect(wnd);
    return rect.TopLeft();
}

POINT ZuSkinDialog::GetBottomRight(CWnd* wnd) {
    POINT point = {0, 0};
    if (!wnd || !::IsWindow(wnd->GetSafeHwnd())) return point;
    CRect rect = PlacementRect(wnd);
    return rect.BottomRight();
}

SIZE ZuSkinDialog::GetSize(CWnd* wnd) {
    SIZE size = {0, 0};
    if (!wnd || !::IsWindow(wnd->GetSafeHwnd())) return size;
    CRect rect;
    wnd->GetWindowRect(&rect);
    size.cx = rect.Width();
    size.cy = rect.Height();
    return size;
}

void ZuSkinDialog::LineupControls(RECT* rect, int direction, int spacing, CWnd* stretch, CWnd* first, ...) {
    if (!rect || (direction != 0 && direction != 1)) return;
    std::vector<CWnd*> windows;
    va_list args;
    va_start(args, first);
    // The list ends at the first NULL, so the caller must close it with one, and a NULL in the
    // middle cuts off the rest.
    for (CWnd* wnd = first; wnd; wnd = va_arg(args, CWnd*)) windows.push_back(wnd);
    va_end(args);
    if (windows.empty()) return;
    bool row = direction == 0;
    int available = row ? rect->right - rect->left : rect->bottom - rect->top;
    int used = spacing * ((int)windows.size() - 1);
    for (CWnd* wnd : windows) {
        if (wnd == stretch) continue;
        SIZE size = GetSize(wnd);
        used += row ? size.cx : size.cy;
    }
    // The stretch window gets what the others leave. In a row of 300 with spacing 5 and windows of
    // 50, stretch and 60, 120 are used and 180 are left, so they start at 0, 55 and 240. When the
    // others already need more than there is, it shrinks to 0 and the row runs over the end.
    int stretchLength = std::max(0, available - used);
    int position = row ? rect->left : rect->top;
    for (CWnd* wnd : windows) {
        SIZE size = GetSize(wnd);
        int length = wnd == stretch ? stretchLength : (row ? size.cx : size.cy);
        if (::IsWindow(wnd->GetSafeHwnd())) {
            if (row)
                wnd->SetWindowPos(NULL, position, rect->top, length, rect->bottom - rect->top,
                                  SWP_NOZORDER | SWP_NOACTIVATE);
            else
                wnd->SetWindowPos(NULL, rect->left, position, rect->right - rect->left, length,
                                  SWP_NOZORDER | SWP_NOACTIVATE);
        }
        position += length + spacing;
    }
}

// --- moving and sizing ---

ZuSkinDialog* ZuSkinDialog::GetMoveTarget() {
    for (ZuSkinDialog* dialog = this; dialog;) {
        // The dialog itself comes first, then its parents in turn. The search ends at the first
        // parent that is no skinned dialog, even if one stands further up. GetParent also answers
        // the owner of a popup, so the search can pass from a popup to its owner.
        if (dialog->GetEnableMoving()) return dialog;
        CWnd* parent = CWnd::FromHandlePermanent(::GetParent(dialog->CWnd::GetSafeHwnd()));
        dialog = parent && parent->IsKindOf(RUNTIME_CLASS(ZuSkinDialog)) ? static_cast<ZuSkinDialog*>(parent) : NULL;
    }
    return NULL;
}

ZuSkinDialog* ZuSkinDialog::GetSizeTarget() {
    for (ZuSkinDialog* dialog = this; dialog;) {
        if (dialog->GetEnableSizing()) return dialog;
        CWnd* parent = CWnd::FromHandlePermanent(::GetParent(dialog->CWnd::GetSafeHwnd()));
        dialog = parent && parent->IsKindOf(RUNTIME_CLASS(ZuSkinDialog)) ? static_cast<ZuSkinDialog*>(parent) : NULL;
    }
    return NULL;
}

int ZuSkinDialog::IsInSizeBorder(CPoint point) {
    ZuSkinDialog* target = GetSizeTarget();
    if (!target || !CWnd::GetSafeHwnd()) return 0;
    CRect window;
    target->GetWindowRect(&window);
    // The grip is a screen rectangle: compare the point in screen coordinates.
    CPoint screen = point;
    ClientToScreen(&screen);
    int right = m_spacing.nRightMargin + m_spacing.nBorderWidth;
    int bottom = m_spacing.nBottomMargin + m_spacing.nBorderWidth;
    // The grip is two thin strips that meet in the lower right corner. In a window from (0, 0) to
    // (500, 400), with margin and border making 4 on both sides, they are (497, 390) to (500, 400)
    // and (490, 397) to (500, 400). The right and bottom edges themselves are outside, as PtInRect
    // counts.
    CRect edge(window.right - right + (right >= 3 ? 1 : 0), window.bottom - 10, window.right, window.bottom);
    CRect foot(window.right - 10, window.bottom - bottom + (bottom >= 3 ? 1 : 0), window.right, window.bottom);
    return edge.PtInRect(screen) || foot.PtInRect(screen) ? 7 : 0;
}

void ZuSkinDialog::OnLButtonDown(UINT nFlags, CPoint point) {
    if (GetMoveTarget()) {
        // Only a press on the bare dialog or on a static control starts a drag; one over any other
        // child leaves m_bMouseDown unset.
        CWnd* under = ChildWindowFromPoint(point, CWP_SKIPINVISIBLE);
        if (under && (under->GetSafeHwnd() == CWnd::GetSafeHwnd() || IsStaticControl(under))) m_bMouseDown = TRUE;
    }
    m_ptDown = point;
    // With the mouse captured, the moves and the button release still arrive after the cursor has
    // left the window.
    SetCapture();
    if (IsInSizeBorder(point) && GetEnableSizing()) {
        m_bSizing = TRUE;
        GetWindowRect(&m_rcSizing);
        s_pfnDrawSizingFrame(&m_rcSizing, NULL);
    }
    CloseMenu();
    CDialog::OnLButtonDown(nFlags, point);
}

void ZuSkinDialog::MoveTarget(ZuSkinDialog* target, CPoint offset) {
    CPoint origin(0, 0);
    target->ClientToScreen(&origin);
    CPoint place = origin + offset;
    HWND parent = ::GetParent(target->CWnd::GetSafeHwnd());
    // SetWindowPos takes parent coordinates for a child window but screen coordinates for a popup,
    // so only a child's position is converted.
    if (parent && (target->GetStyle() & WS_CHILD)) ::ScreenToClient(parent, &place);
    target->SetWindowPos(NULL, place.x, place.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    CRect window;
    target->GetWindowRect(&window);
    // Moving by SetWindowPos does not go through the system's move loop, so the target is sent
    // WM_MOVING here to let its handler follow the drag.
    target->SendMessage(WM_MOVING, offset.x >= 0 ? 1 : 0, (LPARAM)(LPRECT)&window);
}

void ZuSkinDialog::OnMouseMove(UINT nFlags, CPoint point) {
    if (m_bMouseDown) {
        ZuSkinDialog* target = GetMoveTarget();
        if (!m_bSizing) {
            // m_ptDown stays as it was during the drag, because the window follows the cursor.
            // Pressed at (10, 10) and moved to (15, 12), the offset is (5, 2); after the move the
            // same cursor position is (10, 10) in the window again.
            if (target) MoveTarget(target, point - m_ptDown);
        } else {
            CRect window;
            (target ? target : this)->GetWindowRect(&window);
            // The window keeps its size until the button is released, so each move adds the whole
            // travel since the press: 640 wide and 30 to the right gives 670. The maximum is
            // applied after the minimum and wins if the two conflict.
            int width = std::max<int>(window.Width() + point.x - m_ptDown.x, m_sizeMin.cx);
            int height = std::max<int>(window.Height() + point.y - m_ptDown.y, m_sizeMin.cy);
            if (m_sizeMax.cx >= 1) width = std::min<int>(width, m_sizeMax.cx);
            if (m_sizeMax.cy >= 1) height = std::min<int>(height, m_sizeMax.cy);
            CPoint origin(0, 0);
            ClientToScreen(&origin);
            CRect sizing(origin, CSize(width, height));
            // Old and new frame are passed together, so that one call erases the first and draws
            // the second.
            s_pfnDrawSizingFrame(&sizing, &m_rcSizing);
            m_rcSizing = sizing;
        }
    }
    // Tips are left alone while the left button is down, so that none pops up during a drag.
    if (!(nFlags & MK_LBUTTON)) UpdateButtonTip(point);
    if (GetEnableSizing()) UpdateSizingCursor(point);
    CDialog::OnMouseMove(nFlags, point);
}

// Over the grip the sizing cursor stays: the system would set the class cursor
// before each mouse move, and the cursor would flicker back to the arrow.
BOOL ZuSkinDialog::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) {
    if (pWnd == this && nHitTest == HTCLIENT && GetEnableSizing()) {
        CPoint point;
        s_pfnGetCursorPos(&point);
        ScreenToClient(&point);
        if (IsInSizeBorder(point)) {
            ::SetCursor(::LoadCursorW(NULL, IDC_SIZENWSE));
            return TRUE;
        }
    }
    return CDialog::OnSetCursor(pWnd, nHitTest, message);
}

void ZuSkinDialog::UpdateSizingCursor(CPoint point) {
    if (IsInSizeBorder(point)) {
        HCURSOR previous = ::SetCursor(::LoadCursorW(NULL, IDC_SIZENWSE));
        // Only the first cursor is remembered. On the next move over the grip, the previous one is
        // already the sizing cursor, and saving that would lose the one to go back to.
        if (!m_hSavedCursor) m_hSavedCursor = previous;
    } else if (!m_bSizing && m_hSavedCursor) {
        ::SetCursor(m_hSavedCursor);
        m_hSavedCursor = NULL;
    }
}

ZuButton* ZuSkinDialog::LiveTipButton() {
    // The remembered button may have been destroyed since; never touch it then.
    if (m_pTipButton && CWnd::FromHandlePermanent(m_hTipButton) != static_cast<CWnd*>(m_pTipButton))
        m_pTipButton = NULL;
    return m_pTipButton;
}

void ZuSkinDialog::UpdateButtonTip(CPoint point) {
    // Tips are driven from the dialog's own mouse moves, so the button is looked up by position
    // and counts only if it is a ZuButton that MFC already knows.
    CWnd* under = ChildWindowFromPoint(point, CWP_SKIPINVISIBLE);
    CWnd* object = under ? CWnd::FromHandlePermanent(under->GetSafeHwnd()) : NULL;
    ZuButton* button = object ? dynamic_cast<ZuButton*>(object) : NULL;
    ZuButton* previous = LiveTipButton();
    if (button) {
        if (previous && previous != button) previous->HideTipWindow();
        m_pTipButton = button;
        m_hTipButton = button->GetSafeHwnd();
        CPoint local = point;
        // The point is in the dialog's coordinates and the button expects its own, so it is mapped
        // before the tip is shown.
        MapWindowPoints(button, &local, 1);
        button->ShowTipWindow(local);
        return;
    }
    if (previous) previous->HideTipWindow();
    m_pTipButton = NULL;
    m_hTipButton = NULL;
}

void ZuSkinDialog::OnLButtonUp(UINT nFlags, CPoint point) {
    // Without the capture the press did not begin here or was taken over by another window, so
    // nothing is finished or released.
    if (::GetCapture() == CWnd::GetSafeHwnd()) {
        if (m_bSizing) {
            // The frame is drawn by inverting, so it must be erased while the screen below is
            // still the same; after the resize a second inversion would leave marks.
            s_pfnDrawSizingFrame(NULL, &m_rcSizing);
            SetWindowPos(NULL, 0, 0, m_rcSizing.Width(), m_rcSizing.Height(),
                         SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        }
        m_bSizing = FALSE;
        m_bMouseDown = FALSE;
        ReleaseCapture();
    }
    CDialog::OnLButtonUp(nFlags, point);
}

// --- maximise and restore ---

void ZuSkinDialog::OnSysCommand(UINT nID, LPARAM lParam) {
    // Windows uses the low four bits of the command for itself, so they are masked off before
    // comparing.
    switch (nID & 0xFFF0) {
    case SC_MAXIMIZE:
        // An iconic window has no useful rectangle, so the one saved when it was minimised is
        // kept; in the other case the current place is stored for the way back.
        if (IsIconic())
            ShowWindow(SW_SHOWNORMAL);
        else
            GetWindowRect(&m_rcRestore);
        MaximumWindow();
        m_bMaximized = TRUE;
        return;
    case SC_RESTORE:
        if (IsIconic()) {
            ShowWindow(SW_SHOWNORMAL);
            // A window that was maximised before it was minimised goes back to maximised, and
            // m_rcRestore is kept for the next restore.
            if (lParam == 0 && m_bMaximized) {
                MaximumWindow();
                return;
            }
        }
        RestoreWindow();
        m_bMaximized = FALSE;
        return;
    case SC_MINIMIZE:
        // MaximumWindow sets the WS_MAXIMIZE style, so IsZoomed is true for a window maximised
        // here, and the full-screen rectangle does not replace the stored one.
        if (!IsZoomed()) GetWindowRect(&m_rcRestore);
        break;
    default:
        break;
    }
    CDialog::OnSysCommand(nID, lParam);
}

void ZuSkinDialog::MaximumWindow() {
    CRect work;
    ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    // Only one window can be locked at a time, so the lock is lifted only if this call got it. It
    // hides the steps between the change of style and the new size.
    BOOL locked = LockWindowUpdate();
    m_menuBar.SetWindowMaximumed(TRUE);
    // The style bits are changed without the system's own maximising, which would choose the size
    // itself instead of the one taken from the work area.
    ModifyStyle(WS_MINIMIZE, WS_MAXIMIZE);
    MoveWindow(work.left, work.top, work.Width(), work.Height() - 1, TRUE);
    if (locked) UnlockWindowUpdate();
}

void ZuSkinDialog::RestoreWindow() {
    // This is a reference, so the corrections stay in m_rcRestore. First the rectangle is pulled
    // in from the left and top, then brought up to the minimum size, and last fitted to the work
    // area, which therefore wins over the minimum.
    CRect& r = m_rcRestore;
    if (r.left < 0) r.OffsetRect(-r.left, 0);
    if (r.top < 0) r.OffsetRect(0, -r.top);
    if (r.Width() < m_sizeMin.cx) r.right = r.left + m_sizeMin.cx;
    if (r.Height() < m_sizeMin.cy) r.bottom = r.top + m_sizeMin.cy;
    CSize work = GlobalHelper::GetValidWorkAreaSize();
    if (r.right > work.cx) {
        if (r.Width() >= work.cx) {
            r.left = 0;
            r.right = work.cx;
        } else {
            // The window keeps its size if it fits: 900 to 1200 on a work area 1024 wide moves by
            // -176 to 724 to 1024. A window as wide as the area or wider starts at 0 and takes the
            // full width.
            r.OffsetRect(work.cx - r.right, 0);
        }
    }
    if (r.bottom > work.cy) {
        if (r.Height() >= work.cy) {
            r.top = 0;
            r.bottom = work.cy;
        } else {
            r.OffsetRect(0, work.cy - r.bottom);
        }
    }
    m_menuBar.SetWindowMaximumed(FALSE);
    ModifyStyle(WS_MINIMIZE | WS_MAXIMIZE, 0);
    MoveWindow(&r, TRUE);
}

void ZuSkinDialog::OnSettingChange(UINT uFlags, LPCTSTR lpszSection) {
    CDialog::OnSettingChange(uFlags, lpszSection);
    // When the work area changes, for example because the taskbar was moved, a maximised window is
    // fitted again; the system would not do it for a size set by MoveWindow.
    if (uFlags == SPI_SETWORKAREA && m_bMaximized) MaximumWindow();
}
