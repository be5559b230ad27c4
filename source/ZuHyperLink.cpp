// ZuHyperLink: a static that opens an address, and the safe browser fall-back.
#include "ZuHyperLink.h"
#include "GlobalHelper.h"
#include <shellapi.h>

// Turns a static control into a clickable link that opens its address through the shell, with a
// browser start read from the registry as the second try. Attaching runs PreSubclassWindow, which
// settles address and text, makes the font, fits the window and adds the tool tip. Mouse, focus
// and key handlers keep m_bActive and m_bOver, from which GetCurrentColor picks the colour at
// paint time, and lead to FollowLink, which calls GotoURL and then marks the link visited or
// reports the error. Colours and cursor are static and so shared by every link in the process.
IMPLEMENT_DYNAMIC(ZuHyperLink, CStatic)

COLORREF ZuHyperLink::g_crLinkColor = RGB(0, 0, 255);
COLORREF ZuHyperLink::g_crActiveColor = RGB(0, 128, 128);
COLORREF ZuHyperLink::g_crVisitedColor = RGB(128, 0, 128);
COLORREF ZuHyperLink::g_crHoverColor = RGB(255, 0, 0);
HCURSOR ZuHyperLink::g_hLinkCursor = NULL;

HINSTANCE(WINAPI* ZuHyperLink::s_pfnShellExecute)(HWND, LPCWSTR, LPCWSTR, LPCWSTR, LPCWSTR, INT) = ::ShellExecuteW;
BOOL(WINAPI* ZuHyperLink::s_pfnCreateProcess)(LPCWSTR, LPWSTR, LPSECURITY_ATTRIBUTES, LPSECURITY_ATTRIBUTES, BOOL,
                                              DWORD, LPVOID, LPCWSTR, LPSTARTUPINFOW,
                                              LPPROCESS_INFORMATION) = ::CreateProcessW;
int(WINAPI* ZuHyperLink::s_pfnMessageBox)(HWND, LPCWSTR, LPCWSTR, UINT) = ::MessageBoxW;
HKEY ZuHyperLink::s_hClassesRoot = HKEY_CLASSES_ROOT;

BEGIN_MESSAGE_MAP(ZuHyperLink, CStatic)
    ON_WM_CTLCOLOR_REFLECT()
    ON_WM_SETCURSOR()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_SETFOCUS()
    ON_WM_KILLFOCUS()
    ON_WM_KEYDOWN()
    ON_WM_NCHITTEST()
END_MESSAGE_MAP()

namespace {

const UINT_PTR kToolId = 1;
const int kHelpCursorId = 106;
const int kRegValueBytes = 260;

// A quote would end the quoted address in the command line that BuildBrowserCommand makes. Control
// characters are those below 0x20 plus 0x7F; a blank (0x20) passes. The text must not be NULL.
bool HoldsQuoteOrControl(const wchar_t* text) {
    for (const wchar_t* p = text; *p; ++p)
        if (*p == L'"' || *p < 0x20 || *p == 0x7F) return true;
    return false;
}

// What the browser fall-back's process start returns in the shell's terms.
int ShellCodeOf(DWORD error) {
    // These values are at most 32, so FollowLink takes them as failures, and ErrorText has a text
    // for each. An error not listed becomes SE_ERR_NOASSOC (31).
    switch (error) {
    case ERROR_FILE_NOT_FOUND: return SE_ERR_FNF;
    case ERROR_PATH_NOT_FOUND: return SE_ERR_PNF;
    case ERROR_ACCESS_DENIED: return SE_ERR_ACCESSDENIED;
    case ERROR_NOT_ENOUGH_MEMORY: return SE_ERR_OOM;
    case ERROR_BAD_EXE_FORMAT: return ERROR_BAD_FORMAT;
    default: return SE_ERR_NOASSOC;
    }
}

}  // namespace

ZuHyperLink::ZuHyperLink()
    : m_bActive(FALSE),
      m_bOver(FALSE),
      m_bVisited(FALSE),
      m_dwStyle(StyleUnderline | StyleAutoSize | StyleGetFocusOnClick) {}

ZuHyperLink::~ZuHyperLink() {
    if (m_toolTip.GetSafeHwnd()) m_toolTip.DestroyWindow();
    // The window goes while m_font, whose handle the control draws with, still exists.
    if (m_hWnd && ::IsWindow(m_hWnd)) DestroyWindow();
}

