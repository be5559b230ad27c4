// Area-averaging shrink and regions from bitmap files.
#include <GlobalHelper.h>
#include <gtest/gtest.h>
#include "TestSupport.h"
#include <functional>
#include <math.h>
#include <vector>

namespace {

// A 24-bit file; rows[y] lists the colours of image row y from the top.
std::string Bmp24(const std::vector<std::vector<COLORREF>>& rows) {
    // The width comes from the first row alone, so rows must hold at least one row and no row may
    // be shorter than the first.
    return Bmp24File((int)rows[0].size(), (int)rows.size(), [&](int x, int y) { return rows[y][x]; });
}

const COLORREF M = RGB(255, 0, 255), K = RGB(0, 0, 0);

// The bitmap's pixels as top-down 24-bit lines (blue, green, red), lines padded to 4.
std::vector<BYTE> Bits24(HBITMAP bmp, int w, int h) {
    // The negative height asks GetDIBits for top-down lines, so bits starts with the top line of
    // the image. A 24-bit BI_RGB image has no colour table, so the bare header can stand in for a
    // BITMAPINFO.
    BITMAPINFOHEADER header = {sizeof header, w, -h, 1, 24, BI_RGB};
    std::vector<BYTE> bits((size_t)((w * 3 + 3) & ~3) * h);
    HDC screen = GetDC(NULL);
    // GetDIBits returns the number of lines it copied, so h means that the whole image was read.
    // The bitmap must not be selected into a device context at this point.
    EXPECT_EQ(h, GetDIBits(screen, bmp, 0, h, bits.data(), reinterpret_cast<BITMAPINFO*>(&header), DIB_RGB_COLORS));
    ReleaseDC(NULL, screen);
    return bits;
}

// The area average as the shrink first computed it, one float weight at a time in
// source order; the bytes every faster way must give.
std::vector<BYTE> ReferenceShrink(const std::vector<BYTE>& src, int srcW, int srcH, int newW, int newH) {
    const int srcLine = (srcW * 3 + 3) & ~3, newLine = (newW * 3 + 3) & ~3;
    const size_t line = (size_t)newW * 3;
    std::vector<float> acc(line * newH, 0.0f);
    auto add = [&](size_t at, float value) {
        if (at < acc.size()) acc[at] += value;
    };
    // ry and rx count in whole units in which a source pixel is newH (newW) long and a destination
    // pixel srcH (srcW), so positions carry no rounding error. Shrinking 9 columns to 4, rx2 runs
    // 4, 8, 12: the third column passes 9 by 3, so fx2 = 3/4 of it goes to the next destination
    // pixel and fx1 = 1/4 stays.
    int ry = 0;
    size_t d = 0;
    for (int y = 0; y < srcH; ++y) {
        int ry2 = ry + newH;
        bool straddleY = ry2 > srcH;
        float fy2 = straddleY ? (float)(ry2 - srcH) / newH : 0.0f;
        float fy1 = 1.0f - fy2;
        int rx = 0;
        for (int x = 0; x < srcW; ++x) {
            int rx2 = rx + newW;
            bool straddleX = rx2 > srcW;
            float fx2 = straddleX ? (float)(rx2 - srcW) / newW : 0.0f;
            float fx1 = 1.0f - fx2;
            for (int c = 0; c < 3; ++c) {
                float p = src[(size_t)y * srcLine + x * 3 + c];
                // Float results depend on the order of the operations. Regrouping these products
                // or sums could push a value over a rounding limit and change a byte.
                add(d + c, p * fy1 * fx1);
                if (fx2 != 0.0f) add(d + 3 + c, p * fy1 * fx2);
                if (fy2 != 0.0f) add(d + line + c, p * fy2 * fx1);
                if (fx2 != 0.0f && fy2 != 0.0f) add(d + line + 3 + c, p * fy2 * fx2);
            }
            // d moves on once for each finished destination pixel: here when a source pixel
            // reaches into the next one, below when it ends exactly on the border (rx2 becomes 0).
            // Both cannot happen for the same x, and after a full source row d has moved by
            // exactly one line.
            if (straddleX) d += 3;
            if (rx2 >= srcW) {
                rx2 -= srcW;
                if (rx2 == 0) d += 3;
            }
            rx = rx2;
        }
        // The source row ended inside the current destination row, so d goes back to its start and
        // the next source row adds to the same sums. Otherwise d already stands on the next row.
        if (!straddleY && ry2 < srcH) d -= line;
        if (ry2 >= srcH) ry2 -= srcH;
        ry = ry2;
    }
    // A destination pixel gathers srcW * srcH / (newW * newH) source pixels, and the scale is the
    // inverse. For 3 x 1 to 2 x 1 it is 2/3.
    const float scale = (float)((double)newW * newH / ((double)srcW * srcH));
    // The padding at the end of each line stays 0, and the test compares it along with the pixels.
    std::vector<BYTE> out((size_t)newLine * newH, 0);
    for (int y = 0; y < newH; ++y)
        for (size_t i = 0; i < line; ++i) {
            double v = floor(scale * acc[(size_t)y * line + i] + 0.5);
            out[(size_t)y * newLine + i] = (BYTE)(v < 0 ? 0 : v > 255 ? 255 : v);
        }
    return out;
}

}  // namespace

