// The control wrappers over real controls: creation with the right window class,
// run-time classes, and the calls that do more than pass one message on.
#include <afxwin.h>
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace {

// Each test gets a fixture of its own, so control IDs can repeat from test to test. The controls
// are locals of the test bodies and are destroyed before `parent`, the window they are children
// of.
struct ControlsTest : public ::testing::Test {
    CWnd parent;
    void SetUp() override {
        // A failed assertion in SetUp keeps the test body from running, so the tests can use
        // `parent` without checking it. The window is created without WS_VISIBLE and stays hidden
        // unless a test shows it.
        ASSERT_TRUE(parent.CreateEx(0, NULL, L"controls", WS_OVERLAPPEDWINDOW, 0, 0, 400, 300, NULL, NULL));
    }
    // The buffer starts zeroed, so a failed call gives an empty string, which equals none of the
    // expected class names.
    CString ClassOf(CWnd& wnd) {
        wchar_t name[64] = {0};
        wnd.GetClassName(name, 64);
        return name;
    }
};

TEST_F(ControlsTest, EachWrapperCreatesItsControlAndKnowsItsClass) {
    CRect r(0, 0, 100, 20);
    CButton button;
    CStatic label;
    CEdit edit;
    CListBox list;
    CComboBox combo;
    CScrollBar bar;
    CSliderCtrl slider;
    CProgressCtrl progress;
    CSpinButtonCtrl spin;
    CHeaderCtrl header;
    CListCtrl listView;
    CRichEditCtrl rich;
    ASSERT_TRUE(button.Create(L"b", WS_CHILD | BS_PUSHBUTTON, r, &parent, 1));
    ASSERT_TRUE(label.Create(L"s", WS_CHILD, r, &parent, 2));
    ASSERT_TRUE(edit.Create(WS_CHILD, r, &parent, 3));
    ASSERT_TRUE(list.Create(WS_CHILD, r, &parent, 4));
    // For a drop-down combo the height given at creation includes the opened list, hence 100 here
    // instead of the 20 in `r`.
    ASSERT_TRUE(combo.Create(WS_CHILD | CBS_DROPDOWNLIST, CRect(0, 0, 100, 100), &parent, 5));
    ASSERT_TRUE(bar.Create(WS_CHILD | SBS_HORZ, r, &parent, 6));
    ASSERT_TRUE(slider.Create(WS_CHILD, r, &parent, 7));
    ASSERT_TRUE(progress.Create(WS_CHILD, r, &parent, 8));
    ASSERT_TRUE(spin.Create(WS_CHILD, r, &parent, 9));
    ASSERT_TRUE(header.Create(WS_CHILD, r, &parent, 10));
    ASSERT_TRUE(listView.Create(WS_CHILD | LVS_REPORT, r, &parent, 11));
    // The rich edit class exists only once its library has been loaded. The test makes no such
    // call itself before this line, so it relies on the class being registered by the time Create
    // needs it.
    ASSERT_TRUE(rich.Create(WS_CHILD | ES_MULTILINE, r, &parent, 12));
    // Ties each wrapper to its run-time class and to the window class Windows should report, so
    // one loop can check them all.
    struct Case {
        CWnd* wnd;
        CRuntimeClass* cls;
        const wchar_t* windowClass;
    } cases[] = {
        {&button, RUNTIME_CLASS(CButton), L"Button"},
        {&label, RUNTIME_CLASS(CStatic), L"Static"},
        {&edit, RUNTIME_CLASS(CEdit), L"Edit"},
        {&list, RUNTIME_CLASS(CListBox), L"ListBox"},
        {&combo, RUNTIME_CLASS(CComboBox), L"ComboBox"},
        {&bar, RUNTIME_CLASS(CScrollBar), L"ScrollBar"},
        {&slider, RUNTIME_CLASS(CSliderCtrl), TRACKBAR_CLASSW},
        {&progress, RUNTIME_CLASS(CProgressCtrl), PROGRESS_CLASSW},
        {&spin, RUNTIME_CLASS(CSpinButtonCtrl), UPDOWN_CLASSW},
        {&header, RUNTIME_CLASS(CHeaderCtrl), WC_HEADERW},
        {&listView, RUNTIME_CLASS(CListCtrl), WC_LISTVIEWW},
        {&rich, RUNTIME_CLASS(CRichEditCtrl), RICHEDIT_CLASSW},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(c.wnd->IsKindOf(c.cls)) << c.cls->m_lpszClassName;
        EXPECT_TRUE(c.wnd->IsKindOf(RUNTIME_CLASS(CWnd)));
        // The negative case matters: an IsKindOf that answered TRUE to everything would pass the
        // two checks above.
        EXPECT_FALSE(c.wnd->IsKindOf(RUNTIME_CLASS(CDialog)));
        // Window class names are case-insensitive in Windows, so only the spelling without case is
        // compared.
        EXPECT_EQ(ClassOf(*c.wnd).CompareNoCase(c.windowClass), 0) << c.cls->m_lpszClassName;
        // The permanent map must lead from the handle back to this very object, not to a temporary
        // wrapper made for the lookup.
        EXPECT_EQ(CWnd::FromHandlePermanent(c.wnd->m_hWnd), c.wnd);
    }
}

// One list goes through columns, rows, selection, geometry, colours and deletion. The steps build
// on each other: the geometry checks need column 0 to be still 120 wide, and the deletion checks
// need the row texts inserted before.
TEST_F(ControlsTest, ListCtrlReportBasics) {
    CListCtrl list;
    ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT, CRect(0, 0, 300, 200), &parent, 1));
    EXPECT_EQ(list.InsertColumn(0, L"Name", LVCFMT_LEFT, 120), 0);
    EXPECT_EQ(list.InsertColumn(1, L"Value", LVCFMT_RIGHT, 80), 1);
    // The header is a child window that the list makes for report view, which is why LVS_REPORT is
    // in the creation style.
    ASSERT_NE(list.GetHeaderCtrl(), nullptr);
    EXPECT_EQ(list.GetHeaderCtrl()->GetItemCount(), 2);
    EXPECT_EQ(list.GetColumnWidth(1), 80);
    EXPECT_TRUE(list.SetColumnWidth(1, 90));
    EXPECT_EQ(list.GetColumnWidth(1), 90);

    // Row i gets the text "row i" and the data 100 + i, so index, text and data can each be told
    // apart later: row 4 holds 104.
    for (int i = 0; i < 5; ++i) {
        CString name;
        name.Format(L"row %d", i);
        EXPECT_EQ(list.InsertItem(i, name), i);
        EXPECT_TRUE(list.SetItemData(i, 100 + i));
    }
    std::wstring longText(700, L'x');  // longer than any first guess of a buffer
    EXPECT_TRUE(list.SetItemText(2, 1, longText.c_str()));
    // The list view reports only how many characters it copied, not how many there are. A full
    // buffer is the one sign of a cut text, so reading all 700 takes a retry with a larger buffer.
    EXPECT_EQ(list.GetItemText(2, 1).GetLength(), 700);
    EXPECT_EQ(list.GetItemText(3, 0), L"row 3");
    // Only row 2 was given a text in column 1, so this cell exists but is empty.
    EXPECT_TRUE(list.GetItemText(3, 1).IsEmpty());
    wchar_t small[4];
    // Four places hold three characters and the terminator, so "row 3" is cut to "row" and the
    // count returned is 3.
    EXPECT_EQ(list.GetItemText(3, 0, small, 4), 3);
    EXPECT_EQ(list.GetItemData(4), (DWORD_PTR)104);
    EXPECT_EQ(list.GetItemCount(), 5);

    // The third argument is the mask of bits to change. With only LVIS_SELECTED in it, focus and
    // the other state bits are left alone.
    list.SetItemState(1, LVIS_SELECTED, LVIS_SELECTED);
    list.SetItemState(3, LVIS_SELECTED, LVIS_SELECTED);
    EXPECT_EQ(list.GetSelectedCount(), 2u);
    EXPECT_EQ(list.GetItemState(3, LVIS_SELECTED), (UINT)LVIS_SELECTED);
    std::vector<int> selected;
    // The position stands for the next selected row. Each GetNextSelectedItem returns that row and
    // moves the position on, until it becomes null after row 3 and ends the loop.
    POSITION pos = list.GetFirstSelectedItemPosition();
    while (pos) selected.push_back(list.GetNextSelectedItem(pos));
    EXPECT_EQ(selected, std::vector<int>({1, 3}));
    // The search begins after the given index, so row 1, though selected itself, is not found
    // again.
    EXPECT_EQ(list.GetNextItem(1, LVNI_SELECTED), 3);

    DWORD oldStyle = list.SetExtendedStyle(LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
    // The call returns the style it replaces. It therefore proves that the line above took effect
    // and at the same time clears both bits for the hit tests below.
    EXPECT_EQ(list.SetExtendedStyle(0), (DWORD)(LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES));
    (void)oldStyle;

    CRect item, sub;
    ASSERT_TRUE(list.GetItemRect(2, &item, LVIR_BOUNDS));
    ASSERT_TRUE(list.GetSubItemRect(2, 1, LVIR_BOUNDS, sub));
    EXPECT_EQ(sub.top, item.top);
    // Column 1 starts where column 0 ends. The list is not scrolled sideways and column 0 kept its
    // width of 120; only column 1 was changed to 90.
    EXPECT_EQ(sub.left, 120);
    UINT flags = 0;
    // Without full-row selection a hit counts only on the icon or the label, so the point is taken
    // close to the left edge, where the label is, and at half the row's height.
    EXPECT_EQ(list.HitTest(CPoint(item.left + 5, item.CenterPoint().y), &flags), 2);
    // LVHT_ONITEM combines several bits (icon, label, state icon), so the test is for an overlap
    // and not for equality.
    EXPECT_TRUE(flags & LVHT_ONITEM);
    LVHITTESTINFO hti = {};
    hti.pt = CPoint(sub.left + 5, sub.CenterPoint().y);
    // The return value is the row, while the column comes back in `iSubItem`. The point lies at x
    // = 125, five pixels into column 1.
    EXPECT_EQ(list.SubItemHitTest(&hti), 2);
    EXPECT_EQ(hti.iSubItem, 1);
    EXPECT_EQ(list.GetTopIndex(), 0);
    EXPECT_GT(list.GetCountPerPage(), 0);
    EXPECT_TRUE(list.EnsureVisible(4, FALSE));
    EXPECT_TRUE(list.RedrawItems(0, 4));
    EXPECT_TRUE(list.SetBkColor(RGB(1, 2, 3)));
    EXPECT_EQ(list.GetBkColor(), RGB(1, 2, 3));
    EXPECT_TRUE(list.SetTextColor(RGB(4, 5, 6)));
    EXPECT_EQ(list.GetTextColor(), RGB(4, 5, 6));

    EXPECT_TRUE(list.DeleteItem(0));
    // Deleting row 0 moves the others up by one, so the former row 1 now answers to index 0.
    EXPECT_EQ(list.GetItemText(0, 0), L"row 1");
    EXPECT_TRUE(list.DeleteColumn(1));
    EXPECT_EQ(list.GetHeaderCtrl()->GetItemCount(), 1);
    EXPECT_TRUE(list.DeleteAllItems());
    EXPECT_EQ(list.GetItemCount(), 0);
    EXPECT_TRUE(list.GetItemText(7, 0).IsEmpty());  // no such row
}

