// The list header: background, separators, centred captions, column images, hidden
// captions (no resizing), background bitmaps whatever their margins, properties, the
// tree column's divider double click, the column tips and owner-drawn columns.
#include <ZuHeaderCtrl.h>
#include <ZuListCtrl.h>
#include <gtest/gtest.h>
#include "TestSupport.h"
#include <vector>

namespace {

// Sends messages to the header of a live three-column list and checks the pixels, return values
// and fields that result. Before a test body runs, the fixture creates a popup host, the list
// inside it and a set of header colours. Paint makes the header draw into an off-screen Surface,
// and Item supplies column rectangles from the header itself, so samples follow the real layout.
// The five colours differ from one another, so a counted colour points to one part of the drawing.
// Windows live for one test, and bitmaps or image lists local to a test are detached from the
// header before it ends.
const COLORREF kFace = RGB(30, 60, 90);
const COLORREF kLight = RGB(250, 240, 230);
const COLORREF kShadow = RGB(5, 10, 15);
const COLORREF kCaption = RGB(255, 255, 0);
const COLORREF kImage = RGB(0, 255, 128);

class HeaderFixture : public ::testing::Test {
protected:
    // A failed ASSERT in SetUp makes gtest skip the test body, so tests can rely on valid windows.
    // The columns cover x = 0 to 150, 150 to 240 and 240 to 360; the rest of the 580-pixel header
    // belongs to no column, which the hit test at x = 575 depends on.
    void SetUp() override {
        ASSERT_TRUE(parent.CreateEx(0, NULL, L"header host", WS_POPUP | WS_VISIBLE, 10, 10, 600, 300, NULL, NULL));
        ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT, CRect(0, 0, 580, 280), &parent, 5));
        list.InsertColumn(0, L"First", LVCFMT_LEFT, 150);
        list.InsertColumn(1, L"A caption much too long for its narrow column", LVCFMT_LEFT, 90);
        list.InsertColumn(2, L"Third", LVCFMT_RIGHT, 120);
        // Light comes first, then shadow, then face; swapping two of them breaks the separator and
        // frame checks. The caption colour fills both remaining arguments.
        header().SetColor(kLight, kShadow, kFace, kCaption, kCaption);
        ASSERT_TRUE(header().GetSafeHwnd());
    }
    void TearDown() override {
        // The child window goes before its parent, while both C++ objects still exist.
        list.DestroyWindow();
        parent.DestroyWindow();
    }
    ZuHeaderCtrl& header() { return list.m_HeaderCtrl; }
    // WM_PRINTCLIENT draws synchronously into the given device context, so the result does not
    // depend on invalid regions or on other windows covering the host.
    void Paint(Surface& surface) {
        header().SendMessage(WM_PRINTCLIENT, (WPARAM)surface.DC()->GetSafeHdc(), PRF_CLIENT);
    }
    // The rectangle is in header client coordinates with an exclusive right edge. Paint draws from
    // the same origin, so it can be used on a Surface unchanged.
    CRect Item(int i) {
        CRect rect;
        header().GetItemRect(i, &rect);
        return rect;
    }
    int CountIn(Surface& s, const CRect& r, COLORREF colour) { return s.CountIn(r, colour); }
    CWnd parent;
    ZuListCtrl list;
};

}  // namespace

