// The drawn drop-down menu of the skinned menu bar.
#include "MenuWindow.h"
#include "ZuMenuBar.h"
#include <afxgdiscope_.h>
#include <memory>

// Shows a menu handle's items as a self-drawn popup window, with each open submenu as a further
// MenuWindow linked by m_pChild and m_pOwnerPopup. DisplaySubMenu shows the order of use: the
// setters, MeasureMenu, then Show. MeasureMenu fills the row rectangles and mnemonics that hit
// testing, key handling and drawing read. Mouse and key input enters through the message handlers
// or the Relay methods, is passed down to the popup it concerns, and ends in PostCommand, which
// queues the chosen command. The popup at the root of the chain holds the mark that stops one
// click from choosing twice.
const wchar_t* MenuWindow::m_ClassName = L"SkMenuWindowClass";
ATOM MenuWindow::m_ClassAtom = 0;

static const UINT_PTR kFadeTimer = 1;
static const UINT kFadePeriod = 20;
// The fade starts at 5 and adds 20 per tick: 25, 45 and so on to 245, and the thirteenth tick
// reaches 265, which is capped at 255. At 20 ms a tick that takes about a quarter of a second.
static const int kFirstAlpha = 5;
static const int kAlphaStep = 20;
// Windows also sends mouse moves when a window appears under a resting pointer. Swallowing the
// first few keeps them from changing the selection after the popup opens or a key has moved it.
static const int kIgnoredMoves = 3;

// Finds the module that contains this function by its address, which also works when the code sits
// in a DLL. The reference count is left alone, so the handle must not be freed.
static HINSTANCE LibraryInstance() {
    HMODULE module = NULL;
    ::GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                         (LPCWSTR)&LibraryInstance, &module);
    return module;
}

// Drops the ampersands and reports the character after the last one in lower case: "E&xit" gives
// "Exit" and 'x'. Without an ampersand, or with only a trailing one, the mnemonic is 0.
CString MenuWindow::StripMnemonic(const CString& text, WCHAR* mnemonic) {
    CString plain;
    WCHAR found = 0;
    for (int i = 0; i < text.GetLength(); ++i) {
        if (text[i] == L'&') {
            found = (i + 1 < text.GetLength()) ? text[i + 1] : 0;
            continue;
        }
        plain += text[i];
    }
    if (mnemonic) *mnemonic = found ? (WCHAR)towlower(found) : 0;
    return plain;
}

MenuWindow::MenuWindow()
    : m_pChild(NULL), m_nSelection(-1), m_pfnLayered(NULL), m_bShown(FALSE), m_pParent(NULL), m_pMaster(NULL),
      m_pBackgroundBm(NULL), m_pForegroundBm(NULL), m_pMenu(NULL), m_pFont(NULL), m_nItemCount(0), m_nWidth(0),
      m_nHeight(0), m_nMoveCountdown(0), m_nAlpha(0), m_pOwnerPopup(NULL), m_bCommandPosted(FALSE) {
    memset(m_itemRects, 0, sizeof(m_itemRects));
    memset(m_mnemonics, 0, sizeof(m_mnemonics));
}

MenuWindow::~MenuWindow() {
    Hide();
}

BEGIN_MESSAGE_MAP(MenuWindow, CWnd)
    ON_WM_ERASEBKGND()
    ON_WM_PAINT()
    ON_WM_PRINTCLIENT()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_TIMER()
    ON_WM_SETFOCUS()
END_MESSAGE_MAP()

BOOL MenuWindow::RegisterClassW() {
    // The atom is shared by all popups, so the class is registered once.
    if (m_ClassAtom) return TRUE;
    WNDCLASSW wc = {};
    wc.style = CS_DROPSHADOW | CS_SAVEBITS | CS_DBLCLKS;
    wc.lpfnWndProc = ::DefWindowProcW;  // the layer subclasses every window it creates
    wc.hInstance = LibraryInstance();
    wc.hCursor = ::LoadCursorW(NULL, IDC_ARROW);
    wc.hbrBackground = ::GetSysColorBrush(COLOR_WINDOW);
    wc.lpszClassName = m_ClassName;
    m_ClassAtom = ::RegisterClassW(&wc);
    if (!m_ClassAtom) {
        // Some systems refuse the drop shadow.
        wc.style &= ~CS_DROPSHADOW;
        m_ClassAtom = ::RegisterClassW(&wc);
    }
    return m_ClassAtom != 0;
}

