// Links: address and text defaults, opening on click or key through the shell seam,
// the browser fall-back's quoted command line, the error texts, colours and styles.
#include <ZuHyperLink.h>
#include <ZuPictureHyperLink.h>
#include <gtest/gtest.h>
#include "TestSupport.h"
#include <string>
#include <vector>

namespace {

// Exercises links without opening a browser, starting a process or showing a box. Static function
// pointers of ZuHyperLink are swapped for fakes that append what they receive to these vectors,
// and the class registry root points at a key of the test's own. Attach turns a plain Static into
// a link, and Click or a key leads to the fake shell; a failing shell result sends the link on to
// the browser command in the registry, or to the message box. The pointers and records are shared
// by the whole process, so SetUp clears and installs them and TearDown puts the real functions
// back.
std::vector<std::wstring> g_opened;
std::vector<std::wstring> g_started;
std::vector<std::wstring> g_boxes;
// ShellExecute reports success with a value above 32, so 42 means opened. Tests set an error code
// here to force the fall-back.
INT_PTR g_shellResult = 42;

HINSTANCE WINAPI FakeShellExecute(HWND, LPCWSTR verb, LPCWSTR file, LPCWSTR, LPCWSTR, INT) {
    g_opened.push_back(std::wstring(verb) + L" " + file);
    return (HINSTANCE)g_shellResult;
}
BOOL WINAPI FakeCreateProcess(LPCWSTR application, LPWSTR line, LPSECURITY_ATTRIBUTES, LPSECURITY_ATTRIBUTES, BOOL,
                              DWORD, LPVOID, LPCWSTR, LPSTARTUPINFOW, LPPROCESS_INFORMATION info) {
    // Records "?" if an application name is passed, so a matching command line also proves that
    // the name was null.
    g_started.push_back(application ? L"?" : line);
    // Clears the handles, so the caller does not go on with uninitialised values.
    info->hProcess = info->hThread = NULL;
    return TRUE;
}
// Answers at once, where a real box would block the test run.
int WINAPI FakeMessageBox(HWND, LPCWSTR text, LPCWSTR, UINT) {
    g_boxes.push_back(text);
    return IDOK;
}

class LinkFixture : public ::testing::Test {
protected:
    void SetUp() override {
        g_opened.clear(), g_started.clear(), g_boxes.clear();
        g_shellResult = 42;
        ZuHyperLink::s_pfnShellExecute = FakeShellExecute;
        ZuHyperLink::s_pfnCreateProcess = FakeCreateProcess;
        ZuHyperLink::s_pfnMessageBox = FakeMessageBox;
        // m_registry is a member and so already exists here, before the key is created.
        ASSERT_EQ(ERROR_SUCCESS, RegCreateKeyExW(HKEY_CURRENT_USER, L"Classes", 0, NULL, 0, KEY_ALL_ACCESS, NULL,
                                                 &m_classes, NULL));
        ZuHyperLink::s_hClassesRoot = m_classes;
        ASSERT_TRUE(m_parent.CreateEx(0, NULL, L"links", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 400, 200, NULL,
                                      NULL));
        // The size is in tenths of a point: 90 is 9 points.
        m_font.CreatePointFont(90, L"Tahoma");
    }
    void TearDown() override {
        ZuHyperLink::s_pfnShellExecute = ShellExecuteW;
        ZuHyperLink::s_pfnCreateProcess = CreateProcessW;
        ZuHyperLink::s_pfnMessageBox = MessageBoxW;
        // The root goes back to the real one before the key it pointed to is closed.
        ZuHyperLink::s_hClassesRoot = HKEY_CLASSES_ROOT;
        RegCloseKey(m_classes);
    }
    // Builds the Static, gives it the font and then subclasses it, so the link finds the font and
    // text in place. The id must be unique in the parent because SubclassDlgItem looks the window
    // up by it. A null url leaves the address to come from the text. A failed ASSERT leaves this
    // helper, not the calling test.
    void Attach(ZuHyperLink& link, const wchar_t* text, const wchar_t* url, UINT id = 100) {
        HWND hwnd = CreateWindowExW(0, L"Static", text, WS_CHILD | WS_VISIBLE | SS_NOTIFY, 10, 10, 300, 30,
                                    m_parent.m_hWnd, (HMENU)(INT_PTR)id, NULL, NULL);
        ASSERT_TRUE(hwnd);
        ::SendMessageW(hwnd, WM_SETFONT, (WPARAM)m_font.GetSafeHandle(), FALSE);
        ASSERT_TRUE(link.SubclassDlgItem(id, &m_parent, url));
    }
    void SetClass(const wchar_t* key, const wchar_t* value) {
        HKEY k;
        ASSERT_EQ(ERROR_SUCCESS, RegCreateKeyExW(m_classes, key, 0, NULL, 0, KEY_ALL_ACCESS, NULL, &k, NULL));
        // A null name writes the key's default value. The size is in bytes and includes the
        // terminator: (length + 1) * 2.
        RegSetValueExW(k, NULL, 0, REG_SZ, (const BYTE*)value, (DWORD)(wcslen(value) + 1) * 2);
        RegCloseKey(k);
    }
    // Presses and releases at (2, 2), inside the link. By default the release opens the address.
    void Click(ZuHyperLink& link) {
        link.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(2, 2));
        link.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(2, 2));
    }
    // Members are destroyed in reverse order, so the registry sandbox outlasts the windows and the
    // font.
    RegistrySandbox m_registry;
    HKEY m_classes = NULL;
    CWnd m_parent;
    CFont m_font;
};

}  // namespace

