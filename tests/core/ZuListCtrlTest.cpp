// The report list: cell records and row arrays (released once on every path), the tree
// column, custom drawing of every cell kind read back from pixels, clicks, the in-place
// editor, the combo drop-down, drag and drop, the profile cell and tool tips.
#include <CXEdit.h>
#include <OrvaleMessages.h>
#include <ZuListCtrl.h>
#include <ZuSkinMgr.h>
#include <ZuiComboList.h>
#include <gtest/gtest.h>
#include <shlobj.h>
#include "TestSupport.h"
#include <functional>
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

// One message as the parent got it. The lParam is kept as a raw number, so where it was a pointer
// it must not be followed later; what a test needs from behind it is copied into text while the
// message is being handled.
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
    // The answer given to every edit end message. With 0 the list accepts the text and closes the
    // editor, with 1 the editor stays open, as EditorEndsWithReturnRefusalAndEscape shows.
    LRESULT editAnswer = 0;
    // Answered to WM_GETFONTEX, null by default. A test that points it at a local font has to set
    // it back before that font goes out of scope.
    CFont* font = nullptr;
    // Returns copies in order of arrival, so index 0 is the oldest. The result does not grow when
    // more messages come in; a test that sends more has to call this again.
    std::vector<Msg> Of(UINT message) const {
        std::vector<Msg> out;
        for (const Msg& m : log)
            if (m.message == message) out.push_back(m);
        return out;
    }

protected:
    // Runs ahead of the message maps. Recorded messages are answered here, while WM_NOTIFY and
    // everything else goes on to CWnd, which reflects a child's notifications back to it. The
    // tests that send LVN_COLUMNCLICK or LVN_BEGINDRAG to the parent depend on that reflection to
    // reach the list.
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
            // Keeps the width of the reported rectangle as text, so a cell from 260 to 380 is
            // recorded as 120. The rectangle has to be read here, during the call.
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
    // Filled in order of release. The tests look at its size; the pointers are not to be followed,
    // as a released node may be gone.
    std::vector<CTreeItem*> released;
    BOOL dragEnabled = TRUE;
    // Rows that answer no to CanDropToItem; an empty set lets every row take a drop.
    std::set<int> refused;
    // Called with the row number on each RefreshTreeItem. The tests give it lambdas that capture
    // locals by reference, so they clear it before those locals die or the list is destroyed.
    std::function<void(int)> onRefresh;
    void OnReleaseItemData(CTreeItem* pItem) override { released.push_back(pItem); }
    void RefreshTreeItem(int nItem) override {
        if (onRefresh) onRefresh(nItem);
    }
    BOOL IsDragEnabled() override { return dragEnabled; }
    BOOL CanDropToItem(int nItem) override { return refused.count(nItem) == 0; }
    using ZuListCtrl::DeleteAllChildren;
    using ZuListCtrl::DeleteTreeItem;
    int tipsLeftToTheMap = 0;  // tool-tip notifications that went on past OnToolTipText

protected:
    // Returning TRUE marks the notification as handled and ends the search through the maps, so
    // each one that gets this far is counted once.
    afx_msg BOOL OnTipInTheMap(UINT, NMHDR*, LRESULT*) {
        ++tipsLeftToTheMap;
        return TRUE;
    }
    DECLARE_MESSAGE_MAP()
};

// MFC searches the map of a derived class before that of its base, so this entry catches the wide
// tip notifications that reach the maps. TTN_NEEDTEXTA has no entry here and is not counted.
BEGIN_MESSAGE_MAP(TestList, ZuListCtrl)
    ON_NOTIFY_EX_RANGE(TTN_NEEDTEXTW, 0, 0xFFFF, OnTipInTheMap)
END_MESSAGE_MAP()

// Counts the blocks of every row array: allocated, freed, and frees of unknown blocks.
struct CellCounter {
    // Blocks handed out and not yet given back. This and the counters are static because the
    // list's allocation hooks are plain function pointers and carry no object with them.
    static std::set<void*> live;
    static int allocations, frees, badFrees;
    static void* Allocate(size_t n) {
        void* p = ::operator new(n);
        live.insert(p);
        ++allocations;
        return p;
    }
    // The block is looked up before it is deleted. A second release of the same block, or of null,
    // finds nothing in the set, raises badFrees and leaves the heap alone, so a double release
    // shows as a failed count and not as a crash somewhere later.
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

// In screen coordinates. The resting value lies far outside the host window, which starts at (20,
// 20), so no cell counts as being under the mouse until a test moves it.
POINT g_fakeCursor = {-1000, -1000};
BOOL WINAPI FakeGetCursorPos(LPPOINT p) {
    *p = g_fakeCursor;
    return TRUE;
}
// Packs both coordinates into 16-bit halves as the system call does. A value of -1000 becomes
// 0xFC18, and a reader must take the halves as signed to get -1000 back.
DWORD WINAPI FakeGetMessagePos() { return MAKELONG(g_fakeCursor.x, g_fakeCursor.y); }
// The screen as if this test's window were the only one on it (other tests share the
// display): the deepest visible window of g_topWindow under the point.
HWND g_topWindow = NULL;
// Gives NULL for a point outside the host window or when no host is set. Otherwise it goes down
// one level per turn, since ChildWindowFromPointEx looks at direct children only, and converts the
// screen point anew because every level has its own client origin.
HWND WINAPI OwnWindowFromPoint(POINT screen) {
    CRect frame;
    if (!g_topWindow || !::GetWindowRect(g_topWindow, &frame) || !frame.PtInRect(screen)) return NULL;
    HWND window = g_topWindow;
    for (;;) {
        POINT client = screen;
        ::ScreenToClient(window, &client);
        HWND child = ::ChildWindowFromPointEx(window, client, CWP_SKIPINVISIBLE);
        // The call returns the window itself when no child lies under the point, and NULL when the
        // point is outside its client area. Both end the walk; without the second half of the test
        // the loop would never stop.
        if (!child || child == window) return window;
        window = child;
    }
}

// Empties the queue without waiting for more. It lets posted messages and timers that are due run,
// which the deferred deletion of closed windows needs.
void Pump() {
    MSG msg;
    while (PeekMessageW(&msg, NULL, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
}

class ListFixture : public ::testing::Test {
protected:
    // The counters and hooks have to be in place before the list gets its first row. An array made
    // by the normal allocator but released through CellCounter would be unknown to it and count as
    // a bad free.
    void SetUp() override {
        CellCounter::live.clear();
        CellCounter::allocations = CellCounter::frees = CellCounter::badFrees = 0;
        // The hooks are static members shared by all lists of the process, so the originals are
        // kept here and put back in TearDown.
        m_allocate = XLISTCTRLDATA::s_pfnAllocate;
        m_release = XLISTCTRLDATA::s_pfnRelease;
        XLISTCTRLDATA::s_pfnAllocate = CellCounter::Allocate;
        XLISTCTRLDATA::s_pfnRelease = CellCounter::Release;
        ZuListCtrl::s_pfnGetCursorPos = FakeGetCursorPos;
        ZuListCtrl::s_pfnGetMessagePos = FakeGetMessagePos;
        ZuListCtrl::s_pfnWindowFromPoint = OwnWindowFromPoint;
        g_fakeCursor = {-1000, -1000};
        ASSERT_TRUE(parent.CreateEx(0, NULL, L"list host", WS_POPUP | WS_VISIBLE, 20, 20, 640, 420, NULL, NULL));
        g_topWindow = parent.m_hWnd;
        ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT | LVS_SHOWSELALWAYS, CRect(0, 0, 620, 400),
                                &parent, kListId));
        list.SetExtendedStyle(LVS_EX_FULLROWSELECT);
        // Without scrolling the columns end at x = 160, 260 and 380. Pixel and click positions in
        // the tests are taken from Cell, but several expectations rest on these widths, such as
        // which texts fit and which are cut.
        list.InsertColumn(0, L"Name", LVCFMT_LEFT, 160);
        list.InsertColumn(1, L"Check", LVCFMT_LEFT, 100);
        list.InsertColumn(2, L"State", LVCFMT_CENTER, 120);
        // The mark and progress colours are unusual ones, so that counting their pixels finds the
        // drawn part and not the text, frame or background.
        list.SetCheckEnableStateColor(kMark);
        list.SetProcessHighLightColor(RGB(255, 255, 255), kDone);
    }
    // The order matters: the list goes before its parent, then the queue is emptied, and only then
    // do the original allocator hooks return. Arrays made by CellCounter must also be released by
    // it. The handle checks are for tests that destroyed the list themselves.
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
        // The message is sent, so the picture is complete on return. Painting is also what makes
        // the list do some of its work: it sets bTextTruncated and opens the requested editor or
        // the pressed combo's drop-down, so several tests call this for its effect and not for the
        // pixels.
        list.SendMessage(WM_PRINTCLIENT, (WPARAM)surface.DC()->GetSafeHdc(), PRF_CLIENT | PRF_ERASEBKGND);
    }
    // The rectangle is in client coordinates of the list, which are also those of a Surface filled
    // by Paint. A failed lookup is reported but does not end the test, since ASSERT cannot be used
    // in a function that returns a value.
    CRect Cell(int row, int column) {
        CRect rect;
        EXPECT_TRUE(list.GetSubItemRect(row, column, LVIR_BOUNDS, rect));
        return rect;
    }
    int CountIn(Surface& s, const CRect& r, COLORREF colour) { return s.CountIn(r, colour); }
    // Takes client coordinates of the list. The combo test sends the two messages itself, because
    // the drop-down has to be painted open between press and release.
    void Click(int x, int y) {
        list.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
        list.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(x, y));
    }
    // Call this only when no row or node should be left, after DeleteAllItems or DestroyWindow. It
    // shows three different errors: a block released twice, a block never released, and a block
    // still held.
    void ExpectArraysBalanced() {
        EXPECT_EQ(0, CellCounter::badFrees);
        EXPECT_EQ(CellCounter::allocations, CellCounter::frees);
        EXPECT_TRUE(CellCounter::live.empty());
    }
    ListParent parent;
    // Declared after the parent, so it is destroyed before it.
    TestList list;
    void* (*m_allocate)(size_t) = nullptr;
    void (*m_release)(void*) = nullptr;
};

}  // namespace

