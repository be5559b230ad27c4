// The skinned title bar and its system-command button strip: caption painting,
// layout, the mouse paths and the strip's buttons.
#include <ZuSkinMgr.h>
#include <ZuAppPref.h>
#include <ZuTitleBar.h>
#include <gtest/gtest.h>
#include "AppFolder.h"
#include "TestSupport.h"
#include <string>
#include <vector>

namespace {

// Records what the title bar and the strip send to the dialog, and swallows the
// commands so that nothing really closes or maximises.
class RecordingParent : public CWnd {
public:
    struct Msg {
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
    };
    BOOL Make(DWORD extraStyle = 0) {
        return CreateEx(0, NULL, L"A window title", WS_POPUP | WS_VISIBLE | extraStyle, 100, 80, 300, 120, NULL, NULL);
    }
    // The matches are returned in the order in which they arrived. Tests that expect a sequence,
    // such as maximise followed by restore, depend on it.
    std::vector<Msg> Of(UINT message) const {
        std::vector<Msg> out;
        for (const Msg& m : log)
            if (m.message == message) out.push_back(m);
        return out;
    }
    std::vector<Msg> log;
    // The lParam of WM_MOVING points to a rectangle that belongs to the sender. The logged pointer
    // may be stale later, so the contents are copied here while the message is being handled.
    RECT lastMoving = {};

protected:
    // Overriding WindowProc catches these messages before any default handling. Without the early
    // return WM_CLOSE would destroy the parent and the system commands would change its size in
    // the middle of a test.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == WM_SYSCOMMAND || message == WM_CLOSE || message == WM_COMMAND || message == WM_MOVING) {
            log.push_back({message, wParam, lParam});
            if (message == WM_MOVING) lastMoving = *(RECT*)lParam;
            return 0;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

// Column x of a test bitmap has red x % 256, green x / 256; blue tells the row.
COLORREF ColumnColour(int x, int y) { return RGB(x % 256, x / 256, y * 20); }

class TitleBarFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // The skin manager is a global, so each test points it at the application folder again.
        // The bitmaps and ini files below are written to the matching Skin folder.
        g_skinMgr.SetSkinLibPath(g_pref.GetAppDir() + L"\\Skin");
    }
    void Bitmap(const wchar_t* name, int w, int h, const std::function<COLORREF(int, int)>& colour) {
        ASSERT_TRUE(WriteFileBytes(m_dir.File(CString(L"Skin\\T\\") + name), Bmp24File(w, h, colour)));
    }
    // The ini is written and the skin loaded at once, so the bitmaps a test wants must be in the
    // folder before this call. Calling it again after Make also reloads the registered title bar.
    void UseSkin(const std::string& ini) {
        ASSERT_TRUE(WriteFileBytes(m_dir.File(L"Skin\\T\\skin.ini"), "[Main]\nName=T\n" + ini));
        ASSERT_EQ(1, g_skinMgr.LoadSkin(L"T"));
    }
    CString SkinPath() { return g_skinMgr.GetCurrentSkinPath(); }
    // A strip bitmap of 4 x 3 cells of 16 x 14: the cell colour tells picture and
    // row, and each cell's top-left pixel is the magenta mask.
    void StripBitmap() {
        // A pixel's cell is its column divided by 16 and its row divided by 14. Picture 3 in row
        // 2, for instance, gets RGB(160, 160, 7), so a drawn colour tells which cell it came from.
        Bitmap(L"SysMenu.bmp", 64, 42, [](int x, int y) {
            if (x % 16 == 0 && y % 14 == 0) return RGB(255, 0, 255);
            return RGB(40 + (x / 16) * 40, 40 + (y / 14) * 60, 7);
        });
    }
    // This repeats the formula of StripBitmap and has to change along with it.
    static COLORREF Cell(int picture, int row) { return RGB(40 + picture * 40, 40 + row * 60, 7); }
    void Make(DWORD parentStyle = 0) {
        ASSERT_TRUE(m_parent.Make(parentStyle));
        ASSERT_TRUE(m_bar.CreateMe(&m_parent, TRUE));
        // Tests load the skin before they call Make, when the bar is not registered yet. The bar
        // and its strip are therefore loaded by hand here, and later skin loads reach them through
        // the manager.
        g_skinMgr.AddItem(&m_bar);
        m_bar.LoadSkin(SkinPath());
        m_bar.GetSysMenuWnd()->LoadSkin(SkinPath());
        // The bar's height depends on the skin, so the move has to come after the loads.
        m_bar.MoveWindow(0, 0, 300, m_bar.GetHeight());
    }
    void TearDown() override {
        // The handles are tested because some tests use a strip alone and never call Make. The bar
        // goes before the parent that holds it.
        if (m_bar.GetSafeHwnd()) m_bar.DestroyWindow();
        if (m_parent.GetSafeHwnd()) m_parent.DestroyWindow();
    }
    ScratchDir m_dir;
    // Built from m_dir.Path(), so m_dir has to be declared above it: members are initialised in
    // the order of their declaration.
    AppFolder m_app{m_dir.Path()};
    RecordingParent m_parent;
    ZuTitleBar m_bar;
};

