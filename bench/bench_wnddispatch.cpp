// Message dispatch through the layer's message maps against a plain window procedure:
// a message handled by the first map, one found three maps down behind forty entries
// each, and one no map handles. Prints times and ratios; asserts nothing.
#include <afxwin.h>
#include "BenchClock.h"
#include <stdio.h>

namespace {

// All three lie in the WM_APP range, far above the WM_USER fillers, so no filler entry can match a
// timed message.
const UINT WM_NEAR = WM_APP + 1;
const UINT WM_FAR = WM_APP + 2;
const UINT WM_NONE = WM_APP + 3;

// Handles WM_NEAR with the same wParam + 1 as Level3::OnNear, so what differs between the two
// timings is the way to the handler, not its work.
LRESULT CALLBACK PlainProc(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_NEAR) return wParam + 1;
    return DefWindowProcW(hWnd, msg, wParam, lParam);
}

// Forty filler entries per map: messages nobody sends here.
#define FILLER_ENTRIES(base)                                                                          \
    ON_MESSAGE(base + 0, OnFiller) ON_MESSAGE(base + 1, OnFiller) ON_MESSAGE(base + 2, OnFiller)      \
    ON_MESSAGE(base + 3, OnFiller) ON_MESSAGE(base + 4, OnFiller) ON_MESSAGE(base + 5, OnFiller)      \
    ON_MESSAGE(base + 6, OnFiller) ON_MESSAGE(base + 7, OnFiller) ON_MESSAGE(base + 8, OnFiller)      \
    ON_MESSAGE(base + 9, OnFiller) ON_MESSAGE(base + 10, OnFiller) ON_MESSAGE(base + 11, OnFiller)    \
    ON_MESSAGE(base + 12, OnFiller) ON_MESSAGE(base + 13, OnFiller) ON_MESSAGE(base + 14, OnFiller)   \
    ON_MESSAGE(base + 15, OnFiller) ON_MESSAGE(base + 16, OnFiller) ON_MESSAGE(base + 17, OnFiller)   \
    ON_MESSAGE(base + 18, OnFiller) ON_MESSAGE(base + 19, OnFiller) ON_MESSAGE(base + 20, OnFiller)   \
    ON_MESSAGE(base + 21, OnFiller) ON_MESSAGE(base + 22, OnFiller) ON_MESSAGE(base + 23, OnFiller)   \
    ON_MESSAGE(base + 24, OnFiller) ON_MESSAGE(base + 25, OnFiller) ON_MESSAGE(base + 26, OnFiller)   \
    ON_MESSAGE(base + 27, OnFiller) ON_MESSAGE(base + 28, OnFiller) ON_MESSAGE(base + 29, OnFiller)   \
    ON_MESSAGE(base + 30, OnFiller) ON_MESSAGE(base + 31, OnFiller) ON_MESSAGE(base + 32, OnFiller)   \
    ON_MESSAGE(base + 33, OnFiller) ON_MESSAGE(base + 34, OnFiller) ON_MESSAGE(base + 35, OnFiller)   \
    ON_MESSAGE(base + 36, OnFiller) ON_MESSAGE(base + 37, OnFiller) ON_MESSAGE(base + 38, OnFiller)   \
    ON_MESSAGE(base + 39, OnFiller)

// Last of the three maps in search order: MFC looks from Level3 to Level2 to Level1 and then CWnd.
// OnFiller sits here so that the maps of the derived classes can name it too.
class Level1 : public CWnd {
public:
    afx_msg LRESULT OnFiller(WPARAM, LPARAM) { return 0; }
    afx_msg LRESULT OnFar(WPARAM wParam, LPARAM) { return wParam + 2; }
    DECLARE_MESSAGE_MAP()
};
// MFC compares a map's entries from first to last, so WM_FAR has to stay below the fillers to be
// the deepest hit.
BEGIN_MESSAGE_MAP(Level1, CWnd)
    FILLER_ENTRIES(WM_USER + 100)
    ON_MESSAGE(WM_FAR, OnFar)
END_MESSAGE_MAP()

class Level2 : public Level1 {
    DECLARE_MESSAGE_MAP()
};
// Adds depth only. Each map's base is 100 above the previous one and a map uses 40 numbers, so the
// ranges never overlap.
BEGIN_MESSAGE_MAP(Level2, Level1)
    FILLER_ENTRIES(WM_USER + 200)
END_MESSAGE_MAP()

class Level3 : public Level2 {
public:
    afx_msg LRESULT OnNear(WPARAM wParam, LPARAM) { return wParam + 1; }
    DECLARE_MESSAGE_MAP()
};
// WM_NEAR must stay the first entry: placed after the fillers it would no longer be the shortest
// search.
BEGIN_MESSAGE_MAP(Level3, Level2)
    ON_MESSAGE(WM_NEAR, OnNear)
    FILLER_ENTRIES(WM_USER + 300)
END_MESSAGE_MAP()

double PerMessage(HWND hWnd, UINT msg, int count) {
    // Returns the average seconds for one send; count must not be 0, as it is the divisor.
    // SendMessageW to a window of the same thread calls its procedure directly, so no message loop
    // is needed. The results are summed so that they are used: 1000 WM_NEAR sends add up to
    // 500500.
    LRESULT sink = 0;
    double t0 = Now();
    for (int i = 0; i < count; ++i) sink += SendMessageW(hWnd, msg, i, 0);
    double t = (Now() - t0) / count;
    if (sink == 42) printf(" ");  // keeps the loop
    return t;
}

}  // namespace

int main() {
    WNDCLASSW wc = {};
    wc.lpfnWndProc = PlainProc;
    wc.hInstance = GetModuleHandleW(NULL);
    wc.lpszClassName = L"BenchPlainWindow";
    RegisterClassW(&wc);
    HWND plain = CreateWindowExW(0, wc.lpszClassName, L"", WS_POPUP, 0, 0, 10, 10, NULL, NULL, wc.hInstance, NULL);
    Level3 layered;
    // Neither window has WS_VISIBLE, so no painting mixes with the timing.
    if (!plain || !layered.CreateEx(0, NULL, L"", WS_POPUP, 0, 0, 10, 10, NULL, NULL)) {
        printf("windows could not be created (no display?)\n");
        return 1;
    }
    const int count = 200000;
    // Discarded results: costs of the first sends should not land in the baseline.
    PerMessage(plain, WM_NEAR, 1000);  // warm up
    PerMessage(layered.m_hWnd, WM_NEAR, 1000);
    double base = PerMessage(plain, WM_NEAR, count);
    double nearHit = PerMessage(layered.m_hWnd, WM_NEAR, count);
    double farHit = PerMessage(layered.m_hWnd, WM_FAR, count);
    // Ends in the default procedure, yet its ratio is still taken against the handled WM_NEAR of
    // the plain window.
    double miss = PerMessage(layered.m_hWnd, WM_NONE, count);
    // Seconds become microseconds; 0.50 us against a base of 0.25 us prints as x2.00.
    printf("plain window procedure      %8.3f us (baseline)\n", base * 1e6);
    printf("first map, first entry      %8.3f us  x%.2f\n", nearHit * 1e6, nearHit / base);
    printf("third map, after 120 entries %7.3f us  x%.2f\n", farHit * 1e6, farHit / base);
    printf("no entry, default procedure %8.3f us  x%.2f\n", miss * 1e6, miss / base);
    return 0;
}
