// The system-command button strip of the skinned title bar.
#include "ZuSysMenu.h"
#include "GlobalHelper.h"
#include "ZuSkinMgr.h"
#include <afxgdiscope_.h>

namespace {

// Shows a row of caption buttons cut from one bitmap and turns a click into a command for the
// dialog two window levels up. LoadSkin sizes the strip and places the button rectangles, which
// DrawStrip and HitTest then rely on. The mouse handlers share m_nHotIdx, m_nPressedIdx and
// m_nState: a move finds the hot button, a press remembers it, and a release on the same button
// sends its command. DrawStrip reads the same state to choose the picture row.
_SysMenuInfo MakeInfo(int cmd, int picId, BOOL enabled) {
    _SysMenuInfo info;
    info.nCmd = cmd;
    info.nPicId = picId;
    SetRectEmpty(&info.rect);
    info.bEnabled = enabled;
    return info;
}

// Width a button takes in the strip; its rectangle's right edge is inclusive.
int ButtonWidth(const RECT& rect) { return rect.right > rect.left ? rect.right - rect.left + 1 : 0; }

}  // namespace

BEGIN_MESSAGE_MAP(ZuSysMenu, CWnd)
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_MOUSEMOVE()
    ON_WM_PAINT()
    ON_WM_PRINTCLIENT()
    ON_WM_MOUSELEAVE()
END_MESSAGE_MAP()

ZuSysMenu::ZuSysMenu()
    : m_sizeWnd(-1, -1), m_nState(0), m_nHotIdx(-1), m_nPressedIdx(-1), m_nPicCount(4), m_nPicPart(3),
      m_crMask(RGB(255, 0, 255)) {
    // The three default entries carry the commands 0, 1 and 2, which OnLButtonUp maps to minimize,
    // maximize or restore, and close.
    m_strBmpName = L"SysMenu.bmp";
    m_arrSysMenuInfo.Add(MakeInfo(0, 0, TRUE));
    m_arrSysMenuInfo.Add(MakeInfo(1, 1, TRUE));
    m_arrSysMenuInfo.Add(MakeInfo(2, 2, TRUE));
}

// The title bar may have registered this object's address with the skin manager, so it is
// withdrawn before the object goes.
ZuSysMenu::~ZuSysMenu() {
    g_skinMgr.RemoveItem(this);
    if (CWnd::GetSafeHwnd()) DestroyWindow();
}

// Splits the bitmap into m_nPicCount columns and m_nPicPart rows. Integer division drops a
// remainder: 90 x 63 with the default 4 and 3 gives pictures of 22 x 21. A count of zero or less
// yields an empty size instead of a division by zero.
CSize ZuSysMenu::PictureSize() const {
    CSize size = GlobalHelper::GetBitmapSize(m_hBitmap);
    if (m_nPicCount <= 0 || m_nPicPart <= 0) return CSize(0, 0);
    return CSize(size.cx / m_nPicCount, size.cy / m_nPicPart);
}

int ZuSysMenu::LoadSkin(const wchar_t* skinFolder) {
    m_prepared.Release();  // the new bitmap may get the old handle value
    int result = ZuSkinItem::LoadSkin(skinFolder);
    if (!m_hBitmap) {
        // A skin without the bitmap gets an empty strip, not the last skin's size.
        m_sizeWnd = CSize(0, 0);
        return result;
    }
    CSize pic = PictureSize();
    // The right edge is inclusive, so neighbours do not overlap in HitTest: with pictures 22 wide,
    // button 1 spans x 22 to 43 and button 2 starts at 44.
    for (INT_PTR i = 0; i < m_arrSysMenuInfo.GetSize(); ++i) {
        int left = (int)i * pic.cx;
        SetRect(&m_arrSysMenuInfo[i].rect, left, 0, left + pic.cx - 1, pic.cy);
    }
    m_sizeWnd = CSize((int)m_arrSysMenuInfo.GetSize() * pic.cx, pic.cy);
    return result;
}

// Both -1 and 0 count as not yet known and lead to a fresh calculation from the bitmap. A stored
// nonzero size is returned as it is; LoadSkin recalculates it.
CSize ZuSysMenu::GetWindowSize() {
    bool cached = m_sizeWnd.cx != -1 && m_sizeWnd.cy != -1 && m_sizeWnd.cx != 0 && m_sizeWnd.cy != 0;
    if (cached) return m_sizeWnd;
    if (!m_hBitmap) return CSize(0, 0);
    CSize pic = PictureSize();
    m_sizeWnd = CSize(pic.cx * (int)m_arrSysMenuInfo.GetSize(), pic.cy);
    return m_sizeWnd;
}

