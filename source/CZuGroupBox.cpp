// CZuGroupBox: the self-drawn group box frame and caption.
#include "CZuGroupBox.h"
#include "GlobalHelper.h"
#include <initializer_list>

// Draws a group box as lines around m_rcBox with a gap in the top line for the caption.
// PreSubclassWindow derives the rectangle, alignment, line style and picture flag from the
// window's styles; the setters change the fields afterwards, some of them repainting on request.
// WM_PAINT and WM_PRINTCLIENT both end in DoPaint, which measures the caption, works out the gap,
// has DrawFrame draw the lines and then puts the text into the gap.
IMPLEMENT_DYNAMIC(CZuGroupBox, CButton)

BEGIN_MESSAGE_MAP(CZuGroupBox, CButton)
    ON_WM_PAINT()
    ON_WM_PRINTCLIENT()
    ON_MESSAGE(WM_SETTEXT, OnSetText)
    ON_WM_CTLCOLOR_REFLECT()
END_MESSAGE_MAP()

CZuGroupBox::CZuGroupBox()
    : m_crBox1(::GetSysColor(COLOR_BTNSHADOW)),
      m_crBox2(::GetSysColor(COLOR_BTNHIGHLIGHT)),
      m_crDefault1(::GetSysColor(COLOR_BTNSHADOW)),
      m_crDefault2(::GetSysColor(COLOR_BTNHIGHLIGHT)),
      m_crBackground1(::GetSysColor(COLOR_BTNFACE)),
      m_crBackground2(::GetSysColor(COLOR_BTNFACE)),
      m_bPicture(false),
      m_nThickness(0),
      m_crText(0),
      m_pFont(NULL),
      m_nAlign(ZUGROUPBOX_LEFT),
      m_nOffsetX(8),
      m_nOffsetY(0),
      m_nStyle(ZUGROUPBOX_SINGLE),
      m_nExtendHeight(0) {}

CZuGroupBox::~CZuGroupBox() {
    if (m_hWnd && ::IsWindow(m_hWnd)) DestroyWindow();
    // Only the font made by SetFont is owned; the parent's font that DoPaint may use is never
    // stored here.
    delete m_pFont;
}

void CZuGroupBox::PreSubclassWindow() {
    GetWindowText(m_strText);
    const DWORD style = GetStyle();
    // BS_CENTER is BS_LEFT and BS_RIGHT together, so it serves as the mask for the whole
    // alignment; no bits or BS_LEFT alone means left.
    switch (style & BS_CENTER) {
    case BS_RIGHT: m_nAlign = ZUGROUPBOX_RIGHT; break;
    case BS_CENTER: m_nAlign = ZUGROUPBOX_CENTER; break;
    default: m_nAlign = ZUGROUPBOX_LEFT; break;
    }
    GetWindowRect(&m_rcBox);
    ScreenToClient(&m_rcBox);
    // The frame's right and bottom lines lie on the last column and row inside.
    m_rcBox.right -= 1;
    m_rcBox.bottom -= 1;
    // The window rectangle includes the borders of the extended styles, so each style that is set
    // takes its share off. With a client edge of 2 pixels the left side starts at -2 in client
    // coordinates, moves to 1 by the deflation of 3 and back to 0.
    const DWORD ex = GetExStyle();
    const int cxEdge = ::GetSystemMetrics(SM_CXEDGE), cyEdge = ::GetSystemMetrics(SM_CYEDGE);
    if (ex & WS_EX_DLGMODALFRAME) {
        m_rcBox.DeflateRect(2 * cxEdge, 2 * cyEdge);
        m_rcBox.left -= 1;
    }
    if (ex & WS_EX_CLIENTEDGE) {
        m_rcBox.DeflateRect(cxEdge + 1, cyEdge + 1);
        m_rcBox.left -= 1;
        if (ex & WS_EX_DLGMODALFRAME) m_rcBox.right += 1;
    }
    if (ex & WS_EX_STATICEDGE) {
        m_rcBox.DeflateRect(2 * ::GetSystemMetrics(SM_CXBORDER), 2 * ::GetSystemMetrics(SM_CYBORDER));
        m_rcBox.left -= 1;
    }
    m_nStyle = (style & BS_FLAT) ? ZUGROUPBOX_ETCHED : ZUGROUPBOX_SINGLE;
    m_bPicture = (style & (BS_ICON | BS_BITMAP)) != 0;
    CButton::PreSubclassWindow();
}

void CZuGroupBox::Redraw(bool redraw, BOOL erase) {
    if (redraw && m_hWnd && ::IsWindow(m_hWnd)) Invalidate(erase);
}

