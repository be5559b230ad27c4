// The skinned dialog base: frame removal and layout, background painting, moving,
// grip sizing, maximise and restore, fonts, command routing and GDI hygiene.
#include <ZuSkinMgr.h>
#include <ZuAppPref.h>
#include <ZuSkinDialog.h>
#include <GlobalHelper.h>
#include <ZuButton.h>
#include <gtest/gtest.h>
#include "DialogTemplate.h"
#include "AppFolder.h"
#include "FontHost.h"
#include "TestSupport.h"
#include <string>
#include <vector>

namespace {

// A framed dialog with a label and a button, as a skinned dialog's template is drawn.
class SkinnedTemplate : public DialogTemplate {
public:
    // The default style carries the frame bits the skinned dialog is expected to strip; the child
    // dialog tests pass WS_CHILD styles instead. Label 101 and button 102 are the controls the
    // tests look up by id.
    explicit SkinnedTemplate(DWORD style = WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_THICKFRAME | DS_MODALFRAME)
        : DialogTemplate(L"Skinned", style, WS_EX_DLGMODALFRAME | WS_EX_WINDOWEDGE) {
        Add(0x82, 101, L"Label", 0, 20, 40, 60, 14);
        Add(0x80, 102, L"Press", 0, 20, 60, 60, 14);
    }
};

class TestDialog : public ZuSkinDialog {
public:
    BOOL moving = FALSE;
    BOOL sizing = TRUE;
    int okCount = 0;
    int updates500 = 0;
    CMenu* subMenuOf500 = nullptr;
    CString section;
    BOOL GetEnableMoving() override { return moving; }
    BOOL GetEnableSizing() override { return sizing; }
    CString GetIniSection() override { return section; }
    void OnOK() override { ++okCount; }

protected:
    // Tries to change whatever it is called for. On a plain item both calls take effect; for an
    // entry that opens a submenu CCmdUI has m_pSubMenu set and ignores them, so such an entry
    // stays enabled and keeps its submenu.
    afx_msg void OnUpdate500(CCmdUI* cmd) {
        ++updates500;
        subMenuOf500 = cmd->m_pSubMenu;
        cmd->Enable(FALSE);
        cmd->SetText(L"changed");
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(TestDialog, ZuSkinDialog)
    ON_UPDATE_COMMAND_UI(500, OnUpdate500)
END_MESSAGE_MAP()

// A child dialog whose button has a command-update handler.
class UpdatingChild : public CDialog {
public:
    int updates = 0;

protected:
    afx_msg void OnUpdateButton(CCmdUI*) { ++updates; }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(UpdatingChild, CDialog)
    ON_UPDATE_COMMAND_UI(102, OnUpdateButton)
END_MESSAGE_MAP()

COLORREF PixelColour(int x, int y) { return RGB(x * 7 % 256, y * 7 % 256, 99); }

// Takes the place of the drawing function behind s_pfnDrawSizingFrame and notes each call. The
// rectangles are copied because the pointers need not outlive the call, and the two flags keep a
// null pointer apart from an empty rectangle.
struct SizingSeam {
    struct Call {
        bool hasNew, hasOld;
        CRect newRect, oldRect;
    };
    static std::vector<Call> calls;
    static void Record(const CRect* n, const CRect* o) {
        calls.push_back({n != NULL, o != NULL, n ? *n : CRect(), o ? *o : CRect()});
    }
};
std::vector<SizingSeam::Call> SizingSeam::calls;

class SkinDialogFixture : public ::testing::Test {
protected:
    void SetUp() override {
        g_skinMgr.SetSkinLibPath(g_pref.GetAppDir() + L"\\Skin");
        Bitmap(L"TitleBar.bmp", 60, 21, [](int, int) { return RGB(0, 0, 200); });
        Bitmap(L"SysMenu.bmp", 64, 42, [](int, int) { return RGB(0, 200, 0); });
    }
    void TearDown() override {
        if (m_dlg.GetSafeHwnd()) m_dlg.DestroyWindow();
    }
    void Bitmap(const wchar_t* name, int w, int h, const std::function<COLORREF(int, int)>& colour) {
        ASSERT_TRUE(WriteFileBytes(m_dir.File(CString(L"Skin\\T\\") + name), Bmp24File(w, h, colour)));
    }
    // Keys handed over without a section header of their own land in [Main], because they follow
    // Name=T. The manager loads first; a dialog that is already open then reads the new values
    // from the path that is current by then.
    void UseSkin(const std::string& ini) {
        ASSERT_TRUE(WriteFileBytes(m_dir.File(L"Skin\\T\\skin.ini"), "[Main]\nName=T\n" + ini));
        ASSERT_EQ(1, g_skinMgr.LoadSkin(L"T"));
        if (m_dlg.GetSafeHwnd()) m_dlg.LoadSkin(g_skinMgr.GetCurrentSkinPath());
    }
    // Needs a loaded skin, so UseSkin comes first. The place (200, 150) keeps screen and client
    // coordinates apart, and as the frame is gone before the window is sized, the client area is
    // the full w x h.
    void Make(int w = 400, int h = 300) {
        ASSERT_TRUE(m_dlg.CreateIndirect(m_template.Get(), NULL));
        m_dlg.LoadSkin(g_skinMgr.GetCurrentSkinPath());
        m_dlg.MoveWindow(200, 150, w, h);
    }
    CRect Client() {
        CRect r;
        m_dlg.GetClientRect(&r);
        return r;
    }
    ScratchDir m_dir;
    // Built from m_dir's path, so it has to be declared after it; members are destroyed in reverse
    // order, and the folder outlasts its user.
    AppFolder m_app{m_dir.Path()};
    SkinnedTemplate m_template;
    TestDialog m_dlg;
};

TEST_F(SkinDialogFixture, InitialisationReplacesTheFrameWithTheSkinnedTitleBar) {
    UseSkin("");
    Make();
    DWORD style = m_dlg.GetStyle(), ex = m_dlg.GetExStyle();
    EXPECT_EQ(0u, style & (WS_CAPTION | WS_THICKFRAME | DS_MODALFRAME));
    EXPECT_EQ(0u, ex & (WS_EX_DLGMODALFRAME | WS_EX_WINDOWEDGE));
    EXPECT_TRUE(m_dlg.IsTitleBarVisible());
    EXPECT_EQ(CRect(0, 0, 400, 300), Client()) << "no frame left";
    HICON icon = LoadIcon(NULL, IDI_APPLICATION);
    m_dlg.SetIcon(icon, FALSE);
    m_dlg.LoadSkin(g_skinMgr.GetCurrentSkinPath());
    EXPECT_EQ((LRESULT)icon, m_dlg.GetTitleBar()->SendMessage(WM_GETICON, ICON_SMALL, 0)) << "handed to the title bar";
    m_dlg.SetTitleBarVisible(FALSE, FALSE, TRUE);
    EXPECT_FALSE(m_dlg.IsTitleBarVisible());
}

TEST_F(SkinDialogFixture, DialogOpenedUnderACurrentSkinShowsItsCaptionAtOnce) {
    Bitmap(L"TitleBar.bmp", 60, 25, [](int, int) { return RGB(0, 0, 200); });
    UseSkin("");
    // Created without Make, hence without a LoadSkin call on the dialog: creation alone has to
    // pick up the current skin. The bar is 25 high here to tell this bitmap from the fixture's 21.
    ASSERT_TRUE(m_dlg.CreateIndirect(m_template.Get(), NULL));
    ZuTitleBar* bar = m_dlg.GetTitleBar();
    ASSERT_TRUE(bar);
    EXPECT_EQ(25, bar->GetHeight());
    EXPECT_TRUE(bar->m_hBitmap);
    EXPECT_EQ(CSize(48, 14), bar->GetSysMenuWnd()->GetWindowSize());
}

TEST_F(SkinDialogFixture, LayoutPlacesTitleBarMenuBarAndTheChildrenRectangle) {
    UseSkin("BorderWidth=4\nMenuBarTopSpacing=2\n");
    Make(500, 300);
    CRect title, children;
    m_dlg.GetTitleBarRect(&title);
    EXPECT_EQ(CRect(4, 4, 496, 25), title);
    m_dlg.GetChildrenRect(&children);
    EXPECT_EQ(CRect(4, 4 + 21 + 2, 496, 296), children) << "the top spacing counts without a menu bar";

    m_dlg.SetMenuBar(0);
    ASSERT_TRUE(m_dlg.GetMenuBar()->GetSafeHwnd());
    CSize bar = m_dlg.GetMenuBar()->GetMenuBarSize();
    // Alignment 1 ends the bar at the right border, 0 starts it at the left one with its own
    // width, and 2 stretches it over 500 - 2 * 4 = 492. Its top is 4 + 21 + 2 = 27, and the
    // children start lower by its height.
    struct Case {
        int align, x, width;
    } cases[] = {{1, 500 - 4 - bar.cx, bar.cx}, {0, 4, bar.cx}, {2, 4, 492}};
    for (const Case& c : cases) {
        m_dlg.SetMenuBarAlignment(c.align);
        m_dlg.PlaceChildren();
        CRect menu;
        m_dlg.GetMenuBarRect(&menu);
        EXPECT_EQ(CRect(c.x, 27, c.x + c.width, 27 + bar.cy), menu) << "alignment " << c.align;
        m_dlg.GetChildrenRect(&children);
        EXPECT_EQ(CRect(4, 4 + 21 + bar.cy + 2, 496, 296), children);
    }
}

TEST_F(SkinDialogFixture, BackgroundFollowsBgModeAndTheFillColour) {
    Bitmap(L"bg.bmp", 30, 30, PixelColour);
    // The bitmap's colour encodes its coordinates, so a pixel tells which source pixel was drawn.
    // Mode 2 tiles the 30 x 30 image: (45, 67) shows (15, 7) and (399, 299) shows (9, 29). Mode 0
    // with splitters of 10 keeps the corners, so (399, 299) shows the last pixel, (29, 29).
    struct Case {
        const char* keys;
        std::vector<std::pair<POINT, COLORREF>> expect;
    } cases[] = {
        {"Background=bg.bmp\nBgMode=2\n",
         {{{13, 4}, PixelColour(13, 4)}, {{45, 67}, PixelColour(15, 7)}, {{399, 299}, PixelColour(9, 29)}}},
        {"Background=bg.bmp\nBgMode=0\nBgHSplitter=10\nBgVSplitter=10\n",
         {{{0, 0}, PixelColour(0, 0)}, {{399, 299}, PixelColour(29, 29)}, {{399, 0}, PixelColour(29, 0)}}},
        {"FillBgColor=1\nBgColor=0x00336699\n", {{{0, 0}, 0x336699}, {{200, 150}, 0x336699}}},
        {"FillBgColor=1\nBgColor=0x00336699\nBackground=bg.bmp\nBgMode=2\n", {{{13, 4}, PixelColour(13, 4)}}},
    };
    UseSkin("");
    Make();
    for (const Case& c : cases) {
        UseSkin(c.keys);
        Surface s(400, 300, RGB(1, 2, 3));
        EXPECT_TRUE(m_dlg.SendMessage(WM_ERASEBKGND, (WPARAM)s.dc()->GetSafeHdc()));
        for (auto& [at, colour] : c.expect) EXPECT_EQ(colour, s.Pixel(at.x, at.y)) << c.keys << " at " << at.x << "," << at.y;
    }
}

TEST_F(SkinDialogFixture, HostBackgroundIsPaintedWhenTheSkinHasNone) {
    UseSkin("BgMode=2\n");
    Make();
    m_dlg.SetBackground(4200);  // 40 x 18 of RGB(10, 200, 30) in the test host
    Surface s(400, 300, RGB(1, 2, 3));
    EXPECT_TRUE(m_dlg.SendMessage(WM_ERASEBKGND, (WPARAM)s.dc()->GetSafeHdc()));
    EXPECT_EQ(RGB(10, 200, 30), s.Pixel(200, 150));
    Bitmap(L"bg.bmp", 30, 30, PixelColour);
    UseSkin("Background=bg.bmp\nBgMode=2\n");
    m_dlg.SendMessage(WM_ERASEBKGND, (WPARAM)s.dc()->GetSafeHdc());
    EXPECT_EQ(PixelColour(13, 4), s.Pixel(13, 4)) << "the skin's background wins";
}

TEST_F(SkinDialogFixture, MainWindowPaintsOnlyItsThreeFrameStrips) {
    UseSkin("LeftMargin=3\nRightMargin=5\nBottomMargin=6\nBorderWidth=1\nFillBgColor=1\nBgColor=0x00336699\n");
    Make();
    // Being the thread's main window is what limits the painting to strips, so a local CWinApp is
    // made the current thread and names the dialog. The pointer is cleared again before the app
    // object goes out of scope.
    CWinApp app;
    app.m_nThreadID = GetCurrentThreadId();
    app.m_pMainWnd = &m_dlg;
    ASSERT_EQ(&app, AfxGetThread());
    Surface s(400, 300, RGB(9, 9, 9));
    m_dlg.SendMessage(WM_ERASEBKGND, (WPARAM)s.dc()->GetSafeHdc());
    app.m_pMainWnd = NULL;
    // Border 1 plus left margin 3 makes column 3 the last painted at the left. At the right, 400 -
    // 1 - 5 = 394 is the first painted column, and at the bottom 300 - 1 - 6 = 293 is the first
    // painted row; the top has no strip.
    struct Probe {
        int x, y;
        bool painted;
    } probes[] = {{3, 10, true},   {4, 10, false},   {200, 150, false}, {200, 292, false}, {200, 293, true},
                  {394, 10, true}, {393, 10, false}, {200, 0, false}};
    for (const Probe& p : probes)
        EXPECT_EQ(p.painted ? 0x336699u : RGB(9, 9, 9), s.Pixel(p.x, p.y)) << p.x << "," << p.y;
}

TEST_F(SkinDialogFixture, TooltipsFollowTheMouseAlsoOverDisabledButtons) {
    UseSkin("");
    Make();
    ZuButton button;
    ASSERT_TRUE(button.SubclassDlgItem(102, &m_dlg));
    // Windows gives the mouse messages of a disabled child to its parent, so the dialog has to
    // find the button under the mouse itself; m_pTipButton is the one it remembers.
    button.EnableWindow(FALSE);
    CPoint over = m_dlg.GetDlgItemRect(102).CenterPoint();
    m_dlg.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(over.x, over.y));
    EXPECT_EQ(&button, m_dlg.m_pTipButton);
    m_dlg.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(350, 250));
    EXPECT_EQ(NULL, m_dlg.m_pTipButton) << "the background hides and forgets it";
    m_dlg.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(over.x, over.y));
    CPoint label = m_dlg.GetDlgItemRect(101).CenterPoint();
    m_dlg.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(label.x, label.y));
    EXPECT_EQ(NULL, m_dlg.m_pTipButton) << "any other window too";
    button.UnsubclassWindow();

