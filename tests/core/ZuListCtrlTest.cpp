// The report list: cell records and row arrays (released once on every path), the tree
// column, custom drawing of every cell kind read back from pixels, clicks, the in-place
// editor, the combo drop-down, drag and drop, the profile cell and tool tips.
#include <CXEdit.h>
#include <OrvaleMessages.h>
#include <ZuListCtrl.h>
#include <ZuSkinMgr.h>
#include <ZuiComboList.h>
#include <gtest/gtest.h>
#include "TestSupport.h"
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

const COLORREF kMarker = RGB(0xAB, 0xCD, 0xEF);
const COLORREF kMark = RGB(200, 0, 100);  // check marks
const COLORREF kDone = RGB(0, 120, 200);  // progress done part
const COLORREF kTreeLine = RGB(220, 30, 30);
const int kListId = 100;

struct Msg {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    std::wstring text;
};

// The list's parent: records what the list reports and answers the edit end.
class ListParent : public CWnd {
public:
    std::vector<Msg> log;
    LRESULT editAnswer = 0;
    CFont* font = nullptr;
    std::vector<Msg> Of(UINT message) const {
        std::vector<Msg> out;
        for (const Msg& m : log)
            if (m.message == message) out.push_back(m);
        return out;
    }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == WM_GETFONTEX) return (LRESULT)font;
        if (message == WM_XLISTCTRL_EDIT_END) {
            log.push_back({message, wParam, lParam, (LPCWSTR)lParam});
            return editAnswer;
        }
        if (message == WM_XLISTCTRL_CELL_CHECKED || message == WM_XLISTCTRL_HEADER_CHECKED ||
            message == WM_XLISTCTRL_COMBO_SELECTION || message == WM_XLISTCTRL_ITEM_DROPPED ||
            message == WM_XLISTCTRL_PROFILE_CLICKED || message == WM_DROPFILES) {
            Msg m{message, wParam, lParam, L""};
            if (message == WM_XLISTCTRL_PROFILE_CLICKED) m.text = std::to_wstring(((RECT*)lParam)->right - ((RECT*)lParam)->left);
            log.push_back(m);
            return 0;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

// A list that counts its node releases and exposes the protected tree steps.
class TestList : public ZuListCtrl {
public:
    std::vector<CTreeItem*> released;
    BOOL dragEnabled = TRUE;
    std::set<int> refused;
    void OnReleaseItemData(CTreeItem* pItem) override { released.push_back(pItem); }
    BOOL IsDragEnabled() override { return dragEnabled; }
    BOOL CanDropToItem(int nItem) override { return refused.count(nItem) == 0; }
    using ZuListCtrl::DeleteAllChildren;
    using ZuListCtrl::DeleteTreeItem;
};

// Counts the blocks of every row array: allocated, freed, and frees of unknown blocks.
struct CellCounter {
    static std::set<void*> live;
    static int allocations, frees, badFrees;
    static void* Allocate(size_t n) {
        void* p = ::operator new(n);
        live.insert(p);
        ++allocations;
        return p;
    }
    static void Release(void* p) {
        if (!live.erase(p)) {
            ++badFrees;
            return;
        }
        ++frees;
        ::operator delete(p);
    }
};
std::set<void*> CellCounter::live;
int CellCounter::allocations = 0, CellCounter::frees = 0, CellCounter::badFrees = 0;

POINT g_fakeCursor = {-1000, -1000};
BOOL WINAPI FakeGetCursorPos(LPPOINT p) {
    *p = g_fakeCursor;
    return TRUE;
}
DWORD WINAPI FakeGetMessagePos() { return MAKELONG(g_fakeCursor.x, g_fakeCursor.y); }

void Pump() {
    MSG msg;
    while (PeekMessageW(&msg, NULL, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
}

class ListFixture : public ::testing::Test {
protected:
    void SetUp() override {
        CellCounter::live.clear();
        CellCounter::allocations = CellCounter::frees = CellCounter::badFrees = 0;
        m_allocate = XLISTCTRLDATA::s_pfnAllocate;
        m_release = XLISTCTRLDATA::s_pfnRelease;
        XLISTCTRLDATA::s_pfnAllocate = CellCounter::Allocate;
        XLISTCTRLDATA::s_pfnRelease = CellCounter::Release;
        ZuListCtrl::s_pfnGetCursorPos = FakeGetCursorPos;
        ZuListCtrl::s_pfnGetMessagePos = FakeGetMessagePos;
        g_fakeCursor = {-1000, -1000};
        ASSERT_TRUE(parent.CreateEx(0, NULL, L"list host", WS_POPUP | WS_VISIBLE, 20, 20, 640, 420, NULL, NULL));
        ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT | LVS_SHOWSELALWAYS, CRect(0, 0, 620, 400),
                                &parent, kListId));
        list.SetExtendedStyle(LVS_EX_FULLROWSELECT);
        list.InsertColumn(0, L"Name", LVCFMT_LEFT, 160);
        list.InsertColumn(1, L"Check", LVCFMT_LEFT, 100);
        list.InsertColumn(2, L"State", LVCFMT_CENTER, 120);
        list.SetCheckEnableStateColor(kMark);
        list.SetProcessHighLightColor(RGB(255, 255, 255), kDone);
    }
    void TearDown() override {
        if (list.GetSafeHwnd()) list.DestroyWindow();
        if (parent.GetSafeHwnd()) parent.DestroyWindow();
        Pump();
        XLISTCTRLDATA::s_pfnAllocate = m_allocate;
        XLISTCTRLDATA::s_pfnRelease = m_release;
        ZuSkinMgr::m_bForOstrel = 0;
    }
    // The list's client area as the list paints it for a print request.
    void Paint(Surface& surface) {
        list.SendMessage(WM_PRINTCLIENT, (WPARAM)surface.DC()->GetSafeHdc(), PRF_CLIENT | PRF_ERASEBKGND);
    }
    CRect Cell(int row, int column) {
        CRect rect;
        EXPECT_TRUE(list.GetSubItemRect(row, column, LVIR_BOUNDS, rect));
        return rect;
    }
    // Count of pixels of the colour inside the rectangle.
    int CountIn(Surface& s, const CRect& r, COLORREF colour) {
        int n = 0;
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x)
                if (s.At(x, y) == colour) ++n;
        return n;
    }
    void Click(int x, int y) {
        list.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
        list.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(x, y));
    }
    void ExpectArraysBalanced() {
        EXPECT_EQ(0, CellCounter::badFrees);
        EXPECT_EQ(CellCounter::allocations, CellCounter::frees);
        EXPECT_TRUE(CellCounter::live.empty());
    }
    ListParent parent;
    TestList list;
    void* (*m_allocate)(size_t) = nullptr;
    void (*m_release)(void*) = nullptr;
};

}  // namespace

