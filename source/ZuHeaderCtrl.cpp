// ZuHeaderCtrl: the self-painted column header of the report list.
#include "ZuHeaderCtrl.h"
#include "OrvaleMessages.h"
#include "ZuMemDC.h"
#include <afxgdiscope_.h>

// Paints a list's column header itself, with bitmap or plain background, captions, images and
// dividers, and shows a tool tip for each column. Painting runs from OnPaint or OnPrintClient
// through DoPaint to DrawCtrl, which draws the background and then the columns in display order,
// taking its font from the parent. Mouse moves lead to DisplayToolTip, while a timer, a click or
// the mouse leaving hides the tip again. Turning m_bShowCaption off leaves just the background and
// also stops column tracking and tips.
IMPLEMENT_DYNCREATE(ZuHeaderCtrl, CHeaderCtrl)

BEGIN_MESSAGE_MAP(ZuHeaderCtrl, CHeaderCtrl)
    ON_WM_PAINT()
    ON_WM_PRINTCLIENT()
    ON_WM_ERASEBKGND()
    ON_WM_SYSCOLORCHANGE()
    ON_WM_SETCURSOR()
    ON_WM_MOUSEMOVE()
    ON_WM_MOUSELEAVE()
    ON_WM_TIMER()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONDBLCLK()
    ON_MESSAGE(HDM_LAYOUT, OnLayout)
    ON_MESSAGE(HDM_SETIMAGELIST, OnSetImageList)
    ON_MESSAGE(HDM_INSERTITEMW, OnItemsChanged)
    ON_MESSAGE(HDM_INSERTITEMA, OnItemsChanged)
    ON_MESSAGE(HDM_DELETEITEM, OnItemsChanged)
    ON_NOTIFY_REFLECT_EX(HDN_BEGINTRACKW, OnBeginTrack)
    ON_NOTIFY_REFLECT_EX(HDN_BEGINTRACKA, OnBeginTrack)
END_MESSAGE_MAP()

namespace {

const UINT_PTR kTipTimer = 100;
const UINT kTipTimeout = 4000;
const int kTipBelow = 8;
const int kTipMaxWidth = 200;
const int kCaptionBuffer = 160;
const int kTreeColumnExtra = 64;

}  // namespace

// Registering the same string gives the same number everywhere, so the parent can recognise the
// message without a shared constant.
UINT ZuHeaderCtrl::GetTreeColumnMessage() {
    static const UINT message = ::RegisterWindowMessageW(L"ZuHeaderCtrl_GetTreeColumn");
    return message;
}

ZuHeaderCtrl::ZuHeaderCtrl()
    : m_nLastTipItem(-1),
      m_bShowTip(FALSE),
      m_bTracking(FALSE),
      m_bMemDC(TRUE),
      m_nSpacing(6),
      m_sizeImage(0, 0),
      m_sizeProperty2(8, 8),
      m_bWidenLayout(FALSE),
      m_nProperty4(0),
      m_crCaption(::GetSysColor(COLOR_BTNTEXT)),
      m_pBackground(NULL),
      m_bCustomColors(FALSE),
      m_nBgMode(ZUHEADER_BG_TILE),
      m_nTopMargin(0),
      m_nBottomMargin(0),
      m_bShowCaption(TRUE),
      m_nItemCount(0) {
    // Fills the four colours that the list above leaves out.
    LoadSysColors();
}

ZuHeaderCtrl::~ZuHeaderCtrl() {}

void ZuHeaderCtrl::PreSubclassWindow() {
    CHeaderCtrl::PreSubclassWindow();
    // Counts the columns an existing header already has when it is subclassed. DefWindowProc asks
    // the original control directly, past this class's message map.
    m_nItemCount = (int)DefWindowProc(HDM_GETITEMCOUNT, 0, 0);
}

LRESULT ZuHeaderCtrl::OnItemsChanged(WPARAM, LPARAM) {
    // The control acts first, then the columns are counted afresh, so a failed insertion or
    // deletion cannot upset the count.
    const LRESULT result = Default();
    m_nItemCount = (int)DefWindowProc(HDM_GETITEMCOUNT, 0, 0);
    return result;
}

void ZuHeaderCtrl::LoadSysColors() {
    m_crHighLight = ::GetSysColor(COLOR_BTNHIGHLIGHT);
    m_crShadow = ::GetSysColor(COLOR_BTNSHADOW);
    m_crFace = ::GetSysColor(COLOR_BTNFACE);
    m_crText = ::GetSysColor(COLOR_BTNTEXT);
}

