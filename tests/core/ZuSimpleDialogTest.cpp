// Simple and child dialogs: the single close button, corner regions cut from the
// skin's bitmaps and following resizes, the regions alive after reloads, and the
// child placed into a group box, failing on a missing one, and ignoring Escape.
#include <ZuChildDialog.h>
#include <ZuSimpleDialog.h>
#include <ZuAppPref.h>
#include <ZuSkinMgr.h>
#include <gtest/gtest.h>
#include "DialogTemplate.h"
#include "TestSupport.h"

namespace {

const UINT kChildTemplate = 4201;

class TestChild : public ZuChildDialog {
public:
    UINT GetTemplateId() override { return kChildTemplate; }
    BOOL Post(UINT message, LPARAM value) { return PostMessageToParent(message, value); }
};

// A 10 x 10 corner whose pixels outside the quarter circle around (10, 10) are white.
std::string TopLeftCorner() {
    return Bmp24File(10, 10, [](int x, int y) {
        // Measured from (10, 10), pixel (2, 1) gives 64 + 81 = 145 and is white, while (9, 9)
        // gives 2 and is black. The corner test probes these two points of the window's shape.
        int dx = 10 - x, dy = 10 - y;
        return dx * dx + dy * dy > 100 ? RGB(255, 255, 255) : RGB(0, 0, 0);
    });
}

class FrameFixture : public ::testing::Test {
protected:
    void SetUp() override {
        SetCurrentDirectoryW(m_dir.Path());
        g_skinMgr.SetSkinLibPath(g_pref.GetAppDir() + L"\\Skin");
        ASSERT_TRUE(WriteFileBytes(m_dir.File(L"Skin\\T\\CloseBtn.bmp"),
                                   Bmp24File(16, 48, [](int, int) { return RGB(0, 120, 0); })));
        ASSERT_TRUE(WriteFileBytes(m_dir.File(L"Skin\\T\\lt.bmp"), TopLeftCorner()));
        ASSERT_TRUE(WriteFileBytes(m_dir.File(L"Skin\\T\\rb.bmp"), Bmp24File(10, 10, [](int x, int y) {
            // White from the diagonal x + y = 15 on, so (9, 9) is cut away and (0, 0) stays. In a
            // 300 x 200 window those are (299, 199) and (290, 190).
            return x + y >= 15 ? RGB(255, 255, 255) : RGB(0, 0, 0);
        })));
    }
    void UseSkin(const char* commonDlg) {
        std::string ini = std::string("[Main]\nName=T\n[CommonDlg]\n") + commonDlg;
        ASSERT_TRUE(WriteFileBytes(m_dir.File(L"Skin\\T\\skin.ini"), ini));
        ASSERT_EQ(1, g_skinMgr.LoadSkin(L"T"));
    }
    ScratchDir m_dir;
};

DialogTemplate PopupTemplate() {
    DialogTemplate t(L"Simple", WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, 0, 160, 100);
    t.Add(0x80, 1, L"OK", BS_PUSHBUTTON, 50, 70, 50, 14);
    return t;
}

}  // namespace

TEST_F(FrameFixture, SimpleDialogHasOneCloseButtonAndARectangleWithoutRegions) {
    UseSkin("");
    DialogTemplate t = PopupTemplate();
    ZuSimpleDialog dlg;
    ASSERT_TRUE(dlg.CreateIndirect(t.Get(), NULL));
    ASSERT_TRUE(dlg.GetTitleBar());
    ZuSysMenu* buttons = dlg.GetTitleBar()->GetSysMenuWnd();
    ASSERT_EQ(1, buttons->m_arrSysMenuInfo.GetSize());
    EXPECT_EQ(2, buttons->m_arrSysMenuInfo[0].nCmd);
    EXPECT_EQ(CString(L"CloseBtn.bmp"), buttons->m_strBmpName);
    EXPECT_EQ(CSize(16, 16), buttons->GetWindowSize());
    EXPECT_EQ(CString(L"CommonDlgTitleBar"), dlg.GetTitleBar()->m_strSection);
    EXPECT_EQ(NULL, g_skinMgr.m_itemList.Find(static_cast<ZuSkinItem*>(dlg.GetTitleBar())))
        << "a simple dialog does not follow skin changes";

    // GetWindowRgn copies into a region that must exist already, hence the empty one, and returns
    // ERROR for a window without a region. A dialog without corner bitmaps is therefore expected
    // to carry a plain rectangle.
    HRGN shape = CreateRectRgn(0, 0, 0, 0);
    ASSERT_NE(ERROR, GetWindowRgn(dlg.m_hWnd, shape));
    CRect window;
    dlg.GetWindowRect(&window);
    EXPECT_TRUE(PtInRegion(shape, 0, 0));
    EXPECT_TRUE(PtInRegion(shape, window.Width() - 1, window.Height() - 1));
    DeleteObject(shape);
    dlg.DestroyWindow();
}