TEST_F(ControlsTest, HeaderItemsAndLayout) {
    CHeaderCtrl header;
    ASSERT_TRUE(header.Create(WS_CHILD | WS_VISIBLE | HDS_HORZ, CRect(0, 0, 300, 20), &parent, 1));
    HDITEM item = {};
    // The mask says which fields of the structure count. Text and width are set, and the rest is
    // ignored on insertion.
    item.mask = HDI_TEXT | HDI_WIDTH;
    item.cxy = 70;
    // The field is a non-const pointer because GetItem uses it as an output buffer. InsertItem
    // only reads through it, so the cast on a literal does no harm.
    item.pszText = (LPWSTR)L"first";
    EXPECT_EQ(header.InsertItem(0, &item), 0);
    item.cxy = 30;
    item.pszText = (LPWSTR)L"second";
    EXPECT_EQ(header.InsertItem(1, &item), 1);
    EXPECT_EQ(header.GetItemCount(), 2);
    CRect rect;
    ASSERT_TRUE(header.GetItemRect(1, &rect));
    // Items lie side by side: item 0 covers 0 to 70, so item 1 runs from 70 to 100.
    EXPECT_EQ(rect.left, 70);
    EXPECT_EQ(rect.Width(), 30);
    wchar_t text[16] = {0};
    HDITEM got = {};
    got.mask = HDI_TEXT;
    // For reading, the caller supplies the buffer and its size in characters; the header copies
    // the text into it.
    got.pszText = text;
    got.cchTextMax = 16;
    ASSERT_TRUE(header.GetItem(1, &got));
    EXPECT_STREQ(text, L"second");
    CRect area(0, 0, 300, 100);
    WINDOWPOS wp = {};
    // Layout works through these two pointers: it reads the area, writes the header's place into
    // `wp` and shrinks the area. It does not move the window itself.
    HDLAYOUT layout = {&area, &wp};
    ASSERT_TRUE(header.Layout(&layout));
    EXPECT_GT(wp.cy, 0);
    EXPECT_EQ(area.top, wp.cy);  // the header takes its height off the top
}