// Window classes are looked up by name and instance, so the window must be created with the same
// instance RegisterClassW used.
BOOL MenuWindow::PreCreateWindow(CREATESTRUCT& cs) {
    cs.hInstance = LibraryInstance();
    return CWnd::PreCreateWindow(cs);
}

// Reads one item by position. Separators, items without text and failed reads all come back as
// "~S", the marker IsSeparatorText tests for. The outputs may be null; after a failed read they
// are zero. Text is cut at 127 characters.
CString MenuWindow::ReadItem(int index, UINT* state, BOOL* hasSubMenu, UINT* id) {
    WCHAR buffer[128] = {0};
    MENUITEMINFOW mii = {};
    mii.cbSize = sizeof(mii);
    mii.fMask = MIIM_FTYPE | MIIM_STRING | MIIM_STATE | MIIM_SUBMENU | MIIM_ID;
    mii.dwTypeData = buffer;
    mii.cch = 128;
    BOOL ok = m_pMenu && m_pMenu->m_hMenu && ::GetMenuItemInfoW(m_pMenu->m_hMenu, index, TRUE, &mii);
    if (state) *state = ok ? mii.fState : 0;
    if (hasSubMenu) *hasSubMenu = ok && mii.hSubMenu != NULL;
    if (id) *id = ok ? mii.wID : 0;
    if (!ok || (mii.fType & MFT_SEPARATOR) || buffer[0] == 0) return L"~S";
    return buffer;
}

static BOOL IsSeparatorText(const CString& text) { return text == L"~S"; }
// MFS_GRAYED has the same bits as MFS_DISABLED, so one test covers both.
static BOOL IsDisabled(UINT state) { return (state & MFS_GRAYED) != 0; }

// Walks up to the first popup, whose m_bCommandPosted counts for the whole chain.
MenuWindow* MenuWindow::ChainRoot() {
    MenuWindow* root = this;
    while (root->m_pOwnerPopup) root = root->m_pOwnerPopup;
    return root;
}

COLORREF MenuWindow::DarkColor() const {
    return m_pMaster ? m_pMaster->m_crDark : (COLORREF)ZuMenuBar::m_ClassDarkColor;
}

// Without a master the mode is 0, so the branches for mode 1 can rely on a palette being there.
int MenuWindow::DisplayMode() const {
    return m_pMaster ? (int)m_pMaster->m_displayMode : 0;
}

// The entry is not range-checked; callers pass MPE_ constants.
COLORREF MenuWindow::PaletteColor(int entry) const {
    return m_pMaster ? m_pMaster->m_modeColors[entry] : 0;
}

// The child was allocated by DisplaySubMenu and belongs to this popup. Its destructor hides it,
// which in turn deletes the popups below it.
void MenuWindow::DeleteChild() {
    if (!m_pChild) return;
    delete m_pChild;
    m_pChild = NULL;
}

