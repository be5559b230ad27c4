// Sliders: thumb, ticks, elapsed bar and time text of the media slider, click to
// position and the release notification, the bottom-anchored variant, and ranges or
// channels too small to map.
#include <ZuSkinMgr.h>
#include <ZuSliderCtrl.h>
#include <ZuSliderCtrlEx.h>
#include <gtest/gtest.h>
#include "ControlHost.h"
#include "TestSupport.h"

namespace {

// The pixel checks compare exact colours, so kBack, kDark, the text colours and the colours of the
// test bitmaps have to stay different from one another. If two were equal, a check could pass on
// the wrong piece of the slider.
const COLORREF kBack = RGB(200, 210, 220);
const COLORREF kDark = RGB(0, 0, 120);

class SliderFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure in SetUp keeps googletest from running the test body, so no test goes on
        // without a host window. TearDown still runs.
        ASSERT_TRUE(m_host.Open());
        // The class colour is a static, and a slider shows it in m_crDark right after
        // construction. It therefore has to be set before a test constructs its slider, which
        // SetUp guarantees because the sliders are locals of the test bodies.
        ZuSliderCtrl::m_ClassDarkColor = kDark;
    }
    void TearDown() override {
        // Both values are statics that outlive the fixture. Some tests switch m_bForOstrel on and
        // leave it on, so without this reset the tests that run later would paint in the other
        // style.
        ZuSliderCtrl::m_ClassDarkColor = 0;
        ZuSkinMgr::m_bForOstrel = 0;
    }
    void Attach(CSliderCtrl& slider, int width = 226, int height = 30) {
        // The native trackbar is created as a child of the host first and then subclassed, so the
        // parent that gets the notifications is m_host. SetRange works by a message to the window
        // and has to come after this. A failed assertion here leaves Attach, not the calling test.
        ASSERT_TRUE(slider.SubclassWindow(m_host.Child(TRACKBAR_CLASSW, TBS_HORZ | TBS_NOTICKS, 10, 10, width, height)));
        slider.SetRange(0, 1000);
    }
    // The trackbar's release as its parent reflects it; the slider notifications it
    // caused.
    std::vector<RecordedMessage> Release(CWnd& slider, NMHDR& header) {
        // MFC finds the control to reflect to by the window handle in the header, so the first
        // field decides which slider sees the message. The caller owns the header because the
        // tests compare its address with the reported lParam afterwards.
        header = {slider.m_hWnd, (UINT_PTR)slider.GetDlgCtrlID(), (UINT)NM_RELEASEDCAPTURE};
        // Clearing first drops what attaching or earlier input left behind, so the result holds
        // just the messages caused by this one release.
        m_host.received.clear();
        m_host.SendMessage(WM_NOTIFY, header.idFrom, (LPARAM)&header);
        return m_host.Of(WM_SLIDER_NOTIFY);
    }
    ControlHost m_host;
};

TEST_F(SliderFixture, ThumbAndNineTicksFollowTheTravelFrom13ToWidthLess13) {
    ZuSliderCtrl slider;
    slider.m_crBackground = kBack;
    slider.SetTextShowMode(0);
    EXPECT_EQ(kDark, slider.m_crDark) << "copied from the class colour";
    // The travel for a width of 226 runs from 13 to 213, which is 200 pixels. Position 500 of 1000
    // is half of it: 13 + 100 = 113.
    EXPECT_EQ(113, ZuSliderCtrl::ThumbCentre(226, 0, 1000, 500));
    Surface s(226, 30);
    slider.Paint(s.DC(), CRect(0, 0, 226, 30), 0, 1000, 500);
    // Eight equal steps over 200 pixels are 25 each, so the nine ticks stand at 13, 38, 63 and so
    // on up to 213. The one at 113 is not in the list because it shares its column with the thumb.
    // The check at x + 1 shows that a tick is one pixel wide.
    for (int x : {13, 38, 63, 88, 138, 163, 188, 213}) {
        EXPECT_EQ(kDark, s.At(x, 15)) << "tick at " << x;
        EXPECT_EQ(kBack, s.At(x + 1, 15)) << "tick at " << x;
    }
    EXPECT_EQ(RGB(0, 0, 0), s.At(113, 24)) << "the drawn thumb, filled black";
    EXPECT_EQ(kDark, s.At(12, 24)) << "the drawn groove";

    // The same slider with the same arguments is painted again, so the flag is the one difference
    // between the two surfaces. This also shows that the flag is read after construction.
    ZuSkinMgr::m_bForOstrel = 1;
    Surface plain(226, 30);
    slider.Paint(plain.DC(), CRect(0, 0, 226, 30), 0, 1000, 500);
    EXPECT_EQ(kBack, plain.At(38, 15)) << "the second house style has no ticks";
}

