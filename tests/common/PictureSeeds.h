// Valid picture files of every format the library hands to a platform decoder, as
// seeds for the picture mutation tests and the fuzzing command: bitmaps of each
// layout built here, metafiles recorded by the platform, the rest from tests/data.
#pragma once

#include <windows.h>
#include <stdint.h>
#include <string>
#include <vector>

// Builds complete picture files in memory as byte strings and pairs them with short names.
// PictureSeeds gathers them in one list: Bmp joins headers to what Palette and Rows generate or to
// hand-written runs, Emf and PlaceableWmf record the same Draw calls, and File loads the rest from
// the pictures folder under dataDir. The generated bitmap bytes depend only on position, so they
// are the same on each run. A picture file that cannot be opened still takes its place in the
// list, with empty bytes.
struct PictureSeed {
    const char* name;
    std::string bytes;
};

namespace picture_seeds {

inline void Put16(std::string& s, uint16_t v) { s.append(reinterpret_cast<const char*>(&v), 2); }
inline void Put32(std::string& s, uint32_t v) { s.append(reinterpret_cast<const char*>(&v), 4); }

// A ".bmp" file: file header, a BITMAPINFOHEADER (or the 12-byte core header),
// then the palette or masks and the pixel bytes as given.
inline std::string Bmp(int width, int height, int bitCount, uint32_t compression, const std::string& palette,
                       const std::string& pixels, bool coreHeader = false) {
    const uint32_t infoSize = coreHeader ? 12 : 40;
    std::string s("BM");
    Put32(s, 14 + infoSize + (uint32_t)(palette.size() + pixels.size()));
    Put32(s, 0);
    // Offset of the pixels from the start of the file: for 256 four-byte palette entries 14 + 40 +
    // 1024 = 1078, with the core header and three-byte entries 14 + 12 + 768 = 794.
    Put32(s, 14 + infoSize + (uint32_t)palette.size());
    Put32(s, infoSize);
    if (coreHeader) {
        Put16(s, (uint16_t)width), Put16(s, (uint16_t)height), Put16(s, 1), Put16(s, (uint16_t)bitCount);
    } else {
        // A negative height keeps its two's complement bits and marks rows stored top first; the
        // core header has only 16-bit sizes and no such form.
        Put32(s, (uint32_t)width), Put32(s, (uint32_t)height), Put16(s, 1), Put16(s, (uint16_t)bitCount);
        Put32(s, compression), Put32(s, (uint32_t)pixels.size()), Put32(s, 2835), Put32(s, 2835);
        // Zero colours used means the full palette for the bit depth, so palettes must have 2, 16
        // or 256 entries.
        Put32(s, 0), Put32(s, 0);
    }
    return s + palette + pixels;
}

inline std::string Palette(int entries, int bytesPerEntry) {
    std::string p;
    for (int i = 0; i < entries; ++i) {
        // Blue, green, red, each cut to a byte: entry 10 gives 114 (370 - 256), 145 and 50.
        p += (char)(i * 37), p += (char)(255 - i * 11), p += (char)(i * 5);
        if (bytesPerEntry == 4) p += '\0';
    }
    return p;
}

inline std::string Rows(int width, int height, int bitCount) {
    // Bitmap rows are padded to whole 32-bit words: 7 pixels of 24 bits need 21 bytes and take 24,
    // 17 pixels of 1 bit take 4.
    const size_t line = ((width * bitCount + 31) / 32) * 4;
    std::string rows;
    for (int y = 0; y < height; ++y)
        for (size_t x = 0; x < line; ++x) rows += (char)((x * 7 + y * 13) & 0xFF);
    return rows;
}

inline std::string File(const wchar_t* dataDir, const wchar_t* name) {
    std::wstring path = std::wstring(dataDir) + L"/pictures/" + name;
    HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, NULL, OPEN_EXISTING, 0, NULL);
    if (file == INVALID_HANDLE_VALUE) return std::string();
    std::string bytes(GetFileSize(file, NULL), '\0');
    DWORD got = 0;
    if (!bytes.empty()) ReadFile(file, &bytes[0], (DWORD)bytes.size(), &got, NULL);
    CloseHandle(file);
    // Keeps only what was really read, so a failed read gives an empty string.
    bytes.resize(got);
    return bytes;
}

inline void Draw(HDC dc) {
    HBRUSH brush = CreateSolidBrush(RGB(200, 40, 40));
    HGDIOBJ old = SelectObject(dc, brush);
    Rectangle(dc, 1, 1, 30, 20);
    Ellipse(dc, 5, 5, 25, 18);
    TextOutW(dc, 2, 2, L"Ab", 2);
    // The brush must leave the device context before it can be deleted.
    SelectObject(dc, old);
    DeleteObject(brush);
}