// --- records and rows ---

TEST_F(ListFixture, NewRowIsPlainTextWithTheInsertedImage) {
    // The positional fields are mask, item, sub-item, state, state mask, text, text length and
    // image. The image index is thus the last value, 3 here, and it ends up in the record of
    // column 0 alone.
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
    // The row's array gets one record for each column that exists when the row is inserted.
    EXPECT_EQ(3, XLISTCTRLDATA::GetArrayCount(list.GetRowData(0)));
    // The image index counts only where LVIF_IMAGE gives it.
    LVITEMW unmasked = {LVIF_TEXT, 1, 0, 0, 0, (LPWSTR)L"second", 0, 5};
    ASSERT_EQ(1, list.InsertItem(&unmasked));
    EXPECT_EQ(-1, list.GetCellData(1, 0)->nImage);
    LVITEMW text = {LVIF_TEXT, 0, 1, 0, 0, (LPWSTR)L"sub", 0, 0};
    EXPECT_TRUE(list.SetItem(&text));
    EXPECT_EQ(-1, list.GetCellData(0, 1)->nImage);
    LVITEMW image = {LVIF_IMAGE, 0, 1, 0, 0, NULL, 0, 2};
    EXPECT_TRUE(list.SetItem(&image));
    EXPECT_EQ(2, list.GetCellData(0, 1)->nImage);
}

// The length of a row's array is fixed on insertion. Here it stays at three records while the list
// has four columns, so the calls that need a record fail for column 3, while the text, held by the
// list view, still works there.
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
    // Column 7 does not exist, so the tree column stays at -1 and the node is refused. It is on
    // the stack, which works only because the list does not take it over.
    CTreeItem node;
    EXPECT_EQ(-1, list.InsertItem(&node));
}

TEST_F(ListFixture, HostItemDataIsPointerSizedAndNeverReplacesTheCells) {
    list.InsertItem(0, L"row");
    XLISTCTRLDATA* cells = list.GetRowData(0);
    // Uses the upper half of a 64-bit value. If the data went through a 32-bit type, only
    // 0x9ABCDEF0 would come back.
    const DWORD_PTR big = (DWORD_PTR)0x123456789ABCDEF0ull;
    LVITEMW item = {LVIF_PARAM | LVIF_TEXT, 0, 0, 0, 0, (LPWSTR)L"renamed"};
    item.lParam = (LPARAM)big;
    EXPECT_TRUE(list.SetItem(&item));
    // The same pointer as before shows that the host's lParam is stored beside the cells. Were it
    // written in their place, the array would be lost and never released.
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
    // Choice 9 is outside the two choices, so the selection falls back to 0 and the cell shows
    // "a". The call above, with no choices at all, is refused.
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
    // A NULL text leaves the cell's text as it is, and CLR_INVALID takes the colour the list has
    // at the time of the call. The list colours were changed after the row was made, so a value
    // remembered from insertion would fail here.
    EXPECT_TRUE(list.SetItemText(0, 1, NULL, CLR_INVALID, CLR_INVALID));
    EXPECT_EQ(CString(L"t"), list.GetItemText(0, 1));
    EXPECT_EQ(RGB(9, 9, 9), list.GetCellData(0, 1)->crText);
    EXPECT_EQ(RGB(8, 8, 8), list.GetCellData(0, 1)->crBackground);
    list.SetProgress(0, 2);
    // Percentages are held within 0 to 100: 250 is stored as 100, and -5 below as 0.
    list.UpdateProgress(0, 2, 250);
    EXPECT_EQ(100, list.GetCellData(0, 2)->nProgressPercent);
    list.UpdateProgress(0, 2, -5);
    EXPECT_EQ(0, list.GetCellData(0, 2)->nProgressPercent);
}

// A format is used when it holds at most one conversion and that one takes an integer; otherwise
// it comes back unchanged. So %x turns 35 into 23, its hexadecimal form, and 100%% becomes 100%,
// while %s, %n, a star width, two conversions or a lone percent sign are left as they are, since
// formatting them would read arguments that are not there.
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
    // Header states are 0 for no box, 1 for an unchecked box and 2 for a checked one; a column
    // that does not exist gives -1. State 2 follows from the rows and needs every row that has a
    // box to be checked.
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
    // Rows without a box do not count, so the two remaining checked boxes are enough for state 2
    // again.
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

TEST_F(ListFixture, RowHeightImagesOutliveTheirReplacementAndTheWindow) {
    list.InsertItem(0, L"row");
    ASSERT_TRUE(list.SetRowHeight(30));
    const HIMAGELIST first = (HIMAGELIST)list.SendMessage(LVM_GETIMAGELIST, LVSIL_SMALL, 0);
    ASSERT_TRUE(first);
    // The height is set through a small image list whose images are as tall as the wanted row. A
    // row may come out taller than its images, so this checks a lower bound, and the later one
    // checks that the shorter images really took effect.
    EXPECT_GE(Cell(0, 1).Height(), 30);
    ASSERT_TRUE(list.SetRowHeight(26));
    const HIMAGELIST second = (HIMAGELIST)list.SendMessage(LVM_GETIMAGELIST, LVSIL_SMALL, 0);
    ASSERT_TRUE(second);
    EXPECT_LT(Cell(0, 1).Height(), 30);
    list.DestroyWindow();  // the list view gives the row-height images back, it does not destroy them
    int cx = 0, cy = 0;
    EXPECT_TRUE(ImageList_GetIconSize(second, &cx, &cy));
    EXPECT_EQ(26, cy);
}

