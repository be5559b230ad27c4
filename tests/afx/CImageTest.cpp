// CImage: ownership of the attached bitmap, its size, loading and the transparent copy.
#include <atlimage.h>
#include <gtest/gtest.h>
#include "TestSupport.h"

TEST(CImageTest, OwnsItsBitmapAndCopiesItTransparently) {
    CImage image;
    EXPECT_TRUE(image.IsNull());
    EXPECT_EQ(0, image.GetWidth());
    EXPECT_FALSE(image.TransparentBlt(NULL, 0, 0, RGB(0, 0, 0)));
    ScratchDir dir;
    CString path = dir.File(L"drop.bmp");
    // Black (the key) except a red 3 x 2 block at the top left.
    ASSERT_TRUE(WriteFileBytes(path, Bmp24File(6, 4, [](int x, int y) {
                                   return x < 3 && y < 2 ? RGB(255, 0, 0) : RGB(0, 0, 0);
                               })));
    EXPECT_EQ(E_FAIL, image.Load(dir.File(L"missing.bmp")));
    ASSERT_EQ(S_OK, image.Load(path));
    EXPECT_EQ(6, image.GetWidth());
    EXPECT_EQ(4, image.GetHeight());
    Surface surface(20, 20, RGB(0, 0, 255));
    ASSERT_TRUE(image.TransparentBlt(surface.DC()->GetSafeHdc(), 5, 5, RGB(0, 0, 0)));
    EXPECT_EQ(RGB(255, 0, 0), surface.At(5, 5));
    EXPECT_EQ(RGB(0, 0, 255), surface.At(9, 8));  // the key colour left the surface alone
    EXPECT_EQ(6, surface.Count(RGB(255, 0, 0)));
    const int before = LiveGdiObjects();
    HBITMAP taken = image.Detach();
    EXPECT_TRUE(image.IsNull());
    image.Attach(taken);
    image.Destroy();
    EXPECT_EQ(before - 1, LiveGdiObjects());
}
