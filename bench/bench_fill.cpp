// FillExtRect of a 40 x 40 skin bitmap into 1920 x 1080, against one BitBlt of a
// 1920 x 1080 bitmap, and FillRect tiling of the same. Prints figures only.
#include <Orvale.h>
#include "BenchClock.h"
#include <stdio.h>

namespace {

// The caller owns the returned bitmap and must free it with DeleteObject. It is made from the
// screen DC because a fresh memory DC holds a monochrome bitmap, and a bitmap compatible with that
// would have no colours.
HBITMAP Pattern(HDC screen, int w, int h) {
    HBITMAP bmp = CreateCompatibleBitmap(screen, w, h);
    HDC dc = CreateCompatibleDC(screen);
    HGDIOBJ old = SelectObject(dc, bmp);
    // Paints 4 x 4 blocks coloured by their corner: x = 4, y = 8 gives RGB(4, 8, 12). The masks
    // wrap the components at 256.
    for (int y = 0; y < h; y += 4)
        for (int x = 0; x < w; x += 4) {
            RECT r = {x, y, x + 4, y + 4};
            HBRUSH b = CreateSolidBrush(RGB(x & 255, y & 255, (x ^ y) & 255));
            FillRect(dc, &r, b);
            // Freed on each pass, since the 1920 x 1080 pattern takes 480 * 270 = 129,600 brushes,
            // far more than the default GDI handle quota of a process.
            DeleteObject(b);
        }
    // The bitmap has to leave this DC before the caller can select it into another one.
    SelectObject(dc, old);
    DeleteDC(dc);
    return bmp;
}

}  // namespace

int main() {
    const int W = 1920, H = 1080, rounds = 20;
    HDC screen = GetDC(NULL);
    HBITMAP skin = Pattern(screen, 40, 40);
    HBITMAP full = Pattern(screen, W, H);
    HBITMAP target = CreateCompatibleBitmap(screen, W, H);
    CDC dst, src;
    dst.CreateCompatibleDC(NULL);
    src.CreateCompatibleDC(NULL);
    HGDIOBJ oldDst = SelectObject(dst.GetSafeHdc(), target);
    HGDIOBJ oldSrc = SelectObject(src.GetSafeHdc(), full);
    CRect rect(0, 0, W, H);

    GlobalHelper::FillExtRect(&dst, rect, skin, 10, 10);  // warm-up
    double t0 = Now();
    for (int i = 0; i < rounds; ++i) BitBlt(dst.GetSafeHdc(), 0, 0, W, H, src.GetSafeHdc(), 0, 0, SRCCOPY);
    // Queued GDI work is finished before the clock is read, here and after the other two loops.
    GdiFlush();
    double blit = (Now() - t0) / rounds;
    t0 = Now();
    for (int i = 0; i < rounds; ++i) GlobalHelper::FillExtRect(&dst, rect, skin, 10, 10);
    GdiFlush();
    double ext = (Now() - t0) / rounds;
    t0 = Now();
    for (int i = 0; i < rounds; ++i) GlobalHelper::FillRect(&dst, rect, skin, 0);
    GdiFlush();
    double tile = (Now() - t0) / rounds;

    printf("BitBlt 1920x1080: %.2f ms\n", blit * 1e3);
    printf("FillExtRect 40x40 -> 1920x1080: %.2f ms, %.2fx the BitBlt (target <= 1.2x: %s)\n", ext * 1e3, ext / blit,
           ext / blit <= 1.2 ? "met" : "missed");
    printf("FillRect tiling 40x40 -> 1920x1080: %.2f ms, %.2fx the BitBlt\n", tile * 1e3, tile / blit);
    // Restoring the old bitmaps comes first because DeleteObject fails on a bitmap still selected
    // into a DC.
    SelectObject(dst.GetSafeHdc(), oldDst);
    SelectObject(src.GetSafeHdc(), oldSrc);
    DeleteObject(target);
    DeleteObject(full);
    DeleteObject(skin);
    ReleaseDC(NULL, screen);
    return 0;
}
