// ZuHyperLink: a static text that is a link: colours for link, focus, visited and
// hover, underline, size fitted to the text, the address in a tooltip, a hand cursor,
// and opening the address with the shell or, failing that, the registered browser.
// Messages: reflected WM_CTLCOLOR, WM_SETCURSOR, WM_MOUSEMOVE, WM_LBUTTONDOWN,
// WM_LBUTTONUP, WM_SETFOCUS, WM_KILLFOCUS, WM_KEYDOWN, WM_NCHITTEST.
// Sends nothing to its parent except the font query WM_GETFONTEX.
#pragma once

#include "OrvaleDefs.h"
#include "OrvaleMessages.h"

// The four class-wide link colours, in this order.
struct tagHYPERLINKCOLORS {
    COLORREF crLink;
    COLORREF crActive;
    COLORREF crVisited;
    COLORREF crHover;
};

// The command buffer of the browser fall-back, in characters.
#define ZUHYPERLINK_COMMAND_MAX 520

class ORVALE_API ZuHyperLink : public CStatic {
    DECLARE_DYNAMIC(ZuHyperLink)
public:
    // The run-time class (RUNTIME_CLASS) under the accessor name hosts call.
    static CRuntimeClass* PASCAL GetThisClass() { return RUNTIME_CLASS(ZuHyperLink); }
    static const DWORD StyleUnderline = 0x01;
    static const DWORD StyleUseHover = 0x02;
    static const DWORD StyleAutoSize = 0x04;
    static const DWORD StyleDownClick = 0x08;
    static const DWORD StyleGetFocusOnClick = 0x10;
    static const DWORD StyleNoHandCursor = 0x20;
    static const DWORD StyleNoActiveColor = 0x40;

    ZuHyperLink();
    virtual ~ZuHyperLink();

    BOOL SubclassDlgItem(UINT id, CWnd* parent, LPCTSTR url = NULL);
    void SetURL(CString url);
    CString GetURL() const { return m_strURL; }
    void SetWindowText(LPCTSTR text);
    // The link's font becomes a copy of the font; the window is fitted again.
    void SetFont(CFont* font);
    CFont* GetFontEx() const;
    // FALSE when a flag is both removed and added.
    BOOL ModifyLinkStyle(DWORD remove, DWORD add, BOOL apply = TRUE);
    DWORD GetLinkStyle() const { return m_dwStyle; }
    BOOL IsVisited() const { return m_bVisited; }
    void SetVisited(BOOL visited = TRUE) { m_bVisited = visited; }
    // The colour the link's text is drawn in now.
    COLORREF GetCurrentColor() const;

    // hover (COLORREF)-1 is the system highlight colour.
    static void SetColors(COLORREF link, COLORREF active, COLORREF visited, COLORREF hover = (COLORREF)-1);
    static void SetColors(tagHYPERLINKCOLORS& colors);
    static void GetColors(tagHYPERLINKCOLORS& colors);
    // A null cursor loads the default hand cursor.
    static void SetLinkCursor(HCURSOR cursor);
    static HCURSOR GetLinkCursor() { return g_hLinkCursor; }

    // Opens the address with the shell; when that fails, with the browser command
    // registered for ".htm" (CreateProcessW on a quoted command line). A value above
    // 32 on success, else the shell's error code.
    static int GotoURL(LPCTSTR url, int showCommand);
    // The browser command line for the address: the registered template up to its
    // "%1" placeholder (quoted or not; the whole template when it has none), a space
    // and the address in quotes. Empty when the address is empty or holds a quote or
    // a control character, or when the line does not fit the command buffer.
    static CString BuildBrowserCommand(const wchar_t* commandTemplate, const wchar_t* url);
    // TRUE for an "http://" or "https://" address (any case) without quotes or
    // control characters.
    static BOOL IsWebAddress(const wchar_t* url);
    // "Can't open link:\n\n" and the explanation of the shell's error code.
    static CString ErrorText(int code);
    static void ReportError(int code);

    // Seams of the calls that leave the process: replaceable so that tests record them.
    static HINSTANCE(WINAPI* s_pfnShellExecute)(HWND, LPCWSTR, LPCWSTR, LPCWSTR, LPCWSTR, INT);
    static BOOL(WINAPI* s_pfnCreateProcess)(LPCWSTR, LPWSTR, LPSECURITY_ATTRIBUTES, LPSECURITY_ATTRIBUTES, BOOL,
                                            DWORD, LPVOID, LPCWSTR, LPSTARTUPINFOW, LPPROCESS_INFORMATION);
    static int(WINAPI* s_pfnMessageBox)(HWND, LPCWSTR, LPCWSTR, UINT);
    // The root the ".htm" browser command is read from (HKEY_CLASSES_ROOT).
    static HKEY s_hClassesRoot;

    static COLORREF g_crLinkColor;
    static COLORREF g_crActiveColor;
    static COLORREF g_crVisitedColor;
    static COLORREF g_crHoverColor;
    // Shared by every link and kept for the life of the process (a copy loaded from
    // the help program is never destroyed while a link may show it).
    static HCURSOR g_hLinkCursor;

    BOOL m_bActive;
    BOOL m_bOver;
    BOOL m_bVisited;
    DWORD m_dwStyle;
    CString m_strURL;
    CFont m_font;
    CToolTipCtrl m_toolTip;

    BOOL PreTranslateMessage(MSG* pMsg) override;

protected:
    void PreSubclassWindow() override;
    void AdjustWindow();
    void SwitchUnderline();
    void FollowLink();
    static void SetDefaultCursor();
    static BOOL GetRegKey(HKEY key, LPCTSTR subKey, CString& value);

    afx_msg HBRUSH CtlColor(CDC* pDC, UINT nCtlColor);
    afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnSetFocus(CWnd* pOldWnd);
    afx_msg void OnKillFocus(CWnd* pNewWnd);
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg LRESULT OnNcHitTest(CPoint point);
    DECLARE_MESSAGE_MAP()

private:
    // Underlined or not by the style, from the font given or the parent's.
    BOOL ApplyLinkFont(CFont* source);
    ZuHyperLink(const ZuHyperLink&) = delete;
    ZuHyperLink& operator=(const ZuHyperLink&) = delete;
};
