// CBalloonHelp: the help balloon and its shared thread hooks.
#include "CBalloonHelp.h"
#include <afxgdiscope_.h>
#include <shellapi.h>
#include <algorithm>
#include <map>
#include <mutex>
#include <vector>

// Shows a tooltip-like popup with an optional icon, title, text and close button, whose tail
// points at an anchor. Create makes the window; PositionWindow then measures the content, has
// ComputeLayout place body and tail, and cuts the window to that outline, which the non-client
// painting later frames. Requests to close come from the timer, clicks, messages and the thread's
// mouse and keyboard hooks, and meet in HideBalloon, which destroys the window. A balloon made by
// LaunchBalloon is deleted along with its window, so its members must not be touched once
// HideBalloon has returned.
IMPLEMENT_DYNAMIC(CBalloonHelp, CWnd)

unsigned short CBalloonHelp::s_ClassAtom = 0;
// Stays 0 when the shadowed class could not be registered; GetClassAtom then falls back to the
// plain class.
unsigned short CBalloonHelp::s_ClassAtomShadowed = 0;
// The URL is opened and the cursor read through these two pointers, so assigning another function
// of the same signature redirects the calls of every balloon.
HINSTANCE(WINAPI* CBalloonHelp::s_pfnShellExecute)(HWND, LPCWSTR, LPCWSTR, LPCWSTR, LPCWSTR, INT) = ::ShellExecuteW;
BOOL(WINAPI* CBalloonHelp::s_pfnGetCursorPos)(LPPOINT) = ::GetCursorPos;

BEGIN_MESSAGE_MAP(CBalloonHelp, CWnd)
    ON_WM_ERASEBKGND()
    ON_WM_PAINT()
    ON_WM_NCPAINT()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_MOUSEMOVE()
    ON_WM_NCCALCSIZE()
    ON_WM_NCHITTEST()
    ON_WM_TIMER()
    ON_WM_DESTROY()
    ON_WM_CLOSE()
    ON_WM_SHOWWINDOW()
    ON_MESSAGE(WM_PRINT, OnPrint)
    ON_MESSAGE(WM_PRINTCLIENT, OnPrintClient)
    ON_MESSAGE(WM_HIDETIPS, OnHideTips)
END_MESSAGE_MAP()

namespace {

const UINT_PTR kCloseTimer = 1;
// Marks in m_uCloseState that the left button went down on the close button and is not up yet. It
// shares the field with the DFCS state last drawn, so OnMouseMove takes it out before comparing
// states.
const UINT kPushed = 0x0200;
// If one of these options is set, Create takes the mouse capture, provided no window of the thread
// holds it.
const unsigned int kButtonUpFlags = 0x0007;
const int kCornerEllipse = 24;
const DWORD kFadeTime = 200;
// DrawText formats of the title and the content, measuring and drawing.
const UINT kTitleMeasure = DT_CALCRECT | DT_NOPREFIX | DT_EXPANDTABS | DT_SINGLELINE;
// Measuring and drawing must agree on prefix, tab and line-break flags, or the text would not fit
// the space that was measured for it.
const UINT kTitleDraw = DT_NOPREFIX | DT_EXPANDTABS | DT_SINGLELINE | DT_CENTER;
const UINT kContentMeasure = DT_CALCRECT | DT_NOPREFIX | DT_EXPANDTABS | DT_WORDBREAK;
const UINT kContentDraw = DT_NOPREFIX | DT_EXPANDTABS | DT_WORDBREAK;

// One hook of each kind per thread, shared by the thread's balloons. The system calls
// a hook procedure without any pointer of ours, so the procedure finds the balloons of
// the thread it runs in here.
struct SharedHook {
    HHOOK hook = NULL;
    std::vector<CBalloonHelp*> users;
};
struct ThreadHooks {
    SharedHook mouse, keyboard;
};
// Guards s_hooks, because balloons of different threads share the one map even though each thread
// uses its own entry.
std::mutex s_hooksLock;
std::map<DWORD, ThreadHooks> s_hooks;

SharedHook& HookOf(ThreadHooks& hooks, int idHook) { return idHook == WH_MOUSE ? hooks.mouse : hooks.keyboard; }

// Lists the balloon under the calling thread and installs the hook if the thread has none of that
// kind. The returned handle also serves the balloon as the mark that it is registered; NULL means
// the system refused the hook and the balloon was not listed.
HHOOK AddHookUser(int idHook, HOOKPROC proc, CBalloonHelp* balloon) {
    std::lock_guard<std::mutex> lock(s_hooksLock);
    SharedHook& shared = HookOf(s_hooks[::GetCurrentThreadId()], idHook);
    if (!shared.hook) shared.hook = ::SetWindowsHookExW(idHook, proc, NULL, ::GetCurrentThreadId());
    // A balloon is listed once at most, so that one event is not handed to it twice.
    if (shared.hook && std::find(shared.users.begin(), shared.users.end(), balloon) == shared.users.end())
        shared.users.push_back(balloon);
    return shared.hook;
}

// Has to run on the thread that added the balloon, since the entry is looked up by the current
// thread id. On another thread the balloon would stay listed.
void RemoveHookUser(int idHook, CBalloonHelp* balloon) {
    std::lock_guard<std::mutex> lock(s_hooksLock);
    auto found = s_hooks.find(::GetCurrentThreadId());
    if (found == s_hooks.end()) return;
    SharedHook& shared = HookOf(found->second, idHook);
    shared.users.erase(std::remove(shared.users.begin(), shared.users.end(), balloon), shared.users.end());
    // The hook goes with its last user. With two balloons listed, the first removal leaves the
    // hook in place for the other and the second one unhooks it.
    if (shared.users.empty() && shared.hook) {
        ::UnhookWindowsHookEx(shared.hook);
        shared.hook = NULL;
    }
    // The entry serves both kinds of hook, so it stays while either is installed. The reference
    // shared points into the entry and must not be used after the erase.
    if (!found->second.mouse.hook && !found->second.keyboard.hook) s_hooks.erase(found);
}

// The thread's hook of that kind and a copy of its users, so that a balloon may go
// while the others are served.
HHOOK HookUsers(int idHook, std::vector<CBalloonHelp*>& users) {
    // The lock covers the copying alone. Balloons are called after it is released, because a
    // balloon that is destroyed takes the same non-recursive mutex again in RemoveHookUser.
    std::lock_guard<std::mutex> lock(s_hooksLock);
    auto found = s_hooks.find(::GetCurrentThreadId());
    if (found == s_hooks.end()) return NULL;
    SharedHook& shared = HookOf(found->second, idHook);
    users = shared.users;
    return shared.hook;
}

// Each component c becomes c / 3 + 170.
COLORREF Highlight(COLORREF bg) {
    // The result lies between 170 and 255, so no component can overflow: 0 gives 170, 225 gives
    // 245 and 255 gives 255.
    return RGB(GetRValue(bg) / 3 + 170, GetGValue(bg) / 3 + 170, GetBValue(bg) / 3 + 170);
}

// Each component 2 x (b / 3) + f / 3.
COLORREF Shadow(COLORREF bg, COLORREF fg) {
    // A mix of two thirds background and one third foreground, divided before multiplying so that
    // the sum stays within 255. A background of 255 with a foreground of 0 gives 2 x 85 + 0 = 170.
    return RGB(2 * (GetRValue(bg) / 3) + GetRValue(fg) / 3, 2 * (GetGValue(bg) / 3) + GetGValue(fg) / 3,
               2 * (GetBValue(bg) / 3) + GetBValue(fg) / 3);
}

}  // namespace

