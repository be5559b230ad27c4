// CFontDialog: the system's font chooser driven on the test's thread and the font
// read back through the MFC accessors.
#include <afxdlgs.h>
#include <gtest/gtest.h>
#include <ModalDriver.h>

namespace {

LOGFONT Font(const wchar_t* face, int height, int weight, BYTE italic, BYTE underline = FALSE) {
    LOGFONT lf = {};
    lf.lfHeight = height;
    lf.lfWeight = weight;
    lf.lfItalic = italic;
    lf.lfUnderline = underline;
    lf.lfCharSet = DEFAULT_CHARSET;
    lstrcpynW(lf.lfFaceName, face, LF_FACESIZE);
    return lf;
}

}  // namespace

TEST(FontDialogTest, ConstructorCopiesTheInitialFont) {
    LOGFONT lf = Font(L"Tahoma", -16, FW_BOLD, TRUE, TRUE);
    CFontDialog dlg(&lf);
    EXPECT_EQ(dlg.m_cf.lpLogFont, &dlg.m_lf);
    EXPECT_TRUE(dlg.m_cf.Flags & CF_INITTOLOGFONTSTRUCT);
    EXPECT_TRUE(dlg.m_cf.Flags & CF_EFFECTS);
    EXPECT_EQ(dlg.GetFaceName(), L"Tahoma");
    EXPECT_TRUE(dlg.IsBold());
    EXPECT_TRUE(dlg.IsItalic());
    EXPECT_TRUE(dlg.IsUnderline());
    EXPECT_FALSE(dlg.IsStrikeOut());
    EXPECT_EQ(dlg.GetWeight(), FW_BOLD);
    CFontDialog none;
    EXPECT_FALSE(none.m_cf.Flags & CF_INITTOLOGFONTSTRUCT);
}

TEST(FontDialogTest, OkReturnsTheChosenFont) {
    LOGFONT lf = Font(L"Tahoma", -16, FW_BOLD, TRUE);
    CFontDialog dlg(&lf);
    dlg.m_cf.rgbColors = RGB(0, 0, 128);
    LOGFONT shown = {};
    ModalDriver driver([&](HWND hDlg) {
        dlg.GetCurrentFont(&shown);
        ModalDriver::Click(hDlg, IDOK);
    });
    ASSERT_EQ(dlg.DoModal(), IDOK);
    EXPECT_STREQ(shown.lfFaceName, L"Tahoma");
    EXPECT_EQ(dlg.GetFaceName(), L"Tahoma");
    EXPECT_TRUE(dlg.IsBold());
    EXPECT_TRUE(dlg.IsItalic());
    EXPECT_FALSE(dlg.IsUnderline());
    EXPECT_EQ(dlg.GetColor(), RGB(0, 0, 128));
    // 16 pixels at the screen's resolution, in tenths of a point.
    HDC hdc = ::GetDC(NULL);
    int expected = ::MulDiv(16, 720, ::GetDeviceCaps(hdc, LOGPIXELSY));
    ::ReleaseDC(NULL, hdc);
    EXPECT_EQ(dlg.GetSize(), expected);
    LOGFONT after = {};
    dlg.GetCurrentFont(&after);
    EXPECT_STREQ(after.lfFaceName, L"Tahoma");
}

TEST(FontDialogTest, CancelReturnsIdCancel) {
    CFontDialog dlg;
    ModalDriver driver([](HWND hDlg) { ModalDriver::Click(hDlg, IDCANCEL); });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_TRUE(driver.Ran());
}