TEST_F(ControlsTest, ComboAndListBoxStrings) {
    CComboBox combo;
    ASSERT_TRUE(combo.Create(WS_CHILD | CBS_DROPDOWNLIST, CRect(0, 0, 100, 120), &parent, 1));
    // Without CBS_SORT the strings keep the order of insertion. After "zero" goes in at 0, "alpha"
    // is 1 and "beta" is 2, and the searches below count on that.
    EXPECT_EQ(combo.AddString(L"alpha"), 0);
    EXPECT_EQ(combo.AddString(L"beta"), 1);
    EXPECT_EQ(combo.InsertString(0, L"zero"), 0);
    EXPECT_EQ(combo.GetCount(), 3);
    // A start index of -1 makes the search begin at the top of the list.
    EXPECT_EQ(combo.FindStringExact(-1, L"BETA"), 2);  // the list compares without case
    EXPECT_EQ(combo.FindString(-1, L"al"), 1);
    // Matches by prefix like FindString, but also makes the found item the current one, as the
    // next line confirms.
    EXPECT_EQ(combo.SelectString(-1, L"be"), 2);
    EXPECT_EQ(combo.GetCurSel(), 2);
    CString text;
    combo.GetLBText(1, text);
    EXPECT_EQ(text, L"alpha");
    EXPECT_EQ(combo.GetLBTextLen(1), 5);
    // `text` still holds "alpha" from the read above, so finding it empty shows that a bad index
    // clears the string and does not leave the old value.
    combo.GetLBText(9, text);
    EXPECT_TRUE(text.IsEmpty());  // no such item
    EXPECT_NE(combo.SetItemData(1, 42), CB_ERR);
    EXPECT_EQ(combo.GetItemData(1), (DWORD_PTR)42);
    // The result is the number of strings left, not the index that was deleted.
    EXPECT_EQ(combo.DeleteString(0), 2);
    EXPECT_FALSE(combo.GetDroppedState());
    combo.ResetContent();
    EXPECT_EQ(combo.GetCount(), 0);

    CListBox list;
    ASSERT_TRUE(list.Create(WS_CHILD | LBS_NOTIFY, CRect(0, 0, 100, 100), &parent, 2));
    list.AddString(L"one");
    list.AddString(L"two");
    list.SetCurSel(1);
    list.GetText(1, text);
    EXPECT_EQ(text, L"two");
    // As with the combo, `text` goes in holding the last string read and must come out empty; the
    // selection stays on row 1.
    list.GetText(5, text);
    EXPECT_TRUE(text.IsEmpty());
    EXPECT_EQ(list.GetCurSel(), 1);
    BOOL outside = FALSE;
    CRect first;
    list.GetItemRect(0, &first);
    // Taking the centre of the item's own rectangle keeps the check independent of the font
    // height.
    EXPECT_EQ(list.ItemFromPoint(first.CenterPoint(), outside), 0u);
    EXPECT_FALSE(outside);
}

