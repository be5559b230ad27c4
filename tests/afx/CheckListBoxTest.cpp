// CCheckListBox on a real owner-drawn list box: checks and enabling kept beside the
// program's item data, clicks on the box and the space bar in each check style with
// the parent's CLBN_CHKCHANGE, the box drawn before the item, and deletion handing
// the program's data to DeleteItem.
#include <afxwin.h>
#include <gtest/gtest.h>
#include <algorithm>
#include <vector>
#include "TestSupport.h"

namespace {

const UINT IDC_CHECKS = 701;

class RecordingList : public CCheckListBox {
public:
    std::vector<DWORD_PTR> deleted;
    std::vector<DWORD_PTR> drawn;
    void DeleteItem(LPDELETEITEMSTRUCT lpDeleteItemStruct) override { deleted.push_back(lpDeleteItemStruct->itemData); }
    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override {
        drawn.push_back(lpDrawItemStruct->itemData);
        CCheckListBox::DrawItem(lpDrawItemStruct);
    }
};

class ChecksParent : public CWnd {
public:
    int changes = 0;

protected:
    afx_msg void OnCheckChange() { ++changes; }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(ChecksParent, CWnd)
    ON_CLBN_CHKCHANGE(IDC_CHECKS, &ChecksParent::OnCheckChange)
END_MESSAGE_MAP()

struct CheckListBoxTest : public ::testing::Test {
    ChecksParent parent;
    RecordingList list;
    void SetUp() override {
        ASSERT_TRUE(parent.CreateEx(0, NULL, L"checks", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 300, 300, NULL, NULL));
        ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS | LBS_NOTIFY,
                                CRect(10, 10, 250, 250), &parent, IDC_CHECKS));
        for (const wchar_t* text : {L"alpha", L"beta", L"gamma"}) ASSERT_GE(list.AddString(text), 0);
    }
    // A click in the middle of the item's box, or at the middle of its text.
    void Click(int index, bool onBox) {
        CRect item;
        ASSERT_NE(LB_ERR, list.GetItemRect(index, &item));
        CPoint at(onBox ? item.left + 2 + 6 : item.left + 100, item.CenterPoint().y);
        list.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(at.x, at.y));
        list.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(at.x, at.y));
    }
};

TEST_F(CheckListBoxTest, ChecksLiveBesideTheProgramsItemData) {
    EXPECT_TRUE(list.IsKindOf(RUNTIME_CLASS(CCheckListBox)));
    EXPECT_GE(list.GetItemHeight(0), 15);  // room for the box
    EXPECT_EQ(0u, list.GetItemData(1));
    list.SetItemData(1, 0xBEEF);
    list.SetCheck(1, 1);
    list.Enable(2, FALSE);
    EXPECT_EQ(0xBEEFu, list.GetItemData(1));
    EXPECT_EQ(0xBEEF, list.SendMessage(LB_GETITEMDATA, 1, 0));  // raw messages agree
    EXPECT_EQ(1, list.GetCheck(1));
    EXPECT_EQ(0, list.GetCheck(0));
    EXPECT_FALSE(list.IsEnabled(2));
    EXPECT_TRUE(list.IsEnabled(0));
    // Inserting in front moves data and checks with their items.
    ASSERT_EQ(0, list.InsertString(0, L"first"));
    EXPECT_EQ(0xBEEFu, list.GetItemData(2));
    EXPECT_EQ(1, list.GetCheck(2));
    EXPECT_FALSE(list.IsEnabled(3));
    EXPECT_EQ(LB_ERR, list.SendMessage(LB_GETITEMDATA, 99, 0));
    EXPECT_EQ(LB_ERR, list.SetItemData(99, 1));
    list.SetCheck(99, 1);  // no such item: nothing happens
    EXPECT_EQ(0, list.GetCheck(99));
}

