// The skinned caption of a frameless dialog.
#include "ZuTitleBar.h"
#include "GlobalHelper.h"
#include "OrvaleMessages.h"
#include "ZuMemDC.h"
#include "ZuSkinDialog.h"
#include "ZuSkinInfo.h"
#include "ZuSkinMgr.h"
#include <afxgdiscope_.h>
#include "ContentPath.h"
#include "WindowPlacement.h"
#include <cstring>

namespace {

// Paints the caption of a dialog, hosts the button strip m_sysMenu at its right end and lets the
// user drag, maximize or close the dialog with the mouse. LoadSkin picks bitmap, font and height,
// and ResizeControls places the strip from that height. Painting composes background and title in
// a buffer, then adds the icon. A press on the icon area opens the popup menu, while a press
// elsewhere starts a drag that OnMouseMove carries out until the release.
BOOL DefaultTrackPopupMenu(CMenu* menu, UINT flags, int x, int y, CWnd* owner) {
    return menu->TrackPopupMenu(flags, x, y, owner);
}

BOOL DefaultGetCursorPos(POINT* point) { return ::GetCursorPos(point); }

// skin.ini writes the caption colour with red in the high byte.
COLORREF FromRrggbb(int value) { return RGB((value >> 16) & 0xFF, (value >> 8) & 0xFF, value & 0xFF); }

// The WORD casts keep a negative coordinate inside its own half: x -1 becomes 0xFFFF without
// touching y.
LPARAM PackPoint(CPoint point) { return ((LPARAM)(WORD)point.y << 16) | (WORD)point.x; }

}  // namespace

// OnLButtonDown calls through these two pointers without a check, so a replacement must not be
// null.
BOOL (*ZuTitleBar::s_pfnTrackPopupMenu)(CMenu*, UINT, int, int, CWnd*) = DefaultTrackPopupMenu;
BOOL (*ZuTitleBar::s_pfnGetCursorPos)(POINT*) = DefaultGetCursorPos;
// Shared by all title bars. It stays 1 after a menu closes with the cursor on the icon, so that
// the next press there does not open it again.
int ZuTitleBar::s_bMenuShown = 0;

BEGIN_MESSAGE_MAP(ZuTitleBar, CWnd)
    ON_WM_PAINT()
    ON_WM_PRINTCLIENT()
    ON_WM_ERASEBKGND()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_MOUSEMOVE()
    ON_WM_SIZE()
    ON_WM_RBUTTONDOWN()
    ON_WM_LBUTTONDBLCLK()
END_MESSAGE_MAP()

ZuTitleBar::ZuTitleBar()
    : m_nResId(0), m_pResBitmap(NULL), m_nHeight(21), m_bMouseDown(FALSE), m_strSection(L"Caption"),
      m_pPopupMenu(NULL) {
    m_strBmpName = L"TitleBar.bmp";
}

// The strip is a child window of the bar and is destroyed before it. m_pResBitmap is owned here.
ZuTitleBar::~ZuTitleBar() {
    g_skinMgr.RemoveItem(this);
    if (m_sysMenu.GetSafeHwnd()) m_sysMenu.DestroyWindow();
    if (CWnd::GetSafeHwnd()) DestroyWindow();
    delete m_pResBitmap;
}

CString ZuTitleBar::GetIniSection() { return m_strSection; }

// Both windows start with zero size; the parent has to size the bar, and OnSize then places the
// strip. The result tells whether the bar itself was created, and followSkin registers just the
// strip with the skin manager.
int ZuTitleBar::CreateMe(CWnd* parent, int followSkin) {
    BOOL created = Create(NULL, NULL, WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), parent, 0xFFFF);
    if (created) {
        m_sysMenu.Create(NULL, NULL, WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this, 0xFFFF);
        m_sysMenu.SetWnd(m_sysMenu.CWnd::GetSafeHwnd());
        ZuSkinItem::SetWnd(CWnd::GetSafeHwnd());
        if (followSkin) g_skinMgr.AddItem(&m_sysMenu);
    }
    ResizeControls();
    return created;
}

