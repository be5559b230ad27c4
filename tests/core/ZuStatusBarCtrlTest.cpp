// Status bars: the plain bar's text over its picture, and the extended bar's fill,
// tiles, text items, slot bounds and the second house style.
#include <ZuStatusBarCtrl.h>
#include <ZuStatusBarCtrlEx.h>
#include <ZuSkinMgr.h>
#include <gtest/gtest.h>
#include "TestSupport.h"

namespace {

// These colours identify parts by exact value: kPicture the bitmap, kBack and kFore the empty and
// filled area, kLight and kDark the left and right edge of a chunk. They must stay distinct for
// the pixel checks to mean anything.
const COLORREF kPicture = RGB(200, 40, 40);
const COLORREF kBack = RGB(10, 20, 30), kFore = RGB(40, 160, 220);
const COLORREF kLight = RGB(250, 250, 200), kDark = RGB(60, 60, 0);

class StatusBarFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_parent.CreateEx(0, NULL, L"bars", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 400, 200, NULL,
                                      NULL));
        ASSERT_TRUE(WriteFileBytes(m_dir.File(L"bar.bmp"), Bmp24File(8, 21, [](int, int) { return kPicture; })));
    }
    // The style flag is a static shared by all bars. It is reset here because the last test
    // switches it on and would otherwise change the painting in whatever runs next.
    void TearDown() override { ZuSkinMgr::m_bForOstrel = 0; }
    // A template lets the plain and the extended bar share one helper without relying on a common
    // base, since all it needs is the same Create call.
    template <class Bar>
    void Create(Bar& bar, int width, int height) {
        ASSERT_TRUE(bar.Create(L"status bar", WS_CHILD | WS_VISIBLE, CRect(0, 0, width, height), &m_parent, 0xFFFF));
    }
    void Colours(ZuStatusBarCtrlEx& bar) {
        bar.SetBgColor(kBack);
        bar.SetForeColor(kFore);
        bar.m_crHighlight = kLight;
        bar.m_crShadow = kDark;
    }
    CWnd m_parent;
    ScratchDir m_dir;
};

}  // namespace

TEST_F(StatusBarFixture, PlainBarDrawsItsTextOverThePicture) {
    ZuStatusBarCtrl bar;
    Create(bar, 300, 21);
    // The picture is just 8 pixels wide. Stretching spreads it over all 300, so the checks at (2,
    // 2) and (299, 20) both find its colour.
    bar.SetBgMode(ZPM_STRETCH);
    ASSERT_TRUE(bar.SetPictureFile(m_dir.File(L"bar.bmp")));
    bar.SetWindowText(L"Ready");
    EXPECT_EQ(CString(L"Ready"), bar.GetText());
    CString window;
    bar.GetWindowText(window);
    // The bar keeps its text apart from the native window text, which still holds the caption
    // given at creation. GetText is the way to read what is shown.
    EXPECT_EQ(CString(L"status bar"), window);

    Surface s(300, 21);
    bar.SendMessage(WM_PRINTCLIENT, (WPARAM)s.DC()->GetSafeHdc(), PRF_CLIENT);
    EXPECT_EQ(kPicture, s.At(2, 2));
    EXPECT_EQ(kPicture, s.At(299, 20));
    CRect text = s.Bounds(RGB(0, 0, 0));
    ASSERT_FALSE(text.IsRectEmpty());
    EXPECT_GE(text.left, 5);
    EXPECT_LE(text.left, 7);
    // The sum of top and bottom is twice the centre, which avoids halves: for a height of 21 it
    // should be near 21. A limit of 3 allows the centre to be off by 1.5 pixels.
    EXPECT_LE(abs((text.top + text.bottom) - 21), 3) << "centred vertically";
}

