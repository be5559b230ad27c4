// CBitmapButton: bitmaps loaded by name and number, AutoLoad from a dialog button's
// caption, and the bitmap drawn for each state (read back from memory surfaces).
#include <afxext.h>
#include <gtest/gtest.h>
#include <DialogTemplate.h>
#include <TestSupport.h>

namespace {

enum { IDC_PICTURE = 100, IDC_MISSING = 101, IDB_UP = 4331, IDB_DOWN = 4332 };

const COLORREF kUp = RGB(200, 30, 30), kDown = RGB(30, 200, 30), kFocus = RGB(30, 30, 200),
               kDisabled = RGB(120, 120, 120);

struct BitmapButtonTest : public ::testing::Test {
    DialogTemplate tmpl{L"buttons", WS_POPUP | WS_CAPTION};
    CDialog dlg;
    void SetUp() override {
        tmpl.Add(0x80, IDC_PICTURE, L"TBB", BS_OWNERDRAW, 10, 10, 60, 30);
        tmpl.Add(0x80, IDC_MISSING, L"NONE", BS_OWNERDRAW, 10, 50, 60, 30);
        ASSERT_TRUE(dlg.CreateIndirect(tmpl.Get()));
    }
    // What DrawItem paints for an item state, read at the middle of the button.
    COLORREF Drawn(CBitmapButton& button, UINT itemState) {
        Surface surface(40, 30);
        DRAWITEMSTRUCT dis = {ODT_BUTTON};
        dis.itemAction = ODA_DRAWENTIRE;
        dis.itemState = itemState;
        dis.hwndItem = button.m_hWnd;
        dis.hDC = surface.DC()->m_hDC;
        dis.rcItem = {4, 4, 28, 20};
        button.DrawItem(&dis);
        EXPECT_EQ(surface.At(2, 2), RGB(0xAB, 0xCD, 0xEF));  // nothing outside the item
        return surface.At(16, 12);
    }
};

}  // namespace

TEST_F(BitmapButtonTest, AutoLoadTakesTheBitmapsNamedAfterTheCaption) {
    CBitmapButton button;
    ASSERT_TRUE(button.AutoLoad(IDC_PICTURE, &dlg));
    EXPECT_EQ(CWnd::FromHandlePermanent(::GetDlgItem(dlg.m_hWnd, IDC_PICTURE)), &button);
    CRect rc;
    button.GetWindowRect(&rc);
    EXPECT_EQ(rc.Size(), CSize(24, 16));  // sized to the up bitmap
    struct Case {
        UINT state;
        COLORREF expected;
    } cases[] = {
        {0, kUp},
        {ODS_SELECTED, kDown},
        {ODS_FOCUS, kFocus},
        {ODS_DISABLED, kDisabled},
        {ODS_SELECTED | ODS_FOCUS, kDown},
        {ODS_FOCUS | ODS_DISABLED, kFocus},
    };
    for (const Case& c : cases) EXPECT_EQ(Drawn(button, c.state), c.expected) << std::hex << c.state;
}

TEST_F(BitmapButtonTest, MissingBitmapsFallBackToTheUpOne) {
    CBitmapButton button;
    ASSERT_TRUE(button.SubclassDlgItem(IDC_PICTURE, &dlg));
    EXPECT_TRUE(button.LoadBitmaps(IDB_UP, IDB_DOWN));
    EXPECT_EQ(Drawn(button, ODS_SELECTED), kDown);
    EXPECT_EQ(Drawn(button, ODS_FOCUS), kUp);
    EXPECT_EQ(Drawn(button, ODS_DISABLED), kUp);
    // A named optional bitmap that is missing is reported; the rest still works.
    EXPECT_FALSE(button.LoadBitmaps(L"TBBU", L"NOSUCHBITMAP", L"TBBF"));
    EXPECT_EQ(Drawn(button, ODS_SELECTED), kUp);
    EXPECT_EQ(Drawn(button, ODS_FOCUS), kFocus);
    EXPECT_FALSE(button.LoadBitmaps(L"NOSUCHBITMAP"));
    EXPECT_EQ(button.m_bitmap.m_hObject, (HGDIOBJ)NULL);

    CBitmapButton missing;
    EXPECT_FALSE(missing.AutoLoad(IDC_MISSING, &dlg));  // no "NONEU"
    CBitmapButton absent;
    EXPECT_FALSE(absent.AutoLoad(999, &dlg));
}

TEST_F(BitmapButtonTest, ParentsDrawItemReachesTheButton) {
    CBitmapButton button;
    ASSERT_TRUE(button.AutoLoad(IDC_PICTURE, &dlg));
    button.EnableWindow(FALSE);
    Surface surface(24, 16);
    // The button paints into the given DC through its parent's WM_DRAWITEM.
    button.SendMessage(WM_PRINTCLIENT, (WPARAM)surface.DC()->m_hDC, PRF_CLIENT);
    EXPECT_EQ(surface.Count(kDisabled), 24 * 16);
}

TEST_F(BitmapButtonTest, ReloadingReleasesTheBitmaps) {
    CBitmapButton button;
    ASSERT_TRUE(button.SubclassDlgItem(IDC_PICTURE, &dlg));
    ASSERT_TRUE(button.LoadBitmaps(L"TBBU", L"TBBD", L"TBBF", L"TBBX"));
    int before = LiveGdiObjects();
    for (int i = 0; i < 5; ++i) ASSERT_TRUE(button.LoadBitmaps(L"TBBU", L"TBBD", L"TBBF", L"TBBX"));
    EXPECT_EQ(LiveGdiObjects(), before);
}
