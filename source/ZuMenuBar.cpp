// The skinned dialog's menu bar.
#include "ZuMenuBar.h"
#include "GlobalHelper.h"
#include "ZuMemDC.h"
#include "ZuSkinInfo.h"
#include <afxgdiscope_.h>

// Implements a menu bar as an owner-drawn button that paints itself from a CMenu and shows
// submenus in its own popup window. UpdateMenuData builds the fonts, measures the items and
// appends three window-command items after them. Hits and drawing use m_posRects, which
// PlaceItemsByText or SetMenuItemPos fill in. Mouse, keyboard and focus handlers share m_nHotItem,
// with -1 for none, and m_nOpenState, which is 1 while an item is pressed or open; they change
// these and invalidate, and OnPaint draws the result. The static members are starting values for
// new bars.
unsigned long ZuMenuBar::m_ClassLightColor = 0;
unsigned long ZuMenuBar::m_ClassDarkColor = 0;
unsigned long ZuMenuBar::m_ClassTextLightColor = 0;
unsigned long ZuMenuBar::m_ClassTextDarkColor = 0;
unsigned long ZuMenuBar::m_ClassBarLightColor = 0;
unsigned long ZuMenuBar::m_ClassBarDarkColor = 0;
CBitmap* ZuMenuBar::m_ClassBackgroundBm = NULL;
CBitmap* ZuMenuBar::m_ClassForegroundBm = NULL;
CBitmap* ZuMenuBar::m_ClassGradientBm = NULL;
CFont* ZuMenuBar::m_ClassTitleFont = NULL;
PFN_LAYEREDATTRIBUTES ZuMenuBar::m_ClassLayeredFunc = NULL;

// This bound keeps m_nFirstSysItem + 2 a valid index into the rectangle arrays.
static const int kMaxMenuItems = ZUMENUBAR_MAX_ITEMS - 3;  // the window-command items take three
// Windows can send mouse moves without real movement when windows appear or are redrawn. After a
// key has moved the hot item, this many are dropped, so that a resting mouse does not pull it
// back.
static const int kIgnoredMoves = 3;

// 0xRRGGBB as written in skin.ini to a COLORREF.
static COLORREF FromRgbValue(int value) {
    // COLORREF keeps red in its lowest byte, so the order is turned round: 0x336699 becomes
    // 0x00996633.
    return RGB((value >> 16) & 0xFF, (value >> 8) & 0xFF, value & 0xFF);
}

// Copies the static defaults, so a later change to them affects only bars made afterwards. The
// bitmaps and the title font are borrowed pointers that the destructor does not delete.
ZuMenuBar::ZuMenuBar()
    : m_crLight(m_ClassLightColor), m_crDark(m_ClassDarkColor), m_crTextLight(m_ClassTextLightColor),
      m_crTextDark(m_ClassTextDarkColor), m_crBarLight(m_ClassBarLightColor), m_crBarDark(m_ClassBarDarkColor),
      m_nHotItem(-1), m_nOpenState(0), m_nItemCount(0), m_bTrackingLeave(FALSE), m_nKeyCountdown(0),
      m_bDragging(FALSE), m_nFirstSysItem(0), m_bMaximized(FALSE), m_pTitleFont(m_ClassTitleFont),
      m_bSysItemsDisabled(FALSE), m_bCloseDisabled(FALSE), m_pBackgroundBm(m_ClassBackgroundBm),
      m_pForegroundBm(m_ClassForegroundBm), m_pGradientBm(m_ClassGradientBm), m_subMenuCallbacks(10),
      m_displayMode(MENU_DISPLAY_SKIN) {
    m_imageList.Create(16, 16, ILC_COLOR32 | ILC_MASK, 0, 5);
    // The entries are in the order of the MPE_ indexes and are used when m_displayMode is 1. These
    // literals are COLORREF values, blue first, unlike the colours in skin.ini.
    const COLORREF palette[MPE_COUNT] = {0xCEC2BA, 0xA19D9D, 0xFFFFFF, 0xF7F4F2, ::GetSysColor(COLOR_MENUTEXT),
                                         0xEAE4DF, ::GetSysColor(COLOR_MENUTEXT), ::GetSysColor(COLOR_GRAYTEXT),
                                         ::GetSysColor(COLOR_MENU)};
    memcpy(m_modeColors, palette, sizeof(palette));
    memset(m_measuredRects, 0, sizeof(m_measuredRects));
    // An all-zero rectangle means "not placed", and FindRect passes over it.
    memset(m_posRects, 0, sizeof(m_posRects));
    memset(m_mnemonics, 0, sizeof(m_mnemonics));
    memset(m_iconCommandIds, 0, sizeof(m_iconCommandIds));
    m_title[0] = 0;
    m_hDragCursor = m_hNormalCursor = ::LoadCursorW(NULL, IDC_ARROW);
    m_strBmpName = L"menubar.bmp";
    m_popup.SetMaster(this);
    m_popup.SetBackgroundBitmap(m_ClassBackgroundBm);
    m_popup.SetForegroundBitmap(m_ClassForegroundBm);
    m_popup.SetLayerFn(m_ClassLayeredFunc);
}

ZuMenuBar::~ZuMenuBar() {
    m_imageList.DeleteImageList();
    m_barFont.DeleteObject();
    m_popupFont.DeleteObject();
    m_subMenuCallbacks.RemoveAll();
    // The popup shows a submenu of m_menu, so it is hidden before that menu is destroyed.
    m_popup.Hide();
    m_menu.DestroyMenu();
}

