// Progress bars: chunks and bitmaps of the plain bar, zones, scale and status text of
// the extended bar, the style kept by subclassing, and degenerate ranges and sizes.
#include <ZuProgressCtrl.h>
#include <ZuProgressCtrlEx.h>
#include <ZuSkinInfo.h>
#include <gtest/gtest.h>
#include "ControlHost.h"
#include "TestSupport.h"

namespace {

// Checks the plain and the extended progress bar by painting into a Surface and comparing single
// pixels, colour counts and bounding boxes. Most cases need no window: the bar object gets its
// colours, bitmaps and limits, and Paint is called with an explicit rectangle, range and position.
// The cases that do need one subclass a real progress control under a ControlHost and print it
// with WM_PRINTCLIENT. Each part is given its own colour, so that a pixel tells which part drew
// it.
const COLORREF kBack = RGB(10, 20, 30);
const COLORREF kFore = RGB(0, 0, 200);
const COLORREF kLight = RGB(250, 250, 250);
const COLORREF kShadow = RGB(90, 90, 90);

// Writes the colour fields directly, so it works on a bar without a window; a test that wants the
// new colours on a surface paints afterwards.
void UseColours(ZuProgressCtrl& bar) {
    bar.m_crBackground = kBack;
    bar.m_crFore = kFore;
    bar.m_crHighlight = kLight;
    bar.m_crShadow = kShadow;
}

TEST(ZuProgressCtrlTest, HalfWayBarHasSixTouchingChunks) {
    ZuProgressCtrl bar;
    UseColours(bar);
    Surface s(200, 20);
    bar.Paint(s.DC(), CRect(0, 0, 200, 20), 0, 100, 50);
    // 200 pixels * 50 / 100 = 100. This is the limit for where a chunk may start, not where the
    // last one ends.
    EXPECT_EQ(100, ZuProgressCtrl::FillWidth(CRect(0, 0, 200, 20), 0, 100, 50));
    // Chunks are 18 pixels wide at this height and start at column 1. The one at 91 starts before
    // 100 and is drawn whole, up to 109; the next would start at 109 and is left out.
    for (int x : {1, 19, 37, 55, 73, 91}) {
        EXPECT_EQ(kLight, s.At(x, 10)) << "left edge of the chunk at " << x;
        EXPECT_EQ(kFore, s.At(x + 8, 10)) << "body of the chunk at " << x;
        EXPECT_EQ(kShadow, s.At(x + 17, 10)) << "right edge of the chunk at " << x;
    }
    // Column 50 lies inside the chunk from 37 to 54, so rows 1 and 18 show its top and bottom
    // edges. Rows 0 and 19 are outside the chunks.
    EXPECT_EQ(kLight, s.At(50, 1));
    EXPECT_EQ(kShadow, s.At(50, 18));
    EXPECT_EQ(kBack, s.At(109, 10)) << "the last chunk ends at 109";
    EXPECT_EQ(kBack, s.At(0, 10));
}

// Ranges and sizes that would divide by zero or never finish a chunk.
TEST(ZuProgressCtrlTest, EmptyRangesAndFlatBarsDrawOnlyTheBackground) {
    struct Case {
        // In turn: a range with no span, three bars too low for a chunk with both edges and a
        // body, and a normal bar at its start.
        int height, lower, upper, pos;
    } cases[] = {{20, 50, 50, 50}, {2, 0, 100, 80}, {1, 0, 100, 100}, {3, 0, 100, 100}, {20, 0, 100, 0}};
    for (const Case& c : cases) {
        ZuProgressCtrl bar;
        UseColours(bar);
        Surface s(120, c.height);
        bar.Paint(s.DC(), CRect(0, 0, 120, c.height), c.lower, c.upper, c.pos);
        EXPECT_EQ(s.w() * s.h(), s.Count(kBack)) << "height " << c.height << " pos " << c.pos;
    }
}

TEST(ZuProgressCtrlTest, ForegroundBitmapAtZeroShowsOnlyTheFirstColumnUnlessClipped) {
    CBitmap fore, back;
    MakeSolidBitmap(fore, 30, 20, RGB(0, 200, 0));
    MakeSolidBitmap(back, 16, 16, RGB(200, 200, 0));
    ZuProgressCtrl bar;
    UseColours(bar);
    bar.m_pForegroundBitmap = &fore;
    Surface plain(200, 20);
    bar.Paint(plain.DC(), CRect(0, 0, 200, 20), 0, 100, 0);
    // One column of 20 rows is painted even at position 0 while there is no background bitmap.
    EXPECT_EQ(20, plain.Count(RGB(0, 200, 0)));
    EXPECT_EQ(CRect(0, 0, 1, 20), plain.Bounds(RGB(0, 200, 0)));

    // Setting a background bitmap changes how the foreground is drawn too: it now stays inside the
    // one-pixel ring and vanishes at position 0.
    bar.m_pBackgroundBitmap = &back;
    Surface clipped(200, 20);
    bar.Paint(clipped.DC(), CRect(0, 0, 200, 20), 0, 100, 0);
    EXPECT_EQ(0, clipped.Count(RGB(0, 200, 0)));
    EXPECT_EQ(CRect(1, 1, 199, 19), clipped.Bounds(RGB(200, 200, 0))) << "the outer ring keeps the colour";
    EXPECT_EQ(kBack, clipped.At(0, 0));

    Surface half(200, 20);
    bar.Paint(half.DC(), CRect(0, 0, 200, 20), 0, 100, 50);
    // Six chunks of 18 pixels from column 1 end at 1 + 6 * 18 = 109, although the computed fill is
    // only 100 wide.
    EXPECT_EQ(CRect(1, 1, 109, 19), half.Bounds(RGB(0, 200, 0))) << "whole chunks of 18 up to 109";
}

TEST(ZuProgressCtrlTest, SubclassingKeepsTheBarAChildAndSetPosRepaints) {
    ControlHost host;
    ASSERT_TRUE(host.Open());
    HWND hwnd = host.Child(PROGRESS_CLASSW, PBS_SMOOTH | WS_BORDER, 10, 10, 200, 20);
    ASSERT_TRUE(hwnd);
    ZuProgressCtrl bar;
    ASSERT_TRUE(bar.SubclassWindow(hwnd));
    // The smooth and border styles passed at creation are gone after subclassing, while the child
    // style must survive, or the bar would no longer belong to its parent.
    EXPECT_EQ((DWORD)(WS_CHILD | WS_VISIBLE), bar.GetStyle());
    EXPECT_EQ(0u, bar.GetExStyle());
    EXPECT_EQ(host.m_hWnd, ::GetParent(hwnd));
    UseColours(bar);
    bar.SetRange(0, 100);
    bar.SetPos(50);
    EXPECT_EQ(50, bar.GetPos());
    Surface s(200, 20);
    bar.SendMessage(WM_PRINTCLIENT, (WPARAM)s.DC()->m_hDC, PRF_CLIENT);
    // Column 9 is the body of the first chunk, 8 pixels in from its left edge at 1; column 150
    // lies beyond the half-way fill.
    EXPECT_EQ(kFore, s.At(9, 10));
    EXPECT_EQ(kBack, s.At(150, 10));
}

// Gives each test an extended bar without a window and three solid tiles of 10 x 20, one colour
// for each zone. The bitmaps are declared before the bar, so they are destroyed after it.
class ProgressExFixture : public ::testing::Test {
protected:
    void SetUp() override {
        MakeSolidBitmap(m_normal, 10, 20, RGB(0, 150, 0));
        MakeSolidBitmap(m_warning, 10, 20, RGB(220, 160, 0));
        MakeSolidBitmap(m_overflow, 10, 20, RGB(220, 0, 0));
        m_bar.SetForegroundBitmap(&m_normal);
        m_bar.SetNearOverflowForeground(&m_warning);
        m_bar.SetOverflowForeground(&m_overflow);
        m_bar.SetBgColor(kBack);
        m_bar.SetTrickPenColor(RGB(255, 255, 255));
        m_bar.SetTrickTextColor(RGB(255, 255, 0));
    }
    void Paint(Surface& s, int lower, int upper, int pos) { m_bar.Paint(s.DC(), CRect(0, 0, s.w(), s.h()), lower, upper, pos); }
    CBitmap m_normal, m_warning, m_overflow;
    ZuProgressCtrlEx m_bar;
};

TEST_F(ProgressExFixture, CapacityZonesSwitchBitmapsAtTheWarningAndOverflowValues) {
    // Over 200 pixels, 800 units make 4 units a pixel: 650 gives 162 after rounding down and 700
    // gives 175. Fill starts at column 1, so the zones change at 163 and 176.
    m_bar.m_nNearOverflow = 650, m_bar.m_nOverflow = 700, m_bar.m_nScaleMax = 800;
    // A step larger than the scale maximum of 800 leaves no mark to draw, so the zone colours are
    // read undisturbed.
    m_bar.SetUnitStep(1000);  // no scale here
    Surface s(200, 20);
    Paint(s, 0, 800, 720);
    EXPECT_EQ(kBack, s.At(0, 15));
    EXPECT_EQ(RGB(0, 150, 0), s.At(1, 15));
    EXPECT_EQ(RGB(0, 150, 0), s.At(162, 15));
    EXPECT_EQ(RGB(220, 160, 0), s.At(163, 15));
    EXPECT_EQ(RGB(220, 160, 0), s.At(175, 15));
    EXPECT_EQ(RGB(220, 0, 0), s.At(176, 15));
    EXPECT_EQ(RGB(220, 0, 0), s.At(185, 15)) << "one tile from 176, since 176 < 179";
    EXPECT_EQ(kBack, s.At(186, 15));

    Surface below(200, 20);
    Paint(below, 0, 800, 600);
    EXPECT_EQ(0, below.Count(RGB(220, 160, 0)));
    Surface between(200, 20);
    Paint(between, 0, 800, 680);
    EXPECT_EQ(0, between.Count(RGB(220, 0, 0)));
    // 680 * 200 / 800 = 170, so the warning zone from 163 is reached and column 169 shows it,
    // while 700 is not.
    EXPECT_EQ(RGB(220, 160, 0), between.At(169, 15));
}

TEST_F(ProgressExFixture, ScaleMarksStartAtOneStepAndTheLastLabelCarriesTheUnit) {
    m_bar.SetUnitStep(100);
    m_bar.SetUnitName(L"GB");
    Surface s(200, 30);
    m_bar.m_nNearOverflow = 650, m_bar.m_nOverflow = 700, m_bar.m_nScaleMax = 800;
    Paint(s, 0, 800, 0);
    // A step of 100 in 800 is 25 pixels, and each mark sits one pixel before its multiple: 25 - 1
    // = 24, 50 - 1 = 49, up to 175 - 1 = 174. The maximum itself gets no mark.
    for (int x : {24, 49, 74, 99, 124, 149, 174}) EXPECT_EQ(RGB(255, 255, 255), s.At(x, 4)) << x;
    EXPECT_EQ(7 * 8, s.Count(RGB(255, 255, 255))) << "seven marks of 8 pixels";
    CRect labels = s.Bounds(RGB(255, 255, 0));
    EXPECT_GE(labels.top, 10);
    CRect last(169, 10, 200, 30);
    Surface unitless(200, 30);
    m_bar.SetUnitName(L"");
    Paint(unitless, 0, 800, 0);
    EXPECT_GT(s.Count(RGB(255, 255, 0)), unitless.Count(RGB(255, 255, 0))) << "the unit follows the last label";
}

TEST_F(ProgressExFixture, NonPositiveStepsPlainModeAndMissingForegroundDrawNoScaleOrFill) {
    m_bar.SetTrickPenColor(RGB(255, 255, 255));
    // A step of 0 would never advance along the scale and a negative one would walk backwards, so
    // both must suppress it. The position of 400 keeps a fill present meanwhile.
    for (int step : {0, -5}) {
        m_bar.m_nNearOverflow = 650, m_bar.m_nOverflow = 700, m_bar.m_nScaleMax = 800;
        m_bar.SetUnitStep(step);
        Surface s(200, 30);
        Paint(s, 0, 800, 400);
        EXPECT_EQ(0, s.Count(RGB(255, 255, 255))) << "step " << step;
    }
    m_bar.SetUnitStep(100);
    // The step is still 100 here, so it is the zero maximum alone that turns the scale off.
    m_bar.m_nScaleMax = 0;  // what SetTrickRange(lower, upper) leaves
    EXPECT_FALSE(m_bar.IsCapacityMode());
    Surface plain(200, 30);
    Paint(plain, 0, 100, 50);
    EXPECT_EQ(0, plain.Count(RGB(255, 255, 255)));
    // Tiles start at 1, 11 and so on up to 91, which still lies below 100 and covers column 95;
    // the next start, 101, does not.
    EXPECT_EQ(RGB(0, 150, 0), plain.At(95, 15));
    EXPECT_EQ(kBack, plain.At(111, 15)) << "tiles from 1 while x < 100";

    m_bar.SetForegroundBitmap(NULL);
    // A foreground colour does not stand in for the missing bitmap: even at the full position,
    // only background is painted.
    m_bar.SetForeColor(RGB(1, 2, 3));
    Surface none(200, 30);
    Paint(none, 0, 100, 100);
    EXPECT_EQ(200 * 30, none.Count(kBack));
}

TEST_F(ProgressExFixture, WindowRangeBackgroundHeightAndStatusText) {
    ControlHost host;
    ASSERT_TRUE(host.Open());
    CFont font;
    font.CreatePointFont(90, L"Tahoma");
    // The font is set on the host before the bar is subclassed, and GetFontEx is expected to give
    // back this same object.
    host.fontAnswer = &font;
    ZuProgressCtrlEx bar;
    ASSERT_TRUE(bar.SubclassWindow(host.Child(PROGRESS_CLASSW, 0, 10, 10, 200, 30)));
    // The three-value form also sets the control's range, from 0 to the last value.
    bar.SetTrickRange(650, 700, 800);
    EXPECT_TRUE(bar.IsCapacityMode());
    int lower = -1, upper = -1;
    bar.GetRange(lower, upper);
    EXPECT_EQ(0, lower);
    EXPECT_EQ(800, upper);
    bar.SetTrickRange(0, 100);
    EXPECT_FALSE(bar.IsCapacityMode());
    EXPECT_EQ(&font, bar.GetFontEx());

    CBitmap back;
    MakeSolidBitmap(back, 300, 22, RGB(40, 40, 40));
    bar.SetBackgroundBitmap(&back);
    CRect rect;
    bar.GetClientRect(&rect);
    // The bar takes its height from the bitmap, 30 down to 22, but keeps its own width of 200
    // although the bitmap is 300 wide.
    EXPECT_EQ(CSize(200, 22), rect.Size());

    bar.SetForegroundBitmap(NULL);
    bar.SetTextColor(RGB(255, 0, 0));
    bar.SetTextOffset(120, 4);
    bar.SetStatusText(L"Busy");
    Surface s(200, 22);
    bar.SendMessage(WM_PRINTCLIENT, (WPARAM)s.DC()->m_hDC, PRF_CLIENT);
    CRect text = s.Bounds(RGB(255, 0, 0));
    EXPECT_GE(text.left, 120);
    EXPECT_GE(text.top, 4);
    // Column 60 is well left of the text offset of 120, so no letter can cover the bitmap there.
    EXPECT_EQ(RGB(40, 40, 40), s.At(60, 11)) << "the background bitmap, nine-part by default";
}

TEST_F(ProgressExFixture, SkinSectionChoosesTheBackgroundMode) {
    ScratchDir dir;
    CString ini = dir.File(L"skin.ini");
    ASSERT_TRUE(WriteFileBytes(ini, "[Main]\nName=T\n[Tiled]\nBgMode=2\n[Hidden]\nBgMode=5\n"));
    // The path is set through the class, not through an object, so it outlasts this test unless it
    // is replaced at the end.
    ZuSkinInfo::InitINIFile(ini);
    ZuSkinInfo info;
    CBitmap back;
    MakeBitmap(back, 8, 8, [](int x, int) { return x < 4 ? RGB(0, 0, 255) : RGB(0, 255, 255); });
    m_bar.SetForegroundBitmap(NULL);
    m_bar.SetBackgroundBitmap(&back);
    m_bar.SetSkinInfo(&info, L"Tiled", 1, 0);
    Surface tiled(40, 8);
    Paint(tiled, 0, 100, 0);
    EXPECT_EQ(RGB(0, 0, 255), tiled.At(9, 3)) << "repeated every 8 pixels";
    EXPECT_EQ(RGB(0, 255, 255), tiled.At(13, 3));
    m_bar.SetSkinInfo(&info, L"Hidden", 1, 0);
    Surface hidden(40, 8);
    Paint(hidden, 0, 100, 0);
    // With BgMode 5 the bitmap is still set but not painted, which leaves the plain background
    // colour on all 320 pixels.
    EXPECT_EQ(40 * 8, hidden.Count(kBack));
    ZuSkinInfo::InitINIFile(L"");
}

}  // namespace