// --- records and rows ---

TEST_F(ListFixture, NewRowIsPlainTextWithTheInsertedImage) {
    LVITEMW item = {LVIF_TEXT | LVIF_IMAGE, 0, 0, 0, 0, (LPWSTR)L"first", 0, 3};
    ASSERT_EQ(0, list.InsertItem(&item));
    for (int column = 0; column < 3; ++column) {
        XLISTCTRLDATA* cell = list.GetCellData(0, column);
        ASSERT_NE(nullptr, cell);
        EXPECT_EQ(-1, cell->nCheckedState);
        EXPECT_FALSE(cell->bCombo);
        EXPECT_FALSE(cell->bShowProgress);
        EXPECT_EQ(column == 0 ? 3 : -1, cell->nImage);
    }
    EXPECT_EQ(3, XLISTCTRLDATA::GetArrayCount(list.GetRowData(0)));
}

TEST_F(ListFixture, ColumnAddedAfterARowIsOutsideItsArray) {
    list.InsertItem(0, L"row");
    list.InsertColumn(3, L"Late", LVCFMT_LEFT, 80);
    EXPECT_EQ(4, list.GetColumns());
    EXPECT_EQ(nullptr, list.GetCellData(0, 3));
    EXPECT_FALSE(list.SetCheckbox(0, 3, 1));
    EXPECT_EQ(-1, list.GetCheckbox(0, 3));
    EXPECT_TRUE(list.SetItemText(0, 3, L"text still goes to the list view"));
    EXPECT_EQ(CString(L"text still goes to the list view"), list.GetItemText(0, 3));
    Surface surface(620, 400);
    Paint(surface);  // drawing the late column reads no record past the array
    list.SetTreeSubItem(7);
    EXPECT_EQ(-1, list.GetTreeSubItem());
    CTreeItem node;
    EXPECT_EQ(-1, list.InsertItem(&node));
}