// The native list view gives the whole row as the bounds of column 0. The list's own
// GetSubItemRect cuts this at the left edge of column 1. With a single column left there is
// nothing to cut at, and the right edge is the row's own.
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
    // The nodes are made with new and not deleted by the tests, because inserting a root hands it
    // and all nodes below it to the list. After the list has deleted a node its pointer here must
    // not be used. The constructor's number appears as dwItemData in the first record of the
    // node's cells.
    CTreeItem* A = new CTreeItem(1);
    CTreeItem* a1 = new CTreeItem(11);
    CTreeItem* a2 = new CTreeItem(12);
    CTreeItem* a21 = new CTreeItem(121);
    CTreeItem* B = new CTreeItem(2);
    CTreeItem* b1 = new CTreeItem(21);
    // Everything is linked before the roots go in, so inserting A gives its whole branch rows. B
    // is folded beforehand and b1 gets none. In an empty list this makes A 0, a1 1, a2 2, a21 3
    // and B 4.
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
    // The lower link is made first on purpose. The grandchild is at level 2 until its parent is
    // put under the root, then the new level has to be passed down and it becomes 3. A root is at
    // level 1.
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
    // Setting the flag with TRUE reaches all levels below, here through a folded child as well.
    root.SetCheckedFlag(1, TRUE);
    EXPECT_EQ(1, grandchild.GetCheckedFlag());
    // Only direct children can be removed; a grandchild is refused and stays linked.
    EXPECT_FALSE(root.RemoveChild(&grandchild));
    POSITION none = NULL;
    EXPECT_ANY_THROW(root.GetNext(none));
    // The nodes are on the stack, so the links are cleared from the bottom up before the
    // destructors run.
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
    // Two different values belong to a tree row: the item data of the list view is the node's
    // pointer, while dwItemData in the first cell is the number the node was made with.
    EXPECT_EQ((DWORD_PTR)t.a2, list.GetItemData(2));
    EXPECT_EQ((DWORD_PTR)12, list.GetRowData(2)[0].dwItemData);
    // These changes are made to cells that belong to the node and not to the row. Folding removes
    // rows 1 to 3 and unfolding makes new ones, yet the check and the colour have to be back in
    // row 2.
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
    // A new child of an unfolded parent shows below its older siblings; the rows below
    // have their new numbers by the time the new row is refreshed.
    CTreeItem* a3 = new CTreeItem(13);
    // A value that is neither a row number nor the -1 of a hidden node, so the check below also
    // fails when the refresh of row 4 never happens.
    int rowOfBWhenRefreshed = -2;
    list.onRefresh = [&](int row) {
        if (row == 4) rowOfBWhenRefreshed = t.B->GetIndex();
    };
    // The new child goes below the whole branch of its older sibling a2, so it takes row 4, after
    // a21 in row 3, and B moves from 4 to 5.
    EXPECT_EQ(4, list.InsertItem(t.A, a3));
    list.onRefresh = nullptr;
    EXPECT_EQ(5, rowOfBWhenRefreshed);
    EXPECT_EQ(4, a3->GetIndex());
    EXPECT_EQ(5, t.B->GetIndex());
    list.ToggleTreeItem(5);
    EXPECT_EQ(8, list.GetItemCount());
    EXPECT_EQ(7, b2->GetIndex());
}

TEST_F(ListFixture, RowsBoundToNodesLaterShowTheNodesCells) {
    list.SetTreeSubItem(0);
    for (int i = 0; i < 3; ++i) list.InsertItem(i, L"plain");
    CTreeItem* root = new CTreeItem(7);
    CTreeItem* first = new CTreeItem(71);
    CTreeItem* second = new CTreeItem(72);
    root->AddTail(first);
    root->AddTail(second);
    list.GetRootItems().AddTail(root);  // the list's from now on
    std::vector<int> refreshed;
    list.onRefresh = [&](int row) { refreshed.push_back(row); };
    // The row gives up its own array and uses that of the node from here on.
    list.SetTreeItemData(0, root);
    EXPECT_EQ(root->GetXCLD(), list.GetRowData(0));
    EXPECT_EQ((DWORD_PTR)root, list.GetItemData(0));
    EXPECT_EQ((DWORD_PTR)7, list.GetRowData(0)[0].dwItemData);
    // One call binds the rows below the root to its children in order, so row 1 takes the first
    // and row 2 the second.
    EXPECT_EQ(2, list.RefreshTreeItems(root));
    EXPECT_EQ(2, second->GetIndex());
    EXPECT_EQ(second->GetXCLD(), list.GetRowData(2));
    EXPECT_EQ((DWORD_PTR)72, list.GetRowData(2)[0].dwItemData);
    EXPECT_EQ((std::vector<int>{0, 1, 2}), refreshed);
    list.onRefresh = nullptr;
    list.DestroyWindow();  // the plain rows' own arrays went when the nodes took the rows
    EXPECT_EQ(3u, list.released.size());
    ExpectArraysBalanced();
}

TEST_F(ListFixture, EveryArrayIsReleasedOnceOnEveryPath) {
    list.SetTreeSubItem(0);
    for (int i = 0; i < 4; ++i) list.InsertItem(i, L"plain");
    SmallTree t;
    t.Build(list);
    list.DeleteItem(0);                 // a plain row
    // B is the last row while it is folded: three plain rows, then A, a1, a2, a21 and B. Unfolding
    // adds b1 at the end, and A stays in row 3 for the two toggles that follow.
    list.ToggleTreeItem(list.GetItemCount() - 1);  // unfold B
    list.ToggleTreeItem(3);             // fold A (rows: p p p A ...)
    list.ToggleTreeItem(3);             // and unfold again
    list.DeleteTreeItem(t.a2);          // a node with a child
    list.DeleteAllChildren(t.B);
    // These are a2 with its child a21, and b1.
    EXPECT_EQ(3u, list.released.size());
    CTreeItem* c = new CTreeItem(3);
    c->AddTail(new CTreeItem(31));
    c->SetCollapseExpand(TRUE);
    list.InsertItem(c);                 // its child never gets a row
    list.InsertItem(list.GetItemCount(), L"plain after the tree");
    list.DestroyWindow();               // plain rows, shown, folded and hidden nodes
    // The five nodes added here are A, a1, B, c and the child of c, which was released although it
    // never had a row.
    EXPECT_EQ(8u, list.released.size());
    ExpectArraysBalanced();
    // Guards against a balance of zero on both sides, which would also pass if the arrays did not
    // go through the counting hooks at all.
    EXPECT_GT(CellCounter::allocations, 8);
}

TEST_F(ListFixture, DeleteAllItemsReleasesPlainAndTreeArrays) {
    list.SetTreeSubItem(0);
    list.InsertItem(0, L"plain");
    SmallTree t;
    t.Build(list);
    EXPECT_TRUE(list.DeleteAllItems());
    EXPECT_EQ(0, list.GetItemCount());
    // All six nodes are released although only five had a row; b1 was hidden in the folded B.
    EXPECT_EQ(6u, list.released.size());
    ExpectArraysBalanced();
    list.InsertItem(0, L"plain");
    list.SetTreeSubItem(-1);
    EXPECT_TRUE(list.DeleteAllItems());
    ExpectArraysBalanced();
    // A node's row deleted after the tree column was given up still goes with its node.
    list.SetTreeSubItem(0);
    SmallTree again;
    again.Build(list);
    list.SetTreeSubItem(-1);
    // Deleting A's row takes the rows of a1, a2 and a21 with it, so of five rows only B's is left.
    EXPECT_TRUE(list.DeleteItem(0));
    EXPECT_EQ(1, list.GetItemCount());
    list.DestroyWindow();
    ExpectArraysBalanced();
}