BOOL ZuHyperLink::SubclassDlgItem(UINT id, CWnd* parent, LPCTSTR url) {
    // The address must be in place before the base call, because subclassing runs
    // PreSubclassWindow, which reads it. A NULL address leaves it empty, and the control's own
    // text then becomes the address.
    m_strURL = url ? url : L"";
    return CStatic::SubclassDlgItem(id, parent);
}

void ZuHyperLink::PreSubclassWindow() {
    CString text;
    GetWindowText(text);
    if (m_strURL.IsEmpty()) m_strURL = text;
    if (text.IsEmpty()) CStatic::SetWindowText(m_strURL);

    // Without a font of its own the link gives up auto-sizing, so later AdjustWindow calls return
    // at once. The fit comes before the tool tip is made, so that the client rectangle given to
    // AddTool is the fitted one.
    if (ApplyLinkFont(NULL))
        AdjustWindow();
    else
        m_dwStyle &= ~StyleAutoSize;
    if (!(m_dwStyle & StyleNoHandCursor)) SetDefaultCursor();

    if (m_toolTip.Create(this, TTS_ALWAYSTIP)) {
        CRect client;
        GetClientRect(&client);
        m_toolTip.AddTool(this, m_strURL, &client, kToolId);
    }
    CStatic::PreSubclassWindow();
}

BOOL ZuHyperLink::ApplyLinkFont(CFont* source) {
    if (!source) source = GetFontEx();
    if (!source || !source->GetSafeHandle()) return FALSE;
    LOGFONT lf = {};
    source->GetLogFont(&lf);
    lf.lfUnderline = (m_dwStyle & StyleUnderline) ? TRUE : FALSE;
    // The description was read into lf before this, so the source may be m_font itself. m_font
    // must live as long as the control uses it, since WM_SETFONT passes the handle without giving
    // up ownership.
    m_font.DeleteObject();
    if (!m_font.CreateFontIndirect(&lf)) return FALSE;
    SendMessage(WM_SETFONT, (WPARAM)m_font.GetSafeHandle(), TRUE);
    return TRUE;
}

BOOL ZuHyperLink::PreTranslateMessage(MSG* pMsg) {
    // The tool tip sees no mouse messages by itself; they are relayed here before they are
    // dispatched.
    if (m_toolTip.GetSafeHwnd()) m_toolTip.RelayEvent(pMsg);
    return CStatic::PreTranslateMessage(pMsg);
}

void ZuHyperLink::SetURL(CString url) {
    m_strURL = url;
    if (!m_hWnd || !::IsWindow(m_hWnd)) return;
    // The text is drawn without a background, so the hide and show make the parent repaint the
    // area, including what a smaller window no longer covers.
    ShowWindow(SW_HIDE);
    AdjustWindow();
    if (m_toolTip.GetSafeHwnd()) m_toolTip.UpdateTipText(m_strURL, this, kToolId);
    ShowWindow(SW_SHOW);
}

void ZuHyperLink::SetWindowText(LPCTSTR text) {
    if (!m_hWnd || !::IsWindow(m_hWnd)) return;
    ShowWindow(SW_HIDE);
    CStatic::SetWindowText(text);
    AdjustWindow();
    ShowWindow(SW_SHOW);
}

void ZuHyperLink::SetFont(CFont* font) {
    if (!m_hWnd || !::IsWindow(m_hWnd) || !font || !font->GetSafeHandle()) return;
    ShowWindow(SW_HIDE);
    LOGFONT lf = {};
    font->GetLogFont(&lf);
    m_font.DeleteObject();
    m_font.CreateFontIndirect(&lf);
    SendMessage(WM_SETFONT, (WPARAM)m_font.GetSafeHandle(), TRUE);
    AdjustWindow();
    ShowWindow(SW_SHOW);
}

CFont* ZuHyperLink::GetFontEx() const { return GlobalHelper::GetControlFont(m_hWnd); }

BOOL ZuHyperLink::ModifyLinkStyle(DWORD remove, DWORD add, BOOL apply) {
    if (remove & add) return FALSE;
    m_dwStyle = (m_dwStyle & ~remove) | add;
    // Naming a flag applies it again, also when the link had it already: adding
    // StyleAutoSize fits the window to the text as it is now.
    if (apply && m_hWnd && ::IsWindow(m_hWnd)) {
        if ((remove | add) & StyleUnderline) SwitchUnderline();
        if (add & StyleAutoSize) AdjustWindow();
        if (remove & StyleUseHover) Invalidate();
    }
    return TRUE;
}