TEST_F(TitleBarFixture, ThreePartCaptionTakesEndCapsAndCentreOrStretch) {
    struct Case {
        int barWidth, bitmapWidth, ostrel;
        std::vector<std::pair<int, int>> destToSource;  // bar column -> bitmap column
    } cases[] = {
        // 2 x 21 >= 40: the halves of the bitmap.
        {40, 60, 0, {{0, 0}, {19, 19}, {20, 40}, {39, 59}}},
        // The middle 258 columns show the bitmap's middle 158 stretched.
        {300, 200, 0, {{0, 0}, {20, 20}, {21, 21}, {278, 178}, {279, 179}, {299, 199}}},
        // A wider bitmap: its centre cut to 258 columns from 200 - 129 = 71, unstretched.
        {300, 400, 0, {{20, 20}, {21, 71}, {150, 200}, {278, 328}, {279, 379}, {299, 399}}},
        // The second house style always takes the halves.
        {300, 400, 1, {{0, 0}, {149, 149}, {150, 250}, {299, 399}}},
    };
    Bitmap(L"TitleBar.bmp", 60, 10, ColumnColour);
    UseSkin("[Caption]\nBgHSplitter=-1\nBgVSplitter=21\nNoText=1\n");
    Make();
    for (const Case& c : cases) {
        CString name;
        name.Format(L"w%d.bmp", c.bitmapWidth);
        Bitmap(name, c.bitmapWidth, 10, ColumnColour);
        // One bar goes through all the cases. Naming another bitmap switches the caption without
        // writing the ini again, so the end width of 21 from BgVSplitter holds throughout.
        m_bar.SetBitmapFile(name);
        // The flag is on just for the one drawing call. This fixture's TearDown does not reset it,
        // so it has to be put back before anything else runs.
        ZuSkinMgr::m_bForOstrel = c.ostrel;
        Surface s(c.barWidth, 21, RGB(1, 2, 3));
        m_bar.DrawCaption(s.dc(), CRect(0, 0, c.barWidth, 21));
        ZuSkinMgr::m_bForOstrel = 0;
        for (auto [dest, source] : c.destToSource) {
            EXPECT_EQ(ColumnColour(source, 0), s.Pixel(dest, 0)) << c.barWidth << "/" << c.bitmapWidth << " x=" << dest;
            // The bitmap is 10 rows high and the bar 21. Row 20 showing source row 9, the last
            // one, proves that the height is stretched and not tiled or cut.
            EXPECT_EQ(ColumnColour(source, 9), s.Pixel(dest, 20)) << "stretched vertically, x=" << dest;
        }
    }
}