CBalloonHelp::CBalloonHelp()
    : m_pfnAnimateWindow(NULL),
      m_hKeyboardHook(NULL),
      m_hMouseHook(NULL),
      m_unOptions(0),
      m_unTimeout(0),
      m_unTimerClose(0),
      m_hwndAnchor(NULL),
      m_ptAnchor(0, 0),
      m_pTitleFont(NULL),
      m_pContentFont(NULL),
      m_crBackground(::GetSysColor(COLOR_INFOBK)),
      m_crForeground(::GetSysColor(COLOR_INFOTEXT)),
      m_screenRect(0, 0, 0, 0),
      m_ptMouseOrig(0, 0),
      m_uCloseState(0),
      m_nMouseMoveTolerance(3),
      m_bFading(FALSE) {
    // AnimateWindow is looked up at run time. If it is not found the pointer stays NULL, and the
    // balloon appears and disappears without a fade.
    HMODULE user = ::GetModuleHandleW(L"USER32.DLL");
    if (user)
        m_pfnAnimateWindow = reinterpret_cast<BOOL(WINAPI*)(HWND, DWORD, DWORD)>(
            reinterpret_cast<void*>(::GetProcAddress(user, "AnimateWindow")));
    // The system's hover width replaces the default tolerance of 3 pixels if it can be read and is
    // positive.
    UINT hoverWidth = 0;
    if (::SystemParametersInfoW(SPI_GETMOUSEHOVERWIDTH, 0, &hoverWidth, 0) && (int)hoverWidth > 0)
        m_nMouseMoveTolerance = (int)hoverWidth;
}

CBalloonHelp::~CBalloonHelp() {
    if (m_hWnd && ::IsWindow(m_hWnd)) {
        // Without this, DestroyWindow would lead to PostNcDestroy and a second delete of the
        // object that is being destroyed here.
        m_unOptions &= ~unDELETE_THIS_ON_CLOSE;  // the object is going already
        DestroyWindow();
    }
    // Does nothing if OnDestroy has already removed the hooks, because the handles are NULL by
    // then.
    RemoveMouseHook();
    RemoveKeyboardHook();
    delete m_pTitleFont;
    delete m_pContentFont;
}

// --- creation ---

ATOM CBalloonHelp::GetClassAtom(BOOL bShadowed) {
    // Both classes are registered on the first call. s_ClassAtom is the test and is set last, so a
    // call that could not obtain the plain class is tried again next time.
    if (!s_ClassAtom) {
        WNDCLASSEXW wc = {};
        wc.cbSize = sizeof wc;
        // The window procedure is MFC's own, which routes messages to the CBalloonHelp object that
        // CreateEx attaches to the window.
        wc.lpfnWndProc = AfxGetAfxWndProc();
        wc.hInstance = AfxGetInstanceHandle();
        wc.hCursor = ::LoadCursorW(NULL, IDC_ARROW);
        wc.hbrBackground = (HBRUSH)(COLOR_WINDOW + 1);
        auto registerClass = [&](UINT style, const wchar_t* name) -> ATOM {
            wc.style = style;
            wc.lpszClassName = name;
            ATOM atom = ::RegisterClassExW(&wc);
            // Registered before (by another copy of the class): use that one.
            if (!atom) atom = (ATOM)::GetClassInfoExW(wc.hInstance, name, &wc);
            return atom;
        };
        s_ClassAtomShadowed = registerClass(CS_DROPSHADOW | CS_SAVEBITS | CS_DBLCLKS, L"BalloonHelpClassDS");
        s_ClassAtom = registerClass(CS_SAVEBITS | CS_DBLCLKS, L"BalloonHelpClass");
    }
    return bShadowed && s_ClassAtomShadowed ? s_ClassAtomShadowed : s_ClassAtom;
}

