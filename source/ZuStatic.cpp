// ZuStatic: multi-line static text over a transparent, solid or tiled background.
#include "ZuStatic.h"
#include "GlobalHelper.h"

// Draws static text line by line on a background that is transparent, a solid colour or a tiled
// bitmap. WM_SETTEXT stores the text in m_szText and recounts its lines; painting then fetches
// them one at a time through GetLine. In transparent mode nothing is painted behind the text, so a
// new text makes the parent repaint the area. With hot tracking on, mouse messages switch a hover
// state by means of mouse capture. The background bitmap is the caller's, the font a copy owned
// here.
IMPLEMENT_DYNAMIC(ZuStatic, CStatic)

CBitmap* ZuStatic::m_ClassBackgroundBm = NULL;
COLORREF ZuStatic::m_ClassDarkColor = 0;
COLORREF ZuStatic::m_ClassLightColor = 0;
COLORREF ZuStatic::m_ClassTextDarkColor = 0;
COLORREF ZuStatic::m_ClassTextLightColor = 0;

BEGIN_MESSAGE_MAP(ZuStatic, CStatic)
    ON_WM_PAINT()
    ON_WM_PRINTCLIENT()
    ON_WM_MOUSEMOVE()
    ON_WM_MOUSELEAVE()
    ON_MESSAGE(WM_SETTEXT, OnSetText)
END_MESSAGE_MAP()

namespace {

// Margin of the parent's area repainted around a transparent static.
const int kParentMargin = 3;
// Ascenders and descenders: the height of one line of the font.
const wchar_t kSampleText[] = L"ZjgiIPq";

// Shared by the class, not held per control: the next GetLine on any static overwrites the
// previous result, so copy it before calling again.
wchar_t s_lineBuffer[ZUSTATIC_LINE_MAX + 1];

}  // namespace

ZuStatic::ZuStatic()
    : m_nStyle(0),
      m_nBgMode(ZSB_TRANSPARENT),
      m_pBgBitmap(m_ClassBackgroundBm),
      m_crBackground(::GetSysColor(COLOR_BTNFACE)),
      m_crHighlight(::GetSysColor(COLOR_BTNHIGHLIGHT)),
      m_crShadow(::GetSysColor(COLOR_BTNSHADOW)),
      m_crDisabledText(::GetSysColor(COLOR_GRAYTEXT)),
      m_crText(::GetSysColor(COLOR_BTNTEXT)),
      m_pFont(NULL),
      m_bHover(FALSE),
      m_bHotTrack(FALSE),
      m_nLineCount(1) {
    m_szText[0] = 0;
}

ZuStatic::~ZuStatic() {
    if (m_hWnd && ::IsWindow(m_hWnd)) DestroyWindow();
    delete m_pFont;
}

void ZuStatic::PreSubclassWindow() {
    m_nStyle = GetStyle();
    // Without SS_NOTIFY a static lets mouse input through to its parent, and OnMouseMove would not
    // be called.
    ModifyStyle(0, SS_NOTIFY);
    CStatic::PreSubclassWindow();
    ::GetWindowTextW(m_hWnd, m_szText, ZUSTATIC_LINE_MAX + 1);
}

void ZuStatic::SetBackgroundTransparent() {
    m_nBgMode = ZSB_TRANSPARENT;
    if (m_hWnd) Invalidate(TRUE);
}

void ZuStatic::SetBackgroundColor(COLORREF color) {
    m_nBgMode = ZSB_COLOR;
    m_crBackground = color;
    if (m_hWnd) Invalidate(TRUE);
}

void ZuStatic::SetBackgroundBitmap(CBitmap* bitmap) {
    m_nBgMode = ZSB_BITMAP;
    m_pBgBitmap = bitmap;
}

// Copying leaves the caller free to delete its font; NULL or a failed creation makes GetFontEx
// fall back to GetControlFont. The underline is decided at this moment, so EnableHotTrack has to
// come first to have an effect on it.
void ZuStatic::SetTextFont(CFont* font) {
    delete m_pFont;
    m_pFont = NULL;
    if (!font || !font->GetSafeHandle()) return;
    LOGFONT lf = {};
    font->GetLogFont(&lf);
    if (m_bHotTrack) lf.lfUnderline = TRUE;
    m_pFont = new CFont;
    if (!m_pFont->CreateFontIndirect(&lf)) {
        delete m_pFont;
        m_pFont = NULL;
    }
}

