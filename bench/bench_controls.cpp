// A skinned progress bar and slider moved 10,000 times with a repaint each, against the
// standard controls doing the same in the same run: microseconds per update and the
// ratio. Prints its figures; asserts nothing.
#include <ZuProgressCtrl.h>
#include <ZuProgressCtrlEx.h>
#include <ZuSliderCtrl.h>
#include "BenchClock.h"
#include "ControlHost.h"
#include <stdio.h>
#include <algorithm>
#include <functional>

namespace {

// Positions below come from i % 1000, so 10,000 updates sweep each control ten times from 0 to
// 999, with one jump back between sweeps.
const int kUpdates = 10000;
const int kRounds = 3;

// Best of the rounds, in microseconds per update.
double MicrosecondsPerUpdate(CWnd& control, const std::function<void(int)>& move) {
    // Starts far above a real timing, so the first round replaces it. Keeping the minimum drops
    // rounds that other activity on the machine slowed down.
    double best = 1e30;
    for (int round = 0; round < kRounds; ++round) {
        double start = Now();
        for (int i = 0; i < kUpdates; ++i) {
            move(i);
            // Sends a pending WM_PAINT at once instead of leaving it to the message loop. Without
            // this call the invalidated areas of many moves would merge and be painted together,
            // and the figure would no longer be one repaint per update.
            control.UpdateWindow();
        }
        // GDI may batch drawing calls, so the flush stays inside the timed span to charge queued
        // drawing to the round that issued it.
        GdiFlush();
        // Seconds become microseconds per update: a round of 0.5 s gives 0.5 * 1e6 / 10000 = 50
        // us.
        best = std::min(best, (Now() - start) * 1e6 / kUpdates);
    }
    return best;
}

// The ratio is skinned over standard, so 30 us against 20 us prints 1.50, and a value below 1
// means the skinned control was faster.
void Report(const char* what, double skinned, double standard) {
    printf("%-34s %8.1f us  standard %8.1f us  ratio %5.2f\n", what, skinned, standard, skinned / standard);
}

}  // namespace

int main() {
    ControlHost host;
    if (!host.Open(700, 260)) {
        printf("no window\n");
        return 1;
    }
    // Declared ahead of the controls that receive their addresses: locals are destroyed in reverse
    // order, so the bitmaps outlive those controls.
    CBitmap back, fore, track, gone, block, face;
    MakeBitmap(back, 320, 22, [](int x, int y) { return RGB(x % 64, 90 + y, 140); });
    MakeBitmap(fore, 60, 16, [](int x, int y) { return RGB(40 + x, 120 + 4 * y, 60); });
    MakeBitmap(track, 30, 6, [](int x, int) { return x < 2 ? RGB(255, 0, 255) : RGB(80, 80, 80); });
    MakeSolidBitmap(gone, 12, 6, RGB(0, 120, 220));
    MakeSolidBitmap(block, 11, 14, RGB(220, 120, 0));
    MakeBitmap(face, 48, 48, [](int x, int y) { return RGB(230 - x, 230 - y, 220); });

    CProgressCtrl standardBar;
    standardBar.Create(WS_CHILD | WS_VISIBLE, CRect(10, 10, 330, 32), &host, 1);
    standardBar.SetRange32(0, 1000);
    ZuProgressCtrl chunkBar;
    // The window must exist before SubclassWindow can attach the object to it, and the range is
    // set afterwards because that call needs an attached window.
    chunkBar.SubclassWindow(host.Child(PROGRESS_CLASSW, 0, 10, 40, 320, 22, 2));
    chunkBar.SetRange32(0, 1000);
    ZuProgressCtrlEx skinnedBar;
    skinnedBar.SubclassWindow(host.Child(PROGRESS_CLASSW, 0, 10, 70, 320, 22, 3));
    skinnedBar.SetBackgroundBitmap(&back);
    skinnedBar.SetForegroundBitmap(&fore);
    skinnedBar.SetSkinInfo(NULL, L"", 1, 3);
    skinnedBar.SetStatusText(L"Copying");
    skinnedBar.SetRange32(0, 1000);

    CSliderCtrl standardSlider;
    standardSlider.Create(WS_CHILD | WS_VISIBLE | TBS_HORZ | TBS_NOTICKS, CRect(350, 10, 576, 40), &host, 4);
    standardSlider.SetRange(0, 1000);
    ZuSliderCtrl skinnedSlider;
    skinnedSlider.SubclassWindow(host.Child(TRACKBAR_CLASSW, TBS_HORZ | TBS_NOTICKS, 350, 50, 226, 30, 5));
    skinnedSlider.SetRange(0, 1000);
    skinnedSlider.SetBackgroundBitmap(&face);
    skinnedSlider.SetForegroundBitmap(&track);
    skinnedSlider.SetGoneBitmap(&gone);
    skinnedSlider.SetBlockBitmap(&block);
    skinnedSlider.SetTimeRange(200.0);

    double standardBarUs = MicrosecondsPerUpdate(standardBar, [&](int i) { standardBar.SetPos(i % 1000); });
    double chunkUs = MicrosecondsPerUpdate(chunkBar, [&](int i) { chunkBar.SetPos(i % 1000); });
    double skinnedUs = MicrosecondsPerUpdate(skinnedBar, [&](int i) { skinnedBar.SetPos(i % 1000); });
    double standardSliderUs = MicrosecondsPerUpdate(standardSlider, [&](int i) { standardSlider.SetPos(i % 1000); });
    double sliderUs = MicrosecondsPerUpdate(skinnedSlider, [&](int i) { skinnedSlider.SetPos(i % 1000); });

    printf("%d updates with a repaint each, best of %d rounds\n", kUpdates, kRounds);
    // Both skinned bars are divided by the same standard bar timing, so their two ratios can be
    // compared directly.
    Report("ZuProgressCtrl (chunks)", chunkUs, standardBarUs);
    Report("ZuProgressCtrlEx (bitmaps, text)", skinnedUs, standardBarUs);
    Report("ZuSliderCtrl (bitmaps, time text)", sliderUs, standardSliderUs);
    fflush(stdout);
    return 0;
}