// --- drawing ---

TEST_F(ListFixture, CheckBoxCellsDrawFrameAndMark) {
    list.InsertItem(0, L"row");
    list.InsertItem(1, L"row");
    list.SetItemText(0, 1, L"with text");
    list.SetCheckbox(0, 1, 1);
    list.SetCheckbox(1, 1, 1);  // no text: the box is centred
    Surface surface(620, 400);
    Paint(surface);
    const CRect cell = Cell(0, 1);
    // The box is 13 pixels square, starts 9 pixels from the cell's left edge and is centred in the
    // row's height.
    const int x0 = cell.left + 9, y0 = cell.top + (cell.Height() - 13) / 2;
    EXPECT_EQ(RGB(192, 192, 192), surface.At(x0 + 6, y0 + 1));  // top edge of the frame
    EXPECT_EQ(kMark, surface.At(x0 + 7, y0 + 7));                // the middle stroke
    // The whole-number division leaves some room: 21 to 23 mark pixels give 7.
    EXPECT_EQ(7, CountIn(surface, CRect(x0, y0, x0 + 13, y0 + 13), kMark) / 3);
    const CRect centred = Cell(1, 1);
    const int cx0 = centred.left + centred.Width() / 2 - 7, cy0 = centred.top + (centred.Height() - 13) / 2;
    EXPECT_EQ(kMark, surface.At(cx0 + 7, cy0 + 7));
    list.SetEnabled(0, FALSE);  // a disabled row marks in the gray text colour
    Surface gray(620, 400);
    Paint(gray);
    EXPECT_EQ(list.m_crGrayText, gray.At(x0 + 7, y0 + 7));
}

TEST_F(ListFixture, ProgressShowsTheDonePartAndItsText) {
    list.InsertItem(0, L"row");
    list.SetProgress(0, 2);
    list.UpdateProgress(0, 2, 35);
    Surface surface(620, 400);
    Paint(surface);
    const CRect cell = Cell(0, 2);
    const int L = cell.left + 1, R = cell.right - 2, T = cell.top, B = cell.bottom - 1;
    // In the 120 pixel column, R - L - 1 is 116, and 35 % of it is 40 after rounding down. The
    // done part starts one pixel inside the frame, at L + 1.
    const int done = (R - L - 1) * 35 / 100;
    const CRect doneRect(L + 1, T + 1, L + 1 + done, B);
    const int doneArea = doneRect.Width() * doneRect.Height();
    const int highlighted = CountIn(surface, doneRect, kDone);
    // A lower bound, because the text and the highlight cover part of the area. It allows for one
    // row, one column and 200 more pixels; the check after it is exact, since no pixel of this
    // colour may lie beyond the done part.
    EXPECT_GT(highlighted, doneArea - doneRect.Width() - doneRect.Height() - 200);  // less the text and white edge
    EXPECT_EQ(0, CountIn(surface, CRect(L + 2 + done, T + 2, R, B), kDone));
    // The inner highlight shows on the part not yet done; the second house style has none.
    const int restX = (L + 2 + done + R) / 2;
    EXPECT_EQ(RGB(255, 255, 255), surface.At(restX, T + 1));
    ZuSkinMgr::m_bForOstrel = 1;
    Surface plain(620, 400);
    Paint(plain);
    EXPECT_EQ(list.m_crProcessStatusBg, plain.At(restX, T + 1));
    // At 0 % and no own text nothing but the empty bar.
    list.UpdateProgress(0, 2, 0);
    Surface empty(620, 400);
    Paint(empty);
    EXPECT_EQ(0, CountIn(empty, cell, kDone));
    EXPECT_EQ(0, CountIn(empty, CRect(L + 2, T + 2, R - 1, B - 1), list.GetCellData(0, 2)->crText));
}

TEST_F(ListFixture, ComboLooksLikeTextUntilTheRowIsSelected) {
    CStringArray choices;
    choices.Add(L"alpha");
    choices.Add(L"beta");
    list.InsertItem(0, L"row");
    list.SetWindowBackGroundColor(RGB(240, 250, 200));
    // The cell and the list get a background that is not white, so white pixels in the cell can
    // come only from the combo field, which must not show before the row is selected.
    list.GetCellData(0, 1)->crBackground = RGB(240, 250, 200);
    list.SetComboBox(0, 1, TRUE, &choices, 4, 1);
    EXPECT_EQ(CString(L"beta"), list.GetComboText(0, 1));
    Surface idle(620, 400);
    Paint(idle);
    const CRect cell = Cell(0, 1);
    EXPECT_EQ(0, CountIn(idle, cell, RGB(255, 255, 255)));
    list.SetItemState(0, LVIS_SELECTED, LVIS_SELECTED);
    list.SetFocus();
    Surface selected(620, 400);
    Paint(selected);
    EXPECT_EQ(RGB(255, 255, 255), selected.At(cell.left + 5, cell.top + cell.Height() / 2 - 3));
    const int h = cell.Height();
    CRect button(cell.right - h, cell.top + 2, cell.right - 3, cell.bottom - 1);
    EXPECT_EQ(list.m_crBtnFace, selected.At(button.left + 3, button.top + 2));
    // Selecting the row draws the field and the button but opens nothing; that takes a press on
    // the button.
    EXPECT_EQ(nullptr, list.GetComboListWnd());
}

TEST_F(ListFixture, TreeCellsDrawBoxesLinesAndIndent) {
    list.SetTreeLinePen(kTreeLine, PS_SOLID, 1);
    // In the first column, and in the second (100 px wide, right of the first at 160).
    for (int column = 0; column < 2; ++column) {
        SCOPED_TRACE(column);
        // Also releases the nodes of the previous turn, and must come before the tree column is
        // moved.
        list.DeleteAllItems();
        list.SetTreeSubItem(column);
        SmallTree t;
        t.Build(list);
        Surface surface(620, 400);
        Paint(surface);
        const CRect root = Cell(0, column);
        // Root A with children: the minus box at (l, t + (h - 16) / 2).
        const int by = root.top + (root.Height() - 16) / 2;
        EXPECT_EQ(kTreeLine, surface.At(root.left, by + 5));
        EXPECT_EQ(kTreeLine, surface.At(root.left + 6, by + 8));  // the minus
        // The plus is the minus with an upright stroke added, so this pixel above the middle tells
        // the two apart. The folded B is checked at the same place below.
        EXPECT_NE(kTreeLine, surface.At(root.left + 8, by + 6));  // no plus stroke
        // a1 is a middle child of level 2: a tee at x = l + 16 * 2 - 8, its connector running right.
        const CRect a1 = Cell(1, column);
        const int yMid = a1.top + a1.Height() / 2;
        EXPECT_EQ(kTreeLine, surface.At(a1.left + 24, a1.top));
        EXPECT_EQ(kTreeLine, surface.At(a1.left + 24, a1.bottom - 1));
        EXPECT_EQ(kTreeLine, surface.At(a1.left + 28, yMid));
        EXPECT_NE(kTreeLine, surface.At(a1.left + 20, yMid));
        if (column > 0) {
            // Lines of a tree in the second column must not run over into the cell to its left.
            EXPECT_EQ(0, CountIn(surface, Cell(1, column - 1), kTreeLine));
        }
        // a21 at level 3 below the last child a2: the ancestor line of a2 is gone, its own end connector is there.
        const CRect a21 = Cell(3, column);
        EXPECT_NE(kTreeLine, surface.At(a21.left + 24, a21.bottom - 1));
        // Level 3 puts the line at 16 * 3 - 8 = 40. A last child's line runs from the top of the
        // row to its middle and ends there, so the bottom pixel of the same column stays clear.
        EXPECT_EQ(kTreeLine, surface.At(a21.left + 40, a21.top));
        EXPECT_NE(kTreeLine, surface.At(a21.left + 40, a21.bottom - 1));
        // The folded root B shows a plus.
        const CRect b = Cell(4, column);
        const int bby = b.top + (b.Height() - 16) / 2;
        EXPECT_EQ(kTreeLine, surface.At(b.left + 8, bby + 6));
    }
}