TEST_F(TitleBarFixture, MissingCaptionBitmapFallsBackAndPaintsCaptionColour) {
    UseSkin("[Caption]\nTitleBarImage=Nowhere.bmp\nNoText=1\n");
    Make();
    // The name falls back to the default file, which this test does not write either. Height and
    // painting must then do without a bitmap: 21 pixels, filled with the system's active caption
    // colour.
    EXPECT_STREQ(L"TitleBar.bmp", m_bar.m_strBmpName) << "a named bitmap that is not there";
    EXPECT_EQ(21, m_bar.GetHeight());
    Surface s(50, 21, RGB(1, 2, 3));
    m_bar.DrawCaption(s.dc(), CRect(0, 0, 50, 21));
    EXPECT_EQ(GetSysColor(COLOR_ACTIVECAPTION), s.Pixel(25, 10));
}

TEST_F(TitleBarFixture, HostBitmapIsTheCaptionWhenTheSkinHasNone) {
    UseSkin("[Caption]\nNoText=1\nBgHSplitter=2\nBgVSplitter=2\n");
    Make();
    m_bar.SetBitmap(4200);  // 40 x 18 of RGB(10, 200, 30) in the test host
    // The height follows the bitmap, 18 rows, and not the 21 that applies when there is none.
    EXPECT_EQ(18, m_bar.GetHeight());
    Surface s(50, 18, RGB(1, 2, 3));
    m_bar.DrawCaption(s.dc(), CRect(0, 0, 50, 18));
    EXPECT_EQ(RGB(10, 200, 30), s.Pixel(25, 9));
}

TEST_F(TitleBarFixture, TitleTextColourIsReadAsRrggbbAndStaysLeftOfTheStrip) {
    StripBitmap();
    UseSkin("[Caption]\nTextColor=0xFF0000\nTextOffset=4\n");
    Make();
    m_parent.SetWindowText(L"A very long window title that cannot fit in the space left of the buttons at all");
    m_bar.LoadSkin(SkinPath());  // the font follows the parent
    // The surface starts white, a colour that the count for the rightmost text pixel leaves out.
    Surface s(300, 21, RGB(255, 255, 255));
    m_bar.DrawCaption(s.dc(), CRect(0, 0, 300, 21));
    int red = 0, blue = 0, rightmost = -1;
    for (int y = 0; y < 21; ++y)
        for (int x = 0; x < 300; ++x) {
            COLORREF p = s.Pixel(x, y);
            // No caption bitmap is written here, so the background is the system caption colour.
            // It is skipped because, depending on the system, it could be taken for text.
            if (p == GetSysColor(COLOR_ACTIVECAPTION)) continue;
            if (GetRValue(p) > 200 && GetGValue(p) < 60 && GetBValue(p) < 60) ++red;
            // A COLORREF stores blue in the high byte, so 0xFF0000 used directly would draw blue
            // text. Counting blue pixels catches a missing swap, and the loose limits allow for
            // smoothed glyph edges.
            if (GetBValue(p) > 200 && GetRValue(p) < 60) ++blue;
            if (p != RGB(255, 255, 255) && GetRValue(p) > GetGValue(p) + 40) rightmost = std::max(rightmost, x);
        }
    EXPECT_GT(red, 10) << "0xFF0000 is red";
    EXPECT_EQ(0, blue);
    ASSERT_GE(rightmost, 0);
    EXPECT_LT(rightmost, 300 - 48) << "the text ends before the 48-pixel strip";
    // The strip of three 16-pixel buttons starts at 252. The last red pixel has to lie between 212
    // and 251, which rules out a text that is cut far too early as well as one that runs under the
    // buttons.
    EXPECT_GE(rightmost, 300 - 48 - 40) << "and fills the room up to it";
}

