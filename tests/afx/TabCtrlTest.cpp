// CTabCtrl on a real tab control: the insertion forms, items, selection and focus,
// geometry, and the selection notifications a click sends to the parent's map.
#include <afxcmn.h>
#include <gtest/gtest.h>
#include <algorithm>
#include <vector>

namespace {

// Drives a live tab control inside a real parent window and checks what it reports. The fixture
// creates the parent, then the control as its child, and last gives the parent a pointer to the
// control, because the parent's handlers read the selection through it. The message map answers
// for this one control id, so the extra controls made in single tests take higher ids and leave
// the parent's record alone. Clicks are sent as synchronous messages, so the handlers have already
// run when a test reads the record.
const UINT IDC_TABS = 401;

class TabParent : public CWnd {
public:
    std::vector<int> changes;  // the selection seen by TCN_SELCHANGING (-1 - sel) and TCN_SELCHANGE
    // Becomes the answer to TCN_SELCHANGING; nonzero there keeps the old selection.
    bool veto = false;
    // SetUp fills this once the control exists; both handlers dereference it.
    CTabCtrl* tabs = nullptr;  // borrowed

protected:
    afx_msg void OnSelChanging(NMHDR*, LRESULT* pResult) {
        // The mapping keeps the two kinds of entry apart: selection 0 is stored as -1 and
        // selection 2 as -3, while a completed change is stored as the plain index.
        changes.push_back(-1 - tabs->GetCurSel());
        *pResult = veto;
    }
    afx_msg void OnSelChange(NMHDR*, LRESULT* pResult) {
        changes.push_back(tabs->GetCurSel());
        *pResult = 0;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(TabParent, CWnd)
    ON_NOTIFY(TCN_SELCHANGING, IDC_TABS, &TabParent::OnSelChanging)
    ON_NOTIFY(TCN_SELCHANGE, IDC_TABS, OnSelChange)
END_MESSAGE_MAP()

struct TabCtrlTest : public ::testing::Test {
    TabParent parent;
    // Declared after the parent, so it is destroyed first, while its parent window still exists.
    CTabCtrl tabs;
    void SetUp() override {
        ASSERT_TRUE(parent.CreateEx(0, NULL, L"tabs", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 400, 300, NULL, NULL));
        ASSERT_TRUE(tabs.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 380, 250), &parent, IDC_TABS));
        parent.tabs = &tabs;
    }
    // The control copies the caption into the local buffer. The buffer starts zeroed, so a failed
    // GetItem reads as empty text, and captions past 63 characters would be cut.
    CString TextOf(int nItem) {
        wchar_t buf[64] = {0};
        TCITEM item = {};
        item.mask = TCIF_TEXT;
        item.pszText = buf;
        item.cchTextMax = 64;
        tabs.GetItem(nItem, &item);
        return buf;
    }
    // GetItemRect and the mouse messages both use the control's client coordinates, so the centre
    // needs no conversion. The function returns void because ASSERT_TRUE does.
    void Click(int nItem) {
        CRect rc;
        ASSERT_TRUE(tabs.GetItemRect(nItem, &rc));
        LPARAM at = MAKELPARAM(rc.CenterPoint().x, rc.CenterPoint().y);
        tabs.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, at);
        tabs.SendMessage(WM_LBUTTONUP, 0, at);
    }
};

TEST_F(TabCtrlTest, InsertFormsItemsAndRemoval) {
    EXPECT_TRUE(tabs.IsKindOf(RUNTIME_CLASS(CTabCtrl)));
    EXPECT_EQ(tabs.InsertItem(0, L"General"), 0);
    EXPECT_EQ(tabs.InsertItem(1, L"Advanced", 3), 1);
    // The mask names text and parameter only, so the image argument 0 is ignored and 77 becomes
    // the item's lParam.
    EXPECT_EQ(tabs.InsertItem(TCIF_TEXT | TCIF_PARAM, 2, L"About", 0, 77), 2);
    TCITEM first = {};
    first.mask = TCIF_TEXT;
    first.pszText = (LPWSTR)L"Start";
    // Inserting at 0 moves the others up: General to 1, Advanced to 2, About to 3.
    EXPECT_EQ(tabs.InsertItem(0, &first), 0);
    EXPECT_EQ(tabs.GetItemCount(), 4);
    EXPECT_EQ(TextOf(0), CString(L"Start"));
    EXPECT_EQ(TextOf(3), CString(L"About"));

    TCITEM item = {};
    item.mask = TCIF_IMAGE | TCIF_PARAM;
    ASSERT_TRUE(tabs.GetItem(2, &item));
    EXPECT_EQ(item.iImage, 3);
    ASSERT_TRUE(tabs.GetItem(3, &item));
    EXPECT_EQ(item.lParam, 77);
    // Narrowing the mask to text makes SetItem change the caption alone.
    item.mask = TCIF_TEXT;
    item.pszText = (LPWSTR)L"Info";
    EXPECT_TRUE(tabs.SetItem(3, &item));
    EXPECT_EQ(TextOf(3), CString(L"Info"));

    EXPECT_TRUE(tabs.HighlightItem(1));
    EXPECT_EQ(tabs.GetItemState(1, TCIS_HIGHLIGHTED), (DWORD)TCIS_HIGHLIGHTED);
    EXPECT_TRUE(tabs.HighlightItem(1, FALSE));
    EXPECT_EQ(tabs.GetItemState(1, TCIS_HIGHLIGHTED), 0u);

    EXPECT_TRUE(tabs.DeleteItem(0));
    EXPECT_EQ(TextOf(0), CString(L"General"));
    EXPECT_TRUE(tabs.DeleteAllItems());
    EXPECT_EQ(tabs.GetItemCount(), 0);
}

