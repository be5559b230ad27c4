// CControlBar and CStatusBar: bars placed by their parent's RepositionBars, and the
// status bar's panes laid out over the status bar control's parts.
#include "afxext.h"
#include "afxwndimpl_.h"

#include <algorithm>

// Places bars along the edges of a parent window and manages the panes of a status bar.
// RepositionBars sends WM_SIZEPARENT with one shared layout record to each child in an ID range; a
// bar cuts its strip from the free rectangle in that record and adds its move to the deferred
// batch, and the leftover window gets the rest. The status bar supplies its own size for this
// through CalcFixedLayout. Its panes live in m_panes: changes of width or style run through
// UpdateParts, which sets the control's parts and then resends the texts through ShowPane.
IMPLEMENT_DYNAMIC(CControlBar, CWnd)
IMPLEMENT_DYNAMIC(CStatusBar, CControlBar)

// --- RepositionBars ---

void CWnd::RepositionBars(UINT nIDFirst, UINT nIDLast, UINT nIDLeftOver, UINT nFlag, LPRECT lpRectParam,
                          LPCRECT lpRectClient, BOOL bStretch) {
    AFX_SIZEPARENTPARAMS layout = {};
    layout.bStretch = bStretch;
    // reposNoPosLeftOver is a modifier that can accompany a mode, so it is masked off before
    // comparing.
    const bool query = (nFlag & ~reposNoPosLeftOver) == reposQuery;
    // A NULL batch makes the bars measure without moving. The 8 is only a starting size; the batch
    // grows as needed.
    layout.hDWP = query ? NULL : ::BeginDeferWindowPos(8);
    if (lpRectClient) layout.rect = *lpRectClient;
    else GetClientRect(&layout.rect);

    // Direct children only, in their order: the first bar takes the outermost edge.
    for (HWND child = ::GetWindow(m_hWnd, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
        UINT id = (UINT)::GetDlgCtrlID(child);
        // The leftover window is passed over even if its ID lies in the range, or it would be
        // asked to take an edge.
        if (id >= nIDFirst && id <= nIDLast && id != nIDLeftOver)
            ::SendMessageW(child, WM_SIZEPARENT, 0, (LPARAM)&layout);
    }

    if (query) {
        if (lpRectParam) {
            // A stretched query returns the area left free; an unstretched one returns the size
            // the bars need, as a rectangle at the origin.
            if (bStretch) *lpRectParam = layout.rect;
            else ::SetRect(lpRectParam, 0, 0, layout.sizeTotal.cx, layout.sizeTotal.cy);
        }
        return;
    }
    CRect rest(layout.rect);
    if ((nFlag & ~reposNoPosLeftOver) == reposExtra && lpRectParam) {
        // Here lpRectParam holds four margins, not a rectangle: 2, 2, 2, 2 turns (0, 0, 400, 300)
        // into (2, 2, 398, 298).
        rest.left += lpRectParam->left;
        rest.top += lpRectParam->top;
        rest.right -= lpRectParam->right;
        rest.bottom -= lpRectParam->bottom;
    }
    HWND leftOver = nIDLeftOver ? ::GetDlgItem(m_hWnd, (int)nIDLeftOver) : NULL;
    if (leftOver && !(nFlag & reposNoPosLeftOver) && layout.hDWP) {
        // The returned handle replaces the old one, as the batch may have moved. NULL means that
        // it failed and must not be ended, hence the test below.
        layout.hDWP = ::DeferWindowPos(layout.hDWP, leftOver, NULL, rest.left, rest.top, rest.Width(), rest.Height(),
                                       SWP_NOACTIVATE | SWP_NOZORDER);
    }
    if (layout.hDWP) ::EndDeferWindowPos(layout.hDWP);
}

// --- CControlBar ---

BEGIN_MESSAGE_MAP(CControlBar, CWnd)
    ON_MESSAGE(WM_SIZEPARENT, &CControlBar::OnSizeParent)
END_MESSAGE_MAP()

CSize CControlBar::CalcFixedLayout(BOOL bStretch, BOOL bHorz) {
    CRect rect;
    GetWindowRect(&rect);
    CSize size = rect.Size();
    if (bStretch) {
        // Large enough that OnSizeParent leaves the bar the full length of the free area.
        if (bHorz) size.cx = 32767;
        else size.cy = 32767;
    }
    return size;
}

// Takes the bar's edge of the free area, moving the bar there unless only asked.
LRESULT CControlBar::OnSizeParent(WPARAM, LPARAM lParam) {
    AFX_SIZEPARENTPARAMS* layout = reinterpret_cast<AFX_SIZEPARENTPARAMS*>(lParam);
    // A hidden bar takes no room.
    if (!layout || !(GetStyle() & WS_VISIBLE)) return 0;
    // Read from m_dwStyle because CreateEx keeps the alignment bits out of the window's own style.
    const DWORD align = m_dwStyle & CBRS_ALIGN_ANY;
    if (!align) return 0;
    const BOOL horz = (align & CBRS_ORIENT_HORZ) != 0;
    CSize size = CalcFixedLayout(layout->bStretch, horz);
    CRect free(layout->rect), bar(free);
    if (horz) {
        // Capped at what is left: a bar 20 high in a free area of 15 takes 15, so the free
        // rectangle does not turn inside out.
        size.cy = std::min<LONG>(size.cy, free.Height());
        if (size.cx < free.Width()) bar.right = bar.left + size.cx;
        if (align & CBRS_ALIGN_TOP) {
            bar.bottom = bar.top + size.cy;
            layout->rect.top += size.cy;
        } else {
            // With (0, 0, 400, 300) free, a stretched bottom bar 20 high gets (0, 280, 400, 300),
            // and the next bar sees a free bottom of 280.
            bar.top = bar.bottom - size.cy;
            layout->rect.bottom -= size.cy;
        }
        layout->sizeTotal.cy += size.cy;
        // Thickness adds up while length keeps the largest: bars of 300 x 20 and 200 x 30 need 300
        // x 50.
        layout->sizeTotal.cx = std::max<LONG>(layout->sizeTotal.cx, size.cx);
    } else {
        size.cx = std::min<LONG>(size.cx, free.Width());
        if (size.cy < free.Height()) bar.bottom = bar.top + size.cy;
        if (align & CBRS_ALIGN_LEFT) {
            bar.right = bar.left + size.cx;
            layout->rect.left += size.cx;
        } else {
            bar.left = bar.right - size.cx;
            layout->rect.right -= size.cx;
        }
        layout->sizeTotal.cx += size.cx;
        layout->sizeTotal.cy = std::max<LONG>(layout->sizeTotal.cy, size.cy);
    }
    if (layout->hDWP)
        layout->hDWP = ::DeferWindowPos(layout->hDWP, m_hWnd, NULL, bar.left, bar.top, bar.Width(), bar.Height(),
                                        SWP_NOACTIVATE | SWP_NOZORDER);
    return 0;
}

// --- CStatusBar ---

BEGIN_MESSAGE_MAP(CStatusBar, CControlBar)
    ON_WM_SIZE()
END_MESSAGE_MAP()

BOOL CStatusBar::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID) {
    return CreateEx(pParentWnd, 0, dwStyle, nID);
}