void ZuTitleBar::ResizeControls() {
    if (!CWnd::GetSafeHwnd() || !m_sysMenu.CWnd::GetSafeHwnd()) return;
    CSize strip = m_sysMenu.GetWindowSize();
    CRect client;
    GetClientRect(&client);
    ZuSkinInfo info;
    int indent = info.GetInt(L"SysMenuIndent", 0, m_strSection);
    int topIndent = info.GetInt(L"SysMenuTopIndent", -1, m_strSection);
    // Measured from the right edge: a client 400 wide, a strip of 66 and an indent of 4 give x
    // 330.
    int x = client.right - strip.cx - indent - client.left;
    // A top indent of -1 means centred in m_nHeight, so the height must be current before this
    // runs: 29 with a strip of 21 gives y 4.
    int y = topIndent != -1 ? topIndent : (m_nHeight - strip.cy) / 2;
    WindowPlacement::Move(&m_sysMenu, x, y, strip.cx, strip.cy, SWP_NOZORDER | SWP_NOACTIVATE);
}

int ZuTitleBar::LoadSkin(const wchar_t* skinFolder) {
    ZuSkinInfo info;
    CString image = info.GetString(L"TitleBarImage", L"", m_strSection);
    if (!image.IsEmpty()) m_strBmpName = image;
    CString path;
    // Falls back to the standard name when the path can't be built or the file is absent. This has
    // to be settled before the base class loads the bitmap.
    if (!ContentPath::Join(skinFolder, m_strBmpName, path) || !GlobalHelper::FileExist(path)) m_strBmpName = L"TitleBar.bmp";
    int result = ZuSkinItem::LoadSkin(skinFolder);
    BuildFont();
    if (m_hBitmap) {
        // The height comes first because ResizeControls centres the strip with it.
        m_nHeight = GlobalHelper::GetBitmapSize(m_hBitmap).cy;
        ResizeControls();
        if (CWnd::GetSafeHwnd()) Invalidate(TRUE);
    }
    return result;
}

// Builds the title font from the skin's settings, filling gaps from the parent's font or, failing
// that, the stock GUI font. Without a parent the present font is kept.
void ZuTitleBar::BuildFont() {
    CWnd* parent = CWnd::GetSafeHwnd() ? GetParent() : NULL;
    if (!parent) return;
    m_font.DeleteObject();
    ZuSkinInfo info;
    CString name = info.GetString(L"FontName", L"", m_strSection);
    int size = info.GetInt(L"FontSize", -1, m_strSection);
    LOGFONT base = {};
    if (name.IsEmpty() || size == -1) {
        CFont* parentFont = (CFont*)parent->SendMessage(WM_GETFONTEX, 0, 0);
        if (parentFont && parentFont->GetSafeHandle())
            parentFont->GetLogFont(&base);
        else
            ::GetObjectW(::GetStockObject(DEFAULT_GUI_FONT), sizeof(base), &base);
        if (name.IsEmpty())
            name = base.lfFaceName;
        else  // a face without a size keeps the parent's size
            lstrcpynW(base.lfFaceName, name, LF_FACESIZE);
    }
    // CreatePointFont counts in tenths of a point, so 90 asks for 9 points. GetLogFont overwrites
    // all of base, which is why weight, italic and underline are applied after it.
    if (size >= 1) {
        CFont point;
        if (point.CreatePointFont(-size, name)) point.GetLogFont(&base);
    }
    // A missing weight keeps the one in base, but a missing italic or underline entry reads as 0
    // and switches that style off; -1 keeps it.
    int weight = info.GetInt(L"FontWeight", -1, m_strSection);
    int italic = info.GetInt(L"FontItalic", 0, m_strSection);
    int underline = info.GetInt(L"FontUnderline", 0, m_strSection);
    if (weight != -1) base.lfWeight = weight;
    if (italic != -1) base.lfItalic = (BYTE)italic;
    if (underline != -1) base.lfUnderline = (BYTE)underline;
    m_font.CreateFontIndirect(&base);
}

void ZuTitleBar::SetBitmapFile(const wchar_t* name) {
    m_strBmpName = name;
    if (CWnd::GetSafeHwnd()) LoadSkin(g_skinMgr.GetCurrentSkinPath());
}