TEST_F(TabCtrlTest, SelectionFocusAndGeometry) {
    for (const wchar_t* name : {L"One", L"Two", L"Three"}) tabs.InsertItem(tabs.GetItemCount(), name);
    // The first tab inserted into an empty control becomes the selected one.
    EXPECT_EQ(tabs.GetCurSel(), 0);
    EXPECT_EQ(tabs.SetCurSel(2), 0);  // the previous selection
    EXPECT_EQ(tabs.GetCurSel(), 2);
    EXPECT_EQ(tabs.SetCurSel(7), -1);
    tabs.SetCurFocus(1);
    EXPECT_EQ(tabs.GetCurFocus(), 1);

    CRect rc;
    ASSERT_TRUE(tabs.GetItemRect(1, &rc));
    TCHITTESTINFO hit = {rc.CenterPoint(), 0};
    EXPECT_EQ(tabs.HitTest(&hit), 1);
    EXPECT_TRUE(hit.flags & TCHT_ONITEM);
    hit.pt = CPoint(5, 200);
    EXPECT_EQ(tabs.HitTest(&hit), -1);
    EXPECT_EQ(tabs.GetRowCount(), 1);

    CRect window(0, 0, 380, 250), display = window;
    // FALSE turns a window rectangle into the display area under the tabs; TRUE below does the
    // reverse, so the round trip must restore the start.
    tabs.AdjustRect(FALSE, &display);
    EXPECT_GT(display.top, window.top + rc.Height() / 2);  // below the tabs
    EXPECT_TRUE(window.PtInRect(display.TopLeft()));
    tabs.AdjustRect(TRUE, &display);
    EXPECT_EQ(display, window);

    CTabCtrl fixed;
    ASSERT_TRUE(fixed.Create(WS_CHILD | WS_VISIBLE | TCS_FIXEDWIDTH, CRect(0, 0, 300, 100), &parent, IDC_TABS + 1));
    fixed.InsertItem(0, L"a");
    fixed.InsertItem(1, L"a much longer caption");
    fixed.SetItemSize(CSize(90, 30));
    fixed.SetPadding(CSize(4, 4));
    CRect a, b;
    ASSERT_TRUE(fixed.GetItemRect(0, &a));
    ASSERT_TRUE(fixed.GetItemRect(1, &b));
    // With TCS_FIXEDWIDTH the caption length has no say: both tabs get the 90 from SetItemSize.
    EXPECT_EQ(a.Width(), 90);
    EXPECT_EQ(b.Width(), 90);
    EXPECT_EQ(a.Height(), 30);
    CImageList images;
    ASSERT_TRUE(images.Create(16, 16, ILC_COLOR32, 1, 1));
    EXPECT_EQ(fixed.SetImageList(&images), nullptr);
    ASSERT_NE(fixed.GetImageList(), nullptr);
    EXPECT_EQ(fixed.GetImageList()->m_hImageList, images.m_hImageList);
}

TEST_F(TabCtrlTest, ClickNotifiesTheParentWhichMayRefuse) {
    for (const wchar_t* name : {L"One", L"Two", L"Three"}) tabs.InsertItem(tabs.GetItemCount(), name);
    Click(2);
    // Tab 0 was selected, so the click records -1 for the question and then 2 for the change.
    EXPECT_EQ(parent.changes, std::vector<int>({-1 - 0, 2}));
    EXPECT_EQ(tabs.GetCurSel(), 2);
    parent.changes.clear();
    parent.veto = true;
    Click(1);
    // The refused click leaves only the question, -3, and no TCN_SELCHANGE follows.
    EXPECT_EQ(parent.changes, std::vector<int>({-1 - 2}));
    EXPECT_EQ(tabs.GetCurSel(), 2);
}

// Owner-drawn tabs: the parent reflects WM_DRAWITEM to the control's DrawItem.
class DrawnTabs : public CTabCtrl {
public:
    std::vector<UINT> drawn;
    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override { drawn.push_back(lpDrawItemStruct->itemID); }
};

TEST_F(TabCtrlTest, OwnerDrawnTabsDrawThroughTheControl) {
    DrawnTabs drawnTabs;
    ASSERT_TRUE(drawnTabs.Create(WS_CHILD | WS_VISIBLE | TCS_OWNERDRAWFIXED, CRect(0, 0, 300, 100), &parent,
                                 IDC_TABS + 2));
    drawnTabs.InsertItem(0, L"a");
    drawnTabs.InsertItem(1, L"b");
    // RDW_UPDATENOW paints before the call returns, so the record can be read at once. The checks
    // search it because a tab may be drawn more than once.
    drawnTabs.RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_UPDATENOW);
    EXPECT_NE(std::find(drawnTabs.drawn.begin(), drawnTabs.drawn.end(), 0u), drawnTabs.drawn.end());
    EXPECT_NE(std::find(drawnTabs.drawn.begin(), drawnTabs.drawn.end(), 1u), drawnTabs.drawn.end());
}

}  // namespace
