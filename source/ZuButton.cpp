// ZuButton: the four-frame skinned push button.
#include "ZuButton.h"
#include "GlobalHelper.h"
#include "ZuSkinMgr.h"
#include "WindowPlacement.h"
#include <afxgdiscope_.h>

IMPLEMENT_DYNAMIC(ZuButton, CButton)

UINT_PTR(WINAPI* ZuButton::s_pfnSetTimer)(HWND, UINT_PTR, UINT, TIMERPROC) = ::SetTimer;
// The repeat timer is started and stopped through this pair of pointers. Replace both together,
// since the ID one returns is handed to the other.
BOOL(WINAPI* ZuButton::s_pfnKillTimer)(HWND, UINT_PTR) = ::KillTimer;

BEGIN_MESSAGE_MAP(ZuButton, CButton)
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_MOUSEMOVE()
    ON_WM_MOUSELEAVE()
    ON_WM_TIMER()
    ON_MESSAGE(WM_SETTEXT, OnSetText)
    ON_WM_KILLFOCUS()
    ON_WM_ERASEBKGND()
    ON_WM_CAPTURECHANGED()
    ON_WM_CANCELMODE()
    ON_WM_ENABLE()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

namespace {

// Compares the last three characters without regard to case and without asking for a dot; a null
// path counts as empty and gives false.
bool EndsWithBmp(LPCTSTR path) {
    CString text(path ? path : L"");
    return text.GetLength() >= 3 && text.Right(3).CompareNoCase(L"bmp") == 0;
}

}  // namespace

// Until a bitmap is measured or a size is set, the frame is 32 by 19 pixels. The size (-1, -1)
// marks the bitmap as not yet measured, and magenta is the transparent colour.
ZuButton::ZuButton()
    : m_nTextX(0),
      m_nTextY(0),
      m_nButtonType(0),
      m_bAutoRepeat(FALSE),
      m_pBitmap(NULL),
      m_pBitmap2(NULL),
      m_pBitmapAlpha(NULL),
      m_bOwnBitmap(FALSE),
      m_bSharedBitmap(FALSE),
      m_nSharedGeneration(0),
      m_nRepeatTimer(0),
      m_nFrameWidth(32),
      m_nFrameHeight(19),
      m_bHover(FALSE),
      m_nAutoRepeatValue(0),
      m_bLookDisabled(FALSE),
      m_pSinkWnd(NULL),
      m_sizeBitmapFrame(-1, -1),
      m_crTextNormal(::GetSysColor(COLOR_BTNTEXT)),
      m_crTextPushed(::GetSysColor(COLOR_BTNTEXT)),
      m_crTextHover(::GetSysColor(COLOR_BTNTEXT)),
      m_crTextDisabled(::GetSysColor(COLOR_GRAYTEXT)),
      m_crMask(RGB(255, 0, 255)),
      m_bShowText(TRUE),
      m_pFont(NULL),
      m_pSharedPrepared(NULL) {}

ZuButton::~ZuButton() {
    // The window goes first so that no handler runs against a half-destroyed object.
    if (m_hWnd && ::IsWindow(m_hWnd)) DestroyWindow();
    FreeOwnBitmap();
    delete m_pFont;
    m_pFont = NULL;
    if (m_toolTip.m_hWnd) m_toolTip.DestroyWindow();
}

void ZuButton::PreSubclassWindow() {
    // Has to be read before BS_OWNERDRAW is added below. That style shares the low byte with the
    // button type, so a plain push button, type 0, would afterwards read as 0x0B.
    m_nButtonType = GetStyle() & 0xFF;
    CButton::PreSubclassWindow();
    ModifyStyle(0, BS_OWNERDRAW);
    // The caption is read past our own WM_SETTEXT handler, straight from the window.
    int length = ::GetWindowTextLengthW(m_hWnd);
    CString caption;
    ::GetWindowTextW(m_hWnd, caption.GetBuffer(length + 1), length + 1);
    caption.ReleaseBuffer();
    m_strText = caption;
    if (CreateToolTip()) {
        m_toolTip.AddTool(this, m_strText, NULL, 0);
        // Setting a maximum width also lets the tip break long text into several lines.
        m_toolTip.SendMessage(TTM_SETMAXTIPWIDTH, 0, 256);
        m_toolTip.SendMessage(TTM_ACTIVATE, TRUE, 0);
    }
}