TEST_F(LinkFixture, TextAndAddressDefaultToEachOther) {
    ZuHyperLink byText, byUrl;
    // One link has text but no address, the other an address but no text, so both directions of
    // the default are covered.
    Attach(byText, L"https://www.example.com/", NULL, 100);
    Attach(byUrl, L"", L"https://www.example.org/", 101);
    EXPECT_EQ(CString(L"https://www.example.com/"), byText.GetURL());
    CString shown;
    byUrl.GetWindowText(shown);
    EXPECT_EQ(CString(L"https://www.example.org/"), shown);

    // Auto-sizing fits the window to the text in the underlined link font.
    CRect client;
    byText.GetClientRect(&client);
    CClientDC dc(&byText);
    // The text must be measured in the link's own font; another font would give another extent.
    CSelectGuard f(&dc, &byText.m_font);
    EXPECT_EQ(dc.GetTextExtent(CString(L"https://www.example.com/")), client.Size());
    LOGFONT lf;
    byText.m_font.GetLogFont(&lf);
    EXPECT_TRUE(lf.lfUnderline);
    EXPECT_TRUE(byText.m_toolTip.GetSafeHwnd() != NULL);
}

TEST_F(LinkFixture, ClickKeyAndDownClickOpenTheAddressOnce) {
    ZuHyperLink link;
    Attach(link, L"Home", L"https://www.example.com/");
    Click(link);
    ASSERT_EQ(1u, g_opened.size());
    EXPECT_EQ(L"open https://www.example.com/", g_opened[0]);
    EXPECT_TRUE(link.IsVisited());
    // Space acts like a click, while a letter key does nothing.
    link.SendMessage(WM_KEYDOWN, VK_SPACE, 0);
    EXPECT_EQ(2u, g_opened.size());
    link.SendMessage(WM_KEYDOWN, 'A', 0);
    EXPECT_EQ(2u, g_opened.size());

    // With this style the press opens the address, and the release that follows must not open it a
    // second time.
    ASSERT_TRUE(link.ModifyLinkStyle(0, ZuHyperLink::StyleDownClick));
    link.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(2, 2));
    EXPECT_EQ(3u, g_opened.size());
    link.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(2, 2));
    EXPECT_EQ(3u, g_opened.size()) << "not again on release";

    link.SetURL(L"");
    Click(link);
    EXPECT_EQ(3u, g_opened.size()) << "an empty address does nothing";
}

TEST_F(LinkFixture, FailureFallsBackToTheQuotedBrowserCommandOrIsReported) {
    ZuHyperLink link;
    Attach(link, L"Home", L"https://www.example.com/a b");
    // The value is 32 or less, so the shell call counts as failed.
    g_shellResult = SE_ERR_NOASSOC;
    Click(link);
    EXPECT_TRUE(g_started.empty());
    ASSERT_EQ(1u, g_boxes.size()) << "no registered browser: the shell's error is shown";
    EXPECT_EQ(std::wstring(ZuHyperLink::ErrorText(SE_ERR_NOASSOC)), g_boxes[0]);
    EXPECT_FALSE(link.IsVisited());

    // The fall-back follows the .htm extension to its class and reads that class's open command.
    // Without these two values there was no command to run, and the error box appeared.
    SetClass(L".htm", L"htmlfile");
    SetClass(L"htmlfile\\shell\\open\\command", L"\"C:\\Browser\\browse.exe\" -nohome \"%1\" -new");
    // 33 is just above the failure range. "%1" becomes the quoted address, and what follows it in
    // the template, here -new, is dropped.
    EXPECT_EQ(33, ZuHyperLink::GotoURL(L"https://www.example.com/a b", SW_SHOW));
    ASSERT_EQ(1u, g_started.size());
    EXPECT_EQ(L"\"C:\\Browser\\browse.exe\" -nohome \"https://www.example.com/a b\"", g_started[0]);

    // An address that could break out of its quotes never reaches a command line.
    EXPECT_EQ(SE_ERR_NOASSOC, ZuHyperLink::GotoURL(L"x\" & calc.exe & \"", SW_SHOW));
    // The count stays at 1, so the refused address started nothing.
    EXPECT_EQ(1u, g_started.size());
}