void ZuHyperLink::SwitchUnderline() {
    CFont* parentFont = GetFontEx();
    if (!parentFont || !parentFont->GetSafeHandle()) return;
    LOGFONT lf = {};
    parentFont->GetLogFont(&lf);
    lf.lfUnderline = (m_dwStyle & StyleUnderline) ? TRUE : FALSE;
    CFont copy;
    if (copy.CreateFontIndirect(&lf)) SetFont(&copy);
}

void ZuHyperLink::AdjustWindow() {
    if (!(m_dwStyle & StyleAutoSize) || !m_hWnd) return;
    CRect window, client;
    GetWindowRect(&window);
    GetClientRect(&client);
    // Text extents measure the client area, so the border is added back in SetWindowPos. With a
    // window 102 wide and a client area 100 wide, bw is 2, and a text 80 wide gives a window 82
    // wide.
    const int bw = window.Width() - client.Width(), bh = window.Height() - client.Height();
    CWnd* parent = GetParent();
    if (parent) parent->ScreenToClient(&window);
    CString text;
    GetWindowText(text);
    CSize extent;
    {
        CClientDC dc(this);
        CSelectGuard font(&dc, m_font.GetSafeHandle() ? &m_font : NULL);
        extent = dc.GetTextExtent(text);
    }
    const DWORD style = GetStyle();
    CRect r(window);
    // The window shrinks towards where the text was drawn. From left 10, right 210 and a text 80
    // wide, centred text gives 70 to 150, right-aligned text 130 to 210, and otherwise 10 to 90.
    // In height, SS_CENTERIMAGE keeps the middle: 20 high with a text 16 high moves the top down
    // by 2.
    if (style & SS_CENTERIMAGE) {
        r.top += (r.Height() - extent.cy) / 2;
        r.bottom = r.top + extent.cy;
    } else {
        r.bottom = r.top + extent.cy;
    }
    if ((style & SS_TYPEMASK) == SS_CENTER) {
        r.left += (r.Width() - extent.cx) / 2;
        r.right = r.left + extent.cx;
    } else if ((style & SS_TYPEMASK) == SS_RIGHT) {
        r.left = r.right - extent.cx;
    } else {
        r.right = r.left + extent.cx;
    }
    SetWindowPos(NULL, r.left, r.top, r.Width() + bw, r.Height() + bh, SWP_NOZORDER | SWP_NOACTIVATE);
    Invalidate();
    if (m_toolTip.GetSafeHwnd()) {
        GetClientRect(&client);
        m_toolTip.SetToolRect(this, kToolId, &client);
    }
}

COLORREF ZuHyperLink::GetCurrentColor() const {
    if (m_bOver && (m_dwStyle & StyleUseHover)) return g_crHoverColor;
    if (!(m_dwStyle & StyleNoActiveColor) && m_bActive) return g_crActiveColor;
    return m_bVisited ? g_crVisitedColor : g_crLinkColor;
}

HBRUSH ZuHyperLink::CtlColor(CDC* pDC, UINT) {
    pDC->SetTextColor(GetCurrentColor());
    pDC->SetBkMode(TRANSPARENT);
    // A brush other than NULL keeps MFC from passing the message on to the parent, and this one
    // paints nothing, so the parent's background shows through.
    return (HBRUSH)::GetStockObject(NULL_BRUSH);
}

BOOL ZuHyperLink::OnSetCursor(CWnd*, UINT, UINT) {
    if (!g_hLinkCursor) return FALSE;
    ::SetCursor(g_hLinkCursor);
    return TRUE;
}

void ZuHyperLink::OnMouseMove(UINT, CPoint point) {
    if (!m_bOver) {
        m_bOver = TRUE;
        Invalidate();
        // Without the capture the link would get no move outside its window, and m_bOver would
        // stay set. The first move outside the client area ends both.
        SetCapture();
        return;
    }
    CRect client;
    GetClientRect(&client);
    if (!client.PtInRect(point)) {
        m_bOver = FALSE;
        ReleaseCapture();
        Invalidate();
    }
}