// Lays out the rows and the window size. With text 16 high, row 0 spans 4 to 25 and row 1 spans 24
// to 45, and two rows make a height of 2 * 20 + 10 = 50. DrawRow advances its text by the same
// height plus 4, so the two must change together.
void MenuWindow::MeasureMenu(int* width, int* height) {
    m_nItemCount = 0;
    HWND hOwner = m_pParent ? m_pParent->GetSafeHwnd() : NULL;
    HDC hdc = ::GetDC(hOwner);
    HGDIOBJ oldFont = NULL;
    if (m_pFont && m_pFont->m_hObject) oldFont = ::SelectObject(hdc, m_pFont->m_hObject);
    int y = 0, maxWidth = 0;
    int count = (m_pMenu && m_pMenu->m_hMenu) ? ::GetMenuItemCount(m_pMenu->m_hMenu) : 0;
    // The row and mnemonic arrays have a fixed size; further items are neither drawn nor
    // selectable.
    if (count > MENUWINDOW_MAX_ITEMS) count = MENUWINDOW_MAX_ITEMS;
    for (int i = 0; i < count; ++i) {
        WCHAR mnemonic = 0;
        // The ampersand is taken out because GetTextExtentPoint32W would count its width.
        CString text = StripMnemonic(ReadItem(i, NULL, NULL, NULL), &mnemonic);
        SIZE size = {0, 0};
        ::GetTextExtentPoint32W(hdc, text, text.GetLength(), &size);
        m_itemRects[i].top = y + 4;
        m_itemRects[i].bottom = y + size.cy + 9;
        m_mnemonics[i] = mnemonic;
        if (size.cx > maxWidth) maxWidth = size.cx;
        y += size.cy + 4;
        ++m_nItemCount;
    }
    // The font must leave the DC before the DC is released.
    if (oldFont) ::SelectObject(hdc, oldFont);
    ::ReleaseDC(hOwner, hdc);
    // Text starts at x = 23, which leaves 17 pixels on its right for the submenu arrow.
    m_nWidth = maxWidth + 40;
    m_nHeight = y + 10;
    // The rows span the full width, which is known only after the widest text has been measured.
    for (int i = 0; i < m_nItemCount; ++i) {
        m_itemRects[i].left = 0;
        m_itemRects[i].right = m_nWidth;
    }
    if (width) *width = m_nWidth;
    if (height) *height = m_nHeight;
}

void MenuWindow::Show(int x, int y) {
    if (!RegisterClassW()) return;
    // A popup that is already up is destroyed first, together with its submenus and selection.
    Hide();
    CPoint at = PositionWindow(CPoint(x, y));
    HWND hOwner = m_pParent ? m_pParent->GetSafeHwnd() : NULL;
    DWORD exStyle = m_pfnLayered ? (WS_EX_LAYERED | WS_EX_TOOLWINDOW) : WS_EX_TOOLWINDOW;
    if (!CreateEx(exStyle, m_ClassName, L"", WS_POPUP, at.x, at.y, m_nWidth, m_nHeight, hOwner, NULL)) return;
    // The fade needs the layering function; without it the popup appears at once and no timer
    // runs.
    if (m_pfnLayered) {
        m_nAlpha = kFirstAlpha;
        if (m_pfnLayered(m_hWnd, 0, (BYTE)m_nAlpha, LWA_ALPHA))
            SetTimer(kFadeTimer, kFadePeriod, NULL);
        else  // a layered window nobody sets up stays invisible: show it plainly
            ModifyStyleEx(WS_EX_LAYERED, 0);
    }
    m_bShown = TRUE;
    m_bCommandPosted = FALSE;
    m_nMoveCountdown = kIgnoredMoves;
    // Showing without activation leaves the active window and its keyboard focus as they were.
    ShowWindow(SW_SHOWNOACTIVATE);
}

void MenuWindow::Hide() {
    if (!m_bShown) return;
    DestroyWindow();
    // Submenu windows are owned by the window of m_pParent, not by this popup, so destroying this
    // one does not take them down.
    DeleteChild();
    m_bShown = FALSE;
    m_nSelection = -1;
}

// Finds the first row with this mnemonic. Zero is turned away because rows without a mnemonic
// store 0 and would match it.
int MenuWindow::HaveAcc(WCHAR c) {
    WCHAR lower = (WCHAR)towlower(c);
    if (!lower) return -1;
    for (int i = 0; i < m_nItemCount; ++i)
        if (m_mnemonics[i] == lower) return i;
    return -1;
}

// All four edges count as inside, and neighbouring rows overlap by a pixel: with rows 4 to 25 and
// 24 to 45, y = 25 belongs to the upper one because the search stops at the first hit.
int MenuWindow::FindItem(CPoint point) {
    for (int i = 0; i < m_nItemCount; ++i) {
        const RECT& r = m_itemRects[i];
        if (point.x >= r.left && point.x <= r.right && point.y >= r.top && point.y <= r.bottom) return i;
    }
    return -1;
}