TEST(ShrinkBitmap, GivesTheBytesOfTheFloatAverageOnEvenAndOddSizes) {
    // Sizes that divide evenly (summed as whole numbers) and sizes that do not.
    struct {
        // 7 x 5 to itself must copy the image. From 50 to 49 columns, each source pixel except the
        // first and the last of a line is split between two destination pixels.
        int w, h, nw, nh;
    } sizes[] = {{63, 45, 21, 15}, {35, 49, 5, 7}, {30, 2, 1, 1}, {7, 5, 7, 5}, {40, 300, 4, 1},
                 {37, 23, 11, 7}, {50, 31, 49, 30}, {9, 9, 4, 2}};
    for (const auto& c : sizes) {
        HBITMAP src = PatternBitmap(c.w, c.h, [](int x, int y) {
            return RGB((x * 37 + y * 11) % 256, (x * x + 3 * y) % 256, (x ^ (y * 5)) % 256);
        });
        HBITMAP small = GlobalHelper::ShrinkBitmap(src, (WORD)c.nw, (WORD)c.nh);
        ASSERT_NE(nullptr, small) << c.w << "x" << c.h;
        // The reference works from the pixels read back from src, not from the pattern formula, so
        // both sides start from what the bitmap really holds.
        EXPECT_TRUE(ReferenceShrink(Bits24(src, c.w, c.h), c.w, c.h, c.nw, c.nh) == Bits24(small, c.nw, c.nh))
            << c.w << "x" << c.h << " -> " << c.nw << "x" << c.nh;
        DeleteObject(small);
        DeleteObject(src);
    }
}

