// ZuStatusBarCtrlEx: the self-painted status bar with progress fill and text items.
#include "ZuStatusBarCtrlEx.h"
#include "GlobalHelper.h"
#include "ZuMemDC.h"
#include "ZuSkinMgr.h"

// Paints a whole status bar itself: background colour, picture, progress fill and then a row of
// text items. The range, position and colour setters and the two text messages change stored state
// and ask for a repaint through Redraw; DoPaint builds the result in a memory context. m_texts
// holds the strings and can change length, while m_items is a fixed array with the bold flag and
// colour under the same index. The foreground bitmap is the caller's.
IMPLEMENT_DYNAMIC(ZuStatusBarCtrlEx, ZuPicture)

BEGIN_MESSAGE_MAP(ZuStatusBarCtrlEx, ZuPicture)
    ON_WM_PAINT()
    ON_WM_PRINTCLIENT()
    ON_WM_ERASEBKGND()
    ON_MESSAGE(WM_SETTEXT, OnSetText)
    ON_MESSAGE(WM_STATUSBAR_SETITEMTEXT, OnSetItemText)
END_MESSAGE_MAP()

namespace {
const int kInitialSlots = 5;
const int kTextLeft = 5;
const int kTileLeft = 2;
}  // namespace

ZuStatusBarCtrlEx::ZuStatusBarCtrlEx()
    : m_nLower(0),
      m_nUpper(0),
      m_nPos(0),
      m_pForeground(NULL),
      m_crHighlight(::GetSysColor(COLOR_BTNHIGHLIGHT)),
      m_crShadow(::GetSysColor(COLOR_BTNSHADOW)),
      m_crBackground(::GetSysColor(COLOR_BTNFACE)),
      m_crFore(::GetSysColor(COLOR_HIGHLIGHT)),
      m_pFont(NULL) {
    // The empty slots let SetText work for indexes 0 to 4 before SetTotalTextCount is called.
    for (int i = 0; i < kInitialSlots; ++i) m_texts.Add(L"");
    // The value -1 stands for no colour of its own; DrawProgressText then keeps the standard one.
    const COLORREF colour = ZuSkinMgr::m_bForOstrel ? RGB(255, 255, 255) : (COLORREF)-1;
    for (ZuStatusBarItem& item : m_items) item = {FALSE, colour};
}

ZuStatusBarCtrlEx::~ZuStatusBarCtrlEx() { delete m_pFont; }

void ZuStatusBarCtrlEx::Redraw() {
    // Lets the setters be called before the window exists.
    if (m_hWnd && ::IsWindow(m_hWnd)) Invalidate(TRUE);
}

void ZuStatusBarCtrlEx::SetRange(short low, short high) {
    m_nLower = low;
    m_nUpper = high;
    Redraw();
}

void ZuStatusBarCtrlEx::SetPos(short pos) {
    m_nPos = pos;
    Redraw();
}

void ZuStatusBarCtrlEx::SetForegroundBitmap(CBitmap* bitmap) {
    m_pForeground = bitmap;
    Redraw();
}

void ZuStatusBarCtrlEx::SetBgColor(COLORREF color) {
    m_crBackground = color;
    Redraw();
}

void ZuStatusBarCtrlEx::SetForeColor(COLORREF color) {
    m_crFore = color;
    Redraw();
}

// A count out of range changes nothing. Otherwise the texts are emptied, but bold flags and
// colours in m_items stay until SetText replaces them.
BOOL ZuStatusBarCtrlEx::SetTotalTextCount(int n) {
    if (n < 0 || n > ZUSTATUSBAR_MAX_ITEMS) return FALSE;
    m_texts.RemoveAll();
    for (int i = 0; i < n; ++i) m_texts.Add(L"");
    return TRUE;
}