BEGIN_MESSAGE_MAP(ZuMenuBar, CButton)
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_LBUTTONUP()
    ON_WM_ERASEBKGND()
    ON_WM_KILLFOCUS()
    ON_WM_SETFOCUS()
    ON_WM_PAINT()
    ON_WM_PRINTCLIENT()
    ON_WM_MOUSELEAVE()
    ON_MESSAGE(WM_CANCELMENU, OnCancelMenu)
    ON_WM_SIZE()
    ON_CONTROL_REFLECT_EX(BN_CLICKED, OnReflectedClicked)
END_MESSAGE_MAP()

void ZuMenuBar::PreSubclassWindow() {
    CButton::PreSubclassWindow();
    // MFC calls PreSubclassWindow both for a newly created window and for a template control that
    // is taken over, so one place serves both.
    InitWnd();
}

void ZuMenuBar::InitWnd() {
    if (!m_hWnd) return;
    // The button type bits are replaced, not or-ed: or-ed into a template control's
    // type (a radio button or group box), 0xB would give 0xF, which is no owner draw.
    DWORD style = (DWORD)::GetWindowLongW(m_hWnd, GWL_STYLE);
    style = (style & ~(DWORD)(WS_BORDER | BS_TYPEMASK)) | BS_OWNERDRAW;
    ::SetWindowLongW(m_hWnd, GWL_STYLE, (LONG)style);
    SetWnd(m_hWnd);
    m_popup.SetParent(GetParent());
    m_popup.SetMaster(this);
    m_hDragCursor = m_hNormalCursor = ::LoadCursorW(NULL, IDC_ARROW);
    m_bSysItemsDisabled = FALSE;
    m_bCloseDisabled = FALSE;
}

BOOL ZuMenuBar::OnReflectedClicked() {
    // TRUE ends the handling here, so the parent is not told of a button click when the bar is
    // pressed.
    return TRUE;
}

// An owner-drawn CButton must override this, as the base version asserts. The drawing itself is
// done in OnPaint.
void ZuMenuBar::DrawItem(LPDRAWITEMSTRUCT) {}

// The popup may be showing part of the old menu, so it goes first. The item count, sizes and
// mnemonics stay those of the old menu until UpdateMenuData is called.
void ZuMenuBar::SetMenu(UINT id) {
    m_popup.Hide();
    m_menu.DestroyMenu();
    m_menu.LoadMenu(id);
}

CMenu* ZuMenuBar::GetSubMenu(int pos) {
    // MFC may return a temporary object here, so callers should use the pointer at once and not
    // keep it.
    return m_menu.m_hMenu ? m_menu.GetSubMenu(pos) : NULL;
}

void ZuMenuBar::CheckMenuItem(UINT id, UINT flags) {
    if (m_menu.m_hMenu) m_menu.CheckMenuItem(id, flags);
}

// The text keeps its '&' mark, which MeasureItems strips and DrawItemTexts needs. Text beyond 255
// characters is cut, and without a menu the result is empty.
CString ZuMenuBar::ItemText(int index) {
    WCHAR buffer[256] = {0};
    if (m_menu.m_hMenu) ::GetMenuStringW(m_menu.m_hMenu, index, buffer, 256, MF_BYPOSITION);
    return buffer;
}

BOOL ZuMenuBar::HasSubMenu(int index) {
    return index >= 0 && index < m_nFirstSysItem && m_menu.m_hMenu && ::GetSubMenu(m_menu.m_hMenu, index) != NULL;
}

// Works from general to specific: the skin's face and size, then the parent's font or the system's
// default for what is missing, then the skin's weight, italic and underline.
void ZuMenuBar::CreateFontW(CFont& font, const WCHAR* section, CDC* dc) {
    font.DeleteObject();
    ZuSkinInfo skin;
    CString name = skin.GetString(L"FontName", L"", section);
    int size = skin.GetInt(L"FontSize", -1, section);
    LOGFONTW base = {};
    base.lfCharSet = DEFAULT_CHARSET;
    if (name.IsEmpty() || size == -1) {
        CWnd* parent = m_hWnd ? GetParent() : NULL;
        CFont* parentFont = parent ? (CFont*)parent->SendMessage(WM_GETFONTEX, 0, 0) : NULL;
        LOGFONTW parentLf = {};
        if (parentFont && parentFont->m_hObject && parentFont->GetLogFont(&parentLf)) {
            // A face without a size keeps the parent's size.
            base = parentLf;
            if (name.IsEmpty())
                name = parentLf.lfFaceName;
            else
                lstrcpynW(base.lfFaceName, name, LF_FACESIZE);
        } else if (name.IsEmpty()) {
            ::GetObjectW(::GetStockObject(DEFAULT_GUI_FONT), sizeof(base), &base);
            name = base.lfFaceName;
        }
    }
    // CreatePointFont counts in tenths of a point, so 90 means nine points. Reading the new font
    // back overwrites the whole of base, including what came from the parent.
    if (size >= 1) {
        CFont point;
        if (point.CreatePointFont(-size, name, dc)) point.GetLogFont(&base);
    }
    int weight = skin.GetInt(L"FontWeight", -1, section);
    int italic = skin.GetInt(L"FontItalic", -1, section);
    int underline = skin.GetInt(L"FontUnderline", -1, section);
    // Applied after the size step, which would otherwise have replaced these values. A value of -1
    // means that the skin does not set one.
    if (weight != -1) base.lfWeight = weight;
    if (italic != -1) base.lfItalic = (BYTE)italic;
    if (underline != -1) base.lfUnderline = (BYTE)underline;
    // The face is still empty when the skin names one without a size and no parent font was found.
    if (!base.lfFaceName[0]) lstrcpynW(base.lfFaceName, name, LF_FACESIZE);
    font.CreateFontIndirect(&base);
}

