// CFontDialog: the system's font chooser driven on the test's thread and the font
// read back through the MFC accessors.
#include <afxdlgs.h>
#include <gtest/gtest.h>
#include <ModalDriver.h>

namespace {

// Starts from a zeroed LOGFONT, so fields not passed in stay 0. A negative height such as -16 asks
// for a character height of 16 pixels, not a cell height. The face name is cut to fit LF_FACESIZE,
// terminator included.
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

// The dialog structure must point at the object's own m_lf and not at the caller's variable, so
// later edits land in the copy the accessors read. CF_INITTOLOGFONTSTRUCT is set only when an
// initial font was given, which the second dialog checks.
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
    // The callback runs while the chooser is still open, so GetCurrentFont reads the live controls
    // here. It has to come before the click on OK, which ends the dialog. The call after DoModal
    // reads the stored result instead.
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
    // An inch holds 720 tenths of a point. At 96 dpi, 16 pixels give 16 * 720 / 96 = 120, which is
    // 12 points.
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

TEST(FontDialogTest, CharFormatInAndOut) {
    CHARFORMAT in = {sizeof in};
    // CFM_ITALIC is in the mask without CFE_ITALIC in the effects, which says "not italic" rather
    // than "unspecified".
    in.dwMask = CFM_FACE | CFM_SIZE | CFM_BOLD | CFM_ITALIC | CFM_UNDERLINE | CFM_COLOR;
    in.dwEffects = CFE_BOLD | CFE_UNDERLINE;
    in.yHeight = 240;  // 12 points
    in.crTextColor = RGB(150, 0, 0);
    lstrcpynW(in.szFaceName, L"Tahoma", LF_FACESIZE);
    CFontDialog dlg(in, CF_EFFECTS | CF_SCREENFONTS);
    HDC hdc = ::GetDC(NULL);
    int dpi = ::GetDeviceCaps(hdc, LOGPIXELSY);
    ::ReleaseDC(NULL, hdc);
    // yHeight is in twips, 1440 to the inch: 240 twips at 96 dpi become -16.
    EXPECT_EQ(dlg.m_lf.lfHeight, -::MulDiv(240, dpi, 1440));
    EXPECT_STREQ(dlg.m_lf.lfFaceName, L"Tahoma");
    EXPECT_TRUE(dlg.IsBold());
    EXPECT_FALSE(dlg.IsItalic());
    EXPECT_TRUE(dlg.IsUnderline());
    EXPECT_EQ(dlg.GetColor(), RGB(150, 0, 0));
    EXPECT_FALSE(dlg.m_cf.Flags & (CF_NOSIZESEL | CF_NOFACESEL | CF_NOSTYLESEL));
    // With no CFM_SIZE in the mask the size is undefined, so the dialog must show no size
    // selection.
    CHARFORMAT faceOnly = {sizeof faceOnly};
    faceOnly.dwMask = CFM_FACE;
    EXPECT_TRUE(CFontDialog(faceOnly).m_cf.Flags & CF_NOSIZESEL);

    ModalDriver driver([](HWND hDlg) { ModalDriver::Click(hDlg, IDOK); });
    ASSERT_EQ(dlg.DoModal(), IDOK);
    CHARFORMAT out = {sizeof out};
    dlg.GetCharFormat(out);
    EXPECT_TRUE((out.dwMask & (CFM_FACE | CFM_SIZE | CFM_BOLD | CFM_UNDERLINE | CFM_COLOR)) ==
                (CFM_FACE | CFM_SIZE | CFM_BOLD | CFM_UNDERLINE | CFM_COLOR));
    EXPECT_STREQ(out.szFaceName, L"Tahoma");
    // A tenth of a point is two twips, so size 120 comes back as 240.
    EXPECT_EQ(out.yHeight, 2 * dlg.GetSize());
    // The size passes through whole pixels, so the same two roundings are repeated here. At 110
    // dpi, 240 twips become 18 pixels and then 118 tenths, not 120.
    EXPECT_EQ(dlg.GetSize(), ::MulDiv(::MulDiv(240, dpi, 1440), 720, dpi));
    EXPECT_EQ(out.dwEffects & (CFE_BOLD | CFE_ITALIC | CFE_UNDERLINE), (DWORD)(CFE_BOLD | CFE_UNDERLINE));
    EXPECT_EQ(out.crTextColor, RGB(150, 0, 0));
}