BOOL CBalloonHelp::Create(const CString& strTitle, const CString& strContent, const CPoint& ptAnchor,
                          unsigned int unOptions, CWnd* pParentWnd, const CString strURL, unsigned int unTimeout,
                          HICON hIcon) {
    m_strContent = strContent;
    // The anchor has to be known before CreateEx, because WM_NCCALCSIZE arrives during creation
    // and asks for the anchor's quadrant. With a parent, ptAnchor is in the parent's client
    // coordinates, otherwise in screen coordinates.
    SetAnchorPoint(ptAnchor, pParentWnd);
    m_unOptions = unOptions;
    m_strURL = strURL;
    m_unTimeout = unTimeout;
    if (hIcon) SetIcon(hIcon);

    HWND owner = CWnd::GetSafeOwner_(pParentWnd ? pParentWnd->GetSafeHwnd() : NULL, NULL);
    if (!owner) return FALSE;
    LOGFONT lf;
    // Fonts set beforehand are kept; only missing ones are created. On failure the pointer goes
    // back to NULL, so that the destructor and a later Create don't meet a half-made font.
    if (!m_pContentFont) {
        m_pContentFont = new CFont;
        if (!::GetObjectW(::GetStockObject(DEFAULT_GUI_FONT), sizeof lf, &lf) ||
            !m_pContentFont->CreateFontIndirect(&lf)) {
            delete m_pContentFont;
            m_pContentFont = NULL;
            return FALSE;
        }
    }
    if (!m_pTitleFont) {
        m_pTitleFont = new CFont;
        // The title font is the content font in bold, which is why the content font has to exist
        // first. The comma expression sets the weight between reading the description and creating
        // the font.
        if (!m_pContentFont->GetLogFont(&lf) || (lf.lfWeight = FW_BOLD, !m_pTitleFont->CreateFontIndirect(&lf))) {
            delete m_pTitleFont;
            m_pTitleFont = NULL;
            return FALSE;
        }
    }
    ATOM atom = GetClassAtom(!(m_unOptions & unDISABLE_XP_SHADOW));
    if (!atom) return FALSE;

    BOOL animation = FALSE, fade = FALSE;
    ::SystemParametersInfoW(SPI_GETTOOLTIPANIMATION, 0, &animation, 0);
    ::SystemParametersInfoW(SPI_GETTOOLTIPFADE, 0, &fade, 0);
    // The fade follows the user's tooltip settings: if animation or fading is switched off there,
    // or AnimateWindow is not available, it is disabled for this balloon.
    if (!animation || !fade || !m_pfnAnimateWindow) m_unOptions |= unDISABLE_FADE;

    DWORD exStyle = WS_EX_TOOLWINDOW | (m_unOptions & unSHOW_TOPMOST ? WS_EX_TOPMOST : 0);
    // The size of 10 x 10 is a placeholder. Measuring needs the window's device context, so the
    // real size and place are set by PositionWindow once the window exists.
    if (!CreateEx(exStyle, MAKEINTATOM(atom), strTitle, WS_POPUP, 0, 0, 10, 10, owner, NULL)) return FALSE;
    PositionWindow();

    if (m_unOptions & unCLOSE_ON_ANYTHING) {
        // The starting position is stored before the hook is set, so that the first mouse move is
        // already compared with a valid origin.
        s_pfnGetCursorPos(&m_ptMouseOrig);
        SetMouseHook();
    }
    if ((m_unOptions & kButtonUpFlags) && !::GetCapture()) SetCapture();
    if (m_unOptions & unCLOSE_ON_KEYPRESS) SetKeyboardHook();
    ShowBalloon();
    return TRUE;
}

// Creates a balloon that owns itself. The returned pointer is valid only until the balloon closes,
// and the caller must not delete it while it can still close by itself. NULL means that creation
// failed and the object is already freed.
CBalloonHelp* CBalloonHelp::LaunchBalloon(const CString& strTitle, const CString& strContent, const CPoint& ptAnchor,
                                          LPCTSTR szIcon, unsigned int unOptions, CWnd* pParentWnd,
                                          const CString strURL, unsigned int unTimeout) {
    CBalloonHelp* balloon = new CBalloonHelp;
    if (szIcon) {
        // The icon is requested at the larger of caption button and small icon size, so a caption
        // button of 18 and a small icon of 16 give 18.
        int cx = std::max(::GetSystemMetrics(SM_CXSIZE), ::GetSystemMetrics(SM_CXSMICON));
        int cy = std::max(::GetSystemMetrics(SM_CYSIZE), ::GetSystemMetrics(SM_CYSMICON));
        HICON icon = (HICON)::LoadImageW(NULL, szIcon, IMAGE_ICON, cx, cy, LR_SHARED);
        if (icon) balloon->SetIconScaled(icon, cx, cy);  // a shared icon is never destroyed
    }
    // The object deletes itself only once it has a window to close; a failed
    // creation leaves it to be freed here.
    if (!balloon->Create(strTitle, strContent, ptAnchor, unOptions & ~unDELETE_THIS_ON_CLOSE, pParentWnd, strURL,
                         unTimeout)) {
        delete balloon;
        return NULL;
    }
    // Set only after Create has succeeded; from here on PostNcDestroy deletes the object.
    balloon->m_unOptions |= unDELETE_THIS_ON_CLOSE;
    return balloon;
}

// --- settings ---

void CBalloonHelp::SetTitleFont(CFont* pFont) {
    // The balloon takes ownership of the font and deletes the previous one, so pFont must come
    // from new and must not be deleted by the caller. Passing the current font again changes
    // nothing, which keeps it from being deleted while in use.
    if (pFont == m_pTitleFont) return;
    delete m_pTitleFont;
    m_pTitleFont = pFont;
    if (m_hWnd) PositionWindow();
}

void CBalloonHelp::SetContentFont(CFont* pFont) {
    if (pFont == m_pContentFont) return;
    delete m_pContentFont;
    m_pContentFont = pFont;
    if (m_hWnd) PositionWindow();
}

// Replaces the icon; NULL removes it, since the old list is deleted first. The icon handle stays
// with the caller. An icon without a colour bitmap leaves the list empty, and the header is then
// laid out without an icon.
void CBalloonHelp::SetIcon(HICON hIcon) {
    m_ilIcon.DeleteImageList();
    ICONINFO info = {};
    if (hIcon && ::GetIconInfo(hIcon, &info)) {
        if (info.hbmColor) SetIcon(info.hbmColor, info.hbmMask);
        // GetIconInfo hands out new bitmaps that the caller must delete. The image list has its
        // own copy of the pixels by now.
        if (info.hbmColor) ::DeleteObject(info.hbmColor);
        if (info.hbmMask) ::DeleteObject(info.hbmMask);
    }
    if (m_hWnd) PositionWindow();
}