    // A remembered button that is deleted meanwhile is never touched again.
    ZuButton* gone = new ZuButton;
    ASSERT_TRUE(gone->SubclassDlgItem(102, &m_dlg));
    m_dlg.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(over.x, over.y));
    ASSERT_EQ(gone, m_dlg.m_pTipButton);
    gone->DestroyWindow();
    delete gone;
    m_dlg.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(350, 250));
    EXPECT_EQ(NULL, m_dlg.m_pTipButton);
}

TEST_F(SkinDialogFixture, LoadButtonSkinGivesTheButtonBitmapColoursAndSize) {
    Bitmap(L"button.bmp", 70, 88, [](int, int y) { return RGB(y * 2, 0, 0); });
    // Up and Disabled are given; the pushed colour is not and falls back to the system's button
    // text colour. The 88 rows hold four frames, so the button takes 70 x 22.
    UseSkin("ButtonTextColor_Up=0x010203\nButtonTextColor_Disabled=0x0A0B0C\n");
    Make();
    ZuButton button;
    ASSERT_TRUE(button.SubclassDlgItem(102, &m_dlg));
    EXPECT_EQ(1, m_dlg.LoadButtonSkin(button, L"button.bmp", TRUE, 0xFF00FF));
    CRect rect = m_dlg.GetDlgItemRect(102);
    EXPECT_EQ(CSize(70, 22), rect.Size()) << "one of the four frames";
    EXPECT_EQ(0x010203u, button.m_crTextNormal);
    EXPECT_EQ(GetSysColor(COLOR_BTNTEXT), button.m_crTextPushed);
    EXPECT_EQ(0x0A0B0Cu, button.m_crTextDisabled);
    EXPECT_TRUE(button.m_bShowText);
    EXPECT_EQ(0xFF00FFu, button.m_crMask);
    button.UnsubclassWindow();
}