void ZuTitleBar::SetBitmap(UINT resId) {
    m_nResId = resId;
    CBitmap* bitmap = new CBitmap;
    HINSTANCE module = AfxFindResourceHandle(MAKEINTRESOURCEW(resId), (LPCWSTR)RT_BITMAP);
    HBITMAP loaded = (HBITMAP)::LoadImageW(module, MAKEINTRESOURCEW(resId), IMAGE_BITMAP, 0, 0, 0);
    // The old bitmap is deleted only after a successful load, so a failure leaves the caption
    // picture as it was.
    if (!loaded) {
        delete bitmap;
        return;
    }
    // The CBitmap now owns the handle, and deleting it frees the bitmap.
    bitmap->Attach(loaded);
    delete m_pResBitmap;
    m_pResBitmap = bitmap;
    m_nHeight = GlobalHelper::GetBitmapSize(loaded).cy;
    ResizeControls();
    if (CWnd::GetSafeHwnd()) Invalidate(TRUE);
}

// The skin's caption, else the host's bitmap from SetBitmap, whose height the bar
// already takes: a bitmap the host hands over is shown rather than kept unused.
HBITMAP ZuTitleBar::GetCaptionBitmap() const {
    if (m_hBitmap) return m_hBitmap;
    return m_pResBitmap ? (HBITMAP)m_pResBitmap->GetSafeHandle() : NULL;
}

// The icon area is as wide as a third of the strip, at the bar's left end: a strip of 66 x 21
// gives 22 x 21. An empty strip gives an empty area that no point can hit.
CRect ZuTitleBar::GetIconRect() {
    CSize strip = m_sysMenu.GetWindowSize();
    return CRect(0, 0, strip.cx / 3, strip.cy);
}

void ZuTitleBar::DrawCaption(CDC* pDC, const CRect& client) {
    ASSERT(pDC != NULL);
    if (!pDC) return;
    DrawCaptionBackground(pDC, client);
    DrawTitle(pDC, client);
}

void ZuTitleBar::DrawCaptionBackground(CDC* pDC, const CRect& client) {
    ZuSkinInfo info;
    HBITMAP bitmap = GetCaptionBitmap();
    // A BgHSplitter of -1 selects StretchCaption, where BgVSplitter serves as the corner width.
    int hSplit = info.GetInt(L"BgHSplitter", 10, m_strSection);
    int vSplit = info.GetInt(L"BgVSplitter", 21, m_strSection);
    if (!bitmap) {
        pDC->FillSolidRect(&client, GetSysColor(COLOR_ACTIVECAPTION));
    } else if (hSplit != -1) {
        CRect rect = client;
        GlobalHelper::FillExtRect(pDC, rect, bitmap, hSplit, vSplit);
    } else {
        StretchCaption(pDC, client, bitmap, vSplit);
    }
}

// Without a row split the bitmap is stretched to the bar's height: the corners of
// corner columns at both ends and the middle between them, or two halves.
void ZuTitleBar::StretchCaption(CDC* pDC, const CRect& client, HBITMAP bitmap, int corner) {
    CDC src;
    if (!src.CreateCompatibleDC(pDC)) return;
    CSelectGuard bitmapIn(&src, bitmap);
    CSize bm = GlobalHelper::GetBitmapSize(bitmap);
    int c = corner, w = client.Width(), h = client.Height(), x0 = client.left, y0 = client.top;
    CSaveDCGuard saved(pDC);  // for the stretch mode
    pDC->SetStretchBltMode(COLORONCOLOR);
    // Corners need a bar wider than both together. With w 400 and c 21 they go to x 0 and 379,
    // leaving a middle of 358.
    if (2 * c < w && !ZuSkinMgr::m_bForOstrel) {
        pDC->StretchBlt(x0, y0, c, h, &src, 0, 0, c, bm.cy, SRCCOPY);
        pDC->StretchBlt(x0 + w - c, y0, c, h, &src, bm.cx - c, 0, c, bm.cy, SRCCOPY);
        int middle = w - 2 * c;
        // A middle narrower than the bitmap's is cut from its centre at full width scale: with a
        // bitmap 500 wide, 358 columns are taken from x 250 - 179 = 71. A wider one is stretched.
        if (middle < bm.cx - 2 * c)
            pDC->StretchBlt(x0 + c, y0, middle, h, &src, bm.cx / 2 - middle / 2, 0, middle, bm.cy, SRCCOPY);
        else
            pDC->StretchBlt(x0 + c, y0, middle, h, &src, c, 0, bm.cx - 2 * c, bm.cy, SRCCOPY);
    } else {
        // The right half takes the odd pixel: 401 splits into 200 and 201.
        int half = w / 2, rest = w - half;
        pDC->StretchBlt(x0, y0, half, h, &src, 0, 0, half, bm.cy, SRCCOPY);
        pDC->StretchBlt(x0 + half, y0, rest, h, &src, bm.cx - rest, 0, rest, bm.cy, SRCCOPY);
    }
}