TEST_F(ControlsTest, EditSelectionAndLimits) {
    CEdit edit;
    ASSERT_TRUE(edit.Create(WS_CHILD | ES_MULTILINE, CRect(0, 0, 200, 60), &parent, 1));
    edit.SetWindowText(L"Hello world");
    // The end is exclusive: "world" occupies the characters 6 to 10, so the selection is 6 to 11.
    edit.SetSel(6, 11);
    int start = 0, end = 0;
    edit.GetSel(start, end);
    EXPECT_EQ(start, 6);
    EXPECT_EQ(end, 11);
    // The form without arguments packs both ends into one DWORD, the start in the low word and the
    // end in the high word.
    EXPECT_EQ(edit.GetSel(), (DWORD)MAKELONG(6, 11));
    edit.ReplaceSel(L"there");
    CString text;
    edit.GetWindowText(text);
    EXPECT_EQ(text, L"Hello there");
    edit.SetWindowText(L"a\r\nb\r\nc");
    EXPECT_EQ(edit.GetLineCount(), 3);
    // A line break counts as two characters: "a" and its break take 0 to 2, "b" and its break 3 to
    // 5, and "c" starts at 6.
    EXPECT_EQ(edit.LineIndex(2), 6);
    wchar_t line[8] = {0};
    // The edit control does not add a terminator to a copied line. The result is the number of
    // characters, and the zeroed buffer keeps the rest defined.
    EXPECT_EQ(edit.GetLine(1, line, 8), 1);
    EXPECT_EQ(line[0], L'b');
    // The limit applies to what a user enters. The seven characters already in the control may
    // exceed it.
    edit.LimitText(4);
    EXPECT_EQ(edit.GetLimitText(), 4u);
    EXPECT_TRUE(edit.SetReadOnly());
    // Read-only is a window style bit that the message switches, so it can be read back from the
    // style.
    EXPECT_TRUE(edit.GetStyle() & ES_READONLY);
}