TEST_F(SkinDialogFixture, SkinnedButtonsShareOneDecodingThatNeverOutlivesItsSkin) {
    const COLORREF magenta = RGB(255, 0, 255);
    // Column 2 has the mask colour, and the green of the other columns encodes the row. The four
    // frames are 10 rows high and the normal one is the second, so its row 3 is bitmap row 13 and
    // has green 65.
    Bitmap(L"button.bmp", 20, 40, [=](int x, int y) { return x == 2 ? magenta : RGB(0, y * 5, 100); });
    UseSkin("");
    Make();
    ZuButton a, b;
    ASSERT_TRUE(a.SubclassDlgItem(102, &m_dlg));
    ASSERT_TRUE(b.Create(L"B", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, CRect(100, 60, 160, 80), &m_dlg, 103));
    m_dlg.LoadButtonSkin(a, L"button.bmp", FALSE, magenta);
    m_dlg.LoadButtonSkin(b, L"button.bmp", FALSE, magenta);
    HBITMAP shared = g_skinMgr.GetSkinBitmap(g_skinMgr.GetCurrentSkinPath() + L"\\button.bmp");
    ASSERT_TRUE(shared != NULL);
    EXPECT_EQ(shared, a.m_pBitmap->GetSafeHandle());
    EXPECT_EQ(shared, b.m_pBitmap->GetSafeHandle());
    // The shared bitmap belongs to the skin manager; a button that owned it would delete it under
    // the other sharer.
    EXPECT_FALSE(a.m_bOwnBitmap);
    auto paint = [&](Surface& surface) {
        DRAWITEMSTRUCT dis = {};
        dis.CtlType = ODT_BUTTON;
        dis.hwndItem = a.m_hWnd;
        dis.hDC = surface.DC()->m_hDC;
        dis.rcItem = CRect(0, 0, 20, 10);
        a.DrawItem(&dis);
    };
    for (int load = 0; load < 2; ++load) {
        // The second paint follows a skin load that deleted the shared bitmaps while
        // nobody skinned the button again: it draws from the new decoding.
        Surface surface(20, 10);
        paint(surface);
        EXPECT_EQ(RGB(0xAB, 0xCD, 0xEF), surface.At(2, 3)) << load;
        EXPECT_EQ(RGB(0, (10 + 3) * 5, 100), surface.At(5, 3)) << "the normal frame, load " << load;
        ASSERT_EQ(1, g_skinMgr.LoadSkin(L"T"));
    }
    // GetObjectType answers 0 for a handle that no longer names an object: the first decoding went
    // with its skin.
    EXPECT_EQ(0u, GetObjectType(shared));
    a.UnsubclassWindow();
}