// A tooltip is a top-level window, and a top-level window costs a window of the
// window system as well: most of a button's start-up. Until the tip is first asked to
// show, it waits as a message-only window, which holds its tool and text all the same.
BOOL ZuButton::CreateToolTip() {
    INITCOMMONCONTROLSEX init = {sizeof(init), ICC_WIN95_CLASSES};
    ::InitCommonControlsEx(&init);
    // The base class version is called by name because it accepts HWND_MESSAGE as the parent,
    // which makes the window message-only.
    BOOL created = m_toolTip.CWnd::CreateEx(0, TOOLTIPS_CLASSW, NULL, WS_POPUP, CW_USEDEFAULT, CW_USEDEFAULT,
                                            CW_USEDEFAULT, CW_USEDEFAULT, HWND_MESSAGE, NULL);
    // The parent is not the button here, so MFC must be told separately whose tip this is.
    if (created) m_toolTip.SetOwner(this);
    return created;
}

// The tip becomes the top-level window that Create(this) would have made: owned by
// the button's top-level window.
void ZuButton::PlaceToolTipOnDesktop() {
    HWND tip = m_toolTip.m_hWnd;
    // RelayEvent calls this for every event; once the tip is a child of the desktop there is
    // nothing left to do.
    if (!tip || ::GetAncestor(tip, GA_PARENT) == ::GetDesktopWindow()) return;
    ::SetParent(tip, NULL);
    ::SetWindowLongPtrW(tip, GWLP_HWNDPARENT, (LONG_PTR)::GetAncestor(m_hWnd, GA_ROOT));
}

// Ends the use of the present bitmap, whichever setter supplied it. One loaded by SetBitmapFile is
// deleted, one from SetBitmaps stays with its caller, and a skin bitmap is only let go. The
// setters call this first.
void ZuButton::FreeOwnBitmap() {
    if (m_bOwnBitmap) delete m_pBitmap;
    m_pBitmap = NULL;
    m_bOwnBitmap = FALSE;
    // The handle belongs to the skin manager; without the detach, the CBitmap would delete it when
    // destroyed.
    m_sharedBitmap.Detach();
    m_bSharedBitmap = FALSE;
    m_pSharedPrepared = NULL;
    // A new bitmap may get the handle value of the one just deleted.
    m_ownPrepared.Release();
}

// The four frames lie on top of each other, so a bitmap of 64 by 80 gives frames of 64 by 20. Rows
// left over by the division belong to no frame.
void ZuButton::MeasureFrames(HBITMAP bitmap) {
    CSize size = GlobalHelper::GetBitmapSize(bitmap);
    m_sizeBitmapFrame = CSize(size.cx, size.cy / 4);
    m_nFrameWidth = m_sizeBitmapFrame.cx;
    m_nFrameHeight = m_sizeBitmapFrame.cy;
}

// The old bitmap is gone even when this fails, which leaves the button without one.
BOOL ZuButton::SetSkinBitmap(LPCTSTR path) {
    FreeOwnBitmap();
    HBITMAP shared = g_skinMgr.GetSkinBitmap(path);
    if (!shared || !m_sharedBitmap.Attach(shared)) return FALSE;
    m_pBitmap = &m_sharedBitmap;
    m_bSharedBitmap = TRUE;
    m_strSharedPath = path;
    // CurrentBitmap compares this number to notice that the manager's bitmaps have changed and the
    // handle must be fetched again.
    m_nSharedGeneration = g_skinMgr.GetBitmapGeneration();
    MeasureFrames(shared);
    return TRUE;
}