void ZuTitleBar::DrawTitle(CDC* pDC, const CRect& client) {
    ZuSkinInfo info;
    if (info.GetInt(L"NoText", 0, m_strSection)) return;
    CWnd* parent = CWnd::GetSafeHwnd() ? GetParent() : NULL;
    if (!parent) return;
    CString title;
    parent->GetWindowText(title);
    CSelectGuard font(pDC, &m_font);
    CBkModeGuard transparent(pDC, TRANSPARENT);
    CTextColorGuard color(pDC, FromRrggbb(info.GetInt(L"TextColor", 0, m_strSection)));
    // The right edge stops short of the strip, so a long title ends in an ellipsis before the
    // buttons. Text is centred vertically, so lowering the top by twice TextVOffset moves it down
    // by that offset once.
    CRect text(client.left + info.GetInt(L"TextOffset", 0, m_strSection),
               client.top + 2 * info.GetInt(L"TextVOffset", 0, m_strSection),
               client.right - m_sysMenu.GetWindowSize().cx, client.bottom);
    pDC->DrawText(title, &text, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
}

void ZuTitleBar::DrawIcon(CDC* pDC, const CRect& client) {
    ZuSkinInfo info;
    if (info.GetInt(L"NoIcon", 0, m_strSection)) return;
    HICON icon = CWnd::GetSafeHwnd() ? (HICON)SendMessage(WM_GETICON, ICON_SMALL, 0) : NULL;
    if (!icon) return;
    int x = client.left + info.GetInt(L"IconOffset", 0, m_strSection);
    // Centres the 16-pixel icon before adding the skin's offset: a height of 30 gives 7.
    int y = client.top + (client.Height() - 16) / 2 + info.GetInt(L"IconVOffset", 0, m_strSection);
    ::DrawIconEx(pDC->GetSafeHdc(), x, y, icon, 16, 16, 0, NULL, DI_NORMAL | DI_COMPAT);
}

void ZuTitleBar::DrawTitleBar(CDC* pDC, const CRect& client) {
    ASSERT(pDC != NULL);
    if (!pDC) return;
    // The buffer has its own origin, so the caption is drawn at 0, 0 and copied to the client
    // position. The icon follows afterwards, or the copy would cover it.
    if (ZuMemDC* buffer = ZuMemDC::Keep(m_pCaptionBuffer, pDC, client.Size())) {
        DrawCaption(buffer, CRect(CPoint(0, 0), client.Size()));
        pDC->BitBlt(client.left, client.top, client.Width(), client.Height(), buffer, 0, 0, SRCCOPY);
    }
    DrawIcon(pDC, client);
}

void ZuTitleBar::OnPaint() {
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    DrawTitleBar(&dc, client);
}

void ZuTitleBar::OnPrintClient(CDC* pDC, UINT) {
    CRect client;
    GetClientRect(&client);
    DrawTitleBar(pDC, client);
}

// Reports the background as erased, since DrawTitleBar paints over the whole client area and a
// separate erase would flicker.
BOOL ZuTitleBar::OnEraseBkgnd(CDC*) { return TRUE; }

void ZuTitleBar::OnSize(UINT nType, int cx, int cy) {
    CWnd::OnSize(nType, cx, cy);
    // The strip hangs on the right edge and must follow a change of width.
    ResizeControls();
}

// Intended: the exact run-time class name, so a dialog class that declares a run-time
// class of its own neither closes its menu bar here, nor lends its moving flag or its
// left margin to the icon menu.
BOOL ZuTitleBar::ParentIsSkinDialog() const {
    // FromHandlePermanent gives NULL for a window without a lasting CWnd object, which then counts
    // as no skin dialog.
    CWnd* parent = CWnd::FromHandlePermanent(::GetParent(CWnd::GetSafeHwnd()));
    return parent && strcmp(parent->GetRuntimeClass()->m_lpszClassName, "ZuSkinDialog") == 0;
}

void ZuTitleBar::OnLButtonDown(UINT nFlags, CPoint point) {
    CWnd* parent = GetParent();
    ZuSkinDialog* dialog = NULL;
    if (ParentIsSkinDialog()) {
        // The exact class check just made is what permits this cast.
        dialog = static_cast<ZuSkinDialog*>(CWnd::FromHandlePermanent(parent->GetSafeHwnd()));
        dialog->CloseMenu();
    }
    CRect icon = GetIconRect();
    if (icon.PtInRect(point)) {
        if (m_pPopupMenu && parent && s_bMenuShown == 0) {
            s_bMenuShown = 1;
            CRect screen;
            GetWindowRect(&screen);
            int margin = dialog ? dialog->GetSpacingInfo().nLeftMargin : 0;
            // TrackPopupMenu returns once the menu has closed, so the cursor is read where the
            // user dismissed it.
            s_pfnTrackPopupMenu(m_pPopupMenu, TPM_LEFTALIGN, screen.left + margin, screen.bottom, parent);
            CPoint cursor;
            s_pfnGetCursorPos(&cursor);
            if (::IsWindow(CWnd::GetSafeHwnd())) ScreenToClient(&cursor);
            // Leaving here keeps s_bMenuShown at 1. The next press on the icon then skips the menu
            // and resets the flag, so clicking the icon works as a toggle.
            if (icon.PtInRect(cursor)) {
                CWnd::OnLButtonDown(nFlags, point);
                return;
            }
        }
        s_bMenuShown = 0;
        CWnd::OnLButtonDown(nFlags, point);
        return;
    }
    // A skin dialog can forbid moving; with another kind of parent dragging is on.
    m_bMouseDown = dialog ? dialog->GetEnableMoving() : TRUE;
    m_ptDown = point;
    // Capture keeps the moves coming when the cursor outruns the bar.
    SetCapture();
    CWnd::OnLButtonDown(nFlags, point);
}

void ZuTitleBar::OnMouseMove(UINT nFlags, CPoint point) {
    CWnd* parent = GetParent();
    if (m_bMouseDown && parent) {
        // m_ptDown need not be updated, because the bar travels with the dialog. Pressed at (50,
        // 10) and now at (57, 12), the dialog moves by (7, 2), which puts the cursor back at (50,
        // 10) in the bar.
        CPoint offset = point - m_ptDown;
        CPoint origin(0, 0);
        parent->ClientToScreen(&origin);
        // A child dialog moves in its own parent's client coordinates.
        CPoint target = origin + offset;
        if (parent->GetStyle() & WS_CHILD) {
            CWnd* grand = parent->GetParent();
            if (grand) grand->ScreenToClient(&target);
        }
        parent->SetWindowPos(NULL, target.x, target.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        CRect window;
        parent->GetWindowRect(&window);
        // Sent after the move, so a change the receiver makes to the rectangle has no effect here.
        // wParam carries the horizontal direction, 1 for right or unchanged and 0 for left.
        parent->SendMessage(WM_MOVING, offset.x >= 0 ? 1 : 0, (LPARAM)(LPRECT)&window);
    }
    CWnd::OnMouseMove(nFlags, point);
}

void ZuTitleBar::OnLButtonUp(UINT nFlags, CPoint point) {
    // Capture is taken even when moving is forbidden, so the release depends on the capture and
    // not on m_bMouseDown.
    if (GetCapture() == this || ::GetCapture() == CWnd::GetSafeHwnd()) {
        ReleaseCapture();
        m_bMouseDown = FALSE;
    }
    CWnd::OnLButtonUp(nFlags, point);
}

void ZuTitleBar::OnRButtonDown(UINT nFlags, CPoint point) { CWnd::OnRButtonDown(nFlags, point); }

void ZuTitleBar::OnLButtonDblClk(UINT nFlags, CPoint point) {
    CWnd* parent = GetParent();
    if (parent) {
        if (GetIconRect().PtInRect(point)) {
            parent->SendMessage(WM_CLOSE);
            // Closing may destroy the dialog and this bar with it, so nothing is touched
            // afterwards.
            return;
        }
        // A dialog without a maximize box ignores the double click.
        if (parent->GetStyle() & WS_MAXIMIZEBOX)
            parent->SendMessage(WM_SYSCOMMAND, parent->IsZoomed() ? SC_RESTORE : SC_MAXIMIZE, PackPoint(point));
    }
    CWnd::OnLButtonDblClk(nFlags, point);
}
