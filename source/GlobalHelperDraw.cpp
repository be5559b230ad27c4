// Bitmap operations of GlobalHelper that work on bitmaps and files directly:
// area-averaging shrink and window regions from bitmap files.
#include "GlobalHelper.h"
#include "FileBytes.h"
#include <math.h>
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

bool ReadWorkBitmap(HBITMAP bitmap, WorkBmp& work) {
    BITMAP info;
    if (!bitmap || !GetObjectW(bitmap, sizeof info, &info)) return false;
    if (info.bmWidth <= 0 || info.bmHeight <= 0 || info.bmWidth > kMaxWorkWidth || info.bmHeight > 0xFFFF)
        return false;
    work.width = (WORD)info.bmWidth;
    work.height = (WORD)info.bmHeight;
    work.bytesPerLine = LineBytes(info.bmWidth);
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
    if (!ReadWorkBitmap(source, src)) return NULL;
    if (newWidth > src.width || newHeight > src.height) return NULL;
    WorkBmp dst;
    dst.width = newWidth;
    dst.height = newHeight;
    ShrinkWorkingBitmap(src, dst);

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