// The new entry has an empty rectangle until LoadSkin lays out the strip.
void ZuSysMenu::AddCmdInfo(UINT cmd, UINT picId, int enabled) {
    m_arrSysMenuInfo.Add(MakeInfo((int)cmd, (int)picId, enabled));
}

// Keeps the button's rectangle, ignores an index out of range and, unlike SetPicId, does not ask
// for a repaint.
void ZuSysMenu::SetCmdInfo(int index, UINT cmd, UINT picId, int enabled) {
    if (index < 0 || index >= m_arrSysMenuInfo.GetSize()) return;
    m_arrSysMenuInfo[index].nCmd = (int)cmd;
    m_arrSysMenuInfo[index].nPicId = (int)picId;
    m_arrSysMenuInfo[index].bEnabled = enabled;
}

void ZuSysMenu::SetPicId(int index, UINT picId) {
    if (index < 0 || index >= m_arrSysMenuInfo.GetSize()) return;
    m_arrSysMenuInfo[index].nPicId = (int)picId;
    if (CWnd::GetSafeHwnd()) Invalidate(FALSE);
}

// The flag is checked when a click is released. DrawStrip does not read it, so no repaint is
// needed.
void ZuSysMenu::SetEnable(int index, int enabled) {
    if (index < 0 || index >= m_arrSysMenuInfo.GetSize()) return;
    m_arrSysMenuInfo[index].bEnabled = enabled;
}

void ZuSysMenu::DeleteCmd(int index) {
    if (index < 0 || index >= m_arrSysMenuInfo.GetSize()) return;
    // The width has to be read before RemoveAt discards the entry. Removing a button 22 wide
    // shifts its right neighbour from 22..43 to 0..21, closing the gap.
    int width = ButtonWidth(m_arrSysMenuInfo[index].rect);
    m_arrSysMenuInfo.RemoveAt(index);
    for (INT_PTR i = index; i < m_arrSysMenuInfo.GetSize(); ++i) OffsetRect(&m_arrSysMenuInfo[i].rect, -width, 0);
    // An index past the new end would point at no entry; -1 stands for no button.
    if (m_nHotIdx >= m_arrSysMenuInfo.GetSize()) m_nHotIdx = -1;
    if (m_nPressedIdx >= m_arrSysMenuInfo.GetSize()) m_nPressedIdx = -1;
    if (CWnd::GetSafeHwnd()) Invalidate(FALSE);
}

void ZuSysMenu::ClearCmdInfo() {
    m_arrSysMenuInfo.RemoveAll();
    m_nHotIdx = m_nPressedIdx = -1;
}

// The rectangles arrive with the copied entries, and the old hot and pressed indexes no longer
// refer to the same buttons.
void ZuSysMenu::SetSysMenuInfo(const CArray<_SysMenuInfo, const _SysMenuInfo&>& info) {
    m_arrSysMenuInfo.Copy(info);
    m_nHotIdx = m_nPressedIdx = -1;
}

// Without a window the name is just stored for a later LoadSkin.
void ZuSysMenu::SetBitmapFile(const wchar_t* name) {
    m_strBmpName = name;
    if (CWnd::GetSafeHwnd()) LoadSkin(g_skinMgr.GetCurrentSkinPath());
}

int ZuSysMenu::HitTest(CPoint point) const {
    for (INT_PTR i = 0; i < m_arrSysMenuInfo.GetSize(); ++i) {
        const RECT& r = m_arrSysMenuInfo[i].rect;
        if (point.x >= r.left && point.x <= r.right && point.y >= r.top && point.y <= r.bottom) return (int)i;
    }
    return -1;
}

// Reuses the prepared picture while both bitmap handle and mask colour are unchanged. NULL tells
// DrawStrip to use the slower TransparentBlt path.
const ZuTransparentBitmap* ZuSysMenu::PreparedBitmap() {
    if (!m_prepared.IsPreparedFor(m_hBitmap, m_crMask) && !m_prepared.Prepare(m_hBitmap, m_crMask)) return NULL;
    return &m_prepared;
}