TEST_F(ListFixture, TextCellsTakeColourBoldAndTruncation) {
    list.InsertItem(0, L"row");
    list.SetItemText(0, 2, L"a text far too wide for the hundred and twenty pixels of its column", RGB(10, 20, 250),
                     RGB(250, 250, 10));
    list.SetItemText(0, 1, L"fits", RGB(10, 20, 250), RGB(250, 250, 10));
    Surface surface(620, 400);
    Paint(surface);
    // The flag is set while drawing, so it means something only after Paint.
    EXPECT_TRUE(list.GetCellData(0, 2)->bTextTruncated);
    EXPECT_FALSE(list.GetCellData(0, 1)->bTextTruncated);
    const CRect cell = Cell(0, 1);
    // A corner the text does not reach, so it shows the cell's plain background.
    EXPECT_EQ(RGB(250, 250, 10), surface.At(cell.right - 2, cell.top + 1));
    const int normal = CountIn(surface, cell, RGB(10, 20, 250));
    EXPECT_GT(normal, 0);
    CFont font;
    font.CreatePointFont(100, L"Tahoma");
    parent.font = &font;
    // With the parent's font in place, bold text must cover more pixels than the normal text
    // counted before.
    list.SetBold(0, 1, TRUE);
    Surface bold(620, 400);
    Paint(bold);
    EXPECT_GT(CountIn(bold, cell, RGB(10, 20, 250)), normal);
    parent.font = nullptr;
}

TEST_F(ListFixture, DropTargetGetsAFocusRectangle) {
    list.InsertItem(0, L"row");
    list.InsertItem(1, L"row");
    Surface before(620, 400);
    Paint(before);
    list.SetItemState(1, LVIS_DROPHILITED, LVIS_DROPHILITED);
    Surface after(620, 400);
    Paint(after);
    CRect row;
    list.CListCtrl::GetItemRect(1, &row, LVIR_BOUNDS);
    // A focus rectangle is drawn by inverting what lies under it, so the test compares with an
    // earlier picture and does not expect a fixed colour.
    EXPECT_NE(before.At(row.left + 1, row.top), after.At(row.left + 1, row.top));
}

TEST_F(ListFixture, EmptyListShowsItsPictureAndText) {
    ScratchDir dir;
    CString path = dir.File(L"empty.bmp");
    ASSERT_TRUE(WriteFileBytes(path, Bmp24File(40, 30, [](int, int) { return RGB(0, 200, 0); })));
    EXPECT_FALSE(list.SetEmptyViewImage(dir.File(L"missing.bmp")));
    ASSERT_TRUE(list.SetEmptyViewImage(path));
    list.SetEmptyViewText(L"Nothing here");
    Surface surface(620, 400);
    Paint(surface);
    // The picture has 40 * 30 = 1200 pixels, and more than half of them have to be seen.
    EXPECT_GT(surface.Count(RGB(0, 200, 0)), 600);
    EXPECT_GT(surface.Count(list.m_crGrayText), 10);
    list.InsertItem(0, L"row");
    Surface filled(620, 400);
    Paint(filled);
    EXPECT_EQ(0, filled.Count(RGB(0, 200, 0)));
}

// --- clicks, editor, drop-down ---

TEST_F(ListFixture, ClickTogglesCheckBoxesOfEnabledRowsOnly) {
    for (int i = 0; i < 3; ++i) {
        list.InsertItem(i, L"row");
        list.SetCheckbox(i, 1, 0);
    }
    list.SetHeaderCheckedState(1, 1);
    CRect cell = Cell(0, 1);
    // The box covers 9 to 21 pixels from the left edge, so 14 is well inside it.
    Click(cell.left + 14, cell.CenterPoint().y);
    EXPECT_EQ(1, list.GetCheckbox(0, 1));
    auto checked = parent.Of(WM_XLISTCTRL_CELL_CHECKED);
    ASSERT_EQ(1u, checked.size());
    EXPECT_EQ(0u, checked[0].wParam);
    EXPECT_EQ(1, checked[0].lParam);
    list.SetEnabled(1, FALSE);
    cell = Cell(1, 1);
    Click(cell.left + 14, cell.CenterPoint().y);
    EXPECT_EQ(0, list.GetCheckbox(1, 1));
    // The press on a disabled row is swallowed before the list view can select the row.
    EXPECT_EQ(0u, list.GetItemState(1, LVIS_SELECTED));  // not even selected
    list.SetCheckBoxEnabled(2, FALSE);
    cell = Cell(2, 1);
    Click(cell.left + 14, cell.CenterPoint().y);
    EXPECT_EQ(0, list.GetCheckbox(2, 1));
    EXPECT_EQ(1u, parent.Of(WM_XLISTCTRL_CELL_CHECKED).size());
}

TEST_F(ListFixture, ColumnClickTogglesTheHeaderBoxAndEveryRow) {
    list.SetHeaderCheckedState(1, 1);
    // Sent to the parent as the control itself would do it, with no item (-1) and sub-item 1 as
    // the clicked column.
    NMLISTVIEW click = {{list.m_hWnd, kListId, LVN_COLUMNCLICK}, -1, 1};
    parent.SendMessage(WM_NOTIFY, kListId, (LPARAM)&click);
    EXPECT_EQ(1, list.GetHeaderCheckedState(1));  // empty: stays unchecked
    for (int i = 0; i < 2; ++i) {
        list.InsertItem(i, L"row");
        list.SetCheckbox(i, 1, 0);
    }
    list.InsertItem(2, L"no box");
    parent.SendMessage(WM_NOTIFY, kListId, (LPARAM)&click);
    EXPECT_EQ(2, list.GetHeaderCheckedState(1));
    EXPECT_EQ(1, list.GetCheckbox(0, 1));
    EXPECT_EQ(1, list.GetCheckbox(1, 1));
    EXPECT_EQ(-1, list.GetCheckbox(2, 1));
    auto header = parent.Of(WM_XLISTCTRL_HEADER_CHECKED);
    // The click on the empty list was reported too, so the one that checked the rows is the
    // second. It carries the column in wParam and the new state in lParam.
    ASSERT_EQ(2u, header.size());
    EXPECT_EQ(1u, header[1].wParam);
    EXPECT_EQ(2, header[1].lParam);
    parent.SendMessage(WM_NOTIFY, kListId, (LPARAM)&click);
    EXPECT_EQ(1, list.GetHeaderCheckedState(1));
    EXPECT_EQ(0, list.GetCheckbox(1, 1));
}