TEST_F(ControlsTest, ButtonsSpinsSlidersAndProgress) {
    CButton check;
    // The indeterminate state exists only for three-state buttons, so this style is needed for the
    // SetCheck below.
    ASSERT_TRUE(check.Create(L"c", WS_CHILD | BS_AUTO3STATE, CRect(0, 0, 50, 20), &parent, 1));
    EXPECT_EQ(check.GetButtonStyle(), (UINT)BS_AUTO3STATE);
    check.SetCheck(BST_INDETERMINATE);
    EXPECT_EQ(check.GetCheck(), BST_INDETERMINATE);
    check.SetButtonStyle(BS_AUTOCHECKBOX);
    EXPECT_EQ(check.GetButtonStyle(), (UINT)BS_AUTOCHECKBOX);
    check.SetState(TRUE);
    // GetState mixes check, pushed and focus bits in one value, so the pushed bit has to be picked
    // out.
    EXPECT_TRUE(check.GetState() & BST_PUSHED);

    CEdit buddy;
    ASSERT_TRUE(buddy.Create(WS_CHILD, CRect(0, 30, 50, 50), &parent, 2));
    CSpinButtonCtrl spin;
    // UDS_SETBUDDYINT makes the spin control write its position into the buddy's text. The buddy
    // has to be set before SetPos for "12" to appear there.
    ASSERT_TRUE(spin.Create(WS_CHILD | UDS_SETBUDDYINT, CRect(50, 30, 70, 50), &parent, 3));
    spin.SetBuddy(&buddy);
    EXPECT_EQ(spin.GetBuddy(), &buddy);
    // A negative limit reveals a lost sign: -5 read back as an unsigned 16-bit half would be
    // 65531.
    spin.SetRange(-5, 20);
    int lower = 0, upper = 0;
    spin.GetRange(lower, upper);
    EXPECT_EQ(lower, -5);
    EXPECT_EQ(upper, 20);
    spin.SetPos(12);
    // The high word of the result is an error flag, so only the low word is the position.
    EXPECT_EQ(LOWORD(spin.GetPos()), 12);
    CString shown;
    buddy.GetWindowText(shown);
    EXPECT_EQ(shown, L"12");

    CSliderCtrl slider;
    ASSERT_TRUE(slider.Create(WS_CHILD | TBS_HORZ, CRect(0, 60, 150, 90), &parent, 4));
    slider.SetRange(10, 50);
    slider.SetPos(70);  // clamped to the range
    EXPECT_EQ(slider.GetPos(), 50);
    slider.GetRange(lower, upper);
    EXPECT_EQ(lower, 10);
    EXPECT_EQ(upper, 50);
    slider.SetPageSize(7);
    EXPECT_EQ(slider.GetPageSize(), 7);
    CRect thumb;
    slider.GetThumbRect(&thumb);
    EXPECT_FALSE(thumb.IsRectEmpty());

    CProgressCtrl progress;
    ASSERT_TRUE(progress.Create(WS_CHILD, CRect(0, 100, 150, 120), &parent, 5));
    progress.SetRange32(0, 200);
    // SetPos returns the position before the call, here the starting 0.
    EXPECT_EQ(progress.SetPos(150), 0);
    EXPECT_EQ(progress.GetPos(), 150);
    progress.GetRange(lower, upper);
    EXPECT_EQ(upper, 200);
    progress.SetStep(30);
    // Adds the step to the current position: 150 + 30 = 180, still below the upper limit of 200,
    // so nothing wraps around.
    progress.StepIt();
    EXPECT_EQ(progress.GetPos(), 180);
}