void ZuHyperLink::OnLButtonDown(UINT, CPoint) {
    if (m_dwStyle & StyleGetFocusOnClick) SetFocus();
    if (m_dwStyle & StyleDownClick) FollowLink();
    // OnLButtonUp tests this flag, so it must be set also for a link that does not take the focus
    // on a click.
    m_bActive = TRUE;
}

void ZuHyperLink::OnLButtonUp(UINT, CPoint) {
    // With StyleDownClick the press has already opened the address; opening here too would do it
    // twice.
    if (m_bActive && !(m_dwStyle & StyleDownClick)) FollowLink();
}

void ZuHyperLink::OnSetFocus(CWnd*) {
    m_bActive = TRUE;
    Invalidate();
}

void ZuHyperLink::OnKillFocus(CWnd*) {
    m_bActive = FALSE;
    m_bOver = FALSE;
    Invalidate();
}

void ZuHyperLink::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
    if (nChar == VK_SPACE)
        FollowLink();
    else
        CStatic::OnKeyDown(nChar, nRepCnt, nFlags);
}

// A static without SS_NOTIFY answers HTTRANSPARENT, which would send the mouse messages to the
// window beneath instead of to this class.
LRESULT ZuHyperLink::OnNcHitTest(CPoint) { return HTCLIENT; }

void ZuHyperLink::FollowLink() {
    if (m_strURL.IsEmpty()) return;
    int result = GotoURL(m_strURL, SW_SHOW);
    // ShellExecute reports failure by a value of 32 or less, and GotoURL keeps to that for the
    // browser start too.
    if (result <= 32) {
        ::MessageBeep(MB_ICONEXCLAMATION);
        ReportError(result);
        return;
    }
    m_bVisited = TRUE;
    Invalidate();
}

void ZuHyperLink::SetColors(COLORREF link, COLORREF active, COLORREF visited, COLORREF hover) {
    g_crLinkColor = link;
    g_crActiveColor = active;
    g_crVisitedColor = visited;
    g_crHoverColor = hover == (COLORREF)-1 ? ::GetSysColor(COLOR_HIGHLIGHT) : hover;
}

void ZuHyperLink::SetColors(tagHYPERLINKCOLORS& colors) {
    SetColors(colors.crLink, colors.crActive, colors.crVisited, colors.crHover);
}

void ZuHyperLink::GetColors(tagHYPERLINKCOLORS& colors) {
    colors = {g_crLinkColor, g_crActiveColor, g_crVisitedColor, g_crHoverColor};
}

void ZuHyperLink::SetLinkCursor(HCURSOR cursor) {
    if (cursor) {
        g_hLinkCursor = cursor;
        return;
    }
    // Back to the default, also after the host chose a cursor of its own.
    g_hLinkCursor = NULL;
    SetDefaultCursor();
}

void ZuHyperLink::SetDefaultCursor() {
    // A cursor already shared (the host's from SetLinkCursor, or the one loaded by an
    // earlier link) stays: a new link does not take the host's choice away.
    if (g_hLinkCursor) return;
    g_hLinkCursor = ::LoadCursorW(NULL, IDC_HAND);
    if (g_hLinkCursor) return;
    wchar_t path[MAX_PATH];
    UINT length = ::GetWindowsDirectoryW(path, MAX_PATH);
    if (length == 0 || length + 16 >= MAX_PATH) return;
    wcscat(path, L"\\winhlp32.exe");
    HMODULE module = ::LoadLibraryExW(path, NULL, LOAD_LIBRARY_AS_DATAFILE);
    if (!module) return;
    HCURSOR help = ::LoadCursorW(module, MAKEINTRESOURCEW(kHelpCursorId));
    // The copy outlives the module, which is released right after.
    if (help) g_hLinkCursor = (HCURSOR)::CopyIcon((HICON)help);
    ::FreeLibrary(module);
}

BOOL ZuHyperLink::GetRegKey(HKEY key, LPCTSTR subKey, CString& value) {
    HKEY opened = NULL;
    if (::RegOpenKeyExW(key, subKey, 0, KEY_QUERY_VALUE, &opened) != ERROR_SUCCESS) return FALSE;
    // The one extra unit holds a terminator, since registry text may be stored without one: index
    // 130 lies just past the 260 bytes read.
    wchar_t data[kRegValueBytes / sizeof(wchar_t) + 1] = {0};
    DWORD type = 0, size = kRegValueBytes;
    LONG rc = ::RegQueryValueExW(opened, NULL, NULL, &type, (BYTE*)data, &size);
    ::RegCloseKey(opened);
    if (rc != ERROR_SUCCESS || (type != REG_SZ && type != REG_EXPAND_SZ)) return FALSE;
    data[kRegValueBytes / sizeof(wchar_t)] = 0;
    value = data;
    return TRUE;
}

