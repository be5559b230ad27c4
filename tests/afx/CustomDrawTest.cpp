// What the report list builds on: a list view's custom-draw stages (sub-items included)
// reflected to the control's own class from its parent, a skipped default drawing,
// drag images of an image list, and the list box's item under a point.
#include <afxwin.h>
#include <gtest/gtest.h>
#include "TestSupport.h"
#include <algorithm>
#include <vector>

namespace {

// Paints every sub-item itself in a colour of its column.
class DrawnList : public CListCtrl {
public:
    // Every stage received, in order, so the test can tell whether the sub-item stage arrived at
    // all.
    std::vector<DWORD> stages;

protected:
    // The parent gets the notification and reflects it back here. Each stage is sent only if the
    // one before asked for it: the whole list asks for items, and an item asks for sub-items.
    void OnCustomDraw(NMHDR* pNMHDR, LRESULT* pResult) {
        NMLVCUSTOMDRAW* draw = (NMLVCUSTOMDRAW*)pNMHDR;
        stages.push_back(draw->nmcd.dwDrawStage);
        switch (draw->nmcd.dwDrawStage) {
            case CDDS_PREPAINT: *pResult = CDRF_NOTIFYITEMDRAW; return;
            case CDDS_ITEMPREPAINT: *pResult = CDRF_NOTIFYSUBITEMDRAW; return;
            case CDDS_ITEMPREPAINT | CDDS_SUBITEM: {
                CRect cell;
                GetSubItemRect((int)draw->nmcd.dwItemSpec, draw->iSubItem, LVIR_BOUNDS, cell);
                // The bounds of sub-item 0 cover the whole row, so they are cut to the width of
                // the first column; otherwise its colour would spread over the second.
                if (draw->iSubItem == 0) cell.right = GetColumnWidth(0);
                ::SetBkColor(draw->nmcd.hdc, RGB(10 + 100 * draw->iSubItem, 20, 30));
                ::ExtTextOutW(draw->nmcd.hdc, 0, 0, ETO_OPAQUE, &cell, NULL, 0, NULL);
                *pResult = CDRF_SKIPDEFAULT;
                return;
            }
            default: *pResult = CDRF_DODEFAULT;
        }
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(DrawnList, CListCtrl)
    ON_NOTIFY_REFLECT(NM_CUSTOMDRAW, OnCustomDraw)
END_MESSAGE_MAP()

}  // namespace

TEST(CustomDrawTest, SubItemStagesReachTheListAndReplaceItsDrawing) {
    CWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, NULL, L"custom draw", WS_POPUP | WS_VISIBLE, 0, 0, 300, 200, NULL, NULL));
    DrawnList list;
    ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT, CRect(0, 0, 300, 200), &parent, 1));
    list.InsertColumn(0, L"A", LVCFMT_LEFT, 100);
    list.InsertColumn(1, L"B", LVCFMT_LEFT, 100);
    list.InsertItem(0, L"text");
    Surface surface(300, 200);
    // Makes the list paint into a surface the test can read, whatever is on the display.
    list.SendMessage(WM_PRINTCLIENT, (WPARAM)surface.DC()->GetSafeHdc(), PRF_CLIENT);
    CRect second;
    list.GetSubItemRect(0, 1, LVIR_BOUNDS, second);
    // The red part is 10 + 100 * column: 10 for the first column and 110 for the second.
    EXPECT_EQ(RGB(10, 20, 30), surface.At(5, second.CenterPoint().y));
    EXPECT_EQ(RGB(110, 20, 30), surface.At(second.left + 5, second.CenterPoint().y));
    EXPECT_EQ(RGB(110, 20, 30), surface.At(second.right - 2, second.top + 1));  // no text drawn over it
    EXPECT_NE(std::find(list.stages.begin(), list.stages.end(), (DWORD)(CDDS_ITEMPREPAINT | CDDS_SUBITEM)),
              list.stages.end());
    list.DestroyWindow();
    parent.DestroyWindow();
}

TEST(CustomDrawTest, DragImagesAndListBoxHits) {
    CImageList images;
    ASSERT_TRUE(images.Create(16, 16, ILC_COLOR32 | ILC_MASK, 2, 2));
    // A shared icon belongs to the system and must not be destroyed here; the image list keeps its
    // own copy.
    HICON icon = (HICON)::LoadImageW(NULL, MAKEINTRESOURCEW(32512), IMAGE_ICON, 16, 16, LR_SHARED);
    ASSERT_EQ(0, images.Add(icon));
    // Starts the drag that the static calls below work on, so it comes first and EndDrag last. The
    // negative hot spot puts the image 18 pixels right of the pointer and 22 below it.
    EXPECT_TRUE(images.BeginDrag(0, CPoint(-18, -22)));
    EXPECT_TRUE(CImageList::DragEnter(CWnd::GetDesktopWindow(), CPoint(10, 10)));
    EXPECT_TRUE(CImageList::DragMove(CPoint(20, 20)));
    EXPECT_TRUE(CImageList::DragShowNolock(FALSE));
    EXPECT_TRUE(CImageList::DragLeave(CWnd::GetDesktopWindow()));
    CImageList::EndDrag();

    CWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, NULL, L"list box", WS_POPUP | WS_VISIBLE, 0, 0, 200, 200, NULL, NULL));
    CListBox box;
    ASSERT_TRUE(box.Create(WS_CHILD | WS_VISIBLE | LBS_NOINTEGRALHEIGHT, CRect(0, 0, 200, 200), &parent, 2));
    box.AddString(L"one");
    box.AddString(L"two");
    const int h = box.GetItemHeight(0);
    BOOL outside = TRUE;
    // One and a half rows down is the middle of the second row: with a height of 16, y = 24 lies
    // in 16 to 31. `outside` starts as TRUE, so the call has to write it.
    EXPECT_EQ(1u, box.ItemFromPoint(CPoint(5, h + h / 2), outside));
    EXPECT_FALSE(outside);
    // Five rows down is below the two strings, so the point belongs to no item.
    box.ItemFromPoint(CPoint(5, 5 * h), outside);
    EXPECT_TRUE(outside);
    parent.DestroyWindow();
}
