// Painting primitives: nine-part stretch, tiling, centred pictures and the
// off-screen DC, read back pixel by pixel from memory DCs.
#include <Orvale.h>
#include <gtest/gtest.h>
#include "TestSupport.h"
#include <functional>

namespace {

// A screen-compatible bitmap whose pixel (x, y) has red x and green y, so that
// every destination pixel tells which source pixel it came from.
HBITMAP CoordinateBitmap(int w, int h) {
    // The fixed blue 0x55 tells copied pixels from an untouched Surface, whose blue reads 0xEF.
    // Width and height must not exceed 256, because RGB keeps only the low byte of each value.
    return PatternBitmap(w, h, [](int x, int y) { return RGB(x, y, 0x55); });
}

// The nine-part stretch done the long way: one copy per stretched column and row.
void ReferenceFillExtRect(HDC target, const RECT& rc, HBITMAP bmp, int sy, int sx) {
    BITMAP bm;
    GetObjectW(bmp, sizeof bm, &bm);
    int W = bm.bmWidth, H = bm.bmHeight, rw = rc.right - rc.left, rh = rc.bottom - rc.top;
    // A negative split counts back from the far edge: -1 on a 20-pixel side becomes 19.
    if (sy < 0) sy += H;
    if (sx < 0) sx += W;
    // The far parts take what the split leaves of the smaller of target and bitmap. With split 5
    // on a 20-pixel bitmap, a 12-pixel target leaves 7. A target smaller than the split gives a
    // negative size, which blt skips.
    int rightW = std::min(rw, W) - sx, bottomH = std::min(rh, H) - sy;
    HDC off = CreateCompatibleDC(target), src = CreateCompatibleDC(target);
    HBITMAP offBmp = CreateCompatibleBitmap(target, rw, rh);
    HGDIOBJ o1 = SelectObject(off, offBmp), o2 = SelectObject(src, bmp);
    auto blt = [&](int x, int y, int w, int h, int bx, int by) {
        if (w > 0 && h > 0) BitBlt(off, x, y, w, h, src, bx, by, SRCCOPY);
    };
    // The four corners are copied unscaled. If the target is larger, they leave a gap of rw - W
    // columns and rh - H rows: 20 pixels split at 19 into 100 fill columns 0-18 and 99, leaving
    // 19-98 open.
    blt(0, 0, sx, sy, 0, 0);
    blt(rw - rightW, 0, rightW, sy, W - rightW, 0);
    blt(0, rh - bottomH, sx, bottomH, 0, H - bottomH);
    blt(rw - rightW, rh - bottomH, rightW, bottomH, W - rightW, H - bottomH);
    // Fills the column gap along the top and bottom by repeating source column sx, which is also
    // the first column of the right part.
    if (rw > W)
        for (int x = sx; x < sx + rw - W; ++x) {
            blt(x, 0, 1, sy, sx, 0);
            blt(x, rh - bottomH, 1, bottomH, sx, H - bottomH);
        }
    if (rh > H)
        for (int y = sy; y < sy + rh - H; ++y) {
            blt(0, y, sx, 1, 0, sy);
            blt(rw - rightW, y, rightW, 1, W - rightW, sy);
        }
    // Only growth in both directions leaves a hole in the middle; otherwise the corners and strips
    // already meet. The hole gets one flat colour, that of the split pixel.
    if (rw > W && rh > H) {
        RECT centre = {sx, sy, sx + rw - W, sy + rh - H};
        HBRUSH b = CreateSolidBrush(GetPixel(src, sx, sy));
        ::FillRect(off, &centre, b);
        DeleteObject(b);
    }
    BitBlt(target, rc.left, rc.top, rw, rh, off, 0, 0, SRCCOPY);
    // GDI does not delete a bitmap that is still selected into a DC, so the old objects go back
    // first. The source bitmap stays with the caller.
    SelectObject(off, o1);
    SelectObject(src, o2);
    DeleteObject(offBmp);
    DeleteDC(off);
    DeleteDC(src);
}

}  // namespace

