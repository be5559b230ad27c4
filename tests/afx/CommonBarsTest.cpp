// The status bar, hot key, animation, link and extended combo box classes on the real
// controls: parts and texts (owner-drawn parts reaching DrawItem), the hot key split
// and named, links read and changed, items with images.
#include <afxcmn.h>
#include <gtest/gtest.h>
#include <vector>

namespace {

// Records the data of each draw request and paints nothing, so a test can check what arrived.
class OwnerDrawnBar : public CStatusBarCtrl {
public:
    std::vector<ULONG_PTR> drawn;
    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override { drawn.push_back(lpDrawItemStruct->itemData); }
};

// The fixture is built anew for each test, so every test has its own parent window. It is visible
// because the owner-drawn part is only asked to draw when the bar really paints.
struct CommonBarsTest : public ::testing::Test {
    CWnd parent;
    void SetUp() override {
        ASSERT_TRUE(parent.CreateEx(0, NULL, L"bars", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 500, 300, NULL, NULL));
    }
};

TEST_F(CommonBarsTest, StatusBarPartsTextsAndOwnerDrawnParts) {
    OwnerDrawnBar bar;
    // No control id is passed, so the bar gets the standard status bar id checked next. The
    // tooltip style is what the tip text further down relies on.
    ASSERT_TRUE(bar.CreateEx(&parent, SBARS_TOOLTIPS));
    EXPECT_EQ(AFX_IDW_STATUS_BAR, bar.GetDlgCtrlID());
    // These are right edges, not widths: the second part runs from 100 to 250, and -1 extends the
    // last part to the end of the bar.
    int edges[3] = {100, 250, -1};
    ASSERT_TRUE(bar.SetParts(3, edges));
    int got[3] = {};
    EXPECT_EQ(3, bar.GetParts(3, got));
    EXPECT_EQ(250, got[1]);
    EXPECT_EQ(-1, got[2]);

    ASSERT_TRUE(bar.SetText(L"Ready", 0, 0));
    ASSERT_TRUE(bar.SetText(L"Raised", 1, SBT_POPOUT));
    // Starts at a value that is no drawing type, so reading 0 for a plain part shows that GetText
    // wrote it.
    int type = -1;
    EXPECT_EQ(CString(L"Ready"), bar.GetText(0, &type));
    EXPECT_EQ(0, type);
    EXPECT_EQ(CString(L"Raised"), bar.GetText(1, &type));
    EXPECT_EQ(SBT_POPOUT, type);
    EXPECT_EQ(6, bar.GetTextLength(1));
    wchar_t buffer[16] = L"";
    EXPECT_EQ(5, bar.GetText(buffer, 0));
    EXPECT_STREQ(L"Ready", buffer);

    // An owner-drawn part holds data for DrawItem, reached through the parent.
    ASSERT_TRUE(bar.SetText((LPCTSTR)(ULONG_PTR)0x5150, 2, SBT_OWNERDRAW));
    // The part holds a number, not a text. GetText has to return an empty string here, since
    // treating 0x5150 as a string pointer would read invalid memory.
    EXPECT_EQ(CString(), bar.GetText(2, &type));
    EXPECT_EQ(SBT_OWNERDRAW, type & SBT_OWNERDRAW);
    // RDW_UPDATENOW paints before the call returns, so the result can be checked without a message
    // loop. The number of paints is not fixed, so only the last record is compared.
    bar.RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_UPDATENOW);
    ASSERT_FALSE(bar.drawn.empty());
    EXPECT_EQ(0x5150u, bar.drawn.back());

    bar.SetTipText(0, L"the state of things");
    EXPECT_EQ(CString(L"the state of things"), bar.GetTipText(0));
    int horz = -1, vert = -1, spacing = -1;
    EXPECT_TRUE(bar.GetBorders(horz, vert, spacing));
    EXPECT_GE(horz, 0);
    EXPECT_GE(spacing, 0);
    EXPECT_FALSE(bar.IsSimple());
    bar.SetSimple(TRUE);
    EXPECT_TRUE(bar.IsSimple());
}

TEST_F(CommonBarsTest, HotKeyIsSplitIntoKeyAndModifiersAndNamed) {
    CHotKeyCtrl hotKey;
    ASSERT_TRUE(hotKey.Create(WS_CHILD | WS_VISIBLE, CRect(10, 10, 200, 30), &parent, 11));
    EXPECT_EQ(CString(), hotKey.GetHotKeyName());
    hotKey.SetHotKey('K', HOTKEYF_CONTROL | HOTKEYF_SHIFT);
    WORD vk = 0, modifiers = 0;
    hotKey.GetHotKey(vk, modifiers);
    EXPECT_EQ('K', vk);
    EXPECT_EQ(HOTKEYF_CONTROL | HOTKEYF_SHIFT, modifiers);
    // The key is in the low byte and the modifiers are in the high byte: K is 0x4B and control
    // with shift is 3, giving 0x034B.
    EXPECT_EQ((DWORD)MAKEWORD('K', HOTKEYF_CONTROL | HOTKEYF_SHIFT), hotKey.GetHotKey());
    CString name = hotKey.GetHotKeyName();
    // Key names depend on the keyboard layout, so the expected text is built from GetKeyName and
    // not written out in English.
    CString control = CHotKeyCtrl::GetKeyName(VK_CONTROL, FALSE), shift = CHotKeyCtrl::GetKeyName(VK_SHIFT, FALSE);
    ASSERT_FALSE(control.IsEmpty());
    EXPECT_EQ(control + L"+" + shift + L"+" + CHotKeyCtrl::GetKeyName('K', FALSE), name);
    EXPECT_EQ(0, name.Find(control));  // the modifiers come first, control before shift
}