TEST_F(ListFixture, HostItemDataIsPointerSizedAndNeverReplacesTheCells) {
    list.InsertItem(0, L"row");
    XLISTCTRLDATA* cells = list.GetRowData(0);
    const DWORD_PTR big = (DWORD_PTR)0x123456789ABCDEF0ull;
    LVITEMW item = {LVIF_PARAM | LVIF_TEXT, 0, 0, 0, 0, (LPWSTR)L"renamed"};
    item.lParam = (LPARAM)big;
    EXPECT_TRUE(list.SetItem(&item));
    EXPECT_EQ(cells, list.GetRowData(0));
    EXPECT_EQ(big, list.GetItemData(0));
    EXPECT_EQ(CString(L"renamed"), list.GetItemText(0, 0));
    EXPECT_TRUE(list.SetItemData(0, big + 1));
    EXPECT_EQ(big + 1, list.GetItemData(0));
    LVITEMW inserted = {LVIF_PARAM | LVIF_TEXT, 1, 0, 0, 0, (LPWSTR)L"second"};
    inserted.lParam = (LPARAM)big;
    ASSERT_EQ(1, list.InsertItem(&inserted));
    EXPECT_EQ(big, list.GetItemData(1));
    EXPECT_EQ(3, XLISTCTRLDATA::GetArrayCount(list.GetRowData(1)));
}

TEST_F(ListFixture, InvalidRowsAndColumnsChangeNothing) {
    list.InsertItem(0, L"row");
    EXPECT_FALSE(list.SetBold(1, 0, TRUE));
    EXPECT_FALSE(list.SetBold(0, 3, TRUE));
    EXPECT_FALSE(list.SetBold(-1, 0, TRUE));
    EXPECT_EQ(-1, list.InsertItem(-1, L"x"));
    EXPECT_EQ(CString(), list.GetComboText(5, 0));
    EXPECT_EQ(CString(), list.GetItemToolTipText(0, 9));
    CStringArray choices;
    EXPECT_FALSE(list.SetComboBox(0, 1, TRUE, NULL, 5, 0));
    choices.Add(L"a");
    choices.Add(L"b");
    EXPECT_TRUE(list.SetComboBox(0, 1, TRUE, &choices, 5, 9));
    EXPECT_EQ(0, list.GetCellData(0, 1)->nInitialComboSel);
    EXPECT_EQ(CString(L"a"), list.GetComboText(0, 1));
}

TEST_F(ListFixture, ColoursResetToTheListsAndProgressIsClamped) {
    list.InsertItem(0, L"row");
    list.SetItemText(0, 1, L"t", RGB(1, 2, 3), RGB(4, 5, 6));
    EXPECT_EQ(RGB(1, 2, 3), list.GetCellData(0, 1)->crText);
    list.SetWindowTextColor(RGB(9, 9, 9));
    list.SetWindowBackGroundColor(RGB(8, 8, 8));
    EXPECT_TRUE(list.SetItemText(0, 1, NULL, CLR_INVALID, CLR_INVALID));
    EXPECT_EQ(CString(L"t"), list.GetItemText(0, 1));
    EXPECT_EQ(RGB(9, 9, 9), list.GetCellData(0, 1)->crText);
    EXPECT_EQ(RGB(8, 8, 8), list.GetCellData(0, 1)->crBackground);
    list.SetProgress(0, 2);
    list.UpdateProgress(0, 2, 250);
    EXPECT_EQ(100, list.GetCellData(0, 2)->nProgressPercent);
    list.UpdateProgress(0, 2, -5);
    EXPECT_EQ(0, list.GetCellData(0, 2)->nProgressPercent);
}