TEST_F(SkinDialogFixture, BarsPrintTheirClientAreasWithTheirPainters) {
    Bitmap(L"menubar.bmp", 60, 24, PixelColour);
    UseSkin("[Menu]\nBgVSplitter=10\n");
    Make();
    m_dlg.SetMenuBar(0);
    ZuTitleBar* title = m_dlg.GetTitleBar();
    ZuSysMenu* strip = title->GetSysMenuWnd();
    ZuMenuBar* menu = m_dlg.GetMenuBar();
    struct Case {
        const char* name;
        CWnd* wnd;
        std::function<void(CDC*, const CRect&)> paint;
    } cases[] = {
        {"title bar", title, [&](CDC* dc, const CRect& r) { title->DrawTitleBar(dc, r); }},
        {"strip", strip, [&](CDC* dc, const CRect& r) { strip->DrawStrip(dc, r); }},
        {"menu bar", menu, [&](CDC* dc, const CRect& r) { menu->DrawMenu(dc, r); }},
    };
    for (Case& c : cases) {
        CRect client;
        c.wnd->GetClientRect(&client);
        ASSERT_FALSE(client.IsRectEmpty());
        Surface printed(client.Width(), client.Height()), painted(client.Width(), client.Height());
        // WM_PRINTCLIENT must draw the same pixels as the painter called directly. As two
        // untouched surfaces would also match, the last check demands that some of the start
        // colour is covered.
        c.wnd->SendMessage(WM_PRINTCLIENT, (WPARAM)printed.dc()->GetSafeHdc(), PRF_CLIENT);
        c.paint(painted.dc(), client);
        EXPECT_TRUE(printed.SameAs(painted)) << c.name;
        EXPECT_LT(printed.Count(RGB(0xAB, 0xCD, 0xEF)), client.Width() * client.Height()) << c.name;
    }
}

TEST_F(SkinDialogFixture, ButtonTextColoursFallBackToMainThenSystem) {
    // Set before Make, since the section name decides where the colours are read while the skin
    // loads. Down is in [Own], Up is found in [Main], and Active and Disabled are in neither,
    // which leaves the system colours.
    m_dlg.section = L"Own";
    UseSkin("ButtonTextColor_Up=0x123456\n[Own]\nButtonTextColor_Down=0x000102\n");
    Make();
    EXPECT_EQ(0x123456u, m_dlg.m_crButtonTextUp);
    EXPECT_EQ(0x000102u, m_dlg.m_crButtonTextDown);
    EXPECT_EQ(GetSysColor(COLOR_BTNTEXT), m_dlg.m_crButtonTextActive);
    EXPECT_EQ(GetSysColor(COLOR_GRAYTEXT), m_dlg.m_crButtonTextDisabled);
}

TEST_F(SkinDialogFixture, GripIsTestedInScreenCoordinates) {
    UseSkin("");
    Make();  // at (200, 150): a client point compared unconverted would miss
    struct Case {
        int right, bottom, border;
        int firstInX;  // client x of the grip's first column, 5 rows above the bottom
        int firstInY;  // client y of the foot's first row, 5 columns left of the right edge
    } cases[] = {{2, 2, 0, 398, 298}, {2, 2, 1, 398, 298}, {5, 4, 0, 396, 297}};
    for (const Case& c : cases) {
        // The margins are set directly, past the skin. In the 400 x 300 client area they give a
        // grip 2, 2 and 4 columns wide and 2, 2 and 3 rows high, since 400 - 396 = 4 and 300 - 297
        // = 3; the foot along the bottom is 10 columns long, from 390 to 399.
        m_dlg.m_spacing.nRightMargin = c.right;
        m_dlg.m_spacing.nBottomMargin = c.bottom;
        m_dlg.m_spacing.nBorderWidth = c.border;
        EXPECT_EQ(7, m_dlg.IsInSizeBorder(CPoint(c.firstInX, 295))) << c.right << "+" << c.border;
        EXPECT_EQ(0, m_dlg.IsInSizeBorder(CPoint(c.firstInX - 1, 295))) << c.right << "+" << c.border;
        EXPECT_EQ(7, m_dlg.IsInSizeBorder(CPoint(390, 299)));
        EXPECT_EQ(0, m_dlg.IsInSizeBorder(CPoint(389, 299)));
        EXPECT_EQ(7, m_dlg.IsInSizeBorder(CPoint(395, c.firstInY)));
        EXPECT_EQ(0, m_dlg.IsInSizeBorder(CPoint(395, c.firstInY - 1)));
        EXPECT_EQ(0, m_dlg.IsInSizeBorder(CPoint(200, 150)));
    }
    m_dlg.sizing = FALSE;
    EXPECT_EQ(0, m_dlg.IsInSizeBorder(CPoint(399, 299))) << "no sizing target";
}

// The display's cursor is shared by every test: the grip test's dialog reads this one.
POINT g_gripTestCursor;
// Answers like GetCursorPos, in screen coordinates, with the point a test has chosen, so the real
// mouse has no influence.
BOOL WINAPI GripTestCursor(LPPOINT point) {
    *point = g_gripTestCursor;
    return TRUE;
}

