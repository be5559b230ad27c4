// CColorDialog: the system's colour chooser driven on the test's thread, the current
// colour set while it is open, and the custom colours the process keeps.
#include <afxdlgs.h>
#include <gtest/gtest.h>
#include <ModalDriver.h>

TEST(ColorDialogTest, ConstructorAsksForTheInitialColour) {
    CColorDialog plain;
    EXPECT_FALSE(plain.m_cc.Flags & CC_RGBINIT);
    CColorDialog dlg(RGB(1, 2, 3), CC_FULLOPEN);
    EXPECT_TRUE(dlg.m_cc.Flags & CC_RGBINIT);
    EXPECT_TRUE(dlg.m_cc.Flags & CC_FULLOPEN);
    EXPECT_EQ(dlg.GetColor(), RGB(1, 2, 3));
    EXPECT_EQ(dlg.m_cc.lpCustColors, CColorDialog::GetSavedCustomColors());
    plain.SetCurrentColor(RGB(4, 5, 6));  // not open yet: the colour it opens with
    EXPECT_TRUE(plain.m_cc.Flags & CC_RGBINIT);
    EXPECT_EQ(plain.GetColor(), RGB(4, 5, 6));
}

namespace {

// Sees what reaches the open dialog through the object attached to it.
class WatchedColorDialog : public CColorDialog {
public:
    using CColorDialog::CColorDialog;
    COLORREF setTo = CLR_INVALID;
    int inits = 0;
    BOOL OnInitDialog() override {
        ++inits;
        return CColorDialog::OnInitDialog();
    }
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == ::RegisterWindowMessageW(SETRGBSTRINGW)) setTo = (COLORREF)lParam;
        return CColorDialog::WindowProc(message, wParam, lParam);
    }
};

}  // namespace

// Wine's dialog ignores the set-colour message (Windows' takes it): the test sees the
// message arrive, and types the same colour into the dialog's red, green and blue fields.
TEST(ColorDialogTest, OkReturnsTheColourAndTheOpenDialogTakesSetCurrentColor) {
    WatchedColorDialog dlg(RGB(200, 0, 0), CC_FULLOPEN);
    HWND hAttached = NULL;
    ModalDriver driver([&](HWND hDlg) {
        hAttached = dlg.m_hWnd;
        dlg.SetCurrentColor(RGB(10, 120, 230));
        ::SetDlgItemTextW(hDlg, 706, L"10");
        ::SetDlgItemTextW(hDlg, 707, L"120");
        ::SetDlgItemTextW(hDlg, 708, L"230");
        ModalDriver::Click(hDlg, IDOK);
    });
    ASSERT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(hAttached, driver.Dialog());
    EXPECT_EQ(dlg.inits, 1);
    EXPECT_EQ(dlg.setTo, RGB(10, 120, 230));
    EXPECT_EQ(dlg.GetColor(), RGB(10, 120, 230));
    EXPECT_EQ(dlg.m_hWnd, (HWND)NULL);
}

TEST(ColorDialogTest, CancelKeepsTheInitialColour) {
    CColorDialog dlg(RGB(0, 80, 0));
    ModalDriver driver([](HWND hDlg) { ModalDriver::Click(hDlg, IDCANCEL); });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_TRUE(driver.Ran());
}

TEST(ColorDialogTest, CustomColoursOutliveEachDialog) {
    COLORREF* saved = CColorDialog::GetSavedCustomColors();
    for (int i = 0; i < 16; ++i) EXPECT_EQ(saved[i], RGB(255, 255, 255)) << i;
    {
        CColorDialog first;
        first.m_cc.lpCustColors[3] = RGB(7, 8, 9);
    }
    CColorDialog second;
    EXPECT_EQ(second.m_cc.lpCustColors[3], RGB(7, 8, 9));
}