BOOL ZuStatusBarCtrlEx::SetText(int index, LPCTSTR text, BOOL redraw, BOOL bold, COLORREF colour) {
    if (index < 0 || index >= m_texts.GetSize() || index >= ZUSTATUSBAR_MAX_ITEMS) return FALSE;
    m_texts[index] = text ? text : L"";
    m_items[index] = {bold, colour};
    if (redraw) Redraw();
    return TRUE;
}

CString ZuStatusBarCtrlEx::GetText(int index) const {
    if (index < 0 || index >= m_texts.GetSize()) return CString();
    return m_texts[index];
}

void ZuStatusBarCtrlEx::SetTextFont(CFont* font) {
    delete m_pFont;
    m_pFont = NULL;
    if (!font || !font->GetSafeHandle()) return;
    LOGFONT lf = {};
    font->GetLogFont(&lf);
    m_pFont = new CFont;
    m_pFont->CreateFontIndirect(&lf);
}

CFont* ZuStatusBarCtrlEx::GetFontEx() const { return GlobalHelper::GetControlFont(m_hWnd); }

LRESULT ZuStatusBarCtrlEx::OnSetText(WPARAM, LPARAM lParam) {
    CString text = lParam ? (LPCTSTR)lParam : L"";
    if (m_texts.GetSize() == 0) {
        m_texts.Add(text);
    } else {
        // The new text takes the first slot and the others are emptied but kept, so item indexes
        // stay valid.
        m_texts[0] = text;
        for (INT_PTR i = 1; i < m_texts.GetSize(); ++i) m_texts[i].Empty();
    }
    Redraw();
    return 0;
}

LRESULT ZuStatusBarCtrlEx::OnSetItemText(WPARAM wParam, LPARAM lParam) {
    // The unsigned comparison also refuses negative indexes. Just the text changes here; the
    // item's bold flag and colour stay.
    if ((UINT_PTR)wParam < (UINT_PTR)m_texts.GetSize()) {
        m_texts[(INT_PTR)wParam] = lParam ? (LPCTSTR)lParam : L"";
        Redraw();
    }
    return 0;
}

// DoPaint covers the client area, so erasing first would only add flicker.
BOOL ZuStatusBarCtrlEx::OnEraseBkgnd(CDC*) { return TRUE; }

void ZuStatusBarCtrlEx::OnPaint() {
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    DoPaint(&dc, client);
}

void ZuStatusBarCtrlEx::OnPrintClient(CDC* pDC, UINT) {
    CRect client;
    GetClientRect(&client);
    DoPaint(pDC, client);
}

int ZuStatusBarCtrlEx::FillWidth(int width) const {
    if (m_nUpper == m_nLower) return 0;
    // Range 0 to 100, position 50 and width 204 give 0.5 * 200 = 100. The position is not clamped,
    // so one below the range gives a negative result, which the minimum tests in DrawFill turn
    // away.
    double share = (double)(m_nPos - m_nLower) / (double)(m_nUpper - m_nLower);
    return (int)(share * (width - 4));
}

void ZuStatusBarCtrlEx::DrawPicture(CDC* pDC, const CRect& client) {
    if (!m_hPicture) return;
    if (m_nBgMode == ZPM_STRETCH || m_nBgMode == ZPM_TILE) {
        DrawFace(pDC, client, m_hPicture, m_nBgMode, m_nHSplit, m_nVSplit);
        return;
    }
    // Any other mode tiles here too, unlike the plain picture.
    CRect area(client);
    GlobalHelper::FillRect(pDC, area, m_hPicture, 0);
}