void ZuSysMenu::DrawStrip(CDC* pDC, const CRect& client) {
    ASSERT(pDC != NULL);
    if (!pDC) return;
    if (!m_hBitmap) {
        pDC->FillSolidRect(&client, GetSysColor(COLOR_ACTIVECAPTION));
        return;
    }
    CSize pic = PictureSize();
    const ZuTransparentBitmap* prepared = PreparedBitmap();
    for (INT_PTR i = 0; i < m_arrSysMenuInfo.GetSize(); ++i) {
        const _SysMenuInfo& info = m_arrSysMenuInfo[i];
        // Row 0 is normal, 1 hovered, 2 pressed, and the last two apply to the hot button alone.
        // With 22 x 21 pictures, a pressed button with nPicId 2 is read from x 44, y 42.
        int row = 0;
        if (i == m_nHotIdx && m_nState == 1) row = 1;
        if (i == m_nHotIdx && m_nState == 2) row = 2;
        const int sx = info.nPicId * pic.cx, sy = row * pic.cy;
        if (prepared && prepared->Draw(pDC, info.rect.left, 0, pic.cx, pic.cy, sx, sy)) continue;
        // A picture reaching past the bitmap: the transparent blit of old.
        CDC src;
        if (!src.CreateCompatibleDC(pDC)) return;
        CSelectGuard bitmapIn(&src, m_hBitmap);
        pDC->TransparentBlt(info.rect.left, 0, pic.cx, pic.cy, &src, sx, sy, pic.cx, pic.cy, m_crMask);
    }
}

void ZuSysMenu::OnPaint() {
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    // Drawn straight onto the caption, so that the mask colour shows the title bar.
    DrawStrip(&dc, client);
}

void ZuSysMenu::OnPrintClient(CDC* pDC, UINT) {
    CRect client;
    GetClientRect(&client);
    DrawStrip(pDC, client);
}

void ZuSysMenu::OnMouseMove(UINT nFlags, CPoint point) {
    // A move with the mouse button held also returns to the hover state, but m_nPressedIdx
    // survives, so the release can still be a click.
    m_nState = 1;
    m_nHotIdx = HitTest(point);
    if (m_nHotIdx < 0) m_nState = 0;
    Invalidate(FALSE);
    // Windows cancels leave tracking once WM_MOUSELEAVE is delivered, so it is requested again on
    // moves; otherwise the hover picture would stay after the mouse has gone.
    TRACKMOUSEEVENT tme = {sizeof(tme), TME_LEAVE, CWnd::GetSafeHwnd(), 0};
    TrackMouseEvent(&tme);
    CWnd::OnMouseMove(nFlags, point);
}

// m_nPressedIdx is kept: leaving with the button held and returning to release on the same button
// still counts as a click.
void ZuSysMenu::OnMouseLeave() {
    m_nHotIdx = -1;
    m_nState = 0;
    Invalidate(FALSE);
}

void ZuSysMenu::OnLButtonDown(UINT nFlags, CPoint point) {
    m_nState = 2;
    // The press takes the button found by the last mouse move, not one looked up from point.
    m_nPressedIdx = m_nHotIdx;
    Invalidate(FALSE);
    CWnd::OnLButtonDown(nFlags, point);
}

void ZuSysMenu::OnLButtonUp(UINT nFlags, CPoint point) {
    int index = m_nHotIdx;
    // The size check covers entries removed between press and release.
    bool clicked = index >= 0 && index == m_nPressedIdx && index < m_arrSysMenuInfo.GetSize();
    // The release ends the press: the button under the mouse shows its hover row
    // again, and a later release without a press on the button is no click.
    m_nState = index >= 0 ? 1 : 0;
    m_nPressedIdx = -1;
    Invalidate(FALSE);
    if (clicked && m_arrSysMenuInfo[index].bEnabled) {
        // The strip is a child of the title bar, and the title bar a child of the dialog.
        CWnd* bar = GetParent();
        CWnd* dialog = bar ? bar->GetParent() : NULL;
        if (dialog && ::IsWindow(dialog->GetSafeHwnd())) {
            LPARAM pos = ((LPARAM)(WORD)point.y << 16) | (WORD)point.x;
            switch (m_arrSysMenuInfo[index].nCmd) {
            case 0:
                dialog->SendMessage(WM_SYSCOMMAND, SC_MINIMIZE, pos);
                break;
            case 1:
                dialog->SendMessage(WM_SYSCOMMAND, dialog->IsZoomed() ? SC_RESTORE : SC_MAXIMIZE, pos);
                break;
            case 2:
                // The dialog may be gone afterwards, this strip with it.
                dialog->SendMessage(WM_SYSCOMMAND, SC_CLOSE, pos);
                return;
            default:
                // Other values go out as a command identifier with lParam 0, the form a menu
                // choice has.
                dialog->SendMessage(WM_COMMAND, (WPARAM)(UINT)m_arrSysMenuInfo[index].nCmd, 0);
                break;
            }
        }
    }
    CWnd::OnLButtonUp(nFlags, point);
}