TEST_F(ControlsTest, ImageListAddDrawAndRelease) {
    CImageList images;
    ASSERT_TRUE(images.Create(8, 8, ILC_COLOR32 | ILC_MASK, 2, 2));
    CClientDC screen(NULL);
    CDC mem;
    mem.CreateCompatibleDC(&screen);
    CBitmap bmp;
    // The bitmap is made for the screen DC, not for `mem`: a new memory DC holds a monochrome
    // bitmap, and one compatible with it would lose the colours.
    bmp.CreateCompatibleBitmap(&screen, 8, 8);
    CBitmap* old = mem.SelectObject(&bmp);
    mem.FillSolidRect(0, 0, 8, 8, RGB(0, 200, 0));
    // Columns 0 to 3 become magenta, the colour given to Add as the mask, and columns 4 to 7 stay
    // green. The pixel checks below rely on this split.
    mem.FillSolidRect(0, 0, 4, 8, RGB(255, 0, 255));
    // The bitmap has to leave the DC before it goes to the image list, which cannot work with one
    // that is still selected.
    mem.SelectObject(old);
    EXPECT_EQ(images.Add(&bmp, RGB(255, 0, 255)), 0);
    EXPECT_EQ(images.GetImageCount(), 1);
    int cx = 0, cy = 0;
    EXPECT_TRUE(images.GetIconSize(&cx, &cy));
    EXPECT_EQ(cx, 8);

    CBitmap target;
    target.CreateCompatibleBitmap(&screen, 8, 8);
    old = mem.SelectObject(&target);
    mem.FillSolidRect(0, 0, 8, 8, RGB(0, 0, 200));
    EXPECT_TRUE(images.Draw(&mem, 0, CPoint(0, 0), ILD_TRANSPARENT));
    EXPECT_EQ(mem.GetPixel(6, 4), RGB(0, 200, 0));
    EXPECT_EQ(mem.GetPixel(1, 4), RGB(0, 0, 200));  // the mask colour shows the background
    mem.SelectObject(old);

    // `old` is still the DC's original bitmap, put back just above, so the return value need not
    // be kept.
    mem.SelectObject(&target);
    mem.FillSolidRect(0, 0, 8, 8, RGB(0, 0, 200));
    // Takes a part three columns wide from x = 5 in the image and puts it at x = 2. Columns 5, 6
    // and 7 land at 2, 3 and 4, and column 5 of the target stays blue.
    EXPECT_TRUE(images.DrawIndirect(&mem, 0, CPoint(2, 0), CSize(3, 8), CPoint(5, 0), ILD_NORMAL, SRCCOPY, CLR_NONE));
    EXPECT_EQ(mem.GetPixel(2, 4), RGB(0, 200, 0));   // image column 5 lands at 2
    EXPECT_EQ(mem.GetPixel(5, 4), RGB(0, 0, 200));   // only three columns drawn
    mem.SelectObject(old);

    HIMAGELIST handle = images.m_hImageList;
    // The lookup must give the object that owns the handle, not a temporary one.
    EXPECT_EQ(CImageList::FromHandle(handle), &images);
    EXPECT_TRUE(images.DeleteImageList());
    EXPECT_EQ(images.m_hImageList, (HIMAGELIST)NULL);
    // The first call cleared the handle, so a second finds nothing to destroy and says so.
    EXPECT_FALSE(images.DeleteImageList());
}

TEST_F(ControlsTest, ToolTipToolsForWindowsAndAreas) {
    CButton button;
    ASSERT_TRUE(button.Create(L"b", WS_CHILD | WS_VISIBLE, CRect(0, 0, 50, 20), &parent, 1));
    CToolTipCtrl tips;
    ASSERT_TRUE(tips.Create(&parent));
    // A tool tip is a popup, so the window passed to Create becomes its owner and not its parent.
    EXPECT_EQ(::GetWindow(tips.m_hWnd, GW_OWNER), parent.m_hWnd);
    EXPECT_TRUE(tips.AddTool(&button, L"whole button"));
    // An area is known by its window and ID together, here `parent` and 5; a tool without a
    // rectangle is known by its window alone. The later calls must name tools the same way.
    EXPECT_TRUE(tips.AddTool(&parent, L"an area", CRect(100, 100, 150, 150), 5));
    EXPECT_EQ(tips.GetToolCount(), 2);
    CString text;
    tips.GetText(text, &button);
    EXPECT_EQ(text, L"whole button");
    tips.UpdateTipText(L"new text", &parent, 5);
    tips.GetText(text, &parent, 5);
    EXPECT_EQ(text, L"new text");
    TOOLINFO info = {};
    ASSERT_TRUE(tips.GetToolInfo(info, &parent, 5));
    EXPECT_EQ(CRect(info.rect), CRect(100, 100, 150, 150));
    tips.SetMaxTipWidth(200);
    EXPECT_EQ(tips.GetMaxTipWidth(), 200);
    tips.SetDelayTime(TTDT_INITIAL, 123);
    EXPECT_EQ(tips.GetDelayTime(TTDT_INITIAL), 123);
    tips.Activate(TRUE);
    tips.Pop();
    // Without an ID this removes the tool for the whole button, and the area in `parent` remains.
    tips.DelTool(&button);
    EXPECT_EQ(tips.GetToolCount(), 1);
    EXPECT_FALSE(tips.AddTool(NULL, L"nothing"));
}

