// Area-averaging shrink and regions from bitmap files.
#include <GlobalHelper.h>
#include <gtest/gtest.h>
#include "TestSupport.h"
#include <functional>

namespace {

// A screen-compatible bitmap whose pixel (x, y) is colour(x, y).
HBITMAP MakeBitmap(int w, int h, const std::function<COLORREF(int, int)>& colour) {
    HDC screen = GetDC(NULL);
    HBITMAP bmp = CreateCompatibleBitmap(screen, w, h);
    HDC dc = CreateCompatibleDC(screen);
    HGDIOBJ old = SelectObject(dc, bmp);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) SetPixel(dc, x, y, colour(x, y));
    SelectObject(dc, old);
    DeleteDC(dc);
    ReleaseDC(NULL, screen);
    return bmp;
}

COLORREF Pixel(HBITMAP bmp, int x, int y) {
    HDC dc = CreateCompatibleDC(NULL);
    HGDIOBJ old = SelectObject(dc, bmp);
    COLORREF c = GetPixel(dc, x, y);
    SelectObject(dc, old);
    DeleteDC(dc);
    return c;
}

// A 24-bit file; rows[y] lists the colours of image row y from the top.
std::string Bmp24(const std::vector<std::vector<COLORREF>>& rows) {
    return Bmp24File((int)rows[0].size(), (int)rows.size(), [&](int x, int y) { return rows[y][x]; });
}

const COLORREF M = RGB(255, 0, 255), K = RGB(0, 0, 0);

}  // namespace

TEST(ShrinkBitmap, AveragesAreas) {
    // 4 x 4 to 2 x 2: each destination pixel is the mean of its 2 x 2 block.
    HBITMAP src = MakeBitmap(4, 4, [](int x, int y) { return RGB(x * 40 + y * 10, 200 - y * 30, (x + y) % 2 ? 90 : 10); });
    HBITMAP half = GlobalHelper::ShrinkBitmap(src, 2, 2);
    ASSERT_NE(nullptr, half);
    EXPECT_EQ(CSize(2, 2), GlobalHelper::GetBitmapSize(half));
    for (int by = 0; by < 2; ++by)
        for (int bx = 0; bx < 2; ++bx) {
            int r = 0, g = 0, b = 0;
            for (int y = by * 2; y < by * 2 + 2; ++y)
                for (int x = bx * 2; x < bx * 2 + 2; ++x) {
                    COLORREF c = Pixel(src, x, y);
                    r += GetRValue(c), g += GetGValue(c), b += GetBValue(c);
                }
            COLORREF got = Pixel(half, bx, by);
            EXPECT_EQ(RGB((r + 2) / 4, (g + 2) / 4, (b + 2) / 4), got) << bx << "," << by;
        }
    EXPECT_EQ(RGB(0, 200, 10), Pixel(src, 0, 0)) << "the source is unchanged";
    DeleteObject(half);
    DeleteObject(src);

    // 3 x 1 to 2 x 1: (p0 + p1 / 2) * 2 / 3 and (p1 / 2 + p2) * 2 / 3.
    HBITMAP row = MakeBitmap(3, 1, [](int x, int) { return RGB(x == 0 ? 30 : x == 1 ? 90 : 150, 0, 0); });
    HBITMAP two = GlobalHelper::ShrinkBitmap(row, 2, 1);
    ASSERT_NE(nullptr, two);
    EXPECT_EQ(RGB(50, 0, 0), Pixel(two, 0, 0));   // (30 + 45) * 2 / 3
    EXPECT_EQ(RGB(130, 0, 0), Pixel(two, 1, 0));  // (45 + 150) * 2 / 3
    DeleteObject(two);
    DeleteObject(row);
}

TEST(ShrinkBitmap, RefusesWhatItCannotShrink) {
    HBITMAP src = MakeBitmap(8, 6, [](int, int) { return RGB(1, 2, 3); });
    struct {
        int w, h;
    } refused[] = {{0, 3}, {4, 0}, {9, 6}, {8, 7}, {0, 0}};
    for (const auto& c : refused) EXPECT_EQ(nullptr, GlobalHelper::ShrinkBitmap(src, (WORD)c.w, (WORD)c.h)) << c.w << "x" << c.h;
    HBITMAP same = GlobalHelper::ShrinkBitmap(src, 8, 6);
    ASSERT_NE(nullptr, same);
    EXPECT_EQ(RGB(1, 2, 3), Pixel(same, 7, 5));
    DeleteObject(same);
    DeleteObject(src);
    EXPECT_EQ(nullptr, GlobalHelper::ShrinkBitmap(NULL, 1, 1));
    HDC screen = GetDC(NULL);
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
    EXPECT_FALSE(PtInRegion(rgn, 2, 0));
    EXPECT_FALSE(PtInRegion(rgn, 4, 0));
    EXPECT_FALSE(PtInRegion(rgn, 0, 1));
    DeleteObject(rgn);
}

TEST(RegionFromFile, ManyRunsAreCombined) {
    // 120 x 60 alternating pixels: 3,600 one-pixel runs, more than one chunk.
    std::vector<std::vector<COLORREF>> rows(60, std::vector<COLORREF>(120));
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 120; ++x) rows[y][x] = (x + y) % 2 ? K : M;
    ScratchDir dir;
    CString path = dir.File(L"checker.bmp");
    ASSERT_TRUE(WriteFileBytes(path, Bmp24(rows)));
    HRGN rgn = GlobalHelper::CreateRGNFromFile(path, M, 0, 0, -1, -1);
    ASSERT_NE(nullptr, rgn);
    for (int y = 0; y < 60; y += 7)
        for (int x = 0; x < 120; x += 5) EXPECT_EQ((x + y) % 2 == 1, PtInRegion(rgn, x, y) != 0) << x << "," << y;
    DeleteObject(rgn);
}

TEST(RegionFromFile, HeadersThatTheFileDoesNotBackGiveNull) {
    ScratchDir dir;
    std::string good = Bmp24({{K, K}, {K, K}});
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
