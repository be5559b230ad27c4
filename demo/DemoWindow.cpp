// The demo host's main window.
#include "DemoWindow.h"
#include "resource.h"

// Runs a plain Win32 window whose texts all come from the current language. Create loads the menu
// and fonts, makes the window and calls Retranslate, which sets the caption, menu names and
// language list and asks for a repaint. A choice in the language list comes back through WndProc
// and OnMessage to SelectLanguage, which stores it and calls Retranslate again.
static const wchar_t kClassName[] = L"OrvaleDemoWindow";

BOOL DemoWindow::Create(int nCmdShow) {
    WNDCLASSEXW wc = {sizeof(wc)};
    wc.lpfnWndProc = WndProc;
    wc.hInstance = AfxGetInstanceHandle();
    wc.hCursor = LoadCursor(NULL, IDC_ARROW);
    wc.hbrBackground = (HBRUSH)(COLOR_WINDOW + 1);
    wc.lpszClassName = kClassName;
    RegisterClassExW(&wc);
    m_menu = LoadMenuW(AfxGetInstanceHandle(), MAKEINTRESOURCEW(IDR_DEMO_MENU));
    m_font = CreateFontW(-15, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, CLEARTYPE_QUALITY, 0, L"Tahoma");
    m_titleFont = CreateFontW(-24, 0, 0, 0, FW_BOLD, 0, 0, 0, DEFAULT_CHARSET, 0, 0, CLEARTYPE_QUALITY, 0, L"Tahoma");
    // The last argument carries this object to WndProc. The caption stays empty until Retranslate
    // sets it, before the window is first shown.
    m_hwnd = CreateWindowExW(0, kClassName, L"", WS_OVERLAPPEDWINDOW, 80, 60, 640, 400, NULL, m_menu,
                             AfxGetInstanceHandle(), this);
    if (!m_hwnd) return FALSE;
    Retranslate();
    ShowWindow(m_hwnd, nCmdShow);
    UpdateWindow(m_hwnd);
    return TRUE;
}

void DemoWindow::SelectLanguage(int index) {
    // The count is cast to int so that a negative index is compared as a signed number.
    if (index < 0 || index >= (int)g_language.GetNumLanguageStrings()) return;
    CString name = g_language.GetLanguageString(index);
    g_language.SetLanguage(name);
    g_pref.PutString(L"language", name);
    Retranslate();
}

void DemoWindow::Retranslate() {
    SetWindowTextW(m_hwnd, g_language.GetString(IDS_DEMO_TITLE));
    TranslateMenuTexts();
    BuildLanguageMenu();
    // Windows does not redraw the menu bar by itself when its items change.
    DrawMenuBar(m_hwnd);
    InvalidateRect(m_hwnd, NULL, TRUE);
}

// Top-level names by position from the menu entry, items by command.
void DemoWindow::TranslateMenuTexts() {
    for (int i = 0; i < GetMenuItemCount(m_menu); ++i) {
        CString name = g_language.GetMainMenuItem(IDR_DEMO_MENU, i);
        // An empty name, or one that begins with #, leaves the present menu text in place.
        if (!name.IsEmpty() && name[0] != L'#')
            ModifyMenuW(m_menu, i, MF_BYPOSITION | MF_POPUP | MF_STRING, (UINT_PTR)GetSubMenu(m_menu, i), name);
    }
    CString exitText = g_language.GetSubMenuItem(ID_FILE_EXIT);
    if (!exitText.IsEmpty()) ModifyMenuW(m_menu, ID_FILE_EXIT, MF_BYCOMMAND | MF_STRING, ID_FILE_EXIT, exitText);
}