TEST_F(ControlsTest, StaticPicturesAndOwnerDraw) {
    CStatic picture;
    // SS_BITMAP is needed for the control to accept and show a bitmap.
    ASSERT_TRUE(picture.Create(L"", WS_CHILD | SS_BITMAP, CRect(0, 0, 20, 20), &parent));
    CBitmap bmp;
    // No pixels are supplied because only the handle is compared.
    ASSERT_TRUE(bmp.CreateBitmap(4, 4, 1, 32, NULL));
    // SetBitmap returns the picture it replaces, and a new control has none.
    EXPECT_EQ(picture.SetBitmap(bmp), (HBITMAP)NULL);
    EXPECT_EQ(picture.GetBitmap(), (HBITMAP)bmp);
    // `bmp` is declared after `picture` and so destroyed first. Taking it out here keeps the
    // control from holding a deleted bitmap.
    picture.SetBitmap(NULL);
}

// A window whose vertical bar is a sibling scroll-bar control.
class BarOwner : public CWnd {
public:
    // Borrowed, not owned. While it is null the window uses its own bars.
    CScrollBar* bar = nullptr;
    // The scroll calls of CWnd ask this for the control to work on. Null for the horizontal bar
    // sends them to the window's own bar.
    CScrollBar* GetScrollBarCtrl(int nBar) const override { return nBar == SB_VERT ? bar : NULL; }
};

TEST_F(ControlsTest, ScrollCallsUseTheStandInControl) {
    BarOwner owner;
    // The window has both standard bars as well, so the test can tell which one a call reached.
    ASSERT_TRUE(
        owner.CreateEx(0, NULL, L"bars", WS_CHILD | WS_VSCROLL | WS_HSCROLL, CRect(0, 0, 100, 100), &parent, 1));
    CScrollBar bar;
    ASSERT_TRUE(bar.Create(WS_CHILD | SBS_VERT, CRect(100, 0, 116, 100), &parent, 2));
    owner.bar = &bar;
    owner.SetScrollRange(SB_VERT, 0, 50, FALSE);
    owner.SetScrollPos(SB_VERT, 20, FALSE);
    EXPECT_EQ(bar.GetScrollPos(), 20);
    int lo = -1, hi = -1;
    bar.GetScrollRange(&lo, &hi);
    EXPECT_EQ(hi, 50);
    EXPECT_EQ(::GetScrollPos(owner.m_hWnd, SB_VERT), 0);  // the window's own bar is untouched
    owner.SetScrollRange(SB_HORZ, 0, 10, FALSE);
    owner.SetScrollPos(SB_HORZ, 4, FALSE);
    EXPECT_EQ(::GetScrollPos(owner.m_hWnd, SB_HORZ), 4);
    // With SIF_PAGE alone the range and position set earlier are kept and only the page size
    // changes.
    SCROLLINFO info = {};
    info.fMask = SIF_PAGE;
    info.nPage = 10;
    owner.SetScrollInfo(SB_VERT, &info);
    // The last position that still shows a full page: 50 - 10 + 1 = 41.
    EXPECT_EQ(owner.GetScrollLimit(SB_VERT), 41);
    EXPECT_EQ(bar.GetScrollLimit(), 41);
}

// A list's tool tips through the window's own machinery: the tool comes from
// OnToolHitTest and its text from TTN_NEEDTEXT to the window.
class TipList : public CListCtrl {
public:
    int hitTests = 0;
    // The override is const, so the counter is changed through a cast. A result other than -1
    // reports a hit, and here it equals the tool's ID.
    int OnToolHitTest(CPoint, TOOLINFO* pTI) const override {
        const_cast<TipList*>(this)->hitTests++;
        pTI->hwnd = m_hWnd;
        pTI->uId = 1234;
        pTI->lpszText = LPSTR_TEXTCALLBACK;
        GetClientRect(&pTI->rect);
        return 1234;
    }
};