TEST_F(CheckListBoxTest, ClicksOnTheBoxChangeChecksByStyle) {
    struct Case {
        UINT style;
        std::vector<int> afterClicks;
    } cases[] = {
        {BS_AUTOCHECKBOX, {1, 0, 1}},
        {BS_AUTO3STATE, {1, 2, 0}},
        {BS_CHECKBOX, {0, 0, 0}},  // the program decides, on CLBN_CHKCHANGE
    };
    for (const Case& c : cases) {
        list.SetCheckStyle(c.style);
        list.SetCheck(0, 0);
        parent.changes = 0;
        for (size_t i = 0; i < c.afterClicks.size(); ++i) {
            Click(0, true);
            EXPECT_EQ(c.afterClicks[i], list.GetCheck(0)) << "style " << c.style << " click " << i;
        }
        EXPECT_EQ(3, parent.changes) << "style " << c.style;
    }
    list.SetCheckStyle(BS_AUTOCHECKBOX);
    parent.changes = 0;
    Click(1, false);  // on the text: selects, does not check
    EXPECT_EQ(0, list.GetCheck(1));
    EXPECT_EQ(1, list.GetCurSel());
    list.Enable(2, FALSE);
    Click(2, true);  // a disabled item keeps its check
    EXPECT_EQ(0, list.GetCheck(2));
    EXPECT_EQ(0, parent.changes);
}

TEST_F(CheckListBoxTest, SpaceBarChecksTheCaretItem) {
    list.SetCurSel(1);
    list.SendMessage(WM_KEYDOWN, VK_SPACE, 0);
    list.SendMessage(WM_CHAR, L' ', 0);
    EXPECT_EQ(1, list.GetCheck(1));
    EXPECT_EQ(1, parent.changes);
    EXPECT_EQ(1, list.GetCurSel());  // the space did not search for an item
}

TEST_F(CheckListBoxTest, BoxIsDrawnBeforeTheItemAndDrawItemGetsTheRest) {
    list.SetItemData(0, 77);
    list.SetCheck(0, 1);
    CRect item;
    list.GetItemRect(0, &item);
    Surface surface(item.Width(), item.Height(), RGB(0xAB, 0xCD, 0xEF));
    DRAWITEMSTRUCT dis = {ODT_LISTBOX, IDC_CHECKS, 0, ODA_DRAWENTIRE, 0, list.m_hWnd, surface.DC()->GetSafeHdc(),
                          CRect(0, 0, item.Width(), item.Height()), 0};
    // What the list box sends: the data the control itself holds, not the program's.
    dis.itemData = (ULONG_PTR)list.DefWindowProc(LB_GETITEMDATA, 0, 0);
    list.drawn.clear();
    parent.SendMessage(WM_DRAWITEM, IDC_CHECKS, (LPARAM)&dis);
    ASSERT_EQ(1u, list.drawn.size());
    EXPECT_EQ(77u, list.drawn[0]);
    // A checked box has its mark: dark pixels inside the box, none of the fill left.
    CRect box(2, (item.Height() - 13) / 2, 15, (item.Height() - 13) / 2 + 13);
    EXPECT_EQ(0, surface.CountIn(box, RGB(0xAB, 0xCD, 0xEF)));
    EXPECT_GT(surface.CountIn(box, GetSysColor(COLOR_WINDOWTEXT)) + surface.CountIn(box, RGB(0, 0, 0)), 5);
    // Unchecked, the inside of the box is plain.
    list.SetCheck(0, 0);
    dis.itemData = (ULONG_PTR)list.DefWindowProc(LB_GETITEMDATA, 0, 0);
    parent.SendMessage(WM_DRAWITEM, IDC_CHECKS, (LPARAM)&dis);
    CRect inside(box.left + 3, box.top + 3, box.right - 3, box.bottom - 3);
    EXPECT_EQ(0, surface.CountIn(inside, GetSysColor(COLOR_WINDOWTEXT)));
}

TEST_F(CheckListBoxTest, DeletingItemsHandsTheProgramsDataToDeleteItem) {
    list.SetItemData(0, 10);
    list.SetItemData(1, 11);
    list.SetItemData(2, 12);
    list.DeleteString(1);
    EXPECT_EQ((std::vector<DWORD_PTR>{11}), list.deleted);
    list.ResetContent();
    ASSERT_EQ(3u, list.deleted.size());
    std::sort(list.deleted.begin() + 1, list.deleted.end());  // the order of a reset is the system's
    EXPECT_EQ((std::vector<DWORD_PTR>{11, 10, 12}), list.deleted);
    list.AddString(L"last");
    list.SetItemData(0, 13);
    list.DestroyWindow();
    EXPECT_EQ(4u, list.deleted.size());
    EXPECT_EQ(13u, list.deleted.back());
}

}  // namespace