TEST_F(TitleBarFixture, CaptionFontTakesTheSkinKeysOverTheParentFont) {
    LOGFONT parent = {};
    // The parent never gets a font of its own, so the expected inherited values are those of the
    // default GUI font.
    GetObjectW(GetStockObject(DEFAULT_GUI_FONT), sizeof(parent), &parent);  // a window without an answer
    HDC screen = GetDC(NULL);
    // FontSize counts tenths of a point, hence 720 for the 72 points of an inch. At 96 dpi, 120
    // gives -MulDiv(96, 120, 720) = -16; the minus sign asks for a character height instead of a
    // cell height.
    int twelvePoint = -MulDiv(GetDeviceCaps(screen, LOGPIXELSY), 120, 720);
    ReleaseDC(NULL, screen);
    struct Case {
        const char* keys;
        const wchar_t* face;
        LONG height, weight;
        BYTE italic;
    } cases[] = {
        {"FontSize=120\nFontWeight=700\n", parent.lfFaceName, twelvePoint, 700, 0},
        {"FontName=Tahoma\nFontItalic=1\n", L"Tahoma", parent.lfHeight, parent.lfWeight, 1},
        {"FontName=Tahoma\nFontSize=120\nFontItalic=-1\n", L"Tahoma", twelvePoint, FW_DONTCARE, 0},
    };
    UseSkin("");
    Make();
    // With one of name and size given, the rest comes from the parent font. With both given the
    // parent is not used, so the weight is FW_DONTCARE rather than the parent's. FontItalic=-1
    // counts as not italic.
    for (const Case& c : cases) {
        UseSkin(std::string("[Caption]\n") + c.keys);
        m_bar.LoadSkin(SkinPath());
        LOGFONT lf = {};
        ASSERT_TRUE(m_bar.m_font.GetSafeHandle()) << c.keys;
        m_bar.m_font.GetLogFont(&lf);
        EXPECT_STREQ(c.face, lf.lfFaceName) << c.keys;
        EXPECT_EQ(c.height, lf.lfHeight) << c.keys;
        EXPECT_EQ(c.weight, lf.lfWeight) << c.keys;
        EXPECT_EQ(c.italic, lf.lfItalic) << c.keys;
    }
}

TEST_F(TitleBarFixture, IconIsDrawnOverTheCaptionUnlessSwitchedOff) {
    Bitmap(L"TitleBar.bmp", 60, 21, [](int, int) { return RGB(0, 0, 200); });
    UseSkin("[Caption]\nNoText=1\nIconOffset=4\nIconVOffset=1\n");
    Make();
    HICON icon = SolidIcon(RGB(250, 0, 0));
    m_bar.SendMessage(WM_SETICON, ICON_SMALL, (LPARAM)icon);
    {
        Surface s(300, 21, RGB(1, 2, 3));
        m_bar.DrawTitleBar(s.dc(), CRect(0, 0, 300, 21));
        // The icon is 16 pixels square and covers columns 4 to 19 and rows 3 to 18, since (21 -
        // 16) / 2 = 2 and the offset adds 1. The checks take both corners and the points just
        // outside.
        EXPECT_EQ(RGB(250, 0, 0), s.Pixel(4, 3)) << "x = IconOffset, y = (21 - 16) / 2 + IconVOffset";
        EXPECT_EQ(RGB(250, 0, 0), s.Pixel(19, 18));
        EXPECT_EQ(RGB(0, 0, 200), s.Pixel(3, 10));
        EXPECT_EQ(RGB(0, 0, 200), s.Pixel(4, 2));
        EXPECT_EQ(RGB(0, 0, 200), s.Pixel(150, 10));
    }
    // The icon is still set on the bar while the skin is reloaded, so its absence in the next
    // paint comes from the NoIcon key alone.
    UseSkin("[Caption]\nNoText=1\nNoIcon=1\n");
    Surface s(300, 21, RGB(1, 2, 3));
    m_bar.DrawTitleBar(s.dc(), CRect(0, 0, 300, 21));
    EXPECT_EQ(RGB(0, 0, 200), s.Pixel(8, 10));
    // The icon is taken off the bar before it is destroyed, so the bar never holds a dead handle.
    m_bar.SendMessage(WM_SETICON, ICON_SMALL, 0);
    DestroyIcon(icon);
}