TEST_F(SkinDialogFixture, TheGripKeepsTheSizingCursor) {
    UseSkin("");
    Make();  // at (200, 150), 400 x 300
    HCURSOR sizing = LoadCursorW(NULL, IDC_SIZENWSE);
    auto old = ZuSkinDialog::s_pfnGetCursorPos;
    ZuSkinDialog::s_pfnGetCursorPos = GripTestCursor;
    auto setCursor = [&](int x, int y) {
        // WM_SETCURSOR carries a hit code but no position, so the dialog has to ask for the
        // cursor's place. Client (398, 297) in the window at (200, 150) is screen (598, 447).
        g_gripTestCursor = {x, y};
        return m_dlg.SendMessage(WM_SETCURSOR, (WPARAM)m_dlg.GetSafeHwnd(), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
    };
    SetCursor(LoadCursorW(NULL, IDC_ARROW));
    EXPECT_TRUE(setCursor(200 + 398, 150 + 297));
    EXPECT_EQ(sizing, GetCursor());
    setCursor(200 + 200, 150 + 150);
    EXPECT_NE(sizing, GetCursor()) << "elsewhere the class cursor";
    m_dlg.sizing = FALSE;
    setCursor(200 + 398, 150 + 297);
    EXPECT_NE(sizing, GetCursor()) << "a dialog that cannot be sized";
    ZuSkinDialog::s_pfnGetCursorPos = old;
}

TEST_F(SkinDialogFixture, RubberBandIsLimitedByMinimumAndMaximumAndSizesOnRelease) {
    UseSkin("");
    m_dlg.moving = TRUE;
    Make();
    auto old = ZuSkinDialog::s_pfnDrawSizingFrame;
    ZuSkinDialog::s_pfnDrawSizingFrame = SizingSeam::Record;
    m_dlg.SetMaxWindowSize(800, -1);
    m_dlg.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(399, 299));
    ASSERT_TRUE(m_dlg.m_bSizing);
    // Both changes count from the press at (399, 299): 400 + 600 is cut to 800, so the right edge
    // is 200 + 800 = 1000, and 300 + 50 = 350 stays, as -1 means no limit.
    m_dlg.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(399 + 600, 299 + 50));
    EXPECT_EQ(CRect(200, 150, 1000, 500), m_dlg.m_rcSizing) << "width limited to 800, height free";
    m_dlg.SetMaxWindowSize(-1, 320);
    m_dlg.SetMinWindowSize(450, 0);
    // Measured from the press again, not from the last band: 400 - 100 = 300 is raised to 450 and
    // 350 is cut to 320, giving right 650 and bottom 470.
    m_dlg.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(399 - 100, 299 + 50));
    EXPECT_EQ(CRect(200, 150, 650, 470), m_dlg.m_rcSizing) << "width raised to 450, height limited to 320";
    CRect window;
    m_dlg.GetWindowRect(&window);
    EXPECT_EQ(CRect(200, 150, 600, 450), window) << "only the band moves before the release";
    m_dlg.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(299, 349));
    m_dlg.GetWindowRect(&window);
    EXPECT_EQ(CRect(200, 150, 650, 470), window);
    EXPECT_FALSE(m_dlg.m_bSizing);
    ZuSkinDialog::s_pfnDrawSizingFrame = old;

    auto& calls = SizingSeam::calls;
    // One call for the press, one for each of the two moves and one for the release, which has
    // nothing new to draw and only erases the last band.
    ASSERT_EQ(4u, calls.size());
    EXPECT_TRUE(calls[0].hasNew && !calls[0].hasOld);
    EXPECT_EQ(CRect(200, 150, 600, 450), calls[0].newRect);
    EXPECT_EQ(calls[0].newRect, calls[1].oldRect) << "each move erases the band before";
    EXPECT_EQ(calls[1].newRect, calls[2].oldRect);
    EXPECT_TRUE(!calls[3].hasNew && calls[3].hasOld);
    EXPECT_EQ(calls[2].newRect, calls[3].oldRect);
}

TEST_F(SkinDialogFixture, DragStartsOnBackgroundAndStaticsButNotOnButtons) {
    UseSkin("");
    m_dlg.moving = TRUE;
    Make();
    CPoint label = m_dlg.GetDlgItemRect(101).CenterPoint();
    // The message goes to the dialog itself with a point over the label, so the dialog has to look
    // up which child lies there; it accepts a static as a handle.
    m_dlg.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(label.x, label.y));
    EXPECT_TRUE(m_dlg.m_bMouseDown);
    EXPECT_FALSE(m_dlg.m_bSizing);
    m_dlg.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(label.x + 7, label.y + 3));
    CRect window;
    m_dlg.GetWindowRect(&window);
    EXPECT_EQ(CPoint(207, 153), window.TopLeft());
    m_dlg.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(label.x, label.y));
    EXPECT_FALSE(m_dlg.m_bMouseDown);

    CPoint button = m_dlg.GetDlgItemRect(102).CenterPoint();
    m_dlg.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(button.x, button.y));
    EXPECT_FALSE(m_dlg.m_bMouseDown) << "a button is no handle";
    m_dlg.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(button.x, button.y));

    m_dlg.moving = FALSE;
    m_dlg.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(150, 100));
    EXPECT_FALSE(m_dlg.m_bMouseDown) << "no move target";
    m_dlg.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(150, 100));
}

TEST_F(SkinDialogFixture, AChildDialogDragsInItsParentsCoordinates) {
    UseSkin("");
    Make();
    SkinnedTemplate childTemplate(WS_CHILD | WS_VISIBLE);
    TestDialog child;
    child.moving = TRUE;
    ASSERT_TRUE(child.CreateIndirect(childTemplate.Get(), &m_dlg));
    // A child is placed in its parent's client coordinates, while GetWindowRect reports screen
    // ones. The test compares the distance moved; a position taken from the screen would push the
    // child away by the parent's own place.
    child.MoveWindow(30, 40, 200, 150);
    CRect before;
    child.GetWindowRect(&before);
    child.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(150, 120));
    ASSERT_TRUE(child.m_bMouseDown);
    child.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(157, 123));
    child.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(157, 123));
    CRect after;
    child.GetWindowRect(&after);
    EXPECT_EQ(before.TopLeft() + CSize(7, 3), after.TopLeft()) << "stays under the mouse";
    child.DestroyWindow();
}

TEST_F(SkinDialogFixture, TitleBarDragsOnlyWhenTheDialogAllowsMoving) {
    UseSkin("");
    Make();
    ZuTitleBar* bar = m_dlg.GetTitleBar();
    // Not allowed first, allowed second, with the same mouse steps of (4, 2): had the first round
    // moved the window too, it would end at (208, 154).
    for (BOOL moving : {FALSE, TRUE}) {
        m_dlg.moving = moving;
        bar->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(100, 10));
        EXPECT_EQ(moving, bar->m_bMouseDown);
        bar->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(104, 12));
        bar->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(104, 12));
    }
    CRect window;
    m_dlg.GetWindowRect(&window);
    EXPECT_EQ(CPoint(204, 152), window.TopLeft()) << "moved once";
}