// The order matters: measuring needs the fonts, and the window-command items start where the menu
// items end. Five menu items give m_nFirstSysItem 5, window commands at 5, 6 and 7, and an
// m_nItemCount of 8.
void ZuMenuBar::UpdateMenuData() {
    m_nItemCount = 0;
    HDC hdc = ::GetDC(m_hWnd);
    CDC dc;
    dc.Attach(hdc);
    CreateFontW(m_barFont, L"Menu", &dc);
    CreateFontW(m_popupFont, L"PopupMenu", &dc);
    MeasureItems(&dc);
    // A DC from GetDC must be released, not deleted, and the CDC destructor would delete one that
    // is still attached.
    dc.Detach();
    ::ReleaseDC(m_hWnd, hdc);
    m_popup.SetFont(m_popupFont.m_hObject ? &m_popupFont : NULL);
    m_nFirstSysItem = m_nItemCount;
    PlaceSysItems();
    m_nItemCount += 3;
}

void ZuMenuBar::MeasureItems(CDC* pDC) {
    CSelectGuard font(pDC, &m_popupFont);
    int count = m_menu.m_hMenu ? ::GetMenuItemCount(m_menu.m_hMenu) : 0;
    if (count > kMaxMenuItems) count = kMaxMenuItems;
    for (int i = 0; i < count; ++i) {
        WCHAR mnemonic = 0;
        CString text = MenuWindow::StripMnemonic(ItemText(i), &mnemonic);
        CSize size = pDC->GetTextExtent(text);
        // The left edge comes from m_posRects, and DisplayMenu later opens the popup there, so the
        // items have to be placed before they are measured.
        m_measuredRects[i].left = m_posRects[i].left;
        m_measuredRects[i].top = m_posRects[i].top;
        m_measuredRects[i].right = m_posRects[i].left + size.cx + 8;
        m_measuredRects[i].bottom = size.cy + 6;
        m_mnemonics[i] = mnemonic;
        ++m_nItemCount;
    }
}

// Lays out three squares from the right edge. A client area 300 wide and 22 high gives h = 20 and
// the ranges 240 to 258, 260 to 278 and 280 to 298. They serve for drawing; hits are tested
// against m_posRects.
void ZuMenuBar::PlaceSysItems() {
    CRect client(0, 0, 0, 0);
    if (m_hWnd) GetClientRect(&client);
    const int R = client.right, h = client.Height() - 2;
    ::SetRect(&m_measuredRects[m_nFirstSysItem + 0], R - 3 * h, 2, R - 2 * h - 2, h);
    ::SetRect(&m_measuredRects[m_nFirstSysItem + 1], R - 2 * h, 2, R - h - 2, h);
    ::SetRect(&m_measuredRects[m_nFirstSysItem + 2], R - h, 2, R - 2, h);
}

// Places the items first, because MeasureItems takes its left edges from the places.
void ZuMenuBar::RecalcCalcItemWidth(int count, int height, int left, int top, int spacing) {
    PlaceItemsByText(count, height, left, top, spacing);
    UpdateMenuData();  // after the bar font is deselected: it makes the fonts again
}

void ZuMenuBar::PlaceItemsByText(int count, int height, int left, int top, int spacing) {
    if (!m_barFont.m_hObject) {
        // Sized before the first UpdateMenuData: the bar's font is built first.
        CClientDC window(this);
        CreateFontW(m_barFont, L"Menu", &window);
    }
    CDC mem;
    VERIFY(mem.CreateCompatibleDC(NULL));
    CSelectGuard font(&mem, &m_barFont);
    const int menuCount = m_menu.m_hMenu ? ::GetMenuItemCount(m_menu.m_hMenu) : 0;
    // Keeps the loop inside m_posRects whatever count the caller passes.
    if (count > ZUMENUBAR_MAX_ITEMS) count = ZUMENUBAR_MAX_ITEMS;
    int x = left;
    for (int i = 0; i < count; ++i) {
        // An index beyond the menu borrows the last item's text, so count may be larger than the
        // number of menu items and the extra places still get a width.
        CString text = menuCount > 0 ? ItemText(i < menuCount ? i : menuCount - 1) : CString();
        CRect calc(0, 0, 100, height);
        mem.DrawText(text, &calc, DT_CALCRECT | DT_SINGLELINE | DT_VCENTER);
        const int tw = calc.Width();
        ::SetRect(&m_posRects[i], x, top, x + tw + 10, top + height);
        // With a text 40 wide, left 10 and spacing 5, the item spans 10 to 60 and the next one
        // starts at 75: the gap is spacing plus 10.
        x += tw + spacing + 20;
    }
}

void ZuMenuBar::SetMenuItemPos(int index, RECT rect) {
    // An index outside the array is ignored.
    if (index >= 0 && index < ZUMENUBAR_MAX_ITEMS) m_posRects[index] = rect;
}

void ZuMenuBar::MoveWindow(int x, int y, int w, int h, BOOL repaint) {
    CWnd::MoveWindow(x, y, w, h, repaint);
    PlaceSysItems();
}