TEST_F(TitleBarFixture, StripIsPlacedAtTheRightEnd) {
    struct Case {
        const char* keys;
        int x, y;
    } cases[] = {
        {"", 300 - 48, 3},  // a 14-pixel strip centred in a 21-pixel bar
        {"SysMenuIndent=5\nSysMenuTopIndent=1\n", 300 - 48 - 5, 1},
    };
    StripBitmap();
    Bitmap(L"TitleBar.bmp", 60, 21, ColumnColour);
    for (const Case& c : cases) {
        UseSkin(std::string("[Caption]\n") + c.keys);
        // The window is created for the first case and kept. The later case gets its keys through
        // the reload in UseSkin, and ResizeControls then places the strip anew.
        if (!m_bar.GetSafeHwnd()) Make();
        m_bar.ResizeControls();
        CRect strip;
        // GetWindowRect answers in screen coordinates, while the expected positions are relative
        // to the bar. For the first case the top is (21 - 14) / 2 = 3, rounded down.
        m_bar.GetSysMenuWnd()->GetWindowRect(&strip);
        m_bar.ScreenToClient(&strip);
        EXPECT_EQ(CRect(c.x, c.y, c.x + 48, c.y + 14), strip) << c.keys;
    }
    EXPECT_EQ(21, m_bar.GetHeight());
}

TEST_F(TitleBarFixture, DoubleClickMaximisesRestoresOnlyWithMaximizeBoxAndClosesOnIcon) {
    StripBitmap();
    UseSkin("");
    Make();
    LPARAM at = MAKELPARAM(100, 10);
    m_bar.SendMessage(WM_LBUTTONDBLCLK, 0, at);
    EXPECT_TRUE(m_parent.Of(WM_SYSCOMMAND).empty()) << "no maximize box";

    m_parent.ModifyStyle(0, WS_MAXIMIZEBOX);
    m_bar.SendMessage(WM_LBUTTONDBLCLK, 0, at);
    // Setting the style bit alone makes Windows report the window as maximised without changing
    // its size, so the second double click asks for a restore.
    m_parent.ModifyStyle(0, WS_MAXIMIZE);  // now it reads as maximised
    m_bar.SendMessage(WM_LBUTTONDBLCLK, 0, at);
    auto commands = m_parent.Of(WM_SYSCOMMAND);
    ASSERT_EQ(2u, commands.size());
    EXPECT_EQ((WPARAM)SC_MAXIMIZE, commands[0].wParam);
    EXPECT_EQ(at, commands[0].lParam);
    EXPECT_EQ((WPARAM)SC_RESTORE, commands[1].wParam);

    // The point (5, 5) lies in the icon area, where a double click closes instead. It sends
    // WM_CLOSE directly, so the number of system commands stays at 2.
    m_bar.SendMessage(WM_LBUTTONDBLCLK, 0, MAKELPARAM(5, 5));  // icon area: 16 x 14
    EXPECT_EQ(1u, m_parent.Of(WM_CLOSE).size());
    EXPECT_EQ(2u, m_parent.Of(WM_SYSCOMMAND).size());
}

// These stand in for the menu and cursor calls, which the title bar makes through static function
// pointers. A real popup menu would hold the test until somebody closed it; Track returns at once,
// as if the menu had been closed already.
struct MenuSeam {
    static int calls;
    static POINT at;
    static POINT cursor;
    static BOOL Track(CMenu*, UINT, int x, int y, CWnd*) {
        ++calls;
        at = {x, y};
        return TRUE;
    }
    static BOOL Cursor(POINT* p) {
        *p = cursor;
        return TRUE;
    }
};
int MenuSeam::calls = 0;
POINT MenuSeam::at = {};
POINT MenuSeam::cursor = {};

