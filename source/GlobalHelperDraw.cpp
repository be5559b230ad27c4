// Bitmap operations of GlobalHelper that work on bitmaps and files directly:
// area-averaging shrink and window regions from bitmap files.
#include "GlobalHelper.h"
#include "FileBytes.h"
#include <math.h>
#include <stdint.h>
#include <algorithm>
#include <string.h>
#include <string>
#include <vector>

namespace {

// Working bitmap of the shrink: top-down 24-bit pixels, blue-green-red, lines
// padded to bytesPerLine, which must fit 16 bits.
struct WorkBmp {
    WORD width = 0;
    WORD height = 0;
    WORD bytesPerLine = 0;
    std::vector<BYTE> bits;
};

const int kMaxWorkWidth = 21844;  // (width * 3 + 3) & ~3 still fits 16 bits

WORD LineBytes(int width) { return (WORD)((width * 3 + 3) & ~3); }

BITMAPINFOHEADER TopDown24(int width, int height) {
    BITMAPINFOHEADER h = {};
    h.biSize = sizeof h;
    h.biWidth = width;
    h.biHeight = -height;
    h.biPlanes = 1;
    h.biBitCount = 24;
    h.biCompression = BI_RGB;
    return h;
}

// The working size of a bitmap, within the 16-bit limits of the working bitmap.
bool MeasureWorkBitmap(HBITMAP bitmap, WorkBmp& work) {
    BITMAP info;
    if (!bitmap || !GetObjectW(bitmap, sizeof info, &info)) return false;
    if (info.bmWidth <= 0 || info.bmHeight <= 0 || info.bmWidth > kMaxWorkWidth || info.bmHeight > 0xFFFF)
        return false;
    work.width = (WORD)info.bmWidth;
    work.height = (WORD)info.bmHeight;
    work.bytesPerLine = LineBytes(info.bmWidth);
    return true;
}

bool ReadWorkBitmap(HBITMAP bitmap, WorkBmp& work) {
    if (!MeasureWorkBitmap(bitmap, work)) return false;
    work.bits.assign((size_t)work.bytesPerLine * work.height, 0);
    BITMAPINFOHEADER header = TopDown24(work.width, work.height);
    HDC screen = GetDC(NULL);
    int lines = GetDIBits(screen, bitmap, 0, work.height, work.bits.data(), reinterpret_cast<BITMAPINFO*>(&header),
                          DIB_RGB_COLORS);
    ReleaseDC(NULL, screen);
    return lines == work.height;
}

// The area average of the source into newW x newH, with the weights of each
// source pixel split between at most two destination rows and columns.
void ShrinkWorkingBitmap(const WorkBmp& src, WorkBmp& dst) {
    const int srcW = src.width, srcH = src.height, newW = dst.width, newH = dst.height;
    const size_t line = (size_t)newW * 3;
    std::vector<float> acc(line * newH, 0.0f);
    auto add = [&](size_t at, float value) {
        if (at < acc.size()) acc[at] += value;
    };
    int ry = 0;
    size_t d = 0;
    for (int y = 0; y < srcH; ++y) {
        int ry2 = ry + newH;
        bool straddleY = ry2 > srcH;
        float fy2 = straddleY ? (float)(ry2 - srcH) / newH : 0.0f;
        float fy1 = 1.0f - fy2;
        const BYTE* row = src.bits.data() + (size_t)y * src.bytesPerLine;
        int rx = 0;
        for (int x = 0; x < srcW; ++x) {
            int rx2 = rx + newW;
            bool straddleX = rx2 > srcW;
            float fx2 = straddleX ? (float)(rx2 - srcW) / newW : 0.0f;
            float fx1 = 1.0f - fx2;
            for (int c = 0; c < 3; ++c) {
                float p = row[x * 3 + c];
                add(d + c, p * fy1 * fx1);
                if (fx2 != 0.0f) add(d + 3 + c, p * fy1 * fx2);
                if (fy2 != 0.0f) add(d + line + c, p * fy2 * fx1);
                if (fx2 != 0.0f && fy2 != 0.0f) add(d + line + 3 + c, p * fy2 * fx2);
            }
            if (straddleX) d += 3;
            if (rx2 >= srcW) {
                rx2 -= srcW;
                if (rx2 == 0) d += 3;
            }
            rx = rx2;
        }
        // A row that ends inside a destination line adds to the same line again.
        if (!straddleY && ry2 < srcH) d -= line;
        if (ry2 >= srcH) ry2 -= srcH;
        ry = ry2;
    }
    const float scale = (float)((double)newW * newH / ((double)srcW * srcH));
    dst.bytesPerLine = LineBytes(newW);
    dst.bits.assign((size_t)dst.bytesPerLine * newH, 0);
    for (int y = 0; y < newH; ++y) {
        BYTE* out = dst.bits.data() + (size_t)y * dst.bytesPerLine;
        for (size_t i = 0; i < line; ++i) {
            double v = floor(scale * acc[(size_t)y * line + i] + 0.5);
            out[i] = (BYTE)(v < 0 ? 0 : v > 255 ? 255 : v);
        }
    }
}

// When both sizes divide evenly no source pixel straddles two destination pixels:
// every weight is 1, and the float sums of the area average are sums of whole
// numbers, exact while they stay below 2^24. Whole-number sums then give the same
// bytes, and they can be taken in any order: a band of source rows at a time, read
// as 32-bit lines and summed down the columns (16 bits each) first. False (nothing done) when the
// sizes do not allow it or the source cannot be read.
bool ShrinkEvenly(HBITMAP source, const WorkBmp& size, WorkBmp& dst) {
    const int srcW = size.width, srcH = size.height, newW = dst.width, newH = dst.height;
    const int kx = srcW / newW, ky = srcH / newH;
    // The column sums of a band are 16-bit: at most 257 rows of 255.
    if (kx * newW != srcW || ky * newH != srcH || ky > 257 || 255.0 * kx * ky >= 16777216.0) return false;
    BITMAPINFOHEADER header = {};
    header.biSize = sizeof header;
    header.biWidth = srcW;
    header.biHeight = srcH;  // bottom-up: scan lines count from the bottom row
    header.biPlanes = 1;
    header.biBitCount = 32;
    header.biCompression = BI_RGB;
    const size_t line = (size_t)srcW * 4;
    std::vector<BYTE> band(line * ky);
    std::vector<uint16_t> columns(line);
    std::vector<uint32_t> sums((size_t)newW * 3);
    const float scale = (float)((double)newW * newH / ((double)srcW * srcH));
    dst.bytesPerLine = LineBytes(newW);
    dst.bits.assign((size_t)dst.bytesPerLine * newH, 0);
    HDC screen = GetDC(NULL);
    bool ok = true;
    for (int dy = 0; dy < newH && ok; ++dy) {
        // Source rows [dy * ky, dy * ky + ky) are scan lines srcH - (dy + 1) * ky onwards.
        ok = GetDIBits(screen, source, srcH - (dy + 1) * ky, ky, band.data(), reinterpret_cast<BITMAPINFO*>(&header),
                       DIB_RGB_COLORS) == ky;
        std::fill(columns.begin(), columns.end(), (uint16_t)0);
        uint16_t* sum = columns.data();
        for (int r = 0; r < ky; ++r) {
            const BYTE* row = band.data() + r * line;
            for (size_t i = 0; i < line; ++i) sum[i] = (uint16_t)(sum[i] + row[i]);
        }
        const uint16_t* column = columns.data();
        for (int dx = 0; dx < newW; ++dx) {
            uint32_t b = 0, g = 0, red = 0;
            for (int k = 0; k < kx; ++k, column += 4) {
                b += column[0];
                g += column[1];
                red += column[2];
            }
            sums[dx * 3] = b;
            sums[dx * 3 + 1] = g;
            sums[dx * 3 + 2] = red;
        }
        BYTE* out = dst.bits.data() + (size_t)dy * dst.bytesPerLine;
        for (size_t i = 0; i < sums.size(); ++i) {
            // As the float accumulator gives it: the product rounded to float first.
            const float product = scale * (float)sums[i];
            const double v = floor(product + 0.5);
            out[i] = (BYTE)(v < 0 ? 0 : v > 255 ? 255 : v);
        }
    }
    ReleaseDC(NULL, screen);
    return ok;
}

// Collects run rectangles and folds them into one region, a chunk at a time.
class RegionBuilder {
public:
    ~RegionBuilder() {
        if (m_region) DeleteObject(m_region);
    }
    void Add(int x0, int y, int x1) {
        RECT r = {x0, y, x1, y + 1};
        m_rects.push_back(r);
        if (m_rects.size() == kChunk) Flush();
    }
    HRGN Finish() {
        Flush();
        if (!m_region) m_region = CreateRectRgn(0, 0, 0, 0);
        HRGN result = m_region;
        m_region = NULL;
        return result;
    }

private:
    static const size_t kChunk = 2000;
    void Flush() {
        if (m_rects.empty()) return;
        std::vector<BYTE> data(sizeof(RGNDATAHEADER) + m_rects.size() * sizeof(RECT));
        RGNDATA* rgn = reinterpret_cast<RGNDATA*>(data.data());
        rgn->rdh.dwSize = sizeof(RGNDATAHEADER);
        rgn->rdh.iType = RDH_RECTANGLES;
        rgn->rdh.nCount = (DWORD)m_rects.size();
        rgn->rdh.nRgnSize = (DWORD)(m_rects.size() * sizeof(RECT));
        RECT bounds = m_rects.front();
        for (const RECT& r : m_rects) UnionRect(&bounds, &bounds, &r);
        rgn->rdh.rcBound = bounds;
        memcpy(rgn->Buffer, m_rects.data(), m_rects.size() * sizeof(RECT));
        HRGN part = ExtCreateRegion(NULL, (DWORD)data.size(), rgn);
        m_rects.clear();
        if (!part) return;
        if (!m_region) {
            m_region = part;
        } else {
            CombineRgn(m_region, m_region, part, RGN_OR);
            DeleteObject(part);
        }
    }
    std::vector<RECT> m_rects;
    HRGN m_region = NULL;
};

}  // namespace