// Starts an empty list whose image size is that of the bitmap. Returns FALSE for a NULL or
// unreadable bitmap, with the old icon already gone.
BOOL CBalloonHelp::NewIconList(HBITMAP hBitmap) {
    m_ilIcon.DeleteImageList();
    BITMAP bm = {};
    return hBitmap && ::GetObjectW(hBitmap, sizeof bm, &bm) &&
           m_ilIcon.Create(bm.bmWidth, bm.bmHeight, ILC_COLOR24 | ILC_MASK, 1, 0);
}

void CBalloonHelp::SetIcon(HBITMAP hBitmap, COLORREF crMask) {
    if (NewIconList(hBitmap)) ::ImageList_AddMasked(m_ilIcon.m_hImageList, hBitmap, crMask);
    if (m_hWnd) PositionWindow();
}

void CBalloonHelp::SetIcon(HBITMAP hBitmap, HBITMAP hMask) {
    if (NewIconList(hBitmap)) ::ImageList_Add(m_ilIcon.m_hImageList, hBitmap, hMask);
    if (m_hWnd) PositionWindow();
}

void CBalloonHelp::SetIcon(CImageList* pImageList, int nIconIndex) {
    HICON icon = NULL;
    // An index outside the list leaves icon NULL, which removes the current icon instead of
    // drawing a wrong one.
    if (pImageList && pImageList->GetSafeHandle() && nIconIndex >= 0 && nIconIndex < pImageList->GetImageCount())
        icon = ::ImageList_GetIcon(pImageList->GetSafeHandle(), nIconIndex, ILD_NORMAL);
    SetIcon(icon);
    // ImageList_GetIcon creates a new icon, so it is destroyed here after SetIcon has copied it.
    if (icon) ::DestroyIcon(icon);
}

void CBalloonHelp::SetIconScaled(HICON hIcon, int cx, int cy) {
    ICONINFO info = {};
    BITMAP bm = {};
    if (!hIcon || !::GetIconInfo(hIcon, &info)) return;
    HBITMAP sizing = info.hbmColor ? info.hbmColor : info.hbmMask;
    if (::GetObjectW(sizing, sizeof bm, &bm)) {
        // An icon without a colour bitmap keeps its two masks one above the other in hbmMask, so
        // the height is halved: a 32 x 64 mask belongs to a 32 x 32 icon.
        int width = bm.bmWidth, height = info.hbmColor ? bm.bmHeight : bm.bmHeight / 2;
        CClientDC screen(NULL);
        CDC source, target;
        CBitmap drawn, scaled;
        if (source.CreateCompatibleDC(&screen) && target.CreateCompatibleDC(&screen) &&
            drawn.CreateCompatibleBitmap(&screen, width, height) && scaled.CreateCompatibleBitmap(&screen, cx, cy)) {
            {
                // This block ends the selections before SetIcon reads the scaled bitmap, because a
                // bitmap should not be selected into a device context while an image list takes it
                // over.
                CSelectGuard drawnGuard(&source, &drawn);
                CSelectGuard scaledGuard(&target, &scaled);
                // The icon is drawn on the balloon's background colour, and the same colour is
                // later passed as the mask, so the area around the icon becomes transparent.
                source.FillSolidRect(0, 0, width, height, m_crBackground);
                ::DrawIconEx(source.m_hDC, 0, 0, hIcon, width, height, 0, NULL, DI_NORMAL);
                target.SetStretchBltMode(HALFTONE);
                target.StretchBlt(0, 0, cx, cy, &source, 0, 0, width, height, SRCCOPY);
            }
            SetIcon((HBITMAP)scaled.GetSafeHandle(), m_crBackground);
        }
    }
    if (info.hbmColor) ::DeleteObject(info.hbmColor);
    if (info.hbmMask) ::DeleteObject(info.hbmMask);
}

// In milliseconds; 0 means no time-out and stops a running timer. Without a window the value is
// just stored, and ShowBalloon applies it later. Setting it again restarts the timer, as the same
// timer id is used.
void CBalloonHelp::SetTimeout(unsigned int unTimeout) {
    m_unTimeout = unTimeout;
    if (!m_hWnd) return;
    if (unTimeout > 0) m_unTimerClose = SetTimer(kCloseTimer, unTimeout, NULL);
    else KillTimer(kCloseTimer);
}

void CBalloonHelp::SetAnchorPoint(CPoint ptAnchor, CWnd* pWndAnchor) {
    m_ptAnchor = ptAnchor;
    m_hwndAnchor = pWndAnchor ? pWndAnchor->GetSafeHwnd() : NULL;
    if (m_hWnd) PositionWindow();
}

void CBalloonHelp::SetTitle(const CString& strTitle) {
    SetWindowText(strTitle);
    if (m_hWnd) PositionWindow();
}

void CBalloonHelp::SetContent(const CString& strContent) {
    m_strContent = strContent;
    if (m_hWnd) PositionWindow();
}

void CBalloonHelp::SetForegroundColor(COLORREF crForeground) {
    m_crForeground = crForeground;
    if (m_hWnd) Invalidate(FALSE);
}

void CBalloonHelp::SetBackgroundColor(COLORREF crBackground) {
    m_crBackground = crBackground;
    if (m_hWnd) Invalidate(FALSE);
}

// --- geometry ---

CPoint CBalloonHelp::GetAnchorPoint() {
    CPoint point = m_ptAnchor;
    // Converted on each call, so the result follows an anchor window that has moved. Without a
    // living anchor window the stored point is taken as screen coordinates.
    if (m_hwndAnchor && ::IsWindow(m_hwndAnchor)) ::ClientToScreen(m_hwndAnchor, &point);
    return point;
}

void CBalloonHelp::GetAnchorScreenBounds(CRect& rect) {
    // The work area of the anchor's monitor is kept in m_screenRect until PositionWindow empties
    // it, so layout, frame calculation and text wrapping share one rectangle between two moves.
    if (m_screenRect.IsRectEmpty()) {
        MONITORINFO info = {};
        info.cbSize = sizeof info;
        HMONITOR monitor = ::MonitorFromPoint(GetAnchorPoint(), MONITOR_DEFAULTTONEAREST);
        if (monitor && ::GetMonitorInfoW(monitor, &info)) m_screenRect = info.rcWork;
        else ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &m_screenRect, 0);
    }
    rect = m_screenRect;
}