BOOL CStatusBar::CreateEx(CWnd* pParentWnd, DWORD dwCtrlStyle, DWORD dwStyle, UINT nID) {
    AfxInitControlClass(ICC_BAR_CLASSES);
    // The CBRS_ bits are kept in the object and removed from the window style below, where the
    // control would read them as styles of its own.
    m_dwStyle = dwStyle & CBRS_ALL;
    // The parent places the bar (RepositionBars): the control must not place itself.
    DWORD style = (dwStyle & ~CBRS_ALL) | dwCtrlStyle | CCS_NOPARENTALIGN | CCS_NOMOVEY | CCS_NODIVIDER | CCS_NORESIZE;
    // The grip is shown only when the parent has a sizing border.
    if (pParentWnd && (pParentWnd->GetStyle() & WS_THICKFRAME)) style |= SBARS_SIZEGRIP;
    return CWnd::Create(STATUSCLASSNAMEW, NULL, style, CRect(0, 0, 0, 0), pParentWnd, nID);
}

BOOL CStatusBar::SetIndicators(const UINT* lpIDArray, int nIDCount) {
    // The old panes go even when the arguments are then refused.
    m_panes.clear();
    if (nIDCount < 0 || (nIDCount > 0 && !lpIDArray)) return FALSE;
    HDC screen = ::GetDC(NULL);
    // Text is measured in the control's own font so that the widths fit what it draws; without
    // one, the default GUI font stands in.
    HGDIOBJ font = (HGDIOBJ)SendMessage(WM_GETFONT, 0, 0);
    HGDIOBJ old = ::SelectObject(screen, font ? font : ::GetStockObject(DEFAULT_GUI_FONT));
    BOOL result = TRUE;
    for (int i = 0; i < nIDCount; ++i) {
        Pane pane = {lpIDArray[i], SBPS_NORMAL, 0, CString()};
        if (pane.nID == ID_SEPARATOR) {
            // No text of its own: a quarter of the screen, the first one stretching.
            pane.cxText = ::GetSystemMetrics(SM_CXSCREEN) / 4;
            if (i == 0) pane.nStyle |= SBPS_STRETCH | SBPS_NOBORDERS;
        } else {
            if (!pane.strText.LoadString(pane.nID)) {
                TRACE(L"CStatusBar: no string for indicator %u\n", pane.nID);
                // Stops at the first missing string; the panes before it are kept and still laid
                // out below.
                result = FALSE;
                break;
            }
            SIZE extent = {};
            ::GetTextExtentPoint32W(screen, pane.strText, pane.strText.GetLength(), &extent);
            pane.cxText = extent.cx;
        }
        m_panes.push_back(pane);
    }
    ::SelectObject(screen, old);
    ::ReleaseDC(NULL, screen);
    UpdateParts();
    return result;
}