void ZuMenuBar::MoveWindow(LPCRECT rect, BOOL repaint) {
    if (rect) MoveWindow(rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top, repaint);
}

void ZuMenuBar::OnSize(UINT nType, int cx, int cy) {
    CButton::OnSize(nType, cx, cy);
    PlaceSysItems();
}

// The skin's bitmap, when there is one, sets the size; otherwise the window's present size is
// given.
CSize ZuMenuBar::GetMenuBarSize() {
    if (m_hBitmap) return GlobalHelper::GetBitmapSize(m_hBitmap);
    CRect rect(0, 0, 0, 0);
    if (m_hWnd) GetWindowRect(&rect);
    return rect.Size();
}

void ZuMenuBar::SetTitle(WCHAR* text) {
    if (!text) text = const_cast<WCHAR*>(L"");
    // The title is copied, at most 255 characters of it, so the caller's buffer may go away
    // afterwards. NULL clears it.
    lstrcpynW(m_title, text, 256);
    if (m_hWnd) Invalidate();
}

void ZuMenuBar::SetBackgroundBitmap(CBitmap* bitmap) {
    // Only the pointer is kept, here and in the popup, so the bitmap must outlive its use by the
    // bar.
    m_pBackgroundBm = bitmap;
    m_popup.SetBackgroundBitmap(bitmap);
    if (m_hWnd) Invalidate();
}

void ZuMenuBar::SetForegroundBitmap(CBitmap* bitmap) {
    m_pForegroundBm = bitmap;
    m_popup.SetForegroundBitmap(bitmap);
    if (m_hWnd) Invalidate();
}

void ZuMenuBar::SetGradientBitmap(CBitmap* bitmap) {
    m_pGradientBm = bitmap;
    if (m_hWnd) Invalidate();
}

void ZuMenuBar::SetMenuIcon(UINT commandId, UINT iconId) {
    // The limit keeps every image index inside m_iconCommandIds; icons beyond it are ignored.
    if (m_imageList.GetSafeHandle() == NULL || m_imageList.GetImageCount() >= ZUMENUBAR_MAX_ICONS) return;
    HINSTANCE hInst = AfxFindResourceHandle(MAKEINTRESOURCEW(iconId), (LPCWSTR)RT_GROUP_ICON);
    HICON icon = (HICON)::LoadImageW(hInst, MAKEINTRESOURCEW(iconId), IMAGE_ICON, 16, 16, 0);
    if (!icon) return;
    int index = m_imageList.Add(icon);
    ::DestroyIcon(icon);
    // The image index doubles as the slot for the command id, and GetIconId searches in the other
    // direction. The icon could be destroyed above because the image list holds its own copy.
    if (index >= 0 && index < ZUMENUBAR_MAX_ICONS) m_iconCommandIds[index] = commandId;
}

// Returns an index into the image list, or -1. If a command was given two icons, the first one is
// found.
int ZuMenuBar::GetIconId(UINT commandId) {
    int count = m_imageList.GetSafeHandle() ? m_imageList.GetImageCount() : 0;
    if (count > ZUMENUBAR_MAX_ICONS) count = ZUMENUBAR_MAX_ICONS;
    for (int i = 0; i < count; ++i)
        if (m_iconCommandIds[i] == commandId) return i;
    return -1;
}

void ZuMenuBar::SetSubMenuCallbackFun(CMenu* sub, void(WINAPI* fn)(CMenu*)) {
    if (!sub) return;
    // The key is the menu handle, so callbacks have to be set again after SetMenu has loaded a new
    // menu.
    m_subMenuCallbacks.SetAt(sub->m_hMenu, (void*)fn);
}

void ZuMenuBar::PreShowSubMenu(CMenu* sub) {
    void* fn = NULL;
    if (sub && m_subMenuCallbacks.Lookup(sub->m_hMenu, fn) && fn) ((void(WINAPI*)(CMenu*))fn)(sub);
}

void ZuMenuBar::HidePopup() {
    if (m_popup.GetState()) m_popup.Hide();
}

void ZuMenuBar::CloseMenu() {
    if (!m_hWnd) return;
    m_nHotItem = -1;
    m_nOpenState = 0;
    if (m_popup.GetState()) {
        m_popup.Hide();
        Invalidate();
    }
}

// --- geometry and opening ---

int ZuMenuBar::FindRect(CPoint point) {
    for (int i = 0; i < m_nItemCount && i < ZUMENUBAR_MAX_ITEMS; ++i) {
        // Disabling the window commands takes the first two out of hit testing; the third one,
        // which closes, also needs m_bCloseDisabled.
        if (m_bSysItemsDisabled && (i == m_nFirstSysItem || i == m_nFirstSysItem + 1)) continue;
        if (m_bSysItemsDisabled && m_bCloseDisabled && i == m_nFirstSysItem + 2) continue;
        const RECT& r = m_posRects[i];
        // A rectangle nobody set holds no item.
        if (r.left == 0 && r.top == 0 && r.right == 0 && r.bottom == 0) continue;
        // Both edges count as inside, so where two rectangles touch the lower index wins.
        if (point.x >= r.left && point.x <= r.right && point.y >= r.top && point.y <= r.bottom) return i;
    }
    return -1;
}