// Returns whether the item has a submenu, which tells RelayKeyDown to open it. A command is sent
// only for an enabled item without a submenu, and only when act is set.
BOOL MenuWindow::PostCommand(int index, BOOL act) {
    UINT state = 0, id = 0;
    BOOL hasSubMenu = FALSE;
    CString text = ReadItem(index, &state, &hasSubMenu, &id);
    if (IsSeparatorText(text) || IsDisabled(state)) return hasSubMenu;
    if (hasSubMenu || !act) return hasSubMenu;
    // A press and its release both choose: the command goes out once per click
    // (the release clears the mark, so a popup left open chooses again).
    MenuWindow* root = ChainRoot();
    if (root->m_bCommandPosted) return FALSE;
    root->m_bCommandPosted = TRUE;
    HWND hCancel = m_pMaster ? m_pMaster->GetSafeHwnd() : (m_pParent ? m_pParent->GetSafeHwnd() : NULL);
    HWND hTarget = m_pParent ? m_pParent->GetSafeHwnd() : NULL;
    // Both messages are posted, not sent, so the handler that called this returns before the menu
    // is torn down. The cancel is queued ahead of the command.
    if (hCancel) ::PostMessageW(hCancel, WM_CANCELMENU, 0, 0);
    if (hTarget) ::PostMessageW(hTarget, WM_COMMAND, MAKEWPARAM(id, 0), 0);
    return FALSE;
}

// Replaces the open submenu by the one of the given row. A row without a submenu, a disabled row
// or an index out of range just closes the old one.
void MenuWindow::DisplaySubMenu(int index) {
    DeleteChild();
    if (!m_pMenu || !m_pMenu->m_hMenu || index < 0 || index >= m_nItemCount) return;
    HMENU hSub = ::GetSubMenu(m_pMenu->m_hMenu, index);
    if (hSub && m_pMaster) m_pMaster->PreShowSubMenu(CMenu::FromHandle(hSub));
    UINT state = 0;
    ReadItem(index, &state, NULL, NULL);
    if (!hSub || IsDisabled(state) || !m_hWnd) return;
    MenuWindow* child = new MenuWindow;
    child->m_pOwnerPopup = this;
    child->SetBackgroundBitmap(m_pBackgroundBm);
    child->SetForegroundBitmap(m_pForegroundBm);
    child->SetFont(m_pFont);
    child->SetParent(m_pParent);
    child->SetMaster(m_pMaster);
    child->SetLayerFn(m_pfnLayered);
    child->SetMenu(CMenu::FromHandle(hSub));
    // Show takes the window size from the members that measuring fills.
    child->MeasureMenu(NULL, NULL);
    // Stored before the message below is sent, so that a handler that closes the submenu clears
    // this pointer and the comparison afterwards notices.
    m_pChild = child;
    CRect client;
    GetClientRect(&client);
    ClientToScreen(&client);
    // For a popup window GetParent returns the owner.
    HWND hOwner = ::GetParent(m_hWnd);
    // The low word carries the item's position: index 2 is sent as 0x10002.
    if (hOwner) ::SendMessageW(hOwner, WM_INITMENUPOPUP, (WPARAM)hSub, index + 0x10000);
    // The owner's command updates may have ended the menu.
    if (m_pChild == child && m_bShown) child->Show(client.right, client.top + m_itemRects[index].top);
}