TEST(FillExtRect, MatchesTheOneColumnMethod) {
    // The cases cover growth, equal size, a narrower target, shrinking one way while growing the
    // other (16 x 24 into 9 x 50), a split at 0, and a target smaller than both splits (6 and 6
    // into 5 x 5).
    struct Case {
        int bw, bh, rowSplit, colSplit, rw, rh;
    } cases[] = {
        {20, 20, -1, -1, 100, 30}, {20, 20, 5, 5, 20, 20}, {20, 20, 5, 5, 12, 20}, {40, 40, 10, 10, 123, 77},
        {16, 24, 8, 3, 9, 50},     {30, 10, -4, 12, 31, 11}, {8, 8, 0, 0, 40, 40},  {12, 12, 6, 6, 5, 5},
    };
    for (const Case& c : cases) {
        HBITMAP bmp = CoordinateBitmap(c.bw, c.bh);
        // The three spare pixels on each side are compared too, so painting outside the rectangle
        // counts as a mismatch.
        Surface ours(c.rw + 6, c.rh + 6), ref(c.rw + 6, c.rh + 6);
        CRect rect(3, 3, 3 + c.rw, 3 + c.rh);
        GlobalHelper::FillExtRect(ours.DC(), rect, bmp, c.rowSplit, c.colSplit);
        ReferenceFillExtRect(ref.DC()->GetSafeHdc(), rect, bmp, c.rowSplit, c.colSplit);
        int mismatches = 0;
        for (int y = 0; y < c.rh + 6; ++y)
            for (int x = 0; x < c.rw + 6; ++x)
                if (ours.At(x, y) != ref.At(x, y)) ++mismatches;
        EXPECT_EQ(0, mismatches) << c.bw << "x" << c.bh << " split " << c.rowSplit << "," << c.colSplit << " into "
                                 << c.rw << "x" << c.rh;
        DeleteObject(bmp);
    }
}

TEST(FillExtRect, TheGeometryOfTheStretch) {
    HBITMAP bmp = CoordinateBitmap(20, 20);
    // Splits (-1, -1) into 100 x 30: the 19 x 19 block, the last column and row
    // repeated, the centre in the colour of pixel (19, 19).
    Surface s(100, 30);
    CRect rect(0, 0, 100, 30);
    GlobalHelper::FillExtRect(s.DC(), rect, bmp, -1, -1);
    // The corners leave columns 19-98 and rows 19-28 open. Column 60 lies in the first gap and row
    // 25 in the second, while (50, 20) lies in both and so takes the centre colour.
    EXPECT_EQ(RGB(18, 18, 0x55), s.At(18, 18));
    EXPECT_EQ(RGB(19, 5, 0x55), s.At(60, 5)) << "the split column stretched";
    EXPECT_EQ(RGB(5, 19, 0x55), s.At(5, 25)) << "the split row stretched";
    EXPECT_EQ(RGB(19, 19, 0x55), s.At(50, 20)) << "the centre colour";
    EXPECT_EQ(RGB(19, 19, 0x55), s.At(99, 29));
    // Into 12 columns with column split 5: columns 0-4, then the last 7 columns.
    Surface narrow(12, 20);
    CRect r12(0, 0, 12, 20);
    GlobalHelper::FillExtRect(narrow.DC(), r12, bmp, 5, 5);
    // The last 7 source columns, 13-19, land on target columns 5-11, hence x + 8.
    for (int x = 0; x < 12; ++x) EXPECT_EQ(RGB(x < 5 ? x : x + 8, 2, 0x55), narrow.At(x, 2)) << x;
    // Exactly the bitmap's size reproduces it.
    Surface same(20, 20);
    CRect r20(0, 0, 20, 20);
    GlobalHelper::FillExtRect(same.DC(), r20, bmp, 5, 5);
    for (int y = 0; y < 20; y += 3)
        for (int x = 0; x < 20; x += 3) EXPECT_EQ(RGB(x, y, 0x55), same.At(x, y));
    // A null bitmap draws nothing.
    GlobalHelper::FillExtRect(same.DC(), r20, NULL, 5, 5);
    EXPECT_EQ(RGB(0, 0, 0x55), same.At(0, 0));
    DeleteObject(bmp);
}

TEST(FillRect, TilesFromTheTopLeft) {
    HBITMAP bmp = CoordinateBitmap(16, 16);
    Surface s(44, 24);
    // 40 x 20 pixels are two and a half tiles across and one and a quarter down, so tiles cut off
    // at the right and bottom edges are checked as well.
    CRect rect(2, 2, 42, 22);
    GlobalHelper::FillRect(s.DC(), rect, bmp, 0);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 40; ++x) ASSERT_EQ(RGB(x % 16, y % 16, 0x55), s.At(x + 2, y + 2)) << x << "," << y;
    EXPECT_EQ(RGB(0xAB, 0xCD, 0xEF), s.At(42, 5)) << "nothing outside the rectangle";
    GlobalHelper::FillRect(s.DC(), rect, NULL, 0);
    DeleteObject(bmp);
}