void ZuHeaderCtrl::ShowCaption(BOOL bShow, BOOL bRedraw) {
    m_bShowCaption = bShow;
    if (bRedraw && ::IsWindow(m_hWnd)) Invalidate(TRUE);
}

void ZuHeaderCtrl::SetColor(COLORREF crHighLight, COLORREF crShadow, COLORREF crFace, COLORREF crText,
                            COLORREF crCaption) {
    m_crHighLight = crHighLight;
    m_crShadow = crShadow;
    m_crFace = crFace;
    m_crText = crText;
    m_crCaption = crCaption;
    // From now on OnSysColorChange leaves the colours alone.
    m_bCustomColors = TRUE;
    if (::IsWindow(m_hWnd)) Invalidate(TRUE);
}

// Does not mark the colours as custom, so unless SetColor has been called, a system colour change
// replaces both. The caller has to trigger the repaint.
void ZuHeaderCtrl::Set3DHightListColor(COLORREF crHighLight, COLORREF crShadow) {
    m_crHighLight = crHighLight;
    m_crShadow = crShadow;
}

void ZuHeaderCtrl::SetVerticalMargin(int nTop, int nBottom) {
    m_nTopMargin = nTop;
    m_nBottomMargin = nBottom;
}

BOOL ZuHeaderCtrl::ModifyProperty(UINT nProperty, LPARAM lValue) {
    switch (nProperty) {
        case 1: m_nSpacing = (int)lValue; break;
        // Width in the low word, height in the high word: MAKELPARAM(8, 16) becomes 8 by 16.
        case 2: m_sizeProperty2 = CSize(LOWORD(lValue), HIWORD(lValue)); break;
        case 3: m_bWidenLayout = (BOOL)lValue; break;
        case 4: m_nProperty4 = (int)lValue; break;
        default: return FALSE;
    }
    if (::IsWindow(m_hWnd)) Invalidate(TRUE);
    return TRUE;
}

// --- painting ---

void ZuHeaderCtrl::OnPaint() {
    CPaintDC dc(this);
    if (m_bMemDC) {
        // The inner scope destroys the memory DC before the paint DC it was built on.
        ZuMemDC memDC(&dc);
        DoPaint(&memDC);
    } else {
        DoPaint(&dc);
    }
}

void ZuHeaderCtrl::OnPrintClient(CDC* pDC, UINT /*nFlags*/) { DoPaint(pDC); }

// DrawCtrl paints the whole background, so a separate erase would only flicker.
BOOL ZuHeaderCtrl::OnEraseBkgnd(CDC* /*pDC*/) { return TRUE; }

void ZuHeaderCtrl::DoPaint(CDC* pDC) { DrawCtrl(pDC); }

// Returns the parent's CFont, or NULL with the plain handle in phFont. Callers must look at both,
// and the handle can be NULL too when the parent uses the system font.
CFont* ZuHeaderCtrl::GetParentFont(HFONT* phFont) const {
    *phFont = NULL;
    CWnd* parent = GetParent();
    if (!parent) return NULL;
    CFont* font = (CFont*)parent->SendMessage(WM_GETFONTEX, 0, 0);
    if (font && font->GetSafeHandle()) return font;
    *phFont = (HFONT)parent->SendMessage(WM_GETFONT, 0, 0);
    return NULL;
}