// First picks the popup in the chain the key is meant for, then acts on it. Returns FALSE when the
// key has no use here, so the caller can treat it otherwise.
BOOL MenuWindow::RelayKeyDown(UINT key, UINT repeat, UINT flags) {
    if (!m_bShown) return FALSE;
    MenuWindow* p = this;
    for (;;) {
        MenuWindow* child = p->m_pChild;
        BOOL childShown = child && child->m_bShown;
        // Enter and Right belong to the deepest popup that is shown.
        if (key == VK_RETURN || key == VK_RIGHT) {
            if (!childShown) break;
        } else if (key == VK_LEFT || key == VK_UP || key == VK_DOWN) {
            // An open submenu without a selection does not take the arrows yet: they keep working
            // in the popup that opened it until Right or the mouse selects a row there.
            if (!childShown || child->m_nSelection == -1) break;
        } else {
            // Any other key is a mnemonic. The submenus are asked first, from the deepest up, and
            // this popup tries its own rows only when none of them used it.
            if (childShown && child->RelayKeyDown(key, repeat, flags)) return TRUE;
            break;
        }
        p = child;
    }
    int target = -1;
    BOOL act = FALSE;
    switch (key) {
    case VK_RETURN:
        target = p->m_nSelection;
        act = TRUE;
        break;
    case VK_LEFT:
        p->Hide();
        return TRUE;
    case VK_UP:
        // Without a selection this gives -2 and from the first row -1; both wrap to the last row.
        target = p->m_nSelection - 1;
        if (target < 0) target = p->m_nItemCount - 1;
        break;
    case VK_DOWN:
        // With no selection, -1 + 1 starts at the first row.
        target = p->m_nSelection + 1;
        if (target >= p->m_nItemCount) target = 0;
        break;
    case VK_RIGHT:
        if (p->m_nSelection == -1) {
            target = 0;
        } else {
            BOOL hasSubMenu = FALSE;
            p->ReadItem(p->m_nSelection, NULL, &hasSubMenu, NULL);
            // Right on a row without a submenu is left to the caller.
            if (!hasSubMenu) return FALSE;
            target = p->m_nSelection;
        }
        break;
    default:
        // Virtual key codes of letters and digits equal their upper-case ASCII codes, so VK 0x46
        // is 'F' and matches the mnemonic 'f'.
        target = p->HaveAcc((WCHAR)key);
        act = TRUE;
        break;
    }
    // Also catches Enter without a selection, an unknown mnemonic and an empty menu.
    if (target < 0 || target >= p->m_nItemCount) return FALSE;
    p->m_nSelection = target;
    p->m_nMoveCountdown = kIgnoredMoves;
    p->ChainRoot()->m_bCommandPosted = FALSE;  // every key chooses on its own
    if (p->PostCommand(target, act))
        p->DisplaySubMenu(target);
    else
        p->DeleteChild();
    if (p->m_hWnd) p->Invalidate();
    return TRUE;
}

// Takes screen coordinates, since each popup in the chain has its own client area.
void MenuWindow::RelayMouseMove(UINT flags, CPoint screenPoint) {
    if (!m_bShown || !m_hWnd) return;
    ScreenToClient(&screenPoint);
    OnMouseMove(flags, screenPoint);
}

void MenuWindow::RelayMouseUp(UINT flags, CPoint screenPoint) {
    if (!m_bShown || !m_hWnd) return;
    ScreenToClient(&screenPoint);
    OnLButtonUp(flags, screenPoint);
}

void MenuWindow::OnMouseMove(UINT nFlags, CPoint point) {
    if (m_nMoveCountdown > 0) {
        --m_nMoveCountdown;
        return;
    }
    int i = FindItem(point);
    if (i >= 0) {
        // Staying on the same row must not close and reopen its submenu.
        if (i == m_nSelection) return;
        int old = m_nSelection;
        m_nSelection = i;
        DisplaySubMenu(i);
        // DisplaySubMenu sends a message to the owner, whose handler may have closed this popup,
        // so the window is checked again.
        if (m_hWnd) {
            if (old >= 0 && old < m_nItemCount) InvalidateRect(&m_itemRects[old]);
            InvalidateRect(&m_itemRects[i]);
        }
    } else if (m_pChild && m_pChild->m_bShown) {
        ClientToScreen(&point);
        m_pChild->RelayMouseMove(nFlags, point);
    }
}

void MenuWindow::OnLButtonDown(UINT, CPoint point) {
    int i = FindItem(point);
    // Clearing the mark lets this press choose; PostCommand sets it again, and the release that
    // follows then chooses nothing. A release without a press here finds the mark clear and does
    // choose.
    ChainRoot()->m_bCommandPosted = FALSE;  // a new click
    if (i >= 0) PostCommand(i, TRUE);
}

void MenuWindow::OnLButtonUp(UINT nFlags, CPoint point) {
    int i = FindItem(point);
    if (i >= 0) {
        PostCommand(i, TRUE);
    } else if (m_pChild && m_pChild->m_bShown && m_hWnd) {
        ClientToScreen(&point);
        m_pChild->RelayMouseUp(nFlags, point);
    }
    ChainRoot()->m_bCommandPosted = FALSE;  // the click is over
}

