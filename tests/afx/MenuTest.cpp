// CMenu: loading along the resource chain, item queries in both string forms,
// permanent and temporary wrappers, and owner-drawn items reached from the window.
#include <afxwin.h>
#include <gtest/gtest.h>

namespace {

// The menu resource with this number must hold two entries: a popup with Open, a separator and
// Exit, then a plain Help command. The tests depend on that order and on the texts.
enum { IDR_TEST_MENU = 4150, ID_OPEN = 4151, ID_EXIT = 4152, ID_HELP_ITEM = 4153 };

TEST(Menu, LoadsFromTheHostAndAnswersItemQueries) {
    CMenu menu;
    ASSERT_TRUE(menu.LoadMenu(IDR_TEST_MENU));
    EXPECT_EQ(menu.GetMenuItemCount(), 2u);
    // The submenu belongs to the loaded menu. The returned wrapper is not the caller's to delete
    // and should not be kept for long.
    CMenu* file = menu.GetSubMenu(0);
    ASSERT_NE(file, nullptr);
    // The second entry is a command, not a popup, so it has no submenu.
    EXPECT_EQ(menu.GetSubMenu(1), nullptr);
    EXPECT_EQ(file->GetMenuItemCount(), 3u);
    EXPECT_EQ(file->GetMenuItemID(0), (UINT)ID_OPEN);
    EXPECT_EQ(file->GetMenuItemID(1), 0u);  // separator
    EXPECT_EQ(menu.GetMenuItemID(0), (UINT)-1);  // a popup

    CString text;
    // The result is the number of characters copied, and the ampersand of the access key counts:
    // "&Open" is 5.
    EXPECT_EQ(file->GetMenuString(ID_OPEN, text, MF_BYCOMMAND), 5);
    EXPECT_EQ(text, L"&Open");
    EXPECT_EQ(menu.GetMenuString(1, text, MF_BYPOSITION), 5);
    EXPECT_EQ(text, L"&Help");
    wchar_t buf[4];
    // A buffer of 4 has room for three characters and the terminator, so "E&xit" is cut to "E&x"
    // and 3 is returned.
    EXPECT_EQ(file->GetMenuString(ID_EXIT, buf, 4, MF_BYCOMMAND), 3);
    EXPECT_STREQ(buf, L"E&x");  // cut to the buffer
    // An unknown ID also empties the string, which still held "&Help" from the query before.
    EXPECT_EQ(menu.GetMenuString(9999, text, MF_BYCOMMAND), 0);
    EXPECT_TRUE(text.IsEmpty());
}

TEST(Menu, MissingResourceFailsCleanly) {
    CMenu menu;
    // No menu has this number. The object stays without a handle, and DestroyMenu on it reports
    // failure.
    EXPECT_FALSE(menu.LoadMenu(4197));
    EXPECT_EQ(menu.m_hMenu, (HMENU)NULL);
    EXPECT_FALSE(menu.DestroyMenu());
}

TEST(Menu, StatesChecksAndDefaults) {
    CMenu popup;
    ASSERT_TRUE(popup.CreatePopupMenu());
    for (UINT id = 10; id < 14; ++id) popup.AppendMenu(MF_STRING, id, L"item");
    popup.InsertMenu(0, MF_BYPOSITION | MF_STRING, 9, L"first");
    EXPECT_EQ(popup.GetMenuItemID(0), 9u);
    // CheckMenuItem and EnableMenuItem return the state before the call, so the expected values
    // here are the old ones.
    EXPECT_EQ(popup.CheckMenuItem(10, MF_BYCOMMAND | MF_CHECKED), (UINT)MF_UNCHECKED);
    EXPECT_TRUE(popup.GetMenuState(10, MF_BYCOMMAND) & MF_CHECKED);
    EXPECT_EQ(popup.EnableMenuItem(11, MF_BYCOMMAND | MF_GRAYED), (UINT)MF_ENABLED);
    EXPECT_TRUE(popup.GetMenuState(11, MF_BYCOMMAND) & MF_GRAYED);
    // Within the range 10 to 13 the radio check goes to 12 and is taken off the others, including
    // the check set on 10 above.
    EXPECT_TRUE(popup.CheckMenuRadioItem(10, 13, 12, MF_BYCOMMAND));
    EXPECT_FALSE(popup.GetMenuState(10, MF_BYCOMMAND) & MF_CHECKED);
    EXPECT_TRUE(popup.GetMenuState(12, MF_BYCOMMAND) & MF_CHECKED);
    EXPECT_TRUE(popup.SetDefaultItem(13));
    EXPECT_EQ(popup.GetDefaultItem(GMDI_USEDISABLED), 13u);
    // The item changes its ID along with its text, so from here on it is found as 14 and no longer
    // as 13.
    EXPECT_TRUE(popup.ModifyMenu(13, MF_BYCOMMAND | MF_STRING, 14, L"renamed"));
    CString text;
    popup.GetMenuString(14, text, MF_BYCOMMAND);
    EXPECT_EQ(text, L"renamed");
    MENUITEMINFO info = {sizeof(info)};
    info.fMask = MIIM_ID;
    // The last argument TRUE makes the first one a position, so this asks for the topmost item,
    // which is ID 9.
    EXPECT_TRUE(popup.GetMenuItemInfo(0, &info, TRUE));
    EXPECT_EQ(info.wID, 9u);
    // The items are now 9, 10, 11, 12 and 14. Removing 9 moves 10 to position 0, where the next
    // call deletes it, and three remain.
    EXPECT_TRUE(popup.RemoveMenu(9, MF_BYCOMMAND));
    EXPECT_TRUE(popup.DeleteMenu(0, MF_BYPOSITION));
    EXPECT_EQ(popup.GetMenuItemCount(), 3u);
}

TEST(Menu, WrappersOwnOnlyWhatIsAttached) {
    // The handle is kept outside the block so that it can still be tested after the wrapper is
    // gone.
    HMENU hMenu = NULL;
    {
        CMenu menu;
        ASSERT_TRUE(menu.CreateMenu());
        hMenu = menu.m_hMenu;
        // For a handle that a CMenu object owns, both lookups return that very object and no
        // temporary is made.
        EXPECT_EQ(CMenu::FromHandle(hMenu), &menu);
        EXPECT_EQ(CMenu::FromHandlePermanent(hMenu), &menu);
    }
    EXPECT_FALSE(IsMenu(hMenu));  // destroyed with its wrapper

    HMENU foreign = CreatePopupMenu();
    // No object owns this handle, so FromHandle makes a temporary wrapper. The pointer must not be
    // used after DeleteTempMap below.
    CMenu* temp = CMenu::FromHandle(foreign);
    ASSERT_NE(temp, nullptr);
    EXPECT_EQ(CMenu::FromHandlePermanent(foreign), nullptr);
    CMenu::DeleteTempMap();
    EXPECT_TRUE(IsMenu(foreign));  // a temporary wrapper never destroys
    {
        CMenu menu;
        menu.Attach(foreign);
        // Attach makes the object the owner. Detach gives that up before the end of the block,
        // where the destructor would otherwise destroy the menu.
        EXPECT_EQ(menu.Detach(), foreign);
    }
    EXPECT_TRUE(IsMenu(foreign));
    DestroyMenu(foreign);
}

TEST(Menu, WindowMenuBarAndSystemMenu) {
    CWnd wnd;
    ASSERT_TRUE(wnd.CreateEx(0, NULL, L"menu", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100, NULL, NULL));
    CMenu bar;
    ASSERT_TRUE(bar.LoadMenu(IDR_TEST_MENU));
    EXPECT_TRUE(wnd.SetMenu(&bar));
    EXPECT_EQ(wnd.GetMenu(), &bar);
    wnd.DrawMenuBar();
    // FALSE asks for the window's own copy of the system menu, while TRUE would reset it to the
    // default.
    CMenu* sys = wnd.GetSystemMenu(FALSE);
    ASSERT_NE(sys, nullptr);
    EXPECT_GT(sys->GetMenuItemCount(), 0u);
    // The bar is declared after the window and so is destroyed first. Taking it off keeps the
    // window from being left with a destroyed menu.
    wnd.SetMenu(NULL);
}

// Records which item it was asked to draw or measure, so a test can tell whether the window's
// message reached this object. The size it reports has to travel back through the same structure.
class OwnerDrawnMenu : public CMenu {
public:
    UINT drawnId = 0, measuredId = 0;
    void DrawItem(LPDRAWITEMSTRUCT lpDIS) override { drawnId = lpDIS->itemID; }
    void MeasureItem(LPMEASUREITEMSTRUCT lpMIS) override {
        measuredId = lpMIS->itemID;
        lpMIS->itemWidth = 80;
        lpMIS->itemHeight = 20;
    }
};

TEST(Menu, OwnerDrawnItemsReachTheMenuObjectThroughItsWindow) {
    CWnd wnd;
    ASSERT_TRUE(wnd.CreateEx(0, NULL, L"owner", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100, NULL, NULL));
    CMenu bar;
    ASSERT_TRUE(bar.CreateMenu());
    OwnerDrawnMenu popup;
    ASSERT_TRUE(popup.CreatePopupMenu());
    // The cast chooses the text overload, since a bare NULL would fit the bitmap overload as well.
    popup.AppendMenu(MF_OWNERDRAW, 77, (LPCTSTR)NULL);
    bar.AppendMenu(MF_POPUP, (UINT_PTR)popup.m_hMenu, L"popup");
    wnd.SetMenu(&bar);

    // A measure request names the item but not its menu, so the window has to find the popup by
    // looking for ID 77 in its own menus. The draw request below carries the menu handle in
    // hwndItem.
    MEASUREITEMSTRUCT mis = {};
    mis.CtlType = ODT_MENU;
    mis.itemID = 77;
    EXPECT_TRUE(wnd.SendMessage(WM_MEASUREITEM, 0, (LPARAM)&mis));
    EXPECT_EQ(popup.measuredId, 77u);
    EXPECT_EQ(mis.itemWidth, 80u);

    DRAWITEMSTRUCT dis = {};
    dis.CtlType = ODT_MENU;
    dis.itemID = 77;
    dis.hwndItem = (HWND)popup.m_hMenu;
    EXPECT_TRUE(wnd.SendMessage(WM_DRAWITEM, 0, (LPARAM)&dis));
    EXPECT_EQ(popup.drawnId, 77u);
    wnd.SetMenu(NULL);
    // RemoveMenu takes the entry out and leaves the submenu alive, whereas DeleteMenu would
    // destroy it while popup still holds its handle.
    bar.RemoveMenu(0, MF_BYPOSITION);  // the popup object destroys its own menu
}

// Closes a tracked menu as soon as its loop idles.
class MenuOwner : public CWnd {
public:
    int initPopups = 0;
    bool trackedAtInit = false;
    afx_msg void OnInitMenuPopup(CMenu* pPopupMenu, UINT nIndex, BOOL bSysMenu) {
        ++initPopups;
        // This has to be recorded while the popup opens, because the handle is null again once
        // tracking has returned.
        trackedAtInit = AfxGetThreadState()->m_hTrackingMenu == pPopupMenu->m_hMenu;
        CWnd::OnInitMenuPopup(pPopupMenu, nIndex, bSysMenu);
    }
    afx_msg void OnEnterIdle(UINT nWhy, CWnd*) {
        // TrackPopupMenu runs its own message loop and returns when the menu closes. Ending the
        // menu at its first idle message lets the test go on without any input. The check leaves
        // out idle messages of dialogs.
        if (nWhy == MSGF_MENU) EndMenu();
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(MenuOwner, CWnd)
    ON_WM_INITMENUPOPUP()
    ON_WM_ENTERIDLE()
END_MESSAGE_MAP()

TEST(Menu, TrackedPopupFindsItsOwnerDrawnItems) {
    MenuOwner owner;
    ASSERT_TRUE(owner.CreateEx(0, NULL, L"owner", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100, NULL, NULL));
    owner.ShowWindow(SW_SHOW);
    owner.SetForegroundWindow();
    OwnerDrawnMenu popup;
    ASSERT_TRUE(popup.CreatePopupMenu());
    popup.AppendMenu(MF_OWNERDRAW, 88, (LPCTSTR)NULL);
    popup.AppendMenu(MF_STRING, 89, L"plain");
    // With TPM_RETURNCMD the result is the chosen item's ID, and 0 means that nothing was chosen.
    EXPECT_EQ(popup.TrackPopupMenu(TPM_RETURNCMD | TPM_NONOTIFY, 10, 10, &owner), 0);  // closed, nothing chosen
    // This popup hangs on no menu bar, so a search of the owner's bar could not find item 88. The
    // measuring must reach it because it is the tracked menu.
    EXPECT_EQ(popup.measuredId, 88u);
}

TEST(Menu, TheThreadStateNamesTheTrackedPopupWhileItShows) {
    MenuOwner owner;
    ASSERT_TRUE(owner.CreateEx(0, NULL, L"owner", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100, NULL, NULL));
    owner.ShowWindow(SW_SHOW);
    owner.SetForegroundWindow();
    CMenu popup;
    ASSERT_TRUE(popup.CreatePopupMenu());
    popup.AppendMenu(MF_STRING, 89, L"plain");
    EXPECT_EQ(nullptr, AfxGetThreadState()->m_hTrackingMenu);
    // Unlike the test above, this call leaves out TPM_NONOTIFY, because the test relies on the
    // owner being told that the popup opens.
    popup.TrackPopupMenu(TPM_RETURNCMD, 10, 10, &owner);
    EXPECT_EQ(1, owner.initPopups);
    EXPECT_TRUE(owner.trackedAtInit);
    EXPECT_EQ(nullptr, AfxGetThreadState()->m_hTrackingMenu);
}

// Command updates of menu items go through the same maps as control updates.
class MenuTarget : public CCmdTarget {
public:
    afx_msg void OnUpdateOpen(CCmdUI* pCmdUI) {
        pCmdUI->Enable(FALSE);
        pCmdUI->SetCheck(1);
        pCmdUI->SetText(L"Open now");
    }
    // The empty handler matters by being in the map: it is what keeps Exit enabled during the
    // update.
    afx_msg void OnExit() {}
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(MenuTarget, CCmdTarget)
    ON_UPDATE_COMMAND_UI(ID_OPEN, OnUpdateOpen)
    ON_COMMAND(ID_EXIT, OnExit)
END_MESSAGE_MAP()

TEST(Menu, CommandUpdatesSetStateAndTextOfItems) {
    CMenu menu;
    ASSERT_TRUE(menu.LoadMenu(IDR_TEST_MENU));
    CMenu* file = menu.GetSubMenu(0);
    MenuTarget target;
    CCmdUI state;
    state.m_pMenu = file;
    // The update needs both the position, to change the right entry, and the ID, to find the
    // handler. Both must be set anew for each item before DoUpdate.
    for (UINT i = 0; i < file->GetMenuItemCount(); ++i) {
        state.m_nIndex = i;
        state.m_nID = file->GetMenuItemID(i);
        // TRUE asks for items without a handler to be disabled. Open has an update handler that
        // greys it, and Exit has a command handler and so stays enabled.
        state.DoUpdate(&target, TRUE);
    }
    UINT open = file->GetMenuState(ID_OPEN, MF_BYCOMMAND);
    EXPECT_TRUE(open & MF_GRAYED);
    EXPECT_TRUE(open & MF_CHECKED);
    CString text;
    file->GetMenuString(ID_OPEN, text, MF_BYCOMMAND);
    EXPECT_EQ(text, L"Open now");
    EXPECT_FALSE(file->GetMenuState(ID_EXIT, MF_BYCOMMAND) & MF_GRAYED);  // has a handler
}

}  // namespace