TEST_F(SkinDialogFixture, OwnMaximiseFillsTheWorkAreaAndRestoreReturns) {
    UseSkin("");
    Make();
    m_dlg.ModifyStyle(0, WS_MAXIMIZEBOX | WS_MINIMIZEBOX);
    CRect work;
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    CRect maximised(work.left, work.top, work.right, work.bottom - 1);
    CRect normal(200, 150, 600, 450), window;

    m_dlg.SendMessage(WM_SYSCOMMAND, SC_MAXIMIZE, 0);
    m_dlg.GetWindowRect(&window);
    EXPECT_EQ(maximised, window);
    EXPECT_TRUE(m_dlg.IsZoomed());
    EXPECT_TRUE(m_dlg.m_bMaximized);
    m_dlg.MoveWindow(10, 10, 100, 100);
    m_dlg.SendMessage(WM_SETTINGCHANGE, SPI_SETWORKAREA, 0);
    m_dlg.GetWindowRect(&window);
    EXPECT_EQ(maximised, window) << "a work-area change maximises again";

    // A restore chosen with the mouse carries its position in lParam; further down, 0 stands for
    // one that came from the taskbar. From the maximised state it returns to the rectangle held
    // since before maximising.
    m_dlg.SendMessage(WM_SYSCOMMAND, SC_RESTORE, MAKELPARAM(5, 5));
    m_dlg.GetWindowRect(&window);
    EXPECT_EQ(normal, window);
    EXPECT_FALSE(m_dlg.IsZoomed());

    // Maximised, minimised, restored from the taskbar: maximised again.
    m_dlg.SendMessage(WM_SYSCOMMAND, SC_MAXIMIZE, 0);
    m_dlg.SendMessage(WM_SYSCOMMAND, SC_MINIMIZE, 0);
    EXPECT_TRUE(m_dlg.IsIconic());
    m_dlg.SendMessage(WM_SYSCOMMAND, SC_RESTORE, 0);
    EXPECT_FALSE(m_dlg.IsIconic());
    m_dlg.GetWindowRect(&window);
    EXPECT_EQ(maximised, window);
    m_dlg.SendMessage(WM_SYSCOMMAND, SC_RESTORE, MAKELPARAM(5, 5));
    m_dlg.GetWindowRect(&window);
    EXPECT_EQ(normal, window) << "the rectangle from before the first maximise";

    // A remembered rectangle off the work area is pulled back inside it.
    CSize valid = GlobalHelper::GetValidWorkAreaSize();
    // Left -50 is raised to 0 and the width of valid.cx + 150 is cut to valid.cx. The second
    // rectangle is only 200 wide and fits, so it keeps its size and moves left by 100.
    m_dlg.m_rcRestore = CRect(-50, 10, valid.cx + 100, 200);
    m_dlg.RestoreWindow();
    m_dlg.GetWindowRect(&window);
    EXPECT_EQ(CRect(0, 10, valid.cx, 200), window);
    m_dlg.m_rcRestore = CRect(valid.cx - 100, 20, valid.cx + 100, 120);
    m_dlg.RestoreWindow();
    m_dlg.GetWindowRect(&window);
    EXPECT_EQ(CRect(valid.cx - 200, 20, valid.cx, 120), window) << "shifted left to end at the edge";
}

TEST_F(SkinDialogFixture, LineupControlsGivesTheStretchWindowTheRest) {
    UseSkin("");
    Make();
    CWnd a, stretch, b;
    for (CWnd* w : {&a, &stretch, &b}) ASSERT_TRUE(w->Create(NULL, NULL, WS_CHILD, CRect(0, 0, 80, 30), &m_dlg, 0));
    b.MoveWindow(0, 0, 80, 50);
    RECT row = {10, 20, 310, 50};
    // The arguments are the area, the direction (0 a row, 1 a column), the gap, the window that
    // stretches, then the windows in order. The list ends at a null pointer, and the cast matters:
    // a bare NULL in a variable argument list may be passed as an int.
    ZuSkinDialog::LineupControls(&row, 0, 5, &stretch, &a, &stretch, &b, (CWnd*)NULL);
    auto placed = [&](CWnd& w) {
        CRect r;
        w.GetWindowRect(&r);
        m_dlg.ScreenToClient(&r);
        return r;
    };
    EXPECT_EQ(CRect(10, 20, 90, 50), placed(a));
    EXPECT_EQ(CRect(95, 20, 225, 50), placed(stretch)) << "300 - 2 x 80 - 2 x 5 = 130";
    EXPECT_EQ(CRect(230, 20, 310, 50), placed(b));

    // The first call gave both windows the row's height of 30, so their sizes are set again. In
    // the column 200 - 30 - 50 - 2 * 4 = 112 rows remain, from 34 to 146.
    b.MoveWindow(0, 0, 80, 50);
    a.MoveWindow(0, 0, 80, 30);
    RECT column = {0, 0, 40, 200};
    ZuSkinDialog::LineupControls(&column, 1, 4, &stretch, &a, &stretch, &b, (CWnd*)NULL);
    EXPECT_EQ(CRect(0, 0, 40, 30), placed(a));
    EXPECT_EQ(CRect(0, 34, 40, 146), placed(stretch));
    EXPECT_EQ(CRect(0, 150, 40, 200), placed(b));

    CSize label = m_dlg.GetDlgItemRect(101).Size(), button = m_dlg.GetDlgItemRect(102).Size();
    EXPECT_EQ(CSize(std::max(label.cx, button.cx), std::max(label.cy, button.cy)),
              m_dlg.GetDlgItemMaxSize(101, 102, -1));
    EXPECT_EQ(CSize(0, 0), m_dlg.GetDlgItemMaxSize((UINT)-1));

    RECT tiny = {0, 0, 60, 10};  // a and b are 40 wide now
    ZuSkinDialog::LineupControls(&tiny, 0, 5, &stretch, &a, &stretch, &b, (CWnd*)NULL);
    EXPECT_EQ(0, placed(stretch).Width()) << "never negative";
}