TEST(ZuHyperLinkCommand, BrowserCommandLines) {
    // The address is put in one pair of quotes whether the template has "%1", a bare %1 or no
    // placeholder, in which case it goes at the end. A quote, a line break or an empty address
    // gives an empty command.
    struct Case {
        const wchar_t* commandTemplate;
        const wchar_t* url;
        const wchar_t* expected;
    } cases[] = {
        {L"\"C:\\b.exe\" \"%1\" rest", L"http://a/", L"\"C:\\b.exe\" \"http://a/\""},
        {L"C:\\b.exe -url %1", L"http://a/", L"C:\\b.exe -url \"http://a/\""},
        {L"C:\\b.exe -nohome", L"http://a/", L"C:\\b.exe -nohome \"http://a/\""},
        {L"C:\\b.exe", L"http://a/\"x", L""},
        {L"C:\\b.exe", L"http://a/\r\nx", L""},
        {L"C:\\b.exe", L"", L""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CString(c.expected), ZuHyperLink::BuildBrowserCommand(c.commandTemplate, c.url)) << c.url;
    // This address has 9 + 600 = 609 characters, and an address of that length gives an empty
    // command as well.
    std::wstring longUrl = L"http://a/" + std::wstring(600, L'x');
    EXPECT_TRUE(ZuHyperLink::BuildBrowserCommand(L"b.exe", longUrl.c_str()).IsEmpty());

    // The scheme is matched without regard to case. Other schemes and plain paths are refused, and
    // so is an http address that contains a quote.
    EXPECT_TRUE(ZuHyperLink::IsWebAddress(L"HTTPS://example.com/"));
    EXPECT_TRUE(ZuHyperLink::IsWebAddress(L"http://example.com/"));
    EXPECT_FALSE(ZuHyperLink::IsWebAddress(L"file:///C:/windows/system32/calc.exe"));
    EXPECT_FALSE(ZuHyperLink::IsWebAddress(L"C:\\windows\\system32\\calc.exe"));
    EXPECT_FALSE(ZuHyperLink::IsWebAddress(L"http://a/\" x"));
}

TEST(ZuHyperLinkCommand, ErrorTextsAndClassColours) {
    EXPECT_EQ(CString(L"Can't open link:\n\nThere is no application associated\nwith the given filename extension."),
              ZuHyperLink::ErrorText(31));
    // Code 4 has no text of its own, so its number appears in the general message.
    EXPECT_EQ(CString(L"Can't open link:\n\nUnknown Error (4) occurred."), ZuHyperLink::ErrorText(4));

    // The colours belong to the class, not to one link, so they are saved here and restored for
    // the tests that follow.
    tagHYPERLINKCOLORS saved;
    ZuHyperLink::GetColors(saved);
    // (COLORREF)-1 as hover colour selects the system highlight colour, which GetColors then
    // returns resolved.
    ZuHyperLink::SetColors(RGB(1, 1, 1), RGB(2, 2, 2), RGB(3, 3, 3), (COLORREF)-1);
    tagHYPERLINKCOLORS now;
    ZuHyperLink::GetColors(now);
    EXPECT_EQ(::GetSysColor(COLOR_HIGHLIGHT), now.crHover);
    EXPECT_EQ(RGB(3, 3, 3), now.crVisited);
    ZuHyperLink::SetColors(saved);
}

TEST_F(LinkFixture, ColourFollowsFocusHoverAndVisitedState) {
    ZuHyperLink link;
    Attach(link, L"Home", L"https://www.example.com/");
    // Removing and adding the same flag leaves the style as it was, so the call reports FALSE.
    EXPECT_FALSE(link.ModifyLinkStyle(ZuHyperLink::StyleUnderline, ZuHyperLink::StyleUnderline));
    EXPECT_EQ(ZuHyperLink::StyleUnderline | ZuHyperLink::StyleAutoSize | ZuHyperLink::StyleGetFocusOnClick,
              link.GetLinkStyle());
    EXPECT_EQ(ZuHyperLink::g_crLinkColor, link.GetCurrentColor());
    link.SetFocus();
    EXPECT_EQ(ZuHyperLink::g_crActiveColor, link.GetCurrentColor());
    // The link still has the focus. Without the active colour the visited state decides, and
    // hovering then takes precedence over visited.
    link.ModifyLinkStyle(0, ZuHyperLink::StyleNoActiveColor | ZuHyperLink::StyleUseHover);
    link.SetVisited(TRUE);
    EXPECT_EQ(ZuHyperLink::g_crVisitedColor, link.GetCurrentColor());
    link.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(1, 1));
    EXPECT_EQ(ZuHyperLink::g_crHoverColor, link.GetCurrentColor());
    // The link captures the mouse while hovered, so it also receives the move to x = 900 outside
    // its client area, where it lets go.
    EXPECT_EQ(link.m_hWnd, ::GetCapture());
    link.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(900, 1));
    EXPECT_NE(link.m_hWnd, ::GetCapture());
    EXPECT_EQ((LRESULT)HTCLIENT, link.SendMessage(WM_NCHITTEST, 0, 0));
}