int CBalloonHelp::QuadrantOf(CPoint anchor, const CRect& work) {
    // For a work area of 1920 x 1040 at the origin the middle is 960, 520: an anchor at 100, 100
    // is top left and one at 1900, 100 top right. A point exactly on a middle line counts as right
    // or bottom.
    int midX = work.left + work.Width() / 2, midY = work.top + work.Height() / 2;
    if (anchor.y < midY) return anchor.x < midX ? BQ_TOPLEFT : BQ_TOPRIGHT;
    return anchor.x < midX ? BQ_BOTTOMLEFT : BQ_BOTTOMRIGHT;
}

CBalloonHelp::BALLOON_QUADRANT CBalloonHelp::GetBalloonQuadrant() {
    CRect work;
    GetAnchorScreenBounds(work);
    return (BALLOON_QUADRANT)QuadrantOf(GetAnchorPoint(), work);
}

// Works on its arguments alone and touches no window. body and tail are relative to the window's
// corner, while window is in screen coordinates. For an anchor in the upper half the tail is on
// top and the balloon hangs below the anchor; in the lower half it is the other way round.
BalloonLayout CBalloonHelp::ComputeLayout(CSize clientSize, CPoint anchor, const CRect& work) {
    BalloonLayout layout = {};
    int W = clientSize.cx + 2 * nTIP_MARGIN, H = clientSize.cy + 2 * nTIP_MARGIN + nTIP_TAIL;
    int q = layout.quadrant = QuadrantOf(anchor, work);
    bool top = q == BQ_TOPRIGHT || q == BQ_TOPLEFT;
    layout.body = top ? CRect(0, nTIP_TAIL, W, H) : CRect(0, 0, W, H - nTIP_TAIL);
    // With W = 220 and a tail of 20, s is 50. In a right-hand quadrant the tip is at x = 170 and
    // the base runs from 150 to 170; in a left-hand one the tip is at 50 and the base runs from 50
    // to 70.
    int s = (W - nTIP_TAIL) / 4;
    int baseY = top ? nTIP_TAIL + 1 : H - nTIP_TAIL - 2, tipY = top ? 1 : H - 2;
    bool right = q == BQ_TOPRIGHT || q == BQ_BOTTOMRIGHT;
    // The tail's base lies one pixel inside the body, so that body and tail overlap.
    POINT* tail = layout.tail;
    tail[0] = right ? POINT{3 * s, baseY} : POINT{s + nTIP_TAIL, baseY};
    tail[1] = right ? POINT{3 * s + nTIP_TAIL, tipY} : POINT{s, tipY};
    tail[2] = right ? POINT{3 * s + nTIP_TAIL, baseY} : POINT{s, baseY};
    for (int i = 0; i < 3; ++i) tail[i].x = std::min(std::max((int)tail[i].x, nTIP_MARGIN), W - nTIP_MARGIN);

    // Places the window so that the tip lies on the anchor; the shifts below then bring it back
    // into the work area.
    CPoint origin(anchor.x - tail[1].x, anchor.y - tail[1].y);
    int dx = 0, dy = 0;
    if (origin.x < work.left) dx = work.left - origin.x;
    else if (origin.x + W >= work.right) dx = work.right - origin.x - W;
    // A band of the tail's height may stay outside the work area.
    if (origin.y + nTIP_TAIL < work.top) dy = work.top - origin.y - nTIP_TAIL;
    else if (origin.y + H - nTIP_TAIL >= work.bottom) dy = work.bottom - origin.y - H + nTIP_TAIL;
    // Example with W = 220, the tip at 170, an anchor at x = 1900 and a work area ending at 1920:
    // the origin is 1730, its right edge 1950, so dx is -30. The window moves to 1700 and the tip
    // to 200 inside it, which is 1900 on the screen again.
    tail[1].x -= dx;  // the tip keeps pointing at the anchor
    layout.window = CRect(CPoint(origin.x + dx, origin.y + dy), CSize(W, H));
    return layout;
}

CSize CBalloonHelp::CalcClientSize() {
    CWindowDC dc(this);
    CSize header = CalcHeaderSize(&dc);
    CSize content = CalcContentSize(&dc);
    // The margin in the height is the gap between header and content, which DrawClientArea leaves
    // when it draws. Both places have to change together.
    return CSize(std::max(header.cx, content.cx), header.cy + content.cy + nTIP_MARGIN);
}

CSize CBalloonHelp::CalcWindowSize() {
    CSize client = CalcClientSize();
    // The extra space must equal what OnNcCalcSize takes away again, or the client area would not
    // have the measured size.
    return CSize(client.cx + 2 * nTIP_MARGIN, client.cy + 2 * nTIP_MARGIN + nTIP_TAIL);
}

void CBalloonHelp::PositionWindow() {
    CSize client = CalcClientSize();
    m_screenRect.SetRectEmpty();
    CRect work;
    GetAnchorScreenBounds(work);
    BalloonLayout layout = ComputeLayout(client, GetAnchorPoint(), work);
    SetWindowPos(NULL, layout.window.left, layout.window.top, layout.window.Width(), layout.window.Height(),
                 SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);

    CRgn body, tail, shape;
    body.CreateRoundRectRgn(layout.body.left, layout.body.top, layout.body.right, layout.body.bottom, kCornerEllipse,
                            kCornerEllipse);
    tail.CreatePolygonRgn(layout.tail, 3, ALTERNATE);
    // CombineRgn needs an existing region as its target, so an empty one is created first.
    shape.CreateRectRgn(0, 0, 0, 0);
    shape.CombineRgn(&body, &tail, RGN_OR);
    if (!m_rgnComplete.GetSafeHandle()) m_rgnComplete.CreateRectRgn(0, 0, 1, 1);
    if (m_rgnComplete.EqualRgn(&shape)) return;
    // m_rgnComplete is this object's own copy of the outline. It is needed for comparing here and
    // for framing in DrawNonClientArea, since shape is given away below.
    m_rgnComplete.CopyRgn(&shape);
    // The window owns the region it is given.
    SetWindowRgn((HRGN)shape.Detach(), TRUE);
    RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_UPDATENOW | RDW_ALLCHILDREN);
}

