// CTreeCtrl on a real tree view: the insertion forms, walks, item data and state,
// sorting, geometry, label editing, and its notifications in a parent's message map.
#include <afxcmn.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Exercises a live tree view under a real parent window and checks both the control's answers and
// the notifications its parent receives. The fixture creates the parent before the tree; each test
// then builds its own items and keeps their handles for comparison. Selecting, deleting and
// starting a label edit call the parent's handlers before the tree call returns, so a test can
// read the record straight away. The handlers also give answers back, which is how a test refuses
// a selection.
const UINT IDC_TREE = 301;

// Keeps what the tree reports, in order of arrival, and answers the notifications that ask for
// permission.
class TreeParent : public CWnd {
public:
    std::vector<HTREEITEM> selected;
    // These handles are for comparison only: the items they name are being removed when they are
    // recorded.
    std::vector<HTREEITEM> deleted;
    int beginEdits = 0;
    // Copied into the TVN_SELCHANGING result, where nonzero refuses the change.
    bool vetoSelection = false;

protected:
    afx_msg void OnSelChanging(NMHDR*, LRESULT* pResult) { *pResult = vetoSelection; }
    afx_msg void OnSelChanged(NMHDR* pNMHDR, LRESULT* pResult) {
        // The notification header is the first member of NMTREEVIEW, so the pointer can be cast to
        // the full structure. The newly selected item is in itemNew.
        selected.push_back(reinterpret_cast<NMTREEVIEW*>(pNMHDR)->itemNew.hItem);
        *pResult = 0;
    }
    afx_msg void OnDeleteItem(NMHDR* pNMHDR, LRESULT*) {
        // For a deletion the item is described in itemOld, not in itemNew.
        deleted.push_back(reinterpret_cast<NMTREEVIEW*>(pNMHDR)->itemOld.hItem);
    }
    afx_msg void OnBeginLabelEdit(NMHDR*, LRESULT* pResult) {
        ++beginEdits;
        *pResult = FALSE;  // allow the edit
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(TreeParent, CWnd)
    ON_NOTIFY(TVN_SELCHANGING, IDC_TREE, &TreeParent::OnSelChanging)
    ON_NOTIFY(TVN_SELCHANGED, IDC_TREE, OnSelChanged)
    ON_NOTIFY(TVN_DELETEITEM, IDC_TREE, &TreeParent::OnDeleteItem)
    ON_NOTIFY(TVN_BEGINLABELEDIT, IDC_TREE, &TreeParent::OnBeginLabelEdit)
END_MESSAGE_MAP()

struct TreeCtrlTest : public ::testing::Test {
    TreeParent parent;
    // Declared after the parent, so it is destroyed first, while the parent window still exists.
    CTreeCtrl tree;
    void SetUp() override {
        ASSERT_TRUE(parent.CreateEx(0, NULL, L"trees", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 300, 300, NULL, NULL));
        ASSERT_TRUE(tree.Create(WS_CHILD | WS_VISIBLE | TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT |
                                    TVS_EDITLABELS | TVS_SHOWSELALWAYS,
                                CRect(0, 0, 250, 250), &parent, IDC_TREE));
    }
    // Lists one level only, in display order. TVI_ROOT is a marker and not a real item, so the top
    // level starts from GetRootItem; an item without children gives an empty list.
    std::vector<CString> ChildTexts(HTREEITEM hParent) {
        std::vector<CString> texts;
        HTREEITEM h = hParent == TVI_ROOT ? tree.GetRootItem() : tree.GetChildItem(hParent);
        for (; h; h = tree.GetNextSiblingItem(h)) texts.push_back(tree.GetItemText(h));
        return texts;
    }
};

TEST_F(TreeCtrlTest, InsertFormsAndWalks) {
    EXPECT_TRUE(tree.IsKindOf(RUNTIME_CLASS(CTreeCtrl)));
    HTREEITEM fruit = tree.InsertItem(L"Fruit");
    HTREEITEM apple = tree.InsertItem(L"Apple", fruit);
    HTREEITEM cherry = tree.InsertItem(L"Cherry", 1, 2, fruit);
    // Inserted after Apple although Cherry is already there, so the order becomes Apple, Banana,
    // Cherry. The mask leaves out images, so both zeros are ignored, and the 42 is the item data.
    HTREEITEM banana = tree.InsertItem(TVIF_TEXT | TVIF_PARAM | TVIF_STATE, L"Banana", 0, 0, TVIS_BOLD, TVIS_BOLD,
                                       42, fruit, apple);
    TVINSERTSTRUCT tvis = {};
    tvis.hParent = TVI_ROOT;
    // TVI_FIRST puts Bread ahead of Fruit, which makes it the item that GetRootItem returns.
    tvis.hInsertAfter = TVI_FIRST;
    tvis.item.mask = TVIF_TEXT;
    tvis.item.pszText = (LPWSTR)L"Bread";
    HTREEITEM bread = tree.InsertItem(&tvis);
    ASSERT_TRUE(fruit && apple && cherry && banana && bread);

    // The count covers all levels: two top-level items and three children.
    EXPECT_EQ(tree.GetCount(), 5u);
    EXPECT_EQ(tree.GetRootItem(), bread);
    EXPECT_EQ(tree.GetNextSiblingItem(bread), fruit);
    EXPECT_EQ(tree.GetPrevSiblingItem(fruit), bread);
    EXPECT_EQ(tree.GetNextItem(bread, TVGN_NEXT), fruit);
    EXPECT_EQ(tree.GetChildItem(fruit), apple);
    EXPECT_EQ(ChildTexts(fruit), (std::vector<CString>{L"Apple", L"Banana", L"Cherry"}));
    EXPECT_EQ(tree.GetParentItem(banana), fruit);
    EXPECT_EQ(tree.GetParentItem(fruit), nullptr);
    EXPECT_EQ(tree.GetNextSiblingItem(cherry), nullptr);
    EXPECT_TRUE(tree.ItemHasChildren(fruit));
    EXPECT_FALSE(tree.ItemHasChildren(apple));

    EXPECT_EQ(tree.GetItemData(banana), 42u);
    // A negative value cast to pointer size must come back with the same bits.
    EXPECT_TRUE(tree.SetItemData(apple, (DWORD_PTR)-7));
    EXPECT_EQ(tree.GetItemData(apple), (DWORD_PTR)-7);
    EXPECT_EQ(tree.GetItemState(banana, TVIS_BOLD), (UINT)TVIS_BOLD);
    // The mask picks the bits to change, so state 0 with the bold mask clears bold and leaves the
    // other bits.
    EXPECT_TRUE(tree.SetItemState(banana, 0, TVIS_BOLD));
    EXPECT_EQ(tree.GetItemState(banana, TVIS_BOLD), 0u);
    int image = -1, selectedImage = -1;
    ASSERT_TRUE(tree.GetItemImage(cherry, image, selectedImage));
    EXPECT_EQ(image, 1);
    EXPECT_EQ(selectedImage, 2);
    EXPECT_TRUE(tree.SetItemText(cherry, CString(L'c', 700)));  // longer than a first read buffer
    EXPECT_EQ(tree.GetItemText(cherry), CString(L'c', 700));

    EXPECT_TRUE(tree.DeleteItem(apple));
    EXPECT_EQ(parent.deleted, std::vector<HTREEITEM>({apple}));
    EXPECT_EQ(tree.GetCount(), 4u);
    EXPECT_TRUE(tree.DeleteAllItems());
    EXPECT_EQ(tree.GetCount(), 0u);
    // Apple was reported earlier, and the remaining four make five.
    EXPECT_EQ(parent.deleted.size(), 5u);  // each item reported as it goes
    EXPECT_EQ(tree.GetRootItem(), nullptr);
}

// Receives the items' data values, not their handles. A positive result puts the first item later,
// so comparing 1 with 2 gives 1 and the larger value comes first.
int CALLBACK ByDataDescending(LPARAM lParam1, LPARAM lParam2, LPARAM lParamSort) {
    EXPECT_EQ(lParamSort, 99);
    return lParam1 < lParam2 ? 1 : lParam1 > lParam2 ? -1 : 0;
}

TEST_F(TreeCtrlTest, SortsByTextOrByCallback) {
    HTREEITEM root = tree.InsertItem(L"root");
    const wchar_t* names[] = {L"delta", L"alpha", L"charlie", L"bravo"};
    LPARAM data = 1;
    // The data follows insertion order: delta 1, alpha 2, charlie 3, bravo 4.
    for (const wchar_t* name : names) tree.InsertItem(TVIF_TEXT | TVIF_PARAM, name, 0, 0, 0, 0, data++, root, TVI_LAST);
    ASSERT_TRUE(tree.SortChildren(root));
    EXPECT_EQ(ChildTexts(root), (std::vector<CString>{L"alpha", L"bravo", L"charlie", L"delta"}));
    TVSORTCB sort = {root, ByDataDescending, 99};
    ASSERT_TRUE(tree.SortChildrenCB(&sort));
    // Descending data 4, 3, 2, 1 gives bravo, charlie, alpha, delta, an order the text sort could
    // not produce.
    EXPECT_EQ(ChildTexts(root), (std::vector<CString>{L"bravo", L"charlie", L"alpha", L"delta"}));
    tree.InsertItem(L"zulu", root, TVI_SORT);
    tree.InsertItem(L"aaa", root, TVI_FIRST);
    // The children are now ordered by data and not by text, so only the place asked for with
    // TVI_FIRST is checked.
    EXPECT_EQ(ChildTexts(root).front(), CString(L"aaa"));
}

TEST_F(TreeCtrlTest, SelectionNotifiesTheParentWhichMayRefuse) {
    HTREEITEM one = tree.InsertItem(L"one");
    HTREEITEM two = tree.InsertItem(L"two");
    EXPECT_TRUE(tree.SelectItem(one));
    EXPECT_EQ(tree.GetSelectedItem(), one);
    EXPECT_EQ(parent.selected, std::vector<HTREEITEM>({one}));
    parent.vetoSelection = true;
    tree.SelectItem(two);
    EXPECT_EQ(tree.GetSelectedItem(), one);  // TVN_SELCHANGING answered TRUE
    // A refused change sends no TVN_SELCHANGED, so the record still holds just the first
    // selection.
    EXPECT_EQ(parent.selected.size(), 1u);
    parent.vetoSelection = false;
    // Select with TVGN_CARET sets the selected item, just as SelectItem does.
    EXPECT_TRUE(tree.Select(two, TVGN_CARET));
    EXPECT_EQ(tree.GetSelectedItem(), two);
    EXPECT_EQ(parent.selected.back(), two);
}

TEST_F(TreeCtrlTest, GeometryHitTestAndExpansion) {
    HTREEITEM top = tree.InsertItem(L"top");
    HTREEITEM child = tree.InsertItem(L"child", top);
    // Enough items to overflow the 250-pixel-high control, so that scrolling can be seen further
    // down.
    for (int i = 0; i < 40; ++i) tree.InsertItem(L"filler");
    EXPECT_GT(tree.GetVisibleCount(), 2u);
    EXPECT_EQ(tree.GetFirstVisibleItem(), top);
    CRect rc;
    EXPECT_FALSE(tree.GetItemRect(child, &rc, FALSE));  // collapsed: not shown
    EXPECT_TRUE(tree.Expand(top, TVE_EXPAND));
    EXPECT_EQ(tree.GetItemState(top, TVIS_EXPANDED), (UINT)TVIS_EXPANDED);
    // TRUE asks for the rectangle of the text alone, so its centre must hit the label; FALSE would
    // give the whole row.
    ASSERT_TRUE(tree.GetItemRect(child, &rc, TRUE));
    UINT flags = 0;
    EXPECT_EQ(tree.HitTest(rc.CenterPoint(), &flags), child);
    EXPECT_TRUE(flags & TVHT_ONITEMLABEL);
    EXPECT_EQ(tree.HitTest(CPoint(5, 2000), &flags), nullptr);
    // Once its parent is expanded, the child is the next row shown, ahead of the parent's next
    // sibling.
    EXPECT_EQ(tree.GetNextVisibleItem(top), child);

    // Walks the top level to its last item, which lies below the visible rows until EnsureVisible
    // scrolls to it.
    HTREEITEM last = tree.GetNextSiblingItem(top);
    while (tree.GetNextSiblingItem(last)) last = tree.GetNextSiblingItem(last);
    tree.EnsureVisible(last);
    EXPECT_NE(tree.GetFirstVisibleItem(), top);  // scrolled down to it
    EXPECT_TRUE(tree.GetItemRect(last, &rc, FALSE));

    tree.SetIndent(40);
    EXPECT_GE(tree.GetIndent(), 40u);
    tree.SetBkColor(RGB(1, 2, 3));
    EXPECT_EQ(tree.GetBkColor(), RGB(1, 2, 3));
    // The setter returns the colour in force before the call, so it must differ from the new one.
    COLORREF before = tree.SetTextColor(RGB(4, 5, 6));
    EXPECT_NE(before, RGB(4, 5, 6));
    EXPECT_EQ(tree.GetTextColor(), RGB(4, 5, 6));
}

TEST_F(TreeCtrlTest, ChecksImagesAndLabelEditing) {
    CTreeCtrl checks;
    // A different control id keeps this tree's notifications out of the parent's map.
    ASSERT_TRUE(checks.Create(WS_CHILD | WS_VISIBLE | TVS_CHECKBOXES, CRect(0, 0, 100, 100), &parent, IDC_TREE + 1));
    HTREEITEM item = checks.InsertItem(L"option");
    EXPECT_FALSE(checks.GetCheck(item));
    EXPECT_TRUE(checks.SetCheck(item));
    EXPECT_TRUE(checks.GetCheck(item));
    EXPECT_TRUE(checks.SetCheck(item, FALSE));
    EXPECT_FALSE(checks.GetCheck(item));

    CImageList images;
    ASSERT_TRUE(images.Create(16, 16, ILC_COLOR32, 2, 2));
    EXPECT_EQ(tree.SetImageList(&images, TVSIL_NORMAL), nullptr);
    ASSERT_NE(tree.GetImageList(TVSIL_NORMAL), nullptr);
    EXPECT_EQ(tree.GetImageList(TVSIL_NORMAL)->m_hImageList, images.m_hImageList);
    // Detaches the list, because the local image list is destroyed at the end of this test, before
    // the fixture's tree.
    tree.SetImageList(NULL, TVSIL_NORMAL);

    HTREEITEM label = tree.InsertItem(L"label");
    EXPECT_EQ(tree.GetEditControl(), nullptr);
    // The tree view needs the focus before it will start a label edit.
    tree.SetFocus();
    CEdit* edit = tree.EditLabel(label);
    ASSERT_NE(edit, nullptr);
    // The parent was asked during EditLabel, and its FALSE answer let the edit begin.
    EXPECT_EQ(parent.beginEdits, 1);
    ASSERT_NE(tree.GetEditControl(), nullptr);
    // Window handles are compared, so the check does not depend on both calls returning the same
    // wrapper object.
    EXPECT_EQ(tree.GetEditControl()->m_hWnd, edit->m_hWnd);
    CString text;
    edit->GetWindowText(text);
    EXPECT_EQ(text, CString(L"label"));
    // TRUE cancels the edit, so the label keeps its old text, and the edit control goes away.
    EXPECT_TRUE(tree.EndEditLabelNow(TRUE));
    EXPECT_EQ(tree.GetEditControl(), nullptr);
}

}  // namespace