// Puts the address in place of the %1 placeholder and drops whatever the template has after it.
// The template "app.exe" -new "%1" -x becomes "app.exe" -new "address"; a template without a
// placeholder gets the address at its end. An empty result means that no command could be made.
CString ZuHyperLink::BuildBrowserCommand(const wchar_t* commandTemplate, const wchar_t* url) {
    if (!url || !*url || HoldsQuoteOrControl(url) || !commandTemplate) return CString();
    CString command(commandTemplate);
    int cut = command.Find(L"\"%1\"");
    if (cut < 0) cut = command.Find(L"%1");
    if (cut >= 0) command = command.Left(cut);
    command.TrimRight();
    command += L" \"";
    command += url;
    command += L"\"";
    // The limit counts the terminator, so GotoURL can copy the command into its fixed array uncut.
    if (command.GetLength() >= ZUHYPERLINK_COMMAND_MAX) return CString();
    return command;
}

BOOL ZuHyperLink::IsWebAddress(const wchar_t* url) {
    if (!url || HoldsQuoteOrControl(url)) return FALSE;
    return _wcsnicmp(url, L"http://", 7) == 0 || _wcsnicmp(url, L"https://", 8) == 0;
}

int ZuHyperLink::GotoURL(LPCTSTR url, int showCommand) {
    if (!url || !*url) return SE_ERR_FNF;
    int result = (int)(INT_PTR)s_pfnShellExecute(NULL, L"open", url, NULL, NULL, showCommand);
    if (result > 32) return result;

    CString progId, commandTemplate;
    // The .htm key names a program identifier, and that key's open command is the template. If
    // either is absent, the shell's own error code is returned, so the user is told about the
    // first failure.
    if (!GetRegKey(s_hClassesRoot, L".htm", progId)) return result;
    if (!GetRegKey(s_hClassesRoot, progId + L"\\shell\\open\\command", commandTemplate)) return result;
    CString command = BuildBrowserCommand(commandTemplate, url);
    if (command.IsEmpty()) return result;

    // CreateProcessW may write into its command line, so it needs an array of its own, not the
    // CString's text.
    wchar_t line[ZUHYPERLINK_COMMAND_MAX];
    lstrcpynW(line, command, ZUHYPERLINK_COMMAND_MAX);
    STARTUPINFOW startup = {sizeof startup};
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = (WORD)showCommand;
    PROCESS_INFORMATION process = {};
    if (!s_pfnCreateProcess(NULL, line, NULL, NULL, FALSE, 0, NULL, NULL, &startup, &process))
        return ShellCodeOf(::GetLastError());
    if (process.hThread) ::CloseHandle(process.hThread);
    if (process.hProcess) ::CloseHandle(process.hProcess);
    return 33;
}

CString ZuHyperLink::ErrorText(int code) {
    static const struct {
        int code;
        const wchar_t* text;
    } kTexts[] = {
        {0, L"The operating system is out\nof memory or resources."},
        {2, L"The specified file was not found."},
        {3, L"The specified path was not found."},
        {5, L"The operating system denied\naccess to the specified file."},
        {8, L"There was not enough memory to complete the operation."},
        {11, L"The .EXE file is invalid\n(non-Win32 .EXE or error in .EXE image)."},
        {26, L"A sharing violation occurred. "},
        {27, L"The filename association is\nincomplete or invalid."},
        {28, L"The DDE transaction could not\nbe completed because the request timed out."},
        {29, L"The DDE transaction failed."},
        {30, L"The DDE transaction could not\nbe completed because other DDE transactions\nwere being processed."},
        {31, L"There is no application associated\nwith the given filename extension."},
        {32, L"The specified dynamic-link library was not found."},
    };
    CString message = L"Can't open link:\n\n";
    for (const auto& entry : kTexts)
        if (entry.code == code) return message + entry.text;
    CString unknown;
    unknown.Format(L"Unknown Error (%d) occurred.", code);
    return message + unknown;
}

void ZuHyperLink::ReportError(int code) { s_pfnMessageBox(NULL, ErrorText(code), NULL, MB_ICONEXCLAMATION); }