void ZuHeaderCtrl::DrawBackground(CDC* pDC, const CRect& clip, const CRect& client) {
    BITMAP bm = {0};
    if (!m_pBackground || !m_pBackground->GetSafeHandle() || !m_pBackground->GetBitmap(&bm) || bm.bmWidth <= 0 ||
        bm.bmHeight <= 0) {
        pDC->FillSolidRect(&clip, m_crFace);
        pDC->SetBkColor(m_crFace);
        return;
    }
    CDC source;
    if (!source.CreateCompatibleDC(pDC)) return;
    // Declared after the source DC, so the bitmap is deselected before that DC is deleted.
    CSelectGuard selected(&source, m_pBackground);
    // A bitmap 30 high with margins of 5 has a middle slice of 20. In a header 40 high, slices go
    // at 5 and 25; the second runs past 35, and the bottom margin drawn afterwards covers the
    // excess.
    const int middle = bm.bmHeight - m_nTopMargin - m_nBottomMargin;
    for (int x = 0; x < client.right; x += bm.bmWidth) {
        // The bitmap repeats across but not down, at its own height.
        if (m_nBgMode == ZUHEADER_BG_TILE) {
            pDC->BitBlt(x, 0, bm.bmWidth, bm.bmHeight, &source, 0, 0, SRCCOPY);
        } else if (m_nBgMode == ZUHEADER_BG_STRETCH) {
            if (m_nTopMargin > 0) pDC->BitBlt(x, 0, bm.bmWidth, m_nTopMargin, &source, 0, 0, SRCCOPY);
            // Margins that leave no middle slice would never fill the height.
            if (middle > 0)
                for (int y = m_nTopMargin; y < client.bottom - m_nBottomMargin; y += middle)
                    pDC->BitBlt(x, y, bm.bmWidth, middle, &source, 0, m_nTopMargin, SRCCOPY);
            if (m_nBottomMargin > 0)
                pDC->BitBlt(x, client.bottom - m_nBottomMargin, bm.bmWidth, m_nBottomMargin, &source, 0,
                            bm.bmHeight - m_nBottomMargin, SRCCOPY);
        }
    }
}

void ZuHeaderCtrl::DrawCtrl(CDC* pDC) {
    CRect clip;
    if (pDC->GetClipBox(&clip) == NULLREGION || clip.IsRectEmpty()) return;
    CRect client;
    GetClientRect(&client);
    DrawBackground(pDC, clip, client);
    CBkModeGuard transparent(pDC, TRANSPARENT);
    if (!m_bShowCaption) return;

    HFONT hFont = NULL;
    CFont* font = GetParentFont(&hFont);
    CSelectGuard fontGuard(pDC, font ? font->GetSafeHandle() : (HGDIOBJ)hFont);
    CTextColorGuard textColour(pDC, m_crText);
    CPen shadowPen, lightPen;
    shadowPen.CreatePen(PS_SOLID, 1, m_crShadow);
    lightPen.CreatePen(PS_SOLID, 1, m_crHighLight);
    CSelectGuard penGuard(pDC, (HGDIOBJ)NULL);

    const int count = GetItemCount();
    int totalWidth = 0;
    // Walks the columns as they appear on screen, because dragging can make that order differ from
    // the indexes. The test for the last divider depends on it.
    for (int order = 0; order < count; ++order) {
        const int index = OrderToIndex(order);
        wchar_t text[kCaptionBuffer + 1] = {0};
        HDITEMW item = {0};
        item.mask = HDI_WIDTH | HDI_TEXT | HDI_FORMAT | HDI_BITMAP | HDI_IMAGE;
        item.pszText = text;
        // The array has one element more than the control is told about, so the text keeps a
        // terminating zero.
        item.cchTextMax = kCaptionBuffer;
        SendMessage(HDM_GETITEMW, index, (LPARAM)&item);
        CRect rect;
        GetItemRect(index, &rect);
        // Added before the clipping test, so the frame below spans all columns even when just a
        // few are repainted.
        totalWidth += item.cxy;
        if (rect.right >= clip.left && rect.left <= clip.right) {
            if (item.fmt & HDF_OWNERDRAW) {
                DRAWITEMSTRUCT dis = {0};
                // Owner-drawn columns are handed type 4, not ODT_HEADER: derived painters
                // of this header expect that value.
                dis.CtlType = 4;
                dis.CtlID = GetDlgCtrlID();
                dis.itemID = index;
                dis.itemAction = ODA_DRAWENTIRE;
                dis.hwndItem = m_hWnd;
                dis.hDC = pDC->GetSafeHdc();
                dis.rcItem = rect;
                DrawItem(&dis);
            } else {
                // With a spacing of 6, a column from 0 to 100 leaves 6 to 94 for its content.
                CRect inner(rect.left + m_nSpacing, rect.top, rect.right - m_nSpacing, rect.bottom);
                DrawItem(pDC, inner, &item);
            }
        }
        // A dark line with a light one beside it looks engraved. The last column gets none, as
        // nothing follows it to be parted from.
        if (order < count - 1 && shadowPen.GetSafeHandle() && lightPen.GetSafeHandle()) {
            CSelectGuard shadow(pDC, &shadowPen);
            pDC->MoveTo(rect.right, rect.top + 2);
            pDC->LineTo(rect.right, rect.bottom - 2);
            CSelectGuard light(pDC, &lightPen);
            pDC->MoveTo(rect.right + 1, rect.top + 2);
            pDC->LineTo(rect.right + 1, rect.bottom - 2);
        }
    }
    // Only the plain background gets a raised frame; a bitmap brings its own look.
    const BOOL hasBitmap = m_pBackground && m_pBackground->GetSafeHandle();
    if (!hasBitmap && totalWidth >= 1) {
        CRect frame(client.left, client.top, client.left + totalWidth, client.bottom);
        pDC->Draw3dRect(&frame, m_crHighLight, m_crShadow);
    }
}