TEST_F(ListFixture, ClickOnTheBoxFoldsAndUnfoldsAndTogglesTreeChecks) {
    list.SetTreeSubItem(0);
    SmallTree t;
    // A value of 0 gives the node an unchecked box; it is set before the node gets its row.
    t.a1->m_nChecked = 0;
    t.Build(list);
    const CRect b = Cell(4, 0);
    Click(b.left + 8, b.CenterPoint().y);  // B's plus box
    EXPECT_EQ(6, list.GetItemCount());
    EXPECT_FALSE(t.B->IsCollapsed());
    // The tree box of a node with a text sits after its level indent (l + 16 * 3 + 2 for a21).
    list.CListCtrl::SetItemText(3, 0, L"leaf");
    t.a21->m_nChecked = 0;
    const CRect a21 = Cell(3, 0);
    // The indent is 48, the gap 2, and 7 more pixels reach the middle of the 13 pixel box.
    Click(a21.left + 48 + 2 + 7, a21.CenterPoint().y);
    EXPECT_EQ(1, t.a21->GetCheckedFlag());
    // a1 has no text: its box is drawn, and hit, centred in the rest of the cell.
    const CRect a1 = Cell(1, 0);
    const int left = a1.left + 32 + 2;
    // In the 160 pixel column the rest of the cell starts at 34 and is 126 wide, so the box starts
    // 34 + 63 - 7 = 90 pixels from the cell's left edge. The click near 41, where a node with text
    // has its box, must do nothing.
    const int x0 = left + (a1.right - left) / 2 - 7, y0 = a1.top + (a1.Height() - 13) / 2;
    Click(left + 7, a1.CenterPoint().y);
    EXPECT_EQ(0, t.a1->GetCheckedFlag());
    Click(x0 + 7, a1.CenterPoint().y);
    EXPECT_EQ(1, t.a1->GetCheckedFlag());
    Surface surface(620, 400);
    Paint(surface);
    EXPECT_EQ(kMark, surface.At(x0 + 7, y0 + 7));
    EXPECT_EQ(kMark, surface.At(a21.left + 50 + 7, a21.top + (a21.Height() - 13) / 2 + 7));
    const CRect a = Cell(0, 0);
    Click(a.left + 8, a.CenterPoint().y);
    // A's three descendants go, and A, B and b1 remain.
    EXPECT_EQ(3, list.GetItemCount());
}

TEST_F(ListFixture, EditorEndsWithReturnRefusalAndEscape) {
    list.InsertItem(0, L"row");
    list.SetItemText(0, 1, L"old");
    list.SetEdit(0, 1);
    list.UpdateWindow();
    Surface surface(620, 400);
    Paint(surface);  // drawing the cell opens the editor
    CXEdit* edit = list.GetEditWnd();
    ASSERT_NE(nullptr, edit);
    ASSERT_TRUE(edit->GetSafeHwnd());
    EXPECT_EQ(99, edit->GetDlgCtrlID());
    CString text;
    edit->GetWindowText(text);
    EXPECT_EQ(CString(L"old"), text);
    edit->SetWindowText(L"  new  ");
    // A nonzero answer refuses the text. The message already carries it without the outer spaces,
    // and the same editor object must still be open afterwards.
    parent.editAnswer = 1;  // refused: editing goes on
    edit->SendMessage(WM_CHAR, VK_RETURN, 0);
    ASSERT_EQ(1u, parent.Of(WM_XLISTCTRL_EDIT_END).size());
    EXPECT_EQ(L"new", parent.Of(WM_XLISTCTRL_EDIT_END)[0].text);
    EXPECT_EQ(MAKEWPARAM(0, 1), parent.Of(WM_XLISTCTRL_EDIT_END)[0].wParam);
    EXPECT_EQ(edit, list.GetEditWnd());
    parent.editAnswer = 0;
    edit->SendMessage(WM_CHAR, VK_RETURN, 0);  // the editor is closed from its own handler
    EXPECT_EQ(2u, parent.Of(WM_XLISTCTRL_EDIT_END).size());
    EXPECT_EQ(nullptr, list.GetEditWnd());
    EXPECT_EQ(CString(L"new"), list.GetItemText(0, 1));
    EXPECT_FALSE(list.GetCellData(0, 1)->bEdit);
    Pump();  // the deferred deletion
    // An empty text keeps the old one; Escape restores it and reports nothing.
    list.SetEdit(0, 1);
    Paint(surface);
    ASSERT_NE(nullptr, list.GetEditWnd());
    list.GetEditWnd()->SetWindowText(L"   ");
    list.GetEditWnd()->SendMessage(WM_CHAR, VK_RETURN, 0);
    // Once the spaces are cut nothing is left, so the old text is reported instead. It is the
    // third message, after the refused and the accepted one.
    EXPECT_EQ(L"new", parent.Of(WM_XLISTCTRL_EDIT_END)[2].text);
    list.SetEdit(0, 1);
    Paint(surface);
    ASSERT_NE(nullptr, list.GetEditWnd());
    list.GetEditWnd()->SetWindowText(L"dropped");
    list.GetEditWnd()->SendMessage(WM_CHAR, VK_ESCAPE, 0);
    EXPECT_EQ(CString(L"new"), list.GetItemText(0, 1));
    EXPECT_EQ(3u, parent.Of(WM_XLISTCTRL_EDIT_END).size());
    Pump();
}

TEST_F(ListFixture, ComboDropDownCommitsAndCancels) {
    CStringArray choices;
    choices.Add(L"alpha");
    choices.Add(L"beta");
    choices.Add(L"");
    choices.Add(L"gamma");
    list.InsertItem(0, L"row");
    list.SetComboBox(0, 1, TRUE, &choices, 4, 0);
    list.SetFocus();
    const CRect cell = Cell(0, 1);
    // Four pixels from the right edge is on the button and not on the text.
    list.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(cell.right - 4, cell.CenterPoint().y));
    EXPECT_TRUE(list.GetCellData(0, 1)->bComboIsClicked);
    list.UpdateWindow();
    Surface surface(620, 400);
    Paint(surface);  // the pressed button of the selected row opens the drop-down
    ZuiComboList* drop = list.GetComboListWnd();
    ASSERT_NE(nullptr, drop);
    ASSERT_TRUE(drop->GetSafeHwnd());
    // With the empty choice left out the list box counts without a gap, so gamma is number 2
    // there, although it is number 3 in the array.
    EXPECT_EQ(3, drop->GetCount());  // empty choices are left out
    EXPECT_EQ(0, drop->GetCurSel());
    // The selection follows the mouse over the choices.
    CRect choice;
    drop->m_ListBox.GetItemRect(2, &choice);
    CPoint overChoice = choice.CenterPoint();
    drop->m_ListBox.ClientToScreen(&overChoice);
    g_fakeCursor = overChoice;
    // Timer messages are sent by hand throughout this test, so it does not have to wait for real
    // ones. In the drop-down, timer 1 reads the cursor and selects the choice under it; a cursor
    // outside leaves the selection as it is.
    drop->SendMessage(WM_TIMER, 1, 0);
    EXPECT_EQ(2, drop->GetCurSel());
    g_fakeCursor = {-1000, -1000};
    drop->SendMessage(WM_TIMER, 1, 0);
    EXPECT_EQ(2, drop->GetCurSel());
    drop->SetCurSel(0);
    list.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(cell.right - 4, cell.CenterPoint().y));
    // The pressed state of the button ends with the click notification, which also comes in
    // through the parent.
    NMHDR clicked = {list.m_hWnd, kListId, NM_CLICK};
    parent.SendMessage(WM_NOTIFY, kListId, (LPARAM)&clicked);
    EXPECT_FALSE(list.GetCellData(0, 1)->bComboIsClicked);
    // Down: the selection moves and is copied into the cell without a notification.
    MSG down = {drop->m_ListBox.m_hWnd, WM_KEYDOWN, VK_DOWN, 0};
    // A key normally passes here on its way through the message loop. SendMessage skips the loop,
    // so the test makes this call itself.
    drop->PreTranslateMessage(&down);
    drop->m_ListBox.SendMessage(WM_KEYDOWN, VK_DOWN, 0);
    list.SendMessage(WM_TIMER, 4, 0);
    EXPECT_EQ(CString(L"beta"), list.GetItemText(0, 1));
    EXPECT_TRUE(parent.Of(WM_XLISTCTRL_COMBO_SELECTION).empty());
    MSG enter = {drop->m_ListBox.m_hWnd, WM_KEYDOWN, VK_RETURN, 0};
    drop->PreTranslateMessage(&enter);
    // Closing and reporting wait for the list's timer 3, so the drop-down is not destroyed while
    // it is still handling its own key. Timer 4 copies the selection into the cell, and timer 2
    // closes after a cancel.
    list.SendMessage(WM_TIMER, 3, 0);
    EXPECT_EQ(nullptr, list.GetComboListWnd());
    auto selection = parent.Of(WM_XLISTCTRL_COMBO_SELECTION);
    ASSERT_EQ(1u, selection.size());
    EXPECT_EQ(0u, selection[0].wParam);
    EXPECT_EQ(1, selection[0].lParam);
    // Open again and cancel: the text from before the drop-down comes back.
    list.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(cell.right - 4, cell.CenterPoint().y));
    list.UpdateWindow();
    Paint(surface);
    drop = list.GetComboListWnd();
    ASSERT_NE(nullptr, drop);
    EXPECT_EQ(1, drop->GetCurSel());
    drop->SetCurSel(2);
    list.SendMessage(WM_TIMER, 4, 0);
    EXPECT_EQ(CString(L"gamma"), list.GetItemText(0, 1));
    MSG escape = {drop->m_ListBox.m_hWnd, WM_KEYDOWN, VK_ESCAPE, 0};
    // The old text comes back at once; only the closing waits for a timer. No second selection
    // message may follow.
    drop->PreTranslateMessage(&escape);
    EXPECT_EQ(CString(L"beta"), list.GetItemText(0, 1));
    list.SendMessage(WM_TIMER, 2, 0);
    EXPECT_EQ(nullptr, list.GetComboListWnd());
    EXPECT_EQ(1u, parent.Of(WM_XLISTCTRL_COMBO_SELECTION).size());
}