// Expects y to be the bar's lower edge and keeps the popup on the display by moving it, not by
// shrinking it.
CPoint ZuMenuBar::PositionWindow(int x, int y, int w, int h) {
    CSize display = GlobalHelper::GetValidDisplaySize();
    CRect client(0, 0, 0, 0);
    if (m_hWnd) GetClientRect(&client);
    CPoint at;
    // No room below means above the bar: on a display 1080 high, y 1000, a bar of 24 and a popup
    // of 200 give 1000 - 24 - 200 - 2 = 774.
    at.y = (y + h <= display.cy) ? y : y - client.Height() - h - 2;
    // A popup 300 wide at x 1800 moves to 1620 on a display 1920 wide. An x already beyond that
    // width is left alone.
    at.x = (x + w > display.cx && x < display.cx) ? display.cx - w : x;
    if (at.x < 0) at.x = 0;  // also a popup wider than the display
    return at;
}

void ZuMenuBar::DisplayMenu(int index) {
    if (index < 0 || !m_hWnd) return;
    CRect bar;
    GetClientRect(&bar);
    ClientToScreen(&bar);
    // An item without a submenu, such as a window command, closes whatever popup is open.
    HMENU hSub = HasSubMenu(index) ? ::GetSubMenu(m_menu.m_hMenu, index) : NULL;
    if (!hSub) {
        HidePopup();
        return;
    }
    CWnd* parent = GetParent();
    m_popup.SetParent(parent);
    m_popup.SetMenu(CMenu::FromHandle(hSub));
    int w = 0, h = 0;
    // The size has to be known first, since PositionWindow may flip or shift the popup by it.
    m_popup.MeasureMenu(&w, &h);
    CPoint at = PositionWindow(m_measuredRects[index].left + bar.left, bar.bottom, w, h);
    // Sent, not posted, so the parent has finished preparing the submenu before it is shown. The
    // low word is the item's index and the high word is 1: index 2 gives 0x10002.
    if (parent) parent->SendMessage(WM_INITMENUPOPUP, (WPARAM)hSub, index + 0x10000);
    m_popup.Show(at.x, at.y);
}

// --- painting ---

BOOL ZuMenuBar::OnEraseBkgnd(CDC*) {
    // OnPaint covers the whole client area, so erasing it first would only cause flicker.
    return TRUE;
}

void ZuMenuBar::OnPaint() {
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    ZuMemDC* buffer = ZuMemDC::Keep(m_pBuffer, &dc, client.Size());
    // Without a buffer nothing is drawn, but the CPaintDC has already validated the area, so
    // WM_PAINT does not come back without end.
    if (!buffer) return;
    DrawMenu(buffer, client);
    dc.BitBlt(0, 0, client.Width(), client.Height(), buffer, 0, 0, SRCCOPY);
}

void ZuMenuBar::OnPrintClient(CDC* pDC, UINT) {
    CRect client;
    GetClientRect(&client);
    // Draws straight into the caller's DC, with no buffer between.
    DrawMenu(pDC, client);
}

void ZuMenuBar::DrawSysGlyph(CDC* pDC, int index) {
    if (m_bCloseDisabled) return;
    // 0 is minimise, 1 is maximise or restore, and 2 is close.
    const int which = index - m_nFirstSysItem;
    if (m_bSysItemsDisabled && which != 2) return;
    CRect g = m_measuredRects[index];
    g.OffsetRect(1, 0);
    const int l = g.left, t = g.top, r = g.right, b = g.bottom;
    auto line = [pDC](int x1, int y1, int x2, int y2) {
        pDC->MoveTo(x1, y1);
        pDC->LineTo(x2, y2);
    };
    auto outline = [pDC](int x1, int y1, int x2, int y2) {
        pDC->MoveTo(x1, y1);
        pDC->LineTo(x2, y1);
        pDC->LineTo(x2, y2);
        pDC->LineTo(x1, y2);
        pDC->LineTo(x1, y1);
    };
    if (which == 0) {
        for (int y = b - 6; y <= b - 4; ++y) line(l + 4, y, r - 3, y);
    } else if (which == 1 && !m_bMaximized) {
        outline(l + 4, t + 4, r - 3, b - 3);
        outline(l + 5, t + 6, r - 2, b - 2);
        line(l + 4, t + 5, r - 3, t + 5);
    } else if (which == 1) {
        // The second pass repeats both frames one pixel up and to the left, which makes their
        // lines two pixels thick.
        for (int pass = 0; pass < 2; ++pass) {
            outline(l + 4 - pass, t + 5 - pass, r - 5 - pass, b - 3 - pass);
            outline(l + 6 - pass, t + 3 - pass, r - 3 - pass, b - 5 - pass);
        }
    } else if (which == 2) {
        // Three passes side by side make the strokes of the cross three pixels wide.
        for (int dx = -1; dx <= 1; ++dx) {
            line(l + 4 + dx, t + 4, r - 3 + dx, b - 3);
            line(l + 4 + dx, b - 4, r - 3 + dx, t + 3);
        }
    }
}

void ZuMenuBar::DrawMenu(CDC* pDC, const CRect& rect) {
    ASSERT(pDC != NULL);
    if (!pDC) return;
    // Painted from back to front: the hot item's fill or frame must lie over the background and
    // under the texts.
    DrawBarBackground(pDC, rect);
    DrawHotItem(pDC);
    // Otherwise each text would put a box of the background colour over the fill or picture
    // beneath it.
    CBkModeGuard transparent(pDC, TRANSPARENT);
    CTextColorGuard keepText(pDC, pDC->GetTextColor());
    DrawItemTexts(pDC);
    DrawTitle(pDC);
}

