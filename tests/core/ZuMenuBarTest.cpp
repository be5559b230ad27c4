// Menu bar: item geometry and mnemonics, the mouse and keyboard state machine,
// popup placement, dragging the dialog, painting, and the bar's own clicks.
#include <Orvale.h>
#include <ZuMenuBar.h>
#include <ZuAppPref.h>
#include <ZuSkinMgr.h>
#include <GlobalHelper.h>
#include <gtest/gtest.h>
#include "AppFolder.h"
#include "TestSupport.h"
#include <vector>

namespace {

// Command identifiers of the test menu.
enum { ID_OPEN = 101, ID_SAVE = 102, ID_CUT = 201, ID_FILTER = 202, ID_ABOUT = 400 };

// "&File" { "&Open", separator, "&Save" }, "&Edit" { "Cu&t", "&Filter" }, "&Help" (no submenu).
HMENU BuildMenu() {
    // The popups are built first and belong to the bar menu once they are appended, so destroying
    // the bar menu destroys them too. Help is a plain command, which gives the tests a top-level
    // item without a popup.
    HMENU file = CreatePopupMenu();
    AppendMenuW(file, MF_STRING, ID_OPEN, L"&Open");
    AppendMenuW(file, MF_SEPARATOR, 0, NULL);
    AppendMenuW(file, MF_STRING, ID_SAVE, L"&Save");
    HMENU edit = CreatePopupMenu();
    AppendMenuW(edit, MF_STRING, ID_CUT, L"Cu&t");
    AppendMenuW(edit, MF_STRING, ID_FILTER, L"&Filter");
    HMENU bar = CreateMenu();
    AppendMenuW(bar, MF_POPUP, (UINT_PTR)file, L"&File");
    AppendMenuW(bar, MF_POPUP, (UINT_PTR)edit, L"&Edit");
    AppendMenuW(bar, MF_STRING, ID_ABOUT, L"&Help");
    return bar;
}

// The dialog side: answers WM_GETFONTEX and records what the bar sends it.
class HostWnd : public CWnd {
public:
    // WM_GETFONTEX hands out a pointer to this object, so it has to live as long as the bar may
    // ask for it.
    CFont font;
    std::vector<UINT> commands;     // WM_COMMAND from menus (lParam 0)
    std::vector<WPARAM> sysCommands;
    std::vector<WPARAM> movings;
    // The whole lParam of WM_INITMENUPOPUP: the item's position in the low word, the window-menu
    // flag in the high word.
    std::vector<LPARAM> initPopups;
    int clicksFromBar = 0;          // BN_CLICKED notifications the bar's window sent
    int okCount = 0;                // what reached the IDOK command handler

