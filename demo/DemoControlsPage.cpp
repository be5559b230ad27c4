// The demo's controls page.
#include "DemoControlsPage.h"
#include "Screenshot.h"
#include <afxgdiscope_.h>

// Builds a captionless skinned pop-up whose controls are all made in code, and dresses them anew
// for each skin. CreatePage creates the window from an in-memory template; OnInitDialog runs
// inside that call and makes the controls, and only then does LoadSkin fetch colours and pictures.
// LoadSkin draws the remaining bitmaps itself and ends in ApplyLook, which hands everything to the
// controls. The bitmaps are members shared by LoadSkin and ApplyLook: three are borrowed from the
// skin manager, the others belong to the page. WriteScreenshot moves the page, shows it with its
// balloon, captures the screen and hides both again.
BEGIN_MESSAGE_MAP(DemoControlsPage, ZuSkinDialog)
    ON_WM_CTLCOLOR()
END_MESSAGE_MAP()

namespace {

// The ids count up from 0x8101. IDC_LABEL is shared by the labels, since no code looks one up by
// its id.
enum { IDC_CHUNKS = 0x8101, IDC_BITMAP_BAR, IDC_CAPACITY, IDC_SLIDER, IDC_SLIDER_EX, IDC_EDIT, IDC_ROUND_EDIT,
       IDC_TIME_EDIT, IDC_TIMER, IDC_LOG, IDC_STATUS, IDC_LABEL };

const int kWidth = 480, kHeight = 390;
const int kLeft = 110;  // controls start right of their labels

// An empty template: a captionless skinned pop-up whose controls are made in code.
std::vector<BYTE> PageTemplate() {
    // A vector of words keeps the 16-bit fields after the header aligned. The 18-byte header takes
    // nine zeroed words, so the item count and the position start at 0.
    std::vector<WORD> words(sizeof(DLGTEMPLATE) / 2, 0);
    DLGTEMPLATE* t = reinterpret_cast<DLGTEMPLATE*>(words.data());
    // No WS_CLIPCHILDREN: the transparent labels show the background painted under them.
    t->style = DS_SETFONT | WS_POPUP | WS_SYSMENU;
    // A placeholder in dialog units; CreatePage sets the real size in pixels.
    t->cx = 100, t->cy = 100;
    // DS_SETFONT makes the point size and the face name below a required part of the template, in
    // exactly this order.
    words.insert(words.end(), {0, 0, 0, 9});  // no menu, default class, no title, 9 points
    for (const wchar_t* c = L"Tahoma"; *c; ++c) words.push_back(*c);
    words.push_back(0);
    const BYTE* bytes = reinterpret_cast<const BYTE*>(words.data());
    // The size is in bytes: 9 header words, 4 fixed words, 6 letters and the terminator make 20
    // words, so 40 bytes.
    return std::vector<BYTE>(bytes, bytes + words.size() * 2);
}

// Scales each channel with integer division, which rounds down: 201 at 70 percent gives 140. The
// percentage must stay within 0 to 100 for the result to fit a channel.
COLORREF Darker(COLORREF c, int percent) {
    return RGB(GetRValue(c) * percent / 100, GetGValue(c) * percent / 100, GetBValue(c) * percent / 100);
}

// A screen bitmap of that size, drawn by the painter on a memory DC.
template <class Painter>
void DrawBitmap(CBitmap& bitmap, int width, int height, Painter paint) {
    // The bitmap is made compatible with the screen, not with the new memory DC, whose initial
    // one-pixel monochrome bitmap would give a monochrome result.
    CClientDC screen(NULL);
    // The same member is drawn again at each skin switch, and a CBitmap must be empty before it
    // can take a new handle.
    bitmap.DeleteObject();
    bitmap.CreateCompatibleBitmap(&screen, width, height);
    CDC dc;
    dc.CreateCompatibleDC(&screen);
    // Declared after the DC, so the guard is destroyed before it.
    CSelectGuard select(&dc, &bitmap);
    paint(dc);
}

}  // namespace

void DemoControlsPage::SharedBitmap::Borrow(HBITMAP bitmap) {
    // Detaching drops the earlier handle without deleting it, because it is only lent. A null
    // bitmap leaves the wrapper empty, which ApplyLook tests for.
    Detach();
    if (bitmap) Attach(bitmap);
}

DemoControlsPage::DemoControlsPage() : m_template(PageTemplate()) {}

