// The progress bars, sliders, edits, time controls, log view and balloons: creating,
// painting, re-skinning and destroying each many times leaves the GDI objects and the
// thread's hooks as they were.
#include <CBalloonHelp.h>
#include <ZuEdit.h>
#include <ZuProgressCtrl.h>
#include <ZuProgressCtrlEx.h>
#include <ZuRichEditCtrl.h>
#include <ZuSliderCtrl.h>
#include <ZuSliderCtrlEx.h>
#include <ZuTimeEdit.h>
#include <ZuTimerCtrl.h>
#include <gtest/gtest.h>
#include "ControlHost.h"
#include "TestSupport.h"

namespace {

// MFC keeps temporary wrappers for handles it did not create and normally frees them in the idle
// part of its message loop. No such loop runs here, so both maps are emptied by hand before
// counting.
int LiveGdiObjectsAtIdle() {
    CWnd::DeleteTempMap();
    CGdiObject::DeleteTempMap();
    return LiveGdiObjects();
}

// One skin's worth of bitmaps and a font, made afresh for every switch.
struct Look {
    CBitmap back, fore, block, numbers, mask;
    CFont font;
    explicit Look(int shade) {
        // The shade goes into the bitmaps for back, fore, block and numbers, so two looks with
        // different shades differ in their pixels and not only in their handles.
        MakeSolidBitmap(back, 16, 24, RGB(shade, 40, 40));
        MakeSolidBitmap(fore, 30, 8, RGB(40, shade, 40));
        MakeSolidBitmap(block, 11, 10, RGB(40, 40, shade));
        MakeSolidBitmap(numbers, 132, 19, RGB(shade, shade, 0));
        MakeSolidBitmap(mask, 132, 19, RGB(0, 0, 0));
        // The size is in tenths of a point: shade 60 gives 80, which is 8 points, and shade 130
        // gives 90, which is 9.
        font.CreatePointFont(80 + shade % 30, L"Tahoma");
    }
};

// Drives both ways of painting: RDW_UPDATENOW makes the window paint before the call returns, and
// WM_PRINTCLIENT then has the control draw into a device context it does not own.
void PaintNow(CWnd& control) {
    control.RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    CRect client;
    control.GetClientRect(&client);
    // At least one pixel each way, since a control may have an empty client area.
    Surface s(std::max(1, client.Width()), std::max(1, client.Height()));
    control.SendMessage(WM_PRINTCLIENT, (WPARAM)s.DC()->m_hDC, PRF_CLIENT | PRF_ERASEBKGND);
}

void OneLifetime(ControlHost& host, int round) {
    // The controls are locals, so each return from this function, even through a failed assertion,
    // ends their lives. That is the destruction whose effect the test counts.
    ZuProgressCtrl progress;
    ZuProgressCtrlEx progressEx;
    ZuSliderCtrl slider;
    ZuSliderCtrlEx sliderEx;
    ZuEdit edit;
    ZuTimeEdit timeEdit;
    ZuTimerCtrl timer;
    ZuRichEditCtrl log;
    ASSERT_TRUE(progress.SubclassWindow(host.Child(PROGRESS_CLASSW, 0, 5, 5, 200, 20, 101)));
    ASSERT_TRUE(progressEx.SubclassWindow(host.Child(PROGRESS_CLASSW, 0, 5, 30, 200, 30, 102)));
    ASSERT_TRUE(slider.SubclassWindow(host.Child(TRACKBAR_CLASSW, TBS_NOTICKS, 5, 65, 226, 30, 103)));
    ASSERT_TRUE(sliderEx.SubclassWindow(host.Child(TRACKBAR_CLASSW, TBS_NOTICKS, 5, 100, 226, 30, 104)));
    ASSERT_TRUE(edit.SubclassWindow(host.Child(L"Edit", 0, 240, 5, 100, 20, 105, L"text")));
    ASSERT_TRUE(timeEdit.SubclassWindow(host.Child(L"Edit", 0, 240, 30, 100, 20, 106)));
    ASSERT_TRUE(timer.SubclassWindow(host.Child(L"Static", 0, 240, 55, 130, 24, 107)));
    // The log creates its own window, while the other controls take over a window that the host
    // made.
    ASSERT_TRUE(log.Create(WS_CHILD | WS_VISIBLE | ES_MULTILINE, CRect(240, 85, 460, 200), &host, 108));

    for (int skin = 0; skin < 2; ++skin) {
        // The two looks of a round are 70 shades apart: round 7 gives 62 and then 132. The look
        // lives for one pass only, so its bitmaps and font are deleted at the closing brace.
        Look look(60 + 70 * skin + round % 5);
        // The first pass paints without a background and the second with one, so both cases run in
        // each lifetime.
        progress.SetBackgroundBitmap(skin ? &look.back : NULL);
        progress.SetForegroundBitmap(&look.fore);
        progress.SetRange(0, 100);
        progress.SetPos(round * 7 % 100);
        progressEx.SetBackgroundBitmap(&look.back);
        progressEx.SetForegroundBitmap(&look.fore);
        progressEx.SetNearOverflowForeground(&look.block);
        progressEx.SetOverflowForeground(&look.fore);
        progressEx.SetTrickRange(650, 700, 800);
        progressEx.SetUnitName(L"MB");
        progressEx.SetUnitStep(100);
        progressEx.SetTextFont(&look.font);
        progressEx.SetStatusText(L"Working");
        // 720 lies between the second and third values of the trick range set above, so the bar is
        // painted with its position inside that range.
        progressEx.SetPos(720);
        slider.SetRange(0, 1000);
        slider.SetBackgroundBitmap(&look.back);
        slider.SetForegroundBitmap(&look.fore);
        slider.SetBlockBitmap(&look.block);
        slider.SetGoneBitmap(&look.fore);
        slider.SetTextFont(&look.font);
        slider.SetTimeRange(200.0);
        slider.SetPos(325);
        sliderEx.SetRange(0, 1000);
        sliderEx.SetBackgroundBitmap(&look.back);
        sliderEx.SetForegroundBitmap(&look.fore);
        sliderEx.SetBlockBitmap(&look.block);
        sliderEx.SetTrickRange(4);
        sliderEx.SetPos(500);
        // The first pass has a corner radius of 0 and the second one of 6, which covers square and
        // rounded corners and the change between them.
        edit.SetBackColor(RGB(250, 250, 60 * skin), TRUE);
        edit.SetCornerRadius(skin * 6, TRUE);
        edit.SetFont(&look.font);
        timeEdit.SetBackColor(RGB(240, 240, 240), TRUE);
        timeEdit.SetTime(3661 + round);
        timer.SetNumberBitmaps(&look.numbers, &look.mask);
        timer.SetBackgroundBitmap(&look.back);
        timer.SetTime(1, 2, round % 60, 45);
        log.AddStatusText(L"status\r", RGB(0, 0, 0));
        log.AddProcessText(L"styled", RGB(200, 0, 0), 1, 0, 1, 0, -1);
        // The element type is spelled out because the pointers are of different classes, from
        // which no common type would be deduced.
        for (CWnd* control : std::initializer_list<CWnd*>{&progress, &progressEx, &slider, &sliderEx, &edit,
                                                           &timeEdit, &timer, &log})
            PaintNow(*control);
        // The look's bitmaps go next: the controls must not be painted with them again.
        progress.SetBackgroundBitmap(NULL);
        // Clearing has to come before the end of the pass, where the destructor of look deletes
        // the bitmaps.
        progress.SetForegroundBitmap(NULL);
        progressEx.SetBackgroundBitmap(NULL);
        progressEx.SetForegroundBitmap(NULL);
        progressEx.SetNearOverflowForeground(NULL);
        progressEx.SetOverflowForeground(NULL);
        slider.SetBackgroundBitmap(NULL), slider.SetForegroundBitmap(NULL), slider.SetBlockBitmap(NULL);
        slider.SetGoneBitmap(NULL);
        sliderEx.SetBackgroundBitmap(NULL), sliderEx.SetForegroundBitmap(NULL), sliderEx.SetBlockBitmap(NULL);
        timer.SetNumberBitmaps(NULL, NULL);
        timer.SetBackgroundBitmap(NULL);
        // A window does not own the font it is given, so the edit must let go of this one before
        // look deletes it.
        edit.SetFont(NULL);
    }

    // The balloons take their anchor in screen coordinates, hence the conversion from the host's
    // client area.
    CPoint anchor(100, 100);
    host.ClientToScreen(&anchor);
    const unsigned int options = CBalloonHelp::unCLOSE_ON_ANYTHING | CBalloonHelp::unCLOSE_ON_KEYPRESS |
                                 CBalloonHelp::unSHOW_CLOSE_BUTTON | CBalloonHelp::unSHOW_INNER_SHADOW |
                                 CBalloonHelp::unDISABLE_FADE;
    CBalloonHelp* launched =
        CBalloonHelp::LaunchBalloon(L"Tip", L"A balloon over the slider", anchor, IDI_INFORMATION, options, &host);
    ASSERT_NE(nullptr, launched);
    launched->SetContent(L"Longer content, which moves and reshapes the balloon");
    launched->UpdateWindow();
    // SendMessage returns only when the message has been handled. The pointer is not used after
    // this, because the balloon's life is not controlled from here.
    launched->SendMessage(WM_CLOSE);
    CBalloonHelp own;
    // LoadIconW with a NULL instance gives a shared system icon, which must not be destroyed and
    // so needs no cleanup.
    own.SetIcon(::LoadIconW(NULL, IDI_WARNING));
    ASSERT_TRUE(own.Create(L"Own", L"Kept by its host", anchor,
                           CBalloonHelp::unCLOSE_ON_LBUTTON_UP | CBalloonHelp::unDISABLE_FADE, &host));
    own.UpdateWindow();
    // This balloon is a local object, in contrast to the launched one, and its destructor runs
    // when the function returns.
    own.SendMessage(WM_HIDETIPS);
}

TEST(ControlsGdiTest, ManyLifetimesWithPaintsAndSkinSwitchesKeepTheCounts) {
    ControlHost host;
    ASSERT_TRUE(host.Open(480, 220));
    OneLifetime(host, 0);  // the first round creates what lives for the process
    ControlHost::Pump();
    int before = LiveGdiObjectsAtIdle();
    // Forty rounds make even a small leak plain: one object lost per lifetime would raise the
    // count by 40.
    for (int round = 1; round <= 40; ++round) {
        OneLifetime(host, round);
        // A fatal assertion leaves only OneLifetime and not this test, so the loop has to ask for
        // it. Going on would bury the first failure under later ones.
        if (HasFatalFailure()) return;
    }
    ControlHost::Pump();
    EXPECT_EQ(before, LiveGdiObjectsAtIdle());
    // The balloons were created with options that close them on mouse and keyboard input, so a
    // balloon that failed to give up its hook would leave a user counted here.
    EXPECT_EQ(0, CBalloonHelp::GetThreadHookUsers(WH_MOUSE));
    EXPECT_EQ(0, CBalloonHelp::GetThreadHookUsers(WH_KEYBOARD));
}

}  // namespace