TEST_F(SkinDialogFixture, FontQueryIsAnsweredByTheFirstAncestor) {
    UseSkin("");
    Make();
    auto answer = [](CWnd& w, LPARAM l) {
        // The answer is a CFont pointer, possibly null, so handles are compared. An lParam of 0 is
        // a direct question and 1 is one passed up for a child.
        CFont* font = (CFont*)w.SendMessage(WM_GETFONTEX, 0, l);
        return font ? font->GetSafeHandle() : NULL;
    };
    HGDIOBJ own = (HGDIOBJ)m_dlg.SendMessage(WM_GETFONT);
    ASSERT_NE((HGDIOBJ)NULL, own);
    EXPECT_EQ(own, answer(m_dlg, 0)) << "a top-level dialog asked directly answers with its own font";
    EXPECT_EQ(NULL, answer(m_dlg, 1)) << "asked on behalf of a child, it has nothing to add";

    FontHost host;
    ASSERT_TRUE(m_dlg.CreateFontW(host.font, L"Tahoma", 160, 700, 0, 0));
    ASSERT_TRUE(host.CreateEx(0, NULL, L"host", WS_POPUP, 0, 0, 300, 200, NULL, NULL));
    SkinnedTemplate childTemplate(WS_CHILD | WS_VISIBLE);
    TestDialog child;
    // The child now has a parent that answers, so its own font must lose. The last check makes
    // sure that the two fonts differ, as equal ones would prove nothing.
    ASSERT_TRUE(child.CreateIndirect(childTemplate.Get(), &host));
    EXPECT_EQ(host.font.GetSafeHandle(), answer(child, 0)) << "the parent's answer wins";
    EXPECT_NE(host.font.GetSafeHandle(), (HGDIOBJ)child.SendMessage(WM_GETFONT));
    child.DestroyWindow();
    host.DestroyWindow();
}

TEST_F(SkinDialogFixture, CreateFontUsesTenthsOfAPointAndTheGivenStyle) {
    UseSkin("[Text]\nFontName=Tahoma\nFontSize=120\nFontWeight=700\nFontItalic=1\n");
    Make();
    CFont font;
    ASSERT_TRUE(m_dlg.CreateFontW(font, L"Text"));
    LOGFONT lf = {};
    font.GetLogFont(&lf);
    HDC screen = GetDC(NULL);
    // FontSize is in tenths of a point, hence 720 for the 72 points of an inch: 120 at 96 dpi
    // gives 96 * 120 / 720 = 16 and a height of -16.
    EXPECT_EQ(-MulDiv(GetDeviceCaps(screen, LOGPIXELSY), 120, 720), lf.lfHeight);
    ReleaseDC(NULL, screen);
    EXPECT_STREQ(L"Tahoma", lf.lfFaceName);
    EXPECT_EQ(700, lf.lfWeight);
    EXPECT_EQ(1, lf.lfItalic);
    EXPECT_EQ(0, lf.lfUnderline);
    HGDIOBJ first = font.GetSafeHandle();
    // The same CFont is filled again, so the font it held has to be deleted first; the handle kept
    // in first shows that it is gone. A section that is not there yields the defaults.
    ASSERT_TRUE(m_dlg.CreateFontW(font, L"Missing"));
    font.GetLogFont(&lf);
    EXPECT_STREQ(L"MS Shell Dlg", lf.lfFaceName) << "defaults of an empty section";
    EXPECT_EQ(400, lf.lfWeight);
    EXPECT_EQ(0, GetObjectType(first)) << "the previous font is deleted";
}

TEST_F(SkinDialogFixture, MenuBarOwnClicksNeverReachOnOK) {
    UseSkin("");
    Make();
    m_dlg.SetMenuBar(0);
    HWND bar = m_dlg.GetMenuBar()->GetSafeHwnd();
    ASSERT_TRUE(bar);
    // The bar's control id equals IDOK, so its click arrives as the command for OK. Only the
    // window handle in lParam tells them apart: the bar's own in the first message, 0 in the
    // second.
    EXPECT_EQ(1, ::GetDlgCtrlID(bar));
    m_dlg.SendMessage(WM_COMMAND, MAKEWPARAM(1, BN_CLICKED), (LPARAM)bar);
    EXPECT_EQ(0, m_dlg.okCount);
    m_dlg.SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    EXPECT_EQ(1, m_dlg.okCount) << "a real OK still works";
}

TEST_F(SkinDialogFixture, TemplateControlBecomesTheMenuBarWithTheFixedItemGeometry) {
    UseSkin("[Menu]\nItemCount=2\nItemLeft=5\nItemWidth=50\nItemSpacing=4\nMarginTop=2\nItemHeight=16\n");
    Make();
    HWND control = m_dlg.GetDlgItem(102)->GetSafeHwnd();
    // A nonzero id takes over the template's control instead of creating a window. Item 0 runs
    // from 5 to 5 + 50 = 55 and item 1 starts 4 further on at 59; both reach from top 2 to 2 + 16
    // = 18.
    m_dlg.SetMenuBar(102);
    EXPECT_EQ(control, m_dlg.GetMenuBar()->GetSafeHwnd());
    EXPECT_EQ(CRect(5, 2, 55, 18), CRect(m_dlg.GetMenuBar()->m_posRects[0]));
    EXPECT_EQ(CRect(59, 2, 109, 18), CRect(m_dlg.GetMenuBar()->m_posRects[1]));
}