TEST_F(ControlsTest, EnabledToolTipsAskTheWindowForItsTool) {
    // A child is visible only when its parent is. This way of showing the window leaves the
    // activation where it was.
    parent.ShowWindow(SW_SHOWNOACTIVATE);
    TipList list;
    ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT, CRect(0, 0, 200, 100), &parent, 1));
    // Returns the previous setting, which is off for a new window; the last line of the test gets
    // TRUE the same way.
    EXPECT_FALSE(list.EnableToolTips(TRUE));
    MSG msg = {};
    msg.hwnd = list.m_hWnd;
    msg.message = WM_MOUSEMOVE;
    POINT pt = {10, 10};
    list.ClientToScreen(&pt);
    msg.pt = pt;
    // No real mouse is involved, so the message is filled in by hand: `pt` in screen coordinates
    // and `lParam` in client coordinates describe the same point.
    msg.lParam = MAKELPARAM(10, 10);
    // Walks from the list up through its parents. FALSE means that nobody consumed the mouse move,
    // though the list looked at it for its tool tip on the way.
    EXPECT_FALSE(CWnd::WalkPreTranslateTree(NULL, &msg));
    EXPECT_EQ(list.hitTests, 1);
    // The thread's tool-tip control, owned by the list's top window, now has the tool.
    HWND tip = NULL;
    for (HWND h = ::GetWindow(::GetDesktopWindow(), GW_CHILD); h; h = ::GetWindow(h, GW_HWNDNEXT)) {
        wchar_t name[32] = {0};
        ::GetClassNameW(h, name, 32);
        // Other tool tips may exist on the desktop, so both the owner and the class must match.
        if (::GetWindow(h, GW_OWNER) == parent.m_hWnd && _wcsicmp(name, TOOLTIPS_CLASSW) == 0) tip = h;
    }
    ASSERT_NE(tip, (HWND)NULL);
    TOOLINFOW ti = {};
    // The control checks the structure by its size. This smaller size is accepted by older and
    // newer common controls alike.
    ti.cbSize = TTTOOLINFOW_V2_SIZE;
    ti.hwnd = list.m_hWnd;
    // Window and ID must be the pair OnToolHitTest filled in, since the lookup goes by both.
    ti.uId = 1234;
    EXPECT_TRUE(::SendMessageW(tip, TTM_GETTOOLINFOW, 0, (LPARAM)&ti));
    EXPECT_TRUE(list.EnableToolTips(FALSE));
}

}  // namespace

TEST_F(ControlsTest, ProgressColoursAndStep) {
    CProgressCtrl progress;
    ASSERT_TRUE(progress.Create(WS_CHILD, CRect(0, 0, 150, 20), &parent, 1));
    progress.SetStep(7);
    EXPECT_EQ(7, progress.GetStep());
    progress.SetBarColor(RGB(1, 2, 3));
    progress.SetBkColor(RGB(4, 5, 6));
    // All the colour bytes differ, so swapped channels or a mix-up of bar and background would
    // show.
    EXPECT_EQ(RGB(1, 2, 3), progress.GetBarColor());
    EXPECT_EQ(RGB(4, 5, 6), progress.GetBkColor());
}

TEST_F(ControlsTest, RichEditTextRangeLengthAndSecondFormat) {
    CRichEditCtrl rich;
    ASSERT_TRUE(rich.Create(WS_CHILD | ES_MULTILINE, CRect(0, 0, 200, 100), &parent, 1));
    rich.SetWindowText(L"one\ntwo");
    EXPECT_EQ(7, rich.GetTextLengthEx(GTL_NUMCHARS | GTL_PRECISE)) << "a paragraph break counts once";
    CString text;
    // -1 stands for the end of the text. "one" takes 0 to 2 and the break 3, so "two" starts at 4.
    EXPECT_EQ(3, rich.GetTextRange(4, -1, text));
    EXPECT_EQ(CString(L"two"), text);
    EXPECT_EQ(2, rich.GetTextRange(1, 3, text));
    EXPECT_EQ(CString(L"ne"), text);
    // An end before the start yields no characters.
    EXPECT_EQ(0, rich.GetTextRange(5, 2, text));

    CHARFORMAT2 format = {};
    // Only background colour and weight are named in the mask, so the other attributes of the
    // selected text stay as they are.
    format.dwMask = CFM_BACKCOLOR | CFM_WEIGHT;
    format.crBackColor = RGB(200, 220, 0);
    format.wWeight = FW_BOLD;
    rich.SetSel(0, 3);
    EXPECT_TRUE(rich.SetSelectionCharFormat(format));
    CHARFORMAT2 read = {};
    // The selection still covers "one", so this reads back the format just applied.
    rich.GetSelectionCharFormat(read);
    EXPECT_EQ(RGB(200, 220, 0), read.crBackColor);
    EXPECT_EQ(FW_BOLD, read.wWeight);
}