TEST_F(FrameFixture, CornerBitmapsCutTheCornersAndFollowResizes) {
    UseSkin("RegionLT=lt.bmp\nRegionRB=rb.bmp\nRegionRT=missing.bmp\n");
    DialogTemplate t = PopupTemplate();
    ZuSimpleDialog dlg;
    ASSERT_TRUE(dlg.CreateIndirect(t.Get(), NULL));
    EXPECT_TRUE(dlg.m_hRgnLT && dlg.m_hRgnRB);
    EXPECT_FALSE(dlg.m_hRgnRT) << "a missing file keeps the square corner";
    // Fetches the shape afresh on each call, so the same probe works before and after a resize.
    // The copy belongs to the caller and is deleted here.
    auto inShape = [&](int x, int y) {
        HRGN shape = CreateRectRgn(0, 0, 0, 0);
        GetWindowRgn(dlg.m_hWnd, shape);
        BOOL in = PtInRegion(shape, x, y);
        DeleteObject(shape);
        return in;
    };
    EXPECT_FALSE(inShape(0, 0));
    EXPECT_FALSE(inShape(2, 1));
    EXPECT_TRUE(inShape(9, 9));
    EXPECT_TRUE(inShape(0, 12));
    dlg.SetWindowPos(NULL, 0, 0, 300, 200, SWP_NOMOVE | SWP_NOZORDER);
    EXPECT_FALSE(inShape(299, 199)) << "the bottom-right corner follows the new edge";
    EXPECT_TRUE(inShape(290, 190));
    EXPECT_TRUE(inShape(299, 0)) << "square top-right";

    const int before = LiveGdiObjects();
    // Each load builds the corner regions anew; an unchanged count of GDI objects after two loads
    // shows that the old ones were deleted.
    dlg.LoadSkin(g_skinMgr.GetCurrentSkinPath());
    dlg.LoadSkin(g_skinMgr.GetCurrentSkinPath());
    EXPECT_EQ(before, LiveGdiObjects()) << "reloading replaces the regions";
    dlg.DestroyWindow();
}

TEST_F(FrameFixture, CornerNamesThatLeaveTheSkinFolderShapeNothing) {
    // A corner bitmap beside the skin library, reachable only by leaving the folder.
    ASSERT_TRUE(WriteFileBytes(m_dir.File(L"outside.bmp"), TopLeftCorner()));
    UseSkin("RegionLT=..\\..\\outside.bmp\nRegionRB=rb.bmp\n");
    DialogTemplate t = PopupTemplate();
    ZuSimpleDialog dlg;
    ASSERT_TRUE(dlg.CreateIndirect(t.Get(), NULL));
    // The bitmap exists and is the same one that shapes a corner in the test above, so only its
    // path can account for the absent region. RegionRB shows that another corner still loads.
    EXPECT_FALSE(dlg.m_hRgnLT);
    EXPECT_TRUE(dlg.m_hRgnRB);
    dlg.DestroyWindow();
}

TEST_F(FrameFixture, ChildDialogFitsIntoAGroupBoxAndTalksByPostedMessages) {
    UseSkin("");
    DialogTemplate t(L"Parent", WS_POPUP | WS_VISIBLE, 0, 300, 200);
    t.Add(0x80, 300, L"Group", BS_GROUPBOX, 20, 20, 30, 20);
    CDialog parent;
    ASSERT_TRUE(parent.CreateIndirect(t.Get(), NULL));
    CPoint topLeft = ZuSkinDialog::GetTopLeft(parent.GetDlgItem(300));

    TestChild missing;
    EXPECT_FALSE(missing.CreateChildDialog(&parent, 999, 7, &ZuChildDialog::m_rcGrouBox));
    EXPECT_FALSE(missing.GetSafeHwnd());

    TestChild child;
    ASSERT_TRUE(child.CreateChildDialog(&parent, 300, 7, &ZuChildDialog::m_rcGrouBox));
    // The child leaves 4 pixels free at the left and 15 at the top. With 8 and 21 pixels taken off
    // in all, 4 remain at the right and 6 at the bottom.
    EXPECT_EQ(CPoint(topLeft.x + 4, topLeft.y + 15), CPoint(ZuSkinDialog::GetTopLeft(&child)));
    CRect client;
    child.GetClientRect(&client);
    EXPECT_EQ(CSize(client.Width() + 8, client.Height() + 21), CSize(ZuSkinDialog::GetSize(parent.GetDlgItem(300))));
    // GW_HWNDPREV is the next window above, so the child sits directly behind the group box in
    // z-order, and with that also follows it in tab order.
    EXPECT_EQ(parent.GetDlgItem(300)->m_hWnd, ::GetWindow(child.m_hWnd, GW_HWNDPREV));

    child.SendMessage(WM_COMMAND, IDCANCEL, 0);
    child.SendMessage(WM_COMMAND, IDOK, 0);
    EXPECT_TRUE(::IsWindow(child.m_hWnd)) << "Enter and Escape close nothing";

    // TRUE means the child consumes the Alt character itself and it is not dispatched.
    MSG syschar = {child.GetDlgItem(4202)->m_hWnd, WM_SYSCHAR, 'f', 0, 0, {0, 0}};
    EXPECT_TRUE(child.PreTranslateMessage(&syschar));

    ASSERT_TRUE(child.Post(WM_APP + 5, 1234));
    MSG posted;
    // The message was only posted, so it waits in the queue until it is taken out here. Its wParam
    // is the 7 given at creation, which tells the parent which child is speaking.
    ASSERT_TRUE(PeekMessageW(&posted, parent.m_hWnd, WM_APP + 5, WM_APP + 5, PM_REMOVE));
    EXPECT_EQ(7u, posted.wParam);
    EXPECT_EQ(1234, posted.lParam);

    TestChild placed;
    // The offset's left and top are added to those of the place: 30 + 1 and 40 + 2 give (31, 42).
    CRect at(30, 40, 0, 0), off(1, 2, 0, 0);
    ASSERT_TRUE(placed.CreateChildDialog(&parent, &at, 8, &off));
    EXPECT_EQ(CPoint(31, 42), CPoint(ZuSkinDialog::GetTopLeft(&placed)));
    child.DestroyWindow();
    placed.DestroyWindow();
    parent.DestroyWindow();
}