TEST(ShrinkBitmap, AveragesAreas) {
    // 4 x 4 to 2 x 2: each destination pixel is the mean of its 2 x 2 block.
    HBITMAP src = PatternBitmap(4, 4, [](int x, int y) { return RGB(x * 40 + y * 10, 200 - y * 30, (x + y) % 2 ? 90 : 10); });
    HBITMAP half = GlobalHelper::ShrinkBitmap(src, 2, 2);
    ASSERT_NE(nullptr, half);
    EXPECT_EQ(CSize(2, 2), GlobalHelper::GetBitmapSize(half));
    for (int by = 0; by < 2; ++by)
        for (int bx = 0; bx < 2; ++bx) {
            int r = 0, g = 0, b = 0;
            for (int y = by * 2; y < by * 2 + 2; ++y)
                for (int x = bx * 2; x < bx * 2 + 2; ++x) {
                    COLORREF c = BitmapPixel(src, x, y);
                    r += GetRValue(c), g += GetGValue(c), b += GetBValue(c);
                }
            COLORREF got = BitmapPixel(half, bx, by);
            // Adding 2 before dividing by 4 rounds halves up. For block 0,0 the reds 0, 40, 10 and
            // 50 sum to 100 and give 25, the greens sum to 740 and give 185, the blues sum to 200
            // and give 50.
            EXPECT_EQ(RGB((r + 2) / 4, (g + 2) / 4, (b + 2) / 4), got) << bx << "," << by;
        }
    EXPECT_EQ(RGB(0, 200, 10), BitmapPixel(src, 0, 0)) << "the source is unchanged";
    DeleteObject(half);
    DeleteObject(src);

    // 3 x 1 to 2 x 1: (p0 + p1 / 2) * 2 / 3 and (p1 / 2 + p2) * 2 / 3.
    HBITMAP row = PatternBitmap(3, 1, [](int x, int) { return RGB(x == 0 ? 30 : x == 1 ? 90 : 150, 0, 0); });
    HBITMAP two = GlobalHelper::ShrinkBitmap(row, 2, 1);
    ASSERT_NE(nullptr, two);
    EXPECT_EQ(RGB(50, 0, 0), BitmapPixel(two, 0, 0));   // (30 + 45) * 2 / 3
    EXPECT_EQ(RGB(130, 0, 0), BitmapPixel(two, 1, 0));  // (45 + 150) * 2 / 3
    DeleteObject(two);
    DeleteObject(row);
}

TEST(ShrinkBitmap, RefusesWhatItCannotShrink) {
    HBITMAP src = PatternBitmap(8, 6, [](int, int) { return RGB(1, 2, 3); });
    struct {
        // The source is 8 x 6: a zero in either direction is refused, and so is growing by a
        // single pixel in only one of them. The source's own size, tried below, is the largest
        // that is accepted.
        int w, h;
    } refused[] = {{0, 3}, {4, 0}, {9, 6}, {8, 7}, {0, 0}};
    for (const auto& c : refused) EXPECT_EQ(nullptr, GlobalHelper::ShrinkBitmap(src, (WORD)c.w, (WORD)c.h)) << c.w << "x" << c.h;
    HBITMAP same = GlobalHelper::ShrinkBitmap(src, 8, 6);
    ASSERT_NE(nullptr, same);
    EXPECT_EQ(RGB(1, 2, 3), BitmapPixel(same, 7, 5));
    DeleteObject(same);
    DeleteObject(src);
    EXPECT_EQ(nullptr, GlobalHelper::ShrinkBitmap(NULL, 1, 1));
    HDC screen = GetDC(NULL);
    // 21845 pixels take 65535 bytes, and padding to a multiple of 4 makes 65536, one more than 16
    // bits can hold.
    HBITMAP wide = CreateCompatibleBitmap(screen, 21845, 1);
    ReleaseDC(NULL, screen);
    ASSERT_NE(nullptr, wide);
    EXPECT_EQ(nullptr, GlobalHelper::ShrinkBitmap(wide, 100, 1)) << "a line too long for 16-bit fields";
    DeleteObject(wide);
}