std::vector<BYTE> DemoControlsPage::EmptyTemplate() { return PageTemplate(); }

DemoControlsPage::~DemoControlsPage() {
    // Destroying the window here, while the object is still a DemoControlsPage, lets this class's
    // PostNcDestroy run and unregister the page.
    if (CWnd::GetSafeHwnd()) DestroyWindow();
}

BOOL DemoControlsPage::CreatePage(CWnd* owner) {
    // The controls already exist when this call returns, so LoadSkin below can dress them. The
    // owner must not be null, as its rectangle is read further down.
    if (!CreateIndirect(reinterpret_cast<LPCDLGTEMPLATE>(m_template.data()), owner)) return FALSE;
    SetWindowText(L"Orvale Controls");
    // Paired with RemoveItem in PostNcDestroy. Registering applies no look by itself here, hence
    // the explicit LoadSkin that follows.
    g_skinMgr.AddItem(this);
    LoadSkin(g_skinMgr.GetCurrentSkinPath());
    CRect main;
    owner->GetWindowRect(&main);
    SetWindowPos(NULL, main.left + 40, main.top + 60, kWidth, kHeight, SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    ShowBalloon();
    return TRUE;
}

void DemoControlsPage::PostNcDestroy() {
    g_skinMgr.RemoveItem(this);
    ZuSkinDialog::PostNcDestroy();
}

BOOL DemoControlsPage::OnInitDialog() {
    ZuSkinDialog::OnInitDialog();
    CreateControls();
    return TRUE;
}

// Makes a plain static control that ends 6 pixels left of the control column: at x = 12 it is 110
// - 12 - 6 = 92 pixels wide. The stock font needs no clean-up, and the window goes with its
// parent.
void DemoControlsPage::Label(int id, const wchar_t* text, int x, int y) {
    HWND label = ::CreateWindowExW(0, L"Static", text, WS_CHILD | WS_VISIBLE, x, y, kLeft - x - 6, 16, CWnd::m_hWnd,
                                   (HMENU)(INT_PTR)id, NULL, NULL);
    ::SendMessageW(label, WM_SETFONT, (WPARAM)::GetStockObject(DEFAULT_GUI_FONT), 0);
}

void DemoControlsPage::CreateControls() {
    CRect area;
    GetChildrenRect(&area);
    // The width comes from the constants, 480 - 110 - 24 = 346, because the window still has its
    // template size at this point.
    int x = kLeft, y = area.top + 10, w = kWidth - kLeft - 24;
    // Creates one control at the running position and moves y down past it. x and y are captured
    // by reference, so the code below can steer the layout by changing them between calls.
    auto child = [&](CWnd& control, const wchar_t* cls, DWORD style, int id, int width, int height,
                     const wchar_t* label, const wchar_t* text = L"") {
        if (label) Label(IDC_LABEL, label, 12, y + 2);
        HWND hwnd = ::CreateWindowExW(0, cls, text, WS_CHILD | WS_VISIBLE | style, x, y, width, height, CWnd::m_hWnd,
                                      (HMENU)(INT_PTR)id, NULL, NULL);
        // The window exists before the C++ object is attached, so the object does not see the
        // messages sent during creation.
        control.SubclassWindow(hwnd);
        y += height + 8;
    };
    child(m_chunks, PROGRESS_CLASSW, 0, IDC_CHUNKS, w, 18, L"Progress");
    child(m_bitmapBar, PROGRESS_CLASSW, 0, IDC_BITMAP_BAR, w, 18, L"Bitmap bar");
    child(m_capacity, PROGRESS_CLASSW, 0, IDC_CAPACITY, w, 30, L"Capacity");
    child(m_status, PROGRESS_CLASSW, 0, IDC_STATUS, w, 22, L"Status text");
    child(m_slider, TRACKBAR_CLASSW, TBS_NOTICKS, IDC_SLIDER, w, 30, L"Position");
    child(m_sliderEx, TRACKBAR_CLASSW, TBS_NOTICKS, IDC_SLIDER_EX, w, 24, L"Volume");
    // Remembers the top of the row, because the first edit moves y down by 30 and the second must
    // sit beside it.
    int row = y;
    child(m_edit, L"Edit", ES_AUTOHSCROLL, IDC_EDIT, 110, 22, L"Edits", L"Plain edit");
    y = row;
    x += 120;
    child(m_roundEdit, L"Edit", ES_AUTOHSCROLL, IDC_ROUND_EDIT, 110, 22, NULL, L"Rounded edit");
    x = kLeft;
    child(m_timeEdit, L"Edit", ES_AUTOHSCROLL, IDC_TIME_EDIT, 80, 22, L"Time, timer");
    // Undoes the 22 + 8 pixels that the time edit added, which puts the timer in the same row.
    y -= 30;
    x += 120;
    child(m_timer, L"Static", 0, IDC_TIMER, 122, 23, NULL);
    x = kLeft;
    ::LoadLibraryW(L"riched20.dll");
    // This window class is registered by the library loaded just above, so the load has to come
    // first.
    child(m_log, RICHEDIT_CLASSW, ES_MULTILINE | ES_READONLY | WS_BORDER, IDC_LOG, w, 70, L"Log");

    m_chunks.SetRange(0, 100);
    m_chunks.SetPos(62);
    m_bitmapBar.SetRange(0, 100);
    m_bitmapBar.SetPos(45);
    m_capacity.SetTrickRange(650, 700, 800);
    m_capacity.SetUnitName(L"MB");
    m_capacity.SetUnitStep(100);
    m_capacity.SetPos(720);
    m_status.SetTrickRange(0, 100);
    m_status.SetPos(45);
    // The text is a fixed string and does not follow SetPos; keep its figure in step with the
    // position.
    m_status.SetStatusText(L"Copying: 45%");
    m_status.SetTextOffset(8, 4);
    m_slider.SetRange(0, 1000);
    m_slider.SetTimeRange(200.0);
    m_slider.SetPos(325);
    m_sliderEx.SetRange(0, 100);
    m_sliderEx.SetTrickRange(10);
    m_sliderEx.SetPos(70);
    m_roundEdit.SetCornerRadius(10, FALSE);
    // 3723 is 3600 + 2 * 60 + 3, so 1:02:03 in seconds, matching the first three values given to
    // the timer.
    m_timeEdit.SetTime(3723);
    m_timeEdit.InitEditArea();
    m_timer.SetTime(1, 2, 3, 45);
    m_log.AddStatusText(L"Copying 12 files\n", RGB(0, 0, 0));
    // Ends in a carriage return, so the next status line takes its place, as the balloon's text
    // explains.
    m_log.AddStatusText(L"File 7 of 12\r", RGB(0, 0, 160));
    m_log.AddStatusText(L"All files copied\n", RGB(0, 128, 0));
    m_log.AddProcessText(L"Done.", RGB(160, 0, 0), 1, 0, 0, 0, -1);
}

void DemoControlsPage::MakeLookBitmaps(COLORREF accent, COLORREF text) {
    const COLORREF groove = Darker(text, 60);
    // The media slider leaves magenta out; the lighter one draws every pixel.
    for (int solid = 0; solid < 2; ++solid) {
        // In the solid pass the surround has the groove's own colour, so no magenta is left to
        // show.
        COLORREF paper = solid ? groove : RGB(255, 0, 255);
        DrawBitmap(solid ? m_trackSolid : m_track, 30, 6, [&](CDC& dc) {
            dc.FillSolidRect(0, 0, 30, 6, paper);
            dc.FillSolidRect(2, 1, 26, 4, groove);
            dc.FillSolidRect(3, 2, 24, 2, RGB(250, 250, 250));
        });
        // The accent starts at x = 2 and y = 1 with height 4, the same inset as the groove in the
        // track, so the two line up at the left end.
        DrawBitmap(solid ? m_goneSolid : m_gone, 12, 6, [&](CDC& dc) {
            dc.FillSolidRect(0, 0, 12, 6, paper);
            dc.FillSolidRect(2, 1, 10, 4, accent);
        });
        DrawBitmap(solid ? m_thumbSolid : m_thumb, 11, 14, [&](CDC& dc) {
            // Only the outermost column on each side stays visible from this fill; the next one
            // covers the 9 pixels between them.
            dc.FillSolidRect(0, 0, 11, 14, solid ? Darker(accent, 70) : paper);
            dc.FillSolidRect(1, 0, 9, 14, Darker(accent, 70));
            dc.FillSolidRect(2, 1, 7, 12, accent);
        });
    }
    DrawBitmap(m_warning, 8, 30, [&](CDC& dc) { dc.FillSolidRect(0, 0, 8, 30, RGB(240, 170, 30)); });
    DrawBitmap(m_overflow, 8, 30, [&](CDC& dc) { dc.FillSolidRect(0, 0, 8, 30, RGB(210, 40, 30)); });
    // The digit strip: "0123456789:" in cells of 12 x 19, and its mask.
    CFont font;
    font.CreatePointFont(120, L"Tahoma");
    // Both strips go through this one lambda with the same font and cells, so each glyph lands in
    // the same place in the picture and in its mask.
    auto digits = [&](CDC& dc, COLORREF ink, COLORREF paper) {
        dc.FillSolidRect(0, 0, 132, 19, paper);
        CSelectGuard fontGuard(&dc, &font);
        CTextColorGuard colour(&dc, ink);
        CBkModeGuard mode(&dc, TRANSPARENT);
        for (int cell = 0; cell <= 10; ++cell) {
            wchar_t c = cell < 10 ? (wchar_t)(L'0' + cell) : L':';
            // Digit 7 takes x from 84 to 96. The colon is centred in only 4 pixels, 120 to 124,
            // and the rest of its cell stays paper.
            CRect rect(cell * 12, 0, cell * 12 + (cell < 10 ? 12 : 4), 19);
            dc.DrawText(&c, 1, &rect, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
        }
    };
    DrawBitmap(m_digits, 132, 19, [&](CDC& dc) { digits(dc, accent, RGB(0, 0, 0)); });
    DrawBitmap(m_digitMask, 132, 19, [&](CDC& dc) { digits(dc, RGB(0, 0, 0), RGB(255, 255, 255)); });
}

// The folder argument reaches only the base class. The pictures come from the skin manager's
// current path, so that must already name the new skin.
int DemoControlsPage::LoadSkin(const wchar_t* skinFolder) {
    int result = ZuSkinDialog::LoadSkin(skinFolder);
    ZuSkinInfo& skin = GetSkinInfo();
    m_textColor = (COLORREF)skin.GetInt(L"TextColor", (int)GetSysColor(COLOR_BTNTEXT));
    COLORREF accent = m_accentColor = (COLORREF)skin.GetInt(L"TitleColor", (int)m_textColor);
    m_faceColor = (COLORREF)skin.GetInt(L"BgColor", (int)GetSysColor(COLOR_BTNFACE));
    CString folder = g_skinMgr.GetCurrentSkinPath() + L"\\";
    m_background.Borrow(g_skinMgr.GetSkinBitmap(folder + L"background.bmp"));
    m_menuBar.Borrow(g_skinMgr.GetSkinBitmap(folder + L"menubar.bmp"));
    m_titleBar.Borrow(g_skinMgr.GetSkinBitmap(folder + L"TitleBar.bmp"));
    // Must come before ApplyLook, which passes these bitmaps to the controls.
    MakeLookBitmaps(accent, m_textColor);
    m_chunks.m_crFore = accent;
    m_chunks.m_crBackground = m_faceColor;
    if (CWnd::GetSafeHwnd()) ApplyLook();
    return result;
}

void DemoControlsPage::ApplyLook() {
    // A wrapper without a handle is passed on as NULL, so a control is not given an empty bitmap
    // object when the skin lacks the picture.
    CBitmap* background = m_background.GetSafeHandle() ? &m_background : NULL;
    CBitmap* menuBar = m_menuBar.GetSafeHandle() ? &m_menuBar : NULL;
    CBitmap* titleBar = m_titleBar.GetSafeHandle() ? &m_titleBar : NULL;
    m_chunks.Invalidate();
    m_bitmapBar.SetBackgroundBitmap(background);
    m_bitmapBar.SetForegroundBitmap(titleBar);
    // The menu bar's picture and splitters, and the title bar's as the fill.
    m_capacity.SetSkinInfo(&GetSkinInfo(), L"Menu", 1, 0);
    m_capacity.SetBackgroundBitmap(menuBar);
    m_capacity.SetForegroundBitmap(titleBar);
    m_capacity.SetNearOverflowForeground(&m_warning);
    m_capacity.SetOverflowForeground(&m_overflow);
    m_capacity.SetBorder(FALSE);
    m_capacity.SetTrickPenColor(m_textColor);
    m_capacity.SetTrickTextColor(m_textColor);
    m_capacity.Invalidate();
    m_status.SetSkinInfo(&GetSkinInfo(), L"Menu", 1, 0);
    m_status.SetBackgroundBitmap(menuBar);
    m_status.SetForegroundBitmap(titleBar);
    m_status.SetBorder(FALSE);
    m_status.SetTextColor(RGB(255, 255, 255));
    m_status.Invalidate();
    m_slider.SetBackgroundBitmap(background);
    m_slider.SetForegroundBitmap(&m_track);
    m_slider.SetGoneBitmap(&m_gone);
    m_slider.SetBlockBitmap(&m_thumb);
    m_slider.SetTextColor(m_textColor);
    m_slider.m_crDark = m_textColor;
    m_sliderEx.SetBackgroundBitmap(background);
    m_sliderEx.SetForegroundBitmap(&m_trackSolid);
    m_sliderEx.SetGoneBitmap(&m_goneSolid);
    m_sliderEx.SetBlockBitmap(&m_thumbSolid);
    m_sliderEx.SetTextColor(m_textColor);
    // The cast gives the list one element type; without it the type could not be deduced from
    // ZuEdit and ZuTimeEdit pointers.
    for (ZuEdit* edit : {&m_edit, &m_roundEdit, static_cast<ZuEdit*>(&m_timeEdit)}) {
        edit->SetBackColor(m_faceColor, FALSE);
        edit->SetBorderColor(m_accentColor, FALSE);
        edit->SetTextColor(m_textColor, TRUE);
    }
    m_timer.m_crDark = m_textColor;
    m_timer.SetNumberBitmaps(&m_digits, &m_digitMask);
    m_timer.SetBackgroundBitmap(titleBar);
    // Repaints the children with the page, since the transparent labels rely on the background
    // beneath them being drawn again.
    RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

void DemoControlsPage::ShowBalloon() {
    if (m_balloon.GetSafeHwnd()) m_balloon.DestroyWindow();
    // Over the log view, hanging below the page.
    CRect log;
    // The log's rectangle arrives in screen coordinates and is converted, so the anchor is
    // relative to the page: 40 pixels in from the log's left edge and 10 above its bottom.
    m_log.GetWindowRect(&log);
    ScreenToClient(&log);
    CPoint anchor(log.left + 40, log.bottom - 10);
    m_balloon.Create(L"Log", L"Status lines ending in a carriage return are overwritten by the next one.",
                     anchor, CBalloonHelp::unSHOW_CLOSE_BUTTON | CBalloonHelp::unSHOW_INNER_SHADOW, this, CString(),
                     0, ::LoadIconW(NULL, IDI_INFORMATION));
}

CString DemoControlsPage::WriteScreenshot(const CString& folder) {
    // At the top of the screen, where the balloon hangs below the log view.
    CRect window;
    GetWindowRect(&window);
    // The size arguments are ignored because of SWP_NOSIZE. The move precedes ShowBalloon, which
    // places the balloon from the log's position.
    SetWindowPos(&CWnd::wndTop, window.left, 0, 0, 0, SWP_NOSIZE | SWP_SHOWWINDOW);
    ShowBalloon();
    RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
    // The normal message loop does not run until this method returns, so messages still waiting,
    // paints among them, are dispatched here before the capture.
    MSG msg;
    while (PeekMessageW(&msg, NULL, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
    CRect area, balloon;
    GetWindowRect(&area);
    if (m_balloon.GetSafeHwnd()) {
        m_balloon.GetWindowRect(&balloon);
        // Widens the captured area to hold the balloon too, as it reaches beyond the page's own
        // rectangle.
        area.UnionRect(&area, &balloon);
    }
    CString path;
    path.Format(L"%s\\controls-%s.png", folder.GetString(), g_skinMgr.GetCurrentSkin().GetString());
    BOOL saved = SaveScreenPng(area, path);
    // Runs whether or not the file was saved, so the page is hidden in both cases.
    PutAway();
    return saved ? path : CString();
}

void DemoControlsPage::PutAway() {
    if (m_balloon.GetSafeHwnd()) m_balloon.DestroyWindow();
    ShowWindow(SW_HIDE);
}

HBRUSH DemoControlsPage::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor) {
    // Only static-type controls are handled here. The null brush leaves their background
    // unpainted, so the skin shows through; being a stock object, it must not be deleted.
    if (nCtlColor != CTLCOLOR_STATIC) return ZuSkinDialog::OnCtlColor(pDC, pWnd, nCtlColor);
    pDC->SetBkMode(TRANSPARENT);
    pDC->SetTextColor(m_textColor);
    return (HBRUSH)::GetStockObject(NULL_BRUSH);
}

// Escape hides the page; the main window ends the program.
void DemoControlsPage::OnCancel() { ShowWindow(SW_HIDE); }