    BOOL Make() {
        font.CreateFontW(-13, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, L"Tahoma");
        return CreateEx(0, AfxRegisterWndClass(0), L"host", WS_POPUP | WS_VISIBLE, 20, 20, 400, 200, NULL, NULL);
    }
    // Records a message and then passes it on, so that the message map still runs and OnOK can be
    // reached. WM_SYSCOMMAND ends here: a recorded SC_MINIMIZE or SC_CLOSE must not act on the
    // test window.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        switch (message) {
        case WM_GETFONTEX:
            return (LRESULT)&font;
        case WM_COMMAND:
            // A control's notification carries its window handle in lParam, while a menu command
            // has 0 there. This tells the bar's own clicks from chosen items.
            if (lParam && HIWORD(wParam) == BN_CLICKED) ++clicksFromBar;
            if (!lParam) commands.push_back(LOWORD(wParam));
            break;
        case WM_SYSCOMMAND:
            sysCommands.push_back(wParam);
            return 0;
        case WM_MOVING:
            movings.push_back(wParam);
            break;
        case WM_INITMENUPOPUP:
            initPopups.push_back(lParam);
            break;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
    afx_msg void OnOK() { ++okCount; }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(HostWnd, CWnd)
    ON_COMMAND(IDOK, OnOK)
END_MESSAGE_MAP()

// Delivers what the windows posted.
void Pump() {
    MSG msg;
    // Without a window filter this takes the messages of all windows of the thread, the popup's
    // included. It returns as soon as the queue is empty.
    while (PeekMessageW(&msg, NULL, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
}

class MenuBarFixture : public ::testing::Test {
protected:
    HostWnd host;
    ZuMenuBar bar;

    void SetUp() override {
        SetCursorPos(1000, 740);  // keep the real cursor away from the windows
        ASSERT_TRUE(host.Make());
        // As the dialog creates it: a child button with control identifier 1 (IDOK).
        ASSERT_TRUE(bar.Create(L"", WS_CHILD | WS_VISIBLE, CRect(0, 0, 400, 24), &host, 1));
        bar.InitWnd();
        bar.GetMenu()->Attach(BuildMenu());
        bar.UpdateMenuData();  // builds the fonts the sizing measures with
        // Three items, 18 high, starting at x = 5, with 3 for both the top edge and the extra
        // spacing. The expected rectangles in the tests are worked out from these numbers.
        bar.RecalcCalcItemWidth(3, 18, 5, 3, 3);
    }
    void TearDown() override {
        // The child goes before its parent, so the bar is still whole when it is destroyed.
        bar.DestroyWindow();
        host.DestroyWindow();
    }
    // Valid once the positions are set. SetUp does this for the three menu items, but not for the
    // window-command items.
    CPoint Center(int i) { return CRect(bar.m_posRects[i]).CenterPoint(); }
    void Press(CPoint p) { bar.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(p.x, p.y)); }
    void Release(CPoint p) { bar.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(p.x, p.y)); }
    void Move(CPoint p) { bar.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(p.x, p.y)); }
    // The bar handles keys in PreTranslateMessage, before they are dispatched. TRUE means that the
    // key was used, so a key the bar should let through cannot be sent with this helper.
    void Key(UINT vk) {
        MSG msg = {bar.m_hWnd, WM_KEYDOWN, vk, 0};
        EXPECT_TRUE(bar.PreTranslateMessage(&msg));
    }
    // NULL while the popup is closed, otherwise the handle of the menu it shows, which can be
    // compared with Sub.
    HMENU ShownMenu() { return bar.m_popup.GetState() ? bar.m_popup.m_pMenu->m_hMenu : NULL; }
    HMENU Sub(int i) { return ::GetSubMenu(bar.GetMenu()->m_hMenu, i); }
    // DT_CALCRECT draws nothing and only fits the rectangle to the text. The old font is selected
    // back because a font must not stay selected in a DC that is going away.
    int TextWidth(CFont& font, const wchar_t* text, UINT format) {
        CDC dc;
        dc.CreateCompatibleDC(NULL);
        CFont* old = dc.SelectObject(&font);
        CRect r(0, 0, 100, 18);
        dc.DrawText(text, &r, format);
        dc.SelectObject(old);
        return r.Width();
    }
};

TEST_F(MenuBarFixture, SizesItemsToTheirTextsAndRecordsMnemonics) {
    const wchar_t* texts[] = {L"&File", L"&Edit", L"&Help"};
    int x = 5;
    for (int i = 0; i < 3; ++i) {
        int tw = TextWidth(bar.m_barFont, texts[i], DT_CALCRECT | DT_SINGLELINE | DT_VCENTER);
        // An item is its text plus 10 wide and the next one starts 23 after the end of the text.
        // With a text 20 wide, the first item spans 5 to 35 and the second starts at 48.
        EXPECT_EQ(CRect(x, 3, x + tw + 10, 21), CRect(bar.m_posRects[i])) << i;
        x += tw + 3 + 20;
        // The measured width is the popup font's, without the "&".
        int cx = TextWidth(bar.m_popupFont, texts[i] + 1, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
        EXPECT_EQ(bar.m_posRects[i].left + cx + 8, bar.m_measuredRects[i].right) << i;
    }
    EXPECT_EQ(L'f', bar.m_mnemonics[0]);
    EXPECT_EQ(L'e', bar.m_mnemonics[1]);
    // The window-command items follow the menu items directly: three menu items put them at 3, 4
    // and 5, which makes six in all.
    EXPECT_EQ(3, bar.m_nFirstSysItem);
    EXPECT_EQ(6, bar.m_nItemCount);
    // The window-command items at the right end, h = client height - 2.
    EXPECT_EQ(CRect(400 - 22, 2, 400 - 2, 22), CRect(bar.m_measuredRects[5]));
    // With a height of 24, h is 22. The three items are h wide each, so the first starts at 400 -
    // 66 = 334 and ends two pixels before the next one, at 354.
    EXPECT_EQ(CRect(400 - 66, 2, 400 - 44 - 2, 22), CRect(bar.m_measuredRects[3]));
    // A resize moves them along, however the bar is moved.
    bar.MoveWindow(0, 0, 300, 24, TRUE);
    EXPECT_EQ(CRect(300 - 22, 2, 300 - 2, 22), CRect(bar.m_measuredRects[5]));
    // Both MoveWindow and SetWindowPos are tried, since either one may resize the bar.
    bar.SetWindowPos(NULL, 0, 0, 200, 24, SWP_NOZORDER | SWP_NOACTIVATE);
    EXPECT_EQ(CRect(200 - 22, 2, 200 - 2, 22), CRect(bar.m_measuredRects[5]));
}

TEST_F(MenuBarFixture, MnemonicIsTheLowerCaseLetterAfterTheLastAmpersand) {
    HMENU menu = CreateMenu();
    AppendMenuW(menu, MF_STRING, 1, L"Plain");
    AppendMenuW(menu, MF_STRING, 2, L"a&b&Xy");
    // Attach does not destroy the menu that was attached before, so the old one is destroyed
    // first.
    bar.GetMenu()->DestroyMenu();
    bar.GetMenu()->Attach(menu);
    bar.UpdateMenuData();
    // An item without an ampersand gets 0, which no letter matches.
    EXPECT_EQ(0, bar.m_mnemonics[0]);
    EXPECT_EQ(L'x', bar.m_mnemonics[1]);
    EXPECT_EQ(2, bar.m_nFirstSysItem);
}

TEST_F(MenuBarFixture, MoreTopLevelItemsThanTheBarHoldsAreIgnored) {
    HMENU menu = CreateMenu();
    for (int i = 0; i < 30; ++i) AppendMenuW(menu, MF_STRING, 1000 + i, L"&Item");
    bar.GetMenu()->DestroyMenu();
    bar.GetMenu()->Attach(menu);
    bar.RecalcCalcItemWidth(30, 18, 0, 0, 2);
    // Three places are kept for the window commands, so the 30 items are cut to the maximum less
    // three.
    EXPECT_EQ(ZUMENUBAR_MAX_ITEMS - 3, bar.m_nFirstSysItem);
    EXPECT_EQ(ZUMENUBAR_MAX_ITEMS, bar.m_nItemCount);
    RECT r = {1, 2, 3, 4};
    bar.SetMenuItemPos(ZUMENUBAR_MAX_ITEMS, r);  // out of range: ignored
    bar.SetMenuItemPos(-1, r);
    // A point outside every item gives -1, the same value that stands for no hot item.
    EXPECT_EQ(-1, bar.FindRect(CPoint(-100, -100)));
}

TEST_F(MenuBarFixture, PressOpensAndClosesTheMenuAndTheSecondClickOnlyRepaints) {
    Press(Center(0));
    EXPECT_EQ(Sub(0), ShownMenu());
    EXPECT_EQ(0, bar.m_nHotItem);
    EXPECT_EQ(1, bar.m_nOpenState);
    ASSERT_EQ(1u, host.initPopups.size());
    // The low word is 0 for the first item and the high word is 1, which gives 0x10000.
    EXPECT_EQ(0x10000, host.initPopups[0]);
    Release(Center(0));
    EXPECT_EQ(Sub(0), ShownMenu());  // the release over the item keeps it open
    Press(Center(0));
    EXPECT_EQ(NULL, ShownMenu());
    EXPECT_EQ(0, bar.m_nOpenState);
    // Windows sends this message in place of the second press of a double click. It must not open
    // the menu that the press before it has just closed.
    bar.SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(Center(0).x, Center(0).y));
    EXPECT_EQ(NULL, ShownMenu());
    Release(Center(0));
    Press(Center(0));
    EXPECT_EQ(Sub(0), ShownMenu());
}

TEST_F(MenuBarFixture, ItemWithoutSubmenuShowsPressedAndSendsNothing) {
    Press(Center(0));
    // Moving from an open menu to Help closes the popup, yet the bar stays in its pressed state
    // with Help hot.
    Press(Center(2));
    EXPECT_EQ(2, bar.m_nHotItem);
    EXPECT_EQ(1, bar.m_nOpenState);
    EXPECT_EQ(NULL, ShownMenu());
    Release(Center(2));
    Pump();
    EXPECT_TRUE(host.commands.empty());
}

TEST_F(MenuBarFixture, TheBarsOwnClicksNeverReachTheDialogsOkHandler) {
    Press(Center(2));
    Release(Center(2));
    Press(CPoint(390, 12));  // an empty part of the bar
    Release(CPoint(390, 12));
    Pump();
    // Without this check the next one would prove nothing: the click did produce a notification,
    // and its control identifier is that of the OK command.
    EXPECT_GT(host.clicksFromBar, 0);  // the button did notify
    EXPECT_EQ(0, host.okCount);        // but the bar kept the notification
}

TEST_F(MenuBarFixture, HoverSwitchesMenusOnlyWhileOneIsOpen) {
    Move(Center(1));
    EXPECT_EQ(1, bar.m_nHotItem);
    // Hovering makes an item hot, but a popup opens only after a press.
    EXPECT_EQ(NULL, ShownMenu());
    Press(Center(0));
    Move(Center(1));
    EXPECT_EQ(Sub(1), ShownMenu());
    // Moves beyond the bar go on to the open popup.
    bar.m_popup.m_nMoveCountdown = 0;
    // The row is converted from the popup's coordinates to the screen and then to the bar's,
    // because the mouse message arrives at the bar with a point outside its client area.
    CPoint row = CRect(bar.m_popup.m_itemRects[1]).CenterPoint();
    bar.m_popup.ClientToScreen(&row);
    bar.ScreenToClient(&row);
    Move(row);
    EXPECT_EQ(1, bar.m_popup.m_nSelection);
    // Moving over the popup changes the popup's selection and leaves the bar's hot item alone.
    EXPECT_EQ(1, bar.m_nHotItem);
    Move(Center(2));
    EXPECT_EQ(NULL, ShownMenu());  // no submenu: the popup goes
    EXPECT_EQ(1, bar.m_nOpenState);
}

TEST_F(MenuBarFixture, ArrowsCycleThroughMenuItemsOnly) {
    Key(VK_LEFT);  // hot -1 - 1 wraps to the last menu item
    EXPECT_EQ(2, bar.m_nHotItem);
    // From item 2 the next one is 0 again: the window-command items 3 to 5 are not part of the
    // cycle.
    Key(VK_RIGHT);
    EXPECT_EQ(0, bar.m_nHotItem);
    Key(VK_LEFT);
    EXPECT_EQ(2, bar.m_nHotItem);
    EXPECT_EQ(3, bar.m_nKeyCountdown);
    // The next three moves are ignored; the fourth counts.
    for (int i = 0; i < 3; ++i) Move(Center(1));
    EXPECT_EQ(2, bar.m_nHotItem);
    Move(Center(1));
    EXPECT_EQ(1, bar.m_nHotItem);
    // This is index 5. One step to the left would be 4, another window command, so the bar goes
    // straight to item 2.
    bar.m_nHotItem = bar.m_nFirstSysItem + 2;  // the close item, hovered
    Key(VK_LEFT);
    EXPECT_EQ(2, bar.m_nHotItem) << "back to the last menu item";
}

TEST_F(MenuBarFixture, SizingBeforeTheFirstUpdateMeasuresWithTheBarsFont) {
    ZuMenuBar fresh;
    ASSERT_TRUE(fresh.Create(L"", WS_CHILD | WS_VISIBLE, CRect(0, 0, 400, 24), &host, 8));
    fresh.InitWnd();
    fresh.GetMenu()->Attach(BuildMenu());
    // UpdateMenuData has not been called on this bar, so the sizing has to provide the font
    // itself. The results must equal those of the fixture's bar, which was updated first.
    fresh.RecalcCalcItemWidth(3, 18, 5, 3, 3);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(CRect(bar.m_posRects[i]), CRect(fresh.m_posRects[i])) << i;
    fresh.DestroyWindow();
}

TEST_F(MenuBarFixture, AnyTemplateButtonBecomesOwnerDrawn) {
    for (DWORD type : {BS_PUSHBUTTON, BS_RADIOBUTTON, BS_GROUPBOX}) {
        ZuMenuBar other;
        ASSERT_TRUE(other.Create(L"", WS_CHILD | WS_BORDER | type, CRect(0, 0, 100, 20), &host, 7));
        other.InitWnd();
        // The old type bits have to be cleared, not just added to: BS_GROUPBOX is 7 and
        // BS_OWNERDRAW is 11, and combining them would give 15.
        EXPECT_EQ((DWORD)BS_OWNERDRAW, other.GetStyle() & BS_TYPEMASK) << type;
        EXPECT_FALSE(other.GetStyle() & WS_BORDER);
        other.DestroyWindow();
    }
}

TEST_F(MenuBarFixture, KeysOpenNavigateAndCloseMenus) {
    // Starts from no hot item: -1 + 1 gives 0.
    Key(VK_RIGHT);  // item 0 hot, closed
    Key(VK_DOWN);
    EXPECT_EQ(Sub(0), ShownMenu());
    // The first Down only opens the menu without selecting a row. The second one selects the first
    // row.
    Key(VK_DOWN);
    EXPECT_EQ(0, bar.m_popup.m_nSelection);
    Key(VK_RIGHT);  // "&Open" has no submenu: next top-level menu
    EXPECT_EQ(1, bar.m_nHotItem);
    EXPECT_EQ(Sub(1), ShownMenu());
    // Escape closes the popup but keeps the item hot, so the arrow keys can go on from there.
    Key(VK_ESCAPE);
    EXPECT_EQ(NULL, ShownMenu());
    EXPECT_EQ(1, bar.m_nHotItem);
    Key('F');  // a mnemonic of the bar
    EXPECT_EQ(0, bar.m_nHotItem);
    EXPECT_EQ(Sub(0), ShownMenu());
    Key('S');  // a mnemonic of the open popup chooses "&Save"
    // The chosen command is posted, so it reaches the host only when the queue is emptied.
    Pump();
    ASSERT_EQ(1u, host.commands.size());
    EXPECT_EQ((UINT)ID_SAVE, host.commands[0]);
    EXPECT_EQ(NULL, ShownMenu());  // WM_CANCELMENU closed the bar's menu
    EXPECT_EQ(-1, bar.m_nHotItem);
    // Tab is not a menu key. The bar returns FALSE so that the message goes on to normal handling.
    MSG tab = {bar.m_hWnd, WM_KEYDOWN, VK_TAB, 0};
    EXPECT_FALSE(bar.PreTranslateMessage(&tab));
}

TEST_F(MenuBarFixture, AltLetterActsInTheOpenPopupBeforeTheBar) {
    // "&Filter" in the Edit popup shares its letter with "&File" on the bar.
    bar.RelaySysCommand(SC_KEYMENU, 'E');
    EXPECT_EQ(Sub(1), ShownMenu());
    EXPECT_EQ(bar.m_hWnd, ::GetFocus());
    bar.RelaySysCommand(SC_KEYMENU, 'F');
    Pump();
    ASSERT_EQ(1u, host.commands.size());
    // The open popup is asked first, so F chooses Filter instead of switching to the File menu.
    EXPECT_EQ((UINT)ID_FILTER, host.commands[0]);
    // A letter no item has does nothing; lParam 0 focuses the bar with item 0 hot.
    bar.RelaySysCommand(SC_KEYMENU, 'Q');
    EXPECT_EQ(NULL, ShownMenu());
    EXPECT_EQ(-1, bar.m_nHotItem);
    host.SetFocus();
    bar.m_nHotItem = -1;
    bar.RelaySysCommand(SC_KEYMENU, 0);
    EXPECT_EQ(bar.m_hWnd, ::GetFocus());
    EXPECT_EQ(0, bar.m_nHotItem);
    EXPECT_EQ(NULL, ShownMenu());
}

TEST_F(MenuBarFixture, FocusIntoThePopupKeepsTheMenuAndElsewhereClosesIt) {
    Press(Center(0));
    ASSERT_TRUE(bar.m_popup.m_hWnd);
    // The wParam of WM_KILLFOCUS is the window that receives the focus. The messages are sent
    // directly, so the real focus does not have to move.
    bar.SendMessage(WM_KILLFOCUS, (WPARAM)bar.m_popup.m_hWnd, 0);
    EXPECT_EQ(Sub(0), ShownMenu());
    bar.SendMessage(WM_KILLFOCUS, (WPARAM)host.m_hWnd, 0);
    EXPECT_EQ(NULL, ShownMenu());
    EXPECT_EQ(-1, bar.m_nHotItem);
    // Leaving the bar keeps the hot item only while a popup shows.
    Move(Center(1));
    bar.SendMessage(WM_MOUSELEAVE, 0, 0);
    // No popup is open here, so the hot item is dropped when the mouse leaves.
    EXPECT_EQ(-1, bar.m_nHotItem);
    Press(Center(1));
    bar.SendMessage(WM_MOUSELEAVE, 0, 0);
    EXPECT_EQ(1, bar.m_nHotItem);
    bar.SendMessage(WM_CANCELMENU, 0, 0);
    EXPECT_EQ(NULL, ShownMenu());
    EXPECT_EQ(0, bar.m_nOpenState);
    Press(Center(1));
    // CloseMenu closes the popup from code, without a message or a key.
    bar.CloseMenu();
    EXPECT_EQ(NULL, ShownMenu());
}

TEST_F(MenuBarFixture, PressOnTheBarAndReleaseOverAPopupItemChoosesIt) {
    Press(Center(0));
    ASSERT_TRUE(bar.m_popup.m_hWnd);
    // Release over "&Open", the popup's first row, in the bar's client coordinates.
    CRect row(bar.m_popup.m_itemRects[0]);
    CPoint p = row.CenterPoint();
    bar.m_popup.ClientToScreen(&p);
    bar.ScreenToClient(&p);
    // The press went to the bar, so the release is sent there too, with a point that lies over the
    // popup. The bar has to find the row from it.
    Release(p);
    Pump();
    ASSERT_EQ(1u, host.commands.size());
    EXPECT_EQ((UINT)ID_OPEN, host.commands[0]);
    EXPECT_EQ(NULL, ShownMenu());
}

TEST_F(MenuBarFixture, WindowCommandItemsPostSystemCommands) {
    // The measured places of the window commands do not react until they are set as positions.
    // Indices 3, 4 and 5 stand for the three window commands.
    for (int k = 0; k < 3; ++k) bar.SetMenuItemPos(3 + k, bar.m_measuredRects[3 + k]);
    CPoint minimise = CRect(bar.m_posRects[3]).CenterPoint();
    CPoint close = CRect(bar.m_posRects[5]).CenterPoint();
    Press(minimise);
    Release(minimise);
    Press(close);
    Release(close);
    Pump();
    ASSERT_EQ(2u, host.sysCommands.size());
    EXPECT_EQ((WPARAM)SC_MINIMIZE, host.sysCommands[0]);
    EXPECT_EQ((WPARAM)SC_CLOSE, host.sysCommands[1]);
    // With the system items disabled the minimise item is no longer hit.
    bar.DisableSystemMenu();
    EXPECT_EQ(-1, bar.FindRect(minimise));
    // DisableSystemMenu leaves the close item working. It needs its own call to be switched off.
    EXPECT_EQ(5, bar.FindRect(close));
    bar.DisableClose();
    EXPECT_EQ(-1, bar.FindRect(close));
}

TEST_F(MenuBarFixture, PopupsStayOnTheDisplay) {
    CSize d = GlobalHelper::GetValidDisplaySize();
    const int barHeight = 24;
    struct {
        CPoint in;
        CSize size;
        CPoint out;
    } cases[] = {
        {{100, 100}, {80, 60}, {100, 100}},
        {{100, d.cy - 50}, {80, 60}, {100, d.cy - 50 - barHeight - 60 - 2}},  // opens above the bar
        {{d.cx - 30, 100}, {80, 60}, {d.cx - 80, 100}},                       // ends at the right edge
        {{-15, 100}, {80, 60}, {0, 100}},
        {{40, 100}, {d.cx + 20, 60}, {0, 100}},  // wider than the display
    };
    for (auto& c : cases)
        EXPECT_EQ(c.out, bar.PositionWindow(c.in.x, c.in.y, c.size.cx, c.size.cy)) << c.in.x << "," << c.in.y;
}

TEST_F(MenuBarFixture, PressOnAnEmptyPartDragsTheDialog) {
    CRect before;
    host.GetWindowRect(&before);
    Press(CPoint(300, 10));
    EXPECT_TRUE(bar.m_bDragging);
    // The cursor moved by 10 and 5 from the point of the press, and the dialog moves by the same
    // amount.
    Move(CPoint(310, 15));
    // The bar moved with the dialog: the resting cursor is back at the old client point.
    Move(CPoint(300, 10));
    CRect after;
    host.GetWindowRect(&after);
    EXPECT_EQ(before.TopLeft() + CSize(10, 5), after.TopLeft());
    // One WM_MOVING in all: the second move brought no new displacement and sent nothing.
    EXPECT_EQ(std::vector<WPARAM>({1}), host.movings);
    Release(CPoint(310, 15));
    EXPECT_FALSE(bar.m_bDragging);
    // A maximised window must stay in place, so the same press no longer starts a drag.
    bar.SetWindowMaximumed(TRUE);
    Press(CPoint(300, 10));
    EXPECT_FALSE(bar.m_bDragging);
}

TEST_F(MenuBarFixture, DraggingADialogInsideAnotherWindowKeepsItUnderTheMouse) {
    // A child window's position is relative to its parent, while the mouse movement is followed on
    // the screen. If the two were mixed up, the dialog would jump by the parent's origin, so the
    // test compares screen positions.
    InsideOuterWindow inside(host, CRect(30, 40, 430, 240));
    CPoint before = ScreenTopLeft(host);
    Press(CPoint(300, 10));
    Move(CPoint(310, 15));
    Release(CPoint(310, 15));
    EXPECT_EQ(before + CSize(10, 5), ScreenTopLeft(host));
}

TEST_F(MenuBarFixture, HotItemIsFramedOrFilledByDisplayMode) {
    CRect client(0, 0, 400, 24);
    bar.m_nHotItem = 1;
    bar.m_nOpenState = 1;
    CRect p(bar.m_posRects[1]);
    Surface s(400, 24, RGB(0, 0, 0));
    bar.DrawMenu(s.DC(), client);
    EXPECT_EQ(::GetSysColor(COLOR_3DHILIGHT), s.At(0, 0));
    // The left and top edges are sampled one pixel away from the corner, and the next line but one
    // checks that the inside keeps the plain face colour.
    EXPECT_EQ(RGB(0x5A, 0x5A, 0x5A), s.At(p.left, p.top + 1));
    EXPECT_EQ(RGB(0x5A, 0x5A, 0x5A), s.At(p.left + 1, p.top));
    EXPECT_EQ(::GetSysColor(COLOR_3DFACE), s.At(p.left + 1, p.top + 1));
    bar.SetDisplayMode(MENU_DISPLAY_PALETTE);
    bar.DrawMenu(s.DC(), client);
    // A COLORREF is written blue, green, red, so this is red 0xBA, green 0xC2 and blue 0xCE.
    EXPECT_EQ((COLORREF)0xCEC2BA, s.At(p.left + 1, p.top + 1));
    // A hovered window-command item shows nothing while the bar is not pressed.
    bar.SetDisplayMode(MENU_DISPLAY_SKIN);
    bar.SetMenuItemPos(5, bar.m_measuredRects[5]);
    bar.m_nHotItem = 5;
    bar.m_nOpenState = 0;
    Surface plain(400, 24, RGB(0, 0, 0));
    bar.DrawMenu(s.DC(), client);
    bar.m_nHotItem = -1;
    bar.DrawMenu(plain.DC(), client);
    // The whole surface is compared with one drawn without a hot item, so a difference anywhere
    // would show.
    EXPECT_TRUE(s.SameAs(plain));
    // Pressed, the close glyph is drawn in white.
    bar.m_nHotItem = 5;
    bar.m_nOpenState = 1;
    bar.DrawMenu(s.DC(), client);
    CRect g(bar.m_measuredRects[5]);
    // The sample point is shifted by one pixel to the right to lie on the pressed glyph.
    g.OffsetRect(1, 0);
    EXPECT_EQ(RGB(255, 255, 255), s.At(g.left + 4, g.top + 4));
    bar.DisableClose();
    bar.DrawMenu(s.DC(), client);
    EXPECT_NE(RGB(255, 255, 255), s.At(g.left + 4, g.top + 4));
}

TEST_F(MenuBarFixture, TitleEndsTwoPixelsLeftOfTheWindowCommandsOrStartsAtFourThree) {
    CFont titleFont;
    titleFont.CreateFontW(-12, 0, 0, 0, FW_BOLD, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, L"Tahoma");
    WCHAR title[] = L"Title";
    // The two colours are made clearly different, so the comparison also shows which of them the
    // title uses: the first with menu items present, the second without.
    bar.m_crBarLight = RGB(200, 0, 0);
    bar.m_crTextLight = RGB(0, 0, 200);
    CRect client(0, 0, 400, 24);
    // Draws the bar without a title and writes the text by hand at the expected place. The bar's
    // own drawing must then match it pixel for pixel.
    auto reference = [&](Surface& s, CPoint at, COLORREF colour) {
        bar.SetTitle(const_cast<WCHAR*>(L""));
        bar.DrawMenu(s.DC(), client);
        CFont* old = s.DC()->SelectObject(&titleFont);
        s.DC()->SetBkMode(TRANSPARENT);
        s.DC()->SetTextColor(colour);
        s.DC()->TextOut(at.x, at.y, CString(title));
        s.DC()->SelectObject(old);
    };
    bar.SetTitleFont(&titleFont);
    Surface drawn(400, 24, RGB(0, 0, 0)), expected(400, 24, RGB(0, 0, 0));
    bar.SetTitle(title);
    bar.DrawMenu(drawn.DC(), client);
    CDC measure;
    measure.CreateCompatibleDC(NULL);
    CFont* old = measure.SelectObject(&titleFont);
    int width = measure.GetTextExtent(CString(title)).cx;
    measure.SelectObject(old);
    // The title ends left of the minimise item. That item starts at 334 here, so a text 30 wide
    // would be placed at 334 - 30 - 2 = 302.
    reference(expected, CPoint(bar.m_measuredRects[3].left - width - 2, 4), RGB(200, 0, 0));
    EXPECT_TRUE(drawn.SameAs(expected));

    bar.GetMenu()->DestroyMenu();
    bar.UpdateMenuData();  // no items
    bar.SetTitle(title);
    bar.DrawMenu(drawn.DC(), client);
    reference(expected, CPoint(4, 3), RGB(0, 0, 200));
    EXPECT_TRUE(drawn.SameAs(expected));
}

TEST_F(MenuBarFixture, OpeningAndPaintingLeaveNoGdiObjectsBehind) {
    // One round rebuilds the fonts, opens one menu, switches to the other and paints both windows
    // at once. It then closes the menu and releases the button, so the next round starts from the
    // same state.
    auto cycle = [&](int i) {
        bar.UpdateMenuData();
        Press(Center(i % 2));
        Move(Center((i + 1) % 2));
        bar.m_popup.UpdateWindow();
        bar.Invalidate();
        bar.UpdateWindow();
        bar.SendMessage(WM_CANCELMENU, 0, 0);
        Release(Center(0));
    };
    cycle(0);  // the system caches what the first paint needs
    // Both menus take turns as the first one, so an even and an odd round are both run before
    // counting.
    cycle(1);
    int before = LiveGdiObjects();
    for (int i = 0; i < 20; ++i) cycle(i);
    EXPECT_EQ(before, LiveGdiObjects());
}

// A skin of our own: the bar's bitmap, its text colour and the popup font.
class MenuBarSkinFixture : public MenuBarFixture {
protected:
    // Declared before app, whose constructor needs this path.
    ScratchDir dir;
    AppFolder app{dir.Path()};
    // Gives each column its own red value, so a pixel tells which column it came from. The last of
    // the 40 columns has 39 * 6 = 234, which still fits in a byte.
    static COLORREF Column(int x, int) { return RGB(x * 6, 0x40, 0x80); }