TEST_F(SliderFixture, ElapsedBarAndTransparentPieces) {
    CBitmap gone, block;
    MakeSolidBitmap(gone, 30, 4, RGB(0, 180, 0));
    // The first column is magenta, the mask colour, and the rest is red. One bitmap thus tests
    // both where the thumb lands and that its masked part lets the background through.
    MakeBitmap(block, 11, 8, [](int x, int) { return x == 0 ? RGB(255, 0, 255) : RGB(180, 0, 0); });
    ZuSliderCtrl slider;
    slider.m_crBackground = kBack;
    slider.SetTextShowMode(0);
    slider.SetGoneBitmap(&gone);
    slider.SetBlockBitmap(&block);
    slider.SetHPosition(2, 16, 2, 12, 15);
    // 435 of 1000 over 200 pixels is 87, and 13 + 87 = 100. The bar and thumb checks below are all
    // derived from this centre.
    EXPECT_EQ(100, ZuSliderCtrl::ThumbCentre(226, 0, 1000, 435));
    Surface s(226, 30, RGB(1, 2, 3));
    slider.Paint(s.DC(), CRect(0, 0, 226, 30), 0, 1000, 435);
    EXPECT_EQ(kBack, s.At(11, 3));
    EXPECT_EQ(RGB(0, 180, 0), s.At(12, 3));
    // The bar starts at 12 and the 30-pixel bitmap covers 12 to 41. From 42 on it is continued in
    // 2-pixel slices, the last at 98 covering 98 and 99, so the bar stops just before the thumb
    // centre at 100.
    EXPECT_EQ(RGB(0, 180, 0), s.At(99, 3)) << "2-pixel slices from 42 up to 98";
    EXPECT_EQ(kBack, s.At(100, 3));
    // The thumb is placed at 100 - 5 = 95. Column 95 is the magenta one and shows the background,
    // so the first red column is 96.
    EXPECT_EQ(RGB(180, 0, 0), s.At(96, 14)) << "the thumb bitmap at c - 5 + 1";
    EXPECT_EQ(kBack, s.At(95, 14)) << "its magenta column is transparent";
}

TEST_F(SliderFixture, MaskColouredPixelsKeepWhatTheTargetShowed) {
    ZuSliderCtrl slider;
    slider.SetTextShowMode(0);
    slider.m_crBackground = RGB(255, 0, 255);
    Surface s(226, 30);  // the marker colour stands for the window's pixels
    slider.Paint(s.DC(), CRect(0, 0, 226, 30), 0, 1000, 500);
    // A fresh one-pixel Surface supplies the default fill colour, so the check does not repeat its
    // value. The point (50, 5) lies away from the ticks and the thumb, where nothing but
    // background is painted.
    EXPECT_EQ(Surface(1, 1).At(0, 0), s.At(50, 5));
    EXPECT_EQ(kDark, s.At(38, 15)) << "what is drawn still shows";
    EXPECT_EQ(0, s.Count(RGB(255, 0, 255)));
}

// Transparency is read once per setting of a bitmap and kept across paints.
TEST_F(SliderFixture, ABitmapSetAgainIsReadAgain) {
    CBitmap block;
    MakeSolidBitmap(block, 11, 8, RGB(180, 0, 0));
    ZuSliderCtrl slider;
    slider.m_crBackground = kBack;
    slider.SetTextShowMode(0);
    slider.SetBlockBitmap(&block);
    for (int round = 0; round < 2; ++round) {
        Surface s(226, 30);
        slider.Paint(s.DC(), CRect(0, 0, 226, 30), 0, 1000, 500);
        // The thumb has 11 * 8 = 88 pixels. At position 500 its centre column 113 is also a tick
        // column, and the tick covers 3 pixels of it, which leaves 85. The second round has to
        // give the same count from the information kept after the first.
        EXPECT_EQ(11 * 8 - 3, s.Count(RGB(180, 0, 0))) << "the thumb less the tick over it, paint " << round;
    }
    MakeSolidBitmap(block, 11, 8, RGB(255, 0, 255));
    // The slider gets the same CBitmap address as before, now with other contents, so comparing
    // pointers would not reveal the change. With the bitmap read again the thumb is wholly masked,
    // and neither the old red nor the magenta may appear.
    slider.SetBlockBitmap(&block);
    Surface s(226, 30);
    slider.Paint(s.DC(), CRect(0, 0, 226, 30), 0, 1000, 500);
    EXPECT_EQ(0, s.Count(RGB(180, 0, 0)));
    EXPECT_EQ(0, s.Count(RGB(255, 0, 255)));
}