void CZuGroupBox::SetBoxColors(COLORREF c1, COLORREF c2, bool redraw) {
    // Zero selects the system colour read in the constructor. Black is also 0, so it cannot be set
    // here; the nearest is RGB(1, 1, 1).
    m_crBox1 = c1 ? c1 : m_crDefault1;
    m_crBox2 = c2 ? c2 : m_crDefault2;
    Redraw(redraw, FALSE);
}

void CZuGroupBox::GetBoxColors(COLORREF& c1, COLORREF& c2) const {
    c1 = m_crBox1;
    c2 = m_crBox2;
}

CZuGroupBox& CZuGroupBox::SetBackgroundColor(COLORREF color) { return SetBackgroundColor(color, color); }

CZuGroupBox& CZuGroupBox::SetBackgroundColor(COLORREF c1, COLORREF c2) {
    m_crBackground1 = c1;
    m_crBackground2 = c2;
    return *this;
}

void CZuGroupBox::SetTextColor(COLORREF color, bool redraw) {
    m_crText = color;
    Redraw(redraw, TRUE);
}

void CZuGroupBox::SetText(CString text, bool redraw) {
    m_strText = text;
    // This sends WM_SETTEXT, so OnSetText reads the same text back; the assignment above serves a
    // control that has no window yet.
    if (m_hWnd && ::IsWindow(m_hWnd)) CButton::SetWindowText(text);
    Redraw(redraw, TRUE);
}

void CZuGroupBox::SetFont(const LOGFONT* font) {
    delete m_pFont;
    m_pFont = NULL;
    if (!font) return;
    m_pFont = new CFont;
    // A failed creation ends in the same state as a null font, and DoPaint then asks the parent
    // for one.
    if (!m_pFont->CreateFontIndirect(font)) {
        delete m_pFont;
        m_pFont = NULL;
    }
}

void CZuGroupBox::SetTextAlign(int align) {
    m_nAlign = (align == ZUGROUPBOX_RIGHT || align == ZUGROUPBOX_CENTER) ? align : ZUGROUPBOX_LEFT;
}

void CZuGroupBox::SetTextOffset(int x, int y) {
    m_nOffsetX = x;
    m_nOffsetY = y;
}

void CZuGroupBox::SetLineStyle(int style) {
    const bool known = style == ZUGROUPBOX_SINGLE || style == ZUGROUPBOX_ETCHED || style == ZUGROUPBOX_DOUBLE ||
                       style == ZUGROUPBOX_FILLED;
    m_nStyle = known ? style : ZUGROUPBOX_ETCHED;
}

void CZuGroupBox::SetLineThickness(int thickness, bool redraw) {
    m_nThickness = thickness;
    Redraw(redraw, TRUE);
}

void CZuGroupBox::SetExtendHeight(int height, bool redraw) {
    m_nExtendHeight = height;
    Redraw(redraw, TRUE);
}

void CZuGroupBox::UpdateSurface() {
    if (!m_hWnd || !::IsWindow(m_hWnd)) return;
    RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    CWnd* parent = GetParent();
    if (!parent) return;
    CRect area;
    GetWindowRect(&area);
    parent->ScreenToClient(&area);
    // Frame and caption cover only their own pixels, so old ones stay visible until the background
    // is erased, here in the parent's area as well.
    parent->InvalidateRect(&area, TRUE);
    parent->UpdateWindow();
}

LRESULT CZuGroupBox::OnSetText(WPARAM wParam, LPARAM lParam) {
    // The window must store the new text before it is read back.
    Default();
    GetWindowText(m_strText);
    (void)wParam;
    (void)lParam;
    return 0;
}

HBRUSH CZuGroupBox::CtlColor(CDC*, UINT) {
    CWnd* parent = GetParent();
    if (parent) parent->Invalidate(TRUE);
    return NULL;
}

void CZuGroupBox::OnPaint() {
    CPaintDC dc(this);
    DoPaint(&dc);
}

void CZuGroupBox::OnPrintClient(CDC* pDC, UINT) { DoPaint(pDC); }

// Polyline through the points with the pen.
static void Path(CDC* pDC, CPen* pen, std::initializer_list<POINT> points) {
    CSelectGuard select(pDC, pen);
    // The first point is read unchecked, so the list must not be empty.
    const POINT* p = points.begin();
    pDC->MoveTo(p->x, p->y);
    for (++p; p != points.end(); ++p) pDC->LineTo(p->x, p->y);
}