TEST_F(SkinDialogFixture, CommandUpdatesRunForMenusAndChildDialogs) {
    UseSkin("");
    Make();
    CMenu popup;
    popup.CreatePopupMenu();
    popup.AppendMenu(MF_STRING, 500, L"Five hundred");
    popup.AppendMenu(MF_SEPARATOR, 0, (LPCTSTR)NULL);
    m_dlg.SendMessage(WM_INITMENUPOPUP, (WPARAM)popup.GetSafeHmenu(), 0);
    EXPECT_EQ(1, m_dlg.updates500);
    EXPECT_TRUE(popup.GetMenuState(500, MF_BYCOMMAND) & MF_GRAYED);

    // A submenu entry goes through its submenu's first item, and stays a submenu.
    CMenu outer, sub;
    outer.CreatePopupMenu();
    sub.CreatePopupMenu();
    sub.AppendMenu(MF_STRING, 500, L"Five hundred");
    // The outer menu destroys its submenus with itself, so Detach takes the handle from sub, which
    // would otherwise destroy it a second time.
    outer.AppendMenu(MF_POPUP, (UINT_PTR)sub.Detach(), L"Sub");
    m_dlg.SendMessage(WM_INITMENUPOPUP, (WPARAM)outer.GetSafeHmenu(), 0);
    EXPECT_EQ(2, m_dlg.updates500);
    ASSERT_TRUE(m_dlg.subMenuOf500);
    EXPECT_EQ(::GetSubMenu(outer.GetSafeHmenu(), 0), m_dlg.subMenuOf500->GetSafeHmenu());
    EXPECT_FALSE(outer.GetMenuState(0, MF_BYPOSITION) & MF_GRAYED);
    EXPECT_TRUE(::GetSubMenu(outer.GetSafeHmenu(), 0)) << "the entry keeps its submenu";

    SkinnedTemplate childTemplate(WS_CHILD);
    UpdatingChild child;
    ASSERT_TRUE(child.CreateIndirect(childTemplate.Get(), &m_dlg));
    m_dlg.AddChildDialog(&child);
    // A modal loop calls ContinueModal as it runs, and the dialog uses this call to update its
    // added child dialogs; calling it directly needs no loop. Later the child's window is
    // destroyed without telling the dialog, which has to notice that itself.
    m_dlg.ContinueModal();
    EXPECT_GE(child.updates, 1);
    int before = child.updates;
    child.DestroyWindow();
    m_dlg.ContinueModal();
    EXPECT_EQ(before, child.updates) << "a closed child dialog is skipped";
}

TEST_F(SkinDialogFixture, RepeatedSkinLoadsAndPaintsReleaseEveryGdiObject) {
    Bitmap(L"bg.bmp", 30, 30, PixelColour);
    UseSkin("Background=bg.bmp\nBgMode=2\n[Caption]\nFontName=Tahoma\nFontSize=90\n");
    Make();
    m_dlg.SetMenuBar(0);
    Surface backdrop(400, 300, RGB(5, 6, 7));
    CFont font;
    auto round = [&]() {
        ASSERT_EQ(1, g_skinMgr.LoadSkin(L"T"));  // the title bar and its strip follow
        m_dlg.LoadSkin(g_skinMgr.GetCurrentSkinPath());
        CRect from(0, 0, 400, 300);
        m_dlg.DrawBackground(backdrop.dc()->GetSafeHdc(), &from, 0);
        Surface s(400, 300, RGB(1, 2, 3));
        m_dlg.SendMessage(WM_ERASEBKGND, (WPARAM)s.dc()->GetSafeHdc());
        m_dlg.CreateFontW(font, L"Caption");
        m_dlg.RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE | RDW_ALLCHILDREN);
    };
    // The first round fills whatever is created once and kept, such as cached bitmaps; only then
    // is the count taken, so the 15 further rounds must give back all they make.
    round();
    int before = LiveGdiObjects();
    for (int i = 0; i < 15; ++i) round();
    EXPECT_EQ(before, LiveGdiObjects());
    // Each round handed the backdrop to the dialog through DrawBackground. The copy outlives the
    // rounds and wins over the tiled bg.bmp, so (100, 100) shows the backdrop's colour.
    ASSERT_NE((HDC)NULL, m_dlg.GetBackgroundDC());
    Surface s(400, 300, RGB(1, 2, 3));
    m_dlg.SendMessage(WM_ERASEBKGND, (WPARAM)s.dc()->GetSafeHdc());
    EXPECT_EQ(RGB(5, 6, 7), s.Pixel(100, 100)) << "the copied backdrop is the background";
}

// Two skinned dialogs whose buttons share the skin's button bitmap: the one that goes
// takes nothing of the survivor's with it, across skin loads.
TEST_F(SkinDialogFixture, ASurvivingButtonPaintsAsBeforeWhenAnotherSharerWasDestroyed) {
    const COLORREF magenta = RGB(255, 0, 255);
    Bitmap(L"button.bmp", 20, 40, [=](int x, int y) { return x == 2 ? magenta : RGB(0, y * 5, 100); });
    UseSkin("");
    Make();
    ZuButton survivor;
    ASSERT_TRUE(survivor.SubclassDlgItem(102, &m_dlg));
    m_dlg.LoadButtonSkin(survivor, L"button.bmp", FALSE, magenta);
    auto print = [&](Surface& surface) {
        survivor.SendMessage(WM_PRINTCLIENT, (WPARAM)surface.DC()->m_hDC, PRF_CLIENT);
    };
    Surface before(20, 10);
    print(before);
    ASSERT_EQ(RGB(0, (10 + 3) * 5, 100), before.At(5, 3)) << "the normal frame";
    {
        TestDialog other;
        ASSERT_TRUE(other.CreateIndirect(m_template.Get(), NULL));
        ZuButton sharer;
        ASSERT_TRUE(sharer.SubclassDlgItem(102, &other));
        other.LoadButtonSkin(sharer, L"button.bmp", FALSE, magenta);
        Surface surface(20, 10);
        sharer.SendMessage(WM_PRINTCLIENT, (WPARAM)surface.DC()->m_hDC, PRF_CLIENT);
        ASSERT_TRUE(surface.SameAs(before)) << "both draw the one shared decoding";
        // The second dialog goes while its button still uses the shared bitmap, and the button
        // object follows at the end of the block; neither may delete what the survivor draws with.
        other.DestroyWindow();
    }
    for (int load = 0; load < 4; ++load) {
        // Skinned again by its dialog, or not: then it asks for the new decoding itself.
        ASSERT_EQ(1, g_skinMgr.LoadSkin(L"T"));
        // Loads 1 and 3 skin the button again, while loads 0 and 2 leave it to paint after its
        // decoding was replaced, so both ways to the new bitmap are tested twice.
        if (load % 2) m_dlg.LoadButtonSkin(survivor, L"button.bmp", FALSE, magenta);
        Surface after(20, 10);
        print(after);
        EXPECT_TRUE(after.SameAs(before)) << "load " << load << ": " << std::hex << after.At(5, 3);
    }
    survivor.UnsubclassWindow();
}

}  // namespace
