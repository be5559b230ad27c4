// Picture loading: OLE pictures from files and resources, depth conversion, and
// the bitmap loaders' failure results.
#include <GlobalHelper.h>
#include <ZuSkinItem.h>
#include <gtest/gtest.h>
#include "TestSupport.h"

namespace {

// The generator ignores the pixel's coordinates, so the whole image has one colour and a test may
// sample it at any point.
std::string SolidBmp(int width, int height, BYTE r, BYTE g, BYTE b) {
    return Bmp24File(width, height, [=](int, int) { return RGB(r, g, b); });
}

CString DataFile(const wchar_t* name) { return CString(ORVALE_TEST_DATA) + L"/pictures/" + name; }

}  // namespace

TEST(Picture, LoadPictureResults) {
    ScratchDir dir;
    // A junk non-null value that must not be dereferenced: the null checks below can pass only
    // once a LoadPicture call has stored null in the output itself.
    IPicture* picture = reinterpret_cast<IPicture*>(1);
    EXPECT_EQ(E_INVALIDARG, GlobalHelper::LoadPicture(NULL, NULL, 0, &picture));
    EXPECT_EQ(E_INVALIDARG, GlobalHelper::LoadPicture(NULL, L"x.bmp", 0, NULL));
    EXPECT_EQ(S_OK, GlobalHelper::LoadPicture(NULL, dir.File(L"missing.bmp"), 0, &picture));
    EXPECT_EQ(nullptr, picture) << "a missing file is no failure, and no picture";
    EXPECT_EQ(S_OK, GlobalHelper::LoadPicture(L"PNG", L"NOSUCHRESOURCE", 0, &picture));
    EXPECT_EQ(nullptr, picture);
    {
        // A file that opens but is too large to read is a failure (a sparse file here).
        CString huge = dir.File(L"huge.bmp");
        ASSERT_TRUE(CreateFileOfSize(huge, 0x40000000));
        picture = reinterpret_cast<IPicture*>(1);
        EXPECT_EQ(E_FAIL, GlobalHelper::LoadPicture(NULL, huge, 0, &picture));
        EXPECT_EQ(nullptr, picture);
    }
    // Strings with zero bytes get an explicit length, since a plain C string would end at the
    // first zero. The icon file is 6 + 8 + 8 = 22 bytes long, and its entry claims 0x1000 bytes at
    // offset 0x16 = 22, just where the file ends. The 64 by 64 bitmap needs 64 * 192 = 12288 bytes
    // of pixels but is cut to 400 bytes in all.
    struct {
        const char* name;
        std::string bytes;
    } bad[] = {{"empty", ""},
               {"garbage", std::string(300, '\x5A')},
               {"zeros", std::string(64, '\0')},
               {"icon entry past the end", std::string("\0\0\1\0\1\0", 6) + std::string(8, '\x10') +
                                               std::string("\x00\x10\0\0\x16\0\0\0", 8)},
               {"bmp pixels past the end", SolidBmp(64, 64, 1, 2, 3).substr(0, 400)},
               {"bmp offset past the end", [] {
                    std::string b = SolidBmp(4, 4, 1, 2, 3);
                    // Byte 10 is the low byte of the header's offset to the pixels. With the usual
                    // 54 bytes of headers and 4 * 12 bytes of pixels the file has 102 bytes, so
                    // offset 0x7F = 127 lies beyond it.
                    b[10] = '\x7F';
                    return b;
                }()}};
    for (const auto& c : bad) {
        CString path = dir.File(L"bad.bin");
        ASSERT_TRUE(WriteFileBytes(path, c.bytes));
        EXPECT_EQ(E_FAIL, GlobalHelper::LoadPicture(NULL, path, 0, &picture)) << c.name;
        EXPECT_EQ(nullptr, picture) << c.name;
        EXPECT_EQ(nullptr, GlobalHelper::LoadPictureEx(path)) << c.name;
        EXPECT_EQ(nullptr, GlobalHelper::LoadBitmapPic(path)) << c.name;
    }
}