TEST_F(TitleBarFixture, IconAreaOpensMenuBelowTheBarAndTheClosingClickDoesNotReopen) {
    StripBitmap();
    UseSkin("");
    Make();
    CMenu menu;
    menu.CreatePopupMenu();
    menu.AppendMenu(MF_STRING, 100, L"Item");
    m_bar.SetPopupMenu(&menu);
    auto oldTrack = ZuTitleBar::s_pfnTrackPopupMenu;
    auto oldCursor = ZuTitleBar::s_pfnGetCursorPos;
    ZuTitleBar::s_pfnTrackPopupMenu = MenuSeam::Track;
    ZuTitleBar::s_pfnGetCursorPos = MenuSeam::Cursor;
    CRect screen;
    m_bar.GetWindowRect(&screen);

    // The menu closes with the cursor over the icon: the next click only ends that state.
    MenuSeam::cursor = {screen.left + 3, screen.top + 3};
    m_bar.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(3, 3));
    EXPECT_EQ(1, MenuSeam::calls);
    EXPECT_EQ(screen.left, MenuSeam::at.x);
    EXPECT_EQ(screen.bottom, MenuSeam::at.y);
    // This click is consumed without opening the menu, so the count stays at 1. The one after it
    // opens the menu again and leaves the state set once more, which is why the flag is cleared by
    // hand for the next part.
    m_bar.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(3, 3));
    EXPECT_EQ(1, MenuSeam::calls);
    m_bar.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(3, 3));
    EXPECT_EQ(2, MenuSeam::calls);

    // Closed elsewhere: the next click on the icon opens it again.
    ZuTitleBar::s_bMenuShown = 0;
    MenuSeam::cursor = {screen.left + 150, screen.top + 60};
    m_bar.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(3, 3));
    m_bar.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(3, 3));
    // With the cursor away from the icon, both clicks open the menu: 2 from before and 2 now.
    EXPECT_EQ(4, MenuSeam::calls);
    EXPECT_FALSE(m_bar.m_bMouseDown) << "the icon area does not drag";

    ZuTitleBar::s_pfnTrackPopupMenu = oldTrack;
    ZuTitleBar::s_pfnGetCursorPos = oldCursor;
    ZuTitleBar::s_bMenuShown = 0;
}

TEST_F(TitleBarFixture, DraggingMovesTheParentAndReportsTheDirection) {
    StripBitmap();
    UseSkin("");
    Make();
    CRect before;
    m_parent.GetWindowRect(&before);
    m_bar.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(50, 10));
    EXPECT_TRUE(m_bar.m_bMouseDown);
    // From (50, 10) to (60, 15) is a distance of (10, 5), by which the parent moves without
    // changing its size.
    m_bar.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(60, 15));
    CRect after;
    m_parent.GetWindowRect(&after);
    EXPECT_EQ(before.TopLeft() + CSize(10, 5), after.TopLeft());
    EXPECT_EQ(before.Size(), after.Size());
    // Client coordinates are relative to the bar, which has moved along with the parent. The
    // distance is again measured from the grip point (50, 10), so this is a step of 10 to the
    // left, reported with wParam 0 where a move to the right gave 1.
    m_bar.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(40, 10));
    auto moving = m_parent.Of(WM_MOVING);
    ASSERT_EQ(2u, moving.size());
    EXPECT_EQ(1u, moving[0].wParam);
    EXPECT_EQ(0u, moving[1].wParam) << "moved left";
    m_parent.GetWindowRect(&after);
    EXPECT_EQ(after, CRect(m_parent.lastMoving));
    m_bar.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(40, 10));
    EXPECT_FALSE(m_bar.m_bMouseDown);
    m_bar.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(90, 10));
    EXPECT_EQ(2u, m_parent.Of(WM_MOVING).size()) << "no drag after the release";
}

TEST_F(TitleBarFixture, DraggingAChildWindowKeepsItUnderTheMouse) {
    StripBitmap();
    UseSkin("");
    Make();
    // The position of a child window is set in its parent's client coordinates, not those of the
    // screen. Comparing screen positions before and after shows whether the drag converts them;
    // without that the window would jump by the outer window's own offset.
    InsideOuterWindow inside(m_parent, CRect(30, 40, 330, 160));
    CPoint before = ScreenTopLeft(m_parent);
    m_bar.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(50, 10));
    m_bar.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(60, 15));
    m_bar.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(60, 15));
    EXPECT_EQ(before + CSize(10, 5), ScreenTopLeft(m_parent));
}