TEST(ZuListCtrlFormat, ProgressTextTakesOneIntegerConversion) {
    struct Case {
        const wchar_t* format;
        const wchar_t* expected;
    } cases[] = {
        {L"%d%%", L"35%"},       {L"Copying %d %%", L"Copying 35 %"}, {L"%3d", L" 35"},
        {L"%s", L"%s"},          {L"%d and %d", L"%d and %d"},        {L"%n", L"%n"},
        {L"%*d", L"%*d"},        {L"%x", L"23"},                      {L"no number", L"no number"},
        {L"100%%", L"100%"},     {L"%", L"%"},                        {L"%ls%d", L"%ls%d"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CString(c.expected), ZuListCtrl::FormatProgressText(c.format, 35)) << c.format;
}

TEST_F(ListFixture, CheckCountsAndHeaderStates) {
    for (int i = 0; i < 3; ++i) list.InsertItem(i, L"row");
    list.SetHeaderCheckedState(1, 1);
    EXPECT_EQ(1, list.GetHeaderCheckedState(1));
    EXPECT_EQ(0, list.GetHeaderCheckedState(0));
    EXPECT_EQ(-1, list.GetHeaderCheckedState(5));
    list.SetCheckbox(0, 1, 1);
    list.SetCheckbox(1, 1, 1);
    EXPECT_EQ(2, list.GetHeaderCheckedState(1));  // every box checked
    list.SetCheckbox(2, 1, 0);
    EXPECT_EQ(1, list.GetHeaderCheckedState(1));
    EXPECT_EQ(2, list.CountCheckedItems(1));
    EXPECT_TRUE(list.HasUncheckedItem(1));
    list.SetCheckbox(2, 1, -1);  // no box any more
    EXPECT_FALSE(list.HasUncheckedItem(1));
    EXPECT_EQ(2, list.GetHeaderCheckedState(1));
    list.SetCheckbox(0, 0, 1);  // a column without a header box keeps state 0
    EXPECT_EQ(0, list.GetHeaderCheckedState(0));
    list.DeleteAllItems();
    EXPECT_EQ(1, list.GetHeaderCheckedState(1));  // state 2 goes back to 1 when empty
    list.RefreshHeaderCheckedState(1, 1);
    EXPECT_EQ(1, list.GetHeaderCheckedState(1));
    ExpectArraysBalanced();
}

TEST_F(ListFixture, CaptionsHideWhileEmpty) {
    list.SetEmptyHeaderCtrlProperties(FALSE, TRUE);
    EXPECT_FALSE(list.m_HeaderCtrl.IsShowCaption());
    list.InsertItem(0, L"row");
    EXPECT_TRUE(list.m_HeaderCtrl.IsShowCaption());
    list.DeleteItem(0);
    EXPECT_FALSE(list.m_HeaderCtrl.IsShowCaption());
}

TEST_F(ListFixture, FirstColumnEndsWhereTheSecondBegins) {
    list.InsertItem(0, L"row");
    CRect first = Cell(0, 0), second = Cell(0, 1);
    EXPECT_EQ(second.left, first.right);
    list.DeleteColumn(2);
    list.DeleteColumn(1);
    CRect whole, bounds;
    list.CListCtrl::GetItemRect(0, &bounds, LVIR_BOUNDS);
    ASSERT_TRUE(list.GetSubItemRect(0, 0, LVIR_BOUNDS, whole));
    EXPECT_EQ(bounds.right, whole.right);
}

// --- the tree ---

namespace {
// root A { a1, a2 { a21 } }, root B (folded) { b1 }
struct SmallTree {
    CTreeItem* A = new CTreeItem(1);
    CTreeItem* a1 = new CTreeItem(11);
    CTreeItem* a2 = new CTreeItem(12);
    CTreeItem* a21 = new CTreeItem(121);
    CTreeItem* B = new CTreeItem(2);
    CTreeItem* b1 = new CTreeItem(21);
    void Build(ZuListCtrl& list) {
        A->AddTail(a1);
        A->AddTail(a2);
        a2->AddTail(a21);
        B->AddTail(b1);
        B->SetCollapseExpand(TRUE);
        list.InsertItem(A);
        list.InsertItem(B);
    }
};
}  // namespace

TEST(CTreeItemTest, LinkingSetsLevelsAndParents) {
    CTreeItem root, child, grandchild;
    child.AddTail(&grandchild);
    root.AddTail(&child);
    EXPECT_EQ(2, child.GetIndent());
    EXPECT_EQ(3, grandchild.GetIndent());
    EXPECT_EQ(&root, child.GetParent());
    EXPECT_TRUE(grandchild.IsInTreeOf(&root));
    EXPECT_FALSE(root.IsInTreeOf(&child));
    EXPECT_TRUE(root.IsLastChild(&child));
    EXPECT_EQ(&grandchild, root.GetLastVisible());
    child.SetCollapseExpand(TRUE);
    EXPECT_EQ(&child, root.GetLastVisible());
    root.SetCheckedFlag(1, TRUE);
    EXPECT_EQ(1, grandchild.GetCheckedFlag());
    EXPECT_FALSE(root.RemoveChild(&grandchild));
    POSITION none = NULL;
    EXPECT_ANY_THROW(root.GetNext(none));
    child.Empty();
    root.Empty();
}

TEST_F(ListFixture, TreeRowsFollowFoldingAndKeepTheirCells) {
    list.SetTreeSubItem(0);
    SmallTree t;
    t.Build(list);
    ASSERT_EQ(5, list.GetItemCount());  // A a1 a2 a21 B
    EXPECT_EQ(3, t.a21->GetIndex());
    EXPECT_EQ(-1, t.b1->GetIndex());
    EXPECT_EQ((DWORD_PTR)t.a2, list.GetItemData(2));
    EXPECT_EQ((DWORD_PTR)12, list.GetRowData(2)[0].dwItemData);
    list.SetCheckbox(2, 1, 1);
    list.GetCellData(2, 2)->crText = RGB(1, 2, 3);
    list.ToggleTreeItem(0);  // fold A
    EXPECT_EQ(2, list.GetItemCount());
    EXPECT_EQ(1, t.B->GetIndex());
    EXPECT_EQ(-1, t.a2->GetIndex());
    list.ToggleTreeItem(0);  // unfold A
    ASSERT_EQ(5, list.GetItemCount());
    EXPECT_EQ(2, t.a2->GetIndex());
    EXPECT_EQ(1, list.GetCheckbox(2, 1));
    EXPECT_EQ(RGB(1, 2, 3), list.GetCellData(2, 2)->crText);
    EXPECT_EQ(4, t.B->GetIndex());
    list.ToggleTreeItem(4);  // unfold B
    EXPECT_EQ(6, list.GetItemCount());
    EXPECT_EQ(5, t.b1->GetIndex());
}

TEST_F(ListFixture, ChildOfAFoldedParentIsOnlyLinked) {
    list.SetTreeSubItem(0);
    SmallTree t;
    t.Build(list);
    CTreeItem* b2 = new CTreeItem(22);
    list.InsertItem(t.B, b2);
    EXPECT_EQ(5, list.GetItemCount());
    EXPECT_EQ(-1, b2->GetIndex());
    EXPECT_EQ(t.B, b2->GetParent());
    // A new child of an unfolded parent shows below its older siblings.
    CTreeItem* a3 = new CTreeItem(13);
    EXPECT_EQ(4, list.InsertItem(t.A, a3));
    EXPECT_EQ(4, a3->GetIndex());
    EXPECT_EQ(5, t.B->GetIndex());
    list.ToggleTreeItem(5);
    EXPECT_EQ(8, list.GetItemCount());
    EXPECT_EQ(7, b2->GetIndex());
}

TEST_F(ListFixture, EveryArrayIsReleasedOnceOnEveryPath) {
    list.SetTreeSubItem(0);
    for (int i = 0; i < 4; ++i) list.InsertItem(i, L"plain");
    SmallTree t;
    t.Build(list);
    list.DeleteItem(0);                 // a plain row
    list.ToggleTreeItem(list.GetItemCount() - 1);  // unfold B
    list.ToggleTreeItem(3);             // fold A (rows: p p p A ...)
    list.ToggleTreeItem(3);             // and unfold again
    list.DeleteTreeItem(t.a2);          // a node with a child
    list.DeleteAllChildren(t.B);
    EXPECT_EQ(3u, list.released.size());
    CTreeItem* c = new CTreeItem(3);
    c->AddTail(new CTreeItem(31));
    c->SetCollapseExpand(TRUE);
    list.InsertItem(c);                 // its child never gets a row
    list.InsertItem(list.GetItemCount(), L"plain after the tree");
    list.DestroyWindow();               // plain rows, shown, folded and hidden nodes
    EXPECT_EQ(8u, list.released.size());
    ExpectArraysBalanced();
    EXPECT_GT(CellCounter::allocations, 8);
}

TEST_F(ListFixture, DeleteAllItemsReleasesPlainAndTreeArrays) {
    list.SetTreeSubItem(0);
    list.InsertItem(0, L"plain");
    SmallTree t;
    t.Build(list);
    EXPECT_TRUE(list.DeleteAllItems());
    EXPECT_EQ(0, list.GetItemCount());
    EXPECT_EQ(6u, list.released.size());
    ExpectArraysBalanced();
    list.InsertItem(0, L"plain");
    list.SetTreeSubItem(-1);
    EXPECT_TRUE(list.DeleteAllItems());
    ExpectArraysBalanced();
}