// Drawing code must take the handle from here and not keep it, because a change of generation
// replaces it.
HBITMAP ZuButton::CurrentBitmap() {
    if (m_bSharedBitmap && m_nSharedGeneration != g_skinMgr.GetBitmapGeneration()) {
        // Detached rather than deleted, as the handle is not ours; Attach also needs an object
        // that holds nothing.
        m_sharedBitmap.Detach();
        m_sharedBitmap.Attach(g_skinMgr.GetSkinBitmap(m_strSharedPath));
        m_nSharedGeneration = g_skinMgr.GetBitmapGeneration();
        // The prepared form was made for the former handle, so PreparedBitmap has to ask for a new
        // one.
        m_pSharedPrepared = NULL;
    }
    return m_pBitmap ? (HBITMAP)m_pBitmap->GetSafeHandle() : NULL;
}

BOOL ZuButton::SetBitmapFile(LPCTSTR path) {
    FreeOwnBitmap();
    HBITMAP loaded = NULL;
    // The file ending picks the loader: "bmp" goes to the bitmap loader, any other ending to the
    // picture loader. A null path leaves loaded at NULL and fails below.
    if (path) loaded = EndsWithBmp(path) ? GlobalHelper::LoadBitmapPic(path) : GlobalHelper::LoadPictureEx(path);
    if (!loaded) return FALSE;
    m_pBitmap = new CBitmap;
    m_pBitmap->Attach(loaded);
    m_bOwnBitmap = TRUE;
    MeasureFrames(loaded);
    return TRUE;
}

// The bitmaps remain the caller's and must outlive their use by the button.
void ZuButton::SetBitmaps(CBitmap* bitmap, CBitmap* second) {
    FreeOwnBitmap();
    m_pBitmap = bitmap;
    m_pBitmap2 = second;
    if (m_hWnd) Invalidate(TRUE);
}

CSize ZuButton::GetWindowSize() {
    // -1 is the constructor's mark and 0 the result of measuring without a bitmap; both ask for a
    // new measurement, while any other width is kept.
    if (m_sizeBitmapFrame.cx == -1 || m_sizeBitmapFrame.cx == 0) {
        CSize size = m_pBitmap ? GlobalHelper::GetBitmapSize((HBITMAP)m_pBitmap->GetSafeHandle()) : CSize(0, 0);
        m_sizeBitmapFrame = CSize(size.cx, size.cy / 4);
    }
    m_nFrameWidth = m_sizeBitmapFrame.cx;
    m_nFrameHeight = m_sizeBitmapFrame.cy;
    return m_sizeBitmapFrame;
}

// Takes the frame size from the bitmap and applies it to the window at once.
void ZuButton::SetSize() {
    GetWindowSize();
    Resize();
}

// Only records the size; the window follows at the next Resize. A later GetWindowSize or SetSize
// without arguments puts the bitmap's frame size back.
void ZuButton::SetSize(int cx, int cy) {
    m_nFrameWidth = cx;
    m_nFrameHeight = cy;
}

