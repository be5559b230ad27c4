// Picture statics: the three drawing modes, a missing or broken file, and the size.
#include <ZuPicture.h>
#include <gtest/gtest.h>
#include "TestSupport.h"

namespace {

// Checks ZuPicture by painting a subclassed static control into a Surface and reading the pixels
// back. SetUp makes the parent window and writes a two-colour bitmap into a scratch folder; each
// test then hooks its own picture to a new child window through Attach and loads that file before
// it paints. Painting goes through DoPaint directly, or through window messages in the last test.
class PictureFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_parent.CreateEx(0, NULL, L"pictures", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 400, 300, NULL,
                                      NULL));
        // 20 x 10: red left half, blue right half.
        ASSERT_TRUE(WriteFileBytes(m_dir.File(L"face.bmp"), Bmp24File(20, 10, [](int x, int) {
            return x < 10 ? RGB(255, 0, 0) : RGB(0, 0, 255);
        })));
    }
    // A failed ASSERT leaves only this helper, so the calling test still runs on.
    void Attach(ZuPicture& picture, int width, int height) {
        HWND hwnd = CreateWindowExW(0, L"Static", L"", WS_CHILD | WS_VISIBLE, 10, 10, width, height,
                                    m_parent.m_hWnd, (HMENU)77, NULL, NULL);
        ASSERT_TRUE(hwnd);
        ASSERT_TRUE(picture.SubclassWindow(hwnd));
    }
    CWnd m_parent;
    ScratchDir m_dir;
};

}  // namespace

TEST_F(PictureFixture, WholeTiledAndNinePartModes) {
    ZuPicture picture;
    Attach(picture, 60, 30);
    ASSERT_TRUE(picture.SetPictureFile(m_dir.File(L"face.bmp")));
    EXPECT_EQ(CSize(20, 10), picture.GetWindowSize());

    Surface whole(60, 30);
    picture.DoPaint(whole.DC(), CRect(0, 0, 60, 30));
    // (60 - 20) / 2 = 20 and (30 - 10) / 2 = 10 place the bitmap; red is its first 10 columns,
    // hence 20 to 30, right and bottom excluded.
    EXPECT_EQ(CRect(20, 10, 30, 20), whole.Bounds(RGB(255, 0, 0))) << "drawn once, centred";

    picture.SetBgMode(ZPM_TILE);
    Surface tiled(60, 30);
    picture.DoPaint(tiled.DC(), CRect(0, 0, 60, 30));
    // 25 % 20 = 5 falls in a red half; 55 % 20 = 15 in the next check falls in a blue one.
    EXPECT_EQ(RGB(255, 0, 0), tiled.At(25, 25));
    EXPECT_EQ(RGB(0, 0, 255), tiled.At(55, 5));
    // Three tiles across and three down, each with 10 x 10 red pixels.
    EXPECT_EQ(9 * 100, tiled.Count(RGB(255, 0, 0)));

    picture.SetBgMode(ZPM_STRETCH);
    picture.SetSplitPos(5, 10);  // row 5, column 10
    Surface stretched(60, 30);
    picture.DoPaint(stretched.DC(), CRect(0, 0, 60, 30));
    EXPECT_EQ(RGB(255, 0, 0), stretched.At(0, 0));
    EXPECT_EQ(RGB(0, 0, 255), stretched.At(59, 29)) << "the right part follows the far edge";
    EXPECT_EQ(0, stretched.Count(RGB(0xAB, 0xCD, 0xEF)));

    picture.SetSize();
    CRect window;
    picture.GetWindowRect(&window);
    EXPECT_EQ(CSize(20, 10), window.Size());
}

TEST_F(PictureFixture, WithoutALoadablePictureItShowsTheButtonFace) {
    ASSERT_TRUE(WriteFileBytes(m_dir.File(L"broken.bmp"), "BM not a bitmap"));
    for (const wchar_t* name : {L"missing.bmp", L"broken.bmp", L"missing.gif"}) {
        ZuPicture picture;
        Attach(picture, 30, 20);
        // Loading a good picture first shows that a failed load also drops the earlier one.
        picture.SetPictureFile(m_dir.File(L"face.bmp"));
        EXPECT_FALSE(picture.SetPictureFile(m_dir.File(name))) << name;
        EXPECT_EQ(NULL, picture.GetBitmap()) << name;
        EXPECT_EQ(CSize(0, 0), picture.GetWindowSize()) << name;
        Surface s(30, 20);
        picture.DoPaint(s.DC(), CRect(0, 0, 30, 20));
        EXPECT_EQ(30 * 20, s.Count(::GetSysColor(COLOR_BTNFACE))) << name;
    }
}

TEST_F(PictureFixture, ErasingDrawsTheFace) {
    ZuPicture picture;
    // The window is as large as the bitmap, so centring adds no offset and (2, 2) is red.
    Attach(picture, 20, 10);
    picture.SetPictureFile(m_dir.File(L"face.bmp"));
    Surface s(20, 10);
    picture.SendMessage(WM_ERASEBKGND, (WPARAM)s.DC()->GetSafeHdc(), 0);
    EXPECT_EQ(RGB(255, 0, 0), s.At(2, 2));
    Surface printed(20, 10);
    picture.SendMessage(WM_PRINTCLIENT, (WPARAM)printed.DC()->GetSafeHdc(), PRF_CLIENT);
    EXPECT_TRUE(s.SameAs(printed));
}