CFont* ZuStatic::GetFontEx() const {
    if (m_pFont) return m_pFont;
    return GlobalHelper::GetControlFont(m_hWnd);
}

void ZuStatic::EnableHotTrack(BOOL enable) {
    m_bHotTrack = enable;
    if (m_hWnd) Invalidate(TRUE);
}

BOOL ZuStatic::EnableWindow(BOOL enable) {
    BOOL result = CStatic::EnableWindow(enable);
    Invalidate(TRUE);
    return result;
}

// Lines count from 0: for two lines ab and cd, GetLine(1) skips past the newline and copies cd. A
// negative n or one past the last line gives an empty string, and a long line is cut at
// ZUSTATIC_LINE_MAX.
LPCTSTR ZuStatic::GetLine(int n) {
    s_lineBuffer[0] = 0;
    const wchar_t* start = m_szText;
    for (int i = 0; i < n && start; ++i) {
        start = wcschr(start, L'\n');
        if (start) ++start;
    }
    if (!start || n < 0) return s_lineBuffer;
    size_t length = wcscspn(start, L"\n");
    if (length > ZUSTATIC_LINE_MAX) length = ZUSTATIC_LINE_MAX;
    wmemcpy(s_lineBuffer, start, length);
    s_lineBuffer[length] = 0;
    return s_lineBuffer;
}

// Makes the parent redraw what lies under the control, because in transparent mode the old text
// would otherwise stay beneath the new.
void ZuStatic::InvalidateAll() {
    if (!m_hWnd || !::IsWindow(m_hWnd)) return;
    HWND parent = ::GetParent(m_hWnd);
    if (!parent) return;
    CRect area;
    ::GetWindowRect(m_hWnd, &area);
    // Client coordinates of the parent, so that a parent with a caption or border
    // repaints the right place too.
    ::MapWindowPoints(NULL, parent, (LPPOINT)&area, 2);
    area.left -= kParentMargin;
    area.top -= kParentMargin;
    ::InvalidateRect(parent, &area, TRUE);
}

void ZuStatic::CountLines() {
    // An empty text still counts as one line, and a trailing newline adds an empty one.
    m_nLineCount = 1;
    for (const wchar_t* p = m_szText; *p; ++p)
        if (*p == L'\n') ++m_nLineCount;
}

LRESULT ZuStatic::OnSetText(WPARAM, LPARAM lParam) {
    const wchar_t* text = (const wchar_t*)lParam;
    // lstrcpynW cuts a long text and still terminates it.
    lstrcpynW(m_szText, text ? text : L"", ZUSTATIC_TEXT_MAX + 1);
    CountLines();
    if (IsWindowVisible()) {
        if (m_nBgMode == ZSB_TRANSPARENT)
            InvalidateAll();
        else
            Invalidate(TRUE);
    }
    return 0;
}

void ZuStatic::OnPaint() {
    CPaintDC dc(this);
    DoPaint(&dc);
}

void ZuStatic::OnPrintClient(CDC* pDC, UINT) { DoPaint(pDC); }

void ZuStatic::DoPaint(CDC* pDC) {
    // Read afresh, as alignment or border may have changed since the last paint.
    m_nStyle = GetStyle();
    CRect client;
    GetClientRect(&client);
    PaintBackground(pDC, client);
    PaintText(pDC, client);
}

void ZuStatic::DrawSunkenFrame(CDC* pDC, const CRect& client) {
    CPen shadow(PS_SOLID, 1, m_crShadow);
    CPen highlight(PS_SOLID, 1, m_crHighlight);
    const int right = client.right - 1, bottom = client.bottom - 1;
    {
        CSelectGuard pen(pDC, &shadow);
        pDC->MoveTo(0, bottom);
        pDC->LineTo(0, 0);
        pDC->LineTo(right, 0);
    }
    CSelectGuard pen(pDC, &highlight);
    pDC->MoveTo(right, 0);
    pDC->LineTo(right, bottom);
    // LineTo leaves out its end point, so going to -1 is what draws the pixel at x = 0.
    pDC->LineTo(-1, bottom);
}

