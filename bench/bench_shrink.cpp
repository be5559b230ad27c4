// ShrinkBitmap of 4000 x 3000 to 400 x 300 against StretchBlt with HALFTONE on the
// same bitmap, measured in the same run. Prints figures; asserts nothing.
#include <GlobalHelper.h>
#include "BenchClock.h"
#include <stdio.h>

int main() {
    const int w = 4000, h = 3000, nw = 400, nh = 300;
    HDC screen = GetDC(NULL);
    HBITMAP source = CreateCompatibleBitmap(screen, w, h);
    HDC src = CreateCompatibleDC(screen);
    HGDIOBJ oldSrc = SelectObject(src, source);
    // Stripes and blocks, so that averaging has work to do.
    for (int y = 0; y < h; y += 50) {
        for (int x = 0; x < w; x += 50) {
            RECT r = {x, y, x + 50, y + 50};
            // Each channel wraps at 256. The block at x = 100, y = 50 gets RGB(74, 53, 33); the
            // eighth column gets 259 & 255 = 3 for red.
            HBRUSH b = CreateSolidBrush(RGB((x / 50 * 37) & 255, (y / 50 * 53) & 255, ((x + y) / 50 * 11) & 255));
            FillRect(src, &r, b);
            DeleteObject(b);
        }
    }
    // A bitmap can be selected into only one device context at a time, so it is released here for
    // ShrinkBitmap and selected again for StretchBlt.
    SelectObject(src, oldSrc);

    const int rounds = 3;
    double t0 = Now();
    for (int i = 0; i < rounds; ++i) {
        HBITMAP small = GlobalHelper::ShrinkBitmap(source, nw, nh);
        if (!small) {
            printf("ShrinkBitmap failed\n");
            return 1;
        }
        DeleteObject(small);
    }
    double ours = (Now() - t0) / rounds;

    HBITMAP target = CreateCompatibleBitmap(screen, nw, nh);
    HDC dst = CreateCompatibleDC(screen);
    HGDIOBJ oldDst = SelectObject(dst, target);
    oldSrc = SelectObject(src, source);
    SetStretchBltMode(dst, HALFTONE);
    // Windows asks for the brush origin to be set after choosing HALFTONE; otherwise the brush may
    // be misaligned.
    SetBrushOrgEx(dst, 0, 0, NULL);
    t0 = Now();
    for (int i = 0; i < rounds; ++i) StretchBlt(dst, 0, 0, nw, nh, src, 0, 0, w, h, SRCCOPY);
    // StretchBlt calls may be batched, so the clock is read only after they have been carried out.
    GdiFlush();
    double halftone = (Now() - t0) / rounds;
    SelectObject(src, oldSrc);
    SelectObject(dst, oldDst);
    DeleteDC(src);
    DeleteDC(dst);
    DeleteObject(target);
    DeleteObject(source);
    ReleaseDC(NULL, screen);

    // Counts source pixels, 12 MP per call, so the target of 1000 MP/s means 12 ms or less.
    double mp = (double)w * h / 1e6;
    printf("ShrinkBitmap %dx%d -> %dx%d: %.1f ms, %.1f MP/s (target >= 1000: %s)\n", w, h, nw, nh, ours * 1e3,
           mp / ours, mp / ours >= 1000.0 ? "met" : "missed");
    printf("StretchBlt HALFTONE: %.1f ms, %.1f MP/s; ShrinkBitmap takes %.2fx its time\n", halftone * 1e3,
           mp / halftone, ours / halftone);
    return 0;
}