void MenuWindow::OnTimer(UINT_PTR nIDEvent) {
    if (m_pfnLayered) {
        m_nAlpha += kAlphaStep;
        BOOL done = m_nAlpha > 255;
        if (done) m_nAlpha = 255;
        BOOL ok = m_pfnLayered(m_hWnd, 0, (BYTE)m_nAlpha, LWA_ALPHA);
        // Stops at full opacity, or when the layering call fails; the popup then drops the layered
        // style and is shown plainly.
        if (done || !ok) KillTimer(kFadeTimer);
        if (!ok) ModifyStyleEx(WS_EX_LAYERED, 0);
    }
    CWnd::OnTimer(nIDEvent);
}

void MenuWindow::OnSetFocus(CWnd* pOldWnd) {
    // The menu bar keeps the keyboard.
    if (pOldWnd && pOldWnd->GetSafeHwnd() && ::IsWindow(pOldWnd->m_hWnd)) ::SetFocus(pOldWnd->m_hWnd);
}

BOOL MenuWindow::OnEraseBkgnd(CDC* pDC) {
    CRect rect;
    GetClientRect(&rect);
    DrawBackground(pDC, rect);
    // TRUE tells Windows the background is done, so the class brush is not painted over it.
    return TRUE;
}

void MenuWindow::OnPaint() {
    // Creating the paint DC sends WM_ERASEBKGND when it is due, so the background is drawn before
    // the items.
    CPaintDC dc(this);
    CRect rect;
    GetClientRect(&rect);
    DrawItems(&dc, rect);
}

void MenuWindow::OnPrintClient(CDC* pDC, UINT nFlags) {
    if (!pDC) return;
    CRect rect;
    GetClientRect(&rect);
    // Sent with the given DC so that OnEraseBkgnd draws into it, before the items as in normal
    // painting.
    if (nFlags & PRF_ERASEBKGND) SendMessage(WM_ERASEBKGND, (WPARAM)pDC->GetSafeHdc());
    if (nFlags & PRF_CLIENT) DrawItems(pDC, rect);
}

// Draws the frame and tiles m_pForegroundBm inside it. m_pBackgroundBm plays no part here:
// DrawItems uses it for the selected row, and when it is missing fills the whole popup over what
// was drawn here.
void MenuWindow::DrawBackground(CDC* pDC, const CRect& rect) {
    ASSERT(pDC != NULL);
    if (!pDC) return;
    int R = rect.right, B = rect.bottom;
    COLORREF frame = (m_pMaster && DisplayMode() == 1) ? PaletteColor(MPE_POPUP_FRAME) : DarkColor();
    {
        CPen pen(PS_SOLID, 1, frame);
        CSelectGuard penIn(pDC, &pen);
        pDC->MoveTo(0, 0);
        pDC->LineTo(R - 1, 0);
        pDC->MoveTo(0, 0);
        pDC->LineTo(0, B - 1);
        pDC->MoveTo(R - 1, B - 1);
        pDC->LineTo(R - 1, 0);
        pDC->MoveTo(R - 1, B - 1);
        pDC->LineTo(0, B - 1);
    }
    BITMAP bm = {};
    if (!m_pForegroundBm || !m_pForegroundBm->m_hObject || !m_pForegroundBm->GetBitmap(&bm) || bm.bmWidth <= 0 ||
        bm.bmHeight <= 0)
        return;
    // Tiles start at the corner and may run past the edges; the clip keeps them off the one-pixel
    // frame.
    CClipGuard inside(pDC, CRect(1, 1, R - 1, B - 1));
    CDC mem;
    if (!mem.CreateCompatibleDC(pDC)) return;
    CSelectGuard bitmapIn(&mem, m_pForegroundBm);
    for (int y = 0; y < B - 1; y += bm.bmHeight)
        for (int x = 0; x < R - 1; x += bm.bmWidth) pDC->BitBlt(x, y, bm.bmWidth, bm.bmHeight, &mem, 0, 0, SRCCOPY);
}

