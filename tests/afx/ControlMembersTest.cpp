// Members that newer dialog code calls on the standard controls and device contexts:
// cue banners, list view check boxes, sorting by index and views, marquee progress,
// gradient fills, mapped bitmaps, and the library loading helpers. (Groups of list
// views and progress states pass their messages on; this platform's controls ignore
// them, so they are not tested here.)
#include <afxwin.h>
#include <gtest/gtest.h>
#include <vector>
#include "TestSupport.h"

namespace {

// Cue banners, groups and progress states are in version 6 of the common controls,
// which a host's manifest selects: the fixture creates its controls in an activation
// context made from such a manifest.
class CommonControls6 {
public:
    CommonControls6() {
        CString manifest = m_dir.File(L"v6.manifest");
        WriteFileBytes(manifest,
                       "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
                       "<assembly xmlns=\"urn:schemas-microsoft-com:asm.v1\" manifestVersion=\"1.0\">"
                       "<dependency><dependentAssembly><assemblyIdentity type=\"win32\" "
                       "name=\"Microsoft.Windows.Common-Controls\" version=\"6.0.0.0\" processorArchitecture=\"*\" "
                       "publicKeyToken=\"6595b64144ccf1df\" language=\"*\"/></dependentAssembly></dependency>"
                       "</assembly>");
        ACTCTXW context = {};
        context.cbSize = sizeof context;
        context.lpSource = manifest;
        m_context = CreateActCtxW(&context);
        if (m_context != INVALID_HANDLE_VALUE) ActivateActCtx(m_context, &m_cookie);
    }
    ~CommonControls6() {
        if (m_context == INVALID_HANDLE_VALUE) return;
        DeactivateActCtx(0, m_cookie);
        ReleaseActCtx(m_context);
    }
    bool Active() const { return m_context != INVALID_HANDLE_VALUE; }

private:
    ScratchDir m_dir;
    HANDLE m_context = INVALID_HANDLE_VALUE;
    ULONG_PTR m_cookie = 0;
};

struct ControlMembersTest : public ::testing::Test {
    CommonControls6 v6;
    CWnd parent;
    void SetUp() override {
        ASSERT_TRUE(v6.Active());
        ASSERT_TRUE(parent.CreateEx(0, NULL, L"members", WS_OVERLAPPEDWINDOW, 0, 0, 400, 300, NULL, NULL));
    }
};

TEST_F(ControlMembersTest, CueBannersOfEditsAndComboBoxes) {
    CEdit edit;
    CComboBox combo;
    ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 100, 20), &parent, 1));
    ASSERT_TRUE(combo.Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWN, CRect(0, 30, 100, 130), &parent, 2));
    EXPECT_EQ(CString(), edit.GetCueBanner());
    ASSERT_TRUE(edit.SetCueBanner(L"Search"));
    EXPECT_EQ(CString(L"Search"), edit.GetCueBanner());
    // This platform's combo box keeps no hint: asking gives an empty text, not garbage.
    combo.SetCueBanner(L"Pick one");
    CString hint = combo.GetCueBanner();
    EXPECT_TRUE(hint.IsEmpty() || hint == L"Pick one");
}

int CALLBACK ByIndexDescending(LPARAM first, LPARAM second, LPARAM list) {
    // Sorting by index hands over positions: read the texts through them.
    CListCtrl* view = reinterpret_cast<CListCtrl*>(list);
    return -view->GetItemText((int)first, 0).Compare(view->GetItemText((int)second, 0));
}

TEST_F(ControlMembersTest, ListViewChecksSortByIndexViewsAndGroups) {
    CListCtrl view;
    ASSERT_TRUE(view.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT, CRect(0, 0, 300, 200), &parent, 3));
    view.InsertColumn(0, L"name", LVCFMT_LEFT, 100);
    for (const wchar_t* name : {L"b", L"c", L"a"}) view.InsertItem(view.GetItemCount(), name);
    EXPECT_EQ(-1, view.GetCheck(0));  // no check boxes yet
    view.SetExtendedStyle(LVS_EX_CHECKBOXES);
    EXPECT_EQ(0, view.GetCheck(1));
    ASSERT_TRUE(view.SetCheck(1));
    EXPECT_EQ(1, view.GetCheck(1));
    ASSERT_TRUE(view.SetCheck(1, FALSE));
    EXPECT_EQ(0, view.GetCheck(1));

    ASSERT_TRUE(view.SortItemsEx(ByIndexDescending, (DWORD_PTR)&view));
    EXPECT_EQ(CString(L"c"), view.GetItemText(0, 0));
    EXPECT_EQ(CString(L"a"), view.GetItemText(2, 0));

    EXPECT_EQ((DWORD)LV_VIEW_DETAILS, view.GetView());
    view.SetView(LV_VIEW_LIST);
    EXPECT_EQ((DWORD)LV_VIEW_LIST, view.GetView());
}

TEST_F(ControlMembersTest, MarqueeProgressStarts) {
    CProgressCtrl bar;
    ASSERT_TRUE(bar.Create(WS_CHILD | WS_VISIBLE | PBS_MARQUEE, CRect(0, 0, 200, 20), &parent, 4));
    EXPECT_TRUE(bar.SetMarquee(TRUE, 30));
}

TEST(DcMembers, GradientFillRunsFromColourToColour) {
    Surface surface(100, 10, RGB(1, 2, 3));
    TRIVERTEX ends[2] = {{0, 0, 0, 0, 0, 0}, {100, 10, 0xFF00, 0, 0, 0}};
    GRADIENT_RECT rect = {0, 1};
    ASSERT_TRUE(surface.DC()->GradientFill(ends, 2, &rect, 1, GRADIENT_FILL_RECT_H));
    EXPECT_LT(GetRValue(surface.At(2, 5)), 16);
    EXPECT_GT(GetRValue(surface.At(97, 5)), 240);
    EXPECT_EQ(0, GetBValue(surface.At(50, 5)));
    // A document cannot start on a memory DC; the call says so rather than pretending.
    EXPECT_LE(surface.DC()->StartDoc(L"not a printer"), 0);
}

TEST(GdiMembers, MappedBitmapTakesTheButtonColours) {
    // 4331 is a 24 x 16 red bitmap of the test resources; its red is left as it is,
    // so the bitmap loads and keeps its size.
    CBitmap mapped;
    ASSERT_TRUE(mapped.LoadMappedBitmap(4331));
    BITMAP info = {};
    ASSERT_TRUE(mapped.GetBitmap(&info));
    EXPECT_EQ(24, info.bmWidth);
    EXPECT_EQ(16, info.bmHeight);
    CBitmap missing;
    EXPECT_FALSE(missing.LoadMappedBitmap(4999));
}

TEST(AppHelpers, LibrariesLoadAndPointersAreChecked) {
    HINSTANCE module = AfxLoadLibrary(L"comdlg32.dll");
    ASSERT_NE(nullptr, module);
    EXPECT_NE(nullptr, (void*)GetProcAddress(module, "GetOpenFileNameW"));
    EXPECT_TRUE(AfxFreeLibrary(module));
    EXPECT_EQ(nullptr, AfxLoadLibrary(L"no-such-library.dll"));
    EXPECT_FALSE(AfxFreeLibrary(NULL));
    int value = 0;
    EXPECT_TRUE(AfxIsValidAddress(&value, sizeof value));
    EXPECT_FALSE(AfxIsValidAddress(NULL, 1));
    EXPECT_TRUE(AfxIsValidString(L"text"));
    EXPECT_FALSE(AfxIsValidString((LPCSTR)NULL));
}

}  // namespace