int CStatusBar::CommandToIndex(UINT nIDFind) const {
    for (size_t i = 0; i < m_panes.size(); ++i)
        if (m_panes[i].nID == nIDFind) return (int)i;
    return -1;
}

UINT CStatusBar::GetItemID(int nIndex) const { return IsPane(nIndex) ? m_panes[(size_t)nIndex].nID : 0; }

void CStatusBar::GetItemRect(int nIndex, LPRECT lpRect) const {
    ::SetRectEmpty(lpRect);
    if (IsPane(nIndex)) SendMessage(SB_GETRECT, nIndex, (LPARAM)lpRect);
}

void CStatusBar::GetPaneText(int nIndex, CString& rString) const {
    // Reads the stored text, so a disabled pane that shows nothing still returns its text.
    rString = IsPane(nIndex) ? m_panes[(size_t)nIndex].strText : CString();
}

CString CStatusBar::GetPaneText(int nIndex) const {
    CString text;
    GetPaneText(nIndex, text);
    return text;
}

BOOL CStatusBar::SetPaneText(int nIndex, LPCTSTR lpszNewText, BOOL bUpdate) {
    if (!IsPane(nIndex)) return FALSE;
    Pane& pane = m_panes[(size_t)nIndex];
    CString text = lpszNewText ? lpszNewText : L"";
    // Equal text needs no redraw, except in an owner-drawn pane, whose picture may depend on more
    // than the text.
    if (pane.strText == text && !(pane.nStyle & SBPS_OWNERDRAW)) return TRUE;
    pane.strText = text;
    ShowPane(nIndex);
    if (bUpdate) UpdateWindow();
    return TRUE;
}

void CStatusBar::GetPaneInfo(int nIndex, UINT& nID, UINT& nStyle, int& cxWidth) const {
    if (!IsPane(nIndex)) {
        nID = nStyle = 0;
        cxWidth = 0;
        return;
    }
    const Pane& pane = m_panes[(size_t)nIndex];
    nID = pane.nID;
    nStyle = pane.nStyle;
    cxWidth = pane.cxText;
}

void CStatusBar::SetPaneInfo(int nIndex, UINT nID, UINT nStyle, int cxWidth) {
    if (!IsPane(nIndex)) return;
    Pane& pane = m_panes[(size_t)nIndex];
    pane.nID = nID;
    pane.nStyle = nStyle;
    pane.cxText = cxWidth < 0 ? 0 : cxWidth;
    // One pane's width shifts the edges of those after it, so the whole layout is redone.
    UpdateParts();
}

UINT CStatusBar::GetPaneStyle(int nIndex) const { return IsPane(nIndex) ? m_panes[(size_t)nIndex].nStyle : 0; }

void CStatusBar::SetPaneStyle(int nIndex, UINT nStyle) {
    if (!IsPane(nIndex)) return;
    m_panes[(size_t)nIndex].nStyle = nStyle;
    UpdateParts();
}