// What the rows of one paint share: the DC, the pens, the selection bitmap and
// the text position running down the rows.
struct MenuWindow::RowPainter {
    RowPainter(CDC* pDC, const CRect& rect, COLORREF dark, COLORREF separator, CBitmap* selection)
        : dc(pDC), right(rect.right), darkPen(PS_SOLID, 1, dark), separatorPen(PS_SOLID, 1, separator),
          penIn(pDC, &darkPen) {
        if (selection && selection->m_hObject && selection->GetBitmap(&selectionInfo) && selectionInfo.bmWidth > 0 &&
            selectionInfo.bmHeight > 0 && selectionDC.CreateCompatibleDC(pDC))
            selectionIn.reset(new CSelectGuard(&selectionDC, selection));
    }
    BOOL HasSelectionBitmap() const { return selectionIn && selectionIn->IsSelected(); }

    CDC* dc;
    int right;
    CPen darkPen;
    CPen separatorPen;
    // Members are built in this order and destroyed in reverse: the guard needs the dark pen to
    // exist and must let go of it before the pen is deleted. The same holds for selectionIn and
    // selectionDC.
    CSelectGuard penIn;
    BITMAP selectionInfo = {};
    CDC selectionDC;
    std::unique_ptr<CSelectGuard> selectionIn;
    // Two pixels below the top of row 0, which MeasureMenu puts at 4. With text 16 high the rows'
    // text starts at 6, 26 and 46, against tops of 4, 24 and 44.
    int y = 6;               // top of the next row's text
    int lastTextHeight = 0;  // a separator advances by the row above it
};

void MenuWindow::DrawItems(CDC* pDC, const CRect& rect) {
    ASSERT(pDC != NULL);
    if (!pDC) return;
    const int mode = DisplayMode();
    const COLORREF dark = DarkColor();
    CSelectGuard font(pDC, m_pFont);
    CBkModeGuard transparent(pDC, TRANSPARENT);
    // DrawRow sets a text colour per row; this guard holds the caller's colour.
    CTextColorGuard keepText(pDC, pDC->GetTextColor());
    if (!m_pBackgroundBm) {
        pDC->FillSolidRect(&rect, mode == 1 ? PaletteColor(MPE_POPUP_FRAME) : ::GetSysColor(COLOR_HIGHLIGHT));
        CRect inner = rect;
        inner.DeflateRect(1, 1);
        pDC->FillSolidRect(&inner, mode == 1 ? PaletteColor(MPE_POPUP_BODY) : ::GetSysColor(COLOR_MENU));
    }
    RowPainter painter(pDC, rect, dark, mode == 1 ? PaletteColor(MPE_POPUP_SEPARATOR) : dark, m_pBackgroundBm);
    // Gives a separator in the first row a height to advance by. MeasureMenu measures separators
    // by the same "~S".
    painter.lastTextHeight = pDC->GetTextExtent(CString(L"~S")).cy;
    for (int i = 0; i < m_nItemCount; ++i) DrawRow(painter, i);
}

void MenuWindow::DrawSeparator(RowPainter& painter, int index) {
    // A row from 24 to 45 gets its line at 24 + 21 / 2 = 34.
    const int mid = m_itemRects[index].top + (m_itemRects[index].bottom - m_itemRects[index].top) / 2;
    CSelectGuard pen(painter.dc, &painter.separatorPen);
    painter.dc->MoveTo(2, mid);
    painter.dc->LineTo(painter.right - 2, mid);
}