TEST_F(CommonBarsTest, AnimationOpensOnlyWhatExists) {
    CAnimateCtrl clip;
    ASSERT_TRUE(clip.Create(WS_CHILD | WS_VISIBLE | ACS_CENTER, CRect(10, 40, 100, 100), &parent, 12));
    EXPECT_FALSE(clip.Open(L"Z:\\no\\such\\clip.avi"));
    EXPECT_FALSE(clip.Open(4711u));  // no such resource anywhere in the chain
    EXPECT_FALSE(clip.Play(0, (UINT)-1, 1));  // nothing open, nothing plays
}

TEST_F(CommonBarsTest, LinksAreReadAndChanged) {
    CLinkCtrl link;
    // The second link has neither an address nor an id, so both calls that change it below add
    // something that was missing.
    ASSERT_TRUE(link.Create(L"See <a href=\"http://example.invalid/a\" id=\"first\">one</a> and <a>two</a>.",
                            WS_CHILD | WS_VISIBLE, CRect(10, 110, 300, 140), &parent, 13));
    CString text;
    EXPECT_TRUE(link.GetItemUrl(0, text));
    EXPECT_EQ(CString(L"http://example.invalid/a"), text);
    EXPECT_TRUE(link.GetItemID(0, text));
    EXPECT_EQ(CString(L"first"), text);
    ASSERT_TRUE(link.SetItemUrl(1, L"http://example.invalid/b"));
    ASSERT_TRUE(link.SetItemID(1, L"second"));
    // Room for three characters and the terminator. The call still succeeds when the id is longer.
    wchar_t small[4] = L"";
    EXPECT_TRUE(link.GetItemID(1, small, 4));
    EXPECT_STREQ(L"sec", small);  // cut to the buffer
    EXPECT_TRUE(link.GetItemUrl(1, text));
    EXPECT_EQ(CString(L"http://example.invalid/b"), text);
    // The last argument is a mask: only the bits named in it are changed.
    ASSERT_TRUE(link.SetItemState(0, LIS_VISITED, LIS_VISITED));
    UINT state = 0;
    EXPECT_TRUE(link.GetItemState(0, &state, LIS_VISITED));
    EXPECT_EQ((UINT)LIS_VISITED, state & LIS_VISITED);
    EXPECT_FALSE(link.GetItemUrl(5, text));  // there is no sixth link
    EXPECT_GT(link.GetIdealHeight(), 0);
}

TEST_F(CommonBarsTest, ExtendedComboHoldsItemsWithImages) {
    CComboBoxEx combo;
    ASSERT_TRUE(combo.Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWN, CRect(10, 150, 200, 300), &parent, 14));
    CImageList images;
    ASSERT_TRUE(images.Create(16, 16, ILC_COLOR24, 2, 0));
    // SetImageList returns the list it replaces, and there was none before.
    EXPECT_EQ(nullptr, combo.SetImageList(&images));
    EXPECT_EQ(images.GetSafeHandle(), combo.GetImageList()->GetSafeHandle());
    const wchar_t* texts[] = {L"red", L"green", L"blue"};
    for (int i = 0; i < 3; ++i) {
        COMBOBOXEXITEM item = {};
        item.mask = CBEIF_TEXT | CBEIF_IMAGE | CBEIF_LPARAM;
        item.iItem = i;
        item.pszText = const_cast<LPWSTR>(texts[i]);
        // The image list has two images, so the three items use 0, 1 and 0.
        item.iImage = i % 2;
        item.lParam = 100 + i;
        ASSERT_EQ(i, combo.InsertItem(&item));
    }
    EXPECT_EQ(3, combo.GetCount());
    EXPECT_EQ(2, combo.DeleteItem(1));  // the items left
    wchar_t text[32] = L"";
    COMBOBOXEXITEM item = {};
    item.mask = CBEIF_TEXT | CBEIF_LPARAM;
    // With green deleted, blue has moved from index 2 to 1 but keeps its own data, 102.
    item.iItem = 1;
    item.pszText = text;
    item.cchTextMax = 32;
    ASSERT_TRUE(combo.GetItem(&item));
    EXPECT_STREQ(L"blue", text);
    EXPECT_EQ(102, item.lParam);
    EXPECT_NE(nullptr, combo.GetComboBoxCtrl());
    // There is an edit control because the style is CBS_DROPDOWN; a CBS_DROPDOWNLIST combo has
    // none.
    EXPECT_NE(nullptr, combo.GetEditCtrl());
    combo.SetExtendedStyle(CBES_EX_CASESENSITIVE, CBES_EX_CASESENSITIVE);
    EXPECT_EQ((DWORD)CBES_EX_CASESENSITIVE, combo.GetExtendedStyle() & CBES_EX_CASESENSITIVE);
    // The image list is declared after the combo box and so is destroyed first. Closing the window
    // here ends the control's use of the images before that happens.
    combo.DestroyWindow();
}

}  // namespace