// --- the button strip ---

TEST_F(TitleBarFixture, StripRectanglesFollowTheBitmapAndDeleteShiftsTheRest) {
    ZuSysMenu strip;
    EXPECT_EQ(CSize(0, 0), strip.GetWindowSize()) << "no bitmap";
    StripBitmap();
    UseSkin("");
    ASSERT_EQ(1, strip.LoadSkin(SkinPath()));
    EXPECT_EQ(CSize(48, 14), strip.GetWindowSize());
    // Cells are 16 pixels apart, but a button's rectangle ends one pixel before the next begins:
    // 16 to 31 and not 32.
    EXPECT_EQ(CRect(16, 0, 31, 14), CRect(strip.m_arrSysMenuInfo[1].rect));
    // The strip starts with three buttons, so 7, -1 and 3 are all out of range, 3 being the first
    // index past the end.
    strip.DeleteCmd(7);
    strip.SetPicId(-1, 3);
    strip.SetCmdInfo(3, 9, 9, 0);
    ASSERT_EQ(3, strip.m_arrSysMenuInfo.GetSize()) << "indexes outside the buttons change nothing";
    // Removing the first button moves the others one cell to the left and keeps their commands:
    // the one that now starts at 16 still has command 2.
    strip.DeleteCmd(0);
    ASSERT_EQ(2, strip.m_arrSysMenuInfo.GetSize());
    EXPECT_EQ(0, strip.m_arrSysMenuInfo[0].rect.left);
    EXPECT_EQ(16, strip.m_arrSysMenuInfo[1].rect.left);
    EXPECT_EQ(2, strip.m_arrSysMenuInfo[1].nCmd);
    EXPECT_EQ(CSize(48, 14), strip.GetWindowSize()) << "kept until the next skin load";
    strip.AddCmdInfo(500, 3, TRUE);
    // A button that is added gets its place when the skin is loaded. Now there are three again, so
    // the size is 3 * 16 = 48 and the new one starts at 32.
    strip.LoadSkin(SkinPath());
    EXPECT_EQ(CSize(48, 14), strip.GetWindowSize());
    EXPECT_EQ(CRect(32, 0, 47, 14), CRect(strip.m_arrSysMenuInfo[2].rect));
}

TEST_F(TitleBarFixture, SkinWithoutTheStripBitmapGivesAnEmptyStrip) {
    StripBitmap();
    Bitmap(L"TitleBar.bmp", 60, 21, [](int, int) { return RGB(0, 0, 200); });
    UseSkin("");
    Make();
    ZuSysMenu* strip = m_bar.GetSysMenuWnd();
    ASSERT_EQ(CSize(48, 14), strip->GetWindowSize());
    // The file is removed and the same skin loaded once more. The strip has to drop the bitmap it
    // already holds, and its window has to shrink to nothing without a direct call from the test.
    ASSERT_TRUE(DeleteFileW(m_dir.File(L"Skin\\T\\SysMenu.bmp")));
    UseSkin("");
    EXPECT_EQ(CSize(0, 0), strip->GetWindowSize());
    CRect placed;
    strip->GetWindowRect(&placed);
    EXPECT_TRUE(placed.IsRectEmpty()) << "no empty box stays in the title bar";
}