void DemoWindow::BuildLanguageMenu() {
    // The popup is emptied from the front first, so that rebuilding it after each language change
    // does not repeat the entries.
    HMENU popup = GetSubMenu(m_menu, 1);
    while (GetMenuItemCount(popup) > 0) DeleteMenu(popup, 0, MF_BYPOSITION);
    DWORD count = g_language.GetNumLanguageStrings();
    // The command ID carries the list position: ID_LANGUAGE_FIRST + 2 selects language 2.
    // Languages past ID_LANGUAGE_LAST get no entry, since OnMessage would not recognise their
    // commands.
    for (DWORD i = 0; i < count && ID_LANGUAGE_FIRST + i <= ID_LANGUAGE_LAST; ++i) {
        CString name = g_language.GetLanguageString(i);
        UINT flags = MF_STRING;
        if (name.CompareNoCase(g_language.GetLanguage()) == 0) flags |= MF_CHECKED;
        AppendMenuW(popup, flags, ID_LANGUAGE_FIRST + i, name);
    }
    // The placeholder shares the first language's ID, but a greyed item sends no command.
    if (count == 0) AppendMenuW(popup, MF_STRING | MF_GRAYED, ID_LANGUAGE_FIRST, L"(none)");
}

void DemoWindow::Paint(HDC dc) {
    RECT rc;
    GetClientRect(m_hwnd, &rc);
    FillRect(dc, &rc, GetSysColorBrush(COLOR_WINDOW));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, RGB(0x20, 0x40, 0x80));
    HGDIOBJ old = SelectObject(dc, m_titleFont);
    RECT line = {24, 24, rc.right - 24, 64};
    DrawTextW(dc, g_language.GetString(IDS_DEMO_TITLE), -1, &line, DT_SINGLELINE | DT_NOPREFIX);
    SelectObject(dc, m_font);
    SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
    CString languageLine = g_language.GetString(IDS_DEMO_LANGUAGE_LINE);
    CString shown = g_language.GetLanguageName();
    if (shown.IsEmpty()) shown = g_language.GetLanguage();
    languageLine.Replace(L"%s", shown);
    const CString lines[] = {g_language.GetString(IDS_DEMO_WELCOME), languageLine,
                             g_language.GetString(IDS_DEMO_SKIN_LINE), g_language.GetString(IDS_DEMO_HINT)};
    // The four lines start at y 84, 114, 144 and 174, each 24 high with a gap of 6.
    int y = 84;
    for (const CString& text : lines) {
        RECT r = {24, y, rc.right - 24, y + 24};
        DrawTextW(dc, text, -1, &r, DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
        y += 30;
    }
    // The device context gets its first font back, so neither of the window's fonts stays selected
    // when WM_DESTROY deletes them.
    SelectObject(dc, old);
}

LRESULT CALLBACK DemoWindow::WndProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    // The handle is stored here because messages reach OnMessage before CreateWindowExW returns to
    // Create. Messages sent even earlier find no object and go to DefWindowProcW.
    if (msg == WM_NCCREATE) {
        auto* self = static_cast<DemoWindow*>(reinterpret_cast<CREATESTRUCTW*>(lp)->lpCreateParams);
        self->m_hwnd = hwnd;
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, (LONG_PTR)self);
    }
    auto* self = reinterpret_cast<DemoWindow*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    return self ? self->OnMessage(msg, wp, lp) : DefWindowProcW(hwnd, msg, wp, lp);
}

LRESULT DemoWindow::OnMessage(UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(m_hwnd, &ps);
        Paint(dc);
        EndPaint(m_hwnd, &ps);
        return 0;
    }
    // The sender supplies the device context in wParam, so BeginPaint is not used here.
    case WM_PRINTCLIENT:
        Paint((HDC)wp);
        return 0;
    // Paint fills the whole client area itself; reporting the background as erased avoids flicker.
    case WM_ERASEBKGND:
        return 1;
    case WM_COMMAND: {
        UINT id = LOWORD(wp);
        if (id == ID_FILE_EXIT) DestroyWindow(m_hwnd);
        else if (id >= ID_LANGUAGE_FIRST && id <= ID_LANGUAGE_LAST) SelectLanguage(id - ID_LANGUAGE_FIRST);
        return 0;
    }
    case WM_DESTROY:
        DeleteObject(m_font);
        DeleteObject(m_titleFont);
        m_font = m_titleFont = NULL;
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(m_hwnd, msg, wp, lp);
}