void ZuMenuBar::DrawBarBackground(CDC* pDC, const CRect& rect) {
    CRect client = rect;
    if (m_hBitmap) {
        ZuSkinInfo skin;
        GlobalHelper::FillExtRect(pDC, client, m_hBitmap, 20, skin.GetInt(L"BgVSplitter", 0, L"Menu"));
        return;
    }
    // Filling everything and then the inside, one pixel smaller, leaves a light border.
    pDC->FillSolidRect(&client, ::GetSysColor(COLOR_3DHILIGHT));
    CRect inner = client;
    inner.DeflateRect(1, 1);
    pDC->FillSolidRect(&inner, ::GetSysColor(COLOR_3DFACE));
}

void ZuMenuBar::DrawHotItem(CDC* pDC) {
    if (m_nHotItem < 0 || m_nHotItem >= m_nItemCount || m_nHotItem >= ZUMENUBAR_MAX_ITEMS) return;
    const RECT& p = m_posRects[m_nHotItem];
    const BOOL sys = IsSysItem(m_nHotItem);
    // A menu item is marked as soon as it is hot, a window command only while it is pressed.
    if (m_nOpenState == 1 || !sys) {
        if (m_displayMode == 1) {
            pDC->FillSolidRect(&p, m_modeColors[MPE_BAR_HOT_FILL]);
        } else {
            CPen darkPen(PS_SOLID, 1, RGB(0x5A, 0x5A, 0x5A));
            CSelectGuard pen(pDC, &darkPen);
            pDC->MoveTo(p.left, p.bottom);
            pDC->LineTo(p.left, p.top);
            pDC->LineTo(p.right, p.top);
            pDC->LineTo(p.right, p.bottom);
            pDC->LineTo(p.left, p.bottom);
        }
    }
    if (m_nOpenState == 1 && sys) {
        CPen whitePen(PS_SOLID, 1, RGB(255, 255, 255));
        CSelectGuard pen(pDC, &whitePen);
        DrawSysGlyph(pDC, m_nHotItem);
    }
}

COLORREF ZuMenuBar::ItemTextColor(int index) const {
    if (m_displayMode == 1) return index == m_nHotItem ? m_modeColors[MPE_HOT_TEXT] : m_modeColors[MPE_BAR_TEXT];
    ZuSkinInfo skin;
    return FromRgbValue(skin.GetInt(L"TextColor", 0, L"Menu"));
}

void ZuMenuBar::DrawItemTexts(CDC* pDC) {
    CSelectGuard font(pDC, &m_barFont);
    for (int i = 0; i < m_nFirstSysItem && i < ZUMENUBAR_MAX_ITEMS; ++i) {
        pDC->SetTextColor(ItemTextColor(i));
        CRect r = m_posRects[i];
        // Without DT_NOPREFIX, DrawText turns the '&' in the text into an underline below the
        // mnemonic.
        pDC->DrawText(ItemText(i), &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_EXPANDTABS);
    }
}

void ZuMenuBar::DrawTitle(CDC* pDC) {
    if (!m_title[0] || !m_pTitleFont || !m_pTitleFont->m_hObject) return;
    CSelectGuard font(pDC, m_pTitleFont);
    CString title(m_title);
    if (m_nFirstSysItem == 0) {
        pDC->SetTextColor(m_crTextLight);
        pDC->TextOut(4, 3, title);
    } else {
        pDC->SetTextColor(m_crBarLight);
        int width = pDC->GetTextExtent(title).cx;
        // Ends the title two pixels before the first window command: with that at 240 and a title
        // 80 wide, the text starts at 158. A bar without menu items has the title at its left edge
        // instead.
        pDC->TextOut(m_measuredRects[m_nFirstSysItem].left - width - 2, 4, title);
    }
}

// --- mouse ---

void ZuMenuBar::OnLButtonDown(UINT nFlags, CPoint point) {
    // The button's own handling captures the mouse, so a drag that starts here keeps getting moves
    // from outside the bar.
    CButton::OnLButtonDown(nFlags, point);
    int i = FindRect(point);
    if (i == -1) {
        m_nOpenState = 0;
        HidePopup();
        Invalidate();
        m_lastDragPoint = point;
        // Kept in screen coordinates, because the bar moves along with its parent during the drag.
        ClientToScreen(&m_lastDragPoint);
        m_nHotItem = -1;
        // A press beside the items drags the parent window, unless the bar is marked as maximised.
        if (!m_bMaximized) {
            m_bDragging = TRUE;
            ::SetCursor(m_hDragCursor);
        }
    } else if (i == m_nHotItem && m_nOpenState == 1) {
        // A second press on the open item closes it again.
        m_nOpenState = 0;
        HidePopup();
        Invalidate();
    } else {
        m_nOpenState = 1;
        m_nHotItem = i;
        Invalidate();
        if (HasSubMenu(i))
            DisplayMenu(i);
        else
            HidePopup();
    }
}

void ZuMenuBar::OnLButtonDblClk(UINT, CPoint) {
    Invalidate();
}