TEST_F(TitleBarFixture, StripDrawsEachPictureWithTheHotRowAndTheMask) {
    StripBitmap();
    UseSkin("");
    ZuSysMenu strip;
    ASSERT_EQ(1, strip.LoadSkin(SkinPath()));
    // The third button is switched to picture 3, which shows that the picture comes from the
    // button's own setting and not from its place in the strip.
    strip.SetPicId(2, 3);
    strip.SetEnable(0, FALSE);
    struct Case {
        int state, hot;
        // The state is the row of the button at the hot index, and the other buttons use row 0. In
        // the last case the hot button is the disabled one, and it still takes its row from the
        // state.
        int rows[3];
    } cases[] = {{0, -1, {0, 0, 0}}, {1, 1, {0, 1, 0}}, {2, 0, {2, 0, 0}}};
    int pictures[3] = {0, 1, 3};
    for (const Case& c : cases) {
        strip.m_nState = c.state;
        strip.m_nHotIdx = c.hot;
        Surface s(48, 14, RGB(9, 9, 9));
        strip.DrawStrip(s.dc(), CRect(0, 0, 48, 14));
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(Cell(pictures[i], c.rows[i]), s.Pixel(i * 16 + 8, 7)) << "state " << c.state << " button " << i;
            EXPECT_EQ(RGB(9, 9, 9), s.Pixel(i * 16, 0)) << "magenta is transparent";
        }
    }
}

TEST_F(TitleBarFixture, StripClicksSendTheirCommandsToTheDialog) {
    StripBitmap();
    UseSkin("");
    Make();
    ZuSysMenu* strip = m_bar.GetSysMenuWnd();
    strip->AddCmdInfo(777, 3, TRUE);
    strip->AddCmdInfo(778, 3, FALSE);
    // The two added buttons have no usable rectangles until this load lays the strip out again, so
    // the clicks on buttons 3 and 4 depend on it.
    strip->LoadSkin(SkinPath());
    // The move comes first because it makes the button the hot one. The pressed state 2 is
    // expected for all five, even the disabled one, which merely sends no command on release.
    auto click = [&](int button) {
        LPARAM at = MAKELPARAM(button * 16 + 5, 5);
        strip->SendMessage(WM_MOUSEMOVE, 0, at);
        strip->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, at);
        EXPECT_EQ(2, strip->m_nState);
        strip->SendMessage(WM_LBUTTONUP, 0, at);
    };
    for (int button = 0; button < 5; ++button) click(button);
    auto sys = m_parent.Of(WM_SYSCOMMAND);
    ASSERT_EQ(3u, sys.size());
    EXPECT_EQ((WPARAM)SC_MINIMIZE, sys[0].wParam);
    EXPECT_EQ((WPARAM)SC_MAXIMIZE, sys[1].wParam);
    EXPECT_EQ((WPARAM)SC_CLOSE, sys[2].wParam);
    // The added button has a command that is not a system one, so it arrives as WM_COMMAND with
    // its number in wParam and 0 in lParam, as a menu item would send it.
    auto commands = m_parent.Of(WM_COMMAND);
    ASSERT_EQ(1u, commands.size()) << "the disabled button does nothing";
    EXPECT_EQ(777u, commands[0].wParam);
    EXPECT_EQ(0, commands[0].lParam);

    // Pressed on one button, released on another: nothing.
    strip->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
    strip->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    // x = 21 belongs to the second button, which starts at 16. Press and release are then on
    // different buttons, and the count of system commands must stay at 3.
    strip->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(21, 5));
    strip->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(21, 5));
    EXPECT_EQ(3u, m_parent.Of(WM_SYSCOMMAND).size());

    // The release ends the press: the hover row shows again, and a release without
    // a press on the button is no click.
    strip->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
    strip->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    strip->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(21, 5));
    strip->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(21, 5));
    // The pointer is still over the second button after the release, so the state goes back to 1
    // for hovering and not to 0. The pressed index is cleared, which keeps the next release from
    // counting as a click.
    EXPECT_EQ(1, strip->m_nState);
    EXPECT_EQ(-1, strip->m_nPressedIdx);
    strip->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
    strip->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
    EXPECT_EQ(3u, m_parent.Of(WM_SYSCOMMAND).size());

    // Leaving resets both the hot index and the state, so that no button stays highlighted once
    // the pointer is gone.
    strip->SendMessage(WM_MOUSELEAVE);
    EXPECT_EQ(-1, strip->m_nHotIdx);
    EXPECT_EQ(0, strip->m_nState);
}

}  // namespace