TEST_F(ListFixture, ComboTextClickOnlySelects) {
    CStringArray choices;
    choices.Add(L"alpha");
    list.InsertItem(0, L"row");
    list.SetComboBox(0, 1, TRUE, &choices, 4, 0);
    const CRect cell = Cell(0, 1);
    Click(cell.left + 5, cell.CenterPoint().y);
    EXPECT_FALSE(list.GetCellData(0, 1)->bComboIsClicked);
    EXPECT_EQ(0, list.GetCurSel());
    Surface surface(620, 400);
    Paint(surface);
    EXPECT_EQ(nullptr, list.GetComboListWnd());
}

// --- drag and drop, profile, tool tips, files ---

TEST_F(ListFixture, DragHighlightsTargetsAndDropsOnTheParent) {
    for (int i = 0; i < 4; ++i) list.InsertItem(i, L"row");
    list.refused.insert(3);
    // Item 0 is the row being dragged. The notification starts the drag, and the list then follows
    // the mouse through its capture.
    NMLISTVIEW begin = {{list.m_hWnd, kListId, LVN_BEGINDRAG}, 0, 0};
    parent.SendMessage(WM_NOTIFY, kListId, (LPARAM)&begin);
    ASSERT_TRUE(list.IsDragging());
    EXPECT_EQ(list.m_hWnd, ::GetCapture());
    const CPoint over2 = Cell(2, 1).CenterPoint();
    list.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(over2.x, over2.y));
    EXPECT_EQ(2, list.m_nDropItem);
    EXPECT_EQ((UINT)LVIS_DROPHILITED, list.GetItemState(2, LVIS_DROPHILITED));
    const CPoint over3 = Cell(3, 1).CenterPoint();
    list.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(over3.x, over3.y));
    // A row that refuses the drop is no target, and moving onto it must also remove the highlight
    // of the row left behind.
    EXPECT_EQ(-1, list.m_nDropItem);
    EXPECT_EQ(0u, list.GetItemState(2, LVIS_DROPHILITED));
    EXPECT_EQ(0u, list.GetItemState(3, LVIS_DROPHILITED));
    // Below the rows: no target, and no row highlighted.
    list.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(over2.x, 380));
    EXPECT_EQ(-1, list.m_nDropItem);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(0u, list.GetItemState(i, LVIS_DROPHILITED)) << i;
    list.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(over2.x, over2.y));
    list.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(over2.x, over2.y));
    EXPECT_FALSE(list.IsDragging());
    EXPECT_NE(list.m_hWnd, ::GetCapture());
    auto dropped = parent.Of(WM_XLISTCTRL_ITEM_DROPPED);
    ASSERT_EQ(1u, dropped.size());
    EXPECT_EQ((WPARAM)list.m_hWnd, dropped[0].wParam);
    EXPECT_EQ(2, dropped[0].lParam);
    EXPECT_EQ(0u, list.GetItemState(2, LVIS_DROPHILITED));
    // Released over a row that takes no drop: the drop goes out with -1.
    parent.SendMessage(WM_NOTIFY, kListId, (LPARAM)&begin);
    list.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(over3.x, over3.y));
    list.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(over3.x, over3.y));
    ASSERT_EQ(2u, parent.Of(WM_XLISTCTRL_ITEM_DROPPED).size());
    // The parent is told of a release inside the list even when no row takes it, and must be ready
    // for -1 in lParam.
    EXPECT_EQ(-1, parent.Of(WM_XLISTCTRL_ITEM_DROPPED)[1].lParam);
    // Released outside the list: no drop.
    parent.SendMessage(WM_NOTIFY, kListId, (LPARAM)&begin);
    list.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(-20, -20));
    EXPECT_EQ(2u, parent.Of(WM_XLISTCTRL_ITEM_DROPPED).size());
}

TEST_F(ListFixture, LostCaptureEndsTheDragAndDisabledDragNeverStarts) {
    for (int i = 0; i < 3; ++i) list.InsertItem(i, L"row");
    NMLISTVIEW begin = {{list.m_hWnd, kListId, LVN_BEGINDRAG}, 0, 0};
    parent.SendMessage(WM_NOTIFY, kListId, (LPARAM)&begin);
    const CPoint over1 = Cell(1, 1).CenterPoint();
    list.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(over1.x, over1.y));
    ASSERT_EQ((UINT)LVIS_DROPHILITED, list.GetItemState(1, LVIS_DROPHILITED));
    // Taking the capture away sends WM_CAPTURECHANGED to the list, which has to end the drag and
    // clear its highlight. The button release that comes later must then not count as a drop.
    parent.SetCapture();
    EXPECT_FALSE(list.IsDragging());
    EXPECT_EQ(0u, list.GetItemState(1, LVIS_DROPHILITED));
    ReleaseCapture();
    list.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(over1.x, over1.y));
    EXPECT_TRUE(parent.Of(WM_XLISTCTRL_ITEM_DROPPED).empty());
    list.dragEnabled = FALSE;
    parent.SendMessage(WM_NOTIFY, kListId, (LPARAM)&begin);
    EXPECT_FALSE(list.IsDragging());
    EXPECT_NE(list.m_hWnd, ::GetCapture());
}