TEST_F(LinkFixture, PictureLinkDrawsItsPictureAndOpens) {
    ScratchDir dir;
    ASSERT_TRUE(WriteFileBytes(dir.File(L"p.bmp"), Bmp24File(16, 8, [](int, int) { return RGB(0, 200, 0); })));
    ZuPictureHyperLink link;
    Attach(link, L"", L"https://www.example.com/");
    ASSERT_TRUE(link.SetPictureFile(dir.File(L"p.bmp")));
    // Fits the window to the picture: the 300 x 30 Static becomes 16 x 8.
    link.SetSize();
    CRect window;
    link.GetWindowRect(&window);
    EXPECT_EQ(CSize(16, 8), window.Size());
    Surface s(16, 8);
    // The picture is drawn while the background is erased. All 16 * 8 = 128 pixels must have its
    // colour.
    link.SendMessage(WM_ERASEBKGND, (WPARAM)s.DC()->GetSafeHdc(), 0);
    EXPECT_EQ(16 * 8, s.Count(RGB(0, 200, 0)));
    Click(link);
    EXPECT_EQ(1u, g_opened.size());
}

TEST_F(LinkFixture, NamedStylesApplyAgainAndTheSharedCursorReturnsToTheHand) {
    ZuHyperLink link;
    Attach(link, L"Home", L"https://www.example.com/");
    CRect before;
    link.GetClientRect(&before);
    // The text changes behind the link's back; naming the size flag it has fits it again.
    ::SetWindowTextW(link.m_hWnd, L"A much longer home text");
    // Returns TRUE although the flag is already set: naming it as a flag to add applies it again.
    ASSERT_TRUE(link.ModifyLinkStyle(0, ZuHyperLink::StyleAutoSize));
    CRect after;
    link.GetClientRect(&after);
    EXPECT_GT(after.Width(), before.Width());
    {
        CClientDC dc(&link);
        CSelectGuard f(&dc, &link.m_font);
        EXPECT_EQ(dc.GetTextExtent(CString(L"A much longer home text")).cx, after.Width());
    }

    const HCURSOR hand = LoadCursorW(NULL, IDC_HAND), cross = LoadCursorW(NULL, IDC_CROSS);
    EXPECT_EQ(hand, ZuHyperLink::GetLinkCursor());
    // The cursor is shared by all links, so it must survive the creation of another one.
    ZuHyperLink::SetLinkCursor(cross);
    ZuHyperLink second;
    Attach(second, L"Second", NULL, 101);
    EXPECT_EQ(cross, ZuHyperLink::GetLinkCursor()) << "a new link keeps the host's cursor";
    // Also puts the shared state back for later tests.
    ZuHyperLink::SetLinkCursor(NULL);
    EXPECT_EQ(hand, ZuHyperLink::GetLinkCursor()) << "null is the default again";

    EXPECT_EQ(RUNTIME_CLASS(ZuHyperLink), ZuHyperLink::GetThisClass());
    EXPECT_EQ(RUNTIME_CLASS(ZuPictureHyperLink), ZuPictureHyperLink::GetThisClass());
    EXPECT_TRUE(second.IsKindOf(ZuHyperLink::GetThisClass()));

    // Results up to 32 mean failure, as with the shell's own codes.
    EXPECT_LE(ZuHyperLink::GotoURL(L"", SW_SHOW), 32) << "an empty address is a failure";
    EXPECT_TRUE(g_opened.empty()) << "and never reaches the shell";
}