void ZuStatic::PaintBackground(CDC* pDC, const CRect& client) {
    if (m_nBgMode == ZSB_BITMAP) {
        HBITMAP bitmap = m_pBgBitmap ? (HBITMAP)m_pBgBitmap->GetSafeHandle() : NULL;
        if (bitmap) {
            // Leaves a 1-pixel edge for the frame, which is drawn after this clip has ended.
            CRect inner(1, 1, client.right - 1, client.bottom - 1);
            CClipGuard clip(pDC, &inner);
            CRect tiles(client);
            GlobalHelper::FillRect(pDC, tiles, bitmap, 0);
        }
        DrawSunkenFrame(pDC, client);
    } else if (m_nBgMode == ZSB_COLOR) {
        pDC->FillSolidRect(&client, m_crBackground);
        if (m_nStyle & WS_BORDER) DrawSunkenFrame(pDC, client);
    }
}

void ZuStatic::PaintText(CDC* pDC, const CRect& client) {
    const int W = client.Width(), H = client.Height();
    CRect textClip(1, 1, m_nBgMode == ZSB_BITMAP ? W - 1 : W, m_nBgMode == ZSB_BITMAP ? H - 1 : H);
    CFont* font = GetFontEx();
    CSelectGuard fontGuard(pDC, font && font->GetSafeHandle() ? font : NULL);
    CBkModeGuard mode(pDC, TRANSPARENT);
    CClipGuard clip(pDC, &textClip);

    CSize sample = pDC->GetTextExtent(kSampleText, (int)wcslen(kSampleText));
    CRect window;
    GetWindowRect(&window);
    const BOOL enabled = IsWindowEnabled();
    int y = 0;
    for (int i = 0; i < m_nLineCount; ++i) {
        CString line = GetLine(i);
        CSize size = pDC->GetTextExtent(line, line.GetLength());
        int x = 2;
        // For W = 100 and a text 40 wide, centred gives x = 30 and right-aligned 58.
        switch (m_nStyle & 3) {
        case SS_CENTER: x = (W - size.cx) / 2; break;
        case SS_RIGHT: x = W - size.cx - 2; break;
        default: break;
        }
        // A single line is centred by the font's height: window 20, sample 16, y = 2. Several
        // lines start at y = 1 and advance by their height plus 2, so 16-pixel lines stand at 1,
        // 19 and 37.
        y = m_nLineCount == 1 ? (window.Height() - sample.cy) / 2 : y + 1;
        if (!enabled) {
            CTextColorGuard grey(pDC, m_crDisabledText);
            pDC->TextOut(x + 1, y + 1, line);
        }
        CTextColorGuard colour(pDC, m_crText);
        if (m_nLineCount == 1) {
            CRect box(x, y, W, H);
            pDC->DrawText(line, &box, DT_PATH_ELLIPSIS);
        } else {
            pDC->TextOut(x, y, line);
        }
        y += size.cy + 1;
    }
}

void ZuStatic::OnMouseMove(UINT nFlags, CPoint point) {
    if (m_bHotTrack) {
        // A leave request is used up once it fires, so it is renewed on each move.
        TRACKMOUSEEVENT track = {sizeof track, TME_HOVER | TME_LEAVE, m_hWnd, HOVER_DEFAULT};
        ::_TrackMouseEvent(&track);
        CRect client;
        GetClientRect(&client);
        if (!m_bHover) {
            m_bHover = TRUE;
            Invalidate(TRUE);
            // With the capture held, moves outside the control still arrive here, which lets the
            // test below notice that the mouse has left.
            SetCapture();
            ::SetCursor(::LoadCursorW(NULL, IDC_HAND));
        } else if (!client.PtInRect(point)) {
            m_bHover = FALSE;
            Invalidate(TRUE);
            ReleaseCapture();
        }
    }
    CStatic::OnMouseMove(nFlags, point);
}

void ZuStatic::OnMouseLeave() {
    m_bHover = FALSE;
    Invalidate(TRUE);
    ReleaseCapture();
}