int ZuHeaderCtrl::DrawImage(CDC* pDC, const CRect& rect, const HDITEM* pItem) {
    CImageList* images = GetImageList();
    // Image 0 is "no check box": the list keeps its column boxes at 1 and 2.
    if (!images || !images->GetSafeHandle() || pItem->iImage == 0 || rect.Width() <= 0) return 0;
    int cx = 0, cy = 0;
    ImageList_GetIconSize(images->GetSafeHandle(), &cx, &cy);
    // An image wider than the column is cropped, yet its full width is returned. With 16 in a
    // width of 10, the rest has a width of -6, and DrawBitmap then finds no room and draws
    // nothing.
    const int width = cx < rect.Width() ? cx : rect.Width();
    const CPoint at(rect.left, rect.top + (rect.Height() - cy) / 2);
    images->DrawIndirect(pDC, pItem->iImage, at, CSize(width, cy), CPoint(0, 0));
    return cx;
}

int ZuHeaderCtrl::DrawBitmap(CDC* pDC, const CRect& rect, const HDITEM* pItem) {
    if (!(pItem->fmt & HDF_BITMAP) || !pItem->hbm) return 0;
    BITMAP bm = {0};
    if (!::GetObjectW(pItem->hbm, sizeof(bm), &bm) || bm.bmWidth > rect.Width()) return 0;
    CDC source;
    if (!source.CreateCompatibleDC(pDC)) return 0;
    CSelectGuard selected(&source, (HGDIOBJ)pItem->hbm);
    // Set against the right edge and centred in height. A bitmap that is too wide has already been
    // left out, not cropped.
    pDC->BitBlt(rect.right - bm.bmWidth, rect.top + (rect.Height() - bm.bmHeight) / 2, bm.bmWidth, bm.bmHeight,
                &source, 0, 0, SRCCOPY);
    return bm.bmWidth;
}

void ZuHeaderCtrl::DrawTextW(CDC* pDC, const CRect& rect, const HDITEM* pItem) {
    if (!(pItem->mask & HDI_TEXT) || !(pItem->fmt & HDF_STRING) || !pItem->pszText) return;
    CRect textRect(rect);
    CTextColorGuard caption(pDC, m_crCaption);
    pDC->DrawText(pItem->pszText, -1, &textRect, DT_END_ELLIPSIS | DT_SINGLELINE | DT_VCENTER | DT_CENTER);
}

void ZuHeaderCtrl::DrawItem(CDC* pDC, CRect rect, HDITEM* pItem) {
    const int imageWidth = DrawImage(pDC, rect, pItem);
    CRect rest(rect.left + imageWidth, rect.top, rect.right, rect.bottom);
    const int bitmapWidth = DrawBitmap(pDC, rest, pItem);
    // The spacing parts the caption from an image or a bitmap; the column's own inset
    // is already outside the rectangle.
    CRect caption(rect);
    // In a rectangle from 6 to 94 with spacing 6, a 16-wide image and an 8-wide bitmap leave the
    // caption 28 to 80.
    if (imageWidth) caption.left += m_nSpacing + imageWidth;
    if (bitmapWidth) caption.right -= m_nSpacing + bitmapWidth;
    DrawTextW(pDC, caption, pItem);
}

// DrawCtrl sends owner-drawn columns here. Nothing is painted, so such a column shows only
// background and dividers unless a derived class draws it.
void ZuHeaderCtrl::DrawItem(LPDRAWITEMSTRUCT /*lpDrawItemStruct*/) {}

// --- layout, resizing, colours ---

LRESULT ZuHeaderCtrl::OnLayout(WPARAM /*wParam*/, LPARAM lParam) {
    HDLAYOUT* layout = (HDLAYOUT*)lParam;
    // Changed before Default, because the control computes its layout from this rectangle.
    if (m_bWidenLayout && layout && layout->prc) layout->prc->right += 2 * ::GetSystemMetrics(SM_CXBORDER);
    return Default();
}