TEST(DrawPicture, CentresTheBitmap) {
    HBITMAP bmp = CoordinateBitmap(10, 10);
    Surface s(15, 15);
    RECT rect = {0, 0, 15, 15};
    // The 5 spare pixels are halved to 2, rounding down, so the picture covers 2-11 and the odd
    // pixel goes to the right and bottom.
    GlobalHelper::DrawPicture(s.DC(), bmp, &rect, 0);
    EXPECT_EQ(RGB(0xAB, 0xCD, 0xEF), s.At(1, 1));
    EXPECT_EQ(RGB(0, 0, 0x55), s.At(2, 2));
    EXPECT_EQ(RGB(9, 9, 0x55), s.At(11, 11));
    EXPECT_EQ(RGB(0xAB, 0xCD, 0xEF), s.At(12, 12));
    // Larger than the rectangle: it overhangs equally.
    Surface small(6, 6);
    RECT six = {0, 0, 6, 6};
    GlobalHelper::DrawPicture(small.DC(), bmp, &six, 0);
    // (6 - 10) / 2 is -2, so the first pixel visible is the source's (2, 2).
    EXPECT_EQ(RGB(2, 2, 0x55), small.At(0, 0));
    // Another mode writes the notice text instead.
    Surface text(60, 20);
    GlobalHelper::DrawPicture(text.DC(), bmp, &rect, 1);
    // Which pixels the text touches depends on the font, so any change within the 10 x 10 area is
    // enough.
    int changed = 0;
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x)
            if (text.At(x, y) != RGB(0xAB, 0xCD, 0xEF)) ++changed;
    EXPECT_GT(changed, 0);
    EXPECT_EQ(RGB(0xAB, 0xCD, 0xEF), text.At(30, 15)) << "only inside the bitmap's size";
    DeleteObject(bmp);
}

TEST(LoadBitmapFile, EmptyPathLeavesTheBitmap) {
    CBitmap holder;
    holder.Attach(CoordinateBitmap(3, 3));
    HGDIOBJ before = holder.GetSafeHandle();
    EXPECT_EQ(0, GlobalHelper::LoadBitmapFile(L"", holder));
    EXPECT_EQ(0, GlobalHelper::LoadBitmapFile(NULL, holder));
    EXPECT_EQ(before, holder.GetSafeHandle());
    ScratchDir dir;
    // A missing file returns 0 just as an empty path does, yet here the holder has lost its
    // bitmap, so the return value alone does not tell a caller whether the old one survives.
    EXPECT_EQ(0, GlobalHelper::LoadBitmapFile(dir.File(L"missing.bmp"), holder));
    EXPECT_EQ(nullptr, holder.GetSafeHandle()) << "the old bitmap was deleted first";
    // A type of 0 means the handle is no longer a GDI object: the old bitmap was destroyed, not
    // merely detached.
    EXPECT_EQ(0u, GetObjectType(before));
}

TEST(ZuMemDC, DrawsOffScreenInTheTargetsCoordinates) {
    Surface s(50, 40);
    CRgn clip;
    clip.CreateRectRgn(10, 5, 30, 25);
    s.DC()->SelectClipRgn(&clip);
    {
        // The inner block matters: the drawing is copied to the target when mem is destroyed at
        // the closing brace, so the checks after it see the result.
        ZuMemDC mem(s.DC());
        EXPECT_TRUE(mem.m_bMemDC);
        EXPECT_EQ(CRect(10, 5, 30, 25), mem.m_rect);
        mem->FillSolidRect(12, 7, 4, 4, RGB(1, 2, 3));
        EXPECT_EQ(RGB(0xAB, 0xCD, 0xEF), s.At(12, 7)) << "nothing reaches the target before the end";
    }
    EXPECT_EQ(RGB(1, 2, 3), s.At(12, 7));
    // The last pixel of the 4 x 4 square that starts at (12, 7).
    EXPECT_EQ(RGB(1, 2, 3), s.At(15, 10));
    EXPECT_EQ(RGB(0xAB, 0xCD, 0xEF), s.At(40, 30)) << "outside the clip box";

    // A target that is printing is drawn on directly, whatever device it is.
    s.DC()->m_bPrinting = TRUE;
    {
        ZuMemDC mem(s.DC());
        EXPECT_FALSE(mem.m_bMemDC);
        mem->FillSolidRect(12, 7, 4, 4, RGB(4, 5, 6));
        EXPECT_EQ(RGB(4, 5, 6), s.At(12, 7));
    }
    s.DC()->m_bPrinting = FALSE;
    // In the printing case mem draws through the target's own handle, so its destructor must not
    // delete that handle.
    EXPECT_TRUE(s.DC()->GetSafeHdc()) << "the shared handle stays with the target";
}

