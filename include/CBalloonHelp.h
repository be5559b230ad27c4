// CBalloonHelp: a short-lived help balloon, a rounded pop-up whose tail points at an
// anchor, with icon, bold title, close button and word-wrapped content; it closes on a
// time-out, on chosen mouse or key events of its thread, or on a click.
//
// Messages handled: WM_ERASEBKGND, WM_PAINT, WM_NCPAINT, WM_LBUTTONDOWN, WM_LBUTTONUP,
// WM_MOUSEMOVE, WM_NCCALCSIZE, WM_NCHITTEST, WM_TIMER, WM_DESTROY, WM_CLOSE,
// WM_SHOWWINDOW, WM_PRINT, WM_PRINTCLIENT, WM_HIDETIPS. Notifications sent: none.
#pragma once

#include "OrvaleDefs.h"
#include "OrvaleMessages.h"

// Where a balloon of that client size stands for an anchor in a work area.
struct BalloonLayout {
    int quadrant;     // CBalloonHelp::BALLOON_QUADRANT
    CRect window;     // screen coordinates
    CRect body;       // window coordinates: the rounded rectangle
    POINT tail[3];    // window coordinates: base, tip, base
};

class ORVALE_API CBalloonHelp : public CWnd {
    DECLARE_DYNAMIC(CBalloonHelp)
public:
    static const unsigned int unCLOSE_ON_LBUTTON_UP = 0x0001;
    static const unsigned int unCLOSE_ON_MBUTTON_UP = 0x0002;
    static const unsigned int unCLOSE_ON_RBUTTON_UP = 0x0004;
    static const unsigned int unCLOSE_ON_LBUTTON_DOWN = 0x0008;
    static const unsigned int unCLOSE_ON_MBUTTON_DOWN = 0x0010;
    static const unsigned int unCLOSE_ON_RBUTTON_DOWN = 0x0020;
    static const unsigned int unCLOSE_ON_MOUSE_MOVE = 0x0040;
    static const unsigned int unCLOSE_ON_KEYPRESS = 0x0080;
    static const unsigned int unCLOSE_ON_ANYTHING = 0x007F;  // the mouse conditions, not the keys
    static const unsigned int unDELAY_CLOSE = 0x0100;
    static const unsigned int unDELETE_THIS_ON_CLOSE = 0x0200;
    static const unsigned int unSHOW_CLOSE_BUTTON = 0x0400;
    static const unsigned int unSHOW_INNER_SHADOW = 0x0800;
    static const unsigned int unSHOW_TOPMOST = 0x1000;
    static const unsigned int unDISABLE_XP_SHADOW = 0x2000;
    static const unsigned int unDISABLE_FADEIN = 0x4000;
    static const unsigned int unDISABLE_FADEOUT = 0x8000;
    static const unsigned int unDISABLE_FADE = 0xC000;

    static const int nTIP_TAIL = 20;    // height and base width of the tail
    static const int nTIP_MARGIN = 8;   // border to client, and header to content

    enum BALLOON_QUADRANT { BQ_TOPRIGHT = 0, BQ_TOPLEFT = 1, BQ_BOTTOMRIGHT = 2, BQ_BOTTOMLEFT = 3 };

    static unsigned short s_ClassAtom;
    static unsigned short s_ClassAtomShadowed;

    CBalloonHelp();
    virtual ~CBalloonHelp();

    // Creates, places and shows the balloon; the title is the window text and the
    // parent also the anchor window (null: the anchor is in screen coordinates).
    BOOL Create(const CString& strTitle, const CString& strContent, const CPoint& ptAnchor, unsigned int unOptions,
                CWnd* pParentWnd = NULL, const CString strURL = CString(), unsigned int unTimeout = 0,
                HICON hIcon = NULL);
    // A balloon that deletes itself once closed; szIcon names a system icon (such as
    // IDI_INFORMATION) or is null. Null when the balloon cannot be created.
    static CBalloonHelp* LaunchBalloon(const CString& strTitle, const CString& strContent, const CPoint& ptAnchor,
                                       LPCTSTR szIcon = IDI_INFORMATION,
                                       unsigned int unOptions = unSHOW_CLOSE_BUTTON | unCLOSE_ON_ANYTHING,
                                       CWnd* pParentWnd = NULL, const CString strURL = CString(),
                                       unsigned int unTimeout = 10000);

    // Both fonts must be heap objects; the balloon owns them and deletes the one replaced.
    void SetTitleFont(CFont* pFont);
    void SetContentFont(CFont* pFont);
    void SetIcon(HICON hIcon);
    void SetIconScaled(HICON hIcon, int cx, int cy);
    void SetIcon(HBITMAP hBitmap, COLORREF crMask);
    void SetIcon(HBITMAP hBitmap, HBITMAP hMask);
    void SetIcon(CImageList* pImageList, int nIconIndex);
    void SetURL(const CString& strURL) { m_strURL = strURL; }
    void SetTimeout(unsigned int unTimeout);
    void SetMouseMoveTolerance(int nTolerance) { m_nMouseMoveTolerance = nTolerance; }
    void SetAnchorPoint(CPoint ptAnchor, CWnd* pWndAnchor = NULL);
    void SetTitle(const CString& strTitle);
    void SetContent(const CString& strContent);
    void SetForegroundColor(COLORREF crForeground);
    void SetBackgroundColor(COLORREF crBackground);