LRESULT ZuHeaderCtrl::OnSetImageList(WPARAM /*wParam*/, LPARAM lParam) {
    int cx = 0, cy = 0;
    // A NULL list, or one whose size cannot be read, leaves the previous size in place.
    if (lParam && ImageList_GetIconSize((HIMAGELIST)lParam, &cx, &cy)) m_sizeImage = CSize(cx, cy);
    return Default();
}

BOOL ZuHeaderCtrl::OnBeginTrack(NMHDR* /*pNMHDR*/, LRESULT* pResult) {
    // FALSE passes the notification on to the parent. The 1 stored below cancels the tracking,
    // which fixes the column widths while captions are hidden.
    if (m_bShowCaption) return FALSE;  // the list view handles the tracking
    *pResult = 1;
    return TRUE;
}

BOOL ZuHeaderCtrl::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) {
    // TRUE without setting a cursor keeps the resize cursor from appearing over dividers that
    // cannot be dragged.
    if (!m_bShowCaption) return TRUE;
    return CHeaderCtrl::OnSetCursor(pWnd, nHitTest, message);
}

void ZuHeaderCtrl::OnLButtonDblClk(UINT /*nFlags*/, CPoint point) {
    HDHITTESTINFO hit = {0};
    hit.pt = point;
    SendMessage(HDM_HITTEST, 0, (LPARAM)&hit);
    // Double clicks away from a divider are dropped and never reach the control.
    if (!(hit.flags & (HHT_ONDIVIDER | HHT_ONDIVOPEN))) return;
    // Runs first so that the width read below already includes any fitting to the content. A tree
    // column fitted to 120 then ends at 184.
    Default();
    CWnd* parent = GetParent();
    if (!parent || hit.iItem < 0) return;
    // The parent answers with the column number plus one, so the 0 from a parent that does not
    // know the message becomes -1, no tree column.
    const int treeColumn = (int)parent->SendMessage(GetTreeColumnMessage(), 0, 0) - 1;
    if (treeColumn < 0 || treeColumn != hit.iItem) return;
    const int width = (int)parent->SendMessage(LVM_GETCOLUMNWIDTH, hit.iItem, 0);
    parent->SendMessage(LVM_SETCOLUMNWIDTH, hit.iItem, MAKELPARAM(width + kTreeColumnExtra, 0));
}

void ZuHeaderCtrl::OnSysColorChange() {
    CHeaderCtrl::OnSysColorChange();
    if (!m_bCustomColors) LoadSysColors();
}

// --- tool tips ---

void ZuHeaderCtrl::CreateToolTip(CWnd* pParent) {
    EnableToolTips(TRUE);
    if (!m_ToolTip.Create(pParent, 0)) return;
    m_ToolTip.Activate(TRUE);
    // Registers the header window as a tool with empty text; DisplayToolTip and HideTip find this
    // entry again by its window handles.
    m_ToolTip.AddTool(this, L"");
    m_ToolTip.SetMaxTipWidth(kTipMaxWidth);
}

int ZuHeaderCtrl::SetItemTipText(int nItem, CString strText) {
    // An index outside the columns is stored with empty text, whatever text was passed.
    m_mapTipText[nItem] = (nItem >= 0 && nItem < GetItemCount()) ? strText : CString();
    return 0;
}

CString ZuHeaderCtrl::GetTipText(int nItem) { return m_mapTipText[nItem]; }

// Returns the column's index, not its place on screen, or -1 to the right of the last column.
int ZuHeaderCtrl::HitTest(CPoint point) {
    const int count = GetItemCount();
    for (int i = 0; i < count; ++i) {
        CRect rect;
        if (GetItemRect(i, &rect) && rect.PtInRect(point)) return i;
    }
    return -1;
}

int ZuHeaderCtrl::CellRectFromPoint(CPoint& point, RECT* pCellRect, int* pColumn) {
    const int column = HitTest(point);
    if (column < 0) return -1;
    // The rectangle handed back is the whole header's client area, not the single column's.
    if (pCellRect) GetClientRect(pCellRect);
    if (pColumn) *pColumn = column;
    return 0;
}

