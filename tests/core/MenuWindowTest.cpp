// Popup menu window: row layout, painting, choosing an item, submenus, keyboard
// navigation through the popup chain, and the fade-in through the host's function.
#include <Orvale.h>
#include <ZuMenuBar.h>
#include <MenuWindow.h>
#include <gtest/gtest.h>
#include "TestSupport.h"
#include <algorithm>
#include <vector>

namespace {

// The command ids differ from the row numbers below, so a test fails if a row index is sent in
// place of a command.
enum { ID_ONE = 11, ID_TWO = 12, ID_GRAY = 13, ID_DEEP = 21, ID_LAST = 14 };

// "&One", "&Two" (checked), separator, "&Gray" (disabled), "&More" { "&Deep" }, "&Last".
HMENU BuildPopup() {
    // MF_POPUP hands the submenu to the popup, and destroying the popup destroys both. The caller
    // owns the returned handle.
    HMENU more = CreatePopupMenu();
    AppendMenuW(more, MF_STRING, ID_DEEP, L"&Deep");
    HMENU popup = CreatePopupMenu();
    AppendMenuW(popup, MF_STRING, ID_ONE, L"&One");
    AppendMenuW(popup, MF_STRING | MF_CHECKED, ID_TWO, L"&Two");
    AppendMenuW(popup, MF_SEPARATOR, 0, NULL);
    AppendMenuW(popup, MF_STRING | MF_GRAYED, ID_GRAY, L"&Gray");
    AppendMenuW(popup, MF_POPUP, (UINT_PTR)more, L"&More");
    AppendMenuW(popup, MF_STRING, ID_LAST, L"&Last");
    return popup;
}
// Row indexes in the order BuildPopup appends the items. The separator takes a row too, so
// ROW_COUNT is 6.
enum { ROW_ONE, ROW_TWO, ROW_SEPARATOR, ROW_GRAY, ROW_MORE, ROW_LAST, ROW_COUNT };

// Receives what the popups post: WM_COMMAND (the dialog) and WM_CANCELMENU (the bar).
class Receiver : public CWnd {
public:
    std::vector<UINT> commands;
    int cancels = 0;
    int initPopups = 0;
    BOOL Make() {
        return CreateEx(0, AfxRegisterWndClass(0), L"receiver", WS_POPUP | WS_VISIBLE, 10, 10, 200, 100, NULL, NULL);
    }
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        // Menu commands arrive with a zero lParam, while control notifications carry a window
        // handle there and are not counted.
        if (message == WM_COMMAND && !lParam) commands.push_back(LOWORD(wParam));
        if (message == WM_CANCELMENU) ++cancels;
        if (message == WM_INITMENUPOPUP) ++initPopups;
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

// Empties the thread's message queue. The popups post their commands, so a test must pump before
// it looks at what the receiver collected.
void Pump() {
    MSG msg;
    while (PeekMessageW(&msg, NULL, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
}

// The host's layered-window function, recorded.
std::vector<int> g_alphas;
// Set to FALSE to play a host function that fails. Tests that change it put TRUE back, since it
// outlives the fixture.
BOOL g_layeredResult = TRUE;
BOOL WINAPI RecordLayered(HWND, COLORREF, BYTE alpha, DWORD flags) {
    // A call with flags other than LWA_ALPHA is recorded as -1, which matches no expected alpha.
    g_alphas.push_back(flags == LWA_ALPHA ? alpha : -1);
    return g_layeredResult;
}

// The popup keeps pointers to the owner, menu and font. It is declared after them, so it is
// destroyed first.
class PopupFixture : public ::testing::Test {
protected:
    Receiver owner;
    CMenu menu;
    CFont font;
    MenuWindow popup;
    int fontHeight = 0;

    void SetUp() override {
        // Parks the real cursor away from the popup, which opens at (100, 100), so that it does
        // not hover over a row.
        SetCursorPos(1000, 740);
        ASSERT_TRUE(owner.Make());
        menu.Attach(BuildPopup());
        font.CreateFontW(-13, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, L"Tahoma");
        popup.SetParent(&owner);
        popup.SetMenu(&menu);
        popup.SetFont(&font);
        // Measures with the popup's own font, so the expected sizes hold whatever font the system
        // supplies for Tahoma. The old font goes back before the context is destroyed.
        CDC dc;
        dc.CreateCompatibleDC(NULL);
        CFont* old = dc.SelectObject(&font);
        fontHeight = dc.GetTextExtent(CString(L"One")).cy;
        dc.SelectObject(old);
    }
    void TearDown() override {
        popup.Hide();
        owner.DestroyWindow();
    }
    // Measuring comes first because it fills the row rectangles that RowCenter reads.
    void ShowIt() {
        popup.MeasureMenu(NULL, NULL);
        popup.Show(100, 100);
        ASSERT_TRUE(popup.m_hWnd);
        // After Show the popup ignores its first three mouse moves. Clearing the countdown lets a
        // test act at once.
        popup.m_nMoveCountdown = 0;
    }
    // The result is in client coordinates, as the mouse messages need. Relay calls take screen
    // coordinates instead.
    CPoint RowCenter(MenuWindow& p, int row) { return CRect(p.m_itemRects[row]).CenterPoint(); }
    void Send(MenuWindow& p, UINT message, CPoint at) { p.SendMessage(message, 0, MAKELPARAM(at.x, at.y)); }
};

TEST_F(PopupFixture, RowsFollowTheFontHeight) {
    int w = 0, h = 0;
    popup.MeasureMenu(&w, &h);
    ASSERT_EQ(ROW_COUNT, popup.m_nItemCount);
    const int cy = fontHeight;
    for (int i = 0; i < ROW_COUNT; ++i) {
        // Rows repeat every cy + 4 pixels but are cy + 5 high, so neighbours share one pixel line.
        // With cy = 13, row 0 spans 4 to 22 and row 1 spans 21 to 39, and six rows give a height
        // of 6 * 17 + 10 = 112.
        EXPECT_EQ(i * (cy + 4) + 4, popup.m_itemRects[i].top) << i;
        EXPECT_EQ(i * (cy + 4) + cy + 9, popup.m_itemRects[i].bottom) << i;
        EXPECT_EQ(0, popup.m_itemRects[i].left);
        EXPECT_EQ(w, popup.m_itemRects[i].right);
    }
    EXPECT_EQ(ROW_COUNT * (cy + 4) + 10, h);
    CDC dc;
    dc.CreateCompatibleDC(NULL);
    CFont* old = dc.SelectObject(&font);
    int widest = 0;
    // The captions are measured without their ampersands, and the separator counts with the width
    // of "~S".
    for (const wchar_t* t : {L"One", L"Two", L"~S", L"Gray", L"More", L"Last"})
        widest = std::max(widest, (int)dc.GetTextExtent(CString(t)).cx);
    dc.SelectObject(old);
    EXPECT_EQ(widest + 40, w);
    // Mnemonics are stored in lower case, and HaveAcc finds them from an upper-case key. It
    // returns the row, or -1 when no row matches.
    EXPECT_EQ(L'o', popup.m_mnemonics[ROW_ONE]);
    EXPECT_EQ(0, popup.m_mnemonics[ROW_SEPARATOR]);
    EXPECT_EQ(ROW_LAST, popup.HaveAcc(L'L'));
    EXPECT_EQ(-1, popup.HaveAcc(L'z'));
}

TEST_F(PopupFixture, MenusLongerThanThePopupHoldsShowTheirFirstRows) {
    CMenu big;
    big.CreatePopupMenu();
    for (int i = 0; i < 70; ++i) big.AppendMenu(MF_STRING, 500 + i, L"&Row");
    popup.SetMenu(&big);
    int w = 0, h = 0;
    popup.MeasureMenu(&w, &h);
    EXPECT_EQ(MENUWINDOW_MAX_ITEMS, popup.m_nItemCount);
    popup.Show(100, 100);
    // Starting from the last row kept, Down must wrap to row 0 and not step on to an item beyond
    // the limit.
    popup.m_nSelection = MENUWINDOW_MAX_ITEMS - 1;
    EXPECT_TRUE(popup.RelayKeyDown(VK_DOWN, 1, 0));
    EXPECT_EQ(0, popup.m_nSelection);
    // Hidden while the local menu still exists, because TearDown runs only after it is gone.
    popup.Hide();
}

TEST_F(PopupFixture, AClickDeliversItsCommandOnceAndClosesTheMenu) {
    ShowIt();
    // The press already chooses, so the release that follows must not send the command a second
    // time.
    Send(popup, WM_LBUTTONDOWN, RowCenter(popup, ROW_ONE));
    Send(popup, WM_LBUTTONUP, RowCenter(popup, ROW_ONE));  // release before the menu closed
    Pump();
    ASSERT_EQ(1u, owner.commands.size());
    EXPECT_EQ((UINT)ID_ONE, owner.commands[0]);
    EXPECT_EQ(1, owner.cancels);  // no master: the cancel goes to the parent
    // Shown again, the popup chooses again.
    ShowIt();
    // A release without a press also chooses, as when the button is held while dragging onto the
    // row.
    Send(popup, WM_LBUTTONUP, RowCenter(popup, ROW_LAST));
    Pump();
    ASSERT_EQ(2u, owner.commands.size());
    EXPECT_EQ((UINT)ID_LAST, owner.commands[1]);
    // Without a master nothing closes the popup; each further click or key chooses once.
    for (int round = 0; round < 2; ++round) {
        Send(popup, WM_LBUTTONDOWN, RowCenter(popup, ROW_ONE));
        Send(popup, WM_LBUTTONUP, RowCenter(popup, ROW_ONE));
    }
    popup.m_nSelection = ROW_LAST;
    EXPECT_TRUE(popup.RelayKeyDown(VK_RETURN, 1, 0));
    EXPECT_TRUE(popup.RelayKeyDown(VK_RETURN, 1, 0));
    Pump();
    ASSERT_EQ(6u, owner.commands.size());
    // Entries 2 and 3 come from the two clicks, 4 and 5 from the two Enter keys.
    EXPECT_EQ((UINT)ID_ONE, owner.commands[3]);
    EXPECT_EQ((UINT)ID_LAST, owner.commands[5]);
}

TEST_F(PopupFixture, SeparatorsDisabledItemsAndSubmenusSendNothing) {
    ShowIt();
    // The disabled and submenu rows are real items, yet clicking them neither sends a command nor
    // cancels the menu.
    for (int row : {ROW_SEPARATOR, ROW_GRAY, ROW_MORE}) {
        Send(popup, WM_LBUTTONDOWN, RowCenter(popup, row));
        Send(popup, WM_LBUTTONUP, RowCenter(popup, row));
    }
    Pump();
    EXPECT_TRUE(owner.commands.empty());
    EXPECT_EQ(0, owner.cancels);
}

TEST_F(PopupFixture, HoverOpensSubmenusAfterTheFirstThreeMovesAndTheChildChooses) {
    // ShowIt is not used here, because it would clear the move countdown under test.
    popup.MeasureMenu(NULL, NULL);
    popup.Show(100, 100);
    for (int i = 0; i < 3; ++i) Send(popup, WM_MOUSEMOVE, RowCenter(popup, ROW_MORE));
    EXPECT_EQ(-1, popup.m_nSelection);
    Send(popup, WM_MOUSEMOVE, RowCenter(popup, ROW_MORE));
    EXPECT_EQ(ROW_MORE, popup.m_nSelection);
    ASSERT_TRUE(popup.m_pChild && popup.m_pChild->GetState());
    // The owner hears of the submenu once, so it can update the items before they show.
    EXPECT_EQ(1, owner.initPopups);
    CRect parentRect, childRect;
    popup.GetWindowRect(&parentRect);
    popup.m_pChild->GetWindowRect(&childRect);
    // The child opens flush with the parent's right edge, level with the top of the row it belongs
    // to.
    EXPECT_EQ(parentRect.right, childRect.left);
    EXPECT_EQ(parentRect.top + popup.m_itemRects[ROW_MORE].top, childRect.top);
    // A release handed down the chain chooses the child's row.
    MenuWindow* child = popup.m_pChild;
    CPoint p = RowCenter(*child, 0);
    child->ClientToScreen(&p);
    // The parent gets the release in screen coordinates and passes it on to the child, whose row
    // lies outside the parent.
    popup.RelayMouseUp(0, p);
    Pump();
    ASSERT_EQ(1u, owner.commands.size());
    EXPECT_EQ((UINT)ID_DEEP, owner.commands[0]);
    // Hovering a row without submenu closes the child.
    Send(popup, WM_MOUSEMOVE, RowCenter(popup, ROW_LAST));
    EXPECT_EQ(NULL, popup.m_pChild);
}

TEST_F(PopupFixture, KeyboardWalksThePopupChain) {
    ShowIt();
    EXPECT_TRUE(popup.RelayKeyDown(VK_UP, 1, 0));  // no selection: the last row
    EXPECT_EQ(ROW_LAST, popup.m_nSelection);
    // A keyboard move sets the countdown again, so a slight mouse move does not take the selection
    // away.
    EXPECT_EQ(3, popup.m_nMoveCountdown);
    EXPECT_TRUE(popup.RelayKeyDown(VK_DOWN, 1, 0));  // wraps to the first
    EXPECT_EQ(ROW_ONE, popup.m_nSelection);
    // FALSE tells the caller that the popup did not use the key.
    EXPECT_FALSE(popup.RelayKeyDown(VK_RIGHT, 1, 0));  // no submenu: left to the bar
    EXPECT_FALSE(popup.RelayKeyDown('Z', 1, 0));       // no such mnemonic
    EXPECT_TRUE(popup.RelayKeyDown('M', 1, 0));        // "&More" opens without choosing
    EXPECT_EQ(ROW_MORE, popup.m_nSelection);
    ASSERT_TRUE(popup.m_pChild && popup.m_pChild->GetState());
    EXPECT_EQ(-1, popup.m_pChild->m_nSelection);
    EXPECT_TRUE(popup.RelayKeyDown(VK_RIGHT, 1, 0));  // into the child, first row
    EXPECT_EQ(0, popup.m_pChild->m_nSelection);
    EXPECT_TRUE(popup.RelayKeyDown(VK_LEFT, 1, 0));  // the innermost popup with a selection hides
    // Left hides the child but keeps the object, unlike hovering over another row, which leaves
    // m_pChild null.
    EXPECT_FALSE(popup.m_pChild->GetState());
    EXPECT_EQ(ROW_MORE, popup.m_nSelection);
    EXPECT_TRUE(popup.RelayKeyDown(VK_RETURN, 1, 0));  // Enter on "&More" reopens it
    ASSERT_TRUE(popup.m_pChild && popup.m_pChild->GetState());
    EXPECT_TRUE(popup.RelayKeyDown('D', 1, 0));  // the child's mnemonic chooses
    Pump();
    ASSERT_EQ(1u, owner.commands.size());
    EXPECT_EQ((UINT)ID_DEEP, owner.commands[0]);
    popup.Hide();
    EXPECT_FALSE(popup.RelayKeyDown(VK_DOWN, 1, 0));  // hidden: nothing used
}

TEST_F(PopupFixture, PaintsFrameSelectionSeparatorAndCheckBox) {
    ZuMenuBar master;
    master.m_crDark = RGB(0, 0, 0x90);
    popup.SetMaster(&master);
    int w = 0, h = 0;
    popup.MeasureMenu(&w, &h);
    CRect client(0, 0, w, h);
    // Drawing goes to a memory surface, so single pixels can be checked without showing the popup.
    Surface s(w, h, RGB(0, 0, 0));
    popup.m_nSelection = ROW_ONE;
    popup.DrawBackground(s.DC(), client);
    EXPECT_EQ(RGB(0, 0, 0x90), s.At(0, 0));
    EXPECT_EQ(RGB(0, 0, 0x90), s.At(w - 1, h - 1));
    popup.DrawItems(s.DC(), client);
    const CRect one(popup.m_itemRects[ROW_ONE]);
    // Samples near the right edge, clear of the caption, so the pixel shows the fill and not the
    // text.
    EXPECT_EQ(::GetSysColor(COLOR_HIGHLIGHT), s.At(w - 8, one.top + 3));  // selected fill
    EXPECT_EQ(RGB(0, 0, 0x90), s.At(3, one.top + 3));                     // selection frame
    const CRect sep(popup.m_itemRects[ROW_SEPARATOR]);
    const int mid = sep.top + sep.Height() / 2;
    EXPECT_EQ(RGB(0, 0, 0x90), s.At(w / 2, mid));
    // Two pixels above the line the plain menu colour must remain, so the separator does not fill
    // its row.
    EXPECT_EQ(::GetSysColor(COLOR_MENU), s.At(w / 2, mid - 2));
    const CRect two(popup.m_itemRects[ROW_TWO]);
    const int twoMid = two.top + two.Height() / 2;
    EXPECT_EQ(RGB(0, 0, 0x90), s.At(6, twoMid));  // the check box's left side
    // A separator is never highlighted, even as the selection.
    popup.m_nSelection = ROW_SEPARATOR;
    popup.DrawItems(s.DC(), client);
    EXPECT_EQ(::GetSysColor(COLOR_MENU), s.At(w - 8, sep.top + 2));
    // The fixed palette of display mode 1.
    master.SetDisplayMode(MENU_DISPLAY_PALETTE);
    popup.m_nSelection = ROW_ONE;
    popup.DrawItems(s.DC(), client);
    // COLORREF values read blue, green, red from the left: 0xA19D9D has blue A1 and both green and
    // red 9D.
    EXPECT_EQ((COLORREF)0xA19D9D, s.At(0, h / 2));
    EXPECT_EQ((COLORREF)0xEAE4DF, s.At(w - 3, h - 3));
    EXPECT_EQ((COLORREF)0xF7F4F2, s.At(w - 8, one.top + 3));
    EXPECT_EQ((COLORREF)0xFFFFFF, s.At(w / 2, mid));
    // The master is a local and dies before TearDown hides the popup, so the pointer is cleared
    // first.
    popup.SetMaster(NULL);
}

// Each pixel tells where it came from.
COLORREF Coordinate(int x, int y) { return RGB(x * 20, y * 20, 0x55); }
HBITMAP CoordinateBitmap(int w, int h) { return PatternBitmap(w, h, Coordinate); }

TEST_F(PopupFixture, BitmapsTileTheBodyTheSelectionAndTheCheckBox) {
    CBitmap foreground, background;
    foreground.Attach(CoordinateBitmap(8, 8));
    // Its size differs from the foreground's in both directions, so using the wrong tile size
    // shows up in the colours.
    background.Attach(CoordinateBitmap(7, 5));
    popup.SetForegroundBitmap(&foreground);
    popup.SetBackgroundBitmap(&background);
    int w = 0, h = 0;
    popup.MeasureMenu(&w, &h);
    CRect client(0, 0, w, h);
    Surface s(w, h, RGB(0, 0, 0));
    popup.DrawBackground(s.DC(), client);
    // With 8 x 8 tiles starting at the window's corner, x = 9 falls on column 1 of the second tile
    // and y = 5 on row 5 of the first.
    EXPECT_EQ(Coordinate(1, 5), s.At(9, 5));
    EXPECT_EQ(Coordinate((w - 2) % 8, 3), s.At(w - 2, 11));  // the last column, inside the frame
    popup.m_nSelection = ROW_LAST;
    popup.DrawItems(s.DC(), client);
    // The selection is tiled on the window's grid, inside (4, t + 1, R - 4, b - 1).
    const CRect last(popup.m_itemRects[ROW_LAST]);
    // These are the first and last pixels inside the tiled area on each axis, so an edge that is
    // one off fails.
    for (int x : {4, 5, w / 2, w - 5})
        for (int y : {last.top + 1, last.bottom - 2}) EXPECT_EQ(Coordinate(x % 7, y % 5), s.At(x, y)) << x << "," << y;
    // The body keeps the foreground: no plain fill with a background bitmap.
    const CRect one(popup.m_itemRects[ROW_ONE]);
    EXPECT_EQ(Coordinate((w - 3) % 8, (one.top + 1) % 8), s.At(w - 3, one.top + 1));
    // The check box holds the bitmap's top-left 6 x 6 pixels.
    const CRect two(popup.m_itemRects[ROW_TWO]);
    const int mid = two.top + two.Height() / 2;
    // The box's inside starts at (7, mid - 2). Pixel (8, mid - 1) is therefore bitmap pixel (1,
    // 1), and (11, mid + 2) is (4, 4).
    EXPECT_EQ(Coordinate(1, 1), s.At(8, mid - 1));
    EXPECT_EQ(Coordinate(4, 4), s.At(11, mid + 2));
}

TEST_F(PopupFixture, CommandIconsShowBesideUncheckedItems) {
    ZuMenuBar master;
    master.SetMenuIcon(ID_ONE, 9999);  // no such icon resource: nothing is recorded
    EXPECT_EQ(-1, master.GetIconId(ID_ONE));
    HICON icon = SolidIcon(RGB(0, 200, 0));
    // Fills the icon table directly: the slot is the image list index and its content the command
    // id. GetIconId searches it the other way, from command to index.
    for (UINT id : {(UINT)ID_ONE, (UINT)ID_TWO}) master.m_iconCommandIds[master.m_imageList.Add(icon)] = id;
    // The image list keeps its own copy, so the icon can be destroyed at once.
    DestroyIcon(icon);
    EXPECT_EQ(0, master.GetIconId(ID_ONE));
    EXPECT_EQ(1, master.GetIconId(ID_TWO));
    popup.SetMaster(&master);
    int w = 0, h = 0;
    popup.MeasureMenu(&w, &h);
    Surface s(w, h, RGB(0, 0, 0));
    popup.DrawItems(s.DC(), CRect(0, 0, w, h));
    const CRect one(popup.m_itemRects[ROW_ONE]), two(popup.m_itemRects[ROW_TWO]);
    const int oneMid = one.top + one.Height() / 2, twoMid = two.top + two.Height() / 2;
    // The two samples are opposite corners of a 16 x 16 icon centred on the row: x runs from 5 to
    // 20, y from mid - 8 to mid + 7.
    EXPECT_EQ(RGB(0, 200, 0), s.At(5, oneMid - 8));
    EXPECT_EQ(RGB(0, 200, 0), s.At(20, oneMid + 7));
    EXPECT_NE(RGB(0, 200, 0), s.At(15, twoMid));  // "&Two" is checked: its box, no icon
    popup.SetMaster(NULL);
}

TEST_F(PopupFixture, FadesInThroughTheHostsLayeredFunction) {
    g_alphas.clear();
    g_layeredResult = TRUE;
    // Must be set before the bar is constructed, as that is when it is read. It is cleared right
    // after, so bars in other tests do not fade.
    ZuMenuBar::m_ClassLayeredFunc = RecordLayered;
    ZuMenuBar bar;  // copies the class static for its popup
    ZuMenuBar::m_ClassLayeredFunc = NULL;
    ASSERT_TRUE(bar.Create(L"", WS_CHILD | WS_VISIBLE, CRect(0, 0, 200, 24), &owner, 1));
    HMENU top = CreateMenu();
    AppendMenuW(top, MF_POPUP, (UINT_PTR)BuildPopup(), L"&Menu");
    bar.GetMenu()->Attach(top);
    bar.UpdateMenuData();
    bar.RecalcCalcItemWidth(1, 18, 0, 2, 2);
    // A press on the bar's first item opens its popup, which starts the fade.
    bar.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 10));
    ASSERT_TRUE(bar.m_popup.m_hWnd);
    EXPECT_TRUE(bar.m_popup.GetExStyle() & WS_EX_LAYERED);
    // Sends the timer messages directly, so the test does not wait for real time. Opening sets
    // alpha 5, twelve ticks add 20 each up to 245, and the thirteenth sets 255, making 14 values.
    for (int i = 0; i < 13; ++i) bar.m_popup.SendMessage(WM_TIMER, 1, 0);
    std::vector<int> expected;
    for (int a = 5; a <= 245; a += 20) expected.push_back(a);
    expected.push_back(255);
    EXPECT_EQ(expected, g_alphas);
    // KillTimer fails when no such timer exists.
    EXPECT_FALSE(::KillTimer(bar.m_popup.m_hWnd, 1));  // the fade stopped its timer
    bar.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(10, 10));
    bar.DestroyWindow();
}

TEST_F(PopupFixture, WithoutAWorkingLayeredFunctionThePopupShowsPlainly) {
    g_alphas.clear();
    g_layeredResult = FALSE;
    popup.SetLayerFn(RecordLayered);
    popup.MeasureMenu(NULL, NULL);
    popup.Show(100, 100);
    ASSERT_TRUE(popup.m_hWnd);
    // The first alpha is tried once. After that failure the layered style is taken off and no
    // timer runs, so the popup is fully visible.
    EXPECT_EQ(std::vector<int>({5}), g_alphas);
    EXPECT_FALSE(popup.GetExStyle() & WS_EX_LAYERED);
    EXPECT_TRUE(popup.IsWindowVisible());
    EXPECT_FALSE(::KillTimer(popup.m_hWnd, 1));
    g_layeredResult = TRUE;
    // Without a function there is no fade at all.
    popup.SetLayerFn(NULL);
    popup.Show(100, 100);
    EXPECT_FALSE(popup.GetExStyle() & WS_EX_LAYERED);
}

}  // namespace