TEST_F(StatusBarFixture, ChunksFillTheDonePart) {
    ZuStatusBarCtrlEx bar;
    Create(bar, 200, 20);
    Colours(bar);
    // With no text items nothing is drawn over the fill, so the pixels in the middle row belong to
    // the chunks or the background.
    bar.SetTotalTextCount(0);
    bar.SetRange(0, 100);
    bar.SetPos(50);
    // The full fill for a width of 200 is 196, as the check for position 100 shows, and half of
    // that is 98.
    EXPECT_EQ(98, bar.FillWidth(200));
    Surface s(200, 20);
    bar.DoPaint(s.DC(), CRect(0, 0, 200, 20));
    // Chunks are 18 pixels apart, starting at 1: 1, 19, 37, 55, 73, 91. The one at 91 starts
    // inside the fill of 98 and is drawn whole, so its dark edge falls on 91 + 17 = 108. The next
    // would start at 109, past the fill, and is not drawn.
    for (int x : {1, 19, 37, 55, 73, 91}) {
        EXPECT_EQ(kLight, s.At(x, 10)) << x;
        EXPECT_EQ(kFore, s.At(x + 5, 10)) << x;
    }
    EXPECT_EQ(kDark, s.At(108, 10)) << "the last chunk reaches beyond the fill";
    EXPECT_EQ(kBack, s.At(109, 10));
    EXPECT_EQ(kBack, s.At(150, 10));

    bar.SetPos(100);
    EXPECT_EQ(196, bar.FillWidth(200));
    // Both ends equal give a span of zero. The width has to come out as 0 instead of dividing by
    // that span.
    bar.SetRange(5, 5);
    EXPECT_EQ(0, bar.FillWidth(200));
    Surface empty(200, 20);
    bar.DoPaint(empty.DC(), CRect(0, 0, 200, 20));
    EXPECT_EQ(200 * 20, empty.Count(kBack)) << "an empty range draws no fill";
}

TEST_F(StatusBarFixture, ForegroundTilesStartAtTwoAndAreCentred) {
    ZuStatusBarCtrlEx bar;
    Create(bar, 200, 20);
    Colours(bar);
    bar.SetTotalTextCount(0);
    CBitmap tile;
    {
        CClientDC screen(NULL);
        tile.CreateCompatibleBitmap(&screen, 6, 10);
        CDC dc;
        dc.CreateCompatibleDC(&screen);
        // The guard is declared after the DC and so is destroyed first, which frees the bitmap
        // from the DC before the DC itself goes. The block ends before the bar selects the tile
        // for painting.
        CSelectGuard sel(&dc, &tile);
        dc.FillSolidRect(0, 0, 6, 10, RGB(0, 250, 0));
    }
    bar.SetForegroundBitmap(&tile);
    bar.SetRange(0, 100);
    bar.SetPos(10);  // fill 19: tiles at 2, 8, 14 (the last one reaches 20)
    Surface s(200, 20);
    bar.DoPaint(s.DC(), CRect(0, 0, 200, 20));
    // The 10-pixel tile sits centred in a height of 20 at (20 - 10) / 2 = 5. The third tile starts
    // at 14, inside the fill, and is not clipped at 19, so the right edge is 14 + 6 = 20.
    EXPECT_EQ(CRect(2, 5, 20, 15), s.Bounds(RGB(0, 250, 0)));
}

TEST_F(StatusBarFixture, TextItemsAdvanceByTheDefaultFontWidth) {
    ZuStatusBarCtrlEx bar;
    Create(bar, 400, 20);
    Colours(bar);
    bar.SetTotalTextCount(3);
    const COLORREF first = RGB(250, 0, 0), second = RGB(0, 0, 250);
    ASSERT_TRUE(bar.SetText(0, L"WWWWWWWWWW", FALSE, FALSE, first));
    // An empty item between the two visible ones shows that it takes up no width: the third item
    // has to start where the first one's advance ends.
    ASSERT_TRUE(bar.SetText(1, L"", FALSE));
    ASSERT_TRUE(bar.SetText(2, L"MM", FALSE, TRUE, second));
    CDC measure;
    measure.CreateCompatibleDC(NULL);  // holds the stock system font
    // The advance is measured in the stock font of a fresh DC, so the test measures in the same
    // way. Measuring in the font of the drawn text could give another width and a wrong
    // expectation for the third item.
    const int w = measure.GetTextExtent(CString(L"WWWWWWWWWW")).cx;
    Surface s(400, 20);
    bar.DoPaint(s.DC(), CRect(0, 0, 400, 20));
    CRect a = s.Bounds(first), b = s.Bounds(second);
    ASSERT_FALSE(a.IsRectEmpty());
    ASSERT_FALSE(b.IsRectEmpty());
    EXPECT_GE(a.left, 5);
    EXPECT_LE(a.left, 7);
    EXPECT_GE(b.left, w);
    EXPECT_LE(b.left, w + 2);

    // Colour -1 is the fore colour.
    bar.SetText(0, L"WWWW", FALSE, FALSE, (COLORREF)-1);
    Surface fore(400, 20);
    bar.DoPaint(fore.DC(), CRect(0, 0, 400, 20));
    EXPECT_GT(fore.Count(kFore), 0);
    // The second call to SetText replaces both the text and the colour of the slot, so nothing in
    // the former colour may remain.
    EXPECT_EQ(0, fore.Count(first));
}