TEST(RegionFromFile, CoversTheOpaqueRunsOfEachRow) {
    ScratchDir dir;
    CString path = dir.File(L"shape.bmp");
    ASSERT_TRUE(WriteFileBytes(path, Bmp24({{M, K, K, M, K}, {K, M, M, M, M}, {M, M, M, M, M}})));
    HRGN rgn = GlobalHelper::CreateRGNFromFile(path, M, 0, 0, -1, -1);
    ASSERT_NE(nullptr, rgn);
    const char* expected[] = {".##.#", "#....", "....."};
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x)
            EXPECT_EQ(expected[y][x] == '#', PtInRegion(rgn, x, y) != 0) << x << "," << y;
    // The right and bottom edges of a region's box are exclusive: the pixel at x = 4 in row 0
    // gives 5, and row 1, the last with an opaque pixel, gives 2.
    RECT box;
    GetRgnBox(rgn, &box);
    EXPECT_EQ(0, box.left);
    EXPECT_EQ(5, box.right);
    EXPECT_EQ(2, box.bottom);
    DeleteObject(rgn);

    // Limits cut the area read from the top-left corner.
    rgn = GlobalHelper::CreateRGNFromFile(path, M, 0, 0, 2, 1);
    ASSERT_NE(nullptr, rgn);
    EXPECT_TRUE(PtInRegion(rgn, 1, 0));
    // This pixel and the two tested after it are opaque in the file, so only the 2 x 1 limit can
    // keep them out.
    EXPECT_FALSE(PtInRegion(rgn, 2, 0));
    EXPECT_FALSE(PtInRegion(rgn, 4, 0));
    EXPECT_FALSE(PtInRegion(rgn, 0, 1));
    DeleteObject(rgn);
}

TEST(RegionFromFile, ManyRunsAreCombined) {
    // 120 x 60 alternating pixels: 3,600 one-pixel runs, more than one chunk.
    std::vector<std::vector<COLORREF>> rows(60, std::vector<COLORREF>(120));
    // No two opaque pixels touch within a row, so runs cannot merge: 60 rows of 60 runs each.
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 120; ++x) rows[y][x] = (x + y) % 2 ? K : M;
    ScratchDir dir;
    CString path = dir.File(L"checker.bmp");
    ASSERT_TRUE(WriteFileBytes(path, Bmp24(rows)));
    HRGN rgn = GlobalHelper::CreateRGNFromFile(path, M, 0, 0, -1, -1);
    ASSERT_NE(nullptr, rgn);
    // The column step is odd, so the samples alternate between opaque and transparent pixels. They
    // reach down to row 56 and so include late runs.
    for (int y = 0; y < 60; y += 7)
        for (int x = 0; x < 120; x += 5) EXPECT_EQ((x + y) % 2 == 1, PtInRegion(rgn, x, y) != 0) << x << "," << y;
    DeleteObject(rgn);
}

TEST(RegionFromFile, HeadersThatTheFileDoesNotBackGiveNull) {
    ScratchDir dir;
    std::string good = Bmp24({{K, K}, {K, K}});
    // Each helper patches one field in a copy of the good file, so a case differs from a readable
    // bitmap in that field alone. Offset 10 is the pixel offset, 18 the width, 22 the height and
    // 28 the bit count. A width of 0x40000000 times 24 bits is 0 in 32-bit arithmetic, so a line
    // size computed that way would seem to fit.
    auto with32 = [&](size_t at, uint32_t v) { std::string b = good; memcpy(&b[at], &v, 4); return b; };
    auto with16 = [&](size_t at, uint16_t v) { std::string b = good; memcpy(&b[at], &v, 2); return b; };
    struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"short", good.substr(0, 54)},
        {"no BM", "XM" + good.substr(2)},
        {"offset past the end", with32(10, 0x7FFFFFF0)},
        {"huge width", with32(18, 0x40000000)},
        {"huge height", with32(22, 0x01000000)},
        {"negative height", with32(22, (uint32_t)-2)},
        {"zero width", with32(18, 0)},
        {"8 bits", with16(28, 8)},
        {"48 bits", with16(28, 48)},
        {"pixels cut", good.substr(0, good.size() - 3)},
    };
    for (const auto& c : cases) {
        CString path = dir.File(L"bad.bmp");
        ASSERT_TRUE(WriteFileBytes(path, c.bytes));
        EXPECT_EQ(nullptr, GlobalHelper::CreateRGNFromFile(path, M, 0, 0, -1, -1)) << c.name;
    }
    EXPECT_EQ(nullptr, GlobalHelper::CreateRGNFromFile(dir.File(L"missing.bmp"), M, 0, 0, -1, -1));
    EXPECT_EQ(nullptr, GlobalHelper::CreateRGNFromFile(NULL, M, 0, 0, -1, -1));
}