// A disabled pane shows no text; an owner-drawn one hands its index to DrawItem.
void CStatusBar::ShowPane(int nIndex) {
    if (!m_hWnd) return;
    const Pane& pane = m_panes[(size_t)nIndex];
    const UINT kinds = pane.nStyle & (SBT_NOBORDERS | SBT_POPOUT | SBT_OWNERDRAW);
    LPCTSTR text = (pane.nStyle & SBPS_DISABLED) ? L"" : pane.strText.GetString();
    if (pane.nStyle & SBT_OWNERDRAW) text = (LPCTSTR)(ULONG_PTR)(UINT)nIndex;
    // The low byte holds the pane and the bits above it the drawing kind: pane 2 with
    // SBT_NOBORDERS (0x0100) gives 0x0102.
    SendMessage(SB_SETTEXTW, (WPARAM)((nIndex & 0xFF) | kinds), (LPARAM)text);
}

// The right edge of each part: its text width with the borders and spacing of the
// control, the stretching pane taking what the width leaves.
void CStatusBar::UpdateParts() {
    if (!m_hWnd) return;
    int borders[3] = {0, 0, 0};
    SendMessage(SB_GETBORDERS, 0, (LPARAM)borders);
    CRect client;
    GetClientRect(&client);
    const int grip = (GetStyle() & SBARS_SIZEGRIP) ? ::GetSystemMetrics(SM_CXVSCROLL) : 0;
    // The control reports its horizontal border, vertical border and the gap between parts, in
    // that order; 0, 2, 2 makes 2 extra pixels per pane.
    const int per = 2 * borders[0] + borders[2];
    int fixed = 0, stretch = -1;
    for (size_t i = 0; i < m_panes.size(); ++i) {
        // Only the first stretching pane stretches; later ones keep their text width like fixed
        // panes.
        if ((m_panes[i].nStyle & SBPS_STRETCH) && stretch < 0) stretch = (int)i;
        else fixed += m_panes[i].cxText + per;
    }
    // Client 500, grip 17, 2 extra per pane, and fixed texts of 60 and 40 after the stretching
    // pane: fixed is 104 and spare 377. The widths 379, 62 and 42 give edges 379, 441 and 483,
    // which ends just before the grip.
    const int spare = client.Width() - grip - fixed - per;
    std::vector<int> edges(m_panes.size());
    int x = 0;
    for (size_t i = 0; i < m_panes.size(); ++i) {
        // The stretching pane does not shrink below its own text width; in a narrow window the
        // panes after it run off the right side instead.
        int width = (int)i == stretch ? std::max(spare, m_panes[i].cxText) + per : m_panes[i].cxText + per;
        x += width;
        edges[i] = x;
    }
    if (!edges.empty()) SendMessage(SB_SETPARTS, edges.size(), (LPARAM)edges.data());
    // Sent after the parts are set, since a text can only go to a part that exists.
    for (int i = 0; i < (int)m_panes.size(); ++i) ShowPane(i);
}

CSize CStatusBar::CalcFixedLayout(BOOL bStretch, BOOL bHorz) {
    (void)bHorz;
    int borders[3] = {0, 0, 0};
    SendMessage(SB_GETBORDERS, 0, (LPARAM)borders);
    const int text = AfxTextHeightOf(m_hWnd, DEFAULT_GUI_FONT);
    // The text, the control's borders above and below it, and the edges of a pane.
    const int height = text + 2 * borders[1] + 2 * ::GetSystemMetrics(SM_CYEDGE);
    CRect rect;
    GetWindowRect(&rect);
    // With text 13 high, a vertical border of 2 and an edge of 2, the height is 13 + 4 + 4 = 21.
    return CSize(bStretch ? 32767 : rect.Width(), height);
}

void CStatusBar::OnSize(UINT nType, int cx, int cy) {
    // The control handles its new size first; the parts are then computed from the resulting
    // client width.
    Default();
    (void)nType;
    (void)cx;
    (void)cy;
    UpdateParts();
}

// Draws nothing by default; a derived class overrides it for panes with SBPS_OWNERDRAW.
void CStatusBar::DrawItem(LPDRAWITEMSTRUCT) {}

BOOL CStatusBar::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    // The control sends WM_DRAWITEM to its parent, and this is where the message comes back to the
    // bar.
    return AfxReflectDrawItem(this, message, wParam, lParam, pResult);
}