void ZuButton::Resize() {
    // Without SWP_NOZORDER every resize would move the button to the top of the
    // child order, which is the dialog's tab order.
    if (m_hWnd && ::IsWindow(m_hWnd))
        WindowPlacement::Move(this, 0, 0, m_nFrameWidth, m_nFrameHeight, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void ZuButton::SetTextColor(COLORREF normal, COLORREF pushed, COLORREF hover, COLORREF disabled) {
    m_crTextNormal = normal;
    m_crTextPushed = pushed;
    m_crTextHover = hover;
    m_crTextDisabled = disabled;
}

void ZuButton::SetTextPosition(UINT x, UINT y) {
    m_nTextX = (int)x;
    m_nTextY = (int)y;
}

// Makes a font of its own from the description, so the caller may destroy pFont afterwards. NULL
// returns the button to the control's font.
void ZuButton::SetTextFont(CFont* pFont) {
    // A CFont that holds no font has no description to copy: it counts as NULL.
    if (!pFont || !pFont->GetSafeHandle()) {
        delete m_pFont;
        m_pFont = NULL;
        return;
    }
    LOGFONT lf;
    // If the description cannot be read, the font set before stays in use.
    if (!pFont->GetLogFont(&lf)) return;
    if (!m_pFont) m_pFont = new CFont;
    // The old font must be released first, since a CFont can take a new handle only when it holds
    // none.
    m_pFont->DeleteObject();
    m_pFont->CreateFontIndirect(&lf);
}

CFont* ZuButton::GetFontEx() const {
    if (m_pFont && m_pFont->GetSafeHandle()) return m_pFont;
    return GlobalHelper::GetControlFont(m_hWnd);
}

// The value acts as a second switch: OnLButtonDown tests it for nonzero, while the interval comes
// from ZUBUTTON_REPEAT_PERIOD.
void ZuButton::SetAutoRepeat(BOOL enable, int value) {
    m_bAutoRepeat = enable;
    m_nAutoRepeatValue = value;
}

void ZuButton::OnSetTipText(LPCTSTR text) {
    if (m_toolTip.m_hWnd) m_toolTip.UpdateTipText(text ? text : L"", this, 0);
}

// Hands the tip a copy of a mouse message, from which it decides when to show. The tip is moved to
// the desktop beforehand, as a message-only window cannot become visible.
void ZuButton::RelayEvent(UINT message, WPARAM wParam, LPARAM lParam) {
    if (!m_toolTip.m_hWnd) return;
    PlaceToolTipOnDesktop();
    MSG msg = {};
    msg.hwnd = m_hWnd;
    msg.message = message;
    msg.wParam = wParam;
    msg.lParam = lParam;
    msg.time = 0;
    // The cast to short restores the sign that LOWORD drops: 0xFFFB becomes -5, a point left of
    // the button.
    msg.pt.x = (short)LOWORD(lParam);
    msg.pt.y = (short)HIWORD(lParam);
    m_toolTip.SendMessage(TTM_RELAYEVENT, 0, (LPARAM)&msg);
}

void ZuButton::RefreshTipText() {
    if (!m_toolTip.m_hWnd) return;
    CString text;
    m_toolTip.GetText(text, this, 0);
    m_toolTip.UpdateTipText(text, this, 0);
}

void ZuButton::ShowTipWindow(CPoint pt) {
    RelayEvent(WM_MOUSEMOVE, 0, MAKELPARAM(pt.x, pt.y));
    if (!m_bHover) {
        RefreshTipText();
        m_bHover = TRUE;
    }
}

// Also ends the hover state, so the next painting no longer uses the hover frame.
void ZuButton::HideTipWindow() {
    if (m_toolTip.m_hWnd && m_toolTip.IsWindowVisible()) m_toolTip.ShowWindow(SW_HIDE);
    m_bHover = FALSE;
}

// The order decides: disabled beats hover and hover beats pressed. A pressed frame can therefore
// show only because OnLButtonDown clears m_bHover and OnMouseMove does not set it while the left
// button is held.
int ZuButton::CurrentFrame() const {
    if (!IsWindowEnabled() || m_bLookDisabled) return ZBF_DISABLED;
    if (m_bHover) return ZBF_HOVER;
    if (GetState() & BST_PUSHED) return ZBF_PRESSED;
    return ZBF_NORMAL;
}

// Follows the order of CurrentFrame, but m_bLookDisabled has no influence on the text.
COLORREF ZuButton::CurrentTextColor() const {
    if (!IsWindowEnabled()) return m_crTextDisabled;
    if (m_bHover) return m_crTextHover;
    if (GetState() & BST_PUSHED) return m_crTextPushed;
    return m_crTextNormal;
}

const ZuTransparentBitmap* ZuButton::PreparedBitmap() {
    // Comes first because it may renew the shared handle and clear m_pSharedPrepared, which is
    // tested below.
    HBITMAP bitmap = CurrentBitmap();
    if (!bitmap) return NULL;
    if (m_bSharedBitmap) {
        if (!m_pSharedPrepared || !m_pSharedPrepared->IsPreparedFor(bitmap, m_crMask))
            m_pSharedPrepared = g_skinMgr.GetTransparentBitmap(bitmap, m_crMask);
        return m_pSharedPrepared;
    }
    // Prepared once and reused until the bitmap or the mask colour changes. If that fails, NULL
    // sends DrawFrame to its plain blit.
    if (!m_ownPrepared.IsPreparedFor(bitmap, m_crMask) && !m_ownPrepared.Prepare(bitmap, m_crMask)) return NULL;
    return &m_ownPrepared;
}

void ZuButton::DrawFrame(CDC* pDC, CPoint at) {
    // The frame number picks the strip's row: with a height of 20, frame 2 starts at row 40.
    const int sourceY = CurrentFrame() * m_nFrameHeight;
    // CLR_INVALID stands for no mask colour; the frame is then copied whole.
    if (m_crMask != CLR_INVALID) {
        const ZuTransparentBitmap* prepared = PreparedBitmap();
        if (prepared && prepared->Draw(pDC, at.x, at.y, m_nFrameWidth, m_nFrameHeight, 0, sourceY)) return;
    }
    // Without a bitmap, or with a frame reaching past it, the blit of old does what
    // it always did.
    CDC memDC;
    VERIFY(memDC.CreateCompatibleDC(NULL));
    // Declared after memDC so that it is destroyed before it, while the DC still exists.
    CSelectGuard bitmapIn(&memDC, CurrentBitmap());
    if (m_crMask == CLR_INVALID)
        pDC->BitBlt(at.x, at.y, m_nFrameWidth, m_nFrameHeight, &memDC, 0, sourceY, SRCCOPY);
    else
        pDC->TransparentBlt(at.x, at.y, m_nFrameWidth, m_nFrameHeight, &memDC, 0, sourceY, m_nFrameWidth,
                            m_nFrameHeight, m_crMask);
}

void ZuButton::DrawCaption(CDC* pDC) {
    CBkModeGuard transparent(pDC, TRANSPARENT);
    CTextColorGuard color(pDC, CurrentTextColor());
    CSelectGuard font(pDC, GetFontEx());
    // From the text offset to the frame's far edges (not the item rectangle).
    CRect textRect(m_nTextX, m_nTextY, m_nFrameWidth, m_nFrameHeight);
    // DT_VCENTER takes effect only together with DT_SINGLELINE. The text is centred in what the
    // offset leaves: with width 32, an x of 10 moves the centre from 16 to 21.
    pDC->DrawText(m_strText, textRect, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
}

void ZuButton::DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) {
    ASSERT(lpDrawItemStruct != NULL);
    if (!lpDrawItemStruct) return;
    CDC* pDC = CDC::FromHandle(lpDrawItemStruct->hDC);
    if (!pDC) return;

    // A shaped button clips to its window region instead of the DC's clipping.
    CRgn windowRgn;
    // GetWindowRgn copies into an existing region, so an empty one is made first.
    windowRgn.CreateRectRgn(0, 0, 0, 0);
    CRect box;
    // A window without a region returns ERROR, which passes the first test. The region is then
    // still the empty one from above, and its box without width makes shaped false.
    BOOL shaped = GetWindowRgn(windowRgn) != NULLREGION && windowRgn.GetRgnBox(&box) != ERROR && box.Width() > 0 &&
                  box.Height() > 0;
    CClipGuard clip(shaped ? pDC : NULL, &windowRgn, RGN_COPY);

    // Only push-like types are painted (bit 1 set, or type 0).
    if (m_nButtonType != 0 && !(m_nButtonType & 2)) return;
    DrawFrame(pDC, CPoint(lpDrawItemStruct->rcItem.left, lpDrawItemStruct->rcItem.top));
    if (m_bShowText) DrawCaption(pDC);
}

// May be called at any time and repeatedly: the ID is set to 0, so a second call finds no timer to
// stop.
void ZuButton::StopRepeat() {
    if (m_nRepeatTimer && m_hWnd) s_pfnKillTimer(m_hWnd, m_nRepeatTimer);
    m_nRepeatTimer = 0;
}

void ZuButton::OnMouseMove(UINT nFlags, CPoint point) {
    const MSG* msg = GetCurrentMessage();
    // The tip gets the parameters of the message being handled; the handler's own arguments serve
    // only when there is none.
    RelayEvent(WM_MOUSEMOVE, msg ? msg->wParam : nFlags, msg ? msg->lParam : MAKELPARAM(point.x, point.y));
    // While the left button is held the hover state is not set, so the pressed frame stays
    // visible.
    if (!(nFlags & MK_LBUTTON)) {
        if (!m_bHover) RefreshTipText();
        m_bHover = TRUE;
    }
    // A request for WM_MOUSELEAVE is used up once the message is sent, so it is renewed with every
    // move.
    TRACKMOUSEEVENT tme = {sizeof(tme), TME_LEAVE, m_hWnd, 0};
    ::TrackMouseEvent(&tme);
    Invalidate(TRUE);
    Default();
}

void ZuButton::OnMouseLeave() {
    m_bHover = FALSE;
    Invalidate(TRUE);
    if (m_toolTip.m_hWnd && m_toolTip.IsWindowVisible()) m_toolTip.ShowWindow(SW_HIDE);
}

void ZuButton::OnLButtonDown(UINT /*nFlags*/, CPoint /*point*/) {
    // Hover would hide the pressed frame, see CurrentFrame.
    m_bHover = FALSE;
    Invalidate(TRUE);
    // Ends a timer left from an earlier press before a new one may start.
    StopRepeat();
    if (m_bAutoRepeat && m_nAutoRepeatValue && IsWindowEnabled())
        m_nRepeatTimer = s_pfnSetTimer(m_hWnd, ZUBUTTON_REPEAT_TIMER, ZUBUTTON_REPEAT_PERIOD, NULL);
    // The standard handling captures the mouse and sets the pushed state that CurrentFrame reads.
    Default();
}

void ZuButton::OnLButtonUp(UINT /*nFlags*/, CPoint /*point*/) {
    m_bHover = TRUE;
    // The sink hears of the release before the standard handling below raises the click; its fixed
    // parameters tell this message from a real mouse message.
    if (m_pSinkWnd && ::IsWindow(m_pSinkWnd->GetSafeHwnd()))
        m_pSinkWnd->SendMessage(WM_LBUTTONUP, ZUBUTTON_SINK_WPARAM, ZUBUTTON_SINK_LPARAM);
    Invalidate(TRUE);
    // Has to precede Default, which sends the click: if its handler ran a dialog, the timer would
    // go on posting clicks meanwhile.
    StopRepeat();
    Default();
}

// Each tick posts the parent the same BN_CLICKED command as a real click. A button disabled during
// the press stops its timer instead.
void ZuButton::OnTimer(UINT_PTR /*nIDEvent*/) {
    if (!IsWindowEnabled()) {
        StopRepeat();
        return;
    }
    HWND parent = ::GetParent(m_hWnd);
    if (parent && ::IsWindow(parent))
        ::PostMessageW(parent, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(), BN_CLICKED), (LPARAM)m_hWnd);
}

// The caption is kept in m_strText, which DrawCaption paints, and also becomes the tip. The
// message is not passed on, which is why PreSubclassWindow takes the first caption from the window
// itself.
LRESULT ZuButton::OnSetText(WPARAM /*wParam*/, LPARAM lParam) {
    m_strText = lParam ? (LPCTSTR)lParam : L"";
    OnSetTipText(m_strText);
    return 0;
}

// Without the focus the press is over, and the timer must not go on clicking.
void ZuButton::OnKillFocus(CWnd* /*pNewWnd*/) {
    StopRepeat();
    Default();
}

BOOL ZuButton::OnEraseBkgnd(CDC* /*pDC*/) {
    // Reports the background as erased, which avoids flicker before DrawItem paints the frame.
    return TRUE;
}

void ZuButton::OnCaptureChanged(CWnd* pWnd) {
    // The press ends when another window takes the mouse; the repeat goes with it.
    if (!pWnd || pWnd->m_hWnd != m_hWnd) StopRepeat();
    Default();
}

void ZuButton::OnCancelMode() {
    // The system cancels the press here, for instance when a dialog opens, and no button release
    // may follow to stop the timer.
    StopRepeat();
    Default();
}

void ZuButton::OnEnable(BOOL bEnable) {
    if (!bEnable) StopRepeat();
    Default();
}

void ZuButton::OnDestroy() {
    // Must happen while the window still exists, because StopRepeat needs m_hWnd to stop the
    // timer.
    StopRepeat();
    HideTipWindow();
    Default();
}