// y is the height of the top line; tl and tr are the ends of the gap. The lines start at tl, run
// left, down, right and up, and come back to tr. Without a caption tl equals tr and the top line
// closes.
void CZuGroupBox::DrawFrame(CDC* pDC, int y, int tl, int tr) {
    const int L = m_rcBox.left, R = m_rcBox.right, B = m_rcBox.bottom + m_nExtendHeight, t = m_nThickness;
    if (m_nStyle == ZUGROUPBOX_FILLED) {
        CRect client;
        GetClientRect(&client);
        pDC->FillSolidRect(&client, m_crBackground1);
        return;
    }
    const BOOL enabled = IsWindowEnabled();
    LOGBRUSH brush1 = {BS_SOLID, enabled ? m_crBox1 : m_crDefault1, 0};
    LOGBRUSH brush2 = {BS_SOLID, enabled ? m_crBox2 : m_crDefault2, 0};
    CPen pen1, pen2;
    // A geometric pen is needed for a width of t, since a cosmetic one is 1 pixel wide.
    pen1.Attach(::ExtCreatePen(PS_GEOMETRIC | PS_SOLID | PS_ENDCAP_SQUARE, t, &brush1, 0, NULL));
    pen2.Attach(::ExtCreatePen(PS_GEOMETRIC | PS_SOLID | PS_ENDCAP_SQUARE, t, &brush2, 0, NULL));
    switch (m_nStyle) {
    case ZUGROUPBOX_ETCHED:
        // Two frames one thickness apart: with t = 1, L = 0, R = 100 and B = 50, pen1 draws the
        // sides at 0 and 99 and the bottom at 49, pen2 the sides at 1 and 100 and the bottom at
        // 50.
        Path(pDC, &pen1, {{tl, y}, {L, y}, {L, B - t}, {R - t, B - t}, {R - t, y}, {tr, y}});
        Path(pDC, &pen2, {{tl, y + t}, {L + t, y + t}, {L + t, B - 2 * t}});
        Path(pDC, &pen2, {{L + t, B}, {R, B}, {R, y + t}});
        Path(pDC, &pen2, {{R - 2 * t, y + t}, {tr, y + t}});
        break;
    case ZUGROUPBOX_DOUBLE:
        Path(pDC, &pen1, {{tl, y}, {L, y}, {L, B}, {R, B}, {R, y}, {tr, y}});
        Path(pDC, &pen2, {{tl, y - t}, {L - t, y - t}, {L - t, B + t}, {R + t, B + t}, {R + t, y - t}, {tr, y - t}});
        break;
    default:
        Path(pDC, &pen1, {{tl, y}, {L, y}, {L, B}, {R, B}, {R, y}, {tr, y}});
        break;
    }
}

void CZuGroupBox::DoPaint(CDC* pDC) {
    CSaveDCGuard saved(pDC);
    CString caption;
    if (!m_strText.IsEmpty()) caption.Format(L" %s ", m_strText.GetString());
    // Measured before the caption font is selected, so the top line's position follows the font
    // the DC came with; moving this below SelectObject would shift the frame. A blank stands in
    // for an empty caption to get a height.
    const int h0 = pDC->GetTextExtent(caption.IsEmpty() ? CString(L" ") : caption).cy;
    CFont* font = m_pFont;
    if (!font) {
        HWND parent = ::GetParent(m_hWnd);
        font = parent ? (CFont*)::SendMessageW(parent, WM_GETFONTEX, 0, 0) : NULL;
    }
    if (font && font->GetSafeHandle()) pDC->SelectObject(font);
    const CSize extent = pDC->GetTextExtent(caption);
    // The line runs through the middle of the caption: a top of 0 and a height of 16 give 7.
    const int y = m_rcBox.top + h0 / 2 - 1;
    // For a box from 0 to 200, an offset of 8 and a caption 40 wide, the gap is 8 to 48 on the
    // left, 152 to 192 on the right and 80 to 120 in the centre.
    int tl = m_rcBox.left + m_nOffsetX;
    if (m_nAlign == ZUGROUPBOX_RIGHT)
        tl = m_rcBox.right - m_nOffsetX - extent.cx;
    else if (m_nAlign == ZUGROUPBOX_CENTER)
        tl = (m_rcBox.Width() - extent.cx) / 2;
    const int tr = tl + extent.cx;
    DrawFrame(pDC, y, tl, tr);
    if (caption.IsEmpty() || m_bPicture) return;
    pDC->SetTextColor(m_crText);
    pDC->SetBkMode(TRANSPARENT);
    if (IsWindowEnabled()) {
        // With m_nOffsetY 0 the rectangle has no height: DT_VCENTER centres the text on y and
        // DT_NOCLIP lets it show outside. An offset of 4 raises the text by 2.
        CRect box(tl, y - m_nOffsetY, tr, y);
        pDC->DrawText(caption, &box, DT_SINGLELINE | DT_VCENTER | DT_NOCLIP);
    } else {
        // DrawState takes a top left corner, so half the text height is subtracted by hand.
        pDC->DrawState(CPoint(tl, y - extent.cy / 2), extent, caption, DST_PREFIXTEXT | DSS_DISABLED, TRUE, 0,
                       (CBrush*)NULL);
    }
}