void ZuStatusBarCtrlEx::DrawFill(CDC* pDC, const CRect& client) {
    const int W = client.Width(), H = client.Height();
    const int fill = FillWidth(W);
    if (m_nUpper == m_nLower) return;
    HBITMAP tile = m_pForeground ? (HBITMAP)m_pForeground->GetSafeHandle() : NULL;
    if (tile) {
        CSize size = GlobalHelper::GetBitmapSize(tile);
        // A tile of no width would keep the loop below from ending.
        if (fill <= 2 || size.cx <= 0) return;
        const int y0 = H > size.cy ? (H - size.cy) / 2 : 0;
        CDC source;
        source.CreateCompatibleDC(pDC);
        CSelectGuard sel(&source, (HGDIOBJ)tile);
        // The last tile is not cut: with fill 40 and tiles 16 wide they start at 2, 18 and 34, and
        // the last reaches x = 49.
        for (int x = kTileLeft; x < fill; x += size.cx) pDC->BitBlt(x, y0, size.cx, size.cy, &source, 0, 0, SRCCOPY);
        return;
    }
    if (ZuSkinMgr::m_bForOstrel || fill <= 1) return;
    // Blocks follow the height of the bar: at H = 20 they start at x = 1, 19, 37 and so on, each
    // with 17 filled columns and one for the shadow line. A step of 0 or less would never reach
    // fill, hence the test.
    const int chunk = H - 2;
    if (chunk <= 0) return;
    CPen highlight(PS_SOLID, 1, m_crHighlight), shadow(PS_SOLID, 1, m_crShadow);
    for (int x = 1; x < fill; x += chunk) {
        CRect body(x, 1, x + chunk - 1, H - 2);
        pDC->FillSolidRect(&body, m_crFore);
        {
            CSelectGuard pen(pDC, &highlight);
            pDC->MoveTo(x, H - 2);
            pDC->LineTo(x, 1);
            pDC->LineTo(x + chunk - 1, 1);
        }
        CSelectGuard pen(pDC, &shadow);
        // Continues from the point where the highlight line ended; changing the pen does not move
        // it.
        pDC->LineTo(x + chunk - 1, H - 2);
        pDC->LineTo(x, H - 2);
    }
}

void ZuStatusBarCtrlEx::DoPaint(CDC* pDC, const CRect& client) {
    ZuMemDC mem(pDC);
    mem.FillSolidRect(&client, m_crBackground);
    // DrawProgressText reads this colour back from the context as its standard text colour.
    CTextColorGuard fore(&mem, m_crFore);
    DrawPicture(&mem, client);
    DrawFill(&mem, client);
    CBkModeGuard mode(&mem, TRANSPARENT);
    DrawProgressText(&mem, client);
}

void ZuStatusBarCtrlEx::DrawProgressText(CDC* pDC, const CRect& rect) {
    const COLORREF standard = pDC->GetTextColor();
    int x = kTextLeft;
    for (INT_PTR i = 0; i < m_texts.GetSize(); ++i) {
        pDC->SetTextColor(standard);
        const CString& text = m_texts[i];
        // An empty slot takes no room, so the next text moves up.
        if (text.IsEmpty()) continue;
        // Measured in the font the context holds before the item's font is chosen.
        const int width = pDC->GetTextExtent(text).cx;
        const BOOL overflows = x + width > rect.Width();
        const ZuStatusBarItem item = i < ZUSTATUSBAR_MAX_ITEMS ? m_items[i] : ZuStatusBarItem{FALSE, (COLORREF)-1};
        CFont* font = GetFontEx();
        // Declared before fontGuard, so the guard puts the old font back before this one is
        // deleted.
        CFont bold;
        if (item.bBold && font && font->GetSafeHandle()) {
            LOGFONT lf = {};
            font->GetLogFont(&lf);
            lf.lfWeight = FW_BOLD;
            if (bold.CreateFontIndirect(&lf)) font = &bold;
        }
        CSelectGuard fontGuard(pDC, font && font->GetSafeHandle() ? font : NULL);
        if (item.crText != (COLORREF)-1) pDC->SetTextColor(item.crText);
        CRect box(rect.left + x, rect.top, rect.right, rect.bottom);
        pDC->DrawText(text, &box, DT_SINGLELINE | DT_VCENTER | (overflows ? DT_END_ELLIPSIS : 0));
        x = x + width - kTextLeft;
    }
    pDC->SetTextColor(standard);
}
