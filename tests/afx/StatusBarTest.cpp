// CStatusBar and RepositionBars on a real window: indicator panes from string
// resources, the stretching separator, the bar along the bottom with the rest of the
// client area for the left-over child, asking without moving, and pane texts,
// styles and owner-drawn panes.
#include <afxext.h>
#include <gtest/gtest.h>
#include <vector>

namespace {

class DrawnStatusBar : public CStatusBar {
public:
    std::vector<ULONG_PTR> drawn;
    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override { drawn.push_back(lpDrawItemStruct->itemData); }
};

const UINT kIndicators[] = {ID_SEPARATOR, ID_INDICATOR_CAPS, ID_INDICATOR_NUM};

struct StatusBarTest : public ::testing::Test {
    CWnd parent;
    CEdit body;
    DrawnStatusBar bar;
    void SetUp() override {
        ASSERT_TRUE(parent.CreateEx(0, NULL, L"status", WS_POPUP | WS_VISIBLE | WS_THICKFRAME, 0, 0, 400, 300, NULL, NULL));
        ASSERT_TRUE(body.Create(WS_CHILD | WS_VISIBLE | WS_BORDER, CRect(5, 5, 50, 50), &parent, AFX_IDW_PANE_FIRST));
        ASSERT_TRUE(bar.Create(&parent));
        ASSERT_TRUE(bar.SetIndicators(kIndicators, 3));
        parent.RepositionBars(AFX_IDW_CONTROLBAR_FIRST, AFX_IDW_CONTROLBAR_LAST, AFX_IDW_PANE_FIRST);
    }
    CString PartText(int part) {
        wchar_t text[64] = L"";
        bar.SendMessage(SB_GETTEXTW, part, (LPARAM)text);
        return text;
    }
    CRect InParent(CWnd& child) {
        CRect rect;
        child.GetWindowRect(&rect);
        parent.ScreenToClient(&rect);
        return rect;
    }
};

TEST_F(StatusBarTest, IndicatorsShowTheirStringsAndTheFirstSeparatorStretches) {
    EXPECT_EQ(AFX_IDW_STATUS_BAR, bar.GetDlgCtrlID());
    EXPECT_EQ(3, bar.GetCount());
    EXPECT_EQ(2, bar.CommandToIndex(ID_INDICATOR_NUM));
    EXPECT_EQ(-1, bar.CommandToIndex(ID_INDICATOR_SCRL));
    EXPECT_EQ((UINT)ID_INDICATOR_CAPS, bar.GetItemID(1));
    EXPECT_EQ(CString(L"CAP"), bar.GetPaneText(1));
    EXPECT_EQ(CString(L"NUM"), PartText(2));
    EXPECT_EQ((UINT)(SBPS_STRETCH | SBPS_NOBORDERS), bar.GetPaneStyle(0));
    EXPECT_TRUE(bar.GetStyle() & SBARS_SIZEGRIP);  // the parent has a sizing frame

    // The stretching pane takes what the fixed ones leave; the fixed keep their width.
    CRect first, caps;
    bar.GetItemRect(0, &first);
    bar.GetItemRect(1, &caps);
    parent.SetWindowPos(NULL, 0, 0, 600, 300, SWP_NOMOVE | SWP_NOZORDER);
    parent.RepositionBars(AFX_IDW_CONTROLBAR_FIRST, AFX_IDW_CONTROLBAR_LAST, AFX_IDW_PANE_FIRST);
    CRect wider, capsAfter;
    bar.GetItemRect(0, &wider);
    bar.GetItemRect(1, &capsAfter);
    EXPECT_EQ(first.Width() + 200, wider.Width());
    EXPECT_EQ(caps.Width(), capsAfter.Width());

    // An indicator without a string fails; the panes before it stay.
    const UINT missing[] = {ID_SEPARATOR, ID_INDICATOR_REC, ID_INDICATOR_NUM};
    EXPECT_FALSE(bar.SetIndicators(missing, 3));
    EXPECT_EQ(1, bar.GetCount());
}

TEST_F(StatusBarTest, BarTakesTheBottomAndTheLeftOverChildTheRest) {
    CRect client;
    parent.GetClientRect(&client);
    CRect barRect = InParent(bar), bodyRect = InParent(body);
    const int height = bar.CalcFixedLayout(TRUE, TRUE).cy;
    EXPECT_GT(height, 10);
    EXPECT_EQ(CRect(0, client.bottom - height, client.right, client.bottom), barRect);
    EXPECT_EQ(CRect(0, 0, client.right, client.bottom - height), bodyRect);

    // Asking moves nothing and tells the rest; a hidden bar takes no room.
    body.MoveWindow(5, 5, 20, 20);
    CRect rest;
    parent.RepositionBars(AFX_IDW_CONTROLBAR_FIRST, AFX_IDW_CONTROLBAR_LAST, AFX_IDW_PANE_FIRST, CWnd::reposQuery,
                          &rest);
    EXPECT_EQ(CRect(0, 0, client.right, client.bottom - height), rest);
    EXPECT_EQ(CRect(5, 5, 25, 25), InParent(body));
    bar.ShowWindow(SW_HIDE);
    parent.RepositionBars(AFX_IDW_CONTROLBAR_FIRST, AFX_IDW_CONTROLBAR_LAST, AFX_IDW_PANE_FIRST, CWnd::reposQuery,
                          &rest);
    EXPECT_EQ(client, rest);
    // Extra borders come off the rest.
    CRect extra(1, 2, 3, 4);
    parent.RepositionBars(AFX_IDW_CONTROLBAR_FIRST, AFX_IDW_CONTROLBAR_LAST, AFX_IDW_PANE_FIRST, CWnd::reposExtra,
                          &extra);
    EXPECT_EQ(CRect(1, 2, client.right - 3, client.bottom - 4), InParent(body));
}

TEST_F(StatusBarTest, PaneTextsStylesAndOwnerDrawnPanes) {
    ASSERT_TRUE(bar.SetPaneText(0, L"Ready"));
    EXPECT_EQ(CString(L"Ready"), bar.GetPaneText(0));
    EXPECT_EQ(CString(L"Ready"), PartText(0));
    EXPECT_FALSE(bar.SetPaneText(7, L"nowhere"));

    bar.SetPaneStyle(1, SBPS_DISABLED);
    EXPECT_EQ(CString(), PartText(1));           // a disabled pane shows nothing
    EXPECT_EQ(CString(L"CAP"), bar.GetPaneText(1));  // but keeps its text
    UINT id = 0, style = 0;
    int width = 0;
    bar.SetPaneInfo(2, ID_INDICATOR_NUM, SBPS_OWNERDRAW, 80);
    bar.GetPaneInfo(2, id, style, width);
    EXPECT_EQ((UINT)ID_INDICATOR_NUM, id);
    EXPECT_EQ((UINT)SBPS_OWNERDRAW, style);
    EXPECT_EQ(80, width);
    bar.RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_UPDATENOW);
    ASSERT_FALSE(bar.drawn.empty());
    EXPECT_EQ(2u, bar.drawn.back());  // the pane's index
}

}  // namespace