    void SetUp() override {
        g_skinMgr.SetSkinLibPath(g_pref.GetAppDir() + L"\\Skin");
        ASSERT_TRUE(WriteFileBytes(dir.File(L"Skin\\Test\\skin.ini"),
                                   "[Main]\nName=Test\n"
                                   "[Menu]\nTextColor=0xFF0000\nBgVSplitter=4\n"
                                   "[PopupMenu]\nFontName=Tahoma\nFontSize=120\nFontWeight=700\n"));
        ASSERT_TRUE(WriteFileBytes(dir.File(L"Skin\\Test\\menubar.bmp"), Bmp24File(40, 24, Column)));
        // The skin is loaded before the base SetUp creates the bar, and 1 means success.
        ASSERT_EQ(1, g_skinMgr.LoadSkin(L"Test"));
        MenuBarFixture::SetUp();
        ASSERT_TRUE(bar.LoadSkin(g_skinMgr.GetCurrentSkinPath()));
        // The base SetUp built the fonts before the bar had read its skin, so they have to be
        // built again.
        bar.UpdateMenuData();
    }
};

TEST_F(MenuBarSkinFixture, PaintsTheSkinBitmapAndTheSkinsTextColour) {
    EXPECT_EQ(CSize(40, 24), bar.GetMenuBarSize());
    Surface s(400, 24, RGB(0, 0, 0));
    bar.DrawMenu(s.DC(), CRect(0, 0, 400, 24));
    EXPECT_EQ(Column(0, 0), s.At(0, 0));
    // The bitmap is stretched from 40 to 400 columns and its edges stay at the edges: column 39
    // lands on 399.
    EXPECT_EQ(Column(39, 0), s.At(399, 0));
    // "TextColor" is written red-green-blue.
    int red = 0, blue = 0;
    CRect item(bar.m_posRects[0]);
    for (int y = item.top; y < item.bottom; ++y)
        for (int x = item.left; x < item.right; ++x) {
            if (s.At(x, y) == RGB(255, 0, 0)) ++red;
            if (s.At(x, y) == RGB(0, 0, 255)) ++blue;
        }
    EXPECT_GT(red, 0);
    EXPECT_EQ(0, blue);
}

TEST_F(MenuBarSkinFixture, FontsComeFromTheSkinOrFollowTheDialog) {
    LOGFONTW popupLf = {}, barLf = {}, hostLf = {}, pointLf = {};
    bar.m_popupFont.GetLogFont(&popupLf);
    bar.m_barFont.GetLogFont(&barLf);
    host.font.GetLogFont(&hostLf);
    CFont point;
    // The skin gives the size in tenths of a point, as CreatePointFont does. At 96 dots per inch,
    // 120 is 12 points or 16 pixels.
    point.CreatePointFont(120, L"Tahoma");
    point.GetLogFont(&pointLf);
    EXPECT_STREQ(L"Tahoma", popupLf.lfFaceName);
    EXPECT_EQ(pointLf.lfHeight, popupLf.lfHeight);
    EXPECT_EQ(700, popupLf.lfWeight);
    // [Menu] names no font: the dialog's.
    EXPECT_STREQ(hostLf.lfFaceName, barLf.lfFaceName);
    EXPECT_EQ(hostLf.lfHeight, barLf.lfHeight);
    // The popup uses the bar's font object itself and not a copy, so the bar has to outlive the
    // popup's use of it.
    EXPECT_EQ(&bar.m_popupFont, bar.m_popup.m_pFont);
}

}  // namespace