// --- showing and hiding ---

void CBalloonHelp::ShowBalloon() {
    // Shown without activation, so the keyboard focus stays where the user is working.
    ShowWindow(SW_SHOWNOACTIVATE);
    // With unDELAY_CLOSE the timer does not start yet; HideBalloon starts it at the first request
    // to close.
    if (!(m_unOptions & unDELAY_CLOSE)) SetTimeout(m_unTimeout);
}

// Closes the balloon, or with unDELAY_CLOSE merely begins the countdown. After a delayed first
// request with a time-out of 0 no timer runs, and the balloon stays until the next request.
void CBalloonHelp::HideBalloon() {
    if (m_unOptions & unDELAY_CLOSE) {
        // The first request only starts the time-out; the next one closes.
        m_unOptions &= ~(unDELAY_CLOSE | unCLOSE_ON_ANYTHING);
        SetTimeout(m_unTimeout);
        return;
    }
    ShowWindow(SW_HIDE);
    // Ends any capture of the thread, whoever held it.
    SetCapture();
    if (::GetCapture() == m_hWnd) ::ReleaseCapture();
    DestroyWindow();  // may delete this
}

void CBalloonHelp::OnShowWindow(BOOL bShow, UINT nStatus) {
    CWnd::OnShowWindow(bShow, nStatus);
    // The fade shows or hides the window itself, which sends WM_SHOWWINDOW again.
    if (m_bFading || !m_pfnAnimateWindow) return;
    unsigned int disabled = bShow ? unDISABLE_FADEIN : unDISABLE_FADEOUT;
    if (m_unOptions & disabled) return;
    // The flag is up only during the AnimateWindow call, which returns when the animation has
    // ended.
    m_bFading = TRUE;
    m_pfnAnimateWindow(m_hWnd, kFadeTime, bShow ? AW_BLEND : (AW_HIDE | AW_BLEND));
    m_bFading = FALSE;
}

void CBalloonHelp::OnTimer(UINT_PTR nIDEvent) {
    if (nIDEvent != kCloseTimer) return;
    // A window timer repeats, so it is stopped first. HideBalloon may start it anew for a delayed
    // close, which is why the order matters.
    KillTimer(kCloseTimer);
    HideBalloon();
}

void CBalloonHelp::OnClose() { HideBalloon(); }

LRESULT CBalloonHelp::OnHideTips(WPARAM /*wParam*/, LPARAM /*lParam*/) {
    HideBalloon();
    return 0;
}

void CBalloonHelp::OnDestroy() {
    // Done while the window is being destroyed, so that the hook procedures no longer find this
    // balloon when the object is deleted in PostNcDestroy.
    RemoveMouseHook();
    RemoveKeyboardHook();
    CWnd::OnDestroy();
}

void CBalloonHelp::PostNcDestroy() {
    CWnd::PostNcDestroy();
    // The last message of the window has been handled here, so the object can go. Nothing may
    // follow this line.
    if (m_unOptions & unDELETE_THIS_ON_CLOSE) delete this;
}

// --- hooks ---

void CBalloonHelp::SetMouseHook() {
    if (!m_hMouseHook) m_hMouseHook = AddHookUser(WH_MOUSE, ThreadMouseHook, this);
}

void CBalloonHelp::SetKeyboardHook() {
    if (!m_hKeyboardHook) m_hKeyboardHook = AddHookUser(WH_KEYBOARD, ThreadKeyboardHook, this);
}

void CBalloonHelp::RemoveMouseHook() {
    if (!m_hMouseHook) return;
    RemoveHookUser(WH_MOUSE, this);
    m_hMouseHook = NULL;
}

void CBalloonHelp::RemoveKeyboardHook() {
    if (!m_hKeyboardHook) return;
    RemoveHookUser(WH_KEYBOARD, this);
    m_hKeyboardHook = NULL;
}

int CBalloonHelp::GetThreadHookUsers(int idHook) {
    std::vector<CBalloonHelp*> users;
    HookUsers(idHook, users);
    return (int)users.size();
}

LRESULT CALLBACK CBalloonHelp::ThreadMouseHook(int nCode, WPARAM wParam, LPARAM lParam) {
    std::vector<CBalloonHelp*> users;
    HHOOK hook = HookUsers(WH_MOUSE, users);
    // Each balloon decides for itself whether the event concerns it. They answer by posting
    // WM_CLOSE, so none is destroyed inside this loop.
    for (CBalloonHelp* balloon : users) balloon->MouseHookProc(nCode, wParam, lParam);
    return ::CallNextHookEx(hook, nCode, wParam, lParam);
}

LRESULT CALLBACK CBalloonHelp::ThreadKeyboardHook(int nCode, WPARAM wParam, LPARAM lParam) {
    std::vector<CBalloonHelp*> users;
    HHOOK hook = HookUsers(WH_KEYBOARD, users);
    for (CBalloonHelp* balloon : users) balloon->KeyboardHookProc(nCode, wParam, lParam);
    return ::CallNextHookEx(hook, nCode, wParam, lParam);
}

// Bit 31 of lParam is set when a key is released, so only presses close the balloon. A negative
// nCode must be passed on without being handled.
void CBalloonHelp::KeyboardHookProc(int nCode, WPARAM /*wParam*/, LPARAM lParam) {
    // Closed after the hook has passed the key on: WM_CLOSE is posted.
    if (nCode >= 0 && !(lParam & 0x80000000) && m_hWnd) PostMessage(WM_CLOSE);
}