HBITMAP GlobalHelper::ShrinkBitmap(HBITMAP source, WORD newWidth, WORD newHeight) {
    if (newWidth == 0 || newHeight == 0) return NULL;
    WorkBmp src;
    if (!MeasureWorkBitmap(source, src)) return NULL;
    if (newWidth > src.width || newHeight > src.height) return NULL;
    WorkBmp dst;
    dst.width = newWidth;
    dst.height = newHeight;
    if (!ShrinkEvenly(source, src, dst)) {
        if (!ReadWorkBitmap(source, src)) return NULL;
        ShrinkWorkingBitmap(src, dst);
    }

    HDC screen = GetDC(NULL);
    HBITMAP result = CreateCompatibleBitmap(screen, newWidth, newHeight);
    BITMAPINFOHEADER header = TopDown24(newWidth, newHeight);
    if (result && SetDIBits(screen, result, 0, newHeight, dst.bits.data(), reinterpret_cast<BITMAPINFO*>(&header),
                            DIB_RGB_COLORS) != newHeight) {
        DeleteObject(result);
        result = NULL;
    }
    ReleaseDC(NULL, screen);
    return result;
}

HRGN GlobalHelper::CreateRGNFromFile(const wchar_t* path, COLORREF transparent, int, int, int maxWidth,
                                     int maxHeight) {
    std::string file;
    if (ReadWholeFile(path, file, 0x1FFFFFFF) != FileRead::Ok) return NULL;
    if (file.size() < 55 || file[0] != 'B' || file[1] != 'M') return NULL;
    // The header is trusted only as far as the file backs it.
    const uint64_t offset = ReadLe32(file, 10);
    const int32_t width = (int32_t)ReadLe32(file, 18);
    const int32_t height = (int32_t)ReadLe32(file, 22);
    const uint16_t bitCount = ReadLe16(file, 28);
    if (width <= 0 || height <= 0 || bitCount < 24 || bitCount > 32) return NULL;
    const uint64_t lineBytes = (((uint64_t)width * bitCount + 31) / 32) * 4;
    if (offset > file.size() || lineBytes * (uint64_t)height > file.size() - offset) return NULL;

    int w = width, h = height;
    if (maxWidth != -1 && maxWidth < w) w = maxWidth < 0 ? 0 : maxWidth;
    if (maxHeight != -1 && maxHeight < h) h = maxHeight < 0 ? 0 : maxHeight;
    const BYTE* pixels = reinterpret_cast<const BYTE*>(file.data()) + offset;
    RegionBuilder region;
    for (int y = 0; y < h; ++y) {
        // Bottom line first in the file: image row y from the top.
        const BYTE* line = pixels + (uint64_t)(height - 1 - y) * lineBytes;
        int runStart = -1;
        for (int x = 0; x < w; ++x) {
            const BYTE* p = line + x * 3;
            COLORREF colour = RGB(p[2], p[1], p[0]);
            bool opaque = colour != (transparent & 0x00FFFFFF);
            if (opaque && runStart < 0) runStart = x;
            if (!opaque && runStart >= 0) {
                region.Add(runStart, y, x);
                runStart = -1;
            }
        }
        if (runStart >= 0) region.Add(runStart, y, w);
    }
    return region.Finish();
}