TEST_F(SliderFixture, TimeTextIsCurrentOverTotal) {
    ZuSliderCtrl slider;
    slider.SetTimeRange(200.0);
    // 325 of 1000 is 32.5 percent, and of 200 seconds that is 65 seconds, or 00:01:05. The total
    // of 200 seconds is 00:03:20. In the next case 4000 seconds carry into the hours: 3600 + 6 *
    // 60 + 40.
    EXPECT_EQ(CString(L"00:01:05 / 00:03:20"), slider.TimeText(0, 1000, 325));
    slider.SetTimeRange(4000.0);
    EXPECT_EQ(CString(L"00:00:00 / 01:06:40"), slider.TimeText(0, 1000, 0));
    EXPECT_EQ(CString(L"00:00:00 / 01:06:40"), slider.TimeText(5, 5, 5)) << "an empty range reads as the start";

    slider.SetTimeRange(200.0);
    slider.SetTextColor(RGB(255, 0, 0));
    Surface s(226, 30);
    slider.Paint(s.DC(), CRect(0, 0, 226, 30), 0, 1000, 325);
    CRect text = s.Bounds(RGB(255, 0, 0));
    ASSERT_FALSE(text.IsRectEmpty());
    // The middle of the 226-pixel width is 113. A few pixels of tolerance are needed because the
    // first and last glyph do not fill their cells equally.
    EXPECT_NEAR(113, text.CenterPoint().x, 3) << "centred";
    EXPECT_GE(text.top, 2);
}

TEST_F(SliderFixture, ClickMovesThePositionAndTellsTheParentOnce) {
    ZuSliderCtrl slider;
    Attach(slider);
    // A click is a press and a release at the same point. The release makes the trackbar give up
    // the mouse capture, which reaches the parent as a slider notification of its own, so the
    // helper sorts those out and returns the rest.
    auto click = [&](int x) {
        m_host.received.clear();
        slider.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, 20));
        slider.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(x, 20));
        // The trackbar's own release of the capture comes as wParam 1.
        std::vector<RecordedMessage> clicks;
        for (const RecordedMessage& m : m_host.Of(WM_SLIDER_NOTIFY))
            if (m.wParam != 1) clicks.push_back(m);
        return clicks;
    };
    // The start must differ from the first click's target. A click at 13 maps to position 0, and
    // if the slider already stood there no notification would be sent, as the last check of this
    // test shows.
    slider.SetPos(500);
    auto sent = click(13);
    EXPECT_EQ(0, slider.GetPos());
    ASSERT_EQ(1u, sent.size());
    EXPECT_EQ((WPARAM)&slider, sent[0].wParam);
    EXPECT_EQ(0, sent[0].lParam);
    // 213 is the far end of the travel for width 226, so it maps to the top of the range. The next
    // click at the same point then finds the position unchanged.
    click(213);
    EXPECT_EQ(1000, slider.GetPos());
    EXPECT_TRUE(click(213).empty()) << "a click on the current position sends nothing";
}

TEST_F(SliderFixture, ReleasedThumbIsReportedWithItsHeader) {
    ZuSliderCtrl slider;
    Attach(slider);
    NMHDR header;
    auto sent = Release(slider, header);
    ASSERT_EQ(1u, sent.size());
    // Here wParam is the fixed value 1, while a click reports the address of the slider object.
    // That difference is what lets a parent, and the click test's filter, tell the two
    // notifications apart.
    EXPECT_EQ(1u, sent[0].wParam);
    EXPECT_EQ((LPARAM)&header, sent[0].lParam);
}

// The Ex slider's release handler is in no message map of its own; a derived class may
// map it.
class MappedExSlider : public ZuSliderCtrlEx {
    DECLARE_MESSAGE_MAP()
};
// Naming ZuSliderCtrlEx as the base passes all other messages on to its own map. The single entry
// adds the reflected release and takes nothing away from the base's handling.
BEGIN_MESSAGE_MAP(MappedExSlider, ZuSliderCtrlEx)
    ON_NOTIFY_REFLECT(NM_RELEASEDCAPTURE, OnNMReleasedcapture)
END_MESSAGE_MAP()

TEST_F(SliderFixture, ExSliderReportsAReleaseOnlyWhereADerivedClassMapsIt) {
    ZuSliderCtrlEx plain;
    Attach(plain);
    NMHDR header;
    EXPECT_TRUE(Release(plain, header).empty());
    MappedExSlider mapped;
    Attach(mapped);
    auto sent = Release(mapped, header);
    ASSERT_EQ(1u, sent.size());
    // The Ex handler reports with wParam 0, where ZuSliderCtrl uses 1. A parent that serves both
    // kinds cannot test for the same value.
    EXPECT_EQ(0u, sent[0].wParam);
    EXPECT_EQ((LPARAM)&header, sent[0].lParam);
}