void MenuWindow::DrawRow(RowPainter& painter, int index) {
    CDC* pDC = painter.dc;
    UINT state = 0, id = 0;
    BOOL hasSubMenu = FALSE;
    CString text = ReadItem(index, &state, &hasSubMenu, &id);
    if (IsSeparatorText(text)) {
        DrawSeparator(painter, index);
        painter.y += painter.lastTextHeight + 4;
        return;
    }
    const int t = m_itemRects[index].top, b = m_itemRects[index].bottom, R = painter.right;
    const int mid = t + (b - t) / 2;
    const BOOL disabled = IsDisabled(state);
    // A disabled row can be the current selection but is not highlighted.
    const BOOL selected = (index == m_nSelection) && !disabled;
    if (selected) DrawSelection(painter, t, b);
    if (hasSubMenu) {
        // Outlines a triangle pointing right with the dark pen: for R = 100 and mid = 34 it runs
        // through (88, 38), (92, 34) and (88, 30).
        pDC->MoveTo(R - 12, mid + 4);
        pDC->LineTo(R - 8, mid);
        pDC->LineTo(R - 12, mid - 4);
        pDC->LineTo(R - 12, mid + 4);
    }
    DrawMark(painter, state, id, mid);
    pDC->SetTextColor(RowTextColor(disabled, selected));
    // Starts empty; DT_CALCRECT only sizes it, and the second call draws. The text still has its
    // ampersand, which DrawText turns into an underline.
    CRect textRect(23, painter.y, 23, painter.y);
    pDC->DrawText(text, &textRect, DT_SINGLELINE | DT_EXPANDTABS | DT_CALCRECT);
    pDC->DrawText(text, &textRect, DT_SINGLELINE | DT_EXPANDTABS);
    painter.lastTextHeight = textRect.Height();
    painter.y += painter.lastTextHeight + 4;
}

void MenuWindow::DrawSelection(RowPainter& painter, int t, int b) {
    CDC* pDC = painter.dc;
    const int R = painter.right;
    const int mode = DisplayMode();
    if (painter.HasSelectionBitmap()) {
        // The selection bitmap tiles the row, aligned to the popup's top.
        const BITMAP& bg = painter.selectionInfo;
        CClipGuard row(pDC, CRect(4, t + 1, R - 4, b - 1));
        // Starts at the last tile boundary at or above the row: with t = 44 and tiles 32 high, 44
        // / 32 * 32 = 32. The pattern so runs on from row to row, and the clip cuts the excess.
        for (int ty = (t / bg.bmHeight) * bg.bmHeight; ty < b; ty += bg.bmHeight)
            for (int tx = 0; tx < R; tx += bg.bmWidth)
                pDC->BitBlt(tx, ty, bg.bmWidth, bg.bmHeight, &painter.selectionDC, 0, 0, SRCCOPY);
    } else {
        pDC->FillSolidRect(CRect(3, t, R - 4, b - 1),
                           mode == 1 ? PaletteColor(MPE_POPUP_SELECTED_FILL) : ::GetSysColor(COLOR_HIGHLIGHT));
    }
    // In mode 1 the row has no outline.
    if (mode == 1) return;
    pDC->MoveTo(3, b - 1);
    pDC->LineTo(3, t);
    pDC->LineTo(R - 4, t);
    pDC->LineTo(R - 4, b - 1);
    pDC->LineTo(3, b - 1);
}

// A check mark for a checked row, else the row's icon from the menu bar.
void MenuWindow::DrawMark(RowPainter& painter, UINT state, UINT id, int mid) {
    CDC* pDC = painter.dc;
    if (state & MFS_CHECKED) {
        // A piece of the selection bitmap fills the inside of the box drawn next.
        if (painter.HasSelectionBitmap()) pDC->BitBlt(7, mid - 2, 6, 6, &painter.selectionDC, 0, 0, SRCCOPY);
        pDC->MoveTo(6, mid + 3);
        pDC->LineTo(6, mid - 3);
        pDC->LineTo(12, mid - 3);
        pDC->LineTo(12, mid + 3);
        pDC->LineTo(6, mid + 3);
    } else if (m_pMaster) {
        int icon = m_pMaster->GetIconId(id);
        // A negative index means no icon. The offset of 8 centres an icon 16 pixels high on the
        // row.
        if (icon >= 0) m_pMaster->m_imageList.Draw(pDC, icon, CPoint(5, mid - 8), ILD_TRANSPARENT);
    }
}

// Disabled is tested first, so it wins over selected.
COLORREF MenuWindow::RowTextColor(BOOL disabled, BOOL selected) const {
    const bool palette = DisplayMode() == 1;
    if (disabled) return palette ? PaletteColor(MPE_POPUP_GRAYTEXT) : ::GetSysColor(COLOR_GRAYTEXT);
    if (selected) return palette ? PaletteColor(MPE_HOT_TEXT) : ::GetSysColor(COLOR_MENU);
    return palette ? PaletteColor(MPE_POPUP_TEXT) : ::GetSysColor(COLOR_MENUTEXT);
}