TEST(Painting, ReleasesEveryGdiObject) {
    HBITMAP bmp = CoordinateBitmap(20, 20);
    Surface s(120, 90);
    CRect rect(0, 0, 120, 90);
    RECT r = rect;
    auto paintAll = [&] {
        GlobalHelper::FillExtRect(s.DC(), rect, bmp, 4, 4);
        GlobalHelper::FillRect(s.DC(), rect, bmp, 0);
        GlobalHelper::DrawPicture(s.DC(), bmp, &r, 0);
        ZuMemDC mem(s.DC());
        mem->FillSolidRect(0, 0, 5, 5, 0);
    };
    // One pass before the count lets objects that are created once and then kept enter the
    // baseline. After that, even one object lost per pass would show as 50.
    paintAll();
    int before = LiveGdiObjects();
    for (int i = 0; i < 50; ++i) paintAll();
    EXPECT_EQ(before, LiveGdiObjects());
    DeleteObject(bmp);
}

TEST(FillExtRect, WindowTargetsGetTheSamePixels) {
    // A window DC is not a memory DC: the painters compose off screen for it.
    HWND wnd = CreateWindowExW(WS_EX_TOPMOST, L"STATIC", L"", WS_POPUP | WS_VISIBLE, 0, 0, 200, 120, NULL, NULL,
                               NULL, NULL);
    ASSERT_TRUE(wnd);
    // Lets the window do its own pending painting now, so that it does not later wipe out the
    // pixels under test.
    UpdateWindow(wnd);
    HBITMAP bmp = CoordinateBitmap(30, 20);
    CDC* wdc = CDC::FromHandle(GetDC(wnd));
    CRect rect(5, 7, 5 + 150, 7 + 90);
    GlobalHelper::FillExtRect(wdc, rect, bmp, 6, -8);
    Surface ours(200, 120), ref(200, 120);
    // GDI may batch drawing calls, so they are flushed before the window is read back. This copy
    // must be taken before the tiling below paints over the same rectangle.
    GdiFlush();
    BitBlt(ours.DC()->GetSafeHdc(), 0, 0, 200, 120, wdc->GetSafeHdc(), 0, 0, SRCCOPY);
    GlobalHelper::FillRect(wdc, rect, bmp, 0);
    Surface tiles(200, 120);
    GdiFlush();
    BitBlt(tiles.DC()->GetSafeHdc(), 0, 0, 200, 120, wdc->GetSafeHdc(), 0, 0, SRCCOPY);
    // FromHandle only wraps the handle; Detach takes it out of the wrapper so that ReleaseDC can
    // return it to the window.
    ReleaseDC(wnd, wdc->Detach());
    ReferenceFillExtRect(ref.DC()->GetSafeHdc(), rect, bmp, 6, -8);
    int mismatches = 0, tileMismatches = 0;
    // Only the rectangle is compared, since outside it the window shows its own background, not
    // that of a Surface.
    for (int y = rect.top; y < rect.bottom; ++y)
        for (int x = rect.left; x < rect.right; ++x) {
            if (ours.At(x, y) != ref.At(x, y)) ++mismatches;
            if (tiles.At(x, y) != RGB((x - rect.left) % 30, (y - rect.top) % 20, 0x55)) ++tileMismatches;
        }
    EXPECT_EQ(0, mismatches);
    EXPECT_EQ(0, tileMismatches);
    DestroyWindow(wnd);
    DeleteObject(bmp);
}

TEST(FillExtRect, InsideAnOffScreenDCWithAnOrigin) {
    // The painters draw in place into a memory DC, here a ZuMemDC whose window origin
    // is the target's clip box.
    HBITMAP bmp = CoordinateBitmap(32, 22);
    Surface target(300, 60), ref(300, 60);
    CRgn clip;
    // The clip box encloses the painted rectangle, so nothing is cut off, but its corner (5, 4) is
    // not zero: a painter that ignored the origin would land 5 columns and 4 rows off.
    clip.CreateRectRgn(5, 4, 290, 50);
    target.DC()->SelectClipRgn(&clip);
    CRect rect(10, 6, 280, 30);
    {
        ZuMemDC mem(target.DC());
        GlobalHelper::FillExtRect(mem, rect, bmp, 20, 10);
    }
    ReferenceFillExtRect(ref.DC()->GetSafeHdc(), rect, bmp, 20, 10);
    int mismatches = 0;
    for (int y = rect.top; y < rect.bottom; ++y)
        for (int x = rect.left; x < rect.right; ++x)
            if (target.At(x, y) != ref.At(x, y)) ++mismatches;
    EXPECT_EQ(0, mismatches);
    DeleteObject(bmp);
}
