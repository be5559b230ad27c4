// The bitmap prepared for transparent drawing: the same pixels as a transparent
// blit of the source for every part and colour, and no drawing outside the bitmap.
#include <Orvale.h>
#include <ZuTransparentBitmap.h>
#include <gtest/gtest.h>
#include "TestSupport.h"

namespace {

const COLORREF kMagenta = RGB(255, 0, 255);

// Four 12 x 9 frames; the transparent colour falls on a diagonal, a column and a
// few single pixels that differ from it by one in each channel.
COLORREF FramePixel(int x, int y) {
    // The diagonal is tested first, so it wins where the rules meet: (7, 0) gives RGB(254, 0,
    // 255), but (7, 3) sums to 10 and becomes the transparent colour.
    if ((x + y) % 5 == 0 || x == 3) return kMagenta;
    if (x == 7 && y % 3 == 0) return RGB(254, 0, 255);
    if (x == 8 && y % 3 == 0) return RGB(255, 1, 255);
    // With x up to 11 and y up to 35 the channels stay at or below 220 and 210, so no product
    // wraps and each pixel taking this path has its own colour.
    return RGB(x * 20, y * 6, 0x60);
}

// The caller owns the returned bitmap and must delete it. The write is checked with EXPECT because
// ASSERT cannot be used in a function that returns a value.
HBITMAP LoadFrames(ScratchDir& dir) {
    CString path = dir.File(L"frames.bmp");
    EXPECT_TRUE(WriteFileBytes(path, Bmp24File(12, 36, FramePixel)));
    return GlobalHelper::LoadBitmapPic(path);
}

}  // namespace

TEST(ZuTransparentBitmap, DrawsWhatATransparentBlitDraws) {
    ScratchDir dir;
    HBITMAP frames = LoadFrames(dir);
    ASSERT_TRUE(frames);
    // The second key is the colour of pixel (1, 1) alone; the third occurs nowhere, since no
    // multiple of 20 is 1, so every pixel must be drawn.
    const COLORREF keys[] = {kMagenta, RGB(20, 6, 0x60), RGB(1, 2, 3)};
    for (COLORREF key : keys) {
        ZuTransparentBitmap prepared;
        ASSERT_TRUE(prepared.Prepare(frames, key));
        EXPECT_TRUE(prepared.IsPreparedFor(frames, key));
        // Flipping the lowest bit changes red by one, so a nearly equal key must not count as
        // prepared.
        EXPECT_FALSE(prepared.IsPreparedFor(frames, key ^ 1));
        EXPECT_EQ(CSize(12, 36), prepared.GetSize());
        for (int frame = 0; frame < 4; ++frame) {
            Surface ours(20, 16), theirs(20, 16);
            // The part covers x 3 to 14 and y 2 to 10 of a 20 x 16 surface, which leaves a margin
            // on each side where stray drawing would show.
            ASSERT_TRUE(prepared.Draw(ours.DC(), 3, 2, 12, 9, 0, frame * 9));
            CDC src;
            src.CreateCompatibleDC(NULL);
            HGDIOBJ old = src.SelectObject(frames);
            theirs.DC()->TransparentBlt(3, 2, 12, 9, &src, 0, frame * 9, 12, 9, key);
            // The bitmap has to leave this DC before the next pass selects it again and before it
            // is deleted.
            src.SelectObject(old);
            EXPECT_TRUE(ours.SameAs(theirs)) << "frame " << frame << " key " << std::hex << key;
        }
    }
    DeleteObject(frames);
}

TEST(ZuTransparentBitmap, PartsOutsideTheBitmapAndMissingSourcesDrawNothing) {
    ScratchDir dir;
    HBITMAP frames = LoadFrames(dir);
    ZuTransparentBitmap prepared;
    Surface s(20, 20);
    EXPECT_FALSE(prepared.Draw(s.DC(), 0, 0, 4, 4, 0, 0)) << "nothing prepared";
    EXPECT_FALSE(prepared.Prepare(NULL, kMagenta));
    ASSERT_TRUE(prepared.Prepare(frames, kMagenta));
    // Rows 27 to 36 are asked for, and the last row is 35.
    EXPECT_FALSE(prepared.Draw(s.DC(), 0, 0, 12, 10, 0, 27)) << "one row past the end";
    EXPECT_FALSE(prepared.Draw(s.DC(), 0, 0, 13, 9, 0, 0));
    EXPECT_FALSE(prepared.Draw(s.DC(), 0, 0, 4, 4, -1, 0));
    EXPECT_FALSE(prepared.Draw(NULL, 0, 0, 4, 4, 0, 0));
    // 400 is all of the 20 x 20 pixels, so none of the refused calls above changed one.
    EXPECT_EQ(400, s.Count(RGB(0xAB, 0xCD, 0xEF)));
    prepared.Release();
    EXPECT_FALSE(prepared.IsPreparedFor(frames, kMagenta));
    DeleteObject(frames);
}

TEST(ZuTransparentBitmap, PreparingReleasesWhatItMade) {
    ScratchDir dir;
    HBITMAP frames = LoadFrames(dir);
    // Counted after loading, so the source bitmap is in both counts.
    int before = LiveGdiObjects();
    for (int i = 0; i < 20; ++i) {
        ZuTransparentBitmap prepared;
        ASSERT_TRUE(prepared.Prepare(frames, kMagenta));
        // The second key makes the same object prepare again, which must free what the first call
        // made. Over 20 rounds even one object kept per round would show.
        ASSERT_TRUE(prepared.Prepare(frames, RGB(1, 2, 3)));
        Surface s(12, 9);
        prepared.Draw(s.DC(), 0, 0, 12, 9, 0, 0);
    }
    EXPECT_EQ(before, LiveGdiObjects());
    DeleteObject(frames);
}