void ZuMenuBar::OnLButtonUp(UINT nFlags, CPoint point) {
    CButton::OnLButtonUp(nFlags, point);
    // The end of a drag is not taken as a click on whatever item lies below the cursor.
    if (m_bDragging) {
        m_bDragging = FALSE;
        ::SetCursor(m_hNormalCursor);
        return;
    }
    int i = FindRect(point);
    if (i == -1) {
        // Because the bar holds the capture, a release over the popup arrives here and is passed
        // on in the popup's own coordinates.
        if (m_popup.GetState() && m_popup.m_hWnd) {
            CPoint p = point;
            ClientToScreen(&p);
            m_popup.ScreenToClient(&p);
            m_popup.OnLButtonUp(nFlags, p);
        }
    } else if (IsSysItem(i) && m_nOpenState == 1) {
        HWND hParent = ::GetParent(m_hWnd);
        const int which = i - m_nFirstSysItem;
        // Posted, so that this handler has finished with the bar before the parent acts on the
        // command, which may destroy both windows.
        if (which == 0 && !m_bSysItemsDisabled && hParent) ::PostMessageW(hParent, WM_SYSCOMMAND, SC_MINIMIZE, 0);
        if (which == 2 && hParent) ::PostMessageW(hParent, WM_SYSCOMMAND, SC_CLOSE, 0);
        m_nOpenState = 0;
        Invalidate();
    }
}

void ZuMenuBar::OnMouseMove(UINT nFlags, CPoint point) {
    if (m_nKeyCountdown > 0) {
        --m_nKeyCountdown;
        return;
    }
    if (m_bDragging) {
        CPoint s = point;
        ClientToScreen(&s);
        CWnd* parent = GetParent();
        if (s != m_lastDragPoint && parent) {
            CRect rect;
            parent->GetWindowRect(&rect);
            // The window moves by the distance since the last point: from (100, 50) to (110, 45)
            // shifts it by 10 and -5.
            rect.OffsetRect(s - m_lastDragPoint);
            CRect placed = rect;
            // A dialog inside another window moves in that window's client coordinates.
            HWND hOuter = (parent->GetStyle() & WS_CHILD) ? ::GetParent(parent->m_hWnd) : NULL;
            if (hOuter) ::MapWindowPoints(NULL, hOuter, (LPPOINT)&placed, 2);
            parent->MoveWindow(&placed, TRUE);
            m_lastDragPoint = s;
            // Gets the rectangle in screen coordinates, as WM_MOVING defines it, not the one
            // converted for MoveWindow.
            parent->SendMessage(WM_MOVING, s.x >= 0 ? 1 : 0, (LPARAM)(LPRECT)&rect);
        }
        return;
    }
    int i = FindRect(point);
    if (i != -1 && i != m_nHotItem) {
        m_nHotItem = i;
        // Once a menu is open, moving along the bar opens the others without a further click.
        if (m_nOpenState == 1) {
            if (HasSubMenu(i))
                DisplayMenu(i);
            else
                HidePopup();
        }
        // Leaves the pressed state when the mouse reaches a window command, which is marked only
        // after a press of its own.
        if (IsSysItem(i)) m_nOpenState = 0;
        Invalidate();
    } else if (i == -1) {
        CRect client;
        GetClientRect(&client);
        const BOOL inside = point.x >= client.left && point.x <= client.right && point.y >= client.top &&
                            point.y <= client.bottom;
        if (IsSysItem(m_nHotItem)) {
            m_nOpenState = 0;
            m_nHotItem = -1;
            Invalidate();
        } else if (inside && m_nOpenState == 0) {
            m_nHotItem = -1;
            Invalidate();
        } else {
            CPoint s = point;
            ClientToScreen(&s);
            // With a menu open, a move that hits no item may lie over the popup, so it is handed
            // on in screen coordinates.
            m_popup.RelayMouseMove(nFlags, s);
        }
    }
    // TrackMouseEvent gives a single notice, so it is requested again after each WM_MOUSELEAVE;
    // the flag avoids a request on every move.
    if (!m_bTrackingLeave) {
        TRACKMOUSEEVENT tme = {sizeof(tme), TME_LEAVE, m_hWnd, 0};
        if (::TrackMouseEvent(&tme)) m_bTrackingLeave = TRUE;
    }
}

void ZuMenuBar::OnMouseLeave() {
    m_bTrackingLeave = FALSE;
    // With the popup visible the mouse has probably left the bar to reach it, so the item stays
    // marked.
    if (!(m_popup.m_hWnd && m_popup.IsWindowVisible())) {
        m_nHotItem = -1;
        Invalidate();
    }
}

// --- keyboard ---

int ZuMenuBar::FindMnemonic(WCHAR c) {
    WCHAR lower = (WCHAR)towlower(c);
    // Items without a mnemonic hold 0 in the table, so a search for 0 would find one of them.
    // RelaySysCommand relies on the -1 when no letter was pressed.
    if (!lower) return -1;
    for (int i = 0; i < m_nFirstSysItem && i < ZUMENUBAR_MAX_ITEMS; ++i)
        if (m_mnemonics[i] == lower) return i;
    return -1;
}

void ZuMenuBar::OpenByKey(int index) {
    m_nOpenState = 1;
    m_nHotItem = index;
    Invalidate();
    DisplayMenu(index);
}