TEST_F(StatusBarFixture, SlotsOutsideTheTablesAreRefusedOrIgnored) {
    ZuStatusBarCtrlEx bar;
    Create(bar, 200, 20);
    EXPECT_EQ(5, bar.GetTotalTextCount());
    bar.SetText(3, L"three");
    // Setting the window text fills slot 0 and empties the others. The text put in slot 3 just
    // before has to be gone afterwards.
    bar.SetWindowText(L"zero");
    EXPECT_EQ(CString(L"zero"), bar.GetText(0));
    for (int i = 1; i < 5; ++i) EXPECT_TRUE(bar.GetText(i).IsEmpty()) << i;

    EXPECT_FALSE(bar.SetText(5, L"x"));
    EXPECT_FALSE(bar.SetText(-1, L"x"));
    // A null text is accepted as long as the slot exists; the calls above were refused because of
    // the index.
    EXPECT_TRUE(bar.SetText(1, NULL));
    EXPECT_FALSE(bar.SetTotalTextCount(-1));
    EXPECT_FALSE(bar.SetTotalTextCount(ZUSTATUSBAR_MAX_ITEMS + 1));
    // Refused counts leave the old one in place, so a caller that ignores the result still has a
    // usable bar.
    EXPECT_EQ(5, bar.GetTotalTextCount());
    ASSERT_TRUE(bar.SetTotalTextCount(ZUSTATUSBAR_MAX_ITEMS));
    // The maximum is a count, so the last usable slot is one below it. The next line uses the
    // count itself as an index and has to be refused.
    EXPECT_TRUE(bar.SetText(ZUSTATUSBAR_MAX_ITEMS - 1, L"last", FALSE, TRUE, RGB(1, 2, 3)));
    EXPECT_FALSE(bar.SetText(ZUSTATUSBAR_MAX_ITEMS, L"beyond", FALSE, TRUE, RGB(1, 2, 3)));

    // The message carries the slot in wParam and the text pointer in lParam. It has no result to
    // test, so the bad slots that follow are ignored, and a null pointer empties the slot.
    bar.SendMessage(WM_STATUSBAR_SETITEMTEXT, 2, (LPARAM)L"two");
    EXPECT_EQ(CString(L"two"), bar.GetText(2));
    bar.SendMessage(WM_STATUSBAR_SETITEMTEXT, (WPARAM)-1, (LPARAM)L"never");
    bar.SendMessage(WM_STATUSBAR_SETITEMTEXT, 5000, (LPARAM)L"never");
    bar.SendMessage(WM_STATUSBAR_SETITEMTEXT, 2, 0);
    EXPECT_TRUE(bar.GetText(2).IsEmpty());

    ASSERT_TRUE(bar.SetTotalTextCount(0));
    bar.SetWindowText(L"only");
    // With a count of zero there is no slot for the text, so setting the window text raises the
    // count to 1 by itself.
    EXPECT_EQ(1, bar.GetTotalTextCount());
    EXPECT_EQ(CString(L"only"), bar.GetText(0));
}

TEST_F(StatusBarFixture, SecondHouseStyleDrawsWhiteTextsAndNoChunks) {
    // The flag is on before the bar is constructed, so construction, colour setting and painting
    // all happen in this style.
    ZuSkinMgr::m_bForOstrel = 1;
    ZuStatusBarCtrlEx bar;
    Create(bar, 200, 20);
    Colours(bar);
    bar.SetRange(0, 100);
    // The position is at the end of the range. In the first style this would fill the bar, so
    // finding no pixel in the chunk colours really is the effect of the flag.
    bar.SetPos(100);
    bar.SetWindowText(L"WWW");  // keeps the items' white
    Surface s(200, 20);
    bar.DoPaint(s.DC(), CRect(0, 0, 200, 20));
    EXPECT_EQ(0, s.Count(kLight));
    EXPECT_EQ(0, s.Count(kFore));
    EXPECT_GT(s.Count(RGB(255, 255, 255)), 0);
}