// Zero-width ranges and channels narrower than the thumb map without dividing by zero.
TEST_F(SliderFixture, EmptyRangesAndNarrowChannelsStayAtTheStart) {
    EXPECT_EQ(13, ZuSliderCtrl::ThumbCentre(226, 40, 40, 40));
    // The ends take up 13 pixels on either side, so a width of 26 leaves a travel of 0 and a width
    // of 10 one of -16. Both have to give the start of the range instead of a division by zero or
    // a position outside it.
    EXPECT_EQ(0, ZuSliderCtrl::PositionAt(26, 0, 1000, 20));
    EXPECT_EQ(0, ZuSliderCtrl::PositionAt(10, 0, 1000, 5));
    ZuSliderCtrl narrow;
    Attach(narrow, 20, 30);
    narrow.SetPos(300);
    Surface s(20, 30);
    // At width 20 the travel is negative, so the paint and mouse handlers of a real window go
    // through the same degenerate mapping as the static functions above.
    narrow.SendMessage(WM_PRINTCLIENT, (WPARAM)s.DC()->m_hDC, PRF_CLIENT);
    narrow.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(15, 20));
    narrow.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(15, 20));
    for (const RecordedMessage& m : m_host.Of(WM_SLIDER_NOTIFY)) EXPECT_EQ(1u, m.wParam) << "only the release";
    Surface flat(226, 30);
    ZuSliderCtrl empty;
    // These last paints have no check after them; they pass by returning. The sliders have no
    // window, so range and position come in as arguments alone.
    empty.Paint(flat.DC(), CRect(0, 0, 226, 30), 50, 50, 50);
    ZuSliderCtrlEx ex;
    ex.SetTrickRange(3);
    ex.Paint(flat.DC(), CRect(0, 0, 226, 30), 50, 50, 50, TRUE);
}

TEST_F(SliderFixture, ExSliderAnchorsToTheBottomWithCountedTicksAndADisabledThumb) {
    CBitmap block, disabled, track;
    MakeSolidBitmap(block, 11, 10, RGB(200, 0, 0));
    MakeSolidBitmap(disabled, 20, 20, RGB(90, 90, 90));
    MakeSolidBitmap(track, 8, 4, RGB(0, 0, 250));
    ZuSliderCtrlEx slider;
    Attach(slider, 226, 30);
    slider.SetBgColor(kBack);
    slider.SetTextColor(RGB(0, 120, 0));
    // With 4 steps over 200 pixels the ticks are 50 apart: 13, 63, 113, 163 and 213. Column 38
    // would carry a tick under an eight-step division and is checked below to be empty.
    slider.SetTrickRange(4);
    slider.SetBlockBitmap(&block);
    slider.SetDisableBlockBitmap(&disabled);
    slider.SetForegroundBitmap(&track);
    slider.SetPos(500);
    Surface s(226, 30);
    slider.SendMessage(WM_PRINTCLIENT, (WPARAM)s.DC()->m_hDC, PRF_CLIENT);
    for (int x : {13, 63, 163, 213}) EXPECT_EQ(RGB(0, 120, 0), s.At(x, 22)) << "tick at " << x;
    EXPECT_EQ(kBack, s.At(38, 22));
    // The bitmap thumb hangs from the bottom: with a centre of 113 and a height of 30 it starts at
    // (108, 10). A taller control would move it down, unlike a position counted from the top.
    EXPECT_EQ(RGB(200, 0, 0), s.At(108, 10)) << "thumb at (c - 5, H - 20)";
    EXPECT_EQ(RGB(0, 0, 250), s.At(12, 15)) << "track at H - 16";
    EXPECT_EQ(RGB(0, 0, 250), s.At(213, 15)) << "the right piece ends at W - 12";
    EXPECT_EQ(kBack, s.At(214, 15));

    slider.EnableWindow(FALSE);
    Surface off(226, 30);
    slider.SendMessage(WM_PRINTCLIENT, (WPARAM)off.DC()->m_hDC, PRF_CLIENT);
    // The disabled bitmap is 20 x 20 but must fill just the 11 x 10 box of the normal one, so the
    // thumb keeps its size and place when the window is disabled.
    EXPECT_EQ(CRect(108, 10, 119, 20), off.Bounds(RGB(90, 90, 90))) << "sized like the normal thumb";
    EXPECT_EQ(0, off.Count(RGB(200, 0, 0)));

    ZuSkinMgr::m_bForOstrel = 1;
    Surface styled(226, 30);
    slider.SendMessage(WM_PRINTCLIENT, (WPARAM)styled.DC()->m_hDC, PRF_CLIENT);
    EXPECT_EQ(RGB(0, 120, 0), styled.At(63, 22)) << "the Ex slider keeps its ticks";
}

}  // namespace
