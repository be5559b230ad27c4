// Mutated inputs for the parsers of outside files: skin.ini, .lang files and
// bitmap files. A fixed seed makes every run meet the same inputs; each input must
// give a clear result, never a crash or a hang.
#include <Orvale.h>
#include <INIFile.h>
#include <gtest/gtest.h>
#include "AppFolder.h"
#include "Mutator.h"
#include "TestSupport.h"

namespace {

// Copies the wide characters' memory as it is, two bytes each, so the result is little-endian
// UTF-16 only where wchar_t is two bytes wide, as on Windows. The explicit length adds exactly the
// two mark bytes.
std::string Utf16(const std::wstring& text) {
    return std::string("\xFF\xFE", 2) + std::string(reinterpret_cast<const char*>(text.data()), text.size() * 2);
}

// A pixel is white where x and y leave the same remainder by 3: (1, 1) gives 48 and (3, 0) gives
// 111. Each row so mixes other colours with the white that the region test passes on.
std::string Bmp24(int w, int h) {
    return Bmp24File(w, h, [](int x, int y) { return (x * 37 + y * 11) % 3 == 0 ? RGB(255, 255, 255) : RGB(x * 7, y, x + y); });
}

}  // namespace

TEST(Mutation, SkinIniFiles) {
    const std::string seed =
        "; skin\r\n[Main]\r\nName=Blue Sky\r\nBgColor=0x00FF8040\r\nFontName=\"Tahoma\"\r\nFontSize=90\r\n"
        "LeftMargin=4\r\n[TitleBar]\r\nBitmap=title.bmp\r\nTextColor=0xFFFFFF\r\n[Button]\r\nUp='btn.bmp'\r\n";
    ScratchDir dir;
    CString path = dir.File(L"skin.ini");
    Mutator mutator(20261222);
    const wchar_t* sections[] = {L"Main", L"TitleBar", L"Button", L"", L"MAIN"};
    const wchar_t* keys[] = {L"Name", L"BgColor", L"FontName", L"FontSize", L"Bitmap", L"Up", L"TextColor"};
    for (int i = 0; i < 3000; ++i) {
        // Each input is mutated from the unchanged seed, so damage does not pile up from one round
        // to the next.
        ASSERT_TRUE(WriteFileBytes(path, mutator.Mutate(seed)));
        CINIFile ini;
        ASSERT_NE(0, ini.Load(path, i % 5 == 0)) << "input " << i;
        for (const wchar_t* section : sections)
            for (const wchar_t* key : keys) {
                wchar_t buf[32];
                // The filler keeps a stray zero from passing the terminator check below: buf[n]
                // can only be zero if the call wrote it.
                wmemset(buf, L'#', 32);
                DWORD n = ini.GetPrivateProfileStringW(section, key, L"dflt", buf, 32);
                // Must come before buf[n] is read: with 32 characters of room, the largest index
                // that may be used is 31.
                ASSERT_LT(n, 32u);
                if (n > 0) {
                    ASSERT_EQ(L'\0', buf[n]) << "input " << i;
                }
                ini.GetPrivateProfileIntW(section, key, -1);
            }
    }
}

TEST(Mutation, LanguageFiles) {
    ScratchDir dir;
    AppFolder app(dir.Path());  // the miss report goes to the application folder
    const std::wstring seed =
        L"LANGNAME=Deutsch\r\nCODEPAGE=1252\r\nLANGUAGE=7\r\nSUBLANG=1\r\nLANGCODE= de \r\n"
        L"REVISION=$Id: x,v 1.2 y $\r\n#0063# \"German\"\r\n#03E8# \"Titel\\tmit\\nEscapes\"\r\n"
        L"#M07D0# \"#&Datei#&Sprache#\"\r\n#M0834# \"&Beenden\"\r\n#D006501F4# \"\u00D6ffnen\"\r\n";
    CString path = dir.File(L"lang\\Deutsch.lang");
    Mutator mutator(7);
    // One object lives through all the inputs, so each Init also has to cope with what the
    // previous damaged file left in it.
    ZuLanguage language;
    language.SetFuncOnLanguageLoaded(NULL);
    for (int i = 0; i < 1500; ++i) {
        ASSERT_TRUE(WriteFileBytes(path, mutator.Mutate(Utf16(seed))));
        language.Init(dir.Path(), L"Deutsch");
        // The ids are the hexadecimal numbers of the seed's entries, such as 0x7D0 for M07D0 and
        // 0x6501F4 for D006501F4; 0 has none. Each id is tried with every kind of lookup, the
        // wrong kinds included.
        for (DWORD id : {0x63u, 0x3E8u, 0x7D0u, 0x834u, 0x6501F4u, 0u}) {
            CString* text = language.GetString(id, LST_STRING);
            if (text) {
                ASSERT_EQ(-1, text->Find(L'"')) << "a text never holds a double quote, input " << i;
            }
            language.GetSubMenuItem(id);
            language.GetDialogString(id);
            for (DWORD piece = 0; piece < 4; ++piece) language.GetMainMenuItem(id, piece);
        }
        language.GetRevisionLevel(L"Deutsch");
    }
    // The locale belongs to the whole process, so tests that run later would otherwise inherit
    // whatever is set here.
    _wsetlocale(LC_ALL, L"C");
}

TEST(Mutation, BitmapFiles) {
    ScratchDir dir;
    CString path = dir.File(L"mutated.bmp");
    const std::string seed = Bmp24(13, 7);
    Mutator mutator(99);
    for (int i = 0; i < 2000; ++i) {
        std::string bytes = mutator.Mutate(seed);
        ASSERT_TRUE(WriteFileBytes(path, bytes));
        HRGN rgn = GlobalHelper::CreateRGNFromFile(path, RGB(255, 255, 255), 0, 0, -1, -1);
        if (rgn) {
            int32_t w = 0, h = 0;
            // A BMP file keeps its width at byte 18 and its height at byte 22. They are read from
            // the mutated bytes, so the region is held to the size this input claims, not to 13 x
            // 7.
            memcpy(&w, bytes.data() + 18, 4);
            memcpy(&h, bytes.data() + 22, 4);
            RECT box;
            GetRgnBox(rgn, &box);
            // The right and bottom edges of a region box are exclusive, so they may equal the
            // width and height.
            ASSERT_TRUE(IsRectEmpty(&box) || (box.left >= 0 && box.top >= 0 && box.right <= w && box.bottom <= h))
                << "input " << i;
            DeleteObject(rgn);
        }
        // The picture loaders are slower: every fourth input.
        if (i % 4) continue;
        HBITMAP a = GlobalHelper::LoadBitmapPic(path);
        HBITMAP b = GlobalHelper::LoadPictureEx(path);
        // Either loader may refuse a damaged file with a null handle; a bitmap that does come back
        // must have a real size and is deleted here.
        for (HBITMAP bmp : {a, b}) {
            if (!bmp) continue;
            CSize size = GlobalHelper::GetBitmapSize(bmp);
            ASSERT_GT(size.cx, 0) << "input " << i;
            ASSERT_GT(size.cy, 0) << "input " << i;
            DeleteObject(bmp);
        }
    }
}