    // The placement and shape for a client size and an anchor in a work area.
    static BalloonLayout ComputeLayout(CSize clientSize, CPoint anchor, const CRect& workArea);
    // The quadrant of the work area the anchor lies in.
    static int QuadrantOf(CPoint anchor, const CRect& workArea);

    // The thread hooks: one of each kind per thread, shared by the thread's open
    // balloons (installed by the first, removed with the last) and passing every call
    // on. Public so that a test can feed them what the system would.
    static LRESULT CALLBACK ThreadMouseHook(int nCode, WPARAM wParam, LPARAM lParam);
    static LRESULT CALLBACK ThreadKeyboardHook(int nCode, WPARAM wParam, LPARAM lParam);
    // How many balloons of the calling thread use its hook of that kind (WH_MOUSE or
    // WH_KEYBOARD); 0 when the thread has none.
    static int GetThreadHookUsers(int idHook);

    // Seam: opens the URL of a clicked balloon (default ::ShellExecuteW), replaceable
    // so that a test can see the request without starting a browser.
    static HINSTANCE(WINAPI* s_pfnShellExecute)(HWND, LPCWSTR, LPCWSTR, LPCWSTR, LPCWSTR, INT);
    // Seam: where the mouse-move tolerance reads the cursor (default ::GetCursorPos);
    // the cursor is shared by every program on the display.
    static BOOL(WINAPI* s_pfnGetCursorPos)(LPPOINT lpPoint);

protected:
    virtual void DrawNonClientArea(CDC* pDC);
    virtual void DrawClientArea(CDC* pDC);
    // Measure, and draw when bDraw is true; both return the size needed.
    virtual CSize DrawHeader(CDC* pDC, bool bDraw = true);
    virtual CSize DrawContent(CDC* pDC, int nTop, bool bDraw = true);
    void PostNcDestroy() override;

    CPoint GetAnchorPoint();
    void GetAnchorScreenBounds(CRect& rect);
    BALLOON_QUADRANT GetBalloonQuadrant();
    CSize CalcHeaderSize(CDC* pDC) { return DrawHeader(pDC, false); }
    CSize CalcContentSize(CDC* pDC) { return DrawContent(pDC, 0, false); }
    CSize CalcClientSize();
    CSize CalcWindowSize();
    void PositionWindow();
    void ShowBalloon();
    void HideBalloon();
    static ATOM GetClassAtom(BOOL bShadowed);
    // A fresh one-image list of the bitmap's size; FALSE when the bitmap cannot be read.
    BOOL NewIconList(HBITMAP hBitmap);
    CRect CloseButtonRect();
    void DrawCloseButton(UINT state);

    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnPaint();
    afx_msg void OnNcPaint();
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnNcCalcSize(BOOL bCalcValidRects, NCCALCSIZE_PARAMS* lpncsp);
    afx_msg LRESULT OnNcHitTest(CPoint point);
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg void OnDestroy();
    afx_msg void OnClose();
    afx_msg void OnShowWindow(BOOL bShow, UINT nStatus);
    afx_msg LRESULT OnPrint(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnPrintClient(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnHideTips(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

    // What the hooks do for this balloon: post WM_CLOSE when the event closes it.
    void MouseHookProc(int nCode, WPARAM wParam, LPARAM lParam);
    void KeyboardHookProc(int nCode, WPARAM wParam, LPARAM lParam);
    void SetKeyboardHook();
    void SetMouseHook();
    void RemoveKeyboardHook();
    void RemoveMouseHook();

    // The fade function, looked up at construction; null when the system has none.
    // Replaceable so that a test can watch the fades.
    BOOL(WINAPI* m_pfnAnimateWindow)(HWND, DWORD, DWORD);
    HHOOK m_hKeyboardHook;  // the thread's shared hook while this balloon uses it
    HHOOK m_hMouseHook;
    unsigned int m_unOptions;
    unsigned int m_unTimeout;
    UINT_PTR m_unTimerClose;
    CString m_strContent;
    CString m_strURL;
    HWND m_hwndAnchor;  // null: the anchor point is in screen coordinates
    CPoint m_ptAnchor;
    CImageList m_ilIcon;  // image 0 is the icon
    CFont* m_pTitleFont;    // owned
    CFont* m_pContentFont;  // owned
    COLORREF m_crBackground;
    COLORREF m_crForeground;
    CRect m_screenRect;  // cached work area of the anchor's monitor; empty = look it up
    CRgn m_rgnComplete;  // the shape as last given to the window
    CPoint m_ptMouseOrig;
    UINT m_uCloseState;  // last drawn close-button state, plus the pushed bit 0x0200
    int m_nMouseMoveTolerance;
    BOOL m_bFading;  // inside a fade, whose own WM_SHOWWINDOW must not fade again

private:
    CBalloonHelp(const CBalloonHelp&) = delete;
    CBalloonHelp& operator=(const CBalloonHelp&) = delete;
};