// Takes key presses before the button sees them. Tab goes to the base class so that the focus can
// move on; every other WM_KEYDOWN is consumed, even when nothing reacts to it.
BOOL ZuMenuBar::PreTranslateMessage(MSG* pMsg) {
    if (pMsg->message != WM_KEYDOWN) return CButton::PreTranslateMessage(pMsg);
    const UINT key = (UINT)pMsg->wParam;
    switch (key) {
    case VK_TAB:
        return CButton::PreTranslateMessage(pMsg);
    case VK_RETURN:
    case VK_DOWN:
        // The popup has the first say. If it does not take the key and no menu is open, the hot
        // item is opened.
        if (!m_popup.RelayKeyDown(key, 1, 0) && m_nOpenState == 0 && m_nHotItem >= 0 &&
            m_nHotItem < m_nFirstSysItem) {
            m_nOpenState = 1;
            Invalidate();
            DisplayMenu(m_nHotItem);
        }
        break;
    case VK_ESCAPE:
        if (m_popup.GetState()) {
            m_nOpenState = 0;
            m_popup.Hide();
            Invalidate();
        }
        break;
    case VK_LEFT:
        // With a selection in a nested popup, Left belongs to that popup; otherwise it moves along
        // the bar.
        if (m_popup.m_pChild && m_popup.m_pChild->m_nSelection != -1) {
            m_popup.RelayKeyDown(key, 1, 0);
            break;
        }
        if (m_nFirstSysItem == 0) break;
        // From a hovered window-command item the arrows go back among the menu items
        // (hot - 1 would be another window-command item, which the arrows never reach).
        if (m_nHotItem > m_nFirstSysItem) m_nHotItem = m_nFirstSysItem;
        // Wraps round: with five items, 0 goes to 4. From a hovered window command at 6 the line
        // above first sets 5, which also gives 4.
        if (--m_nHotItem < 0) m_nHotItem = m_nFirstSysItem - 1;
        Invalidate();
        if (m_nOpenState) DisplayMenu(m_nHotItem);
        m_nKeyCountdown = kIgnoredMoves;
        break;
    case VK_UP:
        m_popup.RelayKeyDown(key, 1, 0);
        break;
    case VK_RIGHT:
        if (m_popup.m_nSelection != -1 && m_popup.RelayKeyDown(key, 1, 0)) break;
        if (m_nFirstSysItem == 0) break;
        // Wraps from the last item to the first. An index among the window commands is above the
        // limit as well and also goes to 0.
        if (++m_nHotItem >= m_nFirstSysItem) m_nHotItem = 0;
        Invalidate();
        if (m_nOpenState) DisplayMenu(m_nHotItem);
        m_nKeyCountdown = kIgnoredMoves;
        break;
    default:
        if (!m_popup.RelayKeyDown(key, 1, 0)) {
            // The code of a letter key equals its capital letter, and FindMnemonic lowers it
            // before comparing.
            int i = FindMnemonic((WCHAR)key);
            if (i >= 0) {
                OpenByKey(i);
                m_nKeyCountdown = kIgnoredMoves;
            }
        }
        break;
    }
    return TRUE;
}

// Asks the deepest open popup first, so a letter that occurs on several levels acts on the
// innermost one.
MenuWindow* ZuMenuBar::FoundAccInSub(MenuWindow* popup, WCHAR c) {
    if (!popup || !popup->GetState()) return NULL;
    if (MenuWindow* inner = FoundAccInSub(popup->m_pChild, c)) return inner;
    return popup->HaveAcc(c) >= 0 ? popup : NULL;
}

void ZuMenuBar::RelaySysCommand(UINT id, LPARAM lParam) {
    if (!m_hWnd || (id & 0xFFF0) != SC_KEYMENU) return;
    const WCHAR c = (WCHAR)LOWORD(lParam);
    if (m_popup.GetState()) {
        // While a popup is open the letter goes to the popups alone; one that none of them knows
        // is ignored and does not switch to another item of the bar.
        if (MenuWindow* popup = FoundAccInSub(&m_popup, c)) popup->RelayKeyDown(c, 1, 0);
        return;
    }
    int i = FindMnemonic(c);
    if (i >= 0) {
        OpenByKey(i);
        // Comes after OpenByKey, because OnSetFocus closes the popup and marks the first item when
        // no item is hot yet.
        SetFocus();
        m_nKeyCountdown = kIgnoredMoves;
    } else if (lParam == 0) {
        // An lParam of 0 means the menu key was pressed without a letter. OnSetFocus normally
        // marks the first item; the check below covers a bar that already had the focus.
        SetFocus();
        if (m_nHotItem == -1) {
            m_nHotItem = 0;
            Invalidate();
        }
    }
}

// --- focus and cancelling ---

void ZuMenuBar::OnSetFocus(CWnd* pOldWnd) {
    CButton::OnSetFocus(pOldWnd);
    // Focus that arrives by keyboard gets a visible starting point, while an item that is already
    // hot, as after a click, keeps its state.
    if (m_nHotItem < 0 && pOldWnd != this) {
        m_nHotItem = 0;
        m_nOpenState = 0;
        HidePopup();
        Invalidate();
    }
}

void ZuMenuBar::OnKillFocus(CWnd* pNewWnd) {
    CButton::OnKillFocus(pNewWnd);
    HWND hNew = pNewWnd ? pNewWnd->GetSafeHwnd() : NULL;
    if (hNew == m_hWnd && hNew) return;
    WCHAR className[128] = {0};
    if (hNew) ::GetClassNameW(hNew, className, 128);
    // The bar's own popups take part in menu handling, so losing the focus to one of them does not
    // close the menu.
    if (hNew && lstrcmpW(className, MenuWindow::m_ClassName) == 0) return;
    m_nHotItem = -1;
    m_nOpenState = 0;
    HidePopup();
    Invalidate();
}

// Another window or the system can ask for open menus to be given up; this resets the same state
// as a loss of focus.
LRESULT ZuMenuBar::OnCancelMenu(WPARAM, LPARAM) {
    m_nHotItem = -1;
    m_nOpenState = 0;
    HidePopup();
    if (m_hWnd) Invalidate();
    return 0;
}