void ZuHeaderCtrl::HideTip(BOOL bForget) {
    // Forgetting the column lets its tip return on the next move over it; otherwise the mouse has
    // to visit another column first.
    if (bForget) m_nLastTipItem = -1;
    if (!m_ToolTip.GetSafeHwnd()) return;
    TOOLINFOW info = {0};
    info.cbSize = sizeof(info);
    info.uFlags = TTF_IDISHWND | TTF_TRACK | TTF_ABSOLUTE;
    info.hwnd = GetParent() ? GetParent()->GetSafeHwnd() : NULL;
    info.uId = (UINT_PTR)m_hWnd;
    info.lpszText = (LPWSTR)L"";
    m_ToolTip.SendMessage(TTM_UPDATETIPTEXTW, 0, (LPARAM)&info);
    m_ToolTip.SendMessage(TTM_TRACKACTIVATE, FALSE, (LPARAM)&info);
}

void ZuHeaderCtrl::DisplayToolTip(bool bShow, CPoint* pPoint) {
    if (!m_bShowTip || !m_bShowCaption || !m_ToolTip.GetSafeHwnd()) return;
    if (!bShow || !pPoint) {
        HideTip(TRUE);
        return;
    }
    const int column = HitTest(*pPoint);
    // Mouse moves arrive in streams; without this the tip would be sent again and its timer
    // restarted on each one.
    if (column == m_nLastTipItem) return;
    m_nLastTipItem = column;
    TOOLINFOW info = {0};
    info.cbSize = sizeof(info);
    info.hwnd = GetParent() ? GetParent()->GetSafeHwnd() : NULL;
    info.uId = (UINT_PTR)m_hWnd;
    m_ToolTip.SendMessage(TTM_GETTOOLINFOW, 0, (LPARAM)&info);
    info.uFlags |= TTF_IDISHWND | TTF_TRACK | TTF_ABSOLUTE;
    info.lpszText = (LPWSTR)L"";
    m_ToolTip.SendMessage(TTM_SETTOOLINFOW, 0, (LPARAM)&info);
    // The tip structure points into this string, so it has to outlive the messages below.
    CString text = GetTipText(column);
    info.lpszText = (LPWSTR)(LPCWSTR)text;
    m_ToolTip.SendMessage(TTM_UPDATETIPTEXTW, 0, (LPARAM)&info);
    CRect client;
    GetClientRect(&client);
    // Follows the mouse sideways but stays 8 pixels below the header, so it does not cover the
    // captions.
    CPoint at(pPoint->x, client.bottom + kTipBelow);
    ClientToScreen(&at);
    m_ToolTip.SendMessage(TTM_TRACKPOSITION, 0, MAKELPARAM(at.x, at.y));
    m_ToolTip.SendMessage(TTM_TRACKACTIVATE, TRUE, (LPARAM)&info);
    // Setting a timer with the same id restarts it, so each new column gets the full 4 seconds.
    SetTimer(kTipTimer, kTipTimeout, NULL);
}

void ZuHeaderCtrl::OnMouseMove(UINT nFlags, CPoint point) {
    Default();
    if (!m_bTracking) {
        TRACKMOUSEEVENT track = {sizeof(track), TME_LEAVE, m_hWnd, 0};
        // The request ends with one WM_MOUSELEAVE, after which OnMouseLeave clears the flag so the
        // next move asks again. A failed request is also repeated on the next move.
        m_bTracking = ::TrackMouseEvent(&track);
    }
    CRect client;
    GetClientRect(&client);
    // A held button usually means dragging or resizing, so the tip is hidden then.
    const BOOL buttonDown = (nFlags & (MK_LBUTTON | MK_RBUTTON | MK_MBUTTON)) != 0;
    if (!buttonDown && client.PtInRect(point))
        DisplayToolTip(true, &point);
    else
        DisplayToolTip(false);
}

void ZuHeaderCtrl::OnMouseLeave() {
    m_bTracking = FALSE;
    DisplayToolTip(false);
}

void ZuHeaderCtrl::OnTimer(UINT_PTR nIDEvent) {
    if (nIDEvent != kTipTimer) {
        CHeaderCtrl::OnTimer(nIDEvent);
        return;
    }
    KillTimer(kTipTimer);
    // The last column is kept, so the tip comes back only on another column.
    HideTip(FALSE);
}

void ZuHeaderCtrl::OnLButtonDown(UINT /*nFlags*/, CPoint /*point*/) {
    KillTimer(kTipTimer);
    // The column is kept, so releasing the button without moving does not bring the tip back. A
    // move with the button held does forget it, through DisplayToolTip.
    HideTip(FALSE);
    Default();
}