// For a mouse hook wParam is the message. Client and non-client messages are treated alike, so a
// click on some window's caption counts as well as one inside it.
void CBalloonHelp::MouseHookProc(int nCode, WPARAM wParam, LPARAM /*lParam*/) {
    if (nCode < 0 || !m_hWnd || !::IsWindow(m_hWnd)) return;
    unsigned int flag = 0;
    switch (wParam) {
    case WM_MOUSEMOVE:
    case WM_NCMOUSEMOVE: {
        if (!(m_unOptions & unCLOSE_ON_MOUSE_MOVE)) return;
        CPoint cursor;
        s_pfnGetCursorPos(&cursor);
        // The distance is measured from the position at creation, not from the last move, and
        // separately for each axis. With a tolerance of 4 and a start at x = 100, 104 keeps the
        // balloon open and 105 closes it.
        if (abs(cursor.x - m_ptMouseOrig.x) > m_nMouseMoveTolerance ||
            abs(cursor.y - m_ptMouseOrig.y) > m_nMouseMoveTolerance)
            PostMessage(WM_CLOSE);
        return;
    }
    case WM_LBUTTONDOWN: case WM_NCLBUTTONDOWN: flag = unCLOSE_ON_LBUTTON_DOWN; break;
    case WM_LBUTTONUP: case WM_NCLBUTTONUP: flag = unCLOSE_ON_LBUTTON_UP; break;
    case WM_RBUTTONDOWN: case WM_NCRBUTTONDOWN: flag = unCLOSE_ON_RBUTTON_DOWN; break;
    case WM_RBUTTONUP: case WM_NCRBUTTONUP: flag = unCLOSE_ON_RBUTTON_UP; break;
    case WM_MBUTTONDOWN: case WM_NCMBUTTONDOWN: flag = unCLOSE_ON_MBUTTON_DOWN; break;
    case WM_MBUTTONUP: case WM_NCMBUTTONUP: flag = unCLOSE_ON_MBUTTON_UP; break;
    default: return;
    }
    if (m_unOptions & flag) PostMessage(WM_CLOSE);
}

// --- frame and client area ---

void CBalloonHelp::OnNcCalcSize(BOOL bCalcValidRects, NCCALCSIZE_PARAMS* lpncsp) {
    // On entry rgrc[0] is the window rectangle, and on return it must hold the client rectangle.
    // The tail's strip is taken from the same side that ComputeLayout gave to the tail.
    CRect& client = *reinterpret_cast<CRect*>(&lpncsp->rgrc[0]);
    client.DeflateRect(nTIP_MARGIN, nTIP_MARGIN);
    int q = GetBalloonQuadrant();
    if (q == BQ_TOPRIGHT || q == BQ_TOPLEFT) client.top += nTIP_TAIL;
    else client.bottom -= nTIP_TAIL;
    // During creation the window is smaller than its margins may be. With a margin of 8 a width of
    // 10 would run from 8 to 2; this turns it into an empty area at 8.
    client.right = std::max(client.right, client.left);
    client.bottom = std::max(client.bottom, client.top);
    // Nothing of an old client area of another size or place is kept.
    if (bCalcValidRects && !::EqualRect(&client, &lpncsp->rgrc[2])) ::SetRectEmpty(&lpncsp->rgrc[2]);
}

// Margin and tail count as client area too, so mouse events there arrive as the client messages
// that this class handles.
LRESULT CBalloonHelp::OnNcHitTest(CPoint /*point*/) { return HTCLIENT; }

void CBalloonHelp::OnNcPaint() {
    CWindowDC dc(this);
    DrawNonClientArea(&dc);
}

void CBalloonHelp::DrawNonClientArea(CDC* pDC) {
    CRect window, client;
    GetWindowRect(&window);
    GetClientRect(&client);
    ClientToScreen(&client);
    // Both rectangles are shifted so that the window's corner is 0, 0, the origin of a window
    // device context.
    client.OffsetRect(-window.left, -window.top);
    window.OffsetRect(-window.left, -window.top);
    {
        CSaveDCGuard saved(pDC);
        // Keeps the fill out of the client area, which would otherwise lose its text until the
        // next paint.
        pDC->ExcludeClipRect(&client);
        pDC->FillSolidRect(&window, m_crBackground);
    }
    if (!m_rgnComplete.GetSafeHandle()) return;
    if (m_unOptions & unSHOW_INNER_SHADOW) {
        CBrush highlight(Highlight(m_crBackground)), shadow(Shadow(m_crBackground, m_crForeground));
        // The outline is framed one pixel to the lower right and then one to the upper left of its
        // place. The shifts 1, -2 and 1 add up to 0, which they must, as PositionWindow compares
        // this region with the next outline.
        m_rgnComplete.OffsetRgn(1, 1);
        pDC->FrameRgn(&m_rgnComplete, &highlight, 2, 2);
        m_rgnComplete.OffsetRgn(-2, -2);
        pDC->FrameRgn(&m_rgnComplete, &shadow, 2, 2);
        m_rgnComplete.OffsetRgn(1, 1);
    }
    CBrush border(m_crForeground);
    pDC->FrameRgn(&m_rgnComplete, &border, 1, 1);
}

BOOL CBalloonHelp::OnEraseBkgnd(CDC* pDC) {
    CRect client;
    GetClientRect(&client);
    pDC->FillSolidRect(&client, m_crBackground);
    return TRUE;
}

void CBalloonHelp::OnPaint() {
    CPaintDC dc(this);
    DrawClientArea(&dc);
}

// AnimateWindow has the window draw itself through WM_PRINT during a fade. The frame is drawn
// here, and the default handling asks for the client part with WM_PRINTCLIENT.
LRESULT CBalloonHelp::OnPrint(WPARAM wParam, LPARAM lParam) {
    if (lParam & PRF_NONCLIENT) DrawNonClientArea(CDC::FromHandle((HDC)wParam));
    return Default();
}

LRESULT CBalloonHelp::OnPrintClient(WPARAM wParam, LPARAM lParam) {
    if (lParam & PRF_ERASEBKGND) SendMessage(WM_ERASEBKGND, wParam, 0);
    if (lParam & PRF_CLIENT) DrawClientArea(CDC::FromHandle((HDC)wParam));
    return 0;
}

void CBalloonHelp::DrawClientArea(CDC* pDC) {
    CSize header = DrawHeader(pDC, true);
    DrawContent(pDC, header.cy + nTIP_MARGIN, true);
}