TEST_F(HeaderFixture, PaintsFaceSeparatorsAndCentredCaptions) {
    Surface surface(580, 40);
    Paint(surface);
    const CRect first = Item(0);
    // Three pixels in from the corner lies inside the frame, where the plain face shows.
    EXPECT_EQ(kFace, surface.At(first.left + 3, first.top + 3));
    // The right edge is exclusive, so the separator starts on the first pixel after the column:
    // shadow at x = 150 and light at x = 151 for a first column of 0 to 150.
    EXPECT_EQ(kShadow, surface.At(first.right, first.CenterPoint().y));
    EXPECT_EQ(kLight, surface.At(first.right + 1, first.CenterPoint().y));
    EXPECT_EQ(kLight, surface.At(first.left + 10, 0));  // the frame's top-left edge
    // The caption is centred, even in a left-aligned column.
    CRect text(0, 0, 0, 0);
    // Grows a bounding box around the caption pixels. An empty box is replaced by the first pixel
    // found, because a union with (0, 0, 0, 0) must not decide the result. Two columns at either
    // side are skipped to keep the edges out.
    for (int y = first.top; y < first.bottom; ++y)
        for (int x = first.left + 2; x < first.right - 2; ++x)
            if (surface.At(x, y) == kCaption) text.UnionRect(text.IsRectEmpty() ? CRect(x, y, x + 1, y + 1) : text, CRect(x, y, x + 1, y + 1));
    ASSERT_FALSE(text.IsRectEmpty());
    // Glyph bounds are rarely symmetric, hence the tolerance of 3 pixels.
    EXPECT_NEAR(first.CenterPoint().x, text.CenterPoint().x, 3);
    // A caption that does not fit fills its column up to the spacing, and no further.
    const CRect second = Item(1);
    // The spacing is 6 pixels a side. For a column from 150 to 240, x = 150 to 155 and 234 to 239
    // stay free of text, while 156 to 161 must hold some.
    EXPECT_EQ(0, CountIn(surface, CRect(second.left, 0, second.left + 6, second.bottom), kCaption));
    EXPECT_EQ(0, CountIn(surface, CRect(second.right - 6, 0, second.right, second.bottom), kCaption));
    EXPECT_GT(CountIn(surface, CRect(second.left + 6, 0, second.left + 12, second.bottom), kCaption), 0);
    EXPECT_GT(CountIn(surface, second, kCaption), 10);
}

TEST_F(HeaderFixture, ImageZeroIsNeverDrawn) {
    CImageList images;
    ASSERT_TRUE(images.Create(12, 12, ILC_COLOR24, 3, 1));
    CClientDC screen(NULL);
    // The three images look alike, so a count of kImage shows whether an image was drawn, not
    // which one.
    for (int i = 0; i < 3; ++i) {
        CBitmap bitmap;
        bitmap.CreateCompatibleBitmap(&screen, 12, 12);
        CDC dc;
        dc.CreateCompatibleDC(&screen);
        CBitmap* old = dc.SelectObject(&bitmap);
        dc.FillSolidRect(0, 0, 12, 12, kImage);
        // The bitmap must leave the device context before Add, since an image list cannot take a
        // bitmap that is still selected.
        dc.SelectObject(old);
        images.Add(&bitmap, (CBitmap*)NULL);
    }
    header().SetImageList(&images);
    EXPECT_EQ(CSize(12, 12), header().m_sizeImage);
    // Column 0 gets image 0 and column 2 gets image 2; the list passes both on to its header.
    list.SetHeaderCheckedState(0, 0);
    list.SetHeaderCheckedState(2, 2);
    Surface surface(580, 40);
    Paint(surface);
    EXPECT_EQ(0, CountIn(surface, Item(0), kImage));
    // 12 x 12 = 144 pixels: the image is drawn once, in full, with no caption over it.
    EXPECT_EQ(144, CountIn(surface, Item(2), kImage));
    // Detaches the image list before the local object is destroyed at the end of the test.
    header().SetImageList(NULL);
}

TEST_F(HeaderFixture, HiddenCaptionsShowOnlyTheBackgroundAndRefuseResizing) {
    header().ShowCaption(FALSE, TRUE);
    Surface surface(580, 40);
    Paint(surface);
    EXPECT_EQ(0, surface.Count(kCaption));
    // Without shadow pixels there are no separators either, so hiding captions removes more than
    // the text.
    EXPECT_EQ(0, surface.Count(kShadow));
    // Imitates the notification a header sends its parent when a divider drag begins. A nonzero
    // answer from the parent refuses the drag.
    NMHEADERW track = {{header().m_hWnd, 0, HDN_BEGINTRACKW}, 0, 0};
    EXPECT_EQ(1, list.SendMessage(WM_NOTIFY, 0, (LPARAM)&track));
    // TRUE from WM_SETCURSOR ends the processing, so the default handler does not put up its
    // resize cursor.
    EXPECT_TRUE(header().SendMessage(WM_SETCURSOR, (WPARAM)header().m_hWnd, MAKELPARAM(HTCLIENT, WM_MOUSEMOVE)));
    header().ShowCaption(TRUE, TRUE);
    // The same notification is let through once captions are back, so the refusal depends on the
    // caption state alone.
    EXPECT_EQ(0, list.SendMessage(WM_NOTIFY, 0, (LPARAM)&track));
}