TEST(Picture, FormatsAndDepthConversion) {
    ScratchDir dir;
    CString bmp = dir.File(L"green.bmp");
    ASSERT_TRUE(WriteFileBytes(bmp, SolidBmp(5, 3, 0, 255, 0)));
    IPicture* picture = NULL;
    ASSERT_EQ(S_OK, GlobalHelper::LoadPicture(NULL, bmp, 0, &picture));
    ASSERT_NE(nullptr, picture);
    picture->Release();
    ASSERT_EQ(S_OK, GlobalHelper::LoadPicture(NULL, bmp, 32, &picture));
    ASSERT_NE(nullptr, picture);
    OLE_HANDLE handle = 0;
    // get_Handle lends the picture's own bitmap, so it is inspected before Release and not deleted
    // here.
    picture->get_Handle(&handle);
    BITMAP info;
    ASSERT_TRUE(GetObjectW((HBITMAP)(UINT_PTR)handle, sizeof info, &info));
    EXPECT_EQ(32, info.bmBitsPixel);
    EXPECT_EQ(5, info.bmWidth);
    picture->Release();

    struct {
        CString path;
        int width, height;
        COLORREF colour;
    } files[] = {{bmp, 5, 3, RGB(0, 255, 0)},
                 {DataFile(L"red3x2.gif"), 3, 2, RGB(255, 0, 0)},
                 {DataFile(L"blue4x4.jpg"), 4, 4, RGB(0, 0, 255)}};
    for (const auto& f : files) {
        HBITMAP dib = GlobalHelper::LoadPictureEx(f.path);
        ASSERT_NE(nullptr, dib) << f.path.GetString();
        DIBSECTION section;
        // GetObject fills a whole DIBSECTION only for a DIB section; for a device-dependent bitmap
        // it returns the smaller size of a BITMAP.
        EXPECT_EQ((int)sizeof section, GetObjectW(dib, sizeof section, &section)) << "a DIB section";
        EXPECT_EQ(CSize(f.width, f.height), GlobalHelper::GetBitmapSize(dib));
        // (1, 1) lies inside the smallest image too, the 3 by 2 GIF. The tolerance of 8 per
        // channel allows for the loss in JPEG compression.
        COLORREF c = BitmapPixel(dib, 1, 1);
        EXPECT_NEAR(GetRValue(f.colour), GetRValue(c), 8) << f.path.GetString();
        EXPECT_NEAR(GetGValue(f.colour), GetGValue(c), 8) << f.path.GetString();
        EXPECT_NEAR(GetBValue(f.colour), GetBValue(c), 8) << f.path.GetString();
        DeleteObject(dib);
    }
    HBITMAP ddb = GlobalHelper::LoadBitmapPic(bmp);
    ASSERT_NE(nullptr, ddb);
    EXPECT_EQ(CSize(5, 3), GlobalHelper::GetBitmapSize(ddb));
    EXPECT_EQ(RGB(0, 255, 0), BitmapPixel(ddb, 4, 2));
    DeleteObject(ddb);
    EXPECT_EQ(CSize(0, 0), GlobalHelper::GetBitmapSize(NULL));
}

// Files on which the platform's decoders fault: a GIF whose frame has no colour
// table at all, and a placeable metafile with a damaged header. Each loader and
// the skin's bitmap loading must refuse them, under any extension.
TEST(Picture, HostileCorpusIsRefusedByEveryLoader) {
    ScratchDir dir;
    for (const wchar_t* name : {L"no-colour-table.gif", L"damaged-placeable.wmf"}) {
        const std::string bytes = ReadFileBytes(DataFile(name));
        // An empty file is refused as well, so without this check the rest could pass without ever
        // testing the damaged bytes.
        ASSERT_FALSE(bytes.empty()) << name;
        // The same bytes go under four names, so a loader that trusted the extension to tell it
        // the format would be caught out.
        for (const wchar_t* copy : {L"bg.gif", L"bg.wmf", L"bg.jpg", L"bg.bmp"}) {
            CString path = dir.File(CString(L"Skin\\Hostile\\") + copy);
            ASSERT_TRUE(WriteFileBytes(path, bytes));
            IPicture* picture = reinterpret_cast<IPicture*>(1);
            EXPECT_EQ(E_FAIL, GlobalHelper::LoadPicture(NULL, path, 0, &picture)) << name << " as " << copy;
            EXPECT_EQ(nullptr, picture);
            EXPECT_EQ(nullptr, GlobalHelper::LoadPictureEx(path));
            EXPECT_EQ(nullptr, GlobalHelper::LoadBitmapPic(path));
            CBitmap bitmap;
            EXPECT_EQ(0, GlobalHelper::LoadBitmapFile(path, bitmap));
            ZuSkinItem item;
            item.m_strBmpName = copy;
            // LoadSkin still returns 1 when the bitmap is refused; the refusal shows in m_hBitmap
            // being null.
            EXPECT_EQ(1, item.LoadSkin(dir.Path() + L"\\Skin\\Hostile"));
            EXPECT_EQ(nullptr, item.m_hBitmap);
        }
    }
}