// Measures the header and, if bDraw is set, draws it in the same pass, so that both use the same
// rules. The parts stand side by side: widths add up and the height is that of the tallest part.
CSize CBalloonHelp::DrawHeader(CDC* pDC, bool bDraw) {
    CSize size(0, 0);
    CRect client;
    GetClientRect(&client);
    CRect text(client);
    int cx = 0, cy = 0;
    if (m_ilIcon.GetSafeHandle() && m_ilIcon.GetImageCount() > 0 && m_ilIcon.GetIconSize(&cx, &cy)) {
        size = CSize(cx, cy);
        m_ilIcon.SetBkColor(m_crBackground);
        if (bDraw) m_ilIcon.Draw(pDC, 0, CPoint(0, 0), ILD_NORMAL);
        text.left += cx;
    }
    if (m_unOptions & unSHOW_CLOSE_BUTTON) {
        int buttonWidth = ::GetSystemMetrics(SM_CXSIZE), buttonHeight = ::GetSystemMetrics(SM_CYSIZE);
        // A margin is added only between parts that exist. An icon of 16, a button of 18, a title
        // of 100 and margins of 8 give 16 + 8 + 18 + 8 + 100 = 150.
        size.cx = (size.cx > 0 ? size.cx + nTIP_MARGIN : 0) + buttonWidth;
        size.cy = std::max((int)size.cy, buttonHeight);
        if (bDraw) {
            CRect button(client.right - buttonWidth, 0, client.right, buttonHeight);
            pDC->DrawFrameControl(&button, DFC_CAPTION, DFCS_CAPTIONCLOSE | DFCS_FLAT);
        }
        text.right -= buttonWidth;
    }
    CString title;
    GetWindowText(title);
    if (!title.IsEmpty()) {
        CFont* font = m_pTitleFont ? m_pTitleFont : GetFont();
        CSelectGuard fontGuard(pDC, font);
        if (size.cx > 0) size.cx += nTIP_MARGIN;
        CRect measured(0, 0, 0, 0);
        pDC->DrawText(title, &measured, kTitleMeasure);
        size.cx += measured.Width();
        size.cy = std::max((int)size.cy, measured.Height());
        if (bDraw) {
            CBkModeGuard mode(pDC, TRANSPARENT);
            CTextColorGuard colour(pDC, m_crForeground);
            // Centred in what icon and button have left of the client width, not in the whole
            // balloon.
            pDC->DrawText(title, &text, kTitleDraw);
        }
    }
    return size;
}

CSize CBalloonHelp::DrawContent(CDC* pDC, int nTop, bool bDraw) {
    CRect work;
    GetAnchorScreenBounds(work);
    int w = work.Width();
    // Wrapped at half the work area's width, rounded up.
    CRect rect(0, nTop, w - w / 2, work.Height());
    CFont* font = m_pContentFont ? m_pContentFont : GetFont();
    CSelectGuard fontGuard(pDC, font);
    if (m_strContent.IsEmpty()) rect.SetRect(0, nTop, 0, nTop);
    else pDC->DrawText(m_strContent, &rect, kContentMeasure);
    if (bDraw && !m_strContent.IsEmpty()) {
        CBkModeGuard mode(pDC, TRANSPARENT);
        CTextColorGuard colour(pDC, m_crForeground);
        pDC->DrawText(m_strContent, &rect, kContentDraw);
    }
    return CSize(rect.Width(), rect.Height());
}

// --- the close button and clicks ---

CRect CBalloonHelp::CloseButtonRect() {
    CRect client;
    GetClientRect(&client);
    // Must match the rectangle in DrawHeader, or clicks would miss the visible button.
    return CRect(client.right - ::GetSystemMetrics(SM_CXSIZE), 0, client.right, ::GetSystemMetrics(SM_CYSIZE));
}

void CBalloonHelp::DrawCloseButton(UINT state) {
    // Draws at once, outside WM_PAINT, because only the look of the button has changed.
    CClientDC dc(this);
    CRect button = CloseButtonRect();
    dc.DrawFrameControl(&button, DFC_CAPTION, DFCS_CAPTIONCLOSE | state);
}

void CBalloonHelp::OnMouseMove(UINT nFlags, CPoint point) {
    if (m_unOptions & unSHOW_CLOSE_BUTTON) {
        BOOL pushed = (m_uCloseState & kPushed) != 0;
        m_uCloseState &= ~kPushed;
        BOOL inside = CloseButtonRect().PtInRect(point);
        // While the button is held down it looks pushed only under the cursor and goes flat when
        // the cursor leaves it, as ordinary buttons do.
        UINT state = inside ? (pushed ? DFCS_HOT | DFCS_PUSHED : DFCS_HOT) : DFCS_FLAT;
        if (state != m_uCloseState) {
            DrawCloseButton(state);
            m_uCloseState = state;
        }
        // Put back even when the cursor is outside, so that returning to the button with the mouse
        // still down shows it pushed again.
        if (pushed) m_uCloseState |= kPushed;
    }
    CWnd::OnMouseMove(nFlags, point);
}

void CBalloonHelp::OnLButtonDown(UINT nFlags, CPoint point) {
    if ((m_unOptions & unSHOW_CLOSE_BUTTON) && CloseButtonRect().PtInRect(point)) {
        m_uCloseState |= kPushed;
        // With the capture, moves and the release arrive here even outside the balloon. The direct
        // call to OnMouseMove then draws the pushed look without waiting for a move.
        SetCapture();
        OnMouseMove(nFlags, point);
        return;
    }
    CWnd::OnLButtonDown(nFlags, point);
}

void CBalloonHelp::OnLButtonUp(UINT /*nFlags*/, CPoint point) {
    if ((m_unOptions & unSHOW_CLOSE_BUTTON) && (m_uCloseState & kPushed)) {
        ::ReleaseCapture();
        m_uCloseState &= ~kPushed;
        // Releasing the button elsewhere cancels the click. The pushed mark is cleared beforehand
        // because the object may not exist after HideBalloon.
        if (CloseButtonRect().PtInRect(point)) HideBalloon();
        return;
    }
    CRect client;
    GetClientRect(&client);
    // The release can come from outside the client area, from the margin or through the capture,
    // and must not open the link then.
    if (!m_strURL.IsEmpty() && client.PtInRect(point)) {
        s_pfnShellExecute(NULL, NULL, m_strURL, NULL, NULL, SW_SHOWNORMAL);
        HideBalloon();
    }
}