TEST_F(HeaderFixture, BackgroundBitmapsEndWhateverTheirMargins) {
    CClientDC screen(NULL);
    CBitmap bitmap;
    // A width of 7 does not divide 580: 82 tiles cover 574 pixels and leave 6, so tiling has to
    // cope with a partial last tile.
    bitmap.CreateCompatibleBitmap(&screen, 7, 10);
    {
        CDC dc;
        dc.CreateCompatibleDC(&screen);
        CBitmap* old = dc.SelectObject(&bitmap);
        dc.FillSolidRect(0, 0, 7, 10, RGB(1, 200, 3));
        dc.SelectObject(old);
    }
    header().SetBackground(&bitmap);
    // The stretch cases use margins that fit the 10 rows of the bitmap (2 + 2), that exceed them
    // together (10 + 10 = 20) and that exceed them from the top alone (30). Painting must return
    // and still show the bitmap. Mode 1 must show none of it.
    struct Case {
        int mode, top, bottom;
    } cases[] = {{ZUHEADER_BG_TILE, 0, 0}, {ZUHEADER_BG_STRETCH, 2, 2}, {ZUHEADER_BG_STRETCH, 10, 10},
                 {ZUHEADER_BG_STRETCH, 30, 0}, {1, 0, 0}};
    for (const Case& c : cases) {
        header().SetBgMode(c.mode);
        header().SetVerticalMargin(c.top, c.bottom);
        Surface surface(580, 40);
        Paint(surface);
        if (c.mode == 1)
            EXPECT_EQ(0, surface.Count(RGB(1, 200, 3)));
        else
            EXPECT_GT(surface.Count(RGB(1, 200, 3)), 100) << c.mode << " " << c.top;
    }
    CBitmap empty;  // a bitmap object without a bitmap paints the face
    header().SetBackground(&empty);
    Surface surface(580, 40);
    Paint(surface);
    EXPECT_EQ(kFace, surface.At(3, 3));
    // Drops the background while the local bitmap objects still exist.
    header().SetBackground(NULL);
}

TEST_F(HeaderFixture, PropertiesAndTipTexts) {
    EXPECT_TRUE(header().ModifyProperty(1, 9));
    EXPECT_EQ(9, header().GetSpacing());
    // The low word becomes cx and the high word cy, so MAKELPARAM(3, 4) reads back as the size (3,
    // 4).
    EXPECT_TRUE(header().ModifyProperty(2, MAKELPARAM(3, 4)));
    EXPECT_EQ(CSize(3, 4), header().m_sizeProperty2);
    EXPECT_TRUE(header().ModifyProperty(3, 1));
    EXPECT_TRUE(header().m_bWidenLayout);
    // An unknown property number is refused with FALSE.
    EXPECT_FALSE(header().ModifyProperty(5, 1));
    EXPECT_EQ(0, header().SetItemTipText(1, L"second"));
    // Index 7 lies past the three columns. The text is not kept, and reading it back gives an
    // empty string, as for column 2, which has no tip.
    header().SetItemTipText(7, L"beyond");
    EXPECT_EQ(CString(L"second"), header().GetTipText(1));
    EXPECT_EQ(CString(), header().GetTipText(7));
    EXPECT_EQ(CString(), header().GetTipText(2));
    EXPECT_EQ(1, header().HitTest(Item(1).CenterPoint()));
    EXPECT_EQ(-1, header().HitTest(CPoint(575, 5)));
}