inline std::string Emf() {
    HDC dc = CreateEnhMetaFileW(NULL, NULL, NULL, L"Orvale\0Seed\0");
    Draw(dc);
    HENHMETAFILE emf = CloseEnhMetaFile(dc);
    // The first call only asks for the size; the second copies the bits, after which the metafile
    // handle can go.
    std::string bytes(GetEnhMetaFileBits(emf, 0, NULL), '\0');
    GetEnhMetaFileBits(emf, (UINT)bytes.size(), reinterpret_cast<BYTE*>(&bytes[0]));
    DeleteEnhMetaFile(emf);
    return bytes;
}

// A placeable metafile: the 22-byte placement header before the recorded metafile.
inline std::string PlaceableWmf() {
    HDC dc = CreateMetaFileW(NULL);
    Draw(dc);
    HMETAFILE wmf = CloseMetaFile(dc);
    std::string body(GetMetaFileBitsEx(wmf, 0, NULL), '\0');
    GetMetaFileBitsEx(wmf, (UINT)body.size(), &body[0]);
    DeleteMetaFile(wmf);
    std::string h;
    Put32(h, 0x9AC6CDD7), Put16(h, 0), Put16(h, 0), Put16(h, 0), Put16(h, 32), Put16(h, 24), Put16(h, 96), Put32(h, 0);
    uint16_t sum = 0;
    // The checksum is the XOR of the ten 16-bit words before it, low byte first; for these values
    // it comes to 0x5749.
    for (size_t i = 0; i < h.size(); i += 2) sum ^= (uint16_t)((uint8_t)h[i] | (uint8_t)h[i + 1] << 8);
    Put16(h, sum);
    return h + body;
}

}  // namespace picture_seeds

// Every seed, each a valid file that its decoder reads.
inline std::vector<PictureSeed> PictureSeeds(const wchar_t* dataDir) {
    using namespace picture_seeds;
    // The lengths are given explicitly because the data holds NUL bytes, which would end a plain
    // literal early.
    std::string rle8;  // two lines of 4 pixels: a run, a literal, end of line; end of bitmap
    rle8 += std::string("\x04\x01\x00\x00", 4) + std::string("\x00\x04\x01\x02\x03\x04\x00\x00", 8) +
            std::string("\x00\x01", 2);
    std::string rle4 = std::string("\x04\x12\x00\x00\x04\x21\x00\x01", 8);
    std::string masks;
    // Red, green and blue masks, which stand where the palette would for BI_BITFIELDS.
    Put32(masks, 0x00FF0000), Put32(masks, 0x0000FF00), Put32(masks, 0x000000FF);
    return {
        {"bmp24", Bmp(7, 5, 24, BI_RGB, "", Rows(7, 5, 24))},
        {"bmp8", Bmp(6, 4, 8, BI_RGB, Palette(256, 4), Rows(6, 4, 8))},
        {"bmp4", Bmp(9, 3, 4, BI_RGB, Palette(16, 4), Rows(9, 3, 4))},
        {"bmp1", Bmp(17, 2, 1, BI_RGB, Palette(2, 4), Rows(17, 2, 1))},
        {"bmp16", Bmp(5, 5, 16, BI_RGB, "", Rows(5, 5, 16))},
        {"bmp32-bitfields", Bmp(4, 3, 32, BI_BITFIELDS, masks, Rows(4, 3, 32))},
        {"bmp-top-down", Bmp(3, -4, 24, BI_RGB, "", Rows(3, 4, 24))},
        {"bmp-rle8", Bmp(4, 2, 8, BI_RLE8, Palette(256, 4), rle8)},
        {"bmp-rle4", Bmp(4, 2, 4, BI_RLE4, Palette(16, 4), rle4)},
        {"bmp-core", Bmp(5, 3, 8, BI_RGB, Palette(256, 3), Rows(5, 3, 8), true)},
        {"gif", File(dataDir, L"red3x2.gif")},
        {"jpeg", File(dataDir, L"blue4x4.jpg")},
        {"png", File(dataDir, L"green5x3.png")},
        {"ico", File(dataDir, L"two16x16.ico")},
        {"ico-png", File(dataDir, L"png16x16.ico")},
        {"cur", File(dataDir, L"arrow16x16.cur")},
        {"wmf", PlaceableWmf()},
        {"wmf-file", File(dataDir, L"square.wmf")},
        {"emf", Emf()},
    };
}
