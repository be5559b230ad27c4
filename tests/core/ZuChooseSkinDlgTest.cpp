// The skin chooser: the valid skins listed, the current one selected, Apply's enabled
// state, applying while open, and the plain dialog base's font answer.
#include <ZuChooseSkinDlg.h>
#include <ZuAppPref.h>
#include <ZuSkinMgr.h>
#include <gtest/gtest.h>
#include "FontHost.h"
#include "TestSupport.h"

namespace {

// Registered with the skin manager so that loads counts the skins it hands out. The base call is
// answered with 1 without reading the folder.
struct CountingItem : ZuSkinItem {
    int loads = 0;
    CString last;
    int LoadSkin(const wchar_t* folder) override {
        ++loads;
        last = folder;
        return 1;
    }
};

// Builds a skin library with A loaded, then opens the dialog over it. The order matters: the
// dialog reads the library and the current skin when it is created.
class ChooserFixture : public ::testing::Test {
protected:
    void SetUp() override {
        SetCurrentDirectoryW(m_dir.Path());
        g_skinMgr.SetSkinLibPath(g_pref.GetAppDir() + L"\\Skin");
        Skin(L"A", "[Main]\nName=Alpha\n");
        Skin(L"B", "[Main]\nName=Beta\n");
        // No Name key here, so three folders have to give two rows.
        Skin(L"C", "[Main]\nBgColor=0\n");
        // Only B has a picture, which lets the preview tell the two listed skins apart.
        ASSERT_TRUE(WriteFileBytes(m_dir.File(L"Skin\\B\\preview.gif"),
                                   ReadFileBytes(ORVALE_TEST_DATA L"\\pictures\\red3x2.gif")));
        ASSERT_EQ(1, g_skinMgr.LoadSkin(L"A"));
        // Added after A was loaded, so that load is not counted and the tests start from loads ==
        // 0.
        g_skinMgr.AddItem(&m_item);
        ASSERT_TRUE(m_owner.CreateEx(0, NULL, L"owner", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, NULL, NULL));
        m_owner.font.CreatePointFont(100, L"Tahoma");
        ASSERT_TRUE(m_dlg.Create(IDD_ZU_CHOOSESKIN, &m_owner));
    }
    void TearDown() override {
        // The handle is null once the window is gone, so a dialog that has already been destroyed
        // is not destroyed again.
        if (m_dlg.GetSafeHwnd()) m_dlg.DestroyWindow();
        // The manager outlives the fixture and would otherwise keep a pointer to a dead m_item.
        g_skinMgr.RemoveItem(&m_item);
    }
    void Skin(const wchar_t* folder, const char* ini) {
        ASSERT_TRUE(WriteFileBytes(m_dir.File(CString(L"Skin\\") + folder + L"\\skin.ini"), ini));
    }
    // Finds a row by its text, so the tests do not rely on the list's order; -1 means the name is
    // not listed.
    int RowOf(const wchar_t* name) {
        for (int i = 0; i < m_dlg.m_list.GetItemCount(); ++i)
            if (m_dlg.m_list.GetItemText(i, 0) == name) return i;
        return -1;
    }
    // Changing the item state makes the list notify the dialog, as a click on the row would.
    void Select(int row) { m_dlg.m_list.SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED); }
    BOOL ApplyEnabled() { return m_dlg.GetDlgItem(IDC_ZU_SKINAPPLY)->IsWindowEnabled(); }
    ScratchDir m_dir;
    CountingItem m_item;
    FontHost m_owner;
    ZuChooseSkinDlg m_dlg;
};

}  // namespace

TEST_F(ChooserFixture, ListsTheValidSkinsWithTheCurrentOneSelected) {
    EXPECT_EQ(2, m_dlg.m_list.GetItemCount()) << "a skin without a name is not offered";
    int alpha = RowOf(L"Alpha"), beta = RowOf(L"Beta");
    ASSERT_GE(alpha, 0);
    ASSERT_GE(beta, 0);
    EXPECT_EQ((UINT)LVIS_SELECTED, m_dlg.m_list.GetItemState(alpha, LVIS_SELECTED));
    EXPECT_FALSE(ApplyEnabled());
    EXPECT_EQ(NULL, m_dlg.m_preview.GetBitmap()) << "the current skin has no preview";

    Select(beta);
    EXPECT_TRUE(ApplyEnabled());
    EXPECT_NE((HBITMAP)NULL, m_dlg.m_preview.GetBitmap());
    Select(alpha);
    EXPECT_FALSE(ApplyEnabled());

    // The font of the opener, as its handle.
    EXPECT_EQ((LRESULT)m_owner.font.GetSafeHandle(), m_dlg.SendMessage(WM_GETFONT));
}

TEST_F(ChooserFixture, ApplyReskinsWhileOpenAndCancelKeepsIt) {
    Select(RowOf(L"Beta"));
    // Sent, not posted: the handler has finished when the checks below run.
    m_dlg.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_ZU_SKINAPPLY, BN_CLICKED), 0);
    EXPECT_EQ(CString(L"B"), g_skinMgr.GetCurrentSkin());
    EXPECT_EQ(1, m_item.loads);
    EXPECT_FALSE(ApplyEnabled());
    // Cancel closes the dialog without going back to A or loading a skin again, so loads stays 1.
    m_dlg.SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
    EXPECT_EQ(CString(L"B"), g_skinMgr.GetCurrentSkin());
    EXPECT_EQ(1, m_item.loads);
}

TEST_F(ChooserFixture, OkWithoutAChangeChangesNothing) {
    // A is still selected, so OK has no new skin to load.
    m_dlg.SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    EXPECT_EQ(0, m_item.loads);
    EXPECT_EQ(CString(L"A"), g_skinMgr.GetCurrentSkin());
}

TEST(ZuLangDialogFont, WithoutAnyoneToAskItAnswersWithItsOwnFont) {
    ASSERT_EQ(NULL, AfxGetThread()) << "the test host has no application object";
    // With neither a parent nor an application object, the dialog has no other window to take a
    // font from.
    ZuLangDialog dlg(IDD_ZU_CHOOSESKIN, NULL);
    ASSERT_TRUE(dlg.Create(IDD_ZU_CHOOSESKIN, NULL));
    LRESULT own = dlg.SendMessage(WM_GETFONT);
    EXPECT_NE(0, own);
    EXPECT_EQ(OBJ_FONT, (int)GetObjectType((HGDIOBJ)own)) << "a font handle, not a wrapper";
    dlg.DestroyWindow();
}