TEST_F(ListFixture, ProfileCellHighlightsUnderTheMouseAndReportsClicks) {
    list.SetProfileSubItem(2);
    CImage image;
    // A device context of the whole screen, used so that the bitmap gets the screen's colour
    // format.
    CClientDC screen(NULL);
    CBitmap bitmap;
    bitmap.CreateCompatibleBitmap(&screen, 8, 8);
    // Detach hands the bitmap to the image, so it has one owner and is deleted once.
    image.Attach((HBITMAP)bitmap.Detach());
    list.SetProfileDropDownImage(&image);
    list.InsertItem(0, L"row");
    list.InsertItem(1, L"row");
    list.SetItemText(0, 2, L"profile");
    list.GetRowData(0)[0].nCheckedState = 0;  // only rows whose first cell has a box
    const CRect cell0 = Cell(0, 2), cell1 = Cell(1, 2);
    // Row 1 has no box in its first cell, so its profile cell does not light up under the mouse.
    list.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(cell1.CenterPoint().x, cell1.CenterPoint().y));
    EXPECT_TRUE(list.m_rcProfile.IsRectEmpty());
    list.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(cell0.CenterPoint().x, cell0.CenterPoint().y));
    EXPECT_EQ(cell0, list.m_rcProfile);
    CPoint inside = cell0.CenterPoint();
    list.ClientToScreen(&inside);
    // The painting asks for the cursor position, which is in screen coordinates, so the point is
    // converted first.
    g_fakeCursor = inside;
    Surface surface(620, 400);
    Paint(surface);
    EXPECT_EQ(::GetSysColor(COLOR_3DDKSHADOW), surface.At(cell0.left + 3, cell0.top));
    Click(cell0.CenterPoint().x, cell0.CenterPoint().y);
    auto clicked = parent.Of(WM_XLISTCTRL_PROFILE_CLICKED);
    ASSERT_EQ(1u, clicked.size());
    EXPECT_EQ(0u, clicked[0].wParam);
    EXPECT_EQ(std::to_wstring(cell0.Width()), clicked[0].text);
    list.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(cell1.CenterPoint().x, cell1.CenterPoint().y));
    EXPECT_TRUE(list.m_rcProfile.IsRectEmpty());
}

TEST_F(ListFixture, ToolTipsShowOwnOrTruncatedTextsForAnyRow) {
    for (int i = 0; i < 120; ++i) list.InsertItem(i, L"row");
    list.EnsureVisible(100, FALSE);
    list.SetItemText(100, 2, L"a text far too wide for the hundred and twenty pixels of its column, and more, and more still");
    list.SetItemToolTipText(100, 1, L"own tip");
    Surface surface(620, 400);
    Paint(surface);
    ASSERT_TRUE(list.GetCellData(100, 2)->bTextTruncated);
    TOOLINFOW info = {sizeof(info)};
    const CRect cell = Cell(100, 2);
    const int id = list.OnToolHitTest(cell.CenterPoint(), &info);
    // The id is row * 1000 + column + 1, here 100003. The added 1 keeps row 0, column 0 apart from
    // id 0, and the value needs more than 16 bits, so cutting it down would name another cell.
    EXPECT_EQ(100 * 1000 + 2 + 1, id);  // above 0xFFFF
    EXPECT_EQ(list.m_hWnd, info.hwnd);
    // The wide text for the cell under the (fake) message position.
    auto wideTip = [&](int column) {
        CPoint at = Cell(100, column).CenterPoint();
        list.ClientToScreen(&at);
        g_fakeCursor = at;
        // The id above was for column 2, so the column is exchanged by taking 2 off and adding the
        // wanted one. The sender handle is a dummy and not a window.
        NMTTDISPINFOW tip = {{(HWND)1, (UINT_PTR)(id - 2 + column), TTN_NEEDTEXTW}};
        list.SendMessage(WM_NOTIFY, 0, (LPARAM)&tip);
        return std::wstring(tip.szText);
    };
    const std::wstring truncated = wideTip(2);
    // The buffer in the structure holds 80 characters, so a longer text is cut to 79 and the
    // terminator.
    EXPECT_EQ(79u, truncated.size());
    EXPECT_EQ(0u, truncated.find(L"a text far"));
    NMTTDISPINFOA narrow = {{(HWND)1, (UINT_PTR)id, TTN_NEEDTEXTA}};
    // Filled with a letter so that a missing terminator is not hidden by zeros already in the
    // buffer.
    memset(narrow.szText, 'x', sizeof(narrow.szText));
    list.SendMessage(WM_NOTIFY, 0, (LPARAM)&narrow);
    EXPECT_EQ(79u, strlen(narrow.szText));
    EXPECT_EQ(L"own tip", wideTip(1));
    EXPECT_EQ(L"", wideTip(0));
    // FALSE from OnToolTipText lets the rest of the handling see the notification too;
    // id 0 is answered TRUE at once.
    EXPECT_EQ(3, list.tipsLeftToTheMap);
    NMTTDISPINFOW zero = {{(HWND)1, 0, TTN_NEEDTEXTW}};
    list.SendMessage(WM_NOTIFY, 0, (LPARAM)&zero);
    EXPECT_EQ(3, list.tipsLeftToTheMap);
}

TEST_F(ListFixture, DroppedFilesGoToTheParent) {
    // A zeroed block stands in for a real drop, since its contents are not looked at. The parent
    // only records the handle, so the test frees it.
    HGLOBAL drop = GlobalAlloc(GHND, sizeof(DROPFILES) + 8);
    list.SendMessage(WM_DROPFILES, (WPARAM)drop, 0);
    auto files = parent.Of(WM_DROPFILES);
    ASSERT_EQ(1u, files.size());
    EXPECT_EQ((WPARAM)drop, files[0].wParam);
    GlobalFree(drop);
}

TEST_F(ListFixture, DestroyingWithAnOpenDropDownAndEditorLeavesNothing) {
    CStringArray choices;
    choices.Add(L"alpha");
    list.InsertItem(0, L"row");
    list.SetComboBox(0, 1, TRUE, &choices, 4, 0);
    list.SetItemText(0, 2, L"text");
    list.SetFocus();
    const CRect cell = Cell(0, 1);
    list.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(cell.right - 4, cell.CenterPoint().y));
    Surface surface(620, 400);
    Paint(surface);
    ASSERT_NE(nullptr, list.GetComboListWnd());
    // The handle is taken now because the object behind GetComboListWnd may be gone once the list
    // is destroyed.
    HWND drop = list.GetComboListWnd()->GetSafeHwnd();
    list.SendMessage(WM_TIMER, 1, 0);  // the button timer is running
    list.SetEdit(0, 2);
    Paint(surface);
    ASSERT_NE(nullptr, list.GetEditWnd());
    list.DestroyWindow();
    EXPECT_FALSE(::IsWindow(drop));
    Pump();  // no timer of the gone windows fires into freed objects
    ExpectArraysBalanced();
}

TEST_F(ListFixture, PenThatCannotBeMadeDrawsNoLines) {
    list.SetTreeSubItem(0);
    list.SetTreeLinePen(kTreeLine, 0x7FFF, 1);  // no such pen style
    SmallTree t;
    t.Build(list);
    list.CListCtrl::SetItemText(0, 0, L"root");
    Surface surface(620, 400);
    Paint(surface);
    // Counted over the whole picture, so neither fold boxes nor connectors may be drawn with some
    // other pen of this colour.
    EXPECT_EQ(0, surface.Count(kTreeLine));
    EXPECT_GT(CountIn(surface, Cell(0, 0), list.m_crWindowText), 5);  // the text is still there
}

// Uses no fixture, so these arrays go through the normal allocator hooks. A length of zero gives
// null, and null is accepted both for counting and for release.
TEST(XListCtrlDataTest, ArraysKnowTheirLength) {
    EXPECT_EQ(nullptr, XLISTCTRLDATA::NewArray(0));
    EXPECT_EQ(0, XLISTCTRLDATA::GetArrayCount(nullptr));
    XLISTCTRLDATA::DeleteArray(nullptr);
    XLISTCTRLDATA* cells = XLISTCTRLDATA::NewArray(7);
    ASSERT_NE(nullptr, cells);
    EXPECT_EQ(7, XLISTCTRLDATA::GetArrayCount(cells));
    // The last record is checked to show that the defaults are set up to the end of the array.
    EXPECT_EQ(::GetSysColor(COLOR_WINDOW), cells[6].crBackground);
    EXPECT_TRUE(cells[6].bShowProgressMessage);
    EXPECT_EQ(10, cells[6].nComboListHeight);
    // A record owns its strings, so releasing the array has to run the destructor of each record
    // and not just free the block.
    cells[3].strToolTip = L"a string the release must free";
    XLISTCTRLDATA::DeleteArray(cells);
}