TEST_F(HeaderFixture, TipsFollowColumnsAndTimeOut) {
    header().CreateToolTip(&list);
    header().EnableShowTip(TRUE);
    header().SetItemTipText(0, L"first tip");
    header().SetItemTipText(2, L"third tip");
    const CPoint over0 = Item(0).CenterPoint(), over2 = Item(2).CenterPoint();
    // A move with no button down records the column under the pointer, which is the state the
    // later steps follow.
    header().SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(over0.x, over0.y));
    EXPECT_EQ(0, header().m_nLastTipItem);
    // Sends the timer message directly instead of waiting for it.
    header().SendMessage(WM_TIMER, 100, 0);
    EXPECT_EQ(0, header().m_nLastTipItem);  // kept: no tip again on the same column
    header().SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(over2.x, over2.y));
    EXPECT_EQ(-1, header().m_nLastTipItem);  // a button down hides and forgets
    header().SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(over2.x, over2.y));
    EXPECT_EQ(2, header().m_nLastTipItem);
    header().SendMessage(WM_MOUSELEAVE, 0, 0);
    EXPECT_EQ(-1, header().m_nLastTipItem);
}

TEST_F(HeaderFixture, DividerDoubleClickWidensTheTreeColumn) {
    list.InsertItem(0, L"a short name");
    list.SetTreeSubItem(1);
    // Measures the plain automatic width first and then sets the column back to 90, so the double
    // click has something to change.
    list.SetColumnWidth(1, LVSCW_AUTOSIZE);
    const int autoWidth = list.GetColumnWidth(1);
    list.SetColumnWidth(1, 90);
    const CRect second = Item(1);
    // The right edge of the column is its divider. The tree column ends up 64 pixels wider than
    // the automatic width.
    header().SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(second.right, second.CenterPoint().y));
    EXPECT_EQ(autoWidth + 64, list.GetColumnWidth(1));
    list.SetColumnWidth(0, 150);
    const CRect first = Item(0);
    header().SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(first.right, first.CenterPoint().y));
    // A column that is not the tree column does not simply gain the 64 pixels.
    EXPECT_NE(150 + 64, list.GetColumnWidth(0));
    // A double click off the dividers changes nothing.
    const int width = list.GetColumnWidth(2);
    header().SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(Item(2).CenterPoint().x, 5));
    EXPECT_EQ(width, list.GetColumnWidth(2));
}

namespace {

// Records what owner-drawn columns are handed.
class OwnerDrawnHeader : public ZuHeaderCtrl {
public:
    using ZuHeaderCtrl::DrawItem;
    std::vector<DRAWITEMSTRUCT> drawn;
    // Copies the structure, because the pointer need not stay valid after the call.
    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override { drawn.push_back(*lpDrawItemStruct); }
};

}  // namespace

TEST_F(HeaderFixture, OwnerDrawnColumnsAreHandedTheirDrawItemStruct) {
    OwnerDrawnHeader header;  // a header of its own beside the list's
    ASSERT_TRUE(header.Create(WS_CHILD | WS_VISIBLE | HDS_HORZ, CRect(0, 250, 300, 274), &parent, 7));
    // The mask names the valid fields, and 100 is the width. The same structure is reused for both
    // items, with text and format replaced in between.
    HDITEMW item = {HDI_TEXT | HDI_FORMAT | HDI_WIDTH, 100};
    item.pszText = (LPWSTR)L"plain";
    item.fmt = HDF_STRING | HDF_CENTER;
    header.InsertItem(0, &item);
    item.pszText = (LPWSTR)L"own";
    item.fmt = HDF_OWNERDRAW;
    header.InsertItem(1, &item);
    Surface surface(300, 24);
    header.SendMessage(WM_PRINTCLIENT, (WPARAM)surface.DC()->GetSafeHdc(), PRF_CLIENT);
    // The plain column is drawn by the header itself and must not reach DrawItem.
    ASSERT_EQ(1u, header.drawn.size());
    const DRAWITEMSTRUCT& dis = header.drawn[0];
    EXPECT_EQ(4u, dis.CtlType);
    EXPECT_EQ(7u, dis.CtlID);
    EXPECT_EQ(1u, dis.itemID);
    EXPECT_EQ((UINT)ODA_DRAWENTIRE, dis.itemAction);
    EXPECT_EQ(header.m_hWnd, dis.hwndItem);
    // The handler gets the very device context that came with WM_PRINTCLIENT, so owner-drawn
    // output lands in the same picture.
    EXPECT_EQ(surface.DC()->GetSafeHdc(), dis.hDC);
    CRect second;
    header.GetItemRect(1, &second);
    EXPECT_EQ(second, CRect(dis.rcItem));
    header.DestroyWindow();
}
